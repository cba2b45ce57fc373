/*
 * Converts between Unicode text and single-byte code pages with ICU, in two manners. The strict
 * one (encode, decode, first_unencodable) shares converters cached per thread and refuses the
 * whole text when one character or byte does not fit. The lenient one (to_cp1250, from_cp1250)
 * opens its own converter on each call, substitutes what does not fit and falls back to Latin-1
 * when ICU fails, so it has no failure result.
 */
#include "platform/text/codepage.h"

#include <algorithm>
#include <map>
#include <memory>
#include <unicode/ucnv.h>
#include <unicode/ucnv_err.h>

namespace kiv::text {

namespace {

struct ConverterCloser
{
    void operator()(UConverter* c) const { ucnv_close(c); }
};
using Converter = std::unique_ptr<UConverter, ConverterCloser>;

// The one list of supported pages: a null name here is what makes the strict functions refuse a
// page. A new page must be single-byte, since decode counts one character per byte.
const char* icu_name(int code_page)
{
    switch (code_page) {
    case 1250:
        return "windows-1250";
    case 1251:
        return "windows-1251";
    case 1252:
        return "windows-1252";
    case 852:
        return "ibm-852";
    case 850:
        return "ibm-850";
    case 866:
        return "ibm-866";
    case 437:
        return "ibm-437";
    default:
        return nullptr;
    }
}

// The Windows code pages leave a few bytes of 0x80-0x9F undefined; the converter passes them
// through as the C1 controls of the same numbers, which no text of ours holds.
bool is_windows_page(int code_page)
{
    return code_page >= 1250 && code_page <= 1258;
}

bool is_c1_control(QChar c)
{
    return c.unicode() >= 0x80 && c.unicode() <= 0x9F;
}

// A converter that stops at the first character or byte it cannot map (no substitution).
Converter open_strict(int code_page)
{
    const char* name = icu_name(code_page);
    if (!name)
        return nullptr;
    UErrorCode status = U_ZERO_ERROR;
    Converter c(ucnv_open(name, &status));
    if (U_FAILURE(status))
        return nullptr;
    status = U_ZERO_ERROR;
    // ICU's default callbacks put a substitute in place of what cannot be mapped. With STOP the
    // conversion fails instead, which is what lets encode and decode refuse.
    ucnv_setFromUCallBack(c.get(), UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    ucnv_setToUCallBack(c.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    return U_FAILURE(status) ? nullptr : std::move(c);
}

// The strict converter of the code page, opened once per thread: opening one costs more than
// converting a field, and files are written a field at a time.
UConverter* strict_converter(int code_page)
{
    thread_local std::map<int, Converter> opened;
    auto it = opened.find(code_page);
    // A page that cannot be opened is stored as a null converter, so it is not tried again. The
    // map keeps ownership: the returned pointer belongs to this thread and must not be closed by
    // the caller.
    if (it == opened.end())
        it = opened.emplace(code_page, open_strict(code_page)).first;
    return it->second.get();
}

std::optional<QByteArray> encode_with(UConverter* c, QStringView text, int code_page)
{
    if (text.isEmpty())
        return QByteArray();
    // Checked before converting, because ICU would write U+0081 as byte 0x81 without an error,
    // although page 1250 does not define that byte.
    if (is_windows_page(code_page) && std::any_of(text.begin(), text.end(), is_c1_control))
        return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    QByteArray out(static_cast<qsizetype>(text.size()) * 2 + 8, '\0');
    ucnv_resetFromUnicode(c);
    const int32_t n = ucnv_fromUChars(c, out.data(), static_cast<int32_t>(out.size()),
        reinterpret_cast<const UChar*>(text.utf16()), static_cast<int32_t>(text.size()), &status);
    if (U_FAILURE(status))
        return std::nullopt;
    out.truncate(n);
    return out;
}

} // namespace

bool is_known_code_page(int code_page)
{
    return icu_name(code_page) != nullptr;
}

namespace {

// Printable ASCII, which every code page here holds as the same bytes (the IBM pages move
// some control characters, so those go through the converter).
bool printable_ascii(QStringView text)
{
    for (QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() > 0x7E)
            return false;
    return true;
}

} // namespace

QString first_unencodable(QStringView text, int code_page)
{
    UConverter* c = strict_converter(code_page);
    if (!c)
        return text.left(1).toString();
    if (printable_ascii(text))
        return QString();
    if (encode_with(c, text, code_page))
        return QString();
    // The whole text has failed, so its characters are tried one at a time to find which. In "Kč"
    // followed by U+1F600, K and č pass in page 1250, then the surrogate pair is tested and
    // returned as one character of length 2.
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype len = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        if (!encode_with(c, text.mid(i, len), code_page))
            return text.mid(i, len).toString();
        i += len;
    }
    return QString();
}

QString unencodable_refusal(int row, QStringView field, QStringView character, int code_page)
{
    // Each arg call fills the lowest-numbered markers still open, so the calls must keep this
    // order. The message says that nothing was written, which holds only when the check runs
    // before output begins.
    return QStringLiteral("Řádek %1, pole %2: znak „%3“ nelze zapsat v kódové stránce %4. "
                          "Opravte text; nic nebylo zapsáno.")
        .arg(row)
        .arg(field.toString(), character.toString())
        .arg(code_page);
}

std::optional<QByteArray> encode(QStringView text, int code_page)
{
    UConverter* c = strict_converter(code_page);
    if (!c)
        return std::nullopt;
    // Comes after the converter check, so an unknown page is refused even for plain ASCII text,
    // which needs no conversion.
    if (printable_ascii(text))
        return text.toLatin1();
    return encode_with(c, text, code_page);
}

std::optional<QString> decode(QByteArrayView bytes, int code_page, qsizetype* bad_at)
{
    // The engine's table of code page 852 lacks 0xAA, the sign "¬" of the DOS code pages.
    if (code_page == 852 && bytes.contains('\xaa')) {
        QString out;
        qsizetype from = 0;
        // Decodes the stretches between the 0xAA bytes and puts U+00AC in their place: 41 AA 42
        // becomes "A¬B". The stretches hold no 0xAA, so the inner call goes straight to the
        // converter. When the last byte is 0xAA, `from` equals the size and one empty stretch ends
        // the loop.
        for (qsizetype at = bytes.indexOf('\xaa'); from <= bytes.size();
             at = bytes.indexOf('\xaa', from)) {
            const qsizetype end = at < 0 ? bytes.size() : at;
            qsizetype bad = -1;
            const std::optional<QString> part = decode(bytes.sliced(from, end - from), 852, &bad);
            if (!part) {
                // The inner offset counts from the start of the stretch, so `from` is added to
                // make it an offset into all the bytes.
                if (bad_at)
                    *bad_at = from + bad;
                return std::nullopt;
            }
            out += *part;
            if (at < 0)
                break;
            out += QChar(0x00AC);
            from = at + 1;
        }
        return out;
    }
    UConverter* c = strict_converter(code_page);
    if (!c) {
        if (bad_at)
            *bad_at = 0;
        return std::nullopt;
    }
    if (bytes.isEmpty())
        return QString();
    UErrorCode status = U_ZERO_ERROR;
    QString out(bytes.size() + 8, QChar(0));
    ucnv_resetToUnicode(c);
    const int32_t n = ucnv_toUChars(c, reinterpret_cast<UChar*>(out.data()),
        static_cast<int32_t>(out.size()), bytes.data(), static_cast<int32_t>(bytes.size()),
        &status);
    if (U_SUCCESS(status)) {
        out.truncate(n);
        // Success is not enough for a Windows page: byte 0x81 in page 1250 comes out as U+0081 and
        // is refused here at its offset. The IBM pages may yield C1 controls, so their text is
        // accepted as it is.
        const auto c1 = std::find_if(out.cbegin(), out.cend(), is_c1_control);
        if (!is_windows_page(code_page) || c1 == out.cend())
            return out;
        // One byte per character in these code pages.
        if (bad_at)
            *bad_at = c1 - out.cbegin();
        return std::nullopt;
    }
    // Single-byte code pages: the first byte that does not decode alone is the culprit.
    if (bad_at) {
        *bad_at = 0;
        // Runs only when the caller asked for the offset. If each byte decodes alone, the offset
        // stays 0.
        for (qsizetype i = 0; i < bytes.size(); ++i) {
            UChar one[4];
            UErrorCode s = U_ZERO_ERROR;
            ucnv_resetToUnicode(c);
            ucnv_toUChars(c, one, 4, bytes.data() + i, 1, &s);
            if (U_FAILURE(s)) {
                *bad_at = i;
                break;
            }
        }
    }
    return std::nullopt;
}

QByteArray to_cp1250(QStringView text)
{
    UErrorCode status = U_ZERO_ERROR;
    // Not the cached converter: that one stops at an unmappable character, while this one needs
    // ICU's substituting default.
    Converter c(ucnv_open("windows-1250", &status));
    if (U_FAILURE(status) || text.isEmpty())
        return U_FAILURE(status) ? text.toLatin1() : QByteArray();
    // ICU calls return at once on a failed status, so an error here also ends in the Latin-1
    // fallback below.
    ucnv_setSubstChars(c.get(), "?", 1, &status);
    QByteArray out(static_cast<qsizetype>(text.size()) * 2 + 8, '\0');
    const int32_t n = ucnv_fromUChars(c.get(), out.data(), static_cast<int32_t>(out.size()),
        reinterpret_cast<const UChar*>(text.utf16()), static_cast<int32_t>(text.size()), &status);
    if (U_FAILURE(status))
        return text.toLatin1();
    out.truncate(n);
    return out;
}

QString from_cp1250(QByteArrayView bytes)
{
    UErrorCode status = U_ZERO_ERROR;
    Converter c(ucnv_open("windows-1250", &status));
    if (U_FAILURE(status) || bytes.isEmpty())
        return U_FAILURE(status) ? QString::fromLatin1(bytes) : QString();
    QString out(bytes.size() + 8, QChar(0));
    const int32_t n = ucnv_toUChars(c.get(), reinterpret_cast<UChar*>(out.data()),
        static_cast<int32_t>(out.size()), bytes.data(), static_cast<int32_t>(bytes.size()),
        &status);
    if (U_FAILURE(status))
        return QString::fromLatin1(bytes);
    out.truncate(n);
    return out;
}

} // namespace kiv::text
