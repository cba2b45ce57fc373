// Czech birth numbers: the rules behind the birth-number box. A number is six digits of the
// date (year within its century, month, day), then three digits (older form) or four digits
// (the whole ten-digit number divisible by 11). A woman's month is raised by 50; since 2004 a
// man's month may be raised by 20 and a woman's by 70; a foreigner's day is raised by 50.
// The box shows the mask "999999/9999" and keeps the ten positions without the slash.
#pragma once

#include <QDate>
#include <QString>
#include <QStringView>

namespace kiv::common {

inline constexpr int birth_number_positions = 10;

// The box's value from the masked text: the positions without the slash, padded with blanks
// to ten ("123456/789" -> "123456789 ").
QString birth_number_from_mask(QStringView masked);
// The masked text from a value: "1234567890" -> "123456/7890", "123456789" -> "123456/789 ".
QString birth_number_to_mask(QStringView value);

// Whether the number (slashes allowed) is a valid birth number.
bool validrc(QStringView number);
// "M" for a man, "Z" for a woman, "" for a number that is not valid.
QString getpohlavi(QStringView number);
// The date of birth, or the null date for a number that is not valid.
QDate getdatumnar(QStringView number);
// True when the number is valid and its day part marks a foreigner (day above 50).
bool getcizinec(QStringView number);

// What the box does when the user leaves it.
struct BirthNumberLeave
{
    enum class Action {
        Leave, // the focus may go
        AskContinue, // ask the question; Yes leaves with the number as typed, No stays
        Refuse, // show the message; the focus stays in the box
    };
    Action action = Action::Leave;
    QString text; // message or question, empty for Leave
    QString title;
    int timeout_seconds = 0; // 0 = the message waits for the user
};

inline constexpr const char16_t* birth_number_question
    = u"Chybné rodné číslo! Přejete si přesto pokračovat?";
inline constexpr const char16_t* birth_number_question_title
    = u"Upozornění - kontrola rodného čísla";
inline constexpr const char16_t* birth_number_refusal = u"Chybné rodné číslo!";
inline constexpr const char16_t* birth_number_refusal_title = u"Kontrola rodného čísla";

// The test on leaving the box: a read-only box, a box whose test is off (`ltestrc` false) and
// a valid number leave; an invalid number (an empty one too) asks with `lonlywarn`, otherwise
// refuses with a message that closes after five seconds. A beep goes with both.
BirthNumberLeave rodcis_valid(
    QStringView value, bool read_only, bool ltestrc = true, bool lonlywarn = true);

} // namespace kiv::common
