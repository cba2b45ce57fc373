/*
 * Drives the rules for adding, changing and deleting program users and for giving or taking the
 * superuser right, then checks what really reached the table. A test starts from a temporary
 * program folder, lets the tested function work on a buffered cursor, and calls store() itself
 * where a row should be written. The result is then read back through a separate session, so a
 * value that stayed in the buffer can't pass for a stored one. Refusals are compared by message
 * text and by the table being unchanged. The last test builds a users table without the unique
 * login name tag and watches what opening it does to the names.
 */
#include "common/password_hash.h"
#include "platform/db/error.h"
#include "platform/db/session.h"
#include "prog/core/login.h"
#include "prog/core/user_admin.h"
#include "prog/core/users_table.h"
#include "tests/prog/core/users_fixture.h"
#include "tests/support/session_options.h"

#include <QTest>

// Lets a UserEntry travel through the QVariant behind addColumn and QFETCH. The macro has to stand
// outside any namespace, hence the full name.
Q_DECLARE_METATYPE(kiv::prog::UserEntry)

using namespace kiv;
using namespace kiv::prog;
using kiv::testing::UserRow;
using kiv::testing::UsersFixture;

namespace {

// admin (1) is the only superuser, mzdy (2) and Čermák (3) are clerks.
struct Users : UsersFixture
{
    // The base class is built first, so the folder exists and the catalog is declared before this
    // session opens.
    db::Session session { location() };
    db::Cursor users;
    Users()
    {
        add(session, { .user_id = 1, .jmeno = "admin", .password = "Spravce-2024", .oprsup = true });
        add(session, { .user_id = 2, .jmeno = "mzdy", .password = "Mzdy-2024", .oprkiv = true });
        add(session,
            { .user_id = 3, .jmeno = QString::fromUtf8("Čermák"), .password = "Cermak-24" });
        // Opened after the three rows are stored, so count() starts at 3 and a higher count means
        // that a row was appended to the buffer.
        users = session.open(QStringLiteral("users"));
    }
    ~Users()
    {
        // The cursor goes before its session, and both before the base class removes the folder
        // under them.
        users.close();
        session.close();
    }
    // Every stored row as text, to see that a refusal left the table as it was (a query reads
    // the file, not the cursor's buffer).
    QStringList dump()
    {
        QStringList out;
        // heslo_hash is among the columns so that a changed password shows as well as a changed
        // name or right. The order by _recno makes two dumps comparable line by line.
        db::ResultSet rs = session.query(QStringLiteral(
            "select user_id, jmeno, heslo_hash, oprkiv, oprstrd, oprsup from users order by _recno"));
        for (bool on = rs.first(); on; on = rs.next())
            out << QStringLiteral("%1|%2|%3|%4|%5|%6")
                       .arg(rs.value(u"user_id").integer())
                       .arg(rs.value(u"jmeno").text(), rs.value(u"heslo_hash").text())
                       .arg(rs.value(u"oprkiv").logical())
                       .arg(rs.value(u"oprstrd").logical())
                       .arg(rs.value(u"oprsup").logical());
        return out;
    }
    // Writes what the tested function left in the buffer. A test that needs the cause of a refusal
    // calls users.store() itself.
    bool stored()
    {
        const db::StoreResult r = users.store();
        return r.ok();
    }
};

// The first value is the superuser right, the second the number of the logged-in user. Both actors
// match rows of the fixture: 1 is admin, 2 is mzdy.
const UserAdminActor superuser { true, 1 };
const UserAdminActor clerk { false, 2 };

// An entry that passes the checks as it stands, with the same password in both fields. Cases spoil
// one thing in it, so a refusal can be traced to one rule. It has no member for the superuser
// right.
UserEntry entry(const QString& jmeno, const QString& password = "Nove-heslo")
{
    return { jmeno, QStringLiteral("Jana Nová"), password, password, false, false };
}

} // namespace

