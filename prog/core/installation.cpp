/*
 * Gives a new installation its first user and first data set, and renames the employer of a data
 * set already registered. Both create functions first check whether their table has rows and
 * return an empty optional if it does, so a repeated run adds nothing. They throw on failure,
 * while rename_employer() returns a Czech reason, empty on success. The employer's name passes
 * employer_name_problem() on both paths and is stored trimmed.
 */
#include "prog/core/installation.h"

#include "personnel/core/period.h"
#include "personnel/core/settings_store.h"
#include "platform/db/session.h"
#include "prog/core/users_table.h"
#include "common/password_hash.h"

#include <QDir>
#include <sodium.h>
#include <stdexcept>

namespace kiv::prog {

namespace {

// toStdString() encodes as UTF-8, so whoever reads what() must decode it as UTF-8 to keep the
// Czech letters.
std::runtime_error failure(const QString& text)
{
    return std::runtime_error(text.toStdString());
}

} // namespace

// Draws each character independently from 57 letters and digits; l, I, O, 0 and 1, which are
// easily misread, are not among them. A length of zero or less gives an empty text.
QString generate_password(int length)
{
    static const char alphabet[] = "abcdefghijkmnopqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    // A negative value alone means failure: sodium_init() gives 1 when the library is already
    // initialised, as on a second call.
    if (sodium_init() < 0)
        throw failure(QStringLiteral("Knihovnu náhodných čísel nelze spustit."));
    QString out;
    // sizeof counts the closing zero byte too, so 58 - 1 = 57 gives indexes 0 to 56 and the
    // terminator is never drawn.
    for (int i = 0; i < length; ++i)
        out += QLatin1Char(alphabet[randombytes_uniform(sizeof alphabet - 1)]);
    return out;
}

// The plain password leaves only in the returned value, since the table receives just its hash. A
// caller that drops the result cannot read the password back.
std::optional<FirstUser> create_first_user(db::Session& session)
{
    db::Cursor users = session.open(QStringLiteral("users"));
    const bool has_users = users.count() > 0;
    users.close();
    if (has_users)
        return std::nullopt;

    FirstUser user { QStringLiteral("admin"), generate_password() };
    const std::optional<QString> hash = common::hash_password(user.password);
    if (!hash)
        throw failure(QStringLiteral("Otisk hesla nelze vytvořit."));

    db::Transaction transaction(session);
    // The id is taken inside the transaction that also inserts the row using it.
    const qint64 user_id = next_user_id(session);
    session.exec(
        QStringLiteral("insert into users (user_id, jmeno, jmeno_uziv, heslo_hash, "
                       "oprsup, oprprint, oprkiv, oprstrd) values (?, ?, ?, ?, 1, 1, 1, 1)"),
        { user_id, user.jmeno, QStringLiteral("Správce programu"), *hash });
    transaction.commit();
    return user;
}

// The length is measured after trimming, in UTF-16 units, so a caller must store the trimmed text;
// the untrimmed one could exceed the width.
QString employer_name_problem(const QString& name)
{
    const QString text = name.trimmed();
    if (text.isEmpty())
        return QStringLiteral("Jméno zaměstnavatele není vyplněno.");
    if (text.size() > employer_name_width)
        return QStringLiteral("Jméno zaměstnavatele může mít nejvýše %1 znaků.")
            .arg(employer_name_width);
    return {};
}

// The row in `path` is written last, after the folders, both databases and the settings exist. A
// failure before that throws with no data set registered, so the next call passes the check of
// `path` and goes through the steps again.
std::optional<FirstDataSet> create_first_data_set(db::Session& session,
    const QString& program_folder, const personnel::Period& period, const QString& employer)
{
    if (const QString problem = employer_name_problem(employer); !problem.isEmpty())
        throw failure(problem);
    db::Cursor path = session.open(QStringLiteral("path"));
    const bool has_data_sets = path.count() > 0;
    path.close();
    if (has_data_sets)
        return std::nullopt;

    // For the program folder `C:/kiv/prog` this is `C:/kiv`, so the data go to `C:/kiv/data` and
    // the code lists to `C:/kiv/cis`.
    const QDir beside(QDir::cleanPath(QDir(program_folder).absoluteFilePath(QStringLiteral(".."))));
    FirstDataSet set { beside.filePath(QStringLiteral("data")),
        beside.filePath(QStringLiteral("cis")), employer.trimmed() };
    for (const QString& folder : { set.data, set.datacis })
        if (!QDir().mkpath(folder))
            throw failure(
                QStringLiteral("Adresář %1 nelze vytvořit.").arg(QDir::toNativeSeparators(folder)));

    {
        // The installation creates both databases from their declarations; opening a data set
        // anywhere else never does.
        db::SessionOptions create = db::default_session_options();
        create.create_data_set = true;
        db::Session data(db::Location::data_set(QDir(set.data).filePath(QStringLiteral("kiv.db")),
                             QDir(set.datacis).filePath(QStringLiteral("cis.db"))),
            create);
        db::Cursor minfo = data.open(QStringLiteral("minfo"));
        const bool has_settings = minfo.count() > 0;
        minfo.close();
        // A data folder left from an earlier installation keeps its settings.
        if (!has_settings) {
            const personnel::Outcome created = personnel::create_minfo_rows(data, period);
            // When the outcome has no message of its own, the store's message is thrown instead.
            if (!created.ok)
                throw failure(created.message.isEmpty() ? created.store.message : created.message);
        }
        data.close();
    }

    db::Transaction transaction(session);
    session.exec(QStringLiteral("insert into path (data, datacis, popis) values (?, ?, ?)"),
        { set.data, set.datacis, set.popis });
    transaction.commit();
    return set;
}

// Every refusal returns before the update, so the table keeps its names. Only `popis` changes; the
// folders and their databases stay as they are.
QString rename_employer(db::Session& session, const QString& employer, const QString& data_set)
{
    if (const QString problem = employer_name_problem(employer); !problem.isEmpty())
        return problem;
    session.open(QStringLiteral("path")).close(); // a free table is attached outside a transaction
    db::Transaction transaction(session, { QStringLiteral("path") });
    const db::ResultSet sets = session.query(
        QStringLiteral("select data, datacis, popis from path order by _recno"));
    QStringList names;
    QList<int> matching;
    // `names` and `matching` are filled in one pass: the first serves the messages, the second
    // holds row numbers in `sets`. Names are compared trimmed and without regard to case, so `
    // alfa ` finds `ALFA`.
    for (int r = 0; r < sets.row_count(); ++r) {
        const QString popis = sets.value(r, u"popis").text().trimmed();
        names << popis;
        if (popis.compare(data_set.trimmed(), Qt::CaseInsensitive) == 0)
            matching << r;
    }
    if (names.isEmpty())
        return QStringLiteral("Instalace nemá žádná data; založte je volbou --install.");
    if (data_set.trimmed().isEmpty()) {
        if (names.size() > 1)
            return QStringLiteral("Instalace má více dat (%1); určete je volbou --data-set.")
                .arg(names.join(QStringLiteral(", ")));
        matching << 0;
    }
    if (matching.isEmpty())
        return QStringLiteral("Data %1 v instalaci nejsou (jsou jen: %2).")
            .arg(data_set.trimmed(), names.join(QStringLiteral(", ")));
    // Names need not be unique in `path`, so a name shared by several rows is refused rather than
    // resolved to the first.
    if (matching.size() > 1)
        return QStringLiteral("Jméno %1 mají v instalaci více dat.")
            .arg(data_set.trimmed());
    const int r = matching.first();
    // The row is found again by its values as read, not by the trimmed name; a `popis` stored with
    // surrounding spaces would otherwise not match and nothing would be updated.
    session.exec(
        QStringLiteral("update path set popis = ? where data = ? and datacis = ? and popis = ?"),
        { employer.trimmed(), sets.value(r, u"data").text(), sets.value(r, u"datacis").text(),
            sets.value(r, u"popis").text() });
    transaction.commit();
    return {};
}

} // namespace kiv::prog
