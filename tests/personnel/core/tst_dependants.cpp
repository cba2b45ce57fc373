/*
 * Checks the two child tables of an employee, vyzosoby for dependants and soubpp for concurrent
 * employments. A stage function appends a row to a cursor and returns an empty string, or returns
 * a refusal text and leaves the cursor unchanged; the caller then calls store(). show_rows_of
 * narrows a cursor to one employee and, during a new entry, to the rows noted in its NewEntry.
 */
#include "data_set.h"
#include "personnel/core/dependants.h"

#include <QTest>

using namespace kiv::personnel;
using kiv::db::Cursor;
using kiv::db::Session;
using kiv::decimal::Decimal;

namespace {

// The stage functions accept these rights and refuse Rights {}.
const Rights clerk { true, false };

} // namespace

class TstDependants : public QObject
{
    Q_OBJECT
private slots:
    void a_dependant_is_stored_as_the_window_gives_it_data()
    {
        QTest::addColumn<QString>("rodci");
        QTest::addColumn<QDate>("typed_date");
        QTest::addColumn<QDate>("stored_date");
        QTest::newRow("with a birth number")
            << "0551011234" << QDate(2005, 1, 1) << QDate(2005, 1, 1);
        // The date is typed but dropped: without a birth number the stored row has a null date.
        QTest::newRow("without one the date stays empty")
            << "  " << QDate(2005, 1, 1) << QDate();
    }
    void a_dependant_is_stored_as_the_window_gives_it()
    {
        QFETCH(QString, rodci);
        QFETCH(QDate, typed_date);
        QFETCH(QDate, stored_date);
        PersonnelDataSet ds;
        Session s = ds.session();
        Cursor c = s.open("vyzosoby");
        QVERIFY(
            stage_dependant(c, 7, { "  Eva Nováková ", typed_date, Decimal(2), rodci, 1 }, clerk)
                .isEmpty());
        QVERIFY(c.store().ok());
        QCOMPARE(c.integer(u"cprac"), 7);
        QCOMPARE(c.text(u"jmeno"), QStringLiteral("Eva Nováková"));
        QCOMPARE(c.date(u"dat_nar"), stored_date);
        QCOMPARE(c.text(u"rodci"), rodci.trimmed().isEmpty() ? QString() : rodci);
        QCOMPARE(c.integer(u"invalidita"), 2);
        QCOMPARE(c.integer(u"druh"), 1);
    }

    void leading_number_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("number");
        QTest::newRow("whole") << "1" << "1";
        QTest::newRow("decimal comma and words") << "0,5 úvazku" << "0.5";
        QTest::newRow("blanks before") << "  2,25" << "2.25";
        // Only the comma separates decimals, so reading stops at the point and "1.5" gives 1,
        // while "2,25" gives 2.25.
        QTest::newRow("a point ends the number") << "1.5" << "1";
        QTest::newRow("no number first") << "půl" << "0";
        QTest::newRow("empty") << "" << "0";
        QTest::newRow("comma without decimals") << "3, hod" << "3";
    }
    void leading_number()
    {
        QFETCH(QString, typed);
        QFETCH(QString, number);
        // The name is qualified because this test slot is also called leading_number and would
        // hide the function.
        QCOMPARE(kiv::personnel::leading_number(typed), *Decimal::parse(number));
    }

    void a_concurrent_employment_without_a_category_is_thp()
    {
        PersonnelDataSet ds;
        Session s = ds.session();
        Cursor c = s.open("soubpp");
        // No category chosen is std::nullopt and is stored as 3, the code for THP.
        QVERIFY(stage_concurrent(c, 3, { "DPČ", "10", "0,5", std::nullopt }, clerk).isEmpty());
        QVERIFY(c.store().ok());
        QCOMPARE(c.integer(u"kateg"), 3);
        QCOMPARE(c.number(u"uvazek"), *Decimal::parse("0.5"));
        // A chosen 0 is kept as 0, so it must not be treated like std::nullopt. "nic" holds no
        // number, and the working time becomes 0.
        QVERIFY(stage_concurrent(c, 3, { "", "", "nic", 0 }, clerk).isEmpty());
        QVERIFY(c.store().ok());
        QCOMPARE(c.integer(u"kateg"), 0);
        QCOMPARE(c.number(u"uvazek"), Decimal());
        // A working time too big for the field is refused in Czech, nothing appended.
        const QString refused = stage_concurrent(c, 3, { "", "", "123456", 0 }, clerk);
        QVERIFY(!refused.isEmpty());
        QVERIFY(!c.any_changed());
    }

    void the_window_shows_one_employees_rows()
    {
        PersonnelDataSet ds;
        Session s = ds.session();
        Cursor c = s.open("vyzosoby");
        // One row for employee 1 and two for employee 2, so the filter has something to leave out.
        for (int cprac : { 1, 2, 2 }) {
            QVERIFY(stage_dependant(c, cprac, { "X", {}, {}, {}, 0 }, clerk).isEmpty());
            QVERIFY(c.store().ok());
        }
        show_rows_of(c, 2);
        QCOMPARE(c.count(), 2);
        NewEntry entry;
        // The entry has number 2 but no noted rows yet, so the two rows already stored under 2
        // stay hidden.
        entry.begin(2);
        show_rows_of(c, 2, &entry);
        QCOMPARE(c.count(), 0); // rows under the number that are not this entry's
        QVERIFY(stage_dependant(c, 2, { "Y", {}, {}, {}, 0 }, clerk).isEmpty());
        QVERIFY(c.store().ok());
        // A row has to be noted after its store, when its record number is known. Without the note
        // the entry's filter would not show it.
        entry.note_row("vyzosoby", c.recno());
        show_rows_of(c, 2, &entry);
        QCOMPARE(c.count(), 1);
        QCOMPARE(c.text(u"jmeno"), QStringLiteral("Y"));
    }

    void without_the_right_nothing_is_appended()
    {
        PersonnelDataSet ds;
        Session s = ds.session();
        Cursor v = s.open("vyzosoby");
        Cursor p = s.open("soubpp");
        QVERIFY(!stage_dependant(v, 1, {}, Rights {}).isEmpty());
        QVERIFY(!stage_concurrent(p, 1, {}, Rights {}).isEmpty());
        QVERIFY(!v.any_changed());
        QVERIFY(!p.any_changed());
    }
};

QTEST_GUILESS_MAIN(TstDependants)
#include "tst_dependants.moc"
