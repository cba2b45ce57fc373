/*
 * Keeps the pension-insurance records in `reldp`: it declares the table, picks the archives that
 * serve a year and fills records from `kmen`, the payslips and the absences. The public fills
 * differ in the `Fill2007` pointer they hand on, null for the older form, and meet in fill_one,
 * which creates a missing row and then overwrites the computed fields. The right, the answers and
 * the year are checked before a fill opens its transaction, and nothing is committed until its
 * last employee is done. naplneldp puts an outer transaction around the older fill, because it
 * empties the table first.
 */
#include "social/core/reldp.h"

#include "personnel/core/rights.h"
#include "platform/db/error.h"
#include "platform/db/row_writer.h"
#include "social/core/eldp07.h"
#include "social/core/nepo.h"

#include <QList>
#include <QStringList>
#include <algorithm>
#include <map>
#include <memory>
#include <optional>

namespace kiv::social {

using kiv::db::Params;
using kiv::db::Session;
using kiv::db::TableDecl;
using kiv::db::Value;
using kiv::decimal::Decimal;

TableDecl reldp_table()
{
    TableDecl t(QStringLiteral("reldp"));
    t.number(QStringLiteral("cprac"), 5)
        .number(QStringLiteral("yar"), 4)
        .text(QStringLiteral("typ"), 2)
        .date(QStringLiteral("dre"))
        .text(QStringLiteral("sur"), 30)
        .text(QStringLiteral("fir"), 30)
        .text(QStringLiteral("tit"), 30)
        .text(QStringLiteral("str"), 30)
        .text(QStringLiteral("num"), 10)
        .text(QStringLiteral("pos"), 30);
    // The names are joined from a stem and the row letter, giving `coda`, `froa`, `m1a` to `m13a`
    // and so on. The fill and the screens join the same names again from strings, so a stem
    // changed here has to change there too.
    for (const QString& row : { QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c") }) {
        t.text(QStringLiteral("cod") + row, 3)
            .date(QStringLiteral("fro") + row)
            .date(QStringLiteral("to") + row)
            .number(QStringLiteral("din") + row, 3);
        for (int m = 1; m <= 13; ++m)
            t.text(QStringLiteral("m%1%2").arg(m).arg(row), 1);
        t.number(QStringLiteral("dex") + row, 3)
            .number(QStringLiteral("inc") + row, 10, 2)
            .number(QStringLiteral("dar") + row, 3);
    }
    t.text(QStringLiteral("cod1"), 3)
        .date(QStringLiteral("fro1"))
        .date(QStringLiteral("to1"))
        .text(QStringLiteral("cod2"), 3)
        .date(QStringLiteral("fro2"))
        .date(QStringLiteral("to2"))
        .number(QStringLiteral("priznak"), 1)
        // Kept by the 2007 form only.
        .text(QStringLiteral("kossz"), 3)
        .text(QStringLiteral("possz"), 30)
        .text(QStringLiteral("stat"), 3)
        .text(QStringLiteral("zmra"), 1)
        .text(QStringLiteral("zmrb"), 1)
        .text(QStringLiteral("zmrc"), 1);
    t.tag(QStringLiteral("cprac"));
    return t;
}

void add_social_tables(kiv::db::ContainerDecl& kiv)
{
    kiv.add(reldp_table());
    kiv.add(nepo_table());
}

// With the current period in 2007, the year 2007 reads the running archives and 2006 the old ones,
// while 2005 and 2008 both throw. The names returned are put into the SQL text itself, since a
// table name cannot be a bound parameter, so they must stay fixed names.
FillSources fill_sources(int year, int period_year)
{
    if (year == period_year)
        return { QStringLiteral("archpvl"), QStringLiteral("archdnp") };
    if (year == period_year - 1)
        return { QStringLiteral("pvlold"), QStringLiteral("dnpold") };
    throw kiv::db::DbError(
        QStringLiteral("Pro rok %1 nejsou uložena data měsíců, ELDP nelze naplnit.").arg(year));
}

int records_year(Session& session)
{
    // The column itself, not an aggregate of it, so that the value keeps the field's type.
    const kiv::db::ResultSet rs = session.query(QStringLiteral(
        "select yar from reldp where yar is not null and yar <> 0 order by yar desc limit 1"));
    // An empty result means that no record carries a year, and it must be caught before the value
    // of row 0 is read.
    return rs.row_count() == 0 ? 0 : int(rs.value(0, 0).number().whole());
}

QList<int> other_record_years(Session& session, int year)
{
    const kiv::db::ResultSet rs
        = session.query(QStringLiteral("select distinct yar from reldp where yar is not null "
                                       "and yar <> 0 and yar <> ? order by yar"),
            { kiv::decimal::Decimal(year) });
    QList<int> years;
    for (int i = 0; i < rs.row_count(); ++i)
        years << int(rs.value(i, 0).number().whole());
    return years;
}

int period_year(Session& session)
{
    const QString vo
        = session
              .scalar(QStringLiteral("select obsah1 from minfo where trim(klic) = 'VO' "
                                     "order by _recno limit 1"))
              .text()
              .trimmed();
    // The text is trimmed first because the year is taken by position: "012007" gives 2007. A
    // missing row or a text without digits there gives 0, and fill_sources then refuses any real
    // year.
    return vo.mid(2, 4).toInt();
}

void split_surname(const QString& prijmeni, QString& sur, QString& tit)
{
    // Only the first comma splits, so "Příjmení, Ing., CSc." gives the title "Ing., CSc.". Without
    // a comma the whole text is the surname and the title is empty.
    const int comma = prijmeni.indexOf(u',');
    sur = (comma < 0 ? prijmeni : prijmeni.left(comma)).trimmed();
    tit = comma < 0 ? QString() : prijmeni.mid(comma + 1).trimmed();
}

namespace {

// One excluded period, with both days belonging to it. The default value, with invalid dates and
// no code, stands for "no period" and is what clears the stored fields of an unused one.
struct Span
{
    QDate from;
    QDate to;
    QString code;
};

// The M/Z absences of the year merged where they overlap or touch; the code of a merged period
// is that of its earliest absence (of two starting on one day, the one read first).
QList<Span> excluded_periods(Session& s, const QString& absences, int cprac)
{
    const kiv::db::ResultSet rows = s.query(QStringLiteral("select typabs, datod, datdo from %1 "
                                                           "where cprac = ? and typabs in "
                                                           "('M', 'Z') order by _recno")
                                                .arg(absences),
        { Value(Decimal(cprac)) });
    QList<Span> spans;
    for (int i = 0; i < rows.row_count(); ++i) {
        const QDate from = rows.value(i, u"datod").date();
        const QDate to = rows.value(i, u"datdo").date();
        // An absence without a start or an end cannot be placed or merged, so it is left out.
        if (!from.isValid() || !to.isValid())
            continue;
        // An end before the start is raised to the start, giving a period of one day, so that the
        // merge below can rely on `from` <= `to`. Type M keeps its letter and Z is stored as V.
        spans.append({ from, std::max(from, to),
            rows.value(i, u"typabs").text().trimmed() == u"M" ? QStringLiteral("M")
                                                              : QStringLiteral("V") });
    }
    // The merge compares a period with the last merged one only, which works only in order of the
    // start day. The sort has to be stable to keep the reading order of absences that start on the
    // same day, as that decides the code.
    std::stable_sort(
        spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.from < b.from; });
    QList<Span> merged;
    for (const Span& sp : spans) {
        // The added day joins periods that merely touch: 1 to 10 March and 11 to 20 March become 1
        // to 20 March, while one starting on 12 March would stay apart. The later end is taken
        // because a period may lie inside the one before: 1 to 20 March followed by 5 to 8 March
        // must still end on the 20th.
        if (!merged.isEmpty() && sp.from <= merged.last().to.addDays(1))
            merged.last().to = std::max(merged.last().to, sp.to);
        else
            merged.append(sp);
    }
    return merged;
}

// The writers of the record's fields, made once for a run over every employee (by the list
// of fields they write).
class RecordWriters
{
public:
    explicit RecordWriters(Session& s)
        : s_(s)
    {
    }
    // Gives the writer for exactly this list of fields, making it on first use. The order counts:
    // the same fields in another order are another key, and the values passed to the writer must
    // follow the order of its list. The reference stays good as long as this object lives, since
    // entries are never removed.
    kiv::db::RowWriter& of(const QStringList& fields)
    {
        const QString key = fields.join(u',');
        auto it = writers_.find(key);
        if (it == writers_.end())
            it = writers_
                     .emplace(key,
                         std::make_unique<kiv::db::RowWriter>(s_, QStringLiteral("reldp"), fields))
                     .first;
        return *it->second;
    }

private:
    Session& s_;
    std::map<QString, std::unique_ptr<kiv::db::RowWriter>> writers_;
};

// `v`: the 2007 form's fill, with its answers; null for the older form's.
std::optional<FlagRefusal> fill_one(Session& s, RecordWriters& writers,
    const kiv::db::ResultSet& kmen, int at, int year, QDate today, const FillSources& src,
    const Fill2007* v = nullptr)
{
    const int cprac = int(kmen.value(at, u"cprac").integer());
    const Value key { Decimal(cprac) };
    const Value existing = s.scalar(
        QStringLiteral("select _recno from reldp where cprac = ? order by _recno limit 1"),
        { key });
    // Name and address are written only here, which is how an existing record keeps what was typed
    // into it. The insert has to come before the record numbers are read below, or a new record
    // would get none of the later writes.
    if (existing.is_null()) {
        QString sur, tit;
        split_surname(kmen.value(at, u"prijmeni").text(), sur, tit);
        s.exec(QStringLiteral("insert into reldp (cprac, sur, fir, tit, str, num) "
                              "values (?, ?, ?, ?, ?, ?)"),
            { key, sur, kmen.value(at, u"jmeno").text().trimmed(), tit,
                kmen.value(at, u"trv_ulice").text().trimmed(),
                kmen.value(at, u"trv_cpop").text().trimmed() });
    }
    // The employee's records, written field by field into the table's storage: an update
    // through the table's view would write each of its hundred fields.
    const kiv::db::ResultSet records
        = s.query(QStringLiteral("select _recno from reldp where cprac = ?"), { key });
    // Writes the values to every row with this employee number, not just to the first one found
    // above.
    const auto write = [&](const QStringList& fields, const Params& values) {
        kiv::db::RowWriter& writer = writers.of(fields);
        for (int r = 0; r < records.row_count(); ++r)
            writer.update(records.value(r, 0).integer(), values);
    };
    // The whole town: the administration matches the post office by its full name.
    write({ QStringLiteral("pos") }, { kmen.value(at, u"trv_mesto").text().trimmed() });
    // Written before the test of the leaving date, so that these answers also reach an employee
    // whose period data stay untouched. The flag goes in unchecked at this point; tested() takes
    // it out again if it does not suit the code.
    if (v)
        write({ QStringLiteral("stat"), QStringLiteral("zmra"), QStringLiteral("possz"),
                  QStringLiteral("kossz") },
            { QStringLiteral("CZ"), v->zmra, v->possz, v->kossz });
    // The flag of row A is tested against the code the row ends up with.
    const auto tested = [&]() -> std::optional<FlagRefusal> {
        if (!v)
            return std::nullopt;
        // The code is read back from the table, not taken from the local `coda`, because the fill
        // may have left the stored code alone or may have returned before working one out.
        const QString code
            = s.scalar(QStringLiteral("select coda from reldp where cprac = ?"), { key }).text();
        const QString why = small_scale_refusal(code, v->zmra);
        if (why.isEmpty())
            return std::nullopt;
        // The flag was already stored above, so refusing it means overwriting it with an empty
        // text.
        write({ QStringLiteral("zmra") }, { QString() });
        return FlagRefusal { cprac, why };
    };

    const QDate left = kmen.value(at, u"odchod").date();
    const bool in_staff = kmen.value(at, u"ukon_pv").integer() == 0;
    // Someone no longer in the staff is filled only for the year of leaving. For 2006, a leaving
    // date of 30 June 2006 goes on, while one in 2005 stops here with the dates, sums and marks of
    // the record as they were.
    if (!(in_staff || (left.isValid() && left.year() == year)))
        return tested();

    const QDate first(year, 1, 1);
    const QDate last(year, 12, 31);
    const QDate entered = kmen.value(at, u"nastup").date();
    const int kind = int(kmen.value(at, u"druh_pom").integer());

    // Row A; an employee who entered after the year was not insured in it and gets none.
    Value coda; // null: keep the stored code
    // Other kinds, such as 6 and 7, leave `coda` null, and the write below then omits the column.
    if (kind >= 1 && kind <= 5)
        coda = QStringLiteral("0++");
    else if (kind == 8)
        coda = QStringLiteral("3++");
    else if (kind == 9)
        coda = QStringLiteral("7++");
    QDate froa, toa;
    std::int64_t dina = 0;
    Decimal dexa, inca;
    if (entered.isValid() && entered.year() > year) {
        // Three blanks rather than null: null would keep an old code, while this overwrites it,
        // along with the code just chosen from the kind. The dates stay invalid and the days 0.
        coda = QStringLiteral("   ");
    } else {
        // The row starts on 1 January unless the employee entered during the year. The days below
        // count both ends, so 1 January to 31 December 2006 gives 364 + 1 = 365.
        froa = entered.isValid() && entered.year() == year ? entered : first;
        // The order of the cases matters. Once the year is over, an employee in the staff gets 31
        // December even if a leaving date in that year is still stored. While the year runs, such
        // a date ends the row, and without one only the older form falls back to 31 December.
        if (today.year() > year && in_staff)
            toa = last;
        else if (left.isValid() && left.year() == year)
            toa = left;
        else if (!v)
            toa = last;
        // The 2007 form leaves a running employment open; a leaving date of another year
        // (an employee taken back) is no end of this year's row.
        dina = toa.isValid() ? froa.daysTo(toa) + 1 : 0;
        // The query has no condition on the year; the choice of the archive in fill_sources alone
        // limits the sums to it.
        const kiv::db::ResultSet pay
            = s.query(QStringLiteral("select dnpdny, spzaklad from %1 where cprac = ? "
                                     "order by _recno")
                          .arg(src.payslips),
                { key });
        // The sums are kept in whole units of the decimal type and turned back at the end, so
        // nothing is rounded on the way. An employee without payslips gets 0.
        std::int64_t dex = 0, inc = 0;
        for (int i = 0; i < pay.row_count(); ++i) {
            dex += pay.value(i, u"dnpdny").number().units();
            inc += pay.value(i, u"spzaklad").number().units();
        }
        dexa = Decimal::from_units(dex);
        inca = Decimal::from_units(inc);
    }

    const QList<Span> excluded = excluded_periods(s, src.absences, cprac);
    // The record has fields for two periods, so the two earliest merged ones are stored. With
    // fewer, an empty Span is written and clears what an earlier fill left there.
    const auto period
        = [&](int i) -> Span { return i < excluded.size() ? excluded.at(i) : Span {}; };
    const Span p1 = period(0), p2 = period(1);

    const Value none(QString {});
    const Value zero(Decimal(0));
    // `fields` and `params` run in parallel, value by position, so an entry added to one needs its
    // partner at the same place in the other. A field missing from the list keeps its stored
    // value, as row C, `dre` and `priznak` do.
    QStringList fields { QStringLiteral("yar"), QStringLiteral("typ"), QStringLiteral("froa"),
        QStringLiteral("toa"), QStringLiteral("dina"), QStringLiteral("dexa"),
        QStringLiteral("inca"), QStringLiteral("codb"), QStringLiteral("frob"),
        QStringLiteral("tob"), QStringLiteral("dinb"), QStringLiteral("dexb"),
        QStringLiteral("incb"), QStringLiteral("cod1"), QStringLiteral("fro1"),
        QStringLiteral("to1"), QStringLiteral("cod2"), QStringLiteral("fro2"),
        QStringLiteral("to2") };
    Params params { Value(Decimal(year)), Value(QStringLiteral("01")), Value(froa), Value(toa),
        Value(Decimal(dina)), Value(dexa), Value(inca), none, none, none, zero, zero, zero,
        Value(p1.code), Value(p1.from), Value(p1.to), Value(p2.code), Value(p2.from),
        Value(p2.to) };
    for (int m = 1; m <= 13; ++m) {
        fields << QStringLiteral("m%1a").arg(m) << QStringLiteral("m%1b").arg(m);
        params << none << none;
    }
    // Leaving the column out is what keeps the stored code; a null value in the list would be
    // written over it.
    if (!coda.is_null()) {
        fields << QStringLiteral("coda");
        params.append(coda);
    }
    write(fields, params);
    return tested();
}

// `condition` becomes part of the SQL text, so values belong in `params`; the plain condition "1"
// selects everyone. A column that fill_one reads by name has to be in this select list.
kiv::db::ResultSet employees(Session& s, const QString& condition, const Params& params)
{
    return s.query(QStringLiteral("select cprac, prijmeni, jmeno, trv_ulice, trv_cpop, trv_mesto, "
                                  "nastup, odchod, ukon_pv, druh_pom from kmen where %1 "
                                  "order by _recno")
                       .arg(condition),
        params);
}

} // namespace

QString fill_progress_text(int position, int count)
{
    // Counts in hundredths of a percent, cut and not rounded: position 1 of 12 gives 10000 / 12 =
    // 833, shown as 8,33. The multiplication is done in 64 bits because a 32-bit int would
    // overflow from position 214749 on. A count of 0 gives 0 instead of a division by zero.
    const std::int64_t hundredths = count > 0 ? std::int64_t(position) * 10000 / count : 0;
    return QStringLiteral("hotovo ") + Decimal::from_scaled(hundredths, 2).to_text(2)
        + QStringLiteral(" %");
}

namespace {

void require_right(bool gloprkiv)
{
    if (!gloprkiv)
        throw kiv::db::DbError(QString::fromUtf16(kiv::personnel::no_right_text));
}

void check_answers(const Fill2007* v)
{
    // No answers (the older form) and an empty code both pass; only a code that was given has to
    // be well formed.
    if (v && !v->kossz.isEmpty() && !district_code_ok(v->kossz))
        throw kiv::db::DbError(district_code_refused);
}

// Gives an empty list both when the flag was accepted and when the employee number is unknown, so
// the caller cannot tell the two apart from the result.
QList<FlagRefusal> fill_one_employee(
    Session& session, bool gloprkiv, int cprac, int year, QDate today, const Fill2007* v)
{
    require_right(gloprkiv);
    check_answers(v);
    const FillSources src = fill_sources(year, period_year(session));
    const kiv::db::ResultSet kmen
        = employees(session, QStringLiteral("cprac = ?"), { Value(Decimal(cprac)) });
    if (kmen.is_empty())
        return {};
    kiv::db::Transaction t(session);
    RecordWriters writers(session);
    const std::optional<FlagRefusal> refused
        = fill_one(session, writers, kmen, 0, year, today, src, v);
    t.commit();
    return refused ? QList<FlagRefusal> { *refused } : QList<FlagRefusal> {};
}

QList<FlagRefusal> fill_every_employee(Session& session, bool gloprkiv, int year, QDate today,
    const FillProgress& progress, const Fill2007* v, int* count = nullptr)
{
    require_right(gloprkiv);
    check_answers(v);
    const FillSources src = fill_sources(year, period_year(session));
    const kiv::db::ResultSet kmen = employees(session, QStringLiteral("1"), {});
    QList<FlagRefusal> refused;
    // One transaction spans the whole loop, so an exception at a late employee also skips the
    // commit for those before. The writers are shared by the loop, so each list of fields is
    // prepared once and not once per employee.
    kiv::db::Transaction t(session);
    RecordWriters writers(session);
    for (int i = 0; i < kmen.row_count(); ++i) {
        // `progress` may be empty, and calling an empty std::function would throw. The position is
        // passed from 1, so the last employee shows 100 %.
        if (progress)
            progress(fill_progress_text(i + 1, kmen.row_count()));
        if (const auto r = fill_one(session, writers, kmen, i, year, today, src, v))
            refused.append(*r);
    }
    t.commit();
    // Counts the rows of `kmen`, including employees who had left earlier and whose period data
    // were not rebuilt.
    if (count)
        *count = kmen.row_count();
    return refused;
}

} // namespace

void fill_record(Session& session, bool gloprkiv, int cprac, int year, QDate today)
{
    // Without answers no flag is tested, so the list returned is always empty and can be dropped.
    fill_one_employee(session, gloprkiv, cprac, year, today, nullptr);
}

int fill_all(Session& session, bool gloprkiv, int year, QDate today, const FillProgress& progress)
{
    int count = 0;
    fill_every_employee(session, gloprkiv, year, today, progress, nullptr, &count);
    return count;
}

QString flag_refusals_text(const QList<FlagRefusal>& refused)
{
    QStringList lines;
    for (const FlagRefusal& r : refused)
        lines << QStringLiteral("Pracovník %1: %2").arg(r.cprac).arg(r.message);
    // This closing line is added even to an empty list, so callers have to check for refusals
    // before asking for the text.
    lines << QStringLiteral("Příznak malého rozsahu 1. řádku zůstal nevyplněn.");
    return lines.join(u'\n');
}

QList<FlagRefusal> fill_record_2007(
    Session& session, bool gloprkiv, int cprac, int year, QDate today, const Fill2007& answers)
{
    return fill_one_employee(session, gloprkiv, cprac, year, today, &answers);
}

QList<FlagRefusal> fill_all_2007(Session& session, bool gloprkiv, int year, QDate today,
    const Fill2007& answers, const FillProgress& progress)
{
    return fill_every_employee(session, gloprkiv, year, today, progress, &answers);
}

// The office code kept is the one found on the largest number of records, and on a tie the one on
// the latest record: five records with "111" and two with "112" give "111". It has to be read
// before the delete, which removes its only source here.
int naplneldp(Session& session, bool gloprkiv, int year, QDate today, const FillProgress& progress)
{
    require_right(gloprkiv);
    kiv::db::Transaction t(session);
    // The district office is the employer's, one for every record: the code the clerk typed on
    // the records before and the name of the settings go on to the new ones, or the export
    // would refuse them all.
    const QString kossz
        = session
              .scalar(QStringLiteral("select kossz from reldp where "
                                     "trim(coalesce(kossz, '')) <> '' group by trim(kossz) "
                                     "order by count(*) desc, max(_recno) desc limit 1"))
              .text()
              .trimmed();
    const QString possz = session
                              .scalar(QStringLiteral("select text5 from minfo where trim(klic) = "
                                                     "'P1' order by _recno limit 1"))
                              .text()
                              .trimmed();
    // With the table empty, fill_one finds no record for anyone and inserts each anew, which is
    // what takes names and addresses afresh from `kmen`.
    session.exec(QStringLiteral("delete from reldp"));
    const int n = fill_all(session, gloprkiv, year, today, progress);
    // Set after the fill because the rows do not exist before it, and the older form's fill does
    // not write these two columns. A code that is not well formed is not carried over.
    if (district_code_ok(kossz))
        session.exec(QStringLiteral("update reldp set kossz = ?"), { kossz });
    if (!possz.isEmpty())
        session.exec(QStringLiteral("update reldp set possz = ?"), { possz });
    t.commit();
    return n;
}

} // namespace kiv::social
