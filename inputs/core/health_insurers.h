// The code list of health insurers `zdpoj` in the code-list database `cis`: code `kod` and name
// `popis`, both stored without surrounding blanks. A code is compared without surrounding blanks
// and exactly (" 111 " is "111", "a1" is not "A1"); the tag `kod` is unique over live rows, so
// two PCs cannot both store one code. An employee names his insurer by `kmen.kodpoj` and keeps
// a copy of its name in `kmen.pojistovna`; nothing here changes those.
#pragma once

#include "personnel/core/rights.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"

#include <QList>
#include <QString>

namespace kiv::inputs {

inline constexpr int zdpoj_kod_width = 5;
inline constexpr int zdpoj_popis_width = 30;

kiv::db::TableDecl zdpoj_table();
// Adds `zdpoj` to the code-list database `cis`.
void add_input_code_lists(kiv::db::ContainerDecl& cis);

struct Insurer
{
    QString kod;
    QString popis;
    friend bool operator==(const Insurer&, const Insurer&) = default;
};

enum class InsurerProblem {
    none,
    no_right,
    no_code, // "Není vyplněna položka kód"
    no_name, // "Není vyplněna položka popis"
    duplicate, // "Kód: <code> již existuje"
    not_found, // the corrected insurer is gone: another PC deleted it meanwhile
};

struct InsurerCheck
{
    InsurerProblem problem = InsurerProblem::none;
    QString message; // Czech, empty when none
    bool ok() const { return problem == InsurerProblem::none; }
};

// Tests an insurer typed in the edit window, in the order the window reports them; `novy` for a
// new one (a correction keeps its code, so it is no duplicate).
InsurerCheck check_insurer(kiv::db::Session& session, const Insurer& insurer, bool novy);

// Tests the insurer and, when it passes and the user holds `gloprstrd`, puts it into the buffer
// of `zdpoj` without surrounding blanks: a new row appended (`novy`), or the name written into
// the row that has the edited code. That row is current afterwards; the caller stores it by the
// save routine.
InsurerCheck put_insurer(kiv::db::Session& session, kiv::db::Cursor& zdpoj, const Insurer& insurer,
    bool novy, const kiv::personnel::Rights& rights);

// How many live employees name the insurer `kod` (compared without surrounding blanks).
int insurer_users(kiv::db::Session& session, const QString& kod);
// The question asked before the deletion of an insurer that employees still name; empty when
// nobody names it.
QString insurer_in_use_question(kiv::db::Session& session, const QString& kod);
// Nothing when the user may change the code list, else the Czech refusal.
std::optional<QString> insurer_change_refusal(const kiv::personnel::Rights& rights);

// Every insurer in the table's stored order, for the choice of the payroll data form (empty
// when the code-list database is not in the set of open tables).
QList<Insurer> insurer_list(kiv::db::Session& session);
// Whether a live insurer has the code (without surrounding blanks, exactly).
bool insurer_exists(kiv::db::Session& session, const QString& kod);

} // namespace kiv::inputs
