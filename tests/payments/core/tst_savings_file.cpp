// The savings-account payment file: the payment lists, and the file read back by a reader of
// its own (fixed positions, CR LF, code page 1250) line by line against the bank's format.
#include "payments/core/infokiv.h"
#include "payments/core/savings_file.h"
#include "personnel/core/accounting_units.h"
#include "personnel/core/period.h"
#include "platform/report/report.h"
#include "platform/report/result_set_source.h"
#include "tests/support/fixture_company.h"
#include "tests/support/scripted_message_port.h"

#include <QDir>
#include <QFile>
#include <QTest>

using kiv::db::ResultSet;
using kiv::db::Value;
using kiv::decimal::Decimal;
using kiv::payments::PaymentSettings;
using kiv::payments::SavingsList;
using kiv::testing::FixtureCompany;
using kiv::testing::ScriptedMessagePort;
using Answer = kiv::common::MessageAnswer;

namespace {

// The parse result is dereferenced unchecked, so pass nothing but text that is a valid decimal
// number, such as "1234.50".
Decimal dec(const char* text)
{
    return *Decimal::parse(QString::fromLatin1(text));
}

// A fixed date is handed to the writer as the current day, so the date checks don't depend on the
// machine's clock. The transaction date of 5 June 2007 lies after it, and today.addDays(-1) gives
// the expired case.
const QDate today(2007, 5, 30);

// The file as the bank reads it: code page 1250 bytes, every line ended by CR LF.
QStringList bank_lines(const QString& path)
{
    // A file that can't be read back correctly comes out as a list of one line with the reason in
    // angle brackets, so a comparison of line counts fails in the caller instead of reading past
    // missing lines.
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return { QStringLiteral("<no file>") };
    const QByteArray bytes = f.readAll();
    if (!bytes.endsWith("\r\n"))
        return { QStringLiteral("<no CR LF at the end>") };
    QStringList lines;
    // Splitting at LF leaves the CR on each piece and one empty piece after the last LF.
    // "a\r\nb\r\n" gives "a\r", "b\r" and "", and the empty one has to go before the check for CR.
    QList<QByteArray> raws = bytes.split('\n');
    raws.removeLast(); // after the last CR LF
    for (const QByteArray& raw : raws) {
        if (!raw.endsWith('\r'))
            return { QStringLiteral("<a line without CR>") };
        QString line;
        for (char c : raw.chopped(1)) {
            // char may be signed, so 0xED could arrive as a negative number and match none of the
            // codes below. Each byte becomes exactly one character, which lets the tests use byte
            // positions of the bank's format as positions in the QString.
            const auto b = static_cast<unsigned char>(c);
            // The Czech letters this test writes, by their code page 1250 bytes.
            line += b < 0x80 ? QChar(b)
                : b == 0xED  ? QChar(u'í')
                : b == 0xEC  ? QChar(u'ě')
                : b == 0xE1  ? QChar(u'á')
                : b == 0xF8  ? QChar(u'ř')
                             : QChar(u'?');
        }
        lines << line;
    }
    return lines;
}

} // namespace

// One fixture company is filled in initTestCase and shared by the tests. They read their lists
// from it afresh and edit just those result sets in memory, so a faulty account set by one test
// doesn't reach the next. The tests for the stored settings do write to the database and expect no
// settings saved before them.
class TstSavingsFile : public QObject
{
    Q_OBJECT

    std::unique_ptr<FixtureCompany> company;
    // A complete, valid set shared by the tests. A test that needs a faulty value changes a copy,
    // since a change made here would carry over into the tests that follow.
    PaymentSettings settings;

