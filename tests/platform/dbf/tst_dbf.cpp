/*
 * Drives read_file, write_file and append_rows on real files in temporary directories and compares
 * the data, and mostly the exact Czech refusal texts too. Damaged and foreign tables are built
 * byte by byte in memory, altered at chosen offsets and saved for read_file to judge. Some tests
 * also look at the bytes on disk, because a mistake shared by writer and reader would cancel out
 * in a round trip. The data-driven tests make a new directory per row; a few others share one
 * directory and keep apart by file name.
 */
#include "platform/dbf/dbf_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <shapefil.h>

using namespace kiv::dbf;

namespace {

// An independent builder of raw dBase III bytes, so that damaged and foreign files can be made.
struct RawField
{
    const char* name;
    char type;
    int width;
    int decimals = 0;
};

// Lays out a 32-byte header, 32 bytes per field, the end mark 0x0D, the records and a final 0x1A.
// Values are not checked against the field types, which lets a case put letters into a number
// field. The caller aligns the record text by column; the deletion mark is added here.
QByteArray raw_table(const QList<RawField>& fields, const QList<QByteArray>& records,
                     uchar version = 0x03, uchar language = 0xC8)
{
    // Gives the low n bytes of v, lowest first: 161 in two bytes becomes A1 00. Higher bytes are
    // dropped without notice.
    auto le = [](quint32 v, int n) {
        QByteArray b;
        for (int i = 0; i < n; ++i)
            b.append(char((v >> (8 * i)) & 0xFF));
        return b;
    };
    // Starts at 1 for the deletion mark before the field data. The sample fields give 1 + 10 + 8 +
    // 8 + 1 = 28.
    int record_length = 1;
    for (const RawField& f : fields)
        record_length += f.width;
    QByteArray out;
    out.append(char(version)).append("\x7e\x01\x01", 3);
    out.append(le(quint32(records.size()), 4));
    out.append(le(quint32(32 + 32 * fields.size() + 1), 2));
    out.append(le(quint32(record_length), 2));
    // Twelve bytes are out so far, so 17 zeros bring the language byte to offset 29 and the last
    // two complete the 32.
    out.append(QByteArray(17, '\0')).append(char(language)).append(QByteArray(2, '\0'));
    for (const RawField& f : fields) {
        // The name is filled with zeros to 11 bytes, or cut. With the type, 4 zeros, width,
        // decimals and 14 zeros this makes the 32 bytes per field that the header length counts
        // on.
        out.append(QByteArray(f.name).leftJustified(11, '\0', true)).append(f.type);
        out.append(QByteArray(4, '\0')).append(char(f.width)).append(char(f.decimals));
        out.append(QByteArray(14, '\0'));
    }
    out.append('\r');
    // Short records are filled with blanks and long ones cut, so they keep the length the header
    // gives. A case may write just "Alfa" and leave the other fields blank.
    for (const QByteArray& r : records)
        out.append(' ').append(r.leftJustified(record_length - 1, ' ', true));
    out.append('\x1a');
    return out;
}

// Overwrites in place, lowest byte first, so the file keeps its length; b must already reach at +
// 4.
void put_u32(QByteArray& b, int at, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = char((v >> (8 * i)) & 0xFF);
}

// The damage cases depend on these four fields: the end mark lies at 32 + 4 * 32 = 160, the first
// record at 161, and two 28-byte records with the final mark make 218 bytes. Another field or
// width moves these numbers.
const QList<RawField> sample_fields{{"NAZEV", 'C', 10}, {"CASTKA", 'N', 8, 2}, {"DATUM", 'D', 8},
                                    {"PLATNE", 'L', 1}};
// Two good rows: name, amount, date, logical.
QByteArray sample_table()
{
    return raw_table(sample_fields, {"Alfa         12.5020070315T", "Beta            -1        F"});
}

} // namespace

