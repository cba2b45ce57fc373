// The outcome of storing a cursor's buffered changes, in the terms the save routine needs: stored,
// or refused with its cause, the row and field concerned and, for a conflict, each conflicting
// row's original, buffered and on-disk values field by field.
#pragma once

#include "platform/db/value.h"

#include <QList>
#include <QString>
#include <cstdint>

namespace kiv::db {

enum class StoreCause {
    stored, // everything stored (or nothing to store)
    locked, // a changed row or its table is locked by another session after the retries,
            // or the file stayed busy
    trigger, // a trigger of the database refused the change
    null_value, // a field was given no value (null)
    field_rule, // a field rule of the declaration refused its value
    row_rule, // a row rule of the declaration refused the row
    unique, // a value would repeat in a unique tag
    conflict, // another session changed a changed row on disk since it was read
    engine, // any other error of SQLite (engine_code, engine_text)
};

struct FieldConflict
{
    QString field;
    Value original; // as read before this session changed the row
    Value buffer; // as this session would store it
    Value disk; // as it is on disk now
    bool changed_by_user = false; // buffer differs from original
    bool changed_on_disk = false; // disk differs from original
    // Disk differs from both original and buffer: another user's change that this store
    // would overwrite or meet (the save routine asks about the row when any field has it).
    bool differs_from_both() const { return changed_on_disk && !(disk == buffer); }
};

struct RowConflict
{
    std::int64_t recno = 0;
    bool deleted_on_disk = false; // the other session marked the row deleted
    QList<FieldConflict> fields; // every declared field, in declaration order
    bool needs_question() const; // some field differs from both, or the row was deleted
};

struct StoreResult
{
    StoreCause cause = StoreCause::stored;
    std::int64_t recno = 0; // the row the refusal concerns (0 when none)
    QString field; // the field concerned (null value, field rule, unique), if known
    QString message; // the rule's text, or the engine's text
    int engine_code = 0; // SQLite's extended result code for cause engine (also set when known)
    QString engine_text; // SQLite's message
    QList<RowConflict> conflicts; // cause conflict: every conflicting row
    int stored_rows = 0;

    bool ok() const { return cause == StoreCause::stored; }
    // The error number of the original engine for the cause: 0 stored, 109 locked, 1539
    // trigger, 1581 null, 1582 field rule, 1583 row rule, 1585 conflict, 1884 unique, and for
    // any other engine error SQLite's own extended code.
    int error_number() const;
};

} // namespace kiv::db
