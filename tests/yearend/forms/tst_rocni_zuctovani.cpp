// The settlement screen over the fixture company: rights, the fill of one and of all, the
// addition, the find, the edit's number check, the storing on a move.
#include "yearend/forms/rocni_zuctovani.h"

#include "closing/core/archives.h"
#include "tests/libs/report_output/report_output_fixture.h"
#include "tests/support/fixture_company.h"

#include <QApplication>
#include <QGroupBox>
#include <QTest>

using namespace kiv;
using common::MessageAnswer;
using kiv::decimal::Decimal;

// Calls the screen's handlers directly. Answers are queued on the port before the click that asks
// for them, because the question comes up inside that call. Each test has its own company and
// installation, and the forms stand in inner blocks so that they are destroyed before the session
// is reset.
class TstRocniZuctovani : public QObject
{
    Q_OBJECT

private slots:
    // One continuous scenario: each step starts from the state the step before has left, so a step
    // moved or dropped changes what the later checks see.
    void screen_jobs()
    {
        testing::FixtureCompany company(&closing::add_archive_tables);
        // The two archived months are what the fill sums; the first of them comes back as the
        // start of the period, "012007" shown as "01/2007".
        company.archive_months({ "012007", "022007" });
        fixture::Installation fx;
        fx.context->globals.gloprkiv = true;
        fx.context->session = std::make_unique<db::Session>(company.session());
        {
            yearend::forms::rocni_zuctovani f(*fx.context);
            QCOMPARE(f.current_cprac(), company.employees().front());
            // Nothing has been filled yet, so there is no row to show; with the right the fill is
            // offered, while saving stays off until an edit.
            QVERIFY(!f.row());
            QVERIFY(f.Cmdnacti->isEnabled());
            QVERIFY(!f.Cmdsave1->isEnabled());

            fx.port.answer(MessageAnswer::yes);
            f.Cmdnacti_Click();
            QVERIFY(f.row());
            QCOMPARE(f.boxes.value("odvo")->text(), QStringLiteral("01/2007"));
            // The filled income is taken as the base, so the checks below hold whatever amounts
            // the fixture company pays.
            const Decimal income = f.row()->row.prijmy;

            // Two additions answered Yes accumulate; one answered No adds nothing.
            for (auto answer : { MessageAnswer::yes, MessageAnswer::no, MessageAnswer::yes }) {
                // The same button starts and ends an addition: the first press opens the boxes and
                // renames the button to "Uložit", the second asks and returns to browsing. Closing
                // is off in between.
                f.Cmdpripocet_Click();
                QCOMPARE(f.mode(), yearend::forms::rocni_zuctovani::Mode::addition);
                QCOMPARE(f.Cmdpripocet->text(), QStringLiteral("Uložit"));
                QVERIFY(!f.Cmdclose1->isEnabled());
                f.additions.value("prijmy")->setText(QStringLiteral("1000"));
                fx.port.answer(answer);
                f.Cmdpripocet_Click();
            }
            // Yes, No, Yes over 1000 each: 1000 + 0 + 1000 = 2000 above the filled income.
            QCOMPARE(f.row()->row.prijmy, income + Decimal(2000));
            QCOMPARE(f.mode(), yearend::forms::rocni_zuctovani::Mode::browse);

            // Find: empty, unknown, found; the move stores the addition.
            fx.port.cancel_input();
            fx.port.answer(MessageAnswer::ok);
            f.Cmdfind_Click();
            fx.port.type(QStringLiteral("abc"));
            fx.port.answer(MessageAnswer::ok);
            f.Cmdfind_Click();
            // The fill and the additions have left their own questions in the list, so just the
            // last two texts are compared.
            QCOMPARE(fx.box_texts().mid(fx.box_texts().size() - 2),
                QStringList({ "Není co hledat", "Pracovník s číslem: abc nenalezen" }));
            fx.port.type(QStringLiteral("103"));
            f.Cmdfind_Click();
            QCOMPARE(f.current_cprac(), 103);
            // Read from the table and not from the screen, which already shows 103. The sum can be
            // there only if leaving the first employee wrote the row.
            const auto stored = yearend::read_annual_row(*fx.context->session, company.employees().front());
            QCOMPARE(stored->row.prijmy, income + Decimal(2000));

            // Fill of all, then an edit cannot take another employee's number.
            fx.port.answer(MessageAnswer::yes);
            // After filling everybody the screen stands on the first employee again, the one the
            // edit below works on.
            f.Cmdnactivse_Click();
            QCOMPARE(f.current_cprac(), company.employees().front());
            f.Cmdedit_Click();
            QVERIFY(f.boxes.value("prijmy")->isEnabled());
            // 103 is another employee's number. The save is refused with a message naming it, and
            // the screen stays in the edit so that the number can be corrected.
            f.boxes.value("cprac")->setText(QStringLiteral("103"));
            fx.port.answer(MessageAnswer::ok);
            f.Cmdsave_Click();
            QVERIFY(fx.box_texts().last().contains(QStringLiteral("103")));
            QCOMPARE(f.mode(), yearend::forms::rocni_zuctovani::Mode::edit);
            // The employee's own number is put back, otherwise the save at the end would be
            // refused again.
            f.boxes.value("cprac")->setText(QString::number(company.employees().front()));
            // The tax is a computed field: the 1 typed here has to be replaced by the
            // recomputation.
            f.boxes.value("dannova")->setText(QStringLiteral("1"));
            f.recompute_edit();
            QVERIFY(f.row()->row.dannova != Decimal(1));
            f.Cmdsave_Click();
            QCOMPARE(f.mode(), yearend::forms::rocni_zuctovani::Mode::browse);
        }
        // A second form, built without the right: filling, editing and adding are off, while
        // finding stays on because it changes no amounts.
        fx.context->globals.gloprkiv = false;
        {
            yearend::forms::rocni_zuctovani f(*fx.context);
            QVERIFY(!f.Cmdnacti->isEnabled());
            QVERIFY(!f.Cmdedit1->isEnabled());
            QVERIFY(!f.Cmdpripocet->isEnabled());
            QVERIFY(f.Cmdfind1->isEnabled());
        }
        // The context holds a session on the company's data; it is given up before the company
        // goes.
        fx.context->session.reset();
    }

