// Queries in SQL: result sets (typed by the declared fields, hints or their values), single
// values, statements run, result sets published as temporary tables, and what a session can read.
#include "platform/db/error.h"
#include "platform/db/session_impl.h"

#include <QRegularExpression>
#include <algorithm>
#include <sqlite3.h>

namespace kiv::db {

using namespace detail;

// --- queries -----------------------------------------------------------------------------------

namespace {

// Free tables named in a statement are attached first, so SQL can read them like the others.
// True when every one it names is attached now (files stay attached until the session ends,
// so a kept statement's text need not be looked through again).
bool attach_named_free_tables(SessionImpl& s, const QString& sql)
{
    if (s.location.program_folder.isEmpty())
        return true;
    // Inside a transaction nothing is attached. The answer false leaves the statement unmarked, so
    // the same text is looked through when it next runs at level 0.
    if (s.level > 0)
        return false;
    if (const CachedStatement* kept = s.statements.find(sql); kept && kept->free_tables_attached)
        return true;
    // The scan knows no SQL: words in string literals and column names match as well, and the
    // catalog decides which of them are free tables.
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
        // The map is emptied whole when a new text meets 1024 kept ones, which bounds its memory.
        // The iterator is dead after that and is set again by the insert.
        if (number_uses.size() >= 1024)
            number_uses.clear();
        // What is kept for a text depends on published_numbers too, which is why publish() empties
        // the map. Parameters change from call to call and are checked each time below.
        it = number_uses.insert(sql, check_number_literals(*catalog, sql, published_numbers));
    }
    check_number_params(*it, params);
}

ResultSet Session::query(
    const QString& sql, const Params& params, const ColumnHints& hints, const QString& name)
{
    SessionImpl& s = checked(impl_);
    s.check_numbers(sql, params);
    // This comes before compiling, since SQLite refuses a statement that names a table it cannot
    // see.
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
        // An entry without a Field marks a computed column; a hint below overrides even a declared
        // type.
        QList<std::optional<Field>> typed = shape.declared;
        rs.columns_ = shape.plain_columns;
        for (int i = 0; i < n && !hints.isEmpty(); ++i) {
            if (const Field* f = hint_for(hints, shape.names[i])) {
                // The hint gives the type, while the result column keeps its own name: a hint
                // TOTAL for a column total yields a field total.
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
            // The Field decides the meaning of a stored integer: 1500000 reads as 1.5 in a number
            // column, but stays 1500000 in an untyped one.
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
    // No row gives the same empty Value as an SQL NULL, so the caller cannot tell the two apart.
    // The whole result is read although one value is used.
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
        // The difference of the running total counts rows changed by triggers too, and is 0 for
        // statements such as CREATE TABLE, where sqlite3_changes would still report the previous
        // write.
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
    // The DELETE goes to the base table, _osoby for Osoby, in the schema of the container's file.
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
        // The temp prefix matters: without it SQLite would go on to a table of the same name in
        // another attached file and drop that one.
        detail::exec(s.conn(), QStringLiteral("DROP TABLE IF EXISTS %1").arg(t));
        QStringList cols, marks;
        for (const Field& f : set.columns()) {
            // These type texts are the ones field_from_declared_type() reads back, so the fields
            // can be recovered from the table.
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
        // Kept checks were made against the former number columns, and any text may name this
        // table, so all of them go.
        s.number_uses.clear();
        detail::exec(s.conn(),
            QStringLiteral("CREATE TEMP TABLE %1 (%2)")
                .arg(quoted(set.name().toLower()), cols.join(QStringLiteral(", "))));
        Stmt ins(s.conn(),
            QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(t, marks.join(QStringLiteral(", "))));
        for (int r = 0; r < set.row_count(); ++r) {
            // SQLite refuses to bind to a statement that has run and not been reset. Clearing also
            // keeps a value of the previous row from showing through where a row binds nothing.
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
    // Only files of the session are looked through, so a free table not attached yet is reported
    // as absent. The match is on the name in the schema: osoby does not find _osoby.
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

} // namespace kiv::db
