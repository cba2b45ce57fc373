/*
 * Works the monthly closing form through its own buttons over a small company's data, then checks
 * what it shows, prints, asks and writes. Each test builds a FormFixture first, so no data, period
 * or queued answer carries over to the next one, and then calls open_muzaverka with the fixture's
 * context. Answers to message boxes are queued on the scripted port before the click or activation
 * that raises the box. Prints and row lists are caught by replacing the form's print_layout and
 * show_rows callbacks. Changes to the data go through separate sessions, as if made from another
 * PC.
 */
#include "closing/core/quick_checks.h"
#include "closing/forms/muzaverka.h"
#include "common/app_context.h"
#include "libs/form_context.h"
#include "libs/work_area.h"
#include "tests/closing/core/closing_fixture.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/hooked_message_port.h"
#include "tests/support/scripted_message_port.h"

#include <QFile>
#include <QPointer>
#include <QTabBar>
#include <QTest>

using namespace closing_fixture;
using kiv::closing::forms::muzaverka;
using kiv::common::MessageAnswer;

namespace {

// The closing form over a data set of its own, on this PC's set of open tables.
struct FormFixture
{
    DataSet data;
    kiv::testing::HookedMessagePort port;
    kiv::testing::FixedClock clock { QDateTime(QDate(2007, 5, 31), QTime(10, 0, 0)) };
    // Built from port and clock, so both must stay declared above it: members are constructed in
    // the order of declaration.
    kiv::common::AppContext context { port, clock };

    // The argument becomes gloprkiv, the right that decides whether the trial and the real closing
    // buttons are enabled.
    explicit FormFixture(bool right = true)
    {
        small_company(data);
        context.globals.gloprkiv = right;
        context.session = std::make_unique<Session>(data.session(QStringLiteral("PC1")));
        // Registers the address of a member, so the fixture has to stay where it was built until
        // the destructor clears the pointer.
        kiv::libs::set_app_context(&context);
    }
    ~FormFixture()
    {
        // The tests leave the forms they open to this loop. They go first, while the context and
        // its session still exist.
        for (kiv::libs::BaseForm* f : kiv::libs::open_work_forms())
            delete f;
        kiv::libs::set_app_context(nullptr);
        context.session.reset();
    }
};

// Box texts in the order the port recorded them, so one comparison checks wording, order and
// number.
QStringList texts(const kiv::testing::ScriptedMessagePort& port)
{
    QStringList t;
    for (const auto& b : port.boxes())
        t << b.text;
    return t;
}

} // namespace

class TstMuzaverka : public QObject
{
    Q_OBJECT
private slots:
    void opens_on_the_report_page_with_its_controls()
    {
        FormFixture f;
        // A refused opening and a form of another class both give null here, and QVERIFY then ends
        // the test before the pointer is used.
        auto* form = qobject_cast<muzaverka*>(kiv::closing::forms::open_muzaverka(f.context));
        QVERIFY(form);
        QCOMPARE(form->objectName(), QStringLiteral("muzaverka"));
        QCOMPARE(form->windowTitle(), QStringLiteral("Měsíční uzávěrka"));
        QVERIFY(form->Chkhv->isChecked());
        QVERIFY(
            !form->Chkpp->isChecked() && !form->Chkpc->isChecked() && !form->Chkfc->isChecked());
        QCOMPARE(form->Pgf1->currentIndex(), 0);
        // With the tab bar hidden, the user turns pages by Cmdtisk and Cmdtisk2. isHidden() asks
        // about the bar itself, whatever the state of its parents.
        QVERIFY(form->Pgf1->tabBar()->isHidden());
        QVERIFY(form->Cmdzkusebni->isEnabled() && form->Cmdostra->isEnabled());
        form->Cmdtisk->click();
        QCOMPARE(form->Pgf1->currentIndex(), 1);
        form->Cmdtisk2->click();
        QCOMPARE(form->Pgf1->currentIndex(), 2);
        // Every print of both pages needs no right.
        QCOMPARE(form->print_buttons.size(), 23 + 12);
        // The list runs page by page: indexes 0 to 22 are the first print page, 23 to 34 the
        // second. Index 13 below is therefore the fourteenth button of the first page.
        for (kiv::libs::cmd* b : form->print_buttons)
            QVERIFY(b->isEnabled());
        QCOMPARE(form->print_buttons[13]->text(), QStringLiteral("Prikaz"));
        QCOMPARE(form->print_buttons[13]->toolTip(), QStringLiteral("HROMADNÝ PŘÍKAZ K ÚHRADĚ"));
        QCOMPARE(form->Cbodruh->currentText(), QStringLiteral("Druh pracovního poměru"));
        // Neither opening the form nor turning its pages may raise a message.
        QVERIFY(f.port.events().empty());
    }

