// The configuration form offscreen: every box shows its own row and column and an edit of one
// box writes that value alone; other PCs' changes made meanwhile (the period above all) survive
// a save; conflicts, refusals, bad numbers, Storno, Konec, the right and a missing row.
#include "tests/support/screen_room.h"
#include "personnel/core/minfo_table.h"
#include "personnel/core/settings_edits.h"
#include "personnel/forms/konfigurace.h"
#include "tests/personnel/forms/settings_forms_fixture.h"

#include <QtTest>

using namespace kiv;
using kiv::db::Value;
using kiv::personnel::forms::konfigurace;
using kiv::common::MessageAnswer;
using kiv::common::MessageButtons;
using kiv::common::MessageIcon;
using settings_fixture::DataSet;

// Lets QTest carry a MessageAnswer as a column of test data; addColumn and QFETCH need the type
// known to the meta-type system.
Q_DECLARE_METATYPE(kiv::common::MessageAnswer)

namespace {

// The address of one box: a row of minfo by its key and one column of it. The column alone is not
// enough, since ulice, for one, appears in VO, P1 and P2.
struct Cell
{
    QString klic;
    QString column;
};

// Every row and column the form shows, by its row.
QList<Cell> form_cells()
{
    // Written out here rather than asked from the form, so a box bound to the wrong cell cannot
    // hide. A box added to the form needs an entry here to be covered. The list gives 58 cells: 9
    // of VO, 14 of P1, 32 of P2 and 3 of 01.
    QList<Cell> out;
    auto add = [&out](const QString& klic, const QStringList& columns) {
        for (const QString& c : columns)
            out.append({ klic, c });
    };
    add(QStringLiteral("VO"),
        { "ulice", "popc", "posta", "banka", "ucet", "ksymbol", "mm_mes", "mm_hod", "ddnp" });
    add(QStringLiteral("P1"),
        { "obsah1", "ddnp", "mm_mes", "posta", "banka", "ucet", "ksymbol", "text5", "ulice", "popc",
            "kod5", "prum5", "saz1", "prum4" });
    QStringList p2 = { "obsah1", "ddnp", "mm_mes", "ucet", "banka", "tiskarna", "ulice", "posta",
        "text5", "text6", "text7" };
    // Adds saz1 to saz7, kod1 to kod7 and prum1 to prum7, 21 columns on top of the 11 above.
    for (const char* prefix : { "saz", "kod", "prum" })
        for (int i = 1; i <= 7; ++i)
            p2.append(QStringLiteral("%1%2").arg(QLatin1String(prefix)).arg(i));
    add(QStringLiteral("P2"), p2);
    add(QStringLiteral("01"), { "banka", "ucet", "mm_hod" });
    return out;
}

const kiv::db::Field& field_of(const QString& column)
{
    // Static, because the function returns a reference into the declaration, which must outlive
    // the call.
    static const kiv::db::TableDecl t = kiv::personnel::minfo_table();
    return t.field_named(column);
}

bool is_number(const QString& column)
{
    return field_of(column).type == kiv::db::FieldType::number;
}

// A value of its own for every cell of the form, and what its box shows for it.
struct Filled
{
    Value stored;
    // Differs from the stored value for numbers, which a box shows with a decimal comma: 101.25
    // appears as "101,25".
    QString shown;
};

// Each value is made from the cell's place in the list or from its key and column, so a box that
// reads a neighbouring cell shows a text that does not match.
QMap<std::pair<QString, QString>, Filled> distinct_values()
{
    QMap<std::pair<QString, QString>, Filled> out;
    int n = 0;
    for (const Cell& c : form_cells()) {
        // Counted from 1 to 58, so the numbers lie between 101.25 and 158.25, well away from the
        // 4321,5 that the edit test types.
        ++n;
        const kiv::db::Field& f = field_of(c.column);
        if (f.type == kiv::db::FieldType::number) {
            const QString text = QStringLiteral("%1.25").arg(100 + n);
            out.insert({ c.klic, c.column },
                { Value(*kiv::decimal::Decimal::parse(text)),
                    QStringLiteral("%1,25").arg(100 + n) });
        } else if (f.width == 1) {
            // One character has no room for the key, so a letter stands for the cell: n modulo 25
            // gives A to Y, for example C for n = 27. Z never occurs, which leaves it free as the
            // new value in the edit test.
            const QString letter(QChar(u'A' + n % 25));
            out.insert({ c.klic, c.column }, { Value(letter), letter });
        } else {
            // Cut to the column width, so that the stored and the shown text agree; in a column
            // five wide P2-tiskarna would become P2-ti.
            const QString text = (c.klic + u'-' + c.column).left(f.width);
            out.insert({ c.klic, c.column }, { Value(text), text });
        }
    }
    return out;
}

// Puts the values on the disk through a session of its own before the form is built. The QVERIFY
// calls return from this helper only: after a failure the calling test still goes on.
void fill(DataSet& d, const QMap<std::pair<QString, QString>, Filled>& values)
{
    db::Session s = d.session(QStringLiteral("SETUP"));
    // Table buffering lets the cursor leave a changed row without storing it; the changes of all
    // four rows go out together in the one store below.
    db::Cursor c = s.open(QStringLiteral("minfo"), db::BufferMode::table);
    for (auto it = values.begin(); it != values.end(); ++it) {
        QVERIFY(DataSet::find(c, it.key().first));
        c.replace(it.key().second, it.value().stored);
    }
    QVERIFY(c.store(db::StoreScope::all_rows).ok());
    s.close();
}

void type_into(libs::txt* box, const QString& text)
{
    box->setFocus(Qt::OtherFocusReason);
    box->selectAll();
    bool ascii = true;
    for (QChar c : text)
        ascii = ascii && c.unicode() < 128;
    // An empty text sends no keys, so the old content would stay, merely selected; Delete removes
    // it.
    if (text.isEmpty())
        QTest::keyClick(box, Qt::Key_Delete);
    else if (ascii)
        QTest::keyClicks(box, text);
    else
        box->insert(text); // the test keyboard types ASCII only
}

// Editovat, a text typed into one box, Uložit answered Yes (and the answers after it).
void edit_and_save(konfigurace& form, DataSet& d, const QString& klic, const QString& column,
    const QString& text, const QList<MessageAnswer>& then = {})
{
    // The boxes are read-only until Editovat, so the order matters: start editing, type, queue the
    // answers, save.
    form.Cmdedit1->click();
    QVERIFY(form.editing());
    libs::txt* box = form.box(klic, column);
    QVERIFY(box);
    type_into(box, text);
    d.port.answer(MessageAnswer::yes);
    // Answers to the boxes that follow the save question, in the order those boxes appear.
    for (MessageAnswer a : then)
        d.port.answer(a);
    form.Cmdsave1->click();
}

} // namespace

