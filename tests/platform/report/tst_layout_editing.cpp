// The report editor's model without a widget: every element kind and page form written and
// read back unchanged (and every layout of the program), the checked atomic save, the edits
// with undo and redo and their refusals, and the user copy a print then uses.
#include "platform/report/layout_choice.h"
#include "platform/report/layout_editing.h"
#include "platform/report/layout_loader.h"
#include "platform/report/layout_writer.h"
#include "platform/report/report.h"
#include "tests/platform/report/sample_report.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace kiv::report;

// Test tables carry their values in QVariant, so these types must be known to the meta-type system
// before addColumn and QFETCH use them. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(kiv::report::Element)
Q_DECLARE_METATYPE(kiv::report::BandKind)
Q_DECLARE_METATYPE(kiv::report::PageSetup)

namespace {

// Has a detail band 10 high without elements, so an element added to it gets index 0 and nothing
// else takes part in the comparison.
Layout minimal()
{
    Layout layout;
    layout.file_name = QStringLiteral("tzkouska.frx");
    layout.detail = Band { BandKind::detail, 10, {} };
    return layout;
}

// Writes the layout, parses the bytes again and brings the result into stored form, so callers
// must put their own side through stored_form as well. A layout that does not parse ends the whole
// program with the error and the written bytes: QVERIFY cannot be used here, because it returns
// without a value.
Layout read_back(const Layout& layout)
{
    const LayoutLoad load = parse_layout(write_layout(layout), QStringLiteral("zpet.frx"));
    if (!load.ok())
        qFatal("%s\n%s", qPrintable(load.error), write_layout(layout).constData());
    return stored_form(*load.layout);
}

// Loads the file anew on each call, so a test may change its copy without touching another's.
Layout sample_layout()
{
    const LayoutLoad load = load_layout(
        QDir(kiv::test::sample_layout_folder()).filePath(QStringLiteral("tvyplaty.frx")));
    if (!load.ok())
        qFatal("%s", qPrintable(load.error));
    return *load.layout;
}

// Fills in position, size, alignment and font, with fractions among the numbers, so that an
// attribute lost or rounded to a whole number on the way through the file shows up in the
// comparison.
Element styled(ElementKind kind)
{
    Element e = new_element(kind, 12.5, 1.25);
    e.width = 33.3;
    e.height = 4.7;
    e.align = Align::right;
    e.font = FontStyle { QStringLiteral("DejaVu Serif"), 7.5, true, true };
    return e;
}

// Flattens the document in page order. Searching the resulting list compares whole texts, not
// parts of them.
QStringList texts(const Document& doc)
{
    QStringList out;
    for (const Page& p : doc.pages)
        for (const TextItem& t : p.texts)
            out.append(t.text);
    return out;
}

// The file is closed when f goes out of scope, so the bytes are on disk before the caller reads
// the path. A failed open ends this helper, not the calling test.
void write_file(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

class TstLayoutEditing : public QObject
{
    Q_OBJECT

private slots:
    void every_element_kind_reads_back_unchanged_data()
    {
        QTest::addColumn<BandKind>("band");
        QTest::addColumn<Element>("element");
        Element text = styled(ElementKind::text);
        // Markup characters need escaping; the line break, the indent of the second line and the
        // blank at its end must survive parsing instead of being trimmed or folded.
        text.text = QStringLiteral("Příjmení a jméno <&> \"\"\n  druhý řádek ");
        QTest::newRow("text with markup, quotes and two lines") << BandKind::detail << text;
        Element page = styled(ElementKind::page_number);
        // The placeholders are plain text to the layout and must come back unfilled.
        page.text = QStringLiteral("Strana {page} z {pages}");
        QTest::newRow("page number") << BandKind::page_footer << page;
        Element column = styled(ElementKind::column);
        column.name = QStringLiteral("hruba");
        column.format = ValueFormat { FormatKind::amount_kc, 2, true, true };
        QTest::newRow("column as amount, grouped, blank zero") << BandKind::detail << column;
        Element date = new_element(ElementKind::column);
        date.name = QStringLiteral("nastup");
        date.format.kind = FormatKind::date;
        QTest::newRow("column as date") << BandKind::detail << date;
        Element variable = styled(ElementKind::variable);
        variable.name = QStringLiteral("gloprmajitel");
        variable.format.kind = FormatKind::text;
        QTest::newRow("variable") << BandKind::page_header << variable;
        Element sum = styled(ElementKind::sum);
        sum.name = QStringLiteral("hruba");
        sum.format = ValueFormat { FormatKind::number, 3, true, false };
        // The scope is wider than the band it stands in, which is allowed. It therefore has to be
        // stored with the element and cannot be derived from the band.
        sum.scope = Scope::report;
        QTest::newRow("sum over the report in a group footer") << BandKind::group_footer << sum;
        Element page_sum = new_element(ElementKind::sum);
        page_sum.name = QStringLiteral("hruba");
        page_sum.scope = Scope::page;
        QTest::newRow("sum over the page") << BandKind::page_footer << page_sum;
        Element count = styled(ElementKind::count);
        count.format.grouping = true;
        count.scope = Scope::group;
        QTest::newRow("count over the group") << BandKind::group_header << count;
        // Runs from (0.5, 3) to (180, 0.25), so the end lies above the start. Swapping the ends or
        // storing a height without a sign would lose the direction.
        Element line = new_element(ElementKind::line, 0.5, 3);
        line.x2 = 180;
        line.y2 = 0.25;
        line.thickness = 0.35;
        QTest::newRow("line rising") << BandKind::summary << line;
        Element box = new_element(ElementKind::box, 1, 2);
        box.width = 178;
        box.height = 6.1;
        box.thickness = 0.1;
        QTest::newRow("box") << BandKind::column_header << box;
    }

    void every_element_kind_reads_back_unchanged()
    {
        QFETCH(BandKind, band);
        QFETCH(Element, element);
        LayoutEditor editor(minimal());
        // The remaining kinds of band and one group are added first, so that whichever band a row
        // names exists when the element goes in.
        editor.add_band(BandKind::page_header);
        editor.add_band(BandKind::column_header);
        editor.add_band(BandKind::summary);
        editor.add_band(BandKind::page_footer);
        const int g = editor.add_group(QStringLiteral("strd"));
        QCOMPARE(g, 0);
        // A band of a group is addressed by its kind and the number of the group; the other bands
        // carry -1.
        const BandRef ref { band, is_group_band(band) ? g : -1 };
        const ElementRef added = editor.add_element(ref, element);
        // The band is empty, so an accepted element gets index 0; with another index the editor's
        // refusal says why.
        QVERIFY2(added.index == 0, qPrintable(editor.refusal()));
        // Checks the model before the file: the editor must hold the element exactly as given, so
        // a difference in the next comparison comes from writing or reading.
        QCOMPARE(*editor.element(added), element);
        QCOMPARE(read_back(editor.layout()), stored_form(editor.layout()));
    }

    void page_forms_read_back_unchanged_data()
    {
        QTest::addColumn<PageSetup>("page");
        PageSetup a3;
        a3.paper = QStringLiteral("A3");
        // The size stays upright, 297 by 420, and landscape is a flag of its own; a writer that
        // swapped the sides as well would turn the page twice.
        a3.portrait_size = { 297, 420 };
        a3.landscape = true;
        a3.margin_left = 7.5;
        // Zero is a real margin. It must be written out and not be taken for a missing value that
        // reads back as the default.
        a3.margin_top = 0;
        QTest::newRow("A3 landscape") << a3;
        PageSetup custom;
        custom.paper = QStringLiteral("custom");
        // No known paper bears this name, so the size has to come from the file itself.
        custom.portrait_size = { 99, 210 };
        custom.landscape = true;
        custom.margin_bottom = 4.25;
        QTest::newRow("custom size, landscape") << custom;
    }

    void page_forms_read_back_unchanged()
    {
        QFETCH(PageSetup, page);
        LayoutEditor editor(minimal());
        QVERIFY2(editor.set_page(page), qPrintable(editor.refusal()));
        QVERIFY(editor.set_title(QStringLiteral("Přehled \"A&B\"")));
        QVERIFY(editor.set_default_font(QStringLiteral("DejaVu Sans Mono"), 8.5));
        const int outer = editor.add_group(QStringLiteral("strd"));
        const int inner = editor.add_group(QStringLiteral("kodpoj"));
        // The column stays as it was; passing the flag as true puts it into the round trip too.
        QVERIFY(editor.set_group(inner, QStringLiteral("kodpoj"), true));
        // A new group goes inside those already there, so the numbers run from the outermost
        // inwards.
        QCOMPARE(outer, 0);
        QCOMPARE(inner, 1);
        QCOMPARE(read_back(editor.layout()), stored_form(editor.layout()));
    }

    void every_layout_of_the_program_reads_back_unchanged()
    {
        const QDir reports(QStringLiteral(KIV_REPORTS_DIR));
        const QStringList files = reports.entryList({ QStringLiteral("*.frx") }, QDir::Files);
        // Guards against a wrong folder: with no files found the loop would check nothing and the
        // test would pass.
        QVERIFY(files.size() > 50);
        for (const QString& file : files) {
            const LayoutLoad load = load_layout(reports.filePath(file));
            QVERIFY2(load.ok(), qPrintable(load.error));
            // round_trip_failure returns an empty text when the layout comes back unchanged.
            QVERIFY2(round_trip_failure(*load.layout, file).isEmpty(), qPrintable(file));
        }
    }

    void save_is_refused_whole_when_the_layout_would_not_load()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("wtvyplaty.frx"));
        // These bytes are no layout, so finding them afterwards proves that the refused save did
        // not touch the file.
        write_file(path, "puvodni");
        Layout bad = sample_layout();
        // A size below 1 is something the loader rejects. Set directly in the structure, it
        // bypasses the editor, which would have refused it, and so reaches the check in
        // save_layout.
        bad.detail->elements[0].font.size = 0.5;
        const QString why = save_layout(path, bad);
        QVERIFY(why.startsWith(QStringLiteral("Sestavu nelze uložit.")));
        QVERIFY2(why.contains(QStringLiteral("atribut „size“")), qPrintable(why));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("puvodni"));
        // The listing must hold the target alone: a refused save may not leave a temporary file
        // beside it.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList { "wtvyplaty.frx" });

