#include "common/postcode.h"

namespace kiv::common {

QString postcode_stored_form(QStringView typed)
{
    const QString t = typed.trimmed().toString();
    if (t.size() < 4 || t[3] == u' ')
        return t;
    return t.left(3) + u' ' + t.mid(3, 2);
}

QString postcode_for_file(QStringView stored)
{
    return stored.left(3).toString() + stored.mid(4, 2).toString();
}

} // namespace kiv::common
