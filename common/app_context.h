// What the whole program shares for one run: the globals start-up sets, where the program and
// its folders are, the message port, the clock, the program's own set of open tables, the error
// handler and its log. Start-up fills it step by step; tests build one over temporary folders.
#pragma once

#include "platform/db/cursor.h"
#include "common/clock.h"
#include "common/data_environment.h"
#include "common/error_handler.h"
#include "common/error_log.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

namespace kiv::db {
class Session;
}
namespace kiv::os {
class SingleInstance;
}

namespace kiv::common {

class MessagePort;

// The globals of the frame, named as the rest of the program knows them. Texts are kept
// without surrounding blanks; folders use "/" and end with it.
struct Globals
{
    QString gcappname;
    // The program folder, with a trailing separator; the current folder for the whole run.
    QString gcmaindir;
    QString gcnumberversion;
    QString gcnumberbuilding;
    QDate gddateversion;
    QString gctimeversion;
    // Full paths of the code-list and the payroll database of the chosen data set.
    QString gcdbccis;
    QString gcdbckiv;
    // The employer's name: the description of the chosen data set.
    QString gloprmajitel;
    // Folders looked in after the current one for files named without a folder.
    QStringList search_path;

    // Filled at login; empty (nobody logged in) until then.
    std::optional<qint64> uziv_id;
    std::optional<qint64> tnuser_id;
    QString uzivjmeno;
    QString uzivcelejmeno;
    QString uzivkontakt;
    bool gloprsup = false;
    bool gloprprint = false;
    bool gloprkiv = false;
    bool gloprstrd = false;
};

class AppContext
{
public:
    AppContext(MessagePort& messages, const Clock& clock);
    ~AppContext();
    AppContext(const AppContext&) = delete;
    AppContext& operator=(const AppContext&) = delete;

    MessagePort& messages;
    const Clock& clock;
    Globals globals;

    // Where the program runs. Empty: taken from the running program (its executable and that
    // one's folder); tests point them at temporary folders.
    QString program_folder;
    QString executable_file;
    // Where the single-instance guard lives; empty: the user's runtime folder.
    QString instance_folder;
    // Folders the calculator is looked for in; empty: the system's search path.
    QStringList calculator_search_path;
    // The current folder at launch, put back at shut-down.
    QString launch_folder;

    DataEnvironment environment;
    // The program's own set of open tables (the free tables of the program folder).
    std::unique_ptr<db::Session> session;
    // The table selected in the program's own set.
    db::Cursor selected;
    // The table selected in the set of open tables in use now (the active form's); unset or
    // giving a closed cursor: the program's own.
    std::function<db::Cursor()> active_selected_table;

    MainErrorLog error_log;
    ErrorHandler errors;
    std::unique_ptr<os::SingleInstance> instance;

    // Marks the user logged out at shut-down (set by the login); called with uziv_id.
    std::function<void(std::optional<qint64>)> user_logout;
    // Shut-down has begun: a second END_APP does nothing.
    bool ending = false;

    // The table the administrator's browse opens: the active form's selected one, else ours.
    db::Cursor selected_table() const;
    // A file named without a folder: the program folder first, then the search path; empty
    // when it is nowhere.
    QString locate_file(const QString& name) const;
};

} // namespace kiv::common
