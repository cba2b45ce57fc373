// A session: opening a data set (its files checked, attached and registered), the handle's
// accessors, the integrity check, closing, and the shut-down of every session of the process.
#include "platform/db/session.h"

#include "platform/db/error.h"
#include "platform/db/schema.h"
#include "platform/db/session_impl.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QUuid>
#include <algorithm>
#include <sqlite3.h>

namespace kiv::db {

using namespace detail;

// --- Location ----------------------------------------------------------------------------------

Location Location::data_set(
    const QString& kiv_file, const QString& cis_file, const QString& program_folder)
{
    // The order matters: the session opens the first container as its main database and attaches
    // the rest. An empty path leaves that container out, so with only cis_file given, cis becomes
    // the main one.
    Location l;
    if (!kiv_file.isEmpty())
        l.containers.append({ QStringLiteral("kiv"), kiv_file });
    if (!cis_file.isEmpty())
        l.containers.append({ QStringLiteral("cis"), cis_file });
    l.program_folder = program_folder;
    return l;
}

Location Location::free_tables(const QString& program_folder)
{
    // With no containers listed, the session's main database is an in-memory one.
    Location l;
    l.program_folder = program_folder;
    return l;
}

QString Location::free_table_file(const QString& table) const
{
    // Lower-casing gives one file per table however its name is written, also where file names are
    // case-sensitive.
    return QDir(program_folder).filePath(table.toLower() + QStringLiteral(".db"));
}

SessionOptions& default_session_options()
{
    static SessionOptions options;
    return options;
}

// --- opening a data set -------------------------------------------------------------------------

namespace {

QString restore_hint()
{
    return QStringLiteral("Obnovte data z poslední zálohy.");
}

// A data set is made only on purpose: a missing file is refused unless creation was asked
// for, and an empty one (a copy cut short, a disk that filled up) is never taken for new.
void refuse_missing_or_empty(const QString& file, bool create)
{
    const QFileInfo info(file);
    const QString shown = QDir::toNativeSeparators(file);
    if (!info.exists()) {
        if (create)
            return;
        throw DbError(QStringLiteral("Datová sada %1 neexistuje. Novou datovou sadu zakládá jen "
                                     "instalace nebo založení nové datové sady.")
                          .arg(shown));
    }
    // This holds even when creation was asked for. SQLite opens a file of 0 bytes as a valid empty
    // database, so ensure_schema would otherwise fill it with new, empty tables.
    if (info.isFile() && info.size() == 0)
        throw DbError(QStringLiteral("Soubor %1 je prázdný (0 bajtů), není to datová sada. %2")
                          .arg(shown, restore_hint()));
}

// The engine's refusals of a file at opening in the clerk's words; the engine's own text stays
// in engine_text() for the error log.
template <class Step> void opening(const QString& file, Step&& step)
{
    // Only DbError is translated, so a step that calls SQLite directly has to turn its exceptions
    // into DbError first, as the steps below do with raise().
    try {
        step();
    } catch (const DbError& e) {
        const QString shown = QDir::toNativeSeparators(file);
        // Extended result codes keep the primary code in the low byte: SQLITE_CORRUPT_INDEX is
        // 779, and 779 & 0xFF is 11, SQLITE_CORRUPT. The new error carries the full code on.
        switch (e.engine_code() & 0xFF) {
        case SQLITE_NOTADB:
            throw DbError(QStringLiteral("Soubor %1 není datová sada tohoto programu.").arg(shown),
                e.engine_code(), e.engine_text());
        case SQLITE_CORRUPT:
            throw DbError(
                QStringLiteral("Datová sada %1 je poškozená. %2").arg(shown, restore_hint()),
                e.engine_code(), e.engine_text());
        case SQLITE_CANTOPEN:
            throw DbError(QStringLiteral("Datovou sadu %1 nelze otevřít: soubor nebo jeho složka "
                                         "chybí nebo jsou nepřístupné.")
                              .arg(shown),
                e.engine_code(), e.engine_text());
        default:
            throw;
        }
    }
}

// A process killed while committing over two files can leave its super-journal ("kiv.db-mj…")
// behind, which SQLite itself removes only while a file's journal still names it. One is stale
// when no file of the data set has a journal: a commit starting meanwhile writes its journals
// first and its super-journal under another random name, so the names listed before the look
// at the journals are never its.
void remove_stale_super_journals(const QList<std::pair<QString, QString>>& containers)
{
    for (const auto& [name, file] : containers) {
        const QFileInfo main(file);
        const QStringList stale = main.dir().entryList(
            { main.fileName() + QStringLiteral("-mj*") }, QDir::Files | QDir::Hidden);
        if (stale.isEmpty())
            continue;
        bool journal = false;
        // One super-journal serves all files of a commit, so a journal beside any container, not
        // just this one, keeps it from being removed.
        for (const auto& [other, other_file] : containers)
            journal = journal || QFileInfo::exists(other_file + QStringLiteral("-journal"));
        if (journal)
            continue;
        // A failed removal is ignored; the file is then found again at the next opening.
        for (const QString& f : stale)
            QFile::remove(main.dir().filePath(f));
    }
}

// SQLite's update hook, called for each row inserted, updated or deleted through the session's
// connection in a table with rowids, the bookkeeping tables included. It runs in the middle of a
// statement and must not use the connection, so it only notes the write in memory.
void count_write(void* session, int, const char* schema, const char* table, sqlite3_int64 rowid)
{
    auto& writes = static_cast<SessionImpl*>(session)->writes;
    auto it = std::find_if(writes.begin(), writes.end(),
        [&](const SessionImpl::TableWrites& w) { return w.table == table && w.schema == schema; });
    if (it == writes.end())
        it = writes.insert(writes.end(), { QByteArray(schema), QByteArray(table), 0, {} });
    ++it->rows;
    // The count covers all writes, the list just the latest kept_writes record numbers: one more
    // pushes the oldest out.
    it->recent.push_back(rowid);
    if (it->recent.size() > SessionImpl::kept_writes)
        it->recent.pop_front();
}

} // namespace

// --- Session -----------------------------------------------------------------------------------

Session::Session(Location where, SessionOptions options)
    : impl_(std::make_shared<SessionImpl>())
{
    SessionImpl& s = *impl_;
    s.location = std::move(where);
    s.options = std::move(options);
    s.catalog = s.options.catalog ? s.options.catalog : &Catalog::program();
    s.token = QUuid::createUuid().toString(QUuid::WithoutBraces);
    s.computer = s.options.computer.isEmpty() ? QSysInfo::machineHostName() : s.options.computer;
    s.pid = QCoreApplication::applicationPid();
    s.started = now_seconds();

    QList<std::pair<const ContainerDecl*, QString>> containers;
    // Each file is checked and brought up to date through ensure_schema's own connection before
    // the session opens its own, so a refused file stops the opening early.
    for (const auto& [name, file] : s.location.containers) {
        const ContainerDecl* c = s.catalog->find_container(name);
        if (!c)
            throw DbError(QStringLiteral("Databáze %1 není deklarována.").arg(name));
        refuse_missing_or_empty(file, s.options.create_data_set);
        opening(file, [&] { ensure_schema(file, *c, s.options.busy_timeout_ms); });
        containers.append({ c, file });
    }
    remove_stale_super_journals(s.location.containers);
    const QString main_file
        = containers.isEmpty() ? QStringLiteral(":memory:") : containers[0].second;
    opening(main_file, [&] { s.db = open_connection(main_file, s.options.busy_timeout_ms); });
    // The hook keeps a plain pointer to the SessionImpl, not to the Session. The former stays at
    // its address when the handle is moved, so the pointer remains good.
    sqlite3_update_hook(s.db->getHandle(), &count_write, &s);
    for (int i = 0; i < containers.size(); ++i) {
        // For kiv and cis, kiv is reached as main and cis is attached under the schema name cis.
        const QString schema
            = i == 0 ? QStringLiteral("main") : containers[i].first->name().toLower();
        opening(containers[i].second, [&] {
            if (i > 0) {
                try {
                    detail::exec(*s.db,
                        QStringLiteral("ATTACH DATABASE ? AS %1").arg(quoted(schema)),
                        { Value(containers[i].second) });
                } catch (const SQLite::Exception& e) {
                    raise(e,
                        QStringLiteral("Databázi %1 nelze připojit")
                            .arg(containers[i].first->name()));
                }
            }
            s.files.append(
                AttachedFile { containers[i].first->name(), schema, containers[i].second, false });
            // ensure_schema returns at once for a file this process has checked before, so the
            // version is read here once more, in case the file was replaced meanwhile.
            check_version(*s.db, schema, containers[i].second, *containers[i].first,
                s.options.busy_timeout_ms);
        });
    }
    for (auto& f : s.files)
        s.register_in(f);
    // Comes last, so an opening that throws leaves no half-built session for shutdown_all_sessions
    // to find.
    register_live(impl_);
}

Session::~Session()
{
    // A session that was moved from has no impl_ and nothing to close.
    if (impl_)
        impl_->close();
}

Session::Session(Session&&) noexcept = default;

Session& Session::operator=(Session&& other) noexcept
{
    // Without this test, assigning a session to itself would close it. Otherwise the old
    // connection is closed before the other's state is taken over, and the other is left empty.
    if (this != &other) {
        if (impl_)
            impl_->close();
        impl_ = std::move(other.impl_);
    }
    return *this;
}

void Session::check_integrity() const
{
    // The empty function means that no progress handler is set, so the 0 has no effect.
    check_integrity({}, 0);
}

namespace {

// Calls the caller's step once the check has lasted long enough; SQLite calls it every few
// thousand steps of the check.
struct LongCheck
{
    const std::function<void()>* on_long;
    int after_ms;
    QElapsedTimer running;
    bool told = false;

