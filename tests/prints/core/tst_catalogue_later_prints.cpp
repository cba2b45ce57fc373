// The rows of the catalogue's prints 16 to 30 over the fixture company, for the open month and
// for a closed month (March and April closed, April chosen): the payment lists and orders, the
// year-to-date and month-by-month tables, the recapitulations with the secondary parts and the
// lists, with their questions, refusals and empty prints.
#include "prints/core/catalogue_groups.h"
#include "tests/prints/core/print_run.h"

#include <QTest>

using namespace prints_fixture;
using kiv::common::MessageAnswer;
using kiv::db::Value;
using kiv::decimal::Decimal;
using kiv::prints::PeriodMode;
using kiv::prints::PrintRun;

namespace {

// The fixture company with March and April closed, and the cases of the lists: valid accounts
// of the transfer orders but for one creditor's, one leaver of the staff with a deduction by
// transfer, a supplement, an entry in May, a sickness absence from March into April, a third
// secondary part and dependants.
std::unique_ptr<Company> make_company()
{
    // The changes come before archive_months, so March and April are closed with them already in
    // place. The tests below count on these exact values.
    auto company = std::make_unique<Company>();
    kiv::db::Session s = company->session(QStringLiteral("SETUP"));
    // The test of the two sheets overwrites this account and writes the same one back, so a change
    // here has to be made there too.
    s.exec(QStringLiteral("update kmen set konto = '2400123455/2010' where cprac = num(103)"));
    s.exec(QStringLiteral("update ptrv set cisuc = '2400767111/2010' where cprac = num(102)"));
    // This is the one payslip print 28 is expected to list, with the same 1200.
    s.exec(QStringLiteral("update pvl set sone = num(1200) where cprac = num(101)"));
    // A zero payment tells the transfer prints apart: print 16 still lists 107 with 0, while print
    // 18 leaves him out and finds nothing to print in the range 107 to 107.
    s.exec(QStringLiteral("update pvl set doplat = num(0) where cprac = num(107)"));
    // The first of May makes 104 the entry that print 26 expects both for the open May and for
    // closed April.
    s.exec(QStringLiteral("update kmen set nastup = ? where cprac = num(104)"),
        { Value(QDate(2007, 5, 1)) });
    // Print 24 turns these codes into words: stav 2 gives "vdaná" with pohl 0 and "ženatý" with
    // pohl 1, while stav 7 of 103 gives an empty text.
    s.exec(QStringLiteral("update kmen set stav = num(2), pohl = num(0) where cprac = num(102)"));
    s.exec(QStringLiteral("update kmen set stav = num(2), pohl = num(1) where cprac = num(101)"));
    s.exec(QStringLiteral("update kmen set stav = num(7) where cprac = num(103)"));
    s.exec(QStringLiteral("insert into ptrv (cprac, typsr, nazsr, datod, mes, cisuc, prizn) "
                          "values (num(110), 'S', 'Spoření', '012007', num(300), "
                          "'2400767111/2010', 'A')"));
    // The text before the hyphen goes into jmeno and the rest into rodci. Print 24 is expected to
    // join the two with a hyphen again and to set a comma between the two dependants.
    for (const char* who : { "Petr-1501011234", "Jana-1702025678" })
        s.exec(QStringLiteral("insert into vyzosoby (cprac, jmeno, rodci) values (num(101), ?, ?)"),
            { Value(QString::fromLatin1(who).section(u'-', 0, 0)),
                Value(QString::fromLatin1(who).section(u'-', 1)) });
    s.close();
    // The archived sickness rows changed below exist only after this call, so that update cannot
    // move up to the others.
    company->archive_months({ QStringLiteral("032007"), QStringLiteral("042007") });
    kiv::db::Session a = company->session(QStringLiteral("SETUP"));
    // A sickness that began in March and went on into April is the March one's.
    a.exec(QStringLiteral("update archdnp set datod = ?, datdo = ? where cprac = num(102) and "
                          "datod >= ?"),
        { Value(QDate(2007, 3, 28)), Value(QDate(2007, 4, 6)), Value(QDate(2007, 4, 1)) });
    a.close();
    return company;
}

} // namespace

