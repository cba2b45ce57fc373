/*
 * Checks the file and folder procedures against a real temporary folder: tests for existence,
 * creating, copying, removing and the check whether a file can be written. Small helpers write,
 * read and list files, and one makes a folder undeletable so that failures can be provoked. The
 * slots share the temporary root, which init() empties before each run. A slot that locks a folder
 * has to unlock it before its checks, because a failed check leaves the slot at once. The
 * effective user id comes from a POSIX call, so such a system is needed.
 */
#include "common/file_procedures.h"
#include "tests/support/scripted_message_port.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <unistd.h>

using namespace kiv::common;

namespace {

// QVERIFY leaves just this helper when the file cannot be opened, and the calling slot goes on.
// The parent folders are made first, and an existing file is emptied before the bytes go in.
void write(const QString& path, const QByteArray& bytes = "x")
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A file that cannot be opened gives the same empty result as an empty file, so check existence
// separately where it matters.
QByteArray read(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Lists hidden entries too, as paths relative to the folder. Links to folders appear by name and
// are not entered.
QStringList tree(const QString& folder)
{
    QStringList names;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
        QDirIterator::Subdirectories);
    while (it.hasNext())
        names << QDir(folder).relativeFilePath(it.next());
    // The iterator promises no order, so the names are sorted before they are compared with a
    // fixed list.
    names.sort();
    return names;
}

bool running_as_root()
{
    return ::geteuid() == 0;
}

// Makes a folder's entries undeletable: read-only for a user, immutable for root (where the
// file system allows it). False when neither works here.
bool lock_folder(const QString& folder, bool locked)
{
    // For a normal user, taking away the write right on a folder stops its entries from being
    // deleted. Read and execute stay, so tree() can still list it. Root is not bound by these
    // rights and needs the immutable attribute.
    if (!running_as_root()) {
        const auto read = QFileDevice::ReadOwner | QFileDevice::ExeOwner;
        return QFile::setPermissions(folder, locked ? read : read | QFileDevice::WriteOwner);
    }
    QProcess chattr;
    chattr.start(QStringLiteral("chattr"), { locked ? "+i" : "-i", folder });
    // A missing chattr, a run longer than 5 seconds and a file system that refuses the attribute
    // all end in false, which lets the first caller skip its test.
    return chattr.waitForFinished(5000) && chattr.exitStatus() == QProcess::NormalExit
        && chattr.exitCode() == 0;
}

} // namespace

class TstFileProcedures : public QObject
{
    Q_OBJECT
    QTemporaryDir root;
    QString path(const QString& relative) const { return root.filePath(relative); }

private slots:
    // Qt Test calls this before each slot and before each row of a table, so files of an earlier
    // row cannot change the next one. The folder is made again under the same path, which path()
    // goes on using.
    void init()
    {
        QDir(root.path()).removeRecursively();
        QDir().mkpath(root.path());
    }

    void files_and_folders_exist()
    {
        write(path("a/.skryty"));
        QVERIFY(EXISTFILE(path("a/.skryty")));
        // A folder is not a file, and an empty name is not one either.
        QVERIFY(!EXISTFILE(path("a")));
        QVERIFY(!EXISTFILE(QString()));
        QVERIFY(EXISTPATH(path("a/")));
        QVERIFY(!EXISTPATH(path("a/.skryty")));
        QVERIFY(!EXISTPATH(path("b")));
    }

