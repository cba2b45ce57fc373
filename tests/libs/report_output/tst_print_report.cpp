// The one call of every print: an empty result set is told and nothing is asked; paper only
// previews the layout (the user's copy while there is one); paper or a file asks `dotaz` and
// then previews or opens the export dialog with the default name; a layout that does not fit
// the rows is told, and nothing is printed.
#include "platform/db/result_set.h"
#include "libs/report_output/dotaz.h"
#include "libs/report_output/export_form.h"
#include "libs/report_output/print_report.h"
#include "tests/libs/report_output/report_output_fixture.h"

#include <QtTest>

using namespace kiv;
using report_output::PrintOutcome;
using report_output::ReportOffer;
using common::MessageAnswer;
using common::MessageIcon;

// Both enums travel through QFETCH and QTEST, which keep column values in a QVariant, so each
// needs a metatype. The macro must stand at global scope with the fully qualified name, so it
// cannot move into the anonymous namespace below.
Q_DECLARE_METATYPE(kiv::report_output::ReportOffer)
Q_DECLARE_METATYPE(kiv::report_output::PrintOutcome)

namespace {

const QString layout = QStringLiteral("tvyplaty");

// The summary text marks this layout: finding "Kopie uživatele" among the printed texts proves
// that the user's copy was used. Its column has to be one the sample rows carry, because a layout
// naming a column they lack makes the print fail.
const QByteArray user_copy_layout
    = "<report><detail height=\"5\"><column name=\"prijmeni\" width=\"60\" "
      "height=\"5\"/></detail><summary height=\"5\"><text width=\"60\" "
      "height=\"5\">Kopie uživatele</text></summary></report>";

// Built from the same sample the printing tests use, so the lack of rows is what makes the
// difference in the outcome.
report::MemoryDataSource empty_data()
{
    auto data = kiv::test::sample_data();
    data.clear_rows();
    return data;
}

// The cast is unchecked, so this handler may only meet a `dotaz`. Tests that expect the question
// compare `answered` with that name afterwards.
void click_tisk(QWidget* dialog)
{
    static_cast<report_output::dotaz*>(dialog)->Command1->click();
}

// Also serves as a trap where no question is expected: a wrongly opened `dotaz` would be answered
// with the file choice, and the export dialog that follows would show up in open_export_dialog().
void click_tisk_do_souboru(QWidget* dialog)
{
    static_cast<report_output::dotaz*>(dialog)->Command2->click();
}

} // namespace

// Qt Test feeds each `_data` slot to the slot of the same name without the suffix. Every test
// builds its own Installation, so layouts, queued answers and recorded documents do not carry over
// from one test or data row to the next.
class TstPrintReport : public QObject
{
    Q_OBJECT

private slots:
    void empty_result_set_tells_and_asks_nothing_data();
    void empty_result_set_tells_and_asks_nothing();
    void paper_only_previews_the_layout_data();
    void paper_only_previews_the_layout();
    void tisk_previews_and_opens_no_export();
    void tisk_do_souboru_opens_the_export_with_the_default_name();
    void closing_dotaz_opens_the_export_too();
    void user_copy_is_used_until_deleted();
    void user_copy_may_have_its_own_output_name();
    void layout_that_does_not_fit_is_told_and_nothing_printed_data();
    void layout_that_does_not_fit_is_told_and_nothing_printed();
    void result_set_of_the_database_layer_prints();
    void caller_values_reach_the_layout_over_the_frame_values();
};

void TstPrintReport::empty_result_set_tells_and_asks_nothing_data()
{
    QTest::addColumn<ReportOffer>("offer");
    // Picks the kind of source handed to print_report: a db::ResultSet passed directly or the
    // in-memory data source. Both must be recognised as empty.
    QTest::addColumn<bool>("database_result_set");
    QTest::newRow("paper only") << ReportOffer::paper_only << false;
    QTest::newRow("paper or file") << ReportOffer::paper_or_file << false;
    QTest::newRow("paper or file, database result set") << ReportOffer::paper_or_file << true;
}

