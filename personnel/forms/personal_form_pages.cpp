// The pages of the employee record: the list page and the four pages of the working copy with
// their boxes, the coded lists and their fill (marital status by sex, accounting units, cost
// centres), and the first box each page offers when shown.
#include "common/app_context.h"
#include "common/bank_account.h"
#include "common/postcode.h"
#include "libs/form_context.h"
#include "libs/leave_warning.h"
#include "personnel/core/accounting_units.h"
#include "personnel/core/codes.h"
#include "personnel/core/cost_centres.h"
#include "personnel/core/kmen_table.h"
#include "personnel/forms/form_helpers.h"
#include "personnel/forms/personal_form.h"
#include "personnel/forms/txdata.h"
#include "platform/db/error.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace kiv::personnel::forms {

using common::MessageIcon;
using db::FieldType;
using db::Value;
using decimal::Decimal;

namespace {

// Built by the first call and kept until the program ends, so the references that `field_named`
// gives the page code below can be held without copying the declaration.
const kiv::db::TableDecl& kmen_decl()
{
    static const kiv::db::TableDecl t = kmen_table();
    return t;
}

} // namespace

// --- EntryPage, CodeListBox -------------------------------------------------------------------

void EntryPage::Refresh()
{
    libs::cnt::Refresh();
    // This has to follow the base refresh: whatever state that sets on the controls, the boxes
    // registered with `keep_read_only` end up read-only, in an entry as well.
    for (QWidget* w : always_read_only_)
        w->setProperty("readOnly", true);
}

// The heading takes position 0, so the item at `items[i]` stands at combo position i + 1.
// `code_of` and `Refresh` both count on this shift; a further leading entry would have to change
// all three.
void CodeListBox::set_list(const CodeList& list)
{
    list_ = list;
    clear();
    addItem(list.heading);
    for (const CodeItem& item : list.items)
        addItem(item.list_item);
    // `clear` has dropped the selection, so it is found again from the copy's code. `add_coded`
    // sets `code` before it calls `set_list` for this reason: the first fill already shows the
    // right item.
    Refresh();
}

// Takes the heading's shift back: position 3 is `items[2]`, while the heading gives -1 and an
// empty selection -2, neither of which is a place in the list.
std::optional<int> CodeListBox::code_of(int index) const
{
    return list_.code_at(index - 1);
}

void CodeListBox::Refresh()
{
    // Without a code source there is nothing to show, and the selection stays as it is.
    if (!code)
        return;
    const int c = code();
    for (std::size_t i = 0; i < list_.items.size(); ++i) {
        if (list_.items[i].code == c) {
            // The first item with the code wins. `setCurrentIndex` does not emit `activated`, so
            // showing a code never runs the handler that writes a choice into the copy.
            setCurrentIndex(int(i) + 1);
            return;
        }
    }
    // A code that the list does not hold shows as the heading. The copy keeps its code; only the
    // display falls back.
    setCurrentIndex(0);
}

