// What a payroll print is run for: the snapshot of the employer's settings taken just before it,
// the period mode and the period, the range of employee numbers and, on the forms that have it,
// the kind of employment. The context also names the tables a print reads in its mode (the
// current-month tables or the year archives) and gives the condition that limits a table to the
// range and the period, with its values as bound parameters only.
#pragma once

#include "personnel/core/snapshot.h"
#include "personnel/core/settings.h"
#include "platform/db/value.h"
#include "platform/decimal/decimal.h"
#include "platform/report/renderer.h"

#include <QDate>
#include <QString>
#include <array>

namespace kiv::prints {

using kiv::decimal::Decimal;

// The employer's settings as the prints and their layouts read them: the company settings
// snapshot `nastav` of the closing, with the print catalogue's own difference, the account
// social insurance is paid from, which is chosen only by "1" (account I) or "2" (account II).
struct SettingsSnapshot
{
    kiv::personnel::CompanySnapshot nastav;
    QString ucet_na_soc; // empty when the settings choose neither account

    const QString& vyub() const { return nastav.vyub; }
    // The report variables of the snapshot with the catalogue's values (the supplements' names
    // `text1`..`text7`, `promi`, `sprava`, `vs` as stored, the pay day, `ucet_na_soc`).
    kiv::report::Variables variables() const;
};

// The catalogue's snapshot of the settings read from `minfo`.
SettingsSnapshot catalogue_snapshot(const kiv::personnel::Settings& settings);

enum class PeriodMode {
    none, // no option of the period group taken yet
    current, // "Aktuální": the open month, the current-month tables
    archive, // "Archív": one closed month of the year archives
};

// A range of employee numbers, both ends included; 0 = an end not chosen.
struct EmployeeRange
{
    int od = 0;
    int po = 0;
    bool contains(int cprac) const { return cprac >= od && cprac <= po; }
};

// A condition on one table of a query and its values, to be joined with "and".
struct Condition
{
    QString sql;
    kiv::db::Params params;
};

struct PrintContext
{
    SettingsSnapshot settings;
    PeriodMode mode = PeriodMode::none;
    QString obdobi; // the period printed, "MMYYYY"
    EmployeeRange range;
    int druh_pom = -1; // the kind of employment chosen, -1 none
    QString druh_pomt; // its text
    QString company; // the employer's name (the data set's description)

    bool archive() const { return mode == PeriodMode::archive; }

    // The tables of the mode: payslips `pvl`/`archpvl`, parts `cprap`/`archcpp`, absences
    // `pabs`/`archabs`.
    QString payslips() const;
    QString parts() const;
    QString absences() const;

    // `alias.cprac` within the range and, for a table of the year archives in archive mode,
    // `alias.vo` without surrounding blanks equal to the period.
    Condition in_range(const QString& alias) const;
    Condition in_range_and_period(const QString& alias) const;

    // The period as printed: "05/2007".
    QString period_text() const;
    // The variables every layout of a print receives: the snapshot, the employer's name, the
    // period printed and the range.
    kiv::report::Variables variables() const;
};

// Whether a part of employment is a secondary relationship: the first character of its kind
// is not "A" (the one character only).
bool is_secondary(QStringView typpp);
// The same test in SQL on `alias.typpp`.
QString secondary_sql(const QString& alias);

} // namespace kiv::prints
