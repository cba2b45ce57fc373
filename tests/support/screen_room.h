// The room a work form has on the smallest screen the program is used on, 1366×768: the main
// window maximised, less its title bar and its menu bar, and less the frame of the sub-window the
// form opens in (its title bar and borders). A form whose minimum size fits it can be used with
// every control in reach.
#pragma once

#include <QMdiSubWindow>
#include <QMenuBar>
#include <QSize>
#include <QStyle>
#include <QWidget>

namespace kiv::testing {

inline QSize work_form_room()
{
    const QSize screen(1366, 768);
    const int window_title = 30; // a window manager's title bar of the main window
    QMenuBar bar;
    bar.addMenu(QStringLiteral("Soubor"));
    QMdiSubWindow sub;
    const int sub_title = sub.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &sub);
    const int sub_border = sub.style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, &sub);
    return QSize(screen.width() - 2 * sub_border,
        screen.height() - window_title - bar.sizeHint().height() - sub_title - 2 * sub_border);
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
