/*
 * Builds two forms that share one course of work: page 1 lists the removed employees, page 2 takes
 * the values for one removal or return. start_work() fills the choice, clears the values and
 * unlocks page 2; act() of the derived form checks, stages and saves; back_to_list() locks the
 * page again after a save or a cancel. The controls write to the members cprac, datum and ukon_pv,
 * and act() reads those members, not the controls. Two cursors on the same table keep the grid's
 * position apart from the record being changed.
 */
#include "personnel/forms/staff_forms.h"

#include "libs/form_context.h"
#include "personnel/core/codes.h"
#include "personnel/core/staff_changes.h"
#include "personnel/forms/form_helpers.h"
#include "common/format.h"

#include <QFormLayout>
#include <QTabBar>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace kiv::personnel::forms {

using db::FieldType;
using db::Value;

StaffForm::StaffForm(const QString& name, const QString& caption, const QString& start_caption,
    const QString& page2_caption, const QString& date_caption, const QString& action_caption,
    QWidget* parent)
    : frm9_prazdny(parent)
{
    setObjectName(name);
    setWindowTitle(caption);
    // removed_ feeds the grid and stays filtered to removed employees. choice_ feeds the employee
    // box and carries the change, so its filter can differ by form without disturbing the list.
    removed_ = open_table(QStringLiteral("kmen"));
    show_removed_only(removed_);
    choice_ = open_table(QStringLiteral("kmen"));
    select(choice_);

    Cmdstart = new libs::PictureButton(QStringLiteral("new.bmp"), QStyle::SP_FileDialogNewFolder,
        start_caption, start_caption, this);
    Cmdstart->setObjectName(QStringLiteral("Cmdstart"));
    // Stays off until Init() has looked at the user's rights.
    Cmdstart->setEnabled(false);
    Cmdstart->set_click([this] { start_work(); });
    button_row()->insertWidget(0, Cmdstart);

    auto* layout = new QVBoxLayout(content());
    layout->setContentsMargins(0, 0, 0, 0);
    Pgf1 = new libs::pgf(content());
    Pgf1->setObjectName(QStringLiteral("Pgf1"));
    layout->addWidget(Pgf1);
    libs::pag* list = Pgf1->add_page(QStringLiteral("Seznam  dočasně vyřazených zaměstnanců ze stavu"));
    auto* list_layout = new QVBoxLayout(list);
    Grd1 = new libs::grd(list);
    Grd1->setObjectName(QStringLiteral("Grd1"));
    Grd1->set_cursor(removed_,
        { { "cprac", QStringLiteral("Číslo") }, { "jmeno", QStringLiteral("Jméno") },
            { "prijmeni", QStringLiteral("Příjmení") }, { "trv_ulice", QStringLiteral("Ulice") },
            { "trv_cpop", QStringLiteral("Cpop") }, { "trv_mesto", QStringLiteral("Město") },
            { "cstred", QStringLiteral("Středisko") } });
    list_layout->addWidget(Grd1);

    libs::pag* work = Pgf1->add_page(page2_caption);
    page2_ = work;
    auto* work_layout = new QHBoxLayout(work);
    Cntdata = new libs::cnt(work);
    Cntdata->setObjectName(QStringLiteral("Cntdata"));
    Cntdata->set_readonly(true);
    work_layout->addWidget(Cntdata, 1);
    auto* fields = new QFormLayout(Cntdata);
    Cboprac = new EmployeeChoice(Cntdata);
    Cboprac->setObjectName(QStringLiteral("Cboprac"));
    fields->addRow(QStringLiteral("Výběr zaměstnance"), Cboprac);
    Txtdatum = new libs::txt(Cntdata);
    Txtdatum->setObjectName(QStringLiteral("Txtdatum"));
    // The box has no table field behind it: it reads and writes the member datum. A value set in
    // code, as in reset_values(), therefore belongs in the member and not in the box.
    Txtdatum->bind(libs::ControlSource::custom(
        FieldType::date, [this] { return Value(datum); },
        [this](const Value& v) { datum = v.date(); }));
    fields->addRow(date_caption, Txtdatum);
    // activated comes only from the user's own choice, not from changes made in code. Clearing or
    // filling the box thus leaves cprac alone, and reset_values() has to zero it itself.
    connect(Cboprac, &QComboBox::activated, this, [this] { cprac = Cboprac->chosen(); });

    auto* actions = new QVBoxLayout;
    work_layout->addLayout(actions);
    Cmdaction = new libs::PictureButton(QStringLiteral("save.bmp"), QStyle::SP_DialogApplyButton,
        action_caption, action_caption, work);
    Cmdaction->setObjectName(QStringLiteral("Cmdaction"));
    Cmdaction->set_click([this] { act(); });
    Cmdstorno1 = new libs::cmdstorno(work);
    Cmdstorno1->setObjectName(QStringLiteral("Cmdstorno1"));
    Cmdstorno1->set_click([this] { storno(); });
    actions->addWidget(Cmdaction);
    actions->addWidget(Cmdstorno1);
    actions->addStretch(1);
    Cmdaction->setEnabled(false);
    Cmdstorno1->setEnabled(false);

    // Clicking the list page lists the removed employees again, from the first.
    connect(Pgf1->tabBar(), &QTabBar::tabBarClicked, this, [this](int index) {
        // The signal comes from a click on the tab and not from setCurrentIndex(), so the page
        // changes made by start_work() and back_to_list() do not run this. A click here does not
        // end the work: working_ and the entered values stay.
        if (index == 0) {
            show_removed_only(removed_);
            removed_.first();
            Refresh();
        }
    });
}

