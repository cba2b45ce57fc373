/*
 * Drives the backup and restore forms, and the opening of a data set, against a real data set in a
 * temporary folder. Fixture builds that data set with employees 1 and 2 and opens it through ctx.
 * Message boxes are answered by replies given to port beforehand, so a test sets its answers
 * before the click or opening that raises the boxes, then reads the recorded ones. The kmen rows
 * serve as the marker: a test changes them after a backup, and their numbers show which state of
 * the folder is in use.
 */
#include "frame_fixture.h"
#include "libs/buttons.h"
#include "platform/db/session.h"
#include "prog/core/data_backup.h"
#include "prog/data_backup_forms.h"
#include "prog/startup.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

using namespace kiv;
using common::MessageAnswer;

class TestDataBackupForms : public QObject
{
    Q_OBJECT

    struct Fixture : testing::FrameFixture
    {
        QTemporaryDir root;
        QString data;
        Fixture()
        {
            // The data set sits one level below the temporary root, so folders that a restore puts
            // beside it, such as DATA.obnova_x9Y8z7, also land inside the root and go away with
            // it.
            data = root.filePath(QStringLiteral("DATA"));
            QDir().mkpath(data);
            ctx.globals.gcdbckiv = data + QStringLiteral("/kiv.db");
            ctx.globals.gcdbccis = data + QStringLiteral("/cis.db");
            {
                // The creating session has a scope of its own: it is gone before
                // open_data_set_tables opens the same files through the session of ctx.
                db::SessionOptions made = db::default_session_options();
                made.create_data_set = true;
                db::Session create(db::Location::data_set(ctx.globals.gcdbckiv,
                                       ctx.globals.gcdbccis, ctx.globals.gcmaindir),
                    made);
                create.open(QStringLiteral("kmen"));
            }
            prog::open_data_set_tables(ctx);
            set_employees({ QStringLiteral("1"), QStringLiteral("2") });
        }
        // Replaces the whole content of kmen: each present row is marked deleted and stored before
        // the cursor moves on, then one row per number is appended. It needs the session of ctx to
        // be open.
        void set_employees(const QStringList& numbers)
        {
            db::Cursor kmen = ctx.session->open(QStringLiteral("kmen"));
            for (bool row = kmen.first(); row; row = kmen.next()) {
                kmen.mark_deleted();
                kmen.store();
            }
            for (const QString& number : numbers) {
                kmen.append();
                kmen.replace(u"cprac", qint64(number.toInt()));
                kmen.store();
            }
        }
        QStringList employees() const
        {
            QStringList numbers;
            db::Cursor kmen = ctx.session->open(QStringLiteral("kmen"));
            for (const db::Row& row : kmen.rows())
                numbers << QString::number(row.value(u"cprac").integer());
            // The sort is by text, so "10" would come before "2"; the lists compared in these
            // tests hold single digits, and the large data set is compared by count only.
            numbers.sort();
            return numbers;
        }
    };

private slots:
    void backup_then_restore_from_the_forms()
    {
        Fixture f;
        prog::pzaloha backup(f.ctx);
        f.port.answer(MessageAnswer::ok);
        backup.Cmdzaloha->click();
        QVERIFY2(f.port.unexpected().isEmpty(), qPrintable(f.port.unexpected().join('\n')));
        const QString archive = prog::manual_backup_path(f.data, QDate::currentDate());
        QVERIFY(QFile::exists(archive));
        QVERIFY(f.port.boxes().back().text.startsWith(
            QStringLiteral("Záloha provedena do adresáře: ")));

        // Employee 9 is not in the archive, so a later 9 means nothing was restored, and 1 and 2
        // mean the archive came back.
        f.set_employees({ QStringLiteral("9") });
        prog::pobnova restore(f.ctx);
        restore.choose_archive = [&] { return archive; };
        // No, then a cancelled choice: nothing happens.
        f.port.answer(MessageAnswer::no);
        restore.Cmdobnova->click();
        restore.choose_archive = [] { return QString(); };
        f.port.answer(MessageAnswer::yes);
        restore.Cmdobnova->click();
        QCOMPARE(f.employees(), QStringList({ QStringLiteral("9") }));

        restore.choose_archive = [&] { return archive; };
        // The first answer confirms the restore, the second closes the closing message; the order
        // of the answers must follow the order of the boxes.
        f.port.answer(MessageAnswer::yes).answer(MessageAnswer::ok);
        restore.Cmdobnova->click();
        QVERIFY2(f.port.unexpected().isEmpty(), qPrintable(f.port.unexpected().join('\n')));
        QCOMPARE(f.port.boxes().back().text, QStringLiteral("Obnova ukončena"));
        QCOMPARE(f.employees(), QStringList({ QStringLiteral("1"), QStringLiteral("2") }));
    }

