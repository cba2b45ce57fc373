#include "payments/forms/psporoziro.h"

#include "common/app_context.h"
#include "common/message_port.h"
#include "libs/form_context.h"
#include "payments/forms/folder_dialog.h"
#include "personnel/core/settings_store.h"
#include "platform/db/error.h"
#include "platform/db/session.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace kiv::payments::forms {

using common::MessageButtons;
using common::MessageIcon;

namespace {

const QString hlaseni = QStringLiteral("Hlášení");
const QString date_shown = QStringLiteral("dd.MM.yyyy");

bool gloprkiv()
{
    const common::AppContext* context = libs::app_context();
    return context && context->globals.gloprkiv;
}

QDate typed_date(const QString& text)
{
    return QDate::fromString(text.trimmed(), QStringLiteral("d.M.yyyy"));
}

} // namespace

psporoziro::psporoziro(PrintList print, QWidget* parent)
    : frm9bez_gridu(parent)
    , print_(std::move(print))
{
    setObjectName(QStringLiteral("psporoziro"));
    setWindowTitle(QStringLiteral("Poslání mezd na sporožiro"));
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
        connect(option, &QAbstractButton::clicked, this,
            [this, i] { nacti(static_cast<SavingsList>(i)); });
    }
    layout->addWidget(Opg1);

    Pgf1 = new libs::pgf(content());
    libs::pag* seznam = Pgf1->add_page(QStringLiteral("Seznam"));
    auto* list_layout = new QVBoxLayout(seznam);
    Grd1 = new ListView(seznam);
    list_layout->addWidget(Grd1);

    libs::pag* nastaveni = Pgf1->add_page(QStringLiteral("Nastavení sporožira"));
    auto* form = new QFormLayout(nastaveni);
    // One line of the page: its caption and one or more boxes, with what stands behind them.
    const auto add_line = [&](const QString& caption, const QList<std::pair<QString, int>>& fields,
                              QWidget* behind = nullptr) {
        auto* row = new QWidget(nastaveni);
        auto* h = new QHBoxLayout(row);
        h->setContentsMargins(0, 0, 0, 0);
        for (const auto& [field, width] : fields) {
            auto* box = new libs::txt(row);
            box->setObjectName(field);
            box->lautomaxlength = false;
            box->set_max_length(width);
            boxes_.insert(field, box);
            h->addWidget(box);
        }
        if (behind) {
            behind->setParent(row);
            h->addWidget(behind);
        }
        form->addRow(caption, row);
    };
    add_line(QStringLiteral("Číslo podniku"), { { QStringLiteral("cpodnik"), cpodnik_width } });
    add_line(QStringLiteral("Název podniku"), { { QStringLiteral("podnik"), 40 } });
    add_line(QStringLiteral("Číslo účtu"),
        { { QStringLiteral("ucet1"), 6 }, { QStringLiteral("ucet2"), 10 } });
    add_line(QStringLiteral("Pořadové číslo souboru"), { { QStringLiteral("pc"), 4 } });
    add_line(QStringLiteral("Datum vytvoření souboru"), { { QStringLiteral("vytvoren"), 10 } });
    add_line(QStringLiteral("Datum transakce"), { { QStringLiteral("transakce"), 10 } });
    add_line(QStringLiteral("Sazba Kč"), { { QStringLiteral("sazba"), 10 } });
    add_line(QStringLiteral("Účel platby"), { { QStringLiteral("ucel"), 40 } });
    add_line(QStringLiteral("Telefon"), { { QStringLiteral("telefon"), 20 } });
    add_line(QStringLiteral("Název výstupního souboru"), { { QStringLiteral("soubor"), 20 } },
        new libs::lbl(QStringLiteral("A")));
    Cmdslozka = new libs::cmd;
    Cmdslozka->setObjectName(QStringLiteral("Cmdslozka"));
    Cmdslozka->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    add_line(
        QStringLiteral("Cesta k souboru"), { { QStringLiteral("cestasporo"), 254 } }, Cmdslozka);
    Cmdvytvor = new libs::cmd(QStringLiteral("Vytvoření souboru"), nastaveni);
    Cmdvytvor->setObjectName(QStringLiteral("Cmdvytvor"));
    form->addRow(Cmdvytvor);
    layout->addWidget(Pgf1);

    Cmdprint1 = new libs::cmdprint(this);
    button_row()->insertWidget(button_row()->count() - 1, Cmdprint1);
    Cmdprint1->set_click([this] { Cmdprint1_Click(); });
    // What the page changes is stored as soon as a box is left.
    for (libs::txt* edit : std::as_const(boxes_))
        connect(edit, &QLineEdit::editingFinished, this, [this] {
            if (started())
                store_settings();
        });
    connect(Cmdvytvor, &QPushButton::clicked, this, [this] { Cmdvytvor_Click(); });
    connect(Cmdslozka, &QPushButton::clicked, this, [this] { Cmdslozka_Click(); });
    connect(Pgf1, &QTabWidget::currentChanged, this, [this](int page) {
        if (page == 1)
            box(QStringLiteral("cpodnik"))->setFocus(Qt::OtherFocusReason);
    });

    set_orders({ { QStringLiteral("Číslo pracovníka"), QStringLiteral("cprac") },
        { QStringLiteral("Částka"), QStringLiteral("cisty") },
        { QStringLiteral("Příjmení"), QStringLiteral("prijmeni") },
        { QStringLiteral("Účet"), QStringLiteral("konto") } });
}

