// The division of wage costs from the menu, offscreen: shares typed into the grid (a refused
// employee number keeps the row), the check of the percentages, "Aktualizace" with an employee
// without a payslip, the copy through the three input boxes, the delete, and the window
// "Účtování" with the voucher; without the right nothing writes.
#include "common/app_context.h"
#include "libs/form_context.h"
#include "libs/work_area.h"
#include "menu/form_registry.h"
#include "payments/core/infokiv.h"
#include "payments/forms/payments_forms.h"
#include "payments/forms/pdeleni.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/fixture_company.h"
#include "tests/support/scripted_message_port.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QTest>

using kiv::db::Value;
using kiv::decimal::Decimal;
using kiv::payments::forms::pdeleni;
using kiv::testing::FixtureCompany;
using kiv::testing::PortEvent;
using kiv::testing::ScriptedMessagePort;
using Answer = kiv::common::MessageAnswer;

// Drives the form through its own buttons and grid model, and checks the outcome twice, in what
// the form shows and in the tables as a separate session reads them. One data set, context and
// registry serve the whole run, while init() empties the two tables the tests fill and cleanup()
// closes the forms. Message boxes and input boxes are answered from the scripted port, so a test
// queues its replies before the action that asks for them. A box without a reply or a reply
// without a box fails the test in cleanup().
class TstPdeleni : public QObject
{
    Q_OBJECT

    std::unique_ptr<FixtureCompany> company;
    // Declared before context, which is built on the port and the clock, so both are destroyed
    // after it.
    ScriptedMessagePort port;
    kiv::testing::FixedClock clock { QDateTime(QDate(2007, 5, 30), QTime(9, 0)) };
    std::unique_ptr<kiv::common::AppContext> context;
    std::unique_ptr<kiv::menu::FormRegistry> registry;

    // Runs under the computer name SETUP in a session opened and closed for one statement, apart
    // from the PC1 session the forms use.
    void sql(const char* text, const kiv::db::Params& params = {})
    {
        kiv::db::Session s = company->session(QStringLiteral("SETUP"));
        s.exec(QString::fromLatin1(text), params);
        s.close();
    }
    // Reads through a fresh SETUP session, so a count reflects what the form has put in the
    // database and not what its grid holds.
    qint64 count(const char* text)
    {
        kiv::db::Session s = company->session(QStringLiteral("SETUP"));
        const qint64 n = s.scalar(QString::fromLatin1(text)).integer();
        s.close();
        return n;
    }
    // Goes through the registry by name. Returns null when the form does not run or the found
    // window is not a pdeleni, so callers check it first.
    pdeleni* open()
    {
        if (!registry->run(QStringLiteral("pdeleni")))
            return nullptr;
        return qobject_cast<pdeleni*>(kiv::libs::find_work_form(QStringLiteral("pdeleni")));
    }
    void close_all()
    {
        // release() comes before delete for every open form; the event pass afterwards handles
        // what closing has queued.
        for (kiv::libs::BaseForm* f : kiv::libs::open_work_forms()) {
            f->release();
            delete f;
        }
        QCoreApplication::processEvents();
    }
    // A failed QVERIFY2 returns from this helper only, not from its caller, so it is called as the
    // last step of cleanup().
    void expect_clean()
    {
        QVERIFY2(port.unexpected().isEmpty(), qPrintable(port.unexpected().join(u'\n')));
        QCOMPARE(port.unused_answers(), 0);
    }
    // Types `text` into the cell as the grid's editor would hand it over.
    static bool put(pdeleni* f, int row, int column, const QString& text)
    {
        // The result is the model's own verdict: false means the value was refused. Events are
        // processed before returning, so queued reactions of the form have run when the caller
        // looks.
        const bool stored = f->model()->setData(f->model()->index(row, column), text);
        QCoreApplication::processEvents();
        return stored;
    }
    // One string per row with the cells joined by a bar, in the displayed form: a stored 33.33
    // reads 33,33 here. Empty cells stay as empty places, so the column positions hold.
    static QStringList shown(pdeleni* f)
    {
        QStringList out;
        const auto* m = f->model();
        for (int r = 0; r < m->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < m->columnCount(); ++c)
                cells << m->data(m->index(r, c)).toString();
            out << cells.join(u'|');
        }
        return out;
    }
    QString last_box() const { return port.boxes().empty() ? QString() : port.boxes().back().text; }
    QString last_wait() const
    {
        // Searches from the newest event backwards, because other kinds of event may follow the
        // last wait message.
        for (auto it = port.events().rbegin(); it != port.events().rend(); ++it)
            if (it->kind == PortEvent::Kind::show_wait)
                return it->text;
        return {};
    }
    // The percentage arrives as text and is parsed to a Decimal, so 33.33 is exact. The text must
    // be a valid number, as the parse result is used unchecked. The amounts are not set; the
    // update has to fill them.
    void add_share(int cprac, const char* code, const char* proc, const char* unit = "")
    {
        sql("insert into kmen_deleni (cprac, polozka_d, proc, ucetj_d, ucet_d) values (?, ?, ?, ?, "
            "'521100')",
            { Value(Decimal(cprac)), QString::fromLatin1(code),
                Value(Decimal::parse(QString::fromLatin1(proc)).value()),
                QString::fromLatin1(unit) });
    }

