/*
 * Gives the record form two list windows that differ in table and entry boxes but follow one
 * course laid down in ListWindow. A window is either browsing, when moving in the grid makes
 * show_row load the row, or entering, when the boxes are open and the grid is locked; set_entering
 * switches between the two. On save the base calls stage, which returns an empty text or the
 * reason for a refusal, and then stores. Form1 keeps its values in members bound to the boxes,
 * while Form2 keeps most of them in the boxes themselves.
 */
#include "personnel/forms/dependants_windows.h"

#include "libs/form_context.h"
#include "personnel/core/codes.h"
#include "personnel/core/cost_centres.h"
#include "personnel/core/dependants.h"
#include "personnel/forms/form_helpers.h"
#include "personnel/forms/personal_form.h"
#include "personnel/forms/txdata.h"
#include "common/format.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace kiv::personnel::forms {

using common::MessageIcon;
using db::FieldType;
using db::Value;
using decimal::Decimal;

// --- ListWindow -----------------------------------------------------------------------------

ListWindow::ListWindow(Frm_perso* record, const QString& table, const QString& caption)
    : libs::frm(record), record_(record)
{
    // Centred, fixed border, no close box: only "Konec" closes it.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
        | Qt::MSWindowsFixedSizeDialogHint);
    setWindowTitle(caption);
    table_ = open_table(table);
    auto* layout = new QVBoxLayout(this);
    Grd1 = new libs::grd(this);
    Grd1->setObjectName(QStringLiteral("Grd1"));
    layout->addWidget(Grd1, 1);
    Cntdetail = new EntryPage(this);
    Cntdetail->setObjectName(QStringLiteral("Cntdetail"));
    layout->addWidget(Cntdetail);
    auto* buttons = new QHBoxLayout;
    layout->addLayout(buttons);
    Cmdnew1 = new libs::cmdnew(this);
    Cmdnew1->setObjectName(QStringLiteral("Cmdnew1"));
    Cmdsave1 = new libs::cmdsave(this);
    Cmdsave1->setObjectName(QStringLiteral("Cmdsave1"));
    Cmddelete1 = new libs::cmddelete(this);
    Cmddelete1->setObjectName(QStringLiteral("Cmddelete1"));
    Cmdclose1 = new libs::cmdclose(this);
    Cmdclose1->setObjectName(QStringLiteral("Cmdclose1"));
    for (QWidget* b : QList<QWidget*> { Cmdnew1, Cmdsave1, Cmddelete1 })
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(Cmdclose1);
    Cmdnew1->set_click([this] { Cmdnew1_Click(); });
    Cmdsave1->set_click([this] { Cmdsave1_Click(); });
    Cmddelete1->set_click([this] { Cmddelete1_Click(); });
    Cmdclose1->set_click([this] { Cmdclose1_Click(); });
    // During an entry a row change is ignored, because show_row would overwrite the values being
    // typed.
    connect(Grd1, &libs::grd::AfterRowColChange, this, [this] {
        if (!entering_) {
            show_row();
            Refresh();
        }
    });
    hide();
}

// While the record itself is new, its entry is passed along too. It is the same object in which
// Cmdsave1_Click notes the rows stored from this window.
void ListWindow::filter_rows()
{
    show_rows_of(table_, record_->lists_owner(), record_->novy() ? &record_->entry() : nullptr);
}

// The order matters: an entry left over from before is ended, the filter decides which rows belong
// to the record, and only then does first choose the row that show_row loads.
void ListWindow::open_for_record()
{
    const bool may = current_rights().gloprkiv;
    Cmdnew1->setEnabled(may);
    Cmddelete1->setEnabled(may);
    set_entering(false);
    filter_rows();
    table_.first();
    show_row();
    start();
    Refresh();
    show();
    raise();
    Grd1->focus_first_column();
}

// The grid is locked during an entry so that the user cannot move to another row through it. The
// delete button is not switched here, which is why Cmddelete1_Click tests entering_ itself.
void ListWindow::set_entering(bool on)
{
    entering_ = on;
    Cntdetail->set_readonly(!on);
    Cmdsave1->setEnabled(on);
    Cmdnew1->setEnabled(!on && current_rights().gloprkiv);
    Grd1->setEnabled(!on);
    Refresh();
}

// Only the working values are cleared here. The table is not touched until Cmdsave1_Click calls
// stage, so giving up an entry leaves no row to take back.
void ListWindow::Cmdnew1_Click()
{
    if (!current_rights().gloprkiv || entering_)
        return;
    clear_values();
    set_entering(true);
    // QList::value returns a null pointer for an empty list, so a page without controls simply
    // gets no focus.
    if (QWidget* first = libs::controls_inside(Cntdetail).value(0))
        first->setFocus(Qt::OtherFocusReason);
}

