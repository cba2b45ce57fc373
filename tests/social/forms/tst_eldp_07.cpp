// The record screen of the 2007 form over the fixture company: its fills with their questions,
// the kinds list, the flag tests when the box is left and at "Uložit", the export with the
// sequence number and the replace question, the prints, the help document and the link, and
// the rights.
#include "libs/form_context.h"
#include "personnel/core/settings_store.h"
#include "platform/os/drive_c.h"
#include "social/core/eldp07.h"
#include "social/forms/eldp_07.h"
#include "tests/social/forms/record_screen_fixture.h"
#include "tests/support/screen_room.h"

#include <QApplication>
#include <QFileInfo>
#include <QTest>

using namespace kiv;
using common::MessageAnswer;
using common::MessageIcon;
using social::test::num;
using social::test::type;

namespace {

struct Screen : social::test::RecordScreenFixture<social::forms::eldp_07>
{
    explicit Screen(bool right = true)
        : RecordScreenFixture(
            right, { QStringLiteral("teldp_7.frx"), QStringLiteral("teldpor_7.frx") })
    {
    }
};

const QString first_refusal
    = QStringLiteral("Nelze pokud první v kódu je M,P,R,S tak malý rozsah=A");

} // namespace

class TstEldp07Screen : public QObject
{
    Q_OBJECT

private slots:
    void fill_kinds_and_flags()
    {
        Screen s;
        social::forms::eldp_07& f = *s.form;
        const int first = f.current_cprac();
        QCOMPARE(f.objectName(), QStringLiteral("eldp_07"));
        QCOMPARE(f.windowTitle(), QStringLiteral("Evidenční list důchodového pojištění"));
        QCOMPARE(f.Cbotyp->currentText(), QStringLiteral("Seznam typ eldp"));
        QString why;
        QVERIFY2(testing::fits_work_form_room(f, &why), qPrintable(why));

        // No at the first question asks nothing more; a code of two digits fills nothing.
        s.fx.port.answer(MessageAnswer::no);
        f.Cmdnaplnit_Click();
        s.fx.port.answer(MessageAnswer::yes).answer(MessageAnswer::yes);
        s.fx.port.type(QStringLiteral("62")).answer(MessageAnswer::ok);
        f.Cmdnaplnit_Click();
        QCOMPARE(s.last_box(), social::district_code_refused);
        QCOMPARE(s.records(), 0);

        // Yes, "A" and the code: the record with the office, the country and the flag.
        s.fx.clock.set(QDateTime(QDate(2007, 6, 1), QTime(9, 0)));
        s.fx.port.answer(MessageAnswer::yes).answer(MessageAnswer::yes);
        s.fx.port.type(QStringLiteral("621"));
        f.Cmdnaplnit_Click();
        const auto boxes = s.fx.port.boxes();
        QCOMPARE(boxes.back().text, social::small_scale_question);
        QCOMPARE(s.fx.port.inputs().back().prompt, social::district_code_prompt);
        QCOMPARE(s.field(first, "kossz").text(), QStringLiteral("621"));
        QCOMPARE(s.field(first, "zmra").text(), QStringLiteral("A"));
        QCOMPARE(s.field(first, "stat").text(), QStringLiteral("CZ"));
        QCOMPARE(s.field(first, "possz").text(),
            kiv::personnel::read_settings(s.session()).row_p1.text5.trimmed());
        // The year still running: row 1 has no last day.
        QCOMPARE(f.boxes.value("toa")->text(), QString());
        QCOMPARE(f.boxes.value("dina")->text(), QStringLiteral("0"));
        QCOMPARE(f.flags.value("a")->text(), QStringLiteral("A"));

        // The kinds list writes the code; its heading changes nothing.
        f.Cmdedit_Click();
        emit f.Cbotyp->activated(4);
        QCOMPARE(f.boxes.value("typ")->text(), QStringLiteral("51"));
        emit f.Cbotyp->activated(0);
        QCOMPARE(f.boxes.value("typ")->text(), QStringLiteral("51"));

        // Leaving the flag box: "A" refused with a code beginning with M, kept with N.
        s.fx.port.answer(MessageAnswer::ok);
        type(f.boxes.value("codb"), QStringLiteral("M++"));
        type(f.flags.value("b"), QStringLiteral("a"));
        QCOMPARE(s.fx.port.boxes().back().text, first_refusal);
        QCOMPARE(s.fx.port.boxes().back().icon, MessageIcon::stop);
        QCOMPARE(f.record().value("zmrb").text(), QString());
        type(f.boxes.value("codb"), QStringLiteral("N++"));
        type(f.flags.value("b"), QStringLiteral("A"));
        QCOMPARE(f.record().value("zmrb").text(), QStringLiteral("A"));
        // A code changed after its flag is tested again at "Uložit", which keeps the edit.
        type(f.boxes.value("codb"), QStringLiteral("0+J"));
        s.fx.port.answer(MessageAnswer::ok);
        f.Cmdsave_Click();
        QVERIFY(f.editing());
        QCOMPARE(
            s.last_box(), QStringLiteral("Nelze pokud třetí v kódu je B,J,V,T tak malý rozsah=A"));
        // The office code is taken only as three digits.
        s.fx.port.answer(MessageAnswer::ok);
        type(f.boxes.value("kossz"), QStringLiteral("6a1"));
        QCOMPARE(s.last_box(), social::district_code_refused);
        QCOMPARE(f.record().value("kossz").text(), QStringLiteral("621"));
        type(f.flags.value("b"), QStringLiteral("N"));
        f.Cmdsave_Click();
        QVERIFY(!f.editing());
        QCOMPARE(s.field(first, "typ").text(), QStringLiteral("51"));
        QCOMPARE(s.field(first, "codb").text(), QStringLiteral("0+J"));
        QCOMPARE(s.field(first, "zmrb").text(), QStringLiteral("N"));
        QCOMPARE(f.Cbotyp->currentIndex(), 0);
        fixture::expect_all_answered(s.fx.port);
    }

