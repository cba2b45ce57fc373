// The build of the accounting document over the fixture company: the lines of a few rules
// with the payslips' own amounts, the numbering per unit and journal, the balance per group,
// the sources' rows, and every refusal or failure keeping the old document.
#include "payments/core/infokiv.h"
#include "payments/core/posting_build.h"
#include "payments/core/posting_sources.h"
#include "personnel/core/period.h"
#include "platform/db/result_set.h"
#include "platform/db/session.h"
#include "tests/support/fixture_company.h"
#include "tests/support/kill_child.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using kiv::db::Value;
using kiv::decimal::Decimal;
using kiv::personnel::Period;
using kiv::testing::FixtureCompany;
using namespace kiv::payments;

namespace {

// One row of `uctop` as a case writes it, filled by position in braces. The last four members have
// defaults, so a case spells out only what it tests. Neighbouring members share the type `const
// char*`, so a changed order here would still compile and put values into the wrong columns.
struct Rule
{
    const char* u_vybert;
    int druh_pom;
    int seskup;
    const char* kod;
    const char* synt;
    const char* anal;
    const char* md;
    const char* oznac;
    const char* podminka = "";
    const char* typsr = "";
    bool jm = false;
    const char* vs1 = "";
};

// Stores a rule directly, without the save's checks, which lets a case add one that fails only
// while posting. The category is fixed at 3 and the text at 'Mzdy'. The order of calls matters: an
// error message names the rule by its number, so the fourth one added is "Pravidlo č. 4".
void add_rule(kiv::db::Session& s, const Rule& r)
{
    // The bound values follow the column list, except that `text` is a literal between `jm` and
    // `vs1`. The condition is read as UTF-8 because it may compare with Czech names.
    s.exec(QStringLiteral("insert into uctop (u_vybert, druh_pom, kateg, seskup, kod, synt, anal, "
                          "md, oznac, podminka, typsr, jm, text, vs1) values (?, ?, ?, ?, ?, ?, ?, "
                          "?, ?, ?, ?, ?, 'Mzdy', ?)"),
        { QString::fromLatin1(r.u_vybert), Value(Decimal(r.druh_pom)), Value(Decimal(3)),
            Value(Decimal(r.seskup)), QString::fromLatin1(r.kod), QString::fromLatin1(r.synt),
            QString::fromLatin1(r.anal), QString::fromLatin1(r.md), QString::fromLatin1(r.oznac),
            QString::fromUtf8(r.podminka), QString::fromLatin1(r.typsr), Value(r.jm),
            QString::fromLatin1(r.vs1) });
}

// Reads the stored amount, so the expected values follow the fixture instead of being copied into
// the tests. A placeholder can't stand for a column name, so `field` is put into the statement
// itself and has to be a literal of the test.
Decimal payslip(kiv::db::Session& s, int cprac, const char* field)
{
    return s
        .scalar(QStringLiteral("select %1 from pvl where cprac = ?").arg(QLatin1String(field)),
            { Value(Decimal(cprac)) })
        .number();
}

const Period may = Period::of(5, 2007);

} // namespace

// Qt Test runs the slots in the order they are declared, calls init() before each data row, and
// takes the rows from the slot of the same name ending in `_data`. The cases share one database,
// so whatever a case changes must be undone by init() or by the case itself.
class TestPostingBuild : public QObject
{
    Q_OBJECT
private slots:
    // One company for all cases (its payslips take a while to compute); each case starts
    // without rules and document, one unit and every deduction in force.
    void initTestCase() { company_ = std::make_unique<FixtureCompany>(); }
    void init()
    {
        auto s = company_->session();
        s.exec(QStringLiteral("delete from uctop"));
        s.exec(QStringLiteral("delete from upol"));
        s.exec(QStringLiteral("update kmen set ucetj = ''"));
        // January 2007 lies before every month built here. This also takes back the later start
        // that sources() gives to employee 112.
        s.exec(QStringLiteral("update ptrv set datod = '012007'"));
    }

