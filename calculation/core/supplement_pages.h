// The supplement pages of a part being entered: page 2 of a main part (the hours of the seven
// wage supplements priced by their methods, the lump sum, benefits in kind and travel
// compensation) and page 3 of a concurrent employment (the supplement amounts, the part's other
// amounts, the compensations of its absences, its gross income, insurance bases and its own
// premiums). Everything goes into the working values of the part; "Ok" of page 1 stores it.
// Crowns; the premiums are rounded as the insurance step rounds them.
#pragma once

#include "calculation/core/part_entry.h"
#include "calculation/core/port.h"
#include "inputs/core/absences.h"

#include <span>

namespace kiv::calculation {

// The working value of supplement n (1..7): sone, pohot, prauto, prost, pripl5, pripl6, pripl7.
Decimal Part::*supplement_amount(int n);

// --- page 2 ---
// The hours box of supplement n takes input only with a rate other than 0 or the method "S".
bool supplement_hours_open(const Rates& rates, int n);
// Leaving the hours of supplement n: hours above 0 price the supplement by its method
// (`spoctipr`); 0 or less leave the amount as it stands.
void leave_supplement_hours(PartEntry& e, int n, Decimal hours);

// --- page 3 ---
// Leaving "Paušál": `nahrady` := the amounts of the employee's absences of the part's letter
// whose kind is D, S, Y, C, V, Q, T, R, & or Z (from 0 each time).
void leave_concurrent_pausal(PartEntry& e, std::span<const kiv::inputs::Absence> absences);
Message jubilee_question();
// Leaving "Premie letní, zimní,13 a 14 plat": the gross income (basic wage, bonus, overtime and
// the page's amounts but the lump sum, benefits in kind and compensations) and both bases (the
// gross without jubilee rewards; the question puts them back in on Yes). The premiums stay.
void leave_concurrent_premielz(PartEntry& e, CalculationPort& port);
// Leaving "SP základ" and "ZP základ" of page 3: the part's own premium of that base.
void leave_concurrent_spzaklad(PartEntry& e);
void leave_concurrent_zpzaklad(PartEntry& e);

} // namespace kiv::calculation