// A slot named with _data fills the table for the test of the same name, which then runs once for
// each row. Every test has its own data set, declared before the form so that the context outlives
// it.
class TstKonfigurace : public QObject
{
    Q_OBJECT

private slots:
    void fits_a_1366_by_768_screen();
    void every_box_shows_its_row_and_column_data();
    void every_box_shows_its_row_and_column();
    void a_form_edit_of_one_field_does_not_touch_the_others_data();
    void a_form_edit_of_one_field_does_not_touch_the_others();
    void another_pcs_change_meanwhile_is_kept_data();
    void another_pcs_change_meanwhile_is_kept();
    void the_same_value_changed_elsewhere_is_asked_about_data();
    void the_same_value_changed_elsewhere_is_asked_about();
    void a_refused_store_is_reported_and_the_stored_values_shown();
    void a_bad_number_is_refused_and_nothing_stored_data();
    void a_bad_number_is_refused_and_nothing_stored();
    void storno_data();
    void storno();
    void konec_while_editing_leaves_the_table_unchanged();
    void a_long_text_is_cut_to_its_column();
    void without_the_right_nothing_can_be_edited();
    void a_missing_row_stays_empty_and_is_not_stored();
    void the_employer_and_the_pages();
};

void TstKonfigurace::every_box_shows_its_row_and_column_data()
{
    QTest::addColumn<QString>("klic");
    QTest::addColumn<QString>("column");
    for (const Cell& c : form_cells())
        QTest::newRow(qPrintable(c.klic + u' ' + c.column)) << c.klic << c.column;
}

