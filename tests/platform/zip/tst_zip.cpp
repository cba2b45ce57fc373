/*
 * Tests writing, checking, reading and unpacking zip archives in temporary folders. The functions
 * report failure as a message, so an empty string means success throughout. Archives written here
 * are also read by the unzip program, and archives the layer would not write itself are made
 * directly with libzip, so neither side is judged only by its own counterpart. Each test makes its
 * own folder, which vanishes at its end.
 */
#include "platform/zip/zip_archive.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <zip.h>

using namespace kiv::zip;

namespace {

// Repeats after 26 bytes, since 7919 leaves 15 when divided by 26: a, p, e and so on. It
// compresses well and is the same in every call, so it can be compared later. The product fits an
// int up to about i = 271000; a longer run needs a wider type.
QByteArray big_bytes()
{
    QByteArray bytes;
    for (int i = 0; i < 200000; ++i)
        bytes.append(char('a' + (i * 7919) % 26));
    return bytes;
}

// A failed QVERIFY leaves only this helper, and the calling test goes on with the failure
// recorded. The file is closed on return, so the bytes are there for the next reader.
void write_file(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Lists and reads an archive with the system's unzip, a reader independent of libzip.
QString unzip_program()
{
    return QStandardPaths::findExecutable(QStringLiteral("unzip"));
}
// A failed run gives a text that no expected content equals, so the comparison in the test fails
// and shows why.
QByteArray unzip(const QStringList& args)
{
    QProcess p;
    p.start(unzip_program(), args);
    p.waitForFinished(30000);
    return p.exitCode() == 0 ? p.readAllStandardOutput() : QByteArray("unzip failed");
}

// An archive with one entry of any name, made past the layer's own name check.
// One entry "x", or with `link` a symbolic link to "/etc" as a Unix zip program stores it.
void raw_archive(const QString& path, const char* name, bool link = false)
{
    int code = 0;
    zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    QVERIFY(z);
    // libzip does not copy these buffers and reads them only in zip_close. They are static so that
    // they surely live that long, and the final 0 of zip_source_buffer tells libzip not to free
    // them.
    static const char data[] = "x";
    static const char target[] = "/etc";
    // The lengths 1 and 4 leave out the closing zero of the literals.
    zip_source_t* s = link ? zip_source_buffer(z, target, 4, 0) : zip_source_buffer(z, data, 1, 0);
    const zip_int64_t index = zip_file_add(z, name, s, 0);
    QVERIFY(index >= 0);
    // The Unix mode goes into the upper 16 bits of the attributes: octal 120000 marks a symbolic
    // link, 777 its permissions. The cast comes before the shift because the result, 2717843456,
    // does not fit a signed 32-bit int.
    if (link)
        QCOMPARE(zip_file_set_external_attributes(
                     z, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX, zip_uint32_t(0120777) << 16),
            0);
    QCOMPARE(zip_close(z), 0);
}

// Sorted by name, so that it can be compared with a fixed list. Sub-folders are not listed.
QStringList files_in(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

class TstZip : public QObject
{
    Q_OBJECT
private slots:
    void written_archive_reads_back_elsewhere()
    {
        QTemporaryDir dir;
        const QString source = dir.filePath("source.bin");
        write_file(source, big_bytes());
        const QString path = dir.filePath("uzaverka_05.zip");
        // An entry takes its content either from the bytes in second place or from the file named
        // in third. The first entry here uses the file, the second the bytes.
        QCOMPARE(
            write_archive(path, { { "kiv.db", {}, source }, { "sub/poznámka.txt", "Záloha\n" } }),
            QString());
        QList<EntryInfo> entries;
        QCOMPARE(check_archive(path, &entries), QString());
        QCOMPARE(entries.size(), 2);
        QCOMPARE(entries[0].size, qint64(200000));
        // Only the archive is left in the folder, no temporary file.
        QCOMPARE(files_in(dir.path()), QStringList({ "source.bin", "uzaverka_05.zip" }));

        // The checks through the layer itself have run by now, so only the outside reading is
        // skipped.
        if (unzip_program().isEmpty())
            QSKIP("unzip is not installed");
        QCOMPARE(unzip({ "-p", path, "kiv.db" }), big_bytes());
        QCOMPARE(unzip({ "-p", path, "sub/poznámka.txt" }), QByteArray("Záloha\n"));
        QVERIFY(unzip({ "-tq", path }).contains("No errors"));
    }

    void an_older_archive_is_replaced_not_merged()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("a.zip");
        QCOMPARE(write_archive(path, { { "old.txt", "old" }, { "both.txt", "1" } }), QString());
        QCOMPARE(write_archive(path, { { "both.txt", "2" } }), QString());
        QList<EntryInfo> entries;
        QCOMPARE(check_archive(path, &entries), QString());
        // One entry and not two: old.txt is gone, and both.txt holds the newer content.
        QCOMPARE(entries.size(), 1);
        QByteArray bytes;
        QCOMPARE(read_entry(path, "both.txt", bytes), QString());
        QCOMPARE(bytes, QByteArray("2"));
    }

    void a_failed_write_leaves_the_old_archive()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("a.zip");
        QCOMPARE(write_archive(path, { { "old.txt", "old" } }), QString());
        // A file entry that does not exist fails the write; the old archive stays whole.
        const QString why = write_archive(path, { { "x", {}, dir.filePath("missing") } });
        QVERIFY(why.startsWith(QStringLiteral("Archiv „")));
        QByteArray bytes;
        QCOMPARE(read_entry(path, "old.txt", bytes), QString());
        QCOMPARE(bytes, QByteArray("old"));
        QCOMPARE(files_in(dir.path()), QStringList({ "a.zip" }));

        // A missing target folder is reported, not created.
        QVERIFY(write_archive(dir.filePath("no/such/folder/a.zip"), { { "a", "a" } })
                    .contains(QStringLiteral("neexistuje")));
        // An empty list of entries is an error as well, not an empty archive.
        QVERIFY(!write_archive(path, {}).isEmpty());
    }

    void damage_is_found()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("a.zip");
        QCOMPARE(write_archive(path, { { "data", big_bytes() } }), QString());
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QByteArray bytes = f.readAll();
        // The middle of the compressed data of the only entry.
        for (int i = 0; i < 16; ++i)
            bytes[bytes.size() / 3 + i] = char(bytes[bytes.size() / 3 + i] ^ 0x5a);
        // The changed bytes are written over the old ones at the same length. Each differs for
        // certain, because XOR with a value other than zero changes any byte.
        f.seek(0);
        f.write(bytes);
        f.close();
        QVERIFY(!check_archive(path).isEmpty());
        QVERIFY(!check_archive(dir.filePath("none.zip")).isEmpty());
    }

