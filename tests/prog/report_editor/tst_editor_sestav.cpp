// The report editor offscreen: the checks of "Editace" (a missing file, another kind of file, a
// layout that does not load), and the designer selecting and moving an element with the mouse
// and the arrow keys, changing its text, previewing over the print's rows and saving the user
// copy with Ctrl+W, which the next print uses; unsaved changes are asked about on closing, and
// deleting the copy brings the standard layout back. Before a layout has printed, the preview
// builds its print's rows over the fixture company.
#include "closing/core/archives.h"
#include "platform/report/layout_loader.h"
#include "platform/report/layout_writer.h"
#include "prog/report_editor/editor_sestav.h"
#include "prog/report_editor/layout_canvas.h"
#include "prog/report_editor/layout_designer.h"
#include "libs/report_output/print_report.h"
#include "libs/report_output/printed_rows.h"
#include "tests/libs/report_output/report_output_fixture.h"
#include "tests/support/fixture_company.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace kiv;
using common::MessageAnswer;
using common::MessageIcon;
using report::BandKind;
using report::ElementRef;

namespace {

// The name as a print asks for it, without folder or extension; the file is tvyplaty.frx.
const QString layout = QStringLiteral("tvyplaty");
// A reference is a band and a position in it, not a lasting identity: once the title is deleted,
// the same reference means the element that moved up to position 0.
const ElementRef title { { BandKind::page_header }, 0 };

// Prints the sample rows with whatever layout is in force, the user copy if there is one. The
// document lands in the printed list of the fixture, so a caller needs an Installation alive.
report_output::PrintOutcome print_layout()
{
    return report_output::print_report(
        {}, kiv::test::sample_data(), layout, QString(), report_output::ReportOffer::paper_only);
}

// Empty for a file that can't be opened, so comparing with bytes read earlier also notices a file
// that has disappeared.
QByteArray file_bytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// Tests of the windows build their own Installation with a reports folder and a scripted message
// port. An answer has to be queued before the action that asks for it. The closing
// expect_all_answered then catches a question that was expected but did not come.
class TstEditorSestav : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this after each test and each data row. The remembered rows belong to the
    // whole process, and without this a preview would find the rows of an earlier test.
    void cleanup() { report_output::forget_printed_rows(); }

