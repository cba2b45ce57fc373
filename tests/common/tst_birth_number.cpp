/*
 * Checks what can be read from a Czech birth number: whether it is valid, the sex, the date of
 * birth and the mark of a foreigner. One table feeds the four functions together, so they cannot
 * disagree about a number without a row failing. The later slots cover the way between the stored
 * text and the input mask, and the decision made when the user leaves the box.
 */
#include "common/birth_number.h"

#include <QTest>

using namespace kiv::common;

class TstBirthNumber : public QObject
{
    Q_OBJECT
private slots:
    // An invalid number has to give an empty sex, a null date and no foreigner mark, so a caller
    // never gets a date out of a refused number. Most refused rows fail for one reason, named in
    // the row.
    void answers_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("sex");
        QTest::addColumn<QDate>("born");
        QTest::addColumn<bool>("foreigner");

        // 7801011240 = 11 × 709182840, so the ten digits pass as a whole. The month 01 is
        // unraised, which makes it a man.
        QTest::newRow("man, ten digits, year part 78 in the 1900s")
            << "7801011240" << true << "M" << QDate(1978, 1, 1) << false;
        QTest::newRow("typed with the slash")
            << "780101/1240" << true << "M" << QDate(1978, 1, 1) << false;
        // The month part 51 is 50 + 1: a woman born in January.
        QTest::newRow("woman, month plus 50")
            << "7851011234" << true << "Z" << QDate(1978, 1, 1) << false;
        QTest::newRow("woman, 1986") << "8651011248" << true << "Z" << QDate(1986, 1, 1) << false;
        QTest::newRow("nine digits before 1954")
            << "450101123" << true << "M" << QDate(1945, 1, 1) << false;
        // One blank in the tenth place is allowed, since the mask yields it for nine digits. The
        // row with a leading blank further down is refused.
        QTest::newRow("nine digits, blank tenth position")
            << "450101123 " << true << "M" << QDate(1945, 1, 1) << false;
        QTest::newRow("nine digits, 1953") << "531231123" << true << "M" << QDate(1953, 12, 31)
                                           << false;
        // With nine digits the year part may go up to 53, as the row above shows. From 54 on a
        // tenth digit is required.
        QTest::newRow("nine digits from 1954 were never issued")
            << "540101123" << false << "" << QDate() << false;
        QTest::newRow("nine digits, year part 60") << "600101123" << false << "" << QDate()
                                                   << false;
        // The length helps to choose the century. Ten digits with a year part below 54 mean 20xx,
        // with 54 or more 19xx, and nine digits mean 19xx.
        QTest::newRow("ten digits below 54 in the 2000s")
            << "0401011237" << true << "M" << QDate(2004, 1, 1) << false;
        QTest::newRow("year part 20 is in the 2000s")
            << "2062121237" << true << "Z" << QDate(2020, 12, 12) << false;
        // The digits are divisible by 11 and the day exists, so it is the year 2053 that fails
        // this number.
        QTest::newRow("year part 53 would be born in 2053")
            << "5312311235" << false << "" << QDate() << false;
        QTest::newRow("not divisible by 11") << "7801011241" << false << "" << QDate() << false;

        // Numbers issued since 2004 may raise the month by 20 (man) or 70 (woman).
        QTest::newRow("man, month plus 20, 2004")
            << "0421011239" << true << "M" << QDate(2004, 1, 1) << false;
        QTest::newRow("woman, month plus 70, 2004")
            << "0471011233" << true << "Z" << QDate(2004, 1, 1) << false;
        // This number and the next one are divisible by 11, so it is the raised month in 2003 that
        // refuses them.
        QTest::newRow("month plus 20 before 2004")
            << "0321011240" << false << "" << QDate() << false;
        QTest::newRow("month plus 70 before 2004")
            << "0371011245" << false << "" << QDate() << false;

        // Before 1986 the first nine digits could leave 10 by 11, with the check digit 0.
        QTest::newRow("remainder 10, check digit 0, 1978")
            << "7801011230" << true << "M" << QDate(1978, 1, 1) << false;
        QTest::newRow("remainder 10, check digit 0, 1985")
            << "8501010090" << true << "M" << QDate(1985, 1, 1) << false;
        // The first nine digits leave 10 here too, but the exception ends with the year 1985.
        QTest::newRow("remainder 10, check digit 0, 1986")
            << "8601010100" << false << "" << QDate() << false;
        QTest::newRow("remainder 10, check digit 1")
            << "7801011231" << false << "" << QDate() << false;

