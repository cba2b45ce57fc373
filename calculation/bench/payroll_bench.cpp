// Benchmark of the wage engine and of the calculation screens over a generated payroll data
// set (both containers attached as the program opens them): employees with parts of
// employment, absences and standing deductions of every kind the calculation knows.
//
// - the screens offscreen: the calculation screen and the employee record opened, the
//   calculation's cycle "Výpočet mzdy" + review "OK", the next employee, the grid timer's
//   refresh, and the peak memory of the screens;
// - the engine: every payslip of the month computed and stored in one transaction, first as new
//   payslips, then replacing them; against a raw SQLite baseline (one prepared INSERT of the
//   same rows into a new file, same journal mode and sync, one transaction);
// - 200 single runs of one employee as the calculation screen makes them, each committed.
//
//   kiv_payroll_bench [--employees N] [--small] [--keep DIR] [--no-screens] [--no-engine]
//   kiv_payroll_bench --batch [--employees N] [--small] [--keep DIR] [--only RUN]
//
// `--batch` times the month's and the year's batch runs against their plain bounds instead
// (batch_bench.cpp); `--keep DIR` there keeps the data sets, and a later run on the same DIR
// and size uses them again.
//
// Prints the figures, medians with p95; exit code 1 when a payslip is missing, differs from a
// fresh computation or a store was refused.
#include "calculation/bench/bench_common.h"
#include "calculation/core/run.h"
#include "calculation/core/store.h"
#include "calculation/core/tables.h"
#include "calculation/forms/pvypocet.h"
#include "common/app_context.h"
#include "common/clock.h"
#include "common/message_port.h"
#include "libs/buttons.h"
#include "libs/form_context.h"
#include "libs/grid.h"
#include "personnel/core/settings_store.h"
#include "personnel/forms/personal_form.h"
#include "platform/db/session.h"
#include "prog/core/catalog.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <random>
#include <sqlite3.h>

using namespace kiv::calculation;
using kiv::bench::peak_memory_mb;
using kiv::bench::QuietMessages;
using kiv::bench::reset_peak_memory;
using kiv::db::Session;
using kiv::db::Value;
using kiv::decimal::Decimal;

