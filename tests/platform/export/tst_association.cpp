// The program registered for a file type: `asociuj`, `IsExistAsociation`, and the desktop
// lookup through xdg-mime and desktop entries (with a stand-in xdg-mime script).
#include "platform/export/association.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace kiv::exportkit;

namespace {

// Checks how the program that opens a file type is found, first with a lookup whose answers a test
// fills in by hand, then with DesktopAssociations driven by a shell script in a temporary folder.
// A lookup gives the raw open command for an extension, program_of_open_command cuts the program
// out of such a command, and asociuj and IsExistAsociation turn a lookup's answer into a result
// with an optional notice. Notices come back as data, so their texts are compared without showing
// anything. The fake also records the extensions it was asked for, which lets a test prove that no
// lookup took place.
class FakeLookup final : public AssociationLookup
{
public:
    QHash<QString, QString> commands;
    // Mutable because open_command is const in the interface and still has to record the call.
    mutable QStringList asked;
    QString open_command(const QString& extension) const override
    {
        asked.append(extension);
        // QHash::value gives an empty string for a key that is not there, so an extension without
        // an entry reads as having no command.
        return commands.value(extension);
    }
};

// Creates the parent folders first, so a path such as applications/kiv/view.desktop works in an
// empty temporary folder. A failed open is recorded by QVERIFY, which returns from this helper and
// not from the calling test.
void write_file(const QString& path, const QByteArray& bytes, bool executable = false)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    // The execute bits are added to the present permissions, so the file stays readable; a shell
    // script needs both to run.
    if (executable)
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser);
}

} // namespace

class TstAssociation : public QObject
{
    Q_OBJECT

private slots:
    void program_of_open_command_data();
    void program_of_open_command();
    void asociuj_gives_the_program_or_tells_its_absence();
    void is_exist_asociation();
    void mime_types_data();
    void mime_types();
    void desktop_lookup_without_xdg_mime_finds_nothing();
    void desktop_lookup_follows_xdg_mime_to_the_desktop_entry();
};

// Quotes around a program are dropped while blanks inside them stay; arguments such as %1 or %U
// are cut off, letter case is kept and outer blanks are trimmed.
void TstAssociation::program_of_open_command_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("program");
    QTest::newRow("quoted path with arguments")
        << QStringLiteral("\"C:\\Program Files\\Reader\\AcroRd32.exe\" \"%1\"")
        << QStringLiteral("C:\\Program Files\\Reader\\AcroRd32.exe");
    QTest::newRow("bare path, upper case") << QStringLiteral("C:\\WINDOWS\\NOTEPAD.EXE %1")
                                           << QStringLiteral("C:\\WINDOWS\\NOTEPAD.EXE");
    QTest::newRow("desktop command") << QStringLiteral("evince %U") << QStringLiteral("evince");
    QTest::newRow("quoted desktop command") << QStringLiteral("\"/opt/my viewer/bin/view\" %f")
                                            << QStringLiteral("/opt/my viewer/bin/view");
    QTest::newRow("program alone") << QStringLiteral("  okular  ") << QStringLiteral("okular");
}

void TstAssociation::program_of_open_command()
{
    QFETCH(QString, command);
    // The full qualification is needed: inside this slot the bare name would find the slot itself,
    // which takes no argument.
    QTEST(kiv::exportkit::program_of_open_command(command), "program");
}

void TstAssociation::asociuj_gives_the_program_or_tells_its_absence()
{
    FakeLookup lookup;
    lookup.commands.insert(QStringLiteral("pdf"), QStringLiteral("\"C:\\A\\Reader.exe\" \"%1\""));

    AssociationAnswer a = asociuj(lookup, QStringLiteral("pdf"));
    QCOMPARE(a.program, QStringLiteral("C:\\A\\Reader.exe"));
    QVERIFY(!a.notice);

    a = asociuj(lookup, QStringLiteral("xyz"));
    QVERIFY(a.program.isEmpty());
    // QVERIFY leaves the test when the notice is absent, so the dereferences below it are reached
    // with a value. The text shows the extension with a dot and in capitals: xyz becomes .XYZ.
    QVERIFY(a.notice);
    QCOMPARE(a.notice->text, QStringLiteral("Nie sú dostupné informácie pre koncovku .XYZ"));
    QCOMPARE(a.notice->title, QStringLiteral("OZNAM"));
    QCOMPARE(a.notice->icon, NoticeIcon::stop);

    // With false as the third argument a missing program is still an empty answer, but without a
    // notice.
    a = asociuj(lookup, QStringLiteral("xyz"), false);
    QVERIFY(a.program.isEmpty());
    QVERIFY(!a.notice);

    // Called without arguments, asociuj answers with a notice showing its syntax.
    a = asociuj();
    QVERIFY(a.program.isEmpty());
    QCOMPARE(a.notice->text, QStringLiteral("cesta_k = asociuj('file.pdf'[,.T.])"));
    QCOMPARE(a.notice->title, QStringLiteral("SYNTAX"));
    QCOMPARE(a.notice->icon, NoticeIcon::stop);
}

