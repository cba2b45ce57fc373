/*
 * Builds the declarations of the two input tables and turns their rows into `Absence` and
 * `StandingDeduction` values. The column lists and the two `_from` mappings belong together: a
 * column's place in the list is the index the mapping reads it by, so neither can change without
 * the other. Rows of a query and of a stream pass through the same mapping, because two small
 * adapters give them the same accessors. The readers for one employee build their select from the
 * column list, bind `cprac` and convert row by row.
 */
#include "inputs/core/tables.h"

namespace kiv::inputs {

using kiv::db::Order;
using kiv::db::TableDecl;
using kiv::db::Value;

// Appends to the declaration it is given and sets no tag, so a table that reuses these fields
// still chooses its own name and tags. `pabs_table` does so with the single tag `cprac`.
void add_absence_fields(TableDecl& t)
{
    t.number(QStringLiteral("cprac"), 4)
        .text(QStringLiteral("typabs"), 1)
        .text(QStringLiteral("nazabs"), 35)
        .date(QStringLiteral("datod"))
        .date(QStringLiteral("datdo"))
        .number(QStringLiteral("kaldny"), 4)
        .number(QStringLiteral("pocpra"), 6, 2)
        .number(QStringLiteral("pochod"), 8, 2)
        // The first letter of the part's kind, or its full kind where two parts share it.
        .text(QStringLiteral("typrp"), 2)
        .number(QStringLiteral("kcsabs"), 12, 2)
        .text(QStringLiteral("prizlik"), 1)
        .number(QStringLiteral("vymzak"), 10, 2)
        .number(QStringLiteral("dniniz"), 4)
        .number(QStringLiteral("hodniz"), 8, 2)
        .number(QStringLiteral("kcniz"), 12, 2)
        .number(QStringLiteral("dnistr"), 4)
        .number(QStringLiteral("hodstr"), 8, 2)
        .number(QStringLiteral("kcstr"), 12, 2)
        .number(QStringLiteral("dnivys"), 4)
        .number(QStringLiteral("hodvys"), 8, 2)
        .number(QStringLiteral("kcvys"), 12, 2);
}

TableDecl pabs_table()
{
    TableDecl t(QStringLiteral("pabs"));
    add_absence_fields(t);
    t.tag(QStringLiteral("cprac"));
    return t;
}

TableDecl ptrv_table()
{
    // `datod` is a text of 6 characters here, while in `pabs` it is a date. `deduction_from`
    // therefore reads it with `text`, and the two fields can't be compared directly.
    TableDecl t(QStringLiteral("ptrv"));
    t.number(QStringLiteral("cprac"), 4)
        .text(QStringLiteral("typsr"), 1)
        .text(QStringLiteral("nazsr"), 35)
        .text(QStringLiteral("datod"), 6)
        .text(QStringLiteral("prizn"), 1)
        // The whole-wage row receives the whole payout, beyond the five digits typed.
        .number(QStringLiteral("mes"), 12, 2)
        .number(QStringLiteral("zbyvapu"), 10, 2)
        .text(QStringLiteral("cisuc"), 30)
        .text(QStringLiteral("penezust"), 30)
        .text(QStringLiteral("varsym"), 10)
        .text(QStringLiteral("specsym"), 10)
        .text(QStringLiteral("konsym"), 10)
        .text(QStringLiteral("kod"), 10)
        .text(QStringLiteral("cissml"), 20)
        .logical(QStringLiteral("celkmzdy"))
        .logical(QStringLiteral("sporoziro"))
        .text(QStringLiteral("exekuce"), 2);
    t.tag(QStringLiteral("cprac"));
    t.tag(QStringLiteral("typsr"), Order::czech);
    t.tag(QStringLiteral("datod"));
    return t;
}

void add_input_tables(kiv::db::ContainerDecl& kiv)
{
    kiv.add(pabs_table());
    kiv.add(ptrv_table());
}

namespace {
Decimal decimal_of(const Value& v)
{
    return v.number();
}

// The result's columns come in the order of `columns`, which the index-based mappings rely on. For
// the absences it gives "select _recno, cprac, typabs, ... from pabs where cprac = ? order by
// _recno". Names are put in as plain text, so they must be fixed identifiers from the code; the
// employee's number is bound as a parameter.
QString select_of(const QStringList& columns, const char* table)
{
    return QStringLiteral("select %1 from %2 where cprac = ? order by _recno")
        .arg(columns.join(u", "), QLatin1String(table));
}
} // namespace

const QStringList& absence_columns()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. Positions count from 0: `_recno` is 0, `datod` 4 and `kcvys` 21. A new column is
    // simplest at the end, since one put in the middle shifts every index after it in
    // `absence_from`.
    static const QStringList columns = { "_recno", "cprac", "typabs", "nazabs", "datod", "datdo",
        "kaldny", "pocpra", "pochod", "typrp", "kcsabs", "prizlik", "vymzak", "dniniz", "hodniz",
        "kcniz", "dnistr", "hodstr", "kcstr", "dnivys", "hodvys", "kcvys" };
    return columns;
}

