/*
 * Checks typed passwords against rows of `users` and keeps the login stamps there. check_login
 * reads one row through a cursor of its own and lets match_password decide, writing nothing.
 * USERLOGIN expects the user's number in `tnuser_id` of the globals, fills the other user globals
 * from his row and then stamps it; USERLOGOUT takes the stamp back. Both work through a `users`
 * cursor the session already has open, if there is one, and refresh it because their updates go
 * past it in SQL.
 */
#include "prog/core/login.h"

#include "platform/db/error.h"
#include "platform/db/session.h"
#include "common/app_context.h"
#include "common/password_hash.h"
#include "common/pc_machine.h"

namespace kiv::prog {

namespace {

const QString users_name = QStringLiteral("users");

// The program's own cursor on `users`, if one is open.
db::Cursor open_users_cursor(db::Session& session)
{
    for (const db::Cursor& c : session.cursors())
        if (c.is_open() && c.table().compare(users_name, Qt::CaseInsensitive) == 0)
            return c;
    // A default cursor, not open: callers test is_open() and open the table themselves.
    return {};
}

// The row of a user, searched from the first row in the cursor's order.
bool go_to_user(db::Cursor& users, qint64 user_id)
{
    // The search moves the cursor and leaves it on the row found; callers read the fields from
    // there, so no other move may come between.
    for (bool on_row = users.first(); on_row; on_row = users.next())
        if (users.integer(u"user_id") == user_id)
            return true;
    return false;
}

// Leaves `tnuser_id` alone, which is the input of USERLOGIN and not its result.
void clear_user_globals(common::Globals& g)
{
    g.uziv_id.reset();
    g.uzivjmeno.clear();
    g.uzivcelejmeno.clear();
    g.uzivkontakt.clear();
    g.gloprsup = false;
    g.gloprprint = false;
    g.gloprkiv = false;
    g.gloprstrd = false;
}

} // namespace

QString password_text(const QString& typed)
{
    // Only the space character is cut, so a tab stays part of the password, unlike with trimmed().
    // For " ab c " begin stops at 1 and end at 5, which gives "ab c"; a text of blanks alone gives
    // an empty one.
    qsizetype begin = 0;
    qsizetype end = typed.size();
    while (begin < end && typed.at(begin) == u' ')
        ++begin;
    while (end > begin && typed.at(end - 1) == u' ')
        --end;
    return typed.mid(begin, end - begin);
}

QList<LoginName> login_names(db::Session& session)
{
    QList<LoginName> names;
    db::Cursor users = session.open(users_name);
    for (const db::Row& row : users.rows())
        names.append({ row.value(u"user_id").integer(), row.value(u"jmeno").text().trimmed() });
    users.close();
    return names;
}

PasswordMatch match_password(const QString& hash, qint64 heslo, const QString& typed)
{
    // Once a hash is present it decides alone and `heslo` is not looked at. An empty text is
    // refused before the hash is computed.
    if (!hash.isEmpty()) {
        const QString text = password_text(typed);
        return !text.isEmpty() && common::verify_password(hash, text) ? PasswordMatch::by_hash
                                                                       : PasswordMatch::wrong;
    }
    // 0 is what a blank row holds; any other value of 16 bits is an old check value, whatever
    // was typed.
    if (heslo > 0 && heslo <= 0xFFFF)
        return PasswordMatch::needs_new_password;
    return PasswordMatch::wrong;
}

// The single arg() fills both places marked %1, the sentence and the command.
QString new_password_needed_message(const QString& jmeno)
{
    // The command on a line of its own, so that no line break falls inside it.
    return QStringLiteral("Heslo uživatele %1 je uloženo starým způsobem, kterým se již nelze "
                          "přihlásit.\n\nNové heslo musí nastavit superuživatel ve správě "
                          "uživatelů (servis › Uživatelské přístupy) nebo správce instalace "
                          "příkazem\n\nkivadmin --password %1")
        .arg(jmeno.trimmed());
}

LoginCheck check_login(db::Session& session, std::optional<qint64> user_id, const QString& typed)
{
    LoginCheck out;
    if (!user_id)
        return out;
    db::Cursor users = session.open(users_name);
    // The result is tested only after the close, so the cursor is closed on both paths; the fields
    // read in between are dropped when no row was found.
    const bool found = go_to_user(users, *user_id);
    const QString hash = users.text(u"heslo_hash");
    const qint64 heslo = users.integer(u"heslo");
    const QString jmeno = users.text(u"jmeno");
    users.close();
    if (!found)
        return out;
    switch (match_password(hash, heslo, typed)) {
    case PasswordMatch::by_hash:
        out.accepted = true;
        break;
    case PasswordMatch::needs_new_password:
        out.needs_new_password = true;
        out.message = new_password_needed_message(jmeno);
        break;
    // Gives the same result as a missing user: not accepted and no message.
    case PasswordMatch::wrong:
        break;
    }
    return out;
}

void USERLOGIN(common::AppContext& ctx, bool new_user)
{
    Q_UNUSED(new_user);
    db::Session& session = *ctx.session;
    db::Cursor users = open_users_cursor(session);
    if (!users.is_open())
        users = session.open(users_name);
    // Selected before the search, so `users` is the current table even when the user is not found.
    ctx.selected = users;

    common::Globals& g = ctx.globals;
    if (!g.tnuser_id || !go_to_user(users, *g.tnuser_id)) {
        clear_user_globals(g);
        return;
    }
    g.uziv_id = users.integer(u"user_id");
    g.uzivjmeno = users.text(u"jmeno").trimmed();
    g.uzivcelejmeno = users.text(u"jmeno_uziv").trimmed();
    g.uzivkontakt = users.text(u"kontakt").trimmed();
    g.gloprsup = users.logical(u"oprsup");
    g.gloprprint = users.logical(u"oprprint");
    g.gloprkiv = users.logical(u"oprkiv");
    g.gloprstrd = users.logical(u"oprstrd");

    // One statement, so that logins on two PCs at once each count.
    db::Transaction transaction(session);
    session.exec(QStringLiteral("update users set datelogin = ?, datelogout = '', "
                                "pc_machine = ?, work = 1, login = login + 1 where user_id = ?"),
        { ctx.clock.now(), common::GETPCMACHINE(), *g.uziv_id });
    transaction.commit();
    // The update did not go through the cursor, whose row would otherwise still show the old
    // stamp.
    users.refresh();
}

void USERLOGOUT(common::AppContext& ctx, std::optional<qint64> user_number)
{
    if (!user_number || !ctx.session)
        return;
    db::Session& session = *ctx.session;
    db::Cursor users = open_users_cursor(session);
    // Remembers who opened the cursor: one opened here is closed at the end, one the program had
    // open stays open and is only refreshed.
    const bool opened_here = !users.is_open();
    if (opened_here)
        users = session.open(users_name);
    {
        db::Transaction transaction(session);
        // The count is worked out from the stored value: 3 becomes 2, 1 becomes 0, and 0 or a
        // negative value becomes 0.
        session.exec(QStringLiteral("update users set login = case when login < 1 then 0 else "
                                    "login - 1 end, datelogout = ?, work = 0 where user_id = ?"),
            { ctx.clock.now(), *user_number });
        transaction.commit();
    }
    if (opened_here)
        users.close();
    else
        users.refresh();
}

} // namespace kiv::prog
