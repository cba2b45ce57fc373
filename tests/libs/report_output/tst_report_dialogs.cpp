// The two report dialogs offscreen: the print-or-file question `dotaz` and the export dialog
// `export` with its presence checks, refusals and failures told while it stays open, the
// output name, the copy of the result set taken when it opened, STORNO, the question before
// overwriting, the progress window and the End key.
#include "libs/buttons.h"
#include "libs/controls.h"
#include "platform/db/result_set.h"
#include "platform/report/result_set_source.h"
#include "libs/report_output/dotaz.h"
#include "libs/report_output/export_form.h"
#include "libs/report_output/print_report.h"
#include "libs/report_output/progress_window.h"
#include "tests/platform/export/export_test_util.h"
#include "tests/libs/report_output/report_output_fixture.h"

#include <QKeyEvent>
#include <QtTest>

using namespace kiv;
using exportkit::Format;
using report_output::export_form;
using common::MessageAnswer;
using common::MessageIcon;
using testing::PortEvent;

// Lets Format be a QTest column, whose values are stored in a QVariant. It has to stand outside
// every namespace.
Q_DECLARE_METATYPE(kiv::exportkit::Format)

namespace {

// Compared in full, including the blank before the exclamation mark, by the tests that press "OK"
// while the chosen format cannot be done.
const QString cannot_go_on
    = QStringLiteral("Nelze pokračovat, není zvolena volba exportu, kterou lze provést !");

// Opens the export dialog the way a print does, over the sample rows.
export_form* open_sample_export(
    const report::DataSource& data, const QString& name = QStringLiteral("Soc_MO"))
{
    // The returned pointer is not owned by the caller. The dialog deletes itself after closing,
    // once the event loop gets to it, so a test that needs it beyond that point has to hold it in
    // a QPointer.
    return report_output::open_export({}, data, QStringLiteral("tvyplaty"), name);
}

// The enum value is the index of the option button, so the order of Format must match the order of
// the captions in the dialog: doc is the first button, pdf the second. The button is clicked
// rather than set, because the click is what starts the presence check of the chosen format.
void pick(export_form* dialog, Format format)
{
    dialog->Optiongroup1->buttons().at(int(format))->click();
}

// Turns an event into one line that can be compared. Only the text of a box is kept; its title,
// icon and buttons have to be checked separately. Kinds not named here become "other", so an
// unexpected event still takes a line and breaks the comparison.
QString event_line(const PortEvent& e)
{
    switch (e.kind) {
    case PortEvent::Kind::box:
        return QStringLiteral("box: ") + e.box.text;
    case PortEvent::Kind::show_wait:
        return QStringLiteral("wait: ") + e.text;
    case PortEvent::Kind::clear_wait:
        return QStringLiteral("clear");
    case PortEvent::Kind::beep:
        return QStringLiteral("beep");
    default:
        return QStringLiteral("other");
    }
}

// Keeps the order in which the events happened, so comparing the list also checks that a wait text
// comes before its box and is cleared last.
QStringList event_lines(const testing::ScriptedMessagePort& port)
{
    QStringList out;
    for (const PortEvent& e : port.events())
        out << event_line(e);
    return out;
}

} // namespace

// Each `_data` slot feeds the slot of the same name without the suffix. Every test starts from its
// own Installation, so export folders, registered programs and queued answers are fresh for each
// test and each data row.
class TstReportDialogs : public QObject
{
    Q_OBJECT

private slots:
    void dotaz_shows_its_texts();
    void dotaz_answers_data();
    void dotaz_answers();

    void export_opens_with_the_first_format_and_the_default_name();
    void presence_checks_go_through_the_message_port_data();
    void presence_checks_go_through_the_message_port();
    void refused_ok_tells_and_stays_open_until_a_format_can_be_done();
    void refused_name_tells_and_stays_open_data();
    void refused_name_tells_and_stays_open();
    void failed_render_tells_and_stays_open_data();
    void failed_render_tells_and_stays_open();
    void missing_export_folder_tells_and_stays_open();
    void each_format_is_written_into_its_folder_data();
    void each_format_is_written_into_its_folder();
    void output_name_loses_surrounding_blanks_only();
    void storno_writes_nothing_and_closes();
    void exports_the_copy_taken_when_it_opened();
    void overwriting_is_asked_first();
    void end_key_stops_the_export_and_is_released_after();
    void stray_end_key_does_not_stop_the_next_export();
};

