// The installation tool's change of the superuser right, run as the installer runs it.
#include "common/admin_password.h"
#include "tests/prog/core/users_fixture.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTest>

using namespace kiv;
using kiv::testing::UsersFixture;

class TstKivadmin : public QObject
{
    Q_OBJECT

    struct Run
    {
        int exit_code = -1;
        QString said;
    };
    static Run kivadmin(const QStringList& args, const QByteArray& input)
    {
        QProcess tool;
        tool.start(QCoreApplication::applicationDirPath() + "/../../prog/kivadmin", args);
        if (!tool.waitForStarted(10000))
            return {};
        tool.write(input);
        tool.closeWriteChannel();
        tool.waitForFinished(30000);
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
        QTest::newRow("given with the password")
            << QStringList { "--superuser", "MZDY" } << QByteArray("Admin-1\n") << 0
            << "Uživatel MZDY má nyní oprávnění superuživatele." << "1,2";
        QTest::newRow("a wrong password changes nothing")
            << QStringList { "--superuser", "mzdy" } << QByteArray("admin-1\n") << 1
            << "Nesprávné administrátorské heslo, nic nebylo změněno." << "1";
        QTest::newRow("no password typed")
            << QStringList { "--superuser", "mzdy" } << QByteArray() << 1
            << "Nesprávné administrátorské heslo" << "1";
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
        const Run run = kivadmin({ "--superuser", "mzdy", f.inst.program_folder() }, "\n");
        QCOMPARE(run.exit_code, 1);
        QVERIFY2(run.said.startsWith("Administrátorské heslo není nastaveno"), qPrintable(run.said));
        QVERIFY(!f.row(1).value(u"oprsup").logical());
    }
};

QTEST_GUILESS_MAIN(TstKivadmin)
#include "tst_kivadmin.moc"
