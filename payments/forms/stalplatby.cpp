/*
 * Lists the standing payments, lets the clerk edit one at a time and starts the prints and the
 * transfer built from them. nacti() reads the table into rows_ and copies it row by row into
 * list_, so one index serves both: list_ holds the current position and feeds the grid, rows_
 * gives the record number and the full payment. Whatever moves the position calls moved(), which
 * redraws the grid and refills the boxes. Changes go to the core functions together with the right
 * gloprkiv(), and after a success nacti() reads everything again. set_editing() switches boxes and
 * buttons between browsing and editing.
 */
#include "payments/forms/stalplatby.h"

#include "common/app_context.h"
#include "common/bank_account.h"
#include "common/message_port.h"
#include "libs/form_context.h"
#include "libs/leave_warning.h"
#include "payments/core/standing_transfer.h"
#include "payments/core/transfer_orders.h"
#include "platform/db/error.h"
#include "platform/db/session.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace kiv::payments::forms {

using common::MessageAnswer;
using common::MessageButtons;
using common::MessageIcon;

namespace {

const QString hlaseni = QStringLiteral("Hlášení");

// Without an application context the answer is false, so the form then behaves as for a user
// without the right.
bool gloprkiv()
{
    const common::AppContext* context = libs::app_context();
    return context && context->globals.gloprkiv;
}

// The order matters: the constructor pairs these names by index with its captions and widths, so
// index 2 gives kod, "Kód" and 5 characters. A new field needs an entry at the same place in all
// three lists, and its own line in show_row() and Cmdsave_Click().
const QStringList fields = { QStringLiteral("ucet"), QStringLiteral("text"), QStringLiteral("kod"),
    QStringLiteral("varsym"), QStringLiteral("specsym"), QStringLiteral("konstsym"),
    QStringLiteral("castka"), QStringLiteral("cprac") };

} // namespace

