// The personnel printouts' forms (menu "Tiskové sestavy" > "Tiskové sestavy personalistika"):
// the personal data by employee numbers or kind of employment (`t_personal`) or by cost centres
// (`t_personal_strd`), the life and work jubilees, the name days, the removed employees, the list
// of employees and the headcount. Each holds its choices, builds its print from
// prints/core/personnel_prints.h and prints it with a preview; no right is needed.
#pragma once

#include "libs/buttons.h"
#include "libs/controls.h"
#include "libs/forms.h"
#include "platform/db/result_set.h"
#include "prints/core/personnel_prints.h"

#include <functional>

namespace kiv::common {
class AppContext;
}

namespace kiv::prints::forms {

// What the eight forms share: the option group of their choices and the print step.
class PersonnelPrintForm : public libs::frm9_prazdny
{
    Q_OBJECT
protected:
    PersonnelPrintForm(
        common::AppContext& context, const QString& name, const QString& caption, QWidget* parent);
    kiv::db::Session& session() const;
    // An option group titled `title` with `captions`, the first chosen.
    libs::opg* option_group(const QString& title, const QStringList& captions);
    libs::cmdpreview* preview_button(const QString& name);
    // Builds and prints `print` on paper with its preview; refusals and empty prints are told.
    void print(const PrintDecl& print);
    QVBoxLayout* column() const { return column_; }

    common::AppContext& context_;

private:
    QVBoxLayout* column_;
};

// "Tisk pracovníků".
class t_personal : public PersonnelPrintForm
{
    Q_OBJECT
public:
    explicit t_personal(common::AppContext& context, QWidget* parent = nullptr);
    int od() const { return od_; }
    int po() const { return po_; }
    int druh_pom() const { return druh_pom_; }
    PersonalVariant variant() const { return PersonalVariant(Opg1->value()); }

    void Cmdpreview1_Click(); // by numbers
    void Cmdpreview2_Click(); // by kind

    libs::opg* Opg1;
    libs::cbo* Cbood;
    libs::cbo* Cbodo;
    libs::cbo* Cbotyp;
    libs::cmdpreview* Cmdpreview1;
    libs::cmdpreview* Cmdpreview2;

private:
    int od_ = 0;
    int po_ = 0;
    int druh_pom_ = -1;
};

// "Tisk pracovníků dle střediska".
class t_personal_strd : public PersonnelPrintForm
{
    Q_OBJECT
public:
    explicit t_personal_strd(common::AppContext& context, QWidget* parent = nullptr);
    std::optional<QString> od() const { return od_; }
    std::optional<QString> po() const { return po_; }
    PersonalVariant variant() const { return PersonalVariant(Opg1->value()); }

    void Cmdpreview1_Click();

    libs::opg* Opg1;
    libs::cbo* Cbood;
    libs::cbo* Cbodo;
    libs::cmdpreview* Cmdpreview1;

private:
    std::optional<QString> od_; // none until a bound is picked
    std::optional<QString> po_;
};

// "Tisk pracovníků životní jubilea" and "Tisk pracovníků pracovní jubilea".
class t_personal_jubilea : public PersonnelPrintForm
{
    Q_OBJECT
public:
    t_personal_jubilea(common::AppContext& context, Jubilee kind, QWidget* parent = nullptr);
    // The years chosen, 0 for "všechny".
    int years() const;

    void Cmdpreview1_Click();

    libs::opg* Opg1;
    libs::cmdpreview* Cmdpreview1;

private:
    Jubilee kind_;
};

// "Tisk pracovníků -svátek".
class t_personal_svatek : public PersonnelPrintForm
{
    Q_OBJECT
public:
    explicit t_personal_svatek(common::AppContext& context, QWidget* parent = nullptr);
    QString svatek() const { return svatek_; }

    void Cmdpreview1_Click();

    libs::cbo* Cbomesic;
    libs::cmdpreview* Cmdpreview1;

private:
    QString svatek_;
};

// The cost-centre choice "Vše" / "Středisko" of the removed-employees, list and headcount prints.
class CostCentreForm : public PersonnelPrintForm
{
    Q_OBJECT
public:
    CostCentreChoice choice() const { return choice_; }
    virtual void Cmdpreview1_Click() = 0;

    libs::opg* Opg1;
    libs::cbo* Cbostr;
    libs::cmdpreview* Cmdpreview1;

protected:
    CostCentreForm(
        common::AppContext& context, const QString& name, const QString& caption, QWidget* parent);
    // The question for a cost centre not chosen: true to go on.
    bool confirm_choice();

private:
    void choose(bool all);
    CostCentreChoice choice_;
};

// "Tisk pracovníků -vyřazení z evidence".
class t_personal_vyrazeni : public CostCentreForm
{
    Q_OBJECT
public:
    explicit t_personal_vyrazeni(common::AppContext& context, QWidget* parent = nullptr);
    void Cmdpreview1_Click() override;
};

// "Tisk pracovníků -seznam".
class t_personal_seznam : public CostCentreForm
{
    Q_OBJECT
public:
    explicit t_personal_seznam(common::AppContext& context, QWidget* parent = nullptr);
    void Cmdpreview1_Click() override;
};

// "Tisk pracovníků -evidenční počet".
class t_personal_evpocet : public CostCentreForm
{
    Q_OBJECT
public:
    explicit t_personal_evpocet(common::AppContext& context, QWidget* parent = nullptr);
    void Cmdpreview1_Click() override;

    // Shows the employees without daily hours and returns when the user closed the window: a
    // read-only table window; replaced by tests.
    std::function<void(const QString& title, const kiv::db::ResultSet& rows)> show_rows;
};

// The openers of the menu items, by form name ("t_personal", ..., "t_personal_evpocet").
const QStringList& personnel_print_forms();
libs::BaseForm* open_personnel_print(common::AppContext& context, const QString& form);

} // namespace kiv::prints::forms
