/*
 * Compares staff, parts of employment and payslips in two walks: first over the rows of `cprap`,
 * then over payslips whose `cprac` has no such row. Each finding becomes a yes/no question; Yes
 * writes the deletion at once, No adds a line to `hlchyb` and turns `prizup` false for good. Staff
 * data are cached for the run, while wages are read anew each time because the deletions change
 * them. vypocet() uses the result to decide whether the closing may go on.
 */
#include "closing/core/completeness.h"

#include <QHash>
#include <QStringList>
#include <optional>

namespace kiv::closing {

using common::MessageAnswer;
using common::MessageButtons;
using common::MessageIcon;
using kiv::db::Session;
using kiv::db::Value;
using kiv::decimal::Decimal;

namespace {

const QString title = QStringLiteral("Hlášení");

struct Staff
{
    bool exists = false;
    QString jmeno, prijmeni, cstred;
    qint64 ukon_pv = 0;
    qint64 druh_pom = 0;
    // An employee without a `kmen` row counts as removed, just like one with a non-zero `ukon_pv`.
    bool removed() const { return !exists || ukon_pv != 0; }
};

Staff read_staff(Session& s, qint64 cprac)
{
    Staff st;
    const db::ResultSet rs
        = s.query(QStringLiteral("select jmeno, prijmeni, cstred, ukon_pv, druh_pom from kmen "
                                 "where cprac = ? order by _recno limit 1"),
            { Decimal(cprac) });
    if (rs.row_count() == 0)
        return st;
    st.exists = true;
    st.jmeno = rs.value(0, 0).text().trimmed();
    st.prijmeni = rs.value(0, 1).text().trimmed();
    st.cstred = rs.value(0, 2).text().trimmed();
    st.ukon_pv = rs.value(0, 3).number().whole();
    st.druh_pom = rs.value(0, 4).number().whole();
    return st;
}

// The calculated-wage indicator: the payslip's taxable amount, or its deductions when that is
// zero; nothing without a payslip.
struct Wage
{
    bool has_payslip = false;
    bool calculated = false;
    QString jmeno, str; // as the payslip keeps them, for an employee no longer in `kmen`
};

Wage read_wage(Session& s, qint64 cprac)
{
    Wage w;
    const db::ResultSet rs = s.query(
        QStringLiteral("select danzakl, srazky, jmeno, str from pvl where cprac = ? limit 1"),
        { Decimal(cprac) });
    if (rs.row_count() == 0)
        return w;
    w.has_payslip = true;
    const Decimal danzakl = rs.value(0, 0).number();
    const Decimal srazky = rs.value(0, 1).number();
    // `danzakl` 0 with `srazky` 500 counts as calculated, and so does `danzakl` 1000 with `srazky`
    // 0; only when both are zero is there no wage. A negative amount counts too.
    w.calculated = !(danzakl.is_zero() ? srazky : danzakl).is_zero();
    w.jmeno = rs.value(0, 2).text().trimmed();
    w.str = rs.value(0, 3).text().trimmed();
    return w;
}

bool yes(common::MessagePort& m, const QString& question)
{
    // Yes deletes: "Ne" is the default.
    return m.confirm_destructive(question, title, MessageIcon::information);
}

// One deletion, written at once: its own transaction, or a savepoint of the run's.
template <class Write> void write_now(Session& s, Write write)
{
    // Everything the callable writes is committed together, so a payslip is not deleted without
    // the clearing that belongs to it.
    db::Transaction t(s);
    write();
    t.commit();
}

QString error_line(const Staff& st, qint64 cprac, bool removed)
{
    return QStringLiteral("Pracovník: ") + st.jmeno + u' ' + st.prijmeni
        + QStringLiteral(" P.číslo: ") + QString::number(cprac) + QStringLiteral(" Strd: ")
        + st.cstred
        + (removed ? QStringLiteral(" je vyřazený a má vypočtenou mzdu !!!")
                   : QStringLiteral(" není vyřazený a nemá vypočtenou mzdu !!!"));
}

// One message a line, so the clerk reads each employee apart.
void append_line(QString& hlchyb, const QString& line)
{
    // Trimming first avoids a blank line at the start or between entries: "" and "A" give "A",
    // then "B" gives "A", a line break and "B".
    hlchyb = hlchyb.trimmed();
    if (!hlchyb.isEmpty())
        hlchyb += u'\n';
    hlchyb += line;
}

} // namespace

const QStringList& month_input_fields()
{
    static const QStringList fields = { "zakkcs", "premkcs", "preskcs", "pres2kcs", "prach",
        "pres25", "pres50", "prauto", "prpausal", "odprdny", "prost", "nahrady", "premielz",
        "odost", "odfv", "natural", "odjub", "spzaklad", "sppojist", "zpzaklad", "zppojist",
        "danzakl", "cestnah", "sone", "pohot", "pripl5", "pripl6", "pripl7" };
    return fields;
}

void clear_month_input(Session& session, qint64 recno)
{
    static const QString sql = [] {
        QStringList sets;
        for (const QString& f : month_input_fields())
            sets << f + QStringLiteral(" = 0");
        // A blank `prizakt` is what provaz() reads as month input not filled in.
        sets << QStringLiteral("prizakt = ''");
        return QStringLiteral("update cprap set %1 where _recno = ?").arg(sets.join(u", "));
    }();
    session.exec(sql, { Value(recno) });
}

CompletenessResult provaz(
    Session& s, common::MessagePort& m, const CheckedKinds& kinds, QString& hlchyb)
{
    CompletenessResult r;
    if (s.scalar(QStringLiteral("select count(*) from pvl")).integer() == 0) {
        m.message(
            QStringLiteral("Soubor výplatních lístků je prazdný !!"), title, MessageIcon::stop);
        r.prizup = false;
        r.no_payslips = true;
        // Returns with `hlchyb` untouched; the caller supplies the text.
        return r;
    }

    QHash<qint64, Staff> staff;
    // Returns a copy, since a later insert may move the entries of the hash. The cache cannot go
    // stale during the check, which never writes to `kmen`.
    const auto staff_of = [&](qint64 cprac) -> Staff {
        auto it = staff.find(cprac);
        if (it == staff.end())
            it = staff.insert(cprac, read_staff(s, cprac));
        return *it;
    };
    // A removed employee's calculated wage: Yes deletes his payslip (and, from a part's walk,
    // clears the part's month input).
    const auto removed_with_wage = [&](qint64 cprac, const Wage& wage, std::optional<qint64> part) {
        // The names are filled in on this local copy, so the cached entry keeps `exists` false and
        // its blank names.
        Staff st = staff_of(cprac);
        if (!st.exists) {
            // The payslip of someone no longer in the master: named as the payslip names him.
            st.jmeno = wage.jmeno;
            st.cstred = wage.str;
        }
        if (yes(m,
                QStringLiteral("Vyřazený zaměstnanec:") + st.jmeno
                    + QStringLiteral(" má vypočtenu mzdu!Chcete ji vymazat?"))) {
            write_now(s, [&] {
                // Removes all payslips of the employee. If he has a second part, its turn finds no
                // wage and asks nothing; after No the payslip is still there and the question
                // returns.
                s.exec(QStringLiteral("delete from pvl where cprac = ?"), { Decimal(cprac) });
                if (part)
                    clear_month_input(s, *part);
            });
            ++r.payslips_deleted;
            if (part)
                ++r.parts_cleared;
        } else {
            append_line(hlchyb, error_line(st, cprac, true));
            r.prizup = false;
        }
    };

    const db::ResultSet parts
        = s.query(QStringLiteral("select _recno, cprac, prizakt from cprap order by _recno"));
    for (int i = 0; i < parts.row_count(); ++i) {
        const qint64 recno = parts.value(i, 0).integer();
        const qint64 cprac = parts.value(i, 1).number().whole();
        const bool filled = !parts.value(i, 2).text().trimmed().isEmpty();
        const Staff st = staff_of(cprac);
        const Wage wage = read_wage(s, cprac);
        // A removed employee is done here either way: without a calculated wage he is in order,
        // and his part is not offered for deletion.
        if (st.removed()) {
            if (wage.calculated)
                removed_with_wage(cprac, wage, recno);
            continue;
        }
        if (wage.calculated)
            continue;
        const qint64 kind = st.druh_pom;
        // A filled `prizakt` spares only kinds 1 to 4: kind 2 with it filled is not asked about,
        // kind 7 is whenever `k_pp` is ticked. Kinds outside these, such as 5, are passed over
        // whatever is ticked.
        const bool asked = (kinds.k_hv && kind >= 1 && kind <= 4 && !filled)
            || (kinds.k_pp && kind == 7) || (kinds.k_pc && kind == 8) || (kinds.k_fc && kind == 0);
        if (!asked)
            continue;
        if (yes(m,
                QStringLiteral("Zaměstnanec:") + st.jmeno + u' ' + st.prijmeni
                    + QStringLiteral(" nemá vypočtenu mzdu!Chcete zadání vymazat?"))) {
            write_now(s, [&] {
                // Deletes this one part by `_recno`; other parts of the same employee are judged
                // on their own turn.
                s.exec(QStringLiteral("delete from cprap where _recno = ?"), { Value(recno) });
            });
            ++r.parts_deleted;
        } else {
            append_line(hlchyb, error_line(st, cprac, false));
            r.prizup = false;
        }
    }

    // Payslips of employees without any part of employment escape the walk above.
    const db::ResultSet orphans = s.query(QStringLiteral(
        "select cprac from pvl where cprac not in (select cprac from cprap) order by _recno"));
    // The query ran after the first walk, so it also finds employees whose last part was just
    // deleted. They are active and have no calculated wage, so the test below passes them over.
    for (int i = 0; i < orphans.row_count(); ++i) {
        const qint64 cprac = orphans.value(i, 0).number().whole();
        const Wage wage = read_wage(s, cprac);
        // An active employee's payslip without a part is no finding. For a removed one there is no
        // part whose month input could be cleared, hence the empty option.
        if (staff_of(cprac).removed() && wage.calculated)
            removed_with_wage(cprac, wage, std::nullopt);
    }

    // Shown once after both walks, however many findings were left unresolved.
    if (!r.prizup)
        m.message(QStringLiteral("Nebyly spočítány složky mzdy všech zaměstnanců.\n"
                                 "Nespočítané zaměstnance je možno v tiskách vytisknout"),
            title, MessageIcon::information);
    return r;
}

} // namespace kiv::closing
