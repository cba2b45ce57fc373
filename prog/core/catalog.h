// The tables the program knows, put into the catalog at start-up and by the installation tool:
// the free tables of the program folder (`main_error`, `main_info`, `path`, `users`), the
// payroll database `kiv` and the code-list database `cis`, each from the declarations of the
// cores that own its tables.
#pragma once

namespace kiv::db {
class Catalog;
}

namespace kiv::prog {

// Declares what the catalog does not declare yet; calling it again changes nothing.
void declare_program_catalog(db::Catalog& catalog);

} // namespace kiv::prog
