#include "common/format.h"

#include <QTest>

using namespace kiv::common;

class TstFormat : public QObject
{
    Q_OBJECT
private slots:
    void amounts()
    {
        QCOMPARE(format_amount_kc(Decimal::from_text(u"1234.5")), QStringLiteral("1234,50 Kč"));
        QCOMPARE(format_amount_kc(Decimal(-3), 0), QStringLiteral("-3 Kč"));
        QCOMPARE(format_number(Decimal::from_text(u"0.125")), QStringLiteral("0,125"));
    }
    void dates_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QDate>("date");
        QTest::newRow("full") << "05.03.2007" << true << QDate(2007, 3, 5);
        QTest::newRow("short parts") << " 5.3.2007 " << true << QDate(2007, 3, 5);
        QTest::newRow("empty") << "" << true << QDate();
        QTest::newRow("empty mask") << "  .  .    " << true << QDate();
        QTest::newRow("29 Feb leap") << "29.02.2008" << true << QDate(2008, 2, 29);
        QTest::newRow("29 Feb not leap") << "29.02.2007" << false << QDate();
        QTest::newRow("two-digit year") << "05.03.07" << false << QDate();
        QTest::newRow("garbage") << "5/3/2007" << false << QDate();
        QTest::newRow("month 13") << "01.13.2007" << false << QDate();
    }
    void dates()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(QDate, date);
        const auto parsed = parse_date(text);
        QCOMPARE(parsed.has_value(), valid);
        if (valid)
            QCOMPARE(*parsed, date);
    }
    void date_text()
    {
        QCOMPARE(format_date(QDate(2007, 3, 5)), QStringLiteral("05.03.2007"));
        QCOMPARE(format_date(QDate()), QString());
    }
};

QTEST_GUILESS_MAIN(TstFormat)
#include "tst_format.moc"
