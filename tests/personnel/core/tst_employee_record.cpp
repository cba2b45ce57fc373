/*
 * Checks the life of an employee record in kmen. EmployeeCopy holds the form's fields apart from
 * the table: napln fills it from a row, an edit changes a second copy, and stage_record_changes
 * puts only the differences into the cursor for the caller to store. A new employee goes through
 * NewEntry, which keeps a reserved number and the child rows stored before the employee exists;
 * store_new_record then stores him, and discard_new_entry removes those rows. The tests read
 * results back through a separate session.
 */
#include "data_set.h"
#include "personnel/core/dependants.h"
#include "personnel/core/employee_record.h"
#include "personnel/core/kmen_table.h"
#include "platform/db/error.h"

#include <QTest>

using namespace kiv::personnel;
using kiv::db::Cursor;
using kiv::db::Session;
using kiv::db::Value;
using kiv::decimal::Decimal;

namespace {

// Enough for editing and adding employees and their child rows; the refusal test passes Rights {}
// instead.
const Rights clerk { true, false };

// The text must be a valid number with a decimal point, as the parsed result is used without a
// check.
Decimal num(const char* text)
{
    return *Decimal::parse(text);
}

// Stores a row of `kmen` with the fields given and gives its record number.
std::int64_t add_employee(Session& s, int cprac, const QString& prijmeni,
    const QList<std::pair<QString, Value>>& more = {})
{
    Cursor c = s.open("kmen");
    c.append();
    c.replace(u"cprac", Decimal(cprac));
    c.replace(u"prijmeni", prijmeni);
    for (const auto& [f, v] : more)
        c.replace(f, v);
    if (!c.store().ok())
        return -1;
    const std::int64_t r = c.recno();
    c.close();
    return r;
}

// Reads through a session of its own, so it sees what was stored and not what a test's cursor
// still holds. The order by cprac is what lets seek find the number. An unknown number gives an
// empty Value.
Value on_disk(PersonnelDataSet& ds, int cprac, const char* field)
{
    Session s = ds.session("CHECK");
    Cursor c = s.open("kmen");
    c.set_order("cprac");
    return c.seek(Value(Decimal(cprac))) ? c.value(field) : Value();
}

// Counts the stored rows of one employee in a child table, also through a separate session.
int rows_of(PersonnelDataSet& ds, const QString& table, int cprac)
{
    Session s = ds.session("CHECK");
    Cursor c = s.open(table);
    c.set_filter("cprac = ?", { Value(Decimal(cprac)) });
    return int(c.count());
}

// A dependant stored at once, as the dependants window does.
std::int64_t store_dependant(Session& s, int cprac, const QString& jmeno)
{
    // Gives the record number that NewEntry::note_row needs, or -1 if the row was refused or not
    // stored.
    Cursor c = s.open("vyzosoby");
    if (!stage_dependant(c, cprac, { jmeno, {}, {}, {}, 0 }, clerk).isEmpty())
        return -1;
    if (!c.store().ok())
        return -1;
    return c.recno();
}

// Fields not listed stay as in an empty copy, which is how a new entry begins.
EmployeeCopy copy_with(const QList<std::pair<QString, Value>>& values)
{
    EmployeeCopy copy;
    for (const auto& [f, v] : values)
        copy.set(f, v);
    return copy;
}

} // namespace

class TstEmployeeRecord : public QObject
{
    Q_OBJECT
private slots:
    void the_copy_holds_the_stored_fields()
    {
        QCOMPARE(record_fields().size(), 105);
        for (const QString& f : kmen_fields_outside_record_form())
            QVERIFY(!record_fields().contains(f));
        // odchod is part of the copy although payroll work on another PC may change it too. It is
        // kept intact by writing only changed fields, as the two-PC test below shows.
        QVERIFY(record_fields().contains("odchod"));
        EmployeeCopy copy;
        // A value the field cannot take throws when it is set, long before a store, and is not cut
        // to fit.
        QVERIFY_THROWS_EXCEPTION(kiv::db::DbError, copy.set(u"pohl", Value(Decimal(12))));
        QVERIFY_THROWS_EXCEPTION(kiv::db::DbError, copy.set(u"celkmzdy", Value(true)));
        copy.set(u"jmeno", QStringLiteral("Jan   "));
        QCOMPARE(copy.text(u"jmeno"), QStringLiteral("Jan"));
    }

