// What a new installation needs before its first start: a first user, who is a superuser with
// a generated password shown once to whoever installs, and a data set to choose, an empty one
// with its settings rows and the current period. Both steps do nothing when the program folder
// has users, or data sets, already. The installation tool kivadmin runs them.
#pragma once

#include <QString>
#include <optional>

namespace kiv::db {
class Session;
}
namespace kiv::personnel {
class Period;
}

namespace kiv::prog {

// A random password of `length` characters from letters and digits that cannot be taken for
// one another (no 0/O, 1/l/I).
QString generate_password(int length = 14);

struct FirstUser
{
    QString jmeno;
    QString password;
};

// When `users` holds no live row: appends the superuser (every right on) with a generated
// password, of which only the salted hash is stored, and gives his name and the password.
// Nothing when users exist. `session` works on the program folder's free tables. Throws
// db::DbError or std::runtime_error when the row cannot be stored.
std::optional<FirstUser> create_first_user(db::Session& session);

struct FirstDataSet
{
    QString data; // the folder of the payroll database
    QString datacis; // the folder of the code-list database
    QString popis;
};

// When `path` holds no live row: the folders "data" and "cis" beside the program folder, their
// databases with the settings rows of `period` (no other row), and one `path` row naming them.
// Nothing when data sets exist. Throws db::DbError or std::runtime_error on failure; the `path`
// row is written last, so a failure leaves no data set pointing at nothing.
std::optional<FirstDataSet> create_first_data_set(
    db::Session& session, const QString& program_folder, const personnel::Period& period);

} // namespace kiv::prog
