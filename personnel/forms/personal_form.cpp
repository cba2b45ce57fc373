/*
 * Shows employees from the table kmen for browsing, and takes in a new employee or changes to an
 * existing one. The pages show copy_, not the table row: napln() fills it from the current row,
 * and Cmdsave1_Click() checks it and writes it back. entering_ separates browsing from entry, and
 * novy_ tells a new employee from an edited one. While entering_ is set, show_current_row() leaves
 * the copy alone, so moves in the table cannot overwrite typed data. Rows stored for a new
 * employee before the employee exists are tracked by entry_ and removed when the entry is given
 * up.
 */
#include "personnel/forms/personal_form.h"

#include "common/app_context.h"
#include "libs/form_context.h"
#include "personnel/core/codes.h"
#include "personnel/forms/dependants_windows.h"
#include "personnel/forms/form_helpers.h"
#include "personnel/forms/txdata.h"
#include "platform/db/error.h"

#include <QCloseEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace kiv::personnel::forms {

using common::MessageIcon;

// --- Frm_perso ----------------------------------------------------------------------------------

Frm_perso::Frm_perso(QWidget* parent) : frm9bez_gridu(parent)
{
    setObjectName(QStringLiteral("personal"));
    setWindowTitle(QStringLiteral("Personalistika"));
    kmen_ = open_table(QStringLiteral("kmen"));
    kmen_.set_order(QStringLiteral("cprac"));
    kmen_.first();
    select(kmen_);

    auto* layout = new QVBoxLayout(content());
    layout->setContentsMargins(0, 0, 0, 0);
    Pgf1 = new libs::pgf(content());
    Pgf1->setObjectName(QStringLiteral("Pgf1"));
    layout->addWidget(Pgf1, 1);

    // The kind filter stands under the label "Filtr" beside the sort choice.
    auto* filter_label = new QLabel(QStringLiteral("Filtr"), this);
    Cbofiltr = new libs::cbo(this);
    Cbofiltr->setObjectName(QStringLiteral("Cbofiltr"));
    for (const CodeItem& item : druh_pom_codes().items)
        Cbofiltr->addItem(item.list_item, item.code);
    // This item carries no code, so its currentData() is invalid and filter_chosen() reads it as
    // "no filter". It must stay last, because Cmdnew1_Click() selects it by position.
    Cbofiltr->addItem(QStringLiteral("Vše"));
    Cbofiltr->setCurrentIndex(Cbofiltr->count() - 1);
    button_row()->insertWidget(button_row()->indexOf(Cbo1) + 1, filter_label);
    button_row()->insertWidget(button_row()->indexOf(filter_label) + 1, Cbofiltr);
    connect(Cbofiltr, &libs::cbo::Valid, this, [this] { filter_chosen(); });

    set_orders({ { QStringLiteral("pořadové číslo"), QStringLiteral("cprac") },
                   { QStringLiteral("Jméno"), QStringLiteral("jmeno") },
                   { QStringLiteral("Příjmení"), QStringLiteral("prijmeni") },
                   { QStringLiteral("Trvalé bydliště ulice"), QStringLiteral("trv_ulice") },
                   { QStringLiteral("Trvalé bydliště město"), QStringLiteral("trv_mesto") },
                   { QStringLiteral("Přechodné bydliště ulice"), QStringLiteral("pre_ulice") },
                   { QStringLiteral("Přechodné bydliště město"), QStringLiteral("pre_mesto") } },
        true);

    // The record form never deletes an employee.
    Cmddelete1->hide();
    // Both stay off until Init() calls set_entry_state(), which enables them according to the
    // user's rights.
    Cmdnew1->setEnabled(false);
    Cmdedit1->setEnabled(false);

    build_pages();
    form1_ = new Form1(this);
    form2_ = new Form2(this);
    // Connected after the pages and both windows exist, so page_shown() is not called for tab
    // changes made while the form is being built.
    connect(Pgf1, &QTabWidget::currentChanged, this, [this](int index) { page_shown(index); });
}

// An exception leaving a destructor would end the program, so everything is caught here.
Frm_perso::~Frm_perso()
{
    try {
        end_entry_rows();
    } catch (...) {
        // The set of open tables is gone already (shut-down): nothing left to tidy.
    }
}

