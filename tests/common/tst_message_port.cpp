/*
 * Checks the rules that tie a set of message buttons to its answers, and then the scripted port
 * through which tests replace real message boxes. The tables walk the button sets and compare
 * count, answer by position, answer on closing and default button. The later tests queue answers
 * in a ScriptedMessagePort, call it as a program would, and read back what it recorded: boxes,
 * inputs, key waits, events, unexpected calls and unused answers. Answers must be queued before
 * the call that consumes them.
 */
#include "common/message_port.h"
#include "tests/support/scripted_message_port.h"

#include <QTest>

using namespace kiv::common;
using kiv::testing::PortEvent;
using kiv::testing::ScriptedMessagePort;

// QTest carries table columns as QVariant, so addColumn and QFETCH of these types need them
// declared as metatypes.
Q_DECLARE_METATYPE(MessageButtons)
Q_DECLARE_METATYPE(MessageAnswer)

class TstMessagePort : public QObject
{
    Q_OBJECT
private slots:
    void buttons_give_their_answers_data()
    {
        QTest::addColumn<MessageButtons>("buttons");
        QTest::addColumn<int>("count");
        QTest::addColumn<QList<MessageAnswer>>("answers");
        QTest::addColumn<MessageAnswer>("on_close");
        using A = MessageAnswer;
        QTest::newRow("ok") << MessageButtons::ok << 1 << QList<A> { A::ok } << A::ok;
        QTest::newRow("ok/cancel")
            << MessageButtons::ok_cancel << 2 << QList<A> { A::ok, A::cancel } << A::cancel;
        QTest::newRow("abort/retry/ignore")
            << MessageButtons::abort_retry_ignore << 3 << QList<A> { A::abort, A::retry, A::ignore }
            << A::abort;
        // A set with a Cancel answers Cancel on closing; yes/no has none, so there the last column
        // is No, and for abort/retry/ignore it is Abort.
        QTest::newRow("yes/no/cancel") << MessageButtons::yes_no_cancel << 3
                                       << QList<A> { A::yes, A::no, A::cancel } << A::cancel;
        QTest::newRow("yes/no") << MessageButtons::yes_no << 2 << QList<A> { A::yes, A::no }
                                << A::no;
        QTest::newRow("retry/cancel")
            << MessageButtons::retry_cancel << 2 << QList<A> { A::retry, A::cancel } << A::cancel;
    }
    void buttons_give_their_answers()
    {
        QFETCH(MessageButtons, buttons);
        QFETCH(int, count);
        QFETCH(QList<MessageAnswer>, answers);
        QFETCH(MessageAnswer, on_close);
        QCOMPARE(button_count(buttons), count);
        // Buttons are numbered from 1 while the list starts at 0. For ok/cancel, n = 2 asks for
        // the second button and compares it with answers.at(1), Cancel.
        for (int n = 1; n <= count; ++n)
            QCOMPARE(button_answer(buttons, n), answers.at(n - 1));
        QCOMPARE(close_answer(buttons), on_close);
    }

    // A question whose Yes deletes keeps the data on Enter: its default is No, else Cancel.
    void a_destructive_question_defaults_to_the_button_that_keeps_data_data()
    {
        QTest::addColumn<MessageButtons>("buttons");
        QTest::addColumn<int>("keeping");
        QTest::newRow("yes/no") << MessageButtons::yes_no << 2;
        QTest::newRow("yes/no/cancel") << MessageButtons::yes_no_cancel << 2;
        // In these rows the keeping button is number 2: No for the two yes/no sets, Cancel for
        // ok/cancel.
        QTest::newRow("ok/cancel") << MessageButtons::ok_cancel << 2;
    }
    void a_destructive_question_defaults_to_the_button_that_keeps_data()
    {
        QFETCH(MessageButtons, buttons);
        QFETCH(int, keeping);
        QCOMPARE(keeping_button(buttons), keeping);
        const MessageRequest r
            = MessagePort::destructive_request("Vymazat?", "Hlášení", MessageIcon::stop, buttons);
        QVERIFY(r.destructive);
        QCOMPARE(r.default_button, keeping);
        // A request marked so by hand shows the keeping button as its default whatever it says.
        MessageRequest marked { "Vymazat?", "Hlášení", MessageIcon::stop, buttons, 1, 0 };
        marked.destructive = true;
        QCOMPARE(shown_default_button(marked), keeping);
        marked.destructive = false;
        // With the mark taken off, the same request falls back to the default_button it was built
        // with, 1.
        QCOMPARE(shown_default_button(marked), 1);

        ScriptedMessagePort port;
        // The answers are used up in call order, so the first confirmation returns true for Yes
        // and the second false for No.
        port.answer(MessageAnswer::yes).answer(MessageAnswer::no);
        QVERIFY(port.confirm_destructive("Vymazat?", "Hlášení", MessageIcon::stop));
        QVERIFY(!port.confirm_destructive("Vymazat?", "Hlášení", MessageIcon::stop));
        // confirm_destructive is given no button set, yet the recorded box has button 2 as default
        // and the destructive mark, so it builds its request by the rules above.
        QCOMPARE(port.boxes().at(0).default_button, 2);
        QVERIFY(port.boxes().at(0).destructive);
    }

    void scripted_port_answers_in_order_and_records_everything()
    {
        ScriptedMessagePort port;
        port.answer(MessageAnswer::no).type("tajne").press_key();
        port.beep();
        QCOMPARE(
            port.message("Smazat?", "Hlášení", MessageIcon::question, MessageButtons::yes_no, 2, 0),
            MessageAnswer::no);
        QCOMPARE(port.input_box({ "Heslo", "Ověření", "", true }), QStringLiteral("tajne"));
        port.show_wait("Probíhá výpočet...");
        port.clear_wait();
        port.wait_for_key("chyba:x");
        QCOMPARE(port.unexpected(), QStringList());
        QCOMPARE(port.unused_answers(), 0);
        // Beep, message, input box, show wait, clear wait and key wait make the six events; the
        // beep counts although it needs no queued answer.
        QCOMPARE(port.events().size(), size_t(6));
        QCOMPARE(port.events()[0].kind, PortEvent::Kind::beep);
        QCOMPARE(port.boxes().at(0).default_button, 2);
        QCOMPARE(port.boxes().at(0).icon, MessageIcon::question);
        QVERIFY(port.inputs().at(0).masked);
        QCOMPARE(port.key_waits(), QStringList { "chyba:x" });
    }

    void scripted_port_fails_the_test_on_a_message_it_did_not_expect()
    {
        ScriptedMessagePort port;
        port.type("text");
        // The port itself reports a test failure inside message(). This line turns that one
        // failure into an expected one, and Continue lets the checks below run; it must stand
        // directly before the call.
        QEXPECT_FAIL("", "a box came where an input box was expected", Continue);
        const MessageAnswer answer
            = port.message("Neočekávaná", "Hlášení", MessageIcon::stop, MessageButtons::yes_no);
        // With nothing suitable queued, the port still returns an answer: No, the same one that
        // closing a yes/no box gives.
        QCOMPARE(answer, MessageAnswer::no);
        QCOMPARE(port.unexpected().size(), 1);
        QVERIFY(port.unexpected().at(0).contains("Neočekávaná"));
        // The typed text was meant for an input box, so the message box leaves it in the queue.
        QCOMPARE(port.unused_answers(), 1);
    }
};

QTEST_GUILESS_MAIN(TstMessagePort)
#include "tst_message_port.moc"
