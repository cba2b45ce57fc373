// The rows of the catalogue's prints over the fixture company, for the open month and for a
// closed month of the year archives (April closed twice over, with other amounts in March):
// one table of cases per family of prints, then the recapitulation's totals.
#include "tests/prints/core/print_run.h"

#include <QTest>

using namespace prints_fixture;
using kiv::db::Value;
using kiv::decimal::Decimal;
using kiv::prints::PeriodMode;
using kiv::prints::PrintRun;

namespace {

// Inserts one deduction row under a fixed name. The start month datod is text in MMYYYY form, and
// the bank stays empty unless it is given; only the bank goes through UTF-8, so kind and datod
// must stay plain ASCII or Latin-1.
void add_deduction(kiv::db::Session& s, int cprac, const char* kind, const char* datod, int mes,
    const char* bank = "")
{
    s.exec(QStringLiteral("insert into ptrv (cprac, typsr, nazsr, datod, mes, penezust) "
                          "values (?, ?, ?, ?, ?, ?)"),
        { Value(Decimal(cprac)), Value(QString::fromLatin1(kind)), Value(QStringLiteral("Srážka")),
            Value(QString::fromLatin1(datod)), Value(Decimal(mes)),
            Value(QString::fromUtf8(bank)) });
}

// The fixture company with the cases of the lists: a negative and a zero amount to pay out,
// meal allowances of both signs, deductions not yet in force, without an amount, of a leaver,
// from the previous year and at a named bank; April and March closed.
std::unique_ptr<Company> make_company()
{
    auto company = std::make_unique<Company>();
    kiv::db::Session s = company->session(QStringLiteral("SETUP"));
    // The column name is spliced into the statement because a column cannot be a bound parameter;
    // the value and the employee number are bound. Pass only literal column names here.
    auto set = [&](const char* field, int cprac, int value) {
        s.exec(QStringLiteral("update pvl set %1 = ? where cprac = ?").arg(QLatin1String(field)),
            { Value(Decimal(value)), Value(Decimal(cprac)) });
    };
    set("doplat", 108, -150);
    set("doplat", 109, 0);
    set("stravne", 101, 440);
    set("stravne", 104, -55);
    // With May 2007 open, this deduction starts a month too late and must be missing from print 7;
    // the next one is in force but has a zero amount and must be missing too.
    add_deduction(s, 101, "Z", "062007", 300);
    add_deduction(s, 102, "I", "012007", 0);
    add_deduction(s, 110, "D", "012007", 200);
    // Compared as raw text, "122006" sorts after "052007" and the row would seem to lie in the
    // future. Print 7 expects it, so the year has to count before the month.
    add_deduction(s, 103, "V", "122006", 100);
    // E sorts between D and F, yet print 7 expects it last. Giving its rows a bank name is what
    // shows that the list orders by bank before kind.
    s.exec(QStringLiteral("update ptrv set penezust = ? where typsr = 'E'"),
        { Value(QStringLiteral("ČSOB")) });
    s.close();
    // The months are closed only after the changes above, because the archive cases expect them
    // there: the -150 of employee 108 comes back as -300, multiplied by the 2 given here. March
    // gets 3, so a query that mixes the two months gives a visibly different sum.
    company->close_month(QStringLiteral("042007"), 2);
    company->close_month(QStringLiteral("032007"), 3);
    return company;
}

} // namespace

// All tests share one company, built once before the first of them, so a test that changes its
// tables has to put the values back for whatever runs after it.
class TstCataloguePrints : public QObject
{
    Q_OBJECT
    std::unique_ptr<Company> company_;

    // Runs one print in a session of its own, by default over the whole range of employee numbers.
    // April is passed in both modes, but it matters only for the archive: the open mode is
    // expected to report 05/2007.
    PrintRun run(int number, PeriodMode mode, int od = 1, int po = 99999)
    {
        kiv::db::Session s = company_->session();
        kiv::testing::ScriptedMessagePort port;
        const auto context = context_of(s, mode, QStringLiteral("042007"), od, po);
        PrintRun r = run_print(s, number, context, port);
        // The session ends before the result is used, so the callers read the rows of the returned
        // run without a live session.
        s.close();
        return r;
    }

private slots:
    void initTestCase() { company_ = make_company(); }
    void cleanupTestCase() { company_.reset(); }

