// The form `psporoziro` ("Poslání mezd na sporožiro"): the payment list of wages, standing
// deductions or both paid to savings accounts, its sort, find, navigation and print, and the
// settings page "Nastavení sporožira" with "Vytvoření souboru", which writes the bank's file.
// Without the right `gloprkiv` the settings page is disabled; the core tests the right again.
// The settings typed on the page are stored when the file is created and when the form closes.
#pragma once

#include "libs/forms.h"
#include "payments/core/infokiv.h"
#include "payments/core/savings_file.h"
#include "payments/forms/db_list_view.h"
#include "personnel/core/period.h"

#include <functional>
#include <optional>

namespace kiv::payments::forms {

class psporoziro : public libs::frm9bez_gridu
{
    Q_OBJECT
public:
    // How the list is printed (the layout `spor` over the list with its title); the
    // application gives it, the form has no print of its own.
    using PrintList
        = std::function<void(QWidget* caller, const db::ResultSet& list, const QString& title)>;
    explicit psporoziro(PrintList print = {}, QWidget* parent = nullptr);
    ~psporoziro() override;

    // The list shown, its title and kind.
    const db::ResultSet& list() const { return list_; }
    QString title() const { return title_; }
    // Rebuilds the list of the option group's choice and shows it from its first row.
    void nacti(SavingsList which);

    // The settings as the page shows them.
    PaymentSettings shown_settings() const;
    // Stores what the page changed; false (told) when refused.
    bool store_settings();

    void Cmdvytvor_Click();
    void Cmdslozka_Click();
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
    libs::cmd* Cmdslozka; // the folder button of "Cesta k souboru"
    // The boxes of the settings page by field name.
    libs::txt* box(const QString& field) const;

protected:
    void Init() override;
    void closeEvent(QCloseEvent* event) override;

private:
    void show_settings(const PaymentSettings& s);
    void show_current();
    void end_message(const QString& text);

    PrintList print_;
    db::ResultSet list_;
    QString title_;
    std::optional<personnel::Period> period_;
    PaymentSettings stored_;
    QHash<QString, libs::txt*> boxes_;
};

} // namespace kiv::payments::forms
