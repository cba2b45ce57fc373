// The rules of the entry of a part of employment without a widget: the rules of the boxes, the
// share wage, the tests of "Nový", "Editovat" and "Ok", the employee list's filters, the zeroing
// of a part and the supplements of a payslip.
#include "calculation/core/part_checks.h"
#include "calculation/core/part_entry.h"
#include "calculation/core/part_rows.h"
#include "calculation/core/screen_lists.h"

#include <QTest>

using namespace kiv::calculation;
using kiv::personnel::Period;

namespace {

// Checks the rules behind the entry of a part on plain data, without a form or a database. A test
// builds an employee and an entry for May 2007, sets fields of the part as if they were typed,
// calls the rule for choosing a kind, leaving a box or confirming, and compares the part or the
// returned message. Rules that refuse or inform return a message, and an empty result means there
// is nothing to say. The rules change the entry in place, so the order of calls within a test
// matters.
Decimal d(const char* text)
{
    return *Decimal::parse(QString::fromLatin1(text));
}

// May 2007: 21 working days, 2 paid holidays, overtime rates 25 % and 50 %.
Rates may_2007()
{
    Rates r;
    r.vyob = Period::of(5, 2007);
    r.minfo = QStringLiteral("05");
    r.pr1 = d("0.25");
    r.pr2 = d("0.5");
    // Working days and paid holidays together give the month's fund of hours: (21 + 2) x 8 = 184
    // at 8 hours a day. A monthly wage is shared out over these 184 hours, not over the 168
    // worked.
    r.pradni = 21;
    r.svat = 2;
    r.sv1 = 1;
    r.sv2 = 8;
    return r;
}

// With a wage of 0 the employee is not paid monthly; the tests of hourly pay then set zakmzdad
// themselves.
Employee monthly(Decimal wage = Decimal(20000))
{
    Employee e;
    e.cprac = 1;
    e.jmeno = QStringLiteral("Jan");
    e.prijmeni = QStringLiteral("Novák");
    e.druh_pom = 1;
    e.praccykl = QStringLiteral("A");
    e.denuvaz = Decimal(8);
    e.zakmzdat = wage;
    e.nastup = QDate(2005, 1, 1);
    e.cstred = QStringLiteral("S1");
    return e;
}

// The kind is written straight into the part and choose_kind() is not called, so no days, hours or
// wage are proposed. Tests that need the proposal call it themselves.
PartEntry entry_of(const Employee& e, const QString& kind = QStringLiteral("A0"))
{
    PartEntry x;
    x.ctx.rates = may_2007();
    x.ctx.emp = e;
    x.totals.DATUM1 = QDate(2007, 5, 1);
    x.part = new_part(e);
    x.part.typpp = kind;
    return x;
}

} // namespace

