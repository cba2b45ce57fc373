#include "platform/text/codepage.h"
#include "platform/text/collation.h"

#include <QTest>

#include <algorithm>

using namespace kiv::text;

class TstText : public QObject
{
    Q_OBJECT
private slots:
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
        QVERIFY(compare_czech_utf8(nullptr, int(a.size()), a.data(), int(b.size()), b.data()) < 0);
    }
    void trailing_blanks_do_not_count()
    {
        QCOMPARE(compare_czech(u"Novák  ", u"Novák"), 0);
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
        QCOMPARE(b.size(), s.size());
        QCOMPARE(static_cast<unsigned char>(to_cp1250(u"š").at(0)), 0x9a);
        QCOMPARE(static_cast<unsigned char>(to_cp1250(u"Ř").at(0)), 0xd8);
        QCOMPARE(from_cp1250(b), s);
        QCOMPARE(to_cp1250(u"€"), QByteArray("\x80"));
        QCOMPARE(to_cp1250(u"中"), QByteArray("?"));
    }
};

QTEST_GUILESS_MAIN(TstText)
#include "tst_text.moc"
