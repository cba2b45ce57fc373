// The employer's standing payments `stalpla` ("Stálé platby"): their amounts recomputed from
// the open month's payslips and secondary parts ("Naplnit"), the exclusion switch, and the
// rows the prints and the transfer read. The transfer itself is standing_transfer.h.
#pragma once

#include <QDate>
#include <QVariantMap>
#include <optional>

#include "platform/db/result_set.h"
#include "platform/decimal/decimal.h"

#include <QHash>
#include <QList>
#include <QString>
#include <map>

namespace kiv::common {
class MessagePort;
}
namespace kiv::db {
class Session;
}

namespace kiv::payments {

using decimal::Decimal;

// The amounts of the month by kind of payment.
struct StandingAmounts
{
    Decimal a; // tax advance: danmz + danost + danrok - dansleva - danbonus
    Decimal b; // tax at the special rate: dan10
    Decimal s; // social insurance: pojisoc + parts' sppojist + 26 % of all bases - davkynp
    Decimal p; // payouts by post with their fee, each rounded to crowns
    std::map<QString, Decimal> health; // by insurer code (trimmed)
    QHash<int, Decimal> pension; // pripojist above zero, by employee
};

// `fee_deducted`: each postal payout less its fee (else plus it). The postal payouts are those
// the postal orders send (a payout above zero, place of payment "P"), with their fee.
StandingAmounts standing_amounts(kiv::db::Session& session, bool fee_deducted);

// "Naplnit": the question, the postal fee question, then every amount zeroed and the amounts
// given to the first row of each kind, all stored in one transaction (an error keeps the old
// amounts and says so). Needs the right `gloprkiv`. True when stored.
bool naplnit(kiv::db::Session& session, common::MessagePort& port, bool gloprkiv);

// One standing payment as the page "Další údaje" edits it.
struct StandingPayment
{
    QString ucet, text, kod, varsym, specsym, konstsym;
    Decimal castka;
    int cprac = 0;
    bool excluded = false; // `priz` "*"
};

// The rows of `stalpla` in the table's order, with their record numbers.
struct StandingRow
{
    qint64 recno = 0;
    StandingPayment payment;
};
QList<StandingRow> standing_rows(kiv::db::Session& session);

// Stores a payment, trimmed (a new row when `recno` is 0), through the session's store with its
// conflict and lock checks. Needs the right `gloprkiv`. Empty when stored, else why not.
QString store_standing_payment(kiv::db::Session& session, qint64 recno,
    const StandingPayment& payment, bool gloprkiv);
// Marks the row deleted after the question "Vymazat záznam :" + text + "," + account (No by
// default). Needs the right `gloprkiv`. True when deleted.
bool delete_standing_payment(
    kiv::db::Session& session, qint64 recno, common::MessagePort& port, bool gloprkiv);

// The rows of the pension print " Tisk PP": kind "O" with an amount other than zero, excluded
// rows included, ordered by kind (columns ucet, text, kod, varsym, specsym, konstsym, castka,
// cprac).
kiv::db::ResultSet pension_print_rows(kiv::db::Session& session);

// The payment order of the standing payments (window "Tisk převodního příkazu"): the active
// rows with an amount other than zero, ordered by kind, and the variables of the layout
// `prikazuhrada` (banka, ucet, celkem, splatno, konstsym, misto, datum).
struct PaymentOrderPrint
{
    kiv::db::ResultSet rows;
    QVariantMap variables;
};
struct PaymentOrderWindow
{
    QDate due, date;
    QString konstsym, place;
    int account = 1; // 1: the employer's account of the row "VO", 2: of the row "01"
};
// Empty when there is nothing to print: the missing account or "Není co tisknout" is shown.
std::optional<PaymentOrderPrint> payment_order_print(
    kiv::db::Session& session, const PaymentOrderWindow& window, common::MessagePort& port);

// "Vyjmout" / "Vrátit" of one row (by its record number): the question, then `priz` set to "*"
// or emptied. Needs the right `gloprkiv`. True when stored.
bool toggle_excluded(
    kiv::db::Session& session, qint64 recno, common::MessagePort& port, bool gloprkiv);

} // namespace kiv::payments
