// The user administration offscreen: a user reaches the table only at Save, the refusals of the
// core reach the screen, the delete asks and keeps the logged-in user, closing during an edit
// asks before it gives the edit up.
#include "prog/user_admin_form.h"

#include "libs/form_context.h"
#include "prog/core/login.h"
#include "tests/prog/core/users_fixture.h"

#include <QPointer>
#include <QtTest>

using namespace kiv;
using common::MessageAnswer;
using kiv::prog::Frmuser;

namespace {

// A logged-in workstation for one test. Declare it before the form: locals are destroyed in
// reverse order, so the form goes while the application context still exists.
struct Screen
{
    testing::UsersFixture users;
    // Built from users, so it is declared after them and the destructor resets it while they still
    // live.
    std::unique_ptr<testing::Pc> pc;
    // The flag picks who is logged in: true gives admin (id 1), false gives mzdy (id 2). The id
    // and the superuser right are set together, before the context is published to the form.
    explicit Screen(bool superuser = true)
    {
        users.add({ .user_id = 1, .jmeno = "admin", .password = "Spravce-2024", .oprsup = true });
        users.add({ .user_id = 2, .jmeno = "mzdy", .password = "Mzdy-2024", .oprkiv = true });
        pc = std::make_unique<testing::Pc>(users);
        pc->ctx.globals.uziv_id = superuser ? 1 : 2;
        pc->ctx.globals.gloprsup = superuser;
        libs::set_app_context(&pc->ctx);
    }
    ~Screen()
    {
        // The global pointer is cleared first, so it never points at a freed Pc.
        libs::set_app_context(nullptr);
        pc.reset();
    }
    testing::ScriptedMessagePort& port() { return pc->port; }
    // Hands over the texts of the boxes shown and resets the port, so each call covers only what
    // appeared since the previous one.
    QStringList texts()
    {
        QStringList out;
        for (const auto& box : port().boxes())
            out << box.text;
        port().reset();
        return out;
    }
    // Reads the stored rows and not the form's fields, so a value merely typed on the screen does
    // not show up here.
    QStringList names() const
    {
        QStringList out;
        for (const db::Row& r : users.rows())
            out << r.value(u"jmeno").text();
        return out;
    }
};

// The full name carries a blank on both sides on purpose: the saved row must hold it without them.
void type(Frmuser& form, const QString& jmeno, const QString& password, const QString& again)
{
    form.Txtjmeno->setText(jmeno);
    form.Txtjmeno_uziv->setText(QStringLiteral(" Jana Nová "));
    form.Txtheslo->setText(password);
    form.Txtheslo2->setText(again);
}

// Moves the form's cursor and then refreshes the fields from it; without Refresh the form would go
// on showing the user it stood on before. An unknown id runs the cursor past the last row and is
// not reported.
void go_to(Frmuser& form, qint64 user_id)
{
    db::Cursor users = form.table();
    for (bool on = users.first(); on && users.integer(u"user_id") != user_id; on = users.next()) { }
    form.Refresh();
}

} // namespace

