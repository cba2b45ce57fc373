// The two notice screens over the fixture company, offscreen with scripted answers: the fill of
// one and of all, the edit (fills barred meanwhile) stored by a move and by "Uložit", the find,
// the rights, the print of the chosen notices, the employer page with its local copy of the
// block and both files, the lists and the small-scale question of the start-of-employment
// screen, the month-13 guard.
#include "platform/db/value.h"
#include "platform/os/drive_c.h"
#include "social/core/notice_files.h"
#include "social/core/reldp.h"
#include "social/forms/notice_screens.h"
#include "tests/libs/report_output/report_output_fixture.h"
#include "tests/support/fixture_company.h"
#include "tests/support/screen_room.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QStackedWidget>
#include <QTest>
#include <libxml/parser.h>
#include <libxml/tree.h>

using namespace kiv;
using common::MessageAnswer;
using social::forms::NoticeScreen;

namespace {

// The tests pass the address of this function to FixtureCompany, so the company's database is
// declared with the social tables added. The SQL helpers below read the nepo table directly.
void declare(db::ContainerDecl& kiv)
{
    social::add_social_tables(kiv);
}

// Reads one column from the database and not from the screen, so a check through it proves that a
// value was stored and not merely shown. The column name goes into the SQL text because a column
// cannot be a bound parameter, so pass a literal here; cprac is bound as a Decimal.
db::Value notice(db::Session& s, int cprac, const char* field)
{
    return s.scalar(QStringLiteral("select %1 from nepo where cprac = ?").arg(field),
        { db::Value(decimal::Decimal(cprac)) });
}

int notices(db::Session& s)
{
    return int(s.scalar(QStringLiteral("select count(*) from nepo")).integer());
}

// Puts a report layout from the source tree into the reports folder of the test installation. The
// tests that print call it before they open the screen; the others do without it.
void copy_layout(const fixture::Installation& fx, const QString& name)
{
    QFile::copy(QStringLiteral(KIV_REPORTS_DIR "/") + name + QStringLiteral(".frx"),
        QDir(fx.reports()).filePath(name + QStringLiteral(".frx")));
}

// Collects the texts of the wait messages in the order they were shown, leaving out the port's
// other events. The caller takes the last one, so at least one must have been shown.
QStringList waits(const testing::ScriptedMessagePort& port)
{
    QStringList out;
    for (const testing::PortEvent& e : port.events())
        if (e.kind == testing::PortEvent::Kind::show_wait)
            out << e.text;
    return out;
}

// Checks the script from both sides: a box nobody had scripted an answer for, and an answer left
// over because its box did not come. A failure here returns from this helper and not from the
// calling test, so it belongs at the end of a test.
void expect_all_answered(const testing::ScriptedMessagePort& port)
{
    QVERIFY2(port.unexpected().isEmpty(), qPrintable(port.unexpected().join(u'|')));
    QCOMPARE(port.unused_answers(), 0);
}

// Despite the name, the element may lie at any depth: the tree is walked depth first and the first
// element of that name with the attribute gives the value. A file that cannot be parsed gives
// "(unreadable)", and an element or attribute not found gives a null string, so either fails a
// comparison with real text.
QString root_attribute(const QString& path, const char* element, const char* attribute)
{
    // The encoded name is kept in a variable because constData points into it and must stay valid
    // while the parser opens the file.
    const QByteArray file = QFile::encodeName(path);
    xmlDocPtr doc = xmlReadFile(file.constData(), nullptr, XML_PARSE_NONET);
    if (!doc)
        return QStringLiteral("(unreadable)");
    QString out;
    // A std::function captured by reference lets the lambda call itself for the children.
    std::function<void(xmlNodePtr)> walk = [&](xmlNodePtr n) {
        // A null result means nothing found yet. As soon as a deeper call sets it, the loops on
        // the way back up stop as well, so a later element of the same name cannot replace the
        // first. An empty attribute gives an empty string that is not null, and so ends the search
        // too.
        for (; n && out.isNull(); n = xmlNextElementSibling(n)) {
            if (qstrcmp(reinterpret_cast<const char*>(n->name), element) == 0) {
                // xmlGetProp returns an allocated copy, which must be released with xmlFree.
                // Entities are already resolved in it, so an ampersand written as an entity in the
                // file compares as a plain "&".
                xmlChar* v = xmlGetProp(n, BAD_CAST attribute);
                out = QString::fromUtf8(reinterpret_cast<const char*>(v));
                xmlFree(v);
                return;
            }
            walk(xmlFirstElementChild(n));
        }
    };
    walk(xmlDocGetRootElement(doc));
    // The tree can go now, since the result is a QString with its own copy of the text.
    xmlFreeDoc(doc);
    return out;
}

} // namespace

