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

QByteArray bytes_of(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

const QList<Field> fields = { { "JMENO", 'C', 10, 0 }, { "CASTKA", 'N', 8, 2 },
    { "DNE", 'D', 8, 0 }, { "OK", 'L', 1, 0 } };

} // namespace

class TstDbfReplace : public QObject
{
    Q_OBJECT
private slots:
    void a_value_is_checked_against_its_field_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QByteArray>("bytes"); // "!" = refused
        QTest::newRow("text that fits") << "C" << 5 << 0 << "Žena " << QByteArray("\x8E" "ena");
        QTest::newRow("text one too long") << "C" << 5 << 0 << "Ženské" << QByteArray("!");
        QTest::newRow("text the code page lacks") << "C" << 5 << 0 << "Жена" << QByteArray("!");
        QTest::newRow("number with the field's decimals") << "N" << 8 << 2 << "12.5" << QByteArray("12.50");
        QTest::newRow("whole number") << "N" << 5 << 0 << "-22" << QByteArray("-22");
        QTest::newRow("trailing zeros beyond the decimals") << "N" << 5 << 0 << "22.00" << QByteArray("22");
        QTest::newRow("more decimals than the field") << "N" << 8 << 2 << "1.255" << QByteArray("!");
        QTest::newRow("number too wide") << "N" << 5 << 2 << "123.45" << QByteArray("!");
        QTest::newRow("not a number") << "N" << 8 << 2 << "1,5" << QByteArray("!");
        QTest::newRow("date") << "D" << 8 << 0 << "20070530" << QByteArray("20070530");
        QTest::newRow("not a date") << "D" << 8 << 0 << "30.5.2007" << QByteArray("!");
        QTest::newRow("logical") << "L" << 1 << 0 << "t" << QByteArray("T");
        QTest::newRow("not a logical") << "L" << 1 << 0 << "Y" << QByteArray("!");
    }
    void a_value_is_checked_against_its_field()
    {
        QFETCH(QString, type);
        QFETCH(int, width);
        QFETCH(int, decimals);
        QFETCH(QString, value);
        QFETCH(QByteArray, bytes);
        QString why;
        const auto out = kiv::dbf::field_bytes(
            Field{ "POLE", type.at(0).toLatin1(), width, decimals }, value, &why);
        if (bytes == "!") {
            QVERIFY(!out);
            QVERIFY(why.startsWith(QStringLiteral("Pole POLE: ")));
        } else {
            QVERIFY2(out, qPrintable(why));
            QCOMPARE(*out, bytes);
        }
    }

    void the_rows_are_replaced_and_the_structure_kept()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("t.dbf");
        QVERIFY(kiv::dbf::write_file(path, fields, { { "Stará", "1.00", "20070101", "T" } }));
        QVERIFY(kiv::dbf::replace_rows(path,
            { { { "jmeno", "Černá" }, { "CASTKA", "5000.5" } }, { { "OK", "F" } } }));
        const auto t = DbfBytes::read(path);
        QVERIFY(t);
        QCOMPARE(int(t->language_driver), 0xC8);
        QCOMPARE(t->record_count, 2);
        QCOMPARE(t->fields.size(), 4);
        QCOMPARE(t->fields[1].width, 8);
        QCOMPARE(t->fields[1].decimals, 2);
        QCOMPARE(t->text(0, "JMENO"), QStringLiteral("Černá"));
        QCOMPARE(t->records[0][1], QByteArray(" 5000.50"));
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
        QTest::newRow("too long in the second row") << "JMENO" << "Procházková" << "Karel";
        QTest::newRow("a field the table lacks") << "ULICE" << "Hlavní" << "nemá pole ULICE";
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
        QVERIFY(!kiv::dbf::replace_rows(path, { { { "JMENO", "Jan" } }, { { field, value } } },
            &why, { "Jan", "Karel" }));
        QVERIFY2(why.contains(said), qPrintable(why));
        QCOMPARE(bytes_of(path), before);
    }

    void a_table_of_another_code_page_is_refused()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("t.dbf");
        {
            // Code page 852 (language driver 0x64).
            DBFHandle h = DBFCreateEx(QFile::encodeName(path).constData(), "LDID/100");
            QVERIFY(h);
            DBFAddField(h, "JMENO", FTString, 10, 0);
            DBFClose(h);
        }
        const QByteArray before = bytes_of(path);
        QString why;
        QVERIFY(!kiv::dbf::replace_rows(path, { { { "JMENO", "Jan" } } }, &why));
        QVERIFY(why.contains(QStringLiteral("1250")));
        QCOMPARE(bytes_of(path), before);
        QVERIFY(!kiv::dbf::code_page_is_1250("LDID/100"));
        QVERIFY(kiv::dbf::code_page_is_1250(nullptr));
    }
};

QTEST_GUILESS_MAIN(TstDbfReplace)
#include "tst_dbf_replace.moc"