// Builds both pages, the order window and the buttons, and connects them. No rows are read here;
// Init() does that. Both print functions may be left empty, in which case the prints do nothing.
stalplatby::stalplatby(PrintList print, PrintOrder order, QWidget* parent)
    : frm9bez_gridu(parent)
    , print_(std::move(print))
    , order_(std::move(order))
{
    setObjectName(QStringLiteral("stalplatby"));
    setWindowTitle(QStringLiteral("Stálé platby"));
    // These two inherited controls have no use in this form.
    Cmdfind1->hide();
    Cbo1->hide();

    auto* layout = new QVBoxLayout(content());
    Pgf1 = new libs::pgf(content());
    libs::pag* seznam = Pgf1->add_page(QStringLiteral("Seznam"));
    auto* list_layout = new QVBoxLayout(seznam);
    Grd1 = new ListView(seznam);
    list_layout->addWidget(Grd1);
    Lblcprac = new libs::lbl(QString(), seznam);
    list_layout->addWidget(Lblcprac);
    Cmdtiskpp = new libs::cmd(QStringLiteral(" Tisk PP"), seznam);
    Cmdtiskpp->setObjectName(QStringLiteral("Cmdtiskpp"));
    Cmdtiskpp->setToolTip(QStringLiteral("Tisk na tiskárnu za kód O"));
    list_layout->addWidget(Cmdtiskpp);
    connect(Cmdtiskpp, &QPushButton::clicked, this, [this] { Cmdtiskpp_Click(); });

    // This has to stay the second page added, because New and Edit open it by index 1.
    libs::pag* udaje = Pgf1->add_page(QStringLiteral("Další údaje"));
    auto* form = new QFormLayout(udaje);
    const QStringList captions = { QStringLiteral("Účet"), QStringLiteral("Text"),
        QStringLiteral("Kód"), QStringLiteral("Var.symbol"), QStringLiteral("Spec.symbol"),
        QStringLiteral("Konst.symbol"), QStringLiteral("Částka"), QStringLiteral("Číslo prac.") };
    const QList<int> widths = { 30, 40, 5, 10, 10, 10, 12, 4 };
    for (int i = 0; i < fields.size(); ++i) {
        auto* edit = new libs::txt(udaje);
        edit->setObjectName(fields[i]);
        edit->lautomaxlength = false;
        edit->set_max_length(widths[i]);
        boxes_.insert(fields[i], edit);
        form->addRow(captions[i], edit);
    }
    // A failing account is kept as typed; the clerk is warned as he leaves the box.
    libs::warn_when_left(boxes_.value(QStringLiteral("ucet")),
        [](const QString& typed) { return common::account_warning(typed); });
    form->addRow(new libs::lbl(QStringLiteral(
        "kód A -  záloha na daň (danzál.+danost+danrok-dansleva-danbonus)\n"
        "kód B - zvláštní sazba (par.36)\n"
        "kód S -  sociální pojištění (Soc.pojištění-DNP)\n"
        "kód P - součet  poplatků+plateb poukazaných poštou\n"
        "kód 3 - čísla zdr.poj.-Součet dle zdravotní pojišťovny\n"
        "kód O - Penzijní připojištění ")));
    auto* save_row = new QWidget(udaje);
    auto* h = new QHBoxLayout(save_row);
    Cmdsave = new libs::cmd(QStringLiteral("Uložit"), save_row);
    Cmdsave->setObjectName(QStringLiteral("Cmdsave"));
    Cmdstorno = new libs::cmd(QStringLiteral("Storno"), save_row);
    Cmdstorno->setObjectName(QStringLiteral("Cmdstorno"));
    h->addWidget(Cmdsave);
    h->addWidget(Cmdstorno);
    form->addRow(save_row);
    layout->addWidget(Pgf1);

    Cmdvyjmout = new libs::cmd(QStringLiteral("Vyjmout"), this);
    Cmdvyjmout->setObjectName(QStringLiteral("Cmdvyjmout"));
    Cmdvyjmout->setToolTip(QStringLiteral("Dočasné vyřazení stálé platby"));
    Cmdnaplnit = new libs::cmd(QStringLiteral("Naplnit"), this);
    Cmdnaplnit->setObjectName(QStringLiteral("Cmdnaplnit"));
    Cmdnaplnit->setToolTip(QStringLiteral("Naplní znovu veškerá data"));
    Cmdprikaz = new libs::cmd(QStringLiteral("P.Příkaz"), this);
    Cmdprikaz->setObjectName(QStringLiteral("Cmdprikaz"));
    Cmdprikaz->setToolTip(QStringLiteral("Odešle data do účetnictví převodního příkazu"));
    Cmdtisk = new libs::cmd(QStringLiteral(" Tisk"), this);
    Cmdtisk->setObjectName(QStringLiteral("Cmdtisk"));

    // No close box: the window is hidden by its own Close button.
    Frmprikaz = new QWidget(this, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    Frmprikaz->setObjectName(QStringLiteral("Frmprikaz"));
    Frmprikaz->setWindowTitle(QStringLiteral("Tisk převodního příkazu"));
    auto* order_form = new QFormLayout(Frmprikaz);
    // The date is taken once, when the form is built. Showing the window again keeps what its two
    // date boxes then hold.
    const QDate today
        = libs::app_context() ? libs::app_context()->clock.today() : QDate::currentDate();
    Txtsplatno = new QDateEdit(today, Frmprikaz);
    Txtsplatno->setObjectName(QStringLiteral("Txtsplatno"));
    Txtsplatno->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    Txtkonstsym = new libs::txt(Frmprikaz);
    Txtkonstsym->setObjectName(QStringLiteral("Txtkonstsym"));
    Txtmisto = new libs::txt(Frmprikaz);
    Txtmisto->setObjectName(QStringLiteral("Txtmisto"));
    Txtdatum = new QDateEdit(today, Frmprikaz);
    Txtdatum->setObjectName(QStringLiteral("Txtdatum"));
    Txtdatum->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    Spnucet = new QSpinBox(Frmprikaz);
    Spnucet->setObjectName(QStringLiteral("Spnucet"));
    // A new spin box holds 0, so setting the range moves it to 1, which is therefore the
    // preselected account.
    Spnucet->setRange(1, 2);
    Cmdtiskprikaz = new libs::cmd(QStringLiteral("Tisk"), Frmprikaz);
    Cmdtiskprikaz->setObjectName(QStringLiteral("Cmdtiskprikaz"));
    Cmdzavrit = new libs::cmd(QStringLiteral("Zavřít"), Frmprikaz);
    Cmdzavrit->setObjectName(QStringLiteral("Cmdzavrit"));
    order_form->addRow(QStringLiteral("Splatné dne"), Txtsplatno);
    order_form->addRow(QStringLiteral("Kons.symbol"), Txtkonstsym);
    order_form->addRow(QStringLiteral("V"), Txtmisto);
    order_form->addRow(QStringLiteral("Dne"), Txtdatum);
    order_form->addRow(QStringLiteral("Z úču číslo"), Spnucet);
    auto* order_buttons = new QHBoxLayout;
    order_buttons->addWidget(Cmdtiskprikaz);
    order_buttons->addWidget(Cmdzavrit);
    order_form->addRow(order_buttons);
    connect(Cmdtisk, &QPushButton::clicked, this, [this] { Cmdtisk_Click(); });
    connect(Cmdtiskprikaz, &QPushButton::clicked, this, [this] { Cmdtiskprikaz_Click(); });
    // The window is hidden, not destroyed, so what was typed in it is still there when
    // Cmdtisk_Click() shows it again.
    connect(Cmdzavrit, &QPushButton::clicked, this, [this] {
        Frmprikaz->hide();
        Grd1->setFocus();
    });

    // Each button goes in just before the last item of the row, which so remains last, and the
    // four keep the order written here. With 5 items the first lands at index 4; the row then has
    // 6 and the next lands at index 5.
    for (libs::cmd* b : { Cmdtisk, Cmdvyjmout, Cmdnaplnit, Cmdprikaz })
        button_row()->insertWidget(button_row()->count() - 1, b);

    connect(Cmdsave, &QPushButton::clicked, this, [this] { Cmdsave_Click(); });
    // Qt calls slots in the order they were connected, so this one runs after Cmdsave_Click(),
    // when a successful save has already disabled the button that had the focus. It runs after a
    // refused save too.
    connect(
        Cmdsave, &QPushButton::clicked, this, [this] { libs::settle_focus_after_save(Cmdsave); });
    connect(Cmdstorno, &QPushButton::clicked, this, [this] { Cmdstorno_Click(); });
    connect(Cmdvyjmout, &QPushButton::clicked, this, [this] { Cmdvyjmout_Click(); });
    connect(Cmdnaplnit, &QPushButton::clicked, this, [this] { Cmdnaplnit_Click(); });
    connect(Cmdprikaz, &QPushButton::clicked, this, [this] { Cmdprikaz_Click(); });
    // The row number of the view is used directly as the position in list_, so the grid has to
    // show the rows in the order of list_.
    connect(Grd1, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        list_.go_to(index.row());
        moved();
    });
}

