// The report engine: exact numbers and formats, the layout file and its errors, the user copy
// rule, and rendering with groups, sums, pages and the errors a layout can meet.
#include "platform/report/layout_choice.h"
#include "platform/report/layout_loader.h"
#include "platform/report/renderer.h"
#include "platform/report/report.h"
#include "platform/report/value_format.h"
#include "tests/platform/report/sample_report.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace kiv::report;
using kiv::decimal::Decimal;

namespace {

// Keeps the order of page.texts and includes cells with empty text. Callers use contains() and
// count() on the list, which compare whole entries, so looking for "3" matches a cell that reads
// exactly "3" and not one that reads "30".
QStringList texts(const Page& page)
{
    QStringList out;
    for (const TextItem& t : page.texts)
        out.append(t.text);
    return out;
}

// Joins the pages in order and loses the page boundaries, so a test that cares which page a text
// is on calls the overload for one page instead.
QStringList texts(const Document& doc)
{
    QStringList out;
    for (const Page& p : doc.pages)
        out += texts(p);
    return out;
}

// Returns the first exact match, or nullptr. The pointer refers into page.texts, so it holds only
// while that page lives and its list is unchanged. When a text occurs more than once, only the
// earliest cell in the list can be reached this way.
const TextItem* find_text(const Page& page, const QString& text)
{
    for (const TextItem& t : page.texts) {
        if (t.text == text)
            return &t;
    }
    return nullptr;
}

// QVERIFY leaves the function with a plain return, which a function that returns a Layout cannot
// use, so a broken sample ends the whole test run through qFatal. The error goes in through "%s"
// so that a percent sign in it is not read as a format.
Layout sample_layout()
{
    const LayoutLoad load = load_layout(
        QDir(kiv::test::sample_layout_folder()).filePath(QStringLiteral("tvyplaty.frx")));
    if (!load.ok())
        qFatal("%s", qPrintable(load.error));
    return *load.layout;
}

QByteArray minimal_layout(const QByteArray& bands)
{
    return "<report><page paper=\"A4\"/>" + bands + "</report>";
}

// The file is closed, and so flushed, when f goes out of scope, which means the caller can read it
// right after the call. A failed open is recorded as a test failure and returns from this helper
// only.
void write_file(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

// Qt Test runs the private slots in the order they are declared. A slot ending in _data fills the
// table for the slot of the same name, which then runs once per row. There are no member variables
// and no init slot, so tests share no state and each one builds its own layout, data and folder.
class TstReportEngine : public QObject
{
    Q_OBJECT

private slots:
    void exact_number_text_data();
    void exact_number_text();
    void exact_number_refuses_non_numbers();
    void value_formats_data();
    void value_formats();

    void sample_layout_loads();
    void layout_errors_data();
    void layout_errors();
    void missing_layout_file_is_reported();

    void user_copy_used_while_present();
    void user_copy_rule_ignores_letter_case();

    void sample_renders_rows_groups_and_sums();
    void long_report_paginates_with_page_sums();
    void group_header_stays_with_its_first_row();
    void new_page_group_starts_each_group_on_a_page();
    void nested_groups_sum_each_level();
    void blank_zero_shows_nothing_for_zero();
    void empty_result_set_is_nothing_to_print();
    void empty_result_set_marked_so_prints_its_headers_and_zero_sums();
    void missing_column_is_reported_data();
    void missing_column_is_reported();
    void stop_ends_after_the_current_page();
};

void TstReportEngine::exact_number_text_data()
{
    // The names and types here must match the QFETCH and QTEST calls in exact_number_text, and
    // each row must supply its values in this same order.
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<bool>("grouping");
    QTest::addColumn<QString>("czech");
    QTest::addColumn<QString>("canonical");

    QTest::newRow("decimal text with point")
        << QVariant(QStringLiteral("1234.5")) << 2 << false << QStringLiteral("1234,50")
        << QStringLiteral("1234.50");
    // Covers three rules at once: outer blanks are ignored, a comma is read as the decimal
    // separator, and 12.345 at two decimals goes up to 12.35 because a half rounds away from zero.
    QTest::newRow("decimal text with comma") << QVariant(QStringLiteral(" 12,345 ")) << 2 << false
                                             << QStringLiteral("12,35") << QStringLiteral("12.35");
    QTest::newRow("half away from zero, negative")
        << QVariant(QStringLiteral("-0.005")) << 2 << false << QStringLiteral("-0,01")
        << QStringLiteral("-0.01");
    // Rounding -0.004 to two decimals leaves zero, and the minus sign must go with it, so the
    // result is "0,00" and not "-0,00".
    QTest::newRow("rounds to zero without sign")
        << QVariant(QStringLiteral("-0.004")) << 2 << false << QStringLiteral("0,00")
        << QStringLiteral("0.00");
    // The groups of three digits are separated by a no-break space, U+00A0, so an expected text
    // typed with an ordinary space would not match. The canonical form has no grouping even when
    // the Czech form does.
    QTest::newRow("grouping") << QVariant(QStringLiteral("1234567.891")) << 2 << true
                              << QStringLiteral("1\u00A0234\u00A0567,89")
                              << QStringLiteral("1234567.89");
    QTest::newRow("whole number") << QVariant(qlonglong(42)) << 0 << false << QStringLiteral("42")
                                  << QStringLiteral("42");
    // In binary doubles 0.1 + 0.2 is slightly more than 0.3, and rounding to the requested two
    // decimals removes that excess.
    QTest::newRow("double of a code-built set")
        << QVariant(0.1 + 0.2) << 2 << false << QStringLiteral("0,30") << QStringLiteral("0.30");
    // An invalid QVariant counts as the number zero, unlike text that cannot be read as a number,
    // for which number_of returns no value.
    QTest::newRow("null is zero") << QVariant() << 2 << false << QStringLiteral("0,00")
                                  << QStringLiteral("0.00");
    // The seventh decimal is a 5, so at six decimals the value rounds up to 0.000001 instead of
    // vanishing.
    QTest::newRow("seven decimals round")
        << QVariant(QStringLiteral("0.0000005")) << 6 << false << QStringLiteral("0,000001")
        << QStringLiteral("0.000001");
}

// Each value goes through number_of once and is then written in both forms. Only the Czech form
// takes the grouping flag, so the canonical text depends on the value and the decimals alone.
void TstReportEngine::exact_number_text()
{
    QFETCH(QVariant, value);
    QFETCH(int, decimals);
    QFETCH(bool, grouping);
    const auto n = number_of(value);
    QVERIFY(n.has_value());
    QTEST(czech_number_text(*n, decimals, grouping), "czech");
    QTEST(canonical_number_text(*n, decimals), "canonical");
}

void TstReportEngine::exact_number_refuses_non_numbers()
{
    // Outer blanks are accepted but a blank between digits is not, so "1 000" is refused, as are a
    // second separator and a sign or comma without digits. The text is also passed as the failure
    // message, to show which input broke the rule.
    for (const char* text : { "12a", "1,2,3", "-", ",", "1 000", "abc" })
        QVERIFY2(!number_of(QString::fromLatin1(text)), text);
    QVERIFY(!number_of(QDate(2024, 1, 1)));
    // A double can be refused for its size as well: 1e300 yields no number at all, neither a
    // clipped nor a rounded one.
    QVERIFY(!number_of(1e300));
    // Sums of many amounts stay exact.
    Decimal total;
    for (int i = 0; i < 1000; ++i)
        total += *number_of(QStringLiteral("0.10"));
    QCOMPARE(czech_number_text(total, 2), QStringLiteral("100,00"));
}

void TstReportEngine::value_formats_data()
{
    // The enum values travel through the table as int and are cast back in value_formats, which
    // spares registering the enums as Qt meta types.
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("column_decimals");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("kind");

    const int text = int(FormatKind::text), automatic = int(FormatKind::automatic),
              kc = int(FormatKind::amount_kc), date = int(FormatKind::date),
              logical = int(FormatKind::logical);
    QTest::newRow("date dd.mm.yyyy")
        << QVariant(QDate(2024, 3, 5)) << int(ColumnType::date) << automatic << 0
        << QStringLiteral("05.03.2024") << int(CellKind::date);
    // An empty date gives an empty text and also changes the kind to text, so a cell marked as a
    // date has a date in it.
    QTest::newRow("empty date is blank") << QVariant(QDate()) << int(ColumnType::date) << automatic
                                         << 0 << QString() << int(CellKind::text);
    // A date may arrive as ISO text, and the result is still of the date kind, written day first.
    QTest::newRow("ISO text as date")
        << QVariant(QStringLiteral("2023-12-31")) << int(ColumnType::date) << date << 0
        << QStringLiteral("31.12.2023") << int(CellKind::date);
    // The automatic format takes its decimals from the column: 7.5 in a column with three decimals
    // becomes "7,500".
    QTest::newRow("number with column decimals")
        << QVariant(QStringLiteral("7.5")) << int(ColumnType::number) << automatic << 3
        << QStringLiteral("7,500") << int(CellKind::number);
    // The column says 0 decimals, yet the result has two: the amount format sets its own decimals
    // and ignores those of the column. No thousands separator is added either.
    QTest::newRow("amount with Kč")
        << QVariant(QStringLiteral("1500")) << int(ColumnType::number) << kc << 0
        << QStringLiteral("1500,00 Kč") << int(CellKind::number);
    QTest::newRow("text without trailing blanks")
        << QVariant(QStringLiteral("Novák   ")) << int(ColumnType::text) << text << 0
        << QStringLiteral("Novák") << int(CellKind::text);
    QTest::newRow("logical") << QVariant(true) << int(ColumnType::logical) << logical << 0
                             << QStringLiteral("Ano") << int(CellKind::text);
}

// Only the format kind is set; the other fields of ValueFormat keep their defaults. The error
// check at the end does not depend on the row, so it is repeated for each one.
void TstReportEngine::value_formats()
{
    QFETCH(QVariant, value);
    QFETCH(int, type);
    QFETCH(int, format);
    QFETCH(int, column_decimals);
    ValueFormat f;
    f.kind = FormatKind(format);
    FormattedValue out;
    QString error;
    QVERIFY(format_value(value, ColumnType(type), column_decimals, f, out, error));
    QTEST(out.text, "text");
    QTEST(int(out.kind), "kind");

    // A number format over a text that is not a number is an error, not a zero.
    f.kind = FormatKind::amount_kc;
    // The column type is number, but the value decides: "abc" makes format_value return false and
    // put the reason in error.
    QVERIFY(!format_value(QStringLiteral("abc"), ColumnType::number, 2, f, out, error));
    QVERIFY(error.contains(QStringLiteral("není číslo")));
}

void TstReportEngine::sample_layout_loads()
{
    const Layout layout = sample_layout();
    QCOMPARE(layout.title, QStringLiteral("Výplatní listina"));
    QCOMPARE(layout.page.paper, QStringLiteral("A4"));
    QCOMPARE(layout.groups.size(), 1);
    QCOMPARE(layout.groups[0].column, QStringLiteral("strd"));
    // These bands are tested before they are dereferenced below. QVERIFY leaves the test on
    // failure, so a missing band gives a test failure and not a crash.
    QVERIFY(layout.page_header && layout.column_header && layout.detail && layout.summary
        && layout.page_footer);
    QCOMPARE(layout.detail->elements.size(), 4);
    // The indexes 3 and 2 follow the order of the elements in tvyplaty.frx. Adding an element
    // before them in that file moves them, and these two checks must then change as well.
    QCOMPARE(layout.groups[0].footer->elements.at(3).scope, Scope::group);
    QCOMPARE(layout.page_footer->elements.at(2).scope, Scope::page);
}

void TstReportEngine::layout_errors_data()
{
    // The second column holds a fragment of the message, not all of it. In the cases about limits
    // the fragment includes the line number, so their line breaks are part of the test.
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("expected");

    QTest::newRow("not XML") << QByteArray("<report><detail height=\"5\">")
                             << QStringLiteral("chybný zápis");
    QTest::newRow("another root") << QByteArray("<sestava/>") << QStringLiteral("„report“");
    // This text is well-formed XML with a valid root, so the only thing left to complain about is
    // the detail band, which a layout must have.
    QTest::newRow("no detail band") << minimal_layout("") << QStringLiteral("„detail“");
    QTest::newRow("unknown element")
        << minimal_layout("<detail height=\"5\"><script>x</script></detail>")
        << QStringLiteral("neznámý prvek „script“");
    // An unknown attribute is an error and is not skipped, so a misspelt name is reported instead
    // of silently losing its setting.
    QTest::newRow("unknown attribute (a typo)") << minimal_layout(
        "<detail height=\"5\"><column nmae=\"x\" width=\"5\" height=\"5\"/>"
        "</detail>") << QStringLiteral("nezná atribut „nmae“");
    QTest::newRow("bad number") << minimal_layout("<detail height=\"pět\"/>")
                                << QStringLiteral("„height“ má chybnou");
    // A page footer belongs to no single group, so a sum over a group has nothing to refer to
    // there.
    QTest::newRow("group sum outside a group band")
        << minimal_layout("<detail height=\"5\"/><page-footer height=\"5\"><sum column=\"a\" "
                          "over=\"group\" width=\"5\" height=\"5\"/></page-footer>")
        << QStringLiteral("za skupinu");
    QTest::newRow("page sum in the detail") << minimal_layout(
        "<detail height=\"5\"><count over=\"page\" width=\"5\" "
        "height=\"5\"/></detail>") << QStringLiteral("za stránku");
    // Entities defined in a DTD can expand into very large texts, so a layout with a document type
    // definition is refused even when its one entity is harmless.
    QTest::newRow("document type definition")
        << QByteArray("<!DOCTYPE report [<!ENTITY x \"y\">]><report/>") << QStringLiteral("DTD");
    // The two margins take 80 + 80 = 160 mm, while an A5 sheet is 148 mm wide, so no width is left
    // for the content.
    QTest::newRow("margins larger than the page") << QByteArray(
        "<report><page paper=\"A5\" margin-left=\"80\" margin-right=\"80\"/>"
        "<detail height=\"5\"/></report>") << QStringLiteral("okraje");
    QTest::newRow("unknown paper")
        << QByteArray("<report><page paper=\"B7\"/></report>") << QStringLiteral("papíru „B7“");

    // Hostile layouts: refused at once, without exhausting the stack or memory.
    QTest::newRow("groups nested 100,000 deep")
        << minimal_layout(QByteArray("<group column=\"a\">\n").repeated(100000))
        << QStringLiteral("řádek 201: skupiny jsou vnořené hlouběji než do 200 úrovní.");
    QTest::newRow("groups nested 200 deep are read")
        << minimal_layout(QByteArray("<group column=\"a\">").repeated(200)
                          + QByteArray("</group>").repeated(200))
        << QStringLiteral("„detail“");
    QTest::newRow("too many elements")
        << minimal_layout("<detail height=\"5\">\n"
                          + QByteArray("<line/>\n").repeated(10001) + "</detail>")
        << QStringLiteral("řádek 10002: sestava má víc než 10000 prvků.");
    QTest::newRow("a text too long")
        << minimal_layout("<detail height=\"5\">\n<text width=\"5\" height=\"5\">"
                          + QByteArray(10001, 'x') + "</text></detail>")
        << QStringLiteral("řádek 2: text prvku „text“ je delší než 10000 znaků.");
    QTest::newRow("an attribute too long")
        << minimal_layout("<detail height=\"5\">\n<column name=\"" + QByteArray(10001, 'x')
                          + "\" width=\"5\" height=\"5\"/></detail>")
        << QStringLiteral("řádek 2: atribut „name“ je delší než 10000 znaků.");
}

void TstReportEngine::layout_errors()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, expected);
    const LayoutLoad load = parse_layout(text, QStringLiteral("tchyba.frx"));
    QVERIFY(!load.ok());
    // The prefix ends just before the line number, so every case must report the file name it was
    // given and a line, including cases where something is absent, such as the detail band.
    QVERIFY2(load.error.startsWith(QStringLiteral("Sestava „tchyba.frx“, řádek ")),
        qPrintable(load.error));
    QVERIFY2(load.error.contains(expected), qPrintable(load.error));
}

