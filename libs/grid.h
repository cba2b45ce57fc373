// The house grid: a read-only view of a cursor's visible rows in its current order. Moving to a
// row in the grid makes that row current in the cursor; a refresh reads the rows again (other
// users' changes become visible), shows the cursor's current row and keeps its record number in
// `nrecno`. While it shows a cursor the grid reads the rows again every few seconds, as the
// environment's refresh interval asks.
#pragma once

#include "libs/controls.h"
#include "platform/db/cursor.h"
#include "platform/db/model/table_models.h"
#include "platform/db/result_set.h"

#include <QHash>
#include <QTableView>
#include <QTimer>

namespace kiv::libs {

class grd : public QTableView, public HouseControl
{
    Q_OBJECT
public:
    explicit grd(QWidget* parent = nullptr);

    // Shows the cursor with these columns (none: every field).
    void set_cursor(db::Cursor cursor, QList<db::GridColumn> columns = {});
    const db::Cursor& cursor() const { return cursor_; }
    db::CursorModel* cursor_model() const { return model_; }
    // The columns shown, in the grid's order (field and header).
    QList<db::GridColumn> columns() const;
    // Gives a column another heading.
    void set_column_header(int column, const QString& header);
    // Seconds between reading the rows again; 0 stops it.
    void set_refresh_seconds(int seconds);

    // The record number that was current at the last refresh.
    std::int64_t nrecno = 0;
    // Paints the row of `nrecno` white on dark blue; no form turns it on.
    bool lvisibleactualrow = false;

    void Init() override;
    // Reads the rows again, shows the cursor's current row and notes its record number.
    void Refresh() override;
    // The refresh of the grid's timer: reads the rows again only when the tables changed.
    void refresh_if_changed();
    // Puts the focus into the first column of the current row.
    void focus_first_column();
    // As wide as its columns (within a screen's width), so a form opens showing them whole
    // where the screen has room; its minimum stays the table's own.
    QSize sizeHint() const override;

signals:
    // The user moved to another row or column.
    void AfterRowColChange();

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    void show_current_row();
    bool columns_fitted_ = false;
    db::Cursor cursor_;
    QList<db::GridColumn> columns_;
    db::CursorModel* model_ = nullptr;
    QTimer reread_;
    bool moving_ = false;
};

// The width a view needs to show its columns whole (its row header, frame and a vertical
// scroll bar included), at most `widest` pixels.
int columns_room(const QTableView* view, int widest = 1200);

// Sizes the columns of a view to their captions and the contents of the rows shown, none wider
// than `widest` pixels, so no caption or text is cut where the view has room.
void fit_columns(QTableView* view, int widest = 480);

// A window of rows for the clerk to read (a check's findings): each column under its caption in
// `captions` (by the result's column name), the columns sized to their captions and contents.
void show_rows_window(QWidget* parent, const QString& caption, const db::ResultSet& rows,
    const QHash<QString, QString>& captions);

} // namespace kiv::libs