    // Values streamed into a row fill the columns by position, so their order and types must
    // follow the addColumn calls; the test then fetches them by name. A plain literal is accepted
    // for a QString column.
    void rows_of_the_prints_data()
    {
        QTest::addColumn<int>("print");
        QTest::addColumn<bool>("archive");
        QTest::addColumn<int>("od");
        QTest::addColumn<int>("po");
        QTest::addColumn<QString>("column"); // the column compared ...
        QTest::addColumn<QStringList>("values"); // ... row by row, after the employee numbers
        QTest::addColumn<QStringList>("numbers");
        QTest::addColumn<QStringList>("columns"); // columns the layout reads

        // These columns are appended to the lists of prints 1 and 3 and are checked for presence
        // only, not for their values.
        const QStringList cash { "p5000", "p2000", "p1000", "p500", "p200", "p100", "p50", "p20",
            "p10", "p5", "p2", "p1" };
        // payout lists
        QTest::newRow("1 advances: in the staff with an advance, by place and surname")
            << 1 << false << 1 << 99999 << "zalmes" << QStringList { "2500", "3000" }
            << QStringList { "104", "101" }
            << QStringList { "jmeno", "zalmes", "mistvyp", "cprac" } + cash;
        QTest::newRow("1 advances of a closed month: the deducted advance, by stored name")
            << 1 << true << 1 << 99999 << "zalmes" << QStringList(10, "1000")
            << QStringList { "105", "112", "104", "101", "106", "108", "109", "102", "103", "107" }
            << QStringList { "jmeno", "zalmes", "mistvyp", "cprac", "prijmeni" } + cash;
        QTest::newRow("2 nothing to pay out: zero and negative")
            << 2 << false << 1 << 99999 << "doplat" << QStringList { "-150", "0" }
            << QStringList { "108", "109" } << QStringList { "jmeno", "cprac", "doplat" };
        // April was closed with the factor 2, so -150 becomes -300 while zero stays zero.
        QTest::newRow("2 of a closed month")
            << 2 << true << 1 << 99999 << "doplat" << QStringList { "-300", "0" }
            << QStringList { "108", "109" } << QStringList { "jmeno", "cprac" };
        // Employees 108 and 109, with -150 and 0, must be missing. Place goes before number: 105
        // in P precedes 101 in PK.
        QTest::newRow("3 wages: positive amounts, by place and number")
            << 3 << false << 1 << 99999 << "mistvyp"
            << QStringList { "P", "PK", "PK", "PK", "PK", "U", "U", "U" }
            << QStringList { "105", "101", "104", "106", "112", "102", "103", "107" }
            << QStringList { "zalmes", "doplat", "mistvyp", "jmeno", "cprac" } + cash;
        QTest::newRow("3 wages of a closed month")
            << 3 << true << 1 << 99999 << "mistvyp"
            << QStringList { "P", "PK", "PK", "PK", "PK", "U", "U", "U" }
            << QStringList { "105", "101", "104", "106", "112", "102", "103", "107" }
            << QStringList { "zalmes", "doplat" };
        QTest::newRow("3 one employee")
            << 3 << false << 104 << 104 << "jmeno" << QStringList { "Eva Černá" }
            << QStringList { "104" } << QStringList { "p2" };
        // payslips
        const QStringList payslip_numbers { "101", "102", "103", "104", "105", "106", "107", "108",
            "109", "112" };
        const QStringList joined { "cprac_a", "cprac_b", "jmeno_a", "jmeno_b", "prijmeni", "doplat",
            "pojisoc", "pojizdr", "sppojist", "zppojist", "konto", "vo" };
        // Employees without a secondary part show 0 instead of dropping out of the list. The
        // premiums 480 + 240 + 400 = 1120 are also the A14 expected in the recapitulation.
        QTest::newRow("4 payslips: the secondary social premiums beside")
            << 4 << false << 1 << 99999 << "sppojist"
            << QStringList { "0", "480", "0", "240", "0", "0", "400", "0", "0", "0" }
            << payslip_numbers << joined;
        // Here 270 + 135 + 225 = 630, the A15 of the recapitulation.
        QTest::newRow("4 payslips: the secondary health premiums beside")
            << 4 << false << 1 << 99999 << "zppojist"
            << QStringList { "0", "270", "0", "135", "0", "0", "225", "0", "0", "0" }
            << payslip_numbers << joined;
        // March is archived as well, so joining the parts by employee number alone would bring in
        // its parts too. The expected values equal those of the open month: the closing factor
        // does not touch them.
        QTest::newRow("4 payslips of a closed month: that month's parts only")
            << 4 << true << 1 << 99999 << "sppojist"
            << QStringList { "0", "480", "0", "240", "0", "0", "400", "0", "0", "0" }
            << payslip_numbers << joined;
        // Both ends of the range belong to it: 102 to 104 gives three payslips.
        QTest::newRow("4 payslips of a range")
            << 4 << false << 102 << 104 << "vo" << QStringList(3, "052007")
            << QStringList { "102", "103", "104" } << joined;
        // lists
        QTest::newRow("7 deductions in force, by bank and kind")
            << 7 << false << 1 << 99999 << "typsr"
            << QStringList { "D", "F", "N", "O", "P", "S", "V", "E" }
            << QStringList { "110", "105", "112", "101", "101", "102", "103", "103" }
            << QStringList { "typsr", "nazsr", "datod", "mes", "cisuc", "penezust", "prizn",
                   "varsym", "specsym", "konsym", "zbyvapu", "jmeno", "prijmeni" };
        // The negative amount is listed too, so the print must select on non-zero and not on
        // positive allowances.
        QTest::newRow("9 meal allowances of both signs")
            << 9 << false << 1 << 99999 << "stravne" << QStringList { "440", "-55" }
            << QStringList { "101", "104" } << QStringList { "jmeno", "str", "stravne", "doplat" };
        QTest::newRow("9 of a closed month")
            << 9 << true << 1 << 99999 << "stravne" << QStringList { "440", "-55" }
            << QStringList { "101", "104" } << QStringList { "vo" };
    }
    void rows_of_the_prints()
    {
        QFETCH(int, print);
        QFETCH(bool, archive);
        QFETCH(int, od);
        QFETCH(int, po);
        QFETCH(QString, column);
        QFETCH(QStringList, values);
        QFETCH(QStringList, numbers);
        QFETCH(QStringList, columns);
        const PrintRun r = run(print, archive ? PeriodMode::archive : PeriodMode::current, od, po);
        QCOMPARE(int(r.status), int(PrintRun::Status::ready));
        QCOMPARE(r.layout, QStringLiteral("TKIVS%1").arg(print));
        QCOMPARE(r.data.rows.name(), QStringLiteral("C_TISK"));
        // Print 4 joins two sources that both have an employee number, so its key column carries a
        // suffix.
        const QString key = print == 4 ? QStringLiteral("cprac_a") : QStringLiteral("cprac");
        // The employee numbers are compared before the values: a failed comparison ends the test,
        // so a wrong selection or order is reported as such and not as a wrong amount.
        QCOMPARE(column_values(r.data.rows, key), numbers);
        QCOMPARE(column_values(r.data.rows, column), values);
        for (const QString& c : columns)
            QVERIFY2(r.data.rows.column_index(c) >= 0, qPrintable(c));
        QCOMPARE(r.variables.value("obdobi").toString(),
            archive ? QStringLiteral("04/2007") : QStringLiteral("05/2007"));
        QCOMPARE(r.variables.value("ic").toString(), QStringLiteral("25123456"));
    }

