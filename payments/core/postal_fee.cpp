/*
 * Chooses between two fixed fees; exactly 5,000 still takes the lower one.
 */
#include "payments/core/postal_fee.h"

namespace kiv::payments {

decimal::Decimal postal_fee(decimal::Decimal payout)
{
    return payout <= decimal::Decimal(5000) ? decimal::Decimal(22) : decimal::Decimal(32);
}

} // namespace kiv::payments
