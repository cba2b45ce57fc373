// The archive browser offscreen over the fixture company with closed months: it opens on the
// latest closed month, follows the employee and his archived parts, shows the payslip page and
// the supplements read-only, changes the period, and refuses month "13".
#include "calculation/core/archive_browser.h"
#include "calculation/forms/oldpvypocet.h"
#include "closing/core/archives.h"
#include "common/app_context.h"
#include "common/format.h"
#include "libs/form_context.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/fixture_company.h"
#include "tests/support/scripted_message_port.h"
#include "tests/support/session_options.h"
#include "tests/support/temp_installation.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using kiv::calculation::forms::oldpvypocet;
using kiv::common::MessageAnswer;
using kiv::decimal::Decimal;
using kiv::testing::FixtureCompany;

namespace {

// The company with March and April archived, computed once; the highest-numbered employee
// has no payslip in April (he would be the one the browser used to open on).
FixtureCompany& archived_company()
{
    // Built on the first call and shared by the tests of this program, so a test must change only
    // its own copy of the data file.
    static FixtureCompany company { &kiv::closing::add_archive_tables };
    // The static initialiser runs the lambda once per process; later calls skip the slow archiving
    // and the delete.
    static const bool archived = [] {
        company.archive_months({ "032007", "042007" });
        kiv::db::Session s = company.session(QStringLiteral("SETUP"));
        // Only the April payslip goes. The March one stays, and
        // payslip_missing_in_the_period_shows_nothing relies on both facts.
        s.exec(QStringLiteral("delete from archpvl where vo = '042007' and cprac = ?"),
            { Decimal(company.roles.second_main) });
        // Closed before the first Archive copies the data file, since the copy is taken from the
        // disk and not through this session.
        s.close();
        return true;
    }();
    Q_UNUSED(archived);
    return company;
}

// A copy of it, open in the program's set of open tables.
struct Archive
{
    kiv::testing::TempInstallation installation;
    FixtureCompany& company = archived_company();
    QTemporaryDir dir;
    kiv::testing::ScriptedMessagePort port;
    kiv::testing::FixedClock clock { QDateTime(QDate(2007, 5, 15), QTime(10, 0, 0)) };
    // Declared last, so it is destroyed first, ahead of the clock and the port it was built with
    // and of the folder that holds its database.
    std::unique_ptr<kiv::common::AppContext> context;

    Archive()
    {
        const QString file = dir.filePath(QStringLiteral("kiv.db"));
        // QFile::copy refuses to overwrite, which is no obstacle in a new temporary folder.
        // Without the file no test can go on, so a failure ends the run.
        if (!QFile::copy(company.data_file(), file))
            qFatal("archive not copied");
        context = std::make_unique<kiv::common::AppContext>(port, clock);
        context->program_folder = installation.program_folder();
        context->session = std::make_unique<kiv::db::Session>(kiv::db::Location::data_set(file, {}),
            kiv::testing::session_options(company.catalog, QStringLiteral("PC1"), 2000));
        kiv::libs::set_app_context(context.get());
    }
    ~Archive()
    {
        // The global pointer is cleared first, so that nothing can reach the context while it is
        // being taken down. The session is then closed before the temporary folder is removed with
        // the file in it.
        kiv::libs::set_app_context(nullptr);
        context->session.reset();
    }
    std::unique_ptr<oldpvypocet> browser()
    {
        // The form works on this object's context, so it has to be destroyed before the Archive.
        // The tests get this by declaring the Archive first.
        auto form = std::make_unique<oldpvypocet>(*context);
        form->show();
        return form;
    }
    // Reads the expected value straight from the archive table, so the tests need no fixed
    // amounts. The names of the table and field are put into the text because SQL placeholders can
    // stand only for values.
    Decimal stored(const char* table, const char* field, int cprac, const QString& vo)
    {
        return context->session
            ->scalar(QStringLiteral("select %1 from %2 where cprac = ? and vo = ?")
                         .arg(QString::fromLatin1(field), QString::fromLatin1(table)),
                { Decimal(cprac), vo })
            .number();
    }
};

// Gives an expected amount the text form the boxes use, with two decimals, so that texts can be
// compared.
QString amount(Decimal n)
{
    return kiv::common::format_number(Decimal::from_units(n.units()), 2);
}

} // namespace

