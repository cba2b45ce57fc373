/*
 * Reads dBase tables into memory and writes them through shapelib, refusing input it cannot
 * represent exactly. Reading takes the whole file into a byte array and decodes header, fields,
 * records and memos by hand into texts. The writers meet in one routine that checks a value
 * against its field and stores it; they work on a temporary file beside the target, which takes
 * the target's place by a rename once complete. The shapelib handle has to be closed before that
 * rename, because closing writes out what is still pending. An appender is opened once, fed rows
 * and then committed; after a refused row, or without a commit, its copy is thrown away. Failures
 * come back as a false or empty result with a Czech message in the caller's optional error text.
 */
#include "platform/dbf/dbf_file.h"

#include "platform/text/codepage.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <shapefil.h>

namespace kiv::dbf {

namespace {

// A date as a file stores it, "YYYYMMDD" (eight ASCII digits); an invalid date otherwise. Read
// by hand: the format parser of QDate costs more than writing the field.
QDate stored_date(QStringView v)
{
    // The length is checked before the loop indexes eight characters. "20240229" gives 2024, 2,
    // 29.
    if (v.size() != 8)
        return {};
    int n[8];
    for (int i = 0; i < 8; ++i) {
        const char16_t c = v[i].unicode();
        if (c < u'0' || c > u'9')
            return {};
        n[i] = c - u'0';
    }
    // QDate itself rejects impossible days, so "20230229" passes the digit loop and still comes
    // back invalid. Callers need to test isValid().
    return QDate(n[0] * 1000 + n[1] * 100 + n[2] * 10 + n[3], n[4] * 10 + n[5], n[6] * 10 + n[7]);
}

// The count of decimals of a number written as [sign]digits[.digits] or [sign].digits;
// nothing when the text is not such a number.
std::optional<qsizetype> decimal_places(QStringView v)
{
    // One position runs through sign, whole digits, point and decimals. "-12.50" gives 2, "5."
    // gives 0 and ".5" gives 1.
    qsizetype i = 0;
    if (i < v.size() && (v[i] == u'-' || v[i] == u'+'))
        ++i;
    // Moves the shared position past a run of digits and returns the length of the run, which may
    // be 0.
    const auto digits = [&] {
        const qsizetype from = i;
        while (i < v.size() && v[i] >= u'0' && v[i] <= u'9')
            ++i;
        return i - from;
    };
    const qsizetype whole = digits();
    qsizetype places = 0;
    if (i < v.size() && v[i] == u'.') {
        ++i;
        places = digits();
    }
    // Leftover characters mean the text is not a number ("1,5", "1 000"), and at least one digit
    // must stand on either side of the point, so "", "-" and "." are refused.
    if (i != v.size() || (whole == 0 && places == 0))
        return std::nullopt;
    return places;
}

// Closing does more than free the handle: shapelib writes the last pending record and the header
// then. A Handle must therefore be reset or go out of scope before its file is renamed or deleted.
struct DbfCloser
{
    void operator()(DBFInfo* h) const
    {
        if (h)
            DBFClose(h);
    }
};
using Handle = std::unique_ptr<DBFInfo, DbfCloser>;

// The bytes of a file name in the encoding of the system. Where the result is passed on through
// constData(), the temporary array lives until the end of that call expression.
QByteArray native(const QString& path)
{
    return QFile::encodeName(path);
}

// Callers may pass a null error when they do not want the message.
void set_error(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

// shapelib puts its own ".dbf" extension on the name it is given, so the temporary file must
// end in ".dbf" itself.
QString temp_path_for(const QString& path)
{
    // The file stays in the target's directory, so the final rename does not cross file systems.
    // completeBaseName() drops just the last suffix: "a.b.dbf" becomes "a.b~tmp.dbf". The name is
    // the same on each run, which is why the writers delete a leftover first.
    const QFileInfo info(path);
    return info.dir().filePath(info.completeBaseName() + QStringLiteral("~tmp.dbf"));
}

// The last step of each writer. The rename takes the place of an existing target, so no
// half-written table appears under the real name. If it fails, the temporary file is deleted and
// the error names the target.
bool replace_file(const QString& from, const QString& to, QString* error)
{
    std::error_code ec;
    // The overload with an error code reports a failure through ec instead of throwing.
    std::filesystem::rename(std::filesystem::path(native(from).toStdString()),
        std::filesystem::path(native(to).toStdString()), ec);
    if (ec) {
        QFile::remove(from);
        set_error(error,
            QStringLiteral("Soubor %1 nelze zapsat: %2")
                .arg(QDir::toNativeSeparators(to), QString::fromStdString(ec.message())));
        return false;
    }
    return true;
}

// A refusal of a value: the row counted from 1 and the field named, nothing written.
QString refused_value(int row, const QString& field, const QString& why)
{
    // Field and reason go in with one arg() call, so a "%" sequence inside a field name or a
    // quoted value is not taken for a placeholder.
    return QStringLiteral("Řádek %1, pole %2: %3. Nic nebylo zapsáno.")
        .arg(row + 1)
        .arg(field, why);
}

// Writes one value in the file's own representation; an empty text when written, else the
// refusal. Nothing is cut or replaced: a value longer than its field, more decimals than it
// holds and a character that code page 1250 cannot hold are refused.
QString write_value(
    DBFHandle h, int row, int field, char type, const QString& value, int code_page = text::cp1250)
{
    // The library fills in the name, width and decimals of the field from the open table. The type
    // letter comes from the caller, so it must belong to the same field index.
    char name_bytes[XBASE_FLDNAME_LEN_READ + 1] = {};
    int width = 0, decimals = 0;
    DBFGetFieldInfo(h, field, name_bytes, &width, &decimals);
    // The field's name only for a refusal.
    const auto name = [&] { return QString::fromLatin1(name_bytes); };
    // Leading blanks of a text are part of the value and stay. For the other types blanks around
    // the value mean nothing.
    const QString v = type == 'C' ? value : value.trimmed();
    const auto too_long = [&] {
        return refused_value(row, name(),
            QStringLiteral("hodnota „%1“ je delší než pole (%2 znaků)").arg(v).arg(width));
    };
    QByteArray raw;
    if (type == 'C') {
        // Trailing blanks are dropped before the length is checked, since the field is padded with
        // them anyway: "AB   " fits a field of width 3 and is stored as "AB ".
        QString t = v;
        while (t.endsWith(u' '))
            t.chop(1);
        const std::optional<QByteArray> bytes = text::encode(t, code_page);
        if (!bytes)
            return text::unencodable_refusal(
                row + 1, name(), text::first_unencodable(t, code_page), code_page);
        // The width of a field counts bytes, so the encoded text is measured, not the characters.
        if (bytes->size() > width)
            return too_long();
        raw = bytes->leftJustified(width, ' ');
    } else if (type == 'N') {
        // An empty number is allowed and is stored as blanks. The digits go out as given, with no
        // zeros added: in a field of width 8 with 2 decimals "12.5" becomes four blanks and
        // "12.5", while "12.505" is refused.
        const std::optional<qsizetype> places = decimal_places(v);
        if (!v.isEmpty() && !places)
            return refused_value(row, name(), QStringLiteral("hodnota „%1“ není číslo").arg(v));
        if (places && *places > decimals)
            return refused_value(row, name(),
                QStringLiteral("hodnota „%1“ má víc desetinných míst, "
                               "než pole drží (%2)")
                    .arg(v)
                    .arg(decimals));
        // The sign and the point take up width too. The number check has left only ASCII
        // characters, so the character count equals the byte count.
        if (v.size() > width)
            return too_long();
        raw = v.toLatin1().rightJustified(width, ' ');
    } else if (type == 'D') {
        // An empty date is stored as blanks; otherwise it must be eight digits naming a real day.
        if (!v.isEmpty()
            && (v.size() != 8 || !stored_date(v).isValid()))
            return refused_value(row, name(), QStringLiteral("hodnota „%1“ není datum").arg(v));
        raw = v.toLatin1().leftJustified(width, ' ');
    } else if (type == 'L') {
        // "?" is the stored form of a logical field without a value, and Reader::value turns it
        // back into an empty text. Letters are stored in upper case, so "y" goes out as "Y".
        if (v.isEmpty())
            raw = "?";
        else if (v.size() == 1 && QStringLiteral("TFYNtfyn").contains(v))
            raw = v.toUpper().toLatin1();
        else
            return refused_value(
                row, name(), QStringLiteral("hodnota „%1“ není logická hodnota").arg(v));
    } else {
        // A memo field ('M') ends up here as well, even with an empty value, because its text
        // would have to go into a separate memo file.
        return refused_value(row, name(),
            QStringLiteral("pole typu „%1“ program neumí zapsat").arg(QChar::fromLatin1(type)));
    }
    // When the row equals the record count, shapelib starts a new blank record. The first field of
    // a row thus creates the record and the following fields fill it in.
    if (DBFWriteAttributeDirectly(h, row, field, const_cast<char*>(raw.constData())) == 0)
        return refused_value(row, name(), QStringLiteral("hodnotu nelze zapsat"));
    return QString();
}

// The letter from the file itself is needed because write_value chooses the stored form by it.
char type_letter(DBFHandle h, int field)
{
    return DBFGetNativeFieldType(h, field);
}

} // namespace

// The search ignores case. If two fields share a name the first one is found; -1 means there is
// none.
int Table::field_index(QStringView name) const
{
    for (int i = 0; i < fields.size(); ++i)
        if (fields[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// An unknown field, a row out of range and a row shorter than the field list all give an empty
// text. Callers who must tell these from an empty field have to ask field_index first.
QString Table::value(int row, QStringView field) const
{
    const int i = field_index(field);
    if (i < 0 || row < 0 || row >= rows.size())
        return QString();
    return rows[row].value(i);
}

namespace {

// A table read from a file already held in memory; every offset is checked against the size
// before it is used, so a damaged header can neither hang the reader nor read past the end.
class Reader
{
public:
    Reader(const QString& path, QByteArray bytes, bool with_deleted = false)
        : with_deleted_(with_deleted)
        , path_(path)
        , shown_(QDir::toNativeSeparators(path))
        , bytes_(std::move(bytes))
    {
    }

    std::optional<Table> read(QString* error);

private:
    // When set, records marked as deleted are returned too, and Table::deleted tells for each row
    // whether it had the mark.
    bool with_deleted_ = false;
    // The whole memo file and what is needed to find a text in it: a memo field holds a block
    // number, and the text starts at that number times block_size.
    struct Memo
    {
        QByteArray bytes;
        int block_size = 512;
        char kind = '3'; // '3' dBase III, '4' dBase IV, 'F' FoxPro
    };

    // Sets the message and gives the empty result, so that a refusal is a single return statement.
    std::optional<Table> fail(QString* error, const QString& text) const
    {
        set_error(error, text);
        return std::nullopt;
    }
    QString damaged(const QString& why) const
    {
        return QStringLiteral("Soubor %1 je poškozený: %2. Nic nebylo načteno.").arg(shown_, why);
    }
    QString bad_value(int record, const Field& f, const QString& why) const
    {
        return QStringLiteral("Soubor %1, řádek %2, pole %3: %4. Nic nebylo načteno.")
            .arg(shown_)
            .arg(record)
            .arg(f.name, why);
    }
    // Reads four bytes with the lowest first: 10 27 00 00 gives 10000. There is no bounds check
    // here; read() calls it only after it has seen at least 32 bytes.
    quint32 u32(qsizetype at) const
    {
        const auto* b = reinterpret_cast<const uchar*>(bytes_.constData()) + at;
        return quint32(b[0]) | quint32(b[1]) << 8 | quint32(b[2]) << 16 | quint32(b[3]) << 24;
    }
    quint16 u16(qsizetype at) const
    {
        const auto* b = reinterpret_cast<const uchar*>(bytes_.constData()) + at;
        return quint16(b[0] | b[1] << 8);
    }
    bool open_memo(QString* error);
    std::optional<QString> value(int record, const Field& f, QByteArrayView raw, QString* error);
    std::optional<QString> memo_text(
        int record, const Field& f, QByteArrayView raw, QString* error);
    std::optional<QString> text(int record, const Field& f, QByteArrayView raw, QString* error);

    QString path_;
    QString shown_;
    QByteArray bytes_;
    // Set by read() from the language byte before a field is decoded; an unknown page ends the
    // reading there.
    int code_page_ = text::cp1250;
    // Empty until open_memo has loaded the file. memo_text uses it without a test, which holds
    // because read() opens the memo file as soon as the table has a memo field.
    std::optional<Memo> memo_;
};

// The step through uchar matters where char is signed: without it a byte such as 0xC8 would widen
// to a huge number. The result has two digits, so 10 gives "0A".
QString hex_byte(char b)
{
    return QString::number(uint(uchar(b)), 16).toUpper().rightJustified(2, u'0');
}

// A first test on the first byte that turns away files of other kinds. The later checks of lengths
// and counts do not rely on it alone.
bool is_dbase_version(uchar b)
{
    for (uchar known : { 0x02, 0x03, 0x04, 0x05, 0x30, 0x31, 0x83, 0x8B, 0x8E, 0xF5 })
        if (b == known)
            return true;
    return false;
}

// The code page a dBase language driver byte stands for; 0 when the byte is unknown. A file
// without a mark is taken to be in the code page of the house.
int code_page_of_language_driver(uchar id)
{
    // Two marks, 0x64 and 0x87, lead to the same page 852, so the byte cannot be worked out again
    // from the page. 0xC8 is the mark write_file puts on its tables.
    switch (id) {
    case 0x00:
        return text::cp1250;
    case 0x01:
        return 437;
    case 0x02:
        return 850;
    case 0x03:
        return 1252;
    case 0x64:
        return 852;
    case 0x65:
        return 866;
    case 0x87:
        return 852;
    case 0xC8:
        return 1250;
    case 0xC9:
        return 1251;
    default:
        return 0;
    }
}

// The code page of a table by its language byte; 0 when unknown.
int code_page_of_file(const QString& path)
{
    // A file that cannot be opened or is shorter than a header also gives 0, just like an unknown
    // mark. Appender::open and replace_rows refuse the table in each of these cases.
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray head = f.read(32);
    return head.size() < 32 ? 0 : code_page_of_language_driver(uchar(head[29]));
}

// Outside tables are lists of a few thousand rows; anything near this size is no such table.
constexpr qint64 largest_table = qint64(1) << 30;

// Goes through the header, the field descriptions, the memo file and then the records, each step
// relying on the checks before it. The first fault ends the reading with a message, and no partial
// table is returned.
std::optional<Table> Reader::read(QString* error)
{
    const qsizetype size = bytes_.size();
    // The fixed part of the header has 32 bytes; this check has to precede the reads at offsets 4
    // to 29.
    if (size < 32 || !is_dbase_version(uchar(bytes_[0])))
        return fail(error, QStringLiteral("Soubor %1 není tabulka dBase.").arg(shown_));
    const quint32 record_count = u32(4);
    const quint32 header_length = u16(8);
    const quint32 record_length = u16(10);
    code_page_ = code_page_of_language_driver(uchar(bytes_[29]));
    if (code_page_ == 0)
        return fail(error,
            QStringLiteral("Soubor %1 je v kódové stránce, kterou program neumí "
                           "číst (značka jazyka 0x%2).")
                .arg(shown_, hex_byte(bytes_[29])));
    // The smallest header is the fixed 32 bytes plus the end mark of the field list, hence 33.
    if (header_length < 33 || header_length > size)
        return fail(error,
            damaged(QStringLiteral("hlavička udává délku %1 bajtů, soubor má jen "
                                   "%2 bajtů")
                        .arg(header_length)
                        .arg(size)));

    Table t;
    quint32 width_sum = 1; // the deletion mark
    qsizetype at = 32;
    // Descriptions of 32 bytes each follow until a carriage return. The mark is looked for before
    // a full description is required, as it is a single byte: a header of 97 bytes has
    // descriptions at 32 and 64 and the mark at 96.
    for (;; at += 32) {
        if (at >= qsizetype(header_length))
            return fail(error, damaged(QStringLiteral("popis polí nemá konec")));
        if (bytes_[at] == '\r')
            break;
        if (at + 32 > qsizetype(header_length))
            return fail(error, damaged(QStringLiteral("popis polí nemá konec")));
        // The name takes up to 11 bytes and ends at the first zero byte; what follows that zero is
        // ignored.
        const QByteArray name = QByteArray(bytes_.constData() + at, 11).split('\0').front();
        Field f { QString::fromLatin1(name).trimmed(), bytes_[at + 11], uchar(bytes_[at + 16]),
            uchar(bytes_[at + 17]) };
        // Both types store a number as text, so the rest of the program sees only 'N'.
        if (f.type == 'F')
            f.type = 'N';
        // A field of another type refuses the whole table instead of being left out, so a caller
        // never gets a table with a column silently missing.
        if (!QByteArrayView("CNDLM").contains(f.type))
            return fail(error,
                QStringLiteral("Soubor %1: pole %2 je typu „%3“, který program "
                               "neumí číst.")
                    .arg(shown_, f.name, QString(QChar::fromLatin1(f.type))));
        if (f.width == 0)
            return fail(error, damaged(QStringLiteral("pole %1 má nulovou délku").arg(f.name)));
        width_sum += quint32(f.width);
        t.fields.append(f);
    }
    if (t.fields.isEmpty())
        return fail(error, damaged(QStringLiteral("tabulka nemá žádné pole")));
    // Values are found by adding up the field widths, so the sum has to match the header exactly:
    // fields of 10 and 8 bytes need a record of 19 with the deletion mark. The match also rules
    // out a record length of zero, by which the next step divides.
    if (record_length != width_sum)
        return fail(error,
            damaged(QStringLiteral("hlavička udává délku záznamu %1 bajtů, pole "
                                   "dávají %2 bajtů")
                        .arg(record_length)
                        .arg(width_sum)));
    // Whole records that fit behind the header. With 288 bytes, a header of 97 and records of 19,
    // 191 / 19 gives 10, and the spare byte (an end-of-file mark, for instance) does no harm. More
    // records than the header counts are accepted and ignored.
    const qint64 present = (size - qint64(header_length)) / qint64(record_length);
    if (qint64(record_count) > present)
        return fail(error,
            damaged(QStringLiteral("hlavička udává %1 záznamů, v souboru je jich "
                                   "jen %2 (soubor je useknutý)")
                        .arg(record_count)
                        .arg(present)));
    // The memo file is opened before the records, so a table with a memo field is refused without
    // it even when no record points there. A second memo field finds it already loaded.
    for (const Field& f : std::as_const(t.fields))
        if (f.type == 'M' && !open_memo(error))
            return std::nullopt;

    t.rows.reserve(qsizetype(record_count));
    for (quint32 r = 0; r < record_count; ++r) {
        // The record number is widened before the multiplication, so the product is not cut to 32
        // bits. The check of the record count keeps the offset inside the file.
        const qsizetype begin = qsizetype(header_length) + qsizetype(r) * record_length;
        const char mark = bytes_[begin];
        // A deleted record is skipped before its values are looked at, so a bad value in it does
        // not refuse the table unless deleted records were asked for.
        if (mark == '*' && !with_deleted_)
            continue;
        if (mark != ' ' && mark != '*')
            return fail(
                error, damaged(QStringLiteral("řádek %1 nemá platnou značku smazání").arg(r + 1)));
        QStringList row;
        row.reserve(t.fields.size());
        qsizetype field_at = begin + 1;
        for (const Field& f : std::as_const(t.fields)) {
            const QByteArrayView raw(bytes_.constData() + field_at, f.width);
            field_at += f.width;
            // The number in a message counts the records of the file, deleted ones included. It
            // can therefore be higher than the position in Table::rows.
            const std::optional<QString> v = value(int(r + 1), f, raw, error);
            if (!v)
                return std::nullopt;
            row.append(*v);
        }
        t.rows.append(row);
        // Filled in step with rows, so both lists have the same indexes; it stays empty when
        // deleted records were not asked for.
        if (with_deleted_)
            t.deleted.append(mark == '*');
    }
    return t;
}

// Finds the memo file beside the table under the same base name, loads it and works out its block
// size. memo_ is set only at the end, after the checks have passed.
bool Reader::open_memo(QString* error)
{
    if (memo_)
        return true;
    const QFileInfo info(path_);
    // The version byte of the table decides both the suffix to look for and the layout of the memo
    // file.
    const bool fox = uchar(bytes_[0]) == 0xF5 || uchar(bytes_[0]) == 0x30;
    QString memo_path;
    const QStringList suffixes = fox ? QStringList { QStringLiteral("fpt"), QStringLiteral("FPT") }
                                     : QStringList { QStringLiteral("dbt"), QStringLiteral("DBT") };
    // Both spellings of the suffix are tried because file names may be case-sensitive.
    for (const QString& suffix : suffixes) {
        const QString candidate = info.dir().filePath(info.completeBaseName() + u'.' + suffix);
        if (QFileInfo(candidate).isFile()) {
            memo_path = candidate;
            break;
        }
    }
    if (memo_path.isEmpty()) {
        set_error(error,
            QStringLiteral("Soubor %1 má pole poznámek, ale jeho soubor poznámek "
                           "%2 chybí. Nic nebylo načteno.")
                .arg(shown_,
                    QDir::toNativeSeparators(
                        info.dir().filePath(info.completeBaseName() + u'.' + suffixes[0]))));
        return false;
    }
    QFile f(memo_path);
    if (!f.open(QIODevice::ReadOnly) || f.size() > largest_table) {
        set_error(error,
            QStringLiteral("Soubor poznámek %1 nelze číst.")
                .arg(QDir::toNativeSeparators(memo_path)));
        return false;
    }
    Memo m;
    m.bytes = f.readAll();
    // With at least 512 bytes present, the header bytes read below (up to offset 21) are there.
    if (m.bytes.size() < 512) {
        set_error(error,
            QStringLiteral("Soubor poznámek %1 je poškozený. Nic nebylo načteno.")
                .arg(QDir::toNativeSeparators(memo_path)));
        return false;
    }
    const auto* b = reinterpret_cast<const uchar*>(m.bytes.constData());
    // FoxPro stores the block size at offset 6 with the high byte first (00 40 is 64), dBase IV at
    // offset 20 with the low byte first (00 02 is 512). Other versions keep the fixed 512.
    if (fox) {
        m.kind = 'F';
        m.block_size = b[6] << 8 | b[7];
    } else if (uchar(bytes_[0]) == 0x8B) {
        m.kind = '4';
        m.block_size = b[20] | b[21] << 8;
    }
    // With a block size of 0 each block number would lead to offset 0, into the memo file's own
    // header.
    if (m.block_size <= 0) {
        set_error(error,
            QStringLiteral("Soubor poznámek %1 je poškozený. Nic nebylo načteno.")
                .arg(QDir::toNativeSeparators(memo_path)));
        return false;
    }
    memo_ = std::move(m);
    return true;
}

// The field holds a block number written as text. Blanks or 0 mean there is no memo; "12" with
// blocks of 512 bytes leads to offset 6144.
std::optional<QString> Reader::memo_text(
    int record, const Field& f, QByteArrayView raw, QString* error)
{
    const QByteArrayView trimmed = QByteArrayView(raw).trimmed();
    if (trimmed.isEmpty())
        return QString();
    bool ok = false;
    const qint64 block = QByteArray(trimmed.data(), trimmed.size()).toLongLong(&ok);
    const auto refuse = [&](const QString& why) -> std::optional<QString> {
        set_error(error, bad_value(record, f, why));
        return std::nullopt;
    };
    if (!ok || block < 0)
        return refuse(QStringLiteral("odkaz do souboru poznámek „%1“ není číslo")
                          .arg(QString::fromLatin1(trimmed)));
    if (block == 0)
        return QString();
    const QByteArray& m = memo_->bytes;
    const qint64 begin = block * memo_->block_size;
    const auto outside
        = [&] { return refuse(QStringLiteral("poznámka leží za koncem souboru poznámek")); };
    // Checked before the pointer to the block is formed.
    if (begin >= m.size())
        return outside();
    QByteArrayView body;
    const auto* b = reinterpret_cast<const uchar*>(m.constData()) + begin;
    const qint64 left = m.size() - begin;
    // These blocks start with 8 bytes, of which the last four hold the length. FoxPro puts the
    // high byte first and counts the text alone; dBase IV puts the low byte first and counts the 8
    // bytes too, so a stored 13 means 5 bytes of text.
    if (memo_->kind == 'F' || memo_->kind == '4') {
        if (left < 8)
            return outside();
        const qint64 length = memo_->kind == 'F'
            ? qint64(b[4]) << 24 | b[5] << 16 | b[6] << 8 | b[7]
            : (qint64(b[4]) | b[5] << 8 | b[6] << 16 | qint64(b[7]) << 24) - 8;
        // A dBase IV length below 8 turns negative here, and a length beyond the rest of the file
        // would read past its end.
        if (length < 0 || length > left - 8)
            return outside();
        body = QByteArrayView(m.constData() + begin + 8, length);
    } else {
        // dBase III: the text runs to the end mark 0x1A.
        const qsizetype end = QByteArrayView(m).indexOf('\x1a', begin);
        // Without an end mark the text runs to the end of the memo file.
        body = QByteArrayView(m.constData() + begin, (end < 0 ? m.size() : end) - begin);
    }
    // A memo is treated like a text field: decoded in the table's code page, cut at a zero byte
    // and freed of trailing blanks.
    return text(record, f, body, error);
}

std::optional<QString> Reader::text(int record, const Field& f, QByteArrayView raw, QString* error)
{
    // Some programs fill the rest of a field with zero bytes instead of blanks.
    const qsizetype nul = raw.indexOf('\0');
    if (nul >= 0)
        raw = raw.first(nul);
    qsizetype bad_at = -1;
    // On failure bad_at gives the position of the undecodable byte within the shortened view,
    // which the message then shows. The byte is not replaced by a substitute character.
    std::optional<QString> v = text::decode(raw, code_page_, &bad_at);
    if (!v) {
        set_error(error,
            bad_value(record, f,
                QStringLiteral("bajt 0x%1 není v kódové stránce "
                               "%2 definován")
                    .arg(hex_byte(raw[bad_at]))
                    .arg(code_page_)));
        return std::nullopt;
    }
    // Padding cannot be told from blanks typed at the end, so both go. write_value does the same
    // before storing; leading blanks are kept in both directions.
    while (v->endsWith(u' '))
        v->chop(1);
    return v;
}

// Turns the stored bytes into the text form used in Table: numbers as written, dates as eight
// digits, logicals as "T" or "F". A blank field of whatever type gives an empty text, not a
// failure.
std::optional<QString> Reader::value(int record, const Field& f, QByteArrayView raw, QString* error)
{
    const auto refuse = [&](const QString& why) -> std::optional<QString> {
        set_error(error, bad_value(record, f, why));
        return std::nullopt;
    };
    // Latin-1 gives each byte a character, so even a damaged field can be checked and quoted in a
    // message.
    const QString shown = QString::fromLatin1(raw).trimmed();
    switch (f.type) {
    case 'C':
        return text(record, f, raw, error);
    case 'M':
        return memo_text(record, f, raw, error);
    case 'N': {
        // Compiled once for all fields. "5.", ".5" and "-3.20" pass, "1E5" and "***" do not. The
        // text is returned without being rewritten, so "3.20" keeps its final zero.
        static const QRegularExpression number(QStringLiteral("^[-+]?(\\d+\\.?\\d*|\\.\\d+)$"));
        if (shown.isEmpty())
            return QString();
        if (!number.match(shown).hasMatch())
            return refuse(QStringLiteral("hodnota „%1“ není číslo").arg(shown));
        return shown;
    }
    case 'D': {
        // An empty date is blanks; some programs write zeros instead.
        if (shown.isEmpty() || shown == u"00000000")
            return QString();
        if (shown.size() != 8 || !stored_date(shown).isValid())
            return refuse(QStringLiteral("hodnota „%1“ není datum").arg(shown));
        return shown;
    }
    case 'L': {
        if (shown.isEmpty() || shown == u"?")
            return QString();
        // A longer text becomes the null character, which matches none of the letters and so falls
        // through to the refusal.
        const QChar c = shown.size() == 1 ? shown[0].toUpper() : QChar();
        if (c == u'T' || c == u'Y')
            return QStringLiteral("T");
        if (c == u'F' || c == u'N')
            return QStringLiteral("F");
        return refuse(QStringLiteral("hodnota „%1“ není logická hodnota").arg(shown));
    }
    // read() has already refused other type letters; this branch makes sure each path returns.
    default:
        return refuse(QStringLiteral("typ pole není známý"));
    }
}

} // namespace

std::optional<Table> read_file(const QString& path, QString* error, bool with_deleted)
{
    const QString shown = QDir::toNativeSeparators(path);
    if (!QFileInfo::exists(path)) {
        set_error(error, QStringLiteral("Soubor %1 neexistuje.").arg(shown));
        return std::nullopt;
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        set_error(error, QStringLiteral("Soubor %1 nelze číst.").arg(shown));
        return std::nullopt;
    }
    // The size is tested before readAll() so that a huge file is not loaded into memory first.
    if (f.size() > largest_table) {
        set_error(error, QStringLiteral("Soubor %1 není tabulka dBase.").arg(shown));
        return std::nullopt;
    }
    return Reader(path, f.readAll(), with_deleted).read(error);
}

// Writes a whole new table in code page 1250. The target is touched only by the final rename, so a
// refused field or value leaves an earlier file as it was.
bool write_file(
    const QString& path, const QList<Field>& fields, const QList<QStringList>& rows, QString* error)
{
    const QString temp = temp_path_for(path);
    QFile::remove(temp);
    {
        // Code page 1250 mark: language driver 0xC8.
        Handle h(DBFCreateEx(native(temp).constData(), "LDID/200"));
        if (!h) {
            set_error(error,
                QStringLiteral("Soubor %1 nelze vytvořit.").arg(QDir::toNativeSeparators(path)));
            return false;
        }
        for (const Field& f : fields) {
            // The file format has room for ten characters of a name and a closing zero.
            const QByteArray name = f.name.toLatin1().left(10);
            if (DBFAddNativeFieldType(h.get(), name.constData(), f.type, f.width, f.decimals) < 0) {
                // The handle is closed before the file is deleted: closing still writes, and some
                // systems do not delete an open file.
                h.reset();
                QFile::remove(temp);
                set_error(error, QStringLiteral("Pole %1 nelze v souboru vytvořit.").arg(f.name));
                return false;
            }
        }
        for (int r = 0; r < rows.size(); ++r) {
            for (int i = 0; i < fields.size(); ++i) {
                // A row shorter than the field list gives empty values for the missing fields,
                // stored in the blank form of their type. The default code page agrees with the
                // mark given at creation.
                const QString refusal
                    = write_value(h.get(), r, i, fields[i].type, rows[r].value(i));
                if (!refusal.isEmpty()) {
                    h.reset();
                    QFile::remove(temp);
                    set_error(error, refusal);
                    return false;
                }
            }
        }
    }
    // The block above has ended, so the handle is closed and the table is complete on disk before
    // it is renamed.
    return replace_file(temp, path, error);
}

namespace {

// The file functions of a table rows are appended to. The library seeks to each record
// before it writes it, which flushes the stream's buffer every record; rows appended one
// after another are already there, so that seek is left out and the rows go out in blocks.
struct SequentialFile
{
    FILE* f = nullptr;
    bool writing = false; // the last call wrote, and no seek came since
};

// The library passes its file handle around unread. The cast holds because the handles that reach
// these functions were made by sequential_open.
SequentialFile* sequential(SAFile file)
{
    return reinterpret_cast<SequentialFile*>(file);
}

// A null result tells the library that the file did not open. Otherwise the object belongs to the
// open file and sequential_close frees it.
SAFile sequential_open(const char* name, const char* access)
{
    FILE* f = std::fopen(name, access);
    return f ? reinterpret_cast<SAFile>(new SequentialFile { f }) : nullptr;
}

SAOffset sequential_read(void* p, SAOffset size, SAOffset count, SAFile file)
{
    SequentialFile* s = sequential(file);
    if (s->writing) // a read after a write needs a seek between them
        fseeko(s->f, 0, SEEK_CUR);
    s->writing = false;
    return SAOffset(std::fread(p, size_t(size), size_t(count), s->f));
}

SAOffset sequential_write(void* p, SAOffset size, SAOffset count, SAFile file)
{
    SequentialFile* s = sequential(file);
    s->writing = true;
    return SAOffset(std::fwrite(p, size_t(size), size_t(count), s->f));
}

SAOffset sequential_seek(SAFile file, SAOffset offset, int whence)
{
    SequentialFile* s = sequential(file);
    // The seek is left out only when the last call wrote and the stream already stands at the
    // target. With a header of 97 and records of 19 bytes, the stream is at 116 after the first
    // record, just where the second begins. After a read the seek must be carried out, since C
    // requires one between reading and writing.
    if (s->writing && whence == SEEK_SET && ftello(s->f) == off_t(offset))
        return 0;
    s->writing = false;
    return SAOffset(fseeko(s->f, off_t(offset), whence));
}

SAOffset sequential_tell(SAFile file)
{
    return SAOffset(ftello(sequential(file)->f));
}

int sequential_flush(SAFile file)
{
    return std::fflush(sequential(file)->f);
}

int sequential_close(SAFile file)
{
    SequentialFile* s = sequential(file);
    // fclose writes out the remaining buffer, so its result can report a write that failed late;
    // it is kept until the object is freed.
    const int result = std::fclose(s->f);
    delete s;
    return result;
}

} // namespace

// The handle and the temporary path live together: both are set by a successful open and cleared
// by a commit or a refusal. A null handle is how append and commit know there is nothing to write
// to.
struct Appender::Impl
{
    QString path, temp;
    Handle h;
    int code_page = 0;
    QHash<QString, int> field_at; // by the name in upper case
    // Indexed by the field's number in the file, the same number that field_at gives.
    QList<char> types;
    // Set by a refused row; from then on neither append nor commit does anything but report
    // failure.
    bool failed = false;

    // Closes first and deletes second. It may be called again without effect, because the path is
    // cleared.
    void drop()
    {
        h.reset();
        if (!temp.isEmpty())
            QFile::remove(temp);
        temp.clear();
    }
};

Appender::Appender(const QString& path)
    : impl_(std::make_unique<Impl>())
{
    impl_->path = path;
}

// An appender that was not committed leaves no copy behind. After a commit the path is empty, so
// the destructor deletes nothing.
Appender::~Appender()
{
    impl_->drop();
}

// Rows are added to a copy, so the original table stays unchanged until commit. Must succeed
// before append or commit can work.
bool Appender::open(QString* error)
{
    Impl& d = *impl_;
    const QString shown = QDir::toNativeSeparators(d.path);
    if (!QFileInfo::exists(d.path)) {
        set_error(error, QStringLiteral("Soubor %1 neexistuje.").arg(shown));
        return false;
    }
    d.temp = temp_path_for(d.path);
    // QFile::copy does not overwrite, so a leftover copy would make it fail.
    QFile::remove(d.temp);
    if (!QFile::copy(d.path, d.temp)) {
        d.temp.clear();
        set_error(error, QStringLiteral("Soubor %1 nelze zapsat.").arg(shown));
        return false;
    }
    SAHooks hooks;
    // The defaults fill the hooks that are not replaced. The file functions have to be replaced as
    // a set, since a default one would take a SequentialFile pointer for a handle of its own.
    SASetupDefaultHooks(&hooks);
    hooks.FOpen = &sequential_open;
    hooks.FRead = &sequential_read;
    hooks.FWrite = &sequential_write;
    hooks.FSeek = &sequential_seek;
    hooks.FTell = &sequential_tell;
    hooks.FFlush = &sequential_flush;
    hooks.FClose = &sequential_close;
    d.h.reset(DBFOpenLL(native(d.temp).constData(), "rb+", &hooks));
    if (!d.h) {
        d.drop();
        set_error(error, QStringLiteral("Soubor %1 není čitelná tabulka dBase.").arg(shown));
        return false;
    }
    // The end-of-file mark only after the last row (at commit): written after each row, it
    // would stand between one row and the next.
    DBFSetWriteEndOfFileChar(d.h.get(), 0);
    // Rows join the file in the code page its header names.
    d.code_page = code_page_of_file(d.temp);
    if (d.code_page == 0) {
        d.drop();
        set_error(error,
            QStringLiteral("Soubor %1 je v kódové stránce, kterou program neumí "
                           "zapsat.")
                .arg(shown));
        return false;
    }
    // The file's fields by their names, found once rather than by a walk over every field for
    // each value of each row.
    const int count = DBFGetFieldCount(d.h.get());
    for (int i = 0; i < count; ++i) {
        char name[XBASE_FLDNAME_LEN_READ + 1] = {};
        int width = 0, decimals = 0;
        DBFGetFieldInfo(d.h.get(), i, name, &width, &decimals);
        d.field_at.insert(QString::fromLatin1(name).toUpper(), i);
        d.types.append(type_letter(d.h.get(), i));
    }
    return true;
}

// Gives the position a value must have in the list passed to append, ignoring case; -1 for an
// unknown name, and for each name before open.
int Appender::field(const QString& name) const
{
    return impl_->field_at.value(name.toUpper(), -1);
}

int Appender::field_count() const
{
    return int(impl_->types.size());
}

// The values stand in the order of the file's fields. Missing ones at the end are written as
// empty, surplus ones are ignored.
bool Appender::append(const QList<QString>& values, QString* error)
{
    Impl& d = *impl_;
    if (!d.h || d.failed) {
        set_error(error, QStringLiteral("Soubor %1 nelze zapsat.")
                             .arg(QDir::toNativeSeparators(d.path)));
        return false;
    }
    // The count is read once, before the loop: writing the first field raises it, and reading it
    // again would put the next field into another record.
    const int r = DBFGetRecordCount(d.h.get());
    for (int i = 0; i < field_count(); ++i) {
        const QString refusal
            = write_value(d.h.get(), r, i, d.types[i], values.value(i), d.code_page);
        if (!refusal.isEmpty()) {
            // Earlier fields of the row may already be in the copy, so the copy is given up with
            // all rows appended to it.
            d.failed = true;
            d.drop();
            set_error(error, refusal);
            return false;
        }
    }
    return true;
}

bool Appender::commit(QString* error)
{
    Impl& d = *impl_;
    if (!d.h || d.failed) {
        set_error(error, QStringLiteral("Soubor %1 nelze zapsat.")
                             .arg(QDir::toNativeSeparators(d.path)));
        return false;
    }
    // Switched on before the close, because the library writes the mark together with the last
    // record, which is still pending until then.
    DBFSetWriteEndOfFileChar(d.h.get(), 1);
    d.h.reset();
    // The path is taken out of the object first: replace_file now answers for the temporary file,
    // and the destructor must not delete it.
    const QString temp = d.temp;
    d.temp.clear();
    return replace_file(temp, d.path, error);
}

// Adds all the rows or none: an early return destroys the appender, which deletes the copy. Fields
// a row does not name are written as empty.
bool append_rows(const QString& path, const QList<QHash<QString, QString>>& rows, QString* error)
{
    Appender appender(path);
    if (!appender.open(error))
        return false;
    QList<QString> values(appender.field_count());
    for (const auto& row : rows) {
        // The list is reused from row to row, so values of the previous row must be cleared.
        values.fill(QString());
        for (auto it = row.begin(); it != row.end(); ++it) {
            const int at = appender.field(it.key());
            if (at < 0) {
                set_error(error,
                    QStringLiteral("Soubor %1 nemá pole %2.")
                        .arg(QDir::toNativeSeparators(path), it.key()));
                return false;
            }
            values[at] = it.value();
        }
        if (!appender.append(values, error))
            return false;
    }
    return appender.commit(error);
}

namespace {

QList<Field> fields_of(DBFHandle h)
{
    QList<Field> fields;
    const int field_count = DBFGetFieldCount(h);
    for (int i = 0; i < field_count; ++i) {
        char name[XBASE_FLDNAME_LEN_READ + 1] = {};
        int width = 0, decimals = 0;
        DBFGetFieldInfo(h, i, name, &width, &decimals);
        fields.append(Field{QString::fromLatin1(name), type_letter(h, i), width, decimals});
    }
    return fields;
}

// The language byte of a table's header, as it stands.
int language_byte_of_file(const QString& path)
{
    // The raw byte is needed and not the code page, since several bytes can stand for one page. A
    // file that cannot be read gives 0, the same as a file without a mark.
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray head = f.read(32);
    return head.size() < 32 ? 0 : int(uchar(head[29]));
}

} // namespace

// Reads the description of a table without its records. An unknown code page is no failure here:
// it is returned as 0 and left to the caller, as replace_rows does.
std::optional<Structure> read_structure(const QString& path, QString* error)
{
    const QString shown = QDir::toNativeSeparators(path);
    if (!QFileInfo::exists(path)) {
        set_error(error, QStringLiteral("Soubor %1 neexistuje.").arg(shown));
        return std::nullopt;
    }
    Handle h(DBFOpen(native(path).constData(), "rb"));
    if (!h) {
        set_error(error, QStringLiteral("Soubor %1 není čitelná tabulka dBase.").arg(shown));
        return std::nullopt;
    }
    Structure out;
    out.fields = fields_of(h.get());
    out.code_page = code_page_of_file(path);
    return out;
}

// Builds a new table with the fields and language byte of the old one and the given rows, then
// puts it in the old one's place. The old records are not carried over.
bool replace_rows(const QString& path, const QList<QHash<QString, QString>>& rows,
                  QString* error, const QStringList& row_labels)
{
    const std::optional<Structure> structure = read_structure(path, error);
    if (!structure)
        return false;
    const QString shown = QDir::toNativeSeparators(path);
    if (structure->code_page == 0) {
        set_error(error, QStringLiteral("Soubor %1 je v kódové stránce, kterou program neumí "
                                        "zapsat.")
                             .arg(shown));
        return false;
    }
    const QList<Field>& fields = structure->fields;
    // Names are checked for all rows before the temporary file exists, so a wrong name costs no
    // writing and needs no cleaning up.
    for (const auto& row : rows)
        for (auto it = row.begin(); it != row.end(); ++it) {
            bool known = false;
            for (const Field& f : fields)
                known = known || f.name.compare(it.key(), Qt::CaseInsensitive) == 0;
            if (!known) {
                set_error(error, QStringLiteral("Soubor %1 nemá pole %2.").arg(shown, it.key()));
                return false;
            }
        }

    const QString temp = temp_path_for(path);
    QFile::remove(temp);
    // Deletes the temporary file, so the handle must be closed before this is called once the
    // table has been created.
    const auto fail = [&](const QString& why) {
        QFile::remove(temp);
        set_error(error, why);
        return false;
    };
    {
        // The new file carries the old one's language byte, so the outside program reads it
        // as before.
        const QByteArray mark = "LDID/" + QByteArray::number(language_byte_of_file(path));
        Handle h(DBFCreateEx(native(temp).constData(), mark.constData()));
        if (!h)
            return fail(QStringLiteral("Soubor %1 nelze vytvořit.").arg(shown));
        for (const Field& f : fields)
            if (DBFAddNativeFieldType(h.get(), f.name.toLatin1().left(10).constData(), f.type,
                                      f.width, f.decimals)
                < 0) {
                h.reset();
                return fail(QStringLiteral("Pole %1 nelze v souboru vytvořit.").arg(f.name));
            }
        for (int r = 0; r < rows.size(); ++r) {
            for (int i = 0; i < fields.size(); ++i) {
                QString value;
                // Keys match whatever their case, and a field without a key stays empty. Keys of
                // one row should differ in more than case, because the last match wins and the
                // order of a QHash is not fixed.
                for (auto it = rows[r].begin(); it != rows[r].end(); ++it)
                    if (it.key().compare(fields[i].name, Qt::CaseInsensitive) == 0)
                        value = it.value();
                const QString refusal = write_value(h.get(), r, i, fields[i].type, value,
                                                    structure->code_page);
                if (!refusal.isEmpty()) {
                    h.reset();
                    // The refusal counts rows within the given list; a label, if there is one,
                    // goes in front so the reader can recognise the row by other means.
                    const QString label = row_labels.value(r);
                    return fail(label.isEmpty() ? refusal : label + QStringLiteral(": ") + refusal);
                }
            }
        }
        // For an empty list no value has been written, so the header is written by request. The
        // result is a table with fields and no records, which the check below accepts.
        if (rows.isEmpty())
            DBFUpdateHeader(h.get());
    }
    // The new file is read back whole before it replaces the old one.
    QString unreadable;
    const std::optional<Table> check = read_file(temp, &unreadable);
    // An unreadable file or a different number of rows or fields keeps the old table. When only
    // the counts differ there is no reader's message, and trimmed() takes off the blank left in
    // its place.
    if (!check || check->rows.size() != rows.size() || check->fields.size() != fields.size())
        return fail(QStringLiteral("Soubor %1 nelze zapsat. %2").arg(shown, unreadable).trimmed());
    return replace_file(temp, path, error);
}

} // namespace kiv::dbf
