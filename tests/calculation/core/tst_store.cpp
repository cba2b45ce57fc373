// The calculation over its tables: what a run, a stopped run and a refused store leave in
// `pvl` and `ptrv`, and that a stored payslip reads back as it was computed.
#include "case_file.h"
#include "fixtures.h"
#include "payroll_data_set.h"
#include "scripted_port.h"

#include "calculation/core/insurance.h"
#include "calculation/core/net.h"
#include "calculation/core/store.h"
#include "calculation/core/tax.h"
#include "platform/db/error.h"

#include <QDir>
#include <QTest>

using namespace kiv::calculation;
using namespace kiv::calculation::test;
using kiv::db::Session;

namespace {
// Rows go in exactly as the case holds them, so the parts, absences and deductions must already
// carry the employee's own `cprac`. `current_part` is not written: a test that needs a current
// part hands it to the calculation itself.
void insert_month(Session& s, const EmployeeMonth& m)
{
    insert_employee(s, m.employee);
    for (const Part& p : m.parts)
        insert_part(s, p);
    for (const auto& a : m.absences)
        insert_absence(s, a);
    for (const auto& d : m.deductions)
        insert_deduction(s, d);
}

// `name` includes the `.case` extension. KIV_CASES_DIR must be a string literal, because it is
// joined to the path at compile time.
PayrollCase case_named(const char* name)
{
    return read_case(QStringLiteral(KIV_CASES_DIR "/payroll/") + QLatin1String(name));
}
} // namespace

