// The settings table `minfo`: fifteen rows told apart by `klic` ("VO", "P1", "P2", "01" to
// "12"); every row has the same columns and what a column means depends on the row (see
// settings.h). The stored order matters to old readers: "VO" first, "P2" right after "P1", the
// months in month order; a new data set is created in that order.
#pragma once

#include "platform/db/table.h"

#include <QStringList>

namespace kiv::personnel {

kiv::db::TableDecl minfo_table();

// The fifteen keys in their stored order.
const QStringList& minfo_keys();

} // namespace kiv::personnel