private slots:
    void initTestCase()
    {
        company = std::make_unique<FixtureCompany>();
        context = std::make_unique<kiv::common::AppContext>(port, clock);
        context->session
            = std::make_unique<kiv::db::Session>(company->session(QStringLiteral("PC1")));
        // Only a raw pointer is handed over, so cleanupTestCase() clears it before the session is
        // dropped.
        kiv::libs::set_app_context(context.get());
        registry = std::make_unique<kiv::menu::FormRegistry>(port);
        kiv::payments::forms::register_payment_forms(*registry, {});
    }
    void cleanupTestCase()
    {
        close_all();
        kiv::libs::set_app_context(nullptr);
        context->session.reset();
    }
    void init()
    {
        // Restored here because one test switches the right off. Only kmen_deleni and upol are
        // emptied, so a change to another table, such as zakld in pvl, lasts into the following
        // tests.
        context->globals.gloprkiv = true;
        port.reset();
        sql("delete from kmen_deleni");
        sql("delete from upol");
    }
    void cleanup()
    {
        // Forms close before the port is checked, so a message raised while closing counts too.
        close_all();
        expect_clean();
    }

    void shares_are_typed_and_checked()
    {
        pdeleni* f = open();
        QVERIFY(f);
        QCOMPARE(f->windowTitle(), QStringLiteral("Rozdělění mzdy pro více subjektů"));
        QCOMPARE(f->mes(), QStringLiteral("05"));
        QCOMPARE(f->denik(), QStringLiteral("M"));
        QVERIFY(!f->Frmuctovani->isVisible());
        const auto legend = f->findChild<QGroupBox*>(QStringLiteral("Legenda"));
        QVERIFY(legend);
        QCOMPARE(legend->title(), QStringLiteral("Legenda kódů"));
        QCOMPARE(legend->findChildren<QLabel*>().size(), 8);
        QCOMPARE(
            f->model()->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Kč procento"));

        f->Cmdnovy->click();
        QCOMPARE(f->model()->rowCount(), 1);
        QCOMPARE(f->Grd1->currentIndex().column(), 0);
        // Queued first because the refusal box opens inside the setData call. The refused 998
        // leaves the row in place, and the next line types 101 into the same one.
        port.answer(Answer::ok);
        QVERIFY(!put(f, 0, 0, QStringLiteral("998")));
        QCOMPARE(last_box(), QStringLiteral("Zaměstnanec číslo 998 neexistuje."));
        QVERIFY(put(f, 0, 0, QStringLiteral("101")));
        QVERIFY(put(f, 0, 1, QStringLiteral("h")));
        QVERIFY(put(f, 0, 2, QStringLiteral("60")));
        QVERIFY(put(f, 0, 4, QStringLiteral("01")));
        f->Cmdnovy->click();
        QCOMPARE(f->current_recno(), f->model()->rows().last().recno);
        QVERIFY(put(f, 1, 0, QStringLiteral("102")));
        QVERIFY(put(f, 1, 1, QStringLiteral("H")));
        QVERIFY(put(f, 1, 2, QStringLiteral("40")));
        QCOMPARE(
            shown(f), QStringList({ "101|h|60,00|0,00|01|||0,00", "102|H|40,00|0,00||||0,00" }));

        // 60 of one employee and 40 of the next are two items, neither divided whole.
        port.answer(Answer::ok);
        // A single reply is queued although both items fall short, so the check must stop at the
        // first one, employee 101 with 60.
        f->Cmdkontrola->click();
        QCOMPARE(last_box(),
            QStringLiteral("Záznam s kódem: h není rozdělena do 100%, pro číslo pracovníka: 101"));
        // Moving the second share to 101 makes 60 + 40 = 100. The codes are h and H, so the check
        // has to treat them as one item regardless of case.
        QVERIFY(put(f, 1, 0, QStringLiteral("101")));
        f->Cmdkontrola->click();
        QCOMPARE(last_wait(), QStringLiteral("kontrola dokončena "));

        port.answer(Answer::yes);
        f->Cmdvymazat->click();
        QCOMPARE(last_box(), QStringLiteral("Vymazat záznam :101 ? "));
        QCOMPARE(count("select count(*) from kmen_deleni"), 1);
        QCOMPARE(f->model()->rowCount(), 1);
    }

    void amounts_copy_and_voucher()
    {
        const int full = company->roles.full_time;
        add_share(full, "H", "33.33", "01");
        add_share(full, "H", "33.33", "02");
        add_share(full, "H", "33.34", "03");
        add_share(company->roles.not_computed, "D", "100", "01");
        // A base of 101 makes rounding visible: 33.33 % gives 33.66 twice and 33.34 % gives 33.67,
        // together 100.99. The missing 0.01 has to land on the last share.
        sql("update pvl set zakld = ? where cprac = ?",
            { Value(Decimal(101)), Value(Decimal(full)) });
        pdeleni* f = open();
        QVERIFY(f);
        QCOMPARE(f->model()->rowCount(), 4);

        // No keeps the old amounts.
        port.answer(Answer::no);
        f->Cmdaktualizace->click();
        QCOMPARE(count("select count(*) from kmen_deleni where celkem <> 0"), 0);

        f->Cmdbottom1->click();
        // Three replies in order: yes to the question, then a timeout for the notice about
        // employee 111 and one for the closing message. The missing payslip does not stop the run.
        port.answer(Answer::yes).answer(Answer::timed_out).answer(Answer::timed_out);
        f->Cmdaktualizace->click();
        const auto boxes = port.boxes();
        QCOMPARE(boxes[boxes.size() - 2].text, QStringLiteral("Číslo: 111 nenalezeno"));
        QCOMPARE(boxes[boxes.size() - 2].timeout_seconds, 2);
        QCOMPARE(boxes.back().text, QStringLiteral("Aktualizace skončila"));
        QCOMPARE(boxes.back().timeout_seconds, 3);
        // The last share takes the remainder: 33.66 + 33.66 + 33.68 = 101.
        QCOMPARE(shown(f).mid(0, 3),
            QStringList({ "101|H|33,33|33,66|01||521100|101,00",
                "101|H|33,33|33,66|02||521100|101,00", "101|H|33,34|33,68|03||521100|101,00" }));
        // The update ends on the first record, although Cmdbottom1 was clicked before it.
        QCOMPARE(f->current_recno(), f->model()->rows().first().recno);

        // Employee, old code, new code. The leading space and the small letters are deliberate: h
        // has to find the H shares and spz has to be stored as SPZ. Three shares are copied, so
        // four rows become seven.
        port.type(QStringLiteral(" 101")).type(QStringLiteral("h")).type(QStringLiteral("spz"));
        f->Cmdkopie->click();
        QCOMPARE(f->model()->rowCount(), 7);
        QCOMPARE(shown(f).last(), QStringLiteral("101|SPZ|33,34|33,68|03||521100|101,00"));
        QCOMPARE(f->current_recno(), f->model()->rows().last().recno);
        // An old code the employee does not have adds nothing and says nothing.
        port.type(QStringLiteral("101")).type(QStringLiteral("ZPF")).type(QStringLiteral("SPV"));
        f->Cmdkopie->click();
        QCOMPARE(f->model()->rowCount(), 7);
        // The copies repeat the amounts and units of the H shares, so left in place they could add
        // a second 33.68 for unit 03 and upset the count of one below.
        sql("delete from kmen_deleni where polozka_d = 'SPZ'");

        f->Cmddoklad->click();
        QVERIFY(f->Frmuctovani->isVisible());
        QCOMPARE(f->Frmuctovani->Txtmes->text(), QStringLiteral("05"));
        QCOMPARE(f->Frmuctovani->Txtdenik->text(), QStringLiteral("M"));
        QCOMPARE(f->Frmuctovani->Grdupol->model()->rowCount(), 0);
        // Selecting the text first makes the typed U replace the M instead of joining it. The
        // form's denik() then follows the field of the inner window.
        f->Frmuctovani->Txtdenik->selectAll();
        QTest::keyClicks(f->Frmuctovani->Txtdenik, QStringLiteral("U"));
        QCOMPARE(f->denik(), QStringLiteral("U"));
        port.answer(Answer::no);
        f->Frmuctovani->Cmdvytvorit->click();
        QCOMPARE(count("select count(*) from upol"), 0);
        port.answer(Answer::yes);
        f->Frmuctovani->Cmdvytvorit->click();
        QCOMPARE(last_box(), QStringLiteral("Vytvořit nový doklad a stávající vymazat ?"));
        const auto* lines = f->Frmuctovani->Grdupol->model();
        QVERIFY(lines->rowCount() >= 3);
        QCOMPARE(lines->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Cdok"));
        // The grid must list exactly the lines stored under the typed U and month 05, no more and
        // no fewer.
        QCOMPARE(
            count("select count(*) from upol where kod = 'U' and mes = '05'"), lines->rowCount());
        QCOMPARE(count("select count(*) from upol where ucetj = '03' and md = num('33.68')"), 1);

        // Closes the inner window alone; the form itself stays open and can still be found by
        // name.
        f->Frmuctovani->Cmdkonec->click();
        QVERIFY(!f->Frmuctovani->isVisible());
        QCOMPARE(kiv::libs::find_work_form(QStringLiteral("pdeleni")), f);
    }

    void without_the_right_nothing_writes()
    {
        add_share(company->roles.full_time, "H", "100");
        // Switched off before the form opens, since the state of the buttons is checked straight
        // after opening.
        context->globals.gloprkiv = false;
        pdeleni* f = open();
        QVERIFY(f);
        for (QWidget* w : std::initializer_list<QWidget*> { f->Cmdnovy, f->Cmdvymazat,
                 f->Cmdaktualizace, f->Cmdkopie, f->Frmuctovani->Cmdvytvorit })
            QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
        QVERIFY(f->Cmdkontrola->isEnabled());
        QVERIFY(f->Cmddoklad->isEnabled());
        QVERIFY(!(f->model()->flags(f->model()->index(0, 2)) & Qt::ItemIsEditable));
        // The model itself refuses the value, so the protection does not rest on the missing
        // editable flag alone.
        QVERIFY(!put(f, 0, 2, QStringLiteral("50")));
        port.answer(Answer::ok);
        // Called directly because click() does nothing on a disabled button; this reaches the
        // check inside the handler.
        f->Cmdnovy_Click();
        QCOMPARE(last_box(), QString::fromUtf16(kiv::payments::no_right_text));
        // The update asks its question first and refuses only after the yes, so it needs two
        // replies where the new row needs one.
        port.answer(Answer::yes).answer(Answer::ok);
        f->Cmdaktualizace_Click();
        QCOMPARE(last_box(), QString::fromUtf16(kiv::payments::no_right_text));
        QCOMPARE(count("select count(*) from kmen_deleni"), 1);
        QCOMPARE(count("select count(*) from kmen_deleni where celkem <> 0"), 0);
    }
};

// Creates the QApplication that the widgets need and runs the test slots in the order they are
// declared.
QTEST_MAIN(TstPdeleni)
#include "tst_pdeleni.moc"
