// The print catalogue form over the fixture company: its caption and the month-13 guard, the
// checks of the print button in their order, a print of the open month on paper, a print of a
// closed month exported to a PDF file, and the refusals of single prints.
#include "prints/core/catalogue_groups.h"
#include "prints/core/insurance_prints.h"
#include "prints/forms/t_mzdy.h"
#include "libs/report_output/dotaz.h"
#include "tests/prints/core/prints_fixture.h"
#include "tests/libs/report_output/report_output_fixture.h"

#include <QApplication>
#include <QTest>

using namespace kiv;
using kiv::prints::forms::t_mzdy;

namespace {

void click_tisk(QWidget* dialog)
{
    static_cast<report_output::dotaz*>(dialog)->Command1->click();
}

void click_tisk_do_souboru(QWidget* dialog)
{
    static_cast<report_output::dotaz*>(dialog)->Command2->click();
}

// Picks the entry of a drop-down list as the user does.
void pick(libs::cbo* box, const QString& text)
{
    const int i = box->findText(text);
    QVERIFY2(i >= 0, qPrintable(text));
    box->setCurrentIndex(i);
    emit box->activated(i);
}

// The company with April closed, made once for the whole test: the prints only read it.
std::unique_ptr<prints_fixture::Company> the_company;

// The report output of a temporary installation reading the program's layouts, and the
// program's set of open tables on the company's data set.
struct Setup
{
    prints_fixture::Company& company = *the_company;
    fixture::Installation fx;

    Setup()
    {
        report_output::OutputServices services = report_output::output_services();
        services.reports_folder = QStringLiteral(KIV_REPORTS_DIR);
        report_output::set_output_services(std::move(services));
        fx.context->globals.gloprmajitel = company.company_name();
        fx.context->session = std::make_unique<db::Session>(company.session());
    }
    ~Setup() { fx.context->session.reset(); }

    std::unique_ptr<t_mzdy> form() { return std::make_unique<t_mzdy>(*fx.context); }
};

} // namespace

