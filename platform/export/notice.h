// A message the export logic asks its caller to show (through the message port): the text,
// the title, the icon, a time-out in seconds (0 = none) and whether a beep comes first.
#pragma once

#include <QString>

namespace kiv::exportkit {

enum class NoticeIcon { stop, information };

struct Notice
{
    QString text;
    QString title;
    NoticeIcon icon = NoticeIcon::information;
    int timeout_seconds = 0;
    bool beep = false;
};

} // namespace kiv::exportkit
