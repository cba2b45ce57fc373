// The record screen over the fixture company: the fill of one and of all with their questions,
// the edit and its store (also against another user's change), the employer block as the
// screen's own copy in the file and the prints, the find, the year of the fills and the rights.
#include "platform/os/drive_c.h"
#include "platform/text/codepage.h"
#include "social/forms/eldp.h"
#include "tests/social/forms/record_screen_fixture.h"
#include "tests/support/screen_room.h"

#include <QApplication>
#include <QDir>
#include <QTest>

using namespace kiv;
using common::MessageAnswer;
using db::Value;
using decimal::Decimal;
using social::test::num;
using social::test::type;

namespace {

struct Screen : social::test::RecordScreenFixture<social::forms::eldp>
{
    explicit Screen(bool right = true)
        : RecordScreenFixture(right, { QStringLiteral("teldp.frx"), QStringLiteral("teldpor.frx") })
    {
    }
};

} // namespace

class TstEldp : public QObject
{
    Q_OBJECT

private slots:
    void fill_edit_and_save()
    {
        Screen s;
        social::forms::eldp& f = *s.form;
        const int first = s.company.employees().front();
        QCOMPARE(f.current_cprac(), first);
        QCOMPARE(f.windowTitle(), QStringLiteral("Evidenční list důchodového pojištění"));
        QCOMPARE(f.aktualrok(), 2007);
        QCOMPARE(f.Spnrok->value(), 2007);
        // No record yet: empty boxes, every field read-only.
        QVERIFY(!f.record().exists);
        QCOMPARE(f.boxes.value("sur")->text(), QString());
        QVERIFY(f.boxes.value("sur")->isReadOnly());
        QCOMPARE(f.person.value("cprac")->text(), QString::number(first));
        QVERIFY(!f.Cmdsave1->isEnabled());
        QString why;
        QVERIFY2(testing::fits_work_form_room(f, &why), qPrintable(why));

        // No to the question fills nothing; Yes fills the shown employee.
        s.fx.port.answer(MessageAnswer::no);
        f.Cmdnaplnit_Click();
        QCOMPARE(s.records(), 0);
        s.fx.port.answer(MessageAnswer::yes);
        f.Cmdnaplnit_Click();
        QCOMPARE(s.records(), 1);
        QCOMPARE(s.fx.port.boxes().back().text,
            QStringLiteral(
                "Chcete vytvořit nový ELDP ?\nVeškerá data u dané osoby budou vymazána"));
        QVERIFY(f.record().exists);
        QCOMPARE(f.boxes.value("yar")->text(), QStringLiteral("2007"));
        QCOMPARE(f.boxes.value("froa")->text(), QStringLiteral("01.01.2007"));
        QCOMPARE(f.boxes.value("sur")->text(), s.field(first, "sur").text());
        QCOMPARE(f.totals.value("inc")->text(),
            libs::value_to_text(db::FieldType::number, s.field(first, "inca"), 2));

        // Edit: only "Uložit" and "Naplnit vše" stay at hand.
        f.Cmdedit_Click();
        QVERIFY(f.editing());
        QVERIFY(f.Cmdsave1->isEnabled());
        QVERIFY(f.Cmdnaplnitvse->isEnabled());
        for (QWidget* w : std::initializer_list<QWidget*> { f.Cmdedit1, f.Cmdfind1, f.Cmdprint1,
                 f.Cmdtop1, f.Cmdskipplus1, f.Cmdnaplnit, f.Cmdexport, f.Cmdclose1 })
            QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
        QVERIFY(!f.boxes.value("sur")->isReadOnly());
        type(f.boxes.value("dre"), QStringLiteral("20.01.2008"));
        type(f.boxes.value("codc"), QStringLiteral("X1"));
        type(f.boxes.value("incc"), QStringLiteral("1000,50"));
        s.fx.port.answer(MessageAnswer::ok);
        type(f.boxes.value("darb"), QStringLiteral("1234"));
        QCOMPARE(f.boxes.value("darb")->text(), QStringLiteral("0"));
        type(f.boxes.value("darb"), QStringLiteral("4"));
        QTest::keyClick(f.Chkvyber, Qt::Key_Space);
        // A date that is no date is refused and changes nothing.
        s.fx.port.answer(MessageAnswer::ok);
        type(f.boxes.value("fro2"), QStringLiteral("32.13.2007"));
        QVERIFY(!f.record().value("fro2").date().isValid());
        // While the box holds the refused text, "Uložit" keeps the edit open.
        f.boxes.value("fro2")->setFocus();
        s.fx.port.answer(MessageAnswer::ok);
        f.Cmdsave_Click();
        QVERIFY(f.editing());
        type(f.boxes.value("fro2"), QString());
        f.Cmdsave_Click();
        QVERIFY(!f.editing());
        QVERIFY(f.boxes.value("sur")->isReadOnly());
        QCOMPARE(s.field(first, "dre").date(), QDate(2008, 1, 20));
        QCOMPARE(s.field(first, "codc").text(), QStringLiteral("X1"));
        QCOMPARE(s.field(first, "incc").number(), *Decimal::parse("1000.50"));
        QCOMPARE(s.field(first, "priznak").integer(), 1);
        QVERIFY(f.Chkvyber->isChecked());
        QCOMPARE(f.totals.value("dar")->text(), QStringLiteral("4"));
        QCOMPARE(f.totals.value("inc")->text(),
            libs::value_to_text(db::FieldType::number,
                Value(Decimal::from_units(
                    s.field(first, "inca").number().units() + Decimal::parse("1000.50")->units())),
                2));

        // Another employee without a record: an edit has nothing to store, and says so.
        f.Cmdskipplus1->click();
        QCOMPARE(f.current_cprac(), s.company.employees().at(1));
        f.Cmdedit_Click();
        QCOMPARE(f.boxes.value("pos")->text(),
            s.session()
                .scalar(QStringLiteral("select trv_mesto from kmen where cprac = ?"),
                    { num(f.current_cprac()) })
                .text()
                .trimmed());
        s.fx.port.answer(MessageAnswer::ok);
        f.Cmdsave_Click();
        QCOMPARE(s.last_box(), social::no_record_to_store);
        QCOMPARE(s.records(), 1);
        fixture::expect_all_answered(s.fx.port);
    }

