// The expression language of the posting rules: a table of expressions over one row with
// their values, and a table of texts refused with their Czech reason.
#include "payments/core/posting_expression.h"

#include <QTest>

#include <limits>

using kiv::decimal::Decimal;
using kiv::payments::ExprColumn;
using kiv::payments::Expression;
using kiv::payments::ExpressionError;
using kiv::payments::ExprValue;
using kiv::payments::ValueKind;

namespace {

// Also called while the constants below are initialised, before main runs, so each literal passed
// must parse.
Decimal dec(const char* text)
{
    return *Decimal::parse(QString::fromLatin1(text));
}

// Each entry describes the value at the same position in row, so the two lists must grow together.
// The columns nula and dno exist for the runtime failures: a zero divisor and the smallest amount.
const QList<ExprColumn> columns { { "zmzda", ValueKind::Number }, { "prem", ValueKind::Number },
    { "kateg", ValueKind::Number }, { "jmeno", ValueKind::Text }, { "typsr", ValueKind::Text },
    { "nula", ValueKind::Number }, { "dno", ValueKind::Number } };

// The blanks after "Jan" are there for the text comparisons. The smallest amount is built from raw
// units, as its digits without the sign would exceed the largest amount.
const QList<ExprValue> row { ExprValue::of(dec("15000.50")), ExprValue::of(dec("-200")),
    ExprValue::of(Decimal(3)), ExprValue::of(QStringLiteral("Jan  ")),
    ExprValue::of(QStringLiteral("S")), ExprValue::of(Decimal(0)),
    ExprValue::of(Decimal::from_units(std::numeric_limits<std::int64_t>::min())) };

QString repeated(const char* part, int times)
{
    return QString::fromLatin1(part).repeated(times);
}

} // namespace

