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

std::runtime_error failure(const QString& text)
{
    return std::runtime_error(text.toStdString());
}

} // namespace

QString generate_password(int length)
{
    static const char alphabet[] = "abcdefghijkmnopqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    if (sodium_init() < 0)
        throw failure(QStringLiteral("Knihovnu náhodných čísel nelze spustit."));
    QString out;
    for (int i = 0; i < length; ++i)
        out += QLatin1Char(alphabet[randombytes_uniform(sizeof alphabet - 1)]);
    return out;
}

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
    const qint64 user_id = next_user_id(session);
    session.exec(
        QStringLiteral("insert into users (user_id, jmeno, jmeno_uziv, heslo_hash, "
                       "oprsup, oprprint, oprkiv, oprstrd) values (?, ?, ?, ?, 1, 1, 1, 1)"),
        { user_id, user.jmeno, QStringLiteral("Správce programu"), *hash });
    transaction.commit();
    return user;
}

std::optional<FirstDataSet> create_first_data_set(
    db::Session& session, const QString& program_folder, const personnel::Period& period)
{
    db::Cursor path = session.open(QStringLiteral("path"));
    const bool has_data_sets = path.count() > 0;
    path.close();
    if (has_data_sets)
        return std::nullopt;

    const QDir beside(QDir::cleanPath(QDir(program_folder).absoluteFilePath(QStringLiteral(".."))));
    FirstDataSet set { beside.filePath(QStringLiteral("data")),
        beside.filePath(QStringLiteral("cis")), QStringLiteral("KIV") };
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

} // namespace kiv::prog
