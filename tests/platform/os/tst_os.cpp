/*
 * Exercises the operating-system helpers: the working folders below the drive C root, the guard
 * that lets one copy of the program run, file versions and dates, the search for a calculator, and
 * the argument handed to the opener. Tests that touch files build a temporary installation of
 * their own and write their fixtures into it. Building one also redirects the drive C root, which
 * is state shared by the os functions, so the check of the default root has to come before it. The
 * guard tests depend on order in the same way: the first copy must claim its name before a second
 * one asks.
 */
#include "platform/os/drive_c.h"
#include "platform/os/file_version.h"
#include "platform/os/shell.h"
#include "platform/os/single_instance.h"
#include "tests/support/temp_installation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QSysInfo>
#include <QTest>

using namespace kiv;
using kiv::os::DriveCFolder;

namespace {

// Taken from the program's own list and in its order, so the check that the folders exist follows
// a change of the list by itself, while the spelling test then fails until its literal list is
// adapted.
QStringList folder_names()
{
    QStringList names;
    for (DriveCFolder folder : os::drive_c_folders)
        names << os::drive_c_folder_name(folder);
    return names;
}

// QVERIFY returns from this helper alone; a file that cannot be opened is recorded as a failure,
// but the calling test runs on.
void make_executable(const QString& path)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\nexit 0\n");
    file.close();
    // The execute bits are added to the permissions the file already has. Without them
    // find_calculator would not count the file as a program.
    file.setPermissions(file.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser);
}

} // namespace

class TstOs : public QObject
{
    Q_OBJECT
private slots:
    void folder_names_keep_their_spelling()
    {
        // The last two names are in lower case, unlike the rest; on a file system that tells case
        // apart another spelling would be another folder.
        QCOMPARE(folder_names(),
            QStringList({ "DNXW_DOC", "DNXW_HTML", "DNXW_PDF", "DNXW_XLS", "DNXW_RTF", "DNXW_TEMP",
                "dnxw_ods", "dnxw_odt" }));
    }

    void root_defaults_to_home_and_follows_the_override()
    {
        // A null root drops the override, so the built-in default shows whatever root was set
        // before.
        os::set_drive_c_root(QString());
#ifdef Q_OS_WIN
        QCOMPARE(os::drive_c_root(), QStringLiteral("C:/"));
#else
        QCOMPARE(os::drive_c_root(), QDir::homePath());
#endif
        testing::TempInstallation inst;
        QCOMPARE(os::drive_c_folder(DriveCFolder::temp), inst.drive_c() + "/DNXW_TEMP");
        // Only the bare name of a file is used: nothing lands outside the root.
        QCOMPARE(os::drive_c_file("../../nepo.XML"), inst.drive_c() + "/nepo.XML");
    }

    void folders_are_created_and_existing_ones_are_no_error()
    {
        testing::TempInstallation inst;
        // One folder exists beforehand, and the second call further down finds the whole set in
        // place; both calls must still return 0.
        QDir().mkpath(inst.drive_c() + "/DNXW_PDF");
        QCOMPARE(os::create_drive_c_folders(), 0);
        for (const QString& name : folder_names())
            QVERIFY2(QFileInfo(inst.drive_c() + "/" + name).isDir(), qPrintable(name));
        QCOMPARE(os::create_drive_c_folders(), 0);
    }

    void a_folder_that_cannot_be_made_is_passed_over()
    {
        testing::TempInstallation inst;
        // A file where the folder should be.
        inst.write_file("c/DNXW_HTML");
        // The result counts the folders that could not be made. DNXW_HTML is second in the list
        // and dnxw_odt last, so finding the latter shows that the loop went on after the failure.
        QCOMPARE(os::create_drive_c_folders(), 1);
        QVERIFY(QFileInfo(inst.drive_c() + "/dnxw_odt").isDir());
    }

    void temp_folder_loses_its_files_but_keeps_sub_folders()
    {
        testing::TempInstallation inst;
        os::create_drive_c_folders();
        inst.write_file("c/DNXW_TEMP/a.idx");
        inst.write_file("c/DNXW_TEMP/.hidden");
        const QString read_only = inst.write_file("c/DNXW_TEMP/ro.tmp");
        // On Windows a read-only file cannot be deleted until that attribute is cleared, whereas
        // on Unix the rights of the folder decide. The result must be 0 on both.
        QFile::setPermissions(read_only, QFileDevice::ReadOwner);
        inst.write_file("c/DNXW_TEMP/sub/keep.txt");
        QCOMPARE(os::empty_temp_folder(), 0);
        const QDir temp(inst.drive_c() + "/DNXW_TEMP");
        // QDir leaves hidden files out unless asked, so without these filters a surviving
        // ".hidden" would go unnoticed.
        QCOMPARE(temp.entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList());
        QVERIFY(QFileInfo::exists(inst.drive_c() + "/DNXW_TEMP/sub/keep.txt"));
    }

    void missing_temp_folder_is_no_error()
    {
        testing::TempInstallation inst;
        QCOMPARE(os::empty_temp_folder(), 0);
    }

