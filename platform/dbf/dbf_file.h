// dBase III tables of outside programs. Values are texts in both directions so that numbers
// never pass through a binary float: N fields as "1234.50" (point), D fields as "YYYYMMDD",
// L fields as "T"/"F", C fields as Unicode text converted to and from code page 1250.
#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace kiv::dbf {

struct Field
{
    QString name; // up to 10 characters
    char type = 'C'; // C, N, D or L
    int width = 10;
    int decimals = 0;
};

struct Table
{
    QList<Field> fields;
    QList<QStringList> rows; // live rows only, values in field order, trailing blanks removed

    // Index of a field by name, case-insensitive; -1 when missing.
    int field_index(QStringView name) const;
    // Value of a field in a row, or an empty text when the table has no such field.
    QString value(int row, QStringView field) const;
};

// Reads every row not marked deleted. Gives nothing and a Czech reason in `error` when the file
// is missing or is not a dBase table.
std::optional<Table> read_file(const QString& path, QString* error = nullptr);

// Writes a new table (replacing the file) atomically.
bool write_file(const QString& path, const QList<Field>& fields, const QList<QStringList>& rows,
                QString* error = nullptr);

// Appends rows to an existing table, each row given by field name (names missing from a row
// stay empty; names the table lacks are refused). Atomic: either every row is appended or the
// file stays as it was.
bool append_rows(const QString& path, const QList<QHash<QString, QString>>& rows,
                 QString* error = nullptr);

// Whether a table's code page mark (shapelib's text: "LDID/200", a .cpg file's content, or
// nothing for an unmarked file) stands for code page 1250, or says nothing.
bool code_page_is_1250(const char* mark);

// The text a value takes in a field of the file, checked: a C value in code page 1250 at most
// `width` bytes, every character one the code page holds; an N value a number with a point and
// no more decimals than the field, written with the field's decimals in at most `width`
// characters; a D value "YYYYMMDD" or empty; an L value "T", "F" or empty. Nothing and the
// Czech reason (naming the field) in `error` when the value does not fit: it is never cut.
std::optional<QByteArray> field_bytes(const Field& field, const QString& value,
                                      QString* error = nullptr);

// Replaces every row of an existing table by `rows` (each given by field name; names missing
// from a row stay empty, names the table lacks are refused), keeping the table's structure: a
// new file of the same fields is built whole beside it and swapped in, so that a failure at any
// point leaves the old rows in place. The table must be marked for code page 1250 or not be
// marked at all; every value is checked by field_bytes() before anything is written, and a
// refusal names the row by `row_labels` (its number from 1 where no label is given).
bool replace_rows(const QString& path, const QList<QHash<QString, QString>>& rows,
                  QString* error = nullptr, const QStringList& row_labels = {});

// The fields of an existing table and its code page mark, without its rows.
struct Structure
{
    QList<Field> fields;
    bool code_page_1250 = false; // marked for code page 1250 or not marked at all
};
std::optional<Structure> read_structure(const QString& path, QString* error = nullptr);

} // namespace kiv::dbf
