/*
 * Converts a text list of whole numbers between its form with ranges and its full form. Both
 * directions split a blank-free copy at commas and read numbers through the same helper. Folding
 * is a single pass that remembers only the run in progress.
 */
#include "common/list_procedures.h"

#include <QStringList>

namespace kiv::common {

namespace {

QString without_blanks(const QString& text)
{
    QString out;
    for (QChar c : text)
        if (!c.isSpace())
            out += c;
    return out;
}

// The number a text begins with ("12x" -> 12, "x" -> 0), as the library reads numbers.
qint64 leading_number(QStringView text)
{
    int end = 0;
    if (end < text.size() && (text[end] == u'-' || text[end] == u'+'))
        ++end;
    // At most 18 characters, the sign included, are taken, so the value fits qint64; a lone sign
    // fails the conversion below and gives 0.
    while (end < text.size() && text[end].isDigit() && end < 18)
        ++end;
    bool ok = false;
    const qint64 n = text.left(end).toLongLong(&ok);
    return ok ? n : 0;
}

} // namespace

QString ROZVINOUT(const QString& list)
{
    QStringList out;
    for (const QString& element : without_blanks(list).split(u',')) {
        // The search starts at the second character so that a leading minus stays a sign: "-3-2"
        // splits into -3 and 2, and "-5" has no dash.
        const int dash = element.indexOf(u'-', 1);
        if (dash < 0) {
            out << element;
            continue;
        }
        const qint64 from = leading_number(QStringView(element).left(dash));
        const qint64 to = leading_number(QStringView(element).mid(dash + 1));
        for (qint64 n = from; n <= to; ++n)
            out << QString::number(n);
    }
    return out.join(u',');
}

QString SVINOUT(const QString& list)
{
    QStringList out;
    const auto close_run = [&out](qint64 first, qint64 last) {
        out << (first == last ? QString::number(first)
                              : QStringLiteral("%1-%2").arg(first).arg(last));
    };
    bool open = false;
    qint64 first = 0;
    qint64 last = 0;
    for (const QString& element : without_blanks(list).split(u',', Qt::SkipEmptyParts)) {
        const qint64 n = leading_number(element);
        // Only the direct successor extends a run; a repeated or smaller number starts a new one,
        // so "1,2,2,3" gives "1-2,2-3".
        if (open && n == last + 1) {
            last = n;
            continue;
        }
        if (open)
            close_run(first, last);
        open = true;
        first = last = n;
    }
    if (open)
        close_run(first, last);
    return out.join(u',');
}

} // namespace kiv::common
