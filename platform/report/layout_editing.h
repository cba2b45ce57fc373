// The report editor's model: a layout and the edits a user makes to it (elements added, moved,
// resized, changed and deleted; bands, groups, the page), each one step of undo and redo.
// Every edit keeps the layout one that saves and loads again: an edit that would not is refused
// with a Czech reason and changes nothing. Positions and sizes are millimetres, as in layout.h.
#pragma once

#include "platform/report/layout.h"

#include <QList>
#include <QString>
#include <vector>

namespace kiv::report {

// A band of the layout: the kind, and for group bands the group (0 the outermost).
struct BandRef
{
    BandKind kind = BandKind::detail;
    int group = -1;
    bool operator==(const BandRef&) const = default;
};

struct ElementRef
{
    BandRef band;
    int index = -1;
    bool operator==(const ElementRef&) const = default;
};

// A new element of `kind` with the defaults its file form has (a count shows a whole number,
// a page number "{page}", a line runs across 50 mm), at x, y of its band.
Element new_element(ElementKind kind, double x = 0, double y = 0);

// The bands of `layout` in the order they print (see LayoutEditor::bands).
QList<BandRef> bands_of(const Layout& layout);

// The Czech name of a band for the editor ("Řádky", "Záhlaví skupiny strd", ...).
QString band_caption(const Layout& layout, BandRef band);

class LayoutEditor
{
public:
    explicit LayoutEditor(Layout layout = {});

    const Layout& layout() const { return layout_; }
    // The bands in the order they print: page header, column header, group headers from the
    // outermost, detail, group footers from the innermost, summary, page footer.
    QList<BandRef> bands() const;
    const Band* band(BandRef ref) const;
    const Element* element(ElementRef ref) const;

    // The reason the last edit was refused; empty after one that was made.
    const QString& refusal() const { return refusal_; }

    // Adds `element` to the band (kept inside it; a sum or count counts what the band
    // counts by default when its scope does not fit the band); the new element's reference,
    // index -1 when refused.
    ElementRef add_element(BandRef band, Element element);
    // Shifts the element by dx, dy; it stops at the band's left and top edge and bottom, and at
    // the right edge of the page's printable width.
    bool move_element(ElementRef ref, double dx, double dy);
    // Sets the width and height (a line: its end relative to its start).
    bool resize_element(ElementRef ref, double width, double height);
    // Replaces the element's properties (text, column, format, font, alignment, scope,
    // geometry); its kind stays.
    bool set_element(ElementRef ref, Element element);
    bool delete_element(ElementRef ref);

    bool set_band_height(BandRef band, double height);
    // The optional bands: page header, column header, summary and page footer (height 10).
    bool add_band(BandKind kind);
    bool remove_band(BandKind kind);

    // A group on `column` inside the innermost one, with a header and a footer; its index.
    int add_group(const QString& column);
    bool set_group(int index, const QString& column, bool new_page);
    // Removes the group with its header and footer; the groups inside it move out one level.
    bool delete_group(int index);

    bool set_page(const PageSetup& page);
    bool set_title(const QString& title);
    bool set_default_font(const QString& family, double size);

    bool can_undo() const { return !undo_.empty(); }
    bool can_redo() const { return !redo_.empty(); }
    bool undo();
    bool redo();

    // Whether the layout differs from what was loaded or last saved.
    bool modified() const { return layout_ != saved_; }
    void mark_saved() { saved_ = layout_; }

private:
    Band* band_of(Layout& layout, BandRef ref) const;
    bool refuse(const QString& why);
    // Applies `changed` as one step when it is valid and differs from the current layout.
    bool commit(Layout changed);
    QString check(const Layout& layout) const;

    Layout layout_;
    Layout saved_;
    std::vector<Layout> undo_;
    std::vector<Layout> redo_;
    QString refusal_;
};

} // namespace kiv::report
