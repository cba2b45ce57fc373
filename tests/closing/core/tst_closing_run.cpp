/*
 * Drives the closing through vypocet with scripted answers in place of a user, and checks the
 * message boxes shown, the ClosingOutcome and the data left on disk. A typical test fills a
 * DataSet, queues the answers in the order of the questions, makes the run and compares dumps
 * taken before and after it. The answers have to be queued beforehand, because the boxes come up
 * inside the call. The completeness check provaz is also called directly. Further sessions on the
 * same file play other PCs or read back what was stored, and hooks or added steps make a run fail
 * at a chosen point.
 */
#include "closing/core/carry_over.h"
#include "closing/core/closing_run.h"
#include "personnel/core/rights.h"
#include "platform/db/error.h"
#include "platform/db/store_result.h"
#include "platform/zip/zip_archive.h"
#include "tests/closing/core/closing_fixture.h"
#include "tests/support/scripted_message_port.h"

#include <QFile>
#include <QTest>

using namespace closing_fixture;
using kiv::closing::ClosingKind;
using kiv::closing::ClosingOutcome;
using kiv::closing::ClosingRequest;
using kiv::closing::ClosingStep;
using kiv::common::MessageAnswer;
using kiv::common::MessageIcon;
using kiv::testing::ScriptedMessagePort;

// Makes the enum known to Qt's meta-type system, which the ClosingKind data columns go through.
// The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(ClosingKind)

namespace {

// Returns the texts in the order shown, so a single QCOMPARE checks the wording, the number and
// the sequence of the boxes.
QStringList box_texts(const ScriptedMessagePort& port)
{
    QStringList texts;
    for (const auto& b : port.boxes())
        texts << b.text;
    return texts;
}

// Grants the right by default, since without gloprkiv the run refuses with the no-right text. The
// guard test overwrites the flag with the value of its row.
ClosingRequest request(ClosingKind kind)
{
    ClosingRequest r;
    r.kind = kind;
    r.gloprkiv = true;
    return r;
}

// The answers of a real closing that goes through: confirmation, backup notice, go-ahead,
// final notice.
void answer_real_closing(ScriptedMessagePort& port)
{
    // Fits a run without findings and without another PC. A further box needs its answer queued at
    // its own place: the warning about PC2 comes first, a finding comes between the backup notice
    // and the go-ahead.
    port.answer(MessageAnswer::yes)
        .answer(MessageAnswer::ok)
        .answer(MessageAnswer::yes)
        .answer(MessageAnswer::ok);
}

} // namespace

// Keeps no state between tests: each test builds its own data set, port and sessions.
class TstClosingRun : public QObject
{
    Q_OBJECT
private slots:
    // Four reasons to refuse, each tried with a trial and a real run, which gives eight rows.
    void guards_refuse_and_say_so_data()
    {
        QTest::addColumn<ClosingKind>("kind");
        QTest::addColumn<QString>("period");
        QTest::addColumn<QString>("archived"); // vo of an archived payslip, or ""
        QTest::addColumn<bool>("right");
        QTest::addColumn<QString>("message");
        const QString year_end = QStringLiteral("Pozor,musíte provést roční uzávěrku!");
        const QString closed = QStringLiteral("Pozor,chyba v provádění uzávěrky!");
        for (const ClosingKind kind : { ClosingKind::trial, ClosingKind::real }) {
            const char* k = kind == ClosingKind::trial ? "trial" : "real";
            QTest::addRow("%s: month 13", k) << kind << "132007"
                                             << "" << true << year_end;
            QTest::addRow("%s: month archived already", k) << kind << "052007"
                                                           << "052007" << true << closed;
            // In January an archived month of the previous year is enough to refuse: 012008 is
            // open and 122007 is in the archive. Within a year an earlier month does not block, as
            // the next test shows.
            QTest::addRow("%s: January with archive rows", k) << kind << "012008"
                                                              << "122007" << true << closed;
            // The expected text is the constant of the personnel module itself, so a new wording
            // there needs no change here.
            QTest::addRow("%s: no right", k)
                << kind << "052007"
                << "" << false << QString::fromUtf16(kiv::personnel::no_right_text);
        }
    }
    // One queued answer and one expected box: the run must stop at the guard. The equal dumps and
    // the absent backup show that it had not begun to work.
    void guards_refuse_and_say_so()
    {
        QFETCH(ClosingKind, kind);
        QFETCH(QString, period);
        QFETCH(QString, archived);
        QFETCH(bool, right);
        QFETCH(QString, message);
        DataSet d;
        small_company(d);
        {
            // The block ends this session before the run. Left open, it could be taken for another
            // PC, and a real run would then show a warning box first.
            Session s = d.session(QStringLiteral("SETUP"));
            DataSet::set_period(s, period);
            if (!archived.isEmpty()) {
                // An April row goes in ahead of the one under test, so the guard has to cope with
                // more than one archived month.
                insert(s, QStringLiteral("archpvl"), { { "cprac", n(1) }, { "vo", "042007" } });
                insert(s, QStringLiteral("archpvl"), { { "cprac", n(1) }, { "vo", archived } });
            }
        }
        const QStringList before = dump(d);
        ScriptedMessagePort port;
        port.answer(MessageAnswer::ok);
        Session s = d.session();
        ClosingRequest r = request(kind);
        r.gloprkiv = right;
        const ClosingOutcome out = kiv::closing::vypocet(s, port, r);
        QCOMPARE(box_texts(port), QStringList { message });
        QCOMPARE(port.boxes()[0].icon, MessageIcon::stop);
        QCOMPARE(out.hlchyb, message);
        QVERIFY(!out.closed);
        // The report must not say "bez chyb" (without errors) about a run that was refused.
        QVERIFY(!kiv::closing::closing_report(kind, out.hlchyb).contains(u"bez chyb"));
        QCOMPARE(dump(d), before);
        // The backup is named after the month, the first two digits of the period: "05" for
        // 052007, "13" for 132007.
        QVERIFY(!QFile::exists(d.backup_file(period.left(2))));
    }

