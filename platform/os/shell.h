// Hands documents, web pages and the calculator to the desktop. Programs are started directly
// with a fixed argument list, never through a command interpreter.
#pragma once

#include <QString>
#include <QStringList>

namespace kiv::os {

// Opens a document, a folder or a web address ("http://...", "https://...", "mailto:...") with
// the desktop's default program for it and returns at once; true when the opener started.
// A local path is handed over as a file URL, so it can never be taken for an option.
bool open_with_default_program(const QString& target);

// The argument the desktop's opener receives for `target` (the file URL of a local path, the
// address itself otherwise).
QString opener_argument(const QString& target);

// The calculator programs looked for, in order of preference.
QStringList calculator_programs();
// Full path of the first calculator found in `search_path` (default: the system's search
// path); empty when none is installed.
QString find_calculator(const QStringList& search_path = {});
// Starts a program without waiting for it; true when it started.
bool start_detached(const QString& program);

} // namespace kiv::os
