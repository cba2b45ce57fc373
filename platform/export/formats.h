// The seven export formats, in the order the export dialog offers them, with the extension of
// their files, the format code, the file type whose registered program the dialog looks for,
// and the texts of that presence check.
#pragma once

#include <QString>
#include <array>

namespace kiv::exportkit {

enum class Format { doc, pdf, html, xls, rtf, ods, odt };

inline constexpr std::array<Format, 7> all_formats = { Format::doc, Format::pdf, Format::html,
    Format::xls, Format::rtf, Format::ods, Format::odt };

// How the dialog checks, before use, that the PC can open the format's files.
enum class PresenceCheck { none, word, pdf, internet_explorer, excel };

struct FormatInfo
{
    Format format;
    QString caption; // the option's caption
    QString extension; // with the dot: ".doc"; workbooks are ".xlsx" (a real workbook)
    QString code; // the format code ("FDOC", "PDF", ...)
    PresenceCheck check;
    QString check_extension; // the file type looked up for the presence check ("pdf")
    QString wait_text; // shown while checking
    QString missing_wait_text; // shown when the program is missing (automation checks)
    QString missing_message; // told when the program is missing
};

const FormatInfo& format_info(Format format);

} // namespace kiv::exportkit
