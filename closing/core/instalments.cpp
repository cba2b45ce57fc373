/*
 * Walks the employees on the month's payslips and replaces the month amount and balance of their
 * debt deductions with the result of `paid_down`. Each update starts from the stored balance, so
 * running the step again would pay down a second instalment.
 */
#include "closing/core/instalments.h"

#include "inputs/core/deductions.h"

#include <set>

namespace kiv::closing {

using kiv::decimal::Decimal;

Instalment paid_down(const Instalment& before)
{
    // With a month amount of 100, a balance of 250 becomes 100 and 150, 150 becomes a last amount
    // of 50 and 50, and 100 or less becomes 0 and 0.
    const Decimal m = before.mes, b = before.zbyvapu;
    if (b >= m + m)
        return { m, b - m };
    if (m < b)
        return { b - m, b - m };
    return { Decimal(), Decimal() };
}

void srazky(ClosingRun& run)
{
    kiv::db::Session& s = run.session;
    const kiv::db::ResultSet payslips
        = s.query(QStringLiteral("select cprac from pvl order by _recno"));
    std::set<qint64> done;
    for (int i = 0; i < payslips.row_count(); ++i) {
        const kiv::db::Value cprac = payslips.value(i, 0);
        // An employee with several payslips is still paid down once.
        if (!done.insert(cprac.integer()).second)
            continue;
        const kiv::db::ResultSet rows = s.query(
            QStringLiteral("select _recno, datod, mes, zbyvapu from ptrv where cprac = ? and "
                           "upper(trim(typsr)) in ('F', 'N', 'E') order by _recno"),
            { cprac });
        for (int r = 0; r < rows.row_count(); ++r) {
            const Instalment before { rows.value(r, 2).number(), rows.value(r, 3).number() };
            if (before.mes.is_zero() || before.mes.is_negative()
                || !inputs::deduction_in_force(rows.value(r, 1).text(), run.period))
                continue;
            const Instalment after = paid_down(before);
            s.exec(QStringLiteral("update ptrv set mes = ?, zbyvapu = ? where _recno = ?"),
                { kiv::db::Value(after.mes), kiv::db::Value(after.zbyvapu),
                    kiv::db::Value(rows.value(r, 0).integer()) });
        }
        run.reached(QStringLiteral("instalments:%1").arg(cprac.integer()));
    }
}

ClosingStep instalments_step()
{
    return { QStringLiteral("instalments"), QStringLiteral("splátky srážek"), &srazky };
}

} // namespace kiv::closing
