/*
 * Runs one employee's pension record as a working copy: load() takes the employee under kmen_ and
 * his reldp row into record_, the bound boxes read and write that copy, and store_edit() puts it
 * back through put_record(). editing_ decides whether Refresh() may load again, so typed values
 * survive a refresh until they are stored. A derived constructor builds its boxes first and calls
 * finish_building() last, because load() and show_totals() fill boxes that the build methods
 * create. Filling, file writing and typing checks go out to virtual methods, while rights,
 * questions, waiting texts and error messages are handled here.
 */
#include "social/forms/record_screen.h"

#include "common/app_context.h"
#include "common/message_port.h"
#include "libs/control_source.h"
#include "libs/work_area.h"
#include "personnel/core/employee_record.h"
#include "personnel/core/settings_store.h"
#include "platform/db/error.h"
#include "platform/xml/xml_writer.h"
#include "libs/report_output/print_report.h"
#include "social/core/reldp.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace kiv::social::forms {

namespace {

using kiv::common::MessageAnswer;
using kiv::common::MessageButtons;
using kiv::common::MessageIcon;
using kiv::db::FieldType;
using kiv::db::Value;

const QString title = record_screen_title;

// The width in characters a box of a field is given on the screen.
int box_width(const kiv::db::Field& f)
{
    // Text is capped at 24 characters, so a field of 40 gets a box for 24, while a number of width
    // 8 gets 9. record_box() turns the result into pixels.
    switch (f.type) {
    case FieldType::date:
        return 10;
    case FieldType::number:
        return f.width + 1;
    default:
        return std::min(f.width, 24);
    }
}

} // namespace

// Makes the shared buttons and reads the shared data, but no record box: the four box maps are
// still empty and Chkvyber is not set until build_head(). Virtual calls would not reach the
// derived screen from here, which is why the first showing waits for finish_building().
RecordScreen::RecordScreen(
    common::AppContext& context, RecordForm form, const char* name, QWidget* parent)
    : frm9_prazdny(parent)
    , context_(context)
    , form_(form)
{
    setObjectName(QString::fromLatin1(name));
    setWindowTitle(QStringLiteral("Evidenční list důchodového pojištění"));
    kmen_ = open_table(QStringLiteral("kmen"));
    reldp_ = open_table(QStringLiteral("reldp"));
    // The master stays the selected area; store_edit() switches to reldp_ for its save and selects
    // kmen_ again afterwards.
    select(kmen_);

    // The year and the employer block, read once; the block is this screen's own copy.
    aktualrok_ = period_year(*session());
    // The print takes the company name and its own variables from this copy, so a value corrected
    // on the screen reaches the paper while the settings keep theirs.
    employer_
        = read_employer(kiv::personnel::read_settings(*session()), context_.globals.gloprmajitel);
    // The issue date starts as today, while od_ is left a null date until one is typed.
    vystaven_ = context_.clock.today();

    Cmdfind1 = new libs::cmdfind(this);
    Cmdprint1 = new libs::cmdprint(this);
    Cmdsave1 = new libs::cmdsave(this);
    Cmdedit1 = new libs::cmdedit(this);
    Cmdtop1 = new libs::cmdtop(this);
    Cmdskipminus1 = new libs::cmdskipminus(this);
    Cmdskipplus1 = new libs::cmdskipplus(this);
    Cmdbottom1 = new libs::cmdbottom(this);
    Cmdnaplnit = new libs::cmd(QStringLiteral("Naplnit"), this);
    Cmdexport = new libs::cmd(QStringLiteral("Export"), this);
    Cmdnaplnitvse = new libs::cmd(QStringLiteral("Naplnit vše"), this);
    Cmdnaplnitvse->setToolTip(fill_all_tooltip);
    Spnrok = new libs::spn(this);
    Spnrok->setObjectName(QStringLiteral("Spnrok"));
    Spnrok->setRange(1990, 2099);
    // The year the stored records belong to: after the year closing the period is already the
    // new year, whose months hold nothing yet.
    const int stored_year = records_year(*session());
    // The start value falls back in steps: if records_year() gives 0 and the period year is 2008,
    // the box shows 2008; if both are 0, it shows the year of the clock.
    Spnrok->setValue(stored_year > 0 ? stored_year
            : aktualrok_ > 0         ? aktualrok_
                                     : context_.clock.today().year());
    Spnrok->setToolTip(QStringLiteral("Rok, za který se ELDP naplní"));
    Cmdfind1->setObjectName(QStringLiteral("Cmdfind1"));
    Cmdprint1->setObjectName(QStringLiteral("Cmdprint1"));
    Cmdsave1->setObjectName(QStringLiteral("Cmdsave1"));
    Cmdedit1->setObjectName(QStringLiteral("Cmdedit1"));
    Cmdnaplnit->setObjectName(QStringLiteral("Cmdnaplnit"));
    Cmdexport->setObjectName(QStringLiteral("Cmdexport"));
    Cmdnaplnitvse->setObjectName(QStringLiteral("Cmdnaplnitvse"));
    Cmdfind1->set_click([this] { Cmdfind_Click(); });
    Cmdprint1->set_click([this] { Cmdprint_Click(); });
    Cmdsave1->set_click([this] { Cmdsave_Click(); });
    Cmdedit1->set_click([this] { Cmdedit_Click(); });
    connect(Cmdnaplnit, &QAbstractButton::clicked, this, [this] { Cmdnaplnit_Click(); });
    connect(Cmdexport, &QAbstractButton::clicked, this, [this] { Cmdexport_Click(); });
    connect(Cmdnaplnitvse, &QAbstractButton::clicked, this, [this] { Cmdnaplnitvse_Click(); });
}

