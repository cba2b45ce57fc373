/*
 * Runs napoveda and napoveda_www in a temporary installation, one data row for each outcome from
 * opened help to the three messages. The row decides whether a help file exists, which command the
 * lookup gives and whether the start succeeds. No program is launched: the opener is a lambda that
 * notes the path and returns the row's flag, and the scripted port keeps the messages for checking
 * afterwards.
 */
#include "prog/core/help.h"

#include "platform/export/association.h"
#include "tests/support/scripted_message_port.h"
#include "tests/support/temp_installation.h"

#include <QDir>
#include <QtTest>

using namespace kiv;

namespace {

// Gives the same command for whatever type is asked; an empty one plays the desktop without an
// association.
class FixedLookup final : public exportkit::AssociationLookup
{
public:
    QString command;
    QString open_command(const QString&) const override { return command; }
};

} // namespace

class TestHelp : public QObject
{
    Q_OBJECT

private slots:
    void help_opens_or_tells_why_data()
    {
        QTest::addColumn<bool>("www");
        QTest::addColumn<QString>("file"); // written into help/, empty: none
        QTest::addColumn<QString>("command"); // the desktop's program for the type
        QTest::addColumn<bool>("starts");
        QTest::addColumn<QString>("told"); // the key wait, empty: opened
        QTest::newRow("document opened, its extension in another case")
            << false << "whelp_kiv.doc" << "soffice %U" << true << "";
        QTest::newRow("page opened") << true << "whelp_kiv.htm" << "firefox %u" << true << "";
        // Command and start are both good here, so the missing file alone must lead to the
        // message.
        QTest::newRow("no document") << false << "" << "soffice %U" << true
                                     << "Špatná asociace s Microsoft Office ";
        QTest::newRow("no program for the type")
            << true << "whelp_kiv.htm" << "" << true
            << "Není asociace s Microsoft Office požádejte o asociaci svého správce sítě";
        QTest::newRow("the program does not start")
            << false << "whelp_kiv.DOC" << "soffice %U" << false
            << "Není možné zapnout úvodní aplikaci prosím zkuste zopakovat";
    }
    void help_opens_or_tells_why()
    {
        QFETCH(bool, www);
        QFETCH(QString, file);
        QFETCH(QString, command);
        QFETCH(bool, starts);
        QFETCH(QString, told);
        testing::TempInstallation inst;
        QDir().mkpath(inst.path(QStringLiteral("help")));
        if (!file.isEmpty())
            inst.write_file(QStringLiteral("help/") + file);
        FixedLookup lookup;
        lookup.command = command;
        QStringList opened;
        prog::DesktopOpener opener { &lookup, [&](const QString& path) {
                                        opened << path;
                                        return starts;
                                    } };
        testing::ScriptedMessagePort port;
        // A key is scripted only for rows that end in a message. On an opened row it would stay
        // unused and fail the unused_answers check.
        if (!told.isEmpty())
            port.press_key();
        if (www)
            prog::napoveda_www(port, inst.program_folder(), opener);
        else
            prog::napoveda(port, inst.program_folder(), opener);
        QCOMPARE(port.unexpected(), QStringList());
        QCOMPARE(port.unused_answers(), 0);
        // The notice comes first in all rows, also in those where nothing can be opened.
        QCOMPARE(port.events().front().text,
            QStringLiteral("Čekejte prosím, nápověda bude minimalizovaná na liště"));
        QCOMPARE(port.key_waits(), told.isEmpty() ? QStringList() : QStringList({ told }));
        // The opener is reached once both file and command exist, even if the start then fails, so
        // the row with starts false still expects one path. The name keeps its spelling on disk:
        // whelp_kiv.DOC comes back with the capitals.
        if (!file.isEmpty() && !command.isEmpty())
            QCOMPARE(opened, QStringList({ QDir::cleanPath(inst.path(QStringLiteral("help/") + file)) }));
        else
            QVERIFY(opened.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestHelp)
#include "tst_help.moc"
