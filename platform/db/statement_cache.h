// Internal: the compiled statements of one connection, kept for reuse by their SQL text.
// Compiling a statement over the views of wide tables costs far more than running it, and jobs
// run the same few statements thousands of times. A statement is reset when given back, so a
// kept one never holds a read transaction open. A statement changed under us by a schema change
// (another connection adding a column, a temporary table shadowing a table) is compiled again
// by SQLite itself on its next step; a statement still in use when the same text is asked for
// again (a nested call) is not shared: a one-off is compiled and finalized after use.
#pragma once

#include "platform/db/table.h"

#include <QHash>
#include <QList>
#include <QString>
#include <list>
#include <memory>
#include <optional>

struct sqlite3;
struct sqlite3_stmt;

namespace kiv::db::detail {

struct CachedStatement
{
    QString sql;
    sqlite3_stmt* st = nullptr;
    bool in_use = false;
    bool kept = true; // in the cache; a statement no longer kept is finalized when given back
    // Whether the free tables the text names were attached before it was compiled.
    bool free_tables_attached = false;

    // Column names and declared types, read once per compile (SQLite's count of re-compiles).
    int columns_of_compile = -1;
    QList<QString> names;
    QList<std::optional<Field>> declared;
    QList<Field> plain_columns; // a result set's columns when no hint applies
};

class StatementCache
{
public:
    static constexpr int default_capacity = 128;

    explicit StatementCache(int capacity = default_capacity);
    ~StatementCache();
    StatementCache(const StatementCache&) = delete;
    StatementCache& operator=(const StatementCache&) = delete;

    // A statement being used; given back (reset) when the lease ends.
    class Lease
    {
    public:
        Lease(Lease&& other) noexcept;
        Lease& operator=(Lease&&) = delete;
        Lease(const Lease&) = delete;
        ~Lease();

        sqlite3_stmt* handle() const { return entry_->st; }
        CachedStatement& entry() const { return *entry_; }
        // True: a row is ready. An engine error throws SQLite::Exception and drops the
        // statement from the cache, so the next call compiles the text anew.
        bool step();
        void run(); // to the end
        // Column names and declared types of the statement as now compiled; valid after the
        // first step (a step may re-compile it).
        const CachedStatement& columns();

    private:
        friend class StatementCache;
        Lease(StatementCache* cache, std::shared_ptr<CachedStatement> entry);
        StatementCache* cache_;
        std::shared_ptr<CachedStatement> entry_;
    };

    // The statement of the text, compiled on first use (one statement only; errors throw
    // SQLite::Exception with the connection's code). Bindings are cleared.
    Lease acquire(sqlite3* db, const QString& sql);
    // The kept statement of the text, if any (not taken into use).
    CachedStatement* find(const QString& sql) const;
    // Forgets every statement: finalized now, or when given back if still in use. With none in
    // use the connection can then be closed.
    void clear() noexcept;
    int size() const { return int(lru_.size()); }
    int capacity() const { return capacity_; }

private:
    using Entries = std::list<std::shared_ptr<CachedStatement>>;
    void give_back(CachedStatement& entry) noexcept;
    void drop(CachedStatement& entry) noexcept;
    void evict_over_capacity() noexcept;

    int capacity_;
    Entries lru_; // most recently used first
    QHash<QString, Entries::iterator> index_;
};

} // namespace kiv::db::detail
