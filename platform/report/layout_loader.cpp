/*
 * Turns the XML text of a report into a Layout, or into one Czech message naming the source and
 * line of the first fault. load_layout reads the file and hands its bytes to parse_layout, which
 * runs a Parser once and catches the LayoutError that can come from any depth. The Parser goes
 * down the tree by report, group, band and element; its methods share one stream reader, so each
 * must leave it at the end tag of the element it was called for. Attributes belong to the current
 * start tag and have to be read before the reader moves on to the content.
 */
#include "platform/report/layout_loader.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QXmlStreamReader>
#include <algorithm>
#include <cmath>

namespace kiv::report {
namespace {

// A layout is a few kilobytes; anything far larger is not a layout.
constexpr qint64 max_layout_bytes = 4 * 1024 * 1024;
// Limits far above any real layout, so that a hostile one cannot exhaust the stack or memory.
constexpr int max_group_depth = 200;
// Counted over the whole report, not for each band.
constexpr int max_elements = 10000;
// Holds for one attribute value or the text of one element, in UTF-16 units as QString counts
// them.
constexpr qsizetype max_text_chars = 10000;

// Thrown by fail and caught in parse_layout, so it does not leave this unit; the text is complete
// and ready to show.
struct LayoutError
{
    QString text;
};

// Good for one text only: the reader runs forward and the counters are not set back.
class Parser
{
public:
    Parser(const QByteArray& text, QString source)
        : xml_(text)
        , source_(std::move(source))
    {
    }

    // Reads tokens up to the root element, leaves that to read_report, then runs through what
    // follows it. Returns only when the whole text was well formed and held a report; otherwise it
    // leaves through fail.
    Layout parse()
    {
        Layout layout;
        layout.file_name = source_;
        while (!xml_.atEnd()) {
            const auto token = xml_.readNext();
            // A DTD stands before the root element, so it is refused before any content could use
            // entities it declares.
            if (token == QXmlStreamReader::DTD)
                fail(QStringLiteral("sestava nesmí obsahovat definici typu dokumentu (DTD)."));
            if (token == QXmlStreamReader::StartElement) {
                if (xml_.name() != u"report")
                    fail(QStringLiteral("sestava musí začínat prvkem „report“, ne „%1“.")
                             .arg(xml_.name()));
                read_report(layout);
                // Nothing but comments and blanks may follow the report element.
                while (!xml_.atEnd()) {
                    if (xml_.readNext() == QXmlStreamReader::StartElement)
                        fail(QStringLiteral("za prvkem „report“ už nesmí nic být."));
                }
            }
        }
        // The loops above end in the same way after an error as after a complete text, so the
        // reader has to be asked. This comes before the next check, so that a broken text is
        // reported by its real cause and not as one without a report.
        if (xml_.hasError())
            xml_fail();
        if (!seen_report_)
            fail(QStringLiteral("soubor neobsahuje žádnou sestavu (prvek „report“)."));
        return layout;
    }

private:
    // Ends the whole parse by an exception, so that no method has to pass an error up. Being
    // noreturn, it also lets flag_attribute and choice_attribute end without a return value.
    // Without `line` the message names the line the reader has got to.
    [[noreturn]] void fail(const QString& what, qint64 line = -1)
    {
        throw LayoutError { QStringLiteral("Sestava „%1“, řádek %2: %3")
                                .arg(source_)
                                .arg(line < 0 ? xml_.lineNumber() : line)
                                .arg(what) };
    }

    // To be called only when the reader has an error, whose text becomes part of the message.
    [[noreturn]] void xml_fail()
    {
        fail(QStringLiteral("chybný zápis (%1).").arg(xml_.errorString()));
    }

    // Fails on an attribute that the element does not know, so a typo is not silently ignored.
    void check_attributes(std::initializer_list<const char*> allowed)
    {
        for (const auto& attribute : xml_.attributes()) {
            bool known = false;
            for (const char* name : allowed) {
                if (attribute.name() == QLatin1String(name)) {
                    known = true;
                    break;
                }
            }
            if (!known)
                fail(QStringLiteral("prvek „%1“ nezná atribut „%2“.")
                         .arg(xml_.name(), attribute.name()));
        }
    }