void TstPrintReport::empty_result_set_tells_and_asks_nothing()
{
    QFETCH(ReportOffer, offer);
    QFETCH(bool, database_result_set);
    fixture::Installation fx;
    // The reply has to be queued before print_report runs, because the box is raised and answered
    // inside that call.
    fx.port.answer(MessageAnswer::ok);
    // Should the question open after all, this answers it instead of hanging the test.
    fixture::AnswerNextDialog answer(click_tisk_do_souboru);
    PrintOutcome outcome;
    if (database_result_set) {
        // One field is declared but no row is appended, so the set has a structure and still
        // counts as empty.
        const db::ResultSet rs(QStringLiteral("c_prazdna"),
            { db::Field { QStringLiteral("prijmeni"), db::FieldType::text, 20 } });
        outcome = report_output::print_report({}, rs, layout, QStringLiteral("Soc_MO"), offer);
    } else {
        outcome = report_output::print_report(
            {}, empty_data(), layout, QStringLiteral("Soc_MO"), offer);
    }
    QCOMPARE(outcome, PrintOutcome::nothing_to_print);
    // Counts events of every kind, so a wait text or a beep beside the one box would fail here
    // too.
    QCOMPARE(fx.port.events().size(), size_t(1));
    const common::MessageRequest told = fx.port.boxes().front();
    QCOMPARE(told.text, QStringLiteral("Není co tisknout"));
    QCOMPARE(told.title, QStringLiteral("Hlášení"));
    QCOMPARE(told.icon, MessageIcon::information);
    // Delivers what is still queued, so a question opened late has had its turn before `answered`
    // is expected to be empty.
    QCoreApplication::processEvents();
    QVERIFY(answer.answered.isEmpty());
    QVERIFY(fx.printed.isEmpty());
    QVERIFY(!fixture::open_export_dialog());
    QVERIFY(fx.written_files().isEmpty());
    fixture::expect_all_answered(fx.port);
}

void TstPrintReport::paper_only_previews_the_layout_data()
{
    // The user's decision in the preview alone separates the two outcomes: true gives `printed`,
    // false gives `not_printed`.
    QTest::addColumn<bool>("user_prints");
    QTest::addColumn<PrintOutcome>("outcome");
    QTest::newRow("printed from the preview") << true << PrintOutcome::printed;
    QTest::newRow("preview closed") << false << PrintOutcome::not_printed;
}

void TstPrintReport::paper_only_previews_the_layout()
{
    QFETCH(bool, user_prints);
    fixture::Installation fx;
    // Must be set before the call, since the fixture uses it to answer the preview that
    // print_report opens.
    fx.print_answer = user_prints;
    fixture::AnswerNextDialog answer(click_tisk_do_souboru);
    const PrintOutcome outcome = report_output::print_report(
        {}, kiv::test::sample_data(), layout, QString(), ReportOffer::paper_only);
    QTEST(outcome, "outcome");
    QCoreApplication::processEvents();
    QVERIFY(answer.answered.isEmpty());
    // The document is recorded in both data rows, also when the preview is closed without
    // printing. `printed` therefore counts layouts that reached the preview, not sheets that left
    // the printer.
    QCOMPARE(fx.printed.size(), 1);
    const QStringList shown = fixture::document_texts(fx.printed.front());
    for (const QString& expected : kiv::test::sample_expected_texts())
        QVERIFY2(shown.contains(expected), qPrintable(expected));
    QVERIFY(fx.port.events().empty());
    QVERIFY(!fixture::open_export_dialog());
}

void TstPrintReport::tisk_previews_and_opens_no_export()
{
    fixture::Installation fx;
    fixture::AnswerNextDialog answer(click_tisk);
    const PrintOutcome outcome = report_output::print_report(
        {}, kiv::test::sample_data(), layout, QStringLiteral("Soc_MO"), ReportOffer::paper_or_file);
    QCOMPARE(answer.answered, QStringLiteral("dotaz"));
    // `print_answer` is not set in this test, so the outcome rests on the fixture's default of a
    // user who prints.
    QCOMPARE(outcome, PrintOutcome::printed);
    QCOMPARE(fx.printed.size(), 1);
    QVERIFY(fixture::document_texts(fx.printed.front()).contains(QStringLiteral("Žák Lukáš")));
    QVERIFY(!fixture::open_export_dialog());
    QVERIFY(fx.port.events().empty());
}

void TstPrintReport::tisk_do_souboru_opens_the_export_with_the_default_name()
{
    fixture::Installation fx;
    fixture::AnswerNextDialog answer(click_tisk_do_souboru);
    const PrintOutcome outcome = report_output::print_report({}, kiv::test::sample_data(), layout,
        QStringLiteral("Uhrn_prijmu"), ReportOffer::paper_or_file);
    QCOMPARE(answer.answered, QStringLiteral("dotaz"));
    QCOMPARE(outcome, PrintOutcome::export_opened);
    QVERIFY(fx.printed.isEmpty());
    report_output::export_form* dialog = fixture::open_export_dialog();
    QVERIFY(dialog);
    // The name passed to print_report arrives unchanged in the name box; folder and extension are
    // added only when the file is written.
    QCOMPARE(dialog->Text1->text(), QStringLiteral("Uhrn_prijmu"));
    QCOMPARE(dialog->logic().e_report(), QStringLiteral("tvyplaty.frx"));
    // The dialog holds the five sample rows itself, ready for an export that starts long after
    // print_report has returned.
    QCOMPARE(dialog->logic().snapshot().row_count(), 5);
    // Nothing is written until the user presses "OK".
    QVERIFY(fx.written_files().isEmpty());
    // No format is picked, so the preselected first one applies and "Uhrn_prijmu" becomes
    // DNXW_DOC/Uhrn_prijmu.doc.
    dialog->Command1->click();
    QCOMPARE(fx.written_files(), QStringList { QStringLiteral("DNXW_DOC/Uhrn_prijmu.doc") });
    QVERIFY(fx.port.events().empty());
}

