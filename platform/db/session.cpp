#include "platform/db/session.h"

#include "platform/db/error.h"
#include "platform/db/schema.h"
#include "platform/db/session_impl.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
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
    Location l;
    l.program_folder = program_folder;
    return l;
}

QString Location::free_table_file(const QString& table) const
{
    return QDir(program_folder).filePath(table.toLower() + QStringLiteral(".db"));
}

SessionOptions& default_session_options()
{
    static SessionOptions options;
    return options;
}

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
    if (!st.step())
        return 0;
    return sqlite3_column_int64(st.handle(), 0);
}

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
    if (level > 0)
        throw DbError(QStringLiteral("Tabulku %1 nelze otevřít uvnitř transakce.").arg(c.name()));
    if (files.size() >= 10)
        throw DbError(QStringLiteral("V jedné relaci nelze otevřít více databází."));
    const QString file = location.free_table_file(c.name());
    ensure_schema(file, c, options.busy_timeout_ms);
    const QString schema = c.name().toLower();
    try {
        detail::exec(
            conn(), QStringLiteral("ATTACH DATABASE ? AS %1").arg(quoted(schema)), { Value(file) });
    } catch (const SQLite::Exception& e) {
        raise(e, QStringLiteral("Tabulku %1 nelze otevřít").arg(c.name()));
    }
    files.append(AttachedFile { c.name(), schema, file, false });
    check_version(conn(), schema, file, c, options.busy_timeout_ms);
    register_in(files.back());
    return files.back();
}

void SessionImpl::begin_reserving(const QStringList& schemas)
{
    SQLite::Database& d = conn();
    run(QStringLiteral("BEGIN"));
    try {
        // A write statement takes the file's write lock at its start, even when it changes no row.
        for (const QString& schema : schemas)
            run(QStringLiteral("DELETE FROM %1 WHERE 0")
                    .arg(qualified(schema, QString::fromLatin1(locks_table))));
    } catch (...) {
        d.tryExec("ROLLBACK");
        throw;
    }
}

bool SessionImpl::with_write(const QString& schema, const std::function<bool()>& f)
{
    SQLite::Database& d = conn();
    if (level == 0) {
        begin_reserving({ schema });
        try {
            if (!f()) {
                d.exec("ROLLBACK");
                return false;
            }
            run(QStringLiteral("COMMIT"));
            return true;
        } catch (...) {
            d.tryExec("ROLLBACK");
            throw;
        }
    }
    run(QStringLiteral("SAVEPOINT kiv_op"));
    try {
        const bool ok = f();
        if (!ok)
            d.exec("ROLLBACK TO kiv_op");
        run(QStringLiteral("RELEASE kiv_op"));
        return ok;
    } catch (...) {
        d.tryExec("ROLLBACK TO kiv_op");
        d.tryExec("RELEASE kiv_op");
        throw;
    }
}

void SessionImpl::rollback_all() noexcept
{
    if (db && level > 0)
        db->tryExec("ROLLBACK");
    level = 0;
    reservation = 0;
}

const QString& SessionImpl::savepoint_text(int at_level)
{
    while (savepoint_sql.size() <= at_level) {
        savepoint_sql << QStringLiteral("SAVEPOINT kiv_l%1").arg(savepoint_sql.size());
        release_sql << QStringLiteral("RELEASE kiv_l%1").arg(release_sql.size());
    }
    return savepoint_sql[at_level];
}

const QString& SessionImpl::release_text(int at_level)
{
    savepoint_text(at_level);
    return release_sql[at_level];
}

void SessionImpl::discard_buffers() noexcept
{
    for (auto& c : cursors) {
        c->buffer.clear();
        c->appended.clear();
        ++c->edits;
        if (c->pos == CursorState::on_row && c->disk.recno() < 0)
            c->pos = CursorState::at_eof;
    }
}