    // Another user's change made during the edit is put to the clerk; No keeps the other's.
    void conflict_with_another_user()
    {
        Screen s;
        social::forms::eldp& f = *s.form;
        const int first = f.current_cprac();
        s.fx.port.answer(MessageAnswer::yes);
        f.Cmdnaplnit_Click();
        f.Cmdedit_Click();
        type(f.boxes.value("tit"), QStringLiteral("Ing."));
        db::Session other = s.company.session(QStringLiteral("PC2"));
        other.exec(QStringLiteral("update reldp set tit = 'Mgr.' where cprac = ?"), { num(first) });
        s.fx.port.answer(MessageAnswer::no);
        f.Cmdsave_Click();
        QVERIFY(s.last_box().contains(
            QStringLiteral("Data byla během Vaší editace změněna jiným uživatelem")));
        QCOMPARE(s.field(first, "tit").text(), QStringLiteral("Mgr."));
        QCOMPARE(f.boxes.value("tit")->text(), QStringLiteral("Mgr."));
        QVERIFY(!f.editing());
    }

    // The fill of all asks first; in edit mode the typed edit is stored before it.
    void fill_all_find_and_year()
    {
        Screen s;
        social::forms::eldp& f = *s.form;
        s.fx.port.answer(MessageAnswer::no);
        f.Cmdnaplnitvse_Click();
        QCOMPARE(s.records(), 0);
        QCOMPARE(f.Cmdnaplnitvse->toolTip(), QStringLiteral("Naplní veškeré záznami znovu"));

        // Find: nothing typed, a text that is no number, a number.
        s.fx.port.cancel_input();
        s.fx.port.answer(MessageAnswer::ok);
        f.Cmdfind_Click();
        s.fx.port.type(QStringLiteral("abc"));
        s.fx.port.answer(MessageAnswer::ok);
        f.Cmdfind_Click();
        QCOMPARE(s.fx.box_texts().mid(s.fx.box_texts().size() - 2),
            QStringList({ "Není co hledat", "Pracovník s číslem: abc nenalezen" }));
        QCOMPARE(f.current_cprac(), s.company.employees().front());
        const int who = s.company.roles.fixed_term;
        s.fx.port.type(QString::number(who));
        f.Cmdfind_Click();
        QCOMPARE(f.current_cprac(), who);
        // The stored order goes on from the employee found.
        f.Cmdskipplus1->click();
        QCOMPARE(f.current_cprac(), s.company.roles.fixed_term + 1);

        s.fx.port.answer(MessageAnswer::yes);
        f.Cmdnaplnit_Click();
        f.Cmdedit_Click();
        type(f.boxes.value("codc"), QStringLiteral("X2"));
        s.fx.port.answer(MessageAnswer::yes);
        f.Cmdnaplnitvse_Click();
        QVERIFY(!f.editing());
        QCOMPARE(s.records(), std::int64_t(s.company.employees().size()));
        QCOMPARE(s.field(who + 1, "codc").text(), QStringLiteral("X2"));
        QCOMPARE(f.current_cprac(), s.company.employees().front());
        QStringList waits;
        for (const testing::PortEvent& e : s.fx.port.events())
            if (e.kind == testing::PortEvent::Kind::show_wait)
                waits << e.text;
        QCOMPARE(waits.size(), int(s.company.employees().size()));
        QCOMPARE(waits.last(), QStringLiteral("hotovo 100,00 %"));

        // The closed year before the period's can be filled, after the question about the
        // record of 2007 it replaces; an older one is refused.
        f.Spnrok->setValue(2006);
        s.fx.port.answer(MessageAnswer::yes).answer(MessageAnswer::yes);
        f.Cmdnaplnit_Click();
        QCOMPARE(s.fx.port.boxes().back().text, social::other_year_question("2007", 2006));
        QCOMPARE(s.field(f.current_cprac(), "yar").integer(), 2006);
        f.Spnrok->setValue(2005);
        s.fx.port.answer(MessageAnswer::yes).answer(MessageAnswer::yes).answer(MessageAnswer::ok);
        f.Cmdnaplnit_Click();
        QCOMPARE(s.last_box(),
            QStringLiteral("Pro rok 2005 nejsou uložena data měsíců, ELDP nelze naplnit."));
        QCOMPARE(s.field(f.current_cprac(), "yar").integer(), 2006);
        fixture::expect_all_answered(s.fx.port);
    }

