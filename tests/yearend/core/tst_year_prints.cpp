// The yearly printouts of the year closing form over the fixture company with January to March
// archived and May open: the rows of each print with exact amounts, the annual wage sheet's row
// list and columns, every layout rendered, and what is left once the archives are emptied.
#include "closing/core/archives.h"
#include "personnel/core/settings_store.h"
#include "platform/export/export.h"
#include "platform/report/report.h"
#include "platform/report/result_set_source.h"
#include "tests/support/fixture_company.h"
#include "tests/support/numbers_cut.h"
#include "tests/support/scripted_message_port.h"
#include "yearend/core/wage_sheet.h"
#include "yearend/core/year_prints.h"

#include <QTemporaryDir>
#include <QTest>

using kiv::db::ResultSet;
using kiv::db::Session;
using kiv::db::Value;
using kiv::decimal::Decimal;
using kiv::prints::PrintRun;

namespace {

// Amounts are given as text so that a value such as 14500.50 becomes an exact decimal without
// passing through floating point.
Value d(const char* v)
{
    return Value(Decimal::from_text(QString::fromLatin1(v)));
}

// Sets `fields` of the rows of `table` of one employee (and one period when given).
void set(Session& s, const char* table, int cprac, const char* vo,
    std::initializer_list<std::pair<const char*, Value>> fields)
{
    // Column names go into the SQL text while values are bound, so params must follow the order of
    // the question marks: first the assignments, then cprac, then vo. For 103 in "022007" the text
    // becomes "update archpvl set pojisoc = ?, danmz = ? where cprac = ? and trim(vo) = ?" with
    // 900, 1200, 103 and 022007.
    QStringList assignments;
    kiv::db::Params params;
    for (const auto& [name, value] : fields) {
        assignments << QString::fromLatin1(name) + QStringLiteral(" = ?");
        params << value;
    }
    QString sql = QStringLiteral("update %1 set %2 where cprac = ?")
                      .arg(QLatin1StringView(table), assignments.join(u", "));
    params << Value(Decimal(cprac));
    // A null vo leaves the period out of the condition, so all rows of the employee in that table
    // are changed. The setup uses this to zero a whole employee first and then fill in a single
    // month.
    if (vo) {
        sql += QStringLiteral(" and trim(vo) = ?");
        params << Value(QString::fromLatin1(vo));
    }
    s.exec(sql, params);
}

// The number in rodci is stored as given and need not agree with the birth date; the druh of every
// dependant added here is 0.
void dependant(Session& s, int cprac, const QString& jmeno, QDate born, const char* rodci)
{
    s.exec(QStringLiteral(
               "insert into vyzosoby (cprac, jmeno, dat_nar, rodci, druh) values (?, ?, ?, ?, 0)"),
        { Value(Decimal(cprac)), Value(jmeno), Value(born), Value(QString::fromLatin1(rodci)) });
}

// The values of one column, row by row, as text.
QStringList column(const ResultSet& rows, const char* name)
{
    QStringList out;
    for (int r = 0; r < rows.row_count(); ++r) {
        const Value v = rows.value(r, QLatin1StringView(name));
        // Numbers come out in canonical form without trailing zeros, so expected lists say "3528"
        // whatever scale the column has. Other values are taken as text and lose their padding.
        out << (v.kind() == Value::Kind::number ? v.number().to_canonical() : v.text().trimmed());
    }
    return out;
}

// Gives the first matching row, or -1 when there is none. An empty nazev matches any row of the
// employee, and a given one is compared exactly as stored, without trimming. Where a caption
// occurs twice for one employee, only the earlier row can be found this way.
int row_of(const ResultSet& rows, int cprac, const QString& nazev = {})
{
    for (int r = 0; r < rows.row_count(); ++r)
        if (rows.value(r, u"cprac").integer() == cprac
            && (nazev.isEmpty() || rows.value(r, u"nazev").text() == nazev))
            return r;
    return -1;
}

// Needs an existing row, not the -1 of row_of. The result is canonical text, so 29500.50 must be
// expected as "29500.5".
QString amount(const ResultSet& rows, int row, const char* name)
{
    return rows.value(row, QLatin1StringView(name)).number().to_canonical();
}

} // namespace

// All tests share the one company_ that initTestCase fills, and until after_the_run they only read
// it. That test deletes the payslips and archives, and since Qt Test runs the slots in the order
// they are declared, it has to stay last.
class TstYearPrints : public QObject
{
    Q_OBJECT
    std::unique_ptr<kiv::testing::FixtureCompany> company_;

