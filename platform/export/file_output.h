// Atomic file output shared by the writers, and their failure texts.
#pragma once

#include <QByteArray>
#include <QString>

namespace kiv::exportkit {

// Writes `bytes` to `path` through a temporary file that replaces it at the end. Returns an
// empty text, or the Czech reason it failed.
QString save_atomically(const QString& path, const QByteArray& bytes);

// "Soubor ... nelze zapsat" with the likely reason (missing folder) and the system's detail.
QString write_failure_text(const QString& path, const QString& detail);

} // namespace kiv::exportkit
