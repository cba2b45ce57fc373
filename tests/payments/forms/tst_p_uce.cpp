// The posting form from the menu, offscreen: a rule typed in the editor's boxes and combos is
// refused with the parser's message and stored once it passes, the locked mode, closing while
// editing, the document built, corrected until it balances, copied into a workbook read back
// from the file, and printed; without the right nothing writes.
#include "common/app_context.h"
#include "libs/form_context.h"
#include "libs/work_area.h"
#include "menu/form_registry.h"
#include "payments/core/infokiv.h"
#include "payments/forms/payments_forms.h"
#include "platform/os/drive_c.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/fixture_company.h"
#include "tests/support/scripted_message_port.h"
#include "tests/support/xlsx_cells.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

using kiv::db::Value;
using kiv::decimal::Decimal;
using kiv::payments::RuleCombo;
using kiv::payments::forms::p_uce;
using kiv::testing::FixtureCompany;
using kiv::testing::ScriptedMessagePort;
using Answer = kiv::common::MessageAnswer;

// Drives the posting form the way a user would and checks it from three sides: what its boxes and
// models show, which message boxes it raises, and what a separate database session reads back. One
// company, context and registry serve the whole run, while both tables the tests write are emptied
// before each test, so a test adds the rules it needs itself. Answers are queued on the port
// before the click that raises the box, because the click returns only after the box has been
// answered. After each test the forms are closed and the port must hold neither an unexpected box
// nor a leftover answer.
class TstPUce : public QObject
{
    Q_OBJECT

    std::unique_ptr<FixtureCompany> company;
    // Declared before the context and the registry that are built on it. Members are destroyed in
    // reverse order, so both are gone before the port is.
    ScriptedMessagePort port;
    kiv::testing::FixedClock clock { QDateTime(QDate(2007, 5, 30), QTime(9, 0)) };
    std::unique_ptr<kiv::common::AppContext> context;
    std::unique_ptr<kiv::menu::FormRegistry> registry;
    // Takes the place of drive C for the run, so files the form writes land in a directory that is
    // deleted with the test object.
    QTemporaryDir drive_c;
    // -1 means the print callback has not run yet; 0 would mean it ran with an empty list. It is
    // not reset between tests, so a test that expects -1 must come before the first successful
    // print.
    int printed_rows = -1;