    void editace_refuses_what_it_cannot_open_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("told");
        QTest::addColumn<MessageIcon>("icon");
        // With an empty path the message has nothing between its two blanks.
        QTest::newRow("nothing chosen")
            << QString() << QByteArray() << QStringLiteral("Soubor:  neexistuje")
            << MessageIcon::information;
        // No content means that the file is not written, so the path points at nothing. The %1
        // stands for the full path, known once the temporary folder exists.
        QTest::newRow("missing file")
            << QStringLiteral("chybi.frx") << QByteArray()
            << QStringLiteral("Soubor: %1 neexistuje") << MessageIcon::information;
        QTest::newRow("a text file")
            << QStringLiteral("poznamka.txt") << QByteArray("text")
            << QStringLiteral("Není vybrán soubor typu FRX") << MessageIcon::information;
        QTest::newRow("a layout that does not load")
            << QStringLiteral("vadna.FRX")
            << QByteArray("<report>\n<detail height=\"5\">\n<script/>\n</detail></report>")
            << QStringLiteral("Sestava „vadna.FRX“, řádek 3: neznámý prvek „script“. Sestavu nelze "
                              "otevřít v editoru.")
            << MessageIcon::stop;
    }

    void editace_refuses_what_it_cannot_open()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, content);
        QFETCH(QString, told);
        QFETCH(MessageIcon, icon);
        fixture::Installation fx;
        // An empty name must stay an empty path; joined to the folder it would give the folder
        // itself.
        const QString path = file.isEmpty() ? QString() : QDir(fx.reports()).filePath(file);
        if (!content.isEmpty())
            fx.write_layout(file, content);
        report_editor::editor_sestav form;
        // Replaces the file dialog, so that the click on Command1 puts this path into the field
        // without a window opening.
        form.choose_file = [&] { return path; };
        form.Command1->click();
        QCOMPARE(form.cesta->text(), path);
        fx.port.answer(MessageAnswer::ok);
        form.Command2->click();
        QCOMPARE(fx.port.boxes().size(), size_t(1));
        // The path is put in just where the expected text has a place for it, since arg() on a
        // text without a marker warns.
        QCOMPARE(fx.port.boxes().front().text, told.contains(u"%1") ? told.arg(path) : told);
        QCOMPARE(fx.port.boxes().front().title, QStringLiteral("Hlášení"));
        QCOMPARE(fx.port.boxes().front().icon, icon);
        QVERIFY(!form.designer());
        fixture::expect_all_answered(fx.port);
    }

    void designer_moves_an_element_and_saves_the_copy_the_next_print_uses()
    {
        fixture::Installation fx;
        const QString standard = QDir(fx.reports()).filePath(QStringLiteral("tvyplaty.frx"));
        // Kept to prove later that saving leaves the standard layout untouched byte for byte.
        const QByteArray standard_bytes = file_bytes(standard);
        // The print runs first, so the editor knows its rows.
        QCOMPARE(print_layout(), report_output::PrintOutcome::printed);

        report_editor::editor_sestav form;
        // Setting the field directly skips the choice of a file; Command2 reads the path from
        // there.
        form.cesta->setText(standard);
        form.Command2->click();
        report_editor::LayoutDesigner* designer = form.designer();
        QVERIFY(designer);
        QVERIFY(designer->isVisible());
        QCOMPARE(designer->standard_name(), QStringLiteral("tvyplaty.frx"));
        // Opened on the standard layout, the designer saves to the same name with a w in front,
        // the user copy.
        QCOMPARE(QFileInfo(designer->target_path()).fileName(), QStringLiteral("wtvyplaty.frx"));
        // The columns offered come from the rows of the print made above.
        QVERIFY(designer->column_choices().contains(QStringLiteral("hruba")));
        const double x = designer->editor().element(title)->x;

        // A click selects the title; dragging it 30 pixels moves it 10 mm, then two arrow keys.
        auto* canvas = designer->canvas();
        // The mouse events use canvas coordinates, so the point is taken from where the title is
        // drawn now and not from its millimetres.
        const QPoint at = canvas->element_rect(title).center().toPoint();
        QTest::mousePress(canvas, Qt::LeftButton, {}, at);
        QCOMPARE(canvas->selected(), title);
        // The canvas shows three pixels for a millimetre, so 30 pixels give 10 mm.
        QTest::mouseMove(canvas, at + QPoint(30, 0));
        QTest::mouseRelease(canvas, Qt::LeftButton, {}, at + QPoint(30, 0));
        QCOMPARE(designer->editor().element(title)->x, x + 10);
        // Tab goes on to the page number, Shift+Tab back to the title.
        QTest::keyClick(canvas, Qt::Key_Tab);
        // Position 1 of the same band: Tab follows the order of the elements in the band.
        QCOMPARE(canvas->selected(), (ElementRef { { BandKind::page_header }, 1 }));
        QTest::keyClick(canvas, Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(canvas->selected(), title);
        QTest::keyClick(canvas, Qt::Key_Right);
        QTest::keyClick(canvas, Qt::Key_Right);
        // 10 mm from the mouse and 1 mm for each of the two arrow keys. The value box in the panel
        // has to follow.
        QCOMPARE(designer->editor().element(title)->x, x + 12);
        QCOMPARE(designer->Spnx->value(), x + 12);
        designer->Txttext->setText(QStringLiteral("Výplatní listina upravená"));
        // setText clears the modified flag of the field and emits no editingFinished. Both are
        // supplied by hand, so that the designer sees the same as after typing.
        designer->Txttext->setModified(true);
        emit designer->Txttext->editingFinished();
        QVERIFY(designer->editor().modified());

        // The preview renders the edited layout over the print's rows.
        designer->Cmdpreview->click();
        // The print and the preview have added one document each.
        QCOMPARE(fx.printed.size(), 2);
        QVERIFY(fixture::document_texts(fx.printed.last()).contains(QStringLiteral("Čermák Jiří")));
        QVERIFY(fixture::document_texts(fx.printed.last())
                    .contains(QStringLiteral("Výplatní listina upravená")));

        designer->activateWindow();
        // A shortcut works in the active window, and offscreen no window system makes one active.
        QApplication::setActiveWindow(designer);
        QTest::keyClick(designer, Qt::Key_W, Qt::ControlModifier);
        QVERIFY(!designer->editor().modified());
        QCOMPARE(file_bytes(standard), standard_bytes);
        // Read back from disk, so the move is proved to be in the file and not just in the editor.
        const report::LayoutLoad copy = report::load_layout(designer->target_path());
        QVERIFY2(copy.ok(), qPrintable(copy.error));
        QCOMPARE(copy.layout->page_header->elements[0].x, x + 12);
        // No answer is queued: after the save there is nothing left to ask about.
        designer->close();
        QVERIFY(!designer->isVisible());

        // The same call as the first print, with the same name, yet now it finds the user copy.
        QCOMPARE(print_layout(), report_output::PrintOutcome::printed);
        QVERIFY(fixture::document_texts(fx.printed.last())
                    .contains(QStringLiteral("Výplatní listina upravená")));
        fixture::expect_all_answered(fx.port);
    }

    void the_panel_sets_column_format_font_alignment_and_what_a_sum_covers()
    {
        fixture::Installation fx;
        QCOMPARE(print_layout(), report_output::PrintOutcome::printed);
        const QString path = QDir(fx.reports()).filePath(QStringLiteral("tvyplaty.frx"));
        // Built directly, without the form, from a loaded layout and the reports folder.
        report_editor::LayoutDesigner designer(
            path, *report::load_layout(path).layout, fx.reports());
        // Choosing from code does not emit activated(), which Qt keeps for the user's choice, so
        // it is emitted by hand. A failed check in here leaves the lambda and not the test.
        auto choose = [](QComboBox* box, const QString& text) {
            const int index = box->findText(text);
            QVERIFY2(index >= 0, qPrintable(text));
            box->setCurrentIndex(index);
            emit box->activated(index);
        };
        // Positions count from 0, so this is the fourth and last element of the rows' band.
        const ElementRef hruba { { BandKind::detail }, 3 };
        designer.show();
        designer.canvas()->select(hruba);
        // Enter in a value box takes the value and presses no button of the window.
        designer.Spnx->setFocus();
        designer.Spnx->selectAll();
        QTest::keyClicks(designer.Spnx, QStringLiteral("100"));
        QTest::keyClick(designer.Spnx, Qt::Key_Return);
        QCOMPARE(designer.editor().element(hruba)->x, 100.0);
        // Still four elements: the Enter key did not reach a button that adds or deletes one.
        QCOMPARE(designer.editor().band({ BandKind::detail })->elements.size(), 4);
        choose(designer.Cbocolumn, QStringLiteral("prijmeni"));
        choose(designer.Cboformat, QStringLiteral("text"));
        choose(designer.Cboalign, QStringLiteral("na střed"));
        designer.Chkbold->click();
        // A reference into the edited layout, read here before further edits are made.
        const report::Element& column = *designer.editor().element(hruba);
        QCOMPARE(column.name, QStringLiteral("prijmeni"));
        QCOMPARE(column.format.kind, report::FormatKind::text);
        QCOMPARE(column.align, report::Align::center);
        QVERIFY(column.font.bold);

        // The group's sum counts the whole report instead; over the page it may not.
        const ElementRef sum { { BandKind::group_footer, 0 }, 3 };
        designer.canvas()->select(sum);
        QVERIFY(designer.Cboscope->currentText().startsWith(QStringLiteral("skupinu")));
        choose(designer.Cboscope, QStringLiteral("celou sestavu"));
        QCOMPARE(designer.editor().element(sum)->scope, report::Scope::report);
        fx.port.answer(MessageAnswer::ok);
        // A scope the band does not allow. It is refused with a message, and the layout as well as
        // the list go back to the scope chosen before.
        choose(designer.Cboscope, QStringLiteral("stránku (nuluje se s každou stránkou)"));
        QCOMPARE(fx.port.boxes().back().text,
            QStringLiteral("Součet nebo počet za stránku patří do záhlaví nebo zápatí stránky nebo "
                           "do záhlaví sloupců."));
        QCOMPARE(designer.editor().element(sum)->scope, report::Scope::report);
        QCOMPARE(designer.Cboscope->currentText(), QStringLiteral("celou sestavu"));
        // One step for each change that was accepted: position, column, format, alignment, bold
        // and scope. The refused scope left no step, so six undos lead back to the layout as
        // loaded.
        for (int i = 0; i < 6; ++i)
            designer.Cmdundo->click();
        QVERIFY(!designer.editor().modified());
        fixture::expect_all_answered(fx.port);
    }

    void the_designer_adds_resizes_and_deletes_elements_groups_and_bands_and_sets_the_page()
    {
        fixture::Installation fx;
        QCOMPARE(print_layout(), report_output::PrintOutcome::printed);
        const QString path = QDir(fx.reports()).filePath(QStringLiteral("tvyplaty.frx"));
        report_editor::LayoutDesigner designer(
            path, *report::load_layout(path).layout, fx.reports());
        designer.show();
        auto* canvas = designer.canvas();
        // Buttons are found by the number of the element kind in their name. The new element goes
        // into the selected band and becomes the selection, which is how its reference is
        // obtained.
        auto add = [&](report::ElementKind kind) {
            designer.findChild<QPushButton*>(QStringLiteral("Cmdadd_%1").arg(int(kind)))->click();
            return canvas->selected();
        };
        // A reference and not a copy, so the checks below see the layout after each step.
        const report::LayoutEditor& editor = designer.editor();

        // A column added to the rows' band takes the print's first column; Shift with the arrows
        // resizes it (with Ctrl by a tenth), the corner handle too.
        canvas->select_band({ BandKind::detail });
        const ElementRef column = add(report::ElementKind::column);
        // The band had four elements, at 0 to 3, so the new one is added at the end.
        QCOMPARE(column, (ElementRef { { BandKind::detail }, 4 }));
        QCOMPARE(editor.element(column)->name, designer.column_choices().front());
        QCOMPARE(editor.element(column)->width, 40.0);
        QTest::keyClick(canvas, Qt::Key_Right, Qt::ShiftModifier);
        QTest::keyClick(canvas, Qt::Key_Right, Qt::ShiftModifier);
        QTest::keyClick(canvas, Qt::Key_Left, Qt::ShiftModifier | Qt::ControlModifier);
        // 40 mm, twice 1 mm more with Shift, then 0.1 mm less with Ctrl added: 41.9. The position
        // stays at 0, since these keys move the right edge.
        QCOMPARE(editor.element(column)->width, 41.9);
        QCOMPARE(editor.element(column)->x, 0.0);
        // The bottom right corner is the handle for resizing; pressing in the middle would move
        // the element.
        const QPoint corner = canvas->element_rect(column).bottomRight().toPoint();
        QTest::mousePress(canvas, Qt::LeftButton, {}, corner);
        QTest::mouseMove(canvas, corner + QPoint(-15, 0));
        QTest::mouseRelease(canvas, Qt::LeftButton, {}, corner + QPoint(-15, 0));
        // 15 pixels to the left are 5 mm, so 41.9 becomes 36.9, and the value box shows the same.
        QCOMPARE(editor.element(column)->width, 36.9);
        QCOMPARE(designer.Spnwidth->value(), 36.9);
        designer.Cmddelete->click();
        QCOMPARE(editor.band({ BandKind::detail })->elements.size(), 4);

        // A count added to the page footer counts the page, one in a group footer its group.
        canvas->select_band({ BandKind::page_footer });
        const ElementRef page_count = add(report::ElementKind::count);
        QCOMPARE(editor.element(page_count)->scope, report::Scope::page);
        QVERIFY(designer.Cboscope->currentText().startsWith(QStringLiteral("stránku")));
        canvas->select_band({ BandKind::group_footer, 0 });
        // The same button gives another scope here, because the start value depends on the band
        // the count is put into.
        QCOMPARE(editor.element(add(report::ElementKind::count))->scope, report::Scope::group);

        // A group inside the cost centre's, on a column chosen from the list, then removed.
        designer.findChild<QPushButton*>(QStringLiteral("Cmdadd_group"))->click();
        // Groups are numbered from the outside in. The new one is 1, inside group 0, and its
        // header becomes the selected band.
        QCOMPARE(editor.layout().groups.size(), 2);
        QCOMPARE(canvas->selected_band(), (report::BandRef { BandKind::group_header, 1 }));
        const int prijmeni = designer.Cbogroup_column->findText(QStringLiteral("prijmeni"));
        QVERIFY(prijmeni >= 0);
        designer.Cbogroup_column->setCurrentIndex(prijmeni);
        emit designer.Cbogroup_column->activated(prijmeni);
        designer.Chknew_page->click();
        QCOMPARE(editor.layout().groups[1].column, QStringLiteral("prijmeni"));
        QVERIFY(editor.layout().groups[1].new_page);
        // Removes the group of the selected band, the inner one; the cost centre's group on strd
        // must stay.
        designer.findChild<QPushButton*>(QStringLiteral("Cmdremove_group"))->click();
        QCOMPARE(editor.layout().groups.size(), 1);
        QCOMPARE(editor.layout().groups[0].column, QStringLiteral("strd"));

        // The page: landscape, a wider left margin, no summary band.
        designer.Cboorientation->setCurrentIndex(1);
        emit designer.Cboorientation->activated(1);
        // setValue emits valueChanged by itself, so no signal is added here as for the lists.
        designer.Spnmargin_left->setValue(20);
        designer.Chksummary->click();
        QVERIFY(editor.layout().page.landscape);
        QCOMPARE(editor.layout().page.margin_left, 20.0);
        QVERIFY(!editor.layout().summary);
        // Undo has to bring back the band and also the tick in the panel; redo then takes both
        // away again.
        designer.Cmdundo->click();
        QVERIFY(editor.layout().summary);
        QVERIFY(designer.Chksummary->isChecked());
        designer.Cmdredo->click();
        QVERIFY(!designer.Chksummary->isChecked());

        QVERIFY(designer.save());
        const report::LayoutLoad copy = report::load_layout(designer.target_path());
        QVERIFY2(copy.ok(), qPrintable(copy.error));
        // Compared in the form in which layouts are stored, which covers all that the writer puts
        // down instead of a few chosen fields.
        QCOMPARE(report::stored_form(*copy.layout), report::stored_form(editor.layout()));
        fixture::expect_all_answered(fx.port);
    }

    void saving_over_a_user_copy_it_did_not_open_or_write_asks()
    {
        fixture::Installation fx;
        const QString standard = QDir(fx.reports()).filePath(QStringLiteral("tvyplaty.frx"));
        // Written in capitals, although the designer would name a new copy in small letters. It
        // has to find this file and use it as its target.
        const QString copy = QDir(fx.reports()).filePath(QStringLiteral("WTVYPLATY.FRX"));
        // Has to exist before the designer is built, for the case is a copy that was there but was
        // not the file opened.
        QVERIFY(QFile::copy(standard, copy));
        const QByteArray copy_bytes = file_bytes(copy);
        const QString question = QStringLiteral("Uživatelská kopie WTVYPLATY.FRX v adresáři "
                                                "REPORTS je jiná, než jakou jste otevřeli nebo "
                                                "naposledy uložili. Přepsat ji?");
        // Opened on the standard layout while the copy exists: No keeps the copy.
        report_editor::LayoutDesigner designer(
            standard, *report::load_layout(standard).layout, fx.reports());
        QCOMPARE(designer.target_path(), copy);
        QVERIFY(designer.editor().set_title(QStringLiteral("Jiná listina")));
        fx.port.answer(MessageAnswer::no);
        QVERIFY(!designer.save());
        QCOMPARE(fx.port.boxes().back().text, question);
        QCOMPARE(file_bytes(copy), copy_bytes);
        // No keeps the edit as well as the file, so the same change can be saved a moment later.
        QVERIFY(designer.editor().modified());
        fx.port.answer(MessageAnswer::yes);
        QVERIFY(designer.save());
        QCOMPARE(report::load_layout(copy).layout->title, QStringLiteral("Jiná listina"));
        // Its own copy it saves again unasked, one written meanwhile from another PC not.
        QVERIFY(designer.editor().set_title(QStringLiteral("Ještě jiná listina")));
        QVERIFY(designer.save());
        // Two questions so far, one answered with No and one with Yes. The save just made added
        // none, since the file still had what this designer wrote last.
        QCOMPARE(fx.port.boxes().size(), size_t(2));
        // Changes the file behind the designer's back. Having written the copy once is not enough;
        // its content has to be the one last saved.
        fx.write_layout(QStringLiteral("WTVYPLATY.FRX"), copy_bytes);
        QVERIFY(designer.editor().set_title(QStringLiteral("Třetí listina")));
        fx.port.answer(MessageAnswer::no);
        QVERIFY(!designer.save());
        QCOMPARE(fx.port.boxes().back().text, question);
        QCOMPARE(file_bytes(copy), copy_bytes);
        // The copy opened itself is saved over unasked.
        report_editor::LayoutDesigner over_copy(
            copy, *report::load_layout(copy).layout, fx.reports());
        QVERIFY(over_copy.editor().set_title(QStringLiteral("Listina z kopie")));
        QVERIFY(over_copy.save());
        // Still three: saving the copy that was opened itself did not ask.
        QCOMPARE(fx.port.boxes().size(), size_t(3));
        fixture::expect_all_answered(fx.port);
    }

    void the_rows_kept_for_the_preview_are_bounded()
    {
        // A print of more values than are kept leaves its first rows, and the print's count.
        const int columns = 1000;
        // The division gives the whole rows that fit, and one more makes the print one row too
        // large.
        const int rows = int(report_output::kept_values / columns) + 1;
        report::MemoryDataSource big(QStringLiteral("velky"));
        for (int c = 0; c < columns; ++c)
            big.add_column({ QStringLiteral("c%1").arg(c), report::ColumnType::integer });
        // Each row is filled with its own number, so a value read back tells which row it came
        // from.
        for (int r = 0; r < rows; ++r)
            big.append_row(QVariantList(columns, r));
        report_output::remember_printed_rows(QStringLiteral("tvelky"), big, {});
        // Remembered as tvelky and asked for in capitals with the extension: both mean the same
        // layout.
        const report_output::PrintedRows* kept = report_output::printed_rows("TVELKY.FRX");
        QVERIFY(kept);
        QCOMPARE(kept->rows.row_count(), rows - 1);
        // The full count stays known although the last row was not kept.
        QCOMPARE(kept->printed_rows, rows);
        // The last row kept is at rows - 2, counted from 0, and holds that number; so it is the
        // end that was cut and not the beginning.
        QCOMPARE(kept->rows.value(rows - 2, columns - 1), QVariant(rows - 2));

        // A later print keeps its rows; an older one goes when it no longer fits, and so does
        // the oldest of more layouts than are kept.
        const auto small = kiv::test::sample_data();
        report_output::remember_printed_rows(QStringLiteral("tmaly0"), small, {});
        QVERIFY(!report_output::printed_rows(QStringLiteral("tvelky")));
        // With tmaly0 this makes nine small prints. The first is dropped and tmaly1 stays, so
        // eight layouts are kept.
        for (int i = 1; i < 9; ++i)
            report_output::remember_printed_rows(QStringLiteral("tmaly%1").arg(i), small, {});
        QVERIFY(!report_output::printed_rows(QStringLiteral("tmaly0")));
        QVERIFY(report_output::printed_rows(QStringLiteral("tmaly1")));
        QCOMPARE(report_output::printed_rows(QStringLiteral("tmaly8"))->rows.row_count(),
            small.row_count());
    }

    void every_layout_of_the_program_opens_and_saves_as_its_user_copy()
    {
        fixture::Installation fx;
        // The layouts the program is delivered with; the folder comes from a macro that the build
        // defines.
        const QDir program_reports(QStringLiteral(KIV_REPORTS_DIR));
        const QStringList files
            = program_reports.entryList({ QStringLiteral("*.frx") }, QDir::Files);
        // Without this an empty or wrong folder would pass, since the loop would have nothing to
        // check.
        QVERIFY(files.size() > 50);
        for (const QString& file : files) {
            const QString path = QDir(fx.reports()).filePath(file);
            // The result is not tested: QFile::copy refuses to overwrite, and a layout that the
            // fixture has already put there serves as well.
            QFile::copy(program_reports.filePath(file), path);
            const report::LayoutLoad load = report::load_layout(path);
            QVERIFY2(load.ok(), qPrintable(load.error));
            report_editor::LayoutDesigner designer(path, *load.layout, fx.reports());
            QCOMPARE(QFileInfo(designer.target_path()).fileName(), u'w' + file.toLower());
            QVERIFY2(designer.save(), qPrintable(file));
            const report::LayoutLoad copy = report::load_layout(designer.target_path());
            QVERIFY2(copy.ok(), qPrintable(copy.error));
            // Saved without an edit, the copy must say the same as the original. Something the
            // reader knows but the writer drops would show here.
            QCOMPARE(report::stored_form(*copy.layout), report::stored_form(*load.layout));
        }
        fixture::expect_all_answered(fx.port);
    }

    void before_its_print_the_preview_builds_the_rows_of_the_print_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("month13");
        QTest::addColumn<bool>("with_session");
        // The expected texts must each be a whole text of the document, amounts included, and not
        // just a part of one.
        QTest::addColumn<QStringList>("shown"); // empty: the preview tells it has no rows
        // The open period, every employee: Novák's advance and the total of both.
        QTest::newRow("catalogue: advances")
            << "TKIVS1.frx" << false << true
            << QStringList { "05/2007", "Jan Novák", "3000,00 Kč", "5500,00 Kč" };
        QTest::newRow("closing page Tisk: the pay-out list of everyone paid")
            << "tmuzav_22.frx" << false << true
            << QStringList { "Jan Novák", "10582,00 Kč", "103145,00 Kč" };
        // The archived April and the open May.
        QTest::newRow("year closing: income of the year")
            << "truzav_6.frx" << false << true << QStringList { "Novák", "35000,00 Kč" };
        QTest::newRow("a print that needs the kind chosen")
            << "tmuzav2_1.frx" << false << true << QStringList();
        QTest::newRow("the error list of a closing run is no declared print")
            << "tmuzav_8.frx" << false << true << QStringList();
        // The same layout gives rows in an ordinary month. What stops it here is the open month,
        // changed to 13 before the form is opened.
        QTest::newRow("month 13: the open month's prints are refused")
            << "tkivs1.frx" << true << true << QStringList();
        QTest::newRow("no data set open") << "tkivs1.frx" << false << false << QStringList();
    }

    void before_its_print_the_preview_builds_the_rows_of_the_print()
    {
        QFETCH(QString, file);
        QFETCH(bool, month13);
        QFETCH(bool, with_session);
        QFETCH(QStringList, shown);
        fixture::Installation fx;
        testing::FixtureCompany company(&closing::add_archive_tables);
        // Closes nothing by way of the forms; the company gets an archived April 2007 beside its
        // open May, which the yearly print adds up.
        company.archive_months({ QStringLiteral("042007") });
        if (month13)
            company.session().exec(
                QStringLiteral("update minfo set obsah1 = '132007' where klic = 'VO'"));
        // Left out, the context has no session, as when no data set is open.
        if (with_session)
            fx.context->session = std::make_unique<db::Session>(company.session());
        const QString path = QDir(fx.reports()).filePath(file.toLower());
        QVERIFY(QFile::copy(QDir(QStringLiteral(KIV_REPORTS_DIR)).filePath(file.toLower()), path));
        // Taken after the company is set up, with the month changed if the case wants it, so a
        // later difference can come from the preview alone.
        const QByteArray data_before = file_bytes(company.data_file());

        report_editor::editor_sestav form;
        form.cesta->setText(path);
        form.Command2->click();
        report_editor::LayoutDesigner* designer = form.designer();
        QVERIFY(designer);
        // A message is expected just in the cases without rows. Queued in the others, the answer
        // would be left over and fail the last check.
        if (shown.isEmpty())
            fx.port.answer(MessageAnswer::ok);
        designer->Cmdpreview->click();
        if (shown.isEmpty()) {
            QVERIFY(fx.printed.isEmpty());
            QCOMPARE(fx.port.boxes().back().text,
                QStringLiteral("Sestava %1 se v tomto spuštění programu ještě netiskla. Náhled "
                               "ukáže její data, až ji vytisknete z jejího formuláře.")
                    .arg(file.toLower()));
        } else {
            // The preview is the one document; no print was made before it.
            QCOMPARE(fx.printed.size(), 1);
            const QStringList texts = fixture::document_texts(fx.printed.last());
            for (const QString& text : shown)
                QVERIFY2(texts.contains(text), qPrintable(texts.join(u'|')));
            // The panel offers the columns of the rows built.
            QVERIFY(designer->column_choices().contains(QStringLiteral("cprac")));
        }
        // Building the rows wrote nothing, and nothing counts as printed.
        QCOMPARE(file_bytes(company.data_file()), data_before);
        // Rows built for a preview are not remembered as those of a print, which would make later
        // previews show them as such.
        QVERIFY(!report_output::printed_rows(file));
        designer->close();
        // The company is destroyed before the fixture, being declared after it, so the context
        // must let go of its session here.
        fx.context->session.reset();
        fixture::expect_all_answered(fx.port);
    }

    void closing_with_changes_asks_and_deleting_the_copy_restores_the_standard()
    {
        fixture::Installation fx;
        report_editor::editor_sestav form;
        // The name is written in another case than the file's usual one, and the editor still
        // opens the standard layout.
        form.cesta->setText(QDir(fx.reports()).filePath(QStringLiteral("TVYPLATY.frx")));
        form.Command2->click();
        report_editor::LayoutDesigner* designer = form.designer();
        QVERIFY(designer);
        // Without a print in this run the preview says why it shows nothing.
        fx.port.answer(MessageAnswer::ok);
        designer->Cmdpreview->click();
        QVERIFY(fx.port.boxes().back().text.contains(QStringLiteral("ještě netiskla")));
        QVERIFY(fx.printed.isEmpty());

        designer->canvas()->select(title);
        QTest::keyClick(designer->canvas(), Qt::Key_Delete);
        // The page header had three elements. With the title gone, those behind it move up and
        // position 2 is empty.
        QVERIFY(!designer->editor().element({ { BandKind::page_header }, 2 }));
        designer->Cmdundo->click();
        QVERIFY(designer->editor().element({ { BandKind::page_header }, 2 }));
        // Leaves the title deleted, so the copy saved below can be told from the standard layout
        // by its missing title.
        designer->Cmdredo->click();
        // Dragging the lower edge of the rows' band 15 pixels down makes it 5 mm higher.
        auto* canvas = designer->canvas();
        const QRectF rows = canvas->band_rect({ BandKind::detail });
        // Rounded to whole pixels on the lower border of the band, the place where a press takes
        // hold of its height and not of an element.
        const QPoint edge(int(rows.center().x()), int(rows.bottom()));
        QTest::mousePress(canvas, Qt::LeftButton, {}, edge);
        QTest::mouseMove(canvas, edge + QPoint(0, 15));
        QTest::mouseRelease(canvas, Qt::LeftButton, {}, edge + QPoint(0, 15));
        QCOMPARE(designer->editor().band({ BandKind::detail })->height, 10.0);
        QCOMPARE(designer->Spnband_height->value(), 10.0);
        // Cancel must keep the window and its changes; Yes, queued after it, saves the copy and
        // then closes.
        fx.port.answer(MessageAnswer::cancel);
        designer->close();
        QVERIFY(designer->isVisible());
        fx.port.answer(MessageAnswer::yes);
        designer->close();
        QVERIFY(!designer->isVisible());
        const QString copy = QDir(fx.reports()).filePath(QStringLiteral("wtvyplaty.frx"));
        QVERIFY(QFile::exists(copy));

        // The copy opened again is saved over itself; its deletion brings the standard back.
        form.cesta->setText(copy);
        form.Command2->click();
        // Asked for again, since the pointer from before belongs to the designer that was closed.
        designer = form.designer();
        // For a layout that is itself the copy no second w is put in front; the file opened is the
        // target.
        QCOMPARE(designer->target_path(), copy);
        // Deleting the copy asks first. The close after it finds no answer queued, so it has to go
        // without a question.
        fx.port.answer(MessageAnswer::yes);
        designer->Cmddelete_copy->click();
        QVERIFY(!QFile::exists(copy));
        designer->close();
        QCOMPARE(print_layout(), report_output::PrintOutcome::printed);
        // The title was missing from the deleted copy, so finding it exactly once proves that the
        // standard layout was printed.
        QCOMPARE(
            fixture::document_texts(fx.printed.last()).count(QStringLiteral("Výplatní listina")),
            1);
        fixture::expect_all_answered(fx.port);
    }
};

// The designer is made of widgets and needs a full QApplication, not the core application that
// tests without windows can do with.
QTEST_MAIN(TstEditorSestav)
#include "tst_editor_sestav.moc"
