/*
 * Picks the writer that belongs to a format and passes its result back unchanged.
 */
#include "platform/export/export.h"

namespace kiv::exportkit {

WriteResult export_document(const report::Document& document, Format format, const QString& path,
    const report::Progress& progress)
{
    // There is no default label, so a compiler that warns about unhandled enumerators points here
    // when Format grows.
    switch (format) {
    case Format::doc:
    case Format::rtf:
        return write_rtf(document, path, progress);
    case Format::pdf:
        return write_pdf(document, path, progress);
    case Format::html:
        return write_html(document, path, progress);
    case Format::xls:
        return write_xlsx(document, path, progress);
    case Format::ods:
        return write_ods(document, path, progress);
    case Format::odt:
        return write_odt(document, path, progress);
    }
    // Reached only with a value outside the enumerators.
    return { WriteStatus::failed, QStringLiteral("Neznámý formát exportu.") };
}

} // namespace kiv::exportkit