// Each test builds its own company, installation and session, so no notice carries over from one
// test to another. Where a screen is built in the test, it lives in an inner block and is
// destroyed before the session it works on is reset. Keep that order when adding a test.
class TstNoticeScreens : public QObject
{
    Q_OBJECT

private slots:
    void sickness_notice_screen()
    {
        testing::FixtureCompany company(&declare, false);
        fixture::Installation fx;
        copy_layout(fx, QStringLiteral("tnepo"));
        fx.context->globals.gloprkiv = true;
        fx.context->session = std::make_unique<db::Session>(company.session());
        db::Session& s = *fx.context->session;
        {
            social::forms::pnemocpoj_hlaseni f(*fx.context);
            QCOMPARE(f.objectName(), QStringLiteral("pnemocpoj_hlaseni"));
            QCOMPARE(f.windowTitle(), QStringLiteral("Nemocenské pojištění-hlášení změn"));
            QString why;
            QVERIFY2(testing::fits_work_form_room(f, &why), qPrintable(why));
            QCOMPARE(f.current_cprac(), 101);
            QCOMPARE(f.master.value("cprac")->text(), QStringLiteral("101"));
            // No notice exists yet, so the boxes of the notice are empty although the employee's
            // own data above them is shown.
            QVERIFY(f.boxes.value("sur")->text().isEmpty());
            QVERIFY(f.boxes.value("sur")->isReadOnly());
            QVERIFY(!f.Cmdsave1->isEnabled());

            // "Naplnění" answered No fills nothing, Yes fills the shown employee.
            fx.port.answer(MessageAnswer::no);
            f.Cmdnapl_Click();
            QCOMPARE(notices(s), 0);
            // Answers are queued before the handler is called, because the handler asks its
            // question and runs to its end within the call.
            fx.port.answer(MessageAnswer::yes);
            f.Cmdnapl_Click();
            QCOMPARE(f.boxes.value("sur")->text(), QStringLiteral("Novák"));
            QCOMPARE(f.boxes.value("pochod")->text(), QStringLiteral("40,00"));
            QCOMPARE(fx.box_texts().first(),
                QStringLiteral("Naplnit znova položky ?\nVeškerá data u zaměstnance  budou "
                               "přepsána !"));

            // Editing bars both fills, the find and the employer page; a move stores the edit.
            f.Cmdedit_Click();
            QVERIFY(f.editing());
            QVERIFY(!f.boxes.value("dalsur")->isReadOnly());
            QVERIFY(
                !f.master.value("r_cislo")->isEnabled() || f.master.value("r_cislo")->isReadOnly());
            for (QWidget* w : std::initializer_list<QWidget*> {
                     f.Cmdnapl, f.Cmdnaplvse, f.Cmdfind1, f.Cmdexport, f.Cmdedit1 })
                QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
            QVERIFY(f.Cmdsave1->isEnabled());
            // A box takes no more than its field holds, so that nothing is cut when stored.
            f.boxes.value("pohl")->setText(QStringLiteral("MŽ"));
            // The two typed characters are cut to one by the length limit of the box at once, so
            // the clerk sees the cut before storing.
            QCOMPARE(f.boxes.value("pohl")->text(), QStringLiteral("M"));
            QCOMPARE(f.boxes.value("dalsur")->maxLength(), 60);
            // Leaving the tick box goes on to "Uložit".
            f.show();
            // QApplication::focusWidget gives null while no window of the program is active, so
            // the focus check must wait for this. The screen also stays shown for the later check
            // that a refused close leaves it visible.
            QVERIFY(QTest::qWaitForWindowActive(&f));
            f.Chkvyber->setFocus();
            // The focus is sent to another box on purpose: the check that follows passes only if
            // the screen itself redirects it to the save button.
            f.boxes.value("sur")->setFocus();
            QCOMPARE(QApplication::focusWidget(), f.Cmdsave1);
            f.boxes.value("dalsur")->setText(QStringLiteral("Starý"));
            // A date typed without leading zeros is accepted: "1.5.2007" must be stored as 1 May
            // 2007.
            f.boxes.value("oprze")->setText(QStringLiteral("1.5.2007"));
            f.Chkvyber->setChecked(true);
            // No answer is queued for the move, so storing the edit on the way to employee 102
            // must raise no question.
            f.Cmdskipplus1->click();
            QCOMPARE(f.current_cprac(), 102);
            QCOMPARE(notice(s, 101, "dalsur").text(), QStringLiteral("Starý"));
            QCOMPARE(notice(s, 101, "oprze").date(), QDate(2007, 5, 1));
            QCOMPARE(notice(s, 101, "priznak").text(), QStringLiteral("1"));
            // Employee 102 has no notice, and this save must not create one: the count of 1
            // checked before the fill of all would show the extra row.
            f.Cmdsave_Click();
            QVERIFY(!f.editing());
            QVERIFY(f.Cmdnapl->isEnabled());

            // An employee without a notice has nothing to edit until a fill.
            fx.port.answer(MessageAnswer::ok);
            f.Cmdedit_Click();
            QVERIFY(!f.editing());

            // A typed date that is no date keeps the edit open and stores nothing.
            f.Cmdtop1->click();
            f.Cmdedit_Click();
            // The text has the form of a date, but February has no 31st day. The stored 1 May must
            // remain in the table.
            f.boxes.value("oprze")->setText(QStringLiteral("31.02.2007"));
            fx.port.answer(MessageAnswer::ok);
            f.Cmdsave_Click();
            QVERIFY(f.editing());
            QCOMPARE(notice(s, 101, "oprze").date(), QDate(2007, 5, 1));
            // Nor does the screen close on it.
            fx.port.answer(MessageAnswer::ok);
            // Closing has to store the open edit first and meets the same bad date, so it takes a
            // second OK and the close is given up.
            f.reject();
            QVERIFY(f.isVisible());
            QVERIFY(f.editing());
            // A valid date must be put back before going on, since the find and the fills are
            // barred as long as the edit stays open.
            f.boxes.value("oprze")->setText(QStringLiteral("01.05.2007"));
            f.Cmdsave_Click();
            QVERIFY(!f.editing());

            // Find: nothing typed, unknown, found.
            fx.port.cancel_input();
            fx.port.answer(MessageAnswer::ok);
            f.Cmdfind_Click();
            fx.port.type(QStringLiteral("abc"));
            fx.port.answer(MessageAnswer::ok);
            f.Cmdfind_Click();
            // The last two boxes belong to the two failed finds: a cancelled input counts as
            // nothing to find, and "abc" is repeated in the message as typed.
            QCOMPARE(fx.box_texts().mid(fx.box_texts().size() - 2),
                QStringList({ "Není co hledat", "Pracovník s číslem: abc nenalezen" }));
            // A find that succeeds shows no box, so no answer is queued after the number.
            fx.port.type(QStringLiteral("103"));
            f.Cmdfind_Click();
            QCOMPARE(f.current_cprac(), 103);

            // Fill of all: No changes nothing; Yes fills every employee, the first one shown.
            fx.port.answer(MessageAnswer::no);
            f.Cmdnaplvse_Click();
            QCOMPARE(notices(s), 1);
            fx.port.answer(MessageAnswer::yes);
            f.Cmdnaplvse_Click();
            QCOMPARE(notices(s), 12);
            QCOMPARE(f.current_cprac(), 101);
            QCOMPARE(notice(s, 103, "pocdet").integer(), 2);
            QCOMPARE(waits(fx.port).last(), QStringLiteral("hotovo"));
            // The value typed earlier survives the fill of all, so the fill leaves this field of
            // an existing notice alone although its question speaks of all data.
            QCOMPARE(notice(s, 101, "dalsur").text(), QStringLiteral("Starý"));

            // The print of the chosen notices, with the employer block.
            fx.port.answer(MessageAnswer::ok);
            f.Cmdprint_Click();
            QCOMPARE(fx.box_texts().last(), QStringLiteral("Vytisknou se jen označené karty "));
            QCOMPARE(fx.printed.size(), 1);
            const QStringList texts = fixture::document_texts(fx.printed.first());
            QVERIFY(texts.contains(QStringLiteral("Novák")));
            // Employee 101 alone was ticked, so another employee's name must be absent. That Novák
            // is printed also shows that the tick outlasted the fill of all.
            QVERIFY(!texts.contains(QStringLiteral("Svobodová")));
            QVERIFY(texts.contains(QStringLiteral("602")));

            // The employer page: the block from the settings, the name box a local copy.
            f.Cmdexport_Click();
            QVERIFY(f.on_employer_page());
            QCOMPARE(f.block.value("ic")->text(), QStringLiteral("25123456"));
            QCOMPARE(f.block.value("okr")->text(), QStringLiteral("602"));
            QCOMPARE(f.block.value("mesto")->text(), QStringLiteral("Hradec Králové"));
            // The ampersand is chosen because it must be escaped in XML. Reading the attribute
            // back with a parser proves both that the file is well formed and that the name came
            // through whole.
            f.block.value("gloprmajitel")->setText(QStringLiteral("Jiný & spol"));
            fx.port.answer(MessageAnswer::ok);
            f.Cmdxml_Click();
            QCOMPARE(fx.box_texts().last(),
                QStringLiteral("Soubor ") + QDir::toNativeSeparators(social::nepo_file_path())
                    + QStringLiteral(" byl vytvořen"));
            QCOMPARE(root_attribute(social::nepo_file_path(), "comp", "nam"),
                QStringLiteral("Jiný & spol"));
            // The name typed on the page went into the file, yet the shared setting keeps the old
            // one: the edit is for this export alone.
            QCOMPARE(fx.context->globals.gloprmajitel, QStringLiteral("Stavby Úžlabina s.r.o."));
            QVERIFY(f.on_employer_page());
            f.Cmdzpet_Click();
            QVERIFY(!f.on_employer_page());
        }
        // Checked after the block has closed, so a box raised while the screen is being destroyed
        // would count too.
        expect_all_answered(fx.port);

        // Without the right: browse, find and print only.
        fx.context->globals.gloprkiv = false;
        {
            // A second screen is built after the right has been taken away, over the same session
            // and the notices already filled.
            social::forms::pnemocpoj_hlaseni f(*fx.context);
            for (QWidget* w : std::initializer_list<QWidget*> {
                     f.Cmdedit1, f.Cmdnapl, f.Cmdnaplvse, f.Cmdexport })
                QVERIFY(!w->isEnabled());
            for (QWidget* w : std::initializer_list<QWidget*> {
                     f.Cmdfind1, f.Cmdprint1, f.Cmdskipplus1, f.Cmdclose1 })
                QVERIFY(w->isEnabled());
        }
        fx.context->session.reset();
    }