// Must be the last call of the derived constructor. It needs the boxes of build_head(),
// build_person() and build_rows() in place, since load(), set_editing() and show_totals() use them
// without checking that they exist.
void RecordScreen::finish_building(const QList<QWidget*>& extra)
{
    int at = 0;
    for (QWidget* w : std::initializer_list<QWidget*> { Cmdfind1, Cmdprint1, Cmdsave1, Cmdedit1,
             Cmdtop1, Cmdskipminus1, Cmdskipplus1, Cmdbottom1, Cmdnaplnit, Cmdexport, Cmdnaplnitvse,
             new libs::lbl(QStringLiteral("Rok naplnění"), this), Spnrok })
        button_row()->insertWidget(at++, w);
    // The counter runs on from the first loop, so the screen's own widgets land directly behind
    // the year box.
    for (QWidget* w : extra)
        button_row()->insertWidget(at++, w);
    kmen_.set_order(QString());
    kmen_.first();
    // Browse mode is set before the first load, which makes the boxes read-only and calls
    // editing_changed(); the controls that the derived override touches must therefore exist by
    // now.
    set_editing(false);
    load();
    libs::refresh_controls(this);
    show_totals();
}

RecordScreen::~RecordScreen() = default;

// One right covers editing, filling, printing and exporting. Without it the clerk can still walk
// through the employees and find one.
bool RecordScreen::right() const
{
    return context_.globals.gloprkiv;
}

// --- the boxes --------------------------------------------------------------------------------

libs::txt* RecordScreen::record_box(const QString& field, QWidget* parent)
{
    // Type, width and decimals come from the table's declaration, so a changed column changes its
    // box without an edit here.
    const kiv::db::Field& f = reldp_.declaration().field_named(field);
    auto* box = new libs::txt(parent);
    box->setObjectName(QStringLiteral("Txt") + field);
    box->lautomaxlength = false;
    // The automatic limit is switched off above, so a text box gets its limit from the column
    // here.
    if (f.type == FieldType::text)
        box->set_max_length(f.width);
    // With digits 7 pixels wide, a date box comes to 7 * (10 + 1) + 14 = 91 pixels.
    int width = box->fontMetrics().horizontalAdvance(QLatin1Char('0')) * (box_width(f) + 1) + 14;
    if (f.type == FieldType::number) {
        box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // A number keeps the room of its field, never less.
        box->set_number_room_of(f);
        // The minimum is read after the number room is set, so that the maximum width set below
        // cannot fall under it.
        width = std::max(width, box->minimumSizeHint().width());
    } else {
        box->setMinimumWidth(std::min(width, 60));
    }
    box->setMaximumWidth(width);
    // The closures capture the field's name, not a value, so each read sees the current record_,
    // even after load() has replaced it as a whole.
    box->bind(libs::ControlSource::custom(
        f.type, [this, field] { return record_.value(field); },
        [this, field](const Value& v) {
            // A refused value leaves record_ as it was while the box keeps the typed text;
            // take_typed_text() recognises a refusal by that difference.
            if (accept(field, v))
                record_.set(field, v);
        },
        f.type == FieldType::number ? f.decimals : -1));
    boxes.insert(field, box);
    return box;
}