void ListWindow::Cmdsave1_Click()
{
    if (!entering_)
        return;
    const int owner = record_->lists_owner();
    // A reason returned here leaves the window in entry mode with the typed values, so the user
    // can correct them and save again.
    const QString refused = stage(owner);
    if (!refused.isEmpty()) {
        hlaseni(refused);
        return;
    }
    select(table_);
    // A row is noted only when it was really stored and the record is still new; filter_rows then
    // passes the same entry on.
    if (ulozit() == libs::ulozit_stored && record_->novy())
        record_->entry().note_row(table_.table(), table_.recno());
    // The record number is read before filter_rows, which may move the cursor. Afterwards go_to
    // returns to that row, or the first row is taken when it cannot be reached.
    const std::int64_t stored = table_.recno();
    // A refused store was reported and taken back; the window goes on either way.
    set_entering(false);
    filter_rows();
    if (!table_.go_to(stored))
        table_.first();
    show_row();
    Refresh();
    // The list's table was selected for the store above, so the record form's own table has to be
    // made current again.
    record_->select(record_->table());
}

void ListWindow::Cmddelete1_Click()
{
    if (!current_rights().gloprkiv || entering_)
        return;
    if (table_.eof() || table_.bof()) {
        // Nothing to delete: the question names no row and changes nothing.
        hlaseni_destructive(QStringLiteral("Vymazat záznam : ? "), MessageIcon::stop);
        Grd1->setFocus(Qt::OtherFocusReason);
        return;
    }
    delete_with_confirmation(table_, name_of_row());
    record_->select(record_->table());
}

// The working values still hold the deleted row, so they are loaded again from where the cursor
// now stands.
void ListWindow::after_delete()
{
    show_row();
    Refresh();
}

// An unfinished entry is dropped without a question. The window is hidden and not closed, so
// open_for_record can show it again, and the record form is refreshed in case the list changed.
void ListWindow::Cmdclose1_Click()
{
    set_entering(false);
    hide();
    record_->select(record_->table());
    record_->Refresh();
    record_->activateWindow();
}

// Escape is accepted here and never reaches the base class, so it cannot act as a way of closing
// the window.
void ListWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    libs::frm::keyPressEvent(event);
}

void ListWindow::closeEvent(QCloseEvent* event)
{
    // Only "Konec" hides the window; the record form's end takes it with it.
    if (record_->isVisible()) {
        event->ignore();
        return;
    }
    libs::frm::closeEvent(event);
}

// --- Form1: dependants ------------------------------------------------------------------------