class TstUserAdmin : public QObject
{
    Q_OBJECT
private slots:
    void refusals_of_save_data()
    {
        QTest::addColumn<bool>("super");
        QTest::addColumn<qint64>("editing"); // 0: a new user
        QTest::addColumn<UserEntry>("typed");
        // The problem travels as an int, so UserProblem needs no metatype declaration; the test
        // casts its result the same way.
        QTest::addColumn<int>("problem");
        QTest::addColumn<QString>("message");
        const UserEntry good = entry("jana");
        UserEntry no_full_name = good;
        no_full_name.jmeno_uziv = "   ";
        UserEntry long_full_name = good;
        // One character over the 40 that the message allows.
        long_full_name.jmeno_uziv = QString(41, u'x');
        UserEntry differ = good;
        // Differs from the first password in the last letter alone. The length is the same, so the
        // length rule passes and the comparison has to find it.
        differ.password_again = "Nove-hesla";
        UserEntry blank_again = good;
        // The first password stays filled in, so this counts as differing passwords and not as a
        // missing one.
        blank_again.password_again.clear();

        QTest::newRow("new without the right")
            << false << qint64(0) << good << int(UserProblem::no_right)
            << "Oprávnění přidat má jen Superuser ";
        // The same problem value as for a new user but another verb in the message. The blank at
        // the end of these texts is part of what is compared.
        QTest::newRow("edit without the right")
            << false << qint64(2) << good << int(UserProblem::no_right)
            << "Oprávnění editovat má jen Superuser ";
        QTest::newRow("no login name") << true << qint64(0) << entry("   ")
                                       << int(UserProblem::no_login_name)
                                       << "Není vyplněno přihlašovací jméno !";
        // 21 characters against a limit of 20. The problem value is the one for a blank name, so
        // the message is what tells the two cases apart.
        QTest::newRow("login name too long, never cut")
            << true << qint64(0) << entry(QString(21, u'j')) << int(UserProblem::no_login_name)
            << "Přihlašovací jméno může mít nejvýše 20 znaků.";
        QTest::newRow("no full name") << true << qint64(0) << no_full_name
                                      << int(UserProblem::no_full_name)
                                      << "Není vyplněno Uživatelskéjméno !";
        QTest::newRow("full name too long")
            << true << qint64(0) << long_full_name << int(UserProblem::no_full_name)
            << "Jméno a příjmení uživatele může mít nejvýše 40 znaků.";
        // User 2 keeps his own name here, so nothing but the password can be refused: leaving it
        // blank on an edit does not mean keeping the old one.
        QTest::newRow("no password, also on an edit")
            << true << qint64(2) << entry("mzdy", "  ") << int(UserProblem::no_password)
            << "Není vyplněno heslo!";
        // Ten characters as typed, but seven once the blanks around Abc1234 are taken off, which
        // is one too few.
        QTest::newRow("seven characters, blanks not counted")
            << true << qint64(0) << entry("jana", " Abc1234  ") << int(UserProblem::short_password)
            << "Heslo musí mít nejméně 8 znaků.";
        QTest::newRow("the two passwords differ")
            << true << qint64(0) << differ << int(UserProblem::passwords_differ)
            << "Heslo a jeho opakování se neshodují. Zadejte heslo dvakrát stejně.";
        QTest::newRow("the repetition left empty")
            << true << qint64(0) << blank_again << int(UserProblem::passwords_differ)
            << "Heslo a jeho opakování se neshodují. Zadejte heslo dvakrát stejně.";
        // The name is trimmed before it is compared with mzdy, and the message quotes it trimmed
        // but in the case typed.
        QTest::newRow("name of another user, other case and blanks")
            << true << qint64(0) << entry(" MZDY ") << int(UserProblem::duplicate)
            << "Přihlašovací jméno MZDY již má jiný uživatel. Zvolte jiné.";
        // User 2 is edited and takes the name of user 3. An edit leaves out its own row from the
        // search for duplicates, not the others, and folding case for ASCII letters alone would
        // miss Č and č.
        QTest::newRow("Czech letters compare without case too")
            << true << qint64(2) << entry(QString::fromUtf8("čERMÁK"))
            << int(UserProblem::duplicate)
            << QString::fromUtf8("Přihlašovací jméno čERMÁK již má jiný uživatel. Zvolte jiné.");
    }
    // Runs once for each row of the table above, each time over a new folder, so a refused entry
    // can't influence the next case.
    void refusals_of_save()
    {
        QFETCH(bool, super);
        QFETCH(qint64, editing);
        QFETCH(UserEntry, typed);
        QFETCH(int, problem);
        QFETCH(QString, message);
        Users f;
        const QStringList before = f.dump();
        // The 0 of the data table becomes an empty optional, which is how put_user is told to add
        // a user instead of editing one.
        const UserCheck check = put_user(f.session, f.users, typed,
            editing ? std::optional<qint64>(editing) : std::nullopt, super ? superuser : clerk);
        QCOMPARE(int(check.problem), problem);
        QCOMPARE(check.message, message);
        // Nothing may wait in the buffer after a refusal, or a later store() would write part of
        // the refused entry.
        QVERIFY(!f.users.changed());
        QCOMPARE(f.users.count(), 3); // no row appended to the buffer either
        QCOMPARE(f.dump(), before);
    }