// The box has no control source, so Refresh() of the base does not fill it; load() or
// show_totals() has to set its text. Without focus it is also skipped by the Tab key.
libs::txt* RecordScreen::shown_box(const QString& name, QWidget* parent)
{
    auto* box = new libs::txt(parent);
    box->setObjectName(QStringLiteral("Txt") + name);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    return box;
}

// The pointer to member lets one helper serve each text of the employer block. It is applied to
// employer_ at the moment of reading or writing, and typed text is stored without its outer
// spaces.
libs::txt* RecordScreen::employer_box(
    const QString& key, QString Employer::*member, QWidget* parent)
{
    auto* box = new libs::txt(parent);
    box->setObjectName(QStringLiteral("Txtzam") + key);
    box->lautomaxlength = false;
    box->bind(libs::ControlSource::custom(
        FieldType::text, [this, member] { return Value(employer_.*member); },
        [this, member](const Value& v) { employer_.*member = v.text().trimmed(); }));
    company.insert(key, box);
    return box;
}

// Rows follow the order of the list: three fields take rows 0 to 2, the check box row 3, and the
// stretch on row 4 keeps them at the top.
QGroupBox* RecordScreen::build_head(const QList<std::pair<QString, QString>>& fields)
{
    auto* g = new QGroupBox(QStringLiteral("ELDP"), content());
    auto* grid = new QGridLayout(g);
    int r = 0;
    for (const auto& [field, caption] : fields) {
        grid->addWidget(new libs::lbl(caption, g), r, 0);
        grid->addWidget(record_box(field, g), r, 1);
        ++r;
    }
    Chkvyber = new libs::chk(QStringLiteral("Výběr"), g);
    Chkvyber->setObjectName(QStringLiteral("Chkvyber"));
    Chkvyber->bind(libs::ControlSource::custom(
        FieldType::logical, [this] { return Value(record_.selected()); },
        [this](const Value& v) { record_.set_selected(v.logical()); }));
    grid->addWidget(Chkvyber, r, 0, 1, 2);
    grid->setRowStretch(r + 1, 1);
    return g;
}

QWidget* RecordScreen::build_person(bool with_country)
{
    auto* g = new QGroupBox(QStringLiteral("Pojištěnec"), content());
    auto* grid = new QGridLayout(g);
    // A logical column takes two grid columns, caption and box, so column 2 means grid columns 4
    // and 5.
    const auto add = [&](int row, int col, const QString& caption, QWidget* box) {
        grid->addWidget(new libs::lbl(caption, g), row, col * 2);
        grid->addWidget(box, row, col * 2 + 1);
    };
    const std::pair<const char*, const char*> shown[] = { { "cprac", "Číslo pracovníka" },
        { "r_cislo", "Rodné číslo" }, { "datnar", "Datum narození" },
        { "rjmeno", "Rodné příjmení" }, { "m_nar", "Místo narození" } };
    add(0, 0, QStringLiteral("Příjmení"), record_box(QStringLiteral("sur"), g));
    add(1, 0, QStringLiteral("Jméno"), record_box(QStringLiteral("fir"), g));
    add(2, 0, QStringLiteral("Titul"), record_box(QStringLiteral("tit"), g));
    int r = 0;
    for (const auto& [name, caption] : shown) {
        libs::txt* box = shown_box(QString::fromLatin1(name), g);
        person.insert(QString::fromLatin1(name), box);
        // The first two shown values continue the left column in rows 3 and 4, below the name
        // boxes; the remaining three start the third column at rows 0, 1 and 2.
        if (r < 2)
            add(3 + r, 0, QString::fromUtf8(caption), box);
        else
            add(r - 2, 2, QString::fromUtf8(caption), box);
        ++r;
    }
    add(0, 1, QStringLiteral("Ulice"), record_box(QStringLiteral("str"), g));
    add(1, 1, QStringLiteral("Číslo domu"), record_box(QStringLiteral("num"), g));
    add(2, 1, QStringLiteral("Pošta"), record_box(QStringLiteral("pos"), g));
    libs::txt* town = shown_box(QStringLiteral("trv_mesto"), g);
    person.insert(QStringLiteral("trv_mesto"), town);
    add(3, 1, QStringLiteral("Obec"), town);
    libs::txt* psc = shown_box(QStringLiteral("trv_psc"), g);
    person.insert(QStringLiteral("trv_psc"), psc);
    add(4, 1, QStringLiteral("PSČ"), psc);
    if (with_country)
        add(5, 1, QStringLiteral("Stát"), record_box(QStringLiteral("stat"), g));
    return g;
}

