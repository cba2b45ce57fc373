// The administrator's browse: every field and every live row of one table, editable; each
// change is stored into the table at once, past the forms (the table's own rules still apply).
// The superuser right and the password verifiers of `users` are shown but never changed.
#pragma once

#include "platform/db/model/table_models.h"

#include <QDialog>
#include <optional>

namespace kiv::common {
class MessagePort;
}

namespace kiv::prog {

// The typed text as a value of the field; nothing when it is not one (a number, a date).
std::optional<db::Value> parse_field_text(const db::Field& field, const QString& text);

class EditableCursorModel : public db::CursorModel
{
    Q_OBJECT
public:
    EditableCursorModel(
        db::Cursor cursor, common::MessagePort& messages, QObject* parent = nullptr);

    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // Stores the change at once; a refused one is reported and taken back.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

private:
    bool store_value(int row, const db::Field& field, const db::Value& value);

    common::MessagePort& messages_;
};

class AdminBrowseWindow : public QDialog
{
    Q_OBJECT
public:
    AdminBrowseWindow(db::Cursor table, common::MessagePort& messages, QWidget* parent = nullptr);
    EditableCursorModel* model() const { return model_; }

private:
    EditableCursorModel* model_;
};

} // namespace kiv::prog