void StaffForm::Init()
{
    frm9_prazdny::Init();
    Cmdstart->setEnabled(current_rights().gloprkiv);
    Pgf1->setCurrentIndex(0);
}

void StaffForm::fill_choice()
{
    // The filter has to be set before the box is filled from the cursor. A return offers only
    // removed employees; a removal takes the table unfiltered.
    if (lists_removed_only())
        show_removed_only(choice_);
    else
        choice_.clear_filter();
    Cboprac->fill(choice_);
}

// Clears member and box together; otherwise the box could show an employee whom act() would not
// use. A derived form with more values extends this, and both the start and the end of the work
// call it.
void StaffForm::reset_values()
{
    cprac = 0;
    datum = QDate();
    Cboprac->choose_none();
}

void StaffForm::start_work()
{
    // Tests the right again, because this method is public and can be called without the button.
    if (!current_rights().gloprkiv)
        return;
    // The order matters: the list is filled before its choice is cleared, and the page is shown
    // and made writable before the employee box takes the focus.
    fill_choice();
    reset_values();
    working_ = true;
    Pgf1->setCurrentIndex(1);
    Cmdaction->setEnabled(true);
    Cmdstorno1->setEnabled(true);
    Cntdata->set_readonly(false);
    Refresh();
    Cboprac->setFocus(Qt::OtherFocusReason);
}

// The common end of a cancelled and of a saved work. Setting working_ to false makes act() return
// at once until the next start_work(). The filter is applied anew so that the grid takes in the
// change just saved.
void StaffForm::back_to_list()
{
    reset_values();
    working_ = false;
    Cmdaction->setEnabled(false);
    Cmdstorno1->setEnabled(false);
    Cntdata->set_readonly(true);
    show_removed_only(removed_);
    removed_.first();
    Pgf1->setCurrentIndex(0);
    Refresh();
    Grd1->focus_first_column();
}

void StaffForm::storno()
{
    back_to_list();
}

// --- personal1: removal ---------------------------------------------------------------------------

