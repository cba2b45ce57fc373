#include "closing/core/backup.h"

#include "platform/db/database_file.h"
#include "platform/zip/zip_archive.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace kiv::closing {

namespace {

QString shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

bool is_journal(const QString& name)
{
    return name.endsWith(QStringLiteral("-journal")) || name.endsWith(QStringLiteral("-wal"))
        || name.endsWith(QStringLiteral("-shm"));
}

// Working files of a backup that was interrupted (the process killed or the PC stopped): the
// folder of the database copies and the archive not yet renamed. Only those older than half a
// day go, so a backup running meanwhile for another data set beside this one keeps its own.
void remove_stale_working_files(const QString& folder)
{
    static const QRegularExpression work(QStringLiteral("^uzaverka_[A-Za-z0-9]{6}$"));
    static const QRegularExpression part(
        QStringLiteral("^r?uzaverka_\\d+\\.zip\\.[A-Za-z0-9]{6}$"));
    const QDateTime limit = QDateTime::currentDateTime().addSecs(-12 * 3600);
    const QFileInfoList entries = QDir(folder).entryInfoList(
        QDir::Dirs | QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        if (entry.lastModified() >= limit)
            continue;
        if (entry.isDir() && work.match(entry.fileName()).hasMatch())
            QDir(entry.absoluteFilePath()).removeRecursively();
        else if (entry.isFile() && part.match(entry.fileName()).hasMatch())
            QFile::remove(entry.absoluteFilePath());
    }
}

} // namespace

QString closing_backup_path(const QString& data_folder, const QString& month)
{
    QDir parent(QDir::cleanPath(QFileInfo(data_folder).absoluteFilePath()));
    parent.cdUp();
    return parent.absoluteFilePath(QStringLiteral("zaloha/uzaverka_%1.zip").arg(month));
}

QString data_folder_of(const kiv::db::Session& session)
{
    for (const auto& [name, file] : session.location().containers)
        if (name == u"kiv")
            return QFileInfo(file).absolutePath();
    return {};
}

BackupResult make_closing_backup(kiv::db::Session& session, const QString& month)
{
    const QString data_folder = data_folder_of(session);
    return pack_data_folder(data_folder, closing_backup_path(data_folder, month));
}

BackupResult make_backup(kiv::db::Session& session, const QString& archive_file)
{
    return pack_data_folder(data_folder_of(session), archive_file);
}

BackupResult pack_data_folder(const QString& data_folder, const QString& archive)
{
    BackupResult result;
    result.file = archive;
    const auto fail = [&result](const QString& why) {
        result.ok = false;
        result.message = QStringLiteral("Záloha dat se nezdařila: %1").arg(why);
        return result;
    };
    if (data_folder.isEmpty() || !QFileInfo(data_folder).isDir())
        return fail(QStringLiteral("složka dat neexistuje."));
    const QString folder = QFileInfo(result.file).absolutePath();
    if (!QDir().mkpath(folder))
        return fail(QStringLiteral("složku „%1“ nelze vytvořit.").arg(shown(folder)));
    remove_stale_working_files(folder);
    QTemporaryDir work(QDir(folder).filePath(QStringLiteral("uzaverka_XXXXXX")));
    if (!work.isValid())
        return fail(QStringLiteral("ve složce „%1“ nelze vytvořit pracovní soubory (%2).")
                        .arg(shown(folder), work.errorString()));

    // Each database is read only through SQLite (platform/db/database_file.h: a descriptor of
    // our own would drop the closing's locks), through a connection of its own: the closing's
    // connection holds the data set for writing, so nobody changes it while it is copied, and
    // SQLite copies no database through a connection that is in a write transaction.
    const QDir data(data_folder);
    QList<zip::Entry> entries;
    QDirIterator it(data_folder, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot,
        QDirIterator::Subdirectories);
    int copies = 0;
    while (it.hasNext()) {
        const QString file = it.next();
        const QString name = data.relativeFilePath(file);
        if (is_journal(name))
            continue;
        if (kiv::db::is_database_file(file)) {
            const QString copy = work.filePath(QStringLiteral("db%1").arg(++copies));
            if (const QString why = kiv::db::copy_database_file(file, copy); !why.isEmpty())
                return fail(
                    QStringLiteral("databázi „%1“ nelze zkopírovat: %2").arg(shown(file), why));
            entries.append({ name, {}, copy });
        } else {
            entries.append({ name, {}, file });
        }
    }
    if (entries.isEmpty())
        return fail(QStringLiteral("složka dat „%1“ je prázdná.").arg(shown(data_folder)));
    if (const QString why = zip::write_archive(result.file, entries); !why.isEmpty())
        return fail(why);
    result.ok = true;
    return result;
}

} // namespace kiv::closing
