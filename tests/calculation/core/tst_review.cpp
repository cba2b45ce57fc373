// The review of a calculated payslip over its tables: the chain of the correction groups and
// the steps each runs, the item handlers, the special rate of the § 36 tax, the distraints of
// the month and the take-over of the annual settlement, each refused without the right.
#include "calculation/core/distraint.h"
#include "calculation/core/insurance.h"
#include "calculation/core/review.h"
#include "calculation/core/store.h"
#include "case_file.h"
#include "fixtures.h"
#include "payroll_data_set.h"
#include "scripted_port.h"

#include <QDir>
#include <QTest>

using namespace kiv::calculation;
using namespace kiv::calculation::test;
using kiv::db::Session;
using kiv::db::Value;
using kiv::decimal::Decimal;
using kiv::inputs::StandingDeduction;

namespace {

// Opens a golden case by its file name; the tests below rely on the amounts of these cases, so
// editing such a case means checking the numbers here too.
PayrollCase case_named(const char* name)
{
    return read_case(QStringLiteral(KIV_CASES_DIR "/payroll/") + QLatin1String(name));
}

// Builds a distraint row of employee 1. `balance` is what remains to be paid, `datod` is the month
// it starts in as MMYYYY, and `mes` is the amount already set for the month. The default start of
// 012007 is before May, so the row is in force.
StandingDeduction distraint(
    const char* kind, int balance, const char* datod = "012007", int mes = 0)
{
    StandingDeduction d;
    d.cprac = 1;
    d.typsr = QStringLiteral("E");
    d.exekuce = QString::fromLatin1(kind);
    d.datod = QString::fromLatin1(datod);
    d.zbyvapu = Decimal(balance);
    d.mes = Decimal(mes);
    return d;
}

// A payslip whose net pay and payout are `net`, for an employee with `dependants`.
Calculation net_of(int net, int dependants, std::vector<StandingDeduction> rows)
{
    // Net pay and payout start equal, as if nothing had been deducted yet. The rows get record
    // numbers from 1 in the order given, so the tests can address them by index.
    Calculation c;
    c.ctx = context_of(full_time_employee());
    c.ctx.emp.vyz_osoby = dependants;
    c.pvl.cprac = 1;
    c.pvl.zakld = c.pvl.cisty = c.pvl.doplat = Decimal(net);
    std::int64_t record = 1;
    for (StandingDeduction& d : rows)
        d.record = record++;
    c.ptrv = std::move(rows);
    return c;
}

// An employee's month stored and calculated, ready for review.
struct Reviewed
{
    // The order of these members matters: the session comes from the data set and the tables from
    // the session. The review is declared last, so it is destroyed before the tables and the port
    // it was built on.
    PayrollDataSet data;
    Session s = data.session();
    PayrollTables tables { s };
    ScriptedPort port;
    TableRun run;
    std::unique_ptr<PayslipReview> review;

