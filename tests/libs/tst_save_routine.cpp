// The save routine over two sessions standing for two PCs, with scripted messages.
#include "libs/forms.h"
#include "libs/save_routine.h"
#include "tests/libs/form_fixture.h"

#include <QtTest>

using namespace kiv;
using db::BufferMode;
using db::Cursor;
using db::Value;
using common::MessageAnswer;
using common::MessageButtons;
using common::MessageIcon;
using common::MessageRequest;

// Runs the save routine libs::ulozit() on the table stred and compares its return code, the beeps
// and messages on a scripted port, the rows on disk and what is left in the cursor's buffer.
// d.pc1() is the user who saves and d.pc2() the other PC. A conflict needs a fixed order: this
// user's cursor reads and changes a row, the other session then stores the same row, the answers
// are queued, and the save comes last. Two tests go through a form instead, whose methods work on
// the cursor given to select().
Q_DECLARE_METATYPE(kiv::db::BufferMode)
Q_DECLARE_METATYPE(std::optional<QString>)
Q_DECLARE_METATYPE(kiv::db::Value)

namespace {

// Title of the messages that report a refusal; the question about a conflict has a title of its
// own, which lets the tests tell the two kinds of box apart.
const QString refusal_title = QStringLiteral("Hlášení programu - vyrovnávání dat");
const QString question_title = QStringLiteral("Změna záznamu jiným uživatelem");
// Asked under table buffering. The wording differs slightly from the question for a single row
// below, so the two texts cannot be merged.
const QString question_table = QStringLiteral(
    "Data byla během Vaší editace změněna jiným uživatelem, přesto si přejete provedené změny "
    "uložit?");
const QString question_row = QStringLiteral(
    "Data byla během Vaší editace změněna jiným uživatelem, přesto si přejete Vámi provedené "
    "změny uložit?");

// The order by cstred is what lets go() find a row by its code. Row buffering is the default;
// tests that need changes in several rows at once ask for table buffering.
Cursor open_by_code(db::Session& s, BufferMode mode = BufferMode::row)
{
    Cursor c = s.open("stred", mode);
    c.set_order("cstred");
    return c;
}

// Makes the row with this code current. It returns nothing because QFAIL leaves with a plain
// return.
void go(Cursor& c, const QString& code)
{
    if (!c.seek(Value(code)))
        QFAIL(qPrintable("no row " + code));
}

// Another PC changes a field of a row and stores it.
void other_pc_changes(
    db::Session& other, const QString& code, const QString& field, const Value& value)
{
    Cursor c = open_by_code(other);
    go(c, code);
    c.replace(field, value);
    QVERIFY(c.store().ok());
}

// The list is handed out by value, so an element of boxes(d) lives only as long as the expression;
// tests that need it longer keep a copy.
std::vector<MessageRequest> boxes(const fixture::DataSet& d)
{
    return d.port.boxes();
}

} // namespace

// Codes checked here: 0 stored or nothing to store, 1 row locked, 2 trigger, 3 null value, 4 field
// rule, 5 row rule, 6 conflict answered with No or row deleted by another user, 7 duplicate in a
// unique index, 8 other engine error.
class TestSaveRoutine : public QObject
{
    Q_OBJECT

private slots:
    void label_data();
    void label();
    void unchanged_current_row_stores_nothing();
    void after_last_row_stores_nothing();
    void appended_row_without_fields_is_stored();
    void deletion_is_stored_and_hidden_again();
    void refusal_data();
    void refusal();
    void refusal_label_names_the_row_current_at_the_call();
    void suppressed_messages_still_beep_and_ask();
    void conflict_yes_stores_only_this_users_fields_data();
    void conflict_yes_stores_only_this_users_fields();
    void conflict_with_the_same_value_asks_nothing();
    void conflict_no_discards_every_change_of_the_table();
    void conflicting_row_locked_meanwhile_loses_only_its_changes();
    void conflict_over_a_row_marked_deleted();
    void refused_forced_store_is_reported();
    void a_row_deleted_by_another_user_takes_no_edit_data();
    void a_row_deleted_by_another_user_takes_no_edit();
    void locks_of_the_caller_are_released();
    void engine_refusal_text();
    void ulozit_ok_only_when_stored();
};

