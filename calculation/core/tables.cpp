/*
 * Builds the declarations of the parts and payslip tables from the shared field lists and adds
 * them, with the settlement's table, to a container. Both lists go through one template, so a
 * field added to a list reaches the tables declared from it without a change here.
 */
#include "calculation/core/tables.h"

#include "calculation/core/parts.h"
#include "calculation/core/payslip.h"
#include "calculation/core/settlement.h"

namespace kiv::calculation {

using kiv::db::FieldType;
using kiv::db::Order;
using kiv::db::TableDecl;
using kiv::db::Unique;

namespace {
// The enumeration comes from the element type inside decltype, which is never evaluated, so
// `fields[0]` reads nothing even from an empty list.
template <class Fields>
void add_fields(TableDecl& t, const Fields& fields)
{
    using Type = typename std::decay_t<decltype(fields[0])>::Type;
    for (const auto& f : fields) {
        const QString name = QString::fromLatin1(f.name);
        switch (f.type) {
        case Type::Number:
            t.number(name, f.width, f.decimals);
            break;
        case Type::Text:
            t.text(name, f.width);
            break;
        case Type::Date:
            t.date(name);
            break;
        }
    }
}
} // namespace

void add_part_fields(TableDecl& table)
{
    add_fields(table, part_fields());
}

void add_payslip_fields(TableDecl& table)
{
    add_fields(table, payslip_fields());
}

TableDecl cprap_table()
{
    TableDecl t(QStringLiteral("cprap"));
    add_part_fields(t);
    // Not unique, unlike the tag of `pvl`: one employee may have several parts.
    t.tag(QStringLiteral("cprac"));
    return t;
}

TableDecl pvl_table()
{
    TableDecl t(QStringLiteral("pvl"));
    add_payslip_fields(t);
    t.tag(QStringLiteral("cprac"), Order::machine, Unique::yes);
    return t;
}

void add_calculation_tables(kiv::db::ContainerDecl& kiv)
{
    kiv.add(cprap_table());
    kiv.add(pvl_table());
    // The settlement's result as the payslip review takes it over.
    if (!kiv.find_table(QStringLiteral("rvd")))
        kiv.add(rvd_table());
}

} // namespace kiv::calculation
