// The annual settlement of the income-tax advances of one employee: the row of `rvd` as the
// computation sees it and the computation itself. Pure: no database, no GUI; whole crowns.
// The rules are the law of the tax years 2006 and 2007 (with the 2005 scale for a 2005 row).
#pragma once

#include "platform/decimal/decimal.h"

#include <QString>

#include <optional>

namespace kiv::yearend {

using kiv::decimal::Decimal;

// One settlement row (`rvd`), field for field.
struct AnnualRow
{
    int cprac = 0;
    QString odvo; // first archived period, "MMYYYY"; its year chooses the scale
    QString dovo; // last archived period
    Decimal prijmy, sp, zp, danzal, dansleva, danbonus;
    Decimal opp, ouroky, dary, opoji, oodbory, ocelkem;
    Decimal prippol;
    Decimal ozaklad, omanzel, oinvalida, ostudent;
    Decimal dannova, sleva2;
    Decimal odeti, slevadeti, bonus2;
    Decimal danvyr;
};

// What the computation reads beside the row.
struct AnnualRules
{
    Decimal mm_mes;   // monthly minimum wage (the current setting)
    int druh_pom = 1; // the employee's kind of employment
};

// The eleven amounts an addition ("Připočet") adds to the row.
struct AnnualAddition
{
    Decimal prijmy, sp, zp, danzal, ozaklad, odeti, oinvalida, ostudent, prippol, dansleva,
        danbonus;
};

// Tax of a base already rounded down to hundreds, by the scale of `year` (2005 has its own
// scale; every other year takes that of 2006).
Decimal annual_scale_tax(Decimal rounded_base, int year);

// The year of the row's first period, 0 when blank or unreadable.
int settlement_year(const AnnualRow& row);

// Sets the computed fields (`ocelkem`, `dannova`, `sleva2`, capped `odeti`, `slevadeti`,
// `bonus2`, `danvyr`) from the others, in place.
void compute_settlement(AnnualRow& row, const AnnualRules& rules);

// Adds the addition's amounts to the fields of the same name and recomputes.
void add_and_recompute(AnnualRow& row, const AnnualAddition& add, const AnnualRules& rules);

// A settlement of a year after 2007 is computed by the rules of 2007: the warning that says so.
std::optional<QString> later_year_warning(const AnnualRow& row);

} // namespace kiv::yearend
