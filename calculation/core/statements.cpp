/*
 * Keeps compiled SQLite statements in a hash keyed by their SQL text and runs them on the
 * session's connection. A call gets its statement from Cache::prepared, binds the parameters,
 * steps through the rows and resets the statement for the next use. select gives typed values by
 * the table's declaration, while each hands a RowReader over the live row. SQLite errors end in
 * fail, which throws DbError.
 */
#include "calculation/core/statements.h"

#include "platform/db/error.h"

#include <sqlite3.h>

#include <QHash>

namespace kiv::calculation {

using kiv::db::DbError;
using kiv::db::FieldType;
using kiv::db::Value;

namespace {

// A plain holder that frees nothing itself, so it can be copied into the hash; Cache finalizes the
// handles.
struct Statement
{
    sqlite3_stmt* handle = nullptr;
    QList<FieldType> types; // of the selected columns
};

// Text and code are taken before the reset, because a further SQLite call on the connection may
// replace them.
[[noreturn]] void fail(sqlite3* db, const QString& what, sqlite3_stmt* to_reset = nullptr)
{
    const QString text = QString::fromUtf8(sqlite3_errmsg(db));
    const int code = sqlite3_extended_errcode(db);
    if (to_reset)
        sqlite3_reset(to_reset);
    throw DbError(what + QStringLiteral(": ") + text, code, text);
}

void bind(sqlite3* db, sqlite3_stmt* st, int index, const Value& v)
{
    using K = Value::Kind;
    int rc = SQLITE_OK;
    switch (v.kind()) {
    case K::null:
        rc = sqlite3_bind_null(st, index);
        break;
    case K::text:
    case K::date:
    case K::date_time: {
        const QByteArray t = v.text().toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the bytes; `t` is gone at the end of this block,
        // before the statement is stepped.
        rc = sqlite3_bind_text(st, index, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        break;
    }
    case K::number:
        // A number goes in as its units: 1.5 is bound as 1500000. An integer below is bound as it
        // is, so the two kinds do not match each other in a condition.
        rc = sqlite3_bind_int64(st, index, v.number().units());
        break;
    case K::integer:
        rc = sqlite3_bind_int64(st, index, v.integer());
        break;
    case K::logical:
        rc = sqlite3_bind_int(st, index, v.logical() ? 1 : 0);
        break;
    }
    if (rc != SQLITE_OK)
        fail(db, QStringLiteral("Hodnotu nelze předat databázi"));
}

// The text is asked for before its length, since sqlite3_column_bytes then counts the UTF-8 form
// just produced. NULL gives a null QString.
QString column_text(sqlite3_stmt* st, int col)
{
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, col));
    return p ? QString::fromUtf8(p, sqlite3_column_bytes(st, col)) : QString();
}

// The type comes from the declaration, not from what SQLite stored, because a number, an integer
// and a logical value are all plain integers in the file.
Value column_value(sqlite3_stmt* st, int col, FieldType type)
{
    switch (type) {
    case FieldType::number:
        return Value(kiv::db::Number::from_units(sqlite3_column_int64(st, col)));
    case FieldType::integer:
        return Value(static_cast<std::int64_t>(sqlite3_column_int64(st, col)));
    case FieldType::logical:
        return Value(sqlite3_column_int64(st, col) != 0);
    case FieldType::date: {
        const QString t = column_text(st, col);
        // Only the first ten characters count, so a time after the date is ignored; an empty text
        // gives a null date.
        return Value(t.isEmpty() ? QDate() : QDate::fromString(t.left(10), Qt::ISODate));
    }
    case FieldType::date_time: {
        const QString t = column_text(st, col);
        return Value(t.isEmpty() ? QDateTime() : QDateTime::fromString(t, Qt::ISODate));
    }
    case FieldType::text:
    case FieldType::memo:
        return Value(column_text(st, col));
    }
    return {};
}

} // namespace

// Owns the compiled statements. They must be finalized before the connection closes, so the
// PreparedStatements object has to go before its session does.
struct PreparedStatements::Cache
{
    sqlite3* db = nullptr;
    QHash<QString, Statement> statements;

    ~Cache()
    {
        for (const Statement& st : std::as_const(statements))
            sqlite3_finalize(st.handle);
    }

    // The reference points into the hash, so it is good only until another statement is inserted.
    Statement& prepared(const QString& sql)
    {
        auto it = statements.find(sql);
        if (it != statements.end()) {
            sqlite3_reset(it->handle);
            // A reset alone keeps the old bindings. Clearing them makes a parameter that is not
            // bound this time NULL instead of a value from the previous call.
            sqlite3_clear_bindings(it->handle);
            return *it;
        }
        const QByteArray utf8 = sql.toUtf8();
        Statement st;
        // The persistent flag tells SQLite that the statement will be kept for long. After a
        // failure nothing is inserted, so the next call tries to compile again.
        if (sqlite3_prepare_v3(db, utf8.constData(), int(utf8.size()), SQLITE_PREPARE_PERSISTENT,
                               &st.handle, nullptr)
            != SQLITE_OK)
            fail(db, QStringLiteral("Příkaz nelze připravit"));
        return *statements.insert(sql, st);
    }

