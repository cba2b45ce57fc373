/*
 * Recognises SQLite files by their first bytes and makes checked copies of databases. The two
 * public functions are independent and share no state: one works directly on the default VFS, the
 * other opens two connections, copies the pages and then checks the result. Failures are returned
 * as false or as a text to show, not thrown as DbError.
 */
#include "platform/db/database_file.h"

#include "platform/db/error.h"
#include "platform/text/collation.h"

#include <QDir>
#include <QFile>
#include <cstring>
#include <memory>
#include <sqlite3.h>

namespace kiv::db {

namespace {

// Prefers the Czech wording for the code, then the given engine text, and last SQLite's general
// text for the code.
QString engine_reason(int code, const char* text)
{
    const QString czech = engine_refusal_text(code);
    return czech.isEmpty() ? QString::fromUtf8(text ? text : sqlite3_errstr(code)) : czech;
}

// Reads the connection's last error, so it has to be called before anything else is done on that
// connection. The passed code counts only when there is no handle, as when sqlite3_open_v2 could
// not allocate one.
QString connection_reason(sqlite3* db, int code)
{
    return engine_reason(
        db ? sqlite3_extended_errcode(db) : code, db ? sqlite3_errmsg(db) : nullptr);
}

// Closes on every way out. A failed open can leave a handle that still needs closing, and closing
// null does nothing. sqlite3_close refuses while a statement or backup is unfinished, so those
// must be ended first.
struct Connection
{
    sqlite3* db = nullptr;
    ~Connection() { sqlite3_close(db); }
};

} // namespace

bool is_database_file(const QString& path)
{
    if (path.isEmpty())
        return false;
    sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
    if (!vfs)
        return false;
    // The VFS takes a full path in SQLite's own filename form (the name followed by its empty
    // list of parameters).
    const QByteArray given = QFile::encodeName(QDir::cleanPath(path));
    // One byte more than the longest path, for the closing zero.
    QByteArray full(vfs->mxPathname + 1, '\0');
    if (vfs->xFullPathname(vfs, given.constData(), int(full.size()), full.data()) != SQLITE_OK)
        return false;
    const char* name = sqlite3_create_filename(full.constData(), "", "", 0, nullptr);
    if (!name)
        return false;
    // The file layer's own handle: closed while a connection of this process holds locks on
    // the file, its descriptor is kept until they are released, so no lock is dropped.
    auto handle = std::make_unique<std::max_align_t[]>(
        (std::size_t(vfs->szOsFile) + sizeof(std::max_align_t) - 1) / sizeof(std::max_align_t));
    // sqlite3_file is only the head of the VFS's own structure, which takes szOsFile bytes. The
    // array rounds that up to whole aligned elements: with 32-byte elements, 120 bytes need (120 +
    // 31) / 32 = 4.
    auto* file = reinterpret_cast<sqlite3_file*>(handle.get());
    // Zeroed so that pMethods is null unless xOpen sets it; the close below depends on that.
    std::memset(file, 0, std::size_t(vfs->szOsFile));
    int flags = 0;
    bool database = false;
    if (vfs->xOpen(vfs, name, file, SQLITE_OPEN_READONLY | SQLITE_OPEN_MAIN_DB, &flags)
        == SQLITE_OK) {
        // The mark is 15 characters and a closing zero, and all 16 bytes are compared. A shorter
        // file makes xRead report a short read instead of SQLITE_OK.
        char mark[16] = {};
        database = file->pMethods->xRead(file, mark, int(sizeof mark), 0) == SQLITE_OK
            && std::memcmp(mark, "SQLite format 3", sizeof mark) == 0;
    }
    // A failed open may still have set pMethods, and then the handle has to be closed as well.
    if (file->pMethods)
        file->pMethods->xClose(file);
    sqlite3_free_filename(name);
    return database;
}

QString copy_database_file(const QString& source, const QString& target)
{
    Connection in;
    int rc = sqlite3_open_v2(
        QFile::encodeName(source).constData(), &in.db, SQLITE_OPEN_READONLY, nullptr);
    if (rc != SQLITE_OK)
        return connection_reason(in.db, rc);
    // Waits up to five seconds for a lock on the source before giving up.
    sqlite3_busy_timeout(in.db, 5000);

    Connection out;
    rc = sqlite3_open_v2(QFile::encodeName(target).constData(), &out.db,
        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK)
        return connection_reason(out.db, rc);
    // SQLite records a failure to start the backup on the target connection, so the reason is
    // taken from there.
    sqlite3_backup* backup = sqlite3_backup_init(out.db, "main", in.db, "main");
    if (!backup)
        return connection_reason(out.db, SQLITE_ERROR);
    rc = sqlite3_backup_step(backup, -1);
    // Finished before the result is examined, so the backup is released on failure too. Only
    // SQLITE_DONE means that all pages were copied.
    sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE)
        return engine_reason(rc, nullptr);

    // The check reads the indexes in Czech order too.
    sqlite3_create_collation(out.db, "czech", SQLITE_UTF8, nullptr, &kiv::text::compare_czech_utf8);
    sqlite3_stmt* st = nullptr;
    QString why;
    if (sqlite3_prepare_v2(out.db, "PRAGMA quick_check", -1, &st, nullptr) == SQLITE_OK
        && sqlite3_step(st) == SQLITE_ROW) {
        // A sound database answers with the single row "ok"; otherwise the first problem found
        // goes into the reason. The target file stays in place even then.
        const auto* answer = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        if (!answer || qstrcmp(answer, "ok") != 0)
            why = QStringLiteral("kopie databáze neprošla kontrolou (%1)")
                      .arg(QString::fromUtf8(answer ? answer : ""));
    } else {
        why = connection_reason(out.db, SQLITE_ERROR);
    }
    // Comes after the reason was read and before the connections close; a statement that was never
    // prepared is null, which is allowed here.
    sqlite3_finalize(st);
    return why;
}

} // namespace kiv::db
