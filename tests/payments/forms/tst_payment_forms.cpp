// The payment forms from the menu: the savings-account form lists, sorts, finds and writes the
// bank's file with the settings typed on its page; the postal orders store their folder and
// refill `rucdata.dbf`; the transfer orders append the chosen range to `zqprev.dbf`. Without
// `gloprkiv` none writes anything.
#include "common/app_context.h"
#include "libs/form_context.h"
#include "libs/work_area.h"
#include "menu/form_registry.h"
#include "payments/core/infokiv.h"
#include "payments/forms/folder_dialog.h"
#include "payments/forms/payments_forms.h"
#include "payments/forms/pposta.h"
#include "payments/forms/pprprikaz.h"
#include "payments/forms/stalplatby.h"
#include "payments/forms/psporoziro.h"
#include "platform/dbf/dbf_file.h"
#include "tests/support/dbf_bytes.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/fixture_company.h"
#include "tests/support/scripted_message_port.h"

#include <QApplication>
#include <QLineEdit>
#include <QTabWidget>
#include <QDir>
#include <QFile>
#include <QTest>

using kiv::db::Value;
using kiv::decimal::Decimal;
using kiv::payments::forms::pposta;
using kiv::payments::forms::pprprikaz;
using kiv::payments::forms::stalplatby;
using kiv::payments::forms::psporoziro;
using kiv::testing::FixtureCompany;
using kiv::testing::ScriptedMessagePort;
using Answer = kiv::common::MessageAnswer;

// Runs the savings, postal, transfer and standing-payment forms from the menu registry, then reads
// back the settings row and the files they produced. Printing and the folder dialog are replaced
// by callbacks that record what they get or return a prepared folder. One company database serves
// all tests and is not reset between them; only the right and the message port are. Qt Test runs
// the slots in the order they are declared, so later tests see the employees, amounts and settings
// that earlier ones changed, and a new test has to be placed with that in mind.
class TstPaymentForms : public QObject
{
    Q_OBJECT

    std::unique_ptr<FixtureCompany> company;
    ScriptedMessagePort port;
    // Fixes today at 30 May 2007, so results that depend on the day are the same on every run.
    kiv::testing::FixedClock clock { QDateTime(QDate(2007, 5, 30), QTime(9, 0)) };
    std::unique_ptr<kiv::common::AppContext> context;
    std::unique_ptr<kiv::menu::FormRegistry> registry;
    // Counts prints of all the forms together and is never reset. The savings test expects exactly
    // 1 and so has to be the first that prints; the standing-payments test compares with the count
    // taken just before its click.
    int prints = 0;
    QString printed_title;
    // What the replaced folder dialog returns. An empty string plays the part of a cancelled
    // dialog.
    QString chosen_folder;

