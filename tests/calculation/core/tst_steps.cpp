// Steps 1 to 4, the whole-wage transfer and the recomputation from corrected bases, each on a
// payslip set up by hand.
#include "fixtures.h"
#include "scripted_port.h"

#include "calculation/core/insurance.h"
#include "calculation/core/net.h"
#include "calculation/core/recompute.h"
#include "calculation/core/tax.h"

#include <QTest>

using namespace kiv::calculation;
using namespace kiv::calculation::test;
using kiv::inputs::StandingDeduction;

namespace {
// A calculation whose gross step gave a basic wage `wage` over a full month of May 2007.
Calculation with_wage(const Employee& e, Decimal wage, Decimal days = Decimal(21))
{
    Calculation c;
    const Part p = main_part(wage, days);
    // The context comes first, because absence_totals reads it on the next line. The empty list
    // there means a month without absences.
    c.ctx = context_of(e, {&p, 1});
    c.totals = absence_totals(c.ctx, {});
    c.pvl.cprac = e.cprac;
    // The gross in zakld is not set here. m1 computes it; a test that skips m1 must set zakld by
    // hand before it calls m2, m3, m4 or m5.
    c.pvl.zmzda = wage;
    c.pvl.odpr = p.prach;
    return c;
}

// datod is written as month and year, MMYYYY. The default, January 2007, lies before the May 2007
// of these tests, so such a row is already in force.
StandingDeduction deduction(const QString& kind, Decimal mes, const QString& datod = "012007")
{
    StandingDeduction d;
    d.cprac = 1;
    d.typsr = kind;
    d.mes = mes;
    d.datod = datod;
    return d;
}

// What the payslip's items leave to pay out; 0 once every crown is accounted for.
Decimal unbalanced(const Payslip& p, const PartSums& s)
{
    return payout(p, s) - p.doplat;
}
} // namespace

// Each test calls the steps directly on a Calculation and writes by hand what the skipped steps
// would have left there. The order of calls matters: m2 replaces the tax base and the advance that
// m3 reads, and cela_mzda transfers the payout that step 4 has computed.
class TstSteps : public QObject
{
    Q_OBJECT
private slots:
    void premiums_data()
    {
        QTest::addColumn<Decimal>("base");
        QTest::addColumn<Decimal>("social");
        QTest::addColumn<Decimal>("health");
        QTest::addColumn<Decimal>("employer_social");
        // 8 % of 400.06 is 32.0048. The part below half a heller is dropped before rounding up,
        // which gives 32 where a plain ceiling would give 33. The employer's 26 %, 104.0156, still
        // goes up to 105.
        QTest::newRow("8 % of 400.06 rounds up to 32, not a ceiling")
            << dec("400.06") << Decimal(32) << Decimal(18) << Decimal(105);
        QTest::newRow("8 % of 400.13 is 32.0104: up to 33")
            << dec("400.13") << Decimal(33) << Decimal(19) << Decimal(105);
        // The whole health premium is 13.5 %, 67.5 rounded up to 68. The employer bears 9 %, 45,
        // and the employee is left with 23.
        QTest::newRow("500: health 68 - 45") << Decimal(500) << Decimal(40) << Decimal(23)
                                             << Decimal(130);
        QTest::newRow("0") << Decimal(0) << Decimal(0) << Decimal(0) << Decimal(0);
    }
    void premiums()
    {
        QFETCH(Decimal, base);
        QFETCH(Decimal, social);
        QFETCH(Decimal, health);
        QFETCH(Decimal, employer_social);
        QCOMPARE(social_premium(base), social);
        // The same base twice means that the base was not raised to the minimum; the two would
        // differ for a wage below it.
        QCOMPARE(employee_health_premium(base, base), health);
        QCOMPARE(employer_social_premium(base), employer_social);
        // The two shares are rounded separately, so this checks that together they give exactly
        // the total, with no crown lost or added.
        QCOMPARE(employer_health_premium(base, health) + health, health_premium_total(base));
    }