void TestSaveRoutine::label_data()
{
    QTest::addColumn<bool>("open");
    // No value and an empty value differ: without a name the label uses the table's own, while an
    // empty or blank name gives the text for no table, even with a table open.
    QTest::addColumn<std::optional<QString>>("name");
    QTest::addColumn<QString>("expected");
    QTest::newRow("alias") << true << std::optional<QString>() << "Tabulka: STRED, záznam č. 2.";
    QTest::newRow("name trimmed, capitals")
        << true << std::optional<QString>(" kmen ") << "Tabulka: KMEN, záznam č. 2.";
    QTest::newRow("empty name") << true << std::optional<QString>(QString())
                                << "Tabulka: - ŽÁDNÁ !";
    QTest::newRow("blank name") << true << std::optional<QString>("   ") << "Tabulka: - ŽÁDNÁ !";
    QTest::newRow("no table selected") << false << std::optional<QString>() << "Tabulka: - ŽÁDNÁ !";
}

void TestSaveRoutine::label()
{
    QFETCH(bool, open);
    QFETCH(std::optional<QString>, name);
    QFETCH(QString, expected);
    fixture::DataSet d;
    d.add_rows({ { "A", "Alfa" }, { "B", "Beta" } });
    // Left as it is when "open" is false, a cursor without a table, which the label has to accept.
    Cursor c;
    if (open) {
        c = open_by_code(d.pc1());
        go(c, "B");
    }
    QCOMPARE(libs::ulozit_label(c, name), expected);
}

void TestSaveRoutine::unchanged_current_row_stores_nothing()
{
    fixture::DataSet d;
    d.add_rows({ { "A", "Alfa" }, { "B", "Beta" } });
    Cursor c = open_by_code(d.pc1(), BufferMode::table);
    go(c, "B");
    c.replace(u"nazev", QStringLiteral("Beta nová"));
    // Under table buffering the change of B stays in the buffer when the cursor moves away from
    // it.
    go(c, "A");
    // The question is about the current row alone; A is unchanged, so the pending change of B does
    // not count.
    QVERIFY(!libs::zmeny(c));
    QCOMPARE(libs::ulozit(c, d.port), 0);
    QCOMPARE(d.on_disk("B", "nazev"), Value("Beta"));
    QVERIFY(c.any_changed()); // the other row's change stays in the buffer
    QVERIFY(d.port.events().empty());
}

void TestSaveRoutine::after_last_row_stores_nothing()
{
    fixture::DataSet d;
    d.add_rows({ { "A", "Alfa" }, { "B", "Beta" } });
    Cursor c = open_by_code(d.pc1(), BufferMode::table);
    go(c, "A");
    c.replace(u"nazev", QStringLiteral("Alfa nová"));
    // Stepping past the last row leaves no current row, although the change of A is still waiting
    // in the buffer.
    c.last();
    c.next();
    QVERIFY(c.eof());
    QVERIFY(!libs::zmeny(c));
    // Without a current row the routine takes the same way out as for an unchanged one: code 0,
    // nothing written and no message.
    QCOMPARE(libs::ulozit(c, d.port), 0);
    QCOMPARE(d.on_disk("A", "nazev"), Value("Alfa"));
    QVERIFY(d.port.events().empty());
}

void TestSaveRoutine::appended_row_without_fields_is_stored()
{
    fixture::DataSet d;
    d.add_rows({ { "A", "Alfa" } });
    Cursor c = open_by_code(d.pc1());
    // No field is filled in. The appended row counts as a change by itself and is stored with its
    // default values.
    c.append();
    QVERIFY(libs::zmeny(c));
    QCOMPARE(libs::ulozit(c, d.port), 0);
    QCOMPARE(d.disk_count(), 2);
    QVERIFY(!c.any_changed());
}

