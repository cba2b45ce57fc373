/*
 * Follows a login from the typed text to the stamped users row: first the checksum and the
 * trimming, then match_password on bare values, check_login on stored rows, and last USERLOGIN and
 * USERLOGOUT on a simulated PC. check_login judges the password; USERLOGIN takes the user's number
 * from tnuser_id, fills the globals with name and rights and counts the login, and USERLOGOUT
 * counts it down again. A row holds an old check value in heslo, a hash in heslo_hash, or both, in
 * which case the hash decides. The PCs of one test share the fixture's database, so results are
 * read back from there.
 */
#include "platform/db/session.h"
#include "prog/core/legacy_checksum.h"
#include "prog/core/login.h"
#include "prog/core/users_table.h"
#include "common/pc_machine.h"
#include "tests/prog/core/users_fixture.h"

#include <QTest>

using namespace kiv;
using namespace kiv::prog;
using kiv::testing::Pc;
using kiv::testing::UserRow;
using kiv::testing::UsersFixture;

class TstLogin : public QObject
{
    Q_OBJECT
private slots:
    void checksum_is_crc16_arc_over_code_page_1250_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("expected");
        // 0xBB3D is the published check value of CRC-16/ARC for these nine digits, so it ties the
        // function to the standard algorithm and not merely to its own earlier results.
        QTest::newRow("check value") << "123456789" << 0xBB3D;
        // The empty text gives 0, the same number as in a heslo that was never set. A 0 in the row
        // therefore must not count as a match for an empty password.
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("one letter") << "A" << 0x30C0;
        QTest::newRow("case counts") << "Heslo" << 0x3562;
        QTest::newRow("lower case") << "heslo" << 0xF2E3;
        // Code page 1250 has one byte for each of these letters, while UTF-8 takes two for the
        // accented ones and would give another checksum.
        QTest::newRow("Czech letters in 1250") << "Příliš žluťoučký kůň" << 0x7D31;
    }
    void checksum_is_crc16_arc_over_code_page_1250()
    {
        QFETCH(QString, text);
        QFETCH(int, expected);
        QCOMPARE(legacy_checksum(text), expected);
    }

    void password_loses_only_surrounding_blanks_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("text");
        QTest::newRow("plain") << "Tajne1"
                               << "Tajne1";
        QTest::newRow("blanks around") << "  Tajne1 "
                                       << "Tajne1";
        // Only the ends are trimmed. Removing the inner blank would make "taj ne" and "tajne" the
        // same password.
        QTest::newRow("blank inside stays") << " taj ne "
                                            << "taj ne";
        QTest::newRow("only blanks") << "   "
                                     << "";
    }
    void password_loses_only_surrounding_blanks()
    {
        QFETCH(QString, typed);
        QFETCH(QString, text);
        QCOMPARE(password_text(typed), text);
    }

    void password_check_against_a_row_data()
    {
        QTest::addColumn<QString>("stored"); // the password the row was given
        QTest::addColumn<bool>("legacy");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("match");
        // The enum travels through the data table as int, and the result is cast the same way
        // before the compare.
        const int wrong = int(PasswordMatch::wrong);
        const int hash = int(PasswordMatch::by_hash);
        const int renew = int(PasswordMatch::needs_new_password);
        QTest::newRow("hash: right") << "Mzdy2024" << false << "Mzdy2024" << hash;
        QTest::newRow("hash: blanks around") << "Mzdy2024" << false << "  Mzdy2024  " << hash;
        QTest::newRow("hash: Caps Lock case") << "Mzdy2024" << false << "mZDY2024" << wrong;
        QTest::newRow("hash: other text") << "Mzdy2024" << false << "Mzdy2025" << wrong;
        QTest::newRow("hash: empty") << "Mzdy2024" << false << "" << wrong;
        // An old check value opens nothing, whatever is typed: its user needs a new password.
        QTest::newRow("old value: its text") << "heslo" << true << "heslo" << renew;
        // "Heslo" and "heslo" have different checksums, yet the answer is the same as for the
        // right text: the typed password plays no part once the row holds only an old value.
        QTest::newRow("old value: other text") << "heslo" << true << "Heslo" << renew;
        QTest::newRow("old value: empty") << "heslo" << true << "" << renew;
        // A blank row holds neither a hash nor a check value: nothing opens it, not even the
        // empty password whose check value is 0.
        QTest::newRow("blank row: empty") << "" << false << "" << wrong;
        QTest::newRow("blank row: blanks") << "" << false << "   " << wrong;
        QTest::newRow("blank row: text") << "" << false << "cokoli" << wrong;
    }
    void password_check_against_a_row()
    {
        QFETCH(QString, stored);
        QFETCH(bool, legacy);
        QFETCH(QString, typed);
        QFETCH(int, match);
        // Builds the three kinds of row: an old one has a checksum and no hash, a current one a
        // hash and 0 in heslo, a blank one neither. The test for an empty password comes first, so
        // hash_password is never called with one and its result can be dereferenced.
        const QString hash
            = legacy || stored.isEmpty() ? QString() : *common::hash_password(stored);
        const qint64 heslo = legacy ? legacy_checksum(stored) : 0;
        QCOMPARE(int(match_password(hash, heslo, typed)), match);
    }

    void check_value_outside_sixteen_bits_matches_nothing()
    {
        // The low sixteen bits equal the checksum of "abc", so a compare cut down to sixteen bits
        // would match. The value lies outside 0 to 0xFFFF and is no old password at all, hence
        // wrong and not needs_new_password. The same goes for -1.
        QCOMPARE(
            match_password({}, 0x10000 + legacy_checksum(u"abc"), "abc"), PasswordMatch::wrong);
        QCOMPARE(match_password({}, -1, "abc"), PasswordMatch::wrong);
    }

    void login_names_are_the_live_users_in_table_order()
    {
        UsersFixture f;
        f.add({ 7, "novakova", "a" });
        f.add({ 3, "dvorak", "b", false, false, false, false, true });
        f.add({ 2, "svoboda", "c" });
        db::Session session(f.location());
        const QList<LoginName> names = login_names(session);
        QCOMPARE(names.size(), 2);
        // Number 7 before number 2 shows that the order of the rows is kept and not sorted by
        // number. The deleted user 3 between them is left out.
        QCOMPARE(names.at(0).user_id, 7);
        QCOMPARE(names.at(0).jmeno, QStringLiteral("novakova"));
        QCOMPARE(names.at(1).user_id, 2);
    }

    void old_row_accepts_no_password_and_stays_as_it_is()
    {
        UsersFixture f;
        f.add({ 1, "mzdy", "Výplata1", true });
        // Read before the first attempt, so that a check that rewrites the row, for instance to
        // replace the old value by a hash, shows up in the compare at the end.
        const db::Row before = f.row(1);
        db::Session session(f.location());
        // The right text with blanks, the right text and a wrong one all get the same answer, so
        // the message does not reveal whether the typed password was the old one.
        for (const char* typed : { " Výplata1 ", "Výplata1", "jiné" }) {
            const LoginCheck check = check_login(session, 1, QString::fromUtf8(typed));
            QVERIFY(!check.accepted);
            QVERIFY(check.needs_new_password);
            QCOMPARE(check.message,
                QStringLiteral("Heslo uživatele mzdy je uloženo starým způsobem, kterým se již "
                               "nelze přihlásit.\n\nNové heslo musí nastavit superuživatel ve "
                               "správě uživatelů (servis › Uživatelské přístupy) nebo správce "
                               "instalace příkazem\n\nkivadmin --password mzdy"));
        }
        const db::Row after = f.row(1);
        QCOMPARE(after.value(u"heslo").integer(), before.value(u"heslo").integer());
        // Without this the compare above would also hold for two zeros, that is, for a row that
        // never had an old value.
        QVERIFY(after.value(u"heslo").integer() > 0);
        QVERIFY(after.value(u"heslo_hash").text().isEmpty());
    }

    void a_hash_set_by_the_administration_wins_over_the_old_value()
    {
        UsersFixture f;
        f.add({ 1, "mzdy", "stare", true });
        {
            db::Session session(f.location());
            db::Cursor users = session.open("users");
            // The cursor stands on the only user. heslo is left as it was, so the row now holds
            // both the old value and the hash.
            users.replace(u"heslo_hash", *common::hash_password("Nove-2024"));
            QVERIFY(users.store().ok());
        }
        db::Session session(f.location());
        // The old password is refused although its check value is still in the row: with a hash
        // present, heslo is no longer consulted.
        QVERIFY(!check_login(session, 1, "stare").accepted);
        QVERIFY(check_login(session, 1, "Nove-2024").accepted);
    }

    void no_user_or_an_unknown_one_accepts_nothing_data()
    {
        QTest::addColumn<bool>("with_user");
        QTest::addColumn<qint64>("asked");
        // -1 stands for no user chosen and becomes an empty optional below.
        QTest::newRow("empty users table, no user") << false << qint64(-1);
        QTest::newRow("empty users table, a number") << false << qint64(1);
        QTest::newRow("a number nobody has") << true << qint64(9);
        // User 2 is asked with the very password the row was given, so the deletion alone must
        // cause the refusal.
        QTest::newRow("a deleted user") << true << qint64(2);
    }
    void no_user_or_an_unknown_one_accepts_nothing()
    {
        QFETCH(bool, with_user);
        QFETCH(qint64, asked);
        UsersFixture f;
        if (with_user) {
            f.add({ 1, "mzdy", "tajne" });
            f.add({ 2, "byvaly", "tajne", false, false, false, false, true });
        }
        db::Session session(f.location());
        const std::optional<qint64> user = asked < 0 ? std::nullopt : std::optional(asked);
        QVERIFY(!check_login(session, user, "tajne").accepted);
        QVERIFY(!check_login(session, user, "").accepted);
    }

    void userlogin_reads_the_rights_and_stamps_the_row()
    {
        UsersFixture f;
        f.add({ 1, "prvni", "a" });
        f.add({ 4, "mzdy", "b", false, true, false, true });
        // The clock stands still at this time, which is why datelogin can be compared to the
        // second.
        Pc pc(f, QDateTime(QDate(2024, 3, 15), QTime(7, 45, 10)));
        pc.ctx.globals.tnuser_id = 4;
        USERLOGIN(pc.ctx, true);

        const common::Globals& g = pc.ctx.globals;
        // uziv_id is set from tnuser_id only once the row was found. The fixture row grants kiv
        // and sup but not strd, so the four flags below also show that no right ends up in
        // another's place.
        QCOMPARE(g.uziv_id, std::optional<qint64>(4));
        QCOMPARE(g.uzivjmeno, QStringLiteral("mzdy"));
        QCOMPARE(g.uzivcelejmeno, QStringLiteral("mzdy Novák"));
        QCOMPARE(g.uzivkontakt, QStringLiteral("linka 12"));
        QVERIFY(g.gloprkiv);
        QVERIFY(!g.gloprstrd);
        QVERIFY(g.gloprsup);
        QVERIFY(!g.gloprprint);
        QCOMPARE(pc.ctx.selected.table(), QStringLiteral("users"));

        const db::Row row = f.row(4);
        QCOMPARE(
            row.value(u"datelogin").date_time(), QDateTime(QDate(2024, 3, 15), QTime(7, 45, 10)));
        // A login leaves datelogout empty, as this user has not logged out yet.
        QVERIFY(!row.value(u"datelogout").date_time().isValid());
        QCOMPARE(row.value(u"pc_machine").text(), common::GETPCMACHINE());
        QVERIFY(row.value(u"work").logical());
        QCOMPARE(row.value(u"login").integer(), 1);
        // The other user's row is untouched.
        QCOMPARE(f.row(1).value(u"login").integer(), 0);
        QVERIFY(!f.row(1).value(u"work").logical());
    }

    void a_user_on_two_pcs_counts_two_logins_and_one_logout_leaves_one()
    {
        UsersFixture f;
        f.add({ 5, "mzdy", "x" });
        // Both PCs work on the same users row but have their own globals and clock, like two
        // running programs on one network installation.
        Pc first(f, QDateTime(QDate(2024, 3, 15), QTime(8, 0)));
        Pc second(f, QDateTime(QDate(2024, 3, 15), QTime(8, 5)));
        first.ctx.globals.tnuser_id = 5;
        second.ctx.globals.tnuser_id = 5;
        USERLOGIN(first.ctx, true);
        USERLOGIN(second.ctx, true);
        QCOMPARE(f.row(5).value(u"login").integer(), 2);
        // The later login at 8:05 overwrites the stamp of the one at 8:00; only the number in
        // login tells that there were two.
        QCOMPARE(f.row(5).value(u"datelogin").date_time().time(), QTime(8, 5));

        first.clock.set(QDateTime(QDate(2024, 3, 15), QTime(16, 30)));
        USERLOGOUT(first.ctx, first.ctx.globals.uziv_id);
        const db::Row row = f.row(5);
        QCOMPARE(row.value(u"login").integer(), 1);
        // One logout takes login from 2 to 1 and clears work at once, so work can be false while
        // the other PC is still logged in. The count, not work, tells about remaining logins.
        QVERIFY(!row.value(u"work").logical());
        QCOMPARE(
            row.value(u"datelogout").date_time(), QDateTime(QDate(2024, 3, 15), QTime(16, 30)));
        // The program's own cursor shows the row as it is now.
        QCOMPARE(first.ctx.selected.integer(u"login"), 1);
    }

    void logout_never_counts_below_zero_and_needs_a_user()
    {
        UsersFixture f;
        f.add({ 5, "mzdy", "x" });
        Pc pc(f);
        // With no user there is no row to stamp, and the existing user must not be taken instead.
        USERLOGOUT(pc.ctx, std::nullopt);
        QVERIFY(!f.row(5).value(u"datelogout").date_time().isValid());
        // Nobody has logged in, so login is 0 from the start. Both logouts must leave it at 0
        // instead of -1 and -2, while datelogout is still written.
        USERLOGOUT(pc.ctx, 5);
        USERLOGOUT(pc.ctx, 5);
        QCOMPARE(f.row(5).value(u"login").integer(), 0);
        QVERIFY(f.row(5).value(u"datelogout").date_time().isValid());
    }

    void a_row_gone_since_the_list_was_read_gives_no_rights_and_no_stamp()
    {
        UsersFixture f;
        f.add({ 1, "prvni", "a", false, true, true, true });
        // Both rows grant all three rights. Reading the deleted row, or falling back to the first
        // live one, would therefore show in the globals.
        f.add({ 2, "smazany", "b", false, true, true, true, true });
        Pc pc(f);
        // Leftovers of an earlier user: a login that fails must clear them, or the program would
        // go on with someone else's name and rights.
        pc.ctx.globals.gloprkiv = true;
        pc.ctx.globals.uzivjmeno = "zbytek";
        pc.ctx.globals.tnuser_id = 2;
        USERLOGIN(pc.ctx, true);
        QVERIFY(!pc.ctx.globals.uziv_id);
        QVERIFY(!pc.ctx.globals.gloprkiv);
        QVERIFY(!pc.ctx.globals.gloprsup);
        QVERIFY(pc.ctx.globals.uzivjmeno.isEmpty());
        QCOMPARE(f.row(1).value(u"login").integer(), 0);
    }

    void new_users_never_take_a_number_used_before()
    {
        UsersFixture f;
        db::Session session(f.location());
        QCOMPARE(next_user_id(session), 1);
        f.add({ 3, "a", "x" });
        f.add({ 8, "b", "x", false, false, false, false, true });
        // The highest number is 8 and belongs to a deleted user. It still counts, so the next is 9
        // and not 4; an old number never comes to mean a new person.
        QCOMPARE(next_user_id(session), 9);
    }
};

QTEST_GUILESS_MAIN(TstLogin)
#include "tst_login.moc"