    void second_copy_finds_the_first_and_asks_it_to_raise()
    {
        testing::TempInstallation inst;
        // Held by pointer so that the first copy can be ended in the middle of the test, before
        // the third one asks.
        auto first = std::make_unique<os::SingleInstance>("KIV", inst.instance_folder());
        QVERIFY(first->FIRSTINSTANCE());
        // The spy must be connected before the request goes out, or the signal could be missed.
        QSignalSpy raised(first.get(), &os::SingleInstance::raise_requested);

        os::SingleInstance second("KIV", inst.instance_folder());
        QVERIFY(!second.FIRSTINSTANCE());
        QVERIFY(second.request_raise());
        // The request reaches the first copy through the event loop, which QTRY_COMPARE keeps
        // running until the count is 1 or its time is up; a plain QCOMPARE could look too early.
        QTRY_COMPARE(raised.count(), 1);

        // Once the first copy has ended, the next start is a first copy again.
        first.reset();
        os::SingleInstance third("KIV", inst.instance_folder());
        QVERIFY(third.FIRSTINSTANCE());
    }

    void guards_of_other_names_do_not_meet()
    {
        testing::TempInstallation inst;
        os::SingleInstance a("KIV", inst.instance_folder());
        // Both guards use the same folder, so the name alone has to keep them apart.
        os::SingleInstance b("OTHER", inst.instance_folder());
        QVERIFY(a.FIRSTINSTANCE());
        QVERIFY(b.FIRSTINSTANCE());
    }

    void lock_left_by_a_dead_copy_is_taken_over()
    {
        testing::TempInstallation inst;
        os::SingleInstance guard("KIV", inst.instance_folder());
        // The lock file of a process that no longer runs on this computer.
        QFile stale(guard.lock_file());
        QVERIFY(stale.open(QIODevice::WriteOnly));
        // The lock bears this computer's name because whether a process still runs can be told
        // only on the machine it belongs to. The file is written after the guard exists, which
        // supplies the path, and before FIRSTINSTANCE.
        stale.write("2147483000\nwkiv\n" + QSysInfo::machineHostName().toUtf8() + "\n");
        stale.close();
        QVERIFY(guard.FIRSTINSTANCE());
    }

    void nobody_listening_is_no_error()
    {
        testing::TempInstallation inst;
        os::SingleInstance lone("KIV", inst.instance_folder());
        // FIRSTINSTANCE was not called, so there is no first copy to answer; the request must come
        // back with false.
        QVERIFY(!lone.request_raise(200));
    }

    void version_of_the_running_program_comes_from_the_build_data()
    {
        QTest::addColumn<int>("element");
        QTest::addColumn<QString>("entry");
        QTest::newRow("file version") << 4 << "1.0.0.1";
        // An element outside the range falls back to the file version, so 0 and 16 give the same
        // text as 4. Element 2 lies inside the range but has no value and gives an empty text
        // instead of the fallback.
        QTest::newRow("below range counts as 4") << 0 << "1.0.0.1";
        QTest::newRow("above range counts as 4") << 16 << "1.0.0.1";
        QTest::newRow("product name") << 10 << "KIV";
        QTest::newRow("product version") << 11 << "1.0.0.1";
        QTest::newRow("entry not held") << 2 << "";
    }
    void version_of_the_running_program_comes_from_the_build()
    {
        QFETCH(int, element);
        QFETCH(QString, entry);
        QCOMPARE(os::GETFILEVERSION(QCoreApplication::applicationFilePath(), element), entry);
    }

    void other_and_missing_files_have_no_version()
    {
        testing::TempInstallation inst;
        // The file exists but is not the running program, so the build data must not be reported
        // for it.
        QCOMPARE(os::GETFILEVERSION(inst.write_file("kiv/wkiv")), QString());
        QCOMPARE(os::GETFILEVERSION(inst.path("kiv/none")), QString());
        QCOMPARE(os::GETFILEVERSION(QString()), QString());
        QVERIFY(!os::file_modified(inst.path("kiv/none")).isValid());
        QVERIFY(os::file_modified(QCoreApplication::applicationFilePath()).isValid());
    }

    void calculator_is_found_in_order_of_preference()
    {
#ifdef Q_OS_WIN
        QSKIP("the desktop calculators are looked for elsewhere");
#endif
        testing::TempInstallation inst;
        const QString bin = inst.path("bin");
        QDir().mkpath(bin);
        QCOMPARE(os::find_calculator({ bin }), QString());
        make_executable(bin + "/xcalc");
        QCOMPARE(os::find_calculator({ bin }), bin + "/xcalc");
        // The folder now holds both programs and kcalc wins although xcalc was there first: the
        // order of preference decides, not the age of the files.
        make_executable(bin + "/kcalc");
        QCOMPARE(os::find_calculator({ bin }), bin + "/kcalc");
        // A file that is not executable is no program.
        inst.write_file("bin/gnome-calculator");
        QCOMPARE(os::find_calculator({ bin }), bin + "/kcalc");
    }

    void opener_gets_addresses_as_they_are_and_paths_as_file_urls_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("argument");
        const QString cwd = QDir::currentPath();
        QTest::newRow("web page") << "https://example.org/help.html"
                                  << "https://example.org/help.html";
        QTest::newRow("blanks around") << "  http://example.org  "
                                       << "http://example.org";
        QTest::newRow("absolute path") << "/opt/help/whelp_kiv.doc"
                                       << "file:///opt/help/whelp_kiv.doc";
        QTest::newRow("path with a blank") << "/opt/my help/a.doc"
                                           << "file:///opt/my%20help/a.doc";
        QTest::newRow("looks like an option") << "-x"
                                              << "file://" + cwd + "/-x";
    }
    void opener_gets_addresses_as_they_are_and_paths_as_file_urls()
    {
        QFETCH(QString, target);
        QFETCH(QString, argument);
        QCOMPARE(os::opener_argument(target), argument);
    }
};

QTEST_GUILESS_MAIN(TstOs)
#include "tst_os.moc"