// The employee number that the lists belong to. A new employee has no row in kmen yet, so the
// number given out for the entry is used; otherwise it is that of the current row, or 0 when the
// table is not open.
int Frm_perso::lists_owner() const
{
    if (novy_)
        return ncprac_;
    return kmen_.is_open() ? int(kmen_.integer(u"cprac")) : 0;
}

void Frm_perso::Init()
{
    frm9bez_gridu::Init();
    fill_unit_list();
    fill_centre_list();
    // entering_ has to be false before show_current_row() below, which otherwise returns without
    // filling the copy.
    set_entry_state(false);
    Pgf1->setCurrentIndex(list_page);
    show_current_row();
}

void Frm_perso::Refresh()
{
    frm9bez_gridu::Refresh();
    // Every page shows the copy, also those behind.
    for (EntryPage* p : pages_) {
        p->Refresh();
        libs::refresh_controls(p);
    }
}

void Frm_perso::closeEvent(QCloseEvent* event)
{
    // "Konec" drops an entry that was not stored, with what was stored for it.
    end_entry_rows();
    frm9bez_gridu::closeEvent(event);
}

// Does nothing without an active entry or without a session. A failure is only reported, and the
// caller goes on closing or giving up.
void Frm_perso::end_entry_rows()
{
    if (!entry_.active() || !session())
        return;
    QString error;
    if (!discard_new_entry(*session(), entry_, &error))
        hlaseni(QStringLiteral("Údaje zadané k nevytvořenému zaměstnanci nelze odstranit: ")
            + error);
}

void Frm_perso::vycisti()
{
    copy_.vycisti();
    // facts_of_ is kept equal to the r_cislo of copy_ whenever the copy is replaced, here by the
    // cleared value and in napln() by the one from the row.
    facts_of_ = copy_.text(u"r_cislo");
    kategp.reset();
}

void Frm_perso::napln()
{
    // With no current row, as in an empty table or a filter that matches nothing, the pages are
    // cleared and cprac_ becomes 0, so no earlier employee remains on show.
    if (kmen_.eof() || kmen_.bof()) {
        vycisti();
        cprac_ = 0;
        return;
    }
    copy_ = EmployeeCopy::napln(kmen_);
    facts_of_ = copy_.text(u"r_cislo");
    cprac_ = int(kmen_.integer(u"cprac"));
}

void Frm_perso::renew_caption()
{
    setWindowTitle(QStringLiteral("Personalistika - ") + kmen_.text(u"jmeno").trimmed() + u' '
        + kmen_.text(u"prijmeni").trimmed());
}

void Frm_perso::show_current_row()
{
    if (entering_)
        return;
    napln();
    Refresh();
    renew_caption();
}

// Switches every control between browsing and entry. novy_ is cleared only on the way back to
// browsing; for an entry the caller sets it first. copy_ must also be ready before the call,
// because the closing Refresh() shows it.
void Frm_perso::set_entry_state(bool entry)
{
    entering_ = entry;
    if (!entry)
        novy_ = false;
    const bool may = current_rights().gloprkiv;
    for (EntryPage* p : pages_)
        p->set_readonly(!entry);
    Cmdnew1->setEnabled(!entry && may);
    Cmdedit1->setEnabled(!entry && may);
    for (QWidget* w : QList<QWidget*> { Cbo1, Cbofiltr, Cmdfind1, Cmdtop1, Cmdskipminus1,
             Cmdskipplus1, Cmdbottom1, Grd1 })
        w->setEnabled(!entry);
    Cmdsave1->setEnabled(entry);
    Cmdstorno1->setEnabled(entry);
    Refresh();
}

// --- browsing -------------------------------------------------------------------------------------

void Frm_perso::Cmdtop1_Click()
{
    kmen_.first();
    show_current_row();
    focus_list();
}

void Frm_perso::Cmdbottom1_Click()
{
    kmen_.last();
    show_current_row();
    focus_list();
}