    void bases_of_step_one_data()
    {
        QTest::addColumn<int>("druh_pom");
        QTest::addColumn<Decimal>("wage");
        QTest::addColumn<Decimal>("zivpoj");
        QTest::addColumn<Decimal>("pripojist");
        QTest::addColumn<Decimal>("sp");
        QTest::addColumn<Decimal>("zp");
        QTest::addColumn<Decimal>("pojisoc");
        QTest::addColumn<Decimal>("pojizdr");
        // Below 400 both bases become 0, not just the premiums; the gross stays 399, as the check
        // of zakld shows. The next row has the lowest base that is kept.
        QTest::newRow("kind 8, base 399 is cleared") << 8 << Decimal(399) << Decimal(0)
                                                     << Decimal(0) << Decimal(0) << Decimal(0)
                                                     << Decimal(0) << Decimal(0);
        QTest::newRow("kind 8, base 400 stays") << 8 << Decimal(400) << Decimal(0) << Decimal(0)
                                                << Decimal(400) << Decimal(400) << Decimal(32)
                                                << Decimal(18);
        QTest::newRow("life insurance of 1000 adds nothing")
            << 1 << Decimal(20000) << Decimal(1000) << Decimal(0) << Decimal(20000)
            << Decimal(20000) << Decimal(1600) << Decimal(900);
        // One crown above the free 1000 makes the bases 20001. 8 % of it is 1600.08 and 4.5 % is
        // 900.045, so each premium goes up by a whole crown.
        QTest::newRow("life insurance of 1001 adds 1")
            << 1 << Decimal(20000) << Decimal(1001) << Decimal(0) << Decimal(20001)
            << Decimal(20001) << Decimal(1601) << Decimal(901);
        // The free amount for the pension follows the gross, 5 % of 20000 being 1000. It equals
        // the fixed 1000 for life insurance here just because of the wage chosen.
        QTest::newRow("pension of 5 % of the gross adds nothing")
            << 1 << Decimal(20000) << Decimal(0) << Decimal(1000) << Decimal(20000)
            << Decimal(20000) << Decimal(1600) << Decimal(900);
        QTest::newRow("pension one crown above adds 1")
            << 1 << Decimal(20000) << Decimal(0) << Decimal(1001) << Decimal(20001)
            << Decimal(20001) << Decimal(1601) << Decimal(901);
        // 4000 is far above the limit of 400, so here and in the next row it is the kind of
        // employment that leaves the bases at 0, not the size of the wage.
        QTest::newRow("kind 7 has no bases") << 7 << Decimal(4000) << Decimal(0) << Decimal(0)
                                             << Decimal(0) << Decimal(0) << Decimal(0)
                                             << Decimal(0);
        QTest::newRow("kind 0 has no bases") << 0 << Decimal(4000) << Decimal(0) << Decimal(0)
                                             << Decimal(0) << Decimal(0) << Decimal(0)
                                             << Decimal(0);
    }
    void bases_of_step_one()
    {
        QFETCH(int, druh_pom);
        QFETCH(Decimal, wage);
        QFETCH(Decimal, zivpoj);
        QFETCH(Decimal, pripojist);
        QFETCH(Decimal, sp);
        QFETCH(Decimal, zp);
        QFETCH(Decimal, pojisoc);
        QFETCH(Decimal, pojizdr);
        Employee e = full_time_employee(wage);
        e.druh_pom = druh_pom;
        Calculation c = with_wage(e, wage);
        // The contributions go on the payslip itself, because that is where m1 reads them when it
        // works out the taxed excess.
        c.pvl.zivpoj = zivpoj;
        c.pvl.pripojist = pripojist;
        ScriptedPort port;
        m1(c, port);
        // The excess of a contribution raises the bases but not the gross: with 1001 of life
        // insurance zakld stays 20000 while spzaklad is 20001.
        QCOMPARE(c.pvl.zakld, wage);
        QCOMPARE(c.pvl.spzaklad, sp);
        QCOMPARE(c.pvl.zpzaklad, zp);
        QCOMPARE(c.pvl.pojisoc, pojisoc);
        QCOMPARE(c.pvl.pojizdr, pojizdr);
        QCOMPARE(c.pvl.prodnp, sp);
        // The flag is set for the kinds without bases too; it tells that step 1 has run, not that
        // it found something to charge.
        QVERIFY(c.state.krokv1);
    }