void TstReportEngine::missing_layout_file_is_reported()
{
    QTemporaryDir dir;
    const LayoutLoad load = load_layout(dir.filePath(QStringLiteral("tnic.frx")));
    QVERIFY(!load.ok());
    QVERIFY(load.error.contains(QStringLiteral("nebyla nalezena")));

    // The name is given without an extension, and the message must show it with ".frx" added. The
    // sample data has rows; with an empty set the result would be nothing_to_print before the
    // layout is looked for.
    const ReportResult r
        = render_report(dir.path(), QStringLiteral("tnic"), kiv::test::sample_data());
    QCOMPARE(r.status, RenderStatus::failed);
    QVERIFY(r.message.contains(QStringLiteral("tnic.frx")));
}

// A user copy is the file named like the layout with a "w" in front. The two files are told apart
// by content: the copy prints one fixed text, and the title „Výplatní listina“ comes only from the
// original.
void TstReportEngine::user_copy_used_while_present()
{
    QTemporaryDir dir;
    QFile::copy(QDir(kiv::test::sample_layout_folder()).filePath(QStringLiteral("tvyplaty.frx")),
        dir.filePath(QStringLiteral("TVYPLATY.FRX")));
    QByteArray copy = minimal_layout("<detail height=\"5\"><text width=\"50\" height=\"5\">"
                                     "Uživatelská kopie</text></detail>");
    write_file(dir.filePath(QStringLiteral("wtvyplaty.frx")), copy);
    const auto data = kiv::test::sample_data();
    const auto vars = kiv::test::sample_variables();

    ReportResult r = render_report(dir.path(), QStringLiteral("TVYPLATY.FRX"), data, vars);
    QVERIFY2(r.ok(), qPrintable(r.message));
    QVERIFY(r.layout.user_copy);
    QCOMPARE(r.layout.file_name, QStringLiteral("wtvyplaty.frx"));
    QVERIFY(texts(r.document).contains(QStringLiteral("Uživatelská kopie")));

    // The choice is made anew on each call, so deleting the copy is enough for the next render to
    // return to the original, with the same name requested and no reset in between.
    QVERIFY(QFile::remove(dir.filePath(QStringLiteral("wtvyplaty.frx"))));
    r = render_report(dir.path(), QStringLiteral("TVYPLATY.FRX"), data, vars);
    QVERIFY2(r.ok(), qPrintable(r.message));
    QVERIFY(!r.layout.user_copy);
    QCOMPARE(r.layout.file_name, QStringLiteral("TVYPLATY.FRX"));
    QVERIFY(!texts(r.document).contains(QStringLiteral("Uživatelská kopie")));
    QVERIFY(texts(r.document).contains(QStringLiteral("Výplatní listina")));
}

