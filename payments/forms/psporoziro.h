// The form `psporoziro` ("Poslání mezd na sporožiro"): the payment list of wages, standing
// deductions or both paid to savings accounts, its sort, find, navigation and print, and the
// settings page "Nastavení sporožira" with "Vytvoření souboru", which writes the bank's file.
// Without the right `gloprkiv` the settings page is disabled; the core tests the right again.
// The settings typed on the page are stored when the file is created and when the form closes.
#pragma once

#include "payments/core/savings_file.h"
#include "payments/forms/payment_list_form.h"
#include "personnel/core/period.h"

#include <optional>

namespace kiv::payments::forms {

class psporoziro : public PaymentListForm
{
    Q_OBJECT
public:
    // The print: the layout `spor` over the list with its title.
    explicit psporoziro(PrintList print = {}, QWidget* parent = nullptr);
    ~psporoziro() override;

    // The list's title.
    QString title() const { return title_; }
    // Rebuilds the list of the option group's choice and shows it from its first row.
    void nacti(SavingsList which);

    PaymentSettings shown_settings() const override;

    void Cmdvytvor_Click() override;
    void Cmdslozka_Click();

    libs::cmd* Cmdslozka; // the folder button of "Cesta k souboru"

protected:
    void load() override;
    void choose(int option) override { nacti(static_cast<SavingsList>(option)); }
    void settings_shown() override;
    // The amount sorts and finds by the column the list shows it in.
    QString sort_column(const QString& tag) const override;

private:
    void show_settings(const PaymentSettings& s);

    std::optional<personnel::Period> period_;
};

} // namespace kiv::payments::forms
