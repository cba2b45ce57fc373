#include "prog/shutdown.h"

#include "platform/db/session.h"
#include "platform/os/single_instance.h"
#include "prog/frame_ui.h"
#include "common/message_port.h"

#include <QDir>

namespace kiv::prog {

namespace {

// After the error handler is gone nothing may keep the program from ending.
template <class Step> void quietly(Step&& run)
{
    try {
        run();
    } catch (...) {
    }
}

} // namespace

void END_APP(common::AppContext& ctx, FrameUi& ui)
{
    if (ctx.ending)
        return;
    // A form holding unsaved work asks first, while the program still runs; Cancel keeps the
    // program going with that form and its work.
    try {
        if (!ui.forms_may_close())
            return;
    } catch (...) {
        ctx.errors.handle_current_exception(QStringLiteral("END_APP"));
    }
    ctx.ending = true;
    quietly([&] {
        ui.set_close_refusal(false);
        ui.remove_hot_keys();
        ui.quit_event_loop();
    });
    // The forms close as by their close buttons while the set of open tables still exists:
    // what a form entered for a record never stored (a new employee's dependants) goes.
    try {
        ui.close_forms();
    } catch (...) {
        quietly([&] { ctx.errors.handle_current_exception(QStringLiteral("END_APP")); });
    }
    // The error handler is still in force: a logout that cannot be written is logged.
    try {
        if (ctx.user_logout)
            ctx.user_logout(ctx.globals.uziv_id);
    } catch (...) {
        quietly([&] { ctx.errors.handle_current_exception(QStringLiteral("USERLOGOUT")); });
    }
    ctx.errors.remove();
    // Unsaved edits of every form are lost, without a question.
    quietly([] { db::shutdown_all_sessions(); });
    quietly([&] { ui.hide_main_window(); });
    quietly([&] {
        if (!ctx.launch_folder.isEmpty())
            QDir::setCurrent(ctx.launch_folder);
    });
    quietly([&] {
        ctx.selected = {};
        ctx.session.reset();
        ctx.error_log.close();
        ctx.instance.reset();
    });
}

void APP_SHUTDOWNEVENT(common::MessagePort& messages, const QString& name)
{
    QString prepared = name;
    while (prepared.endsWith(u' '))
        prepared.chop(1);
    prepared += u' ';
    messages.beep();
    messages.message(QStringLiteral("Program ") + prepared
            + QStringLiteral("nelze tímto způsobem ukončit. Pro ukončení programu "
                             "prosím, použijte standardní postup."),
        QStringLiteral("Hlášení programu"), common::MessageIcon::warning,
        common::MessageButtons::ok, 1, 5);
}

} // namespace kiv::prog