    // Two units and two journals show that `cpol` starts again at 0001 for each pair of unit and
    // journal. Within a pair the lines go by account, so 331 comes before 521 although its rule
    // was added second.
    void document_of_the_month()
    {
        FixtureCompany& company = *company_;
        auto s = company.session();
        // Two accounting units: 101 and 102 in "01", the others in "02".
        s.exec(QStringLiteral("update kmen set ucetj = '02'"));
        s.exec(QStringLiteral("update kmen set ucetj = '01' where cprac in (?, ?)"),
            { Value(Decimal(101)), Value(Decimal(102)) });
        // Grouping 1 gives a line per employee, and the flag `jm` adds the name to the text. The
        // blank in " 100" must not reach the account, which is expected as 521100.
        add_rule(s, { "N", 1, 1, "MZ", "521", " 100", "M", "zmzda", "", "", true });
        // Grouping 2 adds up the employees of a unit, so 101 and 102 share one credit line. The
        // prefix has to name the rule's own level, here `c_nahraj2`.
        add_rule(s, { "N", 1, 2, "MZ", "331", "000", "D", "c_nahraj2.zmzda" });
        // The kind in lower case still selects the loan of 101, and the empty analytic part leaves
        // the account as plain 333.
        add_rule(s, { "T", 1, 1, "SR", "333", "", "D", "mes", "", "p" });
        // A rule that fails in its arithmetic is reported and gives no line, while the build goes
        // on and succeeds with the other three.
        add_rule(s, { "N", 1, 1, "XX", "999", "", "M", "zmzda / 0" });
        QStringList shown;
        const BuildResult r = build_document(
            s, QStringLiteral("05"), may, true, [&](const QString& t) { shown << t; });
        QVERIFY2(r.built, qPrintable(r.message));
        QCOMPARE(shown.size(), 7);
        QCOMPARE(shown.first(), QStringLiteral("Prosím čekejte účtuje se HP poměr "));
        QCOMPARE(r.rule_errors, QStringList { "Pravidlo č. 4 (XX 999/ Mzdy): dělení nulou" });

        const QList<DocumentLine> doc = read_document(s);
        QCOMPARE(doc.size(), r.lines);
        QStringList got;
        for (const DocumentLine& l : doc)
            got << QStringList { l.ucetj, l.kod, l.strd, l.ucet, l.cpol, l.text }.join(u'|');
        QCOMPARE(got,
            QStringList({ "01|MZ|S1|331000|0001|Mzdy", "01|MZ|S1|521100|0002|Mzdy Jan Novák",
                "01|MZ|S1|521100|0003|Mzdy Marie Svobodová", "01|SR|S1|333|0001|Mzdy",
                "02|MZ|S1|331000|0001|Mzdy", "02|MZ|S1|521100|0002|Mzdy Alena Králová" }));
        const Decimal z101 = payslip(s, 101, "zmzda");
        const Decimal z102 = payslip(s, 102, "zmzda");
        const Decimal z112 = payslip(s, 112, "zmzda");
        QVERIFY(!z101.is_zero());
        // Only 101 and 102 are in the sum. Employee 112 belongs to unit 02 and has a separate
        // credit line there, although the same rule posts both.
        QCOMPARE(doc[0].dl, z101 + z102);
        QCOMPARE(doc[1].md, z101);
        QCOMPARE(doc[2].md, z102);
        QCOMPARE(doc[3].dl, Decimal(1000)); // the loan of 101
        QCOMPARE(doc[5].md, z112);
        for (const DocumentLine& l : doc) {
            QCOMPARE(l.mes, QStringLiteral("05"));
            QCOMPARE(l.cdok, QStringLiteral("0001"));
        }
        // The wages balance in each unit; the deduction's journal alone does not.
        QVERIFY(!r.balanced);
        // A single entry also proves the credit of unit 02, `doc[4]`, which is not compared above:
        // had it differed from the wage of 112, the group 02 and MZ would be listed too.
        QCOMPARE(r.imbalances.size(), 1);
        QCOMPARE(r.imbalances[0].ucetj, QStringLiteral("01"));
        QCOMPARE(r.imbalances[0].kod, QStringLiteral("SR"));
        QCOMPARE(r.imbalances[0].dl, Decimal(1000));
    }

    // The only rule posts to the debit side, so the document can't balance, yet it is built: an
    // imbalance is reported in the result and does not refuse the build.
    void amounts_stored_in_hundredths()
    {
        auto s = company_->session();
        add_rule(s, { "N", 1, 1, "MZ", "521", "100", "M", "zmzda / 3" });
        const BuildResult r = build_document(s, "05", may, true);
        QVERIFY2(r.built, qPrintable(r.message));
        // The document holds crowns with hundredths: the balance is checked on what is stored.
        const Decimal third = payslip(s, 101, "zmzda") / 3;
        // Makes sure the fixture's wage does not divide evenly, otherwise the next comparison
        // would pass without any rounding. For example 20 / 3 is 6.666… and is stored as 6.67.
        QVERIFY(third != third.round_half_away(2));
        QCOMPARE(read_document(s).first().md, third.round_half_away(2));
    }

