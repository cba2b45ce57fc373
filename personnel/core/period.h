// The payroll period `vo`: six characters, two digits of the month ("01" to "12", or "13"
// once December is closed and the year closing is due) and the four digits of the year.
// Periods of one year compare correctly as text.
#pragma once

#include <QString>
#include <QStringView>
#include <optional>
#include <variant>

namespace kiv::personnel {

class Period
{
public:
    // A stored or typed period in its six-character form; nothing unless the month is 01 to 13
    // and the year four digits.
    static std::optional<Period> from_vo(QStringView vo);
    static Period of(int month, int year); // month 1..13, year 0..9999; throws otherwise

    QString vo() const; // "032024"
    QString month_text() const; // "03"
    QString year_text() const; // "2024"
    QString shown() const; // "03/2024", as forms and captions show it
    int month() const { return month_; }
    int year() const { return year_; }
    // Month "13": December is closed and the forms of the open month refuse to open.
    bool is_month_13() const { return month_ == 13; }
    // The monthly closing's step: the month plus one in the same year ("12" becomes "13").
    Period next_month() const;
    // The year closing's step: January of the next year.
    Period january_of_next_year() const;

    friend bool operator==(const Period&, const Period&) = default;

private:
    Period(int month, int year)
        : month_(month)
        , year_(year)
    {
    }
    int month_ = 1;
    int year_ = 2000;
};

// The calendar form's normal form of a typed period (the mask "99/9999" without its slash):
// the first two characters trimmed and padded with "0" on the left, then the last four
// characters of the value trimmed.
QString period_normal_form(QStringView typed);

inline constexpr const char16_t* period_refusal
    = u"Chybně zadané výplatní období! Měsíc musí být 01 až 13 a rok čtyřmístný. "
      u"Období nebylo změněno.";

// A typed period checked before it is stored: the period, or the Czech refusal above when the
// month is not 01 to 13 or the year (positions 3 to 6 as typed) is not four digits.
std::variant<Period, QString> period_from_typed(QStringView typed);

} // namespace kiv::personnel