    // Each statement runs in a session of its own that is closed before the return, so no setup
    // session stays open while a test reads its lists.
    void set(const char* sql, const kiv::db::Params& params)
    {
        kiv::db::Session s = company->session(QStringLiteral("SETUP"));
        s.exec(QString::fromLatin1(sql), params);
        s.close();
    }
    // The way of payment, account and constant symbol are in kmen and the payout in pvl, so both
    // tables must already hold a row for cprac: an update of a missing row changes nothing and
    // reports nothing here. Leaving konsym out gives 0138, and "" stands for an employee without a
    // symbol.
    void employee(int cprac, const char* mistvyp, const char* doplat, const char* konto,
        const char* konsym = "0138")
    {
        set("update kmen set mistvyp = ?, konto = ?, konsym = ? where cprac = ?",
            { Value(QString::fromLatin1(mistvyp)), Value(QString::fromLatin1(konto)),
                Value(QString::fromLatin1(konsym)), Value(Decimal(cprac)) });
        set("update pvl set doplat = ? where cprac = ?",
            { Value(dec(doplat)), Value(Decimal(cprac)) });
    }
    // datod is month and year as text, "122006" for December 2006, and mes is the amount. The
    // constant symbol is stored empty while the specific symbol is 77, which is how the deduction
    // can be recognised in the file.
    void deduction(int cprac, const char* datod, const char* mes, const char* account)
    {
        set("insert into ptrv (cprac, typsr, nazsr, datod, mes, cisuc, prizn, sporoziro, konsym, "
            "specsym) values (?, 'S', 'Spoření', ?, ?, ?, 'A', 1, '', '77')",
            { Value(Decimal(cprac)), Value(QString::fromLatin1(datod)), Value(dec(mes)),
                Value(QString::fromLatin1(account)) });
    }
    // The list is read for May 2007 and used after its session is closed, so the tests can change
    // rows freely without holding a session open.
    ResultSet list(SavingsList which)
    {
        kiv::db::Session s = company->session();
        ResultSet out = kiv::payments::savings_list(s, which, kiv::personnel::Period::of(5, 2007));
        s.close();
        return out;
    }
    // The closing slash is part of the value because it also serves as the cestasporo setting, and
    // one test appends a subfolder name straight to it.
    QString folder() const { return company->dir.filePath(QStringLiteral("sporo")) + u'/'; }

private slots:
    void initTestCase()
    {
        company = std::make_unique<FixtureCompany>();
        QVERIFY(QDir().mkpath(folder()));
        // Paid to savings accounts: 109 (no constant symbol), 101 and 112 around the half
        // crown; 108 with a payout of nothing; 102 stays on bank transfer.
        employee(109, "SP", "1234.50", "2000145399/0800", "");
        // One heller below the half crown, against 1234.50 for 109. The pair shows the direction
        // of rounding on both sides of the limit: 1234 here, 1235 there.
        employee(101, "SP", "1234.49", "2400123404/2010");
        employee(108, "SP", "0", "2400123404/2010");
        employee(112, "SP", "20000.00", "2400123404/2010");
        set("update kmen set specsym = ? where cprac = ?", { Value("55"), Value(Decimal(112)) });
        // Deductions to savings accounts: in force since December, a negative one, one that
        // starts next month and one of next year.
        deduction(104, "122006", "300", "2000145399/0800");
        // The negative deduction is in force and must appear in the list, but it must not become a
        // payment in the file.
        deduction(105, "052007", "-50", "2000145399/0800");
        // Starts in June, one month after the period read, so it must be missing from the May
        // list.
        deduction(106, "062007", "400", "2000145399/0800");
        // As text "012008" sorts before "052007", so a plain comparison of the strings would
        // wrongly take this deduction as already in force. The year has to be compared before the
        // month.
        deduction(107, "012008", "400", "2000145399/0800");

        // These values come back in the file at fixed widths: pc 7 as 0007, ucet1 19 as 000019,
        // the created date as 070530 and the transaction date as 070605.
        settings.cestasporo = folder();
        settings.soubor = QStringLiteral("MZDY05");
        settings.cpodnik = QStringLiteral("12345");
        settings.podnik = QStringLiteral("Strojírna Hradec");
        settings.ucet1 = QStringLiteral("19");
        settings.ucet2 = QStringLiteral("2000145399");
        settings.pc = Decimal(7);
        settings.vytvoren = QDate(2007, 5, 30);
        settings.transakce = QDate(2007, 6, 5);
        // The mixed case is on purpose: the text line of each payment is expected in small
        // letters, "mzda květen", including the accented letter.
        settings.ucel = QStringLiteral("Mzda KVĚTEN");
    }