    // The fallback stands in for a missing attribute only; one that is present but empty gives an
    // empty string. The value is not trimmed, which matters for the title; callers that want it
    // trimmed do so themselves.
    QString text_attribute(const char* name, const QString& fallback = {})
    {
        // Held in a variable because `value` below is a view into it.
        const auto attributes = xml_.attributes();
        if (!attributes.hasAttribute(QLatin1String(name)))
            return fallback;
        const QStringView value = attributes.value(QLatin1String(name));
        if (value.size() > max_text_chars)
            fail(QStringLiteral("atribut „%1“ je delší než %2 znaků.")
                     .arg(QLatin1String(name))
                     .arg(max_text_chars));
        return value.toString();
    }

    // An attribute made of blanks counts as missing, so the names of columns and variables are
    // never empty after loading.
    QString required_text(const char* name)
    {
        const QString value = text_attribute(name).trimmed();
        if (value.isEmpty())
            fail(QStringLiteral("prvek „%1“ potřebuje atribut „%2“.")
                     .arg(xml_.name(), QLatin1String(name)));
        return value;
    }

    // Accepts `minimum` to 10000, both included; the fallback is returned without being checked.
    // An attribute that is present but empty is an error here, unlike with flags and choices.
    double number_attribute(
        const char* name, double fallback, double minimum = 0, bool required = false)
    {
        const auto attributes = xml_.attributes();
        if (!attributes.hasAttribute(QLatin1String(name))) {
            if (required)
                fail(QStringLiteral("prvek „%1“ potřebuje atribut „%2“.")
                         .arg(xml_.name(), QLatin1String(name)));
            return fallback;
        }
        QString text = attributes.value(QLatin1String(name)).toString().trimmed();
        // A decimal comma is taken as well: "12,5" gives 12.5. "1,234.5" turns into "1.234.5" and
        // is refused, so thousands cannot be separated.
        text.replace(u',', u'.');
        bool ok = false;
        const double value = text.toDouble(&ok);
        if (!ok || !std::isfinite(value) || value < minimum || value > 10000)
            fail(QStringLiteral("atribut „%1“ má chybnou hodnotu „%2“.")
                     .arg(QLatin1String(name), attributes.value(QLatin1String(name))));
        return value;
    }

    // A missing or blank attribute gives the fallback, and letter case does not matter.
    bool flag_attribute(const char* name, bool fallback)
    {
        const QString value = text_attribute(name).trimmed().toLower();
        if (value.isEmpty())
            return fallback;
        if (value == u"yes" || value == u"true" || value == u"1" || value == u"ano")
            return true;
        if (value == u"no" || value == u"false" || value == u"0" || value == u"ne")
            return false;
        fail(QStringLiteral("atribut „%1“ má chybnou hodnotu „%2“ (čekám yes nebo no).")
                 .arg(QLatin1String(name), value));
    }

    // Compares in lower case, so the texts in `choices` must be written in lower case to be found.
    // The names gathered on the way are used only when none fits, and then the list is complete.
    template <class T>
    T choice_attribute(
        const char* name, T fallback, std::initializer_list<std::pair<const char*, T>> choices)
    {
        const QString value = text_attribute(name).trimmed().toLower();
        if (value.isEmpty())
            return fallback;
        QStringList names;
        for (const auto& [text, result] : choices) {
            if (value == QLatin1String(text))
                return result;
            names.append(QLatin1String(text));
        }
        fail(QStringLiteral("atribut „%1“ má chybnou hodnotu „%2“ (možné: %3).")
                 .arg(QLatin1String(name), value, names.join(u", ")));
    }

