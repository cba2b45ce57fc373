// The personnel printouts over the fixture company, with three dependants each for 102 and 103
// and none for the others, name days, dates of birth and joining, cost-centre codes compared as
// text and the fields the headcount counts: the rows of each print, its refusals and its empty
// answer, and every layout rendered over its rows with its column captions whole.
#include "personnel/core/kmen_table.h"
#include "platform/report/report.h"
#include "platform/report/result_set_source.h"
#include "prints/core/personnel_prints.h"
#include "tests/prints/core/print_run.h"
#include "tests/support/numbers_cut.h"

#include <QTest>

using namespace prints_fixture;
using kiv::db::Value;
using kiv::prints::CostCentreChoice;
using kiv::prints::Jubilee;
using kiv::prints::PersonalSelection;
using kiv::prints::PersonalVariant;
using kiv::prints::PrintRun;
using By = PersonalSelection::By;

Q_DECLARE_METATYPE(PersonalSelection)
Q_DECLARE_METATYPE(CostCentreChoice)

namespace {

PersonalSelection numbers(int od, int po)
{
    PersonalSelection s;
    s.od = od;
    s.po = po;
    return s;
}
PersonalSelection kind(int druh_pom)
{
    PersonalSelection s;
    s.by = By::kind;
    s.druh_pom = druh_pom;
    return s;
}
PersonalSelection centres(std::optional<QString> od, std::optional<QString> po)
{
    PersonalSelection s;
    s.by = By::cost_centres;
    s.st_od = std::move(od);
    s.st_po = std::move(po);
    return s;
}
CostCentreChoice centre(const QString& st)
{
    return CostCentreChoice { false, st };
}
const CostCentreChoice all_centres {};

} // namespace

class TstPersonnelPrints : public QObject
{
    Q_OBJECT
    std::unique_ptr<Company> company_;

    kiv::db::Session session() { return company_->session(); }

    PrintRun run(const kiv::prints::PrintDecl& print, kiv::testing::ScriptedMessagePort& port)
    {
        kiv::db::Session s = session();
        kiv::prints::PrintContext c;
        c.company = company_->company_name();
        PrintRun r = kiv::prints::prepare_print(print, s, c, port);
        s.close();
        return r;
    }

private slots:
    void initTestCase()
    {
        company_ = std::make_unique<Company>();
        company_->add_dependants();
        kiv::db::Session s = company_->session(QStringLiteral("SETUP"));
        auto exec = [&](const char* sql, const kiv::db::Params& p = {}) {
            s.exec(QString::fromUtf8(sql), p);
        };
        // Cost centres compared as text: "1", "10", "199" lie between "1" and "2", "3" does not.
        exec("update kmen set cstred = '1', nazevstr = 'Výroba' where cprac = num(107)");
        exec("update kmen set cstred = '10', nazevstr = 'Sklad' where cprac = num(108)");
        exec("update kmen set cstred = '199', nazevstr = 'Doprava' where cprac = num(109)");
        exec("update kmen set cstred = '3', nazevstr = 'Správa' where cprac = num(111)");
        exec("update kmen set nazevstr = 'Dílna' where cstred = 'S1'");
        exec("update kmen set nazevstr = 'Dílna stará' where cprac = num(112)");
        // Name days, dates of birth and a rejoined employee.
        exec("update kmen set svatek = '0301' where cprac = num(101)");
        exec("update kmen set svatek = '1503' where cprac = num(102)");
        exec("update kmen set svatek = '0103' where cprac = num(110)");
        exec("update kmen set datnar = ? where cprac = num(101)", { Value(QDate(1957, 12, 31)) });
        exec("update kmen set datnar = ? where cprac = num(102)", { Value(QDate(1957, 1, 1)) });
        exec("update kmen set datnar = ? where cprac = num(103)", { Value(QDate(1962, 6, 1)) });
        exec("update kmen set nastup = ? where cprac = num(104)", { Value(QDate(1987, 9, 1)) });
        exec("update kmen set nastup = ? where cprac = num(105)", { Value(QDate(2007, 3, 1)) });
        // Codes of the personal data and the fields of the headcount; two women.
        exec("update kmen set pohl = num(1)");
        exec("update kmen set stav = num(2), pohl = num(1), vzdel_nej = num(3) where cprac = "
             "num(101)");
        exec("update kmen set pohl = num(0), zps = num(12), denuvaz = num(1) where cprac = "
             "num(104)");
        exec("update kmen set pohl = num(0) where cprac = num(102)");
        exec("update kmen set kateg = num(0) where cprac = num(103)");
        exec("update kmen set kateg = num(4) where cprac = num(105)");
        s.close();
    }
    void cleanupTestCase() { company_.reset(); }

