/*
 * Runs the program's start and shut-down inside a FrameFixture, where a scripted screen, message
 * port and clock take the place of the user and the time. A typical test adds rows to the data-set
 * table, calls start(), checks what it returned and left behind, and where it matters goes on to
 * END_APP. Results are read from the order of f.ui.calls, the port's events, the context's globals
 * and the tables themselves. Answers and key presses must be queued before the call that uses them
 * up. ERRHAND, ABOUT_APP and ADMINBROWSETABLE are called after a start, because they work on the
 * context it has filled in.
 */
#include "platform/db/session.h"
#include "platform/os/drive_c.h"
#include "platform/os/single_instance.h"
#include "prog/frame_procedures.h"
#include "common/admin_password.h"
#include "prog/shutdown.h"
#include "prog/startup.h"
#include "tests/prog/frame_fixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QProcess>
#include <QSysInfo>
#include <sqlite3.h>
#include <QSignalSpy>
#include <QTest>

using namespace kiv;
using namespace kiv::prog;
using kiv::common::MessageAnswer;
using kiv::common::MessageButtons;
using kiv::common::MessageIcon;
using kiv::testing::FrameFixture;
using kiv::testing::PortEvent;

namespace {

const QString no_path_text = QStringLiteral(
    "Cesta do programu KIV není zadána! Kontaktujte prosím, administrátora programu.\n\n"
    "Program bude nyní ukončen.");

// cleanPath drops a trailing separator, so a test can compare the bare folder or append "/" itself
// without doubling it.
QString folder_of(const FrameFixture& f)
{
    return QDir::cleanPath(f.inst.program_folder());
}

} // namespace

class TstStartup : public QObject
{
    Q_OBJECT
private slots:
    void closesessions_clears_what_a_dead_copy_left_in_every_data_set()
    {
        FrameFixture f;
        const QString data = f.inst.path("data/firma");
        // SQLite creates a missing database file but not a missing folder, so the folder has to
        // exist first.
        QDir().mkpath(data);
        f.add_path(data, data, "Firma s.r.o.");
        const QString kiv = payroll_database(data);
        {
            // The block closes the creating session before anything is planted. The count of 1
            // further down depends on that: a session still open could add a registration of its
            // own.
            db::SessionOptions made = db::default_session_options();
            made.create_data_set = true;
            db::Session create(db::Location::data_set(kiv, code_list_database(data)), made);
        }
        // A copy killed on this computer: its registration and its lock stay behind.
        const auto run = [&](const char* sql) {
            // Uses a plain SQLite connection for each statement, so that looking at the tables
            // does not itself register a session. Returns the first column of the first row, or -1
            // when the statement gives no row, as an insert does.
            sqlite3* raw = nullptr;
            sqlite3_open(qPrintable(kiv), &raw);
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(raw, sql, -1, &st, nullptr);
            const int n = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int(st, 0) : -1;
            sqlite3_finalize(st);
            sqlite3_close(raw);
            return n;
        };
        // The planted row bears this computer's name and a heartbeat of the present moment, so the
        // tool must recognise the dead copy by something other than an old heartbeat. The token
        // 'mrtvy' ties the lock inserted next to this registration.
        const QByteArray host = QSysInfo::machineHostName().toUtf8();
        run(QByteArray("insert into __kiv_sessions (token, computer, user, pid, started, "
                       "heartbeat) values ('mrtvy', '" + host
            + "', 'x', 2147483646, strftime('%s','now'), strftime('%s','now'))")
                .constData());
        run("insert into __kiv_locks (tbl, recno, session, computer, user, taken) values "
            "('kmen', 1, 'mrtvy', 'x', 'x', 0)");
        QCOMPARE(run("select count(*) from __kiv_sessions"), 1);
        QProcess tool;
        // The tool is found relative to the folder of the test program, so moving either of them
        // in the build tree breaks this path. It is given the program folder alone and has to
        // reach the data set from there.
        tool.start(QCoreApplication::applicationDirPath() + "/../../prog/closesessions",
            { f.inst.program_folder() });
        // False when the tool does not start as well as when it runs longer than 20 seconds. The
        // error output is compared before the exit code, so a failure shows what the tool said.
        QVERIFY(tool.waitForFinished(20000));
        QCOMPARE(tool.readAllStandardError(), QByteArray());
        QCOMPARE(tool.exitCode(), 0);
        QCOMPARE(run("select count(*) from __kiv_sessions"), 0);
        QCOMPARE(run("select count(*) from __kiv_locks"), 0);
    }

