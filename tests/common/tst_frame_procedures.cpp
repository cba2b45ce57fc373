/*
 * Checks the computer name taken from a machine identification, the storing and checking of the
 * administrator password, and the start of a desktop calculator. The password and calculator tests
 * work in a temporary installation of their own, so no setting or program carries over from one to
 * another. Message boxes go to a scripted port that records them, which lets a test prove that a
 * box was shown or that none was. Programs are replaced by shell scripts that leave a marker file.
 */
#include "common/admin_password.h"
#include "common/calculator.h"
#include "common/pc_machine.h"
#include "tests/support/scripted_message_port.h"
#include "tests/support/temp_installation.h"

#include <QFile>
#include <QSettings>
#include <QTest>

using namespace kiv;
using namespace kiv::common;

class TstFrameProcedures : public QObject
{
    Q_OBJECT
private slots:
    void computer_part_of_the_machine_identification_data()
    {
        QTest::addColumn<QString>("identification");
        QTest::addColumn<QString>("computer");
        QTest::newRow("computer and user") << "PC12#novak"
                                           << "PC12";
        QTest::newRow("without hash, trimmed") << "  PC12  "
                                               << "PC12";
        QTest::newRow("blanks around") << " MZDY-1#jana "
                                       << "MZDY-1";
        // The cut is made at the first hash, so the rest, including a further hash, is ignored.
        QTest::newRow("second hash") << "A#b#c"
                                     << "A";
        QTest::newRow("empty") << ""
                               << "";
    }
    void computer_part_of_the_machine_identification()
    {
        QFETCH(QString, identification);
        QFETCH(QString, computer);
        QCOMPARE(computer_part(identification), computer);
    }

