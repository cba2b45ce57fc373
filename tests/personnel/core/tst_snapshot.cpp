// The settings snapshot: the rows of the settings found by their key, the account social
// insurance is paid from and the report variables.
#include "personnel/core/snapshot.h"
#include "tests/closing/core/closing_fixture.h"

#include <QTest>

using namespace closing_fixture;

class TstSnapshot : public QObject
{
    Q_OBJECT
private slots:
    void snapshot_by_key_data()
    {
        QTest::addColumn<QString>("kod5");
        QTest::addColumn<QString>("ucetsoc");
        // kod5 in the row P1 picks the account: "1" takes ucet of the row VO, while "2" and a
        // blank take ucet of the row "01".
        QTest::newRow("account I") << "1"
                                   << "19-2000145399/0800";
        QTest::newRow("account II") << "2"
                                    << "2000145399/0100";
        QTest::newRow("blank gives account II") << ""
                                                << "2000145399/0100";
    }
    void snapshot_by_key()
    {
        QFETCH(QString, kod5);
        QFETCH(QString, ucetsoc);
        DataSet d;
        d.create_settings(QStringLiteral("022008"));
        Session s = d.session();
        // The values carry blanks at their ends on purpose, because the snapshot is expected to
        // trim them, as with the street below.
        s.exec("update minfo set ulice = ' Dlouhá ', posta = '110 00 Praha 1', popc = '12', "
               "ucet = '19-2000145399/0800', banka = 'Banka I' where klic = 'VO'");
        s.exec("update minfo set posta = ' 12345678 ', banka = 'CZ12345678', ulice = ' 77 ', "
               "text5 = 'OSSZ Praha', ksymbol = '15', kod5 = ?, prum5 = 'A', saz1 = num('2.8') "
               "where klic = 'P1'",
            { kod5 });
        s.exec("update minfo set ucet = '2000145399/0100' where klic = '01'");
        s.exec("update minfo set prum1 = 'A', prum7 = 'N', banka = ' Směnnost ', text7 = 'Noc' "
               "where klic = 'P2'");
        // A row between "P1" and "P2" in stored order changes nothing: rows go by their key.
        s.exec("update minfo set klic = 'XX' where klic = 'P2'");
        // The new row repeats the values of P2, since the old one keeps them under the key XX,
        // where nothing looks for them.
        insert(s, "minfo",
            { { "klic", "P2" }, { "prum1", "A" }, { "prum7", "N" }, { "banka", " Směnnost " },
                { "text7", "Noc" } });
        const kiv::personnel::CompanySnapshot n = kiv::personnel::nastav(s);
        // vyub is the stored month and year as it stands. The shown period and the two dates are
        // derived from it: 022008 gives 02/2008 and 1 to 29 February, 2008 being a leap year.
        QCOMPARE(n.vyub, QStringLiteral("022008"));
        QCOMPARE(n.obdobi, QStringLiteral("02/2008"));
        QCOMPARE(n.datum1, QDate(2008, 2, 1));
        QCOMPARE(n.datum2, QDate(2008, 2, 29));
        QCOMPARE(n.ulice, QStringLiteral("Dlouhá"));
        // ic comes from posta of P1; posta of VO holds the postal town.
        QCOMPARE(n.ic, QStringLiteral("12345678"));
        QCOMPARE(n.vs, QStringLiteral("77"));
        // Both symbols come from ulice of P1, stored as ' 77 ': vs is trimmed at both ends, while
        // vs_soc keeps its leading blank.
        QCOMPARE(n.vs_soc, QStringLiteral(" 77"));
        QCOMPARE(n.ucetsoc, ucetsoc);
        QCOMPARE(n.dovsva, QStringLiteral("A"));
        QCOMPARE(n.promi, *kiv::decimal::Decimal::parse(u"2.8"));
        // The arrays count from 0, so pr[0] is prum1 and pr[6] is prum7. The first text comes from
        // banka, the seventh from text7.
        QCOMPARE(n.pr[0], QStringLiteral("A"));
        QCOMPARE(n.pr[6], QStringLiteral("N"));
        QCOMPARE(n.text[0], QStringLiteral("Směnnost"));
        QCOMPARE(n.text[6], QStringLiteral("Noc"));
        const QVariantMap v = n.report_variables();
        QCOMPARE(v.value("obdobi").toString(), QStringLiteral("02/2008"));
        QCOMPARE(v.value("ucetsoc").toString(), ucetsoc);
        // The report names count from 1, so pr[6] appears as "pr7".
        QCOMPARE(v.value("pr7").toString(), QStringLiteral("N"));
        QCOMPARE(v.value("datum2").toDate(), QDate(2008, 2, 29));
    }
};

QTEST_GUILESS_MAIN(TstSnapshot)
#include "tst_snapshot.moc"
