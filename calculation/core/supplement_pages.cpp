/*
 * Applies what leaving a field of the supplement pages changes in the part being entered; the
 * handlers rewrite `e.part` in place and store nothing. Their results build on each other:
 * supplement amounts and the other wage items add up to the gross, the gross gives both insurance
 * bases, and the premiums are computed from the bases. An amount changed afterwards leaves the
 * later values as they were until their own handlers run again.
 */
#include "calculation/core/supplement_pages.h"

#include "calculation/core/gross.h"
#include "calculation/core/insurance.h"

namespace kiv::calculation {

Decimal Part::*supplement_amount(int n)
{
    static constexpr Decimal Part::*amounts[7] = { &Part::sone, &Part::pohot, &Part::prauto,
        &Part::prost, &Part::pripl5, &Part::pripl6, &Part::pripl7 };
    // The clamp keeps the index inside the table: 0 gives `sone` and 9 gives `pripl7`.
    return amounts[std::clamp(n, 1, 7) - 1];
}

bool supplement_hours_open(const Rates& rates, int n)
{
    if (n < 1 || n > 7)
        return false;
    return !rates.saz[n - 1].is_zero() || rates.kod[n - 1].trimmed() == u"S";
}

void leave_supplement_hours(PartEntry& e, int n, Decimal hours)
{
    if (n < 1 || n > 7 || hours <= Decimal())
        return;
    Decimal& amount = e.part.*supplement_amount(n);
    amount = spoctipr(e.ctx, n, hours, amount);
}

void leave_concurrent_pausal(PartEntry& e, std::span<const kiv::inputs::Absence> absences)
{
    const QString kind = e.part.typpp.trimmed().toUpper();
    const QChar letter = kind.isEmpty() ? QChar() : kind.at(0);
    Decimal sum;
    for (const kiv::inputs::Absence& a : absences) {
        if (a.cprac != e.ctx.emp.cprac)
            continue;
        // An absence without a part kind is skipped, or it would equal the empty kind of a part
        // that has none.
        const QString typrp = a.typrp.trimmed().toUpper();
        // The part's letter, or its full kind where two parts share the letter.
        if (typrp.isEmpty() || (typrp != QString(letter) && typrp != kind))
            continue;
        const QChar k = kiv::inputs::absence_kind(a);
        if (!k.isNull() && QStringView(u"DSYCVQTR&Z").contains(k))
            sum += a.kcsabs;
    }
    e.part.nahrady = sum;
}

Message jubilee_question()
{
    return { QStringLiteral("Má být položka odměny jubilea zahrnuta do základů pojistného?"),
        MessageIcon::Information };
}

void leave_concurrent_premielz(PartEntry& e, CalculationPort& port)
{
    Part& p = e.part;
    p.danzakl = p.zakkcs + p.premkcs + p.preskcs + p.pres2kcs + p.prauto + p.prost + p.odfv
        + p.odjub + p.odost + p.premielz + p.cestnah + p.sone + p.pohot + p.pripl5 + p.pripl6
        + p.pripl7;
    p.spzaklad = p.zpzaklad = p.danzakl - p.odjub;
    // With a gross of 20000 including 3000 of `odjub`, both bases start at 17000 and Yes returns
    // them to 20000; `danzakl` stays 20000 either way.
    if (!p.odjub.is_zero() && port.ask(jubilee_question())) {
        p.spzaklad += p.odjub;
        p.zpzaklad += p.odjub;
    }
}

void leave_concurrent_spzaklad(PartEntry& e)
{
    e.part.sppojist = concurrent_part_premiums(e.part.spzaklad, e.part.zpzaklad).sppojist;
}

void leave_concurrent_zpzaklad(PartEntry& e)
{
    e.part.zppojist = concurrent_part_premiums(e.part.spzaklad, e.part.zpzaklad).zppojist;
}

} // namespace kiv::calculation
