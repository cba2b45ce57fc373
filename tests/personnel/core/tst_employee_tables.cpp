/*
 * Checks the declared layout of the employee table and its satellites, the two lists of tables
 * keyed by employee number, and the rule that gives a newcomer his number. The layout tests read
 * the declarations alone; the numbering tests build a fresh PersonnelDataSet and write rows
 * through cursors. New employees go through store_new_employee, while rows with a chosen number
 * are stored directly to set up a state the rule must respect. Deleting marks a row and stores it,
 * so its number still counts for next_cprac.
 */
#include "data_set.h"
#include "personnel/core/employee_number.h"
#include "personnel/core/employee_tables.h"
#include "personnel/core/kmen_table.h"
#include "personnel/core/personnel_tables.h"

#include <QSet>
#include <QTest>

using namespace kiv::personnel;
using kiv::db::Cursor;
using kiv::db::Session;
using kiv::db::StoreCause;

namespace {

// The names are string views, which need not end in a zero, so the length is passed along with the
// pointer. The auto parameter lets one function take both lists whatever their array types.
QStringList list_of(const auto& tables)
{
    QStringList l;
    for (std::string_view t : tables)
        l << QString::fromLatin1(t.data(), qsizetype(t.size()));
    return l;
}

// Stores a new employee through the numbering rule and gives his number.
int add_employee(Session& s, const QString& name)
{
    Cursor c = s.open("kmen");
    c.append();
    c.replace(u"prijmeni", name);
    const NewEmployeeStore r = store_new_employee(s, c);
    return r.ok() ? r.cprac : -1;
}

// Returns void because QVERIFY leaves the function with a bare return. A failure here marks the
// test as failed, but the calling test still runs on.
void delete_employee(Session& s, int cprac)
{
    Cursor c = s.open("kmen");
    c.set_order("cprac");
    QVERIFY(c.seek(cprac));
    c.mark_deleted();
    QVERIFY(c.store().ok());
}

void add_row(Session& s, const QString& table, int cprac)
{
    Cursor c = s.open(table);
    c.append();
    c.replace(u"cprac", cprac);
    QVERIFY(c.store().ok());
}

// Tables of other subsystems that the numbering looks at when they are declared (`stalpla`
// comes with the personnel tables).
void declare_other_tables(kiv::db::ContainerDecl& kiv)
{
    kiv.add(kiv::db::TableDecl("ptrv").number("cprac", 4).text("typsr", 1));
}

} // namespace

class TstEmployeeTables : public QObject
{
    Q_OBJECT
private slots:
    void kmen_has_every_field_once()
    {
        const kiv::db::TableDecl t = kmen_table();
        QCOMPARE(t.fields().size(), 108);
        QStringList groups = kmen_personnel_fields() + kmen_staff_fields() + kmen_carried_fields()
            + kmen_payroll_fields();
        // 108 entries with 108 distinct names mean that no field sits in two groups; the loop
        // below then shows that the table has no field outside them.
        QCOMPARE(groups.size(), 108);
        QCOMPARE(QSet<QString>(groups.begin(), groups.end()).size(), 108);
        for (const auto& f : t.fields())
            QVERIFY2(groups.contains(f.name), qPrintable(f.name));
        // The record form stores every field but three.
        for (const QString& f : kmen_fields_outside_record_form())
            QVERIFY(kmen_payroll_fields().contains(f));
        QCOMPARE(t.field_named(u"trv_psc").width, 6);
        QCOMPARE(t.field_named(u"cstred").width, 5);
        QCOMPARE(t.field_named(u"svatek").width, 4);
        QCOMPARE(t.field_named(u"praccykl").width, 1);
        QCOMPARE(t.field_named(u"denuvaz").decimals, 2);
        QCOMPARE(t.field_named(u"celkmzdy").type, kiv::db::FieldType::logical);
    }
    void kmen_tags()
    {
        const kiv::db::TableDecl t = kmen_table();
        QStringList names;
        for (const auto& tag : t.tags())
            names << tag.name;
        QCOMPARE(names,
            (QStringList { "cprac", "jmeno", "prijmeni", "trv_ulice", "trv_mesto", "pre_ulice",
                "pre_mesto", "r_cislo" }));
        QCOMPARE(t.find_tag(u"cprac")->unique, kiv::db::Unique::yes);
        QCOMPARE(t.find_tag(u"prijmeni")->order, kiv::db::Order::czech);
        QCOMPARE(t.find_tag(u"r_cislo")->order, kiv::db::Order::machine);
    }
    void satellite_tables()
    {
        QCOMPARE(vyzosoby_table().fields().size(), 6);
        QCOMPARE(soubpp_table().fields().size(), 5);
        QCOMPARE(dalpp_table().fields().size(), 1);
        QVERIFY(dalpp_table().find_field(u"cprac"));
    }
    void the_two_lists_hold_the_same_tables()
    {
        const QStringList renumber = list_of(renumber_tables);
        const QStringList remove = list_of(delete_tables);
        QCOMPARE(renumber.first(), QStringLiteral("kmen"));
        QCOMPARE(remove.first(), QStringLiteral("kmen"));
        // Compared as sets because the two lists hold the same tables in different orders:
        // vyzosoby ends the deletion list, while dalpp and ptrv stand at positions 6 and 7 of the
        // renumbering list, counted from zero.
        QCOMPARE(QSet<QString>(renumber.begin(), renumber.end()),
            QSet<QString>(remove.begin(), remove.end()));
        QCOMPARE(QSet<QString>(renumber.begin(), renumber.end()).size(), 17);
        for (const char* outside : { "kmen_deleni", "stalpla", "mp" })
            QVERIFY(!renumber.contains(outside));
        QCOMPARE(renumber.mid(6, 2), (QStringList { "dalpp", "ptrv" }));
        QCOMPARE(remove.last(), QStringLiteral("vyzosoby"));
    }

