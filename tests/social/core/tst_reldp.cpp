/*
 * Checks how the yearly pension insurance records in reldp are filled from the personnel data, the
 * archived months and the absences. The first slot prepares employees whose entry, leaving or
 * absences hit the edge cases, and fill_all then creates the records that the next tests read.
 * Later tests refill one record, turn another into a record of 2006 and rebuild the whole table
 * through naplneldp. They share one database and depend on the order in which they are declared.
 */
#include "platform/db/error.h"
#include "social/core/reldp.h"
#include "tests/social/social_tables.h"
#include "tests/support/fixture_company.h"

#include <QTest>

using kiv::db::Session;
using kiv::db::Value;
using kiv::decimal::Decimal;
using kiv::social::test::declare;
using kiv::social::test::num;
using kiv::testing::FixtureCompany;

namespace {

// The column name is put into the text because a parameter can stand for a value but not for a
// name. The employee number is bound.
Value field(Session& s, int cprac, const QString& name)
{
    return s.scalar(
        QStringLiteral("select %1 from reldp where cprac = ?").arg(name), { num(cprac) });
}

void set_kmen(Session& s, int cprac, const QString& name, const Value& v)
{
    s.exec(QStringLiteral("update kmen set %1 = ? where cprac = ?").arg(name), { v, num(cprac) });
}

// Stores one absence with its first and last day. The table decides the year it counts for:
// archdnp feeds the records of 2007, dnpold those of 2006.
void absence(Session& s, const QString& table, int cprac, const char* kind, QDate from, QDate to)
{
    s.exec(QStringLiteral("insert into %1 (cprac, typabs, datod, datdo) values (?, ?, ?, ?)")
               .arg(table),
        { num(cprac), QString::fromLatin1(kind), from, to });
}

// Works out the expected yearly total from the month rows, independently of the fill. There is no
// filter by month, so the table must hold months of a single year. An employee without rows gives
// zero, which is why the callers also check that the total is not zero.
Decimal sum_of(Session& s, const QString& table, const QString& column, int cprac)
{
    const kiv::db::ResultSet r = s.query(
        QStringLiteral("select %1 from %2 where cprac = ?").arg(column, table), { num(cprac) });
    // Added up as whole units, so that no rounding enters the expected value.
    std::int64_t units = 0;
    for (int i = 0; i < r.row_count(); ++i)
        units += r.value(i, column).number().units();
    return Decimal::from_units(units);
}

} // namespace

