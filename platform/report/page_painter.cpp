#include "platform/report/page_painter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>
#include <QTextLayout>

namespace kiv::report {

QPageLayout page_layout(const Document& document)
{
    const PageSetup& setup = document.page;
    QPageSize size;
    if (setup.paper == u"A3")
        size = QPageSize(QPageSize::A3);
    else if (setup.paper == u"A4")
        size = QPageSize(QPageSize::A4);
    else if (setup.paper == u"A5")
        size = QPageSize(QPageSize::A5);
    else if (setup.paper == u"Letter")
        size = QPageSize(QPageSize::Letter);
    else if (setup.paper == u"Legal")
        size = QPageSize(QPageSize::Legal);
    else
        size = QPageSize(
            setup.portrait_size, QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
    return QPageLayout(size, setup.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
        QMarginsF(), QPageLayout::Millimeter);
}

QFont fitted_number_font(const QFont& font, const QString& text, double width, QPaintDevice* device)
{
    const double advance = QFontMetricsF(font, device).horizontalAdvance(text);
    if (advance <= width || advance <= 0 || width <= 0)
        return font;
    // Glyph widths grow a little unevenly with the size; step down until the text fits.
    QFont fitted = font;
    double size = font.pointSizeF() * width / advance;
    for (int i = 0; i < 20 && size > 0.5; ++i) {
        fitted.setPointSizeF(size);
        if (QFontMetricsF(fitted, device).horizontalAdvance(text) <= width)
            break;
        size *= 0.97;
    }
    return fitted;
}

namespace {

// Distinct amounts and names of a long report are many; the layouts kept are bounded.
constexpr qsizetype laid_out_limit = 4000;

// QPainter::drawText on one line turns line breaks and tabs into blanks; the layout kept does
// the same, so both place the same glyphs. Other control characters are left to drawText.
bool plain_line(const QString& text)
{
    for (const QChar c : text)
        if (c.unicode() < 0x20 && c != u'\n' && c != u'\r' && c != u'\t')
            return false;
        else if (c.unicode() == 0x9c)
            return false;
    return true;
}

} // namespace

size_t qHash(const FontStyle& style, size_t seed) noexcept
{
    return qHashMulti(seed, style.family, style.size, style.bold, style.italic);
}

size_t qHash(const PagePainter::Key& key, size_t seed) noexcept
{
    return qHashMulti(seed, key.style, key.width, key.text);
}

// One text laid out as QPainter::drawText lays out a single line (no wrap, trailing blanks
// counted), in the font it is drawn in.
struct PagePainter::LaidOut
{
    QFont font;
    QTextLayout layout;
    double natural_width = 0;
    double advance = 0;
    double height = 0;
    bool plain = true; // false: drawn by drawText itself
};

PagePainter::PagePainter(QPainter& painter)
    : painter_(painter)
{
}

PagePainter::~PagePainter() = default;

const QFont& PagePainter::font_of(const FontStyle& style)
{
    auto it = fonts_.find(style);
    if (it == fonts_.end()) {
        QFont font(style.family);
        font.setPointSizeF(style.size);
        font.setBold(style.bold);
        font.setItalic(style.italic);
        // No ligatures: text copied or searched in a PDF must read "fi", not one glyph.
        font.setStyleStrategy(QFont::PreferNoShaping);
        it = fonts_.insert(style, font);
    }
    return *it;
}

std::shared_ptr<const PagePainter::LaidOut> PagePainter::laid_out(
    const TextItem& text, double box_width)
{
    Key key { text.font, text.kind == CellKind::number ? box_width : -1.0, text.text };
    if (auto it = texts_.constFind(key); it != texts_.constEnd())
        return *it;
    if (texts_.size() >= laid_out_limit)
        texts_.clear();
    auto laid = std::make_shared<LaidOut>();
    const QFont& font = font_of(text.font);
    // A number wider than its box is drawn smaller rather than cut: a clipped amount would
    // lose its leading digits and read as another amount.
    laid->font = text.kind == CellKind::number
        ? fitted_number_font(font, text.text, box_width, painter_.device())
        : font;
    laid->plain = plain_line(text.text) && painter_.layoutDirection() != Qt::RightToLeft;
    if (laid->plain) {
        // The font as the painter resolves it for its device, as drawText uses it.
        painter_.setFont(laid->font);
        QString line = text.text;
        for (QChar& c : line)
            if (c == u'\n' || c == u'\r' || c == u'\t')
                c = u' ';
        laid->layout.setText(line);
        laid->layout.setFont(painter_.font());
        QTextOption option;
        option.setTextDirection(painter_.layoutDirection());
        option.setFlags(QTextOption::IncludeTrailingSpaces);
        laid->layout.setTextOption(option);
        laid->layout.setCacheEnabled(true);
        laid->layout.beginLayout();
        QTextLine first = laid->layout.createLine();
        if (first.isValid()) {
            first.setLineWidth(0x01000000);
            first.setPosition(QPointF(0, 0));
            laid->natural_width = first.naturalTextWidth();
            laid->advance = first.horizontalAdvance();
            // Unrounded, as drawText centres it (QTextLine::height() is rounded up).
            laid->height = first.ascent() + first.descent();
        }
        // One line only: the text has no line breaks left.
        laid->layout.endLayout();
    }
    return *texts_.insert(key, std::move(laid));
}

void paint_page(QPainter& painter, const Document& document, int page_index)
{
    if (page_index < 0 || page_index >= document.pages.size())
        return;
    PagePainter(painter).paint(document.pages.at(page_index));
}

void PagePainter::paint(const Page& page)
{
    QPainter& painter = painter_;
    if (!painter.device())
        return;
    // Millimetres to device pixels; fonts stay in points, which the device scales itself.
    const double sx = painter.device()->logicalDpiX() / 25.4;
    const double sy = painter.device()->logicalDpiY() / 25.4;
    auto rect_px = [&](const QRectF& r) {
        return QRectF(r.x() * sx, r.y() * sy, r.width() * sx, r.height() * sy);
    };
    auto pen_of = [&](double thickness) {
        QPen pen(Qt::black);
        pen.setWidthF(thickness * sx);
        pen.setCapStyle(Qt::SquareCap);
        pen.setJoinStyle(Qt::MiterJoin);
        return pen;
    };

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setBrush(Qt::NoBrush);
    for (const BoxItem& box : page.boxes) {
        painter.setPen(pen_of(box.thickness));
        painter.drawRect(rect_px(box.rect));
    }
    for (const LineItem& line : page.lines) {
        painter.setPen(pen_of(line.thickness));
        painter.drawLine(QPointF(line.from.x() * sx, line.from.y() * sy),
            QPointF(line.to.x() * sx, line.to.y() * sy));
    }
    painter.setPen(QPen(Qt::black));
    // The text whose font the painter has; held, so that no later text can take its place.
    std::shared_ptr<const LaidOut> current;
    for (const TextItem& text : page.texts) {
        if (text.text.isEmpty())
            continue;
        const QRectF box = rect_px(text.rect);
        const std::shared_ptr<const LaidOut> entry = laid_out(text, box.width());
        const LaidOut& laid = *entry;
        if (current != entry) {
            painter.setFont(laid.font);
            current = entry;
        }
        if (!laid.plain) {
            int flags = Qt::AlignVCenter | Qt::TextSingleLine;
            flags |= text.align == Align::center ? Qt::AlignHCenter
                : text.align == Align::right     ? Qt::AlignRight
                                                 : Qt::AlignLeft;
            painter.drawText(box, flags, text.text);
            continue;
        }
        // Placed as drawText(box, AlignVCenter | align | TextSingleLine) places it; the box
        // clips only a text that does not fit it.
        const double yoff = (box.height() - laid.height) / 2;
        const auto xoff_of = [&](double width) {
            return text.align == Align::right ? box.width() - width
                : text.align == Align::center ? (box.width() - width) / 2
                                              : 0.0;
        };
        const QRectF bounds(
            box.x() + xoff_of(laid.natural_width), box.y() + yoff, laid.natural_width, laid.height);
        const bool clip = !box.contains(bounds);
        if (clip) {
            painter.save();
            painter.setClipRect(box, Qt::IntersectClip);
        }
        laid.layout.draw(&painter, QPointF(box.x() + xoff_of(laid.advance), box.y() + yoff));
        if (clip)
            painter.restore();
    }
    painter.restore();
}

} // namespace kiv::report
