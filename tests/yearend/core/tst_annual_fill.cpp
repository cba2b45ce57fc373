// The fill of the settlement row from the year archives: the sums with the mends (taxed
// additions, months under the withholding tax, credits only of advance months), the store with
// one live row per employee, and the refusal of a fill from another year's archives.
#include "yearend/core/annual_fill.h"

#include "calculation/core/settlement.h"
#include "closing/core/archives.h"
#include "tests/support/fixture_company.h"

#include <QtTest>

using kiv::db::Value;
using kiv::decimal::Decimal;
using namespace kiv::yearend;

namespace {

ArchivedMonth wage_month(int month, int zakld, int pojisoc, int pojizdr, int danmz)
{
    ArchivedMonth m;
    m.vo = QStringLiteral("%1%2").arg(month, 2, 10, QLatin1Char('0')).arg(2007);
    m.zakld = zakld;
    m.pojisoc = pojisoc;
    m.pojizdr = pojizdr;
    m.danmz = danmz;
    m.danzakl = zakld - pojisoc - pojizdr;
    return m;
}

Value whole(int n)
{
    return Value(Decimal(n));
}

} // namespace

class TestAnnualFill : public QObject
{
    Q_OBJECT

private slots:
    // A wage of 20 000 with an employer pension contribution of 1 500 a month: the 500 above
    // its free amount was taxed every month and is income of the year too.
    void pension_contribution_is_income()
    {
        std::vector<ArchivedMonth> months;
        for (int m = 1; m <= 12; ++m) {
            ArchivedMonth a = wage_month(m, 20000, 1640, 923, 2713);
            a.pripojist = 1500;
            a.ozaklad = 600;
            a.dansleva = 600;
            months.push_back(a);
        }
        AnnualRow row;
        sum_months(row, months, {});
        QCOMPARE(row.prijmy, Decimal(246000));
        QCOMPARE(row.odvo, QStringLiteral("012007"));
        QCOMPARE(row.dovo, QStringLiteral("122007"));
        compute_settlement(row, { Decimal(8000), 1 });
        QCOMPARE(row.dannova, Decimal(32404));
        QCOMPARE(row.danvyr, Decimal(152));
    }

    void taxed_additions_data()
    {
        QTest::addColumn<int>("p_blb");
        QTest::addColumn<int>("zivpoj");
        QTest::addColumn<int>("pripojist");
        QTest::addColumn<int>("extra");
        QTest::newRow("none") << 0 << 0 << 0 << 0;
        QTest::newRow("responsibility pay") << 300 << 0 << 0 << 300;
        QTest::newRow("life insurance at its free amount") << 0 << 1000 << 0 << 0;
        QTest::newRow("life insurance above") << 0 << 1400 << 0 << 400;
        QTest::newRow("pension at 5 %") << 0 << 0 << 1000 << 0;
        QTest::newRow("all three") << 100 << 1200 << 1100 << 400;
    }

    void taxed_additions()
    {
        QFETCH(int, p_blb);
        QFETCH(int, zivpoj);
        QFETCH(int, pripojist);
        QFETCH(int, extra);
        ArchivedMonth m = wage_month(1, 20000, 0, 0, 0);
        m.p_blb = p_blb;
        m.zivpoj = zivpoj;
        m.pripojist = pripojist;
        QCOMPARE(kiv::yearend::taxed_additions(m), Decimal(extra));
    }

    // A month under the final withholding tax stays out with its parts; a month without a
    // declaration (other tax) gives its income and tax but no credits.
    void withholding_and_undeclared_months()
    {
        ArchivedMonth advance = wage_month(1, 20000, 1600, 900, 2500);
        advance.ozaklad = 600;
        advance.odeti = 890;
        ArchivedMonth withheld = wage_month(2, 4000, 320, 180, 0);
        withheld.zaklad10 = withheld.danzakl;
        withheld.ozaklad = 600;
        ArchivedMonth undeclared = wage_month(3, 10000, 800, 450, 0);
        undeclared.danost = 1750;
        undeclared.ozaklad = 600;
        undeclared.odeti = 890;
        const std::vector<ArchivedPart> parts { { QStringLiteral("022007"), Decimal(2000),
                                                    Decimal(0), Decimal(0) },
            { QStringLiteral("032007"), Decimal(1000), Decimal(80), Decimal(45) } };
        AnnualRow row;
        row.dary = 500;
        row.opoji = 700;
        sum_months(row, { advance, withheld, undeclared }, parts);
        QCOMPARE(row.prijmy, Decimal(31000));
        QCOMPARE(row.sp, Decimal(2480));
        QCOMPARE(row.zp, Decimal(1395));
        QCOMPARE(row.danzal, Decimal(4250));
        QCOMPARE(row.ozaklad, Decimal(600));
        QCOMPARE(row.odeti, Decimal(890));
        QCOMPARE(row.odvo, QStringLiteral("012007"));
        QCOMPARE(row.dovo, QStringLiteral("032007"));
        QCOMPARE(row.dary, Decimal());
        QCOMPARE(row.opoji, Decimal(700));
    }

