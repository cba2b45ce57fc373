/*
 * Keeps the payroll sheets of a month range in memory as sheets_ and shows the one at row
 * current_. A choice in Cbodo starts the work: pick_do checks the range, vytvor builds the rows
 * and nacti fills the boxes and labels. Navigation and find only move current_ within the rows
 * already built and call nacti again, so every change of row must be followed by that call. A
 * current_ of -1 means there is no sheet, and nacti then shows blanks. The buttons stay disabled
 * until the first build has succeeded.
 */
#include "prints/forms/mzlist_sumar.h"

#include "common/app_context.h"
#include "common/format.h"
#include "common/message_port.h"
#include "inputs/core/month13_guard.h"
#include "libs/work_area.h"
#include "platform/decimal/decimal.h"
#include "platform/report/result_set_source.h"
#include "prints/core/range.h"
#include "prints/core/summary_sheets.h"
#include "libs/report_output/print_report.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace kiv::prints::forms {

namespace {

const QString title = QStringLiteral("Hlášení");

// Serves both the supplement names, aligned left, and the sums, aligned right by default. Without
// a focus policy the Tab key passes over these boxes.
libs::txt* read_only_box(QWidget* parent, Qt::Alignment alignment = Qt::AlignRight)
{
    auto* box = new libs::txt(parent);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    box->setAlignment(alignment | Qt::AlignVCenter);
    return box;
}

} // namespace