class TstUserAdminForm : public QObject
{
    Q_OBJECT
private slots:
    void a_new_user_reaches_the_table_only_at_save()
    {
        Screen s;
        Frmuser form;
        form.show();
        QCOMPARE(form.windowTitle(), QStringLiteral("Uživatelské přístupy a hesla"));
        QCOMPARE(form.Grd1->model()->headerData(7, Qt::Horizontal).toString(),
            QStringLiteral("Super."));
        // An opened form only shows data: saving, the rights and the name are locked until an edit
        // begins.
        QVERIFY(!form.Cmdsave1->isEnabled());
        QVERIFY(!form.Chkkiv->isEnabled());
        QVERIFY(form.Txtjmeno->isReadOnly());

        form.Cmdnew1->click();
        QVERIFY(form.editing());
        QCOMPARE(form.Pageframe1->currentIndex(), 1);
        QVERIFY(form.Cmdsave1->isEnabled() && !form.Cmdnew1->isEnabled()
            && !form.Cmdedit1->isEnabled());
        QVERIFY(!form.Txtjmeno->isReadOnly() && form.Chkkiv->isEnabled());
        QCOMPARE(form.Txtjmeno->text(), QString());
        QCOMPARE(s.names(), QStringList({ "admin", "mzdy" })); // no blank row

        // The three answers are queued before the clicks, because each refused Save opens a box
        // that needs its answer at once.
        s.port().answer(MessageAnswer::ok).answer(MessageAnswer::ok).answer(MessageAnswer::ok);
        type(form, "", "Tajne-heslo", "Tajne-heslo");
        form.Cmdsave1->click();
        // The leading blank and the capitals must not get round the check against the stored mzdy;
        // the message shows the name trimmed, as MZDY.
        type(form, " MZDY", "Tajne-heslo", "Tajne-heslo");
        form.Cmdsave1->click();
        // The two passwords differ only in their last letter.
        type(form, "jana", "Tajne-heslo", "Tajne-hesla");
        form.Cmdsave1->click();
        QCOMPARE(s.texts(),
            QStringList({ "Není vyplněno přihlašovací jméno !",
                "Přihlašovací jméno MZDY již má jiný uživatel. Zvolte jiné.",
                "Heslo a jeho opakování se neshodují. Zadejte heslo dvakrát stejně." }));
        QVERIFY(form.editing());
        QCOMPARE(form.Txtheslo->text(), QString()); // typed anew, both times
        QCOMPARE(s.names(), QStringList({ "admin", "mzdy" }));

        s.port().answer(MessageAnswer::ok);
        // The blanks stand on opposite sides of the two passwords. They still count as equal, and
        // the login below accepts the password without blanks.
        type(form, " jana ", " Tajne-heslo", "Tajne-heslo ");
        form.Chkstrd->setChecked(true);
        form.Cmdsave1->click();
        QCOMPARE(s.texts(), QStringList({ "Data byla uložena" }));
        QVERIFY(!form.editing());
        QCOMPARE(form.Pageframe1->currentIndex(), 0);
        QVERIFY(!form.Cmdsave1->isEnabled() && form.Cmdnew1->isEnabled());
        QCOMPARE(s.names(), QStringList({ "admin", "mzdy", "jana" }));
        // The fixture holds users 1 and 2, so the new one is read back as number 3.
        const db::Row jana = s.users.row(3);
        QCOMPARE(jana.value(u"jmeno_uziv").text(), QStringLiteral("Jana Nová"));
        QVERIFY(jana.value(u"oprstrd").logical() && !jana.value(u"oprkiv").logical()
            && !jana.value(u"oprsup").logical());
        // The password is proved through the login check on a session of its own, not by reading
        // the stored column.
        db::Session login(s.users.location());
        QVERIFY(prog::check_login(login, 3, "Tajne-heslo").accepted);
        QVERIFY(s.port().unexpected().isEmpty());
    }

    void without_the_superuser_right_every_change_is_refused()
    {
        Screen s(false);
        Frmuser form;
        form.show();
        s.port().answer(MessageAnswer::ok).answer(MessageAnswer::ok).answer(MessageAnswer::ok);
        form.Cmdnew1->click();
        form.Cmdedit1->click();
        form.Cmddelete1->click();
        // The blank at the end of each text belongs to the message and is compared too.
        QCOMPARE(s.texts(),
            QStringList({ "Oprávnění přidat má jen Superuser ",
                "Oprávnění editovat má jen Superuser ", "Oprávnění mazat má jen Superuser " }));
        QVERIFY(!form.editing());
        QCOMPARE(s.names(), QStringList({ "admin", "mzdy" }));
        QVERIFY(s.port().unexpected().isEmpty());
    }

