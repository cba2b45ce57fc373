// Reading the exported files back in tests: zip entries (libzip), the plain text of RTF and of
// OpenDocument XML, the text of a PDF (pdftotext).
#pragma once

#include "platform/export/formats.h"
#include "tests/support/xlsx_cells.h"

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <cctype>
#include <cstdint>
#include <zip.h>

namespace kiv::test {

inline QStringList zip_entry_names(const QString& path)
{
    QStringList names;
    int error = 0;
    zip_t* za = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
    if (!za)
        return names;
    const zip_int64_t n = zip_get_num_entries(za, 0);
    for (zip_int64_t i = 0; i < n; ++i)
        names.append(QString::fromUtf8(zip_get_name(za, zip_uint64_t(i), 0)));
    zip_close(za);
    return names;
}

// The compression method of the first entry, -1 when the archive cannot be read.
inline int zip_first_entry_method(const QString& path)
{
    int error = 0;
    zip_t* za = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
    if (!za)
        return -1;
    zip_stat_t st;
    zip_stat_init(&st);
    const int method = zip_stat_index(za, 0, 0, &st) == 0 ? int(st.comp_method) : -1;
    zip_close(za);
    return method;
}

// One entry's bytes: the workbook reader's.
using kiv::testing::zip_entry;

inline QByteArray file_bytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The text of an RTF file: \uN escapes decoded, groups and control words dropped, \tab and
// \par as a tab and a line end; the font table and info groups skipped.
inline QString rtf_plain_text(const QByteArray& rtf)
{
    QString out;
    int depth = 0;
    int skip_depth = -1;
    int skip_fallback = 0;
    for (qsizetype i = 0; i < rtf.size(); ++i) {
        const char c = rtf[i];
        if (c == '{') {
            ++depth;
            if (skip_depth < 0 && (rtf.mid(i, 9) == "{\\fonttbl" || rtf.mid(i, 6) == "{\\info"))
                skip_depth = depth;
            continue;
        }
        if (c == '}') {
            if (depth == skip_depth)
                skip_depth = -1;
            --depth;
            continue;
        }
        if (c == '\\') {
            const char next = i + 1 < rtf.size() ? rtf[i + 1] : 0;
            if (next == '\\' || next == '{' || next == '}') {
                if (skip_depth < 0)
                    out += QChar(next);
                ++i;
                continue;
            }
            qsizetype j = i + 1;
            while (j < rtf.size() && std::isalpha(static_cast<unsigned char>(rtf[j])))
                ++j;
            const QByteArray word = rtf.mid(i + 1, j - i - 1);
            qsizetype k = j;
            if (k < rtf.size()
                && (rtf[k] == '-' || std::isdigit(static_cast<unsigned char>(rtf[k])))) {
                ++k;
                while (k < rtf.size() && std::isdigit(static_cast<unsigned char>(rtf[k])))
                    ++k;
            }
            const int number = rtf.mid(j, k - j).toInt();
            if (k < rtf.size() && rtf[k] == ' ')
                ++k;
            i = k - 1;
            if (skip_depth >= 0)
                continue;
            if (word == "u") {
                out += QChar(char16_t(std::uint16_t(std::int16_t(number))));
                skip_fallback = 1;
            } else if (word == "tab") {
                out += u'\t';
            } else if (word == "par" || word == "line") {
                out += u'\n';
            }
            continue;
        }
        if (c == '\n' || c == '\r' || skip_depth >= 0)
            continue;
        if (skip_fallback > 0) {
            --skip_fallback;
            continue;
        }
        out += QChar(c);
    }
    return out;
}

// The text of OpenDocument XML: blanks and tabs from their elements, tags dropped, entities
// decoded.
inline QString odf_plain_text(const QByteArray& xml)
{
    QString text = QString::fromUtf8(xml);
    text.replace(QStringLiteral("<text:s/>"), QStringLiteral(" "));
    text.replace(QStringLiteral("<text:tab/>"), QStringLiteral("\t"));
    text.replace(QStringLiteral("</text:p>"), QStringLiteral("\n"));
    text.replace(QStringLiteral("</table:table-cell>"), QStringLiteral("\t"));
    text.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    text.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    text.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    text.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    text.replace(QStringLiteral("&apos;"), QStringLiteral("'"));
    text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return text;
}

inline QString pdftotext_program()
{
    return QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
}

// Pages are ended by form feeds in pdftotext's output.
inline QString pdf_text(const QString& path)
{
    QProcess p;
    p.start(pdftotext_program(), { QStringLiteral("-layout"), path, QStringLiteral("-") });
    if (!p.waitForFinished(30000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace kiv::test
