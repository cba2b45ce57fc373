// OpenDocument text (each line of a page a paragraph of exact height with tab stops, a page
// break before each page) and spreadsheet (the report as one sheet, numbers and dates as real
// values beside the text the print shows).
#include "platform/export/export.h"
#include "platform/export/file_output.h"
#include "platform/export/odf_package.h"
#include "platform/export/text_util.h"

#include <QHash>
#include <QXmlStreamWriter>
#include <algorithm>
#include <cmath>

namespace kiv::exportkit {

using report::Align;
using report::CellKind;
using report::TextItem;

namespace {

// The writers pass these URIs rather than prefixes; the stream writer puts in the prefix that
// start_document() declared for each, so a namespace added here must be declared there as well.
const QString ns_office = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:office:1.0");
const QString ns_style = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:style:1.0");
const QString ns_text = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:text:1.0");
const QString ns_table = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:table:1.0");
const QString ns_fo = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0");
const QString ns_svg = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0");
const QString ns_number = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0");

const QString mime_text = QStringLiteral("application/vnd.oasis.opendocument.text");
const QString mime_sheet = QStringLiteral("application/vnd.oasis.opendocument.spreadsheet");

// A negative length becomes zero, so -3 is written as a zero length and not as a negative margin
// or width.
QString mm(double value)
{
    return mm_text(std::max(0.0, value)) + QStringLiteral("mm");
}

// Borrows mm_text() purely as a number formatter; no conversion from millimetres takes place, and
// unlike mm() nothing is clamped.
QString pt(double value)
{
    return mm_text(value) + QStringLiteral("pt");
}

// Leaves the root element open, so the caller must close it before it ends the document. The
// namespaces are declared before the root starts and therefore land on the root, where one
// declaration serves the whole part.
void start_document(QXmlStreamWriter& xml, const QString& root)
{
    // Indentation would add line ends and blanks between the elements of a paragraph, where white
    // space counts as text.
    xml.setAutoFormatting(false);
    xml.writeStartDocument();
    xml.writeNamespace(ns_office, QStringLiteral("office"));
    xml.writeNamespace(ns_style, QStringLiteral("style"));
    xml.writeNamespace(ns_text, QStringLiteral("text"));
    xml.writeNamespace(ns_table, QStringLiteral("table"));
    xml.writeNamespace(ns_fo, QStringLiteral("fo"));
    xml.writeNamespace(ns_svg, QStringLiteral("svg"));
    xml.writeNamespace(ns_number, QStringLiteral("number"));
    xml.writeStartElement(ns_office, root);
    xml.writeAttribute(ns_office, QStringLiteral("version"), QStringLiteral("1.2"));
}

// Text as ODF wants it: runs of blanks as <text:s/>, tabs and line ends as elements.
void write_odf_text(QXmlStreamWriter& xml, const QString& text)
{
    // Collects plain characters until an element has to come between them; each branch that writes
    // an element flushes first, or the text would end up behind it.
    QString run;
    bool previous_blank = true; // a leading blank needs <text:s/> too
    auto flush = [&] {
        if (!run.isEmpty())
            xml.writeCharacters(run);
        run.clear();
    };
    for (QChar ch : text) {
        if (ch == u' ') {
            // A reader collapses a run of blanks into one, so only the first stays a character.
            // For "a" and "b" with two blanks between them, the output is "a" with one blank, then
            // <text:s/>, then "b".
            if (previous_blank) {
                flush();
                xml.writeEmptyElement(ns_text, QStringLiteral("s"));
            } else {
                run += ch;
            }
            previous_blank = true;
        } else if (ch == u'\t') {
            flush();
            xml.writeEmptyElement(ns_text, QStringLiteral("tab"));
            // A single blank after a tab stays a plain character, whereas one after a line end is
            // treated like a leading blank and becomes an element.
            previous_blank = false;
        } else if (ch == u'\n') {
            flush();
            xml.writeEmptyElement(ns_text, QStringLiteral("line-break"));
            // Other control characters are dropped, since XML 1.0 forbids nearly all of them; a
            // carriage return goes too, so "\r\n" yields one line break. Dropping leaves
            // previous_blank as it was, so blanks on both sides of such a character still count as
            // one run.
            previous_blank = true;
        } else if (ch.unicode() >= 0x20) {
            run += ch;
            previous_blank = false;
        }
    }
    flush();
}

void write_font_faces(QXmlStreamWriter& xml, const QStringList& families)
{
    xml.writeStartElement(ns_office, QStringLiteral("font-face-decls"));
    for (const QString& family : families) {
        xml.writeEmptyElement(ns_style, QStringLiteral("font-face"));
        xml.writeAttribute(ns_style, QStringLiteral("name"), family);
        // The family is wrapped in apostrophes, so any inside the name are removed lest they end
        // the quoting early. The style:name above keeps the name unchanged, because
        // write_text_properties() refers to the face by exactly that string.
        xml.writeAttribute(ns_svg, QStringLiteral("font-family"),
            QStringLiteral("'%1'").arg(QString(family).remove(u'\'')));
    }
    xml.writeEndElement();
}

// Gathers each family once, in order of first appearance. It looks at all pages, so after a
// stopped export the list can hold families that no written paragraph uses.
QStringList families_of(const report::Document& document)
{
    QStringList families;
    for (const auto& page : document.pages) {
        for (const auto& item : page.texts) {
            if (!families.contains(item.font.family))
                families.append(item.font.family);
        }
    }
    return families;
}

// The font-name has to equal a face declared by write_font_faces(). Bold and italic are written
// only when set; otherwise the default weight and style apply.
void write_text_properties(QXmlStreamWriter& xml, const report::FontStyle& font)
{
    xml.writeEmptyElement(ns_style, QStringLiteral("text-properties"));
    xml.writeAttribute(ns_style, QStringLiteral("font-name"), font.family);
    xml.writeAttribute(ns_fo, QStringLiteral("font-size"), pt(font.size));
    if (font.bold)
        xml.writeAttribute(ns_fo, QStringLiteral("font-weight"), QStringLiteral("bold"));
    if (font.italic)
        xml.writeAttribute(ns_fo, QStringLiteral("font-style"), QStringLiteral("italic"));
}

// Two fonts with equal keys share one style. The size enters as formatted by mm_text(), the same
// text that pt() writes, so sizes that differ only beyond that precision count as equal.
QString font_key(const report::FontStyle& font)
{
    return QStringLiteral("%1|%2|%3|%4")
        .arg(font.family, mm_text(font.size))
        .arg(font.bold)
        .arg(font.italic);
}

// Holds the page geometry, which content.xml cannot carry itself. The chain runs by name: the
// first paragraph's style names the master page "Standard", and that names the layout "pm1".
// Renaming one end alone would lose the page size and margins.
QByteArray odt_styles(const report::Document& document)
{
    const report::PageSetup& setup = document.page;
    const QSizeF size = document.page_size();
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    start_document(xml, QStringLiteral("document-styles"));
    write_font_faces(xml, families_of(document));
    xml.writeStartElement(ns_office, QStringLiteral("automatic-styles"));
    xml.writeStartElement(ns_style, QStringLiteral("page-layout"));
    xml.writeAttribute(ns_style, QStringLiteral("name"), QStringLiteral("pm1"));
    xml.writeEmptyElement(ns_style, QStringLiteral("page-layout-properties"));
    xml.writeAttribute(ns_fo, QStringLiteral("page-width"), mm(size.width()));
    xml.writeAttribute(ns_fo, QStringLiteral("page-height"), mm(size.height()));
    // The orientation is only a label here; width and height go out just as page_size() gives
    // them, without being swapped.
    xml.writeAttribute(ns_style, QStringLiteral("print-orientation"),
        setup.landscape ? QStringLiteral("landscape") : QStringLiteral("portrait"));
    xml.writeAttribute(ns_fo, QStringLiteral("margin-left"), mm(setup.margin_left));
    xml.writeAttribute(ns_fo, QStringLiteral("margin-right"), mm(setup.margin_right));
    xml.writeAttribute(ns_fo, QStringLiteral("margin-top"), mm(setup.margin_top));
    xml.writeAttribute(ns_fo, QStringLiteral("margin-bottom"), mm(setup.margin_bottom));
    xml.writeEndElement(); // page-layout
    xml.writeEndElement(); // automatic-styles
    xml.writeStartElement(ns_office, QStringLiteral("master-styles"));
    xml.writeEmptyElement(ns_style, QStringLiteral("master-page"));
    xml.writeAttribute(ns_style, QStringLiteral("name"), QStringLiteral("Standard"));
    xml.writeAttribute(ns_style, QStringLiteral("page-layout-name"), QStringLiteral("pm1"));
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    return bytes;
}

// Shared last step of both writers. The given status is returned only if packing and saving
// succeed, so a stopped export is still saved and reported as stopped, while any failure replaces
// the status. Empty `styles` leaves styles.xml out of both the archive and its manifest.
WriteResult finish_package(const QString& path, const QString& mime, QByteArray content,
    QByteArray styles, WriteStatus status)
{
    QList<OdfPart> parts { { QStringLiteral("content.xml"), std::move(content) } };
    if (!styles.isEmpty())
        parts.append({ QStringLiteral("styles.xml"), std::move(styles) });
    QString error;
    const QByteArray package = odf_package(mime, parts, error);
    if (package.isEmpty())
        return { WriteStatus::failed, write_failure_text(path, error) };
    // An empty string from save_atomically() means success; anything else is passed on as the
    // message.
    if (const QString failure = save_atomically(path, package); !failure.isEmpty())
        return { WriteStatus::failed, failure };
    return { status, {} };
}

} // namespace

// Works in two phases. The page loop turns each flow line into a Paragraph and gives equal formats
// one shared style name; then content.xml is written in one go from those lists. A stop request
// ends the first phase early, and the pages gathered so far are still written out.
WriteResult write_odt(
    const report::Document& document, const QString& path, const report::Progress& progress)
{
    const report::PageSetup& setup = document.page;
    // Distance between the side margins, needed below to turn the right end of a rule into an
    // indent.
    const double text_width = document.page_size().width() - setup.margin_left - setup.margin_right;

    // Paragraphs first, with their style keys; the styles are written before the body.
    struct Paragraph
    {
        QString style;
        QList<QPair<QString, QString>> spans; // text style, text
        // Runs parallel to `spans`: a true at index i puts a tab before span i, so both lists must
        // be appended to together.
        QList<bool> tabbed;
    };
    QList<Paragraph> paragraphs;
    QHash<QString, QString> paragraph_styles; // key -> name
    // The hash has no dependable iteration order, so this list keeps the styles in order of first
    // use, and they are written as P1, P2 and so on.
    QList<QPair<QString, QString>> paragraph_style_order;
    QHash<QString, QString> text_styles;
    QList<QPair<QString, report::FontStyle>> text_style_order;
    struct ParagraphStyle
    {
        // The margin is the gap to the line above, not a position on the page. A line height of 0
        // means that no height is written.
        double margin_top = 0, line_height = 0;
        bool break_before = false, master = false, rule = false;
        double indent_left = 0, indent_right = 0, rule_thickness = 0;
        QList<QPair<double, Align>> tabs;
    };
    // Keeps the values of the first style that produced a key; later ones with the same key are
    // written with those values.
    QHash<QString, ParagraphStyle> style_defs;

    // Returns the name of an equal style or registers a new one: formats A, B, A give P1, P2, P1.
    // The key must cover every field of ParagraphStyle, because a field left out would let
    // different paragraphs silently share the first one's look.
    auto style_for = [&](const ParagraphStyle& s) {
        QString key
            = QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8")
                  .arg(mm_text(s.margin_top), mm_text(s.line_height))
                  .arg(s.break_before)
                  .arg(s.master)
                  .arg(s.rule)
                  .arg(mm_text(s.indent_left), mm_text(s.indent_right), mm_text(s.rule_thickness));
        // Tab stops vary in number, so they go at the end of the key, each as position and
        // alignment; lines with the same stops in another order get separate styles.
        for (const auto& [pos, align] : s.tabs)
            key += QStringLiteral("|%1:%2").arg(mm_text(pos)).arg(int(align));
        auto it = paragraph_styles.constFind(key);
        if (it != paragraph_styles.constEnd())
            return *it;
        const QString name = QStringLiteral("P%1").arg(paragraph_styles.size() + 1);
        paragraph_styles.insert(key, name);
        paragraph_style_order.append({ key, name });
        style_defs.insert(name, s);
        return name;
    };
    // Same scheme for fonts, with names T1, T2 and so on; font_key() decides which fonts are
    // equal.
    auto text_style_for = [&](const report::FontStyle& font) {
        const QString key = font_key(font);
        auto it = text_styles.constFind(key);
        if (it != text_styles.constEnd())
            return *it;
        const QString name = QStringLiteral("T%1").arg(text_styles.size() + 1);
        text_styles.insert(key, name);
        text_style_order.append({ name, font });
        return name;
    };

    const int pages = int(document.pages.size());
    WriteStatus status = WriteStatus::written;
    for (int p = 0; p < pages; ++p) {
        const QList<FlowLine> lines = flow_lines(document.pages.at(p));
        // Tracks how far down the page the paragraphs reach, measured from the paper's top edge.
        // It starts at the top margin because the page layout already supplies that space.
        double y = setup.margin_top;
        bool first = true;
        for (const FlowLine& line : lines) {
            ParagraphStyle s;
            // The gap is cut to hundredths, never rounded up, since small excesses would add up
            // over a page and could push its last line onto another. With y at 20 and a line at
            // 24.567 the margin is 4.56; a line that starts above y gets 0.
            s.margin_top = std::floor(std::max(0.0, line.top - y) * 100) / 100;
            // The document's first line selects the master page instead of a break; a break there
            // would put an empty page in front.
            s.break_before = first && p > 0;
            s.master = first && p == 0;
            first = false;
            Paragraph para;
            // A rule becomes a paragraph without spans whose bottom border is the visible line, so
            // its ends are set through the indents.
            if (line.rule) {
                s.rule = true;
                s.line_height = std::floor(line.rule_line_height() * 100) / 100;
                s.indent_left = std::max(0.0, line.rule_left - setup.margin_left);
                // With a left margin of 20, a text width of 170 and a rule from 30 to 180, the
                // left indent is 10 and the right one 170 - (180 - 20) = 10.
                s.indent_right = std::max(0.0, text_width - (line.rule_right - setup.margin_left));
                s.rule_thickness = line.rule_thickness;
                // Advances by rule_height(), whereas the paragraph's line height comes from
                // rule_line_height(); a change to one has to be weighed against the other, or the
                // lines below shift.
                y = std::max(y, line.top) + line.rule_height();
            } else {
                s.line_height = std::floor(line.height * 100) / 100;
                for (const TextItem& item : line.items) {
                    const double stop = tab_stop(item, setup.margin_left);
                    // A left-aligned item less than 0.05 from the margin simply starts the line.
                    // Right-aligned and centred items need a tab even there, because the tab stop
                    // is what aligns them.
                    const bool at_margin = item.align == Align::left && stop < 0.05;
                    // Each tab in the text moves on to the next stop, so stops and tabbed spans
                    // must match one to one and in the same order.
                    if (!at_margin)
                        s.tabs.append({ std::max(0.0, stop), item.align });
                    para.tabbed.append(!at_margin);
                    para.spans.append({ text_style_for(item.font), item.text });
                }
                // Uses the uncut height, so the hundredths lost above are not made up in later
                // gaps; the text can only end slightly high, not low.
                y = std::max(y, line.top) + line.height;
            }
            para.style = style_for(s);
            paragraphs.append(para);
        }
        // A page without lines still needs a paragraph to carry the page break, otherwise the page
        // would vanish from the count.
        if (lines.isEmpty() && p > 0) {
            ParagraphStyle s;
            s.break_before = true;
            paragraphs.append({ style_for(s), {}, {} });
        }
        progress.report(p + 1, pages);
        // Asks only while pages remain, so a request that comes after the last page still counts
        // as fully written. With three pages it asks after the first and the second.
        if (p + 1 < pages && progress.should_stop()) {
            status = WriteStatus::stopped;
            break;
        }
    }

    QByteArray content;
    QXmlStreamWriter xml(&content);
    start_document(xml, QStringLiteral("document-content"));
    write_font_faces(xml, families_of(document));
    xml.writeStartElement(ns_office, QStringLiteral("automatic-styles"));
    for (const auto& [key, name] : paragraph_style_order) {
        const ParagraphStyle& s = style_defs[name];
        xml.writeStartElement(ns_style, QStringLiteral("style"));
        xml.writeAttribute(ns_style, QStringLiteral("name"), name);
        xml.writeAttribute(ns_style, QStringLiteral("family"), QStringLiteral("paragraph"));
        if (s.master)
            xml.writeAttribute(
                ns_style, QStringLiteral("master-page-name"), QStringLiteral("Standard"));
        xml.writeStartElement(ns_style, QStringLiteral("paragraph-properties"));
        xml.writeAttribute(ns_fo, QStringLiteral("margin-top"), mm(s.margin_top));
        // All vertical space sits in the top margin; a bottom margin as well would count the gap
        // twice.
        xml.writeAttribute(ns_fo, QStringLiteral("margin-bottom"), QStringLiteral("0mm"));
        xml.writeAttribute(ns_fo, QStringLiteral("margin-left"), mm(s.indent_left));
        xml.writeAttribute(ns_fo, QStringLiteral("margin-right"), mm(s.indent_right));
        if (s.line_height > 0)
            xml.writeAttribute(ns_fo, QStringLiteral("line-height"), mm(s.line_height));
        if (s.break_before)
            xml.writeAttribute(ns_fo, QStringLiteral("break-before"), QStringLiteral("page"));
        if (s.rule)
            xml.writeAttribute(ns_fo, QStringLiteral("border-bottom"),
                QStringLiteral("%1 solid #000000").arg(mm(s.rule_thickness)));
        xml.writeStartElement(ns_style, QStringLiteral("tab-stops"));
        for (const auto& [pos, align] : s.tabs) {
            xml.writeEmptyElement(ns_style, QStringLiteral("tab-stop"));
            xml.writeAttribute(ns_style, QStringLiteral("position"), mm(pos));
            // Left is the default type of a tab stop, so it needs no attribute.
            if (align == Align::right)
                xml.writeAttribute(ns_style, QStringLiteral("type"), QStringLiteral("right"));
            else if (align == Align::center)
                xml.writeAttribute(ns_style, QStringLiteral("type"), QStringLiteral("center"));
        }
        xml.writeEndElement(); // tab-stops
        xml.writeEndElement(); // paragraph-properties
        // The rule's paragraph has no text, but a reader may still size it by its font; a tiny one
        // keeps that from outgrowing the line height.
        if (s.rule) {
            xml.writeEmptyElement(ns_style, QStringLiteral("text-properties"));
            xml.writeAttribute(ns_fo, QStringLiteral("font-size"), QStringLiteral("1pt"));
        }
        xml.writeEndElement(); // style
    }
    for (const auto& [name, font] : text_style_order) {
        xml.writeStartElement(ns_style, QStringLiteral("style"));
        xml.writeAttribute(ns_style, QStringLiteral("name"), name);
        xml.writeAttribute(ns_style, QStringLiteral("family"), QStringLiteral("text"));
        write_text_properties(xml, font);
        xml.writeEndElement();
    }
    xml.writeEndElement(); // automatic-styles
    xml.writeStartElement(ns_office, QStringLiteral("body"));
    xml.writeStartElement(ns_office, QStringLiteral("text"));
    for (const Paragraph& para : paragraphs) {
        xml.writeStartElement(ns_text, QStringLiteral("p"));
        xml.writeAttribute(ns_text, QStringLiteral("style-name"), para.style);
        for (int i = 0; i < para.spans.size(); ++i) {
            // The tab stands outside the span, in the paragraph itself, so the item's text style
            // covers just its text.
            if (para.tabbed.value(i))
                xml.writeEmptyElement(ns_text, QStringLiteral("tab"));
            xml.writeStartElement(ns_text, QStringLiteral("span"));
            xml.writeAttribute(ns_text, QStringLiteral("style-name"), para.spans[i].first);
            write_odf_text(xml, para.spans[i].second);
            xml.writeEndElement();
        }
        xml.writeEndElement();
    }
    xml.writeEndElement(); // text
    xml.writeEndElement(); // body
    xml.writeEndElement(); // document-content
    xml.writeEndDocument();
    return finish_package(path, mime_text, content, odt_styles(document), status);
}

// Works from the Sheet that sheet_of() makes out of the report. All cells are first given style
// names, which fills the style lists; then come the column, number and cell styles, and last the
// table, which refers to them by name.
WriteResult write_ods(
    const report::Document& document, const QString& path, const report::Progress& progress)
{
    WriteStatus status = WriteStatus::written;
    // Takes `status` by reference, so an early stop can be noted there and reaches
    // finish_package(). The sheet has to outlive the style lists, which keep pointers to its
    // items.
    const Sheet sheet = sheet_of(document, progress, status);

    // Cell styles by number format, font and alignment.
    struct CellStyle
    {
        QString data_style;
        report::FontStyle font;
        Align align = Align::left;
    };
    QHash<QString, QString> cell_styles;
    QList<QPair<QString, CellStyle>> cell_style_order;
    QHash<QString, QString> data_styles; // key -> name
    // The pointers lead into `sheet`, which is const and therefore does not move its items;
    // pointing at a copied cell would leave them dangling.
    QList<QPair<QString, const TextItem*>> data_style_order;
    // Text needs no number format and gets an empty name. All dates share one format, while
    // numbers are told apart by decimals, currency suffix and grouping: two decimals with both
    // flags set give the key "n2|1|1".
    auto data_style_for = [&](const TextItem& item) -> QString {
        if (item.kind == CellKind::text)
            return {};
        const QString key = item.kind == CellKind::date
            ? QStringLiteral("date")
            : QStringLiteral("n%1|%2|%3").arg(item.decimals).arg(item.kc).arg(item.grouping);
        auto it = data_styles.constFind(key);
        if (it != data_styles.constEnd())
            return *it;
        const QString name = QStringLiteral("N%1").arg(data_styles.size() + 1);
        data_styles.insert(key, name);
        // Any item with this key yields the same format, so the first one met can stand for all
        // when the style is written.
        data_style_order.append({ name, &item });
        return name;
    };
    // Must run for each cell before any styles are written, since it also registers the number
    // format. The key uses the format's name, which is empty for text, so a text cell and a number
    // cell never share a style.
    auto cell_style_for = [&](const TextItem& item) {
        CellStyle s { data_style_for(item), item.font, item.align };
        const QString key = QStringLiteral("%1|%2|%3")
                                .arg(s.data_style, font_key(item.font))
                                .arg(int(item.align));
        auto it = cell_styles.constFind(key);
        if (it != cell_styles.constEnd())
            return *it;
        const QString name = QStringLiteral("ce%1").arg(cell_styles.size() + 1);
        cell_styles.insert(key, name);
        cell_style_order.append({ name, s });
        return name;
    };
    // Indexed by row and by the cell's place in that row, not by its sheet column; gaps between
    // cells have no entry.
    QList<QList<QString>> row_styles;
    for (const auto& row : sheet.rows) {
        QList<QString> styles;
        for (const SheetCell& cell : row)
            styles.append(cell_style_for(cell.item));
        row_styles.append(styles);
    }

    QByteArray content;
    QXmlStreamWriter xml(&content);
    start_document(xml, QStringLiteral("document-content"));
    write_font_faces(xml, families_of(document));
    xml.writeStartElement(ns_office, QStringLiteral("automatic-styles"));
    for (int c = 0; c < sheet.column_widths.size(); ++c) {
        xml.writeStartElement(ns_style, QStringLiteral("style"));
        // Names count from 1 and must match those that the table-column elements build further
        // down.
        xml.writeAttribute(ns_style, QStringLiteral("name"), QStringLiteral("co%1").arg(c + 1));
        xml.writeAttribute(ns_style, QStringLiteral("family"), QStringLiteral("table-column"));
        xml.writeEmptyElement(ns_style, QStringLiteral("table-column-properties"));
        xml.writeAttribute(ns_style, QStringLiteral("column-width"), mm(sheet.column_widths[c]));
        xml.writeEndElement();
    }
    for (const auto& [name, item] : data_style_order) {
        if (item->kind == CellKind::date) {
            xml.writeStartElement(ns_number, QStringLiteral("date-style"));
            xml.writeAttribute(ns_style, QStringLiteral("name"), name);
            // The long form pads day and month to two digits and writes the year with four, so 5
            // March 2024 shows as 05.03.2024.
            auto part = [&](const char* element) {
                xml.writeEmptyElement(ns_number, QLatin1String(element));
                xml.writeAttribute(ns_number, QStringLiteral("style"), QStringLiteral("long"));
            };
            part("day");
            xml.writeTextElement(ns_number, QStringLiteral("text"), QStringLiteral("."));
            part("month");
            xml.writeTextElement(ns_number, QStringLiteral("text"), QStringLiteral("."));
            part("year");
            xml.writeEndElement();
            continue;
        }
        xml.writeStartElement(ns_number, QStringLiteral("number-style"));
        xml.writeAttribute(ns_style, QStringLiteral("name"), name);
        xml.writeEmptyElement(ns_number, QStringLiteral("number"));
        xml.writeAttribute(
            ns_number, QStringLiteral("decimal-places"), QString::number(item->decimals));
        // Keeps the zero before the decimal mark for values below one.
        xml.writeAttribute(ns_number, QStringLiteral("min-integer-digits"), QStringLiteral("1"));
        if (item->grouping)
            xml.writeAttribute(ns_number, QStringLiteral("grouping"), QStringLiteral("true"));
        // The currency is part of the format and not of the value, so the cell remains a number
        // that formulas can use.
        if (item->kc)
            xml.writeTextElement(ns_number, QStringLiteral("text"), QStringLiteral(" Kč"));
        xml.writeEndElement();
    }
    for (const auto& [name, s] : cell_style_order) {
        xml.writeStartElement(ns_style, QStringLiteral("style"));
        xml.writeAttribute(ns_style, QStringLiteral("name"), name);
        xml.writeAttribute(ns_style, QStringLiteral("family"), QStringLiteral("table-cell"));
        if (!s.data_style.isEmpty())
            xml.writeAttribute(ns_style, QStringLiteral("data-style-name"), s.data_style);
        xml.writeEmptyElement(ns_style, QStringLiteral("paragraph-properties"));
        xml.writeAttribute(ns_fo, QStringLiteral("text-align"),
            s.align == Align::right        ? QStringLiteral("end")
                : s.align == Align::center ? QStringLiteral("center")
                                           : QStringLiteral("start"));
        write_text_properties(xml, s.font);
        xml.writeEndElement();
    }
    xml.writeEndElement(); // automatic-styles

    xml.writeStartElement(ns_office, QStringLiteral("body"));
    xml.writeStartElement(ns_office, QStringLiteral("spreadsheet"));
    xml.writeStartElement(ns_table, QStringLiteral("table"));
    // The title goes through sheet_name() rather than straight into the attribute.
    xml.writeAttribute(ns_table, QStringLiteral("name"), sheet_name(document.title));
    for (int c = 0; c < sheet.column_widths.size(); ++c) {
        xml.writeEmptyElement(ns_table, QStringLiteral("table-column"));
        xml.writeAttribute(
            ns_table, QStringLiteral("style-name"), QStringLiteral("co%1").arg(c + 1));
    }
    for (int r = 0; r < sheet.rows.size(); ++r) {
        const auto& row = sheet.rows[r];
        xml.writeStartElement(ns_table, QStringLiteral("table-row"));
        // The next sheet column to be filled. Cells must come in ascending column order, because a
        // row can only be written from left to right.
        int column = 0;
        for (int i = 0; i < row.size(); ++i) {
            const SheetCell& cell = row[i];
            // One empty cell fills the gap before this one. If column is 1 and the cell belongs in
            // 4, it is repeated 3 times; for a gap of one the attribute is left out, as 1 is the
            // default.
            if (cell.column > column) {
                xml.writeEmptyElement(ns_table, QStringLiteral("table-cell"));
                if (cell.column - column > 1)
                    xml.writeAttribute(ns_table, QStringLiteral("number-columns-repeated"),
                        QString::number(cell.column - column));
            }
            xml.writeStartElement(ns_table, QStringLiteral("table-cell"));
            xml.writeAttribute(ns_table, QStringLiteral("style-name"), row_styles[r][i]);
            if (cell.item.kind == CellKind::number) {
                xml.writeAttribute(
                    ns_office, QStringLiteral("value-type"), QStringLiteral("float"));
                // The raw value goes out unchanged, so it must already be in the form ODF reads: a
                // plain number with a decimal point here, an ISO date such as 2024-03-05 below.
                xml.writeAttribute(ns_office, QStringLiteral("value"), cell.item.raw);
            } else if (cell.item.kind == CellKind::date) {
                xml.writeAttribute(ns_office, QStringLiteral("value-type"), QStringLiteral("date"));
                xml.writeAttribute(ns_office, QStringLiteral("date-value"), cell.item.raw);
            } else {
                xml.writeAttribute(
                    ns_office, QStringLiteral("value-type"), QStringLiteral("string"));
            }
            xml.writeStartElement(ns_text, QStringLiteral("p"));
            // This is the text the report shows; a reader that recalculates the cell displays the
            // value through its number format instead.
            write_odf_text(xml, cell.item.text);
            xml.writeEndElement();
            xml.writeEndElement();
            column = cell.column + 1;
        }
        // A table row must hold at least one cell, so a blank line in the report gets an empty one
        // and keeps its place.
        if (row.isEmpty())
            xml.writeEmptyElement(ns_table, QStringLiteral("table-cell"));
        xml.writeEndElement();
    }
    // A table likewise needs at least one row, so an empty report still gives a valid sheet with a
    // single empty cell.
    if (sheet.rows.isEmpty()) {
        xml.writeStartElement(ns_table, QStringLiteral("table-row"));
        xml.writeEmptyElement(ns_table, QStringLiteral("table-cell"));
        xml.writeEndElement();
    }
    xml.writeEndElement(); // table
    xml.writeEndElement(); // spreadsheet
    xml.writeEndElement(); // body
    xml.writeEndElement(); // document-content
    xml.writeEndDocument();
    // No styles part is passed: every style used here is automatic and already in content.xml, and
    // the page setup is not carried over.
    return finish_package(path, mime_sheet, content, {}, status);
}

} // namespace kiv::exportkit
