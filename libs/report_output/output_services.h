// Where the report output finds what the run gives it: the reports folder, the export folders,
// the desktop's file associations and paper printing. Start-up leaves the defaults; a test puts
// its own in for the test and takes them out again with reset_output_services().
#pragma once

#include "platform/export/association.h"
#include "platform/export/formats.h"
#include "platform/export/notice.h"
#include "platform/report/page_model.h"
#include "platform/report/renderer.h"

#include <QString>
#include <functional>

class QWidget;

namespace kiv::common {
class MessagePort;
}

namespace kiv::report_output {

struct OutputServices
{
    // Empty: "reports" beside the program folder.
    QString reports_folder;
    // Empty: the fixed export folders on drive C.
    std::function<QString(exportkit::Format)> folder_of;
    // Null: the desktop's file associations.
    const exportkit::AssociationLookup* associations = nullptr;
    // Paper printing of a rendered report, true when printed. Empty: the preview with the
    // printer choice.
    std::function<bool(const report::Document&, QWidget* parent)> print_on_paper;
};

void set_output_services(OutputServices services);
void reset_output_services();
const OutputServices& output_services();

// The folder the layouts are read from.
QString reports_folder();
// The folder a format's files are written to.
QString export_folder(exportkit::Format format);
const exportkit::AssociationLookup& associations();
// Paper printing through the service in force.
bool print_document_on_paper(const report::Document& document, QWidget* parent);

// The frame's values every layout may show (the application's and the employer's name, the
// user logged in); empty when no application context is set.
report::Variables frame_variables();

// A notice of the export kit on the message port: the beep first when it asks for one.
void show_notice(common::MessagePort& messages, const exportkit::Notice& notice);

} // namespace kiv::report_output
