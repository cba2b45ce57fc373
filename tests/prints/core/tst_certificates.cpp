// The certificates and the postings of agreement work over the fixture company: the length of
// employment, the averages of the credit sheet and its rows, the confirmation's sums and
// checks, the employer's premiums of agreements on work activity and one posting per payslip.
#include "prints/core/agreement_postings.h"
#include "prints/core/certificates.h"
#include "platform/report/report.h"
#include "platform/report/result_set_source.h"
#include "tests/prints/core/prints_fixture.h"

#include <QTest>

using namespace kiv;
using kiv::db::Value;
using kiv::decimal::Decimal;
using kiv::prints::EmploymentLength;

namespace {

Value num(const char* v)
{
    return Value(*Decimal::parse(QString::fromLatin1(v)));
}
Value whole(int v)
{
    return Value(Decimal(v));
}
Decimal d(const char* v)
{
    return *Decimal::parse(QString::fromLatin1(v));
}

// The rows of a result as "column=value" texts, numbers canonical, for exact comparisons.
QStringList rows_of(const db::ResultSet& rs, const QStringList& columns)
{
    QStringList out;
    for (int r = 0; r < rs.row_count(); ++r) {
        QStringList cells;
        for (const QString& c : columns) {
            const Value v = rs.value(r, c);
            cells.append(v.kind() == Value::Kind::text ? v.text().trimmed()
                                                       : v.number().to_canonical());
        }
        out.append(cells.join(u' '));
    }
    return out;
}

// The texts of the first page of a layout of the reports folder rendered over the rows.
QStringList rendered_texts(const db::ResultSet& rows, const QString& layout,
    const report::Variables& variables)
{
    report::ResultSetSource source(rows);
    const auto rendered
        = report::render_report(QStringLiteral(KIV_REPORTS_DIR), layout, source, variables);
    if (!rendered.ok()) {
        qWarning() << rendered.message;
        return {};
    }
    QStringList texts;
    for (const auto& t : rendered.document.pages.front().texts)
        texts.append(t.text);
    return texts;
}

} // namespace

class TstCertificates : public QObject
{
    Q_OBJECT
    // One company with the closed months of the tests; each test undoes its changes.
    std::unique_ptr<prints_fixture::Company> company_;

private slots:
    void initTestCase()
    {
        company_ = std::make_unique<prints_fixture::Company>();
        company_->archive_months({ "122006", "012007", "022007", "032007", "042007" });
    }
    void cleanupTestCase() { company_.reset(); }

    void employment_length_data()
    {
        QTest::addColumn<QDate>("nastup");
        QTest::addColumn<QDate>("ukonceni");
        QTest::addColumn<QString>("R");
        QTest::addColumn<QString>("DN");
        QTest::newRow("day and month before the end") << QDate(2005, 3, 1) << QDate(2008, 6, 15)
                                                      << "3" << "107";
        QTest::newRow("day and month after the end") << QDate(2005, 6, 15) << QDate(2008, 3, 10)
                                                     << "2" << "270";
        QTest::newRow("one whole year") << QDate(2007, 1, 1) << QDate(2007, 12, 31) << "1" << "";
        QTest::newRow("under a year") << QDate(2007, 2, 1) << QDate(2007, 6, 30) << "" << "150";
        QTest::newRow("one day") << QDate(2007, 5, 3) << QDate(2007, 5, 3) << "" << "1";
        // 28.2.2007 .. 15.3.2007 both counted: 16 days.
        QTest::newRow("29 February into a year without it")
            << QDate(2004, 2, 29) << QDate(2007, 3, 15) << "3" << "16";
        QTest::newRow("29 February into a leap year")
            << QDate(2004, 2, 29) << QDate(2008, 3, 15) << "4" << "16";
    }
    void employment_length()
    {
        QFETCH(QDate, nastup);
        QFETCH(QDate, ukonceni);
        QFETCH(QString, R);
        QFETCH(QString, DN);
        QCOMPARE(prints::employment_length(nastup, ukonceni), (EmploymentLength { R, DN }));
    }