class TstPartEntry : public QObject
{
    Q_OBJECT
private slots:
    void a_chosen_main_kind_precomputes_the_month_data()
    {
        QTest::addColumn<int>("druh_pom");
        QTest::addColumn<Decimal>("zakmzdat");
        QTest::addColumn<Decimal>("zakmzdad");
        QTest::addColumn<int>("absence_days");
        QTest::addColumn<int>("priz");
        QTest::addColumn<Decimal>("days");
        QTest::addColumn<Decimal>("hours");
        QTest::addColumn<Decimal>("wage");
        QTest::newRow("monthly, whole month: the monthly wage")
            << 1 << Decimal(20000) << Decimal(0) << 0 << 0 << Decimal(21) << Decimal(168)
            << Decimal(20000);
        // 5 days of absence covering one of the two holidays: 17 days; the hours of the rule
        // are (21 + 1) x 8 less the hours of the absence (40): 136; the wage is paid for them
        // and the other holiday's 8 hours out of the month's 184: 15652,17.
        QTest::newRow("monthly, absence over a holiday")
            << 1 << Decimal(20000) << Decimal(0) << 5 << 1 << Decimal(17) << Decimal(136)
            << Decimal(15652);
        // A sickness of 5 days and a later holiday of 2: 14 days and 168 - 56 hours; the wage
        // for 112 + 16 hours of 184 is 13913,04 (not 18261 for 152 hours).
        QTest::newRow("monthly, two absences") << 1 << Decimal(20000) << Decimal(0) << 7 << 0
                                               << Decimal(14) << Decimal(112) << Decimal(13913);
        // 168 hours x 100 = 16800; the holidays add nothing to an hourly wage here.
        QTest::newRow("hourly, whole month") << 1 << Decimal(0) << Decimal(100) << 0 << 0
                                             << Decimal(21) << Decimal(168) << Decimal(16800);
        QTest::newRow("no wage at all: 0")
            << 1 << Decimal(0) << Decimal(0) << 0 << 0 << Decimal(21) << Decimal(168) << Decimal(0);
        // The officer gets his 9000 in full, and this is the row in which choose_kind() also
        // returns a note.
        QTest::newRow("monthly officer: the monthly wage")
            << 0 << Decimal(9000) << Decimal(0) << 0 << 0 << Decimal(21) << Decimal(168)
            << Decimal(9000);
    }
    void a_chosen_main_kind_precomputes_the_month()
    {
        QFETCH(int, druh_pom);
        QFETCH(Decimal, zakmzdat);
        QFETCH(Decimal, zakmzdad);
        QFETCH(int, absence_days);
        QFETCH(int, priz);
        QFETCH(Decimal, days);
        QFETCH(Decimal, hours);
        QFETCH(Decimal, wage);
        Employee e = monthly(zakmzdat);
        e.druh_pom = druh_pom;
        e.zakmzdad = zakmzdad;
        PartEntry x = entry_of(e);
        // B8 counts the days of absence, while B2 and B1 hold hours. For 7 days B2 is 40 and B1 is
        // 16, so 168 - 56 = 112 hours remain.
        x.totals.B8 = Decimal(absence_days);
        // The days as sickness up to 5, the rest as holiday.
        x.totals.B2 = Decimal(std::min(absence_days, 5) * 8);
        x.totals.B1 = Decimal(std::max(absence_days - 5, 0) * 8);
        // A holiday covered by the absence is given back to the days: 21 - 5 + 1 = 17.
        x.totals.PRIZ = priz;
        const auto note = choose_kind(x, QStringLiteral("A0"));
        // The note does not stop the rule; the days, hours and wage below are filled in either
        // way.
        QCOMPARE(note.has_value(), druh_pom == 0);
        QCOMPARE(x.part.odprdny, days);
        QCOMPARE(x.part.prach, hours);
        // The proposed wage is rounded to whole crowns: 144 / 184 x 20000 = 15652.17 becomes
        // 15652.
        QCOMPARE(x.part.zakkcs, wage);
    }

    void an_agreement_worker_choosing_a_main_kind_is_told_and_keeps_it()
    {
        Employee e = monthly(Decimal(0));
        e.druh_pom = 8;
        e.zakmzdad = Decimal(120);
        e.hod_dpc = Decimal(20);
        PartEntry x = entry_of(e);
        const auto note = choose_kind(x, QStringLiteral("A0"));
        // The note only informs: the kind stays A0 and the month is still computed, from 20 hours
        // x 120 = 2400.
        QVERIFY(note);
        QCOMPARE(note->text,
            QStringLiteral(" Musí býti zvoleno DP ,DČ a nebo FC pokud je to "
                           "druhá a další položka \n !!!!!   U první vždy A "
                           "!!!!!!!!"));
        QCOMPARE(note->icon, MessageIcon::Information);
        QCOMPARE(x.part.typpp, QStringLiteral("A0"));
        // His standing hours of the agreement to perform work.
        QCOMPARE(x.part.prach, Decimal(20));
        QCOMPARE(x.part.zakkcs, Decimal(2400));
    }

    void an_agreement_kind_loses_its_hours_and_overtime()
    {
        PartEntry x = entry_of(monthly());
        // Filled with values other than 0, so that the zeros checked below must come from
        // choose_kind().
        x.part.pres25 = x.part.preskcs = x.part.pres50 = x.part.pres2kcs = Decimal(5);
        x.part.prach = Decimal(10);
        QVERIFY(!choose_kind(x, QStringLiteral("DP")));
        QCOMPARE(x.part.prach, Decimal(0));
        QCOMPARE(x.part.pres25 + x.part.preskcs + x.part.pres50 + x.part.pres2kcs, Decimal(0));
        // An agreement does not take over the monthly wage of 20000; with no hours the wage is 0.
        QCOMPARE(x.part.zakkcs, Decimal(0));
        QVERIFY(!overtime_open(x));
        QVERIFY(agreement_dates_open(x));
        QVERIFY(!insurance_open(x));
        QVERIFY(!supplements_enabled_by_leaving(x));
        // The kind is changed without choose_kind(), since these tests of what is open look at the
        // kind the part has now. DC is the reverse of DP: insurance open, agreement dates closed.
        x.part.typpp = QStringLiteral("DC");
        QVERIFY(insurance_open(x));
        QVERIFY(!agreement_dates_open(x));
        x.part.typpp = QStringLiteral("B1");
        QVERIFY(overtime_open(x));
        QVERIFY(supplements_enabled_by_leaving(x));
        QCOMPARE(supplement_page(u"B1"), 3);
        // The blank in front of the kind is ignored when the page is looked up.
        QCOMPARE(supplement_page(u" A0"), 2);
        QCOMPARE(supplement_page(u"FC"), 0);
    }

