// The state behind a session's handle: its connection and kept statements, the files it has
// attached, the rows it wrote, the cursors' buffers dropped and the connection closed.
#include "platform/db/session_impl.h"

#include "platform/db/error.h"
#include "platform/db/schema.h"

#include <algorithm>
#include <sqlite3.h>

namespace kiv::db {

using namespace detail;

namespace detail {

// Every call on a session handle passes through here first. An empty pointer and a session already
// closed end in the same DbError, so callers can use the returned reference without testing it.
SessionImpl& checked(const std::shared_ptr<SessionImpl>& p)
{
    if (!p)
        throw DbError(QStringLiteral("Relace s databází je již ukončena."));
    p->check_open();
    return *p;
}

} // namespace detail

// --- SessionImpl -------------------------------------------------------------------------------

void SessionImpl::check_open() const
{
    if (closed || !db)
        throw DbError(QStringLiteral("Relace s databází je již ukončena."));
}

SQLite::Database& SessionImpl::conn() const
{
    check_open();
    return *db;
}

StatementCache::Lease SessionImpl::cached(const QString& sql) const
{
    // conn() is evaluated before the cache is asked, so an ended session throws here and no
    // statement is compiled on a closed connection.
    return statements.acquire(conn().getHandle(), sql);
}

void SessionImpl::run(const QString& sql, const Params& params) const
{
    StatementCache::Lease st = cached(sql);
    bind_all(st.handle(), params);
    st.run();
}

std::int64_t SessionImpl::scalar_int(const QString& sql, const Params& params) const
{
    StatementCache::Lease st = cached(sql);
    bind_all(st.handle(), params);
    // No row and an SQL NULL in the first column both come back as 0, so a query whose caller must
    // tell them apart cannot use this.
    if (!st.step())
        return 0;
    return sqlite3_column_int64(st.handle(), 0);
}

// The pointer leads into the list `files`. Attaching another free table appends to that list and
// may move its entries, so do not keep the pointer across a file_of() call.
AttachedFile* SessionImpl::find_file(QStringView container)
{
    for (auto& f : files)
        if (f.container.compare(container, Qt::CaseInsensitive) == 0)
            return &f;
    return nullptr;
}

const ContainerDecl& SessionImpl::container_of_table(const QString& table) const
{
    const ContainerDecl* c = catalog->container_of(table);
    if (!c)
        throw DbError(QStringLiteral("Tabulka %1 není deklarována.").arg(table));
    return *c;
}

AttachedFile& SessionImpl::file_of(const ContainerDecl& c)
{
    if (AttachedFile* f = find_file(c.name()))
        return *f;
    if (!catalog->is_free_table(c.name()) || location.program_folder.isEmpty())
        throw DbError(QStringLiteral("Databáze %1 není v této relaci otevřena.").arg(c.name()));
    // The refusals all stand before ensure_schema(), so a refused call changes neither the file on
    // disk nor this session. A table already attached was returned above and stays usable inside a
    // transaction.
    if (level > 0)
        throw DbError(QStringLiteral("Tabulku %1 nelze otevřít uvnitř transakce.").arg(c.name()));
    if (files.size() >= 10)
        throw DbError(QStringLiteral("V jedné relaci nelze otevřít více databází."));
    const QString file = location.free_table_file(c.name());
    ensure_schema(file, c, options.busy_timeout_ms);
    const QString schema = c.name().toLower();
    try {
        // The path can be bound as a parameter, while the schema name is an identifier and has to
        // be quoted into the text. When the attach fails, raise() leaves before the file enters
        // the list.
        detail::exec(
            conn(), QStringLiteral("ATTACH DATABASE ? AS %1").arg(quoted(schema)), { Value(file) });
    } catch (const SQLite::Exception& e) {
        raise(e, QStringLiteral("Tabulku %1 nelze otevřít").arg(c.name()));
    }
    // The entry starts as not registered. register_in() follows at once, and heartbeat() tries
    // again for an entry whose flag is still false.
    files.append(AttachedFile { c.name(), schema, file, false });
    check_version(conn(), schema, file, c, options.busy_timeout_ms);
    register_in(files.back());
    return files.back();
}

void SessionImpl::discard_buffers() noexcept
{
    for (auto& c : cursors) {
        c->buffer.clear();
        c->appended.clear();
        ++c->edits;
        // A negative record number means an appended row that lived only in the buffer just
        // cleared, so a cursor standing on row -1 moves to the end. A cursor on a stored row, say
        // 57, keeps its place.
        if (c->pos == CursorState::on_row && c->disk.recno() < 0)
            c->pos = CursorState::at_eof;
    }
}

void SessionImpl::close() noexcept
{
    if (closed)
        return;
    // The rollback comes first so that the clean-up below commits in transactions of its own. Run
    // as savepoints of an open transaction, the deletions would be lost with it.
    rollback_all();
    discard_buffers();
    // Cursor handles may still share these states after the list is cleared, so the flag has to be
    // set on each one beforehand.
    for (auto& c : cursors)
        c->closed = true;
    cursors.clear();
    if (db) {
        for (const AttachedFile& f : files) {
            // Each file has its own try, so a file that is busy does not keep this session's locks
            // and registry row in the others.
            try {
                with_write(f.schema, [&] {
                    release(f.schema, {});
                    detail::exec(*db,
                        QStringLiteral("DELETE FROM %1 WHERE token = ?")
                            .arg(qualified(f.schema, QString::fromLatin1(sessions_table))),
                        { Value(token) });
                    return true;
                });
            } catch (...) {
                // Left to expire: the row's process is gone once this one ends.
            }
        }
    }
    // From here on conn() throws, which is why the work on the files comes before it.
    closed = true;
    // A connection with statements left unfinalized would not close (nor free its files).
    statements.clear();
    db.reset();
    unregister_live(this);
}

// --- rows this session wrote -------------------------------------------------------------------

std::optional<QList<std::int64_t>> SessionImpl::writes_since(
    const QString& schema, const QString& base, std::uint64_t since) const
{
    const QByteArray s = schema.toUtf8(), t = base.toUtf8();
    for (const auto& w : writes)
        if (w.table == t && w.schema == s) {
            // The counters are unsigned, so `since > w.rows` must be tested before the
            // subtraction, which would otherwise wrap. With 300 rows counted and 256 kept, since =
            // 290 gives the last 10 numbers, while since = 40 asks for 260 and gives nothing.
            if (since > w.rows || w.rows - since > w.recent.size())
                return std::nullopt;
            return QList<std::int64_t>(w.recent.end() - qsizetype(w.rows - since), w.recent.end());
        }
    // No entry means no write was counted for the table. Zero then matches and gives an empty
    // list, while a higher count cannot belong to this session's counter and gives no answer.
    if (since > 0)
        return std::nullopt;
    return QList<std::int64_t>();
}

// The count serves as the `since` of a later writes_since() call. The names are compared byte for
// byte, so their letter case matters.
std::uint64_t SessionImpl::writes_of(const QString& schema, const QString& base) const
{
    const QByteArray s = schema.toUtf8(), t = base.toUtf8();
    for (const auto& w : writes)
        if (w.table == t && w.schema == s)
            return w.rows;
    return 0;
}

} // namespace kiv::db
