/*
 * Checks the choice made in a print form and reads the employee numbers and archived periods that
 * such a form can offer. The check looks only at the choice it is given, while the two lists are
 * queried anew at each call.
 */
#include "prints/core/range.h"

namespace kiv::prints {

std::optional<QString> range_refusal(const RangeChoice& c)
{
    if (c.has_report_choice && c.report == 0)
        return no_report_chosen;
    if (c.has_period && c.obdobi.trimmed().isEmpty())
        return no_period_chosen;
    if (c.od <= 0)
        return no_first_employee;
    if (c.po <= 0)
        return no_last_employee;
    // Runs only once both ends are known to be above zero, so od 5 with po 0 is reported as a
    // missing last employee, not as a reversed range.
    if (c.po < c.od)
        return last_below_first;
    if (c.has_kind && c.kind < 0)
        return no_kind_chosen;
    return std::nullopt;
}

std::vector<int> employee_numbers(kiv::db::Session& session)
{
    const auto rs = session.query(QStringLiteral("select cprac from kmen order by cprac"));
    std::vector<int> out;
    out.reserve(rs.row_count());
    for (int r = 0; r < rs.row_count(); ++r)
        out.push_back(int(rs.value(r, 0).integer()));
    return out;
}

QStringList archived_periods(kiv::db::Session& session)
{
    if (!session.has_table(QStringLiteral("archpvl")))
        return {};
    const auto rs
        = session.query(QStringLiteral("select distinct trim(vo) as vo from archpvl order by 1"));
    QStringList out;
    for (int r = 0; r < rs.row_count(); ++r)
        out.append(rs.value(r, 0).text());
    return out;
}

} // namespace kiv::prints
