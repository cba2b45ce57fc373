/*
 * Checks what read_accounting_units gives for a blank folder, a folder holding ucetj.dbf and a
 * folder without it. The result's no_list flag, units and error text are read together: only the
 * blank folder sets no_list, and only the missing file gives an error.
 */
#include "personnel/core/accounting_units.h"
#include "platform/dbf/dbf_file.h"

#include <QTemporaryDir>
#include <QTest>

using namespace kiv::personnel;

class TstAccountingUnits : public QObject
{
    Q_OBJECT
private slots:
    void without_a_folder_there_is_no_list()
    {
        const AccountingUnits u = read_accounting_units("  ");
        QVERIFY(u.no_list);
        QVERIFY(u.units.isEmpty());
        QVERIFY(u.error.isEmpty());
        QCOMPARE(QString::fromUtf16(no_unit_list), QStringLiteral("Není číselník"));
    }

    void the_units_in_czech_order()
    {
        QTemporaryDir dir;
        // Unsorted rows, two of them with stray blanks, so the comparison below needs both
        // trimming and sorting.
        QVERIFY(kiv::dbf::write_file(dir.filePath("ucetj.dbf"),
            { { "UCETJ", 'C', 10, 0 }, { "NAZEV", 'C', 20, 0 } },
            { { "  Chrudim", "x" }, { "Cheb", "y" }, { "Čáslav ", "z" }, { "Brno", "w" } }));
        // The stored folder ends with the separator; one without it works too.
        for (const QString& folder : { dir.path() + "/", dir.path() }) {
            const AccountingUnits u = read_accounting_units(folder);
            QVERIFY(!u.no_list);
            QVERIFY(u.error.isEmpty());
            // "ch" follows "h" in Czech.
            QCOMPARE(u.units, (QStringList { "Brno", "Čáslav", "Cheb", "Chrudim" }));
        }
    }

    void a_missing_file_gives_an_empty_choice_and_a_reason()
    {
        QTemporaryDir dir;
        const AccountingUnits u = read_accounting_units(dir.path() + "/");
        QVERIFY(!u.no_list);
        QVERIFY(u.units.isEmpty());
        QVERIFY(u.error.startsWith("Číselník účetních jednotek"));
        QVERIFY(u.error.contains("ucetj.dbf"));
    }
};

// Needs no display. The .moc include below is required because the Q_OBJECT class is declared in a
// .cpp file.
QTEST_GUILESS_MAIN(TstAccountingUnits)
#include "tst_accounting_units.moc"
