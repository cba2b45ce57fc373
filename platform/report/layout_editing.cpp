/*
 * Carries out the report editor's edits on whole layouts. An edit copies the current layout,
 * changes the copy and hands it to commit, which has check judge the complete result and only then
 * swaps it in, keeping the former layout for undo. A refused edit thus leaves the layout and both
 * stacks as they were and sets only the refusal text. Elements go through tidy before they are
 * stored, so that they hold just what their kind has in the file. Undo and redo pass whole layouts
 * between two stacks, with the current one between them.
 */
#include "platform/report/layout_editing.h"

#include "platform/report/layout_writer.h"

#include <algorithm>
#include <cmath>

namespace kiv::report {
namespace {

// The file format takes no position or size beyond this (millimetres).
constexpr double max_millimetres = 10000;
// Steps of undo kept; older ones are forgotten.
constexpr std::size_t max_undo_steps = 200;

// Within the format's bounds, to a thousandth of a millimetre, so that steps of 0.1 mm stay
// short numbers in the file.
double clamp_mm(double value)
{
    // The bounds are whole numbers, so rounding after the clamp cannot leave the range. 12.34567
    // becomes 12345.67, then 12346, then 12.346; -3 becomes 0.
    return std::round(std::clamp(value, 0.0, max_millimetres) * 1000) / 1000;
}

// The element as its file form keeps it: only what its kind has, within the format's bounds.
Element tidy(Element e)
{
    // Source of the default values for the fields that this kind does not have in the file.
    const Element fresh = new_element(e.kind);
    e.x = clamp_mm(e.x);
    e.y = clamp_mm(e.y);
    e.width = clamp_mm(e.width);
    e.height = clamp_mm(e.height);
    e.x2 = clamp_mm(e.x2);
    e.y2 = clamp_mm(e.y2);
    e.name = e.name.trimmed();
    e.font.family = e.font.family.trimmed();
    // The file keeps line ends as single line feeds.
    e.text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // Must follow the replacement of the pairs: done first, it would turn one "\r\n" into two line
    // feeds.
    e.text.replace(u'\r', u'\n');
    switch (e.kind) {
    case ElementKind::text:
    case ElementKind::page_number:
        e.name.clear();
        e.format = fresh.format;
        e.scope = fresh.scope;
        // The loader fills a blank page number with the same "{page}".
        if (e.kind == ElementKind::page_number && e.text.trimmed().isEmpty())
            e.text = fresh.text;
        break;
    case ElementKind::column:
    case ElementKind::variable:
        // A column or variable keeps its name and format; the scope is only for sums and counts.
        e.text.clear();
        e.scope = fresh.scope;
        break;
    case ElementKind::sum:
        e.text.clear();
        // The loader knows no "blank-zero" attribute on a sum, so the flag cannot be kept.
        e.format.blank_zero = false;
        break;
    case ElementKind::count:
        e.text.clear();
        e.name.clear();
        // Of the format only the grouping is the user's choice; a count given with 2 decimals goes
        // back to 0, as the loader sets it.
        e.format = ValueFormat { FormatKind::number, 0, e.format.grouping, false };
        break;
    case ElementKind::line:
    case ElementKind::box:
        e.text.clear();
        e.name.clear();
        e.format = fresh.format;
        e.scope = fresh.scope;
        e.font = fresh.font;
        e.align = fresh.align;
        if (e.kind == ElementKind::line) {
            // A line is held as two points, x, y and x2, y2, so a width or height would be a
            // second, conflicting size. A box is the reverse and loses the second point.
            e.width = 0;
            e.height = 0;
        } else {
            e.x2 = 0;
            e.y2 = 0;
        }
        break;
    }
    if (e.kind != ElementKind::line && e.kind != ElementKind::box) {
        // Only lines and boxes have a thickness, and only a line has a second point; the box has
        // lost its own above.
        e.thickness = fresh.thickness;
        e.x2 = 0;
        e.y2 = 0;
    }
    return e;
}

// The kinds whose scope matters: add_element and check look at the scope for these alone.
bool counts(ElementKind kind)
{
    return kind == ElementKind::sum || kind == ElementKind::count;
}

// Called once the scope is known not to fit its band; a scope other than group gets the wording
// for pages.
QString scope_refusal(Scope scope)
{
    return scope == Scope::group
        ? QStringLiteral("Součet nebo počet za skupinu patří do záhlaví nebo zápatí skupiny.")
        : QStringLiteral("Součet nebo počet za stránku patří do záhlaví nebo zápatí stránky "
                         "nebo do záhlaví sloupců.");
}

// Points to the optional itself and not to the band in it, so that add_band can fill an empty one
// and remove_band can reset it. Null for the detail and for group bands, which these two must not
// add or remove.
std::optional<Band>* optional_band(Layout& layout, BandKind kind)
{
    switch (kind) {
    case BandKind::page_header:
        return &layout.page_header;
    case BandKind::column_header:
        return &layout.column_header;
    case BandKind::summary:
        return &layout.summary;
    case BandKind::page_footer:
        return &layout.page_footer;
    default:
        return nullptr;
    }
}

Band empty_band(BandKind kind, double height)
{
    Band band;
    band.kind = kind;
    band.height = height;
    return band;
}

} // namespace

// Also the source of defaults for tidy, so a change here changes what tidy resets fields to. A
// line at 10, 5 runs to 60, 5 and has no width or height.
Element new_element(ElementKind kind, double x, double y)
{
    Element e;
    e.kind = kind;
    e.x = x;
    e.y = y;
    e.width = 40;
    e.height = 5;
    switch (kind) {
    case ElementKind::text:
        e.text = QStringLiteral("Text");
        break;
    case ElementKind::page_number:
        e.text = QStringLiteral("{page}");
        break;
    case ElementKind::count:
        e.format = ValueFormat { FormatKind::number, 0, false, false };
        break;
    case ElementKind::line:
        e.width = 0;
        e.height = 0;
        e.x2 = x + 50;
        e.y2 = y;
        break;
    default:
        break;
    }
    return e;
}

QString band_caption(const Layout& layout, BandRef band)
{
    // A reference to a group that is not there gives a caption without a column name and never
    // reads past the list.
    const QString column = band.group >= 0 && band.group < layout.groups.size()
        ? layout.groups[band.group].column
        : QString();
    switch (band.kind) {
    case BandKind::page_header:
        return QStringLiteral("Záhlaví stránky");
    case BandKind::column_header:
        return QStringLiteral("Záhlaví sloupců");
    case BandKind::group_header:
        return QStringLiteral("Záhlaví skupiny %1").arg(column);
    case BandKind::detail:
        return QStringLiteral("Řádky");
    case BandKind::group_footer:
        return QStringLiteral("Zápatí skupiny %1").arg(column);
    case BandKind::summary:
        return QStringLiteral("Souhrn");
    case BandKind::page_footer:
        return QStringLiteral("Zápatí stránky");
    }
    return {};
}

LayoutEditor::LayoutEditor(Layout layout)
    : layout_(std::move(layout))
    , saved_(layout_)
{
}

QList<BandRef> LayoutEditor::bands() const
{
    return bands_of(layout_);
}

QList<BandRef> bands_of(const Layout& layout)
{
    QList<BandRef> out;
    if (layout.page_header)
        out.append({ BandKind::page_header });
    if (layout.column_header)
        out.append({ BandKind::column_header });
    for (int g = 0; g < layout.groups.size(); ++g)
        if (layout.groups[g].header)
            out.append({ BandKind::group_header, g });
    if (layout.detail)
        out.append({ BandKind::detail });
    // Runs backwards so that the innermost group closes first: with groups 0 and 1 the footers
    // come as 1, 0. The index is signed, so that an empty list starts at -1 and ends at once.
    for (int g = int(layout.groups.size()) - 1; g >= 0; --g)
        if (layout.groups[g].footer)
            out.append({ BandKind::group_footer, g });
    if (layout.summary)
        out.append({ BandKind::summary });
    if (layout.page_footer)
        out.append({ BandKind::page_footer });
    return out;
}

// Looks in the layout it is given, not in layout_, so that an edit can find the band in its
// changed copy. The result points into that layout and must not be used once it has been moved
// away. Null when the group index is out of range or the band is absent.
Band* LayoutEditor::band_of(Layout& layout, BandRef ref) const
{
    std::optional<Band>* band = nullptr;
    if (ref.kind == BandKind::group_header || ref.kind == BandKind::group_footer) {
        if (ref.group < 0 || ref.group >= layout.groups.size())
            return nullptr;
        Group& g = layout.groups[ref.group];
        band = ref.kind == BandKind::group_header ? &g.header : &g.footer;
    } else if (ref.kind == BandKind::detail) {
        band = &layout.detail;
    } else {
        band = optional_band(layout, ref.kind);
    }
    return band && *band ? &**band : nullptr;
}

const Band* LayoutEditor::band(BandRef ref) const
{
    // band_of only looks the band up and writes nothing, and the result goes out as const again.
    return band_of(const_cast<Layout&>(layout_), ref);
}

// The pointer is not to be kept across an edit, undo or redo, since these put another layout in
// place.
const Element* LayoutEditor::element(ElementRef ref) const
{
    const Band* b = band(ref.band);
    if (!b || ref.index < 0 || ref.index >= b->elements.size())
        return nullptr;
    return &b->elements[ref.index];
}

// Returns false so that an edit can store its reason and end in one statement.
bool LayoutEditor::refuse(const QString& why)
{
    refusal_ = why;
    return false;
}

// Gives the first reason against the layout, empty when there is none. The rules the user is
// likely to meet come first with a wording of their own; the round trip through the file form
// comes last and catches the rest.
QString LayoutEditor::check(const Layout& layout) const
{
    // Margins that use up the page exactly are refused too: 105 and 105 on a width of 210 leave
    // nothing to print on.
    const QSizeF size = layout.page.size();
    if (layout.page.margin_left + layout.page.margin_right >= size.width()
        || layout.page.margin_top + layout.page.margin_bottom >= size.height())
        return QStringLiteral("Okraje stránky jsou větší než stránka.");
    const QString font_refusal = QStringLiteral("Velikost písma musí být alespoň 1 bod.");
    if (layout.font_size < 1)
        return font_refusal;
    for (const Group& g : layout.groups)
        if (g.column.trimmed().isEmpty())
            return QStringLiteral("Skupina potřebuje sloupec, podle kterého se řádky seskupí.");
    for (const BandRef ref : bands_of(layout)) {
        const Band* b = band_of(const_cast<Layout&>(layout), ref);
        if (!b)
            continue;
        for (const Element& e : b->elements) {
            // tidy has trimmed the name, so one made of blanks arrives here as empty.
            if ((e.kind == ElementKind::column || e.kind == ElementKind::variable
                    || e.kind == ElementKind::sum)
                && e.name.isEmpty())
                return e.kind == ElementKind::variable
                    ? QStringLiteral("Hodnota potřebuje název proměnné.")
                    : QStringLiteral("Vyberte sloupec výsledku.");
            // Size 0 passes, since it stands for an element with no size of its own; the loader
            // gives the same 0 when the attribute is missing.
            if (e.font.size != 0 && e.font.size < 1)
                return font_refusal;
            if (e.format.decimals && (*e.format.decimals < 0 || *e.format.decimals > 6))
                return QStringLiteral("Počet desetinných míst musí být 0 až 6.");
            if (counts(e.kind) && !scope_fits_band(e.scope, b->kind))
                return scope_refusal(e.scope);
            if (e.kind == ElementKind::sum && e.format.kind != FormatKind::automatic
                && e.format.kind != FormatKind::number && e.format.kind != FormatKind::amount_kc)
                return QStringLiteral("Součet lze ukázat jen jako číslo nebo částku v Kč.");
        }
    }
    // Whatever else the file format would not take back.
    const QString why = round_trip_failure(layout, layout.file_name);
    if (!why.isEmpty())
        return QStringLiteral("Úpravu nelze provést: %1").arg(why);
    return {};
}

// The one way by which an edit reaches layout_. It takes its own copy, which the caller gives up.
bool LayoutEditor::commit(Layout changed)
{
    const QString why = check(changed);
    if (!why.isEmpty())
        return refuse(why);
    refusal_.clear();
    // An edit without effect, such as a move against the edge, succeeds but leaves no step behind
    // and keeps redo usable.
    if (changed == layout_)
        return true;
    // From here layout_ is moved from until it is assigned below, so nothing in between may read
    // it.
    undo_.push_back(std::move(layout_));
    if (undo_.size() > max_undo_steps)
        undo_.erase(undo_.begin());
    // The layouts in redo followed from the state just left and do not fit the new one.
    redo_.clear();
    layout_ = std::move(changed);
    return true;
}

ElementRef LayoutEditor::add_element(BandRef ref, Element element)
{
    Layout changed = layout_;
    Band* b = band_of(changed, ref);
    if (!b) {
        refuse(QStringLiteral("Oblast sestavy neexistuje."));
        return { ref, -1 };
    }
    if (counts(element.kind) && !scope_fits_band(element.scope, b->kind))
        element.scope = default_scope(b->kind);
    element.source_line = 0;
    element = tidy(std::move(element));
    // Comes after tidy, so that it works with the rounded height. In a band of 10 an element 5
    // high gets y of at most 5; one taller than the band gets 0. A line is left out, as shifting y
    // without y2 would tilt it.
    if (element.kind != ElementKind::line)
        element.y = std::clamp(element.y, 0.0, std::max(0.0, b->height - element.height));
    b->elements.append(element);
    // Taken before the commit, because `b` points into `changed`, which is then moved away.
    const int index = int(b->elements.size()) - 1;
    if (!commit(std::move(changed)))
        return { ref, -1 };
    return { ref, index };
}

bool LayoutEditor::move_element(ElementRef ref, double dx, double dy)
{
    Layout changed = layout_;
    Band* b = band_of(changed, ref.band);
    if (!b || ref.index < 0 || ref.index >= b->elements.size())
        return refuse(QStringLiteral("Prvek sestavy neexistuje."));
    Element& e = b->elements[ref.index];
    // Moving right stops at the printable width's edge; an element standing past it already
    // is not pulled back.
    const PageSetup& page = changed.page;
    const double printable = page.size().width() - page.margin_left - page.margin_right;
    if (e.kind == ElementKind::line) {
        // Both ends move together and the line stays within the band.
        const double left = std::min(e.x, e.x2), top = std::min(e.y, e.y2);
        const double right = std::max(e.x, e.x2), bottom = std::max(e.y, e.y2);
        // With a printable width of 190, a line from 10 to 60 may go 10 to the left and 130 to the
        // right.
        dx = std::clamp(dx, -left, std::max(0.0, printable - right));
        // The inner maximum keeps the upper limit from falling below the lower one, which
        // std::clamp requires. A line at y 12 in a band of 10 gets an upper limit of -2, so any
        // move brings it back inside.
        dy = std::clamp(dy, -top, std::max(-top, b->height - bottom));
        e.x += dx;
        e.x2 += dx;
        e.y += dy;
        e.y2 += dy;
    } else {
        // The limit uses the old x: with 190 printable and a width of 40 an element stops at 150,
        // but one already at 170 may stay there.
        e.x = std::clamp(e.x + dx, 0.0, std::max(e.x, printable - e.width));
        e.y = std::clamp(e.y + dy, 0.0, std::max(0.0, b->height - e.height));
    }
    e = tidy(e);
    return commit(std::move(changed));
}

bool LayoutEditor::resize_element(ElementRef ref, double width, double height)
{
    Layout changed = layout_;
    Band* b = band_of(changed, ref.band);
    if (!b || ref.index < 0 || ref.index >= b->elements.size())
        return refuse(QStringLiteral("Prvek sestavy neexistuje."));
    Element& e = b->elements[ref.index];
    if (e.kind == ElementKind::line) {
        // A negative width or height puts the end to the left of or above the start; tidy then
        // stops it at 0.
        e.x2 = e.x + width;
        e.y2 = e.y + height;
    } else {
        e.width = std::max(0.0, width);
        e.height = std::max(0.0, height);
    }
    e = tidy(e);
    return commit(std::move(changed));
}

bool LayoutEditor::set_element(ElementRef ref, Element element)
{
    Layout changed = layout_;
    Band* b = band_of(changed, ref.band);
    if (!b || ref.index < 0 || ref.index >= b->elements.size())
        return refuse(QStringLiteral("Prvek sestavy neexistuje."));
    Element& e = b->elements[ref.index];
    // Set before tidy runs, as tidy chooses the fields to keep by the kind.
    element.kind = e.kind;
    element.source_line = e.source_line;
    e = tidy(std::move(element));
    return commit(std::move(changed));
}

bool LayoutEditor::delete_element(ElementRef ref)
{
    Layout changed = layout_;
    Band* b = band_of(changed, ref.band);
    if (!b || ref.index < 0 || ref.index >= b->elements.size())
        return refuse(QStringLiteral("Prvek sestavy neexistuje."));
    // The elements after it move down one index, so references held to them must be taken anew.
    b->elements.removeAt(ref.index);
    return commit(std::move(changed));
}

bool LayoutEditor::set_band_height(BandRef ref, double height)
{
    Layout changed = layout_;
    Band* b = band_of(changed, ref);
    if (!b)
        return refuse(QStringLiteral("Oblast sestavy neexistuje."));
    // The elements keep their places even if the band no longer reaches them; the next move of one
    // pulls it up.
    b->height = clamp_mm(height);
    return commit(std::move(changed));
}

bool LayoutEditor::add_band(BandKind kind)
{
    Layout changed = layout_;
    std::optional<Band>* band = optional_band(changed, kind);
    if (!band)
        return refuse(QStringLiteral("Tuto oblast nelze přidat; skupina se přidává celá."));
    // A band that is already there keeps its elements; commit then sees no difference and reports
    // success without a step.
    if (!*band)
        *band = empty_band(kind, 10);
    return commit(std::move(changed));
}

bool LayoutEditor::remove_band(BandKind kind)
{
    Layout changed = layout_;
    std::optional<Band>* band = optional_band(changed, kind);
    if (!band)
        return refuse(kind == BandKind::detail
                ? QStringLiteral("Oblast řádků nelze odebrat.")
                : QStringLiteral("Záhlaví a zápatí skupiny se odebírají s celou skupinou."));
    // The band's elements go with it; only undo brings them back.
    band->reset();
    return commit(std::move(changed));
}

int LayoutEditor::add_group(const QString& column)
{
    Layout changed = layout_;
    Group g;
    g.column = column.trimmed();
    g.header = empty_band(BandKind::group_header, 6);
    g.footer = empty_band(BandKind::group_footer, 6);
    // Position in the list is the nesting depth, so the end is the innermost place. A blank column
    // is left for check to refuse.
    changed.groups.append(g);
    if (!commit(std::move(changed)))
        return -1;
    return int(layout_.groups.size()) - 1;
}

bool LayoutEditor::set_group(int index, const QString& column, bool new_page)
{
    if (index < 0 || index >= layout_.groups.size())
        return refuse(QStringLiteral("Skupina neexistuje."));
    Layout changed = layout_;
    changed.groups[index].column = column.trimmed();
    changed.groups[index].new_page = new_page;
    return commit(std::move(changed));
}

bool LayoutEditor::delete_group(int index)
{
    if (index < 0 || index >= layout_.groups.size())
        return refuse(QStringLiteral("Skupina neexistuje."));
    Layout changed = layout_;
    // The groups behind it move down one index, which is what takes them out one level; band
    // references to them change as well.
    changed.groups.removeAt(index);
    return commit(std::move(changed));
}

bool LayoutEditor::set_page(const PageSetup& page)
{
    Layout changed = layout_;
    changed.page = page;
    return commit(std::move(changed));
}

bool LayoutEditor::set_title(const QString& title)
{
    Layout changed = layout_;
    changed.title = title;
    return commit(std::move(changed));
}

bool LayoutEditor::set_default_font(const QString& family, double size)
{
    Layout changed = layout_;
    changed.font_family = family.trimmed();
    changed.font_size = size;
    return commit(std::move(changed));
}

// Does not go through commit: a layout on the stack was the current one before and has passed
// check or was the loaded one. The refusal text is left alone.
bool LayoutEditor::undo()
{
    if (undo_.empty())
        return false;
    redo_.push_back(std::move(layout_));
    layout_ = std::move(undo_.back());
    undo_.pop_back();
    return true;
}

bool LayoutEditor::redo()
{
    if (redo_.empty())
        return false;
    // Needs no trimming, because commit empties redo and undo only moves steps across: both stacks
    // together never exceed the limit.
    undo_.push_back(std::move(layout_));
    layout_ = std::move(redo_.back());
    redo_.pop_back();
    return true;
}

} // namespace kiv::report
