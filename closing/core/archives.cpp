/*
 * Declares the archive tables from the field lists of the calculation and the inputs, so a field
 * added to such a list reaches the archive too. The other functions append rows to an archive and
 * ask `archpvl` what it already holds.
 */
#include "closing/core/archives.h"

#include "closing/core/closing_tables.h"

#include "calculation/core/tables.h"
#include "inputs/core/tables.h"
#include "platform/db/error.h"
#include "platform/db/row_writer.h"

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
    // The index is on `cprac`, so each field list passed in has to contain that field.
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

// Declared with the same fields as `archdnp`; the two differ only in the rows copied into them.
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
    // Both names are checked before any row is copied, so an undeclared table ends in an
    // exception.
    if (!session.catalog().find_table(source) || !session.catalog().find_table(archive))
        throw kiv::db::DbError(
            QStringLiteral("Tabulka %1 nebo %2 není deklarována.").arg(source, archive));
    return kiv::db::RowWriter::copy_rows(session, source, archive, condition, params);
}

QString last_archived_period(kiv::db::Session& session)
{
    // Goes by the order of appending, not by the greatest `vo`.
    const kiv::db::Value v
        = session.scalar(QStringLiteral("select vo from archpvl order by _recno desc limit 1"));
    return v.is_null() ? QString() : v.text().trimmed();
}

bool archpvl_has_rows(kiv::db::Session& session)
{
    return session.scalar(QStringLiteral("select count(*) from archpvl")).integer() > 0;
}

} // namespace kiv::closing
