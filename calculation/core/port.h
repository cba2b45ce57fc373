// What a calculation says to the clerk and asks him: the calculation screen answers through
// its message port, a test through a script. Nothing here shows anything by itself.
#pragma once

#include <QString>

namespace kiv::calculation {

enum class MessageIcon { Stop, Information, Warning };

struct Message
{
    QString text;                           // lines separated by "\n"
    MessageIcon icon = MessageIcon::Stop;
    QString title = QStringLiteral("Hlášení");
    int timeout_seconds = 0;                // 0: stays until confirmed
};

class CalculationPort
{
public:
    virtual ~CalculationPort() = default;
    // A message with an OK button.
    virtual void show(const Message& message) = 0;
    // A question with Yes and No, No preselected; true for Yes.
    virtual bool ask(const Message& question) = 0;
};

} // namespace kiv::calculation
