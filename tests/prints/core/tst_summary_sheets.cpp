// The summary payroll sheets over the fixture company with March and April closed: the sums of
// a range of months, one month alone, the refusals of a range, the find by number and the
// sheets printed; the layout renders them.
#include "platform/report/report.h"
#include "platform/report/result_set_source.h"
#include "prints/core/summary_sheets.h"
#include "tests/prints/core/print_run.h"

#include <QTest>

using namespace prints_fixture;
using kiv::db::Value;

// Builds one company for the whole run, closes March and April 2007 into its archive, then alters
// April's archive so that the two months differ. The tests get their sheets through build, which
// opens a fresh session on that shared company, and compare columns with known numbers. No test
// writes to the company after initTestCase, so their order does not matter. The last test carries
// the rows on through the choice of sheets to the rendered pages.
class TstSummarySheets : public QObject
{
    Q_OBJECT
    std::unique_ptr<Company> company_;

    kiv::db::ResultSet build(const char* od, const char* po)
    {
        kiv::db::Session s = company_->session();
        auto rows = kiv::prints::build_summary_sheets(
            s, QString::fromLatin1(od), QString::fromLatin1(po));
        // The rows are read by the callers after this close, so they must not depend on the open
        // session.
        s.close();
        return rows;
    }

private slots:
    void initTestCase()
    {
        company_ = std::make_unique<Company>();
        company_->close_month(QStringLiteral("032007"), 3);
        // 112 was not paid in April.
        company_->close_month(QStringLiteral("042007"));
        kiv::db::Session s = company_->session(QStringLiteral("SETUP"));
        // Has to follow the closing of April, as it removes a row of that month from the archive.
        // 112 then has March alone to sum.
        s.exec(QStringLiteral("delete from archpvl where cprac = num(112) and vo = '042007'"));
        // Only April's name changes, so the test can tell which month the sheet's name is taken
        // from.
        s.exec(QStringLiteral("update archpvl set jmeno = 'Jan Novák ml.' where cprac = num(101) "
                              "and vo = '042007'"));
        s.close();
    }
    void cleanupTestCase() { company_.reset(); }

    void sums_of_a_range()
    {
        const auto rows = build("032007", "042007");
        QCOMPARE(rows.name(), QStringLiteral("C_ZOBRAZ"));
        // 112 belongs to the range through March alone; one month in the archive is enough for a
        // sheet.
        QCOMPARE(column_values(rows, "cprac"),
            QStringList({ "101", "102", "103", "104", "105", "106", "107", "108", "109", "112" }));
        // Two months' basic wage and hours; the name of the last archived payslip.
        QCOMPARE(column_values(rows, "a7").front(), QStringLiteral("40000"));
        QCOMPARE(column_values(rows, "a1").front(), QStringLiteral("368"));
        QCOMPARE(column_values(rows, "jmeno").front(), QStringLiteral("Jan Novák ml."));
        // The last row is 112, whose 22000 is a single month, while 101 in the first row has 2 x
        // 20000 = 40000.
        QCOMPARE(column_values(rows, "a7").back(), QStringLiteral("22000"));
        QCOMPARE(rows.column_count(), 3 + 35);
        const auto april = build("042007", "042007");
        // Ten sheets less 112, who has no payslip in April.
        QCOMPARE(column_values(april, "cprac").size(), 9);
        QCOMPARE(column_values(april, "a7").front(), QStringLiteral("20000"));
    }

    void range_refusals()
    {
        QCOMPARE(kiv::prints::sheet_range_refusal({}, QStringLiteral("042007")),
            kiv::prints::no_period_from);
        QCOMPARE(
            kiv::prints::sheet_range_refusal(QStringLiteral("042007"), QStringLiteral("032007")),
            kiv::prints::period_from_after_to);
        // Equal ends are a valid range of one month; an empty result means no refusal.
        QVERIFY(
            !kiv::prints::sheet_range_refusal(QStringLiteral("032007"), QStringLiteral("032007")));
    }

    void find_by_number_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("row");
        // The row counts from zero: 101 is 0, 102 is 1, 103 is 2.
        QTest::newRow("a number") << "103" << 2;
        QTest::newRow("with blanks") << " 105 " << 4;
        QTest::newRow("no sheet") << "111" << -1;
        // Were the text computed, 100+3 would find 103 in row 2; -1 shows that it is taken as
        // typed.
        QTest::newRow("an expression is not evaluated") << "100+3" << -1;
        QTest::newRow("a name of a function") << "val('103')" << -1;
    }
    void find_by_number()
    {
        QFETCH(QString, typed);
        QFETCH(int, row);
        QCOMPARE(kiv::prints::find_sheet(build("032007", "042007"), typed), row);
    }

    void printed_sheets_and_layout()
    {
        const auto rows = build("032007", "042007");
        // Row 2 counts from zero, hence 103; with true that sheet alone is kept, with false the
        // row is disregarded.
        QCOMPARE(column_values(kiv::prints::sheets_to_print(rows, 2, true), "cprac"),
            QStringList({ "103" }));
        const auto all = kiv::prints::sheets_to_print(rows, 2, false);
        QCOMPARE(all.row_count(), rows.row_count());
        kiv::report::ResultSetSource source(all);
        kiv::report::Variables v;
        v.insert(QStringLiteral("gloprmajitel"), QStringLiteral("Strojírna Hradec s.r.o."));
        v.insert(QStringLiteral("od"), QStringLiteral("03/2007"));
        v.insert(QStringLiteral("do"), QStringLiteral("04/2007"));
        for (int i = 1; i <= 7; ++i)
            v.insert(QStringLiteral("text%1").arg(i), QStringLiteral("Příplatek %1").arg(i));
        const auto rendered = kiv::report::render_report(
            QStringLiteral(KIV_REPORTS_DIR), QStringLiteral("TMZLIST_SUMAR"), source, v);
        QVERIFY2(rendered.ok(), qPrintable(rendered.message));
        // One page for each employee, so a sheet that overflows its page fails here too.
        QCOMPARE(rendered.document.pages.size(), qsizetype(rows.row_count()));
    }
};

// Runs under a QCoreApplication, so the code tested here cannot count on a GUI application object.
QTEST_GUILESS_MAIN(TstSummarySheets)
#include "tst_summary_sheets.moc"
