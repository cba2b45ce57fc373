// The year closing: its guard, a whole run over a closed year, the typed holiday days and the
// rollback of an error in a late step.
#include "tests/support/scripted_message_port.h"
#include "tests/yearend/core/year_fixture.h"
#include "yearend/core/year_closing.h"

#include <QFile>
#include <QTest>

using namespace year_fixture;
using kiv::common::MessageAnswer;
using kiv::testing::ScriptedMessagePort;
using kiv::yearend::Decimal;

namespace {

// A table name cannot be bound as a parameter, so it is pasted into the statement; pass only
// literals from the tests.
qint64 count(Session& s, const char* table)
{
    return s.scalar(QStringLiteral("select count(*) from %1").arg(QString::fromLatin1(table)))
        .integer();
}

// Gives the value as text with two decimals and a comma, so 28 is compared as "28,00".
QString number(Session& s, int cprac, const char* field)
{
    return kmen_value(s, cprac, QString::fromLatin1(field)).number().to_text(2);
}

} // namespace

class TstYearClosing : public QObject
{
    Q_OBJECT

private slots:
    void refused_outside_month_13()
    {
        DataSet d;
        closed_year(d);
        {
            // The inner block ends this session before the dump. The period is changed first, so
            // that the change is part of the state the dump later has to match.
            Session s = d.session();
            DataSet::set_period(s, QStringLiteral("122006"));
        }
        const QStringList before = year_dump(d);
        Session s = d.session();
        ScriptedMessagePort port;
        port.answer(MessageAnswer::ok);
        const auto out = kiv::yearend::ruzaverka(s, port, { true, {}, {}, {} });
        QCOMPARE(out.hlchyb, QStringLiteral("Pozor,nelze provést roční uzávěrku! Měsíc je :12"));
        // The refusal is the first box shown: the guard runs before the confirmation question and
        // before the backup, so no backup file may appear either.
        QCOMPARE(port.boxes().at(0).text, out.hlchyb);
        QCOMPARE(kiv::yearend::year_closing_report(out.hlchyb),
            out.hlchyb + QStringLiteral("\nzávěrka skončila "));
        QVERIFY(!out.closed);
        QVERIFY(!QFile::exists(d.root + "/zaloha/ruzaverka_2006.zip"));
        // The session is closed before the second dump, so the comparison sees what is stored and
        // not work still open here.
        s.close();
        QCOMPARE(year_dump(d), before);
    }

    void closes_the_year()
    {
        DataSet d;
        closed_year(d);
        Session s = d.session();
        ScriptedMessagePort port;
        // The port hands out these answers in the order the closing asks. A question added,
        // dropped or moved in the closing makes the script run out of step, so this list must be
        // changed with it.
        port.answer(MessageAnswer::yes) // "Opravdu provést roční uzávěrku ? "
            .answer(MessageAnswer::ok) // the backup will run
            .answer(MessageAnswer::yes) // "Chcete pokračovat?"
            .type(QStringLiteral("x")) // no number: asked again
            .answer(MessageAnswer::ok)
            .type(QStringLiteral("25"))
            .answer(MessageAnswer::ok); // the calendar reminder
        const auto out = kiv::yearend::ruzaverka(s, port, { true, {}, {}, {} });
        QVERIFY2(out.closed, qPrintable(out.hlchyb));
        // No answer may be left over, and two inputs prove that "x" was refused and asked again
        // instead of being read as zero.
        QCOMPARE(port.unused_answers(), 0);
        QCOMPARE(port.inputs().size(), std::size_t(2));
        QVERIFY(QFile::exists(d.root + "/zaloha/ruzaverka_2006.zip"));
        QCOMPARE(out.backup_file, QDir(d.root).absoluteFilePath("zaloha/ruzaverka_2006.zip"));
        QCOMPARE(s.scalar(QStringLiteral("select obsah1 from minfo where klic = 'VO'")).text().left(6),
            QStringLiteral("012007"));
        // Holiday: 25 - 20 - 2 + 25; removed from the staff or 70 days: as they were.
        QCOMPARE(number(s, 1, "dovnar"), QStringLiteral("28,00"));
        // The days left of the old year are carried into dovnar, 25 - 20 - 2 = 3, plus the 25
        // typed, so the other two fields must restart at zero or the same days would be counted
        // twice.
        QCOMPARE(number(s, 1, "dovcer"), QStringLiteral("0,00"));
        QCOMPARE(number(s, 1, "dovkra"), QStringLiteral("0,00"));
        QCOMPARE(number(s, 2, "dovnar"), QStringLiteral("20,00"));
        QCOMPARE(number(s, 2, "dovcer"), QStringLiteral("5,00"));
        QCOMPARE(number(s, 3, "dovnar"), QStringLiteral("70,00"));
        QCOMPARE(number(s, 3, "dovcer"), QStringLiteral("3,00"));
        QCOMPARE(number(s, 4, "dovnar"), QStringLiteral("35,00"));
        // Counters of everybody, the removed employee included; the DPP hours of kind 7 and of
        // a part "DP" only.
        for (const char* field : { "celkemph", "zalhv", "doplhv", "nahrdob", "premielz" })
            for (int cprac = 1; cprac <= 4; ++cprac)
                QCOMPARE(number(s, cprac, field), QStringLiteral("0,00"));
        // Employee 1 keeps his 12 hours, which shows that hod_end is not among the counters
        // cleared for everybody.
        QCOMPARE(number(s, 1, "hod_end"), QStringLiteral("12,00"));
        QCOMPARE(number(s, 3, "hod_end"), QStringLiteral("0,00"));
        QCOMPARE(number(s, 4, "hod_end"), QStringLiteral("0,00"));
        // The closed year in the previous-year copies, the year archives empty.
        QCOMPARE(count(s, "pvlold"), 12);
        QCOMPARE(count(s, "dnpold"), 1);
        // The previous-year copy is replaced, not appended to: no row of employee 9 may remain in
        // it.
        QCOMPARE(s.scalar(QStringLiteral("select count(*) from pvlold where cprac = ?"),
                      { kiv::decimal::Decimal(9) })
                     .integer(),
            0);
        for (const char* table : { "archpvl", "archcpp", "archdnp", "archabs" })
            QCOMPARE(count(s, table), 0);
        // A second press meets the guard.
        port.reset();
        // One answer is enough: the period has moved on to month 01, so the guard stops the run
        // with its single box and the year cannot be closed twice.
        port.answer(MessageAnswer::ok);
        QCOMPARE(kiv::yearend::ruzaverka(s, port, { true, {}, {}, {} }).hlchyb,
            QStringLiteral("Pozor,nelze provést roční uzávěrku! Měsíc je :01"));
    }

