// Paper printing: the preview shows every page of the rendered report, what is painted on the
// printer is vector text (checked by printing to a PDF and reading its text back), and a number
// wider than its box is painted smaller instead of losing its leading digits.
#include "platform/report/layout_loader.h"
#include "platform/report/page_painter.h"
#include "platform/report/renderer.h"
#include "platform/report/ui/print_preview.h"
#include "tests/platform/report/sample_report.h"

#include <QApplication>
#include <QDir>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace kiv::report;

namespace {

// Failures end the program through qFatal, because QVERIFY contains a plain return and cannot be
// used in a function that returns a value.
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

// The height in pixels of the ink of one number painted right-aligned into a box `width` mm
// wide, on a white page at 300 dots per inch.
int ink_height(const QString& number, double width)
{
    // A page with a single number and nothing else, so that every dark pixel found later belongs
    // to that number.
    Document doc;
    Page page;
    TextItem t;
    t.rect = QRectF(10, 10, width, 6);
    t.text = number;
    t.font.family = QStringLiteral("DejaVu Sans");
    t.font.size = 9;
    t.align = Align::right;
    t.kind = CellKind::number;
    page.texts.append(t);
    doc.pages.append(page);
    // At 300 dots per inch the image is 101.6 mm wide and 25.4 mm high. The box starts at 10 mm in
    // both directions and is 6 mm high, so a width of up to about 91 mm still fits.
    QImage image(1200, 300, QImage::Format_RGB32);
    // Qt takes the resolution in dots per metre: 300 / 0.0254 is about 11811.
    image.setDotsPerMeterX(11811);
    image.setDotsPerMeterY(11811);
    image.fill(Qt::white);
    QPainter painter(&image);
    paint_page(painter, doc, 0);
    painter.end();
    // The start values are crossed over, so a page without ink leaves bottom below top and gives
    // 0. Otherwise both rows count: ink from row 120 to row 149 is 30 pixels high.
    int top = image.height(), bottom = -1;
    // Only pixels darker than middle grey count, which leaves out the faint edge of antialiased
    // glyphs.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    return bottom < top ? 0 : bottom - top + 1;
}

// The page as QPainter::drawText places each text in its box, the way pages were painted
// before layouts were kept: the reference the page painter must match.
void paint_by_draw_text(QPainter& painter, const Page& page)
{
    // Boxes are in millimetres and painting is in pixels. At 300 dots per inch the factor is about
    // 11.81, so a box 40 mm wide becomes about 472 pixels.
    const double sx = painter.device()->logicalDpiX() / 25.4;
    const double sy = painter.device()->logicalDpiY() / 25.4;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(Qt::black));
    for (const TextItem& text : page.texts) {
        QFont font(text.font.family);
        font.setPointSizeF(text.font.size);
        font.setBold(text.font.bold);
        font.setItalic(text.font.italic);
        // Has to agree with the font the page painter uses. With shaping on one side only, letters
        // such as those in "ffi fl" could be joined or spaced differently.
        font.setStyleStrategy(QFont::PreferNoShaping);
        const QRectF box(text.rect.x() * sx, text.rect.y() * sy, text.rect.width() * sx,
            text.rect.height() * sy);
        // Only numbers are shrunk to their box. Other texts keep their size, and drawText clips
        // what reaches past the rectangle.
        painter.setFont(text.kind == CellKind::number
                ? fitted_number_font(font, text.text, box.width(), painter.device())
                : font);
        const int align = text.align == Align::right ? Qt::AlignRight
            : text.align == Align::center            ? Qt::AlignHCenter
                                                     : Qt::AlignLeft;
        // TextSingleLine turns a line break into a space, so a text with a newline still takes one
        // line, centred vertically in its box.
        painter.drawText(box, Qt::AlignVCenter | Qt::TextSingleLine | align, text.text);
    }
    painter.restore();
}

// Both ways of painting start from this same white image, so any difference at the end comes from
// the painting.
QImage blank_page()
{
    QImage image(1400, 900, QImage::Format_RGB32);
    image.setDotsPerMeterX(11811);
    image.setDotsPerMeterY(11811);
    image.fill(Qt::white);
    return image;
}

} // namespace

class TstPrintPreview : public QObject
{
    Q_OBJECT

private slots:
    void printed_pdf_holds_the_text();
    void preview_shows_every_page();
    void a_number_too_wide_for_its_box_is_painted_smaller();
    void texts_kept_laid_out_are_placed_as_draw_text_places_them();
};

