// An independent reader of the workbooks the program writes: the zip entries unpacked with
// libzip and the first sheet's cells read from its XML, shared strings resolved. Header only;
// a test using it links libzip::zip.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>
#include <zip.h>

namespace kiv::testing {

inline QByteArray zip_entry(const QString& file, const char* name)
{
    int error = 0;
    zip_t* archive = zip_open(QFile::encodeName(file).constData(), ZIP_RDONLY, &error);
    if (!archive)
        return {};
    QByteArray out;
    if (zip_file_t* entry = zip_fopen(archive, name, 0)) {
        char buffer[4096];
        zip_int64_t n = 0;
        while ((n = zip_fread(entry, buffer, sizeof buffer)) > 0)
            out.append(buffer, qsizetype(n));
        zip_fclose(entry);
    }
    zip_close(archive);
    return out;
}

struct Cell
{
    QString text; // a text cell's text
    QString number; // a number cell's value as written
    bool is_text = false;
};

// The cells of the first worksheet by their names ("A1").
inline QMap<QString, Cell> read_cells(const QString& file)
{
    QStringList shared;
    QXmlStreamReader strings(zip_entry(file, "xl/sharedStrings.xml"));
    while (!strings.atEnd()) {
        if (strings.readNext() == QXmlStreamReader::StartElement && strings.name() == u"si")
            shared << QString();
        if (strings.isStartElement() && strings.name() == u"t")
            shared.last() += strings.readElementText();
    }
    QMap<QString, Cell> cells;
    QXmlStreamReader sheet(zip_entry(file, "xl/worksheets/sheet1.xml"));
    QString name;
    bool shared_text = false;
    while (!sheet.atEnd()) {
        sheet.readNext();
        if (sheet.isStartElement() && sheet.name() == u"c") {
            name = sheet.attributes().value(QStringLiteral("r")).toString();
            shared_text = sheet.attributes().value(QStringLiteral("t")) == u"s";
        } else if (sheet.isStartElement() && sheet.name() == u"v") {
            const QString v = sheet.readElementText();
            Cell c;
            if (shared_text) {
                c.is_text = true;
                c.text = shared.value(v.toInt());
            } else {
                c.number = v;
            }
            cells.insert(name, c);
        }
    }
    return cells;
}

} // namespace kiv::testing