    void the_rules_of_the_boxes()
    {
        Employee e = monthly(Decimal(0));
        e.zakmzdad = d("101.55");
        e.prunahpz = d("150.5");
        PartEntry x = entry_of(e);
        // Days 0 keep the hours; 20 days at 8 hours give 160 and leave the wage alone.
        x.part.prach = Decimal(7);
        leave_odprdny(x);
        QCOMPARE(x.part.prach, Decimal(7));
        x.part.odprdny = Decimal(20);
        leave_odprdny(x);
        QCOMPARE(x.part.prach, Decimal(160));
        // For an hourly worker, leaving the days only refills the hours; the wage waits until the
        // hours box is left.
        QCOMPARE(x.part.zakkcs, Decimal(0));
        // Hours x hourly wage to the heller: 160.5 x 101.55 = 16298.775.
        x.part.prach = d("160.5");
        leave_prach(x);
        // Here the wage keeps its hellers: 16298.775 becomes 16298.78. Leaving an overtime box
        // further down rounds it to whole crowns.
        QCOMPARE(x.part.zakkcs, d("16298.78"));
        // Overtime of a main part from the average: 3 x 150.5 x 0.25 = 112.875.
        x.part.pres25 = Decimal(3);
        leave_pres25(x);
        QCOMPARE(x.part.preskcs, Decimal(113));
        // 2 x 150.5 x 0.5 = 150.5; the wage again from time: 165.5 h x 101.55 = 16806.525.
        x.part.pres50 = Decimal(2);
        leave_pres50(x);
        QCOMPARE(x.part.pres2kcs, Decimal(151));
        // The 165.5 hours are the 160.5 worked plus 3 and 2 of overtime. Leaving the overtime box
        // thus replaces the wage of 16298.78 set when the hours were left.
        QCOMPARE(x.part.zakkcs, Decimal(16807));
        // 10 % of the wage, rounded; 0 % keeps the bonus.
        x.part.prempro = Decimal(10);
        leave_prempro(x);
        // 10 % of 16807 is 1680.70, rounded to 1681.
        QCOMPARE(x.part.premkcs, Decimal(1681));
        x.part.prempro = Decimal(0);
        leave_prempro(x);
        QCOMPARE(x.part.premkcs, Decimal(1681));
        // A concurrent part keeps its typed overtime amounts.
        x.part.typpp = QStringLiteral("B0");
        x.part.preskcs = Decimal(55);
        // The 3 hours from above are still in the part; for a main part they would give 113 and
        // overwrite the 55.
        leave_pres25(x);
        QCOMPARE(x.part.preskcs, Decimal(55));
    }

