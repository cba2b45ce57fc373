/*
 * Settles what each button of a message box answers, which button keeps the user's data and what
 * closing the box means. The keeping button is found by asking button_answer for each number up to
 * button_count, so those two must agree for every set.
 */
#include "common/message_port.h"

namespace kiv::common {

int button_count(MessageButtons buttons)
{
    switch (buttons) {
    case MessageButtons::ok:
        return 1;
    case MessageButtons::ok_cancel:
    case MessageButtons::yes_no:
    case MessageButtons::retry_cancel:
        return 2;
    case MessageButtons::abort_retry_ignore:
    case MessageButtons::yes_no_cancel:
        return 3;
    }
    return 1;
}

// A number outside the set is not refused but gets the first button's answer: 0 or 5 on yes_no
// gives yes.
MessageAnswer button_answer(MessageButtons buttons, int number)
{
    using A = MessageAnswer;
    switch (buttons) {
    case MessageButtons::ok:
        return A::ok;
    case MessageButtons::ok_cancel:
        return number == 2 ? A::cancel : A::ok;
    case MessageButtons::abort_retry_ignore:
        return number == 3 ? A::ignore : number == 2 ? A::retry : A::abort;
    case MessageButtons::yes_no_cancel:
        return number == 3 ? A::cancel : number == 2 ? A::no : A::yes;
    case MessageButtons::yes_no:
        return number == 2 ? A::no : A::yes;
    case MessageButtons::retry_cancel:
        return number == 2 ? A::cancel : A::retry;
    }
    return A::ok;
}

int keeping_button(MessageButtons buttons)
{
    const int count = button_count(buttons);
    // The whole set is searched for No before Cancel, so yes_no_cancel gives 2 rather than 3.
    // abort_retry_ignore has neither and falls through to its last button, 3.
    for (const MessageAnswer keeps : { MessageAnswer::no, MessageAnswer::cancel })
        for (int number = 1; number <= count; ++number)
            if (button_answer(buttons, number) == keeps)
                return number;
    return count;
}

int shown_default_button(const MessageRequest& request)
{
    return request.destructive ? keeping_button(request.buttons) : request.default_button;
}

MessageRequest MessagePort::destructive_request(const QString& text, const QString& title,
    MessageIcon icon, MessageButtons buttons, int timeout_seconds)
{
    // The values are matched by position and must follow the field order of MessageRequest.
    MessageRequest request { text, title, icon, buttons, keeping_button(buttons), timeout_seconds };
    request.destructive = true;
    return request;
}

MessageAnswer close_answer(MessageButtons buttons)
{
    switch (buttons) {
    case MessageButtons::ok:
        return MessageAnswer::ok;
    case MessageButtons::yes_no:
        return MessageAnswer::no;
    case MessageButtons::abort_retry_ignore:
        return MessageAnswer::abort;
    case MessageButtons::ok_cancel:
    case MessageButtons::yes_no_cancel:
    // For yes_no_cancel this differs from the keeping button: Esc answers cancel, while the
    // default of a destructive question is No.
    case MessageButtons::retry_cancel:
        return MessageAnswer::cancel;
    }
    return MessageAnswer::cancel;
}

} // namespace kiv::common
