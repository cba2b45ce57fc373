/*
 * Orders texts by Czech rules, either by comparing two of them or by making a byte key for each.
 * Both ways drop trailing blanks and use the same per-thread collator, so comparing two keys byte
 * by byte gives the order compare_czech gives. A change to one way must be made in the other too,
 * or the orders drift apart.
 */
#include "platform/text/collation.h"

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <memory>

namespace kiv::text {

namespace {

// One collator per thread: ICU collators are not safe to share across threads while comparing.
icu::Collator& czech_collator()
{
    thread_local std::unique_ptr<icu::Collator> collator = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::Collator> c(icu::Collator::createInstance(icu::Locale("cs"), status));
        if (U_FAILURE(status) || !c) {
            // ICU does nothing when handed a failed status, so it is cleared before the root
            // collator is tried.
            status = U_ZERO_ERROR;
            c.reset(icu::Collator::createInstance(icu::Locale::getRoot(), status));
        }
        return c;
    }();
    return *collator;
}

QStringView without_trailing_blanks(QStringView s)
{
    qsizetype n = s.size();
    while (n > 0 && s[n - 1] == u' ')
        --n;
    return s.left(n);
}

icu::UnicodeString to_icu(QStringView s)
{
    // The length is passed because a trimmed view is not terminated at its end; reading up to a
    // terminator would bring the blanks back.
    return icu::UnicodeString(reinterpret_cast<const UChar*>(s.utf16()),
                              static_cast<int32_t>(s.size()));
}

} // namespace

int compare_czech(QStringView a, QStringView b)
{
    a = without_trailing_blanks(a);
    b = without_trailing_blanks(b);
    UErrorCode status = U_ZERO_ERROR;
    const UCollationResult r = czech_collator().compare(
        reinterpret_cast<const UChar*>(a.utf16()), static_cast<int32_t>(a.size()),
        reinterpret_cast<const UChar*>(b.utf16()), static_cast<int32_t>(b.size()), status);
    if (U_FAILURE(status))
        return a.compare(b);
    return r == UCOL_LESS ? -1 : (r == UCOL_GREATER ? 1 : 0);
}

int compare_czech_utf8(void*, int a_len, const void* a, int b_len, const void* b)
{
    const QString sa = QString::fromUtf8(static_cast<const char*>(a), a_len);
    const QString sb = QString::fromUtf8(static_cast<const char*>(b), b_len);
    return compare_czech(sa, sb);
}

QByteArray czech_sort_key(QStringView text)
{
    const icu::UnicodeString s = to_icu(without_trailing_blanks(text));
    icu::Collator& c = czech_collator();
    // The first call only measures the key. The size includes ICU's closing zero byte, which is
    // cut off below so that the key holds weights alone.
    const int32_t size = c.getSortKey(s, nullptr, 0);
    QByteArray key(size, '\0');
    c.getSortKey(s, reinterpret_cast<uint8_t*>(key.data()), size);
    if (!key.isEmpty() && key.back() == '\0')
        key.chop(1);
    return key;
}

} // namespace kiv::text
