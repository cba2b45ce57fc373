// The administrator password of the table browse, an installation setting. The program keeps
// only its salted hash, in the file "installation.ini" of the program folder (group "admin",
// key "password_hash"), which the installer writes with the tool kivadmin. With no hash set,
// every password is refused.
#pragma once

#include <QString>

namespace kiv::common {

// At most this many characters, as the password has always been.
inline constexpr int admin_password_max_length = 9;

QString installation_settings_file(const QString& program_folder);

// The text of a password as it is compared: without trailing blanks.
QString admin_password_text(const QString& typed);

// Stores the hash of a new password (trailing blanks dropped) in the installation settings;
// false when the text is empty or too long, or the file cannot be written.
bool store_admin_password(const QString& program_folder, const QString& password);
bool admin_password_is_set(const QString& program_folder);
// True when `typed`, trailing blanks ignored, is the installation's administrator password.
bool check_admin_password(const QString& program_folder, const QString& typed);

} // namespace kiv::common
