// The application object: the Qt event loop with the error handler behind it, and the run of
// the program from start-up to END_APP.
#pragma once

#include <QApplication>

namespace kiv::common {
class AppContext;
}

namespace kiv::prog {

// Every exception that escapes an event handler goes to the error handler; the event is given
// up and the program goes on with the next one.
class KivApplication : public QApplication
{
public:
    KivApplication(int& argc, char** argv);

    void set_context(common::AppContext* ctx) { ctx_ = ctx; }
    bool notify(QObject* receiver, QEvent* event) override;

private:
    common::AppContext* ctx_ = nullptr;
};

// Runs the program; returns the process exit code.
int run_application(int argc, char** argv);

} // namespace kiv::prog
