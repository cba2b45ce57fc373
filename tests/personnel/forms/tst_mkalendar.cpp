// The calendar form offscreen: the month rows in the grid, the period typed by hand and stored
// in its normal form only when it is a period, the calendar edits stored by "Konec", a period
// advanced meanwhile by another PC kept, conflicts, a refused store and the right.
#include "tests/support/screen_room.h"
#include "libs/work_area.h"
#include "personnel/core/period.h"
#include "personnel/forms/mkalendar.h"
#include "tests/personnel/forms/settings_forms_fixture.h"

#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QtTest>

using namespace kiv;
using kiv::db::Value;
using kiv::personnel::forms::mkalendar;
using kiv::personnel::forms::MonthRowsModel;
using kiv::common::MessageAnswer;
using kiv::common::MessageButtons;
using kiv::common::MessageIcon;
using settings_fixture::DataSet;

// Registers the type with QMetaType so that addColumn<MessageAnswer> and QFETCH can carry it
// through a QTest data table. The macro has to stand at global scope, ahead of the first use.
Q_DECLARE_METATYPE(kiv::common::MessageAnswer)

namespace {

// fromUtf16 without a length reads up to the terminating zero, so the constant has to be
// zero-terminated UTF-16.
const QString period_refusal = QString::fromUtf16(kiv::personnel::period_refusal);

// Types into the period box from its first position, as a clerk does.
void type_period(mkalendar& form, const QString& keys)
{
    // The form must already be in editing mode, because a read-only box ignores the keys. The keys
    // are given without the slash: "032025" is typed, while the box displays "03/2025".
    form.Txt1->setFocus(Qt::OtherFocusReason);
    form.Txt1->selectAll();
    QTest::keyClick(form.Txt1, Qt::Key_Backspace);
    // Each key lands at the cursor, so the rows with blanks depend on starting at the first
    // position: in " 32025" the blank takes the first month position and the 3 the second.
    form.Txt1->home(false);
    QTest::keyClicks(form.Txt1, keys);
}

// Opens the editor of a cell of the grid, types and presses Enter (or leaves the editor open,
// as when a button is pressed while the cell is still being typed).
void type_cell(mkalendar& form, int row, int column, const QString& keys, bool enter = true)
{
    // Row is the month minus one, so row 4 is month 05. After Enter the helper waits until the
    // model shows the value: a single digit in obsah1 gains a leading zero ("7" becomes "07"),
    // while "2" in obsah2 stays "2". A failed check here leaves only this helper; the calling test
    // runs on with the failure recorded.
    const QModelIndex index = form.months_model()->index(row, column);
    form.Grd1->setFocus(Qt::OtherFocusReason);
    form.Grd1->setCurrentIndex(index);
    // The view creates its editor as a child of the viewport, which is why it is looked up there.
    // If the cell is not editable no editor appears and the check below fails.
    form.Grd1->edit(index);
    auto* editor = form.Grd1->viewport()->findChild<QLineEdit*>();
    QVERIFY(editor);
    // With the old content selected, the first key replaces it instead of adding to it.
    editor->selectAll();
    QTest::keyClicks(editor, keys);
    // The typed text is now only in the open editor, not yet in the model.
    if (!enter)
        return;
    QTest::keyClick(editor, Qt::Key_Return);
    // The view commits a cell on Enter through a queued call.
    QTRY_COMPARE(index.data().toString(),
        keys.size() == 1 && column == MonthRowsModel::obsah1 ? u'0' + keys : keys);
}

// Takes the pointer by reference because it is the caller's QPointer that turns null when the form
// is destroyed. Deletion on close is deferred to the event loop, which QTRY_VERIFY keeps running.
// The form must not be used after this call, and an answer to any expected message has to be
// queued before it.
void konec(QPointer<mkalendar>& form)
{
    form->Cmdclose1->click();
    QTRY_VERIFY(form.isNull());
}

// The form has no parent and nobody deletes it by hand: closing it does. The QPointer only
// observes it. Values the form should find when it opens must be set in d beforehand.
QPointer<mkalendar> open_form(DataSet& d)
{
    auto* form = new mkalendar(*d.context);
    // konec waits for the form to be destroyed, so closing has to delete it and not merely hide
    // it.
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->show();
    return form;
}

} // namespace