    // An empty message means the rule passes. The rows differ in source and grouping because these
    // two decide which columns an expression may name: `jmeno` is unknown at level 2, while
    // `typsr` is still there for deductions at level 3.
    void rule_check_at_save_data()
    {
        QTest::addColumn<QString>("u_vybert");
        QTest::addColumn<int>("seskup");
        QTest::addColumn<QString>("oznac");
        QTest::addColumn<QString>("podminka");
        QTest::addColumn<QString>("message");
        QTest::newRow("wage sum") << "N" << 1 << "zmzda + prem + c_nahraj1.p25k"
                                  << "prijmeni = 'Novák'"
                                  << "";
        QTest::newRow("name on level 2") << "N" << 2 << "zmzda"
                                         << "jmeno = 'Jan'"
                                         << "Pravidlo č. 3 (MZ 521/100): podmínka „jmeno = 'Jan'“: "
                                            "neznámý sloupec „jmeno“ v c_nahraj2";
        QTest::newRow("deduction amount") << "T" << 3 << "mes"
                                          << "typsr = 'S'"
                                          << "";
        QTest::newRow("wage column in deductions")
            << "T" << 1 << "zmzda"
            << ""
            << "Pravidlo č. 3 (MZ 521/100): výraz částky „zmzda“: neznámý "
               "sloupec „zmzda“ v c_nahraj1";
    }
    // The check takes a rule filled in memory and needs no database. The number 3 and the account
    // 521/100 are set only because the messages quote them.
    void rule_check_at_save()
    {
        QFETCH(QString, u_vybert);
        QFETCH(int, seskup);
        QFETCH(QString, oznac);
        QFETCH(QString, podminka);
        QFETCH(QString, message);
        PostingRule r;
        r.recno = 3;
        r.kod = QStringLiteral("MZ");
        r.synt = QStringLiteral("521");
        r.anal = QStringLiteral("100");
        r.u_vybert = u_vybert;
        r.seskup = seskup;
        r.oznac = oznac;
        r.podminka = podminka;
        QCOMPARE(check_rule(r), message);
    }

    // Three rules are offered and only the one over the deductions finds anything: the first has
    // no payslips left, the second only parts set to zero. Its line is a total for grouping 3 and
    // still carries a centre in `strd`.
    void after_the_real_closing_only_deductions()
    {
        auto s = company_->session();
        add_rule(s, { "N", 1, 1, "MZ", "521", "100", "M", "zmzda" });
        add_rule(s, { "N", 7, 2, "DP", "521", "200", "M", "odpr" });
        add_rule(s, { "T", 1, 3, "SR", "333", "", "D", "mes", "", "O" });
        // As the closing leaves the open month: no payslips, the parts zeroed.
        s.exec(QStringLiteral("delete from pvl"));
        s.exec(QStringLiteral("update cprap set prach = ?"), { Value(Decimal(0)) });
        const BuildResult r = build_document(s, "13", Period::of(13, 2007), true);
        QVERIFY(r.built);
        QVERIFY(r.month_13);
        const QList<DocumentLine> doc = read_document(s);
        QCOMPARE(doc.size(), 1);
        QCOMPARE(doc[0].kod, QStringLiteral("SR"));
        QCOMPARE(doc[0].mes, QStringLiteral("13"));
        QCOMPARE(doc[0].dl, Decimal(150));
        QCOMPARE(doc[0].strd, QStringLiteral("S1"));
        // The payslips are gone: the next cases need a fresh month.
        s.close();
        // The old company is destroyed first. Assigning alone would construct the new one while
        // the old one still existed.
        company_.reset();
        company_ = std::make_unique<FixtureCompany>();
    }