    // Commits a preparation through its own short session, apart from the session the forms use.
    // The statement is read as Latin-1, so values travel as parameters.
    void set(const char* sql, const kiv::db::Params& params)
    {
        kiv::db::Session s = company->session(QStringLiteral("SETUP"));
        s.exec(QString::fromLatin1(sql), params);
        s.close();
    }
    // Null stands for a form the registry refused as well as for one of another class. The caller
    // names the same form twice, as type and as text, and the cast catches a mismatch.
    template <class Form> Form* open(const QString& name)
    {
        if (!registry->run(name))
            return nullptr;
        return qobject_cast<Form*>(kiv::libs::find_work_form(name));
    }
    void close_all()
    {
        // Releases and deletes instead of calling close(), so a form left in the middle of editing
        // by a failed test cannot hold up the next one.
        for (kiv::libs::BaseForm* f : kiv::libs::open_work_forms()) {
            f->release();
            delete f;
        }
        QCoreApplication::processEvents();
    }

private slots:
    void initTestCase()
    {
        // Employees 109 and 101 are put on the savings payout with 1234.50 and 999 crowns. These
        // two make up the list and the bank file that the savings test checks.
        company = std::make_unique<FixtureCompany>();
        set("update kmen set mistvyp = 'SP', konto = '2000145399/0800' where cprac = ?",
            { Value(Decimal(109)) });
        set("update kmen set mistvyp = 'SP', konto = '2400123404/2010' where cprac = ?",
            { Value(Decimal(101)) });
        set("update pvl set doplat = ? where cprac = ?",
            { Value(*Decimal::parse(u"1234.50")), Value(Decimal(109)) });
        set("update pvl set doplat = ? where cprac = ?",
            { Value(Decimal(999)), Value(Decimal(101)) });
        context = std::make_unique<kiv::common::AppContext>(port, clock);
        context->globals.gloprkiv = true;
        // This session stays open for all the tests and is the one the forms work in, while
        // preparations and checks open others.
        context->session
            = std::make_unique<kiv::db::Session>(company->session(QStringLiteral("PC1")));
        kiv::libs::set_app_context(context.get());
        registry = std::make_unique<kiv::menu::FormRegistry>(port);
        // The position of a callback decides which kind of print it receives: the first gets a
        // title, the second a text, the fourth a map of variables. All of them raise the same
        // counter and end the recorded text with the row count, so "... 2" means two rows were
        // handed over.
        kiv::payments::forms::register_payment_forms(
            *registry, [this](QWidget*, const kiv::db::ResultSet& list, const QString& title) {
                ++prints;
                printed_title = title + QStringLiteral(" ") + QString::number(list.row_count());
            },
            [this](QWidget*, const kiv::db::ResultSet& list, const QString& text) {
                ++prints;
                printed_title = text + QStringLiteral(" ") + QString::number(list.row_count());
            },
            {},
            [this](QWidget*, const kiv::db::ResultSet& list, const QVariantMap& variables) {
                ++prints;
                printed_title = variables.value(QStringLiteral("misto")).toString()
                    + QStringLiteral(" ") + QString::number(list.row_count());
            });
        // The lambda reads chosen_folder at the moment the dialog would open, so a test only has
        // to set it before calling the form's folder handler.
        kiv::payments::forms::set_folder_dialog(
            [this](QWidget*, const QString&) { return chosen_folder; });
    }
    void cleanupTestCase()
    {
        close_all();
        // The dialog function is kept outside this object and refers to it, so it is taken back
        // before the object goes.
        kiv::payments::forms::set_folder_dialog({});
        kiv::libs::set_app_context(nullptr);
        context->session.reset();
    }
    void init()
    {
        // The tests without the right clear it on the shared context, so it is granted again here.
        // The database is left as the previous test made it.
        context->globals.gloprkiv = true;
        port.reset();
    }
    void cleanup()
    {
        close_all();
        // Only unexpected boxes fail here; answers left in the queue do not. A test that relies on
        // a message therefore has to compare its text.
        QVERIFY2(port.unexpected().isEmpty(), qPrintable(port.unexpected().join(u'\n')));
    }

