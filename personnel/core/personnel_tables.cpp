/*
 * Declares the small tables that hang on an employee's number and registers all the personnel
 * tables with the two databases. The table functions only build declarations; a table becomes part
 * of a database when one of the two add functions passes it to the container.
 */
#include "personnel/core/personnel_tables.h"

#include "personnel/core/kmen_table.h"
#include "personnel/core/cost_centres.h"
#include "personnel/core/minfo_table.h"
#include "personnel/core/payment_tables.h"

namespace kiv::personnel {

kiv::db::TableDecl vyzosoby_table()
{
    kiv::db::TableDecl t(QStringLiteral("vyzosoby"));
    t.number(QStringLiteral("cprac"), 4)
        .text(QStringLiteral("jmeno"), 40)
        .date(QStringLiteral("dat_nar"))
        .number(QStringLiteral("invalidita"), 3)
        .text(QStringLiteral("rodci"), 10)
        .number(QStringLiteral("druh"), 1);
    return t;
}

kiv::db::TableDecl soubpp_table()
{
    kiv::db::TableDecl t(QStringLiteral("soubpp"));
    t.number(QStringLiteral("cprac"), 4)
        .text(QStringLiteral("pp"), 20)
        .text(QStringLiteral("str"), 5)
        .number(QStringLiteral("uvazek"), 6, 2)
        .number(QStringLiteral("kateg"), 1);
    return t;
}

kiv::db::TableDecl dalpp_table()
{
    kiv::db::TableDecl t(QStringLiteral("dalpp"));
    // The number is the only column declared, and the renumbering needs no other to find and
    // rewrite a row.
    t.number(QStringLiteral("cprac"), 4);
    return t;
}

void add_personnel_tables(kiv::db::ContainerDecl& kiv)
{
    // A personnel table left out here is missing from the payroll database's declaration, even
    // though its own function exists.
    kiv.add(minfo_table());
    kiv.add(kmen_table());
    kiv.add(vyzosoby_table());
    kiv.add(soubpp_table());
    kiv.add(dalpp_table());
    kiv.add(kmen_deleni_table());
    kiv.add(stalpla_table());
}

void add_personnel_code_lists(kiv::db::ContainerDecl& cis)
{
    // Cost centres go to the code-list container, so the caller has to call both add functions,
    // each with its own container.
    cis.add(cisstr_table());
}

} // namespace kiv::personnel