// --- dotaz ----------------------------------------------------------------------------------

void TstReportDialogs::dotaz_shows_its_texts()
{
    fixture::Installation fx;
    report_output::dotaz d;
    QCOMPARE(d.objectName(), QStringLiteral("dotaz"));
    QCOMPARE(d.windowTitle(), QStringLiteral("Tisk"));
    QCOMPARE(d.Label1->text(), QStringLiteral("Výběr tisku"));
    QCOMPARE(d.Command1->text(), QStringLiteral("&Tisk"));
    QCOMPARE(d.Command2->text(), QStringLiteral("Tisk do &souboru"));
    QCOMPARE(d.Command2->toolTip(), QStringLiteral("Tisk do souboru"));
    QCOMPARE(d.Command2->statusTip(), QStringLiteral("Tisk do souboru"));
    QVERIFY(!(d.windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(d.isModal());
    // Before any button is pressed the answer is already "not paper", which is why merely closing
    // the window ends up as the file choice.
    QVERIFY(!d.ano());
    // It keeps its size: a window manager draws no resize handle under its buttons.
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    // Equal minimum and maximum sizes are what makes the window fixed. They are compared after the
    // window is exposed, when its layout has settled.
    QCOMPARE(d.minimumSize(), d.maximumSize());
    d.hide();
}

void TstReportDialogs::dotaz_answers_data()
{
    // `how` names the way the question is left: "Tisk", "soubor", or anything else for the close
    // box.
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("ano");
    QTest::newRow("Tisk prints on paper") << QStringLiteral("Tisk") << true;
    QTest::newRow("Tisk do souboru writes a file") << QStringLiteral("soubor") << false;
    QTest::newRow("close box writes a file too") << QStringLiteral("close") << false;
}

void TstReportDialogs::dotaz_answers()
{
    QFETCH(QString, how);
    fixture::Installation fx;
    report_output::dotaz d;
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    if (how == u"Tisk")
        d.Command1->click();
    else if (how == u"soubor")
        d.Command2->click();
    else
        d.close();
    // Each of the three ways must hide the question, and ano() is still readable afterwards,
    // because the caller asks for the answer only once the window is gone.
    QVERIFY(!d.isVisible());
    QTEST(d.ano(), "ano");
    QVERIFY(fx.port.events().empty());
}

// --- export ---------------------------------------------------------------------------------

void TstReportDialogs::export_opens_with_the_first_format_and_the_default_name()
{
    fixture::Installation fx;
    auto data = kiv::test::sample_data();
    export_form* dialog = open_sample_export(data, QStringLiteral("Uhrn_prijmu"));
    QVERIFY(dialog);
    // The pointer returned by open_export and the dialog found among the open windows must be the
    // same, since later tests use the second to tell whether the first has closed.
    QCOMPARE(fixture::open_export_dialog(), dialog);
    QCOMPARE(dialog->objectName(), QStringLiteral("export"));
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Export tisku"));
    // Not modal, so the user can go on working and even start another print while this dialog
    // waits. That is why it exports its own copy of the rows.
    QVERIFY(!dialog->isModal());
    // Without a close box the dialog is left through its own buttons: STORNO, or "OK" once an
    // export has finished or was stopped.
    QVERIFY(!(dialog->windowFlags() & Qt::WindowCloseButtonHint));
    QVERIFY(!(dialog->windowFlags() & Qt::WindowMinimizeButtonHint));
    // It keeps its size: a window manager draws no resize handle under its buttons.
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    QCOMPARE(dialog->minimumSize(), dialog->maximumSize());
    QCOMPARE(dialog->Label1->text(), QStringLiteral("Výběr typu"));
    QCOMPARE(dialog->Label2->text(), QStringLiteral("Název tiskové sestavy"));
    QCOMPARE(dialog->Label3->text(), QStringLiteral("Předčasné ukončení stiskem klávesy End"));
    QStringList captions;
    for (libs::opt* o : dialog->Optiongroup1->buttons())
        captions << o->text();
    QCOMPARE(captions,
        QStringList({ QStringLiteral("Microsoft Word"), QStringLiteral("Acrobat Reader"),
            QStringLiteral("HTML"), QStringLiteral("Microsoft Excel"),
            QStringLiteral("Univerzální formát rtf"), QStringLiteral("Open office scalc"),
            QStringLiteral("Open office swriter") }));
    // The option group counts from 1 while pick() indexes the buttons from 0, so value 1 is the
    // button at index 0, which is Format::doc.
    QCOMPARE(dialog->Optiongroup1->value(), 1);
    // Word is preselected without its presence check having run; the check belongs to the click on
    // an option. Picking Word again therefore does start it, as the next test relies on.
    QCOMPARE(dialog->logic().format(), Format::doc);
    QCOMPARE(dialog->Text1->text(), QStringLiteral("Uhrn_prijmu"));
    QCOMPARE(dialog->logic().e_report(), QStringLiteral("tvyplaty.frx"));
    QCOMPARE(dialog->Command1->text(), QStringLiteral("OK"));
    QCOMPARE(dialog->Command2->text(), QStringLiteral("STORNO"));
    // Opening checks nothing and says nothing.
    QVERIFY(fx.port.events().empty());
}

void TstReportDialogs::presence_checks_go_through_the_message_port_data()
{
    QTest::addColumn<Format>("format");
    QTest::addColumn<bool>("registered");
    // The whole expected conversation in order, with the prefixes that event_line() puts in front.
    // An empty list means that the format is chosen in silence.
    QTest::addColumn<QStringList>("events");
    const QString word
        = QStringLiteral("wait: Zjišťuji registraci Microsoft WORD ve Vašich Windows ...");
    const QString pdf
        = QStringLiteral("wait: Zjišťuji registraci Acrobat Reader ve Vašich Windows ...");
    const QString ie = QStringLiteral(
        "wait: Zjišťuji registraci Microsoft INTERNET EXPLORER ve Vašich Windows ...");
    const QString excel
        = QStringLiteral("wait: Zjišťuji registraci Microsoft Excel ve Vašich Windows ...");
    const QString clear = QStringLiteral("clear");
    QTest::newRow("Word present") << Format::doc << true << QStringList { word, clear };
    // A missing Word is told twice, first as a wait text and then as a box. The wait text ends
    // with a blank where the box has an exclamation mark, and both are compared exactly. The
    // clearing comes last, after the box is answered.
    QTest::newRow("Word missing") << Format::doc << false
                                  << QStringList { word,
                                         QStringLiteral("wait: MS WORD NENÍ NAINSTALOVÁN "),
                                         QStringLiteral("box: MS WORD NENÍ NAINSTALOVÁN !"),
                                         clear };
    QTest::newRow("PDF present") << Format::pdf << true << QStringList { pdf, clear };
    // Differs from the other formats: there is no second wait text, the box follows the first one
    // directly.
    QTest::newRow("PDF missing")
        << Format::pdf << false
        << QStringList { pdf,
               QStringLiteral("box: Acrobat Reader není nainstalován,nebo nemá asociaci na pdf !"),
               clear };
    QTest::newRow("HTML missing")
        << Format::html << false
        << QStringList { ie, QStringLiteral("wait: MS INTERNET EXPLORER NENÍ NAINSTALOVÁN "),
               QStringLiteral("box: MS INTERNET EXPLORER NENÍ NAINSTALOVÁN !"), clear };
    QTest::newRow("Excel present") << Format::xls << true << QStringList { excel, clear };
    QTest::newRow("Excel missing")
        << Format::xls << false
        << QStringList { excel, QStringLiteral("wait: MS EXCEL NENÍ NAINSTALOVÁN "),
               QStringLiteral("box: MS EXCEL NENÍ NAINSTALOVÁN !"), clear };
    // The last three formats run with nothing registered, which proves that they need no installed
    // program and stay usable on a bare machine.
    QTest::newRow("RTF checks nothing") << Format::rtf << false << QStringList();
    QTest::newRow("ODS checks nothing") << Format::ods << false << QStringList();
    QTest::newRow("ODT checks nothing") << Format::odt << false << QStringList();
}

void TstReportDialogs::presence_checks_go_through_the_message_port()
{
    QFETCH(Format, format);
    QFETCH(bool, registered);
    QFETCH(QStringList, events);
    fixture::Installation fx;
    // The fixture starts with the programs registered, so a missing one is made by emptying the
    // list before the dialog opens.
    if (!registered)
        fx.lookup.registered.clear();
    // Queues exactly one reply for each box the data row expects, so that expect_all_answered() at
    // the end can hold replies and boxes against each other.
    for (const QString& e : events)
        if (e.startsWith(u"box: "))
            fx.port.answer(MessageAnswer::ok);
    auto data = kiv::test::sample_data();
    export_form* dialog = open_sample_export(data);
    pick(dialog, format);
    QCOMPARE(event_lines(fx.port), events);
    for (const common::MessageRequest& b : fx.port.boxes()) {
        QCOMPARE(b.title, QStringLiteral("Hlášení"));
        QCOMPARE(b.icon, MessageIcon::information);
    }
    // The choice stands even when the program is missing. The refusal is kept apart from it in
    // stop_system(), which must be set exactly when a box was shown and makes a later "OK" refuse.
    QCOMPARE(dialog->logic().format(), format);
    QCOMPARE(dialog->logic().stop_system(), !events.filter(QStringLiteral("box: ")).isEmpty());
    fixture::expect_all_answered(fx.port);
}

void TstReportDialogs::refused_ok_tells_and_stays_open_until_a_format_can_be_done()
{
    fixture::Installation fx;
    // Programs are registered by file extension. Only the one Excel needs is here, so Word is
    // refused and Excel passes within the same dialog.
    fx.lookup.registered = { QStringLiteral("xlsx") };
    auto data = kiv::test::sample_data();
    export_form* dialog = open_sample_export(data);
    // Two replies for two boxes: the first is used up when Word is picked and found missing, the
    // second when "OK" refuses to go on.
    fx.port.answer(MessageAnswer::ok).answer(MessageAnswer::ok);
    pick(dialog, Format::doc);
    dialog->Command1->click();
    QCOMPARE(fx.box_texts().last(), cannot_go_on);
    QCOMPARE(fx.port.boxes().back().title, QStringLiteral("Hlášení"));
    QCOMPARE(fx.port.boxes().back().icon, MessageIcon::information);
    QVERIFY(dialog->isVisible());
    QCOMPARE(fixture::open_export_dialog(), dialog);
    QVERIFY(fx.written_files().isEmpty());

    // Picking a format that can be done lifts the refusal left by Word; the dialog does not have
    // to be opened again.
    pick(dialog, Format::xls);
    QPointer<export_form> guard(dialog);
    dialog->Command1->click();
    QVERIFY(!fixture::open_export_dialog());
    QCOMPARE(fx.written_files(), QStringList { QStringLiteral("DNXW_XLS/Soc_MO.xlsx") });
    // A finished export closes without a word.
    QCOMPARE(fx.port.boxes().size(), size_t(2));
    fixture::expect_all_answered(fx.port);
}

void TstReportDialogs::refused_name_tells_and_stays_open_data()
{
    QTest::addColumn<QString>("name");
    // The names below must not lead out of the export folder. "x/../../y" starts inside, but after
    // going into x and back out it climbs one level above. The Windows path is refused on every
    // platform, although a backslash is an ordinary character in a file name elsewhere.
    QTest::newRow("parent folder") << QStringLiteral("../Soc_MO");
    QTest::newRow("folder inside") << QStringLiteral("x/../../y");
    QTest::newRow("windows path") << QStringLiteral("C:\\Temp\\x");
    // Becomes empty once the surrounding blanks are cut, so it has to be refused just like the
    // empty name in the row after it.
    QTest::newRow("only blanks") << QStringLiteral("   ");
    QTest::newRow("nothing") << QString();
}

void TstReportDialogs::refused_name_tells_and_stays_open()
{
    QFETCH(QString, name);
    fixture::Installation fx;
    auto data = kiv::test::sample_data();
    export_form* dialog = open_sample_export(data);
    // RTF has no presence check, so the single box counted below can only be the refusal of the
    // name.
    pick(dialog, Format::rtf);
    dialog->Text1->setText(name);
    fx.port.answer(MessageAnswer::ok);
    dialog->Command1->click();
    QCOMPARE(fx.port.boxes().size(), size_t(1));
    QCOMPARE(fx.port.boxes().front().title, QStringLiteral("Hlášení"));
    QVERIFY(!fx.port.boxes().front().text.isEmpty());
    // A refused name leaves an outcome too, so last_outcome() may be dereferenced after "OK" even
    // though no export took place.
    QCOMPARE(dialog->last_outcome()->status, exportkit::ExportStatus::refused);
    QVERIFY(dialog->isVisible());
    QVERIFY(fx.written_files().isEmpty());
    fixture::expect_all_answered(fx.port);
}

void TstReportDialogs::failed_render_tells_and_stays_open_data()
{
    QTest::addColumn<QByteArray>("layout");
    QTest::addColumn<QString>("expected");
    QTest::newRow("column the result set lacks") << QByteArray(
        "<report><detail height=\"5\"><column name=\"cista_mzda\" width=\"9\" "
        "height=\"5\"/></detail></report>") << QStringLiteral("sloupec „cista_mzda“");
    // Cut off in the middle of a tag, so it cannot be parsed at all; the message is expected to
    // mention the line ("řádek") where reading failed.
    QTest::newRow("broken layout file") << QByteArray("<report><detail") << QStringLiteral("řádek");
}

void TstReportDialogs::failed_render_tells_and_stays_open()
{
    QFETCH(QByteArray, layout);
    QFETCH(QString, expected);
    fixture::Installation fx;
    // The layout is already faulty when the dialog opens, yet opening succeeds. The fault is told
    // only after "OK", when the rows are rendered.
    fx.write_layout(QStringLiteral("tchyba.frx"), layout);
    auto data = kiv::test::sample_data();
    export_form* dialog
        = report_output::open_export({}, data, QStringLiteral("tchyba"), QStringLiteral("x"));
    pick(dialog, Format::odt);
    // Queued after the ODT option is picked, which asks nothing, so this reply is left for the box
    // of the failed render.
    fx.port.answer(MessageAnswer::ok);
    dialog->Command1->click();
    QCOMPARE(fx.port.boxes().size(), size_t(1));
    const common::MessageRequest told = fx.port.boxes().front();
    QVERIFY2(told.text.contains(expected), qPrintable(told.text));
    // Whatever the cause, the message must end by telling the user that no file was written, and
    // the empty list of written files confirms it.
    QVERIFY(told.text.endsWith(QStringLiteral("Soubor nebyl zapsán.")));
    QCOMPARE(told.icon, MessageIcon::stop);
    QVERIFY(dialog->isVisible());
    // The progress window has to be hidden on the failure path as well, or it would stay over a
    // dialog that is waiting for the user.
    QVERIFY(!dialog->progress_window()->isVisible());
    QVERIFY(fx.written_files().isEmpty());
    fixture::expect_all_answered(fx.port);
}

void TstReportDialogs::missing_export_folder_tells_and_stays_open()
{
    fixture::Installation fx;
    // Removed before the export, which must not create the folder again by itself: it tells that
    // the folder does not exist and writes nothing.
    QVERIFY(QDir(fx.folder(Format::pdf)).removeRecursively());
    auto data = kiv::test::sample_data();
    export_form* dialog = open_sample_export(data);
    // Picking PDF brings no box, because its reader is registered by default. The only box counted
    // below is the one about the folder.
    pick(dialog, Format::pdf);
    fx.port.answer(MessageAnswer::ok);
    dialog->Command1->click();
    QCOMPARE(fx.port.boxes().size(), size_t(1));
    QVERIFY2(fx.box_texts().front().contains(QStringLiteral("neexistuje")),
        qPrintable(fx.box_texts().front()));
    QVERIFY(dialog->isVisible());
    QVERIFY(fx.written_files().isEmpty());
    fixture::expect_all_answered(fx.port);
}

void TstReportDialogs::each_format_is_written_into_its_folder_data()
{
    // The folder depends on the format and so does the extension, which is not always the format's
    // own name: html is written as .htm and xls as .xlsx. The lower-case folders of ODS and ODT
    // matter where file names are case-sensitive.
    QTest::addColumn<Format>("format");
    QTest::addColumn<QString>("file");
    QTest::newRow("Word") << Format::doc << QStringLiteral("DNXW_DOC/Soc_MO.doc");
    QTest::newRow("PDF") << Format::pdf << QStringLiteral("DNXW_PDF/Soc_MO.pdf");
    QTest::newRow("HTML") << Format::html << QStringLiteral("DNXW_HTML/Soc_MO.htm");
    QTest::newRow("Excel") << Format::xls << QStringLiteral("DNXW_XLS/Soc_MO.xlsx");
    QTest::newRow("RTF") << Format::rtf << QStringLiteral("DNXW_RTF/Soc_MO.rtf");
    QTest::newRow("ODS") << Format::ods << QStringLiteral("dnxw_ods/Soc_MO.ods");
    QTest::newRow("ODT") << Format::odt << QStringLiteral("dnxw_odt/Soc_MO.odt");
}

void TstReportDialogs::each_format_is_written_into_its_folder()
{
    QFETCH(Format, format);
    QFETCH(QString, file);
    fixture::Installation fx;
    auto data = kiv::test::sample_data();
    export_form* dialog = open_sample_export(data);
    pick(dialog, format);
    dialog->Command1->click();
    // Compared with the complete list, so a temporary file left behind or a second output would
    // fail as well.
    QCOMPARE(fx.written_files(), QStringList { file });
    QVERIFY(!fixture::open_export_dialog());
    const QString path = QDir(fx.installation.drive_c()).filePath(file);
    QString text;
    // Each format needs its own way to the text. The .doc file is read by the same RTF helper as
    // .rtf, because it holds RTF content. ODS and ODT keep their text in content.xml inside a zip
    // archive, and the workbook keeps its strings in xl/sharedStrings.xml.
    switch (format) {
    case Format::doc:
    case Format::rtf:
        text = kiv::test::rtf_plain_text(kiv::test::file_bytes(path));
        break;
    case Format::html:
        text = QString::fromUtf8(kiv::test::file_bytes(path));
        break;
    case Format::ods:
    case Format::odt:
        text = kiv::test::odf_plain_text(kiv::test::zip_entry(path, "content.xml"));
        break;
    case Format::xls:
        text = QString::fromUtf8(kiv::test::zip_entry(path, "xl/sharedStrings.xml"));
        break;
    // The skip comes after the file name and the closed dialog have been checked, so without
    // pdftotext only the look inside the PDF is lost.
    case Format::pdf:
        if (kiv::test::pdftotext_program().isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        text = kiv::test::pdf_text(path);
        break;
    }
    // The rows and the employer's name the frame hands to every layout.
    QVERIFY2(text.contains(QStringLiteral("Šťastná Žofie")), qPrintable(text.left(2000)));
    QVERIFY2(text.contains(QStringLiteral("Stavby Úžlabina s.r.o.")), qPrintable(text.left(2000)));
    // Only boxes are ruled out. The wait texts of the presence checks are still expected for the
    // first four formats.
    QVERIFY(fx.port.boxes().empty());
}

void TstReportDialogs::output_name_loses_surrounding_blanks_only()
{
    fixture::Installation fx;
    auto data = kiv::test::sample_data();
    export_form* dialog = open_sample_export(data, QStringLiteral("Ucetni doklad"));
    // The outer blanks go and the inner one stays: "  Ucetni doklad  " is written as "Ucetni
    // doklad.doc".
    dialog->Text1->setText(QStringLiteral("  Ucetni doklad  "));
    dialog->Command1->click();
    QCOMPARE(fx.written_files(), QStringList { QStringLiteral("DNXW_DOC/Ucetni doklad.doc") });
}

void TstReportDialogs::storno_writes_nothing_and_closes()
{
    fixture::Installation fx;
    auto data = kiv::test::sample_data();
    // Held in a QPointer because the test waits for the deletion itself; a plain pointer would
    // dangle with no way to notice it.
    QPointer<export_form> dialog = open_sample_export(data);
    pick(dialog, Format::rtf);
    dialog->Text1->setText(QStringLiteral("Jiny nazev"));
    dialog->Command2->click();
    QVERIFY(!fixture::open_export_dialog());
    QVERIFY(fx.written_files().isEmpty());
    // Holds for every kind of event only because RTF was picked. A format with a presence check
    // would already have left its wait text here.
    QVERIFY(fx.port.events().empty());
    // Closed for good: the dialog is gone once its deletion has run.
    QTRY_VERIFY(dialog.isNull());
}

void TstReportDialogs::exports_the_copy_taken_when_it_opened()
{
    fixture::Installation fx;
    // A real result set is needed here, since the test changes the rows behind the open dialog.
    // The values appended below follow this order of fields.
    db::ResultSet rs(QStringLiteral("c_vyplaty"),
        { db::Field { QStringLiteral("strd"), db::FieldType::text, 5 },
            db::Field { QStringLiteral("cprac"), db::FieldType::integer },
            db::Field { QStringLiteral("prijmeni"), db::FieldType::text, 30 },
            db::Field { QStringLiteral("nastup"), db::FieldType::date },
            db::Field { QStringLiteral("hruba"), db::FieldType::number, 10, 2 } });
    rs.append_row({ db::Value(u"001"), db::Value(1), db::Value(u"Čermák Jiří"),
        db::Value(QDate(2019, 3, 1)), db::Value(*decimal::Decimal::parse(u"25000.50")) });
    rs.append_row({ db::Value(u"001"), db::Value(2), db::Value(u"Šťastná Žofie"),
        db::Value(QDate(2020, 11, 15)), db::Value(*decimal::Decimal::parse(u"31250.25")) });
    // The source passed in is a temporary that is gone at the end of this statement, so the dialog
    // can rely neither on it nor on the result set behind it and must have copied the rows by the
    // time the call returns.
    export_form* dialog = report_output::open_export(
        {}, report::ResultSetSource(rs), QStringLiteral("tvyplaty"), QStringLiteral("Soc_MO"));
    // Another print prepares its own rows in the same result set while the dialog is open.
    rs.set_value(0, 2, db::Value(u"Jiný tisk"));
    // The live set now holds a single row, renamed to "Jiný tisk" and worth 25000.50. The export
    // must still show both original names and the total 25000.50 + 31250.25, expected as "56250,75
    // Kč".
    rs.remove_row(1);
    pick(dialog, Format::html);
    dialog->Command1->click();
    QCOMPARE(fx.written_files(), QStringList { QStringLiteral("DNXW_HTML/Soc_MO.htm") });
    const QString html = QString::fromUtf8(kiv::test::file_bytes(
        QDir(fx.folder(Format::html)).filePath(QStringLiteral("Soc_MO.htm"))));
    QVERIFY(html.contains(QStringLiteral("Čermák Jiří")));
    QVERIFY(html.contains(QStringLiteral("Šťastná Žofie")));
    QVERIFY(html.contains(QStringLiteral("56250,75 Kč")));
    QVERIFY(!html.contains(QStringLiteral("Jiný tisk")));
}

void TstReportDialogs::overwriting_is_asked_first()
{
    fixture::Installation fx;
    const QString path = QDir(fx.folder(Format::rtf)).filePath(QStringLiteral("Soc_MO.rtf"));
    {
        // The inner block closes the file before the export starts, so its content is flushed to
        // disk and no open handle stands in the way of the overwriting.
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("starý soubor");
    }
    auto data = kiv::test::sample_data();
    export_form* dialog = open_sample_export(data);
    pick(dialog, Format::rtf);
    // RTF was picked without a box, so this reply goes to the question about overwriting.
    fx.port.answer(MessageAnswer::no);
    dialog->Command1->click();
    QCOMPARE(fx.port.boxes().size(), size_t(1));
    const common::MessageRequest asked = fx.port.boxes().front();
    QVERIFY2(asked.text.contains(QStringLiteral("Soc_MO.rtf")), qPrintable(asked.text));
    QCOMPARE(asked.buttons, common::MessageButtons::yes_no);
    QCOMPARE(asked.icon, MessageIcon::question);
    // The second button is No, so confirming without reading keeps the existing file.
    QCOMPARE(asked.default_button, 2);
    // No keeps the old file and the dialog.
    QCOMPARE(kiv::test::file_bytes(path), QByteArray("starý soubor"));
    QVERIFY(dialog->isVisible());

    // The earlier No is not remembered: pressing "OK" again repeats the question, and this time
    // Yes lets the export through.
    fx.port.answer(MessageAnswer::yes);
    dialog->Command1->click();
    // The RTF signature at the start shows that the old content was replaced and not appended to.
    QVERIFY(kiv::test::file_bytes(path).startsWith("{\\rtf1"));
    QVERIFY(!fixture::open_export_dialog());
    fixture::expect_all_answered(fx.port);
}

void TstReportDialogs::end_key_stops_the_export_and_is_released_after()
{
    fixture::Installation fx;
    // Long enough that the export lets events through before it reaches the last row; with a few
    // rows it could finish before the key is seen.
    auto data = kiv::test::long_data(3000, 200);
    QPointer<export_form> dialog = open_sample_export(data);
    pick(dialog, Format::html);
    // The key waits in the queue until the export lets events through for the first time.
    QCoreApplication::postEvent(
        dialog.data(), new QKeyEvent(QEvent::KeyPress, Qt::Key_End, Qt::NoModifier));
    // The click returns only when the export has ended. The queued key press is delivered from
    // within it, while the End key is bound to stopping.
    dialog->Command1->click();
    QVERIFY(dialog);
    // The dialog has closed by now but is not deleted yet, since its deletion waits for the event
    // loop. The outcome and the state of the logic can therefore still be read.
    QCOMPARE(dialog->last_outcome()->status, exportkit::ExportStatus::stopped);
    QCOMPARE(dialog->logic().gnstopxfrx(), 1);
    // A stopped export closes as a finished one does, and the End key is free again.
    QVERIFY(!fixture::open_export_dialog());
    QVERIFY(!dialog->logic().end_key_bound());
    // Stopping keeps what was rendered so far as a readable file: an early employee is in it, the
    // last one, number 3000, is not.
    QCOMPARE(fx.written_files(), QStringList { QStringLiteral("DNXW_HTML/Soc_MO.htm") });
    const QString html = QString::fromUtf8(kiv::test::file_bytes(
        QDir(fx.folder(Format::html)).filePath(QStringLiteral("Soc_MO.htm"))));
    QVERIFY(html.contains(QStringLiteral("Zaměstnanec 2")));
    QVERIFY(!html.contains(QStringLiteral("Zaměstnanec 3000")));
    QVERIFY(fx.port.boxes().empty());

    // A text box outside the dialog proves that the key was given back for the whole application:
    // End moves its cursor from 0 to 3, behind "abc".
    libs::txt other;
    other.setText(QStringLiteral("abc"));
    other.setCursorPosition(0);
    QTest::keyClick(&other, Qt::Key_End);
    QCOMPARE(other.cursorPosition(), 3);
}

void TstReportDialogs::stray_end_key_does_not_stop_the_next_export()
{
    fixture::Installation fx;
    // With nothing registered, PDF is refused, while RTF still works because it checks nothing.
    fx.lookup.registered.clear();
    auto data = kiv::test::long_data(600, 100);
    export_form* dialog = open_sample_export(data);
    // The first reply answers the box about the missing PDF reader, the second the refusal after
    // "OK".
    fx.port.answer(MessageAnswer::ok).answer(MessageAnswer::ok);
    pick(dialog, Format::pdf);
    dialog->Command1->click();
    QCOMPARE(fx.box_texts().last(), cannot_go_on);
    // End in the name box after a refused "OK": the box still takes it.
    dialog->Text1->setCursorPosition(0);
    // The key is bound only while an export runs. A refused "OK" starts none, so End must reach
    // the name box and must not be remembered as a request to stop.
    QTest::keyClick(dialog->Text1, Qt::Key_End);
    QCOMPARE(dialog->Text1->cursorPosition(), dialog->Text1->text().size());
    pick(dialog, Format::rtf);
    dialog->Command1->click();
    // A remembered End would give `stopped` here, as in the test before. Together with employee
    // 600, the last row, in the file, this proves that the export ran to its end.
    QCOMPARE(dialog->last_outcome()->status, exportkit::ExportStatus::written);
    QCOMPARE(dialog->progress_window()->windowTitle(), QStringLiteral("Prosím čekejte ..."));
    // The progress window keeps its last state after it is hidden, so the final percentage is
    // readable. These reads go through a plain pointer to a closed dialog and must come before
    // events are processed again, because that is when it is deleted.
    QCOMPARE(dialog->progress_window()->percent(), 100);
    QVERIFY(!dialog->progress_window()->isVisible());
    const QString rtf = kiv::test::rtf_plain_text(
        kiv::test::file_bytes(QDir(fx.folder(Format::rtf)).filePath(QStringLiteral("Soc_MO.rtf"))));
    QVERIFY(rtf.contains(QStringLiteral("Zaměstnanec 600")));
    fixture::expect_all_answered(fx.port);
}

// Supplies main() with the application object that widgets need. The .moc include must follow the
// class, because its Q_OBJECT code is generated from this .cpp file.
QTEST_MAIN(TstReportDialogs)
#include "tst_report_dialogs.moc"