namespace {

// A row of values as the query gives it.
struct ValueRow
{
    // Only a reference: the adapter is made for one conversion and must not outlive the row.
    const QList<Value>& v;
    std::int64_t integer(int i) const { return v[i].integer(); }
    QString text(int i) const { return v[i].text(); }
    QDate date(int i) const { return v[i].date(); }
    Decimal number(int i) const { return decimal_of(v[i]); }
    bool logical(int i) const { return v[i].logical(); }
};

// The current row of a stream, its columns from `first` on, decoded straight from SQLite.
struct StreamRow
{
    const kiv::db::RowStream& r;
    int first;
    // The mapping's index is relative to `first`. With `first` 5, `datdo` (index 5) is read from
    // the stream's column 10, so a joined query can place other columns before these.
    std::int64_t integer(int i) const { return r.value(first + i).integer(); }
    QString text(int i) const { return r.text(first + i); }
    QDate date(int i) const { return r.date(first + i); }
    // The number is rebuilt from its count of units, which keeps its value only while both sides
    // count in the same unit.
    Decimal number(int i) const { return Decimal::from_units(r.number(first + i).units()); }
    bool logical(int i) const { return r.logical(first + i); }
};

// One mapping of the columns to the record for both kinds of rows.
template <class Row> Absence absence_from(const Row& v)
{
    // Works on whatever offers `integer`, `text`, `date` and `number` by index. The record number
    // keeps its 64 bits, while `cprac` and `kaldny`, declared with 4 digits, fit an int.
    Absence a;
    a.record = v.integer(0);
    a.cprac = static_cast<int>(v.integer(1));
    a.typabs = v.text(2);
    a.nazabs = v.text(3);
    a.datod = v.date(4);
    a.datdo = v.date(5);
    a.kaldny = static_cast<int>(v.integer(6));
    a.pocpra = v.number(7);
    a.pochod = v.number(8);
    a.typrp = v.text(9);
    a.kcsabs = v.number(10);
    a.prizlik = v.text(11);
    a.vymzak = v.number(12);
    a.dniniz = v.number(13);
    a.hodniz = v.number(14);
    a.kcniz = v.number(15);
    a.dnistr = v.number(16);
    a.hodstr = v.number(17);
    a.kcstr = v.number(18);
    a.dnivys = v.number(19);
    a.hodvys = v.number(20);
    a.kcvys = v.number(21);
    return a;
}

// The indices follow `deduction_columns`, from `_recno` at 0 to `exekuce` at 17. Besides the
// accessors used for absences this mapping needs `logical`, for `celkmzdy` and `sporoziro`.
template <class Row> StandingDeduction deduction_from(const Row& v)
{
    StandingDeduction d;
    d.record = v.integer(0);
    d.cprac = static_cast<int>(v.integer(1));
    d.typsr = v.text(2);
    d.nazsr = v.text(3);
    d.datod = v.text(4);
    d.prizn = v.text(5);
    d.mes = v.number(6);
    d.zbyvapu = v.number(7);
    d.cisuc = v.text(8);
    d.penezust = v.text(9);
    d.varsym = v.text(10);
    d.specsym = v.text(11);
    d.konsym = v.text(12);
    d.kod = v.text(13);
    d.cissml = v.text(14);
    d.celkmzdy = v.logical(15);
    d.sporoziro = v.logical(16);
    d.exekuce = v.text(17);
    return d;
}

} // namespace

Absence absence_of(const QList<Value>& row)
{
    return absence_from(ValueRow { row });
}

// Reads the row the stream stands on at the moment of the call and does not move the stream;
// stepping through the rows is left to the caller.
Absence absence_of(const kiv::db::RowStream& row, int first)
{
    return absence_from(StreamRow { row, first });
}

const QStringList& deduction_columns()
{
    static const QStringList columns = { "_recno", "cprac", "typsr", "nazsr", "datod", "prizn",
        "mes", "zbyvapu", "cisuc", "penezust", "varsym", "specsym", "konsym", "kod", "cissml",
        "celkmzdy", "sporoziro", "exekuce" };
    return columns;
}

StandingDeduction deduction_of(const QList<Value>& row)
{
    return deduction_from(ValueRow { row });
}

StandingDeduction deduction_of(const kiv::db::RowStream& row, int first)
{
    return deduction_from(StreamRow { row, first });
}

std::vector<Absence> read_absences(kiv::db::Session& session, int cprac)
{
    const auto rs
        = session.query(select_of(absence_columns(), "pabs"), { kiv::decimal::Decimal(cprac) });
    std::vector<Absence> rows;
    // The row count is known before the loop, so the vector gets its room once. An employee
    // without rows gives an empty vector.
    rows.reserve(static_cast<std::size_t>(rs.row_count()));
    for (int r = 0; r < rs.row_count(); ++r)
        rows.push_back(absence_of(rs.row_values(r)));
    return rows;
}

std::vector<StandingDeduction> read_deductions(kiv::db::Session& session, int cprac)
{
    const auto rs
        = session.query(select_of(deduction_columns(), "ptrv"), { kiv::decimal::Decimal(cprac) });
    std::vector<StandingDeduction> rows;
    rows.reserve(static_cast<std::size_t>(rs.row_count()));
    for (int r = 0; r < rs.row_count(); ++r)
        rows.push_back(deduction_of(rs.row_values(r)));
    return rows;
}

} // namespace kiv::inputs
