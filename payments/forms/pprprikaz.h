// The form `pprprikaz` ("Poslání mezd na převodní příkaz"): the month's payments by bank
// transfer (wages, standing deductions or both), their sort, find, navigation and print, and the
// page "Nastavení převodního příkazu" with the folders and the sender's account of the outside
// programs, the range of employees, the constant symbol, the due date and "Vytvoření souboru",
// which appends the range to the outside table `zqprev.dbf`. Without the right `gloprkiv` the
// page is disabled; the core tests the right again. The settings are stored when the form closes.
#pragma once

#include "payments/core/transfer_orders.h"
#include "payments/forms/payment_list_form.h"

#include <optional>

namespace kiv::payments::forms {

class pprprikaz : public PaymentListForm
{
    Q_OBJECT
public:
    // The print of the list (layout `pprikaz`) with the description of its content.
    explicit pprprikaz(PrintList print = {}, QWidget* parent = nullptr);

    QString text() const { return title_; }
    void nacti(TransferChoice which);

    PaymentSettings shown_settings() const override;
    bool store_settings() override;

    void Cmdvytvor_Click() override;
    void Cmdslozka_Click(const QString& field);

    libs::cbo* Cbood; // first employee of the range
    libs::cbo* Cbodo; // last employee of the range
    // The boxes of the page (box()): cestaciselnik, cestazq, zqucetodes, ks, splatno.

protected:
    void load() override;
    void choose(int option) override { nacti(static_cast<TransferChoice>(option)); }
    void settings_shown() override { fill_range(); }

private:
    void fill_range();

    QString vyub_;
    std::optional<int> odcprac_, docprac_;
};

} // namespace kiv::payments::forms
