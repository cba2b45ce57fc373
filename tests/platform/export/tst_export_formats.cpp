// The seven export formats: the sample report's rows, Czech text and group sums must be in
// each file's own content; packages and workbooks must be what their readers expect; the stop
// flag ends a file early and a failed write leaves nothing behind.
#include "platform/export/export.h"
#include "platform/export/text_util.h"
#include "platform/report/layout_loader.h"
#include "platform/report/renderer.h"
#include "tests/platform/export/export_test_util.h"
#include "tests/platform/report/sample_report.h"

#include <QDate>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>
#include <clocale>

using namespace kiv::exportkit;
using kiv::report::Document;

// Renders one sample layout into a paged document, exports it to temporary folders and checks the
// result by reading the written files back. Most tests go through `export_document`, while the
// RTF, ODT and HTML details are checked by calling one writer on a small hand-built document.
// Several tests run once per format from a shared table of rows, which needs `Format` registered
// as a Qt metatype. For those, `content_text` turns a file into searchable text and `expected_in`
// turns a printed text into the form that file stores. Each test has its own temporary folder, so
// they can run in any order.
Q_DECLARE_METATYPE(kiv::exportkit::Format)

namespace {

// Loads the layout and renders it with the given data. A failure ends the whole test program
// through `qFatal`, because `QVERIFY` leaves with a bare `return` and cannot be used in a function
// that returns a value.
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

// What a reader of the format sees as text. Workbooks keep texts in the shared strings and
// numbers and dates as values in the sheet, so both parts are returned.
QString content_text(Format format, const QString& path)
{
    using namespace kiv::test;
    // No `default` branch, so a compiler that warns about unhandled enum values can point here
    // when a format is added. Until it has a case, a new format reads as empty text.
    switch (format) {
    case Format::pdf:
        return pdf_text(path);
    case Format::html:
        return QString::fromUtf8(file_bytes(path));
    // Both formats hold rich text, so one reader serves them;
    // `doc_is_rich_text_and_pdf_has_every_page` checks the DOC signature itself.
    case Format::doc:
    case Format::rtf:
        return rtf_plain_text(file_bytes(path));
    case Format::odt:
    case Format::ods:
        return odf_plain_text(zip_entry(path, "content.xml"));
    case Format::xls:
        return QString::fromUtf8(zip_entry(path, "xl/sharedStrings.xml"))
            + QString::fromUtf8(zip_entry(path, "xl/worksheets/sheet1.xml"));
    }
    return {};
}

// In a workbook a number or date is a cell value, not the printed text.
QString expected_in(Format format, const QString& text)
{
    if (format != Format::xls)
        return text;
    // The unit is part of the number format, not of the cell, so it is cut off (blank, K, č: three
    // characters), the comma becomes a point and trailing zeros go: "56250,75 Kč" is looked for as
    // `<v>56250.75</v>`, and "1200,50 Kč" would be `<v>1200.5</v>`.
    if (text.endsWith(QStringLiteral(" Kč"))) {
        QString value = text.chopped(3);
        value.replace(u',', u'.');
        while (value.endsWith(u'0'))
            value.chop(1);
        return QStringLiteral("<v>%1</v>").arg(value);
    }
    // Only a text that is a whole dd.MM.yyyy date parses here; a sentence containing a date falls
    // through and is searched for as plain text.
    const QDate date = QDate::fromString(text, QStringLiteral("dd.MM.yyyy"));
    // Workbook dates are day counts, and counting from 30 December 1899 gives the usual serial
    // number for present-day dates: 15.11.2020 becomes 44150.
    if (date.isValid())
        return QStringLiteral("<v>%1</v>").arg(QDate(1899, 12, 30).daysTo(date));
    return text;
}

// Gives a test one row per entry of `all_formats`, named by the format's code, so a failure names
// its format and a format added to that list is tested without changes here.
void add_format_rows()
{
    QTest::addColumn<Format>("format");
    for (Format f : all_formats)
        QTest::newRow(qPrintable(format_info(f).code)) << f;
}

} // namespace

