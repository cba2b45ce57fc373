#include "calculation/forms/pvypocet.h"

#include "calculation/core/gross.h"
#include "calculation/core/message_port_adapter.h"
#include "calculation/core/part_checks.h"
#include "calculation/core/part_rows.h"
#include "calculation/core/supplement_pages.h"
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
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMouseEvent>
#include <QRegularExpressionValidator>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTimer>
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
    QString displayText(const QVariant& value, const QLocale& locale) const override
    {
        const QString t = value.toString().trimmed();
        if (t.size() > 6)
            return t.left(6) + u'/' + t.mid(6);
        return QStyledItemDelegate::displayText(value, locale);
    }
};

QLabel* caption_of(const QString& text, QWidget* buddy, QWidget* parent)
{
    auto* l = new libs::lbl(text, parent);
    l->setBuddy(buddy);
    return l;
}

} // namespace

// --- the screen ----------------------------------------------------------------------------------

pvypocet::pvypocet(common::AppContext& context, QWidget* parent)
    : frm9_prazdny(parent)
    , context_(context)
    , kind_item_(all_kinds_item())
{
    setObjectName(QStringLiteral("pvypocet"));
    setWindowTitle(screen_title);
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    kmen_ = open_table(QStringLiteral("kmen"));
    cprap_ = open_table(QStringLiteral("cprap"), db::BufferMode::table);
    kmen_.relate(cprap_, QStringLiteral("cprac"), QStringLiteral("cprac"));
    tables_ = std::make_unique<PayrollTables>(*session());
    port_ = std::make_unique<MessagePortAdapter>(context_.messages);
    build();

    auto* set = new libs::frs(this);
    set->add(this);
    set->add(Frmpriplatek1);

    nacti1();
    kmen_.first();
    nacti2();
    set_state(State::browse);
}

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
    Cbo2->setCurrentIndex(all_kinds_item());
    Cbo1 = new libs::cbo(content());
    Cbo1->setObjectName(QStringLiteral("Cbo1"));
    for (const auto& [text, tag] : employee_sort_orders())
        Cbo1->addItem(text, tag);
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
    connect(Chk1, &QCheckBox::clicked, this, [this] { Chk1_Valid(); });
    Cmdfind1->set_click([this] { Cmdfind1_Click(); });
    for (libs::PictureButton* b :
        QList<libs::PictureButton*> { Cmdtop1, Cmdskipminus1, Cmdskipplus1, Cmdbottom1 })
        b->set_click([this, b] { navigate(b); });

    Pgf1 = new libs::pgf(content());
    Pgf1->setObjectName(QStringLiteral("Pgf1"));
    Pgf1->tabBar()->hide();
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
    int at = 0;
    for (libs::cmd* b : { Cmd_vypocet_mzda, Cmd_nepritomnost, Cmd1, Cmd2, Cmd3 })
        button_row()->insertWidget(at++, b);
    connect(Cmd_vypocet_mzda, &QPushButton::clicked, this, [this] { Cmd_vypocet_mzda_Click(); });
    connect(Cmd_nepritomnost, &QPushButton::clicked, this, [this] { Cmd_nepritomnost_Click(); });
    connect(Cmd1, &QPushButton::clicked, this, [this] { Cmd1_Click(); });
    connect(Cmd2, &QPushButton::clicked, this, [this] { Cmd2_Click(); });
    connect(Cmd3, &QPushButton::clicked, this, [this] { Cmd3_Click(); });
    Cmdclose1->set_click([this] { Cmdclose1_Click(); });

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
    Grd1->setItemDelegateForColumn(4, new BirthNumberDelegate(Grd1));
    Grd1->setMinimumHeight(160);
    connect(Grd1, &libs::grd::AfterRowColChange, this, [this] { employee_moved(); });
    layout->addWidget(Grd1, 1);
}

