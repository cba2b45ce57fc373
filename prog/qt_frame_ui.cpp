/*
 * Joins the program frame to its Qt windows: one object owns the form registry, the main window
 * and the hot keys, and its methods forward to them or open further windows. login() and
 * browse_table() hold their caller in a nested event loop while the window is open. Closing the
 * main window and ending the desktop session are refused through one switch, set_close_refusal(),
 * and both answer with APP_SHUTDOWNEVENT.
 */
#include "prog/qt_frame_ui.h"

#include "libs/work_area.h"
#include "menu/launcher.h"
#include "menu/main_menu.h"
#include "menu/shortcut_arbiter.h"
#include "platform/os/single_instance.h"
#include "prog/admin_browse.h"
#include "prog/data_set_window.h"
#include "prog/form_openers.h"
#include "prog/frame_procedures.h"
#include "prog/hot_keys.h"
#include "prog/login_dialog.h"
#include "prog/main_window.h"
#include "common/calculator.h"
#include "prog/shutdown.h"

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QEventLoop>
#include <QFileInfo>
#include <QIcon>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSessionManager>

namespace kiv::prog {

QtFrameUi::QtFrameUi(common::AppContext& ctx)
    : ctx_(ctx)
    , registry_(ctx.messages)
    , main_window_(std::make_unique<MainWindow>())
{
    // Done here because show_main_window() and open_launcher() later hand this registry on.
    register_forms(registry_, ctx_, *this);
    // The keys have no effect until install_hot_keys() is called; the callbacks use this object,
    // which owns the filter.
    hot_keys_ = std::make_unique<HotKeys>(
        [this] { common::KALKULACKA(ctx_.messages, ctx_.calculator_search_path); },
        [this] { ADMINBROWSETABLE(ctx_, *this); });
#ifndef QT_NO_SESSIONMANAGER
    connect(qApp, &QGuiApplication::commitDataRequest, this,
        [this](QSessionManager& manager) { refuse_session_end(manager); });
#endif
}

// Defined here, where MainWindow and HotKeys are complete types, as their unique_ptr members need
// for deletion; the header only declares them.
QtFrameUi::~QtFrameUi() = default;

void QtFrameUi::set_close_refusal(bool on)
{
    // The flag serves refuse_session_end() and the callback serves the window's closeEvent(), so
    // both must change together.
    refusing_ = on;
    if (on)
        main_window_->set_close_refusal(
            [this] { APP_SHUTDOWNEVENT(ctx_.messages, ctx_.globals.gcappname); });
    else
        main_window_->set_close_refusal({});
}

void QtFrameUi::refuse_session_end(QSessionManager& manager)
{
#ifndef QT_NO_SESSIONMANAGER
    if (!refusing_)
        return;
    // The message needs the session manager's leave to interact, and release() gives that leave
    // back. The cancel below happens with or without the message.
    if (manager.allowsInteraction()) {
        APP_SHUTDOWNEVENT(ctx_.messages, ctx_.globals.gcappname);
        manager.release();
    }
    manager.cancel();
#else
    Q_UNUSED(manager);
#endif
}

void QtFrameUi::install_hot_keys()
{
    hot_keys_->install();
}

void QtFrameUi::remove_hot_keys()
{
    hot_keys_->remove();
}

void QtFrameUi::show_main_window(const QString& caption)
{
    menu::install_hlavni(main_window_->menuBar(), registry_);
    menu::share_menu_keys(main_window_->menuBar());
    main_window_->setWindowTitle(caption);
    // The pictures lie beside the program folder.
    const QDir graphics(QDir(ctx_.globals.gcmaindir).filePath(QStringLiteral("../graphics")));
    // The first file found wins, so kiv.ico goes before kiv.png; with neither, no icon is set
    // here.
    for (const QString& name : { QStringLiteral("kiv.ico"), QStringLiteral("kiv.png") }) {
        if (QFileInfo(graphics.filePath(name)).isFile()) {
            main_window_->setWindowIcon(QIcon(graphics.filePath(name)));
            break;
        }
    }
    // The unique connection keeps a second call of this method from raising the window twice for
    // one request.
    if (ctx_.instance)
        connect(ctx_.instance.get(), &os::SingleInstance::raise_requested, main_window_.get(),
            &MainWindow::bring_to_front, Qt::UniqueConnection);
    // Without a window manager a maximised window keeps its normal size; start it at the size
    // of the screen so the work forms fit either way.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        main_window_->setGeometry(screen->availableGeometry());
    main_window_->showMaximized();
}

void QtFrameUi::hide_main_window()
{
    main_window_->showMinimized();
    main_window_->hide();
}

bool QtFrameUi::login()
{
    prog::login dialog(ctx_, main_window_.get());
    // Ctrl+B in the dialog browses the dialog's own table.
    std::function<db::Cursor()> previous = ctx_.active_selected_table;
    ctx_.active_selected_table = [&dialog] { return dialog.users(); };
    // The event loop runs while the dialog is open; the menu stays usable meanwhile.
    QEventLoop loop;
    // login::finish() ends in done(), which emits finished() for success and failure alike, so
    // either one ends the loop.
    connect(&dialog, &QDialog::finished, &loop, &QEventLoop::quit);
    // A window of its own above the main window, also where no window manager stacks them.
    dialog.show();
    dialog.raise();
    dialog.activateWindow();
    // Once the program is ending, nothing may wait here for the user.
    if (!ctx_.ending)
        loop.exec();
    // Put back before the dialog goes out of scope, because the lambda above refers to it.
    ctx_.active_selected_table = std::move(previous);
    // An end of the program during the login outweighs an accepted password.
    return dialog.succeeded() && !ctx_.ending;
}

int QtFrameUi::choose_data_set(const QStringList& descriptions)
{
    return DataSetWindow::choose(descriptions, main_window_.get());
}

void QtFrameUi::open_launcher()
{
    menu::kivsef::open(registry_, main_window_.get(), main_window_->work_area());
}

void QtFrameUi::browse_table(db::Cursor table)
{
    // A modal dialog blocks the other windows, so the browse becomes its child and stays usable
    // above it; otherwise the main window is the parent.
    QWidget* parent = QApplication::activeModalWidget();
    if (!parent)
        parent = main_window_.get();
    AdminBrowseWindow window(std::move(table), ctx_.messages, parent);
    window.exec();
}

bool QtFrameUi::forms_may_close()
{
    return libs::work_forms_may_close();
}

void QtFrameUi::close_forms()
{
    libs::close_work_forms();
}

void QtFrameUi::quit_event_loop()
{
    // Leaves nested loops too, such as the one in login().
    QCoreApplication::exit(0);
}

QString QtFrameUi::active_form_caption() const
{
    // A source that is set has the last word, even when it returns an empty text.
    if (caption_source_)
        return caption_source_();
    QWidget* active = QApplication::activeModalWidget();
    if (!active)
        active = QApplication::activeWindow();
    // The main window's own title is not returned: when it is the active one, the search goes on
    // to the form in its work area, and without such a form the result is empty.
    if (active && active != main_window_.get())
        return active->windowTitle();
    // Work forms open inside the main window.
    if (const auto* area = qobject_cast<QMdiArea*>(main_window_->centralWidget()))
        if (const QMdiSubWindow* form = area->activeSubWindow())
            return form->windowTitle();
    return {};
}

} // namespace kiv::prog
