// The rules of the payroll-input forms without their forms: the code list of health insurers,
// the deletion of an employee with all his data, the advances and their lists, the profit
// shares, the payroll data and the entry of a standing deduction, over a small data set.
#include "inputs/core/absence_entry.h"
#include "inputs/core/advances.h"
#include "inputs/core/deduction_entry.h"
#include "inputs/core/employee_deletion.h"
#include "inputs/core/health_insurers.h"
#include "inputs/core/payroll_data.h"
#include "inputs/core/profit_shares.h"
#include "prints/core/steps.h"
#include "tests/inputs/inputs_fixture.h"
#include "tests/support/fixture_company.h"

#include <QProcess>

using namespace inputs_fixture;
using kiv::personnel::Rights;
namespace in = kiv::inputs;

namespace {

// With the first set of rights a call may go through, with the second it must be refused.
const Rights all { true, true };
const Rights none { false, false };

// Wraps a number the way numeric fields such as cprac hold it, for query parameters and for
// expected values.
Value num(int n)
{
    return Value(Decimal(n));
}

// An employee with a row in each table that follows him, and one of another employee 11.
void employee_everywhere(DataSet& ds, int cprac)
{
    // The rows are written through a session of their own, which is closed at once, so they do not
    // sit in the buffers of the session under test.
    Session s = ds.session("SETUP");
    // The list of deletion may name a table that this catalog does not declare; such a table is
    // skipped here and in the helpers below. A table name cannot be bound as a parameter and is
    // put into the text, while the number is bound.
    for (const QString& t : in::deletion_tables())
        if (ds.catalog.find_table(t))
            s.exec(QStringLiteral("insert into %1 (cprac) values (?)").arg(t), { num(cprac) });
    s.close();
}

// The employee's live rows in each table of the deletion, read by another PC.
QMap<QString, int> rows_per_table(DataSet& ds, int cprac)
{
    Session s = ds.session("CHECK");
    QMap<QString, int> out;
    for (const QString& t : in::deletion_tables())
        if (ds.catalog.find_table(t))
            out.insert(t,
                int(s.scalar(QStringLiteral("select count(*) from %1 where cprac = ?").arg(t),
                         { num(cprac) })
                        .integer()));
    s.close();
    return out;
}

// Has the same keys as rows_per_table, so one comparison of the two maps covers each table, and a
// failure shows up even if only one table differs.
QMap<QString, int> every_table(DataSet& ds, int rows)
{
    QMap<QString, int> out;
    for (const QString& t : in::deletion_tables())
        if (ds.catalog.find_table(t))
            out.insert(t, rows);
    return out;
}

} // namespace

class TstInputRecords : public QObject
{
    Q_OBJECT
private slots:
    // --- health insurers ---------------------------------------------------------------------
    void an_insurer_is_checked_before_it_is_buffered_data()
    {
        QTest::addColumn<QString>("kod");
        QTest::addColumn<QString>("popis");
        QTest::addColumn<bool>("novy");
        QTest::addColumn<bool>("right");
        // The enum travels as int, which QTest handles without a metatype declaration.
        QTest::addColumn<int>("problem");
        QTest::addColumn<QString>("message");
        using P = in::InsurerProblem;
        QTest::newRow("no code") << " "
                                 << "VZP" << true << true << int(P::no_code)
                                 << "Není vyplněna položka kód";
        QTest::newRow("no name") << "211"
                                 << "  " << true << true << int(P::no_name)
                                 << "Není vyplněna položka popis";
        // The code is compared after trimming, so " 111 " collides with the stored 111, and the
        // message quotes it without the blanks.
        QTest::newRow("same code with blanks")
            << " 111 "
            << "Jiná" << true << true << int(P::duplicate) << "Kód: 111 již existuje";
        // The data hold "A1", so codes are compared with regard to case.
        QTest::newRow("code differing in case is new")
            << "a1"
            << "Malá" << true << true << int(P::none) << "";
        // Code 333 is free and the name is filled in, which leaves the missing right as the only
        // reason for a refusal.
        QTest::newRow("without the right") << "333"
                                           << "Nová" << true << false << int(P::no_right)
                                           << QString::fromUtf16(kiv::personnel::no_right_text);
        // With novy false the code must already exist; finding 111 in the list is then no
        // duplicate.
        QTest::newRow("a correction keeps its code")
            << "111"
            << "Všeobecná" << false << true << int(P::none) << "";
    }
    void an_insurer_is_checked_before_it_is_buffered()
    {
        QFETCH(QString, kod);
        QFETCH(QString, popis);
        QFETCH(bool, novy);
        QFETCH(bool, right);
        QFETCH(int, problem);
        QFETCH(QString, message);
        DataSet ds;
        ds.add("zdpoj", { { "kod", "111" }, { "popis", "VZP" } });
        ds.add("zdpoj", { { "kod", "A1" }, { "popis", "Velká" } });
        Cursor z = ds.pc1().open("zdpoj");
        const in::InsurerCheck check
            = in::put_insurer(ds.pc1(), z, { kod, popis }, novy, right ? all : none);
        QCOMPARE(int(check.problem), problem);
        QCOMPARE(check.message, message);
        // A refused insurer leaves the buffer untouched, so a later store() cannot write half of
        // it. An accepted one is only buffered and still has to be stored by the caller.
        QCOMPARE(z.any_changed(), check.ok());
        if (check.ok()) {
            QVERIFY(z.store().ok());
            // Read back by the trimmed code: both code and name are stored without their outer
            // blanks.
            QCOMPARE(
                ds.rows("zdpoj", "kod = ?", { Value(kod.trimmed()) }).first().value("popis").text(),
                popis.trimmed());
        }
    }