    void mkd_tells_what_it_did()
    {
        // Both levels are missing and are made in one call; the result "created" stands for the
        // whole path.
        QCOMPARE(MKD(path("nova/podslozka")), mkd::created);
        QVERIFY(QFileInfo(path("nova/podslozka")).isDir());
        QCOMPARE(MKD(path("nova")), mkd::existed);
        // A relative name is resolved against the second argument, not against the current folder
        // of the process.
        QCOMPARE(MKD("relativni", root.path()), mkd::created);
        QVERIFY(QFileInfo(path("relativni")).isDir());
        write(path("soubor"));
        // A plain file stands where a folder would be needed. That is a general failure, kept
        // apart from the missing rights tested below.
        QCOMPARE(MKD(path("soubor/pod")), mkd::failed);
        // Root could create the folder despite the rights, so this part runs just for a normal
        // user.
        if (!running_as_root()) {
            QDir().mkpath(path("zamcena"));
            QFile::setPermissions(path("zamcena"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
            QCOMPARE(MKD(path("zamcena/x")), mkd::access_denied);
            QFile::setPermissions(path("zamcena"),
                QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        }
    }

    void a_folder_is_copied_with_its_sub_folders()
    {
        write(path("zdroj/A.TXT"), "a");
        write(path("zdroj/.skryty"), "h");
        write(path("zdroj/POD/B.TXT"), "b");
        write(path("cil/a.txt"), "staré");
        // The third argument takes the sub-folders along and the fourth turns names to lower case:
        // A.TXT lands on the existing a.txt and replaces its content, and POD becomes pod.
        QVERIFY(COPYDIRECTORY(path("zdroj"), path("cil"), true, true));
        QCOMPARE(tree(path("cil")), QStringList({ ".skryty", "a.txt", "pod", "pod/b.txt" }));
        QCOMPARE(read(path("cil/a.txt")), QByteArray("a"));
        // Without sub-folders POD is left out, and without the fourth argument the names keep
        // their case.
        QVERIFY(COPYDIRECTORY(path("zdroj"), path("plochy"), false));
        QCOMPARE(tree(path("plochy")), QStringList({ ".skryty", "A.TXT" }));
        QVERIFY(!COPYDIRECTORY(path("neni"), path("x")));
        // Into itself: refused before anything is made.
        QVERIFY(!COPYDIRECTORY(path("zdroj"), path("zdroj/POD/kopie")));
        QVERIFY(!COPYDIRECTORY(path("zdroj"), path("zdroj")));
        QVERIFY(!QFileInfo::exists(path("zdroj/POD/kopie")));
    }

    void a_folder_is_removed_depth_first()
    {
        write(path("pryc/a.txt"));
        write(path("pryc/pod/.b"));
        write(path("venku/zustane.txt"));
        // A link inside goes as a link; what it points to stays.
        QVERIFY(QFile::link(path("venku"), path("pryc/odkaz")));
        // With false the folder is emptied but stays, which is why the next call can still remove
        // it. Once it is gone, a further call reports false.
        QVERIFY(REMOVEDIRECTORYALL(path("pryc"), false));
        QVERIFY(tree(path("pryc")).isEmpty());
        QVERIFY(QFile::exists(path("venku/zustane.txt")));
        QVERIFY(REMOVEDIRECTORYALL(path("pryc")));
        QVERIFY(!QFileInfo::exists(path("pryc")));
        QVERIFY(!REMOVEDIRECTORYALL(path("pryc")));
    }

    void a_failed_removal_is_reported()
    {
        write(path("drzi/a/1.txt"));
        write(path("drzi/b/2.txt"));
        write(path("drzi/c/3.txt"));
        if (!lock_folder(path("drzi/b"), true))
            QSKIP("no way to make a folder undeletable here");
        const bool removed = REMOVEDIRECTORYALL(path("drzi"));
        // The listing is taken while the folder is still locked, then the lock is lifted, and the
        // checks come last. A check that failed earlier would leave a folder that init() cannot
        // clear.
        const QStringList left = tree(path("drzi"));
        lock_folder(path("drzi/b"), false);
        QVERIFY(!removed);
        // It stopped at the first file it could not delete; the later entries stay.
        QCOMPARE(left, QStringList({ "b", "b/2.txt", "c", "c/3.txt" }));
        // Emptied, but the folder itself cannot go: its parent keeps its entries.
        write(path("ro/vnitrni/x"));
        lock_folder(path("ro"), true);
        // Here the parent is locked and not the folder itself: x inside can be deleted, but taking
        // "vnitrni" out of "ro" cannot work, so the result is false with the folder empty.
        const bool removed_itself = REMOVEDIRECTORYALL(path("ro/vnitrni"));
        lock_folder(path("ro"), false);
        QVERIFY(!removed_itself);
        QVERIFY(tree(path("ro/vnitrni")).isEmpty());
    }

    void files_are_copied_whole_data()
    {
        QTest::addColumn<QString>("procedure");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("read_only_target");
        QTest::addColumn<bool>("result");
        QTest::newRow("FCOPYFILE") << "FCOPYFILE" << QByteArray("obsah") << false << true;
        QTest::newRow("FCOPYFILE of an empty file") << "FCOPYFILE" << QByteArray() << false << true;
        QTest::newRow("SCOPYFILE") << "SCOPYFILE" << QByteArray("obsah") << false << true;
        // SCOPYFILE reports an empty source as a failure, whereas FCOPYFILE copies it as a
        // success.
        QTest::newRow("SCOPYFILE of an empty file")
            << "SCOPYFILE" << QByteArray() << false << false;
        QTest::newRow("API_COPYFILE over a file")
            << "API_COPYFILE" << QByteArray("nový") << false << true;
        QTest::newRow("API_COPYFILE keeps a read-only target")
            << "API_COPYFILE" << QByteArray("nový") << true << false;
        // The exclamation mark is no part of a name: the slot below turns it into the third
        // argument, which allows a read-only target to be replaced.
        QTest::newRow("API_COPYFILE told to replace it")
            << "API_COPYFILE!" << QByteArray("nový") << true << true;
    }
    void files_are_copied_whole()
    {
        QFETCH(QString, procedure);
        QFETCH(QByteArray, content);
        QFETCH(bool, read_only_target);
        QFETCH(bool, result);
        write(path("zdroj.bin"), content);
        write(path("cil.bin"), "staré");
        if (read_only_target)
            QFile::setPermissions(path("cil.bin"), QFileDevice::ReadOwner);
        bool done = false;
        if (procedure == "FCOPYFILE")
            done = FCOPYFILE(path("zdroj.bin"), path("cil.bin"));
        else if (procedure == "SCOPYFILE")
            done = SCOPYFILE(path("zdroj.bin"), path("cil.bin"));
        else
            done = API_COPYFILE(path("zdroj.bin"), path("cil.bin"), procedure.endsWith(u'!'));
        QCOMPARE(done, result);
        // A refused copy must leave the old content in place. SCOPYFILE is excepted when it fails:
        // the state of its target is then not checked.
        if (procedure != "SCOPYFILE" || result)
            QCOMPARE(read(path("cil.bin")), result ? content : QByteArray("staré"));
        // A missing source must not leave an empty target behind.
        QVERIFY(!FCOPYFILE(path("neni.bin"), path("cil2.bin")));
        QVERIFY(!QFileInfo::exists(path("cil2.bin")));
        QVERIFY(API_DELETEFILE(path("zdroj.bin")));
        QVERIFY(!API_DELETEFILE(path("zdroj.bin")));
    }

    void a_file_ready_for_writing_is_told_data()
    {
        QTest::addColumn<bool>("exists");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("ready");
        QTest::newRow("ready") << true << QByteArray("data") << true;
        QTest::newRow("missing") << false << QByteArray() << false;
        // Told by its rights, never opened here (a session may hold it).
        QTest::newRow("a database file")
            << true << QByteArray("SQLite format 3\0", 16) + QByteArray(100, '\0') << true;
    }
    void a_file_ready_for_writing_is_told()
    {
        QFETCH(bool, exists);
        QFETCH(QByteArray, content);
        QFETCH(bool, ready);
        if (exists)
            write(path("vystup.txt"), content);
        kiv::testing::ScriptedMessagePort port;
        port.answer(MessageAnswer::ok);
        // With true the outcome is also told in a box that closes after 2 seconds, and a failure
        // beeps once.
        QCOMPARE(TESTFILEREADY(path("vystup.txt"), true, port), ready);
        QCOMPARE(port.unexpected(), QStringList());
        const auto box = port.boxes().at(0);
        QCOMPARE(box.text,
            QStringLiteral("Otevření souboru: %1 %2")
                .arg(path("vystup.txt"), ready ? "bylo úspěšné." : "se nezdařilo!"));
        QCOMPARE(box.title, QStringLiteral("Info - TestFileReady()"));
        QCOMPARE(box.timeout_seconds, 2);
        QCOMPARE(port.beeps(), ready ? 0 : 1);
        // The check must not empty or change the file it asks about.
        if (exists)
            QCOMPARE(read(path("vystup.txt")), content);
        // With false the answer is the same but silent: the box count below stays at the one from
        // the first call.
        QCOMPARE(TESTFILEREADY(path("vystup.txt"), false, port), ready);
        QCOMPARE(port.boxes().size(), size_t(1));
    }
};

QTEST_GUILESS_MAIN(TstFileProcedures)
#include "tst_file_procedures.moc"
