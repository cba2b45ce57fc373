#include "libs/work_area.h"

#include "libs/form_context.h"
#include "libs/forms.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

namespace kiv::libs {

namespace {

QList<QPointer<BaseForm>>& registry()
{
    static QList<QPointer<BaseForm>> forms;
    return forms;
}

} // namespace

void open_work_form(BaseForm* form)
{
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

QList<BaseForm*> open_work_forms()
{
    QList<BaseForm*> out;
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
    for (BaseForm* f : open_work_forms())
        if (f->objectName() == object_name)
            return f;
    return nullptr;
}

BaseForm* active_work_form()
{
    const QList<BaseForm*> open = open_work_forms();
    if (QMdiArea* area = work_area()) {
        if (QMdiSubWindow* sub = area->activeSubWindow())
            if (auto* f = qobject_cast<BaseForm*>(sub->widget()); f && open.contains(f))
                return f;
    }
    if (auto* f = qobject_cast<BaseForm*>(QApplication::activeWindow()); f && open.contains(f))
        return f;
    return open.isEmpty() ? nullptr : open.last();
}

} // namespace kiv::libs
