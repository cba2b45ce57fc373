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
    case MessageButtons::retry_cancel:
        return MessageAnswer::cancel;
    }
    return MessageAnswer::cancel;
}

} // namespace kiv::common