    // Takes the children in whatever order they come. Checks that need the whole report, such as
    // the presence of the detail and the margins against the page, therefore wait until after the
    // loop.
    void read_report(Layout& layout)
    {
        seen_report_ = true;
        check_attributes({ "title" });
        layout.title = text_attribute("title");
        QSet<QString> seen;
        while (xml_.readNextStartElement()) {
            const QString name = xml_.name().toString();
            // A repeated group is let through here because it has a message of its own further
            // down.
            const bool single = name != u"group";
            if (single && seen.contains(name))
                fail(QStringLiteral("prvek „%1“ smí být v sestavě jen jednou.").arg(name));
            seen.insert(name);
            if (name == u"page") {
                read_page(layout.page);
            } else if (name == u"font") {
                check_attributes({ "family", "size" });
                // What is not given keeps the value the Layout started with.
                layout.font_family = text_attribute("family", layout.font_family).trimmed();
                layout.font_size = number_attribute("size", layout.font_size, 1);
                // Needed even though the element has no content to read: without it the next
                // readNextStartElement would meet the end tag of "font", return false and end the
                // loop, and the rest of the report would be passed over.
                xml_.skipCurrentElement();
            } else if (name == u"page-header") {
                layout.page_header = read_band(BandKind::page_header);
            } else if (name == u"column-header") {
                layout.column_header = read_band(BandKind::column_header);
            } else if (name == u"group") {
                // Nested groups are put into this same flat list, so a list that is not empty
                // means that a top group has been read with everything inside it.
                if (!layout.groups.isEmpty())
                    fail(QStringLiteral("sestava smí mít jen jednu skupinu nejvyšší úrovně; další "
                                        "skupinu vnořte do ní."));
                read_group(layout.groups);
            } else if (name == u"detail") {
                layout.detail = read_band(BandKind::detail);
            } else if (name == u"summary") {
                layout.summary = read_band(BandKind::summary);
            } else if (name == u"page-footer") {
                layout.page_footer = read_band(BandKind::page_footer);
            } else {
                fail(QStringLiteral("neznámý prvek „%1“.").arg(name));
            }
        }
        // readNextStartElement returns false at the end tag and on an error alike. Without this
        // test a text cut off in the middle would be reported as having no detail.
        if (xml_.hasError())
            xml_fail();
        if (!layout.detail)
            fail(QStringLiteral("sestava nemá oblast řádků (prvek „detail“)."));
        const QSizeF size = layout.page.size();
        // Exactly as large as the page is refused too, and the editor applies the same rule.
        if (layout.page.margin_left + layout.page.margin_right >= size.width()
            || layout.page.margin_top + layout.page.margin_bottom >= size.height())
            fail(QStringLiteral("okraje stránky jsou větší než stránka."));
    }

    // Without a paper name and without dimensions the page keeps the size it came with.
    void read_page(PageSetup& page)
    {
        check_attributes({ "paper", "orientation", "width", "height", "margin-left", "margin-right",
            "margin-top", "margin-bottom" });
        const QString paper = text_attribute("paper").trimmed();
        // One of the two is enough to make the page a custom one; both are then required, each at
        // least 10.
        const bool custom = xml_.attributes().hasAttribute(QLatin1String("width"))
            || xml_.attributes().hasAttribute(QLatin1String("height"));
        if (custom) {
            if (!paper.isEmpty())
                fail(QStringLiteral("stránka má buď atribut „paper“, nebo rozměry „width“ a "
                                    "„height“."));
            const double w = number_attribute("width", 0, 10, true);
            const double h = number_attribute("height", 0, 10, true);
            page.paper = QStringLiteral("custom");
            // The size is stored with the shorter side first and the direction apart from it:
            // width 297 and height 210 give 210 by 297 with landscape set. Equal sides count as
            // portrait.
            page.portrait_size = QSizeF(std::min(w, h), std::max(w, h));
            page.landscape = w > h;
        } else if (!paper.isEmpty()) {
            bool found = false;
            for (const auto& p : paper_sizes) {
                if (paper.compare(QLatin1String(p.name), Qt::CaseInsensitive) == 0) {
                    // Stores the spelling of the table, so "a4" in the file becomes the table's
                    // own name.
                    page.paper = QLatin1String(p.name);
                    page.portrait_size = QSizeF(p.width, p.height);
                    found = true;
                }
            }
            if (!found)
                fail(QStringLiteral("neznámý formát papíru „%1“ (možné: A3, A4, A5, Letter, "
                                    "Legal).")
                         .arg(paper));
        }
        // Comes after the size, so that a stated orientation wins over the one derived from the
        // dimensions: 297 by 210 with "portrait" ends as 210 by 297 upright.
        if (xml_.attributes().hasAttribute(QLatin1String("orientation")))
            page.landscape = choice_attribute<bool>(
                "orientation", false, { { "portrait", false }, { "landscape", true } });
        page.margin_left = number_attribute("margin-left", page.margin_left);
        page.margin_right = number_attribute("margin-right", page.margin_right);
        page.margin_top = number_attribute("margin-top", page.margin_top);
        page.margin_bottom = number_attribute("margin-bottom", page.margin_bottom);
        xml_.skipCurrentElement();
    }

