#include "platform/text/codepage.h"

#include <unicode/ucnv.h>

#include <memory>

namespace kiv::text {

namespace {

struct ConverterCloser
{
    void operator()(UConverter* c) const { ucnv_close(c); }
};
using Converter = std::unique_ptr<UConverter, ConverterCloser>;

Converter open_cp1250()
{
    UErrorCode status = U_ZERO_ERROR;
    Converter c(ucnv_open("windows-1250", &status));
    if (U_FAILURE(status))
        return nullptr;
    status = U_ZERO_ERROR;
    ucnv_setSubstChars(c.get(), "?", 1, &status);
    return c;
}

} // namespace

QByteArray to_cp1250(QStringView text)
{
    Converter c = open_cp1250();
    if (!c || text.isEmpty())
        return c ? QByteArray() : text.toLatin1();
    UErrorCode status = U_ZERO_ERROR;
    QByteArray out(static_cast<qsizetype>(text.size()) * 2 + 8, '\0');
    const int32_t n = ucnv_fromUChars(c.get(), out.data(), static_cast<int32_t>(out.size()),
                                      reinterpret_cast<const UChar*>(text.utf16()),
                                      static_cast<int32_t>(text.size()), &status);
    if (U_FAILURE(status))
        return text.toLatin1();
    out.truncate(n);
    return out;
}

QString from_cp1250(QByteArrayView bytes)
{
    Converter c = open_cp1250();
    if (!c || bytes.isEmpty())
        return c ? QString() : QString::fromLatin1(bytes);
    UErrorCode status = U_ZERO_ERROR;
    QString out(bytes.size() + 8, QChar(0));
    const int32_t n = ucnv_toUChars(c.get(), reinterpret_cast<UChar*>(out.data()),
                                    static_cast<int32_t>(out.size()), bytes.data(),
                                    static_cast<int32_t>(bytes.size()), &status);
    if (U_FAILURE(status))
        return QString::fromLatin1(bytes);
    out.truncate(n);
    return out;
}

} // namespace kiv::text
