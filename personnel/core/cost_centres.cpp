/*
 * Checks cost centres, places them in the edit buffer of their table and lists them for choice.
 * Placing one tests the right first, then the input, and only then appends or moves the given
 * cursor, so those refusals leave its buffer alone. The row is not stored here: the caller has to
 * store the buffer afterwards.
 */
#include "personnel/core/cost_centres.h"

#include "platform/db/error.h"

namespace kiv::personnel {

using kiv::db::Cursor;
using kiv::db::FieldType;
using kiv::db::Order;
using kiv::db::Session;
using kiv::db::Unique;
using kiv::db::Value;

namespace {

CostCentreCheck problem(CostCentreProblem p, const QString& message)
{
    return { p, message };
}

// Live rows other than `except` whose number, without surrounding blanks, is `strd`.
bool number_taken(Session& session, const QString& strd, std::int64_t except)
{
    // Opening creates the table in a code-list file that does not hold it yet.
    session.open(QStringLiteral("cisstr")).close();
    // The caller passes strd already trimmed, to match the trimmed column. The edited row is left
    // out by its record number, otherwise saving it with its number unchanged would be refused.
    const Value n = session.scalar(
        QStringLiteral("select count(*) as n from cisstr where trim(strd) = ? and _recno <> ?"),
        { Value(strd), Value(except) },
        { kiv::db::Field { QStringLiteral("n"), FieldType::integer, 0, 0 } });
    return n.integer() > 0;
}

} // namespace

kiv::db::TableDecl cisstr_table()
{
    kiv::db::TableDecl t(QStringLiteral("cisstr"));
    t.text(QStringLiteral("strd"), strd_width)
        .text(QStringLiteral("nazev"), cisstr_nazev_width)
        .tag(QStringLiteral("strd"), Order::machine, Unique::yes)
        .tag(QStringLiteral("nazev"), Order::czech);
    return t;
}

CostCentreCheck check_cost_centre(Session& session, const CostCentre& centre, std::int64_t editing)
{
    const QString strd = centre.strd.trimmed();
    if (strd.isEmpty())
        return problem(CostCentreProblem::no_number,
            QStringLiteral("Není vyplněna položka středisko"));
    if (centre.nazev.trimmed().isEmpty())
        return problem(CostCentreProblem::no_name, QStringLiteral("Není vyplněna položka název"));
    // Measured after trimming, so five characters with blanks around them still fit. A number that
    // is too long is reported as no_number too.
    if (strd.size() > strd_width)
        return problem(CostCentreProblem::no_number,
            QStringLiteral("Číslo střediska může mít nejvýše %1 znaků.").arg(strd_width));
    // The answer can be outdated by the time the row is stored; the unique tag strd then decides.
    if (number_taken(session, strd, editing))
        return problem(CostCentreProblem::duplicate,
            QStringLiteral("Číslo střediska: ") + strd + QStringLiteral(" již existuje"));
    return {};
}

CostCentreCheck put_cost_centre(Session& session, Cursor& cisstr, const CostCentre& centre,
    std::int64_t editing, const Rights& rights)
{
    if (!rights.gloprstrd)
        return problem(CostCentreProblem::no_right, QString::fromUtf16(no_right_text));
    CostCentreCheck check = check_cost_centre(session, centre, editing);
    if (!check.ok())
        return check;
    // An edit must reach its row by record number before the values are replaced, otherwise they
    // would land in whatever row is current.
    if (editing == 0) {
        cisstr.append();
    } else if (!cisstr.go_to(editing)) {
        return problem(CostCentreProblem::not_found,
            QStringLiteral("Opravované středisko již v číselníku není, nejspíš je mezitím "
                           "vymazal jiný uživatel."));
    } else {
        // The row as it is on the disk now: a change stored meanwhile is no conflict of ours.
        if (!cisstr.changed())
            cisstr.refresh();
    }
    // Trimmed again, because the check worked on its own copies and left centre as typed.
    cisstr.replace(u"strd", centre.strd.trimmed());
    cisstr.replace(u"nazev", centre.nazev.trimmed());
    return check;
}

QList<CostCentre> cost_centre_list(Session& session)
{
    QList<CostCentre> out;
    try {
        Cursor c = session.open(QStringLiteral("cisstr"));
        // Numbers are text, so they sort character by character: 10 stands before 9.
        c.set_order(QStringLiteral("strd"));
        for (const kiv::db::Row& r : c.rows())
            out.append({ r.value(u"strd").text(), r.value(u"nazev").text() });
        c.close();
    } catch (const kiv::db::DbError&) {
        // No code-list database in this set of open tables: an empty choice.
    }
    return out;
}

} // namespace kiv::personnel
