/*
 * Gives the personnel forms their message boxes, the rights of the logged-in user and three input
 * controls. Both text controls work on `editingFinished`: `LeaveCheckedTxt` emits it on leaving,
 * so that the source takes the edit before the form's own test runs, and `MaskedPairBox` turns the
 * masked text into a value, stores it and reads it back. `EmployeeChoice` keeps the employee
 * number as item data, so the number is never parsed out of the visible line.
 */
#include "personnel/forms/form_helpers.h"

#include "common/app_context.h"
#include "libs/form_context.h"
#include "libs/save_routine.h"
#include "personnel/forms/txdata.h"

#include <QFocusEvent>

namespace kiv::personnel::forms {

using common::MessageAnswer;
using common::MessageButtons;
using common::MessageIcon;

Rights current_rights()
{
    const common::AppContext* context = libs::app_context();
    if (!context)
        return {};
    return { context->globals.gloprkiv, context->globals.gloprstrd };
}

void hlaseni(const QString& text, MessageIcon icon)
{
    libs::messages().message(text, QStringLiteral("Hlášení"), icon);
}

bool hlaseni_destructive(const QString& text, MessageIcon icon)
{
    return libs::messages().confirm_destructive(text, QStringLiteral("Hlášení"), icon);
}

bool hlaseni_yes(const QString& text, MessageIcon icon, int default_button)
{
    return libs::messages().message(
               text, QStringLiteral("Hlášení"), icon, MessageButtons::yes_no, default_button)
        == MessageAnswer::yes;
}

void report_refused_store(
    const QString& table, std::int64_t recno, const db::StoreResult& refusal, const QString& before)
{
    libs::report_refused_store(libs::messages(), libs::store_label(table, recno), refusal, before);
}

// --- LeaveCheckedTxt --------------------------------------------------------------------------

LeaveCheckedTxt::LeaveCheckedTxt(QWidget* parent)
    : libs::txt(parent)
{
    // A value refused on Enter keeps no hold on the cursor: it is still in the box.
    connect(this, &QLineEdit::editingFinished, this, [this] {
        if (hasFocus() && !leaving_)
            refused = false;
    });
}

// `refused` is read after the emit, because the source sets it while handling the signal; a
// refusal skips `on_leave`. `leaving_` keeps the constructor's handler from clearing the flag too
// early and lets a nested call return true at once.
bool LeaveCheckedTxt::leave()
{
    if (isReadOnly() || leaving_)
        return true;
    leaving_ = true;
    emit editingFinished(); // the edit goes to its source first
    bool ok = !refused;
    refused = false;
    if (ok && on_leave)
        ok = on_leave();
    leaving_ = false;
    return ok;
}

void LeaveCheckedTxt::focusOutEvent(QFocusEvent* event)
{
    libs::txt::focusOutEvent(event);
    const Qt::FocusReason r = event->reason();
    // Another window, a popup or the menu bar takes the focus only for a while, so the test does
    // not run for them.
    if (r == Qt::ActiveWindowFocusReason || r == Qt::PopupFocusReason || r == Qt::MenuBarFocusReason
        || libs::focus_returning())
        return;
    if (!leave())
        libs::keep_focus_in(this);
}

// --- MaskedPairBox ----------------------------------------------------------------------------

MaskedPairBox::MaskedPairBox(Kind kind, QWidget* parent)
    : QLineEdit(parent)
    , kind_(kind)
{
    setInputMask(QStringLiteral("00/00"));
    connect(this, &QLineEdit::editingFinished, this, &MaskedPairBox::take_edit);
}

void MaskedPairBox::contextMenuEvent(QContextMenuEvent* event)
{
    if (!libs::open_edit_menu(this))
        QLineEdit::contextMenuEvent(event);
}

void MaskedPairBox::show_value(const db::Value& value)
{
    // The text "0512" shows as "05/12". The number 1203 shows as "12/03", 3 as "00/03" and 0 as an
    // empty box.
    if (kind_ == Kind::text) {
        const QString t = value.text();
        setText(t.left(2) + u'/' + t.mid(2, 2));
    } else {
        const std::int64_t n = value.integer();
        setText(n == 0 ? QString()
                       : QStringLiteral("%1/%2")
                             .arg(n / 100, 2, 10, QLatin1Char('0'))
                             .arg(n % 100, 2, 10, QLatin1Char('0')));
    }
    // Read back from the box because the mask shapes the text: an empty box gives "/". `take_edit`
    // compares with this to see whether anything was typed.
    shown_ = text();
}

void MaskedPairBox::take_edit()
{
    if (!source_.is_set() || isReadOnly() || text() == shown_)
        return;
    const QStringList parts = text().split(u'/');
    const QString first = parts.value(0).trimmed();
    const QString second = parts.value(1).trimmed();
    if (kind_ == Kind::text) {
        // A single digit is padded on the left, so "5/12" becomes "0512". One empty part becomes
        // "00"; the value is cleared only when both are empty.
        const QString ddmm = first.isEmpty() && second.isEmpty()
            ? QString()
            : first.rightJustified(2, u'0') + second.rightJustified(2, u'0');
        if (store_value(db::Value(ddmm)))
            show_value(source_.read());
        return;
    }
    // An empty part counts as 0, so "12/3" gives 1203 and an empty box gives 0.
    const int value = first.toInt() * 100 + second.toInt();
    if (store_value(db::Value(decimal::Decimal(value))))
        show_value(source_.read());
}

// --- EmployeeChoice ---------------------------------------------------------------------------

EmployeeChoice::EmployeeChoice(QWidget* parent)
    : libs::cbo(parent)
{
    setMinimumContentsLength(40);
}

void EmployeeChoice::fill(const db::Cursor& kmen)
{
    clear();
    for (const db::Row& r : kmen.rows()) {
        const int cprac = int(r.value(u"cprac").integer());
        addItem(QStringLiteral("%1  %2  %3  %4")
                    .arg(cprac, 4)
                    .arg(r.value(u"jmeno").text().trimmed(), r.value(u"prijmeni").text().trimmed(),
                        r.value(u"cstred").text().trimmed()),
            cprac);
    }
    // Qt makes the first item added to an empty list the current one, so the choice is cleared
    // after filling.
    setCurrentIndex(-1);
}

int EmployeeChoice::chosen() const
{
    return currentIndex() < 0 ? 0 : currentData().toInt();
}

void EmployeeChoice::choose_none()
{
    setCurrentIndex(-1);
}

bool EmployeeChoice::choose(int cprac)
{
    // An unlisted number gives -1, which also drops the earlier choice; `chosen` then returns 0.
    const int i = findData(cprac);
    setCurrentIndex(i);
    return i >= 0;
}

} // namespace kiv::personnel::forms