mzlist_sumar::mzlist_sumar(common::AppContext& context, QWidget* parent)
    : frm9_prazdny(parent)
    , context_(context)
{
    setObjectName(QStringLiteral("mzlist_sumar"));
    setWindowTitle(summary_title);
    // Must be read before the grid is laid out below, because the name boxes are filled from
    // texts_ once, here in the constructor. The print takes the same texts.
    texts_ = sheet_supplement_names(*context_.session);
    auto* layout = new QVBoxLayout(content());

    auto* range = new QHBoxLayout;
    range->addWidget(new libs::lbl(QStringLiteral("Výběr měsíce"), content()));
    range->addWidget(new libs::lbl(QStringLiteral("Od"), content()));
    Cbood = new libs::cbo(content());
    Cbood->setObjectName(QStringLiteral("Cbood"));
    range->addWidget(Cbood);
    range->addWidget(new libs::lbl(QStringLiteral("Do"), content()));
    Cbodo = new libs::cbo(content());
    Cbodo->setObjectName(QStringLiteral("Cbodo"));
    range->addWidget(Cbodo);
    const QStringList periods = archived_periods(*context_.session);
    for (libs::cbo* box : { Cbood, Cbodo }) {
        box->addItems(periods);
        // Starts with no month chosen, so od_ and po_ stay empty until the user picks one.
        box->setCurrentIndex(-1);
    }
    connect(Cbood, &libs::cbo::Valid, this, [this] { od_ = Cbood->currentText().trimmed(); });
    // The two boxes differ: Od only stores its month, while Do also checks the range and builds
    // the sheets. After a change of Od the sheets are rebuilt by the next choice in Do.
    connect(Cbodo, &libs::cbo::Valid, this, [this] { pick_do(); });
    range->addStretch(1);
    layout->addLayout(range);

    auto* labels = new QHBoxLayout;
    Lbljmeno = new libs::lbl(QString(), content());
    Lbljmeno->setObjectName(QStringLiteral("Lbljmeno"));
    Lblcprac = new libs::lbl(QString(), content());
    Lblcprac->setObjectName(QStringLiteral("Lblcprac"));
    Lblstr = new libs::lbl(QString(), content());
    Lblstr->setObjectName(QStringLiteral("Lblstr"));
    labels->addWidget(Lbljmeno, 2);
    labels->addWidget(Lblcprac, 1);
    labels->addWidget(Lblstr, 1);
    layout->addLayout(labels);

    // The items in two columns; a supplement shows its name beside its sum.
    auto* grid = new QGridLayout;
    const auto& items = sheet_items();
    // Rounds up, so an odd item goes to the left half. With 5 items rows is 3: items 0 to 2 fill
    // the left half, and item 3 gets row 0 and grid column 2, with its sum in column 3.
    const int rows = int(items.size() + 1) / 2;
    for (int i = 0; i < int(items.size()); ++i) {
        const SheetItem& it = items[size_t(i)];
        const int row = i % rows;
        const int col = (i / rows) * 2;
        // A supplement number counts from 1 and texts_ from 0, so supplement 1 takes texts_[0]. A
        // supplement number may not exceed 7, the size of the array. Items with 0 have a fixed
        // caption.
        if (it.supplement > 0) {
            auto* name = read_only_box(content(), Qt::AlignLeft);
            name->setObjectName(QStringLiteral("Txttext%1").arg(it.supplement));
            name->setText(texts_[size_t(it.supplement - 1)]);
            grid->addWidget(name, row, col);
        } else {
            grid->addWidget(new libs::lbl(it.caption, content()), row, col);
        }
        auto* box = read_only_box(content());
        box->setObjectName(QStringLiteral("Txt") + it.column);
        // The key is the column name in the sheet rows; nacti uses it to read the value for this
        // box, so it must match a column of the built set.
        items_.insert(it.column, box);
        grid->addWidget(box, row, col + 1);
    }
    layout->addLayout(grid);
    layout->addStretch(1);

    Cmdfind1 = new libs::cmdfind(this);
    Cmdfind1->setObjectName(QStringLiteral("Cmdfind1"));
    Cmdfind1->set_click([this] { Cmdfind1_Click(); });
    Cmdprint1 = new libs::cmdprint(this);
    Cmdprint1->setObjectName(QStringLiteral("Cmdprint1"));
    Cmdprint1->set_click([this] { Cmdprint1_Click(); });
    Cmdtop1 = new libs::cmdtop(this);
    Cmdtop1->setObjectName(QStringLiteral("Cmdtop1"));
    Cmdskipminus1 = new libs::cmdskipminus(this);
    Cmdskipminus1->setObjectName(QStringLiteral("Cmdskipminus1"));
    Cmdskipplus1 = new libs::cmdskipplus(this);
    Cmdskipplus1->setObjectName(QStringLiteral("Cmdskipplus1"));
    Cmdbottom1 = new libs::cmdbottom(this);
    Cmdbottom1->setObjectName(QStringLiteral("Cmdbottom1"));
    int at = 0;
    // The rising index keeps the buttons in the listed order, ahead of whatever the button row
    // already holds.
    for (libs::PictureButton* b : QList<libs::PictureButton*> {
             Cmdfind1, Cmdprint1, Cmdtop1, Cmdskipminus1, Cmdskipplus1, Cmdbottom1 })
        button_row()->insertWidget(at++, b);
    // The four movement buttons share one handler, which tells them apart by the pointer it is
    // given.
    for (libs::PictureButton* b :
        QList<libs::PictureButton*> { Cmdtop1, Cmdskipminus1, Cmdskipplus1, Cmdbottom1 })
        b->set_click([this, b] { navigate(b); });
    enable_buttons(false);
}

void mzlist_sumar::enable_buttons(bool on)
{
    for (QWidget* b :
        QList<QWidget*> { Cmdfind1, Cmdprint1, Cmdtop1, Cmdskipminus1, Cmdskipplus1, Cmdbottom1 })
        b->setEnabled(on);
}

void mzlist_sumar::pick_do()
{
    // Stored before the check, because the check and the build both read the members.
    po_ = Cbodo->currentText().trimmed();
    if (const auto refusal = sheet_range_refusal(od_, po_)) {
        context_.messages.message(*refusal, title, common::MessageIcon::information);
        return;
    }
    vytvor();
}

