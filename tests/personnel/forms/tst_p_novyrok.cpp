// The calendar of a new year offscreen: the question, the calendar of the current period's year
// written into the month rows, "Nastaveno" only after a stored calendar, a period that names no
// year, a missing month row.
#include "personnel/core/settings_edits.h"
#include "personnel/forms/p_novyrok.h"
#include "tests/personnel/forms/settings_forms_fixture.h"

#include <QtTest>

using namespace kiv;
using kiv::db::Value;
using kiv::personnel::forms::p_novyrok;
using kiv::common::MessageAnswer;
using kiv::common::MessageButtons;
using kiv::common::MessageIcon;
using settings_fixture::DataSet;

namespace {

// The message box is compared with this text character by character, so the blank after the
// question mark counts too.
const QString question
    = QStringLiteral("Tato operace nastaví kalendář na odpovídající data, POKRAČOVAT ? ");

// The five calendar columns of a month row as "obsah1 obsah2 sv1 sv2 sv3".
QString month_on_disk(DataSet& d, const QString& klic)
{
    // obsah1 is read as the stored text, so a leading blank or zero in it would show; the other
    // four are read as whole numbers. January 2007 comes out as "22 1 1 0 0".
    QStringList parts { d.disk(klic, QStringLiteral("obsah1")).text() };
    for (const char* column : { "obsah2", "sv1", "sv2", "sv3" })
        parts << QString::number(d.disk(klic, QString::fromLatin1(column)).integer());
    return parts.join(u' ');
}

} // namespace

// Qt Test runs the private slots in the order of their declaration. Each test builds its own
// DataSet, so no test sees the month rows another one has written.
class TstPNovyrok : public QObject
{
    Q_OBJECT

private slots:
    void no_leaves_the_month_rows_unchanged();
    // A slot whose name ends in _data is no test: Qt Test calls it first to fill the table, then
    // runs the slot of the same name once for each row.
    void yes_writes_the_calendar_of_the_periods_year_data();
    void yes_writes_the_calendar_of_the_periods_year();
    void nastaveno_only_when_the_calendar_was_stored();
    void a_period_that_names_no_year_is_refused();
    void a_missing_month_row_is_skipped();
};

void TstPNovyrok::no_leaves_the_month_rows_unchanged()
{
    DataSet d;
    const settings_fixture::Snapshot before = d.snapshot();
    p_novyrok form(*d.context);
    form.show();
    QCOMPARE(form.objectName(), QStringLiteral("p_novyrok"));
    QCOMPARE(form.windowTitle(), QStringLiteral("Nový rok-kalendář"));
    QCOMPARE(form.Cmd1->text(), QStringLiteral("Změna kalendáře"));
    QCOMPARE(form.Cmd1->toolTip(), QStringLiteral("Změna kalendáře"));
    // The answer is queued before the key press, because the question is asked and answered while
    // keyClick is still running.
    d.port.answer(MessageAnswer::no);
    QTest::keyClick(form.Cmd1, Qt::Key_Return); // Enter presses the button
    QVERIFY(settings_fixture::differences(before, d.snapshot()).isEmpty());
    const auto boxes = d.port.boxes();
    QCOMPARE(int(boxes.size()), 1);
    QCOMPARE(boxes[0].text, question);
    QCOMPARE(boxes[0].title, QStringLiteral("Hlášení"));
    QCOMPARE(boxes[0].icon, MessageIcon::information);
    QCOMPARE(boxes[0].buttons, MessageButtons::yes_no);
    // Button 2 of a yes/no box is No, so a second Enter pressed by mistake leaves the calendar as
    // it was.
    QCOMPARE(boxes[0].default_button, 2);
    settings_fixture::expect_all_answered(d.port);
}

void TstPNovyrok::yes_writes_the_calendar_of_the_periods_year_data()
{
    QTest::addColumn<QString>("period");
    QTest::addColumn<QStringList>("months"); // "01" to "12"; empty entries are not checked
    // The five values are the working days, the number of holidays that fall on a weekday, and the
    // days of those holidays. May 2007 has 23 weekdays; the 1st and the 8th are both Tuesdays,
    // which gives "21 2 1 8 0". A holiday at a weekend is not listed: 28 October 2007 is a Sunday,
    // so October stays "23 0 0 0 0".
    QTest::newRow("2007, the year of the old fixed table")
        << "052007"
        << QStringList { "22 1 1 0 0", "20 0 0 0 0", "22 0 0 0 0", "20 1 9 0 0", "21 2 1 8 0",
               "21 0 0 0 0", "20 2 5 6 0", "23 0 0 0 0", "19 1 28 0 0", "23 0 0 0 0", "22 0 0 0 0",
               "18 3 24 25 26" };
    // Good Friday 29 March, Easter Monday 1 April.
    QTest::newRow("2024") << "032024"
                          << QStringList { "22 1 1 0 0", "21 0 0 0 0", "20 1 29 0 0", "21 1 1 0 0",
                                 "21 2 1 8 0", "20 0 0 0 0", "22 1 5 0 0", "22 0 0 0 0",
                                 "21 0 0 0 0", "22 1 28 0 0", "21 0 0 0 0", "19 3 24 25 26" };
    // December closed: the year is still that of the period.
    QTest::newRow("month 13 of 2024")
        << "132024"
        << QStringList { "", "", "20 1 29 0 0", "21 1 1 0 0", "", "", "", "", "", "", "", "" };
    // After the year closing: January of the next year.
    QTest::newRow("2026") << "012026"
                          << QStringList { "21 1 1 0 0", "", "", "20 2 3 6 0", "", "", "", "", "",
                                 "", "", "" };
}

