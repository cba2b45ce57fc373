// The settings of the payment files and of the outside payment programs: the one row of
// `infokiv` (folders, the header data of the savings-account file, the sender's account of
// the transfer orders). Every user reads and writes that single row; it is created empty the
// first time it is read, since nothing else ever appends it.
#pragma once

#include "platform/db/table.h"
#include "platform/decimal/decimal.h"

#include <QDate>
#include <QString>

namespace kiv::db {
class Session;
}

namespace kiv::payments {

using decimal::Decimal;

// The declaration of `infokiv`; folders are stored with their trailing separator.
kiv::db::TableDecl infokiv_table();
// The tables the payments own in the payroll database.
void add_payment_tables(kiv::db::ContainerDecl& kiv);

struct PaymentSettings
{
    QString cestaposta; // folder of the postal-order program's `rucdata.dbf`
    QString cestasporo; // folder of the savings-account file
    QString soubor; // the savings file's name without its last letter "A"
    QString cpodnik; // the employer's number at the savings service
    QString podnik; // the employer's name for the savings service
    QString ucet1; // prefix of the employer's account
    QString ucet2; // number of the employer's account
    Decimal pc; // sequence number of the savings file
    QDate vytvoren; // creation date of the savings file
    QDate transakce; // date of the payments
    Decimal sazba; // kept for the user; nothing computes with it
    QString ucel; // purpose of payment, under every payment of the savings file
    QString telefon; // kept for the user
    QString cestazq; // folder of the payment-order program's `zqprev.dbf`
    QString zqucetodes; // the sender's account of the transfer orders
    QString cestaciselnik; // folder of the outside list `ucetj.dbf`

    friend bool operator==(const PaymentSettings&, const PaymentSettings&) = default;
};

// Width of `cpodnik`: the savings file's header carries it at this full width.
inline constexpr int cpodnik_width = 10;

// The settings row; appended empty (in a store of its own) when the table has none.
PaymentSettings read_infokiv(kiv::db::Session& session);

struct SettingsStore
{
    bool ok = false;
    QString message; // why it was refused
};

inline constexpr const char16_t* no_right_text
    = u"K této změně nemáte oprávnění. Údaje zůstaly beze změny.";

// Stores the fields in which `edited` differs from `shown` (what the form read), so that
// another user's change of any other field is kept. Needs the right `gloprkiv`.
SettingsStore write_infokiv(kiv::db::Session& session, const PaymentSettings& shown,
    const PaymentSettings& edited, bool gloprkiv);

// A folder as the settings keep it: trimmed, "/" as separator, ending with "/"; empty stays
// empty.
QString stored_folder(const QString& folder);

} // namespace kiv::payments
