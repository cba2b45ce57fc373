// The calculator of the menu and of Ctrl+K: the desktop's calculator program, started without
// waiting for it; any number of them may run.
#pragma once

#include <QStringList>

namespace kiv::common {

class MessagePort;

// Starts the calculator, or tells the user that none is installed and which were looked for. `search_path` as for
// os::find_calculator (empty: the system's search path).
void KALKULACKA(MessagePort& messages, const QStringList& search_path = {});

} // namespace kiv::common
