/*
 * Offers a single button that rewrites the calendar rows after a confirmation. Cmd1_Click() passes
 * the job p_novyrok_of_period() to settle_settings_store(), which runs it and settles conflicts
 * with other users, and then reports success only for the end "stored".
 */
#include "personnel/forms/p_novyrok.h"

#include "libs/work_area.h"
#include "personnel/core/calendar_store.h"
#include "personnel/core/settings_edits.h"
#include "personnel/forms/settings_save.h"
#include "platform/db/session.h"
#include "common/app_context.h"
#include "common/message_port.h"

#include <QHBoxLayout>

namespace kiv::personnel::forms {

using kiv::common::MessageAnswer;
using kiv::common::MessageButtons;
using kiv::common::MessageIcon;

p_novyrok::p_novyrok(common::AppContext& context, QWidget* parent)
    : frm9_prazdny(parent)
    , context_(context)
{
    setObjectName(QStringLiteral("p_novyrok"));
    setWindowTitle(QStringLiteral("Nový rok-kalendář"));
    auto* layout = new QHBoxLayout(content());
    Cmd1 = new libs::cmd(QStringLiteral("Změna kalendáře"), content());
    Cmd1->setObjectName(QStringLiteral("Cmd1"));
    Cmd1->setToolTip(QStringLiteral("Změna kalendáře"));
    Cmd1->setStatusTip(QStringLiteral("Změna kalendáře"));
    // Enter presses it while it has the focus.
    Cmd1->setAutoDefault(true);
    layout->addStretch(1);
    layout->addWidget(Cmd1);
    layout->addStretch(1);
    connect(Cmd1, &QPushButton::clicked, this, [this] { Cmd1_Click(); });
    // Focus given to the form goes on to the button, so together with autoDefault Enter works as
    // soon as the form has the focus.
    setFocusProxy(Cmd1);
}

void p_novyrok::Cmd1_Click()
{
    // Declining ends here, before the database is touched.
    if (!context_.messages.confirm_destructive(QString::fromUtf16(novyrok_question),
            QStringLiteral("Hlášení"), MessageIcon::information))
        return;
    // The job reads the month rows afresh each time, so after Yes to another user's change
    // it simply runs again over what that user stored.
    const SaveEnd end = settle_settings_store(
        context_.messages, [this](kiv::db::Force) { return p_novyrok_of_period(*session()); });
    // Any other end shows no message from this method; it must not be taken for success, because
    // the calendar was then not stored.
    if (end == SaveEnd::stored)
        context_.messages.message(
            QString::fromUtf16(novyrok_done), QStringLiteral("Hlášení"), MessageIcon::information);
}

libs::BaseForm* open_p_novyrok(common::AppContext& context, QWidget* parent)
{
    auto* form = new p_novyrok(context, parent);
    libs::open_work_form(form);
    return form;
}

} // namespace kiv::personnel::forms
