// The absence form offscreen over a small data set (May 2007): opening on an employee, entry,
// the date check, correction with the liquidation cleared, deletion, find, the right, and its
// own set of open tables.
#include "tests/support/screen_room.h"
#include "inputs/forms/pnemoc.h"
#include "tests/calculation/forms/forms_fixture.h"

using namespace forms_fixture;
using kiv::inputs::Absence;
using kiv::inputs::forms::EntryBox;
using kiv::inputs::forms::pnemoc;
using Mode = pnemoc::Mode;

namespace {

// The number is the employee to open on. The form is destroyed before the DataSet, which each test
// declares first.
std::unique_ptr<pnemoc> absence_form(DataSet& ds, int cprac = 1)
{
    auto form = std::make_unique<pnemoc>(*ds.context, ds.pc1(), cprac);
    form->show();
    return form;
}

// leave() is called by hand because setText moves no focus. Tests that need to know whether the
// value was accepted call leave() themselves and check its result.
void type(EntryBox* box, const QString& text)
{
    box->setText(text);
    box->leave();
}

// Qt emits activated when a user picks an item and not when the index is set by code, so the
// signal is sent by hand. Without it, code connected to activated would not run and the kind would
// not reach the entry.
void choose(kiv::libs::cbo* box, int index)
{
    box->setCurrentIndex(index);
    emit box->activated(index);
}

// The tests here all keep the default of 20 days.
Employee with_holiday(int cprac, const QString& name, int days = 20)
{
    Employee e = employee(cprac, name);
    e.dovnar = Decimal(days);
    return e;
}

// An absence that is already liquidated, with both signs of it: the amount and the mark "A". It is
// put straight into the table, so the amount of 1234 is not the result of any calculation. 2 to 4
// May 2007 is Wednesday to Friday, hence 3 days and 24 hours.
Absence liquidated_sickness()
{
    Absence a;
    a.cprac = 1;
    a.typabs = QStringLiteral("N");
    a.nazabs = QStringLiteral("Pracovní neschopnost");
    a.datod = QDate(2007, 5, 2);
    a.datdo = QDate(2007, 5, 4);
    a.kaldny = 3;
    a.pocpra = Decimal(3);
    a.pochod = Decimal(24);
    a.kcsabs = Decimal(1234);
    a.prizlik = QStringLiteral("A");
    return a;
}

} // namespace

// The tests drive the form through its buttons and boxes and then compare three things: what the
// form shows, the entry it holds in memory and the rows in the data set. Each has its own DataSet,
// and answers to message boxes are queued before the step that opens them.
class TstPnemoc : public QObject
{
    Q_OBJECT
private slots:
    void opens_on_the_employee_passed_in_its_own_set_of_tables()
    {
        DataSet ds;
        ds.add_employee(with_holiday(1, QStringLiteral("Novák")));
        ds.add_employee(with_holiday(2, QStringLiteral("Adam")));
        auto form = absence_form(ds, 2);
        QCOMPARE(form->objectName(), QStringLiteral("pnemoc"));
        QCOMPARE(form->windowTitle(), QStringLiteral("Evidence Nepřítomnosti"));
        QCOMPARE(form->Txtcprac->text(), QStringLiteral("2"));
        QCOMPARE(form->Txtjmeno->text(), QStringLiteral("Adam Jan"));
        // The form works on its own set of open tables, so moving through records in it does not
        // move the position in the caller's set.
        QVERIFY(form->session() != &ds.pc1());
        QCOMPARE(form->mode(), Mode::viewing);
        QVERIFY(form->Cmdnew1->isEnabled());
        QVERIFY(!form->Cmdsave1->isEnabled());
        QVERIFY(!form->Cmdstorno1->isEnabled());
        QVERIFY(form->Txtdatod->isReadOnly());
        QCOMPARE(form->Cbo1->currentIndex(), 0);
        expect_all_answered(ds.port);
    }

