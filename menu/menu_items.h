// What the main menu `hlavni` and the launcher `kivsef` offer, as data: the seven pads with
// their items and sub-menus, captions and hot keys exactly as the users know them, and the
// seven launcher buttons. Each item and button names the registry entry it runs.
#pragma once

#include <QKeySequence>
#include <QList>
#include <QString>
#include <QVariant>

namespace kiv::menu {

class FormRegistry;

struct MenuItem
{
    QString caption; // empty: a separator
    QString action; // the registry entry; empty for a sub-menu
    QVariant argument;
    // The key text shown beside the caption ("ALT+X") and the key the item answers to. The
    // calculator's Ctrl+K is shown but answered by the program-wide hot key, not the item.
    QString key_text;
    QKeySequence key;
    QList<MenuItem> items; // a sub-menu

    bool is_separator() const { return caption.isEmpty(); }
    bool is_submenu() const { return !items.isEmpty(); }
};

struct MenuPad
{
    QString caption;
    // Position of the letter that Alt opens the pad with; -1 when an item takes that key.
    int hot_key_at = 0;
    QList<MenuItem> items;
};

const QList<MenuPad>& hlavni_pads();

struct LauncherButton
{
    // The caption, with a line break where it wraps.
    QString caption;
    QString action;
    QVariant argument;
};

const QList<LauncherButton>& kivsef_buttons();

// The procedures that run without the one-form rule.
const QStringList& procedures_without_rule();

// Gives every entry the menu and the launcher name that the registry lacks an entry that says
// it is not available in this version; the procedures without the rule keep running without it.
void add_menu_entries(FormRegistry& registry);

} // namespace kiv::menu
