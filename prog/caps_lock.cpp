/*
 * Answers from the key's toggle bit on Windows and with nullopt elsewhere.
 */
#include "prog/caps_lock.h"

#include <QtGlobal>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace kiv::prog {

std::optional<bool> caps_lock_on()
{
#ifdef Q_OS_WIN
    return (GetKeyState(VK_CAPITAL) & 0x0001) != 0;
#else
    return std::nullopt;
#endif
}

} // namespace kiv::prog