// QTest runs the slots on one object, so dir_ lasts for the whole run and files of one slot are
// still there for the next. Slots that use path() therefore pick different names, and nothing may
// create neni.dbf. A slot ending in _data fills the table for the slot named without that ending.
class TstDbf : public QObject
{
    Q_OBJECT
    QTemporaryDir dir_;
    QString path(const char* name) const { return dir_.filePath(QString::fromLatin1(name)); }

    // write_file takes values by position, so the rows below follow this order. With the deletion
    // mark a record has 1 + 20 + 12 + 8 + 1 = 42 bytes.
    const QList<Field> fields_{{"ucetj", 'C', 20, 0}, {"castka", 'N', 12, 2},
                               {"datum", 'D', 8, 0}, {"platne", 'L', 1, 0}};

private slots:
    void written_file_reads_back_in_code_page_1250()
    {
        const QString p = path("ucetj.dbf");
        QString error;
        QVERIFY2(write_file(p, fields_,
                            {{"Středisko Říčany", "1234.50", "20070315", "T"},
                             {"Žďár", "-0.01", "", "F"}},
                            &error),
                 qPrintable(error));
        QFile f(p);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        QCOMPARE(static_cast<unsigned char>(bytes.at(29)), 0xC8);
        // The letters e, d and a are escaped because they are hex digits and would otherwise run
        // on into the escape before them.
        QVERIFY(bytes.contains("St\xf8\x65\x64isko \xd8\xed\xe8\x61ny")); // cp1250 bytes
        QVERIFY(bytes.contains("20070315"));
        // Numbers are stored flush right: five blanks and seven characters fill the 12 columns of
        // castka.
        QVERIFY(bytes.contains("     1234.50"));

        const auto t = read_file(p, &error);
        QVERIFY2(t, qPrintable(error));
        QCOMPARE(t->rows.size(), 2);
        QCOMPARE(t->value(0, u"UCETJ"), QStringLiteral("Středisko Říčany"));
        QCOMPARE(t->value(0, u"castka"), QStringLiteral("1234.50"));
        QCOMPARE(t->value(0, u"datum"), QStringLiteral("20070315"));
        QCOMPARE(t->value(1, u"castka"), QStringLiteral("-0.01"));
        QCOMPARE(t->value(1, u"platne"), QStringLiteral("F"));
        // A name the table lacks gives an empty text, not a failure.
        QCOMPARE(t->value(1, u"chybi"), QString());
        QVERIFY(!QFile::exists(path("ucetj~tmp.dbf")));
    }

    void deleted_rows_are_skipped()
    {
        const QString p = path("smazane.dbf");
        QVERIFY(write_file(p, fields_, {{"a", "1", "", "T"}, {"b", "2", "", "T"}}));
        DBFHandle h = DBFOpen(QFile::encodeName(p).constData(), "rb+");
        QVERIFY(h);
        // Sets the mark and leaves the data in place, so the file still holds two records.
        // DBFClose must come before read_file, as it writes pending changes out.
        DBFMarkRecordDeleted(h, 0, 1);
        DBFClose(h);
        const auto t = read_file(p);
        QVERIFY(t);
        QCOMPARE(t->rows.size(), 1);
        // Row numbers count the rows kept, so the file's second record is row 0 here.
        QCOMPARE(t->value(0, u"ucetj"), QStringLiteral("b"));
    }

