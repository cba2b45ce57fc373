// The transfer-order table `zqprev.dbf` of the outside payment-order program: the one writer
// of its rows, used by the transfer orders of wages and deductions and by the employer's
// standing payments. Rows are numbered per accounting unit on from the highest number the unit
// ever had in the table (deleted rows included, so no number is given twice), under a lock of
// the payroll database held while the numbers are read and the rows appended, so that two
// users never take the same number. Every row is built and checked before the first is
// written; a value that does not fit its field refuses the send naming the row, never cut.
// Each send is recorded in `zqodesl` (period, source, unit, range, count).
#pragma once

#include "platform/db/table.h"
#include "platform/decimal/decimal.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace kiv::common {
class MessagePort;
}
namespace kiv::db {
class Session;
}
namespace kiv::dbf {
struct Table;
}

namespace kiv::payments {

using decimal::Decimal;

// The record of the sends, declared with the payment tables.
kiv::db::TableDecl zqodesl_table();

// One payment order as the writers hand it over; texts as they go into the table (the writer
// trims them and splits the account).
struct TransferOrder
{
    QString ucetj; // accounting unit
    QString faktura; // variable symbol
    QString ucetodes; // the sender's account
    QString konto; // the payee's account: prefix-number/bank
    QString konst, specif;
    Decimal celkem;
    QString jmeno, psc, mesto, ulice;
    QDate vystaveni, splatno;
    QString poznamka;
    QString label; // names the row in a refusal ("zaměstnanec Jan Novák, číslo 12")
};

// The fields the writers fill, as the outside program names them; the file holds at most the
// first ten characters of each name (`ZAPLACENKCBUDE` is `ZAPLACENKC` there).
inline constexpr const char* zqprev_fields[] = { "CISLO", "UCETJ", "FAKTURA", "FORMAUH",
    "UCETODES", "UCETB", "BANKA", "KONST", "SPECIF", "CELKEM", "JMENO", "PSC", "MESTO", "ULICE",
    "VYSTAVENI", "SPLATNO", "POZNAMKA", "MENA", "OZNACENO", "ZAPLACENKCBUDE" };

// `zqprev.dbf` in the folder, joined by the path rules (empty when the folder is empty).
QString zqprev_path(const QString& cestazq);

// The next number of a unit: the highest `CISLO` of its rows (units compared without
// surrounding blanks, rows marked deleted included) plus one; 1 for a unit without rows.
long long next_number(const kiv::dbf::Table& table, const QString& unit);

// Where a send comes from: the transfer orders of wages ("M") or the standing payments ("S").
enum class TransferSource { wages, standing };

struct TransferSendInfo
{
    TransferSource source = TransferSource::wages;
    QString obdobi; // the payroll period, MMYYYY
    int odcprac = 0, docprac = 0; // the range of employees; 0 for the standing payments
    QDate when; // today
};

// An earlier send of the same source, period and unit, described for the question; empty when
// there is none.
std::optional<QString> earlier_send(
    kiv::db::Session& session, const TransferSendInfo& info, const QString& unit);

struct TransferAppend
{
    bool ok = false;
    int appended = 0;
    QString message; // why nothing was appended
};

// Appends the orders (grouped by unit in the given order) to `zqprev.dbf` in the folder: the
// folder and the table must exist and carry the fields; the numbers are taken and the rows
// appended under the lock; each unit's send is then recorded. All or nothing.
TransferAppend append_transfer_orders(kiv::db::Session& session, const QString& cestazq,
    const QList<TransferOrder>& orders, const TransferSendInfo& info);

} // namespace kiv::payments