    // The fill from the fixture's archives stores one row; a refill keeps `opoji` and the row;
    // the payslip takes its result with the opposite sign.
    void fill_from_archives()
    {
        kiv::testing::FixtureCompany company(&kiv::closing::add_archive_tables);
        company.archive_months({ "012007", "022007", "032007" });
        kiv::db::Session s = company.session();
        const int who = company.roles.full_time;
        const FillResult r = fill_settlement(s, who, Decimal(8000));
        QVERIFY2(r.ok, qPrintable(r.message));
        auto stored = read_annual_row(s, who);
        QVERIFY(stored);
        QCOMPARE(stored->row.odvo, QStringLiteral("012007"));
        QCOMPARE(stored->row.dovo, QStringLiteral("032007"));
        Decimal income;
        Decimal advances;
        const kiv::db::ResultSet months = s.query(
            QStringLiteral("select zakld, danmz, danost from archpvl where cprac = ?"),
            { whole(who) });
        QCOMPARE(months.row_count(), 3);
        for (int i = 0; i < months.row_count(); ++i) {
            income += months.value(i, 0).number();
            advances += months.value(i, 1).number() + months.value(i, 2).number();
        }
        QVERIFY(income > Decimal());
        QCOMPARE(stored->row.prijmy, income);
        QCOMPARE(stored->row.danzal, advances);

        s.exec(QStringLiteral("update rvd set opoji = ?, dary = ? where cprac = ?"),
            { Value(Decimal(1000)), Value(Decimal(300)), whole(who) });
        QVERIFY(fill_settlement(s, who, Decimal(8000)).ok);
        const auto again = read_annual_row(s, who);
        QCOMPARE(again->record, stored->record);
        QCOMPARE(again->row.opoji, Decimal(1000));
        QCOMPARE(again->row.dary, Decimal());
        QCOMPARE(again->row.ocelkem, Decimal(1000));
        QCOMPARE(s.scalar(QStringLiteral("select count(*) from rvd where cprac = ?"),
                     { whole(who) })
                     .integer(),
            1);

        const auto settlement = kiv::calculation::read_settlement(s, who);
        QVERIFY(settlement);
        QCOMPARE(kiv::calculation::settlement_danrok(settlement), -again->row.danvyr);

        // A second live row of the same employee is refused by the key.
        bool refused = false;
        try {
            s.exec(QStringLiteral("insert into rvd (cprac) values (?)"), { whole(who) });
        } catch (const std::exception&) {
            refused = true;
        }
        QVERIFY(refused);
    }

    // After the year closing the archives hold another year: the closed year's row stays.
    void fill_of_another_year_refused()
    {
        kiv::testing::FixtureCompany company(&kiv::closing::add_archive_tables);
        kiv::db::Session s = company.session();
        const int who = company.roles.full_time;
        StoredRow closed;
        closed.row.cprac = who;
        closed.row.odvo = QStringLiteral("012006");
        closed.row.dovo = QStringLiteral("122006");
        closed.row.prijmy = 240000;
        closed.row.danvyr = 1200;
        store_annual_row(s, closed);

        FillResult empty = fill_settlement(s, who, Decimal(8000));
        QVERIFY(!empty.ok);
        QVERIFY(empty.message.contains(QStringLiteral("2006")));

        company.archive_months({ "012007" });
        s = company.session();
        const FillResult r = fill_settlement(s, who, Decimal(8000));
        QVERIFY(!r.ok);
        QCOMPARE(r.message,
            QStringLiteral("Roční zúčtování pracovníka 101 patří do roku 2006, archiv mezd "
                           "uzavřených měsíců obsahuje rok 2007. Zúčtování nelze znovu naplnit."));
        const auto kept = read_annual_row(s, who);
        QCOMPARE(kept->row.prijmy, Decimal(240000));
        QCOMPARE(kept->row.danvyr, Decimal(1200));
        QCOMPARE(kept->row.dovo, QStringLiteral("122006"));

        // Another employee without a row is filled from the same archives.
        QVERIFY(fill_settlement(s, company.roles.fixed_term, Decimal(8000)).ok);
    }
};

QTEST_GUILESS_MAIN(TestAnnualFill)
#include "tst_annual_fill.moc"
