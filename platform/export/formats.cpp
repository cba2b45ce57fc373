/*
 * Keeps the fixed facts about each export format in one table, built on the first call and handed
 * out by reference.
 */
#include "platform/export/formats.h"

namespace kiv::exportkit {

// The table is static, so the reference stays valid after the call and a caller may hold on to it.
const FormatInfo& format_info(Format format)
{
    // Rows stand in the order of Format's enumerators, because the lookup uses the enumerator's
    // value as the index: Format::xls is 3 and needs the fourth row. The row's own `format` field
    // is not compared, so a misplaced row would go unnoticed. Rows with PresenceCheck::none leave
    // the last four texts empty, as choose() returns before reading them. The PDF row has no
    // missing_wait_text, yet its missing_message still gives a notice.
    static const std::array<FormatInfo, 7> infos = { {
        { Format::doc, QStringLiteral("Microsoft Word"), QStringLiteral(".doc"),
            QStringLiteral("FDOC"), PresenceCheck::word, QStringLiteral("doc"),
            QStringLiteral("Zjišťuji registraci Microsoft WORD ve Vašich Windows ..."),
            QStringLiteral("MS WORD NENÍ NAINSTALOVÁN "),
            QStringLiteral("MS WORD NENÍ NAINSTALOVÁN !") },
        { Format::pdf, QStringLiteral("Acrobat Reader"), QStringLiteral(".pdf"),
            QStringLiteral("PDF"), PresenceCheck::pdf, QStringLiteral("pdf"),
            QStringLiteral("Zjišťuji registraci Acrobat Reader ve Vašich Windows ..."), QString(),
            QStringLiteral("Acrobat Reader není nainstalován,nebo nemá asociaci na pdf !") },
        { Format::html, QStringLiteral("HTML"), QStringLiteral(".htm"), QStringLiteral("HTML"),
            PresenceCheck::internet_explorer, QStringLiteral("htm"),
            QStringLiteral("Zjišťuji registraci Microsoft INTERNET EXPLORER ve Vašich Windows ..."),
            QStringLiteral("MS INTERNET EXPLORER NENÍ NAINSTALOVÁN "),
            QStringLiteral("MS INTERNET EXPLORER NENÍ NAINSTALOVÁN !") },
        { Format::xls, QStringLiteral("Microsoft Excel"), QStringLiteral(".xlsx"),
            QStringLiteral("XLS"), PresenceCheck::excel, QStringLiteral("xlsx"),
            QStringLiteral("Zjišťuji registraci Microsoft Excel ve Vašich Windows ..."),
            QStringLiteral("MS EXCEL NENÍ NAINSTALOVÁN "),
            QStringLiteral("MS EXCEL NENÍ NAINSTALOVÁN !") },
        { Format::rtf, QStringLiteral("Univerzální formát rtf"), QStringLiteral(".rtf"),
            QStringLiteral("FRTF"), PresenceCheck::none, QString(), QString(), QString(),
            QString() },
        { Format::ods, QStringLiteral("Open office scalc"), QStringLiteral(".ods"),
            QStringLiteral("FODS"), PresenceCheck::none, QString(), QString(), QString(),
            QString() },
        { Format::odt, QStringLiteral("Open office swriter"), QStringLiteral(".odt"),
            QStringLiteral("FODT"), PresenceCheck::none, QString(), QString(), QString(),
            QString() },
    } };
    // operator[] does not check the index, so `format` has to be one of the enumerators, 0 to 6.
    return infos[static_cast<size_t>(format)];
}

} // namespace kiv::exportkit