    // The boxes stand in their groups; the last box of an addition or of an edit hands the
    // cursor to the button that ends it.
    void groups_and_focus_moves()
    {
        testing::FixtureCompany company(&closing::add_archive_tables, false);
        fixture::Installation fx;
        fx.context->globals.gloprkiv = true;
        fx.context->session = std::make_unique<db::Session>(company.session());
        {
            yearend::forms::rocni_zuctovani f(*fx.context);
            QStringList captions;
            for (QGroupBox* g : f.findChildren<QGroupBox*>())
                captions << g->title();
            // The lists are compared in order, so a group created in another place fails too.
            // "Sleva na dani" is expected twice, and a title alone does not tell which of the two
            // groups a box is in.
            QCOMPARE(captions,
                QStringList({ "Období", "Nezdanitelné částky", "Připočitatelná položka",
                    "Sleva na dani", "Daňové zvýhodnění", "Vyrovnání daně",
                    "Připočet - dílčí částky", "Sleva na dani" }));
            // Looks at the direct parent alone. A box standing on the form itself gives an empty
            // string, which is what the two checks right below expect.
            const auto group_of = [](QWidget* box) {
                auto* g = qobject_cast<QGroupBox*>(box->parentWidget());
                return g ? g->title() : QString();
            };
            // The advances' credit and bonus apart from the annual ones.
            QCOMPARE(group_of(f.boxes.value("dansleva")), QString());
            QCOMPARE(group_of(f.boxes.value("danbonus")), QString());
            QCOMPARE(group_of(f.boxes.value("slevadeti")), QStringLiteral("Daňové zvýhodnění"));
            QCOMPARE(group_of(f.boxes.value("bonus2")), QStringLiteral("Daňové zvýhodnění"));
            QCOMPARE(group_of(f.boxes.value("omanzel")), QStringLiteral("Sleva na dani"));
            QCOMPARE(group_of(f.boxes.value("opoji")), QStringLiteral("Nezdanitelné částky"));
            QCOMPARE(group_of(f.boxes.value("danvyr")), QStringLiteral("Vyrovnání daně"));
            QCOMPARE(group_of(f.additions.value("oinvalida")), QStringLiteral("Sleva na dani"));

            f.show();
            // Qt reports a focus widget just for an active window, so the focus checks have to
            // wait until the form is one.
            QVERIFY(QTest::qWaitForWindowActive(&f));
            f.Cmdpripocet_Click();
            QCOMPARE(QApplication::focusWidget(), f.additions.value("prijmy"));
            // The cursor is set on the last box by hand and leaves it by a real key press, so the
            // form's own key handling is what gets tested.
            f.additions.value("odeti")->setFocus(Qt::TabFocusReason);
            QTest::keyClick(f.additions.value("odeti"), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), f.Cmdpripocet);
            // Answered No, the addition ends without changing the row, and the edit below can
            // start from browsing.
            fx.port.answer(MessageAnswer::no);
            f.Cmdpripocet_Click();

            f.Cmdedit_Click();
            // The Tab key goes from the advances' bonus to the first non-taxable amount.
            f.boxes.value("danbonus")->setFocus(Qt::TabFocusReason);
            QTest::keyClick(f.boxes.value("danbonus"), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), f.boxes.value("opp"));
            f.boxes.value("danvyr")->setFocus(Qt::TabFocusReason);
            // Return has to move the cursor on as Tab does.
            QTest::keyClick(f.boxes.value("danvyr"), Qt::Key_Return);
            QCOMPARE(QApplication::focusWidget(), f.Cmdsave1);
            f.Cmdsave_Click();
            QCOMPARE(f.mode(), yearend::forms::rocni_zuctovani::Mode::browse);
        }
        fx.context->session.reset();
    }

    // In month "13" the screen does not open.
    void month13_guard()
    {
        testing::FixtureCompany company(&closing::add_archive_tables, false);
        fixture::Installation fx;
        fx.context->session = std::make_unique<db::Session>(company.session());
        // The period is stored in minfo under the key "VO"; trim lets a key padded with blanks
        // match as well.
        fx.context->session->exec(QStringLiteral("update minfo set obsah1 = ? where trim(klic) = ?"),
            { db::Value(QStringLiteral("132007")), db::Value(QStringLiteral("VO")) });
        fx.port.answer(MessageAnswer::ok);
        // The guard is met through the opening function, which returns null instead of a form; the
        // other tests construct the form directly and so pass it by.
        QCOMPARE(yearend::forms::open_rocni_zuctovani(*fx.context), nullptr);
        QCOMPARE(fx.box_texts(), QStringList({ "Nelze nic provádět aktuální měsíc je :13" }));
        fx.context->session.reset();
    }
};

QTEST_MAIN(TstRocniZuctovani)
#include "tst_rocni_zuctovani.moc"
