/*
 * Exercises the login dialog through its own widgets: which names it offers, which user a typed
 * password is tested against, how a refusal is reported and which ways out count as a login. A
 * test fills the users fixture, builds a Dialog over it, queues the answers for the messages it
 * expects and then types, clicks or moves the focus. The outcome is read from the form, from the
 * user id in the context's globals and from the events the message port recorded. Answers have to
 * be queued before the action that raises the message, because the message is dealt with while
 * that action is still running.
 */
#include "libs/controls.h"
#include "libs/form_context.h"
#include "platform/db/session.h"
#include "prog/login_dialog.h"
#include "tests/prog/core/users_fixture.h"

#include <QApplication>
#include <QLayout>
#include <QSignalSpy>
#include <QStyleOptionFrame>
#include <QTest>

using namespace kiv;
using namespace kiv::prog;
using kiv::common::MessageAnswer;
using kiv::common::MessageIcon;
using kiv::testing::Pc;
using kiv::testing::UserRow;
using kiv::testing::UsersFixture;

namespace {

const QString wrong_text = QStringLiteral(
    "Nesprávné heslo!\n\nZadejte heslo znova.\nJe třeba přesně zadat velká a malá písmena.");
const QString caps_text
    = QStringLiteral("Zapnutí režimu Caps Lock může způsobit nesprávné zadání hesla.\n\n"
                     "Před zadáním hesla vypněte režim Caps Lock stisknutím klávesy Caps Lock.");

// A login dialog over the fixture's users, its messages scripted.
struct Dialog
{
    // A reference, so the fixture must be declared before the Dialog and outlive it. It also has
    // to stay the first member, since pc is initialised from it.
    UsersFixture& f;
    Pc pc { f };
    std::unique_ptr<login> form;

    explicit Dialog(UsersFixture& fixture)
        : f(fixture)
    {
        // The context is in place before the form is constructed and is withdrawn after the form
        // is gone, so it covers the form's whole life.
        libs::set_app_context(&pc.ctx);
        form = std::make_unique<login>(pc.ctx);
        // A fixed "off" replaces the keyboard state of the machine running the tests; otherwise a
        // Caps Lock left on there could add a warning that no test has an answer for.
        form->caps_lock = [] { return std::optional<bool>(false); };
    }
    ~Dialog()
    {
        // Members are destroyed after the destructor body has run, so without this explicit reset
        // the form would still exist when the context is set to null.
        form.reset();
        libs::set_app_context(nullptr);
    }
    // Types the password and presses OK; a refusal is answered by its time-out.
    void try_password(const QString& typed, bool expect_refusal)
    {
        // Queued before the click, because the box takes its answer inside mouseClick. When no
        // refusal is expected nothing is queued, and a box that appears anyway shows up in
        // expect_all_answered.
        if (expect_refusal)
            pc.port.answer(MessageAnswer::timed_out);
        form->Txt1->setText(typed);
        QTest::mouseClick(form->Command1, Qt::LeftButton);
    }
    // The index is a position in the list, not a user id: with users 5 and 6 in the table,
    // choose(1) selects id 6. Cbo1_Valid is called directly, so the choice takes effect without a
    // focus change.
    void choose(int index)
    {
        form->Cbo1->setCurrentIndex(index);
        form->Cbo1_Valid();
    }
};

// Looks in both directions: messages nobody scripted, and scripted answers whose message did not
// come. A failing QCOMPARE returns from this helper alone, so the calling test is marked as failed
// but runs on.
void expect_all_answered(const kiv::testing::ScriptedMessagePort& port)
{
    QCOMPARE(port.unexpected(), QStringList());
    QCOMPARE(port.unused_answers(), 0);
}

} // namespace

