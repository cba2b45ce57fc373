// Draws the pages of a rendered report with QPainter: vector text and lines, so a PDF keeps
// selectable text and a printer gets its full resolution. The painter's device must have its
// origin at the paper's top left corner (no printer margins).
#pragma once

#include "platform/report/page_model.h"

#include <QPageLayout>

class QPainter;

namespace kiv::report {

// The document's paper and orientation with zero margins (the layout keeps its own).
QPageLayout page_layout(const Document& document);

void paint_page(QPainter& painter, const Document& document, int page_index);

} // namespace kiv::report
