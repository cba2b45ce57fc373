/*
 * Shows a database table in a grid and writes each edited cell back at once. An edit enters
 * through setData, which turns the text or tick into a value of the field's type, and store_value
 * then moves to the record, replaces the field and stores the row. Text that does not fit, a
 * refused store and a database error each end in a message and a false result. Columns that
 * browse_read_only names are closed to editing both in the flags and in setData.
 */
#include "prog/admin_browse.h"

#include "platform/db/error.h"
#include "common/format.h"
#include "common/message_port.h"
#include "prog/core/users_table.h"

#include <QHeaderView>
#include <QTableView>
#include <QVBoxLayout>

namespace kiv::prog {

namespace {

const QString title = QStringLiteral("Hlášení programu");

// Blank text gives a null QDateTime, which is a valid empty value, while nullopt means that the
// text could not be read. Callers must keep the two apart.
std::optional<QDateTime> parse_date_time(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return QDateTime();
    const qsizetype blank = trimmed.indexOf(u' ');
    const auto date = common::parse_date(blank < 0 ? trimmed : trimmed.left(blank));
    // The text is known not to be blank here, so a null date counts as unreadable, not as empty.
    if (!date || date->isNull())
        return std::nullopt;
    if (blank < 0)
        return QDateTime(*date, QTime(0, 0));
    const QString clock = trimmed.mid(blank + 1).trimmed();
    // The form with seconds is tried first: "7:05:30" fits it, while "7:05" fails and is read by
    // the shorter form. A date without a time was given midnight above.
    QTime time = QTime::fromString(clock, QStringLiteral("H:mm:ss"));
    if (!time.isValid())
        time = QTime::fromString(clock, QStringLiteral("H:mm"));
    if (!time.isValid())
        return std::nullopt;
    return QDateTime(*date, time);
}

} // namespace

std::optional<db::Value> parse_field_text(const db::Field& field, const QString& text)
{
    // A result of nullopt means that the text does not fit the type. Blank input is accepted: it
    // becomes 0 for numbers and integers and false for logical fields, and text is kept as typed,
    // spaces included.
    switch (field.type) {
    case db::FieldType::text:
    case db::FieldType::memo:
        return db::Value(text);
    case db::FieldType::number: {
        if (text.trimmed().isEmpty())
            return db::Value(decimal::Decimal());
        const auto number = decimal::Decimal::parse(text);
        // The fit is tested on the rounded number, since rounding can add a digit: 9.96 with one
        // decimal becomes 10.0. Surplus decimals alone are no reason to refuse.
        if (!number || !number->round_half_away(field.decimals).fits(field.width, field.decimals))
            return std::nullopt;
        return db::Value(*number);
    }
    case db::FieldType::integer: {
        bool ok = false;
        // For blank text the conversion is not called and ok stays false, so the test below must
        // also ask whether there was any text. "12a" leaves ok false with text present and is
        // refused.
        const qint64 whole = text.trimmed().isEmpty() ? 0 : text.trimmed().toLongLong(&ok);
        if (!ok && !text.trimmed().isEmpty())
            return std::nullopt;
        return db::Value(whole);
    }
    case db::FieldType::date: {
        const auto date = common::parse_date(text);
        if (!date)
            return std::nullopt;
        return db::Value(*date);
    }
    case db::FieldType::date_time: {
        const auto when = parse_date_time(text);
        if (!when)
            return std::nullopt;
        return db::Value(*when);
    }
    case db::FieldType::logical: {
        const QString t = text.trimmed().toLower();
        if (t == u"ano" || t == u"a" || t == u"1" || t == u".t.")
            return db::Value(true);
        if (t.isEmpty() || t == u"ne" || t == u"n" || t == u"0" || t == u".f.")
            return db::Value(false);
        return std::nullopt;
    }
    }
    return std::nullopt;
}

EditableCursorModel::EditableCursorModel(
    db::Cursor cursor, common::MessagePort& messages, QObject* parent)
    : db::CursorModel(std::move(cursor), {}, parent)
    , messages_(messages)
{
}

Qt::ItemFlags EditableCursorModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = db::CursorModel::flags(index);
    if (!index.isValid())
        return flags;
    // The column number is used as the position in the declared fields, so the model's columns
    // have to keep the declaration's order.
    const db::Field& field = cursor().declaration().fields().at(index.column());
    if (browse_read_only(cursor().table(), field.name))
        return flags & ~(Qt::ItemIsEditable | Qt::ItemIsUserCheckable);
    // A logical field is changed by its check box and gets no text editor, so its edit arrives in
    // setData under the check-state role.
    if (field.type == db::FieldType::logical)
        return flags | Qt::ItemIsUserCheckable;
    return flags | Qt::ItemIsEditable;
}

