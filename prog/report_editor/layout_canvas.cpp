/*
 * Draws the layout held by a LayoutEditor at a fixed scale and turns mouse and keyboard input into
 * calls on that editor. No geometry is stored: band_rect() adds up the band heights anew at each
 * call, and painting, hit testing and the size hint build on it. A drag changes just the two drag
 * points until the button is released; then apply() makes a single edit of it. A successful drag
 * or arrow key ends in edited(), a rejected one in refused().
 */
#include "prog/report_editor/layout_canvas.h"

#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace kiv::report_editor {

using report::BandRef;
using report::Element;
using report::ElementKind;
using report::ElementRef;

namespace {

// These three are in pixels, not millimetres, so they are not multiplied by the scale.
constexpr double caption_height = 16;
constexpr double band_gap = 2;
constexpr double handle_size = 7;

// Drags move in tenths of a millimetre, so positions stay short decimal numbers.
double to_mm(double pixels)
{
    // At 3 pixels per millimetre, 10 pixels are 3.333 mm, which rounds to 3.3; a single pixel
    // gives 0.3.
    return std::round(pixels / LayoutCanvas::scale * 10) / 10;
}

// Brackets mark a name whose value is filled in at printing, so a column is not mistaken for fixed
// text. Lines and boxes have no label.
QString element_label(const Element& e)
{
    switch (e.kind) {
    case ElementKind::text:
    case ElementKind::page_number:
        return e.text;
    case ElementKind::column:
        return QStringLiteral("[%1]").arg(e.name);
    case ElementKind::variable:
        return QStringLiteral("<%1>").arg(e.name);
    case ElementKind::sum:
        return QStringLiteral("Σ %1").arg(e.name);
    case ElementKind::count:
        return QStringLiteral("Počet");
    case ElementKind::line:
    case ElementKind::box:
        return {};
    }
    return {};
}

} // namespace

LayoutCanvas::LayoutCanvas(report::LayoutEditor& editor, QWidget* parent)
    : QWidget(parent)
    , editor_(editor)
{
    setObjectName(QStringLiteral("canvas"));
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, Qt sends move events only while a button is held, which is when a drag
    // needs them.
    setMouseTracking(false);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0xe8, 0xe8, 0xe8));
    setPalette(p);
    // The detail band is selected at first if the layout has one, else the first band. With no
    // bands the default reference stays.
    const QList<BandRef> bands = editor_.bands();
    if (!bands.isEmpty())
        selected_band_ = bands.contains(BandRef { report::BandKind::detail })
            ? BandRef { report::BandKind::detail }
            : bands.front();
}

// Paper width less the side margins, in millimetres. With margins wider than the paper it stays at
// 10, so the bands keep a width that can be seen and clicked.
double LayoutCanvas::printable_width() const
{
    const report::PageSetup& page = editor_.layout().page;
    return std::max(10.0, page.size().width() - page.margin_left - page.margin_right);
}

QSize LayoutCanvas::sizeHint() const
{
    double height = 0;
    // Bands run from top to bottom, so the bottom of the last one is the height of the whole
    // drawing. With no bands it stays 0.
    for (const BandRef band : editor_.bands())
        height = band_rect(band).bottom();
    return QSize(int(printable_width() * scale) + 20, int(height) + 20);
}

// Walks the bands from the top until it meets the wanted one; the result leaves out the caption.
// If the first band is 20 mm high, its area runs from y 16 to 76, and the second band's area
// starts at 76 + 2 + 16 = 94. An unknown band gives an empty rectangle.
QRectF LayoutCanvas::band_rect(BandRef band) const
{
    double top = 0;
    for (const BandRef b : editor_.bands()) {
        // A band of zero height still takes one pixel. The same clamped height goes into the
        // running top, so the bands below stay in line with what is drawn.
        const double height = std::max(1.0, editor_.band(b)->height * scale);
        if (b == band)
            return QRectF(0, top + caption_height, printable_width() * scale, height);
        top += caption_height + height + band_gap;
    }
    return {};
}

