// The settlement print screen: the checks of the print button in their order and the empty
// range, over the fixture company with filled settlements.
#include "yearend/forms/t_rocni_zuctovani.h"

#include "closing/core/archives.h"
#include "tests/libs/report_output/report_output_fixture.h"
#include "tests/support/fixture_company.h"
#include "yearend/core/settlement_run.h"

#include <QApplication>
#include <QTest>

using namespace kiv;
using common::MessageAnswer;

namespace {

// Selects the first item that begins with the text. Qt emits activated just for a user's choice
// and not for setCurrentIndex, so the signal is sent by hand to let the form react as to a click.
void pick(libs::cbo* box, const QString& starts)
{
    int i = -1;
    for (int k = 0; k < box->count(); ++k)
        if (box->itemText(k).startsWith(starts)) {
            i = k;
            break;
        }
    QVERIFY2(i >= 0, qPrintable(starts));
    box->setCurrentIndex(i);
    emit box->activated(i);
}

} // namespace

// The company is shared by the tests of the class, as the form here reads the settlements without
// changing them.
class TstTRocniZuctovani : public QObject
{
    Q_OBJECT
    std::unique_ptr<testing::FixtureCompany> company_;

private slots:
    // Runs once before the tests. The settlements of 101 to 103 are filled, so a range from 110 up
    // finds none.
    void initTestCase()
    {
        company_ = std::make_unique<testing::FixtureCompany>(&closing::add_archive_tables);
        company_->archive_months({ "012007" });
        db::Session s = company_->session();
        // Every employee but the last ones has a settlement.
        for (int cprac : { 101, 102, 103 })
            QVERIFY(yearend::fill_one(s, cprac, { true, false }).ok);
    }

    // A press stops at the first check that fails and shows one box. Each step mends just that one
    // fault, so the five texts come out in the order of the checks.
    void checks_in_order()
    {
        fixture::Installation fx;
        fx.context->session = std::make_unique<db::Session>(company_->session());
        {
            yearend::forms::t_rocni_zuctovani t(*fx.context);
            QCOMPARE(t.windowTitle(), QStringLiteral("Tisk sestav ročního zúčtování"));
            // The year offered is the calendar's, not that of the archived month.
            QCOMPARE(t.rok(), QString::number(QDate::currentDate().year()));
            for (int i = 0; i < 5; ++i)
                fx.port.answer(MessageAnswer::ok);
            t.Cmdprint1_Click();
            pick(t.Cbosestava, QStringLiteral("2."));
            QCOMPARE(t.sestava(), 2);
            t.Cmdprint1_Click();
            pick(t.Cbood, QStringLiteral("110"));
            t.Cmdprint1_Click();
            // 105 lies below the 110 chosen as the start, so the range runs backwards.
            pick(t.Cbodo, QStringLiteral("105"));
            t.Cmdprint1_Click();
            // A range whose employees have no settlement.
            pick(t.Cbodo, QStringLiteral("112"));
            t.Cmdprint1_Click();
            QCOMPARE(fx.box_texts(),
                QStringList({ "Není zvolen typ sestavy", "Není vybráno od pracovníka ",
                    "Není vybráno do pracovníka ", " do<od (pracovníka) ", "Není co tisknout" }));
            QCOMPARE(t.pocet(), 0);
        }
        fx.context->session.reset();
    }
};

QTEST_MAIN(TstTRocniZuctovani)
#include "tst_t_rocni_zuctovani.moc"