// Qt Test finds the private slots by name: a slot ending in `_data` fills the table for the slot
// with the same name without the suffix, which then runs once for each row. Renaming one of a pair
// without the other breaks the link.
class TstExportFormats : public QObject
{
    Q_OBJECT

private slots:
    void file_holds_rows_czech_text_and_sums_data() { add_format_rows(); }
    void file_holds_rows_czech_text_and_sums();
    void stop_ends_the_file_after_the_pages_done_data() { add_format_rows(); }
    void stop_ends_the_file_after_the_pages_done();
    void missing_folder_fails_and_writes_nothing_data() { add_format_rows(); }
    void missing_folder_fails_and_writes_nothing();

    void odf_packages_start_with_the_stored_mimetype_data();
    void odf_packages_start_with_the_stored_mimetype();
    void ods_cells_are_numbers_and_dates();
    void xlsx_is_a_workbook_without_leftovers();
    void xlsx_numbers_ignore_a_comma_locale();
    void rtf_escapes_czech_and_its_own_characters();
    void odt_keeps_repeated_blanks();
    void html_prints_on_the_layouts_paper_page_by_page();
    void doc_is_rich_text_and_pdf_has_every_page();
    void sheet_name_is_one_spreadsheets_accept_data();
    void sheet_name_is_one_spreadsheets_accept();
};

void TstExportFormats::file_holds_rows_czech_text_and_sums()
{
    QFETCH(Format, format);
    // The skip concerns only the PDF row; the other formats are read without an outside program
    // and still run.
    if (format == Format::pdf && kiv::test::pdftotext_program().isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");
    QTemporaryDir dir;
    // The accented file name also puts a non-ASCII path through every writer.
    const QString path = dir.filePath(QStringLiteral("Výplaty") + format_info(format).extension);
    const WriteResult r = export_document(render_sample(kiv::test::sample_data()), format, path);
    QCOMPARE(r.status, WriteStatus::written);
    QVERIFY(QFile::exists(path));
    const QString text = content_text(format, path);
    for (const QString& expected : kiv::test::sample_expected_texts()) {
        const QString wanted = expected_in(format, expected);
        QVERIFY2(text.contains(wanted), qPrintable(wanted + QStringLiteral(" not in:\n") + text));
    }
}

void TstExportFormats::stop_ends_the_file_after_the_pages_done()
{
    QFETCH(Format, format);
    if (format == Format::pdf && kiv::test::pdftotext_program().isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");
    const Document doc = render_sample(kiv::test::long_data(150, 40));
    // Guards the test itself: the stop comes after the first progress report, so the document must
    // have later pages that can be left out.
    QVERIFY(doc.pages.size() >= 3);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("dlouha") + format_info(format).extension);
    bool reported = false;
    kiv::report::Progress progress;
    // The first percentage reported sets the flag, and from then on every stop query answers yes.
    // The export thus gets some work done before it is stopped, at a point that does not depend on
    // timing. Both lambdas hold `reported` by reference, so it has to outlive the export.
    progress.on_percent = [&](int) { reported = true; };
    progress.stop_requested = [&] { return reported; };
    const WriteResult r = export_document(doc, format, path, progress);
    QCOMPARE(r.status, WriteStatus::stopped);
    // A stopped export still has to leave a readable file, so it is opened with the same reader as
    // a complete one.
    const QString text = content_text(format, path);
    QVERIFY2(text.contains(QStringLiteral("Zaměstnanec 1")), qPrintable(text.left(2000)));
    // 150 is the last employee in the data, so its absence shows that the end was not written. The
    // check above is looser, as "Zaměstnanec 1" is also found within "Zaměstnanec 10".
    QVERIFY(!text.contains(QStringLiteral("Zaměstnanec 150")));
}

void TstExportFormats::missing_folder_fails_and_writes_nothing()
{
    QFETCH(Format, format);
    QTemporaryDir dir;
    // The folder "chybi" is never created, so the target cannot be opened for writing. PDF needs
    // no skip here because nothing is read back.
    const QString path
        = dir.filePath(QStringLiteral("chybi/soubor") + format_info(format).extension);
    const WriteResult r = export_document(render_sample(kiv::test::sample_data()), format, path);
    QCOMPARE(r.status, WriteStatus::failed);
    QVERIFY2(r.message.contains(QStringLiteral("neexistuje")), qPrintable(r.message));
    QVERIFY(r.message.contains(path));
    QVERIFY(!QFile::exists(path));
    // An empty listing shows that the export did not create the missing folder on its own either.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(), 0);
}

void TstExportFormats::odf_packages_start_with_the_stored_mimetype_data()
{
    QTest::addColumn<Format>("format");
    QTest::addColumn<QByteArray>("mime");
    QTest::addColumn<QStringList>("parts");
    QTest::newRow("ODT") << Format::odt << QByteArray("application/vnd.oasis.opendocument.text")
                         << QStringList { QStringLiteral("content.xml"),
                                QStringLiteral("styles.xml") };
    QTest::newRow("ODS") << Format::ods
                         << QByteArray("application/vnd.oasis.opendocument.spreadsheet")
                         << QStringList { QStringLiteral("content.xml") };
}

void TstExportFormats::odf_packages_start_with_the_stored_mimetype()
{
    QFETCH(Format, format);
    QFETCH(QByteArray, mime);
    QFETCH(QStringList, parts);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("balik") + format_info(format).extension);
    QVERIFY(export_document(render_sample(kiv::test::sample_data()), format, path).ok());
    // Readers look for the type in the plain bytes right after the first local header.
    const QByteArray bytes = kiv::test::file_bytes(path);
    // A zip local header has 30 fixed bytes, then the entry name. "mimetype" takes 8 bytes, so the
    // content starts at 38, but only if the header has no extra field and the entry is stored
    // uncompressed.
    QCOMPARE(bytes.mid(30, 8), QByteArray("mimetype"));
    QCOMPARE(bytes.mid(38, mime.size()), mime);
    QCOMPARE(kiv::test::zip_first_entry_method(path), int(ZIP_CM_STORE));
    const QStringList names = kiv::test::zip_entry_names(path);
    QCOMPARE(names.first(), QStringLiteral("mimetype"));
    QVERIFY(names.contains(QStringLiteral("META-INF/manifest.xml")));
    for (const QString& part : parts) {
        QVERIFY(names.contains(part));
        QXmlStreamReader xml(kiv::test::zip_entry(path, part.toUtf8().constData()));
        // `atEnd()` also turns true on a parse error, so the loop ends on malformed XML and the
        // error is examined after it.
        while (!xml.atEnd())
            xml.readNext();
        QVERIFY2(!xml.hasError(), qPrintable(part + QStringLiteral(": ") + xml.errorString()));
    }
    QVERIFY(kiv::test::zip_entry(path, "META-INF/manifest.xml").contains(mime));
}