QRectF LayoutCanvas::element_rect(ElementRef ref) const
{
    const Element* e = editor_.element(ref);
    if (!e)
        return {};
    const QRectF band = band_rect(ref.band);
    if (e->kind == ElementKind::line) {
        const QPointF a(band.left() + e->x * scale, band.top() + e->y * scale);
        const QPointF b(band.left() + e->x2 * scale, band.top() + e->y2 * scale);
        // The end of a line may lie left of or above its start, hence normalized(). The 3 extra
        // pixels on each side give a level or upright line, whose rectangle has no height or
        // width, an area that can be clicked.
        return QRectF(a, b).normalized().adjusted(-3, -3, 3, 3);
    }
    return QRectF(band.left() + e->x * scale, band.top() + e->y * scale,
        std::max(2.0, e->width * scale), std::max(2.0, e->height * scale));
}

QRectF LayoutCanvas::handle_rect(ElementRef ref) const
{
    const Element* e = editor_.element(ref);
    if (!e)
        return {};
    QPointF corner;
    // The handle of a line sits on its end point. The bottom right corner of element_rect() would
    // be wrong for a line that runs up or to the left, and it includes the 3 pixel border.
    if (e->kind == ElementKind::line) {
        const QRectF band = band_rect(ref.band);
        corner = QPointF(band.left() + e->x2 * scale, band.top() + e->y2 * scale);
    } else {
        corner = element_rect(ref).bottomRight();
    }
    return QRectF(
        corner.x() - handle_size / 2, corner.y() - handle_size / 2, handle_size, handle_size);
}

// A reference to a missing element clears the element selection but still selects its band if that
// exists. The signal is sent even when nothing changed, so listeners can use it to refill their
// controls.
void LayoutCanvas::select(ElementRef ref)
{
    selected_ = editor_.element(ref) ? ref : ElementRef { ref.band, -1 };
    if (editor_.band(ref.band))
        selected_band_ = ref.band;
    update();
    emit selection_changed();
}

void LayoutCanvas::select_band(BandRef band)
{
    selected_ = { band, -1 };
    selected_band_ = band;
    update();
    emit selection_changed();
}

void LayoutCanvas::layout_changed()
{
    // When the selected band is gone, the selection falls back to the first band. Otherwise only a
    // missing element is dropped. A selection is a band and an index, so one that still resolves
    // is kept, whichever element now stands there.
    if (!editor_.band(selected_band_)) {
        const QList<BandRef> bands = editor_.bands();
        selected_band_ = bands.isEmpty() ? BandRef {} : bands.front();
        selected_ = { selected_band_, -1 };
    } else if (!editor_.element(selected_)) {
        selected_ = { selected_band_, -1 };
    }
    updateGeometry();
    // The canvas sets its own size from the layout; the scroll area that holds it in the designer
    // is told not to resize it.
    resize(sizeHint());
    update();
    emit selection_changed();
}

// Tests in order of priority: the handle of the selected element, then for each band its lower
// edge, its elements and its bare area. An element of -1 in a found result means the band itself
// or its caption was hit.
LayoutCanvas::Hit LayoutCanvas::hit(QPointF at) const
{
    Hit result;
    // The handle comes first because half of it lies outside the element and may cover a neighbour
    // or a band edge.
    if (editor_.element(selected_) && handle_rect(selected_).contains(at)) {
        result.band = selected_.band;
        result.element = selected_.index;
        result.on_handle = true;
        result.found = true;
        return result;
    }
    for (const BandRef band : editor_.bands()) {
        const QRectF area = band_rect(band);
        // The edge can be caught 2 pixels to either side: for a band ending at y 76, from 74 to
        // 78. It is tested before the elements, so it stays within reach when an element touches
        // the bottom of the band.
        if (at.x() >= area.left() && at.x() <= area.right()
            && std::abs(at.y() - area.bottom()) <= 2) {
            result.band = band;
            result.on_band_edge = true;
            result.found = true;
            return result;
        }
        // Elements are searched only when the point is in their band or its caption, so the part
        // of an element that hangs below its band cannot be clicked.
        const QRectF with_caption = area.adjusted(0, -caption_height, 0, 0);
        if (!with_caption.contains(at))
            continue;
        result.band = band;
        result.found = true;
        const auto& elements = editor_.band(band)->elements;
        // The element drawn last lies on top.
        for (int i = int(elements.size()) - 1; i >= 0; --i) {
            if (element_rect({ band, i }).contains(at)) {
                result.element = i;
                break;
            }
        }
        return result;
    }
    return result;
}