namespace {

class QuietPort : public CalculationPort
{
public:
    void show(const Message&) override { ++messages; }
    bool ask(const Message&) override
    {
        ++questions;
        return true;
    }
    int messages = 0;
    int questions = 0;
};

struct Stats
{
    double median = 0;
    double p95 = 0;
    double max = 0;
};

Stats stats_of(std::vector<double> v)
{
    if (v.empty())
        return {};
    std::sort(v.begin(), v.end());
    const auto at = [&v](double q) {
        return v[std::min(v.size() - 1, static_cast<std::size_t>(q * double(v.size())))];
    };
    return { v[v.size() / 2], at(0.95), v.back() };
}

double ms_since(const QElapsedTimer& t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

Value num(long v)
{
    return Decimal(v);
}

} // namespace

namespace kiv::bench {

void write_settings(Session& s)
{
    const auto period = kiv::personnel::Period::of(5, 2007);
    kiv::personnel::create_minfo_rows(s, period);
    const auto original = kiv::personnel::read_settings(s);
    auto edited = original;
    edited.row_vo.mm_mes = Decimal(8000);
    edited.row_vo.mm_hod = Decimal::from_scaled(4810, 2);
    edited.row_p1.obsah1 = QStringLiteral("25");
    edited.row_p1.mm_mes = Decimal(150);
    edited.row_p1.prum4 = QStringLiteral("A");
    edited.row_p2.obsah1 = QStringLiteral("50");
    edited.row_p2.mm_mes = Decimal(4144);
    for (int m = 1; m <= 12; ++m)
        edited.month_row(m).obsah1 = QStringLiteral("20");
    auto& may = edited.month_row(5);
    may.obsah1 = QStringLiteral("21");
    may.obsah2 = 2;
    may.sv1 = 1;
    may.sv2 = 8;
    kiv::personnel::write_settings(s, original, edited);
}

// The employees: mostly monthly-paid full-timers, hourly-paid workers, part-timers at the
// minimum health base, agreements of both kinds, officers; some with a concurrent employment
// or an agreement beside the main part; absences and deductions spread over them.
void generate(Session& session, int employees)
{
    std::mt19937 rng(20070501);
    auto pick = [&rng](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    kiv::db::Transaction t(session);
    Session& s = session; // its statements stay compiled across the loop
    for (int cprac = 1; cprac <= employees; ++cprac) {
        const int profile = pick(100);
        int druh_pom = 1;
        long monthly = 12000 + pick(40) * 500;
        long hourly = 0;
        long denuvaz = 8;
        if (profile >= 70 && profile < 82) { // hourly paid
            monthly = 0;
            hourly = 90 + pick(60);
        } else if (profile >= 82 && profile < 88) { // part-time at the minimum health base
            monthly = 4000 + pick(10) * 100;
            denuvaz = 4;
        } else if (profile >= 88 && profile < 93) { // agreement to perform work
            druh_pom = 8;
            monthly = 3000 + pick(8) * 500;
            denuvaz = 0;
        } else if (profile >= 93 && profile < 98) { // agreement to complete a job
            druh_pom = 7;
            monthly = 2000 + pick(8) * 250;
            denuvaz = 0;
        } else if (profile >= 98) { // officer
            druh_pom = 0;
            monthly = 5000;
            denuvaz = 0;
        }
        const bool declaration = pick(10) < 8;
        const bool whole_wage = pick(20) == 0;
        s.exec(QStringLiteral(
                   "insert into kmen (cprac, jmeno, prijmeni, druh_pom, kateg, nastup, praccykl, "
                   "clen, odbory, cstred, mistvyp, zakmzdat, zakmzdad, osobhod, denuvaz, "
                   "prohlaseni, onedmin, odeti, ostudent, kodpoj, pojistovna, zp_min, zp_stat, "
                   "prunahpz, dovnar, dovcer, pripojist, zivpoj, zalmes, celkmzdy) values "
                   "(?, ?, ?, ?, ?, ?, 'A', 'N', ?, '100', ?, ?, ?, ?, ?, ?, ?, ?, ?, '111', "
                   "'VZP', 'A', 'N', ?, ?, ?, ?, ?, ?, ?)"),
            { num(cprac), QStringLiteral("Jméno%1").arg(cprac),
                QStringLiteral("Příjmení%1").arg(cprac), num(druh_pom), num(pick(5)),
                QDate(2000 + pick(8), 1 + pick(12), 1), num(pick(3) == 0 ? 1 : 0),
                whole_wage ? QStringLiteral("U") : QStringLiteral("P"), num(monthly), num(hourly),
                num(pick(4) == 0 ? 1000 : 0), num(denuvaz),
                declaration ? QStringLiteral("A") : QStringLiteral("N"), num(declaration ? 600 : 0),
                num(declaration ? 500 * pick(3) : 0), num(pick(15) == 0 ? 200 : 0),
                num(100 + pick(80)), num(25), num(pick(10)), num(pick(8) == 0 ? 700 : 0),
                num(pick(12) == 0 ? 1200 : 0), num(pick(6) == 0 ? 2000 : 0), whole_wage });

        // The main part, with the absences that took days from it.
        int absent_days = 0;
        bool holiday_covered = false;
        const int absence_kind = pick(10);
        if (druh_pom != 7 && druh_pom != 0 && absence_kind < 4) {
            static const char* kinds[] = { "N", "D", "O", "A" };
            const char* kind = kinds[absence_kind];
            absent_days = 3 + pick(3); // Monday 7 May onwards, over the holiday of the 8th
            holiday_covered = true;
            const long hours = absent_days * denuvaz;
            s.exec(QStringLiteral("insert into pabs (cprac, typabs, datod, datdo, kaldny, pocpra, "
                                  "pochod, typrp, kcsabs, prizlik) values (?, ?, ?, ?, ?, ?, ?, "
                                  "'A', ?, 'A')"),
                { num(cprac), QString::fromLatin1(kind), QDate(2007, 5, 7),
                    QDate(2007, 5, 6 + absent_days), num(absent_days), num(absent_days), num(hours),
                    num(hours * 110) });
        }
        const int days = 21 + (holiday_covered ? 1 : 0) - absent_days;
        const long prach = days * denuvaz;
        long zakkcs = monthly;
        if (hourly > 0)
            zakkcs = prach * hourly;
        else if (denuvaz > 0)
            zakkcs = (monthly * (prach + (2 - (holiday_covered ? 1 : 0)) * denuvaz) + 92 * denuvaz)
                / (23 * denuvaz);
        const long overtime = pick(5) == 0 ? pick(10) : 0;
        s.exec(QStringLiteral("insert into cprap (cprac, typpp, strd, vo, prizakt, clen, odprdny, "
                              "prach, pres25, preskcs, zakkcs, premkcs, sone) values (?, 'A0', "
                              "'100', '052007', 'A', 'N', ?, ?, ?, ?, ?, ?, ?)"),
            { num(cprac), num(druh_pom == 7 || druh_pom == 0 ? 5 : days),
                num(druh_pom == 7 || druh_pom == 0 ? 40 : prach), num(overtime), num(overtime * 40),
                num(zakkcs), num(pick(3) == 0 ? zakkcs / 10 : 0), num(pick(10) == 0 ? 300 : 0) });
        if (pick(15) == 0) // a concurrent employment
            s.exec(QStringLiteral("insert into cprap (cprac, typpp, strd, zakkcs, nahrady, "
                                  "danzakl, spzaklad, zpzaklad, sppojist, zppojist) values (?, "
                                  "'B0', '200', ?, ?, ?, ?, ?, ?, ?)"),
                { num(cprac), num(2000), num(100), num(2000), num(2000), num(2000), num(160),
                    num(90) });
        if (pick(20) == 0) // an agreement to perform work beside the main part
            s.exec(QStringLiteral("insert into cprap (cprac, typpp, strd, zakkcs, danzakl, "
                                  "spzaklad, zpzaklad, sppojist, zppojist) values (?, 'DC', "
                                  "'300', ?, ?, ?, ?, ?, ?)"),
                { num(cprac), num(1500), num(1500), num(1500), num(1500), num(120), num(68) });

        // Standing deductions of the kinds the calculation sums.
        static const char* kinds = "SOFPNDVZIUXTE";
        const int deductions = pick(4);
        for (int d = 0; d < deductions; ++d) {
            const char kind = kinds[pick(13)];
            s.exec(QStringLiteral("insert into ptrv (cprac, typsr, datod, mes, zbyvapu, exekuce) "
                                  "values (?, ?, ?, ?, ?, ?)"),
                { num(cprac), QString(QChar::fromLatin1(kind)),
                    pick(6) == 0 ? QStringLiteral("062007") : QStringLiteral("012007"),
                    num(100 + pick(20) * 50), num(kind == 'E' ? 20000 : 0),
                    kind == 'E' ? QStringLiteral("FI") : QString() });
        }
        if (whole_wage)
            s.exec(QStringLiteral("insert into ptrv (cprac, typsr, datod, mes, celkmzdy) values "
                                  "(?, 'S', '012007', 0, 1)"),
                { num(cprac) });
    }
    t.commit();
}

} // namespace kiv::bench

namespace {

// --- the raw SQLite baseline ---------------------------------------------------------------------

void raw_exec(sqlite3* db, const QString& sql)
{
    char* error = nullptr;
    if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
        std::fprintf(stderr, "raw baseline: %s\n", error ? error : "?");
        sqlite3_free(error);
        std::exit(1);
    }
}

// Binds a payslip's fields in the layer's storage form (numbers in millionths, dates ISO).
void bind_payslip(sqlite3_stmt* st, const Payslip& p)
{
    int i = 1;
    for (const PayslipField& f : payslip_fields()) {
        if (f.integer) {
            sqlite3_bind_int64(st, i, Decimal(p.*(f.integer)).units());
        } else if (f.number) {
            sqlite3_bind_int64(st, i, Value(p.*(f.number)).number().units());
        } else if (f.text) {
            const QByteArray t = (p.*(f.text)).toUtf8();
            sqlite3_bind_text(st, i, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        } else {
            const QDate d = p.*(f.date);
            const QByteArray t = d.isValid() ? d.toString(Qt::ISODate).toUtf8() : QByteArray();
            sqlite3_bind_text(st, i, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        }
        ++i;
    }
}

// The same payslip rows written by plain SQLite into a new file holding the payslip table as
// the layer stores it (its columns and indexes): one prepared INSERT, one transaction, the
// layer's journal mode and sync. The rows are computed beforehand in chunks, outside the time.
double raw_baseline_seconds(Session& s, PayrollTables& tables, const QString& file, int employees)
{
    QStringList ddl;
    const auto schema = s.query(QStringLiteral("select sql from main.sqlite_schema where "
                                               "tbl_name = '_pvl' and sql is not null "
                                               "order by type = 'index'"));
    for (int r = 0; r < schema.row_count(); ++r)
        ddl.append(schema.value(r, 0).text());
    QFile::remove(file);
    sqlite3* db = nullptr;
    if (sqlite3_open(file.toUtf8().constData(), &db) != SQLITE_OK)
        std::exit(1);
    raw_exec(db, QStringLiteral("PRAGMA journal_mode = DELETE"));
    raw_exec(db, QStringLiteral("PRAGMA synchronous = FULL"));
    for (const QString& statement : ddl)
        raw_exec(db, statement);
    QStringList columns, marks;
    for (const PayslipField& f : payslip_fields()) {
        columns.append(QString::fromLatin1(f.name));
        marks.append(QStringLiteral("?"));
    }
    const QByteArray insert = QStringLiteral("INSERT INTO _pvl (%1) VALUES (%2)")
                                  .arg(columns.join(u", "), marks.join(u", "))
                                  .toUtf8();
    const auto settings = kiv::personnel::read_settings(s);
    QuietPort silent;
    QElapsedTimer timer;
    qint64 ns = 0;
    timer.start();
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, insert.constData(), -1, &st, nullptr);
    raw_exec(db, QStringLiteral("BEGIN"));
    ns += timer.nsecsElapsed();
    std::vector<Payslip> chunk;
    for (int from = 1; from <= employees; from += 1000) {
        chunk.clear();
        for (int cprac = from; cprac < from + 1000 && cprac <= employees; ++cprac)
            chunk.push_back(
                vypocet_mzdy(settings, *tables.read_employee_month(cprac), false, silent).calc.pvl);
        timer.restart();
        for (const Payslip& p : chunk) {
            bind_payslip(st, p);
            if (sqlite3_step(st) != SQLITE_DONE)
                std::exit(1);
            sqlite3_reset(st);
        }
        ns += timer.nsecsElapsed();
    }
    timer.restart();
    raw_exec(db, QStringLiteral("COMMIT"));
    sqlite3_finalize(st);
    sqlite3_close(db);
    ns += timer.nsecsElapsed();
    QFile::remove(file);
    return double(ns) / 1e9;
}

// --- the engine ----------------------------------------------------------------------------------

struct EngineRun
{
    double seconds = 0;
    qint64 reading_ns = 0, computing_ns = 0, store_ns = 0;
};

// Every payslip of the month in one transaction: the inputs read in employee order, each
// table once, each payslip computed and stored before the next employee is read.
EngineRun engine_run(
    Session& s, PayrollTables& tables, int employees, QuietPort& port, int& refused)
{
    EngineRun run;
    QElapsedTimer timer, step;
    timer.start();
    // The month's run writes the payroll container only: it alone is reserved, as the stores
    // of single employees reserve it.
    kiv::db::Transaction t(s, { QStringLiteral("kiv") });
    const auto settings = kiv::personnel::read_settings(s);
    int seen = 0;
    tables.for_each_month([&](const EmployeeMonth& month) {
        ++seen;
        step.start();
        const RunResult r = vypocet_mzdy(settings, month, false, port);
        run.computing_ns += step.nsecsElapsed();
        step.start();
        if (!tables.store_run(month, r).ok)
            ++refused;
        run.store_ns += step.nsecsElapsed();
    });
    t.commit();
    if (seen != employees)
        ++refused;
    run.seconds = double(timer.nsecsElapsed()) / 1e9;
    run.reading_ns = timer.nsecsElapsed() - run.computing_ns - run.store_ns;
    return run;
}

// --- the screens ---------------------------------------------------------------------------------

struct ScreenFigures
{
    Stats calculation_open, record_open, cycle, next, timer_idle, timer_changed;
    double peak_mb = 0;
    int boxes = 0;
    bool ok = true;
};

void settle()
{
    QApplication::processEvents();
}

ScreenFigures screens(const kiv::db::Location& where, const kiv::db::SessionOptions& options,
    const QString& folder, int employees)
{
    using kiv::calculation::forms::pvypocet;
    ScreenFigures out;
    reset_peak_memory();
    QuietMessages messages;
    kiv::common::SystemClock clock;
    kiv::common::AppContext context(messages, clock);
    context.program_folder = folder;
    context.globals.gloprkiv = true;
    context.globals.gloprstrd = true;
    context.session = std::make_unique<Session>(where, options);
    kiv::libs::set_app_context(&context);
    Session other(where, options); // another PC, changing a row now and then

    std::vector<double> open_ms, record_ms, cycle_ms, next_ms, idle_ms, changed_ms;
    for (int i = 0; i < 3; ++i) {
        QElapsedTimer t;
        t.start();
        auto form = std::make_unique<pvypocet>(context);
        form->show();
        settle();
        open_ms.push_back(ms_since(t));
        if (i < 2)
            continue;
        for (int k = 0; k < 20; ++k) {
            t.restart();
            form->Cmd_vypocet_mzda->click();
            form->Cmdreviewok->click();
            settle();
            cycle_ms.push_back(ms_since(t));
            out.ok = out.ok && form->state() == pvypocet::State::browse;
            t.restart();
            form->Cmdskipplus1->click();
            settle();
            next_ms.push_back(ms_since(t));
        }
        auto* grid = form->findChild<kiv::libs::grd*>(QStringLiteral("Grd1"));
        for (int k = 0; k < 10; ++k) {
            t.restart();
            grid->refresh_if_changed();
            settle();
            idle_ms.push_back(ms_since(t));
            other.exec(QStringLiteral("update kmen set trv_psc = ? where cprac = ?"),
                { QStringLiteral("1100%1").arg(k), Decimal(1 + k * 97 % employees) });
            t.restart();
            grid->refresh_if_changed();
            settle();
            changed_ms.push_back(ms_since(t));
        }
    }
    for (int i = 0; i < 3; ++i) {
        QElapsedTimer t;
        t.start();
        auto form = std::make_unique<kiv::personnel::forms::Frm_perso>();
        form->show();
        settle();
        record_ms.push_back(ms_since(t));
    }
    out.peak_mb = peak_memory_mb();
    out.calculation_open = stats_of(open_ms);
    out.record_open = stats_of(record_ms);
    out.cycle = stats_of(cycle_ms);
    out.next = stats_of(next_ms);
    out.timer_idle = stats_of(idle_ms);
    out.timer_changed = stats_of(changed_ms);
    out.boxes = messages.boxes;
    kiv::libs::set_app_context(nullptr);
    context.session.reset();
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int employees = 10000;
    QString keep;
    bool with_screens = true;
    bool with_engine = true;
    bool batch = false;
    QString only;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == u"--small")
            employees = 200;
        else if (args[i] == u"--employees" && i + 1 < args.size())
            employees = std::max(1, args[++i].toInt());
        else if (args[i] == u"--keep" && i + 1 < args.size())
            keep = args[++i];
        else if (args[i] == u"--no-screens")
            with_screens = false;
        else if (args[i] == u"--no-engine")
            with_engine = false;
        else if (args[i] == u"--batch")
            batch = true;
        else if (args[i] == u"--only" && i + 1 < args.size())
            only = args[++i];
        else {
            std::fprintf(stderr,
                "usage: kiv_payroll_bench [--employees N] [--small] "
                "[--keep DIR] [--no-screens] [--no-engine] [--batch [--only RUN]]\n");
            return 2;
        }
    }
    if (batch)
        return kiv::bench::run_batch(employees, keep, only);

