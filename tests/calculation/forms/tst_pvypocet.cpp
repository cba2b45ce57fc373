// The calculation screen offscreen over a small data set: "Výpočet mzdy" writes the payslip the
// engine computes, every change of a part deletes the payslip, the list's filters, sort and find,
// the entry's refusals, the right, and two clerks calculating one employee.
#include "calculation/core/run.h"
#include "calculation/forms/pvypocet.h"
#include "forms_fixture.h"
#include "inputs/forms/pnemoc.h"
#include "libs/work_area.h"
#include "menu/form_registry.h"
#include "menu/main_menu.h"
#include "menu/menu_items.h"
#include "menu/shortcut_arbiter.h"
#include "tests/calculation/core/scripted_port.h"
#include "tests/support/screen_room.h"

#include <QMenuBar>
#include <QPointer>
#include <QSet>
#include <QStyleOptionFrame>

using namespace forms_fixture;
using kiv::calculation::PayrollTables;
using kiv::calculation::Payslip;
using kiv::calculation::forms::pvypocet;
using kiv::common::MessageAnswer;
using kiv::common::MessageButtons;
using kiv::common::MessageIcon;
using State = pvypocet::State;

namespace {

// Builds the screen on the data set's context and shows it. The caller owns it through the
// unique_ptr. Tests declare it after their DataSet, so it is destroyed first, while the context it
// was built with still exists. Rows the screen should find on opening must be added before this
// call.
std::unique_ptr<pvypocet> screen(DataSet& ds)
{
    auto form = std::make_unique<pvypocet>(*ds.context);
    form->show();
    return form;
}

// The payslip the engine computes from what the tables hold now, for the part `part`.
// `answers`: Yes or No to the questions the run asks.
Payslip engine_payslip(DataSet& ds, int cprac, std::deque<bool> answers = {})
{
    // Uses a session of its own and calls vypocet_mzdy directly, so nothing is stored and the
    // result can be compared with what the screen wrote. The employee must exist, and the tables
    // must not have changed since the run being compared, or the two payslips differ for that
    // reason alone.
    Session s = ds.session(QStringLiteral("ENGINE"));
    PayrollTables t(s);
    const auto month = t.read_employee_month(cprac, 0);
    kiv::calculation::test::ScriptedPort port(std::move(answers));
    const auto run
        = kiv::calculation::vypocet_mzdy(kiv::personnel::read_settings(s), *month, false, port);
    s.close();
    // QCOMPARE and QVERIFY leave the function with a plain return, which a function returning a
    // Payslip cannot use. A run that computes nothing therefore ends the whole test program here.
    if (run.outcome != kiv::calculation::RunOutcome::Computed)
        qFatal("the engine computed nothing");
    return run.calc.pvl;
}

// Picks an entry as the clerk would. Setting the index from code does not emit activated, which Qt
// keeps for a choice made by the user, so the signal is sent by hand. Without it a handler
// connected to activated would not run.
void choose(kiv::libs::cbo* box, int index)
{
    box->setCurrentIndex(index);
    emit box->activated(index);
}

// Puts text into a box and leaves it, so that the box's rule runs as it does when the clerk moves
// on. Setting the text alone moves no focus. The result of leave() is dropped here, so a test that
// needs to see a refusal calls leave() itself.
void type(kiv::inputs::forms::EntryBox* box, const QString& text)
{
    box->setText(text);
    box->leave();
}

// One employee with his main part, calculated, the review ended.
void calculated(DataSet& ds, pvypocet& form)
{
    // No answer is queued for this run, so the employee's hours must meet the fund, or the run
    // would stop to ask. A failed check here returns from this helper only: the failure is
    // recorded, but the calling test continues with its next line.
    form.Cmd_vypocet_mzda->click();
    QCOMPARE(form.state(), State::review);
    form.Cmdreviewok->click();
    QCOMPARE(form.state(), State::browse);
    QCOMPARE(ds.payslips(1), 1);
}

} // namespace

// Each test builds its own DataSet in period 05/2007, so no test depends on rows left by another.
// Message boxes and input dialogs are answered from ds.port, in the order the answers were queued,
// which is why they are queued before the click that raises them. expect_all_answered closes each
// test and ties the queued answers to the questions asked. A slot ending in _data supplies the
// rows for the slot of the same name.
class TstPvypocet : public QObject
{
    Q_OBJECT
private slots:
    // Adam is added second but comes first in the alphabet, so Novák in the caption shows that the
    // list does not open in surname order.
    void opens_on_the_first_employee_with_his_name_in_the_caption()
    {
        DataSet ds;
        ds.add_employee(employee(1, QStringLiteral("Novák")));
        ds.add_employee(employee(2, QStringLiteral("Adam")));
        auto form = screen(ds);
        QCOMPARE(form->objectName(), QStringLiteral("pvypocet"));
        QCOMPARE(form->windowTitle(), QStringLiteral("Výpočet mezd:Jan Novák"));
        QCOMPARE(form->state(), State::browse);
        QVERIFY(form->Cmd_vypocet_mzda->isEnabled());
        QVERIFY(form->Cmdnew->isEnabled());
        QVERIFY(!form->Cmdok->isEnabled());
        QVERIFY(!form->Cmdstorno->isEnabled());
        QVERIFY(!form->Cmdpriplatky->isEnabled());
        QVERIFY(form->Txtprach->isReadOnly());
        QCOMPARE(form->Cbo2->currentText(), QStringLiteral("Vše"));
        // No sort is chosen on opening. Find refuses to work in this state, which
        // find_without_a_sort_says_so relies on.
        QCOMPARE(form->Cbo1->currentIndex(), -1);
        expect_all_answered(ds.port);
    }

    // Checks the stored payslip in two ways: against a fresh computation from the same tables, and
    // against fixed figures. The comparison covers the whole payslip, while the fixed wage of
    // 20000 would catch an error that both computations share.
    void calculation_writes_the_payslip_the_engine_computes()
    {
        DataSet ds;
        ds.add_employee(employee(1));
        ds.add_part(main_part(1));
        auto form = screen(ds);
        form->Cmd_vypocet_mzda->click();
        QCOMPARE(ds.payslips(1), 1);
        const auto stored = ds.payslip(1);
        QVERIFY(stored);
        QVERIFY(*stored == engine_payslip(ds, 1));
        QCOMPARE(stored->zmzda, Decimal(20000));
        QCOMPARE(stored->cprac, 1);
        // The review: the list cannot move nor the screen close until its "OK".
        QCOMPARE(form->state(), State::review);
        QCOMPARE(form->Pgf1->currentIndex(), int(pvypocet::review_page));
        QVERIFY(form->Lbnazev4->text().startsWith(
            QStringLiteral("Výplatní lístek - období 05/2007 - Jan Novák, číslo zaměstnance 1")));
        // The loop names the widget in its failure text, because the line number would be the same
        // for all of them. A control added to the list page that could move the list or close the
        // screen belongs in this list.
        for (QWidget* w : QList<QWidget*> { form->Cmdclose1, form->Cmd_vypocet_mzda,
                 form->Cmd_nepritomnost, form->Cmdtop1, form->Cmd1, form->Cmd2, form->Cmd3,
                 form->Chk1, form->Cbo2, form->Cmdfind1, form->Cbo1 })
            QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
        form->Cmdreviewok->click();
        QCOMPARE(form->state(), State::browse);
        QCOMPARE(form->Pgf1->currentIndex(), int(pvypocet::list_page));
        QVERIFY(form->Cmdclose1->isEnabled());
        // ok_ano() goes with the payslip of the current employee: true here and wherever a payslip
        // exists on opening, false in the tests below once the payslip has been deleted.
        QVERIFY(form->ok_ano());
        expect_all_answered(ds.port);
    }

    void calculation_without_parts_says_nothing_to_compute()
    {
        DataSet ds;
        ds.add_employee(employee(1));
        auto form = screen(ds);
        ds.port.answer(MessageAnswer::ok);
        form->Cmd_vypocet_mzda->click();
        QCOMPARE(box_texts(ds.port), QStringList { QStringLiteral("Není co počítat") });
        QCOMPARE(ds.payslips(1), 0);
        QCOMPARE(form->state(), State::browse);
        expect_all_answered(ds.port);
    }