    // Appends the group and, by calling itself, the one nested in it. Each level may hold only one
    // inner group, so the list is a chain from the outermost inwards and the index equals the
    // depth.
    void read_group(QList<Group>& groups)
    {
        // The size of the list is the depth reached so far; with 200 groups in it the next one is
        // refused, which also bounds the recursion.
        if (groups.size() >= max_group_depth)
            fail(QStringLiteral("skupiny jsou vnořené hlouběji než do %1 úrovní.")
                     .arg(max_group_depth));
        check_attributes({ "column", "new-page" });
        Group group;
        group.column = required_text("column");
        group.new_page = flag_attribute("new-page", false);
        // Taken now, while the reader is still at the start tag.
        group.source_line = int(xml_.lineNumber());
        // Appended before the children are read, so that an outer group gets a lower index than
        // the one inside it.
        groups.append(group);
        // An index and not a reference, because the recursive call appends to the list and may
        // move its contents in memory.
        const qsizetype index = groups.size() - 1;
        bool inner_seen = false;
        // An XML error ends this loop quietly, as it does in read_band; the calls then return up
        // to read_report, which reports it.
        while (xml_.readNextStartElement()) {
            const auto name = xml_.name();
            if (name == u"group-header") {
                if (groups[index].header)
                    fail(QStringLiteral("skupina smí mít jen jedno záhlaví."));
                groups[index].header = read_band(BandKind::group_header);
            } else if (name == u"group-footer") {
                if (groups[index].footer)
                    fail(QStringLiteral("skupina smí mít jen jedno zápatí."));
                groups[index].footer = read_band(BandKind::group_footer);
            } else if (name == u"group") {
                if (inner_seen)
                    fail(QStringLiteral("skupina smí mít jen jednu vnořenou skupinu."));
                inner_seen = true;
                read_group(groups);
            } else {
                fail(QStringLiteral("ve skupině nemůže být prvek „%1“.").arg(name));
            }
        }
    }

    // The height must be given but may be 0. Whether the elements lie within it is not checked.
    Band read_band(BandKind kind)
    {
        check_attributes({ "height" });
        Band band;
        band.kind = kind;
        band.height = number_attribute("height", 0, 0, true);
        while (xml_.readNextStartElement()) {
            // Counted before the element is read, so that one over the limit is not built at all.
            if (++element_count_ > max_elements)
                fail(QStringLiteral("sestava má víc než %1 prvků.").arg(max_elements));
            band.elements.append(read_element(kind));
        }
        return band;
    }

    // The position may be left out and is then 0; the size must be given.
    void read_geometry(Element& e)
    {
        e.x = number_attribute("x", 0);
        e.y = number_attribute("y", 0);
        e.width = number_attribute("width", 0, 0, true);
        e.height = number_attribute("height", 0, 0, true);
    }

    void read_text_style(Element& e)
    {
        e.align = choice_attribute<Align>("align", Align::left,
            { { "left", Align::left }, { "center", Align::center }, { "right", Align::right } });
        e.font.family = text_attribute("family").trimmed();
        // 0 means that no size was given. An explicit size must be at least 1, so size="0" is
        // refused.
        e.font.size = number_attribute("size", 0, 1);
        e.font.bold = flag_attribute("bold", false);
        e.font.italic = flag_attribute("italic", false);
    }