// An unknown name gives a null pointer, and the callers here use the result unchecked, so the name
// must be one of those in fields.
libs::txt* stalplatby::box(const QString& field) const
{
    return boxes_.value(field);
}

void stalplatby::Init()
{
    frm9bez_gridu::Init();
    nacti();
    set_editing(false);
}

// Reads all rows again and makes the row with record number keep_recno current. If the numbers are
// 3, 7 and 9 and keep_recno is 7, keep becomes 1; a number that is not found, such as the default
// 0 or a deleted record, leaves the first row current. When the read fails, the message is shown
// and the form goes on with an empty list.
void stalplatby::nacti(qint64 keep_recno)
{
    try {
        rows_ = standing_rows(*session());
    } catch (const db::DbError& e) {
        rows_.clear();
        libs::messages().message(e.message(), hlaseni, MessageIcon::stop);
    }
    using db::FieldType;
    // append_row() below fills the columns by position, so its values must follow this order. The
    // grid's columns are picked by name and may be ordered freely.
    list_ = db::ResultSet(QStringLiteral("stalpla"),
        { { QStringLiteral("ucet"), FieldType::text, 30, 0 },
            { QStringLiteral("text"), FieldType::text, 40, 0 },
            { QStringLiteral("varsym"), FieldType::text, 10, 0 },
            { QStringLiteral("castka"), FieldType::number, 12, 2 },
            { QStringLiteral("kod"), FieldType::text, 5, 0 },
            { QStringLiteral("specsym"), FieldType::text, 10, 0 },
            { QStringLiteral("konstsym"), FieldType::text, 10, 0 },
            { QStringLiteral("priz"), FieldType::text, 1, 0 } });
    int keep = 0;
    for (int i = 0; i < rows_.size(); ++i) {
        const StandingPayment& p = rows_[i].payment;
        list_.append_row({ db::Value(p.ucet), db::Value(p.text), db::Value(p.varsym),
            db::Value(p.castka), db::Value(p.kod), db::Value(p.specsym), db::Value(p.konstsym),
            db::Value(p.excluded ? QStringLiteral("*") : QString()) });
        if (rows_[i].recno == keep_recno)
            keep = i;
    }
    // The grid is given the address of list_. That stays valid across reloads because the member
    // is assigned anew in place, not replaced by another object.
    Grd1->show_set(&list_,
        { { QStringLiteral("ucet"), QStringLiteral("Účet") },
            { QStringLiteral("text"), QStringLiteral("Text") },
            { QStringLiteral("varsym"), QStringLiteral("Var.sym.") },
            { QStringLiteral("castka"), QStringLiteral("Částka") },
            { QStringLiteral("kod"), QStringLiteral("Kód") },
            { QStringLiteral("specsym"), QStringLiteral("Spec.sym.") },
            { QStringLiteral("konstsym"), QStringLiteral("Konst.s.") },
            { QStringLiteral("priz"), QStringLiteral("Vyjmuté") } });
    // An empty list has no row to go to, but moved() must still run so that the boxes lose the
    // values of the former row.
    if (list_.row_count() > 0)
        list_.go_to(keep);
    moved();
}