    // Finds a print by its caption and prepares it in a session of its own, which is closed before
    // the result is returned. The tests therefore look only at the data held in the PrintRun.
    PrintRun run(const QString& caption, kiv::testing::ScriptedMessagePort& port)
    {
        Session s = company_->session();
        const kiv::prints::PrintDecl* print = kiv::yearend::year_print(caption);
        // An unknown caption stops the whole test program, as there would be no declaration to
        // dereference below.
        if (!print)
            qFatal("no print %s", qPrintable(caption));
        PrintRun out = kiv::prints::prepare_print(
            *print, s, kiv::yearend::year_print_context(s, company_->company_name()), port);
        s.close();
        return out;
    }
    // For tests that do not look at the messages or wait window events; the port is discarded with
    // the call.
    PrintRun run(const QString& caption)
    {
        kiv::testing::ScriptedMessagePort port;
        return run(caption, port);
    }

private slots:
    void initTestCase()
    {
        company_
            = std::make_unique<kiv::testing::FixtureCompany>(&kiv::closing::add_archive_tables);
        // April is neither archived nor open and May stays open in pvl and cprap. This lets the
        // tests tell prints that read only the archives from those that add the open month.
        company_->archive_months({ "012007", "022007", "032007" });
        Session s = company_->session(QStringLiteral("SETUP"));
        // 101: net pay in two months of three, the name changed in March.
        set(s, "archpvl", 101, "012007",
            { { "cisty", d("15000") }, { "davkynp", d("0") }, { "danbonus", d("600") },
                { "zakld", d("30000") }, { "pojisoc", d("2400") }, { "pojizdr", d("1350") },
                { "danzakl", d("26250") }, { "zaklad10", d("0") }, { "danmz", d("3000") },
                { "danost", d("10") }, { "danrok", d("-500") }, { "dan10", d("0") },
                { "dansleva", d("2070") }, { "oh", d("150") }, { "ostod", d("0") },
                { "pripost", d("0") } });
        set(s, "archpvl", 101, "022007",
            { { "cisty", d("0") }, { "davkynp", d("3000") }, { "danbonus", d("0") },
                { "zakld", d("0") }, { "pojisoc", d("0") }, { "pojizdr", d("0") },
                { "danzakl", d("0") }, { "zaklad10", d("0") }, { "danmz", d("0") },
                { "danost", d("0") }, { "danrok", d("0") }, { "dan10", d("0") },
                { "dansleva", d("0") }, { "oh", d("150") }, { "ostod", d("0") },
                { "pripost", d("700") } });
        set(s, "archpvl", 101, "032007",
            { { "cisty", d("14500.50") }, { "davkynp", d("0") }, { "danbonus", d("0") },
                { "zakld", d("20000") }, { "pojisoc", d("1600") }, { "pojizdr", d("900") },
                { "danzakl", d("17500") }, { "zaklad10", d("1000") }, { "danmz", d("2000") },
                { "danost", d("0") }, { "danrok", d("0") }, { "dan10", d("150") },
                { "dansleva", d("2070") }, { "oh", d("150") }, { "ostod", d("300") },
                { "pripost", d("0") }, { "jmeno", Value(QStringLiteral("Novák Jan ml.")) },
                { "str", Value(QStringLiteral("S9")) } });
        set(s, "pvl", 101, nullptr,
            { { "cisty", d("100") }, { "pojisoc", d("0") }, { "pojizdr", d("0") },
                { "danzakl", d("0") }, { "zaklad10", d("0") }, { "danmz", d("0") },
                { "danost", d("0") }, { "danrok", d("0") }, { "dan10", d("0") },
                { "dansleva", d("0") }, { "danbonus", d("0") }, { "oh", d("162.50") } });
        set(s, "kmen", 101, nullptr, { { "stav", d("2") }, { "pohl", d("1") } });
        // 103: February has tax and insurance but no net pay.
        set(s, "archpvl", 103, nullptr,
            { { "cisty", d("0") }, { "pojisoc", d("0") }, { "pojizdr", d("0") },
                { "danzakl", d("0") }, { "zaklad10", d("0") }, { "danmz", d("0") },
                { "danost", d("0") }, { "danrok", d("0") }, { "dan10", d("0") },
                { "dansleva", d("0") }, { "danbonus", d("0") } });
        set(s, "archpvl", 103, "022007", { { "pojisoc", d("900") }, { "danmz", d("1200") } });
        set(s, "pvl", 103, nullptr,
            { { "cisty", d("0") }, { "pojisoc", d("0") }, { "pojizdr", d("0") },
                { "danzakl", d("0") }, { "zaklad10", d("0") }, { "danmz", d("0") },
                { "danost", d("0") }, { "danrok", d("0") }, { "dan10", d("0") },
                { "dansleva", d("0") }, { "danbonus", d("0") } });
        // 104: no net pay at all, only the insurance of the concurrent part; the main part's
        // figures are the payslip's and do not count twice.
        for (const char* table : { "archpvl", "pvl" })
            set(s, table, 104, nullptr,
                { { "cisty", d("0") }, { "pojisoc", d("0") }, { "pojizdr", d("0") },
                    { "danzakl", d("0") }, { "zaklad10", d("0") }, { "danmz", d("0") },
                    { "danost", d("0") }, { "danrok", d("0") }, { "dan10", d("0") },
                    { "dansleva", d("0") }, { "danbonus", d("0") }, { "davkynp", d("0") } });
        set(s, "archcpp", 104, nullptr, { { "sppojist", d("195") }, { "zppojist", d("135") } });
        // Written out because set() can select by employee and period only, while this needs the
        // typpp of the part. The 200 and 140 are the open month's share of the totals 785 and 545
        // expected for 104.
        s.exec(QStringLiteral("update cprap set sppojist = ?, zppojist = ? where cprac = ? and "
                              "typpp = 'C0'"),
            { d("200"), d("140"), Value(Decimal(104)) });
        // A marker on the main part: if it were counted as well, the 785 expected for 104 would
        // become 1784.
        s.exec(QStringLiteral("update cprap set sppojist = ? where cprac = ? and typpp = 'A0'"),
            { d("999"), Value(Decimal(104)) });
        // 102: a refund of union fees.
        set(s, "archpvl", 102, "012007", { { "oh", d("-200.50") } });
        // 107: a concurrent part of January without taxable income.
        set(s, "archcpp", 107, nullptr, { { "sppojist", d("650") }, { "zppojist", d("450") } });
        set(s, "archcpp", 107, "012007", { { "danzakl", d("0") } });
        // 106: payslips of a DPP employee with income in February and in the open month.
        set(s, "archpvl", 106, "022007", { { "zakld", d("1000") }, { "dp_pochod", d("8") } });
        set(s, "pvl", 106, nullptr, { { "zakld", d("500") } });
        // 112: the open month's DP part carries nothing and still is listed.
        s.exec(QStringLiteral("update cprap set danzakl = 0, zakkcs = 0 where cprac = ? and "
                              "typpp = 'DP'"),
            { Value(Decimal(112)) });
        // Rows of someone no longer in the master are left out everywhere.
        s.exec(QStringLiteral("insert into archpvl (cprac, vo, cisty, oh, zmzda) values (num(999), "
                              "'012007', num(5000), num(80), num(5000))"));
        // Together with the payslip above, this gives 999 an absence, net pay and union fees, so a
        // print that forgot to check the master would show an extra row.
        s.exec(QStringLiteral(
            "insert into archdnp (cprac, typabs, kcsabs) values (num(999), 'N', num(700))"));
        // The three dependants of 101 are not in order of birth, and the blanks around Jana must
        // disappear both in the income print and in the wage sheet header.
        dependant(s, 101, QStringLiteral("Petr"), QDate(2001, 3, 5), "0103051234");
        dependant(s, 101, QStringLiteral(" Jana "), QDate(1975, 11, 20), "7561201111");
        dependant(s, 101, QStringLiteral("Eva"), QDate(2004, 1, 9), "0451092222");
        for (int i = 0; i < 6; ++i)
            dependant(s, 102, QStringLiteral("Dítě číslo %1").arg(i + 1), QDate(2000 + i, 1, 1),
                "0001010000");
        // The supplements' names: the fourth padded, the first too long for a caption.
        const kiv::personnel::Settings before = kiv::personnel::read_settings(s);
        // Both states are handed to write_settings, so the new one starts as a copy and differs
        // only in the two names. In row_p2 the field banka holds the name of the first supplement
        // and posta that of the fourth.
        kiv::personnel::Settings after = before;
        after.row_p2.banka = QStringLiteral("Příplatek za práci v prostředí velmi těžkém");
        after.row_p2.posta = QStringLiteral("  Rizikový ");
        // The wage sheet test looks for the caption "Přípl.:Rizikový", which exists only if this
        // write succeeds.
        QVERIFY(kiv::personnel::write_settings(s, before, after).ok());
        s.close();
    }