void TstPrintReport::closing_dotaz_opens_the_export_too()
{
    fixture::Installation fx;
    // Neither button is pressed. Closing the question does not cancel the print: it counts as the
    // file choice, because only "Tisk" turns the answer of `dotaz` to true.
    fixture::AnswerNextDialog answer([](QWidget* dialog) { dialog->close(); });
    const PrintOutcome outcome = report_output::print_report(
        {}, kiv::test::sample_data(), layout, QStringLiteral("Soc_MO"), ReportOffer::paper_or_file);
    QCOMPARE(answer.answered, QStringLiteral("dotaz"));
    QCOMPARE(outcome, PrintOutcome::export_opened);
    QVERIFY(fixture::open_export_dialog());
    QVERIFY(fx.printed.isEmpty());
}

void TstPrintReport::user_copy_is_used_until_deleted()
{
    fixture::Installation fx;
    // The user's copy is found by its name, the layout name with a "w" in front: tvyplaty becomes
    // wtvyplaty.frx.
    fx.write_layout(QStringLiteral("wtvyplaty.frx"), user_copy_layout);
    auto data = kiv::test::sample_data();

    QCOMPARE(report_output::print_report({}, data, layout, QString(), ReportOffer::paper_only),
        PrintOutcome::printed);
    QVERIFY(fixture::document_texts(fx.printed.last()).contains(QStringLiteral("Kopie uživatele")));
    report_output::export_form* dialog
        = report_output::open_export({}, data, layout, QStringLiteral("Soc_MO"));
    QCOMPARE(dialog->logic().e_report(), QStringLiteral("wtvyplaty.frx"));
    // STORNO closes this export dialog, so the one opened after the deletion starts afresh and
    // resolves the layout again.
    dialog->Command2->click();

    // The copy is looked up anew at each print and each opened export, so removing the file is
    // enough to bring the stock layout back, with nothing to reset in between.
    QVERIFY(QFile::remove(QDir(fx.reports()).filePath(QStringLiteral("wtvyplaty.frx"))));
    QCOMPARE(report_output::print_report({}, data, layout, QString(), ReportOffer::paper_only),
        PrintOutcome::printed);
    const QStringList shown = fixture::document_texts(fx.printed.last());
    QVERIFY(!shown.contains(QStringLiteral("Kopie uživatele")));
    QVERIFY(shown.contains(QStringLiteral("Výplatní listina")));
    dialog = report_output::open_export({}, data, layout, QStringLiteral("Soc_MO"));
    QCOMPARE(dialog->logic().e_report(), QStringLiteral("tvyplaty.frx"));
}

void TstPrintReport::user_copy_may_have_its_own_output_name()
{
    fixture::Installation fx;
    auto data = kiv::test::sample_data();
    report_output::PrintContext ctx;
    // This name replaces the passed one only while a user copy exists. The same call gives
    // "Soc_MO" before the copy is written and "Soc_MO_w" after it.
    ctx.user_copy_output_name = QStringLiteral("Soc_MO_w");
    report_output::export_form* dialog
        = report_output::open_export(ctx, data, layout, QStringLiteral("Soc_MO"));
    QCOMPARE(dialog->Text1->text(), QStringLiteral("Soc_MO"));
    dialog->Command2->click();

    // Upper case on purpose: the copy must be found whatever the case of its file name, also on a
    // file system that tells cases apart, and e_report() then gives the name as it stands on disk.
    fx.write_layout(QStringLiteral("WTVYPLATY.FRX"), user_copy_layout);
    dialog = report_output::open_export(ctx, data, layout, QStringLiteral("Soc_MO"));
    QCOMPARE(dialog->Text1->text(), QStringLiteral("Soc_MO_w"));
    QCOMPARE(dialog->logic().e_report(), QStringLiteral("WTVYPLATY.FRX"));
}

void TstPrintReport::layout_that_does_not_fit_is_told_and_nothing_printed_data()
{
    QTest::addColumn<QString>("name");
    // An empty text means that no layout file is written at all, which is how the second row gets
    // its layout that cannot be found.
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("column the result set lacks")
        << QStringLiteral("tchyba")
        << QByteArray("<report><detail height=\"5\"><column name=\"cista_mzda\" width=\"9\" "
                      "height=\"5\"/></detail></report>")
        << QStringLiteral("sloupec „cista_mzda“");
    QTest::newRow("missing layout")
        << QStringLiteral("tneni") << QByteArray() << QStringLiteral("nebyla nalezena");
}

