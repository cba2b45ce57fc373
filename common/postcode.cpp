/*
 * Converts postcodes between their typed, stored and outside-file forms and words a warning for
 * the clerk. Storing goes by position alone and does not check for digits.
 */
#include "common/postcode.h"

namespace kiv::common {

QString postcode_stored_form(QStringView typed)
{
    const QString t = typed.trimmed().toString();
    if (t.size() < 4 || t[3] == u' ')
        return t;
    return t.left(3) + u' ' + t.mid(3, 2);
}

QString postcode_warning(QStringView typed)
{
    const QString t = typed.trimmed().toString();
    if (t.isEmpty())
        return {};
    QString digits = t;
    if (digits.size() == 6 && digits[3] == u' ')
        digits.remove(3, 1);
    bool five = digits.size() == 5;
    // QChar::isDigit would also accept digits of other scripts.
    for (QChar c : digits)
        five = five && c >= u'0' && c <= u'9';
    if (five)
        return {};
    return QStringLiteral("PSČ %1 nemá pět číslic.").arg(t);
}

// The fourth character is dropped unseen, so the text must already be in stored form.
QString postcode_for_file(QStringView stored)
{
    return stored.left(3).toString() + stored.mid(4, 2).toString();
}

} // namespace kiv::common