    static int step(void* self)
    {
        auto& c = *static_cast<LongCheck*>(self);
        if (!c.told && c.running.elapsed() >= c.after_ms) {
            c.told = true;
            (*c.on_long)();
        }
        // Any other result would make SQLite interrupt the check.
        return 0;
    }
};

} // namespace

void Session::check_integrity(const std::function<void()>& on_long, int after_ms) const
{
    const SessionImpl& s = checked(impl_);
    LongCheck long_check { &on_long, after_ms, {} };
    long_check.running.start();
    sqlite3* handle = s.db->getHandle();
    if (on_long)
        sqlite3_progress_handler(handle, 1000, &LongCheck::step, &long_check);
    // The handler points to long_check in this stack frame, so it must be taken off on every way
    // out, exceptions included. Declared after long_check, off is destroyed before it.
    struct Off
    {
        sqlite3* h;
        bool on;
        ~Off()
        {
            if (on)
                sqlite3_progress_handler(h, 0, nullptr, nullptr);
        }
    } off { handle, bool(on_long) };
    for (const AttachedFile& f : s.files) {
        QStringList findings;
        opening(f.file, [&] {
            try {
                // quick_check stops after 20 findings and, unlike integrity_check, does not
                // compare the indexes with their tables, which makes it much faster.
                const QString sql
                    = QStringLiteral("PRAGMA %1.quick_check(20)").arg(quoted(f.schema));
                SQLite::Statement st(*s.db, sql.toStdString());
                while (st.executeStep())
                    findings << QString::fromUtf8(st.getColumn(0).getText());
            } catch (const SQLite::Exception& e) {
                raise(e, QStringLiteral("Kontrola datové sady"));
            }
        });
        // An intact file gives exactly one row, "ok"; no row at all also counts as damage. The
        // first damaged file ends the check, and its findings go into the error's engine text.
        if (findings != QStringList { QStringLiteral("ok") })
            throw DbError(QStringLiteral("Datová sada %1 je poškozená. %2")
                              .arg(QDir::toNativeSeparators(f.file), restore_hint()),
                SQLITE_CORRUPT, findings.join(u"; "));
    }
}

Session Session::independent() const
{
    // Goes through the whole opening again with the same location and options. The new session has
    // its own connection and token, so it takes no part in this one's transaction.
    const SessionImpl& s = checked(impl_);
    return Session(s.location, s.options);
}

const Location& Session::location() const
{
    return checked(impl_).location;
}
const SessionOptions& Session::options() const
{
    return checked(impl_).options;
}
const Catalog& Session::catalog() const
{
    return *checked(impl_).catalog;
}
QString Session::token() const
{
    return checked(impl_).token;
}

QList<Cursor> Session::cursors() const
{
    QList<Cursor> out;
    for (const auto& c : checked(impl_).cursors)
        out.append(Cursor(c));
    return out;
}

void Session::close_all()
{
    SessionImpl& s = checked(impl_);
    // The flag is set before the list lets go of the cursors, so whoever still shares a cursor's
    // state finds it closed.
    for (auto& c : s.cursors)
        c->closed = true;
    s.cursors.clear();
}

// --- buffers -----------------------------------------------------------------------------------

bool Session::has_changes() const
{
    // Being in a buffer is not enough: a row counts only when changed() says so, and the first
    // such row ends the search.
    for (const auto& c : checked(impl_).cursors)
        for (const auto& [recno, row] : c->buffer)
            if (row.changed())
                return true;
    return false;
}

void Session::discard_all_buffers()
{
    checked(impl_).discard_buffers();
}

// --- closing -----------------------------------------------------------------------------------

void Session::close()
{
    if (impl_)
        impl_->close();
}

bool Session::is_closed() const
{
    return !impl_ || impl_->closed;
}

sqlite3* Session::handle() const
{
    return checked(impl_).conn().getHandle();
}

void shutdown_all_sessions()
{
    // The list is a copy, so the loops do not depend on the register of live sessions while
    // sessions are being closed.
    const auto sessions = live_sessions();
    // First every transaction and buffer everywhere, then the connections.
    for (const auto& s : sessions) {
        // Finishing this pass for all sessions first means that none is closed while another still
        // has a transaction open.
        s->rollback_all();
        s->discard_buffers();
    }
    for (const auto& s : sessions)
        s->close();
}

} // namespace kiv::db
