// HTML: each page a sheet of paper's size (in print: the layout's paper, margins and page
// breaks) with the texts placed where the print has them and
// the lines and boxes drawn as SVG in millimetres; UTF-8, so Czech text stays as it is.
//
// Office programs that read HTML as a text document (LibreOffice Writer) anchor every
// positioned box to the first page, where the sheets cover each other's texts. So the
// placement lives in an @media block, which such readers skip, and the texts of a page stand
// in paragraphs, one per printed row in reading order, with the row's vertical place as its
// top margin and a page break before each page's first row. A browser places the same texts
// exactly as the print (the paragraphs hold nothing in flow there).
#include "platform/export/export.h"
#include "platform/export/file_output.h"
#include "platform/export/text_util.h"

#include <algorithm>
#include <cmath>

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

// The row a text is printed on, in tenths of a millimetre from the paper's top.
int row_key(const report::TextItem& item)
{
    return int(std::lround(item.rect.y() * 10));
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
                           "@media screen, print {\n"
                           "body { margin: 0; background: #e8e8e8; }\n"
                           ".page { position: relative; width: %2mm; height: %3mm; "
                           "background: #fff; margin: 0 auto 6mm auto; overflow: hidden; "
                           "break-inside: avoid; break-after: page; page-break-after: always; }\n"
                           ".page:last-child { break-after: auto; page-break-after: auto; }\n"
                           ".paper { position: absolute; left: 0; top: 0; width: %2mm; "
                           "height: %3mm; }\n"
                           ".paper svg { position: absolute; left: 0; top: 0; }\n"
                           ".paper p { margin: 0 !important; padding: 0; font-size: 0 !important; "
                           "line-height: 0 !important; "
                           "break-before: auto !important; page-break-before: auto !important; }\n"
                           ".paper span { position: absolute; white-space: pre; overflow: hidden; "
                           "color: #000; text-align: left; }\n"
                           ".paper span.r { text-align: right; }\n"
                           ".paper span.c { text-align: center; }\n"
                           "}\n"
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
        // The texts by row, and along each row from the left.
        QList<const report::TextItem*> texts;
        for (const auto& item : page.texts) {
            if (!item.text.isEmpty())
                texts.append(&item);
        }
        std::stable_sort(texts.begin(), texts.end(), [](const auto* a, const auto* b) {
            return row_key(*a) != row_key(*b) ? row_key(*a) < row_key(*b)
                                              : a->rect.x() < b->rect.x();
        });
        double flow_bottom = setup.margin_top; // where the previous row ends on the paper
        bool first_row = true;
        for (qsizetype i = 0; i < texts.size();) {
            qsizetype end = i;
            double height = 0;
            while (end < texts.size() && row_key(*texts[end]) == row_key(*texts[i])) {
                height = std::max(height, texts[end]->rect.height());
                ++end;
            }
            const double top = texts[i]->rect.y();
            // The reader's lines a hair shorter than the rows, so that its rounding never pushes
            // a page's last row onto a page of its own.
            html += QStringLiteral("<p style=\"margin-top:%1mm;margin-bottom:0mm;margin-left:0mm;"
                                   "margin-right:0mm;line-height:%2mm;text-align:left;%3\">")
                        .arg(mm_text(std::max(0.0, top - flow_bottom)),
                            mm_text(std::round(height * 98) / 100),
                            first_row && p > 0 ? QStringLiteral("page-break-before:always;")
                                               : QString());
            flow_bottom = std::max(flow_bottom, top + height);
            first_row = false;
            for (qsizetype t = i; t < end; ++t) {
                const report::TextItem& item = *texts[t];
                // The alignment by class: a reader of the texts would take it for the line's.
                const char* align = item.align == Align::right ? " class=\"r\""
                    : item.align == Align::center              ? " class=\"c\""
                                                               : "";
                // Blanks that a reader of the texts keeps between the texts of a row.
                if (t > i)
                    html += QStringLiteral(" \u00a0\u00a0\u00a0");
                html += QStringLiteral("<span%5 style=\"left:%1mm;top:%2mm;width:%3mm;height:%4mm;"
                                       "line-height:%4mm;font-family:%6;"
                                       "font-size:%7pt;%8%9\">%10</span>")
                            .arg(mm_text(item.rect.x()), mm_text(item.rect.y()),
                                mm_text(item.rect.width()), mm_text(item.rect.height()),
                                QLatin1String(align), css_font_family(item.font.family),
                                mm_text(item.font.size),
                                item.font.bold ? QStringLiteral("font-weight:bold;") : QString(),
                                item.font.italic ? QStringLiteral("font-style:italic;")
                                                 : QString(),
                                item.text.toHtmlEscaped());
            }
            html += QStringLiteral("</p>\n");
            i = end;
        }
        // A page without texts still starts its own page there.
        if (first_row && p > 0)
            html += QStringLiteral("<p style=\"margin-top:0mm;page-break-before:always;\"></p>\n");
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
