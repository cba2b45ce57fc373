/*
 * Keeps the absences (`pabs`) of the employee current in `kmen`, on a session of its own. `kmen_`
 * leads: after it moves, `employee_changed` looks up his absences, while a move in the grid only
 * refills `entry_`. New and Edit open that entry, leaving the end date runs `date_check`, and Save
 * accepts only dates and a kind that a check has passed. `rr_` and `rrr_` remember the employee
 * and the absence on which the entry began, so that Save and Storno can return to them. Both end
 * through `end_entry`, which restores viewing.
 */
#include "inputs/forms/pnemoc.h"

#include "common/app_context.h"
#include "common/message_port.h"
#include "inputs/core/month13_guard.h"
#include "inputs/core/tables.h"
#include "inputs/forms/form_support.h"
#include "libs/form_context.h"
#include "libs/work_area.h"
#include "personnel/core/rights.h"
#include "personnel/core/settings_store.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace kiv::inputs::forms {

using kiv::common::MessageAnswer;
using kiv::common::MessageButtons;
using kiv::common::MessageIcon;

namespace {

const QString title = QStringLiteral("Hlášení");

// Liquidated absences on grey, the others on white.
class LiquidationDelegate : public QStyledItemDelegate
{
public:
    LiquidationDelegate(db::Cursor pabs, QObject* parent)
        : QStyledItemDelegate(parent)
        , pabs_(std::move(pabs))
    {
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        // The base class fills the option from the model, background included, so the colour has
        // to be set after it.
        QStyledItemDelegate::initStyleOption(option, index);
        const std::int64_t recno = index.data(Qt::UserRole).toLongLong();
        // The row is fetched by the record number the grid keeps under `Qt::UserRole`, without
        // going to it, because this runs for each cell painted.
        const db::Row row = pabs_.read(recno);
        // A row that can no longer be read counts as not liquidated, and so does a `prizlik`
        // holding only spaces.
        const bool liquidated = row.is_valid() && !row.value(u"prizlik").text().trimmed().isEmpty();
        option->backgroundBrush = liquidated ? QColor(200, 200, 200) : QColor(Qt::white);
    }

private:
    db::Cursor pabs_;
};

} // namespace

pnemoc::pnemoc(common::AppContext& context, db::Session& opener, int cprac, QWidget* parent)
    : EmployeeRowsForm(parent)
    , context_(context)
    , own_(std::make_unique<db::Session>(opener.independent()))
{
    setObjectName(QStringLiteral("pnemoc"));
    setWindowTitle(QStringLiteral("Evidence Nepřítomnosti"));
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    // The session is set before the tables are opened, so that they open in the form's own session
    // and not in the opener's.
    set_session(own_.get());
    kmen_ = open_table(QStringLiteral("kmen"));
    pabs_ = open_table(QStringLiteral("pabs"));
    // `employee_changed` seeks by employee number, which needs this order to stay on `pabs_`.
    pabs_.set_order(QStringLiteral("cprac"));
    build();

    kmen_.first();
    employee_changed();
    nacti1();
    // Zero means no particular employee and leaves the first one current. The order by number is
    // needed only for the seek and is cleared afterwards. On a miss the bookmark brings the first
    // employee back, and as he is already shown nothing has to be loaded again.
    if (cprac != 0) {
        const db::Bookmark before = kmen_.bookmark();
        kmen_.set_order(QStringLiteral("cprac"));
        const bool found = kmen_.seek(decimal::Decimal(cprac), db::OnMiss::stay);
        kmen_.set_order(QString());
        if (found)
            employee_changed();
        else
            kmen_.go_to(before);
    }
    set_mode(Mode::viewing);
}

pnemoc::~pnemoc()
{
    // The grid stops reading before its set of open tables goes.
    Grd1->set_refresh_seconds(0);
    own_->close_all();
}

