// The export dialog's logic: presence checks and their refusal, the output name, the copy of
// the result set taken at opening, failures told instead of a silent close, the user copy of
// the layout, STORNO, the End key and the question before overwriting.
#include "platform/export/export_dialog.h"
#include "platform/report/layout_choice.h"
#include "tests/platform/export/export_test_util.h"
#include "tests/platform/report/sample_report.h"

#include <QDir>
#include <QDirIterator>
#include <QTemporaryDir>
#include <QTest>

using namespace kiv::exportkit;

// Drives the export dialog's logic without a window. A test builds a Fixture with temporary
// folders and a fake lookup, opens an ExportDialogLogic on a result set, usually picks a format
// with choose, and calls ok; it then compares the outcome's status and notice with the files
// really on disk. The setup points into the Fixture, so the Fixture has to be built before the
// logic and outlive it. Format is registered as a metatype because the data tables carry it as a
// column.
Q_DECLARE_METATYPE(kiv::exportkit::Format)

namespace {

class FakeLookup final : public AssociationLookup
{
public:
    // Read at the moment of each question, so a test may clear or replace the list after the
    // Fixture is built.
    QStringList registered;
    QString open_command(const QString& extension) const override
    {
        // The tests here depend on whether the command is empty, not on its wording: pdf gives
        // /usr/bin/open-pdf when listed and an empty string when not.
        return registered.contains(extension) ? QStringLiteral("/usr/bin/open-") + extension
                                              : QString();
    }
};

// The extensions behind the formats that have a presence check. Rtf, ods and odt are chosen
// without one and so are not listed.
const QStringList all_check_extensions = { QStringLiteral("doc"), QStringLiteral("pdf"),
    QStringLiteral("htm"), QStringLiteral("xlsx") };

// A private set of folders for one test: the layouts in reports and one output folder per format.
// Nothing is shared between two fixtures, so files left by one export cannot reach another test.
class Fixture
{
public:
    Fixture()
    {
        QDir root(dir.path());
        root.mkdir(QStringLiteral("reports"));
        reports = root.filePath(QStringLiteral("reports"));
        // The sample layout is copied, so a test can add or remove layouts beside it without
        // touching the shared sample folder.
        QFile::copy(
            QDir(kiv::test::sample_layout_folder()).filePath(QStringLiteral("tvyplaty.frx")),
            QDir(reports).filePath(QStringLiteral("tvyplaty.frx")));
        // The folders have to exist before ok is called, since an export into a missing one fails.
        // The folder name comes from the format's code, for example DNXW_XLS for xls.
        for (Format f : all_formats) {
            const QString name = QStringLiteral("DNXW_") + format_info(f).code;
            root.mkdir(name);
            folders.insert(int(f), root.filePath(name));
        }
        lookup.registered = all_check_extensions;
    }

    ExportSetup setup(const QString& e_report = QStringLiteral("tvyplaty.frx"),
        const QString& e_nazev = QStringLiteral("Soc_MO"))
    {
        ExportSetup s;
        s.reports_folder = reports;
        s.e_report = e_report;
        s.e_nazev = e_nazev;
        // The lambda holds its own copy of the map, so it does not depend on this Fixture; a
        // folder entry changed after this call would not be seen by it.
        const auto map = folders;
        s.folder_of = [map](Format f) { return map.value(int(f)); };
        // A pointer to the Fixture's member, not a copy: this is what ties the lifetime of the
        // logic to the Fixture.
        s.associations = &lookup;
        s.variables = kiv::test::sample_variables();
        return s;
    }

    QString folder(Format f) const { return folders.value(int(f)); }

    // Every file under the fixture except the layouts.
    QStringList written_files() const
    {
        QStringList files;
        // Hidden files are listed too, so a temporary file left behind under a dotted name would
        // also fail the checks. The order of the iterator is not defined, which is why the tests
        // compare the list itself just where a single file is expected.
        QDirIterator it(dir.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            if (!path.startsWith(reports))
                files.append(QDir(dir.path()).relativeFilePath(path));
        }
        return files;
    }

