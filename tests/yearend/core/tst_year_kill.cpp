// Kills a child process running the year closing at several points and checks that the data
// set is then exactly as before the closing or exactly as after it.
#include "tests/support/kill_child.h"
#include "tests/yearend/core/year_fixture.h"

#include <QFile>
#include <QTest>

using namespace year_fixture;

namespace {

QString fresh_copy(const DataSet& from, QTemporaryDir& into)
{
    return kiv::testing::fresh_copy(from.kiv_file(), into);
}

QString run_child(const QString& root, const QString& point)
{
    return kiv::testing::run_child(QStringLiteral(KIV_YEAR_KILL_CHILD), root, point);
}

} // namespace

// The closing is never run on template_ itself: each test kills a child working on its own fresh
// copy, so one interrupted run cannot affect the next. Qt Test calls initTestCase first, and the
// dumps it stores are the only two states the tests accept.
class TstYearKill : public QObject
{
    Q_OBJECT

    DataSet template_;
    QStringList before_;
    QStringList after_;

private slots:
    void initTestCase()
    {
        closed_year(template_);
        before_ = year_dump(template_);

        QTemporaryDir dir;
        DataSet done(fresh_copy(template_, dir));
        // With the point "none" the child is not stopped, so this dump is taken from a completed
        // closing.
        QCOMPARE(run_child(done.root, QStringLiteral("none")), QStringLiteral("DONE 1"));
        after_ = year_dump(done);
        // Were the two dumps equal, every comparison below would pass without proving anything.
        QVERIFY(after_ != before_);
    }

    void killed_closing_leaves_before_or_after_data()
    {
        QTest::addColumn<QString>("point");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<bool>("journal"); // changes were written: a hot journal must be left
        QTest::newRow("after the backup") << "backup_done" << false << false;
        QTest::newRow("before the copy of the payslips") << "step:pvlold" << false << false;
        QTest::newRow("before the holiday") << "step:holiday" << false << true;
        QTest::newRow("after the first employee") << "holiday:1" << false << true;
        QTest::newRow("before the counters") << "step:counters" << false << true;
        QTest::newRow("before the absences") << "step:dnpold" << false << true;
        QTest::newRow("before emptying") << "step:empty_archives" << false << true;
        QTest::newRow("before the new period") << "step:new_period" << false << true;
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
        // The "AT" reply shows that the child reached the requested point; a misspelt point or an
        // earlier failure would give another answer.
        QCOMPARE(run_child(d.root, point), QStringLiteral("AT ") + point);
        // This has to come before year_dump, because SQLite rolls a hot journal back and removes
        // it when the database is next read.
        if (journal)
            QVERIFY(QFile::exists(d.kiv_file() + "-journal"));
        QCOMPARE(year_dump(d), closed ? after_ : before_);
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
            QStringLiteral(KIV_YEAR_KILL_CHILD), { d.root, QStringLiteral("none") }, ms));
        const QStringList now = year_dump(d);
        // Timing decides whether the commit was reached, so both states are valid here, but a
        // mixture of them is not.
        QVERIFY(now == before_ || now == after_);
    }
};

QTEST_GUILESS_MAIN(TstYearKill)
#include "tst_year_kill.moc"
