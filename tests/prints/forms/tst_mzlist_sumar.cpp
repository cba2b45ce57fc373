// The summary payroll sheets form over the fixture company with March and April closed: the
// range choice and its refusals, the navigation, the find by number, the print of one or of
// all sheets and the month-13 guard.
#include "prints/core/summary_sheets.h"
#include "prints/forms/mzlist_sumar.h"
#include "tests/prints/core/prints_fixture.h"
#include "tests/prints/forms/print_form_setup.h"

#include <QApplication>
#include <QTest>

using namespace kiv;
using kiv::prints::forms::mzlist_sumar;

namespace {

using print_forms::pick;

// Shared by all the tests of this class and dereferenced by each Setup, so it has to exist before
// the first of them. The tests read the sheets from it; the one that changes the open month sets
// it back.
std::unique_ptr<prints_fixture::Company> the_company;

struct Setup : print_forms::Setup
{
    Setup()
        : print_forms::Setup(*the_company)
    {
    }
    // A form as first opened, with no range chosen and so no sheets.
    std::unique_ptr<mzlist_sumar> form() { return std::make_unique<mzlist_sumar>(*fx.context); }
    // A form with March to April built.
    std::unique_ptr<mzlist_sumar> built()
    {
        // "Od" has to come first: the choice of "Do" is what builds the sheets, and without a
        // beginning it is refused.
        auto f = form();
        pick(f->Cbood, QStringLiteral("032007"));
        pick(f->Cbodo, QStringLiteral("042007"));
        return f;
    }
};

// Returns the label with its caption, so the expected texts read "Č.zaměst.: 101" and not just the
// number.
QString shown_cprac(const mzlist_sumar& f)
{
    return f.Lblcprac->text();
}

} // namespace

