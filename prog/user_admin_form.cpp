/*
 * Drives a two-page form, a grid of users and a detail page, where one flag tells browsing from
 * editing. While browsing, a row change in the grid copies the current row into the detail fields;
 * during an edit those fields are a working copy that grid movement and refreshes leave alone.
 * Adding and editing check the actor's rights and enter the edit through the same function, and a
 * save hands the copy to the core before the form returns to browsing. Closing by button or by
 * window passes the same question about an unsaved edit.
 */
#include "prog/user_admin_form.h"

#include "common/app_context.h"
#include "common/message_port.h"
#include "libs/form_context.h"
#include "libs/work_area.h"
#include "prog/core/user_admin.h"
#include "prog/core/users_table.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace kiv::prog {

using common::MessageAnswer;
using common::MessageButtons;
using common::MessageIcon;

namespace {

const QString title = QStringLiteral("Hlášení");

void hlaseni(const QString& text)
{
    libs::messages().message(text, title, MessageIcon::information);
}

// Read anew for each check, so a decision follows the globals of that moment and not those from
// when the form opened. Without an application context the checks judge a default actor.
UserAdminActor current_actor()
{
    const common::AppContext* context = libs::app_context();
    return context ? actor_of(context->globals) : UserAdminActor {};
}

libs::txt* password_box(QWidget* parent, const char* name)
{
    auto* box = new libs::txt(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setEchoMode(QLineEdit::Password);
    // Each typed character shows as "*".
    box->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
    return box;
}

} // namespace

Frmuser::Frmuser(QWidget* parent)
    : frm9bez_gridu(parent)
{
    setObjectName(QStringLiteral("fuser"));
    setWindowTitle(QStringLiteral("Uživatelské přístupy a hesla"));
    users_ = open_table(QStringLiteral("users"));
    users_.first();
    select(users_);

    // Neither a find nor a choice of order belongs to this form.
    Cmdfind1->hide();
    Cbo1->hide();
    Cmdsave1 = new libs::cmdsave(this);
    Cmdsave1->setObjectName(QStringLiteral("Cmdsave1"));
    // Looking up the index of the delete button places the save button directly before it,
    // whatever else the row holds.
    button_row()->insertWidget(button_row()->indexOf(Cmddelete1), Cmdsave1);
    Cmdsave1->set_click([this] { Cmdsave1_Click(); });
    Cmdclose1->set_click([this] { close_form(); });

    auto* layout = new QVBoxLayout(content());
    layout->setContentsMargins(0, 0, 0, 0);
    Pageframe1 = new libs::pgf(content());
    Pageframe1->setObjectName(QStringLiteral("Pageframe1"));
    layout->addWidget(Pageframe1);

    libs::pag* list = Pageframe1->add_page(QStringLiteral("Seznam"));
    auto* list_layout = new QVBoxLayout(list);
    Grd1 = new libs::grd(list);
    Grd1->setObjectName(QStringLiteral("Grd1"));
    list_layout->addWidget(Grd1);
    Grd1->set_cursor(users_,
        { { "jmeno", QStringLiteral("Jméno") }, { "pc_machine", QStringLiteral("PC název") },
            { "work", QStringLiteral("Aktivni") }, { "datelogin", QStringLiteral("Datelogin") },
            { "datelogout", QStringLiteral("Datelogout") }, { "oprkiv", QStringLiteral("Kiv") },
            { "oprstrd", QStringLiteral("Strd") }, { "oprsup", QStringLiteral("Super.") } });
    // Refilling the fields on a row change during an edit would overwrite what was typed. The id
    // being edited is kept in r_ from the start, apart from the grid's position.
    connect(Grd1, &libs::grd::AfterRowColChange, this, [this] {
        if (!editing_)
            show_current_user();
    });

    libs::pag* detail = Pageframe1->add_page(QStringLiteral("Oprávnění"));
    auto* detail_layout = new QVBoxLayout(detail);
    Container1 = new libs::cnt(detail);
    Container1->setObjectName(QStringLiteral("Container1"));
    detail_layout->addWidget(Container1);
    detail_layout->addStretch(1);
    auto* fields = new QFormLayout(Container1);
    Txtjmeno = new libs::txt(Container1);
    Txtjmeno->setObjectName(QStringLiteral("Txtjmeno"));
    Txtjmeno->set_max_length(jmeno_width);
    Txtjmeno_uziv = new libs::txt(Container1);
    Txtjmeno_uziv->setObjectName(QStringLiteral("Txtjmeno_uziv"));
    Txtjmeno_uziv->set_max_length(jmeno_uziv_width);
    Txtheslo = password_box(Container1, "Txtheslo");
    Txtheslo2 = password_box(Container1, "Txtheslo2");
    fields->addRow(QStringLiteral("Přihlašovací jméno"), Txtjmeno);
    fields->addRow(QStringLiteral("Jméno a Příjmení uživatele"), Txtjmeno_uziv);
    fields->addRow(QStringLiteral("Heslo"), Txtheslo);
    fields->addRow(QStringLiteral("Heslo znovu"), Txtheslo2);
    Chkkiv = new libs::chk(QStringLiteral("Přístup KIV"), Container1);
    Chkkiv->setObjectName(QStringLiteral("Chkkiv"));
    Chkstrd = new libs::chk(QStringLiteral("Přístup Střediska"), Container1);
    Chkstrd->setObjectName(QStringLiteral("Chkstrd"));
    auto* rights = new QVBoxLayout;
    rights->addWidget(Chkkiv);
    rights->addWidget(Chkstrd);
    fields->addRow(QStringLiteral("Přístupy"), rights);

    // The fields and the save button start in their browsing state; Init() sets the rest through
    // browse().
    Container1->set_readonly(true);
    Cmdsave1->setEnabled(false);
}

void Frmuser::Init()
{
    frm9bez_gridu::Init();
    browse();
}

QString Frmuser::record_name() const
{
    return users_.text(u"jmeno").trimmed();
}

// The table's values go into the fields only while browsing. start_edit() depends on this: it sets
// editing_ before it refreshes, otherwise the cleared fields of a new user would fill with the
// current row.
void Frmuser::Refresh()
{
    frm9bez_gridu::Refresh();
    if (!editing_)
        show_current_user();
    // The switches follow the mode, whatever the container's refresh enabled.
    Chkkiv->setEnabled(editing_);
    Chkstrd->setEnabled(editing_);
}

void Frmuser::show_current_user()
{
    // With an empty table, or a cursor past either end, there is no row to read: the texts become
    // empty and both switches go off.
    const bool on_row = !users_.eof() && !users_.bof();
    Txtjmeno->setText(on_row ? users_.text(u"jmeno").trimmed() : QString());
    Txtjmeno_uziv->setText(on_row ? users_.text(u"jmeno_uziv").trimmed() : QString());
    Chkkiv->setChecked(on_row && users_.logical(u"oprkiv"));
    Chkstrd->setChecked(on_row && users_.logical(u"oprstrd"));
    // The password boxes are not filled from the table, so both are empty whichever row is shown.
    Txtheslo->clear();
    Txtheslo2->clear();
}

// Without an id the edit is for a new user and starts blank. With one, say 7, r_ becomes 7 but the
// fields come from the cursor's current row, as the id does not move the cursor; the caller must
// already stand on that user.
void Frmuser::start_edit(std::optional<qint64> user_id)
{
    r_ = user_id;
    editing_ = true;
    if (!user_id) {
        Txtjmeno->clear();
        Txtjmeno_uziv->clear();
        Chkkiv->setChecked(false);
        Chkstrd->setChecked(false);
    } else {
        show_current_user();
    }
    Txtheslo->clear();
    Txtheslo2->clear();
    Container1->set_readonly(false);
    Cmdnew1->setEnabled(false);
    Cmdedit1->setEnabled(false);
    Cmdsave1->setEnabled(true);
    // Page 1 is the detail and page 0 the list, in the order the constructor adds them.
    Pageframe1->setCurrentIndex(1);
    Refresh();
    Txtjmeno->setFocus(Qt::OtherFocusReason);
}

// Ends an edit as well as showing the list. As editing_ is cleared before Refresh(), the refresh
// replaces anything typed with the values of the current row.
void Frmuser::browse()
{
    editing_ = false;
    r_.reset();
    Container1->set_readonly(true);
    Cmdsave1->setEnabled(false);
    Cmdnew1->setEnabled(true);
    Cmdedit1->setEnabled(true);
    Cmddelete1->setEnabled(true);
    Pageframe1->setCurrentIndex(0);
    Refresh();
    focus_list();
}

void Frmuser::Cmdnew1_Click()
{
    // Checked before the edit opens, so a refused actor does not fill in the fields in vain; the
    // save passes the actor to the core once more.
    if (const UserCheck right = may_add_user(current_actor()); !right.ok()) {
        hlaseni(right.message);
        return;
    }
    start_edit(std::nullopt);
}

void Frmuser::Cmdedit1_Click()
{
    if (const UserCheck right = may_edit_user(current_actor()); !right.ok()) {
        hlaseni(right.message);
        return;
    }
    // The id is read from the current row, so an edit cannot start without one.
    if (users_.eof() || users_.bof()) {
        hlaseni(QStringLiteral("Není vybrán žádný uživatel k opravě."));
        return;
    }
    start_edit(users_.integer(u"user_id"));
}

void Frmuser::Cmddelete1_Click()
{
    if (const UserCheck right = may_delete_user(current_actor()); !right.ok()) {
        hlaseni(right.message);
        focus_list();
        return;
    }
    // With no row there is nothing to delete, and the click ends silently, while the edit button
    // shows a message in the same case.
    if (users_.eof() || users_.bof())
        return;
    delete_with_confirmation(users_, record_name());
}

// Returns only the message of the core's result, for the actor as he is at this call.
QString Frmuser::mark_for_deletion(db::Cursor& table)
{
    return mark_user_deleted(*session(), table, current_actor()).message;
}

void Frmuser::Cmdsave1_Click()
{
    if (!editing_)
        return;
    // The texts go to the core as typed. The form does not compare the two passwords; a difference
    // comes back from put_user() as a problem.
    const UserEntry entry { Txtjmeno->text(), Txtjmeno_uziv->text(), Txtheslo->text(),
        Txtheslo2->text(), Chkkiv->isChecked(), Chkstrd->isChecked() };
    const UserCheck check = put_user(*session(), users_, entry, r_, current_actor());
    if (!check.ok()) {
        hlaseni(check.message);
        // Apart from a user who was not found, a refusal leaves the form in the edit with the
        // names and switches kept, and the focus goes to the field to correct. A password problem
        // empties both boxes, so the password is typed twice again.
        switch (check.problem) {
        case UserProblem::no_login_name:
        case UserProblem::duplicate:
            Txtjmeno->setFocus(Qt::OtherFocusReason);
            return;
        case UserProblem::no_full_name:
            Txtjmeno_uziv->setFocus(Qt::OtherFocusReason);
            return;
        case UserProblem::no_password:
        case UserProblem::short_password:
        case UserProblem::passwords_differ:
            Txtheslo->clear();
            Txtheslo2->clear();
            Txtheslo->setFocus(Qt::OtherFocusReason);
            return;
        case UserProblem::not_found:
            // The user under edit was not found, so the edit is given up and the list returns.
            browse();
            return;
        default:
            return;
        }
    }
    select(users_);
    // A refused store said why itself and took the row back.
    if (ulozit_ok())
        hlaseni(QStringLiteral("Data byla uložena"));
    // Reached after a refused store too: the edit ends either way and the fields show the current
    // row again.
    browse();
}

// True when there is nothing to ask about or the user agrees to lose the edit. Once discarding_ is
// set the question is not repeated.
bool Frmuser::may_discard_edit()
{
    if (!editing_ || discarding_)
        return true;
    const common::AppContext* context = libs::app_context();
    // The shut-down discards every edit without asking.
    if (context && context->ending)
        return true;
    return libs::messages().confirm_destructive(
        QStringLiteral("Úpravy uživatele nejsou uloženy. Zavřít formulář a úpravy zahodit?"), title,
        MessageIcon::question);
}

void Frmuser::close_form()
{
    if (!may_discard_edit())
        return;
    // Set before release(), so that if the release closes the window, closeEvent() does not ask a
    // second time.
    discarding_ = true;
    release();
}

// Covers a close that does not come from the form's button. Ignoring the event keeps the window
// open with the edit intact.
void Frmuser::closeEvent(QCloseEvent* event)
{
    if (!may_discard_edit()) {
        event->ignore();
        return;
    }
    // Nothing of the edit is in the table's buffer: the working copy goes with the form.
    discarding_ = true;
    frm9bez_gridu::closeEvent(event);
}

libs::BaseForm* open_fuser()
{
    auto* form = new Frmuser;
    libs::open_work_form(form);
    return form;
}

} // namespace kiv::prog
