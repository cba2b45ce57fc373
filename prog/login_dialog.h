// The login dialog `login`: the user picks his login name and types his password. It works in
// a set of open tables of its own, in which it reads `users`. It is not modal: the main menu
// stays usable while it is open (the one-form rule counts it as an open form). A correct
// password sets `tnuser_id` and closes it with success; "Storno" and the close box close it
// with failure, which ends the program. A wrong password is refused, as often as it is typed.
#pragma once

#include "libs/forms.h"
#include "prog/core/login.h"

#include <functional>
#include <memory>
#include <optional>

namespace kiv::db {
class Session;
}
namespace kiv::common {
class AppContext;
}
namespace kiv::libs {
class cbo;
class cmd;
class img;
class lbl;
class txt;
} // namespace kiv::libs

namespace kiv::prog {

class login : public libs::frm
{
    Q_OBJECT
public:
    explicit login(common::AppContext& ctx, QWidget* parent = nullptr);
    ~login() override;

    // Whether a correct password closed the dialog.
    bool succeeded() const { return succeeded_; }
    // The dialog's users table (the administrator's browse shows it while the dialog is open).
    db::Cursor users() const { return users_; }
    // The user whose password is checked: the chosen one, else the first of the table.
    std::optional<qint64> current_user_id() const;

    // Where the Caps Lock state comes from (tests set their own).
    std::function<std::optional<bool>()> caps_lock;

    libs::lbl* Label1;
    libs::img* Image1;
    libs::cbo* Cbo1;
    libs::txt* Txt1;
    libs::cmd* Command1; // OK
    libs::cmd* Command2; // Storno

    void Cbo1_Valid();
    void Txt1_GotFocus();
    void Command1_Click();
    void Command2_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // The cursor starts in the password box when there is one name to choose, else in the list.
    void showEvent(QShowEvent* event) override;
    // Escape is "Storno"; Enter presses "OK" (the default button).
    void keyPressEvent(QKeyEvent* event) override;

private:
    void finish(bool success);

    common::AppContext& ctx_;
    std::unique_ptr<db::Session> session_;
    db::Cursor users_;
    QList<LoginName> names_;
    bool succeeded_ = false;
    bool finished_ = false;
    bool shown_before_ = false;
};

} // namespace kiv::prog
