// The settlement prints `t_rocni_zuctovani` ("Tisk sestav ročního zúčtování"): the choice of
// the print, the employee range and the year, and the print button. The rows and the checks
// are in yearend/core; the print goes to paper or to a file. It tests no right and stores
// nothing; it opens in every period.
#pragma once

#include "libs/buttons.h"
#include "libs/controls.h"
#include "libs/forms.h"

namespace kiv::common {
class AppContext;
}

namespace kiv::yearend::forms {

class t_rocni_zuctovani : public libs::frm9_prazdny
{
    Q_OBJECT
public:
    explicit t_rocni_zuctovani(common::AppContext& context, QWidget* parent = nullptr);

    int sestava() const { return sestava_; }
    int odcprac() const { return odcprac_; }
    int docprac() const { return docprac_; }
    QString rok() const { return Txtrok->text(); }
    int pocet() const { return pocet_; }

    void Cmdprint1_Click();

    libs::cbo* Cbosestava; // "Volba sestavy"
    libs::cbo* Cbood; // first employee
    libs::cbo* Cbodo; // last employee
    libs::txt* Txtrok; // the year, for the layouts
    libs::cmdprint* Cmdprint1;

private:
    common::AppContext& context_;
    int sestava_ = 0;
    int odcprac_ = 0;
    int docprac_ = 0;
    int pocet_ = 0;
};

// The opener of the menu item.
libs::BaseForm* open_t_rocni_zuctovani(common::AppContext& context);

} // namespace kiv::yearend::forms
