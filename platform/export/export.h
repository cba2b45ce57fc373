// Writes a rendered report into a file of one of the seven formats. Every file is written
// atomically: it appears complete under its name or not at all, and an existing file of that
// name stays as it was when writing fails. The stop flag is read after each page; a stopped
// export completes the file with the pages written so far.
#pragma once

#include "platform/export/formats.h"
#include "platform/report/page_model.h"
#include "platform/report/progress.h"

#include <QString>

namespace kiv::exportkit {

enum class WriteStatus { written, stopped, failed };

struct WriteResult
{
    WriteStatus status = WriteStatus::failed;
    QString message; // Czech, for failed
    bool ok() const { return status != WriteStatus::failed; }
};

WriteResult export_document(const report::Document& document, Format format, const QString& path,
    const report::Progress& progress = {});

// The single writers (DOC is Rich Text under the ".doc" name).
WriteResult write_pdf(const report::Document&, const QString& path, const report::Progress&);
WriteResult write_html(const report::Document&, const QString& path, const report::Progress&);
WriteResult write_rtf(const report::Document&, const QString& path, const report::Progress&);
WriteResult write_odt(const report::Document&, const QString& path, const report::Progress&);
WriteResult write_ods(const report::Document&, const QString& path, const report::Progress&);
WriteResult write_xlsx(const report::Document&, const QString& path, const report::Progress&);

} // namespace kiv::exportkit