// The captions and the boxes are laid out by two separate lists that must keep the same order. An
// empty `flag_box` leaves out both the "MR" caption and its box, so the later columns stay
// aligned.
QWidget* RecordScreen::build_rows(
    const std::function<libs::txt*(const QString& row, QWidget*)>& flag_box)
{
    auto* g = new QGroupBox(QStringLiteral("Doby pojištění"), content());
    auto* grid = new QGridLayout(g);
    grid->setHorizontalSpacing(3);
    QStringList heads { QString(), QStringLiteral("Kód") };
    if (flag_box)
        heads << QStringLiteral("MR");
    heads << QStringLiteral("Od") << QStringLiteral("Do") << QStringLiteral("Dní");
    for (int m = 1; m <= 13; ++m)
        heads << QString::number(m);
    heads << QStringLiteral("Vyl. doby") << QStringLiteral("Vyměřovací základ")
          << QStringLiteral("Dny");
    for (int c = 0; c < heads.size(); ++c)
        grid->addWidget(new libs::lbl(heads.at(c), g), 0, c, Qt::AlignCenter);
    int r = 1;
    for (const char* row : { "a", "b", "c" }) {
        // The row letter ends each field name: row "b" uses "codb", "frob" and, for month 7,
        // "m7b".
        const QString x = QString::fromLatin1(row);
        grid->addWidget(new libs::lbl(QStringLiteral("%1.").arg(r), g), r, 0);
        int c = 1;
        grid->addWidget(record_box(QStringLiteral("cod") + x, g), r, c++);
        if (flag_box)
            grid->addWidget(flag_box(x, g), r, c++);
        QStringList fields { QStringLiteral("fro") + x, QStringLiteral("to") + x,
            QStringLiteral("din") + x };
        for (int m = 1; m <= 13; ++m)
            fields << QStringLiteral("m%1%2").arg(m).arg(x);
        fields << QStringLiteral("dex") + x << QStringLiteral("inc") + x
               << QStringLiteral("dar") + x;
        for (const QString& field : fields)
            grid->addWidget(record_box(field, g), r, c++);
        ++r;
    }
    grid->addWidget(new libs::lbl(QStringLiteral("Celkem"), g), r, 0, 1, 2);
    // The totals belong under the last three captions. There are 21 captions without the flag
    // column and 22 with it, so the sums start at column 18 or 19, just where "dex" stands in the
    // rows.
    int c = heads.size() - 3;
    for (const char* sum : { "dex", "inc", "dar" }) {
        libs::txt* box = shown_box(QStringLiteral("s") + QString::fromLatin1(sum), g);
        box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The width is copied from the box of row "a", so the rows have to be built before the
        // totals.
        box->setMaximumWidth(
            boxes.value(QString::fromLatin1(sum) + QStringLiteral("a"))->maximumWidth());
        totals.insert(QString::fromLatin1(sum), box);
        grid->addWidget(box, r, c++);
    }
    return g;
}

// Works like employer_box(), but the pointer leads to a date member of the screen itself, because
// these dates are not part of Employer.
libs::txt* RecordScreen::date_box(const QString& key, QDate RecordScreen::*member, QWidget* parent)
{
    auto* box = new libs::txt(parent);
    box->setObjectName(QStringLiteral("Txtzam") + key);
    box->lautomaxlength = false;
    box->bind(libs::ControlSource::custom(
        FieldType::date, [this, member] { return Value(this->*member); },
        [this, member](const Value& v) { this->*member = v.date(); }));
    company.insert(key, box);
    return box;
}