    void a_new_user_reaches_the_table_only_whole_when_stored()
    {
        Users f;
        // The blanks differ between the two passwords, yet they count as equal because both are
        // trimmed before they are compared.
        UserEntry typed { " jana ", QStringLiteral("  Jana Nová "), " Tajne-heslo ",
            "Tajne-heslo", true, false };
        QVERIFY(put_user(f.session, f.users, typed, std::nullopt, superuser).ok());
        // Only in the buffer: another PC sees no row yet.
        QCOMPARE(f.rows().size(), 3);
        QVERIFY(f.stored());
        // The entry carries no user number; put_user gives the new row 4, the next after 1 to 3.
        const db::Row row = f.row(4);
        QCOMPARE(row.value(u"jmeno").text(), QStringLiteral("jana"));
        QCOMPARE(row.value(u"jmeno_uziv").text(), QStringLiteral("Jana Nová"));
        // heslo is the field the fixture fills with the old check value. A new user has 0 there
        // and a hash in heslo_hash, which must not show the typed text.
        QCOMPARE(row.value(u"heslo").integer(), 0);
        QVERIFY(!row.value(u"heslo_hash").text().contains(QStringLiteral("Tajne")));
        QCOMPARE(row.value(u"oprkiv").logical(), true);
        QCOMPARE(row.value(u"oprstrd").logical(), false);
        QCOMPARE(row.value(u"oprsup").logical(), false);
        // Opened after the store, so the login works from the table and not from the buffer of the
        // cursor. Blanks in front of the password are ignored there too, while upper and lower
        // case count.
        db::Session login_session(f.location());
        QVERIFY(check_login(login_session, 4, "Tajne-heslo").accepted);
        QVERIFY(check_login(login_session, 4, "  Tajne-heslo").accepted);
        QVERIFY(!check_login(login_session, 4, "tajne-heslo").accepted);
    }

    void an_edit_sets_the_password_anew_and_keeps_the_superuser_right()
    {
        Users f;
        // A user with the old check value alone and a password of three characters, who can still
        // be edited because the length rule applies to the new password.
        f.add({ .user_id = 9, .jmeno = "stary", .password = "abc", .legacy = true, .oprsup = true });
        // The row came in through another session, so the open cursor has to read the table again
        // before put_user can find user 9.
        f.users.refresh();
        UserEntry typed = entry(" Stary ", "Nove-heslo");
        // The cursor is not moved to the user first; put_user gets the number and finds the row
        // itself.
        QVERIFY(put_user(f.session, f.users, typed, qint64(9), superuser).ok());
        QVERIFY(f.stored());
        const db::Row row = f.row(9);
        QCOMPARE(row.value(u"jmeno").text(), QStringLiteral("Stary")); // its own name again
        // The typed entry can't express this right, so the edit has to leave the stored value
        // alone.
        QCOMPARE(row.value(u"oprsup").logical(), true);
        // The old check value is cleared together with writing the new hash. That is why abc no
        // longer opens the login below.
        QCOMPARE(row.value(u"heslo").integer(), 0);
        db::Session login_session(f.location());
        QVERIFY(!check_login(login_session, 9, "abc").accepted);
        QVERIFY(check_login(login_session, 9, "Nove-heslo").accepted);
    }

    void the_unique_tag_backs_the_check_against_another_pc()
    {
        Users f;
        // The check passed on this PC; another one stores the same name before the save.
        QVERIFY(put_user(f.session, f.users, entry("jana"), std::nullopt, superuser).ok());
        // Stored by a session of its own while jana still waits in the buffer. With the blank and
        // the case ignored, both names make the same key.
        f.add({ .user_id = 7, .jmeno = " JANA", .password = "Jina-2024" });
        const db::StoreResult refused = f.users.store();
        // The refusal comes back as a result with its cause and not as an exception, so a caller
        // can tell a taken name from other failures.
        QCOMPARE(refused.cause, db::StoreCause::unique);
        // Gives up the refused row. The table then holds the three starting users and the JANA of
        // the other PC, four in all.
        f.users.revert_all();
        QCOMPARE(f.rows().size(), 4);
    }

