// The prints by kind of employment over the fixture company, for the open month and for April
// closed: one main row per payslip of the kind with an income, the parts of the agreements'
// and officers' kinds as rows of their own, the agreements' dates.
#include "platform/report/report.h"
#include "platform/report/result_set_source.h"
#include "prints/core/by_kind.h"
#include "tests/prints/core/print_run.h"

#include <QTest>

using namespace prints_fixture;
using kiv::db::Value;
using kiv::prints::PeriodMode;
using kiv::prints::PrintRun;

// Runs the print by kind of employment through prepare_print and compares its rows, layout and
// variables with fixed expectations. initTestCase builds one company, closes April in it and then
// changes the open month, so that the open and the closed month give different figures. The test
// functions share that company and only read it. Each of them goes through run, which takes a
// kind, a period and a range and hands back the prepared print; layouts_render passes that result
// on to the report renderer.
class TstByKind : public QObject
{
    Q_OBJECT
    std::unique_ptr<Company> company_;

    // The period 042007 counts for the archive mode only, as context_of puts the open month of the
    // settings in its place for the current mode. The session is closed before the result goes
    // back, and the tests read the rows after that, so the rows must not depend on an open
    // session.
    PrintRun run(int kind, bool archive, int od = 1, int po = 99999)
    {
        kiv::db::Session s = company_->session();
        kiv::testing::ScriptedMessagePort port;
        auto context = context_of(s, archive ? PeriodMode::archive : PeriodMode::current,
            QStringLiteral("042007"), od, po);
        // context_of knows nothing of the kind, so the number and its text are added here. An
        // unknown kind would leave the text unset, and rows_by_kind dereferences employment_kind
        // without a check, so its table may hold known kinds only.
        context.druh_pom = kind;
        if (const auto* k = kiv::prints::employment_kind(kind))
            context.druh_pomt = k->text;
        PrintRun r = kiv::prints::prepare_print(kiv::prints::by_kind_print(), s, context, port);
        s.close();
        return r;
    }

private slots:
    void initTestCase()
    {
        company_ = std::make_unique<Company>();
        // April has to be closed before the updates below. Its payslips and parts then keep their
        // earlier state, while the changed kinds of 103 and 105 apply to both periods.
        company_->close_month(QStringLiteral("042007"));
        // After April: 105 becomes an agreement worker, his main part with the agreement's
        // dates; 103 too, without any part, the dates on his payslip only.
        kiv::db::Session s = company_->session(QStringLiteral("SETUP"));
        s.exec(QStringLiteral("update kmen set druh_pom = num(7) where cprac = num(105)"));
        // The payslip of 105 gets other dates than his part below, 2 May against 1 May. The
        // expected 2007-05-01 thus proves that the part's date goes before the payslip's.
        s.exec(QStringLiteral("update pvl set dppod = ?, dppdo = ?, dp_pochod = num(40) where "
                              "cprac = num(105)"),
            { Value(QDate(2007, 5, 2)), Value(QDate(2007, 5, 20)) });
        s.exec(QStringLiteral("update cprap set dppod = ?, dppdo = ? where cprac = num(105)"),
            { Value(QDate(2007, 5, 1)), Value(QDate(2007, 5, 31)) });
        s.exec(QStringLiteral("update kmen set druh_pom = num(7) where cprac = num(103)"));
        // With no part left, the dates and the 12 hours of 103 can come from his payslip alone,
        // hence the expected 2007-05-03 and 12.
        s.exec(QStringLiteral("delete from cprap where cprac = num(103)"));
        s.exec(QStringLiteral("update pvl set dppod = ?, dppdo = ?, dp_pochod = num(12) where "
                              "cprac = num(103)"),
            { Value(QDate(2007, 5, 3)), Value(QDate(2007, 5, 4)) });
        s.close();
    }
    void cleanupTestCase() { company_.reset(); }

