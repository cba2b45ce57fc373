/*
 * Builds and drives a payment list with a settings page, leaving what is listed and which settings
 * exist to a derived form. That form's constructor adds its lines with add_line and then calls
 * finish_settings, before Init runs. Init and each click on an option go through the virtual
 * choose. The grid shows `list_`, and sorting, finding, moving and printing work on that same set
 * and its current row. `stored_` holds the settings as last stored and is what the next store
 * starts from.
 */
#include "payments/forms/payment_list_form.h"

#include "common/app_context.h"
#include "common/message_port.h"
#include "libs/form_context.h"
#include "payments/core/savings_file.h"
#include "payments/forms/folder_dialog.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace kiv::payments::forms {

using common::MessageIcon;

const QString PaymentListForm::hlaseni = QStringLiteral("Hlášení");

// Without an application context the answer is false, so the settings page stays disabled.
bool PaymentListForm::gloprkiv()
{
    const common::AppContext* context = libs::app_context();
    return context && context->globals.gloprkiv;
}

void PaymentListForm::tell(const db::DbError& e)
{
    libs::messages().message(e.message(), hlaseni, MessageIcon::stop);
}

// Builds the pages but leaves `Pgf1` out of the layout; finish_settings puts it in once the
// derived form has added its lines.
PaymentListForm::PaymentListForm(PrintList print, const QString& settings_caption, QWidget* parent)
    : frm9bez_gridu(parent)
    , print_(std::move(print))
{
    Cmdnew1->hide();
    Cmdedit1->hide();
    Cmddelete1->hide();

    auto* layout = new QVBoxLayout(content());
    Opg1 = new libs::opg(content());
    const QStringList options = { QStringLiteral("Mzdy"), QStringLiteral("Trv.srážky"),
        QStringLiteral("Mzdy+Trv.srážky") };
    for (int i = 0; i < options.size(); ++i) {
        libs::opt* option = Opg1->add_button(options[i]);
        // Every click rebuilds the list, also on the option already chosen.
        connect(option, &QAbstractButton::clicked, this, [this, i] { choose(i); });
    }
    layout->addWidget(Opg1);

    Pgf1 = new libs::pgf(content());
    libs::pag* seznam = Pgf1->add_page(QStringLiteral("Seznam"));
    auto* list_layout = new QVBoxLayout(seznam);
    Grd1 = new ListView(seznam);
    list_layout->addWidget(Grd1);

    settings_page_ = Pgf1->add_page(settings_caption);
    settings_form_ = new QFormLayout(settings_page_);
}

// load comes first, so the period and settings are in place when choose builds the list. The
// option group counts from 1 and choose from 0, so set_value(1) and choose(0) mean the same
// option, "Mzdy".
void PaymentListForm::Init()
{
    frm9bez_gridu::Init();
    load();
    // Page 1 is the settings page, because "Seznam" was added first and has index 0.
    Pgf1->widget(1)->setEnabled(gloprkiv());
    Opg1->set_value(1);
    choose(0);
}

// Each pair gives a field name and the greatest length of its box. The name is also the key in
// `boxes_`, so it must be unique on the page: a second box of the same name would replace the
// first in the lookup.
void PaymentListForm::add_line(
    const QString& caption, const QList<std::pair<QString, int>>& fields, QWidget* behind)
{
    auto* row = new QWidget(settings_page_);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    for (const auto& [field, width] : fields) {
        auto* edit = new libs::txt(row);
        edit->setObjectName(field);
        edit->lautomaxlength = false;
        edit->set_max_length(width);
        boxes_.insert(field, edit);
        h->addWidget(edit);
    }
    if (behind) {
        behind->setParent(row);
        h->addWidget(behind);
    }
    settings_form_->addRow(caption, row);
}

// The caller must hand the button on, normally as `behind` of add_line, whose row then becomes its
// parent and deletes it.
libs::cmd* PaymentListForm::folder_button(const QString& name)
{
    auto* button = new libs::cmd;
    button->setObjectName(name);
    button->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    return button;
}

// To be called once, after the last add_line, so that the button stands below the lines.
// `Cmdvytvor` and `Cmdprint1` are null until then.
void PaymentListForm::finish_settings()
{
    Cmdvytvor = new libs::cmd(QStringLiteral("Vytvoření souboru"), settings_page_);
    Cmdvytvor->setObjectName(QStringLiteral("Cmdvytvor"));
    settings_form_->addRow(Cmdvytvor);
    content()->layout()->addWidget(Pgf1);

    Cmdprint1 = new libs::cmdprint(this);
    // The index count() - 1 puts the print button just before the last item of the row.
    button_row()->insertWidget(button_row()->count() - 1, Cmdprint1);
    Cmdprint1->set_click([this] { Cmdprint1_Click(); });
    connect(Cmdvytvor, &QPushButton::clicked, this, [this] { Cmdvytvor_Click(); });
    connect(Pgf1, &QTabWidget::currentChanged, this, [this](int page) {
        if (page == 1)
            settings_shown();
    });

    // The second value of each pair is the tag that chosen_tag returns; it passes through
    // sort_column before the list is sorted or searched.
    set_orders({ { QStringLiteral("Číslo pracovníka"), QStringLiteral("cprac") },
        { QStringLiteral("Částka"), QStringLiteral("cisty") },
        { QStringLiteral("Příjmení"), QStringLiteral("prijmeni") },
        { QStringLiteral("Účet"), QStringLiteral("konto") } });
}

