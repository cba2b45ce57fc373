// The picture buttons: each a `cmd` with its picture (from the graphics folder beside the program
// folder, a standard icon of the style when the file is missing), caption, tool tip and
// status-bar text. Six act by themselves: the four record-navigation buttons (on the table the
// form has selected, then refreshing the form), the close button and the delete button (the
// form's delete with confirmation). A form replaces a button's action with set_click(); the
// replacement may call the button's own Click() first, as the list forms do.
#pragma once

#include "libs/controls.h"
#include "platform/db/cursor.h"

#include <QStyle>
#include <functional>

namespace kiv::common {
class MessagePort;
}

namespace kiv::libs {

class BaseForm;

// The form a control is placed on, or null.
BaseForm* form_of(QWidget* control);

// A picture button. Clicking runs the form's replacement, if it set one, else Click().
class PictureButton : public cmd
{
    Q_OBJECT
public:
    PictureButton(const QString& picture, QStyle::StandardPixmap fallback, const QString& caption,
        const QString& tool_tip, QWidget* parent);
    // The button's own action; none for most buttons.
    virtual void Click() { }
    void set_click(std::function<void()> action) { click_ = std::move(action); }
    // The picture file this button looks for.
    QString picture_file() const { return picture_; }

private:
    void run();
    QString picture_;
    std::function<void()> click_;
};

class cmdnote : public PictureButton
{
    Q_OBJECT
public:
    explicit cmdnote(QWidget* parent = nullptr);
};

class cmdfiltr : public PictureButton
{
    Q_OBJECT
public:
    explicit cmdfiltr(QWidget* parent = nullptr);
};

class cmdfind : public PictureButton
{
    Q_OBJECT
public:
    explicit cmdfind(QWidget* parent = nullptr);
};

class cmdhelp : public PictureButton
{
    Q_OBJECT
public:
    explicit cmdhelp(QWidget* parent = nullptr);
};

class cmdnew : public PictureButton
{
    Q_OBJECT
public:
    explicit cmdnew(QWidget* parent = nullptr);
};

class cmdpreview : public PictureButton
{
    Q_OBJECT
public:
    explicit cmdpreview(QWidget* parent = nullptr);
};

class cmdprint : public PictureButton
{
    Q_OBJECT
public:
    explicit cmdprint(QWidget* parent = nullptr);
};

// After its click the focus never rests on a control that deletes (nor on a disabled one): it
// goes to the form's list, else to the next harmless control.
class cmdsave : public PictureButton
{
    Q_OBJECT
public:
    explicit cmdsave(QWidget* parent = nullptr);
};

// "Vymazat" and any control marked with the property kiv_destructive.
bool is_destructive_control(const QWidget* control);
// Where the focus goes after a save (what cmdsave does after its click, for forms whose save
// control is another kind of button).
void settle_focus_after_save(QWidget* save_button);

class cmdstorno : public PictureButton
{
    Q_OBJECT
public:
    explicit cmdstorno(QWidget* parent = nullptr);
};

class cmdsum : public PictureButton
{
    Q_OBJECT
public:
    explicit cmdsum(QWidget* parent = nullptr);
};

class cmdcopy : public PictureButton
{
    Q_OBJECT
public:
    explicit cmdcopy(QWidget* parent = nullptr);
};

class cmdedit : public PictureButton
{
    Q_OBJECT
public:
    explicit cmdedit(QWidget* parent = nullptr);
};

class cmdemail : public PictureButton
{
    Q_OBJECT
public:
    explicit cmdemail(QWidget* parent = nullptr);
};

class cmdexcel : public PictureButton
{
    Q_OBJECT
public:
    explicit cmdexcel(QWidget* parent = nullptr);
};

// The buttons that act by themselves.

// To the last row.
class cmdbottom : public PictureButton
{
    Q_OBJECT
public:
    explicit cmdbottom(QWidget* parent = nullptr);
    void Click() override;
};

// Releases the form, or its whole form set.
class cmdclose : public PictureButton
{
    Q_OBJECT
public:
    explicit cmdclose(QWidget* parent = nullptr);
    void Click() override;
};

// To the first row.
class cmdtop : public PictureButton
{
    Q_OBJECT
public:
    explicit cmdtop(QWidget* parent = nullptr);
    void Click() override;
};

// The form's delete with confirmation.
class cmddelete : public PictureButton
{
    Q_OBJECT
public:
    explicit cmddelete(QWidget* parent = nullptr);
    void Click() override;
};

// One row back.
class cmdskipminus : public PictureButton
{
    Q_OBJECT
public:
    explicit cmdskipminus(QWidget* parent = nullptr);
    void Click() override;
};

// One row forward.
class cmdskipplus : public PictureButton
{
    Q_OBJECT
public:
    explicit cmdskipplus(QWidget* parent = nullptr);
    void Click() override;
};

// The moves of the navigation buttons, among the rows the cursor lets through in its order.
// A step past either end says so ("První záznam ", "Poslední záznam", closing after 2 seconds)
// and stays on that end's row.
void go_top(db::Cursor& cursor);
void go_bottom(db::Cursor& cursor);
void skip_minus(db::Cursor& cursor, common::MessagePort& messages);
void skip_plus(db::Cursor& cursor, common::MessagePort& messages);
// The move of a navigation button on `cursor`: cmdtop to the first row, cmdbottom to the last,
// cmdskipminus one row back, cmdskipplus one forward. False, and no move, for any other button.
bool move_by_button(const PictureButton* button, db::Cursor& cursor, common::MessagePort& messages);
// The same move over a list of `count` records whose current one is `index` (a screen that walks
// a list it read, not a cursor): the new index, -1 when there are no records, `index` for any
// other button; a step past either end says so and stays.
int list_move_by_button(
    const PictureButton* button, int index, int count, common::MessagePort& messages);

} // namespace kiv::libs
