/*
 * Declares the closing's own tables and adds them, with the two survey tables, to the container
 * `kiv`; the recap's columns come from one list of numbers, so its declaration and other users of
 * that list agree.
 */
#include "closing/core/closing_tables.h"

#include "personnel/core/survey_export.h"

namespace kiv::closing {

using kiv::db::TableDecl;

const QList<int>& pomocny_columns()
{
    // Built on the first call and kept, so the returned reference stays valid; it holds 55
    // numbers.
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
    kiv.add(personnel::mi_table());
    kiv.add(personnel::mp_table());
    kiv.add(pomocny_table());
    kiv.add(kivuce_table());
}

} // namespace kiv::closing