    // Runs before every test function and every data row, so a file found afterwards was written
    // by that run. It removes a file but not a folder of the same name, which the test of the
    // failed write has to clear away itself.
    void init() { QFile::remove(kiv::payments::savings_file_path(settings)); }

    void the_lists_and_their_amounts()
    {
        const ResultSet wages = list(SavingsList::mzdy);
        QCOMPARE(wages.row_count(), 3); // 108 with nothing to pay is not listed
        // Keyed by employee number so that the amounts are checked without relying on the row
        // order. An employee missing from the list would yield a default Decimal and fail the
        // comparison.
        QMap<qint64, Decimal> sent;
        for (int r = 0; r < wages.row_count(); ++r)
            sent.insert(wages.value(r, u"cprac").integer(), wages.value(r, u"poslat").number());
        QCOMPARE(sent.value(109), Decimal(1235)); // 1234.50 half away from zero
        QCOMPARE(sent.value(101), Decimal(1234)); // 1234.49
        QCOMPARE(sent.value(112), Decimal(20000));

        const ResultSet deductions = list(SavingsList::trv_srazky);
        // 104 and 105 remain; 106 and 107 start after May 2007.
        QCOMPARE(deductions.row_count(), 2); // December's and the negative one
        QCOMPARE(deductions.value(0, u"cprac").integer(), 104);
        QCOMPARE(deductions.value(1, u"poslat").number(), Decimal(-50));
        QCOMPARE(deductions.value(0, u"konto").text(), QStringLiteral("2000145399/0800"));
        QCOMPARE(kiv::payments::amount_sort_column(deductions), QStringLiteral("poslat"));

        const ResultSet both = list(SavingsList::mzdy_trv);
        QCOMPARE(both.row_count(), 5);
        // In the combined list the negative deduction keeps its -50 in doplat while poslat is 0.
        // In the list of deductions alone the same row has -50 in poslat, so the two lists can't
        // be exchanged for one another by column name.
        QCOMPARE(both.value(4, u"doplat").number(), Decimal(-50));
        QCOMPARE(both.value(4, u"poslat").number(), Decimal(0));
        QCOMPARE(kiv::payments::savings_list_title(SavingsList::mzdy_trv),
            QStringLiteral("Mzdy + trvalé srážky"));
    }

    // The list prints on its layout `spor`, full and empty: an empty list prints too.
    void the_list_prints_on_its_layout_data()
    {
        QTest::addColumn<bool>("empty");
        QTest::newRow("wages and deductions") << false;
        QTest::newRow("no row") << true;
    }
    void the_list_prints_on_its_layout()
    {
        QFETCH(bool, empty);
        ResultSet both = list(SavingsList::mzdy_trv);
        // Emptying a filled list keeps the test on the same source and layout, so the two data
        // rows differ in nothing but the rows to print.
        if (empty)
            both.clear_rows();
        kiv::report::ResultSetSource source(both);
        // Asks the source to print without rows too, which the "no row" case depends on: it still
        // expects a page with the title and the company name.
        source.set_prints_when_empty(true);
        const auto rendered = kiv::report::render_report(QStringLiteral(KIV_REPORTS_DIR),
            QStringLiteral("spor"), source,
            { { QStringLiteral("nadpis"), QStringLiteral("Mzdy + trvalé srážky") },
                { QStringLiteral("gloprmajitel"), company->company_name() } });
        QVERIFY2(rendered.ok(), qPrintable(rendered.message));
        QVERIFY(!rendered.document.pages.isEmpty());
        QStringList texts;
        for (const auto& t : rendered.document.pages.front().texts)
            texts.append(t.text);
        QVERIFY(texts.contains(QStringLiteral("Mzdy + trvalé srážky")));
        QVERIFY(texts.contains(company->company_name()));
        // Němec is the surname of employee 109, whose wage is in the list. It must be on the page
        // when the rows are there and absent when they were cleared, while the two heading texts
        // are expected in both cases.
        QCOMPARE(texts.contains(QStringLiteral("Němec")), !empty);
    }

