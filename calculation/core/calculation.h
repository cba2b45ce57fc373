// The working state of one employee's calculation: the context, the absence totals, the sums
// of his parts, the flags of the steps and the payslip being built, with his standing
// deductions as the run changes them. Created for one run and handed from step to step;
// nothing of it is shared with the next employee.
#pragma once

#include "calculation/core/absence_totals.h"
#include "calculation/core/context.h"
#include "calculation/core/payslip.h"
#include "inputs/core/deductions.h"

#include <vector>

namespace kiv::calculation {

// Sums of the parts of employment (`vypocet1`).
struct PartSums
{
    Decimal A1;           // hours worked of the main parts
    Decimal A2, A5;       // overtime hours at the first and second rate
    Decimal A3, A4;       // overtime amounts at the first and second rate
    Decimal A6;           // days worked of the main parts
    Decimal A7, A8, A9, A10, A13; // supplements prauto, prost, sone, pohot, pripl5
    Decimal pripl6, pripl7;       // supplements 6 and 7
    Decimal A11, A12, A14;        // prpausal, cestnah, natural
    Decimal P1, P2;       // basic wage and bonus of the main parts
    int POCPP = 0;        // number of main parts
    Decimal SOUBEZ;       // gross of the concurrent employments
    Decimal DOHODYC;      // basic wage of the DC parts
    Decimal DOHODYP;      // basic wage of the DP and FC parts
    Decimal PP1, PP2;     // own social and health premiums of DC and concurrent parts
    Decimal PP3;          // own gross income of DC, DP, FC and concurrent parts
    Decimal FOND;         // working-time fund in hours
};

// Flags and values that one step leaves for the next.
struct RunState
{
    Decimal fikt_vymer;        // 5 % of the gross: the free amount of the pension contribution
    bool zv_ano = false;       // the life-insurance contribution above 1000 is taxable
    bool pp_ano = false;       // the pension contribution above fikt_vymer is taxable
    bool krokv1 = false, krokv2 = false, krokv3 = false; // steps 1, 2, 3 have ended
    bool zapissporeni = false; // the whole-wage transfer counts as savings
    bool exekuce = false;      // the run found distraints: their computation is due
};

struct Calculation
{
    Context ctx;
    AbsenceTotals totals;
    PartSums sums;
    RunState state;
    Payslip pvl;
    // The employee's standing deductions in stored order; the run sets `mes` of the
    // whole-wage row.
    std::vector<kiv::inputs::StandingDeduction> ptrv;
    bool roh_poz = false;      // the site option of the union fee
};

} // namespace kiv::calculation
