// Countable earnings, hours and calendar days, and the two averages they give: the hourly
// average for wage compensation (`kmen.prunahpz`, over the decisive quarter) and the daily
// assessment base for sickness benefits (`kmen.prudnpz`, over the twelve-month window). The
// closing recomputes both; the compensation prints show the same sums before it.
//
// The open period is the snapshot's (`vyub`): during the real closing the month being closed.
// A half-year bonus is left out of the row of its own month (May or November), wherever that
// row lies in the quarter, and the days before the joining date are left out of the joining
// month's row in every pass, so a new employee's daily base does not drop at the next closing.
#pragma once

#include "personnel/core/snapshot.h"
#include "personnel/core/period.h"
#include "platform/db/session.h"
#include "platform/decimal/decimal.h"

#include <QDate>
#include <QString>
#include <map>
#include <optional>
#include <vector>

namespace kiv::closing {

using kiv::decimal::Decimal;

// A row of `C_NAHRAJ1`: an employee's countable earnings `a` and hours `b` of the decisive
// quarter, with his profit-share advances and half-year bonus from `kmen`.
struct CountableEarnings
{
    qint64 cprac = 0;
    QString jmeno;
    Decimal a; // countable earnings
    Decimal b; // countable hours
    Decimal zalhv, doplhv, premielz;
};

// `tlac4_1`: the open month's payslips and the archived ones of the two months before it in
// the same year, joined with `kmen` (rows without a master row are left out), summed per
// employee in the order of employee numbers; at a quarter end the shares of the profit share
// (a quarter each of `zalhv` and `doplhv`) and of the half-year bonus (a half) are added.
std::vector<CountableEarnings> tlac4_1(
    kiv::db::Session& session, const personnel::CompanySnapshot& snapshot);

// A row of `C_NAHRAJ2`: an employee's earnings for the sickness base over the window.
struct WindowEarnings
{
    qint64 cprac = 0;
    QString jmeno;
    Decimal prodnp;
};

struct TwelveMonths
{
    std::vector<WindowEarnings> rows; // in the order of employee numbers
    QString od_mesice; // the first period of the previous-year part ("MMYYYY")
};

// `tlac4_2`: the open month (`pvl`), every closed month of the year (`archpvl`) and, unless the
// open month is December, the previous-year months after it (`pvlold`).
TwelveMonths tlac4_2(kiv::db::Session& session, const personnel::CompanySnapshot& snapshot);

// A row of `C_T`: one payslip with social insurance paid, and its countable calendar days.
struct CalendarDays
{
    QString vo;
    qint64 cprac = 0;
    QString jmeno;
    Decimal neplvol, denuvaz;
    QDate nastup;
    int kldny = 0;
};

// A row of `C_N`: an absence that may exclude days.
struct ExcludingAbsence
{
    qint64 cprac = 0;
    QString typabs;
    QDate datod, datdo;
    QString prizlik;
};

// `v1`: fills `kldny` of every row from its month, the joining date, the unpaid leave and the
// absences (sickness, care, injury, maternity, parental, "Y") that begin in the row's month
// and are liquidated or run past its end.
void v1(std::vector<CalendarDays>& rows, const std::vector<ExcludingAbsence>& absences);

// The three passes (open month with `pabs`, closed months with `archdnp`, previous year from
// `od_mesice` with `dnpold`), each of rows with social insurance paid and a master row.
std::vector<CalendarDays> calendar_days(
    kiv::db::Session& session, const personnel::CompanySnapshot& snapshot,
    const QString& od_mesice);

// The hourly average: a / b rounded to hellers when both are not 0 and it is below 1000,
// else 0.
Decimal hourly_average(Decimal a, Decimal b);
// The daily base: c / d rounded to hellers when both are not 0; nothing (the previous value
// stays) when that is 10000 or more; 0 when c or d is 0.
std::optional<Decimal> daily_base(Decimal c, Decimal d);

// `x` / `y` rounded half away from zero to `places` decimals, exactly.
Decimal divided(Decimal x, Decimal y, int places);

} // namespace kiv::closing