// Runs prints 16 to 30 by their catalogue numbers and compares status, layout, rows, variables and
// the dialogue with the user. All tests share the company of make_company. Each goes through run,
// usually with a port of its own that is scripted beforehand and inspected afterwards. Two tests
// change the shared data, run the print and put the data back before they compare anything,
// because a failed comparison leaves the function at once and the later tests would meet the
// changed company.
class TstCatalogueLaterPrints : public QObject
{
    Q_OBJECT
    std::unique_ptr<Company> company_;

    // A test that wants to look at the boxes, inputs or unused answers passes its own port in
    // seen, and that port must outlive the call. Without one a local port is used and lost on
    // return. The period 042007 matters for the archive mode only, since context_of takes the open
    // month from the settings otherwise.
    PrintRun run(int number, PeriodMode mode, const QList<MessageAnswer>& answers = {}, int od = 1,
        int po = 99999, kiv::testing::ScriptedMessagePort* seen = nullptr)
    {
        kiv::db::Session s = company_->session();
        kiv::testing::ScriptedMessagePort own;
        kiv::testing::ScriptedMessagePort& port = seen ? *seen : own;
        // Answers are added to whatever the caller has already scripted on his port, in the order
        // of the list.
        for (MessageAnswer a : answers)
            port.answer(a);
        const auto context = context_of(s, mode, QStringLiteral("042007"), od, po);
        PrintRun r = run_print(s, number, context, port);
        s.close();
        return r;
    }

private slots:
    void initTestCase() { company_ = make_company(); }
    void cleanupTestCase() { company_.reset(); }

