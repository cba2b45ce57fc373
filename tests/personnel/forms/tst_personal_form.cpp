// The employee record offscreen: the list and its sort, filter and find; the entry rules of
// the boxes; the store of a new employee and of an edit (only the changed fields, a message
// only when stored); the rights; the dependants window during a new entry.
#include "common/app_context.h"
#include "common/free_tables.h"
#include "libs/form_context.h"
#include "libs/work_area.h"
#include "menu/form_registry.h"
#include "menu/main_menu.h"
#include "menu/menu_items.h"
#include "menu/shortcut_arbiter.h"
#include "personnel/core/dependants.h"
#include "personnel/forms/dependants_windows.h"
#include "personnel/forms/form_helpers.h"
#include "personnel/forms/personal_form.h"
#include "personnel/forms/txdata.h"
#include "personnel_fixture.h"
#include "tests/support/screen_room.h"

#include <QMenuBar>
#include <QSet>
#include <QtTest>

using namespace kiv;
using common::MessageAnswer;
using db::Value;
using decimal::Decimal;
using personnel::forms::Frm_perso;

namespace {

// Both numbers are divisible by 11, as a ten-digit birth number has to be. The first reads as 1
// January 1980; in the second the month is 51, that is January plus the 50 added for women.
const QString man_1980 = QStringLiteral("8001011238");
const QString woman_1978 = QStringLiteral("7851011234");

// The result of parse is used without a test, so pass only text that is a readable number.
Decimal num(const char* text)
{
    return *Decimal::parse(text);
}

// The tests rely on these rows: the numbers run from 1 to 3, only employee 2 has kind 7, and the
// order by town differs from the order by number. A fourth row would change the next free number,
// which several tests expect to be 4.
void fill(staff::DataSet& d)
{
    d.add_employee(1, "Jan", "Novák",
        { { "r_cislo", man_1980 }, { "druh_pom", 1 }, { "trv_mesto", "Brno" }, { "pohl", 1 },
            { "kateg", 5 }, { "zaltrv", num("1000") } });
    // No category and no sex are given here, so the tests also see how a row with unset codes is
    // shown.
    d.add_employee(2, "Eva", "Svobodová",
        { { "r_cislo", woman_1978 }, { "druh_pom", 7 }, { "trv_mesto", "Cheb" } });
    d.add_employee(3, "Petr", "Černý",
        { { "r_cislo", "7001011236" }, { "druh_pom", 1 }, { "trv_mesto", "Čáslav" } });
}

// Opens the employee window and works it as a user would. The DataSet must be declared before it
// in a test, so that the data exist when the window opens and are still there when it is
// destroyed.
struct Form
{
    Frm_perso form;
    Form()
    {
        form.show();
        QApplication::setActiveWindow(&form);
        // The focus moves between boxes only in an active window, and the entry rules run when a
        // box loses the focus; without this wait the typed values would go untested.
        QVERIFY(QTest::qWaitForWindowActive(&form));
    }
    // Gives null when the box is not a line edit, so a wrong name shows up here as a null pointer;
    // type() tests for it before use.
    QLineEdit* line(const QString& name) { return qobject_cast<QLineEdit*>(form.box(name)); }
    // Types into a box and leaves it for another box with the Tab key.
    void type(const QString& name, const QString& text, const QString& next = "jmeno")
    {
        QLineEdit* box = line(name);
        QVERIFY2(box, qPrintable(name));
        // A second window, such as the one with the dependants, may have become active since the
        // form was opened.
        if (!form.isActiveWindow()) {
            QApplication::setActiveWindow(&form);
            QVERIFY(QTest::qWaitForWindowActive(&form));
        }
        // A box on a hidden page cannot take the focus, so its page is brought to the front first;
        // the same is done below for the box that receives the focus.
        form.Pgf1->setCurrentWidget(page_of(box));
        box->setFocus(Qt::TabFocusReason);
        // The old content is selected and deleted, so that the typed text replaces it. An empty
        // text therefore tests a box that has been emptied.
        box->selectAll();
        box->del();
        // Digits as keys (the masked boxes take them so); other letters as typed text.
        bool ascii = true;
        for (QChar c : text)
            ascii = ascii && c.unicode() < 128;
        if (ascii)
            QTest::keyClicks(box, text);
        else
            box->insert(text);
        // Leaving a box for itself would move no focus and run no test. type("jmeno", ...) without
        // a third argument thus goes on to prijmeni.
        QWidget* other = line(next == name ? "prijmeni" : next);
        form.Pgf1->setCurrentWidget(page_of(other));
        other->setFocus(Qt::TabFocusReason);
        // Lets events posted while the box was being left run before the test looks at the focus
        // and the messages.
        QCoreApplication::processEvents();
    }
    QWidget* page_of(QWidget* w)
    {
        // Climbs from the box to the page that holds it. A widget that lies on no page gives its
        // top-level window, and null gives null.
        while (w && w->parentWidget() && !qobject_cast<libs::pag*>(w))
            w = w->parentWidget();
        return w;
    }
    int current() const { return int(form.table().integer(u"cprac")); }
    // Surnames in the order and with the filter the list has at this moment, so that one
    // comparison covers both.
    QStringList listed()
    {
        QStringList out;
        for (const db::Row& r : form.table().rows())
            out << r.value(u"prijmeni").text();
        return out;
    }
};

} // namespace