    QTemporaryDir temp;
    const QString folder = keep.isEmpty() ? temp.path() : keep;
    QDir().mkpath(folder);
    kiv::db::Catalog catalog;
    kiv::prog::declare_program_catalog(catalog);
    kiv::db::SessionOptions options;
    options.catalog = &catalog;
    options.create_data_set = true;
    const auto where = kiv::db::Location::data_set(
        folder + QStringLiteral("/kiv.db"), folder + QStringLiteral("/cis.db"), folder);
    Session s(where, options);
    PayrollTables tables(s);

    QElapsedTimer timer;
    timer.start();
    kiv::bench::write_settings(s);
    kiv::bench::generate(s, employees);
    const double generated_s = double(timer.nsecsElapsed()) / 1e9;
    std::printf("employees:                    %d (generated in %.2f s)\n", employees, generated_s);
    std::fflush(stdout);

    ScreenFigures sc;
    if (with_screens) {
        sc = screens(where, options, folder, employees);
        std::printf("calculation screen opened:    median %.1f ms, max %.1f ms\n",
            sc.calculation_open.median, sc.calculation_open.max);
        std::printf("employee record opened:       median %.1f ms, max %.1f ms\n",
            sc.record_open.median, sc.record_open.max);
        std::printf("\"Výpočet mzdy\" + review \"OK\": median %.1f ms, p95 %.1f ms\n",
            sc.cycle.median, sc.cycle.p95);
        std::printf("next employee:                median %.1f ms, p95 %.1f ms\n", sc.next.median,
            sc.next.p95);
        std::printf("grid timer, nothing changed:  median %.2f ms, max %.2f ms\n",
            sc.timer_idle.median, sc.timer_idle.max);
        std::printf("grid timer, a row changed:    median %.1f ms, max %.1f ms\n",
            sc.timer_changed.median, sc.timer_changed.max);
        std::printf("peak memory of the screens:   %.1f MB\n", sc.peak_mb);
        std::fflush(stdout);
    }