void pnemoc::build()
{
    QVBoxLayout* layout = add_list(pabs_,
        { { QStringLiteral("typabs"), QStringLiteral("Typ") },
            { QStringLiteral("nazabs"), QStringLiteral("Název") },
            { QStringLiteral("datod"), QStringLiteral("Od data") },
            { QStringLiteral("datdo"), QStringLiteral("Do data") },
            { QStringLiteral("typrp"), QStringLiteral("Prac.pom.") },
            { QStringLiteral("kcsabs"), QStringLiteral("Kč") } },
        200);
    // The grid is the delegate's parent and deletes it; the view itself does not take ownership in
    // `setItemDelegate`.
    Grd1->setItemDelegate(new LiquidationDelegate(pabs_, Grd1));
    connect(Grd1, &libs::grd::AfterRowColChange, this, [this] { grid_moved(); });

    Lbllikvidace = new libs::lbl(content());
    Lbllikvidace->setObjectName(QStringLiteral("Lbllikvidace"));
    layout->addWidget(Lbllikvidace);

    QGridLayout* grid = new_panel();
    Txttypabs = new libs::txt(Cnt1);
    Txttypabs->setObjectName(QStringLiteral("Txttypabs"));
    Txttypabs->setMaximumWidth(30);
    Txtnazabs = new libs::txt(Cnt1);
    Txtnazabs->setObjectName(QStringLiteral("Txtnazabs"));
    Cbo1 = new libs::cbo(Cnt1);
    Cbo1->setObjectName(QStringLiteral("Cbo1"));
    Cbo1->addItems(absence_kind_lines());
    Cbo1->setCurrentIndex(0);
    connect(Cbo1, &libs::cbo::Valid, this, [this] { kind_chosen(Cbo1->currentIndex()); });

    // Makes a box that reads from `entry_` and writes back to it, so typing does not reach the
    // table before `stage_absence`.
    auto box = [this](db::FieldType type, const char* name, auto read, auto write) {
        auto* b = new EntryBox(type, Cnt1);
        b->setObjectName(QString::fromLatin1(name));
        b->set_value_source(read, write);
        return b;
    };
    using db::FieldType;
    using db::Value;
    Txtdatod = box(
        FieldType::date, "Txtdatod", [this] { return Value(entry_.datod); },
        [this](const Value& v) { entry_.datod = v.date(); });
    Txtdatdo = box(
        FieldType::date, "Txtdatdo", [this] { return Value(entry_.datdo); },
        [this](const Value& v) { entry_.datdo = v.date(); });
    // The code is kept trimmed and in capitals, so "a " typed here is stored in the entry as "A".
    Txttyprp = box(
        FieldType::text, "Txttyprp", [this] { return Value(entry_.typrp); },
        [this](const Value& v) { entry_.typrp = v.text().trimmed().toUpper(); });
    Txttyprp->set_max_length(2);
    Txttyprp->setMaximumWidth(40);
    Txtpocpra = box(
        FieldType::number, "Txtpocpra", [this] { return Value(entry_.pocpra); },
        [this](const Value& v) { entry_.pocpra = v.number(); });
    Txtpochod = box(
        FieldType::number, "Txtpochod", [this] { return Value(entry_.pochod); },
        [this](const Value& v) { entry_.pochod = v.number(); });
    // Writing does nothing on purpose: the amount is only shown here, and no typed value may
    // replace it.
    Txtkcsabs = box(
        FieldType::number, "Txtkcsabs", [this] { return Value(entry_.kcsabs); },
        [](const Value&) {});
    // Only leaving the end date starts the check. A later change of the start date or the kind is
    // caught by Save through `check_still_holds`.
    connect(Txtdatdo, &EntryBox::Left, this, [this] { date_check(); });

    grid->addWidget(caption(QStringLiteral("Typ"), Txttypabs, Cnt1), 0, 0);
    grid->addWidget(Txttypabs, 0, 1);
    grid->addWidget(Txtnazabs, 0, 2, 1, 3);
    grid->addWidget(Cbo1, 0, 5, 1, 3);
    grid->addWidget(caption(QStringLiteral("Od"), Txtdatod, Cnt1), 1, 0);
    grid->addWidget(Txtdatod, 1, 1, 1, 2);
    grid->addWidget(caption(QStringLiteral("Do"), Txtdatdo, Cnt1), 1, 3);
    grid->addWidget(Txtdatdo, 1, 4);
    grid->addWidget(caption(QStringLiteral("Typ prac.poměru"), Txttyprp, Cnt1), 1, 5);
    grid->addWidget(Txttyprp, 1, 6);
    grid->addWidget(caption(QStringLiteral("Prac.dnů"), Txtpocpra, Cnt1), 2, 0);
    grid->addWidget(Txtpocpra, 2, 1, 1, 2);
    grid->addWidget(caption(QStringLiteral("Počet hod."), Txtpochod, Cnt1), 2, 3);
    grid->addWidget(Txtpochod, 2, 4);
    grid->addWidget(caption(QStringLiteral("Částka"), Txtkcsabs, Cnt1), 2, 5);
    grid->addWidget(Txtkcsabs, 2, 6);
    layout->addWidget(Cnt1);
    // The end date comes before the day and hour boxes, so with the Tab key its check has run
    // before the clerk reaches them.
    setTabOrder(Cbo1, Txtdatod);
    setTabOrder(Txtdatod, Txtdatdo);
    setTabOrder(Txtdatdo, Txttyprp);
    setTabOrder(Txttyprp, Txtpocpra);
    setTabOrder(Txtpocpra, Txtpochod);

    create_record_buttons();
    place_record_buttons();
    build_liquidation();
}