    void averages_and_quarters()
    {
        QCOMPARE(prints::gross_average(Decimal(150), Decimal(8)), Decimal(26088));
        // 21.74 x 8 x 123.45 = 21470.424
        QCOMPARE(prints::gross_average(d("123.45"), Decimal(8)), Decimal(21470));
        QCOMPARE(prints::net_average(Decimal(20000), Decimal(160), Decimal(8)), Decimal(21740));
        // 17000 x 8 x 21.74 / 168 = 17599.05
        QCOMPARE(prints::net_average(Decimal(17000), Decimal(168), Decimal(8)), Decimal(17599));
        QCOMPARE(prints::net_average(Decimal(17000), Decimal(0), Decimal(8)), Decimal(0));
        QCOMPARE(prints::quarter_months(QStringLiteral("05")), QStringList({ "04", "05", "06" }));
        QCOMPARE(prints::quarter_months(QStringLiteral("12")), QStringList({ "10", "11", "12" }));
        QCOMPARE(prints::status_text(2, 1), QStringLiteral("ženatý"));
        QCOMPARE(prints::status_text(2, 0), QStringLiteral("vdaná"));
        QCOMPARE(prints::status_text(4, 0), QStringLiteral("ovdov."));
        QCOMPARE(prints::status_text(0, 1), QString());
    }

    void confirmation_checks_in_order()
    {
        using prints::confirmation_refusal;
        QCOMPARE(confirmation_refusal(false, 101, "012007", "042007"),
            prints::confirmation_no_right);
        QCOMPARE(confirmation_refusal(true, 0, "012007", "042007"),
            QStringLiteral("Není vybrán zaměstnanec"));
        QCOMPARE(confirmation_refusal(true, 101, "", "042007"),
            QStringLiteral("Není vybráno období od"));
        QCOMPARE(confirmation_refusal(true, 101, "012007", ""),
            QStringLiteral("Není vybráno období do"));
        QCOMPARE(confirmation_refusal(true, 101, "042007", "012007"),
            QStringLiteral("Období od>do "));
        QCOMPARE(confirmation_refusal(true, 101, "042007", "042007"), std::nullopt);
    }

    // The sums cover the chosen months only; a month without payslips gives 0; a leaver keeps
    // his leaving date; an employee no longer in the master gives no row.
    void confirmation_sums_the_chosen_months()
    {
        prints_fixture::Company& company = *company_;
        db::Session s = company.session();
        db::Transaction undo(s); // the company serves every test: its changes are undone
        s.exec(QStringLiteral("update archpvl set cisty = ?, davkynp = ? where cprac = ? and "
                              "trim(vo) = ?"),
            { num("15000.50"), num("1200"), whole(101), Value(QStringLiteral("022007")) });
        s.exec(QStringLiteral("update archpvl set cisty = ?, davkynp = ? where cprac = ? and "
                              "trim(vo) = ?"),
            { num("14000"), num("0"), whole(101), Value(QStringLiteral("032007")) });
        const auto two = prints::confirmation_rows(s, 101, "022007", "032007");
        QCOMPARE(two.row_count(), 1);
        QCOMPARE(rows_of(two, { "cprac", "cisty", "davkynp" }), QStringList({ "101 29000.5 1200" }));
        QVERIFY(two.value(0, QStringLiteral("odchod")).date().isNull());
        QCOMPARE(rows_of(prints::confirmation_rows(s, 101, "022007", "022007"),
                     { "cisty", "davkynp" }),
            QStringList({ "15000.5 1200" }));
        const auto leaver = prints::confirmation_rows(s, 110, "022007", "032007");
        QCOMPARE(rows_of(leaver, { "cisty", "davkynp" }), QStringList({ "0 0" }));
        QVERIFY(leaver.value(0, QStringLiteral("odchod")).date().isValid());
        QCOMPARE(prints::confirmation_rows(s, 999, "022007", "032007").row_count(), 0);
        const auto vars = prints::certificate_variables(s);
        QCOMPARE(vars.value(QStringLiteral("vo")).toString(), QStringLiteral("05"));
        QVERIFY(vars.contains(QStringLiteral("pr7")));
        QVERIFY(vars.value(QStringLiteral("datum1")).toString().isEmpty());
        undo.rollback();
        s.close();
    }

    void credit_sheet_refusals()
    {
        prints_fixture::Company& company = *company_;
        db::Session s = company.session();
        db::Transaction undo(s); // the company serves every test: its changes are undone
        const QDate end(2007, 5, 31);
        QCOMPARE(*prints::compute_credit_sheet(s, false, 101, end).refusal,
            prints::credit_sheet_no_right);
        QCOMPARE(*prints::compute_credit_sheet(s, true, 0, end).refusal,
            prints::no_employee_chosen);
        QCOMPARE(*prints::compute_credit_sheet(s, true, 101, QDate()).refusal,
            prints::no_termination_date);
        QCOMPARE(*prints::compute_credit_sheet(s, true, 101, QDate(1950, 1, 1)).refusal,
            prints::termination_before_entry);
        s.exec(QStringLiteral("update kmen set nastup = ? where cprac = ?"),
            { Value(QDate()), whole(101) });
        QCOMPARE(*prints::compute_credit_sheet(s, true, 101, end).refusal, prints::no_entry_date);
        undo.rollback();
        s.close();
    }

