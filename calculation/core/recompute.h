// `m5`: the recomputation from corrected assessment bases: the premiums, the base for sickness
// benefits, the tax base and the net follow the bases as the clerk corrected them; the
// minimum health base and the state-paid reduction are not applied again. Whole crowns.
#pragma once

#include "calculation/core/calculation.h"

namespace kiv::calculation {

void m5(Calculation& calc);

} // namespace kiv::calculation
