// A rendered report: pages of positioned drawing items in millimetres from the paper's top
// left corner. The preview, the printer and every export draw or write this one model, so what
// the user previews is what prints and what the files hold.
#pragma once

#include "platform/report/layout.h"

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

namespace kiv::report {

// What a text item stands for, so spreadsheets can write real numbers and dates.
enum class CellKind { text, number, date };

struct TextItem
{
    QRectF rect; // mm
    QString text; // as shown ("1234,50 Kč", "05.03.2024")
    FontStyle font; // family and size always filled in
    Align align = Align::left;
    BandKind band = BandKind::detail;
    CellKind kind = CellKind::text;
    QString raw; // number: "1234.50" (point, `decimals` places); date: "2024-03-05"
    int decimals = 0;
    bool kc = false; // amount shown with " Kč"
    bool grouping = false; // thousands separated
};

struct LineItem
{
    QPointF from, to; // mm
    double thickness = 0.2;
    BandKind band = BandKind::detail;
};

struct BoxItem
{
    QRectF rect; // mm
    double thickness = 0.2;
    BandKind band = BandKind::detail;
};

struct Page
{
    QList<BoxItem> boxes;
    QList<LineItem> lines;
    QList<TextItem> texts;
};

struct Document
{
    QString title;
    PageSetup page; // paper, orientation and margins of the layout
    QList<Page> pages;

    QSizeF page_size() const { return page.size(); }
};

} // namespace kiv::report
