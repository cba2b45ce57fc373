// The form `t_mzostatni` ("Tisk pro vedlejší vzory pracovních vztahů"): the open or one closed
// month, the employee range and the kind of employment ("Typ mzdy"); the print button runs the
// checks in their order and prints the kind's rows from the core on paper. It writes nothing.
#pragma once

#include "libs/buttons.h"
#include "libs/controls.h"
#include "libs/forms.h"
#include "prints/core/print_context.h"

namespace kiv::common {
class AppContext;
}

namespace kiv::prints::forms {

class t_mzostatni : public libs::frm9_prazdny
{
    Q_OBJECT
public:
    explicit t_mzostatni(common::AppContext& context, QWidget* parent = nullptr);

    bool aktual() const { return mode_ == PeriodMode::current; }
    QString obdobi() const { return obdobi_; }
    int druh_pom() const { return druh_pom_; }
    QString druh_pomt() const { return druh_pomt_; }

    // The print button " Tisk".
    void Cmdprint1_Click();

    libs::opg* Opg1; // "Aktuální" / "Archív"
    libs::cbo* Cbood; // first employee
    libs::cbo* Cbodo; // last employee
    libs::cbo* Cboobd; // "Období"
    libs::cbo* Cbotyp; // "Typ mzdy"
    libs::cmdprint* Cmdprint1;

private:
    void choose_mode(PeriodMode mode);
    kiv::db::Session& session() const;

    common::AppContext& context_;
    PeriodMode mode_ = PeriodMode::none;
    QString obdobi_;
    int odcprac_ = 0;
    int docprac_ = 0;
    int druh_pom_ = -1;
    QString druh_pomt_;
};

// The opener of "Tiskové sestavy" > "Tisk dle typu poměru".
libs::BaseForm* open_t_mzostatni(common::AppContext& context);

} // namespace kiv::prints::forms
