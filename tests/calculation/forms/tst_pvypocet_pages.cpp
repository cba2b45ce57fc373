// Pages 2 to 5 of the calculation screen offscreen: the supplements of a main and of a
// concurrent part go into the part stored by "Ok"; the review's correction groups, the special
// rate and the distraints change the stored payslip; page 5 shows the payslip read-only.
#include "calculation/forms/pvypocet.h"
#include "forms_fixture.h"

using namespace forms_fixture;
using kiv::calculation::forms::pvypocet;
using kiv::common::MessageAnswer;
using State = pvypocet::State;

namespace {

// Pass a data set that outlives the screen, since the form is built on its context. The tests
// declare `ds` before `form`, so the form is destroyed first.
std::unique_ptr<pvypocet> screen(DataSet& ds)
{
    auto form = std::make_unique<pvypocet>(*ds.context);
    form->show();
    return form;
}

// Stands in for a user's pick from the list. `setCurrentIndex` alone does not emit `activated`,
// which Qt keeps for user interaction, so the signal is emitted by hand and after the index is
// set, so that a handler reading the box sees the new choice.
void choose(kiv::libs::cbo* box, int index)
{
    box->setCurrentIndex(index);
    emit box->activated(index);
}

// Setting the text from code moves no focus, so `leave()` is called directly to run what normally
// happens when the user leaves the box. The order matters: the handler has to find the new text.
void type(kiv::inputs::forms::EntryBox* box, const QString& text)
{
    box->setText(text);
    box->leave();
}

// Gives the first supplement a rate of 20 and a name in the settings row P2. The other supplements
// are left as the data set has them, which lets the test see one enabled and one disabled hours
// box.
void set_supplement_1(DataSet& ds)
{
    ds.exec(QStringLiteral("update minfo set saz1 = ?, banka = ? where klic = ?"),
        { kiv::db::Value(Decimal(20)), kiv::db::Value(QStringLiteral("Noční")),
            kiv::db::Value(QStringLiteral("P2")) });
}

} // namespace

// Every test builds its own data set and screen, so none depends on the order of the slots.
// Answers are queued on the port before the action that asks for them, and `expect_all_answered`
// closes each test.
class TstPvypocetPages : public QObject
{
    Q_OBJECT
private slots:
    void main_part_supplements_priced_from_hours()
    {
        DataSet ds;
        set_supplement_1(ds);
        ds.add_employee(employee(1));
        auto form = screen(ds);
        form->Cmdnew->click();
        choose(form->Cbokind, 0);
        type(form->Txtzakkcs, QStringLiteral("20000"));
        form->Cmdpriplatky->click();
        QCOMPARE(form->Pgf1->currentIndex(), int(pvypocet::main_supplements_page));
        QCOMPARE(form->Page2->names[0]->text(), QStringLiteral("Noční"));
        QVERIFY(form->Page2->hours[0]->isEnabled());
        QVERIFY(!form->Page2->hours[1]->isEnabled()); // no rate, no method S
        // 3 hours at the rate of 20 give 60,00.
        type(form->Page2->hours[0], QStringLiteral("3"));
        QCOMPARE(form->Page2->amounts[0]->text(), QStringLiteral("60,00"));
        type(form->Page2->hours[0], QStringLiteral("0")); // 0 hours leave the amount
        QCOMPARE(form->entry().part.sone, Decimal(60));
        type(form->Page2->others.value(QStringLiteral("cestnah")), QStringLiteral("150"));
        // Leaving the page returns to the list but the screen stays in the entry state. The stored
        // part is read only after `Cmdok` below.
        form->Cmdpage2ok->click();
        QCOMPARE(form->Pgf1->currentIndex(), int(pvypocet::list_page));
        QCOMPARE(form->state(), State::entry);
        QVERIFY(form->Cnt2->readonly());
        form->Cmdok->click();
        const auto parts = ds.parts(1);
        QCOMPARE(parts.at(0).sone, Decimal(60));
        QCOMPARE(parts.at(0).cestnah, Decimal(150));
        expect_all_answered(ds.port);
    }

