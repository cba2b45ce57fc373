// The house controls and form classes offscreen: read-only containers, maximum lengths and
// bindings, the record navigation, the find by expression, the sort choice, the delete with
// confirmation and work forms inside the main window.
#include "libs/buttons.h"
#include "libs/forms.h"
#include "libs/grid.h"
#include "libs/work_area.h"
#include "platform/decimal/decimal.h"
#include "tests/libs/form_fixture.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSignalSpy>
#include <QStyleOptionFrame>
#include <QtTest>

using namespace kiv;
using db::Cursor;
using db::Value;
using common::MessageAnswer;
using common::MessageButtons;
using common::MessageIcon;
using common::MessageRequest;

// QFETCH and addColumn need a registered metatype, and delete_with_confirmation_data has a column
// of this type. The macro has to stand outside any namespace and before that use.
Q_DECLARE_METATYPE(kiv::common::MessageAnswer)

namespace {

// The code list of the tests: the `stred` rows in the grid, ordered by name or code.
class Seznam : public libs::frm9
{
public:
    explicit Seznam(QWidget* parent = nullptr)
        : frm9(parent)
    {
        // open_work_form is tested with this name: find_work_form("seznam") has to return the
        // form.
        setObjectName(QStringLiteral("seznam"));
        table = open_table(QStringLiteral("stred"));
        select(table);
        // The column numbers matter to the tests: column 0 holds the code and column 1 the name.
        // The width checks and the sort check read them by these indexes.
        Grd1->set_cursor(table, { { "cstred", "Středisko" }, { "nazev", "Název" } });
    }
    // The delete puts this text into its question, so for the row Dílna the user reads "Vymazat
    // záznam :Dílna ? ".
    QString record_name() const override { return table.text(u"nazev"); }
    // Set by a test through `barred`. When true, the delete has to stop with a plain notice before
    // it asks anything.
    bool delete_barred() const override { return barred; }
    // Tests reach this in two ways: by calling it directly after setCurrentIndex, or by emitting
    // the combo box's activated signal.
    void Cbo1_Valid() override { apply_chosen_order(); }

    // Public so that tests can move, order and inspect the same cursor that the grid and the
    // navigation buttons work on.
    Cursor table;
    bool barred = false;
};

QString current_name(const Cursor& c)
{
    return c.text(u"nazev");
}

// Leaves the cursor ordered by `nazev`, not in the order it had before. A failed QVERIFY here
// marks the test as failed but returns from this helper alone, so the calling test goes on with
// its next line.
void go_name(Cursor& c, const QString& name)
{
    c.set_order(QStringLiteral("nazev"));
    QVERIFY(c.seek(Value(name)));
}

// A record dialog: Save, Storno, Delete and Find in a row, with or without a list before them.
class Zaznam : public libs::frm
{
public:
    // The order in which the children are made is also their tab order: list, save, storno, del,
    // find. The focus test depends on it, because the delete comes directly after the two buttons
    // that go out of use.
    explicit Zaznam(bool with_list)
    {
        auto* layout = new QHBoxLayout(this);
        if (with_list) {
            // Made before the buttons, so the list also stands first in the tab order. Without it
            // `list` stays null and list_control() returns null.
            list = new libs::grd(this);
            layout->addWidget(list);
        }
        save = new libs::cmdsave(this);
        storno = new libs::cmdstorno(this);
        del = new libs::cmddelete(this);
        find = new libs::cmdfind(this);
        // Putting the delete between storno and find is deliberate for the focus test: plain "next
        // in tab order" from the disabled buttons would land on the delete.
        for (QWidget* w : QList<QWidget*> { save, storno, del, find })
            layout->addWidget(w);
        // Saving ends the entry: its two buttons go out of use.
        save->set_click([this] {
            save->setEnabled(false);
            storno->setEnabled(false);
        });
    }
    // The base class asks for a QWidget, so the grid is handed over as one. Null tells that the
    // dialog has no list to take the focus.
    QWidget* list_control() const override { return list; }

    libs::grd* list = nullptr;
    libs::cmdsave* save;
    libs::cmdstorno* storno;
    libs::cmddelete* del;
    libs::cmdfind* find;
};

// A text box that tells how wide a text it shows whole.
class MeasuredBox : public libs::txt
{
public:
    using libs::txt::txt;
    // Compares the pixel width of the whole text with the room the style leaves for it. With a
    // room of 100 pixels the text may take up to 96.
    bool shows_whole() const
    {
        QStyleOptionFrame option;
        initStyleOption(&option);
        // The style knows the frame, so its contents rectangle is used instead of the plain widget
        // width. The text margins are set on the box itself and the style does not take them off,
        // so they are removed here.
        const QRect room = style()
                               ->subElementRect(QStyle::SE_LineEditContents, &option, this)
                               .marginsRemoved(textMargins());
        // QLineEdit keeps two pixels free on either side of its text.
        return fontMetrics().horizontalAdvance(text()) <= room.width() - 4;
    }
};

} // namespace

// Qt Test runs each private slot as a test. A slot ending in `_data` is not a test itself: it
// fills the table of the slot with the same name, which then runs once for each row. A new data
// function therefore has to keep the exact name of its test.
class TestForms : public QObject
{
    Q_OBJECT

private slots:
    void readonly_container_switches_editing();
    void text_box_maximum_length_data();
    void text_box_maximum_length();
    void text_box_edits_go_to_the_buffer();
    void text_box_refuses_a_bad_number();
    void amount_box_typed_values_data();
    void amount_box_typed_values();
    void number_box_shows_its_widest_number_whole_data();
    void number_box_shows_its_widest_number_whole();
    void text_box_shows_the_start_of_a_long_text();
    void grid_columns_take_their_captions_and_rows();
    void page_shows_current_values_when_brought_to_the_front();
    void navigation_ends_say_so_data();
    void navigation_ends_say_so();
    void list_moves_by_button_data();
    void list_moves_by_button();
    void navigation_skips_deleted_rows();
    void find_before_any_order();
    void find_data();
    void find();
    void find_with_nothing_typed();
    void sort_choice_sets_the_order();
    void delete_with_confirmation_data();
    void delete_with_confirmation();
    void delete_of_a_row_locked_elsewhere();
    void delete_failing_in_its_transaction();
    void work_form_opens_inside_the_main_window();
    void close_button_closes_the_form_set();
    void form_set_releases_its_hidden_form();
    void form_takes_the_main_window_icon();
    void every_button_has_its_picture();
    void save_leaves_the_focus_on_nothing_destructive_data();
    void save_leaves_the_focus_on_nothing_destructive();
};

