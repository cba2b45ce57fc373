// The prints of the closing page "Tisk 2" over the fixture company: the kind guard, the rows of
// each print by kind, the insurance overviews with the secondary relationships merged in, and
// every layout of the page rendered over its print's rows.
#include "platform/export/export.h"
#include "platform/report/report.h"
#include "platform/report/result_set_source.h"
#include "prints/core/tisk2_prints.h"
#include "tests/prints/core/print_run.h"
#include "tests/support/numbers_cut.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace prints_fixture;
using kiv::common::MessageAnswer;
using kiv::decimal::Decimal;
using kiv::prints::PrintRun;

// Prepares the prints of the page over one shared company and checks their rows, variables,
// messages and rendered layouts. Most tests go through run, which finds a print by its caption,
// scripts the user's answers and hands back a PrintRun; the second page of the small
// organisation's overview has no caption here and is prepared directly. Data-driven tests keep
// their cases in the matching _data method. Tests that need other amounts write them to the shared
// company and put the old ones back before checking the results, since later tests read the same
// tables.
class TstTisk2Prints : public QObject
{
    Q_OBJECT
    std::unique_ptr<Company> company_;

    // A negative druh_pom means that no kind is chosen, and the context then gets an empty kind
    // text. Zero is a real kind, so the test is for below zero and not for falsehood. The port
    // belongs to the caller, who can look afterwards for questions that had no scripted answer.
    PrintRun run(const QString& caption, int druh_pom, const QList<MessageAnswer>& answers,
        kiv::testing::ScriptedMessagePort& port)
    {
        kiv::db::Session s = company_->session();
        // The answers are queued before prepare_print, which puts its questions to this port while
        // it works.
        for (MessageAnswer a : answers)
            port.answer(a);
        const auto context = kiv::prints::tisk2_context(s, company_->company_name(), druh_pom,
            druh_pom < 0 ? QString() : QStringLiteral("druh"));
        const auto* print = kiv::prints::tisk2_print(caption);
        // An unknown caption gives back a default PrintRun without touching the port.
        if (!print)
            return {};
        // The result is read after the session is closed, so the rows and variables in it must
        // stand on their own.
        PrintRun r = kiv::prints::prepare_print(*print, s, context, port);
        s.close();
        return r;
    }

private slots:
    // Built once for all tests: a value changed by one test and not put back would be seen by
    // those after it.
    void initTestCase() { company_ = std::make_unique<Company>(); }
    void cleanupTestCase() { company_.reset(); }

