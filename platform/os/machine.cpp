/*
 * Identifies the workstation and its user, joining both names into one text.
 */
#include "platform/os/machine.h"

#include <QSysInfo>

#ifdef Q_OS_WIN
#include <QtGlobal>
#else
#include <pwd.h>
#include <unistd.h>
#endif

namespace kiv::os {

QString computer_name()
{
    return QSysInfo::machineHostName().trimmed();
}

QString user_name()
{
#ifdef Q_OS_WIN
    return qEnvironmentVariable("USERNAME").trimmed();
#else
    // The account entry of the real user id supplies the name; without one the numeric id stands
    // in.
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_name)
        return QString::fromLocal8Bit(entry->pw_name);
    return QString::number(getuid());
#endif
}

QString machine_identification()
{
    return computer_name() + u'#' + user_name();
}

} // namespace kiv::os
