#include "libs/save_routine.h"

#include "common/message_port.h"

#include <algorithm>

namespace kiv::libs {

using db::BufferMode;
using db::Cursor;
using db::StoreCause;
using db::StoreResult;
using common::MessageAnswer;
using common::MessageButtons;
using common::MessageIcon;
using common::MessagePort;

namespace {

const QString refusal_title = QStringLiteral("Hlášení programu - vyrovnávání dat");

// A refusal with its beep; `no_messages` leaves only the beep.
void refuse(MessagePort& port, const QString& label, const StoreResult& refusal, bool no_messages)
{
    if (no_messages)
        port.beep();
    else
        report_refused_store(port, label, refusal);
}

// Stored rows in record order, then rows appended to the buffer in the order they were added.
QList<std::int64_t> visiting_order(const Cursor& table)
{
    QList<std::int64_t> recnos = table.changed_recnos();
    std::stable_sort(recnos.begin(), recnos.end(), [](std::int64_t a, std::int64_t b) {
        if ((a > 0) != (b > 0))
            return a > 0;
        return a > 0 ? a < b : a > b;
    });
    return recnos;
}

const db::RowConflict* conflict_of(const StoreResult& refusal, std::int64_t recno)
{
    for (const db::RowConflict& rc : refusal.conflicts)
        if (rc.recno == recno)
            return &rc;
    return nullptr;
}

// The conflict procedure: each changed row (under row buffering the current one) is locked and,
// when another user changed a field to a value that is neither this user's starting value nor
// his own, put to the user. Then what is left is stored over the other users' rows, only in the
// fields this user changed.
int settle_conflict(Cursor& table, MessagePort& port, const QString& label,
    const StoreResult& refusal, bool no_messages)
{
    const bool whole_table = table.buffer_mode() == BufferMode::table;
    const QString question = whole_table
        ? QStringLiteral("Data byla během Vaší editace změněna jiným uživatelem, přesto si "
                         "přejete provedené změny uložit?")
        : QStringLiteral("Data byla během Vaší editace změněna jiným uživatelem, přesto si "
                         "přejete Vámi provedené změny uložit?");
    int result = ulozit_stored;
    const QList<std::int64_t> rows
        = whole_table ? visiting_order(table) : QList<std::int64_t> { table.recno() };
    for (std::int64_t recno : rows) {
        // A row another user deleted meanwhile takes no edit: storing into it would lose it.
        if (const db::RowConflict* gone = conflict_of(refusal, recno);
            gone && gone->deleted_on_disk) {
            port.beep();
            port.message(label + QStringLiteral("\n\n") + QString::fromUtf16(deleted_by_other)
                    + QStringLiteral("\n\nZměny nebudou uloženy."),
                refusal_title, MessageIcon::warning);
            table.revert_all();
            table.unlock_all();
            result = ulozit_declined;
            break;
        }
        // A row this user marked deleted cannot be made current again (the cursor hides it);
        // it is asked about as it stands and its lock is met by the forced store.
        const bool current = !whole_table || table.go_to(recno);
        if (current) {
            if (!table.changed())
                continue;
            if (!table.lock()) {
                port.message(label
                        + QStringLiteral("\n\nData nelze uložit, neboť právě nyní jiný "
                                         "uživatel příslušný záznam uzamknul!"),
                    refusal_title, MessageIcon::warning);
                table.revert();
                result = ulozit_locked;
                continue;
            }
        }
        const db::RowConflict* rc = conflict_of(refusal, recno);
        if (!rc || !rc->needs_question())
            continue;
        // Yes overwrites the other user's change: "Ne" is the default.
        if (!port.confirm_destructive(label + QStringLiteral("\n\n") + question,
                QStringLiteral("Změna záznamu jiným uživatelem"), MessageIcon::warning)) {
            table.revert_all();
            table.unlock_all();
            result = ulozit_declined;
            break;
        }
    }

    const bool left = whole_table ? table.any_changed() : table.changed();
    if (left) {
        const StoreResult forced = table.store(db::StoreScope::by_mode, db::Force::yes);
        // The forced store can still be refused (a lock taken meanwhile, a unique index):
        // the user must learn that his changes were not stored.
        if (!forced.ok()) {
            refuse(port, label, forced, no_messages);
            table.revert_all();
            result = ulozit_code(forced.cause);
        }
    }
    table.unlock_all();
    return result;
}

} // namespace

QString ulozit_label(const Cursor& table, const std::optional<QString>& table_name)
{
    QString name;
    if (table_name)
        name = table_name->trimmed().toUpper();
    else if (table.is_open())
        name = table.table().trimmed().toUpper();
    if (name.isEmpty())
        return QStringLiteral("Tabulka: - ŽÁDNÁ !");
    return store_label(name, table.is_open() ? table.recno() : 0);
}

QString store_label(const QString& name, std::int64_t recno)
{
    return QStringLiteral("Tabulka: %1, záznam č. %2.").arg(name.toUpper()).arg(recno);
}

bool zmeny(const Cursor& table)
{
    return table.is_open() && table.changed();
}

int ulozit_code(StoreCause cause)
{
    switch (cause) {
    case StoreCause::stored:
        return ulozit_stored;
    case StoreCause::locked:
        return ulozit_locked;
    case StoreCause::trigger:
        return ulozit_trigger;
    case StoreCause::null_value:
        return ulozit_null_value;
    case StoreCause::field_rule:
        return ulozit_field_rule;
    case StoreCause::row_rule:
        return ulozit_row_rule;
    case StoreCause::conflict:
        return ulozit_declined;
    case StoreCause::unique:
        return ulozit_duplicate;
    case StoreCause::engine:
        break;
    }
    return ulozit_engine;
}

QString ulozit_refusal_text(const StoreResult& refusal)
{
    switch (refusal.error_number()) {
    case 109:
        return QStringLiteral("Záznam je používán jiným uživatelem! ");
    case 1539:
        return QStringLiteral("Trigger nepovolil uložení! Došlo k selhání spouště.");
    case 1581:
        return QStringLiteral("Některé z polí neakceptují hodnoty .NULL.!");
    case 1582:
        return QStringLiteral("Ověřovací pravidlo pole nepovolilo uložení!");
    case 1583:
        return QStringLiteral("Ověřovací pravidlo záznamu nepovolilo uložení!");
    case 1884:
        return QStringLiteral("Došlo k porušení duplicitní hodnoty v indexu, který ji "
                              "nepřipouští!");
    default:
        break;
    }
    const QString engine_text
        = refusal.engine_text.isEmpty() ? refusal.message : refusal.engine_text;
    return QStringLiteral("Neznámé chybové hlášení!\nČíslo chyby:  %1\nHlášení:  '%2'")
        .arg(refusal.error_number(), 10)
        .arg(engine_text);
}

void report_refused_store(
    MessagePort& port, const QString& label, const StoreResult& refusal, const QString& before)
{
    port.beep();
    QString text = before.isEmpty() ? QString() : before + QStringLiteral("\n\n");
    text += label + QStringLiteral("\n\n");
    const bool deleted = std::any_of(refusal.conflicts.begin(), refusal.conflicts.end(),
        [](const db::RowConflict& rc) { return rc.deleted_on_disk; });
    if (refusal.cause == StoreCause::conflict && deleted)
        text += QString::fromUtf16(deleted_by_other);
    else if (refusal.cause == StoreCause::conflict)
        text += QStringLiteral("Data byla mezitím změněna jiným uživatelem.");
    else
        text += ulozit_refusal_text(refusal);
    text += QStringLiteral("\n\nZměny nebudou uloženy.");
    port.message(text, refusal_title, MessageIcon::warning);
}

int ulozit(
    Cursor& table, MessagePort& port, const std::optional<QString>& table_name, bool no_messages)
{
    // The label names the row that is current now, for every message of this call.
    const QString label = ulozit_label(table, table_name);
    if (!table.is_open())
        return ulozit_stored;
    int result = ulozit_stored;
    if (zmeny(table)) {
        const StoreResult first = table.store();
        if (!first.ok()) {
            if (first.cause == StoreCause::conflict) {
                port.beep();
                result = settle_conflict(table, port, label, first, no_messages);
            } else {
                refuse(port, label, first, no_messages);
                table.revert_all();
                result = ulozit_code(first.cause);
            }
        }
    }
    // Also the locks the caller took before the call.
    table.unlock_all();
    return result;
}

} // namespace kiv::libs
