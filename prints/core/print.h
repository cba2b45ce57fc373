// One print as data. A print declares its caption and tool tip, its layout (or layouts), the
// function that builds its rows from the print context, the steps of the step library it runs
// over them, when it tests for nothing to print, and how it is output. Every payroll print of
// every form is such a declaration; `prepare_print` runs one up to the rows its layout receives,
// and the form hands those to the report output (preview and printer, or the print-or-file
// question and the export, which takes its own copy of the rows).
//
//   PrintDecl d;
//   d.number = 9;
//   d.caption = QStringLiteral("9. Stravné");
//   d.layouts = { QStringLiteral("TKIVS9") };
//   d.build = [](db::Session& s, const PrintContext& c) { return Built { ... }; };
//   PrintRun run = prepare_print(d, session, context, port);
//   if (run.status == PrintRun::Status::ready) -> output of run.data over run.layout
#pragma once

#include "common/message_port.h"
#include "platform/db/result_set.h"
#include "platform/db/session.h"
#include "prints/core/print_context.h"

#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace kiv::prints {

// A message that stops a print, shown with its icon under the title "Hlášení".
struct Refusal
{
    QString text;
    kiv::common::MessageIcon icon = kiv::common::MessageIcon::information;
    friend bool operator==(const Refusal&, const Refusal&) = default;
};

inline const QString nothing_to_print = QStringLiteral("Není co tisknout");
// Prints of the catalogue whose closed month is refused.
inline const QString current_period_only
    = QStringLiteral("Tato volba je povolena jen na aktuální období ");

// The rows a layout receives and the values beside them.
struct PrintData
{
    kiv::db::ResultSet rows; // named `C_TISK` unless the print says otherwise
    kiv::report::Variables variables; // the print's own values, over the context's
    int selected = 0; // rows the print's query selected (the empty test)
    QString layout; // the layout chosen by the builder; empty: the first
};

// What a builder gives: the rows, or the refusal of the print in this context.
struct Built
{
    PrintData data;
    std::optional<Refusal> refusal;
};

// The rows of a print's query as its result set `C_TISK`, their count the print's selection.
Built selected_rows(kiv::db::ResultSet rows);

// Everything a step may use: the data set, the context and the message port for its
// questions and warnings.
struct StepEnv
{
    kiv::db::Session& session;
    const PrintContext& context;
    kiv::common::MessagePort& port;
};

// A step changes the rows; a refusal stops the print (shown by the caller).
using Step = std::function<std::optional<Refusal>(PrintData&, StepEnv&)>;
using Builder = std::function<Built(kiv::db::Session&, const PrintContext&)>;

enum class EmptyTest {
    before_steps, // the rows the query selected; a print whose steps remove every row prints
                  // its layout with no rows
    after_steps, // the rows left after the steps
    none, // the layout is printed with no rows too
};

enum class Output {
    paper, // preview, then the printer
    paper_or_file, // the print-or-file question first; a file through the export dialog
};

struct PrintDecl
{
    int number = 0;
    QString caption;
    QString tooltip;
    QStringList layouts; // standard layout names of the reports folder
    Builder build; // empty: the print is not available (`not_available` is told)
    std::vector<Step> steps;
    EmptyTest empty_test = EmptyTest::before_steps;
    QString empty_text = nothing_to_print;
    Output output = Output::paper_or_file;
    QString output_name; // the proposed name of a report file
    Refusal not_available {}; // told when there is no builder
};

struct PrintRun
{
    enum class Status {
        refused, // the builder or a step refused: `message` is to be shown
        nothing_to_print, // the empty test failed: `message` is to be shown
        ready, // `data` goes to `layout`
    };
    Status status = Status::refused;
    Refusal message;
    PrintData data;
    QString layout;
    bool print_empty = false; // the layout is printed although no row is left
    kiv::report::Variables variables; // the context's values with the print's own over them
};

// Builds the rows, runs the steps and applies the empty test; shows nothing itself except
// what the steps ask or warn through the port. Database errors propagate.
PrintRun prepare_print(const PrintDecl& print, kiv::db::Session& session,
    const PrintContext& context, kiv::common::MessagePort& port);

// The declaration of a print that is not in this version.
PrintDecl print_not_in_this_version(int number, const QString& caption);
inline const QString not_in_this_version
    = QStringLiteral("Tato sestava není v této verzi k dispozici.");

} // namespace kiv::prints
