// "Výpočet mzdy" of one employee as a whole: what one run leaves for the next, which part
// takes an absence's compensation, and what a run that stops leaves.
#include "fixtures.h"
#include "scripted_port.h"

#include "calculation/core/run.h"

#include <QTest>

using namespace kiv::calculation;
using namespace kiv::calculation::test;
using kiv::inputs::Absence;

namespace {
// The parts come in by value and are stamped with the employee's cprac, so the same fixture part
// serves any employee, as the officer numbered 2 needs below. Absences stay empty; a test that
// wants them fills m.absences afterwards.
EmployeeMonth month_of(const Employee& e, std::vector<Part> parts)
{
    EmployeeMonth m;
    m.employee = e;
    for (Part& p : parts)
        p.cprac = e.cprac;
    m.parts = std::move(parts);
    return m;
}

// Sets just the number and the kind. The other fields keep their defaults, because these parts go
// straight to nahrady_of_part and never through a run.
Part part_of_kind(const char* kind)
{
    Part p;
    p.cprac = 1;
    p.typpp = QString::fromLatin1(kind);
    return p;
}

// The dates are the same two days in May for each absence, which leaves the kind, the link in
// `part` and the amount in kcsabs as the differences between rows.
Absence compensation(const QString& kind, const QString& part, Decimal amount)
{
    Absence a = absence(kind, QDate(2007, 5, 14), QDate(2007, 5, 15), part);
    a.kcsabs = amount;
    return a;
}
} // namespace

class TstRun : public QObject
{
    Q_OBJECT
private slots:
    // The flags and free amount of the pension and life contributions belong to the employee
    // whose step 1 computed them: an officer calculated after an employee whose contribution
    // was taxed gets exactly the payslip he gets alone.
    void state_of_one_employee_never_reaches_the_next()
    {
        const auto settings = may_2007_settings();
        Employee first = full_time_employee();
        first.pripojist = Decimal(3000);
        first.zivpoj = Decimal(2500);
        first.prohlaseni = QStringLiteral("A");
        Employee officer = full_time_employee(Decimal(0));
        officer.cprac = 2;
        officer.druh_pom = 0;
        officer.prohlaseni = QStringLiteral("A");
        // Paid for no days and with prach at 0, so the 6000 is his whole gross and, with no
        // premiums for kind 0, also his tax base.
        Part reward = main_part(Decimal(6000), Decimal(0));
        reward.prach = Decimal(0);

        ScriptedPort port;
        const RunResult a = vypocet_mzdy(settings, month_of(first, {main_part()}), false, port);
        // Guards the test itself: if the first run did not raise both flags, there would be
        // nothing to leak and the checks below would pass without proving anything.
        QVERIFY(a.calc.state.pp_ano && a.calc.state.zv_ano);
        const RunResult after = vypocet_mzdy(settings, month_of(officer, {reward}), false, port);
        // The same input once more, now following the officer's own run instead of the taxed
        // employee's. A payslip that depended on the preceding run would differ between the two.
        const RunResult alone = vypocet_mzdy(settings, month_of(officer, {reward}), false, port);
        QCOMPARE(after.outcome, RunOutcome::Computed);
        QVERIFY(!after.calc.state.pp_ano && !after.calc.state.zv_ano);
        // 5 % of his own gross: 6000 gives 300. A value kept from the first employee would come
        // from that employee's wage.
        QCOMPARE(after.calc.state.fikt_vymer, Decimal(300));
        QCOMPARE(after.calc.pvl, alone.calc.pvl);
        QCOMPARE(after.calc.pvl.danzakl, Decimal(6000));
    }

    void compensations_taken_by_their_own_part_data()
    {
        QTest::addColumn<QStringList>("kinds");
        QTest::addColumn<QStringList>("links");
        QTest::addColumn<QList<int>>("expected"); // per part, in crowns
        // Absences: D 300, S 200, N 1000 (a benefit, no compensation), V 50.
        QTest::newRow("one letter goes to the first part of that letter only")
            << QStringList {"A0", "B0", "B1"} << QStringList {"B", "B", "B", "B"}
            << QList<int> {0, 550, 0};
        // D 300 and V 50 meet in the last part, 350, since the link b1 matches the kind B1
        // whatever the case. S 200 goes to B0, and the 1000 of N, though linked to B1, is not
        // added.
        QTest::newRow("the full kind names the part")
            << QStringList {"A0", "B0", "B1"} << QStringList {"B1", "B0", "B1", "b1"}
            << QList<int> {0, 200, 350};
        // 300 + 200 + 50 land in the first part and nothing in its twin, so that an amount linked
        // to both is not paid twice.
        QTest::newRow("two parts of the same full kind: the first")
            << QStringList {"C1", "C1"} << QStringList {"C1", "C1", "C1", "C1"}
            << QList<int> {550, 0};
        QTest::newRow("a letter of no part goes nowhere") << QStringList {"A0", "B0"}
                                                          << QStringList {"C", "C", "C", "C"}
                                                          << QList<int> {0, 0};
    }
    void compensations_taken_by_their_own_part()
    {
        QFETCH(QStringList, kinds);
        QFETCH(QStringList, links);
        QFETCH(QList<int>, expected);
        std::vector<Part> parts;
        for (const QString& k : kinds)
            parts.push_back(part_of_kind(qPrintable(k)));
        // The links are read by position, so each row of the table must give four of them, in the
        // order D, S, N, V.
        const std::vector<Absence> absences {
            compensation("D", links[0], Decimal(300)), compensation("S", links[1], Decimal(200)),
            compensation("N", links[2], Decimal(1000)), compensation("V", links[3], Decimal(50))};
        // The function gets the whole list and an index, not a single part: whether a part is the
        // first of its letter or kind depends on the parts before it.
        for (std::size_t i = 0; i < parts.size(); ++i)
            QCOMPARE(nahrady_of_part(parts, i, absences), Decimal(expected[int(i)]));
    }

