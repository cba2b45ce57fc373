/*
 * Checks small independent procedures for dates, number lists, file and folder names, desktop
 * addresses and fixed messages. The date and name tables call the procedure while the row is being
 * built, so their test slots only compare two texts. The list and address tables hold the raw
 * input instead, and the slot picks the procedure to call. Nothing reaches the real desktop:
 * addresses go to a callback that records them, and message boxes to a scripted port.
 */
#include "common/date_procedures.h"
#include "common/file_procedures.h"
#include "common/list_procedures.h"
#include "common/shell_procedures.h"
#include "tests/support/scripted_message_port.h"

#include <QSet>
#include <QTest>

using namespace kiv::common;
using kiv::decimal::Decimal;

class TstLibraryProcedures : public QObject
{
    Q_OBJECT
private slots:
    void dates_data()
    {
        QTest::addColumn<QString>("got");
        QTest::addColumn<QString>("expected");
        // An invalid date turns into an empty text here, which is how the row for 29 February 2023
        // expects "no date".
        const auto d = [](const QDate& date) { return date.toString(Qt::ISODate); };
        QTest::newRow("two-digit year") << DTOCDDMMYY(QDate(2026, 3, 5)) << "05.03.26";
        QTest::newRow("date and time cut to the date")
            << DTOCDDMMYY(QDateTime(QDate(1999, 12, 31), QTime(23, 59))) << "31.12.99";
        QTest::newRow("empty date") << DTOCDDMMYY(QDate()) << "";
        QTest::newRow("a day") << d(GETDATE(2024, 2, 29)) << "2024-02-29";
        QTest::newRow("no such day") << d(GETDATE(2023, 2, 29)) << "";
        QTest::newRow("first day") << d(GETMONTHDATEFIRST(2024, 7)) << "2024-07-01";
        QTest::newRow("last of February, leap year")
            << d(GETMONTHDATELAST(2024, 2)) << "2024-02-29";
        // The last day follows the leap year rule: 29 in 2024 and 28 in 2023. December is tested
        // as well because the month after it lies in another year.
        QTest::newRow("last of February") << d(GETMONTHDATELAST(2023, 2)) << "2023-02-28";
        QTest::newRow("last of December") << d(GETMONTHDATELAST(2023, 12)) << "2023-12-31";
        // 1 September 2024 is a Sunday.
        const QDate today(2024, 9, 18);
        // Weeks are counted within the month and start on Monday. Sunday the 1st is therefore a
        // week of its own, and Monday the 2nd already begins week 2.
        QTest::newRow("a Sunday 1st")
            << QString::number(NUMBERWEEK(QDate(2024, 9, 1), today)) << "1";
        QTest::newRow("the Monday after")
            << QString::number(NUMBERWEEK(QDate(2024, 9, 2), today)) << "2";
        // Without a date the second argument is used. 18 September 2024 falls into the week of the
        // 16th to the 22nd, after the weeks starting on the 1st, 2nd and 9th, so the result is 4.
        QTest::newRow("no date: today") << QString::number(NUMBERWEEK(QDate(), today)) << "4";
        QTest::newRow("a Monday 1st, its Sunday")
            << QString::number(NUMBERWEEK(QDate(2024, 7, 7), today)) << "1";
        // 3725 = 1 * 3600 + 2 * 60 + 5.
        QTest::newRow("seconds") << TIMEFROMSEC(Decimal(3725)) << "01:02:05";
        QTest::newRow("negative") << TIMEFROMSEC(Decimal(-59)) << "-00:00:59";
        // Hours are not wrapped into days, and two digits are a minimum: 360000 / 3600 gives 100.
        QTest::newRow("a hundred hours") << TIMEFROMSEC(Decimal(360000)) << "100:00:00";
        // Rounding comes before the split into parts. 59.5 becomes 60 seconds and carries into the
        // minutes; rounded afterwards, it would show 60 in the seconds.
        QTest::newRow("rounded half away")
            << TIMEFROMSEC(Decimal::from_text(u"59.5")) << "00:01:00";
        QTest::newRow("no number") << TIMEFROMSEC(std::nullopt) << "??:??:??";
    }
    void dates()
    {
        QFETCH(QString, got);
        QFETCH(QString, expected);
        QCOMPARE(got, expected);
    }

