// dBase III tables of outside programs. Values are texts in both directions so that numbers
// never pass through a binary float: N fields as "1234.50" (point), D fields as "YYYYMMDD",
// L fields as "T"/"F" (empty when unknown), C and M fields as Unicode text in the file's code
// page. Nothing is guessed, cut or replaced: what does not fit is refused with a Czech reason.
#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace kiv::dbf {

struct Field
{
    QString name; // up to 10 characters
    char type = 'C'; // C, N, D or L; M (memo) on reading only
    int width = 10;
    int decimals = 0;
};

struct Table
{
    QList<Field> fields;
    QList<QStringList> rows; // live rows only, values in field order, trailing blanks removed
    QList<bool> deleted; // read with deleted rows: whether each row is marked deleted

    // Index of a field by name, case-insensitive; -1 when missing.
    int field_index(QStringView name) const;
    // Value of a field in a row, or an empty text when the table has no such field.
    QString value(int row, QStringView field) const;
};

// Reads every row not marked deleted. Gives nothing and a Czech reason in `error` naming the file
// (and the row and field of a bad value) when the file is missing, is no dBase table, is damaged
// or cut short, holds a value its field's type cannot have or a byte its code page does not
// define, or has memo fields without its memo file. `with_deleted` keeps the rows marked
// deleted too (in `rows`, with their marks in `deleted`), for readers that must see every row.
std::optional<Table> read_file(
    const QString& path, QString* error = nullptr, bool with_deleted = false);

// Writes a new table (replacing the file) atomically, in code page 1250. A value longer than its
// field, with more decimals than it holds, not of its type, or with a character the code page
// cannot hold is refused naming the row (from 1) and the field; the file then stays as it was.
bool write_file(const QString& path, const QList<Field>& fields, const QList<QStringList>& rows,
                QString* error = nullptr);

// Appends rows to an existing table, each row given by field name (names missing from a row
// stay empty; names the table lacks are refused), in the code page of the table, with the checks
// of write_file. Atomic: either every row is appended or the file stays as it was.
bool append_rows(const QString& path, const QList<QHash<QString, QString>>& rows,
                 QString* error = nullptr);

// The same one row at a time, so that a long run need not hold its rows: the rows go into a
// copy of the table, which replaces the file at commit(); a copy not committed is removed.
class Appender
{
public:
    explicit Appender(const QString& path);
    ~Appender();
    Appender(const Appender&) = delete;
    Appender& operator=(const Appender&) = delete;

    // Makes the copy; false with append_rows()'s reason when the file cannot take rows.
    bool open(QString* error = nullptr);
    // The position of a field in the rows given to append(), by name (case-insensitive); -1
    // when the table has no such field.
    int field(const QString& name) const;
    int field_count() const;
    // Appends a row given in the table's field order (field_count() values, an empty text for
    // an empty field); false with the refusal of a value, after which nothing is appended.
    bool append(const QList<QString>& values, QString* error = nullptr);
    // Puts the copy in the place of the file.
    bool commit(QString* error = nullptr);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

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