    void net_pay_sums_the_archived_months()
    {
        // Only archived payslips count here. For 101 the net pay is 15000 + 0 + 14500.50 =
        // 29500.5, and the 100 of the open month stays out.
        const PrintRun r = run(QStringLiteral("Čistá mzda"));
        QCOMPARE(int(r.status), int(PrintRun::Status::ready));
        QCOMPARE(r.layout, QStringLiteral("truzav_1"));
        const ResultSet& rows = r.data.rows;
        QCOMPARE(rows.name(), QStringLiteral("c_tisk"));
        QStringList names;
        for (const auto& f : rows.columns())
            names << f.name;
        // The comparison covers the order of the columns as well as their names.
        QCOMPARE(names,
            QStringList({ "cprac", "jmeno", "r_cislo", "cisty", "davkynp", "poc", "danbonus" }));
        // Everyone with archived payslips, the stranger left out.
        QCOMPARE(column(rows, "cprac"),
            QStringList({ "101", "102", "103", "104", "105", "106", "107", "108", "109", "112" }));
        // The variable is named after the employee, not the month: this is the one row that sums
        // up all archived months of 101.
        const int jan = row_of(rows, 101);
        // The name was changed only in the March payslip, so this shows that the latest archived
        // month supplies it.
        QCOMPARE(rows.value(jan, u"jmeno").text(), QStringLiteral("Novák Jan ml."));
        QCOMPARE(rows.value(jan, u"r_cislo").text().trimmed(), QStringLiteral("7110110/1"));
        QCOMPARE(amount(rows, jan, "cisty"), QStringLiteral("29500.5"));
        // The 3000 comes from February, the month without net pay, so a month that does not count
        // in poc still adds its other amounts.
        QCOMPARE(amount(rows, jan, "davkynp"), QStringLiteral("3000"));
        // Three months are archived, but February has a net pay of 0 and is not counted.
        QCOMPARE(amount(rows, jan, "poc"), QStringLiteral("2"));
        QCOMPARE(amount(rows, jan, "danbonus"), QStringLiteral("600"));
        // Archived months but no net pay: listed with 0.
        QCOMPARE(amount(rows, row_of(rows, 104), "cisty"), QStringLiteral("0"));
        QCOMPARE(amount(rows, row_of(rows, 104), "poc"), QStringLiteral("0"));
    }

