// The ordered steps of the real closing after the completeness check. They all read the
// month's payslips, which the move to the next period archives and empties, so the move comes
// last.
#include "closing/core/carry_over.h"
#include "closing/core/closing_run.h"
#include "closing/core/instalments.h"
#include "closing/core/next_period.h"
#include "closing/core/wage_recap.h"

namespace kiv::closing {

std::vector<ClosingStep> real_closing_steps()
{
    std::vector<ClosingStep> steps = {
        carry_over_step(),
        wage_recap_step(),
        instalments_step(),
    };
    for (ClosingStep& step : next_period_steps())
        steps.push_back(std::move(step));
    return steps;
}

} // namespace kiv::closing