    void admin_password_is_checked_against_its_hash_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("same") << "Tajne9" << true;
        QTest::newRow("trailing blanks ignored") << "Tajne9   " << true;
        QTest::newRow("leading blank counts") << " Tajne9" << false;
        QTest::newRow("case counts") << "tajne9" << false;
        QTest::newRow("longer") << "Tajne99" << false;
        QTest::newRow("prefix") << "Tajne" << false;
        // An empty text is what the check receives when the password box is cancelled, and it must
        // not be accepted.
        QTest::newRow("cancelled box") << "" << false;
    }
    void admin_password_is_checked_against_its_hash()
    {
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        testing::TempInstallation inst;
        // The password is stored with a trailing blank, yet the row "same" types it without one.
        // Trailing blanks are thus dropped on storing as well as on checking; otherwise the two
        // hashes could not agree.
        QVERIFY(store_admin_password(inst.program_folder(), "Tajne9 "));
        QCOMPARE(check_admin_password(inst.program_folder(), typed), accepted);
    }

    void only_the_hash_is_stored()
    {
        testing::TempInstallation inst;
        QVERIFY(!admin_password_is_set(inst.program_folder()));
        QVERIFY(store_admin_password(inst.program_folder(), "Kl1c"));
        QVERIFY(admin_password_is_set(inst.program_folder()));
        QFile file(installation_settings_file(inst.program_folder()));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The raw bytes of the file are searched, not one setting, so the plain password would be
        // found under any key.
        const QByteArray content = file.readAll();
        QVERIFY(!content.contains("Kl1c"));
        // An encoded Argon2 hash starts with this mark, followed by its variant, parameters and
        // salt.
        QVERIFY(content.contains("$argon2"));
        // A second installation with the same password gets another salt.
        testing::TempInstallation other;
        QVERIFY(store_admin_password(other.program_folder(), "Kl1c"));
        const QSettings a(installation_settings_file(inst.program_folder()), QSettings::IniFormat);
        const QSettings b(installation_settings_file(other.program_folder()), QSettings::IniFormat);
        QVERIFY(a.value("admin/password_hash") != b.value("admin/password_hash"));
    }

    // With no hash stored even the empty text is refused, so a missing setting never counts as an
    // empty password.
    void no_password_set_refuses_every_text()
    {
        testing::TempInstallation inst;
        QVERIFY(!check_admin_password(inst.program_folder(), ""));
        QVERIFY(!check_admin_password(inst.program_folder(), "admin"));
    }

    void unusable_passwords_are_not_stored_data()
    {
        QTest::addColumn<QString>("password");
        QTest::newRow("empty") << "";
        QTest::newRow("blanks only") << "   ";
        QTest::newRow("ten characters") << "0123456789";
    }
    // A refused password makes the call return false and leaves the setting absent. Blanks only
    // count as empty because trailing blanks are dropped.
    void unusable_passwords_are_not_stored()
    {
        QFETCH(QString, password);
        testing::TempInstallation inst;
        QVERIFY(!store_admin_password(inst.program_folder(), password));
        QVERIFY(!admin_password_is_set(inst.program_folder()));
    }

    void a_damaged_setting_matches_nothing()
    {
        testing::TempInstallation inst;
        QSettings settings(installation_settings_file(inst.program_folder()), QSettings::IniFormat);
        // The plain password stands where a hash belongs. Typing the same text must still fail,
        // which shows that the setting is never compared as plain text.
        settings.setValue("admin/password_hash", "Tajne9");
        // QSettings delays its writing, so the value is forced to disk before the check reads it.
        settings.sync();
        QVERIFY(!check_admin_password(inst.program_folder(), "Tajne9"));
    }

    void calculator_missing_gives_the_message()
    {
        testing::TempInstallation inst;
        testing::ScriptedMessagePort port;
        port.answer(MessageAnswer::ok);
        // The folders to search are passed in. Naming one in which the test puts no program keeps
        // the result independent of the calculators installed on the machine.
        KALKULACKA(port, { inst.path("empty") });
        QCOMPARE(port.boxes().size(), size_t(1));
        const MessageRequest box = port.boxes().at(0);
#ifndef Q_OS_WIN
        // Outside Windows the box names the programs that were looked for, in this order. The
        // title, icon and button are the same on each platform.
        QCOMPARE(box.text,
            QStringLiteral("V systému není nainstalován program Kalkulačka.\nHledány byly programy: "
                           "gnome-calculator, kcalc, qalculate-qt, qalculate-gtk, galculator, "
                           "mate-calc, xcalc."));
#endif
        QCOMPARE(box.title, QStringLiteral("Kalkulačka"));
        QCOMPARE(box.icon, MessageIcon::stop);
        QCOMPARE(box.buttons, MessageButtons::ok);
        QCOMPARE(port.beeps(), 0);
    }

    void calculator_found_is_started_without_a_word()
    {
#ifdef Q_OS_WIN
        QSKIP("the desktop calculators are looked for elsewhere");
#else
        testing::TempInstallation inst;
        const QString marker = inst.path("started");
        // A blank in the folder name must not split the program's path.
        const QString program = inst.path("my bin/qalculate-gtk");
        inst.write_file("my bin/qalculate-gtk", "#!/bin/sh\necho $# > '" + marker.toUtf8() + "'\n");
        // The file is written as plain data; without the execute right it could not be started as
        // a program.
        QFile(program).setPermissions(QFile(program).permissions() | QFileDevice::ExeOwner);
        testing::ScriptedMessagePort port;
        KALKULACKA(port, { inst.path("my bin") });
        // The script writes how many arguments it was handed.
        const auto written = [&marker] {
            // Until the script has created the marker, opening fails and an empty array is
            // returned, which keeps the comparison below trying.
            QFile ran(marker);
            return ran.open(QIODevice::ReadOnly) ? ran.readAll() : QByteArray();
        };
        // The calculator runs in its own process, so the marker may appear after the call has
        // returned. "0" means that the path with a blank arrived whole and no part of it became an
        // argument.
        QTRY_COMPARE(written(), QByteArray("0\n"));
        QCOMPARE(port.boxes().size(), size_t(0));
#endif
    }

    void calculator_starts_without_waiting_and_twice()
    {
#ifdef Q_OS_WIN
        QSKIP("the desktop calculators are looked for elsewhere");
#endif
        testing::TempInstallation inst;
        const QString marker = inst.path("started");
        // Each run appends one line and then sleeps for a second, so the first copy is normally
        // still running when the second is started.
        const QString program = inst.write_file(
            "bin/xcalc", "#!/bin/sh\necho run >> '" + marker.toUtf8() + "'\nsleep 1\n");
        QFile::setPermissions(
            program, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        testing::ScriptedMessagePort port;
        KALKULACKA(port, { inst.path("bin") });
        KALKULACKA(port, { inst.path("bin") });
        // Neither call may show a box or beep, and a calculator that is already open is no reason
        // to refuse another.
        QVERIFY(port.events().empty());
        auto runs = [&] {
            QFile file(marker);
            return file.open(QIODevice::ReadOnly) ? file.readAll().count("run") : 0;
        };
        // The two scripts write in their own time, so the count is polled until both lines are
        // there.
        QTRY_COMPARE(runs(), 2);
    }
};

QTEST_GUILESS_MAIN(TstFrameProcedures)
#include "tst_frame_procedures.moc"
