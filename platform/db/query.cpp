#include "platform/db/query.h"

#include "platform/db/error.h"
#include "platform/db/sql.h"

namespace kiv::db {

QString GroupedQuery::to_sql() const
{
    using detail::quoted;
    if (!detail::is_valid_name(table))
        throw DbError(QStringLiteral("Neplatný název tabulky: \"%1\".").arg(table));
    if (group_by.isEmpty())
        throw DbError(
            QStringLiteral("Seskupený dotaz nad tabulkou %1 nemá pole seskupení.").arg(table));
    auto check = [&](const QString& name) {
        if (!detail::is_valid_name(name))
            throw DbError(QStringLiteral("Neplatný název pole: \"%1\".").arg(name));
        return quoted(name);
    };
    QStringList groups, inner, outer;
    for (const QString& g : group_by) {
        groups << check(g);
        inner << quoted(g);
        outer << QStringLiteral("g.") + quoted(g) + QStringLiteral(" AS ") + quoted(g);
    }
    for (const auto& [expr, name] : aggregates) {
        inner << expr + QStringLiteral(" AS ") + check(name);
        outer << QStringLiteral("g.") + quoted(name) + QStringLiteral(" AS ") + quoted(name);
    }
    // The group's last row by record number, joined back for its non-grouped columns.
    inner << QStringLiteral("max(\"_recno\") AS \"__last\"");
    for (const QString& f : last_row)
        outer << QStringLiteral("l.") + check(f) + QStringLiteral(" AS ") + quoted(f);
    QString sql
        = QStringLiteral("SELECT %1 FROM (SELECT %2 FROM %3%4 GROUP BY %5) g JOIN %3 l ON "
                         "l.\"_recno\" = g.\"__last\"")
              .arg(outer.join(QStringLiteral(", ")), inner.join(QStringLiteral(", ")),
                  quoted(table),
                  where.trimmed().isEmpty() ? QString() : QStringLiteral(" WHERE (") + where + u')',
                  groups.join(QStringLiteral(", ")));
    if (!order_by.trimmed().isEmpty())
        sql += QStringLiteral(" ORDER BY ") + order_by;
    return sql;
}

} // namespace kiv::db