void Frm_perso::Cmdskipplus1_Click()
{
    // Stepping past the end leaves no current row, and napln() would then clear the pages; going
    // back to the last row keeps it on show. Cmdskipminus1_Click() does the same at the start.
    if (!kmen_.next()) {
        hlaseni(QStringLiteral("Poslední záznam"));
        kmen_.last();
    }
    show_current_row();
    focus_list();
}

void Frm_perso::Cmdskipminus1_Click()
{
    if (!kmen_.prev()) {
        hlaseni(QStringLiteral("První záznam "));
        kmen_.first();
    }
    show_current_row();
    focus_list();
}

void Frm_perso::Cbo1_Valid()
{
    if (entering_ || !order_chosen())
        return;
    kmen_.set_order(chosen_tag());
    kmen_.first();
    show_current_row();
    focus_list();
}

void Frm_perso::filter_chosen()
{
    if (entering_)
        return;
    const QVariant code = Cbofiltr->currentData();
    // An item with a code filters by that number; "Vše" passes nullopt, which lifts the filter.
    filter_by_kind(kmen_, code.isValid() ? std::optional<int>(code.toInt()) : std::nullopt);
    kmen_.first();
    show_current_row();
    focus_list();
}

void Frm_perso::Cmdfind1_Click()
{
    if (entering_)
        return;
    // Only the order by cprac is searched here; for the other orders the base class does the
    // search and this form then shows the row found.
    if (chosen_tag() != u"cprac") {
        frm9bez_gridu::Cmdfind1_Click();
        show_current_row();
        return;
    }
    // In the number order the typed text is read as a whole number.
    const QString typed = libs::messages().input_box(
        { QStringLiteral("Zadejte hledaný výraz"), QStringLiteral("Hledání"), QString(), false });
    if (typed.trimmed().isEmpty())
        hlaseni(QStringLiteral("Nebylo nic zadáno"));
    else if (!find_by_number(kmen_, typed))
        hlaseni(QStringLiteral("Výraz ") + typed + QStringLiteral(" nebyl nalezen"));
    show_current_row();
    focus_list();
}

// --- entry ----------------------------------------------------------------------------------------

void Frm_perso::Cmdnew1_Click()
{
    if (entering_ || !current_rights().gloprkiv)
        return;
    const std::optional<int> number = next_cprac(*session());
    // Tested before anything is changed, so when no number is left the form stays in browsing as
    // it was.
    if (!number) {
        hlaseni(QString::fromUtf16(cprac_exhausted));
        return;
    }
    // Every employee in number order, as the lists then show.
    Cbofiltr->setCurrentIndex(Cbofiltr->count() - 1);
    filter_by_kind(kmen_, std::nullopt);
    // Index 0 is the order by cprac, the first one given to set_orders(), so the box agrees with
    // the order set on the table below.
    Cbo1->setCurrentIndex(0);
    kmen_.set_order(QStringLiteral("cprac"));
    kmen_.last();
    vycisti();
    entry_.begin(*number);
    // The number is set after vycisti() and before set_entry_state(), whose Refresh() already
    // shows the new entry.
    ncprac_ = cprac_ = *number;
    novy_ = true;
    fill_centre_list();
    set_entry_state(true);
    Pgf1->setCurrentIndex(basic_page);
    box(QStringLiteral("jmeno"))->setFocus(Qt::OtherFocusReason);
}

void Frm_perso::Cmdedit1_Click()
{
    if (entering_ || !current_rights().gloprkiv)
        return;
    if (kmen_.eof() || kmen_.bof()) {
        hlaseni(QStringLiteral("Není vybrán žádný zaměstnanec k opravě."));
        return;
    }
    // The copy as the row is now: what this user changes is measured from here.
    kmen_.refresh();
    novy_ = false;
    // The row is remembered because the save has to find it again by its number, wherever the
    // table stands by then.
    nrecno_ = kmen_.recno();
    napln();
    ncprac_ = cprac_;
    // Taken straight after napln(), before the user can type: the save passes it along with copy_
    // so that only this user's changes are written.
    at_edit_ = copy_;
    fill_centre_list();
    set_entry_state(true);
    Pgf1->setCurrentIndex(basic_page);
    box(QStringLiteral("jmeno"))->setFocus(Qt::OtherFocusReason);
    renew_caption();
}