    void start_of_employment_screen()
    {
        testing::FixtureCompany company(&declare, false);
        fixture::Installation fx;
        copy_layout(fx, QStringLiteral("tonz"));
        fx.context->globals.gloprkiv = true;
        fx.context->session = std::make_unique<db::Session>(company.session());
        db::Session& s = *fx.context->session;
        {
            social::forms::onz f(*fx.context);
            QCOMPARE(f.objectName(), QStringLiteral("onz"));
            QCOMPARE(f.windowTitle(), QStringLiteral("Oznámení o nástupu do zaměstnání"));
            QString why;
            QVERIFY2(testing::fits_work_form_room(f, &why), qPrintable(why));
            // Row 0 of each list is its title and stands for no code.
            QCOMPARE(f.Cboakce->currentText(), QStringLiteral("Seznam akcí"));
            QCOMPARE(f.Cbodruhvc->currentText(), QStringLiteral("Druh činnosti"));
            QCOMPARE(f.Cbospec->currentText(), QStringLiteral("Specifikace"));

            // The fill asks the small-scale question after the fill question.
            fx.port.answer(MessageAnswer::yes);
            fx.port.answer(MessageAnswer::no);
            f.Cmdnapl_Click();
            // The whole list of boxes is compared, so both the order of the two questions and the
            // absence of a third are checked. The No to the second one becomes "N" in the box
            // below.
            QCOMPARE(fx.box_texts(),
                QStringList({ "Naplnit znova položky ?\nVeškerá data u zaměstnance  budou "
                              "přepsána !",
                    "Zaměstnání malého rozsahu ? " }));
            QCOMPARE(f.boxes.value("zmr")->text(), QStringLiteral("N"));
            QCOMPARE(f.boxes.value("posta")->text(), QStringLiteral("Hradec Králové"));

            // The lists write only while editing; "Uložit" puts them back to their titles.
            emit f.Cboakce->activated(5);
            // The pick made before "Editovat" has left the value from the fill in place.
            QCOMPARE(f.boxes.value("akce")->text(), QStringLiteral("0"));
            f.Cmdedit_Click();
            // Setting the index from code does not send activated, which Qt sends for a user's
            // choice. The test therefore emits it by hand after setting the row.
            f.Cboakce->setCurrentIndex(5);
            emit f.Cboakce->activated(5);
            f.Cbodruhvc->setCurrentIndex(7);
            emit f.Cbodruhvc->activated(7);
            f.Cbospec->setCurrentIndex(3);
            emit f.Cbospec->activated(3);
            f.Cboakce->setCurrentIndex(0);
            emit f.Cboakce->activated(0);
            // The codes are not the row numbers: row 5 gives "6", row 7 gives "A" and row 3 gives
            // "N". The title row was picked last in the first list, and the "6" from before it
            // must remain.
            QCOMPARE(f.boxes.value("akce")->text(), QStringLiteral("6"));
            QCOMPARE(f.boxes.value("druhvc")->text(), QStringLiteral("A"));
            QCOMPARE(f.boxes.value("spec")->text(), QStringLiteral("N"));
            f.Chkvyber->setChecked(true);
            f.Cmdsave_Click();
            QCOMPARE(notice(s, 101, "akce").integer(), 6);
            QCOMPARE(notice(s, 101, "druhvc").text(), QStringLiteral("A"));
            // This list was still on row 7 when the save began, so it shows that the save resets
            // it. The first list would prove nothing, as it had already been put back to row 0.
            QCOMPARE(f.Cbodruhvc->currentIndex(), 0);

            // Fill of all: one small-scale answer for every notice.
            fx.port.answer(MessageAnswer::yes);
            fx.port.answer(MessageAnswer::yes);
            // The two queued Yes answers cover the fill question and the small-scale question.
            // Asking again for each employee would meet a box without an answer.
            f.Cmdnaplvse_Click();
            QCOMPARE(
                s.scalar(QStringLiteral("select count(*) from nepo where zmr = 'A'")).integer(),
                12);
            // The code picked by the clerk is not overwritten by the fill of all.
            QCOMPARE(notice(s, 101, "akce").integer(), 6);

            // The print of the chosen notice.
            fx.port.answer(MessageAnswer::ok);
            f.Cmdprint_Click();
            QCOMPARE(fx.printed.size(), 1);
            QVERIFY(fixture::document_texts(fx.printed.first()).contains(QStringLiteral("Novák")));

            // The file numbered from "Věta číslo".
            s.exec(QStringLiteral("update nepo set priznak = '1' where cprac = num(102)"));
            f.Cmdexport_Click();
            QCOMPARE(f.Txtveta->text(), QStringLiteral("1"));
            // A number that is no sequence number writes no file.
            for (const char* typed : { "0", "x" }) {
                // One text is a number below the allowed range and the other is no number at all;
                // both get the same message.
                f.Txtveta->setText(QString::fromLatin1(typed));
                fx.port.answer(MessageAnswer::ok);
                f.Cmdxml_Click();
                QCOMPARE(
                    fx.box_texts().last(), QStringLiteral("Věta číslo musí být celé číslo od 1."));
                // This holds only before the first successful export, so the refused numbers must
                // be tried ahead of the good one.
                QVERIFY(!QFile::exists(social::onz_file_path()));
            }
            f.Txtveta->setText(QStringLiteral("5"));
            fx.port.answer(MessageAnswer::ok);
            f.Cmdxml_Click();
            QCOMPARE(fx.box_texts().last(),
                QStringLiteral("Soubor ") + QDir::toNativeSeparators(social::onz_file_path())
                    + QStringLiteral(" byl vytvořen"));
            QCOMPARE(
                root_attribute(social::onz_file_path(), "employee", "sqnr"), QStringLiteral("5"));
            // Two notices are ticked, and the helper reads the first employee element. Its number
            // is the typed 5, and its act of 6 is the code picked for employee 101, so 101 leads
            // the file.
            QCOMPARE(
                root_attribute(social::onz_file_path(), "employee", "act"), QStringLiteral("6"));
            // "Export" again keeps the number typed.
            f.Cmdzpet_Click();
            f.Cmdexport_Click();
            // The page offered 1 when first opened; opening it again must not bring that default
            // back over the typed 5.
            QCOMPARE(f.Txtveta->text(), QStringLiteral("5"));
        }
        expect_all_answered(fx.port);
        fx.context->session.reset();
    }

