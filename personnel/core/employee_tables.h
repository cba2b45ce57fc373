// The tables that hold rows of one employee under his number `cprac`, in the two orders in
// which the change of an employee's number and the deletion of an employee go through them.
// `kmen_deleni` and `stalpla` (payments) follow him in both; `mp` keeps its number (`osobc`).
#pragma once

#include <QStringList>

#include <array>
#include <string_view>

namespace kiv::db {
class Catalog;
}

namespace kiv::personnel {

enum class EmployeeTablesFor {
    renumbering, // the change of an employee's number rewrites `cprac` in them
    deletion, // the deletion of an employee marks his rows deleted in them
};

// The tables named for the job, in its order: the lists below, then the payments tables that
// name an employee (`kmen_deleni`, `stalpla`), whether the catalog declares them or not.
QStringList employee_table_names(EmployeeTablesFor job);
// Every table of the payroll database that the catalog declares with a `cprac` field, in the
// order the job goes through them: the named tables in their order, then every other such table
// in the order of its declaration, so that a table declared later is covered without being
// named here. Named tables the catalog does not declare are left out.
QStringList employee_tables(const kiv::db::Catalog& catalog, EmployeeTablesFor job);

// The change of an employee's number rewrites `cprac` in these tables, in this order.
inline constexpr std::array<std::string_view, 17> renumber_tables = {
    "kmen",
    "vyzosoby",
    "soubpp",
    "archcpp",
    "archdnp",
    "archpvl",
    "dalpp",
    "ptrv",
    "archabs",
    "cprap",
    "dnpold",
    "nepo",
    "pabs",
    "pvl",
    "pvlold",
    "reldp",
    "rvd",
};

// The deletion of an employee with all his data marks his rows deleted in these tables, in
// this order.
inline constexpr std::array<std::string_view, 17> delete_tables = {
    "kmen",
    "cprap",
    "soubpp",
    "ptrv",
    "archpvl",
    "archabs",
    "archdnp",
    "archcpp",
    "rvd",
    "pvl",
    "pvlold",
    "dnpold",
    "reldp",
    "nepo",
    "dalpp",
    "pabs",
    "vyzosoby",
};

} // namespace kiv::personnel
