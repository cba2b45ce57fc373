/*
 * Shows the current payroll period and the month rows, and lets a user with the right change them.
 * The constructor reads the settings once into original_ and copies them to edited_; the grid's
 * model holds a reference to edited_, so a cell edit lands there directly. set_editing() opens and
 * locks the box and the grid together. Nothing reaches the database before store(), which hands
 * over both copies and the typed period, so that a change can be told from a value left alone.
 * store() works once per form, whichever way the form is closed.
 */
#include "personnel/forms/mkalendar.h"

#include "common/app_context.h"
#include "common/message_port.h"
#include "libs/form_context.h"
#include "libs/work_area.h"
#include "personnel/core/period.h"
#include "personnel/core/settings_edits.h"
#include "personnel/core/settings_store.h"
#include "personnel/forms/settings_save.h"
#include "platform/db/session.h"

#include <QCloseEvent>
#include <QColor>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace kiv::personnel::forms {

using kiv::common::MessageIcon;

// --- MonthRowsModel -----------------------------------------------------------------------------

MonthRowsModel::MonthRowsModel(Settings& settings, QObject* parent)
    : QAbstractTableModel(parent)
    , settings_(settings)
{
    reload();
}

// months_ maps grid rows to months, and the other methods go through it. If the table holds only
// months 1, 2 and 5, grid row 2 is month 5, so a row number must not be used as a month. The reset
// bracket makes attached views drop indexes that pointed at the old rows.
void MonthRowsModel::reload()
{
    beginResetModel();
    months_.clear();
    for (int m = 1; m <= 12; ++m)
        if (settings_.has_month[m - 1])
            months_.append(m);
    endResetModel();
}

void MonthRowsModel::set_editable(bool on)
{
    // flags() reads editable_ afresh on each call; the signal over the whole grid only makes the
    // view ask again. With no months there is no valid corner index to report, hence the test.
    editable_ = on;
    if (!months_.isEmpty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, column_count - 1));
}

void MonthRowsModel::set_look(Look look)
{
    look_ = look;
    if (!months_.isEmpty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, column_count - 1));
}

// Shared by setData() and the cell editor, so that both enforce the same width. A column without
// an entry here gets 0, which lets no digit in.
int MonthRowsModel::digits(int column)
{
    switch (column) {
    case obsah1:
    case sv1:
    case sv2:
    case sv3:
        return 2;
    case obsah2:
        return 1;
    default:
        return 0;
    }
}

int MonthRowsModel::rowCount(const QModelIndex& parent) const
{
    // A table has no child rows, so a valid parent has to answer 0, here and in columnCount().
    return parent.isValid() ? 0 : int(months_.size());
}

int MonthRowsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : column_count;
}

QVariant MonthRowsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= months_.size())
        return {};
    const int month = months_[index.row()];
    const SettingsMonth& row = settings_.month_row(month);
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        switch (index.column()) {
        case klic:
            return month_klic(month);
        case obsah1:
            return row.obsah1;
        // obsah1 is kept as text, so a leading zero such as "05" is shown as stored; the other
        // columns are numbers.
        case obsah2:
            return QString::number(row.obsah2);
        case sv1:
            return QString::number(row.sv1);
        case sv2:
            return QString::number(row.sv2);
        case sv3:
            return QString::number(row.sv3);
        default:
            return {};
        }
    }
    if (role == Qt::TextAlignmentRole)
        return index.column() == klic ? int(Qt::AlignCenter)
                                      : int(Qt::AlignRight | Qt::AlignVCenter);
    if (role == Qt::BackgroundRole) {
        // While editing, the month column stays uncoloured because it cannot be edited; the stored
        // look greys every column.
        if (look_ == Look::editing && index.column() != klic)
            return QColor(255, 255, 190);
        if (look_ == Look::stored)
            return QColor(220, 220, 220);
    }
    return {};
}

bool MonthRowsModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // Asking flags() here also refuses a write that does not come from a cell editor, as long as
    // editing is off. A pending cell therefore has to be committed before set_editable(false).
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    const QString typed = value.toString().trimmed();
    const int width = digits(index.column());
    // The pattern accepts an empty text, so a cell can be cleared: obsah1 then becomes an empty
    // text and a number column 0, since toInt() of an empty text gives 0. In obsah1 "5" is stored
    // as "05", while "123" is refused for being longer than two digits.
    static const QRegularExpression all_digits(QStringLiteral("^[0-9]*$"));
    if (typed.size() > width || !all_digits.match(typed).hasMatch())
        return false;
    SettingsMonth& row = settings_.month_row(months_[index.row()]);
    switch (index.column()) {
    case obsah1:
        // Two digits, as the calendar of a year writes them.
        row.obsah1 = typed.isEmpty() ? QString() : typed.rightJustified(2, u'0');
        break;
    case obsah2:
        row.obsah2 = typed.toInt();
        break;
    case sv1:
        row.sv1 = typed.toInt();
        break;
    case sv2:
        row.sv2 = typed.toInt();
        break;
    case sv3:
        row.sv3 = typed.toInt();
        break;
    default:
        return false;
    }
    emit dataChanged(index, index);
    return true;
}

