/*
 * Keeps the whole settings file as one string and cuts it into trimmed lines afresh for each key
 * read or written. LOADFROMFILE fills the string and settles the file name; READSTRING, and
 * READNUMBER through it, search the lines that section_span marks out; WRITEVALUE edits the string
 * and raises lchange. Nothing reaches the disk before SAVETOFILE, called directly or by the
 * destructor while lchange is set. Reading and writing find sections and keys through the same
 * helpers, so a change in the matching affects both.
 */
#include "libs/ini_file.h"

#include "libs/form_context.h"
#include "platform/text/codepage.h"
#include "common/app_context.h"
#include "common/format.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringList>

namespace kiv::libs {

using decimal::Decimal;

namespace {

const QString crlf = QStringLiteral("\r\n");
const QString null_text = QStringLiteral(".NULL.");

// CR LF stands first in the pattern so that it counts as one break; as two it would add an empty
// line. Content ending with a break yields an empty last piece, which WRITEVALUE drops again.
QStringList trimmed_lines(const QString& content)
{
    QStringList lines = content.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    for (QString& l : lines)
        l = l.trimmed();
    return lines;
}

QString bracketed(QString section)
{
    section = section.trimmed();
    if (!section.startsWith(u'['))
        section.prepend(u'[');
    if (!section.endsWith(u']'))
        section.append(u']');
    return section;
}

// Lines [from, to) where the keys of the section stand; the section line's index, -1 when the
// section is missing (then the lines before the first section).
struct Span
{
    int section = -1;
    int from = 0;
    int to = 0;
};

// The lines must be trimmed already, since a section matches only as a whole line. For "[A]",
// "x=1", "[B]", "y=2" and the section "[b]" it gives section 2, from 3, to 4. Without a match
// section stays -1, so from becomes 0. Of two sections with one name the first is used.
Span section_span(const QStringList& lines, const QString& section)
{
    Span s;
    for (int i = 0; i < lines.size(); ++i) {
        if (lines[i].compare(section, Qt::CaseInsensitive) == 0) {
            s.section = i;
            break;
        }
    }
    s.from = s.section + 1;
    s.to = int(lines.size());
    for (int i = s.from; i < lines.size(); ++i) {
        if (lines[i].startsWith(u'[')) {
            s.to = i;
            break;
        }
    }
    return s;
}

// The number a text begins with (blanks first are passed over); 0 when none.
Decimal leading_number(const QString& text)
{
    // A digit must come before the comma or point: " -12.5 kg" captures "-12.5", while ".5"
    // matches nothing and gives 0.
    static const QRegularExpression number(QStringLiteral("^\\s*([+-]?\\d+(?:[.,]\\d*)?)"));
    const QRegularExpressionMatch m = number.match(text);
    if (!m.hasMatch())
        return {};
    return Decimal::parse(m.captured(1)).value_or(Decimal());
}

} // namespace

CINIFILE::~CINIFILE()
{
    if (lchange && !cfilename.isEmpty())
        SAVETOFILE(cfilename);
}

bool CINIFILE::LOADFROMFILE(const QString& file)
{
    // Kept even when the read fails, as the name under which the destructor then creates the file.
    cfilename = file;
    QString found = QFileInfo(file).isFile() ? file : QString();
    if (found.isEmpty() && QFileInfo(file).fileName() == file && app_context())
        found = app_context()->locate_file(file);
    QFile f(found);
    if (found.isEmpty() || !f.open(QIODevice::ReadOnly)) {
        ccontent.clear();
        lchange = true;
        return false;
    }
    ccontent = text::from_cp1250(f.readAll());
    lchange = false;
    // The absolute path makes the later write go to the file that was read, even if the working
    // folder has changed since or the file was found by search.
    cfilename = QFileInfo(found).absoluteFilePath();
    return true;
}

bool CINIFILE::SAVETOFILE(const QString& file)
{
    // Encoding comes before the file is opened and before lchange is cleared, so refused content
    // leaves the old file alone and still counts as changed.
    const std::optional<QByteArray> encoded = text::encode(ccontent, text::cp1250);
    if (!encoded)
        return false;
    const QByteArray& bytes = *encoded;
    // QSaveFile writes to a temporary file and puts it in the old one's place at commit, so a
    // failed write leaves the old file whole.
    QSaveFile f(file);
    bool written = false;
    if (f.open(QIODevice::WriteOnly)) {
        written = f.write(bytes) == bytes.size();
        written = f.commit() && written;
    }
    lchange = false;
    return written && !bytes.isEmpty();
}

QString CINIFILE::EXTRACTKEYNAME(const QString& line)
{
    // The first "=" divides the line: "a=b=c" is the key "a" with the value "b=c".
    const qsizetype eq = line.indexOf(u'=');
    return eq < 0 ? QString() : line.left(eq).trimmed();
}

QString CINIFILE::EXTRACTVALUE(const QString& line)
{
    const qsizetype eq = line.indexOf(u'=');
    return eq < 0 ? QString() : line.mid(eq + 1).trimmed();
}

QString CINIFILE::DTOCSTRICTFORMAT(const QDate& date)
{
    if (!date.isValid())
        return {};
    return QStringLiteral("^%1-%2-%3")
        .arg(date.year(), 4, 10, QLatin1Char('0'))
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.day(), 2, 10, QLatin1Char('0'));
}

