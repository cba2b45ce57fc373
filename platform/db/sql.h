// Internal: how declared fields map onto SQLite columns, how values are bound and read back,
// and the connection set-up every connection of the layer gets. Not for use outside the layer.
#pragma once

#include "platform/db/error.h"
#include "platform/db/table.h"
#include "platform/db/value.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Exception.h>
#include <memory>
#include <optional>

struct sqlite3;
struct sqlite3_stmt;

namespace kiv::db::detail {

// Names of the storage behind a declared table.
QString base_table(QStringView table); // "_kmen"
QString index_name(QStringView table, QStringView tag); // "_kmen__prijmeni"
QString quoted(QStringView identifier); // "\"kmen\""
QString qualified(QStringView schema, QStringView name); // "\"cis\".\"_zdpoj\""
bool is_valid_name(QStringView name);

inline constexpr const char* meta_table = "__kiv_meta";
inline constexpr const char* sessions_table = "__kiv_sessions";
inline constexpr const char* locks_table = "__kiv_locks";

// The declared column type, which also tells a query's reader the field type back.
QString declared_type(const Field& field);
// "name TYPE NOT NULL DEFAULT empty [CHECK ...]" for CREATE TABLE / ADD COLUMN.
QString column_definition(const Field& field);
// The field a declared column type stands for (name given), or nothing for an unknown type.
std::optional<Field> field_from_declared_type(const QString& name, const char* declared);
// SQL text of the empty value of a field type ('' or 0).
QString empty_literal(const Field& field);
// Collation clause of a tag's key: "COLLATE czech" or "COLLATE RTRIM".
QString collation_of(Order order);
// The key expression of a tag with its collation, for ORDER BY and comparisons.
QStringList tag_key_terms(const TableDecl& table, const Tag& tag);

// The value converted to the field's type and storage form (text cut to the width and without
// trailing blanks, numbers rounded to the decimals). A null stays null. Throws DbError.
Value normalize(const Field& field, const Value& v);

// One prepared statement over the raw handle (SQLiteCpp keeps its handle private, and the
// layer reads declared column types and values by storage class). Errors throw
// SQLite::Exception with the connection's extended code.
class Stmt
{
public:
    Stmt(SQLite::Database& db, const QString& sql);
    ~Stmt();
    Stmt(const Stmt&) = delete;
    Stmt& operator=(const Stmt&) = delete;
    sqlite3_stmt* handle() const { return st_; }
    bool step(); // true: a row is ready
    void run(); // to the end
    void reset();
    void clear_bindings();
    QString text(int column) const;

private:
    sqlite3* db_;
    sqlite3_stmt* st_ = nullptr;
};

// Compiles one statement of the text (a second one would run unseen, so it is refused); kept
// statements are compiled as persistent. Throws SQLite::Exception.
sqlite3_stmt* compile(sqlite3* db, const QString& sql, bool persistent = false);

// A value bound in its storage form: numbers in millionths, dates as ISO text, logical 0/1.
void bind(sqlite3_stmt* st, int index, const Value& v); // index from 1
void bind_all(sqlite3_stmt* st, const Params& params, int first_index = 1);
inline void bind(Stmt& st, int index, const Value& v) { bind(st.handle(), index, v); }
inline void bind_all(Stmt& st, const Params& params, int first_index = 1)
{
    bind_all(st.handle(), params, first_index);
}
// A stored value read as the field's type.
Value read_value(sqlite3_stmt* st, int column, const Field& field);
// A query column read by its declared type or the value's own storage class.
Value read_untyped(sqlite3_stmt* st, int column);

// A connection of the layer: rollback journal, busy timeout, the czech collation, num() and
// casefold().
std::unique_ptr<SQLite::Database> open_connection(const QString& file, int busy_timeout_ms);
void configure_connection(SQLite::Database& db, int busy_timeout_ms);

// The layer's exception for an engine error, with a Czech lead text.
[[noreturn]] void raise(const SQLite::Exception& e, const QString& what);
DbError engine_error(const SQLite::Exception& e, const QString& what);

// Runs one statement with parameters (no result).
void exec(SQLite::Database& db, const QString& sql, const Params& params = {});
// First column of the first row as an integer (0 when no row).
std::int64_t scalar_int(SQLite::Database& db, const QString& sql, const Params& params = {});

QString now_iso();
std::int64_t now_seconds();

} // namespace kiv::db::detail
