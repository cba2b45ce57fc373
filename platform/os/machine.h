// The computer's network name and the machine identification (computer name, "#", user name).
#pragma once

#include <QString>

namespace kiv::os {

// The computer's network name as the system reports it, without surrounding blanks.
QString computer_name();
// The name of the user the program runs as.
QString user_name();
// The computer name, "#" and the user name.
QString machine_identification();

} // namespace kiv::os