    void the_print_buttons_print_their_layouts()
    {
        FormFixture f;
        auto* form = qobject_cast<muzaverka*>(kiv::closing::forms::open_muzaverka(f.context));
        QVERIFY(form);
        QStringList printed;
        // Starts at -1 so that a callback that never ran can't pass for a print of zero rows.
        int rows = -1;
        // The callback holds references to locals that are destroyed before the fixture deletes
        // the form, so it may run only from clicks inside this test. It stores the row count of
        // the latest layout and overwrites the one before.
        form->print_layout = [&](const kiv::prints::PrintRun& run, const QString& layout) {
            printed << layout;
            rows = run.data.rows.row_count();
        };
        // Right after opening there is no error report to print.
        f.port.answer(MessageAnswer::ok);
        form->findChild<kiv::libs::cmd*>(QStringLiteral("CmdNezprac"))->click();
        QCOMPARE(texts(f.port), QStringList { QStringLiteral("Není co tisknout") });
        QVERIFY(printed.isEmpty());
        // The wage distribution prints its two layouts one after the other.
        form->findChild<kiv::libs::cmd*>(QStringLiteral("CmdRozuct"))->click();
        QCOMPARE(
            printed, (QStringList { QStringLiteral("tmuzav_18a"), QStringLiteral("tmuzav_18b") }));
        QVERIFY(rows > 0);
        // After a trial closing its error report prints.
        printed.clear();
        {
            Session s = f.data.session(QStringLiteral("SETUP"));
            employee(s, 6, "Iva", "Nová", 7);
            part(s, 6, QStringLiteral("DP"));
        }
        // Ticks the group that brings the new employee of kind 7 into the closing; the box is
        // unticked when the form opens.
        form->Chkpp->click();
        // One No for the single employee without a wage, then an OK for each of the two boxes that
        // follow.
        f.port.answer(MessageAnswer::no).answer(MessageAnswer::ok).answer(MessageAnswer::ok);
        form->Cmdzkusebni->click();
        QVERIFY(!form->hlchyb().isEmpty());
        form->findChild<kiv::libs::cmd*>(QStringLiteral("CmdNezprac"))->click();
        QCOMPARE(printed, QStringList { QStringLiteral("tmuzav_8") });
        // The error report prints one row per line of text: one employee line and the closing line
        // make 2 rows.
        QCOMPARE(rows, int(form->hlchyb().split(u'\n').size()));
        QVERIFY(f.port.unexpected().isEmpty());
    }

    void without_the_right_the_closings_are_disabled()
    {
        FormFixture f(false);
        auto* form = qobject_cast<muzaverka*>(kiv::closing::forms::open_muzaverka(f.context));
        QVERIFY(!form->Cmdzkusebni->isEnabled());
        QVERIFY(!form->Cmdostra->isEnabled());
    }

    void month_13_refuses_to_open()
    {
        FormFixture f;
        // The period is month then year, so 132007 is month 13 of 2007, the state after December
        // is closed. It has to be set before the form opens, because the opening itself makes the
        // check.
        DataSet::set_period(*f.context.session, QStringLiteral("132007"));
        f.port.answer(MessageAnswer::ok);
        QVERIFY(!kiv::closing::forms::open_muzaverka(f.context));
        QCOMPARE(texts(f.port), QStringList { "Nelze nic provádět aktuální měsíc je :13" });
    }

