// The real closing over the fixture company to its end: the wage recap, the instalments and the
// move to the next period with its averages, archives and survey, compared field by field with
// the expected data set; and the rules of these steps on their own.
#include "closing/core/archives.h"
#include "closing/core/closing_run.h"
#include "closing/core/closing_tables.h"
#include "closing/core/countable.h"
#include "closing/core/instalments.h"
#include "closing/core/next_period.h"
#include "closing/core/wage_recap.h"
#include "tests/closing/core/closing_fixture.h"
#include "tests/support/fixture_company.h"
#include "tests/support/scripted_message_port.h"

#include <QFile>
#include <QTest>

using namespace closing_fixture;
using kiv::closing::CalendarDays;
using kiv::personnel::CompanySnapshot;
using kiv::closing::ExcludingAbsence;
using kiv::closing::Instalment;
using kiv::common::MessageAnswer;
using kiv::decimal::Decimal;
using kiv::testing::FixtureCompany;

namespace {

// The parse result is dereferenced without a test, so the text has to be a valid decimal. Literals
// such as "148.81" stay exact, which a double would not.
Decimal d(const char* text)
{
    return *Decimal::parse(QString::fromLatin1(text));
}

// The fixture company, computed once for all tests.
FixtureCompany& template_company()
{
    // Built on the first call and kept to the end of the program. Building it is the costly part;
    // the tests then work on file copies of it.
    static FixtureCompany company { &kiv::closing::add_archive_tables };
    return company;
}

// A copy of the fixture company's data set in a data folder of its own, the backup folder
// beside it.
struct Company
{
    // Shared by all tests, so it is only read from here: the roles, the list of employees with
    // payslips and the data file. Changes belong in the copy under set.
    FixtureCompany& company = template_company();
    DataSet set;

    // QFile::copy does not overwrite, so the new data folder must not hold a data file yet. A
    // failed copy ends the whole program, because every later comparison would run on missing
    // data.
    Company()
    {
        if (!QFile::copy(company.data_file(), set.kiv_file()))
            qFatal("fixture company not copied");
    }
    Session session() { return set.session(QStringLiteral("PC1"), 2000); }
    // The session used for archiving ends with this function. The tests therefore archive their
    // months first and open their own session afterwards.
    void archive_months(const QStringList& periods)
    {
        Session s = session();
        FixtureCompany::archive_months(s, periods);
    }
};

// Queues the four answers of a closing that goes through, in the order the boxes appear, and runs
// it. An answer the caller has queued before stands ahead of these four; the refused second
// closing of May relies on that. The employer's name given here is the one the survey test expects
// to find in its row.
kiv::closing::ClosingOutcome close_for_real(Session& s, kiv::testing::ScriptedMessagePort& port)
{
    port.answer(MessageAnswer::yes) // "Opravdu provést uzávěrku ?"
        .answer(MessageAnswer::ok) // the backup
        .answer(MessageAnswer::yes) // "Chcete pokračovat?"
        .answer(MessageAnswer::ok); // "Uzávěrka proběhla."
    kiv::closing::ClosingRequest r;
    r.kind = kiv::closing::ClosingKind::real;
    r.gloprkiv = true;
    r.employer = QStringLiteral("Strojírna Hradec s.r.o.");
    return kiv::closing::vypocet(s, port, r);
}

// Only the period in the snapshot is replaced, and minfo stays as it is. A test can so ask for the
// averages of several periods in one session without running a closing in between.
CompanySnapshot snapshot_for(Session& s, const QString& vyub)
{
    CompanySnapshot snapshot = kiv::personnel::nastav(s);
    snapshot.vyub = vyub;
    return snapshot;
}

// The rows of one table with the fields given, in the order given, as "table: a|b|c".
QStringList rows(Session& s, const QString& table, const QString& fields, const QString& order)
{
    // A table without rows still gives one line, "table: (empty)". Callers may therefore take
    // first() of the result, and an emptied table shows up in the expected data set instead of
    // vanishing from it.
    QStringList out;
    // Table, fields and order are pasted into the statement unescaped, so they must be fixed texts
    // from the tests. The order has to be unambiguous, since the result is compared line by line.
    const kiv::db::ResultSet rs
        = s.query(QStringLiteral("select %1 from %2 order by %3").arg(fields, table, order));
    for (int r = 0; r < rs.row_count(); ++r) {
        QStringList cells;
        // Text is taken as it stands and every other kind through debug_text, so that numbers,
        // dates and nulls can share one line with it.
        for (int c = 0; c < rs.column_count(); ++c)
            cells << (rs.value(r, c).kind() == Value::Kind::text ? rs.value(r, c).text()
                                                                 : rs.value(r, c).debug_text());
        out << table + QStringLiteral(": ") + cells.join(u'|');
    }
    if (out.isEmpty())
        out << table + QStringLiteral(": (empty)");
    return out;
}

// What the closing leaves: the archives, the master's fields it writes, the deductions, the
// period, the recap and the emptied or zeroed tables.
QStringList closed_state(Session& s)
{
    QStringList out;
    // Only the first minfo row is kept, the one whose obsah1 holds the period.
    out << rows(s, "minfo", "klic, obsah1", "_recno").first();
    // The order is by cprac here, while the other tables go by _recno and so also show the order
    // in which the closing wrote their rows.
    out << rows(s, "kmen",
        "cprac, dovcer, celkemph, zalhv, doplhv, prizhv, premielz, nahrdob, prumold, prunahpz, "
        "vymzold, prudnpz, hod_end, zalmes, doba_c, praxe",
        "cprac");
    out << rows(s, "ptrv", "cprac, typsr, datod, mes, zbyvapu", "_recno");
    out << rows(s, "archpvl", "cprac, vo, zakld, danzakl, pojisoc, prodnp, doplat", "_recno");
    out << rows(s, "archcpp", "cprac, typpp, vo, zakkcs, prach, hod_end, spzaklad", "_recno");
    out << rows(s, "archabs", "cprac, typabs, datod, datdo, kcsabs, prizlik", "_recno");
    out << rows(s, "archdnp", "cprac, typabs, datod, datdo, kcsabs, prizlik", "_recno");
    out << rows(s, "cprap",
        "cprac, typpp, strd, prizakt, zakkcs, prach, odprdny, danzakl, spzaklad, sppojist, "
        "hod_end, dppod, dppdo",
        "_recno");
    out << rows(s, "pvl", "cprac", "_recno");
    out << rows(s, "pabs", "cprac", "_recno");
    QStringList recap;
    // The field names are made from the closing's own column list, 6 becoming p6. A column added
    // to that list changes the expected data set too.
    for (int c : kiv::closing::pomocny_columns())
        recap << QStringLiteral("p%1").arg(c);
    out << rows(s, "pomocny", recap.join(u", "), "_recno");
    out << rows(s, "kivuce", "strd", "_recno");
    out << rows(s, "mp", "osobc", "_recno");
    return out;
}

// The expected data set of the May closing; KIV_WRITE_GOLDEN=1 writes it anew from a run (to
// be read through before it is committed).
QString golden_file()
{
    // The folder is fixed when the test is compiled, so reading and rewriting reach the same file
    // whatever the working directory is.
    return QStringLiteral(KIV_TEST_SOURCE_DIR "/golden_may_closing.txt");
}

} // namespace