void TstReportEngine::user_copy_rule_ignores_letter_case()
{
    QTemporaryDir dir;
    // The content "x" is not a layout. The choice rests on the file names alone, so nothing here
    // has to be readable as XML.
    write_file(dir.filePath(QStringLiteral("tmuzav2_8.frx")), "x");
    write_file(dir.filePath(QStringLiteral("WTMUZAV2_8.FRX")), "x");
    LayoutChoice c = choose_layout(dir.path(), QStringLiteral("TMUZAV2_8.FRX"));
    QVERIFY(c.user_copy);
    QVERIFY(c.exists);
    // The name and the path carry the spelling found on disk, not the one requested. On a file
    // system that distinguishes letter case, a path built from the requested spelling might not
    // open.
    QCOMPARE(c.file_name, QStringLiteral("WTMUZAV2_8.FRX"));
    QCOMPARE(c.path, dir.filePath(QStringLiteral("WTMUZAV2_8.FRX")));

    // When nothing is found, the result still holds the requested name with the extension added,
    // and exists is false. That name lets an error say which file was wanted.
    c = choose_layout(dir.path(), QStringLiteral("tchybi"));
    QVERIFY(!c.exists);
    QCOMPARE(c.file_name, QStringLiteral("tchybi.frx"));

    // Layout names are bare file names; one with a folder part is never looked up outside.
    QVERIFY(find_file_ignoring_case(dir.path(), QStringLiteral("../tmuzav2_8.frx")).isEmpty());
    const RenderResult outside
        = render_layout_file(dir.path(), QStringLiteral("../x.frx"), kiv::test::sample_data());
    QCOMPARE(outside.status, RenderStatus::failed);
}

