/*
 * Checks the change of an employee's number across the tables that carry it. The database tests
 * build a PersonnelDataSet, in most cases with the tables of later subsystems declared as well,
 * fill rows and call check_renumbering or renumber_employee, which refuses for the same reasons
 * before it changes anything. Results are read in two ways: a Cursor counts live rows, while
 * stored_with sees deleted ones too. A renumbering moves the live rows in the whole list of
 * tables, or a refusal on the way leaves them as they were.
 */
#include "data_set.h"
#include "personnel/core/employee_tables.h"
#include "personnel/core/renumbering.h"

#include <QTest>

using namespace kiv::personnel;
using kiv::db::Cursor;
using kiv::db::Session;
using kiv::db::Value;
using kiv::decimal::Decimal;

namespace {

// Enough for renumber_employee to go ahead; the default Rights {} is refused with no_right.
const Rights clerk { true, false };

// The employee-keyed tables of the later subsystems, as far as the renumbering sees them, and
// the survey statistics that keep their number.
void declare_other_tables(kiv::db::ContainerDecl& kiv)
{
    for (std::string_view t : renumber_tables) {
        const QString name = QString::fromLatin1(t.data(), qsizetype(t.size()));
        // The personnel tables are already in the container and keep their own declaration. The
        // rest get a minimal one with the number and a short text.
        if (kiv.find_table(name))
            continue;
        kiv::db::TableDecl decl(name);
        decl.number("cprac", 4).text("poznamka", 10);
        // The unique tag allows one live row per employee, which is why the tests below store a
        // single pvl row for a number.
        if (name == u"pvl")
            decl.tag("cprac", kiv::db::Order::machine, kiv::db::Unique::yes);
        kiv.add(decl);
    }
    // Holds its number under another field name, so the search for cprac must pass it by.
    kiv.add(kiv::db::TableDecl("mp").number("osobc", 4));
}

// Gives the record number, which delete_row and lock_row need to find this row again, or -1 when
// the store is refused. A kmen row also gets a surname such as Novák 1.
std::int64_t add_row(Session& s, const QString& table, int cprac, const QString& field = "cprac")
{
    Cursor c = s.open(table);
    c.append();
    c.replace(field, Decimal(cprac));
    if (table == u"kmen")
        c.replace(u"prijmeni", QStringLiteral("Novák %1").arg(cprac));
    if (!c.store().ok())
        return -1;
    return c.recno();
}

// Goes by record number and not by employee number, because a table may hold several rows of one
// employee and just one of them is to be marked.
void delete_row(Session& s, const QString& table, std::int64_t recno)
{
    Cursor c = s.open(table);
    QVERIFY(c.go_to(recno));
    c.mark_deleted();
    QVERIFY(c.store().ok());
}

// Rows of a table holding the number, deleted ones included.
int stored_with(Session& s, const QString& table, const QString& field, int cprac)
{
    // Reads the table whose name has a leading underscore, where marked rows are still present; a
    // Cursor count leaves them out. Names cannot be bound as SQL parameters and are put into the
    // text, while the number is bound.
    return int(
        s.scalar(QStringLiteral("select count(*) as n from \"_%1\" where %2 = ?").arg(table, field),
             { Value(Decimal(cprac)) },
             { kiv::db::Field { "n", kiv::db::FieldType::integer, 0, 0 } })
            .integer());
}

QStringList every_table(const PersonnelDataSet& ds)
{
    return renumbered_tables(ds.catalog);
}

// A table a later subsystem declares with an employee number, named in neither list.
void declare_a_later_table(kiv::db::ContainerDecl& kiv)
{
    declare_other_tables(kiv);
    kiv.add(kiv::db::TableDecl("pozdejsi").number("cprac", 4).text("poznamka", 10));
}

} // namespace