void TestSaveRoutine::deletion_is_stored_and_hidden_again()
{
    fixture::DataSet d;
    d.add_rows({ { "A", "Alfa" }, { "B", "Beta" }, { "C", "Gama" } });
    libs::frm9_prazdny form;
    Cursor c = form.open_table("stred");
    c.set_order("cstred");
    // The form's zmeny() and ulozit() take no cursor, so the one to work on has to be selected
    // first.
    form.select(c);
    go(c, "B");
    c.mark_deleted();
    QVERIFY(form.zmeny());
    QCOMPARE(form.ulozit(), 0);
    // After the save the form still hides deleted rows, so the walk below must not meet B.
    QVERIFY(form.settings().on(libs::setting::deleted));
    QCOMPARE(d.disk_count(), 2);
    // A row that is no longer there reads as null.
    QVERIFY(d.on_disk("B", "nazev").is_null());
    QCOMPARE(c.count(), 2);
    QStringList seen;
    // first() and next() tell whether they stand on a row, so the loop ends after the last one and
    // would not run for an empty table.
    for (bool on = c.first(); on; on = c.next())
        seen << c.text(u"cstred");
    QCOMPARE(seen, QStringList({ "A", "C" }));
    fixture::expect_all_answered(d.port);
}

// One row for each of three ways to be refused. The code C belongs to the third row of the test's
// table, so giving it to B breaks the unique index.
void TestSaveRoutine::refusal_data()
{
    QTest::addColumn<QString>("field");
    // Value can be a column of test data because it is declared as a metatype at the top.
    QTest::addColumn<Value>("value");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::newRow("field rule") << "pocet" << Value(-1) << 4
                                << "Ověřovací pravidlo pole nepovolilo uložení!";
    QTest::newRow("row rule") << "cstred" << Value("ZZZ") << 5
                              << "Ověřovací pravidlo záznamu nepovolilo uložení!";
    QTest::newRow("unique index") << "cstred" << Value("C") << 7
                                  << "Došlo k porušení duplicitní hodnoty v indexu, který ji "
                                     "nepřipouští!";
}

void TestSaveRoutine::refusal()
{
    QFETCH(QString, field);
    QFETCH(Value, value);
    QFETCH(int, code);
    QFETCH(QString, text);
    fixture::DataSet d;
    d.add_rows({ { "A", "Alfa" }, { "B", "Beta" }, { "C", "Gama" } });
    // Table buffering keeps two changed rows at once: A with a valid change and B with the refused
    // one.
    Cursor c = open_by_code(d.pc1(), BufferMode::table);
    go(c, "A");
    c.replace(u"nazev", QStringLiteral("Alfa nová"));
    go(c, "B");
    c.replace(field, value);
    d.port.answer(MessageAnswer::ok);

    QCOMPARE(libs::ulozit(c, d.port), code);

    // Exactly two events are allowed, the beep first and then the box; the count also guards the
    // index access below.
    QCOMPARE(int(d.port.events().size()), 2);
    QCOMPARE(d.port.events()[0].kind, testing::PortEvent::Kind::beep);
    const MessageRequest box = d.port.events()[1].box;
    QCOMPARE(box.text, "Tabulka: STRED, záznam č. 2.\n\n" + text + "\n\nZměny nebudou uloženy.");
    QCOMPARE(box.title, refusal_title);
    QCOMPARE(box.icon, MessageIcon::warning);
    QCOMPARE(box.buttons, MessageButtons::ok);
    QCOMPARE(box.timeout_seconds, 0);
    // Every change of the table is discarded, the other row's too.
    QVERIFY(!c.any_changed());
    // The change of A was valid, yet it is lost too: one refused row makes the whole save fail.
    QCOMPARE(d.on_disk("A", "nazev"), Value("Alfa"));
    QCOMPARE(d.on_disk("B", "nazev"), Value("Beta"));
    fixture::expect_all_answered(d.port);
}

void TestSaveRoutine::refusal_label_names_the_row_current_at_the_call()
{
    fixture::DataSet d;
    d.add_rows({ { "A", "Alfa" }, { "B", "Beta" }, { "C", "Gama" } });
    Cursor c = open_by_code(d.pc1(), BufferMode::table);
    go(c, "C");
    // The code B is already taken by the second row, which gives code 7 although the cursor has
    // moved on to A.
    c.replace(u"cstred", QStringLiteral("B")); // the refused row
    go(c, "A");
    c.replace(u"nazev", QStringLiteral("Alfa nová")); // the current row, acceptable
    d.port.answer(MessageAnswer::ok);
    QCOMPARE(libs::ulozit(c, d.port, QStringLiteral("střediska")), 7);
    // The label follows the current row, A with number 1, and not the refused row C. The given
    // name is put into capitals including its accented letters.
    QVERIFY(boxes(d).at(0).text.startsWith("Tabulka: STŘEDISKA, záznam č. 1.\n\n"));
    QCOMPARE(d.on_disk("A", "nazev"), Value("Alfa"));
    fixture::expect_all_answered(d.port);
}