void TstKonfigurace::every_box_shows_its_row_and_column()
{
    QFETCH(QString, klic);
    QFETCH(QString, column);
    DataSet d;
    const auto values = distinct_values();
    // All cells of the form are filled, not the tested one alone, so that a mix-up between two
    // boxes gives a wrong text.
    fill(d, values);
    konfigurace form(*d.context);
    form.show();
    libs::txt* box = form.box(klic, column);
    QVERIFY(box);
    QCOMPARE(box->text(), values.value({ klic, column }).shown);
    // Viewing: every box read-only.
    QVERIFY(box->isReadOnly());
    settings_fixture::expect_all_answered(d.port);
}

void TstKonfigurace::a_form_edit_of_one_field_does_not_touch_the_others_data()
{
    // Runs inside this test's own data function, so the columns and rows land in its table: one
    // run for each of the 58 cells.
    every_box_shows_its_row_and_column_data();
}

void TstKonfigurace::a_form_edit_of_one_field_does_not_touch_the_others()
{
    QFETCH(QString, klic);
    QFETCH(QString, column);
    DataSet d;
    fill(d, distinct_values());
    const settings_fixture::Snapshot before = d.snapshot();
    konfigurace form(*d.context);
    form.show();
    const bool number = is_number(column);
    // Both typed values differ from each filled one, so a save has to show as a change.
    edit_and_save(form, d, klic, column, number ? QStringLiteral("4321,5") : QStringLiteral("Z"));
    QVERIFY(!form.editing());
    const settings_fixture::Snapshot after = d.snapshot();
    // Compares every column of every live row, also those without a box, so a stray change to a
    // neighbouring cell is caught.
    const QList<std::pair<QString, QString>> changed = settings_fixture::differences(before, after);
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.first(), std::make_pair(klic, column));
    if (number)
        QCOMPARE(d.disk(klic, column).number(), *kiv::decimal::Decimal::parse(u"4321.5"));
    else
        QCOMPARE(d.disk(klic, column).text(), QStringLiteral("Z"));
    // Only the question; no other message.
    QCOMPARE(int(d.port.boxes().size()), 1);
    QCOMPARE(d.port.boxes()[0].text, QStringLiteral("Uložit záznam ?"));
    QCOMPARE(d.port.boxes()[0].title, QStringLiteral("Hlášení"));
    QCOMPARE(d.port.boxes()[0].icon, MessageIcon::information);
    QCOMPARE(d.port.boxes()[0].buttons, MessageButtons::yes_no);
    // The second button is No, so Enter pressed by habit stores nothing.
    QCOMPARE(d.port.boxes()[0].default_button, 2);
    settings_fixture::expect_all_answered(d.port);
}

// Three of the cells, the period, the survey flag and the one in row 03, have no box on the form;
// banka and ulice have one. Both kinds must survive a save of P1 posta.
void TstKonfigurace::another_pcs_change_meanwhile_is_kept_data()
{
    QTest::addColumn<QString>("klic");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("value");
    // The monthly closing advances the period; the survey form sets its flag; another user of
    // this form changes a value of the same row and of another row.
    QTest::newRow("period advanced") << "VO"
                                     << "obsah1"
                                     << "042024";
    QTest::newRow("survey flag") << "VO"
                                 << "kod1"
                                 << "A";
    QTest::newRow("same row") << "P1"
                              << "banka"
                              << "CZ12345678";
    QTest::newRow("other row") << "VO"
                               << "ulice"
                               << "Nádražní";
    QTest::newRow("month calendar") << "03"
                                    << "obsah1"
                                    << "20";
}

void TstKonfigurace::another_pcs_change_meanwhile_is_kept()
{
    QFETCH(QString, klic);
    QFETCH(QString, column);
    QFETCH(QString, value);
    DataSet d;
    konfigurace form(*d.context);
    form.show();
    // Written after the form has been built and shown, so whatever it read by then is out of date;
    // writing that back would undo the other PC's change.
    d.set(klic, column, Value(value));
    edit_and_save(
        form, d, QStringLiteral("P1"), QStringLiteral("posta"), QStringLiteral("25596641"));
    QCOMPARE(d.disk(klic, column).text(), value);
    QCOMPARE(
        d.disk(QStringLiteral("P1"), QStringLiteral("posta")).text(), QStringLiteral("25596641"));
    // No conflict question: nobody else changed the IČ.
    QCOMPARE(int(d.port.boxes().size()), 1);
    QCOMPARE(d.port.beeps(), 0);
    // The form shows what the table holds now.
    if (libs::txt* other = form.box(klic, column))
        QCOMPARE(other->text(), value);
    settings_fixture::expect_all_answered(d.port);
}