void SessionImpl::close() noexcept
{
    if (closed)
        return;
    rollback_all();
    discard_buffers();
    for (auto& c : cursors)
        c->closed = true;
    cursors.clear();
    if (db) {
        for (const AttachedFile& f : files) {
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
    closed = true;
    // A connection with statements left unfinalized would not close (nor free its files).
    statements.clear();
    db.reset();
    unregister_live(this);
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
    Session containers(Location { where.containers, {} }, options);
    clean(containers);
    if (where.program_folder.isEmpty())
        return;
    // Each free table that exists, in a session of its own (a session attaches only so many
    // files); the error log is left to its writer, which no other session may lock.
    const Catalog& catalog = options.catalog ? *options.catalog : Catalog::program();
    for (const QString& table : catalog.free_tables()) {
        if (table.compare(u"main_error", Qt::CaseInsensitive) == 0
            || !QFileInfo::exists(where.free_table_file(table)))
            continue;
        Session one(Location::free_tables(where.program_folder), options);
        one.impl_->file_of(*catalog.find_container(table));
        clean(one);
    }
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
    if (info.isFile() && info.size() == 0)
        throw DbError(QStringLiteral("Soubor %1 je prázdný (0 bajtů), není to datová sada. %2")
                          .arg(shown, restore_hint()));
}

// The engine's refusals of a file at opening in the clerk's words; the engine's own text stays
// in engine_text() for the error log.
template <class Step> void opening(const QString& file, Step&& step)
{
    try {
        step();
    } catch (const DbError& e) {
        const QString shown = QDir::toNativeSeparators(file);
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
        for (const auto& [other, other_file] : containers)
            journal = journal || QFileInfo::exists(other_file + QStringLiteral("-journal"));
        if (journal)
            continue;
        for (const QString& f : stale)
            QFile::remove(main.dir().filePath(f));
    }
}

void count_write(void* session, int, const char* schema, const char* table, sqlite3_int64 rowid)
{
    auto& writes = static_cast<SessionImpl*>(session)->writes;
    auto it = std::find_if(writes.begin(), writes.end(),
        [&](const SessionImpl::TableWrites& w) { return w.table == table && w.schema == schema; });
    if (it == writes.end())
        it = writes.insert(writes.end(), { QByteArray(schema), QByteArray(table), 0, {} });
    ++it->rows;
    it->recent.push_back(rowid);
    if (it->recent.size() > SessionImpl::kept_writes)
        it->recent.pop_front();
}

} // namespace

std::optional<QList<std::int64_t>> SessionImpl::writes_since(
    const QString& schema, const QString& base, std::uint64_t since) const
{
    const QByteArray s = schema.toUtf8(), t = base.toUtf8();
    for (const auto& w : writes)
        if (w.table == t && w.schema == s) {
            if (since > w.rows || w.rows - since > w.recent.size())
                return std::nullopt;
            return QList<std::int64_t>(w.recent.end() - qsizetype(w.rows - since), w.recent.end());
        }
    if (since > 0)
        return std::nullopt;
    return QList<std::int64_t>();
}

std::uint64_t SessionImpl::writes_of(const QString& schema, const QString& base) const
{
    const QByteArray s = schema.toUtf8(), t = base.toUtf8();
    for (const auto& w : writes)
        if (w.table == t && w.schema == s)
            return w.rows;
    return 0;
}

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
    sqlite3_update_hook(s.db->getHandle(), &count_write, &s);
    for (int i = 0; i < containers.size(); ++i) {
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
            check_version(*s.db, schema, containers[i].second, *containers[i].first,
                s.options.busy_timeout_ms);
        });
    }
    for (auto& f : s.files)
        s.register_in(f);
    register_live(impl_);
}

Session::~Session()
{
    if (impl_)
        impl_->close();
}

Session::Session(Session&&) noexcept = default;

Session& Session::operator=(Session&& other) noexcept
{
    if (this != &other) {
        if (impl_)
            impl_->close();
        impl_ = std::move(other.impl_);
    }
    return *this;
}

namespace {

SessionImpl& checked(const std::shared_ptr<SessionImpl>& p)
{
    if (!p)
        throw DbError(QStringLiteral("Relace s databází je již ukončena."));
    p->check_open();
    return *p;
}

} // namespace

void Session::check_integrity() const
{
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
                const QString sql
                    = QStringLiteral("PRAGMA %1.quick_check(20)").arg(quoted(f.schema));
                SQLite::Statement st(*s.db, sql.toStdString());
                while (st.executeStep())
                    findings << QString::fromUtf8(st.getColumn(0).getText());
            } catch (const SQLite::Exception& e) {
                raise(e, QStringLiteral("Kontrola datové sady"));
            }
        });
        if (findings != QStringList { QStringLiteral("ok") })
            throw DbError(QStringLiteral("Datová sada %1 je poškozená. %2")
                              .arg(QDir::toNativeSeparators(f.file), restore_hint()),
                SQLITE_CORRUPT, findings.join(u"; "));
    }
}

Session Session::independent() const
{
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
    for (auto& c : s.cursors)
        c->closed = true;
    s.cursors.clear();
}

// --- queries -----------------------------------------------------------------------------------