class TstMzlistSumar : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        the_company = std::make_unique<prints_fixture::Company>();
        // Two closed months give the form its two periods to choose from.
        the_company->close_month(QStringLiteral("032007"), 3);
        the_company->close_month(QStringLiteral("042007"));
        db::Session s = the_company->session(QStringLiteral("SETUP"));
        // 112 was not paid in April; supplement 1 has a name.
        s.exec(QStringLiteral("delete from archpvl where cprac = num(112) and vo = '042007'"));
        // The blanks around the name are deliberate input: the form and the print are expected to
        // show "Směnnost" without them.
        s.exec(QStringLiteral("update minfo set banka = ' Směnnost ' where klic = 'P2'"));
        s.close();
    }
    void cleanupTestCase() { the_company.reset(); }

    void range_choice_and_refusals()
    {
        Setup s;
        auto f = s.form();
        QCOMPARE(f->windowTitle(), prints::summary_title);
        QCOMPARE(f->Cbood->count(), 2);
        // Until sheets are built there is nothing to find, print or step through, so the buttons
        // are disabled and the fields empty.
        QVERIFY(!f->Cmdfind1->isEnabled() && !f->Cmdprint1->isEnabled()
            && !f->Cmdskipplus1->isEnabled());
        QCOMPARE(f->item(QStringLiteral("a7"))->text(), QString());
        // Two refusals follow, the end chosen before the beginning and the reversed range; each
        // needs an answer.
        for (int i = 0; i < 2; ++i)
            s.fx.port.answer(common::MessageAnswer::ok);
        pick(f->Cbodo, QStringLiteral("042007")); // "Do" before "Od"
        QVERIFY(!f->Cmdfind1->isEnabled());
        pick(f->Cbood, QStringLiteral("042007"));
        pick(f->Cbodo, QStringLiteral("042007")); // one month
        QVERIFY(f->Cmdfind1->isEnabled() && f->Cmdbottom1->isEnabled());
        // One sheet for each employee paid in April. 112 has none there, since his April row was
        // deleted in initTestCase.
        QCOMPARE(f->sheets().row_count(), 9);
        QCOMPARE(f->item(QStringLiteral("a7"))->text(), QStringLiteral("20000,00"));
        QCOMPARE(f->Lbljmeno->text(), QStringLiteral("Jméno: Jan Novák"));
        QCOMPARE(shown_cprac(*f), QStringLiteral("Č.zaměst.: 101"));
        QVERIFY(f->Lblstr->text().startsWith(QStringLiteral("STR: ")));
        // "Od" alone changes nothing; a range the wrong way round keeps the sheets built.
        pick(f->Cbood, QStringLiteral("032007"));
        QCOMPARE(f->sheets().row_count(), 9);
        pick(f->Cbood, QStringLiteral("042007"));
        // From April to March is refused, and the sheets of the last valid range stay on display;
        // the count and the amount below still belong to April.
        pick(f->Cbodo, QStringLiteral("032007"));
        QCOMPARE(f->sheets().row_count(), 9);
        QCOMPARE(f->item(QStringLiteral("a7"))->text(), QStringLiteral("20000,00"));
        QCOMPARE(s.fx.box_texts(),
            QStringList({ prints::no_period_from, prints::period_from_after_to }));
        // Both months: 112 has his March sheet only.
        pick(f->Cbood, QStringLiteral("032007"));
        pick(f->Cbodo, QStringLiteral("042007"));
        QCOMPARE(f->sheets().row_count(), 10);
        // A sheet adds up the months of its range: 20000 for March and 20000 for April make 40000.
        QCOMPARE(f->item(QStringLiteral("a7"))->text(), QStringLiteral("40000,00"));
        QCOMPARE(f->findChild<libs::txt*>(QStringLiteral("Txttext1"))->text(),
            QStringLiteral("Směnnost"));
    }

    void navigation()
    {
        Setup s;
        auto f = s.built();
        // Two of the steps below run over an end of the list, and each of those shows a message.
        s.fx.port.answer(common::MessageAnswer::ok).answer(common::MessageAnswer::ok);
        // The form opens on the first sheet, so this step cannot move; the message is shown and
        // the row stays 0.
        f->Cmdskipminus1->click(); // before the first
        QCOMPARE(f->current_row(), 0);
        f->Cmdskipplus1->click();
        QCOMPARE(shown_cprac(*f), QStringLiteral("Č.zaměst.: 102"));
        f->Cmdbottom1->click();
        QCOMPARE(shown_cprac(*f), QStringLiteral("Č.zaměst.: 112"));
        // Ten sheets take rows 0 to 9, so the step from 112 leaves the row at 9.
        f->Cmdskipplus1->click(); // past the last
        QCOMPARE(f->current_row(), 9);
        f->Cmdtop1->click();
        QCOMPARE(shown_cprac(*f), QStringLiteral("Č.zaměst.: 101"));
        QCOMPARE(s.fx.box_texts(),
            QStringList({ QStringLiteral("První záznam "), QStringLiteral("Poslední záznam") }));
    }

    void find_by_number_data()
    {
        // Each row gives the typed text, the expected message (empty when the number is found) and
        // the sheet shown afterwards.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("a number") << "105" << QString() << "Č.zaměst.: 105";
        // The message shows the number without the typed blanks, and a failed search leaves the
        // first sheet on display, not the one shown before.
        QTest::newRow("no sheet") << " 111 "
                                  << "Zaměstnanec s číslem: 111 neexistuje "
                                  << "Č.zaměst.: 101";
        // 100+3 would make 103, an employee who has a sheet; the text must be searched for as
        // typed and so not be found.
        QTest::newRow("an expression is not evaluated") << "100+3"
                                                        << "Zaměstnanec s číslem: 100+3 neexistuje "
                                                        << "Č.zaměst.: 101";
        // With nothing typed no search takes place, so the display stays on 108.
        QTest::newRow("nothing typed") << ""
                                       << "Není co hledat"
                                       << "Č.zaměst.: 108";
    }
    void find_by_number()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QString, shown);
        Setup s;
        auto f = s.built();
        // Seven steps from 101 in row 0 lead to 108. Starting away from the first sheet makes a
        // jump back to 101 distinguishable from no movement.
        for (int i = 0; i < 7; ++i)
            f->Cmdskipplus1->click(); // on 108
        s.fx.port.type(typed);
        // An answer is queued just for the rows that expect a message; a number that is found
        // shows no box.
        if (!message.isEmpty())
            s.fx.port.answer(common::MessageAnswer::ok);
        f->Cmdfind1->click();
        QCOMPARE(s.fx.port.inputs().front().prompt, prints::find_prompt);
        QCOMPARE(s.fx.port.inputs().front().title, prints::find_title);
        QCOMPARE(s.fx.box_texts(), message.isEmpty() ? QStringList() : QStringList { message });
        QCOMPARE(shown_cprac(*f), shown);
    }

    void print_one_or_all_data()
    {
        // Yes prints the sheet on display as one page, No prints the ten sheets of March to April,
        // one page each.
        QTest::addColumn<bool>("only_current");
        QTest::addColumn<int>("pages");
        QTest::newRow("the sheet on display") << true << 1;
        QTest::newRow("every sheet") << false << 10;
    }
    void print_one_or_all()
    {
        QFETCH(bool, only_current);
        QFETCH(int, pages);
        Setup s;
        auto f = s.built();
        // Moves to the last sheet, 112, so that a print of the current sheet cannot be mistaken
        // for a print of the first.
        f->Cmdbottom1->click();
        // Queued before the click because the question is asked while the click is handled.
        s.fx.port.answer(only_current ? common::MessageAnswer::yes : common::MessageAnswer::no);
        f->Cmdprint1->click();
        QCOMPARE(s.fx.box_texts(), QStringList { prints::print_question });
        QCOMPARE(s.fx.port.boxes().front().buttons, common::MessageButtons::yes_no);
        QCOMPARE(s.fx.printed.size(), 1);
        QCOMPARE(s.fx.printed.front().pages.size(), qsizetype(pages));
        const QStringList texts = fixture::document_texts(s.fx.printed.front());
        QVERIFY(texts.contains(QStringLiteral("03/2007")));
        QVERIFY(texts.contains(QStringLiteral("Směnnost")));
        QVERIFY(texts.contains(QStringLiteral("112")));
        // 101 is on another sheet than the one on display, so his number may appear in the full
        // print alone.
        QCOMPARE(texts.contains(QStringLiteral("101")), !only_current);
        // Printing must not move the display, even after all the sheets were printed.
        QCOMPARE(shown_cprac(*f), QStringLiteral("Č.zaměst.: 112"));
    }

    void month_13_refuses_to_open()
    {
        Setup s;
        // The month is changed through the session of the context that is handed to the opening
        // function.
        db::Session& pc1 = *s.fx.context->session;
        pc1.exec(QStringLiteral("update minfo set obsah1 = '132007' where klic = 'VO'"));
        s.fx.port.answer(common::MessageAnswer::ok);
        QCOMPARE(prints::forms::open_mzlist_sumar(*s.fx.context), nullptr);
        // The company outlives this test, so its open month goes back to 05/2007.
        pc1.exec(QStringLiteral("update minfo set obsah1 = '052007' where klic = 'VO'"));
        QCOMPARE(s.fx.box_texts(), QStringList({ "Nelze nic provádět aktuální měsíc je :13" }));
    }
};

QTEST_MAIN(TstMzlistSumar)
#include "tst_mzlist_sumar.moc"