    void rows_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QList<MessageAnswer>>("answers");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QStringList>("numbers");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QStringList>("values");
        const QList<MessageAnswer> yes { MessageAnswer::yes };
        // The answer yes orders by number. The lists run in parallel: 480 in the middle belongs to
        // 102, the one of the three with a part's social premium.
        QTest::newRow("Mvl kind 1: the parts' premiums beside, by number")
            << "Mvl" << 1 << yes << "cprac_a" << QStringList { "101", "102", "112" } << "sppojist"
            << QStringList { "0", "480", "0" };
        // The answer no puts 112 first and 102 last, so the 270 of health premium moves to the end
        // with 102.
        QTest::newRow("Mvl kind 1 by surname")
            << "Mvl" << 1 << QList { MessageAnswer::no } << "cprac_a"
            << QStringList { "112", "101", "102" } << "zppojist" << QStringList { "0", "0", "270" };
        // 102 is of kind 1 as well, but is paid by U and turns up in the "Platba U" case below
        // instead.
        QTest::newRow("Vyplaty kind 1: the cash desk, with the breakdown")
            << "Vyplaty dle typu" << 1 << yes << "cprac" << QStringList { "101", "112" }
            << "mistvyp" << QStringList { "PK", "PK" };
        // The numbers are looked up under cprac2 here, as this print's rows carry that column
        // beside cprac.
        QTest::newRow("Polrekap kind 8: the sums go to the variables")
            << "Polrekap dle typu" << 8 << QList<MessageAnswer> {} << "cprac2"
            << QStringList { "107" } << "cprac" << QStringList { "107" };
        // 112 is listed under kind 1 in the cases above; she appears under kind 7 only through her
        // agreement part.
        QTest::newRow("Rekap kind 7: another kind's DP part becomes a row of its own")
            << "Rekap. dle typu" << 7 << QList<MessageAnswer> {} << "cprac"
            << QStringList { "106", "112" } << "jmeno"
            << QStringList { "Jana Kučerová", "Alena Králová" };
        // "-" leaves a cell unchecked: the amount of 106 may be anything, that of 112 must be
        // 2500.
        QTest::newRow("Rekap kind 7: the part's taxable amount is the own row's gross")
            << "Rekap. dle typu" << 7 << QList<MessageAnswer> {} << "cprac"
            << QStringList { "106", "112" } << "zakld" << QStringList { "-", "2500" };
        QTest::newRow("Platba U kind 1: bank transfer by the master")
            << "Platba U" << 1 << QList<MessageAnswer> {} << "cprac" << QStringList { "102" }
            << "mistvyp" << QStringList { "U" };
        // Of the ten employees 106 and 109 are missing. The bases of the parts fall to 102 (6000),
        // 104 (3000) and 107 (5000); the others show 0 and not a blank.
        QTest::newRow("Soc: the parts' bases beside; nothing earned nor insured left out")
            << "Soc.pojištění" << -1 << yes << "cprac"
            << QStringList { "101", "102", "103", "104", "105", "107", "108", "112" } << "spzaklad1"
            << QStringList { "0", "6000", "0", "3000", "0", "5000", "0", "0" };
        // The insurer's code comes first and the number second, so 102 with 201 stands behind 112
        // with 111. 106 and 109, left out of the social list, are here.
        QTest::newRow("Zdrav: by insurer")
            << "Zdrav.pojištění" << -1 << yes << "cprac"
            << QStringList { "101", "103", "105", "106", "108", "109", "112", "102", "104", "107" }
            << "kodpoj"
            << QStringList { "111", "111", "111", "111", "111", "111", "111", "201", "207", "211" };
        // The overview is a single row of totals, so a column of days serves as the key in place
        // of employee numbers.
        QTest::newRow("Přehled soc.zab.: the benefits of the month")
            << "Přehled soc.zab." << -1 << QList<MessageAnswer> {} << "dny_n"
            << QStringList { "11" } << "kc_n" << QStringList { "3528" };
        QTest::newRow("Přehled soc.zab.: care of a family member, no maternity")
            << "Přehled soc.zab." << -1 << QList<MessageAnswer> {} << "dny_o" << QStringList { "3" }
            << "dny_m" << QStringList { "0" };
    }
    void rows()
    {
        QFETCH(QString, caption);
        QFETCH(int, kind);
        QFETCH(QList<MessageAnswer>, answers);
        QFETCH(QString, key);
        QFETCH(QStringList, numbers);
        QFETCH(QString, column);
        QFETCH(QStringList, values);
        kiv::testing::ScriptedMessagePort port;
        const PrintRun r = run(caption, kind, answers, port);
        QCOMPARE(int(r.status), int(PrintRun::Status::ready));
        // A question beyond the scripted answers fails the case; an empty list of answers thus
        // asserts that the print asks nothing.
        QVERIFY(port.unexpected().isEmpty());
        QCOMPARE(column_values(r.data.rows, key), numbers);
        QStringList got = column_values(r.data.rows, column);
        // Wherever "-" is expected the actual cell is overwritten with "-" too. The loop stops at
        // the shorter list, so a wrong row count is reported by the comparison below and does not
        // index past the end.
        for (int i = 0; i < values.size() && i < got.size(); ++i)
            if (values[i] == u"-")
                got[i] = QStringLiteral("-");
        QCOMPARE(got, values);
    }

    // The parts of kind DC whoever the employee is; of kind 1 every part but the agreements.
    void item_recap_by_kind_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("a3");
        QTest::addColumn<QString>("a16");
        // The 5000 is the base of 107's part, the same amount as in the social insurance rows
        // above.
        QTest::newRow("8: the DC part") << 8 << "5000"
                                        << "5000";
        // The one case where A3 and A16 differ; with kinds 8 and 0 a mix-up of the two variables
        // would go unnoticed.
        QTest::newRow("1: main and concurrent parts, not the DP") << 1 << "90000"
                                                                  << "6000";
        QTest::newRow("0: the FC part") << 0 << "4000"
                                        << "4000";
    }
    void item_recap_by_kind()
    {
        QFETCH(int, kind);
        QFETCH(QString, a3);
        QFETCH(QString, a16);
        kiv::testing::ScriptedMessagePort port;
        // The sums are looked for in the variables, since this print does not return them as rows.
        const PrintRun r = run(QStringLiteral("Polrekap dle typu"), kind, {}, port);
        QCOMPARE(r.variables.value(QStringLiteral("A3")).toString(), a3);
        QCOMPARE(r.variables.value(QStringLiteral("A16")).toString(), a16);
    }

    void overview_totals()
    {
        kiv::testing::ScriptedMessagePort port;
        const PrintRun r = run(QStringLiteral("Přehled soc.zab."), -1, {}, port);
        // One row for the whole company, however many employees go into it.
        QCOMPARE(r.data.rows.row_count(), 1);
        const Decimal base = r.data.rows.value(0, u"spzaklad").number();
        const Decimal kc_sp = r.data.rows.value(0, u"kc_sp").number();
        // 26 % of the whole base rounded up once.
        QVERIFY(kc_sp >= base * Decimal(26) / Decimal(100));
        // With the check before it this holds kc_sp between the exact amount and less than a crown
        // above. For a base of 10001 the exact amount is 2600.26: 2601 passes, 2600 fails the
        // first check and 2602 this one. Rounding up for each employee and adding would drift out
        // of that range.
        QVERIFY(kc_sp - base * Decimal(26) / Decimal(100) < Decimal(1));
        // The total has to add the amount already rounded, or the printed column would not sum up.
        QCOMPARE(r.data.rows.value(0, u"sp_celkem").number(),
            kc_sp + r.data.rows.value(0, u"pojisoc").number());
    }

    // Employee 107 (kind 8) with his payslip's gross and his DC part's taxable amount set: the
    // threshold of 1500 crowns is strict for both.
    void agreements_above_1500_data()
    {
        QTest::addColumn<QString>("zakld");
        QTest::addColumn<QString>("danzakl");
        QTest::addColumn<QStringList>("amounts");
        // Both amounts sit on the limit, so a comparison by "at least" would give two rows here
        // instead of none.
        QTest::newRow("exactly 1500: nothing") << "1500"
                                               << "1500" << QStringList {};
        // The payslip and the part are judged apart, so one employee can take two rows.
        QTest::newRow("a heller above: the payslip and the part")
            << "1500.01"
            << "1500.01" << QStringList { "1500.01", "1500.01" };
        // The part's 1000 neither gets a row nor is added to the payslip's 5000.
        QTest::newRow("the payslip alone") << "5000"
                                           << "1000" << QStringList { "5000" };
        // The part's taxable amount is expected in the zakld column, the same one that shows a
        // payslip's gross.
        QTest::newRow("the part alone") << "20"
                                        << "1600" << QStringList { "1600" };
    }
    void agreements_above_1500()
    {
        QFETCH(QString, zakld);
        QFETCH(QString, danzakl);
        QFETCH(QStringList, amounts);
        // The session is closed before the lambda returns, so the print that follows reads the new
        // amounts in a session of its own. Both texts must be valid numbers, because the result of
        // parse is dereferenced unchecked; the data rows and the canonical text of a stored number
        // meet that.
        const auto set = [this](const QString& slip, const QString& part) {
            kiv::db::Session s = company_->session(QStringLiteral("SETUP"));
            s.exec(QStringLiteral("update pvl set zakld = ? where cprac = num(107)"),
                { kiv::db::Value(*Decimal::parse(slip)) });
            s.exec(QStringLiteral("update cprap set danzakl = ? where cprac = num(107) and "
                                  "trim(typpp) = 'DC'"),
                { kiv::db::Value(*Decimal::parse(part)) });
            s.close();
        };
        kiv::db::Session s = company_->session();
        // The old amounts are read before the first change and kept as text, the form in which set
        // takes them back.
        const QString slip0
            = s.scalar(QStringLiteral("select zakld from pvl where cprac = num(107)"))
                  .number()
                  .to_canonical();
        const QString part0 = s.scalar(QStringLiteral("select danzakl from cprap where cprac = "
                                                      "num(107) and trim(typpp) = 'DC'"))
                                  .number()
                                  .to_canonical();
        s.close();
        set(zakld, danzakl);
        kiv::testing::ScriptedMessagePort port;
        // The old amounts go back right after this call and ahead of the checks: a failing
        // QCOMPARE or QVERIFY returns from the function at once and would leave 107 changed for
        // the tests that follow.
        const PrintRun r = run(QStringLiteral("DPČ 1500 Kč"), -1, {}, port);
        set(slip0, part0);
        if (amounts.isEmpty()) {
            QVERIFY(r.status != PrintRun::Status::ready);
            // The text is compared whole, with the trailing blank that this print adds to the
            // common message.
            QCOMPARE(r.message.text, kiv::prints::nothing_to_print + u' ');
            return;
        }
        QCOMPARE(int(r.status), int(PrintRun::Status::ready));
        // 107 is expected once for each amount: "107", "107" when both the payslip and the part
        // are above the limit.
        QCOMPARE(column_values(r.data.rows, QStringLiteral("cprac")),
            QStringList(amounts.size(), QStringLiteral("107")));
        QCOMPARE(column_values(r.data.rows, QStringLiteral("zakld")), amounts);
    }

    // The second page of "Přehled Soc.MO": the payslip of an employee of kind 8 without a
    // social premium counts with its gross (107's DC part carries the premium and stays out).
    void small_organisation_agreements_without_premium()
    {
        // Takes a Value and not a text, so the gross read from the table goes back just as it
        // came.
        const auto set_gross = [this](const kiv::db::Value& gross) {
            kiv::db::Session s = company_->session(QStringLiteral("SETUP"));
            s.exec(QStringLiteral("update pvl set zakld = ? where cprac = num(107)"), { gross });
            s.close();
        };
        kiv::db::Session s = company_->session();
        // The precondition of the case: with a social premium on the payslip, 107 would not belong
        // on this page and the test would prove nothing.
        QVERIFY(s.scalar(QStringLiteral("select pojisoc from pvl where cprac = num(107)"))
                    .number()
                    .is_zero());
        const kiv::db::Value gross0
            = s.scalar(QStringLiteral("select zakld from pvl where cprac = num(107)"));
        s.close();
        set_gross(kiv::db::Value(Decimal(3000)));
        kiv::testing::ScriptedMessagePort port;
        // A new session, opened once the changed gross is stored. It has to stay open through
        // prepare_print, as the context is built from it in the same call.
        s = company_->session();
        const PrintRun r = kiv::prints::prepare_print(kiv::prints::soc_mo_second_page(), s,
            kiv::prints::tisk2_context(s, company_->company_name(), -1, {}), port);
        s.close();
        // Put back before the checks, which return from the function when they fail.
        set_gross(gross0);
        QCOMPARE(int(r.status), int(PrintRun::Status::ready));
        QCOMPARE(column_values(r.data.rows, QStringLiteral("cprac")), QStringList { "107" });
        // The payslip's gross, written to zakld above, is expected under danzakl in the print's
        // rows.
        QCOMPARE(r.data.rows.value(0, u"danzakl").number(), Decimal(3000));
    }

    void kind_guard_and_empty_texts_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("message");
        // These five prints work by kind and must refuse -1 with their own message, before the
        // question of whether there is anything to print.
        for (const char* c :
            { "Mvl", "Vyplaty dle typu", "Polrekap dle typu", "Rekap. dle typu", "Platba U" })
            QTest::addRow("%s without a kind", c) << c << -1 << kiv::prints::kind_not_set;
        // Kind 0 passes the guard, as it stands for officers; the print then finds no rows and
        // says so. A guard that took zero for "not set" would give the other message.
        QTest::newRow("Vyplaty of officers: nothing, with the blank")
            << "Vyplaty dle typu" << 0 << kiv::prints::nothing_to_print + u' ';
        // The same outcome as above but without the trailing blank: the two prints word the empty
        // message differently, and the texts are compared exactly.
        QTest::newRow("Platba U of officers: nothing")
            << "Platba U" << 0 << kiv::prints::nothing_to_print;
    }
    void kind_guard_and_empty_texts()
    {
        QFETCH(QString, caption);
        QFETCH(int, kind);
        QFETCH(QString, message);
        kiv::testing::ScriptedMessagePort port;
        const PrintRun r = run(caption, kind, {}, port);
        QVERIFY(r.status != PrintRun::Status::ready);
        QCOMPARE(r.message.text, message);
    }

    void kind_box_items()
    {
        QStringList texts;
        for (const auto& item : kiv::prints::kind_items())
            texts << QStringLiteral("%1=%2").arg(item.text).arg(item.druh_pom);
        // Order, wording and number are all fixed. The number is not the position in the box: the
        // fourth entry carries 7 and the last one 0. The first entry, with -1, is the state in
        // which the guard refuses.
        QCOMPARE(texts,
            QStringList({ "Druh pracovního poměru=-1", "HPP doba neurčitá=1", "HPP doba určitá=2",
                "dohoda o PP=7", "dohoda o PČ=8", "Funkcionář=0" }));
        // The code is not the kind itself: 7 and 0 both give 0, 8 gives 6, and 3, which the box
        // does not offer, gives 1.
        QCOMPARE(kiv::prints::activity_code(7), 0);
        QCOMPARE(kiv::prints::activity_code(0), 0);
        QCOMPARE(kiv::prints::activity_code(8), 6);
        QCOMPARE(kiv::prints::activity_code(3), 1);
    }

    // Every layout of the page renders over its print's rows of the fixture company.
    void layouts_render_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QList<MessageAnswer>>("answers");
        QTest::addColumn<QString>("layout");
        const QList<MessageAnswer> yes { MessageAnswer::yes }, no { MessageAnswer::no };
        // The row's name is the name of the expected layout. An empty last column means that the
        // print chooses the layout itself, and the test compares its choice with the row's name.
        QTest::newRow("tmuzav_3") << "Mvl" << 1 << yes << "";
        QTest::newRow("tmuzav2_1") << "Vyplaty dle typu" << 1 << yes << "";
        QTest::newRow("tmuzav2_2") << "ROH" << -1 << QList<MessageAnswer> {} << "";
        QTest::newRow("tmuzav_7") << "Polrekap dle typu" << 1 << QList<MessageAnswer> {} << "";
        QTest::newRow("tmuzav2_6") << "Rekap. dle typu" << 7 << QList<MessageAnswer> {} << "";
        QTest::newRow("tmuzav2_10") << "Platba U" << 1 << QList<MessageAnswer> {} << "";
        QTest::newRow("tmuzav2_4") << "Soc.pojištění" << -1 << yes << "";
        // Same print as the row above; the answer no is what switches it from tmuzav2_4 to
        // tmuzav2_4a.
        QTest::newRow("tmuzav2_4a") << "Soc.pojištění" << -1 << no << "";
        QTest::newRow("tmuzav2_5") << "Zdrav.pojištění" << -1 << yes << "";
        QTest::newRow("tmuzav2_5a") << "Zdrav.pojištění" << -1 << no << "";
        QTest::newRow("tmuzav2_8") << "Přehled soc.zab." << -1 << QList<MessageAnswer> {} << "";
        // The print's own choice is tmuzav2_8, so this layout and 8b are named outright and
        // rendered over the same rows. For them the comparison of names proves nothing; the
        // rendering is what counts.
        QTest::newRow("tmuzav2_8a")
            << "Přehled soc.zab." << -1 << QList<MessageAnswer> {} << "tmuzav2_8a";
        QTest::newRow("tmuzav2_8b")
            << "Přehled soc.zab." << -1 << QList<MessageAnswer> {} << "tmuzav2_8b";
        QTest::newRow("tmuzav2_9") << "DPČ 1500 Kč" << -1 << QList<MessageAnswer> {} << "";
        QTest::newRow("tmuzav2_12a") << "Přehled Soc.MO" << -1 << QList<MessageAnswer> {} << "";
        // The empty caption stands for the second page of the small organisation's overview, which
        // the test prepares without run.
        QTest::newRow("tmuzav2_12b") << "" << -1 << QList<MessageAnswer> {} << "tmuzav2_12b";
    }
    void layouts_render()
    {
        QFETCH(QString, caption);
        QFETCH(int, kind);
        QFETCH(QList<MessageAnswer>, answers);
        QFETCH(QString, layout);
        kiv::testing::ScriptedMessagePort port;
        // The fixture has no union member: one pays a fee for the list of union fees, and no
        // longer once it is rendered.
        const bool union_fees = caption == QStringLiteral("ROH");
        // Only the fee of 101 is written, which is why a single row is expected in the list.
        const auto set_fee = [this](int fee) {
            kiv::db::Session s = company_->session(QStringLiteral("SETUP"));
            s.exec(QStringLiteral("update pvl set oh = ? where cprac = num(101)"),
                { kiv::db::Value(Decimal(fee)) });
            s.close();
        };
        if (union_fees)
            set_fee(150);
        PrintRun r;
        if (caption.isEmpty()) {
            kiv::db::Session s = company_->session();
            // Passed directly because run looks prints up by caption and this page has none here;
            // -1 and the empty text are what run would use for no kind.
            r = kiv::prints::prepare_print(kiv::prints::soc_mo_second_page(), s,
                kiv::prints::tisk2_context(s, company_->company_name(), -1, {}), port);
            s.close();
        } else {
            r = run(caption, kind, answers, port);
        }
        if (union_fees) {
            // Taken back before the first check, so that a failure cannot leave the fee in the
            // shared company.
            set_fee(0);
            QCOMPARE(r.data.rows.row_count(), 1);
        }
        QCOMPARE(int(r.status), int(PrintRun::Status::ready));
        const QString name = layout.isEmpty() ? r.layout : layout;
        // Ties the layout to the row's name, so a print that picks another layout fails even if
        // that one renders well.
        QCOMPARE(name, QString::fromLatin1(QTest::currentDataTag()));
        kiv::report::ResultSetSource source(r.data.rows);
        // A print without rows must still give a page, as the checks below read the first one.
        source.set_prints_when_empty(true);
        const auto rendered = kiv::report::render_report(
            QStringLiteral(KIV_REPORTS_DIR), name, source, r.variables);
        QVERIFY2(rendered.ok(), qPrintable(rendered.message));
        QStringList texts;
        for (const auto& t : rendered.document.pages.front().texts)
            texts.append(t.text);
        // contains on a list matches whole entries: the company's name and the month must each be
        // a text of their own, not a piece of a longer one.
        QVERIFY(texts.contains(company_->company_name()));
        QVERIFY(texts.contains(QStringLiteral("05/2007")));
        // Unlike the two texts above, captions are examined on every page, since later pages may
        // hold longer values.
        for (const auto& page : rendered.document.pages) {
            const QStringList cut = kiv::testing::captions_cut(page);
            QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u", ")));
        }
        // The folder and the PDF in it are deleted when dir goes out of scope, also when the check
        // fails.
        QTemporaryDir dir;
        QVERIFY(kiv::exportkit::write_pdf(rendered.document, dir.filePath("t.pdf"), {}).ok());
    }

    // The accident-insurance layout of the page over rows of its columns.
    void accident_insurance_layout_renders()
    {
        using kiv::db::Field;
        using kiv::db::FieldType;
        using kiv::db::Value;
        // The rows are put together by hand, so this test covers the layout alone and not the
        // choice of data. The field names are what the layout can refer to; renaming one here
        // breaks that link.
        kiv::db::ResultSet rows(QStringLiteral("C_TISK"),
            { Field { QStringLiteral("str"), FieldType::text, 5, 0 },
                Field { QStringLiteral("cprac"), FieldType::integer, 6, 0 },
                Field { QStringLiteral("obda"), FieldType::text, 6, 0 },
                Field { QStringLiteral("obdb"), FieldType::text, 6, 0 },
                Field { QStringLiteral("obdc"), FieldType::text, 6, 0 },
                Field { QStringLiteral("kca"), FieldType::number, 12, 0 },
                Field { QStringLiteral("kcb"), FieldType::number, 12, 0 },
                Field { QStringLiteral("kcc"), FieldType::number, 12, 0 } });
        // The values follow the order of the fields above: three months first, then the three
        // amounts that go with them.
        rows.append_row({ Value(QStringLiteral("S1")), Value(101), Value(QStringLiteral("032007")),
            Value(QStringLiteral("042007")), Value(QStringLiteral("052007")), Value(Decimal(100)),
            Value(Decimal(200)), Value(Decimal(300)) });
        kiv::db::Session s = company_->session();
        // The context is needed just for its variables, so the session can be closed before
        // rendering.
        const auto context = kiv::prints::tisk2_context(s, company_->company_name(), -1, {});
        s.close();
        kiv::report::ResultSetSource source(rows);
        const auto rendered = kiv::report::render_report(QStringLiteral(KIV_REPORTS_DIR),
            QStringLiteral("tmuzav2_7"), source, context.variables());
        QVERIFY2(rendered.ok(), qPrintable(rendered.message));
    }
};

// In a build with Qt Gui or Widgets this sets up a GUI application, unlike the guiless variant.
QTEST_MAIN(TstTisk2Prints)
#include "tst_tisk2_prints.moc"
