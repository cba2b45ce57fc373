/*
 * Checks the main menu, the launcher and the rule that lets only one work form be open, using real
 * Qt widgets and a scripted message port. Tests that need windows build a MenuFixture, trigger
 * items or buttons, and look at the openers that ran, the work forms left open and the message
 * boxes sent to the port. Answers are queued on the port before the step that shows a box. A
 * closed form may live on until the deferred deletes are flushed, so the tests flush them before
 * they count forms or open the next one.
 */
#include "common/app_context.h"
#include "common/calculator.h"
#include "libs/form_context.h"
#include "libs/forms.h"
#include "libs/work_area.h"
#include "menu/form_registry.h"
#include "menu/launcher.h"
#include "menu/main_menu.h"
#include "menu/menu_items.h"
#include "menu/one_form_rule.h"
#include "menu/shortcut_arbiter.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/scripted_message_port.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

using namespace kiv;
using namespace kiv::menu;
using kiv::common::MessageAnswer;
using kiv::common::MessageIcon;

namespace {

// A main window with the menu, the launcher's work area, and a registry whose work forms open
// an empty base form named after their entry; procedures are recorded.
struct MenuFixture
{
    // Members are built in the order they are declared: the port and the clock must come before
    // ctx, and the port before the registry, which take them in their initialisers.
    testing::ScriptedMessagePort port;
    testing::FixedClock clock;
    common::AppContext ctx { port, clock };
    QMainWindow window;
    QMdiArea* area = new QMdiArea;
    FormRegistry registry { port };
    QStringList ran; // entries whose opener ran, with the argument when there is one
    // This empty folder is the only place given to KALKULACKA to look in, so the calculator is not
    // found and its message is shown instead of a program being started.
    QTemporaryDir no_calculator;

    explicit MenuFixture(bool real_forms = true)
    {
        window.setWindowTitle("KIV v. 1.0.0 - /kiv");
        window.setCentralWidget(area);
        // The context, the window and the area are set globally for the library and point into
        // this fixture until the destructor clears them.
        libs::set_app_context(&ctx);
        libs::set_main_window(&window, area);
        registry.add("KALKULACKA", Rule::none,
            [this](const QVariant&) { common::KALKULACKA(port, { no_calculator.path() }); });
        registry.add("END_APP", Rule::none, [this](const QVariant&) { ran << "END_APP"; });
        registry.add("ABOUT_APP", Rule::none, [this](const QVariant&) { ran << "ABOUT_APP"; });
        // Without real_forms the entries under the rule get no opener here, and choosing one gives
        // the message that the form is not available.
        if (real_forms)
            for (const QString& name : rule_entries())
                registry.set_opener(name, [this, name](const QVariant& argument) {
                    // An opener that gets a valid argument is recorded as "pnemoc:1", one without
                    // as the bare entry name.
                    ran << (argument.isValid() ? name + ":" + argument.toString() : name);
                    open_form(name);
                });
        add_menu_entries(registry);
        install_hlavni(window.menuBar(), registry);
        window.show();
    }
    // The forms are closed first, while the context and the main window are still set. Only then
    // are the global pointers cleared, before the members they point to are destroyed.
    ~MenuFixture()
    {
        close_all_forms();
        libs::set_main_window(nullptr, nullptr);
        libs::set_app_context(nullptr);
    }

    // Every entry of the menu and the launcher under the rule.
    static QStringList rule_entries()
    {
        QStringList names;
        // A lambda cannot name itself, so the walk is held in a std::function that it calls
        // through the reference it captures. An entry with a sub-menu has its items walked as
        // well, at any depth, while an entry with an empty action adds no name of its own.
        const std::function<void(const QList<MenuItem>&)> walk = [&](const QList<MenuItem>& items) {
            for (const MenuItem& it : items) {
                walk(it.items);
                if (!it.action.isEmpty() && !procedures_without_rule().contains(it.action))
                    names << it.action;
            }
        };
        for (const MenuPad& pad : hlavni_pads())
            walk(pad.items);
        return names;
    }

