// Grid to workbook: column names and the cells of the written workbook, read back from the file.
#include "libs/grid.h"
#include "libs/gridtoexcel.h"
#include "platform/os/drive_c.h"
#include "tests/libs/form_fixture.h"
#include "tests/support/xlsx_cells.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QXmlStreamReader>
#include <QtTest>
#include <clocale>
#include <string>
#include <zip.h>

using namespace kiv;
using db::Cursor;
using db::Value;
using kiv::testing::Cell;
using kiv::testing::read_cells;
using kiv::testing::zip_entry;

namespace {

// Writes a cursor over the table stred to a workbook, reads the file back and compares single
// cells, so the checks rest on what the file holds. The tests start from fill(), which leaves two
// live rows and a deleted one, and several export the six fields listed by stred_columns(). Some
// call libs::write_workbook directly, where an empty return text means success. Others press the
// button gridtoexcel, which takes its cursor and columns from the grid in gridname; there
// open_file is replaced before click(), so the test itself decides whether the workbook counts as
// opened.
QList<db::GridColumn> stred_columns()
{
    return { { "cstred", "Kód" }, { "nazev", "Název" }, { "pocet", "Počet" },
        { "platnost", "Platnost" }, { "aktivni", "Aktivní" }, { "zmena", "Změna" } };
}

// Returns nothing because QVERIFY leaves its function with a plain return, which a function with a
// result could not compile.
void fill(fixture::DataSet& d)
{
    // B keeps the fields it was added with, so it supplies the empty cases: number 0, no date, a
    // false logical. C is there to be deleted further down.
    d.add_rows({ { "A", "Sklad" }, { "B", "Dílna" }, { "C", "Zrušené" } });
    db::Session s = d.make_session("SETUP2");
    Cursor c = s.open("stred");
    c.set_order("cstred");
    QVERIFY(c.seek(Value("A")));
    // The scaled form is 125 with one decimal place, thus 12.5, a value whose decimal sign shows
    // in the file.
    c.replace(u"pocet", decimal::Decimal::from_scaled(125, 1));
    c.replace(u"platnost", QDate(2024, 3, 5));
    c.replace(u"aktivni", true);
    c.replace(u"zmena", QDateTime(QDate(2024, 3, 5), QTime(14, 30, 0)));
    // The two blanks in the middle are meant: the export has to keep both, and cell B3 is compared
    // with them.
    c.replace(u"nazev", QStringLiteral("Sklad  u brány"));
    QVERIFY(c.store().ok());
    QVERIFY(c.seek(Value("C")));
    // The mark sits in the cursor's buffer until store() below writes it, so both steps are needed
    // before another session sees the row as deleted.
    c.mark_deleted();
    QVERIFY(c.store().ok());
    s.close();
}

} // namespace

class TestGridToExcel : public QObject
{
    Q_OBJECT

private slots:
    void xlcol_data();
    void xlcol();
    void date_text();
    void workbook_holds_the_grids_values();
    void numbers_are_numbers_under_a_czech_locale();
    void failed_write_leaves_no_file();
    void thirty_columns_reach_ad();
    void click_writes_and_opens();
    void click_tells_when_nothing_opens();
    void an_expression_column_is_written_as_the_grid_shows_it();
};

// Column names count in 26s without a zero, so the rows stand on both sides of every change in
// length or first letter. For example 52 is 1 * 26 + 26, AZ, and 53 is 2 * 26 + 1, BA; 702 is 26 *
// 26 + 26, ZZ, the last name of two letters.
void TestGridToExcel::xlcol_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("name");
    QTest::newRow("1") << 1 << "A";
    QTest::newRow("26") << 26 << "Z";
    QTest::newRow("27") << 27 << "AA";
    QTest::newRow("30") << 30 << "AD";
    QTest::newRow("52") << 52 << "AZ";
    QTest::newRow("53") << 53 << "BA";
    QTest::newRow("702") << 702 << "ZZ";
    QTest::newRow("703") << 703 << "AAA";
}

void TestGridToExcel::xlcol()
{
    QFETCH(int, n);
    QFETCH(QString, name);
    QCOMPARE(libs::gridtoexcel::xlcol(n), name);
}

void TestGridToExcel::date_text()
{
    // The month is written in its Czech genitive form and the day without a full stop.
    QCOMPARE(libs::workbook_date_text(QDate(2024, 3, 5)), QStringLiteral("5 března 2024"));
    // An invalid date gives an empty text, not an error.
    QCOMPARE(libs::workbook_date_text(QDate()), QString());
}

