// Removal from and return to the staff, and the change of an employee's number, offscreen.
#include "personnel/forms/chpersonal_form.h"
#include "personnel/forms/form_helpers.h"
#include "personnel/forms/staff_forms.h"
#include "personnel_fixture.h"

#include <QtTest>

using namespace kiv;
using common::MessageAnswer;
using common::MessageIcon;
using db::Value;
using decimal::Decimal;
using personnel::forms::chpersonal;
using personnel::forms::personal1;
using personnel::forms::personal2;
using personnel::forms::StaffForm;

namespace {

// Employees 1 and 2 are on the staff with a start date; employee 3 has a departure date and reason
// 3. A test therefore starts with exactly one removed employee, and the expected lists below are
// counted from that.
void fill(staff::DataSet& d)
{
    d.add_employee(1, "Jan", "Novák", { { "nastup", QDate(2010, 1, 4) } });
    d.add_employee(2, "Eva", "Svobodová", { { "nastup", QDate(2012, 5, 1) } });
    d.add_employee(
        3, "Petr", "Černý", { { "odchod", QDate(2023, 12, 31) }, { "ukon_pv", Decimal(3) } });
}

// Keeps the cursor's row order, so a comparison with the result checks the sorting as well as the
// membership.
QList<int> listed(const db::Cursor& c)
{
    QList<int> out;
    for (const db::Row& r : c.rows())
        out << int(r.value(u"cprac").integer());
    return out;
}

// Reads the employee numbers from the item data, in display order, so the result does not depend
// on how the item text is laid out.
QList<int> offered(StaffForm& f)
{
    QList<int> out;
    for (int i = 0; i < f.Cboprac->count(); ++i)
        out << f.Cboprac->itemData(i).toInt();
    return out;
}

// Qt sends activated only for a choice made by the user, so it is emitted by hand after the
// selection. A failing QVERIFY here leaves only this helper: the signal is skipped, the failure is
// recorded and the calling test runs on.
void choose(StaffForm& f, int cprac)
{
    QVERIFY(f.Cboprac->choose(cprac));
    emit f.Cboprac->activated(f.Cboprac->currentIndex());
}

// setText does not send editingFinished, so the signal is emitted by hand, as if the user had left
// the field. An empty text goes the same way.
void type_date(StaffForm& f, const QString& date)
{
    f.Txtdatum->setText(date);
    emit f.Txtdatum->editingFinished();
}

} // namespace

// Each test fills its own data set before it creates a form. Answers to message boxes are queued
// in d.port before the click that raises the box, because click() runs the handler at once; the
// texts shown are compared afterwards. expect_all_answered closes the tests that queue answers.
class TestStaffForms : public QObject
{
    Q_OBJECT
private slots:
    // Each row leaves out one input and supplies the other, so the expected message can come only
    // from the missing one.
    void removal_refusals_data()
    {
        QTest::addColumn<int>("cprac");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("message");
        QTest::newRow("no employee") << 0 << "31.03.2024" << "Není zvolen pracovník k vyřazení";
        QTest::newRow("no date") << 1 << "" << "Není zvolen datum odchodu k vyřazení";
    }
    // A refusal must show exactly one box, keep the form in work and store nothing.
    void removal_refusals()
    {
        QFETCH(int, cprac);
        QFETCH(QString, date);
        QFETCH(QString, message);
        staff::DataSet d;
        fill(d);
        personal1 f;
        f.show();
        f.Cmdstart->click();
        // Number 0 leaves the combo box untouched, which is the case of no employee chosen.
        if (cprac)
            choose(f, cprac);
        type_date(f, date);
        d.port.answer(MessageAnswer::ok);
        f.Cmdaction->click();
        QCOMPARE(staff::box_texts(d.port), QStringList { message });
        QVERIFY(f.working());
        // The one row with a departure date is employee 3 from fill(); a count of 2 would mean
        // that the refused removal was stored.
        QCOMPARE(d.rows("kmen", "odchod <> ''").size(), 1);
        staff::expect_all_answered(d.port);
    }

