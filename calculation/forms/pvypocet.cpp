/*
 * Runs the wage calculation screen outside part entry and payslip review: it builds the controls,
 * loads the current employee and decides what may be clicked. `kmen_` holds the employee row and
 * `cprap_` follows it through a relation, so a move in the list reaches `nacti2()`, which rebuilds
 * `ctx_` and `ok_ano_` for the titles and controls to read. `nacti1()` has to run first, because
 * `nacti2()` works with its `rates_`. `state_` gates the commands, and `apply_controls()` turns
 * it, together with the user's right, into enabled controls.
 */
#include "calculation/forms/pvypocet.h"

#include "calculation/core/gross.h"
#include "calculation/core/message_port_adapter.h"
#include "calculation/core/part_checks.h"
#include "calculation/core/part_rows.h"
#include "calculation/forms/screen_widgets.h"
#include "common/app_context.h"
#include "common/message_port.h"
#include "inputs/core/month13_guard.h"
#include "inputs/forms/pnemoc.h"
#include "libs/form_context.h"
#include "libs/record_find.h"
#include "libs/work_area.h"
#include "personnel/core/rights.h"
#include "personnel/core/settings_store.h"
#include "platform/db/error.h"
#include "platform/db/session.h"

#include <QDir>
#include <QHBoxLayout>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QVBoxLayout>

namespace kiv::calculation::forms {

using kiv::common::MessageAnswer;
using kiv::common::MessageButtons;
using kiv::db::FieldType;
using kiv::db::Value;

namespace {

const QString hlaseni = QStringLiteral("Hlášení");

// The birth number shown with its slash, "999999/9999".
class BirthNumberDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Cuts after the sixth character, so "1234567890" is shown as "123456/7890". Text of six
    // characters or fewer goes to the base class unchanged. Only the display is affected, not the
    // stored value.
    QString displayText(const QVariant& value, const QLocale& locale) const override
    {
        const QString t = value.toString().trimmed();
        if (t.size() > 6)
            return t.left(6) + u'/' + t.mid(6);
        return QStyledItemDelegate::displayText(value, locale);
    }
};

} // namespace

// --- the screen ----------------------------------------------------------------------------------

pvypocet::pvypocet(common::AppContext& context, QWidget* parent)
    : frm9_prazdny(parent)
    , context_(context)
    , kind_item_(all_kinds_item())
{
    setObjectName(QStringLiteral("pvypocet"));
    setWindowTitle(screen_title);
    // Without the close box the user leaves through `Cmdclose1`, whose handler refuses during a
    // review and clears the list filter.
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    kmen_ = open_table(QStringLiteral("kmen"));
    cprap_ = open_table(QStringLiteral("cprap"), db::BufferMode::table);
    // Ties the parts to the employee by `cprac`, so loops over `cprap_` rely on `kmen_` standing
    // on the right row.
    kmen_.relate(cprap_, QStringLiteral("cprac"), QStringLiteral("cprac"));
    tables_ = std::make_unique<PayrollTables>(*session());
    port_ = std::make_unique<MessagePortAdapter>(context_.messages);
    // The cursors must be open by now, because the grids bind to them while they are built.
    build();

    auto* set = new libs::frs(this);
    set->add(this);
    set->add(Frmpriplatek1);

    nacti1();
    // The list is put on its first row before `nacti2()`, which loads whichever employee the
    // cursor stands on.
    kmen_.first();
    nacti2();
    set_state(State::browse);
}

// The grids are child widgets, which Qt deletes only in the base destructor, after the cursors and
// tables held as members are gone. Their refresh interval is therefore set to zero while those
// members still exist.
pvypocet::~pvypocet()
{
    Grd1->set_refresh_seconds(0);
    Grd2->set_refresh_seconds(0);
}

