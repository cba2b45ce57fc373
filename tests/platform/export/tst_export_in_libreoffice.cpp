// The exports opened in the office program a clerk would open them with: each DOC, RTF and ODT
// export converted to PDF by LibreOffice has the same number of pages as the print itself (a
// line that runs over the page bottom would push every page onto two), the workbook
// exports open at all, and the HTML export read by LibreOffice Writer shows every text of the
// print on its page. The files go through two LibreOffice starts (the HTML with Writer's own
// filter), which are the slow part.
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

// Runs LibreOffice once over `files`, converting each to PDF into `outdir`.
QString convert_to_pdf(const QString& soffice, const QString& profile, const QString& outdir,
    const QStringList& files, const QStringList& options = {})
{
    QProcess office;
    office.setProcessChannelMode(QProcess::MergedChannels);
    office.start(soffice,
        QStringList { QStringLiteral("-env:UserInstallation=")
                + QUrl::fromLocalFile(profile).toString(),
            QStringLiteral("--headless"), QStringLiteral("--norestore") }
            + options
            + QStringList { QStringLiteral("--convert-to"), QStringLiteral("pdf"),
                QStringLiteral("--outdir"), outdir }
            + files);
    if (!office.waitForStarted())
        return QStringLiteral("LibreOffice did not start");
    if (!office.waitForFinished(180000))
        return QStringLiteral("LibreOffice did not finish the conversion in 3 minutes");
    if (office.exitCode() != 0)
        return QString::fromLocal8Bit(office.readAll());
    return {};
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
    void html_texts_read_by_writer_data();
    void html_texts_read_by_writer();

private:
    QTemporaryDir dir_;
    QHash<QString, int> expected_pages_; // file name -> pages of the print
    QHash<QString, QList<QStringList>> expected_texts_; // HTML file name -> texts by page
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
    QStringList html_files;
    for (const Sample& s : samples) {
        for (Format f : { Format::doc, Format::rtf, Format::odt, Format::pdf, Format::ods,
                 Format::xls, Format::html }) {
            // Distinct base names: LibreOffice names each output after its input.
            const QString name = s.name + u'_' + format_info(f).extension.mid(1).toLower();
            const QString path = dir_.filePath(name + format_info(f).extension);
            const WriteResult r = export_document(s.document, f, path);
            QVERIFY2(r.ok(), qPrintable(r.message));
            if (f == Format::html) {
                html_files << path;
                QList<QStringList> texts;
                for (const auto& page : s.document.pages) {
                    QStringList of_page;
                    for (const auto& item : page.texts) {
                        if (!item.text.trimmed().isEmpty())
                            of_page << item.text.simplified();
                    }
                    texts << of_page;
                }
                expected_texts_.insert(name, texts);
            } else if (f != Format::pdf) {
                files << path;
            }
            expected_pages_.insert(name, int(s.document.pages.size()));
        }
    }
    converted_ = dir_.filePath(QStringLiteral("pdf"));
    QDir().mkpath(converted_);
    const QString profile = dir_.filePath(QStringLiteral("profile"));
    QString error = convert_to_pdf(soffice, profile, converted_, files);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // Opened as a text document, as Writer opens it, not as a web page.
    error = convert_to_pdf(soffice, profile, converted_, html_files,
        { QStringLiteral("--infilter=HTML (StarWriter)") });
    QVERIFY2(error.isEmpty(), qPrintable(error));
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

void TstExportInLibreOffice::html_texts_read_by_writer_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("one page") << QStringLiteral("jedna_htm");
    QTest::newRow("several pages") << QStringLiteral("plne_htm");
}

void TstExportInLibreOffice::html_texts_read_by_writer()
{
    QFETCH(QString, name);
    const QString pdf = QDir(converted_).filePath(name + QStringLiteral(".pdf"));
    QCOMPARE(pdf_pages(pdf), expected_pages_.value(name));
    const QStringList pages = kiv::test::pdf_text(pdf).split(u'\f');
    const QList<QStringList> expected = expected_texts_.value(name);
    QVERIFY(!expected.isEmpty());
    for (qsizetype p = 0; p < expected.size(); ++p) {
        // Blanks, tabs and line ends as one blank, wherever a line broke.
        const QString page = pages.value(p).simplified();
        for (const QString& text : expected[p])
            QVERIFY2(page.contains(text),
                qPrintable(QStringLiteral("page %1 lacks \"%2\"").arg(p + 1).arg(text)));
    }
}

QTEST_MAIN(TstExportInLibreOffice)
#include "tst_export_in_libreoffice.moc"
