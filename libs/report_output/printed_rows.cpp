/*
 * Keeps bounded copies of printed rows in one process-wide list, newest first, under a normalised
 * layout name. Storing a print replaces that layout's earlier entry, then walks the list from the
 * newest and drops what exceeds the limits. Lookup and clearing work on the same list.
 */
#include "libs/report_output/printed_rows.h"

#include <algorithm>
#include <list>
#include <utility>

namespace kiv::report_output {
namespace {

// A handful of layouts is what one editing session needs; `kept_values` bounds the memory.
constexpr std::size_t kept_layouts = 8;

std::list<std::pair<QString, PrintedRows>>& kept()
{
    static std::list<std::pair<QString, PrintedRows>> rows;
    return rows;
}

qsizetype values_of(const PrintedRows& kept)
{
    return qsizetype(kept.rows.row_count()) * std::max(1, kept.rows.column_count());
}

// A copy of the first rows of `data` that fit within the values kept in all.
report::MemoryDataSource first_rows(const report::DataSource& data)
{
    report::MemoryDataSource copy(data.name());
    copy.set_prints_when_empty(data.prints_when_empty());
    const int columns = data.column_count();
    for (int c = 0; c < columns; ++c)
        copy.add_column(data.column(c));
    // With 30 columns at most 1,000,000 / 30 = 33,333 whole rows are copied. The lower bound of 1
    // keeps a source without columns from dividing by zero.
    const int rows = int(std::min<qsizetype>(data.row_count(), kept_values / std::max(1, columns)));
    for (int r = 0; r < rows; ++r) {
        QVariantList row;
        row.reserve(columns);
        for (int c = 0; c < columns; ++c)
            row.append(data.value(r, c));
        copy.append_row(std::move(row));
    }
    return copy;
}

QString key_of(const QString& layout_name)
{
    // Lower-casing comes first so that the suffix test also catches ".FRX": " Tmuzav2_8.FRX "
    // becomes "tmuzav2_8".
    QString key = layout_name.trimmed().toLower();
    if (key.endsWith(QLatin1String(".frx")))
        key.chop(4);
    return key;
}

} // namespace

PrintedRows bounded_copy(const report::DataSource& data, const report::Variables& variables)
{
    return PrintedRows { first_rows(data), variables, data.row_count() };
}

void remember_printed_rows(
    const QString& layout_name, const report::DataSource& data, const report::Variables& variables)
{
    const QString key = key_of(layout_name);
    auto& rows = kept();
    rows.remove_if([&](const auto& entry) { return entry.first == key; });
    rows.emplace_front(key, bounded_copy(data, variables));
    // The latest print is always kept; older ones go when they no longer fit.
    qsizetype values = 0;
    std::size_t count = 0;
    for (auto it = rows.begin(); it != rows.end();) {
        const qsizetype these = values_of(it->second);
        // An entry that does not fit is dropped but the walk goes on, so an older, smaller one may
        // stay: of 600,000, 500,000 and 300,000 values the first and third are kept.
        if (count > 0 && (count >= kept_layouts || values + these > kept_values)) {
            it = rows.erase(it);
            continue;
        }
        values += these;
        ++count;
        ++it;
    }
}

// The pointer leads into the list itself: it holds only until this layout is remembered again, its
// entry is dropped or everything is forgotten.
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
