// The input box, the settings file, the progress text, the environment settings with RSET, and
// the incremental search of a grid.
#include "libs/environment_settings.h"
#include "libs/grid.h"
#include "libs/ini_file.h"
#include "libs/input_box.h"
#include "libs/library_classes.h"
#include "tests/libs/form_fixture.h"

#include <QFile>
#include <QMainWindow>
#include <QStatusBar>
#include <QtTest>

using namespace kiv;
using decimal::Decimal;

// Checks small library helpers one at a time: the input box, the ini file, the progress text, the
// environment settings and the grid's incremental search. Input boxes and messages go to a
// scripted port that is given its answers before the call, and the search reads a clock that the
// test moves itself. Several helpers finish their work in the destructor: CINIFILE writes its
// file, PROGRESSMSG gives back the status bar and RSET the setting. Their tests therefore put the
// object in an inner block and look at the outcome after it. Tables of rows in the *_data methods
// feed the test methods of the same name.
class TestLibraryClasses : public QObject
{
    Q_OBJECT

private slots:
    void input_box_data();
    void input_box();
    void input_box_arguments();
    void input_box_bad_number();
    void ini_write_formats_data();
    void ini_write_formats();
    void ini_file_layout();
    void ini_file_refuses_what_code_page_1250_cannot_hold_data();
    void ini_file_refuses_what_code_page_1250_cannot_hold();
    void ini_read();
    void ini_missing_file_is_created_at_the_end();
    void progress_text_data();
    void progress_text();
    void progress_puts_the_status_bar_back();
    void rset_puts_the_setting_back();
    void environment_without_shared_settings();
    void incremental_search();
};

// The type of the default value decides the type of the result, and "shown" is the text the box
// opens with. A number default gives a Decimal, a date a date and a text a text.
void TestLibraryClasses::input_box_data()
{
    QTest::addColumn<QVariant>("default_value");
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QVariant>("expected");
    QTest::addColumn<QString>("shown");
    // Even the plain integer 0 as default comes back as a Decimal, so the expected zero is one
    // too.
    const QVariant zero = QVariant::fromValue(Decimal());
    QTest::newRow("0, OK untouched") << QVariant(0) << false << "0" << zero << "0";
    QTest::newRow("0, cancel") << QVariant(0) << true << "" << zero << "0";
    QTest::newRow("0, 1250 typed")
        << QVariant(0) << false << "1250" << QVariant::fromValue(Decimal(1250)) << "0";
    QTest::newRow("amount with a comma")
        << QVariant::fromValue(Decimal()) << false << "12,5"
        << QVariant::fromValue(Decimal::from_scaled(125, 1)) << "0";
    // Cancel does not give the default back: the result is an empty value of the default's type,
    // here an invalid date.
    QTest::newRow("date, cancel") << QVariant(QDate(2024, 1, 31)) << true << "" << QVariant(QDate())
                                  << "31.01.2024";
    QTest::newRow("date typed") << QVariant(QDate(2024, 1, 31)) << false << "5.3.2024"
                                << QVariant(QDate(2024, 3, 5)) << "31.01.2024";
    // Leading blanks belong to the answer; the trailing ones are cut off.
    QTest::newRow("text, trailing blanks dropped")
        << QVariant(QStringLiteral("abc")) << false << "  xyz   "
        << QVariant(QStringLiteral("  xyz")) << "abc";
    QTest::newRow("text, cancel") << QVariant(QStringLiteral("abc")) << true << ""
                                  << QVariant(QString()) << "abc";
    // A logical default is not shown in the box, and the answer comes back as the text typed.
    QTest::newRow("logical default gives a text")
        << QVariant(true) << false << "ano" << QVariant(QStringLiteral("ano")) << "";
}

