/*
 * Asks for one value through the message port and turns the typed text back into the type of the
 * default. typed_default settles the kind first, and that kind then decides how the default is
 * shown, how the answer is parsed and which empty value stands in for an unusable answer. The
 * caller cannot tell a cancelled box from an emptied field.
 */
#include "libs/input_box.h"

#include "platform/decimal/decimal.h"
#include "common/format.h"
#include "common/message_port.h"

#include <QDate>

namespace kiv::libs {

using decimal::Decimal;

namespace {

enum class Kind { text, number, date };

bool is_text(const QVariant& v)
{
    return v.metaType().id() == QMetaType::QString;
}

// The default's kind and value; a default of any other type is an empty text.
std::pair<Kind, QVariant> typed_default(const QVariant& v)
{
    // The integer types are all widened to a Decimal, so the number branches deal with one type. A
    // double is not listed and falls through to the empty text, as does an omitted default.
    switch (v.metaType().id()) {
    case QMetaType::QString:
        return { Kind::text, v };
    case QMetaType::QDate:
        return { Kind::date, v };
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return { Kind::number, QVariant::fromValue(Decimal(v.toLongLong())) };
    default:
        break;
    }
    // Compared outside the switch because a type that is not built into Qt has no constant id to
    // use as a case label.
    if (v.metaType() == QMetaType::fromType<Decimal>())
        return { Kind::number, v };
    return { Kind::text, QVariant(QString()) };
}

QVariant empty_value(Kind kind)
{
    switch (kind) {
    case Kind::number:
        return QVariant::fromValue(Decimal());
    case Kind::date:
        return QVariant(QDate());
    case Kind::text:
        break;
    }
    return QVariant(QString());
}

QString shown(Kind kind, const QVariant& value)
{
    switch (kind) {
    case Kind::number:
        return value.value<Decimal>().to_text();
    case Kind::date:
        return common::format_date(value.toDate());
    case Kind::text:
        break;
    }
    return value.toString();
}

} // namespace

QVariant RBINPUTBOX(common::MessagePort& port, const QVariant& prompt, const QVariant& title,
    const QVariant& default_value, const QVariant& /*left*/, const QVariant& /*top*/,
    const QVariant& /*format*/, const QVariant& /*input_mask*/, const QVariant& password_char)
{
    const QString prompt_text
        = is_text(prompt) ? prompt.toString() : QStringLiteral("Enter the value");
    const QString title_text = is_text(title) ? title.toString() : QStringLiteral("Input Box");
    const auto [kind, value] = typed_default(default_value);
    // Only whether there is a password character reaches the port, not which one; a blank counts
    // as none.
    const bool masked = is_text(password_char) && !password_char.toString().trimmed().isEmpty();

    const QString answer = port.input_box({ prompt_text.trimmed(), title_text.trimmed(),
        shown(kind, value), masked, QStringLiteral("Cancel") });

    switch (kind) {
    case Kind::number: {
        // Tested before parsing, so that a cancelled or emptied box gives 0 without the message
        // about a bad number.
        if (answer.trimmed().isEmpty())
            return empty_value(kind);
        if (const std::optional<Decimal> n = common::parse_number(answer))
            return QVariant::fromValue(*n);
        port.message(QStringLiteral("Zadaná hodnota není číslo."), QStringLiteral("Hlášení"),
            common::MessageIcon::information);
        return empty_value(kind);
    }
    case Kind::date: {
        if (const std::optional<QDate> d = common::parse_date(answer))
            return QVariant(*d);
        port.message(QStringLiteral("Zadané datum není platné."), QStringLiteral("Hlášení"),
            common::MessageIcon::information);
        return empty_value(kind);
    }
    case Kind::text:
        break;
    }
    // Leading blanks stay: "  ab  " becomes "  ab".
    QString text = answer;
    while (text.endsWith(u' '))
        text.chop(1);
    return QVariant(text);
}

} // namespace kiv::libs