    // Employee 1 has a part and could be calculated, but the filter leaves the list empty. The run
    // must go by the list and not by the employee who was current before it, so his payslip count
    // stays 0. The caption also drops his name.
    void calculation_on_an_empty_list_says_nothing_to_compute()
    {
        DataSet ds;
        ds.add_employee(employee(1));
        ds.add_part(main_part(1));
        auto form = screen(ds);
        choose(form->Cbo2, 7); // "Funkcionář": nobody
        QVERIFY(form->kmen().eof());
        QCOMPARE(form->windowTitle(), QStringLiteral("Výpočet mzdy"));
        ds.port.answer(MessageAnswer::ok);
        form->Cmd_vypocet_mzda->click();
        QCOMPARE(box_texts(ds.port), QStringList { QStringLiteral("Není co počítat") });
        QCOMPARE(ds.payslips(1), 0);
        expect_all_answered(ds.port);
    }

    // Calculates once with full hours, then cuts the hours to 100 by SQL behind the screen's back.
    // The second run must read the tables afresh to notice this and ask its question.
    void a_run_stopped_by_the_clerk_leaves_no_payslip()
    {
        DataSet ds;
        ds.add_employee(employee(1));
        ds.add_part(main_part(1));
        auto form = screen(ds);
        calculated(ds, *form);
        // Fewer hours than the fund: the question, answered No.
        ds.exec(QStringLiteral("update cprap set prach = ? where cprac = ?"),
            { kiv::db::Value(Decimal(100)), kiv::decimal::Decimal(1) });
        ds.port.answer(MessageAnswer::no);
        form->Cmd_vypocet_mzda->click();
        QVERIFY(ds.port.boxes().at(0).text.startsWith(
            QStringLiteral("Součet odprac. a neodprac. hodin nesouhlasí s fondem")));
        // The first run had stored a payslip, and the stopped second run takes it away without
        // writing another. A payslip that no longer matches the parts must not survive a refused
        // recalculation.
        QCOMPARE(ds.payslips(1), 0);
        QCOMPARE(form->state(), State::browse);
        QCOMPARE(form->Pgf1->currentIndex(), int(pvypocet::list_page));
        QVERIFY(form->Cmd_vypocet_mzda->isEnabled());
        QVERIFY(!form->novyvypocet());
        expect_all_answered(ds.port);
    }

    // The action text selects the branch in the test below. A new row needs its own branch: with
    // none, nothing would touch the parts, the payslip would remain and the closing checks would
    // fail.
    void a_change_of_the_parts_deletes_the_payslip_data()
    {
        QTest::addColumn<QString>("action");
        QTest::newRow("Editovat, then Storno") << "edit storno";
        QTest::newRow("Editovat, then Ok") << "edit ok";
        QTest::newRow("Nový, then Ok") << "new ok";
        QTest::newRow("Vymazat: zeroed") << "zero";
        QTest::newRow("Vymazat: deleted") << "delete";
    }
    void a_change_of_the_parts_deletes_the_payslip()
    {
        QFETCH(QString, action);
        DataSet ds;
        ds.add_employee(employee(1));
        ds.add_part(main_part(1));
        auto form = screen(ds);
        calculated(ds, *form);
        QVERIFY(form->ok_ano());
        if (action == u"edit storno") {
            form->Cmdedit->click();
            QCOMPARE(form->state(), State::entry);
            QCOMPARE(ds.payslips(1), 0); // gone at the start of the edit
            // Yes confirms the cancelling. The part keeps its stored 20000, but the payslip
            // deleted when the edit began does not come back, so the employee has to be calculated
            // again.
            ds.port.answer(MessageAnswer::yes);
            form->Cmdstorno->click();
            QCOMPARE(ds.parts(1).at(0).zakkcs, Decimal(20000));
        } else if (action == u"edit ok") {
            form->Cmdedit->click();
            // The bonus amount follows from the percentage: 10 % of the basic wage 20000 is 2000.
            // It is checked first in the entry and then in the stored row, to separate a wrong
            // computation from a wrong write.
            type(form->Txtprempro, QStringLiteral("10"));
            QCOMPARE(form->entry().part.premkcs, Decimal(2000));
            form->Cmdok->click();
            QCOMPARE(ds.parts(1).at(0).premkcs, Decimal(2000));
            QCOMPARE(ds.parts(1).at(0).prizakt, QStringLiteral("A"));
        } else if (action == u"new ok") {
            form->Cmdnew->click();
            QCOMPARE(form->state(), State::entry);
            QCOMPARE(ds.payslips(1), 1); // a new part takes it only when it is stored
            choose(form->Cbokind, 1); // A1
            type(form->Txtzakkcs, QStringLiteral("1000"));
            form->Cmdok->click();
            QCOMPARE(ds.parts(1).size(), std::size_t(2));
            QCOMPARE(ds.parts(1).at(1).typpp, QStringLiteral("A1"));
            // A new part is stored under the current period, 05/2007. It stands after the main
            // part, so index 1 is the new one.
            QCOMPARE(ds.parts(1).at(1).vo, QStringLiteral("052007"));
        } else if (action == u"zero") {
            // Zeroing is asked first and deletion second, and the second question comes even after
            // a Yes to the first. Yes and No therefore leave the row in place with its amounts
            // cleared. The kind and strd stay, while the prizakt mark that storing sets is
            // emptied.
            ds.port.answer(MessageAnswer::yes).answer(MessageAnswer::no);
            form->Cmddelete->click();
            const auto parts = ds.parts(1);
            QCOMPARE(parts.size(), std::size_t(1));
            QCOMPARE(parts.at(0).zakkcs, Decimal(0));
            QCOMPARE(parts.at(0).prach, Decimal(0));
            QCOMPARE(parts.at(0).typpp, QStringLiteral("A0"));
            QCOMPARE(parts.at(0).strd, QStringLiteral("S1"));
            QCOMPARE(parts.at(0).prizakt, QString());
            QCOMPARE(box_texts(ds.port),
                (QStringList { QStringLiteral("Vynulovat  záznam :A0 ? "),
                    QStringLiteral("Vymazat záznam :A0 ? ") }));
        } else if (action == u"delete") {
            // The answers are the other way round: No to zeroing, then Yes to deletion, which
            // removes the row itself.
            ds.port.answer(MessageAnswer::no).answer(MessageAnswer::yes);
            form->Cmddelete->click();
            QCOMPARE(ds.parts(1).size(), std::size_t(0));
        }
        // The same ending holds for all five actions: back in browse, no payslip, and ok_ano()
        // false. For the cancelled edit this is the one lasting effect.
        QCOMPARE(form->state(), State::browse);
        QCOMPARE(ds.payslips(1), 0);
        QVERIFY(!form->ok_ano());
        expect_all_answered(ds.port);
    }

    // The counterpart of the rows above. The payslip may go only when one of the two questions is
    // confirmed, so pressing the button and declining both must leave payslip and part as they
    // were.
    void vymazat_answered_no_twice_changes_nothing()
    {
        DataSet ds;
        ds.add_employee(employee(1));
        ds.add_part(main_part(1));
        auto form = screen(ds);
        calculated(ds, *form);
        ds.port.answer(MessageAnswer::no).answer(MessageAnswer::no);
        form->Cmddelete->click();
        QCOMPARE(ds.payslips(1), 1);
        QCOMPARE(ds.parts(1).at(0).zakkcs, Decimal(20000));
        expect_all_answered(ds.port);
    }

    void vymazat_without_a_part_asks_with_an_empty_kind_and_deletes_the_payslip()
    {
        DataSet ds;
        ds.add_employee(employee(1));
        // Writes a payslip row straight into the table for an employee who has no part, a state in
        // which no kind is available for the question texts. They then show nothing between the
        // colon and the question mark, and the button still has to delete the payslip.
        ds.exec(QStringLiteral("insert into pvl (cprac, vo) values (?, ?)"),
            { kiv::decimal::Decimal(1), QStringLiteral("052007") });
        auto form = screen(ds);
        QVERIFY(form->ok_ano());
        ds.port.answer(MessageAnswer::yes).answer(MessageAnswer::yes);
        form->Cmddelete->click();
        QCOMPARE(box_texts(ds.port),
            (QStringList {
                QStringLiteral("Vynulovat  záznam : ? "), QStringLiteral("Vymazat záznam : ? ") }));
        QCOMPARE(ds.payslips(1), 0);
        QVERIFY(!form->ok_ano());
        expect_all_answered(ds.port);
    }

