// The rows of the prints of the closing page "Tisk" over the fixture company: who is listed and
// in which order, the merges of the secondary parts, the sums per cost centre and per insurer,
// the accident-insurance periods, the sheets of six with their constant symbol and the checks
// of the accounts.
#include "closing/core/countable.h"
#include "tests/closing/prints/tisk_fixture.h"

#include <QTest>

using namespace tisk_fixture;
using kiv::common::MessageAnswer;
using kiv::db::Value;
using kiv::decimal::Decimal;
using kiv::prints::PrintRun;
using kiv::testing::ScriptedMessagePort;

namespace {

// The text is read as Latin-1, enough for digits and a decimal point. Used where an amount has a
// fraction, such as 387.90, which num() cannot give.
Decimal dec(const char* text)
{
    return Decimal::from_text(QString::fromLatin1(text));
}

// Binds personal numbers and whole amounts alike as decimals, so the same helper fills both kinds
// of placeholder.
Value num(int whole)
{
    return Value(Decimal(whole));
}

// The value of a column on the row of an employee (the first such row).
Decimal value_of(const kiv::db::ResultSet& rows, int cprac, const QString& column,
    const QString& key = QStringLiteral("cprac"))
{
    // The key column differs between prints: cprac in most calls, cprac_a for the payslips and cp
    // for the averages. It is read as an integer, and the first match wins when an employee has
    // several rows.
    for (int r = 0; r < rows.row_count(); ++r)
        if (rows.value(r, key).integer() == cprac)
            return rows.value(r, column).number();
    // Ends the whole test program instead of returning a default, so a missing employee cannot
    // pass for a zero amount. It does not return, which is why no value follows it.
    qFatal("no row of %d", cprac);
}

// The query has to name its single result column v, since the field described here is looked for
// under that name. Row 0 is read without a check: a sum gives one row anyway, while a plain select
// needs the employee to have a row.
Decimal scalar(kiv::db::Session& s, const QString& sql, const kiv::db::Params& params)
{
    return s
        .query(sql, params,
            { kiv::db::Field { QStringLiteral("v"), kiv::db::FieldType::number, 14, 2 } })
        .value(0, 0)
        .number();
}

// Compares trimmed text, so codes padded with blanks still match. It gives -1 when nothing
// matches; callers must rule that out before they read the row, either with a check of the index
// or by comparing the whole column first.
int row_of(const kiv::db::ResultSet& rows, const QString& column, const QString& value)
{
    for (int r = 0; r < rows.row_count(); ++r)
        if (rows.value(r, column).text().trimmed() == value)
            return r;
    return -1;
}

} // namespace

// Qt Test runs the private slots in the order they are declared and calls a test once per row of
// its _data slot. The two table-driven print tests share a company; the other tests that need one
// build it locally, because each changes the data in its own way.
class TstTiskPrints : public QObject
{
    Q_OBJECT
    // The company of the list prints and the one emptied as by the real closing, each made
    // once for all the rows of its table: the prints write nothing.
    std::unique_ptr<Company> listed_;
    // Kept apart from listed_ because its payslips and parts are deleted, which would leave the
    // list prints without their rows.
    std::unique_ptr<Company> emptied_;

private slots:
    // Qt Test calls this once, after the last test function. Either pointer may still be null when
    // only some tests were chosen to run, and resetting a null pointer does nothing.
    void cleanupTestCase()
    {
        listed_.reset();
        emptied_.reset();
    }

