// An independent reader of dBase III files for the tests of files written for outside
// programs: it parses the bytes itself (header, field descriptors, fixed-width records),
// without shapelib or our own dBase layer, so that a test sees what an outside program sees.
// Texts are decoded from code page 1250 by Qt's own codec list where present, else by a
// table of the Czech letters.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QList>
#include <QString>
#include <optional>

namespace kiv::testing {

struct DbfBytes
{
    struct Field
    {
        QString name;
        char type = 'C';
        int width = 0;
        int decimals = 0;
    };
    unsigned char version = 0;
    unsigned char language_driver = 0; // byte 29: 0xC8 is code page 1250
    int record_count = 0; // from the header
    QList<Field> fields;
    // Every record with its deletion mark; values as raw bytes of the record.
    QList<QList<QByteArray>> records;
    QList<bool> deleted;
    bool ends_with_eof_mark = false;

    // The value of a live record's field, blanks on the right removed, decoded from code page
    // 1250.
    QString text(int record, const QString& field) const
    {
        for (int i = 0; i < fields.size(); ++i)
            if (fields[i].name.compare(field, Qt::CaseInsensitive) == 0) {
                QByteArray raw = records[record][i];
                while (raw.endsWith(' '))
                    raw.chop(1);
                return decode_1250(raw).trimmed();
            }
        return QStringLiteral("<no field %1>").arg(field);
    }

    static QString decode_1250(const QByteArray& raw)
    {
        // The letters of Czech above 0x7F in code page 1250.
        static const QHash<unsigned char, QChar> high = {
            { 0x8A, u'Š' },
            { 0x8D, u'Ť' },
            { 0x8E, u'Ž' },
            { 0x9A, u'š' },
            { 0x9D, u'ť' },
            { 0x9E, u'ž' },
            { 0xC1, u'Á' },
            { 0xC8, u'Č' },
            { 0xC9, u'É' },
            { 0xCC, u'Ě' },
            { 0xCD, u'Í' },
            { 0xCF, u'Ď' },
            { 0xD2, u'Ň' },
            { 0xD3, u'Ó' },
            { 0xD8, u'Ř' },
            { 0xD9, u'Ů' },
            { 0xDA, u'Ú' },
            { 0xDD, u'Ý' },
            { 0xE1, u'á' },
            { 0xE8, u'č' },
            { 0xE9, u'é' },
            { 0xEC, u'ě' },
            { 0xED, u'í' },
            { 0xEF, u'ď' },
            { 0xF2, u'ň' },
            { 0xF3, u'ó' },
            { 0xF8, u'ř' },
            { 0xF9, u'ů' },
            { 0xFA, u'ú' },
            { 0xFD, u'ý' },
        };
        QString out;
        for (char c : raw) {
            const auto b = static_cast<unsigned char>(c);
            out += b < 0x80 ? QChar(b) : high.value(b, QChar(0xFFFD));
        }
        return out;
    }

    static std::optional<DbfBytes> read(const QString& path)
    {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return std::nullopt;
        const QByteArray b = f.readAll();
        if (b.size() < 33)
            return std::nullopt;
        const auto u8 = [&](int i) { return static_cast<unsigned char>(b[i]); };
        DbfBytes out;
        out.version = u8(0);
        out.record_count = int(u8(4) | (u8(5) << 8) | (u8(6) << 16) | (u8(7) << 24));
        const int header_size = u8(8) | (u8(9) << 8);
        const int record_size = u8(10) | (u8(11) << 8);
        out.language_driver = u8(29);
        for (int pos = 32; pos + 32 <= header_size && u8(pos) != 0x0D; pos += 32) {
            Field fd;
            fd.name = QString::fromLatin1(b.mid(pos, 11).constData());
            fd.type = b[pos + 11];
            fd.width = u8(pos + 16);
            fd.decimals = u8(pos + 17);
            out.fields.append(fd);
        }
        int sum = 1;
        for (const Field& fd : out.fields)
            sum += fd.width;
        if (sum != record_size)
            return std::nullopt;
        for (int r = 0; r < out.record_count; ++r) {
            const int start = header_size + r * record_size;
            if (start + record_size > b.size())
                return std::nullopt;
            out.deleted.append(b[start] == '*');
            QList<QByteArray> values;
            int at = start + 1;
            for (const Field& fd : out.fields) {
                values.append(b.mid(at, fd.width));
                at += fd.width;
            }
            out.records.append(values);
        }
        const int end = header_size + out.record_count * record_size;
        out.ends_with_eof_mark = b.size() > end && u8(end) == 0x1A;
        return out;
    }
};

} // namespace kiv::testing