    void no_days_typed_stops_before_any_change_data()
    {
        QTest::addColumn<bool>("cancelled");
        QTest::newRow("empty answer") << false;
        QTest::newRow("Storno") << true;
    }
    void no_days_typed_stops_before_any_change()
    {
        QFETCH(bool, cancelled);
        DataSet d;
        closed_year(d);
        const QStringList before = year_dump(d);
        Session s = d.session();
        ScriptedMessagePort port;
        // The three boxes before the days question. The run stops at the question itself, after
        // the backup was agreed to, yet the data must be untouched.
        port.answer(MessageAnswer::yes).answer(MessageAnswer::ok).answer(MessageAnswer::yes);
        if (cancelled)
            port.cancel_input();
        else
            port.type(QStringLiteral("   "));
        port.answer(MessageAnswer::ok); // saying so
        const auto out = kiv::yearend::ruzaverka(s, port, { true, {}, {}, {} });
        QVERIFY(!out.closed);
        QCOMPARE(port.unused_answers(), 0);
        // The constant is UTF-16 text, hence the conversion. The same text is shown in the box and
        // returned as the reason.
        QCOMPARE(port.boxes().back().text, QString::fromUtf16(kiv::yearend::no_new_holiday_text));
        QCOMPARE(out.hlchyb, QString::fromUtf16(kiv::yearend::no_new_holiday_text));
        // The questions before: Yes goes on, "Ne" is their default.
        QVERIFY(port.boxes().at(0).destructive);
        QVERIFY(port.boxes().at(2).destructive);
        QCOMPARE(port.boxes().at(2).default_button, 2);
        s.close();
        QCOMPARE(year_dump(d), before);
    }