    void correcting_an_insurer_another_pc_deleted_says_so()
    {
        DataSet ds;
        ds.add("zdpoj", { { "kod", "111" }, { "popis", "VZP" } });
        // The cursor is opened before the row disappears, as it would be with a form left open
        // while someone else works.
        Cursor z = ds.pc1().open("zdpoj");
        ds.exec("delete from zdpoj where kod = '111'");
        const in::InsurerCheck check = in::put_insurer(ds.pc1(), z, { "111", "Nová" }, false, all);
        QCOMPARE(check.problem, in::InsurerProblem::not_found);
        QVERIFY(check.message.contains(u"vymazal jiný uživatel"));
        QVERIFY(!z.any_changed());
        // Its code may now be given to a new one.
        QVERIFY(in::put_insurer(ds.pc1(), z, { "111", "Nová" }, true, all).ok());
    }

    void the_employees_that_name_an_insurer_are_counted()
    {
        DataSet ds;
        ds.add("zdpoj", { { "kod", "111" }, { "popis", "VZP" } });
        // Blanks around the code do not matter, but the whole code has to match: " 111" and "111"
        // are counted, "1111" is not, which makes two.
        ds.add_employee(1, "Jan", "Novák", { { "kodpoj", " 111" } });
        ds.add_employee(2, "Petr", "Malý", { { "kodpoj", "111" } });
        ds.add_employee(3, "Eva", "Nová", { { "kodpoj", "1111" } });
        QCOMPARE(in::insurer_users(ds.pc1(), "111 "), 2);
        QVERIFY(in::insurer_in_use_question(ds.pc1(), "111").contains(u"zaměstnanců: 2"));
        // When nobody names the insurer there is nothing to ask, and the question comes back
        // empty.
        QCOMPARE(in::insurer_in_use_question(ds.pc1(), "205"), QString());
        QCOMPARE(in::insurer_list(ds.pc1()), (QList<in::Insurer> { { "111", "VZP" } }));
    }

    // --- deletion of an employee ------------------------------------------------------------
    void an_employee_goes_from_every_table_and_no_other_does()
    {
        DataSet ds;
        employee_everywhere(ds, 1);
        // The number 11 begins with 1, so a deletion that matched numbers as text from the left
        // would take this employee too.
        employee_everywhere(ds, 11);
        const in::DeletionResult r = in::delete_employee(ds.pc1(), 1, all);
        QVERIFY2(r.ok(), qPrintable(r.message));
        QVERIFY(in::deletion_tables().contains("kmen_deleni"));
        QVERIFY(in::deletion_tables().contains("stalpla"));
        // The list is checked in both directions: tables that must be in it, one that must not,
        // and kmen in first place.
        QVERIFY(!in::deletion_tables().contains("mp"));
        QCOMPARE(in::deletion_tables().first(), QStringLiteral("kmen"));
        QCOMPARE(rows_per_table(ds, 1), every_table(ds, 0));
        QCOMPARE(rows_per_table(ds, 11), every_table(ds, 1));
        // The deletion has to finish its own transaction; one left open would hold back whatever
        // the session does next.
        QCOMPARE(ds.pc1().transaction_level(), 0);
    }

