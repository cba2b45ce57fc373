/*
 * Extracts the computer's name from a machine identification; the cutting is separate from the
 * system query, so it works on any text.
 */
#include "common/pc_machine.h"

#include "platform/os/machine.h"

namespace kiv::common {

QString computer_part(QStringView machine_identification)
{
    const QStringView trimmed = machine_identification.trimmed();
    const qsizetype hash = trimmed.indexOf(u'#');
    return (hash < 0 ? trimmed : trimmed.left(hash)).toString();
}

QString GETPCMACHINE()
{
    return computer_part(os::machine_identification());
}

} // namespace kiv::common
