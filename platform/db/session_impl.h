// Internal: the state behind Session and Cursor handles.
#pragma once

#include "platform/db/cursor.h"
#include "platform/db/number_guard.h"
#include "platform/db/session.h"
#include "platform/db/sql.h"
#include "platform/db/statement_cache.h"

#include <QHash>
#include <QMap>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace kiv::db {

struct SessionImpl;

namespace detail {

struct AttachedFile
{
    QString container; // container name (a free table's own name)
    QString schema; // "main" or the container name
    QString file;
    bool registered = false; // this session's row is in the file's registry
};

// A row in a cursor's buffer: as read (original) and as it would be stored (current).
struct BufferedRow
{
    Row original;
    Row current;
    bool appended = false;
    bool changed() const;
    bool field_changed(int index) const;
};

// Process-wide list of open sessions (shut-down reaches every one).
void register_live(const std::shared_ptr<SessionImpl>& s);
void unregister_live(const SessionImpl* s);
QList<std::shared_ptr<SessionImpl>> live_sessions();
bool is_live_token(const QString& token);
bool process_running(qint64 pid);

} // namespace detail

struct CursorState
{
    std::weak_ptr<SessionImpl> session;
    std::shared_ptr<const TableDecl> decl;
    const ContainerDecl* container = nullptr;
    QString schema;
    BufferMode mode = BufferMode::row;

    QString order; // tag name; empty = record-number order
    const Tag* tag = nullptr;
    QStringList key_terms; // SQL terms of the order's key (with collations)
    mutable QString select_list; // the columns a move reads, for this order (built once)
    QString filter;
    Params filter_params;
    // Relation from a parent: only rows whose link field equals link_value (link_none: no row).
    QString link_field;
    Value link_value;
    bool link_none = false;
    struct Child
    {
        std::weak_ptr<CursorState> child;
        QString parent_field;
        QString child_field;
    };
    QList<Child> children;

    enum Pos { on_row = 0, at_bof = 1, at_eof = 2 };
    Pos pos = at_eof;
    Row disk; // the current row as last read (values as on disk); or buffered row
    QList<Value> disk_key; // its key in the current order, as last read
    bool found = false;

    std::map<std::int64_t, detail::BufferedRow> buffer; // by record number (appended: negative)
    QList<std::int64_t> appended; // appended record numbers, in order
    std::int64_t next_temp = -1;
    bool closed = false;
    // Moves on with every change of what rows() would give apart from the disk: the buffer,
    // the order, the filter, the parent's row.
    std::uint64_t edits = 0;

    SessionImpl& sess() const;
    SQLite::Database& db() const;
    QString base() const; // qualified storage table
};

struct SessionImpl : std::enable_shared_from_this<SessionImpl>
{
    Location location;
    SessionOptions options;
    const Catalog* catalog = nullptr;
    QString token;
    QString computer;
    qint64 pid = 0;
    qint64 started = 0;
    std::unique_ptr<SQLite::Database> db;
    // After db: its statements are finalized before the connection closes.
    mutable detail::StatementCache statements;
    QList<detail::AttachedFile> files;
    int level = 0;
    // The open outermost transaction (0: none) and the schemas it reserved; the count of those
    // begun so far.
    std::uint64_t reservation = 0, reservations_made = 0;
    QStringList reserved_schemas;
    // SAVEPOINT, RELEASE texts by level: built once, as the statements they name are kept.
    QStringList savepoint_sql, release_sql;
    const QString& savepoint_text(int at_level);
    const QString& release_text(int at_level);
    QList<std::shared_ptr<CursorState>> cursors;
    // Rows this connection changed, per storage table ("main", "_kmen"), counted by SQLite's
    // update hook whatever wrote them (a store, a row writer, plain SQL, a trigger): a grid over
    // a table this session did not write need not read its rows again.
    struct TableWrites
    {
        QByteArray schema, table;
        std::uint64_t rows = 0;
        // The record numbers of the latest writes, oldest first (the last kept_writes of them):
        // a grid reads again only the rows written since its last refresh.
        std::deque<std::int64_t> recent;
    };
    static constexpr std::size_t kept_writes = 256;
    std::vector<TableWrites> writes;
    QHash<QString, QString> lock_check_sql, lock_any_sql; // by schema
    std::uint64_t writes_of(const QString& schema, const QString& base) const;
    // The record numbers written in the table after the first `since` writes, oldest first;
    // nothing when more were written than are kept.
    std::optional<QList<std::int64_t>> writes_since(
        const QString& schema, const QString& base, std::uint64_t since) const;
    bool closed = false;
    // What each SQL text run by query/exec/stream does with N fields (looked through once), and
    // the number columns of the published result sets, by their lower-case names.
    QHash<QString, detail::NumberUse> number_uses;
    QHash<QString, QSet<QString>> published_numbers;
    // Refuses a number in the text, or a plain whole number bound, that meets an N field.
    void check_numbers(const QString& sql, const Params& params);

    void check_open() const;
    SQLite::Database& conn() const;

    // The session's kept statement of the text (see StatementCache): the layer's own
    // statements (moves, seeks, stores, lock checks, savepoints) are compiled once per session.
    detail::StatementCache::Lease cached(const QString& sql) const;
    // Runs a kept statement with parameters to its end.
    void run(const QString& sql, const Params& params = {}) const;
    // First column of the first row of a kept statement as an integer (0 when no row).
    std::int64_t scalar_int(const QString& sql, const Params& params = {}) const;

    // The attached file of a container, attaching a free table's file when needed.
    detail::AttachedFile& file_of(const ContainerDecl& c);
    detail::AttachedFile* find_file(QStringView container);
    const ContainerDecl& container_of_table(const QString& table) const;

    // Runs f in a short write transaction on the file of `schema` (a savepoint inside an open
    // transaction). f returns false to roll back.
    bool with_write(const QString& schema, const std::function<bool()>& f);
    // BEGIN that takes the write lock of these files only: BEGIN IMMEDIATE would lock every
    // attached file, so a store into the error log would wait for another session's work.
    void begin_reserving(const QStringList& schemas);

    // Registry and locks, in the file of `schema`.
    bool alive(const SessionInfo& s) const;
    QList<SessionInfo> sessions_in(const QString& schema) const;
    void reap(const QString& schema, const QString& other);
    void reap_dead(const QString& schema);
    void register_in(detail::AttachedFile& f);
    void insert_me(const QString& schema);
    // Another live session's lock on the row or on the whole table (recno 0: any lock on the
    // table; -1: only a lock of the whole table).
    std::optional<SessionInfo> lock_by_other(
        const QString& schema, const QString& table, std::int64_t recno);
    bool try_lock(const QString& schema, const QString& table, const QList<std::int64_t>& recnos);
    bool lock_with_retries(const QString& table, const QList<std::int64_t>& recnos);
    void release(const QString& schema, const QString& table); // empty table: all
    void sleep_retry() const;

    void heartbeat() noexcept;
    void rollback_all() noexcept;
    void discard_buffers() noexcept;
    void close() noexcept;
};

namespace detail {

// The state of a session's handle; throws DbError when the session has ended.
SessionImpl& checked(const std::shared_ptr<SessionImpl>& p);

} // namespace detail

} // namespace kiv::db