    // May is open and April is archived, the normal state in the middle of a year. The archived
    // period is stored with a leading blank, " 042007", which must not upset the comparison.
    // Reaching the question whether to go on proves that the guards let the run pass.
    void a_month_archived_earlier_in_the_year_does_not_block()
    {
        DataSet d;
        small_company(d);
        {
            Session s = d.session(QStringLiteral("SETUP"));
            insert(s, QStringLiteral("archpvl"), { { "cprac", n(1) }, { "vo", " 042007" } });
        }
        ScriptedMessagePort port;
        port.answer(MessageAnswer::no); // "Chcete pokračovat?"
        Session s = d.session();
        const ClosingOutcome out = kiv::closing::vypocet(s, port, request(ClosingKind::trial));
        QCOMPARE(box_texts(port), QStringList { "Chcete pokračovat?" });
        QVERIFY(!out.hlchyb.isEmpty()); // No stops it: never "bez chyb"
    }

    // Three findings are answered yes, no, yes. The two accepted ones change data even in a trial;
    // the one declined leaves an error line and ends the run.
    void trial_changes_nothing_but_the_accepted_deletions()
    {
        DataSet d;
        small_company(d);
        {
            Session s = d.session(QStringLiteral("SETUP"));
            // Removed with a wage and a part: Yes deletes the payslip, clears the part.
            employee(s, 4, "Karel", "Starý", 1, 3);
            part(s, 4);
            payslip(s, 4, 15000);
            // Removed with a payslip of deductions only and no part at all: Yes deletes it.
            employee(s, 5, "Ota", "Bez", 1, 2);
            // Deductions of 200 make this payslip count as a wage although its other amount is 0.
            // With both at 0 it would not count, see the row "a zero payslip is no wage".
            payslip(s, 5, 0, { { "srazky", n(200) } });
            // Active, kind 1, part not filled, no payslip: No leaves an error line.
            employee(s, 6, "Iva", "Nová", 1, 0);
            part(s, 6, QStringLiteral("A0"), false);
            // Active, kind 1, filled part but no payslip: not asked.
            employee(s, 7, "Ema", "Plná", 1, 0);
            part(s, 7);
        }
        const QStringList before = dump(d);
        ScriptedMessagePort port;
        // Three answers for the findings, then two to close the notices that follow because of the
        // No.
        port.answer(MessageAnswer::yes)
            .answer(MessageAnswer::no)
            .answer(MessageAnswer::yes)
            .answer(MessageAnswer::ok)
            .answer(MessageAnswer::ok);
        Session s = d.session();
        const ClosingOutcome out = kiv::closing::vypocet(s, port, request(ClosingKind::trial));
        // The questions do not follow the employee numbers: 4 and 6, who have a part, come before
        // 5, who has a payslip but no part.
        QCOMPARE(box_texts(port),
            QStringList({ "Vyřazený zaměstnanec:Karel má vypočtenu mzdu!Chcete ji vymazat?",
                "Zaměstnanec:Iva Nová nemá vypočtenu mzdu!Chcete zadání vymazat?",
                "Vyřazený zaměstnanec:Ota má vypočtenu mzdu!Chcete ji vymazat?",
                "Nebyly spočítány složky mzdy všech zaměstnanců.\nNespočítané zaměstnance je "
                "možno v tiskách vytisknout",
                "Z důvodu chyb nelze pokračovat !!" }));
        // Each Yes deletes: one Enter must not.
        for (int i = 0; i < 3; ++i) {
            QVERIFY(port.boxes()[i].destructive);
            QCOMPARE(port.boxes()[i].default_button, 2);
        }
        // Just the declined finding leaves a line; the accepted ones were settled by the deletion.
        QCOMPARE(out.hlchyb,
            QStringLiteral("Pracovník: Iva Nová P.číslo: 6 Strd: 100 není vyřazený a nemá "
                           "vypočtenou mzdu !!!"));
        // With an error line present, the report repeats it and adds the closing sentence of a
        // trial without "bez chyb".
        QCOMPARE(kiv::closing::closing_report(ClosingKind::trial, out.hlchyb),
            out.hlchyb + QStringLiteral("\nZkušební závěrka skončila "));
        QVERIFY(!QFile::exists(d.backup_file("05")));

        // Exactly the accepted changes, nothing else.
        const QStringList after = dump(d);
        // A deleted row turns up in gone alone, a changed row in both lists: its old form in gone,
        // its new form in came. Two payslips and one part therefore make 3 and 1.
        QStringList gone, came;
        for (const QString& row : before)
            if (!after.contains(row))
                gone << row;
        for (const QString& row : after)
            if (!before.contains(row))
                came << row;
        QCOMPARE(gone.size(), 3); // payslips 4 and 5, part of 4 as it was
        QCOMPARE(came.size(), 1); // part of 4 cleared
        QVERIFY(came[0].startsWith(u"cprap:"));
        // A new session reads what was stored, independent of anything the session of the run may
        // still hold.
        Session check = d.session(QStringLiteral("CHECK"));
        QCOMPARE(check
                     .scalar("select count(*) from pvl where cprac in (?, ?)",
                         { Decimal(4), Decimal(5) })
                     .integer(),
            0);
        // The part of employee 4 stays as a row, with its amount at zero and its mark prizakt
        // empty.
        QCOMPARE(check.scalar("select zakkcs from cprap where cprac = ?", { Decimal(4) }).number(),
            Decimal());
        QCOMPARE(check.scalar("select prizakt from cprap where cprac = ?", { Decimal(4) }).text(),
            QString());
        // The holiday stays at 5. The real closing of the same company makes it 7, so the trial
        // carried nothing over.
        QCOMPARE(kmen_value(check, 1, "dovcer").number(), Decimal(5));
    }

