// The transfer orders of the open month (`pprprikaz`): the net pay of the employees paid by
// bank transfer and the standing deductions marked for transfer orders, tested and appended
// to the outside table `zqprev.dbf` through its one writer (transfer_order_table.h).
#pragma once

#include "payments/core/transfer_order_table.h"
#include "platform/db/result_set.h"

#include <QDate>
#include <QString>
#include <vector>

namespace kiv::common {
class MessagePort;
}
namespace kiv::db {
class Session;
}

namespace kiv::payments {

// One payment of the list `c_hlavni`.
struct TransferRow
{
    Decimal cisty;
    int cprac = 0;
    QString jmeno, prijmeni, trv_ulice, trv_mesto, trv_psc, konto, ucetj, r_cislo;
    QString faktura, specif, konst;
};

// The list as the result set `c_hlavni` that the grid, the sort, the find and the print read,
// with the columns of TransferRow; and back, in the set's current order.
kiv::db::ResultSet transfer_result_set(const std::vector<TransferRow>& rows);
std::vector<TransferRow> transfer_rows(const kiv::db::ResultSet& set);

enum class TransferChoice { wages, deductions, both };

// The caption the print receives for the choice.
QString choice_text(TransferChoice choice);

// The current period `vyub` (MMYYYY) from the settings row "VO"; empty when there is none.
QString current_period(kiv::db::Session& session);

// Builds the list: wage rows (payout above zero, place of payment "U"), deduction rows
// (marked "A", amount not zero, in force in the period), or both; wage choices give an empty
// variable symbol the birth number.
std::vector<TransferRow> transfer_list(
    kiv::db::Session& session, TransferChoice choice, const QString& vyub);

// The sender's account `zqucetodes`: required, its prefix and number tested; the messages
// shown. True when it passed.
bool check_sender_account(const QString& zqucetodes, common::MessagePort& port);

// `kontrola`: tests every account of the list with the common account check and shows its
// messages; true when all passed.
bool kontrola(const std::vector<TransferRow>& list, common::MessagePort& port);

struct TransferSendInput
{
    QString ks = QStringLiteral("0308"); // constant symbol of rows without one
    QDate splatno;
    std::optional<int> odcprac, docprac;
    QString zqucetodes; // the sender's account
    QString cestazq; // folder of `zqprev.dbf`
    QString vyub;
    QDate today;
};

struct TransferSendResult
{
    bool sent = false;
    int appended = 0;
};

// The send button: the tests in their order, the account test of the whole list, the constant
// symbols (the list's empty ones take `ks`), the question, a second send of a period and unit
// asked for (No by default), then the rows of the range appended. Every message goes through
// the port. Needs the right `gloprkiv`.
TransferSendResult send_transfer_orders(kiv::db::Session& session,
    std::vector<TransferRow>& list, const TransferSendInput& input, common::MessagePort& port,
    bool gloprkiv);

} // namespace kiv::payments
