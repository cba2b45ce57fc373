#include "closing/core/closing_tables.h"

namespace kiv::closing {

using kiv::db::TableDecl;

TableDecl mi_table()
{
    TableDecl t(QStringLiteral("mi"));
    t.number(QStringLiteral("mesic"), 2)
        .text(QStringLiteral("nazev"), 60)
        .text(QStringLiteral("a_ulice"), 40)
        .text(QStringLiteral("a_misto"), 40)
        .number(QStringLiteral("ico"), 8)
        .text(QStringLiteral("okres"), 4)
        .text(QStringLiteral("typhosp"), 3)
        .text(QStringLiteral("okec"), 6)
        .text(QStringLiteral("pforma"), 3);
    return t;
}

TableDecl mp_table()
{
    TableDecl t(QStringLiteral("mp"));
    t.number(QStringLiteral("osobc"), 6)
        .number(QStringLiteral("ico"), 8)
        .number(QStringLiteral("rodnec"), 6)
        .text(QStringLiteral("vzdelani"), 10)
        .number(QStringLiteral("tarstup"), 2)
        .number(QStringLiteral("tydfond"), 6, 2)
        .number(QStringLiteral("odpracd"), 8, 2)
        .number(QStringLiteral("zakmzda"), 12, 2)
        .number(QStringLiteral("prescas"), 8, 2)
        .number(QStringLiteral("zucmzda"), 12, 2)
        .number(QStringLiteral("priplat"), 12, 2)
        .number(QStringLiteral("premodm"), 12, 2)
        .number(QStringLiteral("nezcast"), 12, 2)
        .number(QStringLiteral("prumvyd"), 10, 2);
    return t;
}

const QList<int>& pomocny_columns()
{
    static const QList<int> columns = [] {
        QList<int> c;
        for (int i = 1; i <= 56; ++i)
            if (i != 26)
                c << i;
        return c;
    }();
    return columns;
}

TableDecl pomocny_table()
{
    TableDecl t(QStringLiteral("pomocny"));
    for (int i : pomocny_columns())
        t.number(QStringLiteral("p%1").arg(i), 14, 2);
    return t;
}

TableDecl kivuce_table()
{
    TableDecl t(QStringLiteral("kivuce"));
    t.text(QStringLiteral("strd"), 5)
        .text(QStringLiteral("ucet"), 6)
        .number(QStringLiteral("castka"), 14, 2);
    return t;
}

void add_closing_tables(kiv::db::ContainerDecl& kiv)
{
    kiv.add(mi_table());
    kiv.add(mp_table());
    kiv.add(pomocny_table());
    kiv.add(kivuce_table());
}

} // namespace kiv::closing
