// The page "Tisk 2" of the closing form over the fixture company: the kind box and its guard,
// a print on paper, the overviews printed layout after layout, and their export into every
// format, written under its bare name in the format's folder.
#include "closing/forms/muzaverka.h"
#include "prints/core/tisk2_prints.h"
#include "libs/report_output/dotaz.h"
#include "tests/prints/core/prints_fixture.h"
#include "tests/libs/report_output/report_output_fixture.h"

#include <QApplication>
#include <QTest>

using namespace kiv;
using kiv::closing::forms::muzaverka;

namespace {

// One company serves all the tests. It is a pointer so that initTestCase can build it once the
// application exists and cleanupTestCase can drop it before the application ends.
std::unique_ptr<prints_fixture::Company> the_company;

// A new installation for each test over the shared company. It needs the_company to be set
// already.
struct Setup
{
    fixture::Installation fx;

    Setup()
    {
        // Takes the current services, changes only the reports folder and puts them back, so the
        // other services stay as they were.
        report_output::OutputServices services = report_output::output_services();
        services.reports_folder = QStringLiteral(KIV_REPORTS_DIR);
        report_output::set_output_services(std::move(services));
        fx.context->globals.gloprmajitel = the_company->company_name();
        fx.context->session = std::make_unique<db::Session>(the_company->session());
    }
    ~Setup() { fx.context->session.reset(); }

    // The form works on this Setup's context, so the caller declares it after the Setup and it is
    // destroyed first, with the session still open.
    std::unique_ptr<muzaverka> form() { return std::make_unique<muzaverka>(*fx.context); }
};

void pick(libs::cbo* box, const QString& text)
{
    const int i = box->findText(text);
    // QVERIFY2 returns from this helper only: the test is marked as failed, but its next lines
    // still run.
    QVERIFY2(i >= 0, qPrintable(text));
    box->setCurrentIndex(i);
    // setCurrentIndex doesn't emit activated, which Qt keeps for a choice by the user, so the
    // signal is sent by hand.
    emit box->activated(i);
}

libs::cmd* button(muzaverka& f, const QString& caption)
{
    // Skips the 23 buttons of page "Tisk", so a caption is looked up among those of "Tisk 2"
    // alone.
    for (libs::cmd* b : f.print_buttons.mid(23))
        if (b->text() == caption)
            return b;
    return nullptr;
}

void click_tisk(QWidget* dialog)
{
    // The cast is unchecked: the helper fits only a click whose next dialog is a dotaz.
    static_cast<report_output::dotaz*>(dialog)->Command1->click();
}

void click_tisk_do_souboru(QWidget* dialog)
{
    // Command2 leads on to the export dialog, where Command1 above prints on paper.
    static_cast<report_output::dotaz*>(dialog)->Command2->click();
}

} // namespace