    void absence_recap_lists_the_archived_absences()
    {
        const PrintRun r = run(QStringLiteral("Rekapitulace DNP"));
        QCOMPARE(int(r.status), int(PrintRun::Status::ready));
        const ResultSet& rows = r.data.rows;
        // The absence of 999 in archdnp is missing from the list because that employee is not in
        // the master.
        QCOMPARE(column(rows, "cprac"), QStringList({ "102", "102", "102", "104", "104", "104" }));
        QCOMPARE(column(rows, "prijmeni").first(), QStringLiteral("Svobodová"));
        QCOMPARE(column(rows, "jmeno").last(), QStringLiteral("Eva"));
        QCOMPARE(column(rows, "kcsabs"),
            QStringList({ "3528", "3528", "3528", "1200", "1200", "1200" }));
        QCOMPARE(rows.value(0, u"datod").date(), QDate(2007, 1, 21));
    }

    // Unlike the net pay print, this one adds the open month to the archived ones and also takes
    // in the insurance and tax of concurrent parts.
    void income_of_the_year_takes_every_month_with_an_amount()
    {
        const PrintRun r = run(QStringLiteral("Příjem za rok"));
        QCOMPARE(int(r.status), int(PrintRun::Status::ready));
        const ResultSet& rows = r.data.rows;
        QCOMPARE(rows.name(), QStringLiteral("C_VSE"));
        QStringList names;
        for (const auto& f : rows.columns())
            names << f.name;
        // Here too the order is checked; the dependants come as one text column, deti, not as rows
        // of their own.
        QCOMPARE(names,
            QStringList({ "cprac", "cisty", "pojisoc", "pojizdr", "danzakl", "zaklad10", "danmz",
                "dan10", "dansleva", "danbonus", "jmeno", "prijmeni", "deti", "trv_ulice",
                "trv_mesto", "trv_psc", "trv_cpop", "r_cislo" }));
        // 999 has an archived net pay of 5000 and would appear if the master were not consulted.
        QVERIFY(row_of(rows, 999) < 0);
        QVERIFY(row_of(rows, 110) < 0);

        const int jan = row_of(rows, 101);
        // The order of these fields must match the list of expected sums below, which is compared
        // by position.
        const char* const fields[] = { "cisty", "pojisoc", "pojizdr", "danzakl", "zaklad10",
            "danmz", "dan10", "dansleva", "danbonus" };
        QStringList sums;
        for (const char* f : fields)
            sums << amount(rows, jan, f);
        // The open month's 100 of net pay counts; the tax includes the other tax and the
        // settlement of the month.
        QCOMPARE(sums,
            QStringList(
                { "29600.5", "4000", "2250", "43750", "1000", "4510", "150", "4140", "600" }));
        QCOMPARE(rows.value(jan, u"prijmeni").text().trimmed(), QStringLiteral("Novák"));
        QCOMPARE(rows.value(jan, u"trv_cpop").text().trimmed(), QStringLiteral("101"));
        // Each dependant starts with two blanks, the first one too, and the name is trimmed before
        // it is put in. They appear in the order they were inserted.
        QCOMPARE(rows.value(jan, u"deti").text(),
            QStringLiteral("  Jméno: Petr Dat.nar.:05.03.2001 Rod.čís.: 0103051234  Jméno: Jana "
                           "Dat.nar.:20.11.1975 Rod.čís.: 7561201111  Jméno: Eva "
                           "Dat.nar.:09.01.2004 Rod.čís.: 0451092222"));
        // Six dependants do not fit: the text stops at 200 characters.
        const QString cut = rows.value(row_of(rows, 102), u"deti").text();
        // One of these entries takes 62 characters, so three fill 186 and the fourth has 14 left,
        // which end in the blank after "Dítě". Hence 199 is accepted as well as 200: that last
        // blank may be trimmed.
        QVERIFY(cut.size() <= 200 && cut.size() >= 199);
        QVERIFY(cut.startsWith(QStringLiteral("  Jméno: Dítě číslo 1 Dat.nar.:01.01.2000")));
        QVERIFY(cut.contains(QStringLiteral("Dítě číslo 3")));
        // The fourth entry does begin, but it is cut off before its number.
        QVERIFY(!cut.contains(QStringLiteral("Dítě číslo 4")));

        // Tax and insurance without net pay.
        const int feb = row_of(rows, 103);
        // February is the only month of 103 with any amount, and its net pay is 0. A print that
        // chose months by net pay alone would lose both the 900 and the 1200.
        QCOMPARE(amount(rows, feb, "pojisoc"), QStringLiteral("900"));
        QCOMPARE(amount(rows, feb, "danmz"), QStringLiteral("1200"));
        QCOMPARE(amount(rows, feb, "cisty"), QStringLiteral("0"));
        // Only the concurrent part's insurance: three archived months and the open one.
        const int parts = row_of(rows, 104);
        // Three archived months at 195 and the open one at 200 make 785.
        QCOMPARE(amount(rows, parts, "pojisoc"), QStringLiteral("785"));
        // In the same way, 3 times 135 plus 140 makes 545.
        QCOMPARE(amount(rows, parts, "pojizdr"), QStringLiteral("545"));
        QCOMPARE(amount(rows, parts, "danzakl"), QStringLiteral("0"));
    }

