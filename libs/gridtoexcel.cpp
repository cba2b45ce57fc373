/*
 * Exports the rows of a cursor to an xlsx workbook and opens it in the default program. Click
 * chooses the source, a grid with an open cursor before the table given by set_table, and has
 * write_workbook store it under a time-stamped name in the temporary folder. The writing functions
 * report failure as a text, empty meaning success; Click turns such a text into an exception, so
 * that all failures end in its one handler.
 */
#include "libs/gridtoexcel.h"

#include "common/app_context.h"
#include "common/error_handler.h"
#include "common/message_port.h"
#include "libs/form_context.h"
#include "libs/grid.h"
#include "platform/export/file_output.h"
#include "platform/os/drive_c.h"
#include "platform/os/shell.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <algorithm>
#include <xlsxwriter.h>

namespace kiv::libs {

using db::FieldType;

namespace {

constexpr qint64 workbook_error_number = 1426; // an error of the workbook writer

double as_double(const decimal::Decimal& n)
{
    // The workbook keeps binary floating point; the exact text is the best start.
    return n.to_canonical().toDouble();
}

} // namespace

// The day has no leading zero and the year is padded to four digits, so year 987 is written 0987.
// The locale is named outright, so the month is Czech whatever the PC's settings. An invalid date
// gives an empty text, which write_book leaves as an empty cell.
QString workbook_date_text(const QDate& date)
{
    if (!date.isValid())
        return {};
    const QLocale czech(QLocale::Czech, QLocale::CzechRepublic);
    return QStringLiteral("%1 %2 %3")
        .arg(date.day())
        .arg(czech.monthName(date.month(), QLocale::LongFormat))
        .arg(date.year(), 4, 10, QLatin1Char('0'));
}

namespace {

// The workbook at `path` (a temporary name); an empty text, or what failed.
QString write_book(
    const db::Cursor& table, const QList<db::GridColumn>& columns, const QString& path)
{
    lxw_workbook* book = workbook_new(QFile::encodeName(path).constData());
    if (!book)
        return QStringLiteral("workbook_new");
    lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
    lxw_format* date_time = workbook_add_format(book);
    format_set_num_format(date_time, "dd.mm.yyyy hh:mm:ss");

    const db::TableDecl& decl = table.declaration();
    // A column bound to an expression is written as the grid shows it, by its own type.
    QList<db::Field> expressions(columns.size());
    QList<const db::Field*> fields;
    QList<int> widths;
    for (int c = 0; c < columns.size(); ++c) {
        // Each column hands its own slot of `expressions` to column_field. The list has its full
        // size from the start and must not be resized while `fields` is in use, since a pointer
        // may lead into it.
        const db::Field* f = db::column_field(decl, columns[c], expressions[c]);
        fields.append(f);
        const QString header = columns[c].header.isEmpty() ? columns[c].field : columns[c].header;
        worksheet_write_string(sheet, 0, lxw_col_t(c), header.toUtf8().constData(), nullptr);
        // Widths are counted in characters and start from the heading, so a column of short values
        // still shows its caption.
        widths.append(int(header.size()));
    }

    // Row 0 holds the headings.
    lxw_row_t row = 1;
    for (const db::Row& r : table.rows()) {
        for (int c = 0; c < columns.size(); ++c) {
            const db::Field* f = fields[c];
            // A column without a field keeps its heading and has empty cells.
            if (!f)
                continue;
            const db::Value v = db::column_value(columns[c], r);
            const lxw_col_t col = lxw_col_t(c);
            // Serves only to measure the column; the cell itself is written separately.
            QString shown;
            switch (f->type) {
            case FieldType::text:
            case FieldType::memo:
                shown = v.text();
                worksheet_write_string(sheet, row, col, shown.toUtf8().constData(), nullptr);
                break;
            case FieldType::number:
            case FieldType::integer:
                shown = v.number().to_canonical();
                // The cell gets a real number that can be calculated with, while the width is
                // measured on the exact decimal text.
                worksheet_write_number(sheet, row, col, as_double(v.number()), nullptr);
                break;
            case FieldType::date:
                shown = workbook_date_text(v.date());
                if (!shown.isEmpty())
                    worksheet_write_string(sheet, row, col, shown.toUtf8().constData(), nullptr);
                break;
            case FieldType::logical:
                shown = v.logical() ? QStringLiteral("Yes") : QStringLiteral("No");
                worksheet_write_string(sheet, row, col, shown.toUtf8().constData(), nullptr);
                break;
            case FieldType::date_time: {
                const QDateTime when = v.date_time();
                // Leaves the switch with `shown` empty, so the cell stays empty and the width does
                // not grow.
                if (!when.isValid())
                    break;
                lxw_datetime dt {};
                dt.year = when.date().year();
                dt.month = when.date().month();
                dt.day = when.date().day();
                dt.hour = when.time().hour();
                dt.min = when.time().minute();
                dt.sec = when.time().second();
                worksheet_write_datetime(sheet, row, col, &dt, date_time);
                // Stands in for the formatted value, 19 characters as in the cell format above;
                // only its length matters.
                shown = QStringLiteral("00.00.0000 00:00:00");
                break;
            }
            }
            // With a heading of 4 characters and a longest value of 11 the column ends at 11, and
            // is set to 13 below. The cap of 255 there is the widest column Excel allows.
            widths[c] = std::max(widths[c], int(shown.size()));
        }
        ++row;
    }
    // Column widths fitted to their contents.
    for (int c = 0; c < columns.size(); ++c)
        worksheet_set_column(
            sheet, lxw_col_t(c), lxw_col_t(c), std::min(255, widths[c] + 2), nullptr);

    // Closing writes the file and also frees the book with its sheet and formats, so none of them
    // may be used afterwards.
    const lxw_error error = workbook_close(book);
    if (error != LXW_NO_ERROR)
        return QString::fromUtf8(lxw_strerror(error));
    return {};
}

} // namespace

QString write_workbook(
    const db::Cursor& table, const QList<db::GridColumn>& columns, const QString& file)
{
    // Written whole under a temporary name with the numbers in "C" notation, then put in place.
    return exportkit::save_through_temporary(
        file, [&](const QString& temp) { return write_book(table, columns, temp); });
}

gridtoexcel::gridtoexcel(QWidget* parent)
    : QPushButton(QStringLiteral("Excel"), parent)
{
    // The forms are dialogs, where Enter would otherwise be able to press this button.
    setAutoDefault(false);
    open_file = [](const QString& file) { return os::open_with_default_program(file); };
    connect(this, &QPushButton::clicked, this, &gridtoexcel::Click);
}

// Column letters counted from 1, with no digit for zero, hence the n - 1 in both places. 26 gives
// Z; 27 gives xlcol(1) and A, so AA; 52 gives AZ; 703 gives xlcol(27) and A, so AAA. Below 1 the
// text is empty.
QString gridtoexcel::xlcol(int n)
{
    if (n < 1)
        return {};
    if (n <= 26)
        return QString(QChar(u'A' + (n - 1)));
    return xlcol((n - 1) / 26) + QChar(u'A' + (n - 1) % 26);
}

// Used only while gridname gives no open cursor.
void gridtoexcel::set_table(db::Cursor table, QList<db::GridColumn> columns)
{
    table_ = std::move(table);
    table_columns_ = std::move(columns);
}

void gridtoexcel::Click()
{
    const bool from_grid = gridname && gridname->cursor().is_open();
    if (!from_grid && !table_.is_open())
        return;
    try {
        const QString folder = os::drive_c_folder(os::DriveCFolder::temp);
        QDir().mkpath(folder);
        // The milliseconds keep two exports within one second apart, and an earlier workbook may
        // still be open in its program.
        const QString file = QDir(folder).filePath(
            QStringLiteral("grid_%1.xlsx")
                .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_hhmmss_zzz"))));
        const QString why = from_grid
            ? write_workbook(gridname->cursor(), gridname->columns(), file)
            : write_workbook(table_, table_columns_, file);
        if (!why.isEmpty())
            throw common::RuntimeError(workbook_error_number, why);
        // Noted once the file is stored and before it is opened, so it holds even when no program
        // can open the workbook.
        last_file_ = file;
        if (open_file && !open_file(file) && app_context())
            messages().message(QStringLiteral("Sešit je uložen v souboru %1, ale nepodařilo se "
                                              "jej otevřít žádným programem.")
                                   .arg(QDir::toNativeSeparators(file)),
                QStringLiteral("Hlášení"), common::MessageIcon::information);
    } catch (...) {
        // Qt does not support exceptions leaving a slot, so everything thrown above is caught
        // here.
        if (common::AppContext* context = app_context())
            context->errors.handle_current_exception(QStringLiteral("gridtoexcel.Click"));
    }
}

} // namespace kiv::libs
