/*
 * Writes SQL text for two shapes of query: a grouped one that also brings fields of each group's
 * last row, and the select list of a two-table join. Names are checked or taken from the catalogue
 * before they enter the text, while expressions and conditions go in as given. Neither function
 * runs anything or touches the parameters; the caller executes the text.
 */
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
    // Checks a name and gives it back quoted. Each list entry calls it at the name's first use, so
    // the plain quoted() calls beside it work on a name already checked.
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
    // With group_by {cprac}, the aggregate {sum(hruba), hruba} and last_row {jmeno}, the inner
    // select gives cprac, hruba and __last, and the outer one takes g.cprac, g.hruba and l.jmeno.
    for (const auto& [expr, name] : aggregates) {
        inner << expr + QStringLiteral(" AS ") + check(name);
        outer << QStringLiteral("g.") + quoted(name) + QStringLiteral(" AS ") + quoted(name);
    }
    // The group's last row by record number, joined back for its non-grouped columns.
    inner << QStringLiteral("max(\"_recno\") AS \"__last\"");
    for (const QString& f : last_row)
        outer << QStringLiteral("l.") + check(f) + QStringLiteral(" AS ") + quoted(f);
    // Joined by record number and not by the group fields, so a group whose key is NULL, which "="
    // would drop, still finds its row. The condition stands inside the inner select and so also
    // decides which row is the last. One arg() call fills all places in a single pass, so a "%1"
    // inside an expression or condition is left alone.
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

QString join_all_fields(const Catalog& catalog, const QString& table_a, const QString& alias_a,
    const QString& table_b, const QString& alias_b)
{
    using detail::quoted;
    const TableDecl* a = catalog.find_table(table_a);
    const TableDecl* b = catalog.find_table(table_b);
    if (!a || !b)
        throw DbError(QStringLiteral("Spojení tabulek %1 a %2: tabulka není deklarována.")
                          .arg(table_a, table_b));
    // Aliases enter the text unquoted, so they have to pass as plain names.
    for (const QString& alias : { alias_a, alias_b })
        if (!detail::is_valid_name(alias))
            throw DbError(QStringLiteral("Neplatný název: \"%1\".").arg(alias));
    auto has = [](const TableDecl& t, const QString& name) {
        for (const Field& f : t.fields())
            if (f.name.compare(name, Qt::CaseInsensitive) == 0)
                return true;
        return false;
    };
    QStringList list;
    auto add = [&](const TableDecl& own, const TableDecl& other, const QString& alias,
                   const char16_t* suffix) {
        // Goes through one table's fields in declared order; the suffix is added only when the
        // other table has the name in any letter case, so "CPRAC" and "cprac" count as the same
        // field.
        for (const Field& f : own.fields()) {
            const QString column = alias + u'.' + quoted(f.name);
            list << (has(other, f.name)
                    ? column + QStringLiteral(" AS ") + quoted(f.name + QString::fromUtf16(suffix))
                    : column);
        }
    };
    add(*a, *b, alias_a, u"_a");
    add(*b, *a, alias_b, u"_b");
    return list.join(QStringLiteral(", "));
}

} // namespace kiv::db