Form1::Form1(Frm_perso* record)
    : ListWindow(record, QStringLiteral("vyzosoby"), QStringLiteral("Seznam vyživovaných osob"))
{
    setObjectName(QStringLiteral("Form1"));
    Grd1->set_cursor(table(),
        { { "jmeno", QStringLiteral("Jméno") }, { "dat_nar", QStringLiteral("Dat.nar.") },
            { "invalidita", QStringLiteral("Invalidita") }, { "rodci", QStringLiteral("Rodci.") } });
    auto* fields = new QFormLayout(Cntdetail);
    // The binding keeps the address it is given and reads and writes through it, so it must point
    // to something that lives as long as the box, here a member of the window.
    auto text_of = [](QString* value) {
        return libs::ControlSource::custom(
            FieldType::text, [value] { return Value(*value); },
            [value](const Value& v) { *value = v.text(); });
    };
    Txtjmeno = new libs::txt(Cntdetail);
    Txtjmeno->setObjectName(QStringLiteral("Txtjmeno"));
    Txtjmeno->lautomaxlength = false;
    // The limit follows the declared width of the column, so widening jmeno in the declaration
    // widens the box as well.
    Txtjmeno->set_max_length(table().declaration().field_named(u"jmeno").width);
    Txtjmeno->bind(text_of(&v_jmeno));
    fields->addRow(QStringLiteral("Jméno"), Txtjmeno);

    // The birth-number box with its own test, which only warns.
    Txtrodci = new rodcis(Cntdetail);
    Txtrodci->setObjectName(QStringLiteral("Txtrodci"));
    Txtrodci->bind(text_of(&v_rodci));
    // A valid birth number fills in the date of birth. The handler returns true in either case, so
    // an invalid number does not hold the clerk in the box. Txtdatnar is created further down,
    // which works because the lambda reads the member only when it runs.
    Txtrodci->on_leave = [this] {
        // A number that is not valid leaves the date as the clerk typed it.
        if (Txtrodci->validrc())
            v_datnar = Txtrodci->getdatumnar();
        Txtdatnar->Refresh();
        return true;
    };
    fields->addRow(QStringLiteral("Rodné číslo"), Txtrodci);

    Txtdatnar = new libs::txt(Cntdetail);
    Txtdatnar->setObjectName(QStringLiteral("Txtdatnar"));
    Txtdatnar->bind(libs::ControlSource::custom(
        FieldType::date, [this] { return Value(v_datnar); },
        [this](const Value& v) { v_datnar = v.date(); }));
    fields->addRow(QStringLiteral("Datum narození"), Txtdatnar);

    Txtinvalidita = new libs::txt(Cntdetail);
    Txtinvalidita->setObjectName(QStringLiteral("Txtinvalidita"));
    // The typed number is rounded to a whole one with halves going away from zero: 1.5 becomes 2
    // and 1.4 becomes 1.
    Txtinvalidita->bind(libs::ControlSource::custom(
        FieldType::number, [this] { return Value(v_invalidita); },
        [this](const Value& v) { v_invalidita = v.number().round_half_away(0); }, 0));
    fields->addRow(QStringLiteral("Invalidita"), Txtinvalidita);

    auto* kind = new QHBoxLayout;
    Cbodruh = new libs::cbo(Cntdetail);
    Cbodruh->setObjectName(QStringLiteral("Cbodruh"));
    const CodeList& kinds = vyzosoby_druh_codes();
    // The heading takes position 0, so the codes are shifted by one: the first code is at list
    // index 1 and is looked up as code_at(0).
    Cbodruh->addItem(kinds.heading);
    for (const CodeItem& item : kinds.items)
        Cbodruh->addItem(item.list_item);
    Cbodruh->setCurrentIndex(0);
    kind->addWidget(Cbodruh);
    Txtdruht = new libs::txt(Cntdetail);
    Txtdruht->setObjectName(QStringLiteral("Txtdruht"));
    Txtdruht->bind(text_of(&v_druht));
    Txtdruht->setReadOnly(true);
    // set_entering makes the whole page writable, so this box is registered as an exception. Its
    // text must come from the chosen code and not from typing.
    Cntdetail->keep_read_only(Txtdruht);
    kind->addWidget(Txtdruht);
    fields->addRow(QString(), kind);
    connect(Cbodruh, &QComboBox::activated, this, [this](int index) {
        // Outside an entry a choice is ignored, otherwise it would replace the kind shown for the
        // current row.
        if (!entering())
            return;
        if (const std::optional<int> code = vyzosoby_druh_codes().code_at(index - 1)) {
            v_druh = *code;
            v_druht = vyzosoby_druh_text(*code);
        }
        Refresh();
    });
}

// Copies the current row into the members only. The bound boxes show the new values after the
// Refresh that the callers make next.
void Form1::show_row()
{
    const db::Cursor& t = table();
    v_jmeno = t.text(u"jmeno");
    v_datnar = t.date(u"dat_nar");
    v_rodci = t.text(u"rodci");
    v_invalidita = t.number(u"invalidita");
    v_druh = int(t.integer(u"druh"));
    // Without a current row the text stays empty instead of being looked up from the number.
    v_druht = t.eof() ? QString() : vyzosoby_druh_text(v_druh);
}

void Form1::clear_values()
{
    v_jmeno.clear();
    v_rodci.clear();
    v_datnar = QDate();
    v_invalidita = Decimal();
    v_druh = 0;
    v_druht.clear();
    Cbodruh->setCurrentIndex(0);
}

// Hands the working values over with the employee's number; the store itself follows in
// Cmdsave1_Click once an empty text comes back.
QString Form1::stage(int cprac)
{
    db::Cursor t = table();
    return stage_dependant(
        t, cprac, { v_jmeno, v_datnar, v_invalidita, v_rodci, v_druh }, current_rights());
}

QString Form1::name_of_row() const
{
    return table().text(u"jmeno").trimmed();
}

// --- Form2: concurrent employments --------------------------------------------------------------