        // Month 51 and day 51 are both raised by 50: a woman born on 1 January, marked as a
        // foreigner.
        QTest::newRow("foreigner, day plus 50")
            << "7851511239" << true << "Z" << QDate(1978, 1, 1) << true;
        // 80 − 50 = 30 is the last day of April. The 81 below becomes 31 April and is refused, so
        // the day is tested after the 50 is taken off.
        QTest::newRow("day 80 in April")
            << "7804801235" << true << "M" << QDate(1978, 4, 30) << true;
        QTest::newRow("day 81 in April") << "7804811234" << false << "" << QDate() << false;
        QTest::newRow("29 February 1980")
            << "8002291231" << true << "M" << QDate(1980, 2, 29) << false;
        QTest::newRow("29 February 1981") << "8102291230" << false << "" << QDate() << false;
        QTest::newRow("29 February 2000")
            << "0002291234" << true << "M" << QDate(2000, 2, 29) << false;
        // The same digits as above without the last one now mean 1900, which was not a leap year.
        QTest::newRow("29 February 1900, nine digits")
            << "000229123" << false << "" << QDate() << false;
        QTest::newRow("month 13") << "481301123" << false << "" << QDate() << false;
        // 50 − 50 gives month 0, and 63 − 50 in the next row gives month 13; neither exists.
        QTest::newRow("month 50") << "485001123" << false << "" << QDate() << false;
        QTest::newRow("month 63") << "486301123" << false << "" << QDate() << false;
        QTest::newRow("day 0") << "480100123" << false << "" << QDate() << false;
        QTest::newRow("blank inside") << "7801 11240" << false << "" << QDate() << false;
        QTest::newRow("leading blank") << " 450101123" << false << "" << QDate() << false;
        QTest::newRow("letter") << "78010112a0" << false << "" << QDate() << false;
        QTest::newRow("eight digits") << "45010112" << false << "" << QDate() << false;
        QTest::newRow("eleven digits") << "78010112400" << false << "" << QDate() << false;
        QTest::newRow("empty") << "" << false << "" << QDate() << false;
        QTest::newRow("empty mask") << "      /    " << false << "" << QDate() << false;
    }
    void answers()
    {
        QFETCH(QString, number);
        QFETCH(bool, valid);
        QFETCH(QString, sex);
        QFETCH(QDate, born);
        QFETCH(bool, foreigner);
        QCOMPARE(validrc(number), valid);
        QCOMPARE(getpohlavi(number), sex);
        QCOMPARE(getdatumnar(number), born);
        QCOMPARE(getcizinec(number), foreigner);
    }

    // Both directions are checked with the same rows. The mask has 11 places, six digits, the
    // slash and four more, and blanks keep their place in the ten-character value.
    void mask_data()
    {
        QTest::addColumn<QString>("masked");
        QTest::addColumn<QString>("value");
        QTest::newRow("ten digits") << "780101/1240"
                                    << "7801011240";
        QTest::newRow("nine digits") << "450101/123 "
                                     << "450101123 ";
        QTest::newRow("empty") << "      /    "
                               << "          ";
    }
    void mask()
    {
        QFETCH(QString, masked);
        QFETCH(QString, value);
        QCOMPARE(birth_number_from_mask(masked), value);
        QCOMPARE(birth_number_to_mask(value), masked);
    }
    void mask_of_a_stored_nine_digit_number()
    {
        // Stored texts lose their trailing blank.
        QCOMPARE(birth_number_to_mask(u"450101123"), QStringLiteral("450101/123 "));
    }

    void leaving_the_box_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("read_only");
        QTest::addColumn<bool>("test");
        QTest::addColumn<bool>("only_warn");
        QTest::addColumn<int>("action");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("timeout");
        // The actions travel through the table as int, so the enum needs no registration as a
        // metatype.
        const int leave = int(BirthNumberLeave::Action::Leave);
        const int ask = int(BirthNumberLeave::Action::AskContinue);
        const int refuse = int(BirthNumberLeave::Action::Refuse);
        const QString question = "Chybné rodné číslo! Přejete si přesto pokračovat?";
        const QString qtitle = "Upozornění - kontrola rodného čísla";
        QTest::newRow("valid") << "7801011240" << false << true << true << leave << ""
                               << "" << 0;
        QTest::newRow("invalid, warn")
            << "7801011241" << false << true << true << ask << question << qtitle << 0;
        // Ten blanks are what an empty mask yields. They are not let through as "nothing typed"
        // but raise the same question as a wrong number.
        QTest::newRow("empty counts as invalid")
            << "          " << false << true << true << ask << question << qtitle << 0;
        // With only_warn off there is no question: the text is a plain notice that carries a
        // timeout of 5 seconds, while the question has 0, the same value as when nothing is shown.
        QTest::newRow("invalid, refuse")
            << "78010112" << false << true << false << refuse << "Chybné rodné číslo!"
            << "Kontrola rodného čísla" << 5;
        // The value "1" is invalid and the test is switched on, so it is read_only that lets the
        // user leave.
        QTest::newRow("read-only is never tested") << "1" << true << true << false << leave << ""
                                                   << "" << 0;
        QTest::newRow("test switched off") << "1" << false << false << false << leave << ""
                                           << "" << 0;
    }
    void leaving_the_box()
    {
        QFETCH(QString, value);
        QFETCH(bool, read_only);
        QFETCH(bool, test);
        QFETCH(bool, only_warn);
        QFETCH(int, action);
        QFETCH(QString, text);
        QFETCH(QString, title);
        QFETCH(int, timeout);
        const BirthNumberLeave r = rodcis_valid(value, read_only, test, only_warn);
        QCOMPARE(int(r.action), action);
        QCOMPARE(r.text, text);
        QCOMPARE(r.title, title);
        QCOMPARE(r.timeout_seconds, timeout);
    }
};

QTEST_GUILESS_MAIN(TstBirthNumber)
#include "tst_birth_number.moc"