    // The employee expected is number 5, who was added first, although 3 is the smaller number:
    // "first" does not mean the lowest number.
    void opens_on_the_first_employee_when_the_number_is_nobodys()
    {
        DataSet ds;
        ds.add_employee(with_holiday(5, QStringLiteral("Pátý")));
        ds.add_employee(with_holiday(3, QStringLiteral("Třetí")));
        auto form = absence_form(ds, 1);
        QCOMPARE(form->employee().cprac, 5);
        expect_all_answered(ds.port);
    }

    // Follows one entry from the button to the stored row. Save stays disabled until the end date
    // is left and the dates pass their check, and the same check proposes the counts of days and
    // hours.
    void a_new_absence_is_checked_and_stored()
    {
        DataSet ds;
        ds.add_employee(with_holiday(1, QStringLiteral("Novák")));
        auto form = absence_form(ds);
        form->Cmdnew1->click();
        QCOMPARE(form->mode(), Mode::new_entry);
        // A new entry starts with the whole month of the data set as its range.
        QCOMPARE(form->Txtdatod->text(), QStringLiteral("01.05.2007"));
        QCOMPARE(form->Txtdatdo->text(), QStringLiteral("31.05.2007"));
        QCOMPARE(form->Txttyprp->text(), QStringLiteral("A"));
        QVERIFY(!form->Cmdsave1->isEnabled());
        QVERIFY(!form->Cmdtop1->isEnabled());
        QVERIFY(!form->Txtkcsabs->isEnabled());
        QVERIFY(form->Txttypabs->isReadOnly());
        choose(form->Cbo1, 3); // S...Školení
        QCOMPARE(form->Txttypabs->text(), QStringLiteral("S"));
        QCOMPARE(form->Txtnazabs->text(), QStringLiteral("Školení"));
        // A date without leading zeros is accepted too.
        type(form->Txtdatod, QStringLiteral("7.5.2007"));
        type(form->Txtdatdo, QStringLiteral("13.05.2007"));
        QVERIFY(form->Cmdsave1->isEnabled());
        // 7 to 13 May 2007 is Monday to Sunday: 7 calendar days, 5 of them working days, and 5 × 8
        // = 40 hours.
        QCOMPARE(form->entry().kaldny, 7);
        QCOMPARE(form->Txtpocpra->text(), QStringLiteral("5,00"));
        QCOMPARE(form->Txtpochod->text(), QStringLiteral("40,00"));
        ds.port.answer(MessageAnswer::ok);
        form->Cmdsave1->click();
        QCOMPARE(box_texts(ds.port), QStringList { QStringLiteral("Záznam uložen") });
        QCOMPARE(form->mode(), Mode::viewing);
        const auto rows = ds.absences(1);
        QCOMPARE(rows.size(), std::size_t(1));
        QCOMPARE(rows[0].typabs, QStringLiteral("S"));
        QCOMPARE(rows[0].nazabs, QStringLiteral("Školení"));
        QCOMPARE(rows[0].datod, QDate(2007, 5, 7));
        QCOMPARE(rows[0].kaldny, 7);
        QCOMPARE(rows[0].pocpra, Decimal(5));
        QCOMPARE(rows[0].pochod, Decimal(40));
        QCOMPARE(rows[0].typrp, QStringLiteral("A"));
        // Storing an absence does not liquidate it, so the amount is 0, the mark is empty and the
        // label says so.
        QCOMPARE(rows[0].kcsabs, Decimal(0));
        QCOMPARE(rows[0].prizlik, QString());
        QCOMPARE(form->Lbllikvidace->text(), QStringLiteral("Nezlikvidováno"));
        expect_all_answered(ds.port);
    }

