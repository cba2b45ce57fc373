/*
 * Checks the code lists offered in forms against the printout texts kept in common/code_texts.h.
 * One data-driven test compares the two sources code by code; the others pin the words that
 * differ, the order and gaps of the codes, the codes without a text and the length limit of
 * printouts. A change of a text on one side only therefore fails here until the expected
 * difference is changed too.
 */
#include "personnel/core/codes.h"
#include "common/code_texts.h"

#include <QTest>

using namespace kiv::personnel;
using kiv::common::CodedField;

namespace {
// Gives the texts in list order, so a comparison checks the order as well as the words. codes()
// does the same for the numbers.
QStringList texts(const CodeList& l)
{
    QStringList t;
    for (const CodeItem& i : l.items)
        t << i.text;
    return t;
}
QList<int> codes(const CodeList& l)
{
    QList<int> c;
    for (const CodeItem& i : l.items)
        c << i.code;
    return c;
}
} // namespace

class TstCodes : public QObject
{
    Q_OBJECT
private slots:
    // Forms and printouts share one set of texts: only the named words differ.
    void forms_show_the_printout_texts_data()
    {
        // The enum travels through the data table as an int and is cast back in the test, which
        // spares declaring a metatype for it.
        QTest::addColumn<int>("field");
        QTest::addColumn<int>("differs"); // the one code whose form text differs, or -1
        QTest::newRow("druh_pom") << int(CodedField::druh_pom) << -1;
        QTest::newRow("kateg") << int(CodedField::kateg) << 4;
        QTest::newRow("narodnost") << int(CodedField::narodnost) << -1;
        QTest::newRow("st_prisl") << int(CodedField::st_prisl) << 0;
        QTest::newRow("odbory") << int(CodedField::odbory) << -1;
        QTest::newRow("bran_po") << int(CodedField::bran_po) << -1;
        QTest::newRow("vzdel_nej") << int(CodedField::vzdel_nej) << -1;
        QTest::newRow("prob_vz") << int(CodedField::prob_vz) << -1;
        QTest::newRow("duchod") << int(CodedField::duchod) << -1;
    }
    void forms_show_the_printout_texts()
    {
        QFETCH(int, field);
        QFETCH(int, differs);
        const auto f = CodedField(field);
        const CodeList* list = nullptr;
        switch (f) {
        case CodedField::druh_pom:
            list = &druh_pom_codes();
            break;
        case CodedField::kateg:
            list = &kateg_codes();
            break;
        case CodedField::narodnost:
            list = &narodnost_codes();
            break;
        case CodedField::st_prisl:
            list = &st_prisl_codes();
            break;
        case CodedField::odbory:
            list = &odbory_codes();
            break;
        case CodedField::bran_po:
            list = &bran_po_codes();
            break;
        case CodedField::vzdel_nej:
            list = &vzdel_nej_codes();
            break;
        case CodedField::prob_vz:
            list = &prob_vz_codes();
            break;
        case CodedField::duchod:
            list = &duchod_codes();
            break;
        default:
            // QFAIL returns from the test, so list is never null after the switch. A data row for
            // a new field also needs a case above.
            QFAIL("no list");
        }
        QCOMPARE(list->field, kiv::common::code_column(f));
        // With equal sizes required here and a printout text required for each form code below, a
        // code added to one side only is noticed.
        QCOMPARE(std::size_t(list->items.size()), kiv::common::print_codes(f).size());
        for (const CodeItem& item : list->items) {
            const auto print = kiv::common::print_text(f, item.code);
            QVERIFY(print.has_value());
            // The named code must really differ. If its two texts are ever made the same, its data
            // row has to change to -1, which matches no code in these lists.
            if (item.code == differs)
                QVERIFY(item.text != *print);
            else
                QCOMPARE(item.text, *print);
        }
    }

    void the_words_that_differ()
    {
        // A code has up to three wordings: text, list_item and the printout text. The items are
        // indexed by position: kateg runs 0, 1, 3, 4, 5, so items[3] is code 4.
        QCOMPARE(kateg_codes().text(4), QStringLiteral("učen"));
        QCOMPARE(kateg_codes().items[3].list_item, QStringLiteral("učeň"));
        QCOMPARE(kiv::common::print_text(CodedField::kateg, 4), QStringLiteral("Učeň"));
        QCOMPARE(st_prisl_codes().text(0), QStringLiteral("ostatni"));
        QCOMPARE(st_prisl_codes().items.back().list_item, QStringLiteral("ostatní"));
        QCOMPARE(kiv::common::print_text(CodedField::st_prisl, 0), QStringLiteral("Ostatní"));
        QCOMPARE(druh_pom_codes().items[3].list_item, QStringLiteral("VPP do určitá"));
        QCOMPARE(druh_pom_codes().text(4), QStringLiteral("VPP doba určitá"));
        QCOMPARE(bran_po_codes().items.back().list_item, QStringLiteral("parp.,dust.,gen."));
        QCOMPARE(prob_vz_codes().items[5].list_item, QStringLiteral("specializac.škol."));
    }

