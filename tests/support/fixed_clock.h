// A clock that stands still until the test moves it.
#pragma once

#include "common/clock.h"

namespace kiv::testing {

class FixedClock : public common::Clock
{
public:
    explicit FixedClock(QDateTime when = QDateTime(QDate(2024, 3, 15), QTime(10, 30, 0)))
        : when_(std::move(when))
    {
    }
    QDateTime now() const override { return when_; }
    void set(const QDateTime& when) { when_ = when; }
    void advance_seconds(int seconds) { when_ = when_.addSecs(seconds); }

private:
    QDateTime when_;
};

} // namespace kiv::testing
