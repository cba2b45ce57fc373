// The user administration without the screen: the rules for adding, changing and deleting the
// users of `users`, and the superuser right, which only the installation tool sets.
//
// Only a superuser adds, changes or deletes users; every function refuses without the right,
// whatever the buttons show. A user is put into the table only whole: a login name, a full name
// and a password typed twice alike, of at least `min_password_length` characters, of which only
// the salted hash is stored (login.h). Login names are unique, compared without case and
// surrounding blanks (and backed by the table's unique tag). Nobody deletes the logged-in user or
// the last superuser, nor takes the right from the last superuser.
#pragma once

#include "platform/db/cursor.h"

#include <QString>
#include <optional>

namespace kiv::db {
class Session;
}
namespace kiv::common {
struct Globals;
}

namespace kiv::prog {

inline constexpr int min_password_length = 8;

// Who is acting: the rights read at his login.
struct UserAdminActor
{
    bool gloprsup = false;
    std::optional<qint64> uziv_id; // the logged-in user
};
UserAdminActor actor_of(const common::Globals& globals);

enum class UserProblem {
    none,
    no_right,
    no_login_name, // "Není vyplněno přihlašovací jméno !"
    no_full_name, // "Není vyplněno Uživatelskéjméno !"
    no_password, // "Není vyplněno heslo!"
    short_password,
    passwords_differ,
    duplicate, // another user has the login name
    not_found, // the edited or deleted user is gone (another PC deleted him)
    no_hash, // the password library cannot hash
    logged_in_user,
    last_superuser,
};

struct UserCheck
{
    UserProblem problem = UserProblem::none;
    QString message; // Czech, empty when none
    bool ok() const { return problem == UserProblem::none; }
};

// The refusals of the buttons New, Edit and Delete without the superuser right (none with it).
UserCheck may_add_user(const UserAdminActor& actor);
UserCheck may_edit_user(const UserAdminActor& actor);
UserCheck may_delete_user(const UserAdminActor& actor);

// What the detail page holds when Save is pressed.
struct UserEntry
{
    QString jmeno;
    QString jmeno_uziv;
    QString password;
    QString password_again;
    bool oprkiv = false;
    bool oprstrd = false;
};

// Tests an entry in the order Save reports the problems. `editing` is the `user_id` of the row
// being changed (it is no duplicate of itself), none for a new user.
UserCheck check_user_entry(
    db::Session& session, const UserEntry& entry, std::optional<qint64> editing);

// Tests the entry and the right and, when both pass, puts the user into the buffer of `users`
// (the cursor on the table, open in `session`): a new row appended with the next number
// (`editing` none), or the row of `editing` changed. The names go without surrounding blanks,
// the password only as its hash (the old check value cleared), the two rights as switched; the
// superuser right is never written. The row is current afterwards; the caller stores it by the
// save routine, so nothing reaches the table before Save and a refused store leaves no row.
UserCheck put_user(db::Session& session, db::Cursor& users, const UserEntry& entry,
    std::optional<qint64> editing, const UserAdminActor& actor);

// Tests the right, that the current row of `users` is neither the logged-in user nor the last
// superuser (as the table is stored now), and marks the row deleted in the buffer. Call it
// inside the deletion's transaction, so that two PCs cannot each delete one of the last two
// superusers; the caller stores the mark.
UserCheck mark_user_deleted(db::Session& session, db::Cursor& users, const UserAdminActor& actor);

// The installation tool's change of the superuser right of the user named `jmeno` (compared as
// login names are), in one transaction. Taking the right from the last superuser is refused.
// `session` works on the program folder's free tables. Throws db::DbError when the table cannot
// be written.
UserCheck set_superuser(db::Session& session, const QString& jmeno, bool on);

// The installation tool's new password for the user named `jmeno` (compared as login names
// are): the password of at least `min_password_length` characters stored as its hash, the old
// check value cleared, in one transaction. This is how a user whose row holds only the old
// check value gets in again. `session` works on the program folder's free tables. Throws
// db::DbError when the table cannot be written.
UserCheck set_user_password(db::Session& session, const QString& jmeno, const QString& password);

} // namespace kiv::prog