void pvypocet::build()
{
    auto* layout = new QVBoxLayout(content());
    layout->setContentsMargins(0, 0, 0, 0);

    auto* list_row = new QHBoxLayout;
    Cbo2 = new libs::cbo(content());
    Cbo2->setObjectName(QStringLiteral("Cbo2"));
    for (const KindItem& k : employee_kind_items())
        Cbo2->addItem(k.text);
    // Matches the initial `kind_item_`, so the box and the filter value agree from the start.
    Cbo2->setCurrentIndex(all_kinds_item());
    Cbo1 = new libs::cbo(content());
    Cbo1->setObjectName(QStringLiteral("Cbo1"));
    for (const auto& [text, tag] : employee_sort_orders())
        Cbo1->addItem(text, tag);
    // Index -1 means that no sort has been chosen. `Cbo1_Valid()` ignores it and
    // `Cmdfind1_Click()` passes the fact on to the search.
    Cbo1->setCurrentIndex(-1);
    Cbo1->setPlaceholderText(QStringLiteral("Třídění"));
    Chk1 = new libs::chk(QStringLiteral("Jen aktivní"), content());
    Chk1->setObjectName(QStringLiteral("Chk1"));
    Chk1->setToolTip(QStringLiteral("Zobrazí  aktivní pracovníky v tomto výplatním období"));
    Cmdfind1 = new libs::cmdfind(content());
    Cmdfind1->setObjectName(QStringLiteral("Cmdfind1"));
    Cmdtop1 = new libs::cmdtop(content());
    Cmdtop1->setObjectName(QStringLiteral("Cmdtop1"));
    Cmdskipminus1 = new libs::cmdskipminus(content());
    Cmdskipminus1->setObjectName(QStringLiteral("Cmdskipminus1"));
    Cmdskipplus1 = new libs::cmdskipplus(content());
    Cmdskipplus1->setObjectName(QStringLiteral("Cmdskipplus1"));
    Cmdbottom1 = new libs::cmdbottom(content());
    Cmdbottom1->setObjectName(QStringLiteral("Cmdbottom1"));
    for (QWidget* w : QList<QWidget*> {
             Cbo2, Chk1, Cbo1, Cmdfind1, Cmdtop1, Cmdskipminus1, Cmdskipplus1, Cmdbottom1 })
        list_row->addWidget(w);
    list_row->addStretch(1);
    layout->addLayout(list_row);

    connect(Cbo2, &libs::cbo::Valid, this, [this] { Cbo2_Valid(); });
    connect(Cbo1, &libs::cbo::Valid, this, [this] { Cbo1_Valid(); });
    // `clicked` is emitted only for the user's own click, not for `setChecked()`. `Cbo2_Valid()`
    // can thus untick the box without applying the filter a second time.
    connect(Chk1, &QCheckBox::clicked, this, [this] { Chk1_Valid(); });
    Cmdfind1->set_click([this] { Cmdfind1_Click(); });
    for (libs::PictureButton* b :
        QList<libs::PictureButton*> { Cmdtop1, Cmdskipminus1, Cmdskipplus1, Cmdbottom1 })
        b->set_click([this, b] { navigate(b); });

    Pgf1 = new libs::pgf(content());
    Pgf1->setObjectName(QStringLiteral("Pgf1"));
    // With the tabs hidden, pages change only through `setCurrentIndex()` in the handlers.
    Pgf1->tabBar()->hide();
    // The list has to be the first page added: the `Page` values are used directly as page
    // indexes, and `list_page` is 0.
    libs::pag* page1 = Pgf1->add_page(QStringLiteral("Page1"));
    build_list(page1);
    build_entry(page1);

    build_pages();
    layout->addWidget(Pgf1, 1);

    Cmd_vypocet_mzda = named_button(QStringLiteral("Výpočet mzdy"), "Cmd_vypocet_mzda", this);
    Cmd_nepritomnost = named_button(QStringLiteral("Nepřítomnost"), "Cmd_nepritomnost", this,
        QStringLiteral("Doplnění evidence nepřítomnosti"));
    Cmd1 = named_button(QStringLiteral("Zobrazit příplatky"), "Cmd1", this,
        QStringLiteral("Zobrazí formulář s příplatky pokud je vypočtena mzda"));
    Cmd2 = named_button(QStringLiteral("Zobrazit vypočtenou mzdu"), "Cmd2", this,
        QStringLiteral("Zobrazí formulář s vypočtenou mzdou"));
    Cmd3 = named_button(
        QStringLiteral("Vym. mzdy"), "Cmd3", this, QStringLiteral("Vymazání vypočtené mzdy"));
    // Inserting from position 0 upwards puts these five buttons, in this order, ahead of whatever
    // the button row already holds.
    int at = 0;
    for (libs::cmd* b : { Cmd_vypocet_mzda, Cmd_nepritomnost, Cmd1, Cmd2, Cmd3 })
        button_row()->insertWidget(at++, b);
    connect(Cmd_vypocet_mzda, &QPushButton::clicked, this, [this] { Cmd_vypocet_mzda_Click(); });
    connect(Cmd_nepritomnost, &QPushButton::clicked, this, [this] { Cmd_nepritomnost_Click(); });
    connect(Cmd1, &QPushButton::clicked, this, [this] { Cmd1_Click(); });
    connect(Cmd2, &QPushButton::clicked, this, [this] { Cmd2_Click(); });
    connect(Cmd3, &QPushButton::clicked, this, [this] { Cmd3_Click(); });
    Cmdclose1->set_click([this] { Cmdclose1_Click(); });

    // Must exist before the constructor first calls `nacti2()`, which asks whether this window is
    // visible.
    Frmpriplatek1 = new Frmpriplatek(this, [this] { supplements_ok(); });
    Frmpriplatek1->hide();
}

