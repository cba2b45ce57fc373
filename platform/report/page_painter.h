// Draws the pages of a rendered report with QPainter: vector text and lines, so a PDF keeps
// selectable text and a printer gets its full resolution. The painter's device must have its
// origin at the paper's top left corner (no printer margins).
#pragma once

#include "platform/report/page_model.h"

#include <QPageLayout>

class QFont;
class QPaintDevice;
class QPainter;

namespace kiv::report {

// The document's paper and orientation with zero margins (the layout keeps its own).
QPageLayout page_layout(const Document& document);

// Numbers wider than their box are drawn in a smaller size that fits (`fitted_number_font`),
// never cut; other texts are clipped to their box.
void paint_page(QPainter& painter, const Document& document, int page_index);

// `font` when `text` fits `width` device pixels on `device`, else the same font made small
// enough to fit.
QFont fitted_number_font(
    const QFont& font, const QString& text, double width, QPaintDevice* device);

} // namespace kiv::report
