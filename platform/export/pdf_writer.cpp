// PDF through Qt's PDF writer: the pages painted as for the printer, so the text stays text.
#include "platform/export/export.h"
#include "platform/export/file_output.h"
#include "platform/report/page_painter.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace kiv::exportkit {

WriteResult write_pdf(
    const report::Document& document, const QString& path, const report::Progress& progress)
{
    // Fonts need the GUI application; without one Qt would abort the whole program.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return { WriteStatus::failed,
            QStringLiteral("Soubor PDF „%1“ nelze vytvořit: program běží bez grafického "
                           "rozhraní.")
                .arg(path) };
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return { WriteStatus::failed, write_failure_text(path, file.errorString()) };
    WriteStatus status = WriteStatus::written;
    {
        QPdfWriter writer(&file);
        writer.setResolution(1200);
        writer.setPageLayout(report::page_layout(document));
        writer.setTitle(document.title);
        writer.setCreator(QStringLiteral("KIV"));
        QPainter painter;
        if (!painter.begin(&writer)) {
            file.cancelWriting();
            return { WriteStatus::failed, write_failure_text(path, QString()) };
        }
        const int pages = int(document.pages.size());
        for (int i = 0; i < pages; ++i) {
            if (i > 0)
                writer.newPage();
            report::paint_page(painter, document, i);
            progress.report(i + 1, pages);
            if (i + 1 < pages && progress.should_stop()) {
                status = WriteStatus::stopped;
                break;
            }
        }
        painter.end();
    }
    if (!file.commit())
        return { WriteStatus::failed, write_failure_text(path, file.errorString()) };
    return { status, {} };
}

} // namespace kiv::exportkit