    // Uses two parts of different kinds, so that zeroing the current one alone would be noticed.
    // The amounts and the prizakt mark are cleared in both rows, and both rows remain.
    void vym_mzdy_deletes_the_payslip_and_zeroes_every_part()
    {
        DataSet ds;
        ds.add_employee(employee(1));
        Part a = main_part(1);
        a.dppod = QDate(2007, 5, 1);
        ds.add_part(a);
        Part b = main_part(1, Decimal(3000));
        b.typpp = QStringLiteral("B1");
        // The first part already carries the month's hours. Hours or days on the second would
        // raise the sum above the fund, the run in calculated() would ask its question, and no
        // answer is queued for it.
        b.prach = Decimal(0);
        b.odprdny = Decimal(0);
        b.prempro = Decimal(5);
        b.ucet = QStringLiteral("123");
        ds.add_part(b);
        auto form = screen(ds);
        calculated(ds, *form);
        ds.port.answer(MessageAnswer::yes);
        form->Cmd3->click();
        QCOMPARE(ds.port.boxes().at(0).text, QStringLiteral("Opravdu smazat výplatní lístek  ?"));
        QCOMPARE(ds.payslips(1), 0);
        const auto parts = ds.parts(1);
        QCOMPARE(parts.size(), std::size_t(2));
        for (const Part& p : parts) {
            QCOMPARE(p.zakkcs, Decimal(0));
            QCOMPARE(p.odprdny, Decimal(0));
            QCOMPARE(p.prizakt, QString());
        }
        // The template of the next input stays.
        QCOMPARE(parts[0].dppod, QDate(2007, 5, 1));
        QCOMPARE(parts[1].typpp, QStringLiteral("B1"));
        QCOMPARE(parts[1].prempro, Decimal(5));
        QCOMPARE(parts[1].ucet, QStringLiteral("123"));
        expect_all_answered(ds.port);
    }

    void vym_mzdy_answered_no_changes_nothing()
    {
        DataSet ds;
        ds.add_employee(employee(1));
        ds.add_part(main_part(1));
        auto form = screen(ds);
        calculated(ds, *form);
        ds.port.answer(MessageAnswer::no);
        form->Cmd3->click();
        QCOMPARE(ds.payslips(1), 1);
        QCOMPARE(ds.parts(1).at(0).zakkcs, Decimal(20000));
        expect_all_answered(ds.port);
    }

    // The right is tested at two levels: the buttons are disabled, and the handlers refuse when
    // called in spite of that. The second level matters because a handler may be reached by a path
    // that does not look at the button.
    void without_the_right_nothing_can_be_changed()
    {
        DataSet ds;
        ds.add_employee(employee(1));
        ds.add_part(main_part(1));
        {
            // A payslip computed before, by a clerk with the right.
            Session s = ds.session(QStringLiteral("PC2"));
            PayrollTables t(s);
            kiv::calculation::test::ScriptedPort port;
            // Unlike engine_payslip, calculate_employee also stores the result. It goes through a
            // second session, so the payslip exists without using the screen that is about to lose
            // the right.
            QVERIFY(t.calculate_employee(kiv::personnel::read_settings(s), 1, 0, false, port)
                        .stored.ok);
            s.close();
        }
        // Must be set before the screen is built, because the enabled state of the buttons is
        // checked as it stands right after opening.
        ds.context->globals.gloprkiv = false;
        auto form = screen(ds);
        for (QWidget* w : QList<QWidget*> { form->Cmd_vypocet_mzda, form->Cmd3,
                 form->Cmd_nepritomnost, form->Cmdnew, form->Cmdedit, form->Cmddelete })
            QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
        // These two open the supplements window and the payslip page, which show data without
        // changing it, so a clerk without the right keeps them.
        QVERIFY(form->Cmd1->isEnabled());
        QVERIFY(form->Cmd2->isEnabled());
        // Copies of the payslip and the parts before the attempts. Comparing whole records
        // afterwards catches a handler that shows the refusal but has already written something.
        const Payslip before = *ds.payslip(1);
        const auto parts_before = ds.parts(1);
        // Reached around the disabled buttons, each refuses.
        const QString refusal = QStringLiteral("K této změně nemáte oprávnění. Údaje zůstaly "
                                               "beze změny.");
        for (int i = 0; i < 6; ++i)
            ds.port.answer(MessageAnswer::ok);
        // click() does nothing on a disabled button, so the handlers are called directly. Each of
        // the six shows one refusal: the number of queued answers and the length of the expected
        // list both depend on that count and change with it.
        form->Cmd_vypocet_mzda_Click();
        form->Cmd3_Click();
        form->Cmd_nepritomnost_Click();
        form->Cmdnew_Click();
        form->Cmdedit_Click();
        form->Cmddelete_Click();
        QCOMPARE(box_texts(ds.port), QStringList(6, refusal));
        QCOMPARE(form->state(), State::browse);
        QVERIFY(*ds.payslip(1) == before);
        QVERIFY(ds.parts(1) == parts_before);
        QVERIFY(!kiv::libs::find_work_form(QStringLiteral("pnemoc")));
        expect_all_answered(ds.port);
    }