EntryBox* pvypocet::entry_box(
    FieldType type, const char* name, Decimal Part::*number, QWidget* container)
{
    auto* b = new EntryBox(type, container ? container : Cnt1);
    b->setObjectName(QString::fromLatin1(name));
    if (number)
        b->set_value_source([this, number] { return Value(entry_.part.*number); },
            [this, number](const Value& v) { entry_.part.*number = v.decimal<Decimal>(); });
    return b;
}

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
    Txtzakkcs->set_value_source([this] { return Value(entry_.part.zakkcs); },
        [this](const Value& v) { type_zakkcs(entry_, v.decimal<Decimal>()); });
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
    rule(Txtzakkcs, [this] {
        leave_zakkcs(entry_);
        if (supplements_enabled_by_leaving(entry_))
            supplements_enabled_ = true;
        ok_enabled_ = true;
    });
    rule(Txtprempro, [this] { leave_prempro(entry_); });
    rule(Txtstrd, [] {});
    // "Ok" is offered as soon as the wage or the account is being typed; pressing it lets the
    // box go first, so the rule of leaving it still runs before the part is stored.
    for (EntryBox* box : { Txtzakkcs, Txtucet })
        connect(box, &QLineEdit::textEdited, this, [this] {
            if (state_ != State::entry)
                return;
            ok_enabled_ = true;
            Cmdok->setEnabled(true);
        });
    rule(Txtucet, [this] {
        if (supplements_enabled_by_leaving(entry_))
            supplements_enabled_ = true;
        ok_enabled_ = true;
    });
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
    connect(Txtzppojist, &EntryBox::Left, this, [this] {
        if (state_ == State::entry && Cmdok->isEnabled())
            Cmdok->setFocus(Qt::OtherFocusReason);
    });
    rule(Txtdanzaklad, [this] { leave_danzaklad(entry_); });
    connect(Txtdanzaklad, &EntryBox::Entered, this, [this] {
        if (state_ != State::entry)
            return;
        enter_danzaklad(entry_);
        Txtdanzaklad->Refresh();
        Txtdanzaklad->selectAll();
    });
}

// --- loading -------------------------------------------------------------------------------------

void pvypocet::nacti1()
{
    settings_ = kiv::personnel::read_settings(*session());
    rates_ = calculation::nacti1(settings_);
}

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

int pvypocet::selected_part(std::span<const Part> parts) const
{
    const std::int64_t recno = cprap_.eof() || cprap_.bof() ? 0 : cprap_.recno();
    for (std::size_t i = 0; i < parts.size(); ++i)
        if (parts[i].record == recno)
            return static_cast<int>(i);
    return -1;
}

