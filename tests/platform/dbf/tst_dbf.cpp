#include "platform/dbf/dbf_file.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <shapefil.h>

using namespace kiv::dbf;

class TstDbf : public QObject
{
    Q_OBJECT
    QTemporaryDir dir_;
    QString path(const char* name) const { return dir_.filePath(QString::fromLatin1(name)); }

    const QList<Field> fields_{{"ucetj", 'C', 20, 0}, {"castka", 'N', 12, 2},
                               {"datum", 'D', 8, 0}, {"platne", 'L', 1, 0}};

private slots:
    void written_file_reads_back_in_code_page_1250()
    {
        const QString p = path("ucetj.dbf");
        QString error;
        QVERIFY2(write_file(p, fields_,
                            {{"Středisko Říčany", "1234.50", "20070315", "T"},
                             {"Žďár", "-0.01", "", "F"}},
                            &error),
                 qPrintable(error));
        QFile f(p);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        QCOMPARE(static_cast<unsigned char>(bytes.at(29)), 0xC8);
        QVERIFY(bytes.contains("St\xf8\x65\x64isko \xd8\xed\xe8\x61ny")); // cp1250 bytes
        QVERIFY(bytes.contains("20070315"));
        QVERIFY(bytes.contains("     1234.50"));

        const auto t = read_file(p, &error);
        QVERIFY2(t, qPrintable(error));
        QCOMPARE(t->rows.size(), 2);
        QCOMPARE(t->value(0, u"UCETJ"), QStringLiteral("Středisko Říčany"));
        QCOMPARE(t->value(0, u"castka"), QStringLiteral("1234.50"));
        QCOMPARE(t->value(0, u"datum"), QStringLiteral("20070315"));
        QCOMPARE(t->value(1, u"castka"), QStringLiteral("-0.01"));
        QCOMPARE(t->value(1, u"platne"), QStringLiteral("F"));
        QCOMPARE(t->value(1, u"chybi"), QString());
        QVERIFY(!QFile::exists(path("ucetj~tmp.dbf")));
    }

    void deleted_rows_are_skipped()
    {
        const QString p = path("smazane.dbf");
        QVERIFY(write_file(p, fields_, {{"a", "1", "", "T"}, {"b", "2", "", "T"}}));
        DBFHandle h = DBFOpen(QFile::encodeName(p).constData(), "rb+");
        QVERIFY(h);
        DBFMarkRecordDeleted(h, 0, 1);
        DBFClose(h);
        const auto t = read_file(p);
        QVERIFY(t);
        QCOMPARE(t->rows.size(), 1);
        QCOMPARE(t->value(0, u"ucetj"), QStringLiteral("b"));
    }

    void append_adds_rows_by_name_or_nothing()
    {
        const QString p = path("zqprev.dbf");
        QVERIFY(write_file(p, fields_, {{"první", "1", "", "T"}}));
        QVERIFY(append_rows(p, {{{"ucetj", "druhý"}, {"castka", "22.5"}},
                                {{"UCETJ", "třetí"}, {"datum", "20071231"}}}));
        auto t = read_file(p);
        QVERIFY(t);
        QCOMPARE(t->rows.size(), 3);
        QCOMPARE(t->value(1, u"ucetj"), QStringLiteral("druhý"));
        QCOMPARE(t->value(1, u"castka"), QStringLiteral("22.5"));
        QCOMPARE(t->value(2, u"datum"), QStringLiteral("20071231"));

        // A row naming a field the table lacks appends nothing at all.
        QString error;
        QVERIFY(!append_rows(p, {{{"ucetj", "čtvrtý"}}, {{"neznamy", "x"}}}, &error));
        QVERIFY(!error.isEmpty());
        t = read_file(p);
        QCOMPARE(t->rows.size(), 3);
    }

    void missing_file_is_a_czech_error()
    {
        QString error;
        QVERIFY(!read_file(path("neni.dbf"), &error));
        QVERIFY(error.contains(QStringLiteral("neexistuje")));
        QVERIFY(!append_rows(path("neni.dbf"), {}, &error));
    }
};

QTEST_GUILESS_MAIN(TstDbf)
#include "tst_dbf.moc"
