/*
 * Inserts, updates and marks rows as deleted with SQL built from the table's declaration. The
 * constructor fixes the fields and prepares the statement texts; the methods that write values
 * take them in that same field order, and bind_row() converts those that do not fit their field,
 * because the statements address the base table directly. Deleting sets a mark and leaves the row
 * in place, and the updates skip marked rows. The writer does not keep its session alive: its
 * methods lock it for each call and throw once it is gone. The static functions work on whole
 * tables without a writer.
 */
#include "platform/db/row_writer.h"

#include "platform/db/error.h"
#include "platform/db/session.h"
#include "platform/db/session_impl.h"

#include <sqlite3.h>

namespace kiv::db {

using namespace detail;

namespace {

// The value as the table's view stores it: a text cut to the width without trailing blanks,
// a number rounded to the field's decimals (a whole number taken as that many units, not
// millionths), nothing as the type's empty value.
Value stored(const Field& f, const Value& v)
{
    if (v.is_null())
        return Value::empty_of(f.type);
    if (f.type == FieldType::text && v.kind() == Value::Kind::text) {
        // The cut comes before the trim, because cutting can expose new trailing blanks: with
        // width 5, "ab   x" becomes "ab   " and then "ab".
        QString t = v.text().left(f.width);
        while (t.endsWith(u' '))
            t.chop(1);
        return Value(t);
    }
    if (f.type == FieldType::number
        && (v.kind() == Value::Kind::number || v.kind() == Value::Kind::integer))
        return Value(rounded(v.number(), f.decimals));
    return v;
}

// Whether a number is stored as it comes: already a Decimal with no more places than the field.
bool held(const Field& f, const Value& v)
{
    if (v.kind() != Value::Kind::number)
        return false;
    if (f.decimals >= decimal::Decimal::scale)
        return true;
    // The step is the number of units in the field's last decimal place. With a scale of 6 and 2
    // decimals it is 10000: 1.25 is 1250000 units and passes, 1.234567 leaves 4567 and has to be
    // rounded.
    std::int64_t step = 1;
    for (int i = f.decimals; i < decimal::Decimal::scale; ++i)
        step *= 10;
    return v.number().units() % step == 0;
}

} // namespace

// The session must be open, since its implementation is used unchecked here. Names go into the SQL
// in their declared spelling, not the caller's, and the order of the fields sets the order of the
// parameters in each statement.
RowWriter::RowWriter(Session& session, const QString& table, const QStringList& fields)
    : session_(session.impl_)
    , table_(table)
{
    SessionImpl& s = *session.impl_;
    s.check_open();
    const ContainerDecl& c = s.container_of_table(table);
    const TableDecl* decl = c.find_table(table);
    const QString base = qualified(s.file_of(c).schema, base_table(decl->name()));
    QStringList cols, marks, sets;
    for (const QString& name : fields) {
        const Field& f = decl->field_named(name); // throws for an unknown field
        fields_.append(f);
        cols << quoted(f.name);
        marks << QStringLiteral("?");
        sets << quoted(f.name) + QStringLiteral(" = ?");
    }
    insert_sql_ = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(base, cols.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    // The record number follows the field values: with 3 fields it is parameter 4, which update()
    // relies on.
    update_sql_ = QStringLiteral("UPDATE %1 SET %2 WHERE \"_recno\" = ? AND \"_deleted\" = 0")
                      .arg(base, sets.join(QStringLiteral(", ")));
    update_all_sql_ = QStringLiteral("UPDATE %1 SET %2 WHERE \"_deleted\" = 0")
                          .arg(base, sets.join(QStringLiteral(", ")));
    delete_sql_
        = QStringLiteral("UPDATE %1 SET \"_deleted\" = 1 WHERE \"_recno\" = ? AND \"_deleted\" = 0")
              .arg(base);
}

// Binds one value for each field, in constructor order. The counts are compared first, because
// SQLite would run a statement with a parameter left unbound and treat that one as NULL.
void RowWriter::bind_row(void* statement, const Params& values) const
{
    auto* st = static_cast<sqlite3_stmt*>(statement);
    if (values.size() != fields_.size())
        throw DbError(QStringLiteral("Zápis do tabulky %1: %2 hodnot pro %3 polí.")
                          .arg(table_)
                          .arg(values.size())
                          .arg(fields_.size()));
    for (int i = 0; i < fields_.size(); ++i) {
        const Field& f = fields_[i];
        const Value& v = values[i];
        // Most values are stored as they come; only a missing one, a text too long or with
        // trailing blanks, a whole number or a number with too many places takes a converted
        // copy.
        const bool as_is = !v.is_null()
            && (f.type == FieldType::number
                    ? held(f, v)
                    : (f.type != FieldType::text || v.kind() != Value::Kind::text
                        || (v.text().size() <= f.width && !v.text().endsWith(u' '))));
        // SQLite numbers its parameters from 1, the fields here from 0.
        if (as_is)
            bind(st, i + 1, v);
        else
            bind(st, i + 1, stored(f, v));
    }
}

std::int64_t RowWriter::insert(const Params& values)
{
    // Declared before the lease, so the statement is given back while the session still exists.
    auto s = session_.lock();
    if (!s)
        throw DbError(QStringLiteral("Relace s databází je již ukončena."));
    try {
        StatementCache::Lease st = s->cached(insert_sql_);
        bind_row(st.handle(), values);
        st.run();
        // The row id belongs to the connection, not the statement, so it has to be read before
        // anything else is inserted there.
        return sqlite3_last_insert_rowid(s->conn().getHandle());
    } catch (const SQLite::Exception& e) {
        raise(e, QStringLiteral("Příkaz nelze provést"));
    }
}

bool RowWriter::update(std::int64_t recno, const Params& values)
{
    auto s = session_.lock();
    if (!s)
        throw DbError(QStringLiteral("Relace s databází je již ukončena."));
    try {
        StatementCache::Lease st = s->cached(update_sql_);
        bind_row(st.handle(), values);
        bind(st.handle(), int(fields_.size()) + 1, Value(recno));
        st.run();
        // Counts the rows matched, even if their values stay the same; false means there is no
        // such record or it is marked as deleted.
        return sqlite3_changes(s->conn().getHandle()) > 0;
    } catch (const SQLite::Exception& e) {
        raise(e, QStringLiteral("Příkaz nelze provést"));
    }
}

qint64 RowWriter::update_all(const Params& values)
{
    auto s = session_.lock();
    if (!s)
        throw DbError(QStringLiteral("Relace s databází je již ukončena."));
    try {
        StatementCache::Lease st = s->cached(update_all_sql_);
        bind_row(st.handle(), values);
        // The connection's running total is read before and after; the difference is what this
        // statement changed, including rows changed by triggers.
        const qint64 before = sqlite3_total_changes64(s->conn().getHandle());
        st.run();
        return sqlite3_total_changes64(s->conn().getHandle()) - before;
    } catch (const SQLite::Exception& e) {
        raise(e, QStringLiteral("Příkaz nelze provést"));
    }
}

// Copies the fields the two tables share by name, in record number order. Fields only the source
// has are dropped, and those only the target has are left out of the INSERT. The condition is
// placed in the SQL as it stands and cannot be empty; its values belong in params.
qint64 RowWriter::copy_rows(Session& session, const QString& source, const QString& target,
    const QString& condition, const Params& params)
{
    SessionImpl& s = *session.impl_;
    s.check_open();
    const ContainerDecl& from_c = s.container_of_table(source);
    const ContainerDecl& to_c = s.container_of_table(target);
    const TableDecl* from = from_c.find_table(source);
    const TableDecl* to = to_c.find_table(target);
    QStringList common;
    bool alike = true;
    for (const Field& f : from->fields()) {
        const Field* t = to->find_field(f.name);
        if (!t)
            continue;
        common << quoted(t->name);
        // Only shared fields are compared. One difference, such as width 20 against 10, sends the
        // whole copy through the table's own name instead of its base table, since values are not
        // converted here.
        alike = alike && t->type == f.type && t->width == f.width && t->decimals == f.decimals;
    }
    const QString into = alike ? qualified(s.file_of(to_c).schema, base_table(to->name()))
                               : qualified(s.file_of(to_c).schema, to->name().toLower());
    const QString columns = common.join(QStringLiteral(", "));
    // All four texts are filled in by a single arg() call, so a %1 inside the condition, as in
    // LIKE '%1', is not taken for a placeholder.
    const QString sql = QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3 WHERE %4 ORDER BY "
                                       "\"_recno\"")
                            .arg(into, columns,
                                qualified(s.file_of(from_c).schema, from->name().toLower()),
                                condition);
    try {
        // The running total is used because sqlite3_changes() leaves out rows written by triggers.
        const qint64 before = sqlite3_total_changes64(s.conn().getHandle());
        s.run(sql, params);
        return sqlite3_total_changes64(s.conn().getHandle()) - before;
    } catch (const SQLite::Exception& e) {
        raise(e, QStringLiteral("Příkaz nelze provést"));
    }
}

qint64 RowWriter::delete_all(Session& session, const QString& table)
{
    SessionImpl& s = *session.impl_;
    s.check_open();
    const ContainerDecl& c = s.container_of_table(table);
    const TableDecl* decl = c.find_table(table);
    try {
        const qint64 before = sqlite3_total_changes64(s.conn().getHandle());
        // Rows already marked are skipped, so the result counts only those newly deleted.
        s.run(QStringLiteral("UPDATE %1 SET \"_deleted\" = 1 WHERE \"_deleted\" = 0")
                  .arg(qualified(s.file_of(c).schema, base_table(decl->name()))));
        return sqlite3_total_changes64(s.conn().getHandle()) - before;
    } catch (const SQLite::Exception& e) {
        raise(e, QStringLiteral("Příkaz nelze provést"));
    }
}

bool RowWriter::mark_deleted(std::int64_t recno)
{
    auto s = session_.lock();
    if (!s)
        throw DbError(QStringLiteral("Relace s databází je již ukončena."));
    try {
        s->run(delete_sql_, { Value(recno) });
        // A second call for the same record returns false, as the statement matches only unmarked
        // rows.
        return sqlite3_changes(s->conn().getHandle()) > 0;
    } catch (const SQLite::Exception& e) {
        raise(e, QStringLiteral("Příkaz nelze provést"));
    }
}

} // namespace kiv::db
