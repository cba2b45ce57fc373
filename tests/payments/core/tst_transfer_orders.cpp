// The transfer-order table `zqprev.dbf`: its numbering per accounting unit, the writer's
// refusals, the read-back of appended rows, the send of the transfer orders and of the
// standing payments, and two processes numbering one unit at the same time.
#include "calculation/core/tables.h"
#include "inputs/core/tables.h"
#include "payments/core/infokiv.h"
#include "personnel/core/personnel_tables.h"
#include "payments/core/postal_fee.h"
#include "payments/core/standing_payments.h"
#include "payments/core/standing_transfer.h"
#include "payments/core/transfer_order_table.h"
#include "payments/core/transfer_orders.h"
#include "platform/dbf/dbf_file.h"
#include "platform/report/report.h"
#include "platform/report/result_set_source.h"
#include "tests/support/dbf_bytes.h"
#include "tests/support/fixture_company.h"
#include "tests/support/scripted_message_port.h"

#include <QProcess>
#include <QSet>
#include <QtTest>

using namespace kiv;
using namespace kiv::payments;
using common::MessageAnswer;
using common::MessageIcon;
using decimal::Decimal;
using kiv::db::Value;

namespace {

const QDate today(2007, 5, 20);

// The order of the fields matters to the helper below, which fills the rows by position: number
// first, unit second.
QList<dbf::Field> zqprev_structure(int banka_width = 4)
{
    return {
        { "CISLO", 'N', 6, 0 },
        { "UCETJ", 'C', 10, 0 },
        { "FAKTURA", 'C', 10, 0 },
        { "FORMAUH", 'C', 5, 0 },
        { "UCETODES", 'C', 30, 0 },
        { "UCETB", 'C', 17, 0 },
        { "BANKA", 'C', banka_width, 0 },
        { "KONST", 'C', 4, 0 },
        { "SPECIF", 'C', 10, 0 },
        { "CELKEM", 'N', 12, 2 },
        { "JMENO", 'C', 40, 0 },
        { "PSC", 'C', 5, 0 },
        { "MESTO", 'C', 30, 0 },
        { "ULICE", 'C', 30, 0 },
        { "VYSTAVENI", 'D', 8, 0 },
        { "SPLATNO", 'D', 8, 0 },
        { "POZNAMKA", 'C', 40, 0 },
        { "MENA", 'C', 3, 0 },
        { "OZNACENO", 'L', 1, 0 },
        { "ZAPLACENKC", 'N', 12, 2 },
        { "UHRAZENO", 'C', 1, 0 }, // a field of the outside program's own
    };
}

// Rows of (unit, number) in storage order, the other fields empty.
QList<QStringList> numbered(const QList<std::pair<QString, int>>& rows)
{
    QList<QStringList> out;
    for (const auto& [unit, n] : rows) {
        // One text for each of the 21 fields of the structure above. A field added there needs
        // this number raised too.
        QStringList r(21);
        r[0] = QString::number(n);
        r[1] = unit;
        out.append(r);
    }
    return out;
}

// Marks a stored row deleted, as the outside program does.
void mark_deleted(const QString& path, int row)
{
    // In a DBF header bytes 8 and 9 hold the length of the header and bytes 10 and 11 the length
    // of a record, low byte first. The first byte of a record is its deletion mark, "*" for
    // deleted. Rows count from 0: the fields above add up to 286 bytes, so with the mark a record
    // has 287, and row 1 begins 287 bytes after row 0.
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadWrite));
    const QByteArray head = f.read(12);
    // The casts keep a byte of 0x80 or more from being widened to a negative number, which would
    // spoil the joined length.
    const int header = uchar(head[8]) | uchar(head[9]) << 8;
    const int record = uchar(head[10]) | uchar(head[11]) << 8;
    QVERIFY(f.seek(header + qint64(row) * record));
    f.write("*", 1);
}

// A complete order that the writer accepts, so a test changes just the field it is about. An empty
// konto stands for the default account with a prefix, not for an order without an account.
TransferOrder order(const QString& unit, const QString& name, const QString& konto = {})
{
    TransferOrder o;
    o.ucetj = unit;
    o.faktura = QStringLiteral("123");
    o.ucetodes = QStringLiteral("19-2000145399/0800");
    o.konto = konto.isEmpty() ? QStringLiteral("19-2000145399/0800") : konto;
    o.konst = QStringLiteral("0308");
    // 1234550 with two decimal places is 12345.50, an amount with hellers so that the written
    // decimals can be seen.
    o.celkem = Decimal::from_scaled(1234550, 2);
    o.jmeno = name;
    o.psc = QStringLiteral("50002");
    o.vystaveni = today;
    o.splatno = today;
    o.poznamka = QStringLiteral("mzda");
    o.label = name;
    return o;
}

