// Czech postcodes are stored as three digits, a blank and two digits ("123 45").
#pragma once

#include <QString>
#include <QStringView>

namespace kiv::common {

// The stored form of a typed postcode: without surrounding blanks; a text of fewer than four
// characters, or one with a blank as its fourth character, is kept; otherwise its first three
// characters, a blank and its fourth and fifth ("12345" -> "123 45", "123456" -> "123 45").
QString postcode_stored_form(QStringView typed);

// What the clerk is told on leaving a box into which he typed a postcode that is not five digits
// (a blank after the third allowed); empty when it is, or when nothing was typed.
QString postcode_warning(QStringView typed);

// The five characters that outside files take from a stored postcode: characters 1-3 and 5-6.
QString postcode_for_file(QStringView stored);

} // namespace kiv::common