namespace {

// Free tables named in a statement are attached first, so SQL can read them like the others.
// True when every one it names is attached now (files stay attached until the session ends,
// so a kept statement's text need not be looked through again).
bool attach_named_free_tables(SessionImpl& s, const QString& sql)
{
    if (s.location.program_folder.isEmpty())
        return true;
    if (s.level > 0)
        return false;
    if (const CachedStatement* kept = s.statements.find(sql); kept && kept->free_tables_attached)
        return true;
    static const QRegularExpression word(QStringLiteral("[A-Za-z_][A-Za-z0-9_]*"));
    for (auto it = word.globalMatch(sql); it.hasNext();) {
        const QString w = it.next().captured();
        if (s.catalog->is_free_table(w) && !s.find_file(w))
            s.file_of(*s.catalog->find_container(w));
    }
    return true;
}

// The session's compiled statement of the text (see StatementCache).
StatementCache::Lease statement(SessionImpl& s, const QString& sql, bool free_tables_attached)
{
    StatementCache::Lease st = s.statements.acquire(s.conn().getHandle(), sql);
    if (free_tables_attached)
        st.entry().free_tables_attached = true;
    return st;
}

const Field* hint_for(const ColumnHints& hints, QStringView name)
{
    for (const Field& f : hints)
        if (f.name.compare(name, Qt::CaseInsensitive) == 0)
            return &f;
    return nullptr;
}

} // namespace

void SessionImpl::check_numbers(const QString& sql, const Params& params)
{
    auto it = number_uses.constFind(sql);
    if (it == number_uses.constEnd()) {
        if (number_uses.size() >= 1024)
            number_uses.clear();
        it = number_uses.insert(sql, check_number_literals(*catalog, sql, published_numbers));
    }
    check_number_params(*it, params);
}

ResultSet Session::query(
    const QString& sql, const Params& params, const ColumnHints& hints, const QString& name)
{
    SessionImpl& s = checked(impl_);
    s.check_numbers(sql, params);
    const bool attached = attach_named_free_tables(s, sql);
    ResultSet rs;
    rs.name_ = name.isEmpty() ? QStringLiteral("query") : name;
    try {
        StatementCache::Lease st = statement(s, sql, attached);
        bind_all(st.handle(), params);
        // The first step may compile the statement again (a schema change): only then are
        // its columns known.
        bool has_row = st.step();
        sqlite3_stmt* h = st.handle();
        const CachedStatement& shape = st.columns();
        const int n = int(shape.names.size());
        QList<std::optional<Field>> typed = shape.declared;
        rs.columns_ = shape.plain_columns;
        for (int i = 0; i < n && !hints.isEmpty(); ++i) {
            if (const Field* f = hint_for(hints, shape.names[i])) {
                Field g = *f;
                g.name = shape.names[i];
                typed[i] = g;
                rs.columns_[i] = g;
            }
        }
        QList<Value> row;
        row.reserve(n);
        for (; has_row; has_row = st.step()) {
            row.clear();
            for (int i = 0; i < n; ++i)
                row.append(typed[i] ? read_value(h, i, *typed[i]) : read_untyped(h, i));
            rs.append_read(row);
        }
        // Computed columns without a hint take their type from the values.
        for (int i = 0; i < n; ++i)
            if (!typed[i])
                rs.settle_computed(i);
    } catch (const SQLite::Exception& e) {
        raise(e, QStringLiteral("Dotaz nelze provést"));
    }
    rs.current_ = 0;
    rs.bof_ = false;
    return rs;
}

ResultSet Session::query(const GroupedQuery& grouped, const QString& name)
{
    return query(grouped.to_sql(), grouped.params, grouped.hints, name);
}

Value Session::scalar(const QString& sql, const Params& params, const ColumnHints& hints)
{
    const ResultSet rs = query(sql, params, hints);
    if (rs.row_count() == 0 || rs.column_count() == 0)
        return {};
    return rs.value(0, 0);
}

qint64 Session::exec(const QString& sql, const Params& params)
{
    SessionImpl& s = checked(impl_);
    s.check_numbers(sql, params);
    const bool attached = attach_named_free_tables(s, sql);
    try {
        StatementCache::Lease st = statement(s, sql, attached);
        bind_all(st.handle(), params);
        const qint64 before = sqlite3_total_changes64(s.conn().getHandle());
        st.run();
        return sqlite3_total_changes64(s.conn().getHandle()) - before;
    } catch (const SQLite::Exception& e) {
        raise(e, QStringLiteral("Příkaz nelze provést"));
    }
}