    // The monthly wage the entry proposed follows the clerk's corrections of the days and the
    // hours; one he typed stays. May 2007: 184 hours of the month, 16 of them holidays.
    void a_proposed_monthly_wage_follows_corrected_days_and_hours_data()
    {
        QTest::addColumn<QString>("start"); // "kind": rule K; "edit": a stored part
        QTest::addColumn<int>("druh_pom");
        QTest::addColumn<QString>("typed"); // a basic wage typed before the correction
        QTest::addColumn<QString>("box"); // the corrected box
        QTest::addColumn<Decimal>("value");
        QTest::addColumn<Decimal>("hours");
        QTest::addColumn<Decimal>("wage");
        // 13 days: 104 hours; (104 + 16) / 184 x 20000 = 13043,48.
        QTest::newRow("days corrected") << "kind" << 1 << "" << "odprdny" << Decimal(13)
                                        << Decimal(104) << Decimal(13043);
        // (100 + 16) / 184 x 20000 = 12608,70.
        QTest::newRow("hours corrected")
            << "kind" << 1 << "" << "prach" << Decimal(100) << Decimal(100) << Decimal(12609);
        QTest::newRow("an edited part") << "edit" << 1 << "" << "odprdny" << Decimal(13)
                                        << Decimal(104) << Decimal(13043);
        QTest::newRow("a typed wage stays")
            << "kind" << 1 << "15000" << "odprdny" << Decimal(13) << Decimal(104) << Decimal(15000);
        // Typing the same amount as the proposal does not count as a wage of the clerk's own, so
        // it is still recomputed.
        QTest::newRow("the proposal typed again still follows") << "kind" << 1 << "20000"
                                                                << "prach" << Decimal(100)
                                                                << Decimal(100) << Decimal(12609);
        // For druh_pom 0 the hours change to 100 but the wage stays at 20000.
        QTest::newRow("an officer's monthly wage does not hang on hours")
            << "kind" << 0 << "" << "prach" << Decimal(100) << Decimal(100) << Decimal(20000);
    }
    void a_proposed_monthly_wage_follows_corrected_days_and_hours()
    {
        QFETCH(QString, start);
        QFETCH(int, druh_pom);
        QFETCH(QString, typed);
        QFETCH(QString, box);
        QFETCH(Decimal, value);
        QFETCH(Decimal, hours);
        QFETCH(Decimal, wage);
        Employee e = monthly();
        e.druh_pom = druh_pom;
        PartEntry x = entry_of(e);
        if (start == u"kind") {
            choose_kind(x, QStringLiteral("A0"));
        } else {
            // A stored part opened for editing also counts as proposed: 20000 is what the rule
            // gives for 168 hours, (168 + 16) / 184 x 20000.
            Part stored = x.part;
            stored.odprdny = Decimal(21);
            stored.prach = Decimal(168);
            stored.zakkcs = Decimal(20000);
            start_edit(x, stored);
        }
        // Both ways of starting must arrive at the full wage; otherwise the wage after the
        // correction would prove nothing.
        QCOMPARE(x.part.zakkcs, Decimal(20000));
        // The wage is typed before the box is corrected, because the question is whether the later
        // correction respects it.
        if (!typed.isEmpty())
            type_zakkcs(x, d(qPrintable(typed)));
        if (box == u"odprdny") {
            // As on the screen, the value is in the part first and the rule runs on leaving the
            // box. Leaving the days refills the hours and then the wage: 13 x 8 = 104.
            x.part.odprdny = value;
            leave_odprdny(x);
        } else {
            x.part.prach = value;
            leave_prach(x);
        }
        QCOMPARE(x.part.prach, hours);
        QCOMPARE(x.part.zakkcs, wage);
    }

    void a_share_wage_stays_when_the_hours_are_corrected()
    {
        PartEntry x = entry_of(monthly());
        choose_kind(x, QStringLiteral("A0"));
        // 12 % of 100000 is 12000. The share wage replaces the proposal, so the 100 hours entered
        // next must not bring back 12609.
        apply_share_wage(x, Decimal(100000), Decimal(12));
        x.part.prach = Decimal(100);
        leave_prach(x);
        QCOMPARE(x.part.zakkcs, Decimal(12000));
    }

    void the_monthly_wage_over_a_month_without_a_fund_is_0()
    {
        Employee e = monthly();
        // With a daily working time of 0 the month's fund is 23 x 0 = 0 hours, and the monthly
        // wage cannot be divided by it. The rule gives 0.
        e.denuvaz = Decimal(0);
        PartEntry x = entry_of(e);
        x.part.prach = Decimal(100);
        QCOMPARE(basic_wage_from_time(x), std::optional<Decimal>(Decimal(0)));
        x.ctx.emp.zakmzdat = Decimal(0);
        // Without a monthly or an hourly wage the result is empty. This differs from a computed 0
        // and tells the caller that there is no wage to propose.
        QCOMPARE(basic_wage_from_time(x), std::nullopt);
    }

