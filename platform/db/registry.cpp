// The session registry of each file (who is connected, from which computer, alive when), the
// record locks kept beside it, and the process-wide list of open sessions.
#include "platform/db/error.h"
#include "platform/db/session_impl.h"

#include <QThread>
#include <sqlite3.h>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <cerrno>
#include <csignal>
#endif

namespace kiv::db {

namespace detail {

namespace {

QList<std::weak_ptr<SessionImpl>>& live_list()
{
    // Weak pointers, so being listed does not keep a session alive.
    static QList<std::weak_ptr<SessionImpl>> list;
    return list;
}

} // namespace

void register_live(const std::shared_ptr<SessionImpl>& s)
{
    live_list().append(s);
}

void unregister_live(const SessionImpl* s)
{
    // Drops entries that have already expired as well. That also covers a call made while the
    // session is being destroyed, when its weak pointer can no longer be locked and a comparison
    // of addresses would not find it.
    live_list().removeIf([s](const std::weak_ptr<SessionImpl>& w) {
        auto p = w.lock();
        return !p || p.get() == s;
    });
}

QList<std::shared_ptr<SessionImpl>> live_sessions()
{
    // Hands out shared pointers, so the sessions found stay alive while the caller goes through
    // them, even if their owners let go meanwhile.
    QList<std::shared_ptr<SessionImpl>> out;
    for (const auto& w : live_list())
        if (auto p = w.lock(); p && !p->closed)
            out.append(p);
    return out;
}

bool is_live_token(const QString& token)
{
    for (const auto& s : live_sessions())
        if (s->token == token)
            return true;
    return false;
}

bool process_running(qint64 pid)
{
    // Zero and negative numbers must not reach kill(), which takes them for process groups.
    if (pid <= 0)
        return false;
#ifdef Q_OS_WIN
    HANDLE h = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(pid));
    // A process that exists but may not be opened still counts as running.
    if (!h)
        return GetLastError() == ERROR_ACCESS_DENIED;
    DWORD code = 0;
    const bool running = GetExitCodeProcess(h, &code) && code == STILL_ACTIVE;
    CloseHandle(h);
    return running;
#else
    // Signal 0 sends nothing and only tests that the process exists; EPERM means it does but
    // belongs to another user.
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
#endif
}

} // namespace detail

using namespace detail;

namespace {

QString locks()
{
    return QString::fromLatin1(locks_table);
}
QString sessions()
{
    return QString::fromLatin1(sessions_table);
}

QString column_text(sqlite3_stmt* s, int c)
{
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s, c));
    return p ? QString::fromUtf8(p) : QString();
}

SessionInfo info_from(sqlite3_stmt* s, int first)
{
    // Reads six columns from `first` on, in the order token, computer, user, pid, started,
    // heartbeat. The selects of sessions_in and lock_by_other must keep that order.
    SessionInfo i;
    auto text = [s](int c) { return column_text(s, c); };
    i.token = text(first);
    i.computer = text(first + 1);
    i.user = text(first + 2);
    i.pid = sqlite3_column_int64(s, first + 3);
    i.started = sqlite3_column_int64(s, first + 4);
    i.heartbeat = sqlite3_column_int64(s, first + 5);
    return i;
}

} // namespace

// Decides whether a registered session still counts. The tests run from the surest to the weakest:
// this session itself, then the age of the heartbeat, then the process on this computer, and for
// another computer the heartbeat alone.
bool SessionImpl::alive(const SessionInfo& s) const
{
    if (s.token == token)
        return true;
    if (s.token.isEmpty())
        return false; // a lock whose session row is gone
    // With an expiry of 120 seconds a heartbeat 120 seconds old still counts and one of 121 does
    // not, even if the process on this computer is running.
    if (now_seconds() - s.heartbeat > options.session_expiry_seconds)
        return false;
    if (s.computer.compare(computer, Qt::CaseInsensitive) == 0) {
        // The process number is our own, so asking the system would say "running" even for a row
        // left by an earlier process that had the same number; the list of open sessions tells
        // them apart.
        if (s.pid == pid)
            return is_live_token(s.token);
        return process_running(s.pid);
    }
    return true;
}

