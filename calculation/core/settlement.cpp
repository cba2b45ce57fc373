/*
 * Declares the table `rvd` and carries the settlement's result to the payslip. read_settlement
 * fetches the row, taken_over_elsewhere decides whether second_takeover_question is due,
 * settlement_danrok gives the amount, and mark_taken_over records the period by the record number
 * read at the start.
 */
#include "calculation/core/settlement.h"

namespace kiv::calculation {

using kiv::db::Value;
using kiv::decimal::Decimal;

kiv::db::TableDecl rvd_table()
{
    // The whole settlement row: the year-end settlement fills and computes it, the payslip
    // reads `danvyr` and records `obdprev`. One live row per employee.
    kiv::db::TableDecl t(QStringLiteral("rvd"));
    t.number(QStringLiteral("cprac"), 4)
        .text(QStringLiteral("odvo"), 6)
        .text(QStringLiteral("dovo"), 6);
    for (const char* amount : { "prijmy", "sp", "zp", "danzal", "dansleva", "danbonus", "opp",
             "ouroky", "dary", "opoji", "oodbory", "ocelkem", "prippol", "ozaklad", "omanzel",
             "oinvalida", "ostudent", "dannova", "sleva2", "odeti", "slevadeti", "bonus2" })
        t.number(QString::fromLatin1(amount), 10, 2);
    t.number(QStringLiteral("danvyr"), 10, 2).text(QStringLiteral("obdprev"), 6);
    t.tag(QStringLiteral("cprac"), kiv::db::Order::machine, kiv::db::Unique::yes);
    return t;
}

std::optional<Settlement> read_settlement(kiv::db::Session& session, int cprac)
{
    const kiv::db::ResultSet rows = session.query(
        QStringLiteral("select _recno, danvyr, obdprev from rvd where cprac = ? order by _recno"),
        { Decimal(cprac) });
    // No row is a normal case; settlement_danrok accepts the empty result.
    if (rows.is_empty())
        return std::nullopt;
    Settlement s;
    s.record = rows.value(0, 0).integer();
    s.cprac = cprac;
    s.danvyr = rows.value(0, 1).number();
    // Trimmed, so that a value of blanks counts as never taken over.
    s.obdprev = rows.value(0, 2).text().trimmed();
    return s;
}

// An overpayment of 1200 gives -1200, an underpayment of -300 gives 300.
Decimal settlement_danrok(const std::optional<Settlement>& s)
{
    return s ? -s->danvyr : Decimal();
}

// The same period gives false, so computing one month again raises no question: "032024" is
// elsewhere for April 2024 but not for March.
bool taken_over_elsewhere(const Settlement& s, const kiv::personnel::Period& period)
{
    return !s.obdprev.isEmpty() && s.obdprev != period.vo();
}

Message second_takeover_question(const Settlement& s)
{
    // A stored text that is no valid period is shown as it stands.
    const auto when = kiv::personnel::Period::from_vo(s.obdprev);
    return { QStringLiteral("Výsledek ročního zúčtování daně byl již převzat do mzdy za období "
                            "%1.\nPřevzít jej znovu do této mzdy?")
                 .arg(when ? when->shown() : s.obdprev),
        MessageIcon::Warning };
}

void mark_taken_over(
    kiv::db::Session& session, const Settlement& s, const kiv::personnel::Period& period)
{
    session.exec(QStringLiteral("update rvd set obdprev = ? where _recno = ?"),
        { Value(period.vo()), Value(s.record) });
}

} // namespace kiv::calculation