    void the_insurance_box_of_a_dc_part_data()
    {
        QTest::addColumn<Decimal>("gross");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<Decimal>("social");
        QTest::addColumn<Decimal>("health");
        QTest::newRow("gross 399: a base refused")
            << Decimal(399) << true << Decimal(0) << Decimal(0);
        // The social premium is 8 % of 400. In the health premium 54 is 13.5 % of 400 and 36 is 9
        // % of it.
        QTest::newRow("gross 400: 32 and 54 - 36")
            << Decimal(400) << false << Decimal(32) << Decimal(18);
        QTest::newRow("gross 400,06: 8 % is 32,0048, 32")
            << d("400.06") << false << Decimal(32) << Decimal(18);
    }
    void the_insurance_box_of_a_dc_part()
    {
        QFETCH(Decimal, gross);
        QFETCH(bool, refused);
        QFETCH(Decimal, social);
        QFETCH(Decimal, health);
        PartEntry x = entry_of(monthly(), QStringLiteral("DC"));
        x.part.danzakl = gross;
        x.part.spzaklad = x.part.zpzaklad = Decimal(400);
        leave_danzaklad(x);
        // From 400 up, leaving the gross box copies the gross into the social base.
        if (!refused)
            QCOMPARE(x.part.spzaklad, gross);
        // Both bases go back to 400 so that each row leaves them in the same state. The row with a
        // gross of 399 is refused although its bases are 400: the limit is tested on the gross.
        x.part.spzaklad = x.part.zpzaklad = Decimal(400);
        const auto sp = leave_spzaklad(x);
        const auto zp = leave_zpzaklad(x);
        QCOMPARE(sp.has_value(), refused);
        QCOMPARE(zp.has_value(), refused);
        if (refused)
            QCOMPARE(sp->text, QStringLiteral("U částky <400 nelze"));
        // A refusal leaves the premium at 0.
        QCOMPARE(x.part.sppojist, social);
        QCOMPARE(x.part.zppojist, health);
    }

    void entering_the_gross_of_a_dc_part_takes_wage_and_bonus()
    {
        PartEntry x = entry_of(monthly(), QStringLiteral("DC"));
        x.part.zakkcs = Decimal(1000);
        x.part.premkcs = Decimal(150);
        x.part.danzakl = Decimal(5);
        // For DC, entering the box replaces the 5 by wage and bonus, 1000 + 150.
        enter_danzaklad(x);
        QCOMPARE(x.part.danzakl, Decimal(1150));
        x.part.typpp = QStringLiteral("DP");
        x.part.danzakl = Decimal(5);
        // For DP, entering the box leaves the gross alone. It is filled on leaving the wage box
        // instead, with the 1000 of the wage and without the bonus.
        enter_danzaklad(x);
        QCOMPARE(x.part.danzakl, Decimal(5));
        leave_zakkcs(x);
        QCOMPARE(x.part.danzakl, Decimal(1000));
    }

    void the_share_wage_data()
    {
        // Turnover and percent are texts as the user types them, with a decimal comma or blanks
        // between the thousands.
        QTest::addColumn<QString>("turnover");
        QTest::addColumn<QString>("percent");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<Decimal>("wage");
        QTest::newRow("2,5 % of 1000") << "1000"
                                       << "2,5"
                                       << "" << Decimal(25);
        QTest::newRow("halves away: 1 % of 50") << "50"
                                                << "1"
                                                << "" << Decimal(1);
        QTest::newRow("a turnover with its thousands apart") << "1 200 000"
                                                             << "2,5"
                                                             << "" << Decimal(30000);
        // An empty text counts as 0, and 0 is refused; the message therefore shows 0 and not an
        // empty place.
        QTest::newRow("a cancelled box is 0") << ""
                                              << "1"
                                              << "Nepřípustná hodnota v zadání: 0" << Decimal(0);
        QTest::newRow("a text is no turnover") << "abc"
                                               << "1"
                                               << "Nepřípustná hodnota v zadání: abc" << Decimal(0);
        QTest::newRow("percent 0") << "100"
                                   << "0"
                                   << "Nepřípustná hodnota v zadání %: 0" << Decimal(0);
    }
    void the_share_wage()
    {
        QFETCH(QString, turnover);
        QFETCH(QString, percent);
        QFETCH(QString, refusal);
        QFETCH(Decimal, wage);
        PartEntry x = entry_of(monthly());
        // Each of the two calls returns either a number or a message of refusal. get_if gives null
        // when there is no message, and the refusal of the turnover is looked at before that of
        // the percent.
        const auto t = share_wage_turnover(turnover);
        const auto p = share_wage_percent(percent);
        const Message* refused = std::get_if<Message>(&t);
        if (!refused)
            refused = std::get_if<Message>(&p);
        // A refused row ends here, because std::get<Decimal> below would throw on a result that
        // holds a message.
        if (!refusal.isEmpty()) {
            QVERIFY(refused);
            QCOMPARE(refused->text, refusal);
            QCOMPARE(refused->icon, MessageIcon::Stop);
            return;
        }
        QVERIFY(!refused);
        apply_share_wage(x, std::get<Decimal>(t), std::get<Decimal>(p));
        QCOMPARE(x.part.zakkcs, wage);
    }