personal1::personal1(QWidget* parent)
    : StaffForm(QStringLiteral("personal1"), QStringLiteral("Vyřazení zaměstnance ze stavu"),
        QStringLiteral("Vyřazení zaměstnance"), QStringLiteral("Vyřazení zaměstnance"),
        QStringLiteral("Datum vyřazení"), QStringLiteral("Vyřazení"), parent)
{
    // Relies on the base constructor having given Cntdata a QFormLayout; with another layout there
    // this cast would be invalid.
    auto* fields = static_cast<QFormLayout*>(Cntdata->layout());
    // labelForField() returns a plain QWidget, so the caption is set through the text property,
    // without a cast to the label class.
    if (QWidget* label = fields->labelForField(Cboprac))
        label->setProperty("text", QStringLiteral("Výběr zaměstnance k vyřazení"));
    Cboduvod = new libs::cbo(Cntdata);
    Cboduvod->setObjectName(QStringLiteral("Cboduvod"));
    const CodeList& reasons = ukon_pv_codes();
    Cboduvod->addItem(reasons.heading);
    for (const CodeItem& item : reasons.items)
        Cboduvod->addItem(item.list_item);
    Cboduvod->setCurrentIndex(0);
    fields->addRow(QStringLiteral("Důvod k vyřazení"), Cboduvod);
    connect(Cboduvod, &QComboBox::activated, this, [this](int index) {
        // The heading takes entry 0 of the box, so the codes are shifted by one: the first reason
        // is entry 1 and is looked up as code_at(0).
        if (const std::optional<int> code = ukon_pv_codes().code_at(index - 1))
            ukon_pv = *code;
    });
    // The removal date of the employee the user moves to.
    connect(Grd1, &libs::grd::AfterRowColChange, this, [this] {
        // With an empty list the cursor stands at the end and there is no row to read a date from.
        if (!removed().eof())
            libs::messages().show_wait(
                QStringLiteral("den vyloučení: ") + common::format_date(removed().date(u"odchod")));
    });
}

// Start_work() and back_to_list() reach this through the virtual call, so a reason never carries
// over from one removal to the next.
void personal1::reset_values()
{
    StaffForm::reset_values();
    ukon_pv = 0;
    Cboduvod->setCurrentIndex(0);
}

void personal1::act()
{
    if (!working())
        return;
    // The check and the staging on choice_ are one call, made with the rights as they are now. If
    // it fails, nothing is saved, the form stays in work and the cursor goes to the date for a
    // missing date, to the employee box for any other problem.
    const StaffCheck check = stage_removal(choice_, { cprac, datum, ukon_pv }, current_rights());
    if (!check.ok()) {
        hlaseni(check.message);
        if (check.problem == StaffProblem::no_date)
            Txtdatum->setFocus(Qt::OtherFocusReason);
        else
            Cboprac->setFocus(Qt::OtherFocusReason);
        return;
    }
    // ulozit_ok() is given no cursor, so choice_ is selected right before it.
    select(choice_);
    if (!ulozit_ok())
        return; // the save routine said why; the values stay for another try
    hlaseni(QString::fromUtf16(removal_done));
    back_to_list();
}

// --- personal2: return --------------------------------------------------------------------------

personal2::personal2(QWidget* parent)
    : StaffForm(QStringLiteral("personal2"), QStringLiteral("Zařazení zaměstnanců zpět do stavu"),
        QStringLiteral("Zařazení"), QStringLiteral("Zařazení zaměstnance zpět do stavu"),
        QStringLiteral("Datum nastupu"), QStringLiteral("Zařazení"), parent)
{
}

// Follows the same steps as the removal, without a reason.
void personal2::act()
{
    if (!working())
        return;
    const StaffCheck check = stage_return(choice_, { cprac, datum }, current_rights());
    if (!check.ok()) {
        // A failed check may come without a text; then only the focus moves.
        if (!check.message.isEmpty())
            hlaseni(check.message);
        if (check.problem == StaffProblem::no_date)
            Txtdatum->setFocus(Qt::OtherFocusReason);
        else
            Cboprac->setFocus(Qt::OtherFocusReason);
        return;
    }
    select(choice_);
    if (!ulozit_ok())
        return;
    hlaseni(QString::fromUtf16(return_done));
    back_to_list();
}

} // namespace kiv::personnel::forms
