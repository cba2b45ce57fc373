// Progress and stop of long work (rendering a long report, writing an export file): the work
// reports whole percents and asks between steps whether the user has asked it to stop. Both
// callbacks may be empty.
#pragma once

#include <functional>

namespace kiv::report {

struct Progress
{
    std::function<void(int percent)> on_percent;
    std::function<bool()> stop_requested;

    void report(int percent) const
    {
        if (on_percent)
            on_percent(percent < 0 ? 0 : percent > 100 ? 100 : percent);
    }
    void report(long long done, long long total) const
    {
        report(total <= 0 ? 100 : int(done * 100 / total));
    }
    bool should_stop() const { return stop_requested && stop_requested(); }

    // The same progress with this work's 0..100 % mapped onto from..to % of the whole.
    Progress part(int from, int to) const
    {
        Progress p;
        p.stop_requested = stop_requested;
        if (on_percent) {
            auto outer = on_percent;
            p.on_percent
                = [outer, from, to](int percent) { outer(from + (to - from) * percent / 100); };
        }
        return p;
    }
};

} // namespace kiv::report
