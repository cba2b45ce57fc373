// The computer's network name as the login records it.
#pragma once

#include <QString>
#include <QStringView>

namespace kiv::common {

// The computer part of a machine identification ("PC12#novak" gives "PC12"): the text without
// surrounding blanks, cut before its first "#"; the whole trimmed text when it holds none.
QString computer_part(QStringView machine_identification);

// The computer part of this PC's machine identification.
QString GETPCMACHINE();

} // namespace kiv::common
