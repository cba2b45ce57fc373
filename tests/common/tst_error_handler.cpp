/*
 * Checks how an error travels: it is shown to the user, a key is awaited, and then a row goes to
 * the log. The handler gets a scripted port, a recording sink and a fixed clock, so order, texts
 * and times can be compared exactly. Keys have to be queued with press_key before an error is
 * raised. The later slots cover what changes that path: traps, a removed handler, a log that
 * refuses rows, secrets, and exceptions caught at the outer level.
 */
#include "common/error_handler.h"
#include "common/secret_scope.h"
#include "platform/db/error.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/scripted_message_port.h"

#include <QTest>

using namespace kiv;
using namespace kiv::common;
using kiv::testing::PortEvent;

namespace {

// Keeps the rows and notes, for each, how many key waits the port had seen by then.
class RecordingSink : public ErrorLogSink
{
public:
    // Keeps a reference to the port, so the port has to outlive the sink.
    explicit RecordingSink(const testing::ScriptedMessagePort& port)
        : port_(port)
    {
    }
    // The row is kept even when writable is false, so the rows count the attempts to write and not
    // the successes.
    bool append(const ErrorRow& row) override
    {
        rows.push_back(row);
        // A row written before its key would note one wait less, which is how the slots prove the
        // order.
        waits_before.push_back(port_.key_waits().size());
        return writable;
    }
    std::vector<ErrorRow> rows;
    std::vector<qsizetype> waits_before;
    bool writable = true;

private:
    const testing::ScriptedMessagePort& port_;
};

// Members are built in the order they are declared: the port has to come before the sink and the
// handler that receive it, and the clock before the handler.
struct Fixture
{
    testing::ScriptedMessagePort port;
    testing::FixedClock clock { QDateTime(QDate(2024, 3, 15), QTime(10, 30, 5)) };
    RecordingSink sink { port };
    ErrorHandler handler { port, sink, clock };
    Fixture()
    {
        // The blanks around the name are deliberate input: the logged row has to hold "MZDY-PC"
        // without them.
        handler.set_computer_name_source([] { return QStringLiteral("  MZDY-PC  "); });
        // Without this call ERRHAND would neither show nor log, as the slot with the removed
        // handler shows.
        handler.install();
    }
};

void raise_runtime_error()
{
    throw RuntimeError(1705, "Soubor nelze otevřít.", "USE kmen");
}

// Must equal the line of the throw in raise_db_error, which stands three lines further down. A
// line added or removed between the two breaks the comparison in exceptions_are_described, so keep
// both together.
const qint64 db_error_line = __LINE__ + 3;
void raise_db_error()
{
    throw db::DbError(QStringLiteral("Tabulka není otevřena."));
}

} // namespace

class TstErrorHandler : public QObject
{
    Q_OBJECT
private slots:
    void error_is_shown_then_logged_with_its_eight_fields()
    {
        Fixture f;
        f.handler.set_caption_source([] { return QStringLiteral("Kmenové údaje"); });
        f.port.press_key();
        f.handler.ERRHAND(12, "Proměnná nenalezena.", "x = y + 1", "pvypocet.vypocet1", 140);
        QCOMPARE(f.port.key_waits(), QStringList { "chyba:Proměnná nenalezena." });
        QCOMPARE(f.sink.rows.size(), size_t(1));
        QCOMPARE(f.sink.waits_before.at(0), 1); // written after the key
        const ErrorRow& row = f.sink.rows.at(0);
        QCOMPARE(row.numb_er, 12);
        QCOMPARE(row.mess_err, QStringLiteral("Proměnná nenalezena."));
        QCOMPARE(row.as_for, QStringLiteral("x = y + 1"));
        QCOMPARE(row.numb_lin, 140);
        QCOMPARE(row.m_object, QStringLiteral("pvypocet.vypocet1"));
        QCOMPARE(row.m_date, QDateTime(QDate(2024, 3, 15), QTime(10, 30, 5)));
        QCOMPARE(row.m_pc, QStringLiteral("MZDY-PC"));
        QCOMPARE(row.m_capt, QStringLiteral("Kmenové údaje"));
    }