    void first_start_creates_the_log_tables_and_a_later_one_leaves_them()
    {
        {
            FrameFixture f;
            f.add_path("/data/firma", "/data/cis", "Firma s.r.o.");
            QCOMPARE(start(f.ctx, f.ui), StartResult::running);
            // The first run must be ended before the second starts: both use the same instance
            // folder, and a guard still held would turn the second start into second_copy.
            END_APP(f.ctx, f.ui);
            QVERIFY(f.table_exists("main_error"));
            QCOMPARE(f.rows("main_error").size(), 0);
            const QList<db::Row> info = f.rows("main_info");
            QCOMPARE(info.size(), 1);
            QCOMPARE(info.at(0).value(u"popis").text(), QString());

            // A second run in the same folder keeps what is there.
            {
                // The block closes this session before the next start. The new row sits in the
                // cursor's buffer until store() writes it.
                db::Session session(f.location());
                db::Cursor notes = session.open("main_info");
                notes.append();
                notes.replace(u"popis", QStringLiteral("Verze 1.0.0: první vydání"));
                QVERIFY(notes.store().ok());
            }
            // A new context and a new screen stand for a new run, while the folders and the
            // executable are those of the first, so it meets the tables that run left behind.
            common::AppContext again(f.port, f.clock);
            again.program_folder = f.inst.program_folder();
            again.executable_file = f.ctx.executable_file;
            again.instance_folder = f.inst.instance_folder();
            testing::ScriptedFrameUi ui;
            QCOMPARE(start(again, ui), StartResult::running);
            END_APP(again, ui);
            // The row made by the first start plus the one added by hand. Tables created afresh
            // would hold one row, and a start that added its row again would give three.
            QCOMPARE(f.rows("main_info").size(), 2);
            QCOMPARE(f.rows("main_error").size(), 0);
            QVERIFY(f.port.events().empty());
        }
    }

    void fixed_folders_exist_afterwards_and_temp_files_are_gone()
    {
        FrameFixture f;
        f.add_path("/data/firma", "/data/cis", "Firma");
        // One fixed folder and the temp folder exist beforehand and any others do not, so start
        // has to cope with both.
        QDir().mkpath(f.inst.drive_c() + "/DNXW_DOC");
        QDir().mkpath(f.inst.drive_c() + "/DNXW_TEMP/sub");
        f.inst.write_file("c/DNXW_TEMP/kmen.idx");
        // Clearing goes no deeper than the temp folder itself: kmen.idx disappears, while the
        // subfolder and its file stay.
        f.inst.write_file("c/DNXW_TEMP/sub/keep.idx");
        QCOMPARE(start(f.ctx, f.ui), StartResult::running);
        for (os::DriveCFolder folder : os::drive_c_folders)
            QVERIFY(QFileInfo(os::drive_c_folder(folder)).isDir());
        QVERIFY(!QFileInfo::exists(f.inst.drive_c() + "/DNXW_TEMP/kmen.idx"));
        QVERIFY(QFileInfo::exists(f.inst.drive_c() + "/DNXW_TEMP/sub/keep.idx"));
        QVERIFY(f.port.events().empty());
    }

    void second_copy_leaves_the_temp_folder_and_raises_the_first()
    {
        FrameFixture f;
        // The test itself plays the first copy by holding the guard under the same name and folder
        // that start uses.
        os::SingleInstance running("KIV", f.inst.instance_folder());
        QVERIFY(running.FIRSTINSTANCE());
        QSignalSpy raised(&running, &os::SingleInstance::raise_requested);
        const QString in_use = f.inst.write_file("c/DNXW_TEMP/used_by_first.idx");

        QCOMPARE(start(f.ctx, f.ui), StartResult::second_copy);
        // The guard has to be tried before the temp folder is cleared, or a second copy would
        // delete files the first is using. For the same reason no log table is created and no main
        // window is opened.
        QVERIFY(QFileInfo::exists(in_use));
        QVERIFY(f.port.events().empty());
        QVERIFY(!f.ui.calls.contains("main window"));
        QVERIFY(!f.table_exists("main_error"));
        // The request reaches the first copy through the event loop, so the check has to keep
        // processing events until the signal arrives.
        QTRY_COMPARE(raised.count(), 1);
    }

