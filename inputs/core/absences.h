// The absences of the open month (`pabs`): one value per row, the eighteen kinds with their
// names, and how a row names the part of employment it belongs to. Hours and days as stored
// (hours two decimals), amounts in crowns.
#pragma once

#include "platform/decimal/decimal.h"

#include <QDate>
#include <QString>
#include <QStringView>

#include <cstdint>

namespace kiv::inputs {

using kiv::decimal::Decimal;

struct Absence
{
    std::int64_t record = 0; // row number of the stored row, 0 for a row not stored
    int cprac = 0;
    QString typabs;          // kind, one letter of the kinds table
    QString nazabs;          // the kind's name
    QDate datod, datdo;      // first and last day; a null date where none was stored
    int kaldny = 0;          // calendar days, both ends included
    Decimal pocpra;          // working days
    Decimal pochod;          // hours
    // The part of employment: the first letter of its kind ("A" the main employment), or its
    // full kind ("B1") where two parts share the letter.
    QString typrp = QStringLiteral("A");
    Decimal kcsabs;          // liquidated amount, 0 until liquidated
    QString prizlik;         // "A" = liquidated
    Decimal vymzak;
    Decimal dniniz, hodniz, kcniz, dnistr, hodstr, kcstr, dnivys, hodvys, kcvys;

    friend bool operator==(const Absence&, const Absence&) = default;
};

struct AbsenceKind
{
    char16_t letter;
    const char16_t* name;
};

// The kinds in the order the entry offers them, with the names stored in `nazabs`.
inline constexpr AbsenceKind absence_kinds[] = {
    {u'D', u"Dovolená"},
    {u'N', u"Pracovní neschopnost"},
    {u'S', u"Školení"},
    {u'T', u"Studium při zaměstnání"},
    {u'R', u"Refundace"},
    {u'V', u"Neplacené volno"},
    {u'Q', u"Ostatní překážky v práci"},
    {u'C', u"Vojenská cvičení"},
    {u'O', u"Ošetřování člena rodiny"},
    {u'U', u"Pracovní úraz"},
    {u'A', u"Neomluvená absence"},
    {u'M', u"Peněžitá pomoc v mateřství"},
    {u'P', u"Rodičovský příspěvek"},
    {u'Y', u"Vynětí"},
    {u'#', u"Opravný doklad DNP"},
    {u'&', u"Opravný doklad ostatní"},
    {u'E', u"Vyrovnávací příspěvek v těhotenství"},
    {u'Z', u"Základní(náhradní) vojenská služba"},
};

// The kind letter of a row (trimmed; nothing for an empty kind).
QChar absence_kind(const Absence& a);
// The name of a kind, empty for a letter that is no kind.
QString absence_kind_name(QChar letter);

// The part letter of a row: the first letter of `typrp`, in capitals.
QChar absence_part_letter(const Absence& a);
// True for a row of the main employment (part letter "A").
bool is_main_part_absence(const Absence& a);
// The same test as an SQL condition on a `pabs` row (or a copy of one), for the closings and
// prints that select the rows themselves.
inline constexpr char16_t main_part_absence_sql[] = u"upper(substr(trim(typrp), 1, 1)) = 'A'";

} // namespace kiv::inputs
