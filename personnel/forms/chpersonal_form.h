// The change of an employee's number `chpersonal` ("Změna čísla pracovníka"): the employee, the
// new number and "Přečíslování" (right `gloprkiv`), which renumbers him in every table of his in
// one transaction after the tests and a question.
#pragma once

#include "libs/forms.h"
#include "platform/decimal/decimal.h"

namespace kiv::personnel::forms {

class EmployeeChoice;

class chpersonal : public libs::frm9_prazdny
{
    Q_OBJECT
public:
    explicit chpersonal(QWidget* parent = nullptr);

    EmployeeChoice* Cbooldcislo;
    libs::txt* Txtncislo;
    libs::PictureButton* Cmdprecislovani;

    // The working values: the chosen employee's number (0: none) and the new number.
    int oldcislo = 0;
    decimal::Decimal ncislo;

    void Cmdprecislovani_Click();

protected:
    void Init() override;

private:
    void fill_list();
    db::Cursor kmen_;
};

} // namespace kiv::personnel::forms
