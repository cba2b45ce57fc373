// Replacing the rows of an outside dBase table: the structure is kept, every value is checked
// against its field before anything is written, and a refusal leaves the file as it was.
#include "platform/dbf/dbf_file.h"
#include "tests/support/dbf_bytes.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <shapefil.h>

using kiv::dbf::Field;
using kiv::testing::DbfBytes;

namespace {

// Gives an empty array when the file cannot be opened. A written table is not empty, so a file
// lost during a refused call fails the comparison with its earlier bytes.
QByteArray bytes_of(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// write_file takes its values in this order, while replace_rows takes them by name.
const QList<Field> fields = { { "JMENO", 'C', 10, 0 }, { "CASTKA", 'N', 8, 2 },
    { "DNE", 'D', 8, 0 }, { "OK", 'L', 1, 0 } };

} // namespace

// Checks results through DbfBytes and raw bytes instead of read_file, so the padding and the
// language byte are seen as stored.
class TstDbfReplace : public QObject
{
    Q_OBJECT
private slots:
    void the_rows_are_replaced_and_the_structure_kept()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("t.dbf");
        QVERIFY(kiv::dbf::write_file(path, fields, { { "Stará", "1.00", "20070101", "T" } }));
        // One old row gives way to two new ones. Names match in either case, and a field that a
        // row leaves out becomes blank: the old date must not carry over into DNE.
        QVERIFY(kiv::dbf::replace_rows(
            path, { { { "jmeno", "Černá" }, { "CASTKA", "5000.5" } }, { { "OK", "F" } } }));
        const auto t = DbfBytes::read(path);
        QVERIFY(t);
        QCOMPARE(int(t->language_driver), 0xC8);
        QCOMPARE(t->record_count, 2);
        QCOMPARE(t->fields.size(), 4);
        QCOMPARE(t->fields[1].width, 8);
        QCOMPARE(t->fields[1].decimals, 2);
        QCOMPARE(t->text(0, "JMENO"), QStringLiteral("Černá"));
        // The number is stored flush right as it was given, without a second decimal being added.
        QCOMPARE(t->records[0][1], QByteArray("  5000.5"));
        QCOMPARE(t->text(0, "DNE"), QString());
        QCOMPARE(t->text(1, "OK"), QStringLiteral("F"));
        QVERIFY(t->ends_with_eof_mark);
        QVERIFY(!QFileInfo::exists(dir.filePath("t~tmp.dbf")));
    }

    void a_refusal_leaves_the_file_as_it_was_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("said");
        // The name has 11 characters and the field holds 10. The refusal is expected to mention
        // Karel, the label of the second row.
        QTest::newRow("too long in the second row") << "JMENO"
                                                    << "Procházková"
                                                    << "Karel";
        QTest::newRow("a field the table lacks") << "ULICE"
                                                 << "Hlavní"
                                                 << "nemá pole ULICE";
    }
    void a_refusal_leaves_the_file_as_it_was()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, said);
        QTemporaryDir dir;
        const QString path = dir.filePath("t.dbf");
        QVERIFY(kiv::dbf::write_file(path, fields, { { "Stará", "1.00", "20070101", "T" } }));
        const QByteArray before = bytes_of(path);
        QString why;
        // The good first row must not reach the file either. The last argument labels the rows in
        // the order of the list, for use in the refusal.
        QVERIFY(!kiv::dbf::replace_rows(
            path, { { { "JMENO", "Jan" } }, { { field, value } } }, &why, { "Jan", "Karel" }));
        QVERIFY2(why.contains(said), qPrintable(why));
        QCOMPARE(bytes_of(path), before);
    }

    void a_table_of_another_code_page_keeps_it()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("t.dbf");
        {
            // Code page 852 (language driver 0x64), as an older outside program marks it.
            DBFHandle h = DBFCreateEx(QFile::encodeName(path).constData(), "LDID/100");
            QVERIFY(h);
            // The table gets a field but no records. The 100 after LDID/ is decimal for 0x64, and
            // DBFClose must finish the file before replace_rows opens it.
            DBFAddField(h, "JMENO", FTString, 10, 0);
            DBFClose(h);
        }
        QString why;
        QVERIFY2(kiv::dbf::replace_rows(path, { { { "JMENO", "Černá" } } }, &why), qPrintable(why));
        const auto t = DbfBytes::read(path);
        QVERIFY(t);
        QCOMPARE(int(t->language_driver), 0x64);
        // In code page 1250 the same letter is 0xC8, so this byte shows which page was used for
        // writing.
        QCOMPARE(t->records[0][0].left(1), QByteArray("\xAC")); // "Č" in code page 852
        // A character that code page cannot hold is refused, naming the row; the file stays.
        const QByteArray before = bytes_of(path);
        QVERIFY(!kiv::dbf::replace_rows(path, { { { "JMENO", "Жанна" } } }, &why, { "Жанна" }));
        // The label stands at the start of the refusal, in place of a row number.
        QVERIFY2(why.startsWith(QStringLiteral("Жанна: ")), qPrintable(why));
        QCOMPARE(bytes_of(path), before);
    }
};

QTEST_GUILESS_MAIN(TstDbfReplace)
#include "tst_dbf_replace.moc"
