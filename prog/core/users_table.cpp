#include "prog/core/users_table.h"

#include "platform/db/session.h"

namespace kiv::prog {

db::TableDecl users_table()
{
    db::TableDecl table(QStringLiteral("users"));
    table.integer(QStringLiteral("user_id"))
        .text(QStringLiteral("jmeno"), 20)
        .text(QStringLiteral("jmeno_uziv"), 40)
        .text(QStringLiteral("kontakt"), 60)
        // The old check value; 0 once the row holds a hash.
        .integer(QStringLiteral("heslo"))
        // A memo, so that no hash is ever cut to a field width.
        .memo(QStringLiteral("heslo_hash"))
        .logical(QStringLiteral("oprsup"))
        .logical(QStringLiteral("oprprint"))
        .logical(QStringLiteral("oprkiv"))
        .logical(QStringLiteral("oprstrd"))
        .date_time(QStringLiteral("datelogin"))
        .date_time(QStringLiteral("datelogout"))
        .text(QStringLiteral("pc_machine"), 64)
        .logical(QStringLiteral("work"))
        .integer(QStringLiteral("login"))
        .tag(QStringLiteral("user_id"), db::Order::machine, db::Unique::yes);
    return table;
}

void declare_users_table(db::Catalog& catalog)
{
    if (!catalog.find_table(u"users"))
        catalog.add_free_table(users_table());
}

qint64 next_user_id(db::Session& session)
{
    session.open(QStringLiteral("users")).close(); // attached for SQL
    // Deleted rows are hidden from the table's own name; its storage holds them all.
    const db::Value highest
        = session.scalar(QStringLiteral("select max(user_id) as highest from \"_users\""), {},
            { db::Field { QStringLiteral("highest"), db::FieldType::integer } });
    return highest.integer() + 1;
}

} // namespace kiv::prog