    void a_deletion_refused_half_way_leaves_every_table_as_it_was()
    {
        DataSet ds;
        employee_everywhere(ds, 1);
        // Another PC holds his absence (a table late in the order).
        Session other = ds.session("PC2");
        Cursor pabs = other.open("pabs");
        QVERIFY(pabs.first());
        // The lock is held by the other session until it is closed, so the deletion meets it when
        // it reaches pabs.
        QVERIFY(pabs.lock());
        const in::DeletionResult r = in::delete_employee(ds.pc1(), 1, all);
        // The result tells what went wrong at three levels: the deletion was refused, at which
        // table, and why the store failed there.
        QCOMPARE(r.problem, in::DeletionProblem::refused);
        QCOMPARE(r.table, QStringLiteral("pabs"));
        QCOMPARE(r.store.cause, StoreCause::locked);
        QVERIFY(r.message.contains(u"pabs"));
        // The tables before pabs had already lost their rows when the lock was met. One row in
        // each shows that the rollback brought them back.
        QCOMPARE(rows_per_table(ds, 1), every_table(ds, 1));
        QCOMPARE(ds.pc1().transaction_level(), 0);
        other.close();
    }

    void a_killed_deletion_leaves_each_employee_whole_or_gone()
    {
        DataSet ds;
        const int employees = 40;
        {
            Session s = ds.session("SETUP");
            // The inserts share one transaction, which has to be committed before the peer starts,
            // because uncommitted rows would be invisible to it.
            Transaction t(s);
            for (int cprac = 1; cprac <= employees; ++cprac)
                for (const QString& table : in::deletion_tables())
                    if (ds.catalog.find_table(table))
                        s.exec(QStringLiteral("insert into %1 (cprac) values (?)").arg(table),
                            { num(cprac) });
            t.commit();
            s.close();
        }
        QProcess peer;
        // The peer is a separate program expected beside this test's own executable. A real
        // process is needed because the test ends it by force.
        peer.setProgram(QCoreApplication::applicationDirPath() + "/tst_deletion_peer");
        // The folder and the number of employees, in the order in which the peer reads its
        // arguments.
        peer.setArguments({ ds.installation.path("data"), QString::number(employees) });
        peer.start();
        // Killed while it deletes the fourth employee, or thereabouts.
        QByteArray out;
        while (!out.contains("\n3\n") && peer.waitForReadyRead(10000))
            out += peer.readAllStandardOutput();
        // The loop also ends on a timeout or when the peer exits; this tells those cases from the
        // awaited line.
        QVERIFY(out.contains("\n3\n"));
        peer.kill();
        // The process must be gone before the data are read; until then it could still be
        // deleting.
        QVERIFY(peer.waitForFinished(10000));
        // Per table, who is still there: the same employees in every one.
        Session check = ds.session("CHECK");
        auto left_in = [&check](const QString& table) {
            QList<qint64> out;
            const ResultSet rs
                = check.query(QStringLiteral("select cprac from %1 order by cprac").arg(table));
            for (int r = 0; r < rs.row_count(); ++r)
                out << rs.value(r, 0).integer();
            return out;
        };
        // The master table gives the list to compare with. An employee deleted from only some of
        // the tables would make at least one list differ from it.
        const QList<qint64> staff = left_in("kmen");
        for (const QString& table : in::deletion_tables())
            if (ds.catalog.find_table(table))
                QCOMPARE(left_in(table), staff);
        check.close();
        const int gone = employees - int(staff.size());
        // Three numbers were printed, so at least three employees are gone. If all were gone, the
        // peer would have finished before the kill and the test would have shown nothing.
        QVERIFY(gone >= 3);
        QVERIFY(gone < employees);
        // The data set is usable afterwards.
        QVERIFY(in::delete_employee(ds.pc1(), employees, all).ok());
    }