    void union_fees_in_words_data()
    {
        QTest::addColumn<int>("cprac");
        QTest::addColumn<QString>("oh");
        QTest::addColumn<QString>("words");
        // The fees are 3 times 150 plus 162.50, so 612.5. The amount keeps its fraction, while the
        // words speak only of 612.
        QTest::newRow("three months and the open one, hellers dropped") << 101 << "612.5"
                                                                        << "šest set dvanáct korun";
        // For a negative sum the words start with "minus", and the half is dropped rather than
        // rounded, which gives 200.
        QTest::newRow("a refund") << 102 << "-200.5"
                                  << "minus dvě stě korun";
    }
    void union_fees_in_words()
    {
        QFETCH(int, cprac);
        QFETCH(QString, oh);
        QFETCH(QString, words);
        const PrintRun r = run(QStringLiteral("ROH"));
        QCOMPARE(int(r.status), int(PrintRun::Status::ready));
        const ResultSet& rows = r.data.rows;
        // 999 has fees of 80 in the archive but no row here, because the master does not know that
        // number.
        QCOMPARE(column(rows, "cprac"), QStringList({ "101", "102" }));
        const int row = row_of(rows, cprac);
        QCOMPARE(amount(rows, row, "oh"), oh);
        QCOMPARE(rows.value(row, u"r_slov").text().trimmed(), words);
    }

    // Payslips and agreement parts are listed as separate lines, not summed: druh_pom is 7 on the
    // payslip lines and 0 on the part lines. Within one period the payslip line comes first.
    void dpp_lists_payslips_and_parts_by_period()
    {
        const PrintRun r = run(QStringLiteral("DPP za rok"));
        QCOMPARE(int(r.status), int(PrintRun::Status::ready));
        const ResultSet& rows = r.data.rows;
        // Each row becomes one line of text, so a single comparison checks the content, the order
        // and the number of rows.
        QStringList lines;
        for (int i = 0; i < rows.row_count(); ++i)
            lines << QStringLiteral("%1 %2 %3 %4 %5")
                         .arg(rows.value(i, u"cprac").integer())
                         .arg(rows.value(i, u"vo").text().trimmed(),
                             rows.value(i, u"str").text().trimmed(),
                             rows.value(i, u"zakld").number().to_canonical(),
                             rows.value(i, u"druh_pom").number().to_canonical());
        // 106's part each month and his payslips with income; 112's part, the open month's
        // with nothing.
        QCOMPARE(lines,
            QStringList({ "106 012007 S2 3600 0", "106 022007 S2 1000 7", "106 022007 S2 3600 0",
                "106 032007 S2 3600 0", "106 052007 S2 500 7", "106 052007 S2 3600 0",
                "112 012007 S3 2500 0", "112 022007 S3 2500 0", "112 032007 S3 2500 0",
                "112 052007 S3 0 0" }));
        // Rows 0 to 5 belong to 106, so row 6 is the January part of 112.
        QCOMPARE(rows.value(6, u"prijmeni").text().trimmed(), QStringLiteral("Králová"));
        QCOMPARE(rows.value(6, u"prach").number().to_canonical(), QStringLiteral("20"));
        // The payslip's hours worked under the agreement.
        QCOMPARE(rows.value(1, u"prach").number().to_canonical(), QStringLiteral("8"));
        // Row 1 is the February payslip of 106, the one given 1000 of income and 8 hours in
        // dp_pochod.
        QCOMPARE(rows.value(1, u"r_cislo").text().trimmed(), QStringLiteral("7110610/6"));
    }

