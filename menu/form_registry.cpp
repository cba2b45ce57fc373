/*
 * Keeps the entries by name in a hash and, beside it, a list of the names in the order of their
 * first registration. run() looks the entry up, applies the one-form rule, then checks
 * availability and only then calls the opener. Entries can be replaced at any time, so a
 * placeholder from add_unavailable() can later receive its opener through set_opener().
 */
#include "menu/form_registry.h"

#include "menu/one_form_rule.h"
#include "common/message_port.h"

namespace kiv::menu {

FormRegistry::FormRegistry(common::MessagePort& messages)
    : messages_(messages)
{
}

void FormRegistry::add(const QString& name, Rule rule, Opener opener)
{
    // The test must come before the insert. A replaced entry keeps its place in the order and is
    // not listed twice.
    if (!entries_.contains(name))
        order_ << name;
    entries_.insert(name, Entry { rule, std::move(opener), true });
}

void FormRegistry::add_unavailable(const QString& name, Rule rule)
{
    if (!entries_.contains(name))
        order_ << name;
    entries_.insert(name, Entry { rule, {}, false });
}

void FormRegistry::set_opener(const QString& name, Opener opener)
{
    // The rule is read from the old entry before add() overwrites it.
    add(name, entries_.contains(name) ? entries_.value(name).rule : Rule::applies,
        std::move(opener));
}

bool FormRegistry::contains(const QString& name) const
{
    return entries_.contains(name);
}

bool FormRegistry::available(const QString& name) const
{
    // An unknown name yields a default Entry, so it counts as not available; rule() likewise
    // reports Rule::applies for it.
    return entries_.value(name).available;
}

Rule FormRegistry::rule(const QString& name) const
{
    return entries_.value(name).rule;
}

QStringList FormRegistry::names() const
{
    return order_;
}

void FormRegistry::set_open_forms_source(std::function<QStringList()> source)
{
    open_forms_ = std::move(source);
}

void FormRegistry::tell_unavailable(Rule rule) const
{
    messages_.message(rule == Rule::applies ? form_unavailable_text : procedure_unavailable_text,
        QStringLiteral("Hlášení"), common::MessageIcon::information);
}

bool FormRegistry::run(const QString& name, const QVariant& argument)
{
    // A name nobody registered is a form of a later version too.
    const Entry entry = entries_.value(name);
    if (entry.rule == Rule::applies) {
        // PUSTIT adds to the count it is given, so it has to start at zero. With open forms
        // "SEF_KIV" and "zalohy" it becomes 1 and the run is refused, even if the entry is
        // unavailable.
        int count = 0;
        PUSTIT(count, open_forms_ ? open_forms_() : open_form_names());
        if (count != 0) {
            refuse_second_form(messages_);
            return false;
        }
    }
    if (!entry.available || !entry.opener) {
        tell_unavailable(entry.rule);
        return false;
    }
    // The entry is a copy, so an opener may change the registry, even its own entry, while it
    // runs.
    entry.opener(argument);
    return true;
}

} // namespace kiv::menu