void TstPrintReport::layout_that_does_not_fit_is_told_and_nothing_printed()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, text);
    QFETCH(QString, expected);
    fixture::Installation fx;
    if (!text.isEmpty())
        fx.write_layout(name + QStringLiteral(".frx"), text);
    fx.port.answer(MessageAnswer::ok);
    // Should the question come up before the failure, it is answered with paper, so the failure is
    // met on the way to the preview and not in the export dialog.
    fixture::AnswerNextDialog answer(click_tisk);
    const PrintOutcome outcome = report_output::print_report(
        {}, kiv::test::sample_data(), name, QStringLiteral("Soc_MO"), ReportOffer::paper_or_file);
    QCOMPARE(outcome, PrintOutcome::failed);
    QCOMPARE(fx.port.boxes().size(), size_t(1));
    const common::MessageRequest told = fx.port.boxes().front();
    // Only the telling part of the message is compared, the column name or the "not found"
    // wording. The full text is printed when the comparison fails.
    QVERIFY2(told.text.contains(expected), qPrintable(told.text));
    QCOMPARE(told.icon, MessageIcon::stop);
    QCOMPARE(told.title, QStringLiteral("Hlášení"));
    QVERIFY(fx.printed.isEmpty());
    fixture::expect_all_answered(fx.port);
}

void TstPrintReport::result_set_of_the_database_layer_prints()
{
    fixture::Installation fx;
    // append_row takes its values by position, so the rows below must keep this order of fields:
    // strd, cprac, prijmeni, nastup, hruba.
    db::ResultSet rs(QStringLiteral("c_vyplaty"),
        { db::Field { QStringLiteral("strd"), db::FieldType::text, 5 },
            db::Field { QStringLiteral("cprac"), db::FieldType::integer },
            db::Field { QStringLiteral("prijmeni"), db::FieldType::text, 30 },
            db::Field { QStringLiteral("nastup"), db::FieldType::date },
            db::Field { QStringLiteral("hruba"), db::FieldType::number, 10, 2 } });
    rs.append_row({ db::Value(u"001"), db::Value(1), db::Value(u"Čermák Jiří"),
        db::Value(QDate(2019, 3, 1)), db::Value(*decimal::Decimal::parse(u"25000.50")) });
    // The null date must not stop the print. The amount of 0.01 shows that the total is exact:
    // 25000.50 + 0.01 is expected as "25000,51 Kč", with a decimal comma.
    rs.append_row({ db::Value(u"001"), db::Value(2), db::Value(u"Šťastná Žofie"),
        db::Value(QDate()), db::Value(*decimal::Decimal::parse(u"0.01")) });
    QCOMPARE(report_output::print_report({}, rs, layout, QString(), ReportOffer::paper_only),
        PrintOutcome::printed);
    const QStringList shown = fixture::document_texts(fx.printed.front());
    QVERIFY(shown.contains(QStringLiteral("Čermák Jiří")));
    QVERIFY(shown.contains(QStringLiteral("0,01 Kč")));
    QVERIFY(shown.contains(QStringLiteral("25000,51 Kč")));
    QVERIFY(fx.port.events().empty());
}

void TstPrintReport::caller_values_reach_the_layout_over_the_frame_values()
{
    fixture::Installation fx;
    auto data = kiv::test::sample_data();
    // First print without caller values, to prove that the employer's name comes from the frame;
    // otherwise its absence after the second print would prove nothing.
    QCOMPARE(report_output::print_report({}, data, layout, QString(), ReportOffer::paper_only),
        PrintOutcome::printed);
    QVERIFY(fixture::document_texts(fx.printed.last())
                .contains(QStringLiteral("Stavby Úžlabina s.r.o.")));
    report_output::PrintContext ctx;
    // The key is the variable name the layout refers to. A caller's value under the same name
    // takes precedence over the frame's, for the print that is given this context.
    ctx.variables.insert(QStringLiteral("gloprmajitel"), QStringLiteral("Pobočka Čáslav"));
    QCOMPARE(report_output::print_report(ctx, data, layout, QString(), ReportOffer::paper_only),
        PrintOutcome::printed);
    const QStringList shown = fixture::document_texts(fx.printed.last());
    QVERIFY(shown.contains(QStringLiteral("Pobočka Čáslav")));
    QVERIFY(!shown.contains(QStringLiteral("Stavby Úžlabina s.r.o.")));
}

// Supplies main() with the application object the dialogs need. The .moc include after it is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TstPrintReport)
#include "tst_print_report.moc"