QList<SessionInfo> SessionImpl::sessions_in(const QString& schema) const
{
    // Returns every row of the registry, this session's own and dead ones included; callers sort
    // them out with alive().
    QList<SessionInfo> out;
    StatementCache::Lease st = cached(QStringLiteral("SELECT token, computer, user, pid, started, "
                                                     "heartbeat FROM %1")
                                          .arg(qualified(schema, sessions())));
    while (st.step()) {
        SessionInfo i = info_from(st.handle(), 0);
        i.same_process = i.pid == pid && i.computer.compare(computer, Qt::CaseInsensitive) == 0;
        out.append(i);
    }
    return out;
}

void SessionImpl::reap(const QString& schema, const QString& other)
{
    // Locks go before the session row: stopped between the two, this leaves a session without
    // locks and not locks without a session.
    run( QStringLiteral("DELETE FROM %1 WHERE session = ?").arg(qualified(schema, locks())),
        { Value(other) });
    run(
        QStringLiteral("DELETE FROM %1 WHERE token = ?").arg(qualified(schema, sessions())),
        { Value(other) });
}

void SessionImpl::reap_dead(const QString& schema)
{
    // The sessions are read into a list first, so no row is deleted while the select is still
    // stepping over the table.
    for (const SessionInfo& s : sessions_in(schema))
        if (!alive(s))
            reap(schema, s.token);
    // Locks whose session row is missing belong to nobody.
    run(
        QStringLiteral("DELETE FROM %1 WHERE session NOT IN (SELECT token FROM %2)")
            .arg(qualified(schema, locks()), qualified(schema, sessions())));
}

void SessionImpl::insert_me(const QString& schema)
{
    // OR REPLACE lets a session already registered be written again, as try_lock does at every
    // lock; the row then carries a new heartbeat and the old `started`.
    run(
        QStringLiteral("INSERT OR REPLACE INTO %1 (token, computer, user, pid, started, heartbeat) "
                       "VALUES (?, ?, ?, ?, ?, ?)")
            .arg(qualified(schema, sessions())),
        { Value(token), Value(computer), Value(options.user), Value(pid), Value(started),
            Value(now_seconds()) });
}

void SessionImpl::register_in(AttachedFile& f)
{
    // An engine exception is not passed on; it shows only in f.registered, which a later
    // successful try_lock sets to true.
    try {
        with_write(f.schema, [&] {
            reap_dead(f.schema);
            insert_me(f.schema);
            return true;
        });
        f.registered = true;
    } catch (const SQLite::Exception&) {
        // Busy with another PC's long work: registered later (heartbeat, first lock).
        f.registered = false;
    }
}

// Finds a living session other than this one whose lock stands in the way. Record 0 stands for the
// whole table: asking for record 7 meets locks on 7 and on 0, asking for 0 meets any lock of the
// table.
std::optional<SessionInfo> SessionImpl::lock_by_other(
    const QString& schema, const QString& table, std::int64_t recno)
{
    // Asked before every store: the text is made once per file.
    QString& sql = lock_check_sql[schema];
    if (sql.isEmpty())
        sql = QStringLiteral(
            "SELECT coalesce(s.token, ''), coalesce(s.computer, l.computer), "
            "coalesce(s.user, l.user), coalesce(s.pid, 0), coalesce(s.started, 0), "
            "coalesce(s.heartbeat, 0), l.session FROM %1 l LEFT JOIN %2 s ON s.token = "
            "l.session WHERE l.tbl = ? AND (l.recno = ? OR l.recno = 0 OR ? = 0) AND "
            "l.session <> ?")
                  .arg(qualified(schema, locks()), qualified(schema, sessions()));
    QList<std::pair<SessionInfo, QString>> holders;
    {
        StatementCache::Lease st = cached(sql);
        // The record number is bound twice, once for each side of the whole-table rule. The table
        // name is in lower case here, in try_lock and in release; a different spelling in one of
        // them would miss the locks.
        bind_all(st.handle(), { Value(table.toLower()), Value(recno), Value(recno), Value(token) });
        while (st.step())
            holders.append({ info_from(st.handle(), 0), column_text(st.handle(), 6) });
    }
    for (auto& [info, holder] : holders) {
        if (alive(info)) {
            info.same_process
                = info.pid == pid && info.computer.compare(computer, Qt::CaseInsensitive) == 0;
            return info;
        }
    }
    return std::nullopt;
}

