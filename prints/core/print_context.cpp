#include "prints/core/print_context.h"

namespace kiv::prints {

using kiv::db::Number;
using kiv::db::Value;

SettingsSnapshot catalogue_snapshot(const kiv::personnel::Settings& s)
{
    SettingsSnapshot n;
    n.vyub = s.vo.left(6);
    const int month = n.vyub.left(2).toInt();
    const int year = n.vyub.mid(2, 4).toInt();
    if (month >= 1 && month <= 12 && year > 0) {
        n.datum1 = QDate(year, month, 1);
        n.datum2 = n.datum1.addMonths(1).addDays(-1);
    }
    n.ulice = s.row_vo.ulice.trimmed();
    n.posta = s.row_vo.posta.trimmed();
    n.popc = s.row_vo.popc.trimmed();
    n.ucet = s.row_vo.ucet;
    n.banka = s.row_vo.banka;
    n.ic = s.row_p1.posta.trimmed();
    n.dic = s.row_p1.banka.trimmed();
    n.dovsva = s.row_p1.prum5;
    n.promi = s.row_p1.saz1;
    n.sprava = s.row_p1.text5.trimmed();
    n.vyplatni_den = s.row_p1.ksymbol;
    n.vs = s.row_p1.ulice;
    const auto& p2 = s.row_p2;
    n.pr = { p2.prum1, p2.prum2, p2.prum3, p2.prum4, p2.prum5, p2.prum6, p2.prum7 };
    n.text = { p2.banka.trimmed(), p2.tiskarna.trimmed(), p2.ulice.trimmed(), p2.posta.trimmed(),
        p2.text5.trimmed(), p2.text6.trimmed(), p2.text7.trimmed() };
    const QString kod5 = s.row_p1.kod5.trimmed();
    if (kod5 == u"1")
        n.ucet_na_soc = s.row_vo.ucet;
    else if (kod5 == u"2")
        n.ucet_na_soc = s.row_01.ucet;
    return n;
}

kiv::report::Variables SettingsSnapshot::variables() const
{
    kiv::report::Variables v;
    v.insert(QStringLiteral("vyub"), vyub);
    v.insert(QStringLiteral("datum1"), datum1);
    v.insert(QStringLiteral("datum2"), datum2);
    v.insert(QStringLiteral("ulice"), ulice);
    v.insert(QStringLiteral("posta"), posta);
    v.insert(QStringLiteral("popc"), popc);
    v.insert(QStringLiteral("ucet"), ucet);
    v.insert(QStringLiteral("banka"), banka);
    v.insert(QStringLiteral("ic"), ic);
    v.insert(QStringLiteral("dic"), dic);
    v.insert(QStringLiteral("dovsva"), dovsva);
    for (int i = 0; i < 7; ++i) {
        v.insert(QStringLiteral("pr%1").arg(i + 1), pr[i]);
        v.insert(QStringLiteral("text%1").arg(i + 1), text[i]);
    }
    v.insert(QStringLiteral("promi"), promi.to_canonical());
    v.insert(QStringLiteral("sprava"), sprava);
    v.insert(QStringLiteral("vs"), vs);
    v.insert(QStringLiteral("vyplatni_den"), vyplatni_den);
    v.insert(QStringLiteral("ucet_na_soc"), ucet_na_soc);
    return v;
}

QString PrintContext::payslips() const
{
    return archive() ? QStringLiteral("archpvl") : QStringLiteral("pvl");
}

QString PrintContext::parts() const
{
    return archive() ? QStringLiteral("archcpp") : QStringLiteral("cprap");
}

QString PrintContext::absences() const
{
    return archive() ? QStringLiteral("archabs") : QStringLiteral("pabs");
}

Condition PrintContext::in_range(const QString& alias) const
{
    return { QStringLiteral("%1.cprac between ? and ?").arg(alias),
        { Number::from_whole(range.od), Number::from_whole(range.po) } };
}

Condition PrintContext::in_range_and_period(const QString& alias) const
{
    Condition c = in_range(alias);
    if (archive()) {
        c.sql += QStringLiteral(" and trim(%1.vo) = ?").arg(alias);
        c.params.append(Value(obdobi.trimmed()));
    }
    return c;
}

QString PrintContext::period_text() const
{
    return obdobi.left(2) + u'/' + obdobi.mid(2, 4);
}

kiv::report::Variables PrintContext::variables() const
{
    kiv::report::Variables v = settings.variables();
    v.insert(QStringLiteral("gloprmajitel"), company);
    v.insert(QStringLiteral("obdobi"), period_text());
    v.insert(QStringLiteral("aktual"), mode == PeriodMode::current);
    v.insert(QStringLiteral("odcprac"), range.od);
    v.insert(QStringLiteral("docprac"), range.po);
    v.insert(QStringLiteral("druh_pomt"), druh_pomt);
    return v;
}

bool is_secondary(QStringView typpp)
{
    return typpp.isEmpty() || typpp.front() != u'A';
}

QString secondary_sql(const QString& alias)
{
    return QStringLiteral("substr(%1.typpp, 1, 1) <> 'A'").arg(alias);
}

} // namespace kiv::prints