    void the_fixture_companys_employee_goes_with_his_month_and_nobody_else()
    {
        kiv::testing::FixtureCompany company;
        // The employee is taken by his role in the fixture, so the test does not depend on his
        // number.
        const int gone = company.roles.with_concurrent;
        Session s = company.session();
        // Counts the rows per table either of this employee or, with others set, of everybody
        // else. The comparison sign is put into the text and the number is bound.
        auto counts = [&s, &company](int cprac, bool others) {
            QMap<QString, qint64> out;
            for (const QString& t : in::deletion_tables())
                if (company.catalog.find_table(t))
                    out.insert(t,
                        s.scalar(QStringLiteral("select count(*) from %1 where %2")
                                     .arg(t,
                                         others ? QStringLiteral("cprac <> ?")
                                                : QStringLiteral("cprac = ?")),
                             { num(cprac) })
                            .integer());
            return out;
        };
        const QMap<QString, qint64> his = counts(gone, false);
        // Both counts are taken before the deletion: the first must drop to zero, the second must
        // come out the same afterwards.
        const QMap<QString, qint64> theirs = counts(gone, true);
        // He has a master row, parts, absences, a deduction and a payslip.
        for (const char* t : { "kmen", "cprap", "pabs", "ptrv", "pvl" })
            QVERIFY2(his.value(t) > 0, t);
        const in::DeletionResult r = in::delete_employee(s, gone, all);
        QVERIFY2(r.ok(), qPrintable(r.message));
        // Copied from his counts to keep the same tables as keys, then set to zero, so the maps
        // can be compared whole.
        QMap<QString, qint64> none_left = his;
        for (auto it = none_left.begin(); it != none_left.end(); ++it)
            it.value() = 0;
        QCOMPARE(counts(gone, false), none_left);
        QCOMPARE(counts(gone, true), theirs);
        s.close();
    }

    void a_deletion_needs_the_right_and_an_employee()
    {
        DataSet ds;
        employee_everywhere(ds, 1);
        QCOMPARE(in::delete_employee(ds.pc1(), 1, none).problem, in::DeletionProblem::no_right);
        // Number 7 was never added, so even with the right there is nobody to delete, and the
        // result says so instead of reporting success.
        QCOMPARE(in::delete_employee(ds.pc1(), 7, all).problem, in::DeletionProblem::no_employee);
        // After the two refusals the first table in the order and a further one still hold their
        // row.
        QCOMPARE(ds.count("kmen", 1), 1);
        QCOMPARE(ds.count("ptrv", 1), 1);
    }

    // --- advances ------------------------------------------------------------------------------
    void the_standing_advances_become_the_months()
    {
        DataSet ds;
        ds.add_employee(1, "Jan", "Novák", { { "zaltrv", num(2000) }, { "zalmes", num(500) } });
        ds.add_employee(2, "Petr", "Malý", { { "zaltrv", num(0) }, { "ukon_pv", num(2) } });
        // Buffering the whole table lets changes to several rows wait together until a single
        // store().
        Cursor kmen = ds.pc1().open("kmen", BufferMode::table);
        // The function returns the text of a refusal, or nothing on success, which is why the
        // successful call below is checked with a negation.
        QCOMPARE(
            in::process_advances(kmen, none), QString::fromUtf16(kiv::personnel::no_right_text));
        QVERIFY(!kmen.any_changed());
        QVERIFY(!in::process_advances(kmen, all));
        QVERIFY(kmen.store().ok());
        // The standing 2000 replaces the 500 that the month held before; it is not added to it.
        QCOMPARE(ds.employee_value(1, "zalmes"), num(2000));
        QCOMPARE(ds.employee_value(2, "zalmes"), num(0));
    }

