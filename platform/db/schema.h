// Internal: bringing a container file in line with its declaration (create, upgrade, refuse a
// newer file), and rebuilding a table's indexes.
#pragma once

#include "platform/db/table.h"

#include <SQLiteCpp/Database.h>

namespace kiv::db::detail {

// Makes the file match the declaration: creates it and its bookkeeping tables when new; in an
// older file adds the missing tables and columns, runs the migrations and rebuilds views,
// triggers and indexes, all in one transaction. A file of a newer version throws DbError.
// Each file is checked once per process.
void ensure_schema(const QString& file, const ContainerDecl& container, int busy_timeout_ms);

// The cheap check of every session that attaches a file checked before: a newer version is
// refused, an older one (a file restored from a backup meanwhile) is upgraded again.
void check_version(SQLite::Database& db, const QString& schema, const QString& file,
    const ContainerDecl& container, int busy_timeout_ms);

// Forgets which files were checked (tests that rebuild a file under the same name).
void forget_checked_schemas();

// Drops every index of the table's storage and builds the declared tags again; the caller holds
// a write transaction on `db`, where the table's file is the main database.
void rebuild_indexes(SQLite::Database& db, const TableDecl& table);

} // namespace kiv::db::detail
