#include "prog/startup.h"

#include "common/format.h"
#include "common/message_port.h"
#include "platform/db/error.h"
#include "platform/db/session.h"
#include "platform/os/drive_c.h"
#include "platform/os/file_version.h"
#include "platform/os/single_instance.h"
#include "prog/core/catalog.h"
#include "prog/core/data_backup.h"
#include "prog/core/login.h"
#include "prog/frame_ui.h"
#include "prog/shutdown.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <sqlite3.h>

namespace kiv::prog {

using common::AppContext;

namespace {

const QString app_name = QStringLiteral("KIV");

bool ends_with_separator(const QString& folder)
{
#ifdef Q_OS_WIN
    return folder.endsWith(u'/') || folder.endsWith(u'\\');
#else
    return folder.endsWith(u'/');
#endif
}

// From the error handler on, a step that fails is logged and start-up goes on with the next.
template <class Step> void guarded(AppContext& ctx, const char* step, Step&& run)
{
    try {
        run();
    } catch (...) {
        ctx.errors.handle_current_exception(QString::fromLatin1(step));
    }
}

} // namespace

void close_all_tables(AppContext& ctx)
{
    // After a damaged or missing data set was refused the session is closed: nothing to close.
    if (ctx.session && !ctx.session->is_closed())
        ctx.session->close_all();
    ctx.selected = {};
}

void create_fixed_folders()
{
    // A folder that exists or cannot be made is passed over without a word.
    os::create_drive_c_folders();
}

bool is_first_copy(AppContext& ctx)
{
    ctx.instance = std::make_unique<os::SingleInstance>(app_name, ctx.instance_folder);
    if (ctx.instance->FIRSTINSTANCE())
        return true;
    ctx.instance->request_raise();
    ctx.instance.reset();
    return false;
}

void clean_temp_folder()
{
    // A file that cannot be deleted stays, without a word.
    os::empty_temp_folder();
}

void declare_globals(AppContext& ctx)
{
    ctx.globals = common::Globals {};
    ctx.globals.gcappname = app_name;
}

void remember_launch_state(AppContext& ctx)
{
    ctx.launch_folder = QDir::currentPath();
}

void take_program_folder(AppContext& ctx)
{
    if (ctx.executable_file.isEmpty())
        ctx.executable_file = QCoreApplication::applicationFilePath();
    if (ctx.program_folder.isEmpty())
        ctx.program_folder = QFileInfo(ctx.executable_file).absolutePath();
    const QString folder = QDir::cleanPath(QDir(ctx.program_folder).absolutePath());
    ctx.globals.gcmaindir = folder.endsWith(u'/') ? folder : folder + u'/';
    QDir::setCurrent(folder);
}

void open_log_tables(AppContext& ctx)
{
    declare_program_catalog(db::Catalog::program());
    const db::Location location = db::Location::free_tables(ctx.globals.gcmaindir);
    ctx.session = std::make_unique<db::Session>(location);

    // The log's own session creates it when missing, and only that session opens it (a
    // transaction of ours would otherwise lock the log). It is the table selected until the
    // login selects another.
    ctx.error_log.set_program_folder(ctx.globals.gcmaindir);
    ctx.selected = ctx.error_log.cursor();

    if (!QFileInfo::exists(location.free_table_file(QStringLiteral("main_info")))) {
        db::Cursor info = ctx.session->open(QStringLiteral("main_info"));
        info.append();
        const db::StoreResult stored = info.store();
        info.close();
        if (!stored.ok())
            throw db::DbError(stored.message, stored.engine_code, stored.engine_text);
    }
}

void install_error_handler(AppContext& ctx, FrameUi& ui)
{
    ctx.errors.set_caption_source([&ui] { return ui.active_form_caption(); });
    ctx.errors.install();
    ui.set_close_refusal(true);
}

VersionParts split_file_version(const QString& file_version)
{
    const qsizetype point = file_version.lastIndexOf(u'.');
    if (point < 0)
        return { QString(), file_version };
    return { file_version.left(point), file_version.mid(point + 1) };
}

void read_version(AppContext& ctx)
{
    const QString file_version = os::GETFILEVERSION(ctx.executable_file, 4);
    if (!file_version.isEmpty()) {
        const VersionParts parts = split_file_version(file_version);
        ctx.globals.gcnumberversion = parts.version;
        ctx.globals.gcnumberbuilding = parts.build;
    }
    const QDateTime changed = os::file_modified(ctx.executable_file);
    ctx.globals.gddateversion = changed.date();
    ctx.globals.gctimeversion = changed.isValid() ? common::format_time(changed.time()) : QString();
}

void apply_environment(AppContext& ctx)
{
    ctx.environment = common::SETDATAENVIRONMENT();
}

QString main_window_caption(const common::Globals& globals)
{
    QString folder = QDir::toNativeSeparators(globals.gcmaindir);
    // The folder without its trailing separator (a root folder keeps its own).
    if (folder.size() > 1 && (folder.endsWith(u'/') || folder.endsWith(u'\\'))
        && !folder.endsWith(QStringLiteral(":\\")))
        folder.chop(1);
    return (globals.gcappname + QStringLiteral(" v. ") + globals.gcnumberversion
        + QStringLiteral(" - ") + folder)
        .trimmed();
}

QString data_folder(const QString& folder)
{
    const QString trimmed = folder.trimmed();
    return ends_with_separator(trimmed) ? trimmed : trimmed + u'/';
}

QString payroll_database(const QString& data)
{
    return data_folder(data) + QStringLiteral("kiv.db");
}

QString code_list_database(const QString& datacis)
{
    return data_folder(datacis) + QStringLiteral("cis.db");
}

bool choose_data_set(AppContext& ctx, FrameUi& ui)
{
    const db::Location location = db::Location::free_tables(ctx.globals.gcmaindir);
    QList<db::Row> rows;
    // A program folder without the table has no data set either; nothing writes `path`, so
    // it is not created here.
    if (QFileInfo::exists(location.free_table_file(QStringLiteral("path")))) {
        db::Cursor path = ctx.session->open(QStringLiteral("path"));
        rows = path.rows();
        path.close();
    }
    if (rows.isEmpty()) {
        ctx.messages.beep();
        ctx.messages.message(QStringLiteral("Cesta do programu ") + ctx.globals.gcappname
                + QStringLiteral(" není zadána! Kontaktujte prosím, "
                                 "administrátora programu.\n\n"
                                 "Program bude nyní ukončen."),
            QStringLiteral("Hlášení programu"), common::MessageIcon::stop);
        return false;
    }
    int taken = 0;
    if (rows.size() > 1) {
        QStringList descriptions;
        for (const db::Row& row : rows)
            descriptions << row.value(u"popis").text().trimmed();
        taken = std::clamp(ui.choose_data_set(descriptions), 0, int(rows.size()) - 1);
    }
    const db::Row& row = rows.at(taken);
    const QString datacis = row.value(u"datacis").text().trimmed();
    const QString data = row.value(u"data").text().trimmed();
    ctx.globals.gloprmajitel = row.value(u"popis").text().trimmed();
    ctx.globals.search_path << datacis << data;
    ctx.globals.gcdbccis = code_list_database(datacis);
    ctx.globals.gcdbckiv = payroll_database(data);
    return true;
}

QString data_set_check_text(const QString& kiv_file)
{
    return QStringLiteral("Kontrola datové sady %1, prosím čekejte ...")
        .arg(QDir::toNativeSeparators(QFileInfo(kiv_file).absolutePath()));
}

QString damaged_data_set_text(const QString& finding)
{
    return finding
        + QStringLiteral("\nData obnovíte v nabídce servis › Obnova dat z archívu. Do té doby "
                         "s touto datovou sadou nelze pracovat.");
}

void open_data_set_tables(AppContext& ctx)
{
    // A missing folder leaves the program's own set on the program folder, and the forms
    // report what they cannot open.
    const QString kiv_folder = QFileInfo(ctx.globals.gcdbckiv).absolutePath();
    const QString cis_folder = QFileInfo(ctx.globals.gcdbccis).absolutePath();
    // A restore cut short left the folder swapped halfway (or not at all).
    if (!ctx.globals.gcdbckiv.isEmpty())
        if (const QString told = finish_interrupted_restore(kiv_folder); !told.isEmpty())
            ctx.messages.message(told, QStringLiteral("Hlášení"), common::MessageIcon::warning);
    if (!QFileInfo(kiv_folder).isDir() || !QFileInfo(cis_folder).isDir())
        return;
    // A damaged data set is refused before the clerk can enter anything into it; the check
    // takes milliseconds on a small data set, a wait window shows when it lasts longer.
    std::unique_ptr<db::Session> data_set;
    bool waiting = false;
    try {
        data_set = std::make_unique<db::Session>(db::Location::data_set(
            ctx.globals.gcdbckiv, ctx.globals.gcdbccis, ctx.globals.gcmaindir));
        data_set->check_integrity(
            [&] {
                waiting = true;
                ctx.messages.show_wait(data_set_check_text(ctx.globals.gcdbckiv));
            },
            data_set_check_wait_ms);
    } catch (const db::DbError& e) {
        if (waiting)
            ctx.messages.clear_wait();
        // A file that is no data set of ours at all goes to the error handler as before.
        if ((e.engine_code() & 0xFF) != SQLITE_CORRUPT)
            throw;
        if (data_set)
            data_set->close();
        ctx.messages.beep();
        ctx.messages.message(damaged_data_set_text(e.message()), QStringLiteral("Hlášení programu"),
            common::MessageIcon::stop);
        return;
    }
    if (waiting)
        ctx.messages.clear_wait();
    // The login left the users table selected in the old set; it stays selected in the new one.
    const bool users_selected
        = ctx.selected.is_open() && ctx.selected.table() == QStringLiteral("users");
    if (users_selected)
        ctx.selected = {};
    if (ctx.session)
        ctx.session->close();
    ctx.session = std::move(data_set);
    if (users_selected)
        ctx.selected = ctx.session->open(QStringLiteral("users"));
}

StartResult start(AppContext& ctx, FrameUi& ui)
{
    close_all_tables(ctx);
    create_fixed_folders();
    // The guard comes before the temporary folder is emptied: a second copy must not delete
    // the files the running copy works with.
    if (!is_first_copy(ctx))
        return StartResult::second_copy;
    clean_temp_folder();
    declare_globals(ctx);
    remember_launch_state(ctx);
    take_program_folder(ctx);
    try {
        open_log_tables(ctx);
    } catch (const std::exception& error) {
        // Without its log tables the installation is broken; nothing has been changed yet.
        ctx.messages.message(
            QStringLiteral("V adresáři programu %1 nelze vytvořit nebo otevřít tabulky "
                           "main_error a main_info:\n%2\n\nProgram bude nyní ukončen.")
                .arg(QDir::toNativeSeparators(ctx.globals.gcmaindir),
                    QString::fromUtf8(error.what())),
            QStringLiteral("Hlášení programu"), common::MessageIcon::stop);
        END_APP(ctx, ui);
        return StartResult::ended;
    }
    install_error_handler(ctx, ui);
    guarded(ctx, "start: hot keys", [&] { ui.install_hot_keys(); });
    guarded(ctx, "start: version", [&] { read_version(ctx); });
    guarded(ctx, "start: environment", [&] { apply_environment(ctx); });
    guarded(
        ctx, "start: main window", [&] { ui.show_main_window(main_window_caption(ctx.globals)); });

    bool logged_in = false;
    guarded(ctx, "start: login", [&] { logged_in = ui.login(); });
    if (!logged_in) {
        END_APP(ctx, ui);
        return StartResult::ended;
    }
    ctx.user_logout = [&ctx](std::optional<qint64> user) { USERLOGOUT(ctx, user); };
    guarded(ctx, "USERLOGIN", [&] { USERLOGIN(ctx, true); });

    bool chosen = false;
    guarded(ctx, "start: data set", [&] { chosen = choose_data_set(ctx, ui); });
    if (!chosen) {
        END_APP(ctx, ui);
        return StartResult::ended;
    }
    guarded(ctx, "start: data set tables", [&] { open_data_set_tables(ctx); });
    guarded(ctx, "start: launcher", [&] { ui.open_launcher(); });
    return StartResult::running;
}

} // namespace kiv::prog