    // After the year closing the period is the new year while the records are the closed
    // year's: the fill proposes their year, and another year replaces them only after a question
    // whose default is "Ne".
    void the_fill_year_is_the_records_year()
    {
        Screen s;
        s.fx.port.answer(MessageAnswer::yes);
        s.form->Cmdnaplnitvse_Click();
        s.session().exec(
            QStringLiteral("update minfo set obsah1 = '012008' where trim(klic) = 'VO'"));
        social::forms::eldp f(*s.fx.context);
        QCOMPARE(f.aktualrok(), 2008);
        QCOMPARE(f.Spnrok->value(), 2007);
        f.Spnrok->setValue(2008);
        s.fx.port.answer(MessageAnswer::yes).answer(MessageAnswer::no);
        f.Cmdnaplnit_Click();
        const common::MessageRequest asked = s.fx.port.boxes().back();
        QCOMPARE(asked.text, social::other_year_question("2007", 2008));
        QVERIFY(asked.destructive);
        QCOMPARE(asked.default_button, 2);
        QCOMPARE(s.field(f.current_cprac(), "yar").integer(), 2007);
        s.fx.port.answer(MessageAnswer::yes).answer(MessageAnswer::no);
        f.Cmdnaplnitvse_Click();
        QCOMPARE(s.fx.port.boxes().back().text, social::other_year_question("2007", 2008));
        QCOMPARE(s.session()
                     .scalar(QStringLiteral("select count(*) from reldp where yar <> num(2007)"))
                     .integer(),
            0);
        fixture::expect_all_answered(s.fx.port);
    }

