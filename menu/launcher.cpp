/*
 * Builds the launcher's buttons from kivsef_buttons() and sends each click to FormRegistry::run().
 * Its caption follows the caption source: Activate() copies the title when it differs and then
 * widens the sub-window through fit_caption(). Activation reaches it by two ways, event() for a
 * window of its own and the area's signal for a sub-window, and open() sets up whichever applies.
 */
#include "menu/launcher.h"

#include "libs/work_area.h"
#include "menu/form_registry.h"
#include "menu/menu_items.h"
#include "menu/one_form_rule.h"

#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QVBoxLayout>

namespace kiv::menu {

kivsef::kivsef(FormRegistry& registry, QWidget* caption_source, QWidget* parent)
    : QWidget(parent)
    , registry_(registry)
    , caption_source_(caption_source)
{
    setObjectName(QStringLiteral("kivsef"));
    // The listed hints replace the default ones, which leaves out the minimise and maximise
    // buttons.
    setWindowFlags(
        Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    // Wide enough to show a good part of the caption it takes over.
    setMinimumWidth(fontMetrics().averageCharWidth() * 36);
    auto* layout = new QVBoxLayout(this);
    int number = 0;
    for (const LauncherButton& b : kivsef_buttons()) {
        auto* button = new QPushButton(b.caption, this);
        button->setObjectName(QStringLiteral("Command%1").arg(++number));
        // Some captions hold a line break, so the height of three text lines leaves room for two
        // and the button's frame.
        button->setMinimumHeight(button->fontMetrics().height() * 3);
        const QString entry = b.action;
        const QVariant argument = b.argument;
        connect(button, &QPushButton::clicked, this,
            [this, entry, argument] { registry_.run(entry, argument); });
        layout->addWidget(button);
        buttons_ << button;
    }
    // Sets the first caption. Under open() the launcher has no sub-window yet at this point, so
    // fit_caption() returns without effect.
    Activate();
}

QString kivsef::form_name() const
{
    return launcher_form_name;
}

void kivsef::Activate()
{
    // The guarded pointer is null once the caption source is gone, and the last caption then
    // stays.
    if (caption_source_ && windowTitle() != caption_source_->windowTitle()) {
        setWindowTitle(caption_source_->windowTitle());
        fit_caption();
    }
}

void kivsef::fit_caption()
{
    // The caption whole in the title bar, as far as the work area allows.
    auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
    QMdiArea* area = sub ? sub->mdiArea() : nullptr;
    if (!area)
        return;
    // A caption needing 500 pixels in a viewport of 400 gives 400. A sub-window of 250 grows to
    // that, while one already wider is left alone.
    const int caption
        = std::min(libs::caption_room(windowTitle(), true), area->viewport()->width());
    if (sub->width() < caption)
        sub->resize(caption, sub->height());
}

bool kivsef::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        Activate();
    return QWidget::event(event);
}

QWidget* kivsef::open(FormRegistry& registry, QWidget* caption_source, QMdiArea* area)
{
    auto* launcher = new kivsef(registry, caption_source);
    if (!area) {
        launcher->setAttribute(Qt::WA_DeleteOnClose);
        launcher->show();
        return launcher;
    }
    QMdiSubWindow* sub = area->addSubWindow(launcher,
        Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    // Closing deletes the sub-window, and the launcher goes with it as its child.
    sub->setAttribute(Qt::WA_DeleteOnClose);
    // The sub-window activates, not the launcher inside it.
    QObject::connect(
        area, &QMdiArea::subWindowActivated, launcher, [launcher, sub](QMdiSubWindow* active) {
            // The signal comes for every sub-window of the area, and with null when none is
            // active, hence the comparison.
            if (active == sub)
                launcher->Activate();
        });
    sub->adjustSize();
    // Needed although Activate() also fits: the constructor has already set the title, so
    // Activate() finds no difference and skips the fitting. It follows adjustSize(), which would
    // otherwise undo the width.
    launcher->fit_caption();
    sub->show();
    area->setActiveSubWindow(sub);
    return sub;
}

} // namespace kiv::menu