void TestSaveRoutine::suppressed_messages_still_beep_and_ask()
{
    fixture::DataSet d;
    d.add_rows({ { "A", "Alfa" }, { "B", "Beta" } });
    db::Session other = d.pc2();
    Cursor c = open_by_code(d.pc1());

    // A refusal: a beep, no message.
    go(c, "A");
    c.replace(u"cstred", QStringLiteral("B"));
    // The last argument holds back the message of a refusal. No answer is queued, because no box
    // may appear.
    QCOMPARE(libs::ulozit(c, d.port, std::nullopt, true), 7);
    QCOMPARE(d.port.beeps(), 1);
    QVERIFY(boxes(d).empty());
    QVERIFY(!c.changed());

    // A conflict: the question is asked all the same.
    go(c, "A");
    c.replace(u"nazev", QStringLiteral("Moje"));
    // Stored after this user's replace(), so the row that c has read is out of date when it is
    // saved.
    other_pc_changes(other, "A", "nazev", QStringLiteral("Jeho"));
    d.port.answer(MessageAnswer::no);
    QCOMPARE(libs::ulozit(c, d.port, std::nullopt, true), 6);
    // The port goes on counting: one beep from the refusal and one from the question.
    QCOMPARE(d.port.beeps(), 2);
    // Answering No ends the save with code 6 and without a further message.
    QCOMPARE(int(boxes(d).size()), 1);
    QCOMPARE(boxes(d).at(0).title, question_title);
    QCOMPARE(d.on_disk("A", "nazev"), Value("Jeho"));
    fixture::expect_all_answered(d.port);
}

// The two kinds of buffering take the same path and differ in the text of the question.
void TestSaveRoutine::conflict_yes_stores_only_this_users_fields_data()
{
    QTest::addColumn<BufferMode>("mode");
    QTest::addColumn<QString>("question");
    QTest::newRow("row buffering") << BufferMode::row << question_row;
    QTest::newRow("table buffering") << BufferMode::table << question_table;
}

void TestSaveRoutine::conflict_yes_stores_only_this_users_fields()
{
    QFETCH(BufferMode, mode);
    QFETCH(QString, question);
    fixture::DataSet d;
    d.add_rows({ { "A", "Alfa" }, { "B", "Beta" } });
    db::Session other = d.pc2();
    Cursor c = open_by_code(d.pc1(), mode);
    go(c, "B");
    c.replace(u"nazev", QStringLiteral("Beta moje"));
    // The other user changes a field this user left alone.
    other_pc_changes(other, "B", "pocet", Value(5));
    d.port.answer(MessageAnswer::yes);

    // Yes ends in a forced store, which returns 0 like an ordinary one.
    QCOMPARE(libs::ulozit(c, d.port), 0);

    QCOMPARE(d.port.beeps(), 1);
    QCOMPARE(int(boxes(d).size()), 1);
    const MessageRequest box = boxes(d).at(0);
    QCOMPARE(box.text, "Tabulka: STRED, záznam č. 2.\n\n" + question);
    QCOMPARE(box.title, question_title);
    QCOMPARE(box.icon, MessageIcon::warning);
    QCOMPARE(box.buttons, MessageButtons::yes_no);
    // Yes overwrites the other user's change: "Ne" is the default.
    QCOMPARE(box.default_button, 2);
    QVERIFY(box.destructive);
    QCOMPARE(box.timeout_seconds, 0);
    // This user's field is stored; the other user's field keeps his value.
    QCOMPARE(d.on_disk("B", "nazev"), Value("Beta moje"));
    // The other user's 5 survives because the forced store writes the fields changed here and not
    // the whole row as it was read.
    QCOMPARE(d.on_disk("B", "pocet").number(), decimal::Decimal(5));
    QVERIFY(!c.any_changed());
    // The row's lock is released at the end.
    Cursor theirs = open_by_code(other);
    go(theirs, "B");
    // lock() fails while another session holds the row, so its success shows that the save has let
    // go of it.
    QVERIFY(theirs.lock());
    fixture::expect_all_answered(d.port);
}

