// A session is one "set of open tables": one SQLite connection with the containers of a data set
// attached (one transaction covers both), the cursors opened in it with their buffers, its
// nested transactions, its record locks and its entry in the session registry of each file.
// Sessions are independent of one another like two PCs; a second session is also the
// independent connection that writes must survive another session's rollback (the error log).
#pragma once

#include "platform/db/cursor.h"
#include "platform/db/query.h"
#include "platform/db/result_set.h"
#include "platform/db/row_stream.h"
#include "platform/db/table.h"
#include "platform/db/value.h"

#include <QList>
#include <functional>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

struct sqlite3;

namespace kiv::db {

struct SessionImpl;

// Where a session's tables live.
struct Location
{
    // Container name and SQLite file; the first is the connection's main file, the others are
    // attached under their names.
    QList<std::pair<QString, QString>> containers;
    // Folder of the free tables; each free table is the file "<table>.db" in it, attached when
    // the table is first opened or queried by open().
    QString program_folder;

    // The payroll container "kiv" (main) and the code-list container "cis", plus the folder of
    // the free tables. An empty path leaves that part out.
    static Location data_set(
        const QString& kiv_file, const QString& cis_file, const QString& program_folder = {});
    static Location free_tables(const QString& program_folder);
    // The file of a free table in the program folder.
    QString free_table_file(const QString& table) const;
};

struct SessionOptions
{
    const Catalog* catalog = nullptr; // null: Catalog::program()
    QString user; // shown to other sessions (locks, registry)
    QString computer; // empty: this computer's host name
    int lock_retries = 5; // further tries after a refused lock
    int lock_retry_delay_ms = 200;
    int busy_timeout_ms = 5000; // how long SQLite waits for another connection's lock
    int session_expiry_seconds = 900; // a session without a heartbeat this long is gone
    // Create the container files that do not exist yet. Only the installation and the
    // new-data-set action do; opening a path never makes a data set.
    bool create_data_set = false;
};

// The options new sessions take when none are given; the program may change them once at start.
SessionOptions& default_session_options();

// --- re-indexing ------------------------------------------------------------------------------
enum class ReindexStatus {
    done,
    in_use, // another session uses the table's file: nothing done
    failed, // an engine error while rebuilding (the old indexes stay)
};
struct ReindexResult
{
    ReindexStatus status = ReindexStatus::done;
    QString message;
};

// Another session registered on a file.
struct SessionInfo
{
    QString token;
    QString computer;
    QString user;
    qint64 pid = 0;
    qint64 started = 0; // seconds since the epoch
    qint64 heartbeat = 0; // seconds since the epoch
    bool same_process = false;
};

class Session
{
public:
    explicit Session(Location where, SessionOptions options = default_session_options());
    ~Session();
    Session(Session&&) noexcept;
    Session& operator=(Session&&) noexcept;
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // The engine's quick check of every container file of the session (two seconds on a data
    // set of 100,000 employees, so it runs when the program opens the clerk's data set and
    // before the closings and backups rather than at every session's opening). Throws DbError
    // with a Czech message naming the damaged file, the engine's findings in its engine_text().
    // `on_long` is called once, from inside the check, when it has run `after_ms` (a wait
    // window for a large data set).
    void check_integrity() const;
    void check_integrity(const std::function<void()>& on_long, int after_ms) const;

    // A new session on the same location with the same options: its own connection.
    Session independent() const;

    const Location& location() const;
    const SessionOptions& options() const;
    const Catalog& catalog() const;
    QString token() const;

    // --- work areas ----------------------------------------------------------------------------
    // Opens a declared table (creating or upgrading its file's schema when needed). Each call
    // gives a new work area with its own pointer and buffer; the first live row is current.
    Cursor open(const QString& table, BufferMode mode = BufferMode::row);
    QList<Cursor> cursors() const;
    // Closes every cursor (their buffers are discarded).
    void close_all();

