// What the personnel forms share: the user's rights from the login, the information box titled
// "Hlášení", a text box with a test when it is left, a box typed through the mask "99/99", and
// the four-column choice of an employee.
#pragma once

#include "common/message_port.h"
#include "libs/controls.h"
#include "personnel/core/rights.h"
#include "platform/db/cursor.h"
#include "platform/db/store_result.h"

#include <functional>

namespace kiv::personnel::forms {

// The rights of the logged-in user (none when nobody is logged in).
Rights current_rights();

// A box titled "Hlášení" with OK.
void hlaseni(const QString& text, common::MessageIcon icon = common::MessageIcon::information);
// A question titled "Hlášení" with Yes and No; true for Yes.
bool hlaseni_yes(const QString& text, common::MessageIcon icon, int default_button);
// A question "Hlášení" whose Yes deletes or overwrites data: "Ne" is the default.
bool hlaseni_destructive(const QString& text, common::MessageIcon icon);

// Tells the user that a store of `table` (its record `recno`) was refused, with a beep, as the
// save routine words its refusals; `before` opens the message when given.
void report_refused_store(const QString& table, std::int64_t recno, const db::StoreResult& refusal,
    const QString& before = {});

// A house text box that runs a form's test when the user leaves it (after the edit went to
// its source); a test that says no keeps the cursor in the box. Not run while read-only.
class LeaveCheckedTxt : public libs::txt
{
    Q_OBJECT
public:
    explicit LeaveCheckedTxt(QWidget* parent = nullptr);
    std::function<bool()> on_leave;
    // Set by the source when it refused the typed value (it said why): the cursor stays.
    bool refused = false;
    bool leave();

protected:
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool leaving_ = false;
};

// A box typed through the mask "99/99": a text of four characters (day and month, "DDMM") or a
// whole number of two two-digit parts (years × 100 + months); a right click opens the edit
// shortcut menu.
class MaskedPairBox : public QLineEdit, public libs::BoundControl
{
    Q_OBJECT
public:
    enum class Kind { text, number };
    MaskedPairBox(Kind kind, QWidget* parent = nullptr);

protected:
    void show_value(const db::Value& value) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void take_edit();
    Kind kind_;
    QString shown_;
};

// A drop-down list of employees, one item each: number, first name, surname and cost centre;
// the item's data is the number. Nothing is chosen when it is filled.
class EmployeeChoice : public libs::cbo
{
    Q_OBJECT
public:
    explicit EmployeeChoice(QWidget* parent = nullptr);
    // The rows of `kmen` the cursor lets through, in its order.
    void fill(const db::Cursor& kmen);
    // The chosen number, 0 when none.
    int chosen() const;
    void choose_none();
    // Makes the employee with this number the chosen one, when he is listed.
    bool choose(int cprac);
};

} // namespace kiv::personnel::forms