// Qt Test calls each private slot as a test, and a slot ending in _data first fills the rows for
// the slot of the same name. Tests that touch the database make their own Company or DataSet, so
// none depends on what another has changed.
class TstNextPeriod : public QObject
{
    Q_OBJECT

private slots:
    // --- the rules of the steps on their own -------------------------------------------------

    void service_length_data()
    {
        // Service length is one number, years times 1000 plus days: 2350 is 2 years and 350 days.
        QTest::addColumn<qint64>("doba_c");
        QTest::addColumn<QDate>("nastup");
        QTest::addColumn<QDate>("first");
        QTest::addColumn<qint64>("after");
        const QDate june(2007, 6, 1), feb_leap(2008, 2, 1), feb(2007, 2, 1);
        // From June 11th to 30th are 20 days. 350 + 20 = 370, which is 365 for one more year and 5
        // days over: 3005.
        QTest::newRow("joined on the 11th of a 30-day month, carried into a year")
            << qint64(2350) << QDate(2007, 6, 11) << june << qint64(3005);
        QTest::newRow("a whole month, no carry")
            << qint64(2100) << QDate(2005, 1, 1) << june << qint64(2130);
        // Nobody is credited for days before joining: with July 1st as the joining date June adds
        // 0 days, and the number does not go down either.
        QTest::newRow("joined after the month")
            << qint64(2100) << QDate(2007, 7, 1) << june << qint64(2100);
        QTest::newRow("no joining date: the whole month")
            << qint64(0) << QDate() << june << qint64(30);
        // 336 + 29 = 365 days. In a month of 29 days the year counts 366, so nothing is carried
        // and the result is 1365.
        QTest::newRow("leap February, 365 days stay")
            << qint64(1336) << QDate() << feb_leap << qint64(1365);
        // 337 + 29 = 366 fills the leap year exactly and leaves 0 days: 2000.
        QTest::newRow("leap February, 366 carried")
            << qint64(1337) << QDate() << feb_leap << qint64(2000);
        // The same 337 days with only 28 added make 365, a full common year. Start and result
        // match the row above, but the limit that was reached is another one.
        QTest::newRow("February, 365 carried") << qint64(1337) << QDate() << feb << qint64(2000);
    }
    void service_length()
    {
        QFETCH(qint64, doba_c);
        QFETCH(QDate, nastup);
        QFETCH(QDate, first);
        QFETCH(qint64, after);
        const QDate last(first.year(), first.month(), first.daysInMonth());
        // The two rules are chained as one result: first the days employed inside the month, then
        // their addition. The length of the month is passed as well, as its 29 days are what tells
        // a leap February apart.
        QCOMPARE(kiv::closing::service_length_after(
                     doba_c, kiv::closing::employed_days(nastup, first, last), last.day()),
            after);
    }

    // Practice is years times 100 plus months. 511 is 5 years and 11 months, and one month more
    // makes 6 years, 600. 512 already holds 12 months, so the thirteenth gives 6 years and 1
    // month, 601.
    void practice()
    {
        QCOMPARE(kiv::closing::practice_after(511), qint64(600));
        QCOMPARE(kiv::closing::practice_after(512), qint64(601));
        QCOMPARE(kiv::closing::practice_after(0), qint64(1));
        // Ten years and ten months: the years may take two digits, and below twelve months nothing
        // is carried.
        QCOMPARE(kiv::closing::practice_after(1010), qint64(1011));
    }

