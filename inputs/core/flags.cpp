/*
 * Reduces a typed or stored flag to one capital letter, on which both the readers and the entry
 * check rest, so they treat blanks and case alike.
 */
#include "inputs/core/flags.h"

namespace kiv::inputs {

namespace {
QChar flag_letter(QStringView flag)
{
    const QStringView t = flag.trimmed();
    // Empty or longer text gives the null character, which matches neither letter: "AN" is neither
    // yes nor no.
    return t.size() == 1 ? t.at(0).toUpper() : QChar();
}
} // namespace

bool is_yes(QStringView flag)
{
    return flag_letter(flag) == u'A';
}

bool is_no(QStringView flag)
{
    return flag_letter(flag) == u'N';
}

std::optional<QString> normalize_flag(QStringView typed)
{
    const QChar c = flag_letter(typed);
    if (c == u'A' || c == u'N')
        return QString(c);
    return std::nullopt;
}

FlagCheck check_flag(QStringView typed, QStringView caption)
{
    if (auto v = normalize_flag(typed))
        return {*v, QString()};
    return {QString(),
            QStringLiteral("Pole \"%1\" přijímá jen A (ano) nebo N (ne). Hodnota nebyla uložena.")
                .arg(caption.toString())};
}

} // namespace kiv::inputs