    // The file is closed when f goes out of scope, so the text is on disk before the logic reads
    // the layout. A failed QVERIFY leaves this helper, not the calling test.
    void write_layout(const QString& name, const QByteArray& text)
    {
        QFile f(QDir(reports).filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(text);
    }

    // Removes the whole tree when the Fixture is destroyed, also when a failed check returns from
    // the test early.
    QTemporaryDir dir;
    QString reports;
    QHash<int, QString> folders;
    FakeLookup lookup;
};

// An unreadable file gives empty text, on which a check that something is absent would pass. The
// tests therefore pair such a check with one for text that must be present.
QString html_of(const QString& path)
{
    return QString::fromUtf8(kiv::test::file_bytes(path));
}

} // namespace

class TstExportDialog : public QObject
{
    Q_OBJECT

private slots:
    void opens_with_the_first_format_and_the_given_names();
    void presence_checks_data();
    void presence_checks();
    void ok_is_refused_until_a_format_that_can_be_done();
    void a_format_without_check_clears_an_earlier_refusal();
    void each_format_writes_into_its_folder_data();
    void each_format_writes_into_its_folder();
    void output_name_loses_surrounding_blanks_only();
    void bad_output_name_is_refused_and_writes_nothing();
    void export_renders_the_copy_taken_when_it_opened();
    void missing_folder_is_told_not_passed_over();
    void failed_render_is_told_not_passed_over_data();
    void failed_render_is_told_not_passed_over();
    void user_copy_reaches_the_export_until_deleted();
    void storno_writes_nothing();
    void end_key_stops_the_export_and_is_released_after();
    void overwriting_is_asked_first();
    void empty_result_set_is_nothing_to_print();
};

void TstExportDialog::opens_with_the_first_format_and_the_given_names()
{
    Fixture fx;
    auto data = kiv::test::sample_data();
    ExportDialogLogic logic(
        data, fx.setup(QStringLiteral("tvyplaty.frx"), QStringLiteral("Uhrn_prijmu")));
    QCOMPARE(ExportDialogLogic::caption(), QStringLiteral("Export tisku"));
    QCOMPARE(ExportDialogLogic::progress_caption(), QStringLiteral("Prosím čekejte ..."));
    // Word is selected without any call to choose, and no refusal is set yet, so ok may be called
    // right after opening.
    QCOMPARE(logic.format(), Format::doc);
    QVERIFY(!logic.stop_system());
    QCOMPARE(logic.e_report(), QStringLiteral("tvyplaty.frx"));
    QCOMPARE(logic.e_nazev(), QStringLiteral("Uhrn_prijmu"));
    QCOMPARE(logic.snapshot().row_count(), 5);
    QCOMPARE(logic.snapshot().name(), QStringLiteral("c_vyplaty"));
    // The target is the format's folder, the given name and the format's extension put together.
    QCOMPARE(logic.target_path(),
        QDir(fx.folder(Format::doc)).filePath(QStringLiteral("Uhrn_prijmu.doc")));
    QVERIFY(!logic.end_key_bound());
    // The extension differs from the format's name here: xls writes an .xlsx file.
    QCOMPARE(format_info(Format::xls).extension, QStringLiteral(".xlsx"));
}

// Each checked format appears once registered and once not. An empty message column means that no
// notice is expected. A missing PDF reader has a message but no second wait text, unlike the three
// others.
void TstExportDialog::presence_checks_data()
{
    QTest::addColumn<Format>("format");
    QTest::addColumn<bool>("registered");
    QTest::addColumn<QString>("wait");
    QTest::addColumn<QString>("missing_wait");
    QTest::addColumn<QString>("message");

    const QString word = QStringLiteral("Zjišťuji registraci Microsoft WORD ve Vašich Windows ...");
    const QString pdf = QStringLiteral("Zjišťuji registraci Acrobat Reader ve Vašich Windows ...");
    const QString ie
        = QStringLiteral("Zjišťuji registraci Microsoft INTERNET EXPLORER ve Vašich Windows ...");
    const QString excel
        = QStringLiteral("Zjišťuji registraci Microsoft Excel ve Vašich Windows ...");
    QTest::newRow("Word present") << Format::doc << true << word << QString() << QString();
    QTest::newRow("Word missing") << Format::doc << false << word
                                  << QStringLiteral("MS WORD NENÍ NAINSTALOVÁN ")
                                  << QStringLiteral("MS WORD NENÍ NAINSTALOVÁN !");
    QTest::newRow("PDF present") << Format::pdf << true << pdf << QString() << QString();
    QTest::newRow("PDF missing")
        << Format::pdf << false << pdf << QString()
        << QStringLiteral("Acrobat Reader není nainstalován,nebo nemá asociaci na pdf !");
    QTest::newRow("HTML present") << Format::html << true << ie << QString() << QString();
    QTest::newRow("HTML missing") << Format::html << false << ie
                                  << QStringLiteral("MS INTERNET EXPLORER NENÍ NAINSTALOVÁN ")
                                  << QStringLiteral("MS INTERNET EXPLORER NENÍ NAINSTALOVÁN !");
    QTest::newRow("Excel present") << Format::xls << true << excel << QString() << QString();
    QTest::newRow("Excel missing")
        << Format::xls << false << excel << QStringLiteral("MS EXCEL NENÍ NAINSTALOVÁN ")
        << QStringLiteral("MS EXCEL NENÍ NAINSTALOVÁN !");
}

void TstExportDialog::presence_checks()
{
    QFETCH(Format, format);
    QFETCH(bool, registered);
    QFETCH(QString, message);
    Fixture fx;
    // Emptying the list makes whichever format the row names count as missing.
    if (!registered)
        fx.lookup.registered.clear();
    auto data = kiv::test::sample_data();
    ExportDialogLogic logic(data, fx.setup());
    const ChoiceOutcome c = logic.choose(format);
    QTEST(c.wait_text, "wait");
    QTEST(c.missing_wait_text, "missing_wait");
    // The refusal flag follows the check alone: it is set exactly when the program was not found,
    // and ok reads the same state later.
    QCOMPARE(logic.stop_system(), !registered);
    if (message.isEmpty()) {
        QVERIFY(!c.notice);
    } else {
        QVERIFY(c.notice);
        QCOMPARE(c.notice->text, message);
        QCOMPARE(c.notice->title, QStringLiteral("Hlášení"));
        QCOMPARE(c.notice->icon, NoticeIcon::information);
    }
}

void TstExportDialog::ok_is_refused_until_a_format_that_can_be_done()
{
    Fixture fx;
    // Just the Excel check can succeed here, so choosing Word sets the refusal and choosing Excel
    // on the same object lifts it.
    fx.lookup.registered = { QStringLiteral("xlsx") };
    auto data = kiv::test::sample_data();
    ExportDialogLogic logic(data, fx.setup());
    QVERIFY(logic.choose(Format::doc).notice);
    ExportOutcome o = logic.ok();
    QCOMPARE(o.status, ExportStatus::refused);
    // A refusal keeps the dialog open, so the user can pick another format.
    QVERIFY(!o.close_dialog);
    QCOMPARE(o.notice->text,
        QStringLiteral("Nelze pokračovat, není zvolena volba exportu, kterou lze provést !"));
    QCOMPARE(o.notice->title, QStringLiteral("Hlášení"));
    QVERIFY(fx.written_files().isEmpty());

    QVERIFY(!logic.choose(Format::xls).notice);
    o = logic.ok();
    QCOMPARE(o.status, ExportStatus::written);
    QVERIFY(o.close_dialog);
    QVERIFY(!o.notice);
    // One file in total: the refused attempt before left nothing in the Word folder.
    QCOMPARE(fx.written_files(), QStringList { QStringLiteral("DNXW_XLS/Soc_MO.xlsx") });
}

void TstExportDialog::a_format_without_check_clears_an_earlier_refusal()
{
    Fixture fx;
    fx.lookup.registered.clear();
    auto data = kiv::test::sample_data();
    for (Format f : { Format::rtf, Format::ods, Format::odt }) {
        ExportDialogLogic logic(data, fx.setup());
        // Choosing PDF with nothing registered raises the refusal first; without this step the
        // test could not tell a cleared flag from one that was never set.
        logic.choose(Format::pdf);
        QVERIFY(logic.stop_system());
        const ChoiceOutcome c = logic.choose(f);
        QVERIFY(c.wait_text.isEmpty() && !c.notice);
        QVERIFY(!logic.stop_system());
        QCOMPARE(logic.ok().status, ExportStatus::written);
    }
    // The folders outlive the loop, so the three exports add up. They share the name Soc_MO but
    // differ in folder and extension.
    QCOMPARE(fx.written_files().size(), 3);
}

void TstExportDialog::each_format_writes_into_its_folder_data()
{
    QTest::addColumn<Format>("format");
    for (Format f : all_formats)
        QTest::newRow(qPrintable(format_info(f).code)) << f;
}

void TstExportDialog::each_format_writes_into_its_folder()
{
    QFETCH(Format, format);
    Fixture fx;
    auto data = kiv::test::sample_data();
    ExportDialogLogic logic(data, fx.setup());
    logic.choose(format);
    QList<int> percents;
    kiv::report::Progress progress;
    // Called from inside ok, so the list is complete once ok returns.
    progress.on_percent = [&](int p) { percents.append(p); };
    const ExportOutcome o = logic.ok(progress);
    QCOMPARE(o.status, ExportStatus::written);
    const QString expected
        = QDir(fx.folder(format))
              .filePath(QStringLiteral("Soc_MO") + format_info(format).extension);
    QCOMPARE(o.path, expected);
    // The exact list also proves that no second file, such as a temporary one, stays beside the
    // result.
    QCOMPARE(fx.written_files(), QStringList { QDir(fx.dir.path()).relativeFilePath(expected) });
    QVERIFY(QFileInfo(expected).size() > 0);
    QVERIFY(!percents.isEmpty());
    // Progress may repeat a value but not fall back, and a finished export has to report 100 last.
    QVERIFY(std::is_sorted(percents.begin(), percents.end()));
    QCOMPARE(percents.last(), 100);
}

void TstExportDialog::output_name_loses_surrounding_blanks_only()
{
    Fixture fx;
    auto data = kiv::test::sample_data();
    ExportDialogLogic logic(
        data, fx.setup(QStringLiteral("tvyplaty.frx"), QStringLiteral("Ucetni doklad")));
    // Blanks at both ends are removed and the one between the words stays. No format is chosen, so
    // the export goes to the preselected Word folder.
    logic.set_e_nazev(QStringLiteral("  Ucetni doklad  "));
    const ExportOutcome o = logic.ok();
    QCOMPARE(o.status, ExportStatus::written);
    QCOMPARE(fx.written_files(), QStringList { QStringLiteral("DNXW_FDOC/Ucetni doklad.doc") });
    // The .doc file holds RTF text, so its first bytes are those of an RTF file.
    QVERIFY(kiv::test::file_bytes(o.path).startsWith("{\\rtf1"));
}

void TstExportDialog::bad_output_name_is_refused_and_writes_nothing()
{
    Fixture fx;
    auto data = kiv::test::sample_data();
    // Two names climb out of the folder, one is a drive path and one is empty once trimmed. Joined
    // to the RTF folder, ../Soc_MO would land in the temporary root, where written_files still
    // sees it.
    for (const QString& name : { QStringLiteral("../Soc_MO"), QStringLiteral("x/../../y"),
             QStringLiteral("C:\\Temp\\x"), QStringLiteral("   ") }) {
        // A new object for each name, so that no refusal carries over from the name before.
        ExportDialogLogic logic(data, fx.setup());
        logic.choose(Format::rtf);
        logic.set_e_nazev(name);
        const ExportOutcome o = logic.ok();
        QCOMPARE(o.status, ExportStatus::refused);
        QVERIFY(!o.close_dialog);
        QVERIFY(o.notice);
        QCOMPARE(o.notice->title, QStringLiteral("Hlášení"));
    }
    QVERIFY(fx.written_files().isEmpty());
}

void TstExportDialog::export_renders_the_copy_taken_when_it_opened()
{
    Fixture fx;
    auto data = kiv::test::sample_data();
    ExportDialogLogic logic(data, fx.setup());
    // Another print replaces the selected result set while the dialog is open.
    data.set_value(0, 2, QStringLiteral("Jiný tisk"));
    // With the source emptied, an export reading it live would find no rows to print; success and
    // the old names in the output show that the rows came from the snapshot.
    data.clear_rows();
    logic.choose(Format::html);
    const ExportOutcome o = logic.ok();
    QCOMPARE(o.status, ExportStatus::written);
    const QString html = html_of(o.path);
    QVERIFY(html.contains(QStringLiteral("Čermák Jiří")));
    QVERIFY(html.contains(QStringLiteral("112251,60 Kč")));
    QVERIFY(!html.contains(QStringLiteral("Jiný tisk")));
}

void TstExportDialog::missing_folder_is_told_not_passed_over()
{
    Fixture fx;
    // The folder is removed before the logic opens. The export has to report the missing folder
    // and must not create it.
    QVERIFY(QDir(fx.folder(Format::pdf)).removeRecursively());
    auto data = kiv::test::sample_data();
    ExportDialogLogic logic(data, fx.setup());
    logic.choose(Format::pdf);
    const ExportOutcome o = logic.ok();
    QCOMPARE(o.status, ExportStatus::failed);
    QVERIFY(!o.close_dialog);
    QVERIFY(o.notice);
    QVERIFY2(o.notice->text.contains(QStringLiteral("neexistuje")), qPrintable(o.notice->text));
    QCOMPARE(o.notice->icon, NoticeIcon::stop);
    QVERIFY(fx.written_files().isEmpty());
}

// Each row pairs a layout with a part of the message it must cause. In the last row the text is
// empty, so no layout file is written and tneni.frx does not exist.
void TstExportDialog::failed_render_is_told_not_passed_over_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("column the result set lacks")
        << QStringLiteral("tchyba.frx")
        << QByteArray("<report><detail height=\"5\"><column name=\"cista_mzda\" width=\"9\" "
                      "height=\"5\"/></detail></report>")
        << QStringLiteral("sloupec „cista_mzda“");
    QTest::newRow("broken layout file")
        << QStringLiteral("tchyba.frx") << QByteArray("<report><detail") << QStringLiteral("řádek");
    QTest::newRow("missing layout file")
        << QStringLiteral("tneni.frx") << QByteArray() << QStringLiteral("nebyla nalezena");
}

