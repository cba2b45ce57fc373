/*
 * Checks the computed Czech calendar: Easter dates, the working days and holidays of single
 * months, whole years, and the number of holidays in a year. The month figures build on the Easter
 * date, since Good Friday and Easter Monday move with it. Month rows are compared with figures
 * written by hand, while the year test counts weekdays on its own and needs no table.
 */
#include "personnel/core/calendar.h"

#include <QTest>

using namespace kiv::personnel;

// Lets QTest carry a MonthCalendar in a data column; addColumn and QFETCH need the type known to
// QVariant.
Q_DECLARE_METATYPE(MonthCalendar)

namespace {
// Holiday days not given stay 0, and the comparison expects month_calendar to leave its unused
// places 0 as well.
MonthCalendar cal(int working, int holidays, int sv1 = 0, int sv2 = 0, int sv3 = 0)
{
    MonthCalendar c;
    c.working_days = working;
    c.holidays = holidays;
    c.holiday_days = { sv1, sv2, sv3 };
    return c;
}
} // namespace

class TstCalendar : public QObject
{
    Q_OBJECT
private slots:
    void easter_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<QDate>("sunday");
        QTest::newRow("2007") << 2007 << QDate(2007, 4, 8);
        QTest::newRow("2016, March") << 2016 << QDate(2016, 3, 27);
        QTest::newRow("2019, late") << 2019 << QDate(2019, 4, 21);
        QTest::newRow("2024") << 2024 << QDate(2024, 3, 31);
        // 25 April is the latest date Easter can fall on, so this row tests the upper edge of the
        // calculation.
        QTest::newRow("2038, latest") << 2038 << QDate(2038, 4, 25);
    }
    void easter()
    {
        QFETCH(int, year);
        QFETCH(QDate, sunday);
        QCOMPARE(easter_sunday(year), sunday);
    }

    void months_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<MonthCalendar>("expected");
        // The year the fixed table of the old calendar was written for.
        QTest::newRow("2007-01") << 2007 << 1 << cal(22, 1, 1);
        QTest::newRow("2007-02") << 2007 << 2 << cal(20, 0);
        QTest::newRow("2007-03") << 2007 << 3 << cal(22, 0);
        // April 2007 has 21 weekdays. Easter Monday on the 9th takes one and leaves 20; Good
        // Friday on the 6th is still a working day.
        QTest::newRow("2007-04") << 2007 << 4 << cal(20, 1, 9);
        QTest::newRow("2007-05") << 2007 << 5 << cal(21, 2, 1, 8);
        QTest::newRow("2007-06") << 2007 << 6 << cal(21, 0);
        QTest::newRow("2007-07") << 2007 << 7 << cal(20, 2, 5, 6);
        QTest::newRow("2007-08") << 2007 << 8 << cal(23, 0);
        QTest::newRow("2007-09") << 2007 << 9 << cal(19, 1, 28);
        QTest::newRow("2007-10") << 2007 << 10 << cal(23, 0);
        // 17 November 2007 is a Saturday. A holiday on a weekend is neither counted nor listed, so
        // the month shows none.
        QTest::newRow("2007-11") << 2007 << 11 << cal(22, 0);
        QTest::newRow("2007-12") << 2007 << 12 << cal(18, 3, 24, 25, 26);
        // 2024: Good Friday 29 March, Easter Monday 1 April; 6 July, 28 September and 17 November
        // fall on a weekend.
        QTest::newRow("2024-01") << 2024 << 1 << cal(22, 1, 1);
        QTest::newRow("2024-02") << 2024 << 2 << cal(21, 0);
        QTest::newRow("2024-03") << 2024 << 3 << cal(20, 1, 29);
        QTest::newRow("2024-04") << 2024 << 4 << cal(21, 1, 1);
        QTest::newRow("2024-05") << 2024 << 5 << cal(21, 2, 1, 8);
        QTest::newRow("2024-06") << 2024 << 6 << cal(20, 0);
        QTest::newRow("2024-07") << 2024 << 7 << cal(22, 1, 5);
        QTest::newRow("2024-08") << 2024 << 8 << cal(22, 0);
        QTest::newRow("2024-09") << 2024 << 9 << cal(21, 0);
        QTest::newRow("2024-10") << 2024 << 10 << cal(22, 1, 28);
        QTest::newRow("2024-11") << 2024 << 11 << cal(21, 0);
        QTest::newRow("2024-12") << 2024 << 12 << cal(19, 3, 24, 25, 26);
        // Good Friday counts from 2016 on only.
        QTest::newRow("2015-04, no Good Friday") << 2015 << 4 << cal(21, 1, 6);
        // 23 weekdays less Good Friday on the 25th and Easter Monday on the 28th give 21.
        QTest::newRow("2016-03, both Easter days") << 2016 << 3 << cal(21, 2, 25, 28);
    }
    void months()
    {
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(MonthCalendar, expected);
        const MonthCalendar got = month_calendar(year, month);
        QCOMPARE(got.working_days, expected.working_days);
        QCOMPARE(got.holidays, expected.holidays);
        QCOMPARE(got.holiday_days, expected.holiday_days);
    }

    void a_year_has_all_its_weekdays()
    {
        for (int year : { 2007, 2016, 2024, 2025 }) {
            const auto months = year_calendar(year);
            int weekdays = 0;
            for (QDate d(year, 1, 1); d.year() == year; d = d.addDays(1))
                weekdays += d.dayOfWeek() <= 5 ? 1 : 0;
            int counted = 0;
            // Working days and holidays add up to the weekdays only because weekend holidays are
            // left out of the month's count; counting one would make the sum too high.
            for (const MonthCalendar& m : months)
                counted += m.working_days + m.holidays;
            QCOMPARE(counted, weekdays);
        }
    }
    void holidays_of_a_year()
    {
        // This list holds weekend holidays too, unlike the months. Good Friday makes the
        // difference between 12 and 13.
        QCOMPARE(czech_public_holidays(2015).size(), std::size_t(12));
        QCOMPARE(czech_public_holidays(2016).size(), std::size_t(13));
    }
};

QTEST_GUILESS_MAIN(TstCalendar)
#include "tst_calendar.moc"