// Returns 0 when there is no current row. The callers take 0 as "nothing to work on", and the save
// uses the same 0 for a new record, so the check against rows_ must stay.
qint64 stalplatby::current_recno() const
{
    const int r = list_.current();
    return r >= 0 && r < rows_.size() ? rows_[r].recno : 0;
}

// To be called after every change of position in list_; otherwise the boxes and the caption of
// Cmdvyjmout still describe the former row.
void stalplatby::moved()
{
    Grd1->refresh();
    show_row();
}

// Fills the boxes from rows_, not from the database, so it also serves to throw away typed
// changes. With no current row it shows a default StandingPayment. The caption of Cmdvyjmout tells
// what a click would do to this row, so it turns with the excluded flag.
void stalplatby::show_row()
{
    const int r = list_.current();
    const bool any = r >= 0 && r < rows_.size();
    const StandingPayment p = any ? rows_[r].payment : StandingPayment {};
    box(QStringLiteral("ucet"))->setText(p.ucet);
    box(QStringLiteral("text"))->setText(p.text);
    box(QStringLiteral("kod"))->setText(p.kod);
    box(QStringLiteral("varsym"))->setText(p.varsym);
    box(QStringLiteral("specsym"))->setText(p.specsym);
    box(QStringLiteral("konstsym"))->setText(p.konstsym);
    box(QStringLiteral("castka"))->setText(p.castka.to_text(2));
    box(QStringLiteral("cprac"))->setText(QString::number(p.cprac));
    Lblcprac->setText(any && p.cprac != 0
            ? QStringLiteral("Číslo pracovníka: ") + QString::number(p.cprac)
            : QString());
    Cmdvyjmout->setText(p.excluded ? QStringLiteral("Vrátit") : QStringLiteral("Vyjmout"));
}

// Save and Cancel work while editing, the other buttons set here while browsing. Save and Cancel
// need no test of the right here because New and Edit, the two callers that pass true, have tested
// it. Cmdtisk changes no payment and is open without the right.
void stalplatby::set_editing(bool on)
{
    editing_ = on;
    const bool right = gloprkiv();
    for (libs::txt* b : std::as_const(boxes_))
        b->setReadOnly(!on);
    Cmdsave->setEnabled(on);
    Cmdstorno->setEnabled(on);
    for (QWidget* w : std::initializer_list<QWidget*> { Cmdnew1, Cmdedit1, Cmddelete1, Cmdvyjmout })
        w->setEnabled(right && !on);
    Cmdtisk->setEnabled(!on);
    Cmdnaplnit->setEnabled(right && !on);
    Cmdprikaz->setEnabled(right && !on);
}