void TstKonfigurace::the_same_value_changed_elsewhere_is_asked_about_data()
{
    QTest::addColumn<MessageAnswer>("answer");
    QTest::addColumn<QString>("stored");
    QTest::newRow("Yes writes this user's value") << MessageAnswer::yes << "Husova";
    QTest::newRow("No keeps the other user's value") << MessageAnswer::no << "Nádražní";
}

// Three values meet in one cell: Školní as loaded, Nádražní as stored by PC2 and Husova as typed.
// The question arises because the stored value no longer equals the loaded one.
void TstKonfigurace::the_same_value_changed_elsewhere_is_asked_about()
{
    QFETCH(MessageAnswer, answer);
    QFETCH(QString, stored);
    DataSet d;
    d.set(QStringLiteral("VO"), QStringLiteral("ulice"), Value(u"Školní"));
    konfigurace form(*d.context);
    form.show();
    d.set(QStringLiteral("VO"), QStringLiteral("ulice"), Value(u"Nádražní"));
    d.set(QStringLiteral("VO"), QStringLiteral("obsah1"), Value(u"042024"));
    form.Cmdedit1->click();
    type_into(form.box(QStringLiteral("VO"), QStringLiteral("ulice")), QStringLiteral("Husova"));
    // The first answer is for the save question, the second for the conflict.
    d.port.answer(MessageAnswer::yes).answer(answer);
    form.Cmdsave1->click();
    QCOMPARE(d.disk(QStringLiteral("VO"), QStringLiteral("ulice")).text(), stored);
    // Yes forces only the value this user changed: the advanced period stays.
    QCOMPARE(
        d.disk(QStringLiteral("VO"), QStringLiteral("obsah1")).text(), QStringLiteral("042024"));
    const auto boxes = d.port.boxes();
    QCOMPARE(int(boxes.size()), 2);
    QCOMPARE(boxes[1].text,
        QStringLiteral("Tabulka: MINFO, záznam č. 1.\n\nData byla během Vaší editace změněna "
                       "jiným uživatelem, přesto si přejete provedené změny uložit?"));
    QCOMPARE(boxes[1].title, QStringLiteral("Změna záznamu jiným uživatelem"));
    QCOMPARE(boxes[1].buttons, MessageButtons::yes_no);
    // Yes overwrites the other user's value: "Ne" is the default.
    QCOMPARE(boxes[1].default_button, 2);
    QVERIFY(boxes[1].destructive);
    // After the save the box follows the disk: with No the typed Husova gives way to Nádražní.
    QCOMPARE(form.box(QStringLiteral("VO"), QStringLiteral("ulice"))->text(), stored);
    QVERIFY(!form.editing());
    settings_fixture::expect_all_answered(d.port);
}

void TstKonfigurace::a_refused_store_is_reported_and_the_stored_values_shown()
{
    DataSet d;
    d.set(QStringLiteral("VO"), QStringLiteral("ulice"), Value(u"Školní"));
    konfigurace form(*d.context);
    form.show();
    // Another PC holds the row "VO" locked.
    db::Session other = d.session(QStringLiteral("PC2"));
    {
        // The cursor ends with this block, but the lock belongs to the session, which stays open
        // until after the save.
        db::Cursor c = other.open(QStringLiteral("minfo"));
        QVERIFY(DataSet::find(c, QStringLiteral("VO")));
        QVERIFY(other.lock_row(QStringLiteral("minfo"), c.recno()));
    }
    edit_and_save(form, d, QStringLiteral("VO"), QStringLiteral("ulice"), QStringLiteral("Husova"),
        { MessageAnswer::ok });
    other.unlock_all();
    QCOMPARE(
        d.disk(QStringLiteral("VO"), QStringLiteral("ulice")).text(), QStringLiteral("Školní"));
    const auto boxes = d.port.boxes();
    QCOMPARE(int(boxes.size()), 2);
    QCOMPARE(boxes[1].text,
        QStringLiteral("Tabulka: MINFO, záznam č. 1.\n\nZáznam je používán jiným uživatelem! "
                       "\n\nZměny nebudou uloženy."));
    QCOMPARE(boxes[1].title, QStringLiteral("Hlášení programu - vyrovnávání dat"));
    QCOMPARE(boxes[1].icon, MessageIcon::warning);
    QCOMPARE(d.port.beeps(), 1);
    // A refused store ends the edit and drops the typed text, unlike a bad number, which leaves
    // the form in editing.
    QVERIFY(!form.editing());
    QCOMPARE(
        form.box(QStringLiteral("VO"), QStringLiteral("ulice"))->text(), QStringLiteral("Školní"));
    settings_fixture::expect_all_answered(d.port);
}

