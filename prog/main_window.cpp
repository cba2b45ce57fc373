#include "prog/main_window.h"

#include <QCloseEvent>
#include <QMdiArea>

namespace kiv::prog {

MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("main_window"));
    const QColor grey(128, 128, 128);
    work_area_ = new QMdiArea(this);
    work_area_->setObjectName(QStringLiteral("main_surface"));
    work_area_->setBackground(grey);
    work_area_->setAutoFillBackground(true);
    QPalette palette = work_area_->palette();
    palette.setColor(QPalette::Window, grey);
    work_area_->setPalette(palette);
    // A form taller or wider than the screen leaves is scrolled to, so no control is out of
    // reach.
    work_area_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    work_area_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(work_area_);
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
