// The division of wage costs: the percentage check per employee and item, the shares with
// the rounding remainder on the last one, "Aktualizace" over the fixture company (with and
// without the marker of the payslip-only insurance), the copy, the edits of the grid, and the
// voucher's lines in `upol`, every refusal and failure leaving the data as they were.
#include "payments/core/posting_build.h"
#include "payments/core/wage_division.h"
#include "platform/db/session.h"
#include "tests/support/fixture_company.h"
#include "tests/support/kill_child.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <stdexcept>

using kiv::db::Value;
using kiv::decimal::Decimal;
using kiv::testing::FixtureCompany;
using namespace kiv::payments;

// The data-driven tests pass whole lists of shares through QTest's table, which stores its cells
// by meta type. The macro has to stand at global scope, ahead of the addColumn and QFETCH that
// name the same type.
Q_DECLARE_METATYPE(QList<DivisionRow>)

namespace {

// Numbers go in with a decimal point, while to_text writes a decimal comma: d("200.01") is
// compared further down as "200,01".
Decimal d(const char* text)
{
    return Decimal::parse(QString::fromLatin1(text)).value();
}

// Builds a share in memory for the functions that need no database. The amounts kc_d and celkem
// keep their defaults, which print as 0,00, so any other figure in a result was computed.
DivisionRow share(int cprac, const char* code, const char* proc, const char* unit = "")
{
    DivisionRow r;
    r.cprac = cprac;
    r.polozka_d = QString::fromLatin1(code);
    r.proc = d(proc);
    r.ucetj_d = QString::fromLatin1(unit);
    return r;
}

// Stores a share the way a user would have left it before "Aktualizace": kc_d and celkem are not
// in the insert and read back as 0,00 until update_division fills them. The order of the calls
// matters, because the tests expect division_rows to return the rows in the order they were added.
void add_share(kiv::db::Session& s, int cprac, const char* code, const char* proc,
    const char* unit = "", const char* strd = "", const char* ucet = "")
{
    s.exec(QStringLiteral("insert into kmen_deleni (cprac, polozka_d, proc, ucetj_d, strd_d, "
                          "ucet_d) values (?, ?, ?, ?, ?, ?)"),
        { Value(Decimal(cprac)), QString::fromLatin1(code), Value(d(proc)),
            QString::fromLatin1(unit), QString::fromLatin1(strd), QString::fromLatin1(ucet) });
}

Decimal payslip(kiv::db::Session& s, int cprac, const char* field)
{
    // A column name cannot be a bound parameter, so it is put into the SQL text. Pass only fixed
    // column names here; the employee number is bound as usual.
    return s
        .scalar(QStringLiteral("select %1 from pvl where cprac = ?").arg(QLatin1String(field)),
            { Value(Decimal(cprac)) })
        .number();
}

// Reduces each share to employee, item, share amount and item total, so one comparison covers the
// content and the order of the table. The tests also use it as a snapshot to prove that a refused
// or failed run changed nothing.
QStringList amounts(kiv::db::Session& s)
{
    QStringList out;
    for (const DivisionRow& r : division_rows(s))
        out << QStringLiteral("%1 %2 %3 %4")
                   .arg(r.cprac)
                   .arg(r.polozka_d, r.kc_d.to_text(2), r.celkem.to_text(2));
    return out;
}

} // namespace