void TestForms::readonly_container_switches_editing()
{
    // Declared before the form, so it is destroyed after it. The tests that make their form on the
    // stack follow the same order.
    fixture::DataSet d;
    libs::frm9_prazdny form;
    auto* box = new libs::cnt(form.content());
    auto* name = new libs::txt(box);
    auto* flag = new libs::chk(QStringLiteral("Aktivní"), box);
    auto* choice = new libs::cbo(box);
    auto* button = new libs::cmd(QStringLiteral("Tlačítko"), box);
    // The plain widget between the container and two of the boxes checks that the switch reaches
    // grandchildren, not just direct children.
    auto* inner = new QWidget(box); // any depth
    auto* key = new libs::txt(inner);
    auto* note = new libs::edt(inner);
    form.start();
    // Nothing read-only at the start.
    QVERIFY(!name->isReadOnly());
    QVERIFY(!key->isReadOnly());
    // Two controls are disabled by hand while editing is on. They show later that switching to
    // read-only leaves the enabled state alone, and that switching back does not.
    key->setEnabled(false);
    button->setEnabled(false);

    // Read-only and enabled are separate states: after this call `key` is both read-only and
    // disabled, while `name` is read-only but still enabled.
    box->set_readonly(true);
    form.Refresh();
    QVERIFY(name->isReadOnly());
    QVERIFY(key->isReadOnly());
    QVERIFY(note->isReadOnly());
    QVERIFY(flag->read_only());
    QVERIFY(choice->read_only());
    // The enabled state stays as it was.
    QVERIFY(!button->isEnabled());
    QVERIFY(!key->isEnabled());
    QVERIFY(name->isEnabled());
    // A read-only check box does not change on a click.
    QTest::mouseClick(flag, Qt::LeftButton);
    // The box started unchecked, so a click that got through would have checked it.
    QVERIFY(!flag->isChecked());

    box->set_readonly(false);
    form.Refresh();
    QVERIFY(!name->isReadOnly());
    QVERIFY(!key->isReadOnly());
    QVERIFY(!flag->read_only());
    // Switched back to editing, every control inside is enabled, also those disabled before.
    QVERIFY(button->isEnabled());
    QVERIFY(key->isEnabled());
    fixture::expect_all_answered(d.port);
}

void TestForms::text_box_maximum_length_data()
{
    // `preset` is what the form sets itself, with 0 for nothing set; `automatic` goes into
    // lautomaxlength; `expected` is the limit in force after the start.
    QTest::addColumn<QString>("bound");
    QTest::addColumn<int>("preset");
    QTest::addColumn<bool>("automatic");
    QTest::addColumn<int>("expected");
    QTest::newRow("text field of 30") << "nazev" << 0 << true << 30;
    // Numbers and dates get no limit from their field, even with the automatic limit on.
    QTest::newRow("number field") << "pocet" << 0 << true << 0;
    QTest::newRow("date field") << "platnost" << 0 << true << 0;
    // The form's own 10 wins over the 30 that the bound field would give.
    QTest::newRow("set by the form") << "nazev" << 10 << true << 10;
    // The same field as in the first row, but with the automatic limit off its width of 30 is not
    // taken over.
    QTest::newRow("automatic off") << "nazev" << 0 << false << 0;
    // A property has no declared width, so the length of its present text counts: "ABCD" gives 4.
    QTest::newRow("property with text") << "property" << 0 << true << 4;
    QTest::newRow("empty property") << "empty property" << 0 << true << 0;
    QTest::newRow("unbound") << "" << 0 << true << 0;
}

void TestForms::text_box_maximum_length()
{
    QFETCH(QString, bound);
    QFETCH(int, preset);
    QFETCH(bool, automatic);
    QFETCH(int, expected);
    fixture::DataSet d;
    d.add_rows({ { "A", "Alfa" } });
    libs::frm9_prazdny form;
    Cursor c = form.open_table("stred");
    form.setProperty("kod", QStringLiteral("ABCD"));
    form.setProperty("prazdny", QString());
    auto* box = new libs::txt(form.content());
    box->lautomaxlength = automatic;
    // Both settings are made before form.start(), and the limit is read after it, so the test sees
    // what the start made of them.
    box->set_max_length(preset);
    // "property" and "empty property" are words of this test; any other text that is not empty is
    // taken as a field name of `stred`. The unbound row passes through without a bind.
    if (bound == u"property")
        box->bind(libs::ControlSource::property(&form, "kod"));
    else if (bound == u"empty property")
        box->bind(libs::ControlSource::property(&form, "prazdny"));
    else if (!bound.isEmpty())
        box->bind(libs::ControlSource::field(c, bound));
    form.start();
    QCOMPARE(box->max_length(), expected);
}

