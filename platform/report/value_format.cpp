/*
 * Turns a report value into the text and the raw form of a printed cell. format_value takes the
 * kind of output from the layout's format, or from the column type when the format is automatic,
 * reads the value with number_of or date_of, and hands numbers on to format_number. The readers
 * keep an empty value apart from one of the wrong kind: an empty number prints as zero and an
 * empty date as blank, while a wrong kind ends in false with an error text.
 */
#include "platform/report/value_format.h"

#include <QDate>
#include <QDateTime>
#include <algorithm>
#include <cstdint>
#include <stdexcept>

namespace kiv::report {
namespace {

using decimal::Decimal;

// Units are millionths, so the search starts at six places and drops one for each trailing zero:
// 12.5 is 12500000 units, loses five zeros and needs 1 place. Zero runs down to 0 places.
int needed_decimals(Decimal n)
{
    std::int64_t units = n.units() < 0 ? -n.units() : n.units();
    int decimals = 6;
    while (decimals > 0 && units % 10 == 0) {
        units /= 10;
        --decimals;
    }
    return decimals;
}

// Three outcomes: a valid date, an invalid QDate for an empty value, and nothing for a value that
// is no date. Callers must test both the optional and isValid().
std::optional<QDate> date_of(const QVariant& value)
{
    if (value.isNull())
        return QDate();
    switch (value.typeId()) {
    case QMetaType::QDate:
        return value.toDate();
    case QMetaType::QDateTime:
        return value.toDateTime().date();
    case QMetaType::QString: {
        const QString text = value.toString().trimmed();
        if (text.isEmpty())
            return QDate();
        // Only the first ten characters are read, so 2024-03-05T10:20 gives its date and the time
        // is dropped.
        const QDate date = QDate::fromString(text.left(10), Qt::ISODate);
        if (!date.isValid())
            return std::nullopt;
        return date;
    }
    default:
        return std::nullopt;
    }
}

QString trimmed_right(QString text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1).isSpace())
        --end;
    text.truncate(end);
    return text;
}

} // namespace

std::optional<Decimal> number_of(const QVariant& value)
{
    if (value.isNull())
        return Decimal();
    // Decimal has no case in the switch below, where it would end in the default as not a number.
    if (value.metaType() == QMetaType::fromType<Decimal>())
        return value.value<Decimal>();
    try {
        switch (value.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Long:
            return Decimal(value.toLongLong());
        case QMetaType::ULongLong:
        case QMetaType::ULong:
            // Above INT64_MAX the cast would turn the value negative, so it is refused.
            if (value.toULongLong() > std::uint64_t(INT64_MAX))
                return std::nullopt;
            return Decimal(std::int64_t(value.toULongLong()));
        case QMetaType::Bool:
            return Decimal(value.toBool() ? 1 : 0);
        case QMetaType::Double:
        case QMetaType::Float:
            // Fixed-point text with six places has no exponent and rounds binary noise away: 0.1 +
            // 0.2 arrives as 0.300000.
            return Decimal::parse(QString::number(value.toDouble(), 'f', 6));
        case QMetaType::QString:
        case QMetaType::QByteArray: {
            const QString text = value.toString();
            if (text.trimmed().isEmpty())
                return Decimal();
            return Decimal::parse(text);
        }
        default:
            return std::nullopt;
        }
    } catch (const std::overflow_error&) {
        return std::nullopt;
    }
}

QString czech_number_text(Decimal value, int decimals, bool grouping)
{
    QString text = value.to_text(std::clamp(decimals, 0, 6));
    if (grouping) {
        qsizetype end = text.indexOf(u',');
        if (end < 0)
            end = text.size();
        const qsizetype begin = text.startsWith(u'-') ? 1 : 0;
        // Works from the right, so an insertion does not shift the places still to come. In
        // "-1234567,50" the comma is at 8: separators go in at 5 and then at 2, giving "-1 234
        // 567,50". The test against `begin` keeps one from landing right after the sign, as in
        // "-123,00".
        for (qsizetype pos = end - 3; pos > begin; pos -= 3)
            text.insert(pos, QChar(0x00A0));
    }
    return text;
}

QString canonical_number_text(Decimal value, int decimals)
{
    return value.to_text(std::clamp(decimals, 0, 6)).replace(u',', u'.');
}