    void personal_rows_data()
    {
        QTest::addColumn<PersonalSelection>("selection");
        QTest::addColumn<QStringList>("cprac");
        QTest::newRow("a range of numbers, the removed one included")
            << numbers(109, 111) << QStringList { "109", "110", "111" };
        QTest::newRow("bounds the wrong way round") << numbers(105, 101) << QStringList {};
        QTest::newRow("kind 1") << kind(1) << QStringList { "101", "102", "110", "111", "112" };
        QTest::newRow("kind 0, the officer") << kind(0) << QStringList { "109" };
        QTest::newRow("kind 3 that the old list left out") << kind(3) << QStringList { "104" };
        QTest::newRow("cost centres 1 to 2 as text")
            << centres("1", "2") << QStringList { "107", "108", "109" };
        QTest::newRow("a code with blanks") << centres(" 3 ", "3 ") << QStringList { "111" };
    }
    void personal_rows()
    {
        QFETCH(PersonalSelection, selection);
        QFETCH(QStringList, cprac);
        kiv::db::Session s = session();
        const auto rows = kiv::prints::personal_rows(s, selection);
        QCOMPARE(rows.name(), QStringLiteral("ctisk"));
        QCOMPARE(column_values(rows, "cprac"), cprac);
    }

    void code_texts_filled()
    {
        kiv::db::Session s = session();
        const auto rows = kiv::prints::personal_rows(s, numbers(101, 109));
        QCOMPARE(rows.value(0, u"druh_pomt").text(), QStringLiteral("HPP doba neurčitá"));
        QCOMPARE(rows.value(0, u"kategt").text(), QStringLiteral("THP"));
        QCOMPARE(rows.value(0, u"stavt").text(), QStringLiteral("ženatý"));
        QVERIFY(!rows.value(0, u"vzdel_nejt").text().isEmpty());
        QCOMPARE(rows.value(8, u"druh_pomt").text(), QStringLiteral("Funkcionář"));
        QCOMPARE(rows.columns().first().name, QStringLiteral("cprac"));
        QCOMPARE(rows.column_count(), kiv::personnel::kmen_table().fields().size() + 9);
        QCOMPARE(rows.columns().last().name, QStringLiteral("kategt"));
        QCOMPARE(rows.columns().last().width, 20);
    }

    // Every employee once, with his dependants below him; one without any keeps his row.
    void dependants_by_left_join()
    {
        kiv::db::Session s = session();
        const auto rows
            = kiv::prints::with_dependants(s, kiv::prints::personal_rows(s, numbers(101, 103)));
        QCOMPARE(rows.name(), QStringLiteral("ctisk1"));
        QCOMPARE(rows.column_count(), kiv::personnel::kmen_table().fields().size() + 9 + 6);
        QVERIFY(rows.column_index(u"cprac_b") > rows.column_index(u"kategt"));
        QCOMPARE(column_values(rows, "cprac_a"),
            QStringList({ "101", "102", "102", "102", "103", "103", "103" }));
        QCOMPARE(column_values(rows, "jmeno_b"),
            QStringList({ "", "Tereza Svobodová", "Adam Svoboda", "Ondřej Svoboda",
                "Hana Dvořáková", "Adam Dvořák", "Ema Dvořáková" }));
        QCOMPARE(column_values(rows, "jmeno_a").at(1), QStringLiteral("Marie"));
        QCOMPARE(rows.value(2, u"druh_pomt").text(), QStringLiteral("HPP doba neurčitá"));
        QCOMPARE(rows.value(3, u"dat_nar").date(), QDate(2005, 11, 30));
    }

