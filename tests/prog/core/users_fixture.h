// A program folder with a users table: rows are added by a session of their own, and a
// context stands for one PC with its own set of open tables over the folder.
#pragma once

#include "platform/db/session.h"
#include "prog/core/catalog.h"
#include "prog/core/legacy_checksum.h"
#include "common/app_context.h"
#include "common/password_hash.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/scripted_message_port.h"
#include "tests/support/temp_installation.h"

#include <QHash>
#include <memory>

namespace kiv::testing {

struct UserRow
{
    qint64 user_id = 0;
    QString jmeno;
    QString password; // stored as its hash unless `legacy`
    bool legacy = false; // only the old check value
    bool oprkiv = false;
    bool oprstrd = false;
    bool oprsup = false;
    bool deleted = false;
};

struct UsersFixture
{
    TempInstallation inst;

    UsersFixture() { prog::declare_program_catalog(db::Catalog::program()); }

    db::Location location() const { return db::Location::free_tables(inst.program_folder()); }

    void add(const UserRow& u) const
    {
        db::Session session(location());
        add(session, u);
    }
    // The same through a session the test keeps open (several rows cost one opening).
    static void add(db::Session& session, const UserRow& u)
    {
        db::Cursor users = session.open(QStringLiteral("users"));
        users.append();
        users.replace(u"user_id", u.user_id);
        users.replace(u"jmeno", u.jmeno);
        users.replace(u"jmeno_uziv", u.jmeno + QStringLiteral(" Novák"));
        users.replace(u"kontakt", QStringLiteral("linka 12"));
        if (u.legacy)
            users.replace(u"heslo", prog::legacy_checksum(u.password));
        else if (!u.password.isEmpty())
            users.replace(u"heslo_hash", hash_of(u.password));
        users.replace(u"oprkiv", u.oprkiv);
        users.replace(u"oprstrd", u.oprstrd);
        users.replace(u"oprsup", u.oprsup);
        if (!users.store().ok())
            qFatal("fixture user not stored");
        if (u.deleted) {
            users.mark_deleted();
            users.store();
        }
        users.close();
    }

    // A password's hash, made once per test program: hashing is slow on purpose.
    static QString hash_of(const QString& password)
    {
        static QHash<QString, QString> made;
        auto it = made.find(password);
        if (it == made.end())
            it = made.insert(password, *common::hash_password(password));
        return *it;
    }

    // The stored row of a user, read by a session of its own (an invalid row when none).
    db::Row row(qint64 user_id) const
    {
        db::Session session(location());
        for (const db::Row& r : session.open(QStringLiteral("users")).rows())
            if (r.value(u"user_id").integer() == user_id)
                return r;
        return {};
    }
    QList<db::Row> rows() const
    {
        db::Session session(location());
        return session.open(QStringLiteral("users")).rows();
    }
};

// One PC: its message port, clock and context with the program's own set of open tables.
struct Pc
{
    ScriptedMessagePort port;
    FixedClock clock;
    common::AppContext ctx { port, clock };

    explicit Pc(const UsersFixture& f, QDateTime now = QDateTime(QDate(2024, 3, 15), QTime(8, 0)))
    {
        clock.set(now);
        ctx.globals.gcmaindir = f.inst.program_folder() + u'/';
        ctx.session = std::make_unique<db::Session>(f.location());
    }
    ~Pc()
    {
        ctx.selected = {};
        if (ctx.session)
            ctx.session->close();
    }
};

} // namespace kiv::testing
