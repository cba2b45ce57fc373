/*
 * Carries an absence between a `pabs` row and the form's working entry, and decides whether it may
 * be saved. An entry starts from the current row or from new_absence_entry; date_check tests its
 * dates and proposes counts, take_counts copies them in, and checked_dates_of notes what they were
 * based on. At Save, check_still_holds compares that note with the entry, and stage_absence writes
 * the entry to the cursor. Nothing about the entry is kept here between calls: settings, employee
 * and stored absences are passed in.
 */
#include "inputs/core/absence_entry.h"

#include <iterator>

namespace kiv::inputs {

using kiv::db::Cursor;
using kiv::db::Value;
using kiv::decimal::Decimal;

namespace {

// Begins with the line break, so that it forms the second line of a date refusal.
const QString cannot_store = QStringLiteral("\nNelze uložit tento záznam !!! ");

Decimal number_of(const Cursor& c, const char* field)
{
    return c.value(QString::fromLatin1(field)).number();
}

// Monday to Friday from `from` to `to`, both included; public holidays are not taken out.
int weekdays_between(QDate from, QDate to)
{
    // Qt numbers Monday 1 and Sunday 7. Friday 1 to Monday 4 March 2024 gives 2; an end before the
    // start gives 0.
    int days = 0;
    for (QDate d = from; d <= to; d = d.addDays(1))
        if (d.dayOfWeek() <= 5)
            ++days;
    return days;
}

// The correction kinds may be entered without dates.
bool kind_without_dates(QStringView typabs)
{
    const QStringView k = typabs.trimmed();
    return k == u"E" || k == u"#" || k == u"&";
}

} // namespace

AbsenceSettings absence_settings(const kiv::personnel::Settings& settings)
{
    AbsenceSettings s;
    const QString vo = settings.vo;
    // The period text is cut by position, month before year: "032024" gives vo "03" and rok
    // "2024".
    s.vo = vo.left(2);
    s.rok = vo.mid(2, 4);
    s.vyob = vo.trimmed();
    s.maxdnp = settings.row_vo.ddnp;
    s.dnppro = settings.row_p1.ddnp;
    s.maxdnp2 = settings.row_p2.ddnp;
    s.davkynpano = settings.row_p2.ucet.trimmed().toUpper();
    return s;
}

AbsenceEmployee absence_employee(const Cursor& kmen)
{
    AbsenceEmployee e;
    if (kmen.bof() || kmen.eof())
        return e;
    e.cprac = static_cast<int>(kmen.integer(u"cprac"));
    e.prijmeni = kmen.text(u"prijmeni");
    e.jmeno = kmen.text(u"jmeno");
    e.ukon_pv = static_cast<int>(kmen.integer(u"ukon_pv"));
    e.vyz_osoby = static_cast<int>(kmen.integer(u"vyz_osoby"));
    e.prunahpz = number_of(kmen, "prunahpz");
    e.prudnpz = number_of(kmen, "prudnpz");
    e.vymzold = number_of(kmen, "vymzold");
    e.denuvaz = number_of(kmen, "denuvaz");
    e.dovnar = number_of(kmen, "dovnar");
    e.dovcer = number_of(kmen, "dovcer");
    e.dovkra = number_of(kmen, "dovkra");
    return e;
}

AbsenceEntry absence_entry_of(const Cursor& pabs, int cprac)
{
    AbsenceEntry e;
    // The number comes from the caller, not from the row, so it is set even when the cursor stands
    // on no row.
    e.cprac = cprac;
    if (pabs.bof() || pabs.eof())
        return e;
    e.typabs = pabs.text(u"typabs").trimmed();
    e.nazabs = pabs.text(u"nazabs").trimmed();
    e.datod = pabs.date(u"datod");
    e.datdo = pabs.date(u"datdo");
    e.pocpra = number_of(pabs, "pocpra");
    e.pochod = number_of(pabs, "pochod");
    e.kcsabs = number_of(pabs, "kcsabs");
    e.kaldny = static_cast<int>(pabs.integer(u"kaldny"));
    e.typrp = pabs.text(u"typrp");
    return e;
}

AbsenceEntry new_absence_entry(int cprac, const AbsenceSettings& settings)
{
    AbsenceEntry e;
    e.cprac = cprac;
    e.typrp = QStringLiteral("A");
    bool month_ok = false, year_ok = false;
    const int month = settings.vo.toInt(&month_ok);
    const int year = settings.rok.toInt(&year_ok);
    if (month_ok && year_ok && month >= 1 && month <= 12) {
        e.datod = QDate(year, month, 1);
        // One month on and one day back finds the last day whatever the month's length: 1 February
        // 2024, 1 March, 29 February. When the period is not a readable month and year, both dates
        // stay null.
        e.datdo = e.datod.addMonths(1).addDays(-1);
    }
    return e;
}

const QStringList& absence_kind_lines()
{
    static const QStringList lines = [] {
        // The heading takes index 0, so the kind at index i of absence_kinds is line i + 1, and
        // choose_absence_kind subtracts that 1 again. The list is built once, on the first call.
        QStringList l { QStringLiteral("Typ evidence nepřítomnosti") };
        for (const AbsenceKind& k : absence_kinds)
            l.append(QChar(k.letter) + QStringLiteral("...") + QString::fromUtf16(k.name));
        return l;
    }();
    return lines;
}

void choose_absence_kind(AbsenceEntry& entry, int line)
{
    constexpr int kinds = static_cast<int>(std::size(absence_kinds));
    if (line < 1 || line > kinds)
        return;
    const AbsenceKind& k = absence_kinds[line - 1];
    entry.typabs = QString(QChar(k.letter));
    entry.nazabs = QString::fromUtf16(k.name);
}

DateCheck date_check(const AbsenceEntry& entry, const AbsenceSettings& settings,
    const AbsenceEmployee& employee, std::span<const Absence> stored, std::int64_t edited)
{
    DateCheck out;
    // The lambda writes into `out` itself, so counts worked out before a refusal stay in the
    // result. Take them only when ok() is true.
    auto refuse = [&out](const QString& text) {
        out.refusal = text + cannot_store;
        return out;
    };
    const QDate& from = entry.datod;
    const QDate& to = entry.datdo;
    const bool both = from.isValid() && to.isValid();
    if ((!from.isValid() || !to.isValid()) && !kind_without_dates(entry.typabs))
        return refuse(QStringLiteral("Položky od data a do data nejsou vyplněny "));
    // Without both dates there is no span and no order to test; the year refuses such an entry.
    if (both && from.daysTo(to) >= 100)
        return refuse(QStringLiteral("Nelze pokračovat !! Počet  dní= %1").arg(from.daysTo(to)));
    if (both && from > to)
        return refuse(QStringLiteral("Datum od > datum do "));
    const QString year = settings.rok.trimmed();
    auto year_of
        = [](const QDate& d) { return d.isValid() ? QString::number(d.year()) : QString(); };
    // A null date gives an empty text, which differs from a filled-in year. With a year in the
    // settings, both dates are therefore valid from here on.
    if (year_of(from) != year || year_of(to) != year)
        return refuse(QStringLiteral("Nesouhlasí rok v datumech s nastavením roku v konfiguraci "));
    if (QStringLiteral("%1").arg(from.month(), 2, 10, QChar(u'0')) != settings.vo)
        return refuse(
            QStringLiteral("Nesouhlasí měsíc v datumech s nastavením roku v konfiguraci "));
    // daysTo counts the steps between two days, hence the 1: from 1 to 4 March 2024 are 3 steps
    // and 4 calendar days.
    out.kaldny = static_cast<int>(from.daysTo(to)) + 1;
    out.pocpra = Decimal(weekdays_between(from, to));
    if (entry.typabs.trimmed() == u"D") {
        // With dovnar 20, dovcer 5 and dovkra 0 there are 15 days left. If the other stored D rows
        // hold 10, a new absence of 5 working days passes, because 15 is not above 15, and one of
        // 6 is refused. Counting the edited row as well would charge its days twice.
        Decimal taken;
        for (const Absence& a : stored)
            if (a.record != edited && a.typabs.trimmed() == u"D")
                taken += a.pocpra;
        if (taken + out.pocpra > employee.dovnar - employee.dovcer - employee.dovkra)
            return refuse(QStringLiteral("Pozor překročená dovolená "));
    }
    out.pochod = out.pocpra * employee.denuvaz;
    return out;
}

void take_counts(AbsenceEntry& entry, const DateCheck& check)
{
    entry.kaldny = check.kaldny;
    entry.pocpra = check.pocpra;
    entry.pochod = check.pochod;
}

CheckedDates checked_dates_of(const AbsenceEntry& entry)
{
    // The kind is trimmed here and in check_still_holds, so blanks around it are no change. It
    // belongs to the note because the holiday limit is tested for kind D alone.
    return { entry.datod, entry.datdo, entry.typabs.trimmed(), true };
}

bool check_still_holds(const AbsenceEntry& entry, const CheckedDates& checked)
{
    // A default CheckedDates has `valid` false and so never holds, even against an entry without
    // dates or kind.
    return checked.valid && checked.datod == entry.datod && checked.datdo == entry.datdo
        && checked.typabs == entry.typabs.trimmed();
}

std::optional<QString> new_absence_refusal(const AbsenceEmployee& employee)
{
    if (employee.ukon_pv == 0)
        return std::nullopt;
    return QStringLiteral(" Pozor,zaměstnanec je vyjmutý nebo vyřazený ze stavu ");
}

std::optional<QString> save_absence_refusal(const AbsenceEntry& entry)
{
    if (!entry.typabs.trimmed().isEmpty())
        return std::nullopt;
    return QStringLiteral("Není vyplněn typ evidence nepřítomnosti");
}

void stage_absence(Cursor& pabs, const AbsenceEntry& entry, bool append)
{
    // Only a new row is given the employee number; a row being edited keeps the one it has.
    if (append) {
        pabs.append();
        pabs.replace(u"cprac", Decimal(entry.cprac));
    }
    pabs.replace(u"typabs", Value(entry.typabs.trimmed()));
    pabs.replace(u"nazabs", Value(entry.nazabs.trimmed()));
    pabs.replace(u"datod", Value(entry.datod));
    pabs.replace(u"datdo", Value(entry.datdo));
    pabs.replace(u"pocpra", Value(entry.pocpra));
    pabs.replace(u"pochod", Value(entry.pochod));
    pabs.replace(u"kaldny", Decimal(entry.kaldny));
    // The part letter is read in capitals everywhere; a row stores it so.
    pabs.replace(u"typrp", Value(entry.typrp.trimmed().toUpper()));
    // The entry's own kcsabs is ignored. Both fields are emptied on each save, so is_liquidated is
    // false for the row afterwards.
    pabs.replace(u"kcsabs", Value(Decimal()));
    pabs.replace(u"prizlik", Value(QString()));
}

void clear_liquidation(Cursor& pabs)
{
    pabs.replace(u"kcsabs", Value(Decimal()));
    pabs.replace(u"prizlik", Value(QString()));
    for (const char* f : { "vymzak", "dniniz", "hodniz", "kcniz", "dnistr", "hodstr", "kcstr",
             "dnivys", "hodvys", "kcvys" })
        pabs.replace(QString::fromLatin1(f), Value(Decimal()));
}

bool is_liquidated(const Cursor& pabs)
{
    // A mark that is not blank counts as liquidated, whatever its letter.
    return !pabs.eof() && !pabs.bof() && !pabs.text(u"prizlik").trimmed().isEmpty();
}

std::variant<std::optional<int>, QString> employee_number_answer(QStringView typed)
{
    const QStringView t = typed.trimmed();
    // The type is spelled out so that the variant holds an empty optional, meaning nothing to
    // find, and not a text, meaning a refusal.
    if (t.isEmpty())
        return std::optional<int> {};
    const auto n = Decimal::parse(t);
    // Rounding to no decimals must leave the value unchanged: 12 passes, 12.5 is refused, and so
    // is a negative number.
    if (!n || n->is_negative() || n->round_half_away(0) != *n)
        return QStringLiteral("Zadaný text „%1“ není číslo zaměstnance.").arg(t.toString());
    if (n->is_zero())
        return std::optional<int> {};
    return std::optional<int> { static_cast<int>(n->whole()) };
}

} // namespace kiv::inputs
