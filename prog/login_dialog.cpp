/*
 * Runs the password dialog over a session of its own on the free tables in gcmaindir. The
 * constructor loads names_ and fills the list in the same order, so current_user_id() can turn a
 * list index into an id, and Command1_Click() checks the typed text for that id. Acceptance,
 * Storno, Escape and the close box all end in finish(), which records the outcome once and ends
 * the dialog through done(). An event filter on the password box leads to the Caps Lock warning.
 */
#include "prog/login_dialog.h"

#include "libs/controls.h"
#include "libs/form_context.h"
#include "platform/db/session.h"
#include "prog/caps_lock.h"
#include "common/app_context.h"
#include "common/message_port.h"
#include "common/secret_scope.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QShowEvent>
#include <QTimer>
#include <QStatusBar>

namespace kiv::prog {

using common::MessageButtons;
using common::MessageIcon;

login::login(common::AppContext& ctx, QWidget* parent)
    : libs::frm(parent)
    , caps_lock(caps_lock_on)
    , ctx_(ctx)
{
    setObjectName(QStringLiteral("login"));
    setWindowTitle(QStringLiteral("Přihlášení"));
    // A fixed border: nothing to resize, so no resize handle under the buttons.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
        | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    const QDir graphics(libs::graphics_folder());
    setWindowIcon(QIcon(graphics.filePath(QStringLiteral("secur06.ico"))));

    // The session comes first because the cursor and the names are read through it. It is also
    // declared before users_, so it is destroyed after it.
    session_ = std::make_unique<db::Session>(db::Location::free_tables(ctx.globals.gcmaindir));
    set_session(session_.get());
    users_ = session_->open(QStringLiteral("users"));
    select(users_);
    names_ = login_names(*session_);

    Label1 = new libs::lbl(QStringLiteral("Zadejte jméno a heslo pro přístup do programu."), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Image1 = new libs::img(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->set_picture(graphics.filePath(QStringLiteral("klíče_oe.ico")));
    Cbo1 = new libs::cbo(this);
    Cbo1->setObjectName(QStringLiteral("Cbo1"));
    for (const LoginName& name : names_)
        Cbo1->addItem(name.jmeno, name.user_id);
    // No name is shown until one is chosen; the first user is the current one meanwhile.
    Cbo1->setCurrentIndex(-1);
    Txt1 = new libs::txt(this);
    Txt1->setObjectName(QStringLiteral("Txt1"));
    Txt1->setEchoMode(QLineEdit::Password);
    Txt1->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    // Lets eventFilter() see the focus arrive in the box without a subclass of the text box.
    Txt1->installEventFilter(this);
    Command1 = new libs::cmd(QStringLiteral("OK"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setDefault(true);
    Command2 = new libs::cmd(QStringLiteral("Storno"), this);
    Command2->setObjectName(QStringLiteral("Command2"));

    auto* grid = new QGridLayout(this);
    grid->addWidget(Image1, 0, 0, 3, 1);
    grid->addWidget(Label1, 0, 1);
    grid->addWidget(Cbo1, 1, 1);
    grid->addWidget(Txt1, 2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    grid->addLayout(buttons, 3, 0, 1, 2);
    setTabOrder(Cbo1, Txt1);
    setTabOrder(Txt1, Command1);
    setTabOrder(Command1, Command2);

    connect(Cbo1, &libs::cbo::Valid, this, [this] { Cbo1_Valid(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
}

login::~login()
{
    // Closed while session_ still exists, since the members are destroyed after this body.
    users_.close();
}

// The index is -1 until a name is chosen, and then the first name counts: with the ids 7 and 9 the
// result is 7. With no names at all the result is nullopt.
std::optional<qint64> login::current_user_id() const
{
    const int chosen = Cbo1->currentIndex();
    if (chosen >= 0 && chosen < names_.size())
        return names_.at(chosen).user_id;
    if (names_.isEmpty())
        return std::nullopt;
    return names_.first().user_id;
}

void login::Cbo1_Valid()
{
    // Set as soon as the choice is made, before a password is checked; succeeded() tells whether
    // the login passed.
    ctx_.globals.tnuser_id = current_user_id();
}

void login::Txt1_GotFocus()
{
    // An unset function and an unknown state both count as off, so the warning needs a definite
    // "on".
    const std::optional<bool> on = caps_lock ? caps_lock() : std::nullopt;
    if (!on.value_or(false))
        return;
    ctx_.messages.beep();
    ctx_.messages.message(
        QStringLiteral("Zapnutí režimu Caps Lock může způsobit nesprávné zadání hesla.\n\n"
                       "Před zadáním hesla vypněte režim Caps Lock stisknutím klávesy Caps Lock."),
        QStringLiteral("Upozornění: - režim Caps Lock je aktivní"), MessageIcon::warning,
        MessageButtons::ok, 1, 5);
}

void login::Command1_Click()
{
    // Read once and used for both the check and tnuser_id, so the id stored is the id that was
    // checked.
    const std::optional<qint64> user = current_user_id();
    LoginCheck check;
    {
        // The typed text stays out of the error log while it is checked.
        const common::SecretScope secret;
        check = check_login(*session_, user, Txt1->text());
        Txt1->clear();
    }
    if (check.accepted) {
        ctx_.globals.tnuser_id = user;
        finish(true);
        return;
    }
    ctx_.messages.beep();
    // Only a needed new password brings the text supplied by the check. Either refusal leaves the
    // dialog open for another try.
    if (check.needs_new_password)
        ctx_.messages.message(check.message,
            QStringLiteral("Hlášení programu - ") + windowTitle().toLower(), MessageIcon::stop,
            MessageButtons::ok, 1, 0);
    else
        ctx_.messages.message(QStringLiteral("Nesprávné heslo!\n\nZadejte heslo znova.\n"
                                             "Je třeba přesně zadat velká a malá písmena."),
            QStringLiteral("Hlášení programu - ") + windowTitle().toLower(), MessageIcon::warning,
            MessageButtons::ok, 1, 5);
    // Back into the password box, also once the closed box has given the window back.
    Txt1->setFocus(Qt::OtherFocusReason);
    Txt1->selectAll();
    // Runs once control is back in the event loop, and is dropped if the box is destroyed first.
    // The focus is set only if this window is active and the box lacks it. The reason given is one
    // that eventFilter() ignores, so this step brings no second Caps Lock warning.
    QTimer::singleShot(0, Txt1, [box = Txt1] {
        if (box->window()->isActiveWindow() && QApplication::focusWidget() != box)
            box->setFocus(Qt::ActiveWindowFocusReason);
    });
}

void login::Command2_Click()
{
    finish(false);
}

// The first call decides. The flag is set before done(), so a call made during or after it, for
// example from closeEvent(), changes neither the result nor the return code.
void login::finish(bool success)
{
    if (finished_)
        return;
    finished_ = true;
    succeeded_ = success;
    if (QStatusBar* bar = libs::status_bar())
        bar->clearMessage();
    done(success ? QDialog::Accepted : QDialog::Rejected);
}

bool login::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Txt1 && event->type() == QEvent::FocusIn) {
        // Coming back to the window (after a message box) is not the box getting the focus.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Without this test the warning could call itself up again, as closing its message box
        // gives the focus back to Txt1.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            Txt1_GotFocus();
    }
    return libs::frm::eventFilter(watched, event);
}

void login::showEvent(QShowEvent* event)
{
    libs::frm::showEvent(event);
    // A spontaneous event, such as restoring a minimised window, and any later showing leave the
    // focus where the user had it.
    if (event->spontaneous() || shown_before_)
        return;
    shown_before_ = true;
    if (names_.size() == 1)
        Txt1->setFocus(Qt::OtherFocusReason);
    else
        Cbo1->setFocus(Qt::OtherFocusReason);
}

void login::keyPressEvent(QKeyEvent* event)
{
    // Only Escape without a modifier is taken here; other keys, Enter among them, go to the base
    // class.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        Command2_Click();
        return;
    }
    libs::frm::keyPressEvent(event);
}

void login::closeEvent(QCloseEvent* event)
{
    // The close box is "Storno".
    finish(succeeded_);
    event->accept();
}

} // namespace kiv::prog