class TstTMzdy : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        the_company = std::make_unique<prints_fixture::Company>();
        the_company->close_month(QStringLiteral("042007"), 2);
    }
    void cleanupTestCase() { the_company.reset(); }

    void caption_and_lists()
    {
        Setup s;
        auto f = s.form();
        QCOMPARE(f->windowTitle(),
            QStringLiteral("Sestavy-prohlížení a tisk - Výplatní období: 05/2007"));
        QCOMPARE(f->Cbo1->count(), 30);
        QCOMPARE(f->Cbo1->currentIndex(), -1);
        QCOMPARE(f->Cbood->count(), 12);
        QCOMPARE(f->Cboobd->count(), 1);
        QVERIFY(!f->Cboobd->isEnabled());
        // "Aktuální" is shown chosen, and it is the choice.
        QCOMPARE(f->Opg1->value(), 1);
        QVERIFY(f->aktual());
        QCOMPARE(f->obdobi(), QStringLiteral("052007"));
    }

    void month_13_refuses_to_open()
    {
        Setup s;
        db::Session& pc1 = *s.fx.context->session;
        pc1.exec(QStringLiteral("update minfo set obsah1 = '132007' where klic = 'VO'"));
        s.fx.port.answer(common::MessageAnswer::ok);
        QCOMPARE(prints::forms::open_t_mzdy(*s.fx.context), nullptr);
        pc1.exec(QStringLiteral("update minfo set obsah1 = '052007' where klic = 'VO'"));
        QCOMPARE(s.fx.box_texts(), QStringList({ "Nelze nic provádět aktuální měsíc je :13" }));
    }

    // Each missing choice is told in its order and nothing is printed.
    void print_button_checks_in_order()
    {
        Setup s;
        auto f = s.form();
        for (int i = 0; i < 5; ++i)
            s.fx.port.answer(common::MessageAnswer::ok);
        f->Cmdprint1_Click();
        pick(f->Cbo1, QStringLiteral("3"));
        f->Opg1->buttons().at(1)->click(); // "Archív": the period is empty until one is picked
        f->Cmdprint1_Click();
        f->Opg1->buttons().at(0)->click(); // "Aktuální"
        QVERIFY(f->aktual());
        QCOMPARE(f->obdobi(), QStringLiteral("052007"));
        f->Cmdprint1_Click();
        pick(f->Cbood, QStringLiteral("105"));
        f->Cmdprint1_Click();
        pick(f->Cbodo, QStringLiteral("104"));
        f->Cmdprint1_Click();
        QCOMPARE(s.fx.box_texts(),
            QStringList({ "Není zvolen typ sestavy", "Není vybráno období pro tisk ",
                "Není vybráno od pracovníka ",
                "Není vybráno do pracovníka ", " do<od (pracovníka) " }));
        QVERIFY(s.fx.printed.isEmpty());
        fixture::expect_all_answered(s.fx.port);
    }

    // "Tisk" previews the print of the open month over the range. Print 1 tests for nothing to
    // print before it drops the zero advances, so the range of the leaver and of an employee
    // without an advance prints the list with no rows.
    void open_month_prints_on_paper_data()
    {
        QTest::addColumn<QString>("print");
        QTest::addColumn<QString>("od");
        QTest::addColumn<QString>("po");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QString>("absent");
        QTest::newRow("3 wages of a range")
            << "3"
            << "101"
            << "104"
            << QStringList { "Výplatní listina mezd", "Strojírna Hradec s.r.o.", "05/2007",
                   "Jan Novák", "Eva Černá", "Celkem k výplatě" }
            << "Karel Procházka";
        QTest::newRow("1 advances all dropped")
            << "1"
            << "110"
            << "111" << QStringList { "Výplatní listina záloh", "Celkem k výplatě" }
            << "Lenka Marková";
        QTest::newRow("6 recapitulation")
            << "6"
            << "101"
            << "112" << QStringList { "Rekapitulace položek za výplatní období", "K výplatě" }
            << "";
    }
    void open_month_prints_on_paper()
    {
        QFETCH(QString, print);
        QFETCH(QString, od);
        QFETCH(QString, po);
        QFETCH(QStringList, shown);
        QFETCH(QString, absent);
        Setup s;
        auto f = s.form();
        pick(f->Cbo1, print);
        pick(f->Cbood, od);
        pick(f->Cbodo, po);
        f->Opg1->buttons().at(0)->click();
        fixture::AnswerNextDialog answer(click_tisk);
        f->Cmdprint1_Click();
        QVERIFY(answer.ran);
        QCOMPARE(s.fx.printed.size(), 1);
        const QStringList texts = fixture::document_texts(s.fx.printed.front());
        for (const QString& t : shown)
            QVERIFY2(texts.contains(t), qPrintable(t));
        if (!absent.isEmpty())
            QVERIFY(!texts.contains(absent));
        QVERIFY(s.fx.port.boxes().empty());
    }

    void payslips_of_a_closed_month_export_to_pdf()
    {
        Setup s;
        auto f = s.form();
        pick(f->Cbo1, QStringLiteral("4"));
        pick(f->Cbood, QStringLiteral("101"));
        pick(f->Cbodo, QStringLiteral("112"));
        f->Opg1->buttons().at(1)->click();
        QVERIFY(f->Cboobd->isEnabled());
        pick(f->Cboobd, QStringLiteral("042007"));
        QVERIFY(!f->aktual());
        QCOMPARE(f->obdobi(), QStringLiteral("042007"));
        fixture::AnswerNextDialog answer(click_tisk_do_souboru);
        f->Cmdprint1_Click();
        QVERIFY(answer.ran);
        report_output::export_form* dialog = fixture::open_export_dialog();
        QVERIFY(dialog);
        QCOMPARE(dialog->Text1->text(), QStringLiteral("tkivs4"));
        dialog->choose(exportkit::Format::pdf);
        dialog->Command1_Click();
        QTRY_COMPARE(s.fx.written_files(), QStringList({ "DNXW_PDF/tkivs4.pdf" }));
        QVERIFY(s.fx.printed.isEmpty());
    }

    void refusals_of_single_prints_data()
    {
        QTest::addColumn<QString>("print");
        QTest::addColumn<bool>("archive");
        QTest::addColumn<QString>("message");
        QTest::newRow("5 not implemented") << "5" << false << kiv::prints::print5_not_implemented;
        QTest::newRow("7 open month only") << "7" << true << kiv::prints::current_period_only;
        QTest::newRow("9 nothing to print") << "9" << false << kiv::prints::nothing_to_print;
        QTest::newRow("11 open month only") << "11" << true << kiv::prints::absences_current_only;
        QTest::newRow("17 open month only") << "17" << true << kiv::prints::print17_current_only;
        QTest::newRow("22 open month only") << "22" << true << kiv::prints::print22_current_only;
    }
    void refusals_of_single_prints()
    {
        QFETCH(QString, print);
        QFETCH(bool, archive);
        QFETCH(QString, message);
        Setup s;
        auto f = s.form();
        pick(f->Cbo1, print);
        pick(f->Cbood, QStringLiteral("101"));
        pick(f->Cbodo, QStringLiteral("112"));
        f->Opg1->buttons().at(archive ? 1 : 0)->click();
        if (archive)
            pick(f->Cboobd, QStringLiteral("042007"));
        s.fx.port.answer(common::MessageAnswer::ok);
        f->Cmdprint1_Click();
        QCOMPARE(s.fx.box_texts(), QStringList({ message }));
        QVERIFY(s.fx.printed.isEmpty());
        fixture::expect_all_answered(s.fx.port);
    }
};

QTEST_MAIN(TstTMzdy)
#include "tst_t_mzdy.moc"
