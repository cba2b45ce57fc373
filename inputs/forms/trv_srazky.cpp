/*
 * Lets the clerk enter, correct and delete the standing deductions of one employee at a time, the
 * employee being the current row of kmen_. After each move in kmen_, employee_changed() filters
 * ptrv_ to him, and napln() copies the selected row into entry_, which the panel's boxes read and
 * write directly. New and Edit switch entering_ on; Save checks entry_, passes it to
 * put_deduction() and stores, while Cancel reloads it from the row. The flag novy_ and the record
 * number rrr_ tell Save whether to add a row or which one to change.
 */
#include "inputs/forms/trv_srazky.h"

#include "common/app_context.h"
#include "inputs/core/month13_guard.h"
#include "inputs/forms/form_support.h"
#include "libs/form_context.h"
#include "libs/record_find.h"
#include "libs/work_area.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace kiv::inputs::forms {

using common::MessageIcon;
using db::FieldType;
using db::Value;
using kiv::decimal::Decimal;

namespace {

// The tags of `kmen` the sort list offers, in their order.
const QStringList kmen_orders = { QStringLiteral("cprac"), QStringLiteral("jmeno"),
    QStringLiteral("prijmeni"), QStringLiteral("trv_ulice"), QStringLiteral("trv_mesto"),
    QStringLiteral("pre_ulice"), QStringLiteral("pre_mesto"), QStringLiteral("r_cislo") };

} // namespace

// The order matters: build() reads the declaration of ptrv_, so the tables are opened first, and
// employee_changed() fills the list and boxes that build() creates. The starting order "cprac"
// matches the first line of the sort list.
trv_srazky::trv_srazky(QWidget* parent)
    : EmployeeRowsForm(parent)
{
    setObjectName(QStringLiteral("trv_srazky"));
    setWindowTitle(QStringLiteral("Trvalé srážky"));
    kmen_ = open_table(QStringLiteral("kmen"));
    kmen_.set_order(QStringLiteral("cprac"));
    ptrv_ = open_table(QStringLiteral("ptrv"));
    ptrv_.set_order(QStringLiteral("cprac"));
    select(ptrv_);
    build();
    kmen_.first();
    employee_changed();
    set_entering(false);
}

// The cursors are members and are destroyed before the child widgets, which go with the base
// class, so the list's timed refresh is set to 0 while both still exist.
trv_srazky::~trv_srazky()
{
    Grd1->set_refresh_seconds(0);
}

// Ties a box to one member of entry_: to the number if one is given, otherwise to the text, so
// exactly one pointer must be set. The box keeps the raw pointer. That holds because entry_ is a
// member of the form and is assigned as a whole, so the addresses inside it do not change. The
// name without "Txt" is the key in boxes_ that fix_panel() uses.
EntryBox* trv_srazky::add_box(const QString& name, FieldType type, QString* text, Decimal* number)
{
    auto* b = new EntryBox(type, Cnt1, 0);
    b->setObjectName(QStringLiteral("Txt") + name);
    if (number)
        b->set_value_source([number] { return Value(*number); },
            [number](const Value& v) { *number = v.number(); });
    else
        b->set_value_source(
            [text] { return Value(*text); }, [text](const Value& v) { *text = v.text(); });
    boxes_.insert(name, b);
    return b;
}

