/*
 * Keeps a table view and a database cursor on the same record, in both directions. A user's move
 * arrives in currentChanged, which moves the cursor; the cursor's position reaches the view
 * through Refresh and show_current_row, which raise moving_ so that their own index changes are
 * not taken for the user's. Nothing is shown or reread until set_cursor has built a model; from
 * then on a timer rereads the rows when the data changed. The functions at the end size columns
 * for other table views too, and show a result set in a modal window.
 */
#include "libs/grid.h"

#include "libs/buttons.h"
#include "libs/forms.h"
#include "libs/work_area.h"

#include <QDialog>
#include <QHeaderView>
#include <QPainter>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace kiv::libs {

namespace {

constexpr int row_height = 16;

// Paints the row of the grid's `nrecno` white on dark blue.
class ActualRowDelegate : public QStyledItemDelegate
{
public:
    explicit ActualRowDelegate(grd* grid)
        : QStyledItemDelegate(grid)
        , grid_(grid)
    {
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
        const QModelIndex& index) const override
    {
        // nrecno is read at paint time, so whoever changes it must also update the viewport, or
        // the old row stays coloured.
        if (index.data(Qt::UserRole).toLongLong() != grid_->nrecno) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        // The text and alignment for this index come from initStyleOption on a copy, as the option
        // passed in is const. The cell is then drawn by hand, so the style's selection colours do
        // not appear on this row.
        QStyleOptionViewItem o(option);
        initStyleOption(&o, index);
        painter->fillRect(o.rect, QColor(0, 100, 150));
        painter->setPen(Qt::white);
        painter->drawText(o.rect.adjusted(2, 0, -2, 0), int(o.displayAlignment), o.text);
    }

private:
    grd* grid_;
};

} // namespace

grd::grd(QWidget* parent)
    : QTableView(parent)
{
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    verticalHeader()->setVisible(true);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(row_height);
    verticalHeader()->setMinimumSectionSize(row_height);
    horizontalHeader()->setHighlightSections(false);
    // Five seconds hold until Init finds another interval. The timer is only started once there is
    // a cursor, and its ticks do nothing while the grid is hidden.
    reread_.setInterval(5000);
    connect(&reread_, &QTimer::timeout, this, [this] {
        if (isVisible())
            refresh_if_changed();
    });
}

void grd::set_cursor(db::Cursor cursor, QList<db::GridColumn> columns)
{
    cursor_ = std::move(cursor);
    columns_ = std::move(columns);
    // Without a column list each field is shown, its own name serving as the heading.
    if (columns_.isEmpty()) {
        for (const db::Field& f : cursor_.declaration().fields())
            columns_.append({ f.name, f.name });
    }
    // The old model is deleted only after the view has taken the new one, so the view does not
    // point to a deleted model.
    auto* old = model_;
    model_ = new db::CursorModel(cursor_, columns_, this);
    setModel(model_);
    delete old;
    // Interval 0 is the mark set_refresh_seconds leaves for "off"; a QTimer started with it would
    // fire on every pass of the event loop.
    if (reread_.interval() > 0)
        reread_.start();
    show_current_row();
    // Its first refresh with rows, once the form has set its delegates, sizes the columns.
    columns_fitted_ = false;
    fit_columns(this);
}

QList<db::GridColumn> grd::columns() const
{
    QList<db::GridColumn> out;
    for (db::GridColumn c : columns_) {
        if (c.header.isEmpty())
            c.header = c.field;
        out.append(c);
    }
    return out;
}

// Goes through set_cursor, so the model is rebuilt and the columns are fitted again, which drops
// widths the user has set. A column out of range or a closed cursor changes nothing.
void grd::set_column_header(int column, const QString& header)
{
    if (column < 0 || column >= columns_.size() || !cursor_.is_open())
        return;
    QList<db::GridColumn> changed = columns_;
    changed[column].header = header;
    set_cursor(cursor_, changed);
}

// Before a cursor is set a positive value is only stored, and set_cursor starts the timer later.
// For example 30 gives an interval of 30000 ms.
void grd::set_refresh_seconds(int seconds)
{
    if (seconds <= 0) {
        reread_.stop();
        reread_.setInterval(0);
        return;
    }
    reread_.setInterval(seconds * 1000);
    if (model_)
        reread_.start();
}

void grd::Init()
{
    // Other users' changes are read again as often as the form's environment asks.
    if (BaseForm* form = form_of(this)) {
        // A valid setting that does not convert to a number counts as 0 and so stops the
        // rereading.
        const QVariant seconds = form->settings().value(setting::refresh);
        if (seconds.isValid())
            set_refresh_seconds(seconds.toInt());
    }
    // The flag is looked at only here, so a form has to set it before Init runs.
    if (lvisibleactualrow)
        setItemDelegate(new ActualRowDelegate(this));
}