    void the_first_employee_gets_1()
    {
        PersonnelDataSet ds;
        Session s = ds.session();
        QCOMPARE(next_cprac(s), 1);
        QCOMPARE(add_employee(s, "Novák"), 1);
        QCOMPARE(add_employee(s, "Svoboda"), 2);
    }
    void a_deleted_employees_number_is_not_given_again()
    {
        PersonnelDataSet ds;
        Session s = ds.session();
        QCOMPARE(add_employee(s, "Novák"), 1);
        QCOMPARE(add_employee(s, "Svoboda"), 2);
        // Employee 1 is now the highest live number, yet the next one is 3 and not 2: the marked
        // row still counts.
        delete_employee(s, 2);
        QCOMPARE(add_employee(s, "Dvořák"), 3);
    }
    void rows_left_under_a_number_keep_it_taken()
    {
        PersonnelDataSet ds(declare_other_tables);
        Session s = ds.session();
        QCOMPARE(add_employee(s, "Novák"), 1);
        // A dependant stored for an entry that was then cancelled, a deduction of an employee
        // renumbered away and a standing payment naming a number: none passes to a newcomer.
        add_row(s, "vyzosoby", 4);
        // One above the highest number found: 1 in kmen and 4 in vyzosoby give 5, and the gap at 2
        // and 3 is not filled. The rows added below lift the result in the same way, 7 to 8 and 9
        // to 10.
        QCOMPARE(next_cprac(s), 5);
        add_row(s, "ptrv", 7);
        QCOMPARE(next_cprac(s), 8);
        add_row(s, "stalpla", 9);
        QCOMPARE(add_employee(s, "Svoboda"), 10);
    }
    void numbers_end_at_9999()
    {
        PersonnelDataSet ds;
        Session s = ds.session();
        Cursor c = s.open("kmen");
        c.append();
        c.replace(u"cprac", 9999);
        QVERIFY(c.store().ok());
        c.mark_deleted();
        QVERIFY(c.store().ok());
        // No live employee is left, but the deleted row holds 9999 and there is no higher number
        // to give.
        QCOMPARE(next_cprac(s), std::nullopt);
        Cursor n = s.open("kmen");
        n.append();
        const NewEmployeeStore r = store_new_employee(s, n);
        QVERIFY(!r.ok());
        QCOMPARE(r.message, QString::fromUtf16(cprac_exhausted));
        QVERIFY(n.changed()); // the entry is kept for the user
        QCOMPARE(s.open("kmen").count(), 0);
    }
    void two_pcs_cannot_store_the_same_number()
    {
        PersonnelDataSet ds;
        Session pc1 = ds.session("PC1");
        Session pc2 = ds.session("PC2");
        Cursor a = pc1.open("kmen");
        Cursor b = pc2.open("kmen");
        a.append();
        a.replace(u"cprac", 1);
        b.append();
        b.replace(u"cprac", 1);
        QVERIFY(a.store().ok());
        const auto r = b.store();
        // Both entries chose 1 before either was stored, so the first store wins and the unique
        // tag refuses the second. The cursor keeps its entry after the refusal and can be stored
        // again below.
        QCOMPARE(r.cause, StoreCause::unique);
        // Through the rule, the second PC gets the next number.
        b.replace(u"cprac", 0);
        const NewEmployeeStore second = store_new_employee(pc2, b);
        QVERIFY(second.ok());
        QCOMPARE(second.cprac, 2);
    }
    void renumbering_may_take_a_number_only_a_deleted_row_holds()
    {
        PersonnelDataSet ds;
        Session s = ds.session();
        QCOMPARE(add_employee(s, "Novák"), 1);
        QCOMPARE(add_employee(s, "Svoboda"), 2);
        delete_employee(s, 2);
        Cursor c = s.open("kmen");
        c.set_order("cprac");
        QVERIFY(c.seek(1));
        // Speaks for the table alone: the tag lets employee 1 take over 2 from the deleted row.
        // check_renumbering is stricter and refuses such a number as used before.
        c.replace(u"cprac", 2);
        QVERIFY(c.store().ok()); // the unique tag counts live rows only
    }
};

QTEST_GUILESS_MAIN(TstEmployeeTables)
#include "tst_employee_tables.moc"
