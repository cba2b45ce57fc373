// Atomic file output shared by the writers, and their failure texts.
#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <string>

namespace kiv::exportkit {

// Writes `bytes` to `path` through a temporary file that replaces it at the end. Returns an
// empty text, or the Czech reason it failed.
QString save_atomically(const QString& path, const QByteArray& bytes);

// For a library that writes a file only by its name (the workbook writer): `write` writes a
// temporary file in the target folder and returns an empty text or why it failed; the whole
// file then replaces `path` in one step, and the temporary file is removed in any case. The
// numeric locale is "C" while `write` runs. Returns an empty text, or the Czech reason.
QString save_through_temporary(
    const QString& path, const std::function<QString(const QString& temp_path)>& write);

// The C library's numeric locale set to "C" for its lifetime: libraries that format numbers
// with printf would write decimal commas into files under a Czech locale.
class CNumericLocale
{
public:
    CNumericLocale();
    ~CNumericLocale();
    CNumericLocale(const CNumericLocale&) = delete;
    CNumericLocale& operator=(const CNumericLocale&) = delete;

private:
    std::string saved_;
};

// "Soubor ... nelze zapsat" with the likely reason (missing folder) and the system's detail.
QString write_failure_text(const QString& path, const QString& detail);

} // namespace kiv::exportkit