    void the_savings_form_writes_the_file_from_the_menu()
    {
        // Goes through the whole life of the form in one opening: list, sort, find, print,
        // settings, bank file and the change of list.
        auto* form = open<psporoziro>(QStringLiteral("psporoziro"));
        QVERIFY(form);
        QCOMPARE(form->title(), QStringLiteral("Mzdy bez trvalých srážek"));
        QCOMPARE(form->list().row_count(), 2);
        QVERIFY(form->Pgf1->widget(1)->isEnabled());

        // Sorted by the surname in the Czech order; the find takes the typed text as a value.
        port.answer(Answer::ok);
        // Nothing is sorted yet, so the find has no column to search in and says so instead of
        // asking for a text.
        form->Cmdfind1_Click();
        QCOMPARE(port.boxes().back().text, QStringLiteral("Není vybráno třídění"));
        form->Cbo1->setCurrentIndex(2);
        form->Cbo1_Valid();
        // In Czech order ě sorts beside e and therefore before o. By code point it would come
        // after o, and the two employees would change places.
        QCOMPARE(form->list().value(0, u"prijmeni").text(), QStringLiteral("Němec"));
        port.type(QStringLiteral("Nov"));
        form->Cmdfind1_Click();
        QCOMPARE(form->list().current(), 1);
        // Taken as a pattern, N* would match both rows. It is searched for as plain text, so
        // nothing is found and the current row stays 1.
        port.type(QStringLiteral("N*")).answer(Answer::ok);
        form->Cmdfind1_Click();
        QCOMPARE(port.boxes().back().text, QStringLiteral("Výraz N* nebyl nalezen"));
        QCOMPARE(form->list().current(), 1);
        // Row 1 is the last of two, so stepping forward shows a message and does not move.
        port.answer(Answer::ok);
        form->Cmdskipplus1_Click();
        QCOMPARE(port.boxes().back().text, QStringLiteral("Poslední záznam"));
        form->Cmdprint1_Click();
        QCOMPARE(prints, 1);
        QCOMPARE(printed_title, QStringLiteral("Mzdy bez trvalých srážek 2"));

        // The folder ends with a separator because the settings row is later compared with exactly
        // this text.
        const QString folder = company->dir.filePath(QStringLiteral("sporo")) + u'/';
        QVERIFY(QDir().mkpath(folder));
        chosen_folder = folder;
        form->Cmdslozka_Click();
        form->box(QStringLiteral("cpodnik"))->setText(QStringLiteral("12345"));
        form->box(QStringLiteral("podnik"))->setText(QStringLiteral("Strojírna Hradec"));
        form->box(QStringLiteral("ucet2"))->setText(QStringLiteral("2000145399"));
        form->box(QStringLiteral("pc"))->setText(QStringLiteral("3"));
        form->box(QStringLiteral("vytvoren"))->setText(QStringLiteral("30.05.2007"));
        form->box(QStringLiteral("transakce"))->setText(QStringLiteral("31.05.2007"));
        form->box(QStringLiteral("ucel"))->setText(QStringLiteral("Mzda"));
        form->box(QStringLiteral("soubor"))->setText(QStringLiteral("MZDY"));
        // The first answer confirms the writing, the second closes the notice with the finished
        // path.
        port.answer(Answer::yes).answer(Answer::ok);
        form->Cmdvytvor_Click();
        // The form adds an A to the typed name, so MZDY becomes MZDYA.
        const QString path = QDir(folder).filePath(QStringLiteral("MZDYA"));
        QCOMPARE(port.boxes().back().text,
            QStringLiteral("Soubor ") + QDir::toNativeSeparators(path)
                + QStringLiteral(" byl vytvořen "));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = file.readAll().split('\n');
        // Makes 8 pieces: two ahead of the payments, two for each of the two payments, and two
        // after them. The payments therefore start at index 2 and 4.
        QCOMPARE(lines.size(), 2 + 2 * 2 + 1 + 1);
        // In the list's order, by surname: Němec, then Novák.
        QVERIFY(lines[2].startsWith("BZ:11000000000123500070531"));
        // Amounts are in hundredths after rounding up to whole crowns: 999 becomes 99900, and
        // 1234.50 becomes 1235.00 and so 123500. The closing 070531 is the transaction date
        // 31.05.2007 as year, month and day.
        QVERIFY(lines[4].startsWith("BZ:11000000000099900070531"));

        // The settings stayed in the row for the next time.
        kiv::db::Session s = company->session(QStringLiteral("CHECK"));
        // Read through a new session, so the values must really be in the database and not just in
        // the form's memory.
        const auto stored = kiv::payments::read_infokiv(s);
        s.close();
        QCOMPARE(stored.cestasporo, folder);
        QCOMPARE(stored.podnik, QStringLiteral("Strojírna Hradec"));
        QCOMPARE(stored.transakce, QDate(2007, 5, 31));
        QCOMPARE(stored.pc, Decimal(3));

        // Each click of an option rebuilds its list, unsorted.
        form->Opg1->buttons().at(2)->click();
        QCOMPARE(form->title(), QStringLiteral("Mzdy + trvalé srážky"));
        // -1 means no sort is chosen, so after changing the list the user has to pick one again
        // before a find.
        QCOMPARE(form->Cbo1->currentIndex(), -1);
        QCOMPARE(form->list().column_index(u"doplat") >= 0, true);
        form->Opg1->buttons().at(1)->click();
        QCOMPARE(form->title(), QStringLiteral("Trvalé srážky"));

        // One form at a time.
        port.answer(Answer::ok);
        // The savings form is still open at this point, which is why the registry returns false
        // and shows its message.
        QVERIFY(!registry->run(QStringLiteral("pposta")));
        QCOMPARE(port.boxes().back().text,
            QStringLiteral("Lze spustit jen jeden formulář na obrazovku"));
    }

