/*
 * Reads a query row by row from a leased SQLite statement. Session::stream() checks and binds the
 * parameters, next() steps, and the readers decode columns of the row the statement stands on. A
 * row is present only while the statement is held: next() gives the lease back at the end or on an
 * error, and from then on the readers find no row.
 */
#include "platform/db/row_stream.h"

#include "platform/db/error.h"
#include "platform/db/session.h"
#include "platform/db/session_impl.h"

#include <sqlite3.h>

namespace kiv::db {

using namespace detail;

struct RowStream::Impl
{
    // The lease is given back before the session it belongs to can go.
    std::shared_ptr<SessionImpl> session;
    std::optional<StatementCache::Lease> statement;
    // The declared field behind each result column, nullopt where the value is read untyped. Empty
    // until the first row arrives.
    QList<std::optional<Field>> typed;
    bool has_row = false;
};

RowStream::RowStream(std::unique_ptr<Impl> impl)
    : impl_(std::move(impl))
{
}

RowStream::RowStream(RowStream&&) noexcept = default;
RowStream& RowStream::operator=(RowStream&&) noexcept = default;
RowStream::~RowStream() = default;

bool RowStream::next()
{
    Impl& s = *impl_;
    if (!s.statement)
        return false;
    try {
        s.has_row = s.statement->step();
        if (s.typed.isEmpty() && s.has_row)
            s.typed = s.statement->columns().declared;
    } catch (const SQLite::Exception& e) {
        s.statement.reset();
        s.has_row = false;
        raise(e, QStringLiteral("Dotaz nelze provést"));
    }
    if (!s.has_row)
        s.statement.reset(); // given back at the end
    return s.has_row;
}

Value RowStream::value(int column) const
{
    const Impl& s = *impl_;
    if (!s.has_row || column < 0 || column >= s.typed.size())
        return {};
    sqlite3_stmt* st = s.statement->handle();
    const auto& f = s.typed[column];
    return f ? read_value(st, column, *f) : read_untyped(st, column);
}

namespace {

// Tests has_row before touching the lease, since next() clears both together and st may be empty.
// SQLite leaves column reads without a current row undefined, so callers get nullptr instead.
sqlite3_stmt* row_of(const std::optional<StatementCache::Lease>& st, bool has_row, int column)
{
    if (!has_row || column < 0 || column >= sqlite3_column_count(st->handle()))
        return nullptr;
    return st->handle();
}

} // namespace

decimal::Decimal RowStream::number(int column) const
{
    sqlite3_stmt* st = row_of(impl_->statement, impl_->has_row, column);
    // The stored integer is taken as Decimal units whatever the column reads: a count(*) of 3
    // comes back as 3 units, not as the number 3. Other storage types go through value().
    if (st && sqlite3_column_type(st, column) == SQLITE_INTEGER)
        return decimal::Decimal::from_units(sqlite3_column_int64(st, column));
    return value(column).number();
}

QString RowStream::text(int column) const
{
    sqlite3_stmt* st = row_of(impl_->statement, impl_->has_row, column);
    if (!st)
        return {};
    // The text is fetched before its length, so that the byte count is that of the UTF-8 form.
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, column));
    return p ? QString::fromUtf8(p, sqlite3_column_bytes(st, column)) : QString();
}

QDate RowStream::date(int column) const
{
    sqlite3_stmt* st = row_of(impl_->statement, impl_->has_row, column);
    if (!st || sqlite3_column_type(st, column) != SQLITE_TEXT)
        return {};
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, column));
    const int n = sqlite3_column_bytes(st, column);
    // Only the first ten characters are parsed, as yyyy-MM-dd; a shorter text gives a null date.
    return n < 10 ? QDate() : QDate::fromString(QString::fromLatin1(p, 10), Qt::ISODate);
}

bool RowStream::logical(int column) const
{
    sqlite3_stmt* st = row_of(impl_->statement, impl_->has_row, column);
    // SQLite reads a null as 0 here, so it counts as false.
    return st && sqlite3_column_int64(st, column) != 0;
}

int RowStream::column_count() const
{
    return impl_->statement ? sqlite3_column_count(impl_->statement->handle()) : 0;
}

RowStream Session::stream(const QString& sql, const Params& params)
{
    if (!impl_)
        throw DbError(QStringLiteral("Relace s databází je již ukončena."));
    impl_->check_numbers(sql, params);
    auto impl = std::make_unique<RowStream::Impl>();
    // Shared ownership keeps the session's implementation alive even if the Session object goes
    // before the stream.
    impl->session = impl_;
    try {
        impl->statement.emplace(impl_->cached(sql));
        bind_all(impl->statement->handle(), params);
    } catch (const SQLite::Exception& e) {
        raise(e, QStringLiteral("Dotaz nelze provést"));
    }
    return RowStream(std::move(impl));
}

} // namespace kiv::db
