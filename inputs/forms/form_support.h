// What the payroll-input forms share: the user's rights from the login, the boxes titled
// "Hlášení", the store of every changed row of a table at once through the save routine, and
// the captions of the entry forms.
#pragma once

#include "common/message_port.h"
#include "libs/forms.h"
#include "personnel/core/rights.h"

class QLabel;

namespace kiv::inputs::forms {

// The rights of the logged-in user (none when nobody is logged in).
personnel::Rights current_rights();

// A box titled "Hlášení" with OK.
void hlaseni(const QString& text, common::MessageIcon icon = common::MessageIcon::information);
// A question titled "Hlášení" with Yes and No; true for Yes.
bool hlaseni_yes(const QString& text, common::MessageIcon icon, int default_button);
// A question "Hlášení" whose Yes deletes or overwrites data: "Ne" is the default.
bool hlaseni_destructive(const QString& text, common::MessageIcon icon);

// Stores every buffered change of `table` (table buffering) through the form's save routine,
// whichever row is current: the routine is run on a changed row, so that the changes of the
// other rows are not left in the buffer. True when everything was stored (or nothing changed).
bool store_all_rows(libs::BaseForm& form, db::Cursor table);

// The caption of `buddy`, which its shortcut letter moves to.
QLabel* caption(const QString& text, QWidget* buddy, QWidget* parent);

} // namespace kiv::inputs::forms