    // The start stays at the proposed 1 May, so an end of 30 April is a real date but lies before
    // it. This is the check of the range, which differs from the refusal of a text that is no
    // date.
    void a_refused_date_check_keeps_save_disabled()
    {
        DataSet ds;
        ds.add_employee(with_holiday(1, QStringLiteral("Novák")));
        auto form = absence_form(ds);
        form->Cmdnew1->click();
        choose(form->Cbo1, 1); // D...Dovolená
        ds.port.answer(MessageAnswer::ok);
        type(form->Txtdatdo, QStringLiteral("30.04.2007"));
        QCOMPARE(box_texts(ds.port),
            QStringList { QStringLiteral("Datum od > datum do \nNelze uložit tento záznam !!! ") });
        QCOMPARE(ds.port.boxes().at(0).icon, kiv::common::MessageIcon::stop);
        QVERIFY(!form->Cmdsave1->isEnabled());
        // The dates typed stay.
        QCOMPARE(form->Txtdatdo->text(), QStringLiteral("30.04.2007"));
        expect_all_answered(ds.port);
    }

    // The date check does not look at the kind, so Save becomes enabled without one. The kind is
    // checked on saving, and the refusal leaves the entry open and stores no row.
    void save_without_a_kind_is_refused()
    {
        DataSet ds;
        ds.add_employee(with_holiday(1, QStringLiteral("Novák")));
        auto form = absence_form(ds);
        form->Cmdnew1->click();
        type(form->Txtdatdo, QStringLiteral("04.05.2007"));
        QVERIFY(form->Cmdsave1->isEnabled());
        ds.port.answer(MessageAnswer::ok);
        form->Cmdsave1->click();
        QCOMPARE(box_texts(ds.port),
            QStringList { QStringLiteral("Není vyplněn typ evidence nepřítomnosti") });
        QCOMPARE(form->mode(), Mode::new_entry);
        QCOMPARE(ds.absences(1).size(), std::size_t(0));
        expect_all_answered(ds.port);
    }

    // Leaving the end date counts 7 to 11 May as 5 days. The start then moves to the 10th, so Save
    // has to count again: Thursday and Friday give 2 days and 16 hours. Without the second check
    // the row would pair the new start with the old 5 days.
    void save_checks_the_dates_again_when_they_changed_after_the_check()
    {
        DataSet ds;
        ds.add_employee(with_holiday(1, QStringLiteral("Novák")));
        auto form = absence_form(ds);
        form->Cmdnew1->click();
        choose(form->Cbo1, 3);
        type(form->Txtdatod, QStringLiteral("07.05.2007"));
        type(form->Txtdatdo, QStringLiteral("11.05.2007"));
        QCOMPARE(form->entry().pocpra, Decimal(5));
        // The start moved afterwards without "Do" being left again.
        type(form->Txtdatod, QStringLiteral("10.05.2007"));
        ds.port.answer(MessageAnswer::ok);
        form->Cmdsave1->click();
        const auto rows = ds.absences(1);
        QCOMPARE(rows.size(), std::size_t(1));
        QCOMPARE(rows[0].datod, QDate(2007, 5, 10));
        QCOMPARE(rows[0].kaldny, 2);
        QCOMPARE(rows[0].pocpra, Decimal(2));
        QCOMPARE(rows[0].pochod, Decimal(16));
        expect_all_answered(ds.port);
    }

    // The counterpart of the test before: the dates did not change after their check, so Save must
    // not count again. The typed 36,5 replaces the proposed 40 and is stored as it is, with the
    // comma read as the decimal sign.
    void counts_typed_over_the_proposed_ones_stand()
    {
        DataSet ds;
        ds.add_employee(with_holiday(1, QStringLiteral("Novák")));
        auto form = absence_form(ds);
        form->Cmdnew1->click();
        choose(form->Cbo1, 3);
        type(form->Txtdatod, QStringLiteral("07.05.2007"));
        type(form->Txtdatdo, QStringLiteral("11.05.2007"));
        type(form->Txtpochod, QStringLiteral("36,5"));
        ds.port.answer(MessageAnswer::ok);
        form->Cmdsave1->click();
        QCOMPARE(ds.absences(1).at(0).pochod, *Decimal::parse(u"36.5"));
        expect_all_answered(ds.port);
    }