    void restore_refused_while_another_session_is_open()
    {
        Fixture f;
        // The archive holds employees 1 and 2 and is made without the form, so the only boxes in
        // this test come from the restore.
        QVERIFY(prog::back_up_data_folder(f.data, QDate::currentDate()).ok);
        f.set_employees({ QStringLiteral("9") });
        // A second session on the same location with a table open is what blocks the restore. It
        // must live until the last check, so it is a local of the test and not of an inner block.
        db::Session other(f.ctx.session->location());
        other.open(QStringLiteral("kmen"));
        prog::pobnova restore(f.ctx);
        restore.choose_archive
            = [&] { return prog::manual_backup_path(f.data, QDate::currentDate()); };
        f.port.answer(MessageAnswer::yes).answer(MessageAnswer::ok);
        restore.Cmdobnova->click();
        QVERIFY(f.port.boxes().back().text.startsWith(QStringLiteral("Obnova dat není možná")));
        QCOMPARE(f.employees(), QStringList({ QStringLiteral("9") }));
    }

    // A restore cut short between its renames: the next opening of the data set puts the
    // folder back and tells the clerk.
    void an_interrupted_restore_is_told_at_the_next_opening()
    {
        Fixture f;
        // Tables first, then the session: nothing may hold the files when the folder is renamed
        // under them.
        prog::close_all_tables(f.ctx);
        f.ctx.session->close();
        // Builds the state between the two renames: the original folder is moved aside, the new
        // one still waits under its temporary name, and DATA itself does not exist.
        QVERIFY(QDir().rename(f.data, f.root.filePath(QStringLiteral("DATA.puvodni_a1B2c3"))));
        QVERIFY(QDir().mkpath(f.root.filePath(QStringLiteral("DATA.obnova_x9Y8z7"))));
        f.port.answer(MessageAnswer::ok);
        prog::open_data_set_tables(f.ctx);
        QVERIFY2(f.port.unexpected().isEmpty(), qPrintable(f.port.unexpected().join('\n')));
        QVERIFY(f.port.boxes().back().text.contains(QStringLiteral("Nyní byla vrácena")));
        // The DATA.obnova folder was empty, so finding 1 and 2 proves that the folder moved aside
        // was the one put back.
        QCOMPARE(f.employees(), QStringList({ QStringLiteral("1"), QStringLiteral("2") }));
    }

    void a_damaged_data_set_is_refused_at_opening_data()
    {
        QTest::addColumn<bool>("schema");
        QTest::newRow("a page of the master") << false;
        // The engine then cannot even read the file's tables; the restore must still go on.
        QTest::newRow("the page of the file's own tables") << true;
    }