void TstExportDialog::failed_render_is_told_not_passed_over()
{
    QFETCH(QString, layout);
    QFETCH(QByteArray, text);
    QFETCH(QString, expected);
    // A PDF is written while the report renders; it too leaves nothing behind.
    for (const Format format : { Format::odt, Format::pdf }) {
        // Built inside the loop, so each format starts with empty output folders and its own copy
        // of the faulty layout.
        Fixture fx;
        if (!text.isEmpty())
            fx.write_layout(layout, text);
        auto data = kiv::test::sample_data();
        ExportDialogLogic logic(data, fx.setup(layout));
        logic.choose(format);
        const ExportOutcome o = logic.ok();
        QCOMPARE(o.status, ExportStatus::failed);
        QVERIFY(!o.close_dialog);
        QVERIFY(o.notice);
        QVERIFY2(o.notice->text.contains(expected), qPrintable(o.notice->text));
        // The notice ends by saying that no file was written, and the next check confirms that on
        // disk.
        QVERIFY(o.notice->text.endsWith(QStringLiteral("Soubor nebyl zapsán.")));
        QVERIFY(fx.written_files().isEmpty());
    }
}

void TstExportDialog::user_copy_reaches_the_export_until_deleted()
{
    Fixture fx;
    fx.write_layout(QStringLiteral("WTVYPLATY.FRX"),
        "<report><detail height=\"5\"><column name=\"prijmeni\" width=\"60\" "
        "height=\"5\"/></detail><summary height=\"5\"><text width=\"60\" "
        "height=\"5\">Kopie uživatele</text></summary></report>");
    auto data = kiv::test::sample_data();

    // The user's copy carries a W before the layout's name and wins over tvyplaty.frx as long as
    // it exists. The choice is a snapshot of the folder, so it is made again after the copy is
    // deleted.
    kiv::report::LayoutChoice e_r
        = kiv::report::choose_layout(fx.reports, QStringLiteral("tvyplaty"));
    QCOMPARE(e_r.file_name, QStringLiteral("WTVYPLATY.FRX"));
    {
        ExportDialogLogic logic(data, fx.setup(e_r.file_name));
        logic.choose(Format::html);
        const QString html = html_of(logic.ok().path);
        QVERIFY(html.contains(QStringLiteral("Kopie uživatele")));
        QVERIFY(html.contains(QStringLiteral("Žák Lukáš")));
    }
    QVERIFY(QFile::remove(QDir(fx.reports).filePath(QStringLiteral("WTVYPLATY.FRX"))));
    e_r = kiv::report::choose_layout(fx.reports, QStringLiteral("tvyplaty"));
    QCOMPARE(e_r.file_name, QStringLiteral("tvyplaty.frx"));
    ExportDialogLogic logic(data, fx.setup(e_r.file_name));
    logic.choose(Format::html);
    // Soc_MO.html from the first export is still in the folder. Called without a question
    // callback, ok replaces it; otherwise the user's text would still be found here.
    const QString html = html_of(logic.ok().path);
    QVERIFY(!html.contains(QStringLiteral("Kopie uživatele")));
    QVERIFY(html.contains(QStringLiteral("Výplatní listina")));
}