    void what_ok_refuses_data()
    {
        QTest::addColumn<int>("druh_pom");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<Decimal>("hours");
        QTest::addColumn<Decimal>("year_hours");
        QTest::addColumn<Decimal>("bonus");
        QTest::addColumn<Decimal>("gross");
        QTest::addColumn<QString>("refusal");
        // A default Decimal is 0; the short name keeps the rows readable.
        const Decimal no;
        QTest::newRow("officer without a kind")
            << 0 << "" << Decimal(1) << no << no << no << " Musí býti zvoleno DP ,DČ a nebo FC ";
        // Missing hours are refused by the kind of the worker, not of the part: druh_pom 7 is
        // refused even with A0, while the next row passes with DP and another worker.
        QTest::newRow("DPP worker without hours, any kind") << 7 << "A0" << no << no << no << no
                                                            << "Nelze uložit, nulový počet hodin "
                                                               "u poměru DPP";
        QTest::newRow("a DP part of another kind of worker with 0 hours")
            << 1 << "DP" << no << no << no << no << "";
        // The hours of this part are added to those already worked in the year: 10 + 140 = 150 is
        // still allowed, and 11 + 140 = 151 is over.
        QTest::newRow("150 hours in the year pass")
            << 1 << "DP" << Decimal(10) << Decimal(140) << no << no << "";
        QTest::newRow("151 hours refused") << 7 << "DC" << Decimal(11) << Decimal(140) << no << no
                                           << "Nelze překročit limit 150 hodin /rok ";
        QTest::newRow("DP gross apart from its wage")
            << 1 << "DP" << Decimal(1) << no << no << Decimal(999)
            << "Nesouhlasí základní mzda a hrubý příjem ";
        QTest::newRow("FC gross apart from its wage")
            << 1 << "FC" << Decimal(1) << no << no << Decimal(999)
            << "Nesouhlasí základní mzda a hrubý příjem ";
        // For DC the gross is compared with wage and bonus together: 1000 + 100 = 1100. Without
        // the bonus, in the next row, the same 1100 is refused.
        QTest::newRow("DC with a bonus")
            << 8 << "DC" << Decimal(1) << no << Decimal(100) << Decimal(1100) << "";
        QTest::newRow("DC without a bonus, gross typed apart")
            << 8 << "DC" << Decimal(1) << no << no << Decimal(1100)
            << "Nesouhlasí základní mzda a "
               "hrubý příjem ";
        // The gross of a concurrent part also holds the amounts of its supplement page, so 1700
        // against a wage of 1000 passes.
        QTest::newRow("concurrent part with its page")
            << 1 << "C0" << Decimal(1) << no << no << Decimal(1700) << "";
        QTest::newRow("gross 0 is not tested") << 1 << "DP" << Decimal(1) << no << no << no << "";
    }
    void what_ok_refuses()
    {
        QFETCH(int, druh_pom);
        QFETCH(QString, kind);
        QFETCH(Decimal, hours);
        QFETCH(Decimal, year_hours);
        QFETCH(Decimal, bonus);
        QFETCH(Decimal, gross);
        QFETCH(QString, refusal);
        Employee e = monthly();
        e.druh_pom = druh_pom;
        e.hod_end = year_hours;
        PartEntry x = entry_of(e, kind);
        x.part.prach = hours;
        // The wage is 1000 in all rows; the gross and bonus columns are chosen against it.
        x.part.zakkcs = Decimal(1000);
        x.part.premkcs = bonus;
        x.part.danzakl = gross;
        const auto r = ok_refusal(x);
        // No refusal is compared as an empty text, so one line covers both outcomes.
        QCOMPARE(r ? r->text : QString(), refusal);
        // The refusal over the 150 hours is a message that closes by itself after 4 seconds.
        if (r && refusal.contains(u"150"))
            QCOMPARE(r->timeout_seconds, 4);
    }

