// The database layer's result sets read as report data: column types and decimals, exact
// numbers, the empty date, values out of range, and a result set rendered through the sample
// layout with its group and report sums.
#include "platform/db/result_set.h"
#include "platform/report/layout_loader.h"
#include "platform/report/renderer.h"
#include "platform/report/result_set_source.h"
#include "tests/platform/report/sample_report.h"

#include <QDir>
#include <QTest>

using namespace kiv;
using db::Field;
using db::FieldType;
using db::Value;
using decimal::Decimal;
using report::ColumnType;

// These three types travel through the QVariant cells of the test tables: addColumn and << put
// them in, QFETCH takes them out under the same type. The macro specialises a global template, so
// the declarations stand outside every namespace.
Q_DECLARE_METATYPE(kiv::db::FieldType)
Q_DECLARE_METATYPE(kiv::report::ColumnType)
Q_DECLARE_METATYPE(kiv::db::Value)

namespace {

// Meant for literals known to parse, since the result is dereferenced without a check. Going from
// text and not from a double keeps digits such as those of 9000000000.123457 exactly as written.
Decimal number(const char* text)
{
    return *Decimal::parse(QString::fromLatin1(text));
}

// The sample payout list as the database layer would give it.
db::ResultSet sample_result_set()
{
    // The order of the fields fixes the column numbers used further down: 2 is prijmeni, 4 is
    // hruba. The values of each appended row follow the same order.
    db::ResultSet rs(QStringLiteral("c_vyplaty"),
        { Field { QStringLiteral("strd"), FieldType::text, 5 },
            Field { QStringLiteral("cprac"), FieldType::integer },
            Field { QStringLiteral("prijmeni"), FieldType::text, 30 },
            Field { QStringLiteral("nastup"), FieldType::date },
            Field { QStringLiteral("hruba"), FieldType::number, 10, 2 } });
    // The rows with the same strd stand together, two of 001 and then three of 002. The amounts
    // add up to 56250.75 and 56000.85, in total 112251.60, so a changed amount changes its group's
    // sum and the report's sum as well.
    rs.append_row({ Value(u"001"), Value(1), Value(u"Čermák Jiří"), Value(QDate(2019, 3, 1)),
        Value(number("25000.50")) });
    rs.append_row({ Value(u"001"), Value(2), Value(u"Šťastná Žofie"), Value(QDate(2020, 11, 15)),
        Value(number("31250.25")) });
    // 18900 is given without decimals on purpose: the rendering test looks for it as 18900,00, so
    // the two places cannot come from the stored text.
    rs.append_row({ Value(u"002"), Value(3), Value(u"Růžička Ondřej"), Value(QDate(2021, 1, 4)),
        Value(number("18900")) });
    rs.append_row({ Value(u"002"), Value(4), Value(u"Dvořáková Květa"), Value(QDate(2018, 6, 30)),
        Value(number("22100.75")) });
    rs.append_row({ Value(u"002"), Value(5), Value(u"Žák Lukáš"), Value(QDate(2022, 9, 1)),
        Value(number("15000.10")) });
    return rs;
}

// Flattens the pages into one list in painting order. Page and position are dropped, so a test
// using it can tell that a text is present but not where it stands.
QStringList texts(const report::Document& doc)
{
    QStringList out;
    for (const report::Page& page : doc.pages)
        for (const report::TextItem& t : page.texts)
            out.append(t.text);
    return out;
}

} // namespace

// QTest runs the private slots as tests. A slot ending in _data is not a test itself: it fills the
// table over which the slot of the same name without the ending is repeated.
class TstResultSetSource : public QObject
{
    Q_OBJECT

private slots:
    void columns_take_their_types_data();
    void columns_take_their_types();
    void values_keep_their_kind_and_exactness_data();
    void values_keep_their_kind_and_exactness();
    void outside_the_rows_is_a_null_value();
    void renders_through_a_layout_with_exact_sums();
    void snapshot_outlives_the_result_set();
};

