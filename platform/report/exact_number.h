// The exact decimal numbers a report shows and adds up: a signed count of millionths in 64
// bits, so group, page and report sums equal the sum of the printed rows to the last haléř.
// Rounding for display is half away from zero.
#pragma once

#include <QString>
#include <QStringView>
#include <QVariant>
#include <cstdint>
#include <optional>

namespace kiv::report {

class ExactNumber
{
public:
    static constexpr std::int64_t one = 1'000'000;

    constexpr ExactNumber() = default;
    static constexpr ExactNumber from_units(std::int64_t millionths)
    {
        ExactNumber n;
        n.units_ = millionths;
        return n;
    }
    static ExactNumber from_whole(std::int64_t whole) { return from_units(whole * one); }

    // "-1234,56", "1234.56", " 12 "; more than six decimals are rounded half away from zero.
    // Nothing for an empty text or any other text.
    static std::optional<ExactNumber> parse(QStringView text);
    // A report value of a number column (see data_source.h): whole numbers, decimal texts,
    // doubles (rounded to six places), bool as 1/0; null and an empty text are zero. Nothing
    // for a text that is not a number or a value of another kind.
    static std::optional<ExactNumber> from_variant(const QVariant& value);

    constexpr std::int64_t units() const { return units_; }
    // Rounded half away from zero to `decimals` places (0..6).
    ExactNumber rounded(int decimals) const;

    // Czech display: decimal comma, exactly `decimals` places, thousands separated by a
    // no-break space when `grouping` ("-1 234,50"). A value that rounds to zero has no sign.
    QString to_czech(int decimals, bool grouping = false) const;
    // Machine text for files: point, exactly `decimals` places ("-1234.50").
    QString to_canonical(int decimals) const;

    ExactNumber& operator+=(ExactNumber other)
    {
        units_ += other.units_;
        return *this;
    }
    friend ExactNumber operator+(ExactNumber a, ExactNumber b) { return a += b; }
    friend constexpr bool operator==(ExactNumber, ExactNumber) = default;

private:
    std::int64_t units_ = 0;
};

} // namespace kiv::report