void pvypocet::build_list(QWidget* page)
{
    auto* layout = new QVBoxLayout(page);
    Grd1 = new libs::grd(page);
    Grd1->setObjectName(QStringLiteral("Grd1"));
    Grd1->set_cursor(kmen_,
        { { QStringLiteral("cprac"), QStringLiteral("P.č.") },
            { QStringLiteral("jmeno"), QStringLiteral("Jméno") },
            { QStringLiteral("rjmeno"), QStringLiteral("Rod.jméno") },
            { QStringLiteral("prijmeni"), QStringLiteral("Příjmení") },
            { QStringLiteral("r_cislo"), QStringLiteral("Rod.č.") },
            { QStringLiteral("trv_ulice"), QStringLiteral("Ulice") },
            { QStringLiteral("trv_cpop"), QStringLiteral("Popc") },
            { QStringLiteral("trv_mesto"), QStringLiteral("Město") },
            { QStringLiteral("trv_psc"), QStringLiteral("Psč") } });
    // Column 4 counts from zero and is `r_cislo` in the list above. Adding or removing a column
    // before it means changing this number too.
    Grd1->setItemDelegateForColumn(4, new BirthNumberDelegate(Grd1));
    Grd1->setMinimumHeight(160);
    connect(Grd1, &libs::grd::AfterRowColChange, this, [this] { employee_moved(); });
    layout->addWidget(Grd1, 1);
}

// --- loading -------------------------------------------------------------------------------------

void pvypocet::nacti1()
{
    settings_ = kiv::personnel::read_settings(*session());
    rates_ = calculation::nacti1(settings_);
}

// Returns 0 when the list is empty or stands past either end, so callers test `on_employee()`
// before using the number as a key.
int pvypocet::cprac() const
{
    return on_employee() ? static_cast<int>(kmen_.integer(u"cprac")) : 0;
}

bool pvypocet::on_employee() const
{
    return !kmen_.eof() && !kmen_.bof();
}

std::vector<Part> pvypocet::parts_of_employee()
{
    return on_employee() ? tables_->read_parts(cprac()) : std::vector<Part> {};
}

// Finds the part whose record number equals the row of `cprap_`. With records 12, 15 and 19 and
// the cursor on 15 the result is 1; without a match it is -1.
int pvypocet::selected_part(std::span<const Part> parts) const
{
    const std::int64_t recno = cprap_.eof() || cprap_.bof() ? 0 : cprap_.recno();
    for (std::size_t i = 0; i < parts.size(); ++i)
        if (parts[i].record == recno)
            return static_cast<int>(i);
    return -1;
}