    void without_the_right_the_savings_settings_are_locked()
    {
        context->globals.gloprkiv = false;
        auto* form = open<psporoziro>(QStringLiteral("psporoziro"));
        QVERIFY(form);
        // The whole settings page is disabled at once, not box by box.
        QVERIFY(!form->Pgf1->widget(1)->isEnabled());
        QCOMPARE(form->list().row_count(), 2); // the list stays available
        port.answer(Answer::ok);
        // Called directly, since the page that leads to it is locked. The handler has to refuse on
        // its own as well.
        form->Cmdvytvor_Click();
        QVERIFY(port.boxes().back().text.contains(QStringLiteral("nemáte oprávnění")));
    }

    void the_postal_form_stores_its_folder_and_exports()
    {
        const QString folder = company->dir.filePath(QStringLiteral("posta")) + u'/';
        QVERIFY(QDir().mkpath(folder));
        // The export refills an existing table, so one without records is laid out first. Each
        // field gives its name, type, length and decimal places.
        QVERIFY(kiv::dbf::write_file(folder + QStringLiteral("rucdata.dbf"),
            { { "TTYP", 'C', 1, 0 }, { "TNAZEV", 'C', 40, 0 }, { "TULICE", 'C', 30, 0 },
                { "TPOPISNE", 'C', 10, 0 }, { "TOBEC", 'C', 30, 0 }, { "TPSC", 'C', 5, 0 },
                { "TZPRAVA", 'C', 30, 0 }, { "TSAZBA", 'N', 5, 0 }, { "PCASTKA", 'N', 10, 2 } },
            {}));
        set("update pvl set doplat = ? where cprac = ?",
            { Value(Decimal(3000)), Value(Decimal(105)) });
        auto* form = open<pposta>(QStringLiteral("pposta"));
        QVERIFY(form);
        QVERIFY(!form->Chkprijemce->isChecked());
        chosen_folder = folder;
        form->Cmdslozka_Click();
        QCOMPARE(form->Txtcesta->text(), folder);
        // The tooltip follows the folder just chosen, so the user sees where the export will go.
        QCOMPARE(form->Cmdexport->toolTip(),
            QStringLiteral("Vyexportuje data do ") + folder + QStringLiteral("rucdata.dbf"));
        // With this checked the fee is taken from the amount sent: 3000 crowns less the rate of 22
        // gives the 2978.00 expected in the table.
        form->Chkprijemce->setChecked(true);
        // Queued in the order the form asks: the confirmation, the message text for the orders,
        // and the closing notice.
        port.answer(Answer::yes).type(QStringLiteral("Mzda")).answer(Answer::ok);
        form->Cmdexport_Click();
        QCOMPARE(port.boxes().back().text, QStringLiteral("Data vyexpertována"));
        const auto table = kiv::testing::DbfBytes::read(folder + QStringLiteral("rucdata.dbf"));
        QVERIFY(table);
        QCOMPARE(table->record_count, 1);
        QCOMPARE(table->text(0, "TNAZEV"), QStringLiteral("Karel Procházka"));
        QCOMPARE(table->text(0, "PCASTKA"), QStringLiteral("2978.00"));
        QCOMPARE(table->text(0, "TSAZBA"), QStringLiteral("22"));
        kiv::db::Session s = company->session(QStringLiteral("CHECK"));
        QCOMPARE(kiv::payments::read_infokiv(s).cestaposta, folder);
        s.close();

        // A cancelled folder dialog stores an empty folder.
        chosen_folder.clear();
        form->Cmdslozka_Click();
        QCOMPARE(form->Txtcesta->text(), QString());
    }

