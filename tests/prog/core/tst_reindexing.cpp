/*
 * Rebuilds the indexes of two small data sets, A and B, with reindex_data_sets and checks what
 * happens to rows, tags, notices and failures. init makes both sets anew before each test, each
 * with one live and one deleted employee. The tests then disturb them where needed, by a second
 * session, by raw SQL or by a folder that does not exist. Results are read straight from the
 * SQLite files with column and tags, past the program's own database layer, so deleted rows and
 * index names are visible too.
 */
#include "prog/core/reindexing.h"

#include "platform/db/session.h"
#include "platform/text/collation.h"
#include "prog/core/catalog.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <sqlite3.h>

using namespace kiv;

namespace {

// Runs SQL on the file itself, for states the program would not produce. The czech collation must
// be registered on this connection, because SQLite refuses statements that need a collation it
// does not know.
void exec(const QString& file, const char* sql)
{
    sqlite3* db = nullptr;
    QCOMPARE(sqlite3_open(QFile::encodeName(file).constData(), &db), SQLITE_OK);
    sqlite3_create_collation(db, "czech", SQLITE_UTF8, nullptr, &kiv::text::compare_czech_utf8);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &error);
    // The text is copied before sqlite3_free releases it, and the connection is closed before the
    // check, which returns at once when it fails.
    const QString why = QString::fromUtf8(error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
    QVERIFY2(rc == SQLITE_OK, qPrintable(why));
}

// Gives the first column of each row as text. It has no error check of its own: if opening or
// preparing fails, the first step is not SQLITE_ROW and the list comes back empty, which then
// fails the caller's compare. The read-only open keeps the look from changing the file.
QStringList column(const QString& file, const char* sql)
{
    QStringList values;
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW)
        values << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    sqlite3_close(db);
    return values;
}

// Index names are built as _table__tag, such as _uctop__anal. The underscores are escaped because
// LIKE takes a bare one for any character. Names ending in ___live are left out, so only the tags
// themselves are compared.
QStringList tags(const QString& file, const char* table)
{
    return column(file,
        QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = '_%1' "
                       "AND name LIKE '\\_%1\\_\\_%%' ESCAPE '\\' AND name NOT LIKE '%%\\_\\_\\_live' "
                       "ESCAPE '\\' ORDER BY name")
            .arg(QString::fromLatin1(table))
            .toUtf8()
            .constData());
}

} // namespace

class TestReindexing : public QObject
{
    Q_OBJECT

    QTemporaryDir root;
    // The folders end in a separator, and kiv() and cis() rely on it when they append the file
    // name.
    QList<prog::DataSetFolders> sets;
    QStringList waits;
    // Takes the place of the notice on the screen and keeps the texts in order.
    std::function<void(const QString&)> wait = [this](const QString& text) { waits << text; };

    QString kiv(int set) const { return sets.at(set).data + QStringLiteral("kiv.db"); }
    QString cis(int set) const { return sets.at(set).datacis + QStringLiteral("cis.db"); }

    // A data set with two employees, the second marked deleted.
    void make_data_set(const QString& name)
    {
        const QString data = root.filePath(name + QStringLiteral("/data/"));
        const QString datacis = root.filePath(name + QStringLiteral("/cis/"));
        QDir().mkpath(data);
        QDir().mkpath(datacis);
        db::SessionOptions made = db::default_session_options();
        // Only this session may create the databases; reindexing itself runs with the default
        // options.
        made.create_data_set = true;
        db::Session s(db::Location::data_set(data + "kiv.db", datacis + "cis.db"), made);
        db::Cursor kmen = s.open(QStringLiteral("kmen"));
        for (qint64 number : { 1, 2 }) {
            kmen.append();
            // The file holds the number multiplied by 1000000, so employee 2 is 2000000 in _kmen.
            // The raw queries below divide by that.
            kmen.replace(u"cprac", number);
            kmen.store();
        }
        // The cursor still stands on the row appended last, so it is employee 2 that gets deleted.
        kmen.mark_deleted();
        kmen.store();
        s.open(QStringLiteral("cisstr"));
        sets.append({ data, datacis });
    }

private slots:
    // The tables must be declared before the first session opens a data set, and once is enough
    // for all tests.
    void initTestCase() { prog::declare_program_catalog(db::Catalog::program()); }

    void init()
    {
        // This removes the root folder as well, so it has to be made again. Otherwise a dropped
        // index or changed rows would carry over into the next test.
        QDir(root.path()).removeRecursively();
        QDir().mkpath(root.path());
        sets.clear();
        waits.clear();
        make_data_set(QStringLiteral("A"));
        make_data_set(QStringLiteral("B"));
    }