    // Works in a short session of its own, apart from the form's session. The text is read as
    // Latin-1, so Czech letters outside it have to come in as parameters.
    void sql(const char* text, const kiv::db::Params& params = {})
    {
        kiv::db::Session s = company->session(QStringLiteral("SETUP"));
        s.exec(QString::fromLatin1(text), params);
        s.close();
    }
    qint64 count(const char* text)
    {
        kiv::db::Session s = company->session(QStringLiteral("SETUP"));
        const qint64 n = s.scalar(QString::fromLatin1(text)).integer();
        s.close();
        return n;
    }
    Value scalar(const char* text)
    {
        kiv::db::Session s = company->session(QStringLiteral("SETUP"));
        const Value v = s.scalar(QString::fromLatin1(text));
        s.close();
        return v;
    }
    // Returns null when the registry refuses to run the form or the open form has another type, so
    // each caller verifies the pointer before using it.
    p_uce* open()
    {
        if (!registry->run(QStringLiteral("p_uce")))
            return nullptr;
        return qobject_cast<p_uce*>(kiv::libs::find_work_form(QStringLiteral("p_uce")));
    }
    // close() asks a question while a rule is being edited and can be refused, so a failed test
    // could leave its form behind. Releasing and deleting the form directly avoids that.
    void close_all()
    {
        for (kiv::libs::BaseForm* f : kiv::libs::open_work_forms()) {
            f->release();
            delete f;
        }
        QCoreApplication::processEvents();
    }
    // Checks both directions: a box nobody scripted, and a scripted answer nobody asked for. The
    // second catches a message that silently stopped appearing.
    void expect_clean()
    {
        QVERIFY2(port.unexpected().isEmpty(), qPrintable(port.unexpected().join(u'\n')));
        QCOMPARE(port.unused_answers(), 0);
    }
    // Selects the old text first, so the keys replace it instead of adding to it. Real key events
    // also respect a read-only box, which setText would not.
    static void type(p_uce* f, const char* field, const char* text)
    {
        kiv::libs::txt* box = f->box(QString::fromLatin1(field));
        box->selectAll();
        QTest::keyClicks(box, QString::fromUtf8(text));
    }
    // Valid is emitted only after the index is set, so that a handler reading the combo sees the
    // new item. Items count from 0.
    static void choose(p_uce* f, RuleCombo which, int item)
    {
        f->combo(which)->setCurrentIndex(item);
        emit f->combo(which)->Valid();
    }
    // Stores a rule straight in the table, past the editor and its parser. Kind 1, category 3 and
    // the text "Mzdy" are fixed; "521" with "100" gives the account 521100, and seskup 1 groups by
    // employee while 3 gives one total.
    void add_rule(const char* synt, const char* anal, const char* md, const char* oznac, int seskup)
    {
        sql("insert into uctop (kod, synt, anal, md, oznac, u_vybert, druh_pom, kateg, seskup, "
            "text) values ('MZ', ?, ?, ?, ?, 'N', ?, ?, ?, 'Mzdy')",
            { QString::fromLatin1(synt), QString::fromLatin1(anal), QString::fromLatin1(md),
                QString::fromLatin1(oznac), Value(Decimal(1)), Value(Decimal(3)),
                Value(Decimal(seskup)) });
    }

private slots:
    void initTestCase()
    {
        QVERIFY(drive_c.isValid());
        kiv::os::set_drive_c_root(drive_c.path());
        company = std::make_unique<FixtureCompany>();
        sql("update kmen set ucetj = ''");
        context = std::make_unique<kiv::common::AppContext>(port, clock);
        context->session
            = std::make_unique<kiv::db::Session>(company->session(QStringLiteral("PC1")));
        kiv::libs::set_app_context(context.get());
        registry = std::make_unique<kiv::menu::FormRegistry>(port);
        // Only the last callback is filled: it notes the number of rows handed to printing, so a
        // test can check a print without a printer.
        kiv::payments::forms::register_payment_forms(*registry, {}, {}, {}, {},
            [this](QWidget*, const kiv::db::ResultSet& rows) { printed_rows = rows.row_count(); });
    }
    void cleanupTestCase()
    {
        // Forms go first because they work through the global context and its session. The global
        // pointer is then cleared before the session is dropped, so nothing can reach a context
        // without one.
        close_all();
        kiv::libs::set_app_context(nullptr);
        context->session.reset();
        kiv::os::set_drive_c_root({});
    }
    void init()
    {
        // Restored for each test, since the test without the right clears it on the shared
        // context.
        context->globals.gloprkiv = true;
        port.reset();
        sql("delete from uctop");
        sql("delete from upol");
    }
    void cleanup()
    {
        // Closing comes before the check, so a box raised by the closing itself is also caught.
        close_all();
        expect_clean();
    }

