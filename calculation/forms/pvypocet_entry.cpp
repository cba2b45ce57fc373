// Page 1 of the calculation screen beside the list: the parts of employment of the employee, the
// entry area with the rules of its boxes, and the commands "Nový", "Editovat", "Ok", "Storno",
// "Vymazat", "P.M." and "Příplatky" (pages 2 and 3). The rules and their texts are the calculation
// core's (part_entry.h, part_checks.h, part_rows.h); every change of a part deletes the payslip.
#include "calculation/core/gross.h"
#include "calculation/core/message_port_adapter.h"
#include "calculation/core/part_checks.h"
#include "calculation/core/part_rows.h"
#include "calculation/core/supplement_pages.h"
#include "calculation/forms/pvypocet.h"
#include "calculation/forms/screen_widgets.h"
#include "common/app_context.h"
#include "common/message_port.h"
#include "libs/form_context.h"
#include "personnel/core/settings_store.h"
#include "platform/db/error.h"
#include "platform/db/session.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QVBoxLayout>

namespace kiv::calculation::forms {

using kiv::db::FieldType;
using kiv::db::Value;

namespace {

const QString hlaseni = QStringLiteral("Hlášení");

QLabel* caption_of(const QString& text, QWidget* buddy, QWidget* parent)
{
    auto* l = new libs::lbl(text, parent);
    l->setBuddy(buddy);
    return l;
}

} // namespace

// Binds a box to one number of the part in entry_. The lambdas look up entry_.part at each call,
// so a command may replace the whole part and the box follows without being bound again. With a
// null number the box gets no source here and the caller must set one. A null container means
// Cnt1, which must exist before the first call.
EntryBox* pvypocet::entry_box(
    FieldType type, const char* name, Decimal Part::*number, QWidget* container)
{
    auto* b = new EntryBox(type, container ? container : Cnt1);
    b->setObjectName(QString::fromLatin1(name));
    if (number)
        b->set_value_source([this, number] { return Value(entry_.part.*number); },
            [this, number](const Value& v) { entry_.part.*number = v.number(); });
    return b;
}

// Builds the whole entry area once and wires its events. The layout of the page must already be a
// QVBoxLayout, since the cast yields null for another kind. Cnt1 is made before its boxes and Cnt2
// before the insurance boxes, because each box takes its container as parent.
void pvypocet::build_entry(QWidget* page)
{
    auto* row = new QHBoxLayout;
    qobject_cast<QVBoxLayout*>(page->layout())->addLayout(row, 1);

    auto* parts = new QVBoxLayout;
    Grd2 = new libs::grd(page);
    Grd2->setObjectName(QStringLiteral("Grd2"));
    Grd2->set_cursor(cprap_, part_columns());
    connect(Grd2, &libs::grd::AfterRowColChange, this, [this] { parts_moved(); });
    parts->addWidget(Grd2, 1);
    auto* marker = new QHBoxLayout;
    Imgvypmzda = new libs::img(page);
    Imgvypmzda->setObjectName(QStringLiteral("Imgvypmzda"));
    Imgvypmzda->setFixedSize(20, 20);
    marker->addWidget(new libs::lbl(QStringLiteral("Vyp.mzda"), page));
    marker->addWidget(Imgvypmzda);
    marker->addStretch(1);
    parts->addLayout(marker);

    auto* buttons = new QHBoxLayout;
    Cmdnew = new libs::cmdnew(page);
    Cmdnew->setObjectName(QStringLiteral("Cmdnew"));
    Cmdedit = new libs::cmdedit(page);
    Cmdedit->setObjectName(QStringLiteral("Cmdedit"));
    Cmdok = new libs::cmdsave(page);
    Cmdok->setObjectName(QStringLiteral("Cmdok"));
    Cmdok->setText(QStringLiteral("&Ok"));
    Cmdstorno = new libs::cmdstorno(page);
    Cmdstorno->setObjectName(QStringLiteral("Cmdstorno"));
    Cmddelete = new libs::cmddelete(page);
    Cmddelete->setObjectName(QStringLiteral("Cmddelete"));
    for (QWidget* w : QList<QWidget*> { Cmdnew, Cmdedit, Cmdok, Cmdstorno, Cmddelete })
        buttons->addWidget(w);
    buttons->addStretch(1);
    parts->addLayout(buttons);
    Cmdnew->set_click([this] { Cmdnew_Click(); });
    Cmdedit->set_click([this] { Cmdedit_Click(); });
    Cmdok->set_click([this] { Cmdok_Click(); });
    Cmdstorno->set_click([this] { Cmdstorno_Click(); });
    Cmddelete->set_click([this] { Cmddelete_Click(); });
    row->addLayout(parts, 3);

    Cnt1 = new libs::cnt(page);
    Cnt1->setObjectName(QStringLiteral("Cnt1"));
    auto* grid = new QGridLayout(Cnt1);
    Cbokind = new libs::cbo(Cnt1);
    Cbokind->setObjectName(QStringLiteral("Cbokind"));
    Cbokind->addItems(part_kind_items());
    Cbokind->setCurrentIndex(-1);
    connect(Cbokind, &libs::cbo::Valid, this, [this] { kind_chosen(Cbokind->currentIndex()); });

    Txtodprdny = entry_box(FieldType::number, "Txtodprdny", &Part::odprdny);
    Txtprach = entry_box(FieldType::number, "Txtprach", &Part::prach);
    Txtpres25 = entry_box(FieldType::number, "Txtpres25", &Part::pres25);
    Txtpreskcs = entry_box(FieldType::number, "Txtpreskcs", &Part::preskcs);
    Txtpres50 = entry_box(FieldType::number, "Txtpres50", &Part::pres50);
    Txtpres2kcs = entry_box(FieldType::number, "Txtpres2kcs", &Part::pres2kcs);
    Txtzakkcs = entry_box(FieldType::number, "Txtzakkcs", nullptr);
    // The typed wage goes through type_zakkcs() with the whole entry, unlike the plain numbers
    // that are written straight into the part. Keep it so when changing the binding, or the core
    // no longer learns that the wage was typed.
    Txtzakkcs->set_value_source([this] { return Value(entry_.part.zakkcs); },
        [this](const Value& v) { type_zakkcs(entry_, v.number()); });
    Txtprempro = entry_box(FieldType::number, "Txtprempro", &Part::prempro);
    Txtpremkcs = entry_box(FieldType::number, "Txtpremkcs", &Part::premkcs);
    Txtstrd = entry_box(FieldType::text, "Txtstrd", nullptr);
    Txtstrd->set_value_source([this] { return Value(entry_.part.strd); },
        [this](const Value& v) { entry_.part.strd = v.text().trimmed(); });
    Txtstrd->set_max_length(5);
    Txtdppod = entry_box(FieldType::date, "Txtdppod", nullptr);
    Txtdppod->set_value_source([this] { return Value(entry_.part.dppod); },
        [this](const Value& v) { entry_.part.dppod = v.date(); });
    Txtdppdo = entry_box(FieldType::date, "Txtdppdo", nullptr);
    Txtdppdo->set_value_source([this] { return Value(entry_.part.dppdo); },
        [this](const Value& v) { entry_.part.dppdo = v.date(); });
    Txtucet = entry_box(FieldType::text, "Txtucet", nullptr);
    Txtucet->set_value_source([this] { return Value(entry_.part.ucet); },
        [this](const Value& v) { entry_.part.ucet = v.text().trimmed(); });
    Txtucet->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,5}")), Txtucet));
    Txtucet->setToolTip(QStringLiteral("Účet pro tisk a účtování u poměru DP,DPČ"));
    Lblpm = new ClickLabel(QStringLiteral("P.M."), Cnt1, [this] { share_wage(); });
    Lblpm->setObjectName(QStringLiteral("Lblpm"));
    Lblpm->setToolTip(QStringLiteral("Zadání podílové mzdy"));
    Cmdpriplatky = named_button(
        QStringLiteral("Příplatky"), "Cmdpriplatky", Cnt1, QStringLiteral("Příplatky"));
    connect(Cmdpriplatky, &QPushButton::clicked, this, [this] { supplements_page(); });

