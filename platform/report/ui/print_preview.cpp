/*
 * Puts a rendered document on paper through a preview window. The printer gets the document's
 * paper and title first, then the window is opened over it, and its paint requests are answered by
 * drawing the pages from the document again.
 */
#include "platform/report/ui/print_preview.h"

#include "platform/report/page_painter.h"

#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace kiv::report::ui {

void prepare_printer(QPrinter& printer, const Document& document)
{
    // Full page: the painter's origin is the paper's corner, as the layout measures it. A new
    // page layout resets the full-page mode, so it comes first.
    printer.setPageLayout(page_layout(document));
    printer.setFullPage(true);
    printer.setDocName(document.title.isEmpty() ? QStringLiteral("Sestava") : document.title);
}

void paint_document(QPrinter& printer, const Document& document)
{
    QPainter painter;
    if (!painter.begin(&printer))
        return;
    for (int i = 0; i < document.pages.size(); ++i) {
        // A new page is begun only between pages: the painter already stands on the first one, and
        // a call after the last would add a blank sheet.
        if (i > 0)
            printer.newPage();
        paint_page(painter, document, i);
    }
    painter.end();
}

std::unique_ptr<QPrintPreviewDialog> make_print_preview(
    const Document& document, QPrinter& printer, QWidget* parent)
{
    prepare_printer(printer, document);
    auto dialog = std::make_unique<QPrintPreviewDialog>(&printer, parent);
    dialog->setWindowTitle(QStringLiteral("Náhled tisku"));
    QObject::connect(dialog.get(), &QPrintPreviewDialog::paintRequested, dialog.get(),
        [&document](QPrinter* target) { paint_document(*target, document); });
    return dialog;
}

bool print_with_preview(const Document& document, QWidget* parent)
{
    QPrinter printer(QPrinter::HighResolution);
    // Declared after the printer, so the window, which keeps a pointer to the printer, is
    // destroyed first.
    auto dialog = make_print_preview(document, printer, parent);
    dialog->setWindowState(dialog->windowState() | Qt::WindowMaximized);
    return dialog->exec() == QDialog::Accepted;
}

} // namespace kiv::report::ui
