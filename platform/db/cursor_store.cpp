// Storing a cursor's buffer: the field and row rules, other sessions' record locks, the conflict
// check against the disk rows, the writes in one short transaction, and the engine's refusals as
// store results.
#include "platform/db/cursor_moves.h"
#include "platform/db/error.h"

#include <algorithm>
#include <sqlite3.h>

namespace kiv::db {

using namespace detail;

// --- store -----------------------------------------------------------------------------------

namespace {

QString parse_field_of(const QString& message)
{
    // "UNIQUE constraint failed: _kmen.cprac" / "NOT NULL constraint failed: _kmen.jmeno"
    const qsizetype colon = message.indexOf(QStringLiteral("failed: "));
    if (colon < 0)
        return {};
    QString rest = message.mid(colon + 8).section(u',', 0, 0).trimmed();
    if (rest.startsWith(QStringLiteral("index ")))
        return {};
    return rest.section(u'.', -1);
}

StoreResult refusal_from(const SQLite::Exception& e, std::int64_t recno)
{
    StoreResult r;
    r.recno = recno;
    r.engine_code = e.getExtendedErrorCode();
    r.engine_text = QString::fromUtf8(e.what());
    // A refusal the clerk can meet (another PC holding the data, a full disk) in Czech; the
    // engine's text stays in engine_text.
    QString czech = engine_refusal_text(r.engine_code);
    if (!czech.isEmpty())
        czech[0] = czech[0].toUpper();
    r.message = czech.isEmpty() ? r.engine_text : czech;
    switch (r.engine_code) {
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_PRIMARYKEY:
        r.cause = StoreCause::unique;
        r.field = parse_field_of(r.engine_text);
        return r;
    case SQLITE_CONSTRAINT_NOTNULL:
        r.cause = StoreCause::null_value;
        r.field = parse_field_of(r.engine_text);
        return r;
    case SQLITE_CONSTRAINT_TRIGGER:
        r.cause = StoreCause::trigger;
        return r;
    default:
        break;
    }
    const int primary = r.engine_code & 0xff;
    r.cause = (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) ? StoreCause::locked
                                                                   : StoreCause::engine;
    return r;
}

QString holder_text(const SessionInfo& h)
{
    return h.user.isEmpty() ? h.computer : h.user + QStringLiteral(" (") + h.computer + u')';
}

// Field and row rules of the rows to store (deletions are not validated).
std::optional<StoreResult> check_rules(const CursorState& c, const QList<std::int64_t>& ids)
{
    const auto& fields = c.decl->fields();
    for (std::int64_t id : ids) {
        const BufferedRow& e = c.buffer.at(id);
        if (e.current.deleted())
            continue;
        for (int i = 0; i < fields.size(); ++i) {
            const FieldRule* rule = c.decl->rule_of(i);
            if (!rule || (!e.appended && !e.field_changed(i)))
                continue;
            const QString msg = (*rule)(e.current.value(i));
            if (!msg.isEmpty()) {
                StoreResult r;
                r.cause = StoreCause::field_rule;
                r.recno = id;
                r.field = fields[i].name;
                r.message = msg;
                return r;
            }
        }
        for (const RowRule& rule : c.decl->row_rules()) {
            const QString msg = rule(e.current);
            if (!msg.isEmpty()) {
                StoreResult r;
                r.cause = StoreCause::row_rule;
                r.recno = id;
                r.message = msg;
                return r;
            }
        }
    }
    return std::nullopt;
}

struct Attempt
{
    StoreResult result;
    bool retry = false; // refused by another session's record lock: worth another try
    QMap<std::int64_t, std::int64_t> new_recnos;
};

Attempt attempt_store(CursorState& c, const QList<std::int64_t>& ids, Force force)
{
    SessionImpl& s = c.sess();
    SQLite::Database& db = s.conn();
    const bool nested = s.level > 0;
    Attempt a;
    try {
        if (nested)
            s.run(QStringLiteral("SAVEPOINT kiv_store"));
        else
            s.begin_reserving({ c.schema });
    } catch (const SQLite::Exception& e) {
        a.result = refusal_from(e, ids.first());
        return a;
    }
    auto undo = [&] {
        if (nested) {
            db.tryExec("ROLLBACK TO kiv_store");
            db.tryExec("RELEASE kiv_store");
        } else {
            db.tryExec("ROLLBACK");
        }
    };
    const QString table = c.decl->name();
    const auto& fields = c.decl->fields();
    try {
        // Record locks of other sessions (the whole table's lock stops appends too).
        for (std::int64_t id : ids) {
            const BufferedRow& e = c.buffer.at(id);
            if (e.appended && e.current.deleted())
                continue;
            // An append meets only a lock of the whole table (recno -1 matches no row lock).
            if (auto h = s.lock_by_other(c.schema, table, e.appended ? -1 : id)) {
                undo();
                a.result.cause = StoreCause::locked;
                a.result.recno = id;
                a.result.message = QStringLiteral("Záznam č. %1 tabulky %2 má uzamknutý %3.")
                                       .arg(id)
                                       .arg(table, holder_text(*h));
                a.retry = true;
                return a;
            }
        }
        // Conflicts: the disk row differs from the one this session began with. A row another
        // session deleted meanwhile is refused by a forced store too (unless this one deletes
        // it as well): an edit written into a deleted row would be lost from every view.
        {
            for (std::int64_t id : ids) {
                const BufferedRow& e = c.buffer.at(id);
                if (e.appended)
                    continue;
                const auto disk = fetch_recno(c, id, false);
                const bool gone = !disk || (disk->row.deleted() && !e.original.deleted());
                if (force == Force::yes && (!gone || e.current.deleted()))
                    continue;
                RowConflict rc;
                rc.recno = id;
                bool differs = false;
                if (!disk) {
                    rc.deleted_on_disk = true; // gone altogether: taken as deleted
                    differs = true;
                } else {
                    rc.deleted_on_disk = disk->row.deleted() && !e.original.deleted();
                    differs = disk->row.deleted() != e.original.deleted();
                }
                for (int i = 0; i < fields.size(); ++i) {
                    FieldConflict fc;
                    fc.field = fields[i].name;
                    fc.original = e.original.value(i);
                    fc.buffer = e.current.value(i);
                    fc.disk = disk ? disk->row.value(i) : Value::empty_of(fields[i].type);
                    fc.changed_by_user = !(fc.buffer == fc.original);
                    fc.changed_on_disk = !(fc.disk == fc.original);
                    differs = differs || fc.changed_on_disk;
                    rc.fields.append(fc);
                }
                if (differs)
                    a.result.conflicts.append(rc);
            }
            if (!a.result.conflicts.isEmpty()) {
                undo();
                a.result.cause = StoreCause::conflict;
                a.result.recno = a.result.conflicts.first().recno;
                return a;
            }
        }
        // Writes: appends whole, edits only in the fields this session changed.
        for (std::int64_t id : ids) {
            const BufferedRow& e = c.buffer.at(id);
            if (e.appended) {
                if (e.current.deleted())
                    continue;
                QStringList cols, marks;
                for (const Field& f : fields) {
                    cols << quoted(f.name);
                    marks << QStringLiteral("?");
                }
                s.run(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                          .arg(c.base(), cols.join(QStringLiteral(", ")),
                              marks.join(QStringLiteral(", "))),
                    e.current.values());
                a.new_recnos.insert(id, sqlite3_last_insert_rowid(db.getHandle()));
            } else {
                QStringList sets;
                Params p;
                for (int i = 0; i < fields.size(); ++i) {
                    if (e.field_changed(i)) {
                        sets << quoted(fields[i].name) + QStringLiteral(" = ?");
                        p << e.current.value(i);
                    }
                }
                if (e.current.deleted() != e.original.deleted()) {
                    sets << QStringLiteral("\"_deleted\" = ?");
                    p << Value(e.current.deleted() ? 1 : 0);
                }
                if (sets.isEmpty())
                    continue;
                p << Value(id);
                s.run(QStringLiteral("UPDATE %1 SET %2 WHERE \"_recno\" = ?")
                          .arg(c.base(), sets.join(QStringLiteral(", "))),
                    p);
            }
            a.result.stored_rows++;
        }
        s.run(nested ? QStringLiteral("RELEASE kiv_store") : QStringLiteral("COMMIT"));
    } catch (const SQLite::Exception& e) {
        undo();
        a.new_recnos.clear();
        a.result = refusal_from(e, ids.first());
        return a;
    }
    return a;
}

} // namespace

StoreResult Cursor::store(StoreScope scope, Force force)
{
    CursorState& c = st();
    const bool current_only = scope == StoreScope::current_row
        || (scope == StoreScope::by_mode && c.mode == BufferMode::row);
    QList<std::int64_t> ids;
    if (current_only) {
        if (changed())
            ids << c.disk.recno();
    } else {
        ids = changed_recnos();
    }
    if (ids.isEmpty())
        return {};
    if (auto refusal = check_rules(c, ids))
        return *refusal;

    SessionImpl& s = c.sess();
    Attempt a;
    for (int attempt = 0;; ++attempt) {
        a = attempt_store(c, ids, force);
        if (!a.retry || attempt >= s.options.lock_retries)
            break;
        s.sleep_retry();
    }
    if (!a.result.ok())
        return a.result;

    // Stored: the buffer of these rows is clear; appended rows have their record numbers.
    const std::int64_t cur = c.pos == CursorState::on_row ? c.disk.recno() : 0;
    for (std::int64_t id : ids) {
        c.buffer.erase(id);
        c.appended.removeAll(id);
    }
    // Rows stored in place reach a grid as the session's writes (it reads those rows again);
    // appended rows change the list of rows itself.
    if (std::any_of(ids.cbegin(), ids.cend(), [](std::int64_t id) { return id < 0; }))
        ++c.edits;
    if (c.pos == CursorState::on_row) {
        if (cur < 0 && a.new_recnos.contains(cur)) {
            c.disk.set_recno(a.new_recnos.value(cur));
            reread_current(c);
        } else if (cur < 0 && !c.buffer.count(cur)) {
            c.pos = CursorState::at_eof; // an appended row deleted before it was stored
        } else if (cur > 0) {
            reread_current(c);
        }
    }
    return a.result;
}

} // namespace kiv::db