void TestForms::text_box_edits_go_to_the_buffer()
{
    fixture::DataSet d;
    d.add_rows({ { "A", "Alfa" } });
    libs::frm9_prazdny form;
    Cursor c = form.open_table("stred");
    form.select(c);
    auto* name = new libs::txt(form.content());
    auto* amount = new libs::txt(form.content());
    name->bind(libs::ControlSource::field(c, "nazev"));
    amount->bind(libs::ControlSource::field(c, "pocet"));
    form.start();
    QCOMPARE(name->text(), QStringLiteral("Alfa"));
    // An amount is shown with a decimal comma and its full two decimals, even when it is zero.
    QCOMPARE(amount->text(), QStringLiteral("0,00"));

    name->setText(QStringLiteral("Alfa nová"));
    // QLineEdit sends editingFinished on Enter or on losing the focus, not on setText, so the test
    // sends it to make the box hand its text over.
    emit name->editingFinished();
    amount->setText(QStringLiteral("12,5"));
    emit amount->editingFinished();
    QVERIFY(form.zmeny());
    QCOMPARE(c.text(u"nazev"), QStringLiteral("Alfa nová"));
    // 125 scaled by one decimal is 12.5, the value typed as "12,5".
    QCOMPARE(c.number(u"pocet"), decimal::Decimal::from_scaled(125, 1));
    // Once accepted, the box shows the stored value again in its own format, so "12,5" becomes
    // "12,50".
    QCOMPARE(amount->text(), QStringLiteral("12,50"));
    // Nothing reaches the table before the form stores it.
    QCOMPARE(d.on_disk("A", "nazev"), Value("Alfa"));
    // ulozit() returns 0 here for a successful store, and only after it does the row on disk carry
    // the new name.
    QCOMPARE(form.ulozit(), 0);
    QCOMPARE(d.on_disk("A", "nazev"), Value("Alfa nová"));
    fixture::expect_all_answered(d.port);
}

void TestForms::text_box_refuses_a_bad_number()
{
    fixture::DataSet d;
    d.add_rows({ { "A", "Alfa" } });
    libs::frm9_prazdny form;
    Cursor c = form.open_table("stred");
    auto* amount = new libs::txt(form.content());
    amount->bind(libs::ControlSource::field(c, "pocet"));
    form.start();
    // The answer is given before the step that opens the box, because the box comes up inside the
    // emit two lines below and needs its answer there.
    d.port.answer(MessageAnswer::ok);
    amount->setText(QStringLiteral("12x"));
    emit amount->editingFinished();
    QCOMPARE(d.port.boxes().at(0).text, QStringLiteral("Zadaná hodnota není číslo."));
    // The refused text stays, selected, for the next typing to replace.
    QCOMPARE(amount->text(), QStringLiteral("12x"));
    QCOMPARE(amount->selectedText(), QStringLiteral("12x"));
    // The cursor still counts as unchanged, so the refused text did not reach the buffer.
    QVERIFY(!c.changed());
    fixture::expect_all_answered(d.port);
}

void TestForms::amount_box_typed_values_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<qint64>("hundredths"); // stored; -1 when refused
    QTest::addColumn<QString>("shown"); // after the box is left (a refused text stays)
    QTest::addColumn<QString>("refusal");
    // The box separates thousands with a no-break space. Expected texts are built with it, since
    // an ordinary blank would not compare equal.
    const QString nbsp(QChar(0x00A0));
    // 1234567 hundredths are 12345.67. The typed ordinary blank is accepted and comes back as a
    // no-break space.
    QTest::newRow("thousands apart by blanks")
        << "12 345,67" << qint64(1234567) << "12" + nbsp + "345,67" << "";
    QTest::newRow("thousands apart by no-break spaces")
        << "1" + nbsp + "234,50" << qint64(123450) << "1" + nbsp + "234,50" << "";
    QTest::newRow("plain thousands get apart") << "12345" << qint64(1234500)
                                               << "12" + nbsp + "345,00" << "";
    // The comma is the decimal mark, so "1,234" has three decimals and is not one thousand two
    // hundred thirty-four. Cutting it to 1,23 would change the amount silently.
    QTest::newRow("a third decimal is refused, not cut")
        << "1,234" << qint64(-1) << "1,234" << "Zadaná hodnota má příliš mnoho desetinných míst.";
    // Blanks are accepted only as thousands separators: "12 34" leaves a group of two digits after
    // the blank, so the whole text is refused.
    QTest::newRow("thousands in groups of two")
        << "12 34,50" << qint64(-1) << "12 34,50" << "Zadaná hodnota není číslo.";
}

void TestForms::amount_box_typed_values()
{
    QFETCH(QString, typed);
    QFETCH(qint64, hundredths);
    QFETCH(QString, shown);
    QFETCH(QString, refusal);
    fixture::DataSet d;
    d.add_rows({ { "A", "Alfa" } });
    libs::frm9_prazdny form;
    Cursor c = form.open_table("stred");
    auto* amount = new libs::txt(form.content());
    amount->bind(libs::ControlSource::field(c, "pocet"));
    form.start();
    // An answer is prepared just for the rows that expect a refusal, as the accepted ones open no
    // box.
    if (!refusal.isEmpty())
        d.port.answer(MessageAnswer::ok);
    amount->setText(typed);
    emit amount->editingFinished();
    if (refusal.isEmpty()) {
        // The scale of 2 turns the hundredths of the table back into an amount: 123450 becomes
        // 1234.50.
        QCOMPARE(c.number(u"pocet"), decimal::Decimal::from_scaled(hundredths, 2));
    } else {
        QCOMPARE(d.port.boxes().at(0).text, refusal);
        QVERIFY(!c.changed());
    }
    // Checked for both outcomes: an accepted value is shown in its new format, a refused one
    // exactly as it was typed.
    QCOMPARE(amount->text(), shown);
    fixture::expect_all_answered(d.port);
}

void TestForms::number_box_shows_its_widest_number_whole_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("shown");
    const QString nbsp(QChar(0x00A0));
    // N(8,2): five places before the comma.
    QTest::newRow("field: its widest number") << "field"
                                              << "99999.99"
                                              << "99" + nbsp + "999,99";
    // The sign takes one of the places before the comma, which leaves four digits: -9999.99 is as
    // many characters as 99999.99.
    QTest::newRow("field: a negative number") << "field"
                                              << "-9999.99"
                                              << "-9" + nbsp + "999,99";
    // This value comes from a custom source, so there is no table field whose width could tell the
    // box how much room it needs.
    QTest::newRow("amount of a form: six figures") << "amount"
                                                   << "888888.88"
                                                   << "888" + nbsp + "888,88";
    // Nine digits without decimals, with the room set by set_number_room(9, 0). The expected text
    // has no separators between the thousands.
    QTest::newRow("room given by the form") << "room of 9"
                                            << "999999999"
                                            << "999999999";
}

