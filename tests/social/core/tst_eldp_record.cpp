// The record screens' editing of one record (the copy, its totals, the edit's post office, the
// copy put back and stored) and the two prints of the marked records, each layout rendered.
#include "platform/db/error.h"
#include "platform/export/export.h"
#include "platform/os/drive_c.h"
#include "platform/report/report.h"
#include "platform/report/result_set_source.h"
#include "social/core/eldp_record.h"
#include "social/core/reldp.h"
#include "tests/social/social_tables.h"
#include "tests/support/fixture_company.h"
#include "tests/support/scripted_message_port.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using kiv::db::Cursor;
using kiv::db::Session;
using kiv::db::Value;
using kiv::decimal::Decimal;
using kiv::social::EldpRecord;
using kiv::social::RecordPutProblem;
using kiv::social::test::declare;
using kiv::social::test::num;
using kiv::testing::FixtureCompany;

// Lets these types travel through the QVariant-based columns of the data-driven tests below; the
// macro has to stand outside any namespace.
Q_DECLARE_METATYPE(RecordPutProblem)
Q_DECLARE_METATYPE(kiv::social::RecordForm)

namespace {

// The parse result is dereferenced unchecked, so the text must be a valid decimal with a point.
// Starting from text keeps amounts such as 10.005 exact, which a double could not.
Decimal amount(const char* text)
{
    return *Decimal::parse(QAnyStringView(text));
}

} // namespace

