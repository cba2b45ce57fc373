// The 16-bit check value that older users rows keep in `heslo`: CRC-16/ARC (polynomial 0x8005,
// reflected, initial value 0, no final XOR; "123456789" gives 0xBB3D) over the password text in
// code page 1250, the code page in which those rows were written.
#pragma once

#include <QByteArrayView>
#include <QStringView>
#include <cstdint>

namespace kiv::prog {

std::uint16_t crc16_arc(QByteArrayView bytes);
// The check value of a password text (already without its surrounding blanks).
int legacy_checksum(QStringView password);

} // namespace kiv::prog