    // "Naplnit vše" asks the code and the flag once; a flag its code refuses is left unset.
    void fill_all_with_a_refused_flag()
    {
        Screen s;
        social::forms::eldp_07& f = *s.form;
        const int officer = s.company.roles.officer;
        s.session().exec(
            QStringLiteral("insert into reldp (cprac, coda) values (?, 'M++')"), { num(officer) });
        s.fx.port.answer(MessageAnswer::yes);
        s.fx.port.type(QStringLiteral("621"));
        s.fx.port.answer(MessageAnswer::yes).answer(MessageAnswer::ok);
        f.Cmdnaplnitvse_Click();
        QCOMPARE(s.last_box(), social::flag_refusals_text({ { officer, first_refusal } }));
        QCOMPARE(s.records(), std::int64_t(s.company.employees().size()));
        QCOMPARE(s.session()
                     .scalar(QStringLiteral("select count(*) from reldp where kossz = '621' and "
                                            "zmra = 'A' and stat = 'CZ'"))
                     .integer(),
            std::int64_t(s.company.employees().size() - 1));
        QCOMPARE(s.field(officer, "zmra").text(), QString());
        QCOMPARE(f.current_cprac(), s.company.employees().front());
        fixture::expect_all_answered(s.fx.port);
    }

    void export_print_help_and_link()
    {
        Screen s;
        social::forms::eldp_07& f = *s.form;
        s.session().exec(QStringLiteral("update kmen set datnar = ? where cprac = ?"),
            { QDate(1970, 1, 1), num(f.current_cprac()) });
        s.fx.port.answer(MessageAnswer::yes).answer(MessageAnswer::no);
        s.fx.port.type(QStringLiteral("621"));
        f.Cmdnaplnit_Click();
        f.Cmdedit_Click();
        QTest::keyClick(f.Chkvyber, Qt::Key_Space);
        f.Cmdsave_Click();

        // The sequence number must be a positive whole number.
        s.fx.port.answer(MessageAnswer::yes).type(QStringLiteral("abc")).answer(MessageAnswer::ok);
        f.Cmdexport_Click();
        QCOMPARE(s.last_box(), social::sequence_refused);
        const QString path = social::eldp_file_path();
        QVERIFY(!QFile::exists(path));
        s.fx.port.answer(MessageAnswer::yes).type(QStringLiteral("1")).answer(MessageAnswer::ok);
        f.Cmdexport_Click();
        QCOMPARE(s.fx.port.inputs().back().prompt, social::sequence_prompt);
        QCOMPARE(s.last_box(), social::export_done_text(1));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().contains("<eldp07 sqnr=\"1\" yer=\"2007\""));
        file.close();
        // A second export asks before it replaces the file; No keeps the first.
        s.fx.port.answer(MessageAnswer::yes).type(QStringLiteral("2")).answer(MessageAnswer::no);
        f.Cmdexport_Click();
        QCOMPARE(s.last_box(), social::replace_file_question(path));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().contains("sqnr=\"1\""));
        file.close();

        // The prints of the 2007 form.
        s.fx.port.answer(MessageAnswer::ok).answer(MessageAnswer::no);
        f.Cmdprint_Click();
        QCOMPARE(s.fx.printed.size(), 1);
        QVERIFY(fixture::document_texts(s.fx.printed.front()).contains(QStringLiteral("621")));

        // The help document only from the help folder, the link as the fixed address.
        QStringList opened;
        const auto keep = social::forms::eldp_07::open_target;
        social::forms::eldp_07::open_target = [&](const QString& t) {
            opened << t;
            return true;
        };
        f.Lblhelp_Click();
        QVERIFY(opened.isEmpty());
        const QString help = libs::help_folder();
        QVERIFY(QDir().mkpath(help));
        QFile doc(QDir(help).filePath(social::help_document_name));
        QVERIFY(doc.open(QIODevice::WriteOnly));
        doc.close();
        f.Lblhelp_Click();
        f.Lblodkaz_Click();
        social::forms::eldp_07::open_target = keep;
        QCOMPARE(
            opened, QStringList({ QFileInfo(doc).absoluteFilePath(), social::forms_page_address }));
        QCOMPARE(f.Lblodkaz->toolTip(), social::forms_page_address);
        fixture::expect_all_answered(s.fx.port);
    }

    void without_the_payroll_right()
    {
        Screen s(false);
        social::forms::eldp_07& f = *s.form;
        for (QWidget* w : std::initializer_list<QWidget*> {
                 f.Cmdprint1, f.Cmdedit1, f.Cmdnaplnit, f.Cmdexport, f.Cmdnaplnitvse })
            QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
        for (QWidget* w : std::initializer_list<QWidget*> { f.Cmdfind1, f.Cmdtop1, f.Cmdskipminus1,
                 f.Cmdskipplus1, f.Cmdbottom1, f.Cmdclose1, f.Lblhelp, f.Lblodkaz })
            QVERIFY(w->isEnabled());
        f.Cmdnaplnit_Click();
        f.Cmdnaplnitvse_Click();
        f.Cmdexport_Click();
        QCOMPARE(s.records(), 0);
        fixture::expect_all_answered(s.fx.port);
    }
};

QTEST_MAIN(TstEldp07Screen)
#include "tst_eldp_07.moc"