    void typed_days_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("days"); // empty: no number
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("blank") << "  "
                               << "";
        // Zero is a valid answer and differs from no answer: it gives 0,00, while empty or blank
        // text gives no value and stops the closing.
        QTest::newRow("zero") << "0"
                              << "0,00";
        QTest::newRow("whole") << "25" << "25,00";
        QTest::newRow("comma") << "2,5" << "2,50";
        // Only the comma is taken as the decimal mark; 2.5 is refused, not read as 25 or 2,5.
        QTest::newRow("point") << "2.5" << "";
        QTest::newRow("text") << "abc" << "";
    }
    void typed_days()
    {
        QFETCH(QString, typed);
        QFETCH(QString, days);
        const auto n = kiv::yearend::parse_new_holiday(typed);
        // An empty expected text stands for no value, so both sides must agree before the number
        // itself is compared.
        QCOMPARE(n.has_value(), !days.isEmpty());
        if (n)
            QCOMPARE(n->to_text(2), days);
    }

    void late_error_rolls_back()
    {
        DataSet d;
        closed_year(d);
        const QStringList before = year_dump(d);
        Session s = d.session();
        ScriptedMessagePort port;
        port.answer(MessageAnswer::yes).answer(MessageAnswer::ok).answer(MessageAnswer::yes);
        port.type(QStringLiteral("25")).answer(MessageAnswer::ok);
        kiv::yearend::YearClosingRequest r;
        r.gloprkiv = true;
        // The hook is called with the name of the point reached. Throwing StepError there imitates
        // a failure of that step after the earlier ones have already written.
        r.hook = [](const QString& point) {
            if (point == u"step:new_period")
                throw kiv::closing::StepError(QStringLiteral("zkouška"));
        };
        const auto out = kiv::yearend::ruzaverka(s, port, r);
        QVERIFY(!out.closed);
        // The step's internal name is returned separately, while the user's message carries its
        // Czech label.
        QCOMPARE(out.failed_step, QStringLiteral("new_period"));
        QVERIFY2(out.hlchyb.contains(QStringLiteral("„nové výplatní období“")), qPrintable(out.hlchyb));
        s.close();
        // Everything the earlier steps changed, the holiday days and the archives among them, must
        // be as it was before the run.
        QCOMPARE(year_dump(d), before);
    }

    void fills_settlement_and_pension_records_data()
    {
        QTest::addColumn<QString>("fail_at");
        // The empty name matches no step point, so the hook never throws and the run goes through
        // to its end.
        QTest::newRow("closed") << QString();
        QTest::newRow("error after the fills") << QStringLiteral("step:pvlold");
    }

    // The real program's run fills the tax settlement and the pension-insurance records of the
    // closed year inside its transaction: an error in a later step takes them back too.
    void fills_settlement_and_pension_records()
    {
        QFETCH(QString, fail_at);
        DataSet d;
        closed_year(d);
        Session s = d.session();
        // A settlement of the closed year stays, one of an earlier year or of none goes.
        insert(s, "rvd", { { "cprac", n(8) }, { "dovo", "052006" } });
        insert(s, "rvd", { { "cprac", n(9) }, { "dovo", "122005" } });
        insert(s, "rvd", { { "cprac", n(7) }, { "dovo", "" } });
        QCOMPARE(count(s, "reldp"), 0);
        ScriptedMessagePort port;
        port.answer(MessageAnswer::yes).answer(MessageAnswer::ok).answer(MessageAnswer::yes);
        port.type(QStringLiteral("25")).answer(MessageAnswer::ok);
        kiv::yearend::YearClosingRequest r;
        r.gloprkiv = true;
        QStringList reached;
        r.hook = [&](const QString& point) {
            // Recorded before the throw, so the failing step is in the list too and the order
            // checks below hold in both cases.
            reached << point;
            if (point == fail_at)
                throw kiv::closing::StepError(QStringLiteral("zkouška"));
        };
        const auto out = kiv::yearend::ruzaverka(s, port, r);
        QVERIFY(reached.indexOf(QStringLiteral("step:tax_settlement"))
            < reached.indexOf(QStringLiteral("step:pension_records")));
        // indexOf gives -1 for a missing step, which would satisfy the comparison before it. This
        // line rules that out, and with it the chain proves that all three steps were reached.
        QVERIFY(reached.indexOf(QStringLiteral("step:tax_settlement")) >= 0);
        QVERIFY(reached.indexOf(QStringLiteral("step:pension_records"))
            < reached.indexOf(QStringLiteral("step:pvlold")));
        const qint64 kmen = count(s, "kmen");
        if (fail_at.isEmpty()) {
            QVERIFY2(out.closed, qPrintable(out.hlchyb));
            // One settlement for each employee in kmen plus the kept row of employee 8: with the
            // four employees listed below, five rows. The rows of 9 and 7 are gone.
            QCOMPARE(count(s, "rvd"), kmen + 1);
            QCOMPARE(s.scalar(QStringLiteral("select count(*) from rvd where dovo = '052006'")).integer(),
                1);
            QCOMPARE(count(s, "reldp"), kmen);
            const kiv::db::ResultSet years
                = s.query(QStringLiteral("select cprac, yar from reldp order by cprac"));
            QStringList got;
            for (int i = 0; i < years.row_count(); ++i)
                got << QStringLiteral("%1:%2").arg(years.value(i, 0).integer()).arg(
                    years.value(i, 1).integer());
            // Eva (2) is off the staff: her fresh record describes no year.
            QCOMPARE(got.join(u' '), QStringLiteral("1:2006 2:0 3:2006 4:2006"));
        } else {
            QVERIFY(!out.closed);
            QCOMPARE(out.failed_step, QStringLiteral("pvlold"));
            // The three rows inserted above, including the two the run had deleted, while the rows
            // it had filled are gone.
            QCOMPARE(count(s, "rvd"), 3);
            QCOMPARE(count(s, "reldp"), 0);
        }
    }

    void without_right_refused()
    {
        DataSet d;
        closed_year(d);
        Session s = d.session();
        ScriptedMessagePort port;
        port.answer(MessageAnswer::ok);
        // The default request does not carry the right. One answer covers the box with the
        // refusal; the test asks for some reason, without fixing its wording.
        const auto out = kiv::yearend::ruzaverka(s, port, {});
        QVERIFY(!out.closed);
        QVERIFY(!out.hlchyb.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TstYearClosing)
#include "tst_year_closing.moc"