void trv_srazky::build()
{
    QVBoxLayout* layout = add_list(ptrv_,
        { { QStringLiteral("cprac"), QStringLiteral("Číslo p.") },
            { QStringLiteral("typsr"), QStringLiteral("Typ srážky") },
            { QStringLiteral("nazsr"), QStringLiteral("Název") },
            { QStringLiteral("mes"), QStringLiteral("Částka") },
            { QStringLiteral("zbyvapu"), QStringLiteral("Zbývá") },
            { QStringLiteral("cisuc"), QStringLiteral("Číslo účtu") },
            { QStringLiteral("varsym"), QStringLiteral("Varsym") },
            { QStringLiteral("cissml"), QStringLiteral("Čís.smlouvy") } },
        180);
    connect(Grd1, &libs::grd::AfterRowColChange, this, [this] {
        // During a correction the newly selected deduction is the one corrected.
        if (entering_ && !novy_)
            rrr_ = ptrv_.eof() || ptrv_.bof() ? 0 : ptrv_.recno();
        napln();
    });

    QGridLayout* grid = new_panel();
    StandingDeduction& d = entry_.values;
    EntryBox* typsr = add_box(QStringLiteral("typsr"), FieldType::text, &d.typsr);
    typsr->set_max_length(1);
    typsr->setMaximumWidth(30);
    EntryBox* nazsr = add_box(QStringLiteral("nazsr"), FieldType::text, &d.nazsr);
    Cbotyp = new libs::cbo(Cnt1);
    Cbotyp->setObjectName(QStringLiteral("Cbotyp"));
    Cbotyp->addItems(deduction_kind_lines());
    Cbotyp->setCurrentIndex(0);
    connect(Cbotyp, &libs::cbo::Valid, this, [this] {
        if (!entering_)
            return;
        // The chosen kind is written into entry_, not into the boxes, so the panel has to be shown
        // again; that also opens or closes the fields that depend on the kind.
        choose_deduction_kind(entry_, Cbotyp->currentIndex());
        show_panel();
    });
    grid->addWidget(typsr, 0, 0);
    grid->addWidget(nazsr, 0, 1, 1, 2);
    grid->addWidget(Cbotyp, 0, 3, 1, 2);

    // Each row sets either text or number, in step with its type, and leaves the other null.
    struct Row
    {
        const char* name;
        const char16_t* label;
        FieldType type;
        QString* text;
        Decimal* number;
    };
    const Row rows[] = {
        { "datod", u"Datum od(M/R)", FieldType::text, &entry_.datod_text, nullptr },
        { "prizn", u"Převodní příkaz", FieldType::text, &d.prizn, nullptr },
        { "mes", u"Měsíční částka", FieldType::number, nullptr, &d.mes },
        { "zbyvapu", u"Zbývá", FieldType::number, nullptr, &d.zbyvapu },
        { "cisuc", u"Číslo účtu", FieldType::text, &d.cisuc, nullptr },
        { "penezust", u"Peněžní ústav", FieldType::text, &d.penezust, nullptr },
        { "varsym", u"Vs", FieldType::text, &d.varsym, nullptr },
        { "specsym", u"SS", FieldType::text, &d.specsym, nullptr },
        { "konsym", u"Ks", FieldType::text, &d.konsym, nullptr },
        { "cissml", u"Číslo smlouvy", FieldType::text, &d.cissml, nullptr },
    };
    const db::TableDecl& decl = ptrv_.declaration();
    int r = 1;
    int c = 0;
    for (const Row& row : rows) {
        const QString name = QString::fromLatin1(row.name);
        EntryBox* b = add_box(name, row.type, row.text, row.number);
        // The start month takes 7 characters, as in "03/2024", and the two amounts have limits of
        // their own. The other boxes take the width of the table field of the same name, so longer
        // text cannot be typed than the column holds.
        if (name == u"datod")
            b->set_max_length(7);
        else if (name == u"mes")
            b->set_max_length(mes_digits);
        else if (name == u"zbyvapu")
            b->set_max_length(zbyvapu_digits);
        else if (const db::Field* f = decl.find_field(name))
            b->set_max_length(f->width);
        // Two boxes stand in each grid row, a caption in column c * 2 and its box beside it: datod
        // takes columns 0 and 1 of row 1, prizn columns 2 and 3, and mes starts row 2. The ten
        // boxes fill rows 1 to 5 and leave r at 6.
        grid->addWidget(caption(QString::fromUtf16(row.label), b, Cnt1), r, c * 2);
        grid->addWidget(b, r, c * 2 + 1);
        if (++c == 2) {
            c = 0;
            ++r;
        }
    }
    Chkcelkmzdy = new libs::chk(Cnt1);
    Chkcelkmzdy->setObjectName(QStringLiteral("Chkcelkmzdy"));
    Chkcelkmzdy->setText(QStringLiteral("Celá mzda"));
    Chkcelkmzdy->setToolTip(QStringLiteral("Výše celé mzdy půjde  na trvalou srážku"));
    Chkcelkmzdy->bind(libs::ControlSource::custom(
        FieldType::logical, [this] { return Value(entry_.values.celkmzdy); },
        [this](const Value& v) { entry_.values.celkmzdy = v.logical(); }));
    Chksporoziro = new libs::chk(Cnt1);
    Chksporoziro->setObjectName(QStringLiteral("Chksporoziro"));
    Chksporoziro->setText(QStringLiteral("Sporožiro"));
    Chksporoziro->bind(libs::ControlSource::custom(
        FieldType::logical, [this] { return Value(entry_.values.sporoziro); },
        [this](const Value& v) { entry_.values.sporoziro = v.logical(); }));
    EntryBox* exekuce_t = add_box(QStringLiteral("exekuce_t"), FieldType::text, &entry_.exekuce_t);
    Cboexekuce = new libs::cbo(Cnt1);
    Cboexekuce->setObjectName(QStringLiteral("Cboexekuce"));
    Cboexekuce->addItems(distraint_lines());
    Cboexekuce->setCurrentIndex(0);
    connect(Cboexekuce, &libs::cbo::Valid, this, [this] {
        if (!entering_)
            return;
        choose_distraint(entry_, Cboexekuce->currentIndex());
        show_panel();
    });
    // Stepping on once more clears the last row even when the number of boxes is odd and that row
    // is half filled. With ten boxes the check boxes stand in row 7 and the distraint fields in
    // row 8.
    ++r;
    grid->addWidget(Chkcelkmzdy, r, 0, 1, 2);
    grid->addWidget(Chksporoziro, r, 2, 1, 2);
    ++r;
    grid->addWidget(exekuce_t, r, 0, 1, 2);
    grid->addWidget(Cboexekuce, r, 2, 1, 2);
    layout->addWidget(Cnt1);

    create_record_buttons();
    Cbo1 = new libs::cbo(this);
    Cbo1->addItems(kmen_orders);
    Cbo1->setCurrentIndex(0);
    connect(Cbo1, &libs::cbo::Valid, this, [this] {
        if (entering_)
            return;
        // The shown text itself is passed as the order, so the lines of the list must remain names
        // of tags. The current employee is not kept: the first one in the new order is shown.
        kmen_.set_order(Cbo1->currentText());
        kmen_.first();
        employee_changed();
    });
    place_record_buttons(Cbo1, "Cbo1");
}