    void instalments_data()
    {
        QTest::addColumn<QList<int>>("sequence"); // mes, zbyvapu, then after each closing
        QTest::newRow("running") << QList<int> { 100, 500, 100, 400 };
        // 150 - 100 leaves 50, less than a full instalment, so the month amount drops to 50 as
        // well. The next closing takes that 50 and both fields end at 0.
        QTest::newRow("last instalment, then ended") << QList<int> { 100, 150, 50, 50, 0, 0 };
        // After the first closing the balance of 100 equals the month amount, which therefore
        // stays whole. Only a smaller balance lowers it.
        QTest::newRow("twice the month amount") << QList<int> { 100, 200, 100, 100, 0, 0 };
        // With nothing left to pay the month amount is cleared too, or the deduction would go on
        // without a debt.
        QTest::newRow("no balance") << QList<int> { 80, 0, 0, 0 };
        // A balance below zero is set to 0 and the deduction ended; subtracting again would only
        // take it to -150.
        QTest::newRow("negative balance") << QList<int> { 100, -50, 0, 0 };
    }
    void instalments()
    {
        QFETCH(QList<int>, sequence);
        Instalment now { Decimal(sequence[0]), Decimal(sequence[1]) };
        // Each result is the input of the next round, so a longer sequence stands for several
        // closings in a row. Numbers are read in pairs, the first pair being the start.
        for (int i = 2; i + 1 < sequence.size(); i += 2) {
            now = kiv::closing::paid_down(now);
            QCOMPARE(now.mes, Decimal(sequence[i]));
            QCOMPARE(now.zbyvapu, Decimal(sequence[i + 1]));
        }
    }

    // The limits are checked on the rounded quotient, and the two functions report them
    // differently: the hourly average falls back to zero, the daily base gives no value at all.
    // Zero hours or zero days are no error for either and give zero.
    void averages_and_their_limits()
    {
        QCOMPARE(kiv::closing::hourly_average(d("25000"), d("168")), d("148.81"));
        // 160000 / 160 = 1000, the first hourly average over the limit; the next line has the
        // highest that is still kept, 999.99.
        QCOMPARE(kiv::closing::hourly_average(d("160000"), d("160")), Decimal());
        QCOMPARE(kiv::closing::hourly_average(d("159998.40"), d("160")), d("999.99"));
        // The exact quotient is below 1000, but rounded to two places it is 1000.00, so it has to
        // be refused like 1000 itself.
        QCOMPARE(kiv::closing::hourly_average(d("159999.20"), d("160")), Decimal()); // 999.995
        QCOMPARE(kiv::closing::hourly_average(d("100"), Decimal()), Decimal());
        QCOMPARE(kiv::closing::daily_base(d("70000"), d("91")), std::optional(d("769.23")));
        // 910000 / 91 = 10000 is too large. The empty optional keeps this case apart from a base
        // that really is 0, as in the two lines that follow.
        QCOMPARE(kiv::closing::daily_base(d("910000"), d("91")), std::optional<Decimal>());
        QCOMPARE(kiv::closing::daily_base(d("70000"), Decimal()), std::optional(Decimal()));
        QCOMPARE(kiv::closing::daily_base(Decimal(), d("91")), std::optional(Decimal()));
        // Halves away from zero, exactly: 1 / 8 = 0.125.
        QCOMPARE(kiv::closing::divided(d("1"), d("8"), 2), d("0.13"));
        QCOMPARE(kiv::closing::divided(d("-1"), d("8"), 2), d("-0.13"));
    }

    void calendar_days_data()
    {
        // Each row starts from the days of its month and names what is taken off. The expected
        // number in the last column is the month's length less those days.
        QTest::addColumn<QString>("vo");
        QTest::addColumn<QDate>("nastup");
        QTest::addColumn<QString>("neplvol");
        QTest::addColumn<QString>("denuvaz");
        QTest::addColumn<QString>("typabs");
        QTest::addColumn<QDate>("datod");
        QTest::addColumn<QDate>("datdo");
        QTest::addColumn<QString>("prizlik");
        QTest::addColumn<int>("kldny");
        const QDate long_ago(2000, 1, 1);
        QTest::newRow("a plain month") << "052007" << long_ago << "0"
                                       << "8"
                                       << "" << QDate() << QDate() << "" << 31;
        // 16 hours at 8 a day are 2 whole days: 31 - 2 = 29.
        QTest::newRow("16 hours of unpaid leave, 8 a day") << "052007" << long_ago << "16"
                                                           << "8"
                                                           << "" << QDate() << QDate() << "" << 29;
        // 7 hours do not fill a day of 8, and part of a day takes nothing off.
        QTest::newRow("7 hours of unpaid leave") << "052007" << long_ago << "7"
                                                 << "8"
                                                 << "" << QDate() << QDate() << "" << 31;
        // May 11th to 31st, both ends counted, are 21 days.
        QTest::newRow("joined on the 11th") << "052007" << QDate(2007, 5, 11) << "0"
                                            << "8"
                                            << "" << QDate() << QDate() << "" << 21;
        QTest::newRow("joined on the 11th, a closed month's row")
            << "042007" << QDate(2007, 4, 11) << "0"
            << "8"
            << "" << QDate() << QDate() << "" << 20;
        // The 10th to the 14th are 5 days with both ends counted: 31 - 5 = 26.
        QTest::newRow("liquidated sickness inside the month")
            << "052007" << long_ago << "0"
            << "8"
            << "N" << QDate(2007, 5, 10) << QDate(2007, 5, 14) << "A" << 26;
        // The same 5 days with an empty prizlik take nothing off, as the absence ends inside the
        // month.
        QTest::newRow("unliquidated sickness ending inside: not excluded")
            << "052007" << long_ago << "0"
            << "8"
            << "N" << QDate(2007, 5, 10) << QDate(2007, 5, 14) << "" << 31;
        // An empty prizlik does not help when the absence runs over the month end. May 25th to
        // 31st are 7 days: 31 - 7 = 24; the days in June are not counted here.
        QTest::newRow("unliquidated sickness past the month end")
            << "052007" << long_ago << "0"
            << "8"
            << "N" << QDate(2007, 5, 25) << QDate(2007, 6, 5) << "" << 24;
        // February 20th to 28th are 9 days: 28 - 9 = 19. The month end must come from the real
        // calendar, and the days in March are cut off.
        QTest::newRow("February of a common year")
            << "022007" << long_ago << "0"
            << "8"
            << "U" << QDate(2007, 2, 20) << QDate(2007, 3, 5) << "A" << 19;
        QTest::newRow("holiday excludes nothing")
            << "052007" << long_ago << "0"
            << "8"
            << "D" << QDate(2007, 5, 10) << QDate(2007, 5, 14) << "A" << 31;
        // The five days in May are not taken off here, although the absence is marked A: its
        // beginning lies outside the row's month.
        QTest::newRow("an absence begun in the month before")
            << "052007" << long_ago << "0"
            << "8"
            << "N" << QDate(2007, 4, 25) << QDate(2007, 5, 5) << "A" << 31;
    }
    void calendar_days()
    {
        QFETCH(QString, vo);
        QFETCH(QDate, nastup);
        QFETCH(QString, neplvol);
        QFETCH(QString, denuvaz);
        QFETCH(QString, typabs);
        QFETCH(QDate, datod);
        QFETCH(QDate, datdo);
        QFETCH(QString, prizlik);
        QFETCH(int, kldny);
        CalendarDays row;
        row.vo = vo;
        row.cprac = 7;
        row.nastup = nastup;
        row.neplvol = *Decimal::parse(neplvol);
        row.denuvaz = *Decimal::parse(denuvaz);
        std::vector<CalendarDays> rows { row };
        std::vector<ExcludingAbsence> absences;
        // An empty typabs stands for a row without absences, and its invalid dates are then never
        // used.
        if (!typabs.isEmpty()) {
            absences.push_back({ 7, typabs, datod, datdo, prizlik });
            // This one is always marked A and has the same dates, so the expected days would come
            // out too low if absences were not matched by cprac.
            absences.push_back({ 8, typabs, datod, datdo, QStringLiteral("A") }); // another's
        }
        kiv::closing::v1(rows, absences);
        QCOMPARE(rows.front().kldny, kldny);
    }