    // Each row describes employee 9 and the ticked groups, and gives the number of questions that
    // provaz must ask. In these rows h goes with kinds 1, 2 and 4, p with 7, c with 8 and f with
    // 0.
    void completeness_findings_data()
    {
        QTest::addColumn<int>("druh_pom");
        QTest::addColumn<int>("ukon_pv");
        QTest::addColumn<int>("parts");
        QTest::addColumn<bool>("filled");
        QTest::addColumn<bool>("zero_payslip"); // a payslip with danzakl and srazky 0
        QTest::addColumn<bool>("wage");
        QTest::addColumn<QString>("ticked"); // of "hpcf"
        QTest::addColumn<int>("questions"); // each answered No
        QTest::newRow("kind 1 unfilled, no payslip")
            << 1 << 0 << 1 << false << false << false << "h" << 1;
        // For kind 1 a filled part is enough to pass without a payslip. For kinds 7, 8 and 0
        // below, a filled part without a payslip does lead to a question.
        QTest::newRow("kind 1 filled, no payslip: not asked")
            << 1 << 0 << 1 << true << false << false << "hpcf" << 0;
        QTest::newRow("kind 4 unfilled, HPP not ticked")
            << 4 << 0 << 1 << false << false << false << "pcf" << 0;
        QTest::newRow("a zero payslip is no wage")
            << 2 << 0 << 1 << false << true << false << "h" << 1;
        QTest::newRow("agreement 7 filled, ticked")
            << 7 << 0 << 1 << true << false << false << "p" << 1;
        QTest::newRow("agreement 7, not ticked")
            << 7 << 0 << 1 << true << false << false << "h" << 0;
        QTest::newRow("agreement 8, ticked") << 8 << 0 << 1 << true << false << false << "c" << 1;
        QTest::newRow("officer, ticked") << 0 << 0 << 1 << true << false << false << "f" << 1;
        QTest::newRow("kind 9 never") << 9 << 0 << 1 << false << false << false << "hpcf" << 0;
        // The question is put for each part as long as the wage exists. No leaves the payslip in
        // place, so the second part asks again: two questions.
        QTest::newRow("removed with two parts and a wage")
            << 1 << 4 << 2 << true << false << true << "h" << 2;
        QTest::newRow("removed without a wage") << 1 << 4 << 2 << true << true << false << "h" << 0;
        QTest::newRow("active with a wage") << 1 << 0 << 2 << false << false << true << "hpcf" << 0;
    }
    // Employee 1 is complete and must raise nothing, so the questions counted here belong to
    // employee 9.
    void completeness_findings()
    {
        QFETCH(int, druh_pom);
        QFETCH(int, ukon_pv);
        QFETCH(int, parts);
        QFETCH(bool, filled);
        QFETCH(bool, zero_payslip);
        QFETCH(bool, wage);
        QFETCH(QString, ticked);
        QFETCH(int, questions);
        DataSet d;
        d.create_settings(QStringLiteral("052007"));
        Session s = d.session();
        employee(s, 1, "Jan", "Dobrý", 1);
        part(s, 1);
        // With no payslip at all the run would stop with a message of its own, see
        // empty_payslips_stop_both_runs, and the findings could not be counted.
        payslip(s, 1, 20000); // pvl is never empty here
        employee(s, 9, "Test", "Případ", druh_pom, ukon_pv);
        for (int i = 0; i < parts; ++i)
            part(s, 9, QStringLiteral("A0"), filled);
        // One payslip serves both flags: 100 when wage is set, otherwise 0.
        if (zero_payslip || wage)
            payslip(s, 9, wage ? 100 : 0);
        // Filled by position in the order h, p, c, f. The values are all bool, so a changed order
        // of the fields would still compile and tick the wrong kinds.
        kiv::closing::CheckedKinds kinds { ticked.contains(u'h'), ticked.contains(u'p'),
            ticked.contains(u'c'), ticked.contains(u'f') };
        ScriptedMessagePort port;
        for (int i = 0; i < questions; ++i)
            port.answer(MessageAnswer::no);
        // Once at least one question was declined, a single closing notice follows, however many
        // there were. Hence questions + 1 boxes below, or none.
        if (questions > 0)
            port.answer(MessageAnswer::ok);
        QString hlchyb;
        const auto r = kiv::closing::provaz(s, port, kinds, hlchyb);
        // prizup tells whether the closing may go on; one declined finding is enough to make it
        // false.
        QCOMPARE(r.prizup, questions == 0);
        QCOMPARE(int(port.boxes().size()), questions + (questions > 0 ? 1 : 0));
        QCOMPARE(hlchyb.count(QStringLiteral("P.číslo: 9")), questions);
        // The wording depends on ukon_pv: non-zero gives "je vyřazený" (is removed), zero gives
        // "není vyřazený" (is not removed). The leading blank belongs to the searched text.
        QCOMPARE(hlchyb.count(
                     ukon_pv ? QStringLiteral(" je vyřazený") : QStringLiteral(" není vyřazený")),
            questions);
        QVERIFY(port.unexpected().isEmpty());
    }

