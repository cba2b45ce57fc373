// The calculation's port on the program's message port: messages as OK boxes, questions as
// Yes/No boxes with No preselected, icons and time-outs as the calculation gives them.
#pragma once

#include "calculation/core/port.h"
#include "common/message_port.h"

namespace kiv::calculation {

class MessagePortAdapter : public CalculationPort
{
public:
    explicit MessagePortAdapter(kiv::common::MessagePort& port) : port_(port) { }
    void show(const Message& m) override;
    bool ask(const Message& m) override;

private:
    kiv::common::MessagePort& port_;
};

} // namespace kiv::calculation