    void deletions_data()
    {
        QTest::addColumn<bool>("super");
        QTest::addColumn<qint64>("logged_in");
        QTest::addColumn<qint64>("victim");
        // Adds user 5 as another superuser before the deletion is tried.
        QTest::addColumn<bool>("second_superuser");
        QTest::addColumn<QString>("message"); // empty: deleted
        QTest::newRow("a clerk") << true << qint64(1) << qint64(2) << false << QString();
        QTest::newRow("without the right") << false << qint64(2) << qint64(3) << false
                                           << "Oprávnění mazat má jen Superuser ";
        // A second superuser exists here, so the rule about the last one would let the deletion
        // pass and the refusal must come from the rule about oneself.
        QTest::newRow("the logged-in user") << true << qint64(1) << qint64(1) << true
                                            << "Přihlášeného uživatele nelze vymazat.";
        // User 5 is named as logged in but has no row in this case. Admin is then the one
        // superuser stored and is not deleting himself, which leaves the last-superuser rule.
        QTest::newRow("the last superuser") << true << qint64(5) << qint64(1) << false
                                            << "Posledního superuživatele nelze vymazat.";
        QTest::newRow("a superuser beside another")
            << true << qint64(5) << qint64(1) << true << QString();
    }
    void deletions()
    {
        QFETCH(bool, super);
        QFETCH(qint64, logged_in);
        QFETCH(qint64, victim);
        QFETCH(bool, second_superuser);
        QFETCH(QString, message);
        Users f;
        if (second_superuser)
            f.add({ .user_id = 5, .jmeno = "druhy", .password = "Druhy-2024", .oprsup = true });
        f.users.refresh();
        // The empty loop leaves the cursor on the victim. mark_user_deleted takes no user number
        // and works on the row the cursor stands on.
        for (bool on = f.users.first(); on && f.users.integer(u"user_id") != victim;
            on = f.users.next()) { }
        // Begun before the check and committed after the store, so the test for remaining
        // superusers and the deletion belong to one transaction.
        db::Transaction transaction(f.session, { QStringLiteral("users") });
        const UserCheck check
            = mark_user_deleted(f.session, f.users, UserAdminActor { super, logged_in });
        QCOMPARE(check.message, message);
        // The mark alone is still in the buffer; the store writes it.
        if (check.ok())
            QVERIFY(f.stored());
        transaction.commit();
        // Read after the commit by a session of its own: the row is gone exactly when the check
        // let the deletion pass.
        QCOMPARE(f.row(victim).is_valid(), !check.ok());
    }

    void two_pcs_cannot_delete_the_last_two_superusers_each_one()
    {
        Users f;
        f.add({ .user_id = 5, .jmeno = "druhy", .password = "Druhy-2024", .oprsup = true });
        // A session with its own computer name over the same folder, which makes the two behave as
        // two PCs.
        auto pc = [&](const char* name) {
            return std::make_unique<db::Session>(
                f.location(), testing::session_options(db::Catalog::program(), name));
        };
        auto a = pc("PC1");
        auto b = pc("PC2");
        db::Cursor on_a = a->open(QStringLiteral("users"));
        db::Cursor on_b = b->open(QStringLiteral("users"));
        auto go = [](db::Cursor& c, qint64 id) {
            for (bool on = c.first(); on && c.integer(u"user_id") != id; on = c.next()) { }
        };
        go(on_a, 1);
        go(on_b, 5);
        // Both deletions pass their test before either stores, as the forms' transactions do.
        auto ta = std::make_unique<db::Transaction>(*a);
        // Held by pointers so that each transaction can be ended at a chosen moment further down,
        // not just at the end of the block.
        auto tb = std::make_unique<db::Transaction>(*b);
        // Each check still finds the other superuser: PC1 deletes 1 while 5 is there, PC2 deletes
        // 5 while 1 is there. Logged in as 2, neither runs into the rule about deleting oneself.
        QVERIFY(mark_user_deleted(*a, on_a, UserAdminActor { true, 2 }).ok());
        QVERIFY(mark_user_deleted(*b, on_b, UserAdminActor { true, 2 }).ok());
        QVERIFY(on_a.store().ok());
        bool b_stored = false;
        // The second store may be refused by its result or by an exception. Both are accepted, as
        // long as it does not report success.
        try {
            b_stored = on_b.store().ok();
        } catch (const db::DbError&) {
        }
        QVERIFY(!b_stored);
        tb.reset(); // the second PC's deletion is rolled back
        ta->commit();
        QVERIFY(!f.row(1).is_valid());
        // One superuser is left, which is the rule that the two checks could not keep on their
        // own.
        QVERIFY(f.row(5).value(u"oprsup").logical());
        on_a.close();
        on_b.close();
    }