    // The form of the name decides, not where it would lead: a\..\b is refused although it would
    // end up at b. A single slash at the end marks a folder and is allowed, but an empty part in
    // the middle is not.
    void entry_names_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("safe");
        QTest::newRow("plain") << "kiv.db" << true;
        QTest::newRow("sub-folder") << "a/b/c.txt" << true;
        QTest::newRow("folder entry") << "a/" << true;
        QTest::newRow("parent") << "../kiv.db" << false;
        QTest::newRow("parent inside") << "a/../../kiv.db" << false;
        QTest::newRow("absolute") << "/etc/passwd" << false;
        QTest::newRow("drive") << "C:/kiv.db" << false;
        QTest::newRow("backslash") << "a\\..\\b" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("double slash") << "a//b" << false;
    }
    void entry_names()
    {
        QFETCH(QString, name);
        QFETCH(bool, safe);
        QCOMPARE(is_safe_entry_name(name), safe);
    }

    // The second column is the exact wording of the problem, empty for a good name. Device names
    // are matched without regard to case or extension and reported in capitals, so nul.txt gives
    // NUL. The whole name must match: COM10 and console.txt pass.
    void portable_names_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("problem");
        QTest::newRow("plain") << "kiv.db" << QString();
        QTest::newRow("sub-folder") << "cis/zdpoj.txt" << QString();
        QTest::newRow("folder entry") << "cis/" << QString();
        QTest::newRow("device") << "CON"
                                << "název zařízení CON";
        QTest::newRow("device with extension") << "nul.txt"
                                               << "název zařízení NUL";
        QTest::newRow("device in lower case") << "Aux"
                                              << "název zařízení AUX";
        QTest::newRow("numbered device in a folder") << "a/LPT9.log"
                                                     << "název zařízení LPT9";
        QTest::newRow("not a device") << "COM10" << QString();
        QTest::newRow("device as a part of a name") << "console.txt" << QString();
        QTest::newRow("trailing dot") << "a."
                                      << "mezera nebo tečka na konci názvu";
        // Each part of the path is examined, not only the last: here the folder is at fault.
        QTest::newRow("folder with a trailing blank") << "a /b"
                                                      << "mezera nebo tečka na konci názvu";
        QTest::newRow("control character") << "a\tb"
                                           << "řídicí znak";
        QTest::newRow("reserved character") << "a?b"
                                            << "znak ?";
    }
    void portable_names()
    {
        QFETCH(QString, name);
        QFETCH(QString, problem);
        QCOMPARE(portability_problem(name), problem);
    }

    void unpacking()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("a.zip");
        QCOMPARE(write_archive(path, { { "kiv.db", "db" }, { "sub/x.txt", "x" } }), QString());
        const QString out = dir.filePath("out");
        // The target folder does not exist yet, so unpacking has to create it along with sub.
        QCOMPARE(unpack_archive(path, out), QString());
        QFile db(out + "/kiv.db");
        QVERIFY(db.open(QIODevice::ReadOnly));
        QCOMPARE(db.readAll(), QByteArray("db"));
        QVERIFY(QFile::exists(out + "/sub/x.txt"));

        // An entry that would leave the folder refuses the whole archive before any write.
        const QString evil = dir.filePath("evil.zip");
        // From the folder target this name would lead one level up, into dir, which is where the
        // test looks for the file.
        raw_archive(evil, "../escaped.txt");
        const QString target = dir.filePath("target");
        QVERIFY(unpack_archive(evil, target).contains(QStringLiteral("nepřípustný")));
        QVERIFY(!QFile::exists(dir.filePath("escaped.txt")));
        // Not even the target folder may exist: the names are examined before anything is created.
        QVERIFY(!QDir(target).exists());

        // A link is refused the same way, and written neither as a link nor as a file.
        const QString linked = dir.filePath("link.zip");
        raw_archive(linked, "odkaz", true);
        QList<EntryInfo> entries;
        // Checking accepts an archive with a link and only marks the entry. The refusal belongs to
        // unpacking.
        QCOMPARE(check_archive(linked, &entries), QString());
        QCOMPARE(entries.size(), 1);
        QVERIFY(entries[0].link);
        QVERIFY(unpack_archive(linked, target).contains(QStringLiteral("odkaz „odkaz“")));
        QVERIFY(!QDir(target).exists());
        QList<EntryInfo> plain;
        QCOMPARE(check_archive(path, &plain), QString());
        QVERIFY(!plain[0].link && !plain[1].link);
    }

    void in_memory_archive()
    {
        QString error;
        // The fourth member asks for the entry to be stored without compression, and the error
        // comes back through the second argument.
        const QByteArray bytes = build_archive({ { "mimetype", "text/x", {}, true } }, error);
        QVERIFY(error.isEmpty());
        QTemporaryDir dir;
        const QString path = dir.filePath("m.zip");
        write_file(path, bytes);
        QByteArray back;
        QCOMPARE(read_entry(path, "mimetype", back), QString());
        QCOMPARE(back, QByteArray("text/x"));
        // The stored first entry shows its bytes at the fixed place after the local header.
        QCOMPARE(bytes.mid(30, 8), QByteArray("mimetype"));
        // The local header takes 30 bytes and the name 8, so the content starts at 38. It is
        // readable there only while the entry is stored uncompressed and no extra field stands
        // between.
        QCOMPARE(bytes.mid(38, 6), QByteArray("text/x"));
    }
};

QTEST_GUILESS_MAIN(TstZip)
#include "tst_zip.moc"
