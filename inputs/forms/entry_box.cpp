#include "inputs/forms/entry_box.h"

#include "libs/control_source.h"

#include <QFocusEvent>
#include <QKeyEvent>

namespace kiv::inputs::forms {

EntryBox::EntryBox(db::FieldType type, QWidget* parent, int decimals)
    : libs::txt(parent)
    , type_(type)
    , decimals_(decimals)
{
    if (type_ == db::FieldType::number) {
        setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // A six-figure amount unless the form gives the room of its field.
        set_number_room(6, std::max(0, decimals));
    }
}

void EntryBox::set_value_source(
    std::function<db::Value()> read, std::function<void(const db::Value&)> write)
{
    read_ = std::move(read);
    write_ = std::move(write);
}

void EntryBox::Refresh()
{
    if (read_)
        show_text(
            libs::value_to_text(type_, read_(), type_ == db::FieldType::number ? decimals_ : -1));
}

bool EntryBox::leave()
{
    if (leaving_ || isReadOnly() || !isEnabled())
        return true;
    leaving_ = true;
    QString why;
    const std::optional<db::Value> value = libs::text_to_value(type_, text(), &why, decimals_);
    if (!value) {
        libs::refuse_input(this, why);
        leaving_ = false;
        return false;
    }
    if (write_)
        write_(*value);
    Refresh();
    leaving_ = false;
    emit Left();
    return true;
}

void EntryBox::focusInEvent(QFocusEvent* event)
{
    libs::txt::focusInEvent(event);
    if (!isReadOnly() && isEnabled())
        emit Entered();
}

void EntryBox::focusOutEvent(QFocusEvent* event)
{
    libs::txt::focusOutEvent(event);
    // A message box of the form's own does not count as leaving the box, nor the cursor being
    // taken back into a box whose value was refused.
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason
        && !libs::focus_returning())
        leave();
}

void EntryBox::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        focusNextChild();
        event->accept();
        return;
    }
    libs::txt::keyPressEvent(event);
}

} // namespace kiv::inputs::forms