    void napln_shows_the_rows_own_texts()
    {
        PersonnelDataSet ds;
        Session s = ds.session();
        // odbory is left unset on purpose: its text below comes from the code 0 of an empty field.
        add_employee(s, 1, "Nováková",
            { { "kateg", Decimal(5) }, { "narodnost", Decimal(2) }, { "pohl", Decimal(0) },
                { "stav", Decimal(2) }, { "ucetj", QStringLiteral("  U1") } });
        add_employee(s, 2, "Novák",
            { { "narodnost", Decimal(0) }, { "pohl", Decimal(1) }, { "stav", Decimal(2) } });
        Cursor c = s.open("kmen");
        c.set_order("cprac");
        // napln reads the row the cursor stands on, here employee 1, the first in cprac order. The
        // next() below moves on to employee 2.
        const EmployeeCopy first = EmployeeCopy::napln(c);
        QCOMPARE(first.display(u"kategt"), QStringLiteral("Dočasná výpomoc"));
        QCOMPARE(first.display(u"narodnostt"), QStringLiteral("slovenská"));
        QCOMPARE(first.display(u"pohlt"), QStringLiteral("žena"));
        QCOMPARE(first.display(u"stavt"), QStringLiteral("vdaná"));
        QCOMPARE(first.display(u"odboryt"), QStringLiteral("není člen"));
        QCOMPARE(first.text(u"ucetj"), QStringLiteral("U1"));
        c.next();
        const EmployeeCopy second = EmployeeCopy::napln(c);
        QCOMPARE(second.display(u"narodnostt"), QString()); // not the previous row's
        QCOMPARE(second.display(u"stavt"), QStringLiteral("ženatý"));
        EmployeeCopy cleared = second;
        // Clearing has to empty the display texts along with the fields, so a text is checked
        // separately after the comparison with an empty copy.
        cleared.vycisti();
        QCOMPARE(cleared, EmployeeCopy());
        QCOMPARE(cleared.display(u"pohlt"), QString());
    }

    void marital_status_follows_the_sex_shown()
    {
        EmployeeCopy copy;
        // The sex is set before the status is chosen, because the wording of the status depends on
        // it.
        copy.set_sex(1);
        copy.choose_code(u"stav", 3);
        QCOMPARE(copy.display(u"stavt"), QStringLiteral("rozvedený"));
        copy.set_sex(0);
        // The same code 3 is chosen again after the change of sex and now reads in the feminine.
        copy.choose_code(u"stav", 3);
        QCOMPARE(copy.display(u"stavt"), QStringLiteral("rozvedená"));
        QVERIFY(shows_man(QStringLiteral(" MUŽ ")));
        // One choice sets both the stored code and the text shown, so the two cannot drift apart.
        copy.choose_code(u"druh_pom", 4);
        QCOMPARE(copy.display(u"druh_pomt"), QStringLiteral("VPP doba určitá"));
        QCOMPARE(copy.integer(u"druh_pom"), 4);
    }

    void daily_hours_data()
    {
        QTest::addColumn<QString>("hours");
        QTest::addColumn<bool>("allowed");
        // The limit of 8 hours is itself allowed; 8.01 below is the first hundredth over it.
        QTest::newRow("8") << "8" << true;
        QTest::newRow("7.5") << "7.5" << true;
        QTest::newRow("8.01") << "8.01" << false;
        QTest::newRow("12") << "12" << false;
        QTest::newRow("0") << "0" << true;
    }
    void daily_hours()
    {
        QFETCH(QString, hours);
        QFETCH(bool, allowed);
        QCOMPARE(denuvaz_allowed(*Decimal::parse(hours)), allowed);
    }

