#include "platform/export/odf_package.h"

#include <QXmlStreamWriter>
#include <memory>
#include <zip.h>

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
    xml.writeEmptyElement(ns, QStringLiteral("file-entry"));
    xml.writeAttribute(ns, QStringLiteral("full-path"), QStringLiteral("/"));
    xml.writeAttribute(ns, QStringLiteral("version"), QStringLiteral("1.2"));
    xml.writeAttribute(ns, QStringLiteral("media-type"), mime_type);
    for (const OdfPart& part : parts) {
        xml.writeEmptyElement(ns, QStringLiteral("file-entry"));
        xml.writeAttribute(ns, QStringLiteral("full-path"), part.name);
        xml.writeAttribute(ns, QStringLiteral("media-type"), QStringLiteral("text/xml"));
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    return bytes;
}

} // namespace

QByteArray odf_package(const QString& mime_type, const QList<OdfPart>& parts, QString& error)
{
    auto fail = [&error](const char* what) {
        error = QStringLiteral("Balík OpenDocument nelze sestavit (%1).").arg(QLatin1String(what));
        return QByteArray();
    };
    // The entries' data must stay alive until the archive is closed.
    QList<OdfPart> entries;
    entries.append({ QStringLiteral("mimetype"), mime_type.toUtf8() });
    entries.append({ QStringLiteral("META-INF/manifest.xml"), manifest(mime_type, parts) });
    entries.append(parts);

    zip_error_t zerror;
    zip_error_init(&zerror);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &zerror);
    if (!buffer)
        return fail("zip_source_buffer_create");
    // Keep the buffer when the archive closes: the finished bytes are read from it.
    zip_source_keep(buffer);
    std::unique_ptr<zip_source_t, decltype(&zip_source_free)> buffer_guard(
        buffer, &zip_source_free);
    zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &zerror);
    if (!archive)
        return fail("zip_open_from_source");
    for (const OdfPart& entry : entries) {
        zip_source_t* data = zip_source_buffer(
            archive, entry.bytes.constData(), zip_uint64_t(entry.bytes.size()), 0);
        if (!data) {
            zip_discard(archive);
            return fail("zip_source_buffer");
        }
        const zip_int64_t index = zip_file_add(
            archive, entry.name.toUtf8().constData(), data, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
        if (index < 0) {
            zip_source_free(data);
            zip_discard(archive);
            return fail("zip_file_add");
        }
        // Readers find the type in the first entry's plain bytes.
        const bool stored = entry.name == u"mimetype";
        if (zip_set_file_compression(
                archive, zip_uint64_t(index), stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0)
            != 0) {
            zip_discard(archive);
            return fail("zip_set_file_compression");
        }
    }
    if (zip_close(archive) != 0) {
        zip_discard(archive);
        return fail("zip_close");
    }
    if (zip_source_open(buffer) != 0)
        return fail("zip_source_open");
    QByteArray bytes;
    char chunk[65536];
    zip_int64_t n = 0;
    while ((n = zip_source_read(buffer, chunk, sizeof chunk)) > 0)
        bytes.append(chunk, qsizetype(n));
    zip_source_close(buffer);
    if (n < 0)
        return fail("zip_source_read");
    return bytes;
}

} // namespace kiv::exportkit