    // source_levels() gives one table per grouping, so index 0 is grouping 1 and index 2 the
    // total. The two agreements of 30 and 20 stay apart at index 0 and meet as 50 at index 2.
    // Columns are looked up by name, and -1 means the level does not have that column.
    void sources()
    {
        FixtureCompany& company = *company_;
        auto s = company.session();
        // Agreements of kind 7: no payslip of 106 (no main part), the parts DP of 106 and 112.
        const auto dp = source_levels(s, PostingSource::dohoda_dp, may);
        QCOMPARE(dp[0].rows.size(), 2);
        const int odpr = dp[0].column(QStringLiteral("odpr"));
        const int druh = dp[0].column(QStringLiteral("druh_pom"));
        QCOMPARE(dp[0].rows[0][odpr].number, Decimal(30));
        QCOMPARE(dp[0].rows[1][odpr].number, Decimal(20));
        QCOMPARE(dp[0].rows[1][druh].number, Decimal(7));
        QCOMPARE(dp[1].rows.size(), 2); // S2 and S3
        QCOMPARE(dp[2].rows.size(), 1);
        QCOMPARE(dp[2].rows[0][dp[2].column(QStringLiteral("odpr"))].number, Decimal(50));
        QCOMPARE(dp[2].column(QStringLiteral("jmeno")), -1);

        // Deductions: only those in force; distraint of 103 is a row, but no rule can post it.
        s.exec(QStringLiteral("update ptrv set datod = '062007' where cprac = ?"),
            { Value(Decimal(112)) });
        const auto t = source_levels(s, PostingSource::srazky_trval, may);
        QStringList kinds;
        for (const auto& row : t[0].rows)
            kinds << row[t[0].column(QStringLiteral("typsr"))].text;
        QCOMPARE(kinds, QStringList({ "O", "P", "S", "E", "F" }));
        // The total level does not merge different kinds, so the five kinds above remain five
        // rows.
        QCOMPARE(t[2].rows.size(), 5); // per kind, category, kind of employment and unit
        const auto hp = source_levels(s, PostingSource::hlavni, may);
        QCOMPARE(hp[0].rows.size(), 4); // 101, 102, 103, 112 (110 left, 111 not computed)
        QCOMPARE(hp[1].rows.size(), 2); // kind 1 on S1, kind 2 on S2
        QCOMPARE(hp[2].rows.size(), 2); // per kind
    }

    // The steps are the exact texts the build hands to its last callback. A text that never came
    // up would let the build succeed, and the case would fail on `built`.
    void failure_keeps_old_document_data()
    {
        QTest::addColumn<QString>("step");
        QTest::newRow("while posting") << "Prosím čekejte účtuje se DP poměr";
        QTest::newRow("after the old lines are deleted") << "zápis nového dokladu";
        QTest::newRow("before the commit") << "uložení dokladu";
    }
    // The second build differs from the first in both month and number of rules, so a document
    // replaced only in part could not equal the old one.
    void failure_keeps_old_document()
    {
        QFETCH(QString, step);
        FixtureCompany& company = *company_;
        auto s = company.session();
        add_rule(s, { "N", 1, 1, "MZ", "521", "100", "M", "zmzda" });
        QVERIFY(build_document(s, "05", may, true).built);
        const QList<DocumentLine> before = read_document(s);
        QCOMPARE(before.size(), 3);
        add_rule(s, { "N", 1, 1, "MZ", "524", "100", "M", "pojisoc" });
        // The empty braces leave out the progress callback. The exception must not leave
        // build_document(): it comes back as a message with the step and the reason.
        const BuildResult r = build_document(s, "06", may, true, {}, [&](const QString& at) {
            if (at == step)
                throw std::runtime_error("disk full");
        });
        QVERIFY(!r.built);
        QCOMPARE(r.message,
            QStringLiteral("Doklad nebyl vytvořen, chyba v kroku „%1“: disk full").arg(step));
        QCOMPARE(read_document(s), before);
        // The lock went with the failed build.
        QVERIFY(build_document(s, "06", may, true).built);
        // Two rules for three employees give 6 lines. Old lines left in place would make it 9.
        QCOMPARE(read_document(s).size(), 6);
    }

