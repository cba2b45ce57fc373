/*
 * Checks the three shapes of a postcode: the form stored from what was typed, the warning about a
 * typed text, and the form written to a file. Storing and warning are separate: "123456" is stored
 * as "123 45" and also brings a warning, so the warning has to be asked for with the typed text,
 * not with the stored form.
 */
#include "common/postcode.h"

#include <QTest>

using namespace kiv::common;

class TstPostcode : public QObject
{
    Q_OBJECT
private slots:
    void stored_form_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::newRow("five digits") << "12345"
                                     << "123 45";
        QTest::newRow("with the blank") << "123 45"
                                        << "123 45";
        QTest::newRow("six digits, the sixth dropped") << "123456"
                                                       << "123 45";
        // The blank goes in after the third character only when a fourth follows; "123" stays
        // without a trailing blank.
        QTest::newRow("four characters") << "1234"
                                         << "123 4";
        QTest::newRow("three characters") << "123"
                                          << "123";
        QTest::newRow("two characters") << "12"
                                        << "12";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("leading blanks dropped") << "  12345"
                                                << "123 45";
        QTest::newRow("trailing blanks dropped") << "12345  "
                                                 << "123 45";
        QTest::newRow("only blanks") << "     "
                                     << "";
    }
    void stored_form()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QCOMPARE(postcode_stored_form(typed), stored);
    }
    void warning_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("warned");
        QTest::newRow("five digits") << "12345" << false;
        QTest::newRow("with the blank") << "123 45" << false;
        QTest::newRow("blanks around") << " 123 45 " << false;
        // An empty field is accepted without a warning, so a postcode is not compulsory here.
        QTest::newRow("nothing typed") << "  " << false;
        QTest::newRow("four digits") << "1234" << true;
        QTest::newRow("six digits") << "123456" << true;
        QTest::newRow("a letter") << "12a45" << true;
        // One blank is accepted after the third digit; anywhere else it draws the warning.
        QTest::newRow("blank elsewhere") << "12 345" << true;
    }
    void warning()
    {
        QFETCH(QString, typed);
        QFETCH(bool, warned);
        const QString w = postcode_warning(typed);
        QCOMPARE(!w.isEmpty(), warned);
        // The message quotes the typed text trimmed, but otherwise as it was entered.
        if (warned)
            QCOMPARE(w, QStringLiteral("PSČ %1 nemá pět číslic.").arg(typed.trimmed()));
    }
    void for_file_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("file");
        QTest::newRow("stored form") << "123 45"
                                     << "12345";
        // The file form takes the postcode at the start and drops its blank; the 1 in the name of
        // the town is not picked up.
        QTest::newRow("postcode and town") << "110 00 Praha 1"
                                           << "11000";
        QTest::newRow("short") << "12"
                               << "12";
        QTest::newRow("empty") << ""
                               << "";
    }
    void for_file()
    {
        QFETCH(QString, stored);
        QFETCH(QString, file);
        QCOMPARE(postcode_for_file(stored), file);
    }
};

QTEST_GUILESS_MAIN(TstPostcode)
#include "tst_postcode.moc"
