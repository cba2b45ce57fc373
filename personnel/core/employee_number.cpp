#include "personnel/core/employee_number.h"

#include "personnel/core/employee_tables.h"
#include "personnel/core/kmen_table.h"

#include <algorithm>

namespace kiv::personnel {

using kiv::db::Session;
using kiv::db::StoreCause;
using kiv::db::Value;

namespace {

// Tables outside the renumbering that still carry an employee number, and its field.
struct NumberedTable
{
    const char* table;
    const char* field;
};
constexpr NumberedTable also_numbered[] = { { "mp", "osobc" } };

// The highest value of a number field over every stored row, deleted ones included. Deleted
// rows are invisible to the table's own name, so this reads the table's storage.
int highest_stored(Session& session, const QString& table, const QString& field)
{
    const QString sql = QStringLiteral("select max(%1) as m from \"_%2\"").arg(field, table);
    const Value v = session.scalar(
        sql, {}, { kiv::db::Field { QStringLiteral("m"), kiv::db::FieldType::number, 12, 0 } });
    return static_cast<int>(v.integer());
}

// Every table that may hold an employee number, with its field, when the catalog declares it.
// Opening creates a declared table that the file does not hold yet.
QList<std::pair<QString, QString>> numbered_tables(Session& session)
{
    QList<std::pair<QString, QString>> out;
    const auto consider = [&](const QString& table, const QString& field) {
        const kiv::db::TableDecl* decl = session.catalog().find_table(table);
        if (!decl || !decl->find_field(field))
            return;
        session.open(table).close();
        out.append({ table, field });
    };
    for (const QString& t : employee_tables(session.catalog(), EmployeeTablesFor::renumbering))
        consider(t, QStringLiteral("cprac"));
    for (const NumberedTable& t : also_numbered)
        consider(QString::fromLatin1(t.table), QString::fromLatin1(t.field));
    return out;
}

// Whether `n` is held by no row but `own`.
bool free_but_own(Session& session, int n, const QList<NumberedRow>& own)
{
    for (const NumberedRow& use : cprac_uses(session, n))
        if (!own.contains(use))
            return false;
    return true;
}

} // namespace

QList<NumberedRow> cprac_uses(Session& session, int cprac)
{
    QList<NumberedRow> out;
    for (const auto& [table, field] : numbered_tables(session)) {
        // Deleted rows are invisible to the table's own name, so this reads its storage.
        const kiv::db::ResultSet rs = session.query(
            QStringLiteral("select _recno as r, _deleted as d from \"_%1\" where %2 = ?")
                .arg(table, field),
            { Value(kiv::decimal::Decimal(cprac)) },
            { kiv::db::Field { QStringLiteral("r"), kiv::db::FieldType::integer, 0, 0 },
                kiv::db::Field { QStringLiteral("d"), kiv::db::FieldType::integer, 0, 0 } });
        for (int i = 0; i < rs.row_count(); ++i)
            out.append({ table, rs.value(i, 0).integer(), rs.value(i, 1).integer() != 0 });
    }
    return out;
}

int highest_cprac_ever(Session& session)
{
    int highest = 0;
    const auto consider = [&](const QString& table, const QString& field) {
        const kiv::db::TableDecl* decl = session.catalog().find_table(table);
        if (!decl || !decl->find_field(field))
            return;
        // Opening creates a declared table that the file does not hold yet.
        session.open(table).close();
        highest = std::max(highest, highest_stored(session, table, field));
    };
    for (const QString& t : employee_tables(session.catalog(), EmployeeTablesFor::renumbering))
        consider(t, QStringLiteral("cprac"));
    for (const NumberedTable& t : also_numbered)
        consider(QString::fromLatin1(t.table), QString::fromLatin1(t.field));
    return highest;
}

std::optional<int> next_cprac(Session& session)
{
    const int next = highest_cprac_ever(session) + 1;
    if (next > cprac_max)
        return std::nullopt;
    return next;
}

NewEmployeeStore store_new_employee(Session& session, kiv::db::Cursor& kmen)
{
    return store_new_employee(session, kmen, 0, {});
}

NewEmployeeStore store_new_employee(
    Session& session, kiv::db::Cursor& kmen, int preferred, const QList<NumberedRow>& own)
{
    NewEmployeeStore out;
    const Value before = kmen.value(u"cprac");
    // Another PC may store its new employee between our reading of the highest number and our
    // store; the unique tag then refuses ours, and the next number is tried.
    for (int attempt = 0; attempt < 5; ++attempt) {
        kiv::db::Transaction transaction(session);
        std::optional<int> number;
        if (attempt == 0 && preferred >= cprac_min && preferred <= cprac_max
            && free_but_own(session, preferred, own))
            number = preferred;
        else
            number = next_cprac(session);
        if (!number) {
            transaction.rollback();
            out.message = QString::fromUtf16(cprac_exhausted);
            return out;
        }
        kmen.replace(u"cprac", *number);
        out.store = kmen.store();
        if (out.store.ok()) {
            transaction.commit();
            out.cprac = *number;
            return out;
        }
        transaction.rollback();
        kmen.replace(u"cprac", before);
        if (!(out.store.cause == StoreCause::unique
                && out.store.field.compare(u"cprac", Qt::CaseInsensitive) == 0))
            return out;
    }
    return out;
}

} // namespace kiv::personnel
