// Small widgets the calculation screen and the archive browser share: a label that answers a
// click ("P.M."), also while its container is read-only, and a button made with its object name.
#pragma once

#include "libs/click_label.h"
#include "libs/controls.h"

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

} // namespace kiv::calculation::forms