void TestLibraryClasses::input_box()
{
    QFETCH(QVariant, default_value);
    QFETCH(bool, cancel);
    QFETCH(QString, typed);
    QFETCH(QVariant, expected);
    QFETCH(QString, shown);
    testing::ScriptedMessagePort port;
    // The port is told what to do before the box is asked for, because RBINPUTBOX returns only
    // after the answer.
    if (cancel)
        port.cancel_input();
    else
        port.type(typed);
    const QVariant result
        = libs::RBINPUTBOX(port, QStringLiteral("Obrat"), QStringLiteral("Zadání"), default_value);
    // The type is compared before the value, since callers depend on it: a cancelled number box
    // must still hand back a Decimal.
    QCOMPARE(result.metaType(), expected.metaType());
    if (expected.metaType() == QMetaType::fromType<Decimal>())
        QCOMPARE(result.value<Decimal>(), expected.value<Decimal>());
    else
        QCOMPARE(result, expected);
    QCOMPARE(port.inputs().at(0).default_text, shown);
    QCOMPARE(port.unexpected(), QStringList());
}

void TestLibraryClasses::input_box_arguments()
{
    testing::ScriptedMessagePort port;
    // Queues two empty answers, one for each of the two calls below.
    port.type(QString()).type(QString());
    // A prompt that is not a text, here 5, and a missing title are replaced by the standard texts
    // checked below.
    libs::RBINPUTBOX(port, QVariant(5), QVariant(), QVariant(0));
    // Prompt and title lose their outer blanks. The text in the last argument turns on masking,
    // which the call above leaves off by not passing it.
    libs::RBINPUTBOX(port, QStringLiteral("  Heslo "), QStringLiteral(" Přihlášení "),
        QStringLiteral(""), 10, 20, QVariant(), QVariant(), QStringLiteral("**"));
    const auto asked = port.inputs();
    QCOMPARE(asked[0].prompt, QStringLiteral("Enter the value"));
    QCOMPARE(asked[0].title, QStringLiteral("Input Box"));
    QVERIFY(!asked[0].masked);
    QCOMPARE(asked[1].prompt, QStringLiteral("Heslo"));
    QCOMPARE(asked[1].title, QStringLiteral("Přihlášení"));
    QVERIFY(asked[1].masked);
    QCOMPARE(asked[0].cancel_caption, QStringLiteral("Cancel"));
}

void TestLibraryClasses::input_box_bad_number()
{
    testing::ScriptedMessagePort port;
    port.type(QStringLiteral("12x")).answer(common::MessageAnswer::ok);
    const QVariant result
        = libs::RBINPUTBOX(port, QStringLiteral("Sazba"), QStringLiteral("Daň"), 0);
    // One stray letter spoils the whole answer: "12x" gives 0, not 12. READNUMBER of the ini file
    // is more lenient and takes the number at the start of the text.
    QCOMPARE(result.value<Decimal>(), Decimal());
    QCOMPARE(port.boxes().at(0).text, QStringLiteral("Zadaná hodnota není číslo."));
    QCOMPARE(port.unexpected(), QStringList());
}

// The column "kind" is an index into the list of values in ini_write_formats(), so both lists must
// keep the same order.
void TestLibraryClasses::ini_write_formats_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("expected");
    // A number with a fraction is written with four decimals and a point, so 2.5 becomes 2.5000; a
    // whole number such as 3 gets neither.
    QTest::newRow("2.5") << 0 << "2.5000";
    QTest::newRow("-2.5") << 1 << "-2.5000";
    QTest::newRow("3") << 2 << "3";
    QTest::newRow("true") << 3 << "1";
    QTest::newRow("false") << 4 << "0";
    QTest::newRow("date") << 5 << "^2024-03-05";
    QTest::newRow("date and time") << 6 << "^2024-03-05 14:05:09";
    QTest::newRow("text trimmed") << 7 << "Novák";
}

void TestLibraryClasses::ini_write_formats()
{
    QFETCH(int, kind);
    QFETCH(QString, expected);
    // The list mixes types on purpose, because the type of the element picks the format: true
    // gives 1 while Decimal(3) gives 3.
    const QList<libs::CINIFILE::Value> values {
        Decimal::from_scaled(25, 1),
        Decimal::from_scaled(-25, 1),
        Decimal(3),
        true,
        false,
        QDate(2024, 3, 5),
        QDateTime(QDate(2024, 3, 5), QTime(14, 5, 9)),
        QStringLiteral("  Novák "),
    };
    libs::CINIFILE ini;
    QVERIFY(ini.WRITEVALUE(QStringLiteral("Hodnoty"), QStringLiteral("klic"), values[kind]));
    // Read back as a string, the value shows the exact text it was turned into.
    QCOMPARE(ini.READSTRING(QStringLiteral("Hodnoty"), QStringLiteral("klic")), expected);
    QVERIFY(ini.changed());
}

