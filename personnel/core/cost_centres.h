// The code list of cost centres `cisstr` in the code-list database `cis`: number `strd` (up to
// five characters) and name `nazev`, both stored without surrounding blanks. A number is
// compared without surrounding blanks and with exact, case-sensitive equality (" 10 " is "10",
// "a1" is not "A1"); the tag `strd` is unique over live rows, so two PCs cannot both store one
// number. Nothing else changes when a cost centre is renamed, renumbered or deleted.
#pragma once

#include "personnel/core/rights.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"

#include <QList>
#include <QString>

namespace kiv::personnel {

inline constexpr int strd_width = 5;
inline constexpr int cisstr_nazev_width = 40;

kiv::db::TableDecl cisstr_table();

struct CostCentre
{
    QString strd;
    QString nazev;
};

enum class CostCentreProblem {
    none,
    no_right,
    no_number, // "Není vyplněna položka středisko"
    no_name, // "Není vyplněna položka název"
    duplicate, // "Číslo střediska: <number> již existuje"
    not_found, // the edited row is gone (another PC deleted it)
};

struct CostCentreCheck
{
    CostCentreProblem problem = CostCentreProblem::none;
    QString message; // Czech, empty when none
    bool ok() const { return problem == CostCentreProblem::none; }
};

// Tests a cost centre typed in the edit window, in the order the window reports them. `editing`
// is the record number of the edited row (it is no duplicate of itself), 0 for a new one.
CostCentreCheck check_cost_centre(
    kiv::db::Session& session, const CostCentre& centre, std::int64_t editing);

// Tests the cost centre and, when it passes and the user holds `gloprstrd`, puts it into the
// buffer of `cisstr` without surrounding blanks: a new row appended (`editing` 0) or the row
// `editing` changed; that row is current afterwards. The caller stores it by the save routine.
CostCentreCheck put_cost_centre(kiv::db::Session& session, kiv::db::Cursor& cisstr,
    const CostCentre& centre, std::int64_t editing, const Rights& rights);

// Every cost centre in number order, for the choice lists of the employee record.
QList<CostCentre> cost_centre_list(kiv::db::Session& session);

} // namespace kiv::personnel
