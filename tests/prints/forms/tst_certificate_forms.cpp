// The forms of the confirmation of income, the credit sheet and the postings of agreement work
// over the fixture company with closed months: the rights checked in the handlers, the checks in
// their order, the tax-settlement question, the states of the credit sheet and the prints.
#include "prints/forms/certificates.h"
#include "prints/forms/t_uctovani.h"
#include "tests/prints/core/prints_fixture.h"
#include "tests/libs/report_output/report_output_fixture.h"

#include <QApplication>
#include <QTest>

using namespace kiv;
using common::MessageAnswer;
using kiv::db::Value;
using kiv::decimal::Decimal;

namespace {

// Chooses the first entry whose text begins with the given prefix. Callers pass "102 " with its
// space so that the prefix ends with the number. QVERIFY2 returns from this helper alone, so after
// a failed pick the calling test goes on, already marked as failed.
void pick(libs::cbo* box, const QString& starts)
{
    // The -1 survives the loop when nothing matches; the check below then returns before
    // setCurrentIndex(-1) could clear the list.
    int i = -1;
    for (int k = 0; k < box->count(); ++k)
        if (box->itemText(k).startsWith(starts)) {
            i = k;
            break;
        }
    QVERIFY2(i >= 0, qPrintable(starts));
    box->setCurrentIndex(i);
    // Qt emits activated for a choice made by the user and not for setCurrentIndex, so the signal
    // is sent by hand to run the form's handler.
    emit box->activated(i);
}

// One company serves every test here: made in initTestCase, released in cleanupTestCase. What a
// test writes to its data stays for the tests after it, so such a change has to be put back.
std::unique_ptr<prints_fixture::Company> the_company;

// The surroundings of one test: a new installation and a new session over the shared company. It
// dereferences the_company, so it can be made only between initTestCase and cleanupTestCase.
struct Setup
{
    prints_fixture::Company& company = *the_company;
    fixture::Installation fx;

    // The argument stands for the right to print and compute; with false the forms open with those
    // buttons disabled.
    explicit Setup(bool gloprkiv = true)
    {
        // The current services are copied and just the layouts folder is replaced, so the rest
        // stays as it was when the constructor body began. The prints below therefore use the
        // program's own layouts.
        report_output::OutputServices services = report_output::output_services();
        services.reports_folder = QStringLiteral(KIV_REPORTS_DIR);
        report_output::set_output_services(std::move(services));
        fx.context->globals.gloprmajitel = company.company_name();
        fx.context->globals.gloprkiv = gloprkiv;
        fx.context->session = std::make_unique<db::Session>(company.session());
    }
    // A destructor body runs before the members are destroyed, so the session ends while the rest
    // of the installation still exists.
    ~Setup() { fx.context->session.reset(); }
    db::Session& session() { return *fx.context->session; }
};

} // namespace