    void the_file_line_by_line()
    {
        ResultSet both = list(SavingsList::mzdy_trv);
        ScriptedMessagePort port;
        // The answers are used up in the order of the boxes: Yes to the question about the disc,
        // then OK to the closing message.
        port.answer(Answer::yes).answer(Answer::ok);
        const auto out = kiv::payments::vytvoreni_souboru(both, settings, port, today, true);
        // Checked before the result, so that a box without a scripted answer fails the test with
        // its own text rather than with a bare "not written".
        QVERIFY2(port.unexpected().isEmpty(), qPrintable(port.unexpected().join(u'\n')));
        QVERIFY(out.written);
        // The name on disc is the soubor setting with an A added, MZDY05 giving MZDY05A.
        const QString path = QDir(folder()).filePath(QStringLiteral("MZDY05A"));
        QCOMPARE(out.path, path);
        QCOMPARE(port.boxes().front().text, QStringLiteral("Chcete vytvořit disketu?"));
        QCOMPARE(port.boxes().front().default_button, 1);
        QCOMPARE(port.boxes().back().text,
            QStringLiteral("Soubor ") + QDir::toNativeSeparators(path)
                + QStringLiteral(" byl vytvořen "));

        const QStringList lines = bank_lines(path);
        // Two opening lines, two lines for each of the four payments and one trailer make 11. The
        // list has five rows, but the one with nothing to send takes no lines.
        QCOMPARE(lines.size(), 2 + 2 * 4 + 1);
        const QString header = lines[0];
        QCOMPARE(header.mid(0, 4), QStringLiteral("UZ:N"));
        QCOMPARE(header.mid(4, 6), QStringLiteral("000019"));
        QCOMPARE(header.mid(10, 10), QStringLiteral("2000145399"));
        QCOMPARE(header.mid(20, 4), QStringLiteral("0007"));
        // Dates are written as two digits each of year, month and day, so 30 May 2007 becomes
        // 070530. The next four characters agree with the year and month of the transaction date,
        // June 2007, not with the creation date.
        QCOMPARE(header.mid(24, 6), QStringLiteral("070530"));
        QCOMPARE(header.mid(30, 4), QStringLiteral("0706"));
        QCOMPARE(header.mid(34, 10), QStringLiteral("12345     ")); // the full width, blanks kept
        // Read without a length, so this compares the whole rest of the line and fixes the header
        // at 48 characters.
        QCOMPARE(header.mid(44), QStringLiteral("6500"));
        QCOMPARE(lines[1], QStringLiteral("NP:Strojírna Hradec"));

        // The wages in the list's order, then the deduction in force; the negative one is
        // left out.
        const struct
        {
            // Amounts are written in hellers, padded with zeros to 15 digits, after rounding to
            // whole crowns. For 109 a payout of 1234.50 becomes 1235 crowns and 123500 hellers.
            const char* hellers;
            const char* account;
            const char* specsym;
            const char* konsym;
        } payments[] = {
            { "000000000123400", "2400123404", "0000000000", "0138" }, // 101
            { "000000000123500", "2000145399", "0000000000", "0138" }, // 109, no symbol
            { "000000002000000", "2400123404", "0000000055", "0138" }, // 112
            { "000000000030000", "2000145399", "0000000077", "0138" }, // 104's deduction
        };
        for (int i = 0; i < 4; ++i) {
            const QString line = lines[2 + 2 * i];
            // The fields checked below cover the line without a gap: 5 + 15 + 6 + 7 + 6 + 10 + 10
            // + 4 = 63. A changed width of one field moves every position after it.
            QCOMPARE(line.size(), 63);
            QCOMPARE(line.mid(0, 5), QStringLiteral("BZ:11"));
            QCOMPARE(line.mid(5, 15), QString::fromLatin1(payments[i].hellers));
            // The payment carries the transaction date, 5 June, while the header has the creation
            // date, 30 May.
            QCOMPARE(line.mid(20, 6), QStringLiteral("070605"));
            QCOMPARE(line.mid(26, 7), QStringLiteral("0000800"));
            QCOMPARE(line.mid(33, 6), QStringLiteral("000000"));
            QCOMPARE(line.mid(39, 10), QString::fromLatin1(payments[i].account));
            QCOMPARE(line.mid(49, 10), QString::fromLatin1(payments[i].specsym));
            QCOMPARE(line.mid(59, 4), QString::fromLatin1(payments[i].konsym));
            QCOMPARE(lines[3 + 2 * i], QStringLiteral("TE:mzda květen"));
        }
        // Count 4, sum 1234 + 20000 + 1235 + 300 = 22769 crowns.
        QCOMPARE(lines.last(),
            QStringLiteral("KZ:0000004000000002276900") + QStringLiteral("0000000")
                + QStringLiteral("000000000000000"));
        // Only the list took the constant symbol; the employee keeps his empty one.
        kiv::db::Session s = company->session();
        // The file shows 0138 for 109 although his symbol was set up as empty. The filled-in value
        // must stay in the list and not be written back to the employee's record.
        QCOMPARE(s.scalar(QStringLiteral("select konsym from kmen where cprac = ?"),
                      { Value(Decimal(109)) })
                     .text(),
            QString());
        // An empty symbol alone would not tell an employee with an empty field from one whose row
        // is gone, so the row itself is counted too.
        QCOMPARE(s.scalar(QStringLiteral("select count(*) from kmen where cprac = ?"),
                      { Value(Decimal(109)) })
                     .integer(),
            1);
        s.close();
    }

