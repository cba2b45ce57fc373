/*
 * Keeps the code list of insurers: declares its table, tests and buffers an entry, counts the
 * employees who name a code and lists the insurers for a choice. put_insurer tests the right, then
 * runs check_insurer, and only then touches the caller's cursor, which it leaves unstored.
 * Searches by code go through insurer_row, which turns a trimmed code into a record number, 0
 * meaning none.
 */
#include "inputs/core/health_insurers.h"

#include "platform/db/error.h"

namespace kiv::inputs {

using kiv::db::Cursor;
using kiv::db::Field;
using kiv::db::FieldType;
using kiv::db::Order;
using kiv::db::Session;
using kiv::db::Unique;
using kiv::db::Value;

namespace {

InsurerCheck problem(InsurerProblem p, const QString& message)
{
    return { p, message };
}

// The record number of the live insurer with the code, 0 when none.
std::int64_t insurer_row(Session& session, const QString& kod)
{
    // Opening creates the table in a code-list file that does not hold it yet.
    session.open(QStringLiteral("zdpoj")).close();
    // Both sides are trimmed, so a code stored with blanks is still found. The order makes the
    // choice of row repeatable should several match.
    const Value r = session.scalar(
        QStringLiteral("select _recno as r from zdpoj where trim(kod) = ? order by _recno"),
        { Value(kod.trimmed()) }, { Field { QStringLiteral("r"), FieldType::integer, 0, 0 } });
    return r.is_null() ? 0 : r.integer();
}

} // namespace

kiv::db::TableDecl zdpoj_table()
{
    kiv::db::TableDecl t(QStringLiteral("zdpoj"));
    t.text(QStringLiteral("kod"), zdpoj_kod_width)
        .text(QStringLiteral("popis"), zdpoj_popis_width)
        .tag(QStringLiteral("kod"), Order::machine, Unique::yes)
        .tag(QStringLiteral("popis"), Order::czech);
    return t;
}

void add_input_code_lists(kiv::db::ContainerDecl& cis)
{
    cis.add(zdpoj_table());
}

InsurerCheck check_insurer(Session& session, const Insurer& insurer, bool novy)
{
    const QString kod = insurer.kod.trimmed();
    if (kod.isEmpty())
        return problem(InsurerProblem::no_code, QStringLiteral("Není vyplněna položka kód"));
    if (insurer.popis.trimmed().isEmpty())
        return problem(InsurerProblem::no_name, QStringLiteral("Není vyplněna položka popis"));
    // Measured after trimming, so blanks around a five-character code do not count against it.
    if (kod.size() > zdpoj_kod_width)
        return problem(InsurerProblem::no_code,
            QStringLiteral("Kód pojišťovny může mít nejvýše %1 znaků.").arg(zdpoj_kod_width));
    // A correction skips this test because the search would find its own row. Another PC can still
    // add the code between this query and the store, so the unique tag has the last word.
    if (novy && insurer_row(session, kod) != 0)
        return problem(InsurerProblem::duplicate,
            QStringLiteral("Kód: ") + kod + QStringLiteral(" již existuje"));
    return {};
}

InsurerCheck put_insurer(Session& session, Cursor& zdpoj, const Insurer& insurer, bool novy,
    const kiv::personnel::Rights& rights)
{
    // The right is tested before any query or buffer change, so a refused user leaves the cursor
    // as it was.
    if (auto refusal = insurer_change_refusal(rights))
        return problem(InsurerProblem::no_right, *refusal);
    InsurerCheck check = check_insurer(session, insurer, novy);
    if (!check.ok())
        return check;
    if (novy) {
        zdpoj.append();
        zdpoj.replace(u"kod", insurer.kod.trimmed());
    } else {
        // The row is searched for again by its code, since it may have gone while the clerk was
        // typing. A correction uses the code only for this search and does not write it.
        const std::int64_t row = insurer_row(session, insurer.kod);
        if (row == 0 || !zdpoj.go_to(row))
            return problem(InsurerProblem::not_found,
                QStringLiteral("Pojišťovna s kódem %1 již v číselníku není, nejspíš ji mezitím "
                               "vymazal jiný uživatel. Oprava nebyla uložena.")
                    .arg(insurer.kod.trimmed()));
        // The row as it is on the disk now: a change stored meanwhile is no conflict of ours.
        if (!zdpoj.changed())
            zdpoj.refresh();
    }
    zdpoj.replace(u"popis", insurer.popis.trimmed());
    return check;
}

int insurer_users(Session& session, const QString& kod)
{
    // count(*) yields 0, not null, when no row matches, so the result needs no null test.
    const Value n
        = session.scalar(QStringLiteral("select count(*) as n from kmen where trim(kodpoj) = ?"),
            { Value(kod.trimmed()) }, { Field { QStringLiteral("n"), FieldType::integer, 0, 0 } });
    return int(n.integer());
}

QString insurer_in_use_question(Session& session, const QString& kod)
{
    const int n = insurer_users(session, kod);
    if (n == 0)
        return {};
    return QStringLiteral("Pojišťovnu s kódem %1 má uvedenu počet zaměstnanců: %2.\nJejich kód "
                          "a název pojišťovny zůstanou beze změny.\nPřesto pojišťovnu vymazat ?")
        .arg(kod.trimmed())
        .arg(n);
}

std::optional<QString> insurer_change_refusal(const kiv::personnel::Rights& rights)
{
    if (rights.gloprstrd)
        return std::nullopt;
    return QString::fromUtf16(kiv::personnel::no_right_text);
}

QList<Insurer> insurer_list(Session& session)
{
    QList<Insurer> out;
    try {
        Cursor c = session.open(QStringLiteral("zdpoj"));
        for (const kiv::db::Row& r : c.rows())
            out.append({ r.value(u"kod").text(), r.value(u"popis").text() });
        c.close();
    } catch (const kiv::db::DbError&) {
        // No code-list database in this set of open tables: an empty choice.
    }
    return out;
}

bool insurer_exists(Session& session, const QString& kod)
{
    // A database error also answers false, so false alone does not prove that the code is free.
    try {
        return insurer_row(session, kod) != 0;
    } catch (const kiv::db::DbError&) {
        return false;
    }
}

} // namespace kiv::inputs
