// The forms of the payroll inputs offscreen over a small data set: the code list of health
// insurers, the profit shares, the advances and the payroll data form with the deletion of an
// employee; their messages only after real stores, their rights, and other PCs at work.
#include "inputs/core/employee_deletion.h"
#include "inputs/forms/inputs_forms.h"
#include "inputs/forms/mzudaje.h"
#include "inputs/forms/podilhv.h"
#include "inputs/forms/zalohy.h"
#include "inputs/forms/zdrpoj.h"
#include "libs/work_area.h"
#include "menu/form_registry.h"
#include "tests/inputs/inputs_fixture.h"

#include <QPointer>

using namespace inputs_fixture;
using namespace kiv::inputs::forms;

namespace {

// Numbers go to the tables as Decimal, so stored and expected values are compared in the same
// type.
Value num(int n)
{
    return Value(Decimal(n));
}

// Setting the text alone is not leaving the box. The forms check a typed value and bring their
// lists into line on leave(), so a refusal is already in the port when this returns.
void type(EntryBox* box, const QString& text)
{
    box->setText(text);
    box->leave();
}

// Qt emits activated only when a user picks a line, not for setCurrentIndex, so it is emitted by
// hand. Without it the form would not take the choice over.
void choose(kiv::libs::cbo* box, int index)
{
    box->setCurrentIndex(index);
    emit box->activated(index);
}

void insurers(DataSet& ds)
{
    ds.add("zdpoj", { { "kod", "211" }, { "popis", "ZPMV" } });
    ds.add("zdpoj", { { "kod", "111" }, { "popis", "VZP" } });
}

} // namespace

// Each test builds its own DataSet and queues the clerk's answers in ds.port before the click that
// raises the boxes, in the order in which they will come up. expect_all_answered at the end then
// compares what was queued with what was asked. A form on the stack is declared after its DataSet,
// so it is destroyed first, while the tables still exist.
class TstInputForms : public QObject
{
    Q_OBJECT
private slots:
    // --- the openers ---------------------------------------------------------------------
    void in_month_13_only_the_forms_without_the_guard_open()
    {
        DataSet ds;
        // The period has to be changed before the forms are registered and run. The month is its
        // first two digits, here 13.
        ds.exec("update minfo set obsah1 = '132007' where klic = 'VO'");
        ds.add_employee(1, "Jan", "Novák");
        kiv::menu::FormRegistry registry(ds.port);
        registry.set_open_forms_source([] { return QStringList(); });
        register_inputs_forms(registry, *ds.context);
        // A guarded form tells the clerk why and is not created, so there is no work form to find
        // under its name.
        for (const char* name : { "zalohy", "trv_srazky" }) {
            ds.port.answer(MessageAnswer::ok);
            registry.run(QString::fromLatin1(name));
            QCOMPARE(box_texts(ds.port).last(),
                QStringLiteral("Nelze nic provádět aktuální měsíc je :13"));
            QVERIFY(!kiv::libs::find_work_form(QString::fromLatin1(name)));
        }
        for (const char* name : { "mzudaje", "zdrpoj", "podilhv" }) {
            QVERIFY(registry.available(QString::fromLatin1(name)));
            registry.run(QString::fromLatin1(name));
            // The registry created this form, so the test finds it by name and deletes it itself
            // before the DataSet goes.
            QPointer<kiv::libs::BaseForm> form
                = kiv::libs::find_work_form(QString::fromLatin1(name));
            QVERIFY2(form, name);
            delete form.data();
        }
        expect_all_answered(ds.port);
    }