    const QList<std::pair<QString, QWidget*>> boxes {
        { QStringLiteral("Typ pracovního poměru"), Cbokind },
        { QStringLiteral("Odpracované dny"), Txtodprdny },
        { QStringLiteral("Odpracované hodiny"), Txtprach },
        { QStringLiteral("Přesčas 25% /hod."), Txtpres25 },
        { QStringLiteral("Přesčas 25% /kč"), Txtpreskcs },
        { QStringLiteral("Přesčas 50% /hodin"), Txtpres50 },
        { QStringLiteral("Přesčas 50% /kč"), Txtpres2kcs },
        { QStringLiteral("Základní mzda"), Txtzakkcs },
        { QStringLiteral("Prémie %"), Txtprempro },
        { QStringLiteral("Prémie kč"), Txtpremkcs },
        { QStringLiteral("Středisko"), Txtstrd },
        { QStringLiteral("DPP od"), Txtdppod },
        { QStringLiteral("do"), Txtdppdo },
        { QStringLiteral("Účet"), Txtucet },
    };
    // Two columns of boxes, so the screen fits one of 768 rows; the Tab key keeps their order.
    const int per_column = int(boxes.size() + 2) / 2;
    // The 14 boxes give per_column = (14 + 2) / 2 = 8. Box 7 is the last of the first column (row
    // 7, column 0), and box 8 opens the second (row 0, column 2). After the loop r is 14, which
    // puts "P.M." at row 6, column 2 and "Příplatky" beside it in column 3. Columns 0 to 3 are
    // then taken, so Cnt2 goes into column 4.
    int r = 0;
    for (const auto& [text, box] : boxes) {
        const int column = (r / per_column) * 2;
        grid->addWidget(caption_of(text, box, Cnt1), r % per_column, column);
        grid->addWidget(box, r % per_column, column + 1);
        ++r;
    }
    grid->addWidget(Lblpm, r % per_column, (r / per_column) * 2);
    grid->addWidget(Cmdpriplatky, r % per_column, (r / per_column) * 2 + 1);

