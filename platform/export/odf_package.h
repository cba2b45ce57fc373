// An OpenDocument package: a zip archive whose first entry is the uncompressed "mimetype",
// followed by the manifest and the XML parts. Built in memory by the zip layer.
#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace kiv::exportkit {

struct OdfPart
{
    QString name; // "content.xml"
    QByteArray bytes;
};

// The whole archive, or an empty array and a Czech `error`.
QByteArray odf_package(const QString& mime_type, const QList<OdfPart>& parts, QString& error);

} // namespace kiv::exportkit
