// Reads a layout file (".frx"): a small XML text that anyone can read and edit. Nothing in it
// is run; unknown elements or attributes, bad numbers and misplaced sums are refused with a
// Czech message that names the file and the line. So are layouts beyond sane limits: groups
// nested deeper than 200 levels, more than 10,000 elements, texts and attributes longer than
// 10,000 characters, files above 4 MB.
//
//   <report title="Výplatní listina">
//     <page paper="A4" orientation="portrait" margin-left="15" margin-right="15"
//           margin-top="12" margin-bottom="12"/>        (or width="..." height="..." in mm)
//     <font family="DejaVu Sans" size="9"/>
//     <page-header height="14"> elements </page-header>
//     <column-header height="7"> ... </column-header>   (below the page header on each page)
//     <group column="strd" new-page="no">                (groups nest, outermost first)
//       <group-header height="6"> ... </group-header>
//       <group-footer height="7"> ... </group-footer>
//     </group>
//     <detail height="5"> ... </detail>
//     <summary height="8"> ... </summary>                 (once, after the last row)
//     <page-footer height="6"> ... </page-footer>
//   </report>
//
// Elements (x, y, width, height in mm within the band; align left|center|right; size in pt;
// bold, italic yes|no; family):
//   <text>Static text</text>
//   <column name="hruba" format="kc" decimals="2" grouping="yes"/>
//       format: auto|text|number|kc|date|datetime|logical; blank-zero="yes" on a column or
//       variable shows nothing for a number that is 0 (a row that carries no such value)
//   <variable name="gloprmajitel"/>        a value the printing code hands over
//   <sum column="hruba" over="group|page|report" format="kc"/>
//   <count over="group|page|report"/>      the number of detail rows
//   <page-number>Strana {page} z {pages}</page-number>
//   <line x1="0" y1="6" x2="180" y2="6" thickness="0.3"/>
//   <box x="0" y="0" width="180" height="6" thickness="0.2"/>
// A sum or count counts its group in group bands, its page in page bands and the column
// header, and the whole report elsewhere, unless `over` says otherwise; "group" is allowed in
// group bands only and "page" in page bands and the column header only.
#pragma once

#include "platform/report/layout.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace kiv::report {

struct LayoutLoad
{
    std::optional<Layout> layout;
    QString error; // Czech; empty when the layout was read
    bool ok() const { return layout.has_value(); }
};

LayoutLoad load_layout(const QString& path);
// `source_name` names the layout in messages (the file name).
LayoutLoad parse_layout(const QByteArray& text, const QString& source_name);

} // namespace kiv::report
