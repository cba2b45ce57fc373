// The output name typed in the export dialog: a bare file name in the format's folder.
#include "platform/export/output_name.h"

#include <QDir>
#include <QTest>

using namespace kiv::exportkit;

// Qt Test calls a slot ending in _data first and then runs the slot of the same name without the
// suffix once per row, so the two names must change together.
class TstOutputName : public QObject
{
    Q_OBJECT

private slots:
    void names_data();
    void names();
    void path_is_folder_name_and_extension_data();
    void path_is_folder_name_and_extension();
};

void TstOutputName::names_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("error"); // a part of the message; empty = accepted

    // Separators, a drive colon, wildcards, quotes and control characters share one message, so
    // these rows look for the same part of it. No row depends on the platform: a backslash or a
    // drive must be refused on Linux too.
    const QString no_path = QStringLiteral("nesmí obsahovat cestu");
    QTest::newRow("default name with inner blank") << QStringLiteral("Ucetni doklad") << QString();
    QTest::newRow("Czech letters") << QStringLiteral("Účetní doklad – září") << QString();
    QTest::newRow("dots inside") << QStringLiteral("soc.mo.2024") << QString();
    QTest::newRow("parent folder") << QStringLiteral("../Soc_MO") << no_path;
    QTest::newRow("sub-folder") << QStringLiteral("a/b") << no_path;
    QTest::newRow("Windows folder") << QStringLiteral("a\\b") << no_path;
    QTest::newRow("drive") << QStringLiteral("C:Soc_MO") << no_path;
    QTest::newRow("absolute") << QStringLiteral("/etc/passwd") << no_path;
    QTest::newRow("wildcard *") << QStringLiteral("Soc*") << no_path;
    QTest::newRow("wildcard ?") << QStringLiteral("Soc?") << no_path;
    QTest::newRow("quote") << QStringLiteral("\"Soc\"") << no_path;
    QTest::newRow("angle brackets") << QStringLiteral("<Soc>") << no_path;
    QTest::newRow("pipe") << QStringLiteral("Soc|MO") << no_path;
    QTest::newRow("control character") << QStringLiteral("Soc\tMO") << no_path;
    QTest::newRow("empty") << QString() << QStringLiteral("Není zadán název");
    QTest::newRow("dot") << QStringLiteral(".") << QStringLiteral("tečka");
    QTest::newRow("two dots") << QStringLiteral("..") << QStringLiteral("tečka");
    // "tečkou" and "tečka" do not contain each other, so the message for a name made of dots
    // cannot pass for the one about a trailing dot unless it holds both words.
    QTest::newRow("trailing dot") << QStringLiteral("Soc_MO.") << QStringLiteral("tečkou");
    QTest::newRow("device name") << QStringLiteral("CON") << QStringLiteral("vyhrazuje");
    // Neither lower case nor an extension hides a device name: "lpt1.txt" is refused, while
    // "CONTO" passes because the whole base name has to match.
    QTest::newRow("device name with extension")
        << QStringLiteral("lpt1.txt") << QStringLiteral("vyhrazuje");
    QTest::newRow("device-like but longer") << QStringLiteral("CONTO") << QString();
    QTest::newRow("too long") << QString(241, u'a') << QStringLiteral("příliš dlouhý");
}

void TstOutputName::names()
{
    QFETCH(QString, name);
    QFETCH(QString, error);
    const QString message = output_name_error(name);
    // The accepted rows need their own branch: contains() is true for an empty string, so they
    // would pass with whatever message came back.
    if (error.isEmpty())
        QVERIFY2(message.isEmpty(), qPrintable(message));
    else
        QVERIFY2(message.contains(error), qPrintable(message));
}

void TstOutputName::path_is_folder_name_and_extension_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("file");
    QTest::newRow("DOC keeps inner blanks") << int(Format::doc) << QStringLiteral("Ucetni doklad")
                                            << QStringLiteral("Ucetni doklad.doc");
    // output_path trims the typed name before it adds the extension: "  Soc_MO  " gives
    // "Soc_MO.pdf", while inner blanks stay.
    QTest::newRow("surrounding blanks go")
        << int(Format::pdf) << QStringLiteral("  Soc_MO  ") << QStringLiteral("Soc_MO.pdf");
    QTest::newRow("HTML") << int(Format::html) << QStringLiteral("x") << QStringLiteral("x.htm");
    QTest::newRow("workbook") << int(Format::xls) << QStringLiteral("x")
                              << QStringLiteral("x.xlsx");
    QTest::newRow("RTF") << int(Format::rtf) << QStringLiteral("x") << QStringLiteral("x.rtf");
    QTest::newRow("ODS") << int(Format::ods) << QStringLiteral("x") << QStringLiteral("x.ods");
    QTest::newRow("ODT") << int(Format::odt) << QStringLiteral("x") << QStringLiteral("x.odt");
}

void TstOutputName::path_is_folder_name_and_extension()
{
    QFETCH(int, format);
    QFETCH(QString, name);
    QFETCH(QString, file);
    // The folder goes in without a closing slash and output_path must add exactly one:
    // "/home/u/DNXW_X" and "x" as html give "/home/u/DNXW_X/x.htm".
    QCOMPARE(output_path(QStringLiteral("/home/u/DNXW_X"), name, Format(format)),
        QStringLiteral("/home/u/DNXW_X/") + file);
}

QTEST_GUILESS_MAIN(TstOutputName)
#include "tst_output_name.moc"
