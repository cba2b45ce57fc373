#include "prog/core/data_backup.h"

#include "closing/core/backup.h"
#include "platform/db/database_file.h"
#include "platform/db/error.h"
#include "platform/db/session.h"
#include "platform/text/collation.h"
#include "platform/zip/zip_archive.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <sqlite3.h>

namespace kiv::prog {

namespace {

QString shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

QString clean(const QString& folder)
{
    return QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
}

QString fail(const QString& why)
{
    return QStringLiteral("Obnova dat se nezdařila: %1").arg(why);
}

struct Connection
{
    sqlite3* db = nullptr;
    Connection() = default;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { sqlite3_close(db); }
};

// The first column of the first row as text; false when the statement fails or gives no row.
bool first_text(sqlite3* db, const char* sql, QString& text, int* code = nullptr)
{
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    bool row = false;
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(st);
        if (rc == SQLITE_ROW) {
            const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            text = QString::fromUtf8(t ? t : "");
            row = true;
            rc = SQLITE_OK;
        }
    }
    sqlite3_finalize(st);
    if (code)
        *code = rc;
    return row;
}

// Opens an unpacked database read-only and lets SQLite check it whole, the indexes in Czech
// order too. With `container`, the file must also be that database of this program: its
// bookkeeping tables, its version mark no newer than the program's, and `table` among its
// tables when given.
QString check_database(
    const QString& file, const db::ContainerDecl* container = nullptr, const char* table = nullptr)
{
    Connection c;
    if (sqlite3_open_v2(QFile::encodeName(file).constData(), &c.db, SQLITE_OPEN_READONLY, nullptr)
        != SQLITE_OK)
        return QStringLiteral("nelze otevřít");
    sqlite3_create_collation(c.db, "czech", SQLITE_UTF8, nullptr, &kiv::text::compare_czech_utf8);
    QString answer;
    int code = SQLITE_OK;
    if (!first_text(c.db, "PRAGMA integrity_check", answer, &code)) {
        if ((code & 0xFF) == SQLITE_NOTADB)
            return QStringLiteral("není databáze");
        if ((code & 0xFF) == SQLITE_CORRUPT)
            return QStringLiteral("je poškozená");
        return QStringLiteral("nelze přečíst (%1)").arg(QString::fromUtf8(sqlite3_errmsg(c.db)));
    }
    if (answer != u"ok")
        return QStringLiteral("neprošla kontrolou (%1)").arg(answer);
    if (!container)
        return {};
    const QString foreign = QStringLiteral("není databází tohoto programu");
    QString version;
    if (!first_text(c.db, "SELECT value FROM __kiv_meta WHERE key = 'version'", version))
        return foreign;
    bool number = false;
    const int v = version.toInt(&number);
    if (!number || v < 1)
        return foreign;
    if (v > container->version())
        return QStringLiteral("pochází z novější verze programu (verze %1, tato verze programu "
                              "zná nejvýše verzi %2)")
            .arg(v)
            .arg(container->version());
    const QByteArray tables = QByteArray("SELECT count(*) FROM sqlite_master WHERE type = 'table' "
                                         "AND name IN ('__kiv_sessions', '__kiv_locks'")
        + (table ? QByteArray(", '") + table + "')" : QByteArray(")"));
    QString found;
    if (!first_text(c.db, tables.constData(), found) || found.toInt() != (table ? 3 : 2))
        return foreign;
    return {};
}

// Where a database of the data set lies in the archive and which database it must be.
struct OwnDatabase
{
    QString name; // relative to the data folder
    const db::ContainerDecl* container;
    const char* table;
};

// The unpacked archive must be this program's data set as the backup packs it.
QString check_unpacked(const QString& work, const QString& data, const RestoreOptions& options)
{
    const db::Catalog& catalog = options.catalog ? *options.catalog : db::Catalog::program();
    const db::ContainerDecl* kiv = catalog.find_container(u"kiv");
    const db::ContainerDecl* cis = catalog.find_container(u"cis");
    if (!kiv)
        return fail(QStringLiteral("program nezná databázi kiv."));
    QList<OwnDatabase> own { { QStringLiteral("kiv.db"), kiv, "_kmen" } };
    if (!options.code_list_file.isEmpty()) {
        const QString name = QDir(data).relativeFilePath(clean(options.code_list_file));
        if (!name.startsWith(QStringLiteral("../")) && name != u".."
            && !QDir::isAbsolutePath(name)) {
            if (!cis)
                return fail(QStringLiteral("program nezná databázi cis."));
            own.append({ name, cis, nullptr });
        }
    }
    const QDir root(work);
    QStringList checked;
    for (const OwnDatabase& d : own) {
        const QString file = root.filePath(d.name);
        if (!QFileInfo(file).isFile()) {
            // Named elsewhere in the archive: an archive of another folder, or renamed.
            QStringList elsewhere;
            const QString wanted = QFileInfo(d.name).fileName();
            QDirIterator it(work, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot,
                QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString f = it.next();
                if (QFileInfo(f).fileName().compare(wanted, Qt::CaseInsensitive) == 0)
                    elsewhere << root.relativeFilePath(f);
            }
            QString why = QStringLiteral("archiv neobsahuje databázi „%1“ na jejím místě, není to "
                                         "záloha této složky dat")
                              .arg(d.name);
            if (!elsewhere.isEmpty())
                why += QStringLiteral(" (v archivu je „%1“)")
                           .arg(elsewhere.join(QStringLiteral("“, „")));
            return fail(why + u'.');
        }
        if (const QString why = check_database(file, d.container, d.table); !why.isEmpty())
            return fail(QStringLiteral("databáze „%1“ v archivu %2.").arg(d.name, why));
        checked << clean(file);
    }
    QDirIterator it(
        work, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        if (checked.contains(clean(file)) || !db::is_database_file(file))
            continue;
        if (const QString why = check_database(file); !why.isEmpty())
            return fail(QStringLiteral("databáze „%1“ v archivu %2.")
                            .arg(root.relativeFilePath(file), why));
    }
    return {};
}

// The data set's live databases held by write locks of connections of their own, each
// registry found empty under its lock: no session is on the data set, and none can register
// while the hold lasts. Only SQLite opens these files.
class DataSetHold
{
public:
    DataSetHold() = default;
    DataSetHold(const DataSetHold&) = delete;
    DataSetHold& operator=(const DataSetHold&) = delete;
    ~DataSetHold() { release(); }

