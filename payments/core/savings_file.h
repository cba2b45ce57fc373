// The savings-account payment file: the payment list of the form `psporoziro` (wages paid to a
// savings account, standing deductions sent to savings accounts, or both) and the text file
// the bank's savings-account service reads. The file is exact: code page 1250, CR LF after
// every line, fixed positions, zero-filled fields, amounts in hellers. A value that does not
// fit its positions is refused naming the employee and the field; nothing is ever cut.
#pragma once

#include "common/bank_account.h"
#include "payments/core/infokiv.h"
#include "platform/db/result_set.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <vector>

namespace kiv::common {
class MessagePort;
}
namespace kiv::db {
class Session;
}
namespace kiv::personnel {
class Period;
}

namespace kiv::payments {

enum class SavingsList {
    mzdy, // "Mzdy": the payouts of employees paid to a savings account
    trv_srazky, // "Trv.srážky": the standing deductions sent to savings accounts
    mzdy_trv, // "Mzdy+Trv.srážky": both, the wages first
};

// "Mzdy bez trvalých srážek", "Trvalé srážky", "Mzdy + trvalé srážky".
QString savings_list_title(SavingsList list);

// The payment list, one row per payment, in the order of the tables (no sort chosen). Columns:
// cprac, jmeno, prijmeni, trv_ulice, trv_mesto, konto, varsym, specsym, konsym; the wages and
// the combined list also srazky, doplat, cisty, celkmzdy; the deductions list mes instead; all
// poslat (the amount to send, rounded half away from zero to whole crowns; 0 in the combined
// list where `doplat` is not above zero) and poplatek (1).
kiv::db::ResultSet savings_list(
    kiv::db::Session& session, SavingsList list, const kiv::personnel::Period& period);

// The column the sort choice "Částka" orders by: `cisty`, or `poslat` on the deductions list,
// whose rows carry no net wage.
QString amount_sort_column(const kiv::db::ResultSet& list);

// Sorts the list by one of its columns (surnames in the Czech order); the first row becomes
// current.
void sort_list(kiv::db::ResultSet& list, const QString& column);

// The find of the list: the first row, in the list's order, whose value in `column` begins with
// the typed text taken as a value (blanks around it do not count; a decimal comma reads as the
// point of a number); -1 when there is none.
int find_in_list(const kiv::db::ResultSet& list, const QString& column, const QString& typed);

// The rows of the account check, named as this list names them: " Jméno: ", the first name
// and " Číslo zaměstnance: " with the number.
std::vector<common::AccountRow> savings_account_rows(const kiv::db::ResultSet& list);

// The file's full name: the folder `cestasporo` joined with `soubor` and "A".
QString savings_file_path(const PaymentSettings& settings);

struct SavingsFileText
{
    QByteArray bytes; // code page 1250, CR LF
    int count = 0; // payment lines
    Decimal total; // sum of the amounts written, in crowns
    QString error; // the value that does not fit, naming its employee and field
};

// The file's text over the rows of `list` whose `poslat` is above zero, in the list's order.
SavingsFileText savings_file_text(const kiv::db::ResultSet& list, const PaymentSettings& settings);

struct SavingsFileOutcome
{
    bool written = false;
    QString path;
};

// "Vytvoření souboru": fills the empty constant symbols of the list with "0138", checks the
// accounts and the settings, asks "Chcete vytvořit disketu?", and, asked again before an
// existing file of the name is replaced, writes the file whole through a temporary file. Only
// a file really written is reported as created. Needs the right `gloprkiv`.
SavingsFileOutcome vytvoreni_souboru(kiv::db::ResultSet& list, const PaymentSettings& settings,
    common::MessagePort& port, const QDate& today, bool gloprkiv);

} // namespace kiv::payments
