// The print catalogue `t_mzdy` ("Sestavy-prohlížení a tisk"): the legend of the thirty payroll
// prints, the choice of one ("Volba sestavy"), the employee range, the period mode (the open
// month or one closed month of the year archives) and the print button. The form is a table of
// the catalogue's print declarations: the button runs the range checks, takes the settings
// snapshot, prepares the chosen print in the core and hands its rows to the report output
// (the print-or-file question, the preview and printer, or the export). It writes nothing.
#pragma once

#include "libs/buttons.h"
#include "libs/controls.h"
#include "libs/forms.h"
#include "prints/core/print_context.h"

namespace kiv::common {
class AppContext;
}

namespace kiv::prints::forms {

class t_mzdy : public libs::frm9_prazdny
{
    Q_OBJECT
public:
    explicit t_mzdy(common::AppContext& context, QWidget* parent = nullptr);

    // The state the prints are run with.
    int sestava() const { return sestava_; }
    int odcprac() const { return odcprac_; }
    int docprac() const { return docprac_; }
    bool aktual() const { return mode_ == PeriodMode::current; }
    QString obdobi() const { return obdobi_; }

    // The print button " Tisk".
    void Cmdprint1_Click();

    libs::cbo* Cbo1; // "Volba sestavy": 1 to 30
    libs::cbo* Cbood; // first employee
    libs::cbo* Cbodo; // last employee
    libs::opg* Opg1; // "Aktuální" / "Archív"
    libs::cbo* Cboobd; // "Období" of the year archives
    libs::cmdprint* Cmdprint1;

private:
    void choose_mode(PeriodMode mode);
    kiv::db::Session& session() const;

    common::AppContext& context_;
    QString vyub_;
    int sestava_ = 0;
    int odcprac_ = 0;
    int docprac_ = 0;
    PeriodMode mode_ = PeriodMode::none;
    QString obdobi_;
};

// The opener of the menu item "Tiskové sestavy" > "Základní sestavy": the month-13 guard, then
// the form inside the main window. Null when the guard refused.
libs::BaseForm* open_t_mzdy(common::AppContext& context);

} // namespace kiv::prints::forms