qint64 Session::purge_deleted(const QString& table)
{
    SessionImpl& s = checked(impl_);
    const ContainerDecl& c = s.container_of_table(table);
    const TableDecl* decl = c.find_table(table);
    const QString base = qualified(s.file_of(c).schema, base_table(decl->name()));
    try {
        const qint64 before = sqlite3_total_changes64(s.conn().getHandle());
        s.run(QStringLiteral("DELETE FROM %1 WHERE \"_deleted\" = 1").arg(base));
        return sqlite3_total_changes64(s.conn().getHandle()) - before;
    } catch (const SQLite::Exception& e) {
        raise(e, QStringLiteral("Tabulku %1 nelze uklidit").arg(decl->name()));
    }
}

void Session::publish(const ResultSet& set)
{
    SessionImpl& s = checked(impl_);
    if (!is_valid_name(set.name()))
        throw DbError(QStringLiteral("Neplatný název výsledku dotazu: \"%1\".").arg(set.name()));
    const QString t = qualified(QStringLiteral("temp"), set.name().toLower());
    try {
        detail::exec(s.conn(), QStringLiteral("DROP TABLE IF EXISTS %1").arg(t));
        QStringList cols, marks;
        for (const Field& f : set.columns()) {
            cols << quoted(f.name) + u' ' + declared_type(f);
            marks << QStringLiteral("?");
        }
        if (cols.isEmpty())
            throw DbError(QStringLiteral("Výsledek dotazu %1 nemá sloupce.").arg(set.name()));
        QSet<QString> numbers;
        for (const Field& f : set.columns())
            if (f.type == FieldType::number)
                numbers.insert(f.name.toLower());
        s.published_numbers.insert(set.name().toLower(), numbers);
        s.number_uses.clear();
        detail::exec(s.conn(),
            QStringLiteral("CREATE TEMP TABLE %1 (%2)")
                .arg(quoted(set.name().toLower()), cols.join(QStringLiteral(", "))));
        Stmt ins(s.conn(),
            QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(t, marks.join(QStringLiteral(", "))));
        for (int r = 0; r < set.row_count(); ++r) {
            ins.reset();
            ins.clear_bindings();
            bind_all(ins, set.row_values(r));
            ins.run();
        }
    } catch (const SQLite::Exception& e) {
        raise(e, QStringLiteral("Výsledek dotazu %1 nelze zpřístupnit").arg(set.name()));
    }
}

bool Session::has_table(const QString& name) const
{
    SessionImpl& s = checked(impl_);
    QStringList schemas { QStringLiteral("temp") };
    for (const auto& f : s.files)
        schemas << f.schema;
    for (const QString& schema : schemas)
        if (scalar_int(s.conn(),
                QStringLiteral("SELECT count(*) FROM %1 WHERE type IN ('table', 'view') AND "
                               "lower(name) = lower(?)")
                    .arg(qualified(schema, QStringLiteral("sqlite_schema"))),
                { Value(name) })
            > 0)
            return true;
    return false;
}

// --- transactions ------------------------------------------------------------------------------

void Session::begin()
{
    SessionImpl& s = checked(impl_);
    // The containers of the data set are reserved at once (a job's writes then never meet
    // another writer half-way); free tables only when written.
    QStringList containers;
    for (const auto& f : s.files)
        if (!s.catalog->is_free_table(f.container))
            containers << f.container;
    begin(containers);
}

void Session::begin(const QStringList& containers)
{
    SessionImpl& s = checked(impl_);
    try {
        if (s.level == 0) {
            QStringList schemas;
            for (const auto& f : s.files)
                if (containers.contains(f.container, Qt::CaseInsensitive))
                    schemas << f.schema;
            s.begin_reserving(schemas);
            s.reservation = ++s.reservations_made;
            s.reserved_schemas = schemas;
        } else
            s.run(s.savepoint_text(s.level));
    } catch (const SQLite::Exception& e) {
        raise(e, QStringLiteral("Transakci nelze zahájit"));
    }
    ++s.level;
}

void Session::commit()
{
    SessionImpl& s = checked(impl_);
    if (s.level == 0)
        throw DbError(QStringLiteral("Není otevřena žádná transakce."));
    if (sqlite3_get_autocommit(s.conn().getHandle())) {
        // The engine has ended the transaction itself after an error: nothing to commit.
        s.level = 0;
        s.reservation = 0;
        throw DbError(QStringLiteral("Transakce byla databází zrušena; změny nebyly uloženy."));
    }
    try {
        if (s.level == 1) {
            s.run(QStringLiteral("COMMIT"));
            s.reservation = 0;
        } else
            s.run(s.release_text(s.level - 1));
    } catch (const SQLite::Exception& e) {
        raise(e, QStringLiteral("Transakci nelze potvrdit"));
    }
    --s.level;
}