class TstReldp : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // December 2006 is archived to give the closed year its own data next to the two months of
        // 2007.
        company = std::make_unique<FixtureCompany>(&declare);
        company->archive_months(
            { QStringLiteral("122006"), QStringLiteral("012007"), QStringLiteral("022007") });
        Session s = company->session();
        // Clears the fixture's own absences, so that the periods checked later come from the rows
        // inserted below and no others.
        s.exec(QStringLiteral("delete from archdnp"));
        s.exec(QStringLiteral("delete from dnpold"));
        const FixtureCompany::Roles r;
        set_kmen(s, r.full_time, QStringLiteral("nastup"), QDate(2000, 1, 1));
        set_kmen(s, r.full_time, QStringLiteral("trv_mesto"), QStringLiteral("Hradec Králové 3"));
        set_kmen(s, r.full_time, QStringLiteral("prijmeni"), QStringLiteral("Novák,Ing."));
        // Adjacent periods merge; a gap starts the second period; a third one is left out.
        absence(s, "archdnp", r.full_time, "M", QDate(2007, 1, 21), QDate(2007, 2, 5));
        // Inserted after the period that follows it, so the fill has to go by date and not by the
        // order of the rows. January 10 to 20 and January 21 to February 5 become January 10 to
        // February 5.
        absence(s, "archdnp", r.full_time, "M", QDate(2007, 1, 10), QDate(2007, 1, 20));
        absence(s, "archdnp", r.full_time, "Z", QDate(2007, 3, 1), QDate(2007, 3, 10));
        absence(s, "archdnp", r.full_time, "M", QDate(2007, 6, 1), QDate(2007, 6, 10));
        // Lies between the two reported periods and appears in neither of them, so kind N does not
        // count as an excluded period. If it did, it would take the second place from March 1.
        absence(s, "archdnp", r.full_time, "N", QDate(2007, 2, 10), QDate(2007, 2, 12));
        // Overlapping periods merge into one.
        absence(s, "archdnp", r.with_concurrent, "M", QDate(2007, 3, 1), QDate(2007, 3, 20));
        absence(s, "archdnp", r.with_concurrent, "M", QDate(2007, 3, 10), QDate(2007, 3, 31));
        // Must show up in the record of 2006 and not in that of 2007, whose first period for this
        // employee starts on March 1.
        absence(s, "dnpold", r.with_concurrent, "M", QDate(2006, 12, 1), QDate(2006, 12, 31));
        // Entry after the end of 2007, for the record that has a year but no insured period.
        set_kmen(s, r.fixed_term, QStringLiteral("nastup"), QDate(2008, 1, 15));
        set_kmen(s, r.fixed_term, QStringLiteral("ukon_pv"), num(0));
        // Left before 2007 began, for the record that does not even get a year.
        set_kmen(s, r.left_staff, QStringLiteral("odchod"), QDate(2006, 3, 31));
        set_kmen(s, r.left_staff, QStringLiteral("ukon_pv"), num(1));
    }

    // Creates the records the following tests read, one for each employee, and counts the progress
    // texts. The percentage has two decimals and a comma: 1 of 12 is 8.333 and reads 8,33.
    void fill_all_with_progress()
    {
        Session s = company->session();
        QStringList texts;
        const int n = kiv::social::fill_all(
            s, true, 2007, QDate(2007, 6, 1), [&](const QString& t) { texts << t; });
        QCOMPARE(n, int(company->employees().size()));
        QCOMPARE(texts.size(), n);
        QCOMPARE(texts.last(), QStringLiteral("hotovo 100,00 %"));
        QCOMPARE(kiv::social::fill_progress_text(1, 12), QStringLiteral("hotovo 8,33 %"));
        QCOMPARE(s.scalar(QStringLiteral("select count(*) from reldp")).integer(), n);
    }

    // Follows one employee employed throughout 2007: the insured period covers the whole year, 365
    // days, although just two months are archived.
    void row_a_and_excluded_periods()
    {
        Session s = company->session();
        const FixtureCompany::Roles r;
        const int e = r.full_time;
        QCOMPARE(field(s, e, "yar").integer(), 2007);
        QCOMPARE(field(s, e, "typ").text(), QStringLiteral("01"));
        QCOMPARE(field(s, e, "sur").text(), QStringLiteral("Novák"));
        QCOMPARE(field(s, e, "tit").text(), QStringLiteral("Ing."));
        QCOMPARE(field(s, e, "pos").text(), QStringLiteral("Hradec Králové 3"));
        QCOMPARE(field(s, e, "coda").text(), QStringLiteral("0++"));
        QCOMPARE(field(s, e, "froa").date(), QDate(2007, 1, 1));
        QCOMPARE(field(s, e, "toa").date(), QDate(2007, 12, 31));
        QCOMPARE(field(s, e, "dina").integer(), 365);
        QCOMPARE(field(s, e, "inca").number(), sum_of(s, "archpvl", "spzaklad", e));
        QCOMPARE(field(s, e, "dexa").number(), sum_of(s, "archpvl", "dnpdny", e));
        // Without this, the total above would also match if both sides were zero.
        QVERIFY(!field(s, e, "inca").number().is_zero());
        QCOMPARE(field(s, e, "cod1").text(), QStringLiteral("M"));
        QCOMPARE(field(s, e, "fro1").date(), QDate(2007, 1, 10));
        QCOMPARE(field(s, e, "to1").date(), QDate(2007, 2, 5));
        // The absence was stored with kind Z and is reported under the code V.
        QCOMPARE(field(s, e, "cod2").text(), QStringLiteral("V"));
        QCOMPARE(field(s, e, "fro2").date(), QDate(2007, 3, 1));
        QCOMPARE(field(s, e, "to2").date(), QDate(2007, 3, 10));

        const int o = r.with_concurrent;
        QCOMPARE(field(s, o, "fro1").date(), QDate(2007, 3, 1));
        QCOMPARE(field(s, o, "to1").date(), QDate(2007, 3, 31));
        // The overlapping absences were merged into one, so the second period stays blank and its
        // date invalid.
        QCOMPARE(field(s, o, "cod2").text().trimmed(), QString());
        QVERIFY(!field(s, o, "fro2").date().isValid());
    }

    // An employee without insurance in the year still has a record, with the code blank and no
    // days. The year tells the cases apart: entry in 2008 leaves 2007 there, leaving in March 2006
    // gives 0. The code also depends on the kind of employment, as the last three checks show.
    void entry_after_year_and_left_earlier()
    {
        Session s = company->session();
        const FixtureCompany::Roles r;
        QCOMPARE(field(s, r.fixed_term, "yar").integer(), 2007);
        QCOMPARE(field(s, r.fixed_term, "coda").text().trimmed(), QString());
        QVERIFY(!field(s, r.fixed_term, "froa").date().isValid());
        QVERIFY(!field(s, r.fixed_term, "toa").date().isValid());
        QCOMPARE(field(s, r.fixed_term, "dina").integer(), 0);
        QCOMPARE(field(s, r.left_staff, "yar").integer(), 0);
        QCOMPARE(field(s, r.left_staff, "coda").text().trimmed(), QString());
        QCOMPARE(field(s, r.agreement_dpp, "coda").text().trimmed(), QString());
        QCOMPARE(field(s, r.agreement_dpc, "coda").text(), QStringLiteral("3++"));
        QCOMPARE(field(s, r.partner, "coda").text(), QStringLiteral("7++"));
    }

    // Some typed fields survive a new fill of the same year, among them the mark, the date dre and
    // a changed surname, while codb and m3a are emptied. The count at the end makes sure that the
    // refill has not added a second record.
    void refill_keeps_what_the_user_typed()
    {
        Session s = company->session();
        const int e = FixtureCompany::Roles().full_time;
        s.exec(QStringLiteral(
                   "update reldp set priznak = num(1), dre = ?, codc = 'X1', dara = num(7), "
                   "sur = 'Nováková', codb = '0++', m3a = 'X' where cprac = ?"),
            { QDate(2008, 1, 20), num(e) });
        kiv::social::fill_record(s, true, e, 2007, QDate(2008, 1, 20));
        QCOMPARE(field(s, e, "priznak").integer(), 1);
        QCOMPARE(field(s, e, "dre").date(), QDate(2008, 1, 20));
        QCOMPARE(field(s, e, "codc").text(), QStringLiteral("X1"));
        QCOMPARE(field(s, e, "dara").integer(), 7);
        QCOMPARE(field(s, e, "sur").text(), QStringLiteral("Nováková"));
        QCOMPARE(field(s, e, "codb").text().trimmed(), QString());
        QCOMPARE(field(s, e, "m3a").text().trimmed(), QString());
        QCOMPARE(s.scalar(QStringLiteral("select count(*) from reldp where cprac = ?"), { num(e) })
                     .integer(),
            1);
    }

    // A fill for 2006 has to take the months from pvlold and the absences from dnpold. The first
    // period proves the latter: December 1, 2006, not the March of archdnp.
    void closed_year_reads_the_previous_year_tables()
    {
        Session s = company->session();
        const int o = FixtureCompany::Roles().with_concurrent;
        kiv::social::fill_record(s, true, o, 2006, QDate(2007, 6, 1));
        QCOMPARE(field(s, o, "yar").integer(), 2006);
        QCOMPARE(field(s, o, "toa").date(), QDate(2006, 12, 31));
        QCOMPARE(field(s, o, "inca").number(), sum_of(s, "pvlold", "spzaklad", o));
        QVERIFY(!field(s, o, "inca").number().is_zero());
        QCOMPARE(field(s, o, "fro1").date(), QDate(2006, 12, 1));
        // 2005 lies before the previous year and is refused. The two calls after it are for 2006,
        // which worked above, but with the second argument false.
        QVERIFY_THROWS_EXCEPTION(
            kiv::db::DbError, kiv::social::fill_record(s, true, o, 2005, QDate(2007, 6, 1)));
        QVERIFY_THROWS_EXCEPTION(
            kiv::db::DbError, kiv::social::fill_record(s, false, o, 2006, QDate(2007, 6, 1)));
        QVERIFY_THROWS_EXCEPTION(
            kiv::db::DbError, kiv::social::fill_all(s, false, 2006, QDate(2007, 6, 1)));
    }

    // Unlike the refill of one employee, the year closing keeps neither the mark nor the typed
    // surname and codc: they are set on all the records first and must be gone afterwards.
    void year_closing_rebuilds_every_record()
    {
        Session s = company->session();
        const int e = FixtureCompany::Roles().full_time;
        s.exec(QStringLiteral("update reldp set priznak = num(1), sur = 'X', codc = 'X1'"));
        const int n = kiv::social::naplneldp(s, true, 2007, QDate(2007, 12, 31));
        QCOMPARE(s.scalar(QStringLiteral("select count(*) from reldp")).integer(), n);
        QCOMPARE(
            s.scalar(QStringLiteral("select count(*) from reldp where priznak <> 0")).integer(), 0);
        QCOMPARE(field(s, e, "sur").text(), QStringLiteral("Novák"));
        QCOMPARE(field(s, e, "codc").text().trimmed(), QString());
        QCOMPARE(field(s, e, "inca").number(), sum_of(s, "archpvl", "spzaklad", e));
    }

    // The district office is the employer's: its code typed on the records before and its name
    // in the settings reach every rebuilt record, so that the export takes them.
    void year_closing_keeps_the_district_office_data()
    {
        // The first two columns go in, the last two must come out. The name is trimmed, and a code
        // is kept when it is 123 but dropped when it is 12. An empty setting gives an empty name.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("settings");
        QTest::addColumn<QString>("kossz");
        QTest::addColumn<QString>("possz");
        QTest::newRow("both") << "123"
                              << " Praha 4 "
                              << "123"
                              << "Praha 4";
        QTest::newRow("no code typed") << ""
                                       << "Praha 4"
                                       << ""
                                       << "Praha 4";
        QTest::newRow("a code that is none") << "12"
                                             << ""
                                             << ""
                                             << "";
    }
    void year_closing_keeps_the_district_office()
    {
        QFETCH(QString, typed);
        QFETCH(QString, settings);
        QFETCH(QString, kossz);
        QFETCH(QString, possz);
        Session s = company->session();
        // Makes sure there are records to carry the typed code, whichever data row or test ran
        // before.
        kiv::social::fill_all(s, true, 2007, QDate(2007, 12, 31));
        // The old name on the records differs from the settings in every data row, so it shows if
        // the rebuild takes the name from the wrong place.
        s.exec(QStringLiteral("update reldp set kossz = ?, possz = 'staré'"), { typed });
        s.exec(QStringLiteral("update minfo set text5 = ? where trim(klic) = 'P1'"), { settings });
        kiv::social::naplneldp(s, true, 2007, QDate(2007, 12, 31));
        // The next check counts the records that differ, and an empty table would pass it with 0.
        QVERIFY(s.scalar(QStringLiteral("select count(*) from reldp")).integer() > 0);
        // Null and blank are brought to the same empty text first. Comparing a null directly would
        // be neither true nor false, and such a record would escape the count.
        QCOMPARE(s.scalar(QStringLiteral("select count(*) from reldp where coalesce(trim(kossz), "
                                         "'') <> ? or coalesce(trim(possz), '') <> ?"),
                      { kossz, possz })
                     .integer(),
            0);
    }

private:
    // Created once by the first slot. The tests open their own sessions on it, so a change made in
    // one is there for the next.
    std::unique_ptr<FixtureCompany> company;
};

QTEST_GUILESS_MAIN(TstReldp)
#include "tst_reldp.moc"