    // --- the averages over the fixture company -----------------------------------------------

    void half_year_bonus_counts_once_in_the_quarter()
    {
        Company c;
        c.archive_months({ "042007", "052007" });
        Session s = c.session();
        const int who = c.company.roles.full_time;
        // An employee missing from the result gives -1, a sum no real earnings have, so that his
        // absence is not taken for earnings of zero.
        const auto earnings = [&](const QString& vyub) {
            for (const auto& e : kiv::closing::tlac4_1(s, snapshot_for(s, vyub)))
                if (e.cprac == who)
                    return e.a;
            return Decimal(-1);
        };
        const Decimal without = earnings("062007");
        // A bonus of 3000 paid with May's wage: at the June closing the May row leaves it out,
        // and the quarter takes its half from the master once the May closing put it there.
        const Value bonus(Decimal(3000));
        // The bonus goes into premielz and zakld alike, as it would on a real payslip. Earnings
        // that leave it out must subtract the 3000 again and end where they were.
        s.exec("update archpvl set premielz = ?, zakld = zakld + ? where vo = '052007' and "
               "cprac = ?",
            { bonus, bonus, Decimal(who) });
        QCOMPARE(earnings("062007"), without);
        s.exec("update kmen set premielz = ? where cprac = ?", { bonus, Decimal(who) });
        // Half of the master's 3000, so 1500, and once only: the May row must go on leaving the
        // bonus out.
        QCOMPARE(earnings("062007"), without + Decimal(1500));
    }

    void quarter_end_adds_the_shares_of_profit_and_bonus()
    {
        Company c;
        Session s = c.session();
        const int who = c.company.roles.full_time;
        const auto earnings = [&](const QString& vyub) {
            for (const auto& e : kiv::closing::tlac4_1(s, snapshot_for(s, vyub)))
                if (e.cprac == who)
                    return e.a;
            return Decimal(-1);
        };
        const Decimal march = earnings("032007");
        const Decimal april = earnings("042007");
        QCOMPARE(march, april); // no archived months: only the open month counts
        s.exec("update kmen set zalhv = ?, doplhv = ?, premielz = ? where cprac = ?",
            { n(4000), n(802), n(1001), Decimal(who) });
        // A quarter of 4000 is 1000 and a quarter of 802 is 200.50; of premielz it is half, 1001 /
        // 2 = 500.50. The odd amounts show that the shares are not rounded to whole crowns.
        QCOMPARE(earnings("032007"), march + d("1000") + d("200.50") + d("500.50"));
        // April ends no quarter, so the same three fields in the master must not change its
        // earnings.
        QCOMPARE(earnings("042007"), april);
    }

    void new_employee_keeps_his_daily_base_at_the_next_closing()
    {
        Company c;
        c.archive_months({ "042007" });
        Session s = c.session();
        const int who = c.company.roles.full_time;
        s.exec("update kmen set nastup = ? where cprac = ?", { QDate(2007, 4, 11), Decimal(who) });
        // The -1 stays if a month has no row at all, and the comparison below then fails.
        int april = -1, may = -1;
        for (const CalendarDays& row :
            kiv::closing::calendar_days(s, snapshot_for(s, "052007"), "062006"))
            if (row.cprac == who)
                (row.vo == u"042007" ? april : may) = row.kldny;
        QCOMPARE(april, 20); // April 11th to 30th
        // The joining date shortens only the month it falls in. If April's loss were applied to
        // May again, the daily base would come out too high.
        QCOMPARE(may, 31);
    }