    void a_negative_advance_is_refused()
    {
        DataSet ds;
        ds.add_employee(1, "Jan", "Novák");
        Cursor kmen = ds.pc1().open("kmen", BufferMode::table);
        // A refusal carries its text, so it is read through the optional; a missing refusal would
        // make this line itself invalid.
        QVERIFY(in::put_advance(kmen, Decimal(-1), all)->contains(u"záporná"));
        QVERIFY(in::put_advance(kmen, Decimal(100), none));
        // Checked before the accepted calls, because those change the buffer and would hide a
        // refused value that got in.
        QVERIFY(!kmen.any_changed());
        // Zero is accepted, so the limit lies below zero, and the next call simply overwrites it
        // with 300.
        QVERIFY(!in::put_advance(kmen, Decimal(0), all));
        QVERIFY(!in::put_advance(kmen, Decimal(300), all));
        QCOMPARE(kmen.value("zalmes"), num(300));
    }

    void the_lists_of_advances_and_their_notes()
    {
        DataSet ds;
        // The amount is made of one note or coin of each value, so each count below must be
        // exactly 1.
        ds.add_employee(1, "Jan", "Novák", { { "mistvyp", "U" }, { "zalmes", num(8888) } });
        // The small p still counts as the post, and the half crown has no coin.
        ds.add_employee(2, "Petr", "Adam", { { "mistvyp", "p" }, { "zalmes", money("234.50") } });
        ds.add_employee(3, "Eva", "Bílá", { { "mistvyp", "" }, { "zalmes", num(4000) } });
        // This employee has the same place of payment as the first and a larger advance, but
        // ukon_pv is set and he is missing from the list.
        ds.add_employee(4, "Ota", "Černý",
            { { "mistvyp", "U" }, { "zalmes", num(9000) }, { "ukon_pv", num(1) } });
        // A negative advance does not get into the list either, so three of the six employees
        // remain for the bank and others.
        ds.add_employee(5, "Iva", "Dlouhá", { { "mistvyp", "SP" }, { "zalmes", num(-50) } });
        // A hundred and one notes of 5000 do not fit two digits.
        ds.add_employee(6, "Max", "Velký", { { "mistvyp", "PK" }, { "zalmes", num(505000) } });
        ResultSet bank = in::advance_list(ds.pc1(), in::AdvanceList::bank_and_others);
        // Adds the counts of notes to the result it is given, so it has to run before the columns
        // p5000 to p1 are read.
        kiv::prints::add_cash_breakdown(bank);
        QCOMPARE(bank.name(), QStringLiteral("c_tisk"));
        QCOMPARE(bank.row_count(), 3);
        QCOMPARE(bank.value(0, "cprac"), num(3)); // empty place first
        // 4000 is paid as two notes of 2000, since 5000 is too large.
        QCOMPARE(bank.value(0, "p2000"), Value(2));
        // The rows come in the order of the place of payment: the empty one, then PK, then U, and
        // not by employee number.
        QCOMPARE(bank.value(1, "cprac"), num(6));
        QCOMPARE(bank.value(1, "p5000"), Value(101));
        QCOMPARE(bank.value(2, "cprac"), num(1));
        const QList<int> expected { 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1 };
        QList<int> counts;
        for (const char* c : { "p5000", "p2000", "p1000", "p500", "p200", "p100", "p50", "p20",
                 "p10", "p5", "p2", "p1" })
            counts << int(bank.value(2, c).integer());
        QCOMPARE(counts, expected);
        ResultSet post = in::advance_list(ds.pc1(), in::AdvanceList::post);
        kiv::prints::add_cash_breakdown(post);
        QCOMPARE(post.row_count(), 1);
        // 234.50 without its fraction is 200 + 20 + 10 + 2 + 2, so there are two coins of 2 and
        // none of 1.
        QCOMPARE(post.value(0, "p200"), Value(1));
        QCOMPARE(post.value(0, "p20"), Value(1));
        QCOMPARE(post.value(0, "p10"), Value(1));
        QCOMPARE(post.value(0, "p2"), Value(2));
        QCOMPARE(post.value(0, "p1"), Value(0));
        // The header is a separate result with one row. Its obsah1 holds the period in a form that
        // advance_list_period turns into month and year.
        const ResultSet header = in::advance_list_header(ds.pc1());
        QCOMPARE(header.name(), QStringLiteral("c_hlavicka"));
        QCOMPARE(header.row_count(), 1);
        QCOMPARE(
            in::advance_list_period(header.value(0, "obsah1").text()), QStringLiteral("05/2007"));
    }

