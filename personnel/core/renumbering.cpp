/*
 * Moves an employee from one number to another by rewriting `cprac` table by table inside one
 * transaction. check_renumbering() makes the tests and can be called alone before the user is
 * asked; renumber_employee() repeats them inside the transaction, then stores each table and
 * commits at the end. Outcomes travel as a RenumberProblem with a Czech message, and database
 * errors raised while rewriting are turned into the same form.
 */
#include "personnel/core/renumbering.h"

#include "personnel/core/employee_number.h"
#include "personnel/core/employee_tables.h"
#include "personnel/core/kmen_table.h"
#include "platform/db/error.h"

namespace kiv::personnel {

using kiv::db::Cursor;
using kiv::db::FieldType;
using kiv::db::Session;
using kiv::db::Value;
using kiv::decimal::Decimal;

namespace {

RenumberCheck problem(RenumberProblem p, const QString& message)
{
    return { p, message };
}

// Begins with a line break because it is appended to the messages that say who or what holds the
// number.
const QString cannot_renumber = QStringLiteral("\n Není možné přečíslovat ");

// The live row of `kmen` with the number, as a cursor standing on it (closed when none).
Cursor employee(Session& session, int cprac)
{
    Cursor c = session.open(QStringLiteral("kmen"));
    // The order is set before the seek because the value sought is an employee number.
    c.set_order(QStringLiteral("cprac"));
    if (!c.seek(Value(Decimal(cprac)))) {
        c.close();
        return {};
    }
    return c;
}

QList<std::int64_t> rows_of(Session& session, const QString& table, int cprac)
{
    // The table name is put into the text because a parameter can stand only for a value; the
    // number itself is bound as a parameter.
    const kiv::db::ResultSet rs
        = session.query(QStringLiteral("select _recno as r from %1 where cprac = ?").arg(table),
            { Value(Decimal(cprac)) },
            { kiv::db::Field { QStringLiteral("r"), FieldType::integer, 0, 0 } });
    QList<std::int64_t> out;
    for (int i = 0; i < rs.row_count(); ++i)
        out.append(rs.value(i, 0).integer());
    return out;
}

} // namespace

QStringList renumbered_tables(const kiv::db::Catalog& catalog)
{
    return employee_tables(catalog, EmployeeTablesFor::renumbering);
}

// The first failing test decides the answer, so with both numbers missing the user hears about the
// new one. Giving the employee's own number, say 120 for 120, ends as number_in_use, because the
// live row found is his own.
RenumberCheck check_renumbering(Session& session, int oldcislo, Decimal ncislo)
{
    if (ncislo.is_zero())
        return problem(RenumberProblem::no_new_number, QStringLiteral("Není zvoleno nové číslo "));
    if (oldcislo == 0)
        return problem(
            RenumberProblem::no_old_number, QStringLiteral("Není zvoleno původní číslo "));
    // Refuses 12.5, -3 and 10000 alike. It must come before the conversion to int below, which
    // relies on a whole number within 1 to 9999.
    if (!ncislo.is_whole() || ncislo < Decimal(cprac_min) || ncislo > Decimal(cprac_max))
        return problem(RenumberProblem::out_of_range,
            QStringLiteral("Nové číslo není v předepsaném intervalu (1-9999) "));
    const int n = int(ncislo.whole());
    if (Cursor holder = employee(session, n); holder.is_open()) {
        const QString name
            = holder.text(u"jmeno").trimmed() + u' ' + holder.text(u"prijmeni").trimmed();
        holder.close();
        return problem(RenumberProblem::number_in_use,
            QStringLiteral("Toto číslo již v databázi zaměstnanců existuje :\n") + name
                + cannot_renumber);
    }
    // Reached only when no live row of `kmen` has the number, so a hit here comes from other data.
    // The message names just the first table found.
    const QList<NumberedRow> uses = cprac_uses(session, n);
    if (!uses.isEmpty())
        return problem(RenumberProblem::number_used_before,
            QStringLiteral("Číslo %1 již patří k uloženým datům (tabulka %2), nejspíš "
                           "vymazaného zaměstnance.")
                    .arg(n)
                    .arg(uses.first().table)
                + cannot_renumber);
    if (Cursor old = employee(session, oldcislo); old.is_open()) {
        old.close();
    } else {
        return problem(RenumberProblem::employee_gone,
            QStringLiteral("Zaměstnanec s číslem %1 již v evidenci není. Nic nebylo přečíslováno.")
                .arg(oldcislo));
    }
    return {};
}

QString renumbering_question(int oldcislo, int ncislo)
{
    return QStringLiteral("Opravdu provést přečíslování ?\n Původní číslo: %1\n Nové číslo: %2")
        .arg(oldcislo)
        .arg(ncislo);
}

// The caller reads ok() first: on refusal `rows` is empty, and `table` and `store` are filled only
// when a table's store was refused, not when a database error was thrown.
RenumberResult renumber_employee(
    Session& session, int oldcislo, Decimal ncislo, const Rights& rights)
{
    RenumberResult out;
    // Tested before the transaction is opened, so a user without the right causes no database
    // work.
    if (!rights.gloprkiv) {
        out.check = problem(RenumberProblem::no_right, QString::fromUtf16(no_right_text));
        return out;
    }
    kiv::db::Transaction transaction(session);
    out.check = check_renumbering(session, oldcislo, ncislo);
    if (!out.check.ok()) {
        transaction.rollback();
        return out;
    }
    // The check has proved the number whole, so taking its whole part loses nothing.
    const Decimal n = Decimal(ncislo.whole());
    try {
        for (const QString& table : renumbered_tables(session.catalog())) {
            Cursor c = session.open(table, kiv::db::BufferMode::table);
            // The record numbers are collected before the first replacement, so changing `cprac`,
            // the very field the query selects by, cannot disturb which rows are visited.
            const QList<std::int64_t> recnos = rows_of(session, table, oldcislo);
            for (std::int64_t r : recnos)
                if (c.go_to(r))
                    c.replace(u"cprac", n);
            // The replacements are buffered for the whole table and sent together here, giving one
            // result per table.
            const kiv::db::StoreResult stored = c.store();
            if (!stored.ok()) {
                // The buffered changes are dropped and the cursor closed before the rollback
                // undoes the tables already stored.
                c.revert_all();
                c.close();
                transaction.rollback();
                out.table = table;
                out.store = stored;
                // Entries of earlier tables are removed, since the rollback has undone their
                // changes too.
                out.rows.clear();
                out.check = problem(RenumberProblem::refused,
                    QStringLiteral("Přečíslování se nezdařilo v tabulce %1; žádná tabulka se "
                                   "nezměnila.")
                        .arg(table));
                return out;
            }
            c.close();
            // A table without rows of this employee is still listed, with the count 0.
            out.rows.append({ table, int(recnos.size()) });
        }
        // Inside the try block, so a DbError from the commit itself is also reported as refused.
        transaction.commit();
    } catch (const kiv::db::DbError& e) {
        transaction.rollback();
        out.rows.clear();
        out.check = problem(RenumberProblem::refused,
            QStringLiteral("Přečíslování se nezdařilo; žádná tabulka se nezměnila.\n") + e.message());
        return out;
    }
    // Only the message is set; the problem stays none, so ok() still holds.
    out.check.message = QString::fromUtf16(renumbering_done);
    return out;
}

} // namespace kiv::personnel
