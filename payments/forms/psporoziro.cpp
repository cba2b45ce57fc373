/*
 * Shows the payments to savings accounts for one period and lets the clerk edit the settings of
 * the bank file made from them. load() reads the period and the stored settings, and nacti() needs
 * that period before it can fill list_. Settings go from stored_ to the boxes in show_settings()
 * and come back through shown_settings(). Cmdvytvor_Click() stores the page first and then hands
 * list_ and stored_ to the file writer.
 */
#include "payments/forms/psporoziro.h"

#include "common/bank_account.h"
#include "common/format.h"
#include "common/message_port.h"
#include "libs/form_context.h"
#include "libs/leave_warning.h"
#include "personnel/core/settings_store.h"
#include "platform/db/error.h"
#include "platform/db/session.h"

namespace kiv::payments::forms {

namespace {

const QString date_shown = QStringLiteral("dd.MM.yyyy");

// Text that cannot be read gives a null QDate, which toString() later shows as an empty box.
QDate typed_date(const QString& text)
{
    return common::parse_date(text).value_or(QDate());
}

} // namespace

// The names given to add_line() are the keys that show_settings() and shown_settings() pass to
// box(), so a box renamed here must be renamed there too. No data is read yet; that is left to
// load().
psporoziro::psporoziro(PrintList print, QWidget* parent)
    : PaymentListForm(std::move(print), QStringLiteral("Nastavení sporožira"), parent)
{
    setObjectName(QStringLiteral("psporoziro"));
    setWindowTitle(QStringLiteral("Poslání mezd na sporožiro"));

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
    Cmdslozka = folder_button(QStringLiteral("Cmdslozka"));
    add_line(
        QStringLiteral("Cesta k souboru"), { { QStringLiteral("cestasporo"), 254 } }, Cmdslozka);
    finish_settings();

    // What the page changes is stored as soon as a box is left.
    for (libs::txt* edit : boxes())
        connect(edit, &QLineEdit::editingFinished, this, [this] {
            // shown_settings() reads the whole page, so leaving one box stores them all; while
            // started() is false nothing is stored.
            if (started())
                store_settings();
        });
    connect(Cmdslozka, &QPushButton::clicked, this, [this] { Cmdslozka_Click(); });
    // A failing prefix or number is stored as typed; the clerk is warned as he leaves the box.
    libs::warn_when_left(box(QStringLiteral("ucet1")),
        [](const QString& typed) { return common::account_part_warning(typed, true); });
    // The flag tells the two parts apart: true for the prefix in ucet1, false for the number in
    // ucet2.
    libs::warn_when_left(box(QStringLiteral("ucet2")),
        [](const QString& typed) { return common::account_part_warning(typed, false); });
}

psporoziro::~psporoziro() = default;

// If the period cannot be read, period_ keeps its former value, empty at first, and read_infokiv()
// is not reached. The boxes are filled in either case, from whatever stored_ then holds.
void psporoziro::load()
{
    try {
        period_ = personnel::read_settings(*session()).period();
        stored_ = read_infokiv(*session());
    } catch (const db::DbError& e) {
        tell(e);
    }
    show_settings(stored_);
}

// Without a period, or when the query fails, the list is emptied, so rows of the former choice do
// not stay under the new title.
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
            tell(e);
        }
    }
    show_list(QStringLiteral("poslat"));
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

// Starts from a copy of stored_, so settings that have no box on this page keep their stored
// values.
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
    // An unreadable rate falls back to the stored one, whereas an unreadable pc becomes 0.
    s.sazba = Decimal::parse(box(QStringLiteral("sazba"))->text()).value_or(stored_.sazba);
    s.ucel = box(QStringLiteral("ucel"))->text();
    s.telefon = box(QStringLiteral("telefon"))->text();
    s.soubor = box(QStringLiteral("soubor"))->text();
    s.cestasporo = box(QStringLiteral("cestasporo"))->text();
    return s;
}

void psporoziro::Cmdvytvor_Click()
{
    // The writer below takes stored_, not the boxes, so the page must be stored first; a refusal
    // ends the click with no file.
    if (!store_settings())
        return;
    vytvoreni_souboru(list_, stored_, libs::messages(), today(), gloprkiv());
    Grd1->refresh();
}

void psporoziro::Cmdslozka_Click()
{
    choose_folder_for(QStringLiteral("cestasporo"));
}

void psporoziro::settings_shown()
{
    box(QStringLiteral("cpodnik"))->setFocus(Qt::OtherFocusReason);
}

// The tag cisty stands for the amount, whose column depends on the list shown; other tags are
// passed on unchanged.
QString psporoziro::sort_column(const QString& tag) const
{
    return tag == u"cisty" ? amount_sort_column(list_) : tag;
}

} // namespace kiv::payments::forms