    // --- profit shares -----------------------------------------------------------------------
    void the_profit_shares_are_reset_for_everybody()
    {
        DataSet ds;
        ds.add_employee(1, "Jan", "Novák", { { "zalhv", num(100) }, { "doplhv", num(200) } });
        // An employee with ukon_pv set is included: the reset leaves nobody out, unlike the lists
        // of advances.
        ds.add_employee(2, "Petr", "Malý", { { "zalhv", num(300) }, { "ukon_pv", num(3) } });
        Cursor kmen = ds.pc1().open("kmen", BufferMode::table);
        QVERIFY(in::reset_profit_shares(kmen, in::ProfitShareReset::advances, none));
        QVERIFY(!kmen.any_changed());
        // Advances and final payments are reset by separate calls. Both gather in the same table
        // buffer and are written by one store().
        QVERIFY(!in::reset_profit_shares(kmen, in::ProfitShareReset::advances, all));
        QVERIFY(!in::reset_profit_shares(kmen, in::ProfitShareReset::final_payments, all));
        QVERIFY(kmen.store().ok());
        for (int cprac : { 1, 2 }) {
            QCOMPARE(ds.employee_value(cprac, "zalhv"), num(0));
            QCOMPARE(ds.employee_value(cprac, "doplhv"), num(0));
            // The amounts are not the only fields changed: prizhv ends as 2 for both employees,
            // though the test did not set it.
            QCOMPARE(ds.employee_value(cprac, "prizhv"), num(2));
        }
    }