void grd::Refresh()
{
    if (!model_)
        return;
    // Rereading can change the view's current index; without the flag currentChanged would then
    // move the cursor along with it.
    moving_ = true;
    const int column = std::max(0, currentIndex().column());
    model_->refresh();
    moving_ = false;
    show_current_row();
    // Once the rows are there the columns take their width; later reads keep the clerk's.
    if (!columns_fitted_ && model_->rowCount() > 0) {
        columns_fitted_ = true;
        fit_columns(this);
    }
    // show_current_row takes the column from the current index, or 0 when the reread lost it. A
    // user who stood in column 3 is put back there.
    if (currentIndex().isValid() && column != currentIndex().column()) {
        moving_ = true;
        setCurrentIndex(model_->index(currentIndex().row(), column));
        moving_ = false;
    }
}

void grd::refresh_if_changed()
{
    // Asking SQLite whether anything changed costs far less than reading the rows.
    if (model_ && model_->changed())
        Refresh();
}

void grd::show_current_row()
{
    if (!model_)
        return;
    // Taken from the cursor even when its record is not among the rows shown; in that case the
    // view is left with no current row.
    nrecno = cursor_.recno();
    const int row = model_->row_of(nrecno);
    moving_ = true;
    if (row >= 0) {
        const int column = std::max(0, currentIndex().column());
        setCurrentIndex(model_->index(row, column));
        scrollTo(currentIndex());
    } else {
        clearSelection();
        setCurrentIndex(QModelIndex());
    }
    moving_ = false;
    viewport()->update();
}

void grd::focus_first_column()
{
    setFocus(Qt::OtherFocusReason);
    if (model_ && currentIndex().isValid()) {
        // The row stays the same, so the cursor need not move and AfterRowColChange is not
        // emitted.
        moving_ = true;
        setCurrentIndex(model_->index(currentIndex().row(), 0));
        moving_ = false;
    }
}

void grd::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    if (moving_ || !model_ || !current.isValid())
        return;
    // A move within the row leaves the cursor alone but still emits the signal. The signal comes
    // last, so its handlers find the cursor and nrecno already on the new row.
    if (current.row() != previous.row())
        cursor_.go_to(model_->recno_at(current.row()));
    nrecno = cursor_.recno();
    viewport()->update();
    emit AfterRowColChange();
}

QSize grd::sizeHint() const
{
    QSize hint = QTableView::sizeHint();
    if (!model())
        return hint;
    hint.setWidth(std::max(hint.width(), columns_room(this)));
    return hint;
}

// Uses the present section widths, so the columns have to be fitted first. Columns of 800, a row
// header of 30, a frame of 1 and a scroll bar of 16 give 848; columns of 1500 give `widest`. The
// scroll bar counts even while it is hidden.
int columns_room(const QTableView* view, int widest)
{
    if (!view->model())
        return 0;
    const int row_header
        = view->verticalHeader()->isVisible() ? view->verticalHeader()->sizeHint().width() : 0;
    const int room = view->horizontalHeader()->length() + row_header + 2 * view->frameWidth()
        + view->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view);
    return std::min(room, widest);
}

void fit_columns(QTableView* view, int widest)
{
    if (!view->model())
        return;
    QHeaderView* header = view->horizontalHeader();
    for (int c = 0; c < view->model()->columnCount(); ++c) {
        // The wider of the caption and the rows shown.
        view->resizeColumnToContents(c);
        // With the default limit a column whose contents ask for 700 pixels is cut back to 480.
        if (header->sectionSize(c) > widest)
            header->resizeSection(c, widest);
    }
    // The form's layout hears of the grid's new width.
    view->updateGeometry();
}

void show_rows_window(QWidget* parent, const QString& caption, const db::ResultSet& rows,
    const QHash<QString, QString>& captions)
{
    QDialog window(parent);
    window.setObjectName(QStringLiteral("rows_window"));
    window.setWindowTitle(caption);
    auto* l = new QVBoxLayout(&window);
    auto* view = new QTableView(&window);
    view->setObjectName(QStringLiteral("rows"));
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QList<db::GridColumn> columns;
    for (const db::Field& f : rows.columns())
        columns.append({ f.name, captions.value(f.name, f.name) });
    // The model holds a pointer to `rows`, which is enough because exec() returns only when the
    // window is closed.
    db::ResultSetModel model(&rows, columns);
    view->setModel(&model);
    fit_columns(view);
    view->horizontalHeader()->setStretchLastSection(true);
    l->addWidget(view);
    // As wide as its columns, within the screen.
    int width = view->verticalHeader()->sizeHint().width() + 2 * view->frameWidth() + 40;
    for (int c = 0; c < model.columnCount(); ++c)
        width += view->horizontalHeader()->sectionSize(c);
    // A sum of 300 opens at 560 pixels and one of 1800 at 1300.
    window.resize(std::clamp(width, 560, 1300), 400);
    widen_to_caption(&window);
    window.exec();
}

} // namespace kiv::libs
