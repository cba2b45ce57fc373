// The sickness-insurance notices: the employer block with its district setting, the fill of a
// notice from the fixture company's employees (also the start-of-employment fields), the edit
// of a notice's fields and the print rows.
#include "personnel/core/settings_store.h"
#include "platform/db/error.h"
#include "platform/report/report.h"
#include "platform/report/result_set_source.h"
#include "social/core/nepo.h"
#include "social/core/reldp.h"
#include "tests/support/fixture_company.h"

#include <QTest>

using kiv::db::Session;
using kiv::db::Value;
using kiv::decimal::Decimal;
using kiv::testing::FixtureCompany;

namespace {

// Handed to FixtureCompany by address, so that its database also gets the social tables, nepo
// among them.
void declare(kiv::db::ContainerDecl& kiv)
{
    kiv::social::add_social_tables(kiv);
}

// Wraps a whole number as the decimal value that the numeric columns are compared with.
Value num(int v)
{
    return Value(Decimal(v));
}

// Reads one field of an employee's notice. The field name is pasted into the statement because a
// column name cannot be bound as a parameter, so it must be a real column of nepo. Without a row
// for the employee the result is null, which a test below uses to prove that nothing was written.
Value notice(Session& s, int cprac, const char* field)
{
    return s.scalar(
        QStringLiteral("select %1 from nepo where cprac = ?").arg(field), { num(cprac) });
}

} // namespace

// Unlike a suite with initTestCase, this one builds a new company before each test function and
// each data row, so a test may change the master or the notices without putting anything back.
class TstNepo : public QObject
{
    Q_OBJECT

private slots:
    // The new company is complete before the assignment destroys the old one. Sessions are local
    // to the tests and are gone by then.
    void init() { company = std::make_unique<FixtureCompany>(&declare, false); }

    void employer_block_and_district_setting()
    {
        Session s = company->session();
        kiv::personnel::Settings settings = kiv::personnel::read_settings(s);
        kiv::social::NoticeEmployer e
            = kiv::social::read_notice_employer(settings, company->company_name());
        QCOMPARE(e.name, company->company_name());
        QCOMPARE(e.ic, QStringLiteral("25123456"));
        QCOMPARE(e.dic, QStringLiteral("CZ25123456"));
        QCOMPARE(e.street, QStringLiteral("Průmyslová"));
        QCOMPARE(e.number, QStringLiteral("12"));
        QCOMPARE(e.postcode, QStringLiteral("50002"));
        QCOMPARE(e.town, QStringLiteral("Hradec Králové"));
        QCOMPARE(e.stat, QStringLiteral("CZ"));
        QCOMPARE(e.stat1, QStringLiteral("CZ"));
        QCOMPARE(e.okr, QStringLiteral("602"));

        // Without a district in the settings the notices name "335".
        const kiv::personnel::Settings before = settings;
        // Blanks alone count as no district, so the fallback applies to them as well as to an
        // empty text.
        settings.row_p1.popc = QStringLiteral("  ");
        // Takes the settings as read and as changed, so the copy in before has to be made ahead of
        // the edit. Reading them again afterwards shows that the blank value also gives 335 once
        // it has been stored.
        QVERIFY(kiv::personnel::write_settings(s, before, settings).ok());
        QCOMPARE(kiv::social::read_notice_employer(kiv::personnel::read_settings(s), {}).okr,
            QStringLiteral("335"));
        // A town of two words is taken whole; a line without a town gives none.
        settings.row_vo.posta = QStringLiteral("110 00 Praha 1");
        // The posta line is split in two: '110 00 Praha 1' gives the town Praha 1, number
        // included. This change is not stored; the employer is read straight from the settings
        // object.
        QCOMPARE(kiv::social::read_notice_employer(settings, {}).town, QStringLiteral("Praha 1"));
        settings.row_vo.posta = QStringLiteral("602 00");
        QCOMPARE(kiv::social::read_notice_employer(settings, {}).town, QString());
        // The postcode is still found when no town follows it, and its inner blank is dropped:
        // '602 00' becomes 60200.
        QCOMPARE(kiv::social::read_notice_employer(settings, {}).postcode, QStringLiteral("60200"));
    }

