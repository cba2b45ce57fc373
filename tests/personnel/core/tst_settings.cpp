/*
 * Checks how Settings turns the raw fields of its rows into typed answers: flags, supplements,
 * overtime rates, the period and the month calendars. Every test builds its own Settings in memory
 * and sets fields directly, so no session or stored table takes part. The flag test runs once for
 * each data row, the others once.
 */
#include "personnel/core/settings.h"

#include <QTest>

using namespace kiv::personnel;

class TstSettings : public QObject
{
    Q_OBJECT
private slots:
    void flags_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("a_flag"); // flags that take only "A"
        QTest::addColumn<bool>("benefits"); // P2 ucet takes "A" and "a"
        QTest::newRow("A") << "A" << true << true;
        QTest::newRow("a") << "a" << false << true;
        QTest::newRow("N") << "N" << false << false;
        QTest::newRow("empty") << "" << false << false;
    }
    void flags()
    {
        QFETCH(QString, value);
        QFETCH(bool, a_flag);
        QFETCH(bool, benefits);
        Settings s;
        // The same value goes into four fields, so one data row checks four flags; with "a" the
        // first three answer false and benefits_computed() answers true.
        s.row_p1.prum4 = value;
        s.row_p1.prum5 = value;
        s.row_vo.kod1 = value;
        s.row_p2.ucet = value;
        QCOMPARE(s.union_fee_on_sickness_benefits(), a_flag);
        QCOMPARE(s.holiday_in_average(), a_flag);
        QCOMPARE(s.takes_part_in_survey(), a_flag);
        QCOMPARE(s.benefits_computed(), benefits);
    }

    void supplements()
    {
        Settings s;
        // The name has no uniform field: supplement 1 takes it from banka, 2 from tiskarna and 7
        // from text7. Rate, method and average flag come from saz, kod and prum with the
        // supplement's own number.
        s.row_p2.banka = "noční";
        s.row_p2.saz1 = 10;
        s.row_p2.kod1 = "P";
        s.row_p2.prum1 = "N";
        s.row_p2.text7 = "sobota";
        s.row_p2.saz7 = 25;
        s.row_p2.kod7 = "S";
        s.row_p2.prum7 = "a";
        s.row_p2.tiskarna = "svátek";
        s.row_p2.kod2 = "X";
        const auto all = s.supplements();
        QCOMPARE(all[0].name, QStringLiteral("noční"));
        QCOMPARE(all[0].rate, kiv::decimal::Decimal(10));
        QCOMPARE(all[0].method, SupplementMethod::ByAverage);
        QVERIFY(!all[0].in_average);
        QCOMPARE(all[1].name, QStringLiteral("svátek"));
        QCOMPARE(all[1].method, SupplementMethod::NotComputed);
        // Supplement 3 has no field set: an empty code means a rate per hour, and an empty average
        // flag counts as yes, while "N" on supplement 1 means no.
        QCOMPARE(all[2].method, SupplementMethod::PerHour);
        QVERIFY(all[2].in_average);
        QCOMPARE(all[6].number, 7);
        QCOMPARE(all[6].name, QStringLiteral("sobota"));
        QCOMPARE(all[6].method, SupplementMethod::ByMonthlyWage);
        QVERIFY(all[6].in_average);
    }

    void rates_from_text()
    {
        Settings s;
        s.row_p1.obsah1 = "25";
        // Text that is not a number gives the rate 0 instead of an error.
        s.row_p2.obsah1 = "x";
        QCOMPARE(s.overtime_rate1(), kiv::decimal::Decimal(25));
        QCOMPARE(s.overtime_rate2(), kiv::decimal::Decimal(0));
    }

    void period_and_calendar()
    {
        Settings s;
        s.vo = "032024";
        QCOMPARE(s.period()->shown(), QStringLiteral("03/2024"));
        // The first two digits are the month, and 14 is no month of a period, so the optional
        // comes back empty.
        s.vo = "142026";
        QVERIFY(!s.period().has_value());
        s.month_row(3) = { "20", 1, 29, 0, 0 };
        // The month is counted from 1, and the text "20" comes out as the number 20.
        const MonthCalendar c = s.calendar(3);
        QCOMPARE(c.working_days, 20);
        QCOMPARE(c.holidays, 1);
        QCOMPARE(c.holiday_days, (std::array<int, 3> { 29, 0, 0 }));
        QCOMPARE(month_klic(3), QStringLiteral("03"));
        QCOMPARE(month_klic(12), QStringLiteral("12"));
    }
};

QTEST_GUILESS_MAIN(TstSettings)
#include "tst_settings.moc"
