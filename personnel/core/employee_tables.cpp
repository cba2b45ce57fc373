/*
 * Works out which tables a renumbering or a deletion must go through for one employee. The fixed
 * list of the job comes first, then the payments tables, and employee_tables reduces these to what
 * the catalog declares with `cprac` and adds the remaining keyed tables at the end.
 */
#include "personnel/core/employee_tables.h"

#include "platform/db/table.h"

namespace kiv::personnel {

namespace {

// The payments tables that name an employee.
constexpr std::array<std::string_view, 2> payments_tables = { "kmen_deleni", "stalpla" };

QString name_of(std::string_view t)
{
    return QString::fromLatin1(t.data(), qsizetype(t.size()));
}

} // namespace

QStringList employee_table_names(EmployeeTablesFor job)
{
    QStringList named;
    if (job == EmployeeTablesFor::renumbering)
        for (std::string_view t : renumber_tables)
            named << name_of(t);
    else
        for (std::string_view t : delete_tables)
            named << name_of(t);
    for (std::string_view t : payments_tables)
        named << name_of(t);
    return named;
}

QStringList employee_tables(const kiv::db::Catalog& catalog, EmployeeTablesFor job)
{
    const QStringList named = employee_table_names(job);
    // This variable does not hide the namespace in `kiv::db::` below, since a name before `::` is
    // looked up without regard to variables.
    const kiv::db::ContainerDecl* kiv = catalog.find_container(u"kiv");
    if (!kiv)
        return {};
    const auto keyed = [&](const QString& table) {
        const kiv::db::TableDecl* decl = kiv->find_table(table);
        return decl && decl->find_field(u"cprac");
    };
    QStringList out;
    for (const QString& t : named)
        if (keyed(t))
            out << t;
    // Skips tables already listed, whatever their letter case, so none is gone through twice.
    for (const auto& decl : kiv->tables()) {
        const QString t = decl->name().toLower();
        if (keyed(t) && !out.contains(t, Qt::CaseInsensitive))
            out << t;
    }
    return out;
}

} // namespace kiv::personnel