    // A refused count changes nothing in the entry, which keeps the proposed 5. The text stays in
    // the box and is selected, so the next typing replaces it.
    void text_in_a_count_is_refused_and_never_counts_as_zero()
    {
        DataSet ds;
        ds.add_employee(with_holiday(1, QStringLiteral("Novák")));
        auto form = absence_form(ds);
        form->Cmdnew1->click();
        choose(form->Cbo1, 3);
        type(form->Txtdatod, QStringLiteral("07.05.2007"));
        type(form->Txtdatdo, QStringLiteral("11.05.2007"));
        ds.port.answer(MessageAnswer::ok);
        form->Txtpocpra->setText(QStringLiteral("pět"));
        // leave() is called directly because its false result is part of what is tested.
        QVERIFY(!form->Txtpocpra->leave());
        QCOMPARE(box_texts(ds.port), QStringList { QStringLiteral("Zadaná hodnota není číslo.") });
        QCOMPARE(form->entry().pocpra, Decimal(5));
        QCOMPARE(form->Txtpocpra->text(), QStringLiteral("pět"));
        QCOMPARE(form->Txtpocpra->selectedText(), QStringLiteral("pět"));
        expect_all_answered(ds.port);
    }

    // There is no 31 February, so the entry keeps the proposed 31 May. Save remains disabled,
    // because no date check has passed yet.
    void a_date_that_is_no_date_is_refused()
    {
        DataSet ds;
        ds.add_employee(with_holiday(1, QStringLiteral("Novák")));
        auto form = absence_form(ds);
        form->Cmdnew1->click();
        ds.port.answer(MessageAnswer::ok);
        form->Txtdatdo->setText(QStringLiteral("31.02.2007"));
        QVERIFY(!form->Txtdatdo->leave());
        QCOMPARE(box_texts(ds.port), QStringList { QStringLiteral("Zadané datum není platné.") });
        QCOMPARE(form->entry().datdo, QDate(2007, 5, 31));
        QVERIFY(!form->Cmdsave1->isEnabled());
        expect_all_answered(ds.port);
    }

    void fits_a_1366_by_768_screen()
    {
        DataSet ds;
        ds.add_employee(with_holiday(1, QStringLiteral("Novák")));
        auto form = absence_form(ds);
        QString why;
        // `why` receives the reason from the check and becomes the message of a failed test.
        QVERIFY2(kiv::testing::fits_work_form_room(*form, &why), qPrintable(why));
        expect_all_answered(ds.port);
    }

    // Uses real focus and key events in place of leave(), to show that the refusal works when the
    // clerk presses Tab: the focus returns to the box and its text is selected.
    void a_refused_date_keeps_the_cursor_and_the_next_typing()
    {
        DataSet ds;
        ds.add_employee(with_holiday(1, QStringLiteral("Novák")));
        auto form = absence_form(ds);
        QApplication::setActiveWindow(form.get());
        // Keyboard focus belongs to the active window, so the test waits for activation before it
        // relies on focusWidget().
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        form->Cmdnew1->click();
        ds.port.answer(MessageAnswer::ok);
        form->Txtdatdo->setFocus(Qt::TabFocusReason);
        // Selects the proposed date so that the keys replace it and are not added to it.
        form->Txtdatdo->selectAll();
        QTest::keyClicks(form->Txtdatdo, QStringLiteral("31.02.2007"));
        QTest::keyClick(form->Txtdatdo, Qt::Key_Tab);
        // Lets events still waiting after the Tab run before the focus is examined.
        QCoreApplication::processEvents();
        QCOMPARE(box_texts(ds.port), QStringList { QStringLiteral("Zadané datum není platné.") });
        QCOMPARE(QApplication::focusWidget(), form->Txtdatdo);
        QCOMPARE(form->Txtdatdo->selectedText(), QStringLiteral("31.02.2007"));
        // The box is not cleared first: typing replaces the selected text. If the selection were
        // lost, the new date would be mixed with the refused one.
        QTest::keyClicks(form->Txtdatdo, QStringLiteral("28.05.2007"));
        QCOMPARE(form->Txtdatdo->text(), QStringLiteral("28.05.2007"));
        QVERIFY(form->Txtdatdo->leave());
        QCOMPARE(form->entry().datdo, QDate(2007, 5, 28));
        expect_all_answered(ds.port);
    }

