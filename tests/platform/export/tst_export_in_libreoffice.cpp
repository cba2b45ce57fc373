// The exports opened in the office program a clerk would open them with: each DOC, RTF and ODT
// export converted to PDF by LibreOffice has the same number of pages as the print itself (a
// line that runs over the page bottom would push every page onto two), and the workbook
// exports open at all. All files go through one LibreOffice start, which is the slow part.
#include "platform/export/export.h"
#include "platform/report/layout_loader.h"
#include "platform/report/renderer.h"
#include "tests/platform/export/export_test_util.h"
#include "tests/platform/report/sample_report.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

using namespace kiv::exportkit;
using kiv::report::Document;

namespace {

Document render_sample(const kiv::report::MemoryDataSource& data)
{
    const auto load = kiv::report::load_layout(
        QDir(kiv::test::sample_layout_folder()).filePath(QStringLiteral("tvyplaty.frx")));
    if (!load.ok())
        qFatal("%s", qPrintable(load.error));
    auto r = kiv::report::render(*load.layout, data, kiv::test::sample_variables());
    if (!r.ok())
        qFatal("%s", qPrintable(r.message));
    return r.document;
}

// The page count pdfinfo gives, -1 when the file cannot be read.
int pdf_pages(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), { pdf });
    if (!p.waitForFinished(30000))
        return -1;
    const auto m = QRegularExpression(QStringLiteral("(?m)^Pages:\\s+(\\d+)"))
                       .match(QString::fromUtf8(p.readAllStandardOutput()));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

} // namespace

class TstExportInLibreOffice : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void converted_pages_equal_the_print_data();
    void converted_pages_equal_the_print();
    void workbooks_open();

private:
    QTemporaryDir dir_;
    QHash<QString, int> expected_pages_; // file name -> pages of the print
    QString converted_;
};

void TstExportInLibreOffice::initTestCase()
{
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty())
        QSKIP("LibreOffice (soffice) is not installed, so the exports cannot be opened in it; "
              "scripts/install-deps.sh installs it where the package archive has it");
    if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
        QSKIP("pdfinfo (poppler-utils) is not installed");
    QVERIFY(dir_.isValid());

    struct Sample
    {
        QString name;
        Document document;
    };
    const QList<Sample> samples { { QStringLiteral("jedna"),
                                      render_sample(kiv::test::sample_data()) },
        { QStringLiteral("plne"), render_sample(kiv::test::long_data(150, 40)) } };
    QVERIFY(samples[0].document.pages.size() == 1);
    QVERIFY(samples[1].document.pages.size() >= 3);
    QStringList files;
    for (const Sample& s : samples) {
        for (Format f :
            { Format::doc, Format::rtf, Format::odt, Format::pdf, Format::ods, Format::xls }) {
            // Distinct base names: LibreOffice names each output after its input.
            const QString name = s.name + u'_' + format_info(f).extension.mid(1).toLower();
            const QString path = dir_.filePath(name + format_info(f).extension);
            const WriteResult r = export_document(s.document, f, path);
            QVERIFY2(r.ok(), qPrintable(r.message));
            if (f != Format::pdf)
                files << path;
            expected_pages_.insert(name, int(s.document.pages.size()));
        }
    }
    converted_ = dir_.filePath(QStringLiteral("pdf"));
    QDir().mkpath(converted_);
    QProcess office;
    office.setProcessChannelMode(QProcess::MergedChannels);
    office.start(soffice,
        QStringList { QStringLiteral("-env:UserInstallation=")
                + QUrl::fromLocalFile(dir_.filePath(QStringLiteral("profile"))).toString(),
            QStringLiteral("--headless"), QStringLiteral("--norestore"),
            QStringLiteral("--convert-to"), QStringLiteral("pdf"), QStringLiteral("--outdir"),
            converted_ }
            + files);
    QVERIFY(office.waitForStarted());
    QVERIFY2(
        office.waitForFinished(180000), "LibreOffice did not finish the conversion in 3 minutes");
    QVERIFY2(office.exitCode() == 0, office.readAll().constData());
}

void TstExportInLibreOffice::converted_pages_equal_the_print_data()
{
    QTest::addColumn<QString>("name");
    for (const char* sample : { "jedna", "plne" }) {
        for (const char* format : { "doc", "rtf", "odt" }) {
            const QString name = QStringLiteral("%1_%2").arg(sample, format);
            QTest::newRow(qPrintable(name)) << name;
        }
    }
}

void TstExportInLibreOffice::converted_pages_equal_the_print()
{
    QFETCH(QString, name);
    const int print = expected_pages_.value(name);
    // The PDF export is the print itself.
    QCOMPARE(
        pdf_pages(dir_.filePath(name.section(u'_', 0, 0) + QStringLiteral("_pdf.pdf"))), print);
    QCOMPARE(pdf_pages(QDir(converted_).filePath(name + QStringLiteral(".pdf"))), print);
}

void TstExportInLibreOffice::workbooks_open()
{
    for (const char* name : { "jedna_ods", "jedna_xlsx", "plne_ods", "plne_xlsx" }) {
        const QString pdf = QDir(converted_).filePath(QString::fromLatin1(name) + ".pdf");
        QVERIFY2(pdf_pages(pdf) >= 1, name);
    }
}

QTEST_MAIN(TstExportInLibreOffice)
#include "tst_export_in_libreoffice.moc"
