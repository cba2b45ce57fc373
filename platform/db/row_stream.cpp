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

int RowStream::column_count() const
{
    return impl_->statement ? sqlite3_column_count(impl_->statement->handle()) : 0;
}

RowStream Session::stream(const QString& sql, const Params& params)
{
    if (!impl_)
        throw DbError(QStringLiteral("Relace s databází je již ukončena."));
    auto impl = std::make_unique<RowStream::Impl>();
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