    void twelve_month_window()
    {
        Company c;
        c.archive_months({ "052006", "062006", "122006", "042007" });
        Session s = c.session();
        const int who = c.company.roles.full_time;
        // The open payslip's amount serves as the unit, as the archived months are expected to
        // carry the same one. The sums below thus tell how many months were counted.
        const Decimal prodnp
            = s.scalar("select prodnp from pvl where cprac = ?", { Decimal(who) }).number();
        // With a zero here every multiple would be equal and the checks on the window would prove
        // nothing.
        QVERIFY(!prodnp.is_zero());
        const auto window = [&](const QString& vyub) {
            const auto w = kiv::closing::tlac4_2(s, snapshot_for(s, vyub));
            for (const auto& row : w.rows)
                if (row.cprac == who)
                    return std::pair(w.od_mesice, row.prodnp);
            return std::pair(w.od_mesice, Decimal(-1));
        };
        // May: June to December of last year, January to April archived, May open.
        QCOMPARE(window("052007"), std::pair(QStringLiteral("062006"), prodnp * Decimal(4)));
        // December: this year alone.
        QCOMPARE(window("122007"), std::pair(QStringLiteral("122007"), prodnp * Decimal(2)));
        // The days of the previous year's months come from June on; May 2006 counts nothing.
        int rows_2006 = 0;
        for (const CalendarDays& row :
            kiv::closing::calendar_days(s, snapshot_for(s, "052007"), "062006"))
            if (row.cprac == who && row.vo.endsWith(u"2006"))
                ++rows_2006;
        // June and December 2006; a third would mean that May 2006 had slipped in.
        QCOMPARE(rows_2006, 2);
    }

    // --- the steps inside the closing ------------------------------------------------------

    void instalments_only_of_deductions_in_force()
    {
        Company c;
        Session s = c.session();
        const auto& roles = c.company.roles;
        // The social-fund loan starts after May; the damages carry a negative month amount.
        s.exec(
            "update ptrv set datod = '072007' where cprac = ?", { Decimal(roles.part_time_fixed) });
        s.exec("update ptrv set mes = ? where cprac = ?", { n(-600), Decimal(roles.second_main) });
        kiv::testing::ScriptedMessagePort port;
        QVERIFY(close_for_real(s, port).closed);
        // Only the first row found is read, so an employee needs exactly one deduction of the kind
        // asked for.
        const auto deduction = [&](int cprac, const char* kind) {
            const auto rs = s.query("select mes, zbyvapu from ptrv where cprac = ? and typsr = ?",
                { Decimal(cprac), QString::fromLatin1(kind) });
            return QStringList { rs.value(0, 0).debug_text(), rs.value(0, 1).debug_text() };
        };
        QCOMPARE(deduction(roles.fixed_term, "E"), QStringList({ "2000", "13000" }));
        // Not yet in force in May, so neither the balance nor the month amount moves.
        QCOMPARE(deduction(roles.part_time_fixed, "F"), QStringList({ "800", "4000" }));
        // Subtracting -600 would raise the debt to 2400; the row has to stay as it was.
        QCOMPARE(deduction(roles.second_main, "N"), QStringList({ "-600", "1800" }));
        // The rule for a single instalment would clear a month amount whose balance is 0. This
        // deduction keeps its 1000, so the step has to pass over it before that rule is applied.
        QCOMPARE(deduction(roles.full_time, "P"), QStringList({ "1000", "0" }));
    }

    void payslip_without_hours_counts_once_in_the_recap()
    {
        Company c;
        Session s = c.session();
        const auto who = Decimal(c.company.roles.full_time);
        const auto before = kiv::closing::wage_recap(s);
        // A second main part in another centre, and a payslip that shows no hours.
        s.exec("update pvl set odpr = 0 where cprac = ?", { who });
        // The employee now has two active parts in two centres. A payslip matched to each of them
        // would enter the totals twice.
        insert(s, "cprap",
            { { "cprac", Value(who) }, { "typpp", "A1" }, { "strd", "S2" }, { "prizakt", "A" },
                { "clen", "N" } });
        s.exec("update cprap set clen = 'N' where cprac = ?", { who });
        const auto after = kiv::closing::wage_recap(s);
        // These totals must not move, whatever the number of parts and with no hours to divide the
        // payslip by.
        for (int column : { 8, 12, 17, 21, 23, 30, 32, 33, 44 })
            QCOMPARE(after.at(column), before.at(column));
        // Guards the loop above: equal totals would mean little if they were all zero.
        QVERIFY(!after.at(30).is_zero());
    }

    void recap_centres_complete_the_employers_social_insurance()
    {
        DataSet set;
        set.create_settings("052007");
        Session s = set.session();
        // Two employees, each alone in a centre, with bases of 101 and 100 chosen so that rounding
        // by centre and rounding the whole give different results.
        for (int cprac : { 1, 2 }) {
            employee(s, cprac, "A", "B", 1, 0, { { "kateg", n(1) } });
            payslip(s, cprac, 1000,
                { { "spzaklad", n(cprac == 1 ? 101 : 100) }, { "odpr", n(160) }, { "clen", "N" } });
            part(s, cprac, "A0", true,
                { { "strd", cprac == 1 ? "01" : "02" }, { "clen", "N" }, { "prach", n(160) },
                    { "zakkcs", n(1000) } });
        }
        const auto recap = kiv::closing::wage_recap(s);
        QCOMPARE(recap.at(44), Decimal(201));
        // 101 * 26 % = 26.26 gives 26 for centre 01, and 201 * 26 % = 52.26 becomes 53 for the
        // employer. Centre 02 takes the remaining 27, not the 26 its own base would give, so that
        // the centres add up to the whole.
        QCOMPARE(recap.at(31), Decimal(53)); // 26 of centre 01, then 201 * 26 % rounded up
        QCOMPARE(recap.at(6), Decimal(2000));
        // The mark has to be set on the payslip and on its part, since the recap draws on both.
        s.exec("update pvl set clen = 'A' where cprac = ?", { Decimal(2) });
        s.exec("update cprap set clen = 'A' where cprac = ?", { Decimal(2) });
        const auto partner_left_out = kiv::closing::wage_recap(s);
        QCOMPARE(partner_left_out.at(44), Decimal(101));
        // 101 * 26 % = 26.26. One centre is left and keeps its own 26; rounding the whole up would
        // have made it 27.
        QCOMPARE(partner_left_out.at(31), Decimal(26)); // the centre's own 26 %
    }

