/*
 * Builds small data sets with period 052007 and runs single parts of the closing on them: the zip
 * backup of the data folder, the copying of rows into archive tables and the queries of the quick
 * checks. Each test makes its own DataSet, so nothing passes from one test to the next. The backup
 * test works with files on disk and reads the archive back, while the other two stay within one
 * session and compare row counts and values.
 */
#include "closing/core/archives.h"
#include "closing/core/backup.h"
#include "closing/core/quick_checks.h"
#include "platform/zip/zip_archive.h"
#include "tests/closing/core/closing_fixture.h"

#include <QFile>
#include <QTest>
#include <chrono>
#include <filesystem>
#include <sqlite3.h>

using namespace closing_fixture;

class TstClosingProcedures : public QObject
{
    Q_OBJECT
private slots:
    // The data folder gets a second database and a text file in a sub-folder. The archive must
    // list exactly three names, with the sub-folder kept as part of the entry name.
    void backup_packs_the_data_folder_with_its_sub_folders()
    {
        DataSet d;
        d.create_settings(QStringLiteral("052007"));
        QDir().mkpath(d.data_folder() + "/sub");
        {
            QFile note(d.data_folder() + "/sub/poznámky.txt");
            QVERIFY(note.open(QIODevice::WriteOnly));
            note.write("text");
            QFile journal(d.data_folder() + "/jine.db-journal");
            QVERIFY(journal.open(QIODevice::WriteOnly));
            journal.write("journal");
        }
        // Another database of the folder, copied through a connection of its own.
        sqlite3* other = nullptr;
        QCOMPARE(sqlite3_open(QFile::encodeName(d.data_folder() + "/jine.db"), &other), SQLITE_OK);
        QCOMPARE(sqlite3_exec(other, "create table t(x); insert into t values (42);", nullptr,
                     nullptr, nullptr),
            SQLITE_OK);
        sqlite3_close(other);

        // Working files of interrupted backups: old ones go, a fresh one (another data set's
        // backup running now) and other files stay.
        const QString zaloha = d.root + "/zaloha";
        // Both folders follow the same name pattern. The first is backdated below and the second
        // is not, so their age alone decides which one goes.
        QDir().mkpath(zaloha + "/uzaverka_aB3dE9");
        QDir().mkpath(zaloha + "/uzaverka_Zz9zZ9");
        for (const char* name : { "uzaverka_05.zip.Qw3rTy", "jine.txt" }) {
            QFile f(zaloha + "/" + name);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        // Taken from the clock of file_time_type, so the value can be handed to last_write_time
        // without converting between clocks.
        const auto day_ago = std::filesystem::file_time_type::clock::now() - std::chrono::hours(24);
        // jine.txt is made a day old as well: that it stays shows that age alone does not condemn
        // a file, its name counts too.
        for (const char* name : { "uzaverka_aB3dE9", "uzaverka_05.zip.Qw3rTy", "jine.txt" })
            std::filesystem::last_write_time(
                std::filesystem::path(QFile::encodeName(zaloha + "/" + name).toStdString()),
                day_ago);

        Session s = d.session();
        s.begin(); // the closing holds the data set while it backs it up
        const kiv::closing::BackupResult r = kiv::closing::make_closing_backup(s, "05");
        // The transaction served to hold the data during the backup; it is dropped before the
        // results are examined.
        s.rollback();
        QVERIFY2(r.ok, qPrintable(r.message));
        QCOMPARE(r.file, d.backup_file("05"));
        QList<kiv::zip::EntryInfo> entries;
        // An empty string means that the archive passed the check; the entries come back through
        // the second argument.
        QCOMPARE(kiv::zip::check_archive(r.file, &entries), QString());
        QStringList names;
        for (const auto& e : entries)
            names << e.name;
        // Sorted, so the test does not depend on the order in which the folder was packed.
        names.sort();
        QCOMPARE(names, QStringList({ "jine.db", "kiv.db", "sub/poznámky.txt" }));
        // No working files of this backup are left beside the archive.
        QCOMPARE(QDir(zaloha).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name),
            QStringList({ "jine.txt", "uzaverka_05.zip", "uzaverka_Zz9zZ9" }));

        // The right names do not prove the right content, so the second database is unpacked,
        // opened and asked for its 42.
        QTemporaryDir out;
        QCOMPARE(kiv::zip::unpack_archive(r.file, out.path()), QString());
        QCOMPARE(sqlite3_open(QFile::encodeName(out.filePath("jine.db")), &other), SQLITE_OK);
        sqlite3_stmt* st = nullptr;
        QCOMPARE(sqlite3_prepare_v2(other, "select x from t", -1, &st, nullptr), SQLITE_OK);
        QCOMPARE(sqlite3_step(st), SQLITE_ROW);
        QCOMPARE(sqlite3_column_int(st, 0), 42);
        // The statement has to go first: sqlite3_close refuses with SQLITE_BUSY while one is still
        // open on the connection.
        sqlite3_finalize(st);
        sqlite3_close(other);
    }