    void concurrent_part_gross_bases_and_premiums()
    {
        DataSet ds;
        ds.add_employee(employee(1));
        ds.add_part(main_part(1));
        auto form = screen(ds);
        form->Cmdnew->click();
        choose(form->Cbokind, 2); // B0
        type(form->Txtzakkcs, QStringLiteral("400"));
        form->Cmdpriplatky->click();
        QCOMPARE(form->Pgf1->currentIndex(), int(pvypocet::concurrent_page));
        auto box = [&form](const char* f) { return form->Page3->others.value(QLatin1String(f)); };
        // The taxable base takes the 100 on top of the 400 of the part, giving 500. After the
        // answer No the other base stays at 400.
        type(box("odjub"), QStringLiteral("100"));
        // Queued only now because the question comes on leaving `premielz`, not on leaving
        // `odjub`.
        ds.port.answer(MessageAnswer::no); // jubilee rewards not into the bases
        type(box("premielz"), QStringLiteral("0"));
        QCOMPARE(form->entry().part.danzakl, Decimal(500));
        QCOMPARE(form->entry().part.spzaklad, Decimal(400));
        // Typing over a proposed base is allowed, and the premiums then follow the typed 500:
        // 40,00 is 8 % of it.
        type(box("spzaklad"), QStringLiteral("500"));
        type(box("zpzaklad"), QStringLiteral("500"));
        QCOMPARE(box("sppojist")->text(), QStringLiteral("40,00"));
        QCOMPARE(box("zppojist")->text(), QStringLiteral("23,00"));
        form->Cmdpage3ok->click();
        QCOMPARE(form->state(), State::entry);
        expect_all_answered(ds.port);
    }

    void review_corrections_change_the_stored_payslip()
    {
        DataSet ds;
        ds.add_employee(employee(1));
        ds.add_part(main_part(1));
        auto form = screen(ds);
        form->Cmd_vypocet_mzda->click();
        QCOMPARE(form->state(), State::review);
        auto* page = form->Page4;
        auto* odstup = page->items->box(QStringLiteral("odstup"));
        QVERIFY(odstup->isReadOnly());
        QVERIFY(form->Cmdreviewok->isEnabled());
        QVERIFY(!page->Cmd1->isEnabled());
        // The take-over of the annual settlement says what it does.
        QCOMPARE(page->Cmd1->text(), QStringLiteral("Naplnit Daň rok"));
        QCOMPARE(page->Cmd1->toolTip(), QStringLiteral("Naplní položku Daň rok"));
        // The same button opens its group and then saves it, with its text telling which comes
        // next. While a group is open the screen cannot be left by `Cmdreviewok` and the buttons
        // of the other groups are disabled, so one group at a time is edited.
        page->Cmd4->click(); // group 2 opens
        QCOMPARE(page->Cmd4->text(), QStringLiteral("Uložit"));
        QVERIFY(!form->Cmdreviewok->isEnabled());
        QVERIFY(!page->Cmd2->isEnabled() && !page->Cmd5->isEnabled());
        QVERIFY(!odstup->isReadOnly());
        type(odstup, QStringLiteral("5000"));
        page->Cmd4->click(); // saved, group 3 opens
        QCOMPARE(page->Cmd4->text(), QStringLiteral("Opravit"));
        QCOMPARE(page->Cmd5->text(), QStringLiteral("Uložit"));
        QVERIFY(page->Cmd1->isEnabled());
        QVERIFY(odstup->isReadOnly());
        // 20 000 from the part plus the 5 000 just typed. The thousands separator is a no-break
        // space, so an ordinary space in the expected text would not match.
        QCOMPARE(page->items->box(QStringLiteral("zakld"))->text(), QStringLiteral("25\u00A0000,00"));
        // Group 3 was opened by the save of group 2, so this single click saves it and frees
        // `Cmdreviewok`.
        page->Cmd5->click();
        QVERIFY(form->Cmdreviewok->isEnabled());
        QCOMPARE(ds.payslip(1)->zakld, Decimal(25000));
        QCOMPARE(ds.payslip(1)->odstup, Decimal(5000));
        form->Cmdreviewok->click();
        QCOMPARE(form->state(), State::browse);
        QVERIFY(!form->review());
        expect_all_answered(ds.port);
    }