    void stopped_run_gives_no_payslip()
    {
        Employee e = full_time_employee();
        // The one scripted answer is No, and the run ends as refused on it.
        ScriptedPort port({false});
        const RunResult r =
            vypocet_mzdy(may_2007_settings(), month_of(e, {main_part(Decimal(5000), Decimal(5))}),
                         false, port);
        QCOMPARE(r.outcome, RunOutcome::Refused);
        // Nothing half computed may stay behind: the payslip equals a default one and the list of
        // deductions is empty.
        QCOMPARE(r.calc.pvl, Payslip());
        QVERIFY(r.calc.ptrv.empty());
    }

    void decisive_quarter_warning_does_not_stop_the_run()
    {
        auto s = settings_with_calendar(QStringLiteral("062007"), 21, {});
        Employee e = full_time_employee();
        // 19 days worked and the 2 days of sickness set below fill the 21 days of the June
        // calendar.
        EmployeeMonth m = month_of(e, {main_part(Decimal(20000), Decimal(19))});
        Absence sick = absence("N", QDate(2007, 6, 4), QDate(2007, 6, 5));
        sick.pocpra = Decimal(2);
        sick.pochod = Decimal(16);
        m.absences = {sick};
        ScriptedPort port;
        const RunResult r = vypocet_mzdy(s, m, false, port);
        QCOMPARE(r.outcome, RunOutcome::Computed);
        // The list is compared whole, so a second message, or none, fails the test as well.
        QCOMPARE(port.first_lines(), QStringList {"Pozor,rozhodné období!"});
    }

    void settings_refusals_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("message");
        QTest::newRow("no VO row") << "VO"
                                   << "V nastavení chybí řádek VO s výplatním obdobím. "
                                      "Výpočet mzdy nelze provést.";
        QTest::newRow("no P1 row") << "P1"
                                   << "V nastavení chybí řádek P1 (přesčasy, odbory). Výpočet "
                                      "mzdy nelze provést.";
        // The message names the month by its number, 05, while the flag cleared for it is
        // has_month[4], counted from 0.
        QTest::newRow("no month row") << "month"
                                      << "V kalendáři chybí měsíc 05. Výpočet mzdy nelze "
                                         "provést.";
        QTest::newRow("period not valid") << "period"
                                          << "Výplatní období v nastavení (152007) není platné. "
                                             "Výpočet mzdy nelze provést.";
        // Period 13 gets a message of its own, unlike 15, which is no valid period at all.
        QTest::newRow("period 13") << "13"
                                   << "Výplatní období 13/2007 čeká na roční uzávěrku. Výpočet "
                                      "mzdy nelze provést.";
    }
    void settings_refusals()
    {
        QFETCH(QString, what);
        QFETCH(QString, message);
        // Starts from settings that are complete and breaks one thing per row, so the refusal can
        // come from that one alone. A tag without a branch below would leave them intact and the
        // run would not be refused.
        auto s = may_2007_settings();
        if (what == u"VO")
            s.has_vo = false;
        else if (what == u"P1")
            s.has_p1 = false;
        else if (what == u"month")
            s.has_month[4] = false;
        else if (what == u"period")
            s.vo = QStringLiteral("152007");
        else if (what == u"13")
            s.vo = QStringLiteral("132007");
        ScriptedPort port;
        const RunResult r = vypocet_mzdy(s, month_of(full_time_employee(), {main_part()}), false,
                                         port);
        QCOMPARE(r.outcome, RunOutcome::Refused);
        QCOMPARE(r.refusal, message);
        // The text returned in the result is also shown to the user, once and with no other
        // message beside it.
        QCOMPARE(port.shown, QStringList {message});
    }
};

QTEST_GUILESS_MAIN(TstRun)
#include "tst_run.moc"
