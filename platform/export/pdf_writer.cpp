// PDF through Qt's PDF writer: the pages painted as for the printer, so the text stays text.
#include "platform/export/pdf_writer.h"

#include "platform/export/file_output.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace kiv::exportkit {

// The constructor opens nothing; until `begin` succeeds there is no file, so `page` refuses and
// `finish` fails.
PdfPageWriter::PdfPageWriter(const QString& path)
    : path_(path)
{
}

PdfPageWriter::~PdfPageWriter()
{
    // After `finish` the file pointer is empty, so this cancel cannot touch a completed PDF; it
    // matters when the object goes away halfway.
    cancel();
}

bool PdfPageWriter::begin(const report::Document& frame)
{
    // Fonts need the GUI application; without one Qt would abort the whole program.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        error_ = QStringLiteral("Soubor PDF „%1“ nelze vytvořit: program běží bez grafického "
                                "rozhraní.")
                     .arg(path_);
        return false;
    }
    file_ = std::make_unique<QSaveFile>(path_);
    if (!file_->open(QIODevice::WriteOnly)) {
        error_ = write_failure_text(path_, file_->errorString());
        file_.reset();
        return false;
    }
    writer_ = std::make_unique<QPdfWriter>(file_.get());
    writer_->setResolution(1200);
    // Resolution and layout are set before the painter begins, because beginning opens the first
    // page with whatever is set by then.
    writer_->setPageLayout(report::page_layout(frame));
    writer_->setTitle(frame.title);
    writer_->setCreator(QStringLiteral("KIV"));
    painter_ = std::make_unique<QPainter>();
    if (!painter_->begin(writer_.get())) {
        error_ = write_failure_text(path_, QString());
        // The message is stored first; a later `finish` finds no file and returns that same text.
        cancel();
        return false;
    }
    page_painter_ = std::make_unique<report::PagePainter>(*painter_);
    return true;
}

bool PdfPageWriter::page(const report::Page& page, int, int)
{
    if (!painter_)
        return false;
    // The writer begins with one page open; each later page starts a new one.
    if (pages_ > 0)
        writer_->newPage();
    page_painter_->paint(page);
    ++pages_;
    return true;
}

// Takes the chain down from its user end: the page painter refers to the painter, the painter
// draws on the writer, and the writer sends its bytes to the save file. Ending the painter still
// writes the closing part of the PDF, so the file must be open here and may be committed or
// dropped only afterwards. A second call finds empty pointers and does nothing.
void PdfPageWriter::close_painter()
{
    page_painter_.reset();
    if (painter_ && painter_->isActive())
        painter_->end();
    painter_.reset();
    writer_.reset();
}

WriteResult PdfPageWriter::finish()
{
    if (!file_)
        return { WriteStatus::failed,
            error_.isEmpty() ? write_failure_text(path_, QString()) : error_ };
    close_painter();
    const bool committed = file_->commit();
    // The reason is copied out before the save file that holds it is destroyed.
    const QString why = file_->errorString();
    file_.reset();
    if (!committed)
        return { WriteStatus::failed, write_failure_text(path_, why) };
    return { WriteStatus::written, {} };
}

void PdfPageWriter::cancel()
{
    close_painter();
    if (file_)
        file_->cancelWriting();
    file_.reset();
}

WriteResult write_pdf(
    const report::Document& document, const QString& path, const report::Progress& progress)
{
    PdfPageWriter pdf(path);
    if (!pdf.begin(document))
        return { WriteStatus::failed, pdf.error() };
    WriteStatus status = WriteStatus::written;
    const int pages = int(document.pages.size());
    for (int i = 0; i < pages; ++i) {
        pdf.page(document.pages.at(i), i, pages);
        progress.report(i + 1, pages);
        // A stop counts only while pages remain: in a report of 5 pages, a stop seen after page 2
        // gives a complete PDF of 2 pages and the status stopped, while one raised during page 5
        // changes nothing.
        if (i + 1 < pages && progress.should_stop()) {
            status = WriteStatus::stopped;
            break;
        }
    }
    const WriteResult written = pdf.finish();
    if (!written.ok())
        return written;
    return { status, {} };
}

} // namespace kiv::exportkit