    // Follows employee 2 through both forms over one data set: the removed list goes from 3 to 2,
    // 3 and back to 3.
    void a_removal_lists_the_employee_as_removed()
    {
        staff::DataSet d;
        fill(d);
        personal1 f;
        f.show();
        QCOMPARE(f.windowTitle(), QStringLiteral("Vyřazení zaměstnance ze stavu"));
        QCOMPARE(f.Pgf1->tabText(0), QStringLiteral("Seznam  dočasně vyřazených zaměstnanců ze stavu"));
        QCOMPARE(listed(f.removed()), QList<int> { 3 });
        // The action button stays disabled until Cmdstart opens the work page.
        QVERIFY(!f.Cmdaction->isEnabled());
        f.Cmdstart->click();
        QCOMPARE(f.Pgf1->currentIndex(), 1);
        QCOMPARE(offered(f), (QList<int> { 1, 2, 3 })); // removed ones too
        // Index 1 is employee 2, since the combo box has no heading item: it offers exactly 1, 2,
        // 3.
        QCOMPARE(f.Cboprac->itemText(1), QStringLiteral("   2  Eva  Svobodová  "));
        choose(f, 2);
        type_date(f, "31.03.2024");
        // No reason chosen: the date with reason 0.
        d.port.answer(MessageAnswer::ok);
        f.Cmdaction->click();
        QCOMPARE(staff::box_texts(d.port), QStringList { "Zaměstnanec byl dočasně vyřazen" });
        QCOMPARE(d.employee_value(2, "odchod").date(), QDate(2024, 3, 31));
        QCOMPARE(d.employee_value(2, "ukon_pv").integer(), 0);
        // A stored removal ends the work and returns to the list page, unlike a refused one, which
        // keeps the form working.
        QVERIFY(!f.working());
        QCOMPARE(f.Pgf1->currentIndex(), 0);
        QCOMPARE(listed(f.removed()), (QList<int> { 2, 3 }));

        // On the return form he is offered and then returned.
        personal2 back;
        back.show();
        QCOMPARE(listed(back.removed()), (QList<int> { 2, 3 }));
        back.Cmdstart->click();
        QCOMPARE(offered(back), (QList<int> { 2, 3 }));
        choose(back, 2);
        // Drops the removal's box, so that the comparison below sees only the two boxes of the
        // return form.
        d.port.reset();
        d.port.answer(MessageAnswer::ok);
        back.Cmdaction->click(); // no date
        choose(back, 2);
        // Day and month are typed without leading zeros here; the stored date must still be 1 June
        // 2024.
        type_date(back, "1.6.2024");
        d.port.answer(MessageAnswer::ok);
        back.Cmdaction->click();
        QCOMPARE(staff::box_texts(d.port),
            (QStringList { "Není zvolen datum nástupu", "Zaměstnanec byl zařazen zpět" }));
        // The return empties the departure date and overwrites the start date, which was 1 May
        // 2012.
        QVERIFY(d.employee_value(2, "odchod").date().isNull());
        QCOMPARE(d.employee_value(2, "nastup").date(), QDate(2024, 6, 1));
        QCOMPARE(listed(back.removed()), QList<int> { 3 });
        QCOMPARE(listed(f.removed()), QList<int> { 3 }); // nor on the removal form's list
        staff::expect_all_answered(d.port);
    }

    // The first half stores a chosen reason, in contrast to the reason 0 stored when none is
    // chosen. The second half presses the return button with a date but no employee.
    void a_reason_chosen_is_stored_and_the_return_needs_an_employee()
    {
        staff::DataSet d;
        fill(d);
        personal1 f;
        f.show();
        f.Cmdstart->click();
        choose(f, 1);
        type_date(f, "30.04.2024");
        const int reason = 1 + 7; // heading, then "Odchod do důchodu" is code 7
        f.Cboduvod->setCurrentIndex(reason);
        // setCurrentIndex does not send activated, so the form is told of the choice by hand.
        emit f.Cboduvod->activated(reason);
        d.port.answer(MessageAnswer::ok);
        f.Cmdaction->click();
        QCOMPARE(d.employee_value(1, "ukon_pv").integer(), 7);
        // The return without an employee says nothing and changes nothing.
        personal2 back;
        back.show();
        back.Cmdstart->click();
        type_date(back, "1.6.2024");
        back.Cmdaction->click();
        // The single box is the removal's own confirmation. No answer is queued for the return,
        // since it must not open a box.
        QCOMPARE(d.port.boxes().size(), 1);
        QVERIFY(back.working());
        staff::expect_all_answered(d.port);
    }