    // --- health insurers ---------------------------------------------------------------------
    void a_new_insurer_is_added_once()
    {
        DataSet ds;
        insurers(ds);
        zdrpoj form;
        form.show();
        QCOMPARE(form.windowTitle(), QStringLiteral("Číselník zdravotních pojišťoven"));
        QCOMPARE(form.table().text(u"kod"), QStringLiteral("111"));
        QVERIFY(form.Cmdnew1->isEnabled());
        form.Cmdnew1->click();
        QCOMPARE(form.edit_window()->windowTitle(), QStringLiteral("Přidání nového záznamu"));
        QVERIFY(!form.Cmdedit1->isEnabled());
        // The spaces must not hide the duplicate: the message names 111 without them. After the
        // refusal the window stays open, and the clerk can correct the code in place.
        form.edit_window()->Txtkod->setText(" 111 ");
        form.edit_window()->Txtpopis->setText("Jiná");
        ds.port.answer(MessageAnswer::ok);
        form.edit_window()->Cmdsave1->click();
        QVERIFY(form.edit_window()->isVisible());
        form.edit_window()->Txtkod->setText(" 205 ");
        form.edit_window()->Txtpopis->setText(" ČPZP ");
        ds.port.answer(MessageAnswer::ok);
        form.edit_window()->Cmdsave1->click();
        QCOMPARE(
            box_texts(ds.port), (QStringList { "Kód: 111 již existuje", "Záznam byl přidán" }));
        QVERIFY(!form.edit_window()->isVisible());
        // The row is found under '205' and its name has no spaces, so both texts were trimmed
        // before the store.
        QCOMPARE(ds.rows("zdpoj", "kod = '205'").first().value("popis"), Value("ČPZP"));
        expect_all_answered(ds.port);
    }

    void correcting_an_insurer_another_pc_deleted_says_so()
    {
        DataSet ds;
        insurers(ds);
        zdrpoj form;
        form.show();
        form.Cmdedit1->click();
        QVERIFY(form.edit_window()->Txtkod->isReadOnly());
        // Stands for another PC: the row disappears after the edit window has read it and before
        // the clerk saves.
        ds.exec("delete from zdpoj where kod = '111'");
        form.edit_window()->Txtpopis->setText("Nový název");
        ds.port.answer(MessageAnswer::ok);
        form.edit_window()->Cmdsave1->click();
        QCOMPARE(ds.port.boxes().size(), std::size_t(1));
        QVERIFY(ds.port.boxes().front().text.contains(u"vymazal jiný uživatel"));
        // 211 alone is left. The correction must not bring the deleted 111 back as a new row.
        QCOMPARE(ds.rows("zdpoj").size(), 1);
        // "Nový" afterwards has an editable code box.
        QVERIFY(!form.edit_window()->isVisible());
        form.Cmdnew1->click();
        QVERIFY(!form.edit_window()->Txtkod->isReadOnly());
        expect_all_answered(ds.port);
    }

    void deleting_an_insurer_in_use_asks_first()
    {
        DataSet ds;
        insurers(ds);
        ds.add_employee(1, "Jan", "Novák", { { "kodpoj", "111" }, { "pojistovna", "VZP" } });
        ds.add_employee(2, "Eva", "Malá", { { "kodpoj", "111" } });
        zdrpoj form;
        form.show();
        // The box about the employees comes first, and "no" ends the deletion there, before the
        // question about the record itself.
        ds.port.answer(MessageAnswer::no);
        form.Cmddelete1->click();
        QVERIFY(box_texts(ds.port).first().contains(u"zaměstnanců: 2"));
        QCOMPARE(ds.port.boxes().front().default_button, 2);
        QCOMPARE(ds.rows("zdpoj").size(), 2);
        // The first "yes" accepts that two employees use the insurer, the second confirms the
        // deletion.
        ds.port.answer(MessageAnswer::yes).answer(MessageAnswer::yes);
        form.Cmddelete1->click();
        QCOMPARE(box_texts(ds.port).last(), QStringLiteral("Vymazat záznam :VZP ? "));
        QCOMPARE(ds.rows("zdpoj").size(), 1);
        // The deletion stays within the code list: the employees keep the code 111, although the
        // list no longer has it.
        QCOMPARE(ds.employee_value(1, "kodpoj"), Value("111"));
        expect_all_answered(ds.port);
    }