    // The object name is set before the form is opened, since a form without a name does not count
    // under the rule and the tests ask find_work_form for the form by this name.
    libs::BaseForm* open_form(const QString& name)
    {
        auto* form = new libs::frm9_prazdny;
        form->setObjectName(name);
        libs::open_work_form(form);
        return form;
    }
    kivsef* open_launcher()
    {
        kivsef::open(registry, &window, area);
        return area->findChild<kivsef*>();
    }
    QAction* item(const QString& entry) { return menu_action(window.menuBar(), entry); }
    static void flush_deletes()
    {
        // deleteLater() only posts an event. Sending the posted DeferredDelete events here deletes
        // closed forms at once, without waiting for a return to the event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void close_all_forms()
    {
        area->closeAllSubWindows();
        // Forms still listed after the area has closed its windows, such as ones that are not
        // shown in it, are closed here one by one.
        for (libs::BaseForm* f : libs::open_work_forms())
            f->close();
        flush_deletes();
    }
};

// Checks both directions: no box appeared without an answer queued for it, and no queued answer
// was left unused. One box more or one fewer than the test expects therefore fails.
void expect_all_answered(const testing::ScriptedMessagePort& port)
{
    QCOMPARE(port.unexpected(), QStringList());
    QCOMPARE(port.unused_answers(), 0);
}

QString caption_of(const QAction* action)
{
    return action->text().section(u'\t', 0, 0).remove(u'&');
}

} // namespace

class TstMenu : public QObject
{
    Q_OBJECT
private slots:
    void no_key_of_the_menu_serves_two_entries()
    {
        MenuFixture f;
        const QList<QKeySequence> keys = menu_keys(f.window.menuBar());
        QCOMPARE(QSet<QKeySequence>(keys.begin(), keys.end()).size(), keys.size());
        // The comparison above would also pass for an empty list, so a key that must be in the
        // menu is asked for as well.
        QVERIFY(keys.contains(QKeySequence(Qt::ALT | Qt::Key_O)));
    }

    // The menu item "pobnova" and the form's button "&Ok" both claim Alt+O. Two live claims would
    // be ambiguous to Qt, so once share_menu_keys is set up the menu item gives up its shortcut
    // while the form has the focus, and the key presses the button.
    void a_forms_own_mnemonics_win_while_it_has_the_focus()
    {
        MenuFixture f(false);
        share_menu_keys(f.window.menuBar());
        QApplication::setActiveWindow(&f.window);
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        auto* form = new libs::BaseForm;
        auto* ok = new QPushButton(QStringLiteral("&Ok"), form);
        auto* box = new QLineEdit(form);
        auto* layout = new QVBoxLayout(form);
        layout->addWidget(box);
        layout->addWidget(ok);
        int pressed = 0;
        QObject::connect(ok, &QPushButton::clicked, [&] { ++pressed; });
        libs::open_work_form(form);
        // The focus goes to the edit box and not to the button, so the press counted below comes
        // from the mnemonic.
        box->setFocus(Qt::OtherFocusReason);
        QCoreApplication::processEvents();
        QAction* restore = menu_action(f.window.menuBar(), "pobnova");
        QVERIFY(restore->shortcut().isEmpty());
        QList<QKeySequence> all = menu_keys(f.window.menuBar()) + form_keys(form);
        QCOMPARE(QSet<QKeySequence>(all.begin(), all.end()).size(), all.size());
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        QCOMPARE(QApplication::focusWidget(), box);
        QTest::keyClick(&f.window, Qt::Key_O, Qt::AltModifier);
        QTRY_COMPARE(pressed, 1); // a mnemonic presses its button as a click shown on screen
        // Out of the form, the menu has its key again.
        form->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        f.window.menuBar()->setFocus(Qt::OtherFocusReason);
        // With no form given, the menu takes back the keys it had yielded. The form has been
        // deleted just before, so its button no longer claims Alt+O.
        yield_menu_keys(f.window.menuBar(), nullptr);
        QCOMPARE(restore->shortcut(), QKeySequence(Qt::ALT | Qt::Key_O));
    }

