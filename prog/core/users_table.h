// The users table `users`, a free table of the program folder: one row per user with his login
// name, full name and contact, the password verifier, the four rights and the login state.
//
// The verifier is the salted hash `heslo_hash` (libsodium's crypto_pwhash_str). Rows taken
// over from older installations may hold only `heslo`, the 16-bit check value of the password;
// the login accepts such a row once and replaces the check value by the hash (login.h).
// Login names are unique (tag `jmeno_klic`); users are kept by the user administration
// (user_admin.h).
#pragma once

#include "platform/db/table.h"

#include <QString>

namespace kiv::db {
class Catalog;
class Session;
} // namespace kiv::db

namespace kiv::prog {

inline constexpr int jmeno_width = 20;
inline constexpr int jmeno_uziv_width = 40;

// Login names are unique among the live rows, compared without case and surrounding blanks:
// the tag `jmeno_klic` over this key. `field` names the column ("jmeno", "e.jmeno").
QString login_name_key(const QString& field);

db::TableDecl users_table();

// The fields of `users` that the administrator's table browse shows but never changes: the
// superuser right, which only the installation tool sets, and the password verifiers, which
// only the user administration writes (a hash typed in there would bypass its rules).
bool browse_read_only(QStringView table, QStringView field);
// Adds `users` to the catalog unless it declares it already.
void declare_users_table(db::Catalog& catalog);

// The number a new row gets: one more than any row ever had, deleted rows included, so that a
// number never passes from a deleted user to a new one. Call it outside a transaction or after
// `users` was opened in the session.
qint64 next_user_id(db::Session& session);

} // namespace kiv::prog
