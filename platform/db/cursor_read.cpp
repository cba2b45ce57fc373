// Reading through a cursor: the current row's values, a row by its record number, every visible
// row or only their record numbers and shown fields (for grids), and the stamp that tells a grid
// when to read again.
#include "platform/db/cursor_moves.h"
#include "platform/db/error.h"

#include <sqlite3.h>

namespace kiv::db {

using namespace detail;

Value Cursor::value(QAnyStringView field) const
{
    const CursorState& c = st();
    return value_of(c, field_index_or_throw(c, field));
}

// Off a row the result still has the declaration's fields, with record number 0 and empty values.
// On a row the buffered copy wins over c.disk, so changes not yet stored are seen.
Row Cursor::row() const
{
    const CursorState& c = st();
    if (c.pos != CursorState::on_row)
        return Row(c.decl, 0, false, empty_values(*c.decl));
    auto it = c.buffer.find(c.disk.recno());
    return it != c.buffer.end() ? it->second.current : c.disk;
}

Row Cursor::read(std::int64_t recno) const
{
    // Negative record numbers belong to appended rows not yet stored, which exist only in the
    // buffer. For them the table is not asked, and a row that is unknown or already deleted gives
    // a default Row.
    const CursorState& c = st();
    auto it = c.buffer.find(recno);
    if (recno < 0)
        return it != c.buffer.end() && !it->second.current.deleted() ? it->second.current : Row();
    // The table is asked even when the buffer holds the row: the fetch decides whether there is a
    // row to give, the buffer only which values it has.
    if (auto f = fetch_recno(c, recno, true))
        return it != c.buffer.end() ? it->second.current : f->row;
    return {};
}

QList<Row> Cursor::rows() const
{
    const CursorState& c = st();
    const Where w = live_where(c);
    QList<Row> out;
    try {
        // The four texts go in by one arg() call, which replaces the markers in a single pass, so
        // a percent sign inside the filter text is not taken for a marker.
        StatementCache::Lease q = c.sess().cached(
            QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %4")
                .arg(select_list(c), c.base(), w.sql, order_clause(c, false)));
        bind_all(q.handle(), w.params);
        sqlite3_stmt* h = q.handle();
        const auto& fields = c.decl->fields();
        while (q.step()) {
            const std::int64_t r = sqlite3_column_int64(h, 0);
            auto it = c.buffer.find(r);
            // The engine sorts and filters by the stored values and only then is the buffered row
            // put in. A row whose key was edited therefore keeps its old place until it is stored.
            if (it != c.buffer.end()) {
                out.append(it->second.current);
                continue;
            }
            QList<Value> values;
            values.reserve(fields.size());
            // Column 0 of the select list is the record number and the declared fields begin at
            // column 2, so field 0 is read from column 2 and field 3 from column 5. A change of
            // select_list must keep this offset.
            for (int i = 0; i < fields.size(); ++i)
                values.append(read_value(h, 2 + i, fields[i]));
            out.append(Row(c.decl, r, false, std::move(values)));
        }
    } catch (const SQLite::Exception& e) {
        raise(e, QStringLiteral("Tabulku %1 nelze číst").arg(c.decl->name()));
    }
    // Appended rows are not in the table, so they follow the stored ones in the order of
    // c.appended, whatever the cursor's order is.
    for (std::int64_t r : c.appended)
        if (visible_appended(c, r))
            out.append(c.buffer.at(r).current);
    return out;
}

// Uses the same filter, order and tail of appended rows as rows(), so over unchanged data both
// lists agree position by position. The negative numbers at the end can be passed on to read() and
// read_fields().
QList<std::int64_t> Cursor::recnos() const
{
    const CursorState& c = st();
    const Where w = live_where(c);
    QList<std::int64_t> out;
    try {
        StatementCache::Lease q = c.sess().cached(
            QStringLiteral("SELECT \"_recno\" FROM %1 WHERE %2 ORDER BY %3")
                .arg(c.base(), w.sql, order_clause(c, false)));
        bind_all(q.handle(), w.params);
        while (q.step())
            out.append(sqlite3_column_int64(q.handle(), 0));
    } catch (const SQLite::Exception& e) {
        raise(e, QStringLiteral("Tabulku %1 nelze číst").arg(c.decl->name()));
    }
    for (std::int64_t r : c.appended)
        if (visible_appended(c, r))
            out.append(r);
    return out;
}

// Gives one entry for each requested number, in the order of the request, so the caller can pair
// the two lists by position. A number without a row to show gives an empty list and is not left
// out.
QList<QList<Value>> Cursor::read_fields(
    const QList<std::int64_t>& recnos, const QList<int>& fields) const
{
    const CursorState& c = st();
    const auto& all = c.decl->fields();
    QStringList cols;
    // Field numbers are checked before the query is built, because they index the declaration here
    // and again when the values are read.
    for (int f : fields) {
        if (f < 0 || f >= all.size())
            throw DbError(QStringLiteral("Tabulka %1 nemá pole č. %2.").arg(c.decl->name()).arg(f));
        cols << quoted(all[f].name);
    }
    QList<QList<Value>> out;
    out.reserve(recnos.size());
    try {
        // With no fields asked for, the constant 1 keeps the SELECT valid; the row's list of
        // values then stays empty.
        const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE \"_recno\" = ? AND "
                                           "\"_deleted\" = 0")
                                .arg(cols.isEmpty() ? QStringLiteral("1") : cols.join(u", "),
                                    c.base());
        for (std::int64_t r : recnos) {
            QList<Value> values;
            // The buffer is looked up first, so unsaved edits and appended rows show. A negative
            // number the buffer does not hold gets no query, just the empty list.
            if (auto it = c.buffer.find(r); it != c.buffer.end()) {
                for (int f : fields)
                    values.append(it->second.current.value(f));
            } else if (r > 0) {
                StatementCache::Lease q = c.sess().cached(sql);
                bind(q.handle(), 1, Value(r));
                // Result column i holds the i-th requested field, not the i-th declared one: for
                // fields {4, 1} column 0 is read as field 4 and column 1 as field 1.
                if (q.step())
                    for (int i = 0; i < fields.size(); ++i)
                        values.append(read_value(q.handle(), i, all[fields[i]]));
            }
            out.append(std::move(values));
        }
    } catch (const SQLite::Exception& e) {
        raise(e, QStringLiteral("Tabulku %1 nelze číst").arg(c.decl->name()));
    }
    return out;
}