    void without_the_code_list_right_the_insurers_are_only_shown()
    {
        // The first argument is the payroll right, the second the code list right.
        DataSet ds(true, false);
        insurers(ds);
        zdrpoj form;
        form.show();
        QVERIFY(!form.Cmdnew1->isEnabled());
        QVERIFY(!form.Cmdedit1->isEnabled());
        QVERIFY(!form.Cmddelete1->isEnabled());
        // A click on a disabled button does nothing in Qt, so the handler is called directly. It
        // has to test the right itself and leave the edit window shut.
        form.Cmdnew1_Click();
        QVERIFY(!form.edit_window()->isVisible());
        expect_all_answered(ds.port);
    }

    // --- profit shares -----------------------------------------------------------------------
    void the_profit_shares_are_cleared_and_then_told()
    {
        DataSet ds;
        ds.add_employee(1, "Jan", "Novák", { { "zalhv", num(100) } });
        // Eva has a nonzero ukon_pv and is cleared like the others; the reset makes no exception
        // for it.
        ds.add_employee(2, "Eva", "Malá", { { "zalhv", num(300) }, { "ukon_pv", num(1) } });
        podilhv form;
        form.show();
        // "No" must leave the 100 as it was. The same button then asks again.
        ds.port.answer(MessageAnswer::no);
        form.Cmdzalohy->click();
        QCOMPARE(ds.employee_value(1, "zalhv"), num(100));
        ds.port.answer(MessageAnswer::yes);
        form.Cmdzalohy->click();
        QCOMPARE(ds.port.boxes().back().text,
            QStringLiteral("Chcete opravdu vymazat zálohy podílů na HV ?"));
        QCOMPARE(ds.port.boxes().back().default_button, 2);
        QVERIFY(ds.port.boxes().back().destructive);
        for (int cprac : { 1, 2 }) {
            QCOMPARE(ds.employee_value(cprac, "zalhv"), num(0));
            // Besides the amount set to 0, the reset sets prizhv to 1 for each employee.
            QCOMPARE(ds.employee_value(cprac, "prizhv"), num(1));
        }
        // "Vymazáno" is a wait window and not a box, so no answer is queued for it. Being the last
        // event, it comes after the question.
        QCOMPARE(ds.port.events().back().kind, kiv::testing::PortEvent::Kind::show_wait);
        QCOMPARE(ds.port.events().back().text, QStringLiteral("Vymazáno"));
        expect_all_answered(ds.port);
    }

    void vymazano_follows_only_a_store_that_went_through()
    {
        DataSet ds;
        ds.add_employee(1, "Jan", "Novák", { { "doplhv", num(100) } });
        ds.add_employee(2, "Eva", "Malá", { { "doplhv", num(200) } });
        podilhv form;
        form.show();
        Session other = ds.session("PC2");
        Cursor kmen = other.open("kmen");
        // The lock is on the last employee, Eva, so that Jan's row could still be written. His 100
        // must stay nevertheless: the reset is stored for all employees or for none.
        QVERIFY(kmen.last());
        QVERIFY(kmen.lock());
        // "Yes" to the question, then "ok" to the message that the changes will not be stored.
        ds.port.answer(MessageAnswer::yes).answer(MessageAnswer::ok);
        form.Cmddoplatky->click();
        QVERIFY(box_texts(ds.port).last().contains(u"Změny nebudou uloženy."));
        for (const auto& e : ds.port.events())
            QVERIFY(e.kind != kiv::testing::PortEvent::Kind::show_wait);
        QCOMPARE(ds.employee_value(1, "doplhv"), num(100));
        QCOMPARE(ds.employee_value(2, "doplhv"), num(200));
        other.close();
        expect_all_answered(ds.port);
    }