    void append_adds_rows_by_name_or_nothing()
    {
        const QString p = path("zqprev.dbf");
        QVERIFY(write_file(p, fields_, {{"první", "1", "", "T"}}));
        QVERIFY(append_rows(p, {{{"ucetj", "druhý"}, {"castka", "22.5"}},
                                {{"UCETJ", "třetí"}, {"datum", "20071231"}}}));
        auto t = read_file(p);
        QVERIFY(t);
        QCOMPARE(t->rows.size(), 3);
        QCOMPARE(t->value(1, u"ucetj"), QStringLiteral("druhý"));
        QCOMPARE(t->value(1, u"castka"), QStringLiteral("22.5"));
        QCOMPARE(t->value(2, u"datum"), QStringLiteral("20071231"));
        // The rows follow one another and the file ends with the end-of-file mark, once.
        {
            QFile f(p);
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QByteArray bytes = f.readAll();
            // The header length is at offset 8 and the record length at 10. The uchar cast keeps a
            // byte of 0x80 or more from turning negative.
            const auto le16 = [&](int at) { return int(uchar(bytes[at])) | int(uchar(bytes[at + 1])) << 8; };
            const int header = le16(8), record = le16(10);
            // Three records of 42 bytes and one closing byte follow the header. An old end mark
            // left before the new rows would make the file longer.
            QCOMPARE(bytes.size(), header + 3 * record + 1);
            QCOMPARE(bytes.back(), '\x1a');
            QCOMPARE(bytes.mid(header, 3 * record).count('\x1a'), 0);
        }

        // A row naming a field the table lacks appends nothing at all.
        QString error;
        // The first row is good, so the second must be checked before the first is written.
        QVERIFY(!append_rows(p, {{{"ucetj", "čtvrtý"}}, {{"neznamy", "x"}}}, &error));
        QVERIFY(!error.isEmpty());
        t = read_file(p);
        QCOMPARE(t->rows.size(), 3);
    }

