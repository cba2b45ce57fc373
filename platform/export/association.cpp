/*
 * Resolves a file extension to the program that the desktop opens it with. The extension loses its
 * dot and has to pass as a plain word before it goes into a registry key or an xdg-mime argument.
 * DesktopAssociations returns the raw open command, program_of_open_command cuts that down to the
 * program, asociuj joins the two steps, and IsExistAsociation reduces the answer to yes or no. A
 * missing tool, a timeout and an unregistered type all come back as the same empty command.
 */
#include "platform/export/association.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QMimeDatabase>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTextStream>

#ifdef Q_OS_WIN
#include <QSettings>
#endif

namespace kiv::exportkit {
namespace {

// Gate for text that ends up in a registry path or a process argument: "xlsx" passes, while "",
// "tar.gz" and "a\b" do not. Callers trim the text first, because `$` alone would still accept one
// trailing newline.
bool plain_extension(const QString& extension)
{
    static const QRegularExpression word(QStringLiteral("^[A-Za-z0-9]{1,16}$"));
    return word.match(extension).hasMatch();
}

// Takes off one dot only: " .pdf " gives "pdf", but "..pdf" gives ".pdf", which plain_extension
// then rejects. A second call on a plain extension changes nothing, so each entry point can call
// it for itself.
QString without_dot(const QString& extension)
{
    const QString e = extension.trimmed();
    return e.startsWith(u'.') ? e.mid(1) : e;
}

#ifndef Q_OS_WIN
// The Exec line of a desktop entry, from its "[Desktop Entry]" group.
QString exec_of_desktop_file(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QTextStream in(&file);
    bool in_entry = false;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.startsWith(u'[')) {
            // Other groups, such as desktop actions, can carry Exec lines of their own, so a key
            // counts only while the latest group header was the main one.
            in_entry = line == u"[Desktop Entry]";
            continue;
        }
        // The value keeps its arguments and field codes: "Exec=viewer %U" returns "viewer %U",
        // which program_of_open_command later cuts to "viewer".
        if (in_entry && line.startsWith(QLatin1String("Exec=")))
            return line.mid(5).trimmed();
    }
    return {};
}
#endif

} // namespace

