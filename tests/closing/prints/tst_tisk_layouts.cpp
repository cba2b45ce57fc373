// Every layout `tmuzav_N` of the reports folder renders over its print's rows of the fixture
// company and is written as a PDF: a column or value the layout names and the rows lack fails
// the rendering. A missing layout is told in Czech with its file name; the user's copy "w" +
// name is taken before the standard layout.
#include "platform/export/export.h"
#include "platform/report/report.h"
#include "platform/report/result_set_source.h"
#include "tests/closing/prints/tisk_fixture.h"
#include "tests/support/answering_port.h"
#include "tests/support/numbers_cut.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using namespace tisk_fixture;
using kiv::prints::PrintRun;

class TstTiskLayouts : public QObject
{
    Q_OBJECT
    std::unique_ptr<Company> company_;
    QSet<QString> rendered_;

    kiv::report::ReportResult render(const PrintRun& run, const QString& layout,
        const QString& folder = QStringLiteral(KIV_REPORTS_DIR))
    {
        kiv::report::ResultSetSource source(run.data.rows);
        source.set_prints_when_empty(run.print_empty);
        return kiv::report::render_report(folder, layout, source, run.variables);
    }

private slots:
    void initTestCase()
    {
        company_ = std::make_unique<Company>();
        kiv::db::Session s = company_->session(QStringLiteral("SETUP"));
        // A meal allowance, a supplement, an entry of the month and sound accounts, so that
        // every list has rows.
        using kiv::db::Value;
        using kiv::decimal::Decimal;
        s.exec(QStringLiteral("update pvl set stravne = ?, sone = ? where cprac = ?"),
            { Value(Decimal(440)), Value(Decimal(1200)), Value(Decimal(101)) });
        s.exec(QStringLiteral("update kmen set nastup = ? where cprac = ?"),
            { Value(QDate(2007, 5, 1)), Value(Decimal(104)) });
        // Six-digit sums: every payout of the month is 12 345,67 Kč.
        s.exec(QStringLiteral("update pvl set doplat = ?, cisty = ?"),
            { Value(Decimal::from_text(u"12345.67")), Value(Decimal::from_text(u"12345.67")) });
        s.exec(QStringLiteral("update kmen set konto = ? where cprac = ?"),
            { Value(QStringLiteral("2000145399/0800")), Value(Decimal(103)) });
        s.close();
        company_->archive_open_month(QStringLiteral("042007"));
    }
    void cleanupTestCase()
    {
        // Every layout of the page in the reports folder belongs to a print that rendered it.
        const QStringList files = QDir(QStringLiteral(KIV_REPORTS_DIR))
                                      .entryList({ QStringLiteral("tmuzav_*.frx") }, QDir::Files);
        QVERIFY(!files.isEmpty());
        for (const QString& f : files)
            // The recapitulation by kind belongs to the page "Tisk 2", whose test renders it.
            if (f != u"tmuzav_7.frx")
                QVERIFY2(
                    rendered_.contains(QFileInfo(f).completeBaseName().toLower()), qPrintable(f));
        company_.reset();
    }

    void layout_renders_to_pdf_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("layout");
        for (const auto& p : kiv::closing_prints::tisk_prints())
            if (p.build)
                for (const QString& layout : p.layouts)
                    QTest::addRow("%s %s", qPrintable(p.caption), qPrintable(layout))
                        << p.caption << layout;
    }
    void layout_renders_to_pdf()
    {
        QFETCH(QString, caption);
        QFETCH(QString, layout);
        kiv::db::Session s = company_->session();
        // The constant symbol the clerk types when asked.
        kiv::testing::AnsweringPort port { QStringLiteral("0308") };
        const PrintRun run = caption == QStringLiteral("Nezprac")
            ? kiv::prints::prepare_print(kiv::closing_prints::nezprac_print(QStringLiteral(
                                             "Zaměstnanec 111 nemá výplatní lístek.\nKonec")),
                s, context_of(s), port)
            : run_print(s, caption, port);
        QCOMPARE(int(run.status), int(PrintRun::Status::ready));
        const auto rendered = render(run, layout);
        QVERIFY2(rendered.ok(), qPrintable(rendered.message));
        QVERIFY(!rendered.layout.user_copy);
        QVERIFY(!rendered.document.pages.isEmpty());
        QStringList texts;
        for (const auto& t : rendered.document.pages.front().texts)
            texts.append(t.text);
        QVERIFY(texts.contains(QStringLiteral("Strojírna Hradec s.r.o.")));
        QVERIFY(texts.contains(QStringLiteral("05/2007")));
        for (const auto& page : rendered.document.pages) {
            const QStringList cut
                = kiv::testing::numbers_cut(page) + kiv::testing::captions_cut(page);
            QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u", ")));
        }
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("tisk.pdf"));
        QVERIFY(kiv::exportkit::write_pdf(rendered.document, pdf, {}).ok());
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.read(5) == "%PDF-");
        rendered_.insert(layout.toLower());
        s.close();
    }

    void a_missing_layout_is_told_by_its_file_name_and_a_user_copy_wins()
    {
        kiv::db::Session s = company_->session();
        // The constant symbol the clerk types when asked.
        kiv::testing::AnsweringPort port { QStringLiteral("0308") };
        const PrintRun run = run_print(s, QStringLiteral("Stravne"), port);
        QTemporaryDir empty;
        const auto missing = render(run, QStringLiteral("tmuzav_19"), empty.path());
        QVERIFY(!missing.ok());
        QVERIFY2(missing.message.contains(QStringLiteral("tmuzav_19.frx"))
                && missing.message.contains(QStringLiteral("nebyla nalezena")),
            qPrintable(missing.message));

        QVERIFY(QFile::copy(QStringLiteral(KIV_REPORTS_DIR "/tmuzav_19.frx"),
            empty.filePath(QStringLiteral("WTMUZAV_19.frx"))));
        const auto copy = render(run, QStringLiteral("tmuzav_19"), empty.path());
        QVERIFY2(copy.ok(), qPrintable(copy.message));
        QVERIFY(copy.layout.user_copy);
        s.close();
    }
};

QTEST_MAIN(TstTiskLayouts)
#include "tst_tisk_layouts.moc"