// Gives null for a field that no add_line has added.
libs::txt* PaymentListForm::box(const QString& field) const
{
    return boxes_.value(field);
}

QDate PaymentListForm::today() const
{
    return libs::app_context() ? libs::app_context()->clock.today() : QDate::currentDate();
}

// The grid receives the address of `list_`, so the list must be filled before this call.
void PaymentListForm::show_list(const QString& amount_column)
{
    Grd1->show_set(&list_,
        { { QStringLiteral("cprac"), QStringLiteral("C.Prac.") },
            { QStringLiteral("jmeno"), QStringLiteral("Jméno") },
            { QStringLiteral("prijmeni"), QStringLiteral("Příjmení") },
            { amount_column, QStringLiteral("Mzda v Kč") },
            { QStringLiteral("konto"), QStringLiteral("Účet") },
            { QStringLiteral("trv_ulice"), QStringLiteral("Ulice") },
            { QStringLiteral("trv_mesto"), QStringLiteral("Město") } });
    Cbo1->setCurrentIndex(-1);
    list_.first();
    show_current();
}

void PaymentListForm::show_current()
{
    Grd1->refresh();
    Grd1->setFocus(Qt::OtherFocusReason);
}

// `stored_` moves on only after a successful write, so after a refusal the next attempt still
// starts from the settings last stored.
bool PaymentListForm::store_settings()
{
    const PaymentSettings edited = shown_settings();
    const SettingsStore stored = write_infokiv(*session(), stored_, edited, gloprkiv());
    if (!stored.ok) {
        libs::messages().message(stored.message, hlaseni, MessageIcon::stop);
        return false;
    }
    stored_ = edited;
    return true;
}

void PaymentListForm::choose_folder_for(const QString& field)
{
    // A cancelled dialog gives an empty folder, which is stored as it is.
    box(field)->setText(choose_folder(this, box(field)->text()));
    // The result is not needed here: a refusal has already been told, and the box keeps the chosen
    // folder.
    store_settings();
}

void PaymentListForm::Cmdprint1_Click()
{
    if (print_)
        print_(this, list_, title_);
}

// With no sort chosen the list keeps its order.
void PaymentListForm::Cbo1_Valid()
{
    const QString column = chosen_tag();
    if (column.isEmpty())
        return;
    sort_list(list_, sort_column(column));
    show_current();
}

// Searches the column the list is sorted by, so a sort must be chosen first. Blanks alone count as
// nothing typed, but other text is searched as typed, without trimming. If nothing is found, the
// current row stays.
void PaymentListForm::Cmdfind1_Click()
{
    common::MessagePort& port = libs::messages();
    if (!order_chosen()) {
        port.message(QStringLiteral("Není vybráno třídění"), hlaseni, MessageIcon::information);
        return;
    }
    const QString typed
        = port.input_box({ QStringLiteral("Zadejte hledaný výraz"), QStringLiteral("Hledání") });
    if (typed.trimmed().isEmpty()) {
        port.message(QStringLiteral("Nebylo nic zadáno"), hlaseni, MessageIcon::information);
        return;
    }
    const int row = find_in_list(list_, sort_column(chosen_tag()), typed);
    if (row < 0) {
        port.message(QStringLiteral("Výraz ") + typed + QStringLiteral(" nebyl nalezen"), hlaseni,
            MessageIcon::information);
    } else {
        list_.go_to(row);
    }
    show_current();
}

void PaymentListForm::end_message(const QString& text)
{
    libs::messages().message(text, hlaseni, MessageIcon::information);
}

void PaymentListForm::Cmdtop1_Click()
{
    list_.first();
    show_current();
}

void PaymentListForm::Cmdbottom1_Click()
{
    list_.last();
    show_current();
}

void PaymentListForm::Cmdskipplus1_Click()
{
    // Rows count from 0: with 5 rows, row 3 moves on to 4, while row 4 meets 4 >= 5 - 1 and gives
    // the message. An empty list is caught by the first test.
    if (list_.row_count() == 0 || list_.current() >= list_.row_count() - 1) {
        end_message(QStringLiteral("Poslední záznam"));
        list_.last();
    } else {
        list_.next();
    }
    show_current();
}

void PaymentListForm::Cmdskipminus1_Click()
{
    if (list_.current() <= 0) {
        end_message(QStringLiteral("První záznam "));
        list_.first();
    } else {
        list_.prev();
    }
    show_current();
}

// A refused store is told but does not stop the closing; the event goes on to the base class
// either way.
void PaymentListForm::closeEvent(QCloseEvent* event)
{
    // What the page changed is kept, as the page always kept it.
    store_settings();
    frm9bez_gridu::closeEvent(event);
}

} // namespace kiv::payments::forms
