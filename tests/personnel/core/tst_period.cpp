/*
 * Checks how a period is read, shown, advanced and ordered, where its stored text is two digits of
 * month followed by four of year and the month may run to 13. Period::from_vo takes just the
 * stored form, while period_from_typed also accepts a slash or a blank beside a one-digit month
 * and answers with either a Period or a refusal text. Three of the tests are table-driven: a slot
 * ending in _data fills the rows that QtTest feeds one by one to the slot of the same name.
 */
#include "personnel/core/period.h"

#include <QTest>

using namespace kiv::personnel;

class TstPeriod : public QObject
{
    Q_OBJECT
private slots:
    void stored_data()
    {
        QTest::addColumn<QString>("vo");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("year");
        QTest::newRow("March") << "032024" << true << 3 << 2024;
        QTest::newRow("month 13") << "132024" << true << 13 << 2024;
        // For a refused row the month and year are fillers; the test reads them only when valid is
        // true.
        QTest::newRow("month 00") << "002024" << false << 0 << 0;
        QTest::newRow("month 14") << "142026" << false << 0 << 0;
        QTest::newRow("short year") << "03202" << false << 0 << 0;
        // Stored text is taken strictly: this is refused here, though period_normal_form turns the
        // same text into 032024.
        QTest::newRow("blank in it") << "3 2024" << false << 0 << 0;
        QTest::newRow("empty") << "" << false << 0 << 0;
    }
    void stored()
    {
        QFETCH(QString, vo);
        QFETCH(bool, valid);
        QFETCH(int, month);
        QFETCH(int, year);
        const auto p = Period::from_vo(vo);
        QCOMPARE(p.has_value(), valid);
        // The comparison above leaves the test on a mismatch, so the optional holds a value
        // whenever this branch is entered.
        if (valid) {
            QCOMPARE(p->month(), month);
            QCOMPARE(p->year(), year);
            QCOMPARE(p->vo(), vo);
        }
    }
    void shown_and_parts()
    {
        const Period p = Period::of(3, 2024);
        QCOMPARE(p.shown(), QStringLiteral("03/2024"));
        QCOMPARE(p.month_text(), QStringLiteral("03"));
        QCOMPARE(p.year_text(), QStringLiteral("2024"));
        QVERIFY(!p.is_month_13());
        QVERIFY(Period::of(13, 2024).is_month_13());
    }
    void advancing()
    {
        QCOMPARE(Period::of(1, 2024).next_month().vo(), QStringLiteral("022024"));
        // December is followed by month 13 of the same year. The year changes through
        // january_of_next_year, which takes 132024 to 012025.
        QCOMPARE(Period::of(12, 2024).next_month().vo(), QStringLiteral("132024"));
        QCOMPARE(Period::of(13, 2024).january_of_next_year().vo(), QStringLiteral("012025"));
    }
    void periods_of_a_year_order_as_text()
    {
        // Works because the month has a leading zero: 092024 sorts before 102024. Across years the
        // text order fails, as 012025 sorts before 122024.
        QVERIFY(Period::of(9, 2024).vo() < Period::of(10, 2024).vo());
        QVERIFY(Period::of(12, 2024).vo() < Period::of(13, 2024).vo());
    }
    void normal_form_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("normal");
        QTest::newRow("as stored") << "032024"
                                   << "032024";
        QTest::newRow("blank before the month") << " 32024"
                                                << "032024";
        QTest::newRow("blank after the month") << "3 2024"
                                               << "032024";
        QTest::newRow("surrounding blanks") << "032024  "
                                            << "032024";
    }
    void normal_form()
    {
        QFETCH(QString, typed);
        QFETCH(QString, normal);
        QCOMPARE(period_normal_form(typed), normal);
    }
    void typed_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored"); // empty: refused
        QTest::newRow("valid") << "032024"
                               << "032024";
        QTest::newRow("with the slash") << "03/2024"
                                        << "032024";
        QTest::newRow("one-digit month, blank before") << " 32024"
                                                       << "032024";
        QTest::newRow("one-digit month, blank after") << "3 2024"
                                                      << "032024";
        QTest::newRow("month 13") << "132024"
                                  << "132024";
        QTest::newRow("month 14") << "142026"
                                  << "";
        QTest::newRow("month 00") << "002026"
                                  << "";
        QTest::newRow("two-digit year") << "0324  "
                                        << "";
        QTest::newRow("three-digit year") << "03202 "
                                          << "";
        QTest::newRow("letters") << "ab2024"
                                 << "";
        QTest::newRow("empty") << "      "
                               << "";
    }
    void typed()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        const auto r = period_from_typed(typed);
        if (stored.isEmpty()) {
            QVERIFY(std::holds_alternative<QString>(r));
            // One refusal text serves each kind of bad input in the table. The alternative is
            // tested before std::get, which throws when the variant holds the other type.
            QCOMPARE(std::get<QString>(r), QString::fromUtf16(period_refusal));
        } else {
            QVERIFY(std::holds_alternative<Period>(r));
            QCOMPARE(std::get<Period>(r).vo(), stored);
        }
    }
};

QTEST_GUILESS_MAIN(TstPeriod)
#include "tst_period.moc"
