/*
 * Checks the entry of cost centres in the table cisstr. check_cost_centre judges the typed number
 * and name, put_cost_centre does so as well and places the values in a cursor, and the caller then
 * stores them. The check reads only what is already stored, so the last guard against a double
 * number is the store itself. Each test works on a PersonnelDataSet of its own, with one session
 * for each simulated PC.
 */
#include "data_set.h"
#include "personnel/core/cost_centres.h"

#include <QTest>

using namespace kiv::personnel;
using kiv::db::Cursor;
using kiv::db::Session;
using kiv::db::StoreCause;

namespace {

// put_cost_centre accepts these rights and refuses Rights {}. The tests of employee records set
// the other flag.
const Rights may_edit { false, true };

// Stores a row directly, without put_cost_centre and its checks, and gives its record number, or
// -1 if the store fails. The record number is what an edit passes to name its own row.
std::int64_t add_centre(Session& s, const QString& strd, const QString& nazev)
{
    Cursor c = s.open("cisstr");
    c.append();
    c.replace(u"strd", strd);
    c.replace(u"nazev", nazev);
    if (!c.store().ok())
        return -1;
    return c.recno();
}

} // namespace

class TstCostCentres : public QObject
{
    Q_OBJECT
private slots:
    void the_checks_in_their_order_data()
    {
        QTest::addColumn<QString>("strd");
        QTest::addColumn<QString>("nazev");
        QTest::addColumn<int>("problem");
        QTest::addColumn<QString>("message");
        const int none = int(CostCentreProblem::none);
        const int dup = int(CostCentreProblem::duplicate);
        // Both boxes are blank here, yet only the number is reported: the checks stop at the first
        // problem.
        QTest::newRow("no number, no name: the number first")
            << "  " << "" << int(CostCentreProblem::no_number)
            << "Není vyplněna položka středisko";
        QTest::newRow("no name") << "20" << " " << int(CostCentreProblem::no_name)
                                 << "Není vyplněna položka název";
        QTest::newRow("a number that exists") << "10" << "Dílna" << dup
                                              << "Číslo střediska: 10 již existuje";
        QTest::newRow("blanks around count for nothing")
            << " 10 " << "Dílna" << dup << "Číslo střediska: 10 již existuje";
        // Numbers are compared by exact letters, so "a1" may stand beside the stored "A1".
        QTest::newRow("letter case does") << "a1" << "Sklad" << none << "";
        QTest::newRow("the same letters") << "A1" << "Sklad" << dup
                                          << "Číslo střediska: A1 již existuje";
        QTest::newRow("held only by a deleted row") << "77" << "Nové" << none << "";
        QTest::newRow("a new number") << "9" << "Kotelna" << none << "";
    }
    void the_checks_in_their_order()
    {
        QFETCH(QString, strd);
        QFETCH(QString, nazev);
        QFETCH(int, problem);
        QFETCH(QString, message);
        PersonnelDataSet ds;
        Session s = ds.session();
        add_centre(s, "10", "Výroba");
        add_centre(s, "A1", "Administrativa");
        // The row is stored first and marked deleted by a second store, so 77 exists in the table
        // but only as a deleted row.
        Cursor gone = s.open("cisstr");
        gone.append();
        gone.replace(u"strd", QStringLiteral("77"));
        gone.replace(u"nazev", QStringLiteral("Zrušené"));
        QVERIFY(gone.store().ok());
        gone.mark_deleted();
        QVERIFY(gone.store().ok());

        // Record number 0 stands for a new centre: no stored row is exempt from the duplicate
        // search.
        const CostCentreCheck check = check_cost_centre(s, { strd, nazev }, 0);
        QCOMPARE(int(check.problem), problem);
        QCOMPARE(check.message, message);
    }

    void an_edit_is_no_duplicate_of_itself()
    {
        PersonnelDataSet ds;
        Session s = ds.session();
        const std::int64_t ten = add_centre(s, "10", "Výroba");
        const std::int64_t twenty = add_centre(s, "20", "Sklad");
        Cursor c = s.open("cisstr");
        // Only the name changes: passes.
        QVERIFY(put_cost_centre(s, c, { " 10", "Výroba a montáž " }, ten, may_edit).ok());
        QVERIFY(c.store().ok());
        QCOMPARE(c.text(u"nazev"), QStringLiteral("Výroba a montáž"));
        // Renumbering into another centre's number is refused with the typed number.
        const CostCentreCheck taken = put_cost_centre(s, c, { "10", "Sklad" }, twenty, may_edit);
        QCOMPARE(taken.problem, CostCentreProblem::duplicate);
        QCOMPARE(taken.message, QStringLiteral("Číslo střediska: 10 již existuje"));
        // A refusal must leave the cursor without pending changes, or a later store would write
        // half an edit.
        QVERIFY(!c.any_changed());
    }

    void stored_without_surrounding_blanks()
    {
        PersonnelDataSet ds;
        Session s = ds.session();
        Cursor c = s.open("cisstr");
        QVERIFY(put_cost_centre(s, c, { " 30 ", "  Expedice " }, 0, may_edit).ok());
        QVERIFY(c.store().ok());
        const QList<CostCentre> list = cost_centre_list(s);
        QCOMPARE(list.size(), 1);
        QCOMPARE(list.first().strd, QStringLiteral("30"));
        QCOMPARE(list.first().nazev, QStringLiteral("Expedice"));
    }

    void without_the_right_nothing_is_put()
    {
        PersonnelDataSet ds;
        Session s = ds.session();
        Cursor c = s.open("cisstr");
        const CostCentreCheck r = put_cost_centre(s, c, { "30", "Expedice" }, 0, Rights {});
        QCOMPARE(r.problem, CostCentreProblem::no_right);
        QVERIFY(!c.any_changed());
    }

    void two_pcs_cannot_store_one_number()
    {
        PersonnelDataSet ds;
        Session pc1 = ds.session("PC1");
        Session pc2 = ds.session("PC2");
        Cursor a = pc1.open("cisstr");
        Cursor b = pc2.open("cisstr");
        // Both pass the test before either stores.
        QVERIFY(put_cost_centre(pc1, a, { "40", "Údržba" }, 0, may_edit).ok());
        // Trimmed, "40 " is the same number as PC1's "40". The check cannot see that, because PC1
        // has not stored its row yet.
        QVERIFY(put_cost_centre(pc2, b, { "40 ", "Opravy" }, 0, may_edit).ok());
        QVERIFY(a.store().ok());
        // The table's own unique rule refuses the second row, so a caller must look at the result
        // of store() even after a passed check.
        QCOMPARE(b.store().cause, StoreCause::unique);
    }

    void the_list_is_in_number_order()
    {
        PersonnelDataSet ds;
        Session s = ds.session();
        add_centre(s, "9", "Devět");
        add_centre(s, "10", "Deset");
        const QList<CostCentre> list = cost_centre_list(s);
        QCOMPARE(list.size(), 2);
        QCOMPARE(list.at(0).strd, QStringLiteral("10")); // character by character
        QCOMPARE(list.at(1).strd, QStringLiteral("9"));
    }
};

QTEST_GUILESS_MAIN(TstCostCentres)
#include "tst_cost_centres.moc"