void TstReportEngine::sample_renders_rows_groups_and_sums()
{
    const RenderResult r
        = render(sample_layout(), kiv::test::sample_data(), kiv::test::sample_variables());
    QVERIFY2(r.ok(), qPrintable(r.message));
    QCOMPARE(r.document.pages.size(), 1);
    const Page& page = r.document.pages.first();
    const QStringList all = texts(page);
    for (const QString& expected : kiv::test::sample_expected_texts())
        QVERIFY2(all.contains(expected), qPrintable(expected));
    // The total in this text is known only once the last row has been placed, so it cannot be
    // final while the pages are still being filled.
    QVERIFY(all.contains(QStringLiteral("Strana 1 z 1")));
    QVERIFY(all.contains(QStringLiteral("01.03.2019")));
    // Group counts and the report count.
    QCOMPARE(all.count(QStringLiteral("2")), 2); // "2" as cprac and as the first group's count
    QVERIFY(all.contains(QStringLiteral("3")));
    QVERIFY(all.contains(QStringLiteral("5")));
    // The page sum in the footer equals the report sum on a one-page report.
    QCOMPARE(all.count(QStringLiteral("112251,60 Kč")), 2);

    // Order on the page: group header, its rows, its footer, then the next group.
    auto top = [&](const QString& text) {
        // A text that is not found yields -1, which is above any place on the paper, so a missing
        // text on the right-hand side fails the comparison.
        const TextItem* t = find_text(page, text);
        return t ? t->rect.top() : -1.0;
    };
    QVERIFY(top(QStringLiteral("001")) < top(QStringLiteral("Čermák Jiří")));
    QVERIFY(top(QStringLiteral("Šťastná Žofie")) < top(QStringLiteral("56250,75 Kč")));
    // These are the sums of the two groups, 56250,75 for 001 and 56000,85 for 002. Together they
    // make the 112251,60 expected above, once in the page footer and once in the summary.
    QVERIFY(top(QStringLiteral("56250,75 Kč")) < top(QStringLiteral("002")));
    QVERIFY(top(QStringLiteral("56000,85 Kč")) < top(QStringLiteral("Celkem za podnik")));

    // Positions are on the paper: margin + element position.
    const TextItem* name = find_text(page, QStringLiteral("Čermák Jiří"));
    QCOMPARE(name->rect.left(), 15.0 + 20.0);
    // Header 12+14, column header 7, group header 7 -> first row at 40 mm.
    QCOMPARE(name->rect.top(), 40.0);
    // The cell keeps its value twice: text is for reading, with a comma and the unit, while raw is
    // the canonical form with a point and no unit. The unit is carried separately in the kc flag,
    // so raw can be parsed back into a Decimal.
    const TextItem* amount = find_text(page, QStringLiteral("25000,50 Kč"));
    QCOMPARE(amount->kind, CellKind::number);
    QCOMPARE(amount->raw, QStringLiteral("25000.50"));
    QVERIFY(amount->kc);
    QCOMPARE(amount->align, Align::right);
    QCOMPARE(page.boxes.size(), 1);
}

