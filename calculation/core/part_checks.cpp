/*
 * Checks and lookups around entering a part of employment: warnings about children and fixed
 * terms, refusals, the row to edit and the prefilled new row. Apart from read_dependants, which
 * queries the database, the functions get their data as arguments and show nothing themselves;
 * they return messages, targets or parts for the caller to act on. An empty optional from a
 * refusal function means there is no objection.
 */
#include "calculation/core/part_checks.h"

#include "calculation/core/context.h"
#include "calculation/core/employee.h"
#include "common/format.h"

namespace kiv::calculation {

std::vector<DependantChild> read_dependants(kiv::db::Session& session, int cprac)
{
    std::vector<DependantChild> out;
    const kiv::db::ResultSet rows = session.query(
        QStringLiteral("select jmeno, dat_nar, druh from vyzosoby where cprac = ? order by _recno"),
        { kiv::decimal::Decimal(cprac) });
    // Columns are read by position, so this order must match the select list.
    for (int r = 0; r < rows.row_count(); ++r)
        out.push_back({ rows.value(r, 0).text(), rows.value(r, 1).date(),
            static_cast<int>(rows.value(r, 2).integer()) });
    return out;
}

std::optional<Message> removed_from_staff_refusal(int ukon_pv)
{
    if (ukon_pv == 0)
        return std::nullopt;
    return Message { QStringLiteral(" Pozor,zaměstnanec je vyjmutý nebo vyřazený ze stavu "),
        MessageIcon::Stop };
}

// Looks one month past the period, counting from today's year. In a December period handled in
// year Y the next month is January of Y + 1, so a child born in January of Y - 17 is reported.
// Month 13 has no next month and gives nothing.
std::vector<Message> children_reaching_18(
    std::span<const DependantChild> dependants, const kiv::personnel::Period& period, QDate today)
{
    std::vector<Message> out;
    if (period.is_month_13())
        return out;
    const bool december = period.month() == 12;
    const int next_month = december ? 1 : period.month() + 1;
    const int year = today.year() + (december ? 1 : 0);
    for (const DependantChild& d : dependants) {
        if (d.druh != 0 || !d.dat_nar.isValid())
            continue;
        if (year - d.dat_nar.year() == 18 && d.dat_nar.month() == next_month)
            out.push_back({ QStringLiteral("Pozor,příští VO dosáhne dítě: ") + d.jmeno.trimmed()
                    + QStringLiteral(" 18 let věku ! "),
                MessageIcon::Stop });
    }
    return out;
}

// For a term ending in May, the April period gives nothing, May a warning, and June or later in
// the same year a message with refused set.
FixedTermCheck fixed_term_check(QDate ppdo, const kiv::personnel::Period& period)
{
    FixedTermCheck out;
    if (!ppdo.isValid() || ppdo.year() != period.year())
        return out;
    const QString text = QStringLiteral("Upozornění! Pracovní poměr na dobu určitou do ")
        + kiv::common::format_date(ppdo);
    if (ppdo.month() == period.month())
        out.message = Message { text, MessageIcon::Stop };
    else if (period.month() > ppdo.month()) {
        out.message = Message { text + QStringLiteral("\n Nelze pokračovat !"), MessageIcon::Stop };
        out.refused = true;
    }
    return out;
}

std::optional<Message> month13_entry_refusal(const kiv::personnel::Period& period)
{
    if (!period.is_month_13())
        return std::nullopt;
    return Message { QStringLiteral("Je měsíc 13 nutno udělat roční uzávěrku "),
        MessageIcon::Stop };
}

// The first row of the selected row's kind decides: while its prach is 0 it is the target, with
// true; otherwise the selected row is, with false. For kinds A, B, A and index 2 selected, the
// target is index 0 or 2.
std::optional<EditTarget> edit_target(std::span<const Part> parts, int selected)
{
    if (parts.empty())
        return std::nullopt;
    // An index outside the list, such as -1, falls back to the first row.
    if (selected < 0 || static_cast<std::size_t>(selected) >= parts.size())
        selected = 0;
    const QString kind = parts[static_cast<std::size_t>(selected)].typpp.trimmed();
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (parts[i].typpp.trimmed() != kind)
            continue;
        if (parts[i].prach.is_zero())
            return EditTarget { static_cast<int>(i), true };
        return EditTarget { selected, false };
    }
    return EditTarget { selected, false };
}

Message edit_without_part_refusal()
{
    return { QStringLiteral("Nelze použít !!\nNejprve nutno zadat nový záznam "),
        MessageIcon::Information };
}

std::optional<Message> absence_form_refusal(std::span<const Part> parts)
{
    for (const Part& p : parts) {
        if (!p.typpp.trimmed().startsWith(u'A'))
            continue;
        // The first A row alone decides; a later one cannot change the answer.
        if (p.prach.is_zero())
            return std::nullopt;
        return Message { QStringLiteral(
                             "Nelze přidat nepřítomnost !!!\n Nutno vybulovat záznam s A"),
            MessageIcon::Information };
    }
    return Message { QStringLiteral("Není zaveden první záznam A"), MessageIcon::Information };
}

Part new_entry_part(const Employee& employee, const Part* selected)
{
    Part p = new_part(employee);
    // Without a selected row the values from new_part stand.
    if (selected) {
        p.dppod = selected->dppod;
        p.dppdo = selected->dppdo;
        p.ucet = selected->ucet;
    }
    return p;
}

} // namespace kiv::calculation
