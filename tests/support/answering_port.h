// A message port for runs without a clerk: Yes to every question, OK to every other box, and one
// given text typed into every input box.
#pragma once

#include "common/message_port.h"

namespace kiv::testing {

class AnsweringPort : public common::MessagePort
{
public:
    explicit AnsweringPort(QString typed = {})
        : typed_(std::move(typed))
    {
    }
    common::MessageAnswer message_box(const common::MessageRequest& r) override
    {
        return r.buttons == common::MessageButtons::yes_no ? common::MessageAnswer::yes
                                                           : common::MessageAnswer::ok;
    }
    void beep() override { }
    void show_wait(const QString&) override { }
    void clear_wait() override { }
    void wait_for_key(const QString&) override { }
    QString input_box(const common::InputRequest&) override { return typed_; }

private:
    QString typed_;
};

} // namespace kiv::testing
