/*
 * Checks how an employee in kmen is removed and taken back: which requests are refused, what the
 * row holds afterwards and who then appears in the list of the removed. Staging changes the row in
 * the cursor's buffer, and nothing reaches the table until store() is called on the same cursor.
 * The helpers open cursors of their own, so they show the stored state. A removed employee keeps
 * the row, now with a leaving date, and a return clears that date again.
 */
#include "data_set.h"
#include "personnel/core/staff_changes.h"

#include <QTest>

using namespace kiv::personnel;
using kiv::db::Cursor;
using kiv::db::Session;
using kiv::db::Value;
using kiv::decimal::Decimal;

namespace {

// The first right is enough for both a removal and a return; the second one is withheld.
const Rights clerk { true, false };

// No leaving date is set, so the new employee starts out as a member of the staff.
void add_employee(Session& s, int cprac, const QString& prijmeni)
{
    Cursor c = s.open("kmen");
    c.append();
    c.replace(u"cprac", Decimal(cprac));
    c.replace(u"prijmeni", prijmeni);
    c.replace(u"nastup", QDate(2010, 1, 4));
    QVERIFY(c.store().ok());
}

QStringList removed(Session& s)
{
    Cursor c = s.open("kmen");
    show_removed_only(c);
    QStringList out;
    for (const kiv::db::Row& r : c.rows())
        out << r.value(u"prijmeni").text();
    return out;
}

// Gives back a cursor standing on the employee with this number. The order has to be set before
// the seek, which looks the value up in the current order. Tests pass numbers they have added
// themselves.
Cursor row_of(Session& s, int cprac)
{
    Cursor c = s.open("kmen");
    c.set_order("cprac");
    c.seek(Value(Decimal(cprac)));
    return c;
}

} // namespace

class TstStaffChanges : public QObject
{
    Q_OBJECT
private slots:
    void refusals_data()
    {
        QTest::addColumn<bool>("removal");
        QTest::addColumn<int>("cprac");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<int>("problem");
        QTest::addColumn<QString>("message");
        // Number 0 means that no employee is chosen and QDate() that no date is. Each case has
        // just one of the two missing, so the expected problem does not depend on which is checked
        // first.
        QTest::newRow("removal without an employee")
            << true << 0 << QDate(2024, 3, 31) << int(StaffProblem::no_employee)
            << "Není zvolen pracovník k vyřazení";
        QTest::newRow("removal without a date")
            << true << 1 << QDate() << int(StaffProblem::no_date)
            << "Není zvolen datum odchodu k vyřazení";
        QTest::newRow("return without an employee: no message")
            << false << 0 << QDate(2024, 5, 1) << int(StaffProblem::no_employee) << "";
        QTest::newRow("return without a date")
            << false << 1 << QDate() << int(StaffProblem::no_date) << "Není zvolen datum nástupu";
    }
    void refusals()
    {
        QFETCH(bool, removal);
        QFETCH(int, cprac);
        QFETCH(QDate, date);
        QFETCH(int, problem);
        QFETCH(QString, message);
        PersonnelDataSet ds;
        Session s = ds.session();
        add_employee(s, 1, "Novák");
        Cursor c = s.open("kmen");
        // The third value of a removal, 2 here, is the reason for leaving; a return has none.
        const StaffCheck check = removal ? stage_removal(c, { cprac, date, 2 }, clerk)
                                         : stage_return(c, { cprac, date }, clerk);
        QCOMPARE(int(check.problem), problem);
        QCOMPARE(check.message, message);
        // A refused request must leave nothing pending, or a later store() on the form's cursor
        // would write it.
        QVERIFY(!c.any_changed());
    }