    Cnt2 = new libs::cnt(Cnt1);
    Cnt2->setObjectName(QStringLiteral("Cnt2"));
    auto* insurance = new QGridLayout(Cnt2);
    auto inner = [this](const char* name, Decimal Part::*number) {
        return entry_box(FieldType::number, name, number, Cnt2);
    };
    Txtspzaklad = inner("Txtspzaklad", &Part::spzaklad);
    Txtzpzaklad = inner("Txtzpzaklad", &Part::zpzaklad);
    Txtsppojist = inner("Txtsppojist", &Part::sppojist);
    Txtzppojist = inner("Txtzppojist", &Part::zppojist);
    Txtdanzaklad = inner("Txtdanzaklad", &Part::danzakl);
    Txthod_end = new EntryBox(FieldType::number, Cnt2);
    Txthod_end->setObjectName(QStringLiteral("Txthod_end"));
    // The hours come from the employee and not from the part, so the setter ignores what is typed
    // and the box only displays them.
    Txthod_end->set_value_source(
        [this] { return Value(entry_.ctx.emp.hod_end); }, [](const Value&) {});
    const QList<std::pair<QString, QWidget*>> insurance_boxes {
        { QStringLiteral("SP základ"), Txtspzaklad },
        { QStringLiteral("ZP základ"), Txtzpzaklad },
        { QStringLiteral("Pojistné sociální"), Txtsppojist },
        { QStringLiteral("Pojistné zdravotní"), Txtzppojist },
        { QStringLiteral("Hrubý příjem"), Txtdanzaklad },
        { QStringLiteral("Počet hodin u DPP"), Txthod_end },
    };
    r = 0;
    for (const auto& [text, box] : insurance_boxes) {
        insurance->addWidget(caption_of(text, box, Cnt2), r, 0);
        insurance->addWidget(box, r, 1);
        ++r;
    }
    grid->addWidget(Cnt2, 0, 4, per_column, 1, Qt::AlignTop);
    row->addWidget(Cnt1, 2);

