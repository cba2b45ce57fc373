#include "platform/export/output_name.h"

#include <QDir>

namespace kiv::exportkit {

QString output_name_error(const QString& name)
{
    if (name.isEmpty())
        return QStringLiteral("Není zadán název souboru.");
    for (QChar ch : name) {
        if (ch.unicode() < 0x20 || QStringView(u"\\/:*?\"<>|").contains(ch))
            return QStringLiteral("Název souboru nesmí obsahovat cestu ani znaky "
                                  "\\ / : * ? \" < > |.");
    }
    if (name == u"." || name == u"..")
        return QStringLiteral("Název souboru nesmí být jen tečka.");
    // Windows drops a trailing dot or blank, so the file would get another name.
    if (name.endsWith(u'.'))
        return QStringLiteral("Název souboru nesmí končit tečkou.");
    // Device names that Windows refuses as file names, with or without an extension.
    const QString stem = name.section(u'.', 0, 0).trimmed().toUpper();
    static const QStringList reserved = { QStringLiteral("CON"), QStringLiteral("PRN"),
        QStringLiteral("AUX"), QStringLiteral("NUL"), QStringLiteral("COM1"),
        QStringLiteral("COM2"), QStringLiteral("COM3"), QStringLiteral("COM4"),
        QStringLiteral("COM5"), QStringLiteral("COM6"), QStringLiteral("COM7"),
        QStringLiteral("COM8"), QStringLiteral("COM9"), QStringLiteral("LPT1"),
        QStringLiteral("LPT2"), QStringLiteral("LPT3"), QStringLiteral("LPT4"),
        QStringLiteral("LPT5"), QStringLiteral("LPT6"), QStringLiteral("LPT7"),
        QStringLiteral("LPT8"), QStringLiteral("LPT9") };
    if (reserved.contains(stem))
        return QStringLiteral("Název „%1“ nelze použít, Windows jej vyhrazuje pro zařízení.")
            .arg(name);
    // Room for the extension within the usual limit of 255 characters.
    if (name.size() > 240)
        return QStringLiteral("Název souboru je příliš dlouhý (nejvýše 240 znaků).");
    return {};
}

QString output_path(const QString& folder, const QString& name, Format format)
{
    return QDir(folder).filePath(name.trimmed() + format_info(format).extension);
}

} // namespace kiv::exportkit