// --- loading -------------------------------------------------------------------------------------

void pnemoc::nacti1()
{
    // Read when the form opens and again at each New and Edit, so a setting changed in the
    // meantime applies to the next entry.
    settings_ = absence_settings(kiv::personnel::read_settings(*session()));
}

void pnemoc::nacti2()
{
    employee_ = absence_employee(kmen_);
}

void pnemoc::napln()
{
    // The employee's number is passed separately because `pabs_` may stand on no row when he has
    // no absence.
    entry_ = absence_entry_of(pabs_, employee_.cprac);
    show_entry();
}

// Call this after each move of `kmen_`; it brings the employee, his absence, the entry and the
// screen into line, in that order.
void pnemoc::employee_changed()
{
    nacti2();
    const bool found = employee_.cprac != 0
        && pabs_.seek(decimal::Decimal(employee_.cprac), db::OnMiss::near) && pabs_.found();
    // A miss leaves the cursor near the place sought, possibly on someone else's absence. With
    // absences of employees 3 and 8 only, a search for 5 could stop on 8's row, so the cursor is
    // driven past the last row, where `record_name` and Edit find nothing to work on.
    if (!found && !pabs_.eof()) {
        // He has no absence: none is current.
        pabs_.last();
        pabs_.next();
    }
    entry_ = absence_entry_of(pabs_, employee_.cprac);
    Refresh();
}

void pnemoc::grid_moved()
{
    // The panel stays on its employee; the entry shows the grid's absence.
    nacti2();
    napln();
}

// --- modes ---------------------------------------------------------------------------------------

bool pnemoc::may_change()
{
    // The buttons are already disabled without the right; the handlers ask again because they can
    // also be reached without a button.
    if (context_.globals.gloprkiv)
        return true;
    context_.messages.message(
        QString::fromUtf16(kiv::personnel::no_right_text), title, MessageIcon::stop);
    return false;
}

// Sets what each mode allows.
void pnemoc::set_mode(Mode mode)
{
    mode_ = mode;
    const bool right = context_.globals.gloprkiv;
    const bool entering = mode != Mode::viewing;
    Cmdnew1->setEnabled(!entering && right);
    Cmdedit1->setEnabled(!entering && right);
    Cmddelete1->setEnabled(right);
    Cmdlikvidace->setEnabled(right);
    Cmdstorno1->setEnabled(entering);
    // Open at once for a correction, whose stored dates count as checked. A new entry has to wait
    // until `date_check` opens it.
    Cmdsave1->setEnabled(mode == Mode::editing);
    for (libs::PictureButton* b : navigation())
        b->setEnabled(!entering);
    // This opens or closes the whole panel; the `Refresh` after it closes again the fields that
    // are never typed.
    Cnt1->set_readonly(!entering);
    Refresh();
}

void pnemoc::show_texts()
{
    show_employee(employee_.cprac, employee_.prijmeni, employee_.jmeno);
    Lbllikvidace->setText(
        is_liquidated(pabs_) ? QStringLiteral("Zlikvidováno") : QStringLiteral("Nezlikvidováno"));
    // These two are plain text controls without a value source, so they must be filled by hand
    // whenever the entry changes.
    Txttypabs->setText(entry_.typabs);
    Txtnazabs->setText(entry_.nazabs);
}

void pnemoc::fix_entry_panel()
{
    // Set by the kind list alone; the amount is the liquidation's.
    Txttypabs->setReadOnly(true);
    Txtnazabs->setReadOnly(true);
    Txtkcsabs->setEnabled(false);
}