    void without_the_right_the_postal_form_writes_nothing()
    {
        context->globals.gloprkiv = false;
        auto* form = open<pposta>(QStringLiteral("pposta"));
        QVERIFY(form);
        QVERIFY(!form->Cmdexport->isEnabled());
        // The folder is part of the stored settings, so choosing it needs the right just as the
        // export does.
        QVERIFY(!form->Cmdslozka->isEnabled());
        port.answer(Answer::ok);
        form->Cmdexport_Click();
        QVERIFY(port.boxes().back().text.contains(QStringLiteral("nemáte oprávnění")));
    }

    void the_transfer_orders_append_the_range_from_the_menu()
    {
        // Gives three more employees a bank account, so the transfer list has several rows and a
        // range can be chosen from it.
        for (int cprac : { 102, 103, 107 })
            set("update kmen set konto = ?, ucetj = ?, konsym = '' where cprac = ?",
                { Value(QStringLiteral("19-2000145399/0800")), Value(QStringLiteral("01")),
                    Value(Decimal(cprac)) });
        QTemporaryDir folder;
        const QString table = folder.filePath(QStringLiteral("zqprev.dbf"));
        // Lays out the table the transfer orders are appended to. Text fields share one width;
        // numbers, dates and the logical field get their own types because the checks below read
        // them back by type.
        QList<kiv::dbf::Field> fields;
        for (const char* name : { "UCETJ", "FAKTURA", "FORMAUH", "UCETODES", "UCETB", "KONST",
                 "SPECIF", "JMENO", "MESTO", "ULICE", "POZNAMKA" })
            fields.append({ QString::fromLatin1(name), 'C', 30, 0 });
        fields.append({ QStringLiteral("BANKA"), 'C', 4, 0 });
        fields.append({ QStringLiteral("PSC"), 'C', 5, 0 });
        fields.append({ QStringLiteral("MENA"), 'C', 3, 0 });
        fields.append({ QStringLiteral("CISLO"), 'N', 6, 0 });
        fields.append({ QStringLiteral("CELKEM"), 'N', 12, 2 });
        fields.append({ QStringLiteral("ZAPLACENKC"), 'N', 12, 2 });
        fields.append({ QStringLiteral("VYSTAVENI"), 'D', 8, 0 });
        fields.append({ QStringLiteral("SPLATNO"), 'D', 8, 0 });
        fields.append({ QStringLiteral("OZNACENO"), 'L', 1, 0 });
        // Starts without records, so the record count after the send is the number of rows the
        // send wrote.
        QVERIFY(kiv::dbf::write_file(table, fields, {}));

        auto* form = open<pprprikaz>(QStringLiteral("pprprikaz"));
        QVERIFY(form);
        QCOMPARE(form->text(), QStringLiteral("Mzdy bez trvalých srážek"));
        // The count depends on the fixture's employees, so it is taken from the list and compared
        // later instead of being written down here.
        const int rows = form->list().row_count();
        QVERIFY(rows > 0);
        QVERIFY(form->Pgf1->widget(1)->isEnabled());
        QCOMPARE(form->box(QStringLiteral("ks"))->text(), QStringLiteral("0308"));

        form->Cmdprint1_Click();
        QCOMPARE(printed_title, QStringLiteral("Mzdy bez trvalých srážek %1").arg(rows));

        chosen_folder = folder.path() + u'/';
        // The handler is told which setting to fill, here the folder of the transfer table, so the
        // same code can serve more than one path.
        form->Cmdslozka_Click(QStringLiteral("cestazq"));
        form->box(QStringLiteral("zqucetodes"))->setText(QStringLiteral("19-2000145399/0800"));
        form->Pgf1->setCurrentIndex(1);
        // Once the page is shown, the "from" combo offers one entry for each row of the list.
        QCOMPARE(form->Cbood->count(), rows);
        // The range is required.
        port.answer(Answer::ok);
        form->Cmdvytvor_Click();
        QCOMPARE(port.boxes().back().text, QStringLiteral("Není vybráno od pracovníka "));
        // Qt emits activated only when a user picks an item, so it is sent by hand. Entries 0 to
        // rows - 1 take in the whole list, which is why all the rows are expected in the file.
        emit form->Cbood->activated(0);
        emit form->Cbodo->activated(rows - 1);
        port.answer(Answer::yes).answer(Answer::ok);
        form->Cmdvytvor_Click();
        QCOMPARE(port.boxes().back().text,
            QStringLiteral("Data byla přenesena, zapsáno řádků: %1").arg(rows));
        const auto bytes = kiv::testing::DbfBytes::read(table);
        QVERIFY(bytes);
        QCOMPARE(bytes->records.size(), rows);
        QCOMPARE(bytes->text(0, QStringLiteral("CISLO")), QStringLiteral("1"));
        QCOMPARE(bytes->text(0, QStringLiteral("POZNAMKA")), QStringLiteral("mzda"));
        // A DBF date is stored as eight digits, year first; this one is the day of the fixed
        // clock.
        QCOMPARE(bytes->text(0, QStringLiteral("SPLATNO")), QStringLiteral("20070530"));
        // The list keeps the constant symbol the send filled in.
        QCOMPARE(form->list().value(0, u"konst").text(), QStringLiteral("0308"));
        // The form is closed before the check, so the row shows what remains stored once it is
        // gone.
        form->close();
        kiv::db::Session s = company->session(QStringLiteral("SETUP"));
        QCOMPARE(kiv::payments::read_infokiv(s).zqucetodes, QStringLiteral("19-2000145399/0800"));
    }