class TestPersonalForm : public QObject
{
    Q_OBJECT
private slots:
    void it_opens_on_the_first_employee()
    {
        staff::DataSet d;
        fill(d);
        Form f;
        QCOMPARE(f.form.objectName(), QStringLiteral("personal"));
        QCOMPARE(f.form.windowTitle(), QStringLiteral("Personalistika - Jan Novák"));
        QCOMPARE(f.form.Pgf1->currentIndex(), 0);
        QCOMPARE(f.form.Cbo1->currentText(), QStringLiteral("pořadové číslo"));
        QCOMPARE(f.form.Cbofiltr->currentText(), QStringLiteral("Vše"));
        QCOMPARE(f.line("cprac")->text(), QStringLiteral("1"));
        QCOMPARE(f.line("kategt")->text(), QStringLiteral("Dočasná výpomoc"));
        QVERIFY(f.line("jmeno")->isReadOnly());
        // Save is enabled by an entry in progress and New by its absence, so the two buttons tell
        // which state the form is in.
        QVERIFY(!f.form.Cmdsave1->isEnabled());
        QVERIFY(f.form.Cmdnew1->isEnabled());
        QVERIFY(!f.form.Cmddelete1->isVisible());
        // Moving shows the row's own number and texts.
        f.form.Cmdskipplus1->click();
        QCOMPARE(f.line("cprac")->text(), QStringLiteral("2"));
        // Employee 2 was added without a category; the unset code shows the text that belongs to
        // code 0.
        QCOMPARE(f.line("kategt")->text(), QStringLiteral("výrobní dělník"));
        QCOMPARE(f.form.windowTitle(), QStringLiteral("Personalistika - Eva Svobodová"));
        staff::expect_all_answered(d.port);
    }

    void the_ends_of_the_list_say_so()
    {
        staff::DataSet d;
        fill(d);
        Form f;
        // Two answers for two boxes, one at each end of the list. The step to the last row in
        // between shows no box.
        d.port.answer(MessageAnswer::ok).answer(MessageAnswer::ok);
        f.form.Cmdskipminus1->click();
        QCOMPARE(f.current(), 1);
        f.form.Cmdbottom1->click();
        f.form.Cmdskipplus1->click();
        QCOMPARE(f.current(), 3);
        // The texts are compared exactly: the first one ends with a blank, the second does not.
        QCOMPARE(staff::box_texts(d.port), (QStringList { "První záznam ", "Poslední záznam" }));
        QCOMPARE(d.port.boxes().at(0).timeout_seconds, 0);
        staff::expect_all_answered(d.port);
    }

    void sorted_filtered_and_found()
    {
        staff::DataSet d;
        fill(d);
        Form f;
        f.form.Cbo1->setCurrentIndex(4); // "Trvalé bydliště město"
        // setCurrentIndex called from code does not send activated, the signal of a choice made by
        // the user, so the test sends it itself. The same holds for the other lists in these
        // tests.
        emit f.form.Cbo1->activated(4);
        // The order follows the Czech alphabet, where "ch" is a letter after "h". A comparison by
        // character codes would put Cheb before Čáslav.
        QCOMPARE(f.listed(), (QStringList { "Novák", "Černý", "Svobodová" })); // Brno Čáslav Cheb
        QCOMPARE(f.current(), 1);
        // The kind filter: "dohoda o PP" is code 7.
        const int agreement = f.form.Cbofiltr->findText("dohoda o PP");
        f.form.Cbofiltr->setCurrentIndex(agreement);
        emit f.form.Cbofiltr->activated(agreement);
        QCOMPARE(f.listed(), QStringList { "Svobodová" });
        QCOMPARE(f.current(), 2);
        const int all = f.form.Cbofiltr->findText("Vše");
        f.form.Cbofiltr->setCurrentIndex(all);
        emit f.form.Cbofiltr->activated(all);
        QCOMPARE(f.listed().size(), 3);

        // In the town order the find looks for the beginning of a town.
        d.port.type(" Ch ");
        // The blanks around the typed text are dropped: " Ch " finds Cheb, the town of employee 2.
        f.form.Cmdfind1->click();
        QCOMPARE(f.current(), 2);
        // In the number order the typed text is a number.
        f.form.Cbo1->setCurrentIndex(0);
        emit f.form.Cbo1->activated(0);
        d.port.type("3");
        f.form.Cmdfind1->click();
        QCOMPARE(f.current(), 3);
        // There is no employee 33: the message quotes what was looked for and the current row
        // stays on 3.
        d.port.type("33").answer(MessageAnswer::ok);
        f.form.Cmdfind1->click();
        QCOMPARE(f.current(), 3);
        d.port.type("").answer(MessageAnswer::ok);
        f.form.Cmdfind1->click();
        // Two boxes for four searches: a search that finds its row shows no message.
        QCOMPARE(staff::box_texts(d.port),
            (QStringList { "Výraz 33 nebyl nalezen", "Nebylo nic zadáno" }));
        staff::expect_all_answered(d.port);
    }