void TestForms::number_box_shows_its_widest_number_whole()
{
    QFETCH(QString, source);
    QFETCH(QString, value);
    QFETCH(QString, shown);
    fixture::DataSet d;
    d.add_rows({ { "A", "Alfa" } });
    libs::frm9_prazdny form;
    Cursor c = form.open_table("stred");
    // The result of parse is dereferenced at once, so each value in the data table has to be a
    // valid number written with a decimal point.
    Value held(*decimal::Decimal::parse(value));
    // Squeezed by its neighbour into a window far too narrow.
    auto* row = new QHBoxLayout(form.content());
    auto* box = new MeasuredBox(form.content());
    row->addWidget(box);
    // The stretch of 10 gives the spare width to the neighbour. The measured box keeps enough room
    // only if it insists on a minimum width of its own.
    row->addWidget(new QLineEdit(form.content()), 10);
    if (source == u"field") {
        // Changed in the cursor's buffer alone: the box reads from there, so nothing has to be
        // stored.
        c.replace(u"pocet", held);
        box->bind(libs::ControlSource::field(c, "pocet"));
    } else if (source == u"amount") {
        // The getter returns the prepared value and the setter ignores what it is given, as this
        // test types nothing. The last argument is the number of decimals, 2 here and 0 in the
        // branch below.
        box->bind(libs::ControlSource::custom(
            db::FieldType::number, [&] { return held; }, [](const Value&) {}, 2));
    } else {
        box->set_number_room(9, 0);
        box->bind(libs::ControlSource::custom(
            db::FieldType::number, [&] { return held; }, [](const Value&) {}, 0));
    }
    form.start();
    form.resize(10, 10);
    form.show();
    // The widths are meaningful only after the window is on screen and its layout has run, so the
    // check waits for that.
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(box->text(), shown);
    // On a failure the message gives the actual width of the box.
    QVERIFY2(box->shows_whole(), qPrintable(QString::number(box->width())));
}

void TestForms::text_box_shows_the_start_of_a_long_text()
{
    fixture::DataSet d;
    d.add_rows({ { "A", "Správa a údržba budov a pozemků střediska" } });
    libs::frm9_prazdny form;
    Cursor c = form.open_table("stred");
    auto* box = new libs::txt(form.content());
    box->bind(libs::ControlSource::field(c, "nazev"));
    box->setReadOnly(true);
    // 60 pixels are too few for the name, so the box can show just one end of it.
    box->setFixedWidth(60);
    form.start();
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // setText leaves the cursor of a QLineEdit at the end, which scrolls a long text to its tail.
    // Position 0 means the beginning is in view.
    QCOMPARE(box->cursorPosition(), 0);
    fixture::expect_all_answered(d.port);
}

void TestForms::grid_columns_take_their_captions_and_rows()
{
    fixture::DataSet d;
    d.add_rows({ { "A", "Správa a údržba budov" }, { "B", "Sklad" } });
    QPointer<Seznam> form = new Seznam;
    // Replaces the caption "Středisko" given in the constructor, before the start, so the column
    // has to be sized for the longer one.
    form->Grd1->set_column_header(0, QStringLiteral("Středisko nákladové"));
    form->start();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form));
    const QFontMetrics metrics = form->Grd1->fontMetrics();
    // The rows of this column hold just "A" and "B", so the caption decides its width. It is
    // measured with the header's font, which may differ from the grid's.
    QVERIFY(form->Grd1->columnWidth(0)
        >= form->Grd1->horizontalHeader()->fontMetrics().horizontalAdvance(
            QStringLiteral("Středisko nákladové")));
    // Here it is the other way round: the caption "Název" is short and the longest row decides.
    QVERIFY(form->Grd1->columnWidth(1)
        >= metrics.horizontalAdvance(QStringLiteral("Správa a údržba budov")));
    // The form is on the heap and is not closed in this test, so it is deleted by hand before the
    // last check.
    delete form.data();
    fixture::expect_all_answered(d.port);
}

void TestForms::page_shows_current_values_when_brought_to_the_front()
{
    fixture::DataSet d;
    d.add_rows({ { "A", "Alfa" }, { "B", "Beta" } });
    libs::frm9_prazdny form;
    Cursor c = form.open_table("stred");
    // Ordered by code, so that the seek for "B" below looks in `cstred`.
    c.set_order("cstred");
    auto* frame = new libs::pgf(form.content());
    frame->add_page(QStringLiteral("Seznam"));
    libs::pag* detail = frame->add_page(QStringLiteral("Detail"));
    auto* name = new libs::txt(detail);
    name->bind(libs::ControlSource::field(c, "nazev"));
    form.start();
    QCOMPARE(name->text(), QString()); // a page behind is not refreshed with the form
    // Nothing calls Refresh in this test: bringing the page to the front is what fills its boxes.
    frame->setCurrentIndex(1);
    QCOMPARE(name->text(), QStringLiteral("Alfa"));
    // The cursor moves while the page is behind. Without a refresh on the second return the box
    // would still show Alfa.
    frame->setCurrentIndex(0);
    QVERIFY(c.seek(Value("B")));
    frame->setCurrentIndex(1);
    QCOMPARE(name->text(), QStringLiteral("Beta"));
}

void TestForms::navigation_ends_say_so_data()
{
    QTest::addColumn<bool>("forward");
    QTest::addColumn<QString>("text");
    // The blank at the end belongs to the message, and the comparison is exact. The other message
    // has none.
    QTest::newRow("back from the first") << false << "První záznam ";
    QTest::newRow("forward from the last") << true << "Poslední záznam";
}

void TestForms::navigation_ends_say_so()
{
    QFETCH(bool, forward);
    QFETCH(QString, text);
    fixture::DataSet d;
    // A single row is the first and the last at once, so one data set serves both directions.
    d.add_rows({ { "A", "Jediný" } });
    Seznam form;
    form.start();
    d.port.answer(MessageAnswer::ok);
    (forward ? static_cast<QPushButton*>(form.Cmdskipplus1) : form.Cmdskipminus1)->click();
    QCOMPARE(int(d.port.boxes().size()), 1);
    const MessageRequest box = d.port.boxes().at(0);
    QCOMPARE(box.text, text);
    QCOMPARE(box.title, QStringLiteral("Hlášení"));
    QCOMPARE(box.icon, MessageIcon::information);
    QCOMPARE(box.timeout_seconds, 2);
    QCOMPARE(current_name(form.table), QStringLiteral("Jediný"));
    // The grid keeps the number of its current row in `nrecno`. After a refused move it still has
    // to agree with the cursor.
    QCOMPARE(form.Grd1->nrecno, form.table.recno());
    fixture::expect_all_answered(d.port);
}

