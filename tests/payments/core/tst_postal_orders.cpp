// The postal money orders into the outside table `rucdata.dbf`: the rows read back with an
// independent parse of the dBase bytes, the fees, the recipient paying the fee, and every
// refusal keeping the previous export.
#include "payments/core/infokiv.h"
#include "payments/core/postal_fee.h"
#include "payments/core/postal_orders.h"
#include "platform/dbf/dbf_file.h"
#include "tests/support/dbf_bytes.h"
#include "tests/support/fixture_company.h"
#include "tests/support/scripted_message_port.h"

#include <QFile>
#include <QTest>

using kiv::db::Value;
using kiv::decimal::Decimal;
using kiv::payments::export_postal_orders;
using kiv::testing::DbfBytes;
using kiv::testing::FixtureCompany;
using kiv::testing::ScriptedMessagePort;
using Answer = kiv::common::MessageAnswer;

namespace {

// The parse result is unwrapped unchecked, so pass only literals that are valid decimals.
Decimal dec(const char* text)
{
    return *Decimal::parse(QString::fromLatin1(text));
}

// The outside program's table with the fields we write and one of its own (TPORADI), holding
// the two orders of an earlier export.
void create_rucdata(const QString& path, int tzprava_width = 30)
{
    // Each field is name, type, width and decimals, and the row texts follow the field order. The
    // old message "duben" has five letters, so the rows still fit when a test narrows TZPRAVA to
    // 10.
    const bool ok = kiv::dbf::write_file(path,
        { { "TTYP", 'C', 1, 0 }, { "TNAZEV", 'C', 30, 0 }, { "TULICE", 'C', 30, 0 },
            { "TPOPISNE", 'C', 10, 0 }, { "TOBEC", 'C', 30, 0 }, { "TPSC", 'C', 5, 0 },
            { "TZPRAVA", 'C', tzprava_width, 0 }, { "TSAZBA", 'N', 5, 0 },
            { "PCASTKA", 'N', 10, 2 }, { "TPORADI", 'N', 5, 0 } },
        { { "1", "Stará Poukázka", "Dlouhá", "1", "Brno", "60200", "duben", "22", "1000.00", "1" },
            { "1", "Druhá Stará", "Krátká", "2", "Brno", "60200", "duben", "32", "6000.00",
                "2" } });
    // QVERIFY returns from this helper alone: the failure is recorded, but a test body that called
    // it runs on.
    QVERIFY(ok);
}

// A file that cannot be opened reads as an empty array, so an export that removed the table would
// differ from the bytes taken before it.
QByteArray bytes_of(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// The company database is built once and shared by the tests, while the outside table is written
// anew before each of them. A test that changes employees or payouts must therefore put them back,
// or the later ones count different orders.
class TstPostalOrders : public QObject
{
    Q_OBJECT

    std::unique_ptr<FixtureCompany> company;
    // Ends with a slash, because the file name is appended to it directly.
    QString folder;
    QString path;

    // Works in a session of its own and closes it, so the change is finished before an export
    // opens its session.
    void set(const char* sql, const kiv::db::Params& params)
    {
        kiv::db::Session s = company->session(QStringLiteral("SETUP"));
        s.exec(QString::fromLatin1(sql), params);
        s.close();
    }
    // The way of payment is in kmen and the amount in pvl, so a payout by post needs both rows of
    // the employee set.
    void payout(int cprac, const char* mistvyp, const char* doplat)
    {
        set("update kmen set mistvyp = ? where cprac = ?",
            { Value(QString::fromLatin1(mistvyp)), Value(Decimal(cprac)) });
        set("update pvl set doplat = ? where cprac = ?",
            { Value(dec(doplat)), Value(Decimal(cprac)) });
    }
    // The session is closed before the result is returned, so the checks read the table after the
    // export has let go of the database. A false gloprkiv plays the user without the right.
    kiv::payments::PostalExport run(
        ScriptedMessagePort& port, bool recipient_pays, bool gloprkiv = true)
    {
        kiv::db::Session s = company->session();
        const auto out = export_postal_orders(s, folder, recipient_pays, port, gloprkiv);
        s.close();
        return out;
    }

private slots:
    void initTestCase()
    {
        company = std::make_unique<FixtureCompany>();
        folder = company->dir.filePath(QStringLiteral("posta")) + u'/';
        QVERIFY(QDir().mkpath(folder));
        path = folder + QStringLiteral("rucdata.dbf");
        // Four payouts by post around the fee's edge, one of nothing, one at the cash desk.
        payout(101, "P", "5000.00");
        payout(104, "P", "5000.50");
        payout(105, "P", "3000.00");
        payout(112, "P", "5001.00");
        // Marked for the post but with nothing to pay: this row must not become a fifth order.
        payout(106, "P", "0");
        // "PK" here and "SP" below both contain a P, yet neither may be exported: the code has to
        // match as a whole, not by a letter in it.
        payout(108, "PK", "4000.00");
        payout(109, "SP", "4000.00");
        set("update kmen set trv_psc = ? where cprac = ?",
            { Value("500 02"), Value(Decimal(104)) });
    }

    // Qt Test calls this before each data row too, so every case starts from the same two old
    // orders.
    void init() { create_rucdata(path); }

    void the_fee_of_a_payout_data()
    {
        QTest::addColumn<QString>("payout");
        QTest::addColumn<int>("fee");
        // The fee does not drop to zero for a zero payout; leaving such a payout out is the
        // export's task, not the fee's.
        QTest::newRow("nothing") << "0" << 22;
        QTest::newRow("5000.00") << "5000.00" << 22;
        // Guards against comparing whole crowns: 5000.50 cut to 5000 would give 22 instead of 32.
        QTest::newRow("5000.50 is above 5000") << "5000.50" << 32;
        QTest::newRow("5001.00") << "5001.00" << 32;
        QTest::newRow("large") << "25000" << 32;
    }
    void the_fee_of_a_payout()
    {
        QFETCH(QString, payout);
        QFETCH(int, fee);
        QCOMPARE(kiv::payments::postal_fee(*Decimal::parse(payout)), Decimal(fee));
    }

    void the_table_is_refilled_with_one_order_per_payout_by_post_data()
    {
        QTest::addColumn<bool>("recipient_pays");
        QTest::newRow("the employer pays the fee") << false;
        QTest::newRow("the recipient pays the fee") << true;
    }
    void the_table_is_refilled_with_one_order_per_payout_by_post()
    {
        QFETCH(bool, recipient_pays);
        ScriptedMessagePort port;
        // The answers are used up in the order of the dialogs: the question, the text for the
        // order, the closing notice. The blanks around the text must be gone from TZPRAVA below.
        port.answer(Answer::yes).type(QStringLiteral("  Mzda za květen  ")).answer(Answer::ok);
        const auto out = run(port, recipient_pays);
        QVERIFY(port.unexpected().isEmpty());
        QVERIFY(out.written);
        QCOMPARE(out.orders, 4);
        const auto boxes = port.boxes();
        QCOMPARE(boxes.front().text,
            QStringLiteral("Vyexportuje data s označením 'P' a vypočtenou mzdou\nPokračovat ? "));
        QCOMPARE(boxes.front().default_button, 2);
        QCOMPARE(port.inputs().front().prompt, QStringLiteral("Zadejte prosím text na složenku"));
        QCOMPARE(boxes.back().text, QStringLiteral("Data vyexpertována"));

        const auto table = DbfBytes::read(path);
        QVERIFY(table);
        QCOMPARE(int(table->language_driver), 0xC8);
        QCOMPARE(table->fields.size(), 10); // the structure is kept, its own field included
        QCOMPARE(table->record_count, 4);
        QVERIFY(!table->deleted.contains(true)); // the old orders are gone, not marked
        const struct
        {
            int cprac;
            const char16_t* name;
            const char* doplat;
            int fee;
        } expected[] = {
            { 101, u"Jan Novák", "5000.00", 22 },
            { 104, u"Eva Černá", "5000.50", 32 },
            { 105, u"Karel Procházka", "3000.00", 22 },
            { 112, u"Alena Králová", "5001.00", 32 },
        };
        // Rows are matched by position, so the rising order of employee numbers is checked along
        // with the contents.
        for (int r = 0; r < 4; ++r) {
            const auto& e = expected[r];
            QCOMPARE(table->text(r, "TTYP"), QStringLiteral("1"));
            QCOMPARE(table->text(r, "TNAZEV"), QString::fromUtf16(e.name));
            QCOMPARE(table->text(r, "TULICE"), QStringLiteral("Hlavní"));
            QCOMPARE(table->text(r, "TPOPISNE"), QString::number(e.cprac));
            QCOMPARE(table->text(r, "TOBEC"), QStringLiteral("Hradec Králové"));
            // Employee 104 has the code stored as "500 02"; the inner blank must be dropped to fit
            // the five characters of the field.
            QCOMPARE(table->text(r, "TPSC"), QStringLiteral("50002"));
            QCOMPARE(table->text(r, "TZPRAVA"), QStringLiteral("Mzda za květen"));
            // The export does not fill the other program's field, so it stays blank in the new
            // rows.
            QCOMPARE(table->text(r, "TPORADI"), QString());
            const Decimal fee = *Decimal::parse(table->text(r, "TSAZBA"));
            const Decimal sent = *Decimal::parse(table->text(r, "PCASTKA"));
            QCOMPARE(fee, Decimal(e.fee));
            // The fee follows from the full payout, not from what is left after it. For 5001.00 it
            // is 32 and 4969.00 is sent, though 4969.00 taken by itself would cost 22.
            QCOMPARE(recipient_pays ? sent + fee : sent, dec(e.doplat));
        }
        // The sum above compares numbers; this pins the written form, two decimals included:
        // 3000.00 - 22 = 2978.00.
        if (recipient_pays)
            QCOMPARE(table->text(2, "PCASTKA"), QStringLiteral("2978.00"));

        // Our own reader sees the same rows.
        const auto ours = kiv::dbf::read_file(path);
        QVERIFY(ours);
        QCOMPARE(ours->rows.size(), 4);
        QCOMPARE(ours->value(1, u"TNAZEV"), QStringLiteral("Eva Černá"));
    }

    void no_payout_by_post_empties_the_table()
    {
        kiv::db::Session s = company->session(QStringLiteral("SETUP"));
        s.exec(QStringLiteral("update kmen set mistvyp = ? where mistvyp = ?"),
            { Value("PX"), Value("P") });
        // Closed here because run() opens its own session; the variable takes a new one for the
        // restoring update.
        s.close();
        ScriptedMessagePort port;
        port.answer(Answer::yes).type(QString()).answer(Answer::ok);
        const auto out = run(port, false);
        // The codes are restored before the first check, since a failing QVERIFY leaves the
        // function and would leave later tests without payouts by post.
        s = company->session(QStringLiteral("SETUP"));
        s.exec(QStringLiteral("update kmen set mistvyp = ? where mistvyp = ?"),
            { Value("P"), Value("PX") });
        s.close();
        QVERIFY(port.unexpected().isEmpty());
        QVERIFY(out.written);
        const auto table = DbfBytes::read(path);
        QVERIFY(table);
        // Having no orders is a successful export, not a refusal: the old rows go and the ten
        // fields remain.
        QCOMPARE(table->record_count, 0);
        QCOMPARE(table->fields.size(), 10);
    }

    // Every refusal leaves the previous export byte for byte.
    void a_refusal_keeps_the_previous_export_data()
    {
        // The kind selects the prepared data, the scripted dialogs and the arguments of the run;
        // an empty message part means that no box text is checked.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("message_part");
        QTest::newRow("no right") << 0 << "nemáte oprávnění";
        QTest::newRow("declined") << 1 << "";
        QTest::newRow("payout not above the fee the recipient pays") << 2 << "Karel Procházka";
        QTest::newRow("a name too long for its field, half-way") << 3 << "Alena Králová";
        QTest::newRow("a field missing in the table") << 4 << "nemá pole TULICE";
        QTest::newRow("a message the code page cannot hold") << 5 << "kódové stránce 1250";
        QTest::newRow("a message too long for its field") << 6 << "pojme nejvýše 10";
    }
    void a_refusal_keeps_the_previous_export()
    {
        QFETCH(int, kind);
        QFETCH(QString, message_part);
        if (kind == 4)
            QVERIFY(kiv::dbf::write_file(path, { { "TTYP", 'C', 1, 0 }, { "TNAZEV", 'C', 30, 0 } },
                { { "1", "Stará Poukázka" } }));
        if (kind == 6)
            create_rucdata(path, 10);
        // Taken after the table has been replaced for kinds 4 and 6 and before the run, so it
        // holds exactly what the export finds.
        const QByteArray before = bytes_of(path);
        ScriptedMessagePort port;
        bool recipient_pays = false;
        switch (kind) {
        case 0:
            // A single notice is scripted: without the right, the refusal comes before the
            // question is asked.
            port.answer(Answer::ok);
            break;
        case 1:
            port.answer(Answer::no);
            break;
        case 2:
            // The payout equals its fee, 22.00 - 22 = 0, which is the edge: nothing would be left
            // to send. No text is scripted, so the refusal must come before the text is asked for.
            payout(105, "P", "22.00");
            recipient_pays = true;
            port.answer(Answer::yes).answer(Answer::ok);
            break;
        // The surname has 29 characters, and "Alena " makes it 35 against the 30 of TNAZEV.
        // Employee 112 comes last, so three good orders precede the refusal.
        case 3:
            set("update kmen set prijmeni = ? where cprac = ?",
                { Value("Králová-Procházková-Dvořáková"), Value(Decimal(112)) });
            port.answer(Answer::yes).type(QStringLiteral("květen")).answer(Answer::ok);
            break;
        case 4:
            port.answer(Answer::yes).answer(Answer::ok);
            break;
        case 5:
            // The Cyrillic letter has no place in code page 1250. The text is typed first, so this
            // refusal follows the prompt.
            port.answer(Answer::yes).type(QStringLiteral("Mzda Ж")).answer(Answer::ok);
            break;
        case 6:
            // The text has 22 characters and the field was narrowed to 10; it must be refused, not
            // cut.
            port.answer(Answer::yes)
                .type(QStringLiteral("Výplata za květen 2007"))
                .answer(Answer::ok);
            break;
        }
        const auto out = run(port, recipient_pays, kind != 0);
        // Put back before the checks, because a failed check returns at once and the changed
        // payout would reach the next test.
        if (kind == 2)
            payout(105, "P", "3000.00");
        if (kind == 3)
            set("update kmen set prijmeni = ? where cprac = ?",
                { Value("Králová"), Value(Decimal(112)) });
        QVERIFY2(port.unexpected().isEmpty(), qPrintable(port.unexpected().join(u'\n')));
        // Together with the check above, this fixes where the run stops: no dialog beyond the
        // script and none of it left over.
        QCOMPARE(port.unused_answers(), 0);
        QVERIFY(!out.written);
        QCOMPARE(bytes_of(path), before);
        if (!message_part.isEmpty())
            QVERIFY2(port.boxes().back().text.contains(message_part),
                qPrintable(port.boxes().back().text));
        // A refusal half-way must not leave a partly filled table beside the real one either.
        QVERIFY(!QFileInfo::exists(folder + QStringLiteral("rucdata~tmp.dbf")));
    }

    void a_missing_table_is_reported_and_not_created()
    {
        // Removes the table that init() has just written; the next init() creates it again.
        QFile::remove(path);
        ScriptedMessagePort port;
        port.answer(Answer::yes).answer(Answer::ok);
        QVERIFY(!run(port, false).written);
        QVERIFY(port.unexpected().isEmpty());
        QVERIFY(port.boxes().back().text.contains(QStringLiteral("rucdata.dbf")));
        QVERIFY(!QFileInfo::exists(path));
    }

    void the_tooltip_names_the_table()
    {
        QCOMPARE(kiv::payments::export_tooltip(QStringLiteral("/data/posta/")),
            QStringLiteral("Vyexportuje data do /data/posta/rucdata.dbf"));
    }
};

// No GUI application is needed, as the dialogs are answered by the scripted port.
QTEST_GUILESS_MAIN(TstPostalOrders)
#include "tst_postal_orders.moc"
