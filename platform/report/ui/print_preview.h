// Paper printing of a rendered report: the preview window, from which the user prints after
// choosing a printer, or closes it without printing. The pages are painted with QPainter, so
// the printer (and a PDF printer) gets vector text.
#pragma once

#include "platform/report/page_model.h"

#include <memory>

class QPrinter;
class QPrintPreviewDialog;
class QWidget;

namespace kiv::report::ui {

// The document's paper, orientation and title on the printer; the layout keeps its own margins.
void prepare_printer(QPrinter& printer, const Document& document);

// Paints every page on the printer (the preview and the real print both come here).
void paint_document(QPrinter& printer, const Document& document);

// A preview window over `printer` (prepared for the document); its print button offers the
// printer choice. The document must outlive the window.
std::unique_ptr<QPrintPreviewDialog> make_print_preview(
    const Document& document, QPrinter& printer, QWidget* parent = nullptr);

// Shows the preview modally; true when the user printed.
bool print_with_preview(const Document& document, QWidget* parent = nullptr);

} // namespace kiv::report::ui
