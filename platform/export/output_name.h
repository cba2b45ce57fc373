// The output name the user types in the export dialog: surrounding blanks go, inner blanks
// stay, and the rest must be a bare file name that every file system takes, so the file can
// only land in the format's own folder.
#pragma once

#include "platform/export/formats.h"

#include <QString>

namespace kiv::exportkit {

// Empty when the name (already without surrounding blanks) may be used; else a Czech message.
QString output_name_error(const QString& name);

// folder + separator + the name without surrounding blanks + the format's extension.
QString output_path(const QString& folder, const QString& name, Format format);

} // namespace kiv::exportkit