    void killed_build_leaves_before_or_after_data()
    {
        QTest::addColumn<QString>("step");
        QTest::addColumn<bool>("after");
        QTest::newRow("while posting") << "Prosím čekejte účtuje se DČ poměr" << false;
        QTest::newRow("old lines deleted") << "zápis nového dokladu" << false;
        QTest::newRow("before the commit") << "uložení dokladu" << false;
        QTest::newRow("not killed") << "none" << true;
    }
    // A child process builds the document for month 06 on the same data file and is killed at the
    // given step. The step "none" lets it finish, so that row expects the new document.
    void killed_build_leaves_before_or_after()
    {
        QFETCH(QString, step);
        QFETCH(bool, after);
        auto s = company_->session();
        add_rule(s, { "N", 1, 1, "MZ", "521", "100", "M", "zmzda" });
        QVERIFY(build_document(s, "05", may, true).built);
        const QList<DocumentLine> before = read_document(s);
        s.close();

        const QString last = kiv::testing::run_child(QStringLiteral(KIV_POSTING_KILL_CHILD),
            { company_->data_file(), step }, step != u"none");
        QVERIFY(last != u"not started");
        // A child that died earlier would leave the old document as well, so its last output has
        // to show that it reached the step.
        if (step != u"none")
            QCOMPARE(last, QStringLiteral("AT ") + step);

        auto again = company_->session();
        QList<DocumentLine> expected = before;
        // The child posts by the same rule from the same payslips, so the month is the only field
        // that changes.
        if (after)
            for (DocumentLine& l : expected)
                l.mes = QStringLiteral("06");
        QCOMPARE(read_document(again), expected);
        // The dead builder's lock does not keep the next build out.
        QVERIFY2(build_document(again, "05", may, true).built, "locked out");
    }

    void refusals()
    {
        FixtureCompany& company = *company_;
        auto s = company.session();
        add_rule(s, { "N", 1, 1, "MZ", "521", "100", "M", "zmzda" });
        QVERIFY(build_document(s, "05", may, true).built);
        const QList<DocumentLine> before = read_document(s);
        const BuildResult no_right = build_document(s, "06", may, false);
        QVERIFY(!no_right.built);
        QCOMPARE(no_right.message, QString::fromUtf16(no_right_text_for_test()));
        // A second session under another station name plays the other user. It holds `upol` until
        // the refusal is seen.
        auto other = company.session(QStringLiteral("PC2"));
        QVERIFY(other.lock_table(QStringLiteral("upol")));
        const BuildResult locked = build_document(s, "06", may, true);
        QVERIFY(!locked.built);
        QVERIFY(locked.message.contains(QStringLiteral("jiný uživatel")));
        other.unlock(QStringLiteral("upol"));
        QCOMPARE(read_document(s), before);
    }

    void marker_in_program_folder_only()
    {
        FixtureCompany& company = *company_;
        auto s = company.session();
        add_rule(s, { "N", 1, 1, "MZ", "521", "100", "M", "zmzda", "", "", false, "999" });
        add_rule(s, { "N", 1, 1, "MZ", "524", "100", "M", "zmzda" });
        QTemporaryDir program, elsewhere;
        // The marker is an empty file: its presence counts, not its content.
        QFile marker(elsewhere.filePath(QStringLiteral("qv.poz")));
        QVERIFY(marker.open(QIODevice::WriteOnly));
        marker.close();
        QCOMPARE(apply_vs_marker(s, program.path(), "05", true), 0);
        QFile::copy(marker.fileName(), program.filePath(QStringLiteral("qv.poz")));
        QCOMPARE(apply_vs_marker(s, program.path(), "05", false), 0);
        // With the marker in the program folder and the right given, the opening puts the month
        // into `vs1` of the rule that had "999". The rule with an empty `vs1` is left alone, so
        // one rule is counted.
        const PostingOpening o = open_posting(s, program.path(), true);
        QCOMPARE(
            o.caption, QStringLiteral("Aplikace pro vytvoření účetního dokladu, měsíc : 05/2007"));
        QCOMPARE(o.mesic, QStringLiteral("05"));
        QCOMPARE(o.rules_rewritten, 1);
        const QList<PostingRule> rules = read_rules(s);
        QCOMPARE(rules[0].vs1.trimmed(), QStringLiteral("05"));
        QCOMPARE(rules[1].vs1.trimmed(), QString());
        QVERIFY(build_document(s, "05", may, true).built);
        const QList<DocumentLine> doc = read_document(s);
        // The lines go by account, so the first comes from the rule for 521 and the last from the
        // rule for 524, which has no symbol to pass on.
        QCOMPARE(doc.first().vars, QStringLiteral("05"));
        QCOMPARE(doc.last().vars, QString());
    }

private:
    std::unique_ptr<FixtureCompany> company_;
    static const char16_t* no_right_text_for_test() { return kiv::payments::no_right_text; }
};

// Supplies main() with an application object that needs no display. The class is defined in a
// source file, so its moc output has to be included after it.
QTEST_GUILESS_MAIN(TestPostingBuild)
#include "tst_posting_build.moc"
