// Help: the document and the web page in the folder `help` beside the program folder, opened
// with the desktop's program for their type (`RunDoc`), and the Czech text of each failure the
// desktop can give. The opener and the lookup of the program are passed in, so tests decide
// what the desktop answers.
#pragma once

#include "common/shell_procedures.h"

#include <QString>
#include <functional>

namespace kiv::common {
class MessagePort;
}
namespace kiv::exportkit {
class AssociationLookup;
}

namespace kiv::prog {

namespace shell_code = common::shell_code;

struct DesktopOpener
{
    const exportkit::AssociationLookup* lookup = nullptr; // null: the desktop's own
    std::function<bool(const QString&)> open; // empty: the desktop's default program
};

// "<program folder>/../help/<name>"; a file of that name in another letter case is taken
// when the exact one is missing (the installation may lower the extension).
QString help_file(const QString& program_folder, const QString& name);

// Opens the document (a full path) and gives the shell's code.
int RunDoc(const QString& document, const DesktopOpener& opener = {});
// The wait text for a code below 32 that the user is told about; empty for any other.
QString run_doc_message(int code);

// The menu's "Nápověda - doc" and "Nápověda -www".
void napoveda(
    common::MessagePort& messages, const QString& program_folder, const DesktopOpener& opener = {});
void napoveda_www(
    common::MessagePort& messages, const QString& program_folder, const DesktopOpener& opener = {});

} // namespace kiv::prog
