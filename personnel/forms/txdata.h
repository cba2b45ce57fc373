// The special text boxes of the record forms:
//   txdata  a plain text box with the house settings (the whole text selected on entry, the
//           maximum length from the bound text), without the edit shortcut menu;
//   rodcis  the birth-number box: typed through the mask "999999/9999", holding the digits
//           without the slash, tested when the user leaves it; a right click opens the edit
//           shortcut menu.
// Both run a form's own test when the user leaves them (`on_leave`); a test that says no keeps
// the cursor in the box.
#pragma once

#include "libs/controls.h"

#include <QDate>
#include <QLineEdit>

#include <functional>

namespace kiv::personnel::forms {

class txdata : public QLineEdit, public libs::BoundControl
{
    Q_OBJECT
public:
    explicit txdata(QWidget* parent = nullptr);

    bool lautomaxlength = true;
    int max_length() const;
    void set_max_length(int length);
    void Init() override;

    // The form's test when the user leaves the box (after the edit went to the source): false
    // keeps the cursor in it. Not run while the box is read-only.
    std::function<bool()> on_leave;
    // Runs the tests of leaving the box as when the user leaves it; false: the cursor stays.
    bool leave();

protected:
    void show_value(const db::Value& value) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    // The box's own test when it is left, before the form's; true lets the cursor go.
    virtual bool own_test() { return true; }
    // The value of the typed text.
    virtual db::Value typed_value() const;
    void take_edit();

private:
    QString shown_;
    bool leaving_ = false;
};

class rodcis : public txdata
{
    Q_OBJECT
public:
    explicit rodcis(QWidget* parent = nullptr);

    // Test the number when the user leaves the box.
    bool ltestrc = true;
    // On an invalid number only warn (a question whose Yes lets the user go on).
    bool lonlywarn = true;

    // The box's value: the ten positions without the slash ("123456789 " for nine digits).
    QString value() const;
    QString getpohlavi() const;
    QDate getdatumnar() const;
    bool validrc() const;
    bool getcizinec() const;
    // The test on leaving: a read-only box, a box with `ltestrc` off and a valid number pass;
    // otherwise a beep and the question or the refusal of an invalid birth number.
    bool Valid();

protected:
    void show_value(const db::Value& value) override;
    bool own_test() override { return Valid(); }
    db::Value typed_value() const override;
    void contextMenuEvent(QContextMenuEvent* event) override;
};

} // namespace kiv::personnel::forms
