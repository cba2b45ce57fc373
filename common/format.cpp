#include "common/format.h"

#include <QStringList>
#include <QTime>

namespace kiv::common {

QString format_number(Decimal value, int places)
{
    return value.to_text(places);
}

QString format_amount_kc(Decimal value, int places)
{
    return value.to_text(places) + QStringLiteral(" Kč");
}

QString format_date(const QDate& date)
{
    if (!date.isValid())
        return QString();
    return date.toString(QStringLiteral("dd.MM.yyyy"));
}

QString format_time(const QTime& time)
{
    if (!time.isValid())
        return QString();
    return time.toString(QStringLiteral("HH:mm:ss"));
}

std::optional<QDate> parse_date(QStringView text)
{
    const QString t = text.trimmed().toString();
    QString digits_only = t;
    digits_only.remove(u'.').remove(u' ');
    if (digits_only.isEmpty())
        return QDate();
    const QStringList parts = t.split(u'.');
    if (parts.size() != 3)
        return std::nullopt;
    int values[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i) {
        const QString p = parts[i].trimmed();
        if (p.isEmpty() || p.size() > (i == 2 ? 4 : 2))
            return std::nullopt;
        bool ok = false;
        values[i] = p.toInt(&ok);
        if (!ok || values[i] < 0)
            return std::nullopt;
        if (i == 2 && p.size() != 4)
            return std::nullopt;
    }
    const QDate d(values[2], values[1], values[0]);
    if (!d.isValid())
        return std::nullopt;
    return d;
}

} // namespace kiv::common
