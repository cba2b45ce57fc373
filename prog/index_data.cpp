/*
 * Asks for consent, rebuilds the indexes of the data sets listed in the free table `path` and
 * reports the result. The order matters: the session options are read, the program's own tables
 * and session are closed, reindex_data_sets() runs with a progress callback, and
 * open_data_set_tables() runs before either end message appears.
 */
#include "prog/index_data.h"

#include "common/app_context.h"
#include "common/message_port.h"
#include "platform/db/session.h"
#include "prog/core/reindexing.h"
#include "prog/startup.h"

#include <QFileInfo>

namespace kiv::prog {

using common::MessageButtons;
using common::MessageIcon;

namespace {

const QString title = QStringLiteral("Hlášení");

// Gives the folder pairs in row order. The local session is gone before the rebuilding starts, and
// without the table file the list is empty.
QList<DataSetFolders> data_sets_of_path(const common::AppContext& ctx)
{
    QList<DataSetFolders> sets;
    const db::Location location = db::Location::free_tables(ctx.globals.gcmaindir);
    if (!QFileInfo::exists(location.free_table_file(QStringLiteral("path"))))
        return sets;
    db::Session session(location);
    for (const db::Row& row : session.open(QStringLiteral("path")).rows())
        sets.append({ row.value(u"data").text(), row.value(u"datacis").text() });
    return sets;
}

} // namespace

void index_data(common::AppContext& ctx)
{
    auto& messages = ctx.messages;
    if (messages.message(QStringLiteral("Program provede obnovu indexů pro správné fungování "
                                        "software\nNutno míti všechny formuláře uzavřeny !!!\n"
                                        "Pokračovat dále ?"),
            title, MessageIcon::information, MessageButtons::yes_no, 1)
        != common::MessageAnswer::yes)
        return;
    // Read while the session is still open; with no session the defaults apply.
    const db::SessionOptions options
        = ctx.session ? ctx.session->options() : db::default_session_options();
    // Our own set holds the chosen data set open; it would count as another user.
    close_all_tables(ctx);
    if (ctx.session)
        ctx.session->close();
    const ReindexReport report = reindex_data_sets(data_sets_of_path(ctx),
        [&messages](const QString& text) { messages.show_wait(text); }, options);
    messages.clear_wait();
    open_data_set_tables(ctx);
    if (report.complete()) {
        messages.message(
            QStringLiteral("Indexace proběhla v pořádku"), title, MessageIcon::information,
            MessageButtons::ok, 1, 1);
        return;
    }
    // Only the heading depends on in_use; the failures follow it after an empty line, one to a
    // line.
    const QString head = report.in_use
        ? QStringLiteral("Indexace nebyla kompletní program má spuštěno více uživatelů !!!")
        : QStringLiteral("Indexace nebyla kompletní.");
    messages.message(head + QStringLiteral("\n\n") + report.failures.join(u'\n'), title,
        MessageIcon::warning);
}

} // namespace kiv::prog
