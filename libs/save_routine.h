// The save routine: the one path by which a form stores the buffered edits of a table. It stores
// every changed row of the table (of the current row under row buffering) in one transaction,
// but only when the current row carries a change; a refusal is reported, with a beep, and every
// change of the table is discarded; a conflict with another user's change is put to the user row
// by row: No discards every change of the table, Yes stores this user's changed fields over the
// other user's row, leaving the fields only the other user changed as he left them.
// Every lock this session holds on the table is released when the routine ends.
#pragma once

#include "platform/db/cursor.h"
#include "platform/db/store_result.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace kiv::common {
class MessagePort;
}

namespace kiv::libs {

// Results of ulozit: 0 stored (or nothing to store), 1 to 8 refused and reverted.
enum UlozitResult : int {
    ulozit_stored = 0,
    ulozit_locked = 1, // a row locked by another user (also a conflicting row's lock refused)
    ulozit_trigger = 2,
    ulozit_null_value = 3,
    ulozit_field_rule = 4,
    ulozit_row_rule = 5,
    ulozit_declined = 6, // the user declined to overwrite another user's change
    ulozit_duplicate = 7, // a repeated value in a unique index
    ulozit_engine = 8, // any other error of the database engine
};

// "Tabulka: " + the name in capitals + ", záznam č. " + the current record number + "."; the
// name is the given one trimmed, or without one the table's alias; "Tabulka: - ŽÁDNÁ !" when the
// name comes out empty.
QString ulozit_label(const db::Cursor& table, const std::optional<QString>& table_name);
// The same label for a table named `name` (put in capitals) and its record `recno`.
QString store_label(const QString& name, std::int64_t recno);

// Whether the current row carries a buffered change (false after the last row).
bool zmeny(const db::Cursor& table);

// Said of a stored row another user deleted while this user edited it; nothing is stored.
inline constexpr const char16_t* deleted_by_other
    = u"Záznam mezitím vymazal jiný uživatel, Vaše změny do něj nelze uložit.";

// The result code of a refused store.
int ulozit_code(db::StoreCause cause);
// The text of a refusal's message (without the label and the closing line).
QString ulozit_refusal_text(const db::StoreResult& refusal);

// Reports a refused store as the save routine does: a beep, then a message titled "Hlášení
// programu - vyrovnávání dat" of the label, the refusal's text and "Změny nebudou uloženy.";
// `before` opens the message when given. A conflict reads "Data byla mezitím změněna jiným
// uživatelem." (the routine itself puts conflicts to the user instead), or `deleted_by_other`
// when the row was deleted meanwhile.
void report_refused_store(common::MessagePort& port, const QString& label,
    const db::StoreResult& refusal, const QString& before = {});

// Stores `table` as the form's save routine does; `no_messages` suppresses the messages of the
// refusals (not the conflict question, its lock message or the beep).
int ulozit(db::Cursor& table, common::MessagePort& messages,
    const std::optional<QString>& table_name = std::nullopt, bool no_messages = false);

} // namespace kiv::libs
