// Small helpers the writers share: millimetre numbers for files, the lines of a page for the
// word-processor formats and the grid of cells for the spreadsheet formats.
#pragma once

#include "platform/export/export.h"
#include "platform/report/page_model.h"

#include <QList>
#include <QString>
#include <algorithm>

namespace kiv::exportkit {

// "12.5": a point, at most two decimals, no trailing zeros.
QString mm_text(double value);

// One line of a page as a word processor writes it: the texts that share their top edge, or
// a horizontal rule.
struct FlowLine
{
    double top = 0; // mm from the paper's top
    double height = 0; // mm
    QList<report::TextItem> items; // in the order of their tab stops
    bool rule = false;
    double rule_left = 0, rule_right = 0, rule_thickness = 0.2; // mm from the paper's left

    // A rule is an empty paragraph with a bottom border. Word processors add the border's
    // width to the paragraph's line height, so the line height is what is left of the rule's
    // room once the border is drawn; a page that is full to its bottom margin stays one page.
    static constexpr double rule_room = 0.35; // mm
    double rule_line_height() const { return std::max(0.05, rule_room - rule_thickness); }
    double rule_height() const { return rule_line_height() + rule_thickness; }
};

// Where a text item's tab stop lies (mm from the left margin) and of which kind.
double tab_stop(const report::TextItem& item, double margin_left);

QList<FlowLine> flow_lines(const report::Page& page);

// The report as one sheet: a row for each line of the print, the texts in columns by where
// they stand. Page footers, and page and column headers after the first page, are left out.
struct SheetCell
{
    int column = 0;
    report::TextItem item;
};

struct Sheet
{
    QList<double> column_widths; // mm
    QList<QList<SheetCell>> rows;
};

Sheet sheet_of(const report::Document& document, int page_count);
// The sheet of the pages the stop flag lets through: each page is reported to `progress`; a stop
// before the last page ends the sheet after the page and sets `status` to stopped.
Sheet sheet_of(
    const report::Document& document, const report::Progress& progress, WriteStatus& status);

// A sheet name spreadsheet programs accept: at most 31 characters, none of []:*?/\.
QString sheet_name(const QString& title);

} // namespace kiv::exportkit
