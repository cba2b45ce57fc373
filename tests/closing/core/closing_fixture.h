// A data set for the closing tests: the payroll database in `<tmp>/data/kiv.db` (so the backup
// folder `zaloha` lies in `<tmp>`), the personnel, calculation, input and archive tables, the
// settings rows with the period, and inserts of the few fields a test needs. A dump of the
// tables the closing touches tells "unchanged" and "closed" apart by content.
#pragma once

#include "calculation/core/tables.h"
#include "closing/core/archives.h"
#include "inputs/core/tables.h"
#include "personnel/core/personnel_tables.h"
#include "personnel/core/settings_store.h"
#include "platform/db/session.h"
#include "tests/support/session_options.h"

#include <QDir>
#include <QStringList>
#include <QTemporaryDir>
#include <utility>

namespace closing_fixture {

using kiv::db::Session;
using kiv::db::Value;
using kiv::decimal::Decimal;
using Fields = QList<std::pair<QString, Value>>;

inline Value n(const char* text)
{
    return Value(*Decimal::parse(QAnyStringView(text)));
}
inline Value n(int whole)
{
    return Value(Decimal(whole));
}

inline kiv::db::Catalog closing_catalog()
{
    kiv::db::Catalog catalog;
    kiv::db::ContainerDecl kiv(QStringLiteral("kiv"), 1);
    kiv::personnel::add_personnel_tables(kiv);
    kiv::calculation::add_calculation_tables(kiv);
    kiv::inputs::add_input_tables(kiv);
    kiv::closing::add_archive_tables(kiv);
    catalog.add(kiv);
    return catalog;
}

// The data set of `root`/data; `root` empty: a new temporary folder.
struct DataSet
{
    QTemporaryDir dir;
    QString root;
    kiv::db::Catalog catalog = closing_catalog();

    explicit DataSet(const QString& existing_root = {})
        : root(existing_root.isEmpty() ? dir.path() : existing_root)
    {
        QDir().mkpath(data_folder());
    }
    QString data_folder() const { return root + QStringLiteral("/data"); }
    QString kiv_file() const { return data_folder() + QStringLiteral("/kiv.db"); }
    QString backup_file(const QString& month) const
    {
        return root + QStringLiteral("/zaloha/uzaverka_") + month + QStringLiteral(".zip");
    }
    Session session(const QString& computer = QStringLiteral("PC1"), int busy_ms = 200)
    {
        return Session(kiv::db::Location::data_set(kiv_file(), {}),
            kiv::testing::session_options(catalog, computer, busy_ms));
    }

