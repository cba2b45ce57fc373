// A cursor is a table opened in a session (the original's work area): a current row, an order
// by tag, a filter, seeks, and an optimistic buffer of edits, appends and deletion marks that
// reach the table only by store(). Rows marked deleted are invisible to every move, seek and
// count. Nothing is locked while the user edits, and nothing is stored implicitly.
//
// Cursor is a handle: copies refer to the same work area. It stays usable while its session
// lives; afterwards every call throws DbError.
#pragma once

#include "platform/db/row.h"
#include "platform/db/store_result.h"
#include "platform/db/table.h"
#include "platform/db/value.h"

#include <QAnyStringView>
#include <QList>
#include <QString>
#include <memory>
#include <optional>

namespace kiv::db {

class Session;
struct CursorState;

// Row buffering stores the current row; table buffering stores every changed row. Either way
// the buffer may hold changes of several rows: moving off a row keeps its changes.
enum class BufferMode { row, table };

// What a seek that finds nothing does: `near` leaves the pointer on the next row in the order
// (after the last: end of table); `stay` returns to the row that was current before the seek.
enum class OnMiss { near, stay };

// Which rows store() takes: the current row, every changed row, or by the buffer mode.
enum class StoreScope { by_mode, current_row, all_rows };
// Force: write this session's changed fields over the disk rows without the conflict check;
// fields this session did not change stay as they are on disk.
enum class Force { no, yes };

// A remembered position (go_to(bookmark) returns to it).
struct Bookmark
{
    std::int64_t recno = 0;
    int state = 0; // internal: row, before the first, after the last
};

class Cursor
{
public:
    Cursor() = default;

    bool is_open() const { return state_ != nullptr; }
    // Name of the table (also the alias of the work area).
    QString table() const;
    const TableDecl& declaration() const;
    BufferMode buffer_mode() const;
    void set_buffer_mode(BufferMode mode);

    // --- order and filter -------------------------------------------------------------------
    // Sets the order to a tag of the declaration; an empty name is the record-number order.
    // The current row stays current. Throws DbError for an unknown tag.
    void set_order(const QString& tag);
    QString order() const;
    // A condition in SQL over the table's fields, values only as parameters ("odchod = ''",
    // "cprac between ? and ?"). Rows that do not meet it are skipped like deleted ones. Setting
    // or clearing a filter makes the first row in the order current.
    void set_filter(const QString& condition, const Params& params = {});
    void clear_filter();

    // --- navigation --------------------------------------------------------------------------
    // Each returns true when it stands on a row afterwards.
    bool first();
    bool last();
    bool next(); // after the last row: end of table (eof)
    bool prev(); // before the first row: beginning of table (bof)
    bool skip(int n); // n rows forward (negative: back)
    bool go_to(std::int64_t recno); // a live row by its record number (also a buffered one)
    bool go_to(const Bookmark& mark);
    Bookmark bookmark() const;
    bool bof() const;
    bool eof() const;
    // Record number of the current row; 0 at bof or eof; negative for an appended row that is
    // not stored yet.
    std::int64_t recno() const;
    // Live rows meeting the filter (stored rows; appended buffered rows are not counted).
    std::int64_t count() const;
    // Reads the current row from disk again (another user's changes become visible); buffered
    // changes stay.
    void refresh();

    // --- seeks in the current order ----------------------------------------------------------
    // Exact seek: the first row whose key equals `key` (texts apart from trailing blanks; a
    // Czech tag compares by the Czech collation). A tag of several fields takes a list; a
    // shorter list matches the leading fields. Throws DbError without an order.
    bool seek(const Value& key, OnMiss on_miss = OnMiss::near);
    bool seek(const Params& keys, OnMiss on_miss = OnMiss::near);
    // Begins-with seek (exact comparison off): the first row whose text key begins with `text`.
    bool seek_prefix(const QString& text, OnMiss on_miss = OnMiss::near);
    // Whether the last seek found its key.
    bool found() const;

    // --- relation ----------------------------------------------------------------------------
    // After every move of this cursor the child cursor shows only the rows whose `child_field`
    // equals this row's `parent_field`, and stands on the first of them (end of table when there
    // is none or this cursor is at bof/eof).
    void relate(Cursor child, const QString& parent_field, const QString& child_field);
    void clear_relations();

