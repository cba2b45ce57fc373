// Yes-or-no fields of the payroll data: one-letter texts, "A" for yes and "N" for no.
// Entry accepts only these two letters (a lower-case letter is taken as the capital), so that a
// typed "a" can never be read as "no"; readers test trimmed and case-blind for the letter their
// rule names, so a value stored before that check still means what the clerk typed.
#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace kiv::inputs {

// True when the flag is "A" (blanks around and the case ignored).
bool is_yes(QStringView flag);
// True when the flag is "N" (blanks around and the case ignored).
bool is_no(QStringView flag);

// The stored form of a typed flag: "A" or "N" for "A", "a", "N", "n" with blanks around;
// nothing for any other text, the empty one included.
std::optional<QString> normalize_flag(QStringView typed);

// Result of the entry check of one flag: the value to store, or the Czech refusal.
struct FlagCheck
{
    QString value;  // "A" or "N" when accepted
    QString error;  // empty when accepted
    bool ok() const { return error.isEmpty(); }
};

// Entry check of a flag shown with `caption`; the refusal names the caption.
FlagCheck check_flag(QStringView typed, QStringView caption);

// The flags of the payroll data of an employee (`kmen`) with the captions the entry shows.
struct FlagField
{
    const char* field;
    const char16_t* caption;
};
inline constexpr FlagField payroll_flags[] = {
    {"plasva", u"Placen svátek (A/N)"},
    {"prohlaseni", u"Prohlášení podepsal (A/N)"},
    {"zp_stat", u"ZP plátcem je stát (A/N)?"},
    {"zp_min", u"ZP min.vyněřovací základ (A/N)?"},
    {"sp_ucast", u"SP účasten trvale(A/N)?"},
};

} // namespace kiv::inputs