    // The rules of the boxes, each time the clerk leaves one.
    auto rule = [this](EntryBox* box, auto fn) {
        // Leaving a box outside an entry must not touch entry_, hence the test of state_. The
        // result of guarded() is not used: after_rule() follows even when the rule failed, so the
        // screen is brought into line with entry_ either way.
        connect(box, &EntryBox::Left, this, [this, fn] {
            if (state_ != State::entry)
                return;
            guarded(fn);
            after_rule();
        });
    };
    rule(Txtodprdny, [this] { leave_odprdny(entry_); });
    rule(Txtprach, [this] { leave_prach(entry_); });
    rule(Txtpres25, [this] { leave_pres25(entry_); });
    rule(Txtpres50, [this] { leave_pres50(entry_); });
    rule(Txtpres2kcs, [this] { leave_pres2kcs(entry_); });
    // Leaving the wage can only switch the supplements on, never off again. The flag falls back
    // when a new entry starts or when an entry ends by "Ok" or "Storno".
    rule(Txtzakkcs, [this] {
        leave_zakkcs(entry_);
        if (supplements_enabled_by_leaving(entry_))
            supplements_enabled_ = true;
        ok_enabled_ = true;
    });
    rule(Txtprempro, [this] { leave_prempro(entry_); });
    // The cost centre has no rule of its own, but the empty one still makes after_rule() run when
    // the box is left.
    rule(Txtstrd, [] {});
    // "Ok" is offered as soon as the wage or the account is being typed; pressing it lets the
    // box go first, so the rule of leaving it still runs before the part is stored.
    for (EntryBox* box : { Txtzakkcs, Txtucet })
        connect(box, &QLineEdit::textEdited, this, [this] {
            if (state_ != State::entry)
                return;
            ok_enabled_ = true;
            // The button is switched on directly, because this handler runs during typing and does
            // not call after_rule(). The flag is set too, so that the two agree.
            Cmdok->setEnabled(true);
        });
    rule(Txtucet, [this] {
        if (supplements_enabled_by_leaving(entry_))
            supplements_enabled_ = true;
        ok_enabled_ = true;
    });
    // Like rule(), but for functions that can refuse the value. The refusal is carried out of
    // guarded() and shown only after after_rule() has run, so the message appears over a screen
    // that already matches entry_.
    auto premium_rule = [this](EntryBox* box, std::optional<Message> (*fn)(PartEntry&)) {
        connect(box, &EntryBox::Left, this, [this, box, fn] {
            if (state_ != State::entry)
                return;
            std::optional<Message> refusal;
            guarded([&] { refusal = fn(entry_); });
            after_rule();
            if (refusal) {
                show_message(*refusal);
                // The clerk corrects the base before going on.
                QTimer::singleShot(0, box, [box] { box->setFocus(Qt::OtherFocusReason); });
            }
        });
    };
    premium_rule(Txtspzaklad, &leave_spzaklad);
    premium_rule(Txtzpzaklad, &leave_zpzaklad);
    // This box ends the insurance figures a clerk types through, so leaving it leads to "Ok" when
    // that is enabled. No calculation rule is run here.
    connect(Txtzppojist, &EntryBox::Left, this, [this] {
        if (state_ == State::entry && Cmdok->isEnabled())
            Cmdok->setFocus(Qt::OtherFocusReason);
    });
    rule(Txtdanzaklad, [this] { leave_danzaklad(entry_); });
    connect(Txtdanzaklad, &EntryBox::Entered, this, [this] {
        if (state_ != State::entry)
            return;
        // The core may change the amount on entering, so the box is refreshed from entry_ first.
        // Selecting comes last, because setting a new text would drop the selection; typing then
        // replaces the whole amount.
        enter_danzaklad(entry_);
        Txtdanzaklad->Refresh();
        Txtdanzaklad->selectAll();
    });
}

