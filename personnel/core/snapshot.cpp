/*
 * Turns settings already read from `minfo` into a flat value for prints, and that value into a map
 * of named variables. nastav() reads and converts in one go; report_variables() works on the
 * finished members alone, without the database.
 */
#include "personnel/core/snapshot.h"

#include "personnel/core/settings_store.h"

namespace kiv::personnel {

CompanySnapshot snapshot_of(const personnel::Settings& s)
{
    CompanySnapshot n;
    n.vyub = s.vo.left(6);
    // For an invalid period or month 13 both dates stay null, as no calendar month fits them.
    // Otherwise "022024" gives 1 February 2024 and, by one month on and one day back, 29 February
    // 2024.
    if (const auto period = personnel::Period::from_vo(n.vyub); period && !period->is_month_13()) {
        n.datum1 = QDate(period->year(), period->month(), 1);
        n.datum2 = n.datum1.addMonths(1).addDays(-1);
    }
    n.obdobi = n.vyub.left(2) + u'/' + n.vyub.mid(2, 4);
    n.ulice = s.row_vo.ulice.trimmed();
    n.posta = s.row_vo.posta.trimmed();
    n.popc = s.row_vo.popc.trimmed();
    n.ucet = s.row_vo.ucet;
    n.banka = s.row_vo.banka;
    n.ic = s.row_p1.posta.trimmed();
    n.dic = s.row_p1.banka.trimmed();
    n.vs = s.row_p1.ulice.trimmed();
    n.vs_soc = s.row_p1.ulice;
    n.textsoc = s.row_p1.text5.trimmed();
    n.soc = s.row_p1.text5;
    n.dv = s.row_p1.ksymbol;
    n.ucetsoc = s.row_p1.kod5.trimmed() == u"1" ? s.row_vo.ucet : s.row_01.ucet;
    n.dovsva = s.row_p1.prum5;
    const personnel::SettingsP2& p2 = s.row_p2;
    // `pr` and `text` pair up by position: entry 0 of both belongs to supplement 1, so neither
    // list may be reordered alone.
    n.pr = { p2.prum1, p2.prum2, p2.prum3, p2.prum4, p2.prum5, p2.prum6, p2.prum7 };
    n.text = { p2.banka.trimmed(), p2.tiskarna.trimmed(), p2.ulice.trimmed(), p2.posta.trimmed(),
        p2.text5.trimmed(), p2.text6.trimmed(), p2.text7.trimmed() };
    n.promi = s.row_p1.saz1;
    return n;
}

CompanySnapshot nastav(kiv::db::Session& session)
{
    return snapshot_of(personnel::read_settings(session));
}

QVariantMap CompanySnapshot::report_variables() const
{
    QVariantMap v;
    v.insert(QStringLiteral("datum1"), datum1);
    v.insert(QStringLiteral("datum2"), datum2);
    v.insert(QStringLiteral("obdobi"), obdobi);
    v.insert(QStringLiteral("ulice"), ulice);
    v.insert(QStringLiteral("posta"), posta);
    v.insert(QStringLiteral("popc"), popc);
    v.insert(QStringLiteral("ucet"), ucet);
    v.insert(QStringLiteral("banka"), banka);
    v.insert(QStringLiteral("ic"), ic);
    v.insert(QStringLiteral("dic"), dic);
    v.insert(QStringLiteral("vs"), vs);
    v.insert(QStringLiteral("vs_soc"), vs_soc);
    v.insert(QStringLiteral("textsoc"), textsoc);
    v.insert(QStringLiteral("soc"), soc);
    v.insert(QStringLiteral("dv"), dv);
    v.insert(QStringLiteral("ucetsoc"), ucetsoc);
    v.insert(QStringLiteral("dovsva"), dovsva);
    // Index 0 becomes `pr1`, index 6 `pr7`. `vyub`, `text` and `promi` aren't in the map; code
    // takes them from the members.
    for (int i = 0; i < 7; ++i)
        v.insert(QStringLiteral("pr%1").arg(i + 1), pr[std::size_t(i)]);
    return v;
}

} // namespace kiv::personnel
