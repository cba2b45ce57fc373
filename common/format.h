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
// "1 234 567,89": like format_number, with the thousands of the whole part separated by
// no-break spaces, as number boxes show an amount.
QString format_number_grouped(Decimal value, int places = -1);
// "1234,50 Kč".
QString format_amount_kc(Decimal value, int places = 2);
// "05.03.2007"; the empty (null) date gives an empty text.
QString format_date(const QDate& date);
// "14:05:09".
QString format_time(const QTime& time);
// Accepts "5.3.2007", "05.03.2007", "05032007", blanks around; an empty text or "  .  .    " gives a null
// date. Returns nothing for a text that is not a real date.
std::optional<QDate> parse_date(QStringView text);

inline constexpr const char16_t* number_not_a_number = u"Zadaná hodnota není číslo.";
inline constexpr const char16_t* number_too_many_decimals
    = u"Zadaná hodnota má příliš mnoho desetinných míst.";

// A number as a clerk types it: a decimal comma or point, a sign, and blanks or no-break
// spaces between the thousands ("1 234 567,89"; every group after the first has three
// digits). More decimals than `decimals` (-1: as many as an amount holds) are refused rather
// than rounded, except trailing zeros. Nothing for a refused text, the Czech reason in `error`.
// An empty text is refused as no number; callers decide what an empty box means.
std::optional<Decimal> parse_number(QStringView text, int decimals = -1, QString* error = nullptr);

// The employee number a text typed into a find-by-number prompt means: its leading digits
// (at most nine), 0 without any.
int typed_number(const QString& text);

} // namespace kiv::common