    void substitute_periods_and_the_half_year_bonus_data()
    {
        QTest::addColumn<QString>("period");
        QTest::addColumn<bool>("bonus_month");
        QTest::newRow("May keeps the bonus") << "052007" << true;
        QTest::newRow("June leaves it") << "062007" << false;
    }
    void substitute_periods_and_the_half_year_bonus()
    {
        QFETCH(QString, period);
        QFETCH(bool, bonus_month);
        Company c;
        Session s = c.session();
        const auto& roles = c.company.roles;
        // The period is moved directly in minfo, so one set of data can be closed as May and as
        // June.
        s.exec("update minfo set obsah1 = ? where klic = 'VO'", { period });
        // The sickness runs on to June 10th; the care becomes parental allowance.
        s.exec("update pabs set datdo = ? where cprac = ?",
            { QDate(2007, 6, 10), Decimal(roles.with_concurrent) });
        s.exec("update pabs set typabs = 'P' where cprac = ?", { Decimal(roles.part_time) });
        s.exec(
            "update pvl set premielz = ? where cprac = ?", { n(2000), Decimal(roles.full_time) });
        // Both get an old 500 in the master, but only full_time has a payslip bonus. This
        // separates a bonus carried over from one that is cleared.
        s.exec("update kmen set premielz = ? where cprac in (?, ?)",
            { n(500), Decimal(roles.not_computed), Decimal(roles.full_time) });
        kiv::testing::ScriptedMessagePort port;
        QVERIFY(close_for_real(s, port).closed);
        // The days inside the closed month only: 21st to 31st May, or 1st to 10th June.
        QCOMPARE(kmen_value(s, roles.with_concurrent, "nahrdob").debug_text(),
            bonus_month ? "11" : "10");
        // As care, this absence counts 3 days in the May closing; as type P it must count none.
        QCOMPARE(kmen_value(s, roles.part_time, "nahrdob").debug_text(), "0");
        // In May the payslip's 2000 replaces the old 500. In June the master's value stays,
        // although the payslip again shows 2000.
        QCOMPARE(
            kmen_value(s, roles.full_time, "premielz").debug_text(), bonus_month ? "2000" : "500");
        // Without a payslip there is no bonus to carry over, so May clears the old 500 instead of
        // leaving it for the next quarter.
        QCOMPARE(
            kmen_value(s, roles.not_computed, "premielz").debug_text(), bonus_month ? "0" : "500");
    }

    // The part letter is read as the payslip reads it: its first letter, in capitals.
    void substitute_periods_read_the_part_letter_in_capitals_data()
    {
        QTest::addColumn<QString>("typrp");
        QTest::addColumn<QString>("days");
        QTest::newRow("a") << "a" << "11";
        // The blank in front is skipped, so the first letter is meant and not the first character.
        QTest::newRow(" A") << " A" << "11";
        QTest::newRow("A1") << "A1" << "11";
        // A small b is read as B, another part than the main one: no substitute days, and the
        // absence is not archived either.
        QTest::newRow("b") << "b" << "0";
    }
    void substitute_periods_read_the_part_letter_in_capitals()
    {
        QFETCH(QString, typrp);
        QFETCH(QString, days);
        Company c;
        Session s = c.session();
        const auto& roles = c.company.roles;
        s.exec(
            "update pabs set typrp = ? where cprac = ?", { typrp, Decimal(roles.with_concurrent) });
        kiv::testing::ScriptedMessagePort port;
        QVERIFY(close_for_real(s, port).closed);
        QCOMPARE(kmen_value(s, roles.with_concurrent, "nahrdob").debug_text(), days);
        // Archiving must read the letter the same way as the count of days, or an absence could be
        // counted and then lost.
        QCOMPARE(s.scalar("select count(*) from archabs where cprac = ?",
                      { Decimal(roles.with_concurrent) })
                     .integer(),
            days == u"0" ? 0 : 1);
    }

