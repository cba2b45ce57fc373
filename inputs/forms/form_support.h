// What the payroll-input forms share: the user's rights from the login, the boxes titled
// "Hlášení", the store of every changed row of a table at once through the save routine, and
// the captions of the entry forms.
#pragma once

#include "common/message_port.h"
#include "libs/forms.h"
#include "personnel/core/rights.h"
#include "personnel/forms/form_helpers.h"

class QLabel;

namespace kiv::inputs::forms {

// The user's rights and the boxes titled "Hlášení", as the personnel forms have them.
using personnel::forms::current_rights;
using personnel::forms::hlaseni;
using personnel::forms::hlaseni_destructive;
using personnel::forms::hlaseni_yes;

// Stores every buffered change of `table` (table buffering) through the form's save routine,
// whichever row is current: the routine is run on a changed row, so that the changes of the
// other rows are not left in the buffer. True when everything was stored (or nothing changed).
bool store_all_rows(libs::BaseForm& form, db::Cursor table);

// The caption of `buddy`, which its shortcut letter moves to.
QLabel* caption(const QString& text, QWidget* buddy, QWidget* parent);

} // namespace kiv::inputs::forms