    // The case is written to the tables, calculated there and only then opened for review, so the
    // review works on a payslip that is really stored. `right` is the clerk's right to change it
    // and `extra` adds deductions the case file does not have.
    explicit Reviewed(
        const PayrollCase& c, bool right = true, const std::vector<StandingDeduction>& extra = {})
    {
        insert_employee(s, c.month.employee);
        for (const Part& p : c.month.parts)
            insert_part(s, p);
        for (const auto& a : c.month.absences)
            insert_absence(s, a);
        for (const auto& d : c.month.deductions)
            insert_deduction(s, d);
        // Taken by value because the employee number is replaced: distraint() writes 1, while the
        // row must belong to the employee of the case.
        for (StandingDeduction d : extra) {
            d.cprac = c.month.employee.cprac;
            insert_deduction(s, d);
        }
        // The run has a port of its own, so `port` holds nothing but what the review shows and
        // asks.
        ScriptedPort run_port(c.answers);
        // A month without parts passes 0 as the current record; taking at() on the empty list
        // would throw.
        const std::int64_t current
            = c.month.parts.empty() ? 0 : c.month.parts.at(c.month.current_part).record;
        run = tables.calculate_employee(
            c.settings, c.month.employee.cprac, current, c.roh_poz, run_port);
        // A QVERIFY here would just leave the constructor and the test would go on with a null
        // review, so a case that was not calculated or not stored ends the program.
        if (run.result.outcome != RunOutcome::Computed || !run.stored.ok)
            qFatal("the case %s was not calculated", qPrintable(c.title));
        review = std::make_unique<PayslipReview>(
            tables, run.result.calc, run.result.calc.ptrv, right, port);
    }
    // Reads the payslip from the tables again at each call, so a test can tell what was saved from
    // what the review holds in memory. The constructor has made sure there is a row to read.
    Payslip stored() { return *tables.read_payslip(run.month.employee.cprac); }
    // A positive danvyr is an overpayment and a negative one an underpayment. `obdprev` is the
    // month, as MMYYYY, in which the settlement was already taken over.
    void add_settlement(int danvyr, const QString& obdprev = {})
    {
        s.exec(QStringLiteral("insert into rvd (cprac, danvyr, obdprev) values (?, ?, ?)"),
            { Decimal(run.month.employee.cprac), Value(Decimal(danvyr)), obdprev });
    }
    QString obdprev()
    {
        return s
            .scalar(QStringLiteral("select obdprev from rvd where cprac = ?"),
                { Decimal(run.month.employee.cprac) })
            .text();
    }
};

} // namespace

class TstReview : public QObject
{
    Q_OBJECT
private slots:
    // --- the golden cases with corrections ---
    void reviewed_case_data()
    {
        // Only the cases with a review script are taken; those without one are used by the
        // unchanged chain below.
        QTest::addColumn<QString>("path");
        const QDir dir(QStringLiteral(KIV_CASES_DIR "/payroll"));
        for (const QString& f : dir.entryList({ QStringLiteral("*.case") }, QDir::Files))
            if (!read_case(dir.filePath(f)).review.isEmpty())
                QTest::newRow(qPrintable(f)) << dir.filePath(f);
    }
    void reviewed_case()
    {
        QFETCH(QString, path);
        const PayrollCase c = read_case(path);
        Reviewed r(c);
        PayslipReview& v = *r.review;
        // The script runs in the order of the file, and the order counts: a value can be set only
        // while its group is open, and pressing a group opens it or saves it depending on the
        // state. A key that is no command is taken as a payslip field to be set.
        for (const auto& [key, value] : c.review) {
            if (key == u"press") {
                QVERIFY2(v.press_group(value.toInt()), qPrintable(key + u' ' + value));
            } else if (key == u"leave") {
                QVERIFY2(v.leave_item(value), qPrintable(value));
            } else if (key == u"rate") {
                // special_rate returns a message when it refuses and nothing when it accepts, the
                // opposite sense to the other calls, which return true on success.
                QVERIFY(!v.special_rate(value));
            } else if (key == u"exekuce") {
                QVERIFY(v.exekuce());
            } else if (key == u"answers") {
                std::deque<bool> answers;
                for (const QString& a : value.split(u' ', Qt::SkipEmptyParts))
                    answers.push_back(a == u"A");
                // The port is assigned in place and not replaced by another object, so the review
                // built on it sees the new answers.
                r.port = ScriptedPort(answers);
            } else {
                QVERIFY2(v.set_value(key, dec(value)), qPrintable(key));
            }
        }
        // A script has to close its last group: a group left open would hold corrections that were
        // not saved, and the stored payslip would not be the reviewed one.
        QCOMPARE(v.open_group(), 0);
        QVERIFY2(r.port.unexpected.isEmpty(), qPrintable(r.port.unexpected.join(u" | ")));
        const QStringList diffs = payslip_differences(r.stored(), c.reviewed);
        QVERIFY2(diffs.isEmpty(), qPrintable(diffs.join(u"\n")));
        QCOMPARE(v.payslip(), r.stored());
    }

