/*
 * Text boxes that write their edit to a bound source and can hold the focus when a test fails.
 * Leaving a box runs focusOutEvent(), then leave(), which stores the edit through take_edit(),
 * asks own_test() and last the form's on_leave. shown_ holds the text as last displayed, and
 * comparing with it decides whether there is an edit to store. The birth-number box changes only
 * how text and value are converted and which test of its own it runs.
 */
#include "personnel/forms/txdata.h"

#include "libs/form_context.h"
#include "common/birth_number.h"
#include "common/message_port.h"

#include <QFocusEvent>
#include <QPointer>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>

namespace kiv::personnel::forms {

using common::MessageAnswer;
using common::MessageButtons;
using common::MessageIcon;

namespace {

// The length Qt gives a QLineEdit by default. Here it means no limit, which max_length() reports
// as 0.
constexpr int line_edit_unlimited = 32767;

// The cursor leaves a box for another control, not for a message box or a menu of its own.
bool leaves_for_another_control(Qt::FocusReason reason)
{
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason
        && reason != Qt::MenuBarFocusReason;
}

} // namespace

// --- txdata ---------------------------------------------------------------------------------

txdata::txdata(QWidget* parent) : QLineEdit(parent)
{
    setContextMenuPolicy(Qt::NoContextMenu);
    connect(this, &QLineEdit::editingFinished, this, &txdata::take_edit);
}

int txdata::max_length() const
{
    return maxLength() == line_edit_unlimited ? 0 : maxLength();
}

void txdata::set_max_length(int length)
{
    setMaxLength(length <= 0 ? line_edit_unlimited : length);
}

void txdata::Init()
{
    // A limit set earlier by the form wins: the automatic one applies only while there is none.
    if (lautomaxlength && max_length() == 0 && source_.is_set())
        set_max_length(source_.automatic_max_length());
}

void txdata::show_value(const db::Value& value)
{
    setText(libs::value_to_text(source_.type(), value, source_.decimals()));
    // What the box shows: a masked box's text() drops the blanks typed into the mask.
    shown_ = displayText();
}

db::Value txdata::typed_value() const
{
    return db::Value(text());
}

void txdata::take_edit()
{
    // Return and leaving the box can both lead here for the same edit. After a successful store
    // show_value() renews shown_, so the second call finds no change and stops.
    if (!source_.is_set() || isReadOnly() || displayText() == shown_)
        return;
    db::Value v = typed_value();
    // Text and memo take the typed value as it is. Other types must parse first; if they do not,
    // the source keeps its old value.
    if (source_.type() != db::FieldType::text && source_.type() != db::FieldType::memo) {
        QString why;
        std::optional<db::Value> typed = libs::text_to_value(source_.type(), text(), &why, source_.decimals());
        if (!typed) {
            libs::refuse_input(this, why);
            return;
        }
        v = *typed;
    }
    // Reads back from the source, so the box shows the value in its stored form. After a failed
    // store the typed text stays and still counts as an edit.
    if (store_value(v))
        show_value(source_.read());
}

void txdata::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    // Delayed until the current event is done, because a mouse press that brought the focus would
    // otherwise set the cursor and drop the selection.
    QTimer::singleShot(0, this, [this] { selectAll(); });
}

void txdata::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // leave() stands last so that its messages and stores happen only on a real move to another
    // control, not while the focus is being put back.
    if (leaves_for_another_control(event->reason()) && !libs::focus_returning() && !leave())
        libs::keep_focus_in(this);
}

bool txdata::leave()
{
    if (isReadOnly() || leaving_)
        return true;
    // A message shown by a test takes the focus for a moment; that is no second leaving.
    leaving_ = true;
    // The edit is stored before the tests, so on_leave can read the new value from the source. It
    // is not asked when own_test() has already said no.
    take_edit();
    bool ok = own_test();
    if (ok && on_leave)
        ok = on_leave();
    leaving_ = false;
    return ok;
}

// --- rodcis ---------------------------------------------------------------------------------

rodcis::rodcis(QWidget* parent) : txdata(parent)
{
    lautomaxlength = false;
    // The mask fixes the length, so no automatic maximum is needed. A 0 in it permits a digit
    // without requiring one, which lets a nine-digit number be entered.
    setInputMask(QStringLiteral("000000/0000"));
    setContextMenuPolicy(Qt::DefaultContextMenu);
}

void rodcis::contextMenuEvent(QContextMenuEvent* event)
{
    if (!libs::open_edit_menu(this))
        QLineEdit::contextMenuEvent(event);
}

QString rodcis::value() const
{
    // The positions as shown: a blank typed before or inside the digits stays one, so that
    // such a number counts as invalid instead of closing up into another number.
    return common::birth_number_from_mask(displayText());
}

QString rodcis::getpohlavi() const
{
    return common::getpohlavi(value());
}

QDate rodcis::getdatumnar() const
{
    return common::getdatumnar(value());
}

bool rodcis::validrc() const
{
    return common::validrc(value());
}

bool rodcis::getcizinec() const
{
    return common::getcizinec(value());
}

bool rodcis::Valid()
{
    // The decision is made in common; this method only shows it. A warning passes on Yes, a
    // refusal keeps the cursor after its message.
    const common::BirthNumberLeave test
        = common::rodcis_valid(value(), isReadOnly(), ltestrc, lonlywarn);
    switch (test.action) {
    case common::BirthNumberLeave::Action::Leave:
        return true;
    case common::BirthNumberLeave::Action::AskContinue:
        libs::messages().beep();
        return libs::messages().message(test.text, test.title, MessageIcon::question,
                   MessageButtons::yes_no, 2, test.timeout_seconds)
            == MessageAnswer::yes;
    case common::BirthNumberLeave::Action::Refuse:
        libs::messages().beep();
        libs::messages().message(test.text, test.title, MessageIcon::warning,
            MessageButtons::ok, 1, test.timeout_seconds);
        return false;
    }
    return true;
}

void rodcis::show_value(const db::Value& value)
{
    // The mask first lays out the number; the text as displayed then goes through the base method,
    // which records shown_. Without that record an untouched box would look edited.
    setText(common::birth_number_to_mask(value.text()));
    txdata::show_value(db::Value(displayText()));
}

db::Value rodcis::typed_value() const
{
    return db::Value(value());
}

} // namespace kiv::personnel::forms
