/*
 * Takes an employee and a new number and runs a check, a question and the renumbering in that
 * order. The list and the text box write into oldcislo and ncislo, and the click handler works
 * from those values rather than from the controls. The renumbering returns a check result of its
 * own, so a refusal can still come after the question was answered.
 */
#include "personnel/forms/chpersonal_form.h"

#include "libs/form_context.h"
#include "personnel/core/renumbering.h"
#include "personnel/forms/form_helpers.h"

#include <QFormLayout>

namespace kiv::personnel::forms {

using db::FieldType;
using db::Value;
using common::MessageIcon;

chpersonal::chpersonal(QWidget* parent) : frm9_prazdny(parent)
{
    setObjectName(QStringLiteral("chpersonal"));
    setWindowTitle(QStringLiteral("Změna čísla pracovníka"));
    kmen_ = open_table(QStringLiteral("kmen"));
    select(kmen_);

    auto* fields = new QFormLayout(content());
    Cbooldcislo = new EmployeeChoice(content());
    Cbooldcislo->setObjectName(QStringLiteral("Cbooldcislo"));
    fields->addRow(QStringLiteral("Původní číslo "), Cbooldcislo);
    // Qt emits activated for a user's choice only, so the choose call in fill_list does not come
    // back through this handler.
    connect(Cbooldcislo, &QComboBox::activated, this,
        [this] { oldcislo = Cbooldcislo->chosen(); });
    Txtncislo = new libs::txt(content());
    Txtncislo->setObjectName(QStringLiteral("Txtncislo"));
    Txtncislo->bind(libs::ControlSource::custom(
        FieldType::number, [this] { return Value(ncislo); },
        [this](const Value& v) { ncislo = v.number(); }, 0));
    fields->addRow(QStringLiteral("Nové číslo"), Txtncislo);
    Cmdprecislovani = new libs::PictureButton(QStringLiteral("edit.bmp"),
        QStyle::SP_BrowserReload, QStringLiteral("Přečíslování"),
        QStringLiteral("Přečíslování čísla pracovníka"), this);
    Cmdprecislovani->setObjectName(QStringLiteral("Cmdprecislovani"));
    // The button stays disabled until Init has looked up the user's right.
    Cmdprecislovani->setEnabled(false);
    Cmdprecislovani->set_click([this] { Cmdprecislovani_Click(); });
    button_row()->insertWidget(0, Cmdprecislovani);
}

void chpersonal::Init()
{
    frm9_prazdny::Init();
    fill_list();
    Cmdprecislovani->setEnabled(current_rights().gloprkiv);
}

// Filling the list anew would lose the selection, so the employee chosen before is selected again
// from oldcislo.
void chpersonal::fill_list()
{
    kmen_.refresh();
    Cbooldcislo->fill(kmen_);
    if (oldcislo != 0)
        Cbooldcislo->choose(oldcislo);
}

void chpersonal::Cmdprecislovani_Click()
{
    // The method is public and can be called without the button, so the right is tested here as
    // well.
    if (!current_rights().gloprkiv)
        return;
    // A number typed and not yet left counts too.
    emit Txtncislo->editingFinished();
    const decimal::Decimal typed = Value(ncislo).number();
    const RenumberCheck check = check_renumbering(*session(), oldcislo, typed);
    if (!check.ok()) {
        if (check.problem == RenumberProblem::number_in_use
            || check.problem == RenumberProblem::number_used_before)
            libs::messages().message(check.message, QStringLiteral("Hlášení"), MessageIcon::stop);
        else
            hlaseni(check.message);
        // The focus goes to the control that has to be corrected: the list when the employee is
        // missing or gone, otherwise the box with the new number.
        if (check.problem == RenumberProblem::no_old_number
            || check.problem == RenumberProblem::employee_gone)
            Cbooldcislo->setFocus(Qt::OtherFocusReason);
        else
            Txtncislo->setFocus(Qt::OtherFocusReason);
        return;
    }
    const int n = int(ncislo.whole());
    if (!hlaseni_destructive(renumbering_question(oldcislo, n), MessageIcon::information))
        return;
    // The number may have been taken while the question was open, which is why number_in_use and
    // number_used_before are handled again below.
    const RenumberResult result = renumber_employee(*session(), oldcislo, typed, current_rights());
    if (result.ok()) {
        hlaseni(result.check.message);
    } else if (result.check.problem == RenumberProblem::refused && !result.table.isEmpty()) {
        // A refusal that names a table is reported with its record and the store's result; other
        // failures have just the message of the check.
        report_refused_store(result.table, result.store.recno, result.store, result.check.message);
    } else {
        libs::messages().beep();
        libs::messages().message(result.check.message, QStringLiteral("Hlášení"),
            result.check.problem == RenumberProblem::number_in_use
                    || result.check.problem == RenumberProblem::number_used_before
                ? MessageIcon::stop
                : MessageIcon::information);
    }
    // The form stays with both values as they were.
    fill_list();
    Refresh();
}

} // namespace kiv::personnel::forms
