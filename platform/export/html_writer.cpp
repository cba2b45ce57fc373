// HTML: each page a sheet of paper's size (in print: the layout's paper, margins and page
// breaks) with the texts placed where the print has them and
// the lines and boxes drawn as SVG in millimetres; UTF-8, so Czech text stays as it is.
#include "platform/export/export.h"
#include "platform/export/file_output.h"
#include "platform/export/text_util.h"

namespace kiv::exportkit {

using report::Align;

namespace {

QString css_font_family(const QString& family)
{
    // Only characters that cannot end the CSS string a layout's font name is put in.
    QString clean;
    for (QChar ch : family) {
        if (ch.isLetterOrNumber() || ch == u' ' || ch == u'-' || ch == u'_')
            clean += ch;
    }
    return clean.isEmpty() ? QStringLiteral("sans-serif")
                           : QStringLiteral("'%1', sans-serif").arg(clean);
}

} // namespace

WriteResult write_html(
    const report::Document& document, const QString& path, const report::Progress& progress)
{
    const QSizeF size = document.page_size();
    const report::PageSetup& setup = document.page;
    // On screen each page is a sheet of paper. In print the browser's page is the layout's
    // paper with the layout's margins, each sheet is the printable area (its paper shifted by
    // the margins, a hair shorter so rounding never spills onto an extra page), and each sheet
    // ends its page.
    const double printable_width = size.width() - setup.margin_left - setup.margin_right;
    const double printable_height = size.height() - setup.margin_top - setup.margin_bottom;
    QString html;
    html += QStringLiteral("<!DOCTYPE html>\n<html lang=\"cs\">\n<head>\n<meta charset=\"utf-8\">\n"
                           "<title>%1</title>\n<style>\n"
                           "@page { size: %2mm %3mm; margin: %4mm %5mm %6mm %7mm; }\n"
                           "body { margin: 0; background: #e8e8e8; }\n"
                           ".page { position: relative; width: %2mm; height: %3mm; "
                           "background: #fff; margin: 0 auto 6mm auto; overflow: hidden; "
                           "break-inside: avoid; break-after: page; page-break-after: always; }\n"
                           ".page:last-child { break-after: auto; page-break-after: auto; }\n"
                           ".paper { position: absolute; left: 0; top: 0; width: %2mm; "
                           "height: %3mm; }\n"
                           ".paper svg { position: absolute; left: 0; top: 0; }\n"
                           ".paper div { position: absolute; white-space: pre; overflow: hidden; "
                           "color: #000; }\n"
                           "@media print {\n"
                           "  body { background: none; }\n"
                           "  .page { margin: 0; width: %8mm; height: calc(%9mm - 0.2mm); }\n"
                           "  .paper { left: -%7mm; top: -%4mm; }\n"
                           "}\n"
                           "</style>\n</head>\n<body>\n")
                .arg(document.title.toHtmlEscaped(), mm_text(size.width()), mm_text(size.height()),
                    mm_text(setup.margin_top), mm_text(setup.margin_right),
                    mm_text(setup.margin_bottom), mm_text(setup.margin_left),
                    mm_text(printable_width), mm_text(printable_height));
    const int pages = int(document.pages.size());
    WriteStatus status = WriteStatus::written;
    for (int p = 0; p < pages; ++p) {
        const report::Page& page = document.pages.at(p);
        html += QStringLiteral("<div class=\"page\"><div class=\"paper\">\n");
        if (!page.lines.isEmpty() || !page.boxes.isEmpty()) {
            html += QStringLiteral("<svg width=\"%1mm\" height=\"%2mm\" viewBox=\"0 0 %1 %2\">\n")
                        .arg(mm_text(size.width()), mm_text(size.height()));
            for (const auto& box : page.boxes)
                html += QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" "
                                       "fill=\"none\" stroke=\"#000\" stroke-width=\"%5\"/>\n")
                            .arg(mm_text(box.rect.x()), mm_text(box.rect.y()),
                                mm_text(box.rect.width()), mm_text(box.rect.height()),
                                mm_text(box.thickness));
            for (const auto& line : page.lines)
                html
                    += QStringLiteral("<line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%4\" "
                                      "stroke=\"#000\" stroke-width=\"%5\"/>\n")
                           .arg(mm_text(line.from.x()), mm_text(line.from.y()),
                               mm_text(line.to.x()), mm_text(line.to.y()), mm_text(line.thickness));
            html += QStringLiteral("</svg>\n");
        }
        for (const auto& item : page.texts) {
            if (item.text.isEmpty())
                continue;
            const char* align = item.align == Align::right ? "right"
                : item.align == Align::center              ? "center"
                                                           : "left";
            html += QStringLiteral("<div style=\"left:%1mm;top:%2mm;width:%3mm;height:%4mm;"
                                   "line-height:%4mm;text-align:%5;font-family:%6;"
                                   "font-size:%7pt;%8%9\">%10</div>\n")
                        .arg(mm_text(item.rect.x()), mm_text(item.rect.y()),
                            mm_text(item.rect.width()), mm_text(item.rect.height()),
                            QLatin1String(align), css_font_family(item.font.family),
                            mm_text(item.font.size),
                            item.font.bold ? QStringLiteral("font-weight:bold;") : QString(),
                            item.font.italic ? QStringLiteral("font-style:italic;") : QString(),
                            item.text.toHtmlEscaped());
        }
        html += QStringLiteral("</div></div>\n");
        progress.report(p + 1, pages);
        if (p + 1 < pages && progress.should_stop()) {
            status = WriteStatus::stopped;
            break;
        }
    }
    html += QStringLiteral("</body>\n</html>\n");
    if (const QString error = save_atomically(path, html.toUtf8()); !error.isEmpty())
        return { WriteStatus::failed, error };
    return { status, {} };
}

} // namespace kiv::exportkit
