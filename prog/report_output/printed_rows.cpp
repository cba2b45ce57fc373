/*
 * Keeps the latest printed rows in one list shared by the whole process, newest first and with one
 * entry per layout key.
 */
#include "prog/report_output/printed_rows.h"

#include <list>
#include <utility>

namespace kiv::report_output {
namespace {

// A payroll's rows take a few megabytes; a handful of layouts is what one editing session needs.
constexpr std::size_t kept_layouts = 8;

std::list<std::pair<QString, PrintedRows>>& kept()
{
    static std::list<std::pair<QString, PrintedRows>> rows;
    return rows;
}

QString key_of(const QString& layout_name)
{
    QString key = layout_name.trimmed().toLower();
    if (key.endsWith(QLatin1String(".frx")))
        key.chop(4);
    return key;
}

} // namespace

void remember_printed_rows(
    const QString& layout_name, const report::DataSource& data, const report::Variables& variables)
{
    const QString key = key_of(layout_name);
    auto& rows = kept();
    // Removing the old entry first keeps the key unique and moves a reprinted layout to the front,
    // so with eight kept a reprint drops nothing, while a ninth layout pushes out the one printed
    // longest ago.
    rows.remove_if([&](const auto& entry) { return entry.first == key; });
    rows.emplace_front(key, PrintedRows { report::MemoryDataSource::snapshot(data), variables });
    while (rows.size() > kept_layouts)
        rows.pop_back();
}

// The pointer leads into the list itself: it dangles once that layout is printed again, pushed out
// or forgotten.
const PrintedRows* printed_rows(const QString& layout_name)
{
    const QString key = key_of(layout_name);
    for (const auto& entry : kept())
        if (entry.first == key)
            return &entry.second;
    return nullptr;
}

void forget_printed_rows()
{
    kept().clear();
}

} // namespace kiv::report_output
