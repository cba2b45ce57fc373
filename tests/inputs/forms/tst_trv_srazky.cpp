// The standing deductions form offscreen: the list of the shown employee's deductions, Edit and
// Delete on the selected row of his, the checks of Save (kind, start month, amount, account), its
// confirmation only after a real store, the right and the month-13 guard.
#include "inputs/forms/trv_srazky.h"
#include "tests/inputs/inputs_fixture.h"

using namespace inputs_fixture;
using namespace kiv::inputs::forms;

namespace {

// Wraps the int in a Decimal, so the result compares directly with what numeric columns such as
// mes and zbyvapu return.
Value num(int n)
{
    return Value(Decimal(n));
}

// Replaces the whole text and then leaves the box, so a value counts as a finished entry rather
// than as single keystrokes.
void type(EntryBox* box, const QString& text)
{
    box->setText(text);
    box->leave();
}

// In Qt setCurrentIndex() does not emit activated(), which is kept for a user's choice. The signal
// is therefore emitted by hand; without it a handler connected to activated() would not run.
void choose(kiv::libs::cbo* box, int index)
{
    box->setCurrentIndex(index);
    emit box->activated(index);
}

// Eva's row goes in before Jan's although her number is higher. A list that ignored cprac would
// thus show two rows, or Půjčka for Jan, and the first test would notice.
void staff(DataSet& ds)
{
    ds.add_employee(1, "Jan", "Novák");
    ds.add_employee(2, "Eva", "Malá");
    ds.add("ptrv",
        { { "cprac", num(2) }, { "typsr", "P" }, { "nazsr", "Půjčka" }, { "mes", num(500) } });
    ds.add("ptrv",
        { { "cprac", num(1) }, { "typsr", "S" }, { "nazsr", "Spoření" }, { "mes", num(100) } });
}

} // namespace

// Each test declares its DataSet before the form, so the form is destroyed first and does not
// outlive the data and the message port. Answers are queued before the click that needs them,
// because the box is answered while click() is still running.
class TstTrvSrazky : public QObject
{
    Q_OBJECT
private slots:
    void the_list_holds_the_shown_employees_deductions_and_edit_acts_on_his_own()
    {
        DataSet ds;
        staff(ds);
        trv_srazky form;
        form.show();
        QCOMPARE(form.windowTitle(), QStringLiteral("Trvalé srážky"));
        QCOMPARE(form.Txtjmeno->text(), QStringLiteral("Novák Jan"));
        QCOMPARE(form.ptrv().rows().size(), 1);
        QCOMPARE(form.Grd1->cursor_model()->rowCount(), 1);
        QCOMPARE(form.entry().values.nazsr, QStringLiteral("Spoření"));
        // Eva's loan is not in the list while Jan is shown.
        QCOMPARE(form.ptrv().integer(u"cprac"), 1);
        form.Cmdskipplus1->click();
        QCOMPARE(form.Txtjmeno->text(), QStringLiteral("Malá Eva"));
        QCOMPARE(form.ptrv().rows().size(), 1);
        QCOMPARE(form.entry().values.nazsr, QStringLiteral("Půjčka"));
        form.Cmdedit1->click();
        type(form.box("mes"), "700");
        // The employee stays while a deduction is entered.
        QVERIFY(!form.Cmdskipminus1->isEnabled() && !form.Cmdfind1->isEnabled());
        // Called directly because click() on a disabled button does nothing in Qt. This checks
        // that the navigation itself also refuses to move during entry.
        form.navigate(form.Cmdtop1);
        QCOMPARE(form.Txtjmeno->text(), QStringLiteral("Malá Eva"));
        ds.port.answer(MessageAnswer::ok);
        // click() does not move the focus, so it is put on Save first, as a real mouse or keyboard
        // user would have it.
        form.Cmdsave1->setFocus(Qt::OtherFocusReason);
        form.Cmdsave1->click();
        QCOMPARE(box_texts(ds.port), QStringList { "Záznam uložen" });
        // Not on "Vymazat", which follows the save and its storno.
        QCOMPARE(form.focusWidget(), static_cast<QWidget*>(form.Grd1));
        QCOMPARE(ds.rows("ptrv", "cprac = num(2)").first().value("mes"), num(700));
        // Jan's amount is still 100, so the update reached Eva's row alone.
        QCOMPARE(ds.rows("ptrv", "cprac = num(1)").first().value("mes"), num(100));
        expect_all_answered(ds.port);
    }

