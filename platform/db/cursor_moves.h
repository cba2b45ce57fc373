// Internal: how a cursor finds and reads rows of its table, shared by the cursor's files: the
// condition of its live rows, one row fetched in its order (first, last, beyond a position, by
// record number), the pointer placed on a stored or an appended buffered row, the moves, and the
// child cursors of a relation following their parent's row.
#pragma once

#include "platform/db/session_impl.h"

#include <optional>

namespace kiv::db::detail {

// A condition in SQL with its parameters.
struct Where
{
    QString sql;
    Params params;
};

// A stored row as read, with its key in the cursor's current order.
struct Fetched
{
    Row row;
    QList<Value> key;
};

// The empty value of every field of the table.
QList<Value> empty_values(const TableDecl& t);
Where live_where(const CursorState& c);
// The columns a move reads: record number, deletion mark, the fields, the order's key terms.
QString select_list(const CursorState& c);
QString order_clause(const CursorState& c, bool desc);

// The first row in the order (the last with desc) meeting the condition, among the live rows
// (with live false: among every stored row).
std::optional<Fetched> fetch_one(const CursorState& c, const QString& condition,
    const Params& params, bool desc, bool live = true);
std::optional<Fetched> fetch_recno(const CursorState& c, std::int64_t recno, bool live);
std::optional<Fetched> fetch_beyond(
    const CursorState& c, const QList<Value>& key, std::int64_t recno, bool desc);

// The pointer on a fetched row, or on an appended row of the buffer.
void place(CursorState& c, Fetched f);
void place_appended(CursorState& c, std::int64_t recno);
bool visible_appended(const CursorState& c, std::int64_t recno);
bool first_appended(CursorState& c, bool from_end);
// The current row's value of a field (buffered values win; bof/eof: the empty value).
Value value_of(const CursorState& c, int index);

// The moves, without the children's sync; each true when it stands on a row afterwards.
bool do_first(CursorState& c);
bool do_last(CursorState& c);
bool do_next(CursorState& c);
bool do_prev(CursorState& c);
bool do_go_to(CursorState& c, std::int64_t recno);
void reread_current(CursorState& c);
// Back to a bookmark (end of table when its row is no longer live).
void restore(CursorState& c, const Bookmark& b);
// Every child cursor of a relation shows the rows of this cursor's current row.
void sync_children(CursorState& c);

// Index of the field in the declaration; throws DbError for an unknown field.
int field_index_or_throw(const CursorState& c, QAnyStringView field);

} // namespace kiv::db::detail
