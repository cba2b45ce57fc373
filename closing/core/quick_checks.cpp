/*
 * Picks likely mistakes out of the open month with fixed selects over the payslips `pvl`, the
 * parts `cprap` and the employee master `kmen`, and returns the rows in stored order. The column
 * names and aliases in the selects are also the keys of the caption table at the end, so a column
 * added or renamed in a select needs the same change there.
 */
#include "closing/core/quick_checks.h"

namespace kiv::closing {

using kiv::db::Session;

kiv::db::ResultSet place_of_payment_check(Session& s)
{
    return s.query(QStringLiteral("select cprac, jmeno, doplat as \"částka_k_výplatě\", "
                                  "mistvyp as \"místo_výplaty\" from pvl "
                                  "where trim(mistvyp) = '' order by _recno"),
        {}, {}, QStringLiteral("C_ZOBRAZ"));
}

QList<QuickCheck> further_checks(Session& s)
{
    // A check is appended even when its query finds nothing, so a month without findings shows as
    // empty results, not as a shorter list.
    QList<QuickCheck> checks;
    // An empty place is outside the list too, so such a payslip appears here as well as in
    // `place_of_payment_check`. Case and outer blanks do not matter: " pk " passes.
    checks.append({ QStringLiteral("Kontrola na špatný typ místa výplaty"),
        s.query(QStringLiteral("select cprac, jmeno, doplat as \"částka_k_výplatě\", "
                               "mistvyp as \"místo_výplaty\" from pvl "
                               "where upper(trim(mistvyp)) not in ('P', 'PK', 'U', 'SP') "
                               "order by _recno"),
            {}, {}, QStringLiteral("C_ZOBRAZ")) });
    // One missing premium is enough: 401 with `sppojist` 50 and `zppojist` 0 is listed, while
    // exactly 400 is not, whatever its premiums.
    checks.append({ QStringLiteral("Kontrola na špatně vypočtený poměr DPČ"),
        s.query(QStringLiteral("select cprac, typpp, danzakl, spzaklad, zpzaklad, sppojist, "
                               "zppojist from cprap where trim(typpp) = 'DC' "
                               "and danzakl > num(400) "
                               "and (sppojist < num(1) or zppojist < num(1)) order by _recno"),
            {}, {}, QStringLiteral("C_ZOBRAZ")) });
    checks.append({ QStringLiteral("Kontrola na účetní jednotku"),
        s.query(QStringLiteral("select cprac, jmeno, prijmeni, ucetj from kmen "
                               "where trim(ucetj) = '' order by _recno"),
            {}, {}, QStringLiteral("C_ZOBRAZ")) });
    // A payslip with both amounts zero stays out even without an insurer code; one non-zero amount
    // brings it in.
    checks.append({ QStringLiteral("Není vyplněna zdravotní pojišťovna"),
        s.query(QStringLiteral("select cprac, jmeno, pojizdr as \"odvod_zdravotni\" from pvl "
                               "where trim(kodpoj) = '' "
                               "and (pojizdr <> num(0) or neodprah <> num(0)) order by _recno"),
            {}, {}, QStringLiteral("C_ZOBRAZ")) });
    return checks;
}

const QHash<QString, QString>& quick_check_captions()
{
    static const QHash<QString, QString> captions {
        { QStringLiteral("cprac"), QStringLiteral("Osobní číslo") },
        { QStringLiteral("jmeno"), QStringLiteral("Jméno") },
        { QStringLiteral("prijmeni"), QStringLiteral("Příjmení") },
        { QStringLiteral("částka_k_výplatě"), QStringLiteral("Částka k výplatě") },
        { QStringLiteral("místo_výplaty"), QStringLiteral("Místo výplaty") },
        { QStringLiteral("typpp"), QStringLiteral("Typ poměru") },
        { QStringLiteral("danzakl"), QStringLiteral("Hrubý příjem") },
        { QStringLiteral("spzaklad"), QStringLiteral("SP základ") },
        { QStringLiteral("zpzaklad"), QStringLiteral("ZP základ") },
        { QStringLiteral("sppojist"), QStringLiteral("Pojistné sociální") },
        { QStringLiteral("zppojist"), QStringLiteral("Pojistné zdravotní") },
        { QStringLiteral("ucetj"), QStringLiteral("Účetní jednotka") },
        { QStringLiteral("odvod_zdravotni"), QStringLiteral("Odvod zdravotní") },
    };
    return captions;
}

} // namespace kiv::closing