    // --- values of the current row (buffered values win) -------------------------------------
    // At bof/eof every field gives its type's empty value. Unknown fields throw DbError.
    Value value(QAnyStringView field) const;
    QString text(QAnyStringView field) const { return value(field).text(); }
    decimal::Decimal number(QAnyStringView field) const { return value(field).number(); }
    std::int64_t integer(QAnyStringView field) const { return value(field).integer(); }
    QDate date(QAnyStringView field) const { return value(field).date(); }
    bool logical(QAnyStringView field) const { return value(field).logical(); }
    Row row() const;
    // The row with this record number as this cursor sees it (buffer included), or an invalid
    // Row when it is not live.
    Row read(std::int64_t recno) const;
    // Every visible row in the current order with the filter, buffered values overlaid,
    // appended buffered rows last (for grids and reports).
    QList<Row> rows() const;
    // The record numbers of rows(), in its order, without reading the rows.
    QList<std::int64_t> recnos() const;
    // The values of these fields (indexes in the declaration) of the rows with these record
    // numbers as rows() gives them (buffered values win); a row no longer live gives an empty
    // list. A grid reads only the rows it shows, and only its columns.
    QList<QList<Value>> read_fields(
        const QList<std::int64_t>& recnos, const QList<int>& fields) const;
    // A number that changes whenever rows() may give something else: another connection
    // committed to the table's file, this session wrote rows of the table, or this cursor's
    // buffer, order, filter or parent row changed. A grid reads its rows again only then.
    std::uint64_t data_stamp() const;
    // What the stamp is made of: the file's change counter (another connection's commits),
    // the count of rows this session wrote in the table, and the cursor's own changes (its
    // buffer, order, filter, parent row, appended rows stored).
    struct DataState
    {
        std::uint64_t version = 0, own_writes = 0, edits = 0;
        friend bool operator==(const DataState&, const DataState&) = default;
    };
    DataState data_state() const;
    // The record numbers of the rows this session wrote in the table after the first
    // `own_writes` of them, oldest first (a row may repeat); nothing when too many were
    // written since to tell.
    std::optional<QList<std::int64_t>> own_writes_since(std::uint64_t own_writes) const;
    // Of these record numbers (of the table), those whose rows rows() lists, in its order
    // (the stored rows only: the buffer's appended rows are not among them).
    QList<std::int64_t> listed_in_order(const QList<std::int64_t>& recnos) const;

    // --- changes (buffered) --------------------------------------------------------------------
    // Converts the value to the field's type: text cut to the field's width and without trailing
    // blanks; numbers rounded half away from zero to the field's decimals. A value of another
    // type, or a number too big for the field, throws DbError. Assigning the value the row
    // holds is not a change; assigning back the original value takes the change back.
    void replace(QAnyStringView field, const Value& v);
    // Appends a new buffered row with every field empty and makes it current. It is stored by
    // store() even when no field is filled.
    void append();
    void mark_deleted();
    void recall(); // takes back a deletion mark that is not stored
    bool is_deleted() const;

    // Whether the current row carries a change: a changed field or deletion mark, or an
    // appended row. False at bof/eof.
    bool changed() const;
    bool any_changed() const; // some row of the buffer carries a change
    bool field_changed(QAnyStringView field) const;
    Value original(QAnyStringView field) const; // the current row's value before the change
    QList<std::int64_t> changed_recnos() const;

    // Stores the buffered changes in one short transaction (a savepoint inside the session's
    // transaction, when one is open). On success the buffer of the stored rows is clear; on
    // refusal nothing of this store reaches the table and the buffer is kept as it was, so the
    // caller can ask, force or revert.
    StoreResult store(StoreScope scope = StoreScope::by_mode, Force force = Force::no);
    void revert(); // the current row's changes
    void revert_all(); // every row's

    // --- record locks visible to other sessions ------------------------------------------------
    // Each tries the session's lock retries; false when another session holds the lock.
    bool lock(); // the current row
    bool lock_table();
    void unlock_all(); // every lock of this session on this table

    // Closes the work area: its buffer is discarded.
    void close();

    // Same work area.
    friend bool operator==(const Cursor& a, const Cursor& b) { return a.state_ == b.state_; }

private:
    friend class Session;
    explicit Cursor(std::shared_ptr<CursorState> state)
        : state_(std::move(state))
    {
    }
    CursorState& st() const;
    std::shared_ptr<CursorState> state_;
};

} // namespace kiv::db
