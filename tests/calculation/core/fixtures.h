// Small fixtures of the engine's tests: an employee of May 2007 and his calculation context.
#pragma once

#include "case_file.h"

#include "calculation/core/absence_totals.h"
#include "calculation/core/context.h"

namespace kiv::calculation::test {

// A full-time monthly-paid employee of kind 1 who entered long before the period.
inline Employee full_time_employee(Decimal monthly = Decimal(20000))
{
    Employee e;
    e.cprac = 1;
    e.jmeno = QStringLiteral("Jan");
    e.prijmeni = QStringLiteral("Novák");
    e.druh_pom = 1;
    e.kateg = 3;
    e.nastup = QDate(2005, 1, 1);
    e.praccykl = QStringLiteral("A");
    e.denuvaz = Decimal(8);
    e.zakmzdat = monthly;
    return e;
}

// A main part of a full month of May 2007.
inline Part main_part(Decimal wage = Decimal(20000), Decimal days = Decimal(21))
{
    Part p;
    p.cprac = 1;
    p.typpp = QStringLiteral("A0");
    p.odprdny = days;
    p.prach = days * Decimal(8);
    p.zakkcs = wage;
    return p;
}

inline Context context_of(const Employee& e, std::span<const Part> parts = {},
                          const kiv::personnel::Settings& s = may_2007_settings(),
                          int current = 0)
{
    return nacti2(nacti1(s), e, parts, current);
}

// The settings of a month with given working days and holidays (days of the month).
inline kiv::personnel::Settings settings_with_calendar(const QString& vo, int working_days,
                                                       std::initializer_list<int> holidays)
{
    kiv::personnel::Settings s = may_2007_settings();
    s.vo = vo;
    auto& m = s.month_row(vo.left(2).toInt());
    m.obsah1 = QString::number(working_days);
    m.obsah2 = static_cast<int>(holidays.size());
    int* days[] = {&m.sv1, &m.sv2, &m.sv3};
    *days[0] = *days[1] = *days[2] = 0;
    int i = 0;
    for (int d : holidays)
        *days[i++] = d;
    return s;
}

inline kiv::inputs::Absence absence(const QString& kind, QDate from, QDate to,
                                    const QString& part = QStringLiteral("A"))
{
    kiv::inputs::Absence a;
    a.cprac = 1;
    a.typabs = kind;
    a.datod = from;
    a.datdo = to;
    a.typrp = part;
    return a;
}

} // namespace kiv::calculation::test
