/*
 * Declares the settings table `minfo` and lists the keys of its rows. Since the rows share one set
 * of columns, the declaration fixes only types and widths, and the meaning of a value comes from
 * its row's key.
 */
#include "personnel/core/minfo_table.h"

namespace kiv::personnel {

kiv::db::TableDecl minfo_table()
{
    kiv::db::TableDecl t(QStringLiteral("minfo"));
    // Widths have to suit every row that uses the column: `obsah1` holds the six-character period
    // in row "VO" but two digits of working days in a month row.
    t.text(QStringLiteral("klic"), 2)
        .text(QStringLiteral("obsah1"), 10)
        .number(QStringLiteral("obsah2"), 1)
        .text(QStringLiteral("ulice"), 40)
        .text(QStringLiteral("popc"), 10)
        .text(QStringLiteral("posta"), 40)
        .text(QStringLiteral("banka"), 40)
        .text(QStringLiteral("ucet"), 30)
        .text(QStringLiteral("ksymbol"), 10)
        .text(QStringLiteral("tiskarna"), 40)
        .text(QStringLiteral("text5"), 40)
        .text(QStringLiteral("text6"), 40)
        .text(QStringLiteral("text7"), 40)
        .number(QStringLiteral("mm_mes"), 12, 2)
        .number(QStringLiteral("mm_hod"), 10, 2)
        .number(QStringLiteral("ddnp"), 10, 2);
    // Three separate loops keep the columns grouped as saz1 to saz7, kod1 to kod7, prum1 to prum7;
    // a single loop would declare them interleaved.
    for (int i = 1; i <= 7; ++i)
        t.number(QStringLiteral("saz%1").arg(i), 10, 2);
    for (int i = 1; i <= 7; ++i)
        t.text(QStringLiteral("kod%1").arg(i), 1);
    for (int i = 1; i <= 7; ++i)
        t.text(QStringLiteral("prum%1").arg(i), 1);
    t.number(QStringLiteral("sv1"), 2)
        .number(QStringLiteral("sv2"), 2)
        .number(QStringLiteral("sv3"), 2);
    return t;
}

const QStringList& minfo_keys()
{
    // Each key is two characters long, which is the full width of `klic`.
    static const QStringList keys = { "VO", "P1", "P2", "01", "02", "03", "04", "05", "06", "07",
        "08", "09", "10", "11", "12" };
    return keys;
}

} // namespace kiv::personnel
