/*
 * Supplies the choice list of record kinds and several checks of typed values, all working on
 * plain strings without a form or a table. The checks do not depend on one another and can run in
 * any order. One answers with the text of its refusal, where an empty string means accepted, and
 * the others with true or false; the help lookup only reads the file system.
 */
#include "social/core/eldp07.h"

#include <QDir>
#include <QFileInfo>

namespace kiv::social {

const QList<RecordKind>& record_kinds()
{
    // Built at the first call and kept, so the returned reference stays valid between calls. Entry
    // 0 is a heading with an empty code; entry 1 carries "01".
    static const QList<RecordKind> kinds {
        { QStringLiteral("Seznam typ eldp"), QString() },
        { QStringLiteral("01-zaměstnání trvá"), QStringLiteral("01") },
        { QStringLiteral("02-zaměstnání ukončeno"), QStringLiteral("02") },
        { QStringLiteral("03-zaměstnání ukončeno smrtí"), QStringLiteral("03") },
        { QStringLiteral("51-opravný zaměstnání trvá"), QStringLiteral("51") },
        { QStringLiteral("52-opravný zaměstnání ukončeno"), QStringLiteral("52") },
        { QStringLiteral("53-opravný zaměstnání ukončeno smrtí"), QStringLiteral("53") },
        { QStringLiteral("71-zpětně vyhotovený zaměstnání trvá"), QStringLiteral("71") },
        { QStringLiteral("72-zpětně vyhotovený zaměstnání ukončeno"), QStringLiteral("72") },
        { QStringLiteral("73-zpětně vyhotovený zaměstnání ukončeno smrtí"), QStringLiteral("73") },
        { QStringLiteral("91-rekonstuovaný zaměstnání trvá"), QStringLiteral("91") },
        { QStringLiteral("92-rekonstuovaný zaměstnání ukončeno"), QStringLiteral("92") },
        { QStringLiteral("93-rekonstuovaný zaměstnání ukončeno smrtí"), QStringLiteral("93") },
    };
    return kinds;
}

QString small_scale_refusal(const QString& code, const QString& flag)
{
    // Any flag but A, in either case and with blanks around it, passes without a look at the code.
    if (flag.trimmed().toUpper() != u"A")
        return {};
    const QString c = code.toUpper();
    // A position past the end reads as a blank, which is in none of the letter sets, so a short
    // code is not indexed out of range.
    const auto at = [&](int i) { return i < c.size() ? c.at(i) : QChar(u' '); };
    // Exactly the letters the message names: N, O and Q lie between them and are allowed.
    if (QStringLiteral("MPRS").contains(at(0)))
        return QStringLiteral("Nelze pokud první v kódu je M,P,R,S tak malý rozsah=A");
    // The third character is tested before the second: "1RJ" breaks both rules and gets the
    // message about the third.
    if (QStringLiteral("BJVT").contains(at(2)))
        return QStringLiteral("Nelze pokud třetí v kódu je B,J,V,T tak malý rozsah=A");
    if (QStringLiteral("PR").contains(at(1)))
        return QStringLiteral("Nelze pokud druhý v kódu je P,R tak malý rozsah=A");
    return {};
}

// Exactly three digits from 0 to 9, with no trimming: "012" passes, " 12" does not.
bool district_code_ok(const QString& kossz)
{
    if (kossz.size() != 3)
        return false;
    for (const QChar c : kossz)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

bool sequence_number_ok(const QString& sqnr)
{
    const QString t = sqnr.trimmed();
    if (t.isEmpty() || t.size() > 9)
        return false;
    for (const QChar c : t)
        if (c < u'0' || c > u'9')
            return false;
    // Nine digits give at most 999999999, which fits an int, so the conversion cannot overflow. "
    // 0012 " passes as 12, "000" fails.
    return t.toInt() > 0;
}

QString help_document_path(const QString& help_folder)
{
    // An empty folder would otherwise mean the current folder.
    if (help_folder.isEmpty())
        return {};
    const QFileInfo info(QDir(help_folder).filePath(help_document_name));
    // exists() and isFile() follow a link to its target, so a link needs its own test to be
    // refused.
    if (!info.exists() || !info.isFile() || info.isSymLink())
        return {};
    return info.absoluteFilePath();
}

} // namespace kiv::social