    // The master's number and the notice's code part after 2: divorced is 3 in the master but 4 on
    // the notice, widowed 4 but 5. The code 3 is left for unknown, so the number cannot simply be
    // turned into text.
    void marital_status_data()
    {
        QTest::addColumn<int>("stav");
        QTest::addColumn<QString>("rodst");
        QTest::newRow("none chosen") << 0 << "0";
        QTest::newRow("single") << 1 << "1";
        QTest::newRow("married") << 2 << "2";
        QTest::newRow("divorced") << 3 << "4";
        QTest::newRow("widowed") << 4 << "5";
        QTest::newRow("unknown") << 7 << "3";
    }

    void marital_status()
    {
        QFETCH(int, stav);
        QFETCH(QString, rodst);
        QCOMPARE(kiv::social::rodst_code(stav), rodst);
    }

    void fill_from_the_master()
    {
        Session s = company->session();
        const FixtureCompany::Roles r;
        // Values picked for their conversion: the surname carries a title after a comma, pohl and
        // stav are numbers that become codes, and the house number has blanks around it.
        s.exec(QStringLiteral("update kmen set prijmeni = 'Dvořák,Ing.', pohl = num(1), "
                              "stav = num(3), datpridu = ?, trv_cpop = ' 7 ' where cprac = ?"),
            { QDate(2006, 7, 1), num(r.fixed_term) });
        // Called without the fourth argument, so the start-of-employment fields stay empty, as the
        // check of posta shows.
        kiv::social::fill_notice(s, true, r.fixed_term);
        // Queries the table on each call, so the same helper shows the new state after the second
        // fill.
        const auto v = [&](const char* f) { return notice(s, r.fixed_term, f); };
        // 'Dvořák,Ing.' is split at the comma into the surname and the title.
        QCOMPARE(v("sur").text(), QStringLiteral("Dvořák"));
        QCOMPARE(v("tit").text(), QStringLiteral("Ing."));
        QCOMPARE(v("fir").text(), QStringLiteral("Petr"));
        QCOMPARE(v("ulice").text(), QStringLiteral("Hlavní"));
        QCOMPARE(v("cp").text(), QStringLiteral("7"));
        QCOMPARE(v("stat").text(), QStringLiteral("CZ"));
        QCOMPARE(v("pohl").text(), QStringLiteral("M"));
        // The stav of 3 set above comes out as code 4, the same mapping as in marital_status.
        QCOMPARE(v("rodst").text(), QStringLiteral("4"));
        // A spouse and two children: two children, not the three dependants of the master.
        QCOMPARE(v("pocdet").integer(), 2);
        QCOMPARE(v("druhvc").text(), QStringLiteral("0"));
        QCOMPARE(v("mistovy").text(), QStringLiteral("CZ"));
        QCOMPARE(v("pochod").number(), Decimal(40));
        QCOMPARE(v("pocdni").integer(), 5);
        QCOMPARE(v("druby").number(), Decimal(18000));
        QCOMPARE(v("duchod").text(), QStringLiteral("0"));
        // The date is the datpridu set above.
        QCOMPARE(v("duchodod").date(), QDate(2006, 7, 1));
        QCOMPARE(v("priznak").text(), QString());
        // Not the fields of the start-of-employment notice.
        QCOMPARE(v("posta").text(), QString());

        // A second fill keeps what only the user types and leaves one row.
        s.exec(QStringLiteral("update nepo set akce = num(3), oprze = ?, dalsur = 'Starý', "
                              "cpjmeno = 'Allianz', obec2 = 'Brno', priznak = '1', sur = 'X' "
                              "where cprac = ?"),
            { QDate(2007, 5, 1), num(r.fixed_term) });
        // The sur of 'X' is overwritten from the master, which proves that the fill ran. The other
        // fields set above survive, so the fill has to update the existing row; deleting and
        // inserting it again would lose them.
        kiv::social::fill_notice(s, true, r.fixed_term);
        QCOMPARE(s.scalar(QStringLiteral("select count(*) from nepo")).integer(), 1);
        QCOMPARE(v("sur").text(), QStringLiteral("Dvořák"));
        QCOMPARE(v("akce").integer(), 3);
        QCOMPARE(v("oprze").date(), QDate(2007, 5, 1));
        QCOMPARE(v("dalsur").text(), QStringLiteral("Starý"));
        QCOMPARE(v("cpjmeno").text(), QStringLiteral("Allianz"));
        QCOMPARE(v("obec2").text(), QStringLiteral("Brno"));
        QCOMPARE(v("priznak").text(), QStringLiteral("1"));

        // A woman working four hours a day.
        kiv::social::fill_notice(s, true, r.part_time);
        QCOMPARE(notice(s, r.part_time, "pohl").text(), QStringLiteral("Ž"));
        // Four hours a day over five days make 20 a week, against 40 for the full-time week above.
        QCOMPARE(notice(s, r.part_time, "pochod").number(), Decimal(20));
        QCOMPARE(notice(s, r.part_time, "pocdet").integer(), 0);

        // An unknown employee: nothing; without the right: refused.
        kiv::social::fill_notice(s, true, 999);
        // Still the two notices filled so far: for a number without an employee no row is added
        // and no error raised.
        QCOMPARE(s.scalar(QStringLiteral("select count(*) from nepo")).integer(), 2);
        QVERIFY_THROWS_EXCEPTION(kiv::db::DbError, kiv::social::fill_notice(s, false, r.full_time));
        // The refused fill left no row behind, so the lookup gives null.
        QVERIFY(notice(s, r.full_time, "cprac").is_null());
    }