// The three rows cover a text that is no number, a second comma, and a value too long: ten places
// less the point and two decimals leave seven digits, and 12345678 has eight.
void TstKonfigurace::a_bad_number_is_refused_and_nothing_stored_data()
{
    QTest::addColumn<QString>("klic");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::newRow("letters") << "VO"
                             << "mm_mes"
                             << "17 tisíc"
                             << "Chybně zadaný údaj „Min.mzda měs.“: zadaná hodnota není číslo. "
                                "Opravte jej, prosím; nic nebylo uloženo.";
    QTest::newRow("two commas") << "P2"
                                << "saz3"
                                << "1,5,0"
                                << "Chybně zadaný údaj „-připlatek č.3 sazba“: zadaná hodnota "
                                   "není číslo. Opravte jej, prosím; nic nebylo uloženo.";
    // N(10,2) holds at most seven whole digits.
    QTest::newRow("too big") << "P1"
                             << "saz1"
                             << "12345678"
                             << "Chybně zadaný údaj „Sazba pojistného prac.úrazu(promile)“: "
                                "zadaná hodnota je příliš velká. Opravte jej, prosím; nic nebylo "
                                "uloženo.";
}

void TstKonfigurace::a_bad_number_is_refused_and_nothing_stored()
{
    QFETCH(QString, klic);
    QFETCH(QString, column);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    DataSet d;
    const settings_fixture::Snapshot before = d.snapshot();
    konfigurace form(*d.context);
    form.show();
    form.Cmdedit1->click();
    // A good value in another box is not stored either.
    type_into(form.box(QStringLiteral("VO"), QStringLiteral("ulice")), QStringLiteral("Husova"));
    libs::txt* box = form.box(klic, column);
    type_into(box, typed);
    d.port.answer(MessageAnswer::yes).answer(MessageAnswer::ok);
    form.Cmdsave1->click();
    // All numbers have to be checked before the first store; otherwise Husova, typed into a good
    // box, could already be on the disk.
    QVERIFY(settings_fixture::differences(before, d.snapshot()).isEmpty());
    const auto boxes = d.port.boxes();
    QCOMPARE(int(boxes.size()), 2);
    QCOMPARE(boxes[1].text, message);
    QCOMPARE(boxes[1].title, QStringLiteral("Hlášení"));
    // Editing goes on with the typed values, the focus in the bad box.
    QVERIFY(form.editing());
    QCOMPARE(box->text(), typed);
    // focusWidget gives the child last given the focus, also when the window is not the active
    // one, as may happen offscreen.
    QCOMPARE(form.focusWidget(), box);
    // Of the three boxes only P1 saz1 lies on the second page; the form has to turn to the page of
    // the bad box, or the focus would sit in a hidden one.
    QCOMPARE(form.Pgf1->currentIndex(), klic == u"P1" && column == u"saz1" ? 1 : 0);
    settings_fixture::expect_all_answered(d.port);
}

void TstKonfigurace::storno_data()
{
    QTest::addColumn<MessageAnswer>("answer");
    QTest::addColumn<QString>("shown");
    // Whether the form is still in editing after the answer; the state of the buttons follows from
    // it.
    QTest::addColumn<bool>("editing");
    QTest::newRow("No keeps the typed value") << MessageAnswer::no << "Husova" << true;
    QTest::newRow("Yes shows the stored value") << MessageAnswer::yes << "Školní" << false;
}

