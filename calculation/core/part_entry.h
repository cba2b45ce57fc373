// The entry of one part of employment on the calculation screen: the working values of the part
// being entered and the rules that run each time the clerk leaves a box (hours from days,
// overtime amounts, basic wage, bonus, gross income and the part's own insurance), the boxes
// open to each kind, the share wage, and what "Ok" refuses and stores. Amounts in crowns,
// rounded half away from zero to whole crowns unless a rule says otherwise; premiums rounded up
// as the insurance step rounds them.
#pragma once

#include "calculation/core/absence_totals.h"
#include "calculation/core/context.h"
#include "calculation/core/port.h"
#include "personnel/core/period.h"

#include <QStringList>
#include <optional>
#include <variant>

namespace kiv::calculation {

// The working values of the part being entered and what the rules read beside them.
struct PartEntry
{
    Context ctx; // the period's rates and the employee (`nacti1`, `nacti2`)
    AbsenceTotals totals; // his absences of the month (`nactidnp`): PRIZ, PNASTUP, B8, hours
    Part part; // the working values; `danzakl` is the entry's gross income
    bool novy1 = false; // a new part: appended by "Ok"
    // The basic wage shown is the one the entry worked out, not one the clerk typed: a monthly
    // wage then follows his corrections of the days and hours.
    bool zakkcs_proposed = false;
};

// The nine kinds of the kind list, in its order.
const QStringList& part_kind_items();

// --- which boxes take input in entry mode ---
// The four overtime boxes: not for DP, DC and FC.
bool overtime_open(const PartEntry& e);
// The three boxes past the first-rate hours (its amount, the second rate's hours and amount):
// open as the four are, and only for an employee of kind 1 to 6.
bool overtime_other_rates_open(const PartEntry& e);
// "DPP od" and "do": for DP, or for an employee of kind 7.
bool agreement_dates_open(const PartEntry& e);
// The insurance box (bases, premiums, gross income): for DC only.
bool insurance_open(const PartEntry& e);
// "Příplatky" is enabled by leaving "Základní mzda" or "Účet" for a kind not beginning with D.
bool supplements_enabled_by_leaving(const PartEntry& e);
// The page "Příplatky" shows: 2 for a main part, 3 for a concurrent one, 0 for the others.
int supplement_page(QStringView typpp);

// --- the basic wage from time (formula W) ---
// Paid by the hour: (hours + overtime hours) x hourly wage, rounded; nothing without an hourly
// wage. Paid by the month: ((paid holidays - those inside absences - those before entry) x daily
// hours + hours + overtime hours) x monthly wage / ((working days + paid holidays) x daily hours),
// rounded; 0 when that fund of hours is 0 (the part then stores 0).
std::optional<Decimal> basic_wage_from_time(const PartEntry& e);

// --- the rules, run as the clerk chooses a kind or leaves a box ---
// Rule K: the kind chosen; the main part's days (working days and holidays inside absences less
// the absences' working days), hours (the same fund in hours less the hours of all the month's
// absences of the main part) and basic wage pre-computed. Gives the information message of an
// agreement worker, partner or officer choosing a kind that is not an agreement or officer's
// (the choice stands).
std::optional<Message> choose_kind(PartEntry& e, const QString& kind);
// "Editovat": the stored part pre-computed for the entry (`nastav_okno`).
void start_edit(PartEntry& e, const Part& part);
// The clerk typed a basic wage: a changed amount is his and no longer follows the hours.
void type_zakkcs(PartEntry& e, const Decimal& typed);
// "Odpracované dny": hours := days x daily hours; a proposed monthly wage follows them.
void leave_odprdny(PartEntry& e);
// "Odpracované hodiny": basic wage := hourly wage x hours, rounded to the heller; a proposed
// monthly wage follows the hours.
void leave_prach(PartEntry& e);
// "Přesčas 25% /hod.": for a main part, the amount := hours x average x rate 1, rounded.
void leave_pres25(PartEntry& e);
// "Přesčas 50% /hodin": for a main part, the amount := hours x average x rate 2, rounded, and
// the basic wage again from time (standard working cycle only).
void leave_pres50(PartEntry& e);
// "Přesčas 50% /kč": the basic wage again from time, whatever the kind; an agreement to perform
// work with standing hours takes them.
void leave_pres2kcs(PartEntry& e);
// "Základní mzda": an agreement or officer's part takes its basic wage as its gross income.
void leave_zakkcs(PartEntry& e);
// "Prémie %": bonus := basic wage x percent / 100, rounded; 0 percent keeps the bonus.
void leave_prempro(PartEntry& e);
// "SP základ" and "ZP základ": the employee's premium of the base; a base with a gross income
// below 400 is refused ("U částky <400 nelze", premium 0, the cursor stays in the box).
std::optional<Message> leave_spzaklad(PartEntry& e);
std::optional<Message> leave_zpzaklad(PartEntry& e);
// "Hrubý příjem" left: a gross income of 400 or more becomes both bases.
void leave_danzaklad(PartEntry& e);
// "Hrubý příjem" entered while the insurance box is open: basic wage + bonus.
void enter_danzaklad(PartEntry& e);

// --- the share wage ("P.M.") ---
Message share_wage_outside_entry();
// The typed turnover and percentage, each refused when it is not a number above 0 (a
// cancelled box is 0), with the Czech message naming the value given.
std::variant<Decimal, Message> share_wage_turnover(QStringView typed);
std::variant<Decimal, Message> share_wage_percent(QStringView typed);
// Basic wage := turnover / 100 x percentage, rounded.
void apply_share_wage(PartEntry& e, Decimal turnover, Decimal percent);

// --- "Ok" ---
// Whether "Ok" tests that the gross income equals the basic wage: only for the parts whose gross
// income is the basic wage by construction (DP, FC, and DC without a bonus); a DC part with a
// bonus, a concurrent part with the amounts of its page and a main part are stored as entered.
bool gross_equals_basic_wage_by_construction(const Part& part);
// Why "Ok" does not store the part (the entry goes on), tested in order: an agreement worker,
// partner or officer without a kind; an agreement to complete a job without hours; more than
// 150 hours of agreements to complete a job in the year; a gross income that differs from the
// basic wage where it must not.
std::optional<Message> ok_refusal(const PartEntry& e);
// The row "Ok" writes: kind and cost centre trimmed, a DC part's premiums computed again from its
// bases, the DP hours of the month in `hod_end`, the period in `vo` and `prizakt` "A".
Part part_to_store(const PartEntry& e, const kiv::personnel::Period& period);

// The yearly limit of agreements to complete a job, in hours.
inline constexpr int dpp_hours_limit = 150;

} // namespace kiv::calculation
