/*
 * Sums archived payslips over a range of periods into one row per employee and prepares those rows
 * for finding and printing. The table in `sheet_items` drives it: each entry names a result column
 * with the payslip fields added and subtracted, and `build_summary_sheets` turns the entries into
 * aggregates of a single grouped query. That query does not check its range, so
 * `sheet_range_refusal` belongs before it. The names of the supplement items come from the
 * settings and reach the layout through `sheet_variables`, apart from the rows.
 */
#include "prints/core/summary_sheets.h"

#include "personnel/core/settings_store.h"
#include "platform/db/number_sql.h"
#include "platform/db/query.h"

namespace kiv::prints {

using kiv::db::Field;
using kiv::db::FieldType;
using kiv::db::ResultSet;
using kiv::db::Value;

const std::vector<SheetItem>& sheet_items()
{
    // The defaults fit the plain items: nothing subtracted and supplement 0. A supplement item has
    // an empty caption and a number from 1 to 7 instead.
    auto item = [](const char* column, const char16_t* caption, QStringList plus,
                    QStringList minus = {}, int supplement = 0) {
        return SheetItem { QString::fromLatin1(column), QString::fromUtf16(caption),
            std::move(plus), std::move(minus), supplement };
    };
    // Built on the first call and kept, so the returned reference stays valid. The order here is
    // also the order of the aggregates in the query. In `a19`, 3000 in `danmz` and 200 in `danost`
    // less 500 in `dansleva` and 100 in `danbonus` give 2600.
    static const std::vector<SheetItem> items {
        item("a31", u"Odpracované dny", { "odprdny" }),
        item("a1", u"Odpracované hodiny", { "odpr", "svathod" }),
        item("a2", u"Přesčasové hodiny", { "p25", "p50" }),
        item("a4", u"Neodpracované hodiny", { "neodprah" }),
        item("a7", u"Základní mzda", { "zmzda" }),
        item("a10", u"Osobní hod.+příplat.", { "osoh" }),
        item("a12", u"Souběžná činnost", { "soubcin", "dpc", "dpp" }),
        item("a24", u"Dovolená", { "dovnah" }),
        item("a16", u"Náhrady mezd+odškod",
            { "ostnah", "odskod", "odskod2", "minmzda", "placsvat" }),
        item("a3", u"Příplatky přesčasové", { "p25k", "p50k" }),
        item("a9", u"Prémie", { "prem" }),
        item("a14", u"Prémie LZ", { "premielz" }),
        item("a11", u"OFV", { "ofv" }),
        item("a13", u"Odměny ostatní", { "ostod" }),
        item("a15", u"Odměny jubilea", { "odjub" }),
        item("a6", u"Paušál", { "pausal" }),
        item("a33", u"Cestovní náhrady", { "cestnah" }),
        item("a23", u"Podíly na HV", { "podilhv" }),
        item("a28", u"Příjmy z kapit.majetku", { "doplnka" }),
        item("a30", u"Připočítatel.položka", { "pripocet" }),
        item("a18", u"Hrubý příjem", { "zakld" }),
        item("a32", u"Základ daně par.36", { "zaklad10" }),
        item("a19", u"Daň zpříjmu+souběh", { "danmz", "danost" }, { "dansleva", "danbonus" }),
        item("a21", u"Daň par.36", { "dan10" }),
        item("a26", u"Pojist.sociální", { "pojisoc" }),
        item("a27", u"Pojist. zdravotní", { "pojizdr" }),
        item("a17", u"Dávky NP", { "davkynp" }),
        item("a25", u"Srážky", { "srazky" }),
        item("a34", u"", { "sone" }, {}, 1),
        item("a35", u"", { "pohot" }, {}, 2),
        item("a8", u"", { "auto" }, {}, 3),
        item("a5", u"", { "pripost" }, {}, 4),
        item("a36", u"", { "pripl5" }, {}, 5),
        item("a37", u"", { "pripl6" }, {}, 6),
        item("a38", u"", { "pripl7" }, {}, 7),
    };
    return items;
}

std::array<QString, 7> sheet_supplement_names(kiv::db::Session& session)
{
    const auto& p2 = kiv::personnel::read_settings(session).row_p2;
    // The position decides the number: the first text becomes `text1`, the seventh `text7`. The
    // first four settings fields have names of other things, but here their texts serve as
    // supplement names.
    return { p2.banka.trimmed(), p2.tiskarna.trimmed(), p2.ulice.trimmed(), p2.posta.trimmed(),
        p2.text5.trimmed(), p2.text6.trimmed(), p2.text7.trimmed() };
}

QString no_such_sheet(const QString& typed)
{
    return QStringLiteral("Zaměstnanec s číslem: ") + typed.trimmed()
        + QStringLiteral(" neexistuje ");
}

std::optional<QString> sheet_range_refusal(const QString& od, const QString& po)
{
    if (od.trimmed().isEmpty())
        return no_period_from;
    // A blank end needs no test of its own: any start that is not blank sorts after empty text and
    // is refused here.
    if (od.trimmed() > po.trimmed())
        return period_from_after_to;
    return std::nullopt;
}

ResultSet build_summary_sheets(kiv::db::Session& session, const QString& od, const QString& po)
{
    kiv::db::GroupedQuery q;
    q.table = QStringLiteral("archpvl");
    q.group_by = { QStringLiteral("cprac") };
    // Each field is summed on its own and the sums are then joined with plus and minus, so one
    // item becomes one expression. Aggregate and hint are appended in the same pass, which keeps
    // the two lists in step.
    for (const SheetItem& item : sheet_items()) {
        QStringList terms;
        for (const QString& f : item.plus)
            terms.append(kiv::db::sql::number_sum(f));
        QString expr = terms.join(QStringLiteral(" + "));
        for (const QString& f : item.minus)
            expr += QStringLiteral(" - ") + kiv::db::sql::number_sum(f);
        q.aggregates.append({ expr, item.column });
        q.hints.append(kiv::db::sql::number_column(item.column));
    }
    q.last_row = { QStringLiteral("jmeno"), QStringLiteral("str") };
    q.where = QStringLiteral("trim(vo) between ? and ?");
    q.order_by = QStringLiteral("cprac");
    // Bound in the order of the question marks: start, then end. Both are trimmed because the
    // condition compares with the trimmed period.
    q.params = { Value(od.trimmed()), Value(po.trimmed()) };
    return session.query(q, QStringLiteral("C_ZOBRAZ"));
}

int find_sheet(const ResultSet& sheets, const QString& typed)
{
    // The answer is a number typed by the user: read as such, never run as an expression.
    bool ok = false;
    // Empty text, "12a", "1.5" and a number too large for the type all leave `ok` false and end as
    // not found.
    const qlonglong wanted = typed.trimmed().toLongLong(&ok);
    if (!ok)
        return -1;
    const int column = sheets.column_index(u"cprac");
    for (int r = 0; r < sheets.row_count(); ++r)
        if (sheets.value(r, column).integer() == wanted)
            return r;
    return -1;
}

QVariantMap sheet_variables(
    const QString& od, const QString& po, const std::array<QString, 7>& supplement_names)
{
    // "032007" splits after two characters into "03" and "2007" and is shown as "03/2007".
    auto shown = [](const QString& period) {
        const QString p = period.trimmed();
        return p.left(2) + u'/' + p.mid(2, 4);
    };
    QVariantMap v;
    v.insert(QStringLiteral("od"), shown(od));
    v.insert(QStringLiteral("do"), shown(po));
    // The array counts from 0 and the variables from 1.
    for (size_t n = 0; n < supplement_names.size(); ++n)
        v.insert(QStringLiteral("text%1").arg(n + 1), supplement_names[n]);
    return v;
}

ResultSet sheets_to_print(const ResultSet& sheets, int current, bool only_current)
{
    ResultSet out(sheets.name(), sheets.columns());
    const int column = sheets.column_index(u"cprac");
    for (int r = 0; r < sheets.row_count(); ++r) {
        // With `only_current` the row index alone decides, even if the employee number is 0, and
        // an index outside the set gives no rows. Otherwise the number decides and `current` plays
        // no part.
        if (only_current ? r == current : sheets.value(r, column).integer() > 0)
            out.append_row(sheets.row_values(r));
    }
    return out;
}

} // namespace kiv::prints
