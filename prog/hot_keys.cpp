/*
 * Turns Ctrl+K and Ctrl+B into calls of two callbacks through an event filter on the application
 * object. install() and remove() keep installed_ in step with the filter, so a repeated call does
 * nothing, and eventFilter() swallows a matching key and passes other events to the base class.
 */
#include "prog/hot_keys.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace kiv::prog {

HotKeys::HotKeys(std::function<void()> calculator, std::function<void()> browse, QObject* parent)
    : QObject(parent)
    , calculator_(std::move(calculator))
    , browse_(std::move(browse))
{
}

HotKeys::~HotKeys()
{
    remove();
}

void HotKeys::install()
{
    if (installed_ || !QCoreApplication::instance())
        return;
    QCoreApplication::instance()->installEventFilter(this);
    installed_ = true;
}

void HotKeys::remove()
{
    if (!installed_)
        return;
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
    installed_ = false;
}

bool HotKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
        return QObject::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    // The keypad bit is ignored, but the rest must be exactly Ctrl, so Ctrl+Shift+K passes
    // through.
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    if (mods != Qt::ControlModifier || (key->key() != Qt::Key_K && key->key() != Qt::Key_B))
        return QObject::eventFilter(watched, event);
    // Claim the key before a text box takes it as its own shortcut.
    if (event->type() == QEvent::ShortcutOverride) {
        // Qt then delivers the key as an ordinary KeyPress, and that second event runs the
        // callback.
        event->accept();
        return true;
    }
    // A held key runs its callback once; its repeats are still swallowed.
    if (!key->isAutoRepeat()) {
        if (key->key() == Qt::Key_K && calculator_)
            calculator_();
        else if (key->key() == Qt::Key_B && browse_)
            browse_();
    }
    return true;
}

} // namespace kiv::prog