    // The number selects the case: -1 leaves the table out altogether, 0 creates it without rows,
    // and 2 adds that many rows marked as deleted.
    void no_live_data_set_gives_the_message_and_ends_data()
    {
        QTest::addColumn<int>("deleted_rows");
        QTest::newRow("no path table") << -1;
        QTest::newRow("empty path table") << 0;
        QTest::newRow("only deleted rows") << 2;
    }
    void no_live_data_set_gives_the_message_and_ends()
    {
        QFETCH(int, deleted_rows);
        FrameFixture f;
        // Opening "path" is enough to create the table. For -1 this is skipped, and the loop that
        // adds rows runs neither for -1 nor for 0.
        if (deleted_rows >= 0) {
            db::Session session(f.location());
            session.open("path");
        }
        for (int i = 0; i < deleted_rows; ++i)
            f.add_path("/data/x", "/data/c", "Smazaná", true);
        f.port.answer(MessageAnswer::ok);

        QCOMPARE(start(f.ctx, f.ui), StartResult::ended);
        const auto& events = f.port.events();
        QCOMPARE(events.size(), size_t(2));
        QCOMPARE(events[0].kind, PortEvent::Kind::beep);
        QCOMPARE(events[1].kind, PortEvent::Kind::box);
        QCOMPARE(events[1].box.text, no_path_text);
        QCOMPARE(events[1].box.title, QStringLiteral("Hlášení programu"));
        QCOMPARE(events[1].box.icon, MessageIcon::stop);
        QCOMPARE(events[1].box.buttons, MessageButtons::ok);
        QCOMPARE(events[1].box.timeout_seconds, 0);
        // The end comes before the launcher but still goes through "quit", and no session is left
        // in the context.
        QVERIFY(!f.ui.calls.contains("launcher"));
        QVERIFY(f.ui.calls.contains("quit"));
        QVERIFY(!f.ctx.session);
        // Nothing writes the data-set table: a missing one stays missing.
        QCOMPARE(f.table_exists("path"), deleted_rows >= 0);
    }

    void one_data_set_is_taken_without_a_question()
    {
        FrameFixture f;
        f.add_path("  /srv/mzdy/firma1/  ", " /srv/mzdy/cis1 ", "  Stavby Novák a.s.  ");
        QCOMPARE(start(f.ctx, f.ui), StartResult::running);
        QVERIFY(!f.ui.calls.contains("data set list"));
        QVERIFY(f.port.events().empty());
        // Blanks around the stored folder are cut and its separator is not doubled: "
        // /srv/mzdy/firma1/  " gives "/srv/mzdy/firma1/kiv.db".
        QCOMPARE(f.ctx.globals.gcdbckiv, QStringLiteral("/srv/mzdy/firma1/kiv.db"));
        QCOMPARE(f.ctx.globals.gcdbccis, QStringLiteral("/srv/mzdy/cis1/cis.db"));
        QCOMPARE(f.ctx.globals.gloprmajitel, QStringLiteral("Stavby Novák a.s."));
        // The code lists come before the data in the search path. The folders are trimmed but keep
        // the separator as entered, so one entry ends in "/" and the other does not.
        QCOMPARE(f.ctx.globals.search_path, QStringList({ "/srv/mzdy/cis1", "/srv/mzdy/firma1/" }));
        QCOMPARE(f.ui.calls.last(), QStringLiteral("launcher"));
    }

    void the_row_current_when_the_list_closes_is_taken()
    {
        FrameFixture f;
        f.add_path("/d/a", "/c/a", "První");
        f.add_path("/d/x", "/c/x", "Smazaná", true);
        f.add_path("/d/b", "/c/b", " Druhá ");
        f.add_path("/d/c", "/c/c", "Třetí");
        // The pick counts the offered names, not the table rows. The deleted row is left out of
        // the list, so position 2 is "Třetí"; counted in the table it would be the row " Druhá ".
        f.ui.pick = 2;
        QCOMPARE(start(f.ctx, f.ui), StartResult::running);
        QCOMPARE(f.ui.offered, QStringList({ "První", "Druhá", "Třetí" }));
        QCOMPARE(f.ctx.globals.gloprmajitel, QStringLiteral("Třetí"));
        QCOMPARE(f.ctx.globals.gcdbckiv, QStringLiteral("/d/c/kiv.db"));
    }