void TstKonfigurace::storno()
{
    QFETCH(MessageAnswer, answer);
    QFETCH(QString, shown);
    QFETCH(bool, editing);
    DataSet d;
    d.set(QStringLiteral("VO"), QStringLiteral("ulice"), Value(u"Školní"));
    konfigurace form(*d.context);
    form.show();
    form.Cmdedit1->click();
    type_into(form.box(QStringLiteral("VO"), QStringLiteral("ulice")), QStringLiteral("Husova"));
    d.port.answer(answer);
    form.Cmdstorno1->click();
    const auto boxes = d.port.boxes();
    QCOMPARE(int(boxes.size()), 1);
    QCOMPARE(boxes[0].text, QStringLiteral("Stornovat změny ?"));
    QCOMPARE(boxes[0].icon, MessageIcon::stop);
    QCOMPARE(boxes[0].default_button, 2);
    QCOMPARE(form.box(QStringLiteral("VO"), QStringLiteral("ulice"))->text(), shown);
    QCOMPARE(form.editing(), editing);
    QCOMPARE(form.Cmdsave1->isEnabled(), editing);
    QCOMPARE(form.Cmdstorno1->isEnabled(), editing);
    QCOMPARE(form.Cmdedit1->isEnabled(), !editing);
    // A box in another row and column than the typed one stands for the rest: the mode applies to
    // the form as a whole.
    QCOMPARE(form.box(QStringLiteral("P1"), QStringLiteral("prum4"))->isReadOnly(), !editing);
    QCOMPARE(
        d.disk(QStringLiteral("VO"), QStringLiteral("ulice")).text(), QStringLiteral("Školní"));
    settings_fixture::expect_all_answered(d.port);
}

void TstKonfigurace::konec_while_editing_leaves_the_table_unchanged()
{
    DataSet d;
    const settings_fixture::Snapshot before = d.snapshot();
    // Deleted by its own close, so it must live on the heap; the QPointer turns null once it is
    // gone.
    QPointer<konfigurace> form = new konfigurace(*d.context);
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->show();
    form->Cmdedit1->click();
    type_into(form->box(QStringLiteral("VO"), QStringLiteral("ulice")), QStringLiteral("Husova"));
    form->Cmdclose1->click();
    // The deletion comes through the event loop, which QTRY_VERIFY keeps running while it waits.
    QTRY_VERIFY(form.isNull());
    QVERIFY(settings_fixture::differences(before, d.snapshot()).isEmpty());
    // No answer was queued, so this also shows that Konec drops the edit without a question.
    settings_fixture::expect_all_answered(d.port);
}

void TstKonfigurace::a_long_text_is_cut_to_its_column()
{
    DataSet d;
    konfigurace form(*d.context);
    form.show();
    const QString typed = QStringLiteral("Dlouhá ulice s mnoha slovy, jež se do sloupce nevejde");
    QVERIFY(typed.size() > 40);
    edit_and_save(form, d, QStringLiteral("VO"), QStringLiteral("ulice"), typed);
    // The 53 typed characters lose their last 13, so the text ends in "do sl". The cut is silent:
    // the save question is the only box.
    QCOMPARE(d.disk(QStringLiteral("VO"), QStringLiteral("ulice")).text(), typed.left(40));
    QCOMPARE(form.box(QStringLiteral("VO"), QStringLiteral("ulice"))->text(), typed.left(40));
    settings_fixture::expect_all_answered(d.port);
}

