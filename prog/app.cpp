#include "prog/app.h"

#include <QApplication>
#include <QMainWindow>
#include <clocale>

namespace kiv::prog {

int run_application(int argc, char** argv)
{
    QApplication app(argc, argv);
    // QApplication sets the C locale from the environment; C libraries that write files
    // (dBase, XML) must keep the decimal point.
    std::setlocale(LC_NUMERIC, "C");
    QMainWindow main_window;
    main_window.setWindowTitle(QStringLiteral("KIV"));
    main_window.showMaximized();
    return app.exec();
}

} // namespace kiv::prog
