/*
 * Builds the declarations of three free tables and registers them with a catalog. Each builder
 * returns a fresh declaration by value, and the registering function looks a table up by name
 * before it hands its declaration over.
 */
#include "common/free_tables.h"

namespace kiv::common {

db::TableDecl main_error_table()
{
    db::TableDecl table(QStringLiteral("main_error"));
    table.number(QStringLiteral("numb_er"), 10)
        .text(QStringLiteral("mess_err"), 80)
        .text(QStringLiteral("as_for"), 80)
        .number(QStringLiteral("numb_lin"), 10)
        .text(QStringLiteral("m_object"), 80)
        .date_time(QStringLiteral("m_date"))
        .text(QStringLiteral("m_pc"), 80)
        .text(QStringLiteral("m_capt"), 80);
    return table;
}

db::TableDecl main_info_table()
{
    db::TableDecl table(QStringLiteral("main_info"));
    table.memo(QStringLiteral("popis"));
    return table;
}

db::TableDecl path_table()
{
    db::TableDecl table(QStringLiteral("path"));
    table.text(QStringLiteral("data"), 254)
        .text(QStringLiteral("datacis"), 254)
        .text(QStringLiteral("popis"), 100);
    return table;
}

void declare_frame_free_tables(db::Catalog& catalog)
{
    // Elements of an initializer list are const, so each is copied into the loop variable to have
    // something to move from.
    for (db::TableDecl table : { main_error_table(), main_info_table(), path_table() })
        if (!catalog.find_table(table.name()))
            catalog.add_free_table(std::move(table));
}

} // namespace kiv::common
