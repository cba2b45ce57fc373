/*
 * Sorts a target into web address or local path, turns it into one argument, and starts the
 * platform's opener with it. The calculator is found and started in two separate steps, so a
 * caller can tell a missing program from a failed start.
 */
#include "platform/os/shell.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace kiv::os {

namespace {

bool is_address(const QString& target)
{
    // A target with a scheme outside this list, such as "tel:123", is treated as a local path.
    static const QStringList schemes = { QStringLiteral("http"), QStringLiteral("https"),
        QStringLiteral("mailto"), QStringLiteral("file"), QStringLiteral("ftp") };
    const QUrl url(target, QUrl::StrictMode);
    // A one-letter scheme is a drive letter ("C:\...").
    return url.isValid() && url.scheme().size() > 1
        && schemes.contains(url.scheme(), Qt::CaseInsensitive);
}

} // namespace

QString opener_argument(const QString& target)
{
    const QString trimmed = target.trimmed();
    if (is_address(trimmed))
        return trimmed;
    return QUrl::fromLocalFile(QFileInfo(trimmed).absoluteFilePath()).toString(QUrl::FullyEncoded);
}

bool open_with_default_program(const QString& target)
{
    if (target.trimmed().isEmpty())
        return false;
    const QString argument = opener_argument(target);
#if defined(Q_OS_WIN)
    return QProcess::startDetached(QStringLiteral("explorer.exe"), { argument });
#elif defined(Q_OS_MACOS)
    return QProcess::startDetached(QStringLiteral("open"), { argument });
#else
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    return !opener.isEmpty() && QProcess::startDetached(opener, { argument });
#endif
}

QStringList calculator_programs()
{
#ifdef Q_OS_WIN
    return { QStringLiteral("calc.exe") };
#else
    return { QStringLiteral("gnome-calculator"), QStringLiteral("kcalc"),
        QStringLiteral("qalculate-qt"), QStringLiteral("qalculate-gtk"),
        QStringLiteral("galculator"), QStringLiteral("mate-calc"), QStringLiteral("xcalc") };
#endif
}

QString find_calculator(const QStringList& search_path)
{
    // Preference outranks folder order: gnome-calculator in the last folder of the search path
    // still wins over kcalc in the first.
    for (const QString& program : calculator_programs()) {
        const QString found = QStandardPaths::findExecutable(program, search_path);
        if (!found.isEmpty())
            return found;
    }
    return {};
}

bool start_detached(const QString& program)
{
    return !program.isEmpty() && QProcess::startDetached(program, {});
}

} // namespace kiv::os
