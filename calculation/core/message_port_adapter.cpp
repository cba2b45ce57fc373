#include "calculation/core/message_port_adapter.h"

namespace kiv::calculation {

namespace {
kiv::shared::MessageIcon icon_of(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Stop:
        return kiv::shared::MessageIcon::stop;
    case MessageIcon::Information:
        return kiv::shared::MessageIcon::information;
    case MessageIcon::Warning:
        return kiv::shared::MessageIcon::warning;
    }
    return kiv::shared::MessageIcon::none;
}
} // namespace

void MessagePortAdapter::show(const Message& m)
{
    port_.message(m.text, m.title, icon_of(m.icon), kiv::shared::MessageButtons::ok, 1,
                  m.timeout_seconds);
}

bool MessagePortAdapter::ask(const Message& m)
{
    return port_.message(m.text, m.title, icon_of(m.icon), kiv::shared::MessageButtons::yes_no, 2,
                         m.timeout_seconds)
        == kiv::shared::MessageAnswer::yes;
}

} // namespace kiv::calculation
