// The tables that hold rows of one employee under his number `cprac`, in the two orders in
// which the change of an employee's number and the deletion of an employee go through them.
// `kmen_deleni`, `stalpla` and `mp` also carry an employee number but belong to neither.
#pragma once

#include <array>
#include <string_view>

namespace kiv::personnel {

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
