/*
 * Turns the month's wages into transfer orders on top of PaymentListForm, which supplies the list,
 * the settings page and its boxes. load() reads the period and the settings, nacti() uses that
 * period to fill list_, and Cmdvytvor_Click() sends the list with the chosen employee range,
 * constant symbol and due date. Settings are stored before the send, because the send takes the
 * sender's account and the folder from stored_, not from the boxes.
 */
#include "payments/forms/pprprikaz.h"

#include "common/bank_account.h"
#include "common/format.h"
#include "common/message_port.h"
#include "libs/form_context.h"
#include "libs/leave_warning.h"
#include "platform/db/error.h"
#include "platform/db/session.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <set>

namespace kiv::payments::forms {

pprprikaz::pprprikaz(PrintList print, QWidget* parent)
    : PaymentListForm(std::move(print), QStringLiteral("Nastavení převodního příkazu"), parent)
{
    setObjectName(QStringLiteral("pprprikaz"));
    setWindowTitle(QStringLiteral("Poslání mezd na převodní příkaz"));

    // The field name ties the parts of a line together: it names the box, ends the button's object
    // name and tells the click which folder to choose. It is captured by value because the click
    // comes long after this call.
    const auto add_folder_line = [this](const QString& caption, const QString& field) {
        libs::cmd* button = folder_button(QStringLiteral("Cmdslozka_") + field);
        connect(button, &QPushButton::clicked, this, [this, field] { Cmdslozka_Click(field); });
        add_line(caption, { { field, 254 } }, button);
    };
    add_folder_line(QStringLiteral("Cesta k číselníkům"), QStringLiteral("cestaciselnik"));
    add_folder_line(QStringLiteral("Cesta k souboru zqprev"), QStringLiteral("cestazq"));
    {
        auto* row = new QWidget(settings_page());
        auto* h = new QHBoxLayout(row);
        h->setContentsMargins(0, 0, 0, 0);
        Cbood = new libs::cbo(row);
        Cbood->setObjectName(QStringLiteral("Cbood"));
        Cbodo = new libs::cbo(row);
        Cbodo->setObjectName(QStringLiteral("Cbodo"));
        h->addWidget(Cbood);
        h->addWidget(Cbodo);
        settings_form()->addRow(QStringLiteral("Výběr zaměstnance od  do"), row);
        // activated fires only for a choice made by the user, so refilling the boxes in
        // fill_range() cannot overwrite the chosen range.
        connect(Cbood, &QComboBox::activated, this,
            [this](int i) { odcprac_ = Cbood->itemText(i).toInt(); });
        connect(Cbodo, &QComboBox::activated, this,
            [this](int i) { docprac_ = Cbodo->itemText(i).toInt(); });
    }
    add_line(QStringLiteral("Účet odesílatele"), { { QStringLiteral("zqucetodes"), 30 } });
    add_line(QStringLiteral("Konst.symbol"), { { QStringLiteral("ks"), 10 } });
    add_line(QStringLiteral("Splatno"), { { QStringLiteral("splatno"), 10 } });
    finish_settings();
    // A failing account is stored as typed; the clerk is warned as he leaves the box.
    libs::warn_when_left(box(QStringLiteral("zqucetodes")),
        [](const QString& typed) { return common::account_warning(typed); });
}

void pprprikaz::load()
{
    try {
        vyub_ = current_period(*session());
        stored_ = read_infokiv(*session());
    } catch (const db::DbError& e) {
        tell(e);
    }
    box(QStringLiteral("cestaciselnik"))->setText(stored_.cestaciselnik);
    box(QStringLiteral("cestazq"))->setText(stored_.cestazq);
    box(QStringLiteral("zqucetodes"))->setText(stored_.zqucetodes);
    // The constant symbol and the due date are not among the compared settings; each load puts
    // them back to 0308 and today's date.
    box(QStringLiteral("ks"))->setText(QStringLiteral("0308"));
    box(QStringLiteral("splatno"))->setText(today().toString(QStringLiteral("dd.MM.yyyy")));
}

void pprprikaz::nacti(TransferChoice which)
{
    title_ = choice_text(which);
    try {
        list_ = transfer_result_set(transfer_list(*session(), which, vyub_));
    } catch (const db::DbError& e) {
        // An empty set replaces the old list after an error, so rows of the previous choice cannot
        // stand under the new title.
        list_ = transfer_result_set({});
        tell(e);
    }
    show_list(QStringLiteral("cisty"));
}

void pprprikaz::fill_range()
{
    // The multiset sorts the numbers and keeps repeats, so an employee with two payments is listed
    // twice: 12, 7, 12 becomes 7, 12, 12.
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
    // An index of -1 leaves the box blank, both when nothing was chosen and when the number is not
    // in this list; the chosen number itself is not changed.
    Cbodo->setCurrentIndex(docprac_ ? Cbodo->findText(QString::number(*docprac_)) : -1);
}

PaymentSettings pprprikaz::shown_settings() const
{
    // Starting from a copy of stored_ carries over the settings this form does not show, so the
    // comparison in store_settings() sees only the three boxes.
    PaymentSettings s = stored_;
    s.cestaciselnik = box(QStringLiteral("cestaciselnik"))->text();
    s.cestazq = box(QStringLiteral("cestazq"))->text();
    s.zqucetodes = box(QStringLiteral("zqucetodes"))->text();
    return s;
}

bool pprprikaz::store_settings()
{
    // Nothing changed: nothing to store, nothing to refuse.
    if (shown_settings() == stored_)
        return true;
    // A false result stops Cmdvytvor_Click() before anything is sent.
    return PaymentListForm::store_settings();
}

void pprprikaz::Cmdvytvor_Click()
{
    if (!store_settings())
        return;
    TransferSendInput in;
    in.ks = box(QStringLiteral("ks"))->text().trimmed();
    // Text that is not a date gives a null QDate, which is passed on to the send.
    in.splatno = common::parse_date(box(QStringLiteral("splatno"))->text()).value_or(QDate());
    in.odcprac = odcprac_;
    in.docprac = docprac_;
    in.zqucetodes = stored_.zqucetodes;
    in.cestazq = stored_.cestazq;
    in.vyub = vyub_;
    in.today = today();
    // The send works on this copy and can change its rows. The symbols are afterwards written back
    // by position, row 0 to row 0, so the order of rows must not change in between. The loop stops
    // at the shorter of the two and also runs after a database error, keeping symbols filled in
    // before it.
    std::vector<TransferRow> rows = transfer_rows(list_);
    try {
        send_transfer_orders(*session(), rows, in, libs::messages(), gloprkiv());
    } catch (const db::DbError& e) {
        tell(e);
    }
    // The list keeps the constant symbols the send filled in.
    for (int r = 0; r < list_.row_count() && r < int(rows.size()); ++r)
        list_.set_value(r, u"konst", db::Value(rows[std::size_t(r)].konst));
    // list_ was changed directly, so the grid is told to show the new values.
    Grd1->refresh();
}

void pprprikaz::Cmdslozka_Click(const QString& field)
{
    choose_folder_for(field);
}

} // namespace kiv::payments::forms
