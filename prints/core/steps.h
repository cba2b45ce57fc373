// The library of steps a print may run over its rows after building them: the merge of the
// secondary relationships in its four modes, the cash breakdown into notes and coins, the
// sheets of six payments with their constant symbol, the bank account check, dropping rows and
// grouping with the last row by record number. Each step is also a plain function over a result
// set, so the rules are tested apart from any print.
#pragma once

#include "prints/core/print.h"

#include <array>
#include <map>

namespace kiv::prints {

// --- the cash breakdown -----------------------------------------------------------------------

// Adds the count columns `p5000` ... `p1` where missing and fills them on every row from the
// amount to pay out in `zalmes` by the shared breakdown `VYPLATNICE` (common/payroll_rules.h).
// The count of 5000 notes has room for any amount.
void add_cash_breakdown(kiv::db::ResultSet& rows);
Step cash_breakdown_step();

// --- dropping rows ----------------------------------------------------------------------------

using RowTest = std::function<bool(const kiv::db::ResultSet&, int row)>;
Step drop_rows_step(RowTest drop);
// A row whose number column is zero.
RowTest is_zero(const QString& column);

// --- secondary relationships ------------------------------------------------------------------

enum class MergeMode {
    added, // bases and premiums added into the payslip's figures
    added_else_own_row, // as added; a part without a payslip row becomes a row of its own
    beside, // extra columns from zero summing the parts' figures
    own_row, // every part a row of its own, its figures in the payslip's columns
};

// A secondary part as the merges read it (`cprap`, or `archcpp` of the period).
struct SecondaryPart
{
    int cprac = 0;
    QString typpp, strd, jmeno; // jmeno: the employee's first name and surname from `kmen`
    Decimal danzakl, spzaklad, zpzaklad, sppojist, zppojist;
};

// Which parts a print takes: the secondary parts of its mode in its range; optionally only
// those whose premiums (`premiums_only`) or figures are not all zero.
enum class PartFilter { all, with_figures, with_premiums };
std::vector<SecondaryPart> read_secondary_parts(
    kiv::db::Session& session, const PrintContext& context, PartFilter filter = PartFilter::all);

struct MergeOptions
{
    MergeMode mode = MergeMode::added;
    QString cprac_column = QStringLiteral("cprac"); // the payslip row's employee number
    bool bases = true; // added: the parts' bases into spzaklad, zpzaklad
    bool premiums = true; // added: the parts' premiums into pojisoc, pojizdr
    bool income = false; // added: the parts' taxable income into the gross income zakld
    // beside: the result column of each part figure ("sppojist" -> "sppojist")
    std::vector<std::pair<QString, QString>> beside { { QStringLiteral("sppojist"),
                                                          QStringLiteral("sppojist") },
        { QStringLiteral("zppojist"), QStringLiteral("zppojist") } };
};

// Merges the parts into the payslip rows by the mode. A row of its own carries the employee
// number, `jmeno`, the kind `typpp` where the set has these columns, and the part's figures
// in the payslip's columns (spzaklad, zpzaklad, pojisoc, pojizdr, zakld = danzakl, str = strd).
void merge_secondary(
    kiv::db::ResultSet& rows, const std::vector<SecondaryPart>& parts, const MergeOptions& options);
Step merge_secondary_step(MergeOptions options, PartFilter filter = PartFilter::all);

// The health premium of an employee with his secondary parts: 13.5 % of the payslip's health
// base rounded up, plus 13.5 % of each part's health base rounded up apart.
Decimal health_premium_with_parts(Decimal payslip_base, const std::vector<Decimal>& part_bases);
// The employer's social premium of the whole employer: 26 % of the sum of all social bases,
// rounded up once.
Decimal employer_social_total(const std::vector<Decimal>& social_bases);

// The health premium totals per health insurer of a merged set: each payslip row's premium on
// its health base (`zpzaklad`) with his secondary parts' premiums, each rounded up apart,
// counted under the row's insurer (`kodpoj`); a part whose employee has no payslip row is left
// out.
std::map<QString, Decimal> health_premium_by_insurer(const kiv::db::ResultSet& payslips,
    const std::vector<SecondaryPart>& parts, const QString& cprac_column = QStringLiteral("cprac"));
// The employer's social premium of a set: the payslip rows' social bases (`spzaklad`) and every
// secondary part's, whether or not its employee has a payslip row, rounded up once.
Decimal employer_social_of_set(
    const kiv::db::ResultSet& payslips, const std::vector<SecondaryPart>& parts);

// --- sheets of six payments -------------------------------------------------------------------

// Numbers the rows into sheets of six in their order (`dalsi` from 1) and writes the total of
// `amount_column` over each sheet into `celkem_vyplatit` of its rows.
void number_sheets(kiv::db::ResultSet& rows, const QString& amount_column);
Step number_sheets_step(const QString& amount_column);
// Asks once for the constant symbol ("Zadejte prosím konstantní symbol", "Konstantní symbol")
// and keeps the answer as the variable `fi_konstsym`; cancelling gives an empty symbol.
Step ask_constant_symbol_step();
// Every row whose `konsym` is empty receives `fi_konstsym`.
Step fill_constant_symbol_step();

// --- the bank account check -------------------------------------------------------------------

// The bank account check `kontrola_ucet` (common/bank_account.h) over the rows (`konto`,
// `jmeno`, `prijmeni`, `cprac`): each faulty account is warned of through the port, and the
// print stops after the check's final message when it found any.
Step account_check_step();

// --- grouping ---------------------------------------------------------------------------------

// One row per value of the `keys` columns, in the order of the groups' first rows: the `sums`
// columns summed, every other column taken from the group's last row by record number
// (`recno_column`, or the last row in order when the set has no such column).
void group_last_row(kiv::db::ResultSet& rows, const QStringList& keys, const QStringList& sums,
    const QString& recno_column = QStringLiteral("_recno"));
Step group_last_row_step(QStringList keys, QStringList sums);

} // namespace kiv::prints