    // Saving the three groups without a change repeats the run, except where the recomputation
    // from the bases differs from step 1 by design: the employee raised to the minimum health
    // base bears the 4.5 % remainder on the whole base after it.
    void unchanged_chain_repeats_the_run_data()
    {
        QTest::addColumn<QString>("path");
        const QDir dir(QStringLiteral(KIV_CASES_DIR "/payroll"));
        for (const QString& f : dir.entryList({ QStringLiteral("*.case") }, QDir::Files)) {
            const PayrollCase c = read_case(dir.filePath(f));
            if (c.outcome == u"computed" && c.review.isEmpty())
                QTest::newRow(qPrintable(f)) << dir.filePath(f);
        }
    }
    void unchanged_chain_repeats_the_run()
    {
        QFETCH(QString, path);
        const PayrollCase c = read_case(path);
        Reviewed r(c);
        // The recomputation can ask the same questions as the run did, so it gets the same
        // answers.
        r.port = ScriptedPort(c.answers);
        PayslipReview& v = *r.review;
        // A copy, since the review's payslip changes with the presses below.
        const Payslip before = v.payslip();
        // The first 1 opens group 1 and the second saves it, which opens group 2. Pressing 2 then
        // saves that and opens 3, and pressing 3 saves the last one.
        for (int g : { 1, 1, 2, 3 })
            QVERIFY(v.press_group(g));
        const QStringList diffs = [&] {
            QStringList d;
            for (const PayslipField& f : payslip_fields())
                if (f.number && before.*(f.number) != v.payslip().*(f.number))
                    d << QStringLiteral("%1: %2 -> %3")
                             .arg(QLatin1String(f.name), (before.*(f.number)).to_canonical(),
                                 (v.payslip().*(f.number)).to_canonical());
            return d;
        }();
        // For a base of 8000 the employee's premium after the recomputation would be 1080 - 720 =
        // 360. The row ends here because tax and net follow the changed premium and can no longer
        // equal the run; just the premium and the direction of its change are checked.
        if (before.pojizdr != v.payslip().pojizdr) {
            // Raised to the minimum health base by step 1: after the recomputation the employee
            // bears 13.5 % less 9 % of the whole base, and the tax and net follow.
            const Decimal z = v.payslip().zpzaklad;
            QCOMPARE(v.payslip().pojizdr, employee_health_premium(z, z));
            QVERIFY(before.pojizdr > v.payslip().pojizdr);
            return;
        }
        QVERIFY2(diffs.isEmpty(), qPrintable(diffs.join(u"; ")));
    }

