/*
 * Turns a password text into code page 1250 bytes and folds them bit by bit, low bit first, into a
 * 16-bit remainder; an empty text gives 0.
 */
#include "prog/core/legacy_checksum.h"

#include "platform/text/codepage.h"

namespace kiv::prog {

std::uint16_t crc16_arc(QByteArrayView bytes)
{
    std::uint16_t crc = 0;
    for (const char c : bytes) {
        crc ^= static_cast<std::uint8_t>(c);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1u) ? static_cast<std::uint16_t>((crc >> 1) ^ 0xA001u)
                             : static_cast<std::uint16_t>(crc >> 1);
    }
    return crc;
}

int legacy_checksum(QStringView password)
{
    return crc16_arc(text::to_cp1250(password));
}

} // namespace kiv::prog