void pvypocet::nacti2()
{
    const std::vector<Part> parts = parts_of_employee();
    const std::optional<Employee> employee
        = on_employee() ? tables_->read_employee(cprac()) : std::nullopt;
    if (employee) {
        ctx_ = calculation::nacti2(rates_, *employee, parts, std::max(0, selected_part(parts)));
        ok_ano_ = tables_->read_payslip(employee->cprac).has_value();
    } else {
        ctx_ = Context {};
        ctx_.rates = rates_;
        ok_ano_ = false;
    }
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

void pvypocet::set_state(State state)
{
    state_ = state;
    Refresh();
}

void pvypocet::Refresh()
{
    Cnt1->set_readonly(state_ != State::entry);
    Cnt2->set_readonly(!(state_ == State::entry && insurance_open(entry_)));
    frm9_prazdny::Refresh();
    apply_controls();
}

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
    for (QWidget* w : QList<QWidget*> { Cmd_vypocet_mzda, Cmd3, Cmd_nepritomnost })
        w->setEnabled(browse && right);
    Cmdclose1->setEnabled(state_ != State::review);
    Grd2->setEnabled(browse);
    Cmdnew->setEnabled(browse && right);
    Cmdedit->setEnabled(browse && right);
    Cmddelete->setEnabled(browse && right);
    Cmdok->setEnabled(entry && ok_enabled_);
    Cmdstorno->setEnabled(entry);
    Cmdpriplatky->setEnabled(entry && supplements_enabled_);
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

void pvypocet::set_page_title(int page)
{
    (page == review_page ? Lbnazev4 : Lbnazev5)->setText(payslip_title(ctx_));
    if (page == payslip_page) {
        // Page 5 shows the payslip of the employee the list stands on.
        shown_payslip_ = on_employee() ? tables_->read_payslip(cprac()) : std::nullopt;
        Page5->items->refresh();
    }
}

// --- "Výpočet mzdy", "Vym. mzdy", "Nepřítomnost" -------------------------------------------------

void pvypocet::Cmd_vypocet_mzda_Click()
{
    if (state_ != State::browse || !may_change())
        return;
    novyvypocet_ = true;
    if (!on_employee()) {
        show_message(nothing_to_compute_message());
        novyvypocet_ = false;
        Grd1->setFocus(Qt::OtherFocusReason);
        return;
    }
    rr_ = kmen_.recno();
    nacti1();
    MessagePortAdapter port(context_.messages);
    const bool roh_poz = !context_.locate_file(QStringLiteral("roh.poz")).isEmpty();
    const std::int64_t part = cprap_.eof() || cprap_.bof() ? 0 : cprap_.recno();
    const TableRun run = tables_->calculate_employee(settings_, cprac(), part, roh_poz, port);
    kmen_.go_to(rr_);
    if (part > 0)
        cprap_.go_to(part);
    nacti2();
    if (run.result.outcome != RunOutcome::Computed || !run.stored.ok) {
        novyvypocet_ = false;
        refreshq();
        Grd1->setFocus(Qt::OtherFocusReason);
        return;
    }
    review_ = std::make_unique<PayslipReview>(
        *tables_, run.result.calc, run.result.calc.ptrv, context_.globals.gloprkiv, *port_);
    set_page_title(review_page);
    Pgf1->setCurrentIndex(review_page);
    set_state(State::review);
    refresh_review();
    if (EntryBox* first = Page4->items->box(QStringLiteral("podilhv")))
        first->setFocus(Qt::OtherFocusReason);
}

void pvypocet::review_ok()
{
    if (state_ != State::review)
        return;
    if (review_ && !review_->end())
        return;
    review_.reset();
    novyvypocet_ = false;
    nacti2();
    Pgf1->setCurrentIndex(list_page);
    set_state(State::browse);
    Grd1->setFocus(Qt::OtherFocusReason);
}

void pvypocet::Cmd3_Click()
{
    if (state_ != State::browse || !may_change())
        return;
    if (context_.messages.confirm_destructive(QStringLiteral("Opravdu smazat výplatní lístek  ?"),
            hlaseni, kiv::common::MessageIcon::stop)
        && on_employee()) {
        if (const auto refusal = drop_payslip(*session(), cprac())) {
            show_message(*refusal);
        } else {
            // The parts stay as the template of the next input, their amounts zeroed.
            const std::int64_t back = kmen_.recno();
            bool changed = false;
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
    resync();
    Grd2->setFocus(Qt::OtherFocusReason);
    Grd1->setFocus(Qt::OtherFocusReason);
}

void pvypocet::Cmd_nepritomnost_Click()
{
    if (state_ != State::browse || !may_change() || !on_employee())
        return;
    const std::vector<Part> parts = parts_of_employee();
    if (const auto refusal = absence_form_refusal(parts)) {
        show_message(*refusal);
        return;
    }
    kiv::inputs::forms::open_pnemoc(context_, cprac());
}

// --- the supplements window and the payslip page -------------------------------------------------

void pvypocet::Cmd1_Click()
{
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
    kmen_.clear_filter();
    release();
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
    entry_.ctx = calculation::nacti2(rates_, employee, parts, std::max(0, selected_part(parts)));
    if (warn_children)
        for (const Message& m : children_reaching_18(
                 read_dependants(*session(), employee.cprac), *period, context_.clock.today()))
            show_message(m);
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

void pvypocet::refuse_entry()
{
    entry_.novy1 = false;
    resync();
}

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
    ok_enabled_ = true;
    supplements_enabled_ = true;
    enter_entry();
    Txtstrd->setFocus(Qt::OtherFocusReason);
}

void pvypocet::kind_chosen(int item)
{
    if (state_ != State::entry || item < 0 || item >= part_kind_items().size())
        return;
    const auto note = choose_kind(entry_, part_kind_items()[item]);
    if (note)
        show_message(*note);
    after_rule();
}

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
    if (!entry_.novy1 && cprap_.recno() != rrr_ && !cprap_.go_to(rrr_)) {
        show_message({ QStringLiteral("Část pracovního poměru mezitím vymazal jiný uživatel. "
                                      "Zadejte ji prosím znovu tlačítkem Nový."),
            MessageIcon::Stop });
    } else {
        // The payslip goes with the store of the part, in one transaction: no other clerk's
        // calculation from the parts before this change can slip in between.
        std::optional<Message> refusal;
        const bool done = guarded([&] {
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
            cprap_.revert_all();
            return;
        }
        if (refusal) {
            // Nothing stored: the entry goes on, the clerk may try again.
            show_message(*refusal);
            return;
        }
    }
    std::int64_t at = 0;
    if (!cprap_.eof() && !cprap_.bof() && cprap_.recno() > 0)
        at = cprap_.recno();
    entry_.novy1 = false;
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
    const int page = calculation::supplement_page(entry_.part.typpp);
    Page2->set_names(rates_.text);
    if (page == 2) {
        // The hours of the supplements start from zero at the first visit of each entry.
        if (priplatek_novy_) {
            priplatek_novy_ = false;
            supplement_hours_ = {};
        }
        Pgf1->setCurrentIndex(main_supplements_page);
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

void pvypocet::supplements_page_ok()
{
    Pgf1->setCurrentIndex(list_page);
    after_rule();
    Cnt2->set_readonly(true);
    Cnt2->Refresh();
    if (Cmdok->isEnabled())
        Cmdok->setFocus(Qt::OtherFocusReason);
}

// --- opening -------------------------------------------------------------------------------------

libs::BaseForm* open_pvypocet(common::AppContext& context)
{
    if (!context.session || !kiv::inputs::month13_guard(*context.session, context.messages))
        return nullptr;
    auto* form = new pvypocet(context);
    libs::open_work_form_without_close_box(form);
    return form;
}

} // namespace kiv::calculation::forms