// `fix_entry_panel` has to come last, as it corrects the state that `set_mode` gave to the whole
// panel.
void pnemoc::Refresh()
{
    show_texts();
    frm9_prazdny::Refresh();
    fix_entry_panel();
}

void pnemoc::show_entry()
{
    // The grid is not read again: it may be the one whose move brought the entry here.
    show_texts();
    Cnt1->Refresh();
    libs::refresh_controls(Cnt1);
    fix_entry_panel();
}

void pnemoc::end_entry()
{
    set_mode(Mode::viewing);
    // A check belongs to one entry only; if it were kept, the next entry could be saved on the
    // strength of the last one.
    checked_ = {};
}

// --- the entry -----------------------------------------------------------------------------------

void pnemoc::kind_chosen(int line)
{
    if (mode_ == Mode::viewing)
        return;
    // The dates are not checked here. If a check was made for another kind, Save notices the
    // difference and repeats it.
    choose_absence_kind(entry_, line);
    show_entry();
}

void pnemoc::date_check()
{
    if (mode_ == Mode::viewing)
        return;
    // The namespace is written out because the member of the same name hides the function. The
    // stored absences include the one being corrected, so its record number is passed along; a new
    // entry has no row yet and passes 0.
    const DateCheck check = kiv::inputs::date_check(entry_, settings_, employee_,
        read_absences(*session(), entry_.cprac), mode_ == Mode::editing ? rrr_ : 0);
    if (!check.ok()) {
        context_.messages.message(*check.refusal, title, MessageIcon::stop);
        // Besides closing the button the old check is dropped, so a direct call of
        // `Cmdsave1_Click` has to check again too.
        Cmdsave1->setEnabled(false);
        checked_ = {};
        return;
    }
    // The counts go into the entry first, and the note of what was checked is then taken from the
    // entry as it will be saved.
    take_counts(entry_, check);
    checked_ = checked_dates_of(entry_);
    Cmdsave1->setEnabled(true);
    show_entry();
}

void pnemoc::Cmdnew1_Click()
{
    if (!may_change())
        return;
    if (const auto refusal = new_absence_refusal(employee_)) {
        context_.messages.message(*refusal, title, MessageIcon::stop);
        return;
    }
    rr_ = kmen_.recno();
    nacti1();
    entry_ = new_absence_entry(employee_.cprac, settings_);
    // Nothing has been checked yet, so Save cannot pass without a successful `date_check`.
    checked_ = {};
    set_mode(Mode::new_entry);
    Cmdsave1->setEnabled(false);
    Cbo1->setFocus(Qt::OtherFocusReason);
}

void pnemoc::Cmdedit1_Click()
{
    if (!may_change())
        return;
    // Both places are noted before anything is stored or read again. A record number of 0 or less
    // means there is no absence to correct.
    rr_ = kmen_.recno();
    rrr_ = pabs_.recno();
    if (rrr_ > 0) {
        // Editing returns the absence to not liquidated at once, whatever follows.
        clear_liquidation(pabs_);
        // Stored right here, so a later Storno drops the typed changes but does not bring the
        // liquidation back.
        select(pabs_);
        ulozit();
    }
    nacti2();
    // Read after the liquidation was cleared, so the entry does not carry its old values back into
    // the row.
    entry_ = absence_entry_of(pabs_, employee_.cprac);
    // The stored dates are taken as checked, which lets a correction of other fields be saved
    // without a new check.
    checked_ = rrr_ > 0 ? checked_dates_of(entry_) : CheckedDates {};
    nacti1();
    set_mode(Mode::editing);
    Txtdatod->setFocus(Qt::OtherFocusReason);
}