    void database_paths_do_not_depend_on_separator_or_blanks_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::newRow("bare") << "/srv/mzdy/data";
        QTest::newRow("trailing separator") << "/srv/mzdy/data/";
        QTest::newRow("blanks around") << "   /srv/mzdy/data   ";
        QTest::newRow("separator and blanks") << " /srv/mzdy/data/ ";
    }
    // The four spellings must lead to the same file. With " /srv/mzdy/data/ " both rules apply:
    // the blanks go, and the separator that remains serves as the one before kiv.db.
    void database_paths_do_not_depend_on_separator_or_blanks()
    {
        QFETCH(QString, folder);
        QCOMPARE(payroll_database(folder), QStringLiteral("/srv/mzdy/data/kiv.db"));
        QCOMPARE(code_list_database(folder), QStringLiteral("/srv/mzdy/data/cis.db"));
    }

    void file_version_splits_at_its_last_point_data()
    {
        QTest::addColumn<QString>("file_version");
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("build");
        QTest::newRow("four numbers") << "1.0.3.25"
                                      << "1.0.3"
                                      << "25";
        QTest::newRow("this build") << "1.0.0.1"
                                    << "1.0.0"
                                    << "1";
        QTest::newRow("none") << ""
                              << ""
                              << "";
        // Without a point the whole text counts as the build and the version stays empty.
        QTest::newRow("no point") << "7"
                                  << ""
                                  << "7";
    }
    void file_version_splits_at_its_last_point()
    {
        QFETCH(QString, file_version);
        QFETCH(QString, version);
        QFETCH(QString, build);
        const VersionParts parts = split_file_version(file_version);
        QCOMPARE(parts.version, version);
        QCOMPARE(parts.build, build);
    }

    void caption_and_about_box_carry_version_build_and_folder()
    {
        FrameFixture f;
        f.add_path("/d", "/c", "Firma");
        QCOMPARE(start(f.ctx, f.ui), StartResult::running);
        QCOMPARE(f.ctx.globals.gcnumberversion, QStringLiteral("1.0.0"));
        QCOMPARE(f.ctx.globals.gcnumberbuilding, QStringLiteral("1"));
        QCOMPARE(f.ui.caption, "KIV v. 1.0.0 - " + QDir::toNativeSeparators(folder_of(f)));
        // gcmaindir ends in "/" and uses forward slashes, while the caption shows the folder in
        // the platform's own notation and without a final separator.
        QCOMPARE(f.ctx.globals.gcmaindir, folder_of(f) + "/");
        // Start also makes the program folder the current directory; END_APP puts the earlier one
        // back.
        QCOMPARE(QDir::currentPath(), folder_of(f));

        // The date in the about box is the modification time of the executable file, so the
        // expected text is built from the file and not from a constant.
        const QDateTime built = QFileInfo(f.ctx.executable_file).lastModified();
        f.port.answer(MessageAnswer::ok);
        QVERIFY(ABOUT_APP(f.ctx));
        const common::MessageRequest box = f.port.boxes().at(0);
        QCOMPARE(box.title, QStringLiteral("O programu KIV"));
        QCOMPARE(box.icon, MessageIcon::information);
        QCOMPARE(box.text,
            "KIV v. 1.0.0\n\nPřeklad: \t1 ze dne " + built.date().toString("dd.MM.yyyy") + " - "
                + built.time().toString("hh:mm:ss"));
    }

    void executable_without_version_leaves_version_and_build_empty()
    {
        FrameFixture f;
        f.add_path("/d", "/c", "Firma");
        // A file written by the test carries no version, and start must still run. The caption
        // keeps its fixed parts, so the blanks on both sides of the missing version stand together
        // in "KIV v.  - ".
        f.ctx.executable_file = f.inst.write_file("kiv/wkiv");
        QCOMPARE(start(f.ctx, f.ui), StartResult::running);
        QCOMPARE(f.ui.caption, "KIV v.  - " + QDir::toNativeSeparators(folder_of(f)));
        QCOMPARE(f.ctx.globals.gcnumberbuilding, QString());
    }

    void order_of_the_steps_on_the_screen()
    {
        FrameFixture f;
        f.add_path("/d", "/c", "Firma");
        QCOMPARE(start(f.ctx, f.ui), StartResult::running);
        // The whole list is compared, so an extra step fails as well as a missing one. Closing is
        // refused and the hot keys are set before the main window appears, and the launcher waits
        // for the login. With a single data set no list is shown.
        QCOMPARE(f.ui.calls,
            QStringList({ "refuse close", "hot keys", "main window", "login", "launcher" }));
        QVERIFY(f.ctx.errors.installed());
        // USERLOGIN selects the users table in the program's own set.
        QCOMPARE(f.ctx.selected.table(), QStringLiteral("users"));
        // The number of retries is checked twice, in the context's environment and in the default
        // options for new sessions, because the two have to agree.
        QCOMPARE(f.ctx.environment.lock_retries, 5);
        QCOMPARE(db::default_session_options().lock_retries, 5);
    }

    // A cancelled login is an ordinary end: the launcher does not open, "quit" is called and the
    // user sees no message.
    void cancelled_login_ends_the_program()
    {
        FrameFixture f;
        f.add_path("/d", "/c", "Firma");
        f.ui.login_ok = false;
        QCOMPARE(start(f.ctx, f.ui), StartResult::ended);
        QVERIFY(!f.ui.calls.contains("launcher"));
        QVERIFY(f.ui.calls.contains("quit"));
        QVERIFY(f.port.events().empty());
    }

    void login_reads_the_rights_and_shut_down_logs_the_user_out()
    {
        FrameFixture f;
        f.add_path("/d", "/c", "Firma");
        f.add_user(1, "prvni", false);
        f.add_user(2, "mzdy", true);
        // The scripted login does no more than name the chosen user in tnuser_id. Start then reads
        // that row and fills uziv_id, the name and the rights from it.
        f.ui.on_login = [&f] { f.ctx.globals.tnuser_id = 2; };
        QCOMPARE(start(f.ctx, f.ui), StartResult::running);
        QCOMPARE(f.ctx.globals.uziv_id, std::optional<qint64>(2));
        QCOMPARE(f.ctx.globals.uzivjmeno, QStringLiteral("mzdy"));
        QVERIFY(f.ctx.globals.gloprkiv);
        QCOMPARE(f.user(2).value(u"login").integer(), 1);
        QVERIFY(f.user(2).value(u"work").logical());
        QCOMPARE(f.user(2).value(u"datelogin").date_time(), f.clock.now());

        // Moving the clock makes the logout time differ from the login time, so a logout stamped
        // with the earlier time would be noticed.
        f.clock.advance_seconds(60);
        END_APP(f.ctx, f.ui);
        QCOMPARE(f.user(2).value(u"login").integer(), 0);
        QVERIFY(!f.user(2).value(u"work").logical());
        QCOMPARE(f.user(2).value(u"datelogout").date_time(), f.clock.now());
        // The other user's row must stay out of it: login and logout touch the row of the current
        // user.
        QCOMPARE(f.user(1).value(u"login").integer(), 0);
        QVERIFY(f.port.events().empty());
    }

    void cancelled_login_leaves_the_users_table_as_it_was()
    {
        FrameFixture f;
        f.add_path("/d", "/c", "Firma");
        f.add_user(1, "mzdy", true);
        // Read before start, so that every value of the row can be compared after the cancelled
        // login, not just the login marks.
        const QList<db::Row> before = f.rows("users");
        f.ui.login_ok = false;
        QCOMPARE(start(f.ctx, f.ui), StartResult::ended);
        const QList<db::Row> after = f.rows("users");
        QCOMPARE(after.size(), before.size());
        QCOMPARE(after.at(0).values(), before.at(0).values());
        QVERIFY(!f.ctx.globals.uziv_id);
    }

    void error_during_start_is_logged_and_start_goes_on()
    {
        FrameFixture f;
        f.add_path("/d", "/c", "Firma");
        // The step that opens the main window fails with a RuntimeError. The handler shows it,
        // waits for a key and logs it, and start continues with the remaining steps up to the
        // launcher.
        f.ui.on_main_window
            = [] { throw common::RuntimeError(1426, "Obrázek nelze načíst.", "ICON kiv.ico"); };
        // Errors wait for a key press instead of opening a box, so a key has to be queued here,
        // not an answer.
        f.port.press_key();
        QCOMPARE(start(f.ctx, f.ui), StartResult::running);
        QCOMPARE(f.port.key_waits(), QStringList { "chyba:Obrázek nelze načíst." });
        const QList<db::Row> log = f.rows("main_error");
        QCOMPARE(log.size(), 1);
        QCOMPARE(log.at(0).value(u"numb_er").integer(), 1426);
        QCOMPARE(f.ui.calls.last(), QStringLiteral("launcher"));
    }

    void a_bad_data_set_is_refused_in_czech_data()
    {
        QTest::addColumn<QByteArray>("kiv_db");
        QTest::addColumn<QString>("shown"); // %1 stands for the kiv.db file
        QTest::addColumn<QString>("logged"); // how the logged statement begins
        QTest::newRow("an empty file")
            << QByteArray() << "Soubor %1 je prázdný (0 bajtů), není to datová sada. Obnovte "
                               "data z poslední zálohy."
            << "";
        // The line has 15 characters, so 400 of them make 6000 bytes. That is well beyond the
        // 100-byte header of an SQLite file, so the file is rejected for its content and not for
        // being too short.
        QTest::newRow("no database")
            << QByteArray("cprac;prijmeni\n").repeated(400)
            << "Soubor %1 není datová sada tohoto programu."
            << "file is not a database | ";
    }
    void a_bad_data_set_is_refused_in_czech()
    {
        QFETCH(QByteArray, kiv_db);
        QFETCH(QString, shown);
        QFETCH(QString, logged);
        FrameFixture f;
        // Real folders are used because the bad file has to exist on disk. cis.db is deliberately
        // absent, and the end of the test checks that it was not created.
        QTemporaryDir data;
        QDir(data.path()).mkpath("data");
        QDir(data.path()).mkpath("cis");
        const QString kiv = QDir(data.path()).filePath("data/kiv.db");
        QFile file(kiv);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(kiv_db);
        file.close();
        f.add_path(QDir(data.path()).filePath("data"), QDir(data.path()).filePath("cis"), "Firma");
        f.port.press_key();
        // An unusable data set does not end the program: the message is shown, a key continues,
        // and start still reports running.
        QCOMPARE(start(f.ctx, f.ui), StartResult::running);
        QCOMPARE(f.port.key_waits(),
            QStringList { "chyba:" + shown.arg(QDir::toNativeSeparators(kiv)) });
        const QList<db::Row> log = f.rows("main_error");
        QCOMPARE(log.size(), 1);
        const QString statement = log.at(0).value(u"as_for").text();
        QVERIFY2(statement.startsWith(logged), qPrintable(statement));
        // Nothing was made of the file, nor of the missing code lists.
        QFile again(kiv);
        // The file must hold the same bytes as before. Opening it as a database must neither turn
        // an empty file into a new data set nor overwrite foreign content.
        QVERIFY(again.open(QIODevice::ReadOnly));
        QCOMPARE(again.readAll(), kiv_db);
        QVERIFY(!QFileInfo::exists(QDir(data.path()).filePath("cis/cis.db")));
    }

    void errhand_appends_one_row_with_its_eight_fields_and_the_program_goes_on()
    {
        FrameFixture f;
        f.add_path("/d", "/c", "Firma");
        QCOMPARE(start(f.ctx, f.ui), StartResult::running);
        f.ui.form_caption = "Evidence zaměstnanců";
        // "Pole " and 90 letters make 95 characters. The log column keeps the first 80, while the
        // message on the screen is shown in full.
        const QString long_message = "Pole " + QString(90, u'x');
        // Two presses, one for each of the two ERRHAND calls; both are queued in advance because
        // each call waits for its own.
        f.port.press_key().press_key();
        // The arguments are the error number, the message, the failing statement, the place and
        // the line. They end up in numb_er, mess_err, as_for, m_object and numb_lin; the time, the
        // computer and the caption are added by the handler.
        f.ctx.errors.ERRHAND(1234, long_message, "REPLACE kmen.jmeno WITH x", "kmen.ulozit", 57);
        // With no form caption to record, the log gets the word "procedura" in m_capt.
        f.ui.form_caption.clear();
        // Two seconds take the fixture's clock from 10:30:05 to 10:30:07, which shows that the
        // time is read anew for each error.
        f.clock.advance_seconds(2);
        f.ctx.errors.ERRHAND(12, "Proměnná nenalezena.", "", "PUSTIT", 3);

        QCOMPARE(f.port.key_waits().at(0), "chyba:" + long_message);
        const QList<db::Row> log = f.rows("main_error");
        QCOMPARE(log.size(), 2);
        const db::Row& row = log.at(0);
        QCOMPARE(row.value(u"numb_er").integer(), 1234);
        QCOMPARE(row.value(u"mess_err").text(), long_message.left(80));
        QCOMPARE(row.value(u"as_for").text(), QStringLiteral("REPLACE kmen.jmeno WITH x"));
        QCOMPARE(row.value(u"numb_lin").integer(), 57);
        QCOMPARE(row.value(u"m_object").text(), QStringLiteral("kmen.ulozit"));
        QCOMPARE(row.value(u"m_date").date_time(), QDateTime(QDate(2024, 3, 15), QTime(10, 30, 5)));
        QCOMPARE(row.value(u"m_pc").text(), QStringLiteral("MZDY-PC"));
        QCOMPARE(row.value(u"m_capt").text(), QStringLiteral("Evidence zaměstnanců"));
        QCOMPARE(log.at(1).value(u"m_capt").text(), QStringLiteral("procedura"));
        QCOMPARE(log.at(1).value(u"m_date").date_time().time(), QTime(10, 30, 7));
        // The handler neither changed the selected table nor stopped anything.
        QCOMPARE(f.ctx.selected.table(), QStringLiteral("users"));
        QVERIFY(f.ctx.errors.installed());
    }

    void logged_row_survives_a_rollback_of_the_failing_code()
    {
        FrameFixture f;
        f.add_path("/d", "/c", "Firma");
        QCOMPARE(start(f.ctx, f.ui), StartResult::running);
        f.port.press_key();
        f.ctx.session->begin();
        f.ctx.session->exec(
            "insert into main_info (popis) values (?)", { QStringLiteral("rozpracováno") });
        // The error is reported while the transaction is still open. Its row must not belong to
        // that transaction, or the rollback would erase the record of what went wrong along with
        // the unfinished work.
        f.ctx.errors.ERRHAND(1, "chyba uprostřed transakce", "", "job", 1);
        f.ctx.session->rollback_all();
        QCOMPARE(f.rows("main_error").size(), 1);
        // What remains is the row start made; the insert from the open transaction is gone.
        QCOMPARE(f.rows("main_info").size(), 1);
    }

    void shut_down_rolls_back_every_session_and_discards_buffers()
    {
        FrameFixture f;
        f.add_path("/d", "/c", "Firma");
        // Noted before start, which changes the current directory.
        const QString launched_in = QDir::currentPath();
        QCOMPARE(start(f.ctx, f.ui), StartResult::running);

        // A form's set with an edit that was never saved ...
        db::Session form(f.location());
        // replace() changes the cursor's buffer and not the table, so this edit exists in memory
        // until it is stored. The form's session is separate from the one in the context, and
        // END_APP has to find and close it too.
        db::Cursor notes = form.open("main_info");
        notes.replace(u"popis", QStringLiteral("neuloženo"));
        QVERIFY(notes.changed());
        // ... and the program's own set with a transaction two levels deep.
        f.ctx.session->begin();
        f.ctx.session->exec(
            "insert into main_info (popis) values (?)", { QStringLiteral("vnější") });
        f.ctx.session->begin();
        f.ctx.session->exec(
            "insert into main_info (popis) values (?)", { QStringLiteral("vnitřní") });

        END_APP(f.ctx, f.ui);
        QVERIFY(form.is_closed());
        // One row with its old text proves three things at once: the buffered edit was not
        // written, and neither the outer nor the inner insert survived.
        const QList<db::Row> info = f.rows("main_info");
        QCOMPARE(info.size(), 1);
        QCOMPARE(info.at(0).value(u"popis").text(), QString());
        QVERIFY(f.port.events().empty());
        QVERIFY(!f.ctx.errors.installed());
        QVERIFY(!f.ui.hot_keys);
        QVERIFY(!f.ui.refusing);
        QCOMPARE(QDir::currentPath(), launched_in);
        // The guard is released: the next start is a first copy.
        os::SingleInstance next("KIV", f.inst.instance_folder());
        // The same name and folder as the program's own guard, so this would be false if END_APP
        // still held it.
        QVERIFY(next.FIRSTINSTANCE());
    }

    void shut_down_logs_the_user_out_once()
    {
        FrameFixture f;
        f.add_path("/d", "/c", "Firma");
        QCOMPARE(start(f.ctx, f.ui), StartResult::running);
        QList<std::optional<qint64>> logouts;
        // Replacing the logout function lets the test count the calls and see the id passed,
        // without a row for user 3 in the table.
        f.ctx.user_logout = [&](std::optional<qint64> id) { logouts << id; };
        f.ctx.globals.uziv_id = 3;
        END_APP(f.ctx, f.ui);
        // A second END_APP must do nothing more for the user, so shut-down may be asked for again
        // without a repeated logout.
        END_APP(f.ctx, f.ui);
        QCOMPARE(logouts.size(), 1);
        QCOMPARE(logouts.at(0), std::optional<qint64>(3));
    }

    // A form that keeps itself open (Cancel to its question about unsaved work) stops the
    // shut-down before anything else: the user stays logged in and the program runs on.
    void a_form_that_stays_open_stops_the_shut_down()
    {
        FrameFixture f;
        f.add_path("/d", "/c", "Firma");
        QCOMPARE(start(f.ctx, f.ui), StartResult::running);
        int logouts = 0;
        f.ctx.user_logout = [&](std::optional<qint64>) { ++logouts; };
        f.ui.forms_agree = false;
        END_APP(f.ctx, f.ui);
        QVERIFY(!f.ctx.ending);
        QCOMPARE(logouts, 0);
        QVERIFY(!f.ui.calls.contains("quit"));
        QVERIFY(!f.ui.calls.contains("close forms"));
        // The forms are asked before anything is taken down, so after a refusal the hot keys, the
        // close refusal, the error handler and the session are all still in place.
        QVERIFY(f.ui.hot_keys);
        QVERIFY(f.ui.refusing);
        QVERIFY(f.ctx.errors.installed());
        QVERIFY(f.ctx.session);
        // The refused attempt must not stand in the way of a later one: once the forms agree, the
        // same call runs to its end and logs out once.
        f.ui.forms_agree = true;
        END_APP(f.ctx, f.ui);
        QVERIFY(f.ctx.ending);
        QCOMPARE(logouts, 1);
        QVERIFY(f.ui.calls.contains("close forms"));
    }

    // Needs no started program, just a message port and the program's name. The name is passed
    // with trailing blanks, which must not show in the text: "KIV   " appears as "KIV".
    void closing_the_main_window_is_refused_for_five_seconds()
    {
        testing::ScriptedMessagePort port;
        port.answer(MessageAnswer::timed_out);
        APP_SHUTDOWNEVENT(port, "KIV   ");
        QCOMPARE(port.events().size(), size_t(2));
        QCOMPARE(port.events()[0].kind, PortEvent::Kind::beep);
        const common::MessageRequest box = port.boxes().at(0);
        QCOMPARE(box.text,
            QStringLiteral("Program KIV nelze tímto způsobem ukončit. Pro ukončení "
                           "programu prosím, použijte standardní postup."));
        QCOMPARE(box.title, QStringLiteral("Hlášení programu"));
        QCOMPARE(box.icon, MessageIcon::warning);
        QCOMPARE(box.timeout_seconds, 5);
    }

    void admin_browse_needs_the_installation_password_data()
    {
        QTest::addColumn<bool>("password_set");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("opens");
        // Case counts and trailing blanks do not. Where no password is installed the operation
        // stays closed, so a missing password does not open it to everybody.
        QTest::newRow("right") << true << "Spr4vce" << true;
        QTest::newRow("right, trailing blanks") << true << "Spr4vce  " << true;
        QTest::newRow("wrong") << true << "spr4vce" << false;
        QTest::newRow("cancelled") << true << "" << false;
        QTest::newRow("no password installed") << false << "" << false;
    }
    void admin_browse_needs_the_installation_password()
    {
        QFETCH(bool, password_set);
        QFETCH(QString, typed);
        QFETCH(bool, opens);
        FrameFixture f;
        f.add_path("/d", "/c", "Firma");
        if (password_set)
            QVERIFY(common::store_admin_password(f.inst.program_folder(), "Spr4vce"));
        QCOMPARE(start(f.ctx, f.ui), StartResult::running);
        f.port.type(typed);
        // The answer is for the message about a wrong password, so it is queued in the refused
        // cases alone; after a right password no box appears to use it.
        if (!opens)
            f.port.answer(MessageAnswer::timed_out);
        ADMINBROWSETABLE(f.ctx, f.ui);

        const common::InputRequest asked = f.port.inputs().at(0);
        QCOMPARE(asked.prompt,
            QStringLiteral("Zadejte administrátorské heslo pro zpřístupnění operace"));
        QCOMPARE(asked.title, QStringLiteral("Ověření práva k operaci náhledu na data"));
        QVERIFY(asked.masked);
        QCOMPARE(f.ui.calls.contains("browse"), opens);
        if (opens) {
            // Without a work form, the table selected in the program's own set: the login
            // selected the users table there.
            QCOMPARE(f.ui.browsed.table(), QStringLiteral("users"));
            // The single event is the password question itself. A refusal adds a beep and a box to
            // it.
            QCOMPARE(f.port.events().size(), size_t(1));
        } else {
            QCOMPARE(f.port.beeps(), 1);
            const common::MessageRequest box = f.port.boxes().at(0);
            QCOMPARE(box.text, QStringLiteral("Zadané heslo je neplatné!"));
            QCOMPARE(box.title, QStringLiteral("Hlášení programu"));
            QCOMPARE(box.icon, MessageIcon::information);
            QCOMPARE(box.timeout_seconds, 3);
        }
    }

    void admin_browse_shows_the_active_forms_table()
    {
        FrameFixture f;
        f.add_path("/d", "/c", "Firma");
        QVERIFY(common::store_admin_password(f.inst.program_folder(), "Spr4vce"));
        QCOMPARE(start(f.ctx, f.ui), StartResult::running);
        db::Session form(f.location());
        db::Cursor info = form.open("main_info");
        // The active form's table takes precedence over the one selected in the program's own set,
        // which is users after the login. The lambda captures the cursor by reference, so info has
        // to live until ADMINBROWSETABLE returns.
        f.ctx.active_selected_table = [&] { return info; };
        f.port.type("Spr4vce");
        ADMINBROWSETABLE(f.ctx, f.ui);
        QCOMPARE(f.ui.browsed.table(), QStringLiteral("main_info"));
    }
};

// The screen is scripted, so the tests need no GUI application. QTEST_GUILESS_MAIN still creates a
// QCoreApplication, which provides the application folder and the event loop used above.
QTEST_GUILESS_MAIN(TstStartup)
#include "tst_startup.moc"