    void what_ok_stores()
    {
        Employee e = monthly();
        e.druh_pom = 7;
        // The blanks around the kind and the centre are there on purpose: the stored part must
        // have them trimmed.
        PartEntry x = entry_of(e, QStringLiteral(" DC"));
        x.part.strd = QStringLiteral(" S2 ");
        x.part.prach = Decimal(12);
        x.part.spzaklad = x.part.zpzaklad = x.part.danzakl = Decimal(500);
        // Outdated premiums of 1, to show that storing computes them again from the bases of 500:
        // 40 and 23.
        x.part.sppojist = x.part.zppojist = Decimal(1);
        const Part p = part_to_store(x, Period::of(5, 2007));
        QCOMPARE(p.typpp, QStringLiteral("DC"));
        QCOMPARE(p.strd, QStringLiteral("S2"));
        QCOMPARE(p.vo, QStringLiteral("052007"));
        QCOMPARE(p.prizakt, QStringLiteral("A"));
        // The 12 hours of the part are also stored in hod_end.
        QCOMPARE(p.hod_end, Decimal(12));
        QCOMPARE(p.sppojist, Decimal(40));
        QCOMPARE(p.zppojist, Decimal(68 - 45));
        QCOMPARE(p.cprac, 1);
    }

    void children_turning_18_next_month_data()
    {
        QTest::addColumn<int>("period_month");
        QTest::addColumn<QDate>("born");
        QTest::addColumn<int>("druh");
        QTest::addColumn<bool>("warned");
        // 1989 + 18 = 2007, and June follows the period of May. The day of the month plays no part
        // in the warning.
        QTest::newRow("born June 1989, period May 2007") << 5 << QDate(1989, 6, 30) << 0 << true;
        QTest::newRow("born May 1989: this month") << 5 << QDate(1989, 5, 1) << 0 << false;
        QTest::newRow("born June 1990: 17") << 5 << QDate(1990, 6, 1) << 0 << false;
        QTest::newRow("the spouse") << 5 << QDate(1989, 6, 30) << 1 << false;
        // The month after December 2007 is January 2008, so the year has to move on too: 2008 -
        // 1990 = 18.
        QTest::newRow("December warns of January") << 12 << QDate(1990, 1, 5) << 0 << true;
        // This child turns 19 in January 2008. Counting with the year 2007 would give 18 and a
        // false warning.
        QTest::newRow("December, born January 1989") << 12 << QDate(1989, 1, 5) << 0 << false;
    }
    void children_turning_18_next_month()
    {
        QFETCH(int, period_month);
        QFETCH(QDate, born);
        QFETCH(int, druh);
        QFETCH(bool, warned);
        // The name has blanks around it, and the expected text shows it trimmed.
        const std::vector<DependantChild> children { { QStringLiteral(" Eva "), born, druh } };
        const auto m = children_reaching_18(
            children, Period::of(period_month, 2007), QDate(2007, period_month, 15));
        QCOMPARE(m.size(), warned ? std::size_t(1) : std::size_t(0));
        if (warned) {
            QCOMPARE(m[0].text, QStringLiteral("Pozor,příští VO dosáhne dítě: Eva 18 let věku ! "));
            QCOMPARE(m[0].icon, MessageIcon::Stop);
        }
    }

    void the_part_an_edit_takes()
    {
        Part a1, a2, b;
        a1.typpp = a2.typpp = QStringLiteral("A0");
        b.typpp = QStringLiteral("B0");
        a2.prach = Decimal(8);
        // The first of the kind without hours is edited itself.
        std::vector<Part> parts { a1, b, a2 };
        // Row 2 is selected, but it is an A0 with 8 hours, and the A0 in row 0 has none. The empty
        // one of the same kind is taken first.
        auto t = edit_target(parts, 2);
        QCOMPARE(t->index, 0);
        QVERIFY(t->without_hours);
        // With hours, the selected one.
        parts[0].prach = Decimal(1);
        // Now that both A0 parts have hours, the same selection is edited itself.
        t = edit_target(parts, 2);
        QCOMPARE(t->index, 2);
        QVERIFY(!t->without_hours);
        // An empty list gives no target, so a caller has to test the result before using it.
        QVERIFY(!edit_target({}, 0));
    }

