// The two certificates of the menu "Tiskové sestavy": the confirmation of income
// `potvr_prijem` ("Potvrzení o příjmu") and the employment credit sheet `zapoctovy_list`
// ("Zápočtový list"). The forms hold the choices and hand them to prints/core, which checks the
// right, builds the rows and computes; the layouts go to paper through the report output.
#pragma once

#include "libs/buttons.h"
#include "libs/controls.h"
#include "libs/forms.h"
#include "platform/db/result_set.h"
#include "platform/decimal/decimal.h"
#include "platform/report/renderer.h"

#include <QDate>

namespace kiv::common {
class AppContext;
}

namespace kiv::prints::forms {

class potvr_prijem : public libs::frm9_prazdny
{
    Q_OBJECT
public:
    explicit potvr_prijem(common::AppContext& context, QWidget* parent = nullptr);

    int cp() const { return cp_; }
    QString od() const { return od_; }
    QString po() const { return do_; }
    bool pozadal() const { return pozadal_; }

    // The print button " Tisk".
    void Cmdprint1_Click();

    libs::cbo* Cbocp; // "Zaměstnanec"
    libs::cbo* Cbood; // "Období od-do": the first month
    libs::cbo* Cbodo; // the last month
    libs::cmdprint* Cmdprint1;

private:
    common::AppContext& context_;
    int cp_ = 0;
    QString od_;
    QString do_;
    bool pozadal_ = false;
};

class zapoctovy_list : public libs::frm9_prazdny
{
    Q_OBJECT
public:
    explicit zapoctovy_list(common::AppContext& context, QWidget* parent = nullptr);

    int cp() const { return cp_; }
    const kiv::db::ResultSet& c_1() const { return c_1_; }

    // "Vypočíst" and the print button.
    void Cmdvypocist_Click();
    void Cmdprint1_Click();

    libs::cbo* Cbocp; // "Číslo zaměstnance"
    libs::lbl* Lbljmeno; // the chosen employee's name
    libs::txt* Txtukonceni; // "Datum ukončení"
    libs::txt* Txthruba; // "Hrubá průměrná mzda"
    libs::txt* Txtcista; // "Čistá průměrná mzda"
    libs::txt* Txtodstupne; // "Vyplacené odstupné"
    libs::txt* Txtduvod; // "Důvod ukončení"
    libs::txt* Txtvystavil; // "Vystavil"
    libs::txt* Txtsdeleni; // "Sdělení zaměstnavatele"
    libs::cmd* Cmdvypocist;
    libs::cmdprint* Cmdprint1;

private:
    // An amount typed into a box, or nothing (told) when it is not a number.
    std::optional<kiv::decimal::Decimal> amount_of(libs::txt* box, const QString& caption);

    common::AppContext& context_;
    int cp_ = 0;
    kiv::db::ResultSet c_1_;
    kiv::report::Variables variables_;
};

// The openers of the menu items: the month-13 guard, then the form inside the main window.
// Null when the guard refused.
libs::BaseForm* open_potvr_prijem(common::AppContext& context);
libs::BaseForm* open_zapoctovy_list(common::AppContext& context);

} // namespace kiv::prints::forms
