/*
 * Turns the absolute positions of painted pages into structures that flowing formats can hold. One
 * path groups the texts of a page by top edge, mixes in the horizontal rules and returns lines in
 * reading order; the other spreads the texts of many pages over a common grid of columns. Both
 * round millimetres to integer keys, so tiny differences in position do not split a line or a
 * column, and the ordered maps then deliver those keys sorted. Nothing is kept between calls, and
 * the document is only read.
 */
#include "platform/export/text_util.h"

#include <QMap>
#include <algorithm>
#include <cmath>

namespace kiv::exportkit {

using report::Align;
using report::BandKind;
using report::TextItem;

QString mm_text(double value)
{
    // Two decimals are always printed, so there is a point at which the removal of zeros stops:
    // 100 goes from "100.00" to "100." to "100" and never to "1". A tiny negative value can end as
    // "-0", which is turned into "0".
    QString text = QString::number(std::round(value * 100) / 100, 'f', 2);
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    return text == u"-0" ? QStringLiteral("0") : text;
}

// The stop is the edge or centre that the alignment holds fixed: a right-aligned text from 40 to
// 70 mm with a margin of 20 has its stop at 50, a left-aligned one at 20.
double tab_stop(const TextItem& item, double margin_left)
{
    switch (item.align) {
    case Align::right:
        return item.rect.right() - margin_left;
    case Align::center:
        return item.rect.center().x() - margin_left;
    case Align::left:
        break;
    }
    return item.rect.left() - margin_left;
}

QList<FlowLine> flow_lines(const report::Page& page)
{
    // Tops closer than a twentieth of a millimetre are one line.
    auto key = [](double top) { return qint64(std::llround(top * 20)); };
    QMap<qint64, FlowLine> texts;
    for (const TextItem& item : page.texts) {
        if (item.text.isEmpty())
            continue;
        // The lookup creates the line on its first text. Tops of 30.00 and 30.02 both give key 600
        // and share it; the tallest text sets the height.
        FlowLine& line = texts[key(item.rect.top())];
        line.top = item.rect.top();
        line.height = std::max(line.height, item.rect.height());
        line.items.append(item);
    }
    QList<FlowLine> lines;
    for (const auto& l : page.lines) {
        if (std::abs(l.from.y() - l.to.y()) > 0.05)
            continue; // word processors get horizontal rules only
        FlowLine rule;
        rule.rule = true;
        rule.top = l.from.y();
        // A rule may be drawn from right to left, so its ends are put in order here.
        rule.rule_left = std::min(l.from.x(), l.to.x());
        rule.rule_right = std::max(l.from.x(), l.to.x());
        rule.rule_thickness = l.thickness;
        lines.append(rule);
    }
    for (FlowLine& line : texts) {
        // Writers emit tabs in item order, so the stops must ascend. A margin of 0 will do,
        // because a common offset does not change the order. Texts with equal stops keep their
        // order on the page.
        std::stable_sort(line.items.begin(), line.items.end(),
            [](const TextItem& a, const TextItem& b) { return tab_stop(a, 0) < tab_stop(b, 0); });
        lines.append(line);
    }
    std::stable_sort(lines.begin(), lines.end(), [](const FlowLine& a, const FlowLine& b) {
        if (std::abs(a.top - b.top) > 0.01)
            return a.top < b.top;
        // At the same top a rule goes ahead of the text, so it is written above that line.
        return a.rule && !b.rule;
    });
    return lines;
}

// Needs two passes: the first finds the columns of all pages, the second places the texts in them.
// Both must use the same `included` test, otherwise a text could look for a column that was never
// made.
Sheet sheet_of(const report::Document& document, int page_count)
{
    auto included = [](const TextItem& item, int page) {
        if (item.text.isEmpty() || item.band == BandKind::page_footer)
            return false;
        return page == 0
            || (item.band != BandKind::page_header && item.band != BandKind::column_header);
    };
    // Columns by the left edges of the texts, to half a millimetre.
    auto column_key = [](double x) { return qint64(std::llround(x * 2)); };
    QMap<qint64, double> widths;
    page_count = std::min(page_count, int(document.pages.size()));
    for (int p = 0; p < page_count; ++p) {
        for (const TextItem& item : document.pages.at(p).texts) {
            if (included(item, p)) {
                double& w = widths[column_key(item.rect.left())];
                w = std::max(w, item.rect.width());
            }
        }
    }
    Sheet sheet;
    QMap<qint64, int> column_of;
    const QList<qint64> keys = widths.keys();
    for (int i = 0; i < keys.size(); ++i) {
        column_of.insert(keys[i], i);
        // A column reaches to the left edge of the next one: keys 40 and 100 are half millimetres,
        // so the width is 30 mm. The last column has no neighbour and takes its widest text.
        const double width = i + 1 < keys.size() ? (keys[i + 1] - keys[i]) / 2.0 : widths[keys[i]];
        sheet.column_widths.append(std::max(width, 5.0));
    }
    for (int p = 0; p < page_count; ++p) {
        // The map is new for each page, so lines at the same height on different pages stay
        // separate rows. Vertical gaps leave no empty rows.
        QMap<qint64, QList<SheetCell>> rows;
        for (const TextItem& item : document.pages.at(p).texts) {
            if (!included(item, p))
                continue;
            QList<SheetCell>& row = rows[qint64(std::llround(item.rect.top() * 20))];
            const int column = column_of.value(column_key(item.rect.left()));
            auto same = std::find_if(row.begin(), row.end(),
                [column](const SheetCell& c) { return c.column == column; });
            if (same != row.end()) {
                // Two texts in one cell: keep both as text.
                same->item.text += QStringLiteral(" ") + item.text;
                same->item.kind = report::CellKind::text;
                continue;
            }
            row.append({ column, item });
        }
        for (QList<SheetCell>& row : rows) {
            std::sort(row.begin(), row.end(),
                [](const SheetCell& a, const SheetCell& b) { return a.column < b.column; });
            sheet.rows.append(row);
        }
    }
    return sheet;
}

QString sheet_name(const QString& title)
{
    QString name;
    for (QChar ch : title) {
        if (!QStringView(u"[]:*?/\\").contains(ch) && ch.unicode() >= 0x20)
            name += ch;
    }
    // The second trim removes a blank that the cut to 31 characters may leave at the end.
    name = name.trimmed().left(31).trimmed();
    // Spreadsheet programs refuse an apostrophe at either end of a sheet name, so one is taken off
    // each side.
    if (name.startsWith(u'\''))
        name.remove(0, 1);
    if (name.endsWith(u'\''))
        name.chop(1);
    return name.isEmpty() ? QStringLiteral("Sestava") : name;
}

// Counts the pages first and builds the grid once at the end, since column positions depend on all
// the pages included. A stop seen after page 3 of 10 gives a sheet of 3 pages. `status` is written
// only on a stop, so the caller must set it beforehand.
Sheet sheet_of(
    const report::Document& document, const report::Progress& progress, WriteStatus& status)
{
    const int pages = int(document.pages.size());
    int done = 0;
    for (int p = 0; p < pages; ++p) {
        done = p + 1;
        progress.report(p + 1, pages);
        if (p + 1 < pages && progress.should_stop()) {
            status = WriteStatus::stopped;
            break;
        }
    }
    return sheet_of(document, done);
}

} // namespace kiv::exportkit
