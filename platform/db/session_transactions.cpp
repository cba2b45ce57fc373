// Transactions: the outermost one reserves the write locks of the data set's files at its
// start, inner ones are savepoints; a short write of the layer's own runs in either.
#include "platform/db/error.h"
#include "platform/db/session_impl.h"

#include <sqlite3.h>

namespace kiv::db {

using namespace detail;

// --- write transactions of the layer -----------------------------------------------------------

void SessionImpl::begin_reserving(const QStringList& schemas)
{
    SQLite::Database& d = conn();
    // Plain BEGIN takes no lock. The statements below lock just the listed files, where BEGIN
    // IMMEDIATE would lock every attached one.
    run(QStringLiteral("BEGIN"));
    try {
        // A write statement takes the file's write lock at its start, even when it changes no row.
        for (const QString& schema : schemas)
            run(QStringLiteral("DELETE FROM %1 WHERE 0")
                    .arg(qualified(schema, QString::fromLatin1(locks_table))));
    } catch (...) {
        // When the second file is busy, this gives back the first one's lock. tryExec does not
        // throw, so the caller gets the original error.
        d.tryExec("ROLLBACK");
        throw;
    }
}

// Runs f as a unit: true keeps its writes, false or an exception undoes them. The level is not
// raised, so at level 0 f must not call begin(), which would issue a second BEGIN that SQLite
// refuses.
bool SessionImpl::with_write(const QString& schema, const std::function<bool()>& f)
{
    SQLite::Database& d = conn();
    if (level == 0) {
        begin_reserving({ schema });
        try {
            if (!f()) {
                d.exec("ROLLBACK");
                return false;
            }
            run(QStringLiteral("COMMIT"));
            return true;
        } catch (...) {
            d.tryExec("ROLLBACK");
            throw;
        }
    }
    // Within an open transaction only f's own writes are undone, and what it keeps still depends
    // on the outer commit.
    run(QStringLiteral("SAVEPOINT kiv_op"));
    try {
        const bool ok = f();
        if (!ok)
            d.exec("ROLLBACK TO kiv_op");
        // ROLLBACK TO undoes the writes but leaves the savepoint in place, so RELEASE follows in
        // both cases.
        run(QStringLiteral("RELEASE kiv_op"));
        return ok;
    } catch (...) {
        d.tryExec("ROLLBACK TO kiv_op");
        d.tryExec("RELEASE kiv_op");
        throw;
    }
}

void SessionImpl::rollback_all() noexcept
{
    // ROLLBACK drops the savepoints of all levels at once. Its failure is ignored because SQLite
    // may have ended the transaction already.
    if (db && level > 0)
        db->tryExec("ROLLBACK");
    level = 0;
    reservation = 0;
}

const QString& SessionImpl::savepoint_text(int at_level)
{
    // Both lists grow together from 0: asking for level 2 first adds kiv_l0 to kiv_l2. The
    // returned reference holds until the lists grow again.
    while (savepoint_sql.size() <= at_level) {
        savepoint_sql << QStringLiteral("SAVEPOINT kiv_l%1").arg(savepoint_sql.size());
        release_sql << QStringLiteral("RELEASE kiv_l%1").arg(release_sql.size());
    }
    return savepoint_sql[at_level];
}

const QString& SessionImpl::release_text(int at_level)
{
    savepoint_text(at_level);
    return release_sql[at_level];
}

// --- transactions ------------------------------------------------------------------------------

void Session::begin()
{
    SessionImpl& s = checked(impl_);
    // The containers of the data set are reserved at once (a job's writes then never meet
    // another writer half-way); free tables only when written.
    QStringList containers;
    for (const auto& f : s.files)
        if (!s.catalog->is_free_table(f.container))
            containers << f.container;
    begin(containers);
}

void Session::begin(const QStringList& containers)
{
    SessionImpl& s = checked(impl_);
    try {
        // Going from level 0 to 1 is a BEGIN, from 1 to 2 a SAVEPOINT kiv_l1, which commit() at
        // level 2 releases. Containers named for an inner level are not used.
        if (s.level == 0) {
            QStringList schemas;
            for (const auto& f : s.files)
                if (containers.contains(f.container, Qt::CaseInsensitive))
                    schemas << f.schema;
            s.begin_reserving(schemas);
            s.reservation = ++s.reservations_made;
            s.reserved_schemas = schemas;
        } else
            s.run(s.savepoint_text(s.level));
    } catch (const SQLite::Exception& e) {
        raise(e, QStringLiteral("Transakci nelze zahájit"));
    }
    ++s.level;
}

void Session::commit()
{
    SessionImpl& s = checked(impl_);
    if (s.level == 0)
        throw DbError(QStringLiteral("Není otevřena žádná transakce."));
    if (sqlite3_get_autocommit(s.conn().getHandle())) {
        // The engine has ended the transaction itself after an error: nothing to commit.
        s.level = 0;
        s.reservation = 0;
        throw DbError(QStringLiteral("Transakce byla databází zrušena; změny nebyly uloženy."));
    }
    try {
        if (s.level == 1) {
            s.run(QStringLiteral("COMMIT"));
            s.reservation = 0;
        } else
            s.run(s.release_text(s.level - 1));
    } catch (const SQLite::Exception& e) {
        raise(e, QStringLiteral("Transakci nelze potvrdit"));
    }
    --s.level;
}

void Session::rollback()
{
    SessionImpl& s = checked(impl_);
    if (s.level == 0)
        throw DbError(QStringLiteral("Není otevřena žádná transakce."));
    // The autocommit test finds a transaction SQLite has already ended: its savepoints are gone,
    // so the level count is cleared as a whole.
    if (s.level == 1 || sqlite3_get_autocommit(s.conn().getHandle())) {
        s.rollback_all();
        return;
    }
    const std::string name = QStringLiteral("kiv_l%1").arg(s.level - 1).toStdString();
    s.conn().tryExec("ROLLBACK TO " + name);
    s.conn().tryExec("RELEASE " + name);
    --s.level;
}

void Session::rollback_all()
{
    checked(impl_).rollback_all();
}

int Session::transaction_level() const
{
    return checked(impl_).level;
}

std::uint64_t Session::reservation_of(const QString& schema) const
{
    const SessionImpl& s = checked(impl_);
    // The level may still say open after SQLite has ended the transaction, hence the third test.
    // Two equal non-zero answers belong to the same outermost transaction.
    if (s.level == 0 || s.reservation == 0 || sqlite3_get_autocommit(s.conn().getHandle()))
        return 0;
    return s.reserved_schemas.contains(schema, Qt::CaseInsensitive) ? s.reservation : 0;
}

Transaction::Transaction(Session& session)
    : session_(&session)
{
    // If begin() throws, the object was not constructed, so its destructor does not run and rolls
    // back nothing.
    session_->begin();
}

Transaction::Transaction(Session& session, const QStringList& containers)
    : session_(&session)
{
    session_->begin(containers);
}

Transaction::~Transaction()
{
    // rollback() acts on the session's innermost level, so nested Transactions must end in reverse
    // order. An exception leaving a destructor would end the program, hence the empty handler.
    if (open_) {
        try {
            session_->rollback();
        } catch (...) {
        }
    }
}

void Transaction::commit()
{
    if (!open_)
        return;
    open_ = false;
    session_->commit();
}

void Transaction::rollback()
{
    if (!open_)
        return;
    open_ = false;
    session_->rollback();
}

} // namespace kiv::db