// Takes all the records or none: every one is checked before the first lock is written. An empty
// list succeeds and only registers the session.
bool SessionImpl::try_lock(
    const QString& schema, const QString& table, const QList<std::int64_t>& recnos)
{
    AttachedFile* f = nullptr;
    for (auto& af : files)
        if (af.schema == schema)
            f = &af;
    try {
        const bool ok = with_write(schema, [&] {
            // Dead sessions go first, because lock_by_other passes over their locks and a row left
            // behind could make the INSERT OR IGNORE below skip ours.
            reap_dead(schema);
            for (std::int64_t r : recnos)
                if (lock_by_other(schema, table, r))
                    return false;
            insert_me(schema); // a lock counts only while its session is registered
            // OR IGNORE covers a record this session already holds, which lock_by_other does not
            // report.
            for (std::int64_t r : recnos)
                run(
                    QStringLiteral("INSERT OR IGNORE INTO %1 (tbl, recno, session, computer, user, "
                                   "taken) VALUES (?, ?, ?, ?, ?, ?)")
                        .arg(qualified(schema, locks())),
                    { Value(table.toLower()), Value(r), Value(token), Value(computer),
                        Value(options.user), Value(now_seconds()) });
            return true;
        });
        if (ok && f)
            f->registered = true;
        return ok;
    } catch (const SQLite::Exception& e) {
        const int code = e.getErrorCode();
        // A busy file looks to the caller like a lock held by another, so lock_with_retries tries
        // again; other engine errors are raised.
        if (code == SQLITE_BUSY || code == SQLITE_LOCKED)
            return false;
        raise(e, QStringLiteral("Záznam tabulky %1 nelze uzamknout").arg(table));
    }
}

void SessionImpl::sleep_retry() const
{
    // The test also keeps a negative delay from turning into a huge unsigned one.
    if (options.lock_retry_delay_ms > 0)
        QThread::msleep(static_cast<unsigned long>(options.lock_retry_delay_ms));
}

bool SessionImpl::lock_with_retries(const QString& table, const QList<std::int64_t>& recnos)
{
    const ContainerDecl& c = container_of_table(table);
    const QString schema = file_of(c).schema;
    // lock_retries counts the repeats after the first try: 3 gives up to four attempts with three
    // waits between them, 0 a single attempt. The calling thread is blocked during the waits.
    for (int attempt = 0;; ++attempt) {
        if (try_lock(schema, table, recnos))
            return true;
        if (attempt >= options.lock_retries)
            return false;
        sleep_retry();
    }
}

void SessionImpl::release(const QString& schema, const QString& table)
{
    // An empty name releases all the session's locks in the file, otherwise those of one table,
    // its whole-table lock included. The session row stays.
    if (table.isEmpty())
        run(
            QStringLiteral("DELETE FROM %1 WHERE session = ?").arg(qualified(schema, locks())),
            { Value(token) });
    else
        run(
            QStringLiteral("DELETE FROM %1 WHERE session = ? AND tbl = ?")
                .arg(qualified(schema, locks())),
            { Value(token), Value(table.toLower()) });
}

} // namespace kiv::db
