// The form of the prints by kind of employment over the fixture company: the checks of the
// print button in their order, the prompt item of the kinds, and a print on paper.
#include "prints/core/by_kind.h"
#include "prints/core/range.h"
#include "prints/forms/t_mzostatni.h"
#include "libs/report_output/dotaz.h"
#include "tests/prints/core/prints_fixture.h"
#include "tests/prints/forms/print_form_setup.h"

#include <QApplication>
#include <QTest>

using namespace kiv;
using kiv::prints::forms::t_mzostatni;

namespace {

using print_forms::pick;

// Built once and shared by the tests, so a test that changes its rows has to put them back before
// a check can end the test.
std::unique_ptr<prints_fixture::Company> the_company;

// Made anew in every test, so the boxes and printed documents that one test records are not
// counted in the next.
struct Setup : print_forms::Setup
{
    Setup()
        : print_forms::Setup(*the_company)
    {
    }
    // The form works on the context held by this object, so a test declares its Setup before the
    // form: locals are destroyed in reverse order and the form goes first.
    std::unique_ptr<t_mzostatni> form() { return std::make_unique<t_mzostatni>(*fx.context); }
};

} // namespace

class TstTMzostatni : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        the_company = std::make_unique<prints_fixture::Company>();
        // With April 2007 closed, 042007 can be picked as an archived month and 052007 is the open
        // one.
        the_company->close_month(QStringLiteral("042007"));
    }
    // Released here because the destructor of the static would run after main() has returned, when
    // the application object is already gone.
    void cleanupTestCase() { the_company.reset(); }

    void print_button_checks_in_order()
    {
        Setup s;
        auto f = s.form();
        QCOMPARE(f->windowTitle(), prints::by_kind_title);
        QCOMPARE(f->Cbotyp->currentText(), QStringLiteral("Druh pracovního poměru"));
        // More answers than the two boxes expected; a superfluous box would show up in the
        // comparison of the texts below.
        for (int i = 0; i < 6; ++i)
            s.fx.port.answer(common::MessageAnswer::ok);
        pick(f->Cbood, QStringLiteral("101"));
        pick(f->Cbodo, QStringLiteral("112"));
        pick(f->Cbotyp, QStringLiteral("dohoda o PP"));
        // Range and kind are already valid, so the missing period is the one thing left for this
        // click to report.
        f->Opg1->buttons().at(1)->click();
        f->Cmdprint1_Click(); // "Archív" without a period
        f->Opg1->buttons().at(0)->click();
        QCOMPARE(f->obdobi(), QStringLiteral("052007"));
        // The range becomes 102 to 101. The period is valid again, so this second print gets as
        // far as the check of the range and stops there.
        pick(f->Cbodo, QStringLiteral("101"));
        pick(f->Cbood, QStringLiteral("102"));
        f->Cmdprint1_Click();
        QCOMPARE(s.fx.box_texts(),
            QStringList({ prints::no_period_chosen, prints::last_below_first }));
        QVERIFY(s.fx.printed.isEmpty());
    }

    // "Aktuální", shown chosen when the form opens, prints without being clicked again.
    void the_shown_current_month_is_the_choice()
    {
        Setup s;
        auto f = s.form();
        // Value 1 goes with the button at index 0: the value counts from one, the list of buttons
        // from zero.
        QCOMPARE(f->Opg1->value(), 1);
        QVERIFY(f->aktual());
        pick(f->Cbood, QStringLiteral("101"));
        pick(f->Cbodo, QStringLiteral("112"));
        pick(f->Cbotyp, QStringLiteral("dohoda o PP"));
        f->Cmdprint1_Click();
        QVERIFY(s.fx.port.boxes().empty());
        QCOMPARE(s.fx.printed.size(), 1);
    }

    void prompt_item_keeps_the_kind()
    {
        Setup s;
        auto f = s.form();
        pick(f->Cbotyp, QStringLiteral("dohoda o PČ"));
        // Picking the prompt must not clear the choice: kind 8 and its text stay as the pick
        // before left them.
        pick(f->Cbotyp, QStringLiteral("Druh pracovního poměru"));
        QCOMPARE(f->druh_pom(), 8);
        QCOMPARE(f->druh_pomt(), QStringLiteral("dohoda o PČ"));
    }

    void agreements_print_on_paper()
    {
        Setup s;
        auto f = s.form();
        pick(f->Cbood, QStringLiteral("101"));
        pick(f->Cbodo, QStringLiteral("112"));
        f->Opg1->buttons().at(0)->click();
        pick(f->Cbotyp, QStringLiteral("dohoda o PP"));
        f->Cmdprint1_Click();
        QCOMPARE(s.fx.printed.size(), 1);
        const QStringList texts = fixture::document_texts(s.fx.printed.front());
        QVERIFY(texts.contains(QStringLiteral("dohoda o PP")));
        QVERIFY(texts.contains(QStringLiteral("Kučerová")));
        QVERIFY(s.fx.port.boxes().empty());
    }

    // Without the settings row of the period "Aktuální" still prints the open month.
    void current_month_without_the_period_row()
    {
        Setup s;
        auto f = s.form();
        db::Session& pc = *s.fx.context->session;
        // Changing the key hides the row from a lookup by 'VO' without losing its other columns.
        pc.exec(QStringLiteral("update minfo set klic = 'VX' where klic = 'VO'"));
        f->Opg1->buttons().at(0)->click();
        pick(f->Cbood, QStringLiteral("101"));
        pick(f->Cbodo, QStringLiteral("112"));
        pick(f->Cbotyp, QStringLiteral("HPP doba neurčitá"));
        f->Cmdprint1_Click();
        // Put back before the first check, because a failing QCOMPARE leaves the function at once
        // and the later tests use the same company.
        pc.exec(QStringLiteral("update minfo set klic = 'VO' where klic = 'VX'"));
        // The row is back by now, so this text was read while it was hidden and kept by the form.
        QCOMPARE(f->obdobi(), prints::no_period_set);
        QCOMPARE(s.fx.printed.size(), 1);
        QVERIFY(fixture::document_texts(s.fx.printed.front()).contains(QStringLiteral("Novák")));
        QVERIFY(s.fx.port.boxes().empty());
    }

    void nothing_to_print()
    {
        Setup s;
        auto f = s.form();
        s.fx.port.answer(common::MessageAnswer::ok);
        pick(f->Cbood, QStringLiteral("101"));
        pick(f->Cbodo, QStringLiteral("105"));
        f->Opg1->buttons().at(1)->click();
        // The month closed in initTestCase(), so the check of the period passes and the print gets
        // as far as finding no one of this kind among 101 to 105.
        pick(f->Cboobd, QStringLiteral("042007"));
        pick(f->Cbotyp, QStringLiteral("Funkcionář"));
        f->Cmdprint1_Click();
        QCOMPARE(s.fx.box_texts(), QStringList({ prints::nothing_to_print }));
        QVERIFY(s.fx.printed.isEmpty());
    }
};

// Supplies a main() with a QApplication, which widgets need. The .moc is included below because
// the Q_OBJECT class is defined in a .cpp.
QTEST_MAIN(TstTMzostatni)
#include "tst_t_mzostatni.moc"