    void an_edit_shows_the_user_and_sets_the_password_anew()
    {
        Screen s;
        Frmuser form;
        form.show();
        go_to(form, 2);
        QCOMPARE(form.Txtjmeno->text(), QStringLiteral("mzdy"));
        QVERIFY(form.Chkkiv->isChecked());
        form.Cmdedit1->click();
        // The stored password is not shown, so a Save without typing one is refused.
        QCOMPARE(form.Txtheslo->text(), QString());
        // The first answer closes that refusal, the second the notice of the successful save. The
        // edit stays open between the two, so the second Save needs no new click on edit.
        s.port().answer(MessageAnswer::ok).answer(MessageAnswer::ok);
        form.Cmdsave1->click();
        form.Txtheslo->setText("Nove-heslo");
        form.Txtheslo2->setText("Nove-heslo");
        form.Chkkiv->setChecked(false);
        form.Cmdsave1->click();
        QCOMPARE(s.texts(), QStringList({ "Není vyplněno heslo!", "Data byla uložena" }));
        QVERIFY(!s.users.row(2).value(u"oprkiv").logical());
        db::Session login(s.users.location());
        // The old password must stop working, not merely be joined by the new one.
        QVERIFY(!prog::check_login(login, 2, "Mzdy-2024").accepted);
        QVERIFY(prog::check_login(login, 2, "Nove-heslo").accepted);
    }

    void the_delete_asks_and_keeps_the_logged_in_user()
    {
        Screen s;
        Frmuser form;
        form.show();
        go_to(form, 1);
        // Two boxes follow for admin: the question comes first, and only after yes does the
        // refusal for the logged-in user appear.
        s.port().answer(MessageAnswer::yes).answer(MessageAnswer::ok);
        form.Cmddelete1->click();
        go_to(form, 2);
        s.port().answer(MessageAnswer::no);
        form.Cmddelete1->click();
        // Covers both attempts so far: admin refused after yes, mzdy kept after no.
        QCOMPARE(s.names(), QStringList({ "admin", "mzdy" }));
        s.port().answer(MessageAnswer::yes);
        form.Cmddelete1->click();
        QCOMPARE(s.texts(),
            QStringList({ "Vymazat záznam :admin ? ", "Přihlášeného uživatele nelze vymazat.",
                "Vymazat záznam :mzdy ? ", "Vymazat záznam :mzdy ? " }));
        QCOMPARE(s.names(), QStringList({ "admin" }));
        QVERIFY(s.port().unexpected().isEmpty());
    }

    void closing_during_an_edit_asks_and_then_discards_it()
    {
        Screen s;
        // The form deletes itself when closed, so it lives on the heap and nobody else deletes it;
        // the QPointer turns null at that moment, which shows that it is gone.
        QPointer<Frmuser> form = new Frmuser;
        form->setAttribute(Qt::WA_DeleteOnClose);
        form->show();
        form->Cmdnew1->click();
        type(*form, "jana", "Tajne-heslo", "Tajne-heslo");
        s.port().answer(MessageAnswer::no);
        form->Cmdclose1->click();
        // The pointer is tested first, since a form closed by mistake would leave it null. After
        // no, the edit must go on with the typed name intact.
        QVERIFY(form && form->isVisible() && form->editing());
        QCOMPARE(form->Txtjmeno->text(), QStringLiteral("jana"));
        s.port().answer(MessageAnswer::yes);
        form->Cmdclose1->click();
        // The deletion waits for the event loop, so the check keeps running it until the pointer
        // is null.
        QTRY_VERIFY(form.isNull());
        // The same question twice, one for each click on close.
        QCOMPARE(s.texts(),
            QStringList(2, QStringLiteral("Úpravy uživatele nejsou uloženy. Zavřít formulář a "
                                          "úpravy zahodit?")));
        QCOMPARE(s.names(), QStringList({ "admin", "mzdy" }));
        QVERIFY(s.port().unexpected().isEmpty());
    }
};

QTEST_MAIN(TstUserAdminForm)
#include "tst_user_admin_form.moc"
