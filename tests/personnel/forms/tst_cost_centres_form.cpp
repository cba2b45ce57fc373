// The code list of cost centres offscreen: the list and its orders, the modal edit window and
// its checks, the messages that follow only a store that succeeded, the rights.
#include "personnel/forms/cost_centres_form.h"
#include "personnel_fixture.h"

#include <QtTest>

using namespace kiv;
using personnel::forms::strd;
using common::MessageAnswer;

namespace {

// The values come in the cursor's own order, so one comparison checks the contents and the order
// together.
QStringList column(const db::Cursor& c, const char* field)
{
    QStringList out;
    for (const db::Row& r : c.rows())
        out << r.value(field).text();
    return out;
}

// The three rows tell the orders apart: stored as 9, 10, A1, they run 10, 9, A1 by number and A1,
// 9, 10 by name. Each is stored through a session of its own and is on the disk before the form
// opens.
void fill(staff::DataSet& d)
{
    d.add("cisstr", { { "strd", "9" }, { "nazev", "Údržba" } });
    d.add("cisstr", { { "strd", "10" }, { "nazev", "Výroba" } });
    d.add("cisstr", { { "strd", "A1" }, { "nazev", "Administrativa" } });
}

// Needs the edit window opened by Cmdnew1 or Cmdedit1 first. click() runs the whole save before it
// returns, message boxes included, so the answers have to be queued on the port beforehand.
void type_and_save(strd& form, const QString& number, const QString& name)
{
    form.edit_window()->Txtstrd->setText(number);
    form.edit_window()->Txtnazev->setText(name);
    form.edit_window()->Cmdsave1->click();
}

} // namespace

// Each slot builds a data set of its own, so no rows or messages pass from one test to the next.
// The form takes no context argument: the DataSet constructor publishes the context and its
// destructor withdraws it, so the data set is declared before the form and outlives it.
class TestCostCentresForm : public QObject
{
    Q_OBJECT
private slots:
    void the_list_in_number_order_then_by_name()
    {
        staff::DataSet d;
        fill(d);
        strd form;
        form.show();
        QCOMPARE(form.windowTitle(), QStringLiteral("Číselník středisek"));
        QCOMPARE(form.Cbo1->currentText(), QStringLiteral("Středisko"));
        // Numbers compare as text: "10" comes before "9" because '1' is less than '9', and the
        // letter follows the digits.
        QCOMPARE(column(form.table(), "strd"), (QStringList { "10", "9", "A1" }));
        QCOMPARE(form.table().text(u"strd"), QStringLiteral("10"));
        QCOMPARE(form.Grd1->model()->headerData(1, Qt::Horizontal).toString(),
            QStringLiteral("Název"));
        form.Cbo1->setCurrentIndex(1);
        // setCurrentIndex in code does not emit activated, which Qt keeps for a choice by the
        // user, so the test emits it.
        emit form.Cbo1->activated(1);
        QCOMPARE(column(form.table(), "nazev"),
            (QStringList { "Administrativa", "Údržba", "Výroba" }));
        QCOMPARE(form.table().text(u"nazev"), QStringLiteral("Administrativa"));
        // The find looks for the beginning of a name in this order.
        d.port.type(QStringLiteral(" Výr "));
        // The cursor stands on Administrativa; the typed text counts without its outer blanks, so
        // "Výr" leads to Výroba, number 10.
        form.Cmdfind1->click();
        QCOMPARE(form.table().text(u"strd"), QStringLiteral("10"));
        staff::expect_all_answered(d.port);
    }

    void a_new_cost_centre_and_its_checks()
    {
        staff::DataSet d;
        fill(d);
        strd form;
        form.show();
        form.Cmdnew1->click();
        QVERIFY(form.edit_window()->isVisible());
        QCOMPARE(form.edit_window()->windowModality(), Qt::ApplicationModal);
        QCOMPARE(form.edit_window()->windowTitle(), QStringLiteral("Přidání nového záznamu"));
        QVERIFY(!form.Cmdnew1->isEnabled());
        QVERIFY(!form.Cmdedit1->isEnabled());
        QVERIFY(!form.Cmddelete1->isEnabled());

        d.port.answer(MessageAnswer::ok).answer(MessageAnswer::ok).answer(MessageAnswer::ok);
        // Both boxes are blank here, yet only the number is reported: the checks stop at the first
        // failure, number before name.
        type_and_save(form, "  ", "");
        type_and_save(form, "20", " ");
        // The blanks around 10 do not hide the duplicate; the message shows the trimmed number.
        type_and_save(form, " 10 ", "Montáž");
        QCOMPARE(staff::box_texts(d.port),
            (QStringList { "Není vyplněna položka středisko", "Není vyplněna položka název",
                "Číslo střediska: 10 již existuje" }));
        QCOMPARE(d.port.boxes().at(2).title, QStringLiteral("Hlášení"));
        QVERIFY(form.edit_window()->isVisible()); // the values stay for correction
        QCOMPARE(form.edit_window()->Txtnazev->text(), QStringLiteral("Montáž"));
        QCOMPARE(d.rows("cisstr").size(), 3);

        // Clears the three recorded boxes, so that the next comparison sees the new message alone.
        d.port.reset();
        d.port.answer(MessageAnswer::ok);
        type_and_save(form, " 20 ", " Montáž ");
        QCOMPARE(staff::box_texts(d.port), QStringList { "Záznam byl přidán" });
        QVERIFY(!form.edit_window()->isVisible());
        QVERIFY(form.Cmdnew1->isEnabled());
        const QList<db::Row> stored = d.rows("cisstr", "strd = ?", { db::Value("20") });
        QCOMPARE(stored.size(), 1);
        QCOMPARE(stored.first().value(u"nazev").text(), QStringLiteral("Montáž"));
        staff::expect_all_answered(d.port);
    }