    void list_prints_take_their_rows_in_order_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("cprac");
        // Turns the numbers into texts, because column_values gives the printed column as a
        // QStringList and the two are compared whole.
        const auto list = [](std::initializer_list<int> numbers) {
            QStringList out;
            for (int n : numbers)
                out << QString::number(n);
            return out;
        };
        // Bank transfers in any case of the place of payment, whatever the amount.
        QTest::newRow("Bezhotovost") << "Bezhotovost" << list({ 102, 103, 107 });
        // An entry on the first day of the month and a leaving on its last; not the leaving
        // on the last day of April.
        QTest::newRow("Hlaseni") << "Hlaseni" << list({ 101, 104 });
        QTest::newRow("Postpo") << "Postpo" << list({ 105 });
        // Two rising runs, one per centre: 101 to 112, then 103, 104 and 106. Ordering by number
        // alone would mix them.
        QTest::newRow("Pracvyk by centre")
            << "Pracvyk" << list({ 101, 102, 105, 107, 108, 109, 112, 103, 104, 106 });
        // Sickness and family care; not the holiday nor the unpaid leave.
        QTest::newRow("Rejstrik") << "Rejstrik" << list({ 102, 104 });
        // Each of the four has one row here;
        // neprit_repeats_the_worked_time_and_drops_absences_without_days adds a second absence
        // with days to 102 and then sees him twice.
        QTest::newRow("Neprit") << "Neprit" << list({ 101, 102, 104, 105 });
        // Deductions in force by bank, then kind; one that starts next month is not.
        QTest::newRow("Trval") << "Trval" << list({ 103, 105, 112, 101, 101, 102 });
        QTest::newRow("Stravne") << "Stravne" << list({ 101 });
        QTest::newRow("Prrekap") << "Prrekap" << list({ 108 });
        // 104 also gets a deduction of kind E below, but it starts in 062007, after the open month
        // of May, so 103 stays alone.
        QTest::newRow("Exekuce") << "Exekuce" << list({ 103 });
        // By place of payment, then number.
        QTest::newRow("Vyplaty")
            << "Vyplaty" << list({ 105, 101, 104, 106, 108, 112, 109, 102, 103, 107 });
        // Again two rising runs: seven employees of the first insurer, then 102, 104 and 107 of
        // the next.
        QTest::newRow("Pojistne by insurer")
            << "Pojistne" << list({ 101, 103, 105, 106, 108, 109, 112, 102, 104, 107 });
    }
    // The company is shared by all rows of the table and the changes below are made again for each
    // of them. They must therefore give the same state however often they run: the updates set
    // fixed values and the insert is guarded by a count.
    void list_prints_take_their_rows_in_order()
    {
        QFETCH(QString, caption);
        QFETCH(QStringList, cprac);
        if (!listed_)
            listed_ = std::make_unique<Company>();
        kiv::db::Session s = listed_->session();
        // Lower case with a leading blank: 107 must still count as a bank transfer, both in
        // Bezhotovost and beside 102 and 103 at the end of Vyplaty.
        s.exec(QStringLiteral("update kmen set mistvyp = ? where cprac = ?"),
            { Value(QStringLiteral(" u")), num(107) });
        s.exec(QStringLiteral("update kmen set nastup = ? where cprac = ?"),
            { Value(QDate(2007, 5, 1)), num(104) });
        s.exec(QStringLiteral("update kmen set odchod = ? where cprac = ?"),
            { Value(QDate(2007, 5, 31)), num(101) });
        // Leaving in April keeps 103 out of Hlaseni only as far as these lists go: Bezhotovost,
        // Pracvyk and Vyplaty, among others, still expect him.
        s.exec(QStringLiteral("update kmen set odchod = ? where cprac = ?"),
            { Value(QDate(2007, 4, 30)), num(103) });
        s.exec(QStringLiteral("update pvl set doplat = ? where cprac = ?"), { num(0), num(107) });
        s.exec(QStringLiteral("update pvl set doplat = ? where cprac = ?"), { num(300), num(107) });
        // Gives 101 the amount for which Stravne lists him; the next update does the same for 108
        // and Prrekap.
        s.exec(QStringLiteral("update pvl set stravne = ? where cprac = ?"), { num(440), num(101) });
        s.exec(QStringLiteral("update pvl set pripl7 = ? where cprac = ?"), { num(50), num(108) });
        // Without this count every further row of the table would add one more deduction for 104
        // to the shared company.
        if (s.scalar(QStringLiteral("select count(*) from ptrv where cprac = ?"), { num(104) })
                .integer()
            == 0)
            s.exec(QStringLiteral("insert into ptrv (cprac, typsr, nazsr, datod, mes) values "
                                  "(?, 'E', 'Exekuce', '062007', ?)"),
                { num(104), num(900) });
        ScriptedMessagePort port;
        // Answers are scripted before the print runs, since it asks while it is being prepared.
        // Here the warning box runs out of time, and the print must still come out ready.
        if (caption == QStringLiteral("Trval"))
            port.answer(MessageAnswer::timed_out);
        // Yes orders the pay list by place of payment. The answer No, by surname, is covered in
        // vyplaty_breaks_the_pay_into_notes_and_coins.
        if (caption == QStringLiteral("Vyplaty"))
            port.answer(MessageAnswer::yes);
        const PrintRun run = run_print(s, caption, port);
        // Compared as int so that a failure shows both values.
        QCOMPARE(int(run.status), int(PrintRun::Status::ready));
        // Compares order and repeats as well as membership: 101 has two deductions in Trval and
        // must appear twice in a row.
        QCOMPARE(column_values(run.data.rows, QStringLiteral("cprac")), cprac);
        // Captions other than Trval and Vyplaty run with no scripted answer, so this also holds
        // them to asking nothing.
        QVERIFY(port.unexpected().isEmpty());
        if (caption == QStringLiteral("Trval")) {
            QCOMPARE(port.boxes().front().text, kiv::closing_prints::trval_warning);
            QCOMPARE(port.boxes().front().timeout_seconds, 6);
        }
    }

    void an_empty_selection_prints_nothing_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("message");
        for (const char* c : { "Bezhotovost", "Mvl", "Pojistne", "Prehled", "Pojiura", "Rozuct",
                 "Rekapii", "Postpo", "Prikaz" })
            QTest::newRow(c) << c << "Není co tisknout";
        // The trailing blank belongs to the expected text of these two prints. The comparison is
        // exact, so trimming the message would fail it.
        QTest::newRow("Vyplaty") << "Vyplaty" << "Není co tisknout ";
        QTest::newRow("Exekuce") << "Exekuce" << "Není co tisknout ";
    }
    void an_empty_selection_prints_nothing()
    {
        QFETCH(QString, caption);
        QFETCH(QString, message);
        // After the real closing the month's payslips and parts are gone.
        if (!emptied_)
            emptied_ = std::make_unique<Company>();
        kiv::db::Session s = emptied_->session();
        // Only payslips and parts go; employees, deductions and the other tables stay. The prints
        // must refuse for want of the month's figures even though there are still people to list.
        // Repeating the deletes for each row changes nothing.
        s.exec(QStringLiteral("delete from pvl"));
        s.exec(QStringLiteral("delete from cprap"));
        ScriptedMessagePort port;
        const PrintRun run = run_print(s, caption, port);
        QCOMPARE(int(run.status), int(PrintRun::Status::nothing_to_print));
        QCOMPARE(run.message.text, message);
        // The refusal comes back in run.message and is not shown through the port. It also comes
        // before any question: Mvl and Vyplaty do not ask for the order, nor Prikaz for the
        // constant symbol.
        QVERIFY(port.events().empty());
        // The item recap never refuses: it prints zeros.
        const PrintRun recap = run_print(s, QStringLiteral("Polrekap"), port);
        QCOMPARE(int(recap.status), int(PrintRun::Status::ready));
        QCOMPARE(recap.variables.value(QStringLiteral("a11_3")).toString(), QStringLiteral("0"));
    }

    void payslips_and_recap_merge_the_secondary_parts()
    {
        Company company;
        kiv::db::Session s = company.session();
        const kiv::db::Params b0 { num(102) };
        // The marker %1 takes the column name through arg(), while the employee stays a bound
        // parameter. The expected figures are thus read from the tables and follow the fixture if
        // its amounts change.
        const QString part = QStringLiteral(
            "select %1 as v from cprap where cprac = ? and typpp = 'B0'");
        const QString slip = QStringLiteral("select %1 as v from pvl where cprac = ?");
        const Decimal part_sp = scalar(s, part.arg(QStringLiteral("sppojist")), b0);
        const Decimal part_base = scalar(s, part.arg(QStringLiteral("spzaklad")), b0);
        // With a zero premium on the part, the sums below would hold even if the part were not
        // merged at all.
        QVERIFY(!part_sp.is_zero());

        ScriptedMessagePort port;
        port.answer(MessageAnswer::yes);
        const PrintRun mvl = run_print(s, QStringLiteral("Mvl"), port);
        // On the payslip print the three columns are merged differently: sppojist is the part's
        // premium alone, pojisoc the payslip's own figure without the part, and spzaklad the
        // payslip's base plus the part's.
        QCOMPARE(value_of(mvl.data.rows, 102, QStringLiteral("sppojist"), QStringLiteral("cprac_a")),
            part_sp);
        QCOMPARE(value_of(mvl.data.rows, 102, QStringLiteral("pojisoc"), QStringLiteral("cprac_a")),
            scalar(s, slip.arg(QStringLiteral("pojisoc")), b0));
        QCOMPARE(value_of(mvl.data.rows, 102, QStringLiteral("spzaklad"), QStringLiteral("cprac_a")),
            scalar(s, slip.arg(QStringLiteral("spzaklad")), b0) + part_base);

        // Unlike Mvl, the recap adds the part's premium into pojisoc itself. For a payslip premium
        // of 800 and a part premium of 200 Mvl would show 800 and this print 1000.
        const PrintRun rekapii = run_print(s, QStringLiteral("Rekapii"), port);
        QCOMPARE(value_of(rekapii.data.rows, 102, QStringLiteral("pojisoc")),
            scalar(s, slip.arg(QStringLiteral("pojisoc")), b0) + part_sp);

        // "Pojistne": the share of the parts beside, and within, the payslip's figures.
        const PrintRun pojistne = run_print(s, QStringLiteral("Pojistne"), port);
        QCOMPARE(value_of(pojistne.data.rows, 102, QStringLiteral("sppojist")), part_sp);
        QCOMPARE(value_of(pojistne.data.rows, 102, QStringLiteral("spzaklad1")), part_base);
        QCOMPARE(value_of(pojistne.data.rows, 102, QStringLiteral("pojisoc")),
            scalar(s, slip.arg(QStringLiteral("pojisoc")), b0) + part_sp);

        // Answered No, the payslips follow the surnames.
        port.answer(MessageAnswer::no);
        const PrintRun by_name = run_print(s, QStringLiteral("Mvl"), port);
        // Only the first three are compared; that is enough to tell the surnames from the order by
        // number.
        QCOMPARE(column_values(by_name.data.rows, QStringLiteral("cprac_a")).mid(0, 3),
            (QStringList { QStringLiteral("104"), QStringLiteral("103"), QStringLiteral("108") }));
        QVERIFY(port.unexpected().isEmpty());
    }

    void prehled_rounds_each_part_apart()
    {
        // A health base of 100 on the payslip and 100 on the part: 14 + 14, not 27 of 200.
        Company company;
        kiv::db::Session s = company.session();
        // Insurer 999 is given to 102 alone, so its group holds just his payslip and his part and
        // the sums can be checked by hand.
        s.exec(QStringLiteral("update pvl set zpzaklad = ?, pojizdr = ?, kodpoj = '999' where "
                              "cprac = ?"),
            { num(100), num(5), num(102) });
        s.exec(QStringLiteral("update cprap set zpzaklad = ? where cprac = ? and typpp = 'B0'"),
            { num(100), num(102) });
        // Leaves 107 without an insurer, which makes the fourth group that is selected but not
        // printed.
        s.exec(QStringLiteral("update pvl set kodpoj = '' where cprac = ?"), { num(107) });
        ScriptedMessagePort port;
        const PrintRun run = run_print(s, QStringLiteral("Prehled"), port);
        const int r = row_of(run.data.rows, QStringLiteral("kodpoj"), QStringLiteral("999"));
        // Must come before the reads below, because row_of gives -1 when the group is missing.
        QVERIFY(r >= 0);
        // 27 of 200 means 13.5 of 100. Payslip and part each round up to 14, giving 28, whereas
        // rounding the joint base would give 27.
        QCOMPARE(run.data.rows.value(r, u"zp_zam").number(), Decimal(28));
        QCOMPARE(run.data.rows.value(r, u"zpzaklad").number(), Decimal(200));
        QCOMPARE(run.data.rows.value(r, u"pojizdr").number(), Decimal(5));
        // Two parts, but one insured person: 102 must not be counted once for each.
        QCOMPARE(run.data.rows.value(r, u"poct").integer(), 1);
        // The group without an insurer is counted but not printed.
        QCOMPARE(column_values(run.data.rows, QStringLiteral("kodpoj")),
            (QStringList { QStringLiteral("111"), QStringLiteral("207"), QStringLiteral("999") }));
        // Four groups selected, 111, 207, 999 and the blank one, against three rows printed.
        QCOMPARE(run.data.selected, 4);
    }

    void pojiura_periods_data()
    {
        QTest::addColumn<QString>("vyub");
        QTest::addColumn<QStringList>("periods");
        QTest::newRow("March") << "032007" << QStringList { "012007", "022007", "032007" };
        QTest::newRow("December") << "122007" << QStringList { "102007", "112007", "122007" };
        // Periods are texts of month and year, so stepping back over January has to change the
        // year too: 022007 less two months is 122006, not a month zero.
        QTest::newRow("February") << "022007" << QStringList { "122006", "012007", "022007" };
        QTest::newRow("January") << "012007" << QStringList { "112006", "122006", "012007" };
    }
    void pojiura_periods()
    {
        QFETCH(QString, vyub);
        QFETCH(QStringList, periods);
        // Gives three periods, the oldest first and the closing month last; the print's columns
        // kca, kcb and kcc follow the same order.
        const auto p = kiv::closing_prints::pojiura_periods(vyub);
        QCOMPARE((QStringList { p[0], p[1], p[2] }), periods);
    }

    void pojiura_adds_three_periods_per_employee()
    {
        Company company;
        company.archive_open_month(QStringLiteral("042007"), 2);
        kiv::db::Session s = company.session();
        ScriptedMessagePort port;
        auto context = context_of(s);
        // Only the settings move to June. The payslips in pvl stay as they are and are read as the
        // open month's, which leaves May in neither the archive nor pvl.
        context.settings.nastav.vyub = QStringLiteral("062007");
        // 04, 05 and 06: April from the archives, May missing, June the open month.
        const PrintRun run = run_print(s, QStringLiteral("Pojiura"), port, context);
        QCOMPARE(int(run.status), int(PrintRun::Status::ready));
        const Decimal april = scalar(s,
            QStringLiteral("select spzaklad as v from archpvl where cprac = ? and vo = '042007'"),
            { num(101) });
        const Decimal now
            = scalar(s, QStringLiteral("select spzaklad as v from pvl where cprac = ?"), { num(101) });
        // The columns run from the oldest period to the newest. A month without data gives zero in
        // kcb and neither drops the employee nor shifts June into its place.
        QCOMPARE(value_of(run.data.rows, 101, QStringLiteral("kca")), april.round_half_away(0));
        QCOMPARE(value_of(run.data.rows, 101, QStringLiteral("kcb")), Decimal());
        QCOMPARE(value_of(run.data.rows, 101, QStringLiteral("kcc")), now.round_half_away(0));
        QCOMPARE(column_values(run.data.rows, QStringLiteral("obda")).front(), QStringLiteral("042007"));
        QVERIFY(run.variables.value(QStringLiteral("poznamka")).toString().isEmpty());
        // A secondary part counts with its own base.
        const Decimal part = scalar(s,
            QStringLiteral("select spzaklad as v from cprap where cprac = ? and typpp = 'B0'"),
            { num(102) });
        // Payslip and part are added first and rounded once, the other way round from Prehled.
        // With 10.40 and 10.40 the result is 21, while rounding each apart would give 20.
        QCOMPARE(value_of(run.data.rows, 102, QStringLiteral("kcc")),
            (scalar(s, QStringLiteral("select spzaklad as v from pvl where cprac = ?"), { num(102) })
                + part)
                .round_half_away(0));
    }

    void pojiura_in_january_reads_last_years_payslips()
    {
        Company company;
        kiv::db::Session s = company.session();
        // December is inserted before November, so the right columns cannot come from the order of
        // insertion; the period in vo has to decide.
        s.exec(QStringLiteral("insert into pvlold (cprac, vo, str, spzaklad) values (?, '122006', "
                              "'S1', ?)"),
            { num(101), Value(dec("15000.40")) });
        s.exec(QStringLiteral("insert into pvlold (cprac, vo, str, spzaklad) values (?, '112006', "
                              "'S1', ?)"),
            { num(101), Value(dec("14000.60")) });
        ScriptedMessagePort port;
        auto context = context_of(s);
        context.settings.nastav.vyub = QStringLiteral("012007");
        const PrintRun run = run_print(s, QStringLiteral("Pojiura"), port, context);
        // November goes to kca and December to kcb. The fractions show rounding in both
        // directions: 14000.60 gives 14001 and 15000.40 gives 15000.
        QCOMPARE(value_of(run.data.rows, 101, QStringLiteral("kca")), Decimal(14001));
        QCOMPARE(value_of(run.data.rows, 101, QStringLiteral("kcb")), Decimal(15000));
        QCOMPARE(run.variables.value(QStringLiteral("obda")).toString(), QStringLiteral("112006"));
        // The note appears when the window reaches into the previous year. In
        // pojiura_adds_three_periods_per_employee, whose periods lie within 2007, it must be
        // empty.
        QCOMPARE(run.variables.value(QStringLiteral("poznamka")).toString(),
            kiv::closing_prints::previous_year_parts_missing);
    }

    void rozuct_books_each_part_under_its_centre()
    {
        Company company;
        kiv::db::Session s = company.session();
        // A payslip of its own centre with a health base of 100 and a premium of 5: 14 - 5.
        s.exec(QStringLiteral("update pvl set str = 'S9', zpzaklad = ?, pojizdr = ? where cprac = ?"),
            { num(100), num(5), num(101) });
        // A part zeroed by an earlier closing adds nothing.
        s.exec(QStringLiteral("insert into cprap (cprac, typpp, strd, zakkcs, prizakt) values "
                              "(?, 'B0', 'S3', ?, '')"),
            { num(108), num(7777) });
        ScriptedMessagePort port;
        const PrintRun run = run_print(s, QStringLiteral("Rozuct"), port);
        // S9 exists only through the update of 101's payslip, so a centre found on a payslip alone
        // still gets its row. This check also ensures that the row_of calls below find S9 and S3.
        QCOMPARE(column_values(run.data.rows, QStringLiteral("str")),
            (QStringList { QStringLiteral("S1"), QStringLiteral("S2"), QStringLiteral("S3"),
                QStringLiteral("S9") }));
        const auto& rows = run.data.rows;
        const int s9 = row_of(rows, QStringLiteral("str"), QStringLiteral("S9"));
        // The premium on a base of 100 is 13.5, rounded to 14; less the 5 already on the payslip,
        // 9 is left for z_firma.
        QCOMPARE(rows.value(s9, u"z_firma").number(), Decimal(9));
        QCOMPARE(rows.value(s9, u"a3").number(), Decimal());
        // S3 holds the secondary parts of 102, 104 and 112 although their main parts are in S1
        // and S2: 6000 + 3000 + 2500.
        const int s3 = row_of(rows, QStringLiteral("str"), QStringLiteral("S3"));
        QCOMPARE(rows.value(s3, u"a3").number(), Decimal(11500));
        Decimal all;
        for (int r = 0; r < rows.row_count(); ++r)
            all += rows.value(r, u"a3").number();
        // The centres together must give exactly the active parts, so that none is lost or booked
        // twice. The 7777 inserted above has a blank prizakt and would upset both this total and
        // that of S3.
        QCOMPARE(all,
            scalar(s, QStringLiteral("select sum(zakkcs) as v from cprap where prizakt = 'A'"), {}));
    }

    void polrekap_sums_the_deductions_in_force_per_kind()
    {
        Company company;
        kiv::db::Session s = company.session();
        // A lower-case kind that starts in the open month itself: it must be summed together with
        // the capital E.
        s.exec(QStringLiteral("insert into ptrv (cprac, typsr, nazsr, datod, mes) values "
                              "(?, 'e', 'Exekuce', '052007', ?)"),
            { num(104), num(900) });
        // Starts a month later and must stay out. Counted in, it would raise t_e from 2900 to
        // 3600.
        s.exec(QStringLiteral("insert into ptrv (cprac, typsr, nazsr, datod, mes) values "
                              "(?, 'E', 'Exekuce', '062007', ?)"),
            { num(105), num(700) });
        ScriptedMessagePort port;
        const PrintRun run = run_print(s, QStringLiteral("Polrekap"), port);
        // 900 from the deduction inserted for 104 and 2000 from those the fixture already holds.
        QCOMPARE(run.variables.value(QStringLiteral("t_e")).toString(), QStringLiteral("2900"));
        QCOMPARE(run.variables.value(QStringLiteral("t_o")).toString(), QStringLiteral("150"));
        // A kind without any deduction still gets its variable, with a zero.
        QCOMPARE(run.variables.value(QStringLiteral("t_x")).toString(), QStringLiteral("0"));
        QCOMPARE(run.variables.value(QStringLiteral("druh_pomt")).toString(),
            QStringLiteral("Celkem za všechny poměry"));
        // Read back into a decimal so that the amounts are compared and not the way the text is
        // written.
        QCOMPARE(Decimal::from_text(run.variables.value(QStringLiteral("a3")).toString()),
            scalar(s, QStringLiteral("select sum(zakkcs) as v from cprap where prizakt = 'A'"), {}));
    }

    void prikaz_numbers_sheets_of_six_with_the_constant_symbol()
    {
        Company company;
        kiv::db::Session s = company.session();
        // Seven payees by transfer with sound accounts; one has his own constant symbol.
        for (int cprac : { 101, 102, 103, 104, 105, 107, 108 })
            s.exec(QStringLiteral("update kmen set mistvyp = 'U', konto = ?, konsym = '' where "
                                  "cprac = ?"),
                { Value(QStringLiteral("2000145399/0800")), num(cprac) });
        // The other six have a blank symbol and are to take the typed one; 108 has to keep his
        // own.
        s.exec(QStringLiteral("update kmen set konsym = '0308' where cprac = ?"), { num(108) });
        ScriptedMessagePort port;
        port.type(QStringLiteral("0558"));
        const PrintRun run = run_print(s, QStringLiteral("Prikaz"), port);
        QCOMPARE(int(run.status), int(PrintRun::Status::ready));
        const auto& rows = run.data.rows;
        // Column dalsi carries the sheet number: rows one to six are on sheet 1 and the seventh
        // opens sheet 2.
        QCOMPARE(column_values(rows, QStringLiteral("dalsi")),
            (QStringList { "1", "1", "1", "1", "1", "1", "2" }));
        // The total celkem_vyplatit belongs to the sheet, not to the whole order. The seventh
        // payee is alone on his sheet, so it equals his own pay; on the first sheet it is the sum
        // of six.
        QCOMPARE(rows.value(6, u"celkem_vyplatit").number(), rows.value(6, u"doplat").number());
        Decimal first;
        for (int r = 0; r < 6; ++r)
            first += rows.value(r, u"doplat").number();
        QCOMPARE(rows.value(0, u"celkem_vyplatit").number(), first);
        QCOMPARE(column_values(rows, QStringLiteral("konsym")),
            (QStringList { "0558", "0558", "0558", "0558", "0558", "0558", "0308" }));
        // The variable holds the symbol typed for the whole order, even though one row prints a
        // different one.
        QCOMPARE(run.variables.value(QStringLiteral("fi_konstsym")).toString(),
            QStringLiteral("0558"));
        QCOMPARE(port.inputs().front().prompt, QStringLiteral("Zadejte prosím konstantní symbol"));
        QVERIFY(port.unexpected().isEmpty());
    }

    void prikaz_stops_on_a_faulty_account()
    {
        // 103's account fails the check: it is told, the symbol was asked, nothing prints.
        Company company;
        kiv::db::Session s = company.session();
        ScriptedMessagePort port;
        // The script in order: the input of the symbol is cancelled, then two boxes are closed
        // with OK.
        port.cancel_input().answer(MessageAnswer::ok).answer(MessageAnswer::ok);
        const PrintRun run = run_print(s, QStringLiteral("Prikaz"), port);
        QCOMPARE(int(run.status), int(PrintRun::Status::refused));
        // The user has already been told through the port, so the refusal carries no text that
        // would be shown a second time.
        QVERIFY(run.message.text.isEmpty());
        QVERIFY(port.boxes().back().text.startsWith(QStringLiteral("Nelze pokračovat")));
        QVERIFY(port.unexpected().isEmpty());
    }

    void trvprik_lists_faulty_creditor_accounts_and_prints()
    {
        Company company;
        kiv::db::Session s = company.session();
        // 103's distraint account fails the check; a payee who left takes no place.
        s.exec(QStringLiteral("insert into ptrv (cprac, typsr, nazsr, datod, mes, prizn, cisuc) "
                              "values (?, 'S', 'Spoření', '012007', ?, 'a', '2000145399/0800')"),
            { num(110), num(400) });
        ScriptedMessagePort port;
        port.type(QString()).answer(MessageAnswer::ok);
        const PrintRun run = run_print(s, QStringLiteral("Trvprik"), port);
        QCOMPARE(int(run.status), int(PrintRun::Status::ready));
        // The row with the faulty account is printed all the same: here the check only warns,
        // whereas Prikaz refuses the whole order. The inserted deduction of 110 has a valid mark
        // and account but is missing, as he has left.
        QCOMPARE(column_values(run.data.rows, QStringLiteral("cprac")),
            (QStringList { QStringLiteral("103"), QStringLiteral("102") }));
        QCOMPARE(column_values(run.data.rows, QStringLiteral("konto")),
            (QStringList { QStringLiteral("123456789/0300"), QStringLiteral("2400777111/2010") }));
        QCOMPARE(column_values(run.data.rows, QStringLiteral("konsym")),
            (QStringList { QStringLiteral("0558"), QStringLiteral("0558") }));
        // Seven deductions are selected though two rows print, so the count is not the number of
        // printed rows.
        QCOMPARE(run.data.selected, 7);
        const auto boxes = port.boxes();
        // One box for the whole print; it starts with the fixed warning and names the employee
        // concerned.
        QCOMPARE(int(boxes.size()), 1);
        QVERIFY(boxes.front().text.startsWith(kiv::closing_prints::faulty_creditor_accounts));
        QVERIFY(boxes.front().text.contains(QStringLiteral("Dvořák")));
        QVERIFY(port.unexpected().isEmpty());

        // None marked for transfer: the symbol is still asked and the layout prints no rows.
        s.exec(QStringLiteral("update ptrv set prizn = ''"));
        // Clears the input and the box of the first run; otherwise the count of inputs below would
        // include them.
        port.reset();
        port.type(QStringLiteral("1"));
        const PrintRun none = run_print(s, QStringLiteral("Trvprik"), port);
        QCOMPARE(int(none.status), int(PrintRun::Status::ready));
        // The status is ready, not nothing_to_print: print_empty tells the caller to print the
        // layout without rows.
        QVERIFY(none.print_empty);
        QCOMPARE(int(port.inputs().size()), 1);
    }

    void neprit_repeats_the_worked_time_and_drops_absences_without_days()
    {
        Company company;
        kiv::db::Session s = company.session();
        // A second absence with a working day gives 102 a second row; the one after it, with zero
        // days, must be counted but not printed.
        s.exec(QStringLiteral("insert into pabs (cprac, typabs, nazabs, pocpra) values (?, 'N', "
                              "'Pracovní neschopnost', ?)"),
            { num(102), num(1) });
        s.exec(QStringLiteral("insert into pabs (cprac, typabs, nazabs, pocpra) values (?, 'N', "
                              "'Pracovní neschopnost', ?)"),
            { num(102), num(0) });
        ScriptedMessagePort port;
        const PrintRun run = run_print(s, QStringLiteral("Neprit"), port);
        // Four absences of the fixture and the two added make six. The one without days drops out,
        // which leaves five rows.
        QCOMPARE(run.data.selected, 6);
        QCOMPARE(column_values(run.data.rows, QStringLiteral("cprac")),
            (QStringList { "101", "102", "102", "104", "105" }));
        const Decimal days
            = scalar(s, QStringLiteral("select odprdny as v from pvl where cprac = ?"), { num(102) });
        // The worked days come from the payslip and stand in full on both rows of 102; they are
        // neither split nor left blank on the second.
        QCOMPARE(run.data.rows.value(1, u"odprdny").number(), days);
        QCOMPARE(run.data.rows.value(2, u"odprdny").number(), days);
        QCOMPARE(run.data.rows.value(1, u"jmeno").text(), QStringLiteral("Marie Svobodová"));
        QCOMPARE(run.data.rows.value(1, u"str").text(), QStringLiteral("S1"));

        // Only absences without working days: counted, so the layout prints with no rows.
        s.exec(QStringLiteral("update pabs set pocpra = 0"));
        const PrintRun empty = run_print(s, QStringLiteral("Neprit"), port);
        QCOMPARE(int(empty.status), int(PrintRun::Status::ready));
        QVERIFY(empty.print_empty);
    }

    void vyplaty_breaks_the_pay_into_notes_and_coins()
    {
        Company company;
        kiv::db::Session s = company.session();
        // 387 needs seven different notes and coins, one of each, and the 90 hellers test what
        // happens to the fraction.
        s.exec(QStringLiteral("update pvl set doplat = ? where cprac = ?"),
            { Value(dec("387.90")), num(101) });
        ScriptedMessagePort port;
        port.answer(MessageAnswer::no);
        const PrintRun run = run_print(s, QStringLiteral("Vyplaty"), port);
        QStringList counts;
        for (int v : { 5000, 2000, 1000, 500, 200, 100, 50, 20, 10, 5, 2, 1 })
            counts << value_of(run.data.rows, 101, QStringLiteral("p%1").arg(v)).to_canonical();
        // 200 + 100 + 50 + 20 + 10 + 5 + 2 = 387. The fraction is cut off: rounded up to 388, the
        // last count, that of the 1, would be 1 instead of 0.
        QCOMPARE(counts, (QStringList { "0", "0", "0", "0", "1", "1", "1", "1", "1", "1", "1", "0" }));
        // Answered No: by surname across the places of payment.
        QCOMPARE(column_values(run.data.rows, QStringLiteral("cprac")).mid(0, 3),
            (QStringList { "104", "103", "108" }));
    }

    void nahrady_shows_what_the_closing_will_average()
    {
        // The inputs of the averages are those the real closing computes from the same month.
        Company company;
        company.archive_open_month(QStringLiteral("042007"));
        kiv::db::Session s = company.session();
        ScriptedMessagePort port;
        const auto context = context_of(s);
        const PrintRun run = run_print(s, QStringLiteral("Nahrady"), port, context);
        QCOMPARE(int(run.status), int(PrintRun::Status::ready));
        const auto& snapshot = context.settings.nastav;
        // The expected figures come from the closing's own functions, run on the same session and
        // settings as the print. If the two ways of computing part, this test fails.
        const auto earnings = kiv::closing::tlac4_1(s, snapshot);
        // Without rows the loop below would check nothing and the test would still pass.
        QVERIFY(!earnings.empty());
        for (const auto& e : earnings) {
            QCOMPARE(value_of(run.data.rows, int(e.cprac), QStringLiteral("a"), QStringLiteral("cp")), e.a);
            QCOMPARE(value_of(run.data.rows, int(e.cprac), QStringLiteral("b"), QStringLiteral("cp")), e.b);
        }
        const auto window = kiv::closing::tlac4_2(s, snapshot);
        std::map<qint64, Decimal> days;
        // The days come in entries that may repeat an employee, so they are summed per number
        // before the comparison; a new entry of the map starts from zero.
        for (const auto& d : kiv::closing::calendar_days(s, snapshot, window.od_mesice))
            days[d.cprac] += Decimal(d.kldny);
        QVERIFY(!days.empty());
        for (const auto& [cprac, d] : days)
            QCOMPARE(value_of(run.data.rows, int(cprac), QStringLiteral("d"), QStringLiteral("cp")), d);
        for (const auto& w : window.rows)
            QCOMPARE(value_of(run.data.rows, int(w.cprac), QStringLiteral("c"), QStringLiteral("cp")), w.prodnp);
        // The closed April and the open May, in full: 30 + 31 days.
        QCOMPARE(value_of(run.data.rows, 101, QStringLiteral("d"), QStringLiteral("cp")), Decimal(61));
        QStringList numbers = column_values(run.data.rows, QStringLiteral("cp"));
        QStringList sorted = numbers;
        // Sorted by numeric value, because as text 1000 would come before 101. Comparing the
        // column with its sorted copy checks the order of the print without listing the employees.
        std::sort(sorted.begin(), sorted.end(), [](const QString& x, const QString& y) { return x.toInt() < y.toInt(); });
        QCOMPARE(numbers, sorted);
    }

    void nezprac_prints_the_error_report()
    {
        Company company;
        kiv::db::Session s = company.session();
        ScriptedMessagePort port;
        const auto context = context_of(s);
        // This print takes its text as an argument and not from the tables, so it is prepared
        // directly instead of by caption through run_print.
        const PrintRun none = kiv::prints::prepare_print(
            kiv::closing_prints::nezprac_print({}), s, context, port);
        QCOMPARE(int(none.status), int(PrintRun::Status::nothing_to_print));
        QCOMPARE(none.message.text, QStringLiteral("Není co tisknout"));
        const PrintRun run = kiv::prints::prepare_print(
            kiv::closing_prints::nezprac_print(QStringLiteral("Chyba 1\nChyba 2")), s, context,
            port);
        // Each line of the report becomes a row of its own, in the order of the text.
        QCOMPARE(column_values(run.data.rows, QStringLiteral("radek")),
            (QStringList { "Chyba 1", "Chyba 2" }));
        // Covers both runs, since they share the port: neither the refusal nor the report shows a
        // box or asks anything.
        QVERIFY(port.events().empty());
    }
};

// Starts the tests with a QCoreApplication, so no display is needed. The moc file is included
// below because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TstTiskPrints)
#include "tst_tisk_prints.moc"
