/*
 * Runs a code list over one table and the fixed-size window that edits its entries. The
 * constructor opens the cursor, hands it to the grid and leaves the three change buttons disabled;
 * Init() then asks the subclass for the right and sets them. The edit window is built hidden and
 * filled anew by open(). It swallows Escape and close requests, so the code behind its buttons has
 * to hide it, and end_edit() does that along with bringing the list up to date.
 */
#include "libs/code_list_form.h"

#include "libs/work_area.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace kiv::libs {

CodeListForm::CodeListForm(
    const QString& table, const CodeColumn& code, const CodeColumn& name, QWidget* parent)
    : frm9(parent)
    , name_field_(name.field)
{
    table_ = open_table(table);
    table_.set_order(code.field);
    // Which row comes first depends on the order, so the order is set before this move.
    table_.first();
    select(table_);
    Grd1->set_cursor(table_, { { code.field, code.caption }, { name.field, name.caption } });
    Cbo1->setToolTip(QStringLiteral("Třídění"));
    set_orders({ { code.caption, code.field }, { name.caption, name.field } }, true);
    // Disabled in the layout; Init enables them for a user with the right.
    Cmdnew1->setEnabled(false);
    Cmdedit1->setEnabled(false);
    Cmddelete1->setEnabled(false);
}

void CodeListForm::Init()
{
    frm9::Init();
    enable_buttons();
}

void CodeListForm::enable_buttons()
{
    // may_change() is pure virtual and can't be asked from the base constructor, where the derived
    // part does not exist yet.
    const bool may = may_change();
    Cmdnew1->setEnabled(may);
    Cmdedit1->setEnabled(may);
    Cmddelete1->setEnabled(may);
}

void CodeListForm::end_edit(QWidget* edit_window)
{
    enable_buttons();
    // hide() and not close(): a CodeEditWindow ignores close requests and would stay open.
    edit_window->hide();
    Refresh();
    focus_list();
}

QString CodeListForm::record_name() const
{
    return table_.text(name_field_).trimmed();
}

void CodeListForm::after_delete()
{
    table_.first();
    Refresh();
    focus_list();
}

void CodeListForm::Cbo1_Valid()
{
    apply_chosen_order();
}

CodeEditWindow::CodeEditWindow(QWidget* owner, const QString& name, Qt::WindowModality modality,
    const CodeBox& code, const CodeBox& text)
    : QDialog(owner,
        Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
            | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(name);
    setWindowModality(modality);
    auto* layout = new QVBoxLayout(this);
    auto* fields = new QFormLayout;
    layout->addLayout(fields);
    code_box_ = new txt(this);
    code_box_->setObjectName(code.name);
    code_box_->set_max_length(code.width);
    text_box_ = new txt(this);
    text_box_->setObjectName(text.name);
    text_box_->set_max_length(text.width);
    fields->addRow(code.caption, code_box_);
    fields->addRow(text.caption, text_box_);
    auto* buttons = new QHBoxLayout;
    layout->addLayout(buttons);
    Cmdsave1 = new cmdsave(this);
    Cmdsave1->setObjectName(QStringLiteral("Cmdsave1"));
    Cmdstorno1 = new cmdstorno(this);
    Cmdstorno1->setObjectName(QStringLiteral("Cmdstorno1"));
    buttons->addStretch(1);
    buttons->addWidget(Cmdsave1);
    buttons->addWidget(Cmdstorno1);
    caption_room_ = new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Minimum);
    layout->addItem(caption_room_);
    // With this constraint the window takes the layout's size hint, so it can be widened only from
    // inside the layout, by the spacer.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    hide();
}

void CodeEditWindow::open(
    const QString& title, const QString& code, const QString& text, txt* focus)
{
    setWindowTitle(title);
    code_box_->setText(code);
    text_box_->setText(text);
    show();
    focus->setFocus(Qt::OtherFocusReason);
}

void CodeEditWindow::showEvent(QShowEvent* event)
{
    caption_room_->changeSize(caption_room(windowTitle(), false), 0);
    // A spacer in a layout does not report its new size; without this the layout would keep the
    // width of the previous caption.
    layout()->invalidate();
    QDialog::showEvent(event);
}

void CodeEditWindow::keyPressEvent(QKeyEvent* event)
{
    // Only Save and Storno close the window.
    if (event->key() == Qt::Key_Escape) {
        // QDialog would answer Escape with reject() and hide the window without Save or Storno.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void CodeEditWindow::closeEvent(QCloseEvent* event)
{
    event->ignore();
}

} // namespace kiv::libs