QString CINIFILE::TTOCSTRICTFORMAT(const QDateTime& when)
{
    if (!when.isValid())
        return {};
    // The time part as the program writes a date and time: from its first blank on.
    const QString shown
        = common::format_date(when.date()) + u' ' + common::format_time(when.time());
    return DTOCSTRICTFORMAT(when.date()) + shown.mid(shown.indexOf(u' '));
}

// The first line with the key wins. A key with nothing after its "=" gives an empty text, not the
// default, which is for a key that no searched line has.
std::optional<QString> CINIFILE::READSTRING(
    const QString& section, const QString& key, const QString& default_value) const
{
    const QStringList lines = trimmed_lines(ccontent);
    const Span span = section_span(lines, bracketed(section));
    int from = span.from;
    int to = span.to;
    if (span.section < 0) {
        from = 0;
        to = int(lines.size());
        for (int i = 0; i < lines.size(); ++i)
            if (lines[i].startsWith(u'[')) {
                to = i;
                break;
            }
    }
    const QString wanted = key.trimmed();
    for (int i = from; i < to; ++i) {
        if (!lines[i].contains(u'='))
            continue;
        if (EXTRACTKEYNAME(lines[i]).compare(wanted, Qt::CaseInsensitive) == 0) {
            const QString value = EXTRACTVALUE(lines[i]);
            if (value.compare(null_text, Qt::CaseInsensitive) == 0)
                return std::nullopt;
            return value;
        }
    }
    return default_value;
}

std::optional<Decimal> CINIFILE::READNUMBER(
    const QString& section, const QString& key, Decimal default_value) const
{
    // The default passes through READSTRING as text and loses its fraction on the way: 2.5 comes
    // back as 3. A number in the file keeps its fraction.
    const QString fallback = default_value.is_zero()
        ? QStringLiteral("0")
        : QString::number(default_value.round_half_away(0).whole());
    const std::optional<QString> text = READSTRING(section, key, fallback);
    if (!text)
        return std::nullopt;
    return leading_number(*text);
}

bool CINIFILE::WRITEVALUE(const QString& section, const QString& key, const Value& value)
{
    QString text;
    if (std::holds_alternative<std::nullptr_t>(value)) {
        text = null_text;
    } else if (const auto* s = std::get_if<QString>(&value)) {
        text = s->trimmed();
    } else if (const auto* n = std::get_if<Decimal>(&value)) {
        // No remainder after division by Decimal::one means a whole number: 3 is written "3", 2.5
        // is written "2.5000".
        const bool whole = n->units() % Decimal::one == 0;
        text = n->to_text(whole ? 0 : 4).replace(u',', u'.');
    } else if (const auto* b = std::get_if<bool>(&value)) {
        text = *b ? QStringLiteral("1") : QStringLiteral("0");
    } else if (const auto* d = std::get_if<QDate>(&value)) {
        text = DTOCSTRICTFORMAT(*d);
    } else if (const auto* t = std::get_if<QDateTime>(&value)) {
        text = TTOCSTRICTFORMAT(*t);
    }
    const QString section_line = bracketed(section);
    const QString key_line = key + u'=' + text;
    // The file is in code page 1250: a character it cannot hold is refused, never made a '?'.
    if (!text::first_unencodable(section_line + key_line).isEmpty())
        return false;

    if (ccontent.isEmpty()) {
        ccontent = section_line + crlf + key_line + crlf;
    } else {
        QStringList lines = trimmed_lines(ccontent);
        const Span span = section_span(lines, section_line);
        if (span.section < 0) {
            // The leading break ends a last line that had none; where the content already ends
            // with a break, it leaves a blank line before the new section.
            ccontent += crlf + section_line + crlf + key_line + crlf;
        } else {
            int at = -1;
            for (int i = span.from; i < span.to; ++i)
                if (lines[i].contains(u'=')
                    && EXTRACTKEYNAME(lines[i]).compare(key.trimmed(), Qt::CaseInsensitive) == 0) {
                    at = i;
                    break;
                }
            if (at >= 0)
                lines[at] = key_line;
            else
                lines.insert(span.section + 1, key_line);
            // An empty last piece is the line break that ended the content.
            if (!lines.isEmpty() && lines.last().isEmpty())
                lines.removeLast();
            // Rebuilding from the trimmed lines also strips outer blanks from the other lines and
            // turns their breaks into CR LF.
            ccontent.clear();
            for (const QString& l : lines)
                ccontent += l + crlf;
        }
    }
    lchange = true;
    return true;
}

} // namespace kiv::libs