// Runs in a child process started by the test of two processes numbering one unit. It shares no
// memory with the parent and so has to build the catalogue and open the data file by itself; the
// two meet only in the files on disc.
int peer(const QStringList& args)
{
    // data file, folder, unit, count
    db::Catalog catalog;
    db::ContainerDecl kiv(QStringLiteral("kiv"), 1);
    personnel::add_personnel_tables(kiv);
    calculation::add_calculation_tables(kiv);
    inputs::add_input_tables(kiv);
    add_payment_tables(kiv);
    catalog.add(kiv);
    db::SessionOptions o;
    // The options keep a pointer to the catalogue, so it must outlive the session. Being declared
    // first, it is destroyed last.
    o.catalog = &catalog;
    o.computer = o.user = QStringLiteral("PEER");
    // 100 tries 20 ms apart allow about two seconds for a lock held by the other process, so the
    // one that comes second waits instead of failing.
    o.lock_retries = 100;
    o.lock_retry_delay_ms = 20;
    o.busy_timeout_ms = 5000;
    db::Session s(db::Location::data_set(args[0], {}), o);
    QList<TransferOrder> orders;
    for (int i = 0; i < args[3].toInt(); ++i)
        orders.append(order(args[2], QStringLiteral("Peer %1").arg(i)));
    TransferSendInfo info;
    info.obdobi = QStringLiteral("052007");
    info.when = today;
    const TransferAppend a = append_transfer_orders(s, args[1], orders, info);
    if (!a.ok)
        fprintf(stderr, "%s\n", qPrintable(a.message));
    // The exit code is all the parent looks at for success, so an append of fewer rows than asked
    // for also counts as a failure. The message goes to the error output, which the parent prints.
    return a.ok && a.appended == args[3].toInt() ? 0 : 1;
}

} // namespace

// The company's database is shared and keeps what the tests write, while the outside table is
// written anew by each test that needs it. Qt runs the slots in the order they are declared, and
// appended_rows_read_back expects an empty zqodesl, so a test that sends anything must come after
// it or clear that table.
class TestTransferOrders : public QObject
{
    Q_OBJECT

    std::unique_ptr<testing::FixtureCompany> company;
    // Stands for the folder of the outside program, apart from the company's own data, and is
    // deleted together with the test object.
    QTemporaryDir outside;

    QString table_path() const { return outside.filePath(QStringLiteral("zqprev.dbf")); }
    // Replaces the table, so no row of an earlier test is left. QVERIFY inside a helper leaves
    // just the helper: the failure is recorded, but the calling test goes on.
    void fresh_table(const QList<QStringList>& rows = {}, int banka_width = 4)
    {
        QString error;
        QVERIFY2(dbf::write_file(table_path(), zqprev_structure(banka_width), rows, &error),
            qPrintable(error));
    }
    // Reads the settings right before writing, so the edited copy differs in no more than these
    // two fields and other stored settings are kept.
    void set_settings(db::Session& s, const QString& cestazq, const QString& ucetodes)
    {
        const PaymentSettings shown = read_infokiv(s);
        PaymentSettings edited = shown;
        edited.cestazq = cestazq;
        edited.zqucetodes = ucetodes;
        QVERIFY(write_infokiv(s, shown, edited, true).ok);
    }
    // Input that passes the checks, with a range from 100 to 199 that takes in the employees the
    // tests use. The constant symbol keeps the default of the structure, which is not empty, since
    // one case has to clear it.
    TransferSendInput input()
    {
        TransferSendInput in;
        in.splatno = today;
        in.today = today;
        in.odcprac = 100;
        in.docprac = 199;
        in.zqucetodes = QStringLiteral("19-2000145399/0800");
        in.cestazq = outside.path() + u'/';
        in.vyub = QStringLiteral("052007");
        return in;
    }

private slots:
    void initTestCase() { company = std::make_unique<testing::FixtureCompany>(); }