    void without_an_active_form_the_caption_is_procedura()
    {
        Fixture f;
        // Two errors, two keys. The first runs with no caption source at all, the second with a
        // source that returns an empty text; both fall back to the same word.
        f.port.press_key().press_key();
        f.handler.ERRHAND(1, "a", "", "p", 1);
        f.handler.set_caption_source([] { return QString(); });
        f.handler.ERRHAND(1, "b", "", "p", 1);
        QCOMPARE(f.sink.rows.at(0).m_capt, QStringLiteral("procedura"));
        QCOMPARE(f.sink.rows.at(1).m_capt, QStringLiteral("procedura"));
    }

    void two_errors_give_two_rows_each_after_its_key()
    {
        Fixture f;
        f.port.press_key().press_key();
        f.handler.ERRHAND(1, "první", "", "a", 1);
        // Moves the fixed clock from 10:30:05 to 10:30:08, so the second row proves that the time
        // is read for each error and not once at the start.
        f.clock.advance_seconds(3);
        f.handler.ERRHAND(2, "druhá", "", "b", 2);
        QCOMPARE(f.sink.rows.size(), size_t(2));
        QCOMPARE(f.sink.rows.at(0).mess_err, QStringLiteral("první"));
        QCOMPARE(f.sink.rows.at(1).mess_err, QStringLiteral("druhá"));
        // The first row was written after one wait and the second after two, so the errors were
        // not collected and logged together. The extra parentheses keep the comma in the braces
        // from splitting the macro's arguments.
        QCOMPARE(f.sink.waits_before, (std::vector<qsizetype> { 1, 2 }));
        QCOMPARE(f.sink.rows.at(1).m_date.time(), QTime(10, 30, 8));
    }

    void long_message_is_shown_whole()
    {
        Fixture f;
        // 120 characters have to reach the port uncut, with the prefix "chyba:" in front.
        const QString message = QString(120, u'x');
        f.port.press_key();
        f.handler.ERRHAND(1, message, "", "p", 1);
        QCOMPARE(f.port.key_waits().at(0), "chyba:" + message);
    }

    void trapped_errors_are_only_counted()
    {
        Fixture f;
        {
            // The trap works by its lifetime: errors are counted while it exists, and the end of
            // the block gives them back to the normal path.
            ErrorHandler::Trap trap(f.handler);
            f.handler.ERRHAND(1, "složka existuje", "", "p", 1);
            f.handler.ERRHAND(1, "složka existuje", "", "p", 2);
            QCOMPARE(trap.count(), 2);
            QVERIFY(trap.raised());
        }
        QVERIFY(f.port.events().empty());
        QVERIFY(f.sink.rows.empty());
        // Afterwards the handler is the program's again.
        f.port.press_key();
        f.handler.ERRHAND(1, "venku", "", "p", 3);
        QCOMPARE(f.sink.rows.size(), size_t(1));
    }

    void inner_trap_takes_the_error()
    {
        Fixture f;
        // Traps nest. The innermost one takes the error, and the outer one neither sees it nor
        // gets the count when the inner one ends.
        ErrorHandler::Trap outer(f.handler);
        {
            ErrorHandler::Trap inner(f.handler);
            f.handler.ERRHAND(1, "m", "", "p", 1);
            QCOMPARE(inner.count(), 1);
        }
        QCOMPARE(outer.count(), 0);
    }

    void handler_not_installed_shows_and_logs_nothing()
    {
        Fixture f;
        f.handler.remove();
        f.handler.ERRHAND(1, "po odinstalování", "", "END_APP", 1);
        QVERIFY(f.port.events().empty());
        QVERIFY(f.sink.rows.empty());
    }

    void log_that_cannot_be_written_does_not_stop_the_program()
    {
        Fixture f;
        // The sink now answers false to each row. The second error must still be shown and offered
        // to the log, hence two rows below.
        f.sink.writable = false;
        f.port.press_key().press_key();
        f.handler.ERRHAND(1, "a", "", "p", 1);
        f.handler.ERRHAND(2, "b", "", "p", 2);
        QCOMPARE(f.sink.rows.size(), size_t(2));
    }

