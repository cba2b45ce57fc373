/*
 * Finds a layout file, loads it and renders the data through it. The public functions differ in
 * how they get the path, by choosing a layout for a standard name or by taking a file name in the
 * reports folder, and in whether pages go to a sink. Both ways end in render_path(), which reports
 * problems through the result's status and message.
 */
#include "platform/report/report.h"

#include "platform/report/layout_loader.h"

#include <QDir>

namespace kiv::report {
namespace {

RenderResult render_path(const QString& path, const DataSource& data, const Variables& variables,
    const Progress& progress, PageSink* sink = nullptr)
{
    // An empty result set is told before the layout is even looked at.
    if (data.nothing_to_print()) {
        // A layout that is missing or cannot be loaded therefore goes unreported when there is
        // nothing to print.
        RenderResult result;
        result.status = RenderStatus::nothing_to_print;
        result.message = nothing_to_print_text();
        return result;
    }
    const LayoutLoad load = load_layout(path);
    if (!load.ok()) {
        RenderResult result;
        result.status = RenderStatus::failed;
        result.message = load.error;
        return result;
    }
    // The renderer only refers to the layout, which `load` keeps alive until the call returns.
    return sink ? render(*load.layout, data, variables, progress, *sink)
                : render(*load.layout, data, variables, progress);
}

RenderResult render_layout_file_to(const QString& reports_folder, const QString& file_name,
    const DataSource& data, const Variables& variables, const Progress& progress, PageSink* sink)
{
    const QString name = file_name.trimmed();
    // Checked before the name is joined to the folder, so a name with a path in it is refused and
    // not looked up.
    if (!is_bare_file_name(name)) {
        RenderResult result;
        result.status = RenderStatus::failed;
        result.message = QStringLiteral("Název sestavy „%1“ nesmí obsahovat cestu.").arg(name);
        return result;
    }
    const QString found = find_file_ignoring_case(reports_folder, name);
    // Without a match the name is used as given, which leaves it to load_layout() to report the
    // file.
    const QString path = QDir(reports_folder).filePath(found.isEmpty() ? name : found);
    return render_path(path, data, variables, progress, sink);
}

} // namespace

ReportResult render_report(const QString& reports_folder, const QString& standard_name,
    const DataSource& data, const Variables& variables, const Progress& progress)
{
    ReportResult result;
    result.layout = choose_layout(reports_folder, standard_name);
    // Assigns only the RenderResult part of the result, so the chosen layout set above stays, also
    // when the rendering fails or has nothing to print.
    static_cast<RenderResult&>(result) = render_path(result.layout.path, data, variables, progress);
    return result;
}

RenderResult render_layout_file(const QString& reports_folder, const QString& file_name,
    const DataSource& data, const Variables& variables, const Progress& progress)
{
    return render_layout_file_to(reports_folder, file_name, data, variables, progress, nullptr);
}

RenderResult render_layout_file(const QString& reports_folder, const QString& file_name,
    const DataSource& data, const Variables& variables, const Progress& progress, PageSink& sink)
{
    return render_layout_file_to(reports_folder, file_name, data, variables, progress, &sink);
}

} // namespace kiv::report