    void refusals_and_nothing_to_print_data()
    {
        QTest::addColumn<PersonalSelection>("selection");
        QTest::addColumn<int>("variant");
        QTest::addColumn<QString>("message");
        QTest::newRow("no first number") << numbers(0, 105) << 1 << kiv::prints::no_first_number;
        QTest::newRow("no last number") << numbers(101, 0) << 1 << kiv::prints::no_last_number;
        QTest::newRow("no kind") << kind(-1) << 1 << kiv::prints::no_kind_of_employment;
        QTest::newRow("no first centre")
            << centres(std::nullopt, "2") << 1 << kiv::prints::no_first_centre;
        QTest::newRow("no last centre")
            << centres("1", std::nullopt) << 1 << kiv::prints::no_last_centre;
        QTest::newRow("nobody, children")
            << numbers(105, 101) << 3 << kiv::prints::nothing_to_print;
        QTest::newRow("no cost centre between X and Y")
            << centres("X", "Y") << 5 << kiv::prints::nothing_to_print;
    }
    void refusals_and_nothing_to_print()
    {
        QFETCH(PersonalSelection, selection);
        QFETCH(int, variant);
        QFETCH(QString, message);
        kiv::testing::ScriptedMessagePort port;
        const PrintRun r
            = run(kiv::prints::personal_print(selection, PersonalVariant(variant)), port);
        QVERIFY(r.status != PrintRun::Status::ready);
        QCOMPARE(r.message.text, message);
    }

    // Children of employees without any: an empty report, no message.
    void children_of_nobody_print_empty_lines()
    {
        kiv::testing::ScriptedMessagePort port;
        const PrintRun r
            = run(kiv::prints::personal_print(numbers(104, 105), PersonalVariant::children), port);
        QCOMPARE(r.status, PrintRun::Status::ready);
        QCOMPARE(r.layout, QStringLiteral("TP3"));
        QCOMPARE(column_values(r.data.rows, "cprac_a"), QStringList({ "104", "105" }));
        QCOMPARE(column_values(r.data.rows, "jmeno_b"), QStringList({ "", "" }));
    }

    void layouts_and_driving_sets_data()
    {
        QTest::addColumn<int>("by");
        QTest::addColumn<int>("variant");
        QTest::addColumn<QString>("layout");
        QTest::addColumn<bool>("dependants");
        QTest::newRow("basic") << int(By::numbers) << 1 << "TP1" << false;
        QTest::newRow("children") << int(By::kind) << 3 << "TP3" << true;
        QTest::newRow("everything") << int(By::numbers) << 5 << "TP5" << false;
        QTest::newRow("everything per cost centre") << int(By::cost_centres) << 5 << "TPS5" << true;
        QTest::newRow("work per cost centre") << int(By::cost_centres) << 4 << "TPS4" << false;
    }
    void layouts_and_driving_sets()
    {
        QFETCH(int, by);
        QFETCH(int, variant);
        QFETCH(QString, layout);
        QFETCH(bool, dependants);
        QCOMPARE(kiv::prints::personal_layout(By(by), PersonalVariant(variant)), layout);
        QCOMPARE(kiv::prints::driven_by_dependants(By(by), PersonalVariant(variant)), dependants);
    }

    void choice_lists()
    {
        kiv::db::Session s = session();
        QCOMPARE(
            kiv::prints::cost_centre_codes(s), QStringList({ "1", "10", "199", "3", "S1", "S2" }));
        const auto pairs = kiv::prints::cost_centre_pairs(s);
        QCOMPARE(column_values(pairs, "cstred"),
            QStringList({ "1", "10", "199", "3", "S1", "S1", "S2" }));
        QCOMPARE(kiv::prints::employee_choices(s).column_count(), 5);
        QStringList kinds;
        for (const auto& k : kiv::prints::kinds_of_employment())
            kinds << QString::number(k.druh_pom);
        QCOMPARE(kinds, QStringList({ "1", "2", "3", "4", "7", "8", "9", "0" }));
    }