psporoziro::~psporoziro() = default;

libs::txt* psporoziro::box(const QString& field) const
{
    return boxes_.value(field);
}

void psporoziro::Init()
{
    frm9bez_gridu::Init();
    try {
        period_ = personnel::read_settings(*session()).period();
        stored_ = read_infokiv(*session());
    } catch (const db::DbError& e) {
        libs::messages().message(e.message(), hlaseni, MessageIcon::stop);
    }
    show_settings(stored_);
    Pgf1->widget(1)->setEnabled(gloprkiv());
    Opg1->set_value(1);
    nacti(SavingsList::mzdy);
}

void psporoziro::nacti(SavingsList which)
{
    title_ = savings_list_title(which);
    if (!period_) {
        list_ = db::ResultSet();
    } else {
        try {
            list_ = savings_list(*session(), which, *period_);
        } catch (const db::DbError& e) {
            list_ = db::ResultSet();
            libs::messages().message(e.message(), hlaseni, MessageIcon::stop);
        }
    }
    Grd1->show_set(&list_,
        { { QStringLiteral("cprac"), QStringLiteral("C.Prac.") },
            { QStringLiteral("jmeno"), QStringLiteral("Jméno") },
            { QStringLiteral("prijmeni"), QStringLiteral("Příjmení") },
            { QStringLiteral("poslat"), QStringLiteral("Mzda v Kč") },
            { QStringLiteral("konto"), QStringLiteral("Účet") },
            { QStringLiteral("trv_ulice"), QStringLiteral("Ulice") },
            { QStringLiteral("trv_mesto"), QStringLiteral("Město") } });
    // A new list comes in no particular order until a sort is chosen again.
    Cbo1->setCurrentIndex(-1);
    list_.first();
    show_current();
}

void psporoziro::show_current()
{
    Grd1->refresh();
    Grd1->setFocus(Qt::OtherFocusReason);
}

void psporoziro::show_settings(const PaymentSettings& s)
{
    box(QStringLiteral("cpodnik"))->setText(s.cpodnik);
    box(QStringLiteral("podnik"))->setText(s.podnik);
    box(QStringLiteral("ucet1"))->setText(s.ucet1);
    box(QStringLiteral("ucet2"))->setText(s.ucet2);
    box(QStringLiteral("pc"))->setText(s.pc.to_text(0));
    box(QStringLiteral("vytvoren"))->setText(s.vytvoren.toString(date_shown));
    box(QStringLiteral("transakce"))->setText(s.transakce.toString(date_shown));
    box(QStringLiteral("sazba"))->setText(s.sazba.to_text(2));
    box(QStringLiteral("ucel"))->setText(s.ucel);
    box(QStringLiteral("telefon"))->setText(s.telefon);
    box(QStringLiteral("soubor"))->setText(s.soubor);
    box(QStringLiteral("cestasporo"))->setText(s.cestasporo);
}