class TstLoginDialog : public QObject
{
    Q_OBJECT
private slots:
    void dialog_shows_names_in_table_order_and_none_chosen()
    {
        UsersFixture f;
        f.add({ 4, "novakova", "a" });
        // The row with its last flag set must not reach the list: three rows are added and two
        // names are offered. Sorting by name would put dvorak first, so the order checked below is
        // that of the table.
        f.add({ 2, "smazana", "b", false, false, false, false, true });
        f.add({ 9, "dvorak", "c" });
        Dialog d(f);
        login& form = *d.form;
        QCOMPARE(form.objectName(), QStringLiteral("login"));
        QCOMPARE(form.windowTitle(), QStringLiteral("Přihlášení"));
        QVERIFY(!(form.windowFlags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(form.windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(!form.isModal());
        QCOMPARE(
            form.Label1->text(), QStringLiteral("Zadejte jméno a heslo pro přístup do programu."));
        QCOMPARE(form.Cbo1->count(), 2);
        QCOMPARE(form.Cbo1->itemText(0), QStringLiteral("novakova"));
        QCOMPARE(form.Cbo1->itemText(1), QStringLiteral("dvorak"));
        // The list shows no choice, yet the first row (id 4) already counts as the current user.
        // The tests that log in without calling choose() rely on this.
        QCOMPARE(form.Cbo1->currentIndex(), -1);
        QCOMPARE(form.current_user_id(), std::optional<qint64>(4));
        QVERIFY(form.Txt1->text().isEmpty());
        QCOMPARE(form.Txt1->echoMode(), QLineEdit::Password);
        // The style is asked with an option filled from the widget itself, because a style or
        // style sheet may answer differently for different widgets.
        QStyleOptionFrame option;
        option.initFrom(form.Txt1);
        QCOMPARE(form.Txt1->style()->styleHint(
                     QStyle::SH_LineEdit_PasswordCharacter, &option, form.Txt1),
            int(u'*'));
        QCOMPARE(form.Command1->text(), QStringLiteral("OK"));
        QCOMPARE(form.Command2->text(), QStringLiteral("Storno"));
        QCOMPARE(form.users().table(), QStringLiteral("users"));
    }

    void dialog_keeps_its_size_and_shows_its_caption_whole()
    {
        UsersFixture f;
        f.add({ 4, "novakova", "a" });
        Dialog d(f);
        login& form = *d.form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // Nothing to resize: a window manager draws no resize handle under the buttons.
        QCOMPARE(form.minimumSize(), form.maximumSize());
        // With minimum and maximum size equal the user cannot enlarge the window, so a height
        // below the layout's minimum would leave controls cut off for good.
        QVERIFY(form.height() >= form.layout()->minimumSize().height());
        // The caption is measured in bold and with the application's display name appended, as
        // some platforms show it, so the width also holds for the longest form of the title.
        QFont bold = QApplication::font();
        bold.setBold(true);
        QVERIFY(form.width() > QFontMetrics(bold).horizontalAdvance(form.windowTitle()
                    + QStringLiteral(" — ") + QGuiApplication::applicationDisplayName()));
        expect_all_answered(d.pc.port);
    }

    // The stored password is "Mzdy-2024". Blanks around the typed text are ignored, so "
    // Mzdy-2024 " passes, while "mZDY-2024" fails because upper and lower case count.
    void password_is_accepted_or_refused_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("exact") << "Mzdy-2024" << true;
        QTest::newRow("blanks around") << "  Mzdy-2024 " << true;
        QTest::newRow("typed with Caps Lock on") << "mZDY-2024" << false;
        QTest::newRow("empty") << "" << false;
    }
    void password_is_accepted_or_refused()
    {
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        UsersFixture f;
        f.add({ 3, "mzdy", "Mzdy-2024" });
        Dialog d(f);
        d.choose(0);
        d.try_password(typed, !accepted);
        expect_all_answered(d.pc.port);
        QCOMPARE(d.form->succeeded(), accepted);
        // Zero is QDialog::Rejected and also the result of a dialog that has not finished, so this
        // shows that the dialog was not accepted, not that it was closed.
        QCOMPARE(d.form->result(), accepted ? int(QDialog::Accepted) : 0);
        if (accepted) {
            QCOMPARE(d.pc.ctx.globals.tnuser_id, std::optional<qint64>(3));
            QVERIFY(d.pc.port.events().empty());
            return;
        }
        // A refusal is recorded as two events, the beep first and then the box. The size is
        // compared before at(1) is used, and a mismatch leaves the test there.
        const auto& events = d.pc.port.events();
        QCOMPARE(events.size(), size_t(2));
        QCOMPARE(events.at(0).kind, kiv::testing::PortEvent::Kind::beep);
        const common::MessageRequest& box = events.at(1).box;
        QCOMPARE(box.text, wrong_text);
        QCOMPARE(box.title, QStringLiteral("Hlášení programu - přihlášení"));
        QCOMPARE(box.icon, MessageIcon::warning);
        QCOMPARE(box.timeout_seconds, 5);
        QVERIFY(d.form->Txt1->text().isEmpty());
    }

    // Wrong attempts are not limited to three. "Spravne" differs from the right password in case
    // alone and "spravne!" by one extra character.
    void three_wrong_passwords_leave_it_open_and_the_fourth_logs_in()
    {
        UsersFixture f;
        f.add({ 1, "mzdy", "spravne" });
        Dialog d(f);
        d.form->show();
        QVERIFY(QTest::qWaitForWindowExposed(d.form.get()));
        for (const char* wrong : { "spatne", "Spravne", "spravne!" }) {
            d.try_password(wrong, true);
            QVERIFY(d.form->isVisible());
            QVERIFY(!d.form->succeeded());
            // After a refusal the cursor must be back in the password box, ready for the next
            // attempt without a click.
            QCOMPARE(QApplication::focusWidget(), d.form->Txt1);
        }
        d.try_password("spravne", false);
        expect_all_answered(d.pc.port);
        QVERIFY(d.form->succeeded());
        QVERIFY(!d.form->isVisible());
        // boxes() leaves out the beeps, so three refusals count as three here although each of
        // them records two events.
        QCOMPARE(d.pc.port.boxes().size(), size_t(3));
    }

    void the_cursor_starts_in_the_password_box_for_one_name_data()
    {
        QTest::addColumn<int>("names");
        QTest::newRow("one name: the password") << 1;
        QTest::newRow("two names: the list") << 2;
    }
    void the_cursor_starts_in_the_password_box_for_one_name()
    {
        QFETCH(int, names);
        UsersFixture f;
        f.add({ 1, "mzdy", "spravne" });
        if (names > 1)
            f.add({ 2, "personalistka", "jine" });
        Dialog d(f);
        d.form->show();
        // QApplication::focusWidget() returns null while no window of the application is active,
        // so the window is activated and waited for before the focus is compared.
        QApplication::setActiveWindow(d.form.get());
        QVERIFY(QTest::qWaitForWindowActive(d.form.get()));
        QWidget* expected = names == 1 ? static_cast<QWidget*>(d.form->Txt1) : d.form->Cbo1;
        QCOMPARE(QApplication::focusWidget(), expected);
    }

    void enter_logs_in_and_escape_cancels_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("logged_in");
        QTest::newRow("Enter") << int(Qt::Key_Return) << true;
        QTest::newRow("Escape") << int(Qt::Key_Escape) << false;
    }
    void enter_logs_in_and_escape_cancels()
    {
        QFETCH(int, key);
        QFETCH(bool, logged_in);
        UsersFixture f;
        f.add({ 1, "mzdy", "spravne" });
        Dialog d(f);
        d.form->show();
        QApplication::setActiveWindow(d.form.get());
        QVERIFY(QTest::qWaitForWindowActive(d.form.get()));
        // The spy is attached before the keys are sent, so it sees every finished signal they
        // cause. More than one would mean that a key closed the dialog twice.
        QSignalSpy finished(d.form.get(), &QDialog::finished);
        // The right password is typed in both rows, so the Escape row shows that a correct entry
        // counts for nothing until it is confirmed.
        QTest::keyClicks(d.form->Txt1, "spravne");
        QTest::keyClick(d.form->Txt1, Qt::Key(key));
        QCOMPARE(finished.size(), 1);
        QCOMPARE(d.form->succeeded(), logged_in);
        QVERIFY(!d.form->isVisible());
        expect_all_answered(d.pc.port);
    }

    void without_a_chosen_name_the_first_user_logs_in()
    {
        UsersFixture f;
        f.add({ 5, "prvni", "jedna" });
        f.add({ 6, "druhy", "dva" });
        Dialog d(f);
        // The second user's password is refused: the first user is the current one.
        d.try_password("dva", true);
        d.try_password("jedna", false);
        expect_all_answered(d.pc.port);
        QCOMPARE(d.pc.ctx.globals.tnuser_id, std::optional<qint64>(5));
    }

    void choosing_a_name_makes_him_the_current_user()
    {
        UsersFixture f;
        f.add({ 5, "prvni", "jedna" });
        f.add({ 6, "druhy", "dva" });
        Dialog d(f);
        d.choose(1);
        // The id is set as soon as the name is chosen, before a password has been tested. An id in
        // tnuser_id is therefore no proof of a login; succeeded() is.
        QCOMPARE(d.pc.ctx.globals.tnuser_id, std::optional<qint64>(6));
        d.try_password("jedna", true);
        d.try_password("dva", false);
        expect_all_answered(d.pc.port);
        QCOMPARE(d.pc.ctx.globals.tnuser_id, std::optional<qint64>(6));
    }

    // With no users there is no current user to compare with, so whatever is typed must be
    // refused, each time with the usual message.
    void an_empty_users_table_accepts_no_password()
    {
        UsersFixture f;
        Dialog d(f);
        QCOMPARE(d.form->Cbo1->count(), 0);
        QVERIFY(!d.form->current_user_id());
        for (const char* typed : { "", "admin", " " })
            d.try_password(typed, true);
        expect_all_answered(d.pc.port);
        QVERIFY(!d.form->succeeded());
    }

    void an_old_row_is_told_to_get_a_new_password_and_not_let_in()
    {
        UsersFixture f;
        f.add({ 1, "mzdy", "Příliš", true });
        // Kept from before the attempt, to show afterwards that the row was left alone: the same
        // number in heslo, no heslo_hash and no login mark, even though the typed password is the
        // one the row was made with.
        const qint64 heslo = f.row(1).value(u"heslo").integer();
        Dialog d(f);
        // Answered with OK instead of through try_password, which would script a time-out: this
        // box has another text and the stop icon.
        d.pc.port.answer(MessageAnswer::ok);
        d.form->Txt1->setText("Příliš");
        QTest::mouseClick(d.form->Command1, Qt::LeftButton);
        expect_all_answered(d.pc.port);
        QVERIFY(!d.form->succeeded());
        const auto& events = d.pc.port.events();
        QCOMPARE(events.size(), size_t(2));
        const common::MessageRequest& box = events.at(1).box;
        QVERIFY2(box.text.startsWith("Heslo uživatele mzdy je uloženo starým způsobem"),
            qPrintable(box.text));
        QCOMPARE(box.icon, common::MessageIcon::stop);
        const db::Row row = f.row(1);
        QCOMPARE(row.value(u"heslo").integer(), heslo);
        QVERIFY(row.value(u"heslo_hash").text().isEmpty());
        QCOMPARE(row.value(u"login").integer(), 0);
    }

    void storno_and_the_close_box_end_without_a_login_data()
    {
        QTest::addColumn<bool>("close_box");
        QTest::newRow("Storno") << false;
        QTest::newRow("close box") << true;
    }
    void storno_and_the_close_box_end_without_a_login()
    {
        QFETCH(bool, close_box);
        UsersFixture f;
        f.add({ 1, "mzdy", "x" });
        Dialog d(f);
        d.form->show();
        QSignalSpy finished(d.form.get(), &QDialog::finished);
        if (close_box)
            d.form->close();
        else
            QTest::mouseClick(d.form->Command2, Qt::LeftButton);
        QCOMPARE(finished.size(), 1);
        QVERIFY(!d.form->succeeded());
        QVERIFY(!d.form->isVisible());
        // No name was chosen, so the id is still empty. Neither way out may show a message or
        // write the login mark or login time to the user's row.
        QVERIFY(!d.pc.ctx.globals.tnuser_id);
        QVERIFY(d.pc.port.events().empty());
        const db::Row row = f.row(1);
        QCOMPARE(row.value(u"login").integer(), 0);
        QVERIFY(!row.value(u"datelogin").date_time().isValid());
    }

    void caps_lock_warns_each_time_the_box_gets_the_focus()
    {
        UsersFixture f;
        f.add({ 1, "mzdy", "x" });
        f.add({ 2, "personalistka", "y" }); // the cursor starts in the list
        Dialog d(f);
        // Captured by reference, so the test can switch the state later without replacing the
        // function.
        bool caps = true;
        d.form->caps_lock = [&caps] { return std::optional<bool>(caps); };
        d.form->show();
        QVERIFY(QTest::qWaitForWindowActive(d.form.get()));
        // setFocus on a widget that already has the focus causes no focus event, so the focus is
        // first put on the list. The same holds for the step back to the list between the two
        // visits below.
        d.form->Cbo1->setFocus(Qt::OtherFocusReason);

        // The answers are used in this order: the visit by Tab gets the time-out, the visit by
        // mouse gets OK. Both visits must warn, whatever brought the focus.
        d.pc.port.answer(MessageAnswer::timed_out).answer(MessageAnswer::ok);
        d.form->Txt1->setFocus(Qt::TabFocusReason);
        d.form->Cbo1->setFocus(Qt::TabFocusReason);
        d.form->Txt1->setFocus(Qt::MouseFocusReason);
        expect_all_answered(d.pc.port);
        QCOMPARE(d.pc.port.beeps(), 2);
        const auto boxes = d.pc.port.boxes();
        QCOMPARE(boxes.size(), size_t(2));
        QCOMPARE(boxes.at(0).text, caps_text);
        QCOMPARE(boxes.at(0).title, QStringLiteral("Upozornění: - režim Caps Lock je aktivní"));
        QCOMPARE(boxes.at(0).icon, MessageIcon::warning);
        QCOMPARE(boxes.at(0).timeout_seconds, 5);

        // Caps Lock off, or its state unknown: no warning.
        d.form->Cbo1->setFocus(Qt::TabFocusReason);
        // Changed while the list has the focus. The state is asked for when the password box is
        // entered, so the next visit already sees it as off.
        caps = false;
        d.form->Txt1->setFocus(Qt::TabFocusReason);
        d.form->Cbo1->setFocus(Qt::TabFocusReason);
        d.form->caps_lock = [] { return std::optional<bool>(); };
        d.form->Txt1->setFocus(Qt::TabFocusReason);
        QCOMPARE(d.pc.port.boxes().size(), size_t(2));
    }
};

// The widgets need a full QApplication, which QTEST_MAIN creates. The moc output is included below
// because the Q_OBJECT class is declared in a source file, not in a header.
QTEST_MAIN(TstLoginDialog)
#include "tst_login_dialog.moc"