    // Another user's change made while the clerk edits the notice is put to the clerk: No keeps
    // the other's row, Yes stores the clerk's changed fields over it and leaves a field only the
    // other user changed as he left it.
    void edit_meets_another_users_change_data()
    {
        // The field column names what the clerk edits; the other user changes dalsur in all four
        // rows. The last two columns are the values expected in the table after the save.
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("overwrite");
        QTest::addColumn<QString>("dalsur");
        QTest::addColumn<QString>("ulice");
        // The clerk types "Nová" into ulice while the other user stores "Jiný" in dalsur. Yes
        // merges the two, so both new values stand.
        QTest::newRow("other field, Yes") << "ulice" << true << "Jiný"
                                          << "Nová";
        // No drops the clerk's edit altogether: ulice returns to "Hlavní" from the fill, even
        // though the other user had not touched it.
        QTest::newRow("other field, No") << "ulice" << false << "Jiný"
                                         << "Hlavní";
        // Both changed dalsur, so Yes lets the clerk's "Můj" replace the other user's "Jiný".
        QTest::newRow("same field, Yes") << "dalsur" << true << "Můj"
                                         << "Hlavní";
        QTest::newRow("same field, No") << "dalsur" << false << "Jiný"
                                        << "Hlavní";
    }

    void edit_meets_another_users_change()
    {
        QFETCH(QString, field);
        QFETCH(bool, overwrite);
        QFETCH(QString, dalsur);
        QFETCH(QString, ulice);
        testing::FixtureCompany company(&declare, false);
        fixture::Installation fx;
        fx.context->globals.gloprkiv = true;
        fx.context->session = std::make_unique<db::Session>(company.session());
        db::Session& s = *fx.context->session;
        {
            social::forms::pnemocpoj_hlaseni f(*fx.context);
            fx.port.answer(MessageAnswer::yes);
            f.Cmdnapl_Click();
            // A second session on the same company plays the other user's computer.
            db::Session other = company.session(QStringLiteral("PC2"));
            // A change made before "Editovat" is shown by it and is no conflict.
            other.exec(QStringLiteral("update nepo set cp = '99' where cprac = num(101)"));
            // "Editovat" must read the row afresh, since the screen still holds the values from
            // the fill. Otherwise the 99 stored just before would be missing from the box and
            // could be taken for a conflict at the save.
            f.Cmdedit_Click();
            QVERIFY(f.editing());
            QCOMPARE(f.boxes.value("cp")->text(), QStringLiteral("99"));
            f.boxes.value(field)->setText(
                field == u"ulice" ? QStringLiteral("Nová") : QStringLiteral("Můj"));
            // The change falls between the start of the edit and its save, which is what makes it
            // a conflict. Moved above "Editovat" it would simply be shown, and the queued answer
            // would be left unused.
            other.exec(QStringLiteral("update nepo set dalsur = 'Jiný' where cprac = num(101)"));
            fx.port.answer(overwrite ? MessageAnswer::yes : MessageAnswer::no);
            f.Cmdsave_Click();
            QVERIFY(!f.editing());
            QVERIFY(fx.box_texts().last().contains(
                QStringLiteral("Data byla během Vaší editace změněna jiným uživatelem")));
            QCOMPARE(notice(s, 101, "dalsur").text(), dalsur);
            QCOMPARE(notice(s, 101, "ulice").text(), ulice);
            // The box is checked as well as the table, because after either answer the screen must
            // show the row as it now stands.
            QCOMPARE(f.boxes.value("dalsur")->text(), dalsur);
            // The earlier change to a third field survives both answers, so the save does not
            // write old values back over it.
            QCOMPARE(notice(s, 101, "cp").text(), QStringLiteral("99"));
        }
        expect_all_answered(fx.port);
        fx.context->session.reset();
    }