void Session::rollback()
{
    SessionImpl& s = checked(impl_);
    if (s.level == 0)
        throw DbError(QStringLiteral("Není otevřena žádná transakce."));
    if (s.level == 1 || sqlite3_get_autocommit(s.conn().getHandle())) {
        s.rollback_all();
        return;
    }
    const std::string name = QStringLiteral("kiv_l%1").arg(s.level - 1).toStdString();
    s.conn().tryExec("ROLLBACK TO " + name);
    s.conn().tryExec("RELEASE " + name);
    --s.level;
}

void Session::rollback_all()
{
    checked(impl_).rollback_all();
}

int Session::transaction_level() const
{
    return checked(impl_).level;
}

std::uint64_t Session::reservation_of(const QString& schema) const
{
    const SessionImpl& s = checked(impl_);
    if (s.level == 0 || s.reservation == 0 || sqlite3_get_autocommit(s.conn().getHandle()))
        return 0;
    return s.reserved_schemas.contains(schema, Qt::CaseInsensitive) ? s.reservation : 0;
}

Transaction::Transaction(Session& session)
    : session_(&session)
{
    session_->begin();
}

Transaction::Transaction(Session& session, const QStringList& containers)
    : session_(&session)
{
    session_->begin(containers);
}

Transaction::~Transaction()
{
    if (open_) {
        try {
            session_->rollback();
        } catch (...) {
        }
    }
}

void Transaction::commit()
{
    if (!open_)
        return;
    open_ = false;
    session_->commit();
}

void Transaction::rollback()
{
    if (!open_)
        return;
    open_ = false;
    session_->rollback();
}

// --- buffers -----------------------------------------------------------------------------------

bool Session::has_changes() const
{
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

// --- locks -------------------------------------------------------------------------------------

bool Session::lock_row(const QString& table, std::int64_t recno)
{
    if (recno <= 0)
        return true; // a row not yet stored is nobody else's
    return checked(impl_).lock_with_retries(table, { recno });
}

bool Session::lock_rows(const QString& table, const QList<std::int64_t>& recnos)
{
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
    return checked(impl_).lock_with_retries(table, { 0 });
}

void Session::unlock(const QString& table)
{
    SessionImpl& s = checked(impl_);
    const QString schema = s.file_of(s.container_of_table(table)).schema;
    try {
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
    const QString schema = s.file_of(*c).schema;
    QList<SessionInfo> out;
    try {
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
    const auto sessions = live_sessions();
    // First every transaction and buffer everywhere, then the connections.
    for (const auto& s : sessions) {
        s->rollback_all();
        s->discard_buffers();
    }
    for (const auto& s : sessions)
        s->close();
}

void heartbeat_all_sessions()
{
    for (const auto& s : live_sessions())
        s->heartbeat();
}

// --- re-indexing -------------------------------------------------------------------------------

ReindexResult reindex(Session& session, const QString& table)
{
    SessionImpl& s = checked(session.impl_);
    if (s.level > 0)
        throw DbError(QStringLiteral("Indexy nelze obnovit uvnitř transakce."));
    const ContainerDecl& c = s.container_of_table(table);
    const TableDecl* decl = c.find_table(table);
    const AttachedFile& f = s.file_of(c);
    const QList<SessionInfo> others = session.other_sessions(c.name());
    if (!others.isEmpty()) {
        QStringList who;
        for (const SessionInfo& i : others)
            who << (i.user.isEmpty() ? i.computer
                                     : i.user + QStringLiteral(" (") + i.computer + u')');
        who.removeDuplicates();
        return { ReindexStatus::in_use,
            QStringLiteral("Tabulka %1 je sdílena jiným uživatelem: %2.")
                .arg(decl->name(), who.join(QStringLiteral(", "))) };
    }
    try {
        auto db = open_connection(f.file, s.options.busy_timeout_ms);
        db->exec("BEGIN IMMEDIATE");
        try {
            // Re-indexing reorganises the table: the rows marked deleted go for good (their
            // record numbers are never given again).
            detail::exec(*db,
                QStringLiteral("DELETE FROM %1 WHERE \"_deleted\" = 1")
                    .arg(quoted(base_table(decl->name()))));
            rebuild_indexes(*db, *decl);
            db->exec("COMMIT");
        } catch (...) {
            db->tryExec("ROLLBACK");
            throw;
        }
    } catch (const SQLite::Exception& e) {
        return { ReindexStatus::failed,
            engine_error(e,
                QStringLiteral("Indexy tabulky %1 nelze "
                               "obnovit")
                    .arg(decl->name()))
                .message() };
    } catch (const DbError& e) {
        return { ReindexStatus::failed, e.message() };
    }
    return {};
}

} // namespace kiv::db
