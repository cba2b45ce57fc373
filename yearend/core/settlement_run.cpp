/*
 * Runs the settlement screen's jobs on top of the fill and the computation. The writing jobs check
 * the right first, then read the minimum wage from the settings and hand it on to the fill or to
 * the rules. fill_one passes a single employee to fill_settlement, while fill_all does so for the
 * whole master inside one transaction and collects the refusals. add_to_settlement reads the
 * stored row, recomputes it in memory and writes it back.
 */
#include "yearend/core/settlement_run.h"

#include "personnel/core/settings_store.h"

namespace kiv::yearend {

using kiv::db::Value;
using kiv::decimal::Decimal;

QString fill_progress_text(int position, int count)
{
    // An empty staff counts as finished, which also keeps the division below from a zero count.
    if (count <= 0)
        return fill_done_text;
    const Decimal share = (Decimal(position) * Decimal(100) / Decimal(count)).round_half_away(2);
    QString text = share.to_text(2);
    text.replace(QLatin1Char('.'), QLatin1Char(','));
    // Position 1 of 2 gives "50,00", cut to "50," here and to "50" below. The comma stops the
    // loop, so the zeros of "100" survive.
    while (text.contains(QLatin1Char(',')) && text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char(',')))
        text.chop(1);
    return QStringLiteral("hotovo ") + text + QStringLiteral(" %");
}

QString not_found_text(const QString& typed)
{
    return QStringLiteral("Pracovník s číslem: ") + typed + QStringLiteral(" nenalezen");
}

Decimal settlement_minimum_wage(kiv::db::Session& session)
{
    return kiv::personnel::read_settings(session).row_vo.mm_mes;
}

namespace {

FillResult no_right()
{
    FillResult r;
    r.ok = false;
    r.message = QString::fromUtf16(kiv::personnel::no_right_text);
    return r;
}

} // namespace

FillResult fill_one(kiv::db::Session& session, int cprac, const kiv::personnel::Rights& rights)
{
    if (!rights.gloprkiv)
        return no_right();
    return fill_settlement(session, cprac, settlement_minimum_wage(session));
}

FillAllResult fill_all(kiv::db::Session& session, const kiv::personnel::Rights& rights,
    const std::function<void(const QString&)>& progress)
{
    FillAllResult result;
    if (!rights.gloprkiv) {
        result.ok = false;
        result.refusals << QString::fromUtf16(kiv::personnel::no_right_text);
        return result;
    }
    const Decimal mm_mes = settlement_minimum_wage(session);
    // One transaction over the whole run: a commit per employee costs more than the fill.
    kiv::db::Transaction t(session);
    // Read once for all employees, as the overload of fill_settlement with the year expects.
    const int archive_year = archives_year(session);
    const kiv::db::ResultSet staff
        = session.query(QStringLiteral("select cprac from kmen order by _recno"));
    const int count = staff.row_count();
    for (int i = 0; i < count; ++i) {
        if (progress)
            progress(fill_progress_text(i + 1, count));
        const FillResult r = fill_settlement(
            session, int(staff.value(i, 0).integer()), mm_mes, archive_year);
        if (r.ok)
            ++result.filled;
        else
            result.refusals << r.message;
    }
    // Reached only after the last employee: refusals do not stop the commit of the other rows, but
    // an exception skips it.
    t.commit();
    if (progress)
        progress(fill_done_text);
    return result;
}

bool add_to_settlement(kiv::db::Session& session, int cprac, const AnnualAddition& add,
    const kiv::personnel::Rights& rights)
{
    if (!rights.gloprkiv)
        return false;
    std::optional<StoredRow> s = read_annual_row(session, cprac);
    if (!s)
        return false;
    // Done before the transaction begins, so a failure here leaves nothing to roll back.
    add_and_recompute(s->row, add, rules_of(session, cprac, settlement_minimum_wage(session)));
    session.begin();
    try {
        store_annual_row(session, *s);
        session.commit();
    } catch (...) {
        session.rollback();
        throw;
    }
    return true;
}

std::optional<QString> edited_number_refusal(
    kiv::db::Session& session, std::int64_t record, int cprac)
{
    // With `record` 0 for a row not yet stored, every row with this number counts as another one.
    const qint64 others = session
                              .scalar(QStringLiteral("select count(*) from rvd where cprac = ? "
                                                     "and _recno <> ?"),
                                  { Decimal(cprac), Value(record) })
                              .integer();
    if (others == 0)
        return std::nullopt;
    return QStringLiteral("Pracovník s číslem %1 již má roční zúčtování; číslo nelze použít.")
        .arg(cprac);
}

} // namespace kiv::yearend
