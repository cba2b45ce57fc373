// How numbers, amounts and dates are shown and typed: decimal comma, " Kč" after amounts,
// dates day first with a four-digit year separated by points (dd.mm.yyyy).
#pragma once

#include "platform/decimal/decimal.h"

#include <QDate>
#include <QString>
#include <QStringView>

#include <optional>

namespace kiv::common {

using decimal::Decimal;

// "1234,5" with places < 0 (as many decimals as the value has), or exactly `places` decimals.
QString format_number(Decimal value, int places = -1);
// "1234,50 Kč".
QString format_amount_kc(Decimal value, int places = 2);
// "05.03.2007"; the empty (null) date gives an empty text.
QString format_date(const QDate& date);
// "14:05:09".
QString format_time(const QTime& time);
// Accepts "5.3.2007", "05.03.2007", blanks around; an empty text or "  .  .    " gives a null
// date. Returns nothing for a text that is not a real date.
std::optional<QDate> parse_date(QStringView text);

} // namespace kiv::common