// Qt Test runs each slot once per row of the table slot named after it with _data. Faults in a
// text come back from parse as an empty result with a message, while faults that depend on values
// are thrown by evaluate as ExpressionError; the tests are split along that line.
class TestPostingExpression : public QObject
{
    Q_OBJECT
private slots:
    void amounts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("value");
        QTest::newRow("one column") << "zmzda" << "15000.5";
        QTest::newRow("sum of columns") << "zmzda+prem" << "14800.5";
        // Both the table name and the column names match without regard to case.
        QTest::newRow("qualified, any case") << "C_NAHRAJ1.ZMZDA + c_nahraj1.prem" << "14800.5";
        // Multiplication comes first: 15000.5 - (-200 * 2) = 15400.5. With the brackets of the
        // next row it is 15200.5 * 2 = 30401.
        QTest::newRow("precedence") << "zmzda - prem * 2" << "15400.5";
        QTest::newRow("parentheses") << "(zmzda - prem) * 2" << "30401";
        QTest::newRow("decimal point literal") << "zmzda * 0.1" << "1500.05";
        // -200 / 3 is kept to six decimals and rounded to the nearest, so the last digit is 7
        // rather than a cut-off 6.
        QTest::newRow("exact division") << "prem / 3" << "-66.666667";
        QTest::newRow("unary minus") << "-prem" << "200";
        QTest::newRow("blanks around") << "  zmzda  " << "15000.5";
    }
    void amounts()
    {
        QFETCH(QString, text);
        QFETCH(QString, value);
        QString error;
        const auto e = Expression::parse(text, columns, "c_nahraj1", ValueKind::Number, &error);
        QVERIFY2(e, qPrintable(error));
        const ExprValue v = e->evaluate(row);
        QCOMPARE(v.kind, ValueKind::Number);
        // Comparing canonical text fixes the exact decimal value; trailing zeros are dropped, so
        // 15000.50 reads "15000.5".
        QCOMPARE(v.number.to_canonical(), value);
    }

    void filters_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("value");
        QTest::newRow("number equal") << "kateg = 3" << true;
        QTest::newRow("number with point") << "zmzda > 15000.49" << true;
        // The category is 3, so all three spellings must give false; one of them read wrongly
        // would turn the whole "or" true.
        QTest::newRow("not equal forms") << "kateg <> 3 or kateg != 3 or kateg # 3" << false;
        // The row holds "Jan" with two trailing blanks, which do not count in a comparison; a
        // leading blank, tested below, does.
        QTest::newRow("text, trailing blanks ignored") << "jmeno = 'Jan'" << true;
        QTest::newRow("text in double quotes") << "typsr == \"S\"" << true;
        QTest::newRow("case counts") << "typsr = 's'" << false;
        QTest::newRow("leading blank counts") << "jmeno = ' Jan'" << false;
        // Read as (false and true) or true, which is true. If "or" bound tighter, the result would
        // be false, as the bracketed form in the next row shows.
        QTest::newRow("and binds tighter than or") << "kateg = 1 and prem < 0 or typsr = 'S'" << true;
        QTest::newRow("parentheses") << "kateg = 1 and (prem < 0 or typsr = 'S')" << false;
        // The negation covers the whole comparison, not (kateg = 1), rather than the number alone.
        QTest::newRow("not") << "not kateg = 1" << true;
        // The dotted operators mix with any case and with missing blanks, and .F. is a logical
        // constant: (true and true) or false.
        QTest::newRow("dotted words") << ".NOT. kateg = 1 .AND. prem<0 .or. .F." << true;
        QTest::newRow("bang") << "!(zmzda >= 20000)" << true;
        QTest::newRow("text order") << "jmeno < 'Karel'" << true;
        // Arithmetic is done before the comparison: 15000.50 - 200 equals 14800.50 exactly, with
        // no binary rounding.
        QTest::newRow("arithmetic inside") << "zmzda + prem = 14800.50" << true;
    }
    void filters()
    {
        QFETCH(QString, text);
        QFETCH(bool, value);
        QString error;
        const auto e = Expression::parse(text, columns, "c_nahraj1", ValueKind::Logical, &error);
        QVERIFY2(e, qPrintable(error));
        const ExprValue v = e->evaluate(row);
        QCOMPARE(v.kind, ValueKind::Logical);
        QCOMPARE(v.logical, value);
    }

    void refused_data()
    {
        QTest::addColumn<QString>("text");
        // The kind of result the caller demands; it belongs to the check, so a well-formed text
        // can still be refused for giving the wrong one.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("message");
        const int num = int(ValueKind::Number);
        const int logic = int(ValueKind::Logical);
        QTest::newRow("unknown column") << "zmzda + dovnah" << num
                                        << "neznámý sloupec „dovnah“ v c_nahraj1";
        QTest::newRow("other level's name") << "c_nahraj2.zmzda" << num
                                            << "neznámá tabulka „c_nahraj2“ (zde lze použít jen c_nahraj1)";
        // Any name followed by a bracket is refused as a call, even a harmless one, and putting
        // the table name before it makes no difference.
        QTest::newRow("function call") << "abs(prem)" << num << "volání funkce „abs“ není dovoleno";
        QTest::newRow("program call") << "run('cmd')" << num << "volání funkce „run“ není dovoleno";
        QTest::newRow("qualified call") << "c_nahraj1.abs(prem)" << num
                                        << "volání funkce „abs“ není dovoleno";
        // Letters with diacritics are read as part of a name, so plain prose fails at its first
        // word as an unknown column, not as a bad character.
        QTest::newRow("not an expression") << "hrubá mzda celkem" << num
                                           << "neznámý sloupec „hrubá“ v c_nahraj1";
        QTest::newRow("dangling operator") << "zmzda +" << num << "výraz je neúplný";
        // Positions count from 1. The text has 13 characters, so a bracket missing at the end is
        // reported at 14, just past it.
        QTest::newRow("missing parenthesis") << "(zmzda + prem" << num << "chybí „)“ na pozici 14";
        QTest::newRow("stray token") << "zmzda prem" << num << "neočekávaný text „prem“ na pozici 7";
        QTest::newRow("empty") << "   " << num << "výraz je prázdný";
        // The position is that of the opening quote, not of the end of the text where the lack
        // shows.
        QTest::newRow("unclosed text") << "jmeno = 'Jan" << logic << "neukončený text na pozici 9";
        QTest::newRow("decimal comma") << "zmzda * 0,1" << num << "nepovolený znak „,“ na pozici 10";
        QTest::newRow("macro sign") << "&prikaz" << num << "nepovolený znak „&“ na pozici 1";
        QTest::newRow("text amount") << "jmeno" << num << "výraz musí dát číslo, dává text";
        QTest::newRow("filter gives number") << "zmzda" << logic
                                             << "výraz musí dát logická hodnota, dává číslo";
        // Kinds are compared while parsing and never converted, so a mismatch is found without any
        // row.
        QTest::newRow("text compared to number") << "jmeno = 3" << logic
                                                 << "porovnání „=“ nelze provést mezi text a číslo";
        // "+" adds numbers only and does not join texts; the inner fault is reported although the
        // comparison around it would have matching kinds.
        QTest::newRow("text arithmetic") << "jmeno + 'x' = 'Janx'" << logic
                                         << "„+“ vyžaduje číslo, ne text";
        QTest::newRow("and of numbers") << "zmzda and prem" << logic
                                        << "„and“ vyžaduje logická hodnota, ne číslo";
    }
    void refused()
    {
        QFETCH(QString, text);
        QFETCH(int, kind);
        QFETCH(QString, message);
        QString error;
        QVERIFY(!Expression::parse(text, columns, "c_nahraj1", ValueKind(kind), &error));
        QCOMPARE(error, message);
        // check_expression returns the message itself and must agree word for word with what parse
        // reports.
        QCOMPARE(kiv::payments::check_expression(text, columns, "c_nahraj1", ValueKind(kind)),
            message);
    }

    void runtime_errors_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("division by zero") << "zmzda / nula" << "dělení nulou";
        // Even a constant zero divisor passes the parse and fails only on evaluation.
        QTest::newRow("division by zero literal") << "zmzda / 0" << "dělení nulou";
        // The first product, 15000.5 * 1000000000, is about 1.5e13 and already beyond the largest
        // amount of about 9.2e12, though each literal fits.
        QTest::newRow("overflow") << "zmzda * 1000000000 * 1000000000" << "výsledek je příliš velký";
        QTest::newRow("sign of the smallest amount") << "-dno" << "výsledek je příliš velký";
        QTest::newRow("smallest amount less one") << "dno - 1" << "výsledek je příliš velký";
    }

    // Nesting is bounded both in the parser's recursion and in the tree, so that no text
    // reaches the end of the stack in the parse, the evaluation or the release of the tree.
    void nesting_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("value"); // empty: refused as too deep
        const int num = int(ValueKind::Number);
        const int logic = int(ValueKind::Logical);
        // 200 levels is the last accepted depth, and the value shows the text was really
        // evaluated; the next row is one bracket over.
        QTest::newRow("200 brackets")
            << repeated("(", 200) + "prem" + repeated(")", 200) << num << "-200";
        QTest::newRow("201 brackets")
            << repeated("(", 201) + "prem" + repeated(")", 201) << num << "";
        QTest::newRow("100,000 brackets")
            << repeated("(", 100000) + "prem" + repeated(")", 100000) << num << "";
        // The depth limit must stop the parse on the way in, before the missing closing brackets
        // could be noticed.
        QTest::newRow("100,000 unclosed brackets") << repeated("(", 100000) << num << "";
        // The column is a level as well, so 199 signs make 200 levels. An odd number of signs
        // turns -200 into 200.
        QTest::newRow("199 signs") << repeated("-", 199) + "prem" << num << "200";
        QTest::newRow("200 signs") << repeated("-", 200) + "prem" << num << "";
        QTest::newRow("100,000 signs") << repeated("-", 100000) + "prem" << num << "";
        QTest::newRow("100,000 nots") << repeated("not ", 100000) + "kateg = 3" << logic << "";
        QTest::newRow("100,000 bangs") << repeated("!", 100000) + "kateg = 3" << logic << "";
        // A chain without brackets deepens the tree too, one level per operator: 199 additions
        // plus the first term make 200, and -200 + 199 = -1.
        QTest::newRow("200 terms") << "prem" + repeated(" + 1", 199) << num << "-1";
        QTest::newRow("1,000,000 additions") << "prem" + repeated("+1", 1000000) << num << "";
        QTest::newRow("100,000 products") << "prem" + repeated("*1", 100000) << num << "";
        QTest::newRow("100,000 ands")
            << "kateg = 3" + repeated(" and kateg = 3", 100000) << logic << "";
    }
    void nesting()
    {
        QFETCH(QString, text);
        QFETCH(int, kind);
        QFETCH(QString, value);
        QString error;
        const auto e = Expression::parse(text, columns, "c_nahraj1", ValueKind(kind), &error);
        // An empty expected value marks a text that must be refused for its depth and for no other
        // reason.
        if (value.isEmpty()) {
            QVERIFY(!e);
            QCOMPARE(error, QStringLiteral("výraz je vnořen příliš hluboko (nejvýše 200 úrovní)"));
            return;
        }
        QVERIFY2(e, qPrintable(error));
        // Reading the number is valid for every accepted row, because the logical texts in the
        // table are all refused.
        QCOMPARE(e->evaluate(row).number.to_canonical(), value);
    }
    void runtime_errors()
    {
        QFETCH(QString, text);
        QFETCH(QString, message);
        // The error pointer may be null when the caller does not want the message.
        const auto e = Expression::parse(text, columns, "c_nahraj1", ValueKind::Number, nullptr);
        QVERIFY(e);
        try {
            // The result is dropped because only the exception matters; getting past this call
            // fails the test.
            e->evaluate(row);
            QFAIL("no error");
        } catch (const ExpressionError& err) {
            QCOMPARE(err.message(), message);
        }
    }
};

QTEST_GUILESS_MAIN(TestPostingExpression)
#include "tst_posting_expression.moc"