    // --- the distraints of the month ---
    void distraints_data()
    {
        // 3857 is protected, with 965 more per dependant. The next 5785 is split into thirds and
        // the rest above it can be taken whole. A non-priority distraint reaches one third, a
        // priority one two. Of 300 that is 100 and 200; of 5785 + 100 it is 1929 + 100 and 3857 +
        // 100, each share rounded up.
        QTest::addColumn<int>("net");
        QTest::addColumn<int>("dependants");
        QTest::addColumn<int>("priority_balance"); // 0: no priority distraint
        QTest::addColumn<int>("non_priority_balance"); // 0: none
        QTest::addColumn<int>("exep");
        QTest::addColumn<int>("exen");
        // A balance larger than any amount in the table, so that in these rows the limit decides
        // and not the debt.
        const int big = 100000;
        QTest::newRow("above the limit, non-priority only")
            << 3857 + 5785 + 100 << 0 << 0 << big << 0 << 1929 + 100;
        QTest::newRow("above the limit, priority only")
            << 3857 + 5785 + 100 << 0 << big << 0 << 3857 + 100 << 0;
        QTest::newRow("below the limit, non-priority only")
            << 3857 + 300 << 0 << 0 << big << 0 << 100;
        QTest::newRow("below the limit, priority only") << 3857 + 300 << 0 << big << 0 << 200 << 0;
        QTest::newRow("one dependant protects 965 more")
            << 3857 + 965 + 300 << 1 << big << 0 << 200 << 0;
        // Both kinds share one attachable amount; the priority ones take first.
        QTest::newRow("both kinds: priority takes all it may")
            << 3857 + 300 << 0 << big << big << 200 << 0;
        // The priority distraint first uses the third that is its own. Its 50 fits there, so the
        // common third stays whole and the other kind gets the full 100.
        QTest::newRow("both kinds: the rest of the common third to the others")
            << 3857 + 300 << 0 << 50 << big << 50 << 100;
        QTest::newRow("both kinds above the limit")
            << 3857 + 5785 + 100 << 0 << 500 << big << 500 << 1929 + 100;
        // Together the two kinds may take 3857 + 100 = 3957. The priority one takes 3000, more
        // than its own third, so 957 remains for the other although its own limit would be 2029.
        QTest::newRow("both kinds, priority reaching into the common third")
            << 3857 + 5785 + 100 << 0 << 3000 << big << 3000 << 957;
        QTest::newRow("balance smaller than the amount") << 3857 + 300 << 0 << 0 << 40 << 0 << 40;
        QTest::newRow("nothing attachable writes 0") << 3000 << 0 << big << big << 0 << 0;
    }
    void distraints()
    {
        QFETCH(int, net);
        QFETCH(int, dependants);
        QFETCH(int, priority_balance);
        QFETCH(int, non_priority_balance);
        QFETCH(int, exep);
        QFETCH(int, exen);
        std::vector<StandingDeduction> rows;
        if (priority_balance)
            rows.push_back(distraint("PR", priority_balance));
        // The kind is written with a space and in lower case on purpose: it still has to be
        // recognised as NP.
        if (non_priority_balance)
            rows.push_back(distraint(" np", non_priority_balance));
        Calculation c = net_of(net, dependants, rows);
        const DistraintOutcome out = compute_distraints(c);
        QCOMPARE(c.pvl.exep.to_canonical(), QString::number(exep));
        QCOMPARE(c.pvl.exen.to_canonical(), QString::number(exen));
        // An outcome is present whenever a row of the kind is in force, even if the amount came
        // out as 0; it is missing only when there is no such row.
        QCOMPARE(out.priority.has_value(), priority_balance != 0);
        QCOMPARE(out.non_priority.has_value(), non_priority_balance != 0);
        for (const StandingDeduction& d : c.ptrv)
            QCOMPARE(d.mes, d.exekuce == u"PR" ? Decimal(exep) : Decimal(exen));
        QVERIFY(c.pvl.exep >= Decimal() && c.pvl.exen >= Decimal());
    }

    void distraint_rows_chosen()
    {
        // The first row paid off, the next one takes the amount; one starting later is not in
        // force; a fixed distraint is not touched.
        StandingDeduction fixed = distraint("FI", 1000);
        fixed.mes = Decimal(300);
        Calculation c = net_of(3857 + 300, 0,
            { distraint("NP", 0), distraint("NP", 1000, "062007"), distraint("NP", 1000), fixed });
        // A mark to tell a row left alone from a row set to 0. The paid-off row must keep its 77,
        // while the one starting in June ends with 0.
        c.ptrv[0].mes = Decimal(77);
        compute_distraints(c);
        QCOMPARE(c.ptrv[0].mes, Decimal(77));
        QCOMPARE(c.ptrv[1].mes, Decimal());
        // Of the 300 above the protected amount the non-priority third is 100, and the whole of it
        // goes to this row. The 300 of the fixed distraint is not part of exen.
        QCOMPARE(c.ptrv[2].mes, Decimal(100));
        QCOMPARE(c.ptrv[3].mes, Decimal(300));
        QCOMPARE(c.pvl.exen, Decimal(100));

        // A fixed distraint alone gives no outcome of either kind, although a net of 5000 leaves
        // something to take.
        Calculation only_fixed = net_of(5000, 0, { fixed });
        const DistraintOutcome out = compute_distraints(only_fixed);
        QVERIFY(!out.priority && !out.non_priority);
    }