    void lists_data()
    {
        // True sends the list to `ROZVINOUT`, which writes ranges out, and false to `SVINOUT`,
        // which folds runs into ranges.
        QTest::addColumn<bool>("expand");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("expected");
        QTest::newRow("ranges expanded") << true << " 1-3, 7 ,9-10"
                                         << "1,2,3,7,9,10";
        // The backward range vanishes together with its comma, so no empty element is left in
        // front of the 8.
        QTest::newRow("a range backwards gives nothing") << true << "5-3,8"
                                                         << "8";
        // An element that is not a number passes through unchanged, and a range with equal ends
        // gives its number once.
        QTest::newRow("other elements stay") << true << "a,2-2"
                                             << "a,2";
        QTest::newRow("empty") << true << ""
                               << "";
        QTest::newRow("runs folded") << false << "1,2,3,7,9,10"
                                     << "1-3,7,9-10";
        QTest::newRow("two consecutive make a range") << false << "4,5"
                                                      << "4-5";
        // Neighbours are compared as numbers, so the run continues from 999 to 1000 although the
        // number of digits changes.
        QTest::newRow("999 and more") << false << "998,999,1000,1001,1500"
                                      << "998-1001,1500";
        QTest::newRow("a single number") << false << "12"
                                         << "12";
        QTest::newRow("nothing") << false << ""
                                 << "";
    }
    void lists()
    {
        QFETCH(bool, expand);
        QFETCH(QString, list);
        QFETCH(QString, expected);
        QCOMPARE(expand ? ROZVINOUT(list) : SVINOUT(list), expected);
    }

    void names_data()
    {
        QTest::addColumn<QString>("got");
        QTest::addColumn<QString>("expected");
        QTest::newRow("last folder") << SUBDIRNAME("C:\\MZDY\\DATA\\") << "DATA";
        QTest::newRow("last folder, no separator") << SUBDIRNAME("/srv/mzdy/data") << "data";
        // A drive root has no folder name, so the drive itself is used and its colon becomes an
        // underscore.
        QTest::newRow("root of a drive") << SUBDIRNAME("C:\\") << "C_";
        QTest::newRow("characters replaced") << SUBDIRNAME("/x/a+b=c") << "a_b_c";
        QTest::newRow("empty") << SUBDIRNAME("") << "";
        // Each of the eleven characters is replaced by one underscore, so the name keeps its
        // length.
        QTest::newRow("eleven characters")
            << CORRECTFILENAME("a<b>c§d=e+f-g*h?i:j\\k/l") << "a_b_c_d_e_f_g_h_i_j_k_l";
        // Unlike `CORRECTFILENAME`, this procedure removes characters instead of replacing them.
        // The brackets and the slash disappear, and "3/2024" closes up to "32024".
        QTest::newRow("Czech letters kept")
            << LEGALFILENAME("Výplatní páska Čech Řehoř Žák (3/2024).pdf")
            << "Výplatní páska Čech Řehoř Žák 32024.pdf";
        // The ü, the hyphen, Ł and ź are dropped, while ó, ä and the blank stay.
        QTest::newRow("other letters dropped") << LEGALFILENAME("Müller-Łódź ä") << "Mlleród ä";
        // Despite its name the procedure follows the style of the path: one written with slashes
        // gets a slash.
        QTest::newRow("backslash added") << ADDBACKSLASHINPATH("/srv/data") << "/srv/data/";
        QTest::newRow("separator kept") << ADDBACKSLASHINPATH("C:\\DATA\\") << "C:\\DATA\\";
        // An empty path has to stay empty, because a lone separator would mean the root folder.
        QTest::newRow("empty path") << ADDBACKSLASHINPATH("") << "";
    }
    void names()
    {
        QFETCH(QString, got);
        QFETCH(QString, expected);
        QCOMPARE(got, expected);
    }