QString mime_type_for_extension(const QString& extension)
{
    // Lower case to match the table's keys, so ".PDF" and "pdf" find the same entry.
    const QString ext = without_dot(extension).toLower();
    if (!plain_extension(ext))
        return {};
    // Consulted before the MIME database, so the answers for these extensions do not depend on the
    // database installed on the machine.
    static const QHash<QString, QString> known = {
        { QStringLiteral("doc"), QStringLiteral("application/msword") },
        { QStringLiteral("pdf"), QStringLiteral("application/pdf") },
        { QStringLiteral("htm"), QStringLiteral("text/html") },
        { QStringLiteral("html"), QStringLiteral("text/html") },
        { QStringLiteral("xls"), QStringLiteral("application/vnd.ms-excel") },
        { QStringLiteral("xlsx"),
            QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet") },
        { QStringLiteral("rtf"), QStringLiteral("application/rtf") },
        { QStringLiteral("ods"), QStringLiteral("application/vnd.oasis.opendocument.spreadsheet") },
        { QStringLiteral("odt"), QStringLiteral("application/vnd.oasis.opendocument.text") },
    };
    if (const auto it = known.constFind(ext); it != known.constEnd())
        return *it;
    // MatchExtension goes by the name alone, so no file "x.<ext>" has to exist. An unknown
    // extension yields the database's default type, which is turned into an empty text below.
    const QMimeType type = QMimeDatabase().mimeTypeForFile(
        QStringLiteral("x.") + ext, QMimeDatabase::MatchExtension);
    return type.isDefault() ? QString() : type.name();
}

QString program_of_open_command(const QString& command)
{
    QString text = command;
    // Looked for before any split at blanks, so that an unquoted path with blanks stays whole:
    // `C:\My Apps\a.exe /n` gives `C:\My Apps\a.exe`.
    const qsizetype exe = text.indexOf(QLatin1String(".EXE"), 0, Qt::CaseInsensitive);
    if (exe >= 0) {
        text = text.left(exe + 4).trimmed();
        // A closing quote stood behind the cut and is already gone, so only the opening one is
        // left to remove.
        if (text.startsWith(u'"'))
            text.remove(0, 1);
        return text;
    }
    text = text.trimmed();
    if (text.startsWith(u'"')) {
        const qsizetype end = text.indexOf(u'"', 1);
        // Without a closing quote the whole rest counts as the program. In `"a b" %f` the closing
        // quote is at 4, so 3 characters from position 1 give `a b`.
        return end < 0 ? text.mid(1) : text.mid(1, end - 1);
    }
    const qsizetype blank = text.indexOf(u' ');
    return blank < 0 ? text : text.left(blank);
}

DesktopAssociations::DesktopAssociations()
    : DesktopAssociations(Options {})
{
}

DesktopAssociations::DesktopAssociations(Options options)
    : options_(std::move(options))
{
}

QString DesktopAssociations::open_command(const QString& extension) const
{
    const QString ext = without_dot(extension);
    if (!plain_extension(ext))
        return {};
#ifdef Q_OS_WIN
    // The user's own choice of program comes first, then HKEY_CLASSES_ROOT\.ext; the type
    // named there has the command in shell\open\command.
    const QSettings choice(QStringLiteral("HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\"
                                          "CurrentVersion\\Explorer\\FileExts\\.%1\\UserChoice")
                               .arg(ext),
        QSettings::NativeFormat);
    const QSettings root(QStringLiteral("HKEY_CLASSES_ROOT"), QSettings::NativeFormat);
    // QSettings reads the unnamed value of a registry key under the name "Default".
    QStringList types { choice.value(QStringLiteral("ProgId")).toString().trimmed(),
        root.value(QStringLiteral(".%1/Default").arg(ext)).toString().trimmed() };
    for (const QString& type : types) {
        // QSettings treats both slashes as key separators, so such a name would lead into a
        // different key than the type's own.
        if (type.isEmpty() || type.contains(u'/') || type.contains(u'\\'))
            continue;
        const QString command
            = root.value(QStringLiteral("%1/shell/open/command/Default").arg(type)).toString();
        // A type without a command does not end the search; the next type in the list still gets
        // its turn.
        if (!command.trimmed().isEmpty())
            return command;
    }
    return {};
#else
    const QString mime = mime_type_for_extension(ext);
    if (mime.isEmpty())
        return {};
    QProcess process;
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.start(options_.xdg_mime, { QStringLiteral("query"), QStringLiteral("default"), mime },
        QIODevice::ReadOnly);
    if (!process.waitForStarted(options_.timeout_ms))
        return {}; // no xdg-mime: nothing is known to be registered
    // This wait has a limit of its own. With the default 5000 the call can block its thread for
    // about 11 seconds: 5 to start, 5 to run and 1 after kill().
    if (!process.waitForFinished(options_.timeout_ms)) {
        process.kill();
        process.waitForFinished(1000);
        return {};
    }
    // An exit code means something only after a normal exit, so the status is tested first.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return {};
    const QString desktop_id = QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    // The answer names a desktop entry; anything else is not followed.
    if (desktop_id.isEmpty() || desktop_id.contains(u'/') || desktop_id.contains(u'\\')
        || desktop_id.startsWith(u'.') || !desktop_id.endsWith(QLatin1String(".desktop")))
        return {};
    // standardLocations lists the user's own folder ahead of the system ones and the search below
    // keeps that order, so a user's entry wins over a system entry with the same id.
    QStringList dirs = options_.application_dirs;
    if (dirs.isEmpty())
        dirs = QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation);
    // "vendor-name.desktop" may also lie in "vendor/name.desktop".
    QStringList candidates { desktop_id };
    // Replaces one dash at a time: "a-b-c.desktop" also tries "a/b-c.desktop" and "a-b/c.desktop".
    // The test `dash > 0` ends the loop when no dash is left, and at once for a leading dash,
    // whose slash would make the candidate an absolute path outside `dir`.
    for (qsizetype dash = desktop_id.indexOf(u'-'); dash > 0;
         dash = desktop_id.indexOf(u'-', dash + 1)) {
        QString nested = desktop_id;
        nested[dash] = u'/';
        candidates.append(nested);
    }
    for (const QString& dir : dirs) {
        for (const QString& candidate : candidates) {
            const QString path = QDir(dir).filePath(candidate);
            if (QFile::exists(path)) {
                const QString exec = exec_of_desktop_file(path);
                // An entry without a usable Exec line is passed over, and the next candidate or
                // folder is tried.
                if (!exec.isEmpty())
                    return exec;
            }
        }
    }
    return {};
#endif
}

AssociationAnswer asociuj()
{
    return { {},
        Notice { QStringLiteral("cesta_k = asociuj('file.pdf'[,.T.])"), QStringLiteral("SYNTAX"),
            NoticeIcon::stop } };
}

AssociationAnswer asociuj(
    const AssociationLookup& lookup, const QString& extension, bool show_message)
{
    AssociationAnswer answer;
    // AssociationLookup expects the extension without its dot, so the dot goes before the call
    // whatever the caller typed.
    const QString command = lookup.open_command(without_dot(extension));
    if (command.trimmed().isEmpty()) {
        if (show_message)
            answer.notice = Notice { QStringLiteral("Nie sú dostupné informácie pre koncovku .")
                    + without_dot(extension).toUpper(),
                QStringLiteral("OZNAM"), NoticeIcon::stop };
        return answer;
    }
    answer.program = program_of_open_command(command);
    return answer;
}

PresenceAnswer IsExistAsociation(
    const AssociationLookup& lookup, const QString& extension, const QString& main_caption)
{
    if (extension.isEmpty())
        return { false,
            Notice { QStringLiteral("Nebyla zadána přípona!"), main_caption, NoticeIcon::stop, 5,
                true } };
    // Asks without a message: absence is told by `present` alone, and the caller words its own
    // notice, as ExportDialogLogic::choose does.
    return { !asociuj(lookup, extension, false).program.isEmpty(), std::nullopt };
}

} // namespace kiv::exportkit
