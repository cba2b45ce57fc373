/*
 * Puts one pair of functions, read and write, in front of the different places a control's value
 * can live in, and converts that value to and from the clerk's text. field() and property() build
 * the pair from a cursor or a Qt property and fix the value type at binding; custom() takes the
 * pair as given. A control reads the source, shows the result of value_to_text(), and sends typed
 * text through text_to_value() before writing. Text that can't be converted comes back as nullopt
 * with a reason, so nothing is written for it.
 */
#include "libs/control_source.h"

#include "platform/decimal/decimal.h"
#include "common/format.h"

#include <QDateTime>
#include <QObject>
#include <QVariant>

namespace kiv::libs {

using db::FieldType;
using db::Value;
using decimal::Decimal;

namespace {

// A type not listed here, a double or an invalid variant for instance, counts as text. Decimal is
// no built-in metatype with a constant id, so it can't be a case of the switch and is compared
// afterwards.
FieldType type_of_variant(const QVariant& v)
{
    switch (v.metaType().id()) {
    case QMetaType::QDate:
        return FieldType::date;
    case QMetaType::QDateTime:
        return FieldType::date_time;
    case QMetaType::Bool:
        return FieldType::logical;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return FieldType::integer;
    default:
        break;
    }
    if (v.metaType() == QMetaType::fromType<Decimal>())
        return FieldType::number;
    return FieldType::text;
}

Value variant_to_value(FieldType type, const QVariant& v)
{
    switch (type) {
    case FieldType::date:
        return Value(v.toDate());
    case FieldType::date_time:
        return Value(v.toDateTime());
    case FieldType::logical:
        return Value(v.toBool());
    case FieldType::integer:
        return Value(v.toLongLong());
    case FieldType::number:
        return Value(v.value<Decimal>());
    case FieldType::text:
    case FieldType::memo:
        break;
    }
    return Value(v.toString());
}

QVariant value_to_variant(FieldType type, const Value& v)
{
    switch (type) {
    case FieldType::date:
        return QVariant(v.date());
    case FieldType::date_time:
        return QVariant(v.date_time());
    case FieldType::logical:
        return QVariant(v.logical());
    case FieldType::integer:
        return QVariant(qlonglong(v.integer()));
    case FieldType::number:
        return QVariant::fromValue(v.number());
    case FieldType::text:
    case FieldType::memo:
        break;
    }
    return QVariant(v.text());
}

} // namespace

ControlSource ControlSource::field(db::Cursor cursor, const QString& field)
{
    const db::Field& decl = cursor.declaration().field_named(field);
    ControlSource s;
    s.type_ = decl.type;
    s.field_ = decl;
    // Only a number field carries its decimals over; other types keep -1.
    s.decimals_ = decl.type == FieldType::number ? decl.decimals : -1;
    const QString name = decl.name;
    // The closures hold their own Cursor object and the field's declared name, so they don't
    // depend on the arguments of this call.
    s.read_ = [cursor, name] { return cursor.value(name); };
    s.write_ = [cursor, name](const Value& v) mutable { cursor.replace(name, v); };
    return s;
}

ControlSource ControlSource::property(QObject* owner, const char* name)
{
    ControlSource s;
    const QByteArray prop(name);
    QPointer<QObject> guard(owner);
    // The owner must exist at this point, as it is asked for its property without a test. Later
    // calls go through the guard: once the owner is deleted, a read gives an empty Value and a
    // write does nothing.
    s.type_ = type_of_variant(owner->property(prop.constData()));
    const FieldType type = s.type_;
    s.read_ = [guard, prop, type] {
        return guard ? variant_to_value(type, guard->property(prop.constData())) : Value();
    };
    s.write_ = [guard, prop, type](const Value& v) {
        if (guard)
            guard->setProperty(prop.constData(), value_to_variant(type, v));
    };
    return s;
}

ControlSource ControlSource::custom(FieldType type, std::function<Value()> read,
    std::function<void(const Value&)> write, int decimals)
{
    ControlSource s;
    s.type_ = type;
    s.decimals_ = decimals;
    s.read_ = std::move(read);
    s.write_ = std::move(write);
    return s;
}

Value ControlSource::read() const
{
    // An unbound source reads as an empty Value, and a source without a write function ignores
    // writes, so callers need not test for either.
    return read_ ? read_() : Value();
}

void ControlSource::write(const Value& value) const
{
    if (write_)
        write_(value);
}

int ControlSource::automatic_max_length() const
{
    if (!is_set() || type_ != FieldType::text)
        return 0;
    if (field_)
        return field_->width;
    // A property holding "ABCDE" gives 5, whatever longer text it may get later; the length is
    // that of the moment of the call.
    return int(read().text().size());
}

QString value_to_text(FieldType type, const Value& value, int decimals)
{
    switch (type) {
    case FieldType::number:
        // An amount (a number with decimals) shows its thousands apart; codes and counts not.
        return decimals > 0 ? common::format_number_grouped(value.number(), decimals)
                            : common::format_number(value.number(), decimals);
    case FieldType::integer:
        return QString::number(value.integer());
    case FieldType::date:
        return common::format_date(value.date());
    case FieldType::date_time: {
        const QDateTime when = value.date_time();
        // An empty date and time gives an empty text, not a lone blank between two empty parts.
        if (!when.isValid())
            return {};
        return common::format_date(when.date()) + u' ' + common::format_time(when.time());
    }
    case FieldType::logical:
        return value.logical() ? QStringLiteral("Ano") : QStringLiteral("Ne");
    case FieldType::text:
    case FieldType::memo:
        break;
    }
    return value.text();
}

std::optional<Value> text_to_value(
    FieldType type, const QString& text, QString* error, int decimals)
{
    auto refuse = [error](const QString& why) -> std::optional<Value> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    // The trimmed copy serves the parsing only; text and memo values below return the untrimmed
    // input.
    const QString t = text.trimmed();
    switch (type) {
    case FieldType::number: {
        // An emptied number box means zero, not an error; the whole number below does the same.
        if (t.isEmpty())
            return Value(Decimal());
        QString why;
        const std::optional<Decimal> d = common::parse_number(t, decimals, &why);
        if (!d)
            return refuse(why);
        return Value(*d);
    }
    case FieldType::integer: {
        if (t.isEmpty())
            return Value(0);
        bool ok = false;
        const qlonglong n = t.toLongLong(&ok);
        if (!ok)
            return refuse(QStringLiteral("Zadaná hodnota není celé číslo."));
        return Value(n);
    }
    case FieldType::date: {
        const std::optional<QDate> d = common::parse_date(t);
        if (!d)
            return refuse(QStringLiteral("Zadané datum není platné."));
        return Value(*d);
    }
    case FieldType::date_time: {
        if (t.isEmpty())
            return Value(QDateTime());
        // The first blank parts date from time: in "05.03.2024 14:30" it is at index 10, the clock
        // text is "14:30", the form with seconds fails and "H:mm" gives the time. With no blank
        // the time stays 00:00.
        const qsizetype blank = t.indexOf(u' ');
        const std::optional<QDate> d = common::parse_date(blank < 0 ? t : t.left(blank));
        QTime time(0, 0);
        if (blank >= 0) {
            const QString clock = t.mid(blank + 1).trimmed();
            time = QTime::fromString(clock, QStringLiteral("H:mm:ss"));
            if (!time.isValid())
                time = QTime::fromString(clock, QStringLiteral("H:mm"));
        }
        // A null date is refused as well, because with a time typed it would make an invalid date
        // and time; the wholly empty text has already returned above.
        if (!d || d->isNull() || !time.isValid())
            return refuse(QStringLiteral("Zadané datum a čas nejsou platné."));
        return Value(QDateTime(*d, time));
    }
    case FieldType::logical: {
        const QString l = t.toLower();
        if (l == u"ano" || l == u"a" || l == u"1")
            return Value(true);
        // An empty text counts as Ne; upper and lower case are alike.
        if (l.isEmpty() || l == u"ne" || l == u"n" || l == u"0")
            return Value(false);
        return refuse(QStringLiteral("Zadejte Ano nebo Ne."));
    }
    case FieldType::text:
    case FieldType::memo:
        break;
    }
    // Texts are taken as typed; the database layer cuts them to width and drops trailing blanks.
    return Value(text);
}

} // namespace kiv::libs
