/*
 * Looks for a calculator on the search path and starts it detached, or shows a message when that
 * fails.
 */
#include "common/calculator.h"

#include "platform/os/shell.h"
#include "common/message_port.h"

namespace kiv::common {

void KALKULACKA(MessagePort& messages, const QStringList& search_path)
{
    const QString program = os::find_calculator(search_path);
    // A program that is found but does not start ends in the same message as none found.
    if (!program.isEmpty() && os::start_detached(program))
        return;
    // The clerk's administrator learns which programs would have served.
    messages.message(QStringLiteral("V systému není nainstalován program Kalkulačka.")
            + QStringLiteral("\nHledány byly programy: ")
            + os::calculator_programs().join(QStringLiteral(", ")) + u'.',
        QStringLiteral("Kalkulačka"), MessageIcon::stop);
}

} // namespace kiv::common
