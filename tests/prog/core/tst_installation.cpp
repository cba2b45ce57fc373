/*
 * Checks the steps that make an empty installation usable: a generated password, a first
 * superuser, and a first data set with its path row. The tests call create_first_user or
 * create_first_data_set through a session on the fixture's database and then read rows and folders
 * back. Both return an empty optional when their work is already done, so a second run changes
 * nothing. The new kiv.db and cis.db are files of their own and are opened in a separate session.
 */
#include "personnel/core/period.h"
#include "platform/db/session.h"
#include "prog/core/installation.h"
#include "prog/core/login.h"
#include "tests/prog/core/users_fixture.h"

#include <QDir>
#include <QRegularExpression>
#include <QTest>

using namespace kiv;
using namespace kiv::prog;
using kiv::testing::UsersFixture;

class TstInstallation : public QObject
{
    Q_OBJECT
private slots:
    void generated_passwords_differ_and_avoid_look_alikes()
    {
        QSet<QString> seen;
        for (int i = 0; i < 50; ++i) {
            const QString password = generate_password();
            QCOMPARE(password.size(), 14);
            // The pattern finds a character that is no ASCII letter or digit, or one of 0, O, 1, l
            // and I, which are easily mistaken for each other when the password is copied by hand.
            QVERIFY2(!password.contains(QRegularExpression("[^A-Za-z0-9]|[0O1lI]")),
                qPrintable(password));
            seen.insert(password);
        }
        // The set drops duplicates, so a single repeated password would leave 49 or fewer.
        QCOMPARE(seen.size(), 50);
    }

    void first_user_is_a_superuser_whose_password_logs_in()
    {
        UsersFixture f;
        db::Session session(f.location());
        const std::optional<FirstUser> user = create_first_user(session);
        QVERIFY(user);
        const QList<db::Row> rows = f.rows();
        QCOMPARE(rows.size(), 1);
        const db::Row& row = rows.at(0);
        QCOMPARE(row.value(u"jmeno").text(), user->jmeno);
        for (const char* right : { "oprsup", "oprprint", "oprkiv", "oprstrd" })
            QVERIFY2(row.value(QString::fromLatin1(right)).logical(), right);
        // Only the hash is kept.
        QCOMPARE(row.value(u"heslo").integer(), 0);
        QVERIFY(!row.value(u"heslo_hash").text().contains(user->password));
        const qint64 id = row.value(u"user_id").integer();
        // The clear password exists only in the returned FirstUser, as the row holds nothing it
        // could be read back from. Logging in with it proves that the stored hash belongs to it.
        QVERIFY(check_login(session, id, user->password).accepted);
    }

    void first_user_is_not_made_when_users_exist()
    {
        UsersFixture f;
        f.add({ 2, "mzdy", "x" });
        db::Session session(f.location());
        QVERIFY(!create_first_user(session));
        QCOMPARE(f.rows().size(), 1);
    }