    void distraints_never_take_the_payout_below_0()
    {
        // The net leaves 300 above the protected amount, but other deductions took the payout
        // down to 120: the distraints take at most that, the non-priority one giving way.
        Calculation c = net_of(3857 + 300, 0, { distraint("PR", 100), distraint("NP", 1000) });
        // The advance leaves 4157 - 4037 = 120 to pay out. By the thirds alone both distraints
        // would get 100. The doplat field still says 4157, so the 120 has to be worked out from
        // the advance and not read from the payslip.
        c.pvl.zaloha = Decimal(3857 + 300 - 120);
        c.ctx.zalmes = c.pvl.zaloha;
        compute_distraints(c);
        QCOMPARE(c.pvl.exep, Decimal(100));
        QCOMPARE(c.pvl.exen, Decimal(20));
    }

    // --- the correction groups ---
    void groups_open_and_save_in_a_chain()
    {
        Reviewed r(case_named("union_member_fee.case"));
        PayslipReview& v = *r.review;
        const Payslip before = v.payslip();
        QVERIFY(v.ok_enabled());
        QVERIFY(!v.takeover_enabled());
        // The first press only opens the group; the same button saves it at the second press.
        // While it is open, the other groups cannot be pressed and the review cannot be confirmed.
        QVERIFY(v.press_group(1));
        QCOMPARE(v.open_group(), 1);
        QVERIFY(!v.ok_enabled());
        QVERIFY(!v.group_button_enabled(2) && !v.group_button_enabled(3));
        QVERIFY(!v.press_group(2));
        QVERIFY(v.press_group(1)); // saved: group 2 opens
        QCOMPARE(v.open_group(), 2);
        QVERIFY(v.press_group(2));
        QCOMPARE(v.open_group(), 3);
        QVERIFY(v.takeover_enabled());
        QVERIFY(v.press_group(3));
        QCOMPARE(v.open_group(), 0);
        QVERIFY(v.ok_enabled());
        // Without a change the steps of each group repeat the run for this employee.
        QCOMPARE(v.payslip(), before);
        QCOMPARE(r.stored(), before);
        QVERIFY(r.port.messages.empty());
        QVERIFY(v.end());
    }

    // The tax base is 25000 less premiums of 1600 and 900, both from the unchanged 20000, so
    // 22500. The tax rises with it, and the payout is the new net less the fee: 20274 - 200 =
    // 20074.
    void a_severance_pay_recomputes_the_later_steps()
    {
        Reviewed r(case_named("union_member_fee.case"));
        PayslipReview& v = *r.review;
        QVERIFY(!v.set_value(QStringLiteral("odstup"), Decimal(5000))); // group 2 is closed
        // Group 2 can be opened directly, without going through group 1. Its save then leads on to
        // group 3 as in the full chain.
        v.press_group(2);
        QVERIFY(v.set_value(QStringLiteral("odstup"), Decimal(5000)));
        // An open group accepts its own items only, so a value cannot reach the payslip past the
        // step that would compute from it.
        QVERIFY(!v.set_value(QStringLiteral("zakld"), Decimal(1))); // group 3's item
        v.press_group(2);
        const Payslip p = r.stored();
        QCOMPARE(p.zakld, Decimal(25000));
        QCOMPARE(p.spzaklad, Decimal(20000)); // severance pay bears no insurance
        QCOMPARE(p.danzakl, Decimal(22500));
        QCOMPARE(p.danmz, Decimal(3826));
        QCOMPARE(p.cisty, Decimal(20274));
        QCOMPARE(p.oh, Decimal(200));
        QCOMPARE(p.doplat, Decimal(20074));
        QCOMPARE(v.open_group(), 3);
    }