void TestLibraryClasses::ini_file_layout()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("nastaveni.ini"));
    {
        libs::CINIFILE ini;
        QVERIFY(ini.WRITEVALUE(QStringLiteral("Tisk"), QStringLiteral("Kopie"), Decimal(2)));
        // The section may be given with its brackets; the file still has them once, as [Cesty].
        QVERIFY(ini.WRITEVALUE(
            QStringLiteral("[Cesty]"), QStringLiteral("Data"), QStringLiteral("c:\\mzdy")));
        // Section names ignore case, so this key joins the section [Tisk], which keeps its first
        // spelling.
        QVERIFY(ini.WRITEVALUE(
            QStringLiteral("tisk"), QStringLiteral("Tiskarna"), QStringLiteral("Laser")));
        // Key names ignore case as well: this replaces the value 2 written above, and the key
        // takes the new spelling.
        QVERIFY(ini.WRITEVALUE(QStringLiteral("Tisk"), QStringLiteral("kopie"), Decimal(3)));
        // A null is stored as the mark .NULL., which differs from an empty text.
        QVERIFY(ini.WRITEVALUE(QStringLiteral("Tisk"), QStringLiteral("Prazdne"), nullptr));
        QVERIFY(ini.SAVETOFILE(file));
        QVERIFY(!ini.changed());
    }
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // New keys go to the top of their section, so the last one written, Prazdne, stands first,
    // while kopie was replaced in place and stays at the bottom. Sections follow in the order they
    // were created, with an empty line between them and none at the end.
    QCOMPARE(f.readAll(),
        QByteArray("[Tisk]\r\nPrazdne=.NULL.\r\nTiskarna=Laser\r\nkopie=3\r\n"
                   "\r\n[Cesty]\r\nData=c:\\mzdy\r\n"));
}

// The character that does not fit sits once in the value, once in the key and once in the section
// name, because all three end up in the file.
void TestLibraryClasses::ini_file_refuses_what_code_page_1250_cannot_hold_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::newRow("Cyrillic value") << "Tisk" << "Tiskarna" << "Принтер";
    QTest::newRow("Ñ in a key") << "Tisk" << "PEÑA" << "a";
    QTest::newRow("an emoji in a section") << QString::fromUtf8("Tisk \xF0\x9F\x98\x80") << "a"
                                           << "b";
}

void TestLibraryClasses::ini_file_refuses_what_code_page_1250_cannot_hold()
{
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    libs::CINIFILE ini;
    // Czech letters fit the code page, so this entry is accepted and shows later that a refusal
    // leaves earlier entries alone.
    QVERIFY(ini.WRITEVALUE(QStringLiteral("Tisk"), QStringLiteral("Kopie"), QStringLiteral("Říčany")));
    // The refusal comes at the write and not at the save, so the caller learns which entry was
    // turned down.
    QVERIFY(!ini.WRITEVALUE(section, key, value));
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("nastaveni.ini"));
    QVERIFY(ini.SAVETOFILE(file));
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // One byte stands for one letter. The plain "a" is written as \x61 because a hex escape runs
    // on over following hex digits, and "a" is one of them. Neither a refused key nor an empty
    // section may appear.
    QCOMPARE(f.readAll(), QByteArray("[Tisk]\r\nKopie=\xd8\xed\xe8\x61ny\r\n"));
}

