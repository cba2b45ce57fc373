/*
 * Exercises creating, reading and storing the rows of minfo through sessions on a data set that
 * each test makes for itself. The usual path is to create or append rows, read them into a
 * Settings, edit a copy and hand both to a store, which writes the difference between the two.
 * Sessions named PC1 and PC2 on one data set play two computers, so the order of their reads and
 * stores decides what a test sees. The helpers set and get reach a single column by its row key
 * without going through Settings.
 */
#include "data_set.h"
#include "personnel/core/calendar_store.h"
#include "personnel/core/minfo_table.h"
#include "personnel/core/settings_store.h"

#include <QTest>

using namespace kiv::personnel;
using kiv::db::Cursor;
using kiv::db::Session;
using kiv::db::StoreCause;
using kiv::decimal::Decimal;

namespace {

// Appends rows with the given keys, in this order, every other column empty.
void append_rows(Session& s, const QStringList& keys)
{
    // Table mode buffers the appended rows together, so the one store() after the loop writes the
    // whole batch.
    Cursor c = s.open("minfo", kiv::db::BufferMode::table);
    for (const QString& k : keys) {
        c.append();
        c.replace(u"klic", k);
    }
    QVERIFY(c.store().ok());
}

// Stores one column of the first row with this key. The comparison is exact, so a row stored as
// "p2" has to be asked for as "p2", unlike in read_settings, which takes either case.
void set(Session& s, const QString& klic, const QString& column, const kiv::db::Value& v)
{
    Cursor c = s.open("minfo");
    for (c.first(); !c.eof(); c.next())
        if (c.text(u"klic") == klic)
            break;
    // The loop stops on the match or runs to the end, so eof() here means that no row has the key;
    // without this check the replace would have no row to act on.
    QVERIFY(!c.eof());
    c.replace(column, v);
    QVERIFY(c.store().ok());
}

// Opens a cursor of its own on each call, so it reads the stored state and not a change pending
// elsewhere. With no matching row the result is a default Value.
kiv::db::Value get(Session& s, const QString& klic, const QString& column)
{
    Cursor c = s.open("minfo");
    for (c.first(); !c.eof(); c.next())
        if (c.text(u"klic") == klic)
            return c.value(column);
    return {};
}

} // namespace

class TstSettingsStore : public QObject
{
    Q_OBJECT
private slots:
    void a_new_data_set_has_fifteen_empty_rows()
    {
        PersonnelDataSet ds;
        Session s = ds.session();
        const Outcome o = create_minfo_rows(s, Period::of(1, 2025));
        QVERIFY(o.ok);
        Cursor c = s.open("minfo");
        QStringList keys;
        for (c.first(); !c.eof(); c.next()) {
            keys << c.text(u"klic");
            for (const auto& f : c.declaration().fields()) {
                // Creation fills two things: the key of each row and the period, kept in obsah1 of
                // the row VO. The rest has to be empty, so these two are left out of the check.
                if (f.name == u"klic" || (c.text(u"klic") == u"VO" && f.name == u"obsah1"))
                    continue;
                QVERIFY2(c.value(f.name).is_empty(), qPrintable(c.text(u"klic") + " " + f.name));
            }
        }
        // The lists are compared in order, so the rows must also stand in the table in the order
        // that minfo_keys() gives.
        QCOMPARE(keys, minfo_keys());
        const Settings st = read_settings(s);
        QCOMPARE(st.vo, QStringLiteral("012025"));
        QVERIFY(st.has_vo && st.has_p1 && st.has_p2);
        for (bool m : st.has_month)
            QVERIFY(m);
        QCOMPARE(st.row_vo.mm_mes, Decimal(0)); // no payroll figure is invented
    }
    void a_second_creation_is_refused()
    {
        PersonnelDataSet ds;
        Session s = ds.session();
        QVERIFY(create_minfo_rows(s, Period::of(1, 2025)).ok);
        const Outcome again = create_minfo_rows(s, Period::of(2, 2025));
        QVERIFY(!again.ok);
        QCOMPARE(again.message, QString::fromUtf16(minfo_not_empty));
        // The refusal leaves the first creation as it was: still fifteen rows, and the period
        // 012025 rather than 022025.
        QCOMPARE(s.open("minfo").count(), 15);
        QCOMPARE(read_settings(s).vo, QStringLiteral("012025"));
    }