void trv_srazky::Init()
{
    frm9_prazdny::Init();
    // Repeated after the base class's Init, so that the button states worked out from the payroll
    // right and entering_ are the last ones set.
    set_entering(false);
}

// --- loading -----------------------------------------------------------------------------------

void trv_srazky::employee_changed()
{
    const int cprac = shown_cprac();
    show_employee(cprac, kmen_.text(u"prijmeni"), kmen_.text(u"jmeno"));
    // The list holds the shown employee's deductions only, so that no command reaches a row of
    // someone else; his first one is selected, none when he has none.
    ptrv_.set_filter(QStringLiteral("cprac = ?"), { Value(decimal::Decimal(cprac)) });
    Grd1->Refresh();
    napln();
}

int trv_srazky::shown_cprac() const
{
    return int(kmen_.integer(u"cprac"));
}

QString trv_srazky::shown_name() const
{
    return employee_name(kmen_.text(u"prijmeni"), kmen_.text(u"jmeno"));
}

// Looks at the employee number in the stored row itself, not at the list or entry_. Record number
// 0, which rrr_ holds when nothing is selected, and a row that cannot be read both count as not
// his.
bool trv_srazky::belongs_to_shown(std::int64_t recno) const
{
    if (recno <= 0)
        return false;
    const db::Row row = ptrv_.read(recno);
    return row.is_valid() && int(row.value(u"cprac").integer()) == shown_cprac();
}

void trv_srazky::napln()
{
    const int keep = entry_.values.cprac;
    entry_ = deduction_entry_of(ptrv_);
    // With no current row there is no employee number to read, so the entry keeps the one it had.
    // New does not rely on it and takes the number from kmen_.
    if (ptrv_.eof() || ptrv_.bof())
        entry_.values.cprac = keep;
    show_panel();
}

// Brings the controls in line with entry_. The locks come last, as they follow from the kind now
// in entry_; call this after every change made to entry_ from code.
void trv_srazky::show_panel()
{
    Cnt1->Refresh();
    libs::refresh_controls(Cnt1);
    fix_panel();
}

