/*
 * Drives the program's Qt windows on the offscreen platform: sends them keys and events, then
 * checks what was shown, logged or stored. Tests that need data build a FrameFixture, whose port
 * plays the message boxes: answers and key presses are queued before the step that needs them, and
 * boxes, beeps and waits are read back afterwards. Tests of the real modal boxes post a zero timer
 * before the blocking call and act on the box from the event loop that call runs. The exception
 * tests set their context on the application object, so main has to build a KivApplication.
 */
#include "libs/qt_message_port.h"
#include "platform/db/session.h"
#include "prog/admin_browse.h"
#include "prog/app.h"
#include "prog/data_set_window.h"
#include "prog/hot_keys.h"
#include "prog/main_window.h"
#include "prog/qt_frame_ui.h"
#include "tests/prog/frame_fixture.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTableWidget>
#include <QTest>
#include <QAbstractButton>
#include <QTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include "libs/forms.h"
#include "libs/form_context.h"
#include "libs/work_area.h"
#include <QVBoxLayout>

using namespace kiv;
using namespace kiv::prog;
using kiv::common::MessageAnswer;
using kiv::testing::FrameFixture;
using kiv::testing::PortEvent;

namespace {

// Throws from its event handler, as a form's faulty Click would.
class Faulty : public QObject
{
public:
    // QEvent::User fails with the program's own error, which carries a number, a message and a
    // source text; the next type fails with a standard exception, which carries a text alone.
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::User)
            throw common::RuntimeError(1001, "Neplatný argument funkce.", "x = val(y)");
        if (e->type() == QEvent::Type(QEvent::User + 1))
            throw std::overflow_error("Decimal overflow");
        return QObject::event(e);
    }
};

// browse_stores_each_change_at_once addresses these fields by column number: 0 jmeno, 1 sazba, 2
// nastup, 3 clen. A field put in between would shift its indexes.
db::TableDecl browse_table()
{
    db::TableDecl table("tst_browse");
    table.text("jmeno", 10).number("sazba", 8, 2).date("nastup").logical("clen");
    return table;
}

} // namespace

