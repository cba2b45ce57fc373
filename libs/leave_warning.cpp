#include "libs/leave_warning.h"

#include "common/message_port.h"
#include "libs/form_context.h"

#include <QLineEdit>
#include <QObject>

namespace kiv::libs {

void warn_when_left(QLineEdit* box, std::function<QString(const QString& typed)> check)
{
    struct Typed
    {
        bool pending = false;
        QString text;
    };
    auto typed = std::make_shared<Typed>();
    QObject::connect(box, &QLineEdit::textEdited, box, [typed](const QString& text) {
        typed->pending = true;
        typed->text = text;
    });
    // Shown after the box has handed its text over, so the value is kept whatever is answered.
    QObject::connect(box, &QLineEdit::editingFinished, box, [box, typed, check] {
        if (!typed->pending || box->isReadOnly())
            return;
        typed->pending = false;
        const QString warning = check(typed->text);
        if (!warning.isEmpty() && app_context())
            messages().message(warning, QStringLiteral("Hlášení"), common::MessageIcon::warning);
    });
}

} // namespace kiv::libs