void TstReportEngine::long_report_paginates_with_page_sums()
{
    // The 120 rows come in groups of 40, so there are three groups, and page breaks fall inside
    // groups as well as between them.
    const auto data = kiv::test::long_data(120, 40);
    const RenderResult r = render(sample_layout(), data, kiv::test::sample_variables());
    QVERIFY2(r.ok(), qPrintable(r.message));
    QVERIFY(r.document.pages.size() >= 3);
    const int pages = int(r.document.pages.size());

    Decimal page_total;
    int rows_seen = 0;
    for (int p = 0; p < pages; ++p) {
        const Page& page = r.document.pages[p];
        // The title and the column header must be on each page, not just the first, and the page
        // number has to agree with the final number of pages.
        QVERIFY(find_text(page, QStringLiteral("Výplatní listina")));
        QVERIFY(find_text(page, QStringLiteral("Příjmení a jméno")));
        QVERIFY(find_text(page, QStringLiteral("Strana %1 z %2").arg(p + 1).arg(pages)));
        // Nothing of the body runs into the page footer.
        const double footer_top = 297 - 12 - 6;
        Decimal rows_on_page;
        for (const TextItem& t : page.texts) {
            if (t.band == BandKind::page_footer || t.band == BandKind::page_header)
                continue;
            // The footer begins at 297 - 12 - 6 = 279 mm: the A4 height less the bottom margin and
            // the height of the footer. The 1e-9 absorbs rounding in the positions, which are
            // doubles, so a row that ends exactly at the limit passes.
            QVERIFY2(t.rect.bottom() <= footer_top + 1e-9, qPrintable(t.text));
            // The kc flag picks out the amount cell, of which each row has one, so other numbers
            // in the row are neither summed nor counted.
            if (t.band == BandKind::detail && t.kind == CellKind::number && t.kc) {
                rows_on_page += *Decimal::parse(t.raw);
                ++rows_seen;
            }
        }
        // The page footer's sum is the sum of that page's rows.
        const TextItem* footer_sum = nullptr;
        // The footer sum is found by its band and unit, because its text differs from page to page
        // and is the very thing being tested.
        for (const TextItem& t : page.texts) {
            if (t.band == BandKind::page_footer && t.kc)
                footer_sum = &t;
        }
        QVERIFY(footer_sum);
        QCOMPARE(footer_sum->text, czech_number_text(rows_on_page, 2) + QStringLiteral(" Kč"));
        page_total += rows_on_page;
    }
    // One amount was counted per row, so exactly 120 means that no row was lost or printed twice
    // at a page break.
    QCOMPARE(rows_seen, 120);
    Decimal expected;
    // The expected total is computed from the data source itself, where index 4 is the amount
    // column, and not from anything the renderer produced.
    for (int i = 0; i < 120; ++i)
        expected += *number_of(data.value(i, 4));
    QCOMPARE(page_total, expected);
    QVERIFY(texts(r.document.pages.last())
                .contains(czech_number_text(expected, 2) + QStringLiteral(" Kč")));
}

