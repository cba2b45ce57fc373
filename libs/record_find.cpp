/*
 * Runs one prompted search over a table cursor. It checks that an order is in force, remembers the
 * row, asks for a text and seeks by it, and each way out except a hit is told through the message
 * port.
 */
#include "libs/record_find.h"

#include "libs/environment_settings.h"
#include "common/message_port.h"

namespace kiv::libs {

using common::MessageIcon;

FindOutcome find_by_expression(
    db::Cursor& table, common::MessagePort& port, EnvironmentSettings& settings, bool order_chosen)
{
    const QString title = QStringLiteral("Hlášení");
    if (!order_chosen || !table.is_open() || table.order().isEmpty()) {
        port.message(QStringLiteral("Není vybráno třídění"), title, MessageIcon::information);
        return FindOutcome::no_order;
    }
    // A typed text matches every key that begins with it; put back when the find ends.
    RSET exact(settings, setting::exact, false);
    // Taken before the seek, so that a miss has a row to return to.
    const db::Bookmark remembered = table.bookmark();
    const QString answer = port.input_box(
        { QStringLiteral("Zadejte hledaný výraz"), QStringLiteral("Hledání"), QString(), false });
    if (answer.trimmed().isEmpty()) {
        port.message(QStringLiteral("Nebylo nic zadáno"), title, MessageIcon::information);
        return FindOutcome::nothing;
    }
    // The seek uses the trimmed text, while the message below quotes it as typed: " kl " looks for
    // "kl".
    if (table.seek_prefix(answer.trimmed(), db::OnMiss::stay))
        return FindOutcome::found;
    port.message(QStringLiteral("Výraz ") + answer + QStringLiteral(" nebyl nalezen"), title,
        MessageIcon::information);
    table.go_to(remembered);
    return FindOutcome::missing;
}

} // namespace kiv::libs