class TstRenumbering : public QObject
{
    Q_OBJECT
private slots:
    void the_tables_in_their_order()
    {
        PersonnelDataSet ds(declare_other_tables);
        const QStringList t = renumbered_tables(ds.catalog);
        QCOMPARE(t.size(), 19);
        QCOMPARE(t.first(), QStringLiteral("kmen"));
        // The 17 listed tables come first, then those the catalog declares with cprac but neither
        // list names.
        QCOMPARE(t.mid(17), (QStringList { "kmen_deleni", "stalpla" }));
        QVERIFY(!t.contains("mp"));
    }

    void a_table_declared_later_is_covered_by_both_jobs()
    {
        PersonnelDataSet ds(declare_a_later_table);
        const QStringList renumbered = renumbered_tables(ds.catalog);
        const QStringList deleted = employee_tables(ds.catalog, EmployeeTablesFor::deletion);
        QCOMPARE(renumbered.last(), QStringLiteral("pozdejsi"));
        QCOMPARE(deleted.last(), QStringLiteral("pozdejsi"));
        QCOMPARE(deleted.size(), 20);
        QCOMPARE(deleted.mid(17, 2), (QStringList { "kmen_deleni", "stalpla" }));
        Session s = ds.session();
        add_row(s, "kmen", 1);
        add_row(s, "pozdejsi", 1);
        QVERIFY(renumber_employee(s, 1, Decimal(7), clerk).ok());
        QCOMPARE(stored_with(s, "pozdejsi", "cprac", 7), 1);
        // Only what the catalog declares: the personnel tables alone give their own.
        PersonnelDataSet bare;
        // Of the 17 listed names just four are declared here, and the two unlisted tables follow
        // them.
        QCOMPARE(renumbered_tables(bare.catalog),
            (QStringList { "kmen", "vyzosoby", "soubpp", "dalpp", "kmen_deleni", "stalpla" }));
    }