    void a_removal_without_a_reason_keeps_reason_0()
    {
        PersonnelDataSet ds;
        Session s = ds.session();
        add_employee(s, 1, "Novák");
        add_employee(s, 2, "Svoboda");
        QCOMPARE(removed(s), QStringList());
        Cursor c = s.open("kmen");
        QVERIFY(stage_removal(c, { 2, QDate(2024, 3, 31), 0 }, clerk).ok());
        // Staging moves the cursor to the employee asked for, and the store below relies on it.
        QCOMPARE(c.integer(u"cprac"), 2);
        QVERIFY(c.store().ok());
        Cursor r = row_of(s, 2);
        QCOMPARE(r.date(u"odchod"), QDate(2024, 3, 31));
        QCOMPARE(r.integer(u"ukon_pv"), 0); // still counted by the payroll
        // Being removed follows from the leaving date and not from the reason, which is 0 here.
        QVERIFY(is_removed(r));
        QCOMPARE(removed(s), QStringList { "Svoboda" });
    }

    void a_second_removal_replaces_date_and_reason_and_a_return_clears_them()
    {
        PersonnelDataSet ds;
        Session s = ds.session();
        add_employee(s, 1, "Novák");
        Cursor c = s.open("kmen");
        QVERIFY(stage_removal(c, { 1, QDate(2024, 3, 31), 2 }, clerk).ok());
        QVERIFY(c.store().ok());
        // The employee is already removed, but this cursor has no filter and still finds the row,
        // so 30 April and reason 7 replace 31 March and reason 2.
        QVERIFY(stage_removal(c, { 1, QDate(2024, 4, 30), 7 }, clerk).ok());
        QVERIFY(c.store().ok());
        QCOMPARE(row_of(s, 1).integer(u"ukon_pv"), 7);
        QCOMPARE(row_of(s, 1).date(u"odchod"), QDate(2024, 4, 30));

        // The return works from the list of removed employees.
        Cursor list = s.open("kmen");
        show_removed_only(list);
        // The filtered list holds the employee because the leaving date is set. The return writes
        // the new starting date over 4 January 2010, empties odchod and puts the reason back to 0.
        QVERIFY(stage_return(list, { 1, QDate(2024, 6, 1) }, clerk).ok());
        QVERIFY(list.store().ok());
        Cursor r = row_of(s, 1);
        QCOMPARE(r.date(u"nastup"), QDate(2024, 6, 1));
        QVERIFY(r.date(u"odchod").isNull());
        QCOMPARE(r.integer(u"ukon_pv"), 0);
        QCOMPARE(removed(s), QStringList());
        // An employee in the staff is not in the return list.
        show_removed_only(list);
        // After the return the filter hides the row, so a second return finds nobody, although
        // kmen still has employee 1.
        QCOMPARE(stage_return(list, { 1, QDate(2024, 7, 1) }, clerk).problem,
            StaffProblem::not_found);
    }

    void a_removal_keeps_what_another_pc_stored_meanwhile()
    {
        PersonnelDataSet ds;
        Session pc1 = ds.session("PC1");
        Session pc2 = ds.session("PC2");
        add_employee(pc1, 1, "Novák");
        Cursor list = pc1.open("kmen"); // read when the form opened
        Cursor other = pc2.open("kmen");
        // kmen has a single row, so the newly opened cursor already stands on it and needs no
        // seek.
        other.replace(u"zaltrv", *Decimal::parse("1500"));
        QVERIFY(other.store().ok());
        // The list was read before PC2 stored zaltrv. The removal changes other columns, so the
        // two stores do not clash and the 1500 stays.
        QVERIFY(stage_removal(list, { 1, QDate(2024, 3, 31), 1 }, clerk).ok());
        QVERIFY(list.store().ok()); // no conflict
        QCOMPARE(row_of(pc1, 1).number(u"zaltrv"), *Decimal::parse("1500"));
    }

    void without_the_right_nothing_changes()
    {
        PersonnelDataSet ds;
        Session s = ds.session();
        add_employee(s, 1, "Novák");
        Cursor c = s.open("kmen");
        // The number and the date are both valid, so the missing right is the one reason left to
        // refuse.
        QCOMPARE(stage_removal(c, { 1, QDate(2024, 3, 31), 1 }, Rights {}).problem,
            StaffProblem::no_right);
        QCOMPARE(stage_return(c, { 1, QDate(2024, 3, 31) }, Rights {}).problem,
            StaffProblem::no_right);
        QVERIFY(!c.any_changed());
    }
};

QTEST_GUILESS_MAIN(TstStaffChanges)
#include "tst_staff_changes.moc"
