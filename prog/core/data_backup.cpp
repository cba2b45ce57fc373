#include "prog/core/data_backup.h"

#include "closing/core/backup.h"
#include "platform/db/database_file.h"
#include "platform/text/collation.h"
#include "platform/zip/zip_archive.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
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

// Opens the unpacked database read-only and lets SQLite check it whole, the indexes in Czech
// order too.
QString check_database(const QString& file, bool& has_payroll_tables)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READONLY, nullptr)
        != SQLITE_OK) {
        sqlite3_close(db);
        return QStringLiteral("nelze otevřít");
    }
    sqlite3_create_collation(db, "czech", SQLITE_UTF8, nullptr, &kiv::text::compare_czech_utf8);
    QString why;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK
        && sqlite3_step(st) == SQLITE_ROW) {
        const auto* answer = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        if (!answer || qstrcmp(answer, "ok") != 0)
            why = QStringLiteral("neprošla kontrolou (%1)")
                      .arg(QString::fromUtf8(answer ? answer : ""));
    } else {
        why = QString::fromUtf8(sqlite3_errmsg(db));
    }
    sqlite3_finalize(st);
    st = nullptr;
    if (why.isEmpty()
        && sqlite3_prepare_v2(
               db, "SELECT 1 FROM sqlite_master WHERE name IN ('kmen', '_kmen')", -1, &st, nullptr)
            == SQLITE_OK
        && sqlite3_step(st) == SQLITE_ROW)
        has_payroll_tables = true;
    sqlite3_finalize(st);
    sqlite3_close(db);
    return why;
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
    const QString& archive, const QString& data_folder, const RestoreLimits& limits)
{
    const auto fail
        = [](const QString& why) { return QStringLiteral("Obnova dat se nezdařila: %1").arg(why); };
    const QString data = clean(data_folder);
    if (archive.isEmpty() || !QFileInfo(archive).isFile())
        return fail(QStringLiteral("archiv „%1“ neexistuje.").arg(shown(archive)));
    if (!QFileInfo(data).isDir())
        return fail(QStringLiteral("složka dat „%1“ neexistuje.").arg(shown(data)));

    QList<zip::EntryInfo> entries;
    if (const QString why = zip::check_archive(archive, &entries); !why.isEmpty())
        return fail(why);
    if (entries.isEmpty())
        return fail(QStringLiteral("archiv je prázdný."));
    if (entries.size() > limits.max_entries)
        return fail(QStringLiteral("archiv má příliš mnoho souborů (%1).").arg(entries.size()));
    qint64 total = 0;
    for (const zip::EntryInfo& e : entries) {
        if (!zip::is_safe_entry_name(e.name))
            return fail(QStringLiteral("archiv obsahuje nepřípustný název „%1“.").arg(e.name));
        if (e.link)
            return fail(QStringLiteral("archiv obsahuje odkaz „%1“.").arg(e.name));
        total += e.size;
        if (e.size < 0 || total > limits.max_unpacked)
            return fail(QStringLiteral("archiv by po rozbalení byl příliš velký."));
    }

    // The working folder lies beside the data folder, on the same disk, so the swap is a
    // rename.
    QDir parent(data);
    parent.cdUp();
    const QString base = QFileInfo(data).fileName();
    QTemporaryDir work(parent.filePath(base + QStringLiteral(".obnova_XXXXXX")));
    if (!work.isValid())
        return fail(QStringLiteral("nelze vytvořit pracovní složku (%1).").arg(work.errorString()));
    if (const QString why = zip::unpack_archive(archive, work.path()); !why.isEmpty())
        return fail(why);

    bool payroll = false;
    QDirIterator it(work.path(), QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot,
        QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        if (!kiv::db::is_database_file(file))
            continue;
        if (const QString why = check_database(file, payroll); !why.isEmpty())
            return fail(QStringLiteral("databáze „%1“ v archivu: %2.")
                            .arg(QDir(work.path()).relativeFilePath(file), why));
    }
    if (!payroll)
        return fail(QStringLiteral("archiv neobsahuje data mzdového programu."));

    // Swap: the old folder steps aside, the checked one takes its name; a failed rename puts
    // the old one back.
    QTemporaryDir aside_name(parent.filePath(base + QStringLiteral(".puvodni_XXXXXX")));
    if (!aside_name.isValid())
        return fail(
            QStringLiteral("nelze vytvořit pracovní složku (%1).").arg(aside_name.errorString()));
    const QString aside = aside_name.path();
    aside_name.setAutoRemove(false);
    QDir().rmdir(aside);
    if (!QDir().rename(data, aside))
        return fail(
            QStringLiteral("složku dat „%1“ nelze nahradit (je používána?).").arg(shown(data)));
    if (!QDir().rename(work.path(), data)) {
        QDir().rename(aside, data);
        return fail(QStringLiteral("složku dat „%1“ nelze nahradit.").arg(shown(data)));
    }
    work.setAutoRemove(false);
    QDir(aside).removeRecursively();
    return {};
}

} // namespace kiv::prog