    // The edit button writes to the table at once, before anything is saved. Cancelling the edit
    // brings back neither the amount nor the mark, so the absence has to be liquidated again.
    void an_edit_clears_the_liquidation_at_once_even_when_cancelled()
    {
        DataSet ds;
        ds.add_employee(with_holiday(1, QStringLiteral("Novák")));
        ds.add_absence(liquidated_sickness());
        auto form = absence_form(ds);
        QCOMPARE(form->Lbllikvidace->text(), QStringLiteral("Zlikvidováno"));
        form->Cmdedit1->click();
        QCOMPARE(form->mode(), Mode::editing);
        // Unlike a new entry, an edit may be saved immediately, as the stored dates need not be
        // left first.
        QVERIFY(form->Cmdsave1->isEnabled());
        auto rows = ds.absences(1);
        QCOMPARE(rows.at(0).kcsabs, Decimal(0));
        QCOMPARE(rows.at(0).prizlik, QString());
        ds.port.answer(MessageAnswer::yes);
        form->Cmdstorno1->click();
        QCOMPARE(form->mode(), Mode::viewing);
        rows = ds.absences(1);
        QCOMPARE(rows.at(0).kcsabs, Decimal(0));
        QCOMPARE(rows.at(0).prizlik, QString());
        QCOMPARE(form->Lbllikvidace->text(), QStringLiteral("Nezlikvidováno"));
        expect_all_answered(ds.port);
    }

    // 2 to 7 May 2007 is 6 calendar days, and the weekend leaves Wednesday, Thursday, Friday and
    // Monday as 4 working days. The kind is not touched and must survive the save, and the
    // correction must not add a second row.
    void an_edit_stores_the_corrected_absence()
    {
        DataSet ds;
        ds.add_employee(with_holiday(1, QStringLiteral("Novák")));
        ds.add_absence(liquidated_sickness());
        auto form = absence_form(ds);
        form->Cmdedit1->click();
        type(form->Txtdatdo, QStringLiteral("07.05.2007"));
        QCOMPARE(form->entry().kaldny, 6);
        ds.port.answer(MessageAnswer::ok);
        form->Cmdsave1->click();
        const auto rows = ds.absences(1);
        QCOMPARE(rows.size(), std::size_t(1));
        QCOMPARE(rows[0].datdo, QDate(2007, 5, 7));
        QCOMPARE(rows[0].kaldny, 6);
        QCOMPARE(rows[0].pocpra, Decimal(4));
        QCOMPARE(rows[0].typabs, QStringLiteral("N"));
        expect_all_answered(ds.port);
    }

    void storno_answered_no_keeps_the_entry()
    {
        DataSet ds;
        ds.add_employee(with_holiday(1, QStringLiteral("Novák")));
        auto form = absence_form(ds);
        form->Cmdnew1->click();
        ds.port.answer(MessageAnswer::no);
        form->Cmdstorno1->click();
        QCOMPARE(ds.port.boxes().at(0).text, QStringLiteral("Stornovat záznam ?"));
        // The second button is the default of this question.
        QCOMPARE(ds.port.boxes().at(0).default_button, 2);
        QCOMPARE(form->mode(), Mode::new_entry);
        expect_all_answered(ds.port);
    }

