// The transfer of the employer's standing payments (`stalpla`, the button "P.Příkaz") to the
// outside table `zqprev.dbf`, through the one writer of that table (transfer_order_table.h).
#pragma once

#include <QDate>
#include <QString>

namespace kiv::common {
class MessagePort;
}
namespace kiv::db {
class Session;
}

namespace kiv::payments {

// The active payments with an amount other than zero, by kind: their accounts are tested, the
// accounting unit is asked for, a second send of the period and unit is asked for (No by
// default), and one row per payment is appended. Needs the right `gloprkiv`. Gives the number
// of rows appended.
int send_standing_payments(kiv::db::Session& session, const QString& vyub, QDate today,
    common::MessagePort& port, bool gloprkiv);

} // namespace kiv::payments
