// The posting rules editor: the save's tests as a table (the expressions parsed as the build
// parses them), a rule added through the combos, copy and delete with their questions, the
// find in text and numeric orders, closing while editing, and every change refused without
// the right.
#include "payments/core/infokiv.h"
#include "payments/core/posting_editor.h"
#include "platform/db/session.h"
#include "tests/support/fixture_company.h"
#include "tests/support/scripted_message_port.h"

#include <QTest>
#include <memory>

using kiv::db::Cursor;
using kiv::db::Value;
using kiv::decimal::Decimal;
using kiv::testing::FixtureCompany;
using kiv::testing::ScriptedMessagePort;
using Answer = kiv::common::MessageAnswer;
using namespace kiv::payments;

// QFETCH and addColumn() carry values in a QVariant, which needs these enums declared as
// metatypes. The macro has to stand outside any namespace and before the first use.
Q_DECLARE_METATYPE(kiv::payments::RuleControl)
Q_DECLARE_METATYPE(kiv::common::MessageAnswer)

namespace {

// A rule that passes every test of the save, so that a row of save_tests() changes only what it is
// about. It reads wages at grouping 1, which makes `c_nahraj1` the only level its filter may name.
PostingRule valid_rule()
{
    PostingRule r;
    r.kod = QStringLiteral("MZ");
    r.synt = QStringLiteral("521");
    r.anal = QStringLiteral("100");
    r.md = QStringLiteral("M");
    r.oznac = QStringLiteral("zmzda+osoh");
    r.u_vybert = QStringLiteral("N");
    r.druh_pom = 1;
    r.seskup = 1;
    return r;
}

// Stores a rule past the editor and its tests. Source N, category 3, grouping 1 and the text
// 'Mzdy' are the same for each rule, and the other cases rely on them when they compare display
// texts or count copies.
void add_rule(kiv::db::Session& s, const char* synt, const char* anal, int druh_pom,
    const char* md = "M", const char* oznac = "zmzda")
{
    s.exec(QStringLiteral("insert into uctop (kod, synt, anal, md, oznac, u_vybert, druh_pom, "
                          "kateg, seskup, text) values ('MZ', ?, ?, ?, ?, 'N', ?, ?, ?, 'Mzdy')"),
        { QString::fromLatin1(synt), QString::fromLatin1(anal), QString::fromLatin1(md),
            QString::fromLatin1(oznac), Value(Decimal(druh_pom)), Value(Decimal(3)),
            Value(Decimal(1)) });
}

// Lists the rules in stored order, for example "521/100 M", so a copy comes after its original. It
// asks the database and not the editor's cursor, so a change that is still only buffered does not
// appear.
QStringList stored_accounts(kiv::db::Session& s)
{
    const auto rs = s.query(QStringLiteral("select synt, anal, md from uctop order by _recno"));
    QStringList out;
    for (int i = 0; i < rs.row_count(); ++i)
        out << rs.value(i, 0).text() + u'/' + rs.value(i, 1).text() + u' ' + rs.value(i, 2).text();
    return out;
}

} // namespace

// A case opens a session, a cursor over `uctop` with table buffering and an editor on that cursor.
// The editor asks its questions through the scripted port, so answers have to be queued before the
// call that asks.
class TestPostingEditor : public QObject
{
    Q_OBJECT

    std::unique_ptr<FixtureCompany> company_;
    ScriptedMessagePort port_;

    // Checks both directions: no box appeared that the case had not prepared for, and no prepared
    // answer was left over. A failing macro returns only from this helper; the failure is
    // recorded, but the calling case runs on.
    void expect_clean()
    {
        QVERIFY2(port_.unexpected().isEmpty(), qPrintable(port_.unexpected().join(u'\n')));
        QCOMPARE(port_.unused_answers(), 0);
    }

private slots:
    void initTestCase() { company_ = std::make_unique<FixtureCompany>(nullptr, false); }
    void init()
    {
        // Answers and boxes left by a failed case would otherwise be taken for those of the next
        // one.
        port_.reset();
        auto s = company_->session();
        s.exec(QStringLiteral("delete from uctop"));
    }

