/*
 * Finds the first print declaration that names a layout, prepares that print with default answers
 * and returns a bounded copy of its rows together with its variables. The lists are searched in a
 * fixed order and the first match decides: when that print is refused or not ready, the search
 * ends with nothing instead of trying a later list. Both sides of the name comparison go through
 * key_of, so they are normalised alike.
 */
#include "prog/report_editor/print_rows_lookup.h"

#include "closing/prints/tisk_prints.h"
#include "common/message_port.h"
#include "inputs/core/month13_guard.h"
#include "platform/report/result_set_source.h"
#include "prints/core/catalogue.h"
#include "prints/core/tisk2_prints.h"
#include "libs/report_output/output_services.h"
#include "yearend/core/year_prints.h"

#include <functional>
#include <vector>

namespace kiv::report_editor {
namespace {

using prints::PrintContext;
using prints::PrintDecl;
using prints::PrintRun;

// The preview asks nothing: every question takes its default button, an input its default
// text, and warnings are not shown.
class DefaultAnswers final : public common::MessagePort
{
public:
    common::MessageAnswer message_box(const common::MessageRequest& request) override
    {
        return common::button_answer(request.buttons, request.default_button);
    }
    void beep() override { }
    void show_wait(const QString&) override { }
    void clear_wait() override { }
    void wait_for_key(const QString&) override { }
    QString input_box(const common::InputRequest& request) override { return request.default_text; }
};

QString key_of(const QString& layout_name)
{
    // Trimming and lowering come first, so that a trailing blank or capitals cannot hide the
    // extension: " Tmuzav2_8.FRX " gives "tmuzav2_8".
    QString key = layout_name.trimmed().toLower();
    if (key.endsWith(QLatin1String(".frx")))
        key.chop(4);
    return key;
}

bool names_layout(const PrintDecl& print, const QString& key)
{
    for (const QString& name : print.layouts)
        if (key_of(name) == key)
            return true;
    return false;
}

struct PrintList
{
    const std::vector<PrintDecl>& prints;
    // The open month's forms refuse in month "13"; their prints are not built then.
    bool open_month_only;
    std::function<PrintContext(kiv::db::Session&, const QString&)> context;
};

} // namespace

std::optional<report_output::PrintedRows> build_print_rows(
    kiv::db::Session& session, const QString& company, const QString& layout_name)
{
    const QString key = key_of(layout_name);
    if (key.isEmpty())
        return std::nullopt;
    // Fixes the last two arguments of tisk2_context, to fit the two-argument call that PrintList
    // makes.
    const auto open_month = [](kiv::db::Session& s, const QString& c) {
        return prints::tisk2_context(s, c, -1, QString());
    };
    const PrintList lists[] = {
        { prints::catalogue_prints(), true, open_month },
        { closing_prints::tisk_prints(), true, closing_prints::tisk_context },
        { prints::tisk2_prints(), true, open_month },
        { yearend::year_prints(), false, yearend::year_print_context },
    };
    for (const PrintList& list : lists) {
        for (const PrintDecl& print : list.prints) {
            if (!names_layout(print, key))
                continue;
            // Checked only once a name has matched, so an unknown layout never reaches the month
            // check and the year prints, marked false, skip it.
            if (list.open_month_only && inputs::month13_refusal(session))
                return std::nullopt;
            DefaultAnswers answers;
            const PrintRun run
                = prints::prepare_print(print, session, list.context(session, company), answers);
            // The rows are read only from a run that is ready; any other status counts as having
            // no rows.
            if (run.status != PrintRun::Status::ready)
                return std::nullopt;
            // The layout receives what a print hands the report output: the frame's values with
            // the print's over them.
            report::Variables variables = report_output::frame_variables();
            for (auto it = run.variables.cbegin(); it != run.variables.cend(); ++it)
                variables.insert(it.key(), it.value());
            // The run is local to this pass of the loop, so the caller gets a copy that outlives
            // it.
            return report_output::bounded_copy(report::ResultSetSource(run.data.rows), variables);
        }
    }
    return std::nullopt;
}

} // namespace kiv::report_editor