void TestForms::list_moves_by_button_data()
{
    // The number is an index into the `buttons` array of the test, so the two orders have to be
    // kept alike.
    QTest::addColumn<int>("button"); // 0 top, 1 back, 2 forward, 3 bottom
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("moved");
    QTest::addColumn<QString>("text");
    QTest::newRow("top") << 0 << 2 << 0 << "";
    QTest::newRow("back") << 1 << 2 << 1 << "";
    // Index 0 is the first row: the move is refused, the index stays and the message appears.
    // Index 3 is the other end of the list of four.
    QTest::newRow("back from the first") << 1 << 0 << 0 << "První záznam ";
    QTest::newRow("forward") << 2 << 1 << 2 << "";
    QTest::newRow("forward from the last") << 2 << 3 << 3 << "Poslední záznam";
    QTest::newRow("bottom") << 3 << 0 << 3 << "";
}

void TestForms::list_moves_by_button()
{
    QFETCH(int, button);
    QFETCH(int, index);
    QFETCH(int, moved);
    QFETCH(QString, text);
    fixture::DataSet d;
    libs::cmdtop top;
    libs::cmdskipminus back;
    libs::cmdskipplus forward;
    libs::cmdbottom bottom;
    const libs::PictureButton* buttons[] = { &top, &back, &forward, &bottom };
    if (!text.isEmpty())
        d.port.answer(MessageAnswer::ok);
    // The function works on plain numbers, without a cursor: it takes the pressed button, the
    // present index and the count of rows, and returns the new index.
    QCOMPARE(libs::list_move_by_button(buttons[button], index, 4, d.port), moved);
    QCOMPARE(d.port.boxes().empty() ? QString() : d.port.boxes().at(0).text, text);
    fixture::expect_all_answered(d.port);
}

void TestForms::navigation_skips_deleted_rows()
{
    fixture::DataSet d;
    d.add_rows({ { "A", "Alfa" }, { "B", "Beta" }, { "C", "Gama" } });
    {
        // The inner block ends this session and its cursor before the form is made, so the form
        // meets a row that was already deleted by another PC.
        db::Session other = d.pc2();
        Cursor c = other.open("stred");
        c.set_order("cstred");
        QVERIFY(c.seek(Value("B")));
        // The mark stays in the buffer until store() writes it.
        c.mark_deleted();
        QVERIFY(c.store().ok());
    }
    Seznam form;
    // By code the rows are Alfa, Beta, Gama, which puts the deleted one in the middle, where both
    // directions have to step over it.
    form.table.set_order("cstred");
    form.start();
    form.Cmdtop1->click();
    QCOMPARE(current_name(form.table), QStringLiteral("Alfa"));
    form.Cmdskipplus1->click();
    QCOMPARE(current_name(form.table), QStringLiteral("Gama"));
    form.Cmdskipminus1->click();
    QCOMPARE(current_name(form.table), QStringLiteral("Alfa"));
    form.Cmdbottom1->click();
    QCOMPARE(current_name(form.table), QStringLiteral("Gama"));
    // The grid hides the deleted row too: two of the three remain.
    QCOMPARE(form.Grd1->cursor_model()->rowCount(), 2);
    fixture::expect_all_answered(d.port);
}

void TestForms::find_before_any_order()
{
    fixture::DataSet d;
    d.add_rows({ { "A", "Alfa" } });
    Seznam form;
    // The orders are offered but none is chosen, and that is the case under test.
    form.set_orders({ { "Středisko", "cstred" }, { "Název", "nazev" } });
    form.start();
    d.port.answer(MessageAnswer::ok);
    form.Cmdfind1->click();
    QCOMPARE(d.port.boxes().at(0).text, QStringLiteral("Není vybráno třídění"));
    QCOMPARE(d.port.boxes().at(0).title, QStringLiteral("Hlášení"));
    QVERIFY(d.port.inputs().empty()); // nothing asked
    // The find needs exact comparison off to match by beginnings, so each way out of it has to
    // leave the setting on again, this early one included.
    QVERIFY(form.settings().on(libs::setting::exact));
    fixture::expect_all_answered(d.port);
}

void TestForms::find_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("message");
    // Both Sklad and Skladiště begin with "Sk"; the first in name order is taken.
    QTest::newRow("first name beginning with it") << "Sk"
                                                  << "Sklad"
                                                  << "";
    QTest::newRow("blanks around do not count") << "  Sp  "
                                                << "Správa"
                                                << "";
    // In Czech "Ch" is a letter of its own after H, so Chodba follows Hala. A seek that compared
    // plain characters would look for it near C.
    QTest::newRow("Czech order: Ch after H") << "Ch"
                                             << "Chodba"
                                             << "";
    QTest::newRow("whole name") << "Dílna"
                                << "Dílna"
                                << "";
    // "Pz" would fall just before Sklad in name order, so a find that stayed on the nearest row
    // would end there. The expected Údržba is where the cursor stood before.
    QTest::newRow("no match: back to the remembered row, not the next in order")
        << "Pz"
        << "Údržba"
        << "Výraz Pz nebyl nalezen";
    // The blanks are left out of the search but kept in the message, hence the two blanks on each
    // side of Zz.
    QTest::newRow("no match keeps the blanks in the message") << " Zz "
                                                              << "Údržba"
                                                              << "Výraz  Zz  nebyl nalezen";
}

