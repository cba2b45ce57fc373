/*
 * Builds SQL pieces for N fields together with the parameter that belongs to them, every
 * comparison ending in the Decimal overload of number_compare, where the operator is checked.
 */
#include "platform/db/number_sql.h"

#include "platform/db/error.h"

namespace kiv::db::sql {

QString number_sum(QStringView field)
{
    return QStringLiteral("coalesce(sum(%1), 0)").arg(field);
}

Field number_column(const QString& name, int decimals, int width)
{
    return Field { name, FieldType::number, width, decimals };
}

NumberCompare number_compare(QStringView field, QStringView op, decimal::Decimal value)
{
    static const QStringList ops { QStringLiteral("="), QStringLiteral("<>"), QStringLiteral("<"),
        QStringLiteral("<="), QStringLiteral(">"), QStringLiteral(">=") };
    // The operator goes into the SQL text as it stands, so just these six exact spellings pass;
    // "!=" or "= " with a blank throws.
    if (!ops.contains(op))
        throw DbError(QStringLiteral("Neplatné srovnání čísel: \"%1\".").arg(op));
    return { QStringLiteral("%1 %2 ?").arg(field, op), Value(value) };
}

NumberCompare number_compare(QStringView field, QStringView op, std::int64_t whole)
{
    // Turned into a Decimal first, so 103 is bound as the amount 103 and not as 103 millionths.
    return number_compare(field, op, detail::whole_number(whole));
}

NumberCompare number_eq(QStringView field, decimal::Decimal value)
{
    return number_compare(field, u"=", value);
}

NumberCompare number_eq(QStringView field, std::int64_t whole)
{
    return number_compare(field, u"=", detail::whole_number(whole));
}

} // namespace kiv::db::sql
