/*
 * Walks the payslips of `pvl` in record order and turns each one, together with the first `kmen`
 * row of the same `cprac`, into one update of that row. New values are worked out and measured in
 * memory before the update. The work runs inside the savepoint vypocet() opens for the steps, so
 * an exception at one employee also undoes the rows already updated for those before.
 */
#include "closing/core/carry_over.h"

#include "platform/db/error.h"

namespace kiv::closing {

using kiv::db::Value;
using kiv::decimal::Decimal;

namespace {

Decimal plus(Decimal a, Decimal b)
{
    return Decimal::from_units(a.units() + b.units());
}

} // namespace

void carry_over_to_kmen(ClosingRun& run)
{
    kiv::db::Session& s = run.session;
    const kiv::db::ResultSet payslips = s.query(
        QStringLiteral("select cprac, dovcer, p25, p50, podilhv from pvl order by _recno"));
    for (int i = 0; i < payslips.row_count(); ++i) {
        const Decimal cprac = payslips.value(i, 0).number();
        // Read afresh for each payslip, so a second payslip of the same `cprac` would build on the
        // values the first one stored.
        const kiv::db::ResultSet kmen
            = s.query(QStringLiteral("select _recno, celkemph, zalhv, doplhv, prizhv from kmen "
                                     "where cprac = ? order by _recno limit 1"),
                { cprac });
        if (kmen.row_count() == 0)
            continue;
        const Decimal podilhv = payslips.value(i, 4).number();
        const Decimal celkemph = plus(kmen.value(0, 1).number(),
            plus(payslips.value(i, 2).number(), payslips.value(i, 3).number()));
        Decimal zalhv = kmen.value(0, 2).number();
        Decimal doplhv = kmen.value(0, 3).number();
        // With `doplhv` 100 and `podilhv` 30, 0 gives `doplhv` 130, 1 leaves it at 100 and sets
        // `zalhv` to 30, and 2 gives `doplhv` 30. Under another `prizhv` both are written back as
        // read.
        switch (kmen.value(0, 4).number().whole()) {
        case 0:
            doplhv = plus(doplhv, podilhv);
            break;
        case 1:
            zalhv = podilhv;
            break;
        case 2:
            doplhv = podilhv;
            break;
        default:
            break;
        }
        const auto check_width = [&](const char16_t* field, Decimal value) {
            const kiv::db::Field& f = s.catalog().find_table(u"kmen")->field_named(field);
            if (!value.fits(f.width, f.decimals))
                throw StepError(QStringLiteral("Hodnota %1 pole %2 zaměstnance %3 se do "
                                               "kmenových údajů nevejde.")
                                    .arg(value.to_text(2), QString::fromUtf16(field))
                                    .arg(cprac.whole()));
        };
        check_width(u"celkemph", celkemph);
        check_width(u"doplhv", doplhv);
        // Keyed by the `_recno` read above, so one row changes even if `cprac` occurs twice.
        s.exec(QStringLiteral("update kmen set dovcer = ?, celkemph = ?, zalhv = ?, doplhv = ? "
                              "where _recno = ?"),
            { payslips.value(i, 1), celkemph, zalhv, doplhv, Value(kmen.value(0, 0).integer()) });
        run.reached(QStringLiteral("carry_over:%1").arg(cprac.whole()));
    }
}

ClosingStep carry_over_step()
{
    return { QStringLiteral("carry_over"), QStringLiteral("převod hodnot do kmenových údajů"),
        &carry_over_to_kmen };
}

} // namespace kiv::closing
