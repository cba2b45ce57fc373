#include "platform/report/page_painter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>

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

void paint_page(QPainter& painter, const Document& document, int page_index)
{
    if (page_index < 0 || page_index >= document.pages.size() || !painter.device())
        return;
    const Page& page = document.pages.at(page_index);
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
    for (const TextItem& text : page.texts) {
        if (text.text.isEmpty())
            continue;
        QFont font(text.font.family);
        font.setPointSizeF(text.font.size);
        font.setBold(text.font.bold);
        font.setItalic(text.font.italic);
        // No ligatures: text copied or searched in a PDF must read "fi", not one glyph.
        font.setStyleStrategy(QFont::PreferNoShaping);
        // A number wider than its box is drawn smaller rather than cut: a clipped amount would
        // lose its leading digits and read as another amount.
        const QRectF box = rect_px(text.rect);
        painter.setFont(text.kind == CellKind::number
                ? fitted_number_font(font, text.text, box.width(), painter.device())
                : font);
        int flags = Qt::AlignVCenter | Qt::TextSingleLine;
        switch (text.align) {
        case Align::left:
            flags |= Qt::AlignLeft;
            break;
        case Align::center:
            flags |= Qt::AlignHCenter;
            break;
        case Align::right:
            flags |= Qt::AlignRight;
            break;
        }
        painter.drawText(box, flags, text.text);
    }
    painter.restore();
}

} // namespace kiv::report
