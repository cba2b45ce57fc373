// The message port: every message box, question, input box, wait window and beep of the program
// goes through it. The Qt implementation (libs) shows them; the scripted one (tests/support)
// records them and gives queued answers. Time-outs are in whole seconds, 0 meaning none.
#pragma once

#include <QString>

namespace kiv::common {

enum class MessageIcon { none, stop, question, warning, information };

// Button sets in the order their buttons stand; the default button is counted from 1.
enum class MessageButtons {
    ok,
    ok_cancel,
    abort_retry_ignore,
    yes_no_cancel,
    yes_no,
    retry_cancel
};

enum class MessageAnswer { ok, cancel, abort, retry, ignore, yes, no, timed_out };

struct MessageRequest
{
    QString text;
    QString title;
    MessageIcon icon = MessageIcon::none;
    MessageButtons buttons = MessageButtons::ok;
    int default_button = 1;
    int timeout_seconds = 0;
    // Yes (or OK) deletes or overwrites data: the button that keeps them is the default, whatever
    // default_button says, so that a stray Enter loses nothing.
    bool destructive = false;
};

struct InputRequest
{
    QString prompt;
    QString title;
    QString default_text;
    // Typed characters are shown as asterisks (passwords).
    bool masked = false;
    // The caption of the cancel button; empty gives the port's own ("Storno").
    QString cancel_caption = {};
};

class MessagePort
{
public:
    virtual ~MessagePort() = default;

    // Shows the box and waits for an answer; Esc or the close box gives close_answer().
    // A time-out gives MessageAnswer::timed_out.
    virtual MessageAnswer message_box(const MessageRequest& request) = 0;
    virtual void beep() = 0;
    // A wait window that stays while the program goes on, until the next one or clear_wait().
    virtual void show_wait(const QString& text) = 0;
    virtual void clear_wait() = 0;
    // A wait window that holds the program until the user presses a key or clicks.
    virtual void wait_for_key(const QString& text) = 0;
    // The text typed; cancelling the box gives an empty text.
    virtual QString input_box(const InputRequest& request) = 0;

    // Shorthand for the common box.
    MessageAnswer message(const QString& text, const QString& title, MessageIcon icon,
        MessageButtons buttons = MessageButtons::ok, int default_button = 1,
        int timeout_seconds = 0)
    {
        return message_box({ text, title, icon, buttons, default_button, timeout_seconds });
    }
    // A question whose Yes deletes or overwrites data ("Ano" / "Ne", "Ne" the default): true for
    // Yes only.
    bool confirm_destructive(
        const QString& text, const QString& title, MessageIcon icon, int timeout_seconds = 0)
    {
        return message_box(
                   destructive_request(text, title, icon, MessageButtons::yes_no, timeout_seconds))
            == MessageAnswer::yes;
    }
    // The request of such a question with any set of buttons, the keeping one its default.
    static MessageRequest destructive_request(const QString& text, const QString& title,
        MessageIcon icon, MessageButtons buttons, int timeout_seconds = 0);
};

// The number of buttons of a set (1 to 3).
int button_count(MessageButtons buttons);
// The answer of the n-th button (from 1) of a set.
MessageAnswer button_answer(MessageButtons buttons, int number);
// The number (from 1) of the button that keeps the data: No, else Cancel, else the last one.
int keeping_button(MessageButtons buttons);
// The default button a port shows: the keeping one for a destructive question.
int shown_default_button(const MessageRequest& request);
// The answer of Esc or the close box: cancel when the set has it, No of Yes/No, Abort of
// Abort/Retry/Ignore, Ok of Ok.
MessageAnswer close_answer(MessageButtons buttons);

} // namespace kiv::common
