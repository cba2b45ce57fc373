#include "payments/forms/pprprikaz.h"

#include "common/app_context.h"
#include "common/message_port.h"
#include "libs/form_context.h"
#include "payments/core/savings_file.h"
#include "payments/forms/folder_dialog.h"
#include "platform/db/error.h"
#include "platform/db/session.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <set>

namespace kiv::payments::forms {

using common::MessageIcon;

namespace {

const QString hlaseni = QStringLiteral("Hlášení");

bool gloprkiv()
{
    const common::AppContext* context = libs::app_context();
    return context && context->globals.gloprkiv;
}

} // namespace

pprprikaz::pprprikaz(PrintList print, QWidget* parent)
    : frm9bez_gridu(parent)
    , print_(std::move(print))
{
    setObjectName(QStringLiteral("pprprikaz"));
    setWindowTitle(QStringLiteral("Poslání mezd na převodní příkaz"));
    Cmdnew1->hide();
    Cmdedit1->hide();
    Cmddelete1->hide();

    auto* layout = new QVBoxLayout(content());
    Opg1 = new libs::opg(content());
    const QStringList options = { QStringLiteral("Mzdy"), QStringLiteral("Trv.srážky"),
        QStringLiteral("Mzdy+Trv.srážky") };
    for (int i = 0; i < options.size(); ++i) {
        libs::opt* option = Opg1->add_button(options[i]);
        connect(option, &QAbstractButton::clicked, this,
            [this, i] { nacti(static_cast<TransferChoice>(i)); });
    }
    layout->addWidget(Opg1);

    Pgf1 = new libs::pgf(content());
    libs::pag* seznam = Pgf1->add_page(QStringLiteral("Seznam"));
    auto* list_layout = new QVBoxLayout(seznam);
    Grd1 = new ListView(seznam);
    list_layout->addWidget(Grd1);

    libs::pag* nastaveni = Pgf1->add_page(QStringLiteral("Nastavení převodního příkazu"));
    auto* form = new QFormLayout(nastaveni);
    const auto add_box = [&](const QString& caption, const QString& field, int width,
                             bool folder) {
        auto* row = new QWidget(nastaveni);
        auto* h = new QHBoxLayout(row);
        h->setContentsMargins(0, 0, 0, 0);
        auto* edit = new libs::txt(row);
        edit->setObjectName(field);
        edit->lautomaxlength = false;
        edit->set_max_length(width);
        boxes_.insert(field, edit);
        h->addWidget(edit);
        if (folder) {
            auto* button = new libs::cmd(row);
            button->setObjectName(QStringLiteral("Cmdslozka_") + field);
            button->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
            connect(button, &QPushButton::clicked, this, [this, field] { Cmdslozka_Click(field); });
            h->addWidget(button);
        }
        form->addRow(caption, row);
    };
    add_box(QStringLiteral("Cesta k číselníkům"), QStringLiteral("cestaciselnik"), 254, true);
    add_box(QStringLiteral("Cesta k souboru zqprev"), QStringLiteral("cestazq"), 254, true);
    {
        auto* row = new QWidget(nastaveni);
        auto* h = new QHBoxLayout(row);
        h->setContentsMargins(0, 0, 0, 0);
        Cbood = new libs::cbo(row);
        Cbood->setObjectName(QStringLiteral("Cbood"));
        Cbodo = new libs::cbo(row);
        Cbodo->setObjectName(QStringLiteral("Cbodo"));
        h->addWidget(Cbood);
        h->addWidget(Cbodo);
        form->addRow(QStringLiteral("Výběr zaměstnance od  do"), row);
        connect(Cbood, &QComboBox::activated, this,
            [this](int i) { odcprac_ = Cbood->itemText(i).toInt(); });
        connect(Cbodo, &QComboBox::activated, this,
            [this](int i) { docprac_ = Cbodo->itemText(i).toInt(); });
    }
    add_box(QStringLiteral("Účet odesílatele"), QStringLiteral("zqucetodes"), 30, false);
    add_box(QStringLiteral("Konst.symbol"), QStringLiteral("ks"), 10, false);
    add_box(QStringLiteral("Splatno"), QStringLiteral("splatno"), 10, false);
    Cmdvytvor = new libs::cmd(QStringLiteral("Vytvoření souboru"), nastaveni);
    Cmdvytvor->setObjectName(QStringLiteral("Cmdvytvor"));
    form->addRow(Cmdvytvor);
    layout->addWidget(Pgf1);

    Cmdprint1 = new libs::cmdprint(this);
    button_row()->insertWidget(button_row()->count() - 1, Cmdprint1);
    Cmdprint1->set_click([this] { Cmdprint1_Click(); });
    connect(Cmdvytvor, &QPushButton::clicked, this, [this] { Cmdvytvor_Click(); });
    connect(Pgf1, &QTabWidget::currentChanged, this, [this](int page) {
        if (page == 1)
            fill_range();
    });

    set_orders({ { QStringLiteral("Číslo pracovníka"), QStringLiteral("cprac") },
        { QStringLiteral("Částka"), QStringLiteral("cisty") },
        { QStringLiteral("Příjmení"), QStringLiteral("prijmeni") },
        { QStringLiteral("Účet"), QStringLiteral("konto") } });
}

libs::txt* pprprikaz::box(const QString& field) const
{
    return boxes_.value(field);
}

QDate pprprikaz::today() const
{
    return libs::app_context() ? libs::app_context()->clock.today() : QDate::currentDate();
}

void pprprikaz::Init()
{
    frm9bez_gridu::Init();
    try {
        vyub_ = current_period(*session());
        stored_ = read_infokiv(*session());
    } catch (const db::DbError& e) {
        libs::messages().message(e.message(), hlaseni, MessageIcon::stop);
    }
    box(QStringLiteral("cestaciselnik"))->setText(stored_.cestaciselnik);
    box(QStringLiteral("cestazq"))->setText(stored_.cestazq);
    box(QStringLiteral("zqucetodes"))->setText(stored_.zqucetodes);
    box(QStringLiteral("ks"))->setText(QStringLiteral("0308"));
    box(QStringLiteral("splatno"))->setText(today().toString(QStringLiteral("dd.MM.yyyy")));
    Pgf1->widget(1)->setEnabled(gloprkiv());
    Opg1->set_value(1);
    nacti(TransferChoice::wages);
}

void pprprikaz::nacti(TransferChoice which)
{
    text_ = choice_text(which);
    try {
        list_ = transfer_result_set(transfer_list(*session(), which, vyub_));
    } catch (const db::DbError& e) {
        list_ = transfer_result_set({});
        libs::messages().message(e.message(), hlaseni, MessageIcon::stop);
    }
    Grd1->show_set(&list_,
        { { QStringLiteral("cprac"), QStringLiteral("C.Prac.") },
            { QStringLiteral("jmeno"), QStringLiteral("Jméno") },
            { QStringLiteral("prijmeni"), QStringLiteral("Příjmení") },
            { QStringLiteral("cisty"), QStringLiteral("Mzda v Kč") },
            { QStringLiteral("konto"), QStringLiteral("Účet") },
            { QStringLiteral("trv_ulice"), QStringLiteral("Ulice") },
            { QStringLiteral("trv_mesto"), QStringLiteral("Město") } });
    Cbo1->setCurrentIndex(-1);
    list_.first();
    show_current();
}

void pprprikaz::fill_range()
{
    std::multiset<int> numbers;
    for (int r = 0; r < list_.row_count(); ++r)
        numbers.insert(int(list_.value(r, u"cprac").integer()));
    for (libs::cbo* combo : { Cbood, Cbodo }) {
        combo->clear();
        for (int n : numbers)
            combo->addItem(QString::number(n));
    }
    // The range stays as chosen.
    Cbood->setCurrentIndex(odcprac_ ? Cbood->findText(QString::number(*odcprac_)) : -1);
    Cbodo->setCurrentIndex(docprac_ ? Cbodo->findText(QString::number(*docprac_)) : -1);
}

void pprprikaz::show_current()
{
    Grd1->refresh();
    Grd1->setFocus(Qt::OtherFocusReason);
}

PaymentSettings pprprikaz::shown_settings() const
{
    PaymentSettings s = stored_;
    s.cestaciselnik = box(QStringLiteral("cestaciselnik"))->text();
    s.cestazq = box(QStringLiteral("cestazq"))->text();
    s.zqucetodes = box(QStringLiteral("zqucetodes"))->text();
    return s;
}

bool pprprikaz::store_settings()
{
    const PaymentSettings edited = shown_settings();
    if (edited == stored_)
        return true;
    const SettingsStore stored = write_infokiv(*session(), stored_, edited, gloprkiv());
    if (!stored.ok) {
        libs::messages().message(stored.message, hlaseni, MessageIcon::stop);
        return false;
    }
    stored_ = edited;
    return true;
}

void pprprikaz::Cmdvytvor_Click()
{
    if (!store_settings())
        return;
    TransferSendInput in;
    in.ks = box(QStringLiteral("ks"))->text().trimmed();
    in.splatno
        = QDate::fromString(box(QStringLiteral("splatno"))->text().trimmed(), QStringLiteral("d.M.yyyy"));
    in.odcprac = odcprac_;
    in.docprac = docprac_;
    in.zqucetodes = stored_.zqucetodes;
    in.cestazq = stored_.cestazq;
    in.vyub = vyub_;
    in.today = today();
    std::vector<TransferRow> rows = transfer_rows(list_);
    try {
        send_transfer_orders(*session(), rows, in, libs::messages(), gloprkiv());
    } catch (const db::DbError& e) {
        libs::messages().message(e.message(), hlaseni, MessageIcon::stop);
    }
    // The list keeps the constant symbols the send filled in.
    for (int r = 0; r < list_.row_count() && r < int(rows.size()); ++r)
        list_.set_value(r, u"konst", db::Value(rows[std::size_t(r)].konst));
    Grd1->refresh();
}

void pprprikaz::Cmdslozka_Click(const QString& field)
{
    // A cancelled dialog gives an empty folder, which is stored as it is.
    box(field)->setText(choose_folder(this, box(field)->text()));
    store_settings();
}

void pprprikaz::Cmdprint1_Click()
{
    if (print_)
        print_(this, list_, text_);
}

void pprprikaz::Cbo1_Valid()
{
    const QString column = chosen_tag();
    if (column.isEmpty())
        return;
    sort_list(list_, column);
    show_current();
}

void pprprikaz::Cmdfind1_Click()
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
    const int row = find_in_list(list_, chosen_tag(), typed);
    if (row < 0)
        port.message(QStringLiteral("Výraz ") + typed + QStringLiteral(" nebyl nalezen"), hlaseni,
            MessageIcon::information);
    else
        list_.go_to(row);
    show_current();
}

void pprprikaz::end_message(const QString& text)
{
    libs::messages().message(text, hlaseni, MessageIcon::information);
}

void pprprikaz::Cmdtop1_Click()
{
    list_.first();
    show_current();
}

void pprprikaz::Cmdbottom1_Click()
{
    list_.last();
    show_current();
}

void pprprikaz::Cmdskipplus1_Click()
{
    if (list_.row_count() == 0 || list_.current() >= list_.row_count() - 1) {
        end_message(QStringLiteral("Poslední záznam"));
        list_.last();
    } else {
        list_.next();
    }
    show_current();
}

void pprprikaz::Cmdskipminus1_Click()
{
    if (list_.current() <= 0) {
        end_message(QStringLiteral("První záznam "));
        list_.first();
    } else {
        list_.prev();
    }
    show_current();
}

void pprprikaz::closeEvent(QCloseEvent* event)
{
    store_settings();
    frm9bez_gridu::closeEvent(event);
}

} // namespace kiv::payments::forms
