/*
 * Edits the posting rules one at a time through a single cursor, from the first keystroke to the
 * stored row. new_rule or edit_rule starts an edit, set_field and choose change the current row in
 * the cursor, and save tests it and stores it, while discard throws it away. The flag `editing_`
 * keeps this order: changes need it set, while deleting, copying, searching and starting another
 * edit need it clear. The descriptive texts beside the codes are held apart from the row, and one
 * of the save's tests depends on them, so they must follow the row. Copies pass the same tests as
 * saved rules.
 */
#include "payments/core/posting_editor.h"

#include "common/message_port.h"
#include "payments/core/infokiv.h"
#include "payments/core/posting_sources.h"
#include "platform/db/error.h"

namespace kiv::payments {

using common::MessageAnswer;
using common::MessageButtons;
using common::MessageIcon;
using decimal::Decimal;
using kiv::db::Cursor;
using kiv::db::Value;

namespace {

const QString hlaseni = QStringLiteral("Hlášení");

// Lower case and surrounding spaces are accepted, so "m " counts as a side. An empty text does
// not.
bool is_side(const QString& md)
{
    const QString s = md.trimmed().toUpper();
    return s == u"M" || s == u"D";
}

// Table numbers are decimals; the rule's code fields are needed as plain integers, so only the
// whole part is taken.
int whole(const Cursor& c, const char* field)
{
    return int(c.value(QLatin1String(field)).number().whole());
}

} // namespace

// The tests run in a fixed order and the first failure is returned with the control it concerns,
// so the user sees one reason at a time. A default-made refusal means the rule may be stored. The
// cheap tests for missing values come first, because the expression tests below need a source and
// a grouping.
SaveRefusal check_rule_save(const PostingRule& rule, const QString& text_druh_pom)
{
    if (rule.oznac.trimmed().isEmpty())
        return { QStringLiteral("Není vloženo datové pole "), RuleControl::oznac };
    if (rule.u_vybert.trimmed().isEmpty())
        return { QStringLiteral("Není vybrán zdroj (mzdy/trvalé srážky) "), RuleControl::u_vybert };
    // Zero is a real kind here, the code of "Funkcionář", so the number alone cannot tell a chosen
    // zero from a field never filled. The descriptive text decides: zero with a text passes, zero
    // without one is refused.
    if (rule.druh_pom == 0 && text_druh_pom.trimmed().isEmpty())
        return { QStringLiteral("Není vybrán prac.poměr(HPP,VPP,atd.) "), RuleControl::druh_pom };
    // Unlike the kind, grouping has no item with code zero, so zero can only mean that nothing was
    // chosen.
    if (rule.seskup == 0)
        return { QStringLiteral("Není vybráno seskupení dat (zaměstnanec,strd,celkem) "),
            RuleControl::seskup };
    // Any side but "M" posts to DAL: a typing error would silently post to the wrong side.
    if (!is_side(rule.md))
        return { QStringLiteral("Není vybrána strana (M/D)"), RuleControl::md };
    if (rule.synt.trimmed().isEmpty() || rule.anal.trimmed().isEmpty())
        return { QStringLiteral("Není vypsán účet,(Synt./analit.)"), RuleControl::synt };
    if (rule.kod.trimmed().isEmpty())
        return { QStringLiteral("Není vypsán účetní deník )"), RuleControl::kod };

    // The expressions are parsed as the build parses them, over the columns of the rule's
    // level, so a faulty rule is found here and not at the month's build.
    const bool deductions = rule.u_vybert.trimmed().compare(u"T", Qt::CaseInsensitive) == 0;
    // The grouping doubles as the level that decides which columns an expression may use. Source
    // "T" with grouping 2 is checked against the deduction columns of level 2 under the set name
    // `c_nahraj2`. Zero was refused above; any other value outside 1 to 3 is checked as level 1.
    const int level = rule.seskup >= 1 && rule.seskup <= 3 ? rule.seskup : 1;
    const QList<ExprColumn> columns = source_columns(deductions, level);
    const QString set = QStringLiteral("c_nahraj%1").arg(level);
    const QString amount = check_expression(rule.oznac.trimmed(), columns, set, ValueKind::Number);
    if (!amount.isEmpty())
        return { QStringLiteral("Chybné datové pole „%1“: %2").arg(rule.oznac.trimmed(), amount),
            RuleControl::oznac };
    // The filter is optional, so a blank one is not parsed. When given, it must yield a logical
    // value, whereas the data field above must yield a number.
    if (!rule.podminka.trimmed().isEmpty()) {
        const QString filter
            = check_expression(rule.podminka.trimmed(), columns, set, ValueKind::Logical);
        if (!filter.isEmpty())
            return { QStringLiteral("Chybný filtr pro výpočet „%1“: %2")
                         .arg(rule.podminka.trimmed(), filter),
                RuleControl::podminka };
    }
    return {};
}

// Reads the cursor's current row, including changes not yet stored, which is how save can test a
// rule before it is written. Callers see to it that the cursor stands on a row before they rely on
// the result.
PostingRule rule_at(const Cursor& c)
{
    PostingRule r;
    r.recno = c.recno();
    r.kod = c.text(u"kod");
    r.ucetj = c.text(u"ucetj");
    r.synt = c.text(u"synt");
    r.anal = c.text(u"anal");
    r.strd = c.text(u"strd");
    r.str_ne = c.logical(u"str_ne");
    r.text = c.text(u"text");
    r.jm = c.logical(u"jm");
    r.md = c.text(u"md");
    r.plus = c.text(u"plus");
    r.oznac = c.text(u"oznac");
    r.podminka = c.text(u"podminka");
    r.u_vybert = c.text(u"u_vybert");
    r.druh_pom = whole(c, "druh_pom");
    r.kateg = whole(c, "kateg");
    r.seskup = whole(c, "seskup");
    r.typsr = c.text(u"typsr");
    r.vs1 = c.text(u"vs1");
    r.ks1 = c.text(u"ks1");
    return r;
}

QString combo_prompt(RuleCombo combo)
{
    switch (combo) {
    case RuleCombo::source:
        return QStringLiteral("Výběr zdroje");
    case RuleCombo::kind:
        return QStringLiteral("Druh pracovního poměru");
    case RuleCombo::category:
        return QStringLiteral("Pracovní kategorie");
    case RuleCombo::grouping:
        return QStringLiteral("Výběr seskupení");
    case RuleCombo::sign:
        return QStringLiteral("Částka x \"+/-\" ");
    case RuleCombo::deduction:
        return QStringLiteral("Typ trvalých srážek");
    }
    return {};
}

// The position of an item matters, since choose() receives a position and stores the code found
// there. The codes do not follow the positions: for the kind of employment, item 5 stores 7 and
// item 7 stores 0. Inserting or moving an item therefore has to be matched in the list that the
// form shows.
QList<ComboItem> combo_items(RuleCombo combo)
{
    switch (combo) {
    case RuleCombo::source:
        return { { QStringLiteral("Mzda"), QStringLiteral("N") },
            { QStringLiteral("Trvalé srážky"), QStringLiteral("T") } };
    case RuleCombo::kind:
        return { { QStringLiteral("HPP doba neurčitá"), QStringLiteral("1") },
            { QStringLiteral("HPP doba určitá"), QStringLiteral("2") },
            { QStringLiteral("VPP doba neurčitá"), QStringLiteral("3") },
            { QStringLiteral("VPP do určitá"), QStringLiteral("4") },
            { QStringLiteral("dohoda o PP"), QStringLiteral("7") },
            { QStringLiteral("dohoda o PČ"), QStringLiteral("8") },
            { QStringLiteral("Funkcionář"), QStringLiteral("0") } };
    case RuleCombo::category:
        return { { QStringLiteral("výrobní dělník"), QStringLiteral("0") },
            { QStringLiteral("režijní dělník"), QStringLiteral("1") },
            { QStringLiteral("THP"), QStringLiteral("3") },
            { QStringLiteral("učeň"), QStringLiteral("4") },
            { QStringLiteral("Dočasná výpomoc"), QStringLiteral("5") } };
    case RuleCombo::grouping:
        return { { QStringLiteral("Po zaměstnanci"), QStringLiteral("1") },
            { QStringLiteral("Po středisku"), QStringLiteral("2") },
            { QStringLiteral("Celkem"), QStringLiteral("3") } };
    case RuleCombo::sign:
        return { { QStringLiteral("Částka plus "), QStringLiteral("+") },
            { QStringLiteral("Částka mínus"), QStringLiteral("-") } };
    case RuleCombo::deduction: {
        QList<ComboItem> out;
        // The stored code is the first letter of the caption, so "S...Spoření" gives "S". A new
        // item must begin with its own unique letter.
        const char* items[] = { "S...Spoření", "O...Pojištění", "F...Půjčka FKSP", "P...Půjčka",
            "N...Náhrady škod", "D...Ostatní dobrovolné", "V...výživné", "Z...Ostatní zákonné",
            "I...Vnitropod.spoření", "U...Důchodové připojištění", "X...Životní pojištění",
            "T...Stavební spoření" };
        for (const char* item : items) {
            const QString caption = QString::fromUtf8(item);
            out.append({ caption, caption.left(1) });
        }
        return out;
    }
    }
    return {};
}

// Names the rule field that choose() writes for each list. Kind, category and grouping are numeric
// fields; the other three are text, and choose() converts the code accordingly.
QString combo_field(RuleCombo combo)
{
    switch (combo) {
    case RuleCombo::source:
        return QStringLiteral("u_vybert");
    case RuleCombo::kind:
        return QStringLiteral("druh_pom");
    case RuleCombo::category:
        return QStringLiteral("kateg");
    case RuleCombo::grouping:
        return QStringLiteral("seskup");
    case RuleCombo::sign:
        return QStringLiteral("plus");
    case RuleCombo::deduction:
        return QStringLiteral("typsr");
    }
    return {};
}

// Joins both parts without a separator: "521 " and "100" give "521100". It serves to name the rule
// in questions to the user.
QString rule_account(const PostingRule& rule)
{
    return rule.synt.trimmed() + rule.anal.trimmed();
}

// The editor takes over the cursor, so the caller must not go on using the one it passed in.
// `store` may be empty, in which case the editor's own way of storing is used.
RuleEditor::RuleEditor(Cursor uctop, common::MessagePort& port, Store store)
    : table_(std::move(uctop))
    , port_(port)
    , store_(std::move(store))
{
}

// Shows the refusal itself, so callers just return. They test it last in their conditions, which
// means that no message appears when the action was impossible anyway.
bool RuleEditor::right(bool gloprkiv)
{
    if (!gloprkiv)
        port_.message(QString::fromUtf16(no_right_text), hlaseni, MessageIcon::stop);
    return gloprkiv;
}

// A supplied `store_` replaces the whole step, so reverting and telling the user about a failure
// are then its own task. Otherwise all pending rows are written, and on failure all of them are
// reverted, so that a rejected change cannot slip out with the next store.
bool RuleEditor::store()
{
    if (store_)
        return store_(table_);
    const kiv::db::StoreResult r = table_.store(kiv::db::StoreScope::all_rows);
    if (r.ok())
        return true;
    table_.revert_all();
    port_.message(QStringLiteral("Změny pravidel nebyly uloženy: záznam je používán nebo byl "
                                 "mezitím změněn jiným uživatelem."),
        hlaseni, MessageIcon::stop);
    return false;
}

void RuleEditor::napln()
{
    const PostingRule r = rule_at(table_);
    texts_.napln(r.u_vybert, r.druh_pom, r.kateg, r.seskup, r.typsr);
}

void RuleEditor::vymaz()
{
    texts_.vymaz();
}

bool RuleEditor::new_rule(bool gloprkiv)
{
    if (editing_ || !right(gloprkiv))
        return false;
    table_.append();
    editing_ = true;
    adding_ = true;
    // Texts left from the previous rule would be wrong here, and not only on the screen: an old
    // kind text would let a new rule with kind zero pass the save's test although nothing was
    // chosen.
    vymaz();
    return true;
}

bool RuleEditor::edit_rule(bool gloprkiv)
{
    if (editing_ || !right(gloprkiv))
        return false;
    if (table_.bof() || table_.eof())
        return false;
    editing_ = true;
    adding_ = false;
    // Fills the texts from the stored codes, so that an unchanged rule can be saved without
    // choosing its kind again.
    napln();
    return true;
}

bool RuleEditor::names_enabled() const
{
    return whole(table_, "seskup") == 1;
}

// The value goes only into the cursor's row and reaches the table at save. A value the database
// layer rejects by throwing is reported as false, and the edit goes on. `jm` is refused unless the
// rule groups by employee.
bool RuleEditor::set_field(const QString& field, const Value& value)
{
    if (!editing_)
        return false;
    if (field == u"jm" && !names_enabled())
        return false;
    try {
        table_.replace(field, value);
    } catch (const kiv::db::DbError&) {
        return false;
    }
    return true;
}

// `item` counts from 1, as in a list control, so item 1 is items[0]; zero or less means no choice.
// The user's right is not asked again, because `editing_` is set only after it was tested.
bool RuleEditor::choose(RuleCombo combo, int item)
{
    if (!editing_ || item <= 0)
        return false;
    const QList<ComboItem> items = combo_items(combo);
    if (item > items.size())
        return false;
    const QString code = items[item - 1].code;
    const QString field = combo_field(combo);
    switch (combo) {
    case RuleCombo::source:
        table_.replace(field, code);
        texts_.text_u_vybert = source_text(code);
        break;
    case RuleCombo::kind:
        table_.replace(field, Value(Decimal(code.toInt())));
        texts_.text_druh_pom = employment_kind_text(code.toInt());
        break;
    case RuleCombo::category:
        table_.replace(field, Value(Decimal(code.toInt())));
        texts_.text_prac_kat = category_text(code.toInt());
        break;
    case RuleCombo::grouping:
        table_.replace(field, Value(Decimal(code.toInt())));
        texts_.t_seskup = grouping_text(code.toInt());
        // `jm` is allowed only with grouping 1. It is cleared together with the change because
        // set_field would afterwards refuse to touch it, leaving a flag that the user could not
        // remove.
        if (code.toInt() != 1)
            table_.replace(u"jm", Value(false));
        break;
    case RuleCombo::sign:
        table_.replace(field, code);
        break;
    case RuleCombo::deduction:
        table_.replace(field, code);
        texts_.text_srazky = deduction_kind_text(code);
        break;
    }
    return true;
}

// The last refusal is cleared first, so that an earlier one is not taken for the result of this
// call. A refused rule stays in editing with its values, and the user can correct it and save
// again.
bool RuleEditor::save(bool gloprkiv)
{
    refusal_ = {};
    if (!editing_ || !right(gloprkiv))
        return false;
    refusal_ = check_rule_save(rule_at(table_), texts_.text_druh_pom);
    if (refusal_.refused()) {
        port_.message(refusal_.message, hlaseni, MessageIcon::stop);
        return false;
    }
    // Editing ends before the outcome of the store is known. The editor's own store reverts the
    // row on failure, so no unfinished edit would remain to go back to.
    editing_ = false;
    adding_ = false;
    return store();
}

void RuleEditor::discard()
{
    table_.revert_all();
    // Reverting removes the row appended by new_rule, and the cursor needs a rule to stand on
    // again; it goes to the last one. After an edit of an existing rule it stays where it was.
    if (adding_ || table_.eof() || table_.bof())
        table_.last();
    editing_ = false;
    adding_ = false;
}

// Closing is allowed after "yes" only if the save succeeded, so a rule refused by its tests keeps
// the form open. "No" drops the changes, and any other answer leaves the edit as it is.
bool RuleEditor::may_close(bool gloprkiv)
{
    if (!editing_)
        return true;
    const MessageAnswer a
        = port_.message(QStringLiteral("Pravidlo není uloženo. Uložit je před zavřením formuláře?\n"
                                       "Ne: rozpracované změny pravidla se zahodí."),
            hlaseni, MessageIcon::question, MessageButtons::yes_no_cancel, 3);
    if (a == MessageAnswer::yes)
        return save(gloprkiv);
    if (a == MessageAnswer::no) {
        discard();
        return true;
    }
    return false;
}

bool RuleEditor::delete_rule(bool gloprkiv)
{
    if (editing_ || table_.bof() || table_.eof() || !right(gloprkiv))
        return false;
    const PostingRule r = rule_at(table_);
    if (!port_.confirm_destructive(
            QStringLiteral("Vymazat účet: ") + rule_account(r), hlaseni, MessageIcon::stop))
        return false;
    // The mark is a pending change like any other and goes through store(). If that fails, the
    // method returns before the cursor moves.
    table_.mark_deleted();
    if (!store())
        return false;
    // Leaves the deleted row for the rule after it, or for the last one if none follows.
    if (!table_.next())
        table_.last();
    return true;
}

// The user is asked for the side because a copy usually serves as the counterpart of its rule: a
// debit line copied to credit. An empty or mistyped side is caught by the tests below before any
// row is appended.
bool RuleEditor::copy_rule(bool gloprkiv)
{
    if (editing_ || table_.bof() || table_.eof() || !right(gloprkiv))
        return false;
    PostingRule copy = rule_at(table_);
    if (port_.message(QStringLiteral("Kopie účtu: ") + rule_account(copy), hlaseni,
            MessageIcon::stop, MessageButtons::yes_no, 2)
        != MessageAnswer::yes)
        return false;
    copy.md = port_
                  .input_box({ QStringLiteral("Zadejte prosím stranu účtové řádky má dáti- "
                                              "dal(M/D)"),
                      QStringLiteral("Účet") })
                  .trimmed()
                  .toUpper();
    // The copy is a rule like any saved one: it must pass the save's tests.
    const SaveRefusal refused = check_rule_save(copy, employment_kind_text(copy.druh_pom));
    if (refused.refused()) {
        port_.message(QStringLiteral("Kopie nebyla vytvořena. ") + refused.message, hlaseni,
            MessageIcon::stop);
        return false;
    }
    // The whole row is taken before the append, since the append makes the new, blank row the
    // current one.
    const kiv::db::Row source = table_.row();
    table_.append();
    // Copying goes by the table's declaration, so fields that PostingRule does not carry are
    // copied too. The side typed by the user must be written after the loop, or the source's side
    // would overwrite it.
    for (const kiv::db::Field& f : table_.declaration().fields())
        table_.replace(f.name, source.value(f.name));
    table_.replace(u"md", copy.md);
    return store();
}

bool RuleEditor::find()
{
    if (editing_)
        return false;
    const QString typed
        = port_.input_box({ QStringLiteral("Zadejte hledaný výraz"), QStringLiteral("Hledání") })
              .trimmed();
    if (typed.isEmpty()) {
        port_.message(QStringLiteral("Nebylo nic zadáno"), hlaseni, MessageIcon::information);
        napln();
        return false;
    }
    bool found = false;
    const QString order = table_.order();
    const kiv::db::Tag* tag = order.isEmpty() ? nullptr : table_.declaration().find_tag(order);
    // The search works on the cursor's current order and only if that order rests on a single
    // field. Without an order, or with one made of several fields, the expression is reported as
    // not found.
    const kiv::db::Field* field = tag && tag->fields.size() == 1
        ? table_.declaration().find_field(tag->fields.front())
        : nullptr;
    if (field && field->type == kiv::db::FieldType::text) {
        // A text order is searched by its beginning, so "52" finds a value that starts with 52,
        // while a numeric order needs the exact number. On a miss the cursor stays on the rule
        // where it was.
        found = table_.seek_prefix(typed, kiv::db::OnMiss::stay);
    } else if (field) {
        // A numeric order is sought by the number typed, not by its text.
        if (const std::optional<Decimal> n = Decimal::parse(typed))
            found = table_.seek(Value(*n), kiv::db::OnMiss::stay);
    }
    if (!found)
        port_.message(QStringLiteral("Výraz ") + typed + QStringLiteral(" nebyl nalezen"), hlaseni,
            MessageIcon::information);
    // The texts are refreshed after a hit and after a miss alike, so they match whichever rule is
    // now current.
    napln();
    return found;
}

} // namespace kiv::payments
