// Code page 1250 (Windows Central European), the code page of the dBase files and XML files
// that outside programs and the social-security administration exchange with us.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace kiv::text {

// Characters that code page 1250 cannot hold become '?'.
QByteArray to_cp1250(QStringView text);
QString from_cp1250(QByteArrayView bytes);

} // namespace kiv::text
