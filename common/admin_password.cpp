/*
 * Keeps the administrator password as a hash in the installation settings and checks typed text
 * against it. Storing and checking pass the text through the same trimming, so trailing blanks
 * cannot decide a match. The hash is looked up anew on each call, not held in a variable.
 */
#include "common/admin_password.h"

#include "common/password_hash.h"

#include <QDir>
#include <QSettings>

namespace kiv::common {

namespace {

const QString hash_key = QStringLiteral("admin/password_hash");

QString stored_hash(const QString& program_folder)
{
    const QSettings settings(installation_settings_file(program_folder), QSettings::IniFormat);
    return settings.value(hash_key).toString();
}

} // namespace

QString installation_settings_file(const QString& program_folder)
{
    return QDir(program_folder).filePath(QStringLiteral("installation.ini"));
}

QString admin_password_text(const QString& typed)
{
    qsizetype end = typed.size();
    while (end > 0 && typed.at(end - 1) == u' ')
        --end;
    return typed.left(end);
}

bool store_admin_password(const QString& program_folder, const QString& password)
{
    const QString text = admin_password_text(password);
    // Tested after the trimming: a text of blanks alone is refused, while nine characters followed
    // by blanks still fit.
    if (text.isEmpty() || text.size() > admin_password_max_length)
        return false;
    const auto hash = hash_password(text);
    if (!hash)
        return false;
    QSettings settings(installation_settings_file(program_folder), QSettings::IniFormat);
    settings.setValue(hash_key, *hash);
    // Writes the file now; otherwise `status` would be asked before the write and miss its
    // failure.
    settings.sync();
    return settings.status() == QSettings::NoError;
}

bool admin_password_is_set(const QString& program_folder)
{
    return !stored_hash(program_folder).isEmpty();
}

bool check_admin_password(const QString& program_folder, const QString& typed)
{
    return verify_password(stored_hash(program_folder), admin_password_text(typed));
}

} // namespace kiv::common