void pnemoc::Cmdsave1_Click()
{
    if (mode_ == Mode::viewing || !may_change())
        return;
    if (const auto refusal = save_absence_refusal(entry_)) {
        context_.messages.message(*refusal, title, MessageIcon::information);
        return;
    }
    if (!check_still_holds(entry_, checked_)) {
        // The dates or the kind changed since the last check: the counts must follow them.
        date_check();
        // `date_check` has already told the clerk why; the entry stays open for correction.
        if (!checked_.valid)
            return;
    }
    const bool append = mode_ == Mode::new_entry;
    // The cursor goes back to the row noted by Edit, because the corrected values must land in
    // that absence wherever the cursor stands now.
    if (!append && (rrr_ <= 0 || !pabs_.go_to(rrr_))) {
        // Nothing to correct: the employee had no absence.
        end_entry();
        return;
    }
    stage_absence(pabs_, entry_, append);
    select(pabs_);
    const bool stored = ulozit_ok();
    // Noted before `end_entry` refreshes the form, and used below to make the saved absence
    // current again.
    const std::int64_t saved = pabs_.recno();
    // The entry ends even when the store failed. Only the message depends on `stored`, and the
    // lines below show what the table holds.
    end_entry();
    if (stored)
        context_.messages.message(QStringLiteral("Záznam uložen"), title, MessageIcon::information);
    // The employee is restored before `nacti2`, which reads him from `kmen_`; the entry is then
    // taken from the saved row.
    if (rr_ > 0)
        kmen_.go_to(rr_);
    nacti2();
    if (saved > 0)
        pabs_.go_to(saved);
    entry_ = absence_entry_of(pabs_, employee_.cprac);
    Refresh();
}

void pnemoc::Cmdstorno1_Click()
{
    if (mode_ == Mode::viewing)
        return;
    if (!context_.messages.confirm_destructive(
            QStringLiteral("Stornovat záznam ?"), title, MessageIcon::information))
        return;
    // The typed values sit only in `entry_`, and `employee_changed` replaces them with a stored
    // absence of the employee or an empty entry.
    end_entry();
    if (rr_ > 0)
        kmen_.go_to(rr_);
    employee_changed();
}

void pnemoc::Cmddelete1_Click()
{
    if (!may_change())
        return;
    const libs::DeleteOutcome outcome = delete_with_confirmation(pabs_, record_name());
    // Three ways out: declined changes nothing, deleted adds a message, and any other outcome only
    // loads the entry again from the row now current.
    if (outcome == libs::DeleteOutcome::declined) {
        Grd1->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (outcome == libs::DeleteOutcome::deleted)
        context_.messages.message(
            QStringLiteral("Záznam byl vymazán"), title, MessageIcon::information);
    napln();
    Grd1->setFocus(Qt::OtherFocusReason);
}

QString pnemoc::record_name() const
{
    // Off either end there is no row to read, so the name is empty.
    return pabs_.eof() || pabs_.bof() ? QString() : pabs_.text(u"nazabs").trimmed();
}

void pnemoc::Cmdfind1_Click()
{
    const QString typed
        = context_.messages.input_box({ QStringLiteral("Zadejte číslo zaměstnance: "),
            QStringLiteral("Hledání"), QStringLiteral("0"), false });
    const auto answer = employee_number_answer(typed);
    // The answer holds either a refusal text or an optional number. Once the text is ruled out,
    // `std::get` below cannot throw, and an empty optional means there is nothing to look for.
    if (const QString* refusal = std::get_if<QString>(&answer)) {
        context_.messages.message(*refusal, title, MessageIcon::information);
        return;
    }
    const std::optional<int> number = std::get<std::optional<int>>(answer);
    if (!number) {
        context_.messages.message(nothing_to_find_text, title, MessageIcon::information);
        return;
    }
    const db::Bookmark before = kmen_.bookmark();
    kmen_.set_order(QStringLiteral("cprac"));
    // On a miss the bookmark returns to the employee shown before. The order is cleared either
    // way, because `navigate` moves through `kmen_` without one.
    if (!kmen_.seek(decimal::Decimal(*number), db::OnMiss::stay))
        kmen_.go_to(before);
    kmen_.set_order(QString());
    employee_changed();
    Grd1->setFocus(Qt::OtherFocusReason);
}

void pnemoc::navigate(libs::PictureButton* button)
{
    // A move during an entry would replace `entry_` with another employee's absence.
    if (mode_ != Mode::viewing)
        return;
    libs::move_by_button(button, kmen_, context_.messages);
    employee_changed();
    Grd1->setFocus(Qt::OtherFocusReason);
}

// --- opening -------------------------------------------------------------------------------------

libs::BaseForm* open_pnemoc(common::AppContext& context, int cprac)
{
    // The session is tested first because the guard receives it by reference. A null result tells
    // the caller that no form was opened.
    if (!context.session || !month13_guard(*context.session, context.messages))
        return nullptr;
    auto* form = new pnemoc(context, *context.session, cprac);
    // The form set that the liquidation windows join.
    auto* set = new libs::frs(form);
    set->add(form);
    libs::open_work_form_without_close_box(form);
    return form;
}

} // namespace kiv::inputs::forms
