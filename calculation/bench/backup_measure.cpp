/*
 * Measures how long the year closing takes to write its backup, and how long a bare copy and zip
 * of the same databases takes. The session's data are first prepared by archiving the open rows
 * twelve times over and setting the period to 13. The real closing is then run against a message
 * port that answers its questions, while a hook reads the timer at the backup's end. The bound
 * needs no session and works on the database files alone. Both measurements fill the same struct,
 * and a failure leaves `ok` false.
 */
#include "calculation/bench/backup_measure.h"

#include "closing/core/archives.h"
#include "common/message_port.h"
#include "yearend/core/year_closing.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <sqlite3.h>
#include <zip.h>

namespace kiv::bench {
namespace {

// The clerk starts the year closing and, once its backup is written, does not go on.
class UpToTheBackup : public kiv::common::MessagePort
{
public:
    kiv::common::MessageAnswer message_box(const kiv::common::MessageRequest& r) override
    {
        using A = kiv::common::MessageAnswer;
        // The question is known only by how its Czech text begins. Were it reworded, it would get
        // the yes that other yes/no questions get, and the closing would not be stopped here.
        if (r.buttons == kiv::common::MessageButtons::yes_no)
            return r.text.startsWith(QStringLiteral("Chcete pokračovat")) ? A::no : A::yes;
        return A::ok;
    }
    void beep() override { }
    void show_wait(const QString&) override { }
    void clear_wait() override { }
    void wait_for_key(const QString&) override { }
    QString input_box(const kiv::common::InputRequest& r) override { return r.default_text; }
};

} // namespace

qint64 fill_closed_year(kiv::db::Session& session, QString& error)
{
    try {
        kiv::db::Transaction t(session);
        qint64 payslips = 0;
        for (int month = 1; month <= 12; ++month) {
            // Only the payslip copies are counted: 100 open payslips give 1200 after the twelve
            // passes.
            payslips += kiv::closing::copy_rows(
                session, QStringLiteral("pvl"), QStringLiteral("archpvl"));
            kiv::closing::copy_rows(session, QStringLiteral("cprap"), QStringLiteral("archcpp"));
            kiv::closing::copy_rows(session, QStringLiteral("pabs"), QStringLiteral("archabs"));
        }
        // The period after December's closing, which the year closing takes.
        session.exec(QStringLiteral("update minfo set obsah1 = '13' || substr(obsah1, 3) where "
                                    "trim(klic) = 'VO'"));
        t.commit();
        return payslips;
    } catch (const std::exception& e) {
        error = QString::fromUtf8(e.what());
        return -1;
    }
}

BackupFigures measure_year_backup(kiv::db::Session& session)
{
    BackupFigures f;
    UpToTheBackup port;
    kiv::yearend::YearClosingRequest request;
    request.gloprkiv = true;
    QElapsedTimer timer;
    // Runs inside ruzaverka, on this function's own `timer` and `f`, which outlive that call.
    request.hook = [&](const QString& point) {
        if (point == u"backup_done")
            f.seconds = double(timer.nsecsElapsed()) / 1e9;
    };
    timer.start();
    const kiv::yearend::YearClosingOutcome out = kiv::yearend::ruzaverka(session, port, request);
    // `seconds` starts at 0 and is set only by the hook, so a closing that ended before its backup
    // is not ok.
    f.ok = !out.backup_file.isEmpty() && f.seconds > 0;
    f.message = out.hlchyb;
    f.file = out.backup_file;
    f.bytes = QFileInfo(out.backup_file).size();
    return f;
}

BackupFigures plain_backup_bound(const QString& data_folder, const QString& out_folder)
{
    BackupFigures f;
    const QString archive = QDir(out_folder).filePath(QStringLiteral("bound.zip"));
    QFile::remove(archive);
    // Has to live past zip_close, which is when libzip reads the copies. They are deleted with the
    // folder on return.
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
        // With -1 all pages are copied in one call, so a full copy ends in SQLITE_DONE. A null
        // handle means the backup could not start.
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
    // The deflating happens here, so the time is taken afterwards. On failure the handle stays
    // open: its error text is read first, then it is discarded.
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