// Reloads everything that depends on the current employee and part: the context, the payslip flag,
// the window title, and the payslip page or supplements window if either is showing. It does not
// refresh the grids; callers do that themselves.
void pvypocet::nacti2()
{
    const std::vector<Part> parts = parts_of_employee();
    const std::optional<Employee> employee
        = on_employee() ? tables_->read_employee(cprac()) : std::nullopt;
    if (employee) {
        // A selection of -1 becomes index 0, so the first part is used when the cursor matches
        // none.
        ctx_ = calculation::nacti2(rates_, *employee, parts, std::max(0, selected_part(parts)));
        ok_ano_ = tables_->read_payslip(employee->cprac).has_value();
    } else {
        // Without an employee the context is emptied but keeps the rates, so no values of the
        // previous employee remain.
        ctx_ = Context {};
        ctx_.rates = rates_;
        ok_ano_ = false;
    }
    // During an entry the working copy holds what the user has typed, so it must not be
    // overwritten from the tables. In the other states it follows the current part.
    if (state_ != State::entry) {
        entry_.ctx = ctx_;
        entry_.part = ctx_.part;
        entry_.novy1 = false;
        entry_.zakkcs_proposed = false;
    }
    setWindowTitle(employee ? screen_caption(ctx_.jmeno) : screen_title);
    if (Pgf1->currentIndex() == payslip_page)
        set_page_title(payslip_page);
    if (Frmpriplatek1->isVisible()) {
        const auto payslip = employee ? tables_->read_payslip(employee->cprac) : std::nullopt;
        // A null pointer stands for an employee without a payslip.
        Frmpriplatek1->show_lines(payslip_supplements(rates_, payslip ? &*payslip : nullptr));
    }
}

void pvypocet::employee_moved()
{
    // The list moved by itself: what follows it is shown again, the list is not read again.
    nacti2();
    Grd2->Refresh();
    after_rule();
}

// Moves in the parts grid are ignored during an entry, so the context stays that of the part being
// entered.
void pvypocet::parts_moved()
{
    if (state_ == State::entry)
        return;
    nacti2();
    after_rule();
}

void pvypocet::resync()
{
    // Positions the parts on the employee's rows again after the tables changed.
    const std::int64_t part = cprap_.eof() || cprap_.bof() ? 0 : cprap_.recno();
    // Going to the same row again makes the relation pick up the employee's parts anew. That can
    // move `cprap_`, which is why its row was noted beforehand and is restored afterwards.
    if (on_employee())
        kmen_.go_to(kmen_.recno());
    if (part > 0)
        cprap_.go_to(part);
    nacti2();
    refreshq();
}

// --- states --------------------------------------------------------------------------------------

QList<QWidget*> pvypocet::list_controls() const
{
    return { Cmd_nepritomnost, Cmd_vypocet_mzda, Cmdtop1, Cmdskipminus1, Cmdskipplus1, Cmdbottom1,
        Cmd1, Cmd2, Cmd3, Chk1, Cbo2, Cmdfind1, Cbo1, Grd1 };
}

// Change the state through this method: assigning `state_` alone would leave the controls enabled
// for the old state.
void pvypocet::set_state(State state)
{
    state_ = state;
    Refresh();
}

void pvypocet::Refresh()
{
    Cnt1->set_readonly(state_ != State::entry);
    Cnt2->set_readonly(!(state_ == State::entry && insurance_open(entry_)));
    // Runs after the base refresh so that the enabling rules of this screen have the last word.
    frm9_prazdny::Refresh();
    apply_controls();
}

// The lighter counterpart of `Refresh()`: it updates the entry area and the enabling but leaves
// out the base refresh of the whole form. It suits changes after which the employee list need not
// be read again.
void pvypocet::after_rule()
{
    Cnt1->set_readonly(state_ != State::entry);
    Cnt2->set_readonly(!(state_ == State::entry && insurance_open(entry_)));
    Cnt1->Refresh();
    libs::refresh_controls(Cnt1);
    apply_controls();
}

