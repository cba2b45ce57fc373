// The postal fee of a payout sent by postal money order, in whole crowns: 22 for a payout
// below 5,001 crowns, 32 for any other. The postal orders and the standing payments both take
// the fee from here.
#pragma once

#include "platform/decimal/decimal.h"

namespace kiv::payments {

decimal::Decimal postal_fee(decimal::Decimal payout);

} // namespace kiv::payments
