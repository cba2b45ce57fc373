// The page "Tisk" of the year closing form over the fixture company with January and February
// archived: its buttons, each print previewed, the income of the year written to a file through
// the export dialog and read back, and "Není co tisknout" once the archives are empty.
#include "closing/core/archives.h"
#include "libs/report_output/dotaz.h"
#include "tests/platform/export/export_test_util.h"
#include "tests/libs/report_output/report_output_fixture.h"
#include "tests/support/fixture_company.h"
#include "yearend/forms/ruzaverka.h"

#include <QTest>
#include <QXmlStreamReader>

using namespace kiv;

namespace {

// The form is built last, when the archives, the amounts and the report files are in place, and it
// is left on the print page for the tests.
struct TiskFixture
{
    fixture::Installation fx;
    testing::FixtureCompany company { &closing::add_archive_tables };
    std::unique_ptr<yearend::forms::ruzaverka> form;

    TiskFixture()
    {
        company.archive_months({ "012007", "022007" });
        db::Session s = company.session(QStringLiteral("SETUP"));
        // Known amounts for employee 101: 12345.60 in each archived month and 1000 in the open
        // one. The income test below counts on their sum.
        s.exec(QStringLiteral("update archpvl set cisty = ? where cprac = num(101)"),
            { db::Value(decimal::Decimal::from_text(u"12345.60")) });
        s.exec(QStringLiteral("update pvl set cisty = ? where cprac = num(101)"),
            { db::Value(decimal::Decimal(1000)) });
        // The setup session is closed before the form gets one of its own.
        s.close();
        // The report definitions truzav_1.frx to truzav_6.frx are copied to the installation's own
        // report folder, where the prints of this fixture find them.
        for (int i = 1; i <= 6; ++i) {
            const QString name = QStringLiteral("truzav_%1.frx").arg(i);
            QFile::copy(QDir(QStringLiteral(KIV_REPORTS_DIR)).filePath(name),
                QDir(fx.reports()).filePath(name));
        }
        fx.context->session = std::make_unique<db::Session>(company.session());
        form = std::make_unique<yearend::forms::ruzaverka>(*fx.context);
        form->Cmdtisk->click();
    }
    // The form works on the context's session, so it is destroyed before the session is.
    ~TiskFixture()
    {
        form.reset();
        fx.context->session.reset();
    }

    // Finds a print button by its exact caption. A caption that is not there ends the whole test
    // program through qFatal, which is why nothing is returned after the loop.
    libs::cmd* button(const QString& caption) const
    {
        for (libs::cmd* b : form->print_buttons)
            if (b->text() == caption)
                return b;
        qFatal("no button %s", qPrintable(caption));
    }
};

} // namespace

// Every test, and every row of a data table, builds a new TiskFixture, so changed amounts and
// emptied archives do not reach the next one.
class TstRuzaverkaTisk : public QObject
{
    Q_OBJECT
private slots:
    void buttons_of_the_page()
    {
        TiskFixture f;
        QCOMPARE(f.form->Pgf1->currentIndex(), 1);
        QStringList shown;
        // Each button is written as "caption|tip". The list is compared in order, so the order of
        // the buttons is checked along with the texts; the last two have a tip that differs from
        // the caption.
        for (libs::cmd* b : f.form->print_buttons) {
            QCOMPARE(b->statusTip(), b->toolTip());
            shown << b->text() + u'|' + b->toolTip();
        }
        QCOMPARE(shown,
            QStringList({ "Čistá mzda|Čistá mzda", "Rekapitulace DNP|Rekapitulace DNP",
                "Příjem za rok|Příjem za rok", "Mzdové listy|Mzdové listy",
                "ROH|Roční seznam plateb ROH", "DPP za rok|Roční seznam  za pracovní poměr DPP" }));
    }

