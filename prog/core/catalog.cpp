/*
 * Builds the containers `kiv` and `cis` in local declarations that the owning cores fill, and
 * hands each to the catalog only when it lacks one of that name.
 */
#include "prog/core/catalog.h"

#include "calculation/core/tables.h"
#include "closing/core/archives.h"
#include "inputs/core/health_insurers.h"
#include "inputs/core/tables.h"
#include "payments/core/infokiv.h"
#include "personnel/core/personnel_tables.h"
#include "platform/db/table.h"
#include "prog/core/users_table.h"
#include "common/free_tables.h"

namespace kiv::prog {

namespace {

// Raised whenever a declaration needs a migration step of an older file.
constexpr int kiv_version = 1;
// A restore compares an archive's version mark with this number: at 1, a database marked 2 is
// refused as newer.
constexpr int cis_version = 1;

} // namespace

void declare_program_catalog(db::Catalog& catalog)
{
    common::declare_frame_free_tables(catalog);
    declare_users_table(catalog);
    if (!catalog.find_container(u"kiv")) {
        db::ContainerDecl kiv(QStringLiteral("kiv"), kiv_version);
        personnel::add_personnel_tables(kiv);
        calculation::add_calculation_tables(kiv);
        inputs::add_input_tables(kiv);
        closing::add_archive_tables(kiv);
        payments::add_payment_tables(kiv);
        // Moved in last, once every core has added its tables; the local declaration is spent
        // afterwards.
        catalog.add(std::move(kiv));
    }
    if (!catalog.find_container(u"cis")) {
        db::ContainerDecl cis(QStringLiteral("cis"), cis_version);
        personnel::add_personnel_code_lists(cis);
        inputs::add_input_code_lists(cis);
        catalog.add(std::move(cis));
    }
}

} // namespace kiv::prog