    // --- payroll data --------------------------------------------------------------------------
    void the_payroll_data_are_checked_before_they_are_stored_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("problem");
        using P = in::PayrollDataProblem;
        QTest::newRow("no place of payment") << "mistvyp"
                                             << "" << int(P::place_of_payment);
        QTest::newRow("unknown place of payment") << "mistvyp"
                                                  << "X" << int(P::place_of_payment);
        // Blanks and small letters are put right before the check, so " sp " passes as SP.
        QTest::newRow("place in small letters") << "mistvyp"
                                                << " sp " << int(P::none);
        QTest::newRow("flag other than A or N") << "zp_min"
                                                << "x" << int(P::flag);
        QTest::newRow("flag in small letters") << "prohlaseni"
                                               << "a" << int(P::none);
        // The list holds only 111. A code that is filled in must be found there, while an empty
        // one, in the last row, is accepted.
        QTest::newRow("an insurer not in the list") << "kodpoj"
                                                    << "999" << int(P::insurer);
        QTest::newRow("an insurer with blanks") << "zp_stat"
                                                << "N" << int(P::none);
        QTest::newRow("no insurer") << "kodpoj"
                                    << "" << int(P::none);
    }
    void the_payroll_data_are_checked_before_they_are_stored()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(int, problem);
        DataSet ds;
        ds.add("zdpoj", { { "kod", "111" }, { "popis", "VZP" } });
        // The employee starts with valid data, so the one field changed below is the only possible
        // cause of a refusal.
        ds.add_employee(1, "Jan", "Novák", { { "mistvyp", "U" }, { "kodpoj", "111" } });
        Cursor kmen = ds.pc1().open("kmen");
        // Takes a copy of the current row. Setting a field changes the copy alone; the row is
        // touched only by put_payroll_data.
        in::PayrollData d = in::PayrollData::of(kmen);
        d.set(field, Value(typed));
        const in::PayrollDataCheck check = in::put_payroll_data(ds.pc1(), kmen, d, all);
        QCOMPARE(int(check.problem), problem);
        QCOMPARE(kmen.changed(), check.ok());
        // The check names the field at fault, which lets a form lead the user to it.
        if (!check.ok())
            QCOMPARE(check.field, field);
    }

    void the_payroll_data_are_written_but_the_hours_of_agreements()
    {
        DataSet ds;
        ds.add_employee(1, "Jan", "Novák", { { "hod_end", num(40) }, { "opp", num(7) } });
        Cursor kmen = ds.pc1().open("kmen");
        in::PayrollData d = in::PayrollData::of(kmen);
        QCOMPARE(d.cprac, 1);
        d.set("mistvyp", Value(" pk"));
        d.set("zakmzdad", money("123.45"));
        d.set("prohlaseni", Value("a"));
        // The copy takes the new 150, but writing it back skips this field, so the stored 40 is
        // expected below.
        d.set("hod_end", num(150));
        d.set("celkmzdy", Value(true));
        QVERIFY(!in::put_payroll_data(ds.pc1(), kmen, d, none).ok());
        // The missing right is found before anything is written to the buffer.
        QVERIFY(!kmen.changed());
        QVERIFY(in::put_payroll_data(ds.pc1(), kmen, d, all).ok());
        QVERIFY(kmen.store().ok());
        // Letters are stored trimmed and in capitals: " pk" becomes PK, and a becomes A.
        QCOMPARE(ds.employee_value(1, "mistvyp"), Value("PK"));
        QCOMPARE(ds.employee_value(1, "zakmzdad"), money("123.45"));
        QCOMPARE(ds.employee_value(1, "prohlaseni"), Value("A"));
        QCOMPARE(ds.employee_value(1, "celkmzdy"), Value(true));
        QCOMPARE(ds.employee_value(1, "hod_end"), num(40));
        QCOMPARE(ds.employee_value(1, "opp"), num(7));
        // The copy of one employee is never written into another's row.
        kmen.next();
        // The table holds one employee only, so after the move the cursor no longer stands on the
        // row that the copy was taken from.
        QCOMPARE(in::put_payroll_data(ds.pc1(), kmen, d, all).problem,
            in::PayrollDataProblem::no_employee);
    }

    // --- standing deductions ---------------------------------------------------------------
    void the_start_month_is_month_slash_year_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("refused");
        QTest::newRow("month and year") << "11/2007"
                                        << "112007" << false;
        // The stored form has two digits of month and four of year without a slash, so 3/2008 is
        // padded to 032008.
        QTest::newRow("one digit month") << " 3/2008"
                                         << "032008" << false;
        QTest::newRow("nothing") << ""
                                 << "" << false;
        // An input mask left unfilled still contains its slash; it counts as nothing typed, not as
        // a mistake.
        QTest::newRow("the empty mask") << " / "
                                        << "" << false;
        QTest::newRow("month 13") << "13/2007"
                                  << "" << true;
        QTest::newRow("month 00") << "00/2007"
                                  << "" << true;
        QTest::newRow("two-digit year") << "11/07"
                                        << "" << true;
        // The stored form itself is not accepted as typed text: the slash is required.
        QTest::newRow("no slash") << "112007"
                                  << "" << true;
        QTest::newRow("letters") << "1a/2007"
                                 << "" << true;
    }
    void the_start_month_is_month_slash_year()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QFETCH(bool, refused);
        const in::TypedDatod d = in::datod_of_typed(typed);
        // The refusal is an optional, and its presence alone is compared. A refused text leaves
        // the stored form empty.
        QCOMPARE(bool(d.refusal), refused);
        QCOMPARE(d.stored, stored);
        // What is shown for a stored month must be accepted when typed again and give the same
        // stored value, or saving an untouched form would change it.
        if (!refused)
            QCOMPARE(in::datod_of_typed(in::datod_shown(stored)).stored, stored);
    }

    // The part letter of an absence is stored in capitals, however it was typed.
    void an_absence_stores_its_part_letter_in_capitals_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::newRow("a") << "a" << "A";
        QTest::newRow(" b ") << " b " << "B";
        // Only letters are affected; the digit stays as it is.
        QTest::newRow("b1") << "b1" << "B1";
        QTest::newRow("A") << "A" << "A";
    }
    void an_absence_stores_its_part_letter_in_capitals()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        DataSet ds;
        ds.add_employee(1, "Jan", "Novák");
        Cursor pabs = ds.pc1().open("pabs");
        in::AbsenceEntry e;
        e.cprac = 1;
        e.typabs = QStringLiteral("D");
        // First and last day are the same, an absence of a single day.
        e.datod = e.datdo = QDate(2007, 5, 2);
        e.typrp = typed;
        // The entry is only put into the buffer here, and capitals are made on the way in; the row
        // reaches the file with store().
        in::stage_absence(pabs, e, true);
        QVERIFY(pabs.store().ok());
        QCOMPARE(ds.rows("pabs").first().value("typrp"), Value(stored));
    }

    void a_deduction_writes_the_fields_of_its_kind()
    {
        DataSet ds;
        ds.add_employee(1, "Jan", "Novák");
        Cursor ptrv = ds.pc1().open("ptrv");
        // A new loan of kind F with its balance.
        in::DeductionEntry e = in::empty_deduction_entry(1);
        // A fresh entry has no kind yet and cannot be saved before one is chosen.
        QCOMPARE(in::deduction_save_refusal(e), QStringLiteral("Není vyplněn typ trvalé srážky"));
        // The kind is chosen by its position in the list, and the choice fills in both its letter
        // and its name.
        in::choose_deduction_kind(e, 3);
        QCOMPARE(e.values.typsr, QStringLiteral("F"));
        QCOMPARE(e.values.nazsr, QStringLiteral("Půjčka FKSP"));
        QVERIFY(in::asks_for_amount(e));
        e.values.mes = Decimal(300);
        e.values.zbyvapu = Decimal(1000);
        e.datod_text = "11/2007";
        // A new deduction has no row yet, so the record number passed is 0.
        QVERIFY(in::put_deduction(ptrv, e, true, 0, none));
        QVERIFY(!ptrv.any_changed());
        QVERIFY(!in::put_deduction(ptrv, e, true, 0, all));
        QVERIFY(ptrv.store().ok());
        // Taken after the store, when the row has its number. The later corrections find the loan
        // by it, wherever the cursor stands by then.
        const std::int64_t loan = ptrv.recno();
        // Changed to kind S it keeps its stored balance.
        e = in::deduction_entry_of(ptrv);
        // The entry is read back from the row, and the stored month is shown again with its slash.
        QCOMPARE(e.datod_text, QStringLiteral("11/2007"));
        in::choose_deduction_kind(e, 1);
        // A balance that differs from the stored 1000, so writing it by mistake would be seen
        // below.
        e.values.zbyvapu = Decimal(5);
        QVERIFY(!in::put_deduction(ptrv, e, false, loan, all));
        QVERIFY(ptrv.store().ok());
        QCOMPARE(ds.rows("ptrv").first().value("typsr"), Value("S"));
        QCOMPARE(ds.rows("ptrv").first().value("zbyvapu"), num(1000));
        // A distraint "Přednostní" with its balance; a new saving has none.
        in::DeductionEntry x = in::empty_deduction_entry(1);
        in::choose_deduction_kind(x, 13);
        in::choose_distraint(x, 2);
        QCOMPARE(x.exekuce_t, QStringLiteral("Přednostní"));
        x.values.zbyvapu = Decimal(20000);
        x.values.celkmzdy = true;
        // A distraint with celkmzdy set does not ask for an amount, and it can be saved without
        // one.
        QVERIFY(!in::asks_for_amount(x));
        QVERIFY(!in::put_deduction(ptrv, x, true, 0, all));
        QVERIFY(ptrv.store().ok());
        const Row distraint = ds.rows("ptrv").last();
        // The row holds the short code PR, while the entry shows the full word.
        QCOMPARE(distraint.value("exekuce"), Value("PR"));
        QCOMPARE(distraint.value("zbyvapu"), num(20000));
        // No start month was entered, which is allowed and is stored as an empty text.
        QCOMPARE(distraint.value("datod"), Value(""));
        // A month's amount of six digits does not pass.
        x.values.mes = Decimal(100000);
        // The same entry was saved a moment ago, so the amount is the only thing that can be
        // refused.
        QVERIFY(in::deduction_save_refusal(x));
        // The edited row is gone: nothing is written anywhere.
        ds.exec("delete from ptrv");
        // Makes the cursor notice that its rows are gone. The record number then leads nowhere,
        // and the correction is refused, not turned into a new row.
        ptrv.refresh();
        QVERIFY(in::put_deduction(ptrv, e, false, loan, all)->contains(u"jiný uživatel"));
    }
};

QTEST_GUILESS_MAIN(TstInputRecords)
#include "tst_input_records.moc"