    void minimum_health_base_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<Decimal>("zp");
        QTest::addColumn<Decimal>("pojizdr");
        // A wage of 5000 for the whole month; the minimum is 8000: 1080 less 9 % of 5000.
        QTest::newRow("raised to the minimum") << "" << Decimal(8000) << Decimal(630);
        // From here to kind 3 each row has one reason why the minimum does not apply. The base
        // stays at the wage and the employee pays 4.5 % of 5000, 225.
        QTest::newRow("entered in the month") << "entry" << Decimal(5000) << Decimal(225);
        QTest::newRow("tzp 3") << "tzp" << Decimal(5000) << Decimal(225);
        QTest::newRow("zp_min N") << "zp_min" << Decimal(5000) << Decimal(225);
        QTest::newRow("zp_min n typed in lower case") << "zp_min_lower" << Decimal(5000)
                                                      << Decimal(225);
        QTest::newRow("no daily hours") << "denuvaz" << Decimal(5000) << Decimal(225);
        QTest::newRow("kind 3") << "kind3" << Decimal(5000) << Decimal(225);
        // 5000 - 4144 paid by the state: 856, of which he pays 4.5 %.
        QTest::newRow("state-paid") << "state" << Decimal(856) << Decimal(39);
    }
    void minimum_health_base()
    {
        QFETCH(QString, what);
        QFETCH(Decimal, zp);
        QFETCH(Decimal, pojizdr);
        Employee e = full_time_employee(Decimal(5000));
        // He enters on the second day of May, so the month is not a whole one for him.
        if (what == u"entry")
            e.nastup = QDate(2007, 5, 2);
        else if (what == u"tzp")
            e.tzp = 3;
        else if (what == u"zp_min")
            e.zp_min = QStringLiteral("N");
        else if (what == u"zp_min_lower")
            e.zp_min = QStringLiteral("n");
        else if (what == u"denuvaz")
            e.denuvaz = Decimal(0);
        else if (what == u"kind3")
            e.druh_pom = 3;
        else if (what == u"state")
            e.zp_stat = QStringLiteral("A");
        Calculation c = with_wage(e, Decimal(5000));
        ScriptedPort port;
        m1(c, port);
        // The minimum and the part paid by the state concern health insurance alone; the social
        // base is the wage of 5000 in each row.
        QCOMPARE(c.pvl.spzaklad, Decimal(5000));
        QCOMPARE(c.pvl.zpzaklad, zp);
        QCOMPARE(c.pvl.pojizdr, pojizdr);
    }

    void military_exercise_lowers_the_bases_not_the_gross()
    {
        Calculation c = with_wage(full_time_employee(), Decimal(15000));
        c.pvl.ostnah = Decimal(2000);
        // with_wage made the totals from an empty list of absences, so the amount is entered here
        // by hand, before m1 takes it off the bases: 15000 + 2000 is the gross of 17000, less 2000
        // gives 15000.
        c.totals.C3 = Decimal(2000);
        ScriptedPort port;
        m1(c, port);
        QCOMPARE(c.pvl.zakld, Decimal(17000));
        QCOMPARE(c.pvl.spzaklad, Decimal(15000));
        QCOMPARE(c.pvl.zpzaklad, Decimal(15000));
    }

    void social_fund_payment_asked_data()
    {
        QTest::addColumn<bool>("answer");
        QTest::addColumn<Decimal>("sp");
        QTest::newRow("Yes: into the bases") << true << Decimal(21000);
        QTest::newRow("No: not") << false << Decimal(20000);
    }
    void social_fund_payment_asked()
    {
        QFETCH(bool, answer);
        QFETCH(Decimal, sp);
        Calculation c = with_wage(full_time_employee(), Decimal(20000));
        c.pvl.fksp = Decimal(1000);
        ScriptedPort port({answer});
        m1(c, port);
        // The question is put exactly once, whichever answer follows.
        QCOMPARE(port.asked, QStringList {fksp_question().text});
        // The answer decides about the bases alone. The payment of 1000 belongs to the gross even
        // after No: 20000 + 1000.
        QCOMPARE(c.pvl.zakld, Decimal(21000));
        QCOMPARE(c.pvl.spzaklad, sp);
    }

    void tax_without_declaration_table_data()
    {
        QTest::addColumn<Decimal>("base");
        QTest::addColumn<int>("druh_pom");
        QTest::addColumn<Decimal>("tax");
        QTest::newRow("0") << Decimal(0) << 1 << Decimal(0);
        // Up to 100 the base is taken as it is and the tax is rounded up to a crown. Above 100 the
        // base itself is first rounded up to a whole hundred.
        QTest::newRow("55.10: 11.02 rounded up") << dec("55.10") << 1 << Decimal(12);
        // Each edge of a band and a heller either side: hellers above an edge go up a band.
        QTest::newRow("99.99: 20 % rounded up") << dec("99.99") << 1 << Decimal(20);
        QTest::newRow("100: 20 % rounded up") << Decimal(100) << 1 << Decimal(20);
        // One heller above 100 makes the base 200, so the tax doubles from 20 to 40. Cutting off
        // the hellers before rounding would keep it at 20.
        QTest::newRow("100.01: 20 % of 200") << dec("100.01") << 1 << Decimal(40);
        QTest::newRow("100.50: 20 % of 200") << dec("100.50") << 1 << Decimal(40);
        QTest::newRow("101: 20 % of 200") << Decimal(101) << 1 << Decimal(40);
        QTest::newRow("18199.99: 20 % of 18200") << dec("18199.99") << 1 << Decimal(3640);
        QTest::newRow("18200") << Decimal(18200) << 1 << Decimal(3640);
        // The base becomes 18300. The 100 above the edge of 18200 is taxed at 25 %, and 3640 + 25
        // gives 3665.
        QTest::newRow("18200.01: 3640 + 25 % of 100") << dec("18200.01") << 1 << Decimal(3665);
        QTest::newRow("18200.50: 3640 + 25 % of 100") << dec("18200.50") << 1 << Decimal(3665);
        QTest::newRow("18201: 3640 + 25 % of 100") << Decimal(18201) << 1 << Decimal(3665);
        // Rounded up, the base is 27600, still within the band: 9400 above 18200 at 25 % is 2350,
        // and 3640 + 2350 gives 5990.
        QTest::newRow("27599.99: 3640 + 25 % of 9400") << dec("27599.99") << 1 << Decimal(5990);
        QTest::newRow("27600") << Decimal(27600) << 1 << Decimal(5990);
        QTest::newRow("27600.01: 5990 + 32 % of 100") << dec("27600.01") << 1 << Decimal(6022);
        QTest::newRow("27600.50: 5990 + 32 % of 100") << dec("27600.50") << 1 << Decimal(6022);
        QTest::newRow("27601: 5990 + 32 % of 100") << Decimal(27601) << 1 << Decimal(6022);
        QTest::newRow("officer 100.01: 20 % of 200") << dec("100.01") << 0 << Decimal(40);
        // The officer's 20 % does not stop at 18200. The same 20000 for kind 1 would cost 3640 +
        // 25 % of 1800, that is 4090.
        QTest::newRow("officer 20000: 20 %") << Decimal(20000) << 0 << Decimal(4000);
        QTest::newRow("officer 30999.99: 20 % of 31000") << dec("30999.99") << 0 << Decimal(6200);
        QTest::newRow("officer 31000: 20 %") << Decimal(31000) << 0 << Decimal(6200);
        // Rounded up to 31100, of which 20 % is 6220.
        QTest::newRow("officer 31000.01: 6220") << dec("31000.01") << 0 << Decimal(6220);
        QTest::newRow("officer 31000.50: never below 31000's tax") << dec("31000.50") << 0
                                                                   << Decimal(6220);
        QTest::newRow("officer 31001") << Decimal(31001) << 0 << Decimal(6220);
    }
    void tax_without_declaration_table()
    {
        QFETCH(Decimal, base);
        QFETCH(int, druh_pom);
        QFETCH(Decimal, tax);
        QCOMPARE(tax_without_declaration(base, druh_pom), tax);
    }

    void withholding_or_table_data()
    {
        QTest::addColumn<Decimal>("gross");
        QTest::addColumn<int>("druh_pom");
        QTest::addColumn<Decimal>("relief");
        QTest::addColumn<bool>("withheld");
        // 5000 is the highest gross with withholding; one crown more goes to the table.
        QTest::newRow("gross 5000") << Decimal(5000) << 8 << Decimal(0) << true;
        QTest::newRow("gross 5001") << Decimal(5001) << 8 << Decimal(0) << false;
        // The gross alone would qualify for withholding here, but a month with a basic relief goes
        // to the table.
        QTest::newRow("a basic relief") << Decimal(3000) << 8 << Decimal(600) << false;
        QTest::newRow("an officer never") << Decimal(3000) << 0 << Decimal(0) << false;
    }
    void withholding_or_table()
    {
        QFETCH(Decimal, gross);
        QFETCH(int, druh_pom);
        QFETCH(Decimal, relief);
        QFETCH(bool, withheld);
        Employee e = full_time_employee(gross);
        e.druh_pom = druh_pom;
        Calculation c = with_wage(e, gross);
        // m1 is skipped, so the gross and the tax base are entered by hand. No premiums are set,
        // hence the two are equal.
        c.pvl.zakld = gross;
        c.pvl.danzakl = gross;
        c.pvl.ozaklad = relief;
        m2(c);
        m3(c);
        // With the next check this makes the two taxes exclusive: a withheld month has a base in
        // zaklad10 and nothing in danost, a month taxed by the table the reverse.
        QCOMPARE(!c.pvl.zaklad10.is_zero(), withheld);
        QCOMPARE(c.pvl.danost.is_zero(), withheld);
        // For a gross of 5000, 15 % is 750; less 0.49 it is 749.51, which rounds back to 750. The
        // subtraction makes an exact half go down, not up.
        if (withheld)
            QCOMPARE(c.pvl.dan10, (gross.percent(15) - dec("0.49")).round_half_away(0));
    }

    void declaration_with_zero_base_pays_nothing()
    {
        Employee e = full_time_employee(Decimal(0));
        e.prohlaseni = QStringLiteral("A");
        Calculation c = with_wage(e, Decimal(0));
        c.pvl.danost = Decimal(55); // a stale value is cleared with a base taxed by nothing
        m2(c);
        m3(c);
        QCOMPARE(c.pvl.danmz, Decimal(0));
        QCOMPARE(c.pvl.danost, Decimal(0));
    }

    // A base that exceeds a hundred by less than one crown goes up to the next hundred too.
    void advance_of_a_base_just_above_a_hundred()
    {
        Employee e = full_time_employee();
        e.prohlaseni = QStringLiteral("A");
        Calculation c = with_wage(e, Decimal(0));
        c.pvl.zakld = dec("10100.5");
        m2(c);
        // The tax base itself keeps its half crown; rounding up to 10200 serves the scale alone.
        QCOMPARE(c.pvl.danzakl, dec("10100.5"));
        // The advance is 1212 at 10100 plus 19 % of the next 100, together 1231.
        QCOMPARE(c.pvl.danmz, Decimal(1231));
        // m2 can be repeated on the same calculation: it starts again from zakld and replaces the
        // base and the advance of the first call.
        c.pvl.zakld = Decimal(10101);
        m2(c);
        QCOMPARE(c.pvl.danmz, Decimal(1231));
    }

    void relief_and_child_bonus_data()
    {
        QTest::addColumn<QString>("prohlaseni");
        QTest::addColumn<Decimal>("gross");
        QTest::addColumn<Decimal>("advance");
        QTest::addColumn<Decimal>("basic");
        QTest::addColumn<Decimal>("child");
        QTest::addColumn<Decimal>("relief");
        QTest::addColumn<Decimal>("bonus");
        // The basic relief is used first and leaves 400 of the advance. The child relief takes
        // those 400, and its remaining 200 are paid as a bonus.
        QTest::newRow("advance 1000, reliefs 600 + 600") << "A" << Decimal(10000)
                                                         << Decimal(1000) << Decimal(600)
                                                         << Decimal(600) << Decimal(1000)
                                                         << Decimal(200);
        // 1051 - 600 leaves 451, and 500 - 451 is 49, below the least bonus of 50. The child
        // relief still brings the advance down to 0.
        QTest::newRow("a bonus of 49 is not paid") << "A" << Decimal(10000) << Decimal(1051)
                                                   << Decimal(600) << Decimal(500)
                                                   << Decimal(1051) << Decimal(0);
        QTest::newRow("a bonus of 50 is paid") << "A" << Decimal(10000) << Decimal(1050)
                                               << Decimal(600) << Decimal(500) << Decimal(1050)
                                               << Decimal(50);
        QTest::newRow("a bonus above 2500 is 2500") << "A" << Decimal(10000) << Decimal(600)
                                                    << Decimal(600) << Decimal(3000)
                                                    << Decimal(600) << Decimal(2500);
        // The limit is 4000. Below it the bonus is lost, but the child relief still covers the
        // advance of 100; the next row pays the other 400.
        QTest::newRow("gross below half the minimum wage") << "A" << Decimal(3999)
                                                           << Decimal(100) << Decimal(0)
                                                           << Decimal(500) << Decimal(100)
                                                           << Decimal(0);
        QTest::newRow("gross of half the minimum wage") << "A" << Decimal(4000) << Decimal(100)
                                                        << Decimal(0) << Decimal(500)
                                                        << Decimal(100) << Decimal(400);
        // The basic relief covers the whole 552 and its unused 48 are lost: they are neither paid
        // out nor taken from the child relief, which becomes a bonus in full.
        QTest::newRow("advance below the basic relief leaves the whole child relief")
            << "A" << Decimal(5600) << Decimal(552) << Decimal(600) << Decimal(500)
            << Decimal(552) << Decimal(500);
        QTest::newRow("no advance at all, the whole child relief")
            << "A" << Decimal(4500) << Decimal(0) << Decimal(600) << Decimal(1000) << Decimal(0)
            << Decimal(1000);
        QTest::newRow("without a declaration, reliefs above the advance give no bonus")
            << "N" << Decimal(5600) << Decimal(0) << Decimal(600) << Decimal(500) << Decimal(0)
            << Decimal(0);
    }
    void relief_and_child_bonus()
    {
        QFETCH(QString, prohlaseni);
        QFETCH(Decimal, gross);
        QFETCH(Decimal, advance);
        QFETCH(Decimal, basic);
        QFETCH(Decimal, child);
        QFETCH(Decimal, relief);
        QFETCH(Decimal, bonus);
        Employee e = full_time_employee(gross);
        e.prohlaseni = prohlaseni;
        Calculation c = with_wage(e, gross);
        c.pvl.zakld = gross;
        c.pvl.danzakl = Decimal(1); // not the withholding base
        // m2 is left out on purpose, for it would replace this advance with one computed from the
        // gross.
        c.pvl.danmz = advance;
        c.pvl.ozaklad = basic;
        c.pvl.odeti = child;
        m3(c);
        QCOMPARE(c.pvl.dansleva, relief);
        QCOMPARE(c.pvl.danbonus, bonus);
    }

    void union_fee_data()
    {
        QTest::addColumn<int>("odbory");
        QTest::addColumn<QString>("ohpr");
        QTest::addColumn<bool>("roh_poz");
        QTest::addColumn<Decimal>("net");
        QTest::addColumn<Decimal>("benefits");
        QTest::addColumn<Decimal>("fee");
        // Membership comes before the other settings: the site option and counted benefits are
        // both on, and there is still no fee.
        QTest::newRow("not a member") << 0 << "A" << true << Decimal(20000) << Decimal(0)
                                      << Decimal(0);
        QTest::newRow("600 pays 1") << 1 << "N" << false << Decimal(600) << Decimal(0)
                                    << Decimal(1);
        QTest::newRow("above 5500 by thousands") << 1 << "N" << false << Decimal(16482)
                                                 << Decimal(0) << Decimal(160);
        QTest::newRow("at most 266") << 1 << "N" << false << Decimal(40000) << Decimal(0)
                                     << Decimal(266);
        // The fee is read for 5000 + 1000 = 6000, which gives 60. The next row has the same
        // amounts without the benefits and pays 52, the fee for 5000.
        QTest::newRow("benefits counted with A") << 1 << "A" << false << Decimal(5000)
                                                 << Decimal(1000) << Decimal(60);
        QTest::newRow("benefits not counted with N") << 1 << "N" << false << Decimal(5000)
                                                     << Decimal(1000) << Decimal(52);
        // 1 % of 800 + 49 is 8.49, rounded to 8. One crown more of benefits gives 8.50, rounded to
        // 9.
        QTest::newRow("one per cent with the site option: 849") << 1 << "A" << true
                                                                << Decimal(800) << Decimal(49)
                                                                << Decimal(8);
        QTest::newRow("one per cent with the site option: 850") << 1 << "A" << true
                                                                << Decimal(800) << Decimal(50)
                                                                << Decimal(9);
        // 1 % would be -50, and a negative fee would add to the pay, so it ends at 0.
        QTest::newRow("negative net pay with the site option: never below 0")
            << 1 << "A" << true << Decimal(-5000) << Decimal(0) << Decimal(0);
        // The one per cent needs both settings. With N the option is ignored and the ordinary fee
        // of 52 applies, not 1 % of 5000, which is 50.
        QTest::newRow("site option without the benefits setting")
            << 1 << "N" << true << Decimal(5000) << Decimal(0) << Decimal(52);
    }
    void union_fee()
    {
        QFETCH(int, odbory);
        QFETCH(QString, ohpr);
        QFETCH(bool, roh_poz);
        QFETCH(Decimal, net);
        QFETCH(Decimal, benefits);
        QFETCH(Decimal, fee);
        Employee e = full_time_employee(net);
        e.odbory = odbory;
        Calculation c = with_wage(e, net);
        c.ctx.rates.ohpr = ohpr;
        c.roh_poz = roh_poz;
        // With no premiums and no tax on the payslip the net pay equals this gross, so a row can
        // name the net pay directly, even a negative one.
        c.pvl.zakld = net;
        c.pvl.davkynp = benefits;
        ScriptedPort port;
        m4(c, port);
        QCOMPARE(c.pvl.cisty, net);
        QCOMPARE(c.pvl.oh, fee);
    }

    void deductions_by_kind()
    {
        Calculation c = with_wage(full_time_employee(), Decimal(20000));
        c.pvl.zakld = Decimal(20000);
        // The order matters, as the codes below are assigned by index. The two rows of kind D
        // start after May 2007 and reach no sum. Compared as text, 032008 would come before
        // 052007, so the year has to decide first.
        c.ptrv = {deduction("O", Decimal(100)),      deduction("P", Decimal(200)),
                  deduction("F", Decimal(300)),      deduction("i", Decimal(400)),
                  deduction("S", Decimal(500)),      deduction("V", Decimal(600)),
                  deduction("p", Decimal(700)),      deduction("E", Decimal(800)),
                  deduction("E", Decimal(900)),      deduction("E", Decimal(1000)),
                  deduction("E", Decimal(1100)),     deduction("D", Decimal(1200), "112007"),
                  deduction("D", Decimal(1300), "032008")};
        // Indexes 7 to 9 are the first three rows of kind E; the fourth, 1100, is left without a
        // code. The lower-case np checks that the code is matched whatever the case.
        c.ptrv[7].exekuce = QStringLiteral("FI");
        c.ptrv[8].exekuce = QStringLiteral("PR");
        c.ptrv[9].exekuce = QStringLiteral("np");
        ScriptedPort port;
        step4_run(c, port);
        QCOMPARE(c.pvl.popu, Decimal(100));
        QCOMPARE(c.pvl.pujcky, Decimal(500));   // "p" in lower case is not a loan
        // 500 of kind S and 400 of the lower-case i, which counts as savings although p does not
        // count as a loan.
        QCOMPARE(c.pvl.sporeni, Decimal(900));
        // The total holds the three sums above and also V and the lower-case p, which have no item
        // of their own. Distraints are kept apart from it.
        QCOMPARE(c.pvl.srazky, Decimal(100 + 500 + 900 + 600 + 700));
        QCOMPARE(c.pvl.exef, Decimal(800));
        QCOMPARE(c.pvl.exep, Decimal(900));
        QCOMPARE(c.pvl.exen, Decimal(1000));    // a distraint without a code reaches nothing
        // One message for the whole run, although four rows are distraints.
        QCOMPARE(port.shown, QStringList {distraint_message().text});
        QVERIFY(c.state.exekuce);
        // Checks the items as a whole: a deduction counted twice, or in the payout but in no item,
        // would leave a difference.
        QCOMPARE(unbalanced(c.pvl, c.sums), Decimal(0));
    }

    void step_four_alone_keeps_the_distraints()
    {
        Calculation c = with_wage(full_time_employee(), Decimal(20000));
        c.pvl.zakld = Decimal(20000);
        c.pvl.exep = Decimal(2500); // set by the distraint computation
        StandingDeduction d = deduction("E", Decimal(700));
        d.exekuce = QStringLiteral("PR");
        c.ptrv = {d};
        ScriptedPort port;
        m4(c, port);
        // The row of 700 is not read again: m4 called alone leaves distraints as they were
        // computed, where step4_run would take them from the rows.
        QCOMPARE(c.pvl.exep, Decimal(2500));
        QVERIFY(port.shown.isEmpty());
        // 20000 less the kept 2500, so the payout does count the distraint that m4 did not touch.
        QCOMPARE(c.pvl.doplat, Decimal(17500));
    }

    void pension_contribution_passes_through_data()
    {
        QTest::addColumn<bool>("run");
        QTest::addColumn<Decimal>("vyplac");
        QTest::addColumn<Decimal>("expected");
        QTest::addColumn<bool>("warned");
        // A run overwrites whatever was there, here a higher 900, and says nothing about it.
        QTest::newRow("run: set to the contribution") << true << Decimal(900) << Decimal(500)
                                                      << false;
        // Called alone, the step respects a value entered by hand as long as it covers the
        // contribution. 100 is less than 500, so it is raised and the user is warned.
        QTest::newRow("alone: raised when lower") << false << Decimal(100) << Decimal(500)
                                                  << true;
        QTest::newRow("alone: kept when higher") << false << Decimal(900) << Decimal(900)
                                                 << false;
    }
    void pension_contribution_passes_through()
    {
        QFETCH(bool, run);
        QFETCH(Decimal, vyplac);
        QFETCH(Decimal, expected);
        QFETCH(bool, warned);
        Calculation c = with_wage(full_time_employee(), Decimal(20000));
        c.pvl.zakld = Decimal(20000);
        c.pvl.pripojist = Decimal(500);
        c.pvl.vyplac = vyplac;
        ScriptedPort port;
        if (run)
            step4_run(c, port);
        else
            m4(c, port);
        QCOMPARE(c.pvl.vyplac, expected);
        // Looks for this one message among those shown, so that another message of the step does
        // not decide the result.
        QCOMPARE(port.shown.contains(pension_mismatch_message().text), warned);
    }

    void whole_wage_without_a_row_keeps_the_payout()
    {
        Employee e = full_time_employee();
        // The employee asks for the transfer of the whole wage, but the one row he has is ordinary
        // savings without the mark, so there is nowhere to send it.
        e.celkmzdy = true;
        Calculation c = with_wage(e, Decimal(20000));
        c.pvl.zakld = Decimal(20000);
        c.ptrv = {deduction("S", Decimal(500))};
        ScriptedPort port;
        step4_run(c, port);
        // Taken after step 4 and before the transfer, so the comparison covers each item of the
        // payslip, not just the payout.
        const Payslip before = c.pvl;
        cela_mzda(c, port);
        QCOMPARE(c.pvl, before);
        QCOMPARE(port.messages.back().text, whole_wage_missing_message().text);
        // The message closes by itself after 5 seconds, so it does not hold up a calculation.
        QCOMPARE(port.messages.back().timeout_seconds, 5);
    }

    void whole_wage_with_distraints_balances()
    {
        Employee e = full_time_employee();
        e.celkmzdy = true;
        Calculation c = with_wage(e, Decimal(20000));
        c.pvl.zakld = Decimal(20000);
        // The amount is 0 because it is not known yet: step 4 deducts nothing for this row, and
        // cela_mzda fills it in.
        StandingDeduction whole = deduction("D", Decimal(0));
        whole.celkmzdy = true;
        StandingDeduction fixed = deduction("E", Decimal(1000));
        fixed.exekuce = QStringLiteral("FI");
        StandingDeduction pref = deduction("E", Decimal(2000));
        pref.exekuce = QStringLiteral("PR");
        c.ptrv = {whole, fixed, pref};
        ScriptedPort port;
        step4_run(c, port);
        // The distraints go first: 20000 - 1000 - 2000 leaves 17000 for the transfer.
        QCOMPARE(c.pvl.doplat, Decimal(17000));
        cela_mzda(c, port);
        // The amount is written back into the row as well as into srazky, so the list of
        // deductions and the payslip agree.
        QCOMPARE(c.ptrv[0].mes, Decimal(17000));
        QCOMPARE(c.pvl.srazky, Decimal(17000));
        QCOMPARE(c.pvl.sporeni, Decimal(0)); // no savings row: the transfer is no savings
        QCOMPARE(c.pvl.doplat, Decimal(0));
        QCOMPARE(unbalanced(c.pvl, c.sums), Decimal(0));
    }

    void recomputation_from_corrected_bases()
    {
        // Kind 7: a corrected social base of 399 is cleared, though step 1 builds none.
        Employee dpp = full_time_employee(Decimal(4000));
        // The kind is set before with_wage, which builds the context from this employee.
        dpp.druh_pom = 7;
        Calculation a = with_wage(dpp, Decimal(4000));
        a.pvl.zakld = Decimal(4000);
        a.pvl.spzaklad = Decimal(399);
        // m5 works from the base found on the payslip and applies the limit of 400 to it whatever
        // the kind, so 399 becomes 0 and no premium is charged.
        m5(a);
        QCOMPARE(a.pvl.spzaklad, Decimal(0));
        QCOMPARE(a.pvl.pojisoc, Decimal(0));

        // Premiums above the gross leave a negative tax base that m2 raises to 0.
        Calculation b = with_wage(full_time_employee(), Decimal(1000));
        b.pvl.zakld = Decimal(1000);
        b.pvl.spzaklad = Decimal(20000);
        b.pvl.zpzaklad = Decimal(20000);
        m5(b);
        QCOMPARE(b.pvl.pojisoc, Decimal(1600));
        QCOMPARE(b.pvl.pojizdr, Decimal(900));
        // 1000 - 1600 - 900. m5 leaves the result negative; whoever uses the base afterwards must
        // call m2 first.
        QCOMPARE(b.pvl.danzakl, Decimal(-1500));
        m2(b);
        QCOMPARE(b.pvl.danzakl, Decimal(0));
    }

    void recomputation_charges_the_remainder_on_the_whole_corrected_base()
    {
        // Step 1 raised a wage of 5000 to the minimum base of 8000 (1080 - 450 = 630); m5
        // then charges 4.5 % of the whole base.
        Calculation c = with_wage(full_time_employee(Decimal(5000)), Decimal(5000));
        ScriptedPort port;
        m1(c, port);
        QCOMPARE(c.pvl.pojizdr, Decimal(630));
        // m5 sees just the corrected base of 8000 and no longer the wage behind it, so the
        // employer's share is not limited to 9 % of 5000: the employee pays 360 instead of 630.
        m5(c);
        QCOMPARE(c.pvl.zpzaklad, Decimal(8000));
        QCOMPARE(c.pvl.pojizdr, Decimal(360));
    }

    void corrections_kept_or_replaced_by_step_two()
    {
        Employee e = full_time_employee();
        e.prohlaseni = QStringLiteral("A");
        Calculation c = with_wage(e, Decimal(20000));
        ScriptedPort port;
        // Premiums of 1600 and 900 leave a tax base of 17500. The advance is 1212 for the first
        // 10100 and 19 % of the other 7400, 1406, together 2618.
        m1(c, port);
        m2(c);
        m3(c);
        QCOMPARE(c.pvl.danmz, Decimal(2618));
        // Both values stand for corrections typed in by hand, and the same two steps are then
        // repeated over them. The advance does not survive this, so a correction of it must come
        // after m2.
        c.pvl.danmz = Decimal(100);
        c.pvl.danost = Decimal(77);
        m2(c);
        m3(c);
        QCOMPARE(c.pvl.danmz, Decimal(2618)); // the scale replaces the correction
        QCOMPARE(c.pvl.danost, Decimal(77));  // left alone with a declaration
    }
};

QTEST_GUILESS_MAIN(TstSteps)
#include "tst_steps.moc"