    void the_superuser_right_set_outside_the_form_data()
    {
        QTest::addColumn<QString>("jmeno");
        QTest::addColumn<bool>("on");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("superusers"); // user numbers afterwards
        // The name is found although it has a blank in front and another case than the stored
        // mzdy, user 2.
        QTest::newRow("given") << " MZDY" << true << QString() << "1,2";
        QTest::newRow("taken from the last one")
            << "admin" << false << "Poslednímu superuživateli nelze oprávnění odebrat." << "1";
        // Taking away a right that is not there is no error and changes nothing.
        QTest::newRow("taken from one who has none") << "mzdy" << false << QString() << "1";
        QTest::newRow("an unknown user")
            << "nikdo" << true << "Uživatel nikdo v tabulce uživatelů není." << "1";
    }
    void the_superuser_right_set_outside_the_form()
    {
        QFETCH(QString, jmeno);
        QFETCH(bool, on);
        QFETCH(QString, message);
        QFETCH(QString, superusers);
        Users f;
        // No cursor and no store here: the function gets a session and writes the change itself.
        QCOMPARE(set_superuser(f.session, jmeno, on).message, message);
        QStringList ids;
        for (const db::Row& r : f.rows())
            if (r.value(u"oprsup").logical())
                ids << QString::number(r.value(u"user_id").integer());
        QCOMPARE(ids.join(u','), superusers);
        // With a second superuser, the first may lose the right.
        if (superusers == "1,2") {
            // The same call that is refused while admin is alone passes now, because mzdy got the
            // right just before.
            QVERIFY(set_superuser(f.session, "admin", false).ok());
            QVERIFY(!f.row(1).value(u"oprsup").logical());
        }
    }

    void an_older_table_gets_unique_login_names_without_losing_a_user()
    {
        // The plain fixture and not Users, which would already have created the table with the
        // present declaration.
        UsersFixture f;
        {
            // The table as the previous version declared it: no tag on the login names.
            db::TableDecl old(QStringLiteral("users"));
            const db::TableDecl now = users_table();
            // The fields are copied from the present declaration, so the two tables differ in
            // their tags and not in their columns.
            for (const db::Field& field : now.fields())
                old.field(field.name, field.type, field.width, field.decimals);
            old.tag(QStringLiteral("user_id"), db::Order::machine, db::Unique::yes);
            // A separate catalog for this one session; the program's catalog keeps the present
            // declaration for the reading below.
            db::Catalog v1;
            v1.add_free_table(old, 1);
            db::Session s(db::Location::free_tables(f.inst.program_folder()),
                testing::session_options(v1, QStringLiteral("PC1")));
            db::Cursor c = s.open(QStringLiteral("users"));
            // The rows get the numbers 1 to 9 in this order. Three spell Novák, two are blank, two
            // are 20 characters long and differ in case, and the last one already looks like a
            // renamed user.
            const QStringList names { QString::fromUtf8("Novák"), QString::fromUtf8(" novák"),
                "jana", QString::fromUtf8("NOVÁK"), "", "", QString::fromUtf8("Jaroslava Nováková 1"),
                QString::fromUtf8("JAROSLAVA NOVÁKOVÁ 1"), QString::fromUtf8("Novák~4") };
            for (int i = 0; i < names.size(); ++i) {
                c.append();
                c.replace(u"user_id", qint64(i + 1));
                c.replace(u"jmeno", names.at(i));
                QVERIFY(c.store().ok());
            }
            // A deleted user's name is free for a live one.
            c.append();
            c.replace(u"user_id", qint64(20));
            c.replace(u"jmeno", QStringLiteral("JANA"));
            QVERIFY(c.store().ok());
            c.mark_deleted();
            QVERIFY(c.store().ok());
            s.close();
        }
        QStringList names;
        // This opening with the program's catalog is what adds the unique tag and renames the
        // users who stand in its way.
        for (const db::Row& r : f.rows())
            names << r.value(u"jmeno").text();
        // The first holder keeps the name and later ones get ~ and their number: row 4 becomes
        // NOVÁK~4. Row 8 is at the limit of 20, so it is cut to 18 characters before ~8 is added.
        // Row 9 was Novák~4, now taken by row 4, and becomes Novák~4~9. Blank names may repeat.
        QCOMPARE(names,
            QStringList({ QString::fromUtf8("Novák"), QString::fromUtf8("novák~2"), "jana",
                QString::fromUtf8("NOVÁK~4"), "", "", QString::fromUtf8("Jaroslava Nováková 1"),
                QString::fromUtf8("JAROSLAVA NOVÁKOVÁ~8"), QString::fromUtf8("Novák~4~9") }));
    }
};

// Makes a core application without a display, which is enough since no window is opened here. The
// moc file is included below because the class with Q_OBJECT is declared in a source file.
QTEST_GUILESS_MAIN(TstUserAdmin)
#include "tst_user_admin.moc"
