// Draws the pages of a rendered report with QPainter: vector text and lines, so a PDF keeps
// selectable text and a printer gets its full resolution. The painter's device must have its
// origin at the paper's top left corner (no printer margins).
#pragma once

#include "platform/report/page_model.h"

#include <QFont>
#include <QHash>
#include <QPageLayout>
#include <memory>

class QPaintDevice;
class QPainter;

namespace kiv::report {

// The document's paper and orientation with zero margins (the layout keeps its own).
QPageLayout page_layout(const Document& document);

// Numbers wider than their box are drawn in a smaller size that fits (`fitted_number_font`),
// never cut; other texts are clipped to their box.
void paint_page(QPainter& painter, const Document& document, int page_index);

// Paints pages one after another on one painter, each text placed as QPainter::drawText with
// its box and alignment places it. A long report repeats the same few texts (labels, names,
// zero amounts) on every page: each distinct text in its font and box width is laid out once
// and drawn again from that layout, and the fonts of the styles met are built once.
class PagePainter
{
public:
    explicit PagePainter(QPainter& painter);
    ~PagePainter();
    PagePainter(const PagePainter&) = delete;
    PagePainter& operator=(const PagePainter&) = delete;
    void paint(const Page& page);

    struct LaidOut;
    struct Key
    {
        FontStyle style;
        double width = -1; // numbers only: the box they must fit; -1 for other texts
        QString text;
        bool operator==(const Key&) const = default;
    };

private:
    const QFont& font_of(const FontStyle& style);
    std::shared_ptr<const LaidOut> laid_out(const TextItem& text, double box_width);

    QPainter& painter_;
    QHash<FontStyle, QFont> fonts_;
    QHash<Key, std::shared_ptr<LaidOut>> texts_; // emptied when it grows large
};

size_t qHash(const FontStyle& style, size_t seed = 0) noexcept;
size_t qHash(const PagePainter::Key& key, size_t seed = 0) noexcept;

// `font` when `text` fits `width` device pixels on `device`, else the same font made small
// enough to fit.
QFont fitted_number_font(
    const QFont& font, const QString& text, double width, QPaintDevice* device);

} // namespace kiv::report
