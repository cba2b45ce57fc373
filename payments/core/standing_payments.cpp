/*
 * Maintains the table `stalpla` of standing payments and prepares its printouts.
 * standing_amounts() computes the sums owed from the payslips, employment parts and postal
 * payouts, and naplnit() assigns them to records by their `kod` and stores them in one
 * transaction. The remaining functions read, edit, delete or exclude single records, addressed by
 * record number, and select rows for the pension print and the payment order. The functions that
 * change the table take the right `gloprkiv` and refuse before touching the database.
 */
#include "payments/core/standing_payments.h"

#include "calculation/core/insurance.h"
#include "common/message_port.h"
#include "payments/core/infokiv.h"
#include "payments/core/postal_fee.h"
#include "payments/core/postal_orders.h"
#include "platform/db/cursor.h"
#include "platform/db/error.h"
#include "platform/db/session.h"

#include <vector>

namespace kiv::payments {

using common::MessageAnswer;
using common::MessageButtons;
using common::MessageIcon;
using kiv::db::Value;

namespace {

const QString hlaseni = QStringLiteral("Hlášení");

// The sums of columns of a table, added up exactly row by row.
std::vector<Decimal> sums_of(
    kiv::db::Session& session, const QString& table, const QStringList& columns,
    const QString& where = {})
{
    // Table, columns and condition are spliced into the SQL because names cannot be bound as
    // parameters; pass only fixed text from the code. The result keeps the order of `columns`,
    // which callers rely on when they index it.
    const kiv::db::ResultSet rs = session.query(QStringLiteral("select %1 from %2%3")
            .arg(columns.join(QStringLiteral(", ")), table,
                where.isEmpty() ? QString() : QStringLiteral(" where ") + where));
    std::vector<Decimal> out(std::size_t(columns.size()));
    for (int r = 0; r < rs.row_count(); ++r)
        for (int c = 0; c < int(columns.size()); ++c)
            out[std::size_t(c)] += rs.value(r, c).number();
    return out;
}

// Whole crowns, a half crown up.
Decimal whole_crowns(Decimal amount)
{
    return Decimal::from_scaled(amount.to_scaled(0), 0);
}

} // namespace

StandingAmounts standing_amounts(kiv::db::Session& session, bool fee_deducted)
{
    StandingAmounts out;
    // The indexes used below follow this column order, so a column inserted in the middle shifts
    // the meaning of every later one.
    const std::vector<Decimal> pvl_sums = sums_of(session, QStringLiteral("pvl"),
        { QStringLiteral("danmz"), QStringLiteral("danost"), QStringLiteral("danrok"),
            QStringLiteral("dansleva"), QStringLiteral("danbonus"), QStringLiteral("dan10"),
            QStringLiteral("pojisoc"), QStringLiteral("spzaklad"), QStringLiteral("davkynp") });
    // Three tax columns less relief and bonus: 1000 + 200 + 0 - 300 - 100 gives 800. The result
    // may be negative when relief and bonus outweigh the tax.
    out.a = pvl_sums[0] + pvl_sums[1] + pvl_sums[2] - pvl_sums[3] - pvl_sums[4];
    out.b = pvl_sums[5];

    // The secondary parts: every part whose kind does not begin with "A".
    const QString secondary = QStringLiteral("substr(typpp, 1, 1) <> 'A'");
    // Supplies the parts' social base and premium for `s`. The bases are added to the payslips'
    // base before the employer's premium is computed, since rounding each base apart could give a
    // different sum.
    const std::vector<Decimal> part_sums = sums_of(session, QStringLiteral("cprap"),
        { QStringLiteral("spzaklad"), QStringLiteral("sppojist") }, secondary);
    // The employer's 26 % on all social bases together, rounded up once.
    out.s = pvl_sums[6] + part_sums[1]
        + calculation::employer_social_premium(pvl_sums[7] + part_sums[0]) - pvl_sums[8];

    for (const PostalPayout& payout : postal_payouts(session)) {
        // The fee is taken from the unreduced payout whichever way it is applied: with a payout of
        // 1500 and a fee of 30 the total grows by 1470 or 1530. Rounding is per payout, so two
        // results of 100.40 add up to 200, not 201.
        const Decimal fee = postal_fee(payout.doplat);
        out.p += whole_crowns(fee_deducted ? payout.doplat - fee : payout.doplat + fee);
    }

    // Health: per payslip, its base and each of the employee's secondary parts rounded up
    // apart, under the payslip's insurer; an employee's parts count once.
    QHash<int, std::vector<Decimal>> parts;
    // Collected per employee beforehand, so that the payslip loop can look the bases up without a
    // query for each row; the bases stay separate because each is rounded on its own.
    const kiv::db::ResultSet cp = session.query(
        QStringLiteral("select cprac, zpzaklad from cprap where ") + secondary
        + QStringLiteral(" order by cprac"));
    for (int r = 0; r < cp.row_count(); ++r)
        parts[int(cp.value(r, 0).integer())].push_back(cp.value(r, 1).number());
    // The order decides where the parts go when an employee has payslips under two insurers: the
    // parts are added with the first payslip met, the one with the lower code.
    const kiv::db::ResultSet pvl = session.query(
        QStringLiteral("select cprac, kodpoj, zpzaklad, pripojist from pvl order by kodpoj, cprac"));
    for (int r = 0; r < pvl.row_count(); ++r) {
        const int cprac = int(pvl.value(r, 0).integer());
        Decimal premium = calculation::health_premium_total(pvl.value(r, 2).number());
        // value() returns an empty list for an employee without secondary parts, so the premium is
        // then that of the payslip alone.
        for (Decimal base : parts.value(cprac))
            premium += calculation::health_premium_total(base);
        // Without this removal a second payslip of the same employee would add the parts' premiums
        // again.
        parts.remove(cprac);
        out.health[pvl.value(r, 1).text().trimmed()] += premium;
        const Decimal pension = pvl.value(r, 3).number();
        // Employees with no contribution get no entry, so naplnit() leaves their "O" record at
        // zero; several payslips of one employee are added together.
        if (pension > Decimal(0))
            out.pension[cprac] += pension;
    }
    return out;
}

// Recalculates the amounts of all records. It returns true only after the commit; a missing right,
// a refused confirmation or a database error gives false.
bool naplnit(kiv::db::Session& session, common::MessagePort& port, bool gloprkiv)
{
    if (!gloprkiv) {
        port.message(QString::fromUtf16(no_right_text), hlaseni, MessageIcon::stop);
        return false;
    }
    if (!port.confirm_destructive(QStringLiteral("Zaktualizovat částky ve všech položkách "),
            hlaseni, MessageIcon::information))
        return false;
    const bool deducted
        = port.message(QStringLiteral("Strhnout poplatek za poštovné z proplácené částky? "),
              hlaseni, MessageIcon::information, MessageButtons::yes_no, 1)
        == MessageAnswer::yes;

    // Names the phase in progress for the error message, so it has to be changed before the first
    // statement of the next phase.
    QString step = QStringLiteral("čtení mezd");
    try {
        port.show_wait(QStringLiteral("Provádí se výpočet pro kód A"));
        const StandingAmounts amounts = standing_amounts(session, deducted);
        const kiv::db::ResultSet rows = session.query(
            QStringLiteral("select _recno, kod, cprac from stalpla order by _recno"));
        // The new amounts by record number, gathered in full before the first write, so a failure
        // while computing leaves the table untouched.
        QHash<qint64, Decimal> set;
        // Takes the lowest matching record number, as `rows` is ordered by it, and returns 0 when
        // nothing matches; give() treats 0 as no record.
        const auto first_of = [&](auto matches) -> qint64 {
            for (int r = 0; r < rows.row_count(); ++r)
                if (matches(r))
                    return rows.value(r, 0).integer();
            return 0;
        };
        const auto kind = [&](int r) { return rows.value(r, 1).text().trimmed(); };
        const auto give = [&](qint64 recno, Decimal amount) {
            // The first amount given to a record stays. The order of the steps below therefore
            // matters: letters, then insurers, then pensions.
            if (recno != 0 && !set.contains(recno))
                set.insert(recno, amount);
        };
        const std::pair<const char*, Decimal> letters[]
            = { { "A", amounts.a }, { "B", amounts.b }, { "S", amounts.s }, { "P", amounts.p } };
        for (const auto& [letter, amount] : letters) {
            port.show_wait(QStringLiteral("Provádí se výpočet pro kód ") + QLatin1String(letter));
            // The letter codes match in either case, while the insurer codes below must match
            // exactly.
            give(first_of([&](int r) { return kind(r).toUpper() == QLatin1String(letter); }),
                amount);
        }
        port.show_wait(QStringLiteral("Provádí se výpočet pro kódy Zdrav.poj."));
        // `code = code` makes a real variable for the lambda, because C++17 does not allow a
        // structured binding to be captured directly. An insurer without a record in `stalpla` is
        // passed over without a message.
        for (const auto& [code, amount] : amounts.health)
            give(first_of([&, code = code](int r) { return kind(r) == code; }), amount);
        port.show_wait(QStringLiteral("Provádí se výpočet pro kódy O "));
        // A pension record needs both the kind "O" and the employee's number. If two records have
        // the same pair, only the first receives the amount.
        for (auto it = amounts.pension.cbegin(); it != amounts.pension.cend(); ++it)
            give(first_of([&](int r) {
                return kind(r).toUpper() == u"O" && rows.value(r, 2).integer() == it.key();
            }),
                it.value());

        step = QStringLiteral("uložení částek");
        session.begin();
        // Zeroing comes first, in the same transaction, so no record keeps a sum from an earlier
        // run. This also clears amounts typed by hand on records without a match, and a second
        // record with code "A" ends at 0.
        session.exec(QStringLiteral("update stalpla set castka = ?"), { Value(Decimal(0)) });
        for (auto it = set.cbegin(); it != set.cend(); ++it)
            session.exec(QStringLiteral("update stalpla set castka = ? where _recno = ?"),
                { Value(it.value()), Value(qint64(it.key())) });
        session.commit();
        port.clear_wait();
        return true;
    } catch (const kiv::db::DbError& e) {
        // The error may come from the reading phase, before begin(), when there is nothing to roll
        // back.
        if (session.transaction_level() > 0)
            session.rollback_all();
        port.clear_wait();
        port.message(QStringLiteral("Částky stálých plateb nelze přepočítat (%1): %2 Částky "
                                    "zůstaly beze změny.")
                         .arg(step, e.message()),
            hlaseni, MessageIcon::stop);
        return false;
    }
}

// Each row carries its record number, which the editing functions need to find it again. Text is
// trimmed here, and again when it is stored.
QList<StandingRow> standing_rows(kiv::db::Session& session)
{
    const kiv::db::ResultSet rs = session.query(
        QStringLiteral("select _recno, ucet, text, kod, varsym, specsym, konstsym, castka, cprac, "
                       "priz from stalpla order by _recno"));
    QList<StandingRow> out;
    for (int r = 0; r < rs.row_count(); ++r) {
        StandingRow row;
        row.recno = rs.value(r, 0).integer();
        StandingPayment& p = row.payment;
        p.ucet = rs.value(r, 1).text().trimmed();
        p.text = rs.value(r, 2).text().trimmed();
        p.kod = rs.value(r, 3).text().trimmed();
        p.varsym = rs.value(r, 4).text().trimmed();
        p.specsym = rs.value(r, 5).text().trimmed();
        p.konstsym = rs.value(r, 6).text().trimmed();
        p.castka = rs.value(r, 7).number();
        p.cprac = int(rs.value(r, 8).integer());
        // The mark is a single "*" in `priz`; any other content counts as not excluded.
        p.excluded = rs.value(r, 9).text().trimmed() == u"*";
        out.append(row);
    }
    return out;
}

// Returns an empty string on success and otherwise the text to show. It has no message port, so
// displaying the text is left to the caller.
QString store_standing_payment(kiv::db::Session& session, qint64 recno,
    const StandingPayment& p, bool gloprkiv)
{
    if (!gloprkiv)
        return QString::fromUtf16(no_right_text);
    try {
        kiv::db::Cursor c = session.open(QStringLiteral("stalpla"));
        // Record number 0 stands for a new payment. For any other number the record must still
        // exist, as it may have been deleted since the list was read.
        if (recno == 0)
            c.append();
        else if (!c.go_to(recno))
            return QStringLiteral("Stálá platba mezitím byla vymazána jiným uživatelem.");
        c.replace(u"ucet", Value(p.ucet.trimmed()));
        c.replace(u"text", Value(p.text.trimmed()));
        c.replace(u"kod", Value(p.kod.trimmed()));
        c.replace(u"varsym", Value(p.varsym.trimmed()));
        c.replace(u"specsym", Value(p.specsym.trimmed()));
        c.replace(u"konstsym", Value(p.konstsym.trimmed()));
        c.replace(u"castka", Value(p.castka));
        c.replace(u"cprac", Value(Decimal(p.cprac)));
        // A refused store comes back as a result and a database failure as an exception; both
        // reach the caller as text. `priz` is not written here, only toggle_excluded() changes it.
        const auto stored = c.store();
        c.close();
        return stored.ok() ? QString() : stored.message;
    } catch (const kiv::db::DbError& e) {
        return e.message();
    }
}

bool delete_standing_payment(
    kiv::db::Session& session, qint64 recno, common::MessagePort& port, bool gloprkiv)
{
    if (!gloprkiv) {
        port.message(QString::fromUtf16(no_right_text), hlaseni, MessageIcon::stop);
        return false;
    }
    try {
        kiv::db::Cursor c = session.open(QStringLiteral("stalpla"));
        // A record that can no longer be found ends the call with false and no message.
        if (!c.go_to(recno))
            return false;
        // The text and account in the question are read from the record just found, not from the
        // caller's list, so the user confirms what is really stored.
        if (!port.confirm_destructive(QStringLiteral("Vymazat záznam :") + c.text(u"text").trimmed()
                    + u',' + c.text(u"ucet").trimmed(),
                hlaseni, MessageIcon::stop))
            return false;
        // The mark is carried out by the store() that follows, whose result decides whether the
        // deletion counts.
        c.mark_deleted();
        const auto stored = c.store();
        c.close();
        if (!stored.ok()) {
            port.message(stored.message, hlaseni, MessageIcon::stop);
            return false;
        }
        return true;
    } catch (const kiv::db::DbError& e) {
        port.message(e.message(), hlaseni, MessageIcon::stop);
        return false;
    }
}

// Rows at zero are left out, among them the "O" records for which naplnit() found no contribution.
// The result is ordered by `kod` as stored and then by record number.
kiv::db::ResultSet pension_print_rows(kiv::db::Session& session)
{
    return session.query(
        QStringLiteral("select ucet, text, kod, varsym, specsym, konstsym, castka, cprac from "
                       "stalpla where upper(trim(kod)) = ? and castka <> ? order by kod, _recno"),
        { Value(QStringLiteral("O")), Value(Decimal(0)) }, {}, QStringLiteral("c_tisk"));
}

// Returns nothing, after a message, when the paying account is not filled in or no row qualifies.
// Otherwise it returns the rows together with the header values for the print.
std::optional<PaymentOrderPrint> payment_order_print(
    kiv::db::Session& session, const PaymentOrderWindow& window, common::MessagePort& port)
{
    // Account choice 2 reads the record "01", every other value the record "VO".
    const kiv::db::ResultSet account
        = session.query(QStringLiteral("select banka, ucet from minfo where klic = ?"),
            { Value(window.account == 2 ? QStringLiteral("01") : QStringLiteral("VO")) });
    // A missing configuration record and a blank account are treated alike; a blank bank name does
    // not stop the print.
    const QString ucet = account.row_count() ? account.value(0, 1).text().trimmed() : QString();
    if (ucet.isEmpty()) {
        port.message(QStringLiteral("Není vyplněn účet, nelze pokračovat\n"
                                    "Nastavení: mzdy-další funkce-konfigurace"),
            hlaseni, MessageIcon::stop);
        return std::nullopt;
    }
    PaymentOrderPrint print;
    // Only records with a blank or null `priz` are paid, so a "*" keeps a payment out of the
    // order, as does a zero amount.
    print.rows = session.query(
        QStringLiteral("select ucet, text, kod, varsym, specsym, konstsym, castka, cprac from "
                       "stalpla where trim(coalesce(priz, '')) = '' and castka <> ? "
                       "order by kod, _recno"),
        { Value(Decimal(0)) }, {}, QStringLiteral("c_tisk"));
    if (print.rows.row_count() == 0) {
        port.message(QStringLiteral("Není co tisknout"), hlaseni, MessageIcon::information);
        return std::nullopt;
    }
    // Summed from the very rows that are printed, column 6 being `castka`, so the total cannot
    // differ from the lines. Changing the column order of the query means changing this index.
    Decimal total(0);
    for (int r = 0; r < print.rows.row_count(); ++r)
        total += print.rows.value(r, 6).number();
    print.variables.insert(QStringLiteral("banka"), account.value(0, 0).text().trimmed());
    print.variables.insert(QStringLiteral("ucet"), ucet);
    print.variables.insert(QStringLiteral("celkem"), total.to_text(2));
    print.variables.insert(QStringLiteral("splatno"), window.due.toString(QStringLiteral("dd.MM.yyyy")));
    print.variables.insert(QStringLiteral("konstsym"), window.konstsym.trimmed());
    print.variables.insert(QStringLiteral("misto"), window.place.trimmed());
    print.variables.insert(QStringLiteral("datum"), window.date.toString(QStringLiteral("dd.MM.yyyy")));
    return print;
}

// Switches the "*" mark on or off after a question worded for the current state. The mark affects
// the payment order only: naplnit() goes on updating the amount of an excluded record.
bool toggle_excluded(
    kiv::db::Session& session, qint64 recno, common::MessagePort& port, bool gloprkiv)
{
    if (!gloprkiv) {
        port.message(QString::fromUtf16(no_right_text), hlaseni, MessageIcon::stop);
        return false;
    }
    const Value priz = session.scalar(
        QStringLiteral("select priz from stalpla where _recno = ?"), { Value(qint64(recno)) });
    if (priz.is_null())
        return false;
    const bool excluded = priz.text().trimmed() == u"*";
    const QString question = excluded ? QStringLiteral("Vráti do stálé operace ?")
                                      : QStringLiteral("Vyjmout ze stálé operace ?");
    if (port.message(question, hlaseni, MessageIcon::information, MessageButtons::yes_no, 2)
        != MessageAnswer::yes)
        return false;
    try {
        // Writes the opposite of the state read above, so the stored mark matches the question the
        // user answered.
        session.exec(QStringLiteral("update stalpla set priz = ? where _recno = ?"),
            { Value(excluded ? QString() : QStringLiteral("*")), Value(qint64(recno)) });
    } catch (const kiv::db::DbError& e) {
        port.message(e.message(), hlaseni, MessageIcon::stop);
        return false;
    }
    port.show_wait(QStringLiteral("OK"));
    return true;
}

} // namespace kiv::payments