// Paints from the unchanged layout and adds the drag offset to the selected element, so the user
// sees the result before any edit is made. Each band fills its background first, which covers
// whatever an element of an earlier band drew over it.
void LayoutCanvas::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const report::Layout& layout = editor_.layout();
    QFont caption_font = font();
    caption_font.setPointSizeF(8);
    for (const BandRef band : editor_.bands()) {
        const QRectF area = band_rect(band);
        const QRectF caption(
            area.left(), area.top() - caption_height, area.width(), caption_height);
        painter.fillRect(
            caption, band == selected_band_ ? QColor(0x9c, 0xb8, 0xde) : QColor(0xc8, 0xc8, 0xc8));
        painter.setFont(caption_font);
        painter.setPen(Qt::black);
        painter.drawText(caption.adjusted(4, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft,
            QStringLiteral("%1 (%2 mm)")
                .arg(report::band_caption(layout, band))
                .arg(QLocale(QLocale::Czech).toString(editor_.band(band)->height)));
        painter.fillRect(area, Qt::white);
        const auto& elements = editor_.band(band)->elements;
        for (int i = 0; i < elements.size(); ++i) {
            const Element& e = elements[i];
            const ElementRef ref { band, i };
            QPointF offset;
            if (drag_ == Drag::move && ref == selected_)
                offset = drag_now_ - drag_start_;
            // A 0.1 mm line would be 0.3 pixels wide, so it is raised to 1; a 1 mm line is 3
            // pixels wide.
            painter.setPen(QPen(Qt::black, std::max(1.0, e.thickness * scale)));
            if (e.kind == ElementKind::line) {
                painter.drawLine(
                    QPointF(area.left() + e.x * scale, area.top() + e.y * scale) + offset,
                    QPointF(area.left() + e.x2 * scale, area.top() + e.y2 * scale) + offset);
            } else {
                QRectF box = element_rect(ref).translated(offset);
                if (drag_ == Drag::resize && ref == selected_)
                    box.setBottomRight(box.bottomRight() + drag_now_ - drag_start_);
                if (e.kind == ElementKind::box) {
                    painter.drawRect(box);
                } else {
                    painter.setPen(QPen(QColor(0x80, 0x80, 0x80), 1, Qt::DotLine));
                    painter.drawRect(box);
                    QFont f = font();
                    // A font size of 0 means the default of the layout. A 10 point font is shown
                    // at 9 points; a 6 point one would be 5.4 and is raised to 6.
                    f.setPointSizeF(
                        std::max(6.0, (e.font.size > 0 ? e.font.size : layout.font_size) * 0.9));
                    f.setBold(e.font.bold);
                    f.setItalic(e.font.italic);
                    painter.setFont(f);
                    painter.setPen(Qt::black);
                    const Qt::Alignment align = e.align == report::Align::right ? Qt::AlignRight
                        : e.align == report::Align::center                      ? Qt::AlignHCenter
                                                                                : Qt::AlignLeft;
                    // Just the first line of a text with several lines is shown.
                    painter.drawText(box.adjusted(1, 0, -1, 0), align | Qt::AlignVCenter,
                        element_label(e).section(u'\n', 0, 0));
                }
            }
            if (ref == selected_) {
                painter.setPen(QPen(QColor(0x20, 0x60, 0xd0), 2));
                painter.setBrush(Qt::NoBrush);
                painter.drawRect(element_rect(ref).translated(offset));
                painter.fillRect(handle_rect(ref).translated(offset), QColor(0x20, 0x60, 0xd0));
            }
        }
    }
}

void LayoutCanvas::mousePressEvent(QMouseEvent* event)
{
    setFocus(Qt::MouseFocusReason);
    if (event->button() != Qt::LeftButton)
        return;
    const Hit h = hit(event->position());
    if (!h.found)
        return;
    // The band is selected before the drag starts, because apply() takes the band to resize from
    // selected_band_.
    if (h.on_band_edge) {
        select_band(h.band);
        drag_ = Drag::band_height;
        drag_start_ = drag_now_ = event->position();
        return;
    }
    if (h.element < 0) {
        select_band(h.band);
        return;
    }
    const ElementRef ref { h.band, h.element };
    if (ref != selected_)
        select(ref);
    // Both points start at the click, so a repaint before the first move draws the element with a
    // zero offset.
    drag_ = h.on_handle ? Drag::resize : Drag::move;
    drag_start_ = drag_now_ = event->position();
}

void LayoutCanvas::mouseMoveEvent(QMouseEvent* event)
{
    if (drag_ == Drag::none)
        return;
    drag_now_ = event->position();
    update();
}