    void bind_all(Statement& st, const kiv::db::Params& params)
    {
        // SQLite counts parameters from 1, the list from 0.
        for (int i = 0; i < params.size(); ++i)
            bind(db, st.handle, i + 1, params[i]);
    }
};

PreparedStatements::PreparedStatements(kiv::db::Session& session)
    : session_(&session), cache_(std::make_unique<Cache>())
{
    cache_->db = session.handle();
}

// Defined here, where Cache is a complete type, as the unique_ptr needs for deleting it.
PreparedStatements::~PreparedStatements() = default;

QList<QList<Value>> PreparedStatements::select(const QString& table, const QStringList& columns,
                                               const QString& where,
                                               const kiv::db::Params& params)
{
    const QString sql =
        QStringLiteral("select %1 from %2 where %3").arg(columns.join(u", "), table, where);
    Statement& st = cache_->prepared(sql);
    // The types are filled by the first select of this text and kept with the statement. `each`
    // shares the same cache entry but leaves them empty, so emptiness is tested here and not the
    // age of the entry.
    if (st.types.isEmpty()) {
        const kiv::db::TableDecl* decl = session_->catalog().find_table(table);
        if (!decl)
            throw DbError(QStringLiteral("Tabulka %1 není deklarována.").arg(table));
        // `_recno` is typed by hand, without a look into the declaration.
        for (const QString& c : columns)
            st.types.append(c == u"_recno" ? FieldType::integer : decl->field_named(c).type);
    }
    cache_->bind_all(st, params);
    QList<QList<Value>> rows;
    int rc;
    while ((rc = sqlite3_step(st.handle)) == SQLITE_ROW) {
        QList<Value> row;
        row.reserve(st.types.size());
        for (int i = 0; i < st.types.size(); ++i)
            row.append(column_value(st.handle, i, st.types[i]));
        rows.append(std::move(row));
    }
    if (rc != SQLITE_DONE)
        fail(cache_->db, QStringLiteral("Data tabulky %1 nelze přečíst").arg(table), st.handle);
    sqlite3_reset(st.handle);
    return rows;
}

int PreparedStatements::exec(const QString& sql, const kiv::db::Params& params)
{
    Statement& st = cache_->prepared(sql);
    cache_->bind_all(st, params);
    const int rc = sqlite3_step(st.handle);
    // A row is accepted as success too; the reset then ends a statement that returned one.
    if (rc != SQLITE_DONE && rc != SQLITE_ROW)
        fail(cache_->db, QStringLiteral("Příkaz nelze provést"), st.handle);
    sqlite3_reset(st.handle);
    // SQLite counts the rows of the last insert, update or delete, so the number has a meaning
    // only after such a statement.
    return sqlite3_changes(cache_->db);
}

std::int64_t RowReader::integer(int column) const
{
    return sqlite3_column_int64(st_, column);
}

kiv::shared::Decimal RowReader::decimal(int column) const
{
    return kiv::shared::Decimal::from_units(sqlite3_column_int64(st_, column));
}

QString RowReader::text(int column) const
{
    return column_text(st_, column);
}

// Decodes the ten ISO characters straight from SQLite's buffer. NULL or anything shorter gives a
// null date.
QDate RowReader::date(int column) const
{
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st_, column));
    const int n = sqlite3_column_bytes(st_, column);
    if (!p || n < 10)
        return {};
    return QDate::fromString(QLatin1String(p, 10), Qt::ISODate);
}

bool RowReader::logical(int column) const
{
    return sqlite3_column_int64(st_, column) != 0;
}

// The reader shows whichever row the statement stands on, so `row` must take what it needs before
// it returns. It must not run a select of the same text through this object: prepared() would
// reset the statement in the middle of the loop.
void PreparedStatements::each(const QString& table, const QStringList& columns,
                              const QString& where, const kiv::db::Params& params,
                              const std::function<void(const RowReader&)>& row)
{
    const QString sql =
        QStringLiteral("select %1 from %2 where %3").arg(columns.join(u", "), table, where);
    Statement& st = cache_->prepared(sql);
    cache_->bind_all(st, params);
    const RowReader reader(st.handle);
    int rc;
    while ((rc = sqlite3_step(st.handle)) == SQLITE_ROW)
        row(reader);
    if (rc != SQLITE_DONE)
        fail(cache_->db, QStringLiteral("Data tabulky %1 nelze přečíst").arg(table), st.handle);
    sqlite3_reset(st.handle);
}

std::int64_t PreparedStatements::data_version()
{
    Statement& st = cache_->prepared(QStringLiteral("pragma main.data_version"));
    std::int64_t version = -1;
    if (sqlite3_step(st.handle) == SQLITE_ROW)
        version = sqlite3_column_int64(st.handle, 0);
    sqlite3_reset(st.handle);
    return version;
}

} // namespace kiv::calculation