FormattedValue format_number(Decimal value, int decimals, bool kc, bool grouping)
{
    // Settled before the texts are made: their clamp would turn -1 into 0 places and lose the
    // fraction.
    if (decimals < 0)
        decimals = needed_decimals(value);
    FormattedValue out;
    out.kind = CellKind::number;
    out.decimals = decimals;
    out.kc = kc;
    out.grouping = grouping;
    out.raw = canonical_number_text(value, decimals);
    out.text = czech_number_text(value, decimals, grouping);
    if (kc)
        out.text += QStringLiteral(" Kč");
    return out;
}

ColumnType variable_type(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return ColumnType::integer;
    case QMetaType::Double:
    case QMetaType::Float:
        return ColumnType::number;
    case QMetaType::QDate:
        return ColumnType::date;
    case QMetaType::QDateTime:
        return ColumnType::date_time;
    case QMetaType::Bool:
        return ColumnType::logical;
    default:
        return ColumnType::text;
    }
}

bool format_value(const QVariant& value, ColumnType type, int column_decimals,
    const ValueFormat& format, FormattedValue& out, QString& error)
{
    FormatKind kind = format.kind;
    if (kind == FormatKind::automatic) {
        switch (type) {
        case ColumnType::text:
            kind = FormatKind::text;
            break;
        case ColumnType::number:
        case ColumnType::integer:
            kind = FormatKind::number;
            break;
        case ColumnType::date:
            kind = FormatKind::date;
            break;
        case ColumnType::date_time:
            kind = FormatKind::date_time;
            break;
        case ColumnType::logical:
            kind = FormatKind::logical;
            break;
        }
    }
    out = FormattedValue();
    switch (kind) {
    case FormatKind::automatic:
    case FormatKind::text:
        if (value.typeId() == QMetaType::QDate)
            out.text = value.toDate().toString(QStringLiteral("dd.MM.yyyy"));
        else
            out.text = trimmed_right(value.toString());
        return true;
    case FormatKind::number:
    case FormatKind::amount_kc: {
        const auto number = number_of(value);
        if (!number) {
            error = QStringLiteral("hodnota „%1“ není číslo").arg(value.toString());
            return false;
        }
        const bool kc = kind == FormatKind::amount_kc;
        // The layout's own decimals win, then 2 for an amount, 0 for an integer column, and
        // otherwise the column's. A negative column value passes through to format_number, which
        // then finds the places itself.
        int decimals = format.decimals.value_or(kc ? 2
                : type == ColumnType::integer      ? 0
                                                   : column_decimals);
        out = format_number(*number, decimals, kc, format.grouping);
        return true;
    }
    case FormatKind::date: {
        const auto date = date_of(value);
        if (!date) {
            error = QStringLiteral("hodnota „%1“ není datum").arg(value.toString());
            return false;
        }
        // An empty date leaves the cell as blank text without a raw value; only a real date is
        // marked as one.
        if (date->isValid()) {
            out.text = date->toString(QStringLiteral("dd.MM.yyyy"));
            out.kind = CellKind::date;
            out.raw = date->toString(Qt::ISODate);
        }
        return true;
    }
    case FormatKind::date_time: {
        QDateTime when;
        if (value.typeId() == QMetaType::QDateTime)
            when = value.toDateTime();
        else if (value.typeId() == QMetaType::QString && !value.toString().trimmed().isEmpty())
            when = QDateTime::fromString(value.toString().trimmed(), Qt::ISODate);
        else if (const auto date = date_of(value); date && date->isValid())
            when = date->startOfDay();
        // An empty value is allowed here and prints blank; only a non-blank one without a valid
        // time is an error.
        if (!when.isValid() && !value.isNull() && !value.toString().trimmed().isEmpty()) {
            error = QStringLiteral("hodnota „%1“ není datum a čas").arg(value.toString());
            return false;
        }
        if (when.isValid())
            out.text = when.toString(QStringLiteral("dd.MM.yyyy hh:mm"));
        return true;
    }
    case FormatKind::logical: {
        bool truth = false;
        // Texts are matched without regard to case or outer blanks, and one outside this list, the
        // empty text included, prints "Ne". A null value does too, as toBool() gives false.
        if (value.typeId() == QMetaType::QString) {
            const QString t = value.toString().trimmed().toLower();
            truth = t == u"1" || t == u"t" || t == u"true" || t == u"y" || t == u"a";
        } else {
            truth = value.toBool();
        }
        out.text = truth ? QStringLiteral("Ano") : QStringLiteral("Ne");
        return true;
    }
    }
    return true;
}

} // namespace kiv::report