// Needs `Pgf1` and `kmen_` to be set already. The pages must be added in the order of the enum
// `Page`, because the navigation buttons and `page_shown` use its values as tab positions. The
// helper lambdas capture locals by reference and live only during this call; the handlers they
// leave behind capture `this` and plain values, since they run long after it.
void Frm_perso::build_pages()
{
    // Page 1: the list.
    libs::pag* list = Pgf1->add_page(QStringLiteral("Seznam"));
    auto* list_layout = new QVBoxLayout(list);
    Grd1 = new libs::grd(list);
    Grd1->setObjectName(QStringLiteral("Grd1"));
    list_layout->addWidget(Grd1);
    Grd1->set_cursor(kmen_,
        { { "cprac", QStringLiteral("Č.prac.") }, { "jmeno", QStringLiteral("Jméno") },
            { "prijmeni", QStringLiteral("Příjmení") }, { "rjmeno", QStringLiteral("R. jméno") },
            { "trv_ulice", QStringLiteral("Ulice") }, { "trv_cpop", QStringLiteral("Č.pop.") },
            { "trv_mesto", QStringLiteral("Město") }, { "trv_psc", QStringLiteral("Psč") },
            { "cstred", QStringLiteral("Č.střed.") }, { "nastup", QStringLiteral("Nástup") } });
    connect(Grd1, &libs::grd::AfterRowColChange, this, [this] { show_current_row(); });

    // The working copy as the source of a control.
    auto source = [this](const QString& field) {
        // The table declaration decides the type of the control and, for numbers, the decimals;
        // other types get -1. The getter and setter hold just the field's name and go to `copy_`
        // each time, so when the whole copy is replaced the next refresh shows the new employee
        // without binding again.
        const db::Field& f = kmen_decl().field_named(field);
        return libs::ControlSource::custom(
            f.type, [this, field] { return copy_.value(field); },
            [this, field](const Value& v) { copy_.set(field, v); },
            f.type == FieldType::number ? f.decimals : -1);
    };
    auto display_source = [this](const QString& name) {
        // For texts derived from the copy, such as that of a code or the sex. The setter drops
        // what it gets, so a box bound to this cannot change the copy.
        return libs::ControlSource::custom(
            FieldType::text, [this, name] { return Value(copy_.display(name)); },
            [](const Value&) {});
    };

    // A page while it is being built. The pointers own nothing: the widgets and layouts belong to
    // their Qt parents, so a `Built` may be copied and dropped freely.
    struct Built
    {
        EntryPage* page;
        QFormLayout* fields;
        // This row lies in the tab page below the `EntryPage`, not inside it; buttons are
        // therefore created with `page->parentWidget()` as their parent.
        QHBoxLayout* buttons;
        // Stays empty unless `fit_to_screen` moves rows into it.
        QFormLayout* second = nullptr; // the right column of a long page
    };
    auto new_page = [this](const QString& caption) {
        libs::pag* p = Pgf1->add_page(caption);
        auto* outer = new QVBoxLayout(p);
        auto* page = new EntryPage(p);
        outer->addWidget(page, 1);
        auto* columns = new QHBoxLayout(page);
        auto* fields = new QFormLayout;
        auto* second = new QFormLayout;
        columns->addLayout(fields, 1);
        columns->addLayout(second, 1);
        auto* buttons = new QHBoxLayout;
        outer->addLayout(buttons);
        // The list page has no `EntryPage` and is not in here, so `pages_.at(0)` belongs to the
        // tab with index 1, `basic_page`.
        pages_.append(page);
        return Built { page, fields, buttons, second };
    };
    // A page longer than a small screen is tall goes on in a second column; the order of the
    // boxes, and so the way the Tab key goes through them, stays.
    auto fit_to_screen = [](Built& b) {
        // Counts the rows present now, so the call must come after the last box of the page has
        // been added; later rows would land under the first column.
        const int rows = b.fields->rowCount();
        if (rows <= 12)
            return;
        for (int row = (rows + 1) / 2; row < rows; ++row) {
            // The index stays the same while `row` only counts, because taking a row moves the
            // next one up into its place. With the 24 rows of the basic page, rows 0 to 11 stay
            // and row 12 is taken twelve times, so the second column starts with `c_op`. `takeRow`
            // deletes nothing and leaves both layout items to the caller.
            const QFormLayout::TakeRowResult taken = b.fields->takeRow((rows + 1) / 2);
            // A row added with an empty caption has no label item; it goes over below as a row
            // without a label.
            QWidget* label = taken.labelItem ? taken.labelItem->widget() : nullptr;
            QLayoutItem* field = taken.fieldItem;
            QWidget* field_widget = field ? field->widget() : nullptr;
            QLayout* field_layout = field ? field->layout() : nullptr;
            if (label && field_widget)
                b.second->addRow(label, field_widget);
            else if (label && field_layout)
                b.second->addRow(label, field_layout);
            else if (field_widget)
                b.second->addRow(field_widget);
            else if (field_layout)
                b.second->addRow(field_layout);
            // The wrappers of widgets go; a layout lives on in its new place.
            delete taken.labelItem;
            // A `QLayout` is itself the layout item, so `field` and `field_layout` are then one
            // object, which the second column now owns. Deleting it would destroy the combo and
            // text row just moved.
            if (field && !field_layout)
                delete field;
        }
    };
    auto add_box = [&](Built& b, const QString& field, const QString& caption,
                       QFormLayout* into = nullptr) {
        // The box is entered in `boxes_` under the field's name, where `box()` finds it, so a
        // field can have one box only. It is also returned, so that the caller can add a leave
        // check, a warning or another source.
        auto* box = new LeaveCheckedTxt(b.page);
        box->setObjectName(QStringLiteral("Txt") + field);
        box->lautomaxlength = false;
        const db::Field& f = kmen_decl().field_named(field);
        // Only text fields take their length limit from the table's width. The two postcodes get a
        // wider limit later on.
        if (f.type == FieldType::text)
            box->set_max_length(f.width);
        box->bind(source(field));
        (into ? into : b.fields)->addRow(caption, box);
        boxes_.insert(field, box);
        return box;
    };
    auto add_read_only = [&](Built& b, const QString& name, libs::ControlSource src,
                             const QString& caption, QFormLayout* into = nullptr) {
        auto* box = new libs::txt(b.page);
        box->setObjectName(QStringLiteral("Txt") + name);
        box->lautomaxlength = false;
        box->bind(std::move(src));
        box->setReadOnly(true);
        // `setReadOnly` alone would last only until the page is refreshed; the registration makes
        // `EntryPage::Refresh` set it again.
        b.page->keep_read_only(box);
        // A box with neither a layout nor a caption is created and registered but placed nowhere.
        if (into)
            into->addRow(caption, box);
        else if (!caption.isNull())
            b.fields->addRow(caption, box);
        boxes_.insert(name, box);
        return box;
    };
    auto add_coded = [&](Built& b, const QString& field, const CodeList& codes) {
        auto* row = new QHBoxLayout;
        auto* combo = new CodeListBox(b.page);
        combo->setObjectName(QStringLiteral("Cbo") + field);
        // Must be set before `set_list`, which refreshes at once and asks for the code.
        combo->code = [this, field] { return copy_.integer(field); };
        combo->set_list(codes);
        row->addWidget(combo);
        auto* text = new libs::txt(b.page);
        text->setObjectName(QStringLiteral("Txt") + field + u't');
        text->lautomaxlength = false;
        // The text of a code goes by the field's name with a "t" added: `stav` has its combo in
        // `lists_` under "stav" and its text in `boxes_` under "stavt", which is also the name
        // `copy_.display` is asked for.
        text->bind(display_source(field + u't'));
        text->setReadOnly(true);
        b.page->keep_read_only(text);
        // Room for the longest text of the list, shown from its start.
        int widest = 0;
        // Measured in pixels with the box's own font, then widened by 16, so that the longest text
        // does not touch the frame.
        for (const CodeItem& item : codes.items)
            widest = std::max(widest, text->fontMetrics().horizontalAdvance(item.text.trimmed()));
        text->setMinimumWidth(widest + 16);
        row->addWidget(text);
        b.fields->addRow(codes.heading, row);
        boxes_.insert(field + u't', text);
        lists_.insert(field, combo);
        connect(combo, &QComboBox::activated, this, [this, combo, field](int index) {
            // `activated` comes from the clerk's choice only. While browsing, the copy must keep
            // what the current row holds, so a choice is not taken over.
            if (!entering_)
                return;
            // The heading gives no code and leaves the copy alone; the refresh that follows then
            // puts the combo back on the code the copy still has.
            if (const std::optional<int> code = combo->code_of(index))
                copy_.choose_code(field, *code);
            Refresh();
        });
        return combo;
    };
    auto add_masked = [&](Built& b, const QString& field, const QString& caption,
                          MaskedPairBox::Kind kind) {
        auto* box = new MaskedPairBox(kind, b.page);
        box->setObjectName(QStringLiteral("Txt") + field);
        box->bind(source(field));
        b.fields->addRow(caption, box);
        boxes_.insert(field, box);
    };
    auto page_buttons = [&](Built& b, int index) {
        // The basic page gets no back button and the work page no forward button, so the buttons
        // move among the four data pages and never reach the list.
        if (index > basic_page) {
            auto* back = new libs::cmdskipminus(b.page->parentWidget());
            back->setToolTip(QStringLiteral("Předchozí obrazovka"));
            back->setStatusTip(back->toolTip());
            back->set_click([this, index] { Pgf1->setCurrentIndex(index - 1); });
            b.buttons->addWidget(back);
        }
        if (index < work_page) {
            auto* on = new libs::cmdskipplus(b.page->parentWidget());
            on->setToolTip(QStringLiteral("Další obrazovka"));
            on->setStatusTip(on->toolTip());
            on->set_click([this, index] {
                // The family page comes next and its marital statuses depend on the sex, which may
                // have changed on the basic page. The list is filled before the page appears.
                if (index == address_page)
                    fill_stav_list();
                Pgf1->setCurrentIndex(index + 1);
            });
            b.buttons->addWidget(on);
        }
        // Buttons added to the row before this call stand at the left, ahead of the arrows; those
        // added after it, as "Uložit" and "Storno" are, are pushed to the right end.
        b.buttons->addStretch(1);
    };

    // Page 2: the basic data.
    Built basic = new_page(QStringLiteral("Základní údaje o zaměstnanci"));
    // Shows the form's `cprac_`, not a field of the copy, and its setter does nothing, so the
    // number cannot be changed from here.
    add_read_only(basic, QStringLiteral("cprac"),
        libs::ControlSource::custom(
            FieldType::number, [this] { return Value(Decimal(cprac_)); }, [](const Value&) {}, 0),
        QStringLiteral("Číslo zaměstnance"));
    add_box(basic, QStringLiteral("jmeno"), QStringLiteral("Jméno"));
    add_box(basic, QStringLiteral("prijmeni"), QStringLiteral("Příjmení,titul"));
    add_box(basic, QStringLiteral("rjmeno"), QStringLiteral("Rozená(ý)"));
    {
        // The form sets the sex and the birth date itself, so the box's own warning is off.
        auto* birth = new rodcis(basic.page);
        // This box is not made by `add_box`, so its name, its source and its entry in `boxes_` are
        // set by hand here.
        birth->setObjectName(QStringLiteral("Txtr_cislo"));
        birth->ltestrc = false;
        birth->bind(source(QStringLiteral("r_cislo")));
        basic.fields->addRow(QStringLiteral("Rodné číslo"), birth);
        boxes_.insert(QStringLiteral("r_cislo"), birth);
        // Gives true when the number may stand or the entry has been given up, and false when the
        // number is taken and the clerk goes on with the entry.
        birth->on_leave = [this] {
            // Reads the copy, not the box, and so counts on the typed number having been written
            // there before this runs.
            const QString number = copy_.text(u"r_cislo");
            // Only a changed number sets the sex and the date again, so that corrections the
            // clerk made to them stay; an invalid number changes neither and says so.
            if (number != facts_of_) {
                // Noted before the number is checked, so an invalid number is reported once:
                // leaving the box again with the same number finds it equal and gives no second
                // message.
                facts_of_ = number;
                const BirthNumberFacts facts = birth_number_facts(number);
                if (facts.valid) {
                    copy_.set_sex(facts.pohl);
                    copy_.set(u"datnar", facts.datnar);
                } else if (!number.trimmed().isEmpty()) {
                    hlaseni(QString::fromUtf16(invalid_birth_number));
                }
            }
            // Runs before the question about a duplicate, so the page already shows the sex and
            // date of the new number while the clerk decides.
            Refresh();
            // Unlike the step above, this runs on every leaving and not just after a change, so a
            // taken number that the clerk left standing is asked about again. Employees being
            // edited and empty numbers are not checked.
            if (novy_ && !number.trimmed().isEmpty()
                && birth_number_taken(*session(), number, 0)) {
                if (hlaseni_destructive(
                        QString::fromUtf16(duplicate_birth_number), MessageIcon::stop)) {
                    // The entry is over after this, so there is nothing left to refuse and the
                    // result is true.
                    give_up();
                    return true;
                }
                return false;
            }
            return true;
        };
    }
    add_box(basic, QStringLiteral("datnar"), QStringLiteral("Datum narození"));
    add_read_only(basic, QStringLiteral("pohlt"), display_source(QStringLiteral("pohlt")),
        QStringLiteral("Pohlaví"));
    add_box(basic, QStringLiteral("m_nar"), QStringLiteral("Místo narození"));
    add_box(basic, QStringLiteral("o_nar"), QStringLiteral("Okres narození"));
    add_coded(basic, QStringLiteral("narodnost"), narodnost_codes());
    add_coded(basic, QStringLiteral("st_prisl"), st_prisl_codes());
    add_masked(basic, QStringLiteral("svatek"), QStringLiteral("Svátek"), MaskedPairBox::Kind::text);
    add_box(basic, QStringLiteral("c_op"), QStringLiteral("Číslo OP"));
    add_box(basic, QStringLiteral("c_pasu"), QStringLiteral("Číslo pasu"));
    add_coded(basic, QStringLiteral("odbory"), odbory_codes());
    add_box(basic, QStringLiteral("cripr"), QStringLiteral("Číslo řidičského průkazu"));
    add_box(basic, QStringLiteral("rpskup"), QStringLiteral("Skupina"));
    add_box(basic, QStringLiteral("jmen_k"), QStringLiteral("Peněžní ústav"));
    // A failing account or postcode is kept as typed, as the closing's check keeps it; the clerk
    // is warned as he leaves the box.
    libs::warn_when_left(add_box(basic, QStringLiteral("konto"), QStringLiteral("Účet")),
        [](const QString& typed) { return common::account_warning(typed); });
    add_box(basic, QStringLiteral("specsym"), QStringLiteral("SS"));
    add_box(basic, QStringLiteral("varsym"), QStringLiteral("VS"));
    add_box(basic, QStringLiteral("konsym"), QStringLiteral("KS"));
    {
        // This list only helps to fill the `ucetj` box above it, which is bound to the copy; a
        // unit can also be typed there directly.
        auto* units = new libs::cbo(basic.page);
        units->setObjectName(QStringLiteral("Cboucetj"));
        lists_.insert(QStringLiteral("ucetj"), units);
        add_box(basic, QStringLiteral("ucetj"), QStringLiteral("Účetní jednotka"));
        basic.fields->addRow(QString(), units);
        connect(units, &QComboBox::activated, this, [this](int index) {
            // When there is no unit list, the combo's single item is a message, which must not be
            // stored as a unit. The range check guards the lookup by position in `units_`.
            if (!entering_ || no_unit_list_ || index < 0 || index >= units_.size())
                return;
            copy_.set(u"ucetj", units_.at(index).trimmed());
            Refresh();
        });
    }
    page_buttons(basic, basic_page);

    // Page 3: addresses and telephones.
    fit_to_screen(basic);
    Built address = new_page(QStringLiteral("Adresy a telefony"));
    auto group = [&](const QString& caption) {
        // Boxes added to this layout are created as children of the `EntryPage`, but the layout
        // moves them to the group box, so they are no longer direct children of the container.
        auto* g = new QGroupBox(caption, address.page);
        auto* f = new QFormLayout(g);
        address.fields->addRow(g);
        return f;
    };
    QFormLayout* permanent = group(QStringLiteral("Trvalé bydliště"));
    add_box(address, QStringLiteral("trv_ulice"), QStringLiteral("Ulice"), permanent);
    add_box(address, QStringLiteral("trv_mesto"), QStringLiteral("Město"), permanent);
    add_box(address, QStringLiteral("trv_cpop"), QStringLiteral("Číslo popisné"), permanent);
    add_box(address, QStringLiteral("trv_psc"), QStringLiteral("PSČ"), permanent);
    QFormLayout* temporary = group(QStringLiteral("Přechodné bydliště"));
    add_box(address, QStringLiteral("pre_ulice"), QStringLiteral("Ulice"), temporary);
    add_box(address, QStringLiteral("pre_mesto"), QStringLiteral("Město"), temporary);
    add_box(address, QStringLiteral("pre_cpop"), QStringLiteral("Číslo popisné"), temporary);
    add_box(address, QStringLiteral("pre_psc"), QStringLiteral("PSČ"), temporary);
    QFormLayout* phones = group(QStringLiteral("Telefony"));
    add_box(address, QStringLiteral("t_byt"), QStringLiteral("Byt"), phones);
    add_box(address, QStringLiteral("t_zam"), QStringLiteral("Zaměstnání"), phones);
    add_box(address, QStringLiteral("linka"), QStringLiteral("Linka"), phones);
    // A postcode typed with a blank in front still fits its box before it is stored.
    for (const char* f : { "trv_psc", "pre_psc" }) {
        // The lookup gives null for a name not yet registered, so this loop has to stay after the
        // `add_box` calls for both postcodes. The limit of 8 replaces the one they got from the
        // table's width.
        auto* box = static_cast<libs::txt*>(boxes_.value(QString::fromLatin1(f)));
        box->set_max_length(8);
        libs::warn_when_left(box, [](const QString& typed) { return common::postcode_warning(typed); });
    }
    page_buttons(address, address_page);

    // Page 4: children, education, status.
    Built family = new_page(QStringLiteral("Děti,vzdělání,stav"));
    // A starting list only: `fill_stav_list` replaces it according to the sex when the page is
    // shown.
    add_coded(family, QStringLiteral("stav"), stav_codes(0));
    add_box(family, QStringLiteral("poc_deti"), QStringLiteral("Počet dětí na důchod"));
    add_box(family, QStringLiteral("vyz_osoby"), QStringLiteral("Počet vyživovaných osob"));
    Cmdvyzosoby = new libs::cmd(QStringLiteral("...."), family.page->parentWidget());
    Cmdvyzosoby->setObjectName(QStringLiteral("Cmdvyzosoby"));
    Cmdvyzosoby->setToolTip(QStringLiteral("Seznam vyživovaných osob"));
    connect(Cmdvyzosoby, &QPushButton::clicked, this, [this] { show_dependants(); });
    family.buttons->addWidget(Cmdvyzosoby);
    add_coded(family, QStringLiteral("bran_po"), bran_po_codes());
    add_coded(family, QStringLiteral("vzdel_nej"), vzdel_nej_codes());
    add_coded(family, QStringLiteral("prob_vz"), prob_vz_codes());
    add_box(family, QStringLiteral("zps"), QStringLiteral("Číslo změněné pracovní schopnosti"));
    add_box(family, QStringLiteral("tzp"),
        QStringLiteral("Číslo těžce změněné pracovní schopnosti"));
    add_coded(family, QStringLiteral("duchod"), duchod_codes());
    add_box(family, QStringLiteral("datpridu"), QStringLiteral("Datum přiznání důchodu"));
    add_box(family, QStringLiteral("dustapar"), QStringLiteral("Starobní důchod podle §"));
    add_box(family, QStringLiteral("datnardu"), QStringLiteral("Datum vzniku nároku"));
    page_buttons(family, family_page);

    // Page 5: work data.
    Built work = new_page(QStringLiteral("Pracovní údaje"));
    {
        auto* centres = new libs::cbo(work.page);
        centres->setObjectName(QStringLiteral("Cbocstred"));
        lists_.insert(QStringLiteral("cstred"), centres);
        work.fields->addRow(QStringLiteral("Číslo střediska"), centres);
        // The null captions leave this box and the next without a label, so they read as a
        // continuation of the cost centre row.
        add_box(work, QStringLiteral("cstred"), QString());
        add_box(work, QStringLiteral("nazevstr"), QString());
        connect(centres, &QComboBox::activated, this, [this](int index) {
            // The position chosen is looked up in `centres_`, which `fill_centre_list` fills in
            // the same order as the combo.
            if (!entering_ || index < 0 || index >= centres_.size())
                return;
            // Number and name are set together, so a choice from the list cannot leave the name of
            // one centre beside the number of another.
            copy_.set(u"cstred", centres_.at(index).first);
            copy_.set(u"nazevstr", centres_.at(index).second);
            Refresh();
        });
    }
    add_coded(work, QStringLiteral("druh_pom"), druh_pom_codes());
    add_coded(work, QStringLiteral("kateg"), kateg_codes());
    add_box(work, QStringLiteral("smenost"), QStringLiteral("Směnnost (1)"));
    {
        LeaveCheckedTxt* hours
            = add_box(work, QStringLiteral("denuvaz"), QStringLiteral("Pracovní úvazek(den)"));
        // Takes the place of the plain source that `add_box` bound, so that the value is checked
        // on its way into the copy. The handler needs the box itself to mark the refusal, which is
        // why it is bound in a second step.
        hours->bind(libs::ControlSource::custom(
            FieldType::number, [this] { return copy_.value(u"denuvaz"); },
            [this, hours](const Value& v) {
                if (!denuvaz_allowed(v.number())) {
                    // Set before the throw, as nothing after it runs. The copy is not reached
                    // either and keeps the last value that was allowed.
                    hours->refused = true;
                    throw db::DbError(QString::fromUtf16(denuvaz_too_high));
                }
                copy_.set(u"denuvaz", v);
            },
            kmen_decl().field_named(u"denuvaz").decimals));
    }
    add_box(work, QStringLiteral("soubpp"), QStringLiteral("Souběžný pr.pom.(0)"));
    Cmdsoubpp = new libs::cmd(QStringLiteral("...."), work.page->parentWidget());
    Cmdsoubpp->setObjectName(QStringLiteral("Cmdsoubpp"));
    Cmdsoubpp->setToolTip(QStringLiteral("Seznam souběžných pracovních poměrů"));
    connect(Cmdsoubpp, &QPushButton::clicked, this, [this] { show_concurrent(); });
    work.buttons->addWidget(Cmdsoubpp);
    add_box(work, QStringLiteral("doba_c"), QStringLiteral("Délka zaměstnání"));
    add_box(work, QStringLiteral("nastup"), QStringLiteral("Datum nástupu"));
    add_masked(work, QStringLiteral("praxe"), QStringLiteral("Praxe(rr/mm)"),
        MaskedPairBox::Kind::number);
    add_box(work, QStringLiteral("c_fce"), QStringLiteral("Číslo funkce"));
    add_box(work, QStringLiteral("popis"), QStringLiteral("Popis funkce"));
    add_box(work, QStringLiteral("ppdo"), QStringLiteral("Doba určitá-do"));
    add_box(work, QStringLiteral("clen"), QStringLiteral("Společník,člen(A/N)"));
    {
        LeaveCheckedTxt* cycle = add_box(
            work, QStringLiteral("praccykl"), QStringLiteral("Standart.pracovní cyklus A/N"));
        cycle->on_leave = [this, cycle] {
            // `praccykl_value` gives the value to store, which need not be what was typed, so it
            // is written back and the box refreshed to show it. Without a value the input is
            // refused.
            if (const std::optional<QString> v = praccykl_value(copy_.text(u"praccykl"))) {
                copy_.set(u"praccykl", *v);
                cycle->Refresh();
                return true;
            }
            hlaseni(QString::fromUtf16(praccykl_refused));
            // A refused value does not stay in the copy: the field is emptied and the box shows
            // that, so the clerk starts again from blank.
            copy_.set(u"praccykl", QString());
            cycle->Refresh();
            return false;
        };
    }
    page_buttons(work, work_page);
    Cmdsave1 = new libs::cmdsave(work.page->parentWidget());
    Cmdsave1->setObjectName(QStringLiteral("Cmdsave1"));
    Cmdsave1->set_click([this] { Cmdsave1_Click(); });
    Cmdstorno1 = new libs::cmdstorno(work.page->parentWidget());
    Cmdstorno1->setObjectName(QStringLiteral("Cmdstorno1"));
    Cmdstorno1->set_click([this] { Cmdstorno1_Click(); });
    work.buttons->addWidget(Cmdsave1);
    work.buttons->addWidget(Cmdstorno1);
}