    void damaged_and_foreign_files_are_refused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("refusal"); // %1 stands for the file
        QByteArray huge = sample_table();
        put_u32(huge, 4, 0x7FFFFFFF);
        QTest::newRow("a huge record count")
            << huge << "Soubor %1 je poškozený: hlavička udává 2147483647 záznamů, v souboru "
                       "je jich jen 2 (soubor je useknutý). Nic nebylo načteno.";
        const QByteArray whole = sample_table();
        // Cutting 20 of 218 bytes leaves 198, of which 37 follow the 161-byte header: one whole
        // record of 28 and a part that does not count.
        QTest::newRow("a cut file")
            << whole.left(whole.size() - 20)
            << "Soubor %1 je poškozený: hlavička udává 2 záznamů, v souboru je jich jen 1 "
               "(soubor je useknutý). Nic nebylo načteno.";
        QByteArray long_header = sample_table();
        // The header length has its low byte first, so FF 7F reads as 0x7FFF = 32767.
        long_header[8] = char(0xFF);
        long_header[9] = char(0x7F);
        QTest::newRow("a header longer than the file")
            << long_header << "Soubor %1 je poškozený: hlavička udává délku 32767 bajtů, soubor "
                              "má jen " + QString::number(long_header.size())
                   + " bajtů. Nic nebylo načteno.";
        QByteArray record_length = sample_table();
        record_length[10] = char(200);
        QTest::newRow("a record length that the fields do not give")
            << record_length << "Soubor %1 je poškozený: hlavička udává délku záznamu 200 bajtů, "
                                "pole dávají 28 bajtů. Nic nebylo načteno.";
        QByteArray no_end = sample_table();
        no_end[32 + 4 * 32] = 'X';
        QTest::newRow("fields without their end mark")
            << no_end << "Soubor %1 je poškozený: popis polí nemá konec. Nic nebylo načteno.";
        QTest::newRow("too short for a header")
            << QByteArray("\x03" "abc") << "Soubor %1 není tabulka dBase.";
        // Longer than a header, so its length alone does not give it away.
        QTest::newRow("a text file") << QByteArray(100, 'a') << "Soubor %1 není tabulka dBase.";
        QByteArray mark = sample_table();
        mark[32 + 4 * 32 + 1] = 'x';
        QTest::newRow("a record without a deletion mark")
            << mark << "Soubor %1 je poškozený: řádek 1 nemá platnou značku smazání. Nic nebylo "
                       "načteno.";
        QTest::newRow("letters in a number field")
            << raw_table(sample_fields, {"Alfa         12a5020070315T"})
            << "Soubor %1, řádek 1, pole CASTKA: hodnota „12a50“ není číslo. Nic nebylo načteno.";
        QTest::newRow("the 45th day of the 13th month")
            << raw_table(sample_fields, {"Alfa             120231345T"})
            << "Soubor %1, řádek 1, pole DATUM: hodnota „20231345“ není datum. Nic nebylo načteno.";
        // The first record is blank after its name and has to pass, since the refusal names row 2;
        // rows count from 1.
        QTest::newRow("a logical X")
            << raw_table(sample_fields, {"Alfa", "Beta             120070315X"})
            << "Soubor %1, řádek 2, pole PLATNE: hodnota „X“ není logická hodnota. Nic nebylo "
               "načteno.";
        QTest::newRow("a byte code page 1250 does not define")
            << raw_table(sample_fields, {"Al\x98" "fa"})
            << "Soubor %1, řádek 1, pole NAZEV: bajt 0x98 není v kódové stránce 1250 definován. "
               "Nic nebylo načteno.";
        QTest::newRow("an unknown language byte")
            << raw_table(sample_fields, {"Alfa"}, 0x03, 0x4D)
            << "Soubor %1 je v kódové stránce, kterou program neumí číst (značka jazyka 0x4D).";
        QTest::newRow("a field type of another program")
            << raw_table({{"CISLO", 'I', 4}}, {"abcd"})
            << "Soubor %1: pole CISLO je typu „I“, který program neumí číst.";
        // Version 0x83 marks a table with a memo file; no cizi.dbt is written, and its path goes
        // into %2.
        QTest::newRow("a memo field without its memo file")
            << raw_table({{"NAZEV", 'C', 4}, {"POZN", 'M', 10}}, {"Alfa         1"}, 0x83)
            << "Soubor %1 má pole poznámek, ale jeho soubor poznámek %2 chybí. Nic nebylo "
               "načteno.";
    }
    void damaged_and_foreign_files_are_refused()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, refusal);
        QTemporaryDir dir;
        const QString p = dir.filePath(QStringLiteral("cizi.dbf"));
        QFile f(p);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        QString error;
        QVERIFY(!read_file(p, &error));
        // arg fills the lowest-numbered marker, so the table's path takes %1 and a second call is
        // made just where %2 remains.
        QString expected = refusal.arg(QDir::toNativeSeparators(p));
        if (expected.contains(u"%2"))
            expected = expected.arg(QDir::toNativeSeparators(dir.filePath("cizi.dbt")));
        QCOMPARE(error, expected);
    }

    void a_good_outside_file_reads_exactly()
    {
        QTemporaryDir dir;
        const QString p = dir.filePath(QStringLiteral("cizi.dbf"));
        QFile f(p);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(sample_table());
        f.close();
        QString error;
        const auto t = read_file(p, &error);
        QVERIFY2(t, qPrintable(error));
        // Padding is stripped but numbers stay as stored: 12.50 keeps its zero, and -1 gains no
        // decimals although the field has two.
        QCOMPARE(t->rows, (QList<QStringList>{{"Alfa", "12.50", "20070315", "T"},
                                              {"Beta", "-1", "", "F"}}));
    }

    void the_language_byte_names_the_code_page_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QString>("text");
        QTest::newRow("1250") << 0xC8 << QByteArray("\xd8\x9a\x9e") << QStringLiteral("Řšž");
        QTest::newRow("852") << 0x64 << QByteArray("\xe6\xe7\xa7") << QStringLiteral("Ššž");
        // With the bytes of the first row repeated, the language byte alone decides between Řšž
        // and ěÜ×.
        QTest::newRow("852, the same bytes as in 1250")
            << 0x64 << QByteArray("\xd8\x9a\x9e") << QStringLiteral("ěÜ×");
        QTest::newRow("no mark is the house code page")
            << 0x00 << QByteArray("\xd8\x9a\x9e") << QStringLiteral("Řšž");
    }
    void the_language_byte_names_the_code_page()
    {
        QFETCH(int, language);
        QFETCH(QByteArray, stored);
        QFETCH(QString, text);
        QTemporaryDir dir;
        const QString p = dir.filePath(QStringLiteral("cizi.dbf"));
        QFile f(p);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(raw_table({{"NAZEV", 'C', 10}}, {stored}, 0x03, uchar(language)));
        f.close();
        QString error;
        const auto t = read_file(p, &error);
        QVERIFY2(t, qPrintable(error));
        QCOMPARE(t->value(0, u"nazev"), text);
    }

    void memo_texts_come_from_the_memo_file()
    {
        QTemporaryDir dir;
        const QString p = dir.filePath(QStringLiteral("pozn.dbf"));
        QFile f(p);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The memo field holds a block number as text, flush right in 10 columns. Blocks have 512
        // bytes, so 1 points to byte 512 of the .dbt file, and a blank number means no text.
        f.write(raw_table({{"NAZEV", 'C', 4}, {"POZN", 'M', 10}},
                          {"Alfa         1", "Beta          "}, 0x83));
        f.close();
        QFile memo(dir.filePath(QStringLiteral("pozn.dbt")));
        QVERIFY(memo.open(QIODevice::WriteOnly));
        // Block 0 is the memo file's own header, zeros here. The text ends at 0x1A and uses the
        // table's code page, where 0xE1 is á.
        memo.write(QByteArray(512, '\0') + QByteArray("Dlouh\xe1 pozn\xe1mka\x1a\x1a")
                   + QByteArray(490, '\0'));
        memo.close();
        QString error;
        const auto t = read_file(p, &error);
        QVERIFY2(t, qPrintable(error));
        QCOMPARE(t->value(0, u"pozn"), QStringLiteral("Dlouhá poznámka"));
        QCOMPARE(t->value(1, u"pozn"), QString());
    }

    void values_that_the_file_cannot_hold_are_refused_data()
    {
        QTest::addColumn<QStringList>("row");
        QTest::addColumn<QString>("refusal");
        const QString smile = QString::fromUtf8("\xF0\x9F\x98\x80");
        QTest::newRow("Cyrillic") << QStringList{"Иванов", "1", "", "T"}
                                  << "Řádek 2, pole ucetj: znak „И“ nelze zapsat v kódové stránce "
                                     "1250. Opravte text; nic nebylo zapsáno.";
        // Ñ is in Latin-1 but not in code page 1250, which has Ń at the same byte 0xD1.
        QTest::newRow("Spanish Ñ") << QStringList{"PEÑA", "1", "", "T"}
                                   << "Řádek 2, pole ucetj: znak „Ñ“ nelze zapsat v kódové "
                                      "stránce 1250. Opravte text; nic nebylo zapsáno.";
        QTest::newRow("an emoji") << QStringList{"ok " + smile, "1", "", "T"}
                                  << "Řádek 2, pole ucetj: znak „" + smile
                                         + "“ nelze zapsat v kódové stránce 1250. Opravte text; "
                                           "nic nebylo zapsáno.";
        QTest::newRow("a text longer than its field")
            << QStringList{"Středisko s dlouhým názvem", "1", "", "T"}
            << "Řádek 2, pole ucetj: hodnota „Středisko s dlouhým názvem“ je delší než pole "
               "(20 znaků). Nic nebylo zapsáno.";
        QTest::newRow("a number longer than its field")
            << QStringList{"a", "1234567890.50", "", "T"}
            << "Řádek 2, pole castka: hodnota „1234567890.50“ je delší než pole (12 znaků). "
               "Nic nebylo zapsáno.";
        // 1.234 fits the width of 12; it is refused because two decimals would change the amount.
        QTest::newRow("a third decimal")
            << QStringList{"a", "1.234", "", "T"}
            << "Řádek 2, pole castka: hodnota „1.234“ má víc desetinných míst, než pole drží "
               "(2). Nic nebylo zapsáno.";
        QTest::newRow("no number") << QStringList{"a", "1,5", "", "T"}
                                   << "Řádek 2, pole castka: hodnota „1,5“ není číslo. Nic "
                                      "nebylo zapsáno.";
        QTest::newRow("no date") << QStringList{"a", "1", "20231345", "T"}
                                 << "Řádek 2, pole datum: hodnota „20231345“ není datum. Nic "
                                    "nebylo zapsáno.";
        QTest::newRow("no logical") << QStringList{"a", "1", "", "X"}
                                    << "Řádek 2, pole platne: hodnota „X“ není logická hodnota. "
                                       "Nic nebylo zapsáno.";
    }
    void values_that_the_file_cannot_hold_are_refused()
    {
        QFETCH(QStringList, row);
        QFETCH(QString, refusal);
        QTemporaryDir dir;
        const QString p = dir.filePath(QStringLiteral("ucetj.dbf"));
        QString error;
        QVERIFY(!write_file(p, fields_, {{"první", "1", "", "T"}, row}, &error));
        QCOMPARE(error, refusal);
        QVERIFY(!QFile::exists(p));
        // An empty listing also rules out a leftover temporary file under another name.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList());

        // Appending the same row leaves the file as it was.
        QVERIFY(write_file(p, fields_, {{"první", "1", "", "T"}}));
        QFile f(p);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray before = f.readAll();
        f.close();
        QHash<QString, QString> by_name;
        for (int i = 0; i < fields_.size(); ++i)
            by_name.insert(fields_[i].name, row[i]);
        // The table holds one row, so the appended one would be row 2 and the same refusal text
        // fits both calls.
        QVERIFY(!append_rows(p, {by_name}, &error));
        QCOMPARE(error, refusal);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), before);
    }

    void appended_rows_keep_the_code_page_of_the_file()
    {
        QTemporaryDir dir;
        const QString p = dir.filePath(QStringLiteral("dos.dbf"));
        QFile f(p);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // 0xFC is Ř in code page 852 and ü in 1250, so reading Ř back after the append shows that
        // the old row and its mark survived.
        f.write(raw_table({{"NAZEV", 'C', 10}}, {"\xfc"}, 0x03, 0x64));
        f.close();
        QString error;
        QVERIFY2(append_rows(p, {{{"nazev", "Šárka"}}}, &error), qPrintable(error));
        const auto t = read_file(p, &error);
        QVERIFY2(t, qPrintable(error));
        QCOMPARE(t->value(0, u"nazev"), QStringLiteral("Ř"));
        QCOMPARE(t->value(1, u"nazev"), QStringLiteral("Šárka"));
        // The euro sign has no place in code page 852.
        QVERIFY(!append_rows(p, {{{"nazev", "10 €"}}}, &error));
        // Two rows are stored by now, so the refused one is row 3. The field is quoted as the
        // table spells it, not as the caller did.
        QCOMPARE(error, QStringLiteral("Řádek 3, pole NAZEV: znak „€“ nelze zapsat v kódové "
                                       "stránce 852. Opravte text; nic nebylo zapsáno."));
    }

    void missing_file_is_a_czech_error()
    {
        QString error;
        QVERIFY(!read_file(path("neni.dbf"), &error));
        QVERIFY(error.contains(QStringLiteral("neexistuje")));
        // Appending does not create a table, and an empty list of rows does not hide that the file
        // is missing.
        QVERIFY(!append_rows(path("neni.dbf"), {}, &error));
    }
};

// The macro sets up a QCoreApplication, so no display is needed. The .moc file is included because
// the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TstDbf)
#include "tst_dbf.moc"
