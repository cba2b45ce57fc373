/*
 * Checks that a backup of the data folder comes back whole, and that a restore which is refused or
 * killed leaves one complete data set. init() runs before every test and data row: it builds a new
 * DATA folder, records its rows in `original` and packs it into `backup`. The tests then change
 * the data or the archive, restore, and compare dumps of the tables and the list of what lies
 * beside DATA. The helpers use sqlite3 and libzip directly, so the checks do not depend on the
 * layers under test. A child process plays the other PC and the restore that gets killed.
 */
#include "closing/core/backup.h"
#include "platform/zip/zip_archive.h"
#include "prog/core/data_backup.h"
#include "tests/support/fixture_company.h"
#include "tests/support/kill_child.h"
#include "tests/support/session_options.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <sqlite3.h>
#include <sys/resource.h>
#include <zip.h>

using namespace kiv;

namespace {

// Creates the file if it is absent, which the "foreign" archive relies on. A failing QCOMPARE
// returns from this helper alone: the test is marked as failed, but its caller goes on.
void exec(const QString& file, const char* sql)
{
    sqlite3* db = nullptr;
    QCOMPARE(sqlite3_open(QFile::encodeName(file).constData(), &db), SQLITE_OK);
    QCOMPARE(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

// Every row of every table of the database but the program's bookkeeping (who is connected),
// read past the program's database layer: the table's name and its cells, sorted.
QStringList dump_every_table(const QString& file)
{
    QStringList rows;
    sqlite3* db = nullptr;
    // Read as the next opening reads it: a journal a killed child left hot is rolled back first
    // (a read-only connection cannot, and would read nothing).
    sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    QStringList tables;
    sqlite3_stmt* st = nullptr;
    // In LIKE a bare underscore matches any character, so both are escaped; this leaves out
    // __kiv_meta and other tables whose names begin with __kiv.
    sqlite3_prepare_v2(db,
        "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE '\\_\\_kiv%' "
        "ESCAPE '\\'",
        -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW)
        tables << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    for (const QString& table : tables) {
        // Quoted, so that a table named like an SQL keyword can be read too.
        const QByteArray sql = "SELECT * FROM \"" + table.toUtf8() + "\"";
        sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW) {
            QStringList cells { table };
            for (int c = 0; c < sqlite3_column_count(st); ++c) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
                // NULL gets a mark of its own; otherwise it would look the same as an empty text
                // and a restore that mixed them up would pass.
                cells << (text ? QString::fromUtf8(text) : QStringLiteral("<null>"));
            }
            rows << cells.join(u'|');
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    // Without ORDER BY the order of rows is not fixed, so two dumps are comparable only when
    // sorted. Duplicate rows stay in the list and count.
    rows.sort();
    return rows;
}

// A file that cannot be opened gives the same empty result as an empty file; patch() and
// claim_size() then fail because the name is not found.
QByteArray bytes_of(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Replaces the content of an existing file; with empty `bytes` it leaves an empty file, as for
// novy.txt.
void write_bytes(const QString& file, const QByteArray& bytes)
{
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), bytes.size());
}

// An archive written past the program's zip layer, as an outsider could craft it; with `link`
// the entry is marked as a symbolic link to the path in its bytes.
void raw_archive(const QString& path, const char* name, const QByteArray& bytes, bool link)
{
    int error = 0;
    zip_t* za = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    QVERIFY(za);
    // The final 0 leaves the buffer with the caller: libzip reads it in zip_close(), so `bytes`
    // has to live until then.
    zip_source_t* src = zip_source_buffer(za, bytes.constData(), bytes.size(), 0);
    const zip_int64_t index = zip_file_add(za, name, src, ZIP_FL_ENC_UTF_8);
    QVERIFY(index >= 0);
    // Unix keeps the file mode in the upper 16 bits of the external attributes. 0120777 is a
    // symbolic link with permissions 777, so the value stored is 0xA1FF0000.
    if (link)
        QCOMPARE(zip_file_set_external_attributes(
                     za, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX, zip_uint32_t(0120777) << 16),
            0);
    QCOMPARE(zip_close(za), 0);
}

// Changes an archive in place past the program's zip layer; `bytes` outlive the change.
struct ArchiveEdit
{
    zip_t* za = nullptr;
    // Owns the bytes handed to libzip, which keeps a bare pointer and reads them in close(). Each
    // array sits behind a shared_ptr, so growth of the list does not move it.
    QList<std::shared_ptr<QByteArray>> kept;
    // `za` stays null when the archive cannot be opened.
    explicit ArchiveEdit(const QString& path)
    {
        int error = 0;
        za = zip_open(QFile::encodeName(path).constData(), 0, &error);
    }
    zip_source_t* source(const QByteArray& bytes)
    {
        kept.append(std::make_shared<QByteArray>(bytes));
        return zip_source_buffer(za, kept.last()->constData(), kept.last()->size(), 0);
    }
    // A name that is not in the archive gives -1, which the cast turns into an index far past the
    // last entry; libzip refuses it and the result is false.
    bool replace(const char* name, const QByteArray& bytes)
    {
        return zip_file_replace(za, zip_uint64_t(zip_name_locate(za, name, 0)), source(bytes), 0)
            == 0;
    }
    bool add(const QByteArray& name, const QByteArray& bytes)
    {
        return zip_file_add(za, name.constData(), source(bytes), ZIP_FL_ENC_UTF_8) >= 0;
    }
    // The length -1 means up to the end of the file. The file is read in close(), not here, so it
    // must still exist then.
    bool add_file(const char* name, const QString& file)
    {
        return zip_file_add(
                   za, name, zip_source_file(za, QFile::encodeName(file).constData(), 0, -1), 0)
            >= 0;
    }
    bool rename(const char* from, const char* to)
    {
        return zip_file_rename(za, zip_uint64_t(zip_name_locate(za, from, 0)), to, 0) == 0;
    }
    // The changes are written here; until then the archive on the disk is as it was. Anything that
    // edits its bytes, such as patch() or claim_size(), has to come after.
    bool close() { return zip_close(za) == 0; }
};

// Replaces every stored copy of `from` in the archive's bytes by `to` (names in the local and
// the central headers).
void patch(const QString& path, const QByteArray& from, const QByteArray& to)
{
    QByteArray bytes = bytes_of(path);
    QVERIFY(bytes.contains(from));
    bytes.replace(from, to);
    write_bytes(path, bytes);
}

// Sets the uncompressed size that the local and the central header of the entry give.
void claim_size(const QString& path, const QByteArray& name, quint32 size)
{
    QByteArray bytes = bytes_of(path);
    // ZIP stores numbers with the lowest byte first: 4096, or 0x1000, is written as 00 10 00 00.
    const auto put = [&](qsizetype at) {
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = char((size >> (8 * i)) & 0xFF);
    };
    int found = 0;
    for (qsizetype at = bytes.indexOf(name); at >= 0; at = bytes.indexOf(name, at + 1)) {
        // The name follows the fixed part of its header, 30 bytes in the local one and 46 in the
        // central one, so the signature is looked for that far back. The size lies at offset 22 or
        // 24 from there. A name found without a signature before it is passed over.
        if (at >= 30 && bytes.mid(at - 30, 4) == QByteArray("PK\x03\x04", 4)) {
            put(at - 30 + 22);
            ++found;
        } else if (at >= 46 && bytes.mid(at - 46, 4) == QByteArray("PK\x01\x02", 4)) {
            put(at - 46 + 24);
            ++found;
        }
    }
    // One local and one central header; with one of them unchanged the archive would contradict
    // itself in a way the test does not intend.
    QCOMPARE(found, 2);
    write_bytes(path, bytes);
}

// Linux gives ru_maxrss in kilobytes. The mark does not fall, so the difference across a call is
// what the call added to the earlier peak.
qint64 peak_kilobytes()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Entries of the folder of the data folder, files and folders alike.
QStringList beside(const QString& root)
{
    return QDir(root).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

} // namespace

// `company` is made once and serves as the source of copies; the folders and the fields that
// describe them are set again by init(), so a test may ruin its data freely.
class TestDataBackup : public QObject
{
    Q_OBJECT

    std::unique_ptr<testing::FixtureCompany> company;
    // Replacing it in init() deletes the folder of the test before, with everything beside DATA.
    std::unique_ptr<QTemporaryDir> root;
    QString data;
    QString backup; // the day's manual backup of the data folder as init() made it
    // The rows of the database just before the backup, which a successful restore has to bring
    // back.
    QStringList original;

    QString kiv() const { return data + QStringLiteral("/kiv.db"); }
    // Takes the catalog of the fixture and leaves the other options at their defaults; a test that
    // needs a limit sets it on the copy it gets.
    prog::RestoreOptions options() const
    {
        prog::RestoreOptions o;
        o.catalog = &company->catalog;
        return o;
    }
    // A change of the data folder after its backup: the restore must undo it.
    void change_the_data()
    {
        db::Session s(db::Location::data_set(kiv(), {}),
            testing::session_options(company->catalog, QStringLiteral("PC1")));
        s.exec(QStringLiteral("delete from pvl"));
        s.exec(QStringLiteral("update kmen set prijmeni = 'X'"));
        // Closed before the dump, which opens the file on a connection of its own.
        s.close();
        // Proves that the change reached the file; without a difference, the later comparison with
        // `original` would pass even if the restore did nothing.
        QVERIFY(dump_every_table(kiv()) != original);
    }

private slots:
    void initTestCase() { company = std::make_unique<testing::FixtureCompany>(); }

    // A copy of the fixture company as the data folder DATA, with a note beside its database,
    // and its backup made by the program's own manual backup.
    void init()
    {
        root = std::make_unique<QTemporaryDir>();
        QVERIFY(root->isValid());
        data = root->filePath(QStringLiteral("DATA"));
        QVERIFY(QDir().mkpath(data));
        QVERIFY(QFile::copy(company->data_file(), kiv()));
        // A second file shows that the backup and the restore take in the folder and not just the
        // database.
        write_bytes(data + QStringLiteral("/poznamka.txt"), "text");
        original = dump_every_table(kiv());
        // An unreadable database dumps as an empty list, and two empty lists are equal; this keeps
        // the comparisons from passing on nothing.
        QVERIFY(original.size() > 50);
        // The fixed date makes the name of the archive predictable: zaloha_05.03.2026.zip.
        const prog::DataBackupResult made = prog::back_up_data_folder(data, QDate(2026, 3, 5));
        QVERIFY2(made.ok, qPrintable(made.message));
        backup = made.file;
    }

    void backup_then_restore_gives_back_the_data()
    {
        QCOMPARE(backup, root->filePath(QStringLiteral("zaloha/zaloha_05.03.2026.zip")));
        // A second backup of the day replaces the archive of the day.
        const prog::DataBackupResult again = prog::back_up_data_folder(data, QDate(2026, 3, 5));
        QVERIFY(again.ok);
        QCOMPARE(again.message,
            QStringLiteral("Záloha provedena do adresáře: %1\npod názvem: zaloha_05.03.2026.zip")
                .arg(QDir::toNativeSeparators(root->filePath(QStringLiteral("zaloha")))));

        change_the_data();
        // One file removed and one added: the restore has to bring back the first and drop the
        // second, so it replaces the folder rather than unpacking over it.
        QFile::remove(data + QStringLiteral("/poznamka.txt"));
        write_bytes(data + QStringLiteral("/novy.txt"), {});

        // An empty text means success; otherwise the result is the message for the user.
        QCOMPARE(prog::restore_data_folder(backup, data, options()), QString());
        QCOMPARE(dump_every_table(kiv()), original);
        QVERIFY(QFile::exists(data + QStringLiteral("/poznamka.txt")));
        QVERIFY(!QFile::exists(data + QStringLiteral("/novy.txt")));
        // Nothing of the working folders, the record or the lock of the swap is left.
        QCOMPARE(beside(root->path()), QStringList({ "DATA", "zaloha" }));
        // With no swap left to finish the answer is empty, and the data are not touched.
        QCOMPARE(prog::finish_interrupted_restore(data), QString());
        // The dumps bypass the program, so the restored data set is also opened through its own
        // session and the employees counted.
        db::Session back(db::Location::data_set(kiv(), {}),
            testing::session_options(company->catalog, QStringLiteral("PC1")));
        QCOMPARE(back.open(QStringLiteral("kmen")).count(), qint64(company->employees().size()));
    }

    void the_fixture_company_comes_back_whole()
    {
        // A company of its own, because this test changes and restores the folder of the company
        // itself, and the shared one has to stay as the source for init().
        testing::FixtureCompany own;
        const QString folder = own.dir.path();
        const QStringList before = dump_every_table(own.data_file());
        QTemporaryDir elsewhere;
        // Outside the folder being packed, and in a subfolder that does not exist yet, so the
        // packing has to create it.
        const QString archive = elsewhere.filePath(QStringLiteral("zaloha/zaloha.zip"));
        const closing::BackupResult made = closing::pack_data_folder(folder, archive);
        QVERIFY2(made.ok, qPrintable(made.message));
        {
            // The block ends the session and its cursor before the file is dumped and its folder
            // replaced.
            db::Session s = own.session();
            s.exec(QStringLiteral("delete from pvl"));
            db::Cursor kmen = s.open(QStringLiteral("kmen"));
            kmen.append();
            kmen.replace(u"cprac", qint64(999));
            kmen.store();
        }
        QVERIFY(dump_every_table(own.data_file()) != before);
        prog::RestoreOptions o;
        o.catalog = &own.catalog;
        QCOMPARE(prog::restore_data_folder(archive, folder, o), QString());
        QCOMPARE(dump_every_table(own.data_file()), before);
    }

    // `kind` chooses how the archive is made. `name` and `bytes` are the entry to write, except
    // where the kind supplies its own or ignores them: "rename" uses only the name, "damaged",
    // "foreign" and "newer" neither. `reason` is a part of the message expected.
    void refused_archives_leave_the_data_alone_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("max_entries");
        QTest::addColumn<QString>("reason");
        // Archives crafted from nothing.
        const QByteArray x("x");
        // DATA lies directly in the root folder, so this entry would land there as "x"; the test
        // looks for it at the end.
        QTest::newRow("parent") << "raw" << QByteArray("../x") << x << 100
                                << QStringLiteral("nepřípustný název");
        QTest::newRow("absolute") << "raw" << QByteArray("/tmp/x") << x << 100
                                  << QStringLiteral("nepřípustný název");
        QTest::newRow("drive") << "raw" << QByteArray("C:/x") << x << 100
                               << QStringLiteral("nepřípustný název");
        // The limit is 0, so a single entry is already too many.
        QTest::newRow("too many") << "raw" << QByteArray("kiv.db") << x << 0
                                  << QStringLiteral("příliš mnoho");
        QTest::newRow("not our data") << "raw" << QByteArray("kiv.txt") << x << 100
                                      << QStringLiteral("neobsahuje databázi „kiv.db“");
        // The length is given because the bytes contain a zero, at which the text would otherwise
        // end. The header looks right, but no database follows it.
        QTest::newRow("broken database")
            << "raw" << QByteArray("kiv.db") << QByteArray("SQLite format 3\0garbage", 24) << 100
            << QStringLiteral("databáze „kiv.db“ v archivu");
        QTest::newRow("link") << "link" << QByteArray("kiv.db") << QByteArray("/etc/passwd") << 100
                              << QStringLiteral("odkaz „kiv.db“");
        // The real backup, changed.
        QTest::newRow("damaged kiv.db") << "damaged" << QByteArray() << x << 100
                                        << QStringLiteral("databáze „kiv.db“ v archivu ");
        QTest::newRow("kiv.db a text")
            << "replace" << QByteArray("kiv.db") << QByteArray("Mzdy za květen.\n") << 100
            << QStringLiteral("databáze „kiv.db“ v archivu není databáze.");
        // A sound SQLite file with a table named kmen; the name of a table must not be enough to
        // accept it.
        QTest::newRow("foreign database with kmen")
            << "foreign" << QByteArray() << x << 100
            << QStringLiteral("databáze „kiv.db“ v archivu není databází tohoto programu.");
        QTest::newRow("newer version")
            << "newer" << QByteArray() << x << 100
            << QStringLiteral("databáze „kiv.db“ v archivu pochází z novější verze programu");
        QTest::newRow("kiv.db in a folder")
            << "rename" << QByteArray("DATA/kiv.db") << x << 100
            << QStringLiteral("neobsahuje databázi „kiv.db“ na jejím místě, není to záloha této "
                              "složky dat (v archivu je „DATA/kiv.db“).");
        QTest::newRow("kiv.db renamed") << "rename" << QByteArray("kiv_stara.db") << x << 100
                                        << QStringLiteral("neobsahuje databázi „kiv.db“");
        QTest::newRow("case-only duplicate")
            << "add" << QByteArray("KIV.DB") << x << 100
            << QStringLiteral("„kiv.db“ a „KIV.DB“, které se liší nejvýš velikostí písmen");
        // Device names are refused also with an extension, in lower case and inside a folder, as
        // the next rows show; the message gives the bare name in capitals.
        QTest::newRow("CON") << "add" << QByteArray("CON") << x << 100
                             << QStringLiteral("(název zařízení CON)");
        QTest::newRow("NUL.txt") << "add" << QByteArray("NUL.txt") << x << 100
                                 << QStringLiteral("(název zařízení NUL)");
        QTest::newRow("aux") << "add" << QByteArray("aux") << x << 100
                             << QStringLiteral("(název zařízení AUX)");
        QTest::newRow("com1 in a folder") << "add" << QByteArray("cis/com1.log") << x << 100
                                          << QStringLiteral("(název zařízení COM1)");
        // The X holds the place of the control character until patch() swaps it, one byte for one
        // byte. The message shows that character as \x01.
        QTest::newRow("control character")
            << "control" << QByteArray("poXzn.txt") << x << 100
            << QStringLiteral(
                   "„po\\x01zn.txt“, který nelze použít na všech systémech (řídicí znak)");
        QTest::newRow("NUL character")
            << "nul" << QByteArray("abXc.txt") << x << 100 << QStringLiteral("„ab\\x00c.txt“");
        QTest::newRow("trailing blank") << "add" << QByteArray("poznamka.txt ") << x << 100
                                        << QStringLiteral("(mezera nebo tečka na konci názvu)");
        // Here the dot ends the name of a folder: every part of the path is checked, not just the
        // last.
        QTest::newRow("trailing dot") << "add" << QByteArray("stare./x.txt") << x << 100
                                      << QStringLiteral("(mezera nebo tečka na konci názvu)");
    }

    void refused_archives_leave_the_data_alone()
    {
        QFETCH(QString, kind);
        QFETCH(QByteArray, name);
        QFETCH(QByteArray, bytes);
        QFETCH(int, max_entries);
        QFETCH(QString, reason);
        // In the root folder, which is why the final listing has zly.zip beside DATA and zaloha.
        const QString archive = root->filePath(QStringLiteral("zly.zip"));
        if (kind == u"raw" || kind == u"link") {
            raw_archive(archive, name.constData(), bytes, kind == u"link");
        } else {
            QVERIFY(QFile::copy(backup, archive));
            // Separate from the root folder, so the working database does not appear in the final
            // listing.
            QTemporaryDir work;
            const QString db = work.filePath(QStringLiteral("kiv.db"));
            ArchiveEdit edit(archive);
            QVERIFY(edit.za);
            if (kind == u"damaged") {
                // Pages past the first one overwritten in the middle.
                QByteArray page = bytes_of(kiv());
                // The first change is at 5096, which is 1000 bytes into the second page, then one
                // in each page of 4096 bytes. The first page, with the header and the start of the
                // schema, stays whole, so the file still looks like a database. The bound keeps
                // the size unchanged.
                for (qsizetype at = 4096 + 1000; at + 64 < page.size(); at += 4096)
                    page.replace(at, 64, QByteArray(64, '\xA5'));
                QVERIFY(edit.replace("kiv.db", page));
            } else if (kind == u"replace") {
                QVERIFY(edit.replace(name.constData(), bytes));
            } else if (kind == u"foreign") {
                exec(db,
                    "CREATE TABLE kmen(cprac TEXT, prijmeni TEXT);"
                    "INSERT INTO kmen VALUES('00001','Novák');");
                QVERIFY(edit.replace("kiv.db", bytes_of(db)));
            } else if (kind == u"newer") {
                // The database is the program's own in everything but the version number, so the
                // version alone has to cause the refusal.
                QVERIFY(QFile::copy(kiv(), db));
                exec(db, "UPDATE __kiv_meta SET value = '99' WHERE key = 'version';");
                QVERIFY(edit.replace("kiv.db", bytes_of(db)));
            } else if (kind == u"rename") {
                QVERIFY(edit.rename("kiv.db", name.constData()));
            } else {
                // Serves "add", "control" and "nul"; the last two still carry the X at this point.
                QVERIFY(edit.add(name, bytes));
            }
            QVERIFY(edit.close());
            // Names libzip would not store as they are.
            if (kind == u"nul" || kind == u"control")
                patch(archive, name, QByteArray(name).replace('X', kind == u"nul" ? '\0' : '\x01'));
        }
        prog::RestoreOptions o = options();
        o.max_entries = max_entries;
        const QString why = prog::restore_data_folder(archive, data, o);
        // Every refusal starts with the same words, so a different kind of failure does not pass
        // for one.
        QVERIFY2(why.startsWith(QStringLiteral("Obnova dat se nezdařila: ")), qPrintable(why));
        QVERIFY2(why.contains(reason), qPrintable(why));
        // The refusal must come before the data folder is touched: rows, note and surroundings are
        // as init() left them.
        QCOMPARE(dump_every_table(kiv()), original);
        QVERIFY(QFile::exists(data + QStringLiteral("/poznamka.txt")));
        QVERIFY(!QFile::exists(root->filePath(QStringLiteral("x"))));
        QCOMPARE(beside(root->path()), QStringList({ "DATA", "zaloha", "zly.zip" }));
    }

    // A huge entry in a small archive: refused from the archive's table of contents, or, where
    // that lies about the size, stopped as soon as more bytes come, with the memory it takes
    // flat and nothing of it left on the disk.
    void a_huge_entry_is_refused_without_inflating_it_data()
    {
        QTest::addColumn<quint32>("claimed");
        QTest::addColumn<QString>("reason");
        // 3221225472 fits into 32 unsigned bits but not into a signed int, hence the 3u.
        QTest::newRow("claims 3 GiB") << quint32(3u * 1024 * 1024 * 1024)
                                      << QStringLiteral("by po rozbalení byl příliš velký");
        // Far less than the 96 MiB that really come, so the table of contents gives no reason to
        // refuse and the excess has to be noticed while unpacking.
        QTest::newRow("claims 4 KiB")
            << quint32(4096) << QStringLiteral("„velky.bin“ má jinou délku");
    }

    void a_huge_entry_is_refused_without_inflating_it()
    {
        QFETCH(quint32, claimed);
        QFETCH(QString, reason);
        // 96 MiB of zeros, read from a sparse file so that the test holds none of it either.
        QTemporaryDir work;
        const QString zeros = work.filePath(QStringLiteral("velky.bin"));
        {
            QFile f(zeros);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QVERIFY(f.resize(qint64(96) * 1024 * 1024));
        }
        const QString archive = work.filePath(QStringLiteral("zly.zip"));
        QVERIFY(QFile::copy(backup, archive));
        ArchiveEdit edit(archive);
        QVERIFY(edit.add_file("velky.bin", zeros));
        QVERIFY(edit.close());
        // Zeros pack to almost nothing; this confirms that the archive is small while its content
        // is not.
        QVERIFY(QFileInfo(archive).size() < 4 * 1024 * 1024);
        claim_size(archive, "velky.bin", claimed);

        // Taken after the archive is prepared, so the memory used for editing its bytes is not
        // charged to the restore.
        const qint64 peak = peak_kilobytes();
        const QString why = prog::restore_data_folder(archive, data, options());
        QVERIFY2(why.contains(reason), qPrintable(why));
        // At most 8 MiB more, against an entry of 96 MiB: the entry cannot have been held in
        // memory whole.
        QVERIFY2(peak_kilobytes() - peak < 8 * 1024,
            qPrintable(QString::number(peak_kilobytes() - peak)));
        QCOMPARE(dump_every_table(kiv()), original);
        QCOMPARE(beside(root->path()), QStringList({ "DATA", "zaloha" }));
    }

    // Another PC (a second process) with the data set open: the restore is refused, naming it,
    // and goes ahead once that PC is gone.
    void refused_while_another_process_has_the_data_set()
    {
        QProcess other;
        other.start(QStringLiteral(KIV_RESTORE_CHILD), { QStringLiteral("hold"), data });
        QVERIFY(other.waitForStarted(10000));
        QByteArray said;
        // Output may arrive in pieces, so it is collected up to the end of the line. The loop also
        // ends when the child exits or is silent for 30 seconds, and the comparison below then
        // fails.
        while (!said.contains('\n') && other.waitForReadyRead(30000))
            said += other.readAllStandardOutput();
        QCOMPARE(said.trimmed(), QByteArray("AT open"));
        const QStringList before = dump_every_table(kiv());
        const QString why = prog::restore_data_folder(backup, data, options());
        QVERIFY2(why.startsWith(QStringLiteral("Obnova dat není možná: data právě používá jiný "
                                               "uživatel (počítač ")),
            qPrintable(why));
        QVERIFY2(why.contains(QStringLiteral(", uživatel CHILD). Ukončete program na ostatních "
                                             "počítačích.")),
            qPrintable(why));
        QCOMPARE(dump_every_table(kiv()), before);
        QCOMPARE(beside(root->path()), QStringList({ "DATA", "zaloha" }));
        // Killed, the child has no chance to close its session; the restore must still see that it
        // is gone.
        other.kill();
        QVERIFY(other.waitForFinished(30000));
        QCOMPARE(prog::restore_data_folder(backup, data, options()), QString());
        QCOMPARE(dump_every_table(kiv()), original);
    }

    // A restore killed at each step of the swap: the next opening finishes or undoes it, and
    // says which; the data folder then holds either the archive's data or the old ones whole.
    void a_restore_killed_at_any_step_is_finished_or_undone_data()
    {
        // The turning point is the moving of the old folder: at "unpacked" and "marked" it is
        // still in place and the restore is undone, from "aside" on it is finished.
        QTest::addColumn<QString>("step");
        QTest::addColumn<bool>("finished");
        QTest::newRow("unpacked") << "unpacked" << false;
        QTest::newRow("swap recorded") << "marked" << false;
        QTest::newRow("old folder aside") << "aside" << true;
        QTest::newRow("swapped") << "swapped" << true;
        QTest::newRow("old folder gone") << "cleaned" << true;
    }

    void a_restore_killed_at_any_step_is_finished_or_undone()
    {
        QFETCH(QString, step);
        QFETCH(bool, finished);
        // Makes the old data differ from the archive's, otherwise a finished restore and an undone
        // one could not be told apart.
        change_the_data();
        const QStringList changed = dump_every_table(kiv());
        // The child stops at the named step and reports it, which proves that the kill fell there
        // and not after the restore had ended.
        QCOMPARE(testing::run_child(QStringLiteral(KIV_RESTORE_CHILD),
                     { QStringLiteral("restore"), backup, data, step }, true),
            QStringLiteral("AT ") + step);
        // At this step there is no data folder at all, so the next opening has to put one in
        // place.
        if (step == u"aside")
            QVERIFY(!QDir(data).exists());
        const QString told = prog::finish_interrupted_restore(data);
        QVERIFY2(told.contains(finished ? QStringLiteral("Nyní byla dokončena: složka obsahuje "
                                                         "data z archívu.")
                                        : QStringLiteral("Nyní byla vrácena: složka obsahuje "
                                                         "data jako před obnovou.")),
            qPrintable(told));
        QCOMPARE(dump_every_table(kiv()), finished ? original : changed);
        QCOMPARE(beside(root->path()), QStringList({ "DATA", "zaloha" }));
        // The first call cleared the record of the swap, so a second one has nothing to do or to
        // tell.
        QCOMPARE(prog::finish_interrupted_restore(data), QString());
        // A restore runs again afterwards.
        QCOMPARE(prog::restore_data_folder(backup, data, options()), QString());
        QCOMPARE(dump_every_table(kiv()), original);
    }

    // Kills at moments not chosen by the restore: wherever they fall, the next opening leaves
    // the old data or the archive's whole, and nothing of the swap beside them.
    void a_restore_killed_at_any_moment_leaves_one_whole_data_set_data()
    {
        QTest::addColumn<int>("ms");
        // Delays spread from the start of the child onwards; where in the restore each one falls
        // depends on the speed of the machine.
        for (const int ms : { 20, 60, 120, 200, 300, 450, 700, 1000 })
            QTest::addRow("%d ms", ms) << ms;
    }

    void a_restore_killed_at_any_moment_leaves_one_whole_data_set()
    {
        QFETCH(int, ms);
        change_the_data();
        const QStringList changed = dump_every_table(kiv());
        // The child waits only at a step with the name it is given; "none" is not among those
        // tested above, so it is meant to run on until killed.
        QVERIFY(testing::kill_after(QStringLiteral(KIV_RESTORE_CHILD),
            { QStringLiteral("restore"), backup, data, QStringLiteral("none") }, ms));
        // The message is not checked: the kill may have come before the swap, during it or after
        // it, and each gives a different answer.
        prog::finish_interrupted_restore(data);
        const QStringList now = dump_every_table(kiv());
        // Both outcomes are right, but a mixture of old and restored rows equals neither list and
        // fails.
        QVERIFY(now == original || now == changed);
        QCOMPARE(beside(root->path()), QStringList({ "DATA", "zaloha" }));
    }

    // What a restore of an older build left when killed between its renames: no data folder,
    // only the working folder and the old one. The old data come back.
    void an_unrecorded_swap_gives_back_the_old_folder()
    {
        change_the_data();
        const QStringList changed = dump_every_table(kiv());
        // The state is made by hand: the data folder renamed with the suffix of the old one, and
        // an empty working folder beside it, with no record of the swap.
        QVERIFY(QDir().rename(data, root->filePath(QStringLiteral("DATA.puvodni_a1B2c3"))));
        QVERIFY(QDir().mkpath(root->filePath(QStringLiteral("DATA.obnova_x9Y8z7"))));
        QVERIFY(prog::finish_interrupted_restore(data).contains(QStringLiteral("byla vrácena")));
        // Compared with the changed rows and not with `original`, which shows that the old folder
        // came back and not the archive.
        QCOMPARE(dump_every_table(kiv()), changed);
        QCOMPARE(beside(root->path()), QStringList({ "DATA", "zaloha" }));
    }

    // An empty path is answered with a message like any other archive that is not there.
    void a_missing_archive_is_told()
    {
        QVERIFY(prog::restore_data_folder(QString(), data, options())
                    .contains(QStringLiteral("neexistuje")));
    }
};

// Supplies a main() with a QCoreApplication, enough for QProcess, so the tests run without a
// display.
QTEST_GUILESS_MAIN(TestDataBackup)
#include "tst_data_backup.moc"