// --- the parts of employment ---------------------------------------------------------------------

bool pvypocet::check_parts_start(
    std::span<const Part> parts, const Employee& employee, bool warn_children)
{
    if (const auto refusal
        = removed_from_staff_refusal(static_cast<int>(kmen_.integer(u"ukon_pv")))) {
        show_message(*refusal);
        return false;
    }
    nacti1();
    const std::optional<kiv::personnel::Period> period = settings_.period();
    if (!period) {
        show_message({ QStringLiteral("Výplatní období v nastavení (%1) není platné. Části "
                                      "pracovního poměru nelze zadávat.")
                           .arg(settings_.vo),
            MessageIcon::Stop });
        return false;
    }
    // selected_part() is negative when no part is selected; the context is then built with index
    // 0, so -1 becomes 0 here. The absence totals further down are worked out from this context,
    // so it has to be filled before them.
    entry_.ctx = calculation::nacti2(rates_, employee, parts, std::max(0, selected_part(parts)));
    if (warn_children)
        for (const Message& m : children_reaching_18(
                 read_dependants(*session(), employee.cprac), *period, context_.clock.today()))
            show_message(m);
    // A message alone is a warning and the entry goes on; only the refused flag stops it. The
    // message is therefore shown before the flag is tested.
    const FixedTermCheck fixed = fixed_term_check(employee.ppdo, *period);
    if (fixed.message)
        show_message(*fixed.message);
    if (fixed.refused)
        return false;
    MessagePortAdapter port(context_.messages);
    entry_.totals = nactidnp(entry_.ctx, tables_->read_absences(employee.cprac), port);
    if (const auto refusal = month13_entry_refusal(*period)) {
        show_message(*refusal);
        return false;
    }
    return true;
}

// Way out for a command that fails after it has disabled Grd2. state_ is still browse at that
// moment, as enter_entry() has not been reached, so only the new-part flag is cleared before the
// screen is synchronised again.
void pvypocet::refuse_entry()
{
    entry_.novy1 = false;
    resync();
}

// Last step of both commands, once entry_ and the enabling flags are ready: from here on the box
// rules act on entry_. rr_ keeps the row of the employee, to which "Ok" and "Storno" return.
void pvypocet::enter_entry()
{
    rr_ = kmen_.recno();
    state_ = State::entry;
    Refresh();
}

void pvypocet::Cmdnew_Click()
{
    if (state_ != State::browse || !may_change() || !on_employee())
        return;
    const std::vector<Part> parts = parts_of_employee();
    const std::optional<Employee> employee = tables_->read_employee(cprac());
    if (!employee)
        return;
    Grd2->setEnabled(false);
    if (!check_parts_start(parts, *employee, true)) {
        refuse_entry();
        return;
    }
    const int selected = selected_part(parts);
    // The selected part is handed over as a pattern for the new one, or null when the employee has
    // none selected. Nothing is appended to cprap_ yet; that happens in Cmdok_Click(), so rrr_ is
    // 0 during the entry of a new part.
    entry_.part = new_entry_part(
        *employee, selected >= 0 ? &parts[static_cast<std::size_t>(selected)] : nullptr);
    entry_.novy1 = true;
    entry_.zakkcs_proposed = false;
    rrr_ = 0;
    ok_enabled_ = false;
    supplements_enabled_ = false;
    enter_entry();
    Cbokind->setFocus(Qt::OtherFocusReason);
}

