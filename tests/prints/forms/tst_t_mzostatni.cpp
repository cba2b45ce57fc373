// The form of the prints by kind of employment over the fixture company: the checks of the
// print button in their order, the prompt item of the kinds, and a print on paper.
#include "prints/core/by_kind.h"
#include "prints/core/range.h"
#include "prints/forms/t_mzostatni.h"
#include "prog/report_output/dotaz.h"
#include "tests/prints/core/prints_fixture.h"
#include "tests/prog/report_output/report_output_fixture.h"

#include <QApplication>
#include <QTest>

using namespace kiv;
using kiv::prints::forms::t_mzostatni;

namespace {

void pick(libs::cbo* box, const QString& text)
{
    const int i = box->findText(text);
    QVERIFY2(i >= 0, qPrintable(text));
    box->setCurrentIndex(i);
    emit box->activated(i);
}

std::unique_ptr<prints_fixture::Company> the_company;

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
        the_company->close_month(QStringLiteral("042007"));
    }
    void cleanupTestCase() { the_company.reset(); }

    void print_button_checks_in_order()
    {
        Setup s;
        auto f = s.form();
        QCOMPARE(f->windowTitle(), prints::by_kind_title);
        QCOMPARE(f->Cbotyp->currentText(), QStringLiteral("Druh pracovního poměru"));
        for (int i = 0; i < 6; ++i)
            s.fx.port.answer(common::MessageAnswer::ok);
        pick(f->Cbood, QStringLiteral("101"));
        pick(f->Cbodo, QStringLiteral("112"));
        pick(f->Cbotyp, QStringLiteral("dohoda o PP"));
        f->Cmdprint1_Click(); // nothing clicked yet: no period
        f->Opg1->buttons().at(1)->click();
        f->Cmdprint1_Click(); // "Archív" without a period
        f->Opg1->buttons().at(0)->click();
        QCOMPARE(f->obdobi(), QStringLiteral("052007"));
        pick(f->Cbodo, QStringLiteral("101"));
        pick(f->Cbood, QStringLiteral("102"));
        f->Cmdprint1_Click();
        QCOMPARE(s.fx.box_texts(),
            QStringList(
                { prints::no_period_chosen, prints::no_period_chosen, prints::last_below_first }));
        QVERIFY(s.fx.printed.isEmpty());
    }

    void prompt_item_keeps_the_kind()
    {
        Setup s;
        auto f = s.form();
        pick(f->Cbotyp, QStringLiteral("dohoda o PČ"));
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

    void nothing_to_print()
    {
        Setup s;
        auto f = s.form();
        s.fx.port.answer(common::MessageAnswer::ok);
        pick(f->Cbood, QStringLiteral("101"));
        pick(f->Cbodo, QStringLiteral("105"));
        f->Opg1->buttons().at(1)->click();
        pick(f->Cboobd, QStringLiteral("042007"));
        pick(f->Cbotyp, QStringLiteral("Funkcionář"));
        f->Cmdprint1_Click();
        QCOMPARE(s.fx.box_texts(), QStringList({ prints::nothing_to_print }));
        QVERIFY(s.fx.printed.isEmpty());
    }
};

QTEST_MAIN(TstTMzostatni)
#include "tst_t_mzostatni.moc"