    // The rows differ only in the street of the second address, which decides whether stat_2 is
    // filled.
    void start_of_employment_fill_data()
    {
        QTest::addColumn<QString>("pre_ulice");
        QTest::addColumn<QString>("stat_2");
        QTest::newRow("temporary residence") << "Dlouhá"
                                             << "CZ";
        QTest::newRow("none") << ""
                              << "";
    }

    // Only stat_2 depends on pre_ulice. In the row without a street, the house number, town and
    // postcode of the second address are copied all the same.
    void start_of_employment_fill()
    {
        QFETCH(QString, pre_ulice);
        QFETCH(QString, stat_2);
        Session s = company->session();
        const int e = FixtureCompany::Roles().full_time;
        s.exec(QStringLiteral("update kmen set trv_mesto = 'Praha 1', trv_psc = '110 00', "
                              "pre_ulice = ?, pre_cpop = '3', pre_mesto = 'Brno', "
                              "pre_psc = '602 00' where cprac = ?"),
            { pre_ulice, num(e) });
        // The fourth argument ends up in zmr, and with it the post office and second-address
        // fields are filled as well.
        kiv::social::fill_notice(s, true, e, QStringLiteral("A"));
        const auto v = [&](const char* f) { return notice(s, e, f).text(); };
        QCOMPARE(v("obec"), QStringLiteral("Praha 1"));
        // The master fields set above include no post office, so the town serves as one: posta
        // repeats obec, and posta_2 repeats obec_2.
        QCOMPARE(v("posta"), QStringLiteral("Praha 1"));
        QCOMPARE(v("psc"), QStringLiteral("11000"));
        QCOMPARE(v("ulice_2"), pre_ulice);
        QCOMPARE(v("cp_2"), QStringLiteral("3"));
        QCOMPARE(v("obec_2"), QStringLiteral("Brno"));
        QCOMPARE(v("posta_2"), QStringLiteral("Brno"));
        QCOMPARE(v("psc_2"), QStringLiteral("60200"));
        QCOMPARE(v("stat_2"), stat_2);
        QCOMPARE(v("zmr"), QStringLiteral("A"));
        QCOMPARE(v("sur"), QStringLiteral("Novák"));
    }