    void working_cycle_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("held"); // "-": refused
        QTest::newRow("lower case a") << "a" << "A";
        QTest::newRow("N with blanks") << " N " << "N";
        QTest::newRow("n") << "n" << "N";
        QTest::newRow("another letter") << "x" << "-";
        // An empty cycle is refused by this function, yet check_record lets it pass for a new
        // employee, as a row of the save checks shows.
        QTest::newRow("empty") << "" << "-";
        QTest::newRow("two letters") << "AN" << "-";
    }
    void working_cycle()
    {
        QFETCH(QString, typed);
        QFETCH(QString, held);
        const std::optional<QString> v = praccykl_value(typed);
        // A refusal is an empty optional. It is turned into "-", which no accepted value equals.
        QCOMPARE(v.value_or(QStringLiteral("-")), held);
    }

    void the_birth_number_gives_sex_and_birth_date()
    {
        const BirthNumberFacts man = birth_number_facts("8001011238");
        QCOMPARE(man.pohl, 1);
        QCOMPARE(man.datnar, QDate(1980, 1, 1));
        // Women have 50 added to the month: 78 51 01 is 1 January 1978, as 51 - 50 = 1.
        const BirthNumberFacts woman = birth_number_facts("7851011234");
        QCOMPARE(woman.pohl, 0);
        QCOMPARE(woman.datnar, QDate(1978, 1, 1));
        // Month 13 fits neither a man nor a woman. The date stays null and pohl is 0, so a caller
        // must look at the date before relying on the sex.
        const BirthNumberFacts invalid = birth_number_facts("7813011234");
        QCOMPARE(invalid.pohl, 0);
        QVERIFY(invalid.datnar.isNull());
    }

    void a_taken_birth_number_is_found()
    {
        PersonnelDataSet ds;
        Session s = ds.session();
        // The record number is kept so that the search can later be told which row is his own.
        const std::int64_t novak = add_employee(s, 1, "Novák", { { "r_cislo", "785101123" } });
        add_employee(s, 2, "Svoboda", { { "r_cislo", "8001011238" }, { "druh_pom", 7 } });
        // His row is stored and then marked deleted, which frees his birth number for another
        // employee.
        const std::int64_t gone = add_employee(s, 3, "Dvořák", { { "r_cislo", "8201011236" } });
        Cursor c = s.open("kmen");
        QVERIFY(c.go_to(gone));
        c.mark_deleted();
        QVERIFY(c.store().ok());
        // A kind filter of the form does not hide the other employee.
        filter_by_kind(c, 1);
        // The filter on c hides Svoboda, whose kind is 7. The search is given the session and not
        // that cursor, so it still finds him, and the blanks around the number do not matter.
        QVERIFY(birth_number_taken(s, " 8001011238 ", 0));
        QVERIFY(birth_number_taken(s, "785101123", 0)); // nine digits too
        QVERIFY(!birth_number_taken(s, "785101123", novak)); // his own never counts
        QVERIFY(!birth_number_taken(s, "8201011236", 0)); // deleted
        // An empty number is never taken; otherwise employees without one would clash with each
        // other.
        QVERIFY(!birth_number_taken(s, "", 0));
    }

    void the_kind_filter_and_the_find_by_number()
    {
        PersonnelDataSet ds;
        Session s = ds.session();
        add_employee(s, 1, "Novák", { { "druh_pom", 1 } });
        add_employee(s, 2, "Svoboda", { { "druh_pom", 7 } });
        add_employee(s, 12, "Dvořák", { { "druh_pom", 1 } });
        Cursor c = s.open("kmen");
        c.set_order("cprac");
        filter_by_kind(c, 1);
        QCOMPARE(c.count(), 2);
        // Kind 0 is a filter like the others and matches nobody here. Only std::nullopt lifts the
        // filter.
        filter_by_kind(c, 0);
        QCOMPARE(c.count(), 0);
        filter_by_kind(c, std::nullopt);
        QCOMPARE(c.count(), 3);
        c.first();
        QVERIFY(find_by_number(c, " 12 "));
        QCOMPARE(c.integer(u"cprac"), 12);
        QVERIFY(find_by_number(c, "1x")); // read as 1
        QCOMPARE(c.integer(u"cprac"), 1);
        // A failed search must leave the cursor where it was, or the form would jump to another
        // employee. Text without a leading digit fails in the same way.
        QVERIFY(!find_by_number(c, "5"));
        QCOMPARE(c.integer(u"cprac"), 1); // stays
        QVERIFY(!find_by_number(c, "abc"));
        QCOMPARE(c.integer(u"cprac"), 1);
    }

    void the_checks_of_the_save_data()
    {
        QTest::addColumn<QString>("r_cislo");
        QTest::addColumn<bool>("edit");
        QTest::addColumn<QString>("denuvaz");
        QTest::addColumn<QString>("praccykl");
        QTest::addColumn<int>("problem");
        // Blanks alone count as no birth number, and this is reported although the other values
        // are in order.
        QTest::newRow("no birth number") << "  " << false << "8" << "A"
                                         << int(RecordProblem::no_birth_number);
        QTest::newRow("new with another's birth number: asked on leaving the box")
            << "8001011238" << false << "8" << "A" << int(RecordProblem::none);
        QTest::newRow("edit with another's birth number")
            << "8001011238" << true << "8" << "A" << int(RecordProblem::duplicate_birth_number);
        // 785101123 is Novák's number, but with edit false the save does not report it as a
        // duplicate. The rows here and below therefore reach the later checks.
        QTest::newRow("daily hours") << "785101123" << false << "8.01" << ""
                                     << int(RecordProblem::daily_hours);
        QTest::newRow("empty working cycle of a new employee")
            << "785101123" << false << "7.5" << "" << int(RecordProblem::none);
        QTest::newRow("working cycle") << "785101123" << false << "7.5" << "x"
                                       << int(RecordProblem::working_cycle);
    }
    void the_checks_of_the_save()
    {
        QFETCH(QString, r_cislo);
        QFETCH(bool, edit);
        QFETCH(QString, denuvaz);
        QFETCH(QString, praccykl);
        QFETCH(int, problem);
        PersonnelDataSet ds;
        Session s = ds.session();
        const std::int64_t own = add_employee(s, 1, "Novák", { { "r_cislo", "785101123" } });
        add_employee(s, 2, "Svoboda", { { "r_cislo", "8001011238" } });
        // num reads the characters within this same statement, while the temporary behind
        // qPrintable still exists.
        const EmployeeCopy copy = copy_with({ { "r_cislo", r_cislo }, { "denuvaz", num(qPrintable(denuvaz)) },
            { "praccykl", praccykl } });
        // An edit passes the record number of its own row, which also switches on the duplicate
        // check; 0 means a new employee.
        QCOMPARE(int(check_record(s, copy, edit ? own : 0).problem), problem);
    }

    void an_edit_writes_only_what_the_user_changed()
    {
        PersonnelDataSet ds;
        Session pc1 = ds.session("PC1");
        Session pc2 = ds.session("PC2");
        const std::int64_t r = add_employee(pc1, 5, "Novák",
            { { "jmeno", "Jan" }, { "r_cislo", "8001011238" }, { "zaltrv", num("1000") },
                { "denuvaz", num("8") }, { "hod_end", num("12") }, { "trv_psc", "12345" } });

        // PC1 starts editing the record.
        Cursor kmen1 = pc1.open("kmen");
        QVERIFY(kmen1.go_to(r));
        // The state at the start of the edit is kept beside the edited copy, because the
        // difference between the two tells what the user changed. The row on disk cannot tell that
        // once another PC has stored to it.
        const EmployeeCopy at_edit = EmployeeCopy::napln(kmen1);
        EmployeeCopy edited = at_edit;
        edited.set(u"jmeno", QStringLiteral("Josef"));
        edited.set(u"trv_ulice", QStringLiteral("Dlouhá"));

        // Meanwhile PC2 changes the payroll part and removes him from the staff.
        Cursor kmen2 = pc2.open("kmen");
        // PC2 stores before PC1 stages anything, so PC1's copies are out of date in four fields:
        // zaltrv, denuvaz, odchod and ukon_pv.
        QVERIFY(kmen2.go_to(r));
        kmen2.replace(u"zaltrv", num("2500"));
        kmen2.replace(u"denuvaz", num("6"));
        kmen2.replace(u"odchod", QDate(2024, 3, 31));
        kmen2.replace(u"ukon_pv", Decimal(3));
        QVERIFY(kmen2.store().ok());

        // Only the two copies are compared. PC2's changes are in neither, so they do not show up
        // as differences.
        QCOMPARE(changed_fields(at_edit, edited), (QStringList { "jmeno", "trv_ulice" }));
        // Writing the whole copy would put zaltrv back from 2500 to 1000 and clear odchod. Staging
        // two fields leaves both as PC2 stored them.
        QVERIFY(stage_record_changes(pc1, kmen1, r, at_edit, edited, clerk).ok());
        QVERIFY(kmen1.store().ok()); // no conflict to ask about
        QCOMPARE(on_disk(ds, 5, "jmeno").text(), QStringLiteral("Josef"));
        QCOMPARE(on_disk(ds, 5, "trv_ulice").text(), QStringLiteral("Dlouhá"));
        QCOMPARE(on_disk(ds, 5, "zaltrv").number(), num("2500"));
        QCOMPARE(on_disk(ds, 5, "denuvaz").number(), num("6"));
        QCOMPARE(on_disk(ds, 5, "odchod").date(), QDate(2024, 3, 31));
        QCOMPARE(on_disk(ds, 5, "ukon_pv").integer(), 3);
        QCOMPARE(on_disk(ds, 5, "hod_end").number(), num("12"));
        // A postcode the user left alone is not rewritten either.
        QCOMPARE(on_disk(ds, 5, "trv_psc").text(), QStringLiteral("12345"));
    }

    void an_edit_stores_the_postcode_in_its_form()
    {
        PersonnelDataSet ds;
        Session s = ds.session();
        const std::int64_t r = add_employee(s, 1, "Novák", { { "r_cislo", "8001011238" } });
        Cursor kmen = s.open("kmen");
        QVERIFY(kmen.go_to(r));
        const EmployeeCopy at_edit = EmployeeCopy::napln(kmen);
        EmployeeCopy edited = at_edit;
        // Blanks are trimmed, five digits are kept and a blank is put after the third: 123456
        // becomes "123 45". The shorter 1234 below becomes "123 4".
        edited.set(u"trv_psc", QStringLiteral("  123456"));
        edited.set(u"pre_psc", QStringLiteral("1234"));
        edited.set(u"ucetj", QStringLiteral("  U2 "));
        QVERIFY(stage_record_changes(s, kmen, r, at_edit, edited, clerk).ok());
        QVERIFY(kmen.store().ok());
        QCOMPARE(on_disk(ds, 1, "trv_psc").text(), QStringLiteral("123 45"));
        QCOMPARE(on_disk(ds, 1, "pre_psc").text(), QStringLiteral("123 4"));
        QCOMPARE(on_disk(ds, 1, "ucetj").text(), QStringLiteral("U2"));
    }

    void an_edit_without_the_right_is_refused()
    {
        PersonnelDataSet ds;
        Session s = ds.session();
        const std::int64_t r = add_employee(s, 1, "Novák", { { "r_cislo", "8001011238" } });
        Cursor kmen = s.open("kmen");
        QVERIFY(kmen.go_to(r));
        const EmployeeCopy at_edit = EmployeeCopy::napln(kmen);
        EmployeeCopy edited = at_edit;
        // A real change is made, so the refusal comes from the missing right and not from having
        // nothing to write.
        edited.set(u"jmeno", QStringLiteral("Josef"));
        QCOMPARE(stage_record_changes(s, kmen, r, at_edit, edited, Rights {}).problem,
            RecordProblem::no_right);
        QVERIFY(!kmen.any_changed());
    }

    void a_new_employee_takes_his_reserved_number_and_his_dependants()
    {
        PersonnelDataSet ds;
        Session s = ds.session();
        add_employee(s, 1, "Novák");
        NewEntry entry;
        // next_cprac gives an optional, empty when no number is left. With employee 1 stored it
        // gives 2.
        entry.begin(*next_cprac(s));
        QCOMPARE(entry.ncprac(), 2);
        // The dependants are stored under the reserved number before employee 2 exists. Noting
        // their record numbers ties them to this entry.
        entry.note_row("vyzosoby", store_dependant(s, 2, "Petr"));
        entry.note_row("vyzosoby", store_dependant(s, 2, "Eva"));
        Cursor kmen = s.open("kmen");
        const EmployeeCopy copy = copy_with({ { "prijmeni", "Svoboda" }, { "r_cislo", "8001011238" },
            { "trv_psc", "12345" }, { "denuvaz", num("8") } });
        // Unlike stage_record_changes, this call stores the row itself, so no store() follows.
        // Success also ends the entry and leaves kmen on the new row.
        const NewRecordStore stored = store_new_record(s, kmen, copy, entry, clerk);
        QVERIFY2(stored.ok(), qPrintable(stored.check.message));
        QCOMPARE(stored.cprac, 2);
        QVERIFY(!entry.active());
        QCOMPARE(kmen.text(u"prijmeni"), QStringLiteral("Svoboda"));
        QCOMPARE(on_disk(ds, 2, "trv_psc").text(), QStringLiteral("123 45"));
        QCOMPARE(on_disk(ds, 2, "ukon_pv").integer(), 0);
        // The reserved number was still free, so the dependants stay under 2.
        QCOMPARE(rows_of(ds, "vyzosoby", 2), 2);
    }

    void a_number_another_pc_took_meanwhile_moves_the_dependants_along()
    {
        PersonnelDataSet ds;
        Session pc1 = ds.session("PC1");
        Session pc2 = ds.session("PC2");
        NewEntry entry;
        // The table is empty, so the first number is 1. Reserving writes nothing to kmen, which is
        // why PC2 can take the same number.
        entry.begin(*next_cprac(pc1));
        QCOMPARE(entry.ncprac(), 1);
        // PC2 stores his new employee under the same number first.
        add_employee(pc2, 1, "Dvořák");
        // The lambda stores the child row and gives its record number, or -1 on failure. Its
        // cursor is gone before the employee is stored.
        entry.note_row("soubpp", [&] {
            Cursor c = pc1.open("soubpp");
            stage_concurrent(c, 1, { "DPP", "10", "0,5", std::nullopt }, clerk);
            return c.store().ok() ? c.recno() : -1;
        }());
        Cursor kmen = pc1.open("kmen");
        // Number 1 is taken by now, so the store picks 2 and rewrites the noted soubpp row from 1
        // to 2.
        const NewRecordStore stored = store_new_record(pc1, kmen,
            copy_with({ { "prijmeni", "Svoboda" }, { "r_cislo", "8001011238" } }), entry, clerk);
        QVERIFY2(stored.ok(), qPrintable(stored.check.message));
        QCOMPARE(stored.cprac, 2);
        QCOMPARE(rows_of(ds, "soubpp", 2), 1);
        QCOMPARE(rows_of(ds, "soubpp", 1), 0); // nothing passes to PC2's employee
    }

    void a_cancelled_entry_leaves_no_dependant_behind()
    {
        PersonnelDataSet ds;
        Session s = ds.session();
        add_employee(s, 1, "Novák");
        store_dependant(s, 1, "Novákův syn"); // another employee's, stays
        NewEntry entry;
        entry.begin(*next_cprac(s));
        entry.note_row("vyzosoby", store_dependant(s, entry.ncprac(), "Petr"));
        entry.note_row("soubpp", [&] {
            Cursor c = s.open("soubpp");
            stage_concurrent(c, entry.ncprac(), { "HPP", "", "1", 0 }, clerk);
            return c.store().ok() ? c.recno() : -1;
        }());
        // The number is saved first, because discarding ends the entry that holds it.
        const int reserved = entry.ncprac();
        // Removes the rows noted in the entry from both child tables. The son of employee 1 was
        // never noted and stays.
        QVERIFY(discard_new_entry(s, entry));
        QVERIFY(!entry.active());
        QCOMPARE(rows_of(ds, "vyzosoby", reserved), 0);
        QCOMPARE(rows_of(ds, "soubpp", reserved), 0);
        QCOMPARE(rows_of(ds, "vyzosoby", 1), 1);
        // The next new employee starts with nothing of it.
        NewEntry next;
        next.begin(*next_cprac(s));
        Cursor v = s.open("vyzosoby");
        show_rows_of(v, next.ncprac(), &next);
        QCOMPARE(v.count(), 0);
    }

    void a_refused_new_store_keeps_the_entry()
    {
        PersonnelDataSet ds;
        Session s = ds.session();
        // Only deleted rows hold 9999: no number is left.
        Cursor c = s.open("kmen");
        // The row is stored and then deleted, yet its 9999 still counts as used, so no higher
        // number can be handed out.
        c.append();
        c.replace(u"cprac", Decimal(9999));
        QVERIFY(c.store().ok());
        c.mark_deleted();
        QVERIFY(c.store().ok());
        NewEntry entry;
        // The number is given by hand, because next_cprac would find none after 9999.
        entry.begin(1);
        entry.note_row("vyzosoby", store_dependant(s, 1, "Petr"));
        Cursor kmen = s.open("kmen");
        const NewRecordStore r = store_new_record(s, kmen,
            copy_with({ { "prijmeni", "Svoboda" }, { "r_cislo", "8001011238" } }), entry, clerk);
        // 1 is free apart from his own dependant, so he gets it after all.
        QVERIFY(r.ok());
        QCOMPARE(r.cprac, 1);

        NewEntry second;
        second.begin(2); // reserved, but taken by the time of the store
        add_employee(s, 2, "Dvořák");
        // 2 is taken and nothing follows 9999, so the store is refused. The gaps from 3 upwards
        // are not searched.
        const NewRecordStore refused = store_new_record(s, kmen,
            copy_with({ { "prijmeni", "Malý" }, { "r_cislo", "8201011236" } }), second, clerk);
        QCOMPARE(refused.check.problem, RecordProblem::no_number);
        // The entry stays active after a refusal, so it still knows its rows and can be stored
        // again or discarded.
        QVERIFY(second.active());
        QVERIFY(!kmen.any_changed());
        // Svoboda and Dvořák: the deleted 9999 is not counted and Malý was not stored.
        QCOMPARE(s.open("kmen").count(), 2);
    }
};

QTEST_GUILESS_MAIN(TstEmployeeRecord)
#include "tst_employee_record.moc"
