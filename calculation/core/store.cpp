#include "calculation/core/store.h"

#include "inputs/core/tables.h"
#include "platform/db/error.h"
#include "platform/db/row_writer.h"

#include <QStringList>

namespace kiv::calculation {

using kiv::db::Number;
using kiv::db::Session;
using kiv::db::Transaction;
using kiv::db::Value;
using kiv::inputs::StandingDeduction;

namespace {

Value key(int cprac)
{
    return Number::from_whole(cprac);
}

const QString by_employee = QStringLiteral("cprac = ? order by _recno");

// The payroll database alone is written: its commit is one file's.
const QStringList payroll_container {QStringLiteral("kiv")};

template <class Fields>
QStringList names_of(const Fields& fields)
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
template <class Record, class Field>
void read_field(Record& r, const Field& f, const Value& v)
{
    if (f.integer)
        r.*(f.integer) = static_cast<int>(v.number().whole());
    else if (f.number)
        r.*(f.number) = v.decimal<kiv::decimal::Decimal>();
    else if (f.text)
        r.*(f.text) = v.text();
    else if (f.date)
        r.*(f.date) = v.date();
}

template <class Record, class Field>
Value value_of(const Record& r, const Field& f)
{
    if (f.integer)
        return Number::from_whole(r.*(f.integer));
    if (f.number)
        return Value(r.*(f.number));
    if (f.text)
        return Value(r.*(f.text));
    return Value(r.*(f.date));
}

const QStringList& payslip_columns()
{
    static const QStringList names = names_of(payslip_fields());
    return names;
}

kiv::db::Params payslip_values(const Payslip& p)
{
    kiv::db::Params values;
    values.reserve(static_cast<qsizetype>(payslip_fields().size()));
    for (const PayslipField& f : payslip_fields())
        values.append(value_of(p, f));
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

const QString not_stored = QStringLiteral(" Výpočet mzdy nebyl uložen, spusťte jej znovu.");

StoreOutcome refusal_of(const kiv::db::DbError& e, int cprac)
{
    // A unique tag refused the insert: another PC stored this employee's payslip meanwhile.
    constexpr int sqlite_constraint = 19;
    if ((e.engine_code() & 0xff) == sqlite_constraint)
        return {false, QStringLiteral("Výplatní lístek zaměstnance %1 mezitím uložil jiný "
                                      "uživatel.")
                               .arg(cprac)
                           + not_stored};
    return {false, QStringLiteral("Výpočet mzdy se nepodařilo uložit: %1").arg(e.message())};
}

} // namespace

std::optional<Employee> PayrollTables::read_employee(int cprac)
{
    static const QString sql = select_sql(QStringLiteral("kmen"), names_of(employee_fields()),
                                          QStringLiteral("cprac = ?"));
    const kiv::db::ResultSet rows = session().query(sql, {key(cprac)});
    if (rows.is_empty())
        return std::nullopt;
    const QList<Value>& row = rows.row_values(0);
    Employee e;
    int i = 0;
    for (const EmployeeField& f : employee_fields()) {
        const Value& v = row[i++];
        if (f.logical)
            e.*(f.logical) = v.logical();
        else
            read_field(e, f, v);
    }
    return e;
}

std::vector<Part> PayrollTables::read_parts(int cprac)
{
    static const QString sql = select_sql(
        QStringLiteral("cprap"), QStringList {QStringLiteral("_recno")} + names_of(part_fields()),
        by_employee);
    const kiv::db::ResultSet rows = session().query(sql, {key(cprac)});
    std::vector<Part> parts;
    parts.reserve(static_cast<std::size_t>(rows.row_count()));
    for (int r = 0; r < rows.row_count(); ++r) {
        const QList<Value>& row = rows.row_values(r);
        Part p;
        p.record = row[0].integer();
        int i = 1;
        for (const PartField& f : part_fields())
            read_field(p, f, row[i++]);
        parts.push_back(std::move(p));
    }
    return parts;
}

std::vector<kiv::inputs::Absence> PayrollTables::read_absences(int cprac)
{
    static const QString sql =
        select_sql(QStringLiteral("pabs"), kiv::inputs::absence_columns(), by_employee);
    const kiv::db::ResultSet rows = session().query(sql, {key(cprac)});
    std::vector<kiv::inputs::Absence> absences;
    absences.reserve(static_cast<std::size_t>(rows.row_count()));
    for (int r = 0; r < rows.row_count(); ++r)
        absences.push_back(kiv::inputs::absence_of(rows.row_values(r)));
    return absences;
}

std::vector<StandingDeduction> PayrollTables::read_deductions(int cprac)
{
    static const QString sql =
        select_sql(QStringLiteral("ptrv"), kiv::inputs::deduction_columns(), by_employee);
    const kiv::db::ResultSet rows = session().query(sql, {key(cprac)});
    std::vector<StandingDeduction> deductions;
    deductions.reserve(static_cast<std::size_t>(rows.row_count()));
    for (int r = 0; r < rows.row_count(); ++r)
        deductions.push_back(kiv::inputs::deduction_of(rows.row_values(r)));
    return deductions;
}

std::optional<Payslip> PayrollTables::read_payslip(int cprac)
{
    static const QString sql =
        select_sql(QStringLiteral("pvl"), payslip_columns(), QStringLiteral("cprac = ?"));
    const kiv::db::ResultSet rows = session().query(sql, {key(cprac)});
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
    if (!pvl_writer_)
        pvl_writer_.emplace(session(), QStringLiteral("pvl"), payslip_columns());
    return *pvl_writer_;
}

kiv::db::RowWriter& PayrollTables::deduction_writer()
{
    if (!ptrv_writer_)
        ptrv_writer_.emplace(session(), QStringLiteral("ptrv"), QStringList {QStringLiteral("mes")});
    return *ptrv_writer_;
}

std::int64_t PayrollTables::data_version()
{
    const Value v = session().scalar(QStringLiteral("pragma main.data_version"));
    return v.is_null() ? -1 : v.integer();
}

std::optional<EmployeeMonth> PayrollTables::read_employee_month(int cprac,
                                                                std::int64_t current_part_recno)
{
    read_versions_.insert(cprac, data_version());
    auto employee = read_employee(cprac);
    if (!employee)
        return std::nullopt;
    EmployeeMonth m;
    m.employee = std::move(*employee);
    m.parts = read_parts(cprac);
    for (std::size_t i = 0; i < m.parts.size(); ++i)
        if (m.parts[i].record == current_part_recno)
            m.current_part = static_cast<int>(i);
    m.absences = read_absences(cprac);
    m.deductions = read_deductions(cprac);
    return m;
}

std::optional<QString> PayrollTables::write_payslip(int cprac, const Payslip* payslip,
                                                    std::span<const DeductionChange> changes)
{
    Session& s = session();
    static const QString records_sql =
        select_sql(QStringLiteral("pvl"), {QStringLiteral("_recno")}, QStringLiteral("cprac = ?"));
    const kiv::db::ResultSet records = s.query(records_sql, {key(cprac)});
    for (int r = 0; r < records.row_count(); ++r)
        if (const auto who =
                locked_by_other(s, QStringLiteral("pvl"), records.value(r, 0).integer()))
            return QStringLiteral("Výplatní lístek zaměstnance %1 má právě otevřen uživatel %2.")
                       .arg(cprac)
                       .arg(*who)
                + not_stored;
    for (const DeductionChange& c : changes)
        if (const auto who = locked_by_other(s, QStringLiteral("ptrv"), c.record))
            return QStringLiteral("Trvalou srážku zaměstnance %1 má právě otevřenu uživatel %2.")
                       .arg(cprac)
                       .arg(*who)
                + not_stored;
    // A live payslip is replaced in place; a refused run deletes it.
    kiv::db::RowWriter& pvl = payslip_writer();
    int r = 0;
    if (payslip) {
        const kiv::db::Params values = payslip_values(*payslip);
        if (records.is_empty())
            pvl.insert(values);
        else
            pvl.update(records.value(r++, 0).integer(), values);
    }
    for (; r < records.row_count(); ++r)
        pvl.mark_deleted(records.value(r, 0).integer());
    kiv::db::RowWriter& ptrv = deduction_writer();
    for (const DeductionChange& c : changes)
        ptrv.update(c.record, {Value(c.mes)});
    return std::nullopt;
}

bool PayrollTables::inputs_changed(const EmployeeMonth& month)
{
    const auto it = read_versions_.constFind(month.employee.cprac);
    return it == read_versions_.cend() || *it != data_version();
}

StoreOutcome PayrollTables::store_run(const EmployeeMonth& month, const RunResult& result)
{
    if (result.outcome == RunOutcome::NothingToCompute)
        return {};
    const int cprac = month.employee.cprac;
    const bool computed = result.outcome == RunOutcome::Computed;
    try {
        Transaction t(session(), payroll_container);
        // The payslip must not outlive its parts, nor overwrite a deduction stored meanwhile:
        // both are as the run read them, or nothing is written. They are read again only when
        // another PC committed anything since.
        if (computed && inputs_changed(month)) {
            if (read_parts(cprac) != month.parts)
                return {false, QStringLiteral("Části pracovního poměru zaměstnance %1 mezitím "
                                              "změnil jiný uživatel.")
                                       .arg(cprac)
                                   + not_stored};
            if (read_deductions(cprac) != month.deductions)
                return {false, QStringLiteral("Trvalé srážky zaměstnance %1 mezitím změnil jiný "
                                              "uživatel.")
                                       .arg(cprac)
                                   + not_stored};
        }
        const auto changes = computed ? changed_deductions(month.deductions, result.calc.ptrv)
                                      : std::vector<DeductionChange> {};
        if (const auto refusal =
                write_payslip(cprac, computed ? &result.calc.pvl : nullptr, changes))
            return {false, *refusal};
        t.commit();
        return {};
    } catch (const kiv::db::DbError& e) {
        return refusal_of(e, cprac);
    }
}

StoreOutcome PayrollTables::store_payslip(const Calculation& calc,
                                          std::span<const StandingDeduction> loaded)
{
    const int cprac = calc.ctx.emp.cprac;
    try {
        Transaction t(session(), payroll_container);
        if (const auto refusal =
                write_payslip(cprac, &calc.pvl, changed_deductions(loaded, calc.ptrv)))
            return {false, *refusal};
        t.commit();
        return {};
    } catch (const kiv::db::DbError& e) {
        return refusal_of(e, cprac);
    }
}

TableRun PayrollTables::calculate_employee(const kiv::personnel::Settings& settings, int cprac,
                                           std::int64_t current_part_recno, bool roh_poz,
                                           CalculationPort& port)
{
    TableRun run;
    auto month = read_employee_month(cprac, current_part_recno);
    if (!month) {
        const QString text = QStringLiteral("Zaměstnanec %1 není v evidenci.").arg(cprac);
        port.show({text, MessageIcon::Stop});
        run.result.outcome = RunOutcome::NothingToCompute;
        run.result.refusal = text;
        return run;
    }
    run.month = std::move(*month);
    run.result = vypocet_mzdy(settings, run.month, roh_poz, port);
    run.stored = store_run(run.month, run.result);
    if (!run.stored.ok)
        port.show({run.stored.message, MessageIcon::Stop});
    return run;
}

} // namespace kiv::calculation