void TestForms::find()
{
    QFETCH(QString, typed);
    QFETCH(QString, current);
    QFETCH(QString, message);
    fixture::DataSet d;
    // The rows are written out of name order, so a find that went by record number would give
    // other results.
    d.add_rows({ { "1", "Údržba" }, { "2", "Sklad" }, { "3", "Dílna" }, { "4", "Správa" },
        { "5", "Hala" }, { "6", "Chodba" }, { "7", "Skladiště" } });
    Seznam form;
    form.set_orders({ { "Středisko", "cstred" }, { "Název", "nazev" } });
    form.start();
    // setCurrentIndex does not send activated, which comes from the user's choice, so the handler
    // is called directly on the next line. Index 1 is the second pair, the name.
    form.Cbo1->setCurrentIndex(1);
    form.Cbo1_Valid();
    // This is the row to come back to when nothing is found. It is the last by name, so a match
    // has to be looked for before it as well.
    go_name(form.table, QStringLiteral("Údržba"));
    // The typed text is prepared before the click, since the click opens the input and needs it at
    // once.
    d.port.type(typed);
    if (!message.isEmpty())
        d.port.answer(MessageAnswer::ok);

    form.Cmdfind1->click();

    const common::InputRequest asked = d.port.inputs().at(0);
    QCOMPARE(asked.prompt, QStringLiteral("Zadejte hledaný výraz"));
    QCOMPARE(asked.title, QStringLiteral("Hledání"));
    QCOMPARE(asked.default_text, QString());
    QCOMPARE(current_name(form.table), current);
    // Whether the find moved or came back, the grid has to point to the cursor's row.
    QCOMPARE(form.Grd1->nrecno, form.table.recno());
    if (!message.isEmpty()) {
        QCOMPARE(d.port.boxes().at(0).text, message);
        QCOMPARE(d.port.boxes().at(0).title, QStringLiteral("Hlášení"));
        QCOMPARE(d.port.boxes().at(0).icon, MessageIcon::information);
    }
    // Exact comparison is as it was before the find, whatever the outcome.
    QVERIFY(form.settings().on(libs::setting::exact));
    fixture::expect_all_answered(d.port);
}

void TestForms::find_with_nothing_typed()
{
    fixture::DataSet d;
    d.add_rows({ { "1", "Sklad" }, { "2", "Správa" } });
    Seznam form;
    // Unlike in the test above, no entry is chosen with setCurrentIndex here, yet the order is in
    // force after Cbo1_Valid(): the find gets as far as asking for the expression.
    form.set_orders({ { "Název", "nazev" } }, true);
    form.start();
    form.Cbo1_Valid();
    go_name(form.table, QStringLiteral("Správa"));
    // A cancelled input is treated as nothing typed: the user gets a notice and the cursor stays
    // where it was.
    d.port.cancel_input();
    d.port.answer(MessageAnswer::ok);
    form.Cmdfind1->click();
    QCOMPARE(d.port.boxes().at(0).text, QStringLiteral("Nebylo nic zadáno"));
    QCOMPARE(current_name(form.table), QStringLiteral("Správa"));
    QVERIFY(form.settings().on(libs::setting::exact));
    fixture::expect_all_answered(d.port);
}

void TestForms::sort_choice_sets_the_order()
{
    fixture::DataSet d;
    d.add_rows({ { "1", "Sklad" }, { "2", "Dílna" }, { "3", "Archiv" } });
    Seznam form;
    // The class's choice: one empty entry, nothing chosen.
    QCOMPARE(form.Cbo1->count(), 1);
    QVERIFY(!form.order_chosen());
    form.set_orders({ { "Středisko", "cstred" }, { "Název", "nazev" } });
    form.start();
    form.table.last();
    form.Cbo1->setCurrentIndex(1);
    // Sent by hand for the same reason as in the find test, but through the signal, so the
    // connection from the combo box to the handler is tested too.
    emit form.Cbo1->activated(1);
    QCOMPARE(form.table.order(), QStringLiteral("nazev"));
    QCOMPARE(current_name(form.table), QStringLiteral("Archiv"));
    // Row 0 and column 1, the name in the first line: the grid itself has to be in the new order,
    // not just the cursor.
    QCOMPARE(form.Grd1->cursor_model()->data(form.Grd1->cursor_model()->index(0, 1)).toString(),
        QStringLiteral("Archiv"));
    fixture::expect_all_answered(d.port);
}

void TestForms::delete_with_confirmation_data()
{
    QTest::addColumn<bool>("barred");
    QTest::addColumn<MessageAnswer>("answer");
    // The outcome travels as an int, since only MessageAnswer is registered as a metatype in this
    // file.
    QTest::addColumn<int>("outcome");
    QTest::addColumn<int>("left");
    QTest::newRow("yes") << false << MessageAnswer::yes << int(libs::DeleteOutcome::deleted) << 1;
    QTest::newRow("no") << false << MessageAnswer::no << int(libs::DeleteOutcome::declined) << 2;
    // A barred row opens one box, the notice, and it is closed with OK. No question follows.
    QTest::newRow("barred") << true << MessageAnswer::ok << int(libs::DeleteOutcome::barred) << 2;
}

void TestForms::delete_with_confirmation()
{
    QFETCH(bool, barred);
    QFETCH(MessageAnswer, answer);
    QFETCH(int, outcome);
    QFETCH(int, left);
    fixture::DataSet d;
    d.add_rows({ { "1", "Sklad" }, { "2", "Dílna" } });
    Seznam form;
    form.barred = barred;
    form.start();
    go_name(form.table, QStringLiteral("Dílna"));
    d.port.answer(answer);
    // The name is passed in by the caller and appears in the question, so the user sees which row
    // would go.
    QCOMPARE(int(form.delete_with_confirmation(form.table, form.record_name())), outcome);
    const MessageRequest box = d.port.boxes().at(0);
    if (barred) {
        QCOMPARE(box.text, QStringLiteral("Provedený záznam nelze mazat"));
        QCOMPARE(box.icon, MessageIcon::information);
    } else {
        QCOMPARE(box.text, QStringLiteral("Vymazat záznam :Dílna ? "));
        QCOMPARE(box.icon, MessageIcon::stop);
        QCOMPARE(box.buttons, MessageButtons::yes_no);
        // The second of the yes and no buttons is the default, so a hasty Enter declines the
        // delete.
        QCOMPARE(box.default_button, 2);
        QVERIFY(box.destructive);
    }
    QCOMPARE(box.title, QStringLiteral("Hlášení"));
    // The table on disk and the grid have to agree: one row left after a yes, two after the other
    // answers.
    QCOMPARE(d.disk_count(), left);
    QCOMPARE(form.Grd1->cursor_model()->rowCount(), left);
    fixture::expect_all_answered(d.port);
}