    // The second argument of add_employee is what sets this employee apart from those of the other
    // tests. The form opens on him as usual; the refusal comes with the New button, and the mode
    // stays viewing.
    void new_for_a_removed_employee_is_refused()
    {
        DataSet ds;
        ds.add_employee(with_holiday(1, QStringLiteral("Novák")), 3);
        auto form = absence_form(ds);
        ds.port.answer(MessageAnswer::ok);
        form->Cmdnew1->click();
        QCOMPARE(box_texts(ds.port),
            QStringList {
                QStringLiteral(" Pozor,zaměstnanec je vyjmutý nebo vyřazený ze stavu ") });
        QCOMPARE(form->mode(), Mode::viewing);
        expect_all_answered(ds.port);
    }

    // Answers No first and Yes afterwards, so that one test shows both that the row stays and that
    // it goes. The question takes its name from nazabs.
    void delete_asks_and_marks_the_absence_deleted()
    {
        DataSet ds;
        ds.add_employee(with_holiday(1, QStringLiteral("Novák")));
        ds.add_absence(liquidated_sickness());
        auto form = absence_form(ds);
        ds.port.answer(MessageAnswer::no);
        form->Cmddelete1->click();
        QCOMPARE(ds.absences(1).size(), std::size_t(1));
        ds.port.answer(MessageAnswer::yes).answer(MessageAnswer::ok);
        form->Cmddelete1->click();
        // The port has kept the question answered No, so it appears twice before the report.
        QCOMPARE(box_texts(ds.port),
            (QStringList { QStringLiteral("Vymazat záznam :Pracovní neschopnost ? "),
                QStringLiteral("Vymazat záznam :Pracovní neschopnost ? "),
                QStringLiteral("Záznam byl vymazán") }));
        QCOMPARE(ds.absences(1).size(), std::size_t(0));
        expect_all_answered(ds.port);
    }

    // Four searches in a row: a known number, an unknown one, zero and a text. The unknown number
    // brings no box, so the list compared at the end has two messages, and employee 2 stays shown
    // from the first search on.
    void find_goes_to_the_employee_of_the_number()
    {
        DataSet ds;
        ds.add_employee(with_holiday(1, QStringLiteral("Novák")));
        ds.add_employee(with_holiday(2, QStringLiteral("Adam")));
        auto form = absence_form(ds);
        ds.port.type(QStringLiteral("2"));
        form->Cmdfind1->click();
        QCOMPARE(ds.port.inputs().at(0).prompt, QStringLiteral("Zadejte číslo zaměstnance: "));
        QCOMPARE(ds.port.inputs().at(0).default_text, QStringLiteral("0"));
        QCOMPARE(form->employee().cprac, 2);
        // Nobody of that number: the employee stays, without a word.
        ds.port.type(QStringLiteral("9"));
        form->Cmdfind1->click();
        QCOMPARE(form->employee().cprac, 2);
        ds.port.type(QStringLiteral("0")).answer(MessageAnswer::ok);
        form->Cmdfind1->click();
        ds.port.type(QStringLiteral("dva")).answer(MessageAnswer::ok);
        form->Cmdfind1->click();
        QCOMPARE(box_texts(ds.port),
            (QStringList { QStringLiteral("Není co hledat"),
                QStringLiteral("Zadaný text „dva“ není číslo zaměstnance.") }));
        QCOMPARE(form->employee().cprac, 2);
        expect_all_answered(ds.port);
    }