void TestSaveRoutine::conflict_with_the_same_value_asks_nothing()
{
    fixture::DataSet d;
    d.add_rows({ { "A", "Alfa" } });
    db::Session other = d.pc2();
    Cursor c = open_by_code(d.pc1());
    go(c, "A");
    // Both users arrive at the same text. The stored row then no longer differs from the wanted
    // one, so there is nothing to decide and no question.
    c.replace(u"nazev", QStringLiteral("Stejně"));
    other_pc_changes(other, "A", "nazev", QStringLiteral("Stejně"));
    QCOMPARE(libs::ulozit(c, d.port), 0);
    QVERIFY(boxes(d).empty());
    QCOMPARE(d.on_disk("A", "nazev"), Value("Stejně"));
    QVERIFY(!c.changed());
}

void TestSaveRoutine::conflict_no_discards_every_change_of_the_table()
{
    fixture::DataSet d;
    d.add_rows({ { "A", "Alfa" }, { "B", "Beta" }, { "C", "Gama" } });
    db::Session other = d.pc2();
    Cursor c = open_by_code(d.pc1(), BufferMode::table);
    go(c, "A");
    c.replace(u"nazev", QStringLiteral("Alfa moje"));
    go(c, "C");
    // This row has no conflict; it is changed to show that No drops it as well.
    c.replace(u"nazev", QStringLiteral("Gama moje"));
    other_pc_changes(other, "A", "pocet", Value(7));
    d.port.answer(MessageAnswer::no);

    QCOMPARE(libs::ulozit(c, d.port), 6);

    // The cursor stands on C, so the label says 3 although the conflict is in row A.
    QCOMPARE(boxes(d).at(0).text, "Tabulka: STRED, záznam č. 3.\n\n" + question_table);
    QVERIFY(!c.any_changed());
    QCOMPARE(d.on_disk("A", "nazev"), Value("Alfa"));
    QCOMPARE(d.on_disk("A", "pocet").number(), decimal::Decimal(7));
    // A save that handled row by row would have stored this change; No gives up the whole table.
    QCOMPARE(d.on_disk("C", "nazev"), Value("Gama"));
    fixture::expect_all_answered(d.port);
}

void TestSaveRoutine::conflicting_row_locked_meanwhile_loses_only_its_changes()
{
    fixture::DataSet d;
    d.add_rows({ { "A", "Alfa" }, { "B", "Beta" }, { "C", "Gama" } });
    db::Session other = d.pc2();
    Cursor c = open_by_code(d.pc1(), BufferMode::table);
    go(c, "B");
    c.replace(u"nazev", QStringLiteral("Beta moje"));
    go(c, "A");
    c.replace(u"nazev", QStringLiteral("Alfa moje"));
    other_pc_changes(other, "A", "pocet", Value(3));
    other_pc_changes(other, "B", "pocet", Value(4));
    // While this user reads the question about A, the other user locks B.
    Cursor theirs = open_by_code(other);
    // on_box runs while the question is standing, after the conflict was found and before the
    // forced store. That is the moment at which the lock on B has to appear.
    d.port.on_box = [&](const MessageRequest&) {
        go(theirs, "B");
        QVERIFY(theirs.lock());
    };
    // The Yes answers the question and the ok closes the message about the lock.
    d.port.answer(MessageAnswer::yes).answer(MessageAnswer::ok);

    // Code 1 is returned although A was stored: it says that some row could not be saved, not that
    // nothing was.
    QCOMPARE(libs::ulozit(c, d.port), 1);

    const auto shown = boxes(d);
    // Both rows are in conflict, yet there is a single question; its Yes holds for A and B
    // together.
    QCOMPARE(int(shown.size()), 2);
    QCOMPARE(shown[0].title, question_title);
    // The closing sentence "Změny nebudou uloženy." is absent here, as part of the changes has
    // been stored. The number 1 is that of the current row A, not of the locked row B.
    QCOMPARE(shown[1].text,
        QStringLiteral("Tabulka: STRED, záznam č. 1.\n\nData nelze uložit, "
                       "neboť právě nyní jiný uživatel příslušný záznam "
                       "uzamknul!"));
    QCOMPARE(shown[1].title, refusal_title);
    QCOMPARE(shown[1].icon, MessageIcon::warning);
    QCOMPARE(shown[1].buttons, MessageButtons::ok);
    // A is stored, B keeps the other user's row and this user's change of it is gone.
    QCOMPARE(d.on_disk("A", "nazev"), Value("Alfa moje"));
    QCOMPARE(d.on_disk("A", "pocet").number(), decimal::Decimal(3));
    QCOMPARE(d.on_disk("B", "nazev"), Value("Beta"));
    QVERIFY(!c.any_changed());
    fixture::expect_all_answered(d.port);
}