    // copy_rows returns the number of rows copied. Without a condition both payslips go to
    // archpvl; with one, the absence that has prizlik 'A' goes to archdnp and the one without it
    // stays out, so 1 of 2.
    void archive_copy_takes_the_common_fields()
    {
        DataSet d;
        d.create_settings(QStringLiteral("052007"));
        Session s = d.session();
        payslip(s, 1, 100, { { "dovcer", n(3) } });
        payslip(s, 2, 200);
        insert(s, "pabs",
            { { "cprac", n(1) }, { "typabs", "N" }, { "prizlik", "A" }, { "typrp", "A" } });
        insert(s, "pabs", { { "cprac", n(1) }, { "typabs", "N" }, { "typrp", "A" } });
        QCOMPARE(kiv::closing::copy_rows(s, "pvl", "archpvl"), 2);
        QCOMPARE(kiv::closing::copy_rows(s, "pabs", "archdnp", "prizlik = ?", { "A" }), 1);
        QCOMPARE(s.scalar("select dovcer from archpvl where cprac = ?", { Decimal(1) }).number(),
            Decimal(3));
        QCOMPARE(kiv::closing::last_archived_period(s), QStringLiteral("052007"));
        QVERIFY(kiv::closing::archpvl_has_rows(s));
    }

    void quick_checks()
    {
        DataSet d;
        d.create_settings(QStringLiteral("052007"));
        Session s = d.session();
        employee(s, 1, "Jan", "Dobrý");
        employee(s, 2, "Eva", "Malá", 1, 0, { { "ucetj", "" } });
        payslip(s, 1, 100, { { "mistvyp", "" } });
        payslip(s, 2, 100, { { "mistvyp", "pk" } });
        // Number 3 has a payslip but no employee record in this test.
        payslip(s, 3, 100, { { "mistvyp", "X" }, { "kodpoj", "" }, { "pojizdr", n(45) } });
        // The parts stand at the limit of 400: the one with 401 is reported, the one with exactly
        // 400 is not.
        part(s, 1, "DC", true, { { "danzakl", n(401) }, { "sppojist", n(33) } });
        part(s, 2, "DC", true, { { "danzakl", n(400) } });

        // The column names are compared with their Czech accents and by position, so renaming or
        // reordering the columns of the query fails here.
        const kiv::db::ResultSet place = kiv::closing::place_of_payment_check(s);
        QCOMPARE(place.row_count(), 1);
        QCOMPARE(place.column(2).name, QStringLiteral("částka_k_výplatě"));
        QCOMPARE(place.column(3).name, QStringLiteral("místo_výplaty"));

        // The results are addressed by index below, so the order of the four checks is part of
        // what is tested.
        const auto checks = kiv::closing::further_checks(s);
        QCOMPARE(checks.size(), 4);
        QCOMPARE(checks[0].message, QStringLiteral("Kontrola na špatný typ místa výplaty"));
        QCOMPARE(checks[0].rows.row_count(), 2); // "" and "X"; "pk" is "PK"
        QCOMPARE(checks[1].rows.row_count(), 1); // only above 400, zppojist below 1
        QCOMPARE(checks[1].rows.value(0, 0).number(), Decimal(1));
        // The row found is employee 2, who was created with an empty ucetj.
        QCOMPARE(checks[2].rows.row_count(), 1);
        QCOMPARE(checks[2].rows.value(0, 1).text(), QStringLiteral("Eva"));
        QCOMPARE(checks[3].rows.row_count(), 1);
        QCOMPARE(checks[3].rows.column(2).name, QStringLiteral("odvod_zdravotni"));
    }
};

// Starts the tests without a GUI application. The moc file is included below because the Q_OBJECT
// class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TstClosingProcedures)
#include "tst_closing_procedures.moc"