void TstPNovyrok::yes_writes_the_calendar_of_the_periods_year()
{
    QFETCH(QString, period);
    QFETCH(QStringList, months);
    // The period is two digits of the month and four of the year; the calendar depends on the year
    // alone, which is why the rows use different months.
    DataSet d(period);
    const settings_fixture::Snapshot before = d.snapshot();
    p_novyrok form(*d.context);
    form.show();
    // The first answer is for the question, the second for the closing message; they are used up
    // in this order.
    d.port.answer(MessageAnswer::yes).answer(MessageAnswer::ok);
    form.Cmd1->click();
    for (int m = 1; m <= 12; ++m) {
        if (months[m - 1].isEmpty())
            continue;
        // The key of a month row has two digits, so month 7 is looked up as "07".
        const QString klic = QStringLiteral("%1").arg(m, 2, 10, QChar(u'0'));
        QCOMPARE(month_on_disk(d, klic), months[m - 1]);
    }
    // Only the calendar columns of the month rows change.
    for (const auto& [klic, column] : settings_fixture::differences(before, d.snapshot())) {
        // toInt gives 0 for a key that is not a number, so a change in a row other than a month
        // fails at the lower bound.
        QVERIFY2(klic.toInt() >= 1 && klic.toInt() <= 12, qPrintable(klic));
        QVERIFY2(QStringList({ "obsah1", "obsah2", "sv1", "sv2", "sv3" }).contains(column),
            qPrintable(column));
    }
    const auto boxes = d.port.boxes();
    QCOMPARE(int(boxes.size()), 2);
    QCOMPARE(boxes[1].text, QStringLiteral("Nastaveno"));
    QCOMPARE(boxes[1].title, QStringLiteral("Hlášení"));
    QCOMPARE(boxes[1].icon, MessageIcon::information);
    QCOMPARE(boxes[1].buttons, MessageButtons::ok);
    settings_fixture::expect_all_answered(d.port);
}

void TstPNovyrok::nastaveno_only_when_the_calendar_was_stored()
{
    DataSet d;
    const settings_fixture::Snapshot before = d.snapshot();
    p_novyrok form(*d.context);
    form.show();
    // Another PC holds the row of March locked.
    db::Session other = d.session(QStringLiteral("PC2"));
    db::Cursor c = other.open(QStringLiteral("minfo"));
    QVERIFY(DataSet::find(c, QStringLiteral("03")));
    // The lock is held by a second session while the form writes; March is in the middle of the
    // year, so January and February would show a store that went row by row.
    QVERIFY(other.lock_row(QStringLiteral("minfo"), c.recno()));
    // The refusal names the record by its number in the table, which need not be 3, so the number
    // is kept for the expected text.
    const qint64 march = c.recno();
    d.port.answer(MessageAnswer::yes).answer(MessageAnswer::ok);
    form.Cmd1->click();
    other.unlock_all();
    // Nothing of the calendar is written, not even the months that were free.
    QVERIFY(settings_fixture::differences(before, d.snapshot()).isEmpty());
    const auto boxes = d.port.boxes();
    QCOMPARE(int(boxes.size()), 2);
    QCOMPARE(boxes[1].text,
        QStringLiteral("Tabulka: MINFO, záznam č. %1.\n\nZáznam je používán jiným uživatelem! "
                       "\n\nZměny nebudou uloženy.")
            .arg(march));
    QCOMPARE(d.port.beeps(), 1);
    settings_fixture::expect_all_answered(d.port);
}

void TstPNovyrok::a_period_that_names_no_year_is_refused()
{
    // Five digits are one too few for a month and a four-digit year.
    DataSet d(QStringLiteral("14202"));
    const settings_fixture::Snapshot before = d.snapshot();
    p_novyrok form(*d.context);
    form.show();
    // The question comes before the test of the period, so a Yes is needed even though the change
    // is then refused.
    d.port.answer(MessageAnswer::yes).answer(MessageAnswer::ok);
    form.Cmd1->click();
    QVERIFY(settings_fixture::differences(before, d.snapshot()).isEmpty());
    const auto boxes = d.port.boxes();
    QCOMPARE(int(boxes.size()), 2);
    // The expected text is the constant of the core itself, so a new wording there needs no change
    // here.
    QCOMPARE(boxes[1].text, QString::fromUtf16(kiv::personnel::novyrok_no_period));
    settings_fixture::expect_all_answered(d.port);
}

void TstPNovyrok::a_missing_month_row_is_skipped()
{
    DataSet d;
    d.delete_row(QStringLiteral("07"));
    p_novyrok form(*d.context);
    form.show();
    d.port.answer(MessageAnswer::yes).answer(MessageAnswer::ok);
    form.Cmd1->click();
    // The months on both sides of the deleted row are checked: the gap must neither end the
    // writing nor shift the values. June with 20 and August with 22 are the same as in the 2024
    // row above.
    QCOMPARE(month_on_disk(d, QStringLiteral("06")), QStringLiteral("20 0 0 0 0"));
    QCOMPARE(month_on_disk(d, QStringLiteral("08")), QStringLiteral("22 0 0 0 0"));
    // A missing row does not count as a failure, so the last message is still the one of a stored
    // calendar.
    QCOMPARE(d.port.boxes().back().text, QStringLiteral("Nastaveno"));
    settings_fixture::expect_all_answered(d.port);
}

// The macro supplies main with an application object, which the widgets need. The moc file is
// included below because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TstPNovyrok)
#include "tst_p_novyrok.moc"