void TstExportFormats::ods_cells_are_numbers_and_dates()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("list.ods"));
    QVERIFY(export_document(render_sample(kiv::test::sample_data()), Format::ods, path).ok());
    const QByteArray content = kiv::test::zip_entry(path, "content.xml");
    // The value is written with a decimal point and the date in ISO order, whatever the printed
    // text looks like; the currency sits in the number style checked below.
    QVERIFY(content.contains("office:value-type=\"float\" office:value=\"56250.75\""));
    QVERIFY(content.contains("office:value-type=\"date\" office:date-value=\"2020-11-15\""));
    QVERIFY(content.contains("<number:text> Kč</number:text>"));
    // Page footers stay out of the sheet.
    QVERIFY(!content.contains("Za stránku"));
}

void TstExportFormats::xlsx_is_a_workbook_without_leftovers()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Účetní doklad.xlsx"));
    QVERIFY(export_document(render_sample(kiv::test::sample_data()), Format::xls, path).ok());
    const QStringList names = kiv::test::zip_entry_names(path);
    QVERIFY(names.contains(QStringLiteral("[Content_Types].xml")));
    QVERIFY(names.contains(QStringLiteral("xl/workbook.xml")));
    QVERIFY(QString::fromUtf8(kiv::test::zip_entry(path, "xl/workbook.xml"))
                .contains(QStringLiteral("name=\"Výplatní listina\"")));
    QVERIFY(kiv::test::zip_entry(path, "xl/styles.xml").contains("0.00&quot; Kč&quot;"));
    // Hidden files are listed too, so a temporary file left beside the workbook would fail the
    // comparison.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
        QStringList { QStringLiteral("Účetní doklad.xlsx") });
}

