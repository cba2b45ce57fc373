// A throw-away installation: a temporary folder holding the program folder ("kiv"), the root
// of the fixed folders that stand for drive C ("c") and the folder of the single-instance guard
// ("run"). The drive-C root points there while the fixture lives.
#pragma once

#include <QString>
#include <QTemporaryDir>

namespace kiv::testing {

class TempInstallation
{
public:
    TempInstallation();
    ~TempInstallation();
    TempInstallation(const TempInstallation&) = delete;
    TempInstallation& operator=(const TempInstallation&) = delete;

    bool is_valid() const { return root_.isValid(); }
    QString root() const { return root_.path(); }
    QString program_folder() const;
    QString drive_c() const;
    QString instance_folder() const;
    // A path inside the installation's root.
    QString path(const QString& relative) const;
    // Writes a file (creating its folders) and returns its full path.
    QString write_file(const QString& relative, const QByteArray& content = "x") const;

private:
    QTemporaryDir root_;
};

} // namespace kiv::testing
