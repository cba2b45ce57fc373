/*
 * Serves version texts from two macros the build must define, and reads change times from the file
 * system.
 */
#include "platform/os/file_version.h"

#include <QCoreApplication>
#include <QFileInfo>

#ifndef KIV_FILE_VERSION
#error "KIV_FILE_VERSION must come from the build"
#endif
#ifndef KIV_PRODUCT_NAME
#error "KIV_PRODUCT_NAME must come from the build"
#endif

namespace kiv::os {

QString program_file_version()
{
    return QStringLiteral(KIV_FILE_VERSION);
}

QString GETFILEVERSION(const QString& file, int element)
{
    const QFileInfo info(file);
    if (file.isEmpty() || !info.isFile())
        return {};
    // Canonical paths on both sides let a relative path or symbolic link to the running program
    // match. Without an application object the path stays empty and so does the answer.
    const QString own = QCoreApplication::instance()
        ? QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath()
        : QString();
    if (own.isEmpty() || info.canonicalFilePath() != own)
        return {};
    if (element < 1 || element > 15)
        element = 4;
    // For example, 16 has already become 4, while 5 ends in the default.
    switch (element) {
    case 4:
    case 11:
        return program_file_version();
    case 10:
        return QStringLiteral(KIV_PRODUCT_NAME);
    default:
        return {};
    }
}

QDateTime file_modified(const QString& file)
{
    const QFileInfo info(file);
    return info.exists() ? info.lastModified() : QDateTime();
}

} // namespace kiv::os