    void rows_are_found_by_key_not_by_place()
    {
        PersonnelDataSet ds;
        Session s = ds.session();
        // P2 does not follow P1, and its key is in lower case.
        append_rows(s, { "P1", "05", "p2", "VO", "01" });
        set(s, "p2", "mm_mes", Decimal(3000));
        set(s, "p2", "banka", "noční");
        set(s, "P1", "obsah1", "25");
        set(s, "05", "obsah1", "21");
        set(s, "VO", "obsah1", "052024");
        set(s, "01", "banka", "Banka II");
        // Keys are matched without regard to case: the row stored as "p2" fills row_p2, whose
        // mm_mes gives the state health base 3000 and whose banka names supplement 1.
        const Settings st = read_settings(s);
        QCOMPARE(st.vo, QStringLiteral("052024"));
        QCOMPARE(st.state_health_base(), Decimal(3000));
        QCOMPARE(st.supplement(1).name, QStringLiteral("noční"));
        QCOMPARE(st.overtime_rate1(), Decimal(25));
        QCOMPARE(st.month_row(5).obsah1, QStringLiteral("21"));
        QCOMPARE(st.row_01.banka, QStringLiteral("Banka II"));
        // has_month counts from 0 while month_row() counts from 1, so index 1 is February, whose
        // key "02" was not appended.
        QVERIFY(!st.has_month[1]);
    }
    void the_first_row_of_a_repeated_key_counts()
    {
        PersonnelDataSet ds;
        Session s = ds.session();
        append_rows(s, { "VO", "VO" });
        Cursor c = s.open("minfo");
        c.first();
        // A replace acts on the row the cursor stands on, so the move between the two calls gives
        // the rows with the same key different periods.
        c.replace(u"obsah1", "012024");
        c.next();
        c.replace(u"obsah1", "022024");
        // Both rows hold a pending change, the current one and the one the cursor has left, so the
        // store names all rows.
        QVERIFY(c.store(kiv::db::StoreScope::all_rows).ok());
        QCOMPARE(read_settings(s).vo, QStringLiteral("012024"));
    }