    // Open month May with April closed (and the first quarter): the net average of April
    // alone; the employee's row first, then the periods of the previous year, of the closed
    // months and of the open month; a second computation gives the same rows.
    void credit_sheet_of_may()
    {
        prints_fixture::Company& company = *company_;
        db::Session s = company.session();
        db::Transaction undo(s); // the company serves every test: its changes are undone
        s.exec(QStringLiteral("update archpvl set cisty = ?, odpr = ?, odstup = ? where cprac = ?"),
            { num("20000"), num("160"), num("0"), whole(102) });
        s.exec(QStringLiteral("update archpvl set odstup = ? where cprac = ? and trim(vo) = ?"),
            { num("30000"), whole(102), Value(QStringLiteral("042007")) });
        s.exec(QStringLiteral("update kmen set prunahpz = ?, denuvaz = ?, nastup = ?, stav = ?, "
                              "pohl = ? where cprac = ?"),
            { num("150"), num("8"), Value(QDate(2005, 3, 1)), whole(2), whole(1), whole(102) });
        const auto run = prints::compute_credit_sheet(s, true, 102, QDate(2008, 6, 15));
        QVERIFY(!run.refusal);
        QCOMPARE(run.sheet.hruba, Decimal(26088));
        QCOMPARE(run.sheet.cista, Decimal(21740));
        QCOMPARE(run.sheet.odstupne, Decimal(30000));
        const auto& c1 = run.sheet.rows;
        QCOMPARE(c1.name(), QStringLiteral("C_1"));
        QVERIFY(c1.row_count() >= 2);
        QCOMPARE(rows_of(c1, { "cprac", "R", "DN", "STAVT", "NKALDNY" }).front(),
            QStringLiteral("102 3 107 ženatý 0"));
        QVERIFY(c1.value(0, QStringLiteral("NDATOD")).date().isNull());
        // The periods: December of the last year before the months of this year.
        QList<int> years;
        for (int r = 1; r < c1.row_count(); ++r) {
            QVERIFY(c1.value(r, QStringLiteral("NDATOD")).date().isValid());
            QVERIFY(c1.value(r, QStringLiteral("R")).text().isEmpty());
            years.append(c1.value(r, QStringLiteral("NDATOD")).date().year());
        }
        QCOMPARE(years.front(), 2006);
        QVERIFY(std::is_sorted(years.begin(), years.end()));
        const auto again = prints::compute_credit_sheet(s, true, 102, QDate(2008, 6, 15));
        QCOMPARE(again.sheet.rows.row_count(), c1.row_count());
        undo.rollback();
        s.close();
    }

    // In the first month of a quarter nothing of it is closed yet: the net average and the
    // severance are 0, the gross average is there as always.
    void credit_sheet_in_the_first_month_of_a_quarter()
    {
        prints_fixture::Company& company = *company_;
        db::Session s = company.session();
        db::Transaction undo(s); // the company serves every test: its changes are undone
        s.exec(QStringLiteral("update minfo set obsah1 = ? where trim(klic) = 'VO'"),
            { Value(QStringLiteral("042007")) });
        s.exec(QStringLiteral("delete from archpvl where trim(vo) = ?"),
            { Value(QStringLiteral("042007")) }); // April is the open month here
        s.exec(QStringLiteral("update archpvl set odstup = ?"), { num("1000") });
        s.exec(QStringLiteral("update kmen set prunahpz = ?, denuvaz = ? where cprac = ?"),
            { num("150"), num("8"), whole(101) });
        const auto run = prints::compute_credit_sheet(s, true, 101, QDate(2007, 4, 30));
        QVERIFY(!run.refusal);
        QCOMPARE(run.sheet.variables.value(QStringLiteral("vo")).toString(), QStringLiteral("04"));
        QCOMPARE(run.sheet.cista, Decimal(0));
        QCOMPARE(run.sheet.odstupne, Decimal(0));
        QCOMPARE(run.sheet.hruba, Decimal(26088));
        undo.rollback();
        s.close();
    }