    // The counterpart of the row with two parts and two questions. Here the first answer is Yes,
    // which deletes the payslip; without a wage the second part gives no reason to ask, so one box
    // is shown.
    void a_removed_employees_further_parts_pass_once_his_payslip_is_gone()
    {
        DataSet d;
        d.create_settings(QStringLiteral("052007"));
        Session s = d.session();
        employee(s, 4, "Karel", "Starý", 1, 3);
        part(s, 4);
        part(s, 4, QStringLiteral("DP"));
        payslip(s, 4, 15000);
        employee(s, 1, "Jan", "Dobrý", 1);
        part(s, 1);
        payslip(s, 1, 20000);
        ScriptedMessagePort port;
        port.answer(MessageAnswer::yes);
        QString hlchyb;
        const auto r = kiv::closing::provaz(s, port, {}, hlchyb);
        QVERIFY(r.prizup);
        QCOMPARE(int(port.boxes().size()), 1);
        QCOMPARE(r.parts_cleared, 1); // the second part keeps its input
        // Of the two parts one still has its mark: the first was cleared with the payslip, the
        // second was left alone.
        QCOMPARE(
            s.scalar("select count(*) from cprap where cprac = ? and prizakt = 'A'", { Decimal(4) })
                .integer(),
            1);
    }

