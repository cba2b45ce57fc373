// Code pages of the files that outside programs exchange with us: 1250 (Windows Central
// European), the code page of the dBase and XML files we write, and the older ones an outside
// dBase table may be marked with (852 the Central European DOS page among them). Code pages are
// named by their numbers.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <optional>

namespace kiv::text {

inline constexpr int cp1250 = 1250;

// Whether the code page is one this program can read and write (1250, 1252, 1251, 852, 850,
// 866, 437).
bool is_known_code_page(int code_page);

// The first character of `text` (a whole pair of surrogates counts as one) that the code page
// cannot hold, or an empty text when it can hold them all. The one check every writer of an
// outside file makes before it writes.
QString first_unencodable(QStringView text, int code_page = cp1250);
// The writer's refusal of such a character, naming the row (counted from 1) and the field.
QString unencodable_refusal(int row, QStringView field, QStringView character,
                            int code_page = cp1250);

// The text in the code page; nothing when a character cannot be held (see first_unencodable).
std::optional<QByteArray> encode(QStringView text, int code_page = cp1250);
// The text of the bytes; nothing when a byte is not defined in the code page, its offset in
// `bad_at`.
std::optional<QString> decode(QByteArrayView bytes, int code_page = cp1250,
                              qsizetype* bad_at = nullptr);

// Characters that code page 1250 cannot hold become '?'. Only for texts that are never
// written to an outside file (a check value of a password, say); writers use encode().
QByteArray to_cp1250(QStringView text);
// Bytes that code page 1250 does not define become U+FFFD.
QString from_cp1250(QByteArrayView bytes);

} // namespace kiv::text
