/*
 * Checks a decimal number kept as a qint64 count of millionths, which spans about 9.2 million
 * million either way. Texts and scaled integers go in, arithmetic and the named roundings follow,
 * and results are compared as canonical text or as units. Many cases sit one step to either side
 * of a rounding edge or of the qint64 range. Parsing reports bad input by an empty result, while
 * arithmetic and scaling throw.
 */
#include "platform/decimal/decimal.h"

#include <QTest>
#include <limits>

using kiv::decimal::Decimal;

namespace {
Decimal d(const char* text)
{
    auto v = Decimal::parse(QString::fromLatin1(text));
    // A mistyped literal stops the whole run, so the tests can use the result without checking it.
    if (!v)
        qFatal("bad test literal %s", text);
    return *v;
}
} // namespace

class TstDecimal : public QObject
{
    Q_OBJECT
private slots:
    void parse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("canonical");
        QTest::newRow("comma") << "1234,56" << true << "1234.56";
        QTest::newRow("point") << "1234.56" << true << "1234.56";
        QTest::newRow("negative") << "-0,5" << true << "-0.5";
        QTest::newRow("blanks") << "  12 " << true << "12";
        QTest::newRow("only decimals") << ",25" << true << "0.25";
        // Six decimals are kept; the seventh digit, a 5, rounds away from zero.
        QTest::newRow("seventh digit rounds up") << "0,0000005" << true << "0.000001";
        // Rounding has to happen once. Going digit by digit from the right, 4999 would first
        // become 5 and then wrongly round up to 0.000001.
        QTest::newRow("seventh digit rounds down") << "0,0000004999" << true << "0";
        QTest::newRow("empty") << "" << false << "";
        QTest::newRow("two separators") << "1,2,3" << false << "";
        QTest::newRow("letters") << "12a" << false << "";
        QTest::newRow("sign only") << "-" << false << "";
        // The largest value is 9223372036854.775807, so 14 nines do not fit.
        QTest::newRow("too large") << "99999999999999" << false << "";
    }
    void parse()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(QString, canonical);
        const auto v = Decimal::parse(text);
        // Compared first, because the value may be read just when there is one.
        QCOMPARE(v.has_value(), valid);
        if (valid)
            QCOMPARE(v->to_canonical(), canonical);
    }

    void to_text_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("places");
        QTest::addColumn<QString>("text");
        // Places of -1 ask for as many decimals as the value has, while 2 fills up with zeros.
        QTest::newRow("natural") << "1234.5" << -1 << "1234,5";
        QTest::newRow("two places") << "1234.5" << 2 << "1234,50";
        QTest::newRow("rounds half away") << "2.345" << 2 << "2,35";
        QTest::newRow("negative rounds away") << "-2.345" << 2 << "-2,35";
        QTest::newRow("whole") << "7" << 0 << "7";
        // The whole part is 0 and carries no sign, so the minus has to come from the full value.
        QTest::newRow("negative fraction") << "-0.25" << -1 << "-0,25";
    }
    void to_text()
    {
        QFETCH(QString, value);
        QFETCH(int, places);
        QFETCH(QString, text);
        QCOMPARE(Decimal::from_text(value).to_text(places), text);
    }

    void arithmetic()
    {
        QCOMPARE(d("0.1") + d("0.2"), d("0.3"));
        QCOMPARE(d("400.06") * d("0.08"), d("32.0048"));
        QCOMPARE(d("400.06").percent(8), d("32.0048"));
        // Quotients are rounded at the sixth decimal, half away from zero, so two thirds ends in 7
        // with either sign.
        QCOMPARE(d("1") / d("3"), d("0.333333"));
        QCOMPARE(d("2") / d("3"), d("0.666667"));
        QCOMPARE(d("-2") / d("3"), d("-0.666667"));
        QCOMPARE(Decimal(5) * 3, Decimal(15));
        QVERIFY(d("-1") < d("0.000001"));
        QVERIFY_THROWS_EXCEPTION(std::domain_error, d("1") / Decimal());
        // The product 90,000,000,000,000 is about ten times the largest value.
        QVERIFY_THROWS_EXCEPTION(std::overflow_error, Decimal(9'000'000'000'000LL) * 10);
    }

    void scaled_round_trip_data()
    {
        QTest::addColumn<qint64>("scaled");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("value");
        // The integer holds the digits without the point: 12345 with two decimals is 123.45.
        QTest::newRow("N(10,2)") << qint64(12345) << 2 << "123.45";
        QTest::newRow("N(8,0)") << qint64(-77) << 0 << "-77";
        QTest::newRow("N(12,6)") << qint64(1) << 6 << "0.000001";
        QTest::newRow("N(9,4)") << qint64(99999999) << 4 << "9999.9999";
    }
    void scaled_round_trip()
    {
        QFETCH(qint64, scaled);
        QFETCH(int, decimals);
        QFETCH(QString, value);
        const Decimal v = Decimal::from_scaled(scaled, decimals);
        QCOMPARE(v, Decimal::from_text(value));
        QCOMPARE(v.to_scaled(decimals), scaled);
    }

    // Each rounding named by its rule, with the values just around its edges.
    void roundings_data()
    {
        // Negative places round to the left of the point: -2 means hundreds and -3 thousands. The
        // expected texts are canonical, without trailing zeros, so 2.50 appears as 2.5.
        QTest::addColumn<QString>("rule");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("places");
        QTest::addColumn<QString>("expected");
        // half away from zero
        QTest::newRow("half 2.494999") << "half" << "2.494999" << 2 << "2.49";
        QTest::newRow("half 2.495") << "half" << "2.495" << 2 << "2.5";
        QTest::newRow("half -2.495") << "half" << "-2.495" << 2 << "-2.5";
        QTest::newRow("half 0.5 crowns") << "half" << "0.5" << 0 << "1";
        QTest::newRow("half 0.499999 crowns") << "half" << "0.499999" << 0 << "0";
        QTest::newRow("half -0.5 crowns") << "half" << "-0.5" << 0 << "-1";
        QTest::newRow("half 149.99 hundreds") << "half" << "149.99" << -2 << "100";
        QTest::newRow("half 150 hundreds") << "half" << "150" << -2 << "200";
        QTest::newRow("half 1499 thousands") << "half" << "1499" << -3 << "1000";
        QTest::newRow("half 1500 thousands") << "half" << "1500" << -3 << "2000";
        // rounded up to whole crowns: add 0.49, then half away from zero
        QTest::newRow("up 32.0048") << "up" << "32.0048" << 0 << "32";
        QTest::newRow("up 32.00") << "up" << "32" << 0 << "32";
        // 32.009999 + 0.49 = 32.499999 still rounds to 32, while 32.01 + 0.49 = 32.50 gives 33.
        // Parts of a crown below 0.01 are thus let go.
        QTest::newRow("up 32.009999") << "up" << "32.009999" << 0 << "32";
        QTest::newRow("up 32.01") << "up" << "32.01" << 0 << "33";
        QTest::newRow("up 32.5") << "up" << "32.5" << 0 << "33";
        QTest::newRow("up 0") << "up" << "0" << 0 << "0";
        // true ceiling
        QTest::newRow("ceil 32.000001") << "ceil" << "32.000001" << 0 << "33";
        QTest::newRow("ceil 32") << "ceil" << "32" << 0 << "32";
        // The ceiling goes toward the larger number, which for a negative value means toward zero.
        QTest::newRow("ceil -32.9") << "ceil" << "-32.9" << 0 << "-32";
        QTest::newRow("ceil 100.01 hundreds") << "ceil" << "100.01" << -2 << "200";
        QTest::newRow("ceil 100 hundreds") << "ceil" << "100" << -2 << "100";
        // floor
        QTest::newRow("floor -32.1") << "floor" << "-32.1" << 0 << "-33";
        QTest::newRow("floor 32.9") << "floor" << "32.9" << 0 << "32";
        // cut toward zero
        QTest::newRow("trunc 32.99") << "trunc" << "32.99" << 0 << "32";
        // Cutting gives -32 where the floor would give -33.
        QTest::newRow("trunc -32.99") << "trunc" << "-32.99" << 0 << "-32";
        QTest::newRow("trunc 12.3456 to 2") << "trunc" << "12.3456" << 2 << "12.34";
        QTest::newRow("trunc 1999 hundreds") << "trunc" << "1999" << -2 << "1900";
        QTest::newRow("trunc 1999 thousands") << "trunc" << "1999" << -3 << "1000";
    }
    void roundings()
    {
        QFETCH(QString, rule);
        QFETCH(QString, value);
        QFETCH(int, places);
        QFETCH(QString, expected);
        const Decimal v = Decimal::from_text(value);
        Decimal r;
        // The rule "up" takes no places, as it works on whole crowns. A rule not named here runs
        // truncate, so a misspelt name would test the wrong method.
        if (rule == "half")
            r = v.round_half_away(places);
        else if (rule == "up")
            r = v.round_up_crowns();
        else if (rule == "ceil")
            r = v.ceiling(places);
        else if (rule == "floor")
            r = v.floor(places);
        else
            r = v.truncate(places);
        QCOMPARE(r.to_canonical(), expected);
    }

    // The widest products and quotients, computed through two 64-bit words: exact where the
    // result fits, rounded half away from zero, refused where it does not fit.
    void extremes_data()
    {
        // The operands are raw units, so 500000 stands for 0.5 and Decimal::one for 1.
        QTest::addColumn<QString>("op");
        QTest::addColumn<qint64>("a"); // units (millionths)
        QTest::addColumn<qint64>("b");
        QTest::addColumn<qint64>("expected"); // units; ignored when it overflows
        QTest::addColumn<bool>("overflows");
        const qint64 max = std::numeric_limits<qint64>::max();
        const qint64 min = std::numeric_limits<qint64>::min();
        const qint64 one = Decimal::one;
        QTest::newRow("largest times one") << "*" << max << one << max << false;
        QTest::newRow("smallest times one") << "*" << min << one << min << false;
        // The range reaches one unit further down than up, so the smallest value has no positive
        // counterpart.
        QTest::newRow("smallest times minus one") << "*" << min << -one << qint64(0) << true;
        // 3037000.499976^2 = 9223372036854.473976576: the product is 2^83 wide before scaling
        QTest::newRow("square near the top")
            << "*" << qint64(3037000499976) << qint64(3037000499976) << qint64(9223372036854473976)
            << false;
        // 3037000.5 squared is 9223372037000.25, just above the largest value.
        QTest::newRow("square beyond the top")
            << "*" << qint64(3037000500000) << qint64(3037000500000) << qint64(0) << true;
        // Half of 9223372036854775807 is 4611686018427387903.5, which rounds up to the even number
        // given here. A double could not hold these digits exactly.
        QTest::newRow("half of the largest, wide product")
            << "*" << max << qint64(500000) << qint64(4611686018427387904) << false;
        QTest::newRow("half of the largest, negative")
            << "*" << max << qint64(-500000) << qint64(-4611686018427387904) << false;
        QTest::newRow("half a millionth rounds away")
            << "*" << qint64(1) << qint64(500000) << qint64(1) << false;
        QTest::newRow("minus half a millionth rounds away")
            << "*" << qint64(-1) << qint64(500000) << qint64(-1) << false;
        // The exact product is 0.499999 of a unit and rounds to 0, where the 0.5 of the rows above
        // rounds to 1 or -1.
        QTest::newRow("just under half a millionth")
            << "*" << qint64(1) << qint64(499999) << qint64(0) << false;
        QTest::newRow("largest over one") << "/" << max << one << max << false;
        QTest::newRow("largest over minus one") << "/" << max << -one << -max << false;
        QTest::newRow("smallest over minus one") << "/" << min << -one << qint64(0) << true;
        QTest::newRow("largest over a millionth") << "/" << max << qint64(1) << qint64(0) << true;
        // The dividend is scaled by a million before dividing, to 9 * 10^24, which no longer fits
        // in 64 bits although the quotient does.
        QTest::newRow("wide dividend, third")
            << "/" << qint64(9000000000000000000) << qint64(3000000) << qint64(3000000000000000000)
            << false;
        // The exact quotient ends in 204.67 units and rounds up to 205.
        QTest::newRow("two thirds of the largest")
            << "/" << max << qint64(1500000) << qint64(6148914691236517205) << false;
        QTest::newRow("quotient rounds half up")
            << "/" << qint64(1) << qint64(2000000) << qint64(1) << false; // 0.0000005
        QTest::newRow("quotient rounds half away, negative")
            << "/" << qint64(-1) << qint64(2000000) << qint64(-1) << false;
        QTest::newRow("quotient rounds down")
            << "/" << qint64(1) << qint64(3000000) << qint64(0) << false;
        QTest::newRow("negative by negative")
            << "/" << qint64(-2000000) << qint64(-3000000) << qint64(666667) << false;
        QTest::newRow("sum at the top") << "+" << max << qint64(0) << max << false;
        QTest::newRow("sum beyond the top") << "+" << max << qint64(1) << qint64(0) << true;
        QTest::newRow("difference beyond the bottom")
            << "-" << min << qint64(1) << qint64(0) << true;
        // -1 - min equals max and fits, although -min does not. A subtraction done by negating and
        // then adding would fail here.
        QTest::newRow("difference of extremes") << "-" << qint64(-1) << min << max << false;
        // The second operand is 50 percent, so the product is divided by 100 as well and gives the
        // same half as above.
        QTest::newRow("percent, wide product")
            << "%" << max << qint64(50000000) << qint64(4611686018427387904) << false;
        QTest::newRow("percent beyond the top")
            << "%" << max << qint64(200000001) << qint64(0) << true;
    }
    void extremes()
    {
        QFETCH(QString, op);
        QFETCH(qint64, a);
        QFETCH(qint64, b);
        QFETCH(qint64, expected);
        QFETCH(bool, overflows);
        const Decimal x = Decimal::from_units(a);
        const Decimal y = Decimal::from_units(b);
        // The operation is wrapped so that it runs inside the macro that expects the exception. An
        // op not listed falls through to percent.
        const auto apply = [&] {
            if (op == "*")
                return x * y;
            if (op == "/")
                return x / y;
            if (op == "+")
                return x + y;
            if (op == "-")
                return x - y;
            return x.percent(y);
        };
        // Returns early because expected holds just a filler 0 in these rows.
        if (overflows) {
            QVERIFY_THROWS_EXCEPTION(std::overflow_error, apply());
            return;
        }
        QCOMPARE(apply().units(), expected);
    }

    void scaled_extremes()
    {
        // More decimals than six are rounded away: 10^-24 becomes 0, while the next line has 0.92
        // of a unit and becomes 1.
        QCOMPARE(Decimal::from_scaled(1, 24).units(), 0);
        QCOMPARE(Decimal::from_scaled(std::numeric_limits<qint64>::max(), 25).units(), 1);
        QCOMPARE(Decimal::from_scaled(-5'000'000'000'000'000'000, 25).units(), -1);
        // Zero fits at any scale, so a huge power of ten alone must not count as an overflow; the
        // next line needs 10^14 and does overflow.
        QCOMPARE(Decimal::from_scaled(0, -20).units(), 0);
        QVERIFY_THROWS_EXCEPTION(std::overflow_error, Decimal::from_scaled(1, -14));
        QCOMPARE(Decimal::from_scaled(9, -12).to_canonical(), QStringLiteral("9000000000000"));
        // 10^18 still fits in a qint64, and the 10^19 of the next line does not.
        QCOMPARE(Decimal(1).to_scaled(18), qint64(1'000'000'000'000'000'000));
        QVERIFY_THROWS_EXCEPTION(std::overflow_error, Decimal(10).to_scaled(18));
        QCOMPARE(
            Decimal::parse(u"-9223372036854,775808")->units(), std::numeric_limits<qint64>::min());
        // The same digits without the minus are one unit too large.
        QVERIFY(!Decimal::parse(u"9223372036854,775808"));
        // The seventh decimal 4 rounds down to the largest value; with a 5 the rounding itself
        // leaves the range, and the text is refused.
        QCOMPARE(
            Decimal::parse(u"9223372036854,7758074")->units(), std::numeric_limits<qint64>::max());
        QVERIFY(!Decimal::parse(u"9223372036854,7758075"));
    }

    // The texts of an N field: the separator given, the last place rounded half away from zero
    // even at the ends of the range, and the least width the text fits.
    void field_texts_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("places");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::newRow("point") << "-1234.565" << 2 << "-1234.57" << 8;
        QTest::newRow("whole") << "12.5" << 0 << "13" << 2;
        // The rounded 9223372036854.78 lies above the largest value, so the text cannot be made by
        // first rounding into another Decimal.
        QTest::newRow("largest") << "9223372036854.775807" << 2 << "9223372036854.78" << 16;
        QTest::newRow("smallest") << "-9223372036854.775808" << 0 << "-9223372036855" << 14;
    }
    void field_texts()
    {
        QFETCH(QString, value);
        QFETCH(int, places);
        QFETCH(QString, text);
        QFETCH(int, width);
        const Decimal v = *Decimal::parse(value);
        QCOMPARE(v.to_text(places, u'.'), text);
        // The pair of checks pins the least width. For -1234.57 the sign and the point count too,
        // which makes 8.
        QVERIFY(v.fits(width, places));
        QVERIFY(!v.fits(width - 1, places));
    }

    void parses_literals_and_only_ascii_digits()
    {
        QCOMPARE(*Decimal::parse("12,5"), d("12.5"));
        QCOMPARE(*Decimal::parse(QLatin1String("-3")), Decimal(-3));
        // These are Arabic-Indic digits, which QChar::isDigit accepts, so a parser relying on it
        // would let them in.
        QVERIFY(!Decimal::parse(u"\u0661\u0662"));
        // The smallest value cannot be negated within a qint64, so printing its digits needs
        // another way to reach the magnitude.
        QCOMPARE(Decimal::from_units(std::numeric_limits<qint64>::min()).to_canonical(),
            QStringLiteral("-9223372036854.775808"));
        QVERIFY(Decimal(7).is_whole());
        QVERIFY(!d("-7.5").is_whole());
    }

    void eight_percent_of_400_06_is_32()
    {
        // The tax base gives 32.0048, and adding 0.49 makes 32.4948, which rounds to 32. A true
        // ceiling would give 33.
        QCOMPARE(d("400.06").percent(8).round_up_crowns(), Decimal(32));
    }
};

QTEST_GUILESS_MAIN(TstDecimal)
#include "tst_decimal.moc"
