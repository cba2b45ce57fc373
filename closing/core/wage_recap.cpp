/*
 * Builds the month's wage recap in memory as amounts keyed by column number and then stores it as
 * one row. Parts are joined to their employee and payslip and summed one cost centre at a time,
 * and each closed centre is added to the totals. The payslip totals follow, and the formula
 * columns 16, 24 and 41 come last because they read the columns filled before them. `uctovani`
 * writes only after the whole recap is computed.
 */
#include "closing/core/wage_recap.h"

#include "closing/core/closing_tables.h"
#include "closing/core/countable.h"

#include <QStringList>
#include <set>

namespace kiv::closing {

using kiv::db::ResultSet;
using kiv::db::Session;
using kiv::decimal::Decimal;

namespace {

Decimal dec(const kiv::db::Value& v)
{
    return v.number();
}

// A row of a query read by column name.
struct Row
{
    // Only a pointer to the result set is kept, so the set must outlive the row.
    const ResultSet* rs = nullptr;
    int r = 0;
    Decimal operator[](const char* column) const
    {
        return dec(rs->value(r, QLatin1StringView(column)));
    }
    QString text(const char* column) const
    {
        return rs->value(r, QLatin1StringView(column)).text();
    }
};

// The first four columns are also read by position (0 `_recno`, 1 `cprac`, 2 `typpp`, 3 `strd`),
// so their order must stay; the rest are read by name.
const QString part_columns = QStringLiteral(
    "_recno, cprac, typpp, strd, prach, zakkcs, premkcs, nahrady, preskcs, pres2kcs, sone, pohot, "
    "prauto, prost, pripl5, pripl6, pripl7, prpausal, cestnah, natural, odfv, odjub, odost, "
    "premielz, sppojist, spzaklad, zppojist, zpzaklad");

// `cprac` must stay first: the payslip index reads it by position 0.
const QString payslip_columns = QStringLiteral(
    "cprac, odpr, osoh, dovnah, ostnah, placsvat, minmzda, odstup, pripojist, zivpoj, ofv, odvp, "
    "odjub, ostod, premielz, podilhv, pojisoc, spzaklad, pojizdr, zpzaklad, davkynp, doplnka, "
    "odskod, odskod2, danmz, danost, danrok, oh, popu, sporeni, srazky, pujcky, zaloha, vyplac, "
    "dan10, stravne, dansleva, danbonus, natural");

// The columns of basic wage and bonus by line, and of compensation, of a category.
struct CategoryColumns
{
    int basic0, bonus0, basic1, bonus1, compensation;
};

// Categories 1 and 4 share their columns, and category 3 puts the bonuses of both lines into
// column 11. For any other category the result is empty and the caller adds no basic wage, bonus
// or compensation.
std::optional<CategoryColumns> category_columns(int kateg)
{
    switch (kateg) {
    case 0:
        return CategoryColumns { 1, 3, 2, 48, 4 };
    case 1:
    case 4:
        return CategoryColumns { 6, 7, 5, 49, 8 };
    case 3:
        return CategoryColumns { 10, 11, 9, 11, 12 };
    default:
        return std::nullopt;
    }
}

Decimal health_employer(Decimal zpzaklad, Decimal employee)
{
    // The whole premium is rounded up before the employee's part is taken off, so the two parts
    // add up to the rounded premium. A base of 20 001 gives 2 700.135, rounded up to 2 701; with
    // 901 from the employee, 1 800 is left for the employer.
    return zpzaklad.percent(*Decimal::parse(u"13.5")).round_up_crowns() - employee;
}

// The columns summed per centre and rounded to whole crowns before they are added.
const std::set<int> rounded_per_centre = { 4, 8, 12, 17, 18, 19, 20, 21, 22, 23, 30, 44, 32, 33 };

} // namespace

WageRecap wage_recap(Session& s)
{
    // Every stored column starts at zero, so `uctovani` finds an amount for each one even in a
    // month without payslips.
    WageRecap total;
    for (int c : pomocny_columns())
        total[c] = Decimal();

    // 1. The total social base, partners and members included.
    Decimal total_base;
    for (const char* sql :
        { "select spzaklad from pvl", "select spzaklad from cprap where trim(prizakt) = 'A'" }) {
        const ResultSet rs = s.query(QString::fromLatin1(sql));
        for (int r = 0; r < rs.row_count(); ++r)
            total_base += dec(rs.value(r, 0));
    }

    // 2. The selected payslips and parts.
    const ResultSet payslips = s.query(QStringLiteral("select %1 from pvl where trim(clen) <> "
                                                      "'A' order by _recno")
                                           .arg(payslip_columns));
    std::map<qint64, int> payslip_of;
    // Walking backwards lets the earliest stored payslip overwrite later ones, so the first wins
    // when an employee has several.
    for (int r = payslips.row_count() - 1; r >= 0; --r)
        payslip_of[payslips.value(r, 0).integer()] = r;
    const ResultSet parts = s.query(QStringLiteral("select %1 from cprap where trim(prizakt) = "
                                                   "'A' and trim(clen) <> 'A' order by _recno")
                                        .arg(part_columns));
    struct Employee
    {
        int ukon_pv = 0, druh_pom = 0, kateg = 0;
    };
    std::map<qint64, Employee> kmen;
    {
        const ResultSet rs = s.query(
            QStringLiteral("select cprac, ukon_pv, druh_pom, kateg from kmen order by _recno"));
        // `try_emplace` keeps the first row of a repeated `cprac`.
        for (int r = 0; r < rs.row_count(); ++r)
            kmen.try_emplace(rs.value(r, 0).integer(),
                Employee { int(rs.value(r, 1).integer()), int(rs.value(r, 2).integer()),
                    int(rs.value(r, 3).integer()) });
    }
    // The first main part of each employee, which alone takes a payslip without hours whole.
    std::map<qint64, qint64> first_main;
    for (int r = 0; r < parts.row_count(); ++r)
        if (parts.value(r, 2).text().startsWith(u'A'))
            first_main.try_emplace(parts.value(r, 1).integer(), parts.value(r, 0).integer());

    // 4. The cost centres in ascending order.
    std::set<QString> centres;
    // A blank centre is a centre of its own, so parts without one are still counted.
    for (int r = 0; r < parts.row_count(); ++r)
        centres.insert(parts.value(r, 3).text().trimmed());

    Decimal running_base, running_employer_social;
    for (const QString& centre : centres) {
        // The sums start afresh for each centre because rounding happens per centre.
        std::map<int, Decimal> sum;
        for (int r = 0; r < parts.row_count(); ++r) {
            if (parts.value(r, 3).text().trimmed() != centre)
                continue;
            const Row part { &parts, r };
            const qint64 cprac = parts.value(r, 1).integer();
            const auto employee = kmen.find(cprac);
            // A part counts only when its employee is in `kmen` with `ukon_pv` 0 and has one of
            // the selected payslips.
            if (employee == kmen.end() || employee->second.ukon_pv != 0)
                continue;
            const auto slip_row = payslip_of.find(cprac);
            if (slip_row == payslip_of.end())
                continue;
            const Row slip { &payslips, slip_row->second };
            const QString typpp = parts.value(r, 2).text().trimmed();
            // An empty `typpp` gives a null character, which matches no kind; such a part is
            // neither a main part nor a B or C part.
            const QChar kind = typpp.isEmpty() ? QChar() : typpp.at(0);
            const bool main_part = kind == u'A';
            const bool b_or_c = kind == u'B' || kind == u'C';
            // The hour share of a main part, applied to a payslip amount.
            const auto share = [&](Decimal amount) {
                const Decimal odpr = slip["odpr"];
                if (odpr.is_zero())
                    return first_main[cprac] == parts.value(r, 0).integer() ? amount : Decimal();
                // With `odpr` 160, parts of 120 and 40 hours take 7 500 and 2 500 of an amount of
                // 10 000.
                return amount * part["prach"] / odpr;
            };
            // Kind D, and any part of an employee with `druh_pom` 7 or more, is not split by
            // category; its pay goes to column 23 in the other branch.
            const bool employment = kind != u'D' && employee->second.druh_pom < 7;
            if (employment) {
                const auto columns = category_columns(employee->second.kateg);
                const QChar line = typpp.size() > 1 ? typpp.at(1) : QChar();
                // The second character of `typpp` is the line. "A1" in category 0 adds `zakkcs` to
                // column 2, `premkcs` to 48 and the compensation to 4. Without a known category or
                // line these are skipped, but the supplements below still count.
                if (columns && (line == u'0' || line == u'1')) {
                    sum[line == u'0' ? columns->basic0 : columns->basic1] += part["zakkcs"];
                    sum[line == u'0' ? columns->bonus0 : columns->bonus1] += part["premkcs"];
                    // B and C parts carry their own compensation, while a main part's stands on
                    // the payslip and has to be shared.
                    if (b_or_c)
                        sum[columns->compensation] += part["nahrady"];
                    else if (main_part)
                        sum[columns->compensation] += share(slip["osoh"] + slip["dovnah"]
                            + slip["ostnah"] + slip["placsvat"] + slip["minmzda"]);
                }
                sum[13] += part["preskcs"] + part["pres2kcs"];
                sum[14] += part["prauto"];
                sum[15] += part["prost"];
                sum[45] += part["sone"];
                sum[46] += part["pohot"];
                sum[47] += part["pripl5"];
                sum[53] += part["pripl6"];
                sum[54] += part["pripl7"];
                sum[51] += part["cestnah"];
                sum[52] += part["natural"];
                sum[23] += part["prpausal"];
                if (main_part) {
                    sum[23] += share(slip["odstup"] + slip["pripojist"] + slip["zivpoj"]);
                    sum[17] += share(slip["ofv"]);
                    sum[18] += share(slip["odvp"]);
                    sum[19] += share(slip["odjub"]);
                    sum[20] += share(slip["ostod"]);
                    sum[21] += share(slip["premielz"]);
                    sum[22] += share(slip["podilhv"]);
                } else if (b_or_c) {
                    sum[17] += part["odfv"];
                    sum[19] += part["odjub"];
                    sum[20] += part["odost"];
                    sum[21] += part["premielz"];
                }
            } else {
                sum[23] += part["zakkcs"] + part["premkcs"] + part["prauto"] + part["prost"]
                    + part["sone"] + part["pohot"] + part["pripl5"] + part["pripl6"]
                    + part["pripl7"] + part["prpausal"] + part["cestnah"];
                if (main_part)
                    sum[23] += slip["osoh"] + slip["dovnah"] + slip["ostnah"] + slip["ofv"];
            }
            // Insurance is summed for employments and the other parts alike: a main part takes its
            // share of the payslip's premiums, any other part has its own.
            if (main_part) {
                sum[30] += share(slip["pojisoc"]);
                sum[44] += share(slip["spzaklad"]);
                sum[32] += share(slip["pojizdr"]);
                // The employer's premium is worked out on the whole payslip and then shared, so
                // the rounding up happens once per payslip and not once per part.
                sum[33] += share(health_employer(slip["zpzaklad"], slip["pojizdr"]));
            } else {
                sum[30] += part["sppojist"];
                sum[44] += part["spzaklad"];
                sum[32] += part["zppojist"];
                sum[33] += health_employer(part["zpzaklad"], part["zppojist"]);
            }
        }
        // 6. The centre closed: its rounded columns rounded, every sum added.
        for (auto& [column, amount] : sum)
            total[column] += rounded_per_centre.count(column) ? amount.round_half_away(0) : amount;
        // 7. The employer's social insurance: the centre that completes the total base takes
        // what the earlier centres have not.
        const Decimal centre_base = sum[44].round_half_away(0);
        // Two centres with a base of 10 001 each give 2 600.26, rounded to 2 600. When the second
        // completes the total of 20 002, the sum is replaced, not increased, by 26 % of the total,
        // 5 200.52 rounded up to 5 201, so the last centre in effect bears 2 601.
        running_base += centre_base;
        if (running_base == total_base)
            running_employer_social = total_base.percent(Decimal(26)).round_up_crowns();
        else
            running_employer_social += centre_base.percent(Decimal(26)).round_half_away(0);
    }
    total[31] = running_employer_social;

    // 8. The totals of the selected payslips.
    Decimal natural;
    // These totals take every selected payslip, whether or not a part of the employee was counted
    // above.
    for (int r = 0; r < payslips.row_count(); ++r) {
        const Row p { &payslips, r };
        total[25] += p["davkynp"];
        total[27] += p["doplnka"];
        total[28] += p["odskod"] + p["odskod2"];
        total[29] += p["danmz"] + p["danost"] + p["danrok"];
        total[34] += p["oh"];
        total[35] += p["popu"];
        total[36] += p["sporeni"];
        // `srazky` contains the three amounts that have columns 36, 35 and 43 of their own. Taking
        // them out leaves the other deductions, so column 41 subtracts each once: 1 000 less 300,
        // 200 and 100 leaves 400.
        total[37] += p["srazky"] - p["sporeni"] - p["popu"] - p["pujcky"];
        total[38] += p["zaloha"];
        total[39] += p["vyplac"];
        total[40] += p["minmzda"];
        total[42] += p["dan10"];
        total[43] += p["pujcky"];
        total[50] += p["stravne"];
        total[55] += p["dansleva"];
        total[56] += p["danbonus"];
        natural += p["natural"];
    }

    // 9. The formulas.
    const auto sum_of = [&](std::initializer_list<std::pair<int, int>> ranges) {
        Decimal out;
        for (const auto& [from, to] : ranges)
            for (int c = from; c <= to; ++c)
                out += total[c];
        return out;
    };
    // Both ends of a range count. Column 24 steps over 16, itself a sum of the same columns, which
    // would otherwise count twice.
    total[16] = sum_of({ { 1, 15 }, { 45, 49 }, { 53, 54 } });
    total[24] = sum_of({ { 1, 15 }, { 17, 23 }, { 45, 49 }, { 51, 54 } });
    // Column 24 must be ready here. The employer's insurance (31 and 33) and column 40 stay out,
    // and `natural` comes straight from the payslips because its payslip sum has no column.
    total[41] = total[24] + total[25] + total[27] + total[28] + total[55] + total[56] - total[29]
        - total[30] - total[32] - total[34] - total[35] - total[36] - total[37] - total[38]
        - total[39] - total[42] - total[43] - total[50] - natural;
    return total;
}

void uctovani(ClosingRun& run)
{
    Session& s = run.session;
    const WageRecap recap = wage_recap(s);
    s.exec(QStringLiteral("delete from kivuce"));
    s.exec(QStringLiteral("delete from pomocny"));
    QStringList names, marks;
    kiv::db::Params values;
    const kiv::db::TableDecl* table = s.catalog().find_table(u"pomocny");
    for (int c : pomocny_columns()) {
        const QString name = QStringLiteral("p%1").arg(c);
        const Decimal amount = recap.at(c);
        const kiv::db::Field& f = table->field_named(name);
        // An amount too wide for its declared field stops the closing instead of being stored
        // wrongly. The deletes above have already run, so the old rows come back only with the
        // rollback of the closing's transaction.
        if (!kiv::db::Value(amount).number().fits(f.width, f.decimals))
            throw StepError(QStringLiteral("Částka %1 sloupce %2 rekapitulace mezd se do "
                                           "tabulky pomocny nevejde.")
                                .arg(amount.to_text(2), name));
        // The three lists grow together, so each placeholder meets the amount of its own column.
        names << name;
        marks << QStringLiteral("?");
        values << kiv::db::Value(amount);
    }
    s.exec(QStringLiteral("insert into pomocny (%1) values (%2)")
               .arg(names.join(u", "), marks.join(u", ")),
        values);
}

ClosingStep wage_recap_step()
{
    return { QStringLiteral("wage_recap"), QStringLiteral("rozúčtování mezd"), &uctovani };
}

} // namespace kiv::closing
