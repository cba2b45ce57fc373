/*
 * Checks the rules for Czech bank account numbers, from a single part up to a list of employees. A
 * part is judged first, then the whole text is split and its faults read, then the warning of an
 * input box is compared, and last kontrola_ucet walks rows and reports through a scripted message
 * port. Qt Test runs a slot once for each row of the slot of the same name ending in _data, so the
 * tables hold the cases and the slots the comparison. The class has no members, so nothing carries
 * over from one slot to the next.
 */
#include "common/bank_account.h"
#include "tests/support/scripted_message_port.h"

#include <QTest>

using namespace kiv::common;
using kiv::testing::ScriptedMessagePort;

class TstBankAccount : public QObject
{
    Q_OBJECT
private slots:
    // A part passes when its digits, weighted from the right by 1, 2, 4, 8, 5, 10, 9, 7, 3, 6, add
    // up to a multiple of 11. For 2000145399 that is 9 + 18 + 12 + 40 + 20 + 10 + 12 = 121 = 11 ×
    // 11.
    void part_rule_data()
    {
        QTest::addColumn<QString>("part");
        QTest::addColumn<bool>("valid");
        QTest::newRow("ten-digit number") << "2000145399" << true;
        // The last digit weighs 1, so lowering it by one gives 120, which leaves 10.
        QTest::newRow("one digit changed") << "2000145398" << false;
        // 1 × 2 + 9 × 1 = 11, while the 18 below gives 10.
        QTest::newRow("two-digit prefix") << "19" << true;
        QTest::newRow("prefix off by one") << "18" << false;
        // The first of ten digits weighs 6, so 6 + 5 = 11. Weights applied from the wrong end
        // would give 1 + 30 = 31 and refuse it.
        QTest::newRow("highest weight first") << "1000000005" << true;
        QTest::newRow("leading zeros count nothing") << "0000000019" << true;
        QTest::newRow("eleven digits") << "12345678901" << false;
        QTest::newRow("letter") << "20001453a9" << false;
        QTest::newRow("inner blank") << "2000 45399" << false;
        // An empty part is not valid here, yet an empty prefix is no fault in the next table, so
        // check_account has to tell a prefix that is absent from one that is wrong.
        QTest::newRow("empty") << "" << false;
    }
    void part_rule()
    {
        QFETCH(QString, part);
        QFETCH(bool, valid);
        QCOMPARE(valid_account_part(part), valid);
    }