    // Each row gives the stored table, the positions of rows to mark deleted, the unit asked for
    // and the number it must get next.
    void numbering_data()
    {
        QTest::addColumn<QList<QStringList>>("rows");
        QTest::addColumn<QList<int>>("deleted");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<long long>("next");
        // The 99 belongs to unit 02 and must not count: numbers run separately for each unit.
        QTest::newRow("41 gives 42") << numbered({ { "01", 40 }, { "01", 41 }, { "02", 99 } })
                                     << QList<int> {} << "01" << 42LL;
        QTest::newRow("a unit without rows starts at 1")
            << numbered({ { "01", 5 } }) << QList<int> {} << "03" << 1LL;
        // The highest number decides, not the last one stored, so the smaller 7 at the end must
        // not lead to 8.
        QTest::newRow("12 then 7 gives 13")
            << numbered({ { "01", 12 }, { "01", 7 } }) << QList<int> {} << "01" << 13LL;
        // Position 1 is the row with number 4. Its number was already given out, so the next one
        // is 5 although just 3 is left undeleted.
        QTest::newRow("deleted rows keep their numbers")
            << numbered({ { "01", 3 }, { "01", 4 } }) << QList<int> { 1 } << "01" << 5LL;
        // The blank stands in front in the table and behind in the question, so both sides have to
        // be trimmed to match.
        QTest::newRow("units compared trimmed")
            << numbered({ { " 7", 2 } }) << QList<int> {} << "7 " << 3LL;
        // An empty unit has a sequence of its own and does not mean all units, which would give 21
        // here.
        QTest::newRow("the empty unit is a unit")
            << numbered({ { "", 8 }, { "01", 20 } }) << QList<int> {} << "" << 9LL;
    }
    void numbering()
    {
        QFETCH(QList<QStringList>, rows);
        QFETCH(QList<int>, deleted);
        QFETCH(QString, unit);
        QFETCH(long long, next);
        fresh_table(rows);
        for (int r : deleted)
            mark_deleted(table_path(), r);
        QString error;
        // The deleted rows have to reach next_number along with the others. Without them the table
        // with 3 and a deleted 4 would give 4 a second time.
        const auto t = dbf::read_file(table_path(), &error, true);
        QVERIFY2(t, qPrintable(error));
        QCOMPARE(next_number(*t, unit), next);
    }

    void appended_rows_read_back()
    {
        fresh_table(numbered({ { "01", 41 } }));
        db::Session s = company->session();
        // The second account has a bank code of five digits against a field of four. The first
        // order is valid, which shows whether a refusal holds for the whole batch.
        QList<TransferOrder> orders
            = { order("01", "Svobodová Marie"), order("02", "Dvořák Petr", "2400123456/20101") };
        orders[1].celkem = Decimal(5000);
        orders[1].psc.clear();
        TransferSendInfo info { TransferSource::wages, "052007", 100, 199, today };
        // A bank code longer than its field is refused naming the payment, nothing written.
        TransferAppend a = append_transfer_orders(s, outside.path(), orders, info);
        QVERIFY(!a.ok);
        QVERIFY2(a.message.contains("Dvořák Petr") && a.message.contains("BANKA"),
            qPrintable(a.message));
        // The valid first order isn't written either: the refusal comes before anything is
        // changed, both in the outside table and in our own zqodesl.
        QCOMPARE(dbf::read_file(table_path())->rows.size(), 1);
        QCOMPARE(s.scalar("select count(*) from zqodesl").integer(), 0);

        // With the bank code put right the same batch goes through, so the code was the sole
        // reason for the refusal.
        orders[1].konto = QStringLiteral("2400123456/2010");
        a = append_transfer_orders(s, outside.path(), orders, info);
        QVERIFY2(a.ok, qPrintable(a.message));
        QCOMPARE(a.appended, 2);
        // The file is read by the tests' own reader of raw bytes, so an error made alike by the
        // program's writer and reader can't hide.
        const testing::DbfBytes bytes = *testing::DbfBytes::read(table_path());
        QCOMPARE(bytes.records.size(), 3);
        // Unit 01 goes on from 41 to 42, while 02 has no rows yet and starts at 1, both within one
        // append.
        QCOMPARE(bytes.text(1, "CISLO"), QString("42"));
        // The account is split at the slash: the part in front, prefix included, goes to UCETB and
        // the bank code to BANKA.
        QCOMPARE(bytes.text(1, "UCETB"), QString("19-2000145399"));
        QCOMPARE(bytes.text(1, "BANKA"), QString("0800"));
        QCOMPARE(bytes.text(1, "CELKEM"), QString("12345.50"));
        QCOMPARE(bytes.text(1, "ZAPLACENKC"), QString("12345.50"));
        QCOMPARE(bytes.text(1, "MENA"), QString("Kč"));
        QCOMPARE(bytes.text(1, "OZNACENO"), QString("T"));
        QCOMPARE(bytes.text(1, "SPLATNO"), QString("20070520"));
        QCOMPARE(bytes.text(1, "JMENO"), QString("Svobodová Marie"));
        QCOMPARE(bytes.text(2, "CISLO"), QString("1"));
        QCOMPARE(bytes.text(2, "UCETJ"), QString("02"));
        QCOMPARE(bytes.text(2, "CELKEM"), QString("5000.00"));
        // The outside program's own field isn't known to the order, so it must come out blank and
        // leave the fields around it in place.
        QCOMPARE(bytes.text(2, "UHRAZENO"), QString());
        // Our own reader agrees.
        const auto t = dbf::read_file(table_path());
        QCOMPARE(t->value(2, u"BANKA"), QString("2010"));
        QCOMPARE(s.scalar("select count(*) from zqodesl").integer(), 2);
        // cislodo holds the number given to the unit's order, 42, which ties our record to the row
        // in the outside table.
        QCOMPARE(s.scalar("select cislodo from zqodesl where ucetj = '01'").integer(), 42);
    }

