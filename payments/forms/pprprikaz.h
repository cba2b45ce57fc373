// The form `pprprikaz` ("Poslání mezd na převodní příkaz"): the month's payments by bank
// transfer (wages, standing deductions or both), their sort, find, navigation and print, and the
// page "Nastavení převodního příkazu" with the folders and the sender's account of the outside
// programs, the range of employees, the constant symbol, the due date and "Vytvoření souboru",
// which appends the range to the outside table `zqprev.dbf`. Without the right `gloprkiv` the
// page is disabled; the core tests the right again. The settings are stored when the form closes.
#pragma once

#include "libs/forms.h"
#include "payments/core/infokiv.h"
#include "payments/core/transfer_orders.h"
#include "payments/forms/db_list_view.h"
#include "payments/forms/psporoziro.h"

#include <optional>

namespace kiv::payments::forms {

class pprprikaz : public libs::frm9bez_gridu
{
    Q_OBJECT
public:
    // The print of the list (layout `pprikaz`) with the description of its content.
    using PrintList = psporoziro::PrintList;
    explicit pprprikaz(PrintList print = {}, QWidget* parent = nullptr);

    const db::ResultSet& list() const { return list_; }
    QString text() const { return text_; }
    void nacti(TransferChoice which);

    PaymentSettings shown_settings() const;
    bool store_settings();

    void Cmdvytvor_Click();
    void Cmdslozka_Click(const QString& field);
    void Cmdprint1_Click();
    void Cmdfind1_Click() override;
    void Cmdtop1_Click() override;
    void Cmdskipplus1_Click() override;
    void Cmdskipminus1_Click() override;
    void Cmdbottom1_Click() override;
    void Cbo1_Valid() override;

    libs::opg* Opg1;
    libs::pgf* Pgf1;
    ListView* Grd1;
    libs::cmdprint* Cmdprint1;
    libs::cmd* Cmdvytvor; // "Vytvoření souboru"
    libs::cbo* Cbood; // first employee of the range
    libs::cbo* Cbodo; // last employee of the range
    // The boxes of the page: cestaciselnik, cestazq, zqucetodes, ks, splatno.
    libs::txt* box(const QString& field) const;

protected:
    void Init() override;
    void closeEvent(QCloseEvent* event) override;

private:
    void fill_range();
    void show_current();
    void end_message(const QString& text);
    QDate today() const;

    PrintList print_;
    db::ResultSet list_;
    QString text_;
    QString vyub_;
    PaymentSettings stored_;
    QHash<QString, libs::txt*> boxes_;
    std::optional<int> odcprac_, docprac_;
};

} // namespace kiv::payments::forms
