// The payroll inputs' own rules: the yes-or-no flags and when a standing deduction is in force.
#include "inputs/core/absences.h"
#include "inputs/core/deductions.h"
#include "inputs/core/flags.h"

#include <QTest>

using namespace kiv::inputs;
using kiv::personnel::Period;

// QtTest runs the private slots in order of declaration. A slot ending in _data fills a table
// first, and the slot of the same name then runs once per row, so a new case needs a new row and
// no new code.
class TstInputs : public QObject
{
    Q_OBJECT
private slots:
    void flag_entry_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored"); // empty: refused
        QTest::newRow("A") << "A" << "A";
        QTest::newRow("a is taken as A, never as no") << "a" << "A";
        QTest::newRow("n") << "n" << "N";
        QTest::newRow("blanks around") << " N " << "N";
        QTest::newRow("empty is refused") << "" << "";
        QTest::newRow("Y is refused") << "Y" << "";
        QTest::newRow("ANO is refused") << "ANO" << "";
    }
    // An accepted letter comes back as a capital without blanks; a refused one leaves the value
    // empty and sets a message that quotes the field label passed in.
    void flag_entry()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        const FlagCheck c = check_flag(typed, u"Prohlášení podepsal (A/N)");
        QCOMPARE(c.value, stored);
        QCOMPARE(c.ok(), !stored.isEmpty());
        if (!c.ok())
            QCOMPARE(c.error, QStringLiteral("Pole \"Prohlášení podepsal (A/N)\" přijímá jen A "
                                             "(ano) nebo N (ne). Hodnota nebyla uložena."));
    }

    void flag_reading()
    {
        QVERIFY(is_yes(u"A") && is_yes(u"a") && is_yes(u" A"));
        // An empty flag is neither yes nor no, so !is_yes() must not be read as is_no(). AN shows
        // that the whole value is compared, not its first letter.
        QVERIFY(!is_yes(u"") && !is_yes(u"N") && !is_yes(u"AN"));
        QVERIFY(is_no(u"N") && is_no(u"n") && !is_no(u"") && !is_no(u"A"));
        QCOMPARE(std::size(payroll_flags), std::size_t(5));
    }

    void deduction_in_force_data()
    {
        QTest::addColumn<QString>("datod");
        QTest::addColumn<QString>("period");
        QTest::addColumn<bool>("in_force");
        QTest::newRow("11/2007 in 10/2007") << "112007" << "102007" << false;
        QTest::newRow("11/2007 in 11/2007") << "112007" << "112007" << true;
        QTest::newRow("11/2007 in 12/2007") << "112007" << "122007" << true;
        // The year counts before the month. Compared as plain text, 112007 would sort after 012008
        // and the deduction would seem not yet begun.
        QTest::newRow("11/2007 in 01/2008") << "112007" << "012008" << true;
        QTest::newRow("11/2007 in 10/2008") << "112007" << "102008" << true;
        QTest::newRow("03/2008 in 12/2007") << "032008" << "122007" << false;
        // A start that is empty or lacks its year does not hold the deduction back.
        QTest::newRow("empty start") << "" << "052007" << true;
        QTest::newRow("start without a year") << "05" << "052007" << true;
        QTest::newRow("month typed with a blank") << " 52007" << "052007" << true;
        // xx reads as month 0 of 2007, which lies before January, so the deduction already runs.
        QTest::newRow("letters count as 0") << "xx2007" << "012007" << true;
    }
    void deduction_in_force()
    {
        QFETCH(QString, datod);
        QFETCH(QString, period);
        QFETCH(bool, in_force);
        // The qualified name is needed, because inside the class the plain one finds this slot.
        // from_vo() is dereferenced unchecked, so each period in the table must be valid.
        QCOMPARE(kiv::inputs::deduction_in_force(datod, *Period::from_vo(period)), in_force);
    }

    void distraint_kinds_and_their_texts()
    {
        QCOMPARE(QString::fromUtf16(distraint_prompt), QStringLiteral("Typ exekuce"));
        QStringList items;
        for (const DistraintKind& k : distraint_kinds)
            items << QString::fromUtf16(k.text);
        QCOMPARE(items, (QStringList { "Fixní", "Přednostní", "Nepřednostní" }));
        QCOMPARE(distraint_text(u"FI"), QStringLiteral("Fixní"));
        QCOMPARE(distraint_text(u" PR "), QStringLiteral("Přednostní"));
        QCOMPARE(distraint_text(u"NP"), QStringLiteral("Nepřednostní"));
        QCOMPARE(distraint_text(u"XX"), QString());
        QCOMPARE(distraint_text(u""), QString());
    }

    void absence_kinds_and_parts()
    {
        QCOMPARE(std::size(absence_kinds), std::size_t(18));
        QCOMPARE(absence_kind_name(u'E'), QStringLiteral("Vyrovnávací příspěvek v těhotenství"));
        QCOMPARE(absence_kind_name(u'K'), QString());
        Absence a;
        a.typrp = QStringLiteral("b1");
        // The part letter is the first character of typrp made a capital: b1 gives B, which is not
        // the main part, while A1 is.
        QCOMPARE(absence_part_letter(a), QChar(u'B'));
        QVERIFY(!is_main_part_absence(a));
        a.typrp = QStringLiteral("A1");
        QVERIFY(is_main_part_absence(a));
    }
};

QTEST_GUILESS_MAIN(TstInputs)
#include "tst_inputs.moc"
