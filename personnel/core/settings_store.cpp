/*
 * Maps the rows of `minfo` to a Settings value and back. The column visitors near the top serve
 * both directions: reading fills members through them, and writing runs them over the original and
 * the edited settings to get a list of single-value changes. The writer checks the whole list
 * against the table before it puts anything into the cursor's buffer, and one store inside a
 * transaction then decides between commit and rollback.
 */
#include "personnel/core/settings_store.h"

#include "personnel/core/minfo_table.h"

#include <QHash>
#include <algorithm>

namespace kiv::personnel {

using kiv::db::Cursor;
using kiv::db::Force;
using kiv::db::Session;
using kiv::db::StoreCause;
using kiv::db::StoreResult;
using kiv::db::Value;

namespace {

// The columns of each row kind as (name, member) pairs; `fn` is called with the column name
// and a reference to the member of `r` (const or not, as `r` is).
template <class R, class Fn> void vo_columns(R& r, Fn&& fn)
{
    // `obsah1` of this row isn't listed because it holds the period, which read_settings() and
    // changes_between() handle apart as `vo`.
    fn(u"ulice", r.ulice);
    fn(u"popc", r.popc);
    fn(u"posta", r.posta);
    fn(u"banka", r.banka);
    fn(u"ucet", r.ucet);
    fn(u"ksymbol", r.ksymbol);
    fn(u"mm_mes", r.mm_mes);
    fn(u"mm_hod", r.mm_hod);
    fn(u"ddnp", r.ddnp);
    fn(u"kod1", r.kod1);
}

template <class R, class Fn> void p1_columns(R& r, Fn&& fn)
{
    fn(u"obsah1", r.obsah1);
    fn(u"ddnp", r.ddnp);
    fn(u"mm_mes", r.mm_mes);
    fn(u"posta", r.posta);
    fn(u"banka", r.banka);
    fn(u"ucet", r.ucet);
    fn(u"ksymbol", r.ksymbol);
    fn(u"text5", r.text5);
    fn(u"ulice", r.ulice);
    fn(u"popc", r.popc);
    fn(u"kod5", r.kod5);
    fn(u"prum5", r.prum5);
    fn(u"saz1", r.saz1);
    fn(u"prum4", r.prum4);
}

template <class R, class Fn> void p2_columns(R& r, Fn&& fn)
{
    fn(u"obsah1", r.obsah1);
    fn(u"ddnp", r.ddnp);
    fn(u"mm_mes", r.mm_mes);
    fn(u"ucet", r.ucet);
    fn(u"banka", r.banka);
    fn(u"tiskarna", r.tiskarna);
    fn(u"ulice", r.ulice);
    fn(u"posta", r.posta);
    fn(u"text5", r.text5);
    fn(u"text6", r.text6);
    fn(u"text7", r.text7);
    fn(u"saz1", r.saz1);
    fn(u"saz2", r.saz2);
    fn(u"saz3", r.saz3);
    fn(u"saz4", r.saz4);
    fn(u"saz5", r.saz5);
    fn(u"saz6", r.saz6);
    fn(u"saz7", r.saz7);
    fn(u"kod1", r.kod1);
    fn(u"kod2", r.kod2);
    fn(u"kod3", r.kod3);
    fn(u"kod4", r.kod4);
    fn(u"kod5", r.kod5);
    fn(u"kod6", r.kod6);
    fn(u"kod7", r.kod7);
    fn(u"prum1", r.prum1);
    fn(u"prum2", r.prum2);
    fn(u"prum3", r.prum3);
    fn(u"prum4", r.prum4);
    fn(u"prum5", r.prum5);
    fn(u"prum6", r.prum6);
    fn(u"prum7", r.prum7);
}

template <class R, class Fn> void month_columns(R& r, Fn&& fn)
{
    fn(u"obsah1", r.obsah1);
    fn(u"obsah2", r.obsah2);
    fn(u"sv1", r.sv1);
    fn(u"sv2", r.sv2);
    fn(u"sv3", r.sv3);
}

template <class R, class Fn> void row01_columns(R& r, Fn&& fn)
{
    // These columns lie in the same table row as month 1. None of them is in month_columns(), so
    // the two visits of that row never yield one column twice; keep the lists disjoint.
    fn(u"banka", r.banka);
    fn(u"ucet", r.ucet);
    fn(u"mm_hod", r.mm_hod);
}

// The overload follows from the member's type. A column of a new type needs a from_value() for
// reading and a matching to_value() for the comparison and the write.
void from_value(const Value& v, QString& out)
{
    out = v.text();
}
void from_value(const Value& v, Decimal& out)
{
    out = v.number();
}
void from_value(const Value& v, int& out)
{
    out = static_cast<int>(v.integer());
}

Value to_value(const QString& v)
{
    return Value(v);
}
Value to_value(const Decimal& v)
{
    return Value(v);
}
Value to_value(int v)
{
    return Value(v);
}

// The record number of the first row of each key, trimmed and upper-cased as old readers did.
QHash<QString, std::int64_t> rows_by_key(Cursor& c)
{
    QHash<QString, std::int64_t> found;
    for (c.first(); !c.eof(); c.next()) {
        const QString key = c.text(u"klic").trimmed().toUpper();
        // insert() would replace an earlier entry, so without this test the last duplicate would
        // win and edits would go to another row than the one read_settings() took.
        if (!found.contains(key))
            found.insert(key, c.recno());
    }
    return found;
}

// One value to write: the row, the column, what the user started from and what he wants.
struct Change
{
    QString klic;
    QString column;
    Value original;
    Value edited;
};

template <class Row, class Visit>
void diff(
    const QString& klic, const Row& original, const Row& edited, Visit visit, QList<Change>& out)
{
    // Walk both rows column by column in step.
    QList<std::pair<QString, Value>> a, b;
    visit(original, [&](const char16_t* name, const auto& m) {
        a.append({ QString::fromUtf16(name), to_value(m) });
    });
    visit(edited, [&](const char16_t* name, const auto& m) {
        b.append({ QString::fromUtf16(name), to_value(m) });
    });
    // Both lists come from the same visitor, so index i means the same column in each. If `ulice`
    // alone differs, `out` gets one entry with the old and the new value.
    for (qsizetype i = 0; i < a.size(); ++i)
        if (!(a[i].second == b[i].second))
            out.append({ klic, a[i].first, a[i].second, b[i].second });
}

QList<Change> changes_between(const Settings& original, const Settings& edited)
{
    QList<Change> out;
    const auto vo = [](const auto& r, auto&& fn) { vo_columns(r, fn); };
    const auto p1 = [](const auto& r, auto&& fn) { p1_columns(r, fn); };
    const auto p2 = [](const auto& r, auto&& fn) { p2_columns(r, fn); };
    const auto month = [](const auto& r, auto&& fn) { month_columns(r, fn); };
    const auto r01 = [](const auto& r, auto&& fn) { row01_columns(r, fn); };
    if (original.vo != edited.vo)
        out.append({ QString::fromUtf16(klic_vo), QStringLiteral("obsah1"), Value(original.vo),
            Value(edited.vo) });
    diff(QString::fromUtf16(klic_vo), original.row_vo, edited.row_vo, vo, out);
    diff(QString::fromUtf16(klic_p1), original.row_p1, edited.row_p1, p1, out);
    diff(QString::fromUtf16(klic_p2), original.row_p2, edited.row_p2, p2, out);
    diff(month_klic(1), original.row_01, edited.row_01, r01, out);
    for (int m = 1; m <= 12; ++m)
        diff(month_klic(m), original.month_row(m), edited.month_row(m), month, out);
    return out;
}

// Closes a work area when the function leaves, also by an exception.
class CloseOnExit
{
public:
    explicit CloseOnExit(Cursor& c)
        : c_(c)
    {
    }
    ~CloseOnExit()
    {
        // Destructors are noexcept by default, so an exception leaving this one would end the
        // program; a failing close is swallowed instead.
        try {
            if (c_.is_open())
                c_.close();
        } catch (...) {
            // The session is gone already; nothing is left to close.
        }
    }
    CloseOnExit(const CloseOnExit&) = delete;
    CloseOnExit& operator=(const CloseOnExit&) = delete;

private:
    Cursor& c_;
};

} // namespace

Settings read_settings(Session& session)
{
    // One query over the whole table; the first row of each key counts, as for old readers.
    const kiv::db::ResultSet rows
        = session.query(QStringLiteral("select * from minfo order by _recno"));
    const int klic = rows.column_index(u"klic");
    QHash<QString, int> keys;
    // The query sorts by `_recno`, so the first time a key turns up is its lowest record; later
    // duplicates are ignored.
    for (int r = 0; r < rows.row_count(); ++r) {
        const QString key = rows.value(r, klic).text().trimmed().toUpper();
        if (!keys.contains(key))
            keys.insert(key, r);
    }
    Settings s;
    // `at` is the row that `read` takes its values from, and take() sets it. Calling `read` before
    // a successful take() would use -1 or the row of an earlier key, so each use below stands
    // behind a take() that returned true.
    int at = -1;
    const auto read
        = [&rows, &at](const char16_t* name, auto& member) { from_value(rows.value(at, name), member); };
    const auto take = [&keys, &at](const QString& key) {
        const auto it = keys.constFind(key);
        if (it == keys.cend())
            return false;
        at = *it;
        return true;
    };
    if (take(QString::fromUtf16(klic_vo))) {
        s.has_vo = true;
        s.vo = rows.value(at, u"obsah1").text().trimmed();
        vo_columns(s.row_vo, read);
    }
    if (take(QString::fromUtf16(klic_p1))) {
        s.has_p1 = true;
        p1_columns(s.row_p1, read);
    }
    if (take(QString::fromUtf16(klic_p2))) {
        s.has_p2 = true;
        p2_columns(s.row_p2, read);
    }
    for (int m = 1; m <= 12; ++m) {
        // A missing row is no error: its members keep their defaults and its has_month entry stays
        // as constructed.
        if (!take(month_klic(m)))
            continue;
        s.has_month[m - 1] = true;
        month_columns(s.month_row(m), read);
        if (m == 1)
            row01_columns(s.row_01, read);
    }
    return s;
}

StoreResult write_settings(
    Session& session, const Settings& original, const Settings& edited, Force force)
{
    const QList<Change> changes = changes_between(original, edited);
    StoreResult result;
    if (changes.isEmpty())
        return result;

    kiv::db::Transaction transaction(session);
    Cursor c = session.open(QStringLiteral("minfo"), kiv::db::BufferMode::table);
    // Locals are destroyed in reverse order, so the cursor is closed first and the transaction
    // object goes last, on an early return or an exception too.
    const CloseOnExit closing(c);
    const QHash<QString, std::int64_t> keys = rows_by_key(c);

    // A value the user changed that another user changed too since it was read.
    QHash<std::int64_t, kiv::db::RowConflict> conflicts;
    for (const Change& ch : changes) {
        if (!keys.contains(ch.klic) || !c.go_to(keys[ch.klic]))
            continue;
        const Value disk = c.value(ch.column);
        // Three values are compared. With an original 5 and an edit 7, a disk value of 5 may be
        // overwritten, and 7 means the wanted value is already there; neither is a conflict. A
        // disk value of 6 is one.
        if (!(disk == ch.original) && !(disk == ch.edited)) {
            kiv::db::RowConflict& row = conflicts[c.recno()];
            row.recno = c.recno();
            kiv::db::FieldConflict f;
            f.field = ch.column;
            f.original = ch.original;
            f.buffer = ch.edited;
            f.disk = disk;
            f.changed_by_user = true;
            f.changed_on_disk = true;
            row.fields.append(f);
        }
    }
    if (!conflicts.isEmpty() && force == Force::no) {
        result.cause = StoreCause::conflict;
        for (const auto& row : conflicts)
            result.conflicts.append(row);
        // QHash has no fixed order; sorting by record number makes the list stable and its first
        // entry the lowest record, which becomes `recno`.
        std::sort(result.conflicts.begin(), result.conflicts.end(),
            [](const auto& a, const auto& b) { return a.recno < b.recno; });
        result.recno = result.conflicts.first().recno;
        transaction.rollback();
        return result;
    }

    // Reached only when the whole list has passed or `force` is yes, so a conflict in the last
    // change can't leave earlier ones in the buffer.
    for (const Change& ch : changes) {
        if (!keys.contains(ch.klic) || !c.go_to(keys[ch.klic]))
            continue;
        c.replace(ch.column, ch.edited);
    }
    result = c.store(kiv::db::StoreScope::all_rows, force);
    if (result.ok())
        transaction.commit();
    else
        transaction.rollback();
    return result;
}

Outcome create_minfo_rows(Session& session, const Period& period)
{
    Outcome out;
    kiv::db::Transaction transaction(session);
    Cursor c = session.open(QStringLiteral("minfo"), kiv::db::BufferMode::table);
    const CloseOnExit closing(c);
    // One existing row is enough to refuse, which also keeps a second call from adding the keys
    // again.
    if (c.count() > 0) {
        transaction.rollback();
        out.ok = false;
        out.message = QString::fromUtf16(minfo_not_empty);
        return out;
    }
    // Rows are appended in the order of minfo_keys(), so that list decides the order of the new
    // rows. Only "VO" gets a second value, the period.
    for (const QString& key : minfo_keys()) {
        c.append();
        c.replace(u"klic", key);
        if (key == QString::fromUtf16(klic_vo))
            c.replace(u"obsah1", period.vo());
    }
    out.store = c.store(kiv::db::StoreScope::all_rows);
    if (!out.store.ok()) {
        transaction.rollback();
        out.ok = false;
        return out;
    }
    transaction.commit();
    return out;
}

} // namespace kiv::personnel