// Opens an existing part. The order matters: the part is chosen first, because without one nothing
// may be deleted; then the payslip goes, the cursor moves to the row, and the checks run. Each
// exit after Grd2 is disabled passes through refuse_entry().
void pvypocet::Cmdedit_Click()
{
    if (state_ != State::browse || !may_change() || !on_employee())
        return;
    std::vector<Part> parts = parts_of_employee();
    Grd2->setEnabled(false);
    const std::optional<EditTarget> target = edit_target(parts, selected_part(parts));
    if (!target) {
        show_message(edit_without_part_refusal());
        refuse_entry();
        return;
    }
    // The calculated wage goes at the start of an edit, whatever becomes of the edit.
    if (const auto refusal = drop_payslip(*session(), cprac())) {
        show_message(*refusal);
        refuse_entry();
        return;
    }
    const std::optional<Employee> employee = tables_->read_employee(cprac());
    if (!employee) {
        refuse_entry();
        return;
    }
    // The row stands under the entry from now on, so a change another user stores meanwhile is
    // found when the part is stored.
    rrr_ = parts[static_cast<std::size_t>(target->index)].record;
    if (!cprap_.go_to(rrr_)) {
        refuse_entry();
        return;
    }
    // The part is taken from the row the cursor now stands on and not from the list read earlier.
    // For a part without hours the premium percentage is preset from the employee, and
    // leave_prempro() later applies its rule, which needs start_edit() to have put the part into
    // entry_.
    Part part = part_of_row(cprap_);
    if (target->without_hours)
        part.prempro = employee->prisp;
    if (!check_parts_start(parts, *employee, target->without_hours)) {
        refuse_entry();
        return;
    }
    start_edit(entry_, part);
    if (target->without_hours)
        leave_prempro(entry_);
    ok_ano_ = false;
    // An edit may be stored at once, so both flags start on. A new part starts with both off and
    // earns them through the wage or the account.
    ok_enabled_ = true;
    supplements_enabled_ = true;
    enter_entry();
    Txtstrd->setFocus(Qt::OtherFocusReason);
}

void pvypocet::kind_chosen(int item)
{
    // The combo box starts at index -1, meaning no kind is chosen, so the index is checked against
    // the list before it is used.
    if (state_ != State::entry || item < 0 || item >= part_kind_items().size())
        return;
    const auto note = choose_kind(entry_, part_kind_items()[item]);
    if (note)
        show_message(*note);
    after_rule();
}

// Stores the entry and returns to browsing. A refusal, a failed store or a locked payslip returns
// early with state_ still entry, so the typed values are kept. Only the code after the store
// clears the flags and reloads the screen.
void pvypocet::Cmdok_Click()
{
    if (state_ != State::entry || !may_change())
        return;
    // The box being typed in hands its text over first.
    if (auto* box = qobject_cast<EntryBox*>(focusWidget()); box && !box->leave())
        return;
    if (const auto refusal = ok_refusal(entry_)) {
        show_message(*refusal);
        return;
    }
    const std::optional<kiv::personnel::Period> period = settings_.period();
    if (!period)
        return;
    const Part stored = part_to_store(entry_, *period);
    // An edit must write to the row it began with, so the cursor is brought back to rrr_ if it has
    // moved. If that row cannot be reached, nothing is written, and the entry is closed below as
    // after a store, because there is no row left to edit.
    if (!entry_.novy1 && cprap_.recno() != rrr_ && !cprap_.go_to(rrr_)) {
        show_message({ QStringLiteral("Část pracovního poměru mezitím vymazal jiný uživatel. "
                                      "Zadejte ji prosím znovu tlačítkem Nový."),
            MessageIcon::Stop });
    } else {
        // The payslip goes with the store of the part, in one transaction: no other clerk's
        // calculation from the parts before this change can slip in between.
        std::optional<Message> refusal;
        const bool done = guarded([&] {
            // append() has to precede write_part(), which fills the row the cursor stands on; an
            // edit uses the existing row instead. A locked payslip leaves the lambda after a
            // rollback without an exception, so done is true and the refusal is tested separately
            // below.
            db::Transaction t(*session());
            refusal = drop_payslip(*session(), stored.cprac);
            if (refusal) {
                t.rollback();
                return;
            }
            if (entry_.novy1)
                cprap_.append();
            write_part(cprap_, stored);
            select(cprap_);
            ulozit(QStringLiteral("cprap"));
            t.commit();
        });
        if (!done) {
            // The cursor may hold an appended row or changed values that were not stored. They are
            // discarded so that the next "Ok" does not add to them.
            cprap_.revert_all();
            return;
        }
        if (refusal) {
            // Nothing stored: the entry goes on, the clerk may try again.
            show_message(*refusal);
            return;
        }
    }
    // The row of the part is noted before kmen_ moves, since moving to the employee may reposition
    // cprap_ as well. It stays 0 when the cursor is on no valid row, and the later go_to() is then
    // skipped.
    std::int64_t at = 0;
    if (!cprap_.eof() && !cprap_.bof() && cprap_.recno() > 0)
        at = cprap_.recno();
    entry_.novy1 = false;
    // Makes the next entry start its supplement hours from zero at the first visit of page 2.
    priplatek_novy_ = true;
    ok_enabled_ = supplements_enabled_ = false;
    state_ = State::browse;
    if (rr_ > 0)
        kmen_.go_to(rr_);
    if (at > 0)
        cprap_.go_to(at);
    nacti2();
    refreshq();
    Grd2->setFocus(Qt::OtherFocusReason);
}