Form2::Form2(Frm_perso* record)
    : ListWindow(record, QStringLiteral("soubpp"),
        QStringLiteral("Seznam souběžných pracovních poměrů"))
{
    setObjectName(QStringLiteral("Form2"));
    Grd1->set_cursor(table(),
        { { "pp", QStringLiteral("Pp") }, { "str", QStringLiteral("Str") },
            { "uvazek", QStringLiteral("Uvazek") } });
    Grd1->verticalHeader()->setVisible(false);
    Grd1->setShowGrid(true);
    auto* fields = new QFormLayout(Cntdetail);
    // These boxes have no bound member. Their text is the working value itself: show_row sets it
    // and stage reads it back.
    auto plain = [this](const char* name, int width) {
        auto* box = new libs::txt(Cntdetail);
        box->setObjectName(QString::fromLatin1(name));
        box->lautomaxlength = false;
        box->set_max_length(width);
        return box;
    };
    Txttyp = plain("Txttyp", table().declaration().field_named(u"pp").width);
    fields->addRow(QStringLiteral("Typ"), Txttyp);
    auto* centre = new QHBoxLayout;
    Txtstr = plain("Txtstr", strd_width);
    centre->addWidget(Txtstr);
    Cbostr = new libs::cbo(Cntdetail);
    Cbostr->setObjectName(QStringLiteral("Cbostr"));
    centre->addWidget(Cbostr);
    fields->addRow(QStringLiteral("Středisko"), centre);
    connect(Cbostr, &QComboBox::activated, this, [this](int index) {
        // The item's data holds the bare code, while its visible text is the code, two spaces and
        // the name. Copying the data keeps the name out of Txtstr.
        if (entering() && index >= 0)
            Txtstr->setText(Cbostr->itemData(index).toString());
    });
    Txtuvazek = plain("Txtuvazek", 20);
    fields->addRow(QStringLiteral("Úvazek"), Txtuvazek);
    auto* category = new QHBoxLayout;
    Cbokateg = new libs::cbo(Cntdetail);
    Cbokateg->setObjectName(QStringLiteral("Cbokateg"));
    const CodeList& categories = soubpp_kateg_codes();
    Cbokateg->addItem(categories.heading);
    for (const CodeItem& item : categories.items)
        Cbokateg->addItem(item.list_item);
    Cbokateg->setCurrentIndex(0);
    category->addWidget(Cbokateg);
    Txtkategt = plain("Txtkategt", 20);
    Txtkategt->setReadOnly(true);
    Cntdetail->keep_read_only(Txtkategt);
    category->addWidget(Txtkategt);
    fields->addRow(QString(), category);
    connect(Cbokateg, &QComboBox::activated, this, [this](int index) {
        if (!entering())
            return;
        const CodeList& codes = soubpp_kateg_codes();
        if (const std::optional<int> code = codes.code_at(index - 1)) {
            // The chosen category is kept in the record form's kategp and not in this window, and
            // stage takes it from there. The box beside the list only shows its text.
            record_->kategp = *code;
            Txtkategt->setText(codes.text(*code).value_or(QString()));
        }
    });
}

// The list is emptied first because the method runs repeatedly and would otherwise add each centre
// again.
void Form2::fill_centres()
{
    Cbostr->clear();
    for (const CostCentre& c : cost_centre_list(*session()))
        Cbostr->addItem(c.strd + QStringLiteral("  ") + c.nazev, c.strd);
    // Qt selects the first item when items are added to an empty box. Index -1 takes that back, so
    // no centre appears chosen before the user picks one.
    Cbostr->setCurrentIndex(-1);
}

void Form2::show_row()
{
    // The centres are loaded when a row is first shown; later rows reuse the list, and
    // clear_values reloads it for each new entry.
    if (Cbostr->count() == 0)
        fill_centres();
    const db::Cursor& t = table();
    Txttyp->setText(t.text(u"pp"));
    Txtstr->setText(t.text(u"str"));
    // Without a current row the box is left empty instead of showing a formatted number.
    Txtuvazek->setText(t.eof() ? QString() : common::format_number(t.value(u"uvazek").number()));
    // A category without a text leaves the box as it was.
    if (!t.eof())
        if (const std::optional<QString> text
            = soubpp_kateg_codes().text(int(t.integer(u"kateg"))))
            Txtkategt->setText(*text);
}

void Form2::clear_values()
{
    fill_centres();
    Txttyp->clear();
    Txtstr->clear();
    Txtuvazek->clear();
    Txtkategt->clear();
    Cbokateg->setCurrentIndex(0);
}

// The texts go on as typed, the workload included, so turning them into stored values or refusing
// them is left to stage_concurrent.
QString Form2::stage(int cprac)
{
    db::Cursor t = table();
    return stage_concurrent(t, cprac,
        { Txttyp->text(), Txtstr->text(), Txtuvazek->text(), record_->kategp },
        current_rights());
}

QString Form2::name_of_row() const
{
    return table().text(u"pp").trimmed();
}

} // namespace kiv::personnel::forms
