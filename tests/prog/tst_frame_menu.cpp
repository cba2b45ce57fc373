/*
 * Drives the program's real main window, menu, launcher and login dialog over a temporary
 * installation, with scripted answers in place of message boxes. A test builds a Screen, gives the
 * context a session where the forms need tables, triggers menu items by entry name, and then
 * checks the open work forms and the texts of the recorded boxes. Answers are queued before the
 * action that raises the box. The login tests post their clicks to the event queue first, because
 * the login call does not return until its dialog is finished. The last test makes two data sets
 * and spoils one to see how the re-indexing reports it.
 */
#include "common/password_hash.h"
#include "libs/controls.h"
#include "libs/form_context.h"
#include "libs/forms.h"
#include "libs/work_area.h"
#include "menu/launcher.h"
#include "menu/main_menu.h"
#include "prog/info_panel.h"
#include "prog/login_dialog.h"
#include "prog/main_window.h"
#include "prog/qt_frame_ui.h"
#include "prog/startup.h"
#include "prog/user_admin_form.h"
#include "social/core/reldp.h"
#include "tests/prog/frame_fixture.h"
#include "tests/support/fixture_company.h"

#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>
#include <sqlite3.h>

using namespace kiv;
using namespace kiv::prog;
using kiv::common::MessageAnswer;
using kiv::testing::FrameFixture;

namespace {

// The frame's screen over a temporary installation, the forms pointed at its main window.
struct Screen
{
    // Declared first and so destroyed last: ui is built on f.ctx and has to go before it.
    FrameFixture f;
    // An empty folder used as the whole search path for the calculator, so the calculator item
    // ends in its "not installed" message whatever the machine has.
    QTemporaryDir no_calculator;
    std::unique_ptr<QtFrameUi> ui;

    Screen()
    {
        f.ctx.globals.gcappname = "KIV";
        f.ctx.globals.gcmaindir = f.inst.program_folder() + u'/';
        f.ctx.calculator_search_path = { no_calculator.path() };
        ui = std::make_unique<QtFrameUi>(f.ctx);
        libs::set_app_context(&f.ctx);
        libs::set_main_window(ui->main_window(), ui->main_window()->work_area());
        // The launcher's caption is later compared with this same text.
        ui->show_main_window("KIV v. 1.0.0 - /kiv");
    }
    ~Screen()
    {
        // The library's pointers are cleared while the context and window behind them still exist.
        // A test that has called END_APP itself gets a second call here.
        libs::set_main_window(nullptr, nullptr);
        libs::set_app_context(nullptr);
        END_APP(f.ctx, *ui);
    }
    QAction* item(const QString& entry)
    {
        return menu::menu_action(ui->main_window()->menuBar(), entry);
    }
    // The login dialog is made inside the login call, which hands out no pointer, so it is looked
    // up among the top-level windows. Null means that no login is visible, which the tests also
    // use to prove that it has closed.
    static login* open_login()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<login*>(w); dialog && dialog->isVisible())
                return dialog;
        return nullptr;
    }
};

// A shut-down of an earlier test asked the application to quit, which ends every event loop
// at once; a run of the application's own loop takes that back.
void forget_earlier_quit()
{
    // Queued, so that the quit is delivered inside the exec below and ends it. A direct call would
    // come before the loop started, and exec would then not return.
    QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    QCoreApplication::exec();
}

// A work form that notes whether its close path ran while the program's tables were open.
class ClosingProbe : public libs::BaseForm
{
public:
    // Points to a variable of the test, so the result can still be read once the form itself is
    // deleted.
    bool* closed_with_session;
    explicit ClosingProbe(bool* flag)
        : closed_with_session(flag)
    {
    }

protected:
    void closeEvent(QCloseEvent* event) override
    {
        *closed_with_session = session() != nullptr;
        libs::BaseForm::closeEvent(event);
    }
};