    void the_example_payment_line()
    {
        // The list is built by hand, without a database, from the columns the text of the file
        // needs here. There is no doplat among them: the amount comes from poslat.
        ResultSet one(QStringLiteral("c_tisk"),
            { { "cprac", kiv::db::FieldType::number, 4, 0 },
                { "jmeno", kiv::db::FieldType::text, 20, 0 },
                { "prijmeni", kiv::db::FieldType::text, 20, 0 },
                { "konto", kiv::db::FieldType::text, 30, 0 },
                { "specsym", kiv::db::FieldType::text, 10, 0 },
                { "konsym", kiv::db::FieldType::text, 10, 0 },
                { "poslat", kiv::db::FieldType::number, 12, 0 } });
        one.append_row({ Value(Decimal(1)), Value("Jan"), Value("Novák"), Value("123456789/0800"),
            Value(""), Value("0138"), Value(Decimal(1235)) });
        // Builds the bytes, the count and the total without asking anything or writing to disc, so
        // the format can be checked with no message port and no path.
        const auto text = kiv::payments::savings_file_text(one, settings);
        QVERIFY(text.error.isEmpty());
        QCOMPARE(text.count, 1);
        QCOMPARE(text.total, Decimal(1235));
        const QList<QByteArray> lines = text.bytes.split('\n');
        // Index 2 is the first payment after the header and the name line. It reads as BZ:11,
        // 000000000123500 hellers, 070605, 0000800, 000000, the nine-digit account padded to
        // 0123456789, an empty specific symbol as ten zeros, and 0138. The CR stays because the
        // split is at LF.
        QCOMPARE(lines[2],
            QByteArray("BZ:11000000000123500070605000080000000001234567890000000000"
                       "0138\r"));
    }

    void no_payment_gives_header_name_and_an_empty_trailer()
    {
        ResultSet none = list(SavingsList::trv_srazky);
        // Takes out 104's deduction and leaves the -50 one, so the list is not empty but holds
        // nothing that can be paid.
        none.remove_row(0);
        const auto text = kiv::payments::savings_file_text(none, settings);
        QCOMPARE(text.count, 0);
        QCOMPARE(text.bytes.split('\n').size(), 4); // three lines and the end
        QVERIFY(text.bytes.endsWith("KZ:00000000000000000000000000000000000000000000\r\n"));
    }