    void month13_guard_data()
    {
        QTest::addColumn<bool>("start_of_employment");
        QTest::newRow("pnemocpoj_hlaseni") << false;
        QTest::newRow("onz") << true;
    }

    void month13_guard()
    {
        QFETCH(bool, start_of_employment);
        testing::FixtureCompany company(&declare, false);
        fixture::Installation fx;
        fx.context->session = std::make_unique<db::Session>(company.session());
        // The guard reads the current month from this settings row. The first two digits are the
        // month, so "132007" is month 13 of 2007, and the message below names 13. The row must be
        // changed before the screen is opened.
        fx.context->session->exec(
            QStringLiteral("update minfo set obsah1 = ? where trim(klic) = ?"),
            { db::Value(QStringLiteral("132007")), db::Value(QStringLiteral("VO")) });
        fx.port.answer(MessageAnswer::ok);
        // The open functions return no screen when the guard refuses, so the caller gets a null
        // pointer and nothing to delete.
        QCOMPARE(start_of_employment ? social::forms::open_onz(*fx.context)
                                     : social::forms::open_pnemocpoj_hlaseni(*fx.context),
            nullptr);
        QCOMPARE(fx.box_texts(), QStringList({ "Nelze nic provádět aktuální měsíc je :13" }));
        fx.context->session.reset();
    }
};

// The macro supplies a main with the QApplication that widgets need and runs the private slots.
// The class is declared in this source file, so its moc output has to be included after it.
QTEST_MAIN(TstNoticeScreens)
#include "tst_notice_screens.moc"
