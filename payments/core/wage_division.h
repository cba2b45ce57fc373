// The division of an employee's wage costs over accounting units, cost centres and accounts
// (`kmen_deleni`, one row per share): the edits of the grid, "Aktualizace" (each share's
// amount from the open month's payslips and parts), the check that every employee's item is
// divided into exactly 100 %, the copy of an employee's shares as another item, and the
// accounting document of the divided amounts (the voucher) written into `upol`.
// Amounts are crowns with hundredths; a share is its item's amount times its percentage,
// rounded half away from zero to hundredths, the item's last share taking the rounding
// remainder. Every change needs the right `gloprkiv` and runs in one transaction.
#pragma once

#include "payments/core/posting_engine.h"
#include "platform/db/result_set.h"
#include "platform/decimal/decimal.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace kiv::db {
class Session;
}

namespace kiv::payments {

// The eight item codes with their legend texts ("Legenda kódů"), in the legend's order.
struct DivisionItem
{
    QString code;
    QString legend;
};
const QList<DivisionItem>& division_items();
// The item of a code as stored (blanks around and case ignored); nothing for another code.
std::optional<DivisionItem> division_item(const QString& code);

// The grid's fields and captions, in the grid's order.
const QStringList& division_fields();
const QStringList& division_captions();

// One share as stored.
struct DivisionRow
{
    std::int64_t recno = 0;
    int cprac = 0;
    QString polozka_d;
    decimal::Decimal proc, kc_d;
    QString ucetj_d, strd_d, ucet_d;
    decimal::Decimal celkem;
};
// The live rows in stored order.
QList<DivisionRow> division_rows(kiv::db::Session& session);

// The screen's month and journal on opening: the period's month digits and "M".
struct DivisionOpening
{
    QString mes;
    QString denik = QStringLiteral("M");
};
DivisionOpening open_division(kiv::db::Session& session);

// --- edits of the grid -------------------------------------------------------------------------
struct DivisionChange
{
    bool ok = false;
    QString message; // the Czech reason when refused
    std::int64_t recno = 0; // the row added (the last one of a copy)
    int rows = 0; // the rows added or changed
};
// "Nový": a blank row appended.
DivisionChange add_division_row(kiv::db::Session& session, bool gloprkiv);
// A value typed into the grid: the employee number must be a whole number of an employee of
// `kmen`; percentages and amounts take a comma or a point and at most two decimals; a text
// longer than its field is refused, never cut.
DivisionChange set_division_field(kiv::db::Session& session, std::int64_t recno,
    const QString& field, const QString& typed, bool gloprkiv);
// " Vymazat" after the user's Yes: the row marked deleted.
DivisionChange delete_division_row(kiv::db::Session& session, std::int64_t recno, bool gloprkiv);

// --- "Aktualizace" -----------------------------------------------------------------------------
// employer social insurance: 26 % of the social base, rounded up to whole crowns.
decimal::Decimal employer_social(decimal::Decimal spzaklad);
// employer health insurance: 13.5 % of the health base rounded up to whole crowns, less the
// employee's health insurance.
decimal::Decimal employer_health(decimal::Decimal zpzaklad, decimal::Decimal employee);

// One employee's figures of the open month: the payslip, with the insurance of his parts
// added unless `payslip_only` (the marker `qv.poz`).
struct DivisionFigures
{
    decimal::Decimal doplat, spzaklad, zpzaklad, pojisoc, pojizdr, zakld;
    decimal::Decimal social_employer, health_employer;
};
QMap<int, DivisionFigures> division_figures(kiv::db::Session& session, bool payslip_only);
// The amount an item divides; nothing for a code outside the eight.
std::optional<decimal::Decimal> item_amount(const DivisionFigures& figures, const QString& code);

// Computes `kc_d` and `celkem` of every row (over `rows`, in their order): a row with an
// unknown code keeps its amounts, a row of an employee without a payslip gets zeros and his
// number in `not_found` (once, in order). An item whose shares total 100 % gives its last
// share the rounding remainder, so its shares add up to the item's amount.
struct DivisionUpdate
{
    QList<DivisionRow> rows;
    QList<int> not_found;
};
DivisionUpdate compute_division(QList<DivisionRow> rows, const QMap<int, DivisionFigures>& figures);

struct DivisionUpdateResult
{
    bool done = false;
    QString message; // the refusal, or the failed step
    QList<int> not_found; // the wait text "Číslo: N nenalezeno" for each
    int rows = 0; // rows changed
};
// "Aktualizace" after the user's Yes: the amounts computed and stored. The marker `qv.poz`
// is looked for in `program_folder`. `step_hook` is called with each step's name before it
// runs (tests make it throw).
DivisionUpdateResult update_division(kiv::db::Session& session, const QString& program_folder,
    bool gloprkiv, const std::function<void(const QString&)>& step_hook = {});
// "Aktualizace skončila"
QString update_done_text();
// "Číslo: N nenalezeno"
QString not_found_text(int cprac);

// --- "Kotrola  na %" ---------------------------------------------------------------------------
// Every employee's item (his rows of one code, blanks around and case ignored, wherever they
// stand) must total exactly 100 %. Empty when they do, else the message naming the first
// failing item and employee.
QString check_percentages(const QList<DivisionRow>& rows);
// "kontrola dokončena "
QString check_done_text();

// --- "KOPIE Č.prac" ----------------------------------------------------------------------------
// Copies every row of the employee `typed_cprac` whose code is `old_code` as a row of the code
// `new_code` (upper case, without blanks around). A number that is not a whole positive
// number is refused; nothing matching adds nothing (ok, 0 rows).
DivisionChange copy_division(kiv::db::Session& session, const QString& typed_cprac,
    const QString& old_code, const QString& new_code, bool gloprkiv);

// --- the voucher "Vytvořit doklad" -------------------------------------------------------------
// `C_BANKA`: per accounting unit (ascending) the net pay of the employees of kind 8 paid by
// bank transfer; columns ucetj, doplat.
kiv::db::ResultSet c_banka(kiv::db::Session& session);
// `C_DAN`: per accounting unit (ascending) the advance tax and the withholding tax of the
// employees of kind 8; columns ucetj, danost, dan10.
kiv::db::ResultSet c_dan(kiv::db::Session& session);
// `C_SOC`: one row, the employee insurance of the employees of kind 8 and of the parts "DC";
// columns pojisoc, pojizdr.
kiv::db::ResultSet c_soc(kiv::db::Session& session);

// The voucher's lines before numbering: each share with an amount on the debit side of its
// unit, cost centre and account; the agreements' net pay, taxes and insurance of the three
// sets on the credit side (the account left to the accounting side). Every line has the month
// `mes` and the journal `denik`.
QList<DocumentLine> voucher_lines(const QList<DivisionRow>& rows, const kiv::db::ResultSet& banka,
    const kiv::db::ResultSet& dan, const kiv::db::ResultSet& soc, const QString& mes,
    const QString& denik);

struct VoucherResult
{
    bool built = false;
    QString message; // the refusal, or the failed step
    int lines = 0;
    bool balanced = true;
};
// Replaces the document in `upol` by the voucher, numbered as the posting numbers it, in one
// transaction under the lock of `upol`; an error keeps the old document. The month must be
// two digits 01 to 13 and the journal not empty.
VoucherResult build_division_voucher(kiv::db::Session& session, const QString& mes,
    const QString& denik, bool gloprkiv, const std::function<void(const QString&)>& step_hook = {});

} // namespace kiv::payments
