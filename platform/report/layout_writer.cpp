/*
 * Turns a layout held in memory into XML text and puts that text on disk once it has proved
 * readable. Writer walks the layout from the page down through bands to single elements, streaming
 * into one byte array. Before saving, the text goes back through parse_layout and both layouts are
 * compared after stored_form has cleared what only loading fills in. Failures travel as message
 * strings, where an empty string means success. A new layout field therefore needs a matching
 * attribute here and in the loader.
 */
#include "platform/report/layout_writer.h"

#include "platform/report/layout_loader.h"

#include <QFileInfo>
#include <QSaveFile>
#include <QXmlStreamWriter>

namespace kiv::report {
namespace {

// The shortest text that reads back as the same double, with a decimal point.
QString number_text(double value)
{
    // QString::number ignores the user's locale, so 0.3 gives "0.3" and never "0,3". The 'g' form
    // can switch to an exponent for very small or large values.
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

// Serves one document: write() both opens and closes it. The byte array is borrowed and must
// outlive the writer.
class Writer
{
public:
    explicit Writer(QByteArray* out)
        : xml_(out)
    {
        xml_.setAutoFormatting(true);
        xml_.setAutoFormattingIndent(2);
    }

    void write(const Layout& layout)
    {
        xml_.writeStartDocument();
        xml_.writeStartElement(QStringLiteral("report"));
        if (!layout.title.isEmpty())
            xml_.writeAttribute(QStringLiteral("title"), layout.title);
        write_page(layout.page);
        xml_.writeEmptyElement(QStringLiteral("font"));
        xml_.writeAttribute(QStringLiteral("family"), layout.font_family);
        number(QStringLiteral("size"), layout.font_size);
        band(QStringLiteral("page-header"), layout.page_header);
        band(QStringLiteral("column-header"), layout.column_header);
        // Only the outermost group is started here; group() reaches the others by calling itself.
        if (!layout.groups.isEmpty())
            group(layout.groups, 0);
        band(QStringLiteral("detail"), layout.detail);
        band(QStringLiteral("summary"), layout.summary);
        band(QStringLiteral("page-footer"), layout.page_footer);
        xml_.writeEndElement();
        xml_.writeEndDocument();
    }

private:
    void number(const QString& name, double value)
    {
        xml_.writeAttribute(name, number_text(value));
    }

    // False is written as no attribute at all, so this suits only attributes whose absence reads
    // as "no".
    void flag(const QString& name, bool value)
    {
        if (value)
            xml_.writeAttribute(name, QStringLiteral("yes"));
    }

    void write_page(const PageSetup& page)
    {
        xml_.writeEmptyElement(QStringLiteral("page"));
        // A custom paper gets no orientation attribute, so the width and height written must
        // already describe the sheet as it is used.
        if (page.paper == u"custom") {
            const QSizeF size = page.size();
            number(QStringLiteral("width"), size.width());
            number(QStringLiteral("height"), size.height());
        } else {
            xml_.writeAttribute(QStringLiteral("paper"), page.paper);
            xml_.writeAttribute(QStringLiteral("orientation"),
                page.landscape ? QStringLiteral("landscape") : QStringLiteral("portrait"));
        }
        number(QStringLiteral("margin-left"), page.margin_left);
        number(QStringLiteral("margin-right"), page.margin_right);
        number(QStringLiteral("margin-top"), page.margin_top);
        number(QStringLiteral("margin-bottom"), page.margin_bottom);
    }

    // Turns the flat list, outermost first, into nested elements. With groups A and B the output
    // runs: A header, B header, B footer, A footer. The inner group has to be written before the
    // outer footer and end tag. The index must be valid on entry, hence the emptiness check in
    // write().
    void group(const QList<Group>& groups, qsizetype index)
    {
        const Group& g = groups[index];
        xml_.writeStartElement(QStringLiteral("group"));
        xml_.writeAttribute(QStringLiteral("column"), g.column);
        flag(QStringLiteral("new-page"), g.new_page);
        band(QStringLiteral("group-header"), g.header);
        if (index + 1 < groups.size())
            group(groups, index + 1);
        band(QStringLiteral("group-footer"), g.footer);
        xml_.writeEndElement();
    }

    void band(const QString& name, const std::optional<Band>& band)
    {
        // An absent band leaves no trace, while a band without elements is still written with its
        // height, so the two stay distinct after loading.
        if (!band)
            return;
        xml_.writeStartElement(name);
        number(QStringLiteral("height"), band->height);
        for (const Element& e : band->elements)
            element(e, band->kind);
        xml_.writeEndElement();
    }

    void geometry(const Element& e)
    {
        number(QStringLiteral("x"), e.x);
        number(QStringLiteral("y"), e.y);
        number(QStringLiteral("width"), e.width);
        number(QStringLiteral("height"), e.height);
    }

    void text_style(const Element& e)
    {
        if (e.align == Align::center)
            xml_.writeAttribute(QStringLiteral("align"), QStringLiteral("center"));
        else if (e.align == Align::right)
            xml_.writeAttribute(QStringLiteral("align"), QStringLiteral("right"));
        if (!e.font.family.isEmpty())
            xml_.writeAttribute(QStringLiteral("family"), e.font.family);
        // A size of zero or less counts as not set on the element and is left out, like an empty
        // family.
        if (e.font.size > 0)
            number(QStringLiteral("size"), e.font.size);
        flag(QStringLiteral("bold"), e.font.bold);
        flag(QStringLiteral("italic"), e.font.italic);
    }

    void format(const ValueFormat& f, bool with_blank_zero)
    {
        // Indexed by the numeric value of FormatKind, so the order must follow the enum; a new
        // kind needs its name at the same position.
        static const char* const kinds[]
            = { "auto", "text", "number", "kc", "date", "datetime", "logical" };
        if (f.kind != FormatKind::automatic)
            xml_.writeAttribute(QStringLiteral("format"), QLatin1String(kinds[int(f.kind)]));
        // Tests whether a value is present, not whether it is nonzero: decimals="0" is written and
        // differs from no setting.
        if (f.decimals)
            xml_.writeAttribute(QStringLiteral("decimals"), QString::number(*f.decimals));
        flag(QStringLiteral("grouping"), f.grouping);
        if (with_blank_zero)
            flag(QStringLiteral("blank-zero"), f.blank_zero);
    }

    // Writes the scope only where it departs from the band's default. A sum over the group in a
    // group footer gets no attribute; the same sum over the report gets over="report". The names
    // below must follow the order of the scope enum.
    void scope(const Element& e, BandKind band)
    {
        if (e.scope == default_scope(band))
            return;
        static const char* const scopes[] = { "group", "page", "report" };
        xml_.writeAttribute(QStringLiteral("over"), QLatin1String(scopes[int(e.scope)]));
    }

    // Attributes must come straight after the element is started, before any characters or further
    // element, because the stream writer then closes the tag. Elements begun with
    // writeEmptyElement need no end call.
    void element(const Element& e, BandKind band)
    {
        switch (e.kind) {
        case ElementKind::text:
        case ElementKind::page_number:
            xml_.writeStartElement(e.kind == ElementKind::text ? QStringLiteral("text")
                                                               : QStringLiteral("page-number"));
            geometry(e);
            text_style(e);
            // writeCharacters escapes markup characters, so a text such as "A & B" can be passed
            // as it is.
            xml_.writeCharacters(e.text);
            xml_.writeEndElement();
            return;
        case ElementKind::column:
        case ElementKind::variable:
            xml_.writeEmptyElement(e.kind == ElementKind::column ? QStringLiteral("column")
                                                                 : QStringLiteral("variable"));
            xml_.writeAttribute(QStringLiteral("name"), e.name);
            geometry(e);
            text_style(e);
            format(e.format, true);
            return;
        case ElementKind::sum:
            xml_.writeEmptyElement(QStringLiteral("sum"));
            xml_.writeAttribute(QStringLiteral("column"), e.name);
            scope(e, band);
            geometry(e);
            text_style(e);
            // The loader's format lists blank-zero for columns and variables only and refuses
            // unknown attributes, so a sum must not carry it.
            format(e.format, false);
            return;
        case ElementKind::count:
            xml_.writeEmptyElement(QStringLiteral("count"));
            scope(e, band);
            geometry(e);
            text_style(e);
            // Of the format, a count keeps only the grouping; kind and decimals are not written.
            flag(QStringLiteral("grouping"), e.format.grouping);
            return;
        case ElementKind::line:
            xml_.writeEmptyElement(QStringLiteral("line"));
            number(QStringLiteral("x1"), e.x);
            number(QStringLiteral("y1"), e.y);
            number(QStringLiteral("x2"), e.x2);
            number(QStringLiteral("y2"), e.y2);
            number(QStringLiteral("thickness"), e.thickness);
            return;
        case ElementKind::box:
            xml_.writeEmptyElement(QStringLiteral("box"));
            geometry(e);
            number(QStringLiteral("thickness"), e.thickness);
            return;
        }
    }

    QXmlStreamWriter xml_;
};

} // namespace

// Works on its own copy, so the caller's layout keeps its file name and line numbers.
Layout stored_form(Layout layout)
{
    layout.file_name.clear();
    auto clear_band = [](std::optional<Band>& band) {
        if (band)
            for (Element& e : band->elements)
                e.source_line = 0;
    };
    clear_band(layout.page_header);
    clear_band(layout.column_header);
    clear_band(layout.detail);
    clear_band(layout.summary);
    clear_band(layout.page_footer);
    for (Group& g : layout.groups) {
        g.source_line = 0;
        clear_band(g.header);
        clear_band(g.footer);
    }
    return layout;
}

QByteArray write_layout(const Layout& layout)
{
    QByteArray out;
    Writer(&out).write(layout);
    return out;
}

QString round_trip_failure(const Layout& layout, const QString& source_name)
{
    const LayoutLoad check = parse_layout(write_layout(layout), source_name);
    if (!check.ok())
        return check.error;
    // Both sides are reduced first, since the parsed layout may carry a name and line numbers that
    // the edited one lacks.
    if (stored_form(*check.layout) != stored_form(layout))
        return QStringLiteral("Sestava „%1“ by se po uložení nenačetla stejně.").arg(source_name);
    return {};
}

QString save_layout(const QString& path, const Layout& layout)
{
    const QString name = QFileInfo(path).fileName();
    // Checked before the file is opened, so a refused layout leaves an existing file untouched.
    if (const QString why = round_trip_failure(layout, name); !why.isEmpty())
        return QStringLiteral("Sestavu nelze uložit. %1").arg(why);
    const QByteArray text = write_layout(layout);
    QSaveFile file(path);
    // The two-argument arg() fills both places in one pass, so a "%2" inside the path is not
    // replaced.
    if (!file.open(QIODevice::WriteOnly))
        return QStringLiteral("Sestavu „%1“ nelze uložit: %2").arg(path, file.errorString());
    // A failed write returns -1 and a partial one a smaller count; both differ from the size and
    // end here.
    if (file.write(text) != text.size()) {
        // The reason is taken before cancelling, so the message describes the write that failed.
        const QString why = file.errorString();
        file.cancelWriting();
        return QStringLiteral("Sestavu „%1“ nelze uložit: %2").arg(path, why);
    }
    // The target is replaced only here. Commit can fail even after a full write, so its result
    // decides whether the layout was saved.
    if (!file.commit())
        return QStringLiteral("Sestavu „%1“ nelze uložit: %2").arg(path, file.errorString());
    return {};
}

} // namespace kiv::report