class TstOldpvypocet : public QObject
{
    Q_OBJECT
private slots:
    void opens_on_the_latest_closed_month()
    {
        Archive a;
        {
            kiv::db::Session& s = *a.context->session;
            QCOMPARE(kiv::calculation::archived_periods(s), QStringList({ "032007", "042007" }));
            QCOMPARE(kiv::calculation::latest_archived_period(s), QStringLiteral("042007"));
        }
        auto form = a.browser();
        QCOMPARE(form->vos(), QStringLiteral("042007"));
        QCOMPARE(form->windowTitle(), QStringLiteral("Výpočet mzdy za období: 04/2007"));
        QCOMPARE(form->Cbo1->count(), 2);
        // The period list has no selected item after opening, although April is shown; the period
        // in use is read from vos() and the title.
        QCOMPARE(form->Cbo1->currentIndex(), -1);
        QCOMPARE(form->kmen().integer(u"cprac"), 101);
        QCOMPARE(form->Pgf1->currentIndex(), int(oldpvypocet::list_page));
        QVERIFY(a.port.unexpected().isEmpty());
    }

    void follows_the_employee_and_his_archived_parts()
    {
        Archive a;
        auto form = a.browser();
        // Only a main part: no archived part, the part area empty, the payslip full.
        QVERIFY(form->archcpp().eof());
        // Without a part the box is empty and does not show a formatted zero.
        QCOMPARE(form->part_box("zakkcs")->text(), QString());
        form->Cmd2->click();
        QCOMPARE(form->Pgf1->currentIndex(), int(oldpvypocet::payslip_page));
        QCOMPARE(form->payslip_box("K VÝPLATĚ")->text(),
            amount(a.stored("archpvl", "doplat", 101, "042007")));
        // The archive keeps overtime in two fields, p25 and p50, and the payslip shows their sum
        // on one line.
        QCOMPARE(form->payslip_box("- přesčasové")->text(),
            amount(Decimal::from_units(a.stored("archpvl", "p25", 101, "042007").units()
                + a.stored("archpvl", "p50", 101, "042007").units())));
        // The text ends with a blank after "středisko" because no centre is shown for employee
        // 101, who has no archived part. For 102 below the centre is S3, the same as his part's.
        QCOMPARE(form->Lbnazev->text(),
            QStringLiteral(
                "Výplatní lístek - období 04/2007 - Jan Novák, číslo zaměstnance 101, středisko "));
        // The next employee, on the payslip page: his payslip and his concurrent part.
        form->Cmdskipplus1->click();
        QCOMPARE(form->kmen().integer(u"cprac"), 102);
        QCOMPARE(form->archcpp().text(u"typpp"), QStringLiteral("B0"));
        QCOMPARE(
            form->part_box("zakkcs")->text(), amount(a.stored("archcpp", "zakkcs", 102, "042007")));
        QCOMPARE(form->part_box("strd")->text(), QStringLiteral("S3"));
        QCOMPARE(form->payslip_box("Hrubý příjem")->text(),
            amount(a.stored("archpvl", "zakld", 102, "042007")));
        QVERIFY(form->Lbnazev->text().endsWith(u", číslo zaměstnance 102, středisko S3"));
        form->Cmdpayslipok->click();
        QCOMPARE(form->Pgf1->currentIndex(), int(oldpvypocet::list_page));
        // Every box is read-only.
        QVERIFY(form->part_box("zakkcs")->isReadOnly());
        QVERIFY(form->payslip_box("K VÝPLATĚ")->isReadOnly());
        // A combo box has no read-only state like that of a line edit, so it is tested for being
        // disabled.
        QVERIFY(!form->Cbokind->isEnabled());
    }

