/*
 * Copies, removes, tests and names files and folders, reporting through return values. Copying
 * runs from COPYDIRECTORY through API_COPYFILE to write_copy, which sends database files to
 * write_database_copy and writes all others through a QSaveFile. Both ways fill a temporary file
 * first, so a half-written copy does not take the target's name. The name procedures work on text
 * alone and share replace_name_characters, while unique_name serves both temporary files and names
 * with nothing usable in them.
 */
#include "common/file_procedures.h"

#include "common/message_port.h"
#include "platform/db/database_file.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>
#include <QStorageInfo>

namespace kiv::common {

namespace {

// Hidden and system entries must be listed, or a folder holding them would never become empty
// enough for rmdir. Without NoDotAndDotDot the recursion would enter the folder itself and its
// parent.
constexpr QDir::Filters every_entry
    = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;

QString trimmed_folder(const QString& folder)
{
    QString f = folder.trimmed();
    // The length test keeps the root "/" whole, while "/data/" becomes "/data".
    if (f.size() > 1 && (f.endsWith(u'/') || f.endsWith(u'\\')))
        f.chop(1);
    return f;
}

// The nearest folder above (or at) `path` that exists.
QString existing_ancestor(const QString& path)
{
    QFileInfo info(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
    while (!info.exists()) {
        // Climbs one level at a time: with only /a existing, /a/b/c goes to /a/b and then /a. A
        // root is its own parent, so a root that does not exist ends the loop with an empty text.
        const QString up = info.absolutePath();
        if (up == info.absoluteFilePath())
            return {};
        info = QFileInfo(up);
    }
    return info.absoluteFilePath();
}

QString unique_name();

// A database file is copied by SQLite's online backup into a new file beside the target,
// which then takes the target's name: opening it here would drop the locks a session of this
// program holds on it (platform/db/database_file.h).
bool write_database_copy(const QString& source, const QString& target)
{
    // Placed in the target's own folder, so the rename below stays on one file system.
    const QString temporary = target + QStringLiteral(".") + unique_name();
    // An empty result means success; after a failure whatever was begun is removed.
    if (!kiv::db::copy_database_file(source, temporary).isEmpty()) {
        QFile::remove(temporary);
        return false;
    }
    // QFile::rename refuses a name already in use, so the old target has to go first.
    QFile::remove(target);
    if (!QFile::rename(temporary, target)) {
        QFile::remove(temporary);
        return false;
    }
    return true;
}

bool write_copy(const QString& source, const QString& target, bool need_bytes)
{
    if (kiv::db::is_database_file(source))
        return write_database_copy(source, target);
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = in.readAll();
    // readAll returns what it got even when reading broke off; only the error state tells a short
    // read from a whole file.
    if (in.error() != QFileDevice::NoError)
        return false;
    // QSaveFile replaces the target only at commit(), so each early return below leaves an
    // existing target as it was.
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    if (out.write(bytes) != bytes.size())
        return false;
    // commit() runs before the size is looked at: with need_bytes an empty source still produces
    // an empty target, but the result is false.
    return out.commit() && (!need_bytes || !bytes.isEmpty());
}

QString replace_name_characters(QString text)
{
    static const QString bad = QStringLiteral("<>§=+-*?:\\/");
    for (QChar& c : text)
        if (bad.contains(c))
            c = u'_';
    return text;
}

// Gives "_" and nine random characters. `given` remembers the names for the life of the process,
// so no name is given twice in one run; the folder's existing files are not consulted. The mutex
// guards the set when several threads ask at once.
QString unique_name()
{
    static QMutex mutex;
    static QSet<QString> given;
    static const QString digits = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    QMutexLocker lock(&mutex);
    QString name;
    do {
        name = QStringLiteral("_");
        for (int i = 0; i < 9; ++i)
            name += digits.at(QRandomGenerator::global()->bounded(int(digits.size())));
    } while (given.contains(name));
    given.insert(name);
    return name;
}

} // namespace

bool EXISTFILE(const QString& file)
{
    return !file.isEmpty() && QFileInfo(file).isFile();
}

bool EXISTPATH(const QString& folder)
{
    const QString f = trimmed_folder(folder);
    const QFileInfo info(f);
    // For a folder the execute right is the right to enter it.
    return !f.isEmpty() && info.isDir() && info.isExecutable();
}

int MKD(const QString& folder, const QString& base)
{
    QString name = folder.trimmed();
    if (name.isEmpty())
        return mkd::failed;
    if (QDir::isRelativePath(name) && !base.trimmed().isEmpty())
        name = QDir(base.trimmed()).filePath(name);
    // Asked before the drive is examined, so a folder already present on a read-only disc counts
    // as existed, not as unusable_drive.
    if (QFileInfo(name).isDir())
        return mkd::existed;
    const QString above = existing_ancestor(name);
    if (above.isEmpty())
        return mkd::unusable_drive;
    // The new folder has no file system to ask about yet, so its nearest existing ancestor stands
    // in for it.
    const QStorageInfo drive(above);
    const QByteArray type = drive.fileSystemType().toLower();
    if (!drive.isValid() || type == "iso9660" || type == "udf")
        return mkd::unusable_drive;
    const QFileInfo parent(above);
    // The nearest existing entry may be a plain file, even one bearing the wanted name; no folder
    // can be made there.
    if (!parent.isDir())
        return mkd::failed;
    if (!parent.isWritable())
        return mkd::access_denied;
    return QDir().mkpath(name) ? mkd::created : mkd::failed;
}

bool COPYDIRECTORY(const QString& source, const QString& target, bool subfolders, bool lower_case)
{
    const QString from = trimmed_folder(source);
    // The names made inside the target are lowered; the target itself is taken as given.
    const QString to = trimmed_folder(target);
    if (!QFileInfo(from).isDir())
        return false;
    // A target inside the source would be copied into itself without end.
    const QString source_root = QFileInfo(from).canonicalFilePath() + u'/';
    // The closing "/" on both sides keeps /data/ab from counting as inside /data/a, while the
    // source itself as target is still refused. target_path compares the path as written;
    // target_above resolves links in the part that exists, which catches a target that leads into
    // the source through a link.
    const QString target_path = QDir::cleanPath(QFileInfo(to).absoluteFilePath()) + u'/';
    const QString target_above = QFileInfo(existing_ancestor(to)).canonicalFilePath() + u'/';
    if (target_path.startsWith(source_root) || target_above.startsWith(source_root))
        return false;
    // An existing target is accepted, so a copy can be laid over an earlier one.
    if (const int made = MKD(to); made != mkd::created && made != mkd::existed)
        return false;
    const QDir in(from);
    for (const QFileInfo& entry : in.entryInfoList(every_entry)) {
        const QString name = lower_case ? entry.fileName().toLower() : entry.fileName();
        const QString dest = QDir(to).filePath(name);
        // A link to a folder fits neither branch and is passed over; a link to a file is copied as
        // the contents of that file.
        if (entry.isDir() && !entry.isSymLink()) {
            if (subfolders && !COPYDIRECTORY(entry.filePath(), dest, true, lower_case))
                return false;
        } else if (entry.isFile() && !API_COPYFILE(entry.filePath(), dest)) {
            // A target file marked read-only also ends the copy here, since API_COPYFILE is called
            // without leave to overwrite it. Files copied before that stay.
            return false;
        }
    }
    return true;
}

bool REMOVEDIRECTORYALL(const QString& folder, bool remove_folder)
{
    const QString f = trimmed_folder(folder);
    const QFileInfo info(f);
    // A link given as the folder itself is refused, so the folder it points to keeps its contents.
    if (f.isEmpty() || !info.isDir() || info.isSymLink())
        return false;
    for (const QFileInfo& entry : QDir(f).entryInfoList(every_entry, QDir::Name)) {
        // A link is removed itself, never the folder it points to.
        if (entry.isDir() && !entry.isSymLink()) {
            // Sub-folders go whole even when remove_folder is false; that choice concerns the
            // outermost folder only.
            if (!REMOVEDIRECTORYALL(entry.filePath(), true))
                return false;
        } else if (!QFile::remove(entry.filePath())) {
            return false;
        }
    }
    // rmdir removes only an empty folder, so it has to come after the loop.
    return !remove_folder || QDir().rmdir(f);
}

bool FCOPYFILE(const QString& source, const QString& target)
{
    return write_copy(source, target, false);
}

bool SCOPYFILE(const QString& source, const QString& target)
{
    return write_copy(source, target, true);
}

bool API_COPYFILE(const QString& source, const QString& target, bool overwrite_read_only)
{
    // The file's own mark, whoever runs the program.
    if (QFileInfo::exists(target) && !(QFile::permissions(target) & QFileDevice::WriteOwner)) {
        if (!overwrite_read_only)
            return false;
        // Adds the owner's write right and keeps the other rights as they are.
        QFile::setPermissions(target, QFile::permissions(target) | QFileDevice::WriteOwner);
    }
    return QFileInfo(source).isFile() && write_copy(source, target, false);
}

bool API_DELETEFILE(const QString& file)
{
    return !file.isEmpty() && QFile::remove(file);
}

bool TESTFILEREADY(const QString& file, bool show, MessagePort& messages)
{
    const QString name = file;
    bool ready = false;
    // Must come before the open: ReadWrite would create a missing file and then report it as
    // ready.
    if (QFileInfo(file).isFile()) {
        if (kiv::db::is_database_file(file)) {
            // Never opened here (platform/db/database_file.h): the rights on the file answer.
            const QFileInfo info(file);
            ready = info.isReadable() && info.isWritable();
        } else {
            QFile f(file);
            // Read and write: opening does not cut the file.
            ready = f.open(QIODevice::ReadWrite);
        }
    }
    if (show) {
        // Trailing blanks are dropped for the message only; the test above used the name as given.
        const QString shown = QString(name).remove(QRegularExpression(QStringLiteral("\\s+$")));
        const QString title = QStringLiteral("Info - TestFileReady()");
        if (ready) {
            messages.message(QStringLiteral("Otevření souboru: %1 bylo úspěšné.").arg(shown), title,
                MessageIcon::information, MessageButtons::ok, 1, 2);
        } else {
            messages.beep();
            messages.message(QStringLiteral("Otevření souboru: %1 se nezdařilo!").arg(shown), title,
                MessageIcon::stop, MessageButtons::ok, 1, 2);
        }
    }
    return ready;
}

QString ADDBACKSLASHINPATH(const QString& path)
{
    if (path.isEmpty() || path.endsWith(u'/') || path.endsWith(u'\\'))
        return path;
    return path + u'/';
}

QString SUBDIRNAME(const QString& path)
{
    QString p = path.trimmed();
    if (p.isEmpty())
        return {};
    p.replace(u'\\', u'/');
    // "C:\Data\Ucto\" ends as "Ucto". The length test leaves "/" standing, which then becomes "_";
    // "C:\" becomes "C:" and, after the replacement, "C_".
    while (p.size() > 1 && p.endsWith(u'/'))
        p.chop(1);
    QString last = p.section(u'/', -1);
    // A root folder: its drive ("C:"), or the root itself.
    if (last.isEmpty())
        last = p;
    return replace_name_characters(last);
}

QString CORRECTFILENAME(const QString& name)
{
    return replace_name_characters(name);
}

QString LEGALFILENAME(const QString& name)
{
    static const QString czech = QStringLiteral("ÁČĎÉĚÍŇÓŘŠŤÚŮÝŽÄ");
    QString kept;
    for (QChar c : name) {
        // Only the test uses the upper-case form; the character is kept in its own case. "Účet č.
        // 5/2024" gives "Účet č. 52024".
        const QChar up = c.toUpper();
        if (up == u' ' || up == u'.' || (up >= u'0' && up <= u'9') || (up >= u'A' && up <= u'Z')
            || czech.contains(up))
            kept += c;
    }
    // Only dots and blanks would name this folder or the one above it.
    bool usable = false;
    for (QChar c : kept)
        usable = usable || (c != u'.' && c != u' ');
    // "../.." loses its slash and leaves only dots, so it gets a fresh name instead.
    return usable ? kept : unique_name();
}

} // namespace kiv::common