    void empty_payslips_stop_both_runs_data()
    {
        QTest::addColumn<ClosingKind>("kind");
        QTest::newRow("trial") << ClosingKind::trial;
        QTest::newRow("real") << ClosingKind::real;
    }
    // The data set gets its settings but no employees or payslips. The real run shows its
    // confirmation and backup notice before it finds this out, the trial does not.
    void empty_payslips_stop_both_runs()
    {
        QFETCH(ClosingKind, kind);
        DataSet d;
        d.create_settings(QStringLiteral("052007"));
        ScriptedMessagePort port;
        // Two more answers for the two boxes that a real run shows before the check.
        if (kind == ClosingKind::real)
            port.answer(MessageAnswer::yes).answer(MessageAnswer::ok);
        port.answer(MessageAnswer::ok).answer(MessageAnswer::ok);
        Session s = d.session();
        const ClosingOutcome out = kiv::closing::vypocet(s, port, request(kind));
        const QStringList texts = box_texts(port);
        // Just the last two texts are compared, so one expectation fits the trial and the longer
        // real run.
        QCOMPARE(texts.mid(texts.size() - 2),
            QStringList(
                { "Soubor výplatních lístků je prazdný !!", "Z důvodu chyb nelze pokračovat !!" }));
        // A refused closing never reads "bez chyb".
        QVERIFY(!kiv::closing::closing_report(kind, out.hlchyb).contains(u"bez chyb"));
        QVERIFY(!out.closed);
    }

    // A complete real run without findings: the order of its four boxes, the values carried into
    // kmen, and a backup that still holds the old values.
    void real_closing_carries_the_month_into_kmen()
    {
        DataSet d;
        small_company(d);
        ScriptedMessagePort port;
        answer_real_closing(port);
        Session s = d.session();
        const ClosingOutcome out = kiv::closing::vypocet(s, port, request(ClosingKind::real));
        QCOMPARE(box_texts(port),
            QStringList({ "Opravdu provést uzávěrku ? ",
                "Nejprve poběží záloha dat \nTato operace může trvat několik minut\n",
                "Chcete pokračovat?", "Uzávěrka proběhla.\nVýčet chyb v okně " }));
        QCOMPARE(port.boxes()[0].default_button, 2); // No preselected
        QVERIFY(out.closed);
        // An empty hlchyb is what turns the report into "bez chyb"; the refused runs above fill it
        // for that reason.
        QCOMPARE(out.hlchyb, QString());
        QCOMPARE(kiv::closing::closing_report(ClosingKind::real, out.hlchyb),
            QStringLiteral("Závěrka skončila bez chyb"));
        Session c = d.session(QStringLiteral("CHECK"));
        // Holiday: 5 days before, 2 in May, the payslip counts 7.
        QCOMPARE(kmen_value(c, 1, "dovcer").number(), Decimal(7));
        QCOMPARE(kmen_value(c, 1, "celkemph").number(), *Decimal::parse(u"16"));
        // prizhv 1 and no profit share in the month: the advance becomes 0.
        QCOMPARE(kmen_value(c, 1, "zalhv").number(), Decimal());
        // prizhv 0 adds to the supplement; 2 replaces it.
        QCOMPARE(kmen_value(c, 2, "doplhv").number(), Decimal(1100));
        QCOMPARE(kmen_value(c, 2, "celkemph").number(), Decimal(2));
        QCOMPARE(kmen_value(c, 3, "doplhv").number(), Decimal(500));
        QCOMPARE(kmen_value(c, 2, "dovcer").number(), Decimal());

        // The backup holds the data set as it was before the closing changed anything.
        QCOMPARE(out.backup_file, d.backup_file("05"));
        QCOMPARE(kiv::zip::check_archive(out.backup_file), QString());
        QTemporaryDir restored;
        QCOMPARE(kiv::zip::unpack_archive(out.backup_file, restored.path()), QString());
        // This data set just lends its catalog. The archive holds the content of the data folder
        // without the folder itself, so the session is opened directly on the unpacked kiv.db.
        DataSet old(restored.path() + "/..");
        kiv::db::Session o(kiv::db::Location::data_set(restored.filePath("kiv.db"), {}),
            kiv::testing::session_options(old.catalog, QStringLiteral("OLD")));
        // The values from before the run, 5 and 100, against 7 and 1100 in the closed data set.
        QCOMPARE(kmen_value(o, 1, "dovcer").number(), Decimal(5));
        QCOMPARE(kmen_value(o, 2, "doplhv").number(), Decimal(100));
    }

    void a_backup_that_cannot_be_written_stops_before_any_change()
    {
        DataSet d;
        small_company(d);
        {
            // A file where the backup folder should be.
            QFile blocker(d.root + "/zaloha");
            QVERIFY(blocker.open(QIODevice::WriteOnly));
        }
        const QStringList before = dump(d);
        ScriptedMessagePort port;
        // The third answer closes the failure notice. The go-ahead question does not come up,
        // because the backup precedes it.
        port.answer(MessageAnswer::yes).answer(MessageAnswer::ok).answer(MessageAnswer::ok);
        Session s = d.session();
        const ClosingOutcome out = kiv::closing::vypocet(s, port, request(ClosingKind::real));
        const auto boxes = port.boxes();
        QCOMPARE(int(boxes.size()), 3);
        // The message is checked at its start and its end; the cause in between comes from the
        // failed operation and is left open.
        QVERIFY(boxes[2].text.startsWith(QStringLiteral("Záloha dat se nezdařila:")));
        QVERIFY(boxes[2].text.endsWith(
            QStringLiteral("Uzávěrka nebyla provedena, data zůstala beze změny.")));
        QCOMPARE(boxes[2].icon, MessageIcon::stop);
        QCOMPARE(out.hlchyb, boxes[2].text);
        QVERIFY(!out.closed);
        QCOMPARE(dump(d), before);
        // The failed run must also end its transaction, otherwise this session would go on holding
        // the data against other PCs.
        QCOMPARE(s.transaction_level(), 0);
    }

