// The forms of the personnel printouts over the fixture company (three dependants of 102, a
// removed employee 110): the refusals of each print in their order, the kind list, the
// cost-centre question, the list and headcount questions and windows, prints on paper, and a
// missing layout told in Czech.
#include "prints/core/personnel_prints.h"
#include "prints/forms/t_personal.h"
#include "tests/prints/core/print_run.h"
#include "tests/prints/forms/print_form_setup.h"

#include <QApplication>
#include <QTest>

using namespace kiv;
using namespace kiv::prints::forms;
using common::MessageAnswer;
using print_forms::pick;
using print_forms::pick_starting;

namespace {

// The data set common to all the tests below. Its dependants and changed dates are written once in
// initTestCase, and the tests only read them.
std::unique_ptr<prints_fixture::Company> the_company;

struct Setup : print_forms::Setup
{
    Setup()
        : print_forms::Setup(*the_company)
    {
        // Fixes today's date at 20 May 2007, so that results depending on the date, such as the
        // jubilees, do not change with the day the tests run.
        fx.clock.set(QDateTime(QDate(2007, 5, 20), QTime(9, 0)));
    }
    // Gives the texts of the first print, or an empty list when nothing was printed. A test with
    // several prints has to read the last one from fx.printed itself.
    QStringList printed_texts() const
    {
        return fx.printed.isEmpty() ? QStringList() : fixture::document_texts(fx.printed.front());
    }
};

} // namespace

