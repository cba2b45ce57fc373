// Rich Text (also the content of the ".doc" export): the paper and margins of the layout, each
// line of a page one paragraph of exact height with tab stops where its texts stand, a page
// break before each page. Characters beyond ASCII are written as \uN escapes, so Czech text
// survives any reader's code page.
#include "platform/export/export.h"
#include "platform/export/file_output.h"
#include "platform/export/text_util.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

namespace kiv::exportkit {

using report::Align;
using report::TextItem;

namespace {

// Twips are 1/1440 of an inch, rounded to the nearest: a width of 210 mm gives 11905.5 and so
// 11906.
int twips(double mm)
{
    return int(std::lround(mm * 1440.0 / 25.4));
}

// Twips rounded down, so lines that just fit on the page still do.
int twips_floor(double mm)
{
    // The small addend keeps a product that should be whole, but comes out a hair below it, from
    // losing a full twip. 5 mm is 283.46 twips and gives 283; negative lengths give 0.
    return std::max(0, int(std::floor(mm * 1440.0 / 25.4 + 1e-6)));
}

QByteArray rtf_escape(const QString& text)
{
    QByteArray out;
    out.reserve(text.size());
    for (QChar ch : text) {
        const char16_t u = ch.unicode();
        if (u == u'\\' || u == u'{' || u == u'}') {
            out += '\\';
            out += char(u);
        } else if (u == u'\t') {
            out += "\\tab ";
        } else if (u == u'\n') {
            out += "\\line ";
        } else if (u >= 0x20 && u < 0x80) {
            out += char(u);
        } else if (u < 0x20) {
            continue;
        } else {
            // RTF takes a signed 16-bit number; '?' stands in for readers without Unicode.
            out += "\\u" + QByteArray::number(int(std::int16_t(u))) + '?';
        }
    }
    return out;
}

// Removes what would end a font table entry or be read as RTF syntax. The table and the later
// index lookup both go through this function; if one side used the raw family name, the lookup
// could return -1.
QString font_name(const QString& family)
{
    QString clean = family;
    clean.remove(u';');
    clean.remove(u'{');
    clean.remove(u'}');
    clean.remove(u'\\');
    return clean.trimmed().isEmpty() ? QStringLiteral("DejaVu Sans") : clean.trimmed();
}

} // namespace

WriteResult write_rtf(
    const report::Document& document, const QString& path, const report::Progress& progress)
{
    const report::PageSetup& setup = document.page;
    const QSizeF size = document.page_size();

    // A font's position in this list is its `\f` number, so the list has to be complete before the
    // header is built and must not be reordered after that.
    QStringList fonts;
    for (const auto& page : document.pages) {
        for (const auto& item : page.texts) {
            const QString name = font_name(item.font.family);
            if (!fonts.contains(name))
                fonts.append(name);
        }
    }
    // `\deff0` names font 0 as the default, so the table needs an entry even when no page holds a
    // text.
    if (fonts.isEmpty())
        fonts.append(QStringLiteral("DejaVu Sans"));

    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1250\\deff0\\uc1\n{\\fonttbl";
    for (int i = 0; i < fonts.size(); ++i)
        rtf += "{\\f" + QByteArray::number(i) + "\\fswiss\\fcharset238 " + rtf_escape(fonts[i])
            + ";}";
    rtf += "}\n{\\info{\\title " + rtf_escape(document.title) + "}}\n";
    rtf += "\\paperw" + QByteArray::number(twips(size.width())) + "\\paperh"
        + QByteArray::number(twips(size.height())) + "\\margl"
        + QByteArray::number(twips(setup.margin_left)) + "\\margr"
        + QByteArray::number(twips(setup.margin_right)) + "\\margt"
        + QByteArray::number(twips(setup.margin_top)) + "\\margb"
        + QByteArray::number(twips(setup.margin_bottom)) + (setup.landscape ? "\\landscape" : "")
        + "\\widowctrl0\n\\sectd\\pgwsxn" + QByteArray::number(twips(size.width())) + "\\pghsxn"
        + QByteArray::number(twips(size.height())) + (setup.landscape ? "\\lndscpsxn" : "") + "\n";

    const double text_width = size.width() - setup.margin_left - setup.margin_right;
    const int pages = int(document.pages.size());
    WriteStatus status = WriteStatus::written;
    for (int p = 0; p < pages; ++p) {
        // The lines come sorted from the top down, which lets a single running `y` turn absolute
        // positions into gaps between paragraphs.
        const QList<FlowLine> lines = flow_lines(document.pages.at(p));
        double y = setup.margin_top; // bottom of what is written on the page so far
        bool first = true;
        for (const FlowLine& line : lines) {
            // A line that begins above the bottom of the previous one gets no gap, since a
            // paragraph cannot move back up. With `y` at 20 and a line at 30 the gap is 10 mm,
            // written as `\sb566`.
            const double gap = std::max(0.0, line.top - y);
            QByteArray para = "\\pard\\plain";
            if (first && p > 0)
                para += "\\pagebb";
            if (first && gap > 0.01) {
                // A spacer keeps the first line where it stands; readers drop space before
                // a paragraph at the top of a page.
                rtf += "\\pard\\plain" + QByteArray(p > 0 ? "\\pagebb" : "") + "\\sl-"
                    + QByteArray::number(std::max(1, twips_floor(gap))) + "\\slmult0\\fs2\\par\n";
                // The spacer already carries the page break, so the paragraph starts over without
                // it; otherwise the page would break twice.
                para = "\\pard\\plain";
            } else if (gap > 0.01) {
                para += "\\sb" + QByteArray::number(twips_floor(gap));
            }
            first = false;
            // A rule becomes an empty paragraph with a bottom border. Its indents count from the
            // margins, not from the paper edge: with a text width of 170 mm, a left margin of 20
            // and a rule ending at 150, the right indent is 170 - (150 - 20) = 40 mm. A negative
            // `\sl` means an exact line height, so the tiny font cannot stretch the paragraph.
            if (line.rule) {
                para += "\\sa0\\sl-"
                    + QByteArray::number(std::max(1, twips_floor(line.rule_line_height())))
                    + "\\slmult0\\li"
                    + QByteArray::number(twips(std::max(0.0, line.rule_left - setup.margin_left)))
                    + "\\ri"
                    + QByteArray::number(
                        twips(std::max(0.0, text_width - (line.rule_right - setup.margin_left))))
                    + "\\brdrb\\brdrs\\brdrw"
                    + QByteArray::number(std::clamp(twips(line.rule_thickness), 1, 75))
                    + "\\fs2\\par\n";
                rtf += para;
                // Advances by line height plus border, 0.35 mm for a rule 0.2 mm thick. Starting
                // from the larger of `y` and the top keeps count of lines that were pushed down by
                // an overlap.
                y = std::max(y, line.top) + line.rule_height();
                continue;
            }
            para += "\\sa0\\sl-" + QByteArray::number(std::max(1, twips_floor(line.height)))
                + "\\slmult0";
            // Tab stops belong to the paragraph and must precede its text, so one pass over the
            // items fills two buffers: `para` takes the stops and `body` the tabs and texts. Each
            // stop added needs exactly one `\tab`, or the texts after it would shift to the wrong
            // stop.
            QByteArray body;
            for (int i = 0; i < line.items.size(); ++i) {
                const TextItem& item = line.items[i];
                const double stop = tab_stop(item, setup.margin_left);
                // A left-aligned text within 0.05 mm of the margin starts the paragraph directly,
                // without a stop or a tab.
                const bool at_margin = item.align == Align::left && stop < 0.05;
                if (!at_margin) {
                    if (item.align == Align::right)
                        para += "\\tqr";
                    else if (item.align == Align::center)
                        para += "\\tqc";
                    para += "\\tx" + QByteArray::number(twips(std::max(0.0, stop)));
                    body += "\\tab";
                }
                // The braces confine font, size, bold and italic to this one text. `\fs` counts
                // half points, so 9.5 pt is written as 19.
                body += "{\\f" + QByteArray::number(fonts.indexOf(font_name(item.font.family)))
                    + "\\fs" + QByteArray::number(int(std::lround(item.font.size * 2)))
                    + (item.font.bold ? "\\b" : "") + (item.font.italic ? "\\i" : "") + " "
                    + rtf_escape(item.text) + "}";
            }
            rtf += para + " " + body + "\\par\n";
            y = std::max(y, line.top) + line.height;
        }
        // A page without lines still needs a paragraph to carry its break, or it would vanish and
        // later pages would move up.
        if (lines.isEmpty() && p > 0)
            rtf += "\\pard\\plain\\pagebb\\par\n";
        progress.report(p + 1, pages);
        if (p + 1 < pages && progress.should_stop()) {
            status = WriteStatus::stopped;
            break;
        }
    }
    rtf += "}\n";
    // The whole text is built in memory and the target is touched here for the first time. A
    // stopped export is saved too, with the pages done so far and its closing brace.
    if (const QString error = save_atomically(path, rtf); !error.isEmpty())
        return { WriteStatus::failed, error };
    return { status, {} };
}

} // namespace kiv::exportkit
