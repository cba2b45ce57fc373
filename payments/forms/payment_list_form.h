// What the two forms that send the month's payments out share: the option group of wages,
// standing deductions or both, the pages "Seznam" (the list) and the settings page with
// "Vytvoření souboru", the print button, and the sort, find and navigation over the list. The
// settings page is disabled without the right `gloprkiv`; what it changed is stored when the
// form closes.
#pragma once

#include "libs/forms.h"
#include "payments/core/infokiv.h"
#include "payments/forms/db_list_view.h"
#include "platform/db/error.h"

#include <functional>

class QFormLayout;

namespace kiv::payments::forms {

class PaymentListForm : public libs::frm9bez_gridu
{
    Q_OBJECT
public:
    // How the list is printed (a layout over the list with its title); the application gives
    // it, the form has no print of its own.
    using PrintList
        = std::function<void(QWidget* caller, const db::ResultSet& list, const QString& title)>;

    // The list shown.
    const db::ResultSet& list() const { return list_; }

    // The settings as the page shows them.
    virtual PaymentSettings shown_settings() const = 0;
    // Stores what the page changed; false (told) when refused.
    virtual bool store_settings();

    virtual void Cmdvytvor_Click() = 0;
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
    libs::cmdprint* Cmdprint1 = nullptr;
    libs::cmd* Cmdvytvor = nullptr; // "Vytvoření souboru"
    // The boxes of the settings page by field name.
    libs::txt* box(const QString& field) const;

protected:
    // Builds the option group, the list page and the empty settings page `settings_caption`;
    // the form then adds its lines (add_box) and calls finish_settings().
    PaymentListForm(PrintList print, const QString& settings_caption, QWidget* parent);

    // The opening: the form reads what it shows (load), the settings page is enabled for a
    // user with the right `gloprkiv`, and the first option's list is shown.
    void Init() override;
    // Reads the period and the stored settings into the form and its page.
    virtual void load() = 0;
    // The option chosen (0 wages, 1 standing deductions, 2 both): the form rebuilds its list.
    virtual void choose(int option) = 0;
    // The settings page was shown.
    virtual void settings_shown() { }
    // The column of the list a sort tag sorts and finds by.
    virtual QString sort_column(const QString& tag) const { return tag; }

    // The settings page and its lines.
    QWidget* settings_page() const { return settings_page_; }
    QFormLayout* settings_form() const { return settings_form_; }
    // One line of the page: its caption and one or more boxes, with what stands behind them.
    void add_line(const QString& caption, const QList<std::pair<QString, int>>& fields,
        QWidget* behind = nullptr);
    // A folder button (no parent yet) to stand behind a line.
    libs::cmd* folder_button(const QString& name);
    const QHash<QString, libs::txt*>& boxes() const { return boxes_; }
    // "Vytvoření souboru" under the lines, the page into the form, the print button.
    void finish_settings();

    // Shows the list from its first row, the amount in `amount_column`, in no particular order
    // until a sort is chosen again.
    void show_list(const QString& amount_column);
    void show_current();
    // The folder dialog for the box `field`; the folder is stored as it comes.
    void choose_folder_for(const QString& field);
    QDate today() const;
    static bool gloprkiv();
    static const QString hlaseni;
    // A read or a store of the data set that failed, told in a stop box.
    static void tell(const db::DbError& e);

    void closeEvent(QCloseEvent* event) override;

    db::ResultSet list_;
    QString title_;
    PaymentSettings stored_;

private:
    void end_message(const QString& text);

    PrintList print_;
    QWidget* settings_page_;
    QFormLayout* settings_form_;
    QHash<QString, libs::txt*> boxes_;
};

} // namespace kiv::payments::forms