void TestGridToExcel::workbook_holds_the_grids_values()
{
    fixture::DataSet d;
    fill(d);
    Cursor c = d.pc1().open("stred");
    // By name Dílna comes before Sklad, so code B lands in sheet row 2 and code A in row 3, the
    // reverse of the order in which they were added.
    c.set_order("nazev");
    const QString file = d.installation.path("grid.xlsx");
    QCOMPARE(libs::write_workbook(c, stred_columns(), file), QString());

    const QMap<QString, Cell> cells = read_cells(file);
    const QStringList headers { "Kód", "Název", "Počet", "Platnost", "Aktivní", "Změna" };
    // The list counts from 0 and xlcol() from 1; sheet row 1 holds the captions, so data starts in
    // row 2.
    for (int i = 0; i < headers.size(); ++i)
        QCOMPARE(cells.value(libs::gridtoexcel::xlcol(i + 1) + "1").text, headers[i]);
    // In the grid's order, the deleted row left out.
    QCOMPARE(cells.value("A2").text, QStringLiteral("B"));
    QCOMPARE(cells.value("B2").text, QStringLiteral("Dílna"));
    // An untouched number is written as 0, whereas the empty date beside it gets no cell at all.
    QCOMPARE(cells.value("C2").number, QStringLiteral("0"));
    QVERIFY(!cells.contains("D2")); // the empty date
    QCOMPARE(cells.value("E2").text, QStringLiteral("No"));
    QVERIFY(!cells.contains("F2")); // no date and time
    QCOMPARE(cells.value("A3").text, QStringLiteral("A"));
    QCOMPARE(cells.value("B3").text, QStringLiteral("Sklad  u brány"));
    QVERIFY(!cells.value("C3").is_text);
    QCOMPARE(cells.value("C3").number, QStringLiteral("12.5"));
    QCOMPARE(cells.value("D3").text, QStringLiteral("5 března 2024"));
    QCOMPARE(cells.value("E3").text, QStringLiteral("Yes"));
    // A date and time keeps its value (days since 30.12.1899 and the fraction of the day).
    QVERIFY(!cells.value("F3").is_text);
    // From 30.12.1899 to 5.3.2024 are 45356 days, and 14:30 is 14.5 / 24 of a day, about 0.604.
    // The tolerance allows for the rounding of the number's text form in the file.
    QVERIFY(qAbs(cells.value("F3").number.toDouble() - (45356.0 + 14.5 / 24.0)) < 1e-9);
    // Two live rows fill sheet rows 2 and 3; a cell in row 4 would mean that the deleted row C was
    // written.
    QVERIFY(!cells.contains("A4"));
}

void TestGridToExcel::numbers_are_numbers_under_a_czech_locale()
{
    // Under the Czech locale printf writes a decimal comma: "12,5" would be a text (or 125).
    const char* before = std::setlocale(LC_ALL, nullptr);
    // Copied at once, because the text setlocale() points to may be overwritten by its next call.
    const std::string saved = before ? before : "C";
    // A failed setlocale() returns null and changes nothing, so the skip needs no restoring.
    if (!std::setlocale(LC_ALL, "cs_CZ.UTF-8"))
        QSKIP("the locale cs_CZ.UTF-8 is not generated (scripts/install-deps.sh makes it)");
    fixture::DataSet d;
    fill(d);
    Cursor c = d.pc1().open("stred");
    c.set_order("cstred");
    const QString file = d.installation.path("cesky.xlsx");
    // The result is only kept here and checked after the old locale is set again. The locale
    // belongs to the whole process, and a QCOMPARE failing in between would return and leave the
    // later tests under the Czech one.
    const QString error = libs::write_workbook(c, stred_columns(), file);
    const std::string after = std::setlocale(LC_ALL, nullptr);
    std::setlocale(LC_ALL, saved.c_str());
    QCOMPARE(error, QString());
    QCOMPARE(after, std::string("cs_CZ.UTF-8")); // the program's locale is given back
    const QMap<QString, Cell> cells = read_cells(file);
    // Ordered by code, A comes first, so its 12.5 stands in C2 here and not in C3.
    QVERIFY(!cells.value("C2").is_text);
    QCOMPARE(cells.value("C2").number, QStringLiteral("12.5"));
    QVERIFY(!cells.value("F2").is_text);
    QVERIFY(cells.value("F2").number.startsWith(QStringLiteral("45356.6")));
}

void TestGridToExcel::failed_write_leaves_no_file()
{
    fixture::DataSet d;
    fill(d);
    Cursor c = d.pc1().open("stred");
    const QString folder = d.installation.path("chybi");
    const QString error
        = libs::write_workbook(c, stred_columns(), QDir(folder).filePath("grid.xlsx"));
    QVERIFY(error.contains(QStringLiteral("neexistuje")));
    // The export reports the missing folder and does not create it.
    QVERIFY(!QFileInfo::exists(folder));
    // A written workbook leaves nothing else beside it.
    QDir().mkpath(folder);
    // The same cursor is used again, so the failed attempt must leave it fit for another export.
    QCOMPARE(
        libs::write_workbook(c, stred_columns(), QDir(folder).filePath("grid.xlsx")), QString());
    // Hidden files are listed too, so a leftover working file with a leading dot would also be
    // found.
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList { "grid.xlsx" });
}

