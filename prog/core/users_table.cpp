#include "prog/core/users_table.h"

#include "platform/db/session.h"

namespace kiv::prog {

db::TableDecl users_table()
{
    db::TableDecl table(QStringLiteral("users"));
    table.integer(QStringLiteral("user_id"))
        .text(QStringLiteral("jmeno"), jmeno_width)
        .text(QStringLiteral("jmeno_uziv"), jmeno_uziv_width)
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
        .tag(QStringLiteral("user_id"), db::Order::machine, db::Unique::yes)
        .expression_tag(QStringLiteral("jmeno_klic"), login_name_key(QStringLiteral("jmeno")),
            db::Order::machine, db::Unique::yes);
    return table;
}

QString login_name_key(const QString& field)
{
    // An empty name gives no key (null), so that the blank rows of older tables never collide.
    return QStringLiteral("nullif(casefold(trim(%1)), '')").arg(field);
}

bool browse_read_only(QStringView table, QStringView field)
{
    if (table.compare(u"users", Qt::CaseInsensitive) != 0)
        return false;
    for (const char16_t* kept : { u"oprsup", u"heslo", u"heslo_hash" })
        if (field.compare(QStringView(kept), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

void declare_users_table(db::Catalog& catalog)
{
    if (catalog.find_table(u"users"))
        return;
    db::ContainerDecl container(QStringLiteral("users"), 2);
    container.add(users_table());
    // Version 2 makes login names unique. Of the live rows that older tables hold under one
    // name, the first keeps it and each later one gets "~" and its number appended (cut to the
    // field's width), so that its user can still be told apart and renamed in the user
    // administration.
    container.migration(2, [](db::SchemaEditor& editor) {
        const QString later = QStringLiteral(
            "exists (select 1 from users e where e._recno < users._recno and %1 = %2)")
                                  .arg(login_name_key(QStringLiteral("e.jmeno")),
                                      login_name_key(QStringLiteral("users.jmeno")));
        // A name so made may meet one that a user already had ("novák~2"); a further pass
        // renames the later of those two again.
        for (int pass = 0; pass < 3; ++pass)
            editor.exec(QStringLiteral("update users set jmeno = substr(trim(jmeno), 1, "
                                       "%1 - length('~' || user_id)) || '~' || user_id where ")
                            .arg(jmeno_width)
                + later);
    });
    catalog.add_free_table(std::move(container));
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