    void without_the_right_the_transfer_page_is_locked()
    {
        context->globals.gloprkiv = false;
        auto* form = open<pprprikaz>(QStringLiteral("pprprikaz"));
        QVERIFY(form);
        QVERIFY(!form->Pgf1->widget(1)->isEnabled());
        // Without the right only the page that sends is locked; the list can still be printed.
        QVERIFY(form->Cmdprint1->isEnabled());
    }

    void the_standing_payments_are_kept_filled_and_sent()
    {
        set("delete from stalpla", {});
        QTemporaryDir folder;
        // Has the same fields as the table in the transfer test, with text fields 40 wide instead
        // of 30.
        QList<kiv::dbf::Field> fields;
        for (const char* name : { "UCETJ", "FAKTURA", "FORMAUH", "UCETODES", "UCETB", "KONST",
                 "SPECIF", "JMENO", "MESTO", "ULICE", "POZNAMKA" })
            fields.append({ QString::fromLatin1(name), 'C', 40, 0 });
        fields.append({ QStringLiteral("BANKA"), 'C', 4, 0 });
        fields.append({ QStringLiteral("PSC"), 'C', 5, 0 });
        fields.append({ QStringLiteral("MENA"), 'C', 3, 0 });
        fields.append({ QStringLiteral("CISLO"), 'N', 6, 0 });
        fields.append({ QStringLiteral("CELKEM"), 'N', 12, 2 });
        fields.append({ QStringLiteral("ZAPLACENKC"), 'N', 12, 2 });
        fields.append({ QStringLiteral("VYSTAVENI"), 'D', 8, 0 });
        fields.append({ QStringLiteral("SPLATNO"), 'D', 8, 0 });
        fields.append({ QStringLiteral("OZNACENO"), 'L', 1, 0 });
        const QString table = folder.filePath(QStringLiteral("zqprev.dbf"));
        QVERIFY(kiv::dbf::write_file(table, fields, {}));
        {
            // The target folder and the sender's account are stored before the form is opened, by
            // handing over the row as it was read together with its changed copy. The inner block
            // ends this session before the form starts its work.
            kiv::db::Session s = company->session(QStringLiteral("SETUP"));
            const auto shown = kiv::payments::read_infokiv(s);
            auto edited = shown;
            edited.cestazq = folder.path() + u'/';
            edited.zqucetodes = QStringLiteral("19-2000145399/0800");
            QVERIFY(kiv::payments::write_infokiv(s, shown, edited, true).ok);
        }

        auto* form = open<stalplatby>(QStringLiteral("stalplatby"));
        QVERIFY(form);
        QCOMPARE(form->list().row_count(), 0);
        // The list is empty, so printing answers with a message and no print callback runs.
        port.answer(Answer::ok);
        form->Cmdtiskpp_Click();
        QCOMPARE(port.boxes().back().text, QStringLiteral("Není co tisknout "));
        form->Cmdnew1_Click();
        QVERIFY(form->editing());
        form->box(QStringLiteral("ucet"))->setText(QStringLiteral("2000145399/0800"));
        form->box(QStringLiteral("text"))->setText(QStringLiteral("Finanční úřad"));
        form->box(QStringLiteral("kod"))->setText(QStringLiteral("A"));
        // Starting from 0 makes the later filling visible, since any other amount in the row must
        // come from it.
        form->box(QStringLiteral("castka"))->setText(QStringLiteral("0"));
        // The first answer agrees to the save, the second closes the notice that it was done.
        port.answer(Answer::yes).answer(Answer::ok);
        form->Cmdsave_Click();
        QVERIFY(!form->editing());
        QCOMPARE(port.boxes().back().text, QStringLiteral("Záznam uložen"));
        QCOMPARE(form->list().row_count(), 1);

        // Naplnit gives the tax advance to the row of kind A.
        port.answer(Answer::yes).answer(Answer::yes);
        form->Cmdnaplnit_Click();
        // The advance comes from the fixture's wages, so the test asks only that the amount is no
        // longer 0.
        QVERIFY(form->list().value(0, u"castka").number() != Decimal(0));

        // The send first asks for a text and then reports how many rows it wrote. Only one
        // standing payment exists, so it writes one.
        port.type(QStringLiteral("01")).answer(Answer::ok);
        form->Cmdprikaz_Click();
        QCOMPARE(port.boxes().back().text, QStringLiteral("Data byla přenesena, zapsáno řádků: 1"));
        const auto bytes = kiv::testing::DbfBytes::read(table);
        QCOMPARE(bytes->records.size(), 1);
        QCOMPARE(bytes->text(0, QStringLiteral("JMENO")), QStringLiteral("Finanční úřad"));

        // " Tisk" shows the payment-order window; its Print hands the row and its values over.
        context->session->exec(QStringLiteral("update minfo set ucet = ? where klic = ?"),
            { Value(QStringLiteral("123456789/0100")), Value(QStringLiteral("VO")) });
        form->Cmdtisk->click();
        QVERIFY(form->Frmprikaz->isVisible());
        QCOMPARE(form->Frmprikaz->windowTitle(), QStringLiteral("Tisk převodního příkazu"));
        form->Txtmisto->setText(QStringLiteral("Brno"));
        // Earlier tests have already printed, so only the difference made by this one click is
        // compared.
        const int before = prints;
        form->Cmdtiskprikaz->click();
        QCOMPARE(prints, before + 1);
        QCOMPARE(printed_title, QStringLiteral("Brno 1"));
        // Printing leaves the window open for another print; only its own closing button hides it.
        QVERIFY(form->Frmprikaz->isVisible());
        form->Cmdzavrit->click();
        QVERIFY(!form->Frmprikaz->isVisible());

        // Excluded, it is not sent again.
        port.answer(Answer::yes);
        form->Cmdvyjmout_Click();
        // The same button now offers the way back, so its caption shows whether the current row is
        // excluded.
        QCOMPARE(form->Cmdvyjmout->text(), QStringLiteral("Vrátit"));
        // No text and no answer is queued here, so a question or message from the send would count
        // as unexpected and fail the cleanup.
        form->Cmdprikaz_Click();
        QCOMPARE(kiv::testing::DbfBytes::read(table)->records.size(), 1);
    }