    // The account is the trimmed text before the last slash. A hyphen in it parts the prefix from
    // the number, and both are trimmed again, while the account keeps its inner blanks.
    void split_and_faults_data()
    {
        QTest::addColumn<QString>("konto");
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("faults"); // P prefix, A account missing, N number, B bank
        QTest::newRow("prefix, number and bank") << "19-2000145399/0800"
                                                 << "19-2000145399"
                                                 << "19"
                                                 << "2000145399"
                                                 << "";
        QTest::newRow("no prefix") << "2000145399/0800"
                                   << "2000145399"
                                   << ""
                                   << "2000145399"
                                   << "";
        QTest::newRow("blanks around the parts") << " 19 -2000145399 / 0800 "
                                                 << "19 -2000145399"
                                                 << "19"
                                                 << "2000145399"
                                                 << "";
        // A bare number is not taken for an account: without a slash the account stays empty. The
        // single A also shows that the missing bank code is not reported on top of it.
        QTest::newRow("no slash: account missing") << "2000145399"
                                                   << ""
                                                   << ""
                                                   << ""
                                                   << "A";
        QTest::newRow("empty text") << ""
                                    << ""
                                    << ""
                                    << ""
                                    << "A";
        // The hyphen leaves an empty prefix, which counts as no prefix and raises no P.
        QTest::newRow("begins with a hyphen") << "-2000145399/0800"
                                              << "-2000145399"
                                              << ""
                                              << "2000145399"
                                              << "";
        // Of the 14 characters after the hyphen the first ten become the number and the four zeros
        // drop without a fault. The account still holds the full text.
        QTest::newRow("only ten characters after the hyphen") << "19-20001453990000/0800"
                                                              << "19-20001453990000"
                                                              << "19"
                                                              << "2000145399"
                                                              << "";
        QTest::newRow("wrong prefix and number") << "18-2000145398/0800"
                                                 << "18-2000145398"
                                                 << "18"
                                                 << "2000145398"
                                                 << "PN";
        QTest::newRow("wrong number only") << "2000145398/0800"
                                           << "2000145398"
                                           << ""
                                           << "2000145398"
                                           << "N";
        // The account is 19/2000145399 and has no hyphen, so all 13 characters go into the number;
        // the cut to ten is seen after a hyphen. The slash inside it is no digit, hence N.
        QTest::newRow("last slash splits") << "19/2000145399/0800"
                                           << "19/2000145399"
                                           << ""
                                           << "19/2000145399"
                                           << "N";
        QTest::newRow("bank code missing") << "2000145399/"
                                           << "2000145399"
                                           << ""
                                           << "2000145399"
                                           << "B";
        // A slash in first place gives the same answer as no slash at all, although a bank code is
        // there.
        QTest::newRow("nothing before the slash") << "/0800"
                                                  << ""
                                                  << ""
                                                  << ""
                                                  << "A";
    }
    void split_and_faults()
    {
        QFETCH(QString, konto);
        QFETCH(QString, account);
        QFETCH(QString, prefix);
        QFETCH(QString, number);
        QFETCH(QString, faults);
        const AccountParts parts = split_account(konto);
        QCOMPARE(parts.account, account);
        QCOMPARE(parts.prefix, prefix);
        QCOMPARE(parts.number, number);
        const AccountFaults f = check_account(konto);
        // The letters are gathered in the order P, A, N, B, so an expected text has to list them
        // that way. Comparing one string shows at once which flag differs.
        QString got;
        if (f.wrong_prefix)
            got += u'P';
        if (f.missing_account)
            got += u'A';
        if (f.wrong_number)
            got += u'N';
        if (f.missing_bank_code)
            got += u'B';
        QCOMPARE(got, faults);
        // Each raised flag gave one letter, so the length of the text is also the expected count:
        // PN stands for 2.
        QCOMPARE(f.count(), faults.size());
    }

