// The annual settlement computation over one row: scales, credits, child claim, dead band.
#include "yearend/core/annual_tax.h"

#include <QtTest>

using kiv::decimal::Decimal;
using namespace kiv::yearend;

namespace {

// One scenario: the inputs of a settlement row and its rules first, the expected results after
// them. The table below fills it by position, and nearly all fields are int, so a field added or
// moved in the middle shifts the later numbers without a compile error.
struct Case
{
    const char* name;
    // Month and year in one text; the year picks the tax scale. An income of 109200 gives a tax of
    // 16380 under 012005 but 13104 under 012009.
    const char* odvo;
    // dansleva and danbonus were already given during the year, so they count against the result:
    // with no income and no advances, a dansleva of 51 alone gives danvyr -51.
    int prijmy, sp, zp, prippol, opoji, danzal, dansleva, danbonus, ozaklad, omanzel, odeti;
    // mm_mes sets the income needed for a new yearly bonus. At 48000 the bonus becomes 10680 and,
    // less the 6000 already paid, danvyr is 4680; at 47900 it stays at the paid 6000 and danvyr is
    // 0. Kinds 7 and 9 force danvyr to 0, while the other results are still computed.
    int mm_mes, druh_pom;
    // expected
    int dannova, sleva2, odeti_after, slevadeti, bonus2, danvyr;
};

// Amounts in whole crowns; mm_mes 8000 makes six minimum wages 48000.
const Case cases[] = {
    // name                     odvo      prijmy  sp    zp    pp  opoji danzal dsl   dbon  ozakl omanz odeti  mm    k   dannova sleva2 odeti' sldeti bonus2 danvyr
    { "2006 band 1 edge",       "012007", 121200, 0,    0,    0,  0,    14544, 0,    0,    0,    0,    0,     8000, 1,  14544,  0,     0,     0,     0,     0 },
    { "2006 band 2 first step", "012007", 121300, 0,    0,    0,  0,    0,     0,    0,    0,    0,    0,     8000, 1,  14563,  0,     0,     0,     0,     -14563 },
    { "99 above a hundred cut", "012007", 121299, 0,    0,    0,  0,    0,     0,    0,    0,    0,    0,     8000, 1,  14544,  0,     0,     0,     0,     -14544 },
    { "2006 band 2 edge",       "012006", 218400, 0,    0,    0,  0,    0,     0,    0,    0,    0,    0,     8000, 1,  33012,  0,     0,     0,     0,     -33012 },
    { "2006 band 3 edge",       "012007", 331200, 0,    0,    0,  0,    0,     0,    0,    0,    0,    0,     8000, 1,  61212,  0,     0,     0,     0,     -61212 },
    { "2006 band 4",            "012007", 331300, 0,    0,    0,  0,    0,     0,    0,    0,    0,    0,     8000, 1,  61244,  0,     0,     0,     0,     -61244 },
    { "2006 inside band 3",     "",       300000, 0,    0,    0,  0,    0,     0,    0,    0,    0,    0,     8000, 1,  53412,  0,     0,     0,     0,     -53412 },
    { "2005 band 1 edge",       "012005", 109200, 0,    0,    0,  0,    0,     0,    0,    0,    0,    0,     8000, 1,  16380,  0,     0,     0,     0,     -16380 },
    { "2005 band 2 edge",       "012005", 218400, 0,    0,    0,  0,    0,     0,    0,    0,    0,    0,     8000, 1,  38220,  0,     0,     0,     0,     -38220 },
    { "2005 band 3 edge",       "012005", 331200, 0,    0,    0,  0,    0,     0,    0,    0,    0,    0,     8000, 1,  66420,  0,     0,     0,     0,     -66420 },
    { "later year takes 2006",  "012009", 109200, 0,    0,    0,  0,    0,     0,    0,    0,    0,    0,     8000, 1,  13104,  0,     0,     0,     0,     -13104 },
    { "base lowered by all",    "012007", 150000, 9000, 6000, 500,1500, 0,     0,    0,    0,    0,    0,     8000, 1,  16976,  0,     0,     0,     0,     -16976 },
    { "base below 100",         "012007", 99,     0,    0,    0,  0,    0,     0,    0,    0,    0,    0,     8000, 1,  0,      0,     0,     0,     0,     0 },
    { "credits cut to the tax", "012007", 48000,  0,    0,    0,  0,    5760,  0,    0,    7200, 4200, 0,     8000, 1,  5760,   5760,  0,     0,     0,     5760 },
    { "dead band +50",          "012007", 0,      0,    0,    0,  0,    50,    0,    0,    0,    0,    0,     8000, 1,  0,      0,     0,     0,     0,     0 },
    { "dead band +51",          "012007", 0,      0,    0,    0,  0,    51,    0,    0,    0,    0,    0,     8000, 1,  0,      0,     0,     0,     0,     51 },
    { "dead band -50",          "012007", 0,      0,    0,    0,  0,    0,     50,   0,    0,    0,    0,     8000, 1,  0,      0,     0,     0,     0,     0 },
    { "dead band -51",          "012007", 0,      0,    0,    0,  0,    0,     51,   0,    0,    0,    0,     8000, 1,  0,      0,     0,     0,     0,     -51 },
    { "bonus 99 dropped",       "012007", 60000,  30000,30000,0,  0,    0,     0,    0,    0,    0,    99,    8000, 1,  0,      0,     99,    0,     0,     0 },
    { "bonus 100 kept",         "012007", 60000,  30000,30000,0,  0,    0,     0,    0,    0,    0,    100,   8000, 1,  0,      0,     100,   0,     100,   100 },
    { "claim capped",           "012007", 300000, 0,    0,    0,  0,    16212, 0,    0,    7200, 0,    36000, 8000, 1,  53412,  7200,  30000, 30000, 0,     0 },
    { "six minimum wages met",  "012007", 48000,  0,    0,    0,  0,    0,     0,    6000, 7200, 0,    10680, 8000, 1,  5760,   5760,  10680, 0,     10680, 4680 },
    { "six minimum wages not",  "012007", 47900,  0,    0,    0,  0,    0,     0,    6000, 7200, 0,    10680, 8000, 1,  5748,   5748,  10680, 0,     6000,  0 },
    { "claim partly off tax",   "012007", 100000, 0,    0,    0,  0,    12000, 0,    0,    7200, 0,    10680, 8000, 1,  12000,  7200,  10680, 4800,  5880,  17880 },
    { "kind 7 no result",       "012007", 121300, 0,    0,    0,  0,    0,     0,    0,    7200, 0,    10680, 8000, 7,  14563,  7200,  10680, 7363,  3317,  0 },
    { "kind 9 no result",       "012007", 0,      0,    0,    0,  0,    5000,  0,    0,    0,    0,    0,     8000, 9,  0,      0,     0,     0,     0,     0 },
    { "kind 6 has a result",    "012007", 0,      0,    0,    0,  0,    5000,  0,    0,    0,    0,    0,     8000, 6,  0,      0,     0,     0,     0,     5000 },
};

// Copies the inputs that belong to the row. mm_mes and druh_pom are left out because they go into
// the rules, and the deductions other than opoji keep their defaults.
AnnualRow row_of(const Case& c)
{
    AnnualRow r;
    r.odvo = QString::fromLatin1(c.odvo);
    r.prijmy = c.prijmy;
    r.sp = c.sp;
    r.zp = c.zp;
    // prippol raises the base, while sp, zp and opoji lower it: 150000 - 9000 - 6000 + 500 - 1500
    // = 134000, and 14544 + 19 % of 12800 gives the expected 16976.
    r.prippol = c.prippol;
    r.opoji = c.opoji;
    r.danzal = c.danzal;
    r.dansleva = c.dansleva;
    r.danbonus = c.danbonus;
    r.ozaklad = c.ozaklad;
    r.omanzel = c.omanzel;
    r.odeti = c.odeti;
    return r;
}

} // namespace

