// The settlement prints: the button's checks, the rows of the range with the children, the
// empty range, and each of the three layouts rendered over the rows.
#include "yearend/core/settlement_prints.h"
#include "yearend/core/settlement_run.h"

#include "closing/core/archives.h"
#include "platform/report/report.h"
#include "platform/report/result_set_source.h"
#include "tests/support/fixture_company.h"
#include "tests/support/scripted_message_port.h"

#include <QtTest>

using kiv::db::Value;
using kiv::decimal::Decimal;
using namespace kiv::yearend;

using SilentPort = kiv::testing::ScriptedMessagePort;

// The tests share one company, prepared once. They only read from it, so they do not depend on
// each other's order; a test that changed its rows would break the counts in the others.
class TestSettlementPrints : public QObject
{
    Q_OBJECT
    std::unique_ptr<kiv::testing::FixtureCompany> company_;

private slots:
    // Qt Test runs this once before the other slots. The months must be archived before the fill,
    // which sums them, and the prints then read the filled rows.
    void initTestCase()
    {
        company_ = std::make_unique<kiv::testing::FixtureCompany>(&kiv::closing::add_archive_tables);
        company_->archive_months({ "012007", "022007", "032007" });
        kiv::db::Session s = company_->session(QStringLiteral("SETUP"));
        QVERIFY(fill_all(s, { true, false }).ok);
        // Clears the fixture's own dependants, so that the lists compared later hold just the ones
        // inserted here.
        s.exec(QStringLiteral("delete from vyzosoby"));
        const auto dependant = [&](int cprac, const char* name, const char* rodci, int druh) {
            s.exec(QStringLiteral(
                       "insert into vyzosoby (cprac, jmeno, rodci, druh) values (?, ?, ?, ?)"),
                { Value(Decimal(cprac)), Value(QString::fromUtf8(name)),
                    Value(QString::fromUtf8(rodci)), Value(Decimal(druh)) });
        };
        // The spaces around the name are deliberate: the printed list is expected to trim them to
        // "Jana-0655101234".
        dependant(101, " Jana ", "0655101234", 0);
        dependant(101, "Marie", "7052031234", 1); // the spouse is never listed
        // Without a rodci the dash still follows the name, giving "Petr-".
        dependant(101, "Petr", "", 0);
        dependant(103, "Eva", "0302021234", 0);
    }

    // The checks run in a fixed order, type, then first, then last employee, then their order, and
    // the first that fails gives the text. Zero stands for nothing chosen; equal ends are a valid
    // range of one employee.
    void button_checks()
    {
        QCOMPARE(settlement_print_refusal(0, 101, 112), QStringLiteral("Není zvolen typ sestavy"));
        QCOMPARE(settlement_print_refusal(1, 0, 112), QStringLiteral("Není vybráno od pracovníka "));
        QCOMPARE(settlement_print_refusal(2, 101, 0), QStringLiteral("Není vybráno do pracovníka "));
        QCOMPARE(settlement_print_refusal(3, 105, 101), QStringLiteral(" do<od (pracovníka) "));
        QCOMPARE(settlement_print_refusal(3, 101, 101), std::nullopt);
    }

    void rows_of_the_range()
    {
        kiv::db::Session s = company_->session();
        const kiv::db::ResultSet one = settlement_print_rows(s, 101, 101);
        QCOMPARE(one.name(), QStringLiteral("C_TISK"));
        // Three dependants are stored for 101, yet one row comes back: they are joined into the
        // text vdeti and do not multiply the employee's row.
        QCOMPARE(one.row_count(), 1);
        QCOMPARE(one.value(0, u"vdeti").text(), QStringLiteral("Jana-0655101234, Petr-"));
        QVERIFY(one.column_index(u"danvyr") >= 0);
        QVERIFY(one.column_index(u"trv_psc") >= 0);

        const kiv::db::ResultSet range = settlement_print_rows(s, 101, 105);
        QCOMPARE(range.row_count(), 5);
        // Employee 102 has no dependants and must still be in the range, with an empty list.
        // QCOMPARE treats a null and an empty QString as equal here.
        QCOMPARE(range.value(1, u"vdeti").text(), QString());
        QCOMPARE(range.value(2, u"vdeti").text(), QStringLiteral("Eva-0302021234"));
        // Strictly less, so this proves the order by number and also that no employee comes twice.
        for (int i = 1; i < range.row_count(); ++i)
            QVERIFY(range.value(i - 1, u"cprac").integer() < range.value(i, u"cprac").integer());

        QCOMPARE(settlement_print_rows(s, 900, 999).row_count(), 0);
    }

    void empty_range_has_nothing_to_print()
    {
        kiv::db::Session s = company_->session();
        SilentPort port;
        const auto run = kiv::prints::prepare_print(settlement_print(1, 900, 999), s, {}, port);
        // The statuses are compared as int, which lets QCOMPARE print the values on a failure.
        QCOMPARE(int(run.status), int(kiv::prints::PrintRun::Status::nothing_to_print));
        QCOMPARE(run.message.text, QStringLiteral("Není co tisknout"));
    }

    void layout_renders_data()
    {
        QTest::addColumn<int>("sestava");
        QTest::newRow("1 confirmation") << 1;
        QTest::newRow("2 computation") << 2;
        QTest::newRow("3 recapitulation") << 3;
    }

    void layout_renders()
    {
        QFETCH(int, sestava);
        kiv::db::Session s = company_->session();
        SilentPort port;
        kiv::prints::PrintContext context;
        context.company = company_->company_name();
        const kiv::prints::PrintDecl d = settlement_print(sestava, 101, 112);
        QCOMPARE(d.output_name, QStringLiteral("RV%1").arg(sestava));
        // prepare_print reads the rows and picks the layout; rendering is a separate step below,
        // so the status must be ready before run.data is used.
        const auto run = kiv::prints::prepare_print(d, s, context, port);
        QCOMPARE(int(run.status), int(kiv::prints::PrintRun::Status::ready));
        QCOMPARE(run.layout, QStringLiteral("tkivsr%1").arg(sestava));
        kiv::report::ResultSetSource source(run.data.rows);
        // KIV_REPORTS_DIR comes from the build and must be a string literal, because
        // QStringLiteral does not take a runtime string.
        const auto rendered = kiv::report::render_report(
            QStringLiteral(KIV_REPORTS_DIR), run.layout, source, run.variables);
        QVERIFY2(rendered.ok(), qPrintable(rendered.message));
        QVERIFY(!rendered.document.pages.isEmpty());
        // Gathers the texts of every page into one list. QStringList::contains compares whole
        // entries, so each value checked below must be a printed text of its own, not a part of a
        // longer one.
        QStringList texts;
        for (const auto& page : rendered.document.pages)
            for (const auto& t : page.texts)
                texts.append(t.text);
        QVERIFY(texts.contains(company_->company_name()));
        QVERIFY(texts.contains(QStringLiteral("25123456")));
        QVERIFY2(texts.contains(QStringLiteral("Novák")), qPrintable(texts.join(u'|')));
    }
};

QTEST_GUILESS_MAIN(TestSettlementPrints)
#include "tst_settlement_prints.moc"