// QTest runs the private slots in the order they are declared, initTestCase first; a slot ending
// in _data supplies the rows for its namesake. A failed check leaves just the function it stands
// in, so within a timer's lambda it ends the lambda, not the test.
class TstFrameWidgets : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The catalogue is shared by the whole process, so the look-up keeps the table from being
        // added twice.
        if (!db::Catalog::program().find_table(u"tst_browse"))
            db::Catalog::program().add_free_table(browse_table());
    }

    void closing_the_main_window_is_refused_until_shut_down()
    {
        FrameFixture f;
        QtFrameUi ui(f.ctx);
        f.ctx.globals.gcappname = "KIV";
        ui.show_main_window("KIV v. 1.0.0 - /kiv");
        QVERIFY(ui.main_window()->isVisible());
        QCOMPARE(ui.main_window()->windowTitle(), QStringLiteral("KIV v. 1.0.0 - /kiv"));
        ui.set_close_refusal(true);
        // Queued before close(), as the refusal shows a box and the port needs its answer ready;
        // timed_out stands for a user who does not react.
        f.port.answer(MessageAnswer::timed_out);
        QVERIFY(!ui.main_window()->close());
        QVERIFY(ui.main_window()->isVisible());
        QCOMPARE(f.port.beeps(), 1);
        QCOMPARE(f.port.boxes().at(0).timeout_seconds, 5);
        ui.set_close_refusal(false);
        QVERIFY(ui.main_window()->close());
    }

    void error_log_takes_the_caption_of_the_active_work_form()
    {
        FrameFixture f;
        QtFrameUi ui(f.ctx);
        ui.show_main_window("KIV");
        QVERIFY(QTest::qWaitForWindowActive(ui.main_window()));
        QCOMPARE(ui.active_form_caption(), QString());
        auto* area = new QMdiArea;
        ui.main_window()->setCentralWidget(area);
        QWidget* form = new QWidget;
        form->setWindowTitle("Evidence nepřítomnosti");
        area->addSubWindow(form)->show();
        area->setActiveSubWindow(area->subWindowList().at(0));
        QCOMPARE(ui.active_form_caption(), QStringLiteral("Evidence nepřítomnosti"));
    }

    void main_window_is_grey()
    {
        MainWindow window;
        const QWidget* surface = window.centralWidget();
        QCOMPARE(surface->palette().color(QPalette::Window), QColor(128, 128, 128));
        // A plain child widget paints its palette's window colour only with this flag on, so the
        // right colour alone would not make the surface grey.
        QVERIFY(surface->autoFillBackground());
    }

    void hot_keys_work_inside_a_modal_dialog_and_stop_when_removed()
    {
        int calculators = 0;
        int browses = 0;
        HotKeys keys([&] { ++calculators; }, [&] { ++browses; });
        keys.install();
        QDialog dialog;
        auto* edit = new QLineEdit("text", &dialog);
        (new QVBoxLayout(&dialog))->addWidget(edit);
        dialog.setModal(true);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        edit->setFocus();
        // At position 0 the edit's own Ctrl+K would wipe the whole word; with the cursor at the
        // end it would delete nothing and the text check below would prove nothing.
        edit->setCursorPosition(0);
        QTest::keyClick(edit, Qt::Key_K, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_K, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_B, Qt::ControlModifier);
        QCOMPARE(calculators, 2);
        QCOMPARE(browses, 1);
        // The text box did not take Ctrl+K as its own (delete to the end of the line).
        QCOMPARE(edit->text(), QStringLiteral("text"));
        QTest::keyClick(edit, Qt::Key_K);
        QCOMPARE(calculators, 2);
        keys.remove();
        QTest::keyClick(edit, Qt::Key_B, Qt::ControlModifier);
        QCOMPARE(browses, 1);
    }

    void exception_in_an_event_handler_is_logged_and_the_program_goes_on()
    {
        FrameFixture f;
        auto* app = static_cast<KivApplication*>(QCoreApplication::instance());
        // The context lives in the local fixture, so the application's pointer to it is set back
        // to nullptr before the function returns and f is destroyed.
        app->set_context(&f.ctx);
        f.ctx.error_log.set_program_folder(f.inst.program_folder());
        f.ctx.errors.install();
        f.port.press_key();
        Faulty faulty;
        faulty.setObjectName("Cmdsave1");
        QEvent click(QEvent::User);
        // Delivery is immediate and goes through the application's notify(), which surrounds the
        // receiver's event(); control returns here once the error is dealt with.
        QCoreApplication::sendEvent(&faulty, &click);
        // Back here: the program went on after the failing handler.
        app->set_context(nullptr);
        QCOMPARE(f.port.key_waits(), QStringList { "chyba:Neplatný argument funkce." });
        const QList<db::Row> log = f.rows("main_error");
        QCOMPARE(log.size(), 1);
        QCOMPARE(log.at(0).value(u"numb_er").integer(), 1001);
        QCOMPARE(log.at(0).value(u"as_for").text(), QStringLiteral("x = val(y)"));
        QVERIFY(log.at(0).value(u"m_object").text().contains("Faulty::event"));
    }

    void an_error_without_a_place_of_its_own_is_logged_with_the_event_it_broke()
    {
        FrameFixture f;
        auto* app = static_cast<KivApplication*>(QCoreApplication::instance());
        app->set_context(&f.ctx);
        f.ctx.error_log.set_program_folder(f.inst.program_folder());
        f.ctx.errors.install();
        f.port.press_key();
        Faulty faulty;
        faulty.setObjectName("Cmdsave1");
        QEvent click(QEvent::Type(QEvent::User + 1));
        QCoreApplication::sendEvent(&faulty, &click);
        app->set_context(nullptr);
        const QList<db::Row> log = f.rows("main_error");
        QCOMPARE(log.size(), 1);
        QCOMPARE(log.at(0).value(u"mess_err").text(), QStringLiteral("Decimal overflow"));
        // With no place in the exception, the entry is made of the receiver's class and object
        // name. Faulty has no Q_OBJECT macro, so its meta-object reports the base class, QObject.
        QCOMPARE(log.at(0).value(u"m_object").text(), QStringLiteral("QObject.Cmdsave1"));
        // QEvent::User is 1000, so the type sent is 1001; this is not an error number.
        QCOMPARE(log.at(0).value(u"as_for").text(), QStringLiteral("QEvent::1001"));
        QVERIFY(log.at(0).value(u"numb_lin").integer() > 0);
    }

    void data_set_list_takes_the_row_current_when_it_closes()
    {
        DataSetWindow window({ "První", "Druhá", "Třetí" });
        QCOMPARE(window.windowTitle(), QStringLiteral("Cesta k datům"));
        QTableWidget* list = window.list();
        QCOMPARE(list->horizontalHeaderItem(0)->text(), QStringLiteral("Výběr dat:"));
        QCOMPARE(list->rowCount(), 3);
        QCOMPARE(window.current(), 0);
        QVERIFY(!(list->item(1, 0)->flags() & Qt::ItemIsEditable));
        QCOMPARE(list->editTriggers(), QAbstractItemView::NoEditTriggers);
        window.show();
        list->setCurrentCell(2, 0);
        // Nothing else confirms the choice: closing alone makes row 2, the third name counted from
        // 0, the result.
        window.close();
        QCOMPARE(window.current(), 2);
    }

    void message_box_closes_itself_after_its_time_out()
    {
        libs::QtMessagePort port;
        QElapsedTimer clock;
        clock.start();
        const MessageAnswer answer = port.message("Zadané heslo je neplatné!", "Hlášení programu",
            common::MessageIcon::information, common::MessageButtons::ok, 1, 1);
        QCOMPARE(answer, MessageAnswer::timed_out);
        // The bound lies below the full second because a coarse Qt timer may fire about 5% early,
        // at some 950 ms.
        QVERIFY(clock.elapsed() >= 900);
    }

    void a_box_is_as_wide_as_its_caption_and_keeps_its_size_data()
    {
        QTest::addColumn<bool>("input");
        QTest::newRow("message box") << false;
        QTest::newRow("input box") << true;
    }
    void a_box_is_as_wide_as_its_caption_and_keeps_its_size()
    {
        QFETCH(bool, input);
        libs::QtMessagePort port;
        const QString caption = QStringLiteral("Přidání nového zaměstnance do evidence");
        int width = 0;
        bool fixed = false;
        // Posted before the box exists: the timer fires in the event loop of the blocking call
        // further down, when the box is already up. The locals captured by reference are still
        // alive then.
        QTimer::singleShot(0, [&] {
            QWidget* box = QApplication::activeModalWidget();
            QVERIFY(box);
            width = box->width();
            // Nothing to resize: a window manager draws no resize handle under its buttons.
            fixed = box->minimumSize() == box->maximumSize();
            box->close();
        });
        if (input)
            port.input_box({ QStringLiteral("Kód:"), caption, QString(), false });
        else
            port.message(QStringLiteral("OK"), caption, common::MessageIcon::information);
        // The caption as a window manager shows it, in a bold title font.
        QFont bold = QApplication::font();
        bold.setBold(true);
        // Some platforms add the application's display name to the title after a dash, so the room
        // is measured for the longer text.
        const int text = QFontMetrics(bold).horizontalAdvance(
            caption + QStringLiteral(" — ") + QGuiApplication::applicationDisplayName());
        // The box must exceed the text by 3 * 24 = 72 pixels: a title 300 wide needs a box of at
        // least 372.
        QVERIFY2(
            width >= text + 3 * 24, qPrintable(QStringLiteral("%1 < %2").arg(width).arg(text)));
        QVERIFY(fixed);
    }

    void yes_and_no_have_their_mnemonics_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("answer");
        QTest::newRow("A") << int(Qt::Key_A) << int(MessageAnswer::yes);
        QTest::newRow("N") << int(Qt::Key_N) << int(MessageAnswer::no);
    }
    void yes_and_no_have_their_mnemonics()
    {
        QFETCH(int, key);
        QFETCH(int, answer);
        libs::QtMessagePort port;
        QStringList captions;
        // The box is modal: it is answered from the event loop it runs, by the button whose
        // mnemonic is Alt and the letter (the box is closed in any case, so nothing hangs).
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            QAbstractButton* pressed = nullptr;
            for (QAbstractButton* b : box->buttons()) {
                captions << b->text();
                // An & in a button's text gives it the shortcut Alt and the next letter, so &Ano
                // matches Alt+A.
                if (b->shortcut() == QKeySequence(QKeyCombination(Qt::AltModifier, Qt::Key(key))))
                    pressed = b;
            }
            if (pressed)
                pressed->click();
            else
                box->done(-1);
        });
        const MessageAnswer given = port.message("Smazat?", "Hlášení",
            common::MessageIcon::question, common::MessageButtons::yes_no, 2);
        QCOMPARE(int(given), answer);
        // The order of the buttons depends on the platform's style, so the captions are sorted
        // before they are compared.
        captions.sort();
        QCOMPARE(captions, (QStringList { "&Ano", "&Ne" }));
    }

    void the_input_box_has_no_close_box_and_escape_is_storno()
    {
        libs::QtMessagePort port;
        // Starts as true, the failing value, so the test cannot pass if the lambda stops before it
        // reads the flag.
        bool close_box = true;
        QTimer::singleShot(0, [&] {
            QWidget* box = QApplication::activeModalWidget();
            QVERIFY(box);
            close_box = box->windowFlags().testFlag(Qt::WindowCloseButtonHint);
            auto* field = box->findChild<QLineEdit*>();
            QVERIFY(field);
            // Some typing is needed first: the empty result then shows that Escape dropped both
            // the typed text and the default 0.
            QTest::keyClicks(field, "12");
            QTest::keyClick(field, Qt::Key_Escape);
            if (box->isVisible()) {
                close_box = true; // Escape did not end it: fail, but do not hang
                box->close();
            }
        });
        const QString typed
            = port.input_box({ QStringLiteral("Zadejte hledaný výraz"), QStringLiteral("Hledání"),
                QStringLiteral("0"), false });
        QVERIFY(!close_box);
        QCOMPARE(typed, QString());
    }

    void a_form_taller_than_the_work_area_is_scrolled_to()
    {
        MainWindow window;
        window.resize(1366, 738);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        libs::set_main_window(&window, window.work_area());
        auto* form = new libs::BaseForm;
        // At 1000 pixels the form is at least 262 higher than the window's 738, so it cannot fit
        // without scrolling.
        form->setMinimumSize(600, 1000);
        auto* last = new QPushButton(QStringLiteral("Konec"), form);
        last->move(10, 960);
        libs::open_work_form(form);
        QCoreApplication::processEvents();
        QScrollBar* bar = window.work_area()->verticalScrollBar();
        QVERIFY(bar->isVisible());
        QVERIFY(bar->maximum() > 0);
        // The form is closed while its window is still registered, and the registration is cleared
        // before the local window is destroyed.
        libs::close_work_forms();
        libs::set_main_window(nullptr, nullptr);
    }

    void wait_window_shows_its_text_until_cleared()
    {
        libs::QtMessagePort port;
        port.show_wait("Probíhá mazání...");
        // The label is found among the top-level widgets by name. The cast on nullptr gives both
        // returns one type, as a deduced return type needs.
        auto* window = qobject_cast<QLabel*>([] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->objectName() == "wait_window")
                    return w;
            return static_cast<QWidget*>(nullptr);
        }());
        QVERIFY(window);
        QVERIFY(window->isVisible());
        QCOMPARE(window->text(), QStringLiteral("Probíhá mazání..."));
        port.clear_wait();
        // The pointer is used again after clear_wait(), which therefore has to hide the label and
        // not delete it at once.
        QVERIFY(!window->isVisible());
    }

    void typed_text_becomes_a_value_of_the_field_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("stored");
        // The stored column is the text of the parsed value, with a decimal point and dates in ISO
        // order; rows with valid false leave it empty, as it is not compared.
        QTest::newRow("number with comma") << "N"
                                           << "12,5" << true << "12.5";
        // Seven digits before the comma and the field's two decimals make nine, more than its
        // width of 8.
        QTest::newRow("number too wide") << "N"
                                         << "1234567,5" << false << "";
        QTest::newRow("not a number") << "N"
                                      << "abc" << false << "";
        // Clearing a field is allowed: an empty number becomes 0, an empty date stays empty.
        QTest::newRow("empty number") << "N"
                                      << "" << true << "0";
        QTest::newRow("date") << "D"
                              << "5.3.2007" << true << "2007-03-05";
        QTest::newRow("empty date") << "D"
                                    << "" << true << "";
        QTest::newRow("not a date") << "D"
                                    << "31.02.2007" << false << "";
        QTest::newRow("logical yes") << "L"
                                     << "Ano" << true << "1";
        QTest::newRow("logical other") << "L"
                                       << "možná" << false << "";
        QTest::newRow("whole number") << "I"
                                      << "42" << true << "42";
        QTest::newRow("not whole") << "I"
                                   << "4,2" << false << "";
        QTest::newRow("date and time") << "T"
                                       << "05.03.2007 14:05:09" << true << "2007-03-05T14:05:09";
    }
    void typed_text_becomes_a_value_of_the_field()
    {
        QFETCH(QString, type);
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(QString, stored);
        db::Field field { "f", db::FieldType(type.at(0).toLatin1()), 8, 2 };
        const auto value = parse_field_text(field, text);
        QCOMPARE(value.has_value(), valid);
        if (valid)
            QCOMPARE(value->text(), stored);
    }

    void browse_stores_each_change_at_once()
    {
        FrameFixture f;
        {
            // The cursor and session end with this block, so the row is stored before the model's
            // session opens the same table.
            db::Session setup(f.location());
            db::Cursor c = setup.open("tst_browse");
            c.append();
            c.replace(u"jmeno", QStringLiteral("Novák"));
            QVERIFY(c.store().ok());
        }
        db::Session own(f.location());
        db::Cursor table = own.open("tst_browse");
        EditableCursorModel model(table, f.port);
        QCOMPARE(model.rowCount(), 1);
        QVERIFY(model.flags(model.index(0, 0)) & Qt::ItemIsEditable);
        QVERIFY(model.setData(model.index(0, 0), "Nováková"));
        QVERIFY(model.setData(model.index(0, 1), "150,25"));
        QVERIFY(model.setData(model.index(0, 3), Qt::Checked, Qt::CheckStateRole));
        // The impossible date raises a box, so its answer is queued first; the three edits before
        // it raised none, which the count of 1 confirms.
        f.port.answer(MessageAnswer::ok);
        QVERIFY(!model.setData(model.index(0, 2), "31.02.2024"));
        QCOMPARE(f.port.boxes().size(), size_t(1));

        const QList<db::Row> rows = f.rows("tst_browse");
        QCOMPARE(rows.at(0).value(u"jmeno").text(), QStringLiteral("Nováková"));
        QCOMPARE(rows.at(0).value(u"sazba").text(), QStringLiteral("150.25"));
        QVERIFY(rows.at(0).value(u"clen").logical());
        QVERIFY(rows.at(0).value(u"nastup").date().isNull());
        // Nothing waits unsaved in the cursor, not even after the refused date.
        QVERIFY(!table.any_changed());
    }

    void browse_of_users_never_changes_the_superuser_right_nor_a_password()
    {
        FrameFixture f;
        f.add_user(1, QStringLiteral("mzdy"), true);
        db::Session own(f.location());
        db::Cursor table = own.open("users");
        EditableCursorModel model(table, f.port);
        const QList<db::Field>& fields = table.declaration().fields();
        for (int column = 0; column < fields.size(); ++column) {
            const QString name = fields.at(column).name;
            const bool kept = name == u"oprsup" || name == u"heslo" || name == u"heslo_hash";
            const Qt::ItemFlags flags = model.flags(model.index(0, column));
            // The check covers each field the table declares: one added to users has to be
            // changeable here, by editor or check box, unless its name joins the three above.
            QCOMPARE(bool(flags & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable)), !kept);
            if (kept) {
                // Flags restrain a view, not a direct call, so setData() must refuse too, for a
                // tick and for text.
                QVERIFY(!model.setData(model.index(0, column), Qt::Checked, Qt::CheckStateRole));
                QVERIFY(!model.setData(model.index(0, column), "1"));
            }
        }
        QVERIFY(!f.user(1).value(u"oprsup").logical());
        QCOMPARE(f.user(1).value(u"heslo").integer(), 0);
        // Unlike a bad date, these refusals are silent: no event reaches the port.
        QVERIFY(f.port.events().empty());
    }
};

int main(int argc, char** argv)
{
    // Has to come before the application object, whose constructor picks the platform plugin; it
    // replaces a value set outside.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    KivApplication app(argc, argv);
    TstFrameWidgets test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_frame_widgets.moc"
