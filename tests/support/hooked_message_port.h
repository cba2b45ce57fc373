// A scripted message port whose next box may first run a step of another PC, as when the other
// user acts while this one reads the question. The step runs once and is then cleared.
#pragma once

#include "tests/support/scripted_message_port.h"

#include <functional>
#include <utility>

namespace kiv::testing {

class HookedMessagePort : public ScriptedMessagePort
{
public:
    std::function<void(const common::MessageRequest&)> on_box;
    common::MessageAnswer message_box(const common::MessageRequest& request) override
    {
        if (on_box) {
            auto hook = std::move(on_box);
            on_box = {};
            hook(request);
        }
        return ScriptedMessagePort::message_box(request);
    }
};

} // namespace kiv::testing
