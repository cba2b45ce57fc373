// Czech bank accounts as the payroll writes them: an optional prefix and a hyphen, the account
// number, a slash and the bank code ("19-2000145399/0800", "2000145399/0800"). The prefix and
// the number are each tested by the weights of the Czech account rule (the weighted sum of the
// digits, right-aligned, divisible by 11); the bank code must be present.
#pragma once

#include "common/message_port.h"
#include "platform/db/result_set.h"

#include <QString>
#include <QStringView>
#include <optional>
#include <vector>

namespace kiv::common {

// One part of an account, prefix or number: 1 to 10 digits whose weighted sum (weights 1, 2,
// 4, 8, 5, 10, 9, 7, 3, 6 from the right) is divisible by 11. The prefix has at most six
// digits, so its weights are the last six of the same row.
bool valid_account_part(QStringView part);

// An account text split as the check reads it.
struct AccountParts
{
    QString account; // trimmed text before the last slash; empty when there is no slash
    QString prefix; // trimmed text before the first hyphen of `account`
    QString number; // at most 10 characters after the hyphen, trimmed; else all of `account`
    QString bank_code; // trimmed text after the last slash
};
AccountParts split_account(QStringView konto);

// The faults of one account, in the order the check reports them.
struct AccountFaults
{
    bool wrong_prefix = false; // a prefix that is there and fails the rule
    bool missing_account = false; // no account part (no slash, or nothing before it)
    bool wrong_number = false; // a number that is there and fails the rule
    bool missing_bank_code = false; // an account part with no bank code after the slash
    int count() const
    {
        return int(wrong_prefix) + int(missing_account) + int(wrong_number)
            + int(missing_bank_code);
    }
};
// An empty part is never reported as wrong, only as missing where the account needs it.
AccountFaults check_account(QStringView konto);

// One payment whose account is tested, with the employee named in the messages.
struct AccountRow
{
    QString konto;
    QString jmeno;
    QString prijmeni;
    int cprac = 0;
    // A list that names its rows otherwise (by the first name only, by the kind of payment)
    // gives the texts behind the account itself: `named` in the prefix, missing-account and
    // bank-code messages, `named_number` in the wrong-number message.
    std::optional<QString> named;
    std::optional<QString> named_number;
};

// The messages of one account's faults, in the order they are shown.
QStringList account_fault_messages(const AccountRow& row);

// What the clerk is told on leaving a box into which he typed an account: the account and its
// faults, one a line; empty when the text is empty or passes.
QString account_warning(QStringView konto);
// The same for a box that holds only the prefix (`prefix`, at most six digits) or only the
// number of an account.
QString account_part_warning(QStringView part, bool prefix);

// `kontrola_ucet`: tests every row, shows each fault as a warning (title "Hlášení"), and after
// the last row, when anything failed, "Nelze pokračovat , počet chyb: " with the total (stop
// icon) and sets `prizup` to false. It never sets `prizup` to true and changes no table.
// Gives the number of failed tests.
int kontrola_ucet(const std::vector<AccountRow>& rows, MessagePort& port, bool& prizup);

// The rows of a print's result set (`C_TISK`) with the columns `konto`, `jmeno`, `prijmeni` and
// `cprac`, in their order.
std::vector<AccountRow> account_rows(const kiv::db::ResultSet& c_tisk);

} // namespace kiv::common