class TestAnnualTax : public QObject
{
    Q_OBJECT

private slots:
    void computation_data()
    {
        // The data row carries just an index into the table, so Case need not be registered as a
        // Qt meta type.
        QTest::addColumn<int>("index");
        for (int i = 0; i < int(std::size(cases)); ++i)
            QTest::newRow(cases[i].name) << i;
    }

    void computation()
    {
        QFETCH(int, index);
        const Case& c = cases[index];
        AnnualRow r = row_of(c);
        // Computes in place. For "claim partly off tax", 12 % of 100000 is 12000, the credit of
        // 7200 leaves 4800, the child claim of 10680 takes those 4800 and its remaining 5880
        // become a bonus. No tax is left, so danvyr is the 12000 of advances plus 5880, 17880.
        compute_settlement(r, { Decimal(c.mm_mes), c.druh_pom });
        // The tax before credits, from a base cut down to whole hundreds: 121299 counts as 121200
        // and gives 14544, while 121300 adds 19 % of the next hundred and gives 14563.
        QCOMPARE(r.dannova, Decimal(c.dannova));
        QCOMPARE(r.sleva2, Decimal(c.sleva2));
        // odeti is both input and output: a claim of 36000 comes back as 30000, the yearly cap.
        QCOMPARE(r.odeti, Decimal(c.odeti_after));
        QCOMPARE(r.slevadeti, Decimal(c.slevadeti));
        // A bonus under 100 is dropped whole: a claim of 99 with no tax to lower gives 0, a claim
        // of 100 gives 100.
        QCOMPARE(r.bonus2, Decimal(c.bonus2));
        // Positive when the advances exceed the tax, negative when tax is still owed. A difference
        // of up to 50 either way becomes 0, and 51 is kept in full, not reduced by the 50.
        QCOMPARE(r.danvyr, Decimal(c.danvyr));
        QCOMPARE(r.ocelkem, Decimal(c.opoji));
    }