    // A total social base of 999: the employer's premium 260; a DPČ row with a base of 500 and
    // an employee's premium gets 130.13, one without the employee's premium 0; a health base
    // of 500 with the employee's 23 gives the employer's 45.
    void agreement_premiums()
    {
        prints_fixture::Company& company = *company_;
        db::Session s = company.session();
        db::Transaction undo(s); // the company serves every test: its changes are undone
        s.exec(QStringLiteral("update pvl set spzaklad = ?"), { num("0") });
        s.exec(QStringLiteral("update cprap set spzaklad = ?"), { num("0") });
        s.exec(QStringLiteral("update pvl set spzaklad = ? where cprac = ?"),
            { num("499"), whole(101) });
        s.exec(QStringLiteral("update cprap set spzaklad = ?, zpzaklad = ?, sppojist = ?, "
                              "zppojist = ?, danzakl = ?, ucet = ?, strd = ? where cprac = ? "
                              "and upper(trim(typpp)) = 'DC'"),
            { num("500"), num("500"), num("40"), num("23"), num("500"), Value("51800"),
                Value("200"), whole(107) });
        QCOMPARE(prints::employer_social_coefficient(s) * Decimal(999), d("259.999740"));
        s.exec(QStringLiteral("update pvl set zakld = ? where cprac = ?"), { num("0"), whole(107) });
        const auto rows = prints::vypocet4(s, { 107, 107 });
        QCOMPARE(rows_of(rows,
                     { "ucet", "str", "hruba", "pojisoc", "pojizdr", "spzam", "zpzam", "spzaklad",
                         "zpzaklad" }),
            QStringList({ "51800 200 500 40 23 130.13 45 500 500" }));
        // Without the employee's social premium the employer's social premium is 0.
        s.exec(QStringLiteral("update cprap set sppojist = ? where cprac = ?"),
            { num("0"), whole(107) });
        QCOMPARE(rows_of(prints::vypocet4(s, { 107, 107 }), { "spzam", "zpzam" }),
            QStringList({ "0 45" }));
        // A month without any social base.
        s.exec(QStringLiteral("update pvl set spzaklad = ?"), { num("0") });
        s.exec(QStringLiteral("update cprap set spzaklad = ?"), { num("0") });
        QCOMPARE(prints::employer_social_coefficient(s), Decimal(0));
        undo.rollback();
        s.close();
    }

    // One row per payslip: under the account of the first main part, or an empty account when
    // the employee has none; parts with a zero basic wage are left out; same account and cost
    // centre sum into one row.
    void agreement_postings_per_payslip()
    {
        prints_fixture::Company& company = *company_;
        db::Session s = company.session();
        db::Transaction undo(s); // the company serves every test: its changes are undone
        const auto rows_before = rows_of(prints::vypocet3(s, { 106, 106 }), { "ucet", "hruba" });
        // The employee of kind 7 gets two main parts with their own accounts.
        s.exec(QStringLiteral("update pvl set zakld = ?, danmz = ?, dan10 = ?, danost = ?, str = ? "
                              "where cprac = ?"),
            { num("3000"), num("0"), num("450"), num("0"), Value("100"), whole(106) });
        s.exec(QStringLiteral("update cprap set zakkcs = ?, ucet = ?, strd = ? where cprac = ?"),
            { num("0"), Value("52100"), Value("100"), whole(106) });
        QCOMPARE(rows_of(prints::vypocet3(s, { 106, 106 }), { "ucet", "str", "hruba", "dan" }),
            QStringList({ " 100 3000 450" }));
        for (const char* ucet : { "52110", "52120" })
            s.exec(QStringLiteral("insert into cprap (cprac, typpp, ucet, strd) values (?, ?, ?, "
                                  "?)"),
                { whole(106), Value("A0"), Value(ucet), Value("100") });
        QCOMPARE(rows_of(prints::vypocet3(s, { 106, 106 }), { "ucet", "str", "hruba", "dan" }),
            QStringList({ "52110 100 3000 450" }));
        // A DP part with a basic wage under the same account and cost centre joins the row.
        s.exec(QStringLiteral("update cprap set zakkcs = ?, ucet = ? where cprac = ? and "
                              "upper(trim(typpp)) = 'DP'"),
            { num("700"), Value("52110"), whole(106) });
        QCOMPARE(rows_of(prints::vypocet3(s, { 106, 106 }), { "ucet", "str", "hruba", "dan",
                                                                 "spzam" }),
            QStringList({ "52110 100 3700 450 0" }));
        Q_UNUSED(rows_before);
        undo.rollback();
        s.close();
    }

