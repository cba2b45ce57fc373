// A label that answers a click (with a hand cursor), also while its container is read-only:
// the calculation screens' "P.M.", the record screens' help and link labels.
#pragma once

#include "libs/controls.h"

#include <QMouseEvent>
#include <QString>
#include <functional>

namespace kiv::libs {

class ClickLabel : public lbl
{
public:
    ClickLabel(const QString& caption, QWidget* parent, std::function<void()> click)
        : lbl(caption, parent)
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

} // namespace kiv::libs