QVariant EditableCursorModel::data(const QModelIndex& index, int role) const
{
    // The editor starts with the same text as the cell shows, and setData parses what comes back
    // from it. A change of the display format therefore also affects what parse_field_text has to
    // read.
    if (role == Qt::EditRole)
        return db::CursorModel::data(index, Qt::DisplayRole);
    return db::CursorModel::data(index, role);
}

bool EditableCursorModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid())
        return false;
    const db::Field& field = cursor().declaration().fields().at(index.column());
    // The flags only steer the view, and setData can be called without them, so the read-only rule
    // is tested again before anything is parsed.
    if (browse_read_only(cursor().table(), field.name))
        return false;
    std::optional<db::Value> parsed;
    // Only a full check mark gives true; a partly checked state gives false. A role that does not
    // belong to the field's type is rejected without a message.
    if (role == Qt::CheckStateRole && field.type == db::FieldType::logical)
        parsed = db::Value(value.toInt() == Qt::Checked);
    else if (role == Qt::EditRole)
        parsed = parse_field_text(field, value.toString());
    else
        return false;
    if (!parsed) {
        messages_.message(QStringLiteral("Zadaná hodnota neodpovídá poli %1 (typ %2).")
                              .arg(field.name, QChar(char(field.type))),
            title, common::MessageIcon::warning);
        return false;
    }
    return store_value(index.row(), field, *parsed);
}

bool EditableCursorModel::store_value(int row, const db::Field& field, const db::Value& value)
{
    db::Cursor table = cursor();
    // The position is noted before the move to the edited record, so that it can be restored at
    // the end whatever the store's result.
    const db::Bookmark back = table.bookmark();
    bool stored = false;
    try {
        // If the record cannot be reached, nothing is replaced and the result stays false.
        if (table.go_to(recno_at(row))) {
            table.replace(field.name, value);
            const db::StoreResult result = table.store(db::StoreScope::current_row, db::Force::yes);
            stored = result.ok();
            // The field has already been replaced when the store is refused, so the change has to
            // be reverted before the message. The store's own message is preferred, with the
            // engine's text used when that is empty.
            if (!stored) {
                table.revert();
                messages_.beep();
                messages_.message(
                    QStringLiteral("Změnu nelze uložit: %1")
                        .arg(result.message.isEmpty() ? result.engine_text : result.message),
                    title, common::MessageIcon::warning);
            }
        }
    } catch (const db::DbError& error) {
        table.revert();
        messages_.message(error.message(), title, common::MessageIcon::warning);
    }
    // The position is restored before the refresh, and the refresh also follows a refused edit, so
    // the grid shows the table's content and not the rejected input.
    table.go_to(back);
    refresh();
    return stored;
}

AdminBrowseWindow::AdminBrowseWindow(
    db::Cursor table, common::MessagePort& messages, QWidget* parent)
    : QDialog(parent)
    , model_(new EditableCursorModel(table, messages, this))
{
    // The model was created with the window as its parent, so Qt deletes it together with the
    // window; the view only refers to it.
    setObjectName(QStringLiteral("adminbrowse"));
    setWindowTitle(table.table());
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setSizeGripEnabled(true);
    auto* view = new QTableView(this);
    view->setObjectName(QStringLiteral("adminbrowse_grid"));
    view->setModel(model_);
    view->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(view);
    resize(800, 500);
}

} // namespace kiv::prog