    // Calls the caption function directly with made-up names, so the positions and the cutting can
    // be checked without a database.
    void wage_sheet_captions_of_the_supplements()
    {
        std::array<QString, 7> names { QStringLiteral(
                                           "Příplatek za práci v prostředí velmi těžkém"),
            QStringLiteral("Pohotovost"), QStringLiteral("Auto"), QStringLiteral("  Rizikový "),
            QStringLiteral("Pět"), QStringLiteral("Šest"), QStringLiteral("Sedm") };
        const QStringList c = kiv::yearend::wage_sheet_captions(names);
        // The positions are part of the contract: the amounts of the sheet belong to the captions
        // by index, and the checks below pin several of them.
        QCOMPARE(c.size(), 81);
        // A caption is limited to 40 characters: the prefix "Přípl.:" takes 7 and the first 33 of
        // the name remain.
        QCOMPARE(c[14], QStringLiteral("Přípl.:Příplatek za práci v prostředí ve"));
        // The supplements are not in one block. The first three have the indexes 14 to 16, then
        // "Připojištění" comes at 17, and the fourth and fifth follow at 18 and 19. The fourth
        // name loses its blanks before the prefix is added.
        QCOMPARE(c.mid(16, 4),
            QStringList({ "Přípl.:Auto", "Připojištění", "Přípl.:Rizikový", "Přípl.:Pět" }));
        // This caption ends in a blank, which is why the order check of the next test trims both
        // sides.
        QCOMPARE(c[6], QStringLiteral("Placené svátky -hodiny "));
        // The same caption as at index 17, so a caption alone does not identify a row of the
        // sheet.
        QCOMPARE(c[25], QStringLiteral("Připojištění"));
        QCOMPARE(c.last(), QStringLiteral("Doplatek"));
    }