    // The settings rows with the period `vo` ("MMYYYY").
    void create_settings(const QString& vo)
    {
        Session s = session(QStringLiteral("SETUP"));
        const auto period = kiv::personnel::Period::from_vo(vo.left(6));
        if (!kiv::personnel::create_minfo_rows(
                s, period ? *period : kiv::personnel::Period::of(1, 2000))
                 .ok)
            qFatal("settings rows not created");
        set_period(s, vo);
    }
    static void set_period(Session& s, const QString& vo)
    {
        s.exec(QStringLiteral("update minfo set obsah1 = ? where klic = 'VO'"), { vo });
    }
};

// The fields with `more` put over them (a field given again takes its new value).
inline Fields merged(Fields fields, const Fields& more)
{
    for (const auto& m : more) {
        bool found = false;
        for (auto& f : fields)
            if (f.first == m.first) {
                f.second = m.second;
                found = true;
            }
        if (!found)
            fields.append(m);
    }
    return fields;
}

inline void insert(Session& s, const QString& table, const Fields& fields)
{
    QStringList names, marks;
    kiv::db::Params values;
    for (const auto& [name, value] : fields) {
        names << name;
        marks << QStringLiteral("?");
        values << value;
    }
    s.exec(QStringLiteral("insert into %1 (%2) values (%3)")
               .arg(table, names.join(u", "), marks.join(u", ")),
        values);
}

// An employee in the master: number, names, kind of employment and reason of removal.
inline void employee(Session& s, int cprac, const QString& jmeno, const QString& prijmeni,
    int druh_pom = 1, int ukon_pv = 0, const Fields& more = {})
{
    Fields f = { { "cprac", n(cprac) }, { "jmeno", jmeno }, { "prijmeni", prijmeni },
        { "druh_pom", n(druh_pom) }, { "ukon_pv", n(ukon_pv) }, { "cstred", "100" },
        { "ucetj", "01" } };
    insert(s, QStringLiteral("kmen"), merged(f, more));
}

// A part of employment; `filled` marks it stored in the period.
inline void part(Session& s, int cprac, const QString& typpp = QStringLiteral("A0"),
    bool filled = true, const Fields& more = {})
{
    Fields f = { { "cprac", n(cprac) }, { "typpp", typpp },
        { "prizakt", filled ? QStringLiteral("A") : QString() }, { "zakkcs", n(20000) },
        { "prach", n(160) }, { "danzakl", n(filled ? 20000 : 0) } };
    insert(s, QStringLiteral("cprap"), merged(f, more));
}

// A payslip with a taxable amount (0: no calculated wage unless `more` gives deductions).
inline void payslip(Session& s, int cprac, int danzakl, const Fields& more = {})
{
    Fields f = { { "cprac", n(cprac) }, { "vo", "052007" }, { "jmeno", "Jméno Příjmení" },
        { "danzakl", n(danzakl) }, { "mistvyp", "U" }, { "kodpoj", "111" },
        { "doplat", n(danzakl) } };
    insert(s, QStringLiteral("pvl"), merged(f, more));
}

// May 2007 with three employees who all have their wage calculated.
inline void small_company(DataSet& d)
{
    d.create_settings(QStringLiteral("052007"));
    Session s = d.session(QStringLiteral("SETUP"));
    // 5 days of holiday before May, 2 in May; profit share cleared as advances.
    employee(s, 1, "Jan", "Dobrý", 1, 0,
        { { "dovcer", n(5) }, { "celkemph", n("10.5") }, { "prizhv", n(1) },
            { "zalhv", n(3000) } });
    employee(s, 2, "Eva", "Malá", 2, 0,
        { { "prizhv", n(0) }, { "doplhv", n(100) }, { "celkemph", n(0) } });
    employee(s, 3, "Petr", "Novák", 7, 0, { { "prizhv", n(2) }, { "doplhv", n(700) } });
    part(s, 1);
    part(s, 2);
    part(s, 3, QStringLiteral("DP"));
    payslip(s, 1, 20000, { { "dovcer", n(7) }, { "p25", n(4) }, { "p50", n("1.5") } });
    payslip(s, 2, 18000, { { "podilhv", n(1000) }, { "p25", n(2) } });
    payslip(s, 3, 3000, { { "podilhv", n(500) } });
}

// Every live row of the tables the closing touches, in stored order, as text.
inline QStringList dump(Session& s)
{
    QStringList out;
    for (const char* table : { "minfo", "kmen", "cprap", "pvl", "pabs", "ptrv", "archpvl",
             "archcpp", "archabs", "archdnp", "pomocny", "kivuce", "mi", "mp" }) {
        const kiv::db::ResultSet rs
            = s.query(QStringLiteral("select * from %1 order by _recno").arg(table));
        for (int r = 0; r < rs.row_count(); ++r) {
            QStringList cells;
            for (int c = 0; c < rs.column_count(); ++c) {
                cells << rs.value(r, c).debug_text();
            }
            out << QString::fromLatin1(table) + u':' + cells.join(u'|');
        }
    }
    return out;
}

inline QStringList dump(DataSet& d)
{
    Session s = d.session(QStringLiteral("DUMP"), 5000);
    return dump(s);
}

inline Value kmen_value(Session& s, int cprac, const QString& field)
{
    return s.scalar(
        QStringLiteral("select %1 from kmen where cprac = ?").arg(field), { Decimal(cprac) });
}

} // namespace closing_fixture