    // The first employee has no absence, so the entry is empty and the absence table stands at its
    // end. Moving on must load the second employee and position the table on his row; a further
    // step reports the last record.
    void navigation_loads_the_employee_and_his_first_absence()
    {
        DataSet ds;
        ds.add_employee(with_holiday(1, QStringLiteral("Novák")));
        ds.add_employee(with_holiday(2, QStringLiteral("Adam")));
        Absence a = liquidated_sickness();
        a.cprac = 2;
        ds.add_absence(a);
        auto form = absence_form(ds);
        QCOMPARE(form->entry().typabs, QString()); // no absence of his
        QVERIFY(form->pabs().eof());
        form->Cmdskipplus1->click();
        QCOMPARE(form->employee().cprac, 2);
        QCOMPARE(form->entry().typabs, QStringLiteral("N"));
        QCOMPARE(form->entry().cprac, 2);
        ds.port.answer(MessageAnswer::ok);
        form->Cmdskipplus1->click();
        QCOMPARE(box_texts(ds.port), QStringList { QStringLiteral("Poslední záznam") });
        expect_all_answered(ds.port);
    }

    // The grid lists the absences of both employees, hence two rows. Choosing the second row
    // changes the entry and the liquidation label, while the panel stays on employee 1. Code that
    // needs the owner of the shown absence must not take him from the panel.
    void moving_in_the_grid_shows_its_absence_for_the_panel_employee()
    {
        DataSet ds;
        ds.add_employee(with_holiday(1, QStringLiteral("Novák")));
        ds.add_employee(with_holiday(2, QStringLiteral("Adam")));
        ds.add_absence(liquidated_sickness());
        Absence other = liquidated_sickness();
        other.cprac = 2;
        other.typabs = QStringLiteral("S");
        other.nazabs = QStringLiteral("Školení");
        other.prizlik = QString();
        ds.add_absence(other);
        auto form = absence_form(ds);
        QCOMPARE(form->Lbllikvidace->text(), QStringLiteral("Zlikvidováno"));
        auto* model = form->Grd1->cursor_model();
        QCOMPARE(model->rowCount(), 2);
        // Rows and columns count from 0, so this is the second absence.
        form->Grd1->setCurrentIndex(model->index(1, 1));
        QCOMPARE(form->entry().typabs, QStringLiteral("S"));
        QCOMPARE(form->employee().cprac, 1); // the panel does not follow the grid
        QCOMPARE(form->Txtcprac->text(), QStringLiteral("1"));
        QCOMPARE(form->Lbllikvidace->text(), QStringLiteral("Nezlikvidováno"));
        expect_all_answered(ds.port);
    }

    // The handlers are called directly, since a disabled button ignores click(). Each must refuse
    // by itself with the same text.
    void without_the_right_nothing_can_be_changed()
    {
        DataSet ds;
        ds.add_employee(with_holiday(1, QStringLiteral("Novák")));
        ds.add_absence(liquidated_sickness());
        ds.context->globals.gloprkiv = false;
        auto form = absence_form(ds);
        QVERIFY(!form->Cmdnew1->isEnabled());
        QVERIFY(!form->Cmdedit1->isEnabled());
        QVERIFY(!form->Cmddelete1->isEnabled());
        const QString refusal = QStringLiteral("K této změně nemáte oprávnění. Údaje zůstaly "
                                               "beze změny.");
        ds.port.answer(MessageAnswer::ok).answer(MessageAnswer::ok).answer(MessageAnswer::ok);
        form->Cmdnew1_Click();
        form->Cmdedit1_Click();
        form->Cmddelete1_Click();
        QCOMPARE(box_texts(ds.port), QStringList(3, refusal));
        QCOMPARE(form->mode(), Mode::viewing);
        const auto rows = ds.absences(1);
        QCOMPARE(rows.size(), std::size_t(1));
        // An edit clears these two fields as soon as it starts, so finding 1234 and "A" untouched
        // proves that the right is checked before the clearing.
        QCOMPARE(rows[0].kcsabs, Decimal(1234));
        QCOMPARE(rows[0].prizlik, QStringLiteral("A"));
        expect_all_answered(ds.port);
    }
};

QTEST_MAIN(TstPnemoc)
#include "tst_pnemoc.moc"
