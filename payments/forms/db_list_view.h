// A read-only grid over a temporary result set, whose current row follows the set's.
#pragma once

#include "platform/db/model/table_models.h"
#include "platform/db/result_set.h"

#include <QTableView>

namespace kiv::payments::forms {

class ListView : public QTableView
{
    Q_OBJECT
public:
    explicit ListView(QWidget* parent = nullptr);
    // Shows `set` (which must outlive the view) with these columns; the set's current row.
    void show_set(db::ResultSet* set, const QList<db::GridColumn>& columns);
    // Reads the rows again and selects the set's current row.
    void refresh();
    // As wide as its columns (within a screen's width), so a form opens showing them whole.
    QSize sizeHint() const override;

private:
    db::ResultSet* set_ = nullptr;
    db::ResultSetModel* model_ = nullptr;
};

} // namespace kiv::payments::forms
