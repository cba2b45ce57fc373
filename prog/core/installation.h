// What a new installation needs before its first start: a first user, who is a superuser with
// a generated password shown once to whoever installs, and a data set to choose, an empty one
// with its settings rows and the current period. Both steps do nothing when the program folder
// has users, or data sets, already. The installation tool kivadmin runs them.
//
// A data set's name (`path.popis`) is the employer's name the prints carry (payslips, payout
// lists, the wage sheet, the pension records); the installation gives it, and the installation
// tool alone changes it later.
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

inline constexpr int employer_name_width = 100; // `path.popis`
// The name of a new installation's data set when none is given.
inline const QString default_employer_name = QStringLiteral("KIV");

// Why `name` cannot be a data set's name (empty, or longer than the field), Czech; empty when
// it can.
QString employer_name_problem(const QString& name);

struct FirstDataSet
{
    QString data; // the folder of the payroll database
    QString datacis; // the folder of the code-list database
    QString popis;
};

// When `path` holds no live row: the folders "data" and "cis" beside the program folder, their
// databases with the settings rows of `period` (no other row), and one `path` row naming them,
// with `employer` (without surrounding blanks) as its name. Nothing when data sets exist.
// Throws db::DbError or std::runtime_error on failure (a name `employer_name_problem` refuses
// among them, before anything is made); the `path` row is written last, so a failure leaves no
// data set pointing at nothing.
std::optional<FirstDataSet> create_first_data_set(db::Session& session,
    const QString& program_folder, const personnel::Period& period,
    const QString& employer = default_employer_name);

// Gives the data set now named `data_set` (compared without case and surrounding blanks; empty:
// the installation's only data set) the employer's name `employer`, in one transaction. Gives
// a Czech refusal, nothing changed, when the name cannot be one, when no data set or several
// answer to `data_set`, or when the installation has several and none was named; empty on
// success. `session` works on the program folder's free tables. Throws db::DbError when the
// table cannot be written.
QString rename_employer(db::Session& session, const QString& employer, const QString& data_set);

} // namespace kiv::prog
