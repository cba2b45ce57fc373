// The prints by kind of employment of the form `t_mzostatni` ("Tisk pro vedlejší vzory
// pracovních vztahů"): for one kind and a range, each payslip of the open or a closed month as
// a main row and, for agreements and officers, their parts of that kind as rows of their own.
#pragma once

#include "prints/core/print.h"

#include <vector>

namespace kiv::prints {

inline const QString by_kind_title = QStringLiteral("Tisk pro vedlejší vzory pracovních vztahů");
inline const QString no_period_set = QStringLiteral("NENASTAVENO");

// A kind of the list "Typ mzdy".
struct EmploymentKind
{
    QString text; // as listed, and `druh_pomt`
    int druh_pom = 0; // the code of `kmen.druh_pom`
    int vypoc = 0; // the selection procedure 1 to 5
    QString part_kind; // the kind of the parts listed beside, empty for none
    QString layout;
};

const std::vector<EmploymentKind>& employment_kinds();
const EmploymentKind* employment_kind(int druh_pom);

// The print of the context's kind (`druh_pom`, `druh_pomt`): its rows `C_TISK` ordered by
// employee number; "Není co tisknout" when there are none.
const PrintDecl& by_kind_print();
// The period "Aktuální" takes: the settings row "VO" as stored now, trimmed, or "NENASTAVENO"
// when the row is missing.
QString current_period_or_unset(kiv::db::Session& session);
Built build_by_kind(kiv::db::Session& session, const PrintContext& context);

} // namespace kiv::prints