    if (!with_engine)
        return sc.ok ? 0 : 1;
    QuietPort port;
    int refused = 0;
    reset_peak_memory();
    // A commit's syncs vary with the disk's other work: the raw baseline and both kinds of
    // engine runs are each the median of three.
    std::vector<double> raw_runs;
    for (int i = 0; i < 3; ++i)
        raw_runs.push_back(
            raw_baseline_seconds(s, tables, folder + QStringLiteral("/raw.db"), employees));
    const double raw_s = stats_of(raw_runs).median;
    const auto median_run = [](std::vector<EngineRun> runs) {
        std::sort(runs.begin(), runs.end(),
            [](const EngineRun& a, const EngineRun& b) { return a.seconds < b.seconds; });
        return runs[runs.size() / 2];
    };
    // New payslips go into an empty table, as after a closing: the payslips deleted and
    // removed for good before each of three runs.
    std::vector<EngineRun> new_runs;
    for (int i = 0; i < 3; ++i) {
        {
            kiv::db::Transaction t(s);
            s.exec(QStringLiteral("delete from pvl"));
            s.purge_deleted(QStringLiteral("pvl"));
            t.commit();
        }
        new_runs.push_back(engine_run(s, tables, employees, port, refused));
    }
    const EngineRun fresh = median_run(new_runs);
    std::vector<EngineRun> replacing;
    for (int i = 0; i < 3; ++i)
        replacing.push_back(engine_run(s, tables, employees, port, refused));
    const EngineRun again = median_run(replacing);