void TestForms::delete_of_a_row_locked_elsewhere()
{
    fixture::DataSet d;
    d.add_rows({ { "1", "Sklad" }, { "2", "Dílna" } });
    // This session lasts to the end of the test, so its lock is still held when the form tries to
    // delete.
    db::Session other = d.pc2();
    Cursor theirs = other.open("stred");
    go_name(theirs, QStringLiteral("Dílna"));
    QVERIFY(theirs.lock());
    Seznam form;
    form.start();
    go_name(form.table, QStringLiteral("Dílna"));
    // Two answers in the order of the boxes: yes to the question, then OK to the message about the
    // lock.
    d.port.answer(MessageAnswer::yes).answer(MessageAnswer::ok);
    form.Cmddelete1->click();
    const auto shown = d.port.boxes();
    QCOMPARE(int(shown.size()), 2);
    // shown[0] is the question. The message gives the table name in capitals and the record
    // number, 2 for Dílna as the second row added.
    QCOMPARE(shown[1].text,
        QStringLiteral("Tabulka: STRED, záznam č. 2.\n\nZáznam je používán "
                       "jiným uživatelem! \n\nZměny nebudou uloženy."));
    QCOMPARE(d.disk_count(), 2);
    // The delete mark has to be taken back after the failure. Left in the buffer, it would go out
    // with a later store.
    QVERIFY(!form.table.any_changed());
    QCOMPARE(current_name(form.table), QStringLiteral("Dílna"));
    fixture::expect_all_answered(d.port);
}

void TestForms::delete_failing_in_its_transaction()
{
    fixture::DataSet d;
    d.add_rows({ { "1", "Sklad" }, { "2", "Dílna" } });
    // The other PC writes in a transaction of its own: this one's cannot begin.
    db::Session other = d.pc2();
    other.begin();
    // The update touches row 1 while the form deletes row 2, so it is the open transaction that
    // stands in the way and not a lock on the same record.
    other.exec(QStringLiteral("update stred set pocet = num(1) where cstred = ?"), { Value("1") });
    Seznam form;
    form.start();
    go_name(form.table, QStringLiteral("Dílna"));
    d.port.answer(MessageAnswer::yes).answer(MessageAnswer::ok);
    QCOMPARE(
        form.delete_with_confirmation(form.table, form.record_name()), libs::DeleteOutcome::failed);
    // Ends the other PC's transaction after the delete has already failed and before the rows on
    // disk are counted.
    other.rollback();
    const auto shown = d.port.boxes();
    QCOMPARE(int(shown.size()), 2);
    QCOMPARE(shown[1].text,
        QStringLiteral("Operace se nezdařila, neboť jiný uživatel uzamknul "
                       "příslušné záznamy!\n\nZkuste, prosím, operaci "
                       "zopakovat později."));
    QCOMPARE(shown[1].title, QStringLiteral("Hlášení - operace se nezdařila"));
    QCOMPARE(shown[1].icon, MessageIcon::information);
    // This message stays for ten seconds, unlike the two of the navigation notices, and comes with
    // one beep.
    QCOMPARE(shown[1].timeout_seconds, 10);
    QCOMPARE(d.port.beeps(), 1);
    QCOMPARE(d.disk_count(), 2);
    // As with the locked row, no pending delete may stay in the buffer.
    QVERIFY(!form.table.any_changed());
    fixture::expect_all_answered(d.port);
}