    void rows_of_the_prints_data()
    {
        QTest::addColumn<int>("print");
        QTest::addColumn<bool>("archive");
        QTest::addColumn<int>("answer"); // the print's question: 0 none, 1 Yes, 2 No
        // The range starts at 1 in each case of this table. A low upper end keeps the expected
        // lists short or keeps out an employee who would stop the print.
        QTest::addColumn<int>("po"); // the last employee of the range
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("key"); // the employee numbers' column ...
        QTest::addColumn<QStringList>("numbers"); // ... row by row
        QTest::addColumn<QString>("column"); // a column compared ...
        QTest::addColumn<QStringList>("values"); // ... row by row

        const QStringList all_payslips { "101", "102", "103", "104", "105", "106", "107", "108",
            "109", "112" };
        QTest::newRow("16 to accounts: paid by transfer with an account, zero included")
            << 16 << false << 0 << 99999 << "TKIVS16"
            << "cprac" << QStringList { "102", "103", "107" } << "doplat"
            << QStringList { "25152", "11455", "0" };
        QTest::newRow("16 closed: by the archived place of payment")
            << 16 << true << 0 << 99999 << "TKIVS16"
            << "cprac" << QStringList { "102", "103", "107" } << "mistvyp" << QStringList(3, "U");
        // The range ends at 102 because the faulty creditor's account of 103 would refuse the
        // whole print, as the table of refusals shows.
        QTest::newRow("17 deduction orders: the transfers only, one sheet")
            << 17 << false << 0 << 102 << "TKIVS17"
            << "cprac" << QStringList { "102" } << "celkem_vyplatit" << QStringList { "500" };
        // The amount to pay is the sum of the sheet, repeated on each of its rows: 25152 + 11455 =
        // 36607. 107 is missing as his payment is 0.
        QTest::newRow("18 wage orders: positive amounts only, one sheet")
            << 18 << false << 0 << 99999 << "TKIVS18"
            << "cprac" << QStringList { "102", "103" } << "celkem_vyplatit"
            << QStringList(2, "36607");
        QTest::newRow("18 closed: the archived amounts")
            << 18 << true << 0 << 99999 << "TKIVS18"
            << "cprac" << QStringList { "102", "103" } << "dalsi" << QStringList(2, "1");
        QTest::newRow("19 postal orders: post with an amount, address of the master")
            << 19 << true << 0 << 99999 << "TKIVS19"
            << "cprac" << QStringList { "105" } << "trv_cpop" << QStringList { "105" };
        // March, April and May together have 31 + 30 + 31 = 92 days, so the two closed months and
        // the open one are all counted. The 10 repeats must match the length of all_payslips.
        QTest::newRow("20 open month: the closed months and the current one")
            << 20 << false << 0 << 99999 << "TKIVS20"
            << "cprac" << all_payslips << "kaldny" << QStringList(10, "92");
        QTest::newRow("20 open month: countable hours with holidays of category 3")
            << 20 << false << 0 << 102 << "TKIVS20"
            << "cprac" << QStringList { "101", "102" } << "a2" << QStringList { "552", "432" };
        // Two closed months add up here, 2 x 20000 = 40000 and 2 x 25000 = 50000. The open May
        // stays out, and so does the income of 102's secondary part.
        QTest::newRow("20 closed April: January to April only")
            << 20 << true << 0 << 102 << "TKIVS20"
            << "cprac" << QStringList { "101", "102" } << "zakld"
            << QStringList { "40000", "50000" };
        QTest::newRow("21 open month with birth numbers")
            << 21 << false << 0 << 102 << "TKIVS21_A"
            << "cprac" << QStringList { "101", "102" } << "r_cislo"
            << QStringList { "7110110/1", "7110210/2" };
        // In a closed month print 21 asks which table to make: Yes gives the chosen month in
        // TKIVS21_A, No the month-by-month table in TKIVS21_B. The open month is printed without
        // the question.
        QTest::newRow("21 closed, the chosen month")
            << 21 << true << 1 << 102 << "TKIVS21_A"
            << "cprac" << QStringList { "101", "102" } << "davkynp" << QStringList { "0", "3528" };
        QTest::newRow("21 closed, month by month: March")
            << 21 << true << 2 << 102 << "TKIVS21_B"
            << "cprac" << QStringList { "101", "102" } << "cista3"
            << QStringList { "14882", "22124" };
        // The column of a month that is not closed is still there and holds 0, so the table has
        // the same shape whatever months are closed.
        QTest::newRow("21 closed, month by month: May is not closed")
            << 21 << true << 2 << 102 << "TKIVS21_B"
            << "cprac" << QStringList { "101", "102" } << "cista5" << QStringList { "0", "0" };
        // The upper end 101 does not narrow this print: eight employees are expected in spite of
        // it. 102 comes with 25000 + 6000 = 31000, his payslip and his secondary part together.
        QTest::newRow("22 three months by the last cost centre, all employees")
            << 22 << false << 0 << 101 << "TKIVS22"
            << "cprac" << QStringList { "101", "105", "107", "108", "103", "102", "104", "112" }
            << "kcc"
            << QStringList { "20000", "10000", "5000", "15000", "18000", "31000", "15000",
                   "22000" };
        // The three months end with the open May, so the earliest one on each of the eight rows is
        // March.
        QTest::newRow("22 the earlier months from the archives")
            << 22 << false << 0 << 101 << "TKIVS22"
            << "cprac" << QStringList { "101", "105", "107", "108", "103", "102", "104", "112" }
            << "obda" << QStringList(8, "032007");
        // The rows do not follow the employee numbers, as 103, 104 and 106 come after 112, and the
        // comparison depends on that order. Parts are added in: 112 has 22000 + 2500 = 24500.
        QTest::newRow("23 gross incomes with the parts' income")
            << 23 << false << 0 << 99999 << "TKIVS23"
            << "cprac"
            << QStringList { "101", "102", "105", "107", "108", "109", "112", "103", "104", "106" }
            << "zakld"
            << QStringList { "20000", "31000", "10000", "5000", "15000", "4000", "24500", "18000",
                   "15000", "3600" };
        // Both figures are 8 % of the income with the parts: 1600 of 20000 and 2480 of 31000. From
        // the payslip of 102 alone, 25000, it would be 2000.
        QTest::newRow("23 closed: the bases of the archived parts")
            << 23 << true << 0 << 102 << "TKIVS23"
            << "cprac" << QStringList { "101", "102" } << "pojisoc"
            << QStringList { "1600", "2480" };
        // The answer Yes leads to TKIVS24_A with a row per employee, No to TKIVS24_B. 102 and 104
        // are the ones with a part here, and the others show 0.
        QTest::newRow("24 by employee: the parts beside")
            << 24 << false << 1 << 104 << "TKIVS24_A"
            << "cprac_a" << QStringList { "101", "102", "103", "104" } << "danzakl_d"
            << QStringList { "0", "6000", "0", "3000" };
        QTest::newRow("24 marital status words")
            << 24 << false << 1 << 104 << "TKIVS24_A"
            << "cprac_a" << QStringList { "101", "102", "103", "104" } << "stavp"
            << QStringList { "ženatý", "vdaná", "", "" };
        QTest::newRow("24 the company's total: dependants")
            << 24 << true << 2 << 102 << "TKIVS24_B"
            << "cprac_a" << QStringList { "101", "102" } << "vosoby"
            << QStringList { "Petr-1501011234, Jana-1702025678", "" };
        QTest::newRow("25 open month: every kind of absence")
            << 25 << false << 0 << 99999 << "TKIVS25"
            << "cprac" << QStringList { "101", "102", "104", "105" } << "typabs"
            << QStringList { "D", "N", "O", "V" };
        // 102 is missing because make_company moved the start of his April sickness to 28 March,
        // and the month is chosen by the start of the absence.
        QTest::newRow("25 closed, the chosen month by the start")
            << 25 << true << 1 << 99999 << "TKIVS25"
            << "cprac" << QStringList { "104" } << "vo" << QStringList { "042007" };
        // Over the whole year 102 is back, the sickness that started in March included. No single
        // month applies any more, so vo is expected empty.
        QTest::newRow("25 closed, the whole year")
            << 25 << true << 2 << 99999 << "TKIVS25"
            << "cprac" << QStringList { "102", "102", "104", "104" } << "vo" << QStringList(4, "");
        QTest::newRow("26 entries: started on the first of the month")
            << 26 << false << 0 << 99999 << "TKIVS26"
            << "cprac" << QStringList { "104" } << "prijmeni" << QStringList { "Černá" };
        QTest::newRow("26 closed April: an entry in May is after the first of April")
            << 26 << true << 0 << 99999 << "TKIVS26"
            << "cprac" << QStringList { "104" } << "doplat" << QStringList { "10024" };
        // For the same employee 102 the base includes the part, 31000, while the income in the
        // next case stays at the 25000 of the payslip.
        QTest::newRow("27 the parts' bases, not their income")
            << 27 << false << 0 << 102 << "TKIVS27"
            << "cprac" << QStringList { "101", "102" } << "spzaklad"
            << QStringList { "20000", "31000" };
        QTest::newRow("27 income unchanged") << 27 << true << 0 << 102 << "TKIVS27"
                                             << "cprac" << QStringList { "101", "102" } << "zakld"
                                             << QStringList { "20000", "25000" };
        QTest::newRow("28 payslips with a supplement")
            << 28 << false << 0 << 99999 << "TKIVS28"
            << "cprac" << QStringList { "101" } << "sone" << QStringList { "1200" };
        // 102, 104 and 106 take two rows each, the payslip first and the part after it. The
        // payslip of 106 is listed even with 0, followed by the 3600 of his part.
        QTest::newRow("29 parts as rows of their own")
            << 29 << false << 0 << 106 << "TKIVS29"
            << "cprac"
            << QStringList { "101", "102", "102", "103", "104", "104", "105", "106", "106" }
            << "zmzda"
            << QStringList { "20000", "25000", "6000", "18000", "12000", "3000", "10000", "0",
                   "3600" };
        // The range ends at 105 since 106 has no daily hours, and the print would be refused at
        // him.
        QTest::newRow("30 work statement of complete employees")
            << 30 << false << 0 << 105 << "TKIVS30"
            << "cprac" << QStringList { "101", "102", "103", "104", "105" } << "jmeno"
            << QStringList { "Jan Novák", "Marie Svobodová", "Petr Dvořák", "Eva Černá",
                   "Karel Procházka" };
    }
    void rows_of_the_prints()
    {
        QFETCH(int, print);
        QFETCH(bool, archive);
        QFETCH(int, answer);
        QFETCH(int, po);
        QFETCH(QString, layout);
        QFETCH(QString, key);
        QFETCH(QStringList, numbers);
        QFETCH(QString, column);
        QFETCH(QStringList, values);
        kiv::testing::ScriptedMessagePort port;
        if (answer)
            port.answer(answer == 1 ? MessageAnswer::yes : MessageAnswer::no);
        // Prints 17 and 18 ask for a symbol to be typed, so the input has to be waiting on the
        // port before the print runs.
        if (print == 17 || print == 18)
            port.type(QStringLiteral("0308"));
        const PrintRun r
            = run(print, archive ? PeriodMode::archive : PeriodMode::current, {}, 1, po, &port);
        QCOMPARE(int(r.status), int(PrintRun::Status::ready));
        // Together the two checks pin the dialogue down: no question beyond the script, and no
        // scripted answer left over because a question was not asked.
        QVERIFY(port.unexpected().isEmpty());
        QCOMPARE(port.unused_answers(), 0);
        QCOMPARE(r.layout, layout);
        QCOMPARE(r.data.rows.name(), QStringLiteral("C_TISK"));
        QCOMPARE(column_values(r.data.rows, key), numbers);
        QCOMPARE(column_values(r.data.rows, column), values);
        if (print == 18)
            QCOMPARE(r.variables.value("fi_konstsym").toString(), QStringLiteral("0308"));
    }

