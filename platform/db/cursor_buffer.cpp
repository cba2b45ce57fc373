// A cursor's buffer of changes: field values replaced, rows appended, deletion marks set and
// recalled, what has changed, and the changes taken back. Nothing here reaches the table.
#include "platform/db/cursor_moves.h"
#include "platform/db/error.h"

namespace kiv::db {

using namespace detail;

// --- buffered rows -----------------------------------------------------------------------------

bool BufferedRow::changed() const
{
    // An appended row counts as changed even with every field empty, so store() still takes it.
    if (appended || current.deleted() != original.deleted())
        return true;
    for (int i = 0; i < current.values().size(); ++i)
        if (!(current.value(i) == original.value(i)))
            return true;
    return false;
}

bool BufferedRow::field_changed(int index) const
{
    return !(current.value(index) == original.value(index));
}

// --- changes -----------------------------------------------------------------------------------

namespace {

// Gives the current row's buffer entry, creating it on the first edit with `current` and
// `original` both copied from c.disk. `original` then stays as it was at that moment, however
// often c.disk is read again. An appended row already has its entry under its negative number. The
// reference is good only until drop_if_unchanged(), which may erase the entry.
BufferedRow& entry_for_current(CursorState& c, const char* what)
{
    ++c.edits;
    if (c.pos != CursorState::on_row)
        throw DbError(QStringLiteral("Tabulka %1 nestojí na žádném záznamu: %2 nelze provést.")
                          .arg(c.decl->name(), QString::fromUtf8(what)));
    auto it = c.buffer.find(c.disk.recno());
    if (it == c.buffer.end())
        it = c.buffer.emplace(c.disk.recno(), BufferedRow { c.disk, c.disk, false }).first;
    return it->second;
}

// Called after each edit so that the buffer holds no entry equal to its original: a field going 5,
// 7 and back to 5 leaves nothing behind. An appended entry is kept, since the buffer is the only
// place where that row exists.
void drop_if_unchanged(CursorState& c)
{
    auto it = c.buffer.find(c.disk.recno());
    if (it != c.buffer.end() && !it->second.appended && !it->second.changed())
        c.buffer.erase(it);
}

} // namespace

void Cursor::replace(QAnyStringView field, const Value& v)
{
    CursorState& c = st();
    const int i = field_index_or_throw(c, field);
    // Converted before the comparison, so a text that differs from the row's only in trailing
    // blanks is no change.
    const Value n = normalize(c.decl->fields()[i], v);
    // The position is tested first because value_of() gives empty values at bof and eof: without
    // the test, writing an empty value there would return quietly instead of throwing. A null
    // value is never taken as "no change" here and goes on to the buffer.
    if (c.pos == CursorState::on_row && value_of(c, i) == n && !n.is_null())
        return; // the value the row holds: no change
    BufferedRow& e = entry_for_current(c, "zápis do pole");
    e.current.set(i, n);
    drop_if_unchanged(c);
}

void Cursor::append()
{
    CursorState& c = st();
    // Temporary numbers count down and must stay negative, as the moves tell appended rows from
    // stored ones by the sign.
    const std::int64_t r = c.next_temp--;
    Row empty(c.decl, r, false, empty_values(*c.decl));
    // The entry has to exist before place_appended(), which reads the row from the buffer.
    c.buffer.emplace(r, BufferedRow { empty, empty, true });
    ++c.edits;
    c.appended.append(r);
    place_appended(c, r);
    sync_children(c);
}

// The row stays current after being marked, so it can still be read or recalled; only the next
// move or seek passes over it. At bof or eof this throws, while recall() does nothing there.
void Cursor::mark_deleted()
{
    CursorState& c = st();
    entry_for_current(c, "výmaz").current.set_deleted(true);
    drop_if_unchanged(c);
}

void Cursor::recall()
{
    CursorState& c = st();
    if (c.pos != CursorState::on_row)
        return;
    entry_for_current(c, "obnovení").current.set_deleted(false);
    drop_if_unchanged(c);
}

bool Cursor::is_deleted() const
{
    const CursorState& c = st();
    if (c.pos != CursorState::on_row)
        return false;
    auto it = c.buffer.find(c.disk.recno());
    return it != c.buffer.end() ? it->second.current.deleted() : c.disk.deleted();
}

bool Cursor::changed() const
{
    const CursorState& c = st();
    if (c.pos != CursorState::on_row)
        return false;
    auto it = c.buffer.find(c.disk.recno());
    return it != c.buffer.end() && it->second.changed();
}

bool Cursor::any_changed() const
{
    for (const auto& [r, e] : st().buffer)
        if (e.changed())
            return true;
    return false;
}

bool Cursor::field_changed(QAnyStringView field) const
{
    const CursorState& c = st();
    const int i = field_index_or_throw(c, field);
    if (c.pos != CursorState::on_row)
        return false;
    auto it = c.buffer.find(c.disk.recno());
    return it != c.buffer.end() && it->second.field_changed(i);
}

Value Cursor::original(QAnyStringView field) const
{
    const CursorState& c = st();
    const int i = field_index_or_throw(c, field);
    if (c.pos != CursorState::on_row)
        return Value::empty_of(c.decl->fields()[i].type);
    auto it = c.buffer.find(c.disk.recno());
    return it != c.buffer.end() ? it->second.original.value(i) : c.disk.value(i);
}

// Stored rows come first, then appended ones in the order they were appended. With edits in rows 7
// and 12 and a new row -1, the -1 is skipped by the first loop and added by the second, so it
// appears once.
QList<std::int64_t> Cursor::changed_recnos() const
{
    const CursorState& c = st();
    QList<std::int64_t> out;
    for (const auto& [r, e] : c.buffer)
        if (r > 0 && e.changed())
            out.append(r);
    for (std::int64_t r : c.appended)
        if (c.buffer.count(r))
            out.append(r);
    return out;
}

// A stored row is read from disk again, so it may come back with values another session has
// written since. An appended row ceases to exist, which leaves the cursor at end of table. The
// children follow in both cases, because the parent value may have changed.
void Cursor::revert()
{
    CursorState& c = st();
    if (c.pos != CursorState::on_row)
        return;
    const std::int64_t r = c.disk.recno();
    c.buffer.erase(r);
    ++c.edits;
    if (r < 0) {
        c.appended.removeAll(r);
        c.pos = CursorState::at_eof;
    } else {
        reread_current(c);
    }
    sync_children(c);
}

void Cursor::revert_all()
{
    CursorState& c = st();
    // Emptied before reread_current(), which looks for an appended current row in the buffer; not
    // finding it there, it moves the cursor to end of table.
    c.buffer.clear();
    c.appended.clear();
    ++c.edits;
    reread_current(c);
    sync_children(c);
}

} // namespace kiv::db
