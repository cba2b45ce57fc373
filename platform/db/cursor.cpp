// A cursor's handle: opening a table in a session, its order and filter, the moves, the relation
// to child cursors, its record locks and closing it. Seeks, reading rows, buffered changes and
// storing them have files of their own (cursor_seek, cursor_read, cursor_buffer, cursor_store).
#include "platform/db/cursor.h"

#include "platform/db/cursor_moves.h"
#include "platform/db/error.h"

namespace kiv::db {

using namespace detail;

// --- Session::open -------------------------------------------------------------------------------

Cursor Session::open(const QString& table, BufferMode mode)
{
    // A session without its implementation has ended, and opening a table in it throws.
    if (!impl_)
        throw DbError(QStringLiteral("Relace s databází je již ukončena."));
    SessionImpl& s = *impl_;
    s.check_open();
    const ContainerDecl& c = s.container_of_table(table);
    const AttachedFile& f = s.file_of(c);
    // The state is shared by the session's list and by each copy of the handle, so a move made
    // through one copy shows in all of them. It refers back to the session weakly, which avoids a
    // cycle of owners.
    auto st = std::make_shared<CursorState>();
    st->session = impl_;
    for (const auto& t : c.tables())
        if (t->name().compare(table, Qt::CaseInsensitive) == 0)
            st->decl = t;
    st->container = &c;
    st->schema = f.schema;
    st->mode = mode;
    s.cursors.append(st);
    Cursor cur(st);
    // The new cursor is positioned before it is handed out, so the caller needs no first() of its
    // own.
    cur.first();
    return cur;
}

// --- Cursor --------------------------------------------------------------------------------------

CursorState& Cursor::st() const
{
    // The other methods reach the state through here, so a handle that was never opened throws
    // instead of using a null pointer. close() is the exception.
    if (!state_)
        throw DbError(QStringLiteral("Tabulka není otevřena."));
    state_->sess(); // throws when the session or the cursor is closed
    return *state_;
}

QString Cursor::table() const
{
    return st().decl->name();
}
const TableDecl& Cursor::declaration() const
{
    return *st().decl;
}
BufferMode Cursor::buffer_mode() const
{
    return st().mode;
}
void Cursor::set_buffer_mode(BufferMode mode)
{
    st().mode = mode;
}

// An empty tag removes the order. An unknown tag throws before anything is changed, so the former
// order stays in force. Unlike set_filter(), this re-reads the current row and does not go to the
// first.
void Cursor::set_order(const QString& tag)
{
    CursorState& c = st();
    if (tag.isEmpty()) {
        c.tag = nullptr;
        c.order.clear();
        c.key_terms.clear();
    } else {
        const Tag* t = c.decl->find_tag(tag);
        if (!t)
            throw DbError(QStringLiteral("Tabulka %1 nemá index %2.").arg(c.decl->name(), tag));
        c.tag = t;
        c.order = t->name;
        c.key_terms = tag_key_terms(*c.decl, *t);
    }
    c.select_list.clear();
    // Changes of order, filter and relation all raise this counter on the cursor whose rows they
    // affect.
    ++c.edits;
    reread_current(c);
}

QString Cursor::order() const
{
    return st().order;
}

void Cursor::set_filter(const QString& condition, const Params& params)
{
    CursorState& c = st();
    // The condition is checked inside a whole SELECT before it is kept: if the check throws, the
    // old filter remains. A blank condition skips the check and means no filter.
    if (!condition.trimmed().isEmpty())
        c.sess().check_numbers(QStringLiteral("SELECT 1 FROM %1 WHERE (%2)")
                                   .arg(detail::quoted(c.decl->name().toLower()), condition),
            params);
    c.filter = condition.trimmed();
    c.filter_params = params;
    ++c.edits;
    // The old position may not satisfy the new filter, so the cursor starts again from the first
    // row, and its children follow.
    first();
}

void Cursor::clear_filter()
{
    set_filter({}, {});
}

bool Cursor::first()
{
    CursorState& c = st();
    const bool r = do_first(c);
    // The children are synced whether or not the move found a row, since they must also follow a
    // parent that has none. last(), next() and prev() do the same.
    sync_children(c);
    return r;
}

bool Cursor::last()
{
    CursorState& c = st();
    const bool r = do_last(c);
    sync_children(c);
    return r;
}

bool Cursor::next()
{
    CursorState& c = st();
    const bool r = do_next(c);
    sync_children(c);
    return r;
}

bool Cursor::prev()
{
    CursorState& c = st();
    const bool r = do_prev(c);
    sync_children(c);
    return r;
}

bool Cursor::skip(int n)
{
    CursorState& c = st();
    // For n = 0 neither loop runs and the result tells whether the cursor is on a row. With two
    // rows left, skip(3) makes two good moves, stops at the third and returns false.
    bool r = c.pos == CursorState::on_row;
    for (int i = 0; i < n; ++i)
        if (!(r = do_next(c)))
            break;
    for (int i = 0; i > n; --i)
        if (!(r = do_prev(c)))
            break;
    // Done once after the last step, so the children do not follow the rows passed on the way.
    sync_children(c);
    return r;
}

bool Cursor::go_to(std::int64_t recno)
{
    CursorState& c = st();
    // A miss returns at once, without syncing the children.
    if (!do_go_to(c, recno))
        return false;
    sync_children(c);
    return true;
}

bool Cursor::go_to(const Bookmark& mark)
{
    CursorState& c = st();
    restore(c, mark);
    sync_children(c);
    // A mark taken before the first or after the last row gives false here, although the position
    // was restored.
    return c.pos == CursorState::on_row;
}

Bookmark Cursor::bookmark() const
{
    const CursorState& c = st();
    // The position is kept beside the record number, because 0 alone could not tell the beginning
    // from the end.
    return Bookmark { c.pos == CursorState::on_row ? c.disk.recno() : 0, int(c.pos) };
}

bool Cursor::bof() const
{
    return st().pos == CursorState::at_bof;
}
bool Cursor::eof() const
{
    return st().pos == CursorState::at_eof;
}

std::int64_t Cursor::recno() const
{
    const CursorState& c = st();
    return c.pos == CursorState::on_row ? c.disk.recno() : 0;
}

std::int64_t Cursor::count() const
{
    const CursorState& c = st();
    const Where w = live_where(c);
    try {
        // Counts by a query instead of stepping through the rows, so the cursor does not move.
        return c.sess().scalar_int(
            QStringLiteral("SELECT count(*) FROM %1 WHERE %2").arg(c.base(), w.sql), w.params);
    } catch (const SQLite::Exception& e) {
        raise(e, QStringLiteral("Tabulku %1 nelze číst").arg(c.decl->name()));
    }
}

void Cursor::refresh()
{
    CursorState& c = st();
    reread_current(c);
    sync_children(c);
}

void Cursor::relate(Cursor child, const QString& parent_field, const QString& child_field)
{
    CursorState& c = st();
    CursorState& ch = child.st();
    // Both lookups are made for their check alone, before the link is recorded.
    c.decl->field_named(parent_field);
    ch.decl->field_named(child_field);
    c.children.append(CursorState::Child { child.state_, parent_field, child_field });
    // It is the child whose rows change, so its counter is raised, and the sync lines it up with
    // the parent's current row at once.
    ++ch.edits;
    sync_children(c);
}

void Cursor::clear_relations()
{
    CursorState& c = st();
    for (const auto& ch : c.children)
        if (auto p = ch.child.lock()) {
            ++p->edits;
            p->link_field.clear();
            p->link_none = false;
        }
    c.children.clear();
}

// --- record locks ------------------------------------------------------------------------------

bool Cursor::lock()
{
    CursorState& c = st();
    if (c.pos != CursorState::on_row)
        return false;
    // A row with a negative record number counts as locked without asking the session.
    if (c.disk.recno() < 0)
        return true;
    return c.sess().lock_with_retries(c.decl->name(), { c.disk.recno() });
}

bool Cursor::lock_table()
{
    CursorState& c = st();
    // Record number 0, which recno() gives when there is no row, stands here for the whole table.
    return c.sess().lock_with_retries(c.decl->name(), { 0 });
}

void Cursor::unlock_all()
{
    CursorState& c = st();
    SessionImpl& s = c.sess();
    try {
        s.with_write(c.schema, [&] {
            // The release goes by schema and table name; neither this cursor nor its current row
            // is passed.
            s.release(c.schema, c.decl->name());
            return true;
        });
    } catch (const SQLite::Exception& e) {
        raise(e, QStringLiteral("Zámky tabulky %1 nelze uvolnit").arg(c.decl->name()));
    }
}

void Cursor::close()
{
    // Works on the state directly, because st() would throw for a closed cursor or an ended
    // session. A second close() thus does nothing.
    if (!state_ || state_->closed)
        return;
    if (auto s = state_->session.lock())
        s->cursors.removeAll(state_);
    // Changes still in the buffer and appended rows are dropped, not stored. Other copies of the
    // handle share this state and throw on their next use.
    state_->buffer.clear();
    state_->appended.clear();
    state_->closed = true;
}

} // namespace kiv::db
