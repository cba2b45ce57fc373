/*
 * Turns stored deduction texts into answers: the text of a distraint code, and whether a start
 * month has been reached in a payroll period. Blank or malformed text gives an empty result or 0,
 * not an error.
 */
#include "inputs/core/deductions.h"

namespace kiv::inputs {

namespace {
// The number a text starts with after leading blanks; 0 when it starts with no digit.
int leading_number(QStringView text)
{
    int i = 0;
    while (i < text.size() && text.at(i) == u' ')
        ++i;
    int value = 0;
    // The bound on value ends the loop long before int could overflow; further digits are left
    // unread.
    while (i < text.size() && text.at(i) >= u'0' && text.at(i) <= u'9' && value < 100000) {
        value = value * 10 + text.at(i).digitValue();
        ++i;
    }
    return value;
}
} // namespace

QString distraint_text(QStringView exekuce)
{
    for (const DistraintKind& k : distraint_kinds)
        if (exekuce.trimmed() == QStringView(k.code))
            return QString::fromUtf16(k.text);
    return {};
}

bool deduction_in_force(QStringView datod, const kiv::personnel::Period& period)
{
    const int month = leading_number(datod.left(2));
    const int year = leading_number(datod.size() > 2 ? datod.mid(2, 4) : QStringView());
    // For period 3/2024, "112023" is in force by its year alone, "032024" by its month, and
    // "042024" not yet.
    if (year != period.year())
        return year < period.year();
    return month <= period.month();
}

bool deduction_in_force(const StandingDeduction& d, const kiv::personnel::Period& period)
{
    return deduction_in_force(d.datod, period);
}

} // namespace kiv::inputs