    // `title` and `row` have to be complete texts of the document, because QStringList::contains
    // compares whole strings: the net pay has "Jan Novák" in one text, the union fees "Novák"
    // alone. "Příjem za rok" is left out here, as it goes to the export dialog and not to a
    // preview.
    void each_paper_print_is_previewed_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("row"); // a text of the rows
        QTest::newRow("net pay") << "Čistá mzda" << "Čistá mzda za rok" << "Jan Novák";
        QTest::newRow("absence recap") << "Rekapitulace DNP"
                                       << "Rekapitulace dávek nemocenského pojištění za rok"
                                       << "Svobodová";
        QTest::newRow("wage sheets") << "Mzdové listy" << "Roční mzdový list" << "Měsíční mzdy";
        QTest::newRow("union fees") << "ROH" << "Roční seznam plateb ROH" << "Novák";
        QTest::newRow("agreements") << "DPP za rok" << "Roční seznam za pracovní poměr DPP"
                                    << "Kučerová";
    }
    void each_paper_print_is_previewed()
    {
        QFETCH(QString, caption);
        QFETCH(QString, title);
        QFETCH(QString, row);
        TiskFixture f;
        f.button(caption)->click();
        fixture::expect_all_answered(f.fx.port);
        QCOMPARE(f.fx.printed.size(), 1);
        const QStringList texts = fixture::document_texts(f.fx.printed.front());
        QVERIFY(texts.contains(title));
        QVERIFY(texts.contains(QStringLiteral("Stavby Úžlabina s.r.o.")));
        // On a failure the first 1500 characters of the document are shown, enough to see what was
        // printed instead.
        QVERIFY2(texts.contains(row), qPrintable(texts.join(u'|').left(1500)));
        // A paper print ends in the preview and must not leave an export dialog open.
        QVERIFY(!fixture::open_export_dialog());
    }

    void income_of_the_year_goes_to_a_file()
    {
        TiskFixture f;
        // Has to be set up before the click, since the dialog comes up while the click is being
        // handled. The name kept in `answered` then confirms which dialog it was.
        fixture::AnswerNextDialog answer([](QWidget* dialog) {
            static_cast<report_output::dotaz*>(dialog)->Command2->click();
        });
        f.button(QStringLiteral("Příjem za rok"))->click();
        QCOMPARE(answer.answered, QStringLiteral("dotaz"));
        report_output::export_form* dialog = fixture::open_export_dialog();
        QVERIFY(dialog);
        QCOMPARE(dialog->Text1->text(), QStringLiteral("Uhrn_prijmu"));
        QCOMPARE(dialog->logic().e_report(), QStringLiteral("truzav_6.frx"));
        // The format's enum value serves as the index of its button, so the buttons must stand in
        // the order of the enum.
        dialog->Optiongroup1->buttons().at(int(exportkit::Format::ods))->click();
        dialog->Command1->click();
        // The file lands in a folder of its format and carries the name the dialog proposed;
        // nothing is previewed along with it.
        QCOMPARE(f.fx.written_files(), QStringList { QStringLiteral("dnxw_ods/Uhrn_prijmu.ods") });
        QVERIFY(f.fx.printed.isEmpty());
        // Read back with libzip and the spreadsheet's own XML, not through the export kit.
        const QString path
            = QDir(f.fx.installation.drive_c()).filePath(QStringLiteral("dnxw_ods/Uhrn_prijmu.ods"));
        const QByteArray xml = test::zip_entry(path, "content.xml");
        const QString text = test::odf_plain_text(xml);
        QVERIFY2(text.contains(QStringLiteral("Úhrn příjmů za rok")), qPrintable(text.left(1500)));
        QVERIFY(text.contains(QStringLiteral("Novák")));
        QVERIFY(text.contains(QStringLiteral("Svobodová")));
        // 101's row of the sheet: his net pay of the year (two archived months and the open
        // one) as a number cell.
        QXmlStreamReader reader(xml);
        // Both lists gather one table row: cleared at its start, filled by its cells, and judged
        // at its end. A cell's number comes before its text and the name may stand in any cell, so
        // whether the row is Novák's is known just at the end.
        QStringList texts, values;
        QStringList row_of_101;
        while (!reader.atEnd()) {
            reader.readNext();
            // name() gives the local name without the prefix, while the attributes are looked up
            // by their prefixed names.
            if (reader.isStartElement() && reader.name() == u"table-row") {
                texts.clear();
                values.clear();
            } else if (reader.isStartElement() && reader.name() == u"table-cell"
                && reader.attributes().value(QStringLiteral("office:value-type")) == u"float") {
                // The stored value is taken and not the displayed text, so the number format of
                // the sheet plays no part.
                values << reader.attributes().value(QStringLiteral("office:value")).toString();
            } else if (reader.isStartElement() && reader.name() == u"p") {
                // A cell's text may hold blanks as elements of their own (<text:s/>).
                texts << reader.readElementText(QXmlStreamReader::IncludeChildElements);
            } else if (reader.isEndElement() && reader.name() == u"table-row"
                && texts.contains(u"Novák")) {
                row_of_101 = values;
            }
        }
        QVERIFY2(!reader.hasError(), qPrintable(reader.errorString()));
        // 2 × 12345.60 + 1000 = 25691.20. It is compared as text, so the trailing zero counts.
        QVERIFY2(row_of_101.contains(u"25691.20"), qPrintable(row_of_101.join(u' ')));
        fixture::expect_all_answered(f.fx.port);
    }

    // `told` says how a print reports that it has no data: true for a message and no document,
    // false for a document without a message.
    void empty_archives_have_nothing_to_print_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("told");
        QTest::newRow("net pay") << "Čistá mzda" << true;
        QTest::newRow("union fees") << "ROH" << true;
        QTest::newRow("wage sheets: an empty preview") << "Mzdové listy" << false;
    }
    void empty_archives_have_nothing_to_print()
    {
        QFETCH(QString, caption);
        QFETCH(bool, told);
        TiskFixture f;
        db::Session s = f.company.session(QStringLiteral("SETUP"));
        // The open month's payslips in pvl are deleted as well; in the income print above they
        // count beside the archived ones.
        for (const char* t : { "archpvl", "archcpp", "archdnp", "archabs", "pvl" })
            s.exec(QStringLiteral("delete from %1").arg(QLatin1StringView(t)));
        s.close();
        // The answer is queued only for the prints that show a box, as an answer left over would
        // fail the check after the click.
        if (told)
            f.fx.port.answer(common::MessageAnswer::ok);
        f.button(caption)->click();
        fixture::expect_all_answered(f.fx.port);
        QCOMPARE(f.fx.box_texts(),
            told ? QStringList { QStringLiteral("Není co tisknout") } : QStringList());
        // The wage sheets still give one document, even with every archive empty.
        QCOMPARE(f.fx.printed.size(), told ? 0 : 1);
    }
};

QTEST_MAIN(TstRuzaverkaTisk)
#include "tst_ruzaverka_tisk.moc"