void TestLibraryClasses::ini_read()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("a.ini"));
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // The first line stands before any section, and the blanks around names and values are there
    // to be cut off on reading.
    f.write(" Volny = nahore \r\n[Prvni]\r\n  Jmeno = Jan  \r\nPocet=12,5 kusu\r\nNic=.NULL.\r\n"
            "[Druha]\r\nCizi=ano\r\n");
    // Closing flushes the text to disk; without it LOADFROMFILE could find an incomplete file.
    f.close();
    libs::CINIFILE ini;
    QVERIFY(ini.LOADFROMFILE(file));
    QVERIFY(!ini.changed());
    QCOMPARE(ini.READSTRING("prvni", "JMENO"), std::optional<QString>("Jan"));
    // Cizi exists, but in the section Druha, so the lookup in Prvni falls to the default.
    QCOMPARE(ini.READSTRING("Prvni", "Cizi", "neni"), std::optional<QString>("neni"));
    // When the section does not exist, the key is looked for among the lines before the first
    // section.
    QCOMPARE(ini.READSTRING("Chybi", "Volny"), std::optional<QString>("nahore"));
    // A stored .NULL. counts as found: the result is empty and the default "x" is not used.
    QCOMPARE(ini.READSTRING("Prvni", "Nic", "x"), std::optional<QString>());
    // Reads the number at the start of the text and accepts a decimal comma, so "12,5 kusu" gives
    // 12.5.
    QCOMPARE(
        ini.READNUMBER("Prvni", "Pocet"), std::optional<Decimal>(Decimal::from_scaled(125, 1)));
    // A text without a number at its start gives 0, not an empty result.
    QCOMPARE(ini.READNUMBER("Prvni", "Jmeno"), std::optional<Decimal>(Decimal()));
    // The default is rounded to a whole number when it is used: 2.7 comes back as 3, while a
    // stored 12.5 above keeps its fraction.
    QCOMPARE(ini.READNUMBER("Prvni", "Chybi", Decimal::from_scaled(27, 1)),
        std::optional<Decimal>(Decimal(3)));
    QCOMPARE(ini.READNUMBER("Prvni", "Nic"), std::optional<Decimal>());
}

void TestLibraryClasses::ini_missing_file_is_created_at_the_end()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("novy.ini"));
    {
        // No save is called in this block. The object remembers the name from the failed load and
        // writes the file when it is destroyed at the closing brace.
        libs::CINIFILE ini;
        QVERIFY(!ini.LOADFROMFILE(file));
        // The missing file alone marks the settings as changed, before any value is written.
        QVERIFY(ini.changed());
        QVERIFY(ini.WRITEVALUE("Okno", "Sirka", Decimal(800)));
    }
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("[Okno]\r\nSirka=800\r\n"));
}

// One bar stands for one percent, and a blank precedes the percentage. That blank stays when there
// are no bars, so 0 gives " 0%".
void TestLibraryClasses::progress_text_data()
{
    QTest::addColumn<double>("fraction");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("half, no text") << 0.5 << "" << QString(50, u'|') + " 50%";
    QTest::newRow("whole") << 1.0 << "" << QString(100, u'|') + " 100%";
    // As a double 0.29 * 100 comes out slightly below 29, so this row fails if the percentage is
    // cut off instead of rounded.
    QTest::newRow("with text") << 0.29 << "Export"
                               << "Export " + QString(29, u'|') + " 29%";
    QTest::newRow("nothing yet") << 0.0 << ""
                                 << " 0%";
}

void TestLibraryClasses::progress_text()
{
    QFETCH(double, fraction);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(libs::PROGRESSMSG::text_for(fraction, text), expected);
}

void TestLibraryClasses::progress_puts_the_status_bar_back()
{
    QMainWindow window;
    // Something has to stand in the status bar first, otherwise there would be nothing to see
    // restored.
    window.statusBar()->showMessage(QStringLiteral("Připraven"));
    {
        libs::PROGRESSMSG progress(window.statusBar());
        progress.Update(0.25);
        QCOMPARE(window.statusBar()->currentMessage(), QString(25, u'|') + " 25%");
    }
    QCOMPARE(window.statusBar()->currentMessage(), QStringLiteral("Připraven"));
}

void TestLibraryClasses::rset_puts_the_setting_back()
{
    libs::EnvironmentSettings s = libs::EnvironmentSettings::own_list();
    QVERIFY(s.on(libs::setting::exact));
    {
        // Both objects change s itself and put the old values back at the end of the block, so s
        // has to outlive them.
        libs::RSET exact(s, libs::setting::exact, false);
        libs::RSET retries(s, libs::setting::reprocess, 9, true);
        QVERIFY(!s.on(libs::setting::exact));
        QCOMPARE(s.value(libs::setting::reprocess).toInt(), 9);
    }
    QVERIFY(s.on(libs::setting::exact));
    // The number that was in force before comes back, 5 after the temporary 9.
    QCOMPARE(s.value(libs::setting::reprocess).toInt(), 5);
}