// The first two columns describe the database field, the last two what the report column must
// become. A new field type needs a row here and in the table of values below.
void TstResultSetSource::columns_take_their_types_data()
{
    QTest::addColumn<FieldType>("field");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<ColumnType>("column");
    QTest::addColumn<int>("shown_decimals");
    QTest::newRow("C text") << FieldType::text << 0 << ColumnType::text << 0;
    QTest::newRow("M memo") << FieldType::memo << 0 << ColumnType::text << 0;
    QTest::newRow("N number with decimals") << FieldType::number << 2 << ColumnType::number << 2;
    QTest::newRow("N whole number") << FieldType::number << 0 << ColumnType::number << 0;
    QTest::newRow("I integer") << FieldType::integer << 0 << ColumnType::integer << 0;
    QTest::newRow("D date") << FieldType::date << 0 << ColumnType::date << 0;
    QTest::newRow("T date and time") << FieldType::date_time << 0 << ColumnType::date_time << 0;
    QTest::newRow("L logical") << FieldType::logical << 0 << ColumnType::logical << 0;
}

// The result set gets no rows, so name, type and decimals must be derived from the field
// description alone.
void TstResultSetSource::columns_take_their_types()
{
    QFETCH(FieldType, field);
    QFETCH(int, decimals);
    db::ResultSet rs(QStringLiteral("c_test"),
        { Field {
            QStringLiteral("Sloupec"), field, field == FieldType::text ? 10 : 12, decimals } });
    const report::ResultSetSource source(rs);
    QCOMPARE(source.name(), QStringLiteral("c_test"));
    QCOMPARE(source.column_count(), 1);
    QCOMPARE(source.column(0).name, QStringLiteral("Sloupec"));
    // QTEST compares with the cell of that name in the current table row, which is why the
    // expected values need no QFETCH.
    QTEST(source.column(0).type, "column");
    QTEST(source.column(0).decimals, "shown_decimals");
    // The lookup ignores case: the field is Sloupec, the question is sloupec, and the answer is
    // still index 0.
    QCOMPARE(source.column_index(u"sloupec"), 0);
    // An index past the last column gives a column with an empty name instead of failing.
    QCOMPARE(source.column(1).name, QString());
}

void TstResultSetSource::values_keep_their_kind_and_exactness_data()
{
    QTest::addColumn<FieldType>("field");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<Value>("stored");
    QTest::addColumn<QVariant>("expected");

    QTest::newRow("text") << FieldType::text << 0 << Value(u"Žluťoučký kůň")
                          << QVariant(QStringLiteral("Žluťoučký kůň"));
    // Empty text stays a value of type QString, unlike the empty date below, which is expected as
    // a QVariant without any type. The check of type ids tells the two apart.
    QTest::newRow("empty text") << FieldType::text << 0 << Value(u"") << QVariant(QString());
    QTest::newRow("memo") << FieldType::memo << 0 << Value(u"řádek 1\nřádek 2")
                          << QVariant(QStringLiteral("řádek 1\nřádek 2"));
    // The trailing zero goes: 25000.50 is handed over as 25000.5. How many places to show is a
    // matter for the column's decimals, not for this text.
    QTest::newRow("number as exact text") << FieldType::number << 2 << Value(number("25000.50"))
                                          << QVariant(QStringLiteral("25000.5"));
    // Sixteen digits. Between 2^33 and 2^34 neighbouring doubles lie about 0.0000019 apart, so a
    // detour through double could not be trusted to keep the sixth decimal.
    QTest::newRow("number beyond a double's digits")
        << FieldType::number << 6 << Value(number("9000000000.123457"))
        << QVariant(QStringLiteral("9000000000.123457"));
    QTest::newRow("negative haléř")
        << FieldType::number << 2 << Value(number("-0.01")) << QVariant(QStringLiteral("-0.01"));
    QTest::newRow("zero number") << FieldType::number << 2 << Value(Decimal())
                                 << QVariant(QStringLiteral("0"));
    // The column decides the form, not the stored value: an integer 7 in a number column comes out
    // as the text 7.
    QTest::newRow("whole number in a number column")
        << FieldType::number << 0 << Value(7) << QVariant(QStringLiteral("7"));
    // Too big for 32 bits, so a narrowing to int on the way would show.
    QTest::newRow("integer") << FieldType::integer << 0 << Value(123456789012LL)
                             << QVariant(qlonglong(123456789012LL));
    QTest::newRow("date") << FieldType::date << 0 << Value(QDate(2024, 2, 29))
                          << QVariant(QDate(2024, 2, 29));
    QTest::newRow("empty date is null") << FieldType::date << 0 << Value(QDate()) << QVariant();
    QTest::newRow("date and time")
        << FieldType::date_time << 0 << Value(QDateTime(QDate(2024, 3, 5), QTime(14, 30)))
        << QVariant(QDateTime(QDate(2024, 3, 5), QTime(14, 30)));
    QTest::newRow("empty date and time is null")
        << FieldType::date_time << 0 << Value(QDateTime()) << QVariant();
    QTest::newRow("logical true") << FieldType::logical << 0 << Value(true) << QVariant(true);
    QTest::newRow("logical false") << FieldType::logical << 0 << Value(false) << QVariant(false);
}

