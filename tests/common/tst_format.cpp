/*
 * Checks the conversion of numbers and dates to Czech text and back. Reading is driven by tables:
 * a row gives the typed text together with the value or the refusal expected for it, and the slot
 * of the same name without `_data` runs once per row. Writing is checked by direct comparison,
 * including the no-break spaces between thousands. An empty date is valid in both directions,
 * while an empty number is refused.
 */
#include "common/format.h"

#include <QTest>

using namespace kiv::common;

class TstFormat : public QObject
{
    Q_OBJECT
private slots:
    void amounts()
    {
        // Without a second argument the amount is padded to two decimals; with 0 it has none.
        // `format_number` keeps the three decimals the value has.
        QCOMPARE(format_amount_kc(Decimal::from_text(u"1234.5")), QStringLiteral("1234,50 Kč"));
        QCOMPARE(format_amount_kc(Decimal(-3), 0), QStringLiteral("-3 Kč"));
        QCOMPARE(format_number(Decimal::from_text(u"0.125")), QStringLiteral("0,125"));
    }
    void typed_numbers_data()
    {
        QTest::addColumn<QString>("typed");
        // The highest number of decimals allowed. With -1 the column sets no limit of its own, yet
        // the rows below show six decimals accepted and a seventh refused.
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("value"); // canonical, empty when refused
        QTest::addColumn<QString>("refusal");
        const QString nan = "Zadaná hodnota není číslo.";
        const QString too_many = "Zadaná hodnota má příliš mnoho desetinných míst.";
        const QString nbsp(QChar(0x00A0));
        QTest::newRow("plain") << "1234,50" << 2 << "1234.5" << "";
        QTest::newRow("point") << "1234.5" << 2 << "1234.5" << "";
        QTest::newRow("blank between thousands") << "1 234,50" << 2 << "1234.5" << "";
        QTest::newRow("two blanks") << "1 234 567,89" << 2 << "1234567.89" << "";
        QTest::newRow("no-break spaces") << "1" + nbsp + "234" + nbsp + "567,89" << 2
                                         << "1234567.89" << "";
        QTest::newRow("narrow no-break space") << QString("12") + QChar(0x202F) + "345" << 0
                                               << "12345" << "";
        QTest::newRow("negative grouped") << "-1 234" << 2 << "-1234" << "";
        QTest::newRow("blanks around") << "  1 234,5  " << 2 << "1234.5" << "";
        // Four decimals are typed where two are allowed, but the zeros carry no value, so 1.23 is
        // accepted. In the next row the third decimal is a 4, and the number is refused rather
        // than rounded.
        QTest::newRow("trailing zeros lose nothing") << "1,2300" << 2 << "1.23" << "";
        QTest::newRow("third decimal of two") << "1,234" << 2 << "" << too_many;
        QTest::newRow("decimal of a whole number") << "12,5" << 0 << "" << too_many;
        QTest::newRow("seventh decimal") << "0,1234567" << -1 << "" << too_many;
        QTest::newRow("six decimals") << "0,123456" << -1 << "0.123456" << "";
        // Once a blank is used for grouping, the first group has one to three digits and each
        // later one exactly three.
        QTest::newRow("group of two") << "1 23,50" << 2 << "" << nan;
        QTest::newRow("group of four") << "1 2345" << 2 << "" << nan;
        QTest::newRow("first group of four") << "1234 567" << 2 << "" << nan;
        QTest::newRow("two blanks together") << "1  234" << 2 << "" << nan;
        QTest::newRow("blank in the decimals") << "1,2 3" << 2 << "" << nan;
        QTest::newRow("blank after the sign") << "- 5" << 2 << "" << nan;
        QTest::newRow("letters") << "12a" << 2 << "" << nan;
        QTest::newRow("two commas") << "1,2,3" << 2 << "" << nan;
        // The point is read as a decimal separator, never as a thousands mark, so this text has
        // two separators.
        QTest::newRow("point thousands") << "1.234,50" << 2 << "" << nan;
        QTest::newRow("empty") << "" << 2 << "" << nan;
    }
    void typed_numbers()
    {
        QFETCH(QString, typed);
        QFETCH(int, decimals);
        QFETCH(QString, value);
        QFETCH(QString, refusal);
        QString why;
        // `why` has to stay empty when a number is returned. On refusal the result holds no value,
        // which the next line turns into the empty text of the table.
        const std::optional<Decimal> n = parse_number(typed, decimals, &why);
        QCOMPARE(n ? n->to_canonical() : QString(), value);
        QCOMPARE(why, refusal);
    }
    void grouped_numbers()
    {
        const QString nbsp(QChar(0x00A0));
        QCOMPARE(format_number_grouped(Decimal::from_text(u"1234567.891"), 2),
                 "1" + nbsp + "234" + nbsp + "567,89");
        QCOMPARE(format_number_grouped(Decimal::from_text(u"-1234.5"), 2), "-1" + nbsp + "234,50");
        // Three digits before the comma need no separator, and the minus must not be counted as a
        // fourth digit.
        QCOMPARE(format_number_grouped(Decimal::from_text(u"-123.5"), 2), QString("-123,50"));
        QCOMPARE(format_number_grouped(Decimal::from_text(u"123456"), 0), "123" + nbsp + "456");
        QCOMPARE(format_number_grouped(Decimal::from_text(u"999"), 2), QString("999,00"));
    }
    void dates_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QDate>("date");
        QTest::newRow("full") << "05.03.2007" << true << QDate(2007, 3, 5);
        QTest::newRow("short parts") << " 5.3.2007 " << true << QDate(2007, 3, 5);
        // Empty input is a success that carries a null date. Callers therefore have to tell "no
        // date entered" from "not a date", which returns no value at all.
        QTest::newRow("empty") << "" << true << QDate();
        QTest::newRow("empty mask") << "  .  .    " << true << QDate();
        QTest::newRow("29 Feb leap") << "29.02.2008" << true << QDate(2008, 2, 29);
        QTest::newRow("29 Feb not leap") << "29.02.2007" << false << QDate();
        QTest::newRow("two-digit year") << "05.03.07" << false << QDate();
        QTest::newRow("garbage") << "5/3/2007" << false << QDate();
        QTest::newRow("month 13") << "01.13.2007" << false << QDate();
        // Eight digits without points are read as day, month and year, and still have to form a
        // real date: 31022007 is refused.
        QTest::newRow("eight digits") << "01012007" << true << QDate(2007, 1, 1);
        QTest::newRow("eight digits blanks") << " 31122006 " << true << QDate(2006, 12, 31);
        QTest::newRow("eight digits no date") << "31022007" << false << QDate();
        QTest::newRow("six digits") << "010107" << false << QDate();
        QTest::newRow("seven digits") << "0101200" << false << QDate();
    }
    void dates()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(QDate, date);
        const auto parsed = parse_date(text);
        QCOMPARE(parsed.has_value(), valid);
        // A refused text leaves the optional empty, so it may be dereferenced only for valid rows.
        if (valid)
            QCOMPARE(*parsed, date);
    }
    void date_text()
    {
        QCOMPARE(format_date(QDate(2007, 3, 5)), QStringLiteral("05.03.2007"));
        QCOMPARE(format_date(QDate()), QString());
    }
    // The employee number typed into a find-by-number prompt.
    void typed_employee_numbers()
    {
        // Reading stops at the first character that is not a digit, after leading blanks. Text
        // without a leading number gives 0, so 0 has to be treated as "nothing found".
        QCOMPARE(typed_number(QStringLiteral("12")), 12);
        QCOMPARE(typed_number(QStringLiteral(" 12x")), 12);
        QCOMPARE(typed_number(QStringLiteral("abc")), 0);
        QCOMPARE(typed_number(QString()), 0);
    }
};

QTEST_GUILESS_MAIN(TstFormat)
#include "tst_format.moc"