// Outside an entry everything here is locked. During one, the kind decides further: the remaining
// balance opens only if balance_open() accepts it, and the distraint text and list only if
// distraint_open() does.
void trv_srazky::fix_panel()
{
    const QString kind = entry_.values.typsr;
    boxes_.value(QStringLiteral("zbyvapu"))->setReadOnly(!entering_ || !balance_open(kind));
    boxes_.value(QStringLiteral("exekuce_t"))->setReadOnly(!entering_ || !distraint_open(kind));
    Cboexekuce->setEnabled(entering_ && distraint_open(kind));
    Cboexekuce->set_read_only(!entering_ || !distraint_open(kind));
    Cbotyp->set_read_only(!entering_);
    Chkcelkmzdy->set_read_only(!entering_);
    Chksporoziro->set_read_only(!entering_);
}

void trv_srazky::set_entering(bool on)
{
    entering_ = on;
    const bool right = current_rights().gloprkiv;
    Cmdnew1->setEnabled(!on && right);
    Cmdedit1->setEnabled(!on && right);
    Cmddelete1->setEnabled(right);
    Cmdsave1->setEnabled(on);
    Cmdstorno1->setEnabled(on);
    Cmdclose1->setEnabled(!on);
    // The employee stays while a deduction is entered.
    for (QWidget* w : std::initializer_list<QWidget*> {
             Cmdfind1, Cbo1, Cmdtop1, Cmdskipminus1, Cmdskipplus1, Cmdbottom1 })
        w->setEnabled(!on);
    // The panel is switched as a whole first; show_panel() then ends in fix_panel(), which locks
    // again the fields the kind does not allow. In the opposite order the general switch would
    // undo those locks.
    Cnt1->set_readonly(!on);
    Cboexekuce->setCurrentIndex(0);
    show_panel();
}

// --- commands ------------------------------------------------------------------------------------

void trv_srazky::Cmdnew1_Click()
{
    // Tested here as well as through the disabled button, because the action is public and can be
    // called without a click.
    if (!current_rights().gloprkiv || entering_)
        return;
    novy_ = true;
    rrr_ = 0;
    // The empty entry must be in place before set_entering(), which shows the panel from it.
    entry_ = empty_deduction_entry(int(kmen_.integer(u"cprac")));
    set_entering(true);
    Cbotyp->setFocus(Qt::OtherFocusReason);
}

void trv_srazky::Cmdedit1_Click()
{
    if (!current_rights().gloprkiv || entering_)
        return;
    novy_ = false;
    rrr_ = ptrv_.eof() || ptrv_.bof() ? 0 : ptrv_.recno();
    // With no deduction selected, or one of another employee, rrr_ becomes 0. The form still goes
    // into entry, and Save then ends it with a message and stores nothing.
    if (!belongs_to_shown(rrr_))
        rrr_ = 0;
    // Reloads the row, so the correction starts from the deduction's values and not from what
    // entry_ held before.
    napln();
    set_entering(true);
}

// The checks run from cheap to final: the box being typed in, the target row, the kind, the
// entry's own rules, the question about the amount and the payee's account. From the kind to the
// account, a failed check leaves the form in entry with the typed values kept, so the clerk can
// correct them and save again.
void trv_srazky::Cmdsave1_Click()
{
    if (!entering_)
        return;
    // The box with the focus may hold text that has not reached entry_ yet, so it is left first;
    // if it refuses, nothing is saved.
    if (auto* b = qobject_cast<EntryBox*>(focusWidget()))
        if (!b->leave())
            return;
    // A correction needs a row of the shown employee, and a new deduction must carry his number:
    // one begun for employee 12 is not stored while 15 is shown.
    if ((!novy_ && !belongs_to_shown(rrr_)) || (novy_ && entry_.values.cprac != shown_cprac())) {
        // "Editovat" found no deduction: there is nothing to store.
        set_entering(false);
        napln();
        hlaseni(QStringLiteral("Není vybrána žádná srážka, nic nebylo uloženo."));
        return;
    }
    if (entry_.values.typsr.trimmed().isEmpty()) {
        hlaseni(QStringLiteral("Není vyplněn typ trvalé srážky"));
        return;
    }
    if (auto refusal = deduction_save_refusal(entry_, false)) {
        hlaseni(*refusal, MessageIcon::stop);
        return;
    }
    if (asks_for_amount(entry_) && !hlaseni_yes(amount_question, MessageIcon::stop, 2))
        return;
    if (!deduction_account_passes(
            entry_, kmen_.text(u"jmeno"), kmen_.text(u"prijmeni"), libs::messages()))
        return;
    // A refusal at this point ends the entry, unlike the checks above, and the employee's list is
    // loaded again, so the panel shows a row of the table and not the refused values.
    if (auto refusal = put_deduction(ptrv_, entry_, novy_, rrr_, current_rights())) {
        hlaseni(*refusal, MessageIcon::stop);
        set_entering(false);
        employee_changed();
        return;
    }
    select(ptrv_);
    const bool stored = ulozit_ok();
    // The record number is noted before the list is refreshed, as the refresh may move the cursor.
    // After a successful store the cursor returns to the saved deduction, so napln() shows that
    // one.
    const std::int64_t saved = ptrv_.recno();
    set_entering(false);
    Grd1->Refresh();
    if (stored && saved > 0)
        ptrv_.go_to(saved);
    napln();
    if (stored)
        hlaseni(QStringLiteral("Záznam uložen"));
}