    void two_archived_parts_show_the_first_stored()
    {
        Archive a;
        // Employee 102 already has a B0 part in April, so this is his second. It is inserted
        // before the browser opens, so the form finds both when it reads his parts.
        a.context->session->exec(QStringLiteral("insert into archcpp (cprac, typpp, vo, strd, "
                                                "zakkcs) values (?, 'C1', '042007', 'S9', ?)"),
            { Decimal(102), Decimal(777) });
        auto form = a.browser();
        form->Cmdskipplus1->click();
        QCOMPARE(form->part_box("strd")->text(), QStringLiteral("S3"));
        QCOMPARE(form->archcpp().count(), 2);
        // Moving the current row of the grid is enough to switch the part area from S3 to S9; no
        // button is needed.
        form->Grd2->setCurrentIndex(form->Grd2->model()->index(1, 0));
        QCOMPARE(form->part_box("strd")->text(), QStringLiteral("S9"));
        QCOMPARE(form->part_box("zakkcs")->text(), kiv::common::format_number(Decimal(777), 2));
    }

    void payslip_missing_in_the_period_shows_nothing()
    {
        Archive a;
        auto form = a.browser();
        // Goes to the last employee, 112, whose April payslip was deleted in archived_company().
        form->Cmdbottom1->click();
        QCOMPARE(form->kmen().integer(u"cprac"), 112);
        QVERIFY(form->archpvl().eof());
        QCOMPARE(form->payslip_box("K VÝPLATĚ")->text(), QString());
        // Not every box goes blank without a payslip: this one shows a formatted zero.
        QCOMPARE(form->payslip_box("Dohody")->text(), kiv::common::format_number(Decimal(), 2));
        QVERIFY(form->Lbnazev->text().contains(u"číslo zaměstnance 112"));
        // The March payslip is there.
        form->choose_period(0);
        QCOMPARE(form->windowTitle(), QStringLiteral("Výpočet mzdy za období: 03/2007"));
        QCOMPARE(form->kmen().integer(u"cprac"), 101); // back to the first employee
        // Choosing the period moved the list back to employee 101, so the last one has to be
        // looked up again.
        form->Cmdbottom1->click();
        QCOMPARE(form->payslip_box("K VÝPLATĚ")->text(),
            amount(a.stored("archpvl", "doplat", 112, "032007")));
    }

    void supplements_and_the_share_label_change_nothing()
    {
        Archive a;
        {
            kiv::db::Session& s = *a.context->session;
            // The name of the first supplement comes from the column banka of settings row P2. It
            // is changed before the form is made, so that the form reads the new name.
            s.exec(QStringLiteral("update minfo set banka = 'Směnnost' where klic = 'P2'"));
        }
        auto form = a.browser();
        form->Cmd1->click();
        QVERIFY(form->Frmpriplatek1->isVisible());
        QCOMPARE(form->Frmpriplatek1->names[0]->text(), QStringLiteral("Směnnost"));
        QVERIFY(form->Frmpriplatek1->amounts[0]->isReadOnly());
        form->Frmpriplatek1->Cmdok->click();
        QVERIFY(!form->Frmpriplatek1->isVisible());
        // The answer is queued before the event, because the message box takes it while the event
        // is being handled.
        a.port.answer(MessageAnswer::ok);
        // A label has no click() as a button has, so a mouse release is built by hand. sendEvent
        // delivers it at once, and the message is already recorded on the next line.
        QMouseEvent click(QEvent::MouseButtonRelease, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton,
            Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(form->Lblpm, &click);
        QCOMPARE(a.port.boxes().back().text, QStringLiteral("Přístupné jen v editaci"));
        QVERIFY(a.port.unexpected().isEmpty());
    }

    void month_13_refuses_to_open()
    {
        Archive a;
        // The current period in row VO is what blocks the form; the archived months are untouched.
        a.context->session->exec(
            QStringLiteral("update minfo set obsah1 = '132007' where klic = 'VO'"));
        a.port.answer(MessageAnswer::ok);
        QVERIFY(!kiv::calculation::forms::open_oldpvypocet(*a.context));
        QVERIFY(a.port.boxes().back().text.startsWith(u"Nelze nic provádět aktuální měsíc je :"));
    }

    void empty_archive_has_a_blank_period()
    {
        // After the colon come one separating blank, two blanks for the month, the slash and four
        // for the year.
        QCOMPARE(kiv::calculation::archive_caption(QString()),
            QStringLiteral("Výpočet mzdy za období:   /    "));
    }
};

// The forms are widgets and need a QApplication, which this macro creates.
QTEST_MAIN(TstOldpvypocet)
#include "tst_oldpvypocet.moc"