// QtTest runs each private slot as a test; a slot ending in _data fills the table for its
// namesake, which then runs once per row. Every test builds its own DataSet, and the storing tests
// drive the widgets, close the form and only then read the disk, so they check what was really
// written and not what the form shows.
class TstMkalendar : public QObject
{
    Q_OBJECT

private slots:
    void the_grid_shows_the_twelve_month_rows();
    void fits_a_1366_by_768_screen();
    void a_typed_period_is_stored_in_its_normal_form_data();
    void a_typed_period_is_stored_in_its_normal_form();
    void a_period_that_is_no_period_is_refused_data();
    void a_period_that_is_no_period_is_refused();
    void a_calendar_edit_writes_only_its_value_data();
    void a_calendar_edit_writes_only_its_value();
    void a_cell_still_being_typed_is_taken_data();
    void a_cell_still_being_typed_is_taken();
    void a_period_advanced_elsewhere_is_not_written_back_data();
    void a_period_advanced_elsewhere_is_not_written_back();
    void the_same_period_changed_elsewhere_is_asked_about_data();
    void the_same_period_changed_elsewhere_is_asked_about();
    void a_refused_store_is_reported_and_the_form_closes();
    void without_the_right_nothing_is_stored();
    void closing_the_window_stores_as_konec_does();
    void it_opens_inside_the_main_window_without_a_close_box();
};

void TstMkalendar::fits_a_1366_by_768_screen()
{
    DataSet d;
    QPointer<mkalendar> form = open_form(d);
    QString why;
    // The helper puts its reason into why, which becomes the failure message.
    QVERIFY2(kiv::testing::fits_work_form_room(*form, &why), qPrintable(why));
}

