// The parts of employment of an employee in the open month (`cprap`): one value per row, the
// kinds a calculation tells apart, and the compensations of the absences that belong to a
// concurrent part. Amounts in crowns, hours in hours, days in days.
#pragma once

#include "inputs/core/absences.h"
#include "platform/decimal/decimal.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <span>
#include <vector>

namespace kiv::calculation {

using kiv::decimal::Decimal;

struct Part
{
    std::int64_t record = 0; // row number of the stored row, 0 for a new part
    int cprac = 0;
    QString typpp;           // kind: A0 A1 B0 B1 C0 C1 DP DC FC
    QString strd;            // cost centre
    QString vo;              // period in which the part was last stored
    QString prizakt;         // "A" = stored in the open period
    QString clen;
    Decimal odprdny, prach, pres25, preskcs, pres50, pres2kcs, zakkcs, prempro, premkcs;
    Decimal sone, pohot, prauto, prost, pripl5, pripl6, pripl7;
    Decimal prpausal, cestnah, natural, odfv, odjub, odost, premielz, nahrady;
    Decimal danzakl, spzaklad, zpzaklad, sppojist, zppojist;
    QDate dppod, dppdo;
    QString ucet;            // account for printing and posting, up to five digits
    Decimal hod_end;

    friend bool operator==(const Part&, const Part&) = default;
};

// How the calculation takes a part, tested in this order: first letter "A"; "DC"; "DP";
// "FC"; first letter "B" or "C"; anything else is ignored.
enum class PartKind { Main, AgreementDC, AgreementDP, Officer, Concurrent, Ignored };
PartKind part_kind(QStringView typpp);

// One field of a part, as the table declares it.
struct PartField
{
    enum class Type { Number, Text, Date };
    const char* name;
    Type type;
    int width;
    int decimals;
    int Part::*integer = nullptr;
    Decimal Part::*number = nullptr;
    QString Part::*text = nullptr;
    QDate Part::*date = nullptr;
};
std::span<const PartField> part_fields();
const PartField* part_field(QStringView name);

// The part an absence belongs to, as an index into `parts`, or -1. A `typrp` of two
// characters names the full kind ("B1"), one letter the kind's first letter; where several
// parts match, the first of them in the order of the rows takes the absence, so that every
// absence is taken by one part only.
int absence_owner(std::span<const Part> parts, const kiv::inputs::Absence& absence);

// Compensations of a concurrent part (`nahrady`): the amounts of the employee's absences of
// kinds D, S, Y, C, V, Q, T, R, &, Z that belong to the part `index`. No rounding.
Decimal nahrady_of_part(std::span<const Part> parts, std::size_t index,
                        std::span<const kiv::inputs::Absence> absences);

} // namespace kiv::calculation
