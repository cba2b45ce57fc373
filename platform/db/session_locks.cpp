// A session's record locks and the registry of connected sessions as its handle offers them:
// locking and unlocking rows and tables, who holds a lock, who else is connected, the heartbeat,
// and the clean-up of the registries of ended sessions.
#include "platform/db/error.h"
#include "platform/db/session_impl.h"

#include <QFileInfo>
#include <sqlite3.h>

namespace kiv::db {

using namespace detail;

// --- locks -------------------------------------------------------------------------------------

bool Session::lock_row(const QString& table, std::int64_t recno)
{
    if (recno <= 0)
        return true; // a row not yet stored is nobody else's
    return checked(impl_).lock_with_retries(table, { recno });
}

bool Session::lock_rows(const QString& table, const QList<std::int64_t>& recnos)
{
    // Numbers of rows not yet stored are dropped: { 5, -1, 8 } asks for 5 and 8. Zero must go too,
    // because it would ask for a lock of the whole table.
    QList<std::int64_t> stored;
    for (std::int64_t r : recnos)
        if (r > 0)
            stored.append(r);
    if (stored.isEmpty())
        return true;
    return checked(impl_).lock_with_retries(table, stored);
}

bool Session::lock_table(const QString& table)
{
    // Record number 0 stands for the whole table, so a table lock takes the same path and the same
    // retries as row locks.
    return checked(impl_).lock_with_retries(table, { 0 });
}

void Session::unlock(const QString& table)
{
    SessionImpl& s = checked(impl_);
    const QString schema = s.file_of(s.container_of_table(table)).schema;
    try {
        // Inside an open transaction this is only a savepoint: other sessions see the locks gone
        // once the outermost level commits, and a rollback brings them back.
        s.with_write(schema, [&] {
            s.release(schema, table);
            return true;
        });
    } catch (const SQLite::Exception& e) {
        raise(e, QStringLiteral("Zámky tabulky %1 nelze uvolnit").arg(table));
    }
}

void Session::unlock_all()
{
    SessionImpl& s = checked(impl_);
    try {
        // Each file gets its own with_write(), so when a later file fails, the locks in the
        // earlier ones are already released. The empty table name means the locks on every table
        // of the file.
        for (const auto& f : s.files)
            s.with_write(f.schema, [&] {
                s.release(f.schema, {});
                return true;
            });
    } catch (const SQLite::Exception& e) {
        raise(e, QStringLiteral("Zámky nelze uvolnit"));
    }
}

std::optional<SessionInfo> Session::lock_holder(const QString& table, std::int64_t recno) const
{
    SessionImpl& s = checked(impl_);
    const QString schema = s.file_of(s.container_of_table(table)).schema;
    try {
        // The record number is passed on as it is, so the special values work here too: 0 finds
        // any lock on the table, -1 only a lock of the whole table.
        return s.lock_by_other(schema, table, recno);
    } catch (const SQLite::Exception& e) {
        raise(e, QStringLiteral("Zámky tabulky %1 nelze zjistit").arg(table));
    }
}

bool Session::others_have_locks(const QString& table) const
{
    SessionImpl& s = checked(impl_);
    const QString schema = s.file_of(s.container_of_table(table)).schema;
    QString& sql = s.lock_any_sql[schema];
    // The text is built once per schema and then stays the same, which lets the statement cache
    // find its compiled statement again. The inner LIMIT 1 stops at the first foreign lock, so the
    // count is 0 or 1 even when there are 500 of them.
    if (sql.isEmpty())
        sql = QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM %1 WHERE tbl = ? AND session <> ? "
                             "LIMIT 1)")
                  .arg(qualified(schema, QString::fromLatin1(locks_table)));
    try {
        return s.scalar_int(sql, { Value(table.toLower()), Value(s.token) }) > 0;
    } catch (const SQLite::Exception& e) {
        raise(e, QStringLiteral("Zámky tabulky %1 nelze zjistit").arg(table));
    }
}