void TstReportEngine::group_header_stays_with_its_first_row()
{
    // Groups of 3 rows: some header would fall on a page's last line without the rule.
    const RenderResult r
        = render(sample_layout(), kiv::test::long_data(150, 3), kiv::test::sample_variables());
    QVERIFY2(r.ok(), qPrintable(r.message));
    QVERIFY(r.document.pages.size() > 1);
    for (const Page& page : r.document.pages) {
        double last_header = -1, last_detail = -1;
        for (const TextItem& t : page.texts) {
            if (t.band == BandKind::group_header)
                last_header = std::max(last_header, t.rect.top());
            if (t.band == BandKind::detail)
                last_detail = std::max(last_detail, t.rect.top());
        }
        // The lowest header on a page must be above the lowest row, so a header cannot be the last
        // thing before the footer. Both values start at -1 and the comparison is strict, so a page
        // without any row fails too.
        QVERIFY(last_header < last_detail);
    }
}

void TstReportEngine::new_page_group_starts_each_group_on_a_page()
{
    const QByteArray text = minimal_layout(
        "<group column=\"strd\" new-page=\"yes\"><group-header height=\"6\"><column name=\"strd\" "
        "width=\"20\" height=\"6\"/></group-header></group>"
        "<detail height=\"5\"><column name=\"prijmeni\" width=\"60\" height=\"5\"/></detail>"
        "<page-footer height=\"5\"><count width=\"10\" height=\"5\"/></page-footer>");
    const LayoutLoad load = parse_layout(text, QStringLiteral("tstrana.frx"));
    QVERIFY2(load.ok(), qPrintable(load.error));
    const RenderResult r = render(*load.layout, kiv::test::sample_data());
    QVERIFY2(r.ok(), qPrintable(r.message));
    // There are two groups, so two pages: the page break applies between groups and must not leave
    // a blank page before the first.
    QCOMPARE(r.document.pages.size(), 2);
    QVERIFY(texts(r.document.pages[0]).contains(QStringLiteral("001")));
    QVERIFY(!texts(r.document.pages[0]).contains(QStringLiteral("002")));
    QVERIFY(texts(r.document.pages[1]).contains(QStringLiteral("Žák Lukáš")));
    // The page count in the footer counts that page's rows.
    QVERIFY(texts(r.document.pages[0]).contains(QStringLiteral("2")));
    // The count element names no scope, yet it gives 2 and then 3 rather than a running 5, so in a
    // page footer the page is the default scope.
    QVERIFY(texts(r.document.pages[1]).contains(QStringLiteral("3")));
}

