#include "closing/core/archives.h"

#include "closing/core/closing_tables.h"

#include "calculation/core/tables.h"
#include "inputs/core/tables.h"
#include "platform/db/error.h"

#include <QStringList>

namespace kiv::closing {

using kiv::db::Order;
using kiv::db::TableDecl;

namespace {

// An archive with the fields of its source table, indexed by the employee number.
TableDecl archive(const char* name, void (*add_fields)(TableDecl&))
{
    TableDecl t(QString::fromLatin1(name));
    add_fields(t);
    t.tag(QStringLiteral("cprac"), Order::machine);
    return t;
}

} // namespace

TableDecl archpvl_table()
{
    return archive("archpvl", &calculation::add_payslip_fields);
}

TableDecl archcpp_table()
{
    return archive("archcpp", &calculation::add_part_fields);
}

TableDecl archdnp_table()
{
    return archive("archdnp", &inputs::add_absence_fields);
}

TableDecl archabs_table()
{
    return archive("archabs", &inputs::add_absence_fields);
}

TableDecl pvlold_table()
{
    return archive("pvlold", &calculation::add_payslip_fields);
}

TableDecl dnpold_table()
{
    return archive("dnpold", &inputs::add_absence_fields);
}

void add_archive_tables(kiv::db::ContainerDecl& kiv)
{
    kiv.add(archpvl_table());
    kiv.add(archcpp_table());
    kiv.add(archdnp_table());
    kiv.add(archabs_table());
    kiv.add(pvlold_table());
    kiv.add(dnpold_table());
    add_closing_tables(kiv);
}

qint64 copy_rows(kiv::db::Session& session, const QString& source, const QString& archive,
    const QString& condition, const kiv::db::Params& params)
{
    const TableDecl* from = session.catalog().find_table(source);
    const TableDecl* to = session.catalog().find_table(archive);
    if (!from || !to)
        throw kiv::db::DbError(
            QStringLiteral("Tabulka %1 nebo %2 není deklarována.").arg(source, archive));
    QStringList common;
    for (const kiv::db::Field& f : from->fields())
        if (to->find_field(f.name))
            common << f.name;
    const QString columns = common.join(QStringLiteral(", "));
    return session.exec(QStringLiteral("insert into %1 (%2) select %2 from %3 where %4 "
                                       "order by _recno")
                            .arg(archive, columns, source, condition),
        params);
}

QString last_archived_period(kiv::db::Session& session)
{
    const kiv::db::Value v
        = session.scalar(QStringLiteral("select vo from archpvl order by _recno desc limit 1"));
    return v.is_null() ? QString() : v.text().trimmed();
}

bool archpvl_has_rows(kiv::db::Session& session)
{
    return session.scalar(QStringLiteral("select count(*) from archpvl")).integer() > 0;
}

} // namespace kiv::closing