void trv_srazky::Cmdstorno1_Click()
{
    if (!entering_)
        return;
    if (!hlaseni_destructive(QStringLiteral("Stornovat záznam ?"), MessageIcon::information))
        return;
    // Nothing needs undoing in the table, since entry_ reaches ptrv_ only in Save; reloading the
    // selected row is enough to drop the typed values.
    set_entering(false);
    napln();
}

QString trv_srazky::record_name() const
{
    // Without a selected row the name is empty. For a deduction named "Spoření" of employee 12 the
    // text begins "Spoření (12 " and goes on with his name.
    if (ptrv_.eof() || ptrv_.bof())
        return {};
    // The question names whose deduction goes.
    return ptrv_.text(u"nazsr").trimmed() + QStringLiteral(" (") + QString::number(shown_cprac())
        + u' ' + shown_name() + u')';
}

void trv_srazky::Cmddelete1_Click()
{
    // Here a missing right is reported to the clerk, whereas New and Edit return silently.
    if (auto refusal = deduction_change_refusal(current_rights())) {
        hlaseni(*refusal, MessageIcon::stop);
        return;
    }
    if (ptrv_.eof() || ptrv_.bof() || !belongs_to_shown(ptrv_.recno()))
        return;
    const libs::DeleteOutcome outcome = delete_with_confirmation(ptrv_, record_name());
    if (outcome == libs::DeleteOutcome::deleted)
        hlaseni(QStringLiteral("Záznam byl vymazán"));
    // The list and panel are reloaded whatever the outcome, while the message above follows only
    // an actual deletion.
    Grd1->Refresh();
    napln();
}

void trv_srazky::Cmdfind1_Click()
{
    // Another employee while a deduction is entered would take the entry over to him.
    if (entering_)
        return;
    // Any outcome but nothing goes through employee_changed(), so the list's filter agrees with
    // wherever kmen_ now stands.
    if (find_by_expression(kmen_, libs::messages(), settings(), true) == libs::FindOutcome::nothing)
        napln(); // the selected deduction again
    else
        employee_changed();
    Grd1->setFocus(Qt::OtherFocusReason);
}

void trv_srazky::navigate(libs::PictureButton* button)
{
    if (entering_)
        return;
    libs::move_by_button(button, kmen_, libs::messages());
    // Must follow each move in kmen_: the filter on ptrv_ holds a fixed employee number and does
    // not follow the cursor by itself.
    employee_changed();
    Grd1->setFocus(Qt::OtherFocusReason);
}

libs::BaseForm* open_trv_srazky(common::AppContext& context)
{
    if (!context.session)
        return nullptr;
    // The form is made without a parent, so it is deleted by hand when the guard refuses. The
    // caller must expect a null result then, and also when no session is open.
    auto* form = new trv_srazky;
    // The guard runs after the rights have set the buttons, before the form is shown.
    if (!month13_guard(*context.session, context.messages)) {
        delete form;
        return nullptr;
    }
    libs::open_work_form(form);
    return form;
}

} // namespace kiv::inputs::forms