    void a_damaged_data_set_is_neither_backed_up_nor_closed()
    {
        DataSet d;
        small_company(d);
        {
            Session s = d.session(QStringLiteral("SETUP"));
            s.begin();
            // Adds 1500 employees, numbers 100 to 1599, so that the file has enough pages for the
            // damage to fall where the ordinary steps do not read. One transaction around them
            // saves a commit for each row.
            for (int i = 100; i < 1600; ++i)
                employee(s, i, "Jméno", QStringLiteral("Příjmení %1").arg(i));
            s.commit();
        }
        {
            // Damage the last pages (the master's indexes), which the run reads only in the
            // check of the whole file.
            QFile f(d.kiv_file());
            // The end of the block closes the file, which flushes the buffered bytes to disk
            // before the run opens the data set.
            QVERIFY(f.open(QIODevice::ReadWrite));
            const qint64 size = f.size();
            // Starts 100 bytes into the third 4096-byte block from the end. The 2000 bytes reach
            // offset 2100 of that block, so the blocks after it stay as they were.
            f.seek(size - 3 * 4096 + 100);
            f.write(QByteArray(2000, '\x5a'));
        }
        ScriptedMessagePort port;
        port.answer(MessageAnswer::yes).answer(MessageAnswer::ok);
        Session s = d.session();
        const ClosingOutcome out = kiv::closing::vypocet(s, port, request(ClosingKind::real));
        QVERIFY(!out.closed);
        QVERIFY2(out.hlchyb.contains(QStringLiteral("je poškozená")), qPrintable(out.hlchyb));
        // The same closing sentence as after a failed backup: to the user both mean that nothing
        // was changed.
        QVERIFY2(out.hlchyb.endsWith(
                     QStringLiteral("Uzávěrka nebyla provedena, data zůstala beze změny.")),
            qPrintable(out.hlchyb));
        QVERIFY(!QFile::exists(d.backup_file("05")));
        QCOMPARE(s.transaction_level(), 0);
    }

    // The old archive contains one entry, stale.txt. Afterwards kiv.db must be the sole entry: the
    // file is replaced as a whole, and the new backup is not added to the old one.
    void an_older_backup_of_the_month_is_replaced()
    {
        DataSet d;
        small_company(d);
        QDir().mkpath(d.root + "/zaloha");
        QCOMPARE(
            kiv::zip::write_archive(d.backup_file("05"), { { "stale.txt", "old" } }), QString());
        ScriptedMessagePort port;
        answer_real_closing(port);
        Session s = d.session();
        QVERIFY(kiv::closing::vypocet(s, port, request(ClosingKind::real)).closed);
        QList<kiv::zip::EntryInfo> entries;
        QCOMPARE(kiv::zip::check_archive(d.backup_file("05"), &entries), QString());
        QCOMPARE(entries.size(), 1);
        QCOMPARE(entries[0].name, QStringLiteral("kiv.db"));
    }