    void an_edit_of_one_value_touches_no_other()
    {
        PersonnelDataSet ds;
        Session pc1 = ds.session("PC1");
        Session pc2 = ds.session("PC2");
        QVERIFY(create_minfo_rows(pc1, Period::of(3, 2024)).ok);
        set(pc1, "VO", "ulice", "Dlouhá");
        const Settings original = read_settings(pc1);
        // Meanwhile another PC's monthly closing advances the period and edits the street.
        set(pc2, "VO", "obsah1", "042024");
        set(pc2, "P1", "posta", "12345678");
        Settings edited = original;
        edited.row_p1.banka = "CZ12345678";
        // The store compares original with edited and writes the one column that differs, banka of
        // P1. The period and posta are out of date in both copies alike, so they are no difference
        // and what PC2 stored stays.
        const auto r = write_settings(pc1, original, edited);
        QVERIFY(r.ok());
        QCOMPARE(get(pc1, "VO", "obsah1").text(), QStringLiteral("042024"));
        QCOMPARE(get(pc1, "P1", "posta").text(), QStringLiteral("12345678"));
        QCOMPARE(get(pc1, "P1", "banka").text(), QStringLiteral("CZ12345678"));
        QCOMPARE(get(pc1, "VO", "ulice").text(), QStringLiteral("Dlouhá"));
    }
    void nothing_changed_writes_nothing()
    {
        PersonnelDataSet ds;
        Session pc1 = ds.session("PC1");
        Session pc2 = ds.session("PC2");
        QVERIFY(create_minfo_rows(pc1, Period::of(3, 2024)).ok);
        const Settings original = read_settings(pc1);
        set(pc2, "VO", "obsah1", "042024");
        const auto r = write_settings(pc1, original, original);
        QVERIFY(r.ok());
        // The table already says 042024 while original says 032024, yet no row is stored, because
        // what counts is the difference between the two arguments and not the one from the table.
        QCOMPARE(r.stored_rows, 0);
        QCOMPARE(get(pc1, "VO", "obsah1").text(), QStringLiteral("042024"));
    }
    void the_same_value_changed_on_two_pcs_is_a_conflict()
    {
        PersonnelDataSet ds;
        Session pc1 = ds.session("PC1");
        Session pc2 = ds.session("PC2");
        QVERIFY(create_minfo_rows(pc1, Period::of(3, 2024)).ok);
        const Settings original = read_settings(pc1);
        set(pc2, "VO", "mm_mes", Decimal(18900));
        Settings edited = original;
        // mm_mes was 0 when PC1 read it, PC2 has since stored 18900 and PC1 now wants 20800, so
        // this value clashes. popc was changed on PC1 alone and shows that a refusal covers the
        // whole store.
        edited.row_vo.mm_mes = Decimal(20800);
        edited.row_vo.popc = "12";
        const auto refused = write_settings(pc1, original, edited);
        QCOMPARE(refused.cause, StoreCause::conflict);
        QCOMPARE(refused.conflicts.size(), 1);
        // The conflict names just the clashing column; popc is not listed although it was refused
        // along with it.
        QCOMPARE(refused.conflicts[0].fields.size(), 1);
        QCOMPARE(refused.conflicts[0].fields[0].field, QStringLiteral("mm_mes"));
        QCOMPARE(get(pc1, "VO", "mm_mes").number(), Decimal(18900));
        QCOMPARE(get(pc1, "VO", "popc").text(), QString()); // nothing of the refused store
        // Force::yes repeats the same store over the conflict: mm_mes goes from 18900 to 20800 and
        // popc gets through as well.
        const auto forced = write_settings(pc1, original, edited, kiv::db::Force::yes);
        QVERIFY(forced.ok());
        QCOMPARE(get(pc1, "VO", "mm_mes").number(), Decimal(20800));
        QCOMPARE(get(pc1, "VO", "popc").text(), QStringLiteral("12"));
    }
    void a_missing_row_is_neither_read_nor_written()
    {
        PersonnelDataSet ds;
        Session s = ds.session();
        append_rows(s, { "VO", "P1", "P2" });
        const Settings original = read_settings(s);
        QVERIFY(!original.has_month[0]);
        Settings edited = original;
        // The structure has a row_01 even when the table has no row "01". This edit is dropped
        // without an error and creates no row, so the count stays 3, while the change to VO in the
        // same store is written.
        edited.row_01.banka = "Banka II";
        edited.row_vo.banka = "Banka I";
        QVERIFY(write_settings(s, original, edited).ok());
        QCOMPARE(s.open("minfo").count(), 3);
        QCOMPARE(get(s, "VO", "banka").text(), QStringLiteral("Banka I"));
    }
    void a_long_text_is_cut_to_its_column()
    {
        PersonnelDataSet ds;
        Session s = ds.session();
        QVERIFY(create_minfo_rows(s, Period::of(3, 2024)).ok);
        const Settings original = read_settings(s);
        Settings edited = original;
        // Two characters for a column that keeps one: the store succeeds and "P" is read back, so
        // a caller cannot learn from the result that the text was shortened.
        edited.row_p2.kod1 = "PS";
        QVERIFY(write_settings(s, original, edited).ok());
        QCOMPARE(read_settings(s).row_p2.kod1, QStringLiteral("P"));
    }