void TstExportFormats::xlsx_numbers_ignore_a_comma_locale()
{
    const char* before = std::setlocale(LC_NUMERIC, nullptr);
    const std::string saved = before ? before : "C";
    // setlocale's answer lives in a buffer of its own that the next call overwrites: copy it.
    std::string comma;
    // Systems spell the same locale differently, so several names are tried. The first that
    // `setlocale` accepts is already in force when the loop ends; a refused name changes nothing,
    // so the skip below has nothing to restore.
    for (const char* name : { "cs_CZ.UTF-8", "cs_CZ.utf8", "de_DE.UTF-8", "de_DE.utf8" }) {
        if (const char* set = std::setlocale(LC_NUMERIC, name)) {
            comma = set;
            break;
        }
    }
    if (comma.empty())
        QSKIP("no locale with a decimal comma is installed (scripts/install-deps.sh makes "
              "cs_CZ.UTF-8)");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("carka.xlsx"));
    const WriteResult r
        = export_document(render_sample(kiv::test::sample_data()), Format::xls, path);
    // The locale is read and put back before any check, since a failing check returns at once and
    // would leave the comma locale to the tests that follow. Comparing `after` with `comma` shows
    // that the export did not leave the process locale changed.
    const std::string after = std::setlocale(LC_NUMERIC, nullptr);
    std::setlocale(LC_NUMERIC, saved.c_str());
    QVERIFY(r.ok());
    QCOMPARE(after, comma);
    QVERIFY(kiv::test::zip_entry(path, "xl/worksheets/sheet1.xml").contains("<v>56250.75</v>"));
}

void TstExportFormats::rtf_escapes_czech_and_its_own_characters()
{
    Document doc;
    doc.title = QStringLiteral("Zkouška");
    kiv::report::Page page;
    kiv::report::TextItem item;
    item.rect = QRectF(15, 20, 100, 5);
    item.font = { QStringLiteral("DejaVu Sans"), 9, true, false };
    item.text = QStringLiteral("Řád {a} \\ b");
    page.texts.append(item);
    doc.pages.append(page);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("znaky.rtf"));
    QVERIFY(write_rtf(doc, path, {}).ok());
    const QByteArray rtf = kiv::test::file_bytes(path);
    QVERIFY(rtf.startsWith("{\\rtf1\\ansi"));
    QVERIFY(rtf.contains("\\u344?\\u225?d \\{a\\} \\\\ b")); // Ř = 344, á = 225
    // A4 in twips (1/1440 inch): 210 mm / 25.4 * 1440 is 11906 and 297 mm gives 16838. The
    // document sets no paper, so this is the default page.
    QVERIFY(rtf.contains("\\paperw11906\\paperh16838"));
    // The file must be pure 7-bit text. The cast matters where `char` is signed: a byte such as
    // 0xC5 would be negative there and pass the comparison.
    for (char c : rtf)
        QVERIFY(static_cast<unsigned char>(c) < 0x80);
    QVERIFY(kiv::test::rtf_plain_text(rtf).contains(QStringLiteral("Řád {a} \\ b")));
}

void TstExportFormats::odt_keeps_repeated_blanks()
{
    Document doc;
    kiv::report::Page page;
    kiv::report::TextItem item;
    item.rect = QRectF(15, 20, 100, 5);
    item.font = { QStringLiteral("DejaVu Sans"), 9, false, false };
    // ODF readers collapse runs of blanks and drop leading ones unless they are marked up, so the
    // text has one of each, plus the characters XML must escape.
    item.text = QStringLiteral(" A  B <&>");
    page.texts.append(item);
    doc.pages.append(page);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("mezery.odt"));
    QVERIFY(write_odt(doc, path, {}).ok());
    QVERIFY(kiv::test::odf_plain_text(kiv::test::zip_entry(path, "content.xml"))
                .contains(QStringLiteral(" A  B <&>")));
}

