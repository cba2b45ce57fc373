// Times one print of the catalogue written to PDF over a data set the payroll benchmark kept
// (--keep DIR), or the year closing's backup of it, or the plain bound of either, and prints
// the time and the peak memory of the process (one run a process, so each peak is its own):
//   kiv_print_bench --data DIR --print 4 [--bound] [--out DIR]
//   kiv_print_bench --data DIR --fill-year      (once: twelve archived months)
//   kiv_print_bench --data DIR --backup [--bound] [--out DIR]
#include "calculation/bench/backup_measure.h"
#include "calculation/bench/print_measure.h"
#include "prog/core/catalog.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

namespace {

double peak_mb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return -1;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QString data, out;
    int number = 4;
    bool bound = false;
    bool backup = false;
    bool fill_year = false;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == u"--data" && i + 1 < args.size())
            data = args[++i];
        else if (args[i] == u"--out" && i + 1 < args.size())
            out = args[++i];
        else if (args[i] == u"--print" && i + 1 < args.size())
            number = args[++i].toInt();
        else if (args[i] == u"--bound")
            bound = true;
        else if (args[i] == u"--backup")
            backup = true;
        else if (args[i] == u"--fill-year")
            fill_year = true;
        else {
            std::fprintf(stderr,
                "usage: kiv_print_bench --data DIR [--print N | --backup | --fill-year] [--bound] "
                "[--out DIR]\n");
            return 2;
        }
    }
    if (data.isEmpty()) {
        std::fprintf(stderr, "--data DIR is needed\n");
        return 2;
    }
    QTemporaryDir temp;
    if (out.isEmpty())
        out = temp.path();
    QDir().mkpath(out);
    kiv::db::Catalog catalog;
    kiv::prog::declare_program_catalog(catalog);
    kiv::db::SessionOptions options;
    options.catalog = &catalog;
    const auto where = kiv::db::Location::data_set(
        data + QStringLiteral("/kiv.db"), data + QStringLiteral("/cis.db"), data);
    if (backup && bound) {
        // The bound reads the files with no session of the program open.
        const kiv::bench::BackupFigures b = kiv::bench::plain_backup_bound(data, out);
        if (!b.ok) {
            std::fprintf(stderr, "bound of the backup failed: %s\n", qPrintable(b.message));
            return 1;
        }
        std::printf("bound of the backup: %.2f s, %.1f MB archive, peak %.1f MB\n", b.seconds,
            double(b.bytes) / 1e6, peak_mb());
        return 0;
    }
    kiv::db::Session session(where, options);
    if (fill_year) {
        QString error;
        const qint64 rows = kiv::bench::fill_closed_year(session, error);
        if (rows < 0) {
            std::fprintf(stderr, "filling the year failed: %s\n", qPrintable(error));
            return 1;
        }
        std::printf("archived %lld payslip rows\n", static_cast<long long>(rows));
        return 0;
    }
    if (backup) {
        const kiv::bench::BackupFigures b = kiv::bench::measure_year_backup(session);
        if (!b.ok) {
            std::fprintf(stderr, "backup failed: %s\n", qPrintable(b.message));
            return 1;
        }
        std::printf("year closing's backup: %.2f s, %.1f MB archive, peak %.1f MB\n", b.seconds,
            double(b.bytes) / 1e6, peak_mb());
        QFile::remove(b.file);
        return 0;
    }
    const QString reports = QStringLiteral(KIV_REPORTS_DIR);
    const kiv::bench::PrintFigures f = bound
        ? kiv::bench::same_texts_bound(session, number, reports, out)
        : kiv::bench::measure_catalogue_pdf(session, number, reports, out);
    if (!f.ok) {
        std::fprintf(stderr, "print %d failed: %s\n", number, qPrintable(f.message));
        return 1;
    }
    if (bound)
        std::printf("bound of print %d: %.2f s, %d pages, %.1f MB file, peak %.1f MB\n", number,
            f.seconds, f.pages, double(f.bytes) / 1e6, peak_mb());
    else
        std::printf("print %d: %.2f s (the export's \"OK\" %.2f s), %.1f MB file, peak %.1f MB\n",
            number, f.seconds, f.export_seconds, double(f.bytes) / 1e6, peak_mb());
    return 0;
}