void stalplatby::Cmdnew1_Click()
{
    if (editing_ || !gloprkiv())
        return;
    // Tells Cmdsave_Click() to store under record number 0. The position in list_ stays where it
    // was, so Cancel can show that row again.
    new_row_ = true;
    for (libs::txt* b : std::as_const(boxes_))
        b->clear();
    set_editing(true);
    Pgf1->setCurrentIndex(1);
    box(QStringLiteral("ucet"))->setFocus(Qt::OtherFocusReason);
}

void stalplatby::Cmdedit1_Click()
{
    if (editing_ || !gloprkiv() || current_recno() == 0)
        return;
    new_row_ = false;
    // Editing starts from the values last read for the current row, whatever the boxes held
    // before.
    show_row();
    set_editing(true);
    Pgf1->setCurrentIndex(1);
    box(QStringLiteral("ucet"))->setFocus(Qt::OtherFocusReason);
}

// Asks, reads the boxes into a payment, stores it and reloads. Every early return leaves editing
// on and the boxes untouched, so after a refusal the clerk can correct the entry and save again.
void stalplatby::Cmdsave_Click()
{
    if (!editing_)
        return;
    common::MessagePort& port = libs::messages();
    if (port.message(QStringLiteral("Uložit záznam ?"), hlaseni, MessageIcon::information,
            MessageButtons::yes_no, 2)
        != MessageAnswer::yes)
        return;
    StandingPayment p;
    p.ucet = box(QStringLiteral("ucet"))->text();
    p.text = box(QStringLiteral("text"))->text();
    p.kod = box(QStringLiteral("kod"))->text();
    p.varsym = box(QStringLiteral("varsym"))->text();
    p.specsym = box(QStringLiteral("specsym"))->text();
    p.konstsym = box(QStringLiteral("konstsym"))->text();
    const std::optional<Decimal> castka = Decimal::parse(box(QStringLiteral("castka"))->text());
    // A blank amount is accepted and becomes 0 below; other text that does not parse stops the
    // save, so a typing error is not stored as 0.
    if (!castka && !box(QStringLiteral("castka"))->text().trimmed().isEmpty()) {
        port.message(QStringLiteral("Částka není číslo."), hlaseni, MessageIcon::stop);
        return;
    }
    p.castka = castka.value_or(Decimal(0));
    p.cprac = box(QStringLiteral("cprac"))->text().trimmed().toInt();
    // Taken before the reload, because nacti() rebuilds rows_ and moves the position. The 0 stands
    // for a new record.
    const qint64 recno = new_row_ ? 0 : current_recno();
    // An empty answer means the payment was stored; other text is the reason for the refusal and
    // is shown to the clerk.
    const QString refused = store_standing_payment(*session(), recno, p, gloprkiv());
    if (!refused.isEmpty()) {
        port.message(refused, hlaseni, MessageIcon::stop);
        return;
    }
    set_editing(false);
    nacti(recno);
    // The number given to a new record is not known here, so nacti(0) has gone to the first row.
    // The step to the last row shows the new payment as long as standing_rows() returns it at the
    // end.
    if (recno == 0 && list_.row_count() > 0) {
        list_.last();
        moved();
    }
    port.message(QStringLiteral("Záznam uložen"), hlaseni, MessageIcon::information);
}

void stalplatby::Cmdstorno_Click()
{
    if (!editing_)
        return;
    if (!libs::messages().confirm_destructive(
            QStringLiteral("Stornovat změny ?"), hlaseni, MessageIcon::information))
        return;
    // Typing has not touched rows_, so show_row() is enough to restore the boxes. After New this
    // brings back the row that was current before. new_row_ may keep its value, since New and Edit
    // both set it before editing starts.
    set_editing(false);
    show_row();
}