    // A value that does not fit is refused naming the employee and the field; no file.
    void a_value_that_does_not_fit_is_refused_data()
    {
        QTest::addColumn<QString>("konto");
        // The value goes into the konsym column of the list when the test runs, which is why the
        // second case expects the constant symbol to be named.
        QTest::addColumn<QString>("specsym");
        QTest::addColumn<QString>("named");
        // An account with a prefix is more than the ten digits of the account field can hold, just
        // as 12345 is one digit more than the four of the constant symbol.
        QTest::newRow("an account with a prefix") << "19-2000145399/0800"
                                                  << ""
                                                  << "Účet";
        QTest::newRow("a constant symbol of five digits") << "2000145399/0800"
                                                          << "12345"
                                                          << "Konstantní symbol";
    }
    void a_value_that_does_not_fit_is_refused()
    {
        QFETCH(QString, konto);
        QFETCH(QString, specsym);
        QFETCH(QString, named);
        ResultSet wages = list(SavingsList::mzdy);
        // The row is looked up by employee number because 109 isn't the first row of the list. The
        // other wages stay valid, so one bad payment must be enough to stop the whole file.
        for (int r = 0; r < wages.row_count(); ++r)
            if (wages.value(r, u"cprac").integer() == 109) {
                wages.set_value(r, u"konto", Value(konto));
                wages.set_value(r, u"konsym", Value(specsym));
            }
        ScriptedMessagePort port;
        // One OK is scripted, for the refusal itself. If the question about the disc came first it
        // would use up this answer, and the refusal would count as unexpected.
        port.answer(Answer::ok);
        QVERIFY(!kiv::payments::vytvoreni_souboru(wages, settings, port, today, true).written);
        QVERIFY(port.unexpected().isEmpty());
        const QString text = port.boxes().back().text;
        QVERIFY2(text.startsWith(named) && text.contains(QStringLiteral("Josef Němec"))
                && text.contains(QStringLiteral("109")),
            qPrintable(text));
        QVERIFY(!QFileInfo::exists(kiv::payments::savings_file_path(settings)));
    }

    void a_settings_fault_stops_before_the_file_data()
    {
        // field selects the setting to be broken, message is a part of the text expected in the
        // box. A new case needs a matching branch in the test, otherwise it would run with valid
        // settings.
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("message");
        QTest::newRow("cpodnik") << "cpodnik"
                                 << "Chybné číslo podniku";
        QTest::newRow("podnik") << "podnik"
                                << "Chybný název podniku";
        QTest::newRow("ucet2") << "ucet2"
                               << "Chybné číslo účtu";
        QTest::newRow("pc") << "pc"
                            << "Chybné pořadové číslo souboru";
        QTest::newRow("cestasporo") << "cestasporo"
                                    << "Chybná cesta";
        QTest::newRow("transakce yesterday") << "transakce"
                                             << "Prošlé datum transakce";
        QTest::newRow("vytvoren empty") << "vytvoren"
                                        << "Není vyplněno datum vytvoření souboru";
        QTest::newRow("a folder that is not there") << "folder"
                                                    << "neexistuje";
    }
    void a_settings_fault_stops_before_the_file()
    {
        QFETCH(QString, field);
        QFETCH(QString, message);
        PaymentSettings s = settings;
        if (field == u"cpodnik")
            s.cpodnik = QStringLiteral("  ");
        if (field == u"podnik")
            s.podnik.clear();
        if (field == u"ucet2")
            s.ucet2.clear();
        if (field == u"pc")
            s.pc = Decimal(0);
        if (field == u"cestasporo")
            s.cestasporo.clear();
        if (field == u"transakce")
            s.transakce = today.addDays(-1);
        if (field == u"vytvoren")
            s.vytvoren = QDate();
        // The path is given but nothing creates the folder, so the writer has to report it and not
        // create it.
        if (field == u"folder")
            s.cestasporo = folder() + QStringLiteral("chybi/");
        ResultSet wages = list(SavingsList::mzdy);
        ScriptedMessagePort port;
        port.answer(Answer::ok);
        QVERIFY(!kiv::payments::vytvoreni_souboru(wages, s, port, today, true).written);
        QVERIFY(port.unexpected().isEmpty());
        QVERIFY2(port.boxes().back().text.contains(message), qPrintable(port.boxes().back().text));
        QCOMPARE(port.boxes().back().title, QStringLiteral("Chyba"));
        // The path comes from the unbroken settings, so the cases with a missing or wrong folder
        // also prove that nothing was written to the usual place instead.
        QVERIFY(!QFileInfo::exists(kiv::payments::savings_file_path(settings)));
    }