void TstReportEngine::nested_groups_sum_each_level()
{
    // Three rows fall under X and one under Y, with amounts 1, 2, 4 and 8. Each combination of
    // rows has a different sum, so a wrong total shows which rows went into it.
    MemoryDataSource data(QStringLiteral("c_vnor"),
        { Column { QStringLiteral("a"), ColumnType::text },
            Column { QStringLiteral("b"), ColumnType::text },
            Column { QStringLiteral("castka"), ColumnType::number, 2 } });
    data.append_row({ QStringLiteral("X"), QStringLiteral("1"), QStringLiteral("1.00") });
    data.append_row({ QStringLiteral("X"), QStringLiteral("1"), QStringLiteral("2.00") });
    data.append_row({ QStringLiteral("X"), QStringLiteral("2"), QStringLiteral("4.00") });
    // Same inner key after an outer change still starts a new inner group.
    data.append_row({ QStringLiteral("Y"), QStringLiteral("2"), QStringLiteral("8.00") });
    // Group b is nested inside group a. If its breaks looked at column b alone, the last row would
    // join the one before it, and the sum would be 4 + 8 = 12 instead of 4 and then 8.
    const QByteArray text = minimal_layout(
        "<group column=\"a\"><group-footer height=\"5\"><text width=\"10\" height=\"5\">A</text>"
        "<sum column=\"castka\" x=\"20\" width=\"20\" height=\"5\"/></group-footer>"
        "<group column=\"b\"><group-footer height=\"5\"><text width=\"10\" height=\"5\">B</text>"
        "<sum column=\"castka\" x=\"20\" width=\"20\" height=\"5\"/></group-footer></group>"
        "</group><detail height=\"5\"/>");
    const LayoutLoad load = parse_layout(text, QStringLiteral("tvnor.frx"));
    QVERIFY2(load.ok(), qPrintable(load.error));
    const RenderResult r = render(*load.layout, data);
    QVERIFY2(r.ok(), qPrintable(r.message));
    QStringList sums;
    for (const TextItem& t : r.document.pages[0].texts) {
        // Filtering by kind drops the labels A and B. A number from any band other than a group
        // footer gets a "?" in front, so it cannot pass for one of the expected sums. Traced in
        // order: 1 + 2 = 3, then 4, then 7 for X, then 8 for the inner and 8 for the outer group
        // of Y.
        if (t.kind == CellKind::number)
            sums.append(
                (t.band == BandKind::group_footer ? QString() : QStringLiteral("?")) + t.text);
    }
    // Inner footers (B) come before the outer footer (A) of the same run.
    QCOMPARE(sums,
        (QStringList { QStringLiteral("3,00"), QStringLiteral("4,00"), QStringLiteral("7,00"),
            QStringLiteral("8,00"), QStringLiteral("8,00") }));
}

// `blank-zero` leaves a zero (a row without such a value) empty and shows every other value.
void TstReportEngine::blank_zero_shows_nothing_for_zero()
{
    // The column has 0 decimals and the values are handed over as text, so they also pass through
    // the reading of numbers before being tested for zero.
    MemoryDataSource data(QStringLiteral("c_dny"),
        { Column { QStringLiteral("dny"), ColumnType::number, 0 } });
    for (const char* v : { "0", "12", "-3" })
        data.append_row({ QString::fromLatin1(v) });
    const QByteArray text = minimal_layout("<detail height=\"5\"><column name=\"dny\" "
                                           "format=\"number\" blank-zero=\"yes\" width=\"20\" "
                                           "height=\"5\"/></detail>");
    const LayoutLoad load = parse_layout(text, QStringLiteral("tdny.frx"));
    QVERIFY2(load.ok(), qPrintable(load.error));
    const RenderResult r = render(*load.layout, data);
    QVERIFY2(r.ok(), qPrintable(r.message));
    QStringList shown;
    for (const TextItem& t : r.document.pages[0].texts)
        shown.append(t.text);
    // The zero still produces a cell, with an empty text, so three rows give three entries. The
    // negative value shows that only zero is blanked, not everything below one.
    QCOMPARE(shown, (QStringList { QString(), QStringLiteral("12"), QStringLiteral("-3") }));
}

void TstReportEngine::empty_result_set_is_nothing_to_print()
{
    // This set has only the column strd, and no variables are handed over. The sample layout uses
    // more columns than that, so the result also shows that emptiness is decided before missing
    // columns are reported.
    MemoryDataSource empty(
        QStringLiteral("c_prazdna"), { Column { QStringLiteral("strd"), ColumnType::text } });
    const RenderResult r = render(sample_layout(), empty);
    QCOMPARE(r.status, RenderStatus::nothing_to_print);
    QCOMPARE(r.message, QStringLiteral("Není co tisknout"));
    QVERIFY(r.document.pages.isEmpty());
    QCOMPARE(nothing_to_print_title(), QStringLiteral("Hlášení"));

    // Told before the layout is looked at, so a missing layout does not hide it.
    QTemporaryDir dir;
    // The folder is empty, so with rows in the data this same call would fail for want of
    // tnic.frx.
    const ReportResult rr = render_report(dir.path(), QStringLiteral("tnic"), empty);
    QCOMPARE(rr.status, RenderStatus::nothing_to_print);
    QCOMPARE(rr.message, QStringLiteral("Není co tisknout"));
}