    // 105's deduction is not paid by transfer and 110 has left the staff: the deductions in
    // force were found, so the emptied print still prints, with the typed symbol.
    void deduction_orders_emptied_by_their_removals()
    {
        kiv::testing::ScriptedMessagePort port;
        // The range 104 to 110 leaves out 103, whose creditor's account would refuse the print
        // before the symbol is asked for.
        port.type(QStringLiteral("0308"));
        const PrintRun r = run(17, PeriodMode::current, {}, 104, 110, &port);
        QCOMPARE(int(r.status), int(PrintRun::Status::ready));
        QCOMPARE(r.data.rows.row_count(), 0);
        QVERIFY(r.print_empty);
        QCOMPARE(r.variables.value("fi_konstsym").toString(), QStringLiteral("0308"));
        QVERIFY(port.boxes().empty());
    }

    // The year-to-date bases leave the summer and winter premiums out of the countable
    // earnings when the print's month is May or November, and keep them in any other month;
    // only a closed month's rows carry the columns of the archive.
    void ytd_bases_and_the_premiums_of_may()
    {
        // The gross income and the countable earnings of 101, or -1 when he has no row.
        auto figures = [this](PeriodMode mode) {
            const PrintRun r = run(20, mode, {}, 101, 101);
            // The lambda returns a value, so the check macros, which leave with a plain return,
            // cannot be used in it. The -1 for a missing row is caught below by the test for
            // figures above zero.
            if (r.data.rows.row_count() != 1)
                return std::pair { Decimal(-1), Decimal(-1) };
            return std::pair { r.data.rows.value(0, u"zakld").number(),
                r.data.rows.value(0, u"a1").number() };
        };
        const auto may = figures(PeriodMode::current);
        const auto april = figures(PeriodMode::archive);
        kiv::db::Session s = company_->session(QStringLiteral("SETUP"));
        // %2 stands twice, so the gross income grows by the same amount as the premium, and the
        // negative amount later takes both back. %3 narrows the archive update to April and leaves
        // March as it was.
        const QString premium = QStringLiteral(
            "update %1 set premielz = premielz + num(%2), zakld = zakld + num(%2) where cprac = "
            "num(101)%3");
        s.exec(premium.arg(u"pvl", u"1000", QString()));
        s.exec(premium.arg(u"archpvl", u"1000", u" and trim(vo) = '042007'"));
        s.close();
        const auto may_with = figures(PeriodMode::current);
        const auto april_with = figures(PeriodMode::archive);
        // The data go back before the first comparison, as a failure there would end the function
        // with the premiums still in the shared company.
        kiv::db::Session undo = company_->session(QStringLiteral("SETUP"));
        undo.exec(premium.arg(u"pvl", u"-1000", QString()));
        undo.exec(premium.arg(u"archpvl", u"-1000", u" and trim(vo) = '042007'"));
        undo.close();
        // May counts both premiums into the gross income and neither into the earnings.
        QVERIFY(may.first > Decimal(0) && april.first > Decimal(0));
        // The open month sums up the 1000 of archived April and the 1000 of May, while closed
        // April sees its own 1000 only. In May the earnings do not move at all, so the premium
        // archived for April is left out as well.
        QCOMPARE((may_with.first - may.first).to_canonical(), QStringLiteral("2000"));
        QCOMPARE(may_with.second.to_canonical(), may.second.to_canonical());
        QCOMPARE((april_with.first - april.first).to_canonical(), QStringLiteral("1000"));
        QCOMPARE((april_with.second - april.second).to_canonical(), QStringLiteral("1000"));

        const PrintRun open = run(20, PeriodMode::current, {}, 101, 101);
        const PrintRun closed = run(20, PeriodMode::archive, {}, 101, 101);
        // column_index gives -1 for a column that the rows do not have, so the open month is shown
        // to lack these four altogether, not just to hold empty values in them.
        for (const char* c : { "neodprah", "ocr", "prudnpz", "prunahpz" }) {
            QCOMPARE(open.data.rows.column_index(c), -1);
            QVERIFY(closed.data.rows.column_index(c) >= 0);
        }
    }