void TstMkalendar::the_grid_shows_the_twelve_month_rows()
{
    DataSet d;
    // The two values are set before the form opens, one as text and one as a number, and both must
    // come out of the model as plain text.
    d.set(QStringLiteral("05"), QStringLiteral("obsah1"), Value(u"21"));
    d.set(QStringLiteral("05"), QStringLiteral("sv2"), Value(8));
    QPointer<mkalendar> form = open_form(d);
    QCOMPARE(form->objectName(), QStringLiteral("mkalendar"));
    QCOMPARE(form->windowTitle(), QStringLiteral("Kalendář svátků"));
    QVERIFY(!(form->windowFlags() & Qt::WindowCloseButtonHint));
    QCOMPARE(form->Lbl1->text(), QStringLiteral("Aktuální výplatní období"));
    // The period is held as six characters, month then year: "032024" on disk is shown as
    // "03/2024".
    QCOMPARE(form->Txt1->displayText(), QStringLiteral("03/2024"));
    MonthRowsModel* model = form->months_model();
    QCOMPARE(model->rowCount(), 12);
    QStringList keys;
    // The order matters beyond this test, as the others address a month by its row number.
    for (int r = 0; r < model->rowCount(); ++r)
        keys << model->index(r, MonthRowsModel::klic).data().toString();
    QCOMPARE(keys,
        QStringList({ "01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "11", "12" }));
    QCOMPARE(model->index(4, MonthRowsModel::obsah1).data().toString(), QStringLiteral("21"));
    QCOMPARE(model->index(4, MonthRowsModel::sv2).data().toString(), QStringLiteral("8"));
    QStringList headers;
    for (int c = 0; c < model->columnCount(); ++c)
        headers << model->headerData(c, Qt::Horizontal).toString();
    QCOMPARE(headers, QStringList({ "měsíc", "prac.dnů", "plac.svátků", "sv.1", "sv.2", "sv.3" }));
    // The cursor starts on the first row, not on the row of the current period, month 03.
    QCOMPARE(form->Grd1->currentIndex().row(), 0);

    // Viewing: nothing editable; Editovat with the right, Uložit not.
    QVERIFY(form->Txt1->isReadOnly());
    QVERIFY(form->Cmdedit1->isEnabled());
    QVERIFY(!form->Cmdsave1->isEnabled());
    for (int c = 0; c < model->columnCount(); ++c)
        QVERIFY(!(model->flags(model->index(0, c)) & Qt::ItemIsEditable));
    // Editovat swaps the state of the two buttons and opens both the period box and the month
    // cells.
    form->Cmdedit1->click();
    QVERIFY(!form->Txt1->isReadOnly());
    QVERIFY(!form->Cmdedit1->isEnabled());
    QVERIFY(form->Cmdsave1->isEnabled());
    // The month itself never is editable.
    QVERIFY(!(model->flags(model->index(0, MonthRowsModel::klic)) & Qt::ItemIsEditable));
    for (int c = MonthRowsModel::obsah1; c < model->columnCount(); ++c)
        QVERIFY(model->flags(model->index(0, c)) & Qt::ItemIsEditable);
    // Item flags only guide the view and do not stop a direct setData call, so the model has to
    // refuse the month column itself, even while editing.
    QVERIFY(!model->setData(model->index(0, MonthRowsModel::klic), QStringLiteral("13")));
    // The cells take digits only, as many as the column holds.
    QVERIFY(!model->setData(model->index(0, MonthRowsModel::obsah2), QStringLiteral("12")));
    // "2a" has the two characters that obsah1 holds and is refused for its letter alone; "12"
    // above is all digits and is refused because obsah2 holds just one.
    QVERIFY(!model->setData(model->index(0, MonthRowsModel::obsah1), QStringLiteral("2a")));
    konec(form);
    settings_fixture::expect_all_answered(d.port);
}

void TstMkalendar::a_typed_period_is_stored_in_its_normal_form_data()
{
    // keys are the raw key presses, ulozit tells whether Uložit is pressed before Konec, and
    // stored is the six-character value expected on disk.
    QTest::addColumn<QString>("keys");
    QTest::addColumn<bool>("ulozit");
    QTest::addColumn<QString>("stored");
    QTest::newRow("blank before the month, Konec alone") << " 32025" << false << "032025";
    QTest::newRow("blank before the month, after Uložit") << " 32025" << true << "032025";
    QTest::newRow("blank after the month, Konec alone") << "3 2025" << false << "032025";
    QTest::newRow("blank after the month, after Uložit") << "3 2025" << true << "032025";
    QTest::newRow("two digits") << "112025" << false << "112025";
    // Month 13 counts as a period and is stored unchanged. Together with the refused months 00 and
    // 14 this fixes the accepted range at 01 to 13.
    QTest::newRow("month 13") << "132024" << true << "132024";
}

void TstMkalendar::a_typed_period_is_stored_in_its_normal_form()
{
    QFETCH(QString, keys);
    QFETCH(bool, ulozit);
    QFETCH(QString, stored);
    DataSet d;
    QPointer<mkalendar> form = open_form(d);
    form->Cmdedit1->click();
    type_period(*form, keys);
    if (ulozit) {
        form->Cmdsave1->click();
        // Uložit must also rewrite the box in the normal form: for stored "032025" the parts "03"
        // and "2025" give "03/2025", even if "3 2025" was typed. It ends editing but leaves the
        // form open.
        QCOMPARE(form->Txt1->displayText(), stored.left(2) + u'/' + stored.mid(2));
        QVERIFY(form->Txt1->isReadOnly());
    }
    konec(form);
    // In the rows without Uložit it is Konec alone that has to normalise and store the period.
    QCOMPARE(d.disk(QStringLiteral("VO"), QStringLiteral("obsah1")).text(), stored);
    settings_fixture::expect_all_answered(d.port);
}

void TstMkalendar::a_period_that_is_no_period_is_refused_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<bool>("ulozit");
    QTest::newRow("month 14, Konec alone") << "142026" << false;
    QTest::newRow("month 14, after Uložit") << "142026" << true;
    QTest::newRow("month 00") << "002026" << false;
    // "0326" fills the month and only two of the four year positions, so the year stays incomplete
    // and is not completed to 2026.
    QTest::newRow("two-digit year") << "0326" << false;
    QTest::newRow("two-digit year, after Uložit") << "0326" << true;
    // Two blanks leave the month empty, unlike a single blank beside a digit, which is accepted.
    QTest::newRow("no month") << "  2026" << false;
}

void TstMkalendar::a_period_that_is_no_period_is_refused()
{
    QFETCH(QString, keys);
    QFETCH(bool, ulozit);
    DataSet d;
    QPointer<mkalendar> form = open_form(d);
    form->Cmdedit1->click();
    type_period(*form, keys);
    // A calendar edit made together with it is stored all the same.
    type_cell(*form, 4, MonthRowsModel::obsah1, QStringLiteral("19"));
    // Queued before either button is pressed, since the refusal appears during Uložit in some rows
    // and during Konec in the others.
    d.port.answer(MessageAnswer::ok);
    if (ulozit) {
        form->Cmdsave1->click();
        // The old period is back in the box.
        QCOMPARE(form->Txt1->displayText(), QStringLiteral("03/2024"));
        QCOMPARE(int(d.port.boxes().size()), 1);
    }
    konec(form);
    // The refusal concerns the period alone: the old one stays on disk, while the working days
    // typed for month 05 are written.
    QCOMPARE(
        d.disk(QStringLiteral("VO"), QStringLiteral("obsah1")).text(), QStringLiteral("032024"));
    QCOMPARE(d.disk(QStringLiteral("05"), QStringLiteral("obsah1")).text(), QStringLiteral("19"));
    const auto boxes = d.port.boxes();
    // Still one message in the Uložit rows too: the box went back to the old period, so Konec has
    // nothing left to refuse.
    QCOMPARE(int(boxes.size()), 1);
    QCOMPARE(boxes[0].text, period_refusal);
    QCOMPARE(boxes[0].title, QStringLiteral("Hlášení"));
    QCOMPARE(boxes[0].icon, MessageIcon::warning);
    settings_fixture::expect_all_answered(d.port);
}

void TstMkalendar::a_calendar_edit_writes_only_its_value_data()
{
    // column is the position in the model and field the name of the same value on disk; the test
    // needs both, one to type and the other to find the change.
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("ulozit");
    QTest::newRow("working days, Konec alone") << int(MonthRowsModel::obsah1) << "obsah1"
                                               << "19"
                                               << "19" << false;
    // The only row where the stored text differs from the keys: working days are kept in two
    // characters, so "7" is written as "07".
    QTest::newRow("one-digit working days") << int(MonthRowsModel::obsah1) << "obsah1"
                                            << "7"
                                            << "07" << true;
    QTest::newRow("holidays") << int(MonthRowsModel::obsah2) << "obsah2"
                              << "2"
                              << "2" << false;
    QTest::newRow("first holiday") << int(MonthRowsModel::sv1) << "sv1"
                                   << "1"
                                   << "1" << true;
    QTest::newRow("second holiday") << int(MonthRowsModel::sv2) << "sv2"
                                    << "8"
                                    << "8" << false;
    QTest::newRow("third holiday") << int(MonthRowsModel::sv3) << "sv3"
                                   << "31"
                                   << "31" << false;
}

void TstMkalendar::a_cell_still_being_typed_is_taken_data()
{
    QTest::addColumn<bool>("ulozit");
    QTest::newRow("Konec") << false;
    QTest::newRow("Uložit") << true;
}

void TstMkalendar::a_cell_still_being_typed_is_taken()
{
    QFETCH(bool, ulozit);
    DataSet d;
    QPointer<mkalendar> form = open_form(d);
    form->Cmdedit1->click();
    // The editor stays open on purpose. A programmatic click() does not move the focus, so the
    // cell is not committed by losing it; the form has to fetch the text from the open editor
    // before it stores.
    type_cell(*form, 4, MonthRowsModel::obsah1, QStringLiteral("18"), false);
    if (ulozit)
        form->Cmdsave1->click();
    konec(form);
    QCOMPARE(d.disk(QStringLiteral("05"), QStringLiteral("obsah1")).text(), QStringLiteral("18"));
    settings_fixture::expect_all_answered(d.port);
}

void TstMkalendar::a_calendar_edit_writes_only_its_value()
{
    QFETCH(int, column);
    QFETCH(QString, field);
    QFETCH(QString, keys);
    QFETCH(QString, stored);
    QFETCH(bool, ulozit);
    DataSet d;
    // Taken before the form opens, so a write made merely by opening it would show up as a
    // difference as well.
    const settings_fixture::Snapshot before = d.snapshot();
    QPointer<mkalendar> form = open_form(d);
    form->Cmdedit1->click();
    type_cell(*form, 4, column, keys);
    if (ulozit)
        form->Cmdsave1->click();
    konec(form);
    const auto changed = settings_fixture::differences(before, d.snapshot());
    // Exactly one pair of row key and field may differ. Writing another month, or another field of
    // month 05 with a changed value, would fail here.
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.first(), std::make_pair(QStringLiteral("05"), field));
    QCOMPARE(d.disk(QStringLiteral("05"), field).text(), stored);
    settings_fixture::expect_all_answered(d.port);
}

void TstMkalendar::a_period_advanced_elsewhere_is_not_written_back_data()
{
    QTest::addColumn<bool>("right");
    QTest::addColumn<bool>("edit_calendar");
    QTest::newRow("with the right, calendar edited") << true << true;
    QTest::newRow("with the right, nothing edited") << true << false;
    // Without the right there is no editing, so this row only opens and closes the form.
    QTest::newRow("without the right") << false << false;
}

void TstMkalendar::a_period_advanced_elsewhere_is_not_written_back()
{
    QFETCH(bool, right);
    QFETCH(bool, edit_calendar);
    DataSet d;
    // The right is set before the form is created, so the form has it from the start.
    d.context->globals.gloprkiv = right;
    QPointer<mkalendar> form = open_form(d);
    // Another PC's monthly closing moves on to April while the form is open.
    d.set(QStringLiteral("VO"), QStringLiteral("obsah1"), Value(u"042024"));
    // The form was opened on 03/2024 and only the calendar is edited. Its period box is untouched,
    // so storing month 06 must not carry the old 032024 over the new 042024.
    if (edit_calendar) {
        form->Cmdedit1->click();
        type_cell(*form, 5, MonthRowsModel::obsah1, QStringLiteral("20"));
    }
    konec(form);
    QCOMPARE(
        d.disk(QStringLiteral("VO"), QStringLiteral("obsah1")).text(), QStringLiteral("042024"));
    if (edit_calendar)
        QCOMPARE(
            d.disk(QStringLiteral("06"), QStringLiteral("obsah1")).text(), QStringLiteral("20"));
    // This user changed no period, so there is no conflict and no question may appear.
    QVERIFY(d.port.boxes().empty());
    settings_fixture::expect_all_answered(d.port);
}

void TstMkalendar::the_same_period_changed_elsewhere_is_asked_about_data()
{
    QTest::addColumn<MessageAnswer>("answer");
    QTest::addColumn<QString>("period");
    QTest::addColumn<QString>("working_days");
    QTest::newRow("Yes writes this user's period") << MessageAnswer::yes << "052024"
                                                   << "19";
    // No drops the calendar edit along with the period: the 19 typed for month 05 must not reach
    // the disk.
    QTest::newRow("No keeps the other's and stores nothing") << MessageAnswer::no << "042024"
                                                             << "";
}

void TstMkalendar::the_same_period_changed_elsewhere_is_asked_about()
{
    QFETCH(MessageAnswer, answer);
    QFETCH(QString, period);
    QFETCH(QString, working_days);
    DataSet d;
    QPointer<mkalendar> form = open_form(d);
    form->Cmdedit1->click();
    type_period(*form, QStringLiteral("052024"));
    type_cell(*form, 4, MonthRowsModel::obsah1, QStringLiteral("19"));
    // Changed after the typing and before Konec, so three values meet: 032024 when the form
    // opened, 042024 on disk and 052024 in the box. An edited period that has also changed on disk
    // is what raises the question.
    d.set(QStringLiteral("VO"), QStringLiteral("obsah1"), Value(u"042024"));
    d.port.answer(answer);
    konec(form);
    QCOMPARE(d.disk(QStringLiteral("VO"), QStringLiteral("obsah1")).text(), period);
    QCOMPARE(d.disk(QStringLiteral("05"), QStringLiteral("obsah1")).text(), working_days);
    const auto boxes = d.port.boxes();
    // One question covers the whole store, although both the period and a month row were edited.
    QCOMPARE(int(boxes.size()), 1);
    QCOMPARE(boxes[0].text,
        QStringLiteral("Tabulka: MINFO, záznam č. 1.\n\nData byla během Vaší editace změněna "
                       "jiným uživatelem, přesto si přejete provedené změny uložit?"));
    QCOMPARE(boxes[0].buttons, MessageButtons::yes_no);
    settings_fixture::expect_all_answered(d.port);
}

void TstMkalendar::a_refused_store_is_reported_and_the_form_closes()
{
    DataSet d;
    const settings_fixture::Snapshot before = d.snapshot();
    QPointer<mkalendar> form = open_form(d);
    form->Cmdedit1->click();
    type_period(*form, QStringLiteral("042024"));
    // A second session stands for the other PC, so that its lock is foreign to the form's own
    // session.
    db::Session other = d.session(QStringLiteral("PC2"));
    {
        db::Cursor c = other.open(QStringLiteral("minfo"));
        QVERIFY(DataSet::find(c, QStringLiteral("VO")));
        // find has placed the cursor on the VO row, so recno() names the very record the form will
        // want to write. The lock has to outlast the cursor, which goes at the end of this block;
        // it is released by unlock_all after the form has closed.
        QVERIFY(other.lock_row(QStringLiteral("minfo"), c.recno()));
    }
    d.port.answer(MessageAnswer::ok);
    konec(form);
    other.unlock_all();
    // The typed 042024 is lost: the form closes despite the refusal and the data are as they were
    // before it opened.
    QVERIFY(settings_fixture::differences(before, d.snapshot()).isEmpty());
    const auto boxes = d.port.boxes();
    QCOMPARE(int(boxes.size()), 1);
    QCOMPARE(boxes[0].text,
        QStringLiteral("Tabulka: MINFO, záznam č. 1.\n\nZáznam je používán jiným uživatelem! "
                       "\n\nZměny nebudou uloženy."));
    QCOMPARE(d.port.beeps(), 1);
    settings_fixture::expect_all_answered(d.port);
}

void TstMkalendar::without_the_right_nothing_is_stored()
{
    DataSet d;
    d.context->globals.gloprkiv = false;
    const settings_fixture::Snapshot before = d.snapshot();
    QPointer<mkalendar> form = open_form(d);
    QVERIFY(!form->Cmdedit1->isEnabled());
    // click() does nothing on a disabled button, so the handler is called directly to show that it
    // checks the right itself.
    form->Cmdedit1_Click(); // also when called around the disabled button
    QVERIFY(!form->editing());
    QVERIFY(form->Txt1->isReadOnly());
    MonthRowsModel* model = form->months_model();
    // Outside editing the model refuses even a well-formed value for an otherwise editable column.
    QVERIFY(!model->setData(model->index(0, MonthRowsModel::obsah1), QStringLiteral("10")));
    konec(form);
    QVERIFY(settings_fixture::differences(before, d.snapshot()).isEmpty());
    settings_fixture::expect_all_answered(d.port);
}

void TstMkalendar::closing_the_window_stores_as_konec_does()
{
    DataSet d;
    QPointer<mkalendar> form = open_form(d);
    form->Cmdedit1->click();
    type_period(*form, QStringLiteral("042024"));
    // Konec is bypassed here, so the store has to happen on the way through the close itself.
    form->close();
    QTRY_VERIFY(form.isNull());
    QCOMPARE(
        d.disk(QStringLiteral("VO"), QStringLiteral("obsah1")).text(), QStringLiteral("042024"));
    settings_fixture::expect_all_answered(d.port);
}

void TstMkalendar::it_opens_inside_the_main_window_without_a_close_box()
{
    DataSet d;
    QMainWindow window;
    auto* area = new QMdiArea(&window);
    window.setCentralWidget(area);
    window.resize(1000, 700);
    window.show();
    // Has to come before the form is opened, so that the form is placed in the area as a
    // subwindow.
    libs::set_main_window(&window, area);
    QPointer<libs::BaseForm> form = kiv::personnel::forms::open_mkalendar(*d.context);
    QCOMPARE(area->subWindowList().size(), 1);
    QMdiSubWindow* sub = area->subWindowList().at(0);
    QCOMPARE(sub->widget(), form.data());
    QVERIFY(sub->isVisible());
    // Inside the area the frame belongs to the subwindow, so its flags are checked here and not
    // those of the form.
    QVERIFY(!(sub->windowFlags() & Qt::WindowCloseButtonHint));
    QCOMPARE(libs::find_work_form(QStringLiteral("mkalendar")), form.data());
    // The opener returns the base type; the cast gives access to the buttons and the period box.
    auto* calendar = qobject_cast<mkalendar*>(form.data());
    QVERIFY(calendar);
    calendar->Cmdedit1->click();
    type_period(*calendar, QStringLiteral("042024"));
    // Closed through its window (the program ending), it stores as Konec does.
    sub->close();
    // Closing the subwindow must reach the form's own closing, which stores the period and then
    // destroys the form.
    QTRY_VERIFY(form.isNull());
    QCOMPARE(
        d.disk(QStringLiteral("VO"), QStringLiteral("obsah1")).text(), QStringLiteral("042024"));
    // window and area end with this function, so they are unregistered while they still exist;
    // otherwise libs would be left with pointers to destroyed objects.
    libs::set_main_window(nullptr, nullptr);
    settings_fixture::expect_all_answered(d.port);
}

// Supplies main() with the application object that widgets need. The moc file is included below
// because the Q_OBJECT class is defined in this source and not in a header.
QTEST_MAIN(TstMkalendar)
#include "tst_mkalendar.moc"