    void users_that_were_all_deleted_leave_room_for_a_first_user_with_a_new_number()
    {
        UsersFixture f;
        // The last flag marks the row deleted. It does not count as an existing user, so a first
        // user may be made, but its number stays taken: the highest number is 6, so the new user
        // gets 7.
        f.add({ 6, "byvaly", "x", false, false, false, true, true });
        db::Session session(f.location());
        QVERIFY(create_first_user(session));
        const QList<db::Row> rows = f.rows();
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.at(0).value(u"user_id").integer(), 7);
    }

    void first_data_set_has_the_settings_rows_of_the_period_and_one_path_row()
    {
        UsersFixture f;
        db::Session session(f.location());
        // Month comes first, then year; the period is expected in the settings as 032024, the
        // month padded to two digits.
        const auto period = personnel::Period::of(3, 2024);
        const std::optional<FirstDataSet> set
            = create_first_data_set(session, f.inst.program_folder(), period);
        QVERIFY(set);
        // The returned folders are compared as text, so they must come back cleaned and without a
        // trailing separator. The path row must hold the very same text.
        QCOMPARE(set->data, QDir::cleanPath(f.inst.root() + "/data"));
        QCOMPARE(set->datacis, QDir::cleanPath(f.inst.root() + "/cis"));
        QVERIFY(QFileInfo::exists(set->data + "/kiv.db"));
        QVERIFY(QFileInfo::exists(set->datacis + "/cis.db"));

        const QList<db::Row> path = session.open("path").rows();
        QCOMPARE(path.size(), 1);
        QCOMPARE(path.at(0).value(u"data").text(), set->data);
        QCOMPARE(path.at(0).value(u"datacis").text(), set->datacis);
        QCOMPARE(path.at(0).value(u"popis").text(), QStringLiteral("KIV"));

        db::Session data(db::Location::data_set(set->data + "/kiv.db", set->datacis + "/cis.db"));
        const QList<db::Row> minfo = data.open("minfo").rows();
        QCOMPARE(minfo.size(), 15);
        QCOMPARE(minfo.at(0).value(u"klic").text(), QStringLiteral("VO"));
        QCOMPARE(minfo.at(0).value(u"obsah1").text(), QStringLiteral("032024"));
        // No employee, no payroll figure.
        QCOMPARE(data.open("kmen").count(), 0);

        // Run again, it leaves everything as it is.
        QVERIFY(!create_first_data_set(session, f.inst.program_folder(), period));
        QCOMPARE(session.open("path").count(), 1);
    }

    void first_data_set_is_named_after_the_employer_data()
    {
        QTest::addColumn<QString>("employer");
        QTest::addColumn<QString>("name"); // empty: refused, nothing made
        QTest::newRow("without surrounding blanks")
            << "  Strojírna Hradec s.r.o. " << "Strojírna Hradec s.r.o.";
        // The limit is 100 characters: 100 pass unchanged, 101 are refused instead of being cut.
        // The blank name is refused too, since nothing is left of it after trimming.
        QTest::newRow("the field's width") << QString(100, u'x') << QString(100, u'x');
        QTest::newRow("longer than the field") << QString(101, u'x') << "";
        QTest::newRow("blanks only") << "   " << "";
    }
    void first_data_set_is_named_after_the_employer()
    {
        QFETCH(QString, employer);
        QFETCH(QString, name);
        UsersFixture f;
        db::Session session(f.location());
        const auto period = personnel::Period::of(3, 2024);
        if (name.isEmpty()) {
            QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                create_first_data_set(session, f.inst.program_folder(), period, employer));
            // The refusal must come before the first write: neither a path row nor a data folder
            // may remain, or a later try with a valid name would not start from an empty
            // installation.
            QCOMPARE(session.open("path").count(), 0);
            QVERIFY(!QFileInfo::exists(f.inst.root() + "/data"));
            return;
        }
        QVERIFY(create_first_data_set(session, f.inst.program_folder(), period, employer));
        const QList<db::Row> path = session.open("path").rows();
        QCOMPARE(path.size(), 1);
        QCOMPARE(path.at(0).value(u"popis").text().trimmed(), name);
    }

    void a_data_folder_left_from_before_keeps_its_settings()
    {
        UsersFixture f;
        {
            // The block ends this session before the second one opens, so the second run meets
            // only what was left on disk.
            db::Session session(f.location());
            create_first_data_set(session, f.inst.program_folder(), personnel::Period::of(5, 2023));
            // Without its path row the installation looks as if it had no data set, while the data
            // and cis folders with their databases remain.
            session.exec("delete from path");
        }
        db::Session session(f.location());
        QVERIFY(create_first_data_set(
            session, f.inst.program_folder(), personnel::Period::of(1, 2025)));
        db::Session data(
            db::Location::data_set(f.inst.root() + "/data/kiv.db", f.inst.root() + "/cis/cis.db"));
        const QList<db::Row> minfo = data.open("minfo").rows();
        QCOMPARE(minfo.size(), 15);
        // The settings still show May 2023 from the first run, not 012025 from the second, and
        // there are still 15 of them. Only the path row was made anew.
        QCOMPARE(minfo.at(0).value(u"obsah1").text(), QStringLiteral("052023"));
        QCOMPARE(session.open("path").count(), 1);
    }
};

QTEST_GUILESS_MAIN(TstInstallation)
#include "tst_installation.moc"
