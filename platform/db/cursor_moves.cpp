// Internal: how a cursor finds and reads rows of its table (see cursor_moves.h).
#include "platform/db/cursor_moves.h"

#include "platform/db/error.h"

#include <sqlite3.h>

namespace kiv::db {

using namespace detail;

// --- state -------------------------------------------------------------------------------------

SessionImpl& CursorState::sess() const
{
    // The session is held weakly, so a cursor does not keep it alive. Reads get their connection
    // through here, which is how using a cursor after its own or its session's closing becomes a
    // DbError.
    auto s = session.lock();
    if (closed || !s || s->closed)
        throw DbError(
            QStringLiteral("Tabulka %1 je již zavřena.").arg(decl ? decl->name() : QString()));
    return *s;
}

SQLite::Database& CursorState::db() const
{
    return sess().conn();
}

QString CursorState::base() const
{
    return qualified(schema, base_table(decl->name()));
}

namespace detail {

QList<Value> empty_values(const TableDecl& t)
{
    QList<Value> v;
    for (const Field& f : t.fields())
        v.append(Value::empty_of(f.type));
    return v;
}

// Live rows of the cursor: not deleted (on disk or in the buffer), within the filter and the
// parent's relation.
Where live_where(const CursorState& c)
{
    // The parameters must be added in the order in which their question marks appear in the text:
    // filter, relation, then buffered deletions. The condition is evaluated on stored values, so a
    // row whose buffered edit no longer meets the filter is still listed until it is stored.
    Where w;
    QStringList parts { QStringLiteral("\"_deleted\" = 0") };
    if (!c.filter.isEmpty()) {
        // The brackets keep a filter with OR in one piece: `a = 1 or b = 2` would otherwise join
        // the other parts by AND and let deleted rows through.
        parts << u'(' + c.filter + u')';
        w.params += c.filter_params;
    }
    if (c.link_none) {
        // The parent stands on no row, so a condition that is false for every stored row takes the
        // place of the field comparison.
        parts << QStringLiteral("0");
    } else if (!c.link_field.isEmpty()) {
        const Field& f = c.decl->field_named(c.link_field);
        parts << quoted(f.name) + QStringLiteral(" = ?");
        Value v = c.link_value;
        // The parent's value is brought to the child field's type, so that both sides compare in
        // the same form. A value that cannot be converted is compared as it is.
        try {
            v = normalize(f, v);
        } catch (const DbError&) {
        }
        w.params << v;
    }
    QStringList marks;
    // Deletion marks not yet stored are unknown to the table, so those rows are excluded by
    // number: marks on 12 and 30 give `"_recno" NOT IN (?, ?)`. Appended rows have negative
    // numbers, are not in the table, and are handled by visible_appended().
    for (const auto& [recno, row] : c.buffer) {
        if (recno > 0 && row.current.deleted()) {
            marks << QStringLiteral("?");
            w.params << Value(recno);
        }
    }
    if (!marks.isEmpty())
        parts << QStringLiteral("\"_recno\" NOT IN (%1)").arg(marks.join(QStringLiteral(", ")));
    w.sql = parts.join(QStringLiteral(" AND "));
    return w;
}

// The text is built once and kept in the cursor, so it must be emptied whenever key_terms changes.
// fetch_one() reads the columns by position and relies on this order: number, mark, fields, key
// terms.
QString select_list(const CursorState& c)
{
    if (!c.select_list.isEmpty())
        return c.select_list;
    QStringList cols { QStringLiteral("\"_recno\""), QStringLiteral("\"_deleted\"") };
    for (const Field& f : c.decl->fields())
        cols << quoted(f.name);
    cols += c.key_terms;
    c.select_list = cols.join(QStringLiteral(", "));
    return c.select_list;
}

// The record number comes last to give rows with equal keys a fixed order. DESC goes on every
// term, the number included, so that the backward order is the exact reverse of the forward one.
QString order_clause(const CursorState& c, bool desc)
{
    QStringList terms = c.key_terms;
    terms << QStringLiteral("\"_recno\"");
    if (desc)
        for (QString& t : terms)
            t += QStringLiteral(" DESC");
    return terms.join(QStringLiteral(", "));
}

std::optional<Fetched> fetch_one(const CursorState& c, const QString& condition,
    const Params& params, bool desc, bool live)
{
    Where w;
    if (live)
        w = live_where(c);
    QString sql = QStringLiteral("SELECT %1 FROM %2").arg(select_list(c), c.base());
    QStringList conds;
    if (!w.sql.isEmpty())
        conds << w.sql;
    if (!condition.isEmpty())
        conds << condition;
    if (!conds.isEmpty())
        sql += QStringLiteral(" WHERE ") + conds.join(QStringLiteral(" AND "));
    sql += QStringLiteral(" ORDER BY ") + order_clause(c, desc) + QStringLiteral(" LIMIT 1");
    try {
        StatementCache::Lease st = c.sess().cached(sql);
        // The live condition's parameters come first, as its text does in the WHERE clause.
        bind_all(st.handle(), w.params + params);
        if (!st.step())
            return std::nullopt;
        sqlite3_stmt* h = st.handle();
        const auto& fields = c.decl->fields();
        QList<Value> values;
        values.reserve(fields.size());
        // Columns 0 and 1 are the number and the mark. In a table of five fields, the fields are
        // columns 2 to 6 and the first key term is column 7.
        for (int i = 0; i < fields.size(); ++i)
            values.append(read_value(h, 2 + i, fields[i]));
        QList<Value> key;
        for (int k = 0; k < c.key_terms.size(); ++k)
            key.append(read_untyped(h, 2 + int(fields.size()) + k));
        return Fetched { Row(c.decl, sqlite3_column_int64(h, 0), sqlite3_column_int64(h, 1) != 0,
                             std::move(values)),
            std::move(key) };
    } catch (const SQLite::Exception& e) {
        raise(e, QStringLiteral("Tabulku %1 nelze číst").arg(c.decl->name()));
    }
}

std::optional<Fetched> fetch_recno(const CursorState& c, std::int64_t recno, bool live)
{
    return fetch_one(c, QStringLiteral("\"_recno\" = ?"), { Value(recno) }, false, live);
}

// (key..., recno) beyond the given position in the order.
std::optional<Fetched> fetch_beyond(
    const CursorState& c, const QList<Value>& key, std::int64_t recno, bool desc)
{
    // Compares whole rows of values, as in `(key, "_recno") > (?, ?)`. After key 'Novak' and
    // record 8, a second 'Novak' with record 11 comes next, and then the higher keys; comparing
    // the key alone would jump over record 11. Only the position is needed, so the move works even
    // when the row it starts from has since been deleted.
    QStringList lhs = c.key_terms;
    lhs << QStringLiteral("\"_recno\"");
    QStringList marks;
    Params p = key;
    p << Value(recno);
    for (int i = 0; i < p.size(); ++i)
        marks << QStringLiteral("?");
    const QString cond
        = QStringLiteral("(%1) %2 (%3)")
              .arg(lhs.join(QStringLiteral(", ")), desc ? QStringLiteral("<") : QStringLiteral(">"),
                  marks.join(QStringLiteral(", ")));
    return fetch_one(c, cond, p, desc);
}

void place(CursorState& c, Fetched f)
{
    c.disk = std::move(f.row);
    c.disk_key = std::move(f.key);
    c.pos = CursorState::on_row;
}

// The key is cleared because an appended row has no place in the order; it follows all stored
// rows. c.disk is a copy of the buffered row, and later edits are seen because value_of() looks in
// the buffer first.
void place_appended(CursorState& c, std::int64_t recno)
{
    c.disk = c.buffer.at(recno).current;
    c.disk_key.clear();
    c.pos = CursorState::on_row;
}

// Only the deletion mark hides an appended row. The filter and the relation are conditions on the
// table and are not applied to it.
bool visible_appended(const CursorState& c, std::int64_t recno)
{
    auto it = c.buffer.find(recno);
    return it != c.buffer.end() && !it->second.current.deleted();
}

bool first_appended(CursorState& c, bool from_end)
{
    const int n = int(c.appended.size());
    for (int k = 0; k < n; ++k) {
        // With three appended rows and from_end set, the indexes tried are 2, 1, 0.
        const std::int64_t r = c.appended[from_end ? n - 1 - k : k];
        if (visible_appended(c, r)) {
            place_appended(c, r);
            return true;
        }
    }
    return false;
}

Value value_of(const CursorState& c, int index)
{
    if (c.pos != CursorState::on_row)
        return Value::empty_of(c.decl->fields()[index].type);
    auto it = c.buffer.find(c.disk.recno());
    if (it != c.buffer.end())
        return it->second.current.value(index);
    return c.disk.value(index);
}

// Stored rows come before appended ones, so an appended row is first only when no stored row is
// live. do_last() looks in the opposite order.
bool do_first(CursorState& c)
{
    if (auto f = fetch_one(c, {}, {}, false))
        place(c, std::move(*f));
    else if (!first_appended(c, false))
        c.pos = CursorState::at_eof;
    return c.pos == CursorState::on_row;
}

bool do_last(CursorState& c)
{
    if (first_appended(c, true))
        return true;
    if (auto f = fetch_one(c, {}, {}, true)) {
        place(c, std::move(*f));
        return true;
    }
    c.pos = CursorState::at_eof;
    return false;
}

// Goes through the stored rows in the order, then the appended ones, then to end of table. From
// bof it goes to the first row; at eof it stays there.
bool do_next(CursorState& c)
{
    if (c.pos == CursorState::at_eof)
        return false;
    if (c.pos == CursorState::at_bof)
        return do_first(c);
    const std::int64_t r = c.disk.recno();
    if (r < 0) {
        const qsizetype i = c.appended.indexOf(r);
        for (qsizetype k = i + 1; k < c.appended.size(); ++k)
            if (visible_appended(c, c.appended[k])) {
                place_appended(c, c.appended[k]);
                return true;
            }
        c.pos = CursorState::at_eof;
        return false;
    }
    // Starts from the key read with the row, not from buffered values, so editing a key field does
    // not shift the cursor's place before the edit is stored.
    if (auto f = fetch_beyond(c, c.disk_key, r, false)) {
        place(c, std::move(*f));
        return true;
    }
    if (first_appended(c, false))
        return true;
    c.pos = CursorState::at_eof;
    return false;
}

bool do_prev(CursorState& c)
{
    if (c.pos == CursorState::at_bof)
        return false;
    if (c.pos == CursorState::at_eof)
        return do_last(c);
    const std::int64_t r = c.disk.recno();
    if (r < 0) {
        const qsizetype i = c.appended.indexOf(r);
        for (qsizetype k = i - 1; k >= 0; --k)
            if (visible_appended(c, c.appended[k])) {
                place_appended(c, c.appended[k]);
                return true;
            }
        // Before the first visible appended row comes the last stored one.
        if (auto f = fetch_one(c, {}, {}, true)) {
            place(c, std::move(*f));
            return true;
        }
        c.pos = CursorState::at_bof;
        return false;
    }
    if (auto f = fetch_beyond(c, c.disk_key, r, true)) {
        place(c, std::move(*f));
        return true;
    }
    c.pos = CursorState::at_bof;
    return false;
}

// On failure the cursor is left where it was, so the caller decides what a missing row means;
// restore() goes to end of table.
bool do_go_to(CursorState& c, std::int64_t recno)
{
    if (recno < 0) {
        if (!visible_appended(c, recno))
            return false;
        place_appended(c, recno);
        return true;
    }
    if (auto f = fetch_recno(c, recno, true)) {
        place(c, std::move(*f));
        return true;
    }
    return false;
}

// Reads the current stored row again (its key in the current order too), whatever its marks.
void reread_current(CursorState& c)
{
    if (c.pos != CursorState::on_row)
        return;
    if (c.disk.recno() < 0) {
        if (c.buffer.count(c.disk.recno()))
            place_appended(c, c.disk.recno());
        else
            c.pos = CursorState::at_eof;
        return;
    }
    // Read without the live condition, so the current row stays current when it is marked deleted
    // or no longer meets the filter. If the table has no such row, the previous copy stays in
    // place.
    if (auto f = fetch_recno(c, c.disk.recno(), false))
        place(c, std::move(*f));
}

void sync_children(CursorState& c)
{
    c.children.removeIf([](const CursorState::Child& ch) { return ch.child.expired(); });
    for (const auto& ch : c.children) {
        auto child = ch.child.lock();
        if (!child || child->closed)
            continue;
        // The child's rows are about to differ, so its data stamp has to change as well.
        ++child->edits;
        // The link must be set before do_first(), which finds the row through live_where(). The
        // value comes from value_of(), so a parent field edited but not stored already counts.
        child->link_field = ch.child_field;
        child->link_none = c.pos != CursorState::on_row;
        child->link_value
            = child->link_none ? Value() : value_of(c, c.decl->field_index(ch.parent_field));
        do_first(*child);
        // The child now stands on another row, so its own children must follow in turn, down to
        // cursors without any.
        sync_children(*child);
    }
}

int field_index_or_throw(const CursorState& c, QAnyStringView field)
{
    const int i = c.decl->field_index(field);
    if (i < 0)
        c.decl->field_named(field); // throws
    return i;
}

void restore(CursorState& c, const Bookmark& b)
{
    if (b.state == CursorState::on_row) {
        if (!do_go_to(c, b.recno))
            c.pos = CursorState::at_eof;
    } else {
        // Outside a row only the state is set. c.disk keeps the last row read, which is why
        // readers must check `pos` before using it.
        c.pos = static_cast<CursorState::Pos>(b.state);
    }
}

} // namespace detail

} // namespace kiv::db
