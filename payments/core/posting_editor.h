// The posting rules editor of the posting form: the combos' items and codes, the save's tests
// (the seven of the rule's fields, then the amount and the filter parsed as the build parses
// them), and the editor itself over a cursor of `uctop`: new, edit, save, copy, delete and find,
// with the locked mode in which a rule is added or edited. Every change needs `gloprkiv`.
#pragma once

#include "payments/core/posting_engine.h"
#include "payments/core/posting_rules.h"
#include "platform/db/cursor.h"

#include <QList>
#include <QString>
#include <functional>

namespace kiv::common {
class MessagePort;
}

namespace kiv::payments {

// The control the focus goes to after a refused save.
enum class RuleControl { none, oznac, u_vybert, druh_pom, seskup, md, synt, kod, podminka };

struct SaveRefusal
{
    QString message; // empty: the rule passes
    RuleControl control = RuleControl::none;
    bool refused() const { return !message.isEmpty(); }
};

// The save's tests in their order; the kind's display text decides test 3 (a kind 0 never
// chosen has none). The side must be "M" or "D"; the amount and a filter must parse over the
// columns of the rule's source and grouping, and the message names the error.
SaveRefusal check_rule_save(const PostingRule& rule, const QString& text_druh_pom);

// The rule at the cursor's current row (buffered values included).
PostingRule rule_at(const kiv::db::Cursor& uctop);

enum class RuleCombo { source, kind, category, grouping, sign, deduction };
struct ComboItem
{
    QString caption;
    QString code; // what the item writes into its field
};
QString combo_prompt(RuleCombo combo);
// The items after the prompt, in order.
QList<ComboItem> combo_items(RuleCombo combo);
// The field a combo writes.
QString combo_field(RuleCombo combo);

// "Vymazat účet: " / "Kopie účtu: " followed by this: `synt` and `anal` run together.
QString rule_account(const PostingRule& rule);

class RuleEditor
{
public:
    // Stores the buffered changes of `uctop`; true when stored (false: refused, told, reverted).
    // The form gives its save routine; by default the cursor's own store.
    using Store = std::function<bool(kiv::db::Cursor& uctop)>;

    RuleEditor(kiv::db::Cursor uctop, common::MessagePort& port, Store store = {});

    kiv::db::Cursor& table() { return table_; }
    bool editing() const { return editing_; }
    bool adding() const { return adding_; }
    const RuleTexts& texts() const { return texts_; }

    // The display texts from the current rule (`napln`), or all cleared (`vymaz`).
    void napln();
    void vymaz();

    // "  Nový": a blank rule appended (buffered until the save) and edited.
    bool new_rule(bool gloprkiv);
    // " Editovat": the current rule edited.
    bool edit_rule(bool gloprkiv);
    // A box of the editor typed while editing (text, number or logical value). The names flag
    // `jm` is taken only while the grouping is 1.
    bool set_field(const QString& field, const kiv::db::Value& value);
    // A combo's item chosen while editing: 0 is the prompt and changes nothing; 1.. write the
    // item's code and its display text. A grouping other than 1 clears `jm`.
    bool choose(RuleCombo combo, int item);
    // Whether the names check box may be used: the current rule's grouping is 1.
    bool names_enabled() const;

    // " Uložit": the tests; the first failure is shown and the rule stays in edit
    // (last_refusal() names the control); otherwise browsing again and the rule is stored.
    bool save(bool gloprkiv);
    const SaveRefusal& last_refusal() const { return refusal_; }
    // Closing while a rule is added or edited: asks whether to store it. Yes saves (a refused
    // save keeps the form open), No drops the unsaved rule, Cancel keeps editing. True when the
    // form may close.
    bool may_close(bool gloprkiv);

    // " Vymazat": the question, then the rule deleted and stored.
    bool delete_rule(bool gloprkiv);
    // "Kopie": the question and the side asked; the copy must pass the save's tests, then it
    // is appended, stored and current.
    bool copy_rule(bool gloprkiv);
    // " Hledat": the text asked and sought in the current order (a numeric order compares
    // numbers); the display texts are refilled. True when found.
    bool find();

private:
    bool right(bool gloprkiv);
    bool store();
    void discard();

    kiv::db::Cursor table_;
    common::MessagePort& port_;
    Store store_;
    RuleTexts texts_;
    SaveRefusal refusal_;
    bool editing_ = false;
    bool adding_ = false;
};

} // namespace kiv::payments
