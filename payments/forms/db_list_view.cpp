/*
 * Keeps the grid's current row and the result set's current record on the same row in both
 * directions: selecting a row moves the set, refresh() moves the selection to where the set
 * stands.
 */
#include "payments/forms/db_list_view.h"

#include "libs/grid.h"

#include <QHeaderView>

namespace kiv::payments::forms {

ListView::ListView(QWidget* parent)
    : QTableView(parent)
{
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
}

void ListView::show_set(db::ResultSet* set, const QList<db::GridColumn>& columns)
{
    set_ = set;
    delete model_;
    model_ = new db::ResultSetModel(set, columns, this);
    setModel(model_);
    // setModel() gives the view a new selection model, so this connection has to be made again for
    // each set shown.
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
        [this](const QModelIndex& current) {
            if (set_ && current.isValid())
                set_->go_to(current.row());
        });
    refresh();
    resizeColumnsToContents();
    updateGeometry();
}

QSize ListView::sizeHint() const
{
    QSize hint = QTableView::sizeHint();
    hint.setWidth(std::max(hint.width(), libs::columns_room(this)));
    return hint;
}

void ListView::refresh()
{
    if (!model_ || !set_)
        return;
    model_->refresh();
    // With an empty set, or one standing past its end, no row is chosen.
    if (!set_->eof() && set_->row_count() > 0)
        setCurrentIndex(model_->index(set_->current(), 0));
}

} // namespace kiv::payments::forms
