// The calculation and its tables: reading one employee's inputs of the month, and writing the
// result of a run or of the corrections in ONE transaction (the old payslip replaced by the new
// one, the month's amounts of his deductions updated), so that a stopped or refused
// run never leaves half a payslip. Nothing here asks the clerk anything while a transaction is
// open: the questions of a run come before its store.
//
// A PayrollTables lives as long as the screen (or job) that calculates in one session, and no
// longer than that session; the session keeps the statements of these reads and writes
// compiled (their texts never change). A computed payslip is stored only if the employee's
// parts and deductions are still as the run read them; they are read again for that only when
// another connection committed a change to the file since.
#pragma once

#include "calculation/core/run.h"
#include "platform/db/row_writer.h"
#include "platform/db/session.h"

#include <QHash>
#include <functional>
#include <optional>

namespace kiv::calculation {

// What a store did: written, or refused with the Czech text to show; nothing of a refused
// store reaches the tables.
struct StoreOutcome
{
    bool ok = true;
    QString message;
};

// "Výpočet mzdy" of one employee from the tables to the tables.
struct TableRun
{
    RunResult result;
    StoreOutcome stored;
    EmployeeMonth month; // the inputs the run was made from
};

class PayrollTables
{
public:
    explicit PayrollTables(kiv::db::Session& session)
        : session_(&session)
    {
    }

    kiv::db::Session& session() const { return *session_; }

    // The inputs of one employee's month from `kmen`, `cprap`, `pabs` and `ptrv`; the current
    // part is the part row `current_part_recno` (the first part when 0 or not his). Nothing
    // when the employee has no `kmen` row.
    std::optional<EmployeeMonth> read_employee_month(
        int cprac, std::int64_t current_part_recno = 0);
    std::optional<Employee> read_employee(int cprac);
    std::vector<Part> read_parts(int cprac);
    std::vector<kiv::inputs::Absence> read_absences(int cprac);
    std::vector<kiv::inputs::StandingDeduction> read_deductions(int cprac);
    // Every employee's month in employee order (the first part current), each input table
    // read once from start to end: a run over the whole payroll. `f` may store each run
    // (store_run) before the next employee is read.
    void for_each_month(const std::function<void(const EmployeeMonth&)>& f);
    // The employee's payslip of the open period, or nothing.
    std::optional<Payslip> read_payslip(int cprac);

    // Writes the result of "Výpočet mzdy" made from `month`: a computed payslip replaces the
    // old one and the changed month's amounts of the deductions are stored; a refused run
    // deletes the old payslip; a run with nothing to compute writes nothing. Refused, writing
    // nothing, when the employee's parts or deductions changed in the tables since `month`
    // was read (another PC stored them meanwhile), when another user holds a lock on his
    // payslip or on a deduction to change, or when another PC stored his payslip meanwhile.
    // Given `period_read` (the data set's payroll period when the run began), also nothing
    // when another PC has closed that month since.
    StoreOutcome store_run(const EmployeeMonth& month, const RunResult& result,
        std::optional<kiv::personnel::Period> period_read = std::nullopt);

    // Writes a payslip after corrections and single steps, with the month's amounts of the
    // deductions the steps changed (against `loaded`, the rows the calculation started from).
    StoreOutcome store_payslip(
        const Calculation& calc, std::span<const kiv::inputs::StandingDeduction> loaded);

    // Read, compute (asking through the port), store; a refused store is shown through the
    // port too. The settings are read by the caller (personnel/core/settings_store.h).
    TableRun calculate_employee(const kiv::personnel::Settings& settings, int cprac,
        std::int64_t current_part_recno, bool roh_poz, CalculationPort& port);

private:
    std::optional<QString> write_payslip(
        int cprac, const Payslip* payslip, std::span<const DeductionChange> changes);
    bool inputs_changed(const EmployeeMonth& month);
    // The payroll database's change counter as this connection sees it: it moves whenever
    // another connection commits a change to the file.
    std::int64_t data_version();
    // Payslips and the month's amounts of deductions go straight into their tables.
    kiv::db::RowWriter& payslip_writer();
    kiv::db::RowWriter& payslip_updater(); // every field but the employee's number
    kiv::db::RowWriter& deduction_writer();
    kiv::db::Session* session_;
    std::optional<kiv::db::RowWriter> pvl_writer_, pvl_updater_, ptrv_writer_;
    kiv::db::Params payslip_values_; // reused from store to store
    // The file's change counter when each employee's month was last read, and the transaction
    // holding the file's write lock that it was read in (0: none).
    struct ReadStamp
    {
        std::int64_t version = 0;
        std::uint64_t reservation = 0;
    };
    QHash<int, ReadStamp> read_versions_;
    ReadStamp read_stamp();
};

} // namespace kiv::calculation