void pvypocet::apply_controls()
{
    const bool right = context_.globals.gloprkiv;
    const bool browse = state_ == State::browse;
    const bool entry = state_ == State::entry;
    for (QWidget* w : list_controls())
        w->setEnabled(browse);
    // Narrows the loop before it, so the order matters. While browsing without the right, `Cmd1`
    // and `Cmd2` stay usable but these three are disabled.
    for (QWidget* w : QList<QWidget*> { Cmd_vypocet_mzda, Cmd3, Cmd_nepritomnost })
        w->setEnabled(browse && right);
    // Closing stays possible during an entry and is blocked only in a review, the same condition
    // that `Cmdclose1_Click()` tests.
    Cmdclose1->setEnabled(state_ != State::review);
    Grd2->setEnabled(browse);
    Cmdnew->setEnabled(browse && right);
    Cmdedit->setEnabled(browse && right);
    Cmddelete->setEnabled(browse && right);
    Cmdok->setEnabled(entry && ok_enabled_);
    Cmdstorno->setEnabled(entry);
    Cmdpriplatky->setEnabled(entry && supplements_enabled_);
    // These rules read `entry_` and are applied only during an entry; otherwise the read-only
    // setting of `Cnt1` covers the area.
    if (entry) {
        Txtpres25->setEnabled(overtime_open(entry_));
        for (QWidget* w : QList<QWidget*> { Txtpreskcs, Txtpres50, Txtpres2kcs })
            w->setEnabled(overtime_other_rates_open(entry_));
        for (QWidget* w : QList<QWidget*> { Txtdppod, Txtdppdo })
            w->setEnabled(agreement_dates_open(entry_));
    }
    Txthod_end->setEnabled(false);
    Lblpm->setEnabled(true);
    Imgvypmzda->set_picture(
        QDir(libs::graphics_folder())
            .filePath(ok_ano_ ? QStringLiteral("save.bmp") : QStringLiteral("delete.bmp")));
    Imgvypmzda->setToolTip(
        ok_ano_ ? QStringLiteral("Mzda je vypočtena") : QStringLiteral("Mzda není vypočtena"));
}

// Tells the user about the missing right as well as returning false, so callers just return. The
// handlers are public and can be called without their buttons, hence a test besides the disabled
// controls.
bool pvypocet::may_change()
{
    if (context_.globals.gloprkiv)
        return true;
    context_.messages.message(
        QString::fromUtf16(kiv::personnel::no_right_text), hlaseni, kiv::common::MessageIcon::stop);
    return false;
}

void pvypocet::show_message(const Message& message)
{
    MessagePortAdapter(context_.messages).show(message);
}

// Only database errors and `std::overflow_error` become a message and false; any other exception
// passes through to the caller.
bool pvypocet::guarded(const std::function<void()>& step)
{
    try {
        step();
        return true;
    } catch (const db::DbError& e) {
        show_message({ e.message(), MessageIcon::Stop });
    } catch (const std::overflow_error&) {
        show_message(
            { QStringLiteral("Zadaná hodnota je příliš velká. Zadejte prosím menší číslo."),
                MessageIcon::Stop });
    }
    return false;
}

// The title comes from `ctx_`, so `nacti2()` must already have run for the employee. For the
// payslip page the payslip is read from the tables again before the items are refreshed.
void pvypocet::set_page_title(int page)
{
    (page == review_page ? Lbnazev4 : Lbnazev5)->setText(payslip_title(ctx_));
    if (page == payslip_page) {
        // Page 5 shows the payslip of the employee the list stands on.
        shown_payslip_ = on_employee() ? tables_->read_payslip(cprac()) : std::nullopt;
        Page5->items->refresh();
    }
}

// --- "Vym. mzdy", "Nepřítomnost" ---------------------------------------------------------------

void pvypocet::Cmd3_Click()
{
    if (state_ != State::browse || !may_change())
        return;
    if (context_.messages.confirm_destructive(QStringLiteral("Opravdu smazat výplatní lístek  ?"),
            hlaseni, kiv::common::MessageIcon::stop)
        && on_employee()) {
        // A returned message means the payslip was not dropped; it is shown and the parts are left
        // untouched.
        if (const auto refusal = drop_payslip(*session(), cprac())) {
            show_message(*refusal);
        } else {
            // The parts stay as the template of the next input, their amounts zeroed.
            const std::int64_t back = kmen_.recno();
            bool changed = false;
            // Walks the parts that the relation gives for this employee, so `kmen_` must not move
            // inside the loop.
            for (bool more = cprap_.first(); more; more = cprap_.next()) {
                write_part(cprap_, zeroed_part(part_of_row(cprap_), ZeroScope::CalculatedWage));
                changed = true;
            }
            // The save routine stores every changed row once it stands on one of them.
            const QList<std::int64_t> rows = cprap_.changed_recnos();
            if (changed && !rows.isEmpty() && cprap_.go_to(rows.first())) {
                select(cprap_);
                ulozit(QStringLiteral("cprap"));
            }
            kmen_.go_to(back);
        }
    }
    // Also reached when the user declines or the deletion is refused, so the screen matches the
    // tables in each case.
    resync();
    Grd2->setFocus(Qt::OtherFocusReason);
    Grd1->setFocus(Qt::OtherFocusReason);
}