    void refusals_and_empty_prints_data()
    {
        QTest::addColumn<int>("print");
        QTest::addColumn<bool>("archive");
        QTest::addColumn<int>("od");
        QTest::addColumn<int>("po");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("icon");
        const int info = int(kiv::common::MessageIcon::information);
        // Unlike prints 3 and 9, print 1 counts an empty result as ready and gives no message.
        QTest::newRow("1: every advance zero is printed with no rows")
            << 1 << false << 110 << 111 << int(PrintRun::Status::ready) << "" << info;
        // Both employees of this range exist, but their amounts are -150 and 0, so no wage is left
        // to print. The text is compared exactly, blank included.
        QTest::newRow("3: nothing in the range, with its trailing blank")
            << 3 << false << 108 << 109 << int(PrintRun::Status::nothing_to_print)
            << "Není co tisknout " << info;
        QTest::newRow("5 is not available")
            << 5 << false << 1 << 99999 << int(PrintRun::Status::refused)
            << kiv::prints::print5_not_implemented << int(kiv::common::MessageIcon::stop);
        QTest::newRow("7 refuses a closed month")
            << 7 << true << 1 << 99999 << int(PrintRun::Status::refused)
            << kiv::prints::current_period_only << info;
        // The only allowances belong to 101 and 104, both below this range.
        QTest::newRow("9: nothing in the range")
            << 9 << false << 105 << 112 << int(PrintRun::Status::nothing_to_print)
            << kiv::prints::nothing_to_print << info;
    }
    void refusals_and_empty_prints()
    {
        QFETCH(int, print);
        QFETCH(bool, archive);
        QFETCH(int, od);
        QFETCH(int, po);
        QFETCH(int, status);
        QFETCH(QString, message);
        QFETCH(int, icon);
        const PrintRun r = run(print, archive ? PeriodMode::archive : PeriodMode::current, od, po);
        QCOMPARE(int(r.status), status);
        QCOMPARE(r.message.text, message);
        // The ready case has no message, so the icon in its data row is just a filler and is not
        // compared.
        if (!message.isEmpty())
            QCOMPARE(int(r.message.icon), icon);
        if (r.status == PrintRun::Status::ready) {
            QVERIFY(r.print_empty);
            QCOMPARE(r.data.rows.row_count(), 0);
        }
    }