    void an_error_in_a_late_step_rolls_everything_back_data()
    {
        QTest::addColumn<bool>("with_deletion");
        QTest::newRow("nothing deleted") << false;
        QTest::newRow("an accepted deletion stays") << true;
    }
    // Two steps are added after the real ones: the first moves the period and succeeds, the second
    // throws. That the period is 052007 again afterwards shows that finished steps are undone
    // together with the failed one.
    void an_error_in_a_late_step_rolls_everything_back()
    {
        QFETCH(bool, with_deletion);
        DataSet d;
        small_company(d);
        if (with_deletion) {
            Session s = d.session(QStringLiteral("SETUP"));
            employee(s, 4, "Karel", "Starý", 1, 3);
            payslip(s, 4, 15000);
        }
        const QStringList before = dump(d);
        ClosingRequest r = request(ClosingKind::real);
        // Starts from the real steps, so the failure comes after a whole closing has already
        // written its changes and there is something to roll back.
        r.steps = kiv::closing::real_closing_steps();
        // A later step that advances the period, and one after it that fails.
        r.steps.push_back({ QStringLiteral("advance"), QStringLiteral("posun období"),
            [](kiv::closing::ClosingRun& run) {
                // Writes through the session of the run itself, so the moved period belongs to the
                // changes that the rollback has to undo.
                DataSet::set_period(run.session, run.period.next_month().vo());
            } });
        r.steps.push_back(
            { QStringLiteral("late"), QStringLiteral("pozdní krok"), [](kiv::closing::ClosingRun&) {
                 // The text of this error has to reappear in the message, after the title "pozdní
                 // krok" of the step.
                 throw kiv::db::DbError(QStringLiteral("Disk je plný."));
             } });
        ScriptedMessagePort port;
        port.answer(MessageAnswer::yes).answer(MessageAnswer::ok);
        // The Yes to the finding has its place between the backup notice and the go-ahead.
        if (with_deletion)
            port.answer(MessageAnswer::yes);
        port.answer(MessageAnswer::yes).answer(MessageAnswer::ok);
        Session s = d.session();
        const ClosingOutcome out = kiv::closing::vypocet(s, port, r);
        QVERIFY(!out.closed);
        QCOMPARE(out.failed_step, QStringLiteral("late"));
        const QString last = port.boxes().back().text;
        // Compared by its start, because after an accepted deletion a further sentence about it
        // follows.
        QVERIFY2(last.startsWith(QStringLiteral("Uzávěrka se nezdařila v kroku „pozdní krok“: Disk "
                                                "je plný.\nVšechny změny uzávěrky byly vráceny, "
                                                "výplatní období 05/2007 zůstává otevřené.")),
            qPrintable(last));
        QCOMPARE(port.boxes().back().icon, MessageIcon::stop);
        // The outcome carries the same text as the box, so the report cannot differ from what the
        // user was told.
        QCOMPARE(out.hlchyb, last);
        QCOMPARE(s.transaction_level(), 0);
        Session c = d.session(QStringLiteral("CHECK"));
        QCOMPARE(c.scalar("select obsah1 from minfo where klic = 'VO'").text(),
            QStringLiteral("052007"));
        QStringList after = dump(c);
        if (with_deletion) {
            QVERIFY(
                last.contains(QStringLiteral("Výmazy potvrzené při kontrole zůstaly zapsány.")));
            QCOMPARE(
                c.scalar("select count(*) from pvl where cprac = ?", { Decimal(4) }).integer(), 0);
            // One row fewer, and each remaining row already known from before: the accepted
            // deletion is the sole difference.
            QCOMPARE(after.size(), before.size() - 1);
            for (const QString& row : after)
                QVERIFY(before.contains(row));
        } else {
            QCOMPARE(after, before);
        }
    }

    // The hook throws at the point carry_over:2, in the middle of the step, when values of some
    // employees are already written. The dump must show none of them.
    void a_failure_inside_the_carry_overs_leaves_kmen_as_it_was()
    {
        DataSet d;
        small_company(d);
        const QStringList before = dump(d);
        ClosingRequest r = request(ClosingKind::real);
        r.hook = [](const QString& point) {
            // An error thrown from a hook is handled like one of the step itself: the step is
            // named and the changes are taken back.
            if (point == u"carry_over:2")
                throw kiv::closing::StepError(QStringLiteral("Přerušeno."));
        };
        ScriptedMessagePort port;
        port.answer(MessageAnswer::yes)
            .answer(MessageAnswer::ok)
            .answer(MessageAnswer::yes)
            .answer(MessageAnswer::ok);
        Session s = d.session();
        const ClosingOutcome out = kiv::closing::vypocet(s, port, r);
        // failed_step holds the key of the step, while the message for the user holds its Czech
        // title.
        QCOMPARE(out.failed_step, QStringLiteral("carry_over"));
        QVERIFY(out.hlchyb.contains(QStringLiteral("převod hodnot do kmenových údajů")));
        QCOMPARE(dump(d), before);
    }