    void a_rule_is_typed_refused_and_stored()
    {
        // The same rule is saved twice: first with an expression the parser refuses, then with a
        // corrected one. The refusal must leave the editor open and the table empty.
        p_uce* f = open();
        QVERIFY(f);
        QCOMPARE(f->windowTitle(),
            QStringLiteral("Aplikace pro vytvoření účetního dokladu, měsíc : 05/2007"));
        QCOMPARE(f->Txtmesic->text(), QStringLiteral("05"));
        QCOMPARE(f->Pgf1->currentIndex(), 0);
        QVERIFY(!f->Cmdrozdil->isEnabled());
        // The table's tags, the last on the field u_vybert.
        QCOMPARE(f->Cbo1->count(), 7);
        QCOMPARE(f->Cbo1->itemText(0), QStringLiteral("kod"));
        QCOMPARE(f->Cbo1->itemText(6), QStringLiteral("uvyber_t"));

        f->Cmdnew1->click();
        QCOMPARE(f->Pgf1->currentIndex(), 1);
        for (QWidget* w : std::initializer_list<QWidget*> { f->Cmdnew1, f->Cmdedit1, f->Cmddelete1,
                 f->Cmdkopie, f->Cmdfind1, f->Cbo1, f->Cmdtop1, f->Cmdclose1 })
            QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
        QVERIFY(f->Cmdsave1->isEnabled());
        QVERIFY(f->Cmdprint1->isEnabled());
        // While a rule is edited the list and the document pages are locked, but page 3 stays
        // reachable.
        QVERIFY(!f->Pgf1->isTabEnabled(0));
        QVERIFY(!f->Pgf1->isTabEnabled(2));
        QVERIFY(f->Pgf1->isTabEnabled(3));

        type(f, "kod", "MZ");
        type(f, "synt", "521");
        type(f, "anal", "100");
        type(f, "md", "M");
        // "premie" is not a name the parser accepts, while "prem" further down is. The message
        // quotes the whole expression, not just the failing part.
        type(f, "oznac", "zmzda+premie");
        type(f, "text", "Mzdy");
        choose(f, RuleCombo::source, 1);
        choose(f, RuleCombo::kind, 1);
        choose(f, RuleCombo::grouping, 1);
        QCOMPARE(f->display(RuleCombo::kind)->text(), QStringLiteral("HPP doba neurčitá"));
        QVERIFY(f->Chkjm->isEnabled());
        choose(f, RuleCombo::sign, 2);
        QCOMPARE(f->Txtplus->text(), QStringLiteral("-"));

        port.answer(Answer::ok);
        f->Cmdsave1->click();
        // Only the start is compared, because the parser's own explanation follows the colon.
        QVERIFY(port.boxes().back().text.startsWith(
            QStringLiteral("Chybné datové pole „zmzda+premie“: ")));
        QVERIFY(f->editor().editing());
        QCOMPARE(f->focusWidget(), f->box(QStringLiteral("oznac")));
        QCOMPARE(count("select count(*) from uctop"), 0);

        // The other boxes keep what was typed before the refusal, so correcting this one is enough
        // for the save to pass.
        type(f, "oznac", "zmzda+prem");
        choose(f, RuleCombo::grouping, 2);
        QVERIFY(!f->Chkjm->isEnabled());
        f->Cmdsave1->click();
        QVERIFY(!f->editor().editing());
        QVERIFY(f->Cmdclose1->isEnabled());
        QVERIFY(f->Pgf1->isTabEnabled(0));
        // After the save the combo falls back to its first item, and the display box beside it
        // keeps showing the stored choice.
        QCOMPARE(f->combo(RuleCombo::kind)->currentIndex(), 0);
        QCOMPARE(f->display(RuleCombo::kind)->text(), QStringLiteral("HPP doba neurčitá"));
        QCOMPARE(count("select count(*) from uctop where oznac = 'zmzda+prem' and plus = '-' "
                       "and synt = '521' and u_vybert = 'N'"),
            1);
        // The grouping is stored as the combo's index: item 2 was chosen, so 2 is in the row.
        QCOMPARE(scalar("select seskup from uctop").number(), Decimal(2));
        QCOMPARE(f->Grd1->model()->rowCount(), 1);
    }

    // The sort combo orders the list by a tag; the find seeks in it (a kind by its number);
    // the navigation refills the display texts and stops at the ends.
    void the_list_is_sorted_searched_and_walked()
    {
        add_rule("521", "100", "M", "zmzda", 1);
        add_rule("331", "000", "D", "zmzda", 3);
        // Kind 7 against kind 1 puts 521 before 331, whereas ordering by account would put 331
        // first.
        sql("update uctop set druh_pom = ? where synt = '331'", { Value(Decimal(7)) });
        p_uce* f = open();
        QVERIFY(f);
        f->Cbo1->setCurrentIndex(f->Cbo1->findText(QStringLiteral("druh_pom")));
        emit f->Cbo1->Valid();
        QCOMPARE(f->Grd1->model()->index(0, 0).data().toString(), QStringLiteral("521"));
        port.type(QStringLiteral("7"));
        f->Cmdfind1->click();
        QCOMPARE(f->editor().table().text(u"synt"), QStringLiteral("331"));
        QCOMPARE(f->editor().texts().t_seskup, QStringLiteral("Celkem"));
        f->Cmdtop1->click();
        QCOMPARE(f->editor().texts().t_seskup, QStringLiteral("Po zaměstnanci"));
        // 521 is already the first row in this order, so stepping back only shows the message and
        // the current row must not move.
        port.answer(Answer::ok);
        f->Cmdskipminus1->click();
        QCOMPARE(port.boxes().back().text, QStringLiteral("První záznam "));
        QCOMPARE(f->editor().table().text(u"synt"), QStringLiteral("521"));
        f->Pgf1->setCurrentIndex(1);
        QCOMPARE(f->display(RuleCombo::grouping)->text(), QStringLiteral("Po zaměstnanci"));
        QCOMPARE(f->box(QStringLiteral("synt"))->text(), QStringLiteral("521"));
        QVERIFY(f->box(QStringLiteral("synt"))->isReadOnly());
    }

