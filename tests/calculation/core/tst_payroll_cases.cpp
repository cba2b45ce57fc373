// The golden cases of the wage engine: every case file of tests/cases/payroll is run as
// "Výpočet mzdy" and compared field by field; a computed payslip is then taken through the
// single steps as the payslip page runs them, which must give the same payslip.
#include "case_file.h"
#include "scripted_port.h"

#include "calculation/core/insurance.h"
#include "calculation/core/net.h"
#include "calculation/core/run.h"
#include "calculation/core/tax.h"

#include <QDir>
#include <QTest>

using namespace kiv::calculation;
using namespace kiv::calculation::test;

namespace {
// These words are the ones a case file uses for its outcome, so they must keep their spelling. The
// switch has no default, which lets a compiler warn about a new enumerator; a value outside the
// enum gives an empty name.
QString outcome_name(RunOutcome o)
{
    switch (o) {
    case RunOutcome::Computed:
        return QStringLiteral("computed");
    case RunOutcome::NothingToCompute:
        return QStringLiteral("nothing");
    case RunOutcome::Refused:
        return QStringLiteral("refused");
    }
    return {};
}
} // namespace

class TstPayrollCases : public QObject
{
    Q_OBJECT
private slots:
    // One row per case file, in name order and tagged with the file name, so a single case can be
    // run by its tag. Finding no files is a failure here, because a wrong directory would
    // otherwise leave nothing to compare.
    void golden_case_data()
    {
        QTest::addColumn<QString>("path");
        const QDir dir(QStringLiteral(KIV_CASES_DIR "/payroll"));
        const QStringList files = dir.entryList({QStringLiteral("*.case")}, QDir::Files,
                                                QDir::Name);
        QVERIFY2(!files.isEmpty(), "no case files");
        for (const QString& f : files)
            QTest::newRow(qPrintable(f)) << dir.filePath(f);
    }

    void golden_case()
    {
        QFETCH(QString, path);
        PayrollCase c;
        // An error in reading fails this row with the reader's own text, and the run goes on to
        // the next case.
        try {
            c = read_case(path);
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
        ScriptedPort port(c.answers);
        const RunResult r = vypocet_mzdy(c.settings, c.month, c.roh_poz, port);
        // The checks go from the coarse to the fine: outcome, questions nobody scripted, messages,
        // and only then the amounts. A case that was refused or had nothing to compute ends after
        // the messages.
        QCOMPARE(outcome_name(r.outcome), c.outcome);
        QVERIFY2(port.unexpected.isEmpty(), qPrintable(port.unexpected.join(u" | ")));
        if (c.check_messages)
            QCOMPARE(port.first_lines(), c.messages);
        if (r.outcome != RunOutcome::Computed)
            return;
        const QStringList diffs = payslip_differences(r.calc.pvl, c.pvl);
        QVERIFY2(diffs.isEmpty(), qPrintable(diffs.join(u"\n")));
        // Just the deduction rows named in the case are checked, matched by record number and not
        // by position. The flag is needed because a row missing from the result would otherwise
        // pass without a comparison.
        for (const auto& [record, mes] : c.ptrv_mes) {
            bool found = false;
            for (const auto& d : r.calc.ptrv)
                if (d.record == record) {
                    found = true;
                    QCOMPARE(d.mes.to_canonical(), mes.to_canonical());
                }
            QVERIFY2(found, "expected ptrv row missing");
        }
    }

    // The payslip page's sequence, each step alone, on the stored payslip of a run.
    void single_steps_repeat_the_run_data() { golden_case_data(); }
    // The steps start from a payslip that is already computed, so a step that added to a field
    // instead of setting it would show up as a doubled amount.
    void single_steps_repeat_the_run()
    {
        QFETCH(QString, path);
        const PayrollCase c = read_case(path);
        ScriptedPort run_port(c.answers);
        const RunResult r = vypocet_mzdy(c.settings, c.month, c.roh_poz, run_port);
        if (r.outcome != RunOutcome::Computed)
            QSKIP("no payslip in this case");
        // The month is resumed with the deductions as the run left them, as if they had been read
        // back after storing; the original rows would lack the amounts the run wrote.
        EmployeeMonth after = c.month;
        after.deductions = r.calc.ptrv;
        auto calc = resume_calculation(c.settings, after, r.calc.pvl, c.roh_poz);
        QVERIFY(calc);
        ScriptedPort port;
        m1(*calc, port);
        m2(*calc);
        m3(*calc);
        zero_whole_wage(*calc);
        m4(*calc, port);
        cela_mzda(*calc, port);
        // The comparison expects name and text pairs as a case file has them, so the run's payslip
        // is turned into such pairs, field by field. A descriptor points to a number, an integer,
        // a text or a date; the date is the last resort, so a descriptor without the first three
        // must have it.
        const QStringList diffs = payslip_differences(calc->pvl, [&] {
            Pairs all;
            for (const PayslipField& f : payslip_fields()) {
                Payslip tmp = r.calc.pvl;
                QString v;
                if (f.number)
                    v = (tmp.*(f.number)).to_canonical();
                else if (f.integer)
                    v = QString::number(tmp.*(f.integer));
                else if (f.text)
                    v = tmp.*(f.text);
                else
                    v = (tmp.*(f.date)).toString(Qt::ISODate);
                all.append({QString::fromLatin1(f.name), v});
            }
            return all;
        }());
        QVERIFY2(diffs.isEmpty(), qPrintable(diffs.join(u"\n")));
        QCOMPARE(changed_deductions(r.calc.ptrv, calc->ptrv).size(), std::size_t(0));
    }
};

QTEST_GUILESS_MAIN(TstPayrollCases)
#include "tst_payroll_cases.moc"
