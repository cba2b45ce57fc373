// The free tables of the program folder that the frame itself reads and writes: the error log
// `main_error`, the change notes `main_info` and the data sets `path`. Each is the file
// "<name>.db" in the program folder.
#pragma once

#include "platform/db/table.h"

namespace kiv::common {

db::TableDecl main_error_table();
db::TableDecl main_info_table();
db::TableDecl path_table();

// Adds to the catalog those of the three it does not declare yet.
void declare_frame_free_tables(db::Catalog& catalog);

} // namespace kiv::common
