// Benchmark of the wage engine over its tables: a generated payroll database of employees with
// parts of employment, absences and standing deductions of every kind the calculation knows;
// every payslip of the month computed and stored in one transaction (reading each employee's
// inputs, computing, storing), then the same number of payslip rows stored without computing,
// as the baseline of what the database itself allows; and single runs of one employee as the
// calculation screen makes them, each in its own transaction.
//
//   kiv_payroll_bench [--employees N] [--small] [--keep DIR]
//
// Prints payslips per second of both, their ratio, the single-run times and the peak memory.
// Exit code 1 when a payslip is missing or a store was refused.
#include "calculation/core/run.h"
#include "calculation/core/store.h"
#include "calculation/core/tables.h"
#include "inputs/core/tables.h"
#include "personnel/core/personnel_tables.h"
#include "personnel/core/settings_store.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <random>

using namespace kiv::calculation;
using kiv::db::Number;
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

long peak_memory_kb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}


Value num(long v)
{
    return Number::from_whole(v);
}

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
               {num(cprac), QStringLiteral("Jméno%1").arg(cprac),
                QStringLiteral("Příjmení%1").arg(cprac), num(druh_pom), num(pick(5)),
                QDate(2000 + pick(8), 1 + pick(12), 1), num(pick(3) == 0 ? 1 : 0),
                whole_wage ? QStringLiteral("U") : QStringLiteral("P"), num(monthly),
                num(hourly), num(pick(4) == 0 ? 1000 : 0), num(denuvaz),
                declaration ? QStringLiteral("A") : QStringLiteral("N"),
                num(declaration ? 600 : 0), num(declaration ? 500 * pick(3) : 0),
                num(pick(15) == 0 ? 200 : 0), num(100 + pick(80)), num(25), num(pick(10)),
                num(pick(8) == 0 ? 700 : 0), num(pick(12) == 0 ? 1200 : 0),
                num(pick(6) == 0 ? 2000 : 0), whole_wage});

        // The main part, with the absences that took days from it.
        int absent_days = 0;
        bool holiday_covered = false;
        const int absence_kind = pick(10);
        if (druh_pom != 7 && druh_pom != 0 && absence_kind < 4) {
            static const char* kinds[] = {"N", "D", "O", "A"};
            const char* kind = kinds[absence_kind];
            absent_days = 3 + pick(3); // Monday 7 May onwards, over the holiday of the 8th
            holiday_covered = true;
            const long hours = absent_days * denuvaz;
            s.exec(QStringLiteral("insert into pabs (cprac, typabs, datod, datdo, kaldny, pocpra, "
                                  "pochod, typrp, kcsabs, prizlik) values (?, ?, ?, ?, ?, ?, ?, "
                                  "'A', ?, 'A')"),
                   {num(cprac), QString::fromLatin1(kind), QDate(2007, 5, 7),
                    QDate(2007, 5, 6 + absent_days), num(absent_days), num(absent_days),
                    num(hours), num(hours * 110)});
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
               {num(cprac), num(druh_pom == 7 || druh_pom == 0 ? 5 : days),
                num(druh_pom == 7 || druh_pom == 0 ? 40 : prach), num(overtime),
                num(overtime * 40), num(zakkcs), num(pick(3) == 0 ? zakkcs / 10 : 0),
                num(pick(10) == 0 ? 300 : 0)});
        if (pick(15) == 0) // a concurrent employment
            s.exec(QStringLiteral("insert into cprap (cprac, typpp, strd, zakkcs, nahrady, "
                                  "danzakl, spzaklad, zpzaklad, sppojist, zppojist) values (?, "
                                  "'B0', '200', 2000, 100, 2000, 2000, 2000, 160, 90)"),
                   {num(cprac)});
        if (pick(20) == 0) // an agreement to perform work beside the main part
            s.exec(QStringLiteral("insert into cprap (cprac, typpp, strd, zakkcs, danzakl, "
                                  "spzaklad, zpzaklad, sppojist, zppojist) values (?, 'DC', "
                                  "'300', 1500, 1500, 1500, 1500, 120, 68)"),
                   {num(cprac)});

        // Standing deductions of the kinds the calculation sums.
        static const char* kinds = "SOFPNDVZIUXTE";
        const int deductions = pick(4);
        for (int d = 0; d < deductions; ++d) {
            const char kind = kinds[pick(13)];
            s.exec(QStringLiteral("insert into ptrv (cprac, typsr, datod, mes, zbyvapu, exekuce) "
                                  "values (?, ?, ?, ?, ?, ?)"),
                   {num(cprac), QString(QChar::fromLatin1(kind)),
                    pick(6) == 0 ? QStringLiteral("062007") : QStringLiteral("012007"),
                    num(100 + pick(20) * 50), num(kind == 'E' ? 20000 : 0),
                    kind == 'E' ? QStringLiteral("FI") : QString()});
        }
        if (whole_wage)
            s.exec(QStringLiteral("insert into ptrv (cprac, typsr, datod, mes, celkmzdy) values "
                                  "(?, 'S', '012007', 0, 1)"),
                   {num(cprac)});
    }
    t.commit();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    int employees = 10000;
    QString keep;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == u"--small")
            employees = 200;
        else if (args[i] == u"--employees" && i + 1 < args.size())
            employees = std::max(1, args[++i].toInt());
        else if (args[i] == u"--keep" && i + 1 < args.size())
            keep = args[++i];
        else {
            std::fprintf(stderr, "usage: kiv_payroll_bench [--employees N] [--small] "
                                 "[--keep DIR]\n");
            return 2;
        }
    }

    QTemporaryDir temp;
    const QString folder = keep.isEmpty() ? temp.path() : keep;
    kiv::db::Catalog catalog;
    kiv::db::ContainerDecl kiv(QStringLiteral("kiv"), 1);
    kiv::personnel::add_personnel_tables(kiv);
    add_calculation_tables(kiv);
    kiv::inputs::add_input_tables(kiv);
    catalog.add(kiv);
    kiv::db::SessionOptions options;
    options.catalog = &catalog;
    options.create_data_set = true;
    Session s(kiv::db::Location::data_set(folder + QStringLiteral("/kiv.db"), {}), options);
    PayrollTables tables(s);

    QElapsedTimer timer;
    timer.start();
    write_settings(s);
    generate(s, employees);
    const double generated_s = timer.nsecsElapsed() / 1e9;

    QuietPort port;
    int refused = 0;
    int differing = 0;

    // The payslips of the month computed in memory: the rows the baseline stores.
    std::vector<Payslip> payslips;
    payslips.reserve(static_cast<std::size_t>(employees));
    {
        const auto settings = kiv::personnel::read_settings(s);
        QuietPort silent;
        for (int cprac = 1; cprac <= employees; ++cprac)
            payslips.push_back(
                vypocet_mzdy(settings, *tables.read_employee_month(cprac), false, silent).calc.pvl);
    }

    // The baseline: the same number of payslip rows stored without computing them.
    timer.restart();
    {
        kiv::db::Transaction t(s);
        Calculation calc;
        for (const Payslip& p : payslips) {
            calc.ctx.emp.cprac = p.cprac;
            calc.pvl = p;
            if (!tables.store_payslip(calc, {}).ok)
                ++refused;
        }
        t.commit();
    }
    const double baseline_s = timer.nsecsElapsed() / 1e9;
    s.exec(QStringLiteral("delete from pvl"));

    // Every payslip of the month, inputs read and payslips stored in one transaction.
    qint64 reading_ns = 0, computing_ns = 0, store_ns = 0;
    timer.restart();
    {
        kiv::db::Transaction t(s);
        const auto settings = kiv::personnel::read_settings(s);
        QElapsedTimer step;
        for (int cprac = 1; cprac <= employees; ++cprac) {
            step.start();
            const auto month = tables.read_employee_month(cprac);
            reading_ns += step.nsecsElapsed();
            step.start();
            const RunResult r = vypocet_mzdy(settings, *month, false, port);
            computing_ns += step.nsecsElapsed();
            step.start();
            if (!tables.store_run(*month, r).ok)
                ++refused;
            store_ns += step.nsecsElapsed();
            if (!(r.calc.pvl == payslips[static_cast<std::size_t>(cprac - 1)]))
                ++differing;
        }
        t.commit();
    }
    const double computed_s = timer.nsecsElapsed() / 1e9;

    // Runs of one employee as the calculation screen makes them: settings, inputs, questions,
    // the store in its own transaction.
    std::vector<double> single_ms, settings_ms;
    const int singles = std::min(employees, 50);
    for (int i = 0; i < singles; ++i) {
        const int cprac = 1 + (i * 7919) % employees;
        timer.restart();
        const auto settings = kiv::personnel::read_settings(s);
        settings_ms.push_back(timer.nsecsElapsed() / 1e6);
        const TableRun run = tables.calculate_employee(settings, cprac, 0, false, port);
        single_ms.push_back(timer.nsecsElapsed() / 1e6);
        if (!run.stored.ok)
            ++refused;
    }
    std::sort(single_ms.begin(), single_ms.end());
    std::sort(settings_ms.begin(), settings_ms.end());

    const qint64 rows = s.scalar(QStringLiteral("select count(*) from pvl")).integer();
    // The engine's check of the whole file, as the closings and backups run it.
    timer.restart();
    s.check_integrity();
    const double check_s = timer.nsecsElapsed() / 1e9;
    const double computed_rate = employees / computed_s;
    const double baseline_rate = employees / baseline_s;
    std::printf("employees:                    %d (generated in %.2f s)\n", employees,
                generated_s);
    std::printf("computed and stored:          %.0f payslips/s (%.3f s)\n", computed_rate,
                computed_s);
    std::printf("  of which per payslip:       reading %.1f us, computing %.1f us, storing %.1f us\n",
                reading_ns / 1e3 / employees, computing_ns / 1e3 / employees,
                store_ns / 1e3 / employees);
    std::printf("stored without computing:     %.0f payslips/s (%.3f s)\n", baseline_rate,
                baseline_s);
    std::printf("ratio computed / baseline:    %.2f\n", computed_rate / baseline_rate);
    std::printf("one employee from the screen: median %.2f ms, max %.2f ms (%d runs, each "
                "committed; reading the settings: median %.2f ms)\n",
                single_ms[single_ms.size() / 2], single_ms.back(), singles,
                settings_ms[settings_ms.size() / 2]);
    std::printf("integrity check of the file:  %.2f s\n", check_s);
    std::printf("peak memory:                  %.1f MB\n", peak_memory_kb() / 1024.0);
    std::printf("messages %d, questions %d, refused stores %d, payslip rows %lld, differing "
                "payslips %d\n",
                port.messages, port.questions, refused, static_cast<long long>(rows), differing);
    return refused == 0 && differing == 0 && rows == employees ? 0 : 1;
}
