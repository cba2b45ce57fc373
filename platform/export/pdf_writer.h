// A PDF written page by page: each page is painted and handed to Qt's PDF writer as it comes,
// so the file grows while the report renders and memory stays the same however many pages.
// The file is written under a temporary name and takes its name only in `finish`.
//
//   PdfPageWriter pdf(path);
//   RenderResult r = report::render(layout, data, values, progress, pdf);
//   r.ok() or stopped -> WriteResult w = pdf.finish(); otherwise pdf.cancel()
#pragma once

#include "platform/export/export.h"
#include "platform/report/page_painter.h"
#include "platform/report/renderer.h"

#include <QString>
#include <memory>

class QPainter;
class QPdfWriter;
class QSaveFile;

namespace kiv::exportkit {

class PdfPageWriter : public report::PageSink
{
public:
    explicit PdfPageWriter(const QString& path);
    ~PdfPageWriter() override;

    bool begin(const report::Document& frame) override;
    bool page(const report::Page& page, int index, int count) override;

    // Completes the file with the pages written (a document with no pages gets none) and gives
    // it its name; `failed` with the Czech reason when that cannot be done.
    WriteResult finish();
    // Leaves no file behind; the target keeps what it had.
    void cancel();
    // Why `begin` or `page` refused, in Czech; empty otherwise.
    const QString& error() const { return error_; }

private:
    void close_painter();

    QString path_;
    QString error_;
    std::unique_ptr<QSaveFile> file_;
    std::unique_ptr<QPdfWriter> writer_;
    std::unique_ptr<QPainter> painter_;
    std::unique_ptr<report::PagePainter> page_painter_;
    int pages_ = 0;
};

} // namespace kiv::exportkit
