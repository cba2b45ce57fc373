// The accounting document as its screen works on it: corrections of a line stored or refused
// (right, numbers, lengths, a line gone, another user's build), the balance and the unbalanced
// groups recomputed from the document as it stands, and its print rows rendered on `t_upol`.
#include "payments/core/infokiv.h"
#include "payments/core/posting_document.h"
#include "payments/core/posting_sources.h"
#include "platform/db/session.h"
#include "platform/report/report.h"
#include "platform/report/result_set_source.h"
#include "tests/support/fixture_company.h"

#include <QTest>
#include <memory>

using kiv::db::Value;
using kiv::decimal::Decimal;
using kiv::testing::FixtureCompany;
using namespace kiv::payments;

namespace {

Decimal dec(const char* text)
{
    return *Decimal::parse(QString::fromLatin1(text));
}

// Unit 01 balances in MZ; unit 02 is 100 short on the credit side, unit 03 100 over, so the
// whole document balances while two groups do not.
void fill(kiv::db::Session& s)
{
    struct L
    {
        const char *ucetj, *kod, *ucet, *md, *dl, *cpol;
    };
    const L lines[] = { { "01", "MZ", "521100", "1500.50", "0", "0001" },
        { "01", "MZ", "331000", "0", "1500.50", "0002" },
        { "02", "MZ", "521100", "200", "0", "0001" }, { "02", "MZ", "331000", "0", "100", "0002" },
        { "03", "MZ", "521100", "100", "0", "0001" },
        { "03", "MZ", "331000", "0", "200", "0002" } };
    for (const L& l : lines)
        s.exec(QStringLiteral("insert into upol (ucetj, kod, mes, strd, ucet, md, dl, text, cdok, "
                              "cpol, vars, kore) values (?, ?, '05', 'S1', ?, ?, ?, 'Mzdy', "
                              "'0001', ?, '05', '308')"),
            { QString::fromLatin1(l.ucetj), QString::fromLatin1(l.kod), QString::fromLatin1(l.ucet),
                Value(dec(l.md)), Value(dec(l.dl)), QString::fromLatin1(l.cpol) });
}

QStringList groups(kiv::db::Session& s)
{
    const kiv::db::ResultSet d = document_differences(s);
    QStringList out;
    for (int i = 0; i < d.row_count(); ++i)
        out << QStringList { d.value(i, u"ucetj").text(), d.value(i, u"kod").text(),
            d.value(i, u"cdok").text(), d.value(i, u"md").number().to_text(2),
            d.value(i, u"dl").number().to_text(2) }
                   .join(u'|');
    return out;
}

} // namespace

class TestPostingDocument : public QObject
{
    Q_OBJECT
    std::unique_ptr<FixtureCompany> company_;

private slots:
    void initTestCase() { company_ = std::make_unique<FixtureCompany>(nullptr, false); }
    void init()
    {
        auto s = company_->session();
        s.exec(QStringLiteral("delete from upol"));
        fill(s);
    }

    // Groups cancelling out balance the whole document, yet both are listed; a correction
    // typed into a line changes what the balance and the groups say at once.
    void corrections_change_the_balance_and_the_groups()
    {
        auto s = company_->session();
        QVERIFY(document_balanced(s));
        QCOMPARE(
            groups(s), QStringList({ "02|MZ|0001|200,00|100,00", "03|MZ|0001|100,00|200,00" }));
        const QList<DocumentRow> rows = document_rows(s);
        QCOMPARE(rows.size(), 6);
        QCOMPARE(rows[3].line.dl, Decimal(100));

        QCOMPARE(correct_document_line(
                     s, rows[3].recno, QStringLiteral("dl"), QStringLiteral("200,00"), true),
            QString());
        QVERIFY(!document_balanced(s));
        QCOMPARE(groups(s), QStringList { "03|MZ|0001|100,00|200,00" });
        QCOMPARE(correct_document_line(
                     s, rows[4].recno, QStringLiteral("md"), QStringLiteral("200.00"), true),
            QString());
        QVERIFY(document_balanced(s));
        QCOMPARE(groups(s), QStringList());
        QCOMPARE(correct_document_line(
                     s, rows[0].recno, QStringLiteral("text"), QStringLiteral("Mzdy květen"), true),
            QString());
        QCOMPARE(document_rows(s)[0].line.text, QStringLiteral("Mzdy květen"));
    }

