// Salted password hashes (libsodium's crypto_pwhash_str, Argon2id): only the hash is ever
// stored; a check hashes the typed text again with the stored salt and settings.
#pragma once

#include <QString>
#include <optional>

namespace kiv::common {

// The hash of the password's UTF-8 text; nothing when the library cannot hash (out of memory).
std::optional<QString> hash_password(const QString& password);
// True when `password` is the text that `hash` was made from. An empty or malformed hash
// matches nothing.
bool verify_password(const QString& hash, const QString& password);

} // namespace kiv::common