    // A second session holds the employee's row during the click, so the store fails. One box may
    // appear, the refusal; a confirmation after it would make two.
    void no_confirmation_after_a_refused_store()
    {
        staff::DataSet d;
        fill(d);
        personal1 f;
        f.show();
        f.Cmdstart->click();
        choose(f, 1);
        type_date(f, "31.03.2024");
        db::Session pc2 = d.session("PC2");
        // The first row of kmen has to be employee 1, the one chosen in the form; a lock on
        // another row would let the store succeed. pc2 must live past the click to keep the lock.
        QVERIFY(pc2.lock_row("kmen", d.rows("kmen").first().recno()));
        d.port.answer(MessageAnswer::ok);
        f.Cmdaction->click();
        QCOMPARE(d.port.boxes().size(), 1);
        QVERIFY(d.port.boxes().at(0).text.contains("Záznam je používán jiným uživatelem!"));
        QVERIFY(d.employee_value(1, "odchod").date().isNull());
        QVERIFY(f.working()); // the values stay for another try
        staff::expect_all_answered(d.port);
    }

    // Row 0 of the list is employee 3, the only one removed, so the text must carry his date,
    // 31.12.2023.
    void moving_in_the_removal_list_shows_the_date()
    {
        staff::DataSet d;
        fill(d);
        personal1 f;
        f.show();
        f.Grd1->setCurrentIndex(f.Grd1->model()->index(0, 1));
        emit f.Grd1->AfterRowColChange();
        bool shown = false;
        // The text may be any of the port's events, so all are searched and other events are
        // allowed.
        for (const auto& e : d.port.events())
            shown = shown || e.text == u"den vyloučení: 31.12.2023";
        QVERIFY(shown);
    }

    void without_the_right_only_the_list()
    {
        staff::DataSet d(false, false);
        fill(d);
        personal1 f;
        f.show();
        personal2 g;
        g.show();
        QVERIFY(!f.Cmdstart->isEnabled());
        QVERIFY(!g.Cmdstart->isEnabled());
        // Called directly, past the disabled button, to check that the method itself refuses to
        // start without the right.
        f.start_work();
        QVERIFY(!f.working());
        QCOMPARE(listed(f.removed()), QList<int> { 3 });
    }

    // --- change of number ---------------------------------------------------------------------

    void renumbering_refusals_data()
    {
        QTest::addColumn<int>("oldcislo");
        QTest::addColumn<QString>("ncislo");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("icon");
        // The icon travels through the data table as an int and is compared as one in the test.
        const int info = int(MessageIcon::information);
        QTest::newRow("no new number") << 1 << "" << "Není zvoleno nové číslo " << info;
        QTest::newRow("no employee") << 0 << "7" << "Není zvoleno původní číslo " << info;
        // 10000 is the first number above the permitted interval.
        QTest::newRow("interval") << 1 << "10000"
                                  << "Nové číslo není v předepsaném intervalu (1-9999) " << info;
        // Number 2 belongs to Eva Svobodová, so the message must name her. This is the only
        // refusal here with the stop icon.
        QTest::newRow("in use")
            << 1 << "2"
            << "Toto číslo již v databázi zaměstnanců existuje :\nEva Svobodová\n Není možné "
               "přečíslovat "
            << int(MessageIcon::stop);
    }
    // In every row the form must stop with one box, before any question is asked, and employee 1
    // must keep his number.
    void renumbering_refusals()
    {
        QFETCH(int, oldcislo);
        QFETCH(QString, ncislo);
        QFETCH(QString, message);
        QFETCH(int, icon);
        staff::DataSet d;
        fill(d);
        chpersonal f;
        f.show();
        QCOMPARE(f.windowTitle(), QStringLiteral("Změna čísla pracovníka"));
        // 0 means that no old number is chosen.
        if (oldcislo) {
            QVERIFY(f.Cbooldcislo->choose(oldcislo));
            emit f.Cbooldcislo->activated(f.Cbooldcislo->currentIndex());
        }
        f.Txtncislo->setText(ncislo);
        d.port.answer(MessageAnswer::ok);
        f.Cmdprecislovani->click();
        QCOMPARE(staff::box_texts(d.port), QStringList { message });
        QCOMPARE(int(d.port.boxes().at(0).icon), icon);
        QCOMPARE(d.employee_value(1, "prijmeni").text(), QStringLiteral("Novák"));
        staff::expect_all_answered(d.port);
    }