void stalplatby::Cmddelete1_Click()
{
    if (editing_ || current_recno() == 0)
        return;
    // The right is passed on for the core to test. After a deletion the record cannot be found
    // again, so the reload goes to the first row.
    if (delete_standing_payment(*session(), current_recno(), libs::messages(), gloprkiv()))
        nacti();
}

void stalplatby::Cmdvyjmout_Click()
{
    const qint64 recno = current_recno();
    if (editing_ || recno == 0)
        return;
    // Reloading with the same number keeps the row current while its "*" and the caption of the
    // button change.
    if (toggle_excluded(*session(), recno, libs::messages(), gloprkiv()))
        nacti(recno);
}

void stalplatby::Cmdnaplnit_Click()
{
    // The record number is worked out before nacti() empties rows_, so the clerk stays on the same
    // payment with its new amount.
    if (naplnit(*session(), libs::messages(), gloprkiv()))
        nacti(current_recno());
}

// Reading the period can fail like the send itself, so both stand inside the try block. The list
// is not reloaded afterwards.
void stalplatby::Cmdprikaz_Click()
{
    const QDate today
        = libs::app_context() ? libs::app_context()->clock.today() : QDate::currentDate();
    try {
        send_standing_payments(
            *session(), current_period(*session()), today, libs::messages(), gloprkiv());
    } catch (const db::DbError& e) {
        libs::messages().message(e.message(), hlaseni, MessageIcon::stop);
    }
}

void stalplatby::Cmdtiskpp_Click()
{
    common::MessagePort& port = libs::messages();
    try {
        const db::ResultSet rows = pension_print_rows(*session());
        if (rows.row_count() == 0) {
            port.message(QStringLiteral("Není co tisknout "), hlaseni, MessageIcon::information);
            return;
        }
        const QString vyub = current_period(*session());
        // Calling an empty std::function would throw, hence the test. The period is split after
        // its second character: "012030" is printed as "01/2030".
        if (print_)
            print_(this, rows, vyub.left(2) + u'/' + vyub.mid(2));
    } catch (const db::DbError& e) {
        port.message(e.message(), hlaseni, MessageIcon::stop);
    }
}

void stalplatby::Cmdtisk_Click()
{
    if (editing_)
        return;
    Frmprikaz->show();
    // If the window is already open, show() changes nothing, and raise() brings it to the front.
    Frmprikaz->raise();
}

void stalplatby::Cmdtiskprikaz_Click()
{
    common::MessagePort& port = libs::messages();
    try {
        // The values are matched by position: due date, date of issue, constant symbol, place,
        // account. The two dates have the same type, so swapping them would compile and print a
        // wrong order.
        const PaymentOrderWindow window { Txtsplatno->date(), Txtdatum->date(),
            Txtkonstsym->text(), Txtmisto->text(), Spnucet->value() };
        const auto order = payment_order_print(*session(), window, port);
        // Without a value in the result there is nothing to print, and the window stays open.
        if (order && order_)
            order_(this, order->rows, order->variables);
    } catch (const db::DbError& e) {
        port.message(e.message(), hlaseni, MessageIcon::stop);
    }
}

void stalplatby::end_message(const QString& text)
{
    libs::messages().message(text, hlaseni, MessageIcon::information, MessageButtons::ok, 1, 2);
}

void stalplatby::Cmdtop1_Click()
{
    list_.first();
    moved();
}

void stalplatby::Cmdbottom1_Click()
{
    list_.last();
    moved();
}

void stalplatby::Cmdskipplus1_Click()
{
    // Positions count from 0: with 3 rows, position 2 brings the message and stays, while position
    // 1 moves on to 2. The test for no rows comes first, so an empty list gives the message as
    // well.
    if (list_.row_count() == 0 || list_.current() >= list_.row_count() - 1) {
        end_message(QStringLiteral("Poslední záznam"));
        list_.last();
    } else {
        list_.next();
    }
    moved();
}

void stalplatby::Cmdskipminus1_Click()
{
    // Position 0 is the first row; a negative position is treated in the same way.
    if (list_.current() <= 0) {
        end_message(QStringLiteral("První záznam "));
        list_.first();
    } else {
        list_.prev();
    }
    moved();
}

} // namespace kiv::payments::forms
