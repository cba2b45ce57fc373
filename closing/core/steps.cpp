// The ordered steps of the real closing after the completeness check. They all read the
// month's payslips, which the move to the next period archives and empties, so the move comes
// last.
#include "closing/core/carry_over.h"
#include "closing/core/closing_run.h"

namespace kiv::closing {

std::vector<ClosingStep> real_closing_steps()
{
    return {
        carry_over_step(),
    };
}

} // namespace kiv::closing
