// Re-indexing a table: its deleted rows purged and its indexes built again, refused while
// another session shares it.
#include "platform/db/error.h"
#include "platform/db/schema.h"
#include "platform/db/session_impl.h"

namespace kiv::db {

using namespace detail;

// --- re-indexing -------------------------------------------------------------------------------

ReindexResult reindex(Session& session, const QString& table)
{
    SessionImpl& s = checked(session.impl_);
    // The work below runs on a connection of its own, which would have to wait for the write lock
    // of this session's open transaction.
    if (s.level > 0)
        throw DbError(QStringLiteral("Indexy nelze obnovit uvnitř transakce."));
    const ContainerDecl& c = s.container_of_table(table);
    const TableDecl* decl = c.find_table(table);
    const AttachedFile& f = s.file_of(c);
    // Sharing is an expected outcome and comes back as a status with the names, not as an
    // exception.
    const QList<SessionInfo> others = session.other_sessions(c.name());
    if (!others.isEmpty()) {
        QStringList who;
        // Two sessions of the same user on the same computer give the same text, such as "eva
        // (PC1)", and are named once.
        for (const SessionInfo& i : others)
            who << (i.user.isEmpty() ? i.computer
                                     : i.user + QStringLiteral(" (") + i.computer + u')');
        who.removeDuplicates();
        return { ReindexStatus::in_use,
            QStringLiteral("Tabulka %1 je sdílena jiným uživatelem: %2.")
                .arg(decl->name(), who.join(QStringLiteral(", "))) };
    }
    try {
        auto db = open_connection(f.file, s.options.busy_timeout_ms);
        // Takes the write lock at the start, so the purge and the rebuilding succeed or are undone
        // together.
        db->exec("BEGIN IMMEDIATE");
        try {
            // Re-indexing reorganises the table: the rows marked deleted go for good (their
            // record numbers are never given again).
            detail::exec(*db,
                QStringLiteral("DELETE FROM %1 WHERE \"_deleted\" = 1")
                    .arg(quoted(base_table(decl->name()))));
            rebuild_indexes(*db, *decl);
            db->exec("COMMIT");
        } catch (...) {
            // tryExec reports a failure by its result and does not throw, so the first error is
            // the one passed on.
            db->tryExec("ROLLBACK");
            throw;
        }
    } catch (const SQLite::Exception& e) {
        // From here on failures become a status with a message; a call inside a transaction,
        // refused above, throws.
        return { ReindexStatus::failed,
            engine_error(e,
                QStringLiteral("Indexy tabulky %1 nelze "
                               "obnovit")
                    .arg(decl->name()))
                .message() };
    } catch (const DbError& e) {
        return { ReindexStatus::failed, e.message() };
    }
    return {};
}

} // namespace kiv::db