void TstPrintPreview::printed_pdf_holds_the_text()
{
    // The text is read back by a separate program. Where it is not installed the test is skipped,
    // not failed.
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tisk.pdf"));
    const Document doc = render_sample(kiv::test::sample_data());
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    // The printer is set up for the document before painting starts, since the page setup has to
    // be in place when the first page is begun.
    ui::prepare_printer(printer, doc);
    ui::paint_document(printer, doc);

    QProcess p;
    // -layout keeps the words in their places on the page, and the final dash sends the text to
    // standard output instead of a file.
    p.start(pdftotext, { QStringLiteral("-layout"), path, QStringLiteral("-") });
    QVERIFY(p.waitForFinished(30000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    for (const QString& expected : kiv::test::sample_expected_texts())
        QVERIFY2(text.contains(expected), qPrintable(expected + QStringLiteral("\n") + text));
}

void TstPrintPreview::preview_shows_every_page()
{
    const Document doc = render_sample(kiv::test::long_data(150, 40));
    // With a single page the comparison of page counts below would prove little, so the data must
    // be long enough to overflow.
    QVERIFY(doc.pages.size() > 1);
    QPrinter printer(QPrinter::HighResolution);
    // The document and the printer are declared before the dialog and so are destroyed after it.
    // Keep that order, as the dialog is made from both.
    auto dialog = ui::make_print_preview(doc, printer);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    auto* widget = dialog->findChild<QPrintPreviewWidget*>();
    QVERIFY(widget);
    // The preview fills its pages once the window is shown, so the count is polled for a while
    // instead of being read once.
    QTRY_COMPARE(widget->pageCount(), int(doc.pages.size()));
    // The test sets none of this on the printer itself. Full page mode is off by default in
    // QPrinter and puts the origin at the corner of the paper instead of the margins.
    QCOMPARE(printer.pageLayout().orientation(), QPageLayout::Portrait);
    QCOMPARE(printer.pageLayout().pageSize().id(), QPageSize::A4);
    QVERIFY(printer.fullPage());
    dialog->close();
}

void TstPrintPreview::a_number_too_wide_for_its_box_is_painted_smaller()
{
    // Nothing is painted on this image. It only lends its 300 dots per inch to the font metrics,
    // so widths and box are measured in the same pixels.
    QImage device(1, 1, QImage::Format_RGB32);
    device.setDotsPerMeterX(11811);
    device.setDotsPerMeterY(11811);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(9);
    const QString amount = QStringLiteral("136000,00 Kč");
    const double box = 20 * 300 / 25.4; // 20 mm
    // The starting condition: at 9 points the amount is wider than the box of about 236 pixels. If
    // it fitted, the checks of the smaller font would say nothing.
    QVERIFY(QFontMetricsF(font, &device).horizontalAdvance(amount) > box);
    const QFont fitted = fitted_number_font(font, amount, box, &device);
    QVERIFY(fitted.pointSizeF() < 9);
    QVERIFY(QFontMetricsF(fitted, &device).horizontalAdvance(amount) <= box);
    // A number that fits keeps its size exactly: the font is only ever made smaller when needed.
    QCOMPARE(fitted_number_font(font, QStringLiteral("1,00 Kč"), box, &device).pointSizeF(), 9.0);

    // Painted: the same digits in a narrow box come out lower than in a wide one, whole.
    const int wide = ink_height(QStringLiteral("888888,88"), 60);
    const int narrow = ink_height(QStringLiteral("888888,88"), 8);
    QVERIFY(wide > 0);
    // A fifth is asked for so that a pixel of rounding does not pass as shrinking: with 30 pixels
    // in the wide box, the narrow one may have at most 23.
    QVERIFY2(narrow > 0 && narrow < wide * 0.8,
        qPrintable(QStringLiteral("%1 %2").arg(narrow).arg(wide)));
}

void TstPrintPreview::texts_kept_laid_out_are_placed_as_draw_text_places_them()
{
    // One text with what decides its place: the alignment, the kind, which says whether it may be
    // shrunk, the width of the box in millimetres, and the weight.
    struct Case
    {
        const char* text;
        Align align;
        CellKind kind;
        double width;
        bool bold;
    };
    // Each row twice on the page, so the second time every text comes from the layout kept;
    // the same number in two widths fits each its own way.
    const Case cases[] = {
        { "Hrubá mzda", Align::left, CellKind::text, 40, false },
        { "Čistá mzda", Align::center, CellKind::text, 40, true },
        { "Doplatek", Align::right, CellKind::text, 40, false },
        { "12 345,67 Kč", Align::right, CellKind::number, 40, false },
        { "136000,00 Kč", Align::right, CellKind::number, 12, false },
        { "136000,00 Kč", Align::center, CellKind::number, 30, false },
        { "Text delší, než jeho pole, se ořízne", Align::left, CellKind::text, 15, false },
        { "Přesahuje doprava i doleva", Align::center, CellKind::text, 10, true },
        { "mezery na konci   ", Align::right, CellKind::text, 40, false },
        { "dva\nřádky\tsloupec", Align::left, CellKind::text, 40, false },
        { "ffi fl", Align::left, CellKind::text, 40, false },
    };
    Page page;
    double top = 5;
    for (int round = 0; round < 2; ++round)
        for (const Case& c : cases) {
            TextItem t;
            // Boxes are 5 mm high and 6 mm apart, so neighbours do not touch. The second round is
            // moved 20 mm to the right, so a layout tied to its first position would show.
            t.rect = QRectF(5 + 20 * round, top, c.width, 5);
            t.text = QString::fromUtf8(c.text);
            t.font.family = QStringLiteral("DejaVu Sans");
            t.font.size = 9;
            t.font.bold = c.bold;
            t.align = c.align;
            t.kind = c.kind;
            page.texts.append(t);
            top += 6;
        }
    QImage expected = blank_page();
    {
        // The block ends the painter before the image is painted on or compared elsewhere.
        QPainter painter(&expected);
        paint_by_draw_text(painter, page);
    }
    QImage painted = blank_page();
    {
        QPainter painter(&painted);
        PagePainter(painter).paint(page);
    }
    // Compares pixel by pixel without tolerance. A change of font setting, render hint or rounding
    // in the page painter therefore has to be made in paint_by_draw_text as well.
    QCOMPARE(painted, expected);
}

// The preview is a widget dialog, so this test needs the full QApplication and a platform that can
// show windows.
QTEST_MAIN(TstPrintPreview)
#include "tst_print_preview.moc"