    void a_name_with_nothing_usable_gets_a_fresh_one_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("nothing") << "";
        QTest::newRow("only removed characters") << "<>|*?";
        // Dots and blanks may occur within a name, but a name made of nothing else is not usable
        // as a file name.
        QTest::newRow("only dots and blanks") << " .. ";
    }
    void a_name_with_nothing_usable_gets_a_fresh_one()
    {
        QFETCH(QString, name);
        QSet<QString> given;
        for (int i = 0; i < 50; ++i) {
            const QString fresh = LEGALFILENAME(name);
            QCOMPARE(fresh.size(), 10);
            QVERIFY(fresh.startsWith(u'_'));
            given.insert(fresh);
        }
        // A set drops duplicates, so 50 entries prove that no two of the 50 calls returned the
        // same name.
        QCOMPARE(given.size(), 50);
    }

    void only_mail_and_web_addresses_reach_the_desktop_data()
    {
        QTest::addColumn<QString>("procedure");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("handed"); // empty: refused
        // Blanks around the address are cut off and the mail scheme is put in front.
        QTest::newRow("mail") << "STARTEMAIL"
                              << " mzdy@firma.cz "
                              << "mailto:mzdy@firma.cz";
        QTest::newRow("mail without a name") << "STARTEMAIL"
                                             << "@firma.cz"
                                             << "";
        QTest::newRow("mail without a domain") << "SENDEMAIL"
                                               << "mzdy@"
                                               << "";
        // In a mail address link a question mark starts further fields such as an attachment. The
        // address is refused as a whole, not cut at that mark.
        QTest::newRow("mail with an attachment") << "SENDEMAIL"
                                                 << "a@b.cz?attach=/etc/passwd"
                                                 << "";
        // A comma would add a recipient, and the line break in the next row could start a header
        // of its own; both are refused.
        QTest::newRow("mail with a second recipient") << "STARTEMAIL"
                                                      << "a@b.cz,c@d.cz"
                                                      << "";
        QTest::newRow("mail with a header line") << "STARTEMAIL"
                                                 << "a@b.cz\nBcc: c@d.cz"
                                                 << "";
        QTest::newRow("web page") << "STARTWWW"
                                  << " https://www.firma.cz/mzdy "
                                  << "https://www.firma.cz/mzdy";
        QTest::newRow("plain web page") << "STARTWWW"
                                        << "http://firma.cz"
                                        << "http://firma.cz";
        // The scheme decides for web pages: http and https pass, while a file, a bare path and a
        // script are refused.
        QTest::newRow("a local file") << "STARTWWW"
                                      << "file:///etc/passwd"
                                      << "";
        QTest::newRow("a program") << "STARTWWW"
                                   << "/usr/bin/xterm"
                                   << "";
        QTest::newRow("another scheme") << "STARTWWW"
                                        << "javascript:alert(1)"
                                        << "";
        QTest::newRow("empty") << "STARTWWW"
                               << ""
                               << "";
    }
    void only_mail_and_web_addresses_reach_the_desktop()
    {
        QFETCH(QString, procedure);
        QFETCH(QString, address);
        QFETCH(QString, handed);
        QStringList opened;
        // Stands in for the desktop: it notes the address and reports success, so a refusal can
        // only come from the procedure under test.
        const AddressOpener open = [&](const QString& url) {
            opened << url;
            return true;
        };
        int result = shell_code::opened;
        if (procedure == "STARTEMAIL")
            result = STARTEMAIL(address, open);
        else if (procedure == "STARTWWW")
            result = STARTWWW(address, open);
        else
            SENDEMAIL(address, open);
        // For a refused address the list must be empty, which means that the opener was not called
        // at all, not even with a corrected text.
        QCOMPARE(opened, handed.isEmpty() ? QStringList() : QStringList({ handed }));
        // `SENDEMAIL` is called without taking a result, so for it only the recorded address
        // counts.
        if (procedure != "SENDEMAIL")
            QCOMPARE(result, handed.isEmpty() ? shell_code::refused : shell_code::opened);
    }

    void fixed_messages()
    {
        kiv::testing::ScriptedMessagePort port;
        // Each of the two calls shows one box and needs an answer waiting for it. The boxes are
        // recorded in call order, so index 0 belongs to the first procedure and index 1 to the
        // second.
        port.answer(MessageAnswer::ok).answer(MessageAnswer::ok);
        NO_IMPLEMENTATION(port);
        NODELETELOCK(port);
        QCOMPARE(port.unexpected(), QStringList());
        const auto boxes = port.boxes();
        QCOMPARE(boxes.at(0).text, QStringLiteral("Funkce není prozatím implementována!"));
        QCOMPARE(boxes.at(0).title, QStringLiteral("Hlášení programu"));
        // Only the end of this message is compared, so a change in its beginning would go
        // unnoticed here.
        QVERIFY(boxes.at(1).text.endsWith(
            QStringLiteral("k aktuálnímu záznamu!\n\nZkuste prosím, operaci zopakovat později.")));
        QCOMPARE(boxes.at(1).title, QStringLiteral("Hlášení programu - mazání záznamu"));
    }
};

// Supplies a main function without a graphical interface. The include after it is needed because
// the class with `Q_OBJECT` is declared in a source file, not in a header.
QTEST_GUILESS_MAIN(TstLibraryProcedures)
#include "tst_library_procedures.moc"
