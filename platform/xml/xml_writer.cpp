#include "platform/xml/xml_writer.h"

#include "platform/text/codepage.h"

#include <libxml/encoding.h>
#include <libxml/xmlwriter.h>

namespace kiv::xml {

XmlRefused::XmlRefused(const QString& message)
    : std::runtime_error(message.toStdString())
    , message_(message)
{
}

struct XmlWriter::Impl
{
    QByteArray out;
    xmlTextWriterPtr writer = nullptr;

    static int write(void* context, const char* buffer, int len)
    {
        static_cast<Impl*>(context)->out.append(buffer, len);
        return len;
    }
    static int close(void*) { return 0; }
};

XmlWriter::XmlWriter(const char* encoding, QByteArray line_end)
    : encoding_(encoding)
    , line_end_(std::move(line_end))
    , d_(std::make_unique<Impl>())
{
    if (qstricmp(encoding, "UTF-8") != 0)
        code_page_ = text::cp1250;
    // The encoder is set by the declaration (declaration()): the text writer escapes every
    // character beyond ASCII as a reference unless its document knows the encoding.
    if (code_page_ != 0) {
        xmlCharEncodingHandlerPtr handler = xmlFindCharEncodingHandler(encoding);
        if (!handler)
            throw XmlRefused(
                QStringLiteral("Kódování %1 není k dispozici.").arg(QString::fromLatin1(encoding)));
        xmlCharEncCloseFunc(handler);
    }
    xmlOutputBufferPtr buffer
        = xmlOutputBufferCreateIO(&Impl::write, &Impl::close, d_.get(), nullptr);
    d_->writer = buffer ? xmlNewTextWriter(buffer) : nullptr;
    if (!d_->writer)
        throw XmlRefused(QStringLiteral("Soubor XML nelze sestavit (nedostatek paměti)."));
    xmlTextWriterSetIndent(d_->writer, 0);
}

XmlWriter::~XmlWriter()
{
    if (d_->writer)
        xmlFreeTextWriter(d_->writer);
}

void XmlWriter::check(int rc, const char* what)
{
    if (rc < 0)
        throw XmlRefused(
            QStringLiteral("Soubor XML nelze sestavit (%1).").arg(QString::fromLatin1(what)));
}

void XmlWriter::declaration()
{
    check(xmlTextWriterStartDocument(d_->writer, "1.0", encoding_.constData(), nullptr),
        "declaration");
    // The text writer ends its declaration in a bare LF; the line end is ours.
    check(xmlTextWriterFlush(d_->writer), "declaration");
    if (d_->out.endsWith('\n'))
        d_->out.chop(1);
    first_line_ = false;
}

void XmlWriter::line(int indent)
{
    QByteArray text = first_line_ ? QByteArray() : line_end_;
    first_line_ = false;
    text.append(QByteArray(indent, ' '));
    if (!text.isEmpty())
        check(xmlTextWriterWriteRaw(d_->writer, reinterpret_cast<const xmlChar*>(text.constData())),
            "line");
}

void XmlWriter::start(const char* element)
{
    check(
        xmlTextWriterStartElement(d_->writer, reinterpret_cast<const xmlChar*>(element)), element);
}

void XmlWriter::attribute(const char* name, const QString& value)
{
    if (code_page_ != 0) {
        const QString bad = text::first_unencodable(value, code_page_);
        if (!bad.isEmpty())
            throw XmlRefused(QStringLiteral("%1, pole %2: znak „%3“ nelze zapsat v kódové "
                                            "stránce %4. Opravte text; nic nebylo zapsáno.")
                                 .arg(record_.isEmpty() ? QStringLiteral("Soubor") : record_,
                                     QString::fromLatin1(name), bad)
                                 .arg(code_page_));
    }
    const QByteArray utf8 = value.toUtf8();
    check(xmlTextWriterWriteAttribute(d_->writer, reinterpret_cast<const xmlChar*>(name),
              reinterpret_cast<const xmlChar*>(utf8.constData())),
        name);
}

void XmlWriter::end()
{
    check(xmlTextWriterEndElement(d_->writer), "end");
}

void XmlWriter::end_spaced()
{
    check(xmlTextWriterEndElement(d_->writer), "end");
    // The text writer closes an empty element by "/>" (ASCII in both encodings); the blank
    // goes in once the bytes are out.
    check(xmlTextWriterFlush(d_->writer), "end");
    if (!d_->out.endsWith("/>"))
        throw XmlRefused(QStringLiteral("Soubor XML nelze sestavit (prvek není prázdný)."));
    d_->out.insert(d_->out.size() - 2, ' ');
}

void XmlWriter::break_tag(int indent)
{
    // Written past the text writer, which would close the start tag before any raw text; the
    // next attribute then follows with its blank.
    check(xmlTextWriterFlush(d_->writer), "line");
    d_->out.append(line_end_);
    d_->out.append(QByteArray(indent, ' '));
}

QByteArray XmlWriter::finish(bool last_line_end)
{
    // xmlTextWriterEndDocument would add a bare line end after the last line.
    check(xmlTextWriterFlush(d_->writer), "flush");
    xmlFreeTextWriter(d_->writer);
    d_->writer = nullptr;
    if (last_line_end)
        d_->out.append(line_end_);
    return d_->out;
}

} // namespace kiv::xml
