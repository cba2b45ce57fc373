/*
 * Saves a table's buffered rows through the form's own save routine and makes captions tied to
 * their boxes.
 */
#include "inputs/forms/form_support.h"

#include "common/app_context.h"
#include "libs/form_context.h"

namespace kiv::inputs::forms {

using common::MessageAnswer;
using common::MessageButtons;
using common::MessageIcon;

bool store_all_rows(libs::BaseForm& form, db::Cursor table)
{
    // A closed cursor counts as stored, so callers need not check it first.
    if (!table.is_open() || !table.any_changed())
        return true;
    const db::Bookmark here = table.bookmark();
    if (!table.changed()) {
        const QList<std::int64_t> changed = table.changed_recnos();
        if (!changed.isEmpty())
            table.go_to(changed.first());
    }
    form.select(table);
    const bool stored = form.ulozit_ok();
    // The cursor goes back to the row it stood on, whether or not the save succeeded.
    table.go_to(here);
    return stored;
}

QLabel* caption(const QString& text, QWidget* buddy, QWidget* parent)
{
    auto* l = new libs::lbl(text, parent);
    l->setBuddy(buddy);
    return l;
}

} // namespace kiv::inputs::forms
