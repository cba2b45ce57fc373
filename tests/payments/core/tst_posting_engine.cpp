// The posting engine over small hand-made levels: the line each rule writes (side, sign, unit,
// cost centre, account, text), the matches of the three variants, a faulty rule reported once
// and skipped, the numbering per unit and journal, and the balance per unit and journal.
#include "payments/core/posting_engine.h"
#include "payments/core/posting_rules.h"

#include <QTest>

using kiv::decimal::Decimal;
using namespace kiv::payments;

namespace {

// The parse result is dereferenced unchecked, so the text must be a well-formed decimal with a
// point, such as "15000.50".
Decimal dec(const char* text)
{
    return *Decimal::parse(QString::fromLatin1(text));
}

// c_nahraj1 of a wage source: two employees.
PostingRows wages()
{
    PostingRows level;
    level.name = QStringLiteral("c_nahraj1");
    // Values are paired with columns by position, so this list and the row lambda below must keep
    // the same order; swapping two entries would make an expression read the wrong value.
    level.columns = { { "cprac", ValueKind::Number }, { "str", ValueKind::Text },
        { "ucetj", ValueKind::Text }, { "druh_pom", ValueKind::Number },
        { "kateg", ValueKind::Number }, { "jmeno", ValueKind::Text },
        { "prijmeni", ValueKind::Text }, { "zmzda", ValueKind::Number },
        { "prem", ValueKind::Number } };
    auto row = [](int cprac, const char* str, const char* ucetj, int druh, int kateg,
                   const char* jmeno, const char* prijmeni, const char* zmzda, const char* prem) {
        return QList<ExprValue> { ExprValue::of(Decimal(cprac)),
            ExprValue::of(QString::fromUtf8(str)), ExprValue::of(QString::fromUtf8(ucetj)),
            ExprValue::of(Decimal(druh)), ExprValue::of(Decimal(kateg)),
            ExprValue::of(QString::fromUtf8(jmeno)), ExprValue::of(QString::fromUtf8(prijmeni)),
            ExprValue::of(dec(zmzda)), ExprValue::of(dec(prem)) };
    };
    // The rows differ where the rules select: Novák is kind 1, category 3; Malá kind 1, category
    // 0, with a zero premium; Dlouhý kind 2, category 3, with a negative wage. The trailing blanks
    // in "100  " and "Jan " are deliberate, because the expected lines hold them trimmed.
    level.rows = { row(1, "100  ", "01", 1, 3, "Jan ", "Novák", "20000", "500"),
        row(2, "200", "02", 1, 0, "Eva", "Malá", "15000.50", "0"),
        row(3, "100", "01", 2, 3, "Petr", "Dlouhý", "-500", "0") };
    return level;
}

// Builds a rule that, under the employments variant, selects just Novák from wages(). Tests change
// single fields of it, so altering a default here shifts the expected lines of many cases.
PostingRule rule(const char* oznac, const char* md = "M")
{
    PostingRule r;
    r.recno = 1;
    // The blanks around this code, the analytic account and the text are there to be dropped: the
    // expected line has "MZ", account "521100" and text "Mzdy".
    r.kod = QStringLiteral(" MZ ");
    r.synt = QStringLiteral("521");
    r.anal = QStringLiteral(" 100 ");
    r.text = QStringLiteral(" Mzdy ");
    r.md = QString::fromLatin1(md);
    r.oznac = QString::fromLatin1(oznac);
    r.u_vybert = QStringLiteral("N");
    r.druh_pom = 1;
    r.kateg = 3;
    r.seskup = 1;
    return r;
}

// Builds an expected line. The journal "MZ" and month "05" are fixed to match rule() and the month
// passed to post_level. Fields not set here keep their defaults, and since whole lines are
// compared, the engine must leave them at those defaults too.
DocumentLine line(const char* ucetj, const char* strd, const char* ucet, const char* md,
    const char* dl, const char* text)
{
    DocumentLine l;
    l.ucetj = QString::fromLatin1(ucetj);
    l.kod = QStringLiteral("MZ");
    l.mes = QStringLiteral("05");
    l.strd = QString::fromLatin1(strd);
    l.ucet = QString::fromLatin1(ucet);
    l.md = dec(md);
    l.dl = dec(dl);
    l.text = QString::fromUtf8(text);
    return l;
}

} // namespace

// The test tables carry both types inside QVariant, which needs them known to the meta-type
// system. The macro specialises a Qt template, so it has to stand at global scope, outside the
// unnamed namespace.
Q_DECLARE_METATYPE(PostingRule)
Q_DECLARE_METATYPE(DocumentLine)