// A print whose rows were all removed after its empty test prints its layout: one page with
// the page header, the column header, no group and zero sums in the summary.
void TstReportEngine::empty_result_set_marked_so_prints_its_headers_and_zero_sums()
{
    // The snapshot is a copy with the columns of the sample data, and clear_rows removes only the
    // rows. The columns must stay, because a layout that names an absent column fails to render.
    MemoryDataSource empty = MemoryDataSource::snapshot(kiv::test::sample_data());
    empty.clear_rows();
    empty.set_prints_when_empty(true);
    // The mark must survive a snapshot. If it were lost there, the copied set would count as an
    // ordinary empty one and give nothing_to_print.
    QVERIFY(MemoryDataSource::snapshot(empty).prints_when_empty());
    const RenderResult r = render(sample_layout(), empty, { { "gloprmajitel", "Firma" } });
    QCOMPARE(r.status, RenderStatus::ok);
    QCOMPARE(r.document.pages.size(), 1);
    // This local list hides the helper functions of the same name, so the texts are gathered here
    // by hand.
    QStringList texts;
    for (const auto& t : r.document.pages.front().texts)
        texts.append(t.text);
    QVERIFY(texts.contains(QStringLiteral("Výplatní listina")));
    QVERIFY(texts.contains(QStringLiteral("Příjmení a jméno")));
    QVERIFY(texts.contains(QStringLiteral("Celkem za podnik")));
    // A group opens with its first row, so without rows there is no group footer, while the
    // summary is still printed and its sum reads zero.
    QVERIFY(!texts.contains(QStringLiteral("Součet střediska")));
    QVERIFY(texts.contains(QStringLiteral("0,00 Kč")));
}

void TstReportEngine::missing_column_is_reported_data()
{
    QTest::addColumn<QByteArray>("bands");
    QTest::addColumn<QString>("expected");

    QTest::newRow("column in the detail")
        << QByteArray("<detail height=\"5\"><column name=\"rodne_cislo\" width=\"5\" "
                      "height=\"5\"/></detail>")
        << QStringLiteral("sloupec „rodne_cislo“, který výsledná sada „c_vyplaty“ nemá");
    // This group has no header or footer that would print the column. The column is needed to
    // detect the breaks, so its absence is still an error.
    QTest::newRow("group column") << QByteArray("<group column=\"useky\"/><detail height=\"5\"/>")
                                  << QStringLiteral("sloupec „useky“");
    QTest::newRow("summed column")
        << QByteArray("<detail height=\"5\"/><summary height=\"5\"><sum column=\"cista\" "
                      "width=\"5\" height=\"5\"/></summary>")
        << QStringLiteral("sloupec „cista“");
    QTest::newRow("sum of a text column")
        << QByteArray("<detail height=\"5\"/><summary height=\"5\"><sum column=\"prijmeni\" "
                      "width=\"5\" height=\"5\"/></summary>")
        << QStringLiteral("není číselný");
    // The test hands over no variables, so any variable element in a layout leads to this message.
    QTest::newRow("variable not handed over") << QByteArray(
        "<detail height=\"5\"><variable name=\"datum1\" width=\"5\" "
        "height=\"5\"/></detail>") << QStringLiteral("hodnotu „datum1“, kterou tisk nepředal");
    QTest::newRow("date format over an amount") << QByteArray(
        "<detail height=\"5\"><column name=\"hruba\" format=\"date\" width=\"5\" "
        "height=\"5\"/></detail>") << QStringLiteral("není datum");
}

void TstReportEngine::missing_column_is_reported()
{
    QFETCH(QByteArray, bands);
    QFETCH(QString, expected);
    const LayoutLoad load = parse_layout(minimal_layout(bands), QStringLiteral("tchybi.frx"));
    // The layout itself is valid, because the loader does not know the data. These errors can
    // appear only in render, where layout and data meet.
    QVERIFY2(load.ok(), qPrintable(load.error));
    const RenderResult r = render(*load.layout, kiv::test::sample_data());
    QCOMPARE(r.status, RenderStatus::failed);
    QVERIFY2(r.message.contains(expected), qPrintable(r.message));
    // The file name given to parse_layout stays with the layout, which lets render name it in a
    // message although it receives no file name itself.
    QVERIFY(r.message.contains(QStringLiteral("tchybi.frx")));
    // A failed render hands back no pages at all, unlike a stopped one, which keeps the pages
    // already done.
    QVERIFY(r.document.pages.isEmpty());
}

void TstReportEngine::stop_ends_after_the_current_page()
{
    Progress progress;
    QList<int> percents;
    progress.on_percent = [&](int p) { percents.append(p); };
    // A stop is requested as soon as the first percentage has been reported. Both callbacks share
    // the local list by reference, which holds because render finishes before the list goes out of
    // scope.
    progress.stop_requested = [&] { return !percents.isEmpty(); };
    const RenderResult r = render(
        sample_layout(), kiv::test::long_data(200, 50), kiv::test::sample_variables(), progress);
    QCOMPARE(r.status, RenderStatus::stopped);
    QCOMPARE(r.document.pages.size(), 1);
    // The page that was done is complete, footer included.
    QVERIFY(texts(r.document.pages[0]).contains(QStringLiteral("Za stránku:")));
    // The first report comes after one page of several, so the value must lie strictly between 0
    // and 100.
    QVERIFY(percents.first() > 0 && percents.first() < 100);
}

// This main creates a QCoreApplication and no graphical one, so the tests run without a display,
// and the engine code they call must not come to depend on a GUI application. The include below
// supplies the meta-object code that a Q_OBJECT class defined in a .cpp file needs.
QTEST_GUILESS_MAIN(TstReportEngine)
#include "tst_report_engine.moc"
