/*
 * Pins down the payroll calculation rules with tables of inputs and expected results: amounts in
 * Czech words, a banded advance, a banded fee, the split of a sum into notes and coins, the
 * picking of one part from a comma-separated text, and rounding to a multiple. Each table feeds a
 * test of the same name, which turns the texts into Decimal where needed and makes one call per
 * row. The rows sit mostly on band edges and just beyond them, so a changed comparison or rounding
 * step shows up as a single failing row. The functions are called without any shared state, so the
 * rows do not depend on their order.
 */
#include "common/payroll_rules.h"

#include <QTest>

using namespace kiv::common;

namespace {
// Takes plain ASCII literals such as "250"; the text is read as Latin-1, so accented letters in
// UTF-8 source would come out wrong.
Decimal d(const char* text)
{
    return Decimal::from_text(QString::fromLatin1(text));
}
} // namespace

class TstPayrollRules : public QObject
{
    Q_OBJECT
private slots:
    void amount_in_words_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("words");
        QTest::newRow("0") << "0" << "nula korun";
        QTest::newRow("1") << "1" << "jedna koruna";
        QTest::newRow("2") << "2" << "dvě koruny";
        QTest::newRow("5") << "5" << "pět korun";
        // The noun follows the whole number, not its last digit: 21 ends in one but takes "korun",
        // while 2 and 2002 take "koruny".
        QTest::newRow("21") << "21" << "dvacet jedna korun";
        QTest::newRow("100") << "100" << "sto korun";
        QTest::newRow("1 000") << "1000" << "jeden tisíc korun";
        QTest::newRow("2 002") << "2002" << "dva tisíce dvě koruny";
        QTest::newRow("1 234 567")
            << "1234567" << "jeden milion dvě stě třicet čtyři tisíc pět set šedesát sedm korun";
        // The amount is written with a decimal comma here and with a point in the tables below, so
        // Decimal::from_text has to accept both. The hellers are added with "a" only when there
        // are some.
        QTest::newRow("hellers") << "812,50" << "osm set dvanáct korun a padesát haléřů";
        // Below one crown the crowns are still named, as "nula korun".
        QTest::newRow("one heller") << "0,01" << "nula korun a jeden haléř";
        QTest::newRow("negative") << "-3,02" << "minus tři koruny a dva haléře";
    }
    void amount_in_words()
    {
        QFETCH(QString, amount);
        QFETCH(QString, words);
        QCOMPARE(CASTKA_SLOVY(Decimal::from_text(amount)), words);
    }

    void dan_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("advance");
        QTest::newRow("zero") << "0"
                              << "0";
        QTest::newRow("negative") << "-500"
                                  << "0";
        // The rows at 100 and 200 give 12 per hundred. Here 50.5 goes up to 51, twelve percent of
        // that is 6.12, and the expected advance is the next whole crown, 7.
        QTest::newRow("below 100, rounded up to crowns") << "50.5"
                                                         << "7";
        QTest::newRow("100 is not rounded") << "100"
                                            << "12";
        // Above 100 the base goes up to the next full hundred before the rate is applied: 100.99,
        // 101 and 150 all count as 200 and give 24.
        QTest::newRow("100.99 goes up to 200") << "100.99"
                                               << "24";
        QTest::newRow("101 goes up to 200") << "101"
                                            << "24";
        QTest::newRow("150 goes up to 200") << "150"
                                            << "24";
        QTest::newRow("first band edge") << "10100"
                                         << "1212";
        // A base of 10101 counts as 10200, so a whole hundred falls in the next band: 1212 + 19 =
        // 1231.
        QTest::newRow("just above the first edge") << "10101"
                                                   << "1231";
        QTest::newRow("10200") << "10200"
                               << "1231";
        // The bands add up: 1212 for the first 10100, then 19 percent of the remaining 8100, which
        // is 1539, together 2751.
        QTest::newRow("second band edge") << "18200"
                                          << "2751";
        QTest::newRow("just above the second edge") << "18201"
                                                    << "2776";
        QTest::newRow("third band edge") << "27600"
                                         << "5101";
        QTest::newRow("just above the third edge") << "27601"
                                                   << "5133";
        // 5101 for the first 27600 plus 32 percent of the remaining 2400, which is 768, gives
        // 5869.
        QTest::newRow("30000") << "30000"
                               << "5869";
        QTest::newRow("a fraction of a crown over a hundred goes up") << "10100.01"
                                                                      << "1231";
    }
    void dan()
    {
        QFETCH(QString, base);
        QFETCH(QString, advance);
        QCOMPARE(DAN(Decimal::from_text(base)), Decimal::from_text(advance));
    }

    void vypocoh_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<int>("fee");
        // The lowest fee applies to zero and negative amounts too, so 1 is the floor of the
        // result.
        QTest::newRow("negative") << "-10" << 1;
        QTest::newRow("zero") << "0" << 1;
        QTest::newRow("600") << "600" << 1;
        // The upper edge of a band belongs to it: 600 still costs 1, and one heller more costs 4.
        QTest::newRow("600.01") << "600.01" << 4;
        QTest::newRow("800") << "800" << 4;
        QTest::newRow("950") << "950" << 7;
        QTest::newRow("1050") << "1050" << 9;
        QTest::newRow("1050.01") << "1050.01" << 11;
        QTest::newRow("2049") << "2049" << 20;
        // One percent of 2050 is 20.5 and goes up to 21, while 20.49 for 2049 goes down to 20.
        QTest::newRow("2050, half goes up") << "2050" << 21;
        QTest::newRow("3050") << "3050" << 31;
        QTest::newRow("3050.01") << "3050.01" << 32;
        QTest::newRow("3300") << "3300" << 32;
        QTest::newRow("3300.01") << "3300.01" << 34;
        QTest::newRow("4100") << "4100" << 40;
        QTest::newRow("4500") << "4500" << 43;
        QTest::newRow("4900") << "4900" << 47;
        QTest::newRow("5500") << "5500" << 52;
        QTest::newRow("5500.01") << "5500.01" << 60;
        // From 5500.01 on, the rows fit one percent of the amount rounded to the nearest thousand:
        // 6499.99 counts as 6000 and gives 60, 6500 counts as 7000 and gives 70.
        QTest::newRow("6499.99") << "6499.99" << 60;
        QTest::newRow("6500") << "6500" << 70;
        QTest::newRow("no upper limit") << "25000" << 250;
    }
    void vypocoh()
    {
        QFETCH(QString, amount);
        QFETCH(int, fee);
        QCOMPARE(VYPOCOH(Decimal::from_text(amount)), Decimal(fee));
    }

    void vyplatnice_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QList<int>>("counts");
        // The counts run from the largest value to the smallest, 5000 down to 1; one of each makes
        // 8888.
        QTest::newRow("one of each") << "8888" << QList<int> { 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1 };
        // 1234 is 1000 + 200 + 20 + 10 + 2 + 2; the half crown gets no coin.
        QTest::newRow("fraction not counted")
            << "1234.50" << QList<int> { 0, 0, 1, 0, 1, 0, 0, 1, 1, 0, 2, 0 };
        QTest::newRow("zero") << "0" << QList<int> { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 };
        QTest::newRow("many of the largest")
            << "15003" << QList<int> { 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1 };
        QTest::newRow("below a crown")
            << "0.99" << QList<int> { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 };
    }
    void vyplatnice()
    {
        QFETCH(QString, amount);
        QFETCH(QList<int>, counts);
        const Banknotes b = VYPLATNICE(Decimal::from_text(amount));
        const auto got = b.counts();
        QCOMPARE(QList<int>(got.begin(), got.end()), counts);
        // A second check that does not rely on the expected counts: each count times its value
        // must add up to the whole crowns of the amount. The product is widened to 64 bits before
        // it is added.
        std::int64_t sum = 0;
        for (std::size_t i = 0; i < got.size(); ++i)
            sum += std::int64_t(got[i]) * Banknotes::values[i];
        QCOMPARE(sum, Decimal::from_text(amount).whole());
    }

    void ucet_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("part");
        QTest::addColumn<QString>("result");
        // The blanks around d stay in the result of part 4, because only the text as a whole is
        // trimmed, not its parts.
        const QString five = "19-123,0800,abc, d ,e";
        QTest::newRow("part 1") << five << 1 << "19-123";
        QTest::newRow("part 2") << five << 2 << "0800";
        QTest::newRow("part 4 untrimmed") << five << 4 << " d ";
        QTest::newRow("part 5") << five << 5 << "e";
        QTest::newRow("final comma makes no difference") << five + "," << 5 << "e";
        QTest::newRow("surrounding blanks trimmed first") << "  " + five + "  " << 5 << "e";
        QTest::newRow("part 0") << five << 0 << "";
        QTest::newRow("part 7") << five << 7 << "";
        // A text that does not have exactly five parts yields nothing for part 1, although that
        // part exists.
        QTest::newRow("four parts") << "a,b,c,d" << 1 << "";
        QTest::newRow("six parts") << "a,b,c,d,e,f" << 1 << "";
        QTest::newRow("part 6 is account/bank") << five << 6 << "19-123/0800";
        // Part 6 joins parts 1 and 2 with a slash. With four parts both come out empty and only
        // the slash remains.
        QTest::newRow("part 6 of four parts") << "a,b,c,d" << 6 << "/";
        QTest::newRow("empty parts") << ",,,," << 3 << "";
    }
    void ucet()
    {
        QFETCH(QString, text);
        QFETCH(int, part);
        QFETCH(QString, result);
        QCOMPARE(UCET(text, part), result);
        // The two functions agree on parts 1 to 5 only; part 6 is where they differ, so it is left
        // out here and tested on its own below.
        if (part >= 1 && part <= 5)
            QCOMPARE(XUCET(text, part), result);
    }
    void xucet_has_no_part_6() { QCOMPARE(XUCET(QStringLiteral("a,b,c,d,e"), 6), QString()); }

    void zaokrouhli_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("base");
        QTest::addColumn<bool>("up");
        QTest::addColumn<QString>("result");
        QTest::newRow("250 by 100") << "250"
                                    << "100" << false << "200";
        QTest::newRow("250 by 100 up") << "250"
                                       << "100" << true << "300";
        QTest::newRow("300 by 100") << "300"
                                    << "100" << false << "300";
        // A value that is already a multiple does not move up a step.
        QTest::newRow("300 by 100 up") << "300"
                                       << "100" << true << "300";
        // 1.2 holds 2.4 steps of 0.5: cut to 2 steps it gives 1, raised to 3 steps it gives 1.5.
        QTest::newRow("fraction by 0.5") << "1.2"
                                         << "0.5" << false << "1";
        QTest::newRow("fraction by 0.5 up") << "1.2"
                                            << "0.5" << true << "1.5";
        // -250 by 100 is -2.5 steps, cut to -2. Rounding to the lower number would give -300
        // instead.
        QTest::newRow("negative cuts toward zero") << "-250"
                                                   << "100" << false << "-200";
        // A zero base would mean a division by zero, so the value comes back unchanged even when
        // rounding up is asked for.
        QTest::newRow("base 0 keeps the value") << "250"
                                                << "0" << true << "250";
    }
    void zaokrouhli()
    {
        QFETCH(QString, value);
        QFETCH(QString, base);
        QFETCH(bool, up);
        QFETCH(QString, result);
        QCOMPARE(ZAOKROUHLI(Decimal::from_text(value), Decimal::from_text(base), up),
            Decimal::from_text(result));
    }
    void zaokrouhli_default_is_down() { QCOMPARE(ZAOKROUHLI(d("250"), d("100")), d("200")); }
};

QTEST_GUILESS_MAIN(TstPayrollRules)
#include "tst_payroll_rules.moc"
