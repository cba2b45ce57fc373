/*
 * Builds the package in one pass: lists the caller's parts in a manifest, puts the media type and
 * that manifest ahead of them, and has the zip layer pack the lot, turning its failure into an
 * empty array and a message.
 */
#include "platform/export/odf_package.h"

#include "platform/zip/zip_archive.h"

#include <QXmlStreamWriter>

namespace kiv::exportkit {
namespace {

QByteArray manifest(const QString& mime_type, const QList<OdfPart>& parts)
{
    const QString ns = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:manifest:1.0");
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.writeStartDocument();
    xml.writeNamespace(ns, QStringLiteral("manifest"));
    xml.writeStartElement(ns, QStringLiteral("manifest"));
    xml.writeAttribute(ns, QStringLiteral("version"), QStringLiteral("1.2"));
    // The path "/" stands for the package itself, so its media type must match the "mimetype"
    // entry; both come from the same argument.
    xml.writeEmptyElement(ns, QStringLiteral("file-entry"));
    xml.writeAttribute(ns, QStringLiteral("full-path"), QStringLiteral("/"));
    xml.writeAttribute(ns, QStringLiteral("version"), QStringLiteral("1.2"));
    xml.writeAttribute(ns, QStringLiteral("media-type"), mime_type);
    for (const OdfPart& part : parts) {
        xml.writeEmptyElement(ns, QStringLiteral("file-entry"));
        xml.writeAttribute(ns, QStringLiteral("full-path"), part.name);
        // Every part is declared as XML; a part of another kind would need its own media type
        // here.
        xml.writeAttribute(ns, QStringLiteral("media-type"), QStringLiteral("text/xml"));
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    return bytes;
}

} // namespace

QByteArray odf_package(const QString& mime_type, const QList<OdfPart>& parts, QString& error)
{
    QList<zip::Entry> entries;
    // Readers find the type in the first entry's plain bytes.
    entries.append({ QStringLiteral("mimetype"), mime_type.toUtf8(), {}, true });
    entries.append({ QStringLiteral("META-INF/manifest.xml"), manifest(mime_type, parts) });
    for (const OdfPart& part : parts)
        entries.append({ part.name, part.bytes });
    QString why;
    QByteArray bytes = zip::build_archive(entries, why);
    // The reason text, not the size of the bytes, decides failure; on success `error` is left
    // untouched.
    if (!why.isEmpty()) {
        error = QStringLiteral("Balík OpenDocument nelze sestavit (%1).").arg(why);
        return {};
    }
    return bytes;
}

} // namespace kiv::exportkit
