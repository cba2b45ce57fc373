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

// Takes the pages of a rendering one at a time as each is done, so a long report goes to its
// file without the whole document held in memory.
class PageSink
{
public:
    virtual ~PageSink() = default;
    // The document's title and paper (no pages yet), before the first page.
    virtual bool begin(const Document& frame) = 0;
    // Page `index` (from 0) of `count`. False stops the rendering; the sink keeps why.
    virtual bool page(const Page& page, int index, int count) = 0;
};

// As `render`, each page handed to `sink` instead of kept: the result's document holds no pages.
// A rendering that fails after some pages were handed over gives `failed` as well, so the sink's
// owner discards what it has; a sink that refused gives `failed` with an empty message.
RenderResult render(const Layout& layout, const DataSource& data, const Variables& variables,
    const Progress& progress, PageSink& sink);

} // namespace kiv::report
