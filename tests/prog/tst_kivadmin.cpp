// The installation tool run as the installer runs it: the change of the superuser right, a
// user's new password, the employer's name given at the installation and changed later.
#include "common/admin_password.h"
#include "prog/core/login.h"
#include "tests/prog/core/users_fixture.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTest>

using namespace kiv;
using kiv::testing::UsersFixture;

// Each test prepares an installation in a UsersFixture, runs the built tool on it as a separate
// process, and checks the exit code, the start of the message and then the stored rows. The tool
// finds the data through the program folder it is given, so changes must be stored before it
// starts and read after it ends.
class TstKivadmin : public QObject
{
    Q_OBJECT

    struct Run
    {
        // Stays -1 when the tool could not be started. The tables expect 0, 1 or 2, so such a run
        // fails the comparison.
        int exit_code = -1;
        QString said;
    };
    // The names of the installation's data sets, in their order.
    static QStringList data_set_names(const UsersFixture& f)
    {
        db::Session session(f.location());
        QStringList names;
        for (const db::Row& r : session.open(QStringLiteral("path")).rows())
            names << r.value(u"popis").text().trimmed();
        return names;
    }
    static Run kivadmin(const QStringList& args, const QByteArray& input)
    {
        QProcess tool;
        // The path is relative to the test's own binary, two folders up and then into prog, so it
        // holds whatever the working directory is.
        tool.start(QCoreApplication::applicationDirPath() + "/../../prog/kivadmin", args);
        if (!tool.waitForStarted(10000))
            return {};
        tool.write(input);
        // Gives the tool an end of input. Without it, a run with fewer lines than the tool asks
        // for would wait for the rest until the time limit.
        tool.closeWriteChannel();
        tool.waitForFinished(30000);
        // What the tool says is taken from its error output alone; standard output is not looked
        // at.
        return { tool.exitCode(), QString::fromLocal8Bit(tool.readAllStandardError()) };
    }

private slots:
    void superuser_right_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<int>("exit_code");
        QTest::addColumn<QString>("said"); // the start of what it says
        QTest::addColumn<QString>("superusers"); // user numbers afterwards
        // The fixture's user is mzdy, so this row also shows that the name is matched without
        // regard to case, while the message repeats it as typed.
        QTest::newRow("given with the password")
            << QStringList { "--superuser", "MZDY" } << QByteArray("Admin-1\n") << 0
            << "Uživatel MZDY má nyní oprávnění superuživatele." << "1,2";
        // The password differs from the stored Admin-1 only in its first letter's case, which is
        // enough to refuse it.
        QTest::newRow("a wrong password changes nothing")
            << QStringList { "--superuser", "mzdy" } << QByteArray("admin-1\n") << 1
            << "Nesprávné administrátorské heslo, nic nebylo změněno." << "1";
        QTest::newRow("no password typed")
            << QStringList { "--superuser", "mzdy" } << QByteArray() << 1
            << "Nesprávné administrátorské heslo" << "1";
        // In the fixture user 1, admin, is the one superuser, so taking the right away would leave
        // nobody with it.
        QTest::newRow("never from the last superuser")
            << QStringList { "--no-superuser", "admin" } << QByteArray("Admin-1\n") << 1
            << "Poslednímu superuživateli nelze oprávnění odebrat. Nic nebylo změněno." << "1";
        QTest::newRow("an unknown user")
            << QStringList { "--superuser", "nikdo" } << QByteArray("Admin-1\n") << 1
            << "Uživatel nikdo v tabulce uživatelů není." << "1";
    }
    void superuser_right()
    {
        QFETCH(QStringList, args);
        QFETCH(QByteArray, input);
        QFETCH(int, exit_code);
        QFETCH(QString, said);
        QFETCH(QString, superusers);
        UsersFixture f;
        f.add({ .user_id = 1, .jmeno = "admin", .password = "Spravce-2024", .oprsup = true });
        f.add({ .user_id = 2, .jmeno = "mzdy", .password = "Mzdy-2024", .oprkiv = true });
        QVERIFY(common::store_admin_password(f.inst.program_folder(), "Admin-1"));
        // The program folder goes last, after the row's options; args is this test's own fetched
        // copy, so appending to it does not touch the table.
        const Run run = kivadmin(args << f.inst.program_folder(), input);
        QCOMPARE(run.exit_code, exit_code);
        QVERIFY2(run.said.startsWith(said), qPrintable(run.said));
        QStringList ids;
        for (const db::Row& r : f.rows())
            if (r.value(u"oprsup").logical())
                ids << QString::number(r.value(u"user_id").integer());
        QCOMPARE(ids.join(u','), superusers);
    }

    void without_an_administrator_password_nothing_changes()
    {
        UsersFixture f;
        f.add({ .user_id = 1, .jmeno = "mzdy", .password = "Mzdy-2024" });
        // No administrator password was stored for this fixture. The input is an empty line, so
        // the test also shows that an empty password does not match one that was never set.
        const Run run = kivadmin({ "--superuser", "mzdy", f.inst.program_folder() }, "\n");
        QCOMPARE(run.exit_code, 1);
        QVERIFY2(run.said.startsWith("Administrátorské heslo není nastaveno"), qPrintable(run.said));
        QVERIFY(!f.row(1).value(u"oprsup").logical());
    }

    void user_password_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<int>("exit_code");
        QTest::addColumn<QString>("said"); // the start of what it says
        QTest::addColumn<bool>("set"); // the new password logs in afterwards
        // The input has two lines, read in this order: the administrator's password, then the
        // user's new one.
        QTest::newRow("an old row gets a new password")
            << QStringList { "--password", "MZDY" } << QByteArray("Admin-1\nNove-heslo-1\n") << 0
            << "Heslo uživatele MZDY je nastaveno." << true;
        // The new password kratke has 6 characters, two under the minimum of 8.
        QTest::newRow("too short")
            << QStringList { "--password", "mzdy" } << QByteArray("Admin-1\nkratke\n") << 1
            << "Heslo musí mít nejméně 8 znaků. Nic nebylo změněno." << false;
        // The input ends after the administrator's line, and the missing second line is reported
        // as a password not filled in.
        QTest::newRow("no new password")
            << QStringList { "--password", "mzdy" } << QByteArray("Admin-1\n") << 1
            << "Není vyplněno heslo! Nic nebylo změněno." << false;
        QTest::newRow("a wrong administrator password")
            << QStringList { "--password", "mzdy" } << QByteArray("admin-1\nNove-heslo-1\n") << 1
            << "Nesprávné administrátorské heslo, nic nebylo změněno." << false;
        QTest::newRow("an unknown user")
            << QStringList { "--password", "nikdo" } << QByteArray("Admin-1\nNove-heslo-1\n")
            << 1 << "Uživatel nikdo v tabulce uživatelů není." << false;
    }
    void user_password()
    {
        QFETCH(QStringList, args);
        QFETCH(QByteArray, input);
        QFETCH(int, exit_code);
        QFETCH(QString, said);
        QFETCH(bool, set);
        UsersFixture f;
        f.add({ .user_id = 1, .jmeno = "admin", .password = "Spravce-2024", .oprsup = true });
        f.add({ .user_id = 2, .jmeno = "mzdy", .password = "Stare-1", .legacy = true });
        QVERIFY(common::store_admin_password(f.inst.program_folder(), "Admin-1"));
        const Run run = kivadmin(args << f.inst.program_folder(), input);
        QCOMPARE(run.exit_code, exit_code);
        QVERIFY2(run.said.startsWith(said), qPrintable(run.said));
        db::Session session(f.location());
        // The result is judged by the program's own login check with the new password, so it is
        // not enough that the tool reports success.
        const prog::LoginCheck check = prog::check_login(session, 2, "Nove-heslo-1");
        QCOMPARE(check.accepted, set);
        // User 2 starts as a legacy row, which needs a new password at login. That need must
        // vanish when the tool sets one and remain when it refuses.
        QCOMPARE(check.needs_new_password, !set);
        // The old password's column must become 0 when the new one is set, and keep its non-zero
        // value after a refusal.
        QCOMPARE(f.row(2).value(u"heslo").integer() == 0, set);
    }

    void employer_name_data()
    {
        QTest::addColumn<int>("data_sets"); // made before: 0 none, else rows named A, B, ...
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<int>("exit_code");
        // The start of what it says on its error output, empty: nothing.
        QTest::addColumn<QString>("said");
        QTest::addColumn<QStringList>("names"); // the data sets' names afterwards
        const QString name = QStringLiteral("Strojírna Hradec s.r.o.");
        // The input is empty: founding the data asks for no administrator password, unlike the
        // later change of the name.
        QTest::newRow("given at the installation")
            << 0 << QStringList { "--install", "--employer", name } << QByteArray() << 0 << ""
            << QStringList { name };
        QTest::newRow("KIV without it") << 0 << QStringList { "--install" } << QByteArray() << 0
                                        << "" << QStringList { "KIV" };
        // Running the installation again is not an error: the exit code is 0 and the name A stays,
        // but the tool says that the given one was not used.
        QTest::newRow("an installation keeps a name given before")
            << 1 << QStringList { "--install", "--employer", name } << QByteArray() << 0
            << "Data již jsou založena, jejich jméno zůstalo" << QStringList { "A" };
        // A name of blanks alone counts as empty. The exit code is 2, as for the wrong use of
        // options in the last row, and no data set is made.
        QTest::newRow("an empty name at the installation")
            << 0 << QStringList { "--install", "--employer", " " } << QByteArray() << 2
            << "Jméno zaměstnavatele není vyplněno. Nic nebylo změněno." << QStringList();
        QTest::newRow("changed later")
            << 1 << QStringList { "--employer", name } << QByteArray("Admin-1\n") << 0
            << "Jméno zaměstnavatele je nyní Strojírna Hradec s.r.o." << QStringList { name };
        QTest::newRow("not without the administrator password")
            << 1 << QStringList { "--employer", name } << QByteArray("admin\n") << 1
            << "Nesprávné administrátorské heslo" << QStringList { "A" };
        // One character over the limit of 100.
        QTest::newRow("too long")
            << 1 << QStringList { "--employer", QString(101, u'x') } << QByteArray("Admin-1\n")
            << 1 << "Jméno zaměstnavatele může mít nejvýše 100 znaků. Nic nebylo změněno."
            << QStringList { "A" };
        QTest::newRow("several data sets, none named")
            << 2 << QStringList { "--employer", name } << QByteArray("Admin-1\n") << 1
            << "Instalace má více dat (A, B); určete je volbou --data-set."
            << QStringList { "A", "B" };
        // The name is compared without its outer blanks and without regard to case, so " b " picks
        // B and leaves A alone.
        QTest::newRow("several data sets, one named")
            << 2 << QStringList { "--employer", name, "--data-set", " b " }
            << QByteArray("Admin-1\n") << 0 << "Jméno zaměstnavatele je nyní"
            << QStringList { "A", name };
        QTest::newRow("a data set nobody has")
            << 2 << QStringList { "--employer", name, "--data-set", "C" }
            << QByteArray("Admin-1\n") << 1 << "Data C v instalaci nejsou (jsou jen: A, B)."
            << QStringList { "A", "B" };
        // The loop in employer_name adds no row for -1, the same as for 0, so the path table is
        // empty when the tool runs.
        QTest::newRow("no data set yet") << -1 << QStringList { "--employer", name }
                                         << QByteArray("Admin-1\n") << 1
                                         << "Instalace nemá žádná data" << QStringList();
        QTest::newRow("a data set named without a new name")
            << 1 << QStringList { "--data-set", "A" } << QByteArray() << 2 << "Použití:"
            << QStringList { "A" };
    }
    void employer_name()
    {
        QFETCH(int, data_sets);
        QFETCH(QStringList, args);
        QFETCH(QByteArray, input);
        QFETCH(int, exit_code);
        QFETCH(QString, said);
        QFETCH(QStringList, names);
        UsersFixture f;
        QVERIFY(common::store_admin_password(f.inst.program_folder(), "Admin-1"));
        {
            // This session ends with its block, before the tool opens the same installation from
            // its own process.
            db::Session session(f.location());
            db::Cursor path = session.open(QStringLiteral("path"));
            for (int i = 0; i < data_sets; ++i) {
                path.append();
                path.replace(u"data", f.inst.path(QStringLiteral("data%1").arg(i)));
                path.replace(u"datacis", f.inst.path(QStringLiteral("cis%1").arg(i)));
                // Names follow the index: i = 0 gives A with data0 and cis0, i = 1 gives B with
                // data1 and cis1.
                path.replace(u"popis", QString(QChar(u'A' + i)));
                QVERIFY(path.store().ok());
            }
            path.close();
        }
        const Run run = kivadmin(args << f.inst.program_folder(), input);
        QCOMPARE(run.exit_code, exit_code);
        // An empty expectation means complete silence and needs its own branch, because
        // startsWith() with an empty string is true for any output.
        QVERIFY2(said.isEmpty() ? run.said.isEmpty() : run.said.startsWith(said),
            qPrintable(run.said));
        QCOMPARE(data_set_names(f), names);
    }
};

// A QCoreApplication is enough, as the test opens no window; applicationDirPath() in kivadmin()
// needs that object to exist.
QTEST_GUILESS_MAIN(TstKivadmin)
#include "tst_kivadmin.moc"
