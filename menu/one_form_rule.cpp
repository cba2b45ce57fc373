/*
 * Decides whether a work form is open. open_form_names() collects the names of the existing forms
 * and PUSTIT counts those that are not the launcher; a count other than zero makes
 * FormRegistry::run() call refuse_second_form().
 */
#include "menu/one_form_rule.h"

#include "libs/forms.h"
#include "menu/launcher.h"
#include "common/message_port.h"

#include <QApplication>

namespace kiv::menu {

// Adds to the caller's count without resetting it. From 0, the names "SEF_KIV", "" and " zalohy "
// give 1: the launcher and the empty name are skipped.
int PUSTIT(int& count, const QStringList& open_forms)
{
    for (const QString& name : open_forms) {
        const QString trimmed = name.trimmed();
        if (!trimmed.isEmpty() && trimmed.toUpper() != launcher_form_name)
            ++count;
    }
    return count;
}

int PUSTIT(int& count)
{
    return PUSTIT(count, open_form_names());
}

QStringList open_form_names()
{
    QStringList names;
    for (QWidget* widget : QApplication::allWidgets()) {
        // The launcher's object name is "kivsef", which PUSTIT would count as a work form, so it
        // is listed under its form name instead.
        if (qobject_cast<kivsef*>(widget))
            names << launcher_form_name;
        else if (qobject_cast<libs::BaseForm*>(widget))
            names << widget->objectName();
    }
    return names;
}

void refuse_second_form(common::MessagePort& messages)
{
    messages.message(second_form_text, QStringLiteral("Hlášení"), common::MessageIcon::stop);
}

} // namespace kiv::menu