    void another_pcs_change_meanwhile_is_put_to_the_clerk()
    {
        DataSet ds;
        staff(ds);
        trv_srazky form;
        form.show();
        form.Cmdedit1->click();
        type(form.box("mes"), "150");
        // The row changes after Edit has read it: the form started from 100, the clerk typed 150
        // and the table now holds 120.
        ds.exec("update ptrv set mes = num(120) where cprac = num(1)");
        ds.port.answer(MessageAnswer::no);
        form.Cmdsave1->click();
        QVERIFY(box_texts(ds.port).last().contains(u"změněna jiným uživatelem"));
        QCOMPARE(ds.rows("ptrv", "cprac = num(1)").first().value("mes"), num(120));
        // After the answer no, the typed 150 is dropped and the box shows the 120 from the table.
        QCOMPARE(form.box("mes")->text(), QStringLiteral("120"));
        expect_all_answered(ds.port);
    }

    void a_new_deduction_is_checked_and_stored()
    {
        DataSet ds;
        staff(ds);
        trv_srazky form;
        form.show();
        form.Cmdnew1->click();
        QVERIFY(form.entering());
        QVERIFY(!form.Cmdnew1->isEnabled());
        ds.port.answer(MessageAnswer::ok);
        form.Cmdsave1->click();
        QCOMPARE(box_texts(ds.port).last(), QStringLiteral("Není vyplněn typ trvalé srážky"));
        choose(form.Cbotyp, 13); // E...Exekuce
        QVERIFY(!form.box("zbyvapu")->isReadOnly());
        QVERIFY(form.Cboexekuce->isEnabled());
        choose(form.Cboexekuce, 2);
        QCOMPARE(form.box("exekuce_t")->text(), QStringLiteral("Přednostní"));
        type(form.box("zbyvapu"), "20000");
        // Month 13 fits the pattern but is out of range. A single answer is queued, so the amount
        // question must not come before this check.
        type(form.box("datod"), "13/2007");
        ds.port.answer(MessageAnswer::ok);
        form.Cmdsave1->click();
        QVERIFY(box_texts(ds.port).last().contains(u"MM/RRRR"));
        type(form.box("datod"), "11/2007");
        // By the Czech modulo 11 rule the weighted sum is 4*1 + 2*2 + 1*4 = 12, which 11 does not
        // divide.
        type(form.box("cisuc"), "124/0800");
        // No amount: asked; the account then fails the check.
        ds.port.answer(MessageAnswer::yes).answer(MessageAnswer::ok).answer(MessageAnswer::ok);
        form.Cmdsave1->click();
        QStringList texts = box_texts(ds.port);
        // The port keeps the texts of earlier saves too, so the three boxes of this click are
        // counted from the end.
        QCOMPARE(texts.at(texts.size() - 3), kiv::inputs::amount_question);
        QVERIFY(texts.at(texts.size() - 2).startsWith(u"Chybné číslo  účtu!"));
        QVERIFY(texts.last().startsWith(u"Nelze pokračovat , počet chyb: 1"));
        // Jan still has just his Spoření row: none of the refused saves left a partial record.
        QCOMPARE(ds.count("ptrv", 1), 1);
        // Both parts pass modulo 11: the prefix 19 gives 9*1 + 1*2 = 11 and the number gives 121.
        // The amount is still empty, so its question comes again.
        type(form.box("cisuc"), "19-2000145399/0800");
        ds.port.answer(MessageAnswer::yes).answer(MessageAnswer::ok);
        form.Cmdsave1->click();
        QCOMPARE(box_texts(ds.port).last(), QStringLiteral("Záznam uložen"));
        const Row stored = ds.rows("ptrv", "cprac = num(1) and typsr = 'E'").first();
        QCOMPARE(stored.value("exekuce"), Value("PR"));
        QCOMPARE(stored.value("zbyvapu"), num(20000));
        // The month is stored without the slash: 11/2007 becomes 112007.
        QCOMPARE(stored.value("datod"), Value("112007"));
        // The name was not typed; it comes from the chosen kind.
        QCOMPARE(stored.value("nazsr"), Value("Exekuce"));
        expect_all_answered(ds.port);
    }