void TstAssociation::is_exist_asociation()
{
    FakeLookup lookup;
    lookup.commands.insert(QStringLiteral("pdf"), QStringLiteral("evince %U"));
    PresenceAnswer p = IsExistAsociation(lookup, QStringLiteral("pdf"), QStringLiteral("KIV"));
    QVERIFY(p.present);
    QVERIFY(!p.notice);
    // The lookup never tells the user itself.
    p = IsExistAsociation(lookup, QStringLiteral("doc"), QStringLiteral("KIV"));
    QVERIFY(!p.present);
    QVERIFY(!p.notice);

    // Cleared because the calls above may have left entries; the list staying empty then proves
    // that an empty extension is refused before the lookup is asked. The last argument comes back
    // as the notice's title.
    lookup.asked.clear();
    p = IsExistAsociation(lookup, QString(), QStringLiteral("KIV v. 1.0 - /opt/kiv"));
    QVERIFY(!p.present);
    QVERIFY(lookup.asked.isEmpty());
    QCOMPARE(p.notice->text, QStringLiteral("Nebyla zadána přípona!"));
    QCOMPARE(p.notice->title, QStringLiteral("KIV v. 1.0 - /opt/kiv"));
    QCOMPARE(p.notice->icon, NoticeIcon::stop);
    QCOMPARE(p.notice->timeout_seconds, 5);
    QVERIFY(p.notice->beep);
}

// A leading dot and capitals make no difference to the type. An extension that is not a plain one
// gives an empty type; a null and an empty QString compare equal, so QString() covers both.
void TstAssociation::mime_types_data()
{
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QString>("mime");
    QTest::newRow("pdf") << QStringLiteral("pdf") << QStringLiteral("application/pdf");
    QTest::newRow("with dot, upper case")
        << QStringLiteral(".PDF") << QStringLiteral("application/pdf");
    QTest::newRow("doc") << QStringLiteral("doc") << QStringLiteral("application/msword");
    QTest::newRow("htm") << QStringLiteral("htm") << QStringLiteral("text/html");
    QTest::newRow("xlsx") << QStringLiteral("xlsx")
                          << QStringLiteral("application/vnd.openxmlformats-officedocument."
                                            "spreadsheetml.sheet");
    QTest::newRow("not a plain extension") << QStringLiteral("p;df") << QString();
    QTest::newRow("option-like") << QStringLiteral("--help") << QString();
}

void TstAssociation::mime_types()
{
    QFETCH(QString, extension);
    QTEST(mime_type_for_extension(extension), "mime");
}

void TstAssociation::desktop_lookup_without_xdg_mime_finds_nothing()
{
    QTemporaryDir dir;
    // The tool's path names a file that is not created in the empty folder, so it cannot be
    // started; the lookup has to answer with an empty command.
    DesktopAssociations lookup(
        { dir.filePath(QStringLiteral("no-xdg-mime")), { dir.path() }, 2000 });
    QVERIFY(lookup.open_command(QStringLiteral("pdf")).isEmpty());
    QVERIFY(!IsExistAsociation(lookup, QStringLiteral("pdf")).present);
}

void TstAssociation::desktop_lookup_follows_xdg_mime_to_the_desktop_entry()
{
#ifdef Q_OS_WIN
    QSKIP("the registry answers on Windows");
#else
    QTemporaryDir dir;
    // Answers only the exact fixed argument list, like the real tool; the answer for html
    // tries to lead outside the application folders.
    const QString script = dir.filePath(QStringLiteral("xdg-mime"));
    // A type without a branch, such as the one for odt, prints nothing and still exits with 0, so
    // the odt checks below cover an empty answer from a tool that succeeded.
    write_file(script,
        "#!/bin/sh\n"
        "[ \"$1\" = query ] && [ \"$2\" = default ] || exit 1\n"
        "case \"$3\" in\n"
        "  application/pdf) echo kiv-view.desktop ;;\n"
        "  application/msword) echo org.kiv.Writer.desktop ;;\n"
        "  text/html) echo ../../evil.desktop ;;\n"
        "esac\n",
        true);
    const QString apps = dir.filePath(QStringLiteral("applications"));
    // The id kiv-view.desktop has to lead to kiv/view.desktop, a dash standing for a subfolder.
    // The action group comes first with its own Exec, so a reader taking the first Exec line would
    // answer "wrong".
    write_file(QDir(apps).filePath(QStringLiteral("kiv/view.desktop")),
        "[Desktop Action New]\nExec=wrong\n[Desktop Entry]\nName=View\n"
        "Exec=\"/opt/kiv view/bin/view\" %U\n");
    write_file(QDir(apps).filePath(QStringLiteral("org.kiv.Writer.desktop")),
        "[Desktop Entry]\nExec=kivwriter --doc %f\n");
    write_file(dir.filePath(QStringLiteral("evil.desktop")), "[Desktop Entry]\nExec=evil\n");

    DesktopAssociations lookup({ script, { apps }, 5000 });
    // The lookup returns the Exec value as written, quotes and %U included; asociuj then reduces
    // it to the bare path.
    QCOMPARE(lookup.open_command(QStringLiteral("pdf")),
        QStringLiteral("\"/opt/kiv view/bin/view\" %U"));
    QCOMPARE(
        asociuj(lookup, QStringLiteral("pdf")).program, QStringLiteral("/opt/kiv view/bin/view"));
    QCOMPARE(asociuj(lookup, QStringLiteral("doc")).program, QStringLiteral("kivwriter"));
    QVERIFY(lookup.open_command(QStringLiteral("htm")).isEmpty());
    QVERIFY(lookup.open_command(QStringLiteral("odt")).isEmpty());
    QVERIFY(IsExistAsociation(lookup, QStringLiteral("pdf")).present);
    QVERIFY(!IsExistAsociation(lookup, QStringLiteral("odt")).present);
#endif
}

QTEST_GUILESS_MAIN(TstAssociation)
#include "tst_association.moc"