void LayoutCanvas::mouseReleaseEvent(QMouseEvent* event)
{
    if (drag_ == Drag::none)
        return;
    drag_now_ = event->position();
    apply();
}

void LayoutCanvas::apply()
{
    const Drag drag = drag_;
    // The drag ends before the editor is called. Otherwise a repaint caused by a signal below
    // would add the offset to an element that has already moved.
    drag_ = Drag::none;
    const double dx = to_mm(drag_now_.x() - drag_start_.x());
    const double dy = to_mm(drag_now_.y() - drag_start_.y());
    if (drag == Drag::band_height) {
        const report::Band* band = editor_.band(selected_band_);
        // A click on the edge without a move makes no edit. Dragging the edge up past the top of
        // the band gives a height of 0, not a negative one.
        if (band && dy != 0) {
            if (editor_.set_band_height(selected_band_, std::max(0.0, band->height + dy)))
                emit edited();
            else
                emit refused(editor_.refusal());
        }
        layout_changed();
        return;
    }
    const Element* e = editor_.element(selected_);
    // A plain click that only selects an element ends here with no edit.
    if (!e || (dx == 0 && dy == 0)) {
        update();
        return;
    }
    bool done;
    if (drag == Drag::move) {
        done = editor_.move_element(selected_, dx, dy);
    } else if (e->kind == ElementKind::line) {
        // For a line the editor is given the distance from start to end. A line from x 10 to x 50
        // whose end is dragged 15 pixels right passes 40 + 5 = 45.
        done = editor_.resize_element(selected_, e->x2 - e->x + dx, e->y2 - e->y + dy);
    } else {
        done = editor_.resize_element(selected_, e->width + dx, e->height + dy);
    }
    update();
    if (done)
        emit edited();
    else
        emit refused(editor_.refusal());
}

// Qt calls this for Tab and Shift+Tab. The list is built anew in band order, then by index within
// the band, and the selection wraps at both ends.
bool LayoutCanvas::focusNextPrevChild(bool next)
{
    QList<ElementRef> all;
    for (const BandRef band : editor_.bands())
        for (int i = 0; i < editor_.band(band)->elements.size(); ++i)
            all.append({ band, i });
    if (all.isEmpty())
        return true;
    const qsizetype at = all.indexOf(selected_);
    const qsizetype n = all.size();
    // Adding n - 1 steps back without going negative: with 5 elements, going back from index 0
    // gives (0 + 4) % 5 = 4. With nothing selected, Tab starts at the first element and Shift+Tab
    // at the last.
    const qsizetype to = at < 0 ? (next ? 0 : n - 1) : (at + (next ? 1 : n - 1)) % n;
    select(all[to]);
    // The focus stays on the canvas, so the arrows go on moving the element.
    return true;
}

void LayoutCanvas::keyPressEvent(QKeyEvent* event)
{
    const Element* e = editor_.element(selected_);
    if (!e) {
        // Keys not used here go to the base class, so the window around the canvas can still react
        // to them.
        QWidget::keyPressEvent(event);
        return;
    }
    if (event->key() == Qt::Key_Delete) {
        const ElementRef gone = selected_;
        // The selection is cleared before the deletion, so the handlers of the signals below do
        // not find this index pointing at another element.
        selected_ = { gone.band, -1 };
        if (editor_.delete_element(gone)) {
            emit edited();
            emit selection_changed();
        }
        update();
        return;
    }
    double dx = 0, dy = 0;
    switch (event->key()) {
    case Qt::Key_Left:
        dx = -1;
        break;
    case Qt::Key_Right:
        dx = 1;
        break;
    case Qt::Key_Up:
        dy = -1;
        break;
    case Qt::Key_Down:
        dy = 1;
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    // Ctrl works together with Shift: Ctrl+Shift+Right widens an element by 0.1 mm.
    if (event->modifiers() & Qt::ControlModifier) {
        dx /= 10;
        dy /= 10;
    }
    bool done;
    if (event->modifiers() & Qt::ShiftModifier) {
        done = e->kind == ElementKind::line
            ? editor_.resize_element(selected_, e->x2 - e->x + dx, e->y2 - e->y + dy)
            : editor_.resize_element(selected_, e->width + dx, e->height + dy);
    } else {
        done = editor_.move_element(selected_, dx, dy);
    }
    update();
    if (done)
        emit edited();
    else
        emit refused(editor_.refusal());
}

} // namespace kiv::report_editor