    // Empty text, or the Czech reason the data set cannot be held.
    QString take(const QStringList& files, const RestoreOptions& options)
    {
        db::SessionOptions so = db::default_session_options();
        if (options.catalog)
            so.catalog = options.catalog;
        so.create_data_set = false;
        // Sessions that ended without their shut-down are not in the way.
        QStringList present;
        for (const QString& file : files)
            present << (!file.isEmpty() && QFileInfo(file).isFile() ? file : QString());
        try {
            if (!present.join(QString()).isEmpty())
                db::closesessions(db::Location::data_set(present.value(0), present.value(1)), so);
        } catch (const kiv::db::DbError& e) {
            // A damaged data set is what a restore puts right: its registry cannot be read nor
            // tidied, and the write locks below still keep every other session out.
            const int code = e.engine_code() & 0xFF;
            if (code != SQLITE_CORRUPT && code != SQLITE_NOTADB)
                return fail(QString::fromUtf8(e.what()));
        } catch (const std::exception& e) {
            return fail(QString::fromUtf8(e.what()));
        }
        const QString busy = QStringLiteral("Obnova dat není možná: data právě zpracovává jiný "
                                            "uživatel. Zkuste to prosím později.");
        for (const QString& file : files) {
            if (file.isEmpty() || !QFileInfo(file).isFile())
                continue;
            sqlite3* db = nullptr;
            if (sqlite3_open_v2(
                    QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READWRITE, nullptr)
                != SQLITE_OK) {
                sqlite3_close(db);
                release();
                return fail(QStringLiteral("databázi „%1“ nelze otevřít.").arg(shown(file)));
            }
            held_.append(db);
            sqlite3_busy_timeout(db, so.busy_timeout_ms);
            if (sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) != SQLITE_OK) {
                release();
                return busy;
            }
            QStringList who;
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v2(
                    db, "SELECT computer, user FROM __kiv_sessions", -1, &st, nullptr)
                == SQLITE_OK) {
                while (sqlite3_step(st) == SQLITE_ROW)
                    who << QStringLiteral("počítač %1, uživatel %2")
                               .arg(QString::fromUtf8(
                                        reinterpret_cast<const char*>(sqlite3_column_text(st, 0))),
                                   QString::fromUtf8(
                                       reinterpret_cast<const char*>(sqlite3_column_text(st, 1))));
            }
            sqlite3_finalize(st);
            if (!who.isEmpty()) {
                release();
                return QStringLiteral("Obnova dat není možná: data právě používá jiný uživatel "
                                      "(%1). Ukončete program na ostatních počítačích.")
                    .arg(who.join(QStringLiteral("; ")));
            }
        }
        return {};
    }

    void release()
    {
        for (sqlite3* db : held_) {
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_close(db);
        }
        held_.clear();
    }

private:
    QList<sqlite3*> held_;
};

// The names of the swap's record and lock beside the data folder.
QString marker_of(const QString& parent, const QString& base)
{
    return QDir(parent).filePath(base + QStringLiteral(".obnova"));
}

// The lock of a restore of a folder: freed at once when its process is gone from this PC, and
// after this long when it was taken on another PC.
constexpr int stale_lock_ms = 10 * 60 * 1000;