QWidget* RecordScreen::build_employer(bool with_address)
{
    auto* g = new QGroupBox(QStringLiteral("Zaměstnavatel"), content());
    auto* grid = new QGridLayout(g);
    const auto add = [&](int row, int col, const QString& caption, QWidget* box) {
        grid->addWidget(new libs::lbl(caption, g), row, col * 2);
        grid->addWidget(box, row, col * 2 + 1);
    };
    add(0, 0, QStringLiteral("Název"), employer_box(QStringLiteral("nazev"), &Employer::name, g));
    add(1, 0, QStringLiteral("IČ"), employer_box(QStringLiteral("ic"), &Employer::ic, g));
    add(2, 0, QStringLiteral("Variabilní symbol"),
        employer_box(QStringLiteral("vs"), &Employer::vs, g));
    add(3, 0, QStringLiteral("Datum vystavení"),
        date_box(QStringLiteral("vystaven"), &RecordScreen::vystaven_, g));
    add(4, 0, QStringLiteral("Od"), date_box(QStringLiteral("od"), &RecordScreen::od_, g));
    // Without the address, `company` has no entries for street, number, town and postcode, and no
    // box sends the focus to the save button.
    if (!with_address)
        return g;
    add(0, 1, QStringLiteral("Ulice"), employer_box(QStringLiteral("ulice"), &Employer::street, g));
    add(1, 1, QStringLiteral("Číslo"), employer_box(QStringLiteral("cpop"), &Employer::number, g));
    add(2, 1, QStringLiteral("Obec"), employer_box(QStringLiteral("mesto"), &Employer::town, g));
    libs::txt* psc = employer_box(QStringLiteral("psc"), &Employer::postcode, g);
    psc->set_max_length(5);
    add(3, 1, QStringLiteral("PSČ"), psc);
    // The postcode is the last box of the edit: leaving it goes to "Uložit".
    connect(psc, &QLineEdit::editingFinished, this, [this] {
        // Leaving the box can also happen in browse mode, when the save button is disabled and
        // must not be given the focus.
        if (editing_)
            Cmdsave1->setFocus(Qt::TabFocusReason);
    });
    return g;
}

// --- showing ------------------------------------------------------------------------------

void RecordScreen::load()
{
    // The person comes first because his number is the key to the record. A number of 0 skips the
    // search and gives an empty record, as does an employee without a reldp row.
    person_ = person_of(kmen_);
    record_ = person_.cprac != 0 && find_record(reldp_, person_.cprac) ? EldpRecord::of(reldp_)
                                                                       : EldpRecord();
    // The unchanged copy lets store_edit() tell whether there was something to lose when no row
    // exists.
    loaded_ = record_;
    person.value(QStringLiteral("cprac"))
        ->setText(person_.cprac != 0 ? QString::number(person_.cprac) : QString());
    person.value(QStringLiteral("datnar"))
        ->setText(libs::value_to_text(FieldType::date, Value(person_.datnar)));
    person.value(QStringLiteral("r_cislo"))->setText(person_.r_cislo);
    person.value(QStringLiteral("rjmeno"))->setText(person_.rjmeno);
    person.value(QStringLiteral("m_nar"))->setText(person_.m_nar);
    person.value(QStringLiteral("trv_psc"))->setText(person_.trv_psc);
    person.value(QStringLiteral("trv_mesto"))->setText(person_.trv_mesto);
}

// Sums the working copy rather than the table, so during an edit the totals include values not yet
// stored.
void RecordScreen::show_totals()
{
    const ColumnTotals t = column_totals(record_);
    totals.value(QStringLiteral("dex"))
        ->setText(libs::value_to_text(FieldType::number, Value(t.dex), 0));
    totals.value(QStringLiteral("inc"))
        ->setText(libs::value_to_text(FieldType::number, Value(t.inc), 2));
    totals.value(QStringLiteral("dar"))
        ->setText(libs::value_to_text(FieldType::number, Value(t.dar), 0));
}

// During an edit load() is skipped, as it would overwrite record_ with the stored row. The base
// then makes the bound boxes read again, and the unbound totals are set last.
void RecordScreen::Refresh()
{
    if (!editing_)
        load();
    frm9_prazdny::Refresh();
    show_totals();
}

// The single switch between browsing and editing. Moving, finding and closing are blocked during
// an edit, since load() for another employee would discard the working copy.
void RecordScreen::set_editing(bool on)
{
    editing_ = on;
    const bool r = right();
    for (QWidget* w : std::initializer_list<QWidget*> {
             Cmdfind1, Cmdtop1, Cmdskipminus1, Cmdskipplus1, Cmdbottom1, Cmdclose1 })
        w->setEnabled(!on);
    for (QWidget* w :
        std::initializer_list<QWidget*> { Cmdprint1, Cmdedit1, Cmdnaplnit, Cmdexport })
        w->setEnabled(r && !on);
    // These two stay usable during an edit, because Cmdnaplnitvse_Click() stores the open edit
    // before it fills.
    Cmdnaplnitvse->setEnabled(r);
    Spnrok->setEnabled(r);
    Cmdsave1->setEnabled(on);
    for (libs::txt* b : boxes)
        b->setReadOnly(!on);
    for (libs::txt* b : company)
        b->setReadOnly(!on);
    Chkvyber->set_read_only(!on);
    editing_changed(on);
}

