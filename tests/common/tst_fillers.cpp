/*
 * Builds small result sets in memory and checks what the filler procedures write into their
 * columns: a text for a numeric code, or the number of notes and coins for an amount. Each test
 * defines the columns, appends rows, makes one call per procedure for the whole set and reads the
 * cells back by row index. The expected values cover codes with a text, codes without one and
 * amounts with a fraction.
 */
#include "platform/db/result_set.h"
#include "common/code_texts.h"
#include "common/payroll_rules.h"

#include <QTest>

using namespace kiv::common;
using kiv::db::Field;
using kiv::db::FieldType;
using kiv::db::ResultSet;
using kiv::db::Value;

class TstFillers : public QObject
{
    Q_OBJECT
private slots:
    void code_texts_of_a_print_set()
    {
        ResultSet rs(QStringLiteral("c_tisk"),
            { Field { "druh_pom", FieldType::number, 1, 0 },
                Field { "druh_pomt", FieldType::text, 20, 0 },
                Field { "bran_po", FieldType::number, 1, 0 },
                Field { "bran_pot", FieldType::text, 20, 0 } });
        rs.append_row({ Value(4), Value(""), Value(3), Value("") });
        // The text column starts filled here. Code 5 has no text of its own, so a filler that
        // wrote an empty string for unknown codes would wipe it.
        rs.append_row({ Value(5), Value("ponecháno"), Value(5), Value("") });
        rs.append_row({ Value(0), Value(""), Value(1), Value("") });
        DOPLN_DRUH_POM(rs);
        DOPLN_BRAN_PO(rs);
        // The fillers leave the set behind its last row. The checks below still work because they
        // name the row instead of using the current one.
        QVERIFY(rs.eof());
        QCOMPARE(rs.value(0, u"druh_pomt").text(), QStringLiteral("VPP doba určitá"));
        QCOMPARE(rs.value(0, u"bran_pot").text(), QString()); // code 3 has no text
        QCOMPARE(rs.value(1, u"druh_pomt").text(), QStringLiteral("ponecháno")); // 5: kept
        QCOMPARE(rs.value(1, u"bran_pot").text(), QStringLiteral("prap.,dust.,gen"));
        QCOMPARE(rs.value(2, u"druh_pomt").text(), QStringLiteral("Funkcionář"));
        QCOMPARE(rs.value(2, u"bran_pot").text(), QStringLiteral("nevoják"));
    }

    void marital_status_of_a_print_set()
    {
        ResultSet rs(QStringLiteral("c_tisk"),
            { Field { "stav", FieldType::number, 1, 0 }, Field { "pohl", FieldType::number, 1, 0 },
                Field { "stavt", FieldType::text, 20, 0 } });
        // The same code 2 gets its text by `pohl`: 0 gives the feminine form and 1 the masculine.
        // The value 2 matches neither and leaves the text empty, as does the code 5 with a valid
        // `pohl`.
        rs.append_row({ Value(2), Value(0), Value("") });
        rs.append_row({ Value(2), Value(1), Value("") });
        rs.append_row({ Value(2), Value(2), Value("") });
        rs.append_row({ Value(5), Value(0), Value("") });
        DOPLN_STAV(rs);
        QCOMPARE(rs.value(0, u"stavt").text(), QStringLiteral("vdaná"));
        QCOMPARE(rs.value(1, u"stavt").text(), QStringLiteral("ženatý"));
        QCOMPARE(rs.value(2, u"stavt").text(), QString());
        QCOMPARE(rs.value(3, u"stavt").text(), QString());
    }

    void payout_breakdown_of_a_print_set()
    {
        QList<Field> cols { Field { "zalmes", FieldType::number, 12, 2 } };
        for (int v : Banknotes::values)
            cols.append(Field { QStringLiteral("p%1").arg(v), FieldType::number, 2, 0 });
        ResultSet rs(QStringLiteral("c_tisk"), cols);
        rs.append_row();
        // 1234 splits into 1000 + 200 + 20 + 10 + 2 + 2. The remaining 0.50 is dropped; rounded up
        // to 1235, the amount would need a 5 and no 2.
        rs.set_value(0, u"zalmes", Value(Decimal::from_text(u"1234.50")));
        rs.append_row();
        // 8888 is the sum of one piece of each value from 5000 down to 1, so each count must be 1.
        rs.set_value(1, u"zalmes", Value(8888));
        VYPLATNICE(rs);
        QVERIFY(rs.eof());
        QCOMPARE(rs.value(0, u"p1000").integer(), 1);
        QCOMPARE(rs.value(0, u"p200").integer(), 1);
        QCOMPARE(rs.value(0, u"p2").integer(), 2);
        QCOMPARE(rs.value(0, u"p1").integer(), 0);
        for (int v : Banknotes::values)
            QCOMPARE(rs.value(1, QStringLiteral("p%1").arg(v)).integer(), 1);
    }

    // The closing's payout lists break down the final payment `doplat`.
    void payout_breakdown_of_another_column()
    {
        ResultSet rs("C_TISK", { { "doplat", FieldType::number, 12, 2 } });
        for (const char* c : { "p5000", "p2000", "p1000", "p500", "p200", "p100", "p50", "p20",
                 "p10", "p5", "p2", "p1" })
            rs.add_column({ c, FieldType::number, 5, 0 });
        rs.append_row();
        rs.set_value(0, "doplat", Value(Decimal::from_text(u"387.90")));
        VYPLATNICE(rs, QStringLiteral("doplat"));
        QStringList counts;
        // Column 0 holds the amount, so counting starts at 1 and follows the order in which the
        // columns were added.
        for (int c = 1; c < rs.column_count(); ++c)
            counts << QString::number(rs.value(0, c).number().whole());
        // 387 = 200 + 100 + 50 + 20 + 10 + 5 + 2, and the 0.90 is dropped again.
        QCOMPARE(counts.join(u' '), QStringLiteral("0 0 0 0 1 1 1 1 1 1 1 0"));
    }
};

QTEST_GUILESS_MAIN(TstFillers)
#include "tst_fillers.moc"