Qt::ItemFlags MonthRowsModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // The month itself is never edited.
    if (editable_ && index.column() != klic)
        f |= Qt::ItemIsEditable;
    return f;
}

QVariant MonthRowsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case klic:
        return QStringLiteral("měsíc");
    case obsah1:
        return QStringLiteral("prac.dnů");
    case obsah2:
        return QStringLiteral("plac.svátků");
    case sv1:
        return QStringLiteral("sv.1");
    case sv2:
        return QStringLiteral("sv.2");
    case sv3:
        return QStringLiteral("sv.3");
    default:
        return {};
    }
}

namespace {

// The cell editor takes only as many digits as the column holds.
class DigitsDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The limits only stop wrong keys early; setData() tests the text again. The validator is a
    // child of the editor and is deleted with it.
    QWidget* createEditor(
        QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        auto* editor = new QLineEdit(parent);
        const int digits = MonthRowsModel::digits(index.column());
        editor->setMaxLength(digits);
        editor->setValidator(new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral("[0-9]{0,%1}").arg(digits)), editor));
        editor->setAlignment(Qt::AlignRight);
        return editor;
    }
};

} // namespace

// Does nothing unless a cell is being edited. commitData() sends the text through the delegate
// into setData() and must come before closeEditor(), which takes the editor away. NoHint keeps the
// view from opening a neighbouring cell.
void MonthGrid::take_edit()
{
    if (state() != QAbstractItemView::EditingState)
        return;
    if (QWidget* editor = indexWidget(currentIndex())) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

// --- mkalendar ----------------------------------------------------------------------------------

mkalendar::mkalendar(common::AppContext& context, QWidget* parent)
    : frm9_prazdny(parent)
    , context_(context)
{
    setObjectName(QStringLiteral("mkalendar"));
    setWindowTitle(QStringLiteral("Kalendář svátků"));
    // Left only by "Konec", which stores.
    setWindowFlag(Qt::WindowCloseButtonHint, false);

    // original_ stays as read and is what store() compares against; only edited_ is changed. It
    // must be filled before the model is built on it, because the model lists its months in its
    // constructor.
    original_ = read_settings(*session());
    edited_ = original_;

    auto* layout = new QVBoxLayout(content());
    layout->setContentsMargins(0, 0, 0, 0);
    auto* period_line = new QHBoxLayout;
    Lbl1 = new libs::lbl(QStringLiteral("Aktuální výplatní období"), content());
    Lbl1->setObjectName(QStringLiteral("Lbl1"));
    Txt1 = new libs::txt(content());
    Txt1->setObjectName(QStringLiteral("Txt1"));
    Txt1->lautomaxlength = false;
    // The slash is shown, not kept; a blank may stand for a digit (" 3/2024").
    Txt1->setInputMask(QStringLiteral("00/0000"));
    Txt1->setText(original_.vo);
    Lbl1->setBuddy(Txt1);
    // Taken from the box after the mask has been applied, not from original_.vo, because later
    // comparisons use displayText(), which includes the slash.
    filled_period_ = Txt1->displayText();
    period_line->addWidget(Lbl1);
    period_line->addWidget(Txt1);
    period_line->addStretch(1);
    layout->addLayout(period_line);

    Grd1 = new MonthGrid(content());
    Grd1->setObjectName(QStringLiteral("Grd1"));
    model_ = new MonthRowsModel(edited_, Grd1);
    Grd1->setModel(model_);
    Grd1->setItemDelegate(new DigitsDelegate(Grd1));
    Grd1->setSelectionBehavior(QAbstractItemView::SelectItems);
    // All twelve months and every column in view, without scrolling.
    Grd1->resizeColumnsToContents();
    // A column is at least five digits wide, even where its heading and contents need less.
    const int least = Grd1->fontMetrics().horizontalAdvance(u'0') * 5;
    int width = Grd1->verticalHeader()->sizeHint().width() + 2 * Grd1->frameWidth();
    for (int c = 0; c < model_->columnCount(); ++c) {
        Grd1->setColumnWidth(c, std::max(Grd1->columnWidth(c), least));
        width += Grd1->columnWidth(c);
    }
    // Room is kept for twelve rows even if the table holds fewer. The scroll bars are switched off
    // below, so this minimum size is what keeps every row reachable by eye.
    Grd1->setMinimumSize(width,
        Grd1->horizontalHeader()->sizeHint().height()
            + 12 * Grd1->verticalHeader()->defaultSectionSize() + 2 * Grd1->frameWidth());
    Grd1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Grd1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    if (model_->rowCount() > 0)
        Grd1->setCurrentIndex(model_->index(0, 0));
    layout->addWidget(Grd1, 1);

    Cmdedit1 = new libs::cmdedit(this);
    Cmdedit1->setObjectName(QStringLiteral("Cmdedit1"));
    Cmdsave1 = new libs::cmdsave(this);
    Cmdsave1->setObjectName(QStringLiteral("Cmdsave1"));
    button_row()->insertWidget(0, Cmdedit1);
    button_row()->insertWidget(1, Cmdsave1);
    Cmdedit1->set_click([this] { Cmdedit1_Click(); });
    Cmdsave1->set_click([this] { Cmdsave1_Click(); });
    Cmdclose1->set_click([this] { Cmdclose1_Click(); });

    // Comes last because it touches the buttons, the box, the model and the grid, which must all
    // exist by then.
    set_editing(false);
}

// Drops the character at position 2, the slash of the mask: "03/2024" gives "032024" and " 3/2024"
// gives " 32024". The blank is left for period_from_typed() or the core to judge.
QString mkalendar::typed_period() const
{
    const QString shown = Txt1->displayText();
    return shown.left(2) + shown.mid(3);
}

void mkalendar::set_editing(bool on)
{
    editing_ = on;
    // Without gloprkiv the edit button stays disabled in both states. "Konec" is not switched
    // here, so the form can also be left in the middle of editing.
    Cmdedit1->setEnabled(!on && context_.globals.gloprkiv);
    Cmdsave1->setEnabled(on);
    Txt1->setReadOnly(!on);
    model_->set_editable(on);
    Grd1->setEditTriggers(on ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                | QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked
                             : QAbstractItemView::NoEditTriggers);
}

void mkalendar::take_pending_edit()
{
    // A cell still being typed in hands its text over.
    Grd1->take_edit();
}

void mkalendar::Cmdedit1_Click()
{
    if (!context_.globals.gloprkiv)
        return;
    set_editing(true);
    model_->set_look(MonthRowsModel::Look::editing);
    Txt1->setFocus(Qt::OtherFocusReason);
}

void mkalendar::Cmdsave1_Click()
{
    // The open cell must be committed while the model is still editable; after set_editing(false)
    // setData() would refuse it and the typed value would be lost.
    take_pending_edit();
    set_editing(false);
    model_->set_look(MonthRowsModel::Look::stored);
    // A box still showing what the form put there is not parsed, so even a stored value that is no
    // valid period raises no message here.
    if (Txt1->displayText() == filled_period_)
        return;
    const auto period = period_from_typed(typed_period());
    if (const Period* p = std::get_if<Period>(&period)) {
        Txt1->setText(p->vo());
        return;
    }
    // A period that is no period is not kept: the stored one stands.
    Txt1->setText(original_.vo);
    context_.messages.message(
        std::get<QString>(period), QStringLiteral("Hlášení"), MessageIcon::warning);
}

void mkalendar::store()
{
    if (stored_)
        return;
    // Set before any work: "Konec" calls store() and then release(), and a closeEvent() that
    // follows calls it again. The flag turns that second call into a no-op, so values and messages
    // are not sent twice.
    stored_ = true;
    // Closing during editing counts as well: the open cell is taken in, and edits are stored even
    // if "Uložit" was never pressed.
    take_pending_edit();
    // An empty optional tells the core that the user did not touch the period, which is different
    // from a typed period that is blank.
    std::optional<QString> typed;
    if (Txt1->displayText() != filled_period_)
        typed = typed_period();
    const Rights rights { context_.globals.gloprkiv, context_.globals.gloprstrd };
    QString period_refused;
    // The callback may run again with another force value, so period_refused is overwritten on
    // each run and the message after the loop speaks of the last one. A refused period is reported
    // apart from the outcome of the store itself.
    settle_settings_store(context_.messages, [&](kiv::db::Force force) {
        const CalendarEditOutcome out
            = store_mkalendar(*session(), rights, original_, edited_, typed, force);
        period_refused = out.period_refused;
        return out.outcome;
    });
    if (!period_refused.isEmpty())
        context_.messages.message(period_refused, QStringLiteral("Hlášení"), MessageIcon::warning);
}

void mkalendar::Cmdclose1_Click()
{
    store();
    release();
}

void mkalendar::closeEvent(QCloseEvent* event)
{
    // Storing comes before the base class handles the close, while the box, the grid and the
    // session are still there to be used.
    store();
    frm9_prazdny::closeEvent(event);
}

void mkalendar::keyPressEvent(QKeyEvent* event)
{
    // Enter in the period box moves on to the grid, as Tab does.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        && focusWidget() == Txt1) {
        focusNextChild();
        event->accept();
        return;
    }
    frm9_prazdny::keyPressEvent(event);
}

libs::BaseForm* open_mkalendar(common::AppContext& context, QWidget* parent)
{
    auto* form = new mkalendar(context, parent);
    // Its window has no close box: the form is left by "Konec".
    libs::open_work_form_without_close_box(form);
    return form;
}

} // namespace kiv::personnel::forms