    void jubilees_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("years");
        QTest::addColumn<QStringList>("cprac");
        QTest::newRow("50, born on 31 December")
            << int(Jubilee::life) << 50 << QStringList { "101", "102" };
        QTest::newRow("45") << int(Jubilee::life) << 45 << QStringList { "103" };
        QTest::newRow("75: nobody") << int(Jubilee::life) << 75 << QStringList {};
        QTest::newRow("20 years since joining")
            << int(Jubilee::work) << 20 << QStringList { "104" };
    }
    void jubilees()
    {
        QFETCH(int, kind);
        QFETCH(int, years);
        QFETCH(QStringList, cprac);
        kiv::db::Session s = session();
        const auto rows = kiv::prints::jubilee_rows(s, Jubilee(kind), years, 2007);
        QCOMPARE(column_values(rows, "cprac"), cprac);
        QCOMPARE(column_values(rows, "let1"), QStringList(cprac.size(), QString::number(years)));
    }

    void every_jubilee_with_its_years()
    {
        kiv::db::Session s = session();
        const auto life = kiv::prints::jubilee_rows(s, Jubilee::life, 0, 2007);
        QCOMPARE(life.row_count(), 12);
        QCOMPARE(column_values(life, "let1").mid(0, 4), QStringList({ "50", "50", "45", "0" }));
        const auto work = kiv::prints::jubilee_rows(s, Jubilee::work, 0, 2007);
        QCOMPARE(column_values(work, "let1").mid(2, 3), QStringList({ "2", "20", "0" }));
        QCOMPARE(
            kiv::prints::jubilee_years(Jubilee::life), QList<int>({ 45, 50, 55, 60, 65, 70, 75 }));
        QCOMPARE(
            kiv::prints::jubilee_years(Jubilee::work), QList<int>({ 20, 25, 30, 35, 40, 45, 50 }));
    }

    void name_days_data()
    {
        QTest::addColumn<QString>("month");
        QTest::addColumn<QStringList>("cprac");
        QTest::newRow("January: the 3rd, and not the 1st of March")
            << "01" << QStringList { "101" };
        QTest::newRow("March, the removed one included") << "03" << QStringList { "110", "102" };
        QTest::newRow("nobody in December") << "12" << QStringList {};
    }
    void name_days()
    {
        QFETCH(QString, month);
        QFETCH(QStringList, cprac);
        kiv::db::Session s = session();
        QCOMPARE(column_values(kiv::prints::name_day_rows(s, month), "cprac"), cprac);
    }

    void staff_lists_data()
    {
        QTest::addColumn<int>("print");
        QTest::addColumn<CostCentreChoice>("choice");
        QTest::addColumn<bool>("with_removed");
        QTest::addColumn<QStringList>("cprac");
        // By surname in the Czech alphabet: Č after C, Ř after R.
        QTest::newRow("removed, all") << 0 << all_centres << false << QStringList { "110" };
        QTest::newRow("removed, another centre") << 0 << centre("S1") << false << QStringList {};
        QTest::newRow("list with the removed, S2")
            << 1 << centre(" S2 ") << true << QStringList { "104", "103", "106", "110" };
        QTest::newRow("list without them, S2")
            << 1 << centre("S2") << false << QStringList { "104", "103", "106" };
        QTest::newRow("list without a centre") << 1 << centre("") << true << QStringList {};
    }
    void staff_lists()
    {
        QFETCH(int, print);
        QFETCH(CostCentreChoice, choice);
        QFETCH(bool, with_removed);
        QFETCH(QStringList, cprac);
        kiv::db::Session s = session();
        const auto rows = print == 0 ? kiv::prints::removed_rows(s, choice)
                                     : kiv::prints::staff_list_rows(s, choice, with_removed);
        QCOMPARE(column_values(rows, "cprac"), cprac);
    }

    void asks_for_a_cost_centre()
    {
        QVERIFY(!kiv::prints::asks_for_cost_centre(all_centres));
        QVERIFY(kiv::prints::asks_for_cost_centre(centre(QString())));
        QVERIFY(kiv::prints::asks_for_cost_centre(centre(QStringLiteral("  "))));
        QVERIFY(!kiv::prints::asks_for_cost_centre(centre(QStringLiteral("S1"))));
    }

    // S2 comes first (Černá); the agreements without daily hours are shown and left out.
    void headcount_per_cost_centre()
    {
        kiv::testing::ScriptedMessagePort port;
        QStringList shown;
        const PrintRun r = run(kiv::prints::headcount_print(all_centres,
                                   [&](const kiv::db::ResultSet& missing) {
                                       shown = column_values(missing, "cprac");
                                       QCOMPARE(missing.column_count(), 4);
                                   }),
            port);
        QCOMPARE(shown, QStringList({ "106", "109", "107" })); // by surname
        QCOMPARE(r.status, PrintRun::Status::ready);
        QCOMPARE(r.layout, QStringLiteral("TPEVPOCET"));
        const auto& h = r.data.rows;
        QCOMPARE(column_values(h, "CSTRED"), QStringList({ "S2", "10", "S1", "3" }));
        // S2: 103 (8 h, worker), 104 (1 h, THP, woman, ZPS, kind 3).
        QCOMPARE(column_values(h, "CELKEMF").at(0), QStringLiteral("2"));
        QCOMPARE(column_values(h, "CELKEM").at(0), QStringLiteral("1.13"));
        QCOMPARE(column_values(h, "DELNICIF").at(0), QStringLiteral("1"));
        QCOMPARE(column_values(h, "DELNICI").at(0), QStringLiteral("1"));
        QCOMPARE(column_values(h, "ZENY").at(0), QStringLiteral("0.13"));
        QCOMPARE(column_values(h, "ZPSF").at(0), QStringLiteral("1"));
        QCOMPARE(column_values(h, "VPP").at(0), QStringLiteral("0.13"));
        QCOMPARE(column_values(h, "THPF").at(0), QStringLiteral("1"));
        // S1: 101, 102 (woman), 105 (4 h, apprentice, kind 4), 112: 28 hours.
        QCOMPARE(column_values(h, "CELKEMF").at(2), QStringLiteral("4"));
        QCOMPARE(column_values(h, "CELKEM").at(2), QStringLiteral("3.5"));
        QCOMPARE(column_values(h, "THPF").at(2), QStringLiteral("3"));
        QCOMPARE(column_values(h, "DELNICIF").at(2), QStringLiteral("0"));
        QCOMPARE(column_values(h, "VPP").at(2), QStringLiteral("0.5"));
        QCOMPARE(column_values(h, "ZENYF").at(2), QStringLiteral("1"));
    }

    void headcount_of_nobody_data()
    {
        QTest::addColumn<CostCentreChoice>("choice");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("only agreements without hours") << centre("1") << QStringList { "107" };
        QTest::newRow("no employee without a centre") << centre("") << QStringList {};
    }
    void headcount_of_nobody()
    {
        QFETCH(CostCentreChoice, choice);
        QFETCH(QStringList, shown);
        kiv::testing::ScriptedMessagePort port;
        QStringList seen;
        const PrintRun r
            = run(kiv::prints::headcount_print(choice,
                      [&](const kiv::db::ResultSet& m) { seen = column_values(m, "cprac"); }),
                port);
        QCOMPARE(seen, shown);
        QCOMPARE(r.status, PrintRun::Status::nothing_to_print);
        QCOMPARE(r.message.text, kiv::prints::nothing_to_print);
    }

    // "Středisko" answered Yes without a code counts the employees without a cost centre
    // (blanks only) in one row of an empty code.
    void headcount_of_those_without_a_centre()
    {
        kiv::db::Session s = company_->session(QStringLiteral("SETUP"));
        s.exec(QStringLiteral("update kmen set cstred = '  ' where cprac = num(111)"));
        kiv::testing::ScriptedMessagePort port;
        const PrintRun r = run(kiv::prints::headcount_print(centre(QString()), {}), port);
        s.exec(QStringLiteral("update kmen set cstred = '3' where cprac = num(111)"));
        s.close();
        QCOMPARE(r.status, PrintRun::Status::ready);
        QCOMPARE(column_values(r.data.rows, "CSTRED"), QStringList { "" });
        QCOMPARE(column_values(r.data.rows, "CELKEMF"), QStringList { "1" });
    }

    // Hundreds of employees in one cost centre fit their columns.
    void headcount_holds_hundreds()
    {
        kiv::db::Session s = session();
        kiv::db::ResultSet ct = kiv::prints::headcount_candidates(s, centre(QStringLiteral("S1")));
        const QList<Value> first = ct.row_values(0); // 101: THP, 8 hours
        for (int i = 0; i < 1200; ++i)
            ct.append_row(first);
        const auto h = kiv::prints::headcount(ct);
        QCOMPARE(column_values(h, "CELKEMF"), QStringList { "1204" });
        QCOMPARE(column_values(h, "THPF"), QStringList { "1203" });
        QCOMPARE(column_values(h, "CELKEM"), QStringList { "1203.5" });
        QCOMPARE(column_values(h, "THP"), QStringList { "1203" });
        // The layout shows them whole, its totals too.
        kiv::report::ResultSetSource source(h);
        const auto rendered = kiv::report::render_report(QStringLiteral(KIV_REPORTS_DIR),
            QStringLiteral("TPEVPOCET"), source,
            { { QStringLiteral("gloprmajitel"), company_->company_name() } });
        QVERIFY2(rendered.ok(), qPrintable(rendered.message));
        const QStringList cut = kiv::testing::numbers_cut(rendered.document.pages.front());
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u", ")));
    }

    // Every layout renders over the rows of its print.
    void layouts_render_data()
    {
        QTest::addColumn<int>("print");
        QTest::addColumn<QString>("layout");
        for (int v = 1; v <= 5; ++v) {
            const QString tp = QStringLiteral("TP%1").arg(v);
            const QString tps = QStringLiteral("TPS%1").arg(v);
            QTest::newRow(qPrintable(tp)) << v << tp;
            QTest::newRow(qPrintable(tps)) << 10 + v << tps;
        }
        QTest::newRow("TPJUBILEA") << 21 << "TPJUBILEA";
        QTest::newRow("TPPJUBILEA") << 22 << "TPPJUBILEA";
        QTest::newRow("TPSVATEK") << 23 << "TPSVATEK";
        QTest::newRow("TPVYRAZENI") << 24 << "TPVYRAZENI";
        QTest::newRow("TPSEZNAM") << 25 << "TPSEZNAM";
        QTest::newRow("TPEVPOCET") << 26 << "TPEVPOCET";
    }
    void layouts_render()
    {
        QFETCH(int, print);
        QFETCH(QString, layout);
        kiv::prints::PrintDecl d;
        if (print <= 5)
            d = kiv::prints::personal_print(numbers(101, 112), PersonalVariant(print));
        else if (print <= 15)
            d = kiv::prints::personal_print(centres("1", "S2"), PersonalVariant(print - 10));
        else if (print <= 22)
            d = kiv::prints::jubilee_print(print == 21 ? Jubilee::life : Jubilee::work, 0, 2007);
        else if (print == 23)
            d = kiv::prints::name_day_print(QStringLiteral("03"));
        else if (print == 24)
            d = kiv::prints::removed_print(all_centres);
        else if (print == 25)
            d = kiv::prints::staff_list_print(all_centres, true);
        else
            d = kiv::prints::headcount_print(all_centres, {});
        kiv::testing::ScriptedMessagePort port;
        PrintRun r = run(d, port);
        QCOMPARE(r.status, PrintRun::Status::ready);
        QCOMPARE(r.layout, layout);
        kiv::report::ResultSetSource source(r.data.rows);
        const auto rendered = kiv::report::render_report(
            QStringLiteral(KIV_REPORTS_DIR), r.layout, source, r.variables);
        QVERIFY2(rendered.ok(), qPrintable(rendered.message));
        QVERIFY(!rendered.document.pages.isEmpty());
        for (const auto& page : rendered.document.pages) {
            const QStringList cut = kiv::testing::captions_cut(page);
            QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u", ")));
        }
    }
};

QTEST_MAIN(TstPersonnelPrints)
#include "tst_personnel_prints.moc"
