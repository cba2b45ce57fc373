/*
 * Gathers the data of two certificates for one employee, the confirmation of income and the
 * employment credit sheet, from the master table `kmen`, the archived payslips `archpvl` and the
 * absence tables. For the confirmation the checks stand in confirmation_refusal and
 * confirmation_rows repeats none of them, so the refusal has to be asked first.
 * compute_credit_sheet does both in one call and returns either a refusal with an empty sheet or
 * the filled rows, averages and variables. The month `vo` among the employer's variables picks the
 * quarter whose archived months feed the net average and the severance.
 */
#include "prints/core/certificates.h"

#include "personnel/core/snapshot.h"
#include "personnel/core/settings_store.h"
#include "platform/db/number_sql.h"

namespace kiv::prints {

namespace {

using kiv::db::Field;
using kiv::db::FieldType;
using kiv::db::ResultSet;
using kiv::db::Value;
using kiv::decimal::Decimal;

// 21.74 working days make the average month of both averages.
const Decimal days_a_month = Decimal::from_scaled(2174, 2);

// Goes through Decimal, so that employee numbers and day counts reach queries and number fields as
// decimals.
Value whole(std::int64_t n)
{
    return Value(Decimal(n));
}

// Reads row 0 without a check, so the caller must know that the query found a row;
// confirmation_rows returns earlier when there is none.
QString trimmed_text(const ResultSet& rs, const char* column)
{
    return rs.value(0, QString::fromLatin1(column)).text().trimmed();
}

} // namespace

kiv::report::Variables certificate_variables(kiv::db::Session& session)
{
    const kiv::personnel::CompanySnapshot n
        = kiv::personnel::snapshot_of(kiv::personnel::read_settings(session));
    kiv::report::Variables v;
    v.insert(QStringLiteral("ulice"), n.ulice.trimmed());
    v.insert(QStringLiteral("posta"), n.posta.trimmed());
    v.insert(QStringLiteral("popc"), n.popc.trimmed());
    v.insert(QStringLiteral("ucet"), n.ucet);
    v.insert(QStringLiteral("banka"), n.banka);
    v.insert(QStringLiteral("ic"), n.ic.trimmed());
    v.insert(QStringLiteral("dic"), n.dic.trimmed());
    for (const char* name : { "datum1", "datum2", "dovsva" })
        v.insert(QString::fromLatin1(name), QString());
    for (int i = 1; i <= 7; ++i)
        v.insert(QStringLiteral("pr%1").arg(i), QString());
    // The first two characters of `vyub` are the month, so "052024" gives "05".
    // compute_credit_sheet reads this entry back to find the quarter.
    v.insert(QStringLiteral("vo"), n.vyub.left(2));
    return v;
}

std::vector<EmployeeEntry> certificate_employees(kiv::db::Session& session)
{
    // Sorting by number puts rows with the same number next to each other, so comparing with the
    // last entry added is enough to drop repeats. `_recno` makes the earliest record of a number
    // supply the names.
    const ResultSet rs = session.query(QStringLiteral(
        "select cprac, jmeno, prijmeni from kmen order by cprac, _recno"));
    std::vector<EmployeeEntry> out;
    for (int r = 0; r < rs.row_count(); ++r) {
        const int cprac = int(rs.value(r, 0).integer());
        if (!out.empty() && out.back().cprac == cprac)
            continue; // each number once
        out.push_back({ cprac, rs.value(r, 1).text().trimmed(), rs.value(r, 2).text().trimmed() });
    }
    return out;
}

// --- the confirmation of income ------------------------------------------------------------

std::optional<QString> confirmation_refusal(bool gloprkiv, int cp, const QString& od,
    const QString& po)
{
    // The first failing check decides the message, and nullopt lets the print go on. The checks
    // for empty periods must precede the comparison, because an empty `po` sorts before any month
    // and would be reported as a wrong order.
    if (!gloprkiv)
        return confirmation_no_right;
    if (cp == 0)
        return no_employee_chosen;
    if (od.trimmed().isEmpty())
        return QStringLiteral("Není vybráno období od");
    if (po.trimmed().isEmpty())
        return QStringLiteral("Není vybráno období do");
    // Compared as text, as the `between` in confirmation_rows does with `vo`. With the month in
    // front the order holds within one year: "032024" comes before "112024". Equal periods pass
    // and mean a single month.
    if (od.trimmed() > po.trimmed())
        return QStringLiteral("Období od>do ");
    return std::nullopt;
}

ResultSet confirmation_rows(kiv::db::Session& session, int cp, const QString& od,
    const QString& po)
{
    ResultSet out(QStringLiteral("C_TISK"),
        { Field { QStringLiteral("cprac"), FieldType::number, 5, 0 },
            Field { QStringLiteral("r_cislo"), FieldType::text, 10, 0 },
            Field { QStringLiteral("jmeno"), FieldType::text, 30, 0 },
            Field { QStringLiteral("prijmeni"), FieldType::text, 30, 0 },
            Field { QStringLiteral("rjmeno"), FieldType::text, 30, 0 },
            Field { QStringLiteral("nastup"), FieldType::date, 8, 0 },
            Field { QStringLiteral("odchod"), FieldType::date, 8, 0 },
            Field { QStringLiteral("cisty"), FieldType::number, 12, 2 },
            Field { QStringLiteral("davkynp"), FieldType::number, 12, 2 } });
    const ResultSet k = session.query(
        QStringLiteral("select cprac, r_cislo, jmeno, prijmeni, rjmeno, nastup, odchod from kmen "
                       "where cprac = ? order by _recno limit 1"),
        { whole(cp) });
    // Leaves before the sums, so an unknown number gives the columns without a row and not a row
    // of zeros.
    if (k.row_count() == 0)
        return out;
    // An aggregate without `group by` returns one row even when no payslip matches, so row 0 of
    // `sums` can be read without asking for the count.
    const ResultSet sums = session.query(
        QStringLiteral("select %1 as cisty, %2 as davkynp from archpvl where cprac = ? and "
                       "trim(vo) between ? and ?")
            .arg(kiv::db::sql::number_sum(u"cisty"), kiv::db::sql::number_sum(u"davkynp")),
        { whole(cp), Value(od.trimmed()), Value(po.trimmed()) },
        { kiv::db::sql::number_column(QStringLiteral("cisty"), 2, 12),
            kiv::db::sql::number_column(QStringLiteral("davkynp"), 2, 12) });
    // The values go in by position and must follow the order of the fields declared for `C_TISK`.
    out.append_row({ k.value(0, QStringLiteral("cprac")), Value(trimmed_text(k, "r_cislo")),
        Value(trimmed_text(k, "jmeno")), Value(trimmed_text(k, "prijmeni")),
        Value(trimmed_text(k, "rjmeno")), Value(k.value(0, QStringLiteral("nastup")).date()),
        Value(k.value(0, QStringLiteral("odchod")).date()), sums.value(0, 0),
        sums.value(0, 1) });
    out.first();
    return out;
}

// --- the employment credit sheet -----------------------------------------------------------

EmploymentLength employment_length(const QDate& s, const QDate& e)
{
    // Both end days count, hence the + 1: 1 March to 31 March gives 30 + 1 = 31. Up to 364 days
    // `R` stays empty and the days stand alone.
    const qint64 d = s.daysTo(e) + 1;
    if (d <= 364)
        return { QString(), QString::number(d) };
    // True when the entry's day and month have been reached in the termination year, so the
    // difference of the years is the number of whole years. Otherwise one year less is complete.
    const bool on_or_before
        = s.month() < e.month() || (s.month() == e.month() && s.day() <= e.day());
    if (on_or_before) {
        if (s.year() == e.year())
            return { QStringLiteral("1"), QString() };
        // An entry on 29 February falls on 28 February in a year without that day.
        QDate a(e.year(), s.month(), s.day());
        if (!a.isValid())
            a = QDate(e.year(), s.month(), s.day() - 1);
        // From 15 March 2020 to 20 June 2023 the years differ by 3, and 15 March to 20 June 2023
        // makes 97 + 1 = 98 days.
        return { QString::number(e.year() - s.year()), QString::number(a.daysTo(e) + 1) };
    }
    // The remaining days are joined from two pieces, entry to the end of its year and 1 January to
    // the termination, with 2 added because daysTo leaves out one end day of each. From 1 October
    // 2020 to 10 March 2023 this gives 91 + 68 + 2 = 161 days beside 2 whole years.
    const qint64 dn = s.daysTo(QDate(s.year(), 12, 31)) + QDate(e.year(), 1, 1).daysTo(e) + 2;
    return { QString::number(e.year() - s.year() - 1), QString::number(dn) };
}

QString status_text(int stav, int pohl)
{
    // Only the married state depends on sex: `pohl` 1 gives the masculine word, any other value
    // the feminine. An unknown `stav` leaves the text blank.
    switch (stav) {
    case 2:
        return pohl == 1 ? QStringLiteral("ženatý") : QStringLiteral("vdaná");
    case 1:
        return QStringLiteral("svobod.");
    case 3:
        return QStringLiteral("rozved.");
    case 4:
        return QStringLiteral("ovdov.");
    default:
        return QString();
    }
}

QStringList quarter_months(const QString& vo)
{
    // toInt gives 0 for text that is not a number, so an empty month falls out here together with
    // "00" and "13".
    const int month = vo.left(2).toInt();
    if (month < 1 || month > 12)
        return {};
    // Integer division finds the quarter: for month 5, (5 - 1) / 3 = 1 and 1 * 3 + 1 = 4, so the
    // list is "04", "05", "06". The leading zeros are needed because the credit sheet compares the
    // items with the first two characters of `vo`.
    const int first = (month - 1) / 3 * 3 + 1;
    QStringList out;
    for (int m = first; m < first + 3; ++m)
        out.append(QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')));
    return out;
}

Decimal gross_average(Decimal prunahpz, Decimal denuvaz)
{
    // At 200 an hour and 8 hours a day this is 21.74 * 200 * 8 = 34784.
    return (days_a_month * prunahpz * denuvaz).round_half_away(0);
}

Decimal net_average(Decimal cisty, Decimal odpr, Decimal denuvaz)
{
    // Guards the division below. With 60000 net over 320 hours at 8 hours a day that line gives
    // 60000 * 8 * 21.74 / 320 = 32610.
    if (odpr.is_zero())
        return Decimal();
    // Multiplied before the division, so the average is exact to the crown.
    return (cisty * denuvaz * days_a_month / odpr).round_half_away(0);
}

CreditSheetRun compute_credit_sheet(kiv::db::Session& session, bool gloprkiv, int cp,
    const QDate& ukonceni)
{
    // Each failed check fills `refusal` and returns at once with the sheet still empty, so
    // `refusal` has to be looked at before `sheet`. The master record is read between the checks
    // because the entry date comes from it.
    CreditSheetRun run;
    if (!gloprkiv) {
        run.refusal = credit_sheet_no_right;
        return run;
    }
    if (cp == 0) {
        run.refusal = no_employee_chosen;
        return run;
    }
    const ResultSet k = session.query(
        QStringLiteral("select cprac, jmeno, prijmeni, rjmeno, r_cislo, datnar, m_nar, nastup, "
                       "trv_ulice, trv_cpop, trv_mesto, trv_psc, pohl, stav, duchod, tzp, zps, "
                       "pojistovna, prunahpz, denuvaz from kmen where cprac = ? "
                       "order by _recno limit 1"),
        { whole(cp) });
    if (k.row_count() == 0) {
        run.refusal = no_employee_chosen;
        return run;
    }
    const QDate nastup = k.value(0, QStringLiteral("nastup")).date();
    if (!nastup.isValid()) {
        run.refusal = no_entry_date;
        return run;
    }
    if (!ukonceni.isValid()) {
        run.refusal = no_termination_date;
        return run;
    }
    // employment_length relies on this order of the dates. Entry and termination on the same day
    // pass and count as 1 day.
    if (ukonceni < nastup) {
        run.refusal = termination_before_entry;
        return run;
    }
    CreditSheet& sheet = run.sheet;
    sheet.variables = certificate_variables(session);
    const QStringList quarter = quarter_months(sheet.variables.value(QStringLiteral("vo")).toString());

    // The fields must cover each column selected from `kmen` above, because the copy below stores
    // values by column name. The uppercase fields are not in that query and are filled afterwards.
    QList<Field> fields;
    const auto text = [&](const char* name, int width) {
        fields.append(Field { QString::fromLatin1(name), FieldType::text, width, 0 });
    };
    const auto number = [&](const char* name, int width, int decimals) {
        fields.append(Field { QString::fromLatin1(name), FieldType::number, width, decimals });
    };
    const auto date = [&](const char* name) {
        fields.append(Field { QString::fromLatin1(name), FieldType::date, 8, 0 });
    };
    number("cprac", 5, 0);
    text("jmeno", 30);
    text("prijmeni", 30);
    text("rjmeno", 30);
    text("r_cislo", 10);
    date("datnar");
    text("m_nar", 30);
    date("nastup");
    text("trv_ulice", 30);
    text("trv_cpop", 10);
    text("trv_mesto", 30);
    text("trv_psc", 6);
    number("pohl", 1, 0);
    number("stav", 1, 0);
    number("duchod", 2, 0);
    number("tzp", 3, 0);
    number("zps", 3, 0);
    text("pojistovna", 30);
    number("prunahpz", 10, 2);
    number("denuvaz", 5, 2);
    text("R", 3);
    text("DN", 3);
    text("STAVT", 15);
    date("NDATOD");
    date("NDATDO");
    number("NKALDNY", 4, 0);
    ResultSet& c1 = sheet.rows;
    c1 = ResultSet(QStringLiteral("C_1"), fields);

    const int row = c1.append_row();
    for (int c = 0; c < k.column_count(); ++c) {
        const Value v = k.value(0, c);
        c1.set_value(row, k.column(c).name,
            v.kind() == Value::Kind::text ? Value(v.text().trimmed()) : v);
    }
    const EmploymentLength length = employment_length(nastup, ukonceni);
    c1.set_value(row, QStringLiteral("R"), Value(length.R));
    c1.set_value(row, QStringLiteral("DN"), Value(length.DN));
    c1.set_value(row, QStringLiteral("STAVT"),
        Value(status_text(int(k.value(0, QStringLiteral("stav")).integer()),
            int(k.value(0, QStringLiteral("pohl")).integer()))));
    // This row describes the employee, so its absence fields stay blank; the periods follow in
    // rows of their own.
    c1.set_value(row, QStringLiteral("NDATOD"), Value(QDate()));
    c1.set_value(row, QStringLiteral("NDATDO"), Value(QDate()));
    c1.set_value(row, QStringLiteral("NKALDNY"), whole(0));

    // The quarter's closed months: only closed months are archived, so the open month never
    // counts and in the first month of a quarter the sums are 0.
    const ResultSet sums = session.query(
        QStringLiteral("select %1 as cisty, %2 as odpr, %3 as odstup from archpvl where cprac = ? "
                       "and substr(vo, 1, 2) in (?, ?, ?)")
            .arg(kiv::db::sql::number_sum(u"cisty"), kiv::db::sql::number_sum(u"odpr"),
                kiv::db::sql::number_sum(u"odstup")),
        { whole(cp), Value(quarter.value(0)), Value(quarter.value(1)), Value(quarter.value(2)) },
        { kiv::db::sql::number_column(QStringLiteral("cisty")),
            kiv::db::sql::number_column(QStringLiteral("odpr")),
            kiv::db::sql::number_column(QStringLiteral("odstup")) });
    const Decimal denuvaz = k.value(0, QStringLiteral("denuvaz")).number();
    sheet.hruba = gross_average(k.value(0, QStringLiteral("prunahpz")).number(), denuvaz);
    // Positions follow the select list: 0 is `cisty`, 1 `odpr`, 2 `odstup`.
    sheet.cista = net_average(sums.value(0, 0).number(), sums.value(0, 1).number(), denuvaz);
    sheet.odstupne = sums.value(0, 2).number();

    // The absence periods: the previous year, the closed months of this year, then the open
    // month's absences of the kinds the archives keep.
    const QString periods = QStringLiteral(
        "select datod, datdo, kaldny from %1 where cprac = ?%2 order by _recno");
    // Begins with "and" because it is placed right behind `cprac = ?`; the other two tables get an
    // empty text there.
    const QString kinds
        = QStringLiteral(" and upper(trim(typabs)) in ('N', 'U', 'O', 'M', '#', 'E', 'P')");
    for (const auto& [table, condition] :
        { std::pair { QStringLiteral("dnpold"), QString() },
            std::pair { QStringLiteral("archdnp"), QString() },
            std::pair { QStringLiteral("pabs"), kinds } }) {
        const ResultSet rs = session.query(periods.arg(table, condition), { whole(cp) });
        for (int r = 0; r < rs.row_count(); ++r) {
            // A period row fills just the number and the three absence fields. The order of the
            // tables in the loop is the order of the periods on the sheet.
            const int p = c1.append_row();
            c1.set_value(p, QStringLiteral("cprac"), whole(cp));
            c1.set_value(p, QStringLiteral("NDATOD"), Value(rs.value(r, 0).date()));
            c1.set_value(p, QStringLiteral("NDATDO"), Value(rs.value(r, 1).date()));
            c1.set_value(p, QStringLiteral("NKALDNY"), rs.value(r, 2));
        }
    }
    c1.first();
    return run;
}

} // namespace kiv::prints
