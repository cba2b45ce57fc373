// The application object: owns the main window for the whole run.
#pragma once

#include <QString>

namespace kiv::prog {

// Runs the program; returns the process exit code.
int run_application(int argc, char** argv);

} // namespace kiv::prog
