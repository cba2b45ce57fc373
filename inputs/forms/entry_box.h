// The text box of the entry forms that edits a working value of the form (a number, a date or a
// text) rather than a table field, and tells the form each time the clerk leaves it, whether or
// not the value changed, so that the form's rule for that box runs. A typed text that is no
// number (or no date) is refused with a Czech message and the value stays as it was: it never
// counts as 0 and the rule does not run on it.
#pragma once

#include "libs/controls.h"
#include "platform/db/value.h"

#include <functional>

namespace kiv::inputs::forms {

class EntryBox : public libs::txt
{
    Q_OBJECT
public:
    // `decimals`: places shown of a number.
    explicit EntryBox(db::FieldType type, QWidget* parent = nullptr, int decimals = 2);

    // Where the value lives: read when the box is refreshed, written when a typed text is taken.
    void set_value_source(
        std::function<db::Value()> read, std::function<void(const db::Value&)> write);
    db::FieldType value_type() const { return type_; }

    // Shows the working value.
    void Refresh() override;

    // The clerk leaves the box: the typed text is taken (an unchanged text is taken as it is)
    // and Left() follows. False when the text was refused; the value then stays and Left() does
    // not follow. Nothing happens while the box is read-only or disabled.
    bool leave();

signals:
    void Entered();
    void Left();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    // Enter moves on to the next box, as Tab does.
    void keyPressEvent(QKeyEvent* event) override;

private:
    db::FieldType type_;
    int decimals_;
    std::function<db::Value()> read_;
    std::function<void(const db::Value&)> write_;
    bool leaving_ = false;
};

} // namespace kiv::inputs::forms
