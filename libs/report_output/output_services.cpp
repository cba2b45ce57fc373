/*
 * Keeps one set of service overrides for the whole process and answers each request from it where
 * the matching member is set, else from a default. The set is consulted at every request, so a
 * change counts from the next one on. The rest supplies the frame's values for the layouts and
 * passes export notices to the message port.
 */
#include "libs/report_output/output_services.h"

#include "libs/form_context.h"
#include "platform/os/drive_c.h"
#include "platform/report/ui/print_preview.h"
#include "common/app_context.h"
#include "common/message_port.h"

#include <QCoreApplication>
#include <QDir>

namespace kiv::report_output {
namespace {

OutputServices& services()
{
    // Built at the first call, so it is ready even for code that runs while other static objects
    // are being set up.
    static OutputServices value;
    return value;
}

os::DriveCFolder drive_c_folder_of(exportkit::Format format)
{
    switch (format) {
    case exportkit::Format::doc:
        return os::DriveCFolder::doc;
    case exportkit::Format::pdf:
        return os::DriveCFolder::pdf;
    case exportkit::Format::html:
        return os::DriveCFolder::html;
    case exportkit::Format::xls:
        return os::DriveCFolder::xls;
    case exportkit::Format::rtf:
        return os::DriveCFolder::rtf;
    case exportkit::Format::ods:
        return os::DriveCFolder::ods;
    case exportkit::Format::odt:
        return os::DriveCFolder::odt;
    }
    // Reached only by a value outside the listed formats, which then shares the doc folder.
    return os::DriveCFolder::doc;
}

common::MessageIcon icon_of(exportkit::NoticeIcon icon)
{
    return icon == exportkit::NoticeIcon::stop ? common::MessageIcon::stop
                                               : common::MessageIcon::information;
}

} // namespace

void set_output_services(OutputServices value)
{
    services() = std::move(value);
}

void reset_output_services()
{
    services() = OutputServices();
}

const OutputServices& output_services()
{
    // This refers to the shared set itself, so a reference kept by a caller also shows later
    // changes.
    return services();
}

QString reports_folder()
{
    if (!services().reports_folder.isEmpty())
        return services().reports_folder;
    // The sources are tried in turn: the context's program folder, then its gcmaindir, then the
    // folder of the running executable. The last one also serves when there is no context.
    QString program;
    if (common::AppContext* context = libs::app_context()) {
        program = context->program_folder;
        if (program.isEmpty())
            program = context->globals.gcmaindir;
    }
    if (program.isEmpty())
        program = QCoreApplication::applicationDirPath();
    // The reports folder is a sibling of the program folder, not a child: C:/app/bin gives
    // C:/app/bin/../reports, which cleanPath() shortens to C:/app/reports. Only the text is worked
    // on; whether the folder exists is not checked.
    return QDir::cleanPath(QDir(program).filePath(QStringLiteral("../reports")));
}

QString export_folder(exportkit::Format format)
{
    if (services().folder_of)
        return services().folder_of(format);
    return os::drive_c_folder(drive_c_folder_of(format));
}

const exportkit::AssociationLookup& associations()
{
    // The pointer is not owned. Whoever sets it must keep the object alive while it is in force,
    // and as long as an export dialog opened meanwhile still holds its address.
    if (services().associations)
        return *services().associations;
    static const exportkit::DesktopAssociations desktop;
    return desktop;
}

bool print_document_on_paper(const report::Document& document, QWidget* parent)
{
    if (services().print_on_paper)
        return services().print_on_paper(document, parent);
    return report::ui::print_with_preview(document, parent);
}

report::Variables frame_variables()
{
    report::Variables values;
    if (common::AppContext* context = libs::app_context()) {
        const common::Globals& g = context->globals;
        values.insert(QStringLiteral("gcappname"), g.gcappname);
        values.insert(QStringLiteral("gloprmajitel"), g.gloprmajitel);
        values.insert(QStringLiteral("uzivjmeno"), g.uzivjmeno);
        values.insert(QStringLiteral("uzivcelejmeno"), g.uzivcelejmeno);
    }
    return values;
}

void show_notice(common::MessagePort& messages, const exportkit::Notice& notice)
{
    if (notice.beep)
        messages.beep();
    messages.message(notice.text, notice.title, icon_of(notice.icon), common::MessageButtons::ok, 1,
        notice.timeout_seconds);
}

} // namespace kiv::report_output