// The tests share one company and run in declaration order, so changes to reldp carry over from
// one to the next. A test that depends on the marks has to set them itself.
class TstEldpRecord : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        company = std::make_unique<FixtureCompany>(&declare);
        company->archive_months({ QStringLiteral("012007"), QStringLiteral("022007") });
        Session s = company->session();
        // Creates the reldp records for 2007 that the tests look up with find_record, so it has to
        // run before the update of kossz, which would otherwise find no row.
        kiv::social::fill_all(s, true, 2007, QDate(2008, 1, 10));
        // A value only the 2007 form keeps.
        s.exec(QStringLiteral("update reldp set kossz = 'CZE' where cprac = ?"),
            { num(company->roles.full_time) });
        // Set only after fill_all, yet the layout test finds this number on the page: the print
        // takes it from kmen when it runs, not from the filled record.
        s.exec(QStringLiteral("update kmen set r_cislo = '7001011234' where cprac = ?"),
            { num(company->roles.full_time) });
    }

    // Follows an edit from end to end: the cursor's record is copied, the copy changed, put back
    // into the cursor with put_record, written with store, and read again by a second session.
    void edited_copy_is_stored_and_keeps_the_other_forms_fields()
    {
        Session s = company->session();
        const int e = company->roles.full_time;
        Cursor reldp = s.open(QStringLiteral("reldp"));
        QVERIFY(kiv::social::find_record(reldp, e));
        EldpRecord copy = EldpRecord::of(reldp);
        QVERIFY(copy.exists);
        QCOMPARE(copy.cprac, e);
        QVERIFY(!copy.selected());
        // Changes to the copy do not reach the cursor; that takes put_record.
        copy.set(QStringLiteral("dre"), Value(QDate(2008, 1, 20)));
        copy.set(QStringLiteral("codc"), Value(QStringLiteral("X1")));
        copy.set(QStringLiteral("incc"), Value(amount("100.25")));
        copy.set(QStringLiteral("darb"), num(4));
        copy.set_selected(true);

        // The totals add up the lettered columns of one kind. If inca were 20000.00, the incc of
        // 100.25 would give an inc of 20100.25. For dar only darb holds a value, so the total is
        // 4, and dex equals dexa alone.
        const kiv::social::ColumnTotals t = kiv::social::column_totals(copy);
        QCOMPARE(t.inc.units(),
            copy.value(QStringLiteral("inca")).number().units() + amount("100.25").units());
        QCOMPARE(t.dar, Decimal(4));
        QCOMPARE(t.dex, copy.value(QStringLiteral("dexa")).number());

        // put_record only fills the cursor's row; without the store that follows, the second
        // session would still read the old record.
        QVERIFY(kiv::social::put_record(reldp, copy, true).ok());
        QVERIFY(reldp.store().ok());
        // A separate session with its own cursor shows what was really stored, not what the first
        // cursor still holds.
        Session other = company->session(QStringLiteral("PC2"));
        Cursor again = other.open(QStringLiteral("reldp"));
        QVERIFY(kiv::social::find_record(again, e));
        const EldpRecord stored = EldpRecord::of(again);
        QCOMPARE(stored, copy);
        QVERIFY(stored.selected());
        // Putting the copy back must leave kossz as it was; a put that blanked it would lose data
        // entered on the other form.
        QCOMPARE(again.text(u"kossz"), QStringLiteral("CZE"));
        QCOMPARE(again.integer(u"cprac"), e);
    }

    // Each row breaks a single condition and meets the others, so the reported problem can have
    // only one cause. A record_of of 0 stands for a copy that was never taken from a record.
    void put_refusals_data()
    {
        QTest::addColumn<bool>("right");
        QTest::addColumn<int>("record_of");
        QTest::addColumn<int>("cursor_on");
        QTest::addColumn<RecordPutProblem>("problem");
        const FixtureCompany::Roles r;
        QTest::newRow("no right") << false << r.full_time << r.full_time
                                  << RecordPutProblem::no_right;
        QTest::newRow("no record behind the copy")
            << true << 0 << r.full_time << RecordPutProblem::no_record;
        QTest::newRow("cursor on another record")
            << true << r.full_time << r.fixed_term << RecordPutProblem::other_record;
    }
    void put_refusals()
    {
        QFETCH(bool, right);
        QFETCH(int, record_of);
        QFETCH(int, cursor_on);
        QFETCH(RecordPutProblem, problem);
        Session s = company->session();
        Cursor reldp = s.open(QStringLiteral("reldp"));
        EldpRecord copy;
        // With 0 the copy stays as constructed; otherwise it is taken while the cursor stands on
        // record_of.
        if (record_of != 0) {
            QVERIFY(kiv::social::find_record(reldp, record_of));
            copy = EldpRecord::of(reldp);
        }
        copy.set(QStringLiteral("typ"), Value(QStringLiteral("02")));
        // Moves the cursor after the copy was taken. In the last row it goes from full_time to
        // fixed_term, and a put that went ahead would overwrite one employee's record with
        // another's.
        QVERIFY(kiv::social::find_record(reldp, cursor_on));
        const kiv::social::RecordPut put = kiv::social::put_record(reldp, copy, right);
        QCOMPARE(put.problem, problem);
        QVERIFY(!put.message.isEmpty());
        // A refusal has to come before the first field is written, or a later store would save
        // half a change.
        QVERIFY(!reldp.any_changed());
    }

    void edit_takes_the_whole_town_for_an_empty_post_office()
    {
        EldpRecord copy;
        // A number too big for its field is refused, the copy kept; a fraction is rounded.
        QVERIFY_THROWS_EXCEPTION(kiv::db::DbError, copy.set(QStringLiteral("dara"), num(1234)));
        QCOMPARE(copy.value(QStringLiteral("dara")).number(), Decimal());
        // Rounding is to two places with the half going up: 10.005 becomes 10.01.
        copy.set(QStringLiteral("inca"), Value(amount("10.005")));
        QCOMPARE(copy.value(QStringLiteral("inca")).number(), amount("10.01"));
        // The blanks around the town are trimmed, those inside stay, so the trailing 3 is not cut
        // off.
        kiv::social::prepare_edit(copy, QStringLiteral(" Hradec Králové 3 "));
        QCOMPARE(copy.value(QStringLiteral("pos")).text(), QStringLiteral("Hradec Králové 3"));
        // pos is filled by now, so a second call with another town must not replace it.
        kiv::social::prepare_edit(copy, QStringLiteral("Praha"));
        QCOMPARE(copy.value(QStringLiteral("pos")).text(), QStringLiteral("Hradec Králové 3"));
    }

    void person_and_messages()
    {
        Session s = company->session();
        Cursor kmen = s.open(QStringLiteral("kmen"));
        // seek looks the value up in the current order, so the order by cprac has to be set first.
        kmen.set_order(QStringLiteral("cprac"));
        QVERIFY(kmen.seek(num(company->roles.full_time)));
        const kiv::social::EldpPerson p = kiv::social::person_of(kmen);
        QCOMPARE(p.cprac, company->roles.full_time);
        // The master holds the ten digits without a separator; person_of puts a slash after the
        // sixth.
        QCOMPARE(p.r_cislo, QStringLiteral("700101/1234"));
        // The message takes the text as typed, so input that is not a number can be quoted too.
        QCOMPARE(kiv::social::not_found_text(QStringLiteral("abc")),
            QStringLiteral("Pracovník s číslem: abc nenalezen"));
        QTemporaryDir root;
        kiv::os::set_drive_c_root(root.path());
        // Only the text is built here, no export runs. The path follows the redirected drive root
        // and uses the platform's separators.
        QCOMPARE(kiv::social::export_done_text(3),
            QStringLiteral("Soubor ")
                + QDir::toNativeSeparators(QDir(root.path()).filePath(QStringLiteral("eldp.XML")))
                + QStringLiteral(" byl vytvořen, počet vět: 3"));
        kiv::os::set_drive_c_root({});
    }

    // The two values passed to eldp_print choose among four layouts: original selects the
    // pre-printed variant, form the older or the 2007 one.
    void layout_renders_the_marked_records_data()
    {
        QTest::addColumn<bool>("original");
        QTest::addColumn<kiv::social::RecordForm>("form");
        QTest::addColumn<QString>("layout");
        using kiv::social::RecordForm;
        QTest::newRow("teldpor, the pre-printed form") << true << RecordForm::older << "teldpor";
        QTest::newRow("teldp, plain paper") << false << RecordForm::older << "teldp";
        QTest::newRow("teldpor_7, the pre-printed 2007 form")
            << true << RecordForm::form2007 << "teldpor_7";
        QTest::newRow("teldp_7, the whole 2007 form") << false << RecordForm::form2007 << "teldp_7";
    }
    void layout_renders_the_marked_records()
    {
        QFETCH(bool, original);
        QFETCH(kiv::social::RecordForm, form);
        QFETCH(QString, layout);
        Session s = company->session();
        // Marks are set afresh for every data row, because the end of this function clears them
        // again.
        s.exec(QStringLiteral("update reldp set priznak = num(1) where cprac in (?, ?)"),
            { num(company->roles.full_time), num(company->roles.with_concurrent) });
        kiv::testing::ScriptedMessagePort port;
        kiv::prints::PrintContext pc;
        const kiv::prints::PrintDecl print = kiv::social::eldp_print(original, form);
        QCOMPARE(print.layouts, QStringList { layout });
        const kiv::prints::PrintRun run = kiv::prints::prepare_print(print, s, pc, port);
        QCOMPARE(int(run.status), int(kiv::prints::PrintRun::Status::ready));
        QCOMPARE(run.data.rows.row_count(), 2);
        QCOMPARE(run.data.rows.name(), QStringLiteral("C_TISK"));

        const kiv::social::Employer employer = kiv::social::test::sample_employer();
        kiv::report::ResultSetSource source(run.data.rows);
        const auto rendered = kiv::report::render_report(QStringLiteral(KIV_REPORTS_DIR),
            print.layouts.front(), source, kiv::social::eldp_print_variables(employer));
        QVERIFY2(rendered.ok(), qPrintable(rendered.message));
        QVERIFY(!rendered.layout.user_copy);
        // One record per page, each with the employer.
        QCOMPARE(rendered.document.pages.size(), 2);
        // Only the first page is searched. It belongs to the full_time employee, whose number and
        // kossz were set in initTestCase.
        QStringList texts;
        for (const auto& t : rendered.document.pages.front().texts)
            texts.append(t.text);
        QVERIFY(texts.contains(QStringLiteral("Strojírna & syn")));
        QVERIFY(texts.contains(QStringLiteral("12345678")));
        QVERIFY(texts.contains(QStringLiteral("7001011234")));
        QVERIFY(texts.contains(QStringLiteral("2007")));
        // The 2007 form prints the district office code, which only its screen keeps.
        QCOMPARE(texts.contains(QStringLiteral("CZE")), form == kiv::social::RecordForm::form2007);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("eldp.pdf"));
        QVERIFY(kiv::exportkit::write_pdf(rendered.document, pdf, {}).ok());

        // With no marks left, the same print has to report that there is nothing to print, in
        // place of a run with zero rows.
        s.exec(QStringLiteral("update reldp set priznak = num(0)"));
        const kiv::prints::PrintRun none = kiv::prints::prepare_print(print, s, pc, port);
        QCOMPARE(int(none.status), int(kiv::prints::PrintRun::Status::nothing_to_print));
        QCOMPARE(none.message.text, QStringLiteral("Není co tisknout"));
        // Neither the ready run nor the empty one may have sent a message the port was not
        // scripted for.
        QVERIFY(port.unexpected().isEmpty());
    }

private:
    std::unique_ptr<FixtureCompany> company;
};

QTEST_MAIN(TstEldpRecord)
#include "tst_eldp_record.moc"