    void clearing_the_profit_shares_needs_the_payroll_right()
    {
        DataSet ds(false);
        ds.add_employee(1, "Jan", "Novák", { { "doplhv", num(100) } });
        podilhv form;
        form.show();
        QVERIFY(!form.Cmddoplatky->isEnabled());
        // Two answers, because the question is put first and the missing right is told after it.
        ds.port.answer(MessageAnswer::yes).answer(MessageAnswer::ok);
        // Goes round the disabled button to show that reset tests the right itself.
        form.reset(kiv::inputs::ProfitShareReset::final_payments);
        QCOMPARE(box_texts(ds.port).last(), QString::fromUtf16(kiv::personnel::no_right_text));
        QCOMPARE(ds.employee_value(1, "doplhv"), num(100));
        expect_all_answered(ds.port);
    }

    // --- advances ------------------------------------------------------------------------------
    void every_changed_advance_is_stored_whichever_row_is_current()
    {
        DataSet ds;
        // The current (first) row already has its standing advance.
        ds.add_employee(1, "Jan", "Novák", { { "zaltrv", num(1000) }, { "zalmes", num(1000) } });
        // Processing copies the standing advance zaltrv into zalmes, so Eva's row is the one that
        // changes: from nothing to 2000. A store of the current row alone would miss her, as Jan
        // already has 1000 in both.
        ds.add_employee(2, "Eva", "Malá", { { "zaltrv", num(2000) } });
        zalohy form;
        form.show();
        QVERIFY(form.Cmdzprac->isEnabled());
        ds.port.answer(MessageAnswer::yes).answer(MessageAnswer::ok);
        form.Cmdzprac->click();
        QCOMPARE(box_texts(ds.port),
            (QStringList { "Zpracovat zálohy na tento měsíc ?", "Zpracování ok" }));
        QCOMPARE(ds.employee_value(2, "zalmes"), num(2000));
        expect_all_answered(ds.port);
    }

    void the_advance_batch_reports_another_pcs_change_instead_of_success()
    {
        DataSet ds;
        ds.add_employee(1, "Jan", "Novák", { { "zaltrv", num(1000) } });
        ds.add_employee(2, "Eva", "Malá", { { "zaltrv", num(2000) } });
        zalohy form;
        form.show();
        // The clerk types an advance for Eva, then processes the month while another PC changes
        // Eva's advance.
        form.Cmdedit->click();
        QVERIFY(form.editing());
        // Moves the form's own cursor from Jan to Eva, so the 700 typed next belongs to her.
        QVERIFY(form.kmen().next());
        type(form.Txtzalmes, "700");
        // The hook runs while a box is up. The other PC's 555 therefore arrives after the form has
        // read and edited Eva's row and before the batch is stored.
        ds.port.on_box = [&ds](const kiv::common::MessageRequest&) {
            ds.exec("update kmen set zalmes = num(555) where cprac = num(2)");
        };
        // "Yes" starts the processing; "no" declines to write over the other PC's change.
        ds.port.answer(MessageAnswer::yes).answer(MessageAnswer::no);
        form.Cmdzprac->click();
        const QStringList texts = box_texts(ds.port);
        QVERIFY(!texts.contains("Zpracování ok"));
        QVERIFY(texts.last().contains(u"změněna jiným uživatelem"));
        // Jan's row had no conflict, yet his 1000 is not stored either: one refused row drops the
        // whole batch. Eva keeps the other PC's 555 and neither the typed 700 nor the 2000.
        QCOMPARE(ds.employee_value(1, "zalmes"), num(0));
        QCOMPARE(ds.employee_value(2, "zalmes"), num(555));
        expect_all_answered(ds.port);
    }