    // A row names the field to change and its new value; two fields are joined by "+" and their
    // values by "|". A message ending in ": " is only the beginning, since the parser's reason
    // follows it.
    void save_tests_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("kind_text");
        QTest::addColumn<QString>("message");
        QTest::addColumn<RuleControl>("control");
        const QString none;
        // The empty field name matches nothing in save_tests(), so the rule is checked unchanged.
        QTest::newRow("valid") << ""
                               << ""
                               << "HPP doba neurčitá" << none << RuleControl::none;
        QTest::newRow("no data field") << "oznac"
                                       << " "
                                       << "x"
                                       << "Není vloženo datové pole " << RuleControl::oznac;
        QTest::newRow("no source")
            << "u_vybert"
            << ""
            << "x"
            << "Není vybrán zdroj (mzdy/trvalé srážky) " << RuleControl::u_vybert;
        // Kind 0 is a real kind, the officers, and also what a new rule holds before a choice. The
        // number can't tell these apart, so the display text decides: empty means never chosen.
        QTest::newRow("kind 0 never chosen")
            << "druh_pom"
            << "0"
            << ""
            << "Není vybrán prac.poměr(HPP,VPP,atd.) " << RuleControl::druh_pom;
        QTest::newRow("kind 0 chosen: officers") << "druh_pom"
                                                 << "0"
                                                 << "Funkcionář" << none << RuleControl::none;
        QTest::newRow("no grouping")
            << "seskup"
            << "0"
            << "x"
            << "Není vybráno seskupení dat (zaměstnanec,strd,celkem) " << RuleControl::seskup;
        QTest::newRow("no side") << "md"
                                 << ""
                                 << "x"
                                 << "Není vybrána strana (M/D)" << RuleControl::md;
        QTest::newRow("side X") << "md"
                                << "X"
                                << "x"
                                << "Není vybrána strana (M/D)" << RuleControl::md;
        // The side is accepted in lower case and with blanks around it.
        QTest::newRow("side d") << "md"
                                << " d"
                                << "x" << none << RuleControl::none;
        QTest::newRow("no synthetic account")
            << "synt"
            << ""
            << "x"
            << "Není vypsán účet,(Synt./analit.)" << RuleControl::synt;
        // Both parts of the account share one message and one control, so a missing analytic part
        // also leads to `synt`.
        QTest::newRow("no analytic account")
            << "anal"
            << " "
            << "x"
            << "Není vypsán účet,(Synt./analit.)" << RuleControl::synt;
        QTest::newRow("no journal") << "kod"
                                    << ""
                                    << "x"
                                    << "Není vypsán účetní deník )" << RuleControl::kod;
        QTest::newRow("unknown column")
            << "oznac"
            << "zmzda+osobni"
            << "x"
            << "Chybné datové pole „zmzda+osobni“: " << RuleControl::oznac;
        QTest::newRow("incomplete sum") << "oznac"
                                        << "zmzda+"
                                        << "x"
                                        << "Chybné datové pole „zmzda+“: " << RuleControl::oznac;
        // A column that exists is not enough: the filter has to be a condition, and `zmzda` alone
        // is a number.
        QTest::newRow("filter not a condition")
            << "podminka"
            << "zmzda"
            << "x"
            << "Chybný filtr pro výpočet „zmzda“: " << RuleControl::podminka;
        QTest::newRow("filter over the level") << "podminka"
                                               << "c_nahraj1.zmzda > 1000.50 and "
                                                  "str = 'S1'"
                                               << "x" << none << RuleControl::none;
        // The column exists at both levels, but the rule groups by 1, so the name of level 2 is
        // unknown to its filter.
        QTest::newRow("filter of another level")
            << "podminka"
            << "c_nahraj2.zmzda > 0"
            << "x"
            << "Chybný filtr pro výpočet „c_nahraj2.zmzda > 0“: " << RuleControl::podminka;
        // The source is changed together with the expression because it decides which columns are
        // known: `mes` belongs to the deductions, `zmzda` to the wages.
        QTest::newRow("deductions: the month's amount") << "u_vybert+oznac"
                                                        << "T|mes"
                                                        << "x" << none << RuleControl::none;
        QTest::newRow("deductions: a wage column")
            << "u_vybert+oznac"
            << "T|zmzda"
            << "x"
            << "Chybné datové pole „zmzda“: " << RuleControl::oznac;
    }
    void save_tests()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, kind_text);
        QFETCH(QString, message);
        QFETCH(RuleControl, control);
        PostingRule r = valid_rule();
        // Only the field names are split at "+". The values use "|" because a plus sign is part of
        // expressions such as "zmzda+osobni".
        const QStringList fields = field.split(u'+');
        const QStringList values = value.split(u'|');
        for (int i = 0; i < fields.size(); ++i) {
            const QString& f = fields[i];
            // value() gives an empty string when there are fewer values than fields. It returns a
            // temporary, which the reference keeps alive for the pass of the loop.
            const QString& v = values.value(i);
            if (f == u"oznac")
                r.oznac = v;
            else if (f == u"u_vybert")
                r.u_vybert = v;
            else if (f == u"druh_pom")
                r.druh_pom = v.toInt();
            else if (f == u"seskup")
                r.seskup = v.toInt();
            else if (f == u"md")
                r.md = v;
            else if (f == u"synt")
                r.synt = v;
            else if (f == u"anal")
                r.anal = v;
            else if (f == u"kod")
                r.kod = v;
            else if (f == u"podminka")
                r.podminka = v;
        }
        const SaveRefusal got = check_rule_save(r, kind_text);
        // Compared before the message, so that a refusal by another test than the one intended
        // shows up as the wrong control.
        QCOMPARE(got.control, control);
        if (message.isEmpty())
            QVERIFY2(!got.refused(), qPrintable(got.message));
        else if (message.endsWith(u": "))
            QVERIFY2(got.message.startsWith(message) && got.message.size() > message.size(),
                qPrintable(got.message)); // the parser's reason follows
        else
            QCOMPARE(got.message, message);
    }

    // A new rule through the combos: the first failing test keeps it in edit and stores
    // nothing; the grouping "Po středisku" clears the names flag at once; the save stores it.
    void a_new_rule_is_stored_only_when_it_passes()
    {
        auto s = company_->session();
        // With table buffering the changes stay in the cursor until the save, which is why the
        // refused save below can leave the table empty.
        Cursor uctop = s.open(QStringLiteral("uctop"), kiv::db::BufferMode::table);
        RuleEditor editor(uctop, port_);
        QVERIFY(editor.new_rule(true));
        QVERIFY(editor.editing());
        // No kind text yet, although the number of the kind is 0. This is what makes the save
        // refuse the rule until a kind is chosen.
        QCOMPARE(editor.texts().text_druh_pom, QString());
        QVERIFY(!editor.choose(RuleCombo::kind, 0)); // the prompt changes nothing
        QVERIFY(editor.choose(RuleCombo::source, 1));
        QVERIFY(editor.choose(RuleCombo::grouping, 1));
        QVERIFY(editor.names_enabled());
        // Allowed now, because the grouping is by employee. It is set so that the later change of
        // grouping has something to clear.
        QVERIFY(editor.set_field(QStringLiteral("jm"), Value(true)));
        QVERIFY(editor.choose(RuleCombo::category, 4));
        QCOMPARE(editor.texts().text_prac_kat, QStringLiteral("učen"));
        QVERIFY(editor.choose(RuleCombo::sign, 2));
        for (const auto& [f, v] : { std::pair { "oznac", "dpc+dpp" }, { "md", "m" },
                 { "synt", "521" }, { "anal", "200" }, { "kod", "MZ" } })
            QVERIFY(editor.set_field(QString::fromLatin1(f), QString::fromLatin1(v)));

        // The refused save shows its message in a box, which needs an answer. The successful save
        // further down gets none, so expect_clean() would report any box it opened.
        port_.answer(Answer::ok);
        QVERIFY(!editor.save(true));
        // Source, grouping, side, account and journal are all filled in by now, so the missing
        // kind is the only reason left to refuse.
        QCOMPARE(editor.last_refusal().control, RuleControl::druh_pom);
        QVERIFY(editor.editing());
        QCOMPARE(stored_accounts(s), QStringList());

        QVERIFY(editor.choose(RuleCombo::kind, 4));
        QCOMPARE(editor.texts().text_druh_pom, QStringLiteral("VPP doba určitá"));
        QVERIFY(editor.choose(RuleCombo::grouping, 2));
        QVERIFY(!editor.names_enabled());
        QVERIFY(!editor.table().logical(u"jm"));
        QVERIFY(editor.save(true));
        QVERIFY(!editor.editing());
        expect_clean();
        // The stored values are read back because the combos work with positions: item 1 of the
        // sources becomes "N", item 2 of the signs "-", item 4 of the kinds the number 4.
        const auto rs = s.query(QStringLiteral(
            "select u_vybert, druh_pom, kateg, seskup, plus, jm, oznac, md from uctop"));
        QCOMPARE(rs.row_count(), 1);
        QCOMPARE(rs.value(0, 0).text(), QStringLiteral("N"));
        QCOMPARE(rs.value(0, 1).number(), Decimal(4));
        QCOMPARE(rs.value(0, 2).number(), Decimal(4));
        QCOMPARE(rs.value(0, 3).number(), Decimal(2));
        QCOMPARE(rs.value(0, 4).text(), QStringLiteral("-"));
        QVERIFY(!rs.value(0, 5).logical());
        QCOMPARE(rs.value(0, 6).text(), QStringLiteral("dpc+dpp"));
    }

    // An existing rule of kind 0 passes test 3 through its display text.
    void an_officers_rule_is_edited_and_stored()
    {
        auto s = company_->session();
        add_rule(s, "521", "100", 0);
        Cursor uctop = s.open(QStringLiteral("uctop"), kiv::db::BufferMode::table);
        uctop.first();
        RuleEditor editor(uctop, port_);
        // Starting the edit fills the display texts from the stored rule. Kind 0 therefore has its
        // name here, unlike in a new rule.
        QVERIFY(editor.edit_rule(true));
        QCOMPARE(editor.texts().text_druh_pom, QStringLiteral("Funkcionář"));
        QVERIFY(editor.set_field(QStringLiteral("text"), QStringLiteral("Odměny")));
        QVERIFY(editor.save(true));
        expect_clean();
        QCOMPARE(
            s.scalar(QStringLiteral("select text from uctop")).text(), QStringLiteral("Odměny"));
    }

    // `stored` is what the table holds after the copy and before the deletion. The typed "d " ends
    // up as "D", and the original keeps its side M.
    void copy_and_delete_data()
    {
        QTest::addColumn<QString>("typed"); // "<cancel>" cancels the input box
        QTest::addColumn<bool>("copied");
        QTest::addColumn<QStringList>("stored");
        const QStringList one { "521/100 M" };
        QTest::newRow("side d") << "d " << true << QStringList { "521/100 M", "521/100 D" };
        QTest::newRow("side cancelled") << "<cancel>" << false << one;
        QTest::newRow("side X") << "x" << false << one;
    }
    // The copy takes every field of the rule and the side typed; a side that is not M/D is
    // refused like at the save. Then the copy or the rule is deleted after its question.
    void copy_and_delete()
    {
        QFETCH(QString, typed);
        QFETCH(bool, copied);
        QFETCH(QStringList, stored);
        auto s = company_->session();
        add_rule(s, "521", "100", 1);
        Cursor uctop = s.open(QStringLiteral("uctop"), kiv::db::BufferMode::table);
        uctop.first();
        RuleEditor editor(uctop, port_);
        // The answers follow the order of the dialogue: yes to the copy, then the side typed or
        // cancelled, then OK to the message if the side is refused. A cancelled input is refused
        // with the same message as a wrong side.
        port_.answer(Answer::yes);
        if (typed == u"<cancel>")
            port_.cancel_input();
        else
            port_.type(typed);
        if (!copied)
            port_.answer(Answer::ok);
        QCOMPARE(editor.copy_rule(true), copied);
        expect_clean();
        QCOMPARE(port_.boxes().front().text, QStringLiteral("Kopie účtu: 521100"));
        QCOMPARE(stored_accounts(s), stored);
        if (copied) {
            // After a copy the cursor stands on the new rule, so the deletion below asks about the
            // copy and not the original.
            QCOMPARE(editor.table().text(u"md"), QStringLiteral("D"));
            // Both rules must agree in the fields that were not typed, so the count is 2.
            QCOMPARE(s.scalar(QStringLiteral("select count(*) from uctop where oznac = 'zmzda' "
                                             "and text = 'Mzdy' and kod = 'MZ'"))
                         .integer(),
                2);
        } else {
            QCOMPARE(port_.boxes().back().text,
                QStringLiteral("Kopie nebyla vytvořena. Není vybrána strana (M/D)"));
        }

        // Clears the recorded boxes, so that front() below is the question of the deletion and not
        // that of the copy.
        port_.reset();
        port_.answer(Answer::no);
        QVERIFY(!editor.delete_rule(true));
        QCOMPARE(stored_accounts(s), stored);
        port_.answer(Answer::yes);
        QVERIFY(editor.delete_rule(true));
        expect_clean();
        QCOMPARE(port_.boxes().front().text, QStringLiteral("Vymazat účet: 521100"));
        QCOMPARE(port_.boxes().front().default_button, 2);
        // Answering no left the table as it was, and yes takes away exactly one rule, whether or
        // not a copy had been made.
        QCOMPARE(stored_accounts(s).size(), stored.size() - 1);
    }

    // The search goes by the cursor's current order. The text " 52" is trimmed and matched as a
    // beginning, so it fits both 521 rules and stops at 521/200, which was stored first.
    void find_data()
    {
        QTest::addColumn<QString>("order");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("found"); // synt/anal of the rule current after, "" not found
        QTest::newRow("synthetic begins with") << "synt"
                                               << " 52"
                                               << "521/200";
        QTest::newRow("analytic") << "anal"
                                  << "3"
                                  << "331/300";
        QTest::newRow("numeric order: kind 7") << "druh_pom"
                                               << "7"
                                               << "521/100";
        // Compared as numbers, so "07" finds kind 7; compared as text it would find nothing.
        QTest::newRow("numeric order: 07 is 7") << "druh_pom"
                                                << "07"
                                                << "521/100";
        // Kind 4 would lie between the stored kinds 1 and 7. The search must report it as not
        // found and must not stop at the next higher one.
        QTest::newRow("numeric order: no kind 4") << "druh_pom"
                                                  << "4"
                                                  << "";
        QTest::newRow("numeric order: not a number") << "druh_pom"
                                                     << "x"
                                                     << "";
        QTest::newRow("no order") << ""
                                  << "521"
                                  << "";
        QTest::newRow("not found") << "synt"
                                   << "9"
                                   << "";
    }
    void find()
    {
        QFETCH(QString, order);
        QFETCH(QString, typed);
        QFETCH(QString, found);
        auto s = company_->session();
        add_rule(s, "331", "300", 1);
        add_rule(s, "521", "200", 8);
        add_rule(s, "521", "100", 7);
        Cursor uctop = s.open(QStringLiteral("uctop"), kiv::db::BufferMode::table);
        if (!order.isEmpty())
            uctop.set_order(order);
        uctop.first();
        // Remembers the current rule, because a search that finds nothing has to leave the cursor
        // where it was.
        const QString before = uctop.text(u"synt") + u'/' + uctop.text(u"anal");
        RuleEditor editor(uctop, port_);
        port_.type(typed);
        if (found.isEmpty())
            port_.answer(Answer::ok);
        QCOMPARE(editor.find(), !found.isEmpty());
        expect_clean();
        QCOMPARE(editor.table().text(u"synt") + u'/' + editor.table().text(u"anal"),
            found.isEmpty() ? before : found);
        if (found.isEmpty())
            QCOMPARE(port_.boxes().back().text,
                QStringLiteral("Výraz ") + typed.trimmed() + QStringLiteral(" nebyl nalezen"));
        // The display texts must match the current rule after either outcome. All three rules have
        // grouping 1, so the text is the same wherever the cursor stands.
        QCOMPARE(editor.texts().t_seskup, QStringLiteral("Po zaměstnanci"));

        port_.reset();
        // Blanks alone get a message of their own and are not searched for, since an empty
        // beginning would fit any rule.
        port_.type(QStringLiteral("  ")).answer(Answer::ok);
        QVERIFY(!editor.find());
        QCOMPARE(port_.boxes().back().text, QStringLiteral("Nebylo nic zadáno"));
    }

    void closing_while_editing_data()
    {
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<int>("stored");
        QTest::newRow("cancel keeps editing") << Answer::cancel << false << 0;
        QTest::newRow("no drops the rule") << Answer::no << true << 0;
        QTest::newRow("yes stores it") << Answer::yes << true << 1;
    }
    // The rule is filled in completely so that answering yes can pass the save's tests. Only then
    // do the rows differ by the answer alone.
    void closing_while_editing()
    {
        QFETCH(Answer, answer);
        QFETCH(bool, closes);
        QFETCH(int, stored);
        auto s = company_->session();
        Cursor uctop = s.open(QStringLiteral("uctop"), kiv::db::BufferMode::table);
        RuleEditor editor(uctop, port_);
        // No answer is queued here, so a question asked at this point would be reported by
        // expect_clean() below.
        QVERIFY(editor.may_close(true)); // browsing: nothing to ask
        QVERIFY(editor.new_rule(true));
        // Item 2 is the deductions, which is why the data field below is `mes` and not a wage
        // column.
        editor.choose(RuleCombo::source, 2);
        editor.choose(RuleCombo::kind, 1);
        editor.choose(RuleCombo::grouping, 3);
        editor.choose(RuleCombo::deduction, 4);
        for (const auto& [f, v] : { std::pair { "oznac", "mes" }, { "md", "D" }, { "synt", "333" },
                 { "anal", "1" }, { "kod", "SR" } })
            editor.set_field(QString::fromLatin1(f), QString::fromLatin1(v));
        port_.answer(answer);
        QCOMPARE(editor.may_close(true), closes);
        expect_clean();
        QCOMPARE(port_.boxes().front().buttons, kiv::common::MessageButtons::yes_no_cancel);
        // The editor leaves the edit exactly when it may close; after cancel the unfinished rule
        // is still there to go on with.
        QCOMPARE(editor.editing(), !closes);
        QCOMPARE(int(s.scalar(QStringLiteral("select count(*) from uctop")).integer()), stored);
        // Answering no has to take the new row back out of the buffer as well, otherwise it would
        // still be waiting in the cursor for a later save.
        if (answer == Answer::no)
            QVERIFY(!editor.table().any_changed());
    }

    // Without the right nothing starts and nothing is stored; the message says why.
    void without_the_right_nothing_changes()
    {
        auto s = company_->session();
        add_rule(s, "521", "100", 1);
        Cursor uctop = s.open(QStringLiteral("uctop"), kiv::db::BufferMode::table);
        uctop.first();
        RuleEditor editor(uctop, port_);
        // One message for each of the four calls below. A call that refused silently would leave
        // an answer unused.
        for (int i = 0; i < 4; ++i)
            port_.answer(Answer::ok);
        QVERIFY(!editor.new_rule(false));
        QVERIFY(!editor.edit_rule(false));
        QVERIFY(!editor.delete_rule(false));
        QVERIFY(!editor.copy_rule(false));
        expect_clean();
        for (const auto& box : port_.boxes())
            QCOMPARE(box.text, QString::fromUtf16(no_right_text));
        // A rule put in edit with the right is not stored by a save without it.
        QVERIFY(editor.edit_rule(true));
        editor.set_field(QStringLiteral("text"), QStringLiteral("Jiný"));
        port_.answer(Answer::ok);
        // The right is tested again at the save and not only when the edit begins, so the changed
        // text stays in the buffer and the table keeps 'Mzdy'.
        QVERIFY(!editor.save(false));
        QCOMPARE(s.scalar(QStringLiteral("select text from uctop")).text(), QStringLiteral("Mzdy"));
        QCOMPARE(stored_accounts(s), QStringList { "521/100 M" });
    }
};

QTEST_GUILESS_MAIN(TestPostingEditor)
#include "tst_posting_editor.moc"