    // Qt Test calls this slot after each test and each data row, also after a failed one.
    void cleanup()
    {
        MenuFixture::flush_deletes();
        // A form a failed test left behind would count in the next one.
        QList<QPointer<QWidget>> left;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<libs::BaseForm*>(w))
                left << w;
        // Deleting one form may delete another in the list. Its QPointer is then null, and
        // deleting null does nothing.
        for (const QPointer<QWidget>& w : left)
            delete w.data();
    }

    void rule_counts_every_named_form_but_the_launcher_data()
    {
        QTest::addColumn<QStringList>("open");
        QTest::addColumn<int>("count");
        QTest::newRow("nothing open") << QStringList {} << 0;
        QTest::newRow("only the launcher") << QStringList { "SEF_KIV" } << 0;
        // Names are compared without their surrounding blanks and without regard to case.
        QTest::newRow("launcher in other case, blanks") << QStringList { " sef_kiv " } << 0;
        QTest::newRow("a form without a name") << QStringList { "", "  " } << 0;
        QTest::newRow("a work form") << QStringList { "SEF_KIV", "personal" } << 1;
        QTest::newRow("a form with its hidden form") << QStringList { "pvypocet", "pnemoc" } << 2;
        QTest::newRow("the login dialog") << QStringList { "login" } << 1;
    }
    void rule_counts_every_named_form_but_the_launcher()
    {
        QFETCH(QStringList, open);
        QFETCH(int, count);
        int n = 0;
        QCOMPARE(PUSTIT(n, open), count);
        QCOMPARE(n, count);
        // The count passed in is added to.
        int m = 5;
        // With two counted forms, as in the row "pvypocet" and "pnemoc", 5 becomes 7, so the
        // function must not set the count to zero first.
        QCOMPARE(PUSTIT(m, open), 5 + count);
    }

    void pads_stand_in_their_order_with_their_keys()
    {
        MenuFixture f;
        QStringList titles;
        for (QAction* pad : f.window.menuBar()->actions())
            titles << pad->text();
        QCOMPARE(titles,
            QStringList({ "&Soubor", "&Personalistika", "Mzd&y", "&Tiskové sestavy", "P&latby",
                "s&ervis", "I&nfo" }));
    }

    void fifty_one_items_are_under_the_rule_and_five_are_not()
    {
        MenuFixture f;
        int under = 0;
        QStringList without;
        // What is counted is a final item with an entry name: actions that open a sub-menu,
        // separators and actions without an object name are passed over.
        for (QAction* action : f.window.menuBar()->findChildren<QAction*>()) {
            if (action->menu() || action->isSeparator() || action->objectName().isEmpty())
                continue;
            QVERIFY2(action->isEnabled(), qPrintable(action->objectName()));
            if (f.registry.rule(action->objectName()) == Rule::applies)
                ++under;
            else
                without << caption_of(action);
        }
        QCOMPARE(under, 51);
        // Sorting makes the result independent of the menu's order. QString compares by code
        // units, so capital letters come before small ones and "O firmě" stands before
        // "kalkulačka".
        without.sort();
        QCOMPARE(without,
            QStringList({ "Nápověda - doc", "Nápověda -www", "O firmě", "kalkulačka", "konec" }));
    }