    void wage_sheet_rows_month_by_month()
    {
        kiv::testing::ScriptedMessagePort port;
        const PrintRun r = run(QStringLiteral("Mzdové listy"), port);
        QCOMPARE(int(r.status), int(PrintRun::Status::ready));
        QCOMPARE(r.layout, QStringLiteral("truzav_3"));
        const ResultSet& rows = r.data.rows;
        // Reads one cell of the sheet: m from 1 to 12 is a month and 0 the year's total. A row
        // that is left out gives "none", which keeps it apart from a row that is present with an
        // amount of 0.
        auto month = [&](int cprac, const QString& nazev, int m) {
            const int row = row_of(rows, cprac, nazev);
            // The name is kept in a local variable so that the pointer passed to amount() stays
            // valid during the call.
            const QByteArray name = m ? QStringLiteral("m%1").arg(m).toLatin1() : "celkem";
            return row < 0 ? QStringLiteral("none") : amount(rows, row, name.constData());
        };
        // Supplement 4 under its name, the other rewards in the row above it.
        QCOMPARE(month(101, QStringLiteral("Přípl.:Rizikový"), 2), QStringLiteral("700"));
        // The 300 is the ostod of March. The caption occurs twice in the list, but row_of takes
        // the first row, the one that stands just above the fourth supplement.
        QCOMPARE(month(101, QStringLiteral("Připojištění"), 3), QStringLiteral("300"));
        // The 700 of February is pripost and must go to the supplement's row only, not to this
        // one.
        QCOMPARE(month(101, QStringLiteral("Připojištění"), 2), QStringLiteral("0"));
        QCOMPARE(month(101, QStringLiteral("Dílčí základ daně"), 1), QStringLiteral("26250"));
        // A negative settlement keeps its sign and has a row of its own here, whereas the income
        // print adds it into danmz.
        QCOMPARE(month(101, QStringLiteral("Roční zúč.daně"), 1), QStringLiteral("-500"));
        // The open month is never part of the sheet, nor a month not archived.
        for (int r2 = 0; r2 < rows.row_count(); ++r2) {
            // April was never archived, so there is nothing to show.
            QCOMPARE(rows.value(r2, u"m4").number().to_canonical(), QStringLiteral("0"));
            // May has payslips in pvl, and a sheet that also read the open month would fail here.
            QCOMPARE(rows.value(r2, u"m5").number().to_canonical(), QStringLiteral("0"));
        }
        // A row 0 all year is left out; those left keep the list's order.
        QCOMPARE(month(101, QStringLiteral("Odstupné"), 1), QStringLiteral("none"));
        Session s = company_->session();
        // The full list is built from the saved settings, so it contains the two supplement names
        // written by initTestCase.
        const QStringList all = kiv::yearend::wage_sheet_captions(
            kiv::prints::catalogue_snapshot(kiv::personnel::read_settings(s)).nastav.text);
        s.close();
        // Holds the list index of the last row matched; -1 lets the first search begin at index 0.
        int at = -1;
        for (int r2 = 0; r2 < rows.row_count(); ++r2) {
            if (rows.value(r2, u"cprac").integer() != 101)
                continue;
            // The search only moves forward from the last match. A row out of order or with an
            // unknown caption therefore runs off the end of the list and fails, while the repeated
            // "Připojištění" can match index 17 first and index 25 later.
            int next = at + 1;
            while (next < all.size()
                && all[next].trimmed() != rows.value(r2, u"nazev").text().trimmed())
                ++next;
            QVERIFY2(next < all.size(), qPrintable(rows.value(r2, u"nazev").text()));
            at = next;
        }
        // The year's total of every amount row; the wage rates have none.
        QCOMPARE(month(101, QStringLiteral("Přípl.:Rizikový"), 0), QStringLiteral("700"));
        // Counts the rate rows met, so that the check for empty totals cannot pass merely because
        // no such row was there.
        int rates = 0;
        for (int r2 = 0; r2 < rows.row_count(); ++r2) {
            const QString nazev = rows.value(r2, u"nazev").text().trimmed();
            if (nazev == u"Měsíční mzdy" || nazev == u"Hodinová mzda") {
                // The total has to be null and not 0, so nothing is printed as the sum of a rate.
                QVERIFY2(rows.value(r2, u"celkem").is_null(), qPrintable(nazev));
                ++rates;
                // Skips the sum below, which would compare a number with the null total.
                continue;
            }
            // All twelve months are added, including those without data, and the total must equal
            // the sum of the columns actually shown. This holds for the rows of all employees, not
            // just 101.
            Decimal sum;
            for (int m = 1; m <= 12; ++m)
                sum = sum + rows.value(r2, QStringLiteral("m%1").arg(m)).number();
            QCOMPARE(rows.value(r2, u"celkem").number().to_canonical(), sum.to_canonical());
        }
        QVERIFY(rates > 0);
        // The archived concurrent parts with taxable income, month by month.
        QCOMPARE(month(102, QStringLiteral("Hrubý příjem-Soub.č."), 1), QStringLiteral("6000"));
        // The January part of 107 has sppojist 650 but danzakl 0. Without taxable income the whole
        // part is skipped, its insurance included.
        QCOMPARE(month(107, QStringLiteral("Soc. pojištění-Soub.č."), 1), QStringLiteral("0"));
        // February has the same 650 and a taxable base, so here it counts.
        QCOMPARE(month(107, QStringLiteral("Soc. pojištění-Soub.č."), 2), QStringLiteral("650"));
        QCOMPARE(
            month(107, QStringLiteral("Dílčí základ daně-Soub.č."), 2), QStringLiteral("3900"));
        // Employees without archived payslips have no sheet.
        QVERIFY(row_of(rows, 110) < 0);
        // Neither 110 nor 111 has an archived payslip, though both still count in the progress
        // checked below.
        QVERIFY(row_of(rows, 111) < 0);
        QVERIFY(row_of(rows, 999) < 0);

        // The header: the last archived month's name and cost centre, the master as it is.
        const int head = row_of(rows, 101);
        // The header values repeat on the rows of an employee, so the first row is enough. Name
        // and cost centre were changed only in the March payslip and prove which month was used.
        QCOMPARE(rows.value(head, u"jmeno_a").text().trimmed(), QStringLiteral("Novák Jan ml."));
        QCOMPARE(rows.value(head, u"str").text().trimmed(), QStringLiteral("S9"));
        QCOMPARE(rows.value(head, u"trv_mesto").text().trimmed(), QStringLiteral("Hradec Králové"));
        // The word follows from stav 2 together with pohl 1, both set in the master by
        // initTestCase.
        QCOMPARE(rows.value(head, u"stavp").text().trimmed(), QStringLiteral("ženatý"));
        // Here the dependants are written as name, hyphen and number, without the birth date that
        // the income print shows.
        QCOMPARE(rows.value(head, u"vosoby").text().trimmed(),
            QStringLiteral("Petr-0103051234, Jana-7561201111, Eva-0451092222"));
        QCOMPARE(rows.value(head, u"nastup").date(), QDate(2005, 1, 1));

        // The progress of the twelve employees in the wait window.
        QStringList waits;
        for (const auto& e : port.events())
            if (e.kind == kiv::testing::PortEvent::Kind::show_wait)
                waits << e.text;
        // One message for each employee of the master, 101 to 112, although only ten of them get a
        // sheet.
        QCOMPARE(waits.size(), 12);
        // One of twelve is 8.33 percent, written with a decimal comma; the last message drops the
        // decimals.
        QCOMPARE(waits.first(), QStringLiteral("hotovo 8,33 %"));
        QCOMPARE(waits.last(), QStringLiteral("hotovo 100 %"));
        // Were clear_wait not the last event, the wait window would remain open after the print.
        QCOMPARE(int(port.events().back().kind), int(kiv::testing::PortEvent::Kind::clear_wait));
    }

