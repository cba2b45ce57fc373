// The session's cache of compiled statements: the same text run again with other parameters,
// after a schema change, from inside its own iteration, past the cache's bound, after an error,
// and the connection closed with it.
#include "db_fixture.h"
#include "platform/db/error.h"
#include "platform/db/statement_cache.h"

#include <QFile>
#include <QFileInfo>
#include <QtTest>
#include <sqlite3.h>

using namespace kiv::db;
using kiv::decimal::Decimal;

namespace {

// Walks SQLite's own list of the prepared statements on the connection that are not yet finalized.
// It counts what the engine really holds, not what the cache believes it holds.
int statements_on(sqlite3* db)
{
    int n = 0;
    for (sqlite3_stmt* st = sqlite3_next_stmt(db, nullptr); st; st = sqlite3_next_stmt(db, st))
        ++n;
    return n;
}

// How many descriptors of this process are open on the file (Linux only).
int descriptors_on(const QString& file)
{
    // The links in /proc/self/fd lead to resolved paths, so the file's path is resolved too before
    // the two are compared.
    const QString target = QFileInfo(file).canonicalFilePath();
    int n = 0;
    const QDir fds(QStringLiteral("/proc/self/fd"));
    // QDir::System is needed to list links whose target is no ordinary path, such as pipes and
    // sockets.
    for (const QString& fd : fds.entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System))
        if (QFile::symLinkTarget(fds.filePath(fd)) == target)
            ++n;
    return n;
}

// Keeps the order of the columns, so comparing two of these lists checks the order as well as the
// names.
QStringList column_names(const ResultSet& rs)
{
    QStringList names;
    for (const Field& f : rs.columns())
        names << f.name;
    return names;
}

// nested(x): runs the statement being read once more from inside its own step, then gives x.
struct Nested
{
    // Not owned. The test sets it to the session whose query is calling the function.
    Session* session = nullptr;
    QString sql;
    // 0 while the outer query is stepping, 1 while the query started from inside it runs.
    int depth = 0;
    int calls = 0; // bounded: rows read over and over would never end
    // One list of names for each outer row, as read by the inner query during that row.
    QList<QStringList> inner;
    // Stays empty when all went well. The test checks it after the outer query has returned.
    QString failure;
};

// Called by SQLite for each row of either query. At depth 0 it runs the whole statement again and
// keeps the names; at depth 1 it only returns its argument, which ends the recursion. Five people
// give 5 outer calls and 5 lists of 5 names.
void nested_function(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    auto* n = static_cast<Nested*>(sqlite3_user_data(ctx));
    // The short circuit counts outer calls only; the calls made by the inner queries do not use up
    // the limit of 100.
    if (n->depth == 0 && ++n->calls > 100)
        n->failure = QStringLiteral("the outer rows were read over and over");
    else if (n->depth == 0) {
        ++n->depth;
        try {
            const ResultSet rs = n->session->query(n->sql);
            QStringList names;
            for (int r = 0; r < rs.row_count(); ++r)
                names << rs.value(r, 0).text();
            n->inner << names;
        } catch (const DbError& e) {
            n->failure = e.message();
        }
        // Reached after a caught error too, so the next outer row starts at depth 0 again.
        --n->depth;
    }
    // The argument comes back unchanged, so the column n must equal prijmeni in each outer row.
    sqlite3_result_value(ctx, argv[0]);
}

} // namespace

class TestDbStatementCache : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> tmp_;
    Catalog catalog_ = fixture::make_catalog();

    QString dir() const { return tmp_->path(); }
    // Each call opens another connection to the same folder, with options that point to catalog_.
    Session session()
    {
        return Session(fixture::location_in(dir()), fixture::quick_options(&catalog_));
    }
    // Stores cprac 1 to 5 with sazba 0.00, 1.25, 2.50, 3.75 and 5.00, which add up to 12.50. Each
    // insert must report one affected row.
    static void add_people(Session& s)
    {
        const QStringList surnames { "Adam", "Bílá", "Cibulka", "Dvořák", "Erbenová" };
        for (int i = 0; i < surnames.size(); ++i)
            QCOMPARE(s.exec("insert into kmen (cprac, prijmeni, sazba) values (?, ?, ?)",
                         { Decimal(i + 1), surnames[i], Decimal::from_scaled(i * 125, 2) }),
                1);
    }