    void fill_of_every_employee()
    {
        Session s = company->session();
        QStringList progress;
        // Returns the number of notices filled, one for each of the fixture's 12 employees.
        QCOMPARE(kiv::social::fill_all_notices(
                     s, true, QStringLiteral("N"), [&](const QString& t) { progress << t; }),
            12);
        QCOMPARE(progress.size(), 12);
        // The progress is reported once per employee, after counting that one: 1 of 12 is 8,33 %,
        // with a decimal comma, and the last report reaches 100,00 %.
        QCOMPARE(progress.first(), QStringLiteral("hotovo 8,33 %"));
        QCOMPARE(progress.last(), QStringLiteral("hotovo 100,00 %"));
        // Also the employee who left the staff; every notice answered "N".
        QCOMPARE(s.scalar(QStringLiteral("select count(*) from nepo")).integer(), 12);
        QCOMPARE(notice(s, FixtureCompany::Roles().left_staff, "zmr").text(), QStringLiteral("N"));
        QCOMPARE(
            s.scalar(QStringLiteral("select count(*) from nepo where zmr = 'N'")).integer(), 12);
        // Without the right the call throws, as fill_notice does, and does not return a count of
        // 0.
        QVERIFY_THROWS_EXCEPTION(kiv::db::DbError, kiv::social::fill_all_notices(s, false));
    }

    // Covers the way from screen text to table: the field is shown as text, typed texts are
    // converted by the kind of column, and the row is written only by store.
    void edit_puts_typed_texts_by_kind()
    {
        Session s = company->session();
        const int e = FixtureCompany::Roles().full_time;
        kiv::social::fill_notice(s, true, e);
        kiv::db::Cursor nepo = s.open(QStringLiteral("nepo"));
        // The order by cprac has to be set before seek, which searches in it.
        nepo.set_order(QStringLiteral("cprac"));
        QVERIFY(nepo.seek(num(e)));
        // Numbers are shown with two places and a decimal comma, so 40 reads 40,00. A date not yet
        // entered reads as an empty text.
        QCOMPARE(kiv::social::notice_field_text(nepo, QStringLiteral("pochod")),
            QStringLiteral("40,00"));
        QCOMPARE(kiv::social::notice_field_text(nepo, QStringLiteral("oprze")), QString());
        // A date that is no date: nothing is put, the field is named.
        QCOMPARE(kiv::social::put_notice_fields(
                     nepo, true, { { "oprze", "31.02.2007" }, { "dalsur", "Starý" } }),
            std::optional<QString>(QStringLiteral("oprze")));
        // The valid dalsur in the same call was not put either: one bad field refuses the whole
        // list, so a half-typed edit cannot reach the row.
        QVERIFY(!nepo.changed());
        // A result without a value means success. The date may lack leading zeros, and '37,5' is
        // read with its comma as 37.5. The cprac of 55 is passed over without being reported as a
        // bad field.
        QCOMPARE(kiv::social::put_notice_fields(nepo, true,
                     { { "akce", "3" }, { "oprze", "1.5.2007" }, { "pochod", "37,5" },
                         { "dalsur", "Starý" }, { "priznak", "1" }, { "cprac", "55" } }),
            std::nullopt);
        // Until this call the new values exist only in the cursor; the checks below read the
        // table.
        QCOMPARE(nepo.store().ok(), true);
        QCOMPARE(notice(s, e, "akce").integer(), 3);
        QCOMPARE(notice(s, e, "oprze").date(), QDate(2007, 5, 1));
        QCOMPARE(notice(s, e, "pochod").number(), *Decimal::parse(u"37.5"));
        QCOMPARE(notice(s, e, "dalsur").text(), QStringLiteral("Starý"));
        // The employee number is not the notice's to change.
        QCOMPARE(s.scalar(QStringLiteral("select count(*) from nepo where cprac = ?"), { num(e) })
                     .integer(),
            1);
        // A missing right throws, while a bad text is returned as a field name, so callers have to
        // handle the two differently.
        QVERIFY_THROWS_EXCEPTION(
            kiv::db::DbError, kiv::social::put_notice_fields(nepo, false, { { "akce", "1" } }));
    }

