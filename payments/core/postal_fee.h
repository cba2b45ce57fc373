// The postal fee of a payout sent by postal money order, in whole crowns: 22 for a payout of at
// most 5,000 crowns, 32 for one above (5,000.50 takes 32). The postal orders and the standing
// payments both take the fee from here.
#pragma once

#include "platform/decimal/decimal.h"

namespace kiv::payments {

decimal::Decimal postal_fee(decimal::Decimal payout);

} // namespace kiv::payments
