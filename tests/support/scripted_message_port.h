// The message port of the tests: records every call in order and answers from a queue the test
// fills beforehand. A box, input box or key wait that finds no answer of its kind at the head
// of the queue fails the running test at once and is listed in unexpected().
#pragma once

#include "common/message_port.h"

#include <QString>
#include <QStringList>
#include <deque>
#include <vector>

namespace kiv::testing {

struct PortEvent
{
    enum class Kind { box, beep, show_wait, clear_wait, wait_for_key, input };
    Kind kind = Kind::box;
    common::MessageRequest box; // Kind::box
    common::InputRequest input; // Kind::input
    QString text; // wait texts
};

class ScriptedMessagePort : public common::MessagePort
{
public:
    // Queue the answers, in the order the calls will come.
    ScriptedMessagePort& answer(common::MessageAnswer answer);
    ScriptedMessagePort& type(const QString& text); // the text typed into the next input box
    ScriptedMessagePort& cancel_input(); // the next input box is cancelled
    ScriptedMessagePort& press_key(); // ends the next key wait

    const std::vector<PortEvent>& events() const { return events_; }
    std::vector<common::MessageRequest> boxes() const;
    std::vector<common::InputRequest> inputs() const;
    QStringList key_waits() const;
    int beeps() const;
    // Calls that came without a queued answer, described.
    const QStringList& unexpected() const { return unexpected_; }
    // Answers queued but never asked for.
    int unused_answers() const { return int(queue_.size()); }
    // Forgets events, answers and unexpected calls.
    void reset();

    common::MessageAnswer message_box(const common::MessageRequest& request) override;
    void beep() override;
    void show_wait(const QString& text) override;
    void clear_wait() override;
    void wait_for_key(const QString& text) override;
    QString input_box(const common::InputRequest& request) override;

private:
    struct Answer
    {
        PortEvent::Kind kind;
        common::MessageAnswer box = common::MessageAnswer::ok;
        QString text;
    };
    bool take(PortEvent::Kind kind, const QString& what, Answer& out);

    std::vector<PortEvent> events_;
    std::deque<Answer> queue_;
    QStringList unexpected_;
};

} // namespace kiv::testing
