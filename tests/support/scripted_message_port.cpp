/*
 * Keeps two separate lists: the answers a test queues, used up from the front, and the events
 * logged by the code under test, which stay until reset(). message_box(), input_box() and
 * wait_for_key() log their event first and then go through take(), so a call without an answer
 * still appears among the events. beep(), show_wait() and clear_wait() only log. One queue serves
 * boxes, input boxes and key waits alike, so their answers must be queued in the order in which
 * the calls will mix.
 */
#include "tests/support/scripted_message_port.h"

#include <QTest>

namespace kiv::testing {

using common::MessageAnswer;

ScriptedMessagePort& ScriptedMessagePort::answer(MessageAnswer answer)
{
    queue_.push_back({ PortEvent::Kind::box, answer, {} });
    return *this;
}

ScriptedMessagePort& ScriptedMessagePort::type(const QString& text)
{
    queue_.push_back({ PortEvent::Kind::input, MessageAnswer::ok, text });
    return *this;
}

// Queues a null text, the same result input_box() gives when no answer fits.
ScriptedMessagePort& ScriptedMessagePort::cancel_input()
{
    return type(QString());
}

ScriptedMessagePort& ScriptedMessagePort::press_key()
{
    queue_.push_back({ PortEvent::Kind::wait_for_key, MessageAnswer::ok, {} });
    return *this;
}

// Returns copies, so the list stays usable after reset().
std::vector<common::MessageRequest> ScriptedMessagePort::boxes() const
{
    std::vector<common::MessageRequest> out;
    for (const PortEvent& event : events_)
        if (event.kind == PortEvent::Kind::box)
            out.push_back(event.box);
    return out;
}

std::vector<common::InputRequest> ScriptedMessagePort::inputs() const
{
    std::vector<common::InputRequest> out;
    for (const PortEvent& event : events_)
        if (event.kind == PortEvent::Kind::input)
            out.push_back(event.input);
    return out;
}

QStringList ScriptedMessagePort::key_waits() const
{
    QStringList out;
    for (const PortEvent& event : events_)
        if (event.kind == PortEvent::Kind::wait_for_key)
            out << event.text;
    return out;
}

int ScriptedMessagePort::beeps() const
{
    return int(std::count_if(events_.begin(), events_.end(),
        [](const PortEvent& e) { return e.kind == PortEvent::Kind::beep; }));
}

// A failure already reported to Qt Test is not withdrawn.
void ScriptedMessagePort::reset()
{
    events_.clear();
    queue_.clear();
    unexpected_.clear();
}

// Looks only at the head of the queue. With press_key() queued before answer(), a box call fails
// and the key press stays at the head, blocking further boxes until a key wait takes it. `out` is
// written only on success.
bool ScriptedMessagePort::take(PortEvent::Kind kind, const QString& what, Answer& out)
{
    if (!queue_.empty() && queue_.front().kind == kind) {
        out = queue_.front();
        queue_.pop_front();
        return true;
    }
    unexpected_ << what;
    const QByteArray text = ("unexpected message: " + what).toUtf8();
    // qFail records the failure and returns, so execution goes on and the caller still needs a
    // result to give.
    QTest::qFail(text.constData(), __FILE__, __LINE__);
    return false;
}

MessageAnswer ScriptedMessagePort::message_box(const common::MessageRequest& request)
{
    PortEvent event;
    event.kind = PortEvent::Kind::box;
    event.box = request;
    // Logged before the checks below, so boxes() includes a question that fails them.
    events_.push_back(event);
    // A question whose Yes deletes must keep the data on Enter.
    if (request.destructive && request.default_button != common::keeping_button(request.buttons))
        QTest::qFail(
            ("destructive question with a default that does not keep the data: " + request.text)
                .toUtf8()
                .constData(),
            __FILE__, __LINE__);
    Answer answer;
    // Without a fitting answer the box counts as closed, with whatever answer its buttons give for
    // that.
    if (!take(PortEvent::Kind::box,
            QStringLiteral("box \"%1\": %2").arg(request.title, request.text), answer))
        return common::close_answer(request.buttons);
    return answer.box;
}

void ScriptedMessagePort::beep()
{
    events_.push_back({ PortEvent::Kind::beep, {}, {}, {} });
}

void ScriptedMessagePort::show_wait(const QString& text)
{
    events_.push_back({ PortEvent::Kind::show_wait, {}, {}, text });
}

void ScriptedMessagePort::clear_wait()
{
    events_.push_back({ PortEvent::Kind::clear_wait, {}, {}, {} });
}

void ScriptedMessagePort::wait_for_key(const QString& text)
{
    events_.push_back({ PortEvent::Kind::wait_for_key, {}, {}, text });
    Answer answer;
    // The result can be ignored: there is nothing to return, and take() has already reported a
    // missing key press.
    take(PortEvent::Kind::wait_for_key, QStringLiteral("wait for a key: ") + text, answer);
}

QString ScriptedMessagePort::input_box(const common::InputRequest& request)
{
    PortEvent event;
    event.kind = PortEvent::Kind::input;
    event.input = request;
    events_.push_back(event);
    Answer answer;
    if (!take(PortEvent::Kind::input,
            QStringLiteral("input box \"%1\": %2").arg(request.title, request.prompt), answer))
        return {};
    return answer.text;
}

} // namespace kiv::testing
