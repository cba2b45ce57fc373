#include "closing/core/archives.h"
#include "closing/core/backup.h"
#include "closing/core/quick_checks.h"
#include "personnel/core/snapshot.h"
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
    void snapshot_by_key_data()
    {
        QTest::addColumn<QString>("kod5");
        QTest::addColumn<QString>("ucetsoc");
        QTest::newRow("account I") << "1"
                                   << "19-2000145399/0800";
        QTest::newRow("account II") << "2"
                                    << "2000145399/0100";
        QTest::newRow("blank gives account II") << ""
                                                << "2000145399/0100";
    }
    void snapshot_by_key()
    {
        QFETCH(QString, kod5);
        QFETCH(QString, ucetsoc);
        DataSet d;
        d.create_settings(QStringLiteral("022008"));
        Session s = d.session();
        s.exec("update minfo set ulice = ' Dlouhá ', posta = '110 00 Praha 1', popc = '12', "
               "ucet = '19-2000145399/0800', banka = 'Banka I' where klic = 'VO'");
        s.exec("update minfo set posta = ' 12345678 ', banka = 'CZ12345678', ulice = ' 77 ', "
               "text5 = 'OSSZ Praha', ksymbol = '15', kod5 = ?, prum5 = 'A', saz1 = num('2.8') "
               "where klic = 'P1'",
            { kod5 });
        s.exec("update minfo set ucet = '2000145399/0100' where klic = '01'");
        s.exec("update minfo set prum1 = 'A', prum7 = 'N', banka = ' Směnnost ', text7 = 'Noc' "
               "where klic = 'P2'");
        // A row between "P1" and "P2" in stored order changes nothing: rows go by their key.
        s.exec("update minfo set klic = 'XX' where klic = 'P2'");
        insert(s, "minfo",
            { { "klic", "P2" }, { "prum1", "A" }, { "prum7", "N" }, { "banka", " Směnnost " },
                { "text7", "Noc" } });
        const kiv::personnel::CompanySnapshot n = kiv::personnel::nastav(s);
        QCOMPARE(n.vyub, QStringLiteral("022008"));
        QCOMPARE(n.obdobi, QStringLiteral("02/2008"));
        QCOMPARE(n.datum1, QDate(2008, 2, 1));
        QCOMPARE(n.datum2, QDate(2008, 2, 29));
        QCOMPARE(n.ulice, QStringLiteral("Dlouhá"));
        QCOMPARE(n.ic, QStringLiteral("12345678"));
        QCOMPARE(n.vs, QStringLiteral("77"));
        QCOMPARE(n.vs_soc, QStringLiteral(" 77"));
        QCOMPARE(n.ucetsoc, ucetsoc);
        QCOMPARE(n.dovsva, QStringLiteral("A"));
        QCOMPARE(n.promi, *kiv::decimal::Decimal::parse(u"2.8"));
        QCOMPARE(n.pr[0], QStringLiteral("A"));
        QCOMPARE(n.pr[6], QStringLiteral("N"));
        QCOMPARE(n.text[0], QStringLiteral("Směnnost"));
        QCOMPARE(n.text[6], QStringLiteral("Noc"));
        const QVariantMap v = n.report_variables();
        QCOMPARE(v.value("obdobi").toString(), QStringLiteral("02/2008"));
        QCOMPARE(v.value("ucetsoc").toString(), ucetsoc);
        QCOMPARE(v.value("pr7").toString(), QStringLiteral("N"));
        QCOMPARE(v.value("datum2").toDate(), QDate(2008, 2, 29));
    }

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
        QDir().mkpath(zaloha + "/uzaverka_aB3dE9");
        QDir().mkpath(zaloha + "/uzaverka_Zz9zZ9");
        for (const char* name : { "uzaverka_05.zip.Qw3rTy", "jine.txt" }) {
            QFile f(zaloha + "/" + name);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        const auto day_ago = std::filesystem::file_time_type::clock::now() - std::chrono::hours(24);
        for (const char* name : { "uzaverka_aB3dE9", "uzaverka_05.zip.Qw3rTy", "jine.txt" })
            std::filesystem::last_write_time(
                std::filesystem::path(QFile::encodeName(zaloha + "/" + name).toStdString()),
                day_ago);

        Session s = d.session();
        s.begin(); // the closing holds the data set while it backs it up
        const kiv::closing::BackupResult r = kiv::closing::make_closing_backup(s, "05");
        s.rollback();
        QVERIFY2(r.ok, qPrintable(r.message));
        QCOMPARE(r.file, d.backup_file("05"));
        QList<kiv::zip::EntryInfo> entries;
        QCOMPARE(kiv::zip::check_archive(r.file, &entries), QString());
        QStringList names;
        for (const auto& e : entries)
            names << e.name;
        names.sort();
        QCOMPARE(names, QStringList({ "jine.db", "kiv.db", "sub/poznámky.txt" }));
        // No working files of this backup are left beside the archive.
        QCOMPARE(QDir(zaloha).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name),
            QStringList({ "jine.txt", "uzaverka_05.zip", "uzaverka_Zz9zZ9" }));

        QTemporaryDir out;
        QCOMPARE(kiv::zip::unpack_archive(r.file, out.path()), QString());
        QCOMPARE(sqlite3_open(QFile::encodeName(out.filePath("jine.db")), &other), SQLITE_OK);
        sqlite3_stmt* st = nullptr;
        QCOMPARE(sqlite3_prepare_v2(other, "select x from t", -1, &st, nullptr), SQLITE_OK);
        QCOMPARE(sqlite3_step(st), SQLITE_ROW);
        QCOMPARE(sqlite3_column_int(st, 0), 42);
        sqlite3_finalize(st);
        sqlite3_close(other);
    }

    void cash_breakdown_of_doplat()
    {
        kiv::db::ResultSet rs("C_TISK", { { "doplat", kiv::db::FieldType::number, 12, 2 } });
        for (const char* c : { "p5000", "p2000", "p1000", "p500", "p200", "p100", "p50", "p20",
                 "p10", "p5", "p2", "p1" })
            rs.add_column({ c, kiv::db::FieldType::number, 5, 0 });
        rs.append_row();
        rs.set_value(0, "doplat", n("387.90"));
        kiv::personnel::vyplatnice(rs);
        QStringList counts;
        for (int c = 1; c < rs.column_count(); ++c)
            counts << QString::number(rs.value(0, c).number().whole());
        QCOMPARE(counts.join(u' '), QStringLiteral("0 0 0 0 1 1 1 1 1 1 1 0"));
    }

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
        QCOMPARE(s.scalar("select dovcer from archpvl where cprac = ?", { Number::from_whole(1) })
                     .number(),
            Number::from_whole(3));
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
        payslip(s, 3, 100, { { "mistvyp", "X" }, { "kodpoj", "" }, { "pojizdr", n(45) } });
        part(s, 1, "DC", true, { { "danzakl", n(401) }, { "sppojist", n(33) } });
        part(s, 2, "DC", true, { { "danzakl", n(400) } });

        const kiv::db::ResultSet place = kiv::closing::place_of_payment_check(s);
        QCOMPARE(place.row_count(), 1);
        QCOMPARE(place.column(2).name, QStringLiteral("částka_k_výplatě"));
        QCOMPARE(place.column(3).name, QStringLiteral("místo_výplaty"));

        const auto checks = kiv::closing::further_checks(s);
        QCOMPARE(checks.size(), 4);
        QCOMPARE(checks[0].message, QStringLiteral("Kontrola na špatný typ místa výplaty"));
        QCOMPARE(checks[0].rows.row_count(), 2); // "" and "X"; "pk" is "PK"
        QCOMPARE(checks[1].rows.row_count(), 1); // only above 400, zppojist below 1
        QCOMPARE(checks[1].rows.value(0, 0).number(), Number::from_whole(1));
        QCOMPARE(checks[2].rows.row_count(), 1);
        QCOMPARE(checks[2].rows.value(0, 1).text(), QStringLiteral("Eva"));
        QCOMPARE(checks[3].rows.row_count(), 1);
        QCOMPARE(checks[3].rows.column(2).name, QStringLiteral("odvod_zdravotni"));
    }
};

QTEST_GUILESS_MAIN(TstClosingProcedures)
#include "tst_closing_procedures.moc"