class TstMuzaverkaTisk2 : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { the_company = std::make_unique<prints_fixture::Company>(); }
    void cleanupTestCase() { the_company.reset(); }

    void the_kind_box_and_its_guard()
    {
        Setup s;
        auto f = s.form();
        // The print is refused while no kind is chosen, and this OK closes the box that says so.
        s.fx.port.answer(common::MessageAnswer::ok);
        button(*f, QStringLiteral("Mvl"))->click();
        QCOMPARE(s.fx.box_texts(), QStringList { prints::kind_not_set });
        QVERIFY(s.fx.printed.isEmpty());
        pick(f->Cbodruh, QStringLiteral("dohoda o PČ"));
        // Choosing the heading after a real kind changes nothing: the kind stays 8 with its text.
        pick(f->Cbodruh, prints::kind_heading);
        QCOMPARE(f->druh_pom(), 8);
        QCOMPARE(f->druh_pomt(), QStringLiteral("dohoda o PČ"));
        // The union fees need no kind.
        button(*f, QStringLiteral("ROH"))->click();
        // A count of 1 also confirms that the refused print above left nothing behind.
        QCOMPARE(s.fx.printed.size(), 1);
        QVERIFY(fixture::document_texts(s.fx.printed.front())
                    .contains(QStringLiteral("Seznam zaměstnanců s ROH")));
    }

    void the_accident_insurance_prints_on_its_own_layout()
    {
        Setup s;
        auto f = s.form();
        button(*f, QStringLiteral("Pojiura"))->click();
        QCOMPARE(s.fx.printed.size(), 1);
        QVERIFY(fixture::document_texts(s.fx.printed.front())
                    .contains(QStringLiteral("Pojistné proti pracovnímu úrazu")));
    }

    void the_overview_prints_its_three_layouts()
    {
        Setup s;
        auto f = s.form();
        // Set up before the click, because the click itself brings up the dialog that has to be
        // answered.
        fixture::AnswerNextDialog answer(click_tisk);
        button(*f, QStringLiteral("Přehled soc.zab."))->click();
        QVERIFY(answer.ran);
        // The three layouts come out as three separate documents.
        QCOMPARE(s.fx.printed.size(), 3);
        QVERIFY(s.fx.port.boxes().empty());
    }

    void the_overview_exports_into_each_format_data()
    {
        // The format travels as a plain int, which QFETCH can read without registering a type, and
        // is cast back to Format in the test.
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("file");
        QTest::newRow("doc") << int(exportkit::Format::doc) << "DNXW_DOC/Soc_MO.doc";
        QTest::newRow("pdf") << int(exportkit::Format::pdf) << "DNXW_PDF/Soc_MO.pdf";
        // Extensions don't always follow the format's name: html gives .htm and xls gives .xlsx.
        // The ods and odt folders are in lower case, and paths are compared exactly.
        QTest::newRow("html") << int(exportkit::Format::html) << "DNXW_HTML/Soc_MO.htm";
        QTest::newRow("xls") << int(exportkit::Format::xls) << "DNXW_XLS/Soc_MO.xlsx";
        QTest::newRow("rtf") << int(exportkit::Format::rtf) << "DNXW_RTF/Soc_MO.rtf";
        QTest::newRow("ods") << int(exportkit::Format::ods) << "dnxw_ods/Soc_MO.ods";
        QTest::newRow("odt") << int(exportkit::Format::odt) << "dnxw_odt/Soc_MO.odt";
    }
    void the_overview_exports_into_each_format()
    {
        QFETCH(int, format);
        QFETCH(QString, file);
        Setup s;
        auto f = s.form();
        fixture::AnswerNextDialog answer(click_tisk_do_souboru);
        button(*f, QStringLiteral("Přehled soc.zab."))->click();
        QVERIFY(answer.ran);
        // The export dialog is still open after the click has returned, so it is looked up and
        // worked directly.
        report_output::export_form* dialog = fixture::open_export_dialog();
        QVERIFY(dialog);
        QCOMPARE(dialog->Text1->text(), QStringLiteral("Soc_MO"));
        dialog->choose(exportkit::Format(format));
        dialog->Command1_Click();
        // Waits for the file to appear; comparing the whole list also rules out a second file.
        QTRY_COMPARE(s.fx.written_files(), QStringList { file });
        QVERIFY(s.fx.printed.isEmpty());
    }

    void storno_writes_nothing()
    {
        Setup s;
        auto f = s.form();
        fixture::AnswerNextDialog answer(click_tisk_do_souboru);
        button(*f, QStringLiteral("Přehled soc.zab."))->click();
        report_output::export_form* dialog = fixture::open_export_dialog();
        QVERIFY(dialog);
        // Command2 of the export dialog cancels, although a format and a file name are at hand.
        dialog->Command2_Click();
        QVERIFY(s.fx.written_files().isEmpty());
    }

    void the_small_organisation_exports_the_page_chosen()
    {
        Setup s;
        auto f = s.form();
        fixture::AnswerNextDialog answer(click_tisk_do_souboru);
        // The question about the first page comes up during the click, so its answer has to be
        // waiting.
        s.fx.port.answer(common::MessageAnswer::no);
        button(*f, QStringLiteral("Přehled Soc.MO"))->click();
        QCOMPARE(s.fx.box_texts(), QStringList { prints::first_page_question });
        report_output::export_form* dialog = fixture::open_export_dialog();
        QVERIFY(dialog);
        dialog->choose(exportkit::Format::pdf);
        dialog->Command1_Click();
        // This print exports under the same bare name, Soc_MO, as "Přehled soc.zab.".
        QTRY_COMPARE(s.fx.written_files(), QStringList { "DNXW_PDF/Soc_MO.pdf" });
    }
};

QTEST_MAIN(TstMuzaverkaTisk2)
#include "tst_muzaverka_tisk2.moc"
