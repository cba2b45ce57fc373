// The pension-insurance record `reldp` (one row per employee, the year it describes in `yar`)
// and its fill from the employee master and the month archives of one year.
//
// Later screens and files of the social-security reports (the 2007 form, its file) share this
// table: `add_social_tables` declares it with their fields too, and the fill leaves those alone.
#pragma once

#include "platform/db/session.h"
#include "platform/db/table.h"

#include <QDate>
#include <QList>
#include <QString>
#include <functional>

namespace kiv::social {

kiv::db::TableDecl reldp_table();

// Adds `reldp` and the notices `nepo` to the payroll database `kiv`.
void add_social_tables(kiv::db::ContainerDecl& kiv);

// The archives that hold the closed months of the year being filled: the year of the current
// period reads `archpvl`/`archdnp`; the year before it (the closed year, after the year closing
// has moved its archives) reads `pvlold`/`dnpold`. Any other year has no archive and is refused
// with a Czech message (DbError).
struct FillSources
{
    QString payslips;
    QString absences;
};
FillSources fill_sources(int year, int period_year);

// The year of the current period: characters 3 to 6 of `obsah1` of the `minfo` row "VO".
int period_year(kiv::db::Session& session);
// The year the stored records belong to: the latest `yar` of `reldp`, 0 when none has one.
int records_year(kiv::db::Session& session);
// The years other than `year` that stored records belong to, in ascending order.
QList<int> other_record_years(kiv::db::Session& session, int year);

// Creates or refreshes the record of employee `cprac` for `year` (`today` decides whether the
// year is over). The names and the street of an existing record are kept, as are row C, the
// further counts, `dre` and the selection mark; row A, row B, the month marks and both excluded
// periods are rebuilt. An employee who left in an earlier year keeps his record apart from `pos`.
// One transaction. An unknown employee number does nothing.
// Both fills need the right to change payroll data (`gloprkiv`); without it they throw DbError.
void fill_record(kiv::db::Session& session, bool gloprkiv, int cprac, int year, QDate today);

// Fills the record of every employee (in the stored order of `kmen`) in one transaction,
// reporting "hotovo 8,33 %" before each. Gives the number of employees.
using FillProgress = std::function<void(const QString& text)>;
int fill_all(kiv::db::Session& session, bool gloprkiv, int year, QDate today,
    const FillProgress& progress = {});

// `naplneldp` of the year closing: deletes every record, then fills every employee afresh (the
// names and addresses taken anew, everything typed before gone, no record marked), all in one
// transaction with the caller's; the district office's code typed on the records before and its
// name of the settings are kept on every new record. Gives the number of employees.
int naplneldp(kiv::db::Session& session, bool gloprkiv, int year, QDate today,
    const FillProgress& progress = {});

// What the 2007 form's fills set besides, answered before the fill: the district office code
// (three digits, or empty) and name and the small-scale flag of row A ("A" or "N"); the
// country is "CZ". Set for every employee, also one whose period data the fill leaves alone.
struct Fill2007
{
    QString kossz;
    QString possz;
    QString zmra;
};

// A record whose flag "A" of row A failed the flag tests against the row's code after the
// fill: the flag is left unset and the reason given.
struct FlagRefusal
{
    int cprac = 0;
    QString message;
    friend bool operator==(const FlagRefusal&, const FlagRefusal&) = default;
};

// What the screen says after a fill refused flags: each employee with the reason, and that
// the flag of row 1 was left unset.
QString flag_refusals_text(const QList<FlagRefusal>& refused);

// The 2007 form's fills: as fill_record and fill_all, with `answers` set, and row A ending on
// the leaving date in the year, on 31 December once the year is over for an employee in the
// staff, and else left open (no last day, 0 days). A district office code that is not empty
// and not three digits is refused (DbError) before anything is filled.
QList<FlagRefusal> fill_record_2007(kiv::db::Session& session, bool gloprkiv, int cprac, int year,
    QDate today, const Fill2007& answers);
QList<FlagRefusal> fill_all_2007(kiv::db::Session& session, bool gloprkiv, int year, QDate today,
    const Fill2007& answers, const FillProgress& progress = {});
// "Příjmení,titul": the personnel screen has the title typed after the surname; `sur` is the
// part before the comma, `tit` the part after it, both without surrounding blanks.
void split_surname(const QString& prijmeni, QString& sur, QString& tit);

// The progress text of the employee at `position` (1-based) of `count`.
QString fill_progress_text(int position, int count);

} // namespace kiv::social
