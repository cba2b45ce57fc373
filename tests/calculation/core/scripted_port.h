// The calculation port of the tests: records what the calculation shows and asks, and answers
// the questions from a queue. A question with no answer left is answered No and recorded as
// unexpected.
#pragma once

#include "calculation/core/port.h"

#include <QStringList>

#include <deque>

namespace kiv::calculation::test {

class ScriptedPort : public CalculationPort
{
public:
    explicit ScriptedPort(std::deque<bool> answers = {}) : answers_(std::move(answers)) { }

    void show(const Message& m) override { shown.append(m.text); messages.push_back(m); }
    bool ask(const Message& m) override
    {
        asked.append(m.text);
        messages.push_back(m);
        if (answers_.empty()) {
            unexpected.append(m.text);
            return false;
        }
        const bool a = answers_.front();
        answers_.pop_front();
        return a;
    }
    // The first line of every message and question, trimmed, in order.
    QStringList first_lines() const
    {
        QStringList lines;
        for (const Message& m : messages)
            lines.append(m.text.section(u'\n', 0, 0).trimmed());
        return lines;
    }

    QStringList shown, asked, unexpected;
    std::vector<Message> messages;

private:
    std::deque<bool> answers_;
};

} // namespace kiv::calculation::test
