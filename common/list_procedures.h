// Lists of whole numbers written with ranges ("1-3,7"): expanded into every number and folded
// back into ranges.
#pragma once

#include <QString>

namespace kiv::common {

// Blanks removed, split at commas; "a-b" becomes every whole number from a to b (nothing when
// a > b), other elements stay as they are; joined by ",".
QString ROZVINOUT(const QString& list);

// The reverse for an ascending list of whole numbers of any size: each run of two or more
// consecutive numbers becomes "first-last", single numbers stay; joined by ",".
QString SVINOUT(const QString& list);

} // namespace kiv::common
