// Start-up: the steps that prepare the PC and the program folder, guard the single copy, set
// the globals, install the error handler and the hot keys, show the main window and choose the
// data set. Each step is a function on the application context, so tests run them over
// temporary folders with the scripted message port.
#pragma once

#include "common/app_context.h"

#include <QString>
#include <QStringList>

namespace kiv::prog {

class FrameUi;

enum class StartResult {
    running, // the event loop is to run; END_APP when it ends
    second_copy, // another copy runs and was asked to come to the front; end silently
    ended, // start-up ran END_APP (no data set, no login)
};

// Runs every step in order.
StartResult start(common::AppContext& ctx, FrameUi& ui);

// The steps, in the order start() runs them.
void close_all_tables(common::AppContext& ctx);
void create_fixed_folders();
// Creates the guard; false when another copy holds it (that copy is asked to come forward).
bool is_first_copy(common::AppContext& ctx);
void clean_temp_folder();
void declare_globals(common::AppContext& ctx);
void remember_launch_state(common::AppContext& ctx);
void take_program_folder(common::AppContext& ctx);
// Creates main_error and main_info when missing; throws db::DbError when it cannot.
void open_log_tables(common::AppContext& ctx);
void install_error_handler(common::AppContext& ctx, FrameUi& ui);
void read_version(common::AppContext& ctx);
void apply_environment(common::AppContext& ctx);
QString main_window_caption(const common::Globals& globals);
// False when `path` holds no live row: the message is shown, the caller ends the program.
bool choose_data_set(common::AppContext& ctx, FrameUi& ui);
// The program's own set of open tables moves onto the chosen data set (payroll and code-list
// databases with the free tables of the program folder), where the work forms open theirs.
// A damaged data set (the engine's quick check of its files) is refused with a message naming
// the file and pointing to the restore; the program's own set stays on the program folder.
// When the check lasts longer than `data_set_check_wait_ms`, a wait window shows until it ends.
void open_data_set_tables(common::AppContext& ctx);
inline int data_set_check_wait_ms = 500;
QString data_set_check_text(const QString& kiv_file);
// The refusal of a damaged data set: the check's finding (naming the file) and the restore.
QString damaged_data_set_text(const QString& finding);

// The version of a file version "1.0.3.25": the text before its last point and after it.
struct VersionParts
{
    QString version;
    QString build;
};
VersionParts split_file_version(const QString& file_version);

// A folder of `path` as the databases are found in it: without surrounding blanks, with one
// trailing separator added unless it ends with one.
QString data_folder(const QString& folder);
QString payroll_database(const QString& data);
QString code_list_database(const QString& datacis);

} // namespace kiv::prog
