/*
 * Builds the picture buttons and gives the navigating, closing and deleting ones their actions. A
 * click goes through PictureButton::run to the action a form has set, or else to the button's own
 * Click, which finds its form by walking up the parents. The moves are the free functions go_top,
 * go_bottom, skip_minus and skip_plus, shared by the buttons and move_by_button;
 * list_move_by_button does the same with plain indexes. After a save, settle_focus_after_save
 * looks for a harmless control to take the keyboard focus.
 */
#include "libs/buttons.h"

#include "common/message_port.h"
#include "libs/form_context.h"
#include "libs/forms.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QIcon>

namespace kiv::libs {

using common::MessageIcon;

// The walk starts at the control itself, so a form passed in is its own answer, and of nested
// forms the innermost wins. A null control gives null.
BaseForm* form_of(QWidget* control)
{
    for (QWidget* w = control; w; w = w->parentWidget()) {
        if (auto* form = qobject_cast<BaseForm*>(w))
            return form;
    }
    return nullptr;
}

PictureButton::PictureButton(const QString& picture, QStyle::StandardPixmap fallback,
    const QString& caption, const QString& tool_tip, QWidget* parent)
    : cmd(caption, parent)
    , picture_(QDir(graphics_folder()).filePath(picture))
{
    QIcon icon;
    // A QIcon made from the name of a missing file need not be null, so the file is tested first;
    // the null check below then brings in the standard icon.
    if (QFileInfo(picture_).isFile())
        icon = QIcon(picture_);
    if (icon.isNull())
        icon = QApplication::style()->standardIcon(fallback);
    setIcon(icon);
    setIconSize(QSize(24, 24));
    setToolTip(tool_tip);
    // The status-bar text equals the tool tip.
    setStatusTip(tool_tip);
    // The four navigation buttons have no caption and become squares of 32 by 32 around the
    // 24-pixel icon.
    if (caption.isEmpty())
        setFixedSize(32, 32);
    // Qt calls slots in the order they were connected, so a connection that a subclass makes in
    // its own constructor, as cmdsave does, runs after the action.
    connect(this, &QPushButton::clicked, this, &PictureButton::run);
}

void PictureButton::run()
{
    if (click_)
        click_();
    else
        Click();
}

// The picture is a bare literal and the fallback a bare enumerator name, both completed by the
// macro; caption and tip are whole expressions, so a button without a caption can pass QString().
// cmdsave is written out because its constructor has a body.
#define KIV_BUTTON(name, picture, fallback, caption, tip)                                          \
    name::name(QWidget* parent)                                                                    \
        : PictureButton(QStringLiteral(picture), QStyle::fallback, caption, tip, parent)           \
    {                                                                                              \
    }

KIV_BUTTON(cmdnote, "note.bmp", SP_FileIcon, QStringLiteral("Poznámka"), QStringLiteral("Poznámka"))
KIV_BUTTON(cmdfiltr, "filtr.bmp", SP_FileDialogDetailedView, QStringLiteral("Filtr"),
    QStringLiteral("Filtr položek"))
KIV_BUTTON(cmdfind, "find.bmp", SP_FileDialogContentsView, QStringLiteral("Hledat"),
    QStringLiteral("Hledání záznamu"))
KIV_BUTTON(cmdhelp, "help.bmp", SP_DialogHelpButton, QStringLiteral("Nápověda"),
    QStringLiteral("Nápověda"))
KIV_BUTTON(cmdnew, "new.bmp", SP_FileIcon, QStringLiteral("&Nový"), QStringLiteral("Nový záznam"))
KIV_BUTTON(cmdpreview, "preview.bmp", SP_FileDialogInfoView, QStringLiteral("Náhled"),
    QStringLiteral("Náhled na obrazovku"))
KIV_BUTTON(cmdprint, "print.bmp", SP_ComputerIcon, QStringLiteral("Tisk"),
    QStringLiteral("Tisk na tiskárnu"))
cmdsave::cmdsave(QWidget* parent)
    : PictureButton(QStringLiteral("save.bmp"), QStyle::SP_DialogSaveButton,
        QStringLiteral("&Uložit"), QStringLiteral("Uložit záznam"), parent)
{
    // Connected after the save itself: runs once the form has done its work.
    connect(this, &QPushButton::clicked, this, [this] { settle_focus_after_save(this); });
}
KIV_BUTTON(cmdstorno, "storno.bmp", SP_DialogCancelButton, QStringLiteral("Storno"),
    QStringLiteral("Storno "))
KIV_BUTTON(
    cmdsum, "sum.bmp", SP_FileDialogListView, QStringLiteral("Součet"), QStringLiteral("Součty"))
KIV_BUTTON(cmdcopy, "copy.bmp", SP_FileLinkIcon, QStringLiteral("Kopie"), QStringLiteral("Kopie"))
KIV_BUTTON(cmdedit, "edit.bmp", SP_FileDialogListView, QStringLiteral("Editovat"),
    QStringLiteral("Editovat"))
KIV_BUTTON(cmdemail, "email.bmp", SP_DirLinkIcon, QStringLiteral("E-mail"),
    QStringLiteral("Odeslíní emailu"))
KIV_BUTTON(cmdexcel, "excel.bmp", SP_FileDialogDetailedView, QStringLiteral("Excel"),
    QStringLiteral("MS Excel"))
KIV_BUTTON(cmdbottom, "bottom.bmp", SP_ArrowDown, QString(), QStringLiteral("Poslední záznam"))
KIV_BUTTON(
    cmdclose, "close.bmp", SP_DialogCloseButton, QStringLiteral("Konec"), QStringLiteral("Konec"))
KIV_BUTTON(cmdtop, "top.bmp", SP_ArrowUp, QString(), QStringLiteral("První záznam"))
KIV_BUTTON(
    cmddelete, "delete.bmp", SP_TrashIcon, QStringLiteral("Vymazat"), QStringLiteral("Vymazat"))
KIV_BUTTON(
    cmdskipminus, "skipminus.bmp", SP_ArrowLeft, QString(), QStringLiteral("Krok o záznam vzad"))
KIV_BUTTON(
    cmdskipplus, "skipplus.bmp", SP_ArrowRight, QString(), QStringLiteral("Krok o záznam vpřed"))
#undef KIV_BUTTON

namespace {

// The table the form has selected, moved by `move`; then the form shows the new row.
void move_selected(QWidget* button, const std::function<void(db::Cursor&)>& move)
{
    BaseForm* form = form_of(button);
    if (!form)
        return;
    db::Cursor cursor = form->selected();
    // On a form without an open table the button does nothing and shows no message.
    if (!cursor.is_open())
        return;
    move(cursor);
    form->Refresh();
}

} // namespace

void cmdtop::Click()
{
    move_selected(this, [](db::Cursor& c) { go_top(c); });
}

void cmdbottom::Click()
{
    move_selected(this, [](db::Cursor& c) { go_bottom(c); });
}

void cmdskipminus::Click()
{
    move_selected(this, [](db::Cursor& c) { skip_minus(c, messages()); });
}

void cmdskipplus::Click()
{
    move_selected(this, [](db::Cursor& c) { skip_plus(c, messages()); });
}

// The button only names the move: neither its Click nor a replacement from set_click is run. A
// null button matches no cast and gives false.
bool move_by_button(const PictureButton* button, db::Cursor& cursor, common::MessagePort& messages)
{
    if (qobject_cast<const cmdtop*>(button))
        go_top(cursor);
    else if (qobject_cast<const cmdbottom*>(button))
        go_bottom(cursor);
    else if (qobject_cast<const cmdskipminus*>(button))
        skip_minus(cursor, messages);
    else if (qobject_cast<const cmdskipplus*>(button))
        skip_plus(cursor, messages);
    else
        return false;
    return true;
}

// The index is taken as given, not clamped. With count 5, cmdskipplus turns 3 into 4; at 4 the
// test 4 + 1 < 5 fails, so the message shows and 4 comes back. cmdskipminus at 0 likewise returns
// 0.
int list_move_by_button(
    const PictureButton* button, int index, int count, common::MessagePort& messages)
{
    // Tested before the button, so a step in an empty list gives -1 without a message.
    if (count <= 0)
        return -1;
    const auto end = [&](const QString& text, int stay) {
        messages.message(text, QStringLiteral("Hlášení"), MessageIcon::information,
            common::MessageButtons::ok, 1, 2);
        return stay;
    };
    if (qobject_cast<const cmdtop*>(button))
        return 0;
    if (qobject_cast<const cmdbottom*>(button))
        return count - 1;
    if (qobject_cast<const cmdskipminus*>(button))
        return index > 0 ? index - 1 : end(QStringLiteral("První záznam "), 0);
    if (qobject_cast<const cmdskipplus*>(button))
        return index + 1 < count ? index + 1 : end(QStringLiteral("Poslední záznam"), count - 1);
    return index;
}

void cmdclose::Click()
{
    if (BaseForm* form = form_of(this))
        form->release();
}

bool is_destructive_control(const QWidget* control)
{
    // Null counts as not destructive: the cast gives null, and the second test stops before
    // property() is called.
    return qobject_cast<const cmddelete*>(control) != nullptr
        || (control && control->property("kiv_destructive").toBool());
}

void settle_focus_after_save(QWidget* save_button)
{
    QWidget* window = save_button->window();
    QWidget* focus = window->focusWidget();
    // Tab must be able to reach the control, so labels and click-only controls are passed over, as
    // is anything in another window.
    const auto usable = [window](QWidget* w) {
        return w && w->window() == window && w->isVisible() && w->isEnabled()
            && (w->focusPolicy() & Qt::TabFocus) && !is_destructive_control(w);
    };
    // If the save has already put the focus on a usable control, that choice is kept.
    if (focus && focus != save_button && usable(focus))
        return;
    if (focus == save_button && save_button->isEnabled() && save_button->isVisible())
        return;
    // The form's list first, else the next harmless control after the save button.
    if (BaseForm* form = form_of(save_button))
        if (QWidget* list = form->list_control(); usable(list)) {
            list->setFocus(Qt::OtherFocusReason);
            return;
        }
    // The focus chain is a ring, so the walk ends when it comes round to the save button again.
    for (QWidget* w = save_button->nextInFocusChain(); w && w != save_button;
         w = w->nextInFocusChain())
        if (usable(w)) {
            w->setFocus(Qt::OtherFocusReason);
            return;
        }
    // With no usable control left, no focus is better than a delete control that the next key
    // press could trigger.
    if (focus && is_destructive_control(focus))
        focus->clearFocus();
}

void cmddelete::Click()
{
    if (BaseForm* form = form_of(this))
        form->delete_with_confirmation(form->selected(), form->record_name());
}

void go_top(db::Cursor& cursor)
{
    cursor.first();
}

void go_bottom(db::Cursor& cursor)
{
    cursor.last();
}

namespace {

// Text and arguments match what list_move_by_button shows at its first record; change both
// together, so that walking a table and walking a list look alike. The same holds for tell_last.
void tell_first(common::MessagePort& port)
{
    port.message(QStringLiteral("První záznam "), QStringLiteral("Hlášení"),
        MessageIcon::information, common::MessageButtons::ok, 1, 2);
}

void tell_last(common::MessagePort& port)
{
    port.message(QStringLiteral("Poslední záznam"), QStringLiteral("Hlášení"),
        MessageIcon::information, common::MessageButtons::ok, 1, 2);
}

} // namespace

// After a failed step the cursor is put on the end row explicitly, so the result does not depend
// on where prev() left it. On the first of three rows, prev() fails, the message shows and first()
// settles on row one again; skip_plus mirrors this with last().
void skip_minus(db::Cursor& cursor, common::MessagePort& port)
{
    if (cursor.prev())
        return;
    tell_first(port);
    cursor.first();
}

void skip_plus(db::Cursor& cursor, common::MessagePort& port)
{
    if (cursor.next())
        return;
    tell_last(port);
    cursor.last();
}

} // namespace kiv::libs
