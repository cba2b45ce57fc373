/*
 * Reads an employee's inputs from the payroll tables, has them computed, and writes the payslip
 * and the changed deductions in one transaction. Lists of field descriptors give both the columns
 * of a select and the order of decoding, so values are matched by position. Each read of a month
 * leaves a stamp in read_versions_, from which inputs_changed tells whether store_run must read
 * the parts and deductions again. calculate_employee takes one employee through the whole path;
 * for_each_month reads everyone in one pass over four ordered streams. A refusal comes back as
 * Czech text and leaves before the commit.
 */
#include "calculation/core/store.h"

#include "inputs/core/tables.h"
#include "personnel/core/settings_store.h"
#include "platform/db/error.h"
#include "platform/db/row_writer.h"

#include <QStringList>

namespace kiv::calculation {

using kiv::db::Session;
using kiv::db::Transaction;
using kiv::db::Value;
using kiv::decimal::Decimal;
using kiv::inputs::StandingDeduction;

namespace {

// Numbers are stored in millionths, so the key must be a Decimal: employee 12 is looked for as
// 12000000, which a whole-number value of 12 would not match.
Value key(int cprac)
{
    return Decimal(cprac);
}

// The order matters to more than the screen: store_run compares a fresh read with the month's
// vectors element by element, and another order would pass for a change.
const QString by_employee = QStringLiteral("cprac = ? order by _recno");

// The payroll database alone is written: its commit is one file's.
const QStringList payroll_container { QStringLiteral("kiv") };

// The order of the descriptors becomes the order of the columns, which the decoding loops rely on.
template <class Fields> QStringList names_of(const Fields& fields)
{
    QStringList names;
    for (const auto& f : fields)
        names.append(QString::fromLatin1(f.name));
    return names;
}

// The text stays the same for each read, so the session keeps its statement compiled.
QString select_sql(const QString& table, const QStringList& columns, const QString& where)
{
    return QStringLiteral("select %1 from %2 where %3").arg(columns.join(u", "), table, where);
}

// Reads one field of a record from a value of its column by the field's descriptor.
template <class Record, class Field> void read_field(Record& r, const Field& f, const Value& v)
{
    // The first member pointer that is set picks the conversion; with none of the four set the
    // record stays as it was.
    if (f.integer)
        r.*(f.integer) = static_cast<int>(v.number().whole());
    else if (f.number)
        r.*(f.number) = v.number();
    else if (f.text)
        r.*(f.text) = v.text();
    else if (f.date)
        r.*(f.date) = v.date();
}

// The same, decoded straight from a row stream's column.
template <class Record, class Field>
void read_field(Record& r, const Field& f, const kiv::db::RowStream& row, int column)
{
    // The tests run in the same order as in the overload above, so that a field decodes alike from
    // both sources. A number is carried over by its units, without rounding.
    if (f.integer)
        r.*(f.integer) = static_cast<int>(row.number(column).whole());
    else if (f.number)
        r.*(f.number) = kiv::decimal::Decimal::from_units(row.number(column).units());
    else if (f.text)
        r.*(f.text) = row.text(column);
    else if (f.date)
        r.*(f.date) = row.date(column);
}

// The reverse of read_field, giving whole numbers back as Decimal, the form of a number column.
// The date is what remains when no other pointer is set, so a descriptor must have one of the
// four.
template <class Record, class Field> Value value_of(const Record& r, const Field& f)
{
    if (f.integer)
        return Decimal(r.*(f.integer));
    if (f.number)
        return Value(r.*(f.number));
    if (f.text)
        return Value(r.*(f.text));
    return Value(r.*(f.date));
}

// One order serves the reading, the insert and, without its first column, the update of `pvl`.
const QStringList& payslip_columns()
{
    static const QStringList names = names_of(payslip_fields());
    return names;
}

// The values of the payslip's fields in their order, from the `first` one on (the list keeps
// its capacity from store to store).
const kiv::db::Params& payslip_values(
    kiv::db::Params& values, const Payslip& p, std::size_t first = 0)
{
    values.clear();
    values.reserve(static_cast<qsizetype>(payslip_fields().size()));
    for (const PayslipField& f : payslip_fields().subspan(first))
        values.append(value_of(p, f));
    // The result is the caller's own list, so the next call with that list overwrites it.
    return values;
}

// Another session's lock on a row, named as the refusal names it.
std::optional<QString> locked_by_other(Session& s, const QString& table, std::int64_t recno)
{
    const auto holder = s.lock_holder(table, recno);
    if (!holder)
        return std::nullopt;
    return holder->user.isEmpty() ? holder->computer : holder->user;
}

// Begins with a space because it is appended to a finished sentence.
const QString not_stored = QStringLiteral(" Výpočet mzdy nebyl uložen, spusťte jej znovu.");

StoreOutcome refusal_of(const kiv::db::DbError& e, int cprac)
{
    // A unique tag refused the insert: another PC stored this employee's payslip meanwhile.
    constexpr int sqlite_constraint = 19;
    // The low byte of an extended SQLite code is the primary code: a broken unique index gives
    // 2067, and 2067 & 0xff = 19. Every other database error falls through to the general text.
    if ((e.engine_code() & 0xff) == sqlite_constraint)
        return { false,
            QStringLiteral("Výplatní lístek zaměstnance %1 mezitím uložil jiný "
                           "uživatel.")
                    .arg(cprac)
                + not_stored };
    return { false, QStringLiteral("Výpočet mzdy se nepodařilo uložit: %1").arg(e.message()) };
}

} // namespace

// An employee from the columns of employee_fields(), in their order.
static Employee employee_of(const QList<Value>& row)
{
    Employee e;
    int i = 0;
    for (const EmployeeField& f : employee_fields()) {
        const Value& v = row[i++];
        // Logical fields are handled here because read_field knows only whole numbers, numbers,
        // texts and dates.
        if (f.logical)
            e.*(f.logical) = v.logical();
        else
            read_field(e, f, v);
    }
    return e;
}

// A part from its record number and the columns of part_fields().
static Part part_of(const QList<Value>& row)
{
    Part p;
    // part_columns() puts `_recno` first, so the fields start at index 1.
    p.record = row[0].integer();
    int i = 1;
    for (const PartField& f : part_fields())
        read_field(p, f, row[i++]);
    return p;
}

// The record number is added by hand because it identifies the row and is not among part_fields().
// Both part_of and EmployeeRows::take_parts count on it standing before the fields.
static const QStringList& part_columns()
{
    static const QStringList names
        = QStringList { QStringLiteral("_recno") } + names_of(part_fields());
    return names;
}

// Nothing when `kmen` has no row with this number, which read_employee_month passes on as an
// unknown employee.
std::optional<Employee> PayrollTables::read_employee(int cprac)
{
    static const QString sql = select_sql(
        QStringLiteral("kmen"), names_of(employee_fields()), QStringLiteral("cprac = ?"));
    const kiv::db::ResultSet rows = session().query(sql, { key(cprac) });
    if (rows.is_empty())
        return std::nullopt;
    return employee_of(rows.row_values(0));
}

// An employee without parts gives an empty vector, not an error. store_run calls this again to
// compare with what the run started from.
std::vector<Part> PayrollTables::read_parts(int cprac)
{
    static const QString sql = select_sql(QStringLiteral("cprap"), part_columns(), by_employee);
    const kiv::db::ResultSet rows = session().query(sql, { key(cprac) });
    std::vector<Part> parts;
    parts.reserve(static_cast<std::size_t>(rows.row_count()));
    for (int r = 0; r < rows.row_count(); ++r)
        parts.push_back(part_of(rows.row_values(r)));
    return parts;
}

std::vector<kiv::inputs::Absence> PayrollTables::read_absences(int cprac)
{
    static const QString sql
        = select_sql(QStringLiteral("pabs"), kiv::inputs::absence_columns(), by_employee);
    const kiv::db::ResultSet rows = session().query(sql, { key(cprac) });
    std::vector<kiv::inputs::Absence> absences;
    absences.reserve(static_cast<std::size_t>(rows.row_count()));
    for (int r = 0; r < rows.row_count(); ++r)
        absences.push_back(kiv::inputs::absence_of(rows.row_values(r)));
    return absences;
}

// The full rows are read, though a run changes only `mes`, since store_run compares them whole.
std::vector<StandingDeduction> PayrollTables::read_deductions(int cprac)
{
    static const QString sql
        = select_sql(QStringLiteral("ptrv"), kiv::inputs::deduction_columns(), by_employee);
    const kiv::db::ResultSet rows = session().query(sql, { key(cprac) });
    std::vector<StandingDeduction> deductions;
    deductions.reserve(static_cast<std::size_t>(rows.row_count()));
    for (int r = 0; r < rows.row_count(); ++r)
        deductions.push_back(kiv::inputs::deduction_of(rows.row_values(r)));
    return deductions;
}

std::optional<Payslip> PayrollTables::read_payslip(int cprac)
{
    static const QString sql
        = select_sql(QStringLiteral("pvl"), payslip_columns(), QStringLiteral("cprac = ?"));
    const kiv::db::ResultSet rows = session().query(sql, { key(cprac) });
    // No row means that no payslip is stored, which is different from a payslip of zeros.
    if (rows.is_empty())
        return std::nullopt;
    const QList<Value>& row = rows.row_values(0);
    Payslip p;
    int i = 0;
    for (const PayslipField& f : payslip_fields())
        read_field(p, f, row[i++]);
    return p;
}

kiv::db::RowWriter& PayrollTables::payslip_writer()
{
    // Made on first use and kept, so that storing many employees reuses one writer.
    if (!pvl_writer_)
        pvl_writer_.emplace(session(), QStringLiteral("pvl"), payslip_columns());
    return *pvl_writer_;
}

// Leaves out the first column, so its values must come from payslip_values with `first` = 1. This
// holds only while `cprac` leads payslip_fields(), which the assertion checks.
kiv::db::RowWriter& PayrollTables::payslip_updater()
{
    Q_ASSERT(payslip_columns().first() == u"cprac");
    if (!pvl_updater_)
        pvl_updater_.emplace(session(), QStringLiteral("pvl"), payslip_columns().mid(1));
    return *pvl_updater_;
}

// Writes `mes` alone; the other columns of a deduction are left as they are in the table.
kiv::db::RowWriter& PayrollTables::deduction_writer()
{
    if (!ptrv_writer_)
        ptrv_writer_.emplace(
            session(), QStringLiteral("ptrv"), QStringList { QStringLiteral("mes") });
    return *ptrv_writer_;
}

std::int64_t PayrollTables::data_version()
{
    kiv::db::RowStream v = session().stream(QStringLiteral("pragma main.data_version"));
    return v.next() ? v.value(0).integer() : -1;
}

std::optional<EmployeeMonth> PayrollTables::read_employee_month(
    int cprac, std::int64_t current_part_recno)
{
    // Stamped before the first read: a commit that falls between the reads below then still
    // differs from the stamp. A later read of the same employee replaces it.
    read_versions_.insert(cprac, read_stamp());
    auto employee = read_employee(cprac);
    if (!employee)
        return std::nullopt;
    EmployeeMonth m;
    m.employee = std::move(*employee);
    m.parts = read_parts(cprac);
    // When no part has the wanted record number, current_part stays 0, the first part.
    for (std::size_t i = 0; i < m.parts.size(); ++i)
        if (m.parts[i].record == current_part_recno)
            m.current_part = static_cast<int>(i);
    m.absences = read_absences(cprac);
    m.deductions = read_deductions(cprac);
    return m;
}

namespace {

// Rows of a table in employee order, read one at a time beside the other tables' streams.
class EmployeeRows
{
public:
    // Parts decoded straight from the stream.
    void take_parts(int cprac, std::vector<Part>& out)
    {
        // Rows of lower numbers belong to nobody in `kmen` and are passed over. A higher number
        // stops both loops and waits for its employee.
        while (more_ && cprac_ < cprac)
            step();
        while (more_ && cprac_ == cprac) {
            Part p;
            // Column 0 is the `cprac` that the constructor puts in front, column 1 the `_recno`
            // from part_columns(), and the fields follow from column 2.
            p.record = rows_.value(1).integer();
            int column = 2;
            for (const PartField& f : part_fields())
                read_field(p, f, rows_, column++);
            out.push_back(std::move(p));
            step();
        }
    }