    void read_format(Element& e)
    {
        e.format.kind = choice_attribute<FormatKind>("format", FormatKind::automatic,
            { { "auto", FormatKind::automatic }, { "text", FormatKind::text },
                { "number", FormatKind::number }, { "kc", FormatKind::amount_kc },
                { "date", FormatKind::date }, { "datetime", FormatKind::date_time },
                { "logical", FormatKind::logical } });
        // Decimals stay unset when the attribute is missing, which is different from 0 decimals.
        if (xml_.attributes().hasAttribute(QLatin1String("decimals"))) {
            const double d = number_attribute("decimals", 0);
            // number_attribute has already refused negative values; this turns away 2.5 and 7.
            if (d != std::floor(d) || d > 6)
                fail(QStringLiteral("atribut „decimals“ musí být celé číslo 0 až 6."));
            e.format.decimals = int(d);
        }
        e.format.grouping = flag_attribute("grouping", false);
        e.format.blank_zero = flag_attribute("blank-zero", false);
    }

    // Runs for sums and counts. The default depends on the band, so the band kind has to be handed
    // down to here.
    void read_scope(Element& e, BandKind band)
    {
        e.scope = choice_attribute<Scope>("over", default_scope(band),
            { { "group", Scope::group }, { "page", Scope::page }, { "report", Scope::report } });
        if (e.scope == Scope::group && !is_group_band(band))
            fail(QStringLiteral("součet nebo počet za skupinu patří do záhlaví nebo zápatí "
                                "skupiny."));
        if (e.scope == Scope::page && !is_page_band(band))
            fail(QStringLiteral("součet nebo počet za stránku patří do záhlaví nebo zápatí "
                                "stránky nebo do záhlaví sloupců."));
    }

    // Picks the element's kind by its tag name. Each branch first checks the attribute names and
    // then reads the values, so that a misspelt "widht" is reported as unknown and not as a
    // missing width.
    Element read_element(BandKind band)
    {
        Element e;
        e.source_line = int(xml_.lineNumber());
        const QString name = xml_.name().toString();
        // Static, so that the lambda below can use it without a capture.
        static const std::initializer_list<const char*> text_attrs
            = { "x", "y", "width", "height", "align", "family", "size", "bold", "italic" };
        auto attrs_with = [](std::initializer_list<const char*> extra) {
            QList<const char*> all(text_attrs);
            all.append(QList<const char*>(extra));
            return all;
        };
        // The same test as check_attributes, but for a list put together at run time.
        auto check = [&](const QList<const char*>& allowed) {
            for (const auto& attribute : xml_.attributes()) {
                bool known = false;
                for (const char* a : allowed)
                    known = known || attribute.name() == QLatin1String(a);
                if (!known)
                    fail(QStringLiteral("prvek „%1“ nezná atribut „%2“.")
                             .arg(name, attribute.name()));
            }
        };
        if (name == u"text" || name == u"page-number") {
            check(attrs_with({}));
            e.kind = name == u"text" ? ElementKind::text : ElementKind::page_number;
            read_geometry(e);
            read_text_style(e);
            // Must come after the attributes, since reading the text takes the reader to the end
            // tag. The text keeps its blanks and line ends.
            e.text = read_plain_text(name);
            if (e.kind == ElementKind::page_number && e.text.trimmed().isEmpty())
                e.text = QStringLiteral("{page}");
            // Returns here because the reader already stands at the end tag; the loop at the
            // bottom would go on to the next element of the band and refuse it as a child.
            return e;
        }
        if (name == u"column" || name == u"variable") {
            check(attrs_with({ "name", "format", "decimals", "grouping", "blank-zero" }));
            e.kind = name == u"column" ? ElementKind::column : ElementKind::variable;
            e.name = required_text("name");
            read_geometry(e);
            read_text_style(e);
            read_format(e);
        } else if (name == u"sum") {
            // "blank-zero" is not allowed on a sum, so read_format leaves that flag off.
            check(attrs_with({ "column", "over", "format", "decimals", "grouping" }));
            e.kind = ElementKind::sum;
            e.name = required_text("column");
            read_geometry(e);
            read_text_style(e);
            read_format(e);
            read_scope(e, band);
            // read_format accepts dates, text and logical values too, so they have to be turned
            // away here.
            if (e.format.kind != FormatKind::automatic && e.format.kind != FormatKind::number
                && e.format.kind != FormatKind::amount_kc)
                fail(QStringLiteral("součet lze ukázat jen jako číslo (format number nebo kc)."));
        } else if (name == u"count") {
            check(attrs_with({ "over", "grouping" }));
            e.kind = ElementKind::count;
            read_geometry(e);
            read_text_style(e);
            // The format is fixed to a whole number; only the grouping can be chosen.
            e.format.kind = FormatKind::number;
            e.format.decimals = 0;
            e.format.grouping = flag_attribute("grouping", false);
            read_scope(e, band);
        } else if (name == u"line") {
            check({ "x1", "y1", "x2", "y2", "thickness" });
            e.kind = ElementKind::line;
            // The start of a line goes into x and y, under other attribute names than elsewhere.
            // Each coordinate may be left out and is then 0, while width and height stay unused.
            e.x = number_attribute("x1", 0);
            e.y = number_attribute("y1", 0);
            e.x2 = number_attribute("x2", 0);
            e.y2 = number_attribute("y2", 0);
            e.thickness = number_attribute("thickness", e.thickness, 0.01);
        } else if (name == u"box") {
            check({ "x", "y", "width", "height", "thickness" });
            e.kind = ElementKind::box;
            read_geometry(e);
            e.thickness = number_attribute("thickness", e.thickness, 0.01);
        } else {
            fail(QStringLiteral("neznámý prvek „%1“.").arg(name));
        }
        // Value elements, lines and boxes carry no content.
        while (xml_.readNextStartElement())
            fail(QStringLiteral("prvek „%1“ nemůže obsahovat prvek „%2“.").arg(name, xml_.name()));
        return e;
    }

