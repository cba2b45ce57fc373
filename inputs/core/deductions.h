// The standing deductions (`ptrv`): one value per row, the kinds and kinds of distraint, and
// the rule of when a row is in force. Amounts in whole crowns as entered.
#pragma once

#include "personnel/core/period.h"
#include "platform/decimal/decimal.h"

#include <QString>
#include <QStringView>

#include <cstdint>

namespace kiv::inputs {

using kiv::decimal::Decimal;

struct StandingDeduction
{
    std::int64_t record = 0; // row number of the stored row, 0 for a row not stored
    int cprac = 0;
    QString typsr;           // kind, one letter
    QString nazsr;
    QString datod;           // first month in force, "MMYYYY" like `vo`
    QString prizn;           // "A" = paid by transfer order
    Decimal mes;             // monthly amount
    Decimal zbyvapu;         // balance of a debt (kinds F, N, E)
    QString cisuc, penezust, varsym, specsym, konsym, kod, cissml;
    bool celkmzdy = false;   // whole-wage deduction: receives the whole payout
    bool sporoziro = false;
    QString exekuce;         // kind of distraint for kind E: "FI", "PR" or "NP"

    friend bool operator==(const StandingDeduction&, const StandingDeduction&) = default;
};

struct DeductionKind
{
    char16_t letter;
    const char16_t* list_item;
    const char16_t* name;
    bool has_balance;
};

// The kinds in the order the form offers them.
inline constexpr DeductionKind deduction_kinds[] = {
    {u'S', u"S...Spoření", u"Spoření", false},
    {u'O', u"O...Pojištění", u"Pojištění", false},
    {u'F', u"F...Půjčka FKSP", u"Půjčka FKSP", true},
    {u'P', u"P...Půjčka", u"Půjčka", false},
    {u'N', u"N...Náhrady škod", u"Náhrady škod", true},
    {u'D', u"D...Ostatní dobrovolné", u"Ostatní dobrovolné", false},
    {u'V', u"V...výživné", u"Výživné", false},
    {u'Z', u"Z...Ostatní zákonné", u"Ostatní zákonné", false},
    {u'I', u"I...Vnitropod.spoření", u"Vnitropod.spoření", false},
    {u'U', u"U...Důchodové připojištění", u"Důchodové připojištění", false},
    {u'X', u"X...Životní pojištění", u"Životní pojištění", false},
    {u'T', u"T...Stavební spoření", u"Stavební spoření", false},
    {u'E', u"E...Exekuce", u"Exekuce", true},
};

struct DistraintKind
{
    const char16_t* code; // `exekuce`
    const char16_t* text; // the list's item and the text shown beside it
};

// The distraint list's prompt, then its kinds in the order the list offers them.
inline constexpr const char16_t* distraint_prompt = u"Typ exekuce";
inline constexpr DistraintKind distraint_kinds[] = {
    {u"FI", u"Fixní"},
    {u"PR", u"Přednostní"},
    {u"NP", u"Nepřednostní"},
};

// The text of a kind of distraint (compared without surrounding blanks); empty for any other.
QString distraint_text(QStringView exekuce);

// In force in a period: the start year (characters 3-6 of `datod`) earlier than the period's,
// or the same year and the start month (characters 1-2) not later. Each part is read by its
// leading digits and counts as 0 without any, so an empty start is in force in every period.
bool deduction_in_force(QStringView datod, const kiv::personnel::Period& period);
bool deduction_in_force(const StandingDeduction& d, const kiv::personnel::Period& period);

} // namespace kiv::inputs