// Sends the focus to the first control of a data page. The list page falls to `default`, has no
// first control and leaves the focus where it was.
void Frm_perso::page_shown(int index)
{
    QWidget* first = nullptr;
    switch (index) {
    case basic_page:
        first = box(QStringLiteral("jmeno"));
        break;
    case address_page:
        first = box(QStringLiteral("trv_ulice"));
        break;
    case family_page:
        // Filled here as well as by the forward button, so the list fits the sex however the page
        // was reached.
        fill_stav_list();
        first = list(QStringLiteral("stav"));
        break;
    case work_page:
        first = list(QStringLiteral("cstred"));
        break;
    default:
        break;
    }
    if (first)
        first->setFocus(Qt::OtherFocusReason);
}

void Frm_perso::fill_stav_list()
{
    // The cast holds because `add_coded` registered "stav". "ucetj" and "cstred" are plain
    // `libs::cbo` in the same table and must not be cast this way.
    auto* stav = static_cast<CodeListBox*>(list(QStringLiteral("stav")));
    // Any sex text that `shows_man` does not accept, an empty one included, gets list 0.
    // `set_list` then selects the copy's code again; if the new list lacks it, the heading shows
    // and the code in the copy stays.
    stav->set_list(stav_codes(shows_man(copy_.display(u"pohlt")) ? 1 : 0));
}

