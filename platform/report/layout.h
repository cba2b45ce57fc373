// A report layout as loaded from its ".frx" file: the page, the default font and the bands
// with their elements. Positions and sizes are millimetres, x from the left margin and y from
// the top of the band; font sizes are points. A layout is data only.
#pragma once

#include <QList>
#include <QSizeF>
#include <QString>
#include <optional>

namespace kiv::report {

enum class BandKind {
    page_header,
    column_header,
    group_header,
    detail,
    group_footer,
    summary,
    page_footer
};

enum class Align { left, center, right };

struct FontStyle
{
    QString family; // empty: the layout's default family
    double size = 0; // points; 0: the layout's default size
    bool bold = false;
    bool italic = false;
    bool operator==(const FontStyle&) const = default;
};

// How a value is shown. `automatic` follows the column type (numbers with the column's
// decimals, dates dd.mm.yyyy, logical Ano/Ne).
enum class FormatKind { automatic, text, number, amount_kc, date, date_time, logical };

struct ValueFormat
{
    FormatKind kind = FormatKind::automatic;
    std::optional<int> decimals; // number and amount; unset: the column's (amounts: 2)
    bool grouping = false; // thousands separated by a no-break space
    bool blank_zero = false; // a number that is 0, or an empty value, shows nothing
    bool operator==(const ValueFormat&) const = default;
};

// Which rows a sum or a count covers.
enum class Scope { group, page, report };

enum class ElementKind { text, column, variable, sum, count, page_number, line, box };

struct Element
{
    ElementKind kind = ElementKind::text;
    // text: the text; page_number: the pattern with {page} and {pages}.
    QString text;
    // column, sum: the column; variable: the variable's name.
    QString name;
    ValueFormat format;
    Scope scope = Scope::report;
    // Geometry: text-like elements and boxes use x, y, width, height; lines x, y (start) and
    // x2, y2 (end).
    double x = 0, y = 0, width = 0, height = 0, x2 = 0, y2 = 0;
    double thickness = 0.2; // lines and boxes, millimetres
    Align align = Align::left;
    FontStyle font;
    int source_line = 0; // line in the layout file, for messages
    bool operator==(const Element&) const = default;
};

struct Band
{
    BandKind kind = BandKind::detail;
    double height = 0;
    QList<Element> elements;
    bool operator==(const Band&) const = default;
};

struct Group
{
    QString column;
    bool new_page = false; // each group after the first starts on a new page
    std::optional<Band> header;
    std::optional<Band> footer;
    int source_line = 0;
    bool operator==(const Group&) const = default;
};

// A named paper a layout may use, its portrait size in millimetres.
struct PaperSize
{
    const char* name;
    double width, height;
};

inline constexpr PaperSize paper_sizes[] = {
    { "A3", 297, 420 },
    { "A4", 210, 297 },
    { "A5", 148, 210 },
    { "Letter", 215.9, 279.4 },
    { "Legal", 215.9, 355.6 },
};

struct PageSetup
{
    QString paper = QStringLiteral("A4"); // name of the paper, or "custom"
    QSizeF portrait_size { 210, 297 }; // millimetres, width < height
    bool landscape = false;
    double margin_left = 15, margin_right = 15, margin_top = 15, margin_bottom = 15;

    QSizeF size() const { return landscape ? portrait_size.transposed() : portrait_size; }
    bool operator==(const PageSetup&) const = default;
};

struct Layout
{
    QString title;
    QString file_name; // the file it came from, for messages
    PageSetup page;
    QString font_family = QStringLiteral("DejaVu Sans");
    double font_size = 9;
    std::optional<Band> page_header;
    std::optional<Band> column_header;
    QList<Group> groups; // outermost first
    std::optional<Band> detail;
    std::optional<Band> summary;
    std::optional<Band> page_footer;
    bool operator==(const Layout&) const = default;
};

// Bands that repeat on every page; their sums and counts cover the page.
inline bool is_page_band(BandKind kind)
{
    return kind == BandKind::page_header || kind == BandKind::page_footer
        || kind == BandKind::column_header;
}

inline bool is_group_band(BandKind kind)
{
    return kind == BandKind::group_header || kind == BandKind::group_footer;
}

// What a sum or count covers when the layout does not say: its group in group bands, its page
// in page bands, else the whole report.
inline Scope default_scope(BandKind kind)
{
    return is_group_band(kind) ? Scope::group : is_page_band(kind) ? Scope::page : Scope::report;
}

// Whether a sum or count over `scope` may stand in a band of `kind`.
inline bool scope_fits_band(Scope scope, BandKind kind)
{
    return (scope != Scope::group || is_group_band(kind))
        && (scope != Scope::page || is_page_band(kind));
}

} // namespace kiv::report