void TstResultSetSource::values_keep_their_kind_and_exactness()
{
    QFETCH(FieldType, field);
    QFETCH(int, decimals);
    QFETCH(Value, stored);
    QFETCH(QVariant, expected);
    db::ResultSet rs(QStringLiteral("c_test"),
        { Field {
            QStringLiteral("hodnota"), field, field == FieldType::text ? 20 : 18, decimals } });
    rs.append_row({ stored });
    const report::ResultSetSource source(rs);
    QCOMPARE(source.row_count(), 1);
    const QVariant got = source.value(0, 0);
    // Equality of QVariant converts between numeric types, so a value of the wrong integer type
    // could still compare equal. The type id is therefore compared first.
    QCOMPARE(got.typeId(), expected.typeId());
    QCOMPARE(got, expected);
}

// The sample has five rows and five columns, valid from 0 to 4. Each index is tried one step past
// both ends, and the last row is read to show that the limit is not drawn too early.
void TstResultSetSource::outside_the_rows_is_a_null_value()
{
    const db::ResultSet rs = sample_result_set();
    const report::ResultSetSource source(rs);
    QCOMPARE(source.row_count(), 5);
    QVERIFY(source.value(5, 0).isNull());
    QVERIFY(source.value(-1, 0).isNull());
    QVERIFY(source.value(0, 5).isNull());
    QVERIFY(source.value(0, -1).isNull());
    QCOMPARE(source.value(4, 2), QVariant(QStringLiteral("Žák Lukáš")));
}

void TstResultSetSource::renders_through_a_layout_with_exact_sums()
{
    const report::LayoutLoad load = report::load_layout(
        QDir(kiv::test::sample_layout_folder()).filePath(QStringLiteral("tvyplaty.frx")));
    QVERIFY2(load.ok(), qPrintable(load.error));
    const db::ResultSet rs = sample_result_set();
    // The source is a temporary that ends with this statement, while rs lives on to the end of the
    // test. The document is read only afterwards, so it must not depend on the source.
    const report::RenderResult r
        = report::render(*load.layout, report::ResultSetSource(rs), kiv::test::sample_variables());
    QVERIFY2(r.ok(), qPrintable(r.message));
    const QStringList shown = texts(r.document);
    for (const QString& expected : kiv::test::sample_expected_texts())
        QVERIFY2(shown.contains(expected), qPrintable(expected));
    QVERIFY(shown.contains(QStringLiteral("18900,00 Kč")));
}

// The inner block destroys the result set and the source over it before the copy is read. The copy
// must therefore own its name, columns and values, and keep the decimals and the exact text of the
// numbers.
void TstResultSetSource::snapshot_outlives_the_result_set()
{
    report::MemoryDataSource copy;
    {
        const db::ResultSet rs = sample_result_set();
        copy = report::MemoryDataSource::snapshot(report::ResultSetSource(rs));
    }
    QCOMPARE(copy.name(), QStringLiteral("c_vyplaty"));
    QCOMPARE(copy.row_count(), 5);
    QCOMPARE(copy.column(4).decimals, 2);
    QCOMPARE(copy.value(1, 4), QVariant(QStringLiteral("31250.25")));
}

// Only a QCoreApplication is started, so the way from result set to rendered document has to work
// without a GUI application.
QTEST_GUILESS_MAIN(TstResultSetSource)
#include "tst_result_set_source.moc"
