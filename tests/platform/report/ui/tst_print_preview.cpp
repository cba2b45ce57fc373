// Paper printing: the preview shows every page of the rendered report, and what is painted on
// the printer is vector text (checked by printing to a PDF and reading its text back).
#include "platform/report/layout_loader.h"
#include "platform/report/renderer.h"
#include "platform/report/ui/print_preview.h"
#include "tests/platform/report/sample_report.h"

#include <QApplication>
#include <QDir>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace kiv::report;

namespace {

Document render_sample(const MemoryDataSource& data)
{
    const LayoutLoad load = load_layout(
        QDir(kiv::test::sample_layout_folder()).filePath(QStringLiteral("tvyplaty.frx")));
    if (!load.ok())
        qFatal("%s", qPrintable(load.error));
    RenderResult r = render(*load.layout, data, kiv::test::sample_variables());
    if (!r.ok())
        qFatal("%s", qPrintable(r.message));
    return r.document;
}

} // namespace

class TstPrintPreview : public QObject
{
    Q_OBJECT

private slots:
    void printed_pdf_holds_the_text();
    void preview_shows_every_page();
};

void TstPrintPreview::printed_pdf_holds_the_text()
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tisk.pdf"));
    const Document doc = render_sample(kiv::test::sample_data());
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    ui::prepare_printer(printer, doc);
    ui::paint_document(printer, doc);

    QProcess p;
    p.start(pdftotext, { QStringLiteral("-layout"), path, QStringLiteral("-") });
    QVERIFY(p.waitForFinished(30000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    for (const QString& expected : kiv::test::sample_expected_texts())
        QVERIFY2(text.contains(expected), qPrintable(expected + QStringLiteral("\n") + text));
}

void TstPrintPreview::preview_shows_every_page()
{
    const Document doc = render_sample(kiv::test::long_data(150, 40));
    QVERIFY(doc.pages.size() > 1);
    QPrinter printer(QPrinter::HighResolution);
    auto dialog = ui::make_print_preview(doc, printer);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    auto* widget = dialog->findChild<QPrintPreviewWidget*>();
    QVERIFY(widget);
    QTRY_COMPARE(widget->pageCount(), int(doc.pages.size()));
    QCOMPARE(printer.pageLayout().orientation(), QPageLayout::Portrait);
    QCOMPARE(printer.pageLayout().pageSize().id(), QPageSize::A4);
    QVERIFY(printer.fullPage());
    dialog->close();
}

QTEST_MAIN(TstPrintPreview)
#include "tst_print_preview.moc"