// --- registry ----------------------------------------------------------------------------------

QList<SessionInfo> Session::other_sessions(const QString& container) const
{
    SessionImpl& s = checked(impl_);
    const ContainerDecl* c = s.catalog->find_container(container);
    if (!c)
        throw DbError(QStringLiteral("Databáze %1 není deklarována.").arg(container));
    // For a free table not yet used, this attaches the file and registers this session in it, so
    // even asking who is connected leaves an entry there.
    const QString schema = s.file_of(*c).schema;
    QList<SessionInfo> out;
    try {
        // Sessions that are no longer alive are only left out of the answer; their registry rows
        // stay.
        for (const SessionInfo& i : s.sessions_in(schema))
            if (i.token != s.token && s.alive(i))
                out.append(i);
    } catch (const SQLite::Exception& e) {
        raise(e, QStringLiteral("Seznam připojených uživatelů nelze přečíst"));
    }
    return out;
}

void SessionImpl::heartbeat() noexcept
{
    // Inside a transaction the update would join it, keeping the registry's file locked until the
    // end and vanishing on a rollback. The sign of life therefore waits for a call made outside
    // one.
    if (closed || !db || level > 0)
        return;
    for (auto& f : files) {
        if (!f.registered) {
            register_in(f);
            continue;
        }
        try {
            detail::exec(*db,
                QStringLiteral("UPDATE %1 SET heartbeat = ? WHERE token = ?")
                    .arg(qualified(f.schema, QString::fromLatin1(sessions_table))),
                { Value(now_seconds()), Value(token) });
            // sqlite3_changes() reports on the latest data change of the connection, so it must be
            // read right after the UPDATE. Zero means the session's row is no longer there and has
            // to be inserted again.
            if (sqlite3_changes(db->getHandle()) == 0)
                register_in(f); // taken for gone by another session meanwhile
        } catch (...) {
            // Busy: the next heartbeat tries again.
        }
    }
}

void Session::heartbeat()
{
    checked(impl_).heartbeat();
}

void heartbeat_all_sessions()
{
    // The list holds shared pointers, so each session's state stays in existence during the loop.
    // SessionImpl::heartbeat() does not throw, so a busy file in one session does not stop the
    // rest.
    for (const auto& s : live_sessions())
        s->heartbeat();
}

void closesessions(const Location& where, SessionOptions options)
{
    const auto clean = [](Session& cleaner) {
        SessionImpl& s = *cleaner.impl_;
        try {
            for (const AttachedFile& f : s.files)
                s.with_write(f.schema, [&] {
                    s.reap_dead(f.schema);
                    return true;
                });
        } catch (const SQLite::Exception& e) {
            raise(e, QStringLiteral("Seznam připojených uživatelů nelze uklidit"));
        }
        cleaner.close();
    };
    // The program folder is left empty, so this session covers the containers alone. It is closed
    // by clean() before the first free table is opened.
    Session containers(Location { where.containers, {} }, options);
    clean(containers);
    if (where.program_folder.isEmpty())
        return;
    // Each free table that exists, in a session of its own (a session attaches only so many
    // files); the error log is left to its writer, which no other session may lock.
    const Catalog& catalog = options.catalog ? *options.catalog : Catalog::program();
    for (const QString& table : catalog.free_tables()) {
        // Opening a free table creates its file when there is none, so the existence test keeps a
        // clean-up from making new tables.
        if (table.compare(u"main_error", Qt::CaseInsensitive) == 0
            || !QFileInfo::exists(where.free_table_file(table)))
            continue;
        Session one(Location::free_tables(where.program_folder), options);
        // Called for its effect: it attaches the table's file and puts it into `files`, the list
        // clean() walks. The name comes from the same catalog, so find_container() has a
        // declaration to give.
        one.impl_->file_of(*catalog.find_container(table));
        clean(one);
    }
}

} // namespace kiv::db
