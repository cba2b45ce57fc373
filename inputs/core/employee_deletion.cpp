/*
 * Removes an employee from the tables keyed by his number, all or nothing. delete_employee checks
 * the right, opens one transaction, confirms that kmen holds the number, then goes table by table:
 * find the rows, mark them deleted in a buffered cursor, store the buffer. The commit comes only
 * after the last table has stored; a refused store or a database error rolls everything back and
 * returns a result that names the table.
 */
#include "inputs/core/employee_deletion.h"

#include "personnel/core/employee_tables.h"
#include "personnel/core/renumbering.h"
#include "platform/db/error.h"

namespace kiv::inputs {

using kiv::db::Cursor;
using kiv::db::Field;
using kiv::db::FieldType;
using kiv::db::Session;
using kiv::db::Value;
using kiv::decimal::Decimal;

namespace {

// Gives the record numbers of the employee's rows in one table. The table name is spliced into the
// statement because a parameter can stand only for a value, so pass catalog names or literals,
// nothing typed by a user.
QList<std::int64_t> rows_of(Session& session, const QString& table, int cprac)
{
    const kiv::db::ResultSet rs = session.query(
        QStringLiteral("select _recno as r from %1 where cprac = ? order by _recno").arg(table),
        { Value(Decimal(cprac)) }, { Field { QStringLiteral("r"), FieldType::integer, 0, 0 } });
    QList<std::int64_t> out;
    for (int i = 0; i < rs.row_count(); ++i)
        out.append(rs.value(i, 0).integer());
    return out;
}

DeletionResult failure(DeletionProblem p, const QString& message)
{
    DeletionResult r;
    r.problem = p;
    r.message = message;
    return r;
}

} // namespace

QStringList deletion_tables()
{
    return kiv::personnel::employee_table_names(kiv::personnel::EmployeeTablesFor::deletion);
}

QStringList deletion_tables(const kiv::db::Catalog& catalog)
{
    // The one list of the change of number too, so a table declared later goes with both.
    return kiv::personnel::employee_tables(catalog, kiv::personnel::EmployeeTablesFor::deletion);
}

QString deletion_first_question()
{
    return QStringLiteral("VYMAŽE ZAMĚSTNANCE  ZE SEZNAMU\n"
                          "TATO OPERACE JE NEVRATNÁ!!!! VYMAŽE VEŠKERÉ ÚDAJE  !!!!!!\n"
                          "OPRAVDU POKRAČOVAT ??");
}

DeletionResult delete_employee(Session& session, int cprac, const kiv::personnel::Rights& rights)
{
    if (!rights.gloprkiv)
        return failure(
            DeletionProblem::no_right, QString::fromUtf16(kiv::personnel::no_right_text));
    DeletionResult out;
    kiv::db::Transaction transaction(session);
    QString step;
    try {
        if (rows_of(session, QStringLiteral("kmen"), cprac).isEmpty()) {
            // The transaction is already open at this point, so this early return has to end it
            // too.
            transaction.rollback();
            return failure(DeletionProblem::no_employee,
                QStringLiteral("Zaměstnanec s číslem %1 již v evidenci není. Nic nebylo "
                               "vymazáno.")
                    .arg(cprac));
        }
        for (const QString& table : deletion_tables(session.catalog())) {
            // Noted before the open, so the handler below can name the table even when opening it
            // throws.
            step = table;
            Cursor c = session.open(table, kiv::db::BufferMode::table);
            const QList<std::int64_t> recnos = rows_of(session, table, cprac);
            for (std::int64_t r : recnos)
                if (c.go_to(r))
                    c.mark_deleted();
            // The marks made above sit in the table buffer until this call, so a refusal shows up
            // here.
            const kiv::db::StoreResult stored = c.store();
            if (!stored.ok()) {
                // The pending marks are dropped and the cursor closed first, so no buffered change
                // is left when the rollback runs.
                c.revert_all();
                c.close();
                transaction.rollback();
                DeletionResult refused = failure(DeletionProblem::refused,
                    QStringLiteral("Vymazání zaměstnance se nezdařilo v tabulce %1; žádná "
                                   "tabulka se nezměnila.")
                        .arg(table));
                refused.table = table;
                refused.store = stored;
                return refused;
            }
            c.close();
            out.rows.append({ table, int(recnos.size()) });
        }
        transaction.commit();
    } catch (const kiv::db::DbError& e) {
        transaction.rollback();
        DeletionResult failed = failure(DeletionProblem::refused,
            QStringLiteral("Vymazání zaměstnance se nezdařilo v tabulce %1; žádná tabulka se "
                           "nezměnila.\n")
                    .arg(step)
                + e.message());
        failed.table = step;
        // A thrown error brings no store result, so one is filled in; the caller can then read the
        // cause from the same field as after a refused store.
        failed.store.cause = kiv::db::StoreCause::engine;
        failed.store.message = e.message();
        return failed;
    }
    return out;
}

} // namespace kiv::inputs
