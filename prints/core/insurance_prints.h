// Prints 8 and 10 to 15 of the catalogue: the sickness-benefit register, the overview of
// assessment bases of a small organisation, the absence overview, the social and health
// insurance lists with the secondary relationships merged in, the premiums per health insurer
// and the work statement behind the compensations.
#pragma once

#include "prints/core/print.h"
#include "prints/core/steps.h"

namespace kiv::prints {

inline const QString assessment_current_only
    = QStringLiteral("Tata volba jde jen na aktuální období");
inline const QString absences_current_only
    = QStringLiteral("Tato sestava lze tisknout jen v aktuálním období");
inline const QString register_of_all_archives
    = QStringLiteral("Tato volba bude za všechny archivní výpočty");
inline const QString assessment_question = QStringLiteral(
    "Tisk sestava: \n ANO - účastni na nemocenském pojištění \n NE - bez účasti na nemocenském "
    "pojištění \nVybrány budou všichni pracovníci ");

// The declarations, in the catalogue's numbers.
PrintDecl sickness_register_print(); // 8
PrintDecl assessment_bases_print(); // 10
PrintDecl absence_overview_print(); // 11
PrintDecl insurance_list_print(int number); // 12, 13
PrintDecl insurer_premiums_print(); // 14
PrintDecl work_statement_print(); // 15

// The secondary parts' bases and premiums beside the payslip's (`spzaklad1`, `zpzaklad1`,
// `sppojist`, `zppojist`), then folded into the payslip's bases and premiums.
MergeOptions beside_columns();
Step fold_beside_step();

// The assessment bases of the whole staff in one variant (participants in sickness insurance
// or not), grouped per employee before the rows with a zero base are dropped.
kiv::db::ResultSet assessment_bases(
    kiv::db::Session& session, const QString& vyub, bool participants);

// The calendar days of the month of a period written like `vo` (0 for month 13 or no period):
// the days of the counted months of the work statement and of the year-to-date bases.
int calendar_days(const QString& vo);

// The countable earnings `a1` and hours `a2` of a row of summed months of the work statement
// and of the year-to-date bases: `chosen_month` the two digits of the print's month, `dovsva`
// and `pr` the settings.
struct Countable
{
    Decimal a1, a2;
};
Countable countable_of_sums(const kiv::db::ResultSet& rows, int row, const QString& chosen_month,
    const QString& dovsva, const QStringList& pr);

} // namespace kiv::prints