void Frm_perso::fill_unit_list()
{
    libs::cbo* units = list(QStringLiteral("ucetj"));
    units->clear();
    const AccountingUnits read = read_accounting_units(cestaciselnik(*session()));
    // Kept for the handler of the combo, which must tell the message item from a real unit.
    no_unit_list_ = read.no_list;
    units_ = read.units;
    if (read.no_list)
        units->addItem(QString::fromUtf16(no_unit_list));
    else
        units->addItems(read.units);
    // Qt selects the first item when an empty combo is filled. Without this line the first unit
    // would look chosen although the copy holds another one or none.
    units->setCurrentIndex(-1);
    // A list that cannot be read is a failure like any other: shown and logged by the handler.
    if (!read.error.isEmpty()) {
        // Without an application context the error goes unreported, but the list above has been
        // filled in any case.
        if (common::AppContext* context = libs::app_context())
            context->errors.ERRHAND(common::error_number_exception, read.error,
                QStringLiteral("read_accounting_units(cestaciselnik)"),
                QStringLiteral("personal.fill_unit_list"), __LINE__);
    }
}

void Frm_perso::fill_centre_list()
{
    libs::cbo* centres = list(QStringLiteral("cstred"));
    centres->clear();
    // Emptied together with the combo and filled in the same loop, because the handler matches the
    // two by position.
    centres_.clear();
    for (const CostCentre& c : cost_centre_list(*session())) {
        centres_.append({ c.strd, c.nazev });
        // The item joins number and name for reading only; the parts are kept in `centres_`, so
        // the text never has to be split again.
        centres->addItem(c.strd + QStringLiteral("  ") + c.nazev);
    }
    // Nothing is preselected, so the combo does not suggest a centre other than the one in the
    // boxes below it.
    centres->setCurrentIndex(-1);
}

} // namespace kiv::personnel::forms