    void an_edit_of_the_name_keeps_the_number()
    {
        staff::DataSet d;
        fill(d);
        strd form;
        form.show();
        form.Cmdedit1->click();
        QCOMPARE(form.edit_window()->windowTitle(), QStringLiteral("Oprava záznamu"));
        QCOMPARE(form.edit_window()->Txtstrd->text(), QStringLiteral("10"));
        d.port.answer(MessageAnswer::ok);
        // The row's own number is typed again: the duplicate check must leave out the row being
        // edited, or no name could be changed.
        type_and_save(form, "10", "Výroba a montáž");
        QCOMPARE(staff::box_texts(d.port), QStringList { "Záznam byl změněn" });
        QCOMPARE(d.rows("cisstr", "strd = '10'").first().value(u"nazev").text(),
            QStringLiteral("Výroba a montáž"));
        staff::expect_all_answered(d.port);
    }

    void no_success_message_after_a_refused_store()
    {
        staff::DataSet d;
        fill(d);
        strd form;
        form.show();
        form.Cmdedit1->click();
        db::Session other = d.session("PC2");
        // The lock succeeds although the edit window is open, so an open edit does not lock the
        // row. The session must live until the save, which then meets the lock.
        QVERIFY(other.lock_row("cisstr", form.table().recno()));
        d.port.answer(MessageAnswer::ok); // the save routine's refusal
        type_and_save(form, "10", "Výroba nová");
        QCOMPARE(d.port.boxes().size(), 1);
        QVERIFY(d.port.boxes().at(0).text.contains("Záznam je používán jiným uživatelem!"));
        QVERIFY(!staff::box_texts(d.port).contains("Záznam byl změněn"));
        QCOMPARE(d.rows("cisstr", "strd = '10'").first().value(u"nazev").text(),
            QStringLiteral("Výroba"));
        QVERIFY(form.edit_window()->isVisible());
        staff::expect_all_answered(d.port);
    }

    void no_delete_under_an_open_edit_and_a_delete_after_it()
    {
        staff::DataSet d;
        fill(d);
        strd form;
        form.show();
        form.Cmdedit1->click();
        // The window is modal; even so the delete refuses while it is open.
        form.Cmddelete1_Click();
        QVERIFY(d.port.boxes().empty());
        form.edit_window()->Cmdstorno1->click();
        QVERIFY(!form.edit_window()->isVisible());
        QVERIFY(form.Cmddelete1->isEnabled());

        d.port.answer(MessageAnswer::yes);
        form.Cmddelete1->click();
        QCOMPARE(staff::box_texts(d.port), QStringList { "Vymazat záznam :Výroba ? " });
        QCOMPARE(d.rows("cisstr").size(), 2);
        // With 10 gone the text order leaves 9, A1, and the list returns to its start.
        QCOMPARE(form.table().text(u"strd"), QStringLiteral("9")); // the first row
        // Its number is free again.
        d.port.reset();
        d.port.answer(MessageAnswer::ok);
        form.Cmdnew1->click();
        // The duplicate check has to pass over the deleted row for this to succeed.
        type_and_save(form, "10", "Nová výroba");
        QCOMPARE(staff::box_texts(d.port), QStringList { "Záznam byl přidán" });
        staff::expect_all_answered(d.port);
    }

    void without_the_right_the_list_is_read_only()
    {
        // Only the second right is missing: gloprkiv stays true, so gloprstrd is what decides
        // here.
        staff::DataSet d(true, false);
        fill(d);
        strd form;
        form.show();
        QVERIFY(!form.Cmdnew1->isEnabled());
        QVERIFY(!form.Cmdedit1->isEnabled());
        QVERIFY(!form.Cmddelete1->isEnabled());
        QVERIFY(form.Cmdfind1->isEnabled());
        // The handlers refuse as well.
        form.Cmdnew1_Click();
        form.Cmdedit1_Click();
        form.Cmddelete1_Click();
        QVERIFY(!form.edit_window()->isVisible());
        // The refusal is silent: no answer was queued and no box may appear.
        QVERIFY(d.port.boxes().empty());
        QCOMPARE(d.rows("cisstr").size(), 3);
    }
};

QTEST_MAIN(TestCostCentresForm)
#include "tst_cost_centres_form.moc"