void pvypocet::Cmd_nepritomnost_Click()
{
    if (state_ != State::browse || !may_change() || !on_employee())
        return;
    const std::vector<Part> parts = parts_of_employee();
    // The parts decide whether the absence form may open; a refusal is shown and nothing is
    // opened.
    if (const auto refusal = absence_form_refusal(parts)) {
        show_message(*refusal);
        return;
    }
    kiv::inputs::forms::open_pnemoc(context_, cprac());
}

// --- the supplements window and the payslip page -------------------------------------------------

void pvypocet::Cmd1_Click()
{
    // Settings are read again here because `nacti2()` alone would keep using the rates loaded
    // earlier.
    nacti1();
    nacti2();
    const auto payslip = on_employee() ? tables_->read_payslip(cprac()) : std::nullopt;
    Frmpriplatek1->show_lines(payslip_supplements(rates_, payslip ? &*payslip : nullptr));
    Frmpriplatek1->show();
    Frmpriplatek1->raise();
}

void pvypocet::supplements_ok()
{
    nacti2();
    // The window can be opened over the payslip page, which then stays in front with fresh
    // contents; from elsewhere the list page is shown.
    if (Pgf1->currentIndex() == payslip_page)
        set_page_title(payslip_page);
    else
        Pgf1->setCurrentIndex(list_page);
    Frmpriplatek1->hide();
    refreshq();
}

void pvypocet::Cmd2_Click()
{
    set_page_title(payslip_page);
    Pgf1->setCurrentIndex(payslip_page);
    refreshq();
}

void pvypocet::payslip_ok()
{
    // The row is noted before the page and focus change and restored afterwards, so the user
    // returns to the same employee.
    const std::int64_t row = kmen_.recno();
    Pgf1->setCurrentIndex(list_page);
    Grd1->setFocus(Qt::OtherFocusReason);
    if (row > 0)
        kmen_.go_to(row);
    nacti2();
    refreshq();
}

// --- the list ------------------------------------------------------------------------------------

void pvypocet::list_moved()
{
    nacti2();
    refreshq();
    if (Pgf1->currentIndex() == list_page)
        Grd1->focus_first_column();
}

void pvypocet::apply_filter(bool active)
{
    const ListFilter f = employee_list_filter(kind_item_, active);
    kmen_.set_filter(f.condition, f.params);
    list_moved();
}

void pvypocet::Cbo2_Valid()
{
    if (state_ != State::browse)
        return;
    kind_item_ = Cbo2->currentIndex();
    // Choosing a kind starts again with active and inactive employees together; ticking the box
    // afterwards narrows the list within that kind.
    Chk1->setChecked(false);
    apply_filter(false);
}

void pvypocet::Chk1_Valid()
{
    if (state_ != State::browse)
        return;
    apply_filter(Chk1->isChecked());
}

void pvypocet::Cbo1_Valid()
{
    if (state_ != State::browse || Cbo1->currentIndex() < 0)
        return;
    kmen_.set_order(Cbo1->currentData().toString());
    // A new order starts from its first row, not from the employee shown before; the filter stays
    // in force.
    kmen_.first();
    list_moved();
}

void pvypocet::Cmdfind1_Click()
{
    if (state_ != State::browse)
        return;
    const bool chosen = Cbo1->currentIndex() >= 0;
    libs::find_by_expression(kmen_, context_.messages, settings(), chosen);
    list_moved();
}

void pvypocet::navigate(libs::PictureButton* button)
{
    if (state_ != State::browse)
        return;
    libs::move_by_button(button, kmen_, context_.messages);
    list_moved();
}

void pvypocet::Cmdclose1_Click()
{
    if (state_ == State::review)
        return;
    // The screen works in the program's shared set of open tables, so the filter is removed before
    // the form is released.
    kmen_.clear_filter();
    release();
}

// --- opening -------------------------------------------------------------------------------------

libs::BaseForm* open_pvypocet(common::AppContext& context)
{
    // The session is tested first because the guard dereferences it. Callers must expect a null
    // result when there is no session or the guard refuses.
    if (!context.session || !kiv::inputs::month13_guard(*context.session, context.messages))
        return nullptr;
    auto* form = new pvypocet(context);
    libs::open_work_form_without_close_box(form);
    return form;
}

} // namespace kiv::calculation::forms