    void a_negative_advance_is_refused_and_the_edit_stored()
    {
        DataSet ds;
        ds.add_employee(1, "Jan", "Novák");
        zalohy form;
        form.show();
        QVERIFY(form.Txtzalmes->isReadOnly());
        // One button serves both ways: the first click opens the box for typing and renames the
        // button to "Uložit", the second stores and gives it the old name back.
        form.Cmdedit->click();
        QCOMPARE(form.Cmdedit->text(), QStringLiteral("Uložit"));
        ds.port.answer(MessageAnswer::ok);
        // The refusal comes on leaving the box, before any store, so its answer has to be queued
        // before the typing.
        type(form.Txtzalmes, "-100");
        QVERIFY(box_texts(ds.port).last().contains(u"záporná"));
        type(form.Txtzalmes, "1500");
        // The refused -100 does not end the edit; the 1500 typed after it is what the table
        // receives.
        form.Cmdedit->click();
        QCOMPARE(form.Cmdedit->text(), QStringLiteral("Editace záloh"));
        QCOMPARE(ds.employee_value(1, "zalmes"), num(1500));
        expect_all_answered(ds.port);
    }

    void advances_typed_and_not_yet_stored_are_stored_as_the_form_closes()
    {
        DataSet ds;
        ds.add_employee(1, "Jan", "Novák");
        {
            // The inner block destroys the form before the table is read, so the value found there
            // was stored by the closing. No answer is queued, as the closing stores without a
            // question.
            zalohy form;
            form.show();
            form.Cmdedit->click();
            type(form.Txtzalmes, "800");
            form.Cmdclose1->click();
        }
        QCOMPARE(ds.employee_value(1, "zalmes"), num(800));
        expect_all_answered(ds.port);
    }

    void the_lists_of_advances_go_to_the_print()
    {
        DataSet ds;
        ds.add_employee(1, "Jan", "Novák", { { "mistvyp", "U" }, { "zalmes", num(1000) } });
        QString layout;
        QVariantMap values;
        int rows = -1;
        ResultSet printed;
        const zalohy::Print keep = zalohy::print;
        zalohy::print = [&](QWidget*, const ResultSet& r, const QString& l, const QVariantMap& v) {
            rows = r.row_count();
            printed = r;
            layout = l;
            values = v;
        };
        zalohy form;
        form.show();
        // The answer chooses between two lists: "yes" gives the one with Jan, who has mistvyp "U",
        // and "no" one that is empty here.
        ds.port.answer(MessageAnswer::yes);
        form.Cmdprint1->click();
        QCOMPARE(ds.port.boxes().back().default_button, 1);
        QCOMPARE(layout, QStringLiteral("ZALO"));
        QCOMPARE(rows, 1);
        QCOMPARE(values.value("obdobi").toString(), QStringLiteral("05/2007"));
        // An advance of 1000 gives 1 in the column p1000.
        QCOMPARE(printed.value(0, "p1000"), Value(1));
        // -1 cannot be a number of rows, so if it is still there after the click, print was not
        // called.
        rows = -1;
        ds.port.answer(MessageAnswer::no).answer(MessageAnswer::ok);
        form.Cmdprint1->click();
        QCOMPARE(box_texts(ds.port).last(), QStringLiteral("Není co tisknout "));
        QCOMPARE(rows, -1);
        zalohy::print = keep;
        expect_all_answered(ds.port);
    }

