/*
 * Runs a print declaration in a fixed order: the builder selects the rows, the steps change them,
 * an empty test may end the run, and the layout and variables are settled last. The count of
 * selected rows is taken once and kept apart from the rows themselves, so steps can remove rows
 * without affecting the test made before them.
 */
#include "prints/core/print.h"

namespace kiv::prints {

Built selected_rows(kiv::db::ResultSet rows)
{
    Built b;
    b.data.selected = rows.row_count();
    rows.set_name(QStringLiteral("C_TISK"));
    b.data.rows = std::move(rows);
    return b;
}

PrintRun prepare_print(const PrintDecl& print, kiv::db::Session& session,
    const PrintContext& context, kiv::common::MessagePort& port)
{
    // The status starts as refused, so the early returns for a missing builder or a refusal only
    // have to set the message.
    PrintRun run;
    if (!print.build) {
        run.message = print.not_available;
        return run;
    }
    Built built = print.build(session, context);
    if (built.refusal) {
        run.message = *built.refusal;
        return run;
    }
    PrintData data = std::move(built.data);
    const Refusal empty { print.empty_text, kiv::common::MessageIcon::information };
    if (print.empty_test == EmptyTest::before_steps && data.selected == 0) {
        run.status = PrintRun::Status::nothing_to_print;
        run.message = empty;
        return run;
    }
    StepEnv env { session, context, port };
    for (const Step& step : print.steps) {
        if (auto refusal = step(data, env)) {
            run.message = *refusal;
            return run;
        }
    }
    if (print.empty_test == EmptyTest::after_steps && data.rows.row_count() == 0) {
        run.status = PrintRun::Status::nothing_to_print;
        run.message = empty;
        return run;
    }
    run.status = PrintRun::Status::ready;
    run.layout
        = data.layout.isEmpty() && !print.layouts.isEmpty() ? print.layouts.front() : data.layout;
    // With before_steps, five selected rows that the steps all remove still get here and print an
    // empty layout.
    run.print_empty = data.rows.row_count() == 0;
    run.variables = context.variables();
    for (auto it = data.variables.cbegin(); it != data.variables.cend(); ++it)
        run.variables.insert(it.key(), it.value());
    data.rows.first();
    run.data = std::move(data);
    return run;
}

PrintDecl print_not_in_this_version(int number, const QString& caption)
{
    PrintDecl d;
    d.number = number;
    d.caption = caption;
    d.not_available = { not_in_this_version, kiv::common::MessageIcon::information };
    return d;
}

} // namespace kiv::prints