    void rows_by_kind_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("archive");
        QTest::addColumn<QString>("layout");
        // The employee numbers are expected in the order of the rows, and the values stand in that
        // same order, so both lists of a case need equal lengths.
        QTest::addColumn<QStringList>("numbers");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QStringList>("values");
        // 112 is expected here with the 22000 of his payslip, and under kind 7 in closed April
        // with the 2500 of his part.
        QTest::newRow("HPP indefinite: payslips only, no parts")
            << 1 << false << "T_MZOSTATNI" << QStringList { "101", "102", "112" } << "zakld"
            << QStringList { "20000", "25000", "22000" };
        QTest::newRow("HPP of a closed month")
            << 1 << true << "T_MZOSTATNI" << QStringList { "101", "102", "112" } << "druh_pom"
            << QStringList { "1", "1", "1" };
        // 106 of kind 7 has no income on his payslip: his part alone; 112 of kind 1 is listed
        // by his DP part.
        QTest::newRow("agreements: one row per payslip, dates of its first main part or its own")
            << 7 << false << "T_MZOSTATNI1" << QStringList { "103", "105", "106", "112" } << "dppod"
            << QStringList { "2007-05-03", "2007-05-01", "", "" };
        QTest::newRow("agreements: the hours")
            << 7 << false << "T_MZOSTATNI1" << QStringList { "103", "105", "106", "112" } << "prach"
            << QStringList { "12", "68", "30", "20" };
        // The kind is the master's of today; the payslips and parts those of April.
        QTest::newRow("agreements of a closed month: the archived payslips and parts")
            << 7 << true << "T_MZOSTATNI1" << QStringList { "103", "105", "106", "112" } << "zakld"
            << QStringList { "18000", "10000", "3600", "2500" };
        QTest::newRow("agreements to do a work: the DC part")
            << 8 << false << "T_MZOSTATNI" << QStringList { "107" } << "zakld"
            << QStringList { "5000" };
        QTest::newRow("officers: the FC part, kind 0 on its row")
            << 0 << true << "T_MZOSTATNI" << QStringList { "109" } << "druh_pom"
            << QStringList { "0" };
    }
    void rows_by_kind()
    {
        QFETCH(int, kind);
        QFETCH(bool, archive);
        QFETCH(QString, layout);
        QFETCH(QStringList, numbers);
        QFETCH(QString, column);
        QFETCH(QStringList, values);
        const PrintRun r = run(kind, archive);
        QCOMPARE(int(r.status), int(PrintRun::Status::ready));
        QCOMPARE(r.layout, layout);
        QCOMPARE(column_values(r.data.rows, "cprac"), numbers);
        // column_values has no branch for dates and would read one as a number, so the column
        // under test is turned into text here, with dates in the ISO form.
        QStringList got;
        const int c = r.data.rows.column_index(column);
        for (int i = 0; i < r.data.rows.row_count(); ++i) {
            const Value v = r.data.rows.value(i, c);
            got.append(v.kind() == Value::Kind::date
                    ? v.date().toString(Qt::ISODate)
                    : (v.kind() == Value::Kind::text ? v.text().trimmed()
                                                     : v.number().to_canonical()));
        }
        QCOMPARE(got, values);
        QCOMPARE(
            r.variables.value("druh_pomt").toString(), kiv::prints::employment_kind(kind)->text);
    }

    // Both layouts render over their rows, showing the employer, the period and the kind.
    void layouts_render_data()
    {
        QTest::addColumn<int>("kind");
        // Kinds 1 and 7 are enough, since they lead to the two different layouts that rows_by_kind
        // expects.
        QTest::newRow("T_MZOSTATNI") << 1;
        QTest::newRow("T_MZOSTATNI1") << 7;
    }
    void layouts_render()
    {
        QFETCH(int, kind);
        const PrintRun r = run(kind, false);
        kiv::report::ResultSetSource source(r.data.rows);
        const auto rendered = kiv::report::render_report(
            QStringLiteral(KIV_REPORTS_DIR), r.layout, source, r.variables);
        // A failed check leaves the test here, before the first page is taken from a document that
        // may have none.
        QVERIFY2(rendered.ok(), qPrintable(rendered.message));
        QStringList texts;
        for (const auto& t : rendered.document.pages.front().texts)
            texts.append(t.text);
        QVERIFY(texts.contains(QStringLiteral("Strojírna Hradec s.r.o.")));
        QVERIFY(texts.contains(QStringLiteral("05/2007")));
        QVERIFY(texts.contains(kiv::prints::employment_kind(kind)->text));
    }

    // The range ends at 106, just before 107, the one employee that rows_by_kind expects for kind
    // 8.
    void nothing_in_the_range()
    {
        const PrintRun r = run(8, false, 101, 106);
        QCOMPARE(int(r.status), int(PrintRun::Status::nothing_to_print));
        QCOMPARE(r.message.text, kiv::prints::nothing_to_print);
    }
};

QTEST_GUILESS_MAIN(TstByKind)
#include "tst_by_kind.moc"
