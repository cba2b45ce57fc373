// The clock as a port: the program asks it for the current date and time, tests fix it.
#pragma once

#include <QDateTime>

namespace kiv::common {

class Clock
{
public:
    virtual ~Clock() = default;
    // Local date and time, whole seconds.
    virtual QDateTime now() const = 0;
    QDate today() const { return now().date(); }
};

class SystemClock : public Clock
{
public:
    QDateTime now() const override
    {
        QDateTime when = QDateTime::currentDateTime();
        when.setTime(QTime(when.time().hour(), when.time().minute(), when.time().second()));
        return when;
    }
};

} // namespace kiv::common
