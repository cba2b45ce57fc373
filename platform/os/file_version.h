// Version information of files. This platform keeps no version resource in executables, so
// the program's own version comes from the build ("1.0.0.1": version 1.0.0, build 1); every
// other file has none.
#pragma once

#include <QDateTime>
#include <QString>

namespace kiv::os {

// The program's file version as the build gave it, four numbers separated by points.
QString program_file_version();

// Entry `element` of a file's version information: 4 the file version, 10 the product name,
// 11 the product version; an element outside 1 to 15 counts as 4. Only the running program
// has version information; any other or a missing file gives an empty text, as does an entry
// the information does not hold.
QString GETFILEVERSION(const QString& file, int element = 4);

// When the file was last changed; invalid for a missing file.
QDateTime file_modified(const QString& file);

} // namespace kiv::os
