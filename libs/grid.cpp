#include "libs/grid.h"

#include "libs/buttons.h"
#include "libs/forms.h"

#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>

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
        if (index.data(Qt::UserRole).toLongLong() != grid_->nrecno) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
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
    if (columns_.isEmpty()) {
        for (const db::Field& f : cursor_.declaration().fields())
            columns_.append({ f.name, f.name });
    }
    auto* old = model_;
    model_ = new db::CursorModel(cursor_, columns_, this);
    setModel(model_);
    delete old;
    if (reread_.interval() > 0)
        reread_.start();
    show_current_row();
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

void grd::set_column_header(int column, const QString& header)
{
    if (column < 0 || column >= columns_.size() || !cursor_.is_open())
        return;
    QList<db::GridColumn> changed = columns_;
    changed[column].header = header;
    set_cursor(cursor_, changed);
}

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
        const QVariant seconds = form->settings().value(setting::refresh);
        if (seconds.isValid())
            set_refresh_seconds(seconds.toInt());
    }
    if (lvisibleactualrow)
        setItemDelegate(new ActualRowDelegate(this));
}

void grd::Refresh()
{
    if (!model_)
        return;
    moving_ = true;
    const int column = std::max(0, currentIndex().column());
    model_->refresh();
    moving_ = false;
    show_current_row();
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
    if (current.row() != previous.row())
        cursor_.go_to(model_->recno_at(current.row()));
    nrecno = cursor_.recno();
    viewport()->update();
    emit AfterRowColChange();
}

} // namespace kiv::libs
