// Every layout of the reports folder that a print of the catalogue names renders over that
// print's rows of the fixture company, in the open and in a closed month, and is written as a
// PDF: a column or value the layout names and the rows lack fails the rendering.
#include "inputs/core/advances.h"
#include "prints/core/steps.h"
#include "platform/export/export.h"
#include "platform/report/report.h"
#include "platform/report/result_set_source.h"
#include "tests/prints/core/print_run.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using namespace prints_fixture;
using kiv::prints::PeriodMode;
using kiv::prints::PrintRun;

class TstPrintLayouts : public QObject
{
    Q_OBJECT
    std::unique_ptr<Company> company_;
    QSet<QString> rendered_;

private slots:
    void initTestCase()
    {
        company_ = std::make_unique<Company>();
        kiv::db::Session s = company_->session(QStringLiteral("SETUP"));
        // A meal allowance and a payslip with nothing to pay out, so that every list has rows.
        s.exec(QStringLiteral("update pvl set stravne = ? where cprac = ?"),
            { kiv::db::Value(kiv::decimal::Decimal(440)),
                kiv::db::Value(kiv::decimal::Decimal(101)) });
        s.exec(QStringLiteral("update pvl set doplat = ? where cprac = ?"),
            { kiv::db::Value(kiv::decimal::Decimal(0)),
                kiv::db::Value(kiv::decimal::Decimal(109)) });
        s.close();
        company_->close_month(QStringLiteral("042007"));
    }
    void cleanupTestCase()
    {
        // Every layout file of the catalogue in the reports folder belongs to a print that
        // rendered it (the other forms' layouts are rendered by their own tests).
        QStringList files = QDir(QStringLiteral(KIV_REPORTS_DIR))
                                .entryList({ QStringLiteral("tkivs*.frx") }, QDir::Files);
        // The settlement's layouts "tkivsr*" share the prefix and are rendered by their own test.
        files.removeIf([](const QString& f) { return f.startsWith(u"tkivsr", Qt::CaseInsensitive); });
        for (const QString& f : files)
            QVERIFY2(rendered_.contains(QFileInfo(f).completeBaseName().toLower()), qPrintable(f));
        company_.reset();
    }

    void layout_renders_to_pdf_data()
    {
        QTest::addColumn<int>("print");
        QTest::addColumn<bool>("archive");
        QTest::addColumn<int>("od");
        for (const auto& p : kiv::prints::catalogue_prints()) {
            if (!p.build || p.layouts.isEmpty())
                continue;
            QTest::addRow("%d current", p.number) << p.number << false << 1;
            // Prints of the open month only refuse a closed one.
            if (p.number != 7 && p.number != 10 && p.number != 11)
                QTest::addRow("%d closed", p.number) << p.number << true << 1;
        }
        QTest::newRow("1 emptied by its removals") << 1 << false << 111;
    }
    void layout_renders_to_pdf()
    {
        QFETCH(int, print);
        QFETCH(bool, archive);
        QFETCH(int, od);
        kiv::db::Session s = company_->session();
        kiv::testing::ScriptedMessagePort port;
        // The register of a closed month says it covers all of them; the overview of bases asks
        // for its variant.
        if (print == 8 && archive)
            port.answer(kiv::common::MessageAnswer::ok);
        if (print == 10)
            port.answer(kiv::common::MessageAnswer::yes);
        const auto context = context_of(s, archive ? PeriodMode::archive : PeriodMode::current,
            QStringLiteral("042007"), od, od == 1 ? 99999 : od);
        const PrintRun run = run_print(s, print, context, port);
        QCOMPARE(int(run.status), int(PrintRun::Status::ready));
        kiv::report::ResultSetSource source(run.data.rows);
        source.set_prints_when_empty(run.print_empty);
        const auto rendered = kiv::report::render_report(
            QStringLiteral(KIV_REPORTS_DIR), run.layout, source, run.variables);
        QVERIFY2(rendered.ok(), qPrintable(rendered.message));
        QVERIFY(!rendered.layout.user_copy);
        QVERIFY(!rendered.document.pages.isEmpty());
        QStringList texts;
        for (const auto& t : rendered.document.pages.front().texts)
            texts.append(t.text);
        // The clerk sees whose payroll and which month.
        QVERIFY(texts.contains(QStringLiteral("Strojírna Hradec s.r.o.")));
        QVERIFY(texts.contains(archive ? QStringLiteral("04/2007") : QStringLiteral("05/2007")));
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("tisk.pdf"));
        QVERIFY(kiv::exportkit::write_pdf(rendered.document, pdf, {}).ok());
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.read(5) == "%PDF-");
        rendered_.insert(run.layout.toLower());
        s.close();
    }

    // The lists of advances print from the advances form, over the month's advances.
    void the_advance_lists_render_to_pdf()
    {
        kiv::db::Session s = company_->session();
        s.exec(QStringLiteral("update kmen set zalmes = ?"),
            { kiv::db::Value(kiv::decimal::Decimal(1500)) });
        for (const auto list : { kiv::inputs::AdvanceList::bank_and_others,
                 kiv::inputs::AdvanceList::post }) {
            kiv::db::ResultSet rows = kiv::inputs::advance_list(s, list);
            kiv::prints::add_cash_breakdown(rows);
            QVERIFY(rows.row_count() > 0);
            const kiv::db::ResultSet header = kiv::inputs::advance_list_header(s);
            kiv::report::Variables values { { QStringLiteral("gloprmajitel"),
                                                QStringLiteral("Strojírna Hradec s.r.o.") },
                { QStringLiteral("obdobi"), QStringLiteral("05/2007") } };
            for (const char* f : { "ulice", "posta", "banka", "ucet" })
                values.insert(QString::fromLatin1(f), header.value(0, f).text());
            const QString layout = kiv::inputs::advance_list_layout(list);
            const auto rendered = kiv::report::render_report(QStringLiteral(KIV_REPORTS_DIR),
                layout, kiv::report::ResultSetSource(rows), values);
            QVERIFY2(rendered.ok(), qPrintable(rendered.message));
            QTemporaryDir dir;
            QVERIFY(kiv::exportkit::write_pdf(rendered.document, dir.filePath("zalohy.pdf"), {})
                        .ok());
            rendered_.insert(layout.toLower());
        }
        s.close();
    }
};

QTEST_MAIN(TstPrintLayouts)
#include "tst_print_layouts.moc"
