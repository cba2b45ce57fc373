// The form `stalplatby` ("Stálé platby"): the employer's standing payments with the pages
// "Seznam" and "Další údaje", New, Edit, Delete, Save and Cancel, the navigation, "Vyjmout" or
// "Vrátit", "Naplnit" (the amounts recomputed from the open month) and "P.Příkaz" (the send to
// the outside table `zqprev.dbf`), " Tisk PP" and " Tisk" (the payment order of the window
// "Tisk převodního příkazu"). Without the right `gloprkiv` the buttons that change data
// are disabled; the core tests the right again.
#pragma once

#include "libs/forms.h"
#include "payments/core/standing_payments.h"
#include "payments/forms/db_list_view.h"

#include <QDateEdit>
#include <QSpinBox>
#include <functional>

namespace kiv::payments::forms {

class stalplatby : public libs::frm9bez_gridu
{
    Q_OBJECT
public:
    // The pension print (layout `tpp`) over its rows with the period "MM/YYYY".
    using PrintList
        = std::function<void(QWidget* caller, const db::ResultSet& rows, const QString& period)>;
    // The payment order (layout `prikazuhrada`) over its rows with the window's variables.
    using PrintOrder = std::function<void(
        QWidget* caller, const db::ResultSet& rows, const QVariantMap& variables)>;
    explicit stalplatby(PrintList print = {}, PrintOrder order = {}, QWidget* parent = nullptr);

    const db::ResultSet& list() const { return list_; }
    bool editing() const { return editing_; }

    void Cmdnew1_Click() override;
    void Cmdedit1_Click() override;
    void Cmddelete1_Click() override;
    void Cmdsave_Click();
    void Cmdstorno_Click();
    void Cmdvyjmout_Click();
    void Cmdnaplnit_Click();
    void Cmdprikaz_Click();
    void Cmdtiskpp_Click();
    void Cmdtisk_Click();          // " Tisk": shows the window "Tisk převodního příkazu"
    void Cmdtiskprikaz_Click();    // its Print
    void Cmdtop1_Click() override;
    void Cmdskipplus1_Click() override;
    void Cmdskipminus1_Click() override;
    void Cmdbottom1_Click() override;

    libs::pgf* Pgf1;
    ListView* Grd1;
    libs::lbl* Lblcprac; // "Číslo pracovníka: " under the list
    libs::cmd* Cmdsave;
    libs::cmd* Cmdstorno;
    libs::cmd* Cmdvyjmout;
    libs::cmd* Cmdnaplnit;
    libs::cmd* Cmdprikaz;
    libs::cmd* Cmdtiskpp; // " Tisk PP"
    libs::cmd* Cmdtisk;   // " Tisk"
    // The window "Tisk převodního příkazu", kept for the life of the form.
    QWidget* Frmprikaz;
    QDateEdit* Txtsplatno;
    libs::txt* Txtkonstsym;
    libs::txt* Txtmisto;
    QDateEdit* Txtdatum;
    QSpinBox* Spnucet;
    libs::cmd* Cmdtiskprikaz;
    libs::cmd* Cmdzavrit;
    // The boxes of "Další údaje": ucet, text, kod, varsym, specsym, konstsym, castka, cprac.
    libs::txt* box(const QString& field) const;

protected:
    void Init() override;

private:
    void nacti(qint64 keep_recno = 0);
    void moved();
    void show_row();
    void set_editing(bool on);
    qint64 current_recno() const;
    void end_message(const QString& text);

    PrintList print_;
    PrintOrder order_;
    db::ResultSet list_;
    QList<StandingRow> rows_;
    QHash<QString, libs::txt*> boxes_;
    bool editing_ = false;
    bool new_row_ = false;
};

} // namespace kiv::payments::forms