    // --- queries (values only as parameters) -----------------------------------------------------
    // Runs a SELECT into a result set named `name`. Table names are the tables' own; they show
    // live rows only. Column types come from the fields read or from `hints`.
    ResultSet query(const QString& sql, const Params& params = {}, const ColumnHints& hints = {},
        const QString& name = {});
    ResultSet query(const GroupedQuery& grouped, const QString& name = {});
    // A SELECT read row by row in place (RowStream), for jobs that walk whole tables. Free
    // tables are not attached by it.
    RowStream stream(const QString& sql, const Params& params = {});
    // The first column of the first row, or null when there is no row.
    Value scalar(const QString& sql, const Params& params = {}, const ColumnHints& hints = {});
    // Runs a statement that changes data: INSERT/UPDATE on a table writes its live rows (texts
    // cut to width, record numbers given); DELETE marks rows deleted. Skips buffers, rules and
    // record locks: meant for jobs inside a transaction. Gives the number of rows changed.
    qint64 exec(const QString& sql, const Params& params = {});
    // Removes the table's rows marked deleted for good (their record numbers are never given
    // again), for the jobs that reorganise a table inside their transaction (the closings);
    // gives the number of rows removed.
    qint64 purge_deleted(const QString& table);
    // Makes a result set readable by SQL in this session as a temporary table of its name
    // (replacing an earlier one of that name).
    void publish(const ResultSet& set);
    // Whether a table of this name exists for SQL (a declared table or a published set).
    bool has_table(const QString& name) const;

    // --- transactions ----------------------------------------------------------------------------
    // Nested: the outermost begin starts an SQLite write transaction, inner ones savepoints.
    // Keep them short: never across a question to the user.
    void begin();
    // The same, reserving at the outermost level only the files of these containers: a job that
    // writes one file commits that file alone (no super-journal over two files). Writing another
    // container takes its lock when it writes.
    void begin(const QStringList& containers);
    void commit(); // the innermost level
    void rollback(); // the innermost level: its changes only
    void rollback_all();
    int transaction_level() const;
    // A number of the open outermost transaction when it reserved the file of the schema
    // ("main"), 0 otherwise; never the same for two transactions. While it stays the same, no
    // other connection committed to that file: what was read under it is still as read.
    std::uint64_t reservation_of(const QString& schema) const;

    // --- buffers -----------------------------------------------------------------------------
    bool has_changes() const; // some cursor carries a buffered change
    void discard_all_buffers();

    // --- record and table locks, seen by every session on the file
    // --------------------------------
    bool lock_row(const QString& table, std::int64_t recno);
    bool lock_rows(const QString& table, const QList<std::int64_t>& recnos); // all or none
    bool lock_table(const QString& table);
    void unlock(const QString& table); // every lock of this session on the table
    void unlock_all();
    // Who holds a lock on the row (or on its table), another session only; empty when free.
    std::optional<SessionInfo> lock_holder(const QString& table, std::int64_t recno) const;
    // Whether any other session (alive or not) has a lock on rows of the table or on the
    // table: when not, a job need not ask lock_holder() row by row. Inside a transaction that
    // reserved the table's file the answer holds until it ends (a lock is taken in a write).
    bool others_have_locks(const QString& table) const;

    // --- registry ------------------------------------------------------------------------------
    // Live sessions other than this one on the file of a container ("kiv", "cis", a free table).
    QList<SessionInfo> other_sessions(const QString& container) const;
    // Marks this session alive in every file it uses; the program calls it now and then (a
    // timer of about a minute) so that its locks do not expire while it runs.
    void heartbeat();

    // Ends the session as shut-down does: every transaction level rolled back, every buffer
    // discarded, its locks and registry entries removed, the connection closed. Later calls on
    // the session or its cursors throw DbError.
    void close();
    bool is_closed() const;

    // The raw SQLite connection, for what the layer has no call for.
    sqlite3* handle() const;

private:
    friend struct CursorState;
    friend class RowWriter;
    friend class RowStream;
    friend ReindexResult reindex(Session& session, const QString& table);
    friend void closesessions(const Location& where, SessionOptions options);
    std::shared_ptr<SessionImpl> impl_;
};

// RAII transaction level: rolls back unless committed.
class Transaction
{
public:
    explicit Transaction(Session& session);
    // Reserving only the files of these containers (Session::begin).
    Transaction(Session& session, const QStringList& containers);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();
    void rollback();

private:
    Session* session_;
    bool open_ = true;
};

// Shut-down: in every open session of the process, every transaction level is rolled back and
// every buffer discarded; then the sessions are closed.
void shutdown_all_sessions();
// heartbeat() of every open session of the process.
void heartbeat_all_sessions();
// The clean-up of the session registry of every file of the location: sessions that ended
// without their shut-down (their process gone, or silent past the expiry) are removed with
// their record locks. Live sessions of other PCs and of this process stay as they are. Runs in
// a session of its own, closed before it returns. Throws DbError when a file cannot be opened.
void closesessions(const Location& where, SessionOptions options = default_session_options());

// Removes the rows marked deleted, drops every index of the table and builds its tags again
// from the declaration, in one transaction. Refuses while another session (of any process) is
// registered on the file.
ReindexResult reindex(Session& session, const QString& table);

} // namespace kiv::db
