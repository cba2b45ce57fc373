// The spreadsheet export as a real workbook (".xlsx") through libxlsxwriter: the report as one
// sheet, numbers and dates as values with the print's number format.
#include "platform/export/export.h"
#include "platform/export/file_output.h"
#include "platform/export/text_util.h"

#include <QDate>
#include <QFile>
#include <QHash>
#include <xlsxwriter.h>

namespace kiv::exportkit {

using report::Align;
using report::CellKind;
using report::TextItem;

namespace {

// Builds the spreadsheet's format code, not the printed text: a grouped amount with two decimals
// and `kc` gives `#,##0.00" Kč"`. The quotes make the unit literal text, and the cell stays a
// number that can be summed. Dates ignore the other settings.
QByteArray number_format(const TextItem& item)
{
    if (item.kind == CellKind::date)
        return "dd.mm.yyyy";
    QByteArray format = item.grouping ? "#,##0" : "0";
    if (item.decimals > 0)
        format += '.' + QByteArray(item.decimals, '0');
    if (item.kc)
        format += "\" Kč\"";
    return format;
}

// The sheet as a workbook file at `file`; an empty text, or what failed.
QString write_sheet(const report::Document& document, const Sheet& sheet, const QString& file)
{
    lxw_workbook* workbook = workbook_new(QFile::encodeName(file).constData());
    if (!workbook)
        return QStringLiteral("workbook_new");
    const QByteArray name = sheet_name(document.title).toUtf8();
    lxw_worksheet* worksheet = workbook_add_worksheet(workbook, name.constData());
    // If the library refuses the name made from the title, a fixed plain name is tried before
    // giving up.
    if (!worksheet)
        worksheet = workbook_add_worksheet(workbook, "Sestava");
    if (!worksheet) {
        // Closing is also what frees the workbook, so it is needed on this early exit too.
        workbook_close(workbook);
        return QStringLiteral("worksheet");
    }
    for (int c = 0; c < sheet.column_widths.size(); ++c) {
        // Column widths are counted in characters of the default font, about 2 mm each.
        worksheet_set_column(worksheet, lxw_col_t(c), lxw_col_t(c),
            std::max(2.0, sheet.column_widths[c] / 2.0), nullptr);
    }

    // Cells that look alike share one format object, so the workbook does not gain a format for
    // every cell. The key joins number format, bold, italic and alignment; any new property set
    // below must be added to it, or cells that differ would share a format. The workbook owns the
    // objects, so the pointers hold until it is closed.
    QHash<QByteArray, lxw_format*> formats;
    auto format_for = [&](const TextItem& item) {
        // Text cells leave this part empty and get no number format.
        const QByteArray number = item.kind == CellKind::text ? QByteArray() : number_format(item);
        const QByteArray key = number + '|' + QByteArray::number(item.font.bold) + '|'
            + QByteArray::number(item.font.italic) + '|' + QByteArray::number(int(item.align));
        auto it = formats.constFind(key);
        if (it != formats.constEnd())
            return *it;
        lxw_format* format = workbook_add_format(workbook);
        if (!number.isEmpty())
            format_set_num_format(format, number.constData());
        if (item.font.bold)
            format_set_bold(format);
        if (item.font.italic)
            format_set_italic(format);
        if (item.align == Align::right)
            format_set_align(format, LXW_ALIGN_RIGHT);
        else if (item.align == Align::center)
            format_set_align(format, LXW_ALIGN_CENTER);
        formats.insert(key, format);
        return format;
    };

    lxw_error error = LXW_NO_ERROR;
    // The first error ends both loops: the inner one by its break, the outer one by its condition.
    for (int r = 0; r < sheet.rows.size() && error == LXW_NO_ERROR; ++r) {
        for (const SheetCell& cell : sheet.rows[r]) {
            const TextItem& item = cell.item;
            lxw_format* format = format_for(item);
            if (item.kind == CellKind::number) {
                error = worksheet_write_number(
                    worksheet, lxw_row_t(r), lxw_col_t(cell.column), item.raw.toDouble(), format);
            } else if (item.kind == CellKind::date) {
                // `raw` has to be in ISO form: "2024-03-05" is stored as a date value and
                // displayed as 05.03.2024.
                const QDate date = QDate::fromString(item.raw, Qt::ISODate);
                lxw_datetime when { date.year(), date.month(), date.day(), 0, 0, 0 };
                error = worksheet_write_datetime(
                    worksheet, lxw_row_t(r), lxw_col_t(cell.column), &when, format);
            } else {
                // A spreadsheet cell holds at most 32767 characters; longer text is cut so that it
                // does not fail the export.
                const QByteArray text = item.text.left(32767).toUtf8();
                error = worksheet_write_string(
                    worksheet, lxw_row_t(r), lxw_col_t(cell.column), text.constData(), format);
            }
            if (error != LXW_NO_ERROR)
                break;
        }
    }
    // Closing writes the file and releases the memory, so it runs after a cell error as well. The
    // cell error, being the earlier cause, takes precedence over one from closing.
    const lxw_error closed = workbook_close(workbook);
    if (error == LXW_NO_ERROR)
        error = closed;
    if (error != LXW_NO_ERROR)
        return QString::fromUtf8(lxw_strerror(error));
    return {};
}

} // namespace

WriteResult write_xlsx(
    const report::Document& document, const QString& path, const report::Progress& progress)
{
    WriteStatus status = WriteStatus::written;
    // Progress and stop are handled while the sheet is built; writing the workbook afterwards runs
    // through without asking. A stopped sheet is still saved, and `status` carries the stop to the
    // caller.
    const Sheet sheet = sheet_of(document, progress, status);

    // libxlsxwriter writes to a path of its own: a temporary file whose bytes then replace the
    // target in one step.
    const QString failure = save_through_temporary(
        path, [&](const QString& temp_path) { return write_sheet(document, sheet, temp_path); });
    if (!failure.isEmpty())
        return { WriteStatus::failed, failure };
    return { status, {} };
}

} // namespace kiv::exportkit
