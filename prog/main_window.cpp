#include "prog/main_window.h"

#include <QCloseEvent>

namespace kiv::prog {

MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("main_window"));
    auto* surface = new QWidget(this);
    surface->setObjectName(QStringLiteral("main_surface"));
    surface->setAutoFillBackground(true);
    QPalette grey = surface->palette();
    grey.setColor(QPalette::Window, QColor(128, 128, 128));
    surface->setPalette(grey);
    setCentralWidget(surface);
}

void MainWindow::bring_to_front()
{
    showMaximized();
    raise();
    activateWindow();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (refuse_) {
        event->ignore();
        refuse_();
        return;
    }
    QMainWindow::closeEvent(event);
}

} // namespace kiv::prog