    QString read_plain_text(const QString& element)
    {
        const QString text = xml_.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
        if (xml_.hasError()) {
            // The reader reports a child element as an error too; told apart here, it gets a
            // message of its own and not the one for malformed XML.
            if (xml_.error() == QXmlStreamReader::UnexpectedElementError)
                fail(QStringLiteral("prvek „%1“ smí obsahovat jen text.").arg(element));
            xml_fail();
        }
        if (text.size() > max_text_chars)
            fail(QStringLiteral("text prvku „%1“ je delší než %2 znaků.")
                     .arg(element)
                     .arg(max_text_chars));
        return text;
    }

    QXmlStreamReader xml_;
    QString source_;
    bool seen_report_ = false;
    // Raised by read_band for all bands together.
    int element_count_ = 0;
};

} // namespace

// The result holds either a layout or an error. The layout is moved in only after parse has
// returned, so a half-read one is not handed out.
LayoutLoad parse_layout(const QByteArray& text, const QString& source_name)
{
    LayoutLoad result;
    try {
        Parser parser(text, source_name);
        Layout layout = parser.parse();
        result.layout = std::move(layout);
    } catch (const LayoutError& e) {
        result.error = e.text;
    }
    return result;
}

LayoutLoad load_layout(const QString& path)
{
    // The bare name goes into the layout and into the parser's messages, while the messages below
    // show the whole path.
    const QString name = QFileInfo(path).fileName();
    QFile file(path);
    // Asked separately so that a missing file gets a plainer message than one that cannot be
    // opened.
    if (!file.exists())
        return { std::nullopt, QStringLiteral("Sestava „%1“ nebyla nalezena.").arg(path) };
    if (!file.open(QIODevice::ReadOnly))
        return { std::nullopt,
            QStringLiteral("Sestavu „%1“ nelze otevřít: %2").arg(path, file.errorString()) };
    // Checked before the contents are read, so that a huge file does not fill the memory first.
    if (file.size() > max_layout_bytes)
        return { std::nullopt,
            QStringLiteral("Soubor „%1“ není sestava (je příliš velký).").arg(path) };
    return parse_layout(file.readAll(), name);
}

} // namespace kiv::report