    void refused_corrections_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("right");
        QTest::addColumn<QString>("message");
        QTest::newRow("no right") << "md"
                                  << "1" << false << QString::fromUtf16(no_right_text);
        QTest::newRow("not a number") << "md"
                                      << "12a" << true << "Částka „12a“ není číslo.";
        QTest::newRow("three decimals")
            << "dl"
            << "1,005" << true << "Částka smí mít nejvýše 2 desetinná místa.";
        QTest::newRow("month too long")
            << "mes"
            << "123" << true << "Hodnota pole mes je delší než 2 znaků.";
        QTest::newRow("not a shown field") << "vars"
                                           << "06" << true << "Pole vars nelze opravit.";
    }
    // Nothing of a refused correction is stored; the value is never cut.
    void refused_corrections()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(bool, right);
        QFETCH(QString, message);
        auto s = company_->session();
        const QList<DocumentRow> before = document_rows(s);
        QCOMPARE(correct_document_line(s, before[0].recno, field, typed, right), message);
        const QList<DocumentRow> after = document_rows(s);
        QCOMPARE(after.size(), before.size());
        QVERIFY(after[0].line == before[0].line);
    }

    // A line replaced by a new build, or a document another user is building, is not written.
    void corrections_meet_other_users()
    {
        auto s = company_->session();
        const std::int64_t first = document_rows(s)[0].recno;
        auto other = company_->session(QStringLiteral("PC2"));
        QVERIFY(other.lock_table(QStringLiteral("upol")));
        QCOMPARE(correct_document_line(s, first, QStringLiteral("md"), QStringLiteral("1"), true),
            QStringLiteral("Účetní doklad právě vytváří nebo upravuje jiný uživatel. Zkuste to "
                           "prosím později."));
        other.unlock(QStringLiteral("upol"));
        other.exec(QStringLiteral("delete from upol where _recno = ?"), { Value(first) });
        QVERIFY(correct_document_line(s, first, QStringLiteral("md"), QStringLiteral("1"), true)
                    .startsWith(QStringLiteral("Řádek dokladu už neexistuje")));
        QCOMPARE(document_rows(s).size(), 5);
    }

    // `c_tisk` holds every field of every line in stored order and prints on `t_upol`.
    void the_document_prints_on_its_layout()
    {
        auto s = company_->session();
        const kiv::db::ResultSet rows = document_print_rows(s);
        QCOMPARE(rows.name(), QStringLiteral("c_tisk"));
        QCOMPARE(rows.row_count(), 6);
        QCOMPARE(rows.column_count(), 12);
        QCOMPARE(rows.value(5, u"ucetj").text(), QStringLiteral("03"));
        QCOMPARE(rows.value(0, u"kore").text(), QStringLiteral("308"));
        kiv::report::ResultSetSource source(rows);
        const auto rendered
            = kiv::report::render_report(QStringLiteral(KIV_REPORTS_DIR), QStringLiteral("t_upol"),
                source, { { QStringLiteral("gloprmajitel"), company_->company_name() } });
        QVERIFY2(rendered.ok(), qPrintable(rendered.message));
        QCOMPARE(rendered.document.pages.size(), 1);
        QStringList texts;
        for (const auto& t : rendered.document.pages.front().texts)
            texts.append(t.text);
        QVERIFY(texts.contains(company_->company_name()));
        QVERIFY(texts.contains(QStringLiteral("521100")));
        QVERIFY(texts.contains(QStringLiteral("1\u00A0500,50")));
        QCOMPARE(texts.count(QStringLiteral("1\u00A0800,50")), 2); // both sides' totals
    }

    // Every data field the legend names is one the rules may write: the wage columns, and for
    // the last row the standing deductions' month amount.
    void the_legend_names_only_columns_of_the_sources()
    {
        const QList<LegendRow>& rows = legend_rows();
        QCOMPARE(rows.size(), 56);
        QCOMPARE(rows.back().caption, QStringLiteral("U trvalé srážky (Kč)"));
        int written = 0;
        for (int i = 0; i < rows.size(); ++i) {
            const QString field = rows[i].data_field.section(u' ', 0, 0);
            if (field.isEmpty())
                continue;
            ++written;
            const bool deductions = i == rows.size() - 1;
            for (int level = 1; level <= 3; ++level)
                QVERIFY2(check_expression(field, source_columns(deductions, level),
                             QStringLiteral("c_nahraj%1").arg(level), ValueKind::Number)
                             .isEmpty(),
                    qPrintable(field));
        }
        QCOMPARE(written, 49);
    }
};

QTEST_GUILESS_MAIN(TestPostingDocument)
#include "tst_posting_document.moc"
