// The other PC of the killed-deletion test: deletes the employees 1, 2, 3 ... of the data set in
// the folder given, one after another, each with all his data, and prints each number once it
// is deleted. The test kills it at some moment.
#include "calculation/core/tables.h"
#include "inputs/core/employee_deletion.h"
#include "inputs/core/health_insurers.h"
#include "inputs/core/tables.h"
#include "personnel/core/personnel_tables.h"
#include "tests/support/session_options.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3)
        return 2;
    using namespace kiv::db;
    Catalog catalog;
    ContainerDecl kiv(QStringLiteral("kiv"), 1);
    kiv::personnel::add_personnel_tables(kiv);
    kiv::calculation::add_calculation_tables(kiv);
    kiv::inputs::add_input_tables(kiv);
    catalog.add(std::move(kiv));
    ContainerDecl cis(QStringLiteral("cis"), 1);
    kiv::personnel::add_personnel_code_lists(cis);
    kiv::inputs::add_input_code_lists(cis);
    catalog.add(std::move(cis));
    const QString folder = args.at(1);
    const int employees = args.at(2).toInt();
    Session s(
        Location::data_set(folder + QStringLiteral("/kiv.db"), folder + QStringLiteral("/cis.db")),
        kiv::testing::session_options(catalog, QStringLiteral("PEER"), 5000));
    std::printf("ready\n");
    std::fflush(stdout);
    for (int cprac = 1; cprac <= employees; ++cprac) {
        const auto r = kiv::inputs::delete_employee(s, cprac, { true, true });
        if (!r.ok())
            return 1;
        std::printf("%d\n", cprac);
        std::fflush(stdout);
    }
    return 0;
}