    // --- payroll data --------------------------------------------------------------------------
    void the_payroll_data_are_checked_asked_and_stored()
    {
        DataSet ds;
        insurers(ds);
        // The spaces around "Jan" are there for the window title, which has to trim them.
        ds.add_employee(1, " Jan ", "Novák", { { "hod_end", num(40) } });
        mzudaje form;
        form.show();
        QCOMPARE(form.windowTitle(), QStringLiteral("Mzdové údaje - Jan Novák"));
        QVERIFY(!form.Cmdsave1->isEnabled());
        form.Cmdedit1->click();
        QVERIFY(form.editing());
        QCOMPARE(form.Pgf1->currentIndex(), 1);
        QVERIFY(form.box("mistvyp")->isReadOnly());
        // hod_end stays read-only even during the edit, while zakmzdat opens for typing.
        QVERIFY(form.box("hod_end")->isReadOnly());
        QVERIFY(!form.box("zakmzdat")->isReadOnly());
        QVERIFY(!form.Cmdclose1->isEnabled());
        // No place of payment yet.
        ds.port.answer(MessageAnswer::ok);
        // Save runs its checks before it asks anything: the place of payment first, then the
        // insurer. A failed check gives a message and leaves the edit open, so the same click can
        // be repeated after each correction.
        form.Cmdsave1->click();
        QCOMPARE(box_texts(ds.port).last(), QStringLiteral("Nepřípustná hodnota v místě výplaty "));
        choose(form.Cbomistvyp, 4);
        QCOMPARE(form.box("mistvyp")->text(), QStringLiteral("PK"));
        type(form.box("zakmzdat"), "25000");
        // Set from code, the text gets into the read-only box. It must not reach the table, where
        // hod_end is still 40 at the end.
        type(form.box("hod_end"), "150");
        // An insurer typed by hand that is not in the list.
        type(form.box("kodpoj"), "999");
        ds.port.answer(MessageAnswer::ok);
        form.Cmdsave1->click();
        QVERIFY(box_texts(ds.port).last().contains(u"999"));
        choose(form.Cbopoj, 1);
        QCOMPARE(form.box("kodpoj")->text(), QStringLiteral("211"));
        QCOMPARE(form.box("pojistovna")->text(), QStringLiteral("ZPMV"));
        // Both checks pass now, so the one box left is the question whether to store.
        ds.port.answer(MessageAnswer::yes);
        form.Cmdsave1->click();
        QCOMPARE(box_texts(ds.port).last(), QStringLiteral("Uložit záznam ?"));
        QVERIFY(!form.editing());
        QCOMPARE(ds.employee_value(1, "mistvyp"), Value("PK"));
        QCOMPARE(ds.employee_value(1, "zakmzdat"), num(25000));
        QCOMPARE(ds.employee_value(1, "kodpoj"), Value("211"));
        QCOMPARE(ds.employee_value(1, "hod_end"), num(40));
        expect_all_answered(ds.port);
    }

    void the_lists_follow_the_employee_on_screen()
    {
        DataSet ds;
        insurers(ds);
        ds.add("zdpoj", { { "kod", "201" }, { "popis", "VoZP" } });
        ds.add_employee(1, "Jan", "Novák", { { "mistvyp", "U" }, { "kodpoj", "201" } });
        ds.add_employee(2, "Eva", "Malá");
        // Reads both lists at once, so that each step below compares them as a pair.
        const auto lists = [](mzudaje& form) {
            return QStringList { form.Cbomistvyp->currentText(), form.Cbopoj->currentText() };
        };
        {
            mzudaje form;
            form.show();
            QCOMPARE(lists(form), (QStringList { "U-Banka", "201  VoZP" }));
            // Eva has neither code. The lists must fall back to the prompt and the empty line and
            // not keep Jan's choice.
            form.Cmdskipplus1->click();
            QCOMPARE(lists(form), (QStringList { "Místo výplaty", "" }));
            form.Cmdedit1->click();
            choose(form.Cbomistvyp, 1);
            // Typed and not chosen: the list has to follow the box just as the box follows the
            // list.
            type(form.box("kodpoj"), "111");
            QCOMPARE(lists(form), (QStringList { "P-Pošta", "111  VZP" }));
            // A code the list does not hold leaves its empty line.
            type(form.box("kodpoj"), "999");
            QCOMPARE(form.Cbopoj->currentIndex(), 0);
            choose(form.Cbopoj, 1);
            QCOMPARE(form.box("kodpoj")->text(), QStringLiteral("211"));
            // The prompt changes nothing, and the list goes back to the value.
            choose(form.Cbomistvyp, 0);
            QCOMPARE(lists(form), (QStringList { "P-Pošta", "211  ZPMV" }));
            ds.port.answer(MessageAnswer::yes);
            form.Cmdsave1->click();
            QVERIFY(!form.editing());
            QCOMPARE(lists(form), (QStringList { "P-Pošta", "211  ZPMV" }));
            form.Cmdskipminus1->click();
            QCOMPARE(lists(form), (QStringList { "U-Banka", "201  VoZP" }));
            // A cancelled edit shows the stored codes again.
            form.Cmdedit1->click();
            choose(form.Cbomistvyp, 4);
            // Answers the question about giving up the edit; the place of payment chosen just
            // before is dropped.
            ds.port.answer(MessageAnswer::yes);
            form.Cmdstorno1->click();
            QCOMPARE(lists(form), (QStringList { "U-Banka", "201  VoZP" }));
        }
        // A new form starts at the first employee with his codes already in the lists. The last
        // one shows what was stored for Eva, now read from the table.
        mzudaje again;
        again.show();
        QCOMPARE(lists(again), (QStringList { "U-Banka", "201  VoZP" }));
        again.Cmdbottom1->click();
        QCOMPARE(lists(again), (QStringList { "P-Pošta", "211  ZPMV" }));
        expect_all_answered(ds.port);
    }