    // The kind column is an index into Cbo2, not the druh_pom value stored with the employee.
    // Officers have druh_pom 0 and are listed by index 7, while index 0 lists the employees of
    // kind 1. Index 8 filters nothing.
    void kinds_and_active_filter_the_list_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("active");
        QTest::addColumn<QList<int>>("listed");
        // 1: kind 1 active; 2: kind 1 removed; 3: officer active; 4: officer removed.
        QTest::newRow("Vše") << 8 << false << QList<int> { 1, 2, 3, 4 };
        QTest::newRow("Vše, Jen aktivní") << 8 << true << QList<int> { 1, 3 };
        QTest::newRow("HPP doba neurčitá") << 0 << false << QList<int> { 1, 2 };
        QTest::newRow("Funkcionář") << 7 << false << QList<int> { 3, 4 };
        QTest::newRow("Funkcionář, Jen aktivní") << 7 << true << QList<int> { 3 };
        QTest::newRow("dohoda o PP") << 4 << false << QList<int> {};
    }
    void kinds_and_active_filter_the_list()
    {
        QFETCH(int, kind);
        QFETCH(bool, active);
        QFETCH(QList<int>, listed);
        DataSet ds;
        Employee officer = employee(3);
        officer.druh_pom = 0;
        Employee removed_officer = employee(4);
        removed_officer.druh_pom = 0;
        ds.add_employee(employee(1));
        // The second argument marks the employee as removed. Two different marks are used, 3 here
        // and 1 for the officer, and "Jen aktivní" must drop both.
        ds.add_employee(employee(2), 3);
        ds.add_employee(officer);
        ds.add_employee(removed_officer, 1);
        auto form = screen(ds);
        choose(form->Cbo2, kind);
        if (active)
            form->Chk1->click();
        // Reads the numbers from the cursor behind the list, in list order. The comparison with
        // the expected row therefore checks the order as well as the selection.
        auto listed_now = [&form] {
            QList<int> out;
            for (const auto& row : form->kmen().rows())
                out.append(int(row.value(u"cprac").integer()));
            return out;
        };
        QCOMPARE(listed_now(), listed);
        if (active) {
            // Unticked again: the kind's filter alone.
            form->Chk1->click();
            // The rows with the box ticked use index 8 or 7. Without the tick the first lists all
            // four employees and the second lists the two officers.
            QCOMPARE(listed_now().size(), kind == 8 ? 4 : 2);
            // A kind chosen while ticked unticks the box.
            form->Chk1->click();
            // Choosing a kind drops the "Jen aktivní" filter as well as the tick. The removed
            // employee 2 is listed again, which would not happen if the box were cleared but its
            // filter kept.
            choose(form->Cbo2, 0);
            QVERIFY(!form->Chk1->isChecked());
            QCOMPARE(listed_now(), (QList<int> { 1, 2 }));
        }
        expect_all_answered(ds.port);
    }

    // In surname order the list runs Novák (3), Nováková (2), Svoboda (1). "Nov" fits the first
    // two, and the search must stop on Novák although Nováková has the lower number and was added
    // earlier.
    void find_in_surname_order_stands_on_the_first_match()
    {
        DataSet ds;
        ds.add_employee(employee(1, QStringLiteral("Svoboda")));
        ds.add_employee(employee(2, QStringLiteral("Nováková")));
        ds.add_employee(employee(3, QStringLiteral("Novák")));
        auto form = screen(ds);
        choose(form->Cbo1, 2); // "Příjmení"
        ds.port.type(QStringLiteral("Nov"));
        form->Cmdfind1->click();
        QCOMPARE(form->kmen().integer(u"cprac"), 3);
        QCOMPARE(form->windowTitle(), QStringLiteral("Výpočet mezd:Jan Novák"));
        // The input dialog takes the text and the message box takes the answer, so both are queued
        // for a search that fails. The list must then stay on the employee it stood on.
        ds.port.type(QStringLiteral("Xyz")).answer(MessageAnswer::ok);
        form->Cmdfind1->click();
        QCOMPARE(ds.port.boxes().back().text, QStringLiteral("Výraz Xyz nebyl nalezen"));
        QCOMPARE(form->kmen().integer(u"cprac"), 3);
        // By number the employee with exactly that number.
        choose(form->Cbo1, 0);
        // The search starts while the list stands on employee 3 and has to reach employee 2, who
        // comes earlier in number order. It therefore cannot be limited to the rows after the
        // current one.
        ds.port.type(QStringLiteral("2"));
        form->Cmdfind1->click();
        QCOMPARE(form->kmen().integer(u"cprac"), 2);
        expect_all_answered(ds.port);
    }

    void find_without_a_sort_says_so()
    {
        DataSet ds;
        ds.add_employee(employee(1));
        auto form = screen(ds);
        ds.port.answer(MessageAnswer::ok);
        form->Cmdfind1->click();
        QCOMPARE(box_texts(ds.port), QStringList { QStringLiteral("Není vybráno třídění") });
        expect_all_answered(ds.port);
    }

    // Follows a new part from the defaults to the stored row. The kind, strd and the bonus
    // percentage taken from the employee's prisp are there at once, the hours and the wage come
    // when the kind is chosen, and "Ok" waits for the wage.
    void a_new_main_part_is_precomputed_from_the_calendar()
    {
        DataSet ds;
        Employee e = employee(1);
        e.prisp = Decimal(10);
        ds.add_employee(e);
        auto form = screen(ds);
        form->Cmdnew->click();
        QCOMPARE(form->state(), State::entry);
        QCOMPARE(form->entry().part.typpp, QStringLiteral("A0"));
        QCOMPARE(form->entry().part.strd, QStringLiteral("S1"));
        QCOMPARE(form->entry().part.prempro, Decimal(10));
        QVERIFY(!form->Cmdok->isEnabled());
        choose(form->Cbokind, 0); // A0: 21 working days and the holidays at 8 hours
        // May 2007 has 23 weekdays, two of them holidays, the 1st and the 8th. That leaves 21
        // days, or 21 x 8 = 168 hours. With the 16 holiday hours the month is complete at 184 of
        // 184, so the proposed wage is the full 20000.
        QCOMPARE(form->entry().part.odprdny, Decimal(21));
        QCOMPARE(form->entry().part.prach, Decimal(168));
        QCOMPARE(form->entry().part.zakkcs, Decimal(20000));
        // The typed amount equals the proposal, yet entering it matters: "Ok" was disabled after
        // the proposal and is offered once the wage box has been filled in.
        type(form->Txtzakkcs, QStringLiteral("20000"));
        QVERIFY(form->Cmdok->isEnabled());
        QVERIFY(form->Cmdpriplatky->isEnabled());
        type(form->Txtprempro, QStringLiteral("10"));
        form->Cmdok->click();
        const auto parts = ds.parts(1);
        QCOMPARE(parts.size(), std::size_t(1));
        QCOMPARE(parts[0].prach, Decimal(168));
        QCOMPARE(parts[0].premkcs, Decimal(2000));
        QCOMPARE(parts[0].prizakt, QStringLiteral("A"));
        QCOMPARE(parts[0].strd, QStringLiteral("S1"));
        expect_all_answered(ds.port);
    }

    // The first column is the object name of the box, which the test looks up with findChild.
    // Renaming a box on the screen without changing it here makes the lookup return null.
    void ok_is_offered_while_the_wage_or_account_is_typed_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::newRow("wage") << "Txtzakkcs" << "25000";
        QTest::newRow("account") << "Txtucet" << "52110";
    }
    void ok_is_offered_while_the_wage_or_account_is_typed()
    {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        DataSet ds;
        ds.add_employee(employee(1));
        auto form = screen(ds);
        // A widget has keyboard focus only in an active window. Without this wait the hasFocus()
        // check below could fail for a reason that has nothing to do with the screen.
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        form->Cmdnew->click();
        choose(form->Cbokind, 0);
        QVERIFY(!form->Cmdok->isEnabled());
        auto* typing = form->findChild<kiv::inputs::forms::EntryBox*>(box);
        QVERIFY(typing);
        typing->setFocus(Qt::TabFocusReason);
        typing->selectAll();
        // Sends real key presses instead of using type(), which would leave the box. "Ok" has to
        // become available while the cursor is still in the box, because a disabled button could
        // not be clicked to finish the entry. The focus check confirms that the box was not left
        // on the way.
        QTest::keyClicks(typing, typed);
        QVERIFY(typing->hasFocus());
        QVERIFY(form->Cmdok->isEnabled());
        // The click takes the box's text and runs its rule before the part is stored.
        QTest::mouseClick(form->Cmdok, Qt::LeftButton);
        QCOMPARE(form->state(), State::browse);
        const auto parts = ds.parts(1);
        QCOMPARE(parts.size(), std::size_t(1));
        // Each row changes one box and leaves the other at its starting value: the account row
        // keeps the proposed wage 20000, and the wage row keeps an empty account.
        QCOMPARE(parts[0].zakkcs, Decimal(box == "Txtzakkcs" ? 25000 : 20000));
        QCOMPARE(parts[0].ucet, box == "Txtucet" ? typed : QString());
        expect_all_answered(ds.port);
    }

    // Every absence of the month is taken off the proposed hours, not only the last one, and the
    // proposed monthly wage follows the clerk's correction of the days until he types a wage.
    void a_new_main_part_takes_off_every_absence_of_the_month()
    {
        DataSet ds;
        ds.add_employee(employee(1));
        // Adds an absence within May 2007 from its first and last day. The dates used below fall
        // on weekdays, so calendar days and working days agree: the 14th to the 18th gives 5 days
        // and 40 hours. Hours must be a multiple of 8, because the division to days is a
        // whole-number one.
        auto absence = [&ds](const char* kind, int from, int to, int hours) {
            kiv::inputs::Absence a;
            a.cprac = 1;
            a.typabs = QString::fromLatin1(kind);
            a.datod = QDate(2007, 5, from);
            a.datdo = QDate(2007, 5, to);
            a.kaldny = to - from + 1;
            a.pocpra = Decimal(hours / 8);
            a.pochod = Decimal(hours);
            ds.add_absence(a);
        };
        absence("N", 14, 18, 40);
        absence("D", 21, 22, 16);
        auto form = screen(ds);
        form->Cmdnew->click();
        choose(form->Cbokind, 0);
        // 21 - 7 days, 168 - 56 hours; (112 + 16) / 184 x 20000.
        QCOMPARE(form->entry().part.odprdny, Decimal(14));
        QCOMPARE(form->entry().part.prach, Decimal(112));
        QCOMPARE(form->entry().part.zakkcs, Decimal(13913));
        // Correcting the days recomputes the hours and then the wage: 13 x 8 = 104 hours, and (104
        // + 16) / 184 x 20000 = 13043.48, rounded to 13043. The box shows it with a no-break space
        // between the thousands.
        type(form->Txtodprdny, QStringLiteral("13"));
        QCOMPARE(form->entry().part.prach, Decimal(104));
        QCOMPARE(form->entry().part.zakkcs, Decimal(13043));
        QCOMPARE(form->Txtzakkcs->text(), QStringLiteral("13\u00A0043,00"));
        // From here the wage belongs to the clerk. The hours changed next to 100 would give a
        // proposal of about 12609, so the 15000 that remains shows that the proposal is no longer
        // applied.
        type(form->Txtzakkcs, QStringLiteral("15000"));
        type(form->Txtprach, QStringLiteral("100"));
        QCOMPARE(form->entry().part.zakkcs, Decimal(15000));
        form->Cmdok->click();
        QCOMPARE(ds.parts(1).at(0).zakkcs, Decimal(15000));
        QCOMPARE(ds.parts(1).at(0).prach, Decimal(100));
        expect_all_answered(ds.port);
    }

    void text_in_a_number_box_is_refused_and_never_counts_as_zero()
    {
        DataSet ds;
        ds.add_employee(employee(1));
        ds.add_part(main_part(1));
        auto form = screen(ds);
        form->Cmdedit->click();
        QCOMPARE(form->entry().part.prach, Decimal(168));
        ds.port.answer(MessageAnswer::ok);
        // Sets the text and calls leave() directly because its result is part of the test: false
        // means that the box refused to be left.
        form->Txtodprdny->setText(QStringLiteral("dvacet"));
        QVERIFY(!form->Txtodprdny->leave());
        QCOMPARE(box_texts(ds.port), QStringList { QStringLiteral("Zadaná hodnota není číslo.") });
        QCOMPARE(ds.port.boxes().at(0).icon, MessageIcon::information);
        // The days stay, and the hours are not taken from them.
        QCOMPARE(form->entry().part.odprdny, Decimal(21));
        QCOMPARE(form->entry().part.prach, Decimal(168));
        // The refused text stays in the box, selected, the cursor with it.
        QCOMPARE(form->Txtodprdny->text(), QStringLiteral("dvacet"));
        QCOMPARE(form->Txtodprdny->selectedText(), QStringLiteral("dvacet"));
        // A valid number after the refusal is accepted without another message, and the hours
        // follow the days again: 20 x 8 = 160.
        type(form->Txtodprdny, QStringLiteral("20"));
        QCOMPARE(form->entry().part.prach, Decimal(160));
        expect_all_answered(ds.port);
    }

    // Covers two limits that are met at different moments. A product that cannot be computed is
    // refused when the hours box is left, while a wage that can be held but does not fit its field
    // is refused by "Ok". In both cases the entry stays open for correction.
    void a_number_too_big_is_refused_and_nothing_is_stored()
    {
        DataSet ds;
        Employee e = employee(1, QStringLiteral("Novák"), Decimal(0));
        // With zakmzdad set, the wage follows from the hours, which is what lets a huge number of
        // hours lead to a wage that is too big.
        e.zakmzdad = Decimal(100);
        ds.add_employee(e);
        ds.add_part(main_part(1));
        auto form = screen(ds);
        form->Cmdedit->click();
        // Hours whose wage does not fit into a number at all.
        ds.port.answer(MessageAnswer::ok);
        type(form->Txtprach, QStringLiteral("9000000000000"));
        QCOMPARE(box_texts(ds.port),
            QStringList { QStringLiteral("Zadaná hodnota je příliš velká. Zadejte prosím "
                                         "menší číslo.") });
        QCOMPARE(form->state(), State::entry);
        // A wage too big for its field: "Ok" says so and stores nothing.
        ds.port.reset();
        type(form->Txtprach, QStringLiteral("168"));
        // Leaving the wage box raises no message, so the answer is queued only for "Ok". The port
        // was reset before this step, so the single box counted below is the one shown by "Ok".
        type(form->Txtzakkcs, QStringLiteral("99999999999"));
        ds.port.answer(MessageAnswer::ok);
        form->Cmdok->click();
        QCOMPARE(ds.port.boxes().size(), std::size_t(1));
        QCOMPARE(form->state(), State::entry);
        // Read from the table and not from the entry: the stored part must still hold its old wage
        // after the refusal.
        QCOMPARE(ds.parts(1).at(0).zakkcs, Decimal(20000));
        // Corrected, it is stored.
        type(form->Txtzakkcs, QStringLiteral("16800"));
        form->Cmdok->click();
        QCOMPARE(form->state(), State::browse);
        QCOMPARE(ds.parts(1).at(0).zakkcs, Decimal(16800));
        expect_all_answered(ds.port);
    }

    // The employee brings 140 hours in hod_end, and the hours typed are added to them. The limit
    // itself is allowed: 140 + 10 = 150 passes, while 150,5 is refused, so the comparison must not
    // round to whole hours. The hours are typed with a decimal comma.
    void dpp_hours_are_limited_to_150_a_year_data()
    {
        QTest::addColumn<QString>("hours");
        QTest::addColumn<bool>("stored");
        QTest::newRow("140 + 10 = 150 pass") << "10" << true;
        QTest::newRow("140 + 10,5 refused") << "10,5" << false;
        QTest::newRow("140 + 11 refused") << "11" << false;
    }
    void dpp_hours_are_limited_to_150_a_year()
    {
        QFETCH(QString, hours);
        QFETCH(bool, stored);
        DataSet ds;
        Employee e = employee(1);
        e.druh_pom = 7;
        e.zakmzdat = Decimal(0);
        e.zakmzdad = Decimal(100);
        e.hod_end = Decimal(140);
        ds.add_employee(e);
        auto form = screen(ds);
        form->Cmdnew->click();
        choose(form->Cbokind, 6); // DP
        QVERIFY(!form->Txtpres25->isEnabled());
        QVERIFY(form->Txtdppod->isEnabled());
        type(form->Txtprach, hours);
        // Enters the wage box's own text again. This runs the box's rule on the computed wage
        // without changing it, as a clerk does by passing through the box.
        type(form->Txtzakkcs, form->Txtzakkcs->text());
        if (!stored)
            ds.port.answer(MessageAnswer::ok);
        form->Cmdok->click();
        if (stored) {
            const auto parts = ds.parts(1);
            QCOMPARE(parts.size(), std::size_t(1));
            // The part keeps its own 10 hours, not the yearly total of 150. Its gross is 10 hours
            // x 100 = 1000.
            QCOMPARE(parts[0].hod_end, Decimal(10));
            QCOMPARE(parts[0].danzakl, Decimal(1000));
            QCOMPARE(form->state(), State::browse);
        } else {
            QCOMPARE(box_texts(ds.port),
                QStringList { QStringLiteral("Nelze překročit limit 150 hodin /rok ") });
            QCOMPARE(ds.port.boxes().at(0).timeout_seconds, 4);
            QCOMPARE(ds.parts(1).size(), std::size_t(0));
            QCOMPARE(form->state(), State::entry);
        }
        expect_all_answered(ds.port);
    }

    // Each row has a basic wage of 1000 and differs in kind, bonus and gross. DP must have gross
    // equal to the wage, and so must DC when it has no bonus. DC with a bonus passes with 1000 +
    // 100 = 1100, and the concurrent part passes with 1000 + 500 from its own page = 1500.
    void the_gross_check_applies_where_gross_is_the_basic_wage_by_construction_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("bonus");
        QTest::addColumn<QString>("gross");
        QTest::addColumn<bool>("stored");
        QTest::newRow("DP with a gross from another wage: refused") << "DP"
                                                                    << "0"
                                                                    << "900" << false;
        QTest::newRow("DC without a bonus, gross typed apart: refused") << "DC"
                                                                        << "0"
                                                                        << "900" << false;
        QTest::newRow("DC with a bonus in its gross: stored") << "DC"
                                                              << "100"
                                                              << "1100" << true;
        QTest::newRow("concurrent part with the amounts of its page: stored") << "B1"
                                                                              << "0"
                                                                              << "1500" << true;
        QTest::newRow("DP with the gross of its wage: stored") << "DP"
                                                               << "0"
                                                               << "1000" << true;
    }
    void the_gross_check_applies_where_gross_is_the_basic_wage_by_construction()
    {
        QFETCH(QString, kind);
        QFETCH(QString, bonus);
        QFETCH(QString, gross);
        QFETCH(bool, stored);
        DataSet ds;
        ds.add_employee(employee(1));
        Part p;
        p.cprac = 1;
        p.typpp = kind;
        p.zakkcs = Decimal(1000);
        // The numbers in the rows are parsed and used without a check for failure, so a new row
        // has to contain valid decimal text.
        p.premkcs = *Decimal::parse(bonus);
        p.danzakl = *Decimal::parse(gross);
        p.odfv = Decimal(500); // an amount of the concurrent page
        p.prach = Decimal(10);
        ds.add_part(p);
        auto form = screen(ds);
        form->Cmdedit->click();
        QCOMPARE(form->state(), State::entry);
        if (!stored)
            ds.port.answer(MessageAnswer::ok);
        // Nothing is typed between opening the edit and "Ok". The check therefore judges the
        // amounts as they were loaded, and no box rule has a chance to bring the gross into line
        // first.
        form->Cmdok->click();
        if (stored) {
            QCOMPARE(form->state(), State::browse);
            QCOMPARE(ds.parts(1).at(0).danzakl, *Decimal::parse(gross));
            QCOMPARE(ds.parts(1).at(0).prizakt, QStringLiteral("A"));
        } else {
            QCOMPARE(box_texts(ds.port),
                QStringList { QStringLiteral("Nesouhlasí základní mzda a hrubý příjem ") });
            QCOMPARE(form->state(), State::entry);
            // prizakt is written when the part is stored, so an empty value shows that the refusal
            // came before the write.
            QCOMPARE(ds.parts(1).at(0).prizakt, QString());
        }
        expect_all_answered(ds.port);
    }

    // The boxes depend on each other in order: wage and bonus give the gross, the gross gives the
    // bases, and the bases give the premiums. The test walks through them in that order, because a
    // later amount is filled from what the earlier box left behind.
    void a_dc_part_takes_its_bonus_into_its_gross_and_its_premiums()
    {
        DataSet ds;
        Employee e = employee(1);
        e.druh_pom = 8;
        e.zakmzdat = Decimal(0);
        e.zakmzdad = Decimal(0);
        ds.add_employee(e);
        auto form = screen(ds);
        form->Cmdnew->click();
        choose(form->Cbokind, 7); // DC
        QVERIFY(!form->Txtspzaklad->isReadOnly());
        type(form->Txtzakkcs, QStringLiteral("1000"));
        type(form->Txtprempro, QStringLiteral("10"));
        QCOMPARE(form->entry().part.premkcs, Decimal(100));
        // Setting text from code does not enter a box, so the signal is sent by hand. Entering the
        // gross box is what fills it: 1000 + 100 = 1100.
        emit form->Txtdanzaklad->Entered();
        QCOMPARE(form->entry().part.danzakl, Decimal(1100));
        type(form->Txtdanzaklad, form->Txtdanzaklad->text());
        QCOMPARE(form->entry().part.spzaklad, Decimal(1100));
        // Passing through both base boxes with their own text runs the rules that compute the
        // premiums. From the base of 1100 the first is 88, which is 8 %, and the second is 149 -
        // 99 = 50, the value found in the stored row below.
        type(form->Txtspzaklad, form->Txtspzaklad->text());
        type(form->Txtzpzaklad, form->Txtzpzaklad->text());
        QCOMPARE(form->entry().part.sppojist, Decimal(88));
        QCOMPARE(form->entry().part.zppojist, Decimal(149 - 99));
        form->Cmdok->click();
        const auto parts = ds.parts(1);
        QCOMPARE(parts.size(), std::size_t(1));
        QCOMPARE(parts[0].danzakl, Decimal(1100));
        QCOMPARE(parts[0].sppojist, Decimal(88));
        QCOMPARE(parts[0].zppojist, Decimal(50));
        expect_all_answered(ds.port);
    }

    void a_removed_employee_gets_no_new_part()
    {
        DataSet ds;
        ds.add_employee(employee(1), 3);
        auto form = screen(ds);
        ds.port.answer(MessageAnswer::ok);
        form->Cmdnew->click();
        QCOMPARE(box_texts(ds.port),
            QStringList {
                QStringLiteral(" Pozor,zaměstnanec je vyjmutý nebo vyřazený ze stavu ") });
        QCOMPARE(form->state(), State::browse);
        // The refusal must return the screen completely to browsing. If the list of parts were
        // left disabled, the clerk could not continue on a screen that otherwise looks idle.
        QVERIFY(form->Grd2->isEnabled());
        expect_all_answered(ds.port);
    }

    // Adds up two minimum sizes: that of the list page, and that of everything around the pages,
    // which is the minimum of the form less the minimum of the page widget. Page 0 is measured on
    // its own, so a larger minimum on another page does not count against it.
    void fits_a_1366_by_768_screen()
    {
        DataSet ds;
        ds.add_employee(employee(1));
        auto form = screen(ds);
        // The list and the entry of the parts, the page the clerk works on most.
        QString why;
        form->Pgf1->setCurrentIndex(0);
        const QSize need = form->Pgf1->widget(0)->minimumSizeHint();
        const QSize room = kiv::testing::work_form_room();
        const QSize frame = form->minimumSizeHint() - form->Pgf1->minimumSizeHint();
        QVERIFY2(need.height() + frame.height() <= room.height(),
            qPrintable(QStringLiteral("needs %1, the room is %2")
                           .arg(need.height() + frame.height())
                           .arg(room.height())));
        QVERIFY(need.width() + frame.width() <= room.width());
        expect_all_answered(ds.port);
    }

    // A six-figure basic wage stands whole in its box, the screen at its smallest.
    void the_part_boxes_show_a_six_figure_amount_whole()
    {
        DataSet ds;
        ds.add_employee(employee(1));
        ds.add_part(main_part(1, *Decimal::parse(QStringLiteral("999999.99"))));
        auto form = screen(ds);
        form->resize(form->minimumSizeHint());
        // Lets the layout give the boxes their new sizes. Measured before that, they would still
        // have the width they had before the resize.
        QCoreApplication::processEvents();
        const QString nbsp(QChar(0x00A0));
        QCOMPARE(form->Txtzakkcs->text(), QStringLiteral("999") + nbsp + QStringLiteral("999,99"));
        for (auto* box : form->Cnt1->findChildren<kiv::inputs::forms::EntryBox*>()) {
            // The style option is filled in by hand because QLineEdit keeps its own
            // initStyleOption protected. The frame width has to be set, since the style takes it
            // off the rectangle left for the text.
            QStyleOptionFrame option;
            option.initFrom(box);
            option.lineWidth
                = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box);
            const QRect room = box->style()
                                   ->subElementRect(QStyle::SE_LineEditContents, &option, box)
                                   .marginsRemoved(box->textMargins());
            // QLineEdit keeps two pixels free on either side of its text.
            QVERIFY2(box->fontMetrics().horizontalAdvance(box->text()) <= room.width() - 4,
                qPrintable(box->objectName() + QStringLiteral(": ") + box->text()));
        }
        expect_all_answered(ds.port);
    }

    // The screen's own keys are tested before the menu gives way. yield_menu_keys settles clashes
    // between the menu and the form, so a key used twice within the form has to be found
    // separately.
    void no_key_of_the_screen_and_the_main_menu_serves_two_controls()
    {
        DataSet ds;
        ds.add_employee(employee(1));
        auto form = screen(ds);
        kiv::menu::FormRegistry registry(ds.port);
        kiv::menu::add_menu_entries(registry);
        QMenuBar bar;
        kiv::menu::install_hlavni(&bar, registry);
        const QList<QKeySequence> own = kiv::menu::form_keys(form.get());
        QVERIFY(own.contains(QKeySequence(Qt::ALT | Qt::Key_O))); // its "Ok"
        // A set drops repeated values, so equal sizes mean that no key occurs twice.
        QCOMPARE(QSet<QKeySequence>(own.begin(), own.end()).size(), own.size());
        // Has to run before the menu's keys are read below. The combined list is expected to be
        // free of repeats only after the menu has given up the keys that the screen uses.
        kiv::menu::yield_menu_keys(&bar, form.get());
        const QList<QKeySequence> all = kiv::menu::menu_keys(&bar) + own;
        QCOMPARE(QSet<QKeySequence>(all.begin(), all.end()).size(), all.size());
        expect_all_answered(ds.port);
    }

    // The part is the same main part in all three rows, so the difference in open boxes comes from
    // the employee's druh_pom alone. Txtpres25 is open in each of them; the other three boxes are
    // open for kind 1 and closed for kinds 7 and 0.
    void an_edit_opens_the_overtime_boxes_by_the_kind_of_employment_data()
    {
        QTest::addColumn<int>("druh_pom");
        QTest::addColumn<bool>("all_four");
        QTest::newRow("kind 1: all four") << 1 << true;
        QTest::newRow("kind 7: the first-rate hours only") << 7 << false;
        QTest::newRow("kind 0: the first-rate hours only") << 0 << false;
    }
    void an_edit_opens_the_overtime_boxes_by_the_kind_of_employment()
    {
        QFETCH(int, druh_pom);
        QFETCH(bool, all_four);
        DataSet ds;
        Employee e = employee(1);
        e.druh_pom = druh_pom;
        ds.add_employee(e);
        ds.add_part(main_part(1));
        auto form = screen(ds);
        form->Cmdedit->click();
        QCOMPARE(form->state(), State::entry);
        QVERIFY(form->Txtpres25->isEnabled());
        QCOMPARE(form->Txtpreskcs->isEnabled(), all_four);
        QCOMPARE(form->Txtpres50->isEnabled(), all_four);
        QCOMPARE(form->Txtpres2kcs->isEnabled(), all_four);
        expect_all_answered(ds.port);
    }

    void editing_without_a_part_is_refused()
    {
        DataSet ds;
        ds.add_employee(employee(1));
        auto form = screen(ds);
        ds.port.answer(MessageAnswer::ok);
        form->Cmdedit->click();
        QCOMPARE(box_texts(ds.port),
            QStringList { QStringLiteral("Nelze použít !!\nNejprve nutno zadat nový záznam ") });
        QCOMPARE(form->state(), State::browse);
        expect_all_answered(ds.port);
    }

    // The end date is judged against the period 05/2007. An end within May warns and lets the
    // entry open, an end in April of the same year refuses, and an end in April 2006 passes
    // without a message.
    void a_fixed_term_ending_warns_or_refuses_data()
    {
        QTest::addColumn<QDate>("ppdo");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<bool>("entered");
        QTest::newRow("ends in the period month: a warning")
            << QDate(2007, 5, 31)
            << QStringList { QStringLiteral("Upozornění! Pracovní poměr na dobu určitou do "
                                            "31.05.2007") }
            << true;
        QTest::newRow("ended in an earlier month: refused")
            << QDate(2007, 4, 30)
            << QStringList { QStringLiteral("Upozornění! Pracovní poměr na dobu určitou do "
                                            "30.04.2007\n Nelze pokračovat !") }
            << false;
        QTest::newRow("ended in an earlier year: silent")
            << QDate(2006, 4, 30) << QStringList {} << true;
    }
    void a_fixed_term_ending_warns_or_refuses()
    {
        QFETCH(QDate, ppdo);
        QFETCH(QStringList, messages);
        QFETCH(bool, entered);
        DataSet ds;
        Employee e = employee(1);
        e.druh_pom = 2;
        e.ppdo = ppdo;
        ds.add_employee(e);
        auto form = screen(ds);
        // One answer for each expected message, so the silent row queues none and the entry has to
        // open without a box.
        for (int i = 0; i < messages.size(); ++i)
            ds.port.answer(MessageAnswer::ok);
        form->Cmdnew->click();
        QCOMPARE(box_texts(ds.port), messages);
        QCOMPARE(form->state(), entered ? State::entry : State::browse);
        expect_all_answered(ds.port);
    }

    // The child is born on 3 June 1989 and turns 18 in June 2007, the month after the period. The
    // notice only informs: once it is answered, the entry opens as usual.
    void a_child_turning_18_next_month_is_announced()
    {
        DataSet ds;
        ds.add_employee(employee(1));
        ds.exec(QStringLiteral("insert into vyzosoby (cprac, jmeno, dat_nar, druh) values "
                               "(?, ?, ?, ?)"),
            { kiv::decimal::Decimal(1), QStringLiteral(" Petr "), QDate(1989, 6, 3),
                kiv::decimal::Decimal(0) });
        auto form = screen(ds);
        ds.port.answer(MessageAnswer::ok);
        form->Cmdnew->click();
        QCOMPARE(box_texts(ds.port),
            QStringList { QStringLiteral("Pozor,příští VO dosáhne dítě: Petr 18 let věku ! ") });
        QCOMPARE(form->state(), State::entry);
        expect_all_answered(ds.port);
    }

    // The screen was opened in period 05/2007, and the period is changed in the database
    // afterwards. The new part must be refused by the period stored now, not by the one that was
    // valid on opening.
    void month_13_refuses_a_new_part_on_an_open_screen()
    {
        DataSet ds;
        ds.add_employee(employee(1));
        auto form = screen(ds);
        ds.set_period(QStringLiteral("132007")); // another PC closed December meanwhile
        ds.port.answer(MessageAnswer::ok);
        form->Cmdnew->click();
        QCOMPARE(
            box_texts(ds.port).last(), QStringLiteral("Je měsíc 13 nutno udělat roční uzávěrku "));
        QCOMPARE(form->state(), State::browse);
        expect_all_answered(ds.port);
    }

    // The wage is the given percentage of the turnover rounded to whole crowns: 5 % of 12345,50 is
    // 617,275, stored as 617. An empty turnover stands for a cancelled dialog, which the message
    // reports as 0. The refusals repeat the text as it was typed.
    void share_wage_takes_a_share_of_the_turnover_data()
    {
        QTest::addColumn<QString>("turnover");
        QTest::addColumn<QString>("percent");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("wage");
        QTest::newRow("5 % of 12345,50") << "12345,50"
                                         << "5"
                                         << ""
                                         << "617";
        QTest::newRow("turnover 0") << "0,00"
                                    << ""
                                    << "Nepřípustná hodnota v zadání: 0,00"
                                    << "";
        QTest::newRow("turnover cancelled") << ""
                                            << ""
                                            << "Nepřípustná hodnota v zadání: 0"
                                            << "";
        QTest::newRow("turnover no number") << "hodně"
                                            << ""
                                            << "Nepřípustná hodnota v zadání: hodně"
                                            << "";
        QTest::newRow("percent negative") << "1000"
                                          << "-5"
                                          << "Nepřípustná hodnota v zadání %: -5"
                                          << "";
    }
    void share_wage_takes_a_share_of_the_turnover()
    {
        QFETCH(QString, turnover);
        QFETCH(QString, percent);
        QFETCH(QString, refusal);
        QFETCH(QString, wage);
        DataSet ds;
        ds.add_employee(employee(1));
        ds.add_part(main_part(1));
        auto form = screen(ds);
        // Outside an edit the call stops with a message before asking for the turnover, so one
        // answer and no typed text is enough here.
        ds.port.answer(MessageAnswer::ok);
        form->share_wage();
        QCOMPARE(box_texts(ds.port), QStringList { QStringLiteral("Přístupné jen v editaci") });
        ds.port.reset();
        form->Cmdedit->click();
        const Decimal before = form->entry().part.zakkcs;
        if (turnover.isEmpty())
            ds.port.cancel_input();
        else
            ds.port.type(turnover);
        // The percentage is asked for only once the turnover has been accepted. It is queued for
        // the successful row and for a refusal that mentions %, which comes from the second
        // question. For a refused turnover it would remain unused.
        if (refusal.isEmpty() || refusal.contains(u'%'))
            ds.port.type(percent);
        if (!refusal.isEmpty())
            ds.port.answer(MessageAnswer::ok);
        form->share_wage();
        if (ds.port.inputs().size() > 1)
            QCOMPARE(ds.port.inputs().at(1).title, QStringLiteral(" % obratu v Kč"));
        if (refusal.isEmpty()) {
            QCOMPARE(form->entry().part.zakkcs, *Decimal::parse(wage));
        } else {
            QCOMPARE(box_texts(ds.port), QStringList { refusal });
            // A refused value at either question leaves the wage in the entry as it was.
            QCOMPARE(form->entry().part.zakkcs, before);
        }
        expect_all_answered(ds.port);
    }

    // Two conditions are checked: a main part must exist, and it must have no hours. An agreement
    // or a concurrent part does not count as the main one, even with 0 hours. Zeroing the main
    // part is what opens the way to the absences.
    void the_absence_button_needs_a_main_part_without_hours_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("hours");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("only an agreement") << "DC"
                                           << "10"
                                           << "Není zaveden první záznam A";
        QTest::newRow("only a concurrent part") << "B0"
                                                << "0"
                                                << "Není zaveden první záznam A";
        QTest::newRow("main part with hours") << "A0"
                                              << "168"
                                              << "Nelze přidat nepřítomnost !!!\n Nutno vybulovat "
                                                 "záznam s A";
        QTest::newRow("main part zeroed") << "A0"
                                          << "0"
                                          << "";
    }
    void the_absence_button_needs_a_main_part_without_hours()
    {
        QFETCH(QString, kind);
        QFETCH(QString, hours);
        QFETCH(QString, refusal);
        DataSet ds;
        ds.add_employee(employee(1));
        Part p = main_part(1);
        p.typpp = kind;
        p.prach = *Decimal::parse(hours);
        ds.add_part(p);
        auto form = screen(ds);
        if (!refusal.isEmpty())
            ds.port.answer(MessageAnswer::ok);
        form->Cmd_nepritomnost->click();
        // Looks the window up by name, because the absence form opens as a window of its own. The
        // QPointer becomes null if the form is deleted elsewhere.
        QPointer<kiv::libs::BaseForm> absences
            = kiv::libs::find_work_form(QStringLiteral("pnemoc"));
        if (refusal.isEmpty()) {
            QVERIFY(absences);
            auto* pnemoc = qobject_cast<kiv::inputs::forms::pnemoc*>(absences.data());
            QCOMPARE(pnemoc->employee().cprac, 1);
            // The screen stays usable beside it.
            QVERIFY(form->Cmd_vypocet_mzda->isEnabled());
            // The form is found by its name, so one left behind could be picked up by a later test
            // that looks for a freshly opened one or expects none.
            delete absences.data();
        } else {
            QCOMPARE(box_texts(ds.port), QStringList { refusal });
            QVERIFY(!absences);
        }
        expect_all_answered(ds.port);
    }

    // Goes through the whole path on two screens: zeroed main part, absence typed and saved, main
    // part filled again, calculation. The main part starts with zero hours because the absence
    // button refuses one that has hours.
    void an_absence_typed_on_the_absence_form_counts_in_the_next_run()
    {
        DataSet ds;
        Employee e = employee(1);
        e.dovnar = Decimal(20);
        ds.add_employee(e);
        Part zeroed = main_part(1);
        zeroed.odprdny = zeroed.prach = zeroed.zakkcs = Decimal(0);
        ds.add_part(zeroed);
        auto form = screen(ds);
        form->Cmd_nepritomnost->click();
        QPointer<kiv::libs::BaseForm> opened = kiv::libs::find_work_form(QStringLiteral("pnemoc"));
        QVERIFY(opened);
        auto* absences = qobject_cast<kiv::inputs::forms::pnemoc*>(opened.data());
        absences->Cmdnew1->click();
        choose(absences->Cbo1, 1); // D...Dovolená
        type(absences->Txtdatod, QStringLiteral("14.05.2007"));
        type(absences->Txtdatdo, QStringLiteral("18.05.2007"));
        QVERIFY(absences->Cmdsave1->isEnabled());
        ds.port.answer(MessageAnswer::ok);
        absences->Cmdsave1->click();
        QCOMPARE(box_texts(ds.port), QStringList { QStringLiteral("Záznam uložen") });
        absences->Cmdclose1->click();
        // The form may already have been deleted on closing. The QPointer is null in that case,
        // and deleting null does nothing.
        delete opened.data();
        // The main part is filled after the absences: 21 + 0 - 5 days, 16 days at 8 hours.
        form->Cmdedit->click();
        QCOMPARE(form->entry().part.odprdny, Decimal(16));
        QCOMPARE(form->entry().part.prach, Decimal(128));
        form->Cmdok->click();
        form->Cmd_vypocet_mzda->click();
        QCOMPARE(form->state(), State::review);
        const auto payslip = ds.payslip(1);
        QVERIFY(payslip);
        // The 14th to the 18th of May 2007 is Monday to Friday, so the absence gives 5 x 8 = 40
        // hours. With the 128 hours worked the month reaches 168, and the run asks no question
        // about the fund.
        QCOMPARE(payslip->dovh, Decimal(40));
        QCOMPARE(payslip->odpr, Decimal(128));
        QVERIFY(*payslip == engine_payslip(ds, 1));
        expect_all_answered(ds.port);
    }

    // Puts the second calculation into the time when the first clerk has a question open and has
    // not stored anything. His own run then finishes on top of the other's payslip, and the
    // employee must still end up with exactly one.
    void two_clerks_calculating_one_employee_leave_one_payslip()
    {
        DataSet ds;
        ds.add_employee(employee(1));
        Part short_month = main_part(1);
        short_month.prach = Decimal(100); // the fund question is asked
        ds.add_part(short_month);
        auto form = screen(ds);
        // While this clerk reads the question, the other one calculates the same employee.
        bool other_stored = false;
        ds.port.on_box = [&ds, &other_stored](const kiv::common::MessageRequest&) {
            Session pc2 = ds.session(QStringLiteral("PC2"));
            PayrollTables t(pc2);
            // The other clerk computes the same short month and meets the same fund question, so
            // his port needs a Yes too. It is separate from ds.port, whose single answer belongs
            // to the screen.
            kiv::calculation::test::ScriptedPort port({ true });
            other_stored
                = t.calculate_employee(kiv::personnel::read_settings(pc2), 1, 0, false, port)
                      .stored.ok;
            pc2.close();
        };
        ds.port.answer(MessageAnswer::yes);
        form->Cmd_vypocet_mzda->click();
        // Without this check the test could pass with one clerk only, for example if the callback
        // never ran or the second calculation was not stored.
        QVERIFY(other_stored);
        QCOMPARE(ds.payslips(1), 1);
        QVERIFY(*ds.payslip(1) == engine_payslip(ds, 1, { true }));
        expect_all_answered(ds.port);
    }

    // The names of the supplements are read from the minfo row P2, here from its banka and
    // tiskarna columns. They are set before the screen is built. The same window object is opened
    // three times, so its contents have to be refreshed on each opening.
    void the_supplements_window_shows_the_payslip_supplements()
    {
        DataSet ds;
        ds.exec(QStringLiteral("update minfo set banka = ?, tiskarna = ? where klic = ?"),
            { QStringLiteral("Noční"), QStringLiteral("Pohotovost"), QStringLiteral("P2") });
        ds.add_employee(employee(1));
        ds.add_part(main_part(1));
        auto form = screen(ds);
        form->Cmd1->click();
        auto* window = form->supplements_window();
        QVERIFY(window->isVisible());
        QCOMPARE(window->names[0]->text(), QStringLiteral("Noční"));
        QCOMPARE(window->names[1]->text(), QStringLiteral("Pohotovost"));
        QCOMPARE(window->amounts[0]->text(), QString()); // no payslip yet
        window->Cmdok->click();
        QVERIFY(!window->isVisible());
        calculated(ds, *form);
        form->Cmd2->click();
        QCOMPARE(form->Pgf1->currentIndex(), int(pvypocet::payslip_page));
        form->Cmd1->click();
        // A payslip without this supplement shows 0,00, whereas the box was empty when there was
        // no payslip at all. The clerk can tell the two cases apart.
        QCOMPARE(window->amounts[0]->text(), QStringLiteral("0,00"));
        window->Cmdok->click();
        // It stays on the payslip page it was called from.
        QCOMPARE(form->Pgf1->currentIndex(), int(pvypocet::payslip_page));
        form->Cmdpayslipok->click();
        QCOMPARE(form->Pgf1->currentIndex(), int(pvypocet::list_page));
        expect_all_answered(ds.port);
    }

    void a_row_chosen_in_the_list_loads_the_employee_and_his_parts()
    {
        DataSet ds;
        ds.add_employee(employee(1, QStringLiteral("Novák")));
        ds.add_employee(employee(2, QStringLiteral("Adam")));
        ds.add_part(main_part(2, Decimal(30000)));
        auto form = screen(ds);
        QCOMPARE(form->Grd2->cursor_model()->rowCount(), 0);
        // Makes the second row current, as a click in the list would. Employee 1 has no parts and
        // employee 2 has one, so the row count of the lower list shows that it was reloaded for
        // him.
        form->Grd1->setCurrentIndex(form->Grd1->cursor_model()->index(1, 2));
        QCOMPARE(form->windowTitle(), QStringLiteral("Výpočet mezd:Jan Adam"));
        QCOMPARE(form->Grd2->cursor_model()->rowCount(), 1);
        // The entry is filled from the current part while still browsing, before an edit is
        // opened.
        QCOMPARE(form->entry().part.zakkcs, Decimal(30000));
        QCOMPARE(form->Txtzakkcs->text(), QStringLiteral("30\u00A0000,00"));
        expect_all_answered(ds.port);
    }

    void navigation_moves_the_list_and_its_caption()
    {
        DataSet ds;
        ds.add_employee(employee(1, QStringLiteral("Novák")));
        ds.add_employee(employee(2, QStringLiteral("Adam")));
        auto form = screen(ds);
        form->Cmdskipplus1->click();
        QCOMPARE(form->windowTitle(), QStringLiteral("Výpočet mezd:Jan Adam"));
        ds.port.answer(MessageAnswer::ok);
        // The list already stands on the last employee. The step shows a message and leaves the
        // position alone, so the list does not run past its end, where there would be no employee
        // to load.
        form->Cmdskipplus1->click();
        QCOMPARE(ds.port.boxes().back().text, QStringLiteral("Poslední záznam"));
        QCOMPARE(form->kmen().integer(u"cprac"), 2);
        form->Cmdtop1->click();
        QCOMPARE(form->kmen().integer(u"cprac"), 1);
        expect_all_answered(ds.port);
    }
};

// Creates the QApplication that the widgets need and runs the slots in the order they are
// declared. The moc file is included below because the Q_OBJECT class is defined in this source
// file and not in a header.
QTEST_MAIN(TstPvypocet)
#include "tst_pvypocet.moc"