        // A folder that is not there: told, nothing written.
        const QString nowhere = dir.filePath(QStringLiteral("chybi/wtvyplaty.frx"));
        // The opening tells the two failures apart: a layout that would not load gives "Sestavu
        // nelze uložit.", a file that cannot be written gives a message that goes on with a quoted
        // name.
        QVERIFY(save_layout(nowhere, sample_layout()).startsWith(QStringLiteral("Sestavu „")));
        QVERIFY(!QFile::exists(nowhere));

        // An empty text means success. The path still holds the marker bytes, so this save also
        // shows that an existing file is replaced.
        QCOMPARE(save_layout(path, sample_layout()), QString());
        const LayoutLoad again = load_layout(path);
        QVERIFY(again.ok());
        QCOMPARE(stored_form(*again.layout), stored_form(sample_layout()));
    }

    void edits_undo_and_redo()
    {
        LayoutEditor editor(sample_layout());
        QVERIFY(!editor.modified());
        QVERIFY(!editor.can_undo());
        const Layout original = editor.layout();
        const BandRef detail { BandKind::detail };
        const ElementRef first { detail, 0 };
        // A copy, not the pointer, so that the old x is still at hand after the move.
        const Element before = *editor.element(first);

        QVERIFY(editor.move_element(first, 2.5, 0));
        QCOMPARE(editor.element(first)->x, before.x + 2.5);
        QVERIFY(editor.resize_element(first, 20, 4));
        QCOMPARE(editor.element(first)->width, 20.0);
        QCOMPARE(editor.element(first)->height, 4.0);
        Element changed = *editor.element(first);
        changed.align = Align::center;
        changed.format = ValueFormat { FormatKind::number, 1, true, false };
        QVERIFY(editor.set_element(first, changed));
        const ElementRef added = editor.add_element(detail, new_element(ElementKind::text, 150));
        // The detail band of the sample has four elements, 0 to 3, and a new one goes to the end.
        // Deleting element 1 brings the count from five back to four.
        QCOMPARE(added.index, 4);
        QVERIFY(editor.delete_element({ detail, 1 }));
        QCOMPARE(editor.band(detail)->elements.size(), 4);
        QVERIFY(editor.modified());
        // Move, resize, change, add and delete make five edits, and each must be one step of the
        // history; the loops below count on that.
        const Layout edited = editor.layout();

        // Five steps back reach the loaded layout, five forward the edited one.
        for (int i = 0; i < 5; ++i)
            QVERIFY(editor.undo());
        QVERIFY(!editor.undo());
        QCOMPARE(editor.layout(), original);
        // Undoing back to the loaded state clears the modified mark, so it follows the layout and
        // does not merely remember that something was edited.
        QVERIFY(!editor.modified());
        for (int i = 0; i < 5; ++i)
            QVERIFY(editor.redo());
        QVERIFY(!editor.redo());
        QCOMPARE(editor.layout(), edited);
        // A new edit after an undo forgets what could be redone.
        QVERIFY(editor.undo());
        QVERIFY(editor.move_element(first, 0, 0.5));
        QVERIFY(!editor.can_redo());
        // Makes the present state the one that modified() measures against, although it differs
        // from the loaded layout.
        editor.mark_saved();
        QVERIFY(!editor.modified());
    }

    void moves_stay_inside_the_band_data()
    {
        QTest::addColumn<Element>("element");
        QTest::addColumn<double>("dx");
        QTest::addColumn<double>("dy");
        QTest::addColumn<QList<double>>("expected"); // x, y (lines: x, y, x2, y2)
        Element text = new_element(ElementKind::text, 5, 1);
        text.height = 4;
        // 5 - 9 and 1 - 3 are both below zero, so the element stops at the corner (0, 0).
        QTest::newRow("left and up past the edge")
            << text << -9.0 << -3.0 << QList<double> { 0, 0 };
        // The band is 10 high and the element 4, so y can reach 6 at most and 1 + 7 is cut to
        // that; x moves freely to 6.
        QTest::newRow("down past the bottom") << text << 1.0 << 7.0 << QList<double> { 6, 6 };
        // The printable width is 180 and the element keeps its default width of 40, which leaves
        // 140 as the largest x.
        QTest::newRow("right past the printable width")
            << text << 200.0 << 0.0 << QList<double> { 140, 1 };
        // From 170 to 210 the element already stands beyond the edge at 180. The limit stops a
        // move outwards but does not pull the element to 140, so one step left gives 169.
        Element beyond = text;
        beyond.x = 170;
        QTest::newRow("standing past the edge, moved left but not pulled back")
            << beyond << -1.0 << 0.0 << QList<double> { 169, 1 };
        Element line = new_element(ElementKind::line, 10, 2);
        line.x2 = 60;
        line.y2 = 8;
        // The shift is limited for the line as a whole and then applied to both ends: -15 becomes
        // -10 because x is 10, and 5 becomes 2 because y2 is 8 in a band 10 high.
        QTest::newRow("line keeps its length")
            << line << -15.0 << 5.0 << QList<double> { 0, 4, 50, 10 };
        // Here 200 shrinks to 120, the way from x2 = 60 to the edge at 180, and x follows from 10
        // to 130.
        QTest::newRow("line right past the printable width")
            << line << 200.0 << 0.0 << QList<double> { 130, 2, 180, 8 };
    }

    void moves_stay_inside_the_band()
    {
        QFETCH(Element, element);
        QFETCH(double, dx);
        QFETCH(double, dy);
        QFETCH(QList<double>, expected);
        Layout layout = minimal();
        layout.detail->height = 10;
        LayoutEditor editor(layout);
        const ElementRef ref = editor.add_element({ BandKind::detail }, element);
        // A move cut short by the edge still counts as done and returns true.
        QVERIFY(editor.move_element(ref, dx, dy));
        const Element& e = *editor.element(ref);
        QList<double> got { e.x, e.y };
        // The second point belongs to lines, so the rows for other kinds expect two numbers
        // instead of four.
        if (e.kind == ElementKind::line)
            got << e.x2 << e.y2;
        QCOMPARE(got, expected);
    }

    void edits_that_would_not_save_are_refused_data()
    {
        // The number picks a case in the switch of the test, so a new row needs a case of its own.
        // The refusals are compared as whole texts.
        QTest::addColumn<int>("edit");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("group sum in the detail")
            << 0
            << QStringLiteral("Součet nebo počet za skupinu patří do záhlaví nebo zápatí skupiny.");
        QTest::newRow("column without a column")
            << 1 << QStringLiteral("Vyberte sloupec výsledku.");
        QTest::newRow("sum shown as a date")
            << 2 << QStringLiteral("Součet lze ukázat jen jako číslo nebo částku v Kč.");
        QTest::newRow("margins wider than the page")
            << 3 << QStringLiteral("Okraje stránky jsou větší než stránka.");
        QTest::newRow("group without a column")
            << 4 << QStringLiteral("Skupina potřebuje sloupec, podle kterého se řádky seskupí.");
        QTest::newRow("the detail band") << 5 << QStringLiteral("Oblast řádků nelze odebrat.");
        QTest::newRow("a font below one point")
            << 6 << QStringLiteral("Velikost písma musí být alespoň 1 bod.");
        QTest::newRow("seven decimals")
            << 7 << QStringLiteral("Počet desetinných míst musí být 0 až 6.");
    }

    void edits_that_would_not_save_are_refused()
    {
        QFETCH(int, edit);
        QFETCH(QString, refusal);
        Layout layout = sample_layout();
        layout.file_name = QStringLiteral("tvyplaty.frx");
        LayoutEditor editor(layout);
        // Element 3 is the last one in the detail band of the sample; the tests of a missing
        // column, the font and the decimals start from a copy of it.
        const ElementRef hruba { { BandKind::detail }, 3 };
        Element e = *editor.element(hruba);
        // Starts as true so that a row without a matching case fails at the check below instead of
        // passing as a refusal.
        bool done = true;
        switch (edit) {
        case 0: {
            Element sum = new_element(ElementKind::sum);
            sum.name = QStringLiteral("hruba");
            // The sum is accepted here with its default scope and becomes element 4. The refusal
            // is then provoked by changing the scope alone, which shows that set_element checks
            // too.
            editor.add_element({ BandKind::detail }, sum);
            e = sum;
            e.scope = Scope::group;
            done = editor.set_element({ { BandKind::detail }, 4 }, e);
            break;
        }
        case 1:
            // A name made of blanks counts as no column at all.
            e.name = QStringLiteral("  ");
            done = editor.set_element(hruba, e);
            break;
        case 2: {
            Element sum = *editor.element({ { BandKind::summary }, 3 });
            sum.format.kind = FormatKind::date;
            done = editor.set_element({ { BandKind::summary }, 3 }, sum);
            break;
        }
        case 3: {
            PageSetup page = editor.layout().page;
            // Both margins change in a copy that is handed over in one call, so they are judged
            // together: 120 + 90 = 210 must be too much for the page.
            page.margin_left = 120;
            page.margin_right = 90;
            done = editor.set_page(page);
            break;
        }
        case 4:
            done = editor.set_group(0, QString(), false);
            break;
        case 5:
            done = editor.remove_band(BandKind::detail);
            break;
        case 6:
            e.font.size = 0.5;
            done = editor.set_element(hruba, e);
            break;
        case 7:
            // The range 0 to 6 includes its ends, so 7 is the first value to be refused.
            e.format.decimals = 7;
            done = editor.set_element(hruba, e);
            break;
        }
        QVERIFY(!done);
        QCOMPARE(editor.refusal(), refusal);
        // Had the refused edit left a step in the history, this undo would take back that step and
        // the added sum would remain, which the next comparison would show.
        if (edit == 0)
            editor.undo(); // the sum added before the refused edit
        QCOMPARE(editor.layout(), layout);
        // The history must be empty as well: a refusal leaves neither a change nor a step to undo.
        QVERIFY(!editor.can_undo());
    }

    void groups_are_added_and_deleted_with_their_bands()
    {
        LayoutEditor editor(sample_layout());
        const int inner = editor.add_group(QStringLiteral(" prijmeni "));
        // The sample already has a group at 0, so the new one becomes 1. Its column was passed
        // with blanks around it and is stored trimmed.
        QCOMPARE(inner, 1);
        QCOMPARE(editor.layout().groups[1].column, QStringLiteral("prijmeni"));
        // A header and a footer for each of the two groups and five other bands make 9.
        QCOMPARE(editor.bands().size(), 9);
        QCOMPARE(band_caption(editor.layout(), editor.bands()[3]),
            QStringLiteral("Záhlaví skupiny prijmeni"));
        // Deleting the outer group moves the inner one out; its group sums stay valid.
        QVERIFY(editor.delete_group(0));
        QCOMPARE(editor.layout().groups.size(), 1);
        QCOMPARE(editor.layout().groups[0].column, QStringLiteral("prijmeni"));
        QVERIFY(editor.remove_band(BandKind::summary));
        QVERIFY(!editor.layout().summary);
        QVERIFY(editor.add_band(BandKind::summary));
        // The band comes back as a new one with the default height, not with what the removed one
        // held.
        QCOMPARE(editor.layout().summary->height, 10.0);
        // The three undos take back adding the summary, removing it and deleting the outer group,
        // in that order. The group added at the start stays, hence two groups.
        QVERIFY(editor.undo());
        QVERIFY(editor.undo());
        QVERIFY(editor.undo());
        QCOMPARE(editor.layout().groups.size(), 2);
    }

    void user_copy_names_data()
    {
        QTest::addColumn<QString>("opened");
        QTest::addColumn<QString>("copy");
        QTest::addColumn<QString>("standard");
        // The copy's name is put in lower case, whereas the standard name keeps the spelling it
        // was opened with.
        QTest::newRow("standard layout in capitals") << "TMUZAV2_8.FRX"
                                                     << "wtmuzav2_8.frx"
                                                     << "TMUZAV2_8.FRX";
        // The folder part of the opened path is dropped, so the copy belongs to the folder passed
        // as the first argument.
        QTest::newRow("standard layout from another folder") << "/jinde/tmuzav2_8.frx"
                                                             << "wtmuzav2_8.frx"
                                                             << "tmuzav2_8.frx";
        // A leading w marks a user copy when the name without it is a standard file in the folder,
        // as tmuzav2_8.frx is here. No second w is added then.
        QTest::newRow("the user copy itself") << "wtmuzav2_8.frx"
                                              << "wtmuzav2_8.frx"
                                              << "tmuzav2_8.frx";
        // Without its w the name would be "yplaty.frx", which is not in the folder, so the w
        // belongs to the standard name and the copy gets one more.
        QTest::newRow("a standard name beginning with w, no such standard") << "wyplaty.frx"
                                                                            << "wwyplaty.frx"
                                                                            << "wyplaty.frx";
    }

    void user_copy_names()
    {
        QFETCH(QString, opened);
        QFETCH(QString, copy);
        QFETCH(QString, standard);
        QTemporaryDir dir;
        // The content does not matter, as the names are worked out from which files exist.
        write_file(dir.filePath(QStringLiteral("tmuzav2_8.frx")), "x");
        QCOMPARE(user_copy_file_name(dir.path(), opened), copy);
        QCOMPARE(standard_file_name(dir.path(), opened), standard);
    }

    void saved_user_copy_is_printed_until_deleted()
    {
        QTemporaryDir dir;
        // The standard layout is copied to a folder of its own, so that saving and deleting a user
        // copy leaves the shared sample alone.
        QVERIFY(QFile::copy(
            QDir(kiv::test::sample_layout_folder()).filePath(QStringLiteral("tvyplaty.frx")),
            dir.filePath(QStringLiteral("tvyplaty.frx"))));
        LayoutEditor editor(sample_layout());
        Element title = *editor.element({ { BandKind::page_header }, 0 });
        title.text = QStringLiteral("Výplatní listina uživatele");
        QVERIFY(editor.set_element({ { BandKind::page_header }, 0 }, title));
        const QString copy = user_copy_file_name(dir.path(), QStringLiteral("tvyplaty.frx"));
        QCOMPARE(save_layout(QDir(dir.path()).filePath(copy), editor.layout()), QString());

        const auto data = kiv::test::sample_data();
        const Variables values { { QStringLiteral("gloprmajitel"), QStringLiteral("Firma") } };
        // The report is asked for by its standard name; picking the user copy beside it is up to
        // render_report, and the result says which of the two was used.
        ReportResult printed = render_report(dir.path(), QStringLiteral("tvyplaty"), data, values);
        QVERIFY2(printed.ok(), qPrintable(printed.message));
        QVERIFY(printed.layout.user_copy);
        QVERIFY(texts(printed.document).contains(QStringLiteral("Výplatní listina uživatele")));

        QCOMPARE(delete_user_copy(dir.path(), QStringLiteral("tvyplaty")), QString());
        // Repeated on purpose: with no copy left to delete the answer must still be the empty text
        // of success.
        QCOMPARE(delete_user_copy(dir.path(), QStringLiteral("tvyplaty")), QString());
        printed = render_report(dir.path(), QStringLiteral("tvyplaty"), data, values);
        QVERIFY(!printed.layout.user_copy);
        QVERIFY(texts(printed.document).contains(QStringLiteral("Výplatní listina")));
        // The list is searched for whole texts, so the standard title in the line above cannot be
        // satisfied by the longer title of the user copy, nor the other way round.
        QVERIFY(!texts(printed.document).contains(QStringLiteral("Výplatní listina uživatele")));
        // Deleting by the standard name must remove the copy and leave the standard file where it
        // is.
        QVERIFY(QFile::exists(dir.filePath(QStringLiteral("tvyplaty.frx"))));
    }
};

// The main function starts a QCoreApplication, so the model, the file access and the rendering
// into a Document have to work without a graphical session.
QTEST_GUILESS_MAIN(TstLayoutEditing)
#include "tst_layout_editing.moc"
