/*
 * Splits an account text at its last slash and first hyphen, tests the pieces by weighted sums and
 * turns the faults into Czech messages. split_account feeds check_account, whose flags
 * account_fault_messages puts into words; kontrola_ucet shows these for a whole list of payments,
 * while account_warning joins them for a single box. account_part_warning tests one part alone and
 * skips the split. The functions share no state.
 */
#include "common/bank_account.h"

#include <QStringList>

namespace kiv::common {

bool valid_account_part(QStringView part)
{
    // Index 0 belongs to the last digit. For 2000145399 the products from the right are 9, 18, 12,
    // 40, 20, 10, 0, 0, 0 and 12; they add up to 121, which is 11 * 11, so the number passes. The
    // prefix 19 gives 9 + 2 = 11.
    static constexpr int weights[10] = { 1, 2, 4, 8, 5, 10, 9, 7, 3, 6 };
    if (part.isEmpty() || part.size() > 10)
        return false;
    int sum = 0;
    for (qsizetype i = 0; i < part.size(); ++i) {
        const QChar c = part[part.size() - 1 - i];
        if (c < u'0' || c > u'9')
            return false;
        sum += (c.unicode() - u'0') * weights[i];
    }
    return sum % 11 == 0;
}

AccountParts split_account(QStringView konto)
{
    AccountParts parts;
    const QString text = konto.trimmed().toString();
    const qsizetype slash = text.lastIndexOf(u'/');
    // Without a slash every part stays empty, so a bare number is reported as a missing account
    // and as nothing else.
    if (slash < 0)
        return parts;
    // Prefix and hyphen stay in `account`, because the messages quote it whole.
    parts.account = text.left(slash).trimmed();
    parts.bank_code = text.mid(slash + 1).trimmed();
    const qsizetype hyphen = parts.account.indexOf(u'-');
    if (hyphen >= 0) {
        parts.prefix = parts.account.left(hyphen).trimmed();
        parts.number = parts.account.mid(hyphen + 1, 10).trimmed();
    } else {
        parts.number = parts.account;
    }
    return parts;
}

AccountFaults check_account(QStringView konto)
{
    const AccountParts parts = split_account(konto);
    AccountFaults faults;
    faults.wrong_prefix = !parts.prefix.isEmpty() && !valid_account_part(parts.prefix);
    faults.missing_account = parts.account.isEmpty();
    faults.wrong_number = !parts.number.isEmpty() && !valid_account_part(parts.number);
    // A payment order without its bank code cannot be carried out, whatever the number.
    faults.missing_bank_code = !parts.account.isEmpty() && parts.bank_code.isEmpty();
    return faults;
}

QStringList account_fault_messages(const AccountRow& row)
{
    const AccountParts parts = split_account(row.konto);
    const AccountFaults faults = check_account(row.konto);
    const QString name = row.jmeno.trimmed() + u' ' + row.prijmeni.trimmed();
    const QString employee = QStringLiteral(" Číslo zaměstnance: ") + QString::number(row.cprac);
    const QString named = row.named.value_or(QStringLiteral(" Jméno: ") + name + employee);
    const QString named_number
        = row.named_number.value_or(QStringLiteral(" Jméno zaměstnance:") + name + employee);
    QStringList messages;
    if (faults.wrong_prefix)
        messages << QStringLiteral("Chybné číslo předčíslí účtu! ") + parts.account + named;
    if (faults.missing_account)
        messages << QStringLiteral("Chybí číslo  účtu! ") + parts.account + named;
    if (faults.wrong_number)
        messages << QStringLiteral("Chybné číslo  účtu! ") + parts.account + named_number;
    if (faults.missing_bank_code)
        messages << QStringLiteral("Chybí kód banky! ") + parts.account + named;
    return messages;
}

namespace {

QString not_an_account(QStringView typed)
{
    return QStringLiteral("Číslo účtu %1 neodpovídá pravidlům bankovního účtu.")
        .arg(typed.trimmed().toString());
}

} // namespace

QString account_warning(QStringView konto)
{
    if (konto.trimmed().isEmpty() || check_account(konto).count() == 0)
        return {};
    QStringList lines { not_an_account(konto) };
    // The last two texts are empty but set, so value_or takes them instead of building a name and
    // employee number. Trimming then drops the blank that ends a message when no account follows
    // it.
    for (const QString& m : account_fault_messages({ konto.toString(), {}, {}, 0, QString(), QString() }))
        lines << m.trimmed();
    return lines.join(u'\n');
}

QString account_part_warning(QStringView part, bool prefix)
{
    const QStringView t = part.trimmed();
    // The length limit applies only to a prefix: seven digits that pass the weights still get a
    // warning there, but not as a number.
    if (t.isEmpty() || (valid_account_part(t) && (!prefix || t.size() <= 6)))
        return {};
    return not_an_account(t) + u'\n'
        + (prefix ? QStringLiteral("Chybné číslo předčíslí účtu! ")
                  : QStringLiteral("Chybné číslo  účtu! "))
        + t.toString();
}

int kontrola_ucet(const std::vector<AccountRow>& rows, MessagePort& port, bool& prizup)
{
    const QString title = QStringLiteral("Hlášení");
    int errors = 0;
    for (const AccountRow& row : rows) {
        for (const QString& text : account_fault_messages(row)) {
            port.message(text, title, MessageIcon::warning);
            // Counts faults, not rows: "18-2000145398/" adds three, for its prefix, its number and
            // its bank code.
            ++errors;
        }
    }
    if (errors != 0) {
        port.message(QStringLiteral("Nelze pokračovat , počet chyb: ") + QString::number(errors),
            title, MessageIcon::stop);
        prizup = false;
    }
    return errors;
}

// Leaves `named` and `named_number` unset, so the messages name the employee by first name,
// surname and `cprac`. An empty result set gives no rows, and kontrola_ucet then leaves `prizup`
// alone.
std::vector<AccountRow> account_rows(const kiv::db::ResultSet& c_tisk)
{
    std::vector<AccountRow> rows;
    rows.reserve(std::size_t(c_tisk.row_count()));
    for (int i = 0; i < c_tisk.row_count(); ++i)
        rows.push_back({ c_tisk.value(i, u"konto").text(), c_tisk.value(i, u"jmeno").text(),
            c_tisk.value(i, u"prijmeni").text(), int(c_tisk.value(i, u"cprac").integer()) });
    return rows;
}

} // namespace kiv::common