    void daily_hours_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("allowed");
        // 8 is the highest value allowed and 8,01 is a hundredth above it, so the two rows fix the
        // limit from both sides. The decimal sign is a comma, as the user types it.
        QTest::newRow("8") << "8" << true;
        QTest::newRow("7,5") << "7,5" << true;
        QTest::newRow("8,01") << "8,01" << false;
    }
    void daily_hours()
    {
        QFETCH(QString, typed);
        QFETCH(bool, allowed);
        staff::DataSet d;
        fill(d);
        Form f;
        f.form.Cmdedit1->click();
        // An answer is queued just for the refused value; an accepted one must show no box at all.
        if (!allowed)
            d.port.answer(MessageAnswer::ok);
        f.type("denuvaz", typed, "smenost");
        if (allowed) {
            QVERIFY(d.port.boxes().empty());
            QCOMPARE(f.form.copy().number(u"denuvaz"), *Decimal::parse(typed));
            QCOMPARE(QApplication::focusWidget(), f.line("smenost"));
        } else {
            QCOMPARE(staff::box_texts(d.port), QStringList { "Maximální denní úvazek je 8 hodin" });
            QCOMPARE(d.port.boxes().at(0).title, QStringLiteral("Hlášení"));
            // The refused 8,01 does not reach the copy of the record, which still holds the zero
            // the employee was opened with.
            QCOMPARE(f.form.copy().number(u"denuvaz"), Decimal());
            QCOMPARE(QApplication::focusWidget(), f.line("denuvaz")); // the cursor stays
        }
        staff::expect_all_answered(d.port);
    }

    // Putting the cursor back into the refused box makes the next box lose the focus in turn. If
    // that ran its own test, the user would get a second message about a box he has not filled in
    // yet.
    void a_box_keeping_the_cursor_does_not_test_the_box_it_was_leaving_for()
    {
        staff::DataSet d;
        fill(d);
        Form f;
        f.form.Cmdedit1->click();
        // One answer for one expected box; a message about the working cycle would be a second
        // one.
        d.port.answer(MessageAnswer::ok);
        // The working-cycle box is empty: it would be refused if it were left.
        f.type("denuvaz", "9", "praccykl");
        QCOMPARE(staff::box_texts(d.port), QStringList { "Maximální denní úvazek je 8 hodin" });
        QCOMPARE(QApplication::focusWidget(), f.line("denuvaz"));
        staff::expect_all_answered(d.port);
    }

    void working_cycle_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("held");
        // A small letter is accepted and held as a capital. An empty held value marks the rows
        // that are refused.
        QTest::newRow("lower case") << "a"
                                    << "A";
        QTest::newRow("N") << "N"
                           << "N";
        QTest::newRow("another letter") << "x"
                                        << "";
        QTest::newRow("emptied") << ""
                                 << "";
    }
    void working_cycle()
    {
        QFETCH(QString, typed);
        QFETCH(QString, held);
        staff::DataSet d;
        fill(d);
        Form f;
        f.form.Cmdedit1->click();
        const bool refused = held.isEmpty();
        if (refused)
            d.port.answer(MessageAnswer::ok);
        // A refused letter is also removed from the box: after "x" both the box and the copy are
        // empty, so the wrong letter cannot be saved later.
        f.type("praccykl", typed, "popis");
        QCOMPARE(f.form.copy().text(u"praccykl"), held);
        QCOMPARE(f.line("praccykl")->text(), held);
        if (refused) {
            QCOMPARE(staff::box_texts(d.port), QStringList { "Nevyhovující hodnota prac.cyklu " });
            QCOMPARE(QApplication::focusWidget(), f.line("praccykl"));
        }
        staff::expect_all_answered(d.port);
    }

    void a_new_employee_is_stored_with_the_next_number()
    {
        staff::DataSet d;
        fill(d);
        Form f;
        // The filter is set on purpose before New: the new entry has to switch it back to "Vše"
        // and show all three employees again.
        const int filter = f.form.Cbofiltr->findText("dohoda o PP");
        f.form.Cbofiltr->setCurrentIndex(filter);
        emit f.form.Cbofiltr->activated(filter);
        f.form.Cmdnew1->click();
        QVERIFY(f.form.novy());
        QCOMPARE(f.form.Cbofiltr->currentText(), QStringLiteral("Vše"));
        QCOMPARE(f.listed().size(), 3);
        // The highest number is 3, so 4 is offered. It can still change on saving if another PC
        // has stored a 4 in the meantime.
        QCOMPARE(f.line("cprac")->text(), QStringLiteral("4"));
        QCOMPARE(f.form.Pgf1->currentIndex(), 1);
        QVERIFY(!f.line("jmeno")->isReadOnly());
        // The number and the text of the sex stay read-only during the entry as well; the user
        // does not type them.
        QVERIFY(f.line("cprac")->isReadOnly());
        QVERIFY(f.line("pohlt")->isReadOnly());
        QVERIFY(!f.form.Cmdnew1->isEnabled());
        QVERIFY(!f.form.Grd1->isEnabled());

        f.type("jmeno", "Marie", "prijmeni");
        f.type("prijmeni", "Malá", "rjmeno");
        d.port.answer(MessageAnswer::ok);
        // The number becomes 785101/0000. Its date part is possible, but 7851010000 leaves 9 when
        // divided by 11, so it is refused and gives no birth date.
        f.type("r_cislo", woman_1978.left(6) + "/" + "0000", "rjmeno"); // not valid
        QCOMPARE(staff::box_texts(d.port),
            QStringList { "Rodné číslo není platné. Zkontrolujte pohlaví a datum narození." });
        QVERIFY(f.form.copy().date(u"datnar").isNull());
        // Forgets the boxes recorded so far, so that box_texts below lists just what comes after
        // this point.
        d.port.reset();
        // 8551011238 is divisible by 11; month 51 less 50 is January, which gives 1 January 1985
        // and a woman.
        f.type("r_cislo", "8551011238", "rjmeno");
        QCOMPARE(f.form.copy().date(u"datnar"), QDate(1985, 1, 1));
        f.type("trv_psc", "60200", "trv_ulice");
        const int kind = 1 + 4; // heading, then "dohoda o PP" is the fifth item
        // Choosing a kind puts its text into the box beside the list at once; the code goes to the
        // disk with the save.
        f.form.list("druh_pom")->setCurrentIndex(kind);
        emit f.form.list("druh_pom")->activated(kind);
        QCOMPARE(f.line("druh_pomt")->text(), QStringLiteral("dohoda o PP"));

        d.port.answer(MessageAnswer::ok);
        f.form.Cmdsave1->click();
        QCOMPARE(staff::box_texts(d.port), QStringList { "Data byla uložena" });
        QVERIFY(!f.form.novy());
        QVERIFY(!f.form.entering());
        QCOMPARE(f.form.Pgf1->currentIndex(), 0);
        QCOMPARE(f.current(), 4);
        QCOMPARE(f.form.windowTitle(), QStringLiteral("Personalistika - Marie Malá"));
        // The blank after the third digit is added by the save: 60200 was typed and "602 00" is
        // stored.
        QCOMPARE(d.employee_value(4, "trv_psc").text(), QStringLiteral("602 00"));
        // The fifth kind in the list has code 7: the code is stored, not the position.
        QCOMPARE(d.employee_value(4, "druh_pom").integer(), 7);
        // The sex was not entered by hand: code 0, woman, fits the month 51 of the birth number.
        QCOMPARE(d.employee_value(4, "pohl").integer(), 0);
        QCOMPARE(d.employee_value(4, "praccykl").text(), QString()); // box never entered
        staff::expect_all_answered(d.port);
    }

    void fits_a_1366_by_768_screen()
    {
        staff::DataSet d;
        fill(d);
        Form f;
        QString why;
        // All pages are tried, because the room needed depends on the page in front; why carries
        // the reason into the failure message.
        for (int page = 0; page < f.form.Pgf1->count(); ++page) {
            f.form.Pgf1->setCurrentIndex(page);
            QVERIFY2(kiv::testing::fits_work_form_room(f.form, &why), qPrintable(why));
        }
        staff::expect_all_answered(d.port);
    }

    void no_key_of_the_form_and_the_main_menu_serves_two_controls()
    {
        staff::DataSet d;
        fill(d);
        Form f;
        kiv::menu::FormRegistry registry(d.port);
        kiv::menu::add_menu_entries(registry);
        QMenuBar bar;
        kiv::menu::install_hlavni(&bar, registry);
        const QList<QKeySequence> own = kiv::menu::form_keys(&f.form);
        // A set drops duplicates, so equal sizes mean that no key occurs twice in the list. The
        // same check is made below for the form and the menu together.
        QCOMPARE(QSet<QKeySequence>(own.begin(), own.end()).size(), own.size());
        // The menu gives up the keys it shares with the form, so this has to run before the keys
        // of the menu are read.
        kiv::menu::yield_menu_keys(&bar, &f.form);
        const QList<QKeySequence> all = kiv::menu::menu_keys(&bar) + own;
        QCOMPARE(QSet<QKeySequence>(all.begin(), all.end()).size(), all.size());
        staff::expect_all_answered(d.port);
    }

    void a_blank_typed_into_a_birth_number_stays_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("value");
        QTest::newRow("inside") << "80 1011234"
                                << "80 1011234";
        // A blank in front stays in its place, so the digits after it do not move to the left.
        QTest::newRow("before") << " 801011234"
                                << " 801011234";
        // A nine-digit number is filled up to ten places with a blank at the end, and this blank
        // alone does not make it invalid.
        QTest::newRow("nine digits") << "501011234"
                                     << "501011234 ";
    }
    void a_blank_typed_into_a_birth_number_stays()
    {
        QFETCH(QString, typed);
        QFETCH(QString, value);
        personnel::forms::rodcis box;
        box.show();
        box.setFocus(Qt::TabFocusReason);
        QTest::keyClicks(&box, typed);
        QCOMPARE(box.value(), value);
        // Of the three rows just the nine-digit one counts as valid: " 801011234" starts with a
        // blank and "80 1011234" contains "0 1".
        QCOMPARE(box.validrc(), !value.startsWith(u' ') && !value.contains(u"0 1"));
    }

    void masked_boxes_open_the_edit_menu_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("birth number") << "rodcis";
        QTest::newRow("day and month") << "pair text";
        QTest::newRow("years and months") << "pair number";
    }
    void masked_boxes_open_the_edit_menu()
    {
        QFETCH(QString, kind);
        using personnel::forms::MaskedPairBox;
        std::unique_ptr<QLineEdit> box;
        if (kind == "rodcis")
            box = std::make_unique<personnel::forms::rodcis>();
        else
            box = std::make_unique<MaskedPairBox>(
                kind == "pair text" ? MaskedPairBox::Kind::text : MaskedPairBox::Kind::number);
        QWidget* asked = nullptr;
        // The handler keeps a reference to the local variable asked, so it must not stay installed
        // after this test.
        libs::set_edit_menu_handler([&asked](QWidget* control) { asked = control; });
        box->show();
        // The window system sends the right click as a context-menu event only under this policy.
        QCOMPARE(box->contextMenuPolicy(), Qt::DefaultContextMenu);
        QContextMenuEvent click(
            QContextMenuEvent::Mouse, QPoint(4, 4), box->mapToGlobal(QPoint(4, 4)));
        // sendEvent delivers the event before it returns, so asked is already set when the handler
        // is taken out again.
        QApplication::sendEvent(box.get(), &click);
        libs::set_edit_menu_handler({});
        QCOMPARE(asked, box.get());
    }

    void a_failing_account_or_postcode_is_kept_with_a_warning_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("warning");
        // The weighted sum of the digits must be divisible by 11. For 2000145399 it is
        // 12+10+20+40+12+18+9 = 121, which is 11 times 11; with 8 as the last digit it is 120 and
        // fails.
        QTest::newRow("account failing its check digits")
            << "konto"
            << "2000145398/0800"
            << "Číslo účtu 2000145398/0800 neodpovídá pravidlům bankovního účtu.\n"
               "Chybné číslo  účtu! 2000145398";
        // The part before the dash is checked by the same rule: 19 gives 1*2 + 9*1 = 11.
        QTest::newRow("good account") << "konto"
                                      << "19-2000145399/0800"
                                      << "";
        QTest::newRow("four-digit postcode") << "trv_psc"
                                             << "1234"
                                             << "PSČ 1234 nemá pět číslic.";
        QTest::newRow("six-digit temporary postcode") << "pre_psc"
                                                      << "123456"
                                                      << "PSČ 123456 nemá pět číslic.";
        QTest::newRow("good postcode") << "trv_psc"
                                       << "50002"
                                       << "";
    }
    void a_failing_account_or_postcode_is_kept_with_a_warning()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, warning);
        staff::DataSet d;
        fill(d);
        Form f;
        f.form.Cmdedit1->click();
        if (!warning.isEmpty())
            d.port.answer(MessageAnswer::ok);
        // The box to leave for is chosen so that it differs from the tested box and has no test of
        // its own that would add a message.
        f.type(field, typed, field == "konto" ? "jmeno" : "trv_ulice");
        QCOMPARE(
            staff::box_texts(d.port), warning.isEmpty() ? QStringList() : QStringList { warning });
        if (!warning.isEmpty())
            QCOMPARE(d.port.boxes().front().icon, common::MessageIcon::warning);
        // The warning does not take the value away, and the copy holds it just as typed; the blank
        // in a postcode comes later, with the save.
        QCOMPARE(f.form.copy().text(field), typed);
        // Leaving the box again without typing says nothing more.
        for (const QString& name : { field, QStringLiteral("jmeno") }) {
            // Goes back into the box and out again. The value has not changed since the warning,
            // so the count of boxes below must stay the same.
            f.form.Pgf1->setCurrentWidget(f.page_of(f.line(name)));
            f.line(name)->setFocus(Qt::TabFocusReason);
            QCoreApplication::processEvents();
        }
        QCOMPARE(d.port.boxes().size(), std::size_t(warning.isEmpty() ? 0 : 1));
        staff::expect_all_answered(d.port);
    }

    void an_invalid_birth_number_warns_and_keeps_sex_and_date()
    {
        staff::DataSet d;
        fill(d);
        Form f;
        f.form.Cmdedit1->click();
        // The date is set one day away from the one in the birth number, so that a date worked out
        // again from 8001011238 would be noticed.
        f.type("datnar", "02.01.1980", "jmeno");
        // Leaving the unchanged number keeps the corrected date.
        f.type("r_cislo", man_1980, "jmeno");
        QCOMPARE(f.form.copy().date(u"datnar"), QDate(1980, 1, 2));
        d.port.answer(MessageAnswer::ok);
        // The blank stands in place of a digit. The number is kept with a warning, while the date
        // and the sex keep their earlier values.
        f.type("r_cislo", "80 1011234", "jmeno");
        QCOMPARE(staff::box_texts(d.port),
            QStringList { "Rodné číslo není platné. Zkontrolujte pohlaví a datum narození." });
        QCOMPARE(f.form.copy().text(u"r_cislo"), QStringLiteral("80 1011234"));
        QCOMPARE(f.form.copy().date(u"datnar"), QDate(1980, 1, 2));
        // The sex comes from the employee's own record, where code 1 is a man.
        QCOMPARE(f.line("pohlt")->text(), QStringLiteral("muž"));
        staff::expect_all_answered(d.port);
    }

    void an_unreadable_unit_list_goes_to_the_error_handler()
    {
        // The folder is deleted with this object, so it is declared before the data and the form
        // that read from it.
        QTemporaryDir lists;
        {
            // The block ends the life of the QFile, which closes it and writes the bytes out
            // before the form tries to read the list.
            QFile bad(lists.filePath("ucetj.dbf"));
            QVERIFY(bad.open(QIODevice::WriteOnly));
            bad.write("no dBase file");
        }
        staff::DataSet d(true, true, [](db::ContainerDecl& kiv) {
            kiv.add(db::TableDecl("infokiv").text("cestaciselnik", 100));
        });
        fill(d);
        // The folder is stored with a slash at its end.
        d.add("infokiv", { { "cestaciselnik", lists.path() + "/" } });
        common::declare_frame_free_tables(db::Catalog::program());
        d.context->error_log.set_program_folder(d.installation.program_folder());
        // The handler has to be in place before the form is created, since the unit list is read
        // while the form opens.
        d.context->errors.install();
        // The error is shown as a line that waits for a key, not as a message box, so a key press
        // is queued instead of an answer.
        d.port.press_key();
        Form f;
        QCOMPARE(d.port.key_waits().size(), 1);
        QVERIFY(d.port.key_waits().at(0).startsWith("chyba:Číselník účetních jednotek"));
        QVERIFY(d.port.boxes().empty());
        db::Session log(db::Location::free_tables(d.installation.program_folder()));
        const QList<db::Row> rows = log.open("main_error").rows();
        QCOMPARE(rows.size(), 1);
        // The log names the routine that failed, not just the form, and the line number with it
        // must be above zero.
        QCOMPARE(rows.at(0).value(u"m_object").text(), QStringLiteral("personal.fill_unit_list"));
        QVERIFY(rows.at(0).value(u"numb_lin").integer() > 0);
        // The handler is taken out again so that it does not stay active for the tests that
        // follow.
        d.context->errors.remove();
        staff::expect_all_answered(d.port);
    }

    void a_birth_number_that_exists_asks_data()
    {
        QTest::addColumn<bool>("give_up");
        QTest::newRow("Yes gives the entry up") << true;
        QTest::newRow("No keeps the cursor in the box") << false;
    }
    void a_birth_number_that_exists_asks()
    {
        QFETCH(bool, give_up);
        staff::DataSet d;
        fill(d);
        Form f;
        f.form.Cmdnew1->click();
        d.port.answer(give_up ? MessageAnswer::yes : MessageAnswer::no);
        // In a new entry the duplicate is noticed as soon as the box is left, before any save.
        f.type("r_cislo", "7851011234", "jmeno"); // Svobodová's
        QCOMPARE(staff::box_texts(d.port),
            QStringList { "Toto rodné číslo již existuje !!\n Ukončit zadávání ?" });
        // Yes throws away what was typed: "Ne" is the default.
        QCOMPARE(d.port.boxes().at(0).default_button, 2);
        QVERIFY(d.port.boxes().at(0).destructive);
        if (give_up) {
            QVERIFY(!f.form.entering());
            QCOMPARE(f.form.Pgf1->currentIndex(), 0);
            // Giving up clears the copy completely: it equals a freshly made one, so nothing of
            // this entry can reach the next.
            QCOMPARE(f.form.copy(), personnel::EmployeeCopy());
        } else {
            QVERIFY(f.form.entering());
            QCOMPARE(QApplication::focusWidget(), f.line("r_cislo"));
        }
        QCOMPARE(d.rows("kmen").size(), 3);
        staff::expect_all_answered(d.port);
    }

    void the_save_asks_for_the_birth_number_and_about_a_duplicate()
    {
        staff::DataSet d;
        fill(d);
        Form f;
        f.form.Cmdnew1->click();
        // An empty birth number stops the save with a message, and the entry goes on with what was
        // typed so far.
        d.port.answer(MessageAnswer::ok);
        f.form.Cmdsave1->click();
        QCOMPARE(staff::box_texts(d.port), QStringList { "Není vyplněno rodné číslo !!" });
        QVERIFY(f.form.entering());
        d.port.reset();
        d.port.answer(MessageAnswer::yes);
        f.form.Cmdstorno1->click();
        QCOMPARE(
            staff::box_texts(d.port), QStringList { "Vystornovat údaje !\n Ukončit zadávání ?" });
        QVERIFY(!f.form.entering());

        // An edit to another employee's birth number: the question, and nothing stored.
        d.port.reset();
        f.form.Cmdedit1->click();
        // Unlike in a new entry, leaving the box asks nothing here: the answer is queued after the
        // typing, and the question comes with the save.
        f.type("r_cislo", woman_1978, "jmeno");
        d.port.answer(MessageAnswer::no);
        f.form.Cmdsave1->click();
        QCOMPARE(staff::box_texts(d.port),
            QStringList { "Toto rodné číslo již existuje !!\n Ukončit zadávání ?" });
        QVERIFY(f.form.entering());
        // The number on the disk is still the old one, so the duplicate did not get past the
        // question.
        QCOMPARE(d.employee_value(1, "r_cislo").text(), man_1980);
        staff::expect_all_answered(d.port);
    }

    void an_edit_keeps_what_another_pc_stored_meanwhile()
    {
        staff::DataSet d;
        fill(d);
        Form f;
        // The copy of the record is taken here, before the other PC changes the same row, so the
        // copy is out of date when it is saved.
        f.form.Cmdedit1->click();
        f.type("trv_ulice", "Dlouhá 5", "trv_mesto");

        // Meanwhile the payroll data and a removal are stored on another PC.
        db::Session pc2 = d.session("PC2");
        db::Cursor other = pc2.open("kmen");
        other.set_order("cprac");
        QVERIFY(other.seek(Value(Decimal(1))));
        // These three fields are changed by the other PC and not touched in this form. A save of
        // the whole copy would put 1000 back into zaltrv and empty the other two.
        other.replace(u"zaltrv", num("2500"));
        other.replace(u"odchod", QDate(2024, 3, 31));
        other.replace(u"ukon_pv", Decimal(2));
        QVERIFY(other.store().ok());

        d.port.answer(MessageAnswer::ok);
        f.form.Cmdsave1->click();
        QCOMPARE(staff::box_texts(d.port), QStringList { "Data byla uložena" });
        QCOMPARE(d.employee_value(1, "trv_ulice").text(), QStringLiteral("Dlouhá 5"));
        QCOMPARE(d.employee_value(1, "zaltrv").number(), num("2500"));
        QCOMPARE(d.employee_value(1, "odchod").date(), QDate(2024, 3, 31));
        QCOMPARE(d.employee_value(1, "ukon_pv").integer(), 2);
        staff::expect_all_answered(d.port);
    }

    void no_stored_message_after_a_refused_store()
    {
        staff::DataSet d;
        fill(d);
        Form f;
        f.form.Cmdedit1->click();
        f.type("trv_ulice", "Dlouhá 5", "trv_mesto");
        db::Session pc2 = d.session("PC2");
        // The row being edited is locked from a second session, so the save cannot get hold of it.
        QVERIFY(pc2.lock_row("kmen", f.form.nrecno()));
        d.port.answer(MessageAnswer::ok);
        f.form.Cmdsave1->click();
        QCOMPARE(d.port.boxes().size(), 1);
        QVERIFY(d.port.boxes().at(0).text.contains("Záznam je používán jiným uživatelem!"));
        // The refused store still ends the entry; the street stays empty on the disk and a new
        // attempt starts with Edit.
        QVERIFY(!f.form.entering());
        QCOMPARE(d.employee_value(1, "trv_ulice").text(), QString());
        staff::expect_all_answered(d.port);
    }

    void without_the_right_the_record_only_shows()
    {
        // With false as the first argument New and Edit are disabled, while Find still works.
        staff::DataSet d(false, true);
        fill(d);
        Form f;
        QVERIFY(!f.form.Cmdnew1->isEnabled());
        QVERIFY(!f.form.Cmdedit1->isEnabled());
        QVERIFY(f.form.Cmdfind1->isEnabled());
        // click() on a disabled button does nothing, so the slots are called directly: they have
        // to check the right themselves and not rely on the state of the button.
        f.form.Cmdnew1_Click();
        f.form.Cmdedit1_Click();
        QVERIFY(!f.form.entering());
        QCOMPARE(f.line("prijmeni")->text(), QStringLiteral("Novák"));
        // The lists open, but add nothing.
        f.form.Cmdvyzosoby->click();
        QVERIFY(f.form.dependants_window()->isVisible());
        QVERIFY(!f.form.dependants_window()->Cmdnew1->isEnabled());
        QVERIFY(!f.form.dependants_window()->Cmddelete1->isEnabled());
        // The same direct call for the window of the dependants, which must refuse a new entry on
        // its own.
        f.form.dependants_window()->Cmdnew1_Click();
        QVERIFY(!f.form.dependants_window()->entering());
        QVERIFY(d.port.boxes().empty());
    }

    void a_cancelled_new_entry_leaves_no_dependant_behind_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Storno") << "storno";
        QTest::newRow("Konec") << "close";
    }
    void a_cancelled_new_entry_leaves_no_dependant_behind()
    {
        QFETCH(QString, how);
        staff::DataSet d;
        fill(d);
        // A dependant of employee 1, who must survive: the clean-up may delete just the rows of
        // the reserved number.
        d.add("vyzosoby", { { "cprac", Decimal(1) }, { "jmeno", "Novákův syn" } });
        {
            Form f;
            f.form.Cmdnew1->click();
            // The number is reserved when the entry starts, because the dependants are stored
            // under it before the employee has a row of his own.
            const int reserved = f.form.ncprac();
            QCOMPARE(reserved, 4);
            auto* w = f.form.dependants_window();
            f.form.Cmdvyzosoby->click();
            QVERIFY(w->isVisible());
            QCOMPARE(w->table().count(), 0);
            w->Cmdnew1->click();
            w->Txtjmeno->setText("Petr Malý");
            // setText does not send editingFinished, which the window waits for to take the value
            // over, so the test sends it.
            emit w->Txtjmeno->editingFinished();
            w->Cmdsave1->click();
            QCOMPARE(w->table().count(), 1);
            w->Cmdclose1->click();
            // The dependant is already on the disk under number 4, although no employee 4 has been
            // stored; this is the row that a cancelled entry has to remove.
            QCOMPARE(d.rows("vyzosoby", "cprac = ?", { Value(Decimal(4)) }).size(), 1);
            if (how == u"storno") {
                d.port.answer(MessageAnswer::yes);
                f.form.Cmdstorno1->click();
            } else {
                // Closing the form asks no question here, so no answer is queued, and the clean-up
                // has to happen all the same.
                f.form.Cmdclose1->click();
            }
        }
        QCOMPARE(d.rows("vyzosoby", "cprac = ?", { Value(Decimal(4)) }).size(), 0);
        QCOMPARE(d.rows("vyzosoby").size(), 1); // the other employee's stays
        // The next new employee starts with an empty list.
        Form next;
        // The same number 4 is free again, so a dependant left behind would turn up with the next
        // new employee.
        next.form.Cmdnew1->click();
        next.form.Cmdvyzosoby->click();
        QCOMPARE(next.form.dependants_window()->table().count(), 0);
        staff::expect_all_answered(d.port);
    }

    void the_shut_down_leaves_no_dependant_of_a_new_entry_behind()
    {
        staff::DataSet d;
        fill(d);
        // The form is created on the heap instead of inside the Form helper, because closing the
        // work forms destroys it. The QPointer turns null at that moment, which the test checks.
        QPointer<Frm_perso> form = new Frm_perso;
        libs::open_work_form(form);
        form->Cmdnew1->click();
        auto* w = form->dependants_window();
        form->Cmdvyzosoby->click();
        w->Cmdnew1->click();
        w->Txtjmeno->setText("Petr Malý");
        emit w->Txtjmeno->editingFinished();
        w->Cmdsave1->click();
        QCOMPARE(d.rows("vyzosoby", "cprac = ?", { Value(Decimal(4)) }).size(), 1);
        libs::close_work_forms();
        QVERIFY(form.isNull());
        QCOMPARE(d.rows("vyzosoby", "cprac = ?", { Value(Decimal(4)) }).size(), 0);
        staff::expect_all_answered(d.port);
    }

    void the_dependants_of_a_new_employee_go_with_him()
    {
        staff::DataSet d;
        fill(d);
        // A dependant of employee 2, used at the end to see that the window follows the current
        // employee.
        d.add("vyzosoby", { { "cprac", Decimal(2) }, { "jmeno", "Evin syn" } });
        Form f;
        f.form.Cmdnew1->click();
        auto* w = f.form.dependants_window();
        f.form.Cmdvyzosoby->click();
        w->Cmdnew1->click();
        // The blanks around the name are dropped when it is stored; the comparison below expects
        // "Petr Malý".
        w->Txtjmeno->setText(" Petr Malý ");
        emit w->Txtjmeno->editingFinished();
        // A dependant without a birth number gets no birth date, whatever was typed.
        w->Txtdatnar->setText("01.02.2010");
        emit w->Txtdatnar->editingFinished();
        w->Cmdsave1->click();
        w->Cmdclose1->click();
        // Another PC stores a new employee with the reserved number first.
        d.add_employee(4, "Karel", "Dvořák");
        f.type("prijmeni", "Malý", "jmeno");
        f.type("r_cislo", "8001021237", "jmeno");
        d.port.answer(MessageAnswer::ok);
        f.form.Cmdsave1->click();
        QCOMPARE(staff::box_texts(d.port), QStringList { "Data byla uložena" });
        // Number 4 was taken by the other PC, so the save moves on to 5 and the dependants entered
        // under 4 must move with it.
        QCOMPARE(f.current(), 5);
        const QList<db::Row> his = d.rows("vyzosoby", "cprac = ?", { Value(Decimal(5)) });
        QCOMPARE(his.size(), 1);
        QCOMPARE(his.first().value(u"jmeno").text(), QStringLiteral("Petr Malý"));
        QVERIFY(his.first().value(u"dat_nar").date().isNull());
        // Number 4 now belongs to Dvořák; a dependant left there would be counted as his.
        QCOMPARE(d.rows("vyzosoby", "cprac = ?", { Value(Decimal(4)) }).size(), 0);
        // Another employee made current: the window shows his dependants.
        f.form.Cmdtop1->click();
        f.form.Cmdskipplus1->click();
        f.form.Cmdvyzosoby->click();
        QCOMPARE(w->table().count(), 1);
        QCOMPARE(w->v_jmeno, QStringLiteral("Evin syn"));
        staff::expect_all_answered(d.port);
    }

    // The save disables itself: the focus goes to the list, never on to "Vymazat", so that the
    // next Enter deletes nothing.
    void after_saving_a_dependant_the_focus_rests_on_the_list()
    {
        staff::DataSet d;
        fill(d);
        Form f;
        auto* w = f.form.dependants_window();
        f.form.Cmdvyzosoby->click();
        QVERIFY(w->isVisible());
        w->Cmdnew1->click();
        w->Txtjmeno->setText("Petr Malý");
        emit w->Txtjmeno->editingFinished();
        // click() called from code does not move the focus, so Save gets it first, as it would
        // from a mouse or a key. When a button with the focus is disabled, Qt by itself passes the
        // focus on to the next control.
        w->Cmdsave1->setFocus(Qt::OtherFocusReason);
        w->Cmdsave1->click();
        QCOMPARE(d.rows("vyzosoby", "cprac = ?", { Value(Decimal(1)) }).size(), 1);
        QVERIFY(w->focusWidget() != w->Cmddelete1);
        QCOMPARE(w->focusWidget(), static_cast<QWidget*>(w->Grd1));
        staff::expect_all_answered(d.port);
    }

    void the_dependants_birth_number_is_tested_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("answer"); // 0: no question
        QTest::addColumn<bool>("stays");
        QTest::addColumn<QDate>("date");
        // 0551011230 is divisible by 11; year 05 is read as 2005 and month 51 as January of a
        // woman.
        QTest::newRow("valid") << "0551011230" << 0 << false << QDate(2005, 1, 1);
        // Month 13 does not exist, so the number is invalid. Going on is allowed, but no birth
        // date comes from it.
        QTest::newRow("invalid, go on")
            << "0513011230" << int(MessageAnswer::yes) << false << QDate();
        QTest::newRow("invalid, correct it")
            << "0513011230" << int(MessageAnswer::no) << true << QDate();
        // An empty birth number is questioned in the same way as an invalid one.
        QTest::newRow("left empty") << "" << int(MessageAnswer::yes) << false << QDate();
    }
    void the_dependants_birth_number_is_tested()
    {
        QFETCH(QString, typed);
        QFETCH(int, answer);
        QFETCH(bool, stays);
        QFETCH(QDate, date);
        staff::DataSet d;
        fill(d);
        Form f;
        auto* w = f.form.dependants_window();
        f.form.Cmdvyzosoby->click();
        // The dependants have a window of their own, which must be the active one before its boxes
        // can take the focus.
        QApplication::setActiveWindow(w);
        QVERIFY(QTest::qWaitForWindowActive(w));
        w->Cmdnew1->click();
        if (answer)
            d.port.answer(MessageAnswer(answer));
        w->Txtrodci->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(w->Txtrodci, typed);
        w->Txtinvalidita->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        if (answer) {
            QCOMPARE(staff::box_texts(d.port),
                QStringList { "Chybné rodné číslo! Přejete si přesto pokračovat?" });
            QCOMPARE(
                d.port.boxes().at(0).title, QStringLiteral("Upozornění - kontrola rodného čísla"));
            QCOMPARE(d.port.beeps(), 1);
        }
        QCOMPARE(QApplication::focusWidget() == w->Txtrodci, stays);
        // The date is compared only in the rows where the box was really left; after "correct it"
        // the user is still inside it.
        if (!stays)
            QCOMPARE(w->v_datnar, date);
        staff::expect_all_answered(d.port);
    }

    void a_concurrent_employment_and_its_category()
    {
        staff::DataSet d;
        fill(d);
        d.add("cisstr", { { "strd", "20" }, { "nazev", "Dílna" } });
        Form f;
        auto* w = f.form.concurrent_window();
        f.form.Cmdsoubpp->click();
        QCOMPARE(w->windowTitle(), QStringLiteral("Seznam souběžných pracovních poměrů"));
        w->Cmdnew1->click();
        w->Txttyp->setText("DPP");
        w->Cbostr->setCurrentIndex(0);
        emit w->Cbostr->activated(0);
        QCOMPARE(w->Txtstr->text(), QStringLiteral("20"));
        // Only the number is taken from the text: "0,5 úvazku" is stored as 0.5, while "půl",
        // which has no digits, is stored as zero.
        w->Txtuvazek->setText("0,5 úvazku");
        w->Cmdsave1->click(); // no category chosen: THP
        w->Cmdnew1->click();
        w->Txttyp->setText("HPP");
        // The second item of the list stands for code 0. It is chosen on purpose, so that a chosen
        // 0 can be told from no choice, which is stored as 3.
        w->Cbokateg->setCurrentIndex(1);
        emit w->Cbokateg->activated(1);
        QCOMPARE(w->Txtkategt->text(), QStringLiteral("výrobní dělník"));
        w->Txtuvazek->setText("půl");
        w->Cmdsave1->click();
        const QList<db::Row> rows = d.rows("soubpp", "cprac = ?", { Value(Decimal(1)) });
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows.at(0).value(u"kateg").integer(), 3);
        QCOMPARE(rows.at(0).value(u"uvazek").number(), num("0.5"));
        QCOMPARE(rows.at(0).value(u"str").text(), QStringLiteral("20"));
        QCOMPARE(rows.at(1).value(u"kateg").integer(), 0);
        QCOMPARE(rows.at(1).value(u"uvazek").number(), Decimal());
        // A row made current shows its category text.
        w->Grd1->setCurrentIndex(w->Grd1->model()->index(0, 0));
        QCOMPARE(w->Txtkategt->text(), QStringLiteral("THP"));
        // Going from row to row must replace both the text of the category and the type; the row
        // left current here is the one deleted below.
        w->Grd1->setCurrentIndex(w->Grd1->model()->index(1, 0));
        QCOMPARE(w->Txtkategt->text(), QStringLiteral("výrobní dělník"));
        QCOMPARE(w->Txttyp->text(), QStringLiteral("HPP"));
        // Deleted after the question.
        d.port.answer(MessageAnswer::yes);
        w->Cmddelete1->click();
        // The question names the type of the current row, so the user sees which of the two he is
        // about to delete.
        QCOMPARE(staff::box_texts(d.port), QStringList { "Vymazat záznam :HPP ? " });
        QCOMPARE(d.rows("soubpp").size(), 1);
        staff::expect_all_answered(d.port);
    }

    void masked_boxes_and_postcodes()
    {
        staff::DataSet d;
        fill(d);
        Form f;
        f.form.Cmdedit1->click();
        // Just the digits are typed; the mask puts the slash between them. The disk gets "2412"
        // and the box shows "24/12".
        f.type("svatek", "2412", "c_op");
        // This pair is stored as a number: 0503, five years and three months, becomes 503 and
        // loses its leading zero.
        f.type("praxe", "0503", "c_fce");
        // The two leading blanks are dropped before the postcode is divided, which gives "123 45".
        f.type("pre_psc", "  12345", "pre_ulice");
        d.port.answer(MessageAnswer::ok);
        f.form.Cmdsave1->click();
        QCOMPARE(staff::box_texts(d.port), QStringList { "Data byla uložena" });
        QCOMPARE(d.employee_value(1, "svatek").text(), QStringLiteral("2412"));
        QCOMPARE(d.employee_value(1, "praxe").integer(), 503);
        QCOMPARE(d.employee_value(1, "pre_psc").text(), QStringLiteral("123 45"));
        // The save went back to the first page, so the page is changed before the box is read
        // again.
        f.form.Pgf1->setCurrentIndex(1);
        QCOMPARE(f.line("svatek")->text(), QStringLiteral("24/12"));
        staff::expect_all_answered(d.port);
    }
};

// Supplies main with the application object the windows need; the moc file below belongs to the
// Q_OBJECT class declared in this source file.
QTEST_MAIN(TestPersonalForm)
#include "tst_personal_form.moc"