    // Stands on the first row from the start, because the take methods look at the current row
    // before they move. The stream runs only forward, so employees must be asked for in rising
    // order. With rows of 3, 5, 5 and 8, asking for 5 skips one row, takes two and stops on 8;
    // asking for 6 then takes nothing.
    EmployeeRows(Session& s, const QString& table, const QStringList& columns)
        : rows_(s.stream(QStringLiteral("select cprac, %1 from %2 order by cprac, _recno")
                             .arg(columns.join(u", "), table)))
    {
        step();
    }
    // The rows of the employee (skipping those of employees before him, who have no `kmen` row).
    template <class Of, class Out> void take(int cprac, Of of, Out& out)
    {
        while (more_ && cprac_ < cprac)
            step();
        while (more_ && cprac_ == cprac) {
            out.push_back(of(rows_, 1)); // decoded straight from the stream, after `cprac`
            step();
        }
    }

private:
    void step()
    {
        more_ = rows_.next();
        // The 0 after the last row is only a filler: the loops test more_ first and never compare
        // it.
        cprac_ = more_ ? rows_.number(0).whole() : 0;
    }
    kiv::db::RowStream rows_;
    bool more_ = false;
    std::int64_t cprac_ = 0;
};

// A function with one signature is needed here, since absence_of is overloaded and take() could
// not deduce its type from the bare name.
kiv::inputs::Absence as_absence(const kiv::db::RowStream& row, int first)
{
    return kiv::inputs::absence_of(row, first);
}

StandingDeduction as_deduction(const kiv::db::RowStream& row, int first)
{
    return kiv::inputs::deduction_of(row, first);
}

} // namespace

// Merges four streams sorted by employee number, so each table is read once instead of once per
// employee. The common order by `cprac` is what keeps them in step; changing it in one select
// would lose rows.
void PayrollTables::for_each_month(const std::function<void(const EmployeeMonth&)>& f)
{
    Session& s = session();
    // One stamp for everybody, taken before the streams open. A commit of another connection
    // during the pass then makes the later stores read their inputs again.
    const ReadStamp version = read_stamp();
    static const QStringList employee_columns = names_of(employee_fields());
    kiv::db::RowStream employees
        = s.stream(QStringLiteral("select %1 from kmen order by cprac, _recno")
                       .arg(employee_columns.join(u", ")));
    EmployeeRows parts(s, QStringLiteral("cprap"), part_columns());
    EmployeeRows absences(s, QStringLiteral("pabs"), kiv::inputs::absence_columns());
    EmployeeRows deductions(s, QStringLiteral("ptrv"), kiv::inputs::deduction_columns());
    // Empty at the start, so that the first employee differs from it whatever his number.
    std::optional<int> previous;
    while (employees.next()) {
        EmployeeMonth m;
        int column = 0;
        for (const EmployeeField& f : employee_fields()) {
            if (f.logical)
                m.employee.*(f.logical) = employees.logical(column);
            else
                read_field(m.employee, f, employees, column);
            ++column;
        }
        const int cprac = m.employee.cprac;
        if (previous == cprac)
            continue; // the first row of a number counts, as for one employee's read
        previous = cprac;
        // The order of the parts is kept from the table and current_part stays 0, as there is no
        // screen to point at another one.
        parts.take_parts(cprac, m.parts);
        absences.take(cprac, as_absence, m.absences);
        deductions.take(cprac, as_deduction, m.deductions);
        // Set before the callback, so that a store_run called from it finds the stamp.
        read_versions_.insert(cprac, version);
        // The month lives only for this turn of the loop; a callback that wants to keep it must
        // copy it.
        f(m);
    }
}

// Gives the text of a refusal, or nothing after a successful write. Every lock is checked before
// the first change, and the transaction belongs to the caller, who commits only when no text came
// back.
std::optional<QString> PayrollTables::write_payslip(
    int cprac, const Payslip* payslip, std::span<const DeductionChange> changes)
{
    Session& s = session();
    static const QString records_sql = select_sql(
        QStringLiteral("pvl"), { QStringLiteral("_recno") }, QStringLiteral("cprac = ?"));
    std::vector<std::int64_t> records;
    // The record numbers are collected first, so the select on `pvl` is finished before its rows
    // are changed.
    for (kiv::db::RowStream rows = s.stream(records_sql, { key(cprac) }); rows.next();)
        records.push_back(rows.value(0).integer());
    // Asked row by row only when another session has a lock on the table at all.
    const QString pvl_table = QStringLiteral("pvl"), ptrv_table = QStringLiteral("ptrv");
    if (!records.empty() && s.others_have_locks(pvl_table))
        for (const std::int64_t record : records)
            if (const auto who = locked_by_other(s, pvl_table, record))
                return QStringLiteral(
                           "Výplatní lístek zaměstnance %1 má právě otevřen uživatel %2.")
                           .arg(cprac)
                           .arg(*who)
                    + not_stored;
    // Only the deductions about to change are asked about; a lock on another one does not stop the
    // store.
    if (!changes.empty() && s.others_have_locks(ptrv_table))
        for (const DeductionChange& c : changes)
            if (const auto who = locked_by_other(s, ptrv_table, c.record))
                return QStringLiteral(
                           "Trvalou srážku zaměstnance %1 má právě otevřenu uživatel %2.")
                           .arg(cprac)
                           .arg(*who)
                    + not_stored;
    // A live payslip is replaced in place; a refused run deletes it.
    kiv::db::RowWriter& pvl = payslip_writer();
    // Counts the rows already used. With records 12 and 40 a payslip is written over 12 and only
    // 40 is marked deleted; with no payslip r stays 0 and both are. With no records the payslip is
    // inserted and the loop below has nothing to do.
    std::size_t r = 0;
    if (payslip) {
        if (records.empty())
            pvl.insert(payslip_values(payslip_values_, *payslip));
        else // the same employee: his number (the key of the tag) is left as it is
            payslip_updater().update(records[r++], payslip_values(payslip_values_, *payslip, 1));
    }
    for (; r < records.size(); ++r)
        pvl.mark_deleted(records[r]);
    kiv::db::RowWriter& ptrv = deduction_writer();
    for (const DeductionChange& c : changes)
        ptrv.update(c.record, { Value(c.mes) });
    return std::nullopt;
}

PayrollTables::ReadStamp PayrollTables::read_stamp()
{
    // Zero means that this session holds no write lock on the main database. A stamp therefore
    // rests either on the reservation or on the counter, never on both.
    const std::uint64_t reservation = session().reservation_of(QStringLiteral("main"));
    // Under a write lock taken before the read the counter cannot move: it is not asked.
    return { reservation ? 0 : data_version(), reservation };
}

// Tells whether the month may differ from the tables now; in doubt it says yes, which costs only
// another read in store_run.
bool PayrollTables::inputs_changed(const EmployeeMonth& month)
{
    const auto it = read_versions_.constFind(month.employee.cprac);
    // No stamp means that the month was not read through this object, so nothing is known about
    // its age.
    if (it == read_versions_.cend())
        return true;
    if (it->reservation && it->reservation == session().reservation_of(QStringLiteral("main")))
        return false; // read and stored in one transaction holding the file's write lock
    // A stamp from a reservation that has since ended counts as changed, because its version is
    // only a filler 0. Otherwise the counters decide: read at 7 and still 7 is unchanged, 8 is
    // changed.
    return it->reservation || it->version != data_version();
}

StoreOutcome PayrollTables::store_run(const EmployeeMonth& month, const RunResult& result,
    std::optional<kiv::personnel::Period> period_read)
{
    // Returns before a transaction is opened, so an old payslip stays untouched.
    if (result.outcome == RunOutcome::NothingToCompute)
        return {};
    const int cprac = month.employee.cprac;
    const bool computed = result.outcome == RunOutcome::Computed;
    try {
        // Opened before the checks, so that they and the writes belong to one transaction. Each
        // refusal below returns without reaching the commit.
        Transaction t(session(), payroll_container);
        // The payslip must not outlive its parts, nor overwrite a deduction stored meanwhile:
        // both are as the run read them, or nothing is written. They are read again only when
        // another PC committed anything since.
        // A closing of another PC between the run's start and its store.
        if (computed && period_read
            && kiv::personnel::read_settings(session()).period() != period_read)
            return { false,
                QStringLiteral("Mzdové období mezitím uzavřel jiný uživatel.") + not_stored };
        // A refused run skips the comparison, since it only deletes the payslip and uses nothing
        // it read.
        if (computed && inputs_changed(month)) {
            if (read_parts(cprac) != month.parts)
                return { false,
                    QStringLiteral("Části pracovního poměru zaměstnance %1 mezitím "
                                   "změnil jiný uživatel.")
                            .arg(cprac)
                        + not_stored };
            // The new amounts were worked out from the deductions as read, so any difference in
            // them stops the store, not only one in `mes`.
            if (read_deductions(cprac) != month.deductions)
                return { false,
                    QStringLiteral("Trvalé srážky zaměstnance %1 mezitím změnil jiný "
                                   "uživatel.")
                            .arg(cprac)
                        + not_stored };
        }
        // A refused run changes no deductions and passes no payslip, which makes write_payslip
        // delete the stored one.
        const auto changes = computed ? changed_deductions(month.deductions, result.calc.ptrv)
                                      : std::vector<DeductionChange> {};
        if (const auto refusal
            = write_payslip(cprac, computed ? &result.calc.pvl : nullptr, changes))
            return { false, *refusal };
        t.commit();
        return {};
    } catch (const kiv::db::DbError& e) {
        // A lock or constraint error becomes an ordinary refusal, so callers test only the
        // outcome.
        return refusal_of(e, cprac);
    }
}

// Stores a payslip corrected outside a full run. `loaded` must hold the deductions as they were
// before the correction, since only the amounts that differ from them are written. The lock checks
// of write_payslip apply here too.
StoreOutcome PayrollTables::store_payslip(
    const Calculation& calc, std::span<const StandingDeduction> loaded)
{
    const int cprac = calc.ctx.emp.cprac;
    try {
        Transaction t(session(), payroll_container);
        if (const auto refusal
            = write_payslip(cprac, &calc.pvl, changed_deductions(loaded, calc.ptrv)))
            return { false, *refusal };
        t.commit();
        return {};
    } catch (const kiv::db::DbError& e) {
        return refusal_of(e, cprac);
    }
}

// Only errors of the store are turned into messages; a DbError thrown while reading passes to the
// caller.
TableRun PayrollTables::calculate_employee(const kiv::personnel::Settings& settings, int cprac,
    std::int64_t current_part_recno, bool roh_poz, CalculationPort& port)
{
    TableRun run;
    // Read before the inputs, so that a closing at any moment after this shows up as a different
    // period in store_run.
    const std::optional<kiv::personnel::Period> period_read
        = kiv::personnel::read_settings(session()).period();
    auto month = read_employee_month(cprac, current_part_recno);
    if (!month) {
        const QString text = QStringLiteral("Zaměstnanec %1 není v evidenci.").arg(cprac);
        port.show({ text, MessageIcon::Stop });
        // An unknown employee ends like one with nothing to compute, and the store is not called.
        run.result.outcome = RunOutcome::NothingToCompute;
        run.result.refusal = text;
        return run;
    }
    run.month = std::move(*month);
    // Computes from run.month, the same object that store_run then compares with the tables, so it
    // must stay as it was read.
    run.result = vypocet_mzdy(settings, run.month, roh_poz, port);
    run.stored = store_run(run.month, run.result, period_read);
    // The computed result stays in `run` even when the store was refused, so a caller must look at
    // stored.ok as well as at the outcome.
    if (!run.stored.ok)
        port.show({ run.stored.message, MessageIcon::Stop });
    return run;
}

} // namespace kiv::calculation