    void after_a_refused_store_the_stored_values_are_shown()
    {
        DataSet ds;
        ds.add_employee(1, "Jan", "Novák", { { "mistvyp", "U" }, { "zakmzdat", num(20000) } });
        mzudaje form;
        form.show();
        form.Cmdedit1->click();
        type(form.box("zakmzdat"), "30000");
        Session other = ds.session("PC2");
        Cursor kmen = other.open("kmen");
        // A newly opened cursor stands on the first row, which is the only employee here, so this
        // locks the very record being edited.
        QVERIFY(kmen.lock());
        ds.port.answer(MessageAnswer::yes).answer(MessageAnswer::ok);
        form.Cmdsave1->click();
        QVERIFY(box_texts(ds.port).last().contains(u"Změny nebudou uloženy."));
        QVERIFY(!form.editing());
        // The edit ends with the refusal, and the box goes back from 30000 to the stored 20000.
        // The thousands are separated by a non-breaking space, so an ordinary one would not match.
        QCOMPARE(form.box("zakmzdat")->text(), QStringLiteral("20\u00A0000,00"));
        QCOMPARE(ds.employee_value(1, "zakmzdat"), num(20000));
        other.close();
        expect_all_answered(ds.port);
    }

    void another_pcs_change_meanwhile_is_put_to_the_clerk()
    {
        DataSet ds;
        ds.add_employee(1, "Jan", "Novák", { { "mistvyp", "U" }, { "zakmzdat", num(20000) } });
        mzudaje form;
        form.show();
        form.Cmdedit1->click();
        type(form.box("zakmzdat"), "30000");
        // Here the row is changed and not locked, so the clerk gets a question and not a bare
        // message.
        ds.exec("update kmen set zakmzdat = num(25000) where cprac = num(1)");
        // "Yes" to storing, "no" to writing over the other PC's value.
        ds.port.answer(MessageAnswer::yes).answer(MessageAnswer::no);
        form.Cmdsave1->click();
        QVERIFY(box_texts(ds.port).last().contains(u"změněna jiným uživatelem"));
        QCOMPARE(ds.employee_value(1, "zakmzdat"), num(25000));
        // After the "no" the form shows the other PC's 25000, neither its own 30000 nor the 20000
        // it had read at first.
        QCOMPARE(form.box("zakmzdat")->text(), QStringLiteral("25\u00A0000,00"));
        expect_all_answered(ds.port);
    }

