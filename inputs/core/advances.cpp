/*
 * Buffers the month's advances in `kmen`, for the whole table or for the current row, and selects
 * the rows, header, period and layout for the printed lists. Both writers test the right before
 * they touch the cursor, so a refusal leaves the buffer as it was.
 */
#include "inputs/core/advances.h"

#include "platform/db/value.h"

namespace kiv::inputs {

using kiv::db::Value;
using kiv::decimal::Decimal;

std::optional<QString> process_advances(kiv::db::Cursor& kmen, const kiv::personnel::Rights& rights)
{
    if (!rights.gloprkiv)
        return QString::fromUtf16(kiv::personnel::no_right_text);
    // Moves the caller's cursor through the table and leaves it past the last row.
    for (bool on = kmen.first(); on; on = kmen.next())
        kmen.replace(u"zalmes", kmen.value(u"zaltrv"));
    return std::nullopt;
}

std::optional<QString> put_advance(
    kiv::db::Cursor& kmen, Decimal zalmes, const kiv::personnel::Rights& rights)
{
    if (!rights.gloprkiv)
        return QString::fromUtf16(kiv::personnel::no_right_text);
    // Zero is accepted, which takes the employee off the lists, since advance_list asks for more
    // than 0.
    if (zalmes < Decimal(0))
        return QStringLiteral("Záloha nesmí být záporná. Hodnota nebyla přijata.");
    if (kmen.bof() || kmen.eof())
        return QStringLiteral("Není vybrán žádný zaměstnanec.");
    kmen.replace(u"zalmes", Value(zalmes));
    return std::nullopt;
}

kiv::db::ResultSet advance_list(kiv::db::Session& session, AdvanceList list)
{
    const QString place = list == AdvanceList::post ? QStringLiteral("upper(trim(mistvyp)) = 'P'")
                                                    : QStringLiteral("upper(trim(mistvyp)) <> 'P'");
    // `_recno` settles the order of equal surnames, so repeated prints list them alike.
    kiv::db::ResultSet rs = session.query(
        QStringLiteral("select * from kmen where ukon_pv = num(0) and %1 and zalmes > num(0) "
                       "order by mistvyp, prijmeni collate czech, _recno")
            .arg(place),
        {}, {}, QStringLiteral("c_tisk"));
    rs.first();
    return rs;
}

kiv::db::ResultSet advance_list_header(kiv::db::Session& session)
{
    return session.query(QStringLiteral("select obsah1, ulice, posta, banka, ucet from minfo "
                                        "where trim(klic) = 'VO' order by _recno limit 1"),
        {}, {}, QStringLiteral("c_hlavicka"));
}

QString advance_list_period(const QString& vo)
{
    // "032024" becomes "03/2024".
    return vo.left(2) + u'/' + vo.mid(2, 4);
}

QString advance_list_layout(AdvanceList list)
{
    return list == AdvanceList::post ? QStringLiteral("ZALP") : QStringLiteral("ZALO");
}

} // namespace kiv::inputs
