// The step library and the print mechanism: the cash breakdown, the sheets of six with their
// constant symbol, the merges of the secondary relationships and the employer's premiums on
// them, grouping by the last row, the range checks, and the empty-result rules of a print.
#include "common/payroll_rules.h"
#include "prints/core/range.h"
#include "prints/core/steps.h"
#include "tests/prints/core/print_run.h"

#include <QTest>

using namespace kiv::prints;
using kiv::common::MessageAnswer;
using kiv::db::Field;
using kiv::db::FieldType;
using kiv::db::ResultSet;
using kiv::db::Value;

namespace {

// The parse result is dereferenced without a check, so the text must be a valid decimal literal.
// It serves amounts with a fraction; whole ones go through the integer constructor.
Decimal dec(const char* text)
{
    return *Decimal::parse(QString::fromLatin1(text));
}

// One row per value, in the given order, with an empty konsym. The amount column can be renamed so
// the same table suits steps that read different columns. It stays at index 1, which
// cash_breakdown relies on. An empty list still yields the columns, with no rows.
ResultSet amounts(const QList<int>& values, const QString& column = QStringLiteral("doplat"))
{
    ResultSet rows(QStringLiteral("C_TISK"),
        { Field { QStringLiteral("cprac"), FieldType::number, 5, 0 },
            Field { column, FieldType::number, 12, 2 },
            Field { QStringLiteral("konsym"), FieldType::text, 10, 0 } });
    // Employee numbers run from 1 upwards, so the row at index r belongs to employee r + 1.
    int cprac = 1;
    for (int v : values)
        rows.append_row({ Value(cprac++), Value(Decimal(v)), Value(QString()) });
    return rows;
}

// Payslip rows of the merge tests: employee numbers with their social and health bases and
// premiums.
ResultSet payslips(const QList<int>& numbers)
{
    QList<Field> fields { Field { QStringLiteral("cprac"), FieldType::number, 5, 0 },
        Field { QStringLiteral("jmeno"), FieldType::text, 40, 0 },
        Field { QStringLiteral("str"), FieldType::text, 5, 0 } };
    // These five columns share one type, and the row values below must follow this same order:
    // social base, health base, social premium, health premium, zakld.
    for (const char* f : { "spzaklad", "zpzaklad", "pojisoc", "pojizdr", "zakld" })
        fields.append(Field { QString::fromLatin1(f), FieldType::number, 12, 2 });
    ResultSet rows(QStringLiteral("C_TISK"), fields);
    // Every payslip carries identical figures, so a difference between two rows after a merge can
    // come only from the secondary parts.
    for (int c : numbers)
        rows.append_row({ Value(c), Value(QStringLiteral("Zaměstnanec %1").arg(c)),
            Value(QStringLiteral("S1")), Value(Decimal(20000)), Value(Decimal(20000)),
            Value(Decimal(1600)), Value(Decimal(900)), Value(Decimal(20000)) });
    return rows;
}

// One base fills all three base fields, while the two premiums are given separately. The centre S9
// and the name "Vedlejší n" differ from the S1 and "Zaměstnanec n" of payslips(), so a test can
// tell which side a merged row took its text from.
SecondaryPart part(int cprac, const char* kind, int base, int sp, int zp)
{
    SecondaryPart p;
    p.cprac = cprac;
    p.typpp = QString::fromLatin1(kind);
    p.strd = QStringLiteral("S9");
    p.jmeno = QStringLiteral("Vedlejší %1").arg(cprac);
    p.danzakl = p.spzaklad = p.zpzaklad = Decimal(base);
    p.sppojist = Decimal(sp);
    p.zppojist = Decimal(zp);
    return p;
}

QString row_text(const ResultSet& rows, int r, const QStringList& columns)
{
    QStringList out;
    for (const QString& c : columns)
        out.append(rows.value(r, c).kind() == Value::Kind::text
                ? rows.value(r, c).text()
                : rows.value(r, c).number().to_canonical());
    return out.join(u' ');
}

} // namespace

