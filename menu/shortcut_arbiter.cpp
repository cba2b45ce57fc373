/*
 * Follows the keyboard focus and recomputes the menu bar's shortcuts and pad titles when the focus
 * moves to another form. A focus change leads to the outermost form around the widget, the keys of
 * that form are collected, and each menu key found among them is switched off while the others are
 * put back. The defined key and title are kept as dynamic properties on the action and the menu,
 * so every pass starts from the definition and not from what the last pass left.
 */
#include "menu/shortcut_arbiter.h"

#include "libs/forms.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTabBar>

namespace kiv::menu {

namespace {

// The key an item or a pad has by the menu's own definition, kept while it is switched off.
const char* const own_key = "kiv_own_key";
const char* const own_title = "kiv_own_title";

// A control without a mnemonic gives an empty sequence; dropping it here keeps the collected lists
// to real keys.
void add_key(QList<QKeySequence>& keys, const QKeySequence& key)
{
    if (!key.isEmpty())
        keys.append(key);
}

// The form holding the widget: the outermost house form below the main window.
QWidget* form_of(QWidget* w)
{
    // Overwritten at every house form met on the way up, so a form nested in another resolves to
    // the outer one. Stays null when the focus is nowhere or outside any form.
    QWidget* form = nullptr;
    for (; w; w = w->parentWidget())
        if (qobject_cast<libs::BaseForm*>(w))
            form = w;
    return form;
}

QList<QAction*> items_of(QMenuBar* bar)
{
    // The search goes to any depth, so items of submenus are found too; an action that only opens
    // a submenu is left out.
    QList<QAction*> out;
    for (QAction* a : bar->findChildren<QAction*>())
        if (!a->menu() && !a->isSeparator())
            out.append(a);
    return out;
}

QList<QMenu*> pads_of(QMenuBar* bar)
{
    QList<QMenu*> out;
    for (QAction* a : bar->actions())
        if (a->menu())
            out.append(a->menu());
    return out;
}

QKeySequence item_key(QAction* item)
{
    // The kept key wins because the live shortcut may be empty at the moment, having been given up
    // to a form.
    const QVariant kept = item->property(own_key);
    return kept.isValid() ? kept.value<QKeySequence>() : item->shortcut();
}

QString pad_title(QMenu* pad)
{
    const QVariant kept = pad->property(own_title);
    return kept.isValid() ? kept.toString() : pad->title();
}

} // namespace

QList<QKeySequence> form_keys(QWidget* form)
{
    QList<QKeySequence> keys;
    if (!form)
        return keys;
    // A window of its own inside the form (the windows of a form set) has keys of its own.
    const auto here = [form](QWidget* w) { return w->window() == form->window(); };
    for (QAbstractButton* b : form->findChildren<QAbstractButton*>())
        if (here(b))
            add_key(keys, b->shortcut());
    for (QLabel* l : form->findChildren<QLabel*>())
        if (l->buddy() && here(l))
            add_key(keys, QKeySequence::mnemonic(l->text()));
    for (QTabBar* t : form->findChildren<QTabBar*>())
        if (here(t))
            for (int i = 0; i < t->count(); ++i)
                add_key(keys, QKeySequence::mnemonic(t->tabText(i)));
    for (QAction* a : form->findChildren<QAction*>())
        if (auto* owner = qobject_cast<QWidget*>(a->parent()); a->isEnabled() && owner && here(owner))
            add_key(keys, a->shortcut());
    return keys;
}

QList<QKeySequence> menu_keys(QMenuBar* bar)
{
    // Reads the live shortcuts and titles, not the kept ones, so a key given up to a form is
    // missing from the result.
    QList<QKeySequence> keys;
    for (QAction* a : items_of(bar))
        if (a->isEnabled())
            add_key(keys, a->shortcut());
    for (QMenu* pad : pads_of(bar))
        if (pad->menuAction()->isEnabled() && pad->menuAction()->isVisible())
            add_key(keys, QKeySequence::mnemonic(pad->title()));
    return keys;
}

void yield_menu_keys(QMenuBar* bar, QWidget* form)
{
    if (!bar)
        return;
    // With a null form this list is empty, nothing counts as taken, and the loops below restore
    // every key.
    const QList<QKeySequence> taken = form_keys(form);
    for (QAction* item : items_of(bar)) {
        const QKeySequence key = item_key(item);
        if (key.isEmpty())
            continue;
        // Has to happen before the shortcut is changed for the first time, or the definition would
        // be lost.
        if (!item->property(own_key).isValid())
            item->setProperty(own_key, QVariant::fromValue(key));
        const QKeySequence now = taken.contains(key) ? QKeySequence() : key;
        if (item->shortcut() != now)
            item->setShortcut(now);
    }
    for (QMenu* pad : pads_of(bar)) {
        const QString title = pad_title(pad);
        if (!pad->property(own_title).isValid())
            pad->setProperty(own_title, title);
        const QKeySequence letter = QKeySequence::mnemonic(title);
        QString now = title;
        // Dropping the ampersand takes away the letter but not the caption: "&Mzdy" becomes
        // "Mzdy", and Alt+M is free for the form.
        if (!letter.isEmpty() && taken.contains(letter))
            now.remove(title.indexOf(u'&'), 1);
        if (pad->title() != now)
            pad->setTitle(now);
    }
}

void share_menu_keys(QMenuBar* bar)
{
    if (!bar || bar->property("kiv_shares_keys").toBool())
        return;
    bar->setProperty("kiv_shares_keys", true);
    QPointer<QMenuBar> guard(bar);
    // Shared by all calls of the handler, so that moving between controls of one form does not
    // repeat the pass.
    auto current = std::make_shared<QPointer<QWidget>>();
    QObject::connect(qApp, &QApplication::focusChanged, bar, [guard, current](QWidget*, QWidget* now) {
        // A menu of the bar itself taking the focus changes nothing.
        if (!guard || (now && qobject_cast<QMenu*>(now->window())))
            return;
        QWidget* form = form_of(now);
        if (form == current->data())
            return;
        *current = form;
        yield_menu_keys(guard, form);
    });
}

} // namespace kiv::menu
