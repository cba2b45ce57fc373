// The deletion of an employee with all his data: his `kmen` row and every row with his number in
// the employee-keyed tables (the tables the change of his number rewrites, `kmen_deleni` and
// `stalpla` included) are marked deleted, in one transaction: a refusal in any table (another PC
// holds or changed a row) leaves every table as it was and names the table. The survey rows of
// `mp` stay. Rows are compared on the whole number, so employee 1 never takes rows of 11.
#pragma once

#include "personnel/core/rights.h"
#include "platform/db/session.h"
#include "platform/db/store_result.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace kiv::inputs {

// The tables in the order of the deletion: `kmen` and the per-employee tables first, then the
// payments tables that name an employee; by name, whether declared or not.
QStringList deletion_tables();
// What the deletion goes through in a data set of this catalog: every declared table keyed by
// employee number, the named ones in their order, any table declared later after them.
QStringList deletion_tables(const kiv::db::Catalog& catalog);

// The two questions before the deletion (Yes and No, stop icon, No preselected, "Hlášení").
QString deletion_first_question();
inline const QString deletion_second_question = QStringLiteral("OPRAVDU VYMAZAT ???");

enum class DeletionProblem {
    none,
    no_right,
    no_employee, // no live employee with the number
    refused, // a store was refused: see `table` and `store`
};

struct DeletionResult
{
    DeletionProblem problem = DeletionProblem::none;
    QString message; // Czech, empty on success
    QString table; // the table whose store was refused
    kiv::db::StoreResult store;
    QList<std::pair<QString, int>> rows; // rows deleted per table, in order (on success)
    bool ok() const { return problem == DeletionProblem::none; }
};

// Deletes the employee `cprac` with all his data. Tables the data set does not declare are
// passed over.
DeletionResult delete_employee(
    kiv::db::Session& session, int cprac, const kiv::personnel::Rights& rights);

} // namespace kiv::inputs