    void survey_at_a_quarter_end()
    {
        Company c;
        Session s = c.session();
        const auto& roles = c.company.roles;
        s.exec("update minfo set obsah1 = '032007', kod1 = 'A' where klic = 'VO'");
        // The payslips must belong to the month being closed, so they move to March together with
        // the period.
        s.exec("update pvl set vo = '032007'");
        // An earlier survey's rows: the month must be replaced and the district kept, while the
        // row for 999 has to disappear.
        insert(s, "mi", { { "mesic", n(12) }, { "okres", "3602" } });
        insert(s, "mp", { { "osobc", n(999) } });
        // March 5th is inside the quarter's last month, which keeps full_time out of the survey.
        // February 10th, set next, still lets with_concurrent in.
        s.exec("update kmen set nastup = ? where cprac = ?",
            { QDate(2007, 3, 5), Decimal(roles.full_time) });
        s.exec("update kmen set nastup = ? where cprac = ?",
            { QDate(2007, 2, 10), Decimal(roles.with_concurrent) });
        kiv::testing::ScriptedMessagePort port;
        const auto out = close_for_real(s, port);
        QVERIFY2(out.closed, qPrintable(out.hlchyb));
        QCOMPARE(rows(s, "mi", "mesic, nazev, a_ulice, a_misto, ico, okres", "_recno"),
            QStringList { "mi: 3|Strojírna Hradec s.r.o.|Průmyslová|500 02 Hradec Králové|"
                          "25123456|3602" });
        // Kinds 0, 1 and 2 in the staff who joined before March; the one without a payslip
        // with nothing summed.
        QCOMPARE(rows(s, "mp", "osobc", "_recno"),
            QStringList({ "mp: 102", "mp: 103", "mp: 109", "mp: 111", "mp: 112" }));
        const auto who = Decimal(roles.with_concurrent);
        // The payslip is read from the archive, as the closing has emptied pvl by now.
        const auto slip
            = s.query("select cprac, zmzda, zakld from archpvl where cprac = ?", { who });
        const auto mp = s.query(
            "select zakmzda, zucmzda, odpracd, tydfond, rodnec, vzdelani, prumvyd from mp "
            "where osobc = ?",
            { who });
        QCOMPARE(mp.value(0, 0).number(), slip.value(0, 1).number()); // the basic wage
        QCOMPARE(mp.value(0, 1).number(), slip.value(0, 2).number());
        QCOMPARE(mp.value(0, 3).debug_text(), QStringLiteral("40"));
        // The first six characters of r_cislo, without the rest of the number.
        QCOMPARE(mp.value(0, 4).debug_text(),
            kmen_value(s, roles.with_concurrent, "r_cislo").text().left(6));
        QCOMPARE(mp.value(0, 5).text(), QStringLiteral("         0"));
        // The survey has to be filled after the averages are renewed, since it carries the new
        // prunahpz and not the one the month began with.
        QCOMPARE(
            mp.value(0, 6).number(), kmen_value(s, roles.with_concurrent, "prunahpz").number());
        QVERIFY(kmen_value(s, roles.with_concurrent, "prunahpz").number()
            != Decimal::from_scaled(12050, 2)); // recomputed at the quarter end
        // The former average, 120.50, has moved to prumold; it must be saved there before the new
        // one is written.
        QCOMPARE(kmen_value(s, roles.with_concurrent, "prumold").number(),
            Decimal::from_scaled(12050, 2));
        // Index 3 is employee 111 in the order checked above, the one without a payslip.
        QCOMPARE(rows(s, "mp", "zakmzda, nezcast, tarstup", "_recno").at(3),
            QStringLiteral("mp: 0|0|0"));
    }

    void survey_left_alone_without_the_flag()
    {
        Company c;
        Session s = c.session();
        // June ends a quarter, so only the N in kod1 can hold the survey back here. The period
        // must still advance.
        s.exec("update minfo set obsah1 = '062007', kod1 = 'N' where klic = 'VO'");
        insert(s, "mi", { { "mesic", n(3) } });
        insert(s, "mp", { { "osobc", n(999) } });
        kiv::testing::ScriptedMessagePort port;
        QVERIFY(close_for_real(s, port).closed);
        QCOMPARE(rows(s, "mi", "mesic", "_recno"), QStringList { "mi: 3" });
        QCOMPARE(rows(s, "mp", "osobc", "_recno"), QStringList { "mp: 999" });
        QCOMPARE(rows(s, "minfo", "obsah1", "_recno").first(), QStringLiteral("minfo: 072007"));
    }

    void december_opens_month_13()
    {
        Company c;
        Session s = c.session();
        s.exec("update minfo set obsah1 = '122007' where klic = 'VO'");
        kiv::testing::ScriptedMessagePort port;
        QVERIFY(close_for_real(s, port).closed);
        // The year stays 2007: December is followed by a thirteenth month and not by January 2008.
        QCOMPARE(rows(s, "minfo", "obsah1", "_recno").first(), QStringLiteral("minfo: 132007"));
    }