QString lock_of(const QString& parent, const QString& base)
{
    return QDir(parent).filePath(base + QStringLiteral(".obnova.lock"));
}

} // namespace

QString manual_backup_path(const QString& data_folder, const QDate& day)
{
    QDir parent(clean(data_folder));
    parent.cdUp();
    return parent.absoluteFilePath(
        QStringLiteral("zaloha/zaloha_%1.zip").arg(day.toString(QStringLiteral("dd.MM.yyyy"))));
}

DataBackupResult back_up_data_folder(const QString& data_folder, const QDate& day)
{
    const QString target = manual_backup_path(data_folder, day);
    const closing::BackupResult made = closing::pack_data_folder(clean(data_folder), target);
    DataBackupResult result { made.ok, made.file, made.message };
    if (made.ok) {
        const QFileInfo info(made.file);
        result.message = QStringLiteral("Záloha provedena do adresáře: %1\npod názvem: %2")
                             .arg(shown(info.absolutePath()), info.fileName());
    }
    return result;
}

QString restore_data_folder(
    const QString& archive, const QString& data_folder, const RestoreOptions& options)
{
    const QString data = clean(data_folder);
    const auto step = [&options](const char* name) {
        if (options.step)
            options.step(QString::fromLatin1(name));
    };
    if (archive.isEmpty() || !QFileInfo(archive).isFile())
        return fail(QStringLiteral("archiv „%1“ neexistuje.").arg(shown(archive)));
    if (!QFileInfo(data).isDir())
        return fail(QStringLiteral("složka dat „%1“ neexistuje.").arg(shown(data)));
    QDir parent(data);
    parent.cdUp();
    const QString base = QFileInfo(data).fileName();

    // One restore of the folder at a time; finish_interrupted_restore() keeps off it too.
    QLockFile lock(lock_of(parent.path(), base));
    lock.setStaleLockTime(stale_lock_ms);
    if (!lock.tryLock(0))
        return fail(QStringLiteral("obnova této složky dat právě probíhá jinde."));
    if (QFileInfo::exists(marker_of(parent.path(), base)))
        return fail(QStringLiteral("předchozí obnova dat nebyla dokončena; otevřete data znovu."));

    const QStringList live { data + QStringLiteral("/kiv.db"),
        options.code_list_file.isEmpty() ? QString() : clean(options.code_list_file) };
    {
        // A first look, so that nobody waits for an unpacking that would be refused.
        DataSetHold look;
        if (const QString why = look.take(live, options); !why.isEmpty())
            return why;
    }

    // The working folder lies beside the data folder, on the same disk, so the swap is a
    // rename.
    QTemporaryDir work(parent.filePath(base + QStringLiteral(".obnova_XXXXXX")));
    if (!work.isValid())
        return fail(QStringLiteral("nelze vytvořit pracovní složku (%1).").arg(work.errorString()));
    zip::UnpackLimits limits;
    limits.max_entries = options.max_entries;
    limits.max_unpacked = options.max_unpacked;
    if (const QString why = zip::unpack_archive(archive, work.path(), limits); !why.isEmpty())
        return fail(why);
    if (QDir(work.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
        return fail(QStringLiteral("archiv je prázdný."));
    if (const QString why = check_unpacked(work.path(), data, options); !why.isEmpty())
        return why;
    step("unpacked");

    QTemporaryDir aside_name(parent.filePath(base + QStringLiteral(".puvodni_XXXXXX")));
    if (!aside_name.isValid())
        return fail(
            QStringLiteral("nelze vytvořit pracovní složku (%1).").arg(aside_name.errorString()));
    const QString aside = aside_name.path();
    aside_name.setAutoRemove(false);
    QDir().rmdir(aside);

    DataSetHold hold;
    if (const QString why = hold.take(live, options); !why.isEmpty())
        return why;
    // The record of the swap: from here on an interrupted restore is finished by the next
    // opening of the data set, the checked working folder taking the data folder's name.
    {
        QSaveFile marker(marker_of(parent.path(), base));
        const QByteArray text = "work=" + QFileInfo(work.path()).fileName().toUtf8()
            + "\naside=" + QFileInfo(aside).fileName().toUtf8() + "\n";
        if (!marker.open(QIODevice::WriteOnly) || marker.write(text) != text.size()
            || !marker.commit())
            return fail(
                QStringLiteral("záznam obnovy nelze zapsat (%1).").arg(marker.errorString()));
    }
    const auto unmark = [&] { QFile::remove(marker_of(parent.path(), base)); };
    step("marked");
#ifdef Q_OS_WIN
    // Windows renames no folder with an open file in it.
    hold.release();
#endif
    // Swap: the old folder steps aside, the checked one takes its name; a failed rename puts
    // the old one back.
    if (!QDir().rename(data, aside)) {
        unmark();
        return fail(
            QStringLiteral("složku dat „%1“ nelze nahradit (je používána?).").arg(shown(data)));
    }
    step("aside");
    if (!QDir().rename(work.path(), data)) {
        QDir().rename(aside, data);
        unmark();
        return fail(QStringLiteral("složku dat „%1“ nelze nahradit.").arg(shown(data)));
    }
    work.setAutoRemove(false);
    step("swapped");
    hold.release();
    QDir(aside).removeRecursively();
    step("cleaned");
    unmark();
    return {};
}

QString finish_interrupted_restore(const QString& data_folder)
{
    const QString data = clean(data_folder);
    QDir parent(data);
    if (!parent.cdUp() || !parent.exists())
        return {};
    const QString base = QFileInfo(data).fileName();
    const QString marker = marker_of(parent.path(), base);
    const QStringList works = parent.entryList(
        { base + QStringLiteral(".obnova_*") }, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    const QStringList asides = parent.entryList(
        { base + QStringLiteral(".puvodni_*") }, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    const QString lock_file = lock_of(parent.path(), base);
    if (!QFileInfo::exists(marker) && works.isEmpty() && asides.isEmpty()
        && !QFileInfo::exists(lock_file))
        return {};
    // A restore running now (here or on another PC) is left alone; the lock of one that was
    // killed before it began to unpack goes with this one.
    QLockFile lock(lock_file);
    lock.setStaleLockTime(stale_lock_ms);
    if (!lock.tryLock(0))
        return {};
    if (!QFileInfo::exists(marker) && works.isEmpty() && asides.isEmpty())
        return {};

    QString work;
    QString aside;
    const bool marked = QFileInfo::exists(marker);
    if (marked) {
        QFile f(marker);
        if (f.open(QIODevice::ReadOnly)) {
            for (const QByteArray& line : f.readAll().split('\n')) {
                const QString text = QString::fromUtf8(line);
                if (text.startsWith(QStringLiteral("work=")))
                    work = text.mid(5);
                else if (text.startsWith(QStringLiteral("aside=")))
                    aside = text.mid(6);
            }
        }
        // Only the folders of this data folder's swap.
        if (!works.contains(work))
            work.clear();
        if (!asides.contains(aside))
            aside.clear();
    }
    const auto in_parent = [&](const QString& name) { return parent.filePath(name); };
    const bool have_data = QFileInfo(data).isDir();
    const QString finished = QStringLiteral("Obnova dat z archívu do složky „%1“ byla přerušena. "
                                            "Nyní byla dokončena: složka obsahuje data z archívu.")
                                 .arg(shown(data));
    const QString undone = QStringLiteral("Obnova dat z archívu do složky „%1“ byla přerušena. "
                                          "Nyní byla vrácena: složka obsahuje data jako před "
                                          "obnovou.")
                               .arg(shown(data));
    const auto failed = [&](const QString& left) {
        return QStringLiteral("Obnova dat z archívu do složky „%1“ byla přerušena a nelze ji "
                              "dokončit ani vrátit. Složky „%2“ byly ponechány beze změny; "
                              "obraťte se na správce programu.")
            .arg(shown(data), left);
    };
    QString told;
    if (marked && (have_data ? aside.isEmpty() && !work.isEmpty() : false)) {
        // Cut short before the data folder stepped aside: the data are as they were.
        QDir(in_parent(work)).removeRecursively();
        told = undone;
    } else if (marked && !have_data && !work.isEmpty()) {
        // Between the two renames: the checked working folder takes the name.
        if (!QDir().rename(in_parent(work), data))
            return failed(shown(in_parent(work)));
        told = finished;
    } else if (marked && have_data) {
        // The swap was done; only the old folder was still to go.
        told = finished;
    } else if (!have_data && !asides.isEmpty()) {
        // No record of a checked working folder (or it is gone): the old data come back.
        const QString back = marked && !aside.isEmpty() ? aside : asides.constLast();
        if (!QDir().rename(in_parent(back), data))
            return failed(shown(in_parent(back)));
        told = undone;
        aside.clear();
    } else if (!have_data) {
        return failed(shown(parent.path()));
    } else {
        told = works.isEmpty() ? finished : undone;
    }
    // What is left of the swap goes: working folders of an unpacking never swapped in, and the
    // old folder of a finished swap.
    for (const QString& w : works)
        if (QFileInfo(in_parent(w)).isDir() && in_parent(w) != data)
            QDir(in_parent(w)).removeRecursively();
    if (told == finished || !marked)
        for (const QString& a : asides)
            if (QFileInfo(in_parent(a)).isDir())
                QDir(in_parent(a)).removeRecursively();
    QFile::remove(marker);
    return told;
}

} // namespace kiv::prog
