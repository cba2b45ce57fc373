/*
 * Builds the paths of a fixed set of folders under one root, creates those folders and clears
 * files from the temporary one. Every path starts from the root function, which prefers an
 * override held in a static string and otherwise takes C:/ on Windows or the home folder
 * elsewhere. Paths are computed anew on each call, so a changed root takes effect at once but
 * moves no existing folders.
 */
#include "platform/os/drive_c.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace kiv::os {

namespace {

// A static inside a function is built on first use, so the root can be asked for while other
// globals are still being initialised.
QString& root_override()
{
    static QString value;
    return value;
}

} // namespace

QString drive_c_root()
{
    if (!root_override().isEmpty())
        return root_override();
#ifdef Q_OS_WIN
    return QStringLiteral("C:/");
#else
    return QDir::homePath();
#endif
}

void set_drive_c_root(const QString& folder)
{
    // An empty folder brings back the platform's default root.
    root_override() = folder.isEmpty() ? QString() : QDir::cleanPath(folder);
}

QString drive_c_folder_name(DriveCFolder folder)
{
    switch (folder) {
    case DriveCFolder::doc:
        return QStringLiteral("DNXW_DOC");
    case DriveCFolder::html:
        return QStringLiteral("DNXW_HTML");
    case DriveCFolder::pdf:
        return QStringLiteral("DNXW_PDF");
    case DriveCFolder::xls:
        return QStringLiteral("DNXW_XLS");
    case DriveCFolder::rtf:
        return QStringLiteral("DNXW_RTF");
    case DriveCFolder::temp:
        return QStringLiteral("DNXW_TEMP");
    case DriveCFolder::ods:
        return QStringLiteral("dnxw_ods");
    case DriveCFolder::odt:
        return QStringLiteral("dnxw_odt");
    }
    return {};
}

QString drive_c_folder(DriveCFolder folder)
{
    return QDir(drive_c_root()).filePath(drive_c_folder_name(folder));
}

QString drive_c_file(const QString& name)
{
    // Any directory part is dropped: "a/b.txt" becomes "b.txt" directly under the root.
    return QDir(drive_c_root()).filePath(QFileInfo(name).fileName());
}

int create_drive_c_folders()
{
    int failed = 0;
    for (DriveCFolder folder : drive_c_folders) {
        const QString path = drive_c_folder(folder);
        // A failure is counted and the loop goes on, so one blocked folder does not prevent the
        // others.
        if (!QFileInfo(path).isDir() && !QDir().mkpath(path))
            ++failed;
    }
    return failed;
}

int empty_temp_folder()
{
    const QDir temp(drive_c_folder(DriveCFolder::temp));
    if (!temp.exists())
        return 0;
    int stayed = 0;
    // System covers broken symbolic links; a link to a folder counts as a folder and stays.
    const auto entries = temp.entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo& entry : entries) {
        if (entry.isDir())
            continue;
        // A file that cannot be removed, for example one in use, is counted and left.
        if (!QFile::remove(entry.absoluteFilePath()))
            ++stayed;
    }
    return stayed;
}

} // namespace kiv::os