    void every_data_set_is_rebuilt_payroll_folders_first()
    {
        // The first as typed in `path`: blanks around, no trailing separator.
        QList<prog::DataSetFolders> typed = sets;
        // chopped(1) takes off the final separator. The expected notices use the clean folder from
        // sets, so the blanks must be gone and the separator back.
        typed[0].data = QStringLiteral("  ") + sets[0].data.chopped(1) + u' ';
        const prog::ReindexReport report
            = prog::reindex_data_sets(typed, wait, db::default_session_options());
        QVERIFY2(report.complete(), qPrintable(report.failures.join('\n')));
        const QString busy = QStringLiteral("Probíhá indexování čekejte prosím");
        // The order is A data, B data, A cis, B cis, not set by set, and each folder is followed
        // by the busy notice.
        QCOMPARE(waits,
            QStringList({ QDir::toNativeSeparators(sets[0].data), busy,
                QDir::toNativeSeparators(sets[1].data), busy,
                QDir::toNativeSeparators(sets[0].datacis), busy,
                QDir::toNativeSeparators(sets[1].datacis), busy }));
        // Both data sets, the rows marked deleted gone for good.
        for (int set : { 0, 1 })
            QCOMPARE(column(kiv(set), "SELECT cprac / 1000000 FROM _kmen"), QStringList({ "1" }));
        QCOMPARE(tags(kiv(1), "uctop"),
            QStringList({ "_uctop__anal", "_uctop__druh_pom", "_uctop__kateg", "_uctop__kod",
                "_uctop__synt", "_uctop__text", "_uctop__uvyber_t" }));
        QCOMPARE(column(kiv(1),
                     "SELECT name FROM pragma_index_info('_uctop__uvyber_t')"),
            QStringList({ "u_vybert" }));
        QCOMPARE(tags(cis(1), "cisstr"), QStringList({ "_cisstr__nazev", "_cisstr__strd" }));
    }

    void a_data_set_in_use_is_left_alone_and_reported()
    {
        // This session stays open until the end of the test and is what keeps set B in use.
        db::Session other(db::Location::data_set(kiv(1), cis(1)));
        other.open(QStringLiteral("kmen"));
        const prog::ReindexReport report
            = prog::reindex_data_sets(sets, wait, db::default_session_options());
        QVERIFY(report.in_use);
        QCOMPARE(report.failures.size(), 2); // its payroll and its code-list database
        QVERIFY(report.failures.at(0).startsWith(QDir::toNativeSeparators(sets[1].data)));
        QVERIFY(report.failures.at(0).contains(QStringLiteral("data používá jiný uživatel")));
        // Employee 2 is still there although marked deleted, so nothing in set B was touched. Set
        // A, which nobody uses, lost its deleted row as usual.
        QCOMPARE(column(kiv(1), "SELECT cprac / 1000000 FROM _kmen ORDER BY cprac"),
            QStringList({ "1", "2" }));
        QCOMPARE(column(kiv(0), "SELECT cprac / 1000000 FROM _kmen"), QStringList({ "1" }));
    }

    // The SQL drops the unique index first, since it would refuse the same number in two rows.
    // Clearing _deleted keeps both rows live, so the rebuild cannot get rid of the duplicate by
    // removing one.
    void a_table_that_fails_is_named_and_the_others_are_rebuilt()
    {
        // Two live employees of one number: the unique tag cannot be built again.
        exec(kiv(0),
            "DROP INDEX \"_kmen__cprac\"; UPDATE \"_kmen\" SET cprac = 1000000, \"_deleted\" = 0;"
            "DELETE FROM \"_pvl\";");
        const prog::ReindexReport report
            = prog::reindex_data_sets(sets, wait, db::default_session_options());
        QVERIFY(!report.in_use);
        // One failing table gives one entry; the rest of set A, its code lists and set B add none.
        QCOMPARE(report.failures.size(), 1);
        QVERIFY2(report.failures.at(0).startsWith(QDir::toNativeSeparators(sets[0].data)
                     + QStringLiteral(": Indexy tabulky kmen nelze obnovit")),
            qPrintable(report.failures.at(0)));
        // Rolled back: the rows as they were; the later tables of the set rebuilt all the same.
        QCOMPARE(column(kiv(0), "SELECT cprac / 1000000 FROM _kmen"), QStringList({ "1", "1" }));
        QCOMPARE(tags(kiv(0), "pvl"), QStringList({ "_pvl__cprac" }));
        QCOMPARE(column(kiv(1), "SELECT cprac / 1000000 FROM _kmen"), QStringList({ "1" }));
    }

    void a_missing_folder_is_reported()
    {
        // Both folders of the third set are the same missing one, and each is reported, hence two
        // failures. It is given without a final separator, but the report shows it with one.
        sets.append({ root.filePath(QStringLiteral("chybi")), root.filePath(QStringLiteral("chybi")) });
        const prog::ReindexReport report
            = prog::reindex_data_sets(sets, wait, db::default_session_options());
        QCOMPARE(report.failures.size(), 2);
        for (const QString& failure : report.failures)
            QVERIFY(failure.startsWith(
                QDir::toNativeSeparators(root.filePath(QStringLiteral("chybi/")))));
    }
};

QTEST_GUILESS_MAIN(TestReindexing)
#include "tst_reindexing.moc"
