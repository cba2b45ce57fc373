#include "prog/app.h"

#include "common/app_context.h"
#include "libs/form_context.h"
#include "libs/qt_message_port.h"
#include "menu/edtshort.h"
#include "platform/db/session.h"
#include "prog/desktop_setup.h"
#include "prog/main_window.h"
#include "prog/qt_frame_ui.h"
#include "prog/shutdown.h"
#include "prog/startup.h"

#include <QCursor>
#include <QMetaEnum>
#include <QTimer>
#include <clocale>

namespace kiv::prog {

namespace {

QString describe(const QObject* receiver)
{
    if (!receiver)
        return QStringLiteral("procedura");
    const QString name = receiver->objectName();
    const QString type = QString::fromLatin1(receiver->metaObject()->className());
    return name.isEmpty() ? type : type + u'.' + name;
}

} // namespace

KivApplication::KivApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
}

bool KivApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        // What was executed: the handling of this event by that object.
        if (ctx_) {
            const char* key = QMetaEnum::fromType<QEvent::Type>().valueToKey(event->type());
            ctx_->errors.handle_current_exception(describe(receiver),
                QStringLiteral("QEvent::")
                    + (key ? QString::fromLatin1(key) : QString::number(int(event->type()))));
        }
        return false;
    }
}

int run_application(int argc, char** argv)
{
    // Before the application object, which looks for the runtime folder as it starts.
    ensure_runtime_folder();
    KivApplication app(argc, argv);
    set_application_identity(app);
    load_czech_translations(app);
    // QApplication sets the C locale from the environment; C libraries that write files
    // (dBase, XML) must keep the decimal point.
    std::setlocale(LC_NUMERIC, "C");
    // Only END_APP ends the program.
    app.setQuitOnLastWindowClosed(false);

    libs::QtMessagePort messages;
    common::SystemClock clock;
    common::AppContext ctx(messages, clock);
    app.set_context(&ctx);
    QtFrameUi ui(ctx);
    // The forms find the run's context and open inside the main window.
    libs::set_app_context(&ctx);
    libs::set_main_window(ui.main_window(), ui.main_window()->work_area());
    // Every text box, edit box and spinner opens the edit shortcut menu on a right click.
    libs::set_edit_menu_handler([](QWidget* control) { menu::edtshort(control, QCursor::pos()); });
    const auto clear = [&app] {
        libs::set_edit_menu_handler({});
        libs::set_main_window(nullptr, nullptr);
        libs::set_app_context(nullptr);
        app.set_context(nullptr);
    };

    if (start(ctx, ui) != StartResult::running) {
        clear();
        return 0;
    }
    // Other PCs take this copy's locks for abandoned when its sessions stop announcing
    // themselves; a minute keeps well inside the expiry.
    QTimer heartbeat;
    QObject::connect(&heartbeat, &QTimer::timeout, [] { db::heartbeat_all_sessions(); });
    heartbeat.start(60 * 1000);
    app.exec();
    heartbeat.stop();
    END_APP(ctx, ui);
    clear();
    return 0;
}

} // namespace kiv::prog
