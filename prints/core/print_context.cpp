/*
 * Turns the settings, mode, period and number range into what queries and layouts take: table
 * names, SQL conditions with bound values, and report variables. Table names and conditions both
 * follow the mode, so a builder should take the two from the same context. Variables are gathered
 * in layers, the settings first and the context's own values after them.
 */
#include "prints/core/print_context.h"

namespace kiv::prints {

using kiv::db::Value;
using kiv::decimal::Decimal;

SettingsSnapshot catalogue_snapshot(const kiv::personnel::Settings& s)
{
    SettingsSnapshot n;
    n.nastav = kiv::personnel::snapshot_of(s);
    // Surrounding blanks do not count, so " 1 " picks row_vo; any other code leaves ucet_na_soc
    // empty.
    const QString kod5 = s.row_p1.kod5.trimmed();
    if (kod5 == u"1")
        n.ucet_na_soc = s.row_vo.ucet;
    else if (kod5 == u"2")
        n.ucet_na_soc = s.row_01.ucet;
    return n;
}

kiv::report::Variables SettingsSnapshot::variables() const
{
    kiv::report::Variables v = nastav.report_variables();
    v.insert(QStringLiteral("vyub"), nastav.vyub);
    for (int i = 0; i < 7; ++i)
        v.insert(QStringLiteral("text%1").arg(i + 1), nastav.text[std::size_t(i)]);
    v.insert(QStringLiteral("promi"), nastav.promi.to_canonical());
    v.insert(QStringLiteral("sprava"), nastav.textsoc);
    v.insert(QStringLiteral("vs"), nastav.vs_soc);
    v.insert(QStringLiteral("vyplatni_den"), nastav.dv);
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

// An end not chosen stays 0 and is still compared: od 0 with po 50 takes numbers up to 50, od 5
// with po 0 takes none.
Condition PrintContext::in_range(const QString& alias) const
{
    return { QStringLiteral("%1.cprac between ? and ?").arg(alias),
        { Decimal(range.od), Decimal(range.po) } };
}

Condition PrintContext::in_range_and_period(const QString& alias) const
{
    Condition c = in_range(alias);
    // The period's value comes third, after od and po, so placeholders a caller adds must follow
    // this text, with their values appended in the same order.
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
    // Empty text counts as secondary; testing it first also keeps front() off an empty view.
    return typpp.isEmpty() || typpp.front() != u'A';
}

QString secondary_sql(const QString& alias)
{
    return QStringLiteral("substr(%1.typpp, 1, 1) <> 'A'").arg(alias);
}

} // namespace kiv::prints
