// Kills a child process running the real closing at several points and checks that the data
// set is then exactly as before the closing or exactly as after it.
#include "tests/closing/core/closing_fixture.h"
#include "tests/support/kill_child.h"

#include <QFile>
#include <QTest>

using namespace closing_fixture;

namespace {

QString fresh_copy(const DataSet& from, QTemporaryDir& into)
{
    return kiv::testing::fresh_copy(from.kiv_file(), into);
}

QString run_child(const QString& root, const QString& point)
{
    return kiv::testing::run_child(QStringLiteral(KIV_CLOSING_KILL_CHILD), root, point);
}

} // namespace

class TstClosingKill : public QObject
{
    Q_OBJECT

    DataSet template_;
    QStringList before_;
    QStringList after_;

private slots:
    void initTestCase()
    {
        small_company(template_);
        Session s = template_.session(QStringLiteral("SETUP"));
        // A finding the child accepts: its deletion belongs to the closing as well.
        employee(s, 4, "Karel", "Starý", 1, 3);
        payslip(s, 4, 15000);
        // An absence and an instalment for the move to the next period to archive and pay down.
        insert(s, "pabs",
            { { "cprac", n(1) }, { "typabs", "N" }, { "typrp", "A" }, { "prizlik", "A" },
                { "datod", QDate(2007, 5, 21) }, { "datdo", QDate(2007, 6, 3) } });
        insert(s, "ptrv",
            { { "cprac", n(2) }, { "typsr", "F" }, { "datod", "012007" }, { "mes", n(500) },
                { "zbyvapu", n(1200) } });
        s.close();
        before_ = dump(template_);

        QTemporaryDir dir;
        DataSet done(fresh_copy(template_, dir));
        QCOMPARE(run_child(done.root, QStringLiteral("none")), QStringLiteral("DONE 1"));
        after_ = dump(done);
        QVERIFY(after_ != before_);
    }

    void killed_closing_leaves_before_or_after_data()
    {
        QTest::addColumn<QString>("point");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<bool>("journal"); // changes were written: a hot journal must be left
        QTest::newRow("after the backup") << "backup_done" << false << false;
        QTest::newRow("after the accepted deletion") << "check_done" << false << true;
        QTest::newRow("before the carry-overs") << "step:carry_over" << false << true;
        QTest::newRow("after the first employee") << "carry_over:1" << false << true;
        QTest::newRow("after the last employee") << "carry_over:3" << false << true;
        QTest::newRow("before the wage recap") << "step:wage_recap" << false << true;
        QTest::newRow("amid the instalments") << "instalments:2" << false << true;
        QTest::newRow("before the period advance") << "step:period_advance" << false << true;
        QTest::newRow("period advanced, nothing archived")
            << "step:hourly_averages" << false << true;
        QTest::newRow("absences archived and emptied") << "step:archive_parts" << false << true;
        QTest::newRow("payslips archived") << "step:survey" << false << true;
        QTest::newRow("payslips emptied") << "step:monthly_fields" << false << true;
        QTest::newRow("amid the service length") << "service_length:2" << false << true;
        QTest::newRow("just before the commit") << "before_commit" << false << true;
        QTest::newRow("just after the commit") << "committed" << true << false;
    }
    void killed_closing_leaves_before_or_after()
    {
        QFETCH(QString, point);
        QFETCH(bool, closed);
        QFETCH(bool, journal);
        QTemporaryDir dir;
        DataSet d(fresh_copy(template_, dir));
        QCOMPARE(run_child(d.root, point), QStringLiteral("AT ") + point);
        if (journal)
            QVERIFY(QFile::exists(d.kiv_file() + "-journal"));
        QCOMPARE(dump(d), closed ? after_ : before_);
    }

    // Kills at moments not chosen by the run: wherever they fall, before or after.
    void killed_at_any_moment_data()
    {
        QTest::addColumn<int>("ms");
        for (const int ms : { 10, 30, 60, 100, 150, 250, 400, 700 })
            QTest::addRow("%d ms", ms) << ms;
    }
    void killed_at_any_moment()
    {
        QFETCH(int, ms);
        QTemporaryDir dir;
        DataSet d(fresh_copy(template_, dir));
        QVERIFY(kiv::testing::kill_after(
            QStringLiteral(KIV_CLOSING_KILL_CHILD), { d.root, QStringLiteral("none") }, ms));
        const QStringList now = dump(d);
        QVERIFY(now == before_ || now == after_);
    }
};

QTEST_GUILESS_MAIN(TstClosingKill)
#include "tst_closing_kill.moc"