// --- the buttons ---------------------------------------------------------------------------

void RecordScreen::Cmdfind_Click()
{
    if (editing_)
        return;
    const QString typed
        = context_.messages.input_box({ find_prompt, QStringLiteral("Hledání"), {}, false });
    if (typed.trimmed().isEmpty()) {
        context_.messages.message(nothing_to_find, title, MessageIcon::information);
        return;
    }
    // The search may change the order of kmen_, so the order is reset whether or not the number
    // was found, and the refresh below shows the employee the cursor then stands on.
    const bool found = kiv::personnel::find_by_number(kmen_, typed);
    // The screen walks the employees in their stored order.
    kmen_.set_order(QString());
    if (!found)
        context_.messages.message(not_found_text(typed), title, MessageIcon::information);
    Refresh();
}

void RecordScreen::Cmdedit_Click()
{
    if (editing_ || !right())
        return;
    // The preparation changes record_ in memory. Edit mode has to be on before Refresh(), or
    // load() would replace the prepared values with the stored ones.
    prepare_edit(record_, person_.trv_mesto);
    set_editing(true);
    Refresh();
    boxes.value(QStringLiteral("yar"))->setFocus(Qt::OtherFocusReason);
}

bool RecordScreen::take_typed_text()
{
    // The box being typed in gives its text before the copy is stored; a text it refuses
    // keeps the edit open, the cursor in that box.
    auto* box = qobject_cast<libs::txt*>(focusWidget());
    // With the focus on something other than an editable, bound box there is no pending text to
    // take.
    if (!box || box->isReadOnly() || !box->source().is_set())
        return true;
    // A save can start while the cursor is still in the box, so the signal is raised by hand to
    // send the text through its control source.
    emit box->editingFinished();
    const libs::ControlSource& src = box->source();
    // Reads the value back and compares it as text. If the record holds 10 and a typed 12 was
    // refused, the source still gives "10", the texts differ and the save stops.
    return libs::value_to_text(src.type(), src.read(), src.decimals()).trimmed()
        == box->text().trimmed();
}

bool RecordScreen::store_edit()
{
    // The flag is cleared first so that an earlier refusal does not block this attempt; taking the
    // text can set it again through accept(). The screen's check comes last and so sees the final
    // value too.
    refused_input_ = false;
    if (!take_typed_text() || refused_input_ || !check_before_store())
        return false;
    // From here the result is true, which means that edit mode was left, not that the row was
    // written; a refused put is reported below.
    set_editing(false);
    const RecordPut put = put_record(reldp_, record_, right());
    if (put.ok()) {
        select(reldp_);
        ulozit();
        // A missing row is passed over in silence when record_ still equals loaded_, since nothing
        // typed is lost. Other problems undo the pending changes of reldp_ and show the reason.
        select(kmen_);
    } else if (put.problem != RecordPutProblem::no_record || !(record_ == loaded_)) {
        reldp_.revert_all();
        context_.messages.message(put.message, title,
            put.problem == RecordPutProblem::no_record ? MessageIcon::information
                                                       : MessageIcon::stop);
    }
    return true;
}

void RecordScreen::Cmdsave_Click()
{
    if (!editing_)
        return;
    // When the store is refused, editing_ is still true, so the refresh below keeps what was
    // typed.
    if (store_edit())
        after_store();
    Refresh();
}

void RecordScreen::Cmdnaplnit_Click()
{
    if (editing_ || !right() || person_.cprac == 0)
        return;
    // A second question comes up just for a record of another year: with a stored 2006 and a fill
    // year of 2007 the list is {2006}, while a stored 2007, a zero year or no record gives an
    // empty list.
    if (context_.messages.confirm_destructive(fill_one_question, title, MessageIcon::stop)
        && replaces_no_other_year(record_.exists
                    && !record_.value(QStringLiteral("yar")).number().is_zero()
                    && int(record_.value(QStringLiteral("yar")).number().whole()) != Spnrok->value()
                ? QList<int> { int(record_.value(QStringLiteral("yar")).number().whole()) }
                : QList<int> {})) {
        try {
            fill_one(person_.cprac, Spnrok->value());
        } catch (const kiv::db::DbError& e) {
            context_.messages.message(e.message(), title, MessageIcon::stop);
        }
    }
    Refresh();
}

