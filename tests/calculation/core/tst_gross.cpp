// The gross step: supplements from their hours, the pre-computation of a part being entered,
// and what vypocet1 checks and computes in proportion.
#include "fixtures.h"
#include "scripted_port.h"

#include "calculation/core/gross.h"

#include <QTest>

using namespace kiv::calculation;
using namespace kiv::calculation::test;
using kiv::inputs::Absence;


namespace {
// A calculation of May 2007 prepared up to the gross step.
Calculation prepared(const Employee& e, const std::vector<Part>& parts,
                     const std::vector<Absence>& absences = {},
                     const kiv::personnel::Settings& s = may_2007_settings(), int current = 0)
{
    // The totals are computed from the finished context, so ctx has to be filled first. The parts
    // given to context_of are the same ones a test then hands to vypocet1, and `current` is the
    // index of the part the screen stands on.
    Calculation c;
    c.ctx = context_of(e, parts, s, current);
    c.totals = absence_totals(c.ctx, absences);
    return c;
}
} // namespace

// Qt Test runs the private slots as tests. A slot ending in _data fills the table for its
// namesake, which runs once per row, and QFETCH finds a column by its name and type, so the two
// must be changed together.
class TstGross : public QObject
{
    Q_OBJECT
private slots:
    // The amount passed in is 77 in each row, so an expected 77 means the supplement was left as
    // it stood. The others come from rate and hours: 25 % of 150 x 10 hours = 375, 25 % of 50 x 10
    // = 125, and 12 crowns x 10 = 120.
    void supplement_amount_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<Decimal>("rate");
        QTest::addColumn<Decimal>("hours");
        QTest::addColumn<Decimal>("denuvaz");
        QTest::addColumn<Decimal>("expected");
        // Average 150, monthly wage 9200 over 184 hours of May: a derived hourly rate of 50.
        QTest::newRow("P: percent of the average") << "P" << Decimal(25) << Decimal(10)
                                                   << Decimal(8) << Decimal(375);
        QTest::newRow("S: percent of the derived hourly rate")
            << "S" << Decimal(25) << Decimal(10) << Decimal(8) << Decimal(125);
        QTest::newRow("empty: crowns per hour") << "" << Decimal(12) << Decimal(10) << Decimal(8)
                                                << Decimal(120);
        QTest::newRow("P rounded half away") << "P" << dec("25.5") << Decimal(3) << Decimal(8)
                                             << Decimal(115); // 114.75
        QTest::newRow("no hours leave the amount") << "P" << Decimal(25) << Decimal(0)
                                                   << Decimal(8) << Decimal(77);
        QTest::newRow("unknown method leaves the amount")
            << "X" << Decimal(25) << Decimal(10) << Decimal(8) << Decimal(77);
        // With denuvaz 0 the month has no hours to divide the monthly wage by, so no hourly rate
        // can be derived and the old amount stays.
        QTest::newRow("S in a month of no hours leaves the amount")
            << "S" << Decimal(25) << Decimal(10) << Decimal(0) << Decimal(77);
    }
    void supplement_amount()
    {
        QFETCH(QString, method);
        QFETCH(Decimal, rate);
        QFETCH(Decimal, hours);
        QFETCH(Decimal, denuvaz);
        QFETCH(Decimal, expected);
        kiv::personnel::Settings s = may_2007_settings();
        // The rate and the method come from the settings row, not from the employee. Both fields
        // end in 3 to match the supplement number 3 passed to spoctipr below; setting another pair
        // would leave this supplement without its rate.
        s.row_p2.saz3 = rate;
        s.row_p2.kod3 = method;
        // The 9200 of the monthly wage is made of three items: 9000 basic, 150 osobhod and 50
        // pzvlast. On the basic wage alone the S row would give 25 % of 48.91 x 10, not 125. The
        // average of method P is prunahpz, which happens to be 150 too.
        Employee e = full_time_employee(Decimal(9000));
        e.osobhod = Decimal(150);
        e.pzvlast = Decimal(50);
        e.prunahpz = Decimal(150);
        e.denuvaz = denuvaz;
        QCOMPARE(spoctipr(context_of(e, {}, s), 3, hours, Decimal(77)), expected);
    }

    // A month of 21 working days and one paid holiday (on the 4th), 8 daily hours.
    void main_part_precomputed_data()
    {
        // The month has 21 x 8 = 168 working hours and 8 holiday hours, 176 together. A monthly
        // wage is shared over the 176, so a full month counts 168 + 8 and keeps the whole 20000.
        // An hourly wage takes the working hours alone: 168 x 95.50 = 16044.
        QTest::addColumn<Decimal>("monthly");
        QTest::addColumn<Decimal>("hourly");
        QTest::addColumn<int>("druh_pom");
        QTest::addColumn<QDate>("nastup");
        QTest::addColumn<bool>("absence_over_holiday");
        QTest::addColumn<Decimal>("days");
        QTest::addColumn<Decimal>("hours");
        QTest::addColumn<Decimal>("wage");
        const QDate old(2005, 1, 1);
        QTest::newRow("monthly wage, full month")
            << Decimal(20000) << Decimal(0) << 1 << old << false << Decimal(21) << Decimal(168)
            << Decimal(20000);
        // The absence has five weekdays, but the 4th among them is the holiday, so four working
        // days are lost: 21 - 4 = 17 days, or 136 hours. The holiday lies inside the absence and
        // adds no hours to the share.
        QTest::newRow("monthly wage, 5 days of absence over the holiday")
            << Decimal(20000) << Decimal(0) << 1 << old << true << Decimal(17) << Decimal(136)
            << Decimal(15455); // 136 / 176 of 20000 = 15454.55
        QTest::newRow("hourly wage, full month") << Decimal(0) << dec("95.50") << 1 << old
                                                 << false << Decimal(21) << Decimal(168)
                                                 << Decimal(16044);
        // The holiday on the 4th comes before the entry on the 14th, which is why the holiday part
        // of the share is 0. The 10 days are those the test puts in the part, not a figure worked
        // out from the calendar.
        QTest::newRow("entered after the first day: the days stay as entered")
            << Decimal(20000) << Decimal(0) << 1 << QDate(2007, 5, 14) << false << Decimal(10)
            << Decimal(80) << Decimal(9091); // (0 + 80) / 176 of 20000 = 9090.91
        QTest::newRow("agreement paid by the month takes the monthly wage")
            << Decimal(3000) << Decimal(0) << 7 << old << false << Decimal(21) << Decimal(168)
            << Decimal(3000);
    }
    void main_part_precomputed()
    {
        QFETCH(Decimal, monthly);
        QFETCH(Decimal, hourly);
        QFETCH(int, druh_pom);
        QFETCH(QDate, nastup);
        QFETCH(bool, absence_over_holiday);
        QFETCH(Decimal, days);
        QFETCH(Decimal, hours);
        QFETCH(Decimal, wage);
        const auto s = settings_with_calendar(QStringLiteral("052007"), 21, {4});
        Employee e = full_time_employee(monthly);
        e.zakmzdad = hourly;
        e.druh_pom = druh_pom;
        e.nastup = nastup;
        std::vector<Absence> rows;
        if (absence_over_holiday) {
            // The interval and the counts do different work: the dates show that the holiday of
            // the 4th is covered, while pocpra and pochod say how many days and hours are taken
            // off. The five days include the holiday.
            Absence a = absence("N", QDate(2007, 5, 2), QDate(2007, 5, 8));
            a.pocpra = Decimal(5);
            a.pochod = Decimal(40);
            rows.push_back(a);
        }
        const Context ctx = context_of(e, {}, s);
        Part p = new_part(e);
        // Ten days are entered beforehand in each row. For an employee there since before the
        // month they must be replaced by the computed 21 or 17; for one entering on the 14th they
        // must survive.
        p.odprdny = Decimal(10);
        const Part out = nastav_okno(ctx, absence_totals(ctx, rows), p);
        QCOMPARE(out.odprdny, days);
        QCOMPARE(out.prach, hours);
        QCOMPARE(out.zakkcs, wage);
    }

    // A DC part takes its hours from the employee's hod_dpc and is paid by the hour at zakmzdad.
    // Overtime has no place in it: the 3 hours and 300 crowns entered before must come back as 0.
    void agreement_parts_precomputed()
    {
        Employee e = full_time_employee(Decimal(0));
        e.druh_pom = 8;
        e.zakmzdad = dec("112.35");
        e.hod_dpc = Decimal(20);
        const Context ctx = context_of(e);
        Part p = new_part(e);
        p.typpp = QStringLiteral("DC");
        p.pres25 = Decimal(3);
        p.preskcs = Decimal(300);
        const Part out = nastav_okno(ctx, absence_totals(ctx, {}), p);
        QCOMPARE(out.prach, Decimal(20));
        QCOMPARE(out.zakkcs, Decimal(2247)); // 20 x 112.35
        QCOMPARE(out.pres25, Decimal(0));
        QCOMPARE(out.preskcs, Decimal(0));
    }

    // The centre is trimmed on the way into the part, so " 120 " becomes "120", and the employee's
    // prisp lands in the part's prempro. A part starts as kind A0 unless it is changed later.
    void new_part_takes_the_employee_defaults()
    {
        Employee e = full_time_employee();
        e.cstred = QStringLiteral(" 120 ");
        e.prisp = Decimal(10);
        e.clen = QStringLiteral("N");
        const Part p = new_part(e);
        QCOMPARE(p.typpp, QStringLiteral("A0"));
        QCOMPARE(p.strd, QStringLiteral("120"));
        QCOMPARE(p.prempro, Decimal(10));
        QCOMPARE(p.clen, QStringLiteral("N"));
    }

    // The six kinds fall into groups. A0 and A1 are the main parts: two of them, 20 hours, 1000 +
    // 2000 crowns. DC has its own sum of 3000, DP and FC share one of 9000, and X1 with its 6000
    // goes into none of the sums checked here.
    void parts_summed_by_kind()
    {
        std::vector<Part> parts(6);
        const char* kinds[] = {"A0", "A1", "DC", "DP", "FC", "X1"};
        for (int i = 0; i < 6; ++i) {
            parts[i].cprac = 1;
            parts[i].typpp = QString::fromLatin1(kinds[i]);
            parts[i].zakkcs = Decimal(1000 * (i + 1));
            parts[i].prach = Decimal(10);
            parts[i].danzakl = Decimal(100 * (i + 1));
            parts[i].sppojist = Decimal(8);
            parts[i].zppojist = Decimal(5);
        }
        // Were the employee number not compared, this copy of the A0 row would raise POCPP to 3
        // and P1 to 4000.
        Part other = parts[0];
        other.cprac = 2; // another employee's row is not his
        parts.push_back(other);
        const PartSums s = sum_parts(1, parts);
        QCOMPARE(s.POCPP, 2);
        QCOMPARE(s.A1, Decimal(20));
        QCOMPARE(s.P1, Decimal(3000));
        QCOMPARE(s.DOHODYC, Decimal(3000));
        QCOMPARE(s.DOHODYP, Decimal(4000 + 5000));
        // Although each of the six rows carries 8 and 5, the sums hold the amounts of a single
        // row. PP3 in contrast adds the tax bases of the three agreement rows DC, DP and FC.
        QCOMPARE(s.PP1, Decimal(8));
        QCOMPARE(s.PP2, Decimal(5));
        QCOMPARE(s.PP3, Decimal(300 + 400 + 500));
    }

    // The employee's celkemph of 140 and the 12 hours of this part make 152, over the limit of
    // 150. The step shows one message but still returns true and writes the 12 hours to the
    // payslip: the limit is a warning, not a refusal.
    void overtime_limit_warns_and_goes_on()
    {
        kiv::personnel::Settings s = may_2007_settings();
        s.row_p1.mm_mes = Decimal(150);
        Employee e = full_time_employee();
        e.celkemph = Decimal(140);
        Part p = main_part();
        p.pres25 = Decimal(12);
        Calculation c = prepared(e, {p}, {}, s);
        ScriptedPort port;
        QVERIFY(vypocet1(c, {&p, 1}, port));
        QCOMPARE(port.shown, QStringList {overtime_limit_message().text});
        QCOMPARE(c.pvl.p25, Decimal(12));
    }

    // The first row is the one that gets the question; each later row changes one condition of it,
    // and that alone must silence the question. The cycle letter is read without regard to case.
    void fund_question_only_where_the_fund_binds_data()
    {
        QTest::addColumn<QString>("praccykl");
        QTest::addColumn<QDate>("nastup");
        QTest::addColumn<int>("druh_pom");
        QTest::addColumn<bool>("asked");
        QTest::newRow("standard employee") << "A" << QDate(2005, 1, 1) << 1 << true;
        QTest::newRow("not the standard cycle") << "N" << QDate(2005, 1, 1) << 1 << false;
        QTest::newRow("not the standard cycle, lower case") << "n" << QDate(2005, 1, 1) << 1
                                                            << false;
        QTest::newRow("entered after the first day") << "A" << QDate(2007, 5, 2) << 1 << false;
        QTest::newRow("agreement") << "A" << QDate(2005, 1, 1) << 7 << false;
    }
    void fund_question_only_where_the_fund_binds()
    {
        QFETCH(QString, praccykl);
        QFETCH(QDate, nastup);
        QFETCH(int, druh_pom);
        QFETCH(bool, asked);
        Employee e = full_time_employee();
        e.praccykl = praccykl;
        e.nastup = nastup;
        e.druh_pom = druh_pom;
        // 15 days of the month's 21 with no absence to explain the other six: the part falls short
        // of the fund, which is what raises the question for a standard employee.
        const Part p = main_part(Decimal(15000), Decimal(15));
        Calculation c = prepared(e, {p});
        // One Yes is prepared for all the rows. Where the question is asked, Yes lets vypocet1 go
        // on and return true; where it is not, the answer stays unused and the count of questions
        // must be 0.
        ScriptedPort port({true});
        QVERIFY(vypocet1(c, {&p, 1}, port));
        QCOMPARE(port.asked.size(), asked ? 1 : 0);
    }

    // Both allowances go into osoh as one sum of 1500. The 16 hours added to the 128 worked are
    // the two holidays of May, which the absence from the 21st to the 25th does not touch. The
    // result keeps its hellers, unlike the wage of a part, which is rounded to crowns.
    void allowances_prorated_to_the_hours()
    {
        Employee e = full_time_employee();
        e.osobhod = Decimal(1000);
        e.pvedeni = Decimal(500);
        Part p = main_part(Decimal(20000), Decimal(16));
        Absence sick = absence("N", QDate(2007, 5, 21), QDate(2007, 5, 25));
        sick.pocpra = Decimal(5);
        sick.pochod = Decimal(40);
        Calculation c = prepared(e, {p}, {sick});
        ScriptedPort port;
        QVERIFY(vypocet1(c, {&p, 1}, port));
        // 1500 x (128 + 16) / 184
        QCOMPARE(c.pvl.osoh, dec("1173.91"));
    }

    // The proration and the minimum health base count the days of the main parts, not of the
    // part the screen happens to stand on.
    void allowances_prorated_whichever_part_is_current()
    {
        // The agreement part has no days of its own. If the share followed the current part, the
        // second pass would count 0 hours worked and osoh would drop far below 1000; both passes
        // must give the whole allowance and 21 days.
        Employee e = full_time_employee();
        e.osobhod = Decimal(1000);
        Part agreement;
        agreement.cprac = 1;
        agreement.typpp = QStringLiteral("DC");
        agreement.zakkcs = Decimal(500);
        const std::vector<Part> parts {main_part(), agreement};
        for (int current : {0, 1}) {
            Calculation c = prepared(e, parts, {}, may_2007_settings(), current);
            ScriptedPort port;
            QVERIFY(vypocet1(c, parts, port));
            QCOMPARE(c.pvl.osoh, Decimal(1000));
            QCOMPARE(c.ctx.pocdni, Decimal(21));
        }
    }

    // The top-up is the rounded minimum less the wage: 8000 - 7000 = 1000, 6261 - 5478 = 783, 8081
    // - 7560 = 521. For a monthly wage the minimum is reduced by the hours with holidays over 184,
    // for an hourly one it is the rate of 48.10 times the hours worked.
    void minimum_wage_top_up_data()
    {
        QTest::addColumn<Decimal>("monthly");
        QTest::addColumn<Decimal>("hourly");
        QTest::addColumn<Decimal>("days");
        QTest::addColumn<Decimal>("wage");
        QTest::addColumn<Decimal>("expected");
        QTest::newRow("monthly wage reaching the minimum") << Decimal(8000) << Decimal(0)
                                                           << Decimal(21) << Decimal(8000)
                                                           << Decimal(0);
        QTest::newRow("monthly wage below the minimum") << Decimal(7000) << Decimal(0)
                                                        << Decimal(21) << Decimal(7000)
                                                        << Decimal(1000);
        // 16 of 21 days: the minimum is 8000 x (128 + 16) / 184 = 6260.87, rounded 6261.
        QTest::newRow("monthly wage, part of the month") << Decimal(7000) << Decimal(0)
                                                         << Decimal(16) << Decimal(5478)
                                                         << Decimal(783);
        // 168 hours at 48.10 = 8080.80, rounded 8081.
        QTest::newRow("hourly wage below the minimum") << Decimal(0) << Decimal(45)
                                                       << Decimal(21) << Decimal(7560)
                                                       << Decimal(521);
    }
    void minimum_wage_top_up()
    {
        QFETCH(Decimal, monthly);
        QFETCH(Decimal, hourly);
        QFETCH(Decimal, days);
        QFETCH(Decimal, wage);
        QFETCH(Decimal, expected);
        Employee e = full_time_employee(monthly);
        e.zakmzdad = hourly;
        const Part p = main_part(wage, days);
        std::vector<Absence> rows;
        // A shorter part needs an absence for its missing days: 21 - 16 = 5 days, 40 hours.
        // Without it the part would fall short of the fund and the step would ask a question for
        // which this port has no answer.
        if (days < Decimal(21)) {
            Absence a = absence("V", QDate(2007, 5, 21), QDate(2007, 5, 25));
            a.pocpra = Decimal(5);
            a.pochod = Decimal(40);
            rows.push_back(a);
        }
        Calculation c = prepared(e, {p}, rows);
        ScriptedPort port;
        QVERIFY(vypocet1(c, {&p, 1}, port));
        QCOMPARE(c.pvl.minmzda, expected);
    }

    // Between the rounded minimum and the minimum itself the top-up would be negative: none.
    void minimum_wage_top_up_never_negative()
    {
        // The wage of 48.05 is under the minimum of 48.10 but over the rounded 48, so the plain
        // difference would be 48 - 48.05 = -0.05. It has to come out as 0, or the top-up would
        // lower the pay.
        Employee e = full_time_employee(Decimal(0));
        e.zakmzdad = dec("48.05");
        Part p = main_part(dec("48.05"), Decimal(0));
        p.prach = Decimal(1); // one hour: a minimum of 48.10, rounded 48
        Calculation c = prepared(e, {p});
        // One hour in a whole month is far below the fund, so a Yes is ready for the question.
        ScriptedPort port({true});
        QVERIFY(vypocet1(c, {&p, 1}, port));
        QCOMPARE(c.pvl.minmzda, Decimal(0));
    }

    // The paid amount is the average times the hours of the two May holidays: 110 x 16 = 1760. A
    // missing average gives 0 and a message, but a 0 that follows from the category or from a
    // monthly wage comes without one.
    void paid_holiday_amount_data()
    {
        QTest::addColumn<Decimal>("monthly");
        QTest::addColumn<int>("kateg");
        QTest::addColumn<QString>("plasva");
        QTest::addColumn<Decimal>("average");
        QTest::addColumn<Decimal>("expected");
        QTest::addColumn<bool>("warned");
        QTest::newRow("hourly paid worker") << Decimal(0) << 0 << "" << Decimal(110)
                                            << Decimal(1760) << false;
        QTest::newRow("hourly paid without an average")
            << Decimal(0) << 0 << "" << Decimal(0) << Decimal(0) << true;
        QTest::newRow("category 3 is not paid the amount")
            << Decimal(0) << 3 << "" << Decimal(110) << Decimal(0) << false;
        QTest::newRow("monthly paid is not paid the amount")
            << Decimal(20000) << 0 << "" << Decimal(110) << Decimal(0) << false;
        QTest::newRow("monthly paid with plasva A") << Decimal(20000) << 0 << "A" << Decimal(110)
                                                    << Decimal(1760) << false;
        QTest::newRow("plasva typed in lower case means yes")
            << Decimal(20000) << 0 << "a" << Decimal(110) << Decimal(1760) << false;
    }
    void paid_holiday_amount()
    {
        QFETCH(Decimal, monthly);
        QFETCH(int, kateg);
        QFETCH(QString, plasva);
        QFETCH(Decimal, average);
        QFETCH(Decimal, expected);
        QFETCH(bool, warned);
        Employee e = full_time_employee(monthly);
        // The hourly rate is set in the monthly rows as well, so it is the monthly wage, not a
        // missing rate, that keeps the amount from being paid there. The part's 16800 is this rate
        // times 168 hours.
        e.zakmzdad = Decimal(100);
        e.kateg = kateg;
        e.plasva = plasva;
        e.prunahpz = average;
        const Part p = main_part(Decimal(16800));
        Calculation c = prepared(e, {p});
        ScriptedPort port;
        QVERIFY(vypocet1(c, {&p, 1}, port));
        QCOMPARE(c.pvl.placsvat, expected);
        QCOMPARE(port.shown.contains(missing_average_message().text), warned);
    }

    // The absence from the 7th to the 11th covers the holiday of the 8th, so just the 1st is left:
    // 8 hours. For the same reason the part has 17 days and not 16, as one of the five absent
    // weekdays was no working day.
    void holiday_hours_of_the_holidays_worked_around()
    {
        Employee e = full_time_employee();
        Absence sick = absence("N", QDate(2007, 5, 7), QDate(2007, 5, 11));
        sick.pocpra = Decimal(5);
        sick.pochod = Decimal(40);
        const Part p = main_part(Decimal(20000), Decimal(17));
        Calculation c = prepared(e, {p}, {sick});
        ScriptedPort port;
        QVERIFY(vypocet1(c, {&p, 1}, port));
        QCOMPARE(c.pvl.svathod, Decimal(8));
    }

    // The supplement is all or nothing. One day short of the month gives 0, not a share such as
    // 700 x 176 / 184 = 669.57.
    void special_supplement_for_a_full_month()
    {
        Employee e = full_time_employee();
        e.zvlprisp = Decimal(700);
        Calculation full = prepared(e, {main_part()});
        // The port serves both runs with a single Yes. The full month does not need it; the 20-day
        // part has no absence for its missing day.
        ScriptedPort port({true});
        const Part p = main_part();
        QVERIFY(vypocet1(full, {&p, 1}, port));
        QCOMPARE(full.pvl.ostod, Decimal(700));
        const Part shorter = main_part(Decimal(19000), Decimal(20));
        Calculation part_month = prepared(e, {shorter});
        QVERIFY(vypocet1(part_month, {&shorter, 1}, port));
        QCOMPARE(part_month.pvl.ostod, Decimal(0));
    }
};

// The program runs on a QCoreApplication, so no display is needed. The moc include after it is
// required because a class with Q_OBJECT is defined in this .cpp and not in a header.
QTEST_GUILESS_MAIN(TstGross)
#include "tst_gross.moc"
