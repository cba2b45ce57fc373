// Every layout of the reports folder that a print of the catalogue names renders over that
// print's rows of the fixture company, in the open and in a closed month, and is written as a
// PDF: a column or value the layout names and the rows lack fails the rendering, and so does a
// caption of the column headings cut off at the edge of its box.
#include "inputs/core/advances.h"
#include "platform/export/export.h"
#include "platform/report/report.h"
#include "platform/report/result_set_source.h"
#include "prints/core/steps.h"
#include "tests/prints/core/print_run.h"
#include "tests/support/numbers_cut.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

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
        // Rows for the later lists: valid accounts of the transfer orders, a supplement, an
        // entry in the month, daily hours for everyone and a sickness absence of April.
        s.exec(QStringLiteral("update kmen set konto = '2400123455/2010' where cprac = num(103)"));
        s.exec(QStringLiteral("update ptrv set cisuc = '123456788/0300' where cprac = num(103)"));
        s.exec(QStringLiteral("update ptrv set cisuc = '2400767111/2010' where cprac = num(102)"));
        s.exec(QStringLiteral("update pvl set sone = num(1200) where cprac = num(101)"));
        s.exec(QStringLiteral("update kmen set denuvaz = num(8) where denuvaz = 0"));
        s.exec(QStringLiteral("update kmen set nastup = ? where cprac = num(104)"),
            { kiv::db::Value(QDate(2007, 5, 1)) });
        s.exec(QStringLiteral("insert into archdnp (cprac, typabs, nazabs, datod, datdo, kaldny, "
                              "kcsabs, typrp, prizlik) values (num(102), 'N', 'Pracovní "
                              "neschopnost', ?, ?, num(11), num(1500), 'A', 'A')"),
            { kiv::db::Value(QDate(2007, 4, 10)), kiv::db::Value(QDate(2007, 4, 20)) });
        s.close();
        company_->close_month(QStringLiteral("042007"));
    }

    // The answers a print asks for: its questions (Yes unless `no`) and constant symbol.
    static void script(kiv::testing::ScriptedMessagePort& port, int print, bool archive, bool no)
    {
        const auto answer = no ? kiv::common::MessageAnswer::no : kiv::common::MessageAnswer::yes;
        // The register of a closed month says it covers all of them; the overview of bases asks
        // for its variant.
        if (print == 8 && archive)
            port.answer(kiv::common::MessageAnswer::ok);
        if (print == 10)
            port.answer(kiv::common::MessageAnswer::yes);
        if (print == 24 || (archive && (print == 21 || print == 25)))
            port.answer(answer);
        if (print == 17 || print == 18)
            port.type(QStringLiteral("0308"));
    }
    void cleanupTestCase()
    {
        // Every layout file of the catalogue in the reports folder belongs to a print that
        // rendered it (the other forms' layouts are rendered by their own tests).
        QStringList files = QDir(QStringLiteral(KIV_REPORTS_DIR))
                                .entryList({ QStringLiteral("tkivs*.frx") }, QDir::Files);
        // The settlement's layouts "tkivsr*" share the prefix and are rendered by their own test.
        files.removeIf(
            [](const QString& f) { return f.startsWith(u"tkivsr", Qt::CaseInsensitive); });
        for (const QString& f : files)
            QVERIFY2(rendered_.contains(QFileInfo(f).completeBaseName().toLower()), qPrintable(f));
        company_.reset();
    }

    void layout_renders_to_pdf_data()
    {
        QTest::addColumn<int>("print");
        QTest::addColumn<bool>("archive");
        QTest::addColumn<int>("od");
        QTest::addColumn<bool>("no"); // the print's question answered No
        for (const auto& p : kiv::prints::catalogue_prints()) {
            if (!p.build || p.layouts.isEmpty())
                continue;
            QTest::addRow("%d current", p.number) << p.number << false << 1 << false;
            // Prints of the open month only refuse a closed one.
            const int current_only[] = { 7, 10, 11, 17, 22 };
            if (std::find(std::begin(current_only), std::end(current_only), p.number)
                == std::end(current_only))
                QTest::addRow("%d closed", p.number) << p.number << true << 1 << false;
        }
        QTest::newRow("1 emptied by its removals") << 1 << false << 111 << false;
        QTest::newRow("21 month by month") << 21 << true << 1 << true;
        QTest::newRow("24 the company's total") << 24 << false << 1 << true;
    }
    void layout_renders_to_pdf()
    {
        QFETCH(int, print);
        QFETCH(bool, archive);
        QFETCH(int, od);
        QFETCH(bool, no);
        kiv::db::Session s = company_->session();
        kiv::testing::ScriptedMessagePort port;
        script(port, print, archive, no);
        const auto context = context_of(s, archive ? PeriodMode::archive : PeriodMode::current,
            QStringLiteral("042007"), od, od == 1 ? 99999 : od);
        const PrintRun run = run_print(s, print, context, port);
        QCOMPARE(int(run.status), int(PrintRun::Status::ready));
        QVERIFY(port.unexpected().isEmpty());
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
        for (const auto& page : rendered.document.pages) {
            const QStringList cut = kiv::testing::captions_cut(page);
            QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u", ")));
        }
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
        for (const auto list :
            { kiv::inputs::AdvanceList::bank_and_others, kiv::inputs::AdvanceList::post }) {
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
            QVERIFY(
                kiv::exportkit::write_pdf(rendered.document, dir.filePath("zalohy.pdf"), {}).ok());
            rendered_.insert(layout.toLower());
        }
        s.close();
    }
};

QTEST_MAIN(TstPrintLayouts)
#include "tst_print_layouts.moc"
