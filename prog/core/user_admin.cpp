/*
 * Applies the rules for changing `users`, answering each refusal with a UserCheck that holds a
 * reason and a Czech message. The screen's path goes from an actor's rights through
 * check_user_entry to put_user or mark_user_deleted, which change only the cursor's buffer and
 * leave storing to the caller. The installation tool's path, set_superuser and set_user_password,
 * writes by SQL in a transaction of its own. Both paths compare login names through login_name_key
 * and count superusers in the table, not in the buffer.
 */
#include "prog/core/user_admin.h"

#include "common/app_context.h"
#include "common/password_hash.h"
#include "platform/db/session.h"
#include "prog/core/login.h"
#include "prog/core/users_table.h"

namespace kiv::prog {

namespace {

const QString users_name = QStringLiteral("users");

UserCheck problem(UserProblem p, const QString& message)
{
    return { p, message };
}

UserCheck no_right(const char16_t* text)
{
    return problem(UserProblem::no_right, QString::fromUtf16(text));
}

// `where` is pasted into the statement as it stands, so it must be text made by the code; values
// typed by a user go through `params`.
qint64 count(db::Session& session, const QString& where, const db::Params& params)
{
    return session
        .scalar(QStringLiteral("select count(*) as n from users where ") + where, params,
            { db::Field { QStringLiteral("n"), db::FieldType::integer } })
        .integer();
}

// Another live user, not `except`, whose login name is `jmeno` without case and blanks.
bool name_taken(db::Session& session, const QString& jmeno, std::optional<qint64> except)
{
    // The key is put around the column and the parameter alike, so both sides are folded by one
    // rule. Without `except` the number compared is -1, which relies on no row having it. When
    // user 7 is edited, his own row is left out and the same name in row 9 still counts.
    return count(session,
               login_name_key(QStringLiteral("jmeno")) + QStringLiteral(" = ")
                   + login_name_key(QStringLiteral("?")) + QStringLiteral(" and user_id <> ?"),
               { jmeno, except.value_or(-1) })
        > 0;
}

// Live superusers other than `user_id`.
qint64 other_superusers(db::Session& session, qint64 user_id)
{
    // A result of 0 means that `user_id`, if a superuser himself, is the last one.
    return count(session, QStringLiteral("oprsup = 1 and user_id <> ?"), { user_id });
}

// Moves the cursor to the row found, and put_user then writes into that row.
bool go_to_user(db::Cursor& users, qint64 user_id)
{
    for (bool on_row = users.first(); on_row; on_row = users.next())
        if (users.integer(u"user_id") == user_id)
            return true;
    return false;
}

} // namespace

UserAdminActor actor_of(const common::Globals& globals)
{
    // The values are copied, so a later change of the globals does not reach an actor already
    // made.
    return { globals.gloprsup, globals.uziv_id };
}

UserCheck may_add_user(const UserAdminActor& actor)
{
    return actor.gloprsup ? UserCheck() : no_right(u"Oprávnění přidat má jen Superuser ");
}

UserCheck may_edit_user(const UserAdminActor& actor)
{
    return actor.gloprsup ? UserCheck() : no_right(u"Oprávnění editovat má jen Superuser ");
}

UserCheck may_delete_user(const UserAdminActor& actor)
{
    return actor.gloprsup ? UserCheck() : no_right(u"Oprávnění mazat má jen Superuser ");
}

UserCheck check_user_entry(
    db::Session& session, const UserEntry& entry, std::optional<qint64> editing)
{
    // The entry is tested in the form in which put_user stores it. Names lose whitespace of any
    // kind at both ends, the password only its spaces.
    const QString jmeno = entry.jmeno.trimmed();
    const QString jmeno_uziv = entry.jmeno_uziv.trimmed();
    const QString password = password_text(entry.password);
    if (jmeno.isEmpty())
        return problem(
            UserProblem::no_login_name, QStringLiteral("Není vyplněno přihlašovací jméno !"));
    // The length is counted after trimming, so surrounding blanks do not use up the width.
    if (jmeno.size() > jmeno_width)
        return problem(UserProblem::no_login_name,
            QStringLiteral("Přihlašovací jméno může mít nejvýše %1 znaků.").arg(jmeno_width));
    if (jmeno_uziv.isEmpty())
        return problem(UserProblem::no_full_name, QStringLiteral("Není vyplněno Uživatelskéjméno !"));
    if (jmeno_uziv.size() > jmeno_uziv_width)
        return problem(UserProblem::no_full_name,
            QStringLiteral("Jméno a příjmení uživatele může mít nejvýše %1 znaků.")
                .arg(jmeno_uziv_width));
    // Needed for an edit as well, since put_user writes a new hash each time.
    if (password.isEmpty())
        return problem(UserProblem::no_password, QStringLiteral("Není vyplněno heslo!"));
    // Blanks at the ends do not help to reach the minimum of 8: "abcdefg " counts as 7 characters
    // and is refused.
    if (password.size() < min_password_length)
        return problem(UserProblem::short_password,
            QStringLiteral("Heslo musí mít nejméně %1 znaků.").arg(min_password_length));
    // Both texts are compared without their surrounding blanks, so a stray blank at the end of one
    // is no difference.
    if (password_text(entry.password_again) != password)
        return problem(UserProblem::passwords_differ,
            QStringLiteral("Heslo a jeho opakování se neshodují. Zadejte heslo dvakrát stejně."));
    // The only test that asks the database, left until the entry itself is in order.
    if (name_taken(session, jmeno, editing))
        return problem(UserProblem::duplicate,
            QStringLiteral("Přihlašovací jméno %1 již má jiný uživatel. Zvolte jiné.").arg(jmeno));
    return {};
}

UserCheck put_user(db::Session& session, db::Cursor& users, const UserEntry& entry,
    std::optional<qint64> editing, const UserAdminActor& actor)
{
    // The right comes first, so without it neither the entry is examined nor the table read.
    UserCheck right = editing ? may_edit_user(actor) : may_add_user(actor);
    if (!right.ok())
        return right;
    UserCheck check = check_user_entry(session, entry, editing);
    if (!check.ok())
        return check;
    // Hashed before the cursor is touched: when this fails, no row has been appended and no field
    // replaced.
    const std::optional<QString> hash = common::hash_password(password_text(entry.password));
    if (!hash)
        return problem(UserProblem::no_hash,
            QStringLiteral("Heslo nelze uložit: knihovna otisků hesel není k dispozici. "
                           "Údaje zůstaly beze změny."));
    // Both ways leave the cursor on the row the replacements below write to, either the appended
    // one or the one found by its number. An edited row that already has unsaved changes is not
    // read again, which keeps those changes.
    if (!editing) {
        const qint64 user_id = next_user_id(session);
        users.append();
        users.replace(u"user_id", user_id);
    } else if (!go_to_user(users, *editing)) {
        return problem(UserProblem::not_found,
            QStringLiteral("Opravovaný uživatel již v tabulce není, nejspíš jej mezitím "
                           "vymazal jiný uživatel."));
    } else if (!users.changed()) {
        // The row as it is on the disk now: a login stamped meanwhile is no conflict of ours.
        users.refresh();
    }
    users.replace(u"jmeno", entry.jmeno.trimmed());
    users.replace(u"jmeno_uziv", entry.jmeno_uziv.trimmed());
    users.replace(u"heslo_hash", *hash);
    // 0 is the value of a blank row; from now on match_password goes by the hash.
    users.replace(u"heslo", qint64(0));
    users.replace(u"oprkiv", entry.oprkiv);
    users.replace(u"oprstrd", entry.oprstrd);
    return check;
}

UserCheck mark_user_deleted(db::Session& session, db::Cursor& users, const UserAdminActor& actor)
{
    UserCheck right = may_delete_user(actor);
    if (!right.ok())
        return right;
    // Past either end there is no current row whose number could be read.
    if (users.eof() || users.bof())
        return problem(UserProblem::not_found, QStringLiteral("Není vybrán žádný uživatel."));
    const qint64 user_id = users.integer(u"user_id");
    // An actor without a user number passes this test; the superuser test below still applies to
    // him.
    if (actor.uziv_id && *actor.uziv_id == user_id)
        return problem(UserProblem::logged_in_user,
            QStringLiteral("Přihlášeného uživatele nelze vymazat."));
    // As stored now, not as this PC last read it.
    const bool superuser = count(session, QStringLiteral("oprsup = 1 and user_id = ?"), { user_id }) > 0;
    // With superusers 1 and 2, deleting 2 finds one other and goes on; deleting 1 after that finds
    // none and is refused. A user without the right is not held back by the count.
    if (superuser && other_superusers(session, user_id) == 0)
        return problem(UserProblem::last_superuser,
            QStringLiteral("Posledního superuživatele nelze vymazat."));
    // Only the buffer is marked; the row stays in the table until the caller stores it.
    users.mark_deleted();
    return {};
}

UserCheck set_superuser(db::Session& session, const QString& jmeno, bool on)
{
    session.open(users_name).close(); // a free table is attached outside a transaction
    // The search, the count of the other superusers and the update share this transaction, so the
    // answer the refusal rests on still holds when the row is written.
    db::Transaction transaction(session, { users_name });
    const db::ResultSet found = session.query(
        QStringLiteral("select user_id, oprsup from users where ")
            + login_name_key(QStringLiteral("jmeno")) + QStringLiteral(" = ")
            + login_name_key(QStringLiteral("?")),
        { jmeno });
    // Returning here or at the refusal below leaves the transaction without a commit, before
    // anything was written.
    if (found.row_count() == 0)
        return problem(UserProblem::not_found,
            QStringLiteral("Uživatel %1 v tabulce uživatelů není.").arg(jmeno.trimmed()));
    const qint64 user_id = found.value(0, QStringLiteral("user_id")).integer();
    // The count matters only when a right really held is taken away. Switching it on, or off for a
    // user who does not have it, goes straight to the update.
    if (!on && found.value(0, QStringLiteral("oprsup")).logical()
        && other_superusers(session, user_id) == 0)
        return problem(UserProblem::last_superuser,
            QStringLiteral("Poslednímu superuživateli nelze oprávnění odebrat."));
    session.exec(QStringLiteral("update users set oprsup = ? where user_id = ?"), { on, user_id });
    transaction.commit();
    return {};
}

UserCheck set_user_password(db::Session& session, const QString& jmeno, const QString& password)
{
    const QString text = password_text(password);
    // The same two password rules and messages as in check_user_entry, but without a repetition to
    // compare. They are tested before the table is opened.
    if (text.isEmpty())
        return problem(UserProblem::no_password, QStringLiteral("Není vyplněno heslo!"));
    if (text.size() < min_password_length)
        return problem(UserProblem::short_password,
            QStringLiteral("Heslo musí mít nejméně %1 znaků.").arg(min_password_length));
    // Done before the transaction begins, so the table is not held while the hash is computed and
    // a failure leaves nothing to undo.
    const std::optional<QString> hash = common::hash_password(text);
    if (!hash)
        return problem(UserProblem::no_hash,
            QStringLiteral("Heslo nelze uložit: knihovna otisků hesel není k dispozici."));
    session.open(users_name).close(); // a free table is attached outside a transaction
    db::Transaction transaction(session, { users_name });
    const db::ResultSet found = session.query(
        QStringLiteral("select user_id from users where ") + login_name_key(QStringLiteral("jmeno"))
            + QStringLiteral(" = ") + login_name_key(QStringLiteral("?")),
        { jmeno });
    if (found.row_count() == 0)
        return problem(UserProblem::not_found,
            QStringLiteral("Uživatel %1 v tabulce uživatelů není.").arg(jmeno.trimmed()));
    // Hash and old check value change in one statement, so no row is left with the new hash beside
    // the old value. The row is addressed by the number just read, not by the name again.
    session.exec(QStringLiteral("update users set heslo_hash = ?, heslo = 0 where user_id = ?"),
        { *hash, found.value(0, QStringLiteral("user_id")).integer() });
    transaction.commit();
    return {};
}

} // namespace kiv::prog
