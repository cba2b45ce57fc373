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

// The fields of an existing table and the code page its header names (0: one this program
// cannot write), without its rows.
struct Structure
{
    QList<Field> fields;
    int code_page = 0;
};
std::optional<Structure> read_structure(const QString& path, QString* error = nullptr);

// Replaces every row of an existing table by `rows` (each given by field name; names missing
// from a row stay empty, names the table lacks are refused), keeping the table's fields and its
// code page: a new file of the same structure is built whole beside it, every value checked as
// the writers check it, and only then swapped in, so that a refusal or a failure at any point
// leaves the old rows in place. A refusal names the row by `row_labels` where one is given.
bool replace_rows(const QString& path, const QList<QHash<QString, QString>>& rows,
                  QString* error = nullptr, const QStringList& row_labels = {});

} // namespace kiv::dbf
