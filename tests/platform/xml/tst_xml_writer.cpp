/*
 * Drives the XML writer through whole small documents and compares the result byte by byte. The
 * calls follow the order of the output: the declaration, then line for each break and indent,
 * start, the attributes while the tag is open, end, and finish for the bytes. Two of the documents
 * are also parsed with libxml2, so the layout is not judged by the writer alone. A character the
 * encoding cannot hold ends the writing with an XmlRefused exception.
 */
#include "platform/xml/xml_writer.h"

#include <QTest>
#include <libxml/parser.h>
#include <libxml/tree.h>

using kiv::xml::XmlRefused;
using kiv::xml::XmlWriter;

namespace {

QByteArray sample(const char* encoding, const QString& name)
{
    // line(n) breaks the line and indents by n blanks. The element name ends without content and
    // closes as />, while rec and ROOT get a closing tag, placed on its own line by the line call
    // before end.
    XmlWriter w(encoding);
    w.declaration();
    w.line(0);
    w.start("ROOT");
    w.attribute("id", QStringLiteral("12"));
    // The record appears in no output. It is what a refusal puts before the name of the attribute,
    // as the last test shows.
    w.set_record(QStringLiteral("Pracovník 7"));
    w.line(1);
    w.start("rec");
    w.line(2);
    w.start("name");
    w.attribute("sur", name);
    w.attribute("tit", QString());
    w.end();
    w.line(1);
    w.end();
    w.line(0);
    w.end();
    return w.finish();
}

} // namespace

class TstXmlWriter : public QObject
{
    Q_OBJECT

private slots:
    void layout_escaping_and_code_page()
    {
        const QString name = QStringLiteral("Šťastná & <syn> \"Ř\"");
        const QByteArray bytes = sample("Windows-1250", name);
        // The bytes are those of code page 1250: 8a is Š, 9d is ť. The literal breaks off after
        // \x9d because the following a would be read as another hexadecimal digit.
        const QByteArray expected = "<?xml version=\"1.0\" encoding=\"Windows-1250\"?>\r\n"
                                    "<ROOT id=\"12\">\r\n"
                                    " <rec>\r\n"
                                    "  <name sur=\"\x8a\x9d"
                                    "astn\xe1 &amp; &lt;syn&gt; &quot;\xd8&quot;\" tit=\"\"/>\r\n"
                                    " </rec>\r\n"
                                    "</ROOT>";
        QCOMPARE(bytes, expected);

        // An independent reading gives the text back.
        xmlDocPtr doc = xmlReadMemory(
            bytes.constData(), int(bytes.size()), "t.xml", nullptr, XML_PARSE_NONET);
        QVERIFY(doc);
        xmlNodePtr rec = xmlFirstElementChild(xmlDocGetRootElement(doc));
        xmlChar* sur = xmlGetProp(xmlFirstElementChild(rec), BAD_CAST "sur");
        QCOMPARE(QString::fromUtf8(reinterpret_cast<const char*>(sur)), name);
        // xmlGetProp returns a copy that the caller has to free, apart from the document.
        xmlFree(sur);
        xmlFreeDoc(doc);
    }

    void utf8_holds_everything()
    {
        const QByteArray bytes = sample("UTF-8", QStringLiteral("Ωmega"));
        QVERIFY(bytes.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"));
        QVERIFY(bytes.contains(QStringLiteral("sur=\"Ωmega\"").toUtf8()));
        QVERIFY(bytes.endsWith("</ROOT>"));
    }

    void spaced_end_broken_tag_and_last_line_end()
    {
        XmlWriter w("Windows-1250");
        w.declaration();
        w.line(0);
        w.start("ROOT");
        w.line(1);
        w.start("comp");
        w.attribute("vs", QStringLiteral("1"));
        // The next attribute moves to a new line inside the same tag, with one blank before it.
        w.break_tag();
        w.attribute("nam", QStringLiteral("Č"));
        w.end();
        w.line(1);
        w.start("job");
        w.attribute("fro", QString());
        w.end_spaced();
        w.line(1);
        w.start("pens");
        w.end_spaced();
        w.line(0);
        w.end();
        // With true the bytes end in a line break; sample calls finish without it and ends at the
        // last tag.
        const QByteArray bytes = w.finish(true);
        QCOMPARE(bytes,
            QByteArray("<?xml version=\"1.0\" encoding=\"Windows-1250\"?>\r\n<ROOT>\r\n"
                       " <comp vs=\"1\"\r\n nam=\"\xc8\"/>\r\n <job fro=\"\" />\r\n <pens />\r\n"
                       "</ROOT>\r\n"));
        xmlDocPtr doc = xmlReadMemory(
            bytes.constData(), int(bytes.size()), "t.xml", nullptr, XML_PARSE_NONET);
        QVERIFY(doc);
        xmlFreeDoc(doc);
    }

    void character_outside_the_code_page_refused()
    {
        try {
            sample("Windows-1250", QStringLiteral("Ωmega"));
            // Reached only if nothing was thrown.
            QFAIL("no refusal");
        } catch (const XmlRefused& e) {
            QVERIFY(e.message().startsWith(QStringLiteral("Pracovník 7, pole sur: znak „Ω“")));
        }
    }
};

QTEST_GUILESS_MAIN(TstXmlWriter)
#include "tst_xml_writer.moc"