    void special_rate_typed_in_the_review()
    {
        DataSet ds;
        Employee e = employee(1, QStringLiteral("Novák"), Decimal(3000));
        e.druh_pom = 8; // withholding tax on a small income
        ds.add_employee(e);
        Part p = main_part(1, Decimal(3000));
        ds.add_part(p);
        auto form = screen(ds);
        form->Cmd_vypocet_mzda->click();
        // 393 is 15 % of 2620, and the 262 expected after the rate is changed to 10 is 10 % of the
        // same 2620.
        QCOMPARE(ds.payslip(1)->dan10, Decimal(393));
        // The refused value needs two queued items, the typed text and the answer to the message.
        // The label is then clicked again, as the refusal does not prompt a second time by itself.
        ds.port.type(QStringLiteral("100"));
        ds.port.answer(MessageAnswer::ok); // "Nepřípustná hodnota: 100"
        form->Page4->Lbl57->click();
        ds.port.type(QStringLiteral("10"));
        form->Page4->Lbl57->click();
        // The new tax is already in the stored payslip here, before any correction group has been
        // opened or saved.
        QCOMPARE(ds.payslip(1)->dan10, Decimal(262));
        QCOMPARE(
            ds.port.inputs().at(0).prompt, QStringLiteral("Zadejte zvláštní sazbu daně v % :"));
        QCOMPARE(box_texts(ds.port), QStringList { QStringLiteral("Nepřípustná hodnota: 100") });
        // The first click opens the group and the second saves it. Saving without a change must
        // keep the tax of the special rate and not bring back 393.
        form->Page4->Cmd5->click();
        form->Page4->Cmd5->click();
        QCOMPARE(ds.payslip(1)->dan10, Decimal(262));
        expect_all_answered(ds.port);
    }

    void distraint_button_follows_the_run()
    {
        DataSet ds;
        ds.add_employee(employee(1));
        ds.add_part(main_part(1));
        {
            // The deduction is written through a session of its own, closed before the screen is
            // created.
            Session s = ds.session(QStringLiteral("SETUP"));
            kiv::inputs::StandingDeduction d;
            d.cprac = 1;
            d.typsr = QStringLiteral("E");
            d.exekuce = QStringLiteral("NP");
            d.datod = QStringLiteral("012007");
            d.mes = Decimal(100);
            d.zbyvapu = Decimal(1500);
            kiv::calculation::test::insert_deduction(s, d);
            s.close();
        }
        auto form = screen(ds);
        ds.port.answer(MessageAnswer::ok); // "Pozor EXEKUCE ..."
        form->Cmd_vypocet_mzda->click();
        QVERIFY(form->Page4->Cmd_exekuce->isEnabled());
        ds.port.answer(MessageAnswer::ok); // "Exekuce dopočtena "
        form->Page4->Cmd_exekuce->click();
        QVERIFY(!form->Page4->Cmd_exekuce->isEnabled());
        // Adding the distraint leaves group 3 open, so one click on `Cmd5` is enough to store it.
        QCOMPARE(form->Page4->Cmd5->text(), QStringLiteral("Uložit"));
        form->Page4->Cmd5->click();
        // The whole 1500 of `zbyvapu` is taken, not the 100 of `mes`.
        QCOMPARE(ds.payslip(1)->exen, Decimal(1500));
        QCOMPARE(ds.payslip(1)->doplat, form->review()->payslip().doplat);
        expect_all_answered(ds.port);
    }

