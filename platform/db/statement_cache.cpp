/*
 * Lends compiled statements by their exact SQL text and takes them back when the lease is
 * destroyed. The list keeps entries in order of use and the hash stores iterators into that list,
 * so an entry must leave both together. While a lease is out, in_use keeps its handle from being
 * finalized; the kept flag then tells give_back() whether to reset or finalize it. A lease refers
 * to its cache by raw pointer, so the cache must outlive it.
 */
#include "platform/db/statement_cache.h"

#include "platform/db/sql.h"

#include <sqlite3.h>

namespace kiv::db::detail {

StatementCache::StatementCache(int capacity)
    : capacity_(std::max(1, capacity))
{
}

StatementCache::~StatementCache()
{
    clear();
}

StatementCache::Lease StatementCache::acquire(sqlite3* db, const QString& sql)
{
    if (const auto it = index_.constFind(sql); it != index_.cend()) {
        // The hash value is itself a list iterator, hence the double dereference. Splicing relinks
        // the node without invalidating that iterator, so the index stays right.
        const std::shared_ptr<CachedStatement> entry = **it;
        if (!entry->in_use) {
            // Reset and cleared when it was given back.
            lru_.splice(lru_.begin(), lru_, *it);
            entry->in_use = true;
            return Lease(this, entry);
        }
        // In use by a call still reading it: sharing it would restart that call's rows.
        auto once = std::make_shared<CachedStatement>();
        once->sql = sql;
        once->kept = false;
        once->st = compile(db, sql, false);
        once->in_use = true;
        return Lease(this, std::move(once));
    }
    auto entry = std::make_shared<CachedStatement>();
    entry->sql = sql;
    entry->st = compile(db, sql, true);
    // Set before eviction runs, so the new entry can't be its own victim; if all others are in use
    // too, the list stays above capacity until a lease ends.
    entry->in_use = true;
    lru_.push_front(entry);
    index_.insert(sql, lru_.begin());
    evict_over_capacity();
    return Lease(this, std::move(entry));
}

CachedStatement* StatementCache::find(const QString& sql) const
{
    const auto it = index_.constFind(sql);
    return it == index_.cend() ? nullptr : (*it)->get();
}

void StatementCache::clear() noexcept
{
    for (const auto& entry : lru_) {
        entry->kept = false;
        // One still running (a call made from inside its step) is finalized when given back.
        if (!entry->in_use) {
            sqlite3_finalize(entry->st);
            entry->st = nullptr;
        }
    }
    lru_.clear();
    index_.clear();
}

void StatementCache::evict_over_capacity() noexcept
{
    // The least recently used statements that nobody is reading.
    auto it = lru_.end();
    // With capacity 2 and entries A, B, C from newest to oldest, C in use: C is stepped over, B is
    // dropped and the loop ends at size 2.
    while (int(lru_.size()) > capacity_ && it != lru_.begin()) {
        const auto victim = std::prev(it);
        if ((*victim)->in_use)
            it = victim;
        else
            drop(**victim);
    }
}

void StatementCache::drop(CachedStatement& entry) noexcept
{
    // A one-off can share its text with a kept entry; without this return the lookup below would
    // remove that other entry.
    if (!entry.kept)
        return;
    entry.kept = false;
    if (const auto it = index_.find(entry.sql); it != index_.end()) {
        const std::shared_ptr<CachedStatement> keep = **it; // the entry outlives its erasure
        lru_.erase(*it);
        index_.erase(it);
        // step() drops the statement of a live lease, whose end then finalizes it.
        if (!entry.in_use) {
            sqlite3_finalize(entry.st);
            entry.st = nullptr;
        }
    }
}

void StatementCache::give_back(CachedStatement& entry) noexcept
{
    entry.in_use = false;
    if (!entry.kept) {
        sqlite3_finalize(entry.st);
        entry.st = nullptr;
        return;
    }
    // A statement left mid-way would keep its read transaction, and its bound texts, alive.
    sqlite3_reset(entry.st);
    sqlite3_clear_bindings(entry.st);
    evict_over_capacity();
}

// --- Lease -------------------------------------------------------------------------------------

StatementCache::Lease::Lease(StatementCache* cache, std::shared_ptr<CachedStatement> entry)
    : cache_(cache)
    , entry_(std::move(entry))
{
}

StatementCache::Lease::Lease(Lease&& other) noexcept
    : cache_(other.cache_)
    , entry_(std::move(other.entry_))
{
}

StatementCache::Lease::~Lease()
{
    // A moved-from lease has an empty pointer and gives nothing back.
    if (entry_)
        cache_->give_back(*entry_);
}

bool StatementCache::Lease::step()
{
    sqlite3_stmt* st = handle();
    const int rc = sqlite3_step(st);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    sqlite3* db = sqlite3_db_handle(st);
    sqlite3_reset(st);
    SQLite::Exception e(db, rc);
    cache_->drop(*entry_);
    throw e;
}

void StatementCache::Lease::run()
{
    while (step()) { }
}

const CachedStatement& StatementCache::Lease::columns()
{
    sqlite3_stmt* st = handle();
    CachedStatement& e = *entry_;
    // The count is never below 0 and the stored mark starts at -1, so the first call reads the
    // columns; they are read again only after SQLite has re-prepared the statement.
    const int compiles = sqlite3_stmt_status(st, SQLITE_STMTSTATUS_REPREPARE, 0);
    if (e.columns_of_compile != compiles) {
        e.names.clear();
        e.declared.clear();
        e.plain_columns.clear();
        const int n = sqlite3_column_count(st);
        for (int i = 0; i < n; ++i) {
            e.names.append(QString::fromUtf8(sqlite3_column_name(st, i)));
            e.declared.append(
                field_from_declared_type(e.names.back(), sqlite3_column_decltype(st, i)));
            e.plain_columns.append(
                e.declared.back().value_or(Field { e.names.back(), FieldType::text, 1, 0 }));
        }
        e.columns_of_compile = compiles;
    }
    return e;
}

} // namespace kiv::db::detail