    void secrets_do_not_reach_the_log_data()
    {
        QTest::addColumn<bool>("scope");
        QTest::addColumn<bool>("marked");
        QTest::newRow("inside a secret scope") << true << false;
        QTest::newRow("error marked secret") << false << true;
    }
    // Either mark is enough: an open SecretScope or the flag in the error itself. Message and code
    // are replaced or emptied, while number, object and line stay, so the place of the error can
    // still be found.
    void secrets_do_not_reach_the_log()
    {
        QFETCH(bool, scope);
        QFETCH(bool, marked);
        Fixture f;
        f.port.press_key();
        {
            // The optional lets the scope open on a condition and still last to the end of the
            // block, past the ERRHAND call. A guard declared inside the if would close before the
            // error is raised.
            std::optional<SecretScope> guard;
            if (scope)
                guard.emplace();
            ErrorInfo error { 7, "Heslo 'Tajne9' nelze ověřit", "verify(heslo)", "login.ok", 12,
                marked };
            f.handler.ERRHAND(error);
        }
        const ErrorRow& row = f.sink.rows.at(0);
        QVERIFY(!row.mess_err.contains("Tajne9"));
        QCOMPARE(row.mess_err, secret_message_text());
        QCOMPARE(row.as_for, QString());
        QCOMPARE(row.numb_er, 7);
        QCOMPARE(row.m_object, QStringLiteral("login.ok"));
        QCOMPARE(row.numb_lin, 12);
        // The scope must have ended with its block; if it stayed active, later errors would lose
        // their texts too.
        QVERIFY(!SecretScope::active());
    }

    void engine_english_goes_to_the_log_only()
    {
        Fixture f;
        f.port.press_key();
        try {
            // Three texts with different readers: the Czech message goes to the screen and to
            // mess_err, while the engine's own text may appear in as_for alone.
            throw db::DbError(QStringLiteral("Soubor kiv.db není datová sada tohoto programu."),
                26, QStringLiteral("file is not a database"));
        } catch (...) {
            f.handler.handle_current_exception("start: data set tables");
        }
        QCOMPARE(f.port.key_waits(),
            QStringList { "chyba:Soubor kiv.db není datová sada tohoto programu." });
        const ErrorRow& row = f.sink.rows.at(0);
        QCOMPARE(row.mess_err, QStringLiteral("Soubor kiv.db není datová sada tohoto programu."));
        // The engine text comes first in as_for and a bar closes it. What follows the bar is left
        // unchecked.
        QVERIFY2(row.as_for.startsWith(QStringLiteral("file is not a database | ")),
            qPrintable(row.as_for));
    }

    void exceptions_are_described_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<qint64>("number");
        QTest::addColumn<QString>("message");
        // The cast is needed because the table compares types at run time: a plain int in a qint64
        // column stops the test.
        QTest::newRow("program's own error") << 0 << qint64(1705) << "Soubor nelze otevřít.";
        QTest::newRow("standard exception") << 1 << error_number_exception << "vector::at";
        QTest::newRow("anything else") << 2 << error_number_unknown << "Neznámá chyba programu.";
        QTest::newRow("database layer") << 3 << error_number_exception << "Tabulka není otevřena.";
    }
    void exceptions_are_described()
    {
        QFETCH(int, kind);
        QFETCH(qint64, number);
        QFETCH(QString, message);
        Fixture f;
        f.port.press_key();
        try {
            // Each branch throws, so control reaches the last throw just for kind 2, an int that
            // carries no text of its own.
            if (kind == 0)
                raise_runtime_error();
            if (kind == 1)
                throw std::out_of_range("vector::at");
            if (kind == 3)
                raise_db_error();
            throw 42;
        } catch (...) {
            // No exception is passed in; the handler looks up the one being handled, so the call
            // has to stand inside a catch block.
            f.handler.handle_current_exception("Grd1.Click");
        }
        const ErrorRow& row = f.sink.rows.at(0);
        QCOMPARE(row.numb_er, number);
        QCOMPARE(row.mess_err, message);
        // The kinds differ in where the place of the throw ends up. RuntimeError puts its function
        // into m_object and keeps its code in as_for. DbError leaves m_object to the name given at
        // the catch and puts its function into as_for.
        if (kind == 3) {
            QCOMPARE(row.m_object, QStringLiteral("Grd1.Click"));
            QVERIFY(row.as_for.contains("raise_db_error"));
            QCOMPARE(row.numb_lin, db_error_line);
        } else if (kind == 0) {
            QVERIFY(row.m_object.contains("raise_runtime_error"));
            QVERIFY(row.numb_lin > 0);
            QCOMPARE(row.as_for, QStringLiteral("USE kmen"));
        } else {
            QCOMPARE(row.m_object, QStringLiteral("Grd1.Click"));
            // Where it was caught, as nothing better is known.
            QVERIFY(row.as_for.contains("exceptions_are_described"));
            QVERIFY(row.numb_lin > 0);
        }
    }
};

QTEST_GUILESS_MAIN(TstErrorHandler)
#include "tst_error_handler.moc"
