// Every table the program declares with an employee number belongs to the change of an
// employee's number and to the deletion of an employee, so no table declared later can be
// forgotten by either.
#include "personnel/core/employee_tables.h"
#include "platform/db/table.h"
#include "prog/core/catalog.h"

#include <QTest>

using namespace kiv;
using personnel::EmployeeTablesFor;

class TstEmployeeTablesCoverage : public QObject
{
    Q_OBJECT
private slots:
    void every_declared_table_with_cprac_is_renumbered_and_deleted()
    {
        db::Catalog catalog;
        prog::declare_program_catalog(catalog);
        const QStringList renumbered
            = personnel::employee_tables(catalog, EmployeeTablesFor::renumbering);
        const QStringList deleted = personnel::employee_tables(catalog, EmployeeTablesFor::deletion);
        int walked = 0;
        for (const char* container : { "kiv", "cis" }) {
            const db::ContainerDecl* c = catalog.find_container(container);
            QVERIFY(c);
            for (const auto& table : c->tables()) {
                if (!table->find_field(u"cprac"))
                    continue;
                ++walked;
                const QString name = table->name().toLower();
                QVERIFY2(renumbered.contains(name), qPrintable(name + " is not renumbered"));
                QVERIFY2(deleted.contains(name),
                    qPrintable(name + " is not deleted with the employee"));
            }
        }
        QCOMPARE(renumbered.size(), walked);
        QCOMPARE(deleted.size(), walked);
        QCOMPARE(renumbered.first(), QStringLiteral("kmen"));
        QCOMPARE(deleted.first(), QStringLiteral("kmen"));
        QVERIFY(!renumbered.contains("mp"));
    }
};

QTEST_GUILESS_MAIN(TstEmployeeTablesCoverage)
#include "tst_employee_tables_coverage.moc"