    void warning_of_a_box_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("prefix_box");
        QTest::addColumn<bool>("number_box");
        QTest::addColumn<QString>("warning");
        // The lead line quotes the typed text trimmed and ends with a line break. Fault lines
        // follow, with a break between them and none after the last. The two blanks inside "číslo
        // účtu" belong to the expected text, as QCOMPARE looks at each character.
        const QString lead = QStringLiteral("Číslo účtu %1 neodpovídá pravidlům bankovního účtu.\n");
        QTest::newRow("good account") << "19-2000145399/0800" << false << false << "";
        // A blank box gives no warning, although check_account reports a missing account for empty
        // text.
        QTest::newRow("nothing typed") << " " << false << false << "";
        QTest::newRow("wrong prefix and number")
            << " 18-2000145398/0800" << false << false
            << lead.arg("18-2000145398/0800") + "Chybné číslo předčíslí účtu! 18-2000145398\n"
                + "Chybné číslo  účtu! 18-2000145398";
        QTest::newRow("no bank code") << "2000145399" << false << false
                                      << lead.arg("2000145399") + "Chybí číslo  účtu!";
        // The text refused in the row above passes here, because a number box expects no slash and
        // no bank code.
        QTest::newRow("good number alone") << "2000145399" << false << true << "";
        QTest::newRow("wrong number alone")
            << "2000145398" << false << true << lead.arg("2000145398") + "Chybné číslo  účtu! 2000145398";
        QTest::newRow("good prefix alone") << "19" << true << false << "";
        // 1 × 9 + 2 × 1 = 11 satisfies the weights, so it is the length that fails this part:
        // seven digits are too many for a prefix.
        QTest::newRow("prefix of seven digits")
            << "1000002" << true << false << lead.arg("1000002") + "Chybné číslo předčíslí účtu! 1000002";
    }
    void warning_of_a_box()
    {
        QFETCH(QString, typed);
        QFETCH(bool, prefix_box);
        QFETCH(bool, number_box);
        QFETCH(QString, warning);
        // With neither flag set the text is a whole account. Otherwise it is a single part, and
        // the second argument tells a prefix from a number.
        const QString got = prefix_box || number_box ? account_part_warning(typed, prefix_box)
                                                     : account_warning(typed);
        QCOMPARE(got, warning);
    }

    void messages_of_a_walk()
    {
        ScriptedMessagePort port;
        // Four boxes are expected: two for employee 7, one for employee 12 and the closing one.
        for (int i = 0; i < 4; ++i)
            port.answer(MessageAnswer::ok);
        const std::vector<AccountRow> rows = {
            { "19-2000145399/0800", "Jan", "Dobrý", 1 },
            { "18-2000145398/0800", " Eva ", " Malá ", 7 },
            { "2000145399", "Petr", "Novák", 12 },
        };
        bool prizup = true;
        // The result counts faults, not rows: 0 + 2 + 1 = 3 from two faulty rows.
        QCOMPARE(kontrola_ucet(rows, port, prizup), 3);
        QVERIFY(!prizup);
        const auto boxes = port.boxes();
        QCOMPARE(boxes.size(), size_t(4));
        // First name and surname are trimmed before they are joined, so " Eva " and " Malá " meet
        // with a single blank.
        QCOMPARE(boxes[0].text,
            QStringLiteral("Chybné číslo předčíslí účtu! 18-2000145398 Jméno: Eva Malá Číslo "
                           "zaměstnance: 7"));
        QCOMPARE(boxes[1].text,
            QStringLiteral("Chybné číslo  účtu! 18-2000145398 Jméno zaměstnance:Eva Malá Číslo "
                           "zaměstnance: 7"));
        // No account could be split off, so its place in the text is empty and two blanks meet
        // before "Jméno".
        QCOMPARE(boxes[2].text,
            QStringLiteral("Chybí číslo  účtu!  Jméno: Petr Novák Číslo zaměstnance: 12"));
        QCOMPARE(boxes[3].text, QStringLiteral("Nelze pokračovat , počet chyb: 3"));
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(boxes[i].icon, MessageIcon::warning);
            QCOMPARE(boxes[i].title, QStringLiteral("Hlášení"));
        }
        QCOMPARE(boxes[3].icon, MessageIcon::stop);
        QVERIFY(port.unexpected().isEmpty());
    }

    void rows_of_a_print()
    {
        using kiv::db::FieldType;
        kiv::db::ResultSet c_tisk("C_TISK",
            { { "cprac", FieldType::number, 4, 0 }, { "jmeno", FieldType::text, 20, 0 },
                { "prijmeni", FieldType::text, 30, 0 }, { "konto", FieldType::text, 30, 0 } });
        // The values follow the order of the columns above. account_rows has to turn the Decimal 7
        // into the plain number compared below.
        c_tisk.append_row({ kiv::decimal::Decimal(7), "Eva", "Malá", "2000145398/0800" });
        const auto rows = account_rows(c_tisk);
        QCOMPARE(rows.size(), size_t(1));
        QCOMPARE(rows[0].cprac, 7);
        QCOMPARE(rows[0].konto, QStringLiteral("2000145398/0800"));
        QCOMPARE(account_fault_messages(rows[0]),
            QStringList { "Chybné číslo  účtu! 2000145398 Jméno zaměstnance:Eva Malá Číslo "
                          "zaměstnance: 7" });
    }

    // Without a fault the flag is neither cleared nor set, so a false from an earlier check
    // survives. Not even the closing box appears.
    void no_fault_keeps_the_flag()
    {
        ScriptedMessagePort port;
        const std::vector<AccountRow> rows = { { "2000145399/0800", "Jan", "Dobrý", 1 } };
        bool prizup = false; // whatever the caller set stays
        QCOMPARE(kontrola_ucet(rows, port, prizup), 0);
        QVERIFY(!prizup);
        prizup = true;
        QCOMPARE(kontrola_ucet(rows, port, prizup), 0);
        QVERIFY(prizup);
        QVERIFY(port.events().empty());
    }
};

// The slots run without a GUI application object. The .moc include below is needed because a class
// with Q_OBJECT is defined in a .cpp file.
QTEST_GUILESS_MAIN(TstBankAccount)
#include "tst_bank_account.moc"