    void a_transaction_today_passes()
    {
        PaymentSettings s = settings;
        // The lower limit of the transaction date is inclusive: the current day passes, while the
        // day before is refused among the faulty settings.
        s.transakce = today;
        ResultSet wages = list(SavingsList::mzdy);
        ScriptedMessagePort port;
        port.answer(Answer::yes).answer(Answer::ok);
        QVERIFY(kiv::payments::vytvoreni_souboru(wages, s, port, today, true).written);
    }

    void faulty_accounts_are_counted_and_stop()
    {
        ResultSet wages = list(SavingsList::mzdy);
        // Row 0 is employee 101. The new number differs from his good one in the last two digits
        // and keeps its length and form, so a check of the form alone would not notice it.
        wages.set_value(0, u"konto", Value("2400123457/2010"));
        ScriptedMessagePort port;
        // One box for the single faulty account and one with the number of faults, both before any
        // question about creating the file.
        port.answer(Answer::ok).answer(Answer::ok);
        QVERIFY(!kiv::payments::vytvoreni_souboru(wages, settings, port, today, true).written);
        QVERIFY(port.unexpected().isEmpty());
        const auto boxes = port.boxes();
        QCOMPARE(boxes[0].text,
            QStringLiteral(
                "Chybné číslo  účtu! 2400123457 Jméno zaměstnance:Jan Číslo zaměstnance: 101"));
        QCOMPARE(boxes[1].text, QStringLiteral("Nelze pokračovat , počet chyb: 1"));
        QVERIFY(!QFileInfo::exists(kiv::payments::savings_file_path(settings)));
    }

    void an_existing_file_is_replaced_only_when_asked_data()
    {
        QTest::addColumn<bool>("replace");
        QTest::newRow("No keeps the file") << false;
        QTest::newRow("Yes replaces it") << true;
    }
    void an_existing_file_is_replaced_only_when_asked()
    {
        QFETCH(bool, replace);
        const QString path = kiv::payments::savings_file_path(settings);
        {
            // The block closes the file before the writer runs, so the old content is on disc and
            // no handle is left open on it.
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("old\r\n");
        }
        ResultSet wages = list(SavingsList::mzdy);
        ScriptedMessagePort port;
        // The first answer is for creating the file, the second for replacing the old one. After
        // No there is no closing message, so the third answer is added just for the case that
        // writes.
        port.answer(Answer::yes).answer(replace ? Answer::yes : Answer::no);
        if (replace)
            port.answer(Answer::ok);
        QCOMPARE(
            kiv::payments::vytvoreni_souboru(wages, settings, port, today, true).written, replace);
        QVERIFY(port.unexpected().isEmpty());
        QCOMPARE(port.boxes()[1].default_button, 2);
        // The old file is one proper line, so its size is 1. The new one has 2 + 2 * 3 + 1 = 9
        // lines, which tells the two apart without comparing contents.
        QCOMPARE(bank_lines(path).size() > 1, replace);
    }