class TstPersonnelPrintForms : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        the_company = std::make_unique<prints_fixture::Company>();
        the_company->add_dependants();
        db::Session s = the_company->session(QStringLiteral("SETUP"));
        // Day and month, two digits each: '0301' is 3 January, which is why the name-day test
        // finds 101 under month "01".
        s.exec(QStringLiteral("update kmen set svatek = '0301' where cprac = num(101)"));
        // 1957 makes 2007 the year of the 50th birthday, and 31 December puts it after the date of
        // the test clock. The jubilee test thus shows that the year counts and not the age reached
        // by today.
        s.exec(QStringLiteral("update kmen set datnar = ? where cprac = num(101)"),
            { db::Value(QDate(1957, 12, 31)) });
        s.close();
    }
    void cleanupTestCase() { the_company.reset(); }

    void every_menu_form_opens_with_its_caption()
    {
        Setup s;
        const QStringList captions { "Tisk pracovníků", "Tisk pracovníků dle střediska",
            "Tisk pracovníků životní jubilea", "Tisk pracovníků pracovní jubilea",
            "Tisk pracovníků -svátek", "Tisk pracovníků -vyřazení z evidence",
            "Tisk pracovníků -seznam", "Tisk pracovníků -evidenční počet" };
        // Compared before the loop, because the loop takes the entries of both lists by the same
        // index.
        QCOMPARE(personnel_print_forms().size(), captions.size());
        for (int i = 0; i < captions.size(); ++i) {
            // The pointer owns the opened form, so each one is destroyed before the next is
            // opened.
            std::unique_ptr<libs::BaseForm> f(
                open_personnel_print(*s.fx.context, personnel_print_forms().at(i)));
            QVERIFY(f);
            QCOMPARE(f->windowTitle(), captions.at(i));
        }
    }

    void personal_refusals_in_order()
    {
        Setup s;
        t_personal f(*s.fx.context);
        QCOMPARE(f.Cbotyp->count(), 1 + 8); // the heading and every kind
        QCOMPARE(f.Cbotyp->itemText(0), prints::kind_heading);
        // Three refusals follow, two from the print by numbers and one from the print by kind.
        for (int i = 0; i < 3; ++i)
            s.fx.port.answer(MessageAnswer::ok);
        f.Cmdpreview1->click();
        pick_starting(f.Cbood, QStringLiteral("101"));
        f.Cmdpreview1->click();
        pick(f.Cbotyp, QStringLiteral("dohoda o PP"));
        // A kind is picked and then the heading again. The print is refused although druh_pom
        // still holds the 7 of the kind picked before, so that value alone does not tell whether a
        // kind is chosen.
        pick(f.Cbotyp, prints::kind_heading);
        f.Cmdpreview2->click();
        QCOMPARE(f.druh_pom(), 7);
        QCOMPARE(s.fx.box_texts(),
            QStringList({ prints::no_first_number, prints::no_last_number,
                prints::no_kind_of_employment }));
        QVERIFY(s.fx.printed.isEmpty());
    }

    void personal_prints_on_paper_data()
    {
        // The variant counts from 1 and the option buttons from 0, hence the subtraction in the
        // test: variant 3 clicks button 2.
        QTest::addColumn<int>("variant");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("basic data") << 1 << QStringList { "Novák", "Svobodová", "Dvořák" };
        QTest::newRow("children: one employee once, one with three")
            << 3 << QStringList { "Novák", "Tereza Svobodová", "Adam Svoboda", "Ondřej Svoboda" };
    }
    void personal_prints_on_paper()
    {
        QFETCH(int, variant);
        QFETCH(QStringList, shown);
        Setup s;
        t_personal f(*s.fx.context);
        f.Opg1->buttons().at(variant - 1)->click();
        pick_starting(f.Cbood, QStringLiteral("101"));
        pick_starting(f.Cbodo, QStringLiteral("103"));
        f.Cmdpreview1->click();
        QCOMPARE(s.fx.printed.size(), 1);
        const QStringList texts = s.printed_texts();
        for (const QString& t : shown)
            QVERIFY2(texts.contains(t), qPrintable(t));
        // Whole texts are counted. With the children printed too, an employee must not be
        // repeated.
        QCOMPARE(texts.count(QStringLiteral("Novák")), 1);
        // No answer was queued, and a complete choice must not ask or refuse anything.
        QVERIFY(s.fx.port.boxes().empty());
    }

    void by_kind_and_by_cost_centres()
    {
        Setup s;
        t_personal f(*s.fx.context);
        // The print by kind needs no range of numbers, so none is picked.
        pick(f.Cbotyp, QStringLiteral("VPP doba neurčitá"));
        f.Cmdpreview2->click();
        QVERIFY(s.printed_texts().contains(QStringLiteral("Černá")));

        t_personal_strd g(*s.fx.context);
        // For the first press, which is refused because no cost centre is chosen yet.
        s.fx.port.answer(MessageAnswer::ok);
        g.Cmdpreview1->click();
        QCOMPARE(s.fx.box_texts(), QStringList { prints::no_first_centre });
        g.Opg1->buttons().at(4)->click(); // everything, with the dependants
        pick(g.Cbood, QStringLiteral("S1"));
        pick(g.Cbodo, QStringLiteral("S1"));
        g.Cmdpreview1->click();
        QCOMPARE(s.fx.printed.size(), 2);
        // The second print of this test, so it is read from the back; printed_texts() would give
        // the print by kind.
        const QStringList texts = fixture::document_texts(s.fx.printed.back());
        QVERIFY(texts.contains(QStringLiteral("Adam Svoboda")));
        QVERIFY(texts.contains(QStringLiteral("Novák")));
        // Černá appeared in the print by kind, so her absence here comes from the range S1 to S1.
        QVERIFY(!texts.contains(QStringLiteral("Černá")));
    }

    void jubilees_and_name_days()
    {
        Setup s;
        t_personal_jubilea life(*s.fx.context, prints::Jubilee::life);
        QCOMPARE(life.Opg1->buttons().size(), 8);
        QCOMPARE(life.Opg1->buttons().at(1)->text(), QStringLiteral("50.výročí"));
        life.Opg1->buttons().at(1)->click();
        life.Cmdpreview1->click();
        QVERIFY(s.printed_texts().contains(QStringLiteral("Novák")));
        // One answer for the jubilee without anybody, one for the name days without a month.
        s.fx.port.answer(MessageAnswer::ok).answer(MessageAnswer::ok);
        life.Opg1->buttons().at(6)->click(); // 75: nobody
        life.Cmdpreview1->click();

        t_personal_svatek days(*s.fx.context);
        days.Cmdpreview1->click();
        pick(days.Cbomesic, QStringLiteral("01"));
        days.Cmdpreview1->click();
        QCOMPARE(
            s.fx.box_texts(), QStringList({ prints::nothing_to_print, prints::no_month_chosen }));
        // One print of the 50th jubilees and one of the name days; the two refusals between them
        // printed nothing.
        QCOMPARE(s.fx.printed.size(), 2);
        QVERIFY(fixture::document_texts(s.fx.printed.back()).contains(QStringLiteral("Novák")));
    }

    // "Středisko" without a code asks; No ends the print, Yes takes the employees without one.
    void cost_centre_question()
    {
        Setup s;
        t_personal_vyrazeni f(*s.fx.context);
        // The list of codes can be used only with the second option, "Středisko".
        QVERIFY(!f.Cbostr->isEnabled());
        f.Opg1->buttons().at(1)->click();
        QVERIFY(f.Cbostr->isEnabled());
        pick(f.Cbostr, QStringLiteral("S2"));
        // Leaving the option and coming back has to clear the chosen code, or the next print would
        // quietly use S2 instead of asking.
        f.Opg1->buttons().at(0)->click();
        f.Opg1->buttons().at(1)->click(); // the code picked before is gone
        QCOMPARE(f.Cbostr->currentIndex(), -1);
        s.fx.port.answer(MessageAnswer::no);
        f.Cmdpreview1->click();
        // Yes goes on to the employees without a cost centre. There are none among the removed, so
        // a second message follows and needs its own answer.
        s.fx.port.answer(MessageAnswer::yes).answer(MessageAnswer::ok);
        f.Cmdpreview1->click();
        QCOMPARE(s.fx.box_texts(),
            QStringList({ prints::no_cost_centre_question, prints::no_cost_centre_question,
                prints::nothing_to_print }));
        QCOMPARE(s.fx.port.boxes().front().buttons, common::MessageButtons::yes_no);
        // The second button of a yes/no box is No, so pressing Enter does not start the print.
        QCOMPARE(s.fx.port.boxes().front().default_button, 2);
        // The first option does not ask for a cost centre, so this press prints at once. It is the
        // first print of the test, as both earlier presses ended without one.
        f.Opg1->buttons().at(0)->click();
        f.Cmdpreview1->click();
        QVERIFY(s.printed_texts().contains(QStringLiteral("Marková")));
    }

    void staff_list_asks_for_the_removed_data()
    {
        QTest::addColumn<bool>("with_removed");
        QTest::newRow("with the removed") << true;
        QTest::newRow("without them") << false;
    }
    void staff_list_asks_for_the_removed()
    {
        QFETCH(bool, with_removed);
        Setup s;
        t_personal_seznam f(*s.fx.context);
        // The answer decides whether the removed employee Marková is listed; Novák is expected
        // either way.
        s.fx.port.answer(with_removed ? MessageAnswer::yes : MessageAnswer::no);
        f.Cmdpreview1->click();
        QCOMPARE(s.fx.box_texts(), QStringList { prints::with_removed_question });
        const QStringList texts = s.printed_texts();
        QVERIFY(texts.contains(QStringLiteral("Novák")));
        QCOMPARE(texts.contains(QStringLiteral("Marková")), with_removed);
    }

    void headcount_shows_who_lacks_daily_hours()
    {
        Setup s;
        t_personal_evpocet f(*s.fx.context);
        QString shown_title;
        QStringList shown;
        // Takes the place of the window that lists the employees without daily hours and keeps its
        // title and numbers for the checks below. It holds references to the local variables, so
        // it may run only while this test does.
        f.show_rows = [&](const QString& title, const db::ResultSet& rows) {
            shown_title = title;
            shown = prints_fixture::column_values(rows, QStringLiteral("cprac"));
            // Proves the order: the rows are shown first, the document comes after. QVERIFY
            // returns from the lambda only, so the checks below it still run.
            QVERIFY(s.fx.printed.isEmpty()); // before the print
        };
        f.Cmdpreview1->click();
        QCOMPARE(shown_title, prints::missing_hours_title);
        // The sequence is compared too, and it is not by number: 109 stands before 107.
        QCOMPARE(shown, QStringList({ "106", "109", "107" }));
        // Missing daily hours are reported but do not stop the print.
        QCOMPARE(s.fx.printed.size(), 1);
        QVERIFY(s.printed_texts().contains(QStringLiteral("S1")));
    }

    void missing_layout_is_told_in_czech()
    {
        Setup s;
        report_output::OutputServices services = report_output::output_services();
        // Points the output at a folder without the layout of this print, so that the print fails
        // while looking for it.
        services.reports_folder = s.fx.reports(); // the sample layout only
        report_output::set_output_services(std::move(services));
        t_personal_svatek f(*s.fx.context);
        // With a month chosen the form's own check passes, and the one message that appears is
        // about the layout.
        pick(f.Cbomesic, QStringLiteral("01"));
        s.fx.port.answer(MessageAnswer::ok);
        f.Cmdpreview1->click();
        QCOMPARE(s.fx.port.boxes().size(), size_t(1));
        const QString text = s.fx.port.boxes().front().text;
        QVERIFY2(text.contains(QStringLiteral("nebyla nalezena")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Sestavu nelze vytisknout.")));
        QVERIFY(s.fx.printed.isEmpty());
    }
};

QTEST_MAIN(TstPersonnelPrintForms)
#include "tst_personnel_print_forms.moc"
