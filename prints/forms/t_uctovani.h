// The postings of agreement work `t_uctovani` ("Tisk účtování pro pracovní poměr DP,DČ"): the
// employee range, the kind box ("dohoda o PP" or "dohoda o PČ") and the print button. The
// postings are summed in prints/core over the open month and printed on paper. It tests no
// right and stores nothing.
#pragma once

#include "libs/buttons.h"
#include "libs/controls.h"
#include "libs/forms.h"

namespace kiv::common {
class AppContext;
}

namespace kiv::prints::forms {

class t_uctovani : public libs::frm9_prazdny
{
    Q_OBJECT
public:
    explicit t_uctovani(common::AppContext& context, QWidget* parent = nullptr);

    int odcprac() const { return odcprac_; }
    int docprac() const { return docprac_; }
    int druh_pom() const { return druh_pom_; }
    QString druh_pomt() const { return druh_pomt_; }
    int vypoc() const { return vypoc_; }
    int pocet() const { return pocet_; }
    QString vyub() const { return vyub_; }

    void Cmdprint1_Click();

    libs::cbo* Cbood; // first employee
    libs::cbo* Cbodo; // last employee
    libs::cbo* Cbodruh; // "Typ mzdy": the kind box
    libs::cmdprint* Cmdprint1;

private:
    void choose_kind(int index);

    common::AppContext& context_;
    int odcprac_ = 0;
    int docprac_ = 0;
    int druh_pom_ = 0;
    QString druh_pomt_;
    int vypoc_ = 0;
    int pocet_ = 0;
    QString vyub_;
};

// The opener of the menu item and of the launcher button.
libs::BaseForm* open_t_uctovani(common::AppContext& context);

} // namespace kiv::prints::forms