// Qt Test runs each private slot as a test of its own. Every test builds its own data set, session
// and tables, so none relies on rows left by another.
class TstStore : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this before the slot of the same name without `_data` and runs that slot once
    // per row. A `.case` file added to the directory is therefore picked up with no change here.
    void every_case_stored_and_read_back_data()
    {
        QTest::addColumn<QString>("path");
        const QDir dir(QStringLiteral(KIV_CASES_DIR "/payroll"));
        for (const QString& f : dir.entryList({QStringLiteral("*.case")}, QDir::Files))
            QTest::newRow(qPrintable(f)) << dir.filePath(f);
    }
    void every_case_stored_and_read_back()
    {
        QFETCH(QString, path);
        const PayrollCase c = read_case(path);
        // Declared ahead of the session and the tables, so it is destroyed after both of them.
        PayrollDataSet data;
        Session s = data.session();
        PayrollTables tables(s);
        insert_month(s, c.month);
        const int cprac = c.month.employee.cprac;
        // The case marks its current part by index, the calculation takes a record number. Without
        // parts 0 is passed; an index out of range makes `at()` throw.
        const std::int64_t current =
            c.month.parts.empty() ? 0 : c.month.parts.at(c.month.current_part).record;
        ScriptedPort port(c.answers);
        const TableRun run = tables.calculate_employee(c.settings, cprac, current, c.roh_poz, port);
        QVERIFY2(run.stored.ok, qPrintable(run.stored.message));
        const auto stored = tables.read_payslip(cprac);
        // Holds in both directions: a computed run must leave a payslip, any other outcome must
        // leave none. For those other outcomes the test ends at the return below.
        QCOMPARE(stored.has_value(), run.result.outcome == RunOutcome::Computed);
        if (!stored)
            return;
        {
            Pairs all;
            // Lays the computed payslip out as name and text pairs, the form in which the case
            // file's expected values are also compared. A field without a number, integer or text
            // pointer is read as a date unchecked, so a new kind of field needs its branch before
            // the last `else`.
            for (const PayslipField& f : payslip_fields()) {
                const Payslip& p = run.result.calc.pvl;
                QString v;
                if (f.number)
                    v = (p.*(f.number)).to_canonical();
                else if (f.integer)
                    v = QString::number(p.*(f.integer));
                else if (f.text)
                    v = p.*(f.text);
                else
                    v = (p.*(f.date)).toString(Qt::ISODate);
                all.append({QString::fromLatin1(f.name), v});
            }
            // Compared field by field before the whole-payslip check below, so that a failure
            // lists the differences.
            const QStringList d = payslip_differences(*stored, all);
            QVERIFY2(d.isEmpty(), qPrintable(d.join(u"\n")));
        }
        QCOMPARE(*stored, run.result.calc.pvl);
        // The checks above only prove that storing lost nothing. This one holds the stored amounts
        // against those the case expects.
        const QStringList diffs = payslip_differences(*stored, c.pvl);
        QVERIFY2(diffs.isEmpty(), qPrintable(diffs.join(u"\n")));
        // Amounts are matched to the deductions by record number, so the order of the rows does
        // not matter.
        const auto rows = kiv::inputs::read_deductions(s, cprac);
        for (const auto& [record, mes] : c.ptrv_mes)
            for (const auto& d : rows)
                if (d.record == record)
                    QCOMPARE(d.mes, mes);
    }

    void two_runs_leave_exactly_one_payslip()
    {
        const PayrollCase c = case_named("monthly_wage_declaration_two_children.case");
        PayrollDataSet data;
        Session s = data.session();
        PayrollTables tables(s);
        insert_month(s, c.month);
        ScriptedPort port;
        tables.calculate_employee(c.settings, 1, 0, false, port);
        const TableRun second = tables.calculate_employee(c.settings, 1, 0, false, port);
        QVERIFY(second.stored.ok);
        QCOMPARE(payslip_rows(s, 1), 1);
        QCOMPARE(tables.read_payslip(1)->doplat, Decimal(16482));
        // The second run replaced the payslip in place: no dead row is left behind.
        QCOMPARE(s.scalar(QStringLiteral("select count(*) from _pvl")).integer(), 1);
    }

    void a_run_over_all_employees_reads_what_each_employee_s_read_gives()
    {
        PayrollDataSet data;
        Session s = data.session();
        PayrollTables tables(s);
        // Stored out of order, employee 2 without parts nor deductions, a part and a deduction
        // of an employee without a `kmen` row in between.
        const PayrollCase c = case_named("deductions_in_force_and_not_yet.case");
        const PayrollCase sick = case_named("hourly_paid_sickness_over_holiday.case");
        // Inserted as 3, 1, 2 so that the ascending order checked at the end can't come from the
        // order of insertion.
        for (int cprac : {3, 1, 2}) {
            EmployeeMonth m = cprac == 3 ? sick.month : c.month;
            m.employee.cprac = cprac;
            // The copied rows still carry the number from their case. Left so, they would not
            // belong to the employee inserted here.
            for (auto& p : m.parts)
                p.cprac = cprac;
            for (auto& a : m.absences)
                a.cprac = cprac;
            for (auto& d : m.deductions)
                d.cprac = cprac;
            if (cprac == 2) {
                m.parts.clear();
                m.deductions.clear();
            }
            insert_month(s, m);
            // The orphans get the numbers 13, 11 and 12, none of which has an employee row. If the
            // read started from parts or deductions, these would turn up in `seen`.
            Part orphan = c.month.parts.front();
            orphan.cprac = cprac + 10;
            insert_part(s, orphan);
            if (!c.month.deductions.empty()) {
                auto d = c.month.deductions.front();
                d.cprac = cprac + 10;
                insert_deduction(s, d);
            }
        }
        std::vector<int> seen;
        ScriptedPort port;
        kiv::db::Transaction t(s);
        tables.for_each_month([&](const EmployeeMonth& m) {
            const int cprac = m.employee.cprac;
            seen.push_back(cprac);
            const auto one = tables.read_employee_month(cprac);
            // Inside the lambda a failed check returns from the lambda only: the test is marked as
            // failed, but the function that called it carries on.
            QVERIFY(one);
            QVERIFY(m.employee == one->employee);
            QVERIFY(m.parts == one->parts);
            QVERIFY(m.absences == one->absences);
            QVERIFY(m.deductions == one->deductions);
            // Index 0 also holds for employee 2, whose parts are empty, so it is no proof that a
            // first part exists.
            QCOMPARE(m.current_part, 0);
            // Each run may be stored before the next employee is read.
            const RunResult r = vypocet_mzdy(cprac == 3 ? sick.settings : c.settings, m, false, port);
            QVERIFY(tables.store_run(m, r).ok);
        });
        t.commit();
        QCOMPARE(seen, (std::vector<int> {1, 2, 3}));
        // Guards the test data: if neither case had an absence, the comparison of absences above
        // would only ever compare empty lists.
        QVERIFY(!c.month.absences.empty() || !sick.month.absences.empty());
        QCOMPARE(payslip_rows(s, 1), 1);
        // Employee 2 has no parts, so storing the run succeeds and yet leaves no payslip.
        QCOMPARE(payslip_rows(s, 2), 0);
        QCOMPARE(payslip_rows(s, 3), 1);
    }

    void payslip_table_holds_one_live_row_per_employee()
    {
        PayrollDataSet data;
        Session s = data.session();
        PayrollTables tables(s);
        Payslip p;
        p.cprac = 5;
        Calculation calc;
        calc.ctx.emp.cprac = 5;
        calc.pvl = p;
        QVERIFY(tables.store_payslip(calc, {}).ok);
        // A plain insert goes round `store_payslip`, so the refusal of a second row for employee 5
        // has to come from the database.
        QVERIFY_THROWS_EXCEPTION(kiv::db::DbError,
            s.exec(QStringLiteral("insert into pvl (cprac) values (?)"),
                { kiv::decimal::Decimal(5) }));
        QCOMPARE(payslip_rows(s, 5), 1);
    }

    void stopped_run_leaves_no_payslip()
    {
        PayrollCase c = case_named("fund_mismatch_answered_yes.case");
        PayrollDataSet data;
        Session s = data.session();
        PayrollTables tables(s);
        insert_month(s, c.month);
        ScriptedPort yes({true});
        QVERIFY(tables.calculate_employee(c.settings, 13, 0, false, yes).stored.ok);
        QCOMPARE(payslip_rows(s, 13), 1);
        // Same employee and same data as the run before, only the answer differs. The refusal must
        // also remove the payslip that the first run stored.
        ScriptedPort no({false});
        const TableRun stopped = tables.calculate_employee(c.settings, 13, 0, false, no);
        QCOMPARE(stopped.result.outcome, RunOutcome::Refused);
        QCOMPARE(payslip_rows(s, 13), 0);
    }

    void nothing_to_compute_keeps_the_payslip()
    {
        PayrollDataSet data;
        Session s = data.session();
        PayrollTables tables(s);
        Employee e = full_time_employee();
        // No part is inserted, which is what leaves the run nothing to compute. The payslip of 100
        // is stored directly, so it can't be mistaken for a result of the calculation.
        insert_employee(s, e);
        Calculation calc;
        calc.ctx.emp.cprac = 1;
        calc.pvl.cprac = 1;
        calc.pvl.doplat = Decimal(100);
        QVERIFY(tables.store_payslip(calc, {}).ok);
        ScriptedPort port;
        const TableRun run = tables.calculate_employee(may_2007_settings(), 1, 0, false, port);
        QCOMPARE(run.result.outcome, RunOutcome::NothingToCompute);
        QCOMPARE(port.shown, QStringList {"Není co počítat"});
        QCOMPARE(tables.read_payslip(1)->doplat, Decimal(100));
    }

    void whole_wage_amounts_stored_with_the_payslip()
    {
        const PayrollCase c = case_named("whole_wage_to_one_row_totals_balance.case");
        PayrollDataSet data;
        Session s = data.session();
        PayrollTables tables(s);
        insert_month(s, c.month);
        ScriptedPort port;
        QVERIFY(tables.calculate_employee(c.settings, 9, 0, false, port).stored.ok);
        const auto rows = kiv::inputs::read_deductions(s, 9);
        // Indexes count from zero, so these are the second and third deductions. The payslip's
        // 15782 is 500 more than the 15282 on the second row, and the third adds nothing.
        QCOMPARE(rows.at(1).mes, Decimal(15282));
        QCOMPARE(rows.at(2).mes, Decimal(0));
        QCOMPARE(tables.read_payslip(9)->srazky, Decimal(15782));
    }

    // A part stored on another PC while the clerk answered the fund question: the payslip of
    // the old parts is not written, and the old payslip stays as it was.
    void parts_changed_meanwhile_refuse_the_store()
    {
        const PayrollCase c = case_named("fund_mismatch_answered_yes.case");
        PayrollDataSet data;
        Session pc1 = data.session(QStringLiteral("PC1"));
        Session pc2 = data.session(QStringLiteral("PC2"));
        PayrollTables tables(pc1);
        insert_month(pc1, c.month);
        // This copy is taken before the other session's update and handed to `store_run`
        // unchanged, so it still shows the parts the result was computed from.
        auto month = tables.read_employee_month(13);
        QVERIFY(month);
        ScriptedPort port({true});
        const RunResult result = vypocet_mzdy(c.settings, *month, false, port);
        pc2.exec(QStringLiteral("update cprap set prach = ? where cprac = ?"),
            { kiv::db::Value(Decimal(168)), kiv::decimal::Decimal(13) });
        const StoreOutcome stored = tables.store_run(*month, result);
        QVERIFY(!stored.ok);
        QCOMPARE(stored.message, QStringLiteral("Části pracovního poměru zaměstnance 13 mezitím "
                                                "změnil jiný uživatel. Výpočet mzdy nebyl uložen, "
                                                "spusťte jej znovu."));
        // No payslip was stored earlier in this test, so zero rows means the refused store wrote
        // none.
        QCOMPARE(payslip_rows(pc1, 13), 0);
    }

    // Another PC holds the payslip open: nothing of the run is written, the deductions keep
    // their amounts.
    void refused_store_writes_nothing()
    {
        const PayrollCase c = case_named("whole_wage_to_one_row_totals_balance.case");
        PayrollDataSet data;
        Session pc1 = data.session(QStringLiteral("PC1"));
        Session pc2 = data.session(QStringLiteral("PC2"));
        PayrollTables tables(pc1);
        insert_month(pc1, c.month);
        ScriptedPort port;
        QVERIFY(tables.calculate_employee(c.settings, 9, 0, false, port).stored.ok);
        // The first run put 15282 here. With 1 in its place, a refused run that still wrote its
        // deductions would show, as the amount would change from 1.
        pc1.exec(QStringLiteral("update ptrv set mes = ? where _recno = 2"), // a stale amount
                 {kiv::db::Value(Decimal(1))});
        const auto recno = pc2.scalar(QStringLiteral("select _recno from pvl where cprac = num(9)"));
        QVERIFY(recno.integer() > 0);
        // Nothing in the test releases this lock, so it is still held when the other session
        // calculates again.
        QVERIFY(pc2.lock_row(QStringLiteral("pvl"), recno.integer()));
        const TableRun run = tables.calculate_employee(c.settings, 9, 0, false, port);
        QVERIFY(!run.stored.ok);
        // Only the beginning is compared, as the message may go on after the user's name.
        QVERIFY(run.stored.message.startsWith(
            QStringLiteral("Výplatní lístek zaměstnance 9 má právě otevřen uživatel PC2.")));
        QCOMPARE(port.shown.last(), run.stored.message);
        QCOMPARE(kiv::inputs::read_deductions(pc1, 9).at(1).mes, Decimal(1));
        QCOMPARE(payslip_rows(pc1, 9), 1);
    }

    // The payslip page's corrections: a profit share entered and the steps run alone; the
    // corrected payslip is stored in place of the computed one.
    void corrections_stored_after_single_steps()
    {
        const PayrollCase c = case_named("monthly_wage_declaration_two_children.case");
        PayrollDataSet data;
        Session s = data.session();
        PayrollTables tables(s);
        insert_month(s, c.month);
        ScriptedPort port;
        QVERIFY(tables.calculate_employee(c.settings, 1, 0, false, port).stored.ok);
        const auto month = tables.read_employee_month(1);
        // Picks up from the stored month and payslip instead of calculating anew, so the steps
        // below work on the payslip as it was read.
        auto calc = resume_calculation(c.settings, *month, *tables.read_payslip(1), false);
        QVERIFY(calc);
        calc->pvl.podilhv = Decimal(5000);
        // The steps run in order on the same `calc`, each finding what the earlier ones left in
        // it. Only `m1` and `m4` are given the port.
        m1(*calc, port);
        m2(*calc);
        m3(*calc);
        m4(*calc, port);
        QVERIFY(tables.store_payslip(*calc, month->deductions).ok);
        const auto stored = tables.read_payslip(1);
        QCOMPARE(payslip_rows(s, 1), 1);
        QCOMPARE(stored->zakld, Decimal(25000));
        QCOMPARE(stored->pojisoc, Decimal(2000));
        QCOMPARE(stored->pojizdr, Decimal(1125));
        // The 21875 is 25000 less 2000 and 1125, and the 3700 is 21900 less 18200. A quarter of
        // 3700 is 925, and 2751 + 925 = 3676.
        QCOMPARE(stored->danmz, Decimal(3676)); // 21875 -> 21900: 2751 + 25 % of 3700
        QCOMPARE(*stored, calc->pvl);
    }
};

// Supplies a `main` that needs no GUI. The moc file is included below because the `Q_OBJECT` class
// is defined in this source file, not in a header.
QTEST_GUILESS_MAIN(TstStore)
#include "tst_store.moc"
