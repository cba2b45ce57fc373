// Small widgets the calculation screen and the archive browser share: a label that answers a
// click ("P.M."), also while its container is read-only, and a button made with its object name.
#pragma once

#include "libs/controls.h"

#include <QMouseEvent>
#include <QString>
#include <functional>

namespace kiv::calculation::forms {

class ClickLabel : public libs::lbl
{
public:
    ClickLabel(const QString& caption, QWidget* parent, std::function<void()> click)
        : libs::lbl(caption, parent)
        , click_(std::move(click))
    {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton && click_)
            click_();
    }

private:
    std::function<void()> click_;
};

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
