// The registry of what the main menu and the launcher open: a form or a procedure by its name,
// with its opener and whether the one-form rule applies to it. Every item and button runs its
// entry through run(), the one place where the rule is applied. An entry whose form this
// version does not have yet tells the user so; the application replaces such entries with the
// real openers as the forms arrive.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

namespace kiv::common {
class MessagePort;
}

namespace kiv::menu {

enum class Rule {
    applies, // a work form: opens only while no form but the launcher is open
    none, // a procedure that runs at any time (the calculator, the end, the help)
};

inline const QString form_unavailable_text
    = QStringLiteral("Tento formulář není v této verzi k dispozici.");
inline const QString procedure_unavailable_text
    = QStringLiteral("Tato funkce není v této verzi k dispozici.");

class FormRegistry
{
public:
    // Gets the argument of the item ("Evidence nepřítomnosti" passes the employee number 1).
    using Opener = std::function<void(const QVariant& argument)>;

    explicit FormRegistry(common::MessagePort& messages);

    // Sets the entry of a name, replacing an earlier one.
    void add(const QString& name, Rule rule, Opener opener);
    // An entry whose form or procedure this version does not have: running it says so.
    void add_unavailable(const QString& name, Rule rule);
    // Gives an entry its opener and keeps its rule; a new name is a form under the rule.
    void set_opener(const QString& name, Opener opener);

    bool contains(const QString& name) const;
    bool available(const QString& name) const;
    Rule rule(const QString& name) const;
    QStringList names() const;

    // What a menu item or a launcher button does: under the rule, when a form other than the
    // launcher is open, the refusal and nothing else; otherwise the opener with the argument.
    // True when the opener ran.
    bool run(const QString& name, const QVariant& argument = {});

    // Where the rule finds the open forms; by default the program's open forms.
    void set_open_forms_source(std::function<QStringList()> source);

private:
    struct Entry
    {
        Rule rule = Rule::applies;
        Opener opener;
        bool available = false;
    };
    void tell_unavailable(Rule rule) const;

    common::MessagePort& messages_;
    QHash<QString, Entry> entries_;
    QStringList order_;
    std::function<QStringList()> open_forms_;
};

} // namespace kiv::menu