    void edit_without_a_deduction_stores_nothing_and_says_so()
    {
        DataSet ds;
        ds.add_employee(1, "Jan", "Novák");
        trv_srazky form;
        form.show();
        form.Cmdedit1->click();
        choose(form.Cbotyp, 4);
        ds.port.answer(MessageAnswer::ok);
        form.Cmdsave1->click();
        QCOMPARE(
            box_texts(ds.port), QStringList { "Není vybrána žádná srážka, nic nebylo uloženo." });
        QCOMPARE(ds.rows("ptrv").size(), 0);
        QVERIFY(!form.entering());
        expect_all_answered(ds.port);
    }

    void a_deduction_is_deleted_after_the_question_naming_the_employee()
    {
        DataSet ds;
        staff(ds);
        trv_srazky form;
        form.show();
        form.Cmdbottom1->click();
        ds.port.answer(MessageAnswer::yes).answer(MessageAnswer::ok);
        form.Cmddelete1->click();
        QCOMPARE(box_texts(ds.port),
            (QStringList { "Vymazat záznam :Půjčka (2 Malá Eva) ? ", "Záznam byl vymazán" }));
        // front() is the question, as the confirmation came second.
        QCOMPARE(ds.port.boxes().front().default_button, 2);
        QCOMPARE(ds.count("ptrv", 1), 1);
        QCOMPARE(ds.count("ptrv", 2), 0);
        // Eva has no deduction left: nothing is selected and nothing more goes.
        form.Cmddelete1->click();
        QCOMPARE(ds.count("ptrv", 1), 1);
        expect_all_answered(ds.port);
    }

    void without_the_right_the_deductions_are_only_shown()
    {
        DataSet ds(false);
        staff(ds);
        trv_srazky form;
        form.show();
        QVERIFY(!form.Cmdnew1->isEnabled());
        QVERIFY(!form.Cmdedit1->isEnabled());
        QVERIFY(!form.Cmddelete1->isEnabled());
        // The handler is called past the disabled button, to check that it refuses by itself.
        form.Cmdnew1_Click();
        QVERIFY(!form.entering());
        expect_all_answered(ds.port);
    }

    void the_find_and_the_guard_of_month_13()
    {
        DataSet ds;
        staff(ds);
        {
            trv_srazky form;
            form.show();
            ds.port.type("2");
            form.Cmdfind1->click();
            QCOMPARE(form.Txtcprac->text(), QStringLiteral("2"));
            QCOMPARE(form.entry().values.nazsr, QStringLiteral("Půjčka"));
        }
        // The value is month then year, so 132007 means month 13 of 2007.
        ds.exec("update minfo set obsah1 = '132007' where klic = 'VO'");
        ds.port.answer(MessageAnswer::ok);
        QVERIFY(!open_trv_srazky(*ds.context));
        QCOMPARE(
            box_texts(ds.port).last(), QStringLiteral("Nelze nic provádět aktuální měsíc je :13"));
        expect_all_answered(ds.port);
    }
};

QTEST_MAIN(TstTrvSrazky)
#include "tst_trv_srazky.moc"
