// A start-up over a temporary installation: the scripted message port, a fixed clock, a
// scripted screen, and helpers to fill and read the free tables of the program folder.
#pragma once

#include "platform/db/session.h"
#include "prog/core/catalog.h"
#include "prog/frame_ui.h"
#include "common/app_context.h"
#include "prog/shutdown.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/scripted_message_port.h"
#include "tests/support/temp_installation.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <functional>

namespace kiv::testing {

// Stands in for the windows of the program. The overrides that act note themselves in calls, in
// the order they happen, and questions are answered from fields that a test sets beforehand. The
// std::function hooks let a test do something in the middle of a call; an empty hook is skipped.
class ScriptedFrameUi : public prog::FrameUi
{
public:
    void set_close_refusal(bool on) override
    {
        refusing = on;
        calls << (on ? "refuse close" : "allow close");
    }
    void install_hot_keys() override
    {
        hot_keys = true;
        calls << "hot keys";
    }
    void remove_hot_keys() override
    {
        hot_keys = false;
        calls << "no hot keys";
    }
    // The caption and the call are noted before the hook runs, so the hook already sees them.
    void show_main_window(const QString& text) override
    {
        caption = text;
        calls << "main window";
        if (on_main_window)
            on_main_window();
    }
    void hide_main_window() override { calls << "hide main window"; }
    // login_ok is read after the hook, which may therefore still decide how the login ends.
    bool login() override
    {
        calls << "login";
        if (on_login)
            on_login();
        return login_ok;
    }
    // Returns pick as it is, without comparing it with the number of descriptions offered.
    int choose_data_set(const QStringList& descriptions) override
    {
        calls << "data set list";
        offered = descriptions;
        return pick;
    }
    void open_launcher() override
    {
        calls << "launcher";
        if (on_launcher)
            on_launcher();
    }
    // Keeps the cursor so that a test can look at the browsed table after the call has returned.
    void browse_table(db::Cursor table) override
    {
        calls << "browse";
        browsed = table;
    }
    // Nothing is ended here; the request is just noted.
    void quit_event_loop() override { calls << "quit"; }
    bool forms_may_close() override
    {
        calls << "ask forms";
        return forms_agree;
    }
    void close_forms() override { calls << "close forms"; }
    // A const query, so it leaves no entry in calls.
    QString active_form_caption() const override { return form_caption; }

    QStringList calls;
    bool refusing = false;
    bool hot_keys = false;
    bool login_ok = true;
    bool forms_agree = true; // false: a form's question answered with Cancel
    int pick = 0;
    QStringList offered;
    QString caption;
    QString form_caption;
    db::Cursor browsed;
    std::function<void()> on_main_window;
    // Runs inside the login (a test sets tnuser_id there, as the dialog does).
    std::function<void()> on_login;
    std::function<void()> on_launcher;
};

// The order of the members matters: ctx is built from port and clock, and inst is declared first
// so that the folder outlives them all.
struct FrameFixture
{
    TempInstallation inst;
    ScriptedMessagePort port;
    FixedClock clock { QDateTime(QDate(2024, 3, 15), QTime(10, 30, 5)) };
    common::AppContext ctx { port, clock };
    ScriptedFrameUi ui;

    FrameFixture()
    {
        // Has to come before a session opens the program folder, because the sessions here name no
        // catalog of their own.
        prog::declare_program_catalog(db::Catalog::program());
        ctx.program_folder = inst.program_folder();
        ctx.executable_file = QCoreApplication::applicationFilePath();
        ctx.instance_folder = inst.instance_folder();
        // The name comes with a blank on both sides, so code that uses it meets untrimmed input.
        ctx.errors.set_computer_name_source([] { return QStringLiteral(" MZDY-PC "); });
    }
    // Runs while ctx and ui are still alive, also when a failed check has left the test early.
    ~FrameFixture() { prog::END_APP(ctx, ui); }

    db::Location location() const { return db::Location::free_tables(inst.program_folder()); }
    // Looks for the file and opens no session, so asking leaves the folder as it was.
    bool table_exists(const QString& table) const
    {
        return QFileInfo::exists(location().free_table_file(table));
    }
    // Live rows of a free table, read by a session of its own.
    QList<db::Row> rows(const QString& table) const
    {
        db::Session session(location());
        return session.open(table).rows();
    }
    // A user with a password of no interest here.
    void add_user(qint64 id, const QString& jmeno, bool oprkiv) const
    {
        // A session of its own for each call, so the test's context needs no open table. Neither
        // password field is filled.
        db::Session session(location());
        db::Cursor users = session.open(QStringLiteral("users"));
        users.append();
        users.replace(u"user_id", id);
        users.replace(u"jmeno", jmeno);
        users.replace(u"oprkiv", oprkiv);
        users.store();
    }
    // An invalid row when no live user has this number.
    db::Row user(qint64 id) const
    {
        for (const db::Row& row : rows(QStringLiteral("users")))
            if (row.value(u"user_id").integer() == id)
                return row;
        return {};
    }
    void add_path(const QString& data, const QString& datacis, const QString& popis,
        bool deleted = false) const
    {
        db::Session session(location());
        db::Cursor path = session.open(QStringLiteral("path"));
        path.append();
        path.replace(u"data", data);
        path.replace(u"datacis", datacis);
        path.replace(u"popis", popis);
        path.store();
        // The row is stored live first and then marked and stored again, so the table holds a
        // deleted row and not simply no row.
        if (deleted) {
            path.mark_deleted();
            path.store();
        }
    }
};

} // namespace kiv::testing
