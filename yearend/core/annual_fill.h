// The fill of one employee's settlement row from the year archives of the closed months
// (`archpvl`, `archcpp`), its reading and storing in `rvd`, and the addition of other
// employers' amounts. The sums take into the income every amount the months' tax bases took;
// months taxed by the final withholding tax stay out (their tax is settled already), and only
// months taxed as advances under a signed declaration give credits.
#pragma once

#include "yearend/core/annual_tax.h"

#include "platform/db/session.h"

#include <optional>
#include <vector>

namespace kiv::yearend {

// One archived payslip, as far as the settlement reads it.
struct ArchivedMonth
{
    QString vo;
    Decimal zakld, pojisoc, pojizdr, danmz, danost, pripocet;
    Decimal ozaklad, oinvalida, ostudent, odeti, dansleva, danbonus;
    Decimal p_blb, zivpoj, pripojist; // the tax base's own additions
    Decimal danzakl, zaklad10; // the month's tax base and its part under the withholding tax
};

// One archived secondary part (concurrent employment, agreement, officer).
struct ArchivedPart
{
    QString vo;
    Decimal danzakl, sppojist, zppojist;
};

// The whole month's base was taxed by the final withholding tax.
bool under_withholding(const ArchivedMonth& m);
// The month was taxed as an advance (a signed declaration): its credits count.
bool taxed_as_advance(const ArchivedMonth& m);
// The amounts the month's tax base took beside the gross income: the payment for
// responsibility and the contributions to life and pension insurance above their free amounts.
Decimal taxed_additions(const ArchivedMonth& m);

// Writes the sums of the months and parts into the row (periods, income, insurance, advances,
// credits, child claim, bonuses) and zeroes four deductions; `opoji` and `omanzel` stay.
void sum_months(AnnualRow& row, const std::vector<ArchivedMonth>& months,
    const std::vector<ArchivedPart>& parts);

// A stored settlement row with its record number.
struct StoredRow
{
    std::int64_t record = 0;
    AnnualRow row;
};

std::optional<StoredRow> read_annual_row(kiv::db::Session& session, int cprac);
// Updates the row (record > 0) or appends it; returns the record number.
std::int64_t store_annual_row(kiv::db::Session& session, const StoredRow& row);

struct FillResult
{
    bool ok = true;
    QString message; // Czech, for the user, when refused
    AnnualRow row;
};

// The year the archives hold (of their latest period), 0 when they are empty.
int archives_year(kiv::db::Session& session);

// Fills, computes and stores the settlement row of the employee `cprac` with the monthly
// minimum wage `mm_mes`. Refused, leaving the row untouched, when the row already belongs to a
// year that the archives no longer hold (a refill after the year closing would put the new
// year's months into the closed year's settlement).
FillResult fill_settlement(kiv::db::Session& session, int cprac, Decimal mm_mes);
// The same with the archives' year already known (archives_year()), for a run over every
// employee: the archives do not change while it runs. The caller holds the transaction.
FillResult fill_settlement(
    kiv::db::Session& session, int cprac, Decimal mm_mes, int archive_year);

// The rules the computation reads of the employee and the settings.
AnnualRules rules_of(kiv::db::Session& session, int cprac, Decimal mm_mes);

} // namespace kiv::yearend
