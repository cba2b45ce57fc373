// A payroll database on a temporary folder with the tables the calculation reads and writes,
// and the inserts of the rows a test needs; each session() stands for one PC.
#pragma once

#include "calculation/core/employee.h"
#include "calculation/core/parts.h"
#include "calculation/core/tables.h"
#include "inputs/core/tables.h"
#include "personnel/core/personnel_tables.h"
#include "platform/db/session.h"

#include <QStringList>
#include <QTemporaryDir>

namespace kiv::calculation::test {

// Owns the folder and the table catalog that its sessions use. Sessions hold a pointer to catalog
// and a file inside dir, so the data set must outlive them; its destruction also removes the
// folder.
struct PayrollDataSet
{
    QTemporaryDir dir;
    kiv::db::Catalog catalog;

    PayrollDataSet()
    {
        kiv::db::ContainerDecl kiv(QStringLiteral("kiv"), 1);
        kiv::personnel::add_personnel_tables(kiv);
        add_calculation_tables(kiv);
        kiv::inputs::add_input_tables(kiv);
        catalog.add(kiv);
    }
    // Sessions of one data set open the same kiv.db, so what differs between two "PCs" is the
    // computer name, which also serves as the user name. Call it with PC1 and PC2 to have two
    // parties working on one database.
    kiv::db::Session session(const QString& computer = QStringLiteral("PC1"))
    {
        kiv::db::SessionOptions o;
        o.catalog = &catalog;
        o.computer = computer;
        o.user = computer;
        // With no retries, a lock conflict between two sessions comes back to the test instead of
        // being tried again.
        o.lock_retries = 0;
        o.lock_retry_delay_ms = 1;
        o.busy_timeout_ms = 2000;
        // The temporary folder starts empty, so the first session has no database file to open and
        // must be allowed to create it.
        o.create_data_set = true;
        return kiv::db::Session(kiv::db::Location::data_set(dir.filePath("kiv.db"), {}), o);
    }
};

// Builds the statement from the descriptor table, so a field added there is inserted without a
// change here. Names, marks and values grow together in one loop, which keeps the nth value under
// the nth column.
inline void insert_employee(kiv::db::Session& s, const Employee& e)
{
    QStringList names, marks;
    kiv::db::Params values;
    for (const EmployeeField& f : employee_fields()) {
        names.append(QString::fromLatin1(f.name));
        marks.append(QStringLiteral("?"));
        // Integers are bound as Decimal. The final else takes a descriptor with none of the first
        // four pointers to be a logical one.
        if (f.integer)
            values.append(kiv::decimal::Decimal(e.*(f.integer)));
        else if (f.number)
            values.append(kiv::db::Value(e.*(f.number)));
        else if (f.text)
            values.append(kiv::db::Value(e.*(f.text)));
        else if (f.date)
            values.append(kiv::db::Value(e.*(f.date)));
        else
            values.append(kiv::db::Value(e.*(f.logical)));
    }
    s.exec(QStringLiteral("insert into kmen (%1) values (%2)")
               .arg(names.join(u", "), marks.join(u", ")),
           values);
}

// Same scheme as insert_employee, but without logical fields: here the final else stands for a
// date.
inline void insert_part(kiv::db::Session& s, const Part& p)
{
    QStringList names, marks;
    kiv::db::Params values;
    for (const PartField& f : part_fields()) {
        names.append(QString::fromLatin1(f.name));
        marks.append(QStringLiteral("?"));
        if (f.integer)
            values.append(kiv::decimal::Decimal(p.*(f.integer)));
        else if (f.number)
            values.append(kiv::db::Value(p.*(f.number)));
        else if (f.text)
            values.append(kiv::db::Value(p.*(f.text)));
        else
            values.append(kiv::db::Value(p.*(f.date)));
    }
    s.exec(QStringLiteral("insert into cprap (%1) values (%2)")
               .arg(names.join(u", "), marks.join(u", ")),
           values);
}

// The columns are written out by hand, so the eleven names, marks and values must stay in the same
// order. The record member of a is not written.
inline void insert_absence(kiv::db::Session& s, const kiv::inputs::Absence& a)
{
    s.exec(QStringLiteral("insert into pabs (cprac, typabs, nazabs, datod, datdo, kaldny, "
                          "pocpra, pochod, typrp, kcsabs, prizlik) "
                          "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        { kiv::decimal::Decimal(a.cprac), a.typabs, a.nazabs, a.datod, a.datdo,
            kiv::decimal::Decimal(a.kaldny), kiv::db::Value(a.pocpra), kiv::db::Value(a.pochod),
            a.typrp, kiv::db::Value(a.kcsabs), a.prizlik });
}

// Eight columns in matching order. Neither record nor prizn is among them, so values set there in
// d do not reach the table.
inline void insert_deduction(kiv::db::Session& s, const kiv::inputs::StandingDeduction& d)
{
    s.exec(QStringLiteral("insert into ptrv (cprac, typsr, nazsr, datod, mes, zbyvapu, "
                          "celkmzdy, exekuce) values (?, ?, ?, ?, ?, ?, ?, ?)"),
        { kiv::decimal::Decimal(d.cprac), d.typsr, d.nazsr, d.datod, kiv::db::Value(d.mes),
            kiv::db::Value(d.zbyvapu), d.celkmzdy, d.exekuce });
}

// Counting gives 0 for an employee without a payslip, so a test can check that nothing was written
// without handling an empty result.
inline qint64 payslip_rows(kiv::db::Session& s, int cprac)
{
    return s
        .scalar(QStringLiteral("select count(*) from pvl where cprac = ?"),
            { kiv::decimal::Decimal(cprac) })
        .integer();
}

} // namespace kiv::calculation::test