Cursor::DataState Cursor::data_state() const
{
    const CursorState& c = st();
    SessionImpl& s = c.sess();
    try {
        // SQLite changes data_version when another connection commits to this database, but not
        // for commits of this connection. That is why the session's own writes and the cursor's
        // edits are counted beside it.
        const std::uint64_t version = std::uint64_t(s.scalar_int(
            QStringLiteral("PRAGMA %1.data_version").arg(quoted(c.schema))));
        return { version, s.writes_of(c.schema, base_table(c.decl->name())), c.edits };
    } catch (const SQLite::Exception& e) {
        raise(e, QStringLiteral("Tabulku %1 nelze číst").arg(c.decl->name()));
    }
}

// Folds the three counters of data_state() into one number, with unsigned arithmetic that may
// wrap. Stamps can only be compared for equality; a larger one is not a later one.
std::uint64_t Cursor::data_stamp() const
{
    const DataState d = data_state();
    // Mixed so that a move of any of the three changes the stamp.
    std::uint64_t h = d.version * 0x9E3779B97F4A7C15ull;
    h ^= d.own_writes + 0x632BE59BD9B4E019ull + (h << 6) + (h >> 2);
    h ^= d.edits + 0x94D049BB133111EBull + (h << 6) + (h >> 2);
    return h;
}

// Expects the own_writes number of an earlier data_state(). Both ask the session with the same
// schema and base table, so the number and the list belong together. A result without a value is
// not the same as an empty list, and callers must tell them apart.
std::optional<QList<std::int64_t>> Cursor::own_writes_since(std::uint64_t own_writes) const
{
    const CursorState& c = st();
    return c.sess().writes_since(c.schema, base_table(c.decl->name()), own_writes);
}

// Keeps those of the given records that the cursor's filter lets through, sorted in its order.
// Only the table is asked, so appended rows not yet stored do not come back, and a number given
// twice comes back once.
QList<std::int64_t> Cursor::listed_in_order(const QList<std::int64_t>& recnos) const
{
    const CursorState& c = st();
    QList<std::int64_t> out;
    if (recnos.isEmpty())
        return out;
    Where w = live_where(c);
    QStringList marks;
    // The record numbers are added behind the filter's own parameters because the IN list stands
    // behind the filter in the SQL; binding goes by position. Three numbers give "?, ?, ?", so the
    // statement text differs with the length of the list.
    for (std::int64_t r : recnos) {
        marks << QStringLiteral("?");
        w.params << Value(r);
    }
    try {
        StatementCache::Lease q = c.sess().cached(
            QStringLiteral("SELECT \"_recno\" FROM %1 WHERE %2 AND \"_recno\" IN (%3) ORDER BY %4")
                .arg(c.base(), w.sql, marks.join(u", "), order_clause(c, false)));
        bind_all(q.handle(), w.params);
        while (q.step())
            out.append(sqlite3_column_int64(q.handle(), 0));
    } catch (const SQLite::Exception& e) {
        raise(e, QStringLiteral("Tabulku %1 nelze číst").arg(c.decl->name()));
    }
    return out;
}

} // namespace kiv::db