    // The close box or the shut-down while a rule is edited asks; Cancel keeps the form with
    // the typed change, No drops the change.
    void closing_while_editing_asks()
    {
        add_rule("521", "100", "M", "zmzda", 1);
        p_uce* f = open();
        QVERIFY(f);
        f->Cmdedit1->click();
        type(f, "text", "Ostatni");
        port.answer(Answer::cancel);
        QVERIFY(!kiv::libs::work_forms_may_close());
        QCOMPARE(kiv::libs::find_work_form(QStringLiteral("p_uce")), f);
        QVERIFY(f->editor().editing());
        QCOMPARE(f->box(QStringLiteral("text"))->text(), QStringLiteral("Ostatni"));
        // The same question has to come from both ways out, the shut-down check above and the
        // form's own close.
        port.answer(Answer::cancel);
        QVERIFY(!f->close());
        QVERIFY(f->editor().editing());
        port.answer(Answer::no);
        QVERIFY(f->close());
        QCOMPARE(count("select count(*) from uctop where text = 'Mzdy'"), 1);
    }

    void the_document_is_built_corrected_copied_and_printed()
    {
        // Debit 521100 takes the wage and credit 331000 the wage plus one, so for a wage total of
        // S the document has S on one side and S + 1 on the other.
        add_rule("521", "100", "M", "zmzda", 1);
        add_rule("331", "000", "D", "zmzda+1", 3);
        p_uce* f = open();
        QVERIFY(f);
        port.answer(Answer::ok);
        f->Cmdprint1->click();
        QCOMPARE(port.boxes().back().text, QStringLiteral("Není co tisknout "));
        QCOMPARE(printed_rows, -1);

        f->Pgf1->setCurrentIndex(2);
        // Two boxes follow one click: the question whether to build, then the notice that the
        // document does not balance.
        port.answer(Answer::yes).answer(Answer::ok);
        f->Cmdvytvorit->click();
        QCOMPARE(port.boxes().back().text,
            QStringLiteral("Doklad není vyrovnaný detailní informace na tlačítku rozdíl "));
        QVERIFY(f->Cmdrozdil->isEnabled());
        const int lines = f->doklad()->rowCount();
        QVERIFY(lines > 1);

        f->Cmdrozdil->click();
        QVERIFY(f->Frmrozdil);
        QCOMPARE(f->Frmrozdil->findChild<QTableView*>()->model()->rowCount(), 1);
        f->Frmrozdil->close();
        QCoreApplication::processEvents();

        // The credit line is one crown over: correcting it balances the document.
        int credit = -1;
        // The line is found by its account, so the test does not depend on the order in which the
        // lines are built. -1 remains if there is none.
        for (int r = 0; r < lines; ++r)
            if (f->doklad()->rows()[r].line.ucet == u"331000")
                credit = r;
        QVERIFY(credit >= 0);
        const Decimal dl = f->doklad()->rows()[credit].line.dl;
        auto* model = f->doklad();
        // Columns count from 0 in the order of the captions below: 5 is Md, 6 is Dl and 7 is Text.
        QVERIFY(model->flags(model->index(credit, 6)) & Qt::ItemIsEditable);
        port.answer(Answer::ok);
        // Three decimal places are one too many, so setData returns false and the amount stays as
        // it was.
        QVERIFY(!model->setData(model->index(credit, 6), QStringLiteral("1,234")));
        QCOMPARE(
            port.boxes().back().text, QStringLiteral("Částka smí mít nejvýše 2 desetinná místa."));
        QVERIFY(model->setData(model->index(credit, 6), (dl - Decimal(1)).to_text(2)));
        QVERIFY(!f->Cmdrozdil->isEnabled());
        QVERIFY(model->setData(model->index(credit, 7), QStringLiteral("Závazek")));

        QString opened;
        // Replaces the opening of the workbook by a note of its path, so no program starts. The
        // lambda refers to a local variable, so the click has to happen within this test.
        f->Cmdexcel->open_file = [&opened](const QString& file) {
            opened = file;
            return true;
        };
        f->Cmdexcel->click();
        QVERIFY(opened.endsWith(QStringLiteral(".xlsx")));
        const auto cells = kiv::testing::read_cells(opened);
        const QStringList captions { "Ucetj", "Kod", "Mes", "Strd", "Ucet", "Md", "Dl", "Text",
            "Cdok", "Cpol" };
        for (int c = 0; c < captions.size(); ++c)
            QCOMPARE(cells.value(QChar(u'A' + c) + QStringLiteral("1")).text, captions[c]);
        // Row 1 of the sheet holds the captions and sheet rows count from 1, so model row 0 is
        // sheet row 2.
        const QString row = QString::number(credit + 2);
        QCOMPARE(cells.value(QStringLiteral("E") + row).text, QStringLiteral("331000"));
        QCOMPARE(cells.value(QStringLiteral("G") + row).number, (dl - Decimal(1)).to_canonical());
        QCOMPARE(cells.value(QStringLiteral("H") + row).text, QStringLiteral("Závazek"));
        QCOMPARE(cells.value(QStringLiteral("B") + QString::number(lines + 1)).text,
            QStringLiteral("MZ"));
        // With 3 lines the data fills rows 2 to 4 and row 5 must not exist, which shows that
        // nothing is written past the last line.
        QVERIFY(!cells.contains(QStringLiteral("A") + QString::number(lines + 2)));
        const QByteArray sheet = kiv::testing::zip_entry(opened, "xl/worksheets/sheet1.xml");
        // arg replaces both %1 marks, so each of the ten columns must have a width entry of its
        // own, such as min="3" max="3".
        for (int c = 1; c <= 10; ++c)
            QVERIFY(sheet.contains(QStringLiteral("<col min=\"%1\" max=\"%1\"").arg(c).toUtf8()));

        f->Cmdprint1->click();
        QCOMPARE(printed_rows, lines);
    }

