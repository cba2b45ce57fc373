/*
 * Declares two payment tables whose rows refer to an employee through `cprac`, a four-digit number
 * as in `kmen`. Each function builds and returns a new declaration, which add_personnel_tables()
 * puts into the payroll database.
 */
#include "personnel/core/payment_tables.h"

namespace kiv::personnel {

kiv::db::TableDecl kmen_deleni_table()
{
    kiv::db::TableDecl t(QStringLiteral("kmen_deleni"));
    // The tag on `cprac` is declared without a uniqueness argument, as one employee may have
    // several shares and so several rows.
    t.number(QStringLiteral("cprac"), 4)
        .text(QStringLiteral("polozka_d"), 3)
        .number(QStringLiteral("proc"), 6, 2)
        .number(QStringLiteral("kc_d"), 12, 2)
        .text(QStringLiteral("ucetj_d"), 10)
        .text(QStringLiteral("strd_d"), 5)
        .text(QStringLiteral("ucet_d"), 20)
        .number(QStringLiteral("celkem"), 12, 2)
        .tag(QStringLiteral("cprac"));
    return t;
}

kiv::db::TableDecl stalpla_table()
{
    kiv::db::TableDecl t(QStringLiteral("stalpla"));
    t.text(QStringLiteral("ucet"), 30)
        .text(QStringLiteral("text"), 40)
        .text(QStringLiteral("kod"), 5)
        .text(QStringLiteral("varsym"), 10)
        .text(QStringLiteral("specsym"), 10)
        .text(QStringLiteral("konstsym"), 10)
        .number(QStringLiteral("castka"), 12, 2)
        .number(QStringLiteral("cprac"), 4)
        .text(QStringLiteral("priz"), 1);
    return t;
}

} // namespace kiv::personnel