void TstExportFormats::html_prints_on_the_layouts_paper_page_by_page()
{
    Document doc;
    doc.page.landscape = true;
    // Four different margins, so that swapping any two of them changes the expected CSS.
    doc.page.margin_top = 10;
    doc.page.margin_right = 20;
    doc.page.margin_bottom = 15;
    doc.page.margin_left = 25;
    for (int p = 0; p < 3; ++p) {
        kiv::report::Page page;
        kiv::report::TextItem item;
        item.rect = QRectF(25, 10, 100, 5);
        item.font = { QStringLiteral("DejaVu Sans"), 9, false, false };
        item.text = QStringLiteral("Strana %1").arg(p + 1);
        page.texts.append(item);
        doc.pages.append(page);
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("listy.html"));
    QVERIFY(write_html(doc, path, {}).ok());
    const QString html = QString::fromUtf8(kiv::test::file_bytes(path));
    // The paper and margins for the browser's print (top, right, bottom, left).
    QVERIFY2(
        html.contains(QStringLiteral("@page { size: 297mm 210mm; margin: 10mm 20mm 15mm 25mm; }")),
        qPrintable(html));
    // In print a sheet is the printable area, its paper shifted by the margins.
    QVERIFY(html.contains(
        QStringLiteral(".page { margin: 0; width: 252mm; height: calc(185mm - 0.2mm); }")));
    QVERIFY(html.contains(QStringLiteral(".paper { left: -25mm; top: -10mm; }")));
    // One sheet per page, each ending its printed page but the last.
    QCOMPARE(html.count(QStringLiteral("<div class=\"page\">")), 3);
    QVERIFY(html.contains(QStringLiteral("break-after: page; page-break-after: always;")));
    // Without this exception the last sheet would also ask for a break after itself, which can
    // print an empty page.
    QVERIFY(html.contains(QStringLiteral(".page:last-child { break-after: auto;")));
}

void TstExportFormats::doc_is_rich_text_and_pdf_has_every_page()
{
    const Document doc = render_sample(kiv::test::long_data(150, 40));
    QTemporaryDir dir;
    const QString doc_path = dir.filePath(QStringLiteral("x.doc"));
    QVERIFY(export_document(doc, Format::doc, doc_path).ok());
    QVERIFY(kiv::test::file_bytes(doc_path).startsWith("{\\rtf1"));
    // One page break before each page after the first.
    QCOMPARE(kiv::test::file_bytes(doc_path).count("\\pagebb"), doc.pages.size() - 1);

    // Placed after the DOC checks so that they run even where the PDF cannot be read.
    if (kiv::test::pdftotext_program().isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");
    const QString pdf_path = dir.filePath(QStringLiteral("x.pdf"));
    QVERIFY(export_document(doc, Format::pdf, pdf_path).ok());
    const QString text = kiv::test::pdf_text(pdf_path);
    // pdftotext ends each page with a form feed, so their number is the page count.
    QCOMPARE(text.count(u'\f'), doc.pages.size());
    // One `arg` fills both `%1` markers; with 5 pages the text sought is "Strana 5 z 5", the
    // footer of the last page.
    QVERIFY(text.contains(QStringLiteral("Strana %1 z %1").arg(doc.pages.size())));
}

void TstExportFormats::sheet_name_is_one_spreadsheets_accept_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("name");
    QTest::newRow("plain") << QStringLiteral("Výplatní listina")
                           << QStringLiteral("Výplatní listina");
    // Dropping the brackets, slash, colon, asterisk and question mark leaves "Mzdy 12" and a
    // blank, and the expected name shows that the blank at the end goes too.
    QTest::newRow("forbidden characters")
        << QStringLiteral("Mzdy [1/2]: *?") << QStringLiteral("Mzdy 12");
    // Spreadsheet programs limit a sheet name to 31 characters, so 40 are cut to 31.
    QTest::newRow("too long") << QString(40, u'x') << QString(31, u'x');
    // A sheet cannot be nameless, so an empty title gets a fixed name.
    QTest::newRow("empty") << QString() << QStringLiteral("Sestava");
}

void TstExportFormats::sheet_name_is_one_spreadsheets_accept()
{
    QFETCH(QString, title);
    QTEST(sheet_name(title), "name");
}

// PDF needs fonts, so a GUI application (offscreen).
QTEST_MAIN(TstExportFormats)
#include "tst_export_formats.moc"