    void without_the_right_the_standing_payments_are_read_only()
    {
        context->globals.gloprkiv = false;
        auto* form = open<stalplatby>(QStringLiteral("stalplatby"));
        QVERIFY(form);
        QVERIFY(!form->Cmdnew1->isEnabled());
        QVERIFY(!form->Cmdnaplnit->isEnabled());
        QVERIFY(!form->Cmdprikaz->isEnabled());
        // A handler called anyway changes nothing.
        port.answer(Answer::ok);
        form->Cmdprikaz_Click();
        // Two handlers are called with one answer queued, so they may raise one box between them.
        form->Cmdnew1_Click();
        QVERIFY(!form->editing());
    }

    // Last, since the savings form stores what it is given as a box is left.
    void a_failing_account_is_kept_with_a_warning_data()
    {
        // Each row names a form, the box to type in, the box to move to afterwards, the text, and
        // the warning expected. An empty warning means the account passes.
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("next");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("warning");
        // The first line is the same in each warning and repeats the text as typed; a second line
        // then says which part of the account failed.
        const QString lead = QStringLiteral("Číslo účtu %1 neodpovídá pravidlům bankovního účtu.\n");
        QTest::newRow("standing payment")
            << "stalplatby" << "ucet" << "text" << "2000145398/0800"
            << lead.arg("2000145398/0800") + "Chybné číslo  účtu! 2000145398";
        // A number passes when its digits, weighted from the right by 1, 2, 4, 8, 5, 10, 9, 7, 3
        // and 6, add up to a multiple of 11. 2000145399 gives 121 and passes; ending in 8 it gives
        // 120 and fails.
        QTest::newRow("standing payment passing")
            << "stalplatby" << "ucet" << "text" << "2000145399/0800" << "";
        // The prefix is tested by itself with the same weights: 19 gives 9 + 2 = 11 and passes, 18
        // gives 8 + 2 = 10 and fails although the number after it is right.
        QTest::newRow("sender of the transfer orders")
            << "pprprikaz" << "zqucetodes" << "ks" << "18-2000145399/0800"
            << lead.arg("18-2000145399/0800") + "Chybné číslo předčíslí účtu! 18-2000145399";
        // The savings form keeps prefix and number in two boxes, so each is checked alone and its
        // warning shows only that part.
        QTest::newRow("savings prefix") << "psporoziro" << "ucet1" << "podnik" << "18"
                                        << lead.arg("18") + "Chybné číslo předčíslí účtu! 18";
        QTest::newRow("savings number")
            << "psporoziro" << "ucet2" << "podnik" << "2000145398"
            << lead.arg("2000145398") + "Chybné číslo  účtu! 2000145398";
    }
    void a_failing_account_is_kept_with_a_warning()
    {
        QFETCH(QString, form);
        QFETCH(QString, field);
        QFETCH(QString, next);
        QFETCH(QString, typed);
        QFETCH(QString, warning);
        QVERIFY(registry->run(form));
        kiv::libs::BaseForm* shown = kiv::libs::find_work_form(form);
        QVERIFY(shown);
        // The account box of a standing payment can be filled only while a row is being edited, so
        // a new one is begun first. The other two forms need no such step.
        if (auto* standing = qobject_cast<stalplatby*>(shown))
            standing->Cmdnew1_Click();
        shown->findChild<QTabWidget*>()->setCurrentIndex(1);
        // Qt sends focus events only within an active window. Without the activation, leaving the
        // box would not be noticed and the check would not run.
        QApplication::setActiveWindow(shown);
        QVERIFY(QTest::qWaitForWindowActive(shown));
        auto* box = shown->findChild<QLineEdit*>(field);
        QVERIFY(box);
        box->setFocus(Qt::TabFocusReason);
        box->selectAll();
        QTest::keyClicks(box, typed);
        // An answer is queued only when a box is due, so a passing account that raised one would
        // be caught.
        if (!warning.isEmpty())
            port.answer(Answer::ok);
        // Moving the focus away is what sets off the check, in the same way as the Tab key does
        // for a user.
        shown->findChild<QLineEdit*>(next)->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        QStringList texts;
        for (const auto& b : port.boxes())
            texts << b.text;
        // The whole list of boxes is compared, so a repeated warning fails just as a missing one
        // does.
        QCOMPARE(texts, warning.isEmpty() ? QStringList() : QStringList { warning });
        // The check warns but does not correct: the box keeps exactly what was typed.
        QCOMPARE(box->text(), typed);
    }
};

QTEST_MAIN(TstPaymentForms)
#include "tst_payment_forms.moc"
