// One whole payroll month of the fixture company, as the clerks run it: the month's advances,
// the wage of every employee, a print of the month, the real closing, and the first wage of the
// next month. Each subsystem has its own tests; this one checks that they hand over to each
// other: what one writes is what the next reads.
#include "calculation/core/port.h"
#include "calculation/core/store.h"
#include "closing/core/archives.h"
#include "closing/core/closing_run.h"
#include "inputs/core/advances.h"
#include "personnel/core/settings_store.h"
#include "platform/export/export.h"
#include "platform/report/report.h"
#include "platform/report/result_set_source.h"
#include "prints/core/catalogue.h"
#include "tests/support/fixture_company.h"
#include "tests/support/scripted_message_port.h"
#include "tests/support/session_options.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using kiv::common::MessageAnswer;
using kiv::db::Session;
using kiv::decimal::Decimal;

namespace {

// The wage engine's questions are answered yes, as a clerk going through the month would.
class YesPort : public kiv::calculation::CalculationPort
{
public:
    void show(const kiv::calculation::Message&) override { }
    bool ask(const kiv::calculation::Message&) override { return true; }
};

qint64 count(Session& s, const QString& sql, const kiv::db::Params& params = {})
{
    return s.scalar(sql, params).integer();
}

Decimal number(Session& s, const QString& sql, const kiv::db::Params& params = {})
{
    return Decimal::from_units(s.scalar(sql, params).number().units());
}

// The sum of a column over the rows a query gives, added up as the prints add them.
Decimal total(Session& s, const QString& sql)
{
    Decimal sum;
    const auto rows = s.query(sql);
    for (int i = 0; i < rows.row_count(); ++i)
        sum += Decimal::from_units(rows.value(i, 0).number().units());
    return sum;
}

} // namespace

class TstWholeMonth : public QObject
{
    Q_OBJECT
private slots:
    void a_month_from_inputs_to_the_next_month()
    {
        kiv::testing::FixtureCompany company(&kiv::closing::add_archive_tables, false);
        // The data set in a data folder of its own: the closing's backup goes beside it.
        QTemporaryDir root;
        QVERIFY(QDir().mkpath(root.filePath(QStringLiteral("data"))));
        const QString file = root.filePath(QStringLiteral("data/kiv.db"));
        QVERIFY(QFile::copy(company.data_file(), file));
        const auto open = [&] {
            return Session(kiv::db::Location::data_set(file, {}),
                kiv::testing::session_options(company.catalog, QStringLiteral("PC1"), 2000));
        };
        Session s = open();
        const int paid = company.roles.full_time;

        // Inputs: the standing advances become the month's, and one is typed on top.
        const kiv::personnel::Rights rights { true, true };
        {
            kiv::db::Cursor kmen = s.open(QStringLiteral("kmen"), kiv::db::BufferMode::table);
            QVERIFY(!kiv::inputs::process_advances(kmen, rights));
            QVERIFY(kmen.store().ok());
            kiv::db::Cursor one = s.open(QStringLiteral("kmen"));
            one.set_order(QStringLiteral("cprac"));
            QVERIFY(one.seek(kiv::db::Value(kiv::decimal::Decimal(paid))));
            QVERIFY(!kiv::inputs::put_advance(one, Decimal(1500), rights));
            QVERIFY(one.store().ok());
        }

        // Calculation: every employee in the staff but the one the fixture leaves uncomputed.
        const auto settings = kiv::personnel::read_settings(s);
        kiv::calculation::PayrollTables tables(s);
        YesPort quiet;
        int computed = 0;
        for (const int cprac : company.in_staff()) {
            if (cprac == company.roles.not_computed)
                continue;
            const auto run = tables.calculate_employee(settings, cprac, 0, false, quiet);
            if (run.result.outcome == kiv::calculation::RunOutcome::Computed && run.stored.ok)
                ++computed;
        }
        QCOMPARE(qsizetype(computed), qsizetype(company.in_staff().size() - 1));
        QCOMPARE(count(s, QStringLiteral("select count(*) from pvl")), qint64(computed));
        // The typed advance reached the payslip and lowers what is paid out.
        QCOMPARE(number(s, QStringLiteral("select zaloha from pvl where cprac = ?"),
                     { kiv::db::Value(kiv::decimal::Decimal(paid)) }),
            Decimal(1500));
        const Decimal paid_out_may = total(s, QStringLiteral("select doplat from pvl"));

        // A print of the month: the payout list renders the computed payslips.
        {
            kiv::prints::PrintContext c;
            c.settings = kiv::prints::catalogue_snapshot(kiv::personnel::read_settings(s));
            c.mode = kiv::prints::PeriodMode::current;
            c.obdobi = c.settings.vyub();
            c.range = { 1, 99999 };
            c.company = company.company_name();
            kiv::testing::ScriptedMessagePort port;
            const auto run = kiv::prints::prepare_print(
                *kiv::prints::catalogue_print(1), s, c, port);
            QCOMPARE(int(run.status), int(kiv::prints::PrintRun::Status::ready));
            QVERIFY(run.data.rows.row_count() > 0);
            kiv::report::ResultSetSource source(run.data.rows);
            const auto rendered = kiv::report::render_report(
                QStringLiteral(KIV_REPORTS_DIR), run.layout, source, run.variables);
            QVERIFY2(rendered.ok(), qPrintable(rendered.message));
            QVERIFY(kiv::exportkit::write_pdf(
                rendered.document, root.filePath(QStringLiteral("vyplatni_listina.pdf")), {})
                        .ok());
        }

        // The real closing: the one uncomputed employee is in the staff without a wage, so
        // the completeness check stops the closing until his wage is computed.
        QVERIFY(tables.calculate_employee(settings, company.roles.not_computed, 0, false, quiet)
                    .stored.ok);
        const qint64 payslips = count(s, QStringLiteral("select count(*) from pvl"));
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
        QVERIFY(QFile::exists(root.filePath(QStringLiteral("zaloha/uzaverka_05.zip"))));

        // The next month: May is in the archive, the month's tables are empty, the parts stay
        // as June's template.
        QCOMPARE(s.scalar(QStringLiteral("select obsah1 from minfo where klic = 'VO'"))
                     .text()
                     .left(6),
            QStringLiteral("062007"));
        QCOMPARE(count(s, QStringLiteral("select count(*) from pvl")), qint64(0));
        QCOMPARE(count(s, QStringLiteral("select count(*) from pabs")), qint64(0));
        QCOMPARE(count(s, QStringLiteral("select count(*) from archpvl where vo = '052007'")),
            payslips);
        QCOMPARE(total(s, QStringLiteral("select doplat from archpvl where vo = '052007'")),
            paid_out_may
                + number(s,
                    QStringLiteral("select doplat from archpvl where vo = '052007' and cprac = ?"),
                    { kiv::db::Value(kiv::decimal::Decimal(company.roles.not_computed)) }));
        QVERIFY(count(s, QStringLiteral("select count(*) from cprap")) > 0);

        // June's first wage is computed from the settings of the new period.
        const auto june = kiv::personnel::read_settings(s);
        kiv::calculation::PayrollTables next(s);
        const auto run = next.calculate_employee(june, paid, 0, false, quiet);
        QCOMPARE(int(run.result.outcome), int(kiv::calculation::RunOutcome::Computed));
        QVERIFY(run.stored.ok);
        QCOMPARE(count(s, QStringLiteral("select count(*) from pvl")), qint64(1));
        s.close();
    }
};

QTEST_MAIN(TstWholeMonth)
#include "tst_whole_month.moc"
