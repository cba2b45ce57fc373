// The "Excel" button that copies a grid into a new workbook and opens it with the desktop's
// program for workbooks. Row 1 holds the column headings; then one row per visible row of the
// grid's table, in its current order. Texts go as they are, numbers as numbers, dates as the
// text "day month-name year", logical values as "Yes"/"No", dates with a time as date-time
// values. The columns are as wide as their contents.
#pragma once

#include "platform/db/cursor.h"
#include "platform/db/model/table_models.h"

#include <QPointer>
#include <QPushButton>
#include <functional>

namespace kiv::libs {

class grd;

// A date as the workbook shows it: "5 března 2024" (empty for the empty date).
QString workbook_date_text(const QDate& date);

// Writes the rows of `table` in the columns given into a new workbook file. Returns an empty
// text when written, else why not.
QString write_workbook(
    const db::Cursor& table, const QList<db::GridColumn>& columns, const QString& file);

class gridtoexcel : public QPushButton
{
    Q_OBJECT
public:
    explicit gridtoexcel(QWidget* parent = nullptr);

    // The grid it copies, given by the form that places it.
    QPointer<grd> gridname;
    // For a form whose grid is not a house grid: the table and columns copied instead.
    void set_table(db::Cursor table, QList<db::GridColumn> columns);

    // The spreadsheet name of column n, counted from 1: A..Z, AA..AZ, BA.., ZZ, AAA...
    static QString xlcol(int n);

    // Copies the grid into a new workbook in the temporary folder and opens it. A failure to
    // write goes to the error handler.
    void Click();
    // Opens the written workbook; the desktop's default program unless replaced.
    std::function<bool(const QString& file)> open_file;
    // Where Click() wrote the last workbook.
    QString last_file() const { return last_file_; }

private:
    QString last_file_;
    db::Cursor table_;
    QList<db::GridColumn> table_columns_;
};

} // namespace kiv::libs