void TstExportDialog::storno_writes_nothing()
{
    Fixture fx;
    auto data = kiv::test::sample_data();
    ExportDialogLogic logic(data, fx.setup());
    logic.choose(Format::pdf);
    logic.set_e_nazev(QStringLiteral("Jiny nazev"));
    logic.storno();
    QVERIFY(!logic.end_key_bound());
    // The End key is bound while ok works, so after a cancel the press must leave the stop flag at
    // 0.
    logic.press_end();
    QCOMPARE(logic.gnstopxfrx(), 0);
    QVERIFY(fx.written_files().isEmpty());
}

void TstExportDialog::end_key_stops_the_export_and_is_released_after()
{
    Fixture fx;
    // The report has to be long enough for the stop to take effect before the last employee is
    // reached.
    auto data = kiv::test::long_data(150, 40);
    ExportDialogLogic logic(data, fx.setup());
    logic.press_end(); // not bound before "OK"
    QCOMPARE(logic.gnstopxfrx(), 0);
    logic.choose(Format::html);
    kiv::report::Progress progress;
    // The progress display lets the key press through: End is pressed during the work.
    progress.on_percent = [&](int) {
        // A failed QVERIFY returns from this lambda only, and the export goes on; the failure is
        // still recorded for the test.
        QVERIFY(logic.end_key_bound());
        logic.press_end();
    };
    const ExportOutcome o = logic.ok(progress);
    // A stop counts as the user's wish: the dialog closes without a notice, unlike after a refusal
    // or a failure, and the part already rendered stays on disk.
    QCOMPARE(o.status, ExportStatus::stopped);
    QVERIFY(o.close_dialog);
    QVERIFY(!o.notice);
    QCOMPARE(logic.gnstopxfrx(), 1);
    const QString html = html_of(o.path);
    // The < after the number ends the cell text, so employees 10 to 19 or 100 cannot satisfy the
    // check. The PDF check below uses a trailing blank for the same reason.
    QVERIFY(html.contains(QStringLiteral("Zaměstnanec 1<")));
    QVERIFY(!html.contains(QStringLiteral("Zaměstnanec 150")));
    QVERIFY(!logic.end_key_bound());

    // A PDF, written page by page, stopped the same way holds the pages done, whole.
    if (!kiv::test::pdftotext_program().isEmpty()) {
        ExportDialogLogic pdf(data, fx.setup());
        pdf.choose(Format::pdf);
        kiv::report::Progress pages;
        pages.on_percent = [&](int) { pdf.press_end(); };
        const ExportOutcome stopped = pdf.ok(pages);
        QCOMPARE(stopped.status, ExportStatus::stopped);
        // Finding the first employee here also shows that the stopped PDF was finished properly,
        // since pdftotext could read it.
        const QString text = kiv::test::pdf_text(stopped.path);
        QVERIFY(text.contains(QStringLiteral("Zaměstnanec 1 ")));
        QVERIFY(!text.contains(QStringLiteral("Zaměstnanec 150")));
    }

    // A later export starts with the flag down, and End after it changes nothing.
    ExportDialogLogic next(data, fx.setup());
    // A new object exports in full although the two before it were stopped, so the stop flag does
    // not carry over.
    next.choose(Format::rtf);
    QCOMPARE(next.ok().status, ExportStatus::written);
    next.press_end();
    QCOMPARE(next.gnstopxfrx(), 0);
}