    // The text after the tab is what the menu shows in its key column, while the third column here
    // is the shortcut the action really has. An empty key sequence means that the item has none.
    void items_show_their_captions_and_keys_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QKeySequence>("key");
        // Ctrl+K is shown, but the program-wide hot key answers it, not the item.
        QTest::newRow("kalkulačka") << "KALKULACKA"
                                    << "kalkulačka\tCTRL+K" << QKeySequence();
        QTest::newRow("konec") << "END_APP"
                               << "konec\tALT+X" << QKeySequence(Qt::ALT | Qt::Key_X);
        QTest::newRow("personal") << "personal"
                                  << "Vložení a oprava údajů\tALT+M"
                                  << QKeySequence(Qt::ALT | Qt::Key_M);
        QTest::newRow("personal1")
            << "personal1"
            << "Vyřazení zaměstnance ze stavu\tALT+V" << QKeySequence(Qt::ALT | Qt::Key_V);
        QTest::newRow("personal2")
            << "personal2"
            << "Zpětné zařazení do stavu\tALT+Z" << QKeySequence(Qt::ALT | Qt::Key_Z);
        QTest::newRow("chpersonal")
            << "chpersonal"
            << "Změna čísla zaměstnance\tALT+A" << QKeySequence(Qt::ALT | Qt::Key_A);
        QTest::newRow("strd") << "strd"
                              << "Číselník středisek\tALT+C" << QKeySequence(Qt::ALT | Qt::Key_C);
        QTest::newRow("pzaloha") << "pzaloha"
                                 << "Archivace dat\tALT+D" << QKeySequence(Qt::ALT | Qt::Key_D);
        QTest::newRow("pobnova") << "pobnova"
                                 << "Obnova dat z archívu\tALT+O"
                                 << QKeySequence(Qt::ALT | Qt::Key_O);
        QTest::newRow("isp_konfigurace")
            << "isp_konfigurace"
            << "ISPV-konfigurace\tALT+I" << QKeySequence(Qt::ALT | Qt::Key_I);
        QTest::newRow("t_uctovani") << "t_uctovani"
                                    << "Tusk účtování DP,DČ" << QKeySequence();
        QTest::newRow("napoveda_www") << "napoveda_www"
                                      << "Nápověda -www" << QKeySequence();
        QTest::newRow("zdrpoj") << "zdrpoj"
                                << "Číselník zdravotních pojišťoven" << QKeySequence();
    }
    void items_show_their_captions_and_keys()
    {
        QFETCH(QString, entry);
        QFETCH(QString, text);
        QFETCH(QKeySequence, key);
        MenuFixture f;
        QAction* action = f.item(entry);
        QVERIFY(action);
        QCOMPARE(action->text(), text);
        QCOMPARE(action->shortcut(), key);
    }

    void alt_keys_reach_items_first_and_each_pad_by_its_own_letter()
    {
        MenuFixture f;
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        // Alt+M and Alt+I belong to their items, not to the pads "Mzdy" and "Info".
        QTest::keyClick(&f.window, Qt::Key_M, Qt::AltModifier);
        f.close_all_forms();
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        QTest::keyClick(&f.window, Qt::Key_I, Qt::AltModifier);
        f.close_all_forms();
        QCOMPARE(f.ran, QStringList({ "personal", "isp_konfigurace" }));

        // Presses the letter three times and notes the object name of the pad opened each time, or
        // an empty string when none opened. A letter that led to different pads in turn would show
        // in the list.
        const auto pads_reached = [&f](Qt::Key key) {
            QStringList opened;
            for (int i = 0; i < 3; ++i) {
                (void)QTest::qWaitForWindowActive(&f.window);
                QTest::keyClick(&f.window, key, Qt::AltModifier);
                QWidget* popup = QApplication::activePopupWidget();
                opened << (popup ? popup->objectName() : QString());
                // An open pop-up takes the keyboard, so it has to be closed before the next press.
                if (popup)
                    popup->close();
            }
            return opened;
        };
        // One letter, one pad.
        QCOMPARE(pads_reached(Qt::Key_S), QStringList({ "Soubor", "Soubor", "Soubor" }));
        QCOMPARE(pads_reached(Qt::Key_E).first(), QStringLiteral("servis"));
        QCOMPARE(pads_reached(Qt::Key_P),
            QStringList({ "Personalistika", "Personalistika", "Personalistika" }));
        QCOMPARE(pads_reached(Qt::Key_L).first(), QStringLiteral("Platby"));
        QCOMPARE(pads_reached(Qt::Key_T).first(), QStringLiteral("Tiskové sestavy"));
        QCOMPARE(pads_reached(Qt::Key_Y), QStringList({ "Mzdy", "Mzdy", "Mzdy" }));
        QCOMPARE(pads_reached(Qt::Key_N), QStringList({ "Info", "Info", "Info" }));
    }

    void sub_menus_hold_their_items_data()
    {
        QTest::addColumn<QString>("pad");
        QTest::addColumn<QString>("submenu");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("Personalistika")
            << "Personalistika"
            << "Personalistika"
            << QStringList { "Vložení a oprava údajů", "Vyřazení zaměstnance ze stavu",
                   "Zpětné zařazení do stavu", "Změna čísla zaměstnance" };
        QTest::newRow("Další funkce") << "Mzdy"
                                      << "Další funkce"
                                      << QStringList { "Stálé platby", "Roční uzávěrka", "Kalendář",
                                             "Konfigurace", "Účetní osnova" };
        QTest::newRow("Nepravidelné agendy")
            << "Mzdy"
            << "Nepravidelné agendy"
            << QStringList { "Nemocenské pojištění-hlášení", "Oznámení o nástupu do zaměstnání",
                   "Správa dat ELDP", "Správa dat ELDP 2007", "Podíly na HV",
                   "Roční zúčtování daně" };
        QTest::newRow("personalistika prints")
            << "Tiskové sestavy"
            << "Tiskové sestavy personalistika"
            << QStringList { "Pracovník", "Středisko", "Životní jubilea", "Pracovní jubilea",
                   "Svátky", "Vyřazení zaměstnanci", "Seznam zaměstnanců", "Evidenční počty" };
    }
    void sub_menus_hold_their_items()
    {
        QFETCH(QString, pad);
        QFETCH(QString, submenu);
        QFETCH(QStringList, items);
        MenuFixture f;
        // Only direct children are searched, which keeps the pad "Personalistika" apart from the
        // sub-menu of the same name inside it.
        QMenu* top = f.window.menuBar()->findChild<QMenu*>(pad, Qt::FindDirectChildrenOnly);
        QVERIFY(top);
        QMenu* sub = top->findChild<QMenu*>(submenu, Qt::FindDirectChildrenOnly);
        QVERIFY(sub);
        QStringList captions;
        for (QAction* a : sub->actions())
            captions << caption_of(a);
        QCOMPARE(captions, items);
    }

    // The launcher takes the main window's caption, a long data folder's path included, and
    // shows it whole in its title bar as it opens and when the caption changes.
    void the_launcher_shows_its_caption_whole()
    {
        MenuFixture f;
        f.window.resize(1366, 738);
        f.window.setWindowTitle(QStringLiteral("KIV v. 1.0.0 - /srv/mzdy/data"));
        kivsef* launcher = f.open_launcher();
        QVERIFY(launcher);
        auto* sub = qobject_cast<QMdiSubWindow*>(launcher->parentWidget());
        QVERIFY(sub);
        QVERIFY(sub->width() >= libs::caption_room(launcher->windowTitle(), true));
        f.window.setWindowTitle(
            QStringLiteral("KIV v. 1.0.0 - /srv/mzdy/personalni_a_mzdova_agenda/2007/data"));
        // Called directly here, Activate() makes the launcher take over the main window's new
        // caption and widen its own window to the room that caption needs.
        launcher->Activate();
        QCOMPARE(launcher->windowTitle(), f.window.windowTitle());
        QVERIFY(sub->width() >= libs::caption_room(launcher->windowTitle(), true));
        expect_all_answered(f.port);
    }

    void with_a_work_form_open_every_item_and_button_under_the_rule_is_refused()
    {
        MenuFixture f;
        kivsef* launcher = f.open_launcher();
        f.open_form("personal");
        const QStringList entries = MenuFixture::rule_entries();
        // One answer for each refusal: 51 items and 7 buttons need 58. Each trigger must produce
        // exactly one box, otherwise expect_all_answered fails.
        for (int i = 0; i < entries.size() + launcher->buttons().size(); ++i)
            f.port.answer(MessageAnswer::ok);
        for (const QString& entry : entries)
            f.item(entry)->trigger();
        for (QPushButton* button : launcher->buttons())
            button->click();
        expect_all_answered(f.port);
        QCOMPARE(f.ran, QStringList());
        // Only "personal" is listed: open_work_forms() leaves the launcher out, though it is open
        // too.
        QCOMPARE(libs::open_work_forms().size(), 1);
        const auto boxes = f.port.boxes();
        QCOMPARE(int(boxes.size()), entries.size() + 7);
        for (const common::MessageRequest& box : boxes) {
            QCOMPARE(box.text, QStringLiteral("Lze spustit jen jeden formulář na obrazovku"));
            QCOMPARE(box.title, QStringLiteral("Hlášení"));
            QCOMPARE(box.icon, MessageIcon::stop);
            QCOMPARE(box.timeout_seconds, 0);
        }
        QCOMPARE(f.port.beeps(), 0);
    }

    void with_only_the_launcher_open_every_item_opens_its_form()
    {
        MenuFixture f;
        f.open_launcher();
        for (const QString& entry : MenuFixture::rule_entries()) {
            f.item(entry)->trigger();
            QVERIFY2(libs::find_work_form(entry), qPrintable(entry));
            // The form must be gone before the next item is tried, or the rule would refuse that
            // one.
            libs::find_work_form(entry)->release();
            MenuFixture::flush_deletes();
        }
        expect_all_answered(f.port);
        QVERIFY(f.port.events().empty());
        QCOMPARE(f.ran.size(), 51);
    }

    // Both ways pass the argument 1, which the recording opener appends to the name. Button 3,
    // counted from 0, is "Evidence nepřítomnosti". The first form is released in between, or the
    // click would be refused.
    void absence_form_opens_on_employee_one_from_menu_and_launcher()
    {
        MenuFixture f;
        kivsef* launcher = f.open_launcher();
        f.item("pnemoc")->trigger();
        libs::find_work_form("pnemoc")->release();
        MenuFixture::flush_deletes();
        launcher->buttons().at(3)->click();
        QCOMPARE(f.ran, QStringList({ "pnemoc:1", "pnemoc:1" }));
    }

    void procedures_run_without_the_rule_while_a_form_is_open()
    {
        MenuFixture f;
        f.open_form("zalohy");
        // Three answers serve five entries: the calculator and the two help items show a message,
        // while ABOUT_APP and END_APP are only recorded by the fixture.
        f.port.answer(MessageAnswer::ok).answer(MessageAnswer::ok).answer(MessageAnswer::ok);
        for (const char* entry :
            { "KALKULACKA", "napoveda", "napoveda_www", "ABOUT_APP", "END_APP" })
            f.item(entry)->trigger();
        expect_all_answered(f.port);
        QCOMPARE(f.ran, QStringList({ "ABOUT_APP", "END_APP" }));
        QStringList texts;
        // The calculator's message goes on with the programs looked for.
        for (const auto& box : f.port.boxes())
            texts << box.text.section(u'\n', 0, 0);
        QCOMPARE(texts,
            QStringList({ "V systému není nainstalován program Kalkulačka.",
                "Tato funkce není v této verzi k dispozici.",
                "Tato funkce není v této verzi k dispozici." }));
        // The re-indexing waits until the form is closed.
        f.port.answer(MessageAnswer::ok);
        f.item("index_data")->trigger();
        expect_all_answered(f.port);
        QCOMPARE(f.port.boxes().back().text,
            QStringLiteral("Lze spustit jen jeden formulář na obrazovku"));
    }

    void a_form_of_a_later_version_says_so_and_opens_nothing()
    {
        // The fixture is built without openers, so the registry knows the entries but has no form
        // to open for them. The message comes with the information icon and not with the stop sign
        // of the rule, whether the entry is chosen in the menu or by a launcher button.
        MenuFixture f(false);
        kivsef* launcher = f.open_launcher();
        f.port.answer(MessageAnswer::ok).answer(MessageAnswer::ok);
        f.item("mzudaje")->trigger();
        launcher->buttons().at(1)->click();
        expect_all_answered(f.port);
        for (const auto& box : f.port.boxes()) {
            QCOMPARE(box.text, QStringLiteral("Tento formulář není v této verzi k dispozici."));
            QCOMPARE(box.title, QStringLiteral("Hlášení"));
            QCOMPARE(box.icon, MessageIcon::information);
        }
        QVERIFY(libs::open_work_forms().isEmpty());
        QVERIFY(!f.registry.available("mzudaje"));
    }

    // The second form is never shown and so has no window in the work area. It still counts by its
    // name, so closing the visible window alone leaves one form open and "zalohy" is refused.
    // After set->release() neither form is left and the same item opens its form.
    void a_hidden_secondary_form_counts_until_it_is_closed_too()
    {
        MenuFixture f;
        libs::BaseForm* form = f.open_form("stalplatby");
        auto* hidden = new libs::frm9_prazdny;
        hidden->setObjectName("stalplatby_tisk");
        hidden->setAttribute(Qt::WA_DeleteOnClose);
        auto* set = new libs::frs;
        set->add(form);
        set->add(hidden);
        QVERIFY(!hidden->isVisible());

        form->parentWidget()->close(); // the work form's window alone
        MenuFixture::flush_deletes();
        f.port.answer(MessageAnswer::ok);
        f.item("zalohy")->trigger();
        QVERIFY(!libs::find_work_form("zalohy"));

        set->release();
        MenuFixture::flush_deletes();
        f.item("zalohy")->trigger();
        expect_all_answered(f.port);
        QVERIFY(libs::find_work_form("zalohy"));
    }

    void launcher_has_its_seven_buttons_and_takes_the_main_windows_caption()
    {
        MenuFixture f;
        kivsef* launcher = f.open_launcher();
        QCOMPARE(launcher->objectName(), QStringLiteral("kivsef"));
        // This is the name the rule passes over, and it differs from the object name above.
        QCOMPARE(launcher->form_name(), QStringLiteral("SEF_KIV"));
        QStringList captions;
        for (QPushButton* b : launcher->buttons())
            captions << b->text().replace(u'\n', u' ');
        QCOMPARE(captions,
            QStringList({ "Personalistika", "Zálohy", "Trvalé srážky", "Evidence nepřítomnosti",
                "Počítání složek mzdy", "Účetní doklad", "Tisk účtování DP,DČ" }));
        // Buttons 3 to 6 carry captions in two lines, whose line breaks were turned into blanks
        // for the comparison above.
        for (int i = 3; i < 7; ++i)
            QVERIFY(launcher->buttons().at(i)->text().contains(u'\n'));
        auto* sub = qobject_cast<QMdiSubWindow*>(launcher->parentWidget());
        QVERIFY(sub);
        QVERIFY(!(sub->windowFlags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(sub->windowFlags() & Qt::WindowMaximizeButtonHint));
        QCOMPARE(launcher->windowTitle(), f.window.windowTitle());

        // The launcher alone does not count.
        QCOMPARE(open_form_names(), QStringList { "SEF_KIV" });

        f.window.setWindowTitle("KIV v. 1.0.1 - /jinde");
        libs::BaseForm* form = f.open_form("zalohy");
        form->release();
        MenuFixture::flush_deletes();
        // The launcher takes the new caption when its window is the active one again; the work
        // form opened before had taken that place.
        f.area->setActiveSubWindow(sub);
        QCOMPARE(launcher->windowTitle(), QStringLiteral("KIV v. 1.0.1 - /jinde"));
    }

    void after_the_launcher_is_closed_the_menu_still_opens_forms()
    {
        MenuFixture f;
        kivsef* launcher = f.open_launcher();
        // The launcher's window is closed and the launcher deleted, so nothing the menu needs may
        // live in it. The item must still open its form without any message box.
        launcher->parentWidget()->close();
        MenuFixture::flush_deletes();
        QVERIFY(!f.area->findChild<kivsef*>());
        f.item("trv_srazky")->trigger();
        QVERIFY(libs::find_work_form("trv_srazky"));
        QVERIFY(f.port.events().empty());
    }
};

QTEST_MAIN(TstMenu)
#include "tst_menu.moc"
