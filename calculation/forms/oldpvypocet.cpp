/*
 * Browses the archived payslips and parts of employment of one chosen period without editing them.
 * The employee table leads: relations on `cprac` carry its row to both archive tables, whose
 * filters keep them to the period in `vos_`. The boxes hold copied text, so after a move or a
 * change of period nacti2() must fill the part boxes and refresh_payslip() the payslip boxes. The
 * list and the payslip are two pages of one frame, and the supplements appear in a window of their
 * own.
 */
#include "calculation/forms/oldpvypocet.h"

#include "calculation/core/archive_browser.h"
#include "calculation/forms/screen_widgets.h"
#include "common/app_context.h"
#include "common/format.h"
#include "common/message_port.h"
#include "inputs/core/month13_guard.h"
#include "libs/form_context.h"
#include "libs/work_area.h"
#include "personnel/core/settings_store.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QTabBar>
#include <QVBoxLayout>

namespace kiv::calculation::forms {

using kiv::decimal::Decimal;

namespace {

const QString hlaseni = QStringLiteral("Hlášení");

libs::txt* read_only_box(QWidget* parent)
{
    auto* box = new libs::txt(parent);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return box;
}

// A stored value as the boxes show it: numbers with their two decimals, texts trimmed; an
// empty row shows nothing.
QString shown(const db::Value& v, bool on_row)
{
    // Off a row the value passed in is ignored, so callers may hand over whatever the cursor gives
    // there.
    if (!on_row)
        return QString();
    if (v.kind() == db::Value::Kind::text)
        return v.text().trimmed();
    return kiv::common::format_number(v.number(), 2);
}

} // namespace

// The order of the steps matters. The tables are opened, ordered and related before build() binds
// the grids to them, and build() creates the period list, the boxes and the supplement window that
// the rest of the constructor uses.
oldpvypocet::oldpvypocet(common::AppContext& context, QWidget* parent)
    : frm9_prazdny(parent)
    , context_(context)
{
    setObjectName(QStringLiteral("oldpvypocet"));
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    kmen_ = open_table(QStringLiteral("kmen"));
    archpvl_ = open_table(QStringLiteral("archpvl"));
    archcpp_ = open_table(QStringLiteral("archcpp"));
    archpvl_.set_order(QStringLiteral("cprac"));
    archcpp_.set_order(QStringLiteral("cprac"));
    kmen_.relate(archpvl_, QStringLiteral("cprac"), QStringLiteral("cprac"));
    kmen_.relate(archcpp_, QStringLiteral("cprac"), QStringLiteral("cprac"));
    build();

    auto* set = new libs::frs(this);
    set->add(this);
    set->add(Frmpriplatek1);

    kmen_.first();
    set_period(latest_archived_period(*session()));
    Cbo1->clear();
    for (const QString& vo : archived_periods(*session()))
        Cbo1->addItem(vo);
    // The list starts with nothing selected although the latest archived period is already in
    // force; the window caption names that period.
    Cbo1->setCurrentIndex(-1);
    nacti2();
    refresh_payslip();
    Pgf1->setCurrentIndex(list_page);
}

oldpvypocet::~oldpvypocet()
{
    // The grids are child widgets, deleted by the base class only after this class's own members
    // are gone, so their timed refresh is switched off while the cursors still exist.
    Grd1->set_refresh_seconds(0);
    Grd2->set_refresh_seconds(0);
}

void oldpvypocet::build()
{
    auto* layout = new QVBoxLayout(content());
    layout->setContentsMargins(0, 0, 0, 0);

    auto* top = new QHBoxLayout;
    Cmdtop1 = new libs::cmdtop(content());
    Cmdtop1->setObjectName(QStringLiteral("Cmdtop1"));
    Cmdskipminus1 = new libs::cmdskipminus(content());
    Cmdskipminus1->setObjectName(QStringLiteral("Cmdskipminus1"));
    Cmdskipplus1 = new libs::cmdskipplus(content());
    Cmdskipplus1->setObjectName(QStringLiteral("Cmdskipplus1"));
    Cmdbottom1 = new libs::cmdbottom(content());
    Cmdbottom1->setObjectName(QStringLiteral("Cmdbottom1"));
    for (libs::PictureButton* b :
        QList<libs::PictureButton*> { Cmdtop1, Cmdskipminus1, Cmdskipplus1, Cmdbottom1 }) {
        top->addWidget(b);
        // `b` is captured by value, so each handler passes its own button to navigate(), which
        // tells the four moves apart by it.
        b->set_click([this, b] { navigate(b); });
    }
    top->addWidget(new libs::lbl(QStringLiteral("Výběr období"), content()));
    Cbo1 = new libs::cbo(content());
    Cbo1->setObjectName(QStringLiteral("Cbo1"));
    top->addWidget(Cbo1);
    // `activated` is emitted only for a choice of the user, so filling the list and setting its
    // index in the constructor do not switch the period.
    connect(Cbo1, &QComboBox::activated, this, [this](int item) { choose_period(item); });
    top->addStretch(1);
    layout->addLayout(top);

    Pgf1 = new libs::pgf(content());
    Pgf1->setObjectName(QStringLiteral("Pgf1"));
    // Without tabs the page changes only through code: Cmd2 opens the payslip and its OK button
    // returns to the list.
    Pgf1->tabBar()->hide();
    layout->addWidget(Pgf1, 1);

    // The list page: employees, their archived parts and the part area.
    libs::pag* list = Pgf1->add_page(QStringLiteral("Page1"));
    auto* list_layout = new QVBoxLayout(list);
    Grd1 = new libs::grd(list);
    Grd1->setObjectName(QStringLiteral("Grd1"));
    Grd1->set_cursor(kmen_,
        { { QStringLiteral("cprac"), QStringLiteral("P.č.") },
            { QStringLiteral("jmeno"), QStringLiteral("Jméno") },
            { QStringLiteral("rjmeno"), QStringLiteral("Rod.jméno") },
            { QStringLiteral("prijmeni"), QStringLiteral("Příjmení") },
            { QStringLiteral("svatek"), QStringLiteral("Svátek") },
            { QStringLiteral("trv_ulice"), QStringLiteral("Ulice") },
            { QStringLiteral("trv_cpop"), QStringLiteral("Popc") },
            { QStringLiteral("trv_mesto"), QStringLiteral("Město") },
            { QStringLiteral("trv_psc"), QStringLiteral("Psč") } });
    Grd1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grd1->setMinimumHeight(160);
    connect(Grd1, &libs::grd::AfterRowColChange, this, [this] {
        nacti2();
        refresh_payslip();
    });
    list_layout->addWidget(Grd1, 1);

    auto* row = new QHBoxLayout;
    list_layout->addLayout(row, 1);
    Grd2 = new libs::grd(list);
    Grd2->setObjectName(QStringLiteral("Grd2"));
    Grd2->set_cursor(archcpp_, part_columns());
    Grd2->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The payslip title also takes `strd` from the part row. It is not rebuilt here, because
    // Cmd2_Click() refreshes it before the payslip page is shown.
    connect(Grd2, &libs::grd::AfterRowColChange, this, [this] { nacti2(); });
    row->addWidget(Grd2, 1);

    auto* area = new QGroupBox(list);
    area->setObjectName(QStringLiteral("Cnt1"));
    auto* grid = new QGridLayout(area);
    grid->addWidget(new libs::lbl(QStringLiteral("Typ pracovního poměru"), area), 0, 0);
    Cbokind = new libs::cbo(area);
    Cbokind->setObjectName(QStringLiteral("Cbokind"));
    Cbokind->setEnabled(false);
    Cbokind->setCurrentIndex(-1);
    grid->addWidget(Cbokind, 0, 1);
    // Two columns of boxes, so the screen fits one of 768 rows; the Tab key keeps their order.
    const int per_column = int(archive_part_boxes().size() + 2 + 1) / 2;
    // Cell 0 belongs to Cbokind and the last cell to Lblpm; they are the 2 in `per_column`, and
    // the 1 rounds up. With 15 boxes a column holds (15 + 3) / 2 = 9 cells, so the box with `at` 9
    // goes to row 0 of the second pair of grid columns, its caption in column 2 and its value in
    // column 3.
    int at = 1;
    for (const ArchivePartBox& b : archive_part_boxes()) {
        libs::txt* box = read_only_box(area);
        box->setObjectName(QStringLiteral("Txt") + b.field);
        const int column = (at / per_column) * 2;
        grid->addWidget(new libs::lbl(b.caption, area), at % per_column, column);
        grid->addWidget(box, at % per_column, column + 1);
        part_boxes_.emplace_back(b.field, box);
        ++at;
    }
    Lblpm = new ClickLabel(QStringLiteral("P.M."), area, [this] { pm_clicked(); });
    Lblpm->setObjectName(QStringLiteral("Lblpm"));
    Lblpm->setToolTip(QStringLiteral("Zadání podílové mzdy"));
    grid->addWidget(Lblpm, at % per_column, (at / per_column) * 2);
    row->addWidget(area);

    // The payslip page.
    libs::pag* page = Pgf1->add_page(QStringLiteral("Page2"));
    auto* page_layout = new QVBoxLayout(page);
    Lbnazev = new libs::lbl(page);
    Lbnazev->setObjectName(QStringLiteral("Lbnazev"));
    page_layout->addWidget(Lbnazev);
    auto* columns = new QHBoxLayout;
    page_layout->addLayout(columns, 1);
    // Runs on through all sections without restarting. refresh_payslip() and payslip_box() count
    // the same list in the same order to find a box again, so the three loops must stay alike.
    int index = 0;
    for (const ArchiveSection& section : archive_payslip_sections()) {
        auto* group = new QGroupBox(section.title, page);
        auto* g = new QGridLayout(group);
        // A long section goes on in a second column, so the page fits a screen of 768 rows.
        const int count = int(section.boxes.size());
        // A section of 16 boxes stays in one column; one of 21 gets 11 rows, and its box 11 starts
        // the second column at row 0. An empty section gives 0, which is harmless because the loop
        // that divides by it does not run.
        const int per_column = count > 16 ? (count + 1) / 2 : count;
        int r = 0;
        for (const ArchiveBox& b : section.boxes) {
            libs::txt* box = read_only_box(group);
            box->setObjectName(QStringLiteral("Txtarch%1").arg(index));
            if (!b.tooltip.isEmpty())
                box->setToolTip(b.tooltip);
            auto* caption = new libs::lbl(b.caption, group);
            caption->setToolTip(b.tooltip);
            g->addWidget(caption, r % per_column, (r / per_column) * 2);
            g->addWidget(box, r % per_column, (r / per_column) * 2 + 1);
            payslip_boxes_.emplace_back(index, box);
            ++index;
            ++r;
        }
        // The free height goes to the first row below the boxes, which keeps them together at the
        // top of the group.
        g->setRowStretch(std::min(r, per_column), 1);
        columns->addWidget(group);
    }
    Cmdpayslipok = named_button(QStringLiteral("OK"), "Cmdpayslipok", page);
    page_layout->addWidget(Cmdpayslipok, 0, Qt::AlignRight);
    connect(Cmdpayslipok, &QPushButton::clicked, this, [this] { payslip_ok(); });

    Cmd1 = named_button(QStringLiteral("Zobrazit příplatky"), "Cmd1", this,
        QStringLiteral("Zobrazí formulář s příplatky pokud je vypočtena mzda"));
    Cmd2 = named_button(QStringLiteral("Zobrazit vypočtenou mzdu"), "Cmd2", this,
        QStringLiteral("Zobrazí formulář s vypočtenou mzdou"));
    button_row()->insertWidget(0, Cmd1);
    button_row()->insertWidget(1, Cmd2);
    connect(Cmd1, &QPushButton::clicked, this, [this] { Cmd1_Click(); });
    connect(Cmd2, &QPushButton::clicked, this, [this] { Cmd2_Click(); });
    Cmdclose1->set_click([this] { Cmdclose1_Click(); });

    Frmpriplatek1 = new Frmpriplatek(this, [this] { supplements_ok(); });
    // The browser's boxes take no focus, those of the window as well.
    for (libs::txt* box : Frmpriplatek1->amounts)
        box->setFocusPolicy(Qt::NoFocus);
    Frmpriplatek1->hide();
}

// Restricts only the archive tables. The employee list stays whole, so a person without a payslip
// or part in the period can still be selected. The boxes are not touched here; the caller fills
// them afterwards.
void oldpvypocet::set_period(const QString& vos)
{
    vos_ = vos;
    setWindowTitle(archive_caption(vos_));
    archpvl_.set_filter(QStringLiteral("trim(vo) = ?"), { vos_ });
    archcpp_.set_filter(QStringLiteral("trim(vo) = ?"), { vos_ });
}

void oldpvypocet::choose_period(int item)
{
    if (item < 0 || item >= Cbo1->count())
        return;
    set_period(Cbo1->itemText(item));
    // The filters are already those of the new period when the employee table moves, so the
    // related archive rows are sought in that period. The employee selected before is not kept.
    kmen_.first();
    nacti2();
    refresh_payslip();
    refreshq();
    Grd1->focus_first_column();
}

void oldpvypocet::navigate(libs::PictureButton* button)
{
    libs::move_by_button(button, kmen_, context_.messages);
    nacti2();
    refresh_payslip();
    refreshq();
    Grd1->setFocus(Qt::OtherFocusReason);
}

// When the employee has no archived part in the period, the boxes are emptied, so the values of
// the previous employee do not remain on the screen.
void oldpvypocet::nacti2()
{
    const bool on_part = !archcpp_.eof() && !archcpp_.bof();
    for (const auto& [field, box] : part_boxes_)
        box->setText(shown(archcpp_.value(field), on_part));
}

// A missing employee gives an empty name and the number 0, a missing part an empty `strd`; the
// period is passed in any case.
QString oldpvypocet::title() const
{
    const bool on_employee = !kmen_.eof() && !kmen_.bof();
    const QString name = on_employee
        ? kmen_.text(u"jmeno").trimmed() + u' ' + kmen_.text(u"prijmeni").trimmed()
        : QString();
    const bool on_part = !archcpp_.eof() && !archcpp_.bof();
    return archive_payslip_title(vos_, name, on_employee ? kmen_.integer(u"cprac") : 0,
        on_part ? archcpp_.text(u"strd") : QString());
}

void oldpvypocet::refresh_payslip()
{
    Lbnazev->setText(title());
    const bool on_payslip = !archpvl_.eof() && !archpvl_.bof();
    // A flat list, so that the index stored with a box finds its description. It keeps pointers
    // into the sections, so archive_payslip_sections() must hand out a lasting list and not a
    // temporary one.
    std::vector<const ArchiveBox*> boxes;
    for (const ArchiveSection& section : archive_payslip_sections())
        for (const ArchiveBox& b : section.boxes)
            boxes.push_back(&b);
    for (const auto& [index, box] : payslip_boxes_) {
        const ArchiveBox& b = *boxes[size_t(index)];
        if (!on_payslip) {
            // The sums of several fields are computed, so they show 0 without a payslip.
            box->setText(
                b.fields.size() > 1 ? kiv::common::format_number(Decimal(), 2) : QString());
            continue;
        }
        box->setText(kiv::common::format_number(
            archive_box_value(
                b, [this](const QString& field) { return archpvl_.value(field).number(); }),
            2));
    }
}

// Names, archive fields and window rows belong together by position: the third supplement takes
// its name from `ulice` and its amount from `auto`. The names come from the present settings and
// the amounts from the archive, so a supplement renamed since then shows its new name beside the
// old amount.
void oldpvypocet::show_supplements()
{
    const kiv::personnel::Settings settings = kiv::personnel::read_settings(*session());
    const auto& p2 = settings.row_p2;
    const std::array<QString, 7> names
        = { p2.banka, p2.tiskarna, p2.ulice, p2.posta, p2.text5, p2.text6, p2.text7 };
    static const std::array<const char16_t*, 7> fields
        = { u"sone", u"pohot", u"auto", u"pripost", u"pripl5", u"pripl6", u"pripl7" };
    const bool on_payslip = !archpvl_.eof() && !archpvl_.bof();
    for (size_t n = 0; n < 7; ++n) {
        Frmpriplatek1->names[n]->setText(names[n].trimmed());
        Frmpriplatek1->amounts[n]->setText(
            shown(archpvl_.value(QString::fromUtf16(fields[n])), on_payslip));
    }
}

// The supplement window is filled only here, from the payslip current at the click.
void oldpvypocet::Cmd1_Click()
{
    show_supplements();
    nacti2();
    Frmpriplatek1->show();
    Frmpriplatek1->raise();
}

void oldpvypocet::supplements_ok()
{
    nacti2();
    Frmpriplatek1->hide();
}

void oldpvypocet::Cmd2_Click()
{
    // Needed even if the employee has not changed, since a move among his parts alters the title.
    refresh_payslip();
    Pgf1->setCurrentIndex(payslip_page);
}

void oldpvypocet::payslip_ok()
{
    Pgf1->setCurrentIndex(list_page);
    Grd1->setFocus(Qt::OtherFocusReason);
}

// The share wage cannot be entered in this browser, so a click on the label only tells the user
// that it is available in editing.
void oldpvypocet::pm_clicked()
{
    context_.messages.message(
        QStringLiteral("Přístupné jen v editaci"), hlaseni, common::MessageIcon::information);
}

void oldpvypocet::Cmdclose1_Click()
{
    archpvl_.clear_filter();
    archcpp_.clear_filter();
    release();
}

void oldpvypocet::Refresh()
{
    frm9_prazdny::Refresh();
    // The payslip boxes are not bound to the cursor, so they are filled again after the base class
    // has refreshed.
    refresh_payslip();
}

// Counts through the sections as build() did. Where several sections use the same caption, the
// first one wins; an unknown caption gives nullptr.
libs::txt* oldpvypocet::payslip_box(const QString& caption) const
{
    int index = 0;
    for (const ArchiveSection& section : archive_payslip_sections())
        for (const ArchiveBox& b : section.boxes) {
            if (b.caption == caption)
                for (const auto& [i, box] : payslip_boxes_)
                    if (i == index)
                        return box;
            ++index;
        }
    return nullptr;
}

// The field name must match the one in archive_part_boxes() exactly, including case; otherwise the
// result is nullptr.
libs::txt* oldpvypocet::part_box(const QString& field) const
{
    for (const auto& [f, box] : part_boxes_)
        if (f == field)
            return box;
    return nullptr;
}

libs::BaseForm* open_oldpvypocet(common::AppContext& context)
{
    // The session is tested first because the guard receives it dereferenced. Without a session,
    // or when the guard refuses, no form is created and the caller gets nullptr.
    if (!context.session || !kiv::inputs::month13_guard(*context.session, context.messages))
        return nullptr;
    auto* form = new oldpvypocet(context);
    libs::open_work_form_without_close_box(form);
    return form;
}

} // namespace kiv::calculation::forms
