/*
 * Opens forms as centred sub-windows of the work area, or as windows of their own without one, and
 * sizes windows to their captions. Opening a form enters it in a shared registry of weak pointers;
 * the searches, the shut-down question and the closing all start from a list of the forms still
 * alive in it.
 */
#include "libs/work_area.h"

#include "libs/form_context.h"
#include "libs/forms.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScreen>
#include <QStyle>

namespace kiv::libs {

namespace {

// The pointers turn null when a form is destroyed, so a form need not take itself out;
// open_work_forms() sweeps the null entries away.
QList<QPointer<BaseForm>>& registry()
{
    static QList<QPointer<BaseForm>> forms;
    return forms;
}

} // namespace

int caption_room(const QString& caption, bool in_work_area)
{
    if (in_work_area) {
        // Never shown; it only gives the style a sub-window to measure. A title bar 24 high adds 5
        // * 24 + 16 = 136 to the text's width.
        QMdiSubWindow probe;
        const QFont font = QApplication::font("QMdiSubWindowTitleBar");
        const int bar = probe.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &probe);
        // The icon, the minimise, maximise and close buttons, and the margins.
        return QFontMetrics(font).horizontalAdvance(caption) + 5 * bar + 16;
    }
    QString shown = caption;
    const QString program = QGuiApplication::applicationDisplayName();
    // A caption that already ends with the program's name does not get it twice.
    if (!program.isEmpty() && !caption.endsWith(program))
        shown += QStringLiteral(" — ") + program;
    QFont font = QApplication::font();
    font.setBold(true);
    // A window manager's title font is often larger than the program's: a fifth more, and
    // its icon and three buttons.
    return QFontMetrics(font).horizontalAdvance(shown) * 6 / 5 + 4 * 32 + 24;
}

void widen_to_caption(QWidget* window)
{
    int room = caption_room(window->windowTitle(), false);
    if (QScreen* screen = window->screen())
        room = std::min(room, screen->availableGeometry().width());
    // The minimum is only ever raised, so a window that already asks for more keeps it.
    if (window->minimumWidth() < room)
        window->setMinimumWidth(room);
}

void ready_window(QWidget* window)
{
    // Must come before the size is fixed: the minimum width set here enters the fixed size through
    // minimumSize().
    widen_to_caption(window);
    if (window->windowFlags().testFlag(Qt::MSWindowsFixedSizeDialogHint))
        window->setFixedSize(window->sizeHint()
                                 .expandedTo(window->minimumSizeHint())
                                 .expandedTo(window->minimumSize()));
}

void open_work_form(BaseForm* form)
{
    // Registered before start(), so code that runs from there already finds the form among the
    // open ones.
    registry().append(form);
    form->start();
    if (QMdiArea* area = work_area()) {
        Qt::WindowFlags flags = Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
            | Qt::WindowCloseButtonHint;
        if (form->has_minimize_button())
            flags |= Qt::WindowMinimizeButtonHint;
        QMdiSubWindow* sub = area->addSubWindow(form, flags);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->adjustSize();
        // Within the work area where the form can be smaller than it would like to be.
        const QSize room = area->viewport()->size().expandedTo(sub->minimumSizeHint());
        // A form of 1200 x 900 with a minimum hint of 1100 x 500 in a 1000 x 700 area gets 1100 x
        // 700: the hint wins over the area's width. The move below then puts its left edge at 0,
        // not at -50.
        sub->resize(sub->size().boundedTo(room));
        // The caption whole in the title bar, as far as the work area allows.
        const int caption
            = std::min(caption_room(form->windowTitle(), true), area->viewport()->width());
        if (sub->width() < caption)
            sub->resize(caption, sub->height());
        // Centred in the main window.
        sub->move(std::max(0, (area->viewport()->width() - sub->width()) / 2),
            std::max(0, (area->viewport()->height() - sub->height()) / 2));
        sub->show();
        area->setActiveSubWindow(sub);
        return;
    }
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->show();
}

void open_work_form_without_close_box(BaseForm* form)
{
    open_work_form(form);
    // A change of the window's flags hides it, so it is shown again.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget())) {
        sub->setWindowFlag(Qt::WindowCloseButtonHint, false);
        sub->show();
    }
}

QList<BaseForm*> open_work_forms()
{
    QList<BaseForm*> out;
    // The list returned holds plain pointers, good only as long as no form in it is destroyed.
    registry().removeAll(QPointer<BaseForm>());
    for (const QPointer<BaseForm>& f : registry())
        out.append(f);
    return out;
}

void close_work_forms()
{
    QList<BaseForm*> open = open_work_forms();
    while (!open.isEmpty()) {
        QPointer<BaseForm> form = open.takeLast();
        if (!form)
            continue;
        // Taken before close(), while the form still has its parent. Deletion on close is deferred
        // by Qt, hence the explicit deletes. Deleting the sub-window takes the form inside with
        // it, which nulls `form`, so the second delete then does nothing; it matters for a form
        // without a sub-window. The result of close() is not looked at: a form that refuses is
        // deleted too.
        QPointer<QMdiSubWindow> sub = qobject_cast<QMdiSubWindow*>(form->parentWidget());
        form->close();
        delete sub.data();
        delete form.data();
    }
    registry().clear();
}

bool work_forms_may_close()
{
    QList<BaseForm*> open = open_work_forms();
    while (!open.isEmpty()) {
        QPointer<BaseForm> form = open.takeLast();
        if (form && !form->may_shut_down())
            return false;
    }
    return true;
}

BaseForm* find_work_form(const QString& object_name)
{
    // When several open forms share the name, the one opened first is returned.
    for (BaseForm* f : open_work_forms())
        if (f->objectName() == object_name)
            return f;
    return nullptr;
}

BaseForm* active_work_form()
{
    const QList<BaseForm*> open = open_work_forms();
    if (QMdiArea* area = work_area()) {
        // A sub-window whose widget is not a registered form is passed over, and the search goes
        // on with the active top-level window.
        if (QMdiSubWindow* sub = area->activeSubWindow())
            if (auto* f = qobject_cast<BaseForm*>(sub->widget()); f && open.contains(f))
                return f;
    }
    if (auto* f = qobject_cast<BaseForm*>(QApplication::activeWindow()); f && open.contains(f))
        return f;
    return open.isEmpty() ? nullptr : open.last();
}

} // namespace kiv::libs
