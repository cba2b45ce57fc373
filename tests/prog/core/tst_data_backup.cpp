#include "closing/core/backup.h"
#include "platform/zip/zip_archive.h"
#include "prog/core/data_backup.h"
#include "tests/support/fixture_company.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <sqlite3.h>
#include <zip.h>

using namespace kiv;

namespace {

void exec(const QString& file, const char* sql)
{
    sqlite3* db = nullptr;
    QCOMPARE(sqlite3_open(QFile::encodeName(file).constData(), &db), SQLITE_OK);
    QCOMPARE(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

QStringList dump(const QString& file)
{
    QStringList rows;
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(
        db, "SELECT cprac || ':' || prijmeni FROM kmen ORDER BY cprac", -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW)
        rows << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    sqlite3_close(db);
    return rows;
}

// Every row of every table of the database, read past the program's database layer: the
// table's name and its cells as SQLite gives them, sorted.
QStringList dump_every_table(const QString& file)
{
    QStringList rows;
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    QStringList tables;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'table'", -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW)
        tables << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    for (const QString& table : tables) {
        const QByteArray sql = "SELECT * FROM \"" + table.toUtf8() + "\"";
        sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW) {
            QStringList cells { table };
            for (int c = 0; c < sqlite3_column_count(st); ++c) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
                cells << (text ? QString::fromUtf8(text) : QStringLiteral("<null>"));
            }
            rows << cells.join(u'|');
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    rows.sort();
    return rows;
}

// An archive written past the program's zip layer, as an outsider could craft it; with `link`
// the entry is marked as a symbolic link to the path in its bytes.
void raw_archive(const QString& path, const char* name, const QByteArray& bytes, bool link)
{
    int error = 0;
    zip_t* za = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    QVERIFY(za);
    zip_source_t* src = zip_source_buffer(za, bytes.constData(), bytes.size(), 0);
    const zip_int64_t index = zip_file_add(za, name, src, ZIP_FL_ENC_UTF_8);
    QVERIFY(index >= 0);
    if (link)
        QCOMPARE(zip_file_set_external_attributes(
                     za, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX, zip_uint32_t(0120777) << 16),
            0);
    QCOMPARE(zip_close(za), 0);
}

} // namespace

class TestDataBackup : public QObject
{
    Q_OBJECT

    QTemporaryDir root;
    QString data;

private slots:
    void init()
    {
        QVERIFY(root.isValid());
        data = root.filePath(QStringLiteral("DATA"));
        QDir(data).removeRecursively();
        QDir(root.filePath(QStringLiteral("zaloha"))).removeRecursively();
        QVERIFY(QDir().mkpath(data + QStringLiteral("/cis")));
        exec(data + QStringLiteral("/kiv.db"),
            "CREATE TABLE kmen(cprac TEXT, prijmeni TEXT);"
            "INSERT INTO kmen VALUES('00001','Novák'),('00002','Dvořáková');");
        exec(data + QStringLiteral("/cis/cis.db"), "CREATE TABLE zdpoj(kod TEXT);");
        QFile note(data + QStringLiteral("/poznamka.txt"));
        QVERIFY(note.open(QIODevice::WriteOnly));
        note.write("text");
    }

    void backup_then_restore_gives_back_the_data()
    {
        const QDate day(2026, 3, 5);
        const prog::DataBackupResult made = prog::back_up_data_folder(data, day);
        QVERIFY2(made.ok, qPrintable(made.message));
        QCOMPARE(made.file, root.filePath(QStringLiteral("zaloha/zaloha_05.03.2026.zip")));
        QCOMPARE(made.message,
            QStringLiteral("Záloha provedena do adresáře: %1\npod názvem: zaloha_05.03.2026.zip")
                .arg(QDir::toNativeSeparators(root.filePath(QStringLiteral("zaloha")))));
        // A second backup of the day replaces the archive of the day.
        QVERIFY(prog::back_up_data_folder(data, day).ok);

        exec(data + QStringLiteral("/kiv.db"), "DELETE FROM kmen WHERE cprac = '00001';");
        QFile::remove(data + QStringLiteral("/poznamka.txt"));
        QFile extra(data + QStringLiteral("/novy.txt"));
        QVERIFY(extra.open(QIODevice::WriteOnly));
        extra.close();

        QCOMPARE(prog::restore_data_folder(made.file, data), QString());
        QCOMPARE(dump(data + QStringLiteral("/kiv.db")),
            QStringList({ QStringLiteral("00001:Novák"), QStringLiteral("00002:Dvořáková") }));
        QVERIFY(QFile::exists(data + QStringLiteral("/poznamka.txt")));
        QVERIFY(QFile::exists(data + QStringLiteral("/cis/cis.db")));
        QVERIFY(!QFile::exists(data + QStringLiteral("/novy.txt")));
        // Nothing of the working folders is left beside the data folder.
        QCOMPARE(QDir(root.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
            QStringList({ QStringLiteral("DATA"), QStringLiteral("zaloha") }));
    }

    void the_fixture_company_comes_back_whole()
    {
        testing::FixtureCompany company;
        const QString folder = company.dir.path();
        const QStringList before = dump_every_table(company.data_file());
        QVERIFY(before.size() > 50);
        QTemporaryDir elsewhere;
        const QString archive = elsewhere.filePath(QStringLiteral("zaloha/zaloha.zip"));
        const closing::BackupResult made = closing::pack_data_folder(folder, archive);
        QVERIFY2(made.ok, qPrintable(made.message));

        {
            db::Session s = company.session();
            s.exec(QStringLiteral("delete from pvl"));
            s.exec(QStringLiteral("update kmen set prijmeni = 'X'"));
            db::Cursor kmen = s.open(QStringLiteral("kmen"));
            kmen.append();
            kmen.replace(u"cprac", qint64(999));
            kmen.store();
        }
        QVERIFY(dump_every_table(company.data_file()) != before);

        QCOMPARE(prog::restore_data_folder(archive, folder), QString());
        QCOMPARE(dump_every_table(company.data_file()), before);
        db::Session back = company.session();
        QCOMPARE(back.open(QStringLiteral("kmen")).count(), qint64(company.employees().size()));
    }

    void refused_archives_leave_the_data_alone_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("max_entries");
        QTest::addColumn<qint64>("max_unpacked");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<bool>("link");
        const QByteArray db_text("x");
        QTest::newRow("parent") << "../x" << db_text << 100 << qint64(1000)
                                << QStringLiteral("nepřípustný název") << false;
        QTest::newRow("absolute") << "/tmp/x" << db_text << 100 << qint64(1000)
                                  << QStringLiteral("nepřípustný název") << false;
        QTest::newRow("drive") << "C:/x" << db_text << 100 << qint64(1000)
                               << QStringLiteral("nepřípustný název") << false;
        QTest::newRow("huge") << "kiv.db" << QByteArray(5000, 'a') << 100 << qint64(1000)
                              << QStringLiteral("příliš velký") << false;
        QTest::newRow("too many") << "kiv.db" << db_text << 0 << qint64(1000)
                                  << QStringLiteral("příliš mnoho") << false;
        QTest::newRow("not our data") << "kiv.txt" << db_text << 100 << qint64(1000)
                                      << QStringLiteral("neobsahuje data") << false;
        QTest::newRow("broken database")
            << "kiv.db" << QByteArray("SQLite format 3\0garbage", 24) << 100 << qint64(1000)
            << QStringLiteral("databáze „kiv.db“") << false;
        QTest::newRow("link") << "kiv.db" << QByteArray("/etc/passwd") << 100 << qint64(1000)
                              << QStringLiteral("odkaz „kiv.db“") << true;
    }

    void refused_archives_leave_the_data_alone()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(int, max_entries);
        QFETCH(qint64, max_unpacked);
        QFETCH(QString, reason);
        QFETCH(bool, link);
        const QString archive = root.filePath(QStringLiteral("zly.zip"));
        raw_archive(archive, name.toUtf8().constData(), bytes, link);
        const QString why = prog::restore_data_folder(archive, data, { max_entries, max_unpacked });
        QVERIFY2(why.startsWith(QStringLiteral("Obnova dat se nezdařila: ")), qPrintable(why));
        QVERIFY2(why.contains(reason), qPrintable(why));
        QCOMPARE(dump(data + QStringLiteral("/kiv.db")),
            QStringList({ QStringLiteral("00001:Novák"), QStringLiteral("00002:Dvořáková") }));
        QVERIFY(QFile::exists(data + QStringLiteral("/poznamka.txt")));
        QVERIFY(!QFile::exists(root.filePath(QStringLiteral("x"))));
        QCOMPARE(QDir(root.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
            QStringList({ QStringLiteral("DATA") }));
    }

    void a_missing_archive_is_told()
    {
        QVERIFY(prog::restore_data_folder(QString(), data).contains(QStringLiteral("neexistuje")));
    }
};

QTEST_GUILESS_MAIN(TestDataBackup)
#include "tst_data_backup.moc"