    void a_failed_write_leaves_no_file_and_says_so()
    {
        // The name is taken by a folder: the file cannot be written.
        const QString path = kiv::payments::savings_file_path(settings);
        QVERIFY(QDir().mkpath(path));
        ResultSet wages = list(SavingsList::mzdy);
        ScriptedMessagePort port;
        // The folder counts as something already there under that name, so the question about
        // replacing comes too, before the write fails.
        port.answer(Answer::yes).answer(Answer::yes).answer(Answer::ok);
        const bool written
            = kiv::payments::vytvoreni_souboru(wages, settings, port, today, true).written;
        // Removed before the checks, because a failing QVERIFY leaves the function at once and the
        // folder would then block the tests after it.
        QDir(path).removeRecursively();
        QVERIFY(!written);
        QVERIFY(port.unexpected().isEmpty());
        QVERIFY(port.boxes().back().text.endsWith(QStringLiteral("Soubor nebyl vytvořen.")));
        QVERIFY(port.boxes().back().text.contains(QStringLiteral("nelze zapsat")));
        // No file of any name may remain in the folder, so a partly written or temporary one would
        // be found as well.
        QCOMPARE(QDir(folder()).entryList(QDir::Files), QStringList());
    }

    void without_the_right_nothing_is_written()
    {
        ResultSet wages = list(SavingsList::mzdy);
        ScriptedMessagePort port;
        port.answer(Answer::ok);
        QVERIFY(!kiv::payments::vytvoreni_souboru(wages, settings, port, today, false).written);
        QVERIFY(!QFileInfo::exists(kiv::payments::savings_file_path(settings)));
    }

    void the_settings_row_is_created_and_stored_field_by_field()
    {
        // Two sessions with different computer names stand for two PCs that have the same settings
        // open at the same time.
        kiv::db::Session mine = company->session(QStringLiteral("PC1"));
        const PaymentSettings shown = kiv::payments::read_infokiv(mine);
        QCOMPARE(shown, PaymentSettings());
        // Another PC sets the postal folder meanwhile; our change of the name keeps it.
        kiv::db::Session other = company->session(QStringLiteral("PC2"));
        // write_infokiv takes the settings as they were shown and as they were edited. The
        // difference between the two tells it which fields this user changed.
        PaymentSettings theirs = kiv::payments::read_infokiv(other);
        PaymentSettings their_edit = theirs;
        their_edit.cestaposta = QStringLiteral("/posta/");
        QVERIFY(kiv::payments::write_infokiv(other, theirs, their_edit, true).ok);
        PaymentSettings edited = shown;
        edited.podnik = QStringLiteral("Strojírna");
        // The same pair is first refused for a user without the right and then accepted. It is
        // already out of date by now, with an empty cestaposta, and must not put that back over
        // the other PC's folder.
        QVERIFY(!kiv::payments::write_infokiv(mine, shown, edited, false).ok);
        QVERIFY(kiv::payments::write_infokiv(mine, shown, edited, true).ok);
        const PaymentSettings now = kiv::payments::read_infokiv(other);
        QCOMPARE(now.podnik, QStringLiteral("Strojírna"));
        QCOMPARE(now.cestaposta, QStringLiteral("/posta/"));
        // Reading and writing from two sessions must leave a single row, since both work with the
        // same settings.
        QCOMPARE(other.scalar(QStringLiteral("select count(*) from infokiv")).integer(), 1);
        // The employee record finds the list of accounting units through the same row.
        PaymentSettings units = now;
        units.cestaciselnik = QStringLiteral("/ciselniky/");
        QVERIFY(kiv::payments::write_infokiv(other, now, units, true).ok);
        QCOMPARE(kiv::personnel::cestaciselnik(mine), QStringLiteral("/ciselniky/"));
        mine.close();
        other.close();
        // The folder is trimmed and given its closing slash, which code that joins a file name to
        // it can rely on.
        QCOMPARE(kiv::payments::stored_folder(QStringLiteral(" /data/sporo ")),
            QStringLiteral("/data/sporo/"));
    }
};

QTEST_GUILESS_MAIN(TstSavingsFile)
#include "tst_savings_file.moc"
