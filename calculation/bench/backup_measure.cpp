#include "calculation/bench/backup_measure.h"

#include "closing/core/archives.h"
#include "closing/core/backup.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <sqlite3.h>
#include <zip.h>

namespace kiv::bench {

qint64 fill_closed_year(kiv::db::Session& session, QString& error)
{
    try {
        kiv::db::Transaction t(session);
        qint64 payslips = 0;
        for (int month = 1; month <= 12; ++month) {
            payslips += kiv::closing::copy_rows(
                session, QStringLiteral("pvl"), QStringLiteral("archpvl"));
            kiv::closing::copy_rows(session, QStringLiteral("cprap"), QStringLiteral("archcpp"));
            kiv::closing::copy_rows(session, QStringLiteral("pabs"), QStringLiteral("archabs"));
        }
        t.commit();
        return payslips;
    } catch (const std::exception& e) {
        error = QString::fromUtf8(e.what());
        return -1;
    }
}

BackupFigures measure_year_backup(kiv::db::Session& session, const QString& out_folder)
{
    BackupFigures f;
    const QString archive = QDir(out_folder).filePath(QStringLiteral("ruzaverka_bench.zip"));
    QFile::remove(archive);
    QElapsedTimer timer;
    timer.start();
    // The year closing holds the data set for writing while it packs it.
    session.begin();
    const kiv::closing::BackupResult r = kiv::closing::make_backup(session, archive);
    session.rollback();
    f.seconds = double(timer.nsecsElapsed()) / 1e9;
    f.ok = r.ok;
    f.message = r.message;
    f.bytes = QFileInfo(archive).size();
    return f;
}

BackupFigures plain_backup_bound(const QString& data_folder, const QString& out_folder)
{
    BackupFigures f;
    const QString archive = QDir(out_folder).filePath(QStringLiteral("bound.zip"));
    QFile::remove(archive);
    QTemporaryDir work(QDir(out_folder).filePath(QStringLiteral("bound_XXXXXX")));
    QElapsedTimer timer;
    timer.start();
    int code = 0;
    zip_t* zip = zip_open(QFile::encodeName(archive).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!zip) {
        f.message = QStringLiteral("zip_open %1").arg(code);
        return f;
    }
    QDirIterator it(data_folder, QDir::Files | QDir::NoDotAndDotDot);
    int copies = 0;
    while (it.hasNext()) {
        const QString file = it.next();
        if (!file.endsWith(QStringLiteral(".db")))
            continue;
        const QString copy = work.filePath(QStringLiteral("db%1").arg(++copies));
        sqlite3* in = nullptr;
        sqlite3* out = nullptr;
        sqlite3_open_v2(QFile::encodeName(file).constData(), &in, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_open_v2(QFile::encodeName(copy).constData(), &out,
            SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        sqlite3_backup* b = sqlite3_backup_init(out, "main", in, "main");
        const int rc = b ? sqlite3_backup_step(b, -1) : SQLITE_ERROR;
        sqlite3_backup_finish(b);
        sqlite3_close(out);
        sqlite3_close(in);
        if (rc != SQLITE_DONE) {
            zip_discard(zip);
            f.message = QStringLiteral("backup of %1: %2").arg(file).arg(rc);
            return f;
        }
        zip_source_t* source = zip_source_file(zip, QFile::encodeName(copy).constData(), 0, -1);
        zip_file_add(
            zip, QFileInfo(file).fileName().toUtf8().constData(), source, ZIP_FL_ENC_UTF_8);
    }
    if (zip_close(zip) != 0) {
        f.message = QString::fromLocal8Bit(zip_strerror(zip));
        zip_discard(zip);
        return f;
    }
    f.seconds = double(timer.nsecsElapsed()) / 1e9;
    f.ok = true;
    f.bytes = QFileInfo(archive).size();
    return f;
}

} // namespace kiv::bench