    void refusals_data()
    {
        QTest::addColumn<int>("oldcislo");
        // Carried as text and parsed into a Decimal in the test, so that a value such as 5.5
        // reaches the check unrounded.
        QTest::addColumn<QString>("ncislo");
        QTest::addColumn<int>("problem");
        QTest::addColumn<QString>("message");
        QTest::newRow("no new number") << 1 << "0" << int(RenumberProblem::no_new_number)
                                       << "Není zvoleno nové číslo ";
        QTest::newRow("no employee") << 0 << "5" << int(RenumberProblem::no_old_number)
                                     << "Není zvoleno původní číslo ";
        const QString interval = "Nové číslo není v předepsaném intervalu (1-9999) ";
        QTest::newRow("negative") << 1 << "-3" << int(RenumberProblem::out_of_range) << interval;
        QTest::newRow("above 9999") << 1 << "10000" << int(RenumberProblem::out_of_range)
                                    << interval;
        QTest::newRow("not whole") << 1 << "5.5" << int(RenumberProblem::out_of_range)
                                   << interval;
        QTest::newRow("9999 is fine") << 1 << "9999" << int(RenumberProblem::none) << "";
        // The rows from here on depend on what refusals() stores: employees 1 and 2 live, 3
        // deleted, a live archpvl row under 4 and a deleted rvd row under 6. The second surname is
        // stored with blanks around it, and the message must show it trimmed.
        QTest::newRow("an employee has it")
            << 1 << "2" << int(RenumberProblem::number_in_use)
            << "Toto číslo již v databázi zaměstnanců existuje :\nJana Svobodová\n Není "
               "možné přečíslovat ";
        // Renumbering to the same number gets no special case: the employee himself is found as
        // the holder.
        QTest::newRow("his own number") << 1 << "1" << int(RenumberProblem::number_in_use)
                                        << "Toto číslo již v databázi zaměstnanců existuje "
                                           ":\nJan Novák\n Není možné přečíslovat ";
        QTest::newRow("a deleted employee had it")
            << 1 << "3" << int(RenumberProblem::number_used_before)
            << "Číslo 3 již patří k uloženým datům (tabulka kmen), nejspíš vymazaného "
               "zaměstnance.\n Není možné přečíslovat ";
        QTest::newRow("rows left in a payroll table")
            << 1 << "4" << int(RenumberProblem::number_used_before)
            << "Číslo 4 již patří k uloženým datům (tabulka archpvl), nejspíš vymazaného "
               "zaměstnance.\n Není možné přečíslovat ";
        QTest::newRow("a deleted row of a payroll table")
            << 1 << "6" << int(RenumberProblem::number_used_before)
            << "Číslo 6 již patří k uloženým datům (tabulka rvd), nejspíš vymazaného "
               "zaměstnance.\n Není možné přečíslovat ";
        // 9 is free, so the refusal comes from the old number, which no kmen row holds.
        QTest::newRow("the employee is gone") << 8 << "9" << int(RenumberProblem::employee_gone)
                                              << "Zaměstnanec s číslem 8 již v evidenci není. "
                                                 "Nic nebylo přečíslováno.";
    }
    void refusals()
    {
        QFETCH(int, oldcislo);
        QFETCH(QString, ncislo);
        QFETCH(int, problem);
        QFETCH(QString, message);
        PersonnelDataSet ds(declare_other_tables);
        Session s = ds.session();
        Cursor k = s.open("kmen");
        for (auto [n, jmeno, prijmeni] : { std::tuple { 1, " Jan ", "Novák" },
                 std::tuple { 2, "Jana", " Svobodová " }, std::tuple { 3, "Petr", "Malý" } }) {
            k.append();
            k.replace(u"cprac", Decimal(n));
            k.replace(u"jmeno", QString::fromUtf8(jmeno));
            k.replace(u"prijmeni", QString::fromUtf8(prijmeni));
            QVERIFY(k.store().ok());
        }
        delete_row(s, "kmen", k.recno()); // number 3
        add_row(s, "archpvl", 4);
        delete_row(s, "rvd", add_row(s, "rvd", 6));
        const RenumberCheck check = check_renumbering(s, oldcislo, *Decimal::parse(ncislo));
        QCOMPARE(int(check.problem), problem);
        QCOMPARE(check.message, message);
        // The job tests the same and then changes nothing.
        if (problem != int(RenumberProblem::none)) {
            const RenumberResult r = renumber_employee(s, oldcislo, *Decimal::parse(ncislo), clerk);
            QCOMPARE(int(r.check.problem), problem);
            QCOMPARE(stored_with(s, "kmen", "cprac", 1), 1);
        }
    }

    void the_question()
    {
        QCOMPARE(renumbering_question(12, 345),
            QStringLiteral("Opravdu provést přečíslování ?\n Původní číslo: 12\n Nové číslo: 345"));
    }

