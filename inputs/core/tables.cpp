#include "inputs/core/tables.h"

namespace kiv::inputs {

using kiv::db::Order;
using kiv::db::TableDecl;
using kiv::db::Value;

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
    return v.decimal<Decimal>();
}

QString select_of(const QStringList& columns, const char* table)
{
    return QStringLiteral("select %1 from %2 where cprac = ? order by _recno")
        .arg(columns.join(u", "), QLatin1String(table));
}
} // namespace

const QStringList& absence_columns()
{
    static const QStringList columns = {
        "_recno", "cprac",  "typabs", "nazabs", "datod",  "datdo",  "kaldny", "pocpra",
        "pochod", "typrp",  "kcsabs", "prizlik", "vymzak", "dniniz", "hodniz", "kcniz",
        "dnistr", "hodstr", "kcstr",  "dnivys", "hodvys", "kcvys"};
    return columns;
}

Absence absence_of(const QList<Value>& v)
{
    Absence a;
    a.record = v[0].integer();
    a.cprac = static_cast<int>(v[1].integer());
    a.typabs = v[2].text();
    a.nazabs = v[3].text();
    a.datod = v[4].date();
    a.datdo = v[5].date();
    a.kaldny = static_cast<int>(v[6].integer());
    a.pocpra = decimal_of(v[7]);
    a.pochod = decimal_of(v[8]);
    a.typrp = v[9].text();
    a.kcsabs = decimal_of(v[10]);
    a.prizlik = v[11].text();
    a.vymzak = decimal_of(v[12]);
    a.dniniz = decimal_of(v[13]);
    a.hodniz = decimal_of(v[14]);
    a.kcniz = decimal_of(v[15]);
    a.dnistr = decimal_of(v[16]);
    a.hodstr = decimal_of(v[17]);
    a.kcstr = decimal_of(v[18]);
    a.dnivys = decimal_of(v[19]);
    a.hodvys = decimal_of(v[20]);
    a.kcvys = decimal_of(v[21]);
    return a;
}

const QStringList& deduction_columns()
{
    static const QStringList columns = {
        "_recno",  "cprac",   "typsr",  "nazsr", "datod",    "prizn",     "mes",
        "zbyvapu", "cisuc",   "penezust", "varsym", "specsym", "konsym",  "kod",
        "cissml",  "celkmzdy", "sporoziro", "exekuce"};
    return columns;
}

StandingDeduction deduction_of(const QList<Value>& v)
{
    StandingDeduction d;
    d.record = v[0].integer();
    d.cprac = static_cast<int>(v[1].integer());
    d.typsr = v[2].text();
    d.nazsr = v[3].text();
    d.datod = v[4].text();
    d.prizn = v[5].text();
    d.mes = decimal_of(v[6]);
    d.zbyvapu = decimal_of(v[7]);
    d.cisuc = v[8].text();
    d.penezust = v[9].text();
    d.varsym = v[10].text();
    d.specsym = v[11].text();
    d.konsym = v[12].text();
    d.kod = v[13].text();
    d.cissml = v[14].text();
    d.celkmzdy = v[15].logical();
    d.sporoziro = v[16].logical();
    d.exekuce = v[17].text();
    return d;
}

std::vector<Absence> read_absences(kiv::db::Session& session, int cprac)
{
    const auto rs = session.query(select_of(absence_columns(), "pabs"),
                                  {kiv::db::Number::from_whole(cprac)});
    std::vector<Absence> rows;
    rows.reserve(static_cast<std::size_t>(rs.row_count()));
    for (int r = 0; r < rs.row_count(); ++r)
        rows.push_back(absence_of(rs.row_values(r)));
    return rows;
}

std::vector<StandingDeduction> read_deductions(kiv::db::Session& session, int cprac)
{
    const auto rs = session.query(select_of(deduction_columns(), "ptrv"),
                                  {kiv::db::Number::from_whole(cprac)});
    std::vector<StandingDeduction> rows;
    rows.reserve(static_cast<std::size_t>(rs.row_count()));
    for (int r = 0; r < rs.row_count(); ++r)
        rows.push_back(deduction_of(rs.row_values(r)));
    return rows;
}

} // namespace kiv::inputs