// All tests work on one fixture company, and most open their own session on it. Shares and voucher
// lines are cleared before each test and each data row, but changes to other tables such as kmen
// and pvl stay for the tests after it. QTest runs the slots in the order they are declared, so a
// new test that changes those tables can alter the figures of later ones.
class TestWageDivision : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { company_ = std::make_unique<FixtureCompany>(); }
    void init()
    {
        // Tests rely on this clean start when they address rows by position, such as first(),
        // mid(3) or [2], and when they compare the whole table or document.
        auto s = company_->session();
        s.exec(QStringLiteral("delete from kmen_deleni"));
        s.exec(QStringLiteral("delete from upol"));
    }

    void percentage_check_data()
    {
        QTest::addColumn<QList<DivisionRow>>("rows");
        QTest::addColumn<QString>("message");
        // %1 takes the item code and %2 the employee number, so the rows below also check which
        // group is named as the faulty one. An empty message means that the check passed.
        const QString fail = QStringLiteral("Záznam s kódem: %1 není rozdělena do 100%, pro číslo "
                                            "pracovníka: %2");
        QTest::newRow("60 and 40")
            << QList { share(101, "H", "60"), share(101, "H", "40") } << QString();
        // The sum must be exactly 100: one hundredth too little fails here, and one hundredth too
        // much fails in the next row.
        QTest::newRow("99.99") << QList { share(101, "H", "60"), share(101, "H", "39.99") }
                               << fail.arg("H").arg(101);
        QTest::newRow("100.01") << QList { share(101, "H", "60.01"), share(101, "H", "40") }
                                << fail.arg("H").arg(101);
        // Shares are summed per employee, so 60 and 40 of two people do not make 100. Both groups
        // are wrong, and the message names the first one, 101.
        QTest::newRow("60 of one employee and 40 of the next")
            << QList { share(101, "H", "60"), share(102, "H", "40") } << fail.arg("H").arg(101);
        // The code is compared without regard to case or trailing blanks: "SPZ" 50 and "spz " 50
        // of employee 102 form one group of 100.
        QTest::newRow("each employee 100")
            << QList { share(101, "SPZ", "100"), share(102, "SPZ", "50"), share(102, "spz ", "50") }
            << QString();
        // The rows of a group need not be adjacent. H has 70 and 30 with a complete D between
        // them, so a check that only compares neighbours would wrongly report H.
        QTest::newRow("an item's rows apart")
            << QList { share(101, "H", "70"), share(101, "D", "100"), share(101, "H", "30") }
            << QString();
        QTest::newRow("the second employee fails")
            << QList { share(101, "D", "100"), share(102, "D", "30"), share(102, "ZPF", "100") }
            << fail.arg("D").arg(102);
        // There is no element to deduce the type from, so the list type is written out. With no
        // shares there is nothing to refuse.
        QTest::newRow("empty table") << QList<DivisionRow> {} << QString();
    }
    void percentage_check()
    {
        QFETCH(QList<DivisionRow>, rows);
        QFETCH(QString, message);
        QCOMPARE(check_percentages(rows), message);
    }

    void employer_insurance_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("employee");
        QTest::addColumn<QString>("social");
        QTest::addColumn<QString>("health");
        // 26 % and 13.5 %: a fraction of a crown of at least a heller raises the crown.
        QTest::newRow("whole") << "10000"
                               << "450"
                               << "2600"
                               << "900";
        // 26 % of 10000.05 is 2600.013, which holds a whole heller above the crown and goes up to
        // 2601. 13.5 % of it is 1350.00675, less than a heller over, so it stays 1350, and 1350
        // less the employee's 450 is 900.
        QTest::newRow("a heller over") << "10000.05"
                                       << "450"
                                       << "2601"
                                       << "900";
        // 13.5 % of 10000.08 is 1350.0108, now a heller over, so the total becomes 1351 and the
        // employer's part 901. The total is rounded first and the employee's part taken off
        // afterwards.
        QTest::newRow("health a heller over") << "10000.08"
                                              << "450"
                                              << "2601"
                                              << "901";
        // 26 % is 26.0052, under a heller, and stays 26. 13.5 % is 13.5027, which goes up to 14,
        // and 14 less 6 leaves 8.
        QTest::newRow("under a heller") << "100.02"
                                        << "6"
                                        << "26"
                                        << "8";
    }
    void employer_insurance()
    {
        QFETCH(QString, base);
        QFETCH(QString, employee);
        QFETCH(QString, social);
        QFETCH(QString, health);
        const Decimal b = Decimal::parse(base).value();
        QCOMPARE(employer_social(b), Decimal::parse(social).value());
        QCOMPARE(
            employer_health(b, Decimal::parse(employee).value()), Decimal::parse(health).value());
    }

    void shares_add_up_to_the_item()
    {
        QMap<int, DivisionFigures> figures;
        DivisionFigures f;
        // The H shares divide zakld and the D shares divide doplat. Amounts that do not split
        // evenly are chosen so that the rounding shows.
        f.zakld = Decimal(101);
        f.doplat = d("200.01");
        figures.insert(101, f);
        // H is spread over three separate rows, one of them in lower case, and must still be
        // treated as one item. XYZ is a code without a figure and 999 an employee without figures;
        // both come out as zero, but only 999 is reported as not found.
        const DivisionUpdate u = compute_division(
            { share(101, "H", "33.33"), share(101, "D", "50"), share(101, "H", "33.33"),
                share(101, "h", "33.34"), share(101, "D", "49"), share(101, "XYZ", "100"),
                share(999, "H", "100") },
            figures);
        QStringList got;
        for (const DivisionRow& r : u.rows)
            got << r.kc_d.to_text(2) + u'/' + r.celkem.to_text(2);
        // 33.66 + 33.66 + 33.68 = 101; the net pay's 99 % is not whole: no remainder moves.
        QCOMPARE(got,
            QStringList({ "33,66/101,00", "100,01/200,01", "33,66/101,00", "33,68/101,00",
                "98,00/200,01", "0,00/0,00", "0,00/0,00" }));
        QCOMPARE(u.not_found, QList<int> { 999 });
    }

    void update_over_the_month()
    {
        FixtureCompany& c = *company_;
        auto s = c.session();
        const int full = c.roles.full_time, both = c.roles.with_concurrent;
        add_share(s, full, "H", "60");
        add_share(s, full, "H", "40");
        add_share(s, both, "SPZ", "100");
        add_share(s, both, "ZPF", "100");
        // This employee has no computed payslip, so the run still succeeds, lists the number in
        // not_found and leaves the share at zero.
        add_share(s, c.roles.not_computed, "D", "100");
        add_share(s, full, "Q", "100");
        // Q is not a known item. The amounts of 7 are planted to show that the update leaves such
        // a row alone instead of zeroing it.
        s.exec(QStringLiteral("update kmen_deleni set kc_d = ?, celkem = ? where polozka_d = 'Q'"),
            { Value(Decimal(7)), Value(Decimal(7)) });

        // The directory stands for the program's folder, where the update looks for the marker
        // file. It starts empty, so the first run is the one without the marker.
        QTemporaryDir program;
        const DivisionUpdateResult r = update_division(s, program.path(), true);
        QVERIFY2(r.done, qPrintable(r.message));
        QCOMPARE(r.not_found, QList<int> { c.roles.not_computed });
        // The concurrent part's base and insurance are merged into 102's.
        QCOMPARE(payslip(s, full, "zakld"), Decimal(20000));
        // 60 % and 40 % of 20000 give 12000 and 8000. For 102 the figures include the concurrent
        // part: 2480 is 2000 plus 480, and 2790 is 2250 plus 540.
        QCOMPARE(amounts(s),
            QStringList(
                { "101 H 12000,00 20000,00", "101 H 8000,00 20000,00", "102 SPZ 2480,00 2480,00",
                    "102 ZPF 2790,00 2790,00", "111 D 0,00 0,00", "101 Q 7,00 7,00" }));

        // With the marker the insurance of the concurrent part stays out.
        QFile marker(program.filePath("qv.poz"));
        QVERIFY(marker.open(QIODevice::WriteOnly));
        marker.close();
        // The second run works over the results of the first. Getting 2000 and not 2480 shows that
        // the payslip figures are formed anew each time and that merged amounts do not carry over.
        QVERIFY(update_division(s, program.path(), true).done);
        QCOMPARE(payslip(s, both, "pojisoc"), Decimal(2000));
        QCOMPARE(amounts(s).mid(2, 2),
            QStringList({ "102 SPZ 2000,00 2000,00", "102 ZPF 2250,00 2250,00" }));
    }

    void update_refused_or_failed()
    {
        auto s = company_->session();
        add_share(s, company_->roles.full_time, "H", "100");
        const QStringList before = amounts(s);
        QCOMPARE(update_division(s, {}, false).message,
            QStringLiteral("K této změně nemáte oprávnění. Údaje zůstaly beze změny."));
        // The callback is called with the name of each step, and throwing from it imitates a
        // failure at that point. The step's name and the exception's text must both reach the
        // message, and the shares must equal the snapshot taken before.
        const DivisionUpdateResult r = update_division(s, {}, true, [](const QString& step) {
            if (step == u"uložení podílů")
                throw std::runtime_error("disk plný");
        });
        QVERIFY(!r.done);
        QCOMPARE(r.message,
            QStringLiteral("Aktualizace neproběhla, chyba v kroku „uložení podílů“: disk plný"));
        QCOMPARE(amounts(s), before);
    }

    void copy_data()
    {
        QTest::addColumn<QString>("cprac");
        QTest::addColumn<QString>("old_code");
        QTest::addColumn<QString>("new_code");
        QTest::addColumn<bool>("right");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("added");
        // Blanks around the number and the codes are dropped and the codes put in upper case.
        // Percentages and ucetj are taken over from the source rows, here 60 with 01 and 40 with
        // 02.
        QTest::newRow("two shares as another item")
            << " 101 "
            << "h"
            << " spv " << true << QString()
            << QStringList({ "101|SPV|60,00|01", "101|SPV|40,00|02" });
        // Nothing to copy is not an error: the message is empty, ok is true and the row count is
        // 0.
        QTest::newRow("an old code he does not have")
            << "101"
            << "ZPZ"
            << "SPV" << true << QString() << QStringList();
        QTest::newRow("not a number")
            << "10a"
            << "H"
            << "SPV" << true << "Číslo zaměstnance „10a“ není celé kladné číslo." << QStringList();
        QTest::newRow("a code too long")
            << "101"
            << "H"
            << "SPVX" << true << "Nový kód „SPVX“ musí mít 1 až 3 znaky." << QStringList();
        QTest::newRow("without the right")
            << "101"
            << "H"
            << "SPV" << false << "K této změně nemáte oprávnění. Údaje zůstaly beze změny."
            << QStringList();
    }
    void copy()
    {
        QFETCH(QString, cprac);
        QFETCH(QString, old_code);
        QFETCH(QString, new_code);
        QFETCH(bool, right);
        QFETCH(QString, message);
        QFETCH(QStringList, added);
        auto s = company_->session();
        // The row of 102 has the same code and must not be copied. The second row of 101 carries
        // "H " with a trailing blank and must still be found by "h".
        add_share(s, 101, "H", "60", "01");
        add_share(s, 102, "H", "100", "01");
        add_share(s, 101, "H ", "40", "02");
        const DivisionChange c = copy_division(s, cprac, old_code, new_code, right);
        QCOMPARE(c.message, message);
        QCOMPARE(c.ok, message.isEmpty());
        QCOMPARE(c.rows, int(added.size()));
        const QList<DivisionRow> rows = division_rows(s);
        QStringList got;
        // The first three rows are the ones inserted above, so whatever follows them was added by
        // the copy. In the refused cases this part must be empty.
        for (const DivisionRow& r : rows.mid(3))
            got << QStringLiteral("%1|%2|%3|%4")
                       .arg(r.cprac)
                       .arg(r.polozka_d, r.proc.to_text(2), r.ucetj_d);
        QCOMPARE(got, added);
        // After a successful copy, recno points at the last new row; with no row added it is not
        // checked.
        if (!added.isEmpty())
            QCOMPARE(c.recno, rows.last().recno);
    }

    void grid_edits_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("stored");
        QTest::newRow("employee") << "cprac"
                                  << "102"
                                  << ""
                                  << "102";
        // A refused edit must leave the old value, so the last column holds what the row was
        // inserted with: 101 here, 60,00 for the percentage and 0,00 for the amount.
        QTest::newRow("unknown employee") << "cprac"
                                          << "998"
                                          << "Zaměstnanec číslo 998 neexistuje."
                                          << "101";
        QTest::newRow("employee not a number") << "cprac"
                                               << "1,5"
                                               << "Číslo zaměstnance „1,5“ není celé kladné číslo."
                                               << "101";
        // Typed numbers may use a comma or a point: 33,34 is stored here, and 100.01 in the next
        // row is understood as a number and refused only for its range.
        QTest::newRow("percent with a comma") << "proc"
                                              << "33,34"
                                              << ""
                                              << "33,34";
        QTest::newRow("percent over 100") << "proc"
                                          << "100.01"
                                          << "Procento musí být od 0 do 100."
                                          << "60,00";
        QTest::newRow("three decimals") << "kc_d"
                                        << "1,005"
                                        << "Hodnota smí mít nejvýše 2 desetinná místa."
                                        << "0,00";
        QTest::newRow("cost centre too long") << "strd_d"
                                              << "S12345"
                                              << "Hodnota pole strd_d je delší než 5 znaků."
                                              << "";
    }
    void grid_edits()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QString, stored);
        auto s = company_->session();
        add_share(s, 101, "H", "60");
        const std::int64_t recno = division_rows(s).first().recno;
        // The edit is first tried without the right, whatever was typed, so even a bad value gets
        // the message about the right. The same edit then runs with the right and is judged by its
        // content.
        QCOMPARE(set_division_field(s, recno, field, typed, false).message,
            QStringLiteral("K této změně nemáte oprávnění. Údaje zůstaly beze změny."));
        const DivisionChange c = set_division_field(s, recno, field, typed, true);
        QCOMPARE(c.message, message);
        const DivisionRow r = division_rows(s).first();
        // Only the four fields used in the table above are covered, and any other name falls
        // through to strd_d. A data row for a further field needs its own branch here.
        const QString got = field == u"cprac" ? QString::number(r.cprac)
            : field == u"proc"                ? r.proc.to_text(2)
            : field == u"kc_d"                ? r.kc_d.to_text(2)
                                              : r.strd_d;
        QCOMPARE(got, stored);
    }

    void new_and_delete_rows()
    {
        auto s = company_->session();
        // Each operation is refused without the right before it is tried with it, and the row
        // counts in between show that the refused delete removed nothing. The recno returned by
        // the insert is the key used for the delete.
        QVERIFY(!add_division_row(s, false).ok);
        const DivisionChange added = add_division_row(s, true);
        QVERIFY2(added.ok, qPrintable(added.message));
        QCOMPARE(division_rows(s).size(), 1);
        QCOMPARE(division_rows(s).first().recno, added.recno);
        QVERIFY(!delete_division_row(s, added.recno, false).ok);
        QCOMPARE(division_rows(s).size(), 1);
        QVERIFY(delete_division_row(s, added.recno, true).ok);
        QVERIFY(division_rows(s).isEmpty());
    }

    void voucher_of_the_month()
    {
        FixtureCompany& c = *company_;
        auto s = c.session();
        // 107 is the agreement of kind 8 paid by transfer, with its part "DC".
        s.exec(QStringLiteral("update kmen set ucetj = '02' where cprac = ?"),
            { Value(Decimal(c.roles.agreement_dpc)) });
        s.exec(QStringLiteral("update pvl set danost = ?, dan10 = ? where cprac = ?"),
            { Value(Decimal(577)), Value(Decimal(0)), Value(Decimal(c.roles.agreement_dpc)) });
        add_share(s, 101, "H", "60", "01", "S1", "521100");
        add_share(s, 101, "H", "40", "02", "S2", "521100");
        add_share(s, 102, "SPF", "100", "01", "", "524100");
        // Employee 111 has no computed payslip, so this share stays at zero, and the expected
        // voucher has no line for it.
        add_share(s, 111, "D", "100", "01", "", "331000");
        // The voucher takes its amounts from kc_d in the shares, so the update has to run first.
        QVERIFY(update_division(s, {}, true).done);
        // 102's employer social insurance: 26 % of 25000 and of his concurrent part's 6000.
        QCOMPARE(division_rows(s)[2].kc_d, Decimal(8060));

        const auto banka = c_banka(s);
        QCOMPARE(banka.row_count(), 1);
        QCOMPARE(banka.value(0, "ucetj").text(), QStringLiteral("02"));
        QCOMPARE(banka.value(0, "doplat").number(), Decimal(3847));
        QCOMPARE(c_soc(s).value(0, "pojisoc").number(), Decimal(400));

        const VoucherResult r = build_division_voucher(s, "05", "M", true);
        QVERIFY2(r.built, qPrintable(r.message));
        QStringList got;
        for (const DocumentLine& l : read_document(s))
            got << QStringList { l.ucetj, l.kod, l.mes, l.cdok, l.cpol, l.strd, l.ucet,
                l.md.to_text(2), l.dl.to_text(2), l.text }
                       .join(u'|');
        // Lines are grouped by ucetj, and cpol starts again at 0001 in each group. Wage shares go
        // to md with their own strd and ucet; the agreement totals go to dl with both left empty.
        // The insurance totals have no ucetj and come first.
        QCOMPARE(got,
            QStringList({
                "|M|05|0001|0001|||0,00|400,00|Sociální pojištění dohod o PČ",
                "|M|05|0001|0002|||0,00|225,00|Zdravotní pojištění dohod o PČ",
                "01|M|05|0001|0001||524100|8060,00|0,00|SPF-Sociální pojištění firma, č. 102",
                "01|M|05|0001|0002|S1|521100|12000,00|0,00|H-hrubá mzda, č. 101",
                "02|M|05|0001|0001|||0,00|3847,00|Doplatek dohod o PČ převodem",
                "02|M|05|0001|0002|||0,00|577,00|Záloha na daň dohod o PČ",
                "02|M|05|0001|0003|S2|521100|8000,00|0,00|H-hrubá mzda, č. 101",
            }));
        QCOMPARE(r.lines, 7);
        // Lack of balance is reported but does not stop the voucher from being built: md adds up
        // to 28060 and dl to 5049.
        QVERIFY(!r.balanced);
    }

    void voucher_refused_or_failed()
    {
        auto s = company_->session();
        add_share(s, 101, "H", "100", "01", "S1", "521100");
        QVERIFY(update_division(s, {}, true).done);
        // A finished voucher for month 05 has to exist first, so that the refusals and failures
        // below have something to lose. The later attempts use 06, which would show up in the
        // comparison at the end.
        QVERIFY(build_division_voucher(s, "05", "M", true).built);
        const QList<DocumentLine> before = read_document(s);
        QCOMPARE(build_division_voucher(s, "05", "M", false).message,
            QStringLiteral("K této změně nemáte oprávnění. Údaje zůstaly beze změny."));
        QCOMPARE(build_division_voucher(s, "5", "M", true).message,
            QStringLiteral("Měsíc dokladu musí být dvě číslice od 01 do 13."));
        QCOMPARE(build_division_voucher(s, "05", " ", true).message,
            QStringLiteral("Zadejte deník dokladu."));
        // Another user holds the document.
        auto other = company_->session(QStringLiteral("PC2"));
        // With the table locked by the second session, the build must fail although the right and
        // the input are in order. The lock is released afterwards, otherwise the next call would
        // stop at the lock and never reach the failing step.
        QVERIFY(other.lock_table(QStringLiteral("upol")));
        QVERIFY(!build_division_voucher(s, "06", "M", true).built);
        other.unlock(QStringLiteral("upol"));
        // At this step the old lines have already been deleted and the new ones are not yet
        // stored, so the old document survives only if the deletion is undone as well.
        const VoucherResult r = build_division_voucher(s, "06", "M", true, [](const QString& step) {
            if (step == u"zápis nového dokladu")
                throw std::runtime_error("disk plný");
        });
        QCOMPARE(r.message,
            QStringLiteral(
                "Doklad nebyl vytvořen, chyba v kroku „zápis nového dokladu“: disk plný"));
        QCOMPARE(read_document(s), before);
    }

    // "Aktualizace" and the voucher killed at any step leave the data as before or as after.
    void killed_run_leaves_before_or_after_data()
    {
        QTest::addColumn<QString>("run");
        QTest::addColumn<QString>("step");
        QTest::newRow("update: reading") << "update"
                                         << "výpočet podílů";
        QTest::newRow("update: before the commit") << "update"
                                                   << "uložení podílů";
        // The step "none" matches no real step, so the child runs to its end. These rows show that
        // the child does change the data, without which the killed cases would prove nothing.
        QTest::newRow("update: not killed") << "update"
                                            << "none";
        QTest::newRow("voucher: old lines deleted") << "voucher"
                                                    << "zápis nového dokladu";
        QTest::newRow("voucher: before the commit") << "voucher"
                                                    << "uložení dokladu";
        QTest::newRow("voucher: not killed") << "voucher"
                                             << "none";
    }
    void killed_run_leaves_before_or_after()
    {
        QFETCH(QString, run);
        QFETCH(QString, step);
        auto s = company_->session();
        add_share(s, 101, "H", "60", "01", "S1", "521100");
        add_share(s, 101, "H", "40", "02", "S2", "521100");
        add_share(s, 102, "SPF", "100", "01", "", "524100");
        // The voucher run needs computed shares and an older document to replace. The update run
        // starts from shares whose amounts are still zero, so a finished update is bound to differ
        // from the snapshot.
        if (run == u"voucher") {
            QVERIFY(update_division(s, {}, true).done);
            QVERIFY(build_division_voucher(s, "05", "M", true).built);
        }
        const QStringList shares_before = amounts(s);
        const QList<DocumentLine> document_before = read_document(s);
        // The snapshots are taken and this session closed before the child opens the same data
        // file, so that only the child works on it.
        s.close();

        const bool killed = step != u"none";
        const QString last = kiv::testing::run_child(
            QStringLiteral(KIV_POSTING_KILL_CHILD), { company_->data_file(), step, run }, killed);
        QVERIFY(last != u"not started");
        // The child's last output names the step it had reached. This confirms that it died at the
        // intended place and not earlier for some other reason.
        if (killed)
            QCOMPARE(last, QStringLiteral("AT ") + step);

        auto again = company_->session();
        if (run == u"update") {
            QStringList after = amounts(again);
            // The comparison works both ways: a killed update must leave the shares exactly as
            // they were, and a finished one must have changed them.
            QCOMPARE(after == shares_before, killed);
            // Not killed, the child left what a run here gives.
            QVERIFY(update_division(again, {}, true).done);
            if (!killed)
                QCOMPARE(amounts(again), after);
        } else {
            QList<DocumentLine> expected = document_before;
            // The child builds the same voucher for month 06, so after a full run only mes differs
            // from the document made here for 05. After a kill, the 05 document must be there
            // whole.
            if (!killed)
                for (DocumentLine& l : expected)
                    l.mes = QStringLiteral("06");
            QCOMPARE(read_document(again), expected);
            // The dead writer's lock does not keep the next voucher out.
            QVERIFY(build_division_voucher(again, "05", "M", true).built);
        }
    }

private:
    // Created in initTestCase and shared by all tests; it supplies their sessions, the employee
    // numbers by role and the path of the data file given to the child process.
    std::unique_ptr<FixtureCompany> company_;
};

// The tests need an application object but no windows, so they also run without a display. The moc
// file has to be included after the class, because a Q_OBJECT class defined in a .cpp file gets
// its meta-object code that way.
QTEST_GUILESS_MAIN(TestWageDivision)
#include "tst_wage_division.moc"
