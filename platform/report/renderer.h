// Renders a data source through a layout into pages. The rows come in the order the printing
// code prepared them; a group starts wherever its column's value changes. Bands keep their
// layout height; a band that does not fit on the page starts the next one, and a group header
// is kept together with the first row under it.
#pragma once

#include "platform/report/data_source.h"
#include "platform/report/layout.h"
#include "platform/report/page_model.h"
#include "platform/report/progress.h"

#include <QString>
#include <QVariantMap>

namespace kiv::report {

// Values the printing code hands over to layouts by name (employer's name, period, ...);
// names are matched ignoring letter case.
using Variables = QVariantMap;

enum class RenderStatus {
    ok,
    nothing_to_print, // the data source has no rows; nothing was rendered
    stopped, // the user stopped it; the document holds the pages done so far
    failed, // the layout does not fit the data; `message` says why
};

struct RenderResult
{
    RenderStatus status = RenderStatus::failed;
    QString message; // Czech; empty for ok and stopped
    Document document;
    bool ok() const { return status == RenderStatus::ok; }
};

// The text a print shows for an empty result set (information, title "Hlášení").
QString nothing_to_print_text();
QString nothing_to_print_title();

RenderResult render(const Layout& layout, const DataSource& data, const Variables& variables = {},
    const Progress& progress = {});

} // namespace kiv::report
