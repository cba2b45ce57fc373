#include "closing/core/backup.h"

#include "platform/text/collation.h"
#include "platform/zip/zip_archive.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <sqlite3.h>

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

bool is_sqlite_file(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) && f.read(16) == QByteArray("SQLite format 3", 16);
}

QString sqlite_text(sqlite3* db)
{
    return QString::fromUtf8(sqlite3_errmsg(db));
}

// Copies the database `source` into the new database file `target`, all pages in one step, so
// the copy is one consistent state; then lets SQLite check the copy.
QString copy_pages(sqlite3* source, const QString& target)
{
    sqlite3* out = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(target).constData(), &out,
            SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr)
        != SQLITE_OK) {
        const QString why = out ? sqlite_text(out) : QStringLiteral("nelze otevřít");
        sqlite3_close(out);
        return why;
    }
    QString why;
    if (sqlite3_backup* b = sqlite3_backup_init(out, "main", source, "main")) {
        const int rc = sqlite3_backup_step(b, -1);
        if (rc != SQLITE_DONE)
            why = QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_backup_finish(b);
    } else {
        why = sqlite_text(out);
    }
    if (why.isEmpty()) {
        // The check reads the indexes in Czech order too.
        sqlite3_create_collation(
            out, "czech", SQLITE_UTF8, nullptr, &kiv::text::compare_czech_utf8);
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(out, "PRAGMA quick_check", -1, &st, nullptr) == SQLITE_OK
            && sqlite3_step(st) == SQLITE_ROW) {
            const auto* answer = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            if (!answer || qstrcmp(answer, "ok") != 0)
                why = QStringLiteral("kopie databáze neprošla kontrolou (%1)")
                          .arg(QString::fromUtf8(answer ? answer : ""));
        } else {
            why = sqlite_text(out);
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(out);
    return why;
}

QString copy_database(const QString& file, const QString& target)
{
    sqlite3* in = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(file).constData(), &in, SQLITE_OPEN_READONLY, nullptr)
        != SQLITE_OK) {
        const QString why = in ? sqlite_text(in) : QStringLiteral("nelze otevřít");
        sqlite3_close(in);
        return why;
    }
    sqlite3_busy_timeout(in, 5000);
    const QString why = copy_pages(in, target);
    sqlite3_close(in);
    return why;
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

    // Each database is read through a connection of its own: the closing's connection holds
    // the data set for writing, so nobody changes it while it is copied, and SQLite copies
    // no database through a connection that is in a write transaction.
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
        if (is_sqlite_file(file)) {
            const QString copy = work.filePath(QStringLiteral("db%1").arg(++copies));
            if (const QString why = copy_database(file, copy); !why.isEmpty())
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
