// The room a work form has on the smallest screen the program is used on, 1366×768: the main
// window maximised, less the window manager's title bar, its menu bar and its status bar, and
// less the frame of the sub-window the form opens in (its title bar and borders). A form whose
// minimum size fits it can be used with every control in reach, without scrolling.
#pragma once

#include <QLayout>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QSize>
#include <QStatusBar>
#include <QStyle>
#include <QWidget>

namespace kiv::testing {

inline const QSize smallest_screen(1366, 768);
inline constexpr int window_manager_title = 30; // the title bar of the maximised main window

// The main window's area for work forms on the smallest screen: a window of that size with a
// menu bar and a status bar that shows a line, as the program's main window has.
inline QSize main_work_area()
{
    QMainWindow window;
    window.menuBar()->addMenu(QStringLiteral("Soubor"));
    window.statusBar()->showMessage(QStringLiteral("Připraven"));
    auto* area = new QMdiArea(&window);
    window.setCentralWidget(area);
    window.resize(smallest_screen.width(), smallest_screen.height() - window_manager_title);
    window.setAttribute(Qt::WA_DontShowOnScreen);
    window.show();
    window.layout()->activate();
    return area->viewport()->size();
}

inline QSize work_form_room()
{
    QMdiSubWindow sub;
    const int sub_title = sub.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &sub);
    const int sub_border = sub.style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, &sub);
    const QSize area = main_work_area();
    return QSize(area.width() - 2 * sub_border, area.height() - sub_title - 2 * sub_border);
}

// Whether the form's minimum size fits the room; `why` says by how much it does not.
inline bool fits_work_form_room(const QWidget& form, QString* why = nullptr)
{
    const QSize need = form.minimumSizeHint().expandedTo(form.minimumSize());
    const QSize room = work_form_room();
    if (need.width() <= room.width() && need.height() <= room.height())
        return true;
    if (why)
        *why = QStringLiteral("%1: needs %2×%3, the room is %4×%5")
                   .arg(form.objectName())
                   .arg(need.width())
                   .arg(need.height())
                   .arg(room.width())
                   .arg(room.height());
    return false;
}

} // namespace kiv::testing