    // Seven payees make two sheets, the second holding one row with its own amount.
    void seven_payees_make_two_sheets()
    {
        // Everybody but 110 is now paid by transfer to a valid account, which gives print 18 more
        // payees than one sheet takes.
        kiv::db::Session s = company_->session(QStringLiteral("SETUP"));
        s.exec(QStringLiteral("update kmen set mistvyp = 'U', konto = '19-2000145399/0800' where "
                              "cprac <> num(110)"));
        s.close();
        kiv::testing::ScriptedMessagePort port;
        port.type(QString());
        const PrintRun r = run(18, PeriodMode::current, {}, 1, 99999, &port);
        // Each group gets its own place of payment back, and this again happens before any
        // comparison can end the test. 103 and 107 need only their accounts, since they were paid
        // by transfer before.
        kiv::db::Session undo = company_->session(QStringLiteral("SETUP"));
        undo.exec(QStringLiteral("update kmen set mistvyp = 'PK', konto = '' where cprac in "
                                 "(num(101), num(104), num(106), num(108), num(112))"));
        undo.exec(
            QStringLiteral("update kmen set mistvyp = 'P', konto = '' where cprac = num(105)"));
        undo.exec(
            QStringLiteral("update kmen set mistvyp = 'SP', konto = '' where cprac = num(109)"));
        undo.exec(
            QStringLiteral("update kmen set konto = '2400123455/2010' where cprac = num(103)"));
        undo.exec(QStringLiteral("update kmen set konto = '123457/0100' where cprac = num(107)"));
        undo.close();
        QCOMPARE(int(r.status), int(PrintRun::Status::ready));
        // 107 with nothing to pay out takes no place.
        QCOMPARE(column_values(r.data.rows, "cprac"),
            QStringList({ "101", "102", "103", "104", "105", "106", "108", "109", "112" }));
        // A sheet takes six payees, so the nine rows split into six on sheet 1 and three on sheet
        // 2.
        QCOMPARE(column_values(r.data.rows, "dalsi"),
            QStringList({ "1", "1", "1", "1", "1", "1", "2", "2", "2" }));
        // Rows 6 to 8, counted from zero, are 108, 109 and 112, the second sheet. Its amount to
        // pay must be the sum of these three alone and not of the whole print.
        const Decimal second = r.data.rows.value(6, u"doplat").number()
            + r.data.rows.value(7, u"doplat").number() + r.data.rows.value(8, u"doplat").number();
        QCOMPARE(r.data.rows.value(8, u"celkem_vyplatit").number(), second);
        QCOMPARE(r.variables.value("fi_konstsym").toString(), QString());
    }

