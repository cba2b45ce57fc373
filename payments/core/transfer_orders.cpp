/*
 * Builds the list of bank payments for the month and sends a chosen range of it to the transfer
 * order table. transfer_list reads wages and standing deductions through two queries that share
 * one column layout, and row_from turns either into TransferRow. transfer_result_set and
 * transfer_rows carry the same rows to the grid's result set and back. send_transfer_orders then
 * takes the list, runs its tests and questions in a fixed order, and hands the orders to
 * append_transfer_orders in one call. Until that call succeeds, its result says that nothing was
 * sent.
 */
#include "payments/core/transfer_orders.h"

#include "common/bank_account.h"
#include "common/message_port.h"
#include "common/postcode.h"
#include "inputs/core/deductions.h"
#include "payments/core/infokiv.h"
#include "personnel/core/period.h"
#include "platform/db/session.h"

#include <algorithm>

namespace kiv::payments {

using common::MessageAnswer;
using common::MessageButtons;
using common::MessageIcon;
using kiv::db::Value;

namespace {

const QString hlaseni = QStringLiteral("Hlášení");

// The columns of the lists' queries, by position: the person's eight, then konto, varsym,
// specsym, konsym and the amount.
TransferRow row_from(const kiv::db::ResultSet& rs, int r)
{
    // Position 7, the birth number, is skipped here on purpose: transfer_list decides for each
    // kind of row whether to take it.
    TransferRow t;
    t.cprac = int(rs.value(r, 0).integer());
    t.jmeno = rs.value(r, 1).text().trimmed();
    t.prijmeni = rs.value(r, 2).text().trimmed();
    t.trv_ulice = rs.value(r, 3).text();
    t.trv_mesto = rs.value(r, 4).text();
    t.trv_psc = rs.value(r, 5).text();
    t.ucetj = rs.value(r, 6).text();
    t.konto = rs.value(r, 8).text();
    t.faktura = rs.value(r, 9).text();
    t.specif = rs.value(r, 10).text();
    t.konst = rs.value(r, 11).text();
    t.cisty = rs.value(r, 12).number();
    return t;
}

const int r_cislo_column = 7;
// Only the deductions query has this fourteenth column; the wages query ends at position 12 with
// the amount.
const int datod_column = 13;

// Whether a deduction starting in `datod` (MMYYYY) is in force in the period `vyub`, by the
// one rule the month's calculation uses.
bool in_force(const QString& datod, const QString& vyub)
{
    // A `vyub` that cannot be read as a period counts as no period, so no deduction is in force
    // and the list gets no deduction rows.
    const std::optional<kiv::personnel::Period> period
        = kiv::personnel::Period::from_vo(vyub.trimmed());
    return period && kiv::inputs::deduction_in_force(datod, *period);
}

QString employee_label(const TransferRow& r)
{
    return QStringLiteral("zaměstnance %1 %2 (číslo %3, částka %4 Kč)")
        .arg(r.jmeno, r.prijmeni)
        .arg(r.cprac)
        .arg(r.cisty.to_text(2));
}

} // namespace

kiv::db::ResultSet transfer_result_set(const std::vector<TransferRow>& rows)
{
    using kiv::db::FieldType;
    // The amount leads here and konto stands before ucetj, so the order differs from both the
    // queries and the struct. The values appended below go in by position and must follow this
    // declaration exactly.
    kiv::db::ResultSet out(QStringLiteral("c_hlavni"),
        { { QStringLiteral("cisty"), FieldType::number, 12, 2 },
            { QStringLiteral("cprac"), FieldType::number, 4, 0 },
            { QStringLiteral("jmeno"), FieldType::text, 30, 0 },
            { QStringLiteral("prijmeni"), FieldType::text, 30, 0 },
            { QStringLiteral("trv_ulice"), FieldType::text, 30, 0 },
            { QStringLiteral("trv_mesto"), FieldType::text, 30, 0 },
            { QStringLiteral("trv_psc"), FieldType::text, 6, 0 },
            { QStringLiteral("konto"), FieldType::text, 30, 0 },
            { QStringLiteral("ucetj"), FieldType::text, 10, 0 },
            { QStringLiteral("r_cislo"), FieldType::text, 10, 0 },
            { QStringLiteral("faktura"), FieldType::text, 10, 0 },
            { QStringLiteral("specif"), FieldType::text, 10, 0 },
            { QStringLiteral("konst"), FieldType::text, 10, 0 } });
    for (const TransferRow& t : rows)
        out.append_row({ Value(t.cisty), Value(Decimal(t.cprac)), Value(t.jmeno), Value(t.prijmeni),
            Value(t.trv_ulice), Value(t.trv_mesto), Value(t.trv_psc), Value(t.konto),
            Value(t.ucetj), Value(t.r_cislo), Value(t.faktura), Value(t.specif), Value(t.konst) });
    // Appending is finished, so the set is handed over standing on its first row.
    out.first();
    return out;
}

std::vector<TransferRow> transfer_rows(const kiv::db::ResultSet& set)
{
    // Columns are found by name here, so this direction does not depend on the order in which
    // transfer_result_set declares them. A renamed column must be changed in both functions.
    std::vector<TransferRow> out;
    for (int r = 0; r < set.row_count(); ++r) {
        TransferRow t;
        t.cisty = set.value(r, u"cisty").number();
        t.cprac = int(set.value(r, u"cprac").integer());
        t.jmeno = set.value(r, u"jmeno").text();
        t.prijmeni = set.value(r, u"prijmeni").text();
        t.trv_ulice = set.value(r, u"trv_ulice").text();
        t.trv_mesto = set.value(r, u"trv_mesto").text();
        t.trv_psc = set.value(r, u"trv_psc").text();
        t.konto = set.value(r, u"konto").text();
        t.ucetj = set.value(r, u"ucetj").text();
        t.r_cislo = set.value(r, u"r_cislo").text();
        t.faktura = set.value(r, u"faktura").text();
        t.specif = set.value(r, u"specif").text();
        t.konst = set.value(r, u"konst").text();
        out.push_back(t);
    }
    return out;
}

QString choice_text(TransferChoice choice)
{
    switch (choice) {
    case TransferChoice::wages:
        return QStringLiteral("Mzdy bez trvalých srážek");
    case TransferChoice::deductions:
        return QStringLiteral("Trvalé srážky");
    case TransferChoice::both:
        return QStringLiteral("Mzdy + trvalé srážky");
    }
    // Reached only by a value outside the enumeration; the switch has no default, so compilers can
    // warn when a new choice is not handled.
    return {};
}

QString current_period(kiv::db::Session& session)
{
    const Value v = session.scalar(
        QStringLiteral("select obsah1 from minfo where klic = ?"), { Value(QStringLiteral("VO")) });
    return v.is_null() ? QString() : v.text().trimmed();
}

std::vector<TransferRow> transfer_list(
    kiv::db::Session& session, TransferChoice choice, const QString& vyub)
{
    std::vector<TransferRow> out;
    // This shared start fixes positions 0 to 7 for both queries. Each query then adds account,
    // three symbols and amount as 8 to 12, which lets row_from read either one. A column inserted
    // here shifts row_from and both column constants.
    const QString person = QStringLiteral("select k.cprac, k.jmeno, k.prijmeni, k.trv_ulice, "
                                          "k.trv_mesto, k.trv_psc, k.ucetj, k.r_cislo, ");
    // Wages and the combined choice both come through here. The wage rows go in first and the
    // deductions follow as a second block, so the combined list is sorted by employee only within
    // each block.
    if (choice != TransferChoice::deductions) {
        const kiv::db::ResultSet rs = session.query(person
                + QStringLiteral("k.konto, k.varsym, k.specsym, k.konsym, p.doplat as cisty "
                                 "from pvl p join kmen k on k.cprac = p.cprac where p.doplat > "
                                 "? and k.mistvyp = ? order by k.cprac"),
            { Value(Decimal(0)), Value(QStringLiteral("U")) });
        for (int r = 0; r < rs.row_count(); ++r) {
            TransferRow t = row_from(rs, r);
            t.r_cislo = rs.value(r, r_cislo_column).text().trimmed();
            out.push_back(t);
        }
    }
    if (choice != TransferChoice::wages) {
        // The amount is tested for being different from zero, not above it, so a negative
        // deduction does reach the list. It is dropped later, when send_transfer_orders picks the
        // positive amounts.
        const kiv::db::ResultSet rs = session.query(person
                + QStringLiteral("t.cisuc as konto, t.varsym, t.specsym, t.konsym, t.mes as "
                                 "cisty, t.datod from ptrv t join kmen k on k.cprac = t.cprac "
                                 "where t.prizn = ? and t.mes <> ? order by k.cprac"),
            { Value(QStringLiteral("A")), Value(Decimal(0)) });
        for (int r = 0; r < rs.row_count(); ++r) {
            // The period rule is applied here and not in the SQL, so that it stays the same one
            // the calculation uses.
            if (!in_force(rs.value(r, datod_column).text().trimmed(), vyub))
                continue;
            TransferRow t = row_from(rs, r);
            // The deduction rows of the combined list carry no birth number.
            if (choice == TransferChoice::deductions)
                t.r_cislo = rs.value(r, r_cislo_column).text().trimmed();
            out.push_back(t);
        }
    }
    // In the combined list this pass also meets the deduction rows, but their r_cislo is empty, so
    // an empty faktura stays empty there. Such a row leaves send_transfer_orders with "9". With
    // deductions alone the pass is skipped and the result is the same "9".
    if (choice != TransferChoice::deductions)
        for (TransferRow& t : out)
            if (t.faktura.trimmed().isEmpty())
                t.faktura = t.r_cislo;
    return out;
}

bool check_sender_account(const QString& zqucetodes, common::MessagePort& port)
{
    if (zqucetodes.trimmed().isEmpty()) {
        port.message(QStringLiteral("Není vyplněn účet odesílatele "), hlaseni, MessageIcon::stop);
        return false;
    }
    // Its prefix and number; a missing part is not reported here.
    const common::AccountParts parts = common::split_account(zqucetodes);
    // Both parts are tested before the verdict, so the user sees both faults in one go. With a bad
    // prefix and a bad number there are two warnings, then the stop message with the count 2.
    int faults = 0;
    if (!parts.prefix.isEmpty() && !common::valid_account_part(parts.prefix)) {
        port.message(QStringLiteral("Chybné číslo předčíslí účtu! ") + parts.account, hlaseni,
            MessageIcon::warning);
        ++faults;
    }
    if (!parts.number.isEmpty() && !common::valid_account_part(parts.number)) {
        port.message(
            QStringLiteral("Chybné číslo  účtu! ") + parts.account, hlaseni, MessageIcon::warning);
        ++faults;
    }
    if (faults > 0)
        port.message(QStringLiteral("Nelze pokračovat , počet chyb: ") + QString::number(faults),
            hlaseni, MessageIcon::stop);
    return faults == 0;
}

bool kontrola(const std::vector<TransferRow>& list, common::MessagePort& port)
{
    std::vector<common::AccountRow> rows;
    rows.reserve(list.size());
    for (const TransferRow& t : list)
        rows.push_back({ t.konto, t.jmeno, t.prijmeni, t.cprac, std::nullopt, std::nullopt });
    // Starts as true because the check reports back through this variable; if it is left
    // untouched, the list has passed.
    bool pokracovat = true;
    common::kontrola_ucet(rows, port, pokracovat);
    return pokracovat;
}

TransferSendResult send_transfer_orders(kiv::db::Session& session, std::vector<TransferRow>& list,
    const TransferSendInput& in, common::MessagePort& port, bool gloprkiv)
{
    // Stays at not sent and zero rows through all the early returns below, so the caller can tell
    // from `sent` whether the append took place.
    TransferSendResult out;
    // Shows the text and gives back the unchanged result, so a failed test can report and leave in
    // one statement.
    const auto info = [&](const QString& text) {
        port.message(text, hlaseni, MessageIcon::information);
        return out;
    };
    if (!gloprkiv) {
        port.message(QString::fromUtf16(no_right_text), hlaseni, MessageIcon::stop);
        return out;
    }
    if (in.ks.isEmpty())
        return info(QStringLiteral("Není vyplněn konstantní symbol"));
    if (!in.splatno.isValid())
        return info(QStringLiteral("Není vyplněno datum splatnosti"));
    // A due date equal to today passes. Today comes from the input; the clock is not read here.
    if (in.splatno < in.today)
        return info(QStringLiteral("Špatné datum splatnosti"));
    if (!in.odcprac)
        return info(QStringLiteral("Není vybráno od pracovníka "));
    if (!in.docprac)
        return info(QStringLiteral("Není vybráno do pracovníka "));
    // The two tests above make sure both optionals hold a value before they are dereferenced here
    // and in the range filter. Equal numbers are allowed and choose a single employee.
    if (*in.docprac < *in.odcprac)
        return info(QStringLiteral(" do<od (pracovníka) "));
    if (!check_sender_account(in.zqucetodes, port))
        return out;

    // A failed account check does not return yet, so wrong constant symbols are reported in the
    // same run.
    bool pokracovat = kontrola(list, port);
    // This changes the caller's list, and the filled symbols remain there even if the user answers
    // No later. Only an empty konst is filled; one made of blanks stays and fails the length test
    // below.
    for (TransferRow& t : list)
        if (t.konst.isEmpty())
            t.konst = in.ks;
    // The whole list is tested, not just the chosen range, so a bad symbol of an employee outside
    // the range stops the send too. The default "0308" has the required four characters.
    for (const TransferRow& t : list)
        if (t.konst.trimmed().size() != 4) {
            port.message(QStringLiteral("Zaměstnanec: %1 %2, číslo: %3, účet: %4, částka: %5 má "
                                        "špatně konst.symbol")
                             .arg(t.jmeno, t.prijmeni)
                             .arg(t.cprac)
                             .arg(t.konto.trimmed(), t.cisty.to_text(2)),
                hlaseni, MessageIcon::information);
            pokracovat = false;
        }
    if (!pokracovat)
        return out;
    if (port.message(QStringLiteral("Opravdu poslat do převodního příkazu ?"), hlaseni,
            MessageIcon::information, MessageButtons::yes_no, 1)
        != MessageAnswer::yes)
        return out;

    // `vytvor`: the rows of the range with a positive amount, by unit, then employee number.
    std::vector<TransferRow> send;
    // Both ends belong to the range: from 10 to 10 sends employee 10 alone.
    for (const TransferRow& t : list)
        if (t.cprac >= *in.odcprac && t.cprac <= *in.docprac && t.cisty > Decimal(0))
            send.push_back(t);
    // Sorting by unit puts equal units side by side, which the loop over earlier sends depends on.
    // The stable sort keeps the list's order for several payments of one employee in the same
    // unit.
    std::stable_sort(send.begin(), send.end(), [](const TransferRow& a, const TransferRow& b) {
        const QString ua = a.ucetj.trimmed(), ub = b.ucetj.trimmed();
        return ua != ub ? ua < ub : a.cprac < b.cprac;
    });

    TransferSendInfo send_info;
    send_info.source = TransferSource::wages;
    send_info.obdobi = in.vyub;
    send_info.odcprac = *in.odcprac;
    send_info.docprac = *in.docprac;
    send_info.when = in.today;
    QStringList earlier;
    QString last_unit;
    for (std::size_t i = 0; i < send.size(); ++i) {
        const QString unit = send[i].ucetj.trimmed();
        // Each unit is asked about once. The test on `i` is needed because last_unit starts empty:
        // with units "", "" and "01" the first empty unit must still be looked up, giving two
        // lookups in all.
        if (i > 0 && unit == last_unit)
            continue;
        last_unit = unit;
        if (const std::optional<QString> e = earlier_send(session, send_info, unit))
            earlier << *e;
    }
    // The earlier sends of all units are joined into one question. With none found the condition
    // stops at its first half and nothing is asked.
    if (!earlier.isEmpty()
        && port.message(earlier.join(u'\n') + QStringLiteral("\nPoslat znovu ?"), hlaseni,
               MessageIcon::question, MessageButtons::yes_no, 2)
            != MessageAnswer::yes)
        return out;

    QList<TransferOrder> orders;
    for (const TransferRow& t : send) {
        TransferOrder o;
        o.ucetj = t.ucetj;
        o.faktura = t.faktura.trimmed().isEmpty() ? QStringLiteral("9") : t.faktura;
        o.ucetodes = in.zqucetodes;
        o.konto = t.konto;
        o.konst = t.konst.isEmpty() ? in.ks : t.konst;
        o.specif = t.specif;
        o.celkem = t.cisty;
        o.jmeno = t.prijmeni + u' ' + t.jmeno;
        o.psc = common::postcode_for_file(t.trv_psc);
        o.mesto = t.trv_mesto;
        o.ulice = t.trv_ulice;
        o.vystaveni = in.splatno;
        o.splatno = in.splatno;
        o.poznamka = QStringLiteral("mzda");
        o.label = employee_label(t);
        orders.append(o);
    }
    // All orders go over in one call together with send_info, the same record that was used to
    // look for earlier sends.
    const TransferAppend appended = append_transfer_orders(session, in.cestazq, orders, send_info);
    if (!appended.ok) {
        port.message(appended.message, hlaseni, MessageIcon::stop);
        return out;
    }
    // Set even when no row was appended; a range with no positive amount counts as sent with zero
    // rows and gets its own message below.
    out.sent = true;
    out.appended = appended.appended;
    if (appended.appended == 0)
        port.message(QStringLiteral("Žádná platba zvoleného rozsahu nemá kladnou částku, do "
                                    "převodního příkazu nebylo nic zapsáno."),
            hlaseni, MessageIcon::information);
    else
        port.message(
            QStringLiteral("Data byla přenesena, zapsáno řádků: %1").arg(appended.appended),
            hlaseni, MessageIcon::none);
    // A successful append can still bring a text of its own, which is shown as a warning after the
    // result.
    if (!appended.message.isEmpty())
        port.message(appended.message, hlaseni, MessageIcon::warning);
    return out;
}

} // namespace kiv::payments
