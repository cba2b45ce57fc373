// Buffers, stores and their refusals, conflicts between two sessions standing for two PCs (and
// between two processes), record locks, nested transactions, shut-down and the session registry.
#include "db_fixture.h"
#include "common/file_procedures.h"
#include "platform/db/database_file.h"
#include "platform/db/error.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QtTest>
#include <sqlite3.h>

using namespace kiv::db;
using kiv::decimal::Decimal;

// Lets QTest carry a Value as a column of a data table and fetch it back in the test.
Q_DECLARE_METATYPE(kiv::db::Value)

namespace {

// The text must be a valid decimal number, because the parsed result is dereferenced without a
// check. The callers pass literals.
Decimal num(const char* text)
{
    return *Decimal::parse(text);
}

} // namespace

class TestDbStore : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> tmp_;
    Catalog catalog_ = fixture::make_catalog();

    QString dir() const { return tmp_->path(); }
    // Each call gives an independent session on the same folder; two of them in one test play two
    // PCs. The user name is what others see as the holder of a lock.
    Session session(const QString& user = {})
    {
        return Session(fixture::location_in(dir()), fixture::quick_options(&catalog_, user));
    }
    // Two employees stored: recno 1 (Jan Adam) and recno 2 (Eva Bílá).
    void seed()
    {
        Session s = session();
        Cursor c = s.open("kmen");
        struct P
        {
            int cprac;
            const char* jmeno;
            const char* prijmeni;
        };
        for (const P& p : { P { 1, "Jan", "Adam" }, P { 2, "Eva", "Bílá" } }) {
            c.append();
            c.replace("cprac", p.cprac);
            c.replace("jmeno", p.jmeno);
            c.replace("prijmeni", p.prijmeni);
            // Both rows start at 100.00, the common original from which the conflict test moves
            // sazba to 110.00 and 120.50.
            c.replace("sazba", num("100.00"));
            QVERIFY(c.store().ok());
        }
    }
    // Reads through a new session, so it sees neither the buffers nor the uncommitted changes of
    // the sessions under test. The field name goes into the SQL as it stands and must be a plain
    // column name; only recno is bound.
    QString on_disk(std::int64_t recno, const char* field)
    {
        Session s = session();
        return s.scalar(QString("select %1 from kmen where _recno = ?").arg(field), { recno })
            .text();
    }
    // Runs the peer program from the folder of this test program and puts the data folder before
    // the given arguments. It returns without waiting, so callers wait for output or for the end.
    // The process object belongs to the test object.
    QProcess* start_peer(const QStringList& args)
    {
        auto* p = new QProcess(this);
        p->setProgram(QCoreApplication::applicationDirPath() + "/tst_db_peer");
        p->setArguments(QStringList { dir() } + args);
        p->start();
        return p;
    }