    void missing_table_or_folder()
    {
        db::Session s = company->session();
        TransferSendInfo info { TransferSource::wages, "052007", 1, 2, today };
        const QList<TransferOrder> one { order("01", "A") };
        TransferAppend a = append_transfer_orders(s, QString(), one, info);
        // The three faults are told apart by their texts: no path set, a folder that does not
        // exist, and a folder without the table.
        QVERIFY(!a.ok && a.message.contains("Není zadána cesta"));
        a = append_transfer_orders(s, outside.filePath("nowhere"), one, info);
        QVERIFY(!a.ok && a.message.contains("neexistuje"));
        // The missing folder must not be created on the way, and in the next case no new table may
        // appear in the empty one: the table belongs to the outside program.
        QVERIFY(!QFileInfo::exists(outside.filePath("nowhere")));
        QTemporaryDir empty;
        a = append_transfer_orders(s, empty.path(), one, info);
        QVERIFY(!a.ok && a.message.contains("nelze otevřít"));
        QVERIFY(QDir(empty.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
        // A folder without its closing separator is joined by the path rules.
        QCOMPARE(zqprev_path("C:/platby"), QString("C:/platby/zqprev.dbf"));
        QCOMPARE(zqprev_path("C:/platby/"), QString("C:/platby/zqprev.dbf"));
    }

    void transfer_list_and_send()
    {
        fresh_table(numbered({ { "", 7 } }));
        db::Session s = company->session();
        // These employees get a valid account and a unit, and the standing deductions below a
        // valid account as well, since one faulty account would stop the whole send.
        for (int cprac : { 102, 103, 107 })
            s.exec("update kmen set konto = ?, ucetj = ? where cprac = ?",
                { Value("19-2000145399/0800"), Value("U1"), Value(Decimal(cprac)) });
        s.exec("update ptrv set cisuc = ? where prizn = ?", { Value("2000145399/0800"), Value("A") });
        std::vector<TransferRow> list
            = transfer_list(s, TransferChoice::both, QStringLiteral("052007"));
        QVERIFY(!list.empty());
        int wages = 0;
        // Rows with r_cislo filled are counted as wages here. At least one is required, so the
        // send isn't tested on deductions alone.
        for (const TransferRow& r : list)
            wages += r.r_cislo.isEmpty() ? 0 : 1;
        QVERIFY(wages >= 1);

        testing::ScriptedMessagePort port;
        port.answer(MessageAnswer::yes).answer(MessageAnswer::ok); // Opravdu poslat, done
        const TransferSendResult sent = send_transfer_orders(s, list, input(), port, true);
        QVERIFY2(port.unexpected().isEmpty(), qPrintable(port.unexpected().join("; ")));
        QVERIFY(sent.sent);
        QVERIFY(sent.appended > 0);
        QCOMPARE(port.boxes().back().text,
            QString("Data byla přenesena, zapsáno řádků: %1").arg(sent.appended));
        // One row was there before, so the table must have grown by exactly the number of rows
        // reported.
        QCOMPARE(dbf::read_file(table_path())->rows.size(), 1 + sent.appended);

        // A second send of the period and unit asks first; No is the default and sends nothing.
        port.reset();
        // Yes confirms the send, No answers the warning that the period was already sent. The same
        // list and input are used again, so what was recorded by the first send is what brings up
        // the warning.
        port.answer(MessageAnswer::yes).answer(MessageAnswer::no);
        QVERIFY(!send_transfer_orders(s, list, input(), port, true).sent);
        QVERIFY(port.unexpected().isEmpty());
        QVERIFY(port.boxes().back().text.contains("již bylo do převodního příkazu posláno"));
        QCOMPARE(port.boxes().back().default_button, 2);
        QCOMPARE(dbf::read_file(table_path())->rows.size(), 1 + sent.appended);

        // Without the right nothing is sent.
        port.reset();
        port.answer(MessageAnswer::ok);
        QVERIFY(!send_transfer_orders(s, list, input(), port, false).sent);
        // A single box: the right is checked before the question whether to send.
        QCOMPARE(port.boxes().size(), std::size_t(1));
    }

    void the_list_prints_on_its_layout()
    {
        db::Session s = company->session();
        const db::ResultSet list
            = transfer_result_set(transfer_list(s, TransferChoice::both, "052007"));
        QVERIFY(list.row_count() > 0);
        report::ResultSetSource source(list);
        // Set as for the screen's own print, although this list must have rows, which is checked
        // just before.
        source.set_prints_when_empty(true);
        const auto rendered = report::render_report(QStringLiteral(KIV_REPORTS_DIR),
            QStringLiteral("pprikaz"), source,
            { { QStringLiteral("text"), choice_text(TransferChoice::both) },
                { QStringLiteral("gloprmajitel"), company->company_name() } });
        QVERIFY2(rendered.ok(), qPrintable(rendered.message));
        QStringList texts;
        for (const auto& t : rendered.document.pages.front().texts)
            texts.append(t.text);
        QVERIFY(texts.contains(QStringLiteral("Mzdy + trvalé srážky")));
        QVERIFY(texts.contains(list.value(0, u"prijmeni").text()));
    }

    void send_checks_data()
    {
        // what selects the change made to the input or the list, message is a part of the text
        // that has to appear in one of the boxes.
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("message");
        QTest::newRow("no ks") << "ks" << "Není vyplněn konstantní symbol";
        QTest::newRow("yesterday") << "splatno" << "Špatné datum splatnosti";
        QTest::newRow("no range end") << "docprac" << "Není vybráno do pracovníka ";
        QTest::newRow("range reversed") << "reversed" << " do<od (pracovníka) ";
        QTest::newRow("no sender") << "sender" << "Není vyplněn účet odesílatele ";
        QTest::newRow("short ks") << "ks3" << "má špatně konst.symbol";
        QTest::newRow("a faulty account outside the range")
            << "outside" << "Chybné číslo  účtu! 1234 Jméno zaměstnance:";
    }
    void send_checks()
    {
        QFETCH(QString, what);
        QFETCH(QString, message);
        // Starts with no rows, so any row found at the end was written in spite of the fault.
        fresh_table();
        db::Session s = company->session();
        // These employees get a good account and no constant symbol of their own, so the symbol of
        // the input is what matters for them in the two cases about it.
        for (int cprac : { 102, 103, 107 })
            s.exec("update kmen set konto = ?, konsym = '' where cprac = ?",
                { Value("19-2000145399/0800"), Value(Decimal(cprac)) });
        std::vector<TransferRow> list = transfer_list(s, TransferChoice::wages, "052007");
        TransferSendInput in = input();
        if (what == "ks")
            in.ks.clear();
        if (what == "ks3")
            in.ks = "030";
        if (what == "splatno")
            in.splatno = today.addDays(-1);
        // The end of the range is optional, and resetting it means nothing was chosen, which is
        // different from a number that is too low.
        if (what == "docprac")
            in.docprac.reset();
        // 50 lies below the start of the range, 100.
        if (what == "reversed")
            in.docprac = 50;
        if (what == "sender")
            in.zqucetodes.clear();
        // The range is narrowed to the first employee and the bad account is put on the last row
        // of the list. It must be reported all the same, so the accounts are checked over the
        // whole list and not just over the range to be sent.
        if (what == "outside") {
            in.odcprac = in.docprac = list.front().cprac;
            list.back().konto = "1234/0100";
        }
        testing::ScriptedMessagePort port;
        // The number of boxes differs from case to case, so there are answers to spare and the
        // expected text is looked for in all of them.
        for (int i = 0; i < 10; ++i)
            port.answer(MessageAnswer::ok);
        QVERIFY(!send_transfer_orders(s, list, in, port, true).sent);
        bool found = false;
        for (const auto& b : port.boxes())
            found = found || b.text.contains(message);
        QVERIFY2(found, qPrintable(port.boxes().front().text));
        QCOMPARE(dbf::read_file(table_path())->rows.size(), 0);
    }

    void standing_payments()
    {
        fresh_table(numbered({ { "S1", 41 } }));
        db::Session s = company->session();
        // Payments from the fixture would change the number of rows sent, so the table starts
        // empty and holds just the four added below.
        s.exec("delete from stalpla");
        // kod also goes into the text, so the name in the outside table shows which payment a row
        // came from. A "*" in priz leaves the payment out.
        const auto add = [&](const char* kod, const char* ucet, int castka, const char* priz) {
            s.exec("insert into stalpla (ucet, text, kod, varsym, specsym, konstsym, castka, "
                   "cprac, priz) values (?, ?, ?, ?, '', '1148', ?, 0, ?)",
                { Value(ucet), Value(QString("Platba %1").arg(kod)), Value(kod), Value("77"),
                    Value(Decimal(castka)), Value(priz) });
        };
        add("A", "2000145399/0800", 3901, "");
        // A negative amount is sent here like any other, unlike the zero one; the savings file, in
        // contrast, leaves it out.
        add("B", "19-2000145399/0800", -22, "");
        add("S", "2000145399/0800", 500, "*"); // excluded
        add("P", "2000145399/0800", 0, ""); // nothing to pay
        // The folder is valid and the sender's account empty, so the refusal can come from nothing
        // but the account.
        set_settings(s, outside.path() + u'/', QString());

        testing::ScriptedMessagePort port;
        port.answer(MessageAnswer::ok); // the sender's account is required
        QCOMPARE(send_standing_payments(s, "052007", today, port, true), 0);
        QCOMPARE(port.boxes().front().text, QString("Není vyplněn účet odesílatele "));

        set_settings(s, outside.path() + u'/', "19-2000145399/0800");
        port.reset();
        // The typed text answers the prompt for the unit. The call before needed none, so the
        // sender's account is checked before the unit is asked for.
        port.type("S1");
        port.answer(MessageAnswer::ok);
        // A and B are sent; S is excluded and P has nothing to pay. The result is the number of
        // rows appended, 0 when nothing was sent.
        QCOMPARE(send_standing_payments(s, "052007", today, port, true), 2);
        QVERIFY(port.unexpected().isEmpty());
        QCOMPARE(port.boxes().back().text, QString("Data byla přenesena, zapsáno řádků: 2"));
        const testing::DbfBytes bytes = *testing::DbfBytes::read(table_path());
        QCOMPARE(bytes.text(1, "CISLO"), QString("42"));
        QCOMPARE(bytes.text(1, "JMENO"), QString("Platba A"));
        QCOMPARE(bytes.text(2, "CISLO"), QString("43"));
        QCOMPARE(bytes.text(2, "CELKEM"), QString("-22.00"));
        QCOMPARE(bytes.text(2, "UCETB"), QString("19-2000145399"));

        // A second send of the month and unit asks, No by default.
        port.reset();
        port.type("S1");
        port.answer(MessageAnswer::no);
        QCOMPARE(send_standing_payments(s, "052007", today, port, true), 0);
        QCOMPARE(port.boxes().back().default_button, 2);
        // The row from the start and the two of the first send, none added by the refused one.
        QCOMPARE(testing::DbfBytes::read(table_path())->records.size(), 3);

        // A faulty account stops the send with the count.
        s.exec("update stalpla set ucet = '1234/0100' where kod = 'A'");
        port.reset();
        // Two messages and no typed unit: the accounts are checked first, one box for the faulty
        // payment and one for the count.
        port.answer(MessageAnswer::ok).answer(MessageAnswer::ok);
        QCOMPARE(send_standing_payments(s, "052007", today, port, true), 0);
        QVERIFY(port.boxes().front().text.contains(" Kód:A"));
        QVERIFY(port.boxes().back().text.startsWith("Nelze pokračovat , počet chyb: "));
    }

    void naplnit_recomputes_in_one_store()
    {
        // A company of its own, because the sums below run over all employees and the test has to
        // set every figure that enters them.
        testing::FixtureCompany own;
        db::Session s = own.session();
        // Cleared first, so that the amounts expected at the end come from the few values set
        // afterwards.
        s.exec("update pvl set danmz = 0, danost = 0, danrok = 0, dansleva = 0, danbonus = 0, "
               "dan10 = 0, pojisoc = 0, davkynp = 0, spzaklad = 0, zpzaklad = 0, pripojist = 0");
        s.exec("update cprap set spzaklad = 0, sppojist = 0, zpzaklad = 0");
        // The employee number is appended last because its placeholder stands at the end of the
        // statement. The values must be in the order of the question marks in sets.
        const auto pvl = [&](const char* sets, int cprac, QList<Value> values) {
            values.append(Value(Decimal(cprac)));
            s.exec(QString("update pvl set %1 where cprac = ?").arg(sets), values);
        };
        // 1000010 with two places is 10000.10. The odd 10 hellers make the insurance come out with
        // a fraction, so the rounding can be seen.
        pvl("spzaklad = ?, zpzaklad = ?, pripojist = ?, danmz = ?", 102,
            { Value(Decimal::from_scaled(1000010, 2)), Value(Decimal(10000)), Value(Decimal(300)),
                Value(Decimal(1500)) });
        pvl("doplat = ?", 105, { Value(Decimal(5000)) });
        s.exec("update cprap set spzaklad = ?, zpzaklad = ? where cprac = ? and typpp = ?",
            { Value(Decimal(5000)), Value(Decimal(5000)), Value(Decimal(102)), Value("B0") });
        s.exec("delete from stalpla");
        // Each payment starts at 77, an amount none of them should keep, so a row that is skipped
        // would be noticed. "A" and "a" differ in case alone and must be taken as two kinds, and
        // "O" is tied to employee 102.
        for (const auto& [kod, cprac] : QList<std::pair<QString, int>> { { "A", 0 }, { "a", 0 },
                 { "S", 0 }, { "P", 0 }, { "201", 0 }, { "O", 102 }, { "X", 0 } })
            s.exec("insert into stalpla (ucet, text, kod, varsym, specsym, konstsym, castka, "
                   "cprac, priz) values ('', '', ?, '', '', '', ?, ?, '')",
                { Value(kod), Value(Decimal(77)), Value(Decimal(cprac)) });

        testing::ScriptedMessagePort port;
        port.answer(MessageAnswer::yes).answer(MessageAnswer::yes);
        QVERIFY(naplnit(s, port, true));
        QVERIFY(port.unexpected().isEmpty());
        // Ordered by record, so the rows come in the order of insertion and can be compared as one
        // list.
        const db::ResultSet rows = s.query("select kod, castka from stalpla order by _recno");
        QStringList got;
        for (int r = 0; r < rows.row_count(); ++r)
            got << rows.value(r, 0).text().trimmed() + '=' + rows.value(r, 1).number().to_text(2);
        // 26 % of 15,000.10 is 3,900.026, rounded up once; the fee of 5,000.00 is 22.
        QCOMPARE(got, (QStringList { "A=1500,00", "a=0,00", "S=3901,00", "P=4978,00",
                          "201=2025,00", "O=300,00", "X=0,00" }));

        // The pension print: kind "O" with an amount, excluded rows too, on its layout.
        s.exec("update stalpla set priz = ? where kod = ?", { Value("*"), Value("O") });
        const db::ResultSet pension = pension_print_rows(s);
        QCOMPARE(pension.row_count(), 1);
        report::ResultSetSource source(pension);
        const auto rendered = report::render_report(QStringLiteral(KIV_REPORTS_DIR),
            QStringLiteral("tpp"), source,
            { { QStringLiteral("obdobi"), QStringLiteral("05/2007") },
                { QStringLiteral("gloprmajitel"), own.company_name() } });
        QVERIFY2(rendered.ok(), qPrintable(rendered.message));
        QStringList texts;
        for (const auto& t : rendered.document.pages.front().texts)
            texts.append(t.text);
        QVERIFY(texts.contains(QStringLiteral("05/2007")));
        QVERIFY(texts.contains(QStringLiteral("102")));

        // The payment order: active rows with an amount only (not the excluded "O"), summed,
        // from the employer's account of "VO" or "01"; an empty account prints nothing.
        s.exec("update minfo set banka = ?, ucet = ? where klic = ?",
            { Value("Banka Praha"), Value("123456789/0100"), Value("VO") });
        s.exec("update minfo set ucet = ? where klic = ?", { Value(""), Value("01") });
        // The symbol and the place are given with blanks around them, which must be gone in the
        // print. The last value selects the employer's account: 1 for VO, 2 for 01.
        PaymentOrderWindow window { QDate(2007, 6, 15), QDate(2007, 6, 10), " 0558 ", " Brno ", 1 };
        port.reset();
        const auto order = payment_order_print(s, window, port);
        QVERIFY(order);
        QVERIFY(port.unexpected().isEmpty());
        // A, S, P and 201 remain, and 1500 + 3901 + 4978 + 2025 = 12404. The kinds with 0 and the
        // excluded O, which would add 300, are left out.
        QCOMPARE(order->rows.row_count(), 4);
        QCOMPARE(order->variables.value("celkem").toString(), QStringLiteral("12404,00"));
        QCOMPARE(order->variables.value("ucet").toString(), QStringLiteral("123456789/0100"));
        QCOMPARE(order->variables.value("konstsym").toString(), QStringLiteral("0558"));
        report::ResultSetSource order_rows(order->rows);
        // A copy, since the returned order is constant and the company name has to be added by the
        // caller.
        report::Variables vars = order->variables;
        vars.insert(QStringLiteral("gloprmajitel"), own.company_name());
        const auto order_page = report::render_report(
            QStringLiteral(KIV_REPORTS_DIR), QStringLiteral("prikazuhrada"), order_rows, vars);
        QVERIFY2(order_page.ok(), qPrintable(order_page.message));
        QStringList order_texts;
        for (const auto& t : order_page.document.pages.front().texts)
            order_texts.append(t.text);
        for (const char* expected : { "Hromadný převodní příkaz", "123456789/0100", "Banka Praha",
                 "15.06.2007", "0558", "Brno", "10.06.2007", "Razítko a podpis plátce" })
            QVERIFY2(order_texts.contains(QString::fromUtf8(expected)), expected);
        // Account 2 is the one emptied above, so a message comes instead of the print.
        window.account = 2;
        port.reset();
        port.answer(MessageAnswer::ok);
        QVERIFY(!payment_order_print(s, window, port));
        QVERIFY(port.unexpected().isEmpty());
        window.account = 1;
        // With every row excluded there is nothing to order, which also ends in a message. The
        // marks are cleared again afterwards.
        s.exec("update stalpla set priz = ?", { Value("*") });
        port.reset();
        port.answer(MessageAnswer::ok);
        QVERIFY(!payment_order_print(s, window, port));
        s.exec("update stalpla set priz = ?", { Value("") });

        // No to the first question changes nothing; without the right nothing either.
        port.reset();
        port.answer(MessageAnswer::no);
        QVERIFY(!naplnit(s, port, true));
        port.answer(MessageAnswer::ok);
        QVERIFY(!naplnit(s, port, false));
    }

    void postal_fees_data()
    {
        // The fee changes just above 5000: the limit itself still costs 22, while 5000.50 already
        // costs 32, so the payout must not be cut to whole crowns before the comparison.
        QTest::addColumn<Decimal>("payout");
        QTest::addColumn<Decimal>("fee");
        QTest::newRow("5000.00") << Decimal(5000) << Decimal(22);
        QTest::newRow("5000.50") << Decimal::from_scaled(500050, 2) << Decimal(32);
        QTest::newRow("5001.00") << Decimal(5001) << Decimal(32);
    }
    void postal_fees()
    {
        QFETCH(Decimal, payout);
        QFETCH(Decimal, fee);
        QCOMPARE(postal_fee(payout), fee);
    }

    void two_processes_number_one_unit()
    {
        fresh_table(numbered({ { "01", 41 } }));
        // Records of earlier sends for this unit are cleared, so both processes start from the
        // outside table alone, where the last number is 41.
        company->session().exec("delete from zqodesl");
        QList<QProcess*> peers;
        for (int i = 0; i < 2; ++i) {
            auto* p = new QProcess(this);
            // The child is this same program. main sees --peer as the first argument and runs peer
            // instead of the tests, with the data file, folder, unit and count after it in the
            // order peer reads them.
            p->setProgram(QCoreApplication::applicationFilePath());
            p->setArguments({ "--peer", company->data_file(), outside.path(), "01", "20" });
            peers.append(p);
        }
        // All are started before the first wait. Waiting inside this loop would run them one after
        // the other, and they would not compete for the numbers.
        for (QProcess* p : peers)
            p->start();
        for (QProcess* p : peers) {
            // 30 seconds is well above the roughly two seconds of lock retries in the child, so a
            // child that gives up on a lock can still report it by its exit code.
            QVERIFY(p->waitForFinished(30000));
            QVERIFY2(p->exitCode() == 0, p->readAllStandardError().constData());
        }
        const auto t = dbf::read_file(table_path());
        // The one row from the start and twice 20 new ones. A lost write would make it fewer.
        QCOMPARE(t->rows.size(), 41);
        QSet<int> numbers;
        for (int r = 0; r < t->rows.size(); ++r)
            numbers.insert(t->value(r, u"CISLO").toInt());
        // As many different numbers as rows means no number was given twice.
        QCOMPARE(numbers.size(), 41);
        // 41 to 81 are 41 numbers, so together with the count this shows a sequence without gaps:
        // the second process went on where the first one stopped.
        for (int n = 41; n <= 81; ++n)
            QVERIFY(numbers.contains(n));
    }
};

int main(int argc, char** argv)
{
    // Looked at before QTest gets the arguments, because --peer is not one of its options. The
    // first two arguments, the program and --peer, are cut off, so the data file becomes args[0]
    // in peer.
    if (argc > 1 && QByteArray(argv[1]) == "--peer") {
        QCoreApplication app(argc, argv);
        return peer(app.arguments().mid(2));
    }
    QCoreApplication app(argc, argv);
    TestTransferOrders t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_transfer_orders.moc"