void TstKonfigurace::without_the_right_nothing_can_be_edited()
{
    DataSet d;
    // Withdrawn before the form is built, for the form to find it missing from the start.
    d.context->globals.gloprkiv = false;
    // The fixture writes past the form, so the missing right does not stop it.
    d.set(QStringLiteral("VO"), QStringLiteral("ulice"), Value(u"Školní"));
    QPointer<konfigurace> form = new konfigurace(*d.context);
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->show();
    QCOMPARE(
        form->box(QStringLiteral("VO"), QStringLiteral("ulice"))->text(), QStringLiteral("Školní"));
    QVERIFY(!form->Cmdedit1->isEnabled());
    QVERIFY(!form->Cmdsave1->isEnabled());
    QVERIFY(!form->Cmdstorno1->isEnabled());
    form->Cmdedit1_Click(); // also when called around the disabled button
    QVERIFY(!form->editing());
    QVERIFY(form->box(QStringLiteral("VO"), QStringLiteral("ulice"))->isReadOnly());
    // The pages still turn.
    form->Cmdskipplus1->click();
    QCOMPARE(form->Pgf1->currentIndex(), 1);
    form->Cmdskipminus1->click();
    QCOMPARE(form->Pgf1->currentIndex(), 0);
    form->Cmdclose1->click();
    QTRY_VERIFY(form.isNull());
    settings_fixture::expect_all_answered(d.port);
}

void TstKonfigurace::a_missing_row_stays_empty_and_is_not_stored()
{
    DataSet d;
    // Gives the row a value before it is deleted, so that an empty box proves the deleted row is
    // not shown.
    d.set(QStringLiteral("01"), QStringLiteral("banka"), Value(u"Banka dvě"));
    d.delete_row(QStringLiteral("01"));
    // Taken after the deletion, so row 01 is absent from it and any cell of a row created anew
    // would count as a difference.
    const settings_fixture::Snapshot before = d.snapshot();
    konfigurace form(*d.context);
    form.show();
    QCOMPARE(form.box(QStringLiteral("01"), QStringLiteral("banka"))->text(), QString());
    QCOMPARE(form.box(QStringLiteral("01"), QStringLiteral("mm_hod"))->text(), QString());
    form.Cmdedit1->click();
    // The text for the missing row is dropped without a message, and it does not stop the value
    // typed for P2.
    type_into(form.box(QStringLiteral("01"), QStringLiteral("banka")), QStringLiteral("Jiná"));
    type_into(form.box(QStringLiteral("P2"), QStringLiteral("banka")), QStringLiteral("Noční"));
    d.port.answer(MessageAnswer::yes);
    form.Cmdsave1->click();
    const auto changed = settings_fixture::differences(before, d.snapshot());
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.first(), std::make_pair(QStringLiteral("P2"), QStringLiteral("banka")));
    settings_fixture::expect_all_answered(d.port);
}

void TstKonfigurace::the_employer_and_the_pages()
{
    DataSet d;
    konfigurace form(*d.context);
    form.show();
    QCOMPARE(form.objectName(), QStringLiteral("konfigurace"));
    QCOMPARE(form.windowTitle(), QStringLiteral("Konfigurace údajů"));
    auto* employer = form.findChild<libs::lbl*>(QStringLiteral("Lblmajitel"));
    QVERIFY(employer);
    QCOMPARE(employer->text(), QStringLiteral("Strojírny Vysočina s.r.o."));
    QCOMPARE(form.Pgf1->tabText(0), QStringLiteral("Základní údaje"));
    QCOMPARE(form.Pgf1->tabText(1), QStringLiteral("Další údaje"));
    QCOMPARE(form.Cmdskipplus1->toolTip(), QStringLiteral("Na další informace"));
    QCOMPARE(form.Cmdskipminus1->toolTip(), QStringLiteral("Základní údaje"));
    // Editovat puts the cursor into the street box of page 1.
    form.Pgf1->setCurrentIndex(1);
    form.Cmdedit1->click();
    QCOMPARE(form.Pgf1->currentIndex(), 0);
    QCOMPARE(form.focusWidget(), form.box(QStringLiteral("VO"), QStringLiteral("ulice")));
    // Enter moves on to the next box.
    QTest::keyClick(form.box(QStringLiteral("VO"), QStringLiteral("ulice")), Qt::Key_Return);
    QCOMPARE(form.focusWidget(), form.box(QStringLiteral("VO"), QStringLiteral("popc")));
    settings_fixture::expect_all_answered(d.port);
}

void TstKonfigurace::fits_a_1366_by_768_screen()
{
    DataSet d;
    konfigurace form(*d.context);
    form.show();
    QString why;
    // The check puts its reason into why, which becomes the text of the failure.
    QVERIFY2(kiv::testing::fits_work_form_room(form, &why), qPrintable(why));
}

QTEST_MAIN(TstKonfigurace)
#include "tst_konfigurace.moc"
