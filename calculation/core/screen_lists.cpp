/*
 * Supplies the calculation screen with its fixed lists and short texts, without reading the
 * database itself. A kind of employment travels as an index: the screen's choice is looked up by
 * employee_list_filter in the same list that employee_kind_items gives, and comes out as a
 * condition with its parameters. Supplement names and amounts are likewise paired by position.
 */
#include "calculation/core/screen_lists.h"

#include "calculation/core/archive_browser.h"

#include <QStringList>

namespace kiv::calculation {

// Kind 0 is a real kind ("Funkcionář"), so "Vše" carries no value at all.
const QList<KindItem>& employee_kind_items()
{
    static const QList<KindItem> items = {
        { QStringLiteral("HPP doba neurčitá"), 1 },
        { QStringLiteral("HPP doba určitá"), 2 },
        { QStringLiteral("VPP doba neurčitá"), 3 },
        { QStringLiteral("VPP do určitá"), 4 },
        { QStringLiteral("dohoda o PP"), 7 },
        { QStringLiteral("dohoda o PČ"), 8 },
        { QStringLiteral("společník bez pp"), 9 },
        { QStringLiteral("Funkcionář"), 0 },
        { QStringLiteral("Vše"), std::nullopt },
    };
    return items;
}

// Counts on "Vše" staying the last entry of the list.
int all_kinds_item()
{
    return static_cast<int>(employee_kind_items().size()) - 1;
}

// Item 4 with active_only gives "druh_pom = ? and ukon_pv = ?" with the parameters 7 and 0. An
// index outside the list adds no kind term.
ListFilter employee_list_filter(int kind_item, bool active_only)
{
    ListFilter f;
    QStringList terms;
    const auto& items = employee_kind_items();
    if (kind_item >= 0 && kind_item < items.size() && items[kind_item].druh_pom) {
        terms.append(QStringLiteral("druh_pom = ?"));
        f.params.append(kiv::decimal::Decimal(*items[kind_item].druh_pom));
    }
    if (active_only) {
        terms.append(QStringLiteral("ukon_pv = ?"));
        f.params.append(kiv::decimal::Decimal(0));
    }
    f.condition = terms.join(QStringLiteral(" and "));
    return f;
}

const QList<std::pair<QString, QString>>& employee_sort_orders()
{
    static const QList<std::pair<QString, QString>> orders = {
        { QStringLiteral("Poř.číslo"), QStringLiteral("cprac") },
        { QStringLiteral("Jméno"), QStringLiteral("jmeno") },
        { QStringLiteral("Příjmení"), QStringLiteral("prijmeni") },
        { QStringLiteral("Rodné číslo"), QStringLiteral("r_cislo") },
    };
    return orders;
}

QString screen_caption(const QString& jmeno)
{
    return QStringLiteral("Výpočet mezd:") + jmeno;
}

QString payslip_title(const Context& ctx)
{
    // The archive browser's payslip page has the same title.
    return archive_payslip_title(ctx.rates.vyob.vo(), ctx.jmeno, ctx.emp.cprac, ctx.part.strd);
}

std::array<SupplementLine, 7> payslip_supplements(const Rates& rates, const Payslip* payslip)
{
    std::array<SupplementLine, 7> lines;
    // The order must match rates.text: entry n there names the amount that entry n points to here.
    const Decimal Payslip::*amounts[7] = { &Payslip::sone, &Payslip::pohot, &Payslip::auto_,
        &Payslip::pripost, &Payslip::pripl5, &Payslip::pripl6, &Payslip::pripl7 };
    for (int n = 0; n < 7; ++n) {
        lines[static_cast<std::size_t>(n)].name = rates.text[static_cast<std::size_t>(n)];
        // Without a payslip the amounts stay empty, which differs from a zero amount.
        if (payslip)
            lines[static_cast<std::size_t>(n)].amount = payslip->*amounts[n];
    }
    return lines;
}

} // namespace kiv::calculation