void TestSaveRoutine::conflict_over_a_row_marked_deleted()
{
    fixture::DataSet d;
    d.add_rows({ { "A", "Alfa" }, { "B", "Beta" } });
    db::Session other = d.pc2();
    Cursor c = open_by_code(d.pc1(), BufferMode::table);
    go(c, "A");
    // A deletion is a pending change like an edit, so the other user's store brings it into
    // conflict in the same way.
    c.mark_deleted();
    other_pc_changes(other, "A", "nazev", QStringLiteral("Jeho"));
    d.port.answer(MessageAnswer::yes);
    QCOMPARE(libs::ulozit(c, d.port), 0);
    QCOMPARE(boxes(d).at(0).text, "Tabulka: STRED, záznam č. 1.\n\n" + question_table);
    // With Yes the deletion wins, and the name the other user has just stored goes with the row.
    QVERIFY(d.on_disk("A", "nazev").is_null());
    QCOMPARE(d.disk_count(), 1);
    fixture::expect_all_answered(d.port);
}

void TestSaveRoutine::a_row_deleted_by_another_user_takes_no_edit_data()
{
    QTest::addColumn<BufferMode>("mode");
    QTest::newRow("row buffering") << BufferMode::row;
    QTest::newRow("whole table") << BufferMode::table;
}

void TestSaveRoutine::a_row_deleted_by_another_user_takes_no_edit()
{
    QFETCH(BufferMode, mode);
    fixture::DataSet d;
    d.add_rows({ { "A", "Alfa" }, { "B", "Beta" } });
    db::Session other = d.pc2();
    Cursor c = open_by_code(d.pc1(), mode);
    go(c, "B");
    c.replace(u"nazev", QStringLiteral("Beta moje"));
    Cursor theirs = open_by_code(other);
    go(theirs, "B");
    theirs.mark_deleted();
    // The deletion has to be stored before the save; as a mere mark in the other cursor's buffer
    // it would not be met.
    QVERIFY(theirs.store().ok());
    d.port.answer(MessageAnswer::ok);

    // Shares code 6 with a conflict answered with No, but the user gets no choice: there is no row
    // left to force the change into.
    QCOMPARE(libs::ulozit(c, d.port), 6);

    const auto shown = boxes(d);
    // One box and no question before it, under both kinds of buffering.
    QCOMPARE(int(shown.size()), 1);
    QCOMPARE(shown.back().text,
        QStringLiteral("Tabulka: STRED, záznam č. 2.\n\nZáznam mezitím vymazal jiný uživatel, "
                       "Vaše změny do něj nelze uložit.\n\nZměny nebudou uloženy."));
    QCOMPARE(shown.back().title, refusal_title);
    QVERIFY(!c.any_changed());
    // The edit must not bring the deleted row back.
    QCOMPARE(d.disk_count(), 1);
    fixture::expect_all_answered(d.port);
}