// Drops the entry after a confirmation. Typed values live in entry_ and reach cprap_ only through
// "Ok", so no row has to be reverted. A payslip deleted at the start of an edit does not come
// back.
void pvypocet::Cmdstorno_Click()
{
    if (state_ != State::entry)
        return;
    if (!context_.messages.confirm_destructive(
            QStringLiteral("Stornovat záznam ?"), hlaseni, kiv::common::MessageIcon::information))
        return;
    entry_.novy1 = false;
    priplatek_novy_ = true;
    ok_enabled_ = supplements_enabled_ = false;
    state_ = State::browse;
    if (rr_ > 0)
        kmen_.go_to(rr_);
    nacti2();
    refreshq();
    Grd2->setFocus(Qt::OtherFocusReason);
}

// Asks two questions in turn: whether to zero the part and whether to delete it. The second comes
// whatever the answer to the first, so yes and then no leaves the part in place with zeros. With
// no part under the cursor, a yes deletes just the payslip.
void pvypocet::Cmddelete_Click()
{
    if (state_ != State::browse || !may_change() || !on_employee())
        return;
    const int employee = cprac();
    const std::int64_t back = kmen_.recno();
    const bool on_part = !cprap_.eof() && !cprap_.bof();
    const QString kind = on_part ? cprap_.text(u"typpp").trimmed() : QString();
    auto ask = [this, &kind](const QString& question) {
        return context_.messages.confirm_destructive(
            question + kind + QStringLiteral(" ? "), hlaseni, kiv::common::MessageIcon::stop);
    };
    // Both changes in one transaction with the payslip's deletion, or none of them.
    auto in_transaction = [this, employee](const std::function<void()>& change) {
        try {
            db::Transaction t(*session());
            // A refused deletion is turned into an exception, so that it takes the same way out as
            // a database error. The transaction object is already destroyed when the handler runs,
            // and no transaction of this block is held open while the message waits for the clerk.
            if (drop_payslip(*session(), employee))
                throw std::runtime_error("payslip locked");
            change();
            t.commit();
        } catch (...) {
            cprap_.revert_all();
            context_.messages.beep();
            show_message(operation_failed_message());
            Grd1->setFocus(Qt::OtherFocusReason);
            return false;
        }
        return true;
    };
    if (ask(QStringLiteral("Vynulovat  záznam :"))) {
        in_transaction([this, on_part] {
            if (!on_part)
                return;
            write_part(cprap_, zeroed_part(part_of_row(cprap_), ZeroScope::Part));
            select(cprap_);
            ulozit(QStringLiteral("cprap"));
        });
        Grd2->setFocus(Qt::OtherFocusReason);
    }
    // Evaluated again, because storing or reverting the zeroed part may have moved the cursor
    // since the first test.
    const bool on_part_now = !cprap_.eof() && !cprap_.bof();
    if (ask(QStringLiteral("Vymazat záznam :"))) {
        in_transaction([this, on_part_now] {
            if (!on_part_now)
                return;
            cprap_.mark_deleted();
            select(cprap_);
            ulozit(QStringLiteral("cprap"));
        });
        Grd2->setFocus(Qt::OtherFocusReason);
    } else {
        Grd1->setFocus(Qt::OtherFocusReason);
    }
    kmen_.go_to(back);
    nacti2();
    refreshq();
}