    void settlement_taken_over_a_second_time_is_asked_first()
    {
        DataSet ds;
        ds.add_employee(employee(1));
        ds.add_part(main_part(1));
        // The row already carries the period 04/2007 as taken over, which is what makes the next
        // take-over ask first.
        ds.exec(QStringLiteral("insert into rvd (cprac, danvyr, obdprev) values (?, ?, ?)"),
            { kiv::decimal::Decimal(1), kiv::db::Value(Decimal(1200)),
                kiv::db::Value(QStringLiteral("042007")) });
        auto form = screen(ds);
        form->Cmd_vypocet_mzda->click();
        auto* page = form->Page4;
        QVERIFY(!page->Cmd1->isEnabled());
        // Opens group 3; `Cmd1` can be used only while that group is open.
        page->Cmd5->click();
        QVERIFY(page->Cmd1->isEnabled());
        ds.port.answer(MessageAnswer::no);
        page->Cmd1->click();
        const auto question = ds.port.boxes().back();
        QCOMPARE(question.buttons, kiv::common::MessageButtons::yes_no);
        // The second button, No, is the default, so a careless Enter does not repeat the
        // take-over.
        QCOMPARE(question.default_button, 2);
        QVERIFY(question.text.contains(u"04/2007"));
        // After No the payslip in memory is untouched.
        QCOMPARE(form->review()->payslip().danrok, Decimal());
        ds.port.answer(MessageAnswer::yes);
        page->Cmd1->click();
        // The amount enters the payslip with its sign turned: 1200 in `danvyr` becomes -1200 in
        // `danrok`. It is shown at once and is checked in the stored payslip after the save below.
        QCOMPARE(page->items->box(QStringLiteral("danrok"))->text(), QStringLiteral("-1\u00A0200,00"));
        page->Cmd5->click();
        QCOMPARE(ds.payslip(1)->danrok, Decimal(-1200));
        // A separate session reads what has really reached the database: the period of the
        // take-over has moved from 042007 to 052007.
        Session s = ds.session(QStringLiteral("CHECK"));
        QCOMPARE(
            s.scalar(QStringLiteral("select obdprev from rvd")).text(), QStringLiteral("052007"));
        s.close();
        expect_all_answered(ds.port);
    }

    void payslip_page_shows_the_stored_payslip_read_only()
    {
        DataSet ds;
        ds.add_employee(employee(1));
        ds.add_part(main_part(1));
        ds.add_employee(employee(2, QStringLiteral("Adam")));
        // The second employee has a part but his wage is never calculated here, so he has no
        // payslip to show.
        ds.add_part(main_part(2));
        auto form = screen(ds);
        form->Cmd_vypocet_mzda->click();
        form->Cmdreviewok->click();
        form->Cmd2->click();
        QCOMPARE(form->Pgf1->currentIndex(), int(pvypocet::payslip_page));
        auto* zmzda = form->Page5->items->box(QStringLiteral("zmzda"));
        QCOMPARE(zmzda->text(), QStringLiteral("20\u00A0000,00"));
        QVERIFY(zmzda->isReadOnly());
        // A null box means that the page does not offer this item at all.
        QVERIFY(!form->Page5->items->box(QStringLiteral("fikt_vymer")));
        // The next employee has no payslip: empty items under his title.
        form->Cmdskipplus1->click();
        QVERIFY(form->Lbnazev5->text().contains(u"Adam"));
        // The box fetched for the first employee is still the one in use: moving to another
        // employee refills the items instead of building new ones. A missing payslip shows as
        // empty text, not as 0,00.
        QCOMPARE(zmzda->text(), QString());
        form->Cmdpayslipok->click();
        QCOMPARE(form->Pgf1->currentIndex(), int(pvypocet::list_page));
        expect_all_answered(ds.port);
    }
};

// The screen consists of widgets, so the test needs the application object this macro creates. The
// moc file is included below because the `Q_OBJECT` class is defined in this source file.
QTEST_MAIN(TstPvypocetPages)
#include "tst_pvypocet_pages.moc"