    // The employer typed on the screen goes into this screen's file and prints only.
    void employer_copy_file_and_prints()
    {
        Screen s;
        social::forms::eldp& f = *s.form;
        const QString program_name = s.fx.context->globals.gloprmajitel;
        QCOMPARE(f.company.value("nazev")->text(), program_name);
        QVERIFY(!f.company.value("ic")->text().isEmpty());
        QCOMPARE(f.company.value("vystaven")->text(),
            s.fx.clock.today().toString(QStringLiteral("dd.MM.yyyy")));

        // Nothing marked: the notice, then nothing to print.
        s.fx.port.answer(MessageAnswer::ok).answer(MessageAnswer::ok);
        f.Cmdprint_Click();
        QCOMPARE(s.fx.box_texts(),
            QStringList({ "Vytisknou se jen označené eldp", "Není co tisknout" }));
        QVERIFY(s.fx.printed.isEmpty());

        s.fx.port.answer(MessageAnswer::yes);
        f.Cmdnaplnit_Click();
        f.Cmdedit_Click();
        QTest::keyClick(f.Chkvyber, Qt::Key_Space);
        type(f.company.value("nazev"), QStringLiteral("Nova firma & syn"));
        type(f.company.value("ic"), QStringLiteral("87654321"));
        f.Cmdsave_Click();
        QCOMPARE(f.employer().name, QStringLiteral("Nova firma & syn"));
        QCOMPARE(s.fx.context->globals.gloprmajitel, program_name);

        s.fx.port.answer(MessageAnswer::no);
        f.Cmdexport_Click();
        QVERIFY(!QFile::exists(os::drive_c_file(QStringLiteral("eldp.XML"))));
        s.fx.port.answer(MessageAnswer::yes).answer(MessageAnswer::ok);
        f.Cmdexport_Click();
        QCOMPARE(s.fx.port.boxes().at(s.fx.port.boxes().size() - 2).text,
            QStringLiteral("Budou zařazeny ELDP označené Výběr.Chcete pokračovat?"));
        QCOMPARE(s.last_box(), social::export_done_text(1));
        // The message names the file that is there.
        const QString named = s.last_box().section(u' ', 1, 1);
        QVERIFY2(QFile::exists(QDir::fromNativeSeparators(named)), qPrintable(named));
        QFile file(os::drive_c_file(QStringLiteral("eldp.XML")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY(bytes.contains("<RELDP id=\"87654321\""));
        QVERIFY(bytes.contains("nam=\"Nova firma &amp; syn\""));
        bool waited = false;
        for (const testing::PortEvent& e : s.fx.port.events())
            waited = waited
                || (e.kind == testing::PortEvent::Kind::show_wait
                    && e.text
                        == QStringLiteral(" Číslo pracovníka : ")
                            + QString::number(f.current_cprac()));
        QVERIFY(waited);
        // The file there is replaced only after the question naming it; No keeps it.
        QVERIFY(file.remove());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("the 2007 screen's file");
        file.close();
        s.fx.port.answer(MessageAnswer::yes).answer(MessageAnswer::no);
        f.Cmdexport_Click();
        const common::MessageRequest asked = s.fx.port.boxes().back();
        QCOMPARE(asked.text, social::replace_file_question(social::eldp_file_path()));
        QCOMPARE(asked.default_button, 2);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("the 2007 screen's file"));
        file.close();
        s.fx.port.answer(MessageAnswer::yes).answer(MessageAnswer::yes).answer(MessageAnswer::ok);
        f.Cmdexport_Click();
        QCOMPARE(s.last_box(), social::export_done_text(1));

        // Yes prints on the pre-printed form, No on plain paper; both with the screen's name.
        for (const auto answer : { MessageAnswer::yes, MessageAnswer::no }) {
            s.fx.port.answer(MessageAnswer::ok).answer(answer);
            f.Cmdprint_Click();
        }
        QCOMPARE(s.fx.printed.size(), 2);
        for (const report::Document& doc : s.fx.printed)
            QVERIFY(fixture::document_texts(doc).contains(QStringLiteral("Nova firma & syn")));
        QVERIFY(
            fixture::document_texts(s.fx.printed.at(1)).contains(QStringLiteral("Doby pojištění")));
        QVERIFY(!fixture::document_texts(s.fx.printed.at(0))
                     .contains(QStringLiteral("Doby pojištění")));
        fixture::expect_all_answered(s.fx.port);

        // The next opening reads the settings again.
        s.form.reset();
        social::forms::eldp again(*s.fx.context);
        QCOMPARE(again.employer().name, program_name);
    }

    void without_the_payroll_right()
    {
        Screen s(false);
        social::forms::eldp& f = *s.form;
        for (QWidget* w : std::initializer_list<QWidget*> {
                 f.Cmdprint1, f.Cmdedit1, f.Cmdnaplnit, f.Cmdexport, f.Cmdnaplnitvse })
            QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
        for (QWidget* w : std::initializer_list<QWidget*> { f.Cmdfind1, f.Cmdtop1, f.Cmdskipminus1,
                 f.Cmdskipplus1, f.Cmdbottom1, f.Cmdclose1 })
            QVERIFY(w->isEnabled());
        // Called anyway, the jobs change nothing and ask nothing.
        f.Cmdnaplnit_Click();
        f.Cmdnaplnitvse_Click();
        f.Cmdedit_Click();
        QVERIFY(!f.editing());
        QCOMPARE(s.records(), 0);
        fixture::expect_all_answered(s.fx.port);
    }
};

QTEST_MAIN(TstEldp)
#include "tst_eldp.moc"