// Works out the wage as a share of the turnover. Both inputs are parsed before entry_ is touched,
// so a refusal of either leaves the entry as it was. The focus ends in the wage box, and leaving
// that box runs the usual wage rule over the result.
void pvypocet::share_wage()
{
    if (state_ != State::entry) {
        show_message(share_wage_outside_entry());
        return;
    }
    const QString turnover_text
        = context_.messages.input_box({ QStringLiteral("Zadejte prosím obrat v Kč"),
            QStringLiteral("Obrat v Kč"), QStringLiteral("0,00"), false });
    const auto turnover = share_wage_turnover(turnover_text);
    if (const Message* refusal = std::get_if<Message>(&turnover)) {
        show_message(*refusal);
        return;
    }
    const QString percent_text
        = context_.messages.input_box({ QStringLiteral("Zadejte prosím % z obratu"),
            QStringLiteral(" % obratu v Kč"), QStringLiteral("0,00"), false });
    const auto percent = share_wage_percent(percent_text);
    if (const Message* refusal = std::get_if<Message>(&percent)) {
        show_message(*refusal);
        return;
    }
    guarded(
        [&] { apply_share_wage(entry_, std::get<Decimal>(turnover), std::get<Decimal>(percent)); });
    after_rule();
    Txtzakkcs->setFocus(Qt::OtherFocusReason);
}

void pvypocet::supplements_page()
{
    if (state_ != State::entry || !supplements_enabled_)
        return;
    // The kind of the part decides the page: 2 and 3 open one, while another result leaves the
    // list page in view.
    const int page = calculation::supplement_page(entry_.part.typpp);
    Page2->set_names(rates_.text);
    if (page == 2) {
        // The hours of the supplements start from zero at the first visit of each entry.
        if (priplatek_novy_) {
            priplatek_novy_ = false;
            supplement_hours_ = {};
        }
        Pgf1->setCurrentIndex(main_supplements_page);
        // The core numbers the supplements from 1 and the arrays count from 0: box 0 asks for
        // supplement 1 and box 6 for supplement 7.
        for (int n = 0; n < 7; ++n)
            Page2->hours[n]->setEnabled(supplement_hours_open(entry_.ctx.rates, n + 1));
        Page2->refresh();
        Page2->hours[0]->setFocus(Qt::OtherFocusReason);
    } else if (page == 3) {
        Page3->set_names(rates_.text);
        Pgf1->setCurrentIndex(concurrent_page);
        Page3->refresh();
        Page3->amounts[0]->setFocus(Qt::OtherFocusReason);
    }
}

// Returns from page 2 or 3 to the list while the entry is still open. The insurance figures are
// locked and refreshed after after_rule(), so that they show what the supplements changed and
// can't be overtyped.
void pvypocet::supplements_page_ok()
{
    Pgf1->setCurrentIndex(list_page);
    after_rule();
    Cnt2->set_readonly(true);
    Cnt2->Refresh();
    if (Cmdok->isEnabled())
        Cmdok->setFocus(Qt::OtherFocusReason);
}

} // namespace kiv::calculation::forms