    // An addition to a capped claim adds to the capped value and caps again; the deductions
    // sum into `ocelkem` and lower the base.
    void addition_caps_again()
    {
        AnnualRow r;
        r.odvo = QStringLiteral("012007");
        r.prijmy = 300000;
        r.odeti = 36000;
        const AnnualRules rules { Decimal(8000), 1 };
        compute_settlement(r, rules);
        // The row now holds the capped claim; the original 36000 is gone, so later additions build
        // on 30000.
        QCOMPARE(r.odeti, Decimal(30000));
        AnnualAddition add;
        add.odeti = 5000;
        add.prijmy = 100;
        // 30000 + 5000 = 35000 is cut to 30000 again. The extra 100 of income lies in the 25 %
        // band, so the tax rises by 25 from 53412 to 53437.
        add_and_recompute(r, add, rules);
        QCOMPARE(r.prijmy, Decimal(300100));
        QCOMPARE(r.odeti, Decimal(30000));
        QCOMPARE(r.dannova, Decimal(53437));

        r.dary = 1000;
        r.ouroky = 2000;
        r.opp = 300;
        r.oodbory = 400;
        r.opoji = 500;
        compute_settlement(r, rules);
        QCOMPARE(r.ocelkem, Decimal(4200));
        // The row still has the added 100, so the base is 300100 - 4200 = 295900. It stays inside
        // the 25 % band, which allows stepping from the known tax of 300000: 53412 - 1025 = 52387.
        QCOMPARE(r.dannova, Decimal(53412) + Decimal(-4200 + 100).percent(Decimal(25)));
    }

    // Years past 2007 are still computed, with the latest scale, so the warning has to name both
    // the row's year and the rules used. A row without a first month has no year to compare and
    // gives no warning.
    void later_year_warns()
    {
        AnnualRow r;
        r.odvo = QStringLiteral("012007");
        QVERIFY(!later_year_warning(r));
        r.odvo = QString();
        QVERIFY(!later_year_warning(r));
        r.odvo = QStringLiteral("032008");
        const auto w = later_year_warning(r);
        QVERIFY(w);
        QVERIFY(w->contains(QStringLiteral("2008")));
        QVERIFY(w->contains(QStringLiteral("pravidel roku 2007")));
    }
};

QTEST_GUILESS_MAIN(TestAnnualTax)
#include "tst_annual_tax.moc"