QStringList box_texts(const testing::ScriptedMessagePort& port)
{
    // Texts in the order the boxes were raised; comparing the whole list also catches a box too
    // many or too few.
    QStringList texts;
    for (const auto& box : port.boxes())
        texts << box.text;
    return texts;
}

} // namespace

class TstFrameMenu : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this after each test function and each data row. No event loop runs between
    // tests, so deletions posted by closed forms are carried out here and do not reach into the
    // next test.
    void cleanup() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    void the_shut_down_closes_every_form_while_the_tables_are_open()
    {
        Screen s;
        s.f.ctx.session = std::make_unique<db::Session>(s.f.location());
        bool closed_with_session = false;
        QPointer<libs::BaseForm> form = new ClosingProbe(&closed_with_session);
        libs::open_work_form(form);
        END_APP(s.f.ctx, *s.ui);
        QVERIFY(closed_with_session);
        // Nothing has flushed the posted deletions yet, so the form must already be deleted when
        // END_APP returns, not merely closed.
        QVERIFY(form.isNull());
        QVERIFY(libs::open_work_forms().isEmpty());
    }

    // The service and info items of the menu reach their forms and procedures, none of them
    // the entry of a later version.
    void the_service_and_info_items_are_of_this_version()
    {
        Screen s;
        for (const char* entry : { "pzaloha", "pobnova", "index_data", "fuser", "napoveda",
                 "napoveda_www", "info_panel" }) {
            // One name serves as both the menu entry and the registry key, so each is checked in
            // both places.
            QVERIFY2(s.item(entry), entry);
            QVERIFY2(s.ui->registry().available(entry), entry);
        }
    }

    void the_user_administration_opens_from_the_menu_and_the_shut_down_ends_its_edit()
    {
        Screen s;
        s.f.add_user(1, QStringLiteral("admin"), true);
        s.f.ctx.session = std::make_unique<db::Session>(s.f.location());
        s.f.ctx.globals.gloprsup = true;
        s.item("fuser")->trigger();
        auto* form = qobject_cast<Frmuser*>(libs::find_work_form("fuser"));
        QVERIFY(form);
        form->Cmdnew1->click();
        QVERIFY(form->editing());
        // The shut-down gives the edit up without asking, and stores nothing.
        END_APP(s.f.ctx, *s.ui);
        QVERIFY(libs::open_work_forms().isEmpty());
        QCOMPARE(s.f.port.events().size(), std::size_t(0));
        // The one row is the admin added above; had the record begun with Cmdnew1 been stored,
        // there would be 2.
        QCOMPARE(s.f.rows(QStringLiteral("users")).size(), 1);
    }

    void the_pension_record_items_open_their_screens_data()
    {
        // The column name has to match the QFETCH in the test below, which runs once for each row.
        QTest::addColumn<QString>("item");
        QTest::newRow("Správa dat ELDP") << "eldp";
        QTest::newRow("Správa dat ELDP 2007") << "eldp_07";
    }
    void the_pension_record_items_open_their_screens()
    {
        QFETCH(QString, item);
        Screen s;
        // Declared after s, so it is destroyed before s and the context that holds the session.
        testing::FixtureCompany company(&social::add_social_tables, false);
        s.f.ctx.session = std::make_unique<db::Session>(company.session());
        s.item(item)->trigger();
        QCOMPARE(s.f.port.unexpected(), QStringList());
        QCOMPARE(libs::open_work_forms().size(), 1);
        QCOMPARE(libs::open_work_forms().front()->objectName(), item);
        libs::open_work_forms().front()->close();
        // Carries out any deletion that the close has posted while the session is still open.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The session is open on the tables of company, which goes first at the end of the test,
        // so it is ended by hand here.
        s.f.ctx.session.reset();
    }

    void the_report_editor_item_opens_its_form_under_the_rule()
    {
        Screen s;
        s.item("editor_sestav")->trigger();
        QCOMPARE(libs::open_work_forms().size(), 1);
        QCOMPARE(libs::open_work_forms().front()->objectName(), QStringLiteral("editor_sestav"));
        QCOMPARE(libs::open_work_forms().front()->windowTitle(), QStringLiteral("Editor sestav"));
        s.f.port.answer(MessageAnswer::ok);
        s.item("editor_sestav")->trigger();
        QCOMPARE(box_texts(s.f.port),
            QStringList { QStringLiteral("Lze spustit jen jeden formulář na obrazovku") });
        QCOMPARE(libs::open_work_forms().size(), 1);
        libs::open_work_forms().front()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void while_the_login_is_open_only_the_items_without_the_rule_work()
    {
        Screen s;
        f_add_user(s);
        login dialog(s.f.ctx, s.ui->main_window());
        // Shown with show() and not through the login call, so control comes straight back and the
        // test can trigger menu items beside the open dialog.
        dialog.show();
        // One answer for each of the four items below. Each raises exactly one box, so the index
        // of a text is the position of its item: 0 for mzudaje, 3 for ABOUT_APP.
        for (int i = 0; i < 4; ++i)
            s.f.port.answer(MessageAnswer::ok);
        s.item("mzudaje")->trigger();
        s.item("KALKULACKA")->trigger();
        s.item("index_data")->trigger();
        s.item("ABOUT_APP")->trigger();
        QCOMPARE(s.f.port.unexpected(), QStringList());
        const QStringList texts = box_texts(s.f.port);
        QCOMPARE(texts.size(), 4);
        QCOMPARE(texts.at(0), QStringLiteral("Lze spustit jen jeden formulář na obrazovku"));
        QVERIFY(texts.at(1).startsWith("V systému není nainstalován program Kalkulačka.\n"));
        // The re-indexing is under the rule too.
        QCOMPARE(texts.at(2), QStringLiteral("Lze spustit jen jeden formulář na obrazovku"));
        QVERIFY(texts.at(3).startsWith("KIV v. "));
        QVERIFY(dialog.isVisible());
    }

    void the_login_runs_its_own_loop_and_ctrl_b_browses_its_table()
    {
        Screen s;
        f_add_user(s);
        // Has to come before the lambda is queued: this call runs an event loop, which would
        // deliver the lambda while no login is open yet.
        forget_earlier_quit();
        QString browsed;
        bool same_cursor = false;
        // The lambda waits in the queue until the loop inside the login call below delivers it.
        // Its last click ends that loop, and the values it noted are compared afterwards.
        QMetaObject::invokeMethod(
            qApp,
            [&] {
                login* dialog = Screen::open_login();
                QVERIFY(dialog);
                // A window of its own, in front of the main window and taking the keys.
                QVERIFY(dialog->isWindow());
                QVERIFY(QTest::qWaitForWindowActive(dialog));
                browsed = s.f.ctx.selected_table().table();
                same_cursor = s.f.ctx.selected_table() == dialog->users();
                QTest::mouseClick(dialog->Command2, Qt::LeftButton);
            },
            Qt::QueuedConnection);
        QVERIFY(!s.ui->login());
        QCOMPARE(browsed, QStringLiteral("users"));
        QVERIFY(same_cursor);
        QVERIFY(!Screen::open_login());
        QVERIFY(s.f.port.events().empty());
    }

    void a_correct_password_in_the_loop_logs_in()
    {
        Screen s;
        f_add_user(s);
        forget_earlier_quit();
        QMetaObject::invokeMethod(
            qApp,
            [&] {
                login* dialog = Screen::open_login();
                QVERIFY(dialog);
                dialog->Txt1->setText("heslo123");
                QTest::mouseClick(dialog->Command1, Qt::LeftButton);
            },
            Qt::QueuedConnection);
        QVERIFY(s.ui->login());
        // The id is that of the row stored by f_add_user, whose password was typed above.
        QCOMPARE(s.f.ctx.globals.tnuser_id, std::optional<qint64>(1));
    }

    void konec_during_the_login_ends_the_program()
    {
        Screen s;
        f_add_user(s);
        forget_earlier_quit();
        QMetaObject::invokeMethod(
            qApp, [&] { s.item("END_APP")->trigger(); }, Qt::QueuedConnection);
        QVERIFY(!s.ui->login());
        // The login also returns false when it is left with Command2, so the ending flag is
        // checked as well.
        QVERIFY(s.f.ctx.ending);
    }

    void the_print_forms_of_the_menu_are_in_this_version()
    {
        Screen s;
        for (const char* form : { "mzlist_sumar", "t_personal", "t_personal_strd",
                 "t_personal_jubilea", "t_personal_pjubilea", "t_personal_svatek",
                 "t_personal_vyrazeni", "t_personal_seznam", "t_personal_evpocet" })
            QVERIFY2(s.ui->registry().available(QString::fromLatin1(form)), form);
    }

    void the_launcher_opens_in_the_main_window_and_its_buttons_follow_the_rule()
    {
        Screen s;
        s.ui->open_launcher();
        auto* launcher = s.ui->main_window()->work_area()->findChild<menu::kivsef*>();
        QVERIFY(launcher);
        QCOMPARE(launcher->windowTitle(), QStringLiteral("KIV v. 1.0.0 - /kiv"));
        // "Účetní doklad" while another work form is open: the one-form rule refuses it.
        bool closed = false;
        auto* other = new ClosingProbe(&closed);
        other->setObjectName(QStringLiteral("probe"));
        libs::open_work_form(other);
        s.f.port.answer(MessageAnswer::ok);
        // Counted from 0, so this is the sixth button; a change in the order of the launcher's
        // buttons has to be followed here.
        launcher->buttons().at(5)->click();
        QCOMPARE(box_texts(s.f.port),
            QStringList { QStringLiteral("Lze spustit jen jeden formulář na obrazovku") });
    }

    void the_change_notes_open_on_the_newest_and_step_back_to_the_first()
    {
        Screen s;
        {
            // The inner block ends this session and its cursor, with the three notes stored,
            // before the program's own session is opened on the same location.
            db::Session notes(s.f.location());
            db::Cursor main_info = notes.open(QStringLiteral("main_info"));
            for (const char* text : { "první", "druhá", "třetí" }) {
                main_info.append();
                main_info.replace(u"popis", QString::fromUtf8(text));
                main_info.store();
            }
        }
        s.f.ctx.session = std::make_unique<db::Session>(s.f.location());
        s.item("info_panel")->trigger();
        QCOMPARE(libs::open_work_forms().size(), 1);
        auto* form = qobject_cast<prog::info_panel*>(libs::open_work_forms().front());
        QVERIFY(form);
        QCOMPARE(form->windowTitle(), QStringLiteral("Informace o změnách v programu"));
        QVERIFY(form->Edt1->isReadOnly());
        QCOMPARE(form->Edt1->toPlainText(), QStringLiteral("třetí"));
        // From the third note, two steps back reach the first. The third step further down finds
        // nothing earlier and raises the box, whose text ends with a space.
        form->Cmdskipminus1->click();
        form->Cmdskipminus1->click();
        QCOMPARE(form->Edt1->toPlainText(), QStringLiteral("první"));
        s.f.port.answer(MessageAnswer::ok);
        form->Cmdskipminus1->click();
        QCOMPARE(s.f.port.unexpected(), QStringList());
        QCOMPARE(box_texts(s.f.port), QStringList({ QStringLiteral("První záznam ") }));
        form->Cmdbottom1->click();
        QCOMPARE(form->Edt1->toPlainText(), QStringLiteral("třetí"));
        form->close();
    }

    // Two data sets in `path`, the second with two live employees of one number.
    void the_re_indexing_names_each_table_it_could_not_rebuild()
    {
        Screen s;
        QStringList folders;
        for (const char* name : { "A", "B" }) {
            const QString data = s.f.inst.path(QStringLiteral("%1/data").arg(name));
            const QString cis = s.f.inst.path(QStringLiteral("%1/cis").arg(name));
            QDir().mkpath(data);
            QDir().mkpath(cis);
            db::SessionOptions made = db::default_session_options();
            made.create_data_set = true;
            // Lives for one pass of the loop, so both data sets are closed before one of them is
            // altered directly through SQLite.
            db::Session create(db::Location::data_set(data + "/kiv.db", cis + "/cis.db"), made);
            db::Cursor kmen = create.open(QStringLiteral("kmen"));
            for (qint64 number : { 1, 2 }) {
                kmen.append();
                kmen.replace(u"cprac", number);
                kmen.store();
            }
            s.f.add_path(data, cis, QString::fromLatin1(name));
            folders << data;
        }
        sqlite3* raw = nullptr;
        QCOMPARE(
            sqlite3_open(QFile::encodeName(folders[1] + "/kiv.db").constData(), &raw), SQLITE_OK);
        // The index is dropped first so that the UPDATE can give both rows, 1 and 2, the same
        // cprac. With that duplicate in the table the index cannot be built again, which is the
        // failure wanted here.
        QCOMPARE(
            sqlite3_exec(raw, "DROP INDEX \"_kmen__cprac\"; UPDATE \"_kmen\" SET cprac = 1000000;",
                nullptr, nullptr, nullptr),
            SQLITE_OK);
        sqlite3_close(raw);
        // The data set opened is the intact A. The spoiled B is known just through its add_path
        // entry, so a report about B shows that the re-indexing goes beyond the open data set.
        s.f.ctx.globals.gcdbckiv = folders[0] + "/kiv.db";
        s.f.ctx.globals.gcdbccis = s.f.inst.path("A/cis/cis.db");
        prog::open_data_set_tables(s.f.ctx);

        // No leaves everything as it was.
        s.f.port.answer(MessageAnswer::no);
        s.item("index_data")->trigger();
        QVERIFY(!s.f.ctx.session->is_closed());
        // Drops the box recorded for the No, so that the count of 2 below covers the second run
        // alone: the question answered Yes and the result answered OK.
        s.f.port.reset();
        s.f.port.answer(MessageAnswer::yes).answer(MessageAnswer::ok);
        s.item("index_data")->trigger();
        QCOMPARE(s.f.port.unexpected(), QStringList());
        const QStringList texts = box_texts(s.f.port);
        QCOMPARE(texts.size(), 2);
        QVERIFY(texts.at(0).startsWith(QStringLiteral("Program provede obnovu indexů")));
        // One failure, the table of the second data set; the rest rebuilt.
        const QStringList lines = texts.at(1).split(u'\n');
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines.at(0), QStringLiteral("Indexace nebyla kompletní."));
        QVERIFY2(lines.at(2).startsWith(QDir::toNativeSeparators(folders[1] + u'/')
                     + QStringLiteral(": Indexy tabulky kmen nelze obnovit")),
            qPrintable(lines.at(2)));
        QCOMPARE(s.f.port.boxes().back().icon, common::MessageIcon::warning);
        // The chosen data set is open again in the program's own set.
        QCOMPARE(s.f.ctx.session->open(QStringLiteral("kmen")).count(), 2);
    }

private:
    static void f_add_user(Screen& s)
    {
        // A session of its own that ends on return, so the row is stored before a login looks for
        // it. The table gets the hash alone, and the login test has to type the same password.
        db::Session session(s.f.location());
        db::Cursor users = session.open("users");
        users.append();
        users.replace(u"user_id", 1);
        users.replace(u"jmeno", QStringLiteral("mzdy"));
        users.replace(u"heslo_hash", *common::hash_password("heslo123"));
        QVERIFY(users.store().ok());
    }
};

// The class with Q_OBJECT stands in a .cpp file, so its moc code has to be included after it.
QTEST_MAIN(TstFrameMenu)
#include "tst_frame_menu.moc"