void TestSaveRoutine::refused_forced_store_is_reported()
{
    fixture::DataSet d;
    d.add_rows({ { "A", "Alfa" }, { "B", "Beta" } });
    db::Session other = d.pc2();
    Cursor c = open_by_code(d.pc1());
    go(c, "A");
    // The code Q is still free at this point, so the routine first meets the conflict and asks.
    c.replace(u"cstred", QStringLiteral("Q"));
    other_pc_changes(other, "A", "nazev", QStringLiteral("Jeho"));
    // While the question stands, the other user stores a row with the code this user typed.
    d.port.on_box = [&](const MessageRequest&) {
        Cursor theirs = other.open("stred");
        theirs.append();
        theirs.replace(u"cstred", QStringLiteral("Q"));
        // From here on Q is taken, so the forced store that follows the Yes breaks the unique
        // index.
        QVERIFY(theirs.store().ok());
    };
    d.port.answer(MessageAnswer::yes).answer(MessageAnswer::ok);

    // The result of the forced store is reported with its own code, 7, and not with the 6 of the
    // conflict.
    QCOMPARE(libs::ulozit(c, d.port), 7);

    const auto shown = boxes(d);
    QCOMPARE(int(shown.size()), 2);
    QCOMPARE(shown[1].text,
        QStringLiteral("Tabulka: STRED, záznam č. 1.\n\nDošlo k porušení "
                       "duplicitní hodnoty v indexu, který ji nepřipouští!"
                       "\n\nZměny nebudou uloženy."));
    QCOMPARE(shown[1].title, refusal_title);
    // One beep goes with the question and one with the refusal.
    QCOMPARE(d.port.beeps(), 2);
    // The refused store leaves the other user's row as it was.
    QCOMPARE(d.on_disk("A", "nazev"), Value("Jeho"));
    QVERIFY(!c.any_changed());
    fixture::expect_all_answered(d.port);
}

void TestSaveRoutine::locks_of_the_caller_are_released()
{
    fixture::DataSet d;
    d.add_rows({ { "A", "Alfa" } });
    db::Session other = d.pc2();
    Cursor c = open_by_code(d.pc1());
    go(c, "A");
    // Locked by the caller and not by the save, and with no change pending.
    QVERIFY(c.lock());
    Cursor theirs = open_by_code(other);
    go(theirs, "A");
    QVERIFY(!theirs.lock());
    // There is nothing to store, yet the save releases the row. A caller that needs its lock
    // afterwards has to take it again.
    QCOMPARE(libs::ulozit(c, d.port), 0);
    QVERIFY(theirs.lock());
}

void TestSaveRoutine::engine_refusal_text()
{
    // Filled in by hand, so the text can be checked without making the database fail.
    db::StoreResult r;
    r.cause = db::StoreCause::engine;
    r.engine_code = 19;
    r.engine_text = QStringLiteral("constraint failed");
    // The run of blanks before the number and the quotes around the engine's text are part of the
    // message.
    QCOMPARE(libs::ulozit_refusal_text(r),
        QStringLiteral("Neznámé chybové hlášení!\nČíslo chyby:          19\n"
                       "Hlášení:  'constraint failed'"));
    // The save tests above do not reach the codes 2, 3 and 8, so the mapping is checked directly
    // here.
    QCOMPARE(libs::ulozit_code(db::StoreCause::engine), 8);
    QCOMPARE(libs::ulozit_code(db::StoreCause::locked), 1);
    QCOMPARE(libs::ulozit_code(db::StoreCause::trigger), 2);
    QCOMPARE(libs::ulozit_code(db::StoreCause::null_value), 3);
}

void TestSaveRoutine::ulozit_ok_only_when_stored()
{
    fixture::DataSet d;
    d.add_rows({ { "A", "Alfa" }, { "B", "Beta" } });
    libs::frm9_prazdny form;
    Cursor c = form.open_table("stred");
    c.set_order("cstred");
    form.select(c);
    go(c, "A");
    c.replace(u"nazev", QStringLiteral("Alfa nová"));
    // True stands for code 0; the other codes would give false.
    QVERIFY(form.ulozit_ok());
    QCOMPARE(d.on_disk("A", "nazev"), Value("Alfa nová"));

    // The cursor is still on A after the successful save, so no new seek is needed. B is the code
    // of the other row and gets refused.
    c.replace(u"cstred", QStringLiteral("B"));
    d.port.answer(MessageAnswer::ok);
    QVERIFY(!form.ulozit_ok());
    // Looked up by code: finding the row under A shows that its code was not changed on disk.
    QCOMPARE(d.on_disk("A", "cstred"), Value("A"));
    fixture::expect_all_answered(d.port);
}

QTEST_MAIN(TestSaveRoutine)
#include "tst_save_routine.moc"