    void every_layout_renders_data()
    {
        QTest::addColumn<QString>("caption");
        // The rows come from the catalogue itself, so a print added there is rendered here without
        // any change to this test.
        for (const auto& p : kiv::yearend::year_prints())
            QTest::newRow(qPrintable(p.caption)) << p.caption;
    }
    void every_layout_renders()
    {
        QFETCH(QString, caption);
        const PrintRun r = run(caption);
        QCOMPARE(int(r.status), int(PrintRun::Status::ready));
        kiv::report::ResultSetSource source(r.data.rows);
        // The layout is looked up by name in the reports directory, so a missing or broken layout
        // file shows up as a failed result with its message.
        const auto rendered = kiv::report::render_report(
            QStringLiteral(KIV_REPORTS_DIR), r.layout, source, r.variables);
        QVERIFY2(rendered.ok(), qPrintable(rendered.message));
        QStringList texts;
        // Only the first page is searched for the company name and the year, and front() relies on
        // the report having at least one page.
        for (const auto& t : rendered.document.pages.front().texts)
            texts << t.text;
        QVERIFY(texts.contains(QStringLiteral("Strojírna Hradec s.r.o.")));
        QVERIFY(texts.contains(QStringLiteral("2007")));
        // Cut captions are looked for on every page, since later pages can hold longer values than
        // the first.
        for (const auto& page : rendered.document.pages) {
            const QStringList cut = kiv::testing::captions_cut(page);
            QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u", ")));
        }
        QTemporaryDir dir;
        QVERIFY(kiv::exportkit::write_pdf(rendered.document, dir.filePath("rok.pdf"), {}).ok());
    }

    // Right after the year closing run the archives are empty.
    void after_the_run_data()
    {
        QTest::addColumn<QString>("caption");
        // Two outcomes are distinguished: true means that the run stops with a message, false that
        // a print without rows is still produced.
        QTest::addColumn<bool>("nothing"); // "Není co tisknout", else an empty print
        QTest::newRow("net pay") << QStringLiteral("Čistá mzda") << true;
        QTest::newRow("absence recap") << QStringLiteral("Rekapitulace DNP") << true;
        QTest::newRow("union fees") << QStringLiteral("ROH") << true;
        QTest::newRow("wage sheets") << QStringLiteral("Mzdové listy") << false;
        QTest::newRow("income") << QStringLiteral("Příjem za rok") << false;
    }
    void after_the_run()
    {
        QFETCH(QString, caption);
        QFETCH(bool, nothing);
        // The function is called once for each data row but the tables need emptying only once.
        // The flag is set inside the test, so this also works when a single row is selected.
        static bool emptied = false;
        if (!emptied) {
            Session s = company_->session(QStringLiteral("SETUP"));
            // The open month's pvl and cprap are emptied along with the archives, because the
            // income and union fee prints read them too and would otherwise still find amounts.
            for (const char* t : { "archpvl", "archcpp", "archdnp", "archabs", "pvl", "cprap" })
                s.exec(QStringLiteral("delete from %1").arg(QLatin1StringView(t)));
            s.close();
            emptied = true;
        }
        const PrintRun r = run(caption);
        if (nothing) {
            QCOMPARE(int(r.status), int(PrintRun::Status::nothing_to_print));
            QCOMPARE(r.message.text, QStringLiteral("Není co tisknout"));
            // Without data rows to print there is nothing to render, so the remaining checks apply
            // only to the prints that may be empty.
            return;
        }
        QCOMPARE(int(r.status), int(PrintRun::Status::ready));
        // The run itself must say that it may be printed without rows; a status of ready alone
        // would not tell this apart from an ordinary print.
        QVERIFY(r.print_empty);
        QCOMPARE(r.data.rows.row_count(), 0);
        kiv::report::ResultSetSource source(r.data.rows);
        // Has to be set before rendering, as the source has no rows and this is what asks for a
        // report all the same.
        source.set_prints_when_empty(true);
        QVERIFY(kiv::report::render_report(
            QStringLiteral(KIV_REPORTS_DIR), r.layout, source, r.variables)
                    .ok());
    }
};

QTEST_MAIN(TstYearPrints)
#include "tst_year_prints.moc"