    // The recapitulation's totals in both modes: the open month sums the parts filled this
    // period and the payslips; a closed month sums the same items from the archived payslips
    // and secondary parts of that month only.
    void recapitulation_totals()
    {
        kiv::db::Session s = company_->session();
        // Computes an expected sum straight from the tables. The statement must name its result t,
        // and may hold a placeholder only when a month is passed. Both sides are compared in
        // canonical form, so 1120.00 and 1120 are equal.
        auto total = [&](const char* sql, const QString& vo = {}) {
            return s
                .scalar(QString::fromLatin1(sql),
                    vo.isEmpty() ? kiv::db::Params {} : kiv::db::Params { Value(vo) },
                    { kiv::db::Field { "t", kiv::db::FieldType::number, 14, 2 } })
                .number()
                .to_canonical();
        };
        const PrintRun open = run(6, PeriodMode::current);
        const PrintRun closed = run(6, PeriodMode::archive);
        QCOMPARE(open.data.rows.row_count(), 1);
        auto value = [](const PrintRun& r, const char* name) {
            return r.data.rows.value(0, QString::fromLatin1(name)).number().to_canonical();
        };
        QCOMPARE(value(open, "A3"), QStringLiteral("163100"));
        QCOMPARE(value(open, "A14"), QStringLiteral("1120"));
        QCOMPARE(value(open, "A15"), QStringLiteral("630"));
        QCOMPARE(value(open, "A17_2"), total("select sum(pojisoc) as t from pvl"));
        QCOMPARE(value(open, "A11_3"), total("select sum(doplat) as t from pvl"));
        QCOMPARE(value(open, "s_exe"), total("select sum(exef + exen + exep) as t from pvl"));

        // The closed month: the same items, April only (March holds three times the amounts).
        const QString april = QStringLiteral("042007");
        QCOMPARE(value(closed, "A3"),
            total("select sum(zmzda) + num(48200) as t from archpvl where vo = ?", april));
        QCOMPARE(value(closed, "A8"),
            total("select sum(pripost) as t from archpvl where vo = ?", april));
        QCOMPARE(value(closed, "A14"), QStringLiteral("1120"));
        QCOMPARE(value(closed, "A15"), QStringLiteral("630"));
        // April holds twice the open month's amounts. With March mixed in, the sum would be 2 + 3
        // = 5 times as large.
        QCOMPARE(value(closed, "A11_3"), total("select 2 * sum(doplat) as t from pvl"));
        // Matches the ten advances of 1000 that print 1 lists for the closed month.
        QCOMPARE(value(closed, "A9_3"), QStringLiteral("10000"));
        QCOMPARE(value(closed, "A17"), value(open, "A17"));
        s.close();

        // A part not filled in the open period adds nothing.
        kiv::db::Session setup = company_->session(QStringLiteral("SETUP"));
        // Blanking the flag takes the part out of the open period: A3 falls from 163100 to 160600,
        // so this part's share is 2500.
        setup.exec(QStringLiteral(
            "update cprap set prizakt = '' where cprac = num(112) and typpp = 'DP'"));
        setup.close();
        QCOMPARE(value(run(6, PeriodMode::current), "A3"), QStringLiteral("160600"));
        kiv::db::Session undo = company_->session(QStringLiteral("SETUP"));
        undo.exec(QStringLiteral("update cprap set prizakt = 'A' where cprac = num(112)"));
        undo.close();
    }
};

// Runs without a GUI application. The moc include below is needed because the Q_OBJECT class is
// declared in a source file and not in a header.
QTEST_GUILESS_MAIN(TstCataloguePrints)
#include "tst_catalogue_prints.moc"