void Frm_perso::give_up()
{
    // The rows of the entry go first, while entry_ still knows them; then the copy is cleared, and
    // only then do the controls return to browsing. Storno, a duplicate birth number and a
    // vanished row all end here.
    end_entry_rows();
    vycisti();
    set_entry_state(false);
    Pgf1->setCurrentIndex(list_page);
}

void Frm_perso::Cmdstorno1_Click()
{
    if (!entering_)
        return;
    if (hlaseni_destructive(
            QStringLiteral("Vystornovat údaje !\n Ukončit zadávání ?"), MessageIcon::stop))
        give_up();
}

// Returns false when the box refuses its value, which stops the save. A plain line edit has no
// test of its own, so its editingFinished is emitted by hand and the result is true, as it is when
// no box has the focus.
bool Frm_perso::take_focused_edit()
{
    // "Uložit" by its hot key leaves the box the cursor is in: its edit and its test first.
    QWidget* w = focusWidget();
    if (auto* box = qobject_cast<LeaveCheckedTxt*>(w))
        return box->leave();
    if (auto* box = qobject_cast<txdata*>(w))
        return box->leave();
    if (auto* box = qobject_cast<QLineEdit*>(w))
        emit box->editingFinished();
    return true;
}

void Frm_perso::Cmdsave1_Click()
{
    // entering_ is tested again because taking the edit runs the box's handlers, and the entry may
    // have ended in them.
    if (!entering_ || !take_focused_edit() || !entering_)
        return;
    // A new employee has no row and no earlier state, hence 0 and nullptr; an edit passes its own
    // row and the state it started from.
    const RecordCheck check
        = check_record(*session(), copy_, novy_ ? 0 : nrecno_, novy_ ? nullptr : &at_edit_);
    switch (check.problem) {
    case RecordProblem::none:
        break;
    case RecordProblem::duplicate_birth_number:
        // Agreeing drops the whole entry; declining returns to it with the typed data kept, so the
        // number can be corrected.
        if (hlaseni_destructive(check.message, MessageIcon::stop))
            give_up();
        return;
    case RecordProblem::daily_hours:
        hlaseni(check.message);
        libs::keep_focus_in(box(QStringLiteral("denuvaz")));
        return;
    case RecordProblem::working_cycle:
        hlaseni(check.message);
        libs::keep_focus_in(box(QStringLiteral("praccykl")));
        return;
    default:
        hlaseni(check.message);
        return;
    }

    if (novy_) {
        const NewRecordStore stored
            = store_new_record(*session(), kmen_, copy_, entry_, current_rights());
        if (!stored.ok()) {
            // Nothing stored; the entry stays for another try or "Storno".
            if (stored.check.problem == RecordProblem::refused)
                report_refused_store(QStringLiteral("kmen"), 0, stored.store);
            else
                hlaseni(stored.check.message);
            Refresh();
            return;
        }
        hlaseni(QStringLiteral("Data byla uložena"));
        // The position after the store becomes nrecno_, so the steps shared with the edit branch
        // return to the new employee.
        nrecno_ = kmen_.recno();
    } else {
        const RecordCheck staged = stage_record_changes(
            *session(), kmen_, nrecno_, at_edit_, copy_, current_rights());
        if (!staged.ok()) {
            hlaseni(staged.message);
            // If the row is gone there is nothing left to edit, so the entry ends. After any other
            // problem it stays open for another try.
            if (staged.problem == RecordProblem::not_found)
                give_up();
            return;
        }
        select(kmen_);
        if (ulozit_ok())
            hlaseni(QStringLiteral("Data byla uložena"));
    }
    // Must come before show_current_row(), which does nothing during an entry. If the stored row
    // cannot be reached, the first row is shown instead.
    set_entry_state(false);
    if (!kmen_.go_to(nrecno_))
        kmen_.first();
    Pgf1->setCurrentIndex(list_page);
    show_current_row();
}

void Frm_perso::show_dependants()
{
    form1_->open_for_record();
}

void Frm_perso::show_concurrent()
{
    form2_->open_for_record();
}

} // namespace kiv::personnel::forms