    void every_table_follows_the_employee()
    {
        PersonnelDataSet ds(declare_other_tables);
        Session s = ds.session();
        QList<std::int64_t> deleted;
        for (const QString& table : every_table(ds)) {
            add_row(s, table, 1);
            // kmen and pvl get one row for employee 1. rvd gets a live and a deleted one, the
            // remaining tables two live and a deleted one, and these all get a row of employee 2
            // as well.
            if (table != u"kmen" && table != u"pvl") {
                // The settlement keeps one live row per employee.
                if (table != u"rvd")
                    add_row(s, table, 1);
                deleted << add_row(s, table, 1);
                delete_row(s, table, deleted.last());
            }
            if (table != u"kmen" && table != u"pvl")
                add_row(s, table, 2); // another employee's rows stay
        }
        add_row(s, "kmen", 2);
        add_row(s, "mp", 1, "osobc");

        const RenumberResult r = renumber_employee(s, 1, Decimal(50), clerk);
        QVERIFY2(r.ok(), qPrintable(r.check.message));
        QCOMPARE(r.check.message, QStringLiteral("Záznam byl změněn "));
        QCOMPARE(r.rows.size(), 19);
        for (const QString& table : every_table(ds)) {
            // The number of live rows set up above: under the new number 50, soubpp must show 2
            // and rvd 1.
            const int live = table == u"kmen" || table == u"pvl" || table == u"rvd" ? 1 : 2;
            Cursor c = s.open(table);
            c.set_filter("cprac = ?", { Value(Decimal(50)) });
            QVERIFY2(c.count() == live, qPrintable(table));
            c.set_filter("cprac = ?", { Value(Decimal(1)) });
            QVERIFY2(c.count() == 0, qPrintable(table));
            // Rows marked deleted keep the old number.
            const int deleted_rows = table == u"kmen" || table == u"pvl" ? 0 : 1;
            QVERIFY2(stored_with(s, table, "cprac", 1) == deleted_rows, qPrintable(table));
        }
        QCOMPARE(stored_with(s, "mp", "osobc", 1), 1);
        QCOMPARE(stored_with(s, "mp", "osobc", 50), 0);
        QCOMPARE(stored_with(s, "kmen", "cprac", 2), 1);
        // Pressed again: refused at the test, since the number now exists.
        QCOMPARE(renumber_employee(s, 1, Decimal(50), clerk).check.problem,
            RenumberProblem::number_in_use);
    }

    void a_refusal_in_the_middle_leaves_every_table_as_it_was_data()
    {
        QTest::addColumn<QString>("locked");
        // In list order no table comes before kmen, seven come before ptrv and 18 before stalpla,
        // so the changes that may have to be undone grow from row to row.
        QTest::newRow("first table") << "kmen";
        QTest::newRow("in the middle") << "ptrv";
        QTest::newRow("the last one") << "stalpla";
    }
    void a_refusal_in_the_middle_leaves_every_table_as_it_was()
    {
        QFETCH(QString, locked);
        PersonnelDataSet ds(declare_other_tables);
        Session s = ds.session("PC1");
        Session other = ds.session("PC2");
        std::int64_t lock_me = 0;
        for (const QString& table : every_table(ds)) {
            const std::int64_t r = add_row(s, table, 1);
            if (table == locked)
                lock_me = r;
        }
        // The second session holds the row, so the job in the first cannot change it and reports
        // StoreCause::locked with the name of the table.
        QVERIFY(other.lock_row(locked, lock_me));

        const RenumberResult r = renumber_employee(s, 1, Decimal(50), clerk);
        QCOMPARE(r.check.problem, RenumberProblem::refused);
        QCOMPARE(r.table, locked);
        QCOMPARE(r.store.cause, kiv::db::StoreCause::locked);
        QVERIFY(r.rows.isEmpty());
        for (const QString& table : every_table(ds)) {
            QVERIFY2(stored_with(s, table, "cprac", 1) == 1, qPrintable(table));
            QVERIFY2(stored_with(s, table, "cprac", 50) == 0, qPrintable(table));
        }
        // A level of zero shows that the job closed its transaction on the refusal as well. The
        // repeat below, with the lock gone, shows that nothing left behind blocks a second try.
        QCOMPARE(s.transaction_level(), 0);
        other.unlock_all();
        QVERIFY(renumber_employee(s, 1, Decimal(50), clerk).ok());
    }

    void without_the_right_nothing_changes()
    {
        PersonnelDataSet ds;
        Session s = ds.session();
        add_row(s, "kmen", 1);
        // Employee 1 exists and 5 is free, so the missing right is the one reason left to refuse.
        QCOMPARE(renumber_employee(s, 1, Decimal(5), Rights {}).check.problem,
            RenumberProblem::no_right);
        QCOMPARE(stored_with(s, "kmen", "cprac", 1), 1);
    }
};

QTEST_GUILESS_MAIN(TstRenumbering)
#include "tst_renumbering.moc"