    // Runs of one employee as the calculation screen makes them: settings, inputs, questions,
    // the store in its own transaction.
    std::vector<double> single_ms, settings_ms;
    for (int i = 0; i < 200; ++i) {
        const int cprac = 1 + (i * 7919) % employees;
        timer.restart();
        const auto settings = kiv::personnel::read_settings(s);
        settings_ms.push_back(ms_since(timer));
        const TableRun run = tables.calculate_employee(settings, cprac, 0, false, port);
        single_ms.push_back(ms_since(timer));
        if (!run.stored.ok)
            ++refused;
    }
    const double engine_peak_mb = peak_memory_mb();

    // What was stored is what a fresh computation gives (every tenth employee).
    int differing = 0;
    {
        const auto settings = kiv::personnel::read_settings(s);
        QuietPort silent;
        for (int cprac = 1; cprac <= employees; cprac += 10) {
            const Payslip p
                = vypocet_mzdy(settings, *tables.read_employee_month(cprac), false, silent)
                      .calc.pvl;
            const auto stored = tables.read_payslip(cprac);
            if (!stored || !(*stored == p))
                ++differing;
        }
    }

    const qint64 rows = s.scalar(QStringLiteral("select count(*) from pvl")).integer();
    // The engine's check of the whole file, as the closings and backups run it.
    timer.restart();
    s.check_integrity();
    const double check_s = double(timer.nsecsElapsed()) / 1e9;
    const double raw_rate = employees / raw_s;
    const auto report = [&](const char* what, const EngineRun& r) {
        const double rate = employees / r.seconds;
        std::printf("%s %.0f payslips/s (%.3f s), ratio to raw %.2f\n", what, rate, r.seconds,
            rate / raw_rate);
        std::printf("  of which per payslip:       reading %.1f us, computing %.1f us, storing "
                    "%.1f us\n",
            double(r.reading_ns) / 1e3 / employees, double(r.computing_ns) / 1e3 / employees,
            double(r.store_ns) / 1e3 / employees);
    };
    std::printf(
        "raw SQLite baseline:          %.0f rows/s (%.3f s, median of 3)\n", raw_rate, raw_s);
    report("engine, new (median 3):       ", fresh);
    report("engine, replacing (median 3):", again);
    const Stats single = stats_of(single_ms);
    std::printf("one employee from the screen: median %.2f ms, p95 %.2f ms, max %.2f ms (200 "
                "runs, each committed; reading the settings: median %.2f ms)\n",
        single.median, single.p95, single.max, stats_of(settings_ms).median);
    std::printf("peak memory of the engine:    %.1f MB\n", engine_peak_mb);
    std::printf("integrity check of the file:  %.2f s\n", check_s);
    std::printf("messages %d, questions %d, refused stores %d, payslip rows %lld, differing "
                "payslips %d%s\n",
        port.messages, port.questions, refused, static_cast<long long>(rows), differing,
        sc.ok ? "" : ", a screen cycle did not end in the list");
    return refused == 0 && differing == 0 && rows == employees && sc.ok ? 0 : 1;
}