    // Leaving the item recomputes the premium and the net and stores them before the group is
    // saved. 8 % of 10000 is 800 instead of 1600, so the net rises by 800. The tax is not computed
    // again at this point, hence the plain sum.
    void a_corrected_base_changes_the_premium_at_once()
    {
        Reviewed r(case_named("union_member_fee.case"));
        PayslipReview& v = *r.review;
        v.press_group(3);
        QVERIFY(v.set_value(QStringLiteral("spzaklad"), Decimal(10000)));
        QVERIFY(v.leave_item(QStringLiteral("spzaklad")));
        QCOMPARE(v.payslip().pojisoc, Decimal(800));
        QCOMPARE(v.payslip().cisty, Decimal(16482 + 800));
        QCOMPARE(r.stored().pojisoc, Decimal(800));
    }

    // The rate is typed as text with a decimal comma. A refusal repeats the text just as it was
    // typed, so "0,00" comes back as "0,00" and not as 0.
    void special_rate_of_the_withholding_tax_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("10 %") << "10"
                              << "";
        QTest::newRow("10,5 %") << "10,5"
                                << "";
        QTest::newRow("0") << "0,00"
                           << "Nepřípustná hodnota: 0,00";
        QTest::newRow("99") << "99"
                            << "Nepřípustná hodnota: 99";
        QTest::newRow("negative") << "-3"
                                  << "Nepřípustná hodnota: -3";
        QTest::newRow("no number") << "deset"
                                   << "Nepřípustná hodnota: deset";
    }
    void special_rate_of_the_withholding_tax()
    {
        QFETCH(QString, typed);
        QFETCH(QString, refusal);
        Reviewed r(case_named("withholding_small_gross_without_declaration.case"));
        PayslipReview& v = *r.review;
        const auto out = v.special_rate(typed);
        if (!refusal.isEmpty()) {
            // A refused rate must leave the tax as the run computed it: 15 % of 2625 = 393.75,
            // written as 393.
            QVERIFY(out);
            QCOMPARE(out->text, refusal);
            QCOMPARE(v.payslip().dan10, Decimal(393));
            return;
        }
        QVERIFY(!out);
        // The fraction is dropped by taking off 0.49 before rounding: 262.50 - 0.49 = 262.01 gives
        // 262, and 275.625 - 0.49 = 275.135 gives 275.
        const Decimal expected = typed == u"10" ? Decimal(262) : Decimal(275); // 2625 x r - 0.49
        QCOMPARE(v.payslip().dan10, expected);
        // The net is still 2625 - 393, from the old tax. It follows the new rate only when group 3
        // is saved: 2625 - 262 = 2363 for the rate of 10.
        QCOMPARE(v.payslip().cisty, Decimal(2232)); // no other step runs
        // The rate set stays at the next recomputation of the tax step.
        v.press_group(3);
        v.press_group(3);
        QCOMPARE(r.stored().dan10, expected);
        QCOMPARE(r.stored().cisty, Decimal(3000 - 240 - 135) - expected);
    }

    // Without the right each action has to refuse by itself, whatever the state of the groups. For
    // special_rate a returned message is the refusal, so the check is not negated there. Neither
    // the open group nor the stored payslip may change.
    void without_the_right_nothing_changes()
    {
        Reviewed r(case_named("union_member_fee.case"), false);
        PayslipReview& v = *r.review;
        const Payslip before = r.stored();
        QVERIFY(!v.press_group(2));
        QVERIFY(!v.set_value(QStringLiteral("odstup"), Decimal(1)));
        QVERIFY(!v.carry_tax_base());
        QVERIFY(!v.exekuce());
        QVERIFY(!v.take_over_settlement());
        QVERIFY(v.special_rate(QStringLiteral("10")));
        QCOMPARE(v.open_group(), 0);
        QCOMPARE(r.stored(), before);
        QVERIFY(r.port.shown.contains(no_right_message().text));
    }

    // --- "Exekuce" in the review ---
    void distraint_written_and_the_payout_follows()
    {
        // The row already has 100 set for the month. The net leaves far more than 2000 attachable,
        // so the balance of 2000 is the limit and replaces the 100.
        Reviewed r(
            case_named("union_member_fee.case"), true, { distraint("PR", 2000, "012007", 100) });
        PayslipReview& v = *r.review;
        QVERIFY(v.exekuce_enabled());
        QVERIFY(v.exekuce());
        QVERIFY(!v.exekuce_enabled());
        // Writing the distraint opens group 3 and leaves it open, as the payout has yet to be
        // computed. The next press therefore saves at once.
        QCOMPARE(v.open_group(), 3);
        QCOMPARE(r.port.shown, QStringList { distraint_done_message().text });
        QCOMPARE(v.payslip().exep, Decimal(2000));
        const auto rows = r.tables.read_deductions(5);
        // The added row was inserted last, so it is the last one read back for employee 5.
        QCOMPARE(rows.back().mes, Decimal(2000));
        v.press_group(3);
        QCOMPARE(r.stored().doplat, Decimal(16322 - 2000));
        // Saving the group computes the payout from the distraint and must not change the amount
        // written to its row.
        QCOMPARE(r.tables.read_deductions(5).back().mes, Decimal(2000));
    }

    // --- the annual settlement ---
    void settlement_taken_over_data()
    {
        // The sign turns over: an overpayment of 1200 becomes danrok -1200 and raises the net to
        // 16482 + 1200, an underpayment of 300 lowers it to 16182. Having no settlement is not a
        // refusal; the call succeeds and danrok is 0.
        QTest::addColumn<int>("danvyr"); // 0: no settlement row
        QTest::addColumn<int>("danrok");
        QTest::newRow("overpayment returned") << 1200 << -1200;
        QTest::newRow("underpayment") << -300 << 300;
        QTest::newRow("no settlement") << 0 << 0;
    }
    void settlement_taken_over()
    {
        QFETCH(int, danvyr);
        QFETCH(int, danrok);
        Reviewed r(case_named("union_member_fee.case"));
        if (danvyr)
            r.add_settlement(danvyr);
        PayslipReview& v = *r.review;
        QVERIFY(!v.take_over_settlement()); // only while group 3 is open
        v.press_group(3);
        QVERIFY(v.take_over_settlement());
        QCOMPARE(v.payslip().danrok, Decimal(danrok));
        v.press_group(3);
        QCOMPARE(r.stored().danrok, Decimal(danrok));
        QCOMPARE(r.stored().cisty, Decimal(16482 - danrok));
        // The settlement row is stamped with the month that took it over, and that stamp makes a
        // second take-over ask first. Without a settlement there is no row to read.
        if (danvyr)
            QCOMPARE(r.obdprev(), QStringLiteral("052007"));
        QVERIFY(r.port.asked.isEmpty());
    }

    void second_take_over_asks_first_data()
    {
        QTest::addColumn<bool>("answer");
        QTest::newRow("No keeps the payslip") << false;
        QTest::newRow("Yes takes it over again") << true;
    }
    void second_take_over_asks_first()
    {
        QFETCH(bool, answer);
        Reviewed r(case_named("union_member_fee.case"));
        // A settlement already stamped with April. The stamp has to appear in the question as
        // 04/2007, so that the clerk sees where it was used before.
        r.add_settlement(1200, QStringLiteral("042007"));
        r.port = ScriptedPort({ answer });
        PayslipReview& v = *r.review;
        v.press_group(3);
        // The call returns what was answered. After No the payslip keeps danrok 0 and the row its
        // April stamp; after Yes the amount is taken and the stamp moves to May.
        QCOMPARE(v.take_over_settlement(), answer);
        QCOMPARE(r.port.asked.size(), 1);
        QVERIFY(r.port.asked.first().contains(u"04/2007"));
        QCOMPARE(r.port.messages.front().icon, MessageIcon::Warning);
        v.press_group(3);
        QCOMPARE(r.stored().danrok, answer ? Decimal(-1200) : Decimal());
        QCOMPARE(r.obdprev(), answer ? QStringLiteral("052007") : QStringLiteral("042007"));
    }

    // Every correction box: what the clerk types stays after the save of its group, or the box
    // is not open for typing and its tooltip says where the value comes from.
    void a_typed_correction_is_kept_or_not_offered_data()
    {
        // The rows come from review_items() itself, so a new box with a single field is tested
        // without a change here. Items of group 0 and items of several fields are passed over.
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("group");
        // A declarant, a taxpayer without a declaration under the withholding limit, one above.
        for (const char* c :
            { "union_member_fee.case", "withholding_small_gross_without_declaration.case",
                "advance_without_declaration_above_limit.case" })
            for (const ReviewItem& i : review_items())
                if (i.group >= 1 && i.fields.size() == 1)
                    QTest::addRow("%s %s", c, qPrintable(i.caption))
                        << QString::fromLatin1(c) << i.fields.first() << i.group;
        // The boxes shown only say where their values come from.
        for (const char* field : { "pojisoc", "pojizdr", "danzakl", "oh", "zaloha" })
            QTest::addRow("shown only: %s", field)
                << QStringLiteral("union_member_fee.case") << QString::fromLatin1(field) << 3;
    }
    void a_typed_correction_is_kept_or_not_offered()
    {
        QFETCH(QString, path);
        QFETCH(QString, field);
        QFETCH(int, group);
        Reviewed r(case_named(qPrintable(path)));
        PayslipReview& v = *r.review;
        // Walks the chain up to the wanted group. The first press opens group 1, and each further
        // one saves the group before: for group 3 the presses are 1, 1, 2.
        for (int g = 1; g <= group; ++g)
            QVERIFY(v.press_group(g == 1 ? 1 : g - 1));
        QCOMPARE(v.open_group(), group);
        // The item is looked up by its complete list of fields, so a box that shows this field
        // together with others does not match.
        const ReviewItem* item = nullptr;
        for (const ReviewItem& i : review_items())
            if (i.fields == QStringList { field })
                item = &i;
        QVERIFY(item);
        // Whether a box is open for typing can depend on the payslip, which is why the same boxes
        // are tried on three cases. A closed one must refuse the value and explain itself in its
        // tooltip.
        if (!v.editable(*item)) {
            QVERIFY(!v.set_value(field, Decimal(4321)));
            QVERIFY2(!item->tooltip.isEmpty(), "a box closed for typing says why");
            return;
        }
        QVERIFY(v.set_value(field, Decimal(4321)));
        // The save runs the steps of the group after the value was typed. A step that computed the
        // field anew would overwrite the 4321, and the stored payslip would show it.
        QVERIFY(v.press_group(group));
        const PayslipField* f = payslip_field(field);
        QVERIFY(f && f->number);
        QCOMPARE(r.stored().*(f->number), Decimal(4321));
    }

    // The save fails because another computer holds the row. The clerk gets one message naming it,
    // and the review drops its own 25000 and goes on with the 20000 the tables hold, so the screen
    // does not show something that was not stored.
    void refused_store_goes_on_with_the_tables()
    {
        Reviewed r(case_named("union_member_fee.case"));
        Session other = r.data.session(QStringLiteral("PC2"));
        const std::int64_t row
            = r.s.scalar(QStringLiteral("select _recno from pvl where cprac = num(5)")).integer();
        // A record number of 0 would mean that the payslip was not found and the lock would hold
        // nothing.
        QVERIFY(row > 0);
        QVERIFY(other.lock_row(QStringLiteral("pvl"), row));
        PayslipReview& v = *r.review;
        v.press_group(2);
        v.set_value(QStringLiteral("odstup"), Decimal(5000));
        v.press_group(2);
        QCOMPARE(r.port.shown.size(), 1);
        QVERIFY(r.port.shown.first().contains(u"PC2"));
        QCOMPARE(v.payslip().zakld, Decimal(20000));
        QCOMPARE(r.stored().zakld, Decimal(20000));
    }
};

// Runs without a display, like the other tests here; the moc file has to follow because the
// Q_OBJECT class is in this source.
QTEST_GUILESS_MAIN(TstReview)
#include "tst_review.moc"
