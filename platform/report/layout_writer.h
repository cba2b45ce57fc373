// Writes a layout back into the text format that layout_loader.h reads, so that what the report
// editor saves loads again as the same layout. Attributes at their defaults are left out.
#pragma once

#include "platform/report/layout.h"

#include <QByteArray>
#include <QString>

namespace kiv::report {

QByteArray write_layout(const Layout& layout);

// The layout as its file keeps it, without what only loading adds (the file's name, the
// lines of the elements), for comparing a layout with its saved form.
Layout stored_form(Layout layout);

// Why `layout` would not load again as the same layout from its written text; empty when it
// would. `source_name` names it in the reason.
QString round_trip_failure(const Layout& layout, const QString& source_name);

// Writes `layout` to `path` whole: the text is read back first and refused when it would not
// load as the same layout, then written under a temporary name and renamed over the file.
// Returns the Czech reason of a failure, empty when saved.
QString save_layout(const QString& path, const Layout& layout);

} // namespace kiv::report