    void refusals_and_empty_prints_data()
    {
        QTest::addColumn<int>("print");
        QTest::addColumn<bool>("archive");
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("od");
        QTest::addColumn<int>("po");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("boxes"); // the messages the print showed itself
        const int refused = int(PrintRun::Status::refused);
        const int nothing = int(PrintRun::Status::nothing_to_print);
        QTest::newRow("17 refuses a closed month")
            << 17 << true << 0 << 1 << 99999 << refused << kiv::prints::print17_current_only
            << QStringList();
        // The message of the result is expected empty because the print has already shown the
        // reason in its two boxes, the account first and the count of errors after it.
        QTest::newRow("17 a creditor's faulty account stops it before the symbol")
            << 17 << false << 0 << 1 << 99999 << refused << ""
            << QStringList { "Chybné číslo  účtu! 123456789 Jméno zaměstnance:Petr Dvořák Číslo "
                             "zaměstnance: 103",
                   "Nelze pokračovat , počet chyb: 1" };
        QTest::newRow("18 nothing to pay out in the range")
            << 18 << false << 0 << 107 << 107 << nothing << kiv::prints::nothing_to_print
            << QStringList();
        // The range starts at 106 to keep out 105, who has a postal order to print in the table of
        // the rows.
        QTest::newRow("19 leaves out a postal payee with nothing to pay out")
            << 19 << false << 0 << 106 << 112 << nothing << kiv::prints::nothing_to_print
            << QStringList();
        // The question is put before the rows are looked for, so its box is expected even though
        // the range turns out empty.
        QTest::newRow("21 closed, nothing in the range after the question")
            << 21 << true << 1 << 110 << 111 << nothing << kiv::prints::nothing_to_print
            << QStringList { "Tisknout jen měsíc dle výběru(Ano),celý archív měsíců(NE)" };
        QTest::newRow("22 refuses a closed month")
            << 22 << true << 0 << 1 << 99999 << refused << kiv::prints::print22_current_only
            << QStringList();
        QTest::newRow("30 stops at the first without daily hours")
            << 30 << false << 0 << 1 << 99999 << refused
            << "Není vyplněn den.úvazek u :Jana Kučerová, c.prac - 106 , nelze pokračovat"
            << QStringList();
        // The text is compared exactly, so the blank at its end counts, and the shared constant
        // used by the other empty prints is not used here.
        QTest::newRow("30 nothing, with its trailing blank")
            << 30 << false << 0 << 110 << 111 << nothing << "Není co tisknout " << QStringList();
    }
    void refusals_and_empty_prints()
    {
        QFETCH(int, print);
        QFETCH(bool, archive);
        QFETCH(int, answer);
        QFETCH(int, od);
        QFETCH(int, po);
        QFETCH(int, status);
        QFETCH(QString, message);
        QFETCH(QStringList, boxes);
        kiv::testing::ScriptedMessagePort port;
        if (answer)
            port.answer(MessageAnswer::yes);
        // The loop starts at 1 because the first box is answered separately, by the Yes above or
        // the OK below. For print 17 with two boxes, one OK comes from here and one from the next
        // condition; for print 21 with one box, the Yes is enough.
        for (int i = 1; i < boxes.size(); ++i)
            port.answer(MessageAnswer::ok);
        if (print == 17 && !archive)
            port.answer(MessageAnswer::ok);
        const PrintRun r
            = run(print, archive ? PeriodMode::archive : PeriodMode::current, {}, od, po, &port);
        QCOMPARE(int(r.status), status);
        QCOMPARE(r.message.text, message);
        QStringList shown;
        for (const auto& b : port.boxes())
            shown.append(b.text);
        QCOMPARE(shown, boxes);
        QVERIFY(port.unexpected().isEmpty());
        // No text input may have been asked for, which proves that print 17 stops at the faulty
        // account before it gets to the symbol.
        QVERIFY(port.inputs().empty());
    }
};

QTEST_GUILESS_MAIN(TstCatalogueLaterPrints)
#include "tst_catalogue_later_prints.moc"
