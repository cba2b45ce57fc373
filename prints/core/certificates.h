// The two certificates an employee takes to an office: the confirmation of income
// `potvr_prijem` (his net income and sickness benefits over closed months of the year) and the
// employment credit sheet `zapoctovy_list` (length of employment, average earnings, severance
// and the absence periods). Both read the data set and write nothing; both need the right to
// change payroll data (`gloprkiv`), which is checked here and not only on the buttons.
#pragma once

#include "platform/db/result_set.h"
#include "platform/db/session.h"
#include "platform/decimal/decimal.h"
#include "platform/report/renderer.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace kiv::prints {

using kiv::decimal::Decimal;

// The employer's values both certificates print: `ulice`, `posta`, `popc`, `ucet`, `banka`
// of the row "VO", `ic` and `dic` of "P1" (trimmed but the account and the bank), and the
// snapshot's other values (`datum1`, `datum2`, `dovsva`, `pr1`..`pr7`) present but empty, so
// that nothing another print left in them shows here.
kiv::report::Variables certificate_variables(kiv::db::Session& session);

// An employee of the certificates' lists: every row of `kmen` by number, trimmed names.
struct EmployeeEntry
{
    int cprac = 0;
    QString jmeno;
    QString prijmeni;
};
std::vector<EmployeeEntry> certificate_employees(kiv::db::Session& session);

// --- the confirmation of income ------------------------------------------------------------

inline const QString confirmation_no_right = QStringLiteral("K tisku potvrzení nemáte oprávnění.");
inline const QString tax_settlement_question
    = QStringLiteral("Požádal poplatník o roční zúčtování daně?(A/N)");

// The checks of the print in their order: the right, the employee, the first and last month
// and their order ("od", "do" are periods "MMYYYY" as the archive lists them).
std::optional<QString> confirmation_refusal(bool gloprkiv, int cp, const QString& od,
    const QString& po);

// `C_TISK`: the employee's `kmen` row (texts trimmed) with his net income `cisty` and sickness
// benefits `davkynp` summed over the archived payslips of `od`..`po` (0 without any). No row
// when the employee is no longer in `kmen`.
kiv::db::ResultSet confirmation_rows(kiv::db::Session& session, int cp, const QString& od,
    const QString& po);

// --- the employment credit sheet -----------------------------------------------------------

inline const QString credit_sheet_no_right
    = QStringLiteral("K výpočtu zápočtového listu nemáte oprávnění.");
inline const QString no_employee_chosen = QStringLiteral("Není vybrán zaměstnanec");
inline const QString no_entry_date
    = QStringLiteral("Zaměstnanec nemá vyplněno datum nástupu, délku zaměstnání nelze určit.");
inline const QString no_termination_date = QStringLiteral("Není vyplněno datum ukončení.");
inline const QString termination_before_entry
    = QStringLiteral("Datum ukončení je před datem nástupu.");

// The length of employment from the entry S to the termination E, both days counted: whole
// years `R` (empty under a year) and remaining days `DN`. An entry on 29 February counts in a
// termination year without that day from 28 February.
struct EmploymentLength
{
    QString R;
    QString DN;
    friend bool operator==(const EmploymentLength&, const EmploymentLength&) = default;
};
EmploymentLength employment_length(const QDate& nastup, const QDate& ukonceni);

// The status text of the sheet by marital status and sex.
QString status_text(int stav, int pohl);

// The months "MM" of the quarter that holds the month `vo` ("01".."12").
QStringList quarter_months(const QString& vo);

// The gross average monthly earnings: 21.74 working days of the daily hours at the hourly
// average, whole crowns (halves away from zero).
Decimal gross_average(Decimal prunahpz, Decimal denuvaz);
// The net average: the quarter's net income over its hours worked, for 21.74 days of the daily
// hours, whole crowns; 0 when no hour was worked.
Decimal net_average(Decimal cisty, Decimal odpr, Decimal denuvaz);

struct CreditSheet
{
    kiv::db::ResultSet rows; // `C_1`: the employee, then the absence periods
    Decimal hruba;
    Decimal cista;
    Decimal odstupne;
    kiv::report::Variables variables; // the employer's values and `vo`
};

struct CreditSheetRun
{
    std::optional<QString> refusal; // shown with the information icon, "Hlášení"
    CreditSheet sheet;
};

// "Vypočíst": the right, the employee and his dates checked, then the sheet's rows and the
// three averages of the quarter of the open month.
CreditSheetRun compute_credit_sheet(kiv::db::Session& session, bool gloprkiv, int cp,
    const QDate& ukonceni);

} // namespace kiv::prints