void TestForms::work_form_opens_inside_the_main_window()
{
    fixture::DataSet d;
    d.add_rows({ { "1", "Sklad" } });
    QMainWindow window;
    auto* area = new QMdiArea(&window);
    window.setCentralWidget(area);
    window.resize(1000, 700);
    window.show();
    // The main window and its area are kept outside this test, while both live on its stack. That
    // is why the test sets them back to null at the end.
    libs::set_main_window(&window, area);
    // The form is deleted by its own closing, so it has to be on the heap. The QPointer turns null
    // then and lets the test see it.
    QPointer<Seznam> form = new Seznam;
    libs::open_work_form(form);
    QVERIFY(form->started());
    QCOMPARE(area->subWindowList().size(), 1);
    QCOMPARE(area->subWindowList().at(0)->widget(), form.data());
    // A work form has neither a maximize nor a minimize button in its frame.
    QVERIFY(!(area->subWindowList().at(0)->windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(!(area->subWindowList().at(0)->windowFlags() & Qt::WindowMinimizeButtonHint));
    QCOMPARE(libs::find_work_form(QStringLiteral("seznam")), form.data());
    QCOMPARE(libs::active_work_form(), form.data());
    // Opening the form also makes its table the selected one in the shared context.
    QCOMPARE(d.context->selected_table(), form->table);

    form->Cmdclose1->click();
    // The deletion waits for the event loop, so the check is repeated while events are processed.
    // A plain QVERIFY right after the click could come too early.
    QTRY_VERIFY(form.isNull());
    QVERIFY(libs::open_work_forms().isEmpty());
    // The area's own frame around the form has to go as well, otherwise an empty window would be
    // left behind.
    QTRY_COMPARE(area->subWindowList().size(), 0);
    libs::set_main_window(nullptr, nullptr);
}

void TestForms::close_button_closes_the_form_set()
{
    fixture::DataSet d;
    // No main window is set here, so the forms open without an area around them.
    QPointer<libs::frs> set = new libs::frs;
    QPointer<libs::frm9_prazdny> main = new libs::frm9_prazdny;
    QPointer<libs::frm> edit = new libs::frm;
    set->add(main);
    set->add(edit);
    libs::open_work_form(main);
    libs::open_work_form(edit);
    // Just one form of the set is told to close, yet the other form and the set itself have to be
    // freed as well.
    main->Cmdclose1->click();
    QTRY_VERIFY(main.isNull());
    QTRY_VERIFY(edit.isNull());
    QTRY_VERIFY(set.isNull());
}

void TestForms::form_set_releases_its_hidden_form()
{
    fixture::DataSet d;
    QMainWindow window;
    auto* area = new QMdiArea(&window);
    window.setCentralWidget(area);
    window.show();
    libs::set_main_window(&window, area);
    QPointer<libs::frs> set = new libs::frs;
    QPointer<libs::frm9_prazdny> main = new libs::frm9_prazdny;
    QPointer<libs::frm> edit = new libs::frm;
    set->add(main);
    set->add(edit);
    // `edit` belongs to the set but is not opened, so no closing of its own window can free it.
    // The set has to do it.
    libs::open_work_form(main);
    // The edit window was made but never shown, as a code list's edit window waits hidden.
    main->Cmdclose1->click();
    QTRY_VERIFY(edit.isNull());
    QTRY_VERIFY(main.isNull());
    QVERIFY(libs::open_work_forms().isEmpty());
    libs::set_main_window(nullptr, nullptr);
}

void TestForms::form_takes_the_main_window_icon()
{
    fixture::DataSet d;
    QMainWindow window;
    QPixmap red(16, 16);
    red.fill(Qt::red);
    window.setWindowIcon(QIcon(red));
    // A main window may be set without an area; the icon is taken from it all the same.
    libs::set_main_window(&window, nullptr);
    libs::frm plain;
    plain.start();
    // Copies of one icon share its cache key, so equal keys mean the very same icon without
    // comparing pixels.
    QCOMPARE(plain.windowIcon().cacheKey(), window.windowIcon().cacheKey());
    libs::frm own;
    QPixmap blue(16, 16);
    blue.fill(Qt::blue);
    const QIcon mine(blue);
    // Set before start(), which may give the main window's icon only to a form that has none.
    own.setWindowIcon(mine);
    own.start();
    QCOMPARE(own.windowIcon().cacheKey(), mine.cacheKey());
    libs::set_main_window(nullptr, nullptr);
}

void TestForms::every_button_has_its_picture()
{
    // The folder comes from the build as a macro, so the test looks at the picture files
    // themselves.
    const QDir pictures(QStringLiteral(KIV_GRAPHICS_FOLDER));
    QWidget parent;
    // The parent widget owns the buttons and deletes them. A new button class has to be added to
    // this list to be checked.
    const QList<libs::PictureButton*> buttons { new libs::cmdnote(&parent),
        new libs::cmdfiltr(&parent), new libs::cmdfind(&parent), new libs::cmdhelp(&parent),
        new libs::cmdnew(&parent), new libs::cmdpreview(&parent), new libs::cmdprint(&parent),
        new libs::cmdsave(&parent), new libs::cmdstorno(&parent), new libs::cmdsum(&parent),
        new libs::cmdcopy(&parent), new libs::cmdedit(&parent), new libs::cmdemail(&parent),
        new libs::cmdexcel(&parent), new libs::cmdbottom(&parent), new libs::cmdclose(&parent),
        new libs::cmdtop(&parent), new libs::cmddelete(&parent), new libs::cmdskipminus(&parent),
        new libs::cmdskipplus(&parent) };
    for (libs::PictureButton* b : buttons) {
        // Only the file name is kept, because the button may give its picture under another path
        // than this folder.
        const QString name = QFileInfo(b->picture_file()).fileName();
        QVERIFY2(pictures.exists(name), qPrintable(name));
        // Existing is not enough: the file also has to load as a picture, and the button has to
        // have really taken an icon.
        QVERIFY(!QPixmap(pictures.filePath(name)).isNull());
        QVERIFY(!b->icon().isNull());
        QCOMPARE(b->statusTip(), b->toolTip());
    }
}

void TestForms::save_leaves_the_focus_on_nothing_destructive_data()
{
    QTest::addColumn<bool>("with_list");
    QTest::addColumn<bool>("delete_marked_only"); // a plain button marked as deleting
    // With a list in the dialog the focus goes to list_control(). Without one it goes on along the
    // tab order, past whatever deletes.
    QTest::newRow("the list takes it") << true << false;
    QTest::newRow("no list: the next harmless button") << false << false;
    QTest::newRow("a marked button is passed too") << false << true;
}

void TestForms::save_leaves_the_focus_on_nothing_destructive()
{
    QFETCH(bool, with_list);
    QFETCH(bool, delete_marked_only);
    fixture::DataSet d;
    Zaznam form(with_list);
    QWidget* deleting = form.del;
    if (delete_marked_only) {
        // The delete as an ordinary button of the form, marked as such.
        auto* marked = new libs::cmd(QStringLiteral("Vymazat"), &form);
        // An ordinary button has no class that says it deletes; this property is the mark the
        // focus rule has to respect.
        marked->setProperty("kiv_destructive", true);
        // Takes the place of the delete in the layout. The replaced button stays a child of the
        // form, so it is hidden separately.
        form.layout()->replaceWidget(form.del, marked);
        form.del->hide();
        // A new child comes last in the tab order, after find. Without these two calls find would
        // be reached first and the marked button would not be put to the test.
        QWidget::setTabOrder(form.storno, marked);
        QWidget::setTabOrder(marked, form.find);
        deleting = marked;
    }
    form.show();
    // The focus has to be on Save before the click, since Qt moves the focus on when the widget
    // holding it is disabled.
    form.save->setFocus(Qt::OtherFocusReason);
    QCOMPARE(form.focusWidget(), form.save);
    // Runs the handler from the constructor, which disables save and then storno. The next in tab
    // order is then the deleting button, followed by find.
    form.save->click();
    QVERIFY(form.focusWidget() != deleting);
    QCOMPARE(form.focusWidget(),
        with_list ? static_cast<QWidget*>(form.list) : static_cast<QWidget*>(form.find));
    fixture::expect_all_answered(d.port);
}

// Supplies main() with an application object for the widgets. The moc file is included below
// because the Q_OBJECT class is defined in this source and not in a header.
QTEST_MAIN(TestForms)
#include "tst_forms.moc"