    // Each layout renders over its rows with the employer, the employee and the amounts.
    void layouts_render_with_their_fields()
    {
        prints_fixture::Company& company = *company_;
        db::Session s = company.session();
        db::Transaction undo(s); // the company serves every test: its changes are undone
        s.exec(QStringLiteral("update kmen set nastup = ? where cprac = ?"),
            { Value(QDate(2005, 3, 1)), whole(102) });
        s.exec(QStringLiteral("update archpvl set cisty = ? where cprac = ?"),
            { num("18250.50"), whole(102) });
        report::Variables v = prints::certificate_variables(s);
        v.insert(QStringLiteral("gloprmajitel"), company.company_name());

        report::Variables confirmation = v;
        confirmation.insert(QStringLiteral("pozadal"), true);
        confirmation.insert(QStringLiteral("od"), QStringLiteral("04/2007"));
        confirmation.insert(QStringLiteral("do"), QStringLiteral("04/2007"));
        const QStringList c = rendered_texts(prints::confirmation_rows(s, 102, "042007", "042007"),
            QStringLiteral("TPOTVR_PRIJEM"), confirmation);
        const QString birth = s.scalar(QStringLiteral("select trim(r_cislo) from kmen where cprac = ?"),
                                   { whole(102) })
                                  .text();
        for (const QString& t : { QStringLiteral("Potvrzení o příjmu"), company.company_name(),
                 birth, QString::fromUtf8("18\u00a0250,50 Kč"), QStringLiteral("Ano"),
                 QStringLiteral("razítko a podpis zaměstnavatele") })
            QVERIFY2(c.contains(t), qPrintable(t + QStringLiteral(" | ") + c.join(u"|")));

        const auto run = prints::compute_credit_sheet(s, true, 102, QDate(2008, 6, 15));
        QVERIFY(!run.refusal);
        report::Variables sheet = run.sheet.variables;
        sheet.insert(QStringLiteral("gloprmajitel"), company.company_name());
        sheet.insert(QStringLiteral("ukonceni"), QDate(2008, 6, 15));
        sheet.insert(QStringLiteral("hruba"), QVariant::fromValue(run.sheet.hruba));
        sheet.insert(QStringLiteral("cista"), QVariant::fromValue(run.sheet.cista));
        sheet.insert(QStringLiteral("odstupne"), QVariant::fromValue(run.sheet.odstupne));
        sheet.insert(QStringLiteral("duvod"), QStringLiteral("dohodou"));
        sheet.insert(QStringLiteral("vystavil"), QStringLiteral("Mzdová účetní"));
        sheet.insert(QStringLiteral("sdeleni"), QStringLiteral("Bez exekucí."));
        const QStringList z = rendered_texts(run.sheet.rows, QStringLiteral("TZAPOCT_LIST"), sheet);
        for (const QString& t : { QStringLiteral("Zápočtový list"), company.company_name(), birth,
                 QStringLiteral("01.03.2005"), QStringLiteral("15.06.2008"),
                 QStringLiteral("107"), QStringLiteral("dohodou"), QStringLiteral("Bez exekucí."),
                 QStringLiteral("podpis zaměstnance") })
            QVERIFY2(z.contains(t), qPrintable(t + QStringLiteral(" | ") + z.join(u"|")));
        // The employee's row carries no period: its empty days print nothing.
        QVERIFY(!z.contains(QStringLiteral("0")));

        s.exec(QStringLiteral("update cprap set danzakl = ?, ucet = ? where cprac = ? and "
                              "upper(trim(typpp)) = 'DC'"),
            { num("2500"), Value("52180"), whole(107) });
        report::Variables postings = v;
        postings.insert(QStringLiteral("vyub"), QStringLiteral("05/2007"));
        postings.insert(QStringLiteral("druh_pomt"), QStringLiteral("dohoda o PČ"));
        const QStringList t = rendered_texts(prints::vypocet4(s, { 1, 99999 }),
            QStringLiteral("T_MUCTOVANI"), postings);
        for (const QString& x : { QStringLiteral("dohoda o PČ"), QStringLiteral("05/2007"),
                 QStringLiteral("52180"), QStringLiteral("Celkem") })
            QVERIFY2(t.contains(x), qPrintable(x + QStringLiteral(" | ") + t.join(u"|")));
        undo.rollback();
        s.close();
    }
};

QTEST_GUILESS_MAIN(TstCertificates)
#include "tst_certificates.moc"
