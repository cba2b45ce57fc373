/*
 * Brings a container file's SQLite schema in line with its declaration. ensure_schema opens its
 * own connection, compares the version, trigger form and table hashes kept in the meta table with
 * the declaration, and runs upgrade in one transaction if they differ. upgrade goes in a fixed
 * order: tables and columns, views and triggers, migration steps, indexes, and at the end the
 * version that records success. Files that passed are remembered for the life of the process;
 * check_version takes an entry out again when it finds the file older than the declaration.
 */
#include "platform/db/schema.h"

#include "platform/db/error.h"
#include "platform/db/sql.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <algorithm>
#include <sqlite3.h>

namespace kiv::db::detail {

namespace {

QSet<QString>& checked_files()
{
    static QSet<QString> files;
    return files;
}

// Links and relative parts are resolved, so one file reached by two paths gives one key.
// canonicalFilePath is empty for a file that does not exist, hence the absolute path until then.
// With the version in the key, a declaration of another version is checked on its own.
QString file_key(const QString& file, const ContainerDecl& c)
{
    const QFileInfo fi(file);
    const QString path = fi.exists() ? fi.canonicalFilePath() : fi.absoluteFilePath();
    return path + u'|' + c.name() + u'|' + QString::number(c.version());
}

// What the view, the triggers and the indexes are built from: a change of it rebuilds them.
QString shape_of(const TableDecl& t)
{
    // Names are lower-cased, so a change of letter case alone rebuilds nothing, but the order of
    // fields and tags counts. A field Name of width 10 without decimals adds "name:", its type
    // letter and "10,0;". The triggers' text is not covered; trigger_form stands for it.
    QString s;
    for (const Field& f : t.fields())
        s += f.name.toLower() + u':' + QLatin1Char(char(f.type)) + QString::number(f.width) + u','
            + QString::number(f.decimals) + u';';
    s += QStringLiteral("|live|"); // the index of live rows
    for (const Tag& g : t.tags())
        s += g.name.toLower() + u':' + g.fields.join(u',').toLower() + u':' + g.expression + u':'
            + (g.order == Order::czech ? u'c' : u'm') + (g.unique == Unique::yes ? u'u' : u'n')
            + u';';
    return QString::fromLatin1(
        QCryptographicHash::hash(s.toUtf8(), QCryptographicHash::Sha1).toHex());
}

bool table_exists(SQLite::Database& db, const QString& name)
{
    return scalar_int(db,
               QStringLiteral("SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND "
                              "name = ?"),
               { Value(name) })
        > 0;
}

// A missing key gives a null string. The callers lean on that: toInt() makes it version 0, and it
// equals neither trigger_form nor a hash, so the file counts as out of date.
QString meta_value(SQLite::Database& db, const QString& key)
{
    Stmt st(db,
        QStringLiteral("SELECT value FROM %1 WHERE key = ?")
            .arg(quoted(QString::fromLatin1(meta_table))));
    bind(st, 1, Value(key));
    if (!st.step())
        return {};
    return st.text(0);
}

void set_meta(SQLite::Database& db, const QString& key, const QString& value)
{
    exec(db,
        QStringLiteral("INSERT OR REPLACE INTO %1 (key, value) VALUES (?, ?)")
            .arg(quoted(QString::fromLatin1(meta_table))),
        { Value(key), Value(value) });
}

[[noreturn]] void newer_file(const QString& file, const ContainerDecl& c, int file_version)
{
    throw DbError(QStringLiteral("Databáze %1 (%2) má verzi %3, kterou tato verze programu "
                                 "nezná (zná nejvýše verzi %4). Použijte novější verzi programu.")
                      .arg(c.name(), QDir::toNativeSeparators(file))
                      .arg(file_version)
                      .arg(c.version()));
}

QStringList existing_columns(SQLite::Database& db, const QString& base)
{
    QStringList names;
    Stmt st(db, QStringLiteral("PRAGMA table_info(%1)").arg(quoted(base)));
    while (st.step())
        names << st.text(1).toLower();
    return names;
}

void create_bookkeeping(SQLite::Database& db)
{
    exec(db,
        QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (key TEXT PRIMARY KEY, value TEXT NOT "
                       "NULL)")
            .arg(quoted(QString::fromLatin1(meta_table))));
    exec(db,
        QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (token TEXT PRIMARY KEY, computer TEXT "
                       "NOT NULL, user TEXT NOT NULL, pid INTEGER NOT NULL, started INTEGER "
                       "NOT NULL, heartbeat INTEGER NOT NULL)")
            .arg(quoted(QString::fromLatin1(sessions_table))));
    exec(db,
        QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (tbl TEXT NOT NULL, recno INTEGER NOT "
                       "NULL, session TEXT NOT NULL, computer TEXT NOT NULL, user TEXT NOT "
                       "NULL, taken INTEGER NOT NULL, PRIMARY KEY (tbl, recno))")
            .arg(quoted(QString::fromLatin1(locks_table))));
}

// The form of the views' triggers; a file whose triggers are of another form gets them again.
constexpr const char* trigger_form = "2";

// Texts are cut to the width and lose trailing blanks also when written by plain SQL; numbers
// are rounded half away from zero to the field's decimals, as a store rounds them (a value
// worked out in SQL, such as a share of an amount, never keeps more places than the field has).
QString stored_form(const Field& f, const QString& expr)
{
    switch (f.type) {
    case FieldType::text:
        // The cut comes before the trim: with width 3, 'ab cd' is cut to 'ab ' and stored as 'ab'.
        // Trimming first would leave the blank that the cut brings to the end.
        return QStringLiteral("rtrim(substr(coalesce(%1, ''), 1, %2), ' ')").arg(expr).arg(f.width);
    case FieldType::number: {
        // Numbers are stored as integers in Decimal's smallest unit, so one unit of the field's
        // last place is 10 to the power of scale minus decimals. With scale or more decimals the
        // step stays 1 and integers need no rounding.
        std::int64_t step = 1;
        for (int i = f.decimals; i < decimal::Decimal::scale; ++i)
            step *= 10;
        // A fraction of a millionth (a product with a float) is rounded like the rest.
        if (step == 1)
            return QStringLiteral("CASE WHEN typeof(%1) = 'real' THEN CAST(round(%1) AS INTEGER) "
                                  "ELSE coalesce(%1, 0) END")
                .arg(expr);
        // Integer division in SQLite cuts toward zero and the remainder keeps the sign, so the
        // correction follows the sign. With step 10000, 12345678 gives 1234 remainder 5678 and is
        // stored as 12350000; -15000 gives -1 remainder -5000 and is stored as -20000. Exact
        // multiples pass unchanged and NULL becomes 0.
        return QStringLiteral("CASE WHEN typeof(%1) = 'integer' AND %1 % %2 <> 0 THEN (%1 / %2 + "
                              "CASE WHEN abs(%1 % %2) * 2 >= %2 THEN (%1 > 0) - (%1 < 0) ELSE 0 "
                              "END) * %2 WHEN typeof(%1) = 'real' THEN CAST(round(%1 / %2.0) AS "
                              "INTEGER) * %2 ELSE coalesce(%1, 0) END")
            .arg(expr)
            .arg(step);
    }
    default:
        return QStringLiteral("coalesce(%1, %2)").arg(expr, empty_literal(f));
    }
}

// Plain SQL works on a view under the table's own name, and the triggers turn writes to it into
// writes to the base table. Dropping a view drops its triggers too, so the CREATE TRIGGER
// statements meet no leftovers.
void rebuild_view_and_triggers(SQLite::Database& db, const TableDecl& t)
{
    const QString view = quoted(t.name().toLower());
    const QString base = quoted(base_table(t.name()));
    const QString prefix = base_table(t.name()) + QStringLiteral("__tr_");
    exec(db, QStringLiteral("DROP VIEW IF EXISTS %1").arg(view));
    QStringList cols;
    for (const Field& f : t.fields())
        cols << quoted(f.name);
    // The view must show _recno, because the update and delete triggers find the stored row by
    // OLD._recno.
    exec(db,
        QStringLiteral("CREATE VIEW %1 AS SELECT %2, \"_recno\" FROM %3 WHERE \"_deleted\" = 0")
            .arg(view, cols.join(QStringLiteral(", ")), base));

    QStringList values, sets;
    for (const Field& f : t.fields()) {
        values << stored_form(f, QStringLiteral("NEW.") + quoted(f.name));
        sets << quoted(f.name) + QStringLiteral(" = ")
                + stored_form(f, QStringLiteral("NEW.") + quoted(f.name));
    }
    exec(db,
        QStringLiteral("CREATE TRIGGER %1 INSTEAD OF INSERT ON %2 BEGIN INSERT INTO %3 (%4) "
                       "VALUES (%5); END")
            .arg(quoted(prefix + QStringLiteral("ins")), view, base,
                cols.join(QStringLiteral(", ")), values.join(QStringLiteral(", "))));
    // Setting all the fields suits a partial UPDATE too: NEW holds the current value of each
    // column the statement does not name.
    exec(db,
        QStringLiteral("CREATE TRIGGER %1 INSTEAD OF UPDATE ON %2 BEGIN UPDATE %3 SET %4 "
                       "WHERE \"_recno\" = OLD.\"_recno\"; END")
            .arg(quoted(prefix + QStringLiteral("upd")), view, base,
                sets.join(QStringLiteral(", "))));
    // Deleting marks the row deleted; nothing removes rows.
    exec(db,
        QStringLiteral("CREATE TRIGGER %1 INSTEAD OF DELETE ON %2 BEGIN UPDATE %3 SET "
                       "\"_deleted\" = 1 WHERE \"_recno\" = OLD.\"_recno\"; END")
            .arg(quoted(prefix + QStringLiteral("del")), view, base));
}

class Editor : public SchemaEditor
{
public:
    Editor(SQLite::Database& db, int old_version)
        : db_(db)
        , old_(old_version)
    {
    }
    // The qualified name is needed, for this method hides the free function exec. Steps run on the
    // connection that holds the upgrade's transaction, so a step that throws undoes the whole
    // upgrade.
    void exec(const QString& sql, const Params& params) override { detail::exec(db_, sql, params); }
    int old_version() const override { return old_; }

private:
    SQLite::Database& db_;
    int old_;
};

// Only reads, so a matching file is accepted without a write lock. The meta table is looked for
// first, since meta_value cannot compile its statement without it. A newer version throws, because
// false would lead to upgrade.
bool up_to_date(SQLite::Database& db, const QString& file, const ContainerDecl& c)
{
    if (!table_exists(db, QString::fromLatin1(meta_table)))
        return false;
    const int version = meta_value(db, QStringLiteral("version")).toInt();
    if (version > c.version())
        newer_file(file, c, version);
    if (version != c.version())
        return false;
    if (meta_value(db, QStringLiteral("triggers")) != QLatin1String(trigger_form))
        return false;
    for (const auto& t : c.tables())
        if (meta_value(db, QStringLiteral("shape:") + t->name().toLower()) != shape_of(*t))
            return false;
    return true;
}

void upgrade(SQLite::Database& db, const QString& file, const ContainerDecl& c)
{
    create_bookkeeping(db);
    // Read again under the write lock: another process may have upgraded the file since up_to_date
    // looked. The version then equals the declared one and no step runs twice.
    const int old_version = meta_value(db, QStringLiteral("version")).toInt();
    if (old_version > c.version())
        newer_file(file, c, old_version);
    const bool old_triggers
        = meta_value(db, QStringLiteral("triggers")) != QLatin1String(trigger_form);
    QList<const TableDecl*> reshaped;
    for (const auto& tp : c.tables()) {
        const TableDecl& t = *tp;
        const QString base = base_table(t.name());
        bool changed = false;
        if (!table_exists(db, base)) {
            QStringList cols;
            cols << QStringLiteral("\"_recno\" INTEGER PRIMARY KEY AUTOINCREMENT");
            for (const Field& f : t.fields())
                cols << column_definition(f);
            cols << QStringLiteral("\"_deleted\" INTEGER NOT NULL DEFAULT 0 CHECK (\"_deleted\" IN "
                                   "(0, 1))");
            exec(db,
                QStringLiteral("CREATE TABLE %1 (%2)")
                    .arg(quoted(base), cols.join(QStringLiteral(", "))));
            changed = true;
        } else {
            // Columns are only added. One no longer declared stays in the file, and one with a new
            // width keeps its definition; the new width takes effect through the rebuilt triggers.
            const QStringList have = existing_columns(db, base);
            for (const Field& f : t.fields()) {
                if (!have.contains(f.name.toLower())) {
                    exec(db,
                        QStringLiteral("ALTER TABLE %1 ADD COLUMN %2")
                            .arg(quoted(base), column_definition(f)));
                    changed = true;
                }
            }
        }
        // The view is rebuilt before the migrations, so a step can write through it, while the
        // indexes wait in reshaped. A table whose triggers alone are of another form keeps its
        // indexes.
        if (changed
            || meta_value(db, QStringLiteral("shape:") + t.name().toLower()) != shape_of(t)) {
            rebuild_view_and_triggers(db, t);
            reshaped.append(&t);
        } else if (old_triggers) {
            rebuild_view_and_triggers(db, t);
        }
    }
    if (old_version > 0) {
        // Sorted in a copy, with steps to the same version kept in declared order. From version 3
        // to 5, the steps to 4 and 5 run and those to 3 or 6 do not.
        auto steps = c.migrations();
        std::stable_sort(steps.begin(), steps.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
        Editor editor(db, old_version);
        for (const auto& [to, step] : steps)
            if (to > old_version && to <= c.version())
                step(editor);
    }
    // The indexes after the steps, so that a step can first make older rows fit a new unique
    // tag (two rows that the new key finds equal).
    for (const TableDecl* t : reshaped) {
        // Throws when two live rows have equal keys under a unique tag, and the caller then rolls
        // everything back. The hash is stored after the indexes exist, so it vouches for them too.
        rebuild_indexes(db, *t);
        set_meta(db, QStringLiteral("shape:") + t->name().toLower(), shape_of(*t));
    }
    set_meta(db, QStringLiteral("triggers"), QString::fromLatin1(trigger_form));
    set_meta(db, QStringLiteral("version"), QString::number(c.version()));
    set_meta(db, QStringLiteral("container"), c.name());
}

} // namespace

void ensure_schema(const QString& file, const ContainerDecl& c, int busy_timeout_ms)
{
    const QString key = file_key(file, c);
    if (checked_files().contains(key))
        return;
    auto db = open_connection(file, busy_timeout_ms);
    try {
        // A file with tables but without our bookkeeping belongs to another program: it is
        // refused, not converted.
        if (!table_exists(*db, QString::fromLatin1(meta_table))
            && scalar_int(*db, QStringLiteral("SELECT count(*) FROM sqlite_schema")) > 0)
            throw DbError(QStringLiteral("Soubor %1 není databáze %2 tohoto programu.")
                              .arg(QDir::toNativeSeparators(file), c.name()),
                SQLITE_NOTADB,
                QStringLiteral("file has tables but no %1 table").arg(QLatin1String(meta_table)));
        if (!up_to_date(*db, file, c)) {
            // IMMEDIATE takes the write lock at the start, so of two processes that find the file
            // out of date, one upgrades while the other waits.
            db->exec("BEGIN IMMEDIATE");
            try {
                upgrade(*db, file, c);
                db->exec("COMMIT");
            } catch (...) {
                // tryExec does not throw when the rollback fails, so the first error is the one
                // passed on.
                db->tryExec("ROLLBACK");
                throw;
            }
        }
    } catch (const SQLite::Exception& e) {
        raise(e,
            QStringLiteral("Databázi %1 (%2) nelze připravit")
                .arg(c.name(), QDir::toNativeSeparators(file)));
    }
    // Worked out anew, since the file may not have existed when the first key was made. An
    // exception skips this line, so a failed file is checked again next time.
    checked_files().insert(file_key(file, c));
}

void check_version(SQLite::Database& db, const QString& schema, const QString& file,
    const ContainerDecl& c, int busy_timeout_ms)
{
    int version = 0;
    try {
        // The statement ends with the try block, before ensure_schema opens a second connection;
        // left open, it could hold a read lock on the file to be upgraded.
        Stmt st(db,
            QStringLiteral("SELECT value FROM %1 WHERE key = 'version'")
                .arg(qualified(schema, QString::fromLatin1(meta_table))));
        if (st.step())
            version = st.text(0).toInt();
    } catch (const SQLite::Exception&) {
        version = 0; // the bookkeeping is gone: the file was replaced
    }
    if (version > c.version())
        newer_file(file, c, version);
    // A missing version row counts as 0 and leads here too. The key has to go first, or
    // ensure_schema would return without looking at the file.
    if (version < c.version()) {
        checked_files().remove(file_key(file, c));
        ensure_schema(file, c, busy_timeout_ms);
    }
}

void forget_checked_schemas()
{
    checked_files().clear();
}

void rebuild_indexes(SQLite::Database& db, const TableDecl& t)
{
    const QString base = base_table(t.name());
    QStringList existing;
    {
        // Indexes without SQL text are those SQLite made itself for a key, and they cannot be
        // dropped. The names are gathered and the statement ended first, because SQLite refuses to
        // drop an index while a SELECT is still running on the connection.
        Stmt st(db,
            "SELECT name FROM sqlite_schema WHERE type = 'index' AND tbl_name "
            "= ? AND sql IS NOT NULL");
        bind(st, 1, Value(base));
        while (st.step())
            existing << st.text(0);
    }
    for (const QString& name : existing)
        exec(db, QStringLiteral("DROP INDEX %1").arg(quoted(name)));
    // The live rows in record-number order: the first row, a grid's list of rows and a count
    // never walk the rows marked deleted nor read the wide rows themselves.
    exec(db,
        QStringLiteral("CREATE INDEX %1 ON %2 (\"_recno\") WHERE \"_deleted\" = 0")
            .arg(quoted(base + QStringLiteral("___live")), quoted(base)));
    for (const Tag& tag : t.tags()) {
        // Over live rows only: a unique tag then ignores deleted rows.
        exec(db,
            QStringLiteral("CREATE %1INDEX %2 ON %3 (%4) WHERE \"_deleted\" = 0")
                .arg(tag.unique == Unique::yes ? QStringLiteral("UNIQUE ") : QString(),
                    quoted(index_name(t.name(), tag.name)), quoted(base),
                    tag_key_terms(t, tag).join(QStringLiteral(", "))));
    }
}

} // namespace kiv::db::detail
