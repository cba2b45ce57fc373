/*
 * Reads the letters that classify an absence row, null when the field is blank, and finds a kind's
 * name by a linear search.
 */
#include "inputs/core/absences.h"

namespace kiv::inputs {

QChar absence_kind(const Absence& a)
{
    const QString t = a.typabs.trimmed();
    return t.isEmpty() ? QChar() : t.at(0);
}

QString absence_kind_name(QChar letter)
{
    for (const AbsenceKind& k : absence_kinds)
        if (QChar(k.letter) == letter)
            return QString::fromUtf16(k.name);
    return QString();
}

QChar absence_part_letter(const Absence& a)
{
    const QString t = a.typrp.trimmed();
    // "B1" and "b" both give B.
    return t.isEmpty() ? QChar() : t.at(0).toUpper();
}

bool is_main_part_absence(const Absence& a)
{
    return absence_part_letter(a) == u'A';
}

} // namespace kiv::inputs
