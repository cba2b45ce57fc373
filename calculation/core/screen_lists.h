// What the calculation screen lists and shows beside the engine: the kinds of employment by which
// its employee list is filtered (with "Jen aktivní"), its sort orders, the caption and payslip
// title that follow the employee, and the seven supplements of a payslip.
#pragma once

#include "calculation/core/context.h"
#include "calculation/core/payslip.h"
#include "platform/db/value.h"

#include <QList>
#include <QString>
#include <array>
#include <optional>
#include <utility>

namespace kiv::calculation {

// The kind choice of the employee list, in its order; the last item "Vše" filters nothing.
struct KindItem
{
    QString text;
    std::optional<int> druh_pom;
};
const QList<KindItem>& employee_kind_items();
int all_kinds_item(); // the index of "Vše"

// The filter of `kmen` for a kind item (by index) and "Jen aktivní": a condition with its
// parameters; an empty condition filters nothing.
struct ListFilter
{
    QString condition;
    kiv::db::Params params;
};
ListFilter employee_list_filter(int kind_item, bool active_only);

// The sort choice: caption and tag of `kmen`.
const QList<std::pair<QString, QString>>& employee_sort_orders();

// The caption of the screen for an employee: "Výpočet mezd:" and his name.
QString screen_caption(const QString& jmeno);
inline const QString screen_title = QStringLiteral("Výpočet mzdy");

// The title of the payslip pages: "Výplatní lístek - období MM/YYYY - name, číslo zaměstnance N,
// středisko S" (the cost centre of the employee's current part).
QString payslip_title(const Context& ctx);

// The supplements window: each supplement's name and, when the employee has a payslip, its amount.
struct SupplementLine
{
    QString name;
    std::optional<Decimal> amount;
};
std::array<SupplementLine, 7> payslip_supplements(const Rates& rates, const Payslip* payslip);

} // namespace kiv::calculation