    // The May closing of the fixture company, field by field.
    void may_closing_gives_the_expected_data_set()
    {
        Company c;
        Session s = c.session();
        const auto& roles = c.company.roles;
        kiv::testing::ScriptedMessagePort port;
        const auto out = close_for_real(s, port);
        QVERIFY2(out.closed, qPrintable(out.hlchyb));
        // The closing may show no box beyond the four that were scripted.
        QVERIFY(port.unexpected().isEmpty());
        QCOMPARE(
            port.boxes().back().text, QStringLiteral("Uzávěrka proběhla.\nVýčet chyb v okně "));

        // What the rules say, by hand, before the whole comparison.
        QCOMPARE(rows(s, "minfo", "obsah1", "_recno").first(), QStringLiteral("minfo: 062007"));
        // One archived row for each payslip, none lost and none doubled.
        QCOMPARE(s.scalar("select count(*) from archpvl").integer(),
            qint64(c.company.with_payslip().size()));
        QCOMPARE(s.scalar("select count(*) from archpvl where vo <> '052007'").integer(), 0);
        QCOMPARE(rows(s, "archcpp", "cprac, typpp", "_recno"),
            QStringList({ "archcpp: 102|B0", "archcpp: 104|C0", "archcpp: 106|DP",
                "archcpp: 107|DC", "archcpp: 109|FC", "archcpp: 112|DP" }));
        QCOMPARE(rows(s, "archdnp", "cprac, typabs", "_recno"),
            QStringList({ "archdnp: 102|N", "archdnp: 104|O" }));
        QCOMPARE(s.scalar("select count(*) from archabs").integer(), 4);
        QCOMPARE(s.scalar("select count(*) from pvl").integer(), 0);
        QCOMPARE(s.scalar("select count(*) from pabs").integer(), 0);
        // The rows of cprap themselves stay for the next month; only what belongs to the closed
        // month is cleared from them.
        QCOMPARE(s.scalar("select count(*) from cprap where prizakt <> '' or zakkcs <> 0 or "
                          "hod_end <> 0")
                     .integer(),
            0);
        QCOMPARE(s.scalar("select count(*) from pomocny").integer(), 1);
        // Sickness from May 21st to 31st, care from the 2nd to the 4th.
        QCOMPARE(kmen_value(s, roles.with_concurrent, "nahrdob").debug_text(), "11");
        QCOMPARE(kmen_value(s, roles.part_time, "nahrdob").debug_text(), "3");
        QCOMPARE(kmen_value(s, roles.full_time, "nahrdob").debug_text(), "0");
        // The hours of agreements: the DP of kind 7 and the DP beside a main part.
        QCOMPARE(kmen_value(s, roles.agreement_dpp, "hod_end").debug_text(), "30");
        QCOMPARE(kmen_value(s, roles.second_main, "hod_end").debug_text(), "20");
        QCOMPARE(kmen_value(s, roles.agreement_dpc, "hod_end").debug_text(), "0");
        // A month of service and of practice for the staff, none for the leaver.
        QCOMPARE(kmen_value(s, roles.full_time, "doba_c").debug_text(), "31");
        QCOMPARE(kmen_value(s, roles.full_time, "praxe").debug_text(), "1");
        QCOMPARE(kmen_value(s, roles.left_staff, "doba_c").debug_text(), "0");
        // Instalments: 15000 - 2000, 4000 - 800, 1800 - 600.
        QCOMPARE(rows(s, "ptrv", "cprac, mes, zbyvapu", "_recno").mid(3, 3),
            QStringList({ "ptrv: 103|2000|13000", "ptrv: 105|800|3200", "ptrv: 112|600|1200" }));

        // Kept for two uses: the comparison with the expected data set and, at the end, the proof
        // that a refused closing changed nothing.
        const QStringList actual = closed_state(s);
        // Reached only if the checks by hand above have passed, since a failed QCOMPARE returns
        // from the test. A run that breaks those rules cannot become the expected data set.
        if (qEnvironmentVariableIsSet("KIV_WRITE_GOLDEN")) {
            QFile f(golden_file());
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(actual.join(u'\n').toUtf8() + '\n');
        }
        // The writing QFile has gone out of scope and is closed by now, so a freshly written file
        // is read back complete.
        QFile f(golden_file());
        QVERIFY(f.open(QIODevice::ReadOnly));
        // trimmed() takes off the final line break, which would otherwise give an extra empty line
        // and a wrong count.
        const QStringList expected = QString::fromUtf8(f.readAll()).trimmed().split(u'\n');
        // The lines both lists have are compared first, so a failure shows the first row that
        // differs. The count comes last and catches rows missing or added at the end.
        for (int i = 0; i < std::min(actual.size(), expected.size()); ++i)
            QCOMPARE(actual.at(i), expected.at(i));
        QCOMPARE(actual.size(), expected.size());

        // The month is archived: a second closing of it is refused and changes nothing.
        s.exec("update minfo set obsah1 = '052007' where klic = 'VO'");
        kiv::testing::ScriptedMessagePort again;
        // Answers the box that refuses the closing; it must be queued before close_for_real adds
        // its own four.
        again.answer(MessageAnswer::ok);
        QVERIFY(!close_for_real(s, again).closed);
        // The period is part of the compared state, so it has to be put back before the
        // comparison.
        s.exec("update minfo set obsah1 = '062007' where klic = 'VO'");
        QCOMPARE(closed_state(s), actual);
    }

    // A step that fails rolls every step back: nothing archived, emptied or advanced.
    void failing_step_leaves_the_month_open()
    {
        Company c;
        Session s = c.session();
        const QStringList before = closed_state(s);
        // Practice that cannot take another month.
        s.exec("update kmen set praxe = ? where cprac = ?",
            { n(9999), Decimal(c.company.roles.officer) });
        // Taken after the change to praxe, this is the state the rollback has to restore.
        const QStringList with_practice = closed_state(s);
        kiv::testing::ScriptedMessagePort port;
        // The same four answers as for a good closing, so that the run gets past its questions and
        // fails only in a step.
        port.answer(MessageAnswer::yes)
            .answer(MessageAnswer::ok)
            .answer(MessageAnswer::yes)
            .answer(MessageAnswer::ok);
        kiv::closing::ClosingRequest r;
        r.kind = kiv::closing::ClosingKind::real;
        r.gloprkiv = true;
        const auto out = kiv::closing::vypocet(s, port, r);
        QVERIFY(!out.closed);
        QCOMPARE(out.failed_step, QStringLiteral("service_length"));
        QVERIFY2(out.hlchyb.contains(QStringLiteral("délka zaměstnání a praxe")),
            qPrintable(out.hlchyb));
        QVERIFY2(out.hlchyb.contains(QStringLiteral("praxe")), qPrintable(out.hlchyb));
        // Steps that ran before the failing one must have left no trace, which needs one
        // transaction around all of them.
        QCOMPARE(closed_state(s), with_practice);
        // Shows that the state compared does include praxe, so a change in the master would not go
        // unseen above.
        QVERIFY(before != with_practice);
    }
};

// Runs without a window system, as only the core is tested. The moc include after it is needed
// because the class with Q_OBJECT is defined in this source file.
QTEST_GUILESS_MAIN(TstNextPeriod)
#include "tst_next_period.moc"