class TstCertificateForms : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Qt Test runs this once before the first test, so the figures written here are the common
        // input of all the expected values below.
        the_company = std::make_unique<prints_fixture::Company>();
        the_company->archive_months({ "122006", "032007", "042007" });
        db::Session s = the_company->session();
        // The condition names the employee and no month, so every archived month of 102 gets the
        // same figures. A range of two months then adds up to twice 20000 and twice 500.
        s.exec(
            QStringLiteral("update archpvl set cisty = ?, davkynp = ?, odpr = ? where cprac = ?"),
            { Value(kiv::decimal::Decimal(20000)), Value(kiv::decimal::Decimal(500)),
                Value(kiv::decimal::Decimal(160)), Value(Decimal(102)) });
        // These values feed the credit sheet: the start date decides the days counted, and 150
        // with 8 gives the first average.
        s.exec(
            QStringLiteral("update kmen set nastup = ?, prunahpz = ?, denuvaz = ? where cprac = ?"),
            { Value(QDate(2005, 3, 1)), Value(kiv::decimal::Decimal(150)),
                Value(kiv::decimal::Decimal(8)), Value(Decimal(102)) });
        s.close();
    }
    // Released here, while the application object still exists, and not at the destruction of
    // file-scope objects after main.
    void cleanupTestCase() { the_company.reset(); }

    void month_13_refuses_both_certificates()
    {
        Setup s;
        // The first two digits are the month, so '132007' makes the open month 13.
        s.session().exec(QStringLiteral("update minfo set obsah1 = '132007' where klic = 'VO'"));
        // One answer is queued for each of the two refusals that follow.
        s.fx.port.answer(MessageAnswer::ok);
        s.fx.port.answer(MessageAnswer::ok);
        QCOMPARE(prints::forms::open_potvr_prijem(*s.fx.context), nullptr);
        QCOMPARE(prints::forms::open_zapoctovy_list(*s.fx.context), nullptr);
        // The other tests expect 05/2007 as the open month in the shared data, so it is put back.
        s.session().exec(QStringLiteral("update minfo set obsah1 = '052007' where klic = 'VO'"));
        QCOMPARE(s.fx.box_texts(), QStringList({ "Nelze nic provádět aktuální měsíc je :13",
                                       "Nelze nic provádět aktuální měsíc je :13" }));
    }

    // Without the right the buttons are disabled and the handlers refuse as well.
    void rights_are_checked_in_the_handlers()
    {
        Setup s(false);
        prints::forms::potvr_prijem p(*s.fx.context);
        QVERIFY(!p.Cmdprint1->isEnabled());
        // All three choices are made, so the missing right is what remains to refuse the print.
        pick(p.Cbocp, QStringLiteral("102 "));
        pick(p.Cbood, QStringLiteral("042007"));
        pick(p.Cbodo, QStringLiteral("042007"));
        prints::forms::zapoctovy_list z(*s.fx.context);
        QVERIFY(!z.Cmdvypocist->isEnabled());
        QVERIFY(!z.Cmdprint1->isEnabled());
        pick(z.Cbocp, QStringLiteral("102 "));
        s.fx.port.answer(MessageAnswer::ok);
        s.fx.port.answer(MessageAnswer::ok);
        // The handlers are called directly because a click on a disabled button does nothing and
        // would not reach their own check.
        p.Cmdprint1_Click();
        z.Cmdvypocist_Click();
        QCOMPARE(s.fx.box_texts(), QStringList({ "K tisku potvrzení nemáte oprávnění.",
                                       "K výpočtu zápočtového listu nemáte oprávnění." }));
        // A refused computation must not unlock the print.
        QVERIFY(!z.Cmdprint1->isEnabled());
        QVERIFY(s.fx.printed.isEmpty());
    }

    void confirmation_checks_in_order()
    {
        Setup s;
        prints::forms::potvr_prijem p(*s.fx.context);
        QVERIFY(p.Cmdprint1->isEnabled());
        // March and April 2007 are the two entries; December 2006 is archived too but not offered.
        QCOMPARE(p.Cbood->count(), 2);
        // Four presses follow, each stopped by one message. Between them one more choice is filled
        // in, so each message shows which check comes next.
        for (int i = 0; i < 4; ++i)
            s.fx.port.answer(MessageAnswer::ok);
        p.Cmdprint1_Click();
        pick(p.Cbocp, QStringLiteral("102 "));
        p.Cmdprint1_Click();
        pick(p.Cbood, QStringLiteral("042007"));
        p.Cmdprint1_Click();
        // From 04/2007 to 03/2007 is the wrong way round, which is tested once both ends are
        // chosen.
        pick(p.Cbodo, QStringLiteral("032007"));
        p.Cmdprint1_Click();
        QCOMPARE(s.fx.box_texts(), QStringList({ "Není vybrán zaměstnanec", "Není vybráno období od",
                                       "Není vybráno období do", "Období od>do " }));
        QVERIFY(s.fx.printed.isEmpty());
    }

    // Every print asks the tax-settlement question; the answer is printed.
    void confirmation_prints_the_answer_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("asked") << true;
        QTest::newRow("not asked") << false;
    }
    void confirmation_prints_the_answer()
    {
        QFETCH(bool, yes);
        Setup s;
        prints::forms::potvr_prijem p(*s.fx.context);
        pick(p.Cbocp, QStringLiteral("102 "));
        pick(p.Cbood, QStringLiteral("032007"));
        pick(p.Cbodo, QStringLiteral("042007"));
        // The answer is queued before the press because the question is asked inside the handler.
        s.fx.port.answer(yes ? MessageAnswer::yes : MessageAnswer::no);
        p.Cmdprint1_Click();
        QCOMPARE(s.fx.box_texts(),
            QStringList({ "Požádal poplatník o roční zúčtování daně?(A/N)" }));
        QCOMPARE(p.pozadal(), yes);
        QCOMPARE(s.fx.printed.size(), 1);
        // The list is searched for whole texts, not for parts of them, so "Ano" has to stand alone
        // and amounts need the exact no-break space between thousands. March and April give 2 ×
        // 20000 = 40000 and 2 × 500 = 1000.
        const QStringList texts = fixture::document_texts(s.fx.printed.front());
        for (const QString& t : { QStringLiteral("Potvrzení o příjmu"), s.company.company_name(),
                 QString::fromUtf8("40\u00a0000,00 Kč"), QString::fromUtf8("1\u00a0000,00 Kč"),
                 QStringLiteral("03/2007"), QStringLiteral("04/2007"),
                 yes ? QStringLiteral("Ano") : QStringLiteral("Ne") })
            QVERIFY2(texts.contains(t), qPrintable(t));
    }

    // Picking an employee disables the print until a computation; the computation fills the
    // averages, which stay editable and print as typed.
    void credit_sheet_states_and_print()
    {
        Setup s;
        prints::forms::zapoctovy_list z(*s.fx.context);
        QVERIFY(z.Cmdvypocist->isEnabled());
        QVERIFY(!z.Cmdprint1->isEnabled());
        s.fx.port.answer(MessageAnswer::ok);
        z.Cmdvypocist_Click();
        QCOMPARE(s.fx.box_texts(), QStringList({ "Není vybrán zaměstnanec" }));
        pick(z.Cbocp, QStringLiteral("102 "));
        QVERIFY(!z.Lbljmeno->text().isEmpty());
        z.Txtukonceni->setText(QStringLiteral("15.6.2008"));
        z.Cmdvypocist_Click();
        QVERIFY(z.Cmdprint1->isEnabled());
        // The expected averages fit the figures of initTestCase: 150 × 8 × 21.74 = 26088, and
        // 20000 / 160 × 8 × 21.74 = 21740.
        QCOMPARE(z.Txthruba->text(), QStringLiteral("26088"));
        QCOMPARE(z.Txtcista->text(), QStringLiteral("21740"));
        // From 1.3.2005 three full years end on 29.2.2008. March, April, May and the days to 15
        // June leave 31 + 30 + 31 + 15 = 107, the last day included.
        QCOMPARE(z.c_1().value(0, QStringLiteral("DN")).text(), QStringLiteral("107"));
        const int rows = z.c_1().row_count();
        // A second computation has to replace the rows and not add to them.
        z.Cmdvypocist_Click();
        QCOMPARE(z.c_1().row_count(), rows);
        // The computed values belong to 102, so a change of employee locks the print again. Going
        // back to 102 does not unlock it; that takes another computation.
        pick(z.Cbocp, QStringLiteral("101 "));
        QVERIFY(!z.Cmdprint1->isEnabled());
        pick(z.Cbocp, QStringLiteral("102 "));
        z.Cmdvypocist_Click();
        // Typed after the computation, which would otherwise write 21740 over it. The print must
        // show 21 500.
        z.Txtcista->setText(QStringLiteral("21500"));
        z.Txtduvod->setText(QStringLiteral("dohodou"));
        z.Txtvystavil->setText(QStringLiteral("Mzdová účetní"));
        z.Cmdprint1_Click();
        QCOMPARE(s.fx.printed.size(), 1);
        const QStringList texts = fixture::document_texts(s.fx.printed.front());
        for (const QString& t : { QStringLiteral("Zápočtový list"), s.company.company_name(),
                 QString::fromUtf8("26\u00a0088 Kč"), QString::fromUtf8("21\u00a0500 Kč"),
                 QStringLiteral("15.06.2008"), QStringLiteral("dohodou"),
                 QStringLiteral("Mzdová účetní") })
            QVERIFY2(texts.contains(t), qPrintable(t));
        // A termination date that is no date is refused before anything is computed.
        s.fx.port.answer(MessageAnswer::ok);
        // February has no 31st day. The message is compared as the last one because the texts
        // gather over the whole test and the first refusal is still among them.
        z.Txtukonceni->setText(QStringLiteral("31.2.2008"));
        z.Cmdvypocist_Click();
        QCOMPARE(s.fx.box_texts().last(), QStringLiteral("Datum ukončení není platné datum."));
    }

    void postings_checks_in_order()
    {
        Setup s;
        prints::forms::t_uctovani t(*s.fx.context);
        QCOMPARE(t.vyub(), QStringLiteral("05/2007"));
        QCOMPARE(t.Cbodruh->currentText(), QStringLiteral("Druh pracovního poměru"));
        // As with the confirmation, four presses meet four refusals in a fixed order.
        for (int i = 0; i < 4; ++i)
            s.fx.port.answer(MessageAnswer::ok);
        t.Cmdprint1_Click();
        pick(t.Cbood, QStringLiteral("112"));
        t.Cmdprint1_Click();
        // 105 is below the first number 112, so the range is reversed.
        pick(t.Cbodo, QStringLiteral("105"));
        t.Cmdprint1_Click();
        pick(t.Cbodo, QStringLiteral("112"));
        // The prefix finds the heading of the list, "Druh pracovního poměru". Picking it counts as
        // no choice and leaves druh_pom at 0.
        pick(t.Cbodruh, QStringLiteral("Druh"));
        t.Cmdprint1_Click();
        QCOMPARE(s.fx.box_texts(),
            QStringList({ "Není vybráno od pracovníka ", "Není vybráno do pracovníka ",
                " do<od (pracovníka) ", "Není vybrán typ pracovního poměru " }));
        QCOMPARE(t.druh_pom(), 0);
    }

    void postings_print_or_tell_nothing()
    {
        Setup s;
        prints::forms::t_uctovani t(*s.fx.context);
        pick(t.Cbood, QStringLiteral("101"));
        pick(t.Cbodo, QStringLiteral("101"));
        pick(t.Cbodruh, QStringLiteral("dohoda o PČ"));
        QCOMPARE(t.vypoc(), 4);
        // The answer is for the first press, where 101 alone gives no rows. The second press gets
        // none, as a successful print shows no message.
        s.fx.port.answer(MessageAnswer::ok);
        t.Cmdprint1_Click();
        QCOMPARE(s.fx.box_texts(), QStringList({ "Není co tisknout" }));
        // Widening the range on the same form shows that it stays usable after "Není co tisknout".
        pick(t.Cbodo, QStringLiteral("112"));
        t.Cmdprint1_Click();
        QVERIFY(t.pocet() > 0);
        // One print after two presses: the empty range produced no document.
        QCOMPARE(s.fx.printed.size(), 1);
        const QStringList texts = fixture::document_texts(s.fx.printed.front());
        for (const QString& x : { QStringLiteral("dohoda o PČ"), QStringLiteral("05/2007"),
                 s.company.company_name(), QStringLiteral("Celkem") })
            QVERIFY2(texts.contains(x), qPrintable(x));
    }
};

// Supplies main with a QApplication, which widgets need. The .moc file is included below because
// the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TstCertificateForms)
#include "tst_certificate_forms.moc"