PaymentSettings psporoziro::shown_settings() const
{
    PaymentSettings s = stored_;
    s.cpodnik = box(QStringLiteral("cpodnik"))->text();
    s.podnik = box(QStringLiteral("podnik"))->text();
    s.ucet1 = box(QStringLiteral("ucet1"))->text();
    s.ucet2 = box(QStringLiteral("ucet2"))->text();
    // A number or a date that cannot be read counts as empty; the checks then refuse it.
    s.pc = Decimal::parse(box(QStringLiteral("pc"))->text()).value_or(Decimal(0));
    s.vytvoren = typed_date(box(QStringLiteral("vytvoren"))->text());
    s.transakce = typed_date(box(QStringLiteral("transakce"))->text());
    s.sazba = Decimal::parse(box(QStringLiteral("sazba"))->text()).value_or(stored_.sazba);
    s.ucel = box(QStringLiteral("ucel"))->text();
    s.telefon = box(QStringLiteral("telefon"))->text();
    s.soubor = box(QStringLiteral("soubor"))->text();
    s.cestasporo = box(QStringLiteral("cestasporo"))->text();
    return s;
}

bool psporoziro::store_settings()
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

void psporoziro::Cmdvytvor_Click()
{
    if (!store_settings())
        return;
    const QDate today
        = libs::app_context() ? libs::app_context()->clock.today() : QDate::currentDate();
    vytvoreni_souboru(list_, stored_, libs::messages(), today, gloprkiv());
    Grd1->refresh();
}

void psporoziro::Cmdslozka_Click()
{
    // A cancelled dialog gives an empty folder, which is stored as it is.
    box(QStringLiteral("cestasporo"))
        ->setText(choose_folder(this, box(QStringLiteral("cestasporo"))->text()));
    store_settings();
}

void psporoziro::Cmdprint1_Click()
{
    if (print_)
        print_(this, list_, title_);
}

void psporoziro::Cbo1_Valid()
{
    QString column = chosen_tag();
    if (column.isEmpty())
        return;
    if (column == u"cisty")
        column = amount_sort_column(list_);
    sort_list(list_, column);
    show_current();
}

void psporoziro::Cmdfind1_Click()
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
    QString column = chosen_tag();
    if (column == u"cisty")
        column = amount_sort_column(list_);
    const int row = find_in_list(list_, column, typed);
    if (row < 0) {
        port.message(QStringLiteral("Výraz ") + typed + QStringLiteral(" nebyl nalezen"), hlaseni,
            MessageIcon::information);
    } else {
        list_.go_to(row);
    }
    show_current();
}

void psporoziro::end_message(const QString& text)
{
    libs::messages().message(text, hlaseni, MessageIcon::information);
}

void psporoziro::Cmdtop1_Click()
{
    list_.first();
    show_current();
}

void psporoziro::Cmdbottom1_Click()
{
    list_.last();
    show_current();
}

void psporoziro::Cmdskipplus1_Click()
{
    if (list_.row_count() == 0 || list_.current() >= list_.row_count() - 1) {
        end_message(QStringLiteral("Poslední záznam"));
        list_.last();
    } else {
        list_.next();
    }
    show_current();
}

void psporoziro::Cmdskipminus1_Click()
{
    if (list_.current() <= 0) {
        end_message(QStringLiteral("První záznam "));
        list_.first();
    } else {
        list_.prev();
    }
    show_current();
}

void psporoziro::closeEvent(QCloseEvent* event)
{
    // What the page changed is kept, as the page always kept it.
    store_settings();
    frm9bez_gridu::closeEvent(event);
}

} // namespace kiv::payments::forms