private slots:
    void init()
    {
        tmp_ = std::make_unique<QTemporaryDir>();
        QVERIFY(tmp_->isValid());
        // Each test and each data row starts from the same two employees, which is why the tests
        // can use recno 1 and 2 and a count of 2 directly.
        seed();
    }

    void buffer_holds_changes_until_stored()
    {
        Session a = session();
        // The second session watches the table: its count may change only when the first one
        // stores.
        Session b = session();
        Cursor c = a.open("kmen", BufferMode::table);
        QVERIFY(c.go_to(1));
        c.replace("jmeno", "Jan"); // the value it holds: no change
        QVERIFY(!c.changed());
        c.replace("jmeno", "Josef");
        QVERIFY(c.changed());
        QVERIFY(c.field_changed("jmeno"));
        QVERIFY(!c.field_changed("prijmeni"));
        // The original value stays readable beside the changed one; the comparison that finds a
        // conflict needs it.
        QCOMPARE(c.original("jmeno").text(), QString("Jan"));
        c.replace("jmeno", "Jan   "); // back to the original: no change left
        QVERIFY(!c.changed());
        QVERIFY(!c.any_changed());

        c.replace("jmeno", "Josef");
        QVERIFY(c.next()); // moving off stores nothing and keeps the change
        QVERIFY(!c.changed());
        QVERIFY(c.any_changed());
        QCOMPARE(on_disk(1, "jmeno"), QString("Jan"));
        QVERIFY(c.go_to(1));
        QCOMPARE(c.text("jmeno"), QString("Josef"));

        c.append(); // stored even with no field filled
        // A new row has a negative number until it is stored. Here it then becomes recno 3, after
        // the two seeded rows.
        QVERIFY(c.recno() < 0);
        QVERIFY(c.changed());
        // The edited row 1 and the appended row; the store below must report these same 2 rows.
        QCOMPARE(c.changed_recnos().size(), 2);
        QCOMPARE(b.open("kmen").count(), 2);
        const StoreResult r = c.store(); // table buffering: every changed row
        QVERIFY(r.ok());
        QCOMPARE(r.stored_rows, 2);
        QCOMPARE(c.recno(), 3);
        QVERIFY(!c.any_changed());
        QCOMPARE(b.open("kmen").count(), 3);
        QCOMPARE(on_disk(1, "jmeno"), QString("Josef"));

        // Row buffering stores only the current row; revert takes changes back.
        c.set_buffer_mode(BufferMode::row);
        QVERIFY(c.go_to(1));
        c.replace("jmeno", "Jiří");
        QVERIFY(c.go_to(2));
        c.replace("jmeno", "Ema");
        // The cursor stands on row 2, so only Ema is written, while the change of row 1 waits in
        // the buffer.
        QVERIFY(c.store().ok());
        QCOMPARE(on_disk(2, "jmeno"), QString("Ema"));
        QCOMPARE(on_disk(1, "jmeno"), QString("Josef"));
        QVERIFY(c.any_changed());
        c.revert_all();
        QVERIFY(!c.any_changed());
        QVERIFY(c.go_to(1));
        QCOMPARE(c.text("jmeno"), QString("Josef"));

        // A row appended and marked deleted before its store never reaches the table.
        c.append();
        // The row exists in the buffer only, so the mark cancels the append and the store succeeds
        // with nothing to insert.
        c.mark_deleted();
        QVERIFY(c.store().ok());
        QCOMPARE(b.open("kmen").count(), 3);
    }

    void a_marked_row_is_stored_as_deleted()
    {
        Session a = session();
        Cursor c = a.open("kmen");
        QVERIFY(c.go_to(2));
        c.mark_deleted();
        QVERIFY(c.changed());
        QVERIFY(c.is_deleted());
        QCOMPARE(c.recno(), 2); // still current
        QVERIFY(c.store().ok());
        // Row 2 was the last one and is gone after the store, so there is nothing to move to.
        QVERIFY(!c.next());
        QCOMPARE(c.count(), 1);
        QVERIFY(c.first());
        c.mark_deleted();
        // Takes the mark back; with no other change in the row the buffer counts as unchanged
        // again.
        c.recall();
        QVERIFY(!c.changed());
    }

    void a_store_over_a_row_another_session_deleted_stores_nothing_data()
    {
        // Says whether this user's edit comes before or after the other session deletes the row.
        QTest::addColumn<bool>("edit_first");
        QTest::addColumn<bool>("forced");
        QTest::newRow("edit, then the deletion") << true << false;
        QTest::newRow("read, the deletion, then the edit") << false << false;
        QTest::newRow("forced, edit first") << true << true;
        QTest::newRow("forced, deletion first") << false << true;
    }
    void a_store_over_a_row_another_session_deleted_stores_nothing()
    {
        QFETCH(bool, edit_first);
        QFETCH(bool, forced);
        Session me = session("ja");
        Session other = session("on");
        Cursor mine = me.open("kmen");
        QVERIFY(mine.go_to(1));
        // In this order the buffer already holds a change when the row disappears.
        if (edit_first)
            mine.replace("jmeno", "Jana");
        Cursor theirs = other.open("kmen");
        QVERIFY(theirs.go_to(1));
        theirs.mark_deleted();
        QVERIFY(theirs.store().ok());
        // In this order the cursor still stands on the row it read, although the row is already
        // deleted on disk.
        if (!edit_first)
            mine.replace("jmeno", "Jana");
        // Even a forced store must not write into a deleted row, so forced and plain stores expect
        // the same conflict.
        const StoreResult r = mine.store(StoreScope::by_mode, forced ? Force::yes : Force::no);
        QVERIFY(!r.ok());
        QCOMPARE(r.cause, StoreCause::conflict);
        QCOMPARE(r.conflicts.size(), 1);
        QVERIFY(r.conflicts.first().deleted_on_disk);
        // The deleted row as the other session left it, the edit nowhere.
        Session check = session();
        // Read from _kmen, because a deleted row no longer shows in kmen; it stays in _kmen with
        // _deleted set to 1.
        QCOMPARE(check.scalar("select jmeno from _kmen where _recno = 1", {}).text(), "Jan");
        QCOMPARE(check.scalar("select _deleted from _kmen where _recno = 1", {}).integer(), 1);
    }

    void a_conflict_is_found_field_by_field_data()
    {
        QTest::addColumn<QString>("other_field");
        QTest::addColumn<QString>("other_value");
        QTest::addColumn<QString>("my_field");
        QTest::addColumn<QString>("my_value");
        // Whether the user has to be asked. All three rows are conflicts, but when both users
        // entered the same value there is nothing to decide.
        QTest::addColumn<bool>("question");
        QTest::newRow("another field changed") << "prijmeni"
                                               << "Adamová"
                                               << "jmeno"
                                               << "Jana" << true;
        QTest::newRow("same field, same value") << "jmeno"
                                                << "Jana"
                                                << "jmeno"
                                                << "Jana" << false;
        QTest::newRow("same field, other value") << "jmeno"
                                                 << "Karel"
                                                 << "jmeno"
                                                 << "Jana" << true;
    }

    void a_conflict_is_found_field_by_field()
    {
        QFETCH(QString, other_field);
        QFETCH(QString, other_value);
        QFETCH(QString, my_field);
        QFETCH(QString, my_value);
        QFETCH(bool, question);
        Session me = session("ja");
        Session other = session("on");
        Cursor mine = me.open("kmen");
        QVERIFY(mine.go_to(1));
        // The edit must come before the other session's store, so that this buffer keeps the
        // seeded values as its originals.
        mine.replace(my_field, my_value);

        Cursor theirs = other.open("kmen");
        QVERIFY(theirs.go_to(1));
        theirs.replace(other_field, other_value);
        QVERIFY(theirs.store().ok());

        const StoreResult r = mine.store();
        QCOMPARE(r.cause, StoreCause::conflict);
        QCOMPARE(r.error_number(), 1585);
        QCOMPARE(r.conflicts.size(), 1);
        const RowConflict& row = r.conflicts.first();
        QCOMPARE(row.recno, 1);
        QCOMPARE(row.needs_question(), question);
        // Points into r.conflicts, which lives to the end of the test; it stays null if the
        // changed field is not reported.
        const FieldConflict* changed = nullptr;
        for (const FieldConflict& f : row.fields) {
            // When both users changed the same field, this branch takes it. Any field that neither
            // of them touched must carry no mark of a change.
            if (f.field == other_field)
                changed = &f;
            else if (f.field != my_field)
                QVERIFY2(!f.changed_on_disk && !f.changed_by_user, qPrintable(f.field));
        }
        QVERIFY(changed);
        QVERIFY(changed->changed_on_disk);
        QCOMPARE(changed->disk.text(), other_value);
        const QString original = other_field == "jmeno" ? QString("Jan") : QString("Adam");
        QCOMPARE(changed->original.text(), original);
        // With Adamová stored by the other user and jmeno edited here, prijmeni has Adamová on
        // disk and Adam both as original and in the buffer. When both edited jmeno, the buffer
        // holds Jana.
        QCOMPARE(changed->buffer.text(), other_field == my_field ? my_value : original);
        QCOMPARE(changed->changed_by_user, other_field == my_field);
        // Refused: nothing of it stored, the buffer kept.
        QVERIFY(mine.changed());
        // The disk still has the other user's value, so the refused store wrote nothing over it.
        QCOMPARE(on_disk(1, qPrintable(other_field)), other_value);
    }

    void a_forced_store_keeps_the_other_users_change_to_a_field_left_alone()
    {
        Session me = session();
        Session other = session();
        Cursor mine = me.open("kmen");
        QVERIFY(mine.go_to(1));
        mine.replace("jmeno", "Jana");
        // This user changes two fields and the other user two, with only sazba in common, so one
        // store covers both a field to keep and a field to overwrite.
        mine.replace("sazba", num("120.50"));

        Cursor theirs = other.open("kmen");
        QVERIFY(theirs.go_to(1));
        theirs.replace("prijmeni", "Adamová"); // a field this user never touched
        theirs.replace("sazba", num("110.00")); // a field both changed
        QVERIFY(theirs.store().ok());

        // The plain store is refused first and keeps the buffer, which the forced store then
        // writes without a new edit.
        QCOMPARE(mine.store().cause, StoreCause::conflict);
        QVERIFY(mine.lock());
        const StoreResult forced = mine.store(StoreScope::by_mode, Force::yes);
        QVERIFY2(forced.ok(), qPrintable(forced.message));
        mine.unlock_all();
        QCOMPARE(on_disk(1, "prijmeni"), QString("Adamová"));
        QCOMPARE(on_disk(1, "jmeno"), QString("Jana"));
        Session check = session();
        Cursor row = check.open("kmen");
        QVERIFY(row.go_to(1));
        QCOMPARE(row.number("sazba"), num("120.50")); // both changed it: this user's value
        QCOMPARE(
            mine.text("prijmeni"), QString("Adamová")); // the row is read again after the store
    }

    void a_locked_row_is_refused_after_the_retries_and_freed_when_its_session_ends()
    {
        Session me = session("ja");
        // Held by pointer so that the session can be ended in the middle of the test.
        auto other = std::make_unique<Session>(session("Novák"));
        Cursor theirs = other->open("kmen");
        QVERIFY(theirs.go_to(1));
        QVERIFY(theirs.lock());
        QVERIFY(other->lock_rows("kmen", { 1, 2 })); // several at once, its own lock again included

        Cursor mine = me.open("kmen");
        QVERIFY(mine.go_to(1));
        mine.replace("jmeno", "Jana");
        QElapsedTimer t;
        t.start();
        const StoreResult r = mine.store();
        QCOMPARE(r.cause, StoreCause::locked);
        QCOMPARE(r.error_number(), 109);
        QVERIFY(t.elapsed() >= 2 * 20); // lock_retries x lock_retry_delay_ms of the fixture
        QVERIFY(r.message.contains("Novák"));
        // Taking the lock directly is refused as well, not only the store that needs it.
        QVERIFY(!mine.lock());
        const auto holder = me.lock_holder("kmen", 1);
        QVERIFY(holder);
        QCOMPARE(holder->user, QString("Novák"));
        QVERIFY(me.others_have_locks("kmen"));
        QVERIFY(!me.others_have_locks("pvl"));
        QVERIFY(!other->others_have_locks("kmen")); // its own locks are no one else's

        // Frees the locks of single rows before the whole table is locked.
        other->unlock("kmen");
        QVERIFY(other->lock_table("kmen"));
        mine.append(); // a lock of the whole table stops appends too
        QCOMPARE(mine.store(StoreScope::current_row).cause, StoreCause::locked);
        // Drops only the appended row. The edit of row 1 refused earlier stays in the buffer and
        // is stored further down.
        mine.revert();

        other.reset(); // its session ends: every lock goes with it
        QVERIFY(!me.lock_holder("kmen", 1));
        // Jana is not entered again: the buffer kept the edit through the refusals, and it goes
        // through once the lock is gone.
        QVERIFY(mine.go_to(1));
        QVERIFY(mine.store().ok());
        QCOMPARE(on_disk(1, "jmeno"), QString("Jana"));
    }

    void locks_of_a_session_gone_without_shut_down_expire()
    {
        Session me = session();
        Session other = session("jinde");
        QVERIFY(other.lock_row("kmen", 1));
        // Make the other session look like one of another PC whose heartbeat stopped long ago.
        me.exec("update __kiv_sessions set computer = 'elsewhere', heartbeat = 0 where token = ?",
            { other.token() });
        me.exec(
            "update __kiv_locks set computer = 'elsewhere' where session = ?", { other.token() });
        // With its heartbeat at 0 the session no longer counts as running, so it is left out and
        // its lock does not hold.
        QVERIFY(me.other_sessions("kiv").isEmpty());
        QVERIFY(!me.lock_holder("kmen", 1));
        QVERIFY(me.lock_row("kmen", 1));
        // Its heartbeat brings it back; the lock it lost stays lost.
        other.heartbeat();
        QCOMPARE(me.other_sessions("kiv").size(), 1);
        // This session took the row in the meantime, so the returning one is refused like any
        // other user.
        QVERIFY(!other.lock_row("kmen", 1));
    }

    void nested_transactions_roll_back_level_by_level()
    {
        Session s = session();
        // Counts through the same session, so it sees the rows of the open transaction before they
        // are committed.
        auto count = [&] { return s.scalar("select count(*) from kmen").integer(); };
        s.begin();
        s.exec("insert into kmen (cprac, prijmeni) values (num(10), 'A')");
        s.begin();
        s.exec("insert into kmen (cprac, prijmeni) values (num(11), 'B')");
        s.begin();
        s.exec("insert into kmen (cprac, prijmeni) values (num(12), 'C')");
        QCOMPARE(s.transaction_level(), 3);
        // The two seeded rows and the three inserted ones, A, B and C.
        QCOMPARE(count(), 5);
        // Ends level 3 only: C goes, while A and B stay.
        s.rollback();
        QCOMPARE(count(), 4);
        s.commit(); // level 2 joins level 1
        QCOMPARE(count(), 4);
        {
            Transaction t(s); // not committed: rolled back at the end of the scope
            s.exec("insert into kmen (cprac, prijmeni) values (num(13), 'D')");
        }
        QCOMPARE(count(), 4);
        QCOMPARE(s.transaction_level(), 1);
        // Takes back B as well, although level 2 was committed, because that commit only joined it
        // to level 1. The count is 2 again.
        s.rollback();
        QCOMPARE(s.transaction_level(), 0);
        QCOMPARE(count(), 2);

        // A store inside a transaction is a savepoint of it: the delete pattern.
        Cursor c = s.open("kmen");
        s.begin();
        QVERIFY(c.go_to(2));
        c.mark_deleted();
        QVERIFY(c.store().ok());
        QCOMPARE(count(), 1);
        // The store reported success, yet the deletion is undone with the transaction around it.
        s.rollback();
        QCOMPARE(count(), 2);
        // No transaction is open any more, and a commit without one is an error, not a silent
        // success.
        QVERIFY_THROWS_EXCEPTION(DbError, s.commit());
    }

    // What was read under one outermost transaction holding a file's write lock needs no
    // second look at the file: the number names that transaction and that file only.
    void reservation_names_the_open_transaction_and_its_files()
    {
        Session s = session();
        // Zero means that no open transaction of this session holds the file.
        QCOMPARE(s.reservation_of("main"), 0u);
        s.begin();
        const std::uint64_t first = s.reservation_of("main");
        QVERIFY(first != 0);
        // A begin without names reserves both files, under the same number.
        QCOMPARE(s.reservation_of("cis"), first);
        s.begin(); // a savepoint: still the same transaction
        QCOMPARE(s.reservation_of("main"), first);
        s.rollback();
        s.commit();
        QCOMPARE(s.reservation_of("main"), 0u);
        // Only the named file is reserved, so main keeps the number 0.
        s.begin({ "cis" });
        QCOMPARE(s.reservation_of("main"), 0u);
        QVERIFY(s.reservation_of("cis") != 0 && s.reservation_of("cis") != first);
        s.rollback();
        QCOMPARE(s.reservation_of("cis"), 0u);
        {
            Transaction t(s);
            // Numbers grow from one transaction to the next, so a number remembered from an
            // earlier one cannot match a later one.
            QVERIFY(s.reservation_of("main") > first);
        }
        QCOMPARE(s.reservation_of("main"), 0u);
    }

    void shut_down_rolls_back_every_session_and_leaves_nothing_half_stored()
    {
        Session a = session();
        Session b = session();
        Session log(Location::free_tables(dir()), fixture::quick_options(&catalog_));
        Cursor ac = a.open("kmen");
        // From here the sessions are brought into different unfinished states: a stored append, a
        // second level with an update, edits that are only in buffers, and a transaction in the
        // log.
        a.begin();
        ac.append();
        ac.replace("cprac", 3);
        ac.replace("prijmeni", "Cibulka");
        QVERIFY(ac.store().ok());
        a.begin();
        a.exec("update kmen set jmeno = 'X'");
        QVERIFY(ac.go_to(1));
        ac.replace("prijmeni", "Neuloženo");
        Cursor bc = b.open("kmen", BufferMode::table);
        QVERIFY(bc.go_to(2));
        bc.replace("prijmeni", "Také ne");
        Cursor lc = log.open("main_error");
        log.begin();
        lc.append();
        lc.replace("cislo", 1);
        QVERIFY(lc.store().ok());

        // Called with all of this still open; nothing was committed, so none of it may be found
        // afterwards.
        shutdown_all_sessions();

        QVERIFY(a.is_closed() && b.is_closed() && log.is_closed());
        // A cursor of a closed session must throw and not go on reading from its buffer.
        QVERIFY_THROWS_EXCEPTION(DbError, ac.next());
        QVERIFY_THROWS_EXCEPTION(DbError, b.query("select 1"));
        Session after = session();
        QCOMPARE(after.scalar("select count(*) from kmen").integer(), 2);
        QCOMPARE(after.scalar("select count(*) from kmen where jmeno = 'X'").integer(), 0);
        QCOMPARE(on_disk(1, "prijmeni"), QString("Adam"));
        QCOMPARE(on_disk(2, "prijmeni"), QString("Bílá"));
        QCOMPARE(after.scalar("select count(*) from main_error").integer(), 0);
        // The closed sessions must also have removed their registrations, or they would show up
        // here as other users.
        QVERIFY(after.other_sessions("kiv").isEmpty());
    }

    void refusals_come_back_as_their_causes_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<Value>("value");
        QTest::addColumn<int>("error_number");
        QTest::addColumn<QString>("message");
        // The test edits row 2, and the value 1 already belongs to row 1.
        QTest::newRow("repeated value in a unique tag") << "cprac" << Value(1) << 1884 << "";
        QTest::newRow("field rule")
            << "sazba" << Value(num("-1")) << 1582 << "Sazba nesmí být záporná.";
        // Row 2 has the first name Eva, so emptying the surname breaks the rule on the row as a
        // whole.
        QTest::newRow("row rule") << "prijmeni" << Value("") << 1583 << "Jméno bez příjmení.";
        QTest::newRow("null value") << "pozn" << Value() << 1581 << "";
    }

    void refusals_come_back_as_their_causes()
    {
        QFETCH(QString, field);
        QFETCH(Value, value);
        QFETCH(int, error_number);
        QFETCH(QString, message);
        Session s = session();
        Cursor c = s.open("kmen");
        QVERIFY(c.go_to(2));
        c.replace(field, value);
        const StoreResult r = c.store();
        QCOMPARE(r.error_number(), error_number);
        QCOMPARE(r.recno, 2);
        // An empty message in the data means that the text is not checked in that row.
        if (!message.isEmpty())
            QCOMPARE(r.message, message);
        // A refusal by the row rule, 1583, is about no single field, so the field is not compared
        // there.
        if (error_number == 1884 || error_number == 1582 || error_number == 1581)
            QCOMPARE(r.field, field);
        QVERIFY(c.changed()); // kept for the caller to revert
        QCOMPARE(on_disk(2, "cprac"), QString("2"));
        QCOMPARE(on_disk(2, "prijmeni"), QString("Bílá"));
    }

    void the_error_log_survives_a_rollback()
    {
        Session work = session();
        // Works apart from the transaction of the first session; otherwise the logged error would
        // vanish with the rollback it is meant to outlive.
        Session log = work.independent();
        Cursor k = work.open("kmen");
        work.begin();
        k.append();
        k.replace("cprac", 9);
        k.replace("prijmeni", "Zrušený");
        QVERIFY(k.store().ok());
        Cursor e = log.open("main_error");
        e.append();
        e.replace("cislo", 1429);
        e.replace("zprava", "chyba: něco");
        // Stored while the other session's transaction is still open, which is when an error is
        // usually logged.
        QVERIFY(e.store().ok());
        work.rollback();
        Session check = session();
        QCOMPARE(check.scalar("select count(*) from kmen").integer(), 2);
        QCOMPARE(check.scalar("select zprava from main_error").text(), QString("chyba: něco"));
    }

    void closesessions_removes_what_a_killed_process_left()
    {
        Session me = session("ja");
        QProcess* holder = start_peer({ "lock", "2" });
        QVERIFY(holder->waitForReadyRead(10000));
        // The peer prints this only after it has the lock, so the kill is sure to hit a process
        // that holds one.
        QCOMPARE(holder->readLine().trimmed(), QByteArray("ready"));
        // Gives the peer no chance to run its shut-down, so its rows stay in the tables.
        holder->kill();
        QVERIFY(holder->waitForFinished(10000));
        // What the killed process left: its registration and its lock, read past the layer.
        const auto count = [&](const char* sql) {
            sqlite3* raw = nullptr;
            sqlite3_open_v2(qPrintable(QDir(dir()).filePath("kiv.db")), &raw,
                SQLITE_OPEN_READONLY, nullptr);
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(raw, sql, -1, &st, nullptr);
            // A query that fails gives -1, which no expected count can match. A statement that did
            // not compile is null and ends up here too.
            const int n = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int(st, 0) : -1;
            sqlite3_finalize(st);
            sqlite3_close(raw);
            return n;
        };
        // The session of this test and the one of the killed peer.
        QCOMPARE(count("select count(*) from __kiv_sessions"), 2);
        QCOMPARE(count("select count(*) from __kiv_locks"), 1);
        closesessions(fixture::location_in(dir()), fixture::quick_options(&catalog_));
        QCOMPARE(count("select count(*) from __kiv_sessions"), 1); // this one, alive
        QCOMPARE(count("select count(*) from __kiv_locks"), 0);
        Cursor mine = me.open("kmen");
        QVERIFY(mine.go_to(2));
        // Row 2 is the one the peer had locked, so getting the lock proves that the leftover no
        // longer stands in the way.
        QVERIFY(mine.lock());
    }

    void another_process_changes_and_locks_rows()
    {
        Session me = session("ja");
        Cursor mine = me.open("kmen");
        QVERIFY(mine.go_to(1));
        // Edited before the peer stores, so the buffer still holds Adam as the surname when the
        // conflict is looked for.
        mine.replace("jmeno", "Jana");

        QProcess* update = start_peer({ "update", "1", "prijmeni", "Adamec" });
        QVERIFY(update->waitForFinished(10000));
        QCOMPARE(update->exitCode(), 0);
        const StoreResult conflict = mine.store();
        QCOMPARE(conflict.cause, StoreCause::conflict);
        bool seen = false;
        for (const FieldConflict& f : conflict.conflicts.first().fields)
            if (f.field == "prijmeni") {
                seen = true;
                QCOMPARE(f.disk.text(), QString("Adamec"));
                // Adamec on disk differs both from the original Adam and from the buffer, which
                // still says Adam because only jmeno was edited here.
                QVERIFY(f.differs_from_both());
            }
        QVERIFY(seen);
        mine.revert_all();

        QProcess* holder = start_peer({ "lock", "2" });
        QVERIFY(holder->waitForReadyRead(10000));
        QCOMPARE(holder->readLine().trimmed(), QByteArray("ready"));
        // Only the peer holding the lock is counted; the one that did the update has ended.
        QCOMPARE(me.other_sessions("kiv").size(), 1);
        QCOMPARE(me.other_sessions("kiv").first().user, QString("peer"));
        // Rebuilding the indexes is refused as long as another session uses the data set; the same
        // call succeeds at the end of the test.
        QCOMPARE(reindex(me, "kmen").status, ReindexStatus::in_use);
        QVERIFY(mine.go_to(2));
        mine.replace("jmeno", "Ema");
        QCOMPARE(mine.store().cause, StoreCause::locked);

        // The other program dies without its shut-down: its session and lock go with it.
        holder->kill();
        QVERIFY(holder->waitForFinished(10000));
        QVERIFY(me.other_sessions("kiv").isEmpty());
        // Writes the edit refused a moment ago; the buffer was kept, so Ema need not be entered
        // again.
        QVERIFY(mine.store().ok());
        QCOMPARE(on_disk(2, "jmeno"), QString("Ema"));
        QCOMPARE(reindex(me, "kmen").status, ReindexStatus::done);
    }

    // What the backups and the file procedures do with a database file while a session of this
    // process holds it for writing: they look at it and copy it only through SQLite, so the
    // session's locks stay and another PC's store waits and is refused, not let in under the
    // transaction.
    void looking_at_a_held_file_keeps_its_locks()
    {
        // The peer connects and waits before the transaction begins, because a session registers
        // itself in the very file that is about to be held.
        QProcess* update = start_peer({ "update_later", "2", "prijmeni", "Bílková" });
        QVERIFY(update->waitForReadyRead(10000));
        QCOMPARE(update->readLine().trimmed(), QByteArray("ready"));
        Session me = session("ja");
        me.begin();
        me.exec("update kmen set jmeno = 'Jana' where _recno = 1");
        const QString file = QDir(dir()).filePath("kiv.db");
        // On POSIX systems closing any descriptor of a file drops the locks the whole process has
        // on it. An ordinary open and close inside one of these calls would free the file while
        // the transaction is still running.
        QVERIFY(is_database_file(file));
        // The function returns an error text, so an empty string means that the copy was made.
        QCOMPARE(copy_database_file(file, QDir(dir()).filePath("copy.db")), QString());
        QVERIFY(kiv::common::FCOPYFILE(file, QDir(dir()).filePath("copy2.db")));
        QVERIFY(is_database_file(QDir(dir()).filePath("copy2.db")));

        // The line ends the peer's wait, and it tries its store while the transaction here is
        // still open.
        update->write("go\n");
        QVERIFY(update->waitForFinished(10000));
        // The peer prints the error number of its store: 109 is the refusal by a lock, while
        // another number would mean that the store was not stopped by one.
        QCOMPARE(update->readAllStandardOutput().trimmed(), QByteArray("109"));
        me.commit();
        QCOMPARE(on_disk(1, "jmeno"), QString("Jana"));
        // The peer's Bílková never reached the file, before or after the commit.
        QCOMPARE(on_disk(2, "prijmeni"), QString("Bílá"));
    }
};

// Creates a QCoreApplication without a GUI; start_peer needs it to find the folder of the program.
QTEST_GUILESS_MAIN(TestDbStore)
#include "tst_db_store.moc"
