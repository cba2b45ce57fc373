// The postal money orders: the month's payouts of the employees paid by post, written as the
// rows of the outside postal-order program's table `rucdata.dbf` with the postal fee. The
// table is checked first (it is there and has the fields we write), every row is built and
// checked, and only then is its content replaced in one step, so that a failure anywhere keeps
// the previous export.
#pragma once

#include "platform/decimal/decimal.h"

#include <QString>
#include <vector>

namespace kiv::common {
class MessagePort;
}
namespace kiv::db {
class Session;
}

namespace kiv::payments {

using decimal::Decimal;

// One payout by post of the open month, with the employee's name and permanent address.
struct PostalPayout
{
    int cprac = 0;
    QString jmeno, prijmeni, trv_ulice, trv_cpop, trv_mesto, trv_psc;
    Decimal doplat;
};

// Every payslip with a payout above zero whose employee's place of payment is exactly "P",
// by employee number.
std::vector<PostalPayout> postal_payouts(kiv::db::Session& session);

// The fields of `rucdata.dbf` the export writes.
inline constexpr const char* rucdata_fields[]
    = { "TTYP", "TNAZEV", "TULICE", "TPOPISNE", "TOBEC", "TPSC", "TZPRAVA", "TSAZBA", "PCASTKA" };

// `rucdata.dbf` in the folder (either case of the name is found; the lower one when neither).
QString rucdata_path(const QString& cestaposta);

// "Vyexportuje data do ", the folder and "rucdata.dbf": the tooltip of "Export".
QString export_tooltip(const QString& cestaposta);

struct PostalExport
{
    bool written = false;
    int orders = 0;
};

// "Export": the question, the check of the outside table, the payouts, the message typed for
// the orders (cut to the width of `TZPRAVA`), then the table refilled and "Data vyexpertována".
// When the recipient pays the fee, a payout that does not exceed it refuses the export naming
// the employee. Needs the right `gloprkiv`.
PostalExport export_postal_orders(kiv::db::Session& session, const QString& cestaposta,
    bool recipient_pays, common::MessagePort& port, bool gloprkiv);

} // namespace kiv::payments
