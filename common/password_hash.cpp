/*
 * Hashes and checks passwords with libsodium after making sure the library is initialised. Both
 * ways encode the password as UTF-8, since the check works on bytes.
 */
#include "common/password_hash.h"

#include <sodium.h>

namespace kiv::common {

namespace {

bool library_ready()
{
    // The static runs sodium_init once, even with several threads, and remembers a failure. An
    // already initialised library returns 1, hence the test for >= 0.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

} // namespace

std::optional<QString> hash_password(const QString& password)
{
    if (!library_ready())
        return std::nullopt;
    const QByteArray text = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, text.constData(), static_cast<unsigned long long>(text.size()),
            crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE)
        != 0)
        return std::nullopt;
    return QString::fromLatin1(out);
}

bool verify_password(const QString& hash, const QString& password)
{
    if (hash.isEmpty() || !library_ready())
        return false;
    const QByteArray stored = hash.toLatin1();
    // A hash and its terminating zero fit into crypto_pwhash_STRBYTES, so a longer text cannot be
    // one.
    if (stored.size() >= crypto_pwhash_STRBYTES)
        return false;
    const QByteArray text = password.toUtf8();
    return crypto_pwhash_str_verify(
               stored.constData(), text.constData(), static_cast<unsigned long long>(text.size()))
        == 0;
}

} // namespace kiv::common
