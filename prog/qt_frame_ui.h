// The frame's screen with Qt widgets: the main window with the main menu, the hot keys, the
// login dialog, the data-set list, the launcher, the administrator's browse and the refusal of
// other ways to end the program. It owns the form registry that the menu and the launcher run.
#pragma once

#include "menu/form_registry.h"
#include "prog/frame_ui.h"
#include "common/app_context.h"

#include <QObject>
#include <functional>
#include <memory>

class QSessionManager;

namespace kiv::prog {

class HotKeys;
class MainWindow;

class QtFrameUi : public QObject, public FrameUi
{
    Q_OBJECT
public:
    explicit QtFrameUi(common::AppContext& ctx);
    ~QtFrameUi() override;

    MainWindow* main_window() const { return main_window_.get(); }
    menu::FormRegistry& registry() { return registry_; }
    // Where the caption of the active form comes from; by default the active top-level window
    // other than the main window, else the active work form inside the main window.
    void set_active_form_caption_source(std::function<QString()> source)
    {
        caption_source_ = std::move(source);
    }

    void set_close_refusal(bool on) override;
    void install_hot_keys() override;
    void remove_hot_keys() override;
    void show_main_window(const QString& caption) override;
    void hide_main_window() override;
    bool login() override;
    int choose_data_set(const QStringList& descriptions) override;
    void open_launcher() override;
    void browse_table(db::Cursor table) override;
    bool forms_may_close() override;
    void close_forms() override;
    void quit_event_loop() override;
    QString active_form_caption() const override;

private:
    void refuse_session_end(QSessionManager& manager);

    common::AppContext& ctx_;
    menu::FormRegistry registry_;
    std::unique_ptr<MainWindow> main_window_;
    std::unique_ptr<HotKeys> hot_keys_;
    std::function<QString()> caption_source_;
    bool refusing_ = false;
};

} // namespace kiv::prog
