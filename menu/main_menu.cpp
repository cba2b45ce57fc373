/*
 * Turns the pad data of hlavni_pads() into menus and actions on the menu bar. add_items() walks
 * the items and calls itself for sub-menus; each action is named after its registry entry and runs
 * that entry when triggered. menu_action() later finds an action by that same name.
 */
#include "menu/main_menu.h"

#include "menu/form_registry.h"
#include "menu/menu_items.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace kiv::menu {

namespace {

// The actions keep a reference to the registry, so it must outlive the menus.
void add_items(QMenu* menu, const QList<MenuItem>& items, FormRegistry& registry)
{
    for (const MenuItem& it : items) {
        if (it.is_separator()) {
            menu->addSeparator();
            continue;
        }
        if (it.is_submenu()) {
            QMenu* sub = menu->addMenu(it.caption);
            sub->setObjectName(it.caption);
            add_items(sub, it.items, registry);
            continue;
        }
        // A tab in the text puts the key text beside the caption as the users know it.
        QAction* action = menu->addAction(
            it.key_text.isEmpty() ? it.caption : it.caption + u'\t' + it.key_text);
        action->setObjectName(it.action);
        // Key text and key are separate: the calculator shows "CTRL+K" but has an empty key, so no
        // shortcut is bound here that could compete with the program-wide one.
        if (!it.key.isEmpty())
            action->setShortcut(it.key);
        const QString entry = it.action;
        const QVariant argument = it.argument;
        QObject::connect(action, &QAction::triggered, menu,
            [&registry, entry, argument] { registry.run(entry, argument); });
    }
}

} // namespace

void install_hlavni(QMenuBar* bar, FormRegistry& registry)
{
    bar->clear();
    bar->setObjectName(QStringLiteral("hlavni"));
    for (const MenuPad& pad : hlavni_pads()) {
        QString title = pad.caption;
        // The ampersand marks the letter that follows it: "Mzdy" with position 3 becomes "Mzd&y"
        // and opens with Alt+Y. The object name below keeps the plain caption.
        if (pad.hot_key_at >= 0)
            title.insert(pad.hot_key_at, u'&');
        QMenu* menu = bar->addMenu(title);
        menu->setObjectName(pad.caption);
        add_items(menu, pad.items, registry);
    }
}

QAction* menu_action(QMenuBar* bar, const QString& entry)
{
    // The search goes down through the menus and sub-menus under the bar; actions that open a menu
    // are passed over because they run no entry.
    for (QAction* action : bar->findChildren<QAction*>(entry))
        if (!action->menu())
            return action;
    return nullptr;
}

} // namespace kiv::menu
