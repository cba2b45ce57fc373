// The closing over the fixture company: a month with every kind of employment and part, as the
// wage engine computed it.
#include "closing/core/archives.h"
#include "closing/core/closing_run.h"
#include "tests/closing/core/closing_fixture.h"
#include "tests/support/fixture_company.h"
#include "tests/support/scripted_message_port.h"

#include <QFile>
#include <QTest>

using namespace closing_fixture;
using kiv::common::MessageAnswer;

namespace {

struct Carried
{
    Decimal dovcer, celkemph, zalhv, doplhv;
};

QHash<int, Carried> kmen_rows(Session& s)
{
    QHash<int, Carried> rows;
    const auto rs = s.query("select cprac, dovcer, celkemph, zalhv, doplhv from kmen");
    for (int i = 0; i < rs.row_count(); ++i)
        rows.insert(int(rs.value(i, 0).number().whole()),
            { rs.value(i, 1).number(), rs.value(i, 2).number(), rs.value(i, 3).number(),
                rs.value(i, 4).number() });
    return rows;
}

} // namespace

class TstClosingCompany : public QObject
{
    Q_OBJECT
private slots:
    void real_closing_carries_every_payslip_into_kmen()
    {
        kiv::testing::FixtureCompany company(&kiv::closing::add_archive_tables);
        // The company's data set in a data folder of its own, with the backup folder beside.
        DataSet d;
        QVERIFY(QFile::copy(company.data_file(), d.kiv_file()));
        Session s = d.session();
        const QHash<int, Carried> before = kmen_rows(s);
        const auto payslips = s.query("select cprac, dovcer, p25, p50, podilhv from pvl");
        QCOMPARE(payslips.row_count(), int(company.with_payslip().size()));
        QVERIFY(payslips.row_count() >= 10);

        kiv::testing::ScriptedMessagePort port;
        port.answer(MessageAnswer::yes)
            .answer(MessageAnswer::ok)
            .answer(MessageAnswer::yes)
            .answer(MessageAnswer::ok);
        kiv::closing::ClosingRequest r;
        r.kind = kiv::closing::ClosingKind::real;
        r.gloprkiv = true;
        const auto out = kiv::closing::vypocet(s, port, r);
        QVERIFY2(out.closed, qPrintable(out.hlchyb));
        QVERIFY(port.unexpected().isEmpty());
        QVERIFY(QFile::exists(d.backup_file("05")));

        const QHash<int, Carried> after = kmen_rows(s);
        for (int i = 0; i < payslips.row_count(); ++i) {
            const int cprac = int(payslips.value(i, 0).number().whole());
            const Carried& was = before.value(cprac);
            const Carried& now = after.value(cprac);
            QCOMPARE(now.dovcer, payslips.value(i, 1).number());
            QCOMPARE(now.celkemph.units(),
                was.celkemph.units() + payslips.value(i, 2).number().units()
                    + payslips.value(i, 3).number().units());
        }
        // Who has no payslip keeps his master row as it was.
        for (const int cprac : { company.roles.left_staff, company.roles.not_computed }) {
            QCOMPARE(after.value(cprac).dovcer, before.value(cprac).dovcer);
            QCOMPARE(after.value(cprac).celkemph, before.value(cprac).celkemph);
        }
    }

    void trial_closing_asks_for_agreements_and_officers_without_a_wage_when_ticked()
    {
        kiv::testing::FixtureCompany company(&kiv::closing::add_archive_tables);
        DataSet d;
        QVERIFY(QFile::copy(company.data_file(), d.kiv_file()));
        Session s = d.session();
        // The agreement and the officer lose their payslips; the employee in the staff whose
        // part is filled but who has no payslip is not asked (only kinds 7, 8 and 0 are).
        s.exec("delete from pvl where cprac in (?, ?)",
            { Decimal(company.roles.agreement_dpp), Decimal(company.roles.officer) });
        const int questions = 2;
        const QStringList before = dump(s);
        kiv::testing::ScriptedMessagePort port;
        for (int i = 0; i < questions; ++i)
            port.answer(MessageAnswer::no);
        port.answer(MessageAnswer::ok).answer(MessageAnswer::ok);
        kiv::closing::ClosingRequest r;
        r.kind = kiv::closing::ClosingKind::trial;
        r.gloprkiv = true;
        r.kinds = { true, true, true, true };
        const auto out = kiv::closing::vypocet(s, port, r);
        QVERIFY(port.unexpected().isEmpty());
        QCOMPARE(out.hlchyb.count(QStringLiteral("není vyřazený")), questions);
        QVERIFY(
            out.hlchyb.contains(QStringLiteral("P.číslo: %1 ").arg(company.roles.agreement_dpp)));
        QVERIFY(out.hlchyb.contains(QStringLiteral("P.číslo: %1 ").arg(company.roles.officer)));
        QCOMPARE(dump(s), before); // every answer No: nothing changed
    }
};

QTEST_GUILESS_MAIN(TstClosingCompany)
#include "tst_closing_company.moc"