    void the_absence_form_opens_for_a_main_part_without_hours()
    {
        Part a, dc;
        a.typpp = QStringLiteral("A1");
        dc.typpp = QStringLiteral("DC");
        // A DC part does not count as a main part, so the list is refused as if it had no first
        // record.
        QCOMPARE(absence_form_refusal(std::vector<Part> { dc })->text,
            QStringLiteral("Není zaveden první záznam A"));
        // A1 is accepted as a main part, and it need not be first in the list.
        QVERIFY(!absence_form_refusal(std::vector<Part> { dc, a }));
        // Once the main part has hours, absences can no longer be added, and the message is a
        // different one.
        a.prach = Decimal(1);
        QCOMPARE(absence_form_refusal(std::vector<Part> { dc, a })->text,
            QStringLiteral("Nelze přidat nepřítomnost !!!\n Nutno vybulovat záznam s A"));
    }

    void zeroing_keeps_the_template()
    {
        Part p;
        p.typpp = QStringLiteral("DP");
        p.strd = QStringLiteral("S1");
        p.prempro = Decimal(5);
        p.ucet = QStringLiteral("518");
        // The same positive amount in each field, so the sum checked below can be 0 only if all
        // four were cleared.
        p.zakkcs = p.sone = p.hod_end = p.danzakl = Decimal(3);
        p.prizakt = QStringLiteral("A");
        p.dppod = QDate(2007, 5, 1);
        // The wider scope also clears the year's hours, the agreement date and the prizakt mark.
        // Kind, centre, bonus percent and account stay as a template for the next entry.
        const Part all = zeroed_part(p, ZeroScope::Part);
        QCOMPARE(all.zakkcs + all.sone + all.hod_end + all.danzakl, Decimal(0));
        QVERIFY(!all.dppod.isValid());
        QCOMPARE(all.prizakt.trimmed(), QString());
        QCOMPARE(all.typpp, p.typpp);
        QCOMPARE(all.strd, p.strd);
        QCOMPARE(all.prempro, p.prempro);
        QCOMPARE(all.ucet, p.ucet);
        // The narrower scope clears the wage but keeps the hours in hod_end and the agreement
        // date.
        const Part wage = zeroed_part(p, ZeroScope::CalculatedWage);
        QCOMPARE(wage.zakkcs, Decimal(0));
        QCOMPARE(wage.hod_end, Decimal(3));
        QCOMPARE(wage.dppod, p.dppod);
    }

    void the_list_filters()
    {
        QCOMPARE(employee_kind_items().size(), 9);
        QCOMPARE(employee_kind_items().at(all_kinds_item()).text, QStringLiteral("Vše"));
        QVERIFY(employee_list_filter(all_kinds_item(), false).condition.isEmpty());
        // The place in the list is not the stored code: item 7 stands for druh_pom 0 and item 4
        // for druh_pom 7. The second argument adds the test of ukon_pv, and the parameters follow
        // the order of the question marks.
        const ListFilter officers = employee_list_filter(7, true);
        QCOMPARE(officers.condition, QStringLiteral("druh_pom = ? and ukon_pv = ?"));
        QCOMPARE(officers.params.size(), 2);
        QCOMPARE(officers.params[0].integer(), 0);
        QCOMPARE(employee_list_filter(4, false).params[0].integer(), 7);
    }

    void the_supplements_of_a_payslip()
    {
        Rates r = may_2007();
        // Supplements are counted from 0 here, so index 2 is the third one, and its name comes
        // from the settings and not from the payslip.
        r.text[2] = QStringLiteral("Auto");
        Payslip p;
        p.auto_ = Decimal(300);
        p.pripost = Decimal(4);
        auto lines = payslip_supplements(r, &p);
        QCOMPARE(lines[2].name, QStringLiteral("Auto"));
        QCOMPARE(lines[2].amount, std::optional<Decimal>(Decimal(300)));
        QCOMPARE(lines[3].amount, std::optional<Decimal>(Decimal(4)));
        // The payslip is passed as a pointer because an employee may have none. The amount is then
        // empty and not 0, so a screen can leave the box blank.
        lines = payslip_supplements(r, nullptr);
        QVERIFY(!lines[2].amount);
    }
};

// No widget is created, so an application object without a GUI is enough.
QTEST_GUILESS_MAIN(TstPartEntry)
#include "tst_part_entry.moc"