void TstExportDialog::overwriting_is_asked_first()
{
    Fixture fx;
    auto data = kiv::test::sample_data();
    const QString path = QDir(fx.folder(Format::rtf)).filePath(QStringLiteral("Soc_MO.rtf"));
    {
        // The inner block closes the file, so its three bytes are on disk before the export looks
        // at the path.
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    ExportDialogLogic logic(data, fx.setup());
    logic.choose(Format::rtf);
    QStringList asked;
    // The callback decides: false makes ok refuse, keeps the dialog open and leaves the old bytes
    // alone. The list compared below also proves that the question came exactly once and named the
    // full path.
    ExportOutcome o = logic.ok({}, [&](const QString& p) {
        asked.append(ExportDialogLogic::overwrite_question(p));
        return false;
    });
    QCOMPARE(o.status, ExportStatus::refused);
    QVERIFY(!o.close_dialog);
    QCOMPARE(
        asked, QStringList { QStringLiteral("Soubor „%1“ již existuje. Přepsat jej?").arg(path) });
    QCOMPARE(kiv::test::file_bytes(path), QByteArray("old"));

    // The same object may be asked again after a refused overwrite; with true the old file is
    // replaced.
    o = logic.ok({}, [](const QString&) { return true; });
    QCOMPARE(o.status, ExportStatus::written);
    QVERIFY(kiv::test::file_bytes(path).startsWith("{\\rtf1"));
}

void TstExportDialog::empty_result_set_is_nothing_to_print()
{
    Fixture fx;
    // One column and no rows. Such an export must end with its own status and a notice instead of
    // writing an empty PDF.
    kiv::report::MemoryDataSource empty(
        QStringLiteral("c_prazdna"), { kiv::report::Column { QStringLiteral("strd") } });
    ExportDialogLogic logic(empty, fx.setup());
    logic.choose(Format::pdf);
    const ExportOutcome o = logic.ok();
    QCOMPARE(o.status, ExportStatus::nothing_to_print);
    QCOMPARE(o.notice->text, QStringLiteral("Není co tisknout"));
    QCOMPARE(o.notice->title, QStringLiteral("Hlášení"));
    QVERIFY(fx.written_files().isEmpty());
}

// PDF needs fonts, so a GUI application (offscreen).
QTEST_MAIN(TstExportDialog)
#include "tst_export_dialog.moc"