    // PC2 has the data set open but writes nothing until the hook calls it. The closing must warn
    // about it, refuse its writes and still go through.
    void other_pcs_are_warned_and_kept_out()
    {
        DataSet d;
        small_company(d);
        // The short wait matters here: the hook uses PC2 from inside the closing, on the same
        // thread, so the lock cannot be released while PC2 waits for it.
        Session other = d.session(QStringLiteral("PC2"), 50);
        other.scalar("select count(*) from kmen"); // registered on the file
        ClosingRequest r = request(ClosingKind::real);
        QString refused;
        // Starts as stored, so the test also fails if the hook was not reached.
        kiv::db::StoreCause store_cause = kiv::db::StoreCause::stored;
        r.hook = [&](const QString& point) {
            if (point != u"check_done")
                return;
            // Another PC's writes while the closing holds the data set: refused, not swept in,
            // both a job's statement and a form's store.
            try {
                // This insert is expected to throw. If it went through, refused would stay empty
                // and the check after the run would fail.
                insert(other, QStringLiteral("pvl"), { { "cprac", n(8) }, { "danzakl", n(1) } });
            } catch (const kiv::db::DbError& e) {
                refused = e.message();
            }
            kiv::db::Cursor kmen = other.open(QStringLiteral("kmen"));
            kmen.replace(QStringLiteral("dovcer"), Decimal(30));
            // Unlike the insert, a store through the cursor reports the lock in its result and
            // does not throw.
            store_cause = kmen.store().cause;
            // Drops the refused edit, so the cursor is not left with an unsaved change.
            kmen.revert();
        };
        ScriptedMessagePort port;
        // The warning about PC2 is shown before the confirmation, so its answer goes in ahead of
        // the usual four.
        port.answer(MessageAnswer::ok);
        answer_real_closing(port);
        Session s = d.session();
        const ClosingOutcome out = kiv::closing::vypocet(s, port, r);
        QVERIFY(out.closed);
        QCOMPARE(port.boxes()[0].text,
            QStringLiteral("Pozor, s daty právě pracují další uživatelé: PC2 (PC2).\nJejich "
                           "zápisy budou po dobu uzávěrky odmítnuty."));
        QCOMPARE(port.boxes()[0].icon, MessageIcon::warning);
        QVERIFY(!refused.isEmpty());
        QCOMPARE(store_cause, kiv::db::StoreCause::locked);
        // 7 is the value carried over by the closing; the 30 that PC2 tried to store must not
        // appear.
        QCOMPARE(kmen_value(s, 1, "dovcer").number(), Decimal(7));
        QCOMPARE(
            other.scalar("select count(*) from pvl where cprac = ?", { Decimal(8) }).integer(), 0);
    }

    // The reverse case: PC2 is in the middle of a transaction with a written row, so the closing
    // cannot take hold of the data set and has to give up without a change.
    void a_data_set_held_by_another_pc_is_not_closed()
    {
        DataSet d;
        small_company(d);
        const QStringList before = dump(d);
        Session other = d.session(QStringLiteral("PC2"), 50);
        other.begin();
        insert(other, QStringLiteral("pvl"), { { "cprac", n(8) }, { "danzakl", n(1) } });
        ScriptedMessagePort port;
        // Answers for the warning about PC2, the confirmation and one notice; the run is not
        // expected to reach the go-ahead.
        port.answer(MessageAnswer::ok).answer(MessageAnswer::yes).answer(MessageAnswer::ok);
        Session s = d.session(QStringLiteral("PC1"), 50);
        const ClosingOutcome out = kiv::closing::vypocet(s, port, request(ClosingKind::real));
        // PC2 lets go after the attempt but before the dump, which must then match the one taken
        // before PC2 wrote its row.
        other.rollback();
        QVERIFY(!out.closed);
        QCOMPARE(out.hlchyb, QString::fromUtf16(kiv::closing::data_set_busy_text));
        QCOMPARE(dump(d), before);
    }

    void no_to_a_question_ends_the_run_unchanged_data()
    {
        QTest::addColumn<int>("question"); // 1 the confirmation, 2 the go-ahead
        QTest::newRow("confirmation") << 1;
        QTest::newRow("go-ahead") << 2;
    }
    // Whichever question gets the No, the outcome carries the same cancelled text and the data
    // stay as they were; the two cases differ in the backup file.
    void no_to_a_question_ends_the_run_unchanged()
    {
        QFETCH(int, question);
        DataSet d;
        small_company(d);
        const QStringList before = dump(d);
        ScriptedMessagePort port;
        // To reach the second question, the confirmation and the backup notice have to be answered
        // first.
        if (question == 1)
            port.answer(MessageAnswer::no);
        else
            port.answer(MessageAnswer::yes).answer(MessageAnswer::ok).answer(MessageAnswer::no);
        Session s = d.session();
        const ClosingOutcome out = kiv::closing::vypocet(s, port, request(ClosingKind::real));
        QVERIFY(!out.closed);
        QCOMPARE(out.hlchyb, QString::fromUtf16(kiv::closing::cancelled_text));
        QCOMPARE(dump(d), before);
        // The backup made before the go-ahead stays.
        QCOMPARE(QFile::exists(d.backup_file("05")), question == 2);
    }
};

// Starts the tests without a GUI application, which is enough because the scripted port takes the
// place of real message boxes.
QTEST_GUILESS_MAIN(TstClosingRun)
#include "tst_closing_run.moc"
