// What "Nový" and "Editovat" of a part of employment test before the entry starts, and where
// they start from: an employee removed from the staff, a child reaching 18 next month, the end
// of a fixed-term employment, the month awaiting the year closing, the part an edit takes, and
// the values a new part starts with.
#pragma once

#include "calculation/core/parts.h"
#include "calculation/core/port.h"
#include "personnel/core/period.h"
#include "platform/db/session.h"

#include <QDate>
#include <optional>
#include <span>
#include <vector>

namespace kiv::calculation {

struct Employee;

// A dependant of the employee as the warning reads him (`vyzosoby`).
struct DependantChild
{
    QString jmeno;
    QDate dat_nar;
    int druh = 0; // 0 a child
};
std::vector<DependantChild> read_dependants(kiv::db::Session& session, int cprac);

// " Pozor,zaměstnanec je vyjmutý nebo vyřazený ze stavu " for an employee not in the staff.
std::optional<Message> removed_from_staff_refusal(int ukon_pv);

// "Pozor,příští VO dosáhne dítě: <name> 18 let věku ! " for each child who turns 18 in the month
// after the period: born in that month of the year that makes him 18 by the calendar year (of
// today, one year on when the period is December, so that December warns of January too).
std::vector<Message> children_reaching_18(
    std::span<const DependantChild> dependants, const kiv::personnel::Period& period, QDate today);

// The end of a fixed-term employment in the period's year: in the period month a warning
// (the entry goes on), in an earlier month a refusal.
struct FixedTermCheck
{
    std::optional<Message> message;
    bool refused = false;
};
FixedTermCheck fixed_term_check(QDate ppdo, const kiv::personnel::Period& period);

// "Je měsíc 13 nutno udělat roční uzávěrku " while the period waits for the year closing.
std::optional<Message> month13_entry_refusal(const kiv::personnel::Period& period);

// The part "Editovat" takes: the first part of the employee of the selected part's kind. When it
// has no hours it is edited itself (and takes the standing bonus percentage again); otherwise the
// selected part is. Nothing when the employee has no part.
struct EditTarget
{
    int index = -1; // into the employee's parts
    bool without_hours = false;
};
std::optional<EditTarget> edit_target(std::span<const Part> parts, int selected);
Message edit_without_part_refusal();

// Why "Nepřítomnost" does not open the absence form: the employee has no main part ("Není
// zaveden první záznam A"), or his first main part has worked hours already, which are derived
// from the absences ("Nelze přidat nepřítomnost !!!").
std::optional<Message> absence_form_refusal(std::span<const Part> parts);

// The values a new part starts with: kind "A0", the employee's cost centre, member mark and
// standing bonus percentage, every amount 0, and the agreement dates and account of the part the
// grid stands on.
Part new_entry_part(const Employee& employee, const Part* selected);

} // namespace kiv::calculation