// The slots call the steps directly on small hand-made tables, so the expected figures can be
// worked out by hand. Those that need a session but change no data share bare_; those that close
// months or update tables build a company of their own, which keeps the slots independent of their
// order.
class TstPrintSteps : public QObject
{
    Q_OBJECT
    // A data set without payslips for the steps that only need a session.
    std::unique_ptr<kiv::testing::FixtureCompany> bare_;

private slots:
    void initTestCase() { bare_ = std::make_unique<kiv::testing::FixtureCompany>(nullptr, false); }
    void cleanupTestCase() { bare_.reset(); }

    void cash_breakdown_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QList<int>>("counts"); // 5000 ... 1
        // 5000 + 2000 + 1000 + 500 + 200 + 100 + 50 + 20 + 10 + 5 + 2 + 1 = 8888, so each
        // denomination is used exactly once.
        QTest::newRow("one of each value")
            << "8888" << QList<int> { 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1 };
        // 234 = 200 + 20 + 10 + 2 + 2. The fifty hellers add no coin, and a count above one is
        // covered by the two 2s.
        QTest::newRow("hellers dropped")
            << "234.50" << QList<int> { 0, 0, 0, 0, 1, 0, 0, 1, 1, 0, 2, 0 };
        // 387 = 200 + 100 + 50 + 20 + 10 + 5 + 2. Rounding up to 388 would need a 1 as well, so
        // the last zero shows that the fraction is cut.
        QTest::newRow("387.90") << "387.90" << QList<int> { 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 0 };
        // Nothing is left after the hellers go, yet the twelve columns must still exist and hold
        // zero.
        QTest::newRow("below a crown") << "0.99" << QList<int>(12, 0);
        // 102 x 5000 = 510000, and the remaining 2345 = 2000 + 200 + 100 + 20 + 20 + 5. The count
        // of the highest note needs three digits, so a narrower column would lose part of it.
        QTest::newRow("half a million is not cut")
            << "512345" << QList<int> { 102, 1, 0, 0, 1, 1, 0, 2, 0, 1, 0, 0 };
    }
    void cash_breakdown()
    {
        QFETCH(QString, amount);
        QFETCH(QList<int>, counts);
        // The step writes the counts of the shared breakdown into the row's columns.
        ResultSet rows = amounts({ 0 }, QStringLiteral("zalmes"));
        // amounts() takes whole numbers only, so the row starts at zero and the amount with its
        // hellers is put in afterwards.
        rows.set_value(0, 1, Value(*Decimal::parse(amount)));
        add_cash_breakdown(rows);
        const auto& values = kiv::common::Banknotes::values;
        // Column names are built from the denominations themselves, such as p5000. The expected
        // counts are matched by position, so they must stay in the order of Banknotes::values.
        for (std::size_t i = 0; i < values.size(); ++i)
            QCOMPARE(rows.value(0, QStringLiteral("p%1").arg(values[i])).integer(),
                qint64(counts[int(i)]));
    }

    void sheets_of_six_data()
    {
        QTest::addColumn<int>("payees");
        QTest::addColumn<QList<int>>("sheets");
        QTest::addColumn<QList<int>>("totals"); // per row; every payee gets 100 x his number
        // 100 + 200 + ... + 600 = 2100. A full sheet must not open an empty second one.
        QTest::newRow("six make one sheet") << 6 << QList<int>(6, 1) << QList<int>(6, 2100);
        QTest::newRow("seven make six and one")
            << 7 << QList<int> { 1, 1, 1, 1, 1, 1, 2 }
            << QList<int> { 2100, 2100, 2100, 2100, 2100, 2100, 700 };
        // The second sheet holds payees 7 to 12: 700 + 800 + ... + 1200 = 5700. Payee 13 is alone
        // on the third with 1300. Totals start afresh on each sheet and are not carried over.
        QTest::newRow("thirteen make six, six and one")
            << 13 << QList<int> { 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 3 }
            << QList<int> { 2100, 2100, 2100, 2100, 2100, 2100, 5700, 5700, 5700, 5700, 5700, 5700,
                   1300 };
    }
    void sheets_of_six()
    {
        QFETCH(int, payees);
        QFETCH(QList<int>, sheets);
        QFETCH(QList<int>, totals);
        QList<int> values;
        for (int i = 1; i <= payees; ++i)
            values.append(100 * i);
        ResultSet rows = amounts(values);
        // Adds the sheet number as dalsi and the sheet's sum as celkem_vyplatit. The sum is
        // repeated on all rows of its sheet, so it is known from the first row on.
        number_sheets(rows, QStringLiteral("doplat"));
        QList<int> got_sheets, got_totals;
        for (int r = 0; r < rows.row_count(); ++r) {
            got_sheets.append(int(rows.value(r, "dalsi").integer()));
            got_totals.append(int(rows.value(r, "celkem_vyplatit").integer()));
        }
        QCOMPARE(got_sheets, sheets);
        QCOMPARE(got_totals, totals);
    }

    // The symbol is asked once; rows with a symbol of their own keep it, the others get it.
    void constant_symbol_fills_only_empty_symbols()
    {
        kiv::testing::ScriptedMessagePort port;
        port.type(QStringLiteral("0308"));
        kiv::db::Session s = bare_->session();
        const PrintContext context;
        StepEnv env { s, context, port };
        PrintData data;
        data.rows = amounts({ 100, 200, 300 });
        // The middle row has its own symbol, so the filling must skip it and still go on to the
        // row after it.
        data.rows.set_value(1, "konsym", Value(QStringLiteral("0558")));
        // The first parentheses build the step and the second run it; an empty result means no
        // refusal. Asking comes first because it stores the answer in data.variables, and the fill
        // step is then given the same data.
        QVERIFY(!ask_constant_symbol_step()(data, env));
        QVERIFY(!fill_constant_symbol_step()(data, env));
        QCOMPARE(data.variables.value("fi_konstsym").toString(), QStringLiteral("0308"));
        QCOMPARE(prints_fixture::column_values(data.rows, "konsym"),
            QStringList({ "0308", "0558", "0308" }));
        // One prompt after both steps shows that filling does not ask again.
        QCOMPARE(port.inputs().size(), 1);
        QCOMPARE(port.inputs().front().prompt, QStringLiteral("Zadejte prosím konstantní symbol"));
        QCOMPARE(port.inputs().front().title, QStringLiteral("Konstantní symbol"));
        s.close();
    }

    // A faulty account is warned of and stops the print; good accounts pass silently.
    void account_check_stops_on_a_faulty_account()
    {
        kiv::db::Session s = bare_->session();
        const PrintContext context;
        PrintData data;
        data.rows = ResultSet(QStringLiteral("C_TISK"),
            { Field { QStringLiteral("cprac"), FieldType::number, 5, 0 },
                Field { QStringLiteral("jmeno"), FieldType::text, 15, 0 },
                Field { QStringLiteral("prijmeni"), FieldType::text, 20, 0 },
                Field { QStringLiteral("konto"), FieldType::text, 30, 0 } });
        data.rows.append_row(
            { Value(102), Value("Marie"), Value("Svobodová"), Value("19-2000145399/0800") });
        // This port has no scripted answers and must end with no boxes, since a good account shows
        // no message.
        kiv::testing::ScriptedMessagePort quiet;
        StepEnv good { s, context, quiet };
        QVERIFY(!account_check_step()(data, good));
        QVERIFY(quiet.boxes().empty());

        // The number has no bank code after a slash. The good row stays in the table, so the count
        // of 1 below also shows that it is not counted as an error.
        data.rows.append_row({ Value(103), Value("Petr"), Value("Dvořák"), Value("2400123") });
        kiv::testing::ScriptedMessagePort port;
        // Two boxes need answering: the warning about the account and then the closing message
        // with the number of errors.
        port.answer(MessageAnswer::ok).answer(MessageAnswer::ok);
        StepEnv env { s, context, port };
        const auto refusal = account_check_step()(data, env);
        // The refusal has an empty text because the step has already shown its messages through
        // the port; the print still stops.
        QVERIFY(refusal && refusal->text.isEmpty());
        QCOMPARE(port.boxes().size(), std::size_t(2));
        QVERIFY(port.boxes().front().text.startsWith(QStringLiteral("Chybí číslo  účtu! ")));
        QCOMPARE(port.boxes().back().text, QStringLiteral("Nelze pokračovat , počet chyb: 1"));
        s.close();
    }

    // Employee 1 has two concurrent parts, employee 3 only secondary parts and no payslip.
    void merge_modes_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QStringList>("rows"); // cprac spzaklad zpzaklad pojisoc pojizdr
        // Employee 1: 20000 + 1001 + 1001 = 22002, 1600 + 80 + 80 = 1760 and 900 + 45 + 35 = 980.
        // Employee 3 has no payslip to add to, so his parts do not appear.
        QTest::newRow("added: both parts into the payslip figures") << int(
            MergeMode::added) << QStringList { "1 22002 22002 1760 980", "2 20000 20000 1600 900" };
        // Both parts of employee 3 are summed into a single new row: 1000 + 2000 = 3000, 80 + 160
        // = 240 and 45 + 90 = 135.
        QTest::newRow("added, else own row: the employee without a payslip gets his own")
            << int(MergeMode::added_else_own_row)
            << QStringList { "1 22002 22002 1760 980", "2 20000 20000 1600 900",
                   "3 3000 3000 240 135" };
        // The sums of the parts go to separate columns, which the slot checks for this mode.
        // Employee 3 gets no row here either.
        QTest::newRow("beside: the payslip's figures stay")
            << int(MergeMode::beside)
            << QStringList { "1 20000 20000 1600 900", "2 20000 20000 1600 900" };
        // Payslips come first and the parts follow in the order they were passed, without summing,
        // so an employee number may occur several times.
        QTest::newRow("own row: every part a row in the payslip's columns")
            << int(MergeMode::own_row)
            << QStringList { "1 20000 20000 1600 900", "2 20000 20000 1600 900",
                   "1 1001 1001 80 45", "1 1001 1001 80 35", "3 1000 1000 80 45",
                   "3 2000 2000 160 90" };
    }
    void merge_modes()
    {
        QFETCH(int, mode);
        QFETCH(QStringList, rows);
        ResultSet set = payslips({ 1, 2 });
        // The two parts of employee 1 differ in their health premium, 45 and 35, so swapped,
        // doubled or lost parts show up in the rows.
        const std::vector<SecondaryPart> parts { part(1, "B0", 1001, 80, 45),
            part(1, "DC", 1001, 80, 35), part(3, "C0", 1000, 80, 45),
            part(3, "B1", 2000, 160, 90) };
        MergeOptions options;
        options.mode = MergeMode(mode);
        merge_secondary(set, parts, options);
        QStringList got;
        for (int r = 0; r < set.row_count(); ++r)
            got.append(row_text(set, r, { "cprac", "spzaklad", "zpzaklad", "pojisoc", "pojizdr" }));
        QCOMPARE(got, rows);
        // Employee 1 has 80 + 80 = 160 social and 45 + 35 = 80 health premium beside his own.
        // Employee 2 has no parts and must read as zero.
        if (options.mode == MergeMode::beside) {
            QCOMPARE(set.value(0, "sppojist").number().to_canonical(), QStringLiteral("160"));
            QCOMPARE(set.value(0, "zppojist").number().to_canonical(), QStringLiteral("80"));
            QCOMPARE(set.value(1, "sppojist").number().to_canonical(), QStringLiteral("0"));
        }
        // Rows 0 and 1 are the payslips, so 2 and 3 are the parts of employee 1. The part's jmeno,
        // strd and danzakl land in the payslip columns jmeno, str and zakld.
        if (options.mode == MergeMode::own_row) {
            QCOMPARE(set.value(2, "jmeno").text(), QStringLiteral("Vedlejší 1"));
            QCOMPARE(set.value(2, "str").text(), QStringLiteral("S9"));
            QCOMPARE(set.value(3, "zakld").number().to_canonical(), QStringLiteral("1001"));
        }
    }

    // The health premium is rounded up per part and per payslip, never on a summed base; the
    // employer's social premium is rounded once on the sum of all bases.
    void employer_premiums_on_secondary_parts()
    {
        // At 13.5 %, 1001 gives 135.135, rounded up to 136, and twice that is 272. The summed base
        // 2002 would give 270.27 and so 271.
        QCOMPARE(
            health_premium_with_parts(Decimal(0), { Decimal(1001), Decimal(1001) }), Decimal(272));
        // 20001 gives 2700.135, rounded up to 2701 apart from the 136 of the part.
        QCOMPARE(health_premium_with_parts(Decimal(20001), { Decimal(1001) }), Decimal(2701 + 136));
        // 26 % of the sum 2001 is 520.26, rounded up to 521. Rounding each 260.13 by itself would
        // give 261 twice, or 522.
        QCOMPARE(employer_social_total({ dec("1000.50"), dec("1000.50") }), Decimal(521));
        // 26 % of 29000 is exactly 7540, and an exact result must not be raised by a crown.
        QCOMPARE(
            employer_social_total({ Decimal(20000), Decimal(3000), Decimal(6000) }), Decimal(7540));
    }

    // Per insurer: the payslip's premium and each part's, rounded up apart; the part of an
    // employee without a payslip is left out there but counts in the employer's social total.
    void premiums_of_a_merged_set()
    {
        ResultSet set = payslips({ 1, 2 });
        set.add_column(Field { QStringLiteral("kodpoj"), FieldType::text, 3, 0 });
        set.set_value(0, "kodpoj", Value("111"));
        set.set_value(1, "kodpoj", Value("201"));
        // Only the health base is lowered. The social base of employee 2 stays at 20000 and enters
        // the employer's social total below as such.
        set.set_value(1, "zpzaklad", Value(Decimal(1001)));
        const std::vector<SecondaryPart> parts { part(1, "B0", 1001, 80, 45),
            part(1, "DC", 1001, 80, 35), part(3, "C0", 1000, 80, 45) };
        const auto totals = health_premium_by_insurer(set, parts);
        QCOMPARE(int(totals.size()), 2);
        // 13.5 % of 20000 is 2700 exactly; the two parts of 1001 add 136 each. They fall under
        // insurer 111 through the payslip of employee 1, as a part has no insurer set here.
        QCOMPARE(totals.at(QStringLiteral("111")), Decimal(2700 + 136 + 136));
        QCOMPARE(totals.at(QStringLiteral("201")), Decimal(136));
        // 26 % of 20000 + 20000 + 1001 + 1001 + 1000 = 43002, rounded up once.
        QCOMPARE(employer_social_of_set(set, parts), *Decimal::parse(u"11181"));
    }

    // Over the fixture company: the main parts (A0, A1) never come in, whatever they hold; the
    // premium filter keeps the parts that carry a premium; a closed month only its own.
    void secondary_parts_of_the_data_set()
    {
        // The slot closes months and rewrites premiums, so it works on a company of its own and
        // not on bare_.
        prints_fixture::Company company;
        company.close_month(QStringLiteral("042007"));
        // A second closed month gives the archive more than one period, so a reading that ignored
        // the chosen 042007 could show up as extra parts.
        company.close_month(QStringLiteral("032007"));
        kiv::db::Session s = company.session();
        // Gives the main parts a premium as well. Without it the premium filter alone could keep
        // them out, and the exclusion by kind would go untested.
        s.exec(QStringLiteral("update cprap set sppojist = ? where typpp like 'A%'"),
            { Value(Decimal(999)) });
        // Reads the parts and lists them as "number kind". The default range 1 to 999 covers all
        // the fixture's employees, and the closed month is always 042007.
        auto kinds = [&](PeriodMode mode, PartFilter filter, int od = 1, int po = 999) {
            QStringList out;
            const auto c = prints_fixture::context_of(s, mode, QStringLiteral("042007"), od, po);
            for (const SecondaryPart& p : read_secondary_parts(s, c, filter))
                out.append(QStringLiteral("%1 %2").arg(p.cprac).arg(p.typpp));
            return out;
        };
        QCOMPARE(kinds(PeriodMode::current, PartFilter::all),
            QStringList({ "102 B0", "104 C0", "106 DP", "107 DC", "109 FC", "112 DP" }));
        // Employees 106, 109 and 112 drop out against the full list above, since their parts carry
        // no premium.
        QCOMPARE(kinds(PeriodMode::current, PartFilter::with_premiums),
            QStringList({ "102 B0", "104 C0", "107 DC" }));
        // Both ends of the range belong to it: 104 and 107 are in the result.
        QCOMPARE(kinds(PeriodMode::current, PartFilter::all, 104, 107),
            QStringList({ "104 C0", "106 DP", "107 DC" }));
        QCOMPARE(kinds(PeriodMode::archive, PartFilter::with_premiums),
            QStringList({ "102 B0", "104 C0", "107 DC" }));
        QVERIFY(is_secondary(u"B0") && is_secondary(u"FC") && !is_secondary(u"A1"));
        s.close();
    }

    // Group 111 is spread over three rows with 201 in between, so equal keys need not be adjacent.
    // Its sum is 100 + 0.50 + 1 = 101.5, while str comes whole from one record, S2, which is last
    // both by position and by _recno. Group 201 has a single row and keeps its values.
    void group_last_row_takes_sums_and_the_last_record()
    {
        ResultSet rows(QStringLiteral("C_TISK"),
            { Field { QStringLiteral("kodpoj"), FieldType::text, 3, 0 },
                Field { QStringLiteral("str"), FieldType::text, 5, 0 },
                Field { QStringLiteral("zpzaklad"), FieldType::number, 12, 2 },
                Field { QStringLiteral("_recno"), FieldType::integer, 10, 0 } });
        rows.append_row({ Value("111"), Value("S3"), Value(Decimal(100)), Value(7) });
        rows.append_row({ Value("201"), Value("S1"), Value(Decimal(50)), Value(2) });
        rows.append_row({ Value("111"), Value("S1"), Value(dec("0.50")), Value(3) });
        rows.append_row({ Value("111"), Value("S2"), Value(Decimal(1)), Value(9) });
        group_last_row(rows, { QStringLiteral("kodpoj") }, { QStringLiteral("zpzaklad") });
        QCOMPARE(rows.row_count(), 2);
        QCOMPARE(
            row_text(rows, 0, { "kodpoj", "str", "zpzaklad" }), QStringLiteral("111 S2 101.5"));
        QCOMPARE(row_text(rows, 1, { "kodpoj", "str", "zpzaklad" }), QStringLiteral("201 S1 50"));
    }

    void range_checks_data()
    {
        QTest::addColumn<int>("report");
        QTest::addColumn<QString>("obdobi");
        QTest::addColumn<int>("od");
        QTest::addColumn<int>("po");
        QTest::addColumn<QString>("message");
        // Everything is missing here, yet the report is what gets named. Together with the next
        // rows this fixes the order of the checks: report, period, first employee, last employee,
        // then their order.
        QTest::newRow("nothing chosen") << 0 << "" << 0 << 0 << no_report_chosen;
        QTest::newRow("no period") << 3 << "" << 0 << 0 << no_period_chosen;
        QTest::newRow("no first") << 3 << "052007" << 0 << 5 << no_first_employee;
        QTest::newRow("no last") << 3 << "052007" << 5 << 0 << no_last_employee;
        QTest::newRow("last below first") << 3 << "052007" << 5 << 4 << last_below_first;
        // Equal bounds are a valid range of one employee; an empty message stands for no refusal.
        QTest::newRow("one employee") << 3 << "052007" << 5 << 5 << QString();
    }
    void range_checks()
    {
        QFETCH(int, report);
        QFETCH(QString, obdobi);
        QFETCH(int, od);
        QFETCH(int, po);
        QFETCH(QString, message);
        RangeChoice c;
        // The flags say which choices the panel offers, and a missing choice is refused where its
        // flag is set.
        c.has_report_choice = c.has_period = true;
        c.report = report;
        c.obdobi = obdobi;
        c.od = od;
        c.po = po;
        QCOMPARE(range_refusal(c).value_or(QString()), message);
        // The same valid range is now refused, because a kind is offered and none was picked. Rows
        // that already have a message skip this check.
        c.has_kind = true;
        if (message.isEmpty())
            QCOMPARE(range_refusal(c).value_or(QString()), no_kind_chosen);
    }

    void lists_of_the_range_panel()
    {
        prints_fixture::Company company;
        kiv::db::Session s = company.session();
        QCOMPARE(int(employee_numbers(s).size()), 12);
        QCOMPARE(employee_numbers(s).front(), 101);
        QCOMPARE(archived_periods(s), QStringList());
        // The session is closed before the months are closed, and a new one reads the result.
        s.close();
        company.close_month(QStringLiteral("042007"));
        company.close_month(QStringLiteral("022007"));
        kiv::db::Session s2 = company.session();
        // April was closed before February, but the periods come back in ascending order.
        QCOMPARE(archived_periods(s2), QStringList({ "022007", "042007" }));
        s2.close();
    }

    // The empty test before the removals prints the layout with no rows; after them, tells
    // "Není co tisknout"; a refusal of the builder or of a step stops the print.
    void empty_rules_and_refusals_data()
    {
        QTest::addColumn<int>("rule");
        QTest::addColumn<QList<int>>("values");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("print_empty");
        QTest::newRow("before: nothing selected")
            << int(EmptyTest::before_steps) << QList<int> {}
            << int(PrintRun::Status::nothing_to_print) << false;
        // Two rows were selected and both are zero, so the removal empties the table after the
        // test has passed. The print goes on and is marked to print without rows.
        QTest::newRow("before: all removed, printed empty")
            << int(EmptyTest::before_steps) << QList<int> { 0, 0 } << int(PrintRun::Status::ready)
            << true;
        QTest::newRow("after: all removed") << int(EmptyTest::after_steps) << QList<int> { 0, 0 }
                                            << int(PrintRun::Status::nothing_to_print) << false;
        QTest::newRow("after: rows left") << int(EmptyTest::after_steps) << QList<int> { 0, 5 }
                                          << int(PrintRun::Status::ready) << false;
        // With no test, even an empty selection is ready and marked to print empty.
        QTest::newRow("none: printed empty")
            << int(EmptyTest::none) << QList<int> {} << int(PrintRun::Status::ready) << true;
    }
    void empty_rules_and_refusals()
    {
        QFETCH(int, rule);
        QFETCH(QList<int>, values);
        QFETCH(int, status);
        QFETCH(bool, print_empty);
        kiv::db::Session s = bare_->session();
        kiv::testing::ScriptedMessagePort port;
        PrintDecl d;
        d.layouts = { QStringLiteral("TKIVS1") };
        d.build = [values](kiv::db::Session&, const PrintContext&) {
            Built b;
            b.data.rows = amounts(values);
            // Records the count before any step removes rows. It tells a selection that was empty
            // from the start apart from one emptied by its removals.
            b.data.selected = b.data.rows.row_count();
            return b;
        };
        d.steps = { drop_rows_step(is_zero(QStringLiteral("doplat"))) };
        d.empty_test = EmptyTest(rule);
        const PrintRun run = prepare_print(d, s, PrintContext(), port);
        QCOMPARE(int(run.status), status);
        QCOMPARE(run.print_empty, print_empty);
        if (run.status == PrintRun::Status::nothing_to_print)
            QCOMPARE(run.message.text, nothing_to_print);
        else
            QCOMPARE(run.layout, QStringLiteral("TKIVS1"));

        // The refusing step is appended, so it runs after the removal of zero rows.
        d.steps.push_back([](PrintData&, StepEnv&) -> std::optional<Refusal> {
            return Refusal { QStringLiteral("Nelze pokračovat , počet chyb: 1"),
                kiv::common::MessageIcon::stop };
        });
        // Checked just for the cases that were ready before, where the added refusal must turn the
        // outcome into refused.
        if (run.status == PrintRun::Status::ready)
            QCOMPARE(prepare_print(d, s, PrintContext(), port).status, PrintRun::Status::refused);
        // A print declared as not available gives its own message, whatever the row's rule and
        // values are.
        QCOMPARE(prepare_print(print_not_in_this_version(12, "12."), s, PrintContext(), port)
                     .message.text,
            not_in_this_version);
        s.close();
    }
};

// No window system is needed, as nothing is rendered here. The moc file is included below because
// the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TstPrintSteps)
#include "tst_print_steps.moc"