void RecordScreen::Cmdnaplnitvse_Click()
{
    if (!right())
        return;
    if (context_.messages.confirm_destructive(fill_all_question, title, MessageIcon::information)
        && replaces_no_other_year(other_record_years(*session(), Spnrok->value()))) {
        // What was typed is stored first, so that the fill neither loses it nor is overwritten
        // by it afterwards; the fill then changes only what it fills.
        if (editing_ && !store_edit())
            return;
        try {
            fill_every(Spnrok->value(),
                [this](const QString& text) { context_.messages.show_wait(text); });
            // The waiting text is cleared on success and on failure alike, before a message is
            // shown, so it does not stay behind.
            context_.messages.clear_wait();
            kmen_.first();
        } catch (const kiv::db::DbError& e) {
            context_.messages.clear_wait();
            context_.messages.message(e.message(), title, MessageIcon::stop);
        }
    }
    Refresh();
}

bool RecordScreen::replaces_no_other_year(const QList<int>& years)
{
    // An empty list means there is nothing to ask about. Years 2005 and 2006 are named in one
    // question as "2005, 2006".
    if (years.isEmpty())
        return true;
    QStringList named;
    for (int y : years)
        named << QString::number(y);
    return context_.messages.confirm_destructive(
        other_year_question(named.join(QStringLiteral(", ")), Spnrok->value()), title,
        MessageIcon::question);
}

void RecordScreen::Cmdprint_Click()
{
    if (editing_ || !right())
        return;
    context_.messages.message(print_marked_notice, title, MessageIcon::information);
    kiv::prints::PrintContext pc;
    pc.company = employer_.name;
    kiv::prints::PrintRun run;
    try {
        // The rows are prepared before the clerk chooses the paper, so a run that is not ready
        // ends with its own message and without that question.
        run = kiv::prints::prepare_print(
            eldp_print(true, form_), *session(), pc, context_.messages);
    } catch (...) {
        context_.errors.handle_current_exception(objectName() + QStringLiteral(".tisk"));
        return;
    }
    if (run.status != kiv::prints::PrintRun::Status::ready) {
        context_.messages.message(run.message.text, title, run.message.icon);
        return;
    }
    const bool original = context_.messages.message(original_form_question, title,
                              MessageIcon::information, MessageButtons::yes_no, 1)
        == MessageAnswer::yes;
    // The answer picks the layout here; the rows and variables already prepared are used
    // unchanged.
    const kiv::prints::PrintDecl print = eldp_print(original, form_);
    kiv::report::Variables variables = run.variables;
    const kiv::report::Variables own = eldp_print_variables(employer_);
    // The employer's values go in last and so replace prepared variables of the same name.
    for (auto it = own.cbegin(); it != own.cend(); ++it)
        variables.insert(it.key(), it.value());
    report_output::print_report({ this, variables, {} }, run.data.rows, print.layouts.front(),
        QString(), report_output::ReportOffer::paper_only);
}

void RecordScreen::Cmdexport_Click()
{
    if (editing_ || !right())
        return;
    if (context_.messages.message(
            export_question, title, MessageIcon::information, MessageButtons::yes_no, 1)
        != MessageAnswer::yes)
        return;
    // The screen's own questions come before the one about the existing file, and writing starts
    // after both have passed.
    if (!prepare_export())
        return;
    // Both record screens write this one file: the one there is replaced only when the clerk
    // says so.
    const QString path = eldp_file_path();
    if (QFileInfo::exists(path)
        && !context_.messages.confirm_destructive(
            replace_file_question(path), title, MessageIcon::question))
        return;
    try {
        const int count = write_file();
        context_.messages.clear_wait();
        context_.messages.message(export_done_text(count), title, MessageIcon::information);
    } catch (const kiv::xml::XmlRefused& e) {
        context_.messages.clear_wait();
        context_.messages.message(e.message(), title, MessageIcon::stop);
    }
}

// Catches the ways of closing that go round the disabled close button, such as the window's title
// bar.
void RecordScreen::closeEvent(QCloseEvent* event)
{
    // Edit mode ends only through "Uložit".
    if (editing_) {
        event->ignore();
        return;
    }
    frm9_prazdny::closeEvent(event);
}

} // namespace kiv::social::forms
