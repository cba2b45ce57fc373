// What a control shows and edits: a field of a cursor's current row (the edit goes into the
// cursor's buffer by replace()), a property of the form (the working copy of a record form), or
// any value a form gives by a pair of functions. Also the conversion between a value and the
// text a clerk reads and types: decimal comma, dates dd.mm.yyyy.
#pragma once

#include "platform/db/cursor.h"
#include "platform/db/value.h"

#include <QByteArray>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

class QObject;

namespace kiv::libs {

class ControlSource
{
public:
    ControlSource() = default;

    static ControlSource field(db::Cursor cursor, const QString& field);
    // A Qt property of `owner` holding a QString, a Decimal, a QDate, a QDateTime, a bool or
    // a whole number; its type at binding time is the source's type.
    static ControlSource property(QObject* owner, const char* name);
    static ControlSource custom(db::FieldType type, std::function<db::Value()> read,
        std::function<void(const db::Value&)> write, int decimals = -1);

    bool is_set() const { return bool(read_); }
    db::FieldType type() const { return type_; }
    // A field's declaration, for a cursor field.
    std::optional<db::Field> field_declaration() const { return field_; }
    // Decimals shown for a number (-1: as many as the value has).
    int decimals() const { return decimals_; }

    db::Value read() const;
    // Throws db::DbError when the value does not fit (a number too big for its field).
    void write(const db::Value& value) const;

    // The maximum length a text box takes from its source: a text field's width, or for a
    // property or function the length of its current text; 0 = no limit (not a text, or an
    // empty text).
    int automatic_max_length() const;

private:
    db::FieldType type_ = db::FieldType::text;
    int decimals_ = -1;
    std::optional<db::Field> field_;
    std::function<db::Value()> read_;
    std::function<void(const db::Value&)> write_;
};

// The text a clerk reads for a value of a type: numbers with a decimal comma (`decimals`
// places, -1 as many as the value has), dates dd.mm.yyyy (the empty date blank), date and time
// "dd.mm.yyyy hh:mm:ss", logical "Ano"/"Ne".
QString value_to_text(db::FieldType type, const db::Value& value, int decimals = -1);

// The value of a typed text: nothing when the text is no number or no date; the Czech reason
// is put in `error`. A number may have its thousands apart and at most `decimals` decimals
// (-1: as many as an amount holds); more are refused, never rounded away.
std::optional<db::Value> text_to_value(
    db::FieldType type, const QString& text, QString* error = nullptr, int decimals = -1);

} // namespace kiv::libs