private slots:
    void init()
    {
        // Replacing the pointer destroys the previous folder object, so each test starts with a
        // new folder and no data.
        tmp_ = std::make_unique<QTemporaryDir>();
        QVERIFY(tmp_->isValid());
    }

    void the_same_text_with_other_parameters_reads_each_time_its_own_rows()
    {
        Session s = session();
        add_people(s);
        const QString sql = "select prijmeni, sazba from kmen where cprac = ?";
        QCOMPARE(s.query(sql, { Decimal(1) }).value(0, 0).text(), QString("Adam"));
        // Taken after the first run, when the text is already compiled, so the later comparison
        // counts only what the repeated runs add.
        const int compiled = statements_on(s.handle());
        for (int round = 0; round < 3; ++round) {
            // Each run binds another number than the one before, so a row left over from the
            // previous run would show.
            for (int i = 5; i >= 1; --i) {
                const ResultSet rs = s.query(sql, { Decimal(i) });
                QCOMPARE(rs.row_count(), 1);
                QCOMPARE(rs.value(0, 1).number(), Decimal::from_scaled((i - 1) * 125, 2));
                QCOMPARE(rs.column(1).type, FieldType::number);
            }
            QCOMPARE(s.scalar(sql, { Decimal(4) }).text(), QString("Dvořák"));
            // No row has cprac 9; the result must be empty and not the row of the last match.
            QVERIFY(s.query(sql, { Decimal(9) }).is_empty());
        }
        QCOMPARE(statements_on(s.handle()), compiled); // nothing compiled again

        // A call with fewer values than the last one leaves the rest unbound (null).
        const QString two = "select coalesce(?, 'none'), coalesce(?, 'none')";
        const ResultSet both = s.query(two, { "a", "b" });
        QCOMPARE(both.value(0, 1).text(), QString("b"));
        // sqlite3_reset keeps the bound values, so unless they are cleared the second placeholder
        // would still hold b from the call before.
        const ResultSet one = s.query(two, { "c" });
        QCOMPARE(one.value(0, 0).text(), QString("c"));
        QCOMPARE(one.value(0, 1).text(), QString("none"));

        // Hints apply per call, not per statement.
        const QString sum = "select sum(sazba) as s from kmen";
        // Without a hint the sum comes back as the plain integer that is stored.
        QCOMPARE(s.query(sum).column(0).type, FieldType::integer);
        const ResultSet hinted = s.query(sum, {}, { Field { "s", FieldType::number, 12, 2 } });
        QCOMPARE(hinted.value(0, 0).number(), Decimal::from_scaled(1250, 2));
        // The hint of the previous call has left no trace. The stored integers are scaled by a
        // million, so 12.50 reads as 12'500'000.
        QCOMPARE(s.query(sum).value(0, 0).integer(), 12'500'000);
    }

    void a_kept_statement_reads_the_columns_an_upgrade_added()
    {
        const QString file = QDir(dir()).filePath("old.db");
        Catalog v1;
        {
            ContainerDecl c("kiv", 1);
            c.add(TableDecl("kmen").number("cprac", 5).text("prijmeni", 20).tag("cprac"));
            v1.add(std::move(c));
        }
        Catalog v2;
        {
            ContainerDecl c("kiv", 2);
            c.add(TableDecl("kmen")
                      .number("cprac", 5)
                      .text("prijmeni", 20)
                      .text("telefon", 12)
                      .tag("cprac"));
            // Runs when a file is brought to version 2. num(2) turns the literal into the stored
            // form of a number field, which a bare 2 would not match.
            c.migration(2, [](SchemaEditor& e) {
                e.exec("update kmen set telefon = ? where cprac = num(2)", { "123" });
            });
            v2.add(std::move(c));
        }
        Session old(Location { { { "kiv", file } }, {} }, fixture::quick_options(&v1));
        const QString insert = "insert into kmen (cprac, prijmeni) values (?, ?)";
        const QString all = "select * from kmen order by cprac";
        for (int i = 1; i <= 2; ++i)
            old.exec(insert, { Decimal(i), QString("P%1").arg(i) });
        // This run also compiles the text before the upgrade, which makes it the kept statement of
        // the check below.
        QVERIFY(!column_names(old.query(all)).contains("telefon"));

        // Another program upgrades the file while this session keeps its statements.
        Session upgraded(Location { { { "kiv", file } }, {} }, fixture::quick_options(&v2));
        old.exec(insert, { Decimal(3), QString("P3") });
        // SQLite recompiles an outdated statement only when it is stepped. Columns read before the
        // first step would still be those of the old table, without telefon.
        const ResultSet kept = old.query(all);
        const ResultSet fresh = old.query(all + " "); // another text: compiled anew
        QCOMPARE(column_names(kept), column_names(fresh));
        const int telefon = kept.column_index("telefon");
        QVERIFY(telefon >= 0);
        // The old session works with the version 1 catalogue, which does not declare telefon, and
        // must still give its type and width.
        QCOMPARE(kept.column(telefon).type, FieldType::text);
        QCOMPARE(kept.column(telefon).width, 12);
        QCOMPARE(kept.row_count(), 3);
        for (int r = 0; r < kept.row_count(); ++r)
            QCOMPARE(kept.row_values(r), fresh.row_values(r));
        // Rows are ordered by cprac, so index 1 is the person with cprac 2, whose number the
        // migration filled in.
        QCOMPARE(kept.value(1, "telefon").text(), QString("123"));
        QCOMPARE(kept.value(2, "prijmeni").text(), QString("P3"));
        QCOMPARE(upgraded.scalar("select count(*) from kmen").integer(), 3);
    }

    void a_replaced_result_set_is_read_with_its_new_columns()
    {
        Session s = session();
        ResultSet first("ct", { Field { "a", FieldType::integer, 4, 0 } });
        first.append_row({ 1 });
        // Publishing makes the set readable in SQL as a table named ct; publishing another set
        // under that name replaces it.
        s.publish(first);
        const QString sql = "select * from ct";
        QCOMPARE(s.query(sql).column_count(), 1);
        ResultSet second(
            "ct", { Field { "b", FieldType::text, 5, 0 }, Field { "c", FieldType::number, 8, 2 } });
        second.append_row({ "x", Decimal::from_scaled(250, 2) });
        s.publish(second);
        const ResultSet rs = s.query(sql);
        QCOMPARE(column_names(rs), QStringList({ "b", "c" }));
        QCOMPARE(rs.column(1).type, FieldType::number);
        QCOMPARE(rs.value(0, 1).number(), Decimal::from_scaled(250, 2));
    }

    void a_statement_run_again_from_inside_its_own_rows_leaves_them_whole()
    {
        Session s = session();
        add_people(s);
        Nested nested;
        nested.session = &s;
        nested.sql = "select prijmeni, nested(prijmeni) as n from kmen order by cprac";
        // The address of nested is handed over as user data, and no destructor is registered
        // because the object lives on this stack.
        QCOMPARE(sqlite3_create_function_v2(s.handle(), "nested", 1, SQLITE_UTF8, &nested,
                     &nested_function, nullptr, nullptr, nullptr),
            SQLITE_OK);
        const QStringList all { "Adam", "Bílá", "Cibulka", "Dvořák", "Erbenová" };
        // The second round starts with a text the session has already run, so both the first and
        // the repeated use are covered.
        for (int round = 0; round < 2; ++round) {
            nested.inner.clear();
            nested.calls = 0;
            const ResultSet rs = s.query(nested.sql);
            QVERIFY2(nested.failure.isEmpty(), qPrintable(nested.failure));
            QCOMPARE(rs.row_count(), all.size());
            for (int r = 0; r < rs.row_count(); ++r) {
                QCOMPARE(rs.value(r, 0).text(), all[r]);
                QCOMPARE(rs.value(r, 1).text(), all[r]);
            }
            QCOMPARE(nested.inner.size(), all.size());
            for (const QStringList& inner : std::as_const(nested.inner))
                QCOMPARE(inner, all);
        }
    }

    void the_cache_is_bounded_and_an_evicted_text_still_runs()
    {
        Session s = session();
        const int capacity = detail::StatementCache::default_capacity;
        // Each number gives a different text and so a statement of its own.
        auto text = [](int i) { return QString("select ? + %1").arg(i); };
        for (int i = 0; i < 3 * capacity; ++i)
            QCOMPARE(s.scalar(text(i), { 1000 }).integer(), 1000 + i);
        // Counted on the connection: statements pushed out of the cache must also be finalized, or
        // up to three times the capacity would remain.
        QVERIFY(statements_on(s.handle()) <= capacity);
        // The oldest and the newest text must both give the right sum, whether the statement is
        // still kept or compiled again.
        QCOMPARE(s.scalar(text(0), { 7 }).integer(), 7);
        QCOMPARE(s.scalar(text(3 * capacity - 1), { 7 }).integer(), 7 + 3 * capacity - 1);
    }

    void a_statement_that_failed_is_compiled_again_next_time()
    {
        Session s = session();
        ResultSet set("tt", { Field { "a", FieldType::integer, 4, 0 } });
        set.append_row({ 5 });
        s.publish(set);
        const QString sql = "select a from tt";
        QCOMPARE(s.scalar(sql).integer(), 5);
        // Drops the table behind the published set, so the kept statement now refers to a table
        // that is gone.
        s.exec("drop table temp.tt");
        QVERIFY_THROWS_EXCEPTION(DbError, s.query(sql));
        // The second failure shows that the first one left nothing behind that answers with the
        // old row.
        QVERIFY_THROWS_EXCEPTION(DbError, s.query(sql));
        set.set_value(0, 0, 6);
        s.publish(set);
        QCOMPARE(s.scalar(sql).integer(), 6);

        // A refused write leaves its statement usable.
        const QString insert = "insert into kmen (cprac, prijmeni) values (?, ?)";
        s.exec(insert, { Decimal(1), "Adam" });
        // cprac 1 is taken, so the unique tag refuses the row while the statement is running; the
        // next line runs the same text again.
        QVERIFY_THROWS_EXCEPTION(DbError, s.exec(insert, { Decimal(1), "Bis" }));
        QCOMPARE(s.exec(insert, { Decimal(2), "Bílá" }), 1);
        QCOMPARE(s.scalar("select count(*) from kmen").integer(), 2);
    }

    void closing_the_session_finalizes_its_statements_and_closes_its_files()
    {
        if (!QDir(QStringLiteral("/proc/self/fd")).exists())
            QSKIP("needs /proc/self/fd to see the open files");
        const QString kiv = QDir(dir()).filePath("kiv.db");
        Session s = session();
        add_people(s);
        QCOMPARE(s.scalar("select count(*) from kmen").integer(), 5);
        QVERIFY(statements_on(s.handle()) > 0);
        // Both counts must be above zero before the close, or the zero after it would prove
        // nothing.
        QVERIFY(descriptors_on(kiv) > 0);
        s.close();
        // SQLite does not let go of a connection that still has unfinalized statements, so one
        // forgotten statement would keep the file open here.
        QCOMPARE(descriptors_on(kiv), 0);
        QVERIFY_THROWS_EXCEPTION(DbError, s.query("select count(*) from kmen"));
    }
};

QTEST_GUILESS_MAIN(TestDbStatementCache)
#include "tst_db_statement_cache.moc"
