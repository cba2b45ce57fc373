/*
 * Recalculates the working values of one part while the clerk moves through the entry, then tests
 * them and builds the row to store. choose_kind or start_edit makes the proposals, the leave rules
 * change e.part in place, and ok_refusal and part_to_store only read it. Both e.ctx and e.totals
 * must be filled beforehand, because the proposals are computed from them. The rules share
 * zakkcs_proposed, which tells whether a correction of the hours may replace a monthly basic wage.
 */
#include "calculation/core/part_entry.h"

#include "calculation/core/gross.h"
#include "calculation/core/insurance.h"
#include "inputs/core/flags.h"
#include "common/format.h"

namespace kiv::calculation {

namespace {

const Decimal zero;

QString kind_of(const PartEntry& e)
{
    return e.part.typpp.trimmed();
}

bool is_agreement_or_officer_kind(QStringView kind)
{
    return kind == u"DP" || kind == u"DC" || kind == u"FC";
}

// Agreement workers, partners and officers.
bool agreement_worker(const Employee& emp)
{
    return emp.druh_pom == 7 || emp.druh_pom == 8 || emp.druh_pom == 0;
}

bool standard_cycle(const PartEntry& e)
{
    return !kiv::inputs::is_no(e.ctx.emp.praccykl);
}

bool starts_with(const PartEntry& e, char16_t letter)
{
    return kind_of(e).startsWith(QChar(letter));
}

// An agreement to perform work with standing monthly hours.
bool standing_dpc_hours(const PartEntry& e)
{
    // Either the employee's kind 8 or the part's kind DC is enough, but without hod_dpc neither
    // counts.
    return !e.ctx.emp.hod_dpc.is_zero() && (e.ctx.emp.druh_pom == 8 || kind_of(e) == u"DC");
}

// The basic wage again from time after an overtime box, as rules 4 and 5 give it: by formula W
// (unchanged without an hourly wage), or for a monthly-paid agreement worker the monthly wage
// with both overtime amounts.
void wage_after_overtime(PartEntry& e)
{
    const Employee& emp = e.ctx.emp;
    // The wage is rebuilt from zakmzdat, not added to the old zakkcs, so leaving the box twice
    // does not count the overtime twice: 10000 + 500 + 200 gives 10700 each time.
    if (!emp.zakmzdat.is_zero() && agreement_worker(emp)) {
        e.part.zakkcs = emp.zakmzdat + e.part.pres2kcs + e.part.preskcs;
        e.zakkcs_proposed = true;
        return;
    }
    if (const auto w = basic_wage_from_time(e)) {
        e.part.zakkcs = *w;
        e.zakkcs_proposed = true;
    }
}

// A monthly wage of a main part that the entry proposed is worked out again from the corrected
// hours. The monthly wage of an agreement worker does not depend on the hours.
void follow_proposed_wage(PartEntry& e)
{
    const Employee& emp = e.ctx.emp;
    // Past this guard zakmzdat is not 0, so basic_wage_from_time returns a value and the fallback
    // below is not reached.
    if (!e.zakkcs_proposed || !starts_with(e, u'A') || !standard_cycle(e)
        || emp.zakmzdat.is_zero() || agreement_worker(emp))
        return;
    e.part.zakkcs = basic_wage_from_time(e).value_or(zero);
}

Decimal employee_health(const Decimal& zpzaklad, const Decimal& danzaklad)
{
    // The second argument is the smaller of the base and the gross income: a base of 20000 with a
    // gross income of 5000 passes 20000 and 5000.
    return Decimal::max(employee_health_premium(zpzaklad, Decimal::min(zpzaklad, danzaklad)), zero);
}

Message info(const QString& text)
{
    return { text, MessageIcon::Information };
}

// The value a share-wage box gives: a number above 0, else the refusal naming what was typed.
std::variant<Decimal, Message> positive_input(QStringView typed, const QString& refusal)
{
    const QString shown
        = typed.trimmed().isEmpty() ? QStringLiteral("0") : typed.trimmed().toString();
    // A blank box is refused before parsing and shown as 0; other refused text is quoted as typed,
    // trimmed.
    if (typed.trimmed().isEmpty())
        return Message { refusal + shown, MessageIcon::Stop };
    const auto value = common::parse_number(typed);
    if (!value || *value <= zero)
        return Message { refusal + shown, MessageIcon::Stop };
    return *value;
}

} // namespace

const QStringList& part_kind_items()
{
    static const QStringList items = {
        QStringLiteral("A0"),
        QStringLiteral("A1"),
        QStringLiteral("B0"),
        QStringLiteral("B1"),
        QStringLiteral("C0"),
        QStringLiteral("C1"),
        QStringLiteral("DP"),
        QStringLiteral("DC"),
        QStringLiteral("FC"),
    };
    return items;
}

bool overtime_open(const PartEntry& e)
{
    return !is_agreement_or_officer_kind(kind_of(e));
}

bool overtime_other_rates_open(const PartEntry& e)
{
    return overtime_open(e) && e.ctx.emp.druh_pom > 0 && e.ctx.emp.druh_pom < 7;
}

bool agreement_dates_open(const PartEntry& e)
{
    return kind_of(e) == u"DP" || e.ctx.emp.druh_pom == 7;
}

bool insurance_open(const PartEntry& e)
{
    return kind_of(e) == u"DC";
}

bool supplements_enabled_by_leaving(const PartEntry& e)
{
    return !starts_with(e, u'D');
}

int supplement_page(QStringView typpp)
{
    const QStringView k = typpp.trimmed();
    if (k.startsWith(u'A'))
        return 2;
    if (k.startsWith(u'B') || k.startsWith(u'C'))
        return 3;
    return 0;
}

std::optional<Decimal> basic_wage_from_time(const PartEntry& e)
{
    const Employee& emp = e.ctx.emp;
    const Part& p = e.part;
    const Decimal hours = p.prach + p.pres25 + p.pres50;
    // The monthly wage takes precedence: the hourly wage is read only when zakmzdat is 0.
    if (emp.zakmzdat.is_zero()) {
        if (emp.zakmzdad.is_zero())
            return std::nullopt;
        return (hours * emp.zakmzdad).round_half_away(0);
    }
    const Decimal fund = Decimal(e.ctx.rates.pradni + e.ctx.rates.svat) * emp.denuvaz;
    if (fund.is_zero())
        return zero;
    // With 21 working days, 1 holiday outside absences, 8 daily hours, 160 hours worked and a
    // monthly wage of 44000, the fund is 176 and the wage (8 + 160) x 44000 / 176 = 42000.
    // Holidays inside absences or before entry are taken off here but stay in the fund.
    const Decimal holidays
        = Decimal(e.ctx.rates.svat - e.totals.PRIZ - e.totals.PNASTUP) * emp.denuvaz;
    return ((holidays + hours) * emp.zakmzdat / fund).round_half_away(0);
}

std::optional<Message> choose_kind(PartEntry& e, const QString& kind)
{
    const Employee& emp = e.ctx.emp;
    Part& p = e.part;
    // The kind is set first because starts_with and standing_dpc_hours read it from e.part, to
    // which p refers.
    p.typpp = kind.trimmed();
    if (p.typpp != u"A0" && p.typpp != u"A1") {
        p.odprdny = zero;
        p.prach = zero;
    }
    std::optional<Message> note;
    if (agreement_worker(emp) && !is_agreement_or_officer_kind(p.typpp))
        note = info(QStringLiteral(" Musí býti zvoleno DP ,DČ a nebo FC pokud je to druhá a další "
                                   "položka \n !!!!!   U první vždy A !!!!!!!!"));
    // The overtime boxes are closed for these kinds, so the clerk could not clear amounts left
    // from an earlier choice.
    if (is_agreement_or_officer_kind(p.typpp))
        p.pres25 = p.preskcs = p.pres50 = p.pres2kcs = zero;
    if (starts_with(e, u'A') && standard_cycle(e)) {
        // Someone who entered after DATUM1 did not have the whole month's fund, so his days and
        // hours are not proposed; the wage below then comes from the hours p.prach already holds.
        const bool entered_in_month
            = emp.nastup.isValid() && e.totals.DATUM1.isValid() && emp.nastup > e.totals.DATUM1;
        const bool precomputed = (emp.druh_pom >= 1 && emp.druh_pom <= 4)
            || (agreement_worker(emp) && !emp.zakmzdat.is_zero());
        if (!entered_in_month && precomputed) {
            // With 21 working days, 1 holiday inside an absence, 8 daily hours, B8 of 5 and 40
            // absence hours, the 22 days give 176 - 40 = 136 hours and 22 - 5 = 17 days. Absences
            // exceeding the fund give 0, not a negative number.
            const Decimal days = Decimal(e.ctx.rates.pradni + e.totals.PRIZ);
            p.prach = Decimal::max(days * emp.denuvaz - absence_hours(e.totals), zero);
            p.odprdny = Decimal::max(days - e.totals.B8, zero);
        }
        // Must follow the hours, because formula W reads p.prach. An employee with neither wage
        // gets 0.
        p.zakkcs = basic_wage_from_time(e).value_or(zero);
        if (agreement_worker(emp) && !emp.zakmzdat.is_zero())
            p.zakkcs = emp.zakmzdat;
        e.zakkcs_proposed = true;
    } else {
        p.zakkcs = zero;
        e.zakkcs_proposed = false;
    }
    // Stands last because it replaces the hours and wage of either branch: 20 standing hours at
    // 150 give 3000.
    if (standing_dpc_hours(e)) {
        p.prach = emp.hod_dpc;
        p.zakkcs = (emp.hod_dpc * emp.zakmzdad).round_half_away(0);
    }
    return note;
}

void start_edit(PartEntry& e, const Part& part)
{
    // The whole working part is replaced first, so the kind tested below is that of the loaded
    // part.
    e.part = nastav_okno(e.ctx, e.totals, part);
    e.novy1 = false;
    // The pre-computation works the basic wage of a main part out again from the month.
    e.zakkcs_proposed = starts_with(e, u'A') && standard_cycle(e);
}

void type_zakkcs(PartEntry& e, const Decimal& typed)
{
    // Passing through the box without changing the amount keeps a proposed wage proposed.
    if (typed == e.part.zakkcs)
        return;
    e.part.zakkcs = typed;
    e.zakkcs_proposed = false;
}

void leave_odprdny(PartEntry& e)
{
    // With 0 days the hours stay, so hours entered without days are not wiped.
    if (!e.part.odprdny.is_zero())
        e.part.prach = e.part.odprdny * e.ctx.emp.denuvaz;
    follow_proposed_wage(e);
}

void leave_prach(PartEntry& e)
{
    // Two decimals are kept here, while formula W rounds to crowns: 150.55 x 7.5 = 1129.125
    // becomes 1129.13. For an employee who also has a monthly wage, follow_proposed_wage may then
    // replace this amount.
    if (!e.ctx.emp.zakmzdad.is_zero() && !e.part.prach.is_zero())
        e.part.zakkcs = (e.ctx.emp.zakmzdad * e.part.prach).round_half_away(2);
    follow_proposed_wage(e);
}

void leave_pres25(PartEntry& e)
{
    if (starts_with(e, u'A'))
        e.part.preskcs = (e.part.pres25 * e.ctx.emp.prunahpz * e.ctx.rates.pr1).round_half_away(0);
}

void leave_pres50(PartEntry& e)
{
    if (!starts_with(e, u'A'))
        return;
    // The amount must be set before wage_after_overtime, which adds pres2kcs to the wage of a
    // monthly-paid agreement worker.
    e.part.pres2kcs = (e.part.pres50 * e.ctx.emp.prunahpz * e.ctx.rates.pr2).round_half_away(0);
    if (standard_cycle(e))
        wage_after_overtime(e);
}

void leave_pres2kcs(PartEntry& e)
{
    wage_after_overtime(e);
    // Runs after the general rule and overrides its wage: 20 hours at 150 with overtime amounts of
    // 500 and 200 give 3700.
    if (standing_dpc_hours(e)) {
        const Employee& emp = e.ctx.emp;
        e.part.prach = emp.hod_dpc;
        e.part.zakkcs
            = (emp.hod_dpc * emp.zakmzdad).round_half_away(0) + e.part.pres2kcs + e.part.preskcs;
    }
}

void leave_zakkcs(PartEntry& e)
{
    // D covers both DP and DC. For DC, enter_danzaklad adds the bonus to this gross income
    // afterwards.
    if (starts_with(e, u'D') || starts_with(e, u'F'))
        e.part.danzakl = e.part.zakkcs;
}

void leave_prempro(PartEntry& e)
{
    if (!e.part.prempro.is_zero())
        e.part.premkcs = (e.part.zakkcs * e.part.prempro / Decimal(100)).round_half_away(0);
}

std::optional<Message> leave_spzaklad(PartEntry& e)
{
    Part& p = e.part;
    // A base of 0 passes even under 400, so the box can be emptied. A refusal clears the premium
    // but leaves the typed base.
    if (p.danzakl < Decimal(400) && !p.spzaklad.is_zero()) {
        p.sppojist = zero;
        return info(QStringLiteral("U částky <400 nelze"));
    }
    p.sppojist = Decimal::max(social_premium(p.spzaklad), zero);
    return std::nullopt;
}

std::optional<Message> leave_zpzaklad(PartEntry& e)
{
    Part& p = e.part;
    if (p.danzakl < Decimal(400) && !p.zpzaklad.is_zero()) {
        p.zppojist = zero;
        return info(QStringLiteral("U částky <400 nelze"));
    }
    // The premium depends on danzakl as well as on the base, so the gross income has to be set
    // before this box is left.
    p.zppojist = employee_health(p.zpzaklad, p.danzakl);
    return std::nullopt;
}

void leave_danzaklad(PartEntry& e)
{
    // Exactly 400 is copied. Below that the bases stay as they are, and the premiums are not
    // recomputed here in either case.
    if (e.part.danzakl >= Decimal(400))
        e.part.spzaklad = e.part.zpzaklad = e.part.danzakl;
}

void enter_danzaklad(PartEntry& e)
{
    if (insurance_open(e))
        e.part.danzakl = e.part.zakkcs + e.part.premkcs;
}

Message share_wage_outside_entry()
{
    return info(QStringLiteral("Přístupné jen v editaci"));
}

std::variant<Decimal, Message> share_wage_turnover(QStringView typed)
{
    return positive_input(typed, QStringLiteral("Nepřípustná hodnota v zadání: "));
}

std::variant<Decimal, Message> share_wage_percent(QStringView typed)
{
    return positive_input(typed, QStringLiteral("Nepřípustná hodnota v zadání %: "));
}

void apply_share_wage(PartEntry& e, Decimal turnover, Decimal percent)
{
    // A turnover of 250000 at 1.5 percent gives 2500 x 1.5 = 3750. Clearing the flag keeps
    // follow_proposed_wage from replacing the result.
    e.part.zakkcs = (turnover / Decimal(100) * percent).round_half_away(0);
    e.zakkcs_proposed = false;
}

bool gross_equals_basic_wage_by_construction(const Part& part)
{
    const QString kind = part.typpp.trimmed();
    if (kind == u"DP" || kind == u"FC")
        return true;
    // enter_danzaklad adds premkcs to the gross income of a DC part, so the two amounts must agree
    // only when there is no bonus.
    return kind == u"DC" && part.premkcs.is_zero();
}

std::optional<Message> ok_refusal(const PartEntry& e)
{
    const Employee& emp = e.ctx.emp;
    const Part& p = e.part;
    if (kind_of(e).isEmpty() && agreement_worker(emp))
        return info(QStringLiteral(" Musí býti zvoleno DP ,DČ a nebo FC "));
    if (emp.druh_pom == 7 && p.prach.is_zero())
        return info(QStringLiteral("Nelze uložit, nulový počet hodin u poměru DPP"));
    // The employee's hod_end is added to the hours of this entry, and exactly 150 is accepted: 140
    // + 10 passes, 140 + 10.5 is refused.
    if ((emp.druh_pom == 7 || kind_of(e) == u"DP")
        && p.prach + emp.hod_end > Decimal(dpp_hours_limit))
        return Message { QStringLiteral("Nelze překročit limit 150 hodin /rok "), MessageIcon::Stop,
            QStringLiteral("Hlášení"), 4 };
    // A gross income of 0 is not compared, so a part can be stored without one.
    if (!p.danzakl.is_zero() && p.danzakl != p.zakkcs && gross_equals_basic_wage_by_construction(p))
        return info(QStringLiteral("Nesouhlasí základní mzda a hrubý příjem "));
    return std::nullopt;
}

Part part_to_store(const PartEntry& e, const kiv::personnel::Period& period)
{
    // The changes go into a copy, so the working values stay as they were if the caller does not
    // manage to store the row.
    Part p = e.part;
    p.cprac = e.ctx.emp.cprac;
    p.typpp = p.typpp.trimmed();
    p.strd = p.strd.trimmed();
    // The premiums are taken from the bases as they stand now, whichever insurance box was left
    // last.
    if (p.typpp.left(2) == u"DC") {
        p.sppojist = Decimal::max(social_premium(p.spzaklad), zero);
        p.zppojist = employee_health(p.zpzaklad, p.danzakl);
    }
    if (e.ctx.emp.druh_pom == 7 || p.typpp == u"DP")
        p.hod_end = p.prach;
    p.vo = period.vo();
    p.prizakt = QStringLiteral("A");
    return p;
}

} // namespace kiv::calculation