class TestPostingEngine : public QObject
{
    Q_OBJECT
private slots:
    // Every expected line comes from Novák's row: unit 01, centre 100, wage 20000, premium 500.
    void one_rule_line_data()
    {
        QTest::addColumn<PostingRule>("r");
        QTest::addColumn<DocumentLine>("expected");
        QTest::newRow("debit, row's unit and centre, analytic blanks dropped")
            << rule("zmzda") << line("01", "100", "521100", "20000", "0", "Mzdy");
        QTest::newRow("lower-case m with blanks is debit")
            << rule("zmzda", " m ") << line("01", "100", "521100", "20000", "0", "Mzdy");
        // 20000 + 500 gives 20500, written to the credit column while debit stays 0.
        PostingRule credit = rule("zmzda + prem", "D");
        QTest::newRow("D is credit, a sum") << credit << line("01", "100", "521100", "0", "20500", "Mzdy");
        PostingRule other_side = rule("zmzda", "X");
        QTest::newRow("any other side is credit") << other_side << line("01", "100", "521100", "0", "20000", "Mzdy");
        // The sign does not move the amount to the other side: a debit rule with "-" writes -20000
        // as debit and 0 as credit.
        PostingRule minus = rule("zmzda");
        minus.plus = QStringLiteral("-");
        QTest::newRow("minus negates") << minus << line("01", "100", "521100", "-20000", "0", "Mzdy");
        // The rule's own unit and centre win over the row's 01 and 100, again without their
        // blanks. The symbols are text, so " 05 " becomes "05" and keeps its leading zero.
        PostingRule overrides = rule("prem");
        overrides.ucetj = QStringLiteral(" 09 ");
        overrides.strd = QStringLiteral(" 555 ");
        overrides.vs1 = QStringLiteral(" 05 ");
        overrides.ks1 = QStringLiteral("0558");
        DocumentLine o = line("09", "555", "521100", "500", "0", "Mzdy");
        o.vars = QStringLiteral("05");
        o.kore = QStringLiteral("0558");
        QTest::newRow("unit and centre overrides, symbols") << overrides << o;
        // A centre is set as well, to show that str_ne wins over it: the result is empty, neither
        // 555 nor the row's 100.
        PostingRule no_centre = rule("prem");
        no_centre.strd = QStringLiteral("555");
        no_centre.str_ne = true;
        QTest::newRow("str_ne empties the centre") << no_centre << line("01", "", "521100", "500", "0", "Mzdy");
        // The name follows the rule's text with single blanks, so the blank stored after "Jan "
        // must not double the gap before the surname.
        PostingRule names = rule("prem");
        names.jm = true;
        QTest::newRow("name added") << names << line("01", "100", "521100", "500", "0", "Mzdy Jan Novák");
        PostingRule filtered = rule("zmzda");
        filtered.podminka = QStringLiteral("prijmeni = 'Novák' and zmzda > 1000");
        QTest::newRow("filter") << filtered << line("01", "100", "521100", "20000", "0", "Mzdy");
    }
    void one_rule_line()
    {
        QFETCH(PostingRule, r);
        QFETCH(DocumentLine, expected);
        QList<DocumentLine> out;
        QStringList errors;
        // Three rows go in and one line is expected, because this variant compares both kind and
        // category with the rule.
        post_level({ r }, wages(), EngineVariant::employments, QStringLiteral("05"), out, errors);
        // Errors are checked before the lines, so a refused rule shows its message instead of a
        // bare count mismatch.
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join(u'\n')));
        QCOMPARE(out.size(), 1);
        QCOMPARE(out[0], expected);
    }

    void matches_data()
    {
        QTest::addColumn<int>("variant");
        QTest::addColumn<int>("druh_pom");
        QTest::addColumn<int>("kateg");
        QTest::addColumn<QString>("oznac");
        QTest::addColumn<QStringList>("texts"); // the posted rows' surnames
        // The variants travel through the table as int, which needs no meta-type declaration, and
        // are cast back in matches().
        const int emp = int(EngineVariant::employments);
        const int agr = int(EngineVariant::agreements);
        QTest::newRow("kind and category") << emp << 1 << 3 << "zmzda" << QStringList { "Novák" };
        QTest::newRow("other category") << emp << 1 << 0 << "zmzda" << QStringList { "Malá" };
        // No row has category 4, yet both kind 1 rows are posted: this variant looks at the kind
        // alone.
        QTest::newRow("agreements ignore category") << agr << 1 << 4 << "zmzda"
                                                    << QStringList { "Novák", "Malá" };
        // Malá matches too, but her premium is 0, so only Novák's 500 leaves a line.
        QTest::newRow("zero amount writes nothing") << agr << 1 << 0 << "prem"
                                                    << QStringList { "Novák" };
        // Dlouhý's wage is -500: an amount is dropped for being zero, not for being below it.
        QTest::newRow("negative amount kept") << emp << 2 << 3 << "zmzda" << QStringList { "Dlouhý" };
    }
    void matches()
    {
        QFETCH(int, variant);
        QFETCH(int, druh_pom);
        QFETCH(int, kateg);
        QFETCH(QString, oznac);
        QFETCH(QStringList, texts);
        PostingRule r = rule("");
        r.oznac = oznac;
        r.druh_pom = druh_pom;
        r.kateg = kateg;
        // With the name switched on and the rule's text empty, a line's text is just the name,
        // such as "Jan Novák". Its last word then tells which row was posted.
        r.jm = true;
        r.text.clear();
        QList<DocumentLine> out;
        QStringList errors;
        post_level({ r }, wages(), EngineVariant(variant), "05", out, errors);
        QVERIFY(errors.isEmpty());
        QStringList got;
        // The surnames are compared as an ordered list, so lines must also come out in the order
        // of the level's rows.
        for (const DocumentLine& l : out)
            got << l.text.section(u' ', -1);
        QCOMPARE(got, texts);
    }

    void deductions_match_kind_of_deduction()
    {
        // The three rows carry different amounts, 300, 700 and 100, so the single amount left at
        // the end proves which row was posted.
        PostingRows level;
        level.name = QStringLiteral("c_nahraj2");
        // The columns stand in another order than in wages(), so the engine cannot rely on fixed
        // positions. Here mes is a numeric column that supplies the amount, unrelated to the month
        // "05" given to post_level.
        level.columns = { { "typsr", ValueKind::Text }, { "mes", ValueKind::Number },
            { "druh_pom", ValueKind::Number }, { "kateg", ValueKind::Number },
            { "ucetj", ValueKind::Text }, { "str", ValueKind::Text } };
        level.rows = { { ExprValue::of(QStringLiteral("s ")), ExprValue::of(Decimal(300)),
                           ExprValue::of(Decimal(9)), ExprValue::of(Decimal(0)),
                           ExprValue::of(QStringLiteral("01")), ExprValue::of(QStringLiteral("1")) },
            { ExprValue::of(QStringLiteral("P")), ExprValue::of(Decimal(700)),
                ExprValue::of(Decimal(1)), ExprValue::of(Decimal(0)),
                ExprValue::of(QStringLiteral("01")), ExprValue::of(QStringLiteral("1")) },
            { ExprValue::of(QStringLiteral("S")), ExprValue::of(Decimal(100)),
                ExprValue::of(Decimal(1)), ExprValue::of(Decimal(0)),
                ExprValue::of(QStringLiteral("01")), ExprValue::of(QStringLiteral("1")) } };
        // The qualifier has to equal the level's name set above. Side "D" is why the amount is
        // read from dl below.
        PostingRule r = rule("c_nahraj2.mes", "D");
        r.u_vybert = QStringLiteral("T");
        // The leading blank must not prevent the match with the third row's "S".
        r.typsr = QStringLiteral(" S");
        r.kateg = 0;
        QList<DocumentLine> out;
        QStringList errors;
        post_level({ r }, level, EngineVariant::deductions, "05", out, errors);
        QVERIFY(errors.isEmpty());
        QCOMPARE(out.size(), 1); // kind 9 is never posted, kind P is another rule's
        QCOMPARE(out[0].dl, Decimal(100));
    }

    void faulty_rule_reported_once_and_skipped()
    {
        // This rule and the next fail on their texts, an unknown column and a table that is not
        // this level, so neither posts a line. Each is reported once although two rows would match
        // it.
        PostingRule bad = rule("zmzda + jmeno_x");
        bad.recno = 4;
        PostingRule name_on_level_2 = rule("zmzda");
        name_on_level_2.recno = 5;
        name_on_level_2.podminka = QStringLiteral("c_nahraj2.jmeno = 'Jan'");
        // This text is valid and fails only on data: Jan gives 20000 / 500 = 40, then Eva's
        // premium of 0 stops the rule.
        PostingRule divides = rule("zmzda / prem");
        divides.recno = 6;
        divides.druh_pom = 1;
        divides.kateg = 0; // Eva's premium is 0
        PostingRule good = rule("zmzda");
        good.recno = 7;
        QList<DocumentLine> out;
        QStringList errors;
        // The agreements variant ignores the category, so the dividing rule reaches Jan despite
        // its category 0, and the good rule reaches Eva despite its category 3.
        post_level({ bad, name_on_level_2, divides, good }, wages(), EngineVariant::agreements, "05",
            out, errors);
        // Messages follow the order of the rules and open with recno, journal, account and text. A
        // faulty text is quoted with its reason; a failure on a row gives the reason alone.
        QCOMPARE(errors,
            QStringList({ "Pravidlo č. 4 (MZ 521/100 Mzdy): výraz částky „zmzda + jmeno_x“: "
                          "neznámý sloupec „jmeno_x“ v c_nahraj1",
                "Pravidlo č. 5 (MZ 521/100 Mzdy): podmínka „c_nahraj2.jmeno = 'Jan'“: neznámá "
                "tabulka „c_nahraj2“ (zde lze použít jen c_nahraj1)",
                "Pravidlo č. 6 (MZ 521/100 Mzdy): dělení nulou" }));
        // The dividing rule posted Jan (40) before it failed on Eva; the good rule both.
        QCOMPARE(out.size(), 3);
        // The line written before the failure stays in the output, ahead of those of the later
        // rule.
        QCOMPARE(out[0].md, Decimal(40));
        QCOMPARE(out[1].md, Decimal(20000));
        QCOMPARE(out[2].md, dec("15000.50"));
    }

    void reversed_smallest_amount_reported_on_its_rule()
    {
        // The smallest amount, whose opposite is no amount.
        PostingRule reversed = rule("0 - 9223372036854.775807 - 0.000001");
        reversed.recno = 8;
        // The expression itself succeeds and gives -9223372036854.775808, the lowest 64-bit count
        // of millionths. Negating it would need 9223372036854.775808, one millionth above the
        // largest amount, so the failure comes from the rule's sign.
        reversed.plus = QStringLiteral("-");
        QList<DocumentLine> out;
        QStringList errors;
        post_level({ reversed, rule("zmzda") }, wages(), EngineVariant::employments, "05", out,
            errors);
        QCOMPARE(errors,
            QStringList({ "Pravidlo č. 8 (MZ 521/100 Mzdy): výsledek je příliš velký" }));
        QCOMPARE(out.size(), 1);
        QCOMPARE(out[0].md, Decimal(20000));
    }

    void numbering()
    {
        // line() always sets journal "MZ", so this wrapper replaces it. The text serves as a label
        // that shows where each line ends up after sorting.
        auto l = [](const char* ucetj, const char* kod, const char* strd, const char* ucet,
                     const char* text) {
            DocumentLine d = line(ucetj, strd, ucet, "1", "0", text);
            d.kod = QString::fromLatin1(kod);
            return d;
        };
        QList<DocumentLine> lines { l("02", "MZ", "100", "521", "a"), l("01", "SZ", "100", "331", "b"),
            l("01", "MZ", "200", "521", "c"), l("01", "MZ", "100", "524", "d"),
            l("01", "MZ", "100", "521", "e"), l("01", "MZ", "100", "521", "f") };
        // An empty result means success; otherwise it holds the reason. The list is sorted and
        // numbered in place.
        QVERIFY(!uprav_upol(lines));
        QStringList order, numbers;
        for (const DocumentLine& d : lines) {
            order << d.text;
            numbers << d.cpol;
            QCOMPARE(d.cdok, QStringLiteral("0001"));
        }
        // The order is unit, journal, centre, account: "d" (centre 100, account 524) precedes "c"
        // (centre 200, account 521). Lines "e" and "f" are equal in all four and keep their
        // incoming order.
        QCOMPARE(order, QStringList({ "e", "f", "d", "c", "b", "a" }));
        // The number restarts at 0001 with each new unit and journal: four lines for 01 MZ, one
        // for 01 SZ, one for 02 MZ.
        QCOMPARE(numbers, QStringList({ "0001", "0002", "0003", "0004", "0001", "0001" }));
    }

    void more_than_9999_lines_refused()
    {
        // One line more than four digits can number, all in unit 01 and one journal. The extra
        // line of unit 02 is within the limit and must not be the one named.
        QList<DocumentLine> lines(10000, line("01", "1", "521", "1", "0", "x"));
        lines.push_back(line("02", "1", "521", "1", "0", "y"));
        const QList<DocumentLine> before = lines;
        const auto refused = uprav_upol(lines);
        QVERIFY(refused);
        QVERIFY(refused->contains(QStringLiteral("„01“")));
        // A refusal must leave the list as it was, neither sorted nor partly numbered.
        QCOMPARE(lines, before);
        // The first removal takes the line of unit 02, the second the 10000th of unit 01, which
        // leaves exactly 9999.
        lines.removeLast();
        lines.removeLast();
        QVERIFY(!uprav_upol(lines));
        QCOMPARE(lines.last().cpol, QStringLiteral("9999"));
    }

    void the_line_limit_refuses_as_soon_as_a_group_is_over()
    {
        LineLimit limit;
        // Both groups start exactly at the limit, which is still accepted, so a single further
        // line in either puts it over.
        QList<DocumentLine> lines(9999, line("02", "1", "521", "1", "0", "x"));
        lines.append(QList<DocumentLine>(9999, line("01", "1", "521", "1", "0", "y")));
        QVERIFY(!limit.add(lines, 0));
        // Counted on from where the earlier lines ended; of two groups over, the first in the
        // document's order is named, as the numbering would name it.
        const qsizetype first = lines.size();
        // These lines have another centre and account but still count towards the same groups,
        // which are formed by unit and journal alone. Unit 02 goes over first in the list, yet 01
        // is the one expected in the message.
        lines.append(line("02", "2", "331", "0", "1", "z"));
        lines.append(line("01", "2", "331", "0", "1", "z"));
        const auto refused = limit.add(lines, first);
        QVERIFY(refused);
        QVERIFY(refused->contains(QStringLiteral("„01“")));
        // The numbering works on a copy and must refuse with the very same message, so a caller
        // gets one answer whether the limit is met early or at the end.
        QList<DocumentLine> numbered = lines;
        QCOMPARE(uprav_upol(numbered), refused);
    }

    void balance_per_unit_and_journal()
    {
        // Balanced in total, but unit 01 owes 100 that unit 02 has too much of.
        QList<DocumentLine> lines { line("01", "", "521", "1000", "0", ""),
            line("01", "", "331", "0", "900", ""), line("02", "", "521", "500", "0", ""),
            line("02", "", "331", "0", "600", "") };
        QVERIFY(!uprav_upol(lines));
        // Debits are 1000 + 500 and credits 900 + 600, both 1500, so the check over the whole
        // document passes although each unit is off by 100.
        QVERIFY(balanced(lines));
        const QList<Imbalance> off = imbalances(lines);
        QCOMPARE(off.size(), 2);
        QCOMPARE(off[0].ucetj, QStringLiteral("01"));
        QCOMPARE(off[0].md, Decimal(1000));
        QCOMPARE(off[0].dl, Decimal(900));
        QCOMPARE(off[1].ucetj, QStringLiteral("02"));
        // Each credit is set to its own unit's debit, 1000 and 500. The total stays 1500, so only
        // the split between the units decides the result.
        for (DocumentLine& d : lines)
            if (d.ucet == u"331")
                d.dl = d.ucetj == u"01" ? Decimal(1000) : Decimal(500);
        QVERIFY(imbalances(lines).isEmpty());
    }

    void rule_texts()
    {
        RuleTexts t;
        // A fresh object holds a placeholder here, which the first napln must replace even when
        // the code has no text.
        QCOMPARE(t.text_srazky, QStringLiteral("text typ srážky"));
        t.napln(QString(), 0, 3, 2, QStringLiteral("e"));
        QCOMPARE(t.text_u_vybert, QStringLiteral("Trvalé srážky"));
        QCOMPARE(t.text_druh_pom, QStringLiteral("Funkcionář"));
        QCOMPARE(t.text_prac_kat, QStringLiteral("THP"));
        QCOMPARE(t.t_seskup, QStringLiteral("Po středisku"));
        QCOMPARE(t.text_srazky, QString()); // distraint has no text
        // Codes without a text must clear what the previous call left, or the old description
        // would stay beside a new code. Blanks around the letter codes do not prevent a match.
        t.napln(QStringLiteral(" n"), 9, 2, 4, QStringLiteral(" x "));
        QCOMPARE(t.text_u_vybert, QStringLiteral("Mzda"));
        QCOMPARE(t.text_druh_pom, QString());
        QCOMPARE(t.text_prac_kat, QString());
        QCOMPARE(t.t_seskup, QString());
        QCOMPARE(t.text_srazky, QStringLiteral("Životní pojištění"));
        // Clearing empties the fields and does not bring the initial placeholder back; the joined
        // string is empty only if all five are.
        t.vymaz();
        QCOMPARE(t.text_u_vybert + t.text_druh_pom + t.text_prac_kat + t.t_seskup + t.text_srazky,
            QString());
    }
};

// Runs the slots without a GUI application. The class with Q_OBJECT is defined in this .cpp, so
// its moc output has to be included after it.
QTEST_GUILESS_MAIN(TestPostingEngine)
#include "tst_posting_engine.moc"