    // A data set damaged since it was last used is refused when the program opens it, naming
    // the file and the restore; the restore replaces it and the restored one opens again.
    void a_damaged_data_set_is_refused_at_opening()
    {
        QFETCH(bool, schema);
        Fixture f;
        {
            db::Session& s = *f.ctx.session;
            db::Transaction t(s);
            // Adds 1998 rows to the two of the fixture, 2000 in all, so the file is large enough
            // to have a page in the middle well away from the first. One transaction covers all
            // the inserts.
            for (int cprac = 3; cprac <= 2000; ++cprac)
                s.exec(QStringLiteral("insert into kmen (cprac, prijmeni) values (?, ?)"),
                    { db::Value(decimal::Decimal(cprac)), QStringLiteral("Novák %1").arg(cprac) });
            t.commit();
        }
        // The backup has to come before the damage, as it is what the restore at the end brings
        // back.
        QVERIFY(prog::back_up_data_folder(f.data, QDate::currentDate()).ok);
        f.ctx.session->close();
        QFile file(f.ctx.globals.gcdbckiv); // no session has it open any more
        QVERIFY(file.open(QIODevice::ReadWrite));
        const qint64 page = 4096;
        QVERIFY(file.size() > 8 * page);
        if (schema) {
            // The first page keeps the file header, the rest of it (the list of tables) is lost.
            file.seek(100);
            file.write(QByteArray(page - 100, '\x07'));
        } else {
            // A whole page in the middle, its header and links too.
            file.seek((file.size() / page / 2) * page);
            // The integer division rounds down to a page start: a file of 11 pages, 45056 bytes,
            // gives page 5 and offset 20480, so exactly one page is overwritten and the file keeps
            // its size.
            file.write(QByteArray(page, '\x07'));
        }
        file.close();

        f.port.answer(MessageAnswer::ok);
        prog::open_data_set_tables(f.ctx);
        QVERIFY2(f.port.unexpected().isEmpty(), qPrintable(f.port.unexpected().join('\n')));
        QVERIFY(!f.port.boxes().empty());
        QCOMPARE(f.port.boxes().back().text,
            QStringLiteral("Datová sada %1 je poškozená. Obnovte data z poslední zálohy.\nData "
                           "obnovíte v nabídce servis › Obnova dat z archívu. Do té doby s touto "
                           "datovou sadou nelze pracovat.")
                .arg(QDir::toNativeSeparators(f.ctx.globals.gcdbckiv)));
        QVERIFY(f.ctx.session->is_closed());

        // The restore the message points to runs from its form, the data set not being open.
        prog::pobnova restore(f.ctx);
        restore.choose_archive
            = [&] { return prog::manual_backup_path(f.data, QDate::currentDate()); };
        f.port.answer(MessageAnswer::yes).answer(MessageAnswer::ok);
        restore.Cmdobnova->click();
        QVERIFY2(f.port.unexpected().isEmpty(), qPrintable(f.port.unexpected().join('\n')));
        QCOMPARE(f.port.boxes().back().text, QStringLiteral("Obnova ukončena"));
        // The restore form opens the session again by itself; employees() below depends on that.
        QVERIFY(!f.ctx.session->is_closed());
        QCOMPARE(f.employees().size(), 2000);
    }

    // The check of a large data set shows a wait window while it runs, cleared at its end; a
    // small one shows none.
    void a_long_check_at_opening_shows_a_wait_window_data()
    {
        QTest::addColumn<int>("wait_after_ms");
        QTest::addColumn<bool>("shown");
        // With a limit of 500 ms the check of this small data set ends before the window is due;
        // with 0 the window is due at once, so no large file is needed.
        QTest::newRow("quick") << 500 << false;
        QTest::newRow("long") << 0 << true;
    }
    void a_long_check_at_opening_shows_a_wait_window()
    {
        QFETCH(int, wait_after_ms);
        QFETCH(bool, shown);
        Fixture f;
        f.ctx.session->close();
        // The fixture has already opened the data set once; only events recorded from here on
        // belong to the opening under test.
        const std::size_t before = f.port.events().size();
        prog::data_set_check_wait_ms = wait_after_ms;
        prog::open_data_set_tables(f.ctx);
        // The limit is a global shared by all tests. It is put back before the first check,
        // because a failing QCOMPARE leaves the function at once.
        prog::data_set_check_wait_ms = 500;
        QStringList seen;
        for (std::size_t i = before; i < f.port.events().size(); ++i) {
            const auto& e = f.port.events()[i];
            if (e.kind == testing::PortEvent::Kind::show_wait)
                seen << e.text;
            else if (e.kind == testing::PortEvent::Kind::clear_wait)
                seen << QStringLiteral("clear");
        }
        // The whole list is compared, so a second window, a missing clear or a clear before the
        // window would each fail.
        const QStringList expected = shown
            ? QStringList { prog::data_set_check_text(f.ctx.globals.gcdbckiv),
                  QStringLiteral("clear") }
            : QStringList();
        QCOMPARE(seen, expected);
        QVERIFY(!f.ctx.session->is_closed());
    }
};

QTEST_MAIN(TestDataBackupForms)
#include "tst_data_backup_forms.moc"