    // Presses the button three times with the same two values: answered no, answered yes, and once
    // more after the change. The rows added in two further tables show that the number changes
    // there along with the employee.
    void renumbering_after_the_question()
    {
        staff::DataSet d;
        fill(d);
        d.add("vyzosoby", { { "cprac", Decimal(1) }, { "jmeno", "Petr" } });
        d.add("kmen_deleni", { { "cprac", Decimal(1) }, { "polozka_d", "H" } });
        chpersonal f;
        f.show();
        QVERIFY(f.Cbooldcislo->choose(1));
        emit f.Cbooldcislo->activated(f.Cbooldcislo->currentIndex());
        f.Txtncislo->setText("25");
        d.port.answer(MessageAnswer::no);
        f.Cmdprecislovani->click();
        QCOMPARE(staff::box_texts(d.port),
            QStringList { "Opravdu provést přečíslování ?\n Původní číslo: 1\n Nové číslo: 25" });
        QCOMPARE(d.port.boxes().at(0).default_button, 2);
        QCOMPARE(d.employee_value(1, "prijmeni").text(), QStringLiteral("Novák"));

        d.port.reset();
        // The order matters: yes goes to the question, ok to the confirmation that follows it.
        d.port.answer(MessageAnswer::yes).answer(MessageAnswer::ok);
        f.Cmdprecislovani->click();
        QCOMPARE(staff::box_texts(d.port).last(), QStringLiteral("Záznam byl změněn "));
        QCOMPARE(d.employee_value(25, "prijmeni").text(), QStringLiteral("Novák"));
        QCOMPARE(d.rows("vyzosoby", "cprac = ?", { Value(Decimal(25)) }).size(), 1);
        QCOMPARE(d.rows("kmen_deleni", "cprac = ?", { Value(Decimal(25)) }).size(), 1);
        QCOMPARE(f.oldcislo, 1); // both values stay
        // Pressed again: the new number exists now.
        d.port.reset();
        // One answer is enough, because the check for a number in use comes before the question.
        // Number 25 now belongs to Jan Novák himself.
        d.port.answer(MessageAnswer::ok);
        f.Cmdprecislovani->click();
        QVERIFY(staff::box_texts(d.port).first().startsWith(
            "Toto číslo již v databázi zaměstnanců existuje :\nJan Novák"));
        staff::expect_all_answered(d.port);
    }

    // The lock is on a dependant's row, not on the employee's, so the failure arises in another
    // table. Neither table may keep a partial change: employee 1 must remain and 25 must not
    // exist.
    void a_refused_renumbering_changes_nothing_and_says_so()
    {
        staff::DataSet d;
        fill(d);
        const std::int64_t dependant
            = d.add("vyzosoby", { { "cprac", Decimal(1) }, { "jmeno", "Petr" } });
        db::Session pc2 = d.session("PC2");
        QVERIFY(pc2.lock_row("vyzosoby", dependant));
        chpersonal f;
        f.show();
        QVERIFY(f.Cbooldcislo->choose(1));
        emit f.Cbooldcislo->activated(f.Cbooldcislo->currentIndex());
        f.Txtncislo->setText("25");
        // The ok is taken by the refusal, which comes after the question has been answered with
        // yes.
        d.port.answer(MessageAnswer::yes).answer(MessageAnswer::ok);
        f.Cmdprecislovani->click();
        const QString refusal = staff::box_texts(d.port).last();
        QVERIFY(refusal.startsWith("Přečíslování se nezdařilo v tabulce vyzosoby"));
        QVERIFY(refusal.contains("Záznam je používán jiným uživatelem!"));
        QVERIFY(!staff::box_texts(d.port).contains("Záznam byl změněn "));
        QCOMPARE(d.employee_value(1, "prijmeni").text(), QStringLiteral("Novák"));
        QVERIFY(d.employee_value(25, "prijmeni").is_null());
        staff::expect_all_answered(d.port);
    }

    // The first flag of the data set is false and the second true, and that is not enough to
    // renumber.
    void renumbering_needs_the_right()
    {
        staff::DataSet d(false, true);
        fill(d);
        chpersonal f;
        f.show();
        QVERIFY(!f.Cmdprecislovani->isEnabled());
        // The old number is set directly and the slot is called past the disabled button. The
        // change from 1 to 25 is otherwise valid, so only the missing right can stop it, and it
        // does so without a box.
        f.oldcislo = 1;
        f.Txtncislo->setText("25");
        f.Cmdprecislovani_Click();
        QVERIFY(d.port.boxes().empty());
        QCOMPARE(d.employee_value(1, "prijmeni").text(), QStringLiteral("Novák"));
    }
};

// The forms are widgets and need a QApplication, which this macro creates.
QTEST_MAIN(TestStaffForms)
#include "tst_staff_forms.moc"
