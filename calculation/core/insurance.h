// Step 1 of a calculation (`m1`): the gross, the assessment bases of social and health
// insurance and the employee's premiums; the one place where the insurance rates and their
// roundings are stated. Employee social insurance 8 %, employer 26 % of the social base, each
// rounded up to whole crowns (0.49 added, then half away from zero); health insurance 13.5 % of
// the health base rounded up, of which the employer bears 9 % of the employee's own base
// rounded half away to whole crowns and the employee the rest, never below 0.
#pragma once

#include "calculation/core/calculation.h"
#include "calculation/core/port.h"

namespace kiv::calculation {

// --- rates ---
// Employee's social insurance: 8 % of the social base, rounded up to whole crowns.
Decimal social_premium(Decimal spzaklad);
// Employer's social insurance: 26 % of the social base, rounded up to whole crowns.
Decimal employer_social_premium(Decimal spzaklad);
// Health insurance in total: 13.5 % of the health base, rounded up to whole crowns.
Decimal health_premium_total(Decimal zpzaklad);
// The employer's share: 9 % of the employee's own health base, rounded half away to crowns.
Decimal employer_health_share(Decimal own_base);
// Employee's health insurance: the total less the employer's share, not below 0.
Decimal employee_health_premium(Decimal zpzaklad, Decimal own_base);
// Employer's health insurance: the total less the employee's premium.
Decimal employer_health_premium(Decimal zpzaklad, Decimal pojizdr);

// --- bases ---
// The social base from the components: the gross without jubilee rewards, taxable
// compensation, severance pay and social-fund payment, less military-exercise compensation,
// plus the liability payment. No rounding.
Decimal social_base_of_components(const Payslip& p, const AbsenceTotals& totals);
// Unexcused hours at the average hourly earnings, rounded half away to whole crowns.
Decimal unexcused_hours_value(const Context& ctx, const AbsenceTotals& totals);
// `fikt_vymer`: 5 % of the gross, rounded half away to whole crowns.
Decimal fikt_vymer(Decimal zakld);
// The kinds for which the step builds bases and the health premium (all but 7 and 0).
bool builds_bases(int druh_pom);
// Whether the calendar days without pay (B9) count for the minimum health base: kinds 1 and 2
// subject to the minimum base only.
bool keeps_days_without_pay(const Context& ctx);
// The health base of the days without pay: minimum wage x B9 / days worked, rounded half
// away to whole crowns; 0 without days worked.
Decimal days_without_pay_base(const Context& ctx, const AbsenceTotals& totals);
// The pro-rata minimum health base: minimum wage x (days worked - PP6) / days worked,
// rounded half away to whole crowns; nothing without days worked.
std::optional<Decimal> prorated_minimum_health_base(
    const Context& ctx, const AbsenceTotals& totals);
// Whether the minimum health base applies to the employee this month.
bool minimum_health_base_applies(const Context& ctx, const AbsenceTotals& totals);
// The agreement kinds lose a base below 400 crowns.
Decimal agreement_base(Decimal base);

Message fksp_question();

// `m1`: step 1 on calc.pvl. May ask the social-fund question; may clear calc.totals.B9.
void m1(Calculation& calc, CalculationPort& port);
// What step 1 and its recompute (`m5`) do once the bases stand: the sickness-insurance entries
// of the employee, the social premium, the health premium of the kinds that build bases (of the
// own health base, at most the health base) and the base of the compensation (`prodnp`).
void employee_premiums(Payslip& p, const Employee& e, Decimal own_health_base);

// The premiums of a concurrent part from its own bases (the employer's share taken of the
// health base itself): social 8 % rounded up, health 13.5 % rounded up less 9 % rounded, both
// not below 0.
struct PartPremiums
{
    Decimal sppojist, zppojist;
};
PartPremiums concurrent_part_premiums(Decimal spzaklad, Decimal zpzaklad);

} // namespace kiv::calculation