    void list_orders_and_gaps()
    {
        // The order is that of the list and not of the numbers: 0 stands last here but first in
        // kateg, and 5 and 6 do not exist.
        QCOMPARE(codes(druh_pom_codes()), (QList<int> { 1, 2, 3, 4, 7, 8, 9, 0 }));
        QCOMPARE(codes(kateg_codes()), (QList<int> { 0, 1, 3, 4, 5 }));
        QCOMPARE(codes(st_prisl_codes()), (QList<int> { 1, 2, 3, 4, 5, 6, 7, 8, 9, 0 }));
        QCOMPARE(codes(bran_po_codes()), (QList<int> { 1, 2, 4, 5 }));
        QCOMPARE(codes(duchod_codes()), (QList<int> { 0, 11, 12, 13, 14, 15, 16, 17 }));
        // code_at takes a position counted from 0. Position 7 is the eighth and last item, whose
        // code is 0; position 8 is past the end and gives no code.
        QCOMPARE(druh_pom_codes().code_at(7), 0);
        QCOMPARE(druh_pom_codes().code_at(8), std::nullopt);
        QCOMPARE(druh_pom_codes().heading, QStringLiteral("Druh pracovního poměru"));
    }

    void codes_without_text()
    {
        QCOMPARE(bran_po_codes().text(3), std::nullopt);
        QCOMPARE(narodnost_codes().text(0), std::nullopt);
        // The duchod codes jump from 0 to 11, and the numbers between must give no text instead of
        // a neighbour's.
        for (int c = 1; c <= 10; ++c)
            QCOMPARE(kiv::common::print_text(CodedField::duchod, c), std::nullopt);
        QCOMPARE(kiv::common::print_text(CodedField::druh_pom, 5), std::nullopt);
        QCOMPARE(kiv::common::print_text(CodedField::kateg, 2), std::nullopt);
    }

    void marital_status_follows_the_sex_data()
    {
        QTest::addColumn<int>("stav");
        QTest::addColumn<int>("pohl");
        QTest::addColumn<QString>("text"); // empty: no text
        QTest::newRow("married woman") << 2 << 0 << "vdaná";
        QTest::newRow("married man") << 2 << 1 << "ženatý";
        QTest::newRow("widow") << 4 << 0 << "ovdovělá";
        QTest::newRow("single man") << 1 << 1 << "svobodný";
        // The wording depends on the sex, so a sex other than 0 or 1 gives no text even for a
        // valid status.
        QTest::newRow("sex neither 0 nor 1") << 2 << 2 << "";
        QTest::newRow("status 0") << 0 << 1 << "";
        QTest::newRow("status 5") << 5 << 0 << "";
    }
    void marital_status_follows_the_sex()
    {
        QFETCH(int, stav);
        QFETCH(int, pohl);
        QFETCH(QString, text);
        const auto t = kiv::common::stav_text(stav, pohl);
        // A missing text is turned into an empty string here, to match the empty column of the
        // data rows.
        QCOMPARE(t.value_or(QString()), text);
        // The form list is asked only where a text is expected, and its wording must agree with
        // stav_text.
        if (!text.isEmpty() && (pohl == 0 || pohl == 1))
            QCOMPARE(stav_codes(pohl).text(stav), text);
    }

    void small_lists()
    {
        QCOMPARE(texts(ukon_pv_codes()).first(), QStringLiteral("V evidenci"));
        QCOMPARE(codes(ukon_pv_codes()), (QList<int> { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9 }));
        QCOMPARE(ukon_pv_codes().heading, QStringLiteral("Důvod výpovědi"));
        QCOMPARE(texts(soubpp_kateg_codes()),
            (QStringList { "výrobní dělník", "režijní dělník", "THP", "učen" }));
        QCOMPARE(soubpp_kateg_codes().items.back().list_item, QStringLiteral("učeň"));
        QCOMPARE(vyzosoby_druh_text(0), QStringLiteral("dítě"));
        QCOMPARE(vyzosoby_druh_text(3), QStringLiteral("manžel(ka)"));
        QCOMPARE(pohl_text(1), QStringLiteral("muž"));
        QCOMPARE(pohl_text(0), QStringLiteral("žena"));
    }

    void printout_texts_fit_20_characters()
    {
        // Walks the enum by number from 0 up to kateg. A field placed after kateg would not be
        // checked, so the upper bound has to move with the enum.
        for (int f = 0; f <= int(CodedField::kateg); ++f)
            for (const auto& c : kiv::common::print_codes(CodedField(f)))
                QVERIFY2(QString::fromUtf16(c.text).size() <= 20,
                    qPrintable(QString::fromUtf16(c.text)));
    }
};

QTEST_GUILESS_MAIN(TstCodes)
#include "tst_codes.moc"
