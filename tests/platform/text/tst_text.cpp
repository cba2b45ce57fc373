/*
 * Checks the Czech ordering of texts and their conversion to and from single-byte code pages. The
 * ordering is asked for in three ways, on strings, through sort keys and on UTF-8 bytes, and they
 * must agree, so a change to one concerns the others. The conversion is tested in both directions:
 * what encodes must decode to the same text, and what does not must be named by its first bad
 * character. The tests share no state and can run in any order.
 */
#include "platform/text/codepage.h"
#include "platform/text/collation.h"

#include <QTest>

#include <algorithm>

using namespace kiv::text;

class TstText : public QObject
{
    Q_OBJECT
private slots:
    // Each row names two words in their right order. By plain character codes chata would come
    // before hrad, but in Czech ch is one letter between h and i, and č, ř, š and ž follow their
    // plain letters.
    void czech_order_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::newRow("ch after h") << "hrad" << "chata";
        QTest::newRow("ch before i") << "chata" << "iva";
        QTest::newRow("c before č") << "cukr" << "čaj";
        QTest::newRow("č before d") << "čaj" << "dům";
        QTest::newRow("R before Ř") << "Rys" << "Řeka";
        QTest::newRow("Ř before S") << "Řeka" << "Sova";
        QTest::newRow("s before š") << "sova" << "šál";
        QTest::newRow("z before ž") << "zima" << "žába";
    }
    void czech_order()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QVERIFY(compare_czech(before, after) < 0);
        QVERIFY(compare_czech(after, before) > 0);
        QVERIFY(czech_sort_key(before) < czech_sort_key(after));
        const QByteArray a = before.toUtf8(), b = after.toUtf8();
        // The lengths are in bytes, not characters: čaj has three letters but four bytes.
        QVERIFY(compare_czech_utf8(nullptr, int(a.size()), a.data(), int(b.size()), b.data()) < 0);
    }
    void trailing_blanks_do_not_count()
    {
        QCOMPARE(compare_czech(u"Novák  ", u"Novák"), 0);
        // Only blanks at the end are ignored. A longer name still comes after the shorter one it
        // begins with.
        QVERIFY(compare_czech(u"Novák", u"Nováková") < 0);
    }
    void sorting_a_list()
    {
        QStringList names{"Chalupa", "Horák", "Černý", "Cibulka", "Řezníček", "Rous", "Dvořák"};
        std::sort(names.begin(), names.end(), CzechLess());
        QCOMPARE(names, (QStringList{"Cibulka", "Černý", "Dvořák", "Horák", "Chalupa", "Rous",
                                     "Řezníček"}));
    }
    void cp1250_round_trip()
    {
        const QString s = QStringLiteral("Příliš žluťoučký kůň úpěl ďábelské ódy ĚŠČŘŽÝÁÍÉŮÚ");
        const QByteArray b = to_cp1250(s);
        // One byte for each character. A character lost or replaced by several bytes would change
        // the length.
        QCOMPARE(b.size(), s.size());
        QCOMPARE(static_cast<unsigned char>(to_cp1250(u"š").at(0)), 0x9a);
        QCOMPARE(static_cast<unsigned char>(to_cp1250(u"Ř").at(0)), 0xd8);
        QCOMPARE(from_cp1250(b), s);
        QCOMPARE(to_cp1250(u"€"), QByteArray("\x80"));
        // to_cp1250 puts a question mark for what it cannot hold, whereas encode gives no value. A
        // caller that must not lose text needs the second.
        QCOMPARE(to_cp1250(u"中"), QByteArray("?"));
    }
    void what_a_code_page_cannot_hold_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("code_page");
        QTest::addColumn<QString>("first_bad");
        QTest::newRow("Czech in 1250") << "Příliš žluťoučký kůň €" << 1250 << "";
        QTest::newRow("Cyrillic in 1250") << "Jan Иванов" << 1250 << "И";
        QTest::newRow("Spanish Ñ in 1250") << "PEÑA" << 1250 << "Ñ";
        // The emoji takes two UTF-16 units. The answer must hold the whole pair, not half of it.
        QTest::newRow("an emoji in 1250") << QString("ok ") + QString::fromUtf8("\xF0\x9F\x98\x80")
                                          << 1250 << QString::fromUtf8("\xF0\x9F\x98\x80");
        QTest::newRow("Czech in 852") << "Řeřicha" << 852 << "";
        QTest::newRow("euro in 852") << "10 €" << 852 << "€";
        QTest::newRow("Cyrillic in 866") << "Иванов" << 866 << "";
        QTest::newRow("an unknown code page") << "a" << 999 << "a";
    }
    void what_a_code_page_cannot_hold()
    {
        QFETCH(QString, text);
        QFETCH(int, code_page);
        QFETCH(QString, first_bad);
        QCOMPARE(first_unencodable(text, code_page), first_bad);
        // Both functions must draw the same line: encode has a value exactly when no bad character
        // is found. Only then is it dereferenced below.
        QCOMPARE(encode(text, code_page).has_value(), first_bad.isEmpty());
        if (first_bad.isEmpty())
            QCOMPARE(decode(*encode(text, code_page), code_page), text);
    }
    void the_writers_refusal()
    {
        QCOMPARE(unencodable_refusal(3, u"jmeno", u"И"),
                 QStringLiteral("Řádek 3, pole jmeno: znak „И“ nelze zapsat v kódové stránce "
                                "1250. Opravte text; nic nebylo zapsáno."));
    }
    void bytes_a_code_page_does_not_define()
    {
        // 0x81, 0x83, 0x88, 0x90 and 0x98 mean nothing in code page 1250.
        qsizetype at = -1;
        // The literal is split because c is a hexadecimal digit and would otherwise be read as
        // part of the escape. The offset counts bytes from 0, so the bad one is at 2.
        QVERIFY(!decode(QByteArray("ab\x81" "c"), 1250, &at));
        QCOMPARE(at, 2);
        QVERIFY(!decode(QByteArray("\x98"), 1250, &at));
        QCOMPARE(at, 0);
        QVERIFY(!encode(QString(QChar(0x81))));
        // The same byte is a letter in code page 852.
        QCOMPARE(decode(QByteArray("\x81"), 852), QStringLiteral("ü"));
        QCOMPARE(decode(QByteArray("\xfc\xa6\xa7"), 852), QStringLiteral("ŘŽž"));
        QCOMPARE(decode(QByteArray("\xaa"), 852), QStringLiteral("¬"));
        // Every byte means something in code page 852.
        QByteArray all;
        for (int b = 0; b < 256; ++b)
            all.append(char(b));
        QVERIFY(decode(all, 852));
        QCOMPARE(decode(QByteArray("\xf8\x9a\x9e"), 1250), QStringLiteral("řšž"));
    }
};

QTEST_GUILESS_MAIN(TstText)
#include "tst_text.moc"
