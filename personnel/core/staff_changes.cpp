/*
 * Tests a removal or a return and puts it into the cursor's buffer without storing it. Both go the
 * same way: the right, then the input, then the employee's row, and only then the fields, so a
 * refusal comes before any field is replaced. A refusal before the row search doesn't move the
 * cursor either.
 */
#include "personnel/core/staff_changes.h"

namespace kiv::personnel {

using kiv::db::Cursor;
using kiv::db::Value;
using kiv::decimal::Decimal;

namespace {

StaffCheck problem(StaffProblem p, const QString& message = {})
{
    return { p, message };
}

// Makes the employee's row current, as it is on the disk now.
bool find_employee(Cursor& kmen, int cprac)
{
    if (kmen.order() != u"cprac")
        kmen.set_order(QStringLiteral("cprac"));
    if (!kmen.seek(Value(Decimal(cprac))))
        return false;
    // The row is read again so that the edit starts from current values; with changes already
    // pending, the refresh is skipped.
    if (!kmen.changed())
        kmen.refresh();
    return true;
}

StaffCheck not_found()
{
    return problem(StaffProblem::not_found,
        QStringLiteral("Zvolený zaměstnanec již v seznamu není. Nic nebylo změněno."));
}

} // namespace

void show_removed_only(Cursor& kmen)
{
    kmen.set_filter(QStringLiteral("odchod <> ''"));
}

bool is_removed(const Cursor& kmen)
{
    return kmen.date(u"odchod").isValid();
}

StaffCheck stage_removal(Cursor& kmen, const Removal& removal, const Rights& rights)
{
    if (!rights.gloprkiv)
        return problem(StaffProblem::no_right, QString::fromUtf16(no_right_text));
    if (removal.cprac == 0)
        return problem(StaffProblem::no_employee, QStringLiteral("Není zvolen pracovník k vyřazení"));
    if (!removal.odchod.isValid())
        return problem(
            StaffProblem::no_date, QStringLiteral("Není zvolen datum odchodu k vyřazení"));
    // 0 to 9 pass, where 0 stands for no reason chosen; -1 or 10 is refused.
    if (removal.ukon_pv < 0 || removal.ukon_pv > 9)
        return problem(StaffProblem::no_employee, QStringLiteral("Neznámý důvod vyřazení."));
    if (!find_employee(kmen, removal.cprac))
        return not_found();
    kmen.replace(u"ukon_pv", Decimal(removal.ukon_pv));
    kmen.replace(u"odchod", removal.odchod);
    return {};
}

StaffCheck stage_return(Cursor& kmen, const Return& back, const Rights& rights)
{
    if (!rights.gloprkiv)
        return problem(StaffProblem::no_right, QString::fromUtf16(no_right_text));
    if (back.cprac == 0)
        return problem(StaffProblem::no_employee);
    if (!back.nastup.isValid())
        return problem(StaffProblem::no_date, QStringLiteral("Není zvolen datum nástupu"));
    if (!find_employee(kmen, back.cprac))
        return not_found();
    kmen.replace(u"nastup", back.nastup);
    kmen.replace(u"ukon_pv", Decimal(0));
    // is_removed() goes by a valid date, so the null date is what ends the removal; resetting
    // `ukon_pv` alone wouldn't.
    kmen.replace(u"odchod", QDate());
    return {};
}

} // namespace kiv::personnel