    void calendar_of_the_year_asked_for()
    {
        PersonnelDataSet ds;
        Session s = ds.session();
        QVERIFY(create_minfo_rows(s, Period::of(1, 2024)).ok);
        const Outcome o = p_novyrok(s, 2024);
        QVERIFY(o.ok);
        QCOMPARE(o.message, QStringLiteral("Nastaveno"));
        const Settings st = read_settings(s);
        // The fields are working days, number of holidays and the days they fall on. March 2024
        // has 21 weekdays, less Good Friday on the 29th gives 20.
        QCOMPARE(st.month_row(3), (SettingsMonth { "20", 1, 29, 0, 0 }));
        QCOMPARE(st.month_row(4), (SettingsMonth { "21", 1, 1, 0, 0 }));
        // December 2024 has 22 weekdays, and the 24th, 25th and 26th all fall on one, which leaves
        // 19.
        QCOMPARE(st.month_row(12), (SettingsMonth { "19", 3, 24, 25, 26 }));
        // Setting the calendar writes the month rows and leaves the period as it was.
        QCOMPARE(st.vo, QStringLiteral("012024"));
        // The same year again changes no value, so it stores no row.
        const Outcome again = p_novyrok(s, 2024);
        QVERIFY(again.ok);
        QCOMPARE(again.store.stored_rows, 0);
        // Another year replaces every month.
        QVERIFY(p_novyrok(s, 2007).ok);
        const Settings y2007 = read_settings(s);
        // In 2007 Good Friday was not yet a public holiday: March keeps its 22 weekdays, and April
        // loses just Easter Monday, the 9th, from 21 to 20. The holiday days left by 2024 must be
        // cleared to 0.
        QCOMPARE(y2007.month_row(3), (SettingsMonth { "22", 0, 0, 0, 0 }));
        QCOMPARE(y2007.month_row(4), (SettingsMonth { "20", 1, 9, 0, 0 }));
    }
    void calendar_skips_a_missing_month()
    {
        PersonnelDataSet ds;
        Session s = ds.session();
        QStringList keys = minfo_keys();
        // The row for July is left out before the table is filled, so the months after it show
        // whether the run goes on past the gap.
        keys.removeAll("07");
        append_rows(s, keys);
        const Outcome o = p_novyrok(s, 2007);
        QVERIFY(o.ok);
        QCOMPARE(o.message, QStringLiteral("Nastaveno"));
        const Settings st = read_settings(s);
        QCOMPARE(st.month_row(8).obsah1, QStringLiteral("23"));
        // Index 6 is July. The missing row is not made up for, so fourteen rows remain.
        QVERIFY(!st.has_month[6]);
        QCOMPARE(s.open("minfo").count(), 14);
    }
    void calendar_of_a_year_out_of_range_is_refused()
    {
        PersonnelDataSet ds;
        Session s = ds.session();
        QVERIFY(create_minfo_rows(s, Period::of(1, 2024)).ok);
        // A two-digit year is not taken as 2024; it is refused and the months stay empty.
        const Outcome o = p_novyrok(s, 24);
        QVERIFY(!o.ok);
        QCOMPARE(o.message, QString::fromUtf16(novyrok_bad_year));
        QCOMPARE(read_settings(s).month_row(1).obsah1, QString());
    }
    void a_refused_calendar_store_does_not_say_nastaveno()
    {
        PersonnelDataSet ds;
        Session pc1 = ds.session("PC1");
        Session pc2 = ds.session("PC2");
        QVERIFY(create_minfo_rows(pc1, Period::of(1, 2024)).ok);
        // The other PC holds the month rows locked.
        Cursor c = pc2.open("minfo");
        // The lock has to be in place before p_novyrok runs on PC1 and is held until unlock_all()
        // below.
        QVERIFY(c.lock_table());
        const Outcome o = p_novyrok(pc1, 2024);
        QVERIFY(!o.ok);
        // A failed store leaves the message empty and reports its reason in store.cause, so a
        // caller has to look at both.
        QVERIFY(o.message.isEmpty());
        QCOMPARE(o.store.cause, StoreCause::locked);
        c.unlock_all();
        QCOMPARE(read_settings(pc1).month_row(1).obsah1, QString());
    }

    void the_calendar_form_stores_a_valid_period_only()
    {
        PersonnelDataSet ds;
        Session s = ds.session();
        QVERIFY(create_minfo_rows(s, Period::of(3, 2024)).ok);
        const Settings original = read_settings(s);
        Settings edited = original;
        edited.month_row(5).obsah1 = "19";
        // The period and the months are judged apart: month 14 gets the period refused, yet the 19
        // working days of May are stored and store.ok() holds.
        auto r = store_calendar(s, original, edited, u"142026");
        QVERIFY(r.store.ok());
        QCOMPARE(r.period_refused, QString::fromUtf16(period_refusal));
        Settings now = read_settings(s);
        QCOMPARE(now.vo, QStringLiteral("032024"));
        QCOMPARE(now.month_row(5).obsah1, QStringLiteral("19"));

        // A blank in place of the leading zero is accepted, and " 42024" is stored as "042024".
        // Passing now twice leaves the period as the single change.
        r = store_calendar(s, now, now, u" 42024");
        QVERIFY(r.store.ok());
        QVERIFY(r.period_refused.isEmpty());
        QCOMPARE(read_settings(s).vo, QStringLiteral("042024"));
    }
    void the_calendar_form_does_not_write_back_a_stale_period()
    {
        PersonnelDataSet ds;
        Session pc1 = ds.session("PC1");
        Session pc2 = ds.session("PC2");
        QVERIFY(create_minfo_rows(pc1, Period::of(3, 2024)).ok);
        const Settings original = read_settings(pc1);
        set(pc2, "VO", "obsah1", "042024"); // a monthly closing on the other PC
        Settings edited = original;
        edited.month_row(5).obsah1 = "19";
        // The period handed over equals original.vo, 032024, so it counts as unchanged and is not
        // written over the 042024 that PC2 stored after the read.
        const auto r = store_calendar(pc1, original, edited, original.vo);
        QVERIFY(r.store.ok());
        QCOMPARE(read_settings(pc1).vo, QStringLiteral("042024"));
    }
};

QTEST_GUILESS_MAIN(TstSettingsStore)
#include "tst_settings_store.moc"
