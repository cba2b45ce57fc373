// Small widgets the calculation screen and the archive browser share: a label that answers a
// click ("P.M."), also while its container is read-only, a button made with its object name, and
// the columns of the grid of an employee's parts of employment.
#pragma once

#include "libs/click_label.h"
#include "libs/controls.h"
#include "platform/db/model/table_models.h"

#include <QString>

namespace kiv::calculation::forms {

using libs::ClickLabel;

inline libs::cmd* named_button(
    const QString& caption, const char* name, QWidget* parent, const QString& tip = {})
{
    auto* b = new libs::cmd(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    if (!tip.isEmpty())
        b->setToolTip(tip);
    return b;
}

// The columns of the grid of an employee's parts of employment (`cprap`, or `archcpp` in the
// archive).
inline QList<db::GridColumn> part_columns()
{
    return { { QStringLiteral("cprac"), QStringLiteral("Č.p.") },
        { QStringLiteral("typpp"), QStringLiteral("Typ.p.p.") },
        { QStringLiteral("strd"), QStringLiteral("Strd") },
        { QStringLiteral("odprdny"), QStringLiteral("Odpr.dny") },
        { QStringLiteral("prach"), QStringLiteral("Odpr.hod.") },
        { QStringLiteral("pres25"), QStringLiteral("Přes25%hod.") },
        { QStringLiteral("preskcs"), QStringLiteral("Přes.kč") },
        { QStringLiteral("pres50"), QStringLiteral("Přes.50% hod.") },
        { QStringLiteral("pres2kcs"), QStringLiteral("Přeskč") },
        { QStringLiteral("zakkcs"), QStringLiteral("Zákl.mzda") },
        { QStringLiteral("prempro"), QStringLiteral("Prem.%") },
        { QStringLiteral("premkcs"), QStringLiteral("Prem.kč") } };
}

} // namespace kiv::calculation::forms
