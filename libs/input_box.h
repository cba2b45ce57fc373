// RBINPUTBOX asks for one value (a number, a date or a text) and gives it back in the type of its
// default: a decimal::Decimal for a number or an amount (given as a whole number or a Decimal,
// never a binary float), a QDate for a date, a QString for a text (without trailing blanks). Cancel
// gives the empty value of that type (0, the empty date, an empty text), which is also what an
// emptied field gives. Arguments of an unusable type take their defaults: prompt "Enter the value",
// title "Input Box", an empty text as the default. The box goes through the message port, with
// the buttons "OK" and "Cancel"; a password character makes the typing masked. The position, the
// format and the input mask have no place in the port's box and are not used.
#pragma once

#include <QVariant>

namespace kiv::common {
class MessagePort;
}

namespace kiv::libs {

QVariant RBINPUTBOX(common::MessagePort& messages, const QVariant& prompt = {},
    const QVariant& title = {}, const QVariant& default_value = {}, const QVariant& left = {},
    const QVariant& top = {}, const QVariant& format = {}, const QVariant& input_mask = {},
    const QVariant& password_char = {});

} // namespace kiv::libs
