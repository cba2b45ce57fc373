/*
 * Forwards the calculation's messages and questions to the program's message port, translating the
 * icons on the way.
 */
#include "calculation/core/message_port_adapter.h"

namespace kiv::calculation {

namespace {
kiv::common::MessageIcon icon_of(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Stop:
        return kiv::common::MessageIcon::stop;
    case MessageIcon::Information:
        return kiv::common::MessageIcon::information;
    case MessageIcon::Warning:
        return kiv::common::MessageIcon::warning;
    }
    // Reached by a value that none of the cases names.
    return kiv::common::MessageIcon::none;
}
} // namespace

void MessagePortAdapter::show(const Message& m)
{
    port_.message(m.text, m.title, icon_of(m.icon), kiv::common::MessageButtons::ok, 1,
                  m.timeout_seconds);
}

bool MessagePortAdapter::ask(const Message& m)
{
    // The 2 preselects the second button, No; any answer but yes gives false.
    return port_.message(m.text, m.title, icon_of(m.icon), kiv::common::MessageButtons::yes_no, 2,
                         m.timeout_seconds)
        == kiv::common::MessageAnswer::yes;
}

} // namespace kiv::calculation