    void print_rows()
    {
        Session s = company->session();
        kiv::social::fill_all_notices(s, true, QStringLiteral("A"));
        // The marks are text in nepo, '1' and '0', while reldp keeps its priznak as a number. The
        // employees are named in descending order here, yet the rows below come in ascending
        // order.
        s.exec(QStringLiteral("update nepo set priznak = '1' where cprac in (num(112), num(101))"));
        // A marked notice whose employee is not in the master; the row count of 2 below shows that
        // it is left out.
        s.exec(QStringLiteral("insert into nepo (cprac, priznak) values (num(999), '1')"));
        const kiv::db::ResultSet tnepo = kiv::social::tnepo_rows(s);
        QCOMPARE(tnepo.name(), QStringLiteral("C_TISK"));
        // The count and the positions pin down the column layout of the print: with 37 columns the
        // last index is 36, which is psc2. A column added or moved in the query shows up here.
        QCOMPARE(tnepo.column_count(), 37);
        QCOMPARE(tnepo.row_count(), 2);
        QCOMPARE(tnepo.value(0, u"cprac").integer(), 101);
        QCOMPARE(tnepo.value(1, u"cprac").integer(), 112);
        QCOMPARE(tnepo.column_index(u"datnar"), 6);
        QCOMPARE(tnepo.column_index(u"psc2"), 36);
        // The master's postcode is printed with its blank, unlike the psc of a notice, where the
        // fill drops it.
        QCOMPARE(tnepo.value(0, u"trv_psc").text(), QStringLiteral("500 02"));
        const kiv::db::ResultSet tonz = kiv::social::tonz_rows(s);
        QCOMPARE(tonz.column_count(), 52);
        // The first position after the 37 columns that tnepo has; with 52 columns in total, poj2
        // at 51 is the last.
        QCOMPARE(tonz.column_index(u"posta"), 37);
        QCOMPARE(tonz.column_index(u"poj2"), 51);
        QCOMPARE(tonz.value(1, u"zmr").text(), QStringLiteral("A"));
        // A mark of '0' counts as not chosen, so the rows are empty although the notices still
        // exist.
        s.exec(QStringLiteral("update nepo set priznak = '0'"));
        QVERIFY(kiv::social::tnepo_rows(s).is_empty());
    }

    void layouts_render_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<bool>("chosen");
        QTest::newRow("tnepo") << "tnepo" << true;
        QTest::newRow("tnepo, nothing chosen") << "tnepo" << false;
        QTest::newRow("tonz") << "tonz" << true;
    }

    void layouts_render()
    {
        QFETCH(QString, layout);
        QFETCH(bool, chosen);
        Session s = company->session();
        kiv::social::fill_all_notices(s, true, QStringLiteral("A"));
        // The notices exist in either case; only the mark decides whether the print has a row.
        if (chosen)
            s.exec(QStringLiteral("update nepo set priznak = '1' where cprac = num(103)"));
        const kiv::db::ResultSet rows
            = layout == u"tonz" ? kiv::social::tonz_rows(s) : kiv::social::tnepo_rows(s);
        kiv::report::ResultSetSource source(rows);
        // The print goes out also without a chosen notice.
        source.set_prints_when_empty(true);
        // The employer block reaches the layout as print variables, not as a row, so the company
        // name and the district 602 appear even when no notice is chosen.
        const kiv::social::NoticeEmployer e = kiv::social::read_notice_employer(
            kiv::personnel::read_settings(s), company->company_name());
        const auto rendered = kiv::report::render_report(QStringLiteral(KIV_REPORTS_DIR), layout,
            source, kiv::social::notice_print_variables(e));
        QVERIFY2(rendered.ok(), qPrintable(rendered.message));
        // One page in each case: a single chosen notice fills one, and an empty print still gives
        // one.
        QCOMPARE(rendered.document.pages.size(), 1);
        QStringList texts;
        for (const auto& page : rendered.document.pages)
            for (const auto& t : page.texts)
                texts.append(t.text);
        QVERIFY(texts.contains(company->company_name()));
        QVERIFY(texts.contains(QStringLiteral("602")));
        // The employee's surname is on the page exactly when notice 103 was marked.
        QCOMPARE(texts.contains(QStringLiteral("Dvořák")), chosen);
    }

private:
    // Owned here and replaced by init, so nothing taken from it may be kept from one test to the
    // next.
    std::unique_ptr<FixtureCompany> company;
};

QTEST_GUILESS_MAIN(TstNepo)
#include "tst_nepo.moc"