void mzlist_sumar::vytvor()
{
    // Built into a local first: when the build throws, the sheets on display, their row and the
    // button states remain as they were.
    kiv::db::ResultSet built;
    try {
        built = build_summary_sheets(*context_.session, od_, po_);
    } catch (...) {
        context_.errors.handle_current_exception(QStringLiteral("mzlist_sumar.vytvor"));
        return;
    }
    enable_buttons(true);
    sheets_ = std::move(built);
    // An empty result is no error: current_ becomes -1, which nacti shows as blank boxes, and the
    // buttons are enabled all the same.
    current_ = sheets_.row_count() > 0 ? 0 : -1;
    nacti();
}

void mzlist_sumar::nacti()
{
    // Guards every read below. The value helper is called only in the branch taken when on_row is
    // true, so no row is read from an empty set.
    const bool on_row = current_ >= 0 && current_ < sheets_.row_count();
    auto value = [&](const QString& column) {
        return sheets_.value(current_, sheets_.column_index(column));
    };
    for (auto it = items_.cbegin(); it != items_.cend(); ++it)
        it.value()->setText(
            on_row ? common::format_number(value(it.key()).number(), 2) : QString());
    Lbljmeno->setText(QStringLiteral("Jméno: ")
        + (on_row ? value(QStringLiteral("jmeno")).text().trimmed() : QString()));
    Lblcprac->setText(QStringLiteral("Č.zaměst.: ")
        + (on_row ? QString::number(value(QStringLiteral("cprac")).integer()) : QString()));
    Lblstr->setText(QStringLiteral("STR: ")
        + (on_row ? value(QStringLiteral("str")).text().trimmed() : QString()));
}

void mzlist_sumar::navigate(const libs::PictureButton* button)
{
    const int row
        = libs::list_move_by_button(button, current_, sheets_.row_count(), context_.messages);
    // A negative row means there is nowhere to move. The same row needs no refresh, so the display
    // is left alone in both cases.
    if (row < 0 || row == current_)
        return;
    current_ = row;
    nacti();
}

void mzlist_sumar::Cmdfind1_Click()
{
    const QString typed = context_.messages.input_box({ find_prompt, find_title, QString() });
    // Input of blanks only counts as empty and leaves the current sheet in place.
    if (typed.trimmed().isEmpty()) {
        context_.messages.message(nothing_to_find, title, common::MessageIcon::information);
        return;
    }
    const int row = find_sheet(sheets_, typed);
    if (row < 0) {
        context_.messages.message(no_such_sheet(typed), title, common::MessageIcon::information);
        // A failed search does not keep the old position: it goes to the first sheet, or to -1
        // when there are none.
        current_ = sheets_.row_count() > 0 ? 0 : -1;
    } else {
        current_ = row;
    }
    nacti();
}

void mzlist_sumar::Cmdprint1_Click()
{
    const int remembered = current_;
    // Only an explicit yes limits the print to the sheet on display; with any other answer all
    // sheets go to the report.
    const bool only_current = context_.messages.message(print_question, title,
                                  common::MessageIcon::information, common::MessageButtons::yes_no)
        == common::MessageAnswer::yes;
    const kiv::db::ResultSet printed = sheets_to_print(sheets_, current_, only_current);
    kiv::report::ResultSetSource rows(printed);
    // The headings take the range from od_ and po_ and the supplement names from texts_, the same
    // names the form shows.
    report_output::PrintContext output { this, sheet_variables(od_, po_, texts_), {} };
    report_output::print_report(
        output, rows, summary_layout, QString(), report_output::ReportOffer::paper_only);
    // Printing leaves the user on the sheet that was shown before, and nacti draws it again.
    current_ = remembered;
    nacti();
}

libs::BaseForm* open_mzlist_sumar(common::AppContext& context)
{
    // The session is tested first, since the guard and the form's constructor both dereference it.
    // Null is returned when it is missing or the guard refuses.
    if (!context.session || !kiv::inputs::month13_guard(*context.session, context.messages))
        return nullptr;
    auto* form = new mzlist_sumar(context);
    libs::open_work_form(form);
    return form;
}

} // namespace kiv::prints::forms