    // Without the right the form only shows: no rule button, no build, no correction.
    void without_the_right_nothing_writes()
    {
        add_rule("521", "100", "M", "zmzda", 1);
        sql("insert into upol (ucetj, kod, ucet, md, dl, cdok, cpol) values ('', 'MZ', '521100', "
            "?, 0, '0001', '0001')",
            { Value(Decimal(100)) });
        // Cleared before the form is opened, so the form is built in its locked state.
        context->globals.gloprkiv = false;
        p_uce* f = open();
        QVERIFY(f);
        for (QWidget* w : std::initializer_list<QWidget*> {
                 f->Cmdnew1, f->Cmdedit1, f->Cmddelete1, f->Cmdkopie, f->Cmdvytvorit })
            QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
        QVERIFY(f->Cmdfind1->isEnabled());
        auto* model = f->doklad();
        QCOMPARE(model->rowCount(), 1);
        QVERIFY(!(model->flags(model->index(0, 5)) & Qt::ItemIsEditable));
        // The flags only keep a view from starting an edit; a direct call to setData passes them
        // by, so the model has to refuse by itself.
        QVERIFY(!model->setData(model->index(0, 5), QStringLiteral("5")));
        port.answer(Answer::ok);
        // A disabled button ignores clicks, so the handler is called directly to show that it
        // checks the right too.
        f->Cmdnew1_Click();
        QCOMPARE(port.boxes().back().text, QString::fromUtf16(kiv::payments::no_right_text));
        QVERIFY(!f->editor().editing());
        QCOMPARE(scalar("select md from upol").number(), Decimal(100));
    }
};

QTEST_MAIN(TstPUce)
#include "tst_p_uce.moc"