    void month_13_set_meanwhile_closes_the_form_when_it_becomes_active()
    {
        FormFixture f;
        // QPointer turns null if the form deletes itself on closing, so the wait below can accept
        // either a deleted or a hidden form.
        QPointer<muzaverka> form
            = qobject_cast<muzaverka*>(kiv::closing::forms::open_muzaverka(f.context));
        // The first activation must be over while the month is still valid; only then does the
        // later message prove that the period is read again.
        QVERIFY(QTest::qWaitForWindowActive(form));
        {
            // Another PC closes December.
            Session other = f.data.session(QStringLiteral("PC2"));
            DataSet::set_period(other, QStringLiteral("132007"));
        }
        // Queued this early because the box comes up from the event loop during the wait, not from
        // a direct call.
        f.port.answer(MessageAnswer::ok);
        // An active window gets no new activation event, so another window has to take the focus
        // before the form can regain it.
        QWidget elsewhere;
        elsewhere.show();
        elsewhere.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&elsewhere));
        form->activateWindow();
        QTRY_VERIFY(form.isNull() || form->isHidden());
        // Exactly one text: closing the form must not raise the message a second time.
        QCOMPARE(texts(f.port), QStringList { "Nelze nic provádět aktuální měsíc je :13" });
    }

    void trial_closing_reports_on_the_page()
    {
        FormFixture f;
        auto* form = qobject_cast<muzaverka*>(kiv::closing::forms::open_muzaverka(f.context));
        // An agreement of kind 7 without a wage, now ticked: answered No.
        {
            Session s = f.data.session(QStringLiteral("SETUP"));
            employee(s, 6, "Iva", "Nová", 7);
            part(s, 6, QStringLiteral("DP"));
        }
        form->Chkpp->click();
        QVERIFY(form->kinds().k_pp);
        f.port.answer(MessageAnswer::no).answer(MessageAnswer::ok).answer(MessageAnswer::ok);
        form->Cmdzkusebni->click();
        QCOMPARE(form->typuz(), kiv::closing::ClosingKind::trial);
        // The closing line ends with a space, and the comparison is exact, so the space is part of
        // the expected text.
        QCOMPARE(form->Edthlchyb->toPlainText(),
            QStringLiteral("Pracovník: Iva Nová P.číslo: 6 Strd: 100 není vyřazený a nemá "
                           "vypočtenou mzdu !!!\nZkušební závěrka skončila "));

        // Two employees without a wage: a line each. The next run starts with an empty pane.
        {
            Session s = f.data.session(QStringLiteral("SETUP"));
            employee(s, 7, "Ema", "Malá", 7);
            part(s, 7, QStringLiteral("DP"));
        }
        // A sentinel: if no box came up, the comparison below would fail on this text instead of
        // passing on an empty string.
        QString shown_while_asking = QStringLiteral("not asked");
        // Each box overwrites the value, so the one compared is the pane as it stood at the last
        // box. It is still empty there, so the report is filled in only after the questions.
        f.port.on_box = [&](const kiv::common::MessageRequest&) {
            shown_while_asking = form->Edthlchyb->toPlainText();
        };
        // Two employees now lack a wage, so two answers of No come before the same two OKs as in
        // the first run.
        f.port.answer(MessageAnswer::no)
            .answer(MessageAnswer::no)
            .answer(MessageAnswer::ok)
            .answer(MessageAnswer::ok);
        form->Cmdzkusebni->click();
        QCOMPARE(shown_while_asking, QString());
        QCOMPARE(form->Edthlchyb->toPlainText().split(u'\n'),
            QStringList({ "Pracovník: Iva Nová P.číslo: 6 Strd: 100 není vyřazený a nemá "
                          "vypočtenou mzdu !!!",
                "Pracovník: Ema Malá P.číslo: 7 Strd: 100 není vyřazený a nemá vypočtenou "
                "mzdu !!!",
                "Zkušební závěrka skončila " }));
        QVERIFY(f.port.unexpected().isEmpty());
    }

    void real_closing_runs_from_the_form()
    {
        FormFixture f;
        auto* form = qobject_cast<muzaverka*>(kiv::closing::forms::open_muzaverka(f.context));
        f.port.answer(MessageAnswer::yes)
            .answer(MessageAnswer::ok)
            .answer(MessageAnswer::yes)
            .answer(MessageAnswer::ok);
        form->Cmdostra->click();
        QCOMPARE(form->Edthlchyb->toPlainText(), QStringLiteral("Závěrka skončila bez chyb"));
        QVERIFY(QFile::exists(f.data.backup_file("05")));
        // Reads the employee table back through the form's own session, which shows that the
        // closing changed stored data and not just the pane.
        QCOMPARE(kmen_value(*f.context.session, 1, "dovcer").number(), Decimal(7));
    }

    void quick_checks_show_their_rows()
    {
        FormFixture f;
        {
            Session s = f.data.session(QStringLiteral("SETUP"));
            // Empties the place of payment of employee 2 so that the checks have something to
            // find.
            s.exec("update pvl set mistvyp = '' where cprac = ?", { Decimal(2) });
        }
        auto* form = qobject_cast<muzaverka*>(kiv::closing::forms::open_muzaverka(f.context));
        QStringList shown;
        // Collects the offending columns instead of failing at once, so a failed comparison names
        // them all.
        QStringList uncaptioned;
        form->show_rows = [&](const QString& caption, const kiv::db::ResultSet& rows) {
            shown << QStringLiteral("%1: %2").arg(caption).arg(rows.row_count());
            // The clerk reads every column under a Czech caption, never its raw name.
            for (const kiv::db::Field& column : rows.columns())
                if (!kiv::closing::quick_check_captions().contains(column.name))
                    uncaptioned << caption + QStringLiteral(": ") + column.name;
        };
        form->Cmdmisto->click();
        // Queued after the Cmdmisto click because that check raises no box; the four checks behind
        // Cmdkontroly announce themselves with one box each.
        for (int i = 0; i < 4; ++i)
            f.port.answer(MessageAnswer::ok);
        form->Cmdkontroly->click();
        // A check without findings still reaches show_rows, which is why counts of 0 are listed.
        QCOMPARE(shown,
            QStringList({ "Kontrola na místo výplaty: 1", "Kontrola na špatný typ místa výplaty: 1",
                "Kontrola na špatně vypočtený poměr DPČ: 0", "Kontrola na účetní jednotku: 0",
                "Není vyplněna zdravotní pojišťovna: 0" }));
        QCOMPARE(uncaptioned, QStringList());
        QCOMPARE(texts(f.port),
            QStringList(
                { "Kontrola na špatný typ místa výplaty", "Kontrola na špatně vypočtený poměr DPČ",
                    "Kontrola na účetní jednotku", "Není vyplněna zdravotní pojišťovna" }));
    }
};

// The Q_OBJECT class is defined in this .cpp, so the moc output has to be included after it.
QTEST_MAIN(TstMuzaverka)
#include "tst_muzaverka.moc"
