// The numbers and amounts of a rendered page that do not fit their boxes, measured in the font
// they are printed in (needs a QGuiApplication): each as shown, and its box with room for
// six-digit amounts in crowns and four-digit counts. Likewise the captions of the column
// headings.
#pragma once

#include "platform/report/page_model.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QStringList>

namespace kiv::testing {

inline QStringList numbers_cut(const kiv::report::Page& page)
{
    QImage device(1, 1, QImage::Format_RGB32);
    device.setDotsPerMeterX(2835); // 72 dots per inch: a dot is a point
    device.setDotsPerMeterY(2835);
    QStringList out;
    for (const auto& t : page.texts) {
        if (t.kind != kiv::report::CellKind::number)
            continue;
        QFont font(t.font.family);
        font.setPointSizeF(t.font.size);
        font.setBold(t.font.bold);
        QString room = t.text;
        if (t.kc)
            room = t.grouping ? QStringLiteral("999 999,99 Kč") : QStringLiteral("999999,99 Kč");
        else if (t.decimals == 0 && !t.text.contains(u','))
            room = t.grouping ? QStringLiteral("9 999") : QStringLiteral("9999");
        for (const QString& shown : { t.text, room }) {
            const double mm = QFontMetricsF(font, &device).horizontalAdvance(shown) * 25.4 / 72.0;
            if (mm > t.rect.width() + 0.01)
                out << QStringLiteral("%1 (%2 mm in %3 mm)")
                           .arg(shown)
                           .arg(mm, 0, 'f', 1)
                           .arg(t.rect.width());
        }
    }
    return out;
}

// The captions of the column headings that do not fit their boxes in the font they are printed
// in: a clerk reads a heading cut at its edge as another word.
inline QStringList captions_cut(const kiv::report::Page& page)
{
    QImage device(1, 1, QImage::Format_RGB32);
    device.setDotsPerMeterX(2835);
    device.setDotsPerMeterY(2835);
    QStringList out;
    for (const auto& t : page.texts) {
        if (t.kind != kiv::report::CellKind::text || t.band != kiv::report::BandKind::column_header)
            continue;
        QFont font(t.font.family);
        font.setPointSizeF(t.font.size);
        font.setBold(t.font.bold);
        const double mm = QFontMetricsF(font, &device).horizontalAdvance(t.text) * 25.4 / 72.0;
        if (mm > t.rect.width() + 0.01)
            out << QStringLiteral("%1 (%2 mm in %3 mm)")
                       .arg(t.text)
                       .arg(mm, 0, 'f', 1)
                       .arg(t.rect.width());
    }
    return out;
}

} // namespace kiv::testing