void TestLibraryClasses::environment_without_shared_settings()
{
    fixture::DataSet d;
    const libs::EnvironmentSettings shared = libs::EnvironmentSettings::load();
    QVERIFY(shared.shared_applied());
    QCOMPARE(shared.value(libs::setting::currency).toString(), QStringLiteral(" Kč"));

    // The function that should supply the shared settings throws. load() catches that and returns
    // the program's own list instead of passing the error on.
    const libs::EnvironmentSettings own = libs::EnvironmentSettings::load(
        []() -> const common::DataEnvironment& { throw std::runtime_error("missing"); },
        &d.context->errors);
    QVERIFY(!own.shared_applied());
    QVERIFY(own.on(libs::setting::exact));
    QVERIFY(own.on(libs::setting::deleted));
    QCOMPARE(own.value(libs::setting::collate).toString(), QStringLiteral("czech"));
    QCOMPARE(own.value(libs::setting::date).toString(), QStringLiteral("dmy"));
    QVERIFY(own.on(libs::setting::century));
    // The currency comes from the shared settings and has no entry in the own list, so it is
    // absent here, not merely empty.
    QVERIFY(!own.has(libs::setting::currency));
    // Neither shown nor logged.
    QVERIFY(d.port.events().empty());
}

void TestLibraryClasses::incremental_search()
{
    fixture::DataSet d;
    // Three names begin with S and two of them with Skl, so the search has to take the first match
    // in name order.
    d.add_rows({ { "1", "Sklad" }, { "2", "Skladiště" }, { "3", "Správa" }, { "4", "Dílna" } });
    db::Cursor c = d.pc1().open("stred");
    c.set_order("nazev");
    libs::grd grid;
    grid.set_cursor(c, { { "nazev", "Název" }, { "cstred", "Kód" } });
    // Switches the incremental search on for this grid.
    grid.setProperty("iSearch", true);
    double now = 100.0;
    // The clock is read by reference, so changing now moves the time of the search without any
    // waiting.
    libs::GRIDTEXTBOX search(&grid, [&] { return now; });

    QVERIFY(search.KeyPress(Qt::Key_S, "s"));
    now += 0.5;
    QVERIFY(search.KeyPress(Qt::Key_K, "k"));
    // This key comes 2.4 seconds after the first but 1.9 after the last, so the pause is measured
    // from the previous key.
    now += 1.9;
    QVERIFY(search.KeyPress(Qt::Key_L, "L"));
    // The text is kept as typed, "skL", while the match ignores case and finds Sklad.
    QCOMPARE(grid.property("cHledat").toString(), QStringLiteral("skL"));
    QCOMPARE(c.text(u"nazev"), QStringLiteral("Sklad"));
    // A pause of two seconds starts a new search.
    now += 2.0;
    // The last key came at 102.4 and this one comes at 104.4: exactly two seconds already count as
    // a pause.
    QVERIFY(search.KeyPress(Qt::Key_D, "d"));
    QCOMPARE(grid.property("cHledat").toString(), QStringLiteral("d"));
    QCOMPARE(c.text(u"nazev"), QStringLiteral("Dílna"));
    // Any other key empties the search and is passed on.
    QVERIFY(!search.KeyPress(Qt::Key_Down, QString()));
    QCOMPARE(grid.property("cHledat").toString(), QString());
    // End and Home are handled by the search itself and follow the name order: Správa is last,
    // Dílna first.
    QVERIFY(search.KeyPress(Qt::Key_End, QString()));
    QCOMPARE(c.text(u"nazev"), QStringLiteral("Správa"));
    QVERIFY(search.KeyPress(Qt::Key_Home, QString()));
    QCOMPARE(c.text(u"nazev"), QStringLiteral("Dílna"));
}

QTEST_MAIN(TestLibraryClasses)
#include "tst_library_classes.moc"
