// Prints 1 to 4 of the catalogue: the payout lists of advances and wages, the payslips with
// nothing to pay out, and the payslips.
#include "platform/db/query.h"
#include "prints/core/catalogue.h"

namespace kiv::prints {

namespace {

const kiv::db::ColumnHints name_hint { kiv::db::Field {
    QStringLiteral("jmeno"), kiv::db::FieldType::text, 40, 0 } };

} // namespace

Built build_advances(kiv::db::Session& session, const PrintContext& context)
{
    if (!context.archive()) {
        const Condition c = context.in_range(QStringLiteral("k"));
        return selected_rows(session.query(
            QStringLiteral("select trim(k.jmeno) || ' ' || trim(k.prijmeni) as jmeno, k.zalmes, "
                           "k.mistvyp, k.cprac from kmen k where k.ukon_pv = 0 and %1 "
                           "order by k.mistvyp, k.prijmeni collate czech, k.cprac")
                .arg(c.sql),
            c.params, name_hint));
    }
    const Condition c = context.in_range_and_period(QStringLiteral("a"));
    return selected_rows(session.query(
        QStringLiteral("select a.jmeno, a.zaloha as zalmes, a.mistvyp, a.cprac, ' ' as prijmeni "
                       "from archpvl a where %1 order by a.mistvyp, a.jmeno collate czech, "
                       "a.cprac")
            .arg(c.sql),
        c.params));
}

Built build_unprocessed(kiv::db::Session& session, const PrintContext& context)
{
    // A negative amount to pay out is listed here with the zero ones: the wage list leaves it
    // out, and it must not vanish from both.
    const Condition c = context.in_range_and_period(QStringLiteral("p"));
    return selected_rows(session.query(
        QStringLiteral("select p.jmeno, p.cprac, p.doplat from %1 p where %2 and p.doplat <= 0 "
                       "order by p.cprac")
            .arg(context.payslips(), c.sql),
        c.params));
}

Built build_wages(kiv::db::Session& session, const PrintContext& context)
{
    const Condition c = context.in_range_and_period(QStringLiteral("p"));
    return selected_rows(session.query(
        QStringLiteral("select p.doplat as zalmes, p.doplat, p.mistvyp, p.jmeno, p.cprac from %1 p "
                       "where %2 and p.doplat > 0 order by p.mistvyp, p.cprac")
            .arg(context.payslips(), c.sql),
        c.params));
}

Built build_payslips(kiv::db::Session& session, const PrintContext& context)
{
    const Condition c = context.in_range_and_period(QStringLiteral("p"));
    // The two columns the secondary parts fill are read with the rows rather than added to
    // them afterwards: a column added to every row of a long result set moves each row once
    // more and leaves its old place unused.
    kiv::db::ColumnHints hints;
    for (const char* column : { "sppojist", "zppojist" })
        hints.append(
            kiv::db::Field { QString::fromLatin1(column), kiv::db::FieldType::number, 12, 2 });
    kiv::db::ResultSet rows = session.query(
        QStringLiteral("select %1, num(0) as sppojist, num(0) as zppojist from %2 p join kmen k "
                       "on k.cprac = p.cprac where %3 order by p.cprac")
            .arg(kiv::db::join_all_fields(session.catalog(), context.payslips(),
                     QStringLiteral("p"), QStringLiteral("kmen"), QStringLiteral("k")),
                context.payslips(), c.sql),
        c.params, hints);
    return selected_rows(std::move(rows));
}

} // namespace kiv::prints