    void an_employee_is_deleted_with_all_his_data_after_two_questions()
    {
        DataSet ds;
        ds.add_employee(1, "Jan", "Novák");
        ds.add_employee(2, "Eva", "Malá");
        ds.add("ptrv", { { "cprac", num(1) } });
        ds.add("pabs", { { "cprac", num(1) } });
        mzudaje form;
        form.show();
        // The first "yes" is not enough: a "no" to the second question leaves everything in place.
        ds.port.answer(MessageAnswer::yes).answer(MessageAnswer::no);
        form.Cmddelete1->click();
        QCOMPARE(box_texts(ds.port),
            (QStringList { kiv::inputs::deletion_first_question(), "OPRAVDU VYMAZAT ???" }));
        QCOMPARE(ds.count("kmen", 1), 1);
        // Another PC holds his deduction: nothing goes.
        Session other = ds.session("PC2");
        Cursor ptrv = other.open("ptrv");
        QVERIFY(ptrv.lock());
        // Both questions are asked before the lock is met, hence a third answer for the message,
        // which names the table ptrv.
        ds.port.answer(MessageAnswer::yes).answer(MessageAnswer::yes).answer(MessageAnswer::ok);
        form.Cmddelete1->click();
        QVERIFY(box_texts(ds.port).last().contains(u"ptrv"));
        QCOMPARE(ds.count("kmen", 1), 1);
        // pabs was not locked, yet its row stays: the employee goes from all the tables together
        // or from none.
        QCOMPARE(ds.count("pabs", 1), 1);
        QCOMPARE(form.kmen().integer(u"cprac"), 1);
        other.close();
        ds.port.answer(MessageAnswer::yes).answer(MessageAnswer::yes);
        form.Cmddelete1->click();
        QCOMPARE(ds.count("kmen", 1), 0);
        QCOMPARE(ds.count("ptrv", 1), 0);
        QCOMPARE(ds.count("pabs", 1), 0);
        // The form moves on to the employee who remains, and the title follows.
        QCOMPARE(form.kmen().integer(u"cprac"), 2);
        QCOMPARE(form.windowTitle(), QStringLiteral("Mzdové údaje - Eva Malá"));
        expect_all_answered(ds.port);
    }

    void without_the_payroll_right_the_data_are_only_shown()
    {
        DataSet ds(false);
        ds.add_employee(1, "Jan", "Novák");
        mzudaje form;
        form.show();
        QVERIFY(!form.Cmdedit1->isEnabled());
        QVERIFY(!form.Cmddelete1->isEnabled());
        // The handler is called past the disabled button. No answers are queued: without the right
        // it must stop before the first question.
        form.Cmddelete1_Click();
        QCOMPARE(ds.count("kmen", 1), 1);
        expect_all_answered(ds.port);
    }

    void the_law_link_opens_its_page()
    {
        DataSet ds;
        ds.add_employee(1, "Jan", "Novák");
        QString opened;
        const auto keep = mzudaje::open_address;
        // Stands in for the opening of the page, so that no browser starts; true reports success
        // to the form.
        mzudaje::open_address = [&opened](const QString& a) {
            opened = a;
            return true;
        };
        mzudaje form;
        form.show();
        form.Cmdodkaz->click();
        // Put back before the comparison, because a failed QCOMPARE leaves the test at once and
        // the static member would keep a lambda that refers to a dead local.
        mzudaje::open_address = keep;
        QCOMPARE(opened, kiv::inputs::labour_law_page);
    }

    void the_find_takes_the_text_as_a_value()
    {
        DataSet ds;
        ds.add_employee(1, "Jan", "Novák");
        ds.add_employee(12, "Eva", "Malá");
        mzudaje form;
        form.show();
        choose(form.Cbo1, 0);
        ds.port.type("12");
        form.Cmdfind1->click();
        QCOMPARE(form.kmen().integer(u"cprac"), 12);
        choose(form.Cbo1, 2);
        // Pasted into the condition as it stands, the quote would end the text and 1=1 would match
        // the first row. As a plain value it matches nobody, so the clerk is told that nothing was
        // found.
        ds.port.type("x' or 1=1 --").answer(MessageAnswer::ok);
        form.Cmdfind1->click();
        QVERIFY(box_texts(ds.port).last().contains(u"nebyl nalezen"));
        expect_all_answered(ds.port);
    }
};

// The forms are widgets and need the full QApplication, unlike the tests of the bare rules.
QTEST_MAIN(TstInputForms)
#include "tst_input_forms.moc"
