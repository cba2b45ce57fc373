// Czech alphabetical order (ICU collator "cs"): "ch" after "h", "č" between "c" and "d".
// Trailing blanks do not take part in the comparison, as in the tables' text fields.
#pragma once

#include <QString>
#include <QStringView>

namespace kiv::text {

// <0, 0 or >0 as a sorts before, equal to or after b in Czech order.
int compare_czech(QStringView a, QStringView b);

// The same over UTF-8 bytes; the signature matches an SQLite collation callback, so the
// database layer registers it as the "czech" collation on each connection.
int compare_czech_utf8(void* unused, int a_len, const void* a, int b_len, const void* b);

// Comparator for std::sort and ordered containers.
struct CzechLess
{
    bool operator()(QStringView a, QStringView b) const { return compare_czech(a, b) < 0; }
};

// Collation key: two keys compare bytewise as their texts compare in Czech order.
QByteArray czech_sort_key(QStringView text);

} // namespace kiv::text