void TestGridToExcel::thirty_columns_reach_ad()
{
    fixture::DataSet d;
    fill(d);
    Cursor c = d.pc1().open("stred");
    QList<db::GridColumn> columns;
    // All thirty columns show the same field; the captions tell them apart. Column 30 is 26 + 4,
    // hence AD.
    for (int i = 0; i < 30; ++i)
        columns.append({ "nazev", QStringLiteral("Sloupec %1").arg(i + 1) });
    const QString file = d.installation.path("wide.xlsx");
    QCOMPARE(libs::write_workbook(c, columns, file), QString());
    const QMap<QString, Cell> cells = read_cells(file);
    QCOMPARE(cells.value("AD1").text, QStringLiteral("Sloupec 30"));
    QVERIFY(!cells.contains("AE1"));
    // Every column from A to AD has a width of its own.
    const QByteArray sheet = zip_entry(file, "xl/worksheets/sheet1.xml");
    // Looks into the sheet's raw XML, where arg(i) fills both places marked %1. For 30 the text
    // sought is min="30" max="30", so one entry spanning several columns would not pass.
    for (int i = 1; i <= 30; ++i)
        QVERIFY2(sheet.contains(QStringLiteral("<col min=\"%1\" max=\"%1\"").arg(i).toUtf8()),
            qPrintable(QString::number(i)));
}

void TestGridToExcel::click_writes_and_opens()
{
    fixture::DataSet d;
    fill(d);
    libs::grd grid;
    grid.set_cursor(d.pc1().open("stred"), stred_columns());
    libs::gridtoexcel button;
    button.gridname = &grid;
    QString opened;
    // Stands in for the program that would show the workbook: it keeps the path and reports
    // success. It writes to opened by reference, so that variable has to outlive click().
    button.open_file = [&](const QString& file) {
        opened = file;
        return true;
    };
    button.click();
    QVERIFY(!opened.isEmpty());
    QCOMPARE(opened, button.last_file());
    // Both sides are made absolute before comparing; the workbook must lie directly in the temp
    // folder, not in a folder below it.
    QCOMPARE(QFileInfo(opened).absolutePath(),
        QFileInfo(os::drive_c_folder(os::DriveCFolder::temp)).absoluteFilePath());
    QCOMPARE(read_cells(opened).value("B1").text, QStringLiteral("Název"));
    fixture::expect_all_answered(d.port);
}

void TestGridToExcel::click_tells_when_nothing_opens()
{
    fixture::DataSet d;
    fill(d);
    libs::grd grid;
    grid.set_cursor(d.pc1().open("stred"), stred_columns());
    libs::gridtoexcel button;
    button.gridname = &grid;
    button.open_file = [](const QString&) { return false; };
    // The answer is queued before click(), since the box is shown and answered while click() runs.
    d.port.answer(common::MessageAnswer::ok);
    button.click();
    // The workbook stays on disk although nothing opened it, and the message names it so that the
    // user can find it.
    QVERIFY(QFileInfo(button.last_file()).isFile());
    QVERIFY(d.port.boxes().at(0).text.contains(QFileInfo(button.last_file()).fileName()));
    fixture::expect_all_answered(d.port);
}

void TestGridToExcel::an_expression_column_is_written_as_the_grid_shows_it()
{
    fixture::DataSet d;
    fill(d);
    libs::grd grid;
    db::GridColumn both { "kod_nazev", "Kód a název" };
    // The column has no field in the table: its value is worked out from other fields of the row,
    // for the grid and the workbook alike.
    both.expression = [](const db::Row& r) {
        return Value(r.value(u"cstred").text() + QStringLiteral(" - ") + r.value(u"nazev").text());
    };
    db::GridColumn twice { "dvakrat", "Dvakrát" };
    // Type and decimals steer how the grid shows the number: 25 appears as "25,0" there, while the
    // workbook holds the plain number 25.
    twice.type = db::FieldType::number;
    twice.decimals = 1;
    twice.expression = [](const db::Row& r) {
        // Doubles the decimal's own units, so 12.5 becomes 25.
        return Value(decimal::Decimal::from_units(2 * r.value(u"pocet").number().units()));
    };
    Cursor c = d.pc1().open("stred");
    c.set_order("cstred");
    grid.set_cursor(c, { { "cstred", "Kód" }, both, twice });
    // Model row 0 is sheet row 2, because the captions take the first row of the sheet but no row
    // of the model.
    QCOMPARE(grid.model()->index(0, 1).data().toString(), QStringLiteral("A - Sklad  u brány"));
    QCOMPARE(grid.model()->index(0, 2).data().toString(), QStringLiteral("25,0"));
    libs::gridtoexcel button;
    button.gridname = &grid;
    button.open_file = [](const QString&) { return true; };
    button.click();
    const QMap<QString, Cell> cells = read_cells(button.last_file());
    QCOMPARE(cells.value("B1").text, QStringLiteral("Kód a název"));
    QCOMPARE(cells.value("B2").text, QStringLiteral("A - Sklad  u brány"));
    QCOMPARE(cells.value("C2").number, QStringLiteral("25"));
    QCOMPARE(cells.value("B3").text, QStringLiteral("B - Dílna"));
    fixture::expect_all_answered(d.port);
}

QTEST_MAIN(TestGridToExcel)
#include "tst_gridtoexcel.moc"
