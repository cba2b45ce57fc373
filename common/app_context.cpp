/*
 * Sets up the context and answers two lookups, the selected table and the path of a file, each by
 * trying its sources in a fixed order.
 */
#include "common/app_context.h"

#include "platform/db/session.h"
#include "platform/os/single_instance.h"

#include <QDir>
#include <QFileInfo>

namespace kiv::common {

AppContext::AppContext(MessagePort& port, const Clock& clock_)
    : messages(port)
    , clock(clock_)
    , errors(port, error_log, clock_)
{
}

AppContext::~AppContext() = default;

db::Cursor AppContext::selected_table() const
{
    // The callback may be unset or give a closed cursor; `selected` then stands in.
    if (active_selected_table) {
        db::Cursor cursor = active_selected_table();
        if (cursor.is_open())
            return cursor;
    }
    return selected;
}

QString AppContext::locate_file(const QString& name) const
{
    // The main folder goes first, so its file wins over one of the same name on the search path.
    QStringList folders { globals.gcmaindir };
    folders += globals.search_path;
    for (const QString& folder : folders) {
        if (folder.isEmpty())
            continue;
        const QString candidate = QDir(folder).filePath(name);
        if (QFileInfo(candidate).isFile())
            return candidate;
    }
    return {};
}

} // namespace kiv::common
