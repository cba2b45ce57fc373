/*
 * Creates the folders in the constructor and points the drive-C root at one of them. That root is
 * set through a free function and so lies outside the object; the destructor clears it instead of
 * restoring an earlier one, so two installations must not overlap.
 */
#include "tests/support/temp_installation.h"

#include "platform/os/drive_c.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace kiv::testing {

TempInstallation::TempInstallation()
{
    QDir root(root_.path());
    root.mkpath(QStringLiteral("kiv"));
    root.mkpath(QStringLiteral("c"));
    root.mkpath(QStringLiteral("run"));
    os::set_drive_c_root(drive_c());
}

// Runs before `root_` is destroyed, so the drive-C root is cleared before its folder is removed.
TempInstallation::~TempInstallation()
{
    os::set_drive_c_root(QString());
}

QString TempInstallation::program_folder() const
{
    return path(QStringLiteral("kiv"));
}

QString TempInstallation::drive_c() const
{
    return path(QStringLiteral("c"));
}

QString TempInstallation::instance_folder() const
{
    return path(QStringLiteral("run"));
}

QString TempInstallation::path(const QString& relative) const
{
    return QDir(root_.path()).filePath(relative);
}

QString TempInstallation::write_file(const QString& relative, const QByteArray& content) const
{
    const QString full = path(relative);
    // Opening a file creates no folders: for "kiv/a/b.txt" this makes "kiv/a" first.
    QDir().mkpath(QFileInfo(full).path());
    QFile file(full);
    if (file.open(QIODevice::WriteOnly))
        file.write(content);
    return full;
}

} // namespace kiv::testing
