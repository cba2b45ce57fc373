// Logging in without the screen: the login names the dialog offers, the password check, and
// USERLOGIN and USERLOGOUT, which read the user's rights into the globals and stamp his row of
// `users`.
//
// Passwords are compared without their leading and trailing blanks, upper and lower case
// differing. A row with a hash is checked against the hash alone. A row with only the old
// 16-bit check value `heslo` accepts no password at all: a text with the same check value is
// found by trying, so it would let anybody in. Its user is told that a superuser must set his
// password anew (the user administration, or the installation tool), and the row stays as it
// is. An empty password, and a row with neither a hash nor a check value (a blank row), accept
// nothing.
#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace kiv::db {
class Session;
}
namespace kiv::common {
class AppContext;
}

namespace kiv::prog {

// The text of a typed password as it is checked and stored: without leading and trailing
// blanks.
QString password_text(const QString& typed);

struct LoginName
{
    qint64 user_id = 0;
    QString jmeno;
};
// The login names of every user not marked deleted, in the order of the table.
QList<LoginName> login_names(db::Session& session);

enum class PasswordMatch {
    wrong,
    by_hash,
    // The row holds only the old check value: no typed text opens it.
    needs_new_password,
};
// The check of a typed password against a row's verifier (`heslo_hash`, `heslo`).
PasswordMatch match_password(const QString& hash, qint64 heslo, const QString& typed);

struct LoginCheck
{
    bool accepted = false;
    // The row holds only the old check value; `message` tells the user who sets it anew.
    bool needs_new_password = false;
    QString message;
};
// Checks the typed password against the row of `user_id` as it is stored now (no user: wrong).
// `session` is the login dialog's own set of open tables. Nothing is written.
LoginCheck check_login(db::Session& session, std::optional<qint64> user_id, const QString& typed);

// What the user of an old row is told, `jmeno` being his login name.
QString new_password_needed_message(const QString& jmeno);

// Reads the row of `tnuser_id` in the program's own set of open tables (selecting `users`
// there) into the user and rights globals and stamps it: login time, logout time emptied, the
// computer, `work` on and `login` one higher. A row that is gone leaves every global empty and
// stamps nothing. The flag changes nothing. Throws db::DbError when the row cannot be written.
void USERLOGIN(common::AppContext& ctx, bool new_user);

// Stamps the logout of the user: `login` one lower (never below 0), logout time, `work` off.
// Nothing happens without a user number.
void USERLOGOUT(common::AppContext& ctx, std::optional<qint64> user_number);

} // namespace kiv::prog
