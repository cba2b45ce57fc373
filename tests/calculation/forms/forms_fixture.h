// Fixture of the tests of the calculation screen and the absence form: a payroll database on a
// temporary folder with the personnel, calculation and input tables and the settings of May 2007
// (21 working days, paid holidays on the 1st and the 8th, minimum wage 8000 and 48,10), an
// application context with scripted messages whose set of open tables is this PC's, and
// sessions of their own standing for another PC, for setting up rows and for reading the disk.
#pragma once

#include "calculation/core/employee.h"
#include "calculation/core/parts.h"
#include "calculation/core/payslip.h"
#include "calculation/core/store.h"
#include "calculation/core/tables.h"
#include "inputs/core/tables.h"
#include "libs/form_context.h"
#include "personnel/core/personnel_tables.h"
#include "personnel/core/settings_store.h"
#include "platform/db/session.h"
#include "common/app_context.h"
#include "tests/calculation/core/payroll_data_set.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/hooked_message_port.h"
#include "tests/support/scripted_message_port.h"
#include "tests/support/session_options.h"
#include "tests/support/temp_installation.h"

#include <QDir>
#include <QTest>
#include <functional>
#include <memory>

namespace forms_fixture {

using kiv::calculation::Employee;
using kiv::calculation::Part;
using kiv::db::Session;
using kiv::decimal::Decimal;
using kiv::common::MessageAnswer;

// A message port whose next box may first run a step of another PC.
using HookedPort = kiv::testing::HookedMessagePort;

struct DataSet
{
    kiv::testing::TempInstallation installation;
    kiv::db::Catalog catalog;
    HookedPort port;
    kiv::testing::FixedClock clock { QDateTime(QDate(2007, 5, 15), QTime(10, 0, 0)) };
    std::unique_ptr<kiv::common::AppContext> context;

    explicit DataSet(const QString& vo = QStringLiteral("052007"))
    {
        kiv::db::ContainerDecl kiv(QStringLiteral("kiv"), 1);
        kiv::personnel::add_personnel_tables(kiv);
        kiv::calculation::add_calculation_tables(kiv);
        kiv::inputs::add_input_tables(kiv);
        catalog.add(kiv);
        context = std::make_unique<kiv::common::AppContext>(port, clock);
        context->program_folder = installation.program_folder();
        context->globals.gloprkiv = true;
        {
            Session s = session(QStringLiteral("SETUP"));
            if (!kiv::personnel::create_minfo_rows(s, kiv::personnel::Period::of(5, 2007)).ok)
                qFatal("settings rows not created");
            const kiv::personnel::Settings original = kiv::personnel::read_settings(s);
            kiv::personnel::Settings may = original;
            may.vo = vo;
            may.row_vo.mm_mes = Decimal(8000);
            may.row_vo.mm_hod = *Decimal::parse(u"48.10");
            may.row_p1.obsah1 = QStringLiteral("25");
            may.row_p2.obsah1 = QStringLiteral("50");
            may.row_p2.mm_mes = Decimal(4144);
            for (int m = 1; m <= 12; ++m)
                may.month_row(m).obsah1 = QStringLiteral("20");
            auto& month = may.month_row(5);
            month.obsah1 = QStringLiteral("21");
            month.obsah2 = 2;
            month.sv1 = 1;
            month.sv2 = 8;
            if (!kiv::personnel::write_settings(s, original, may).ok())
                qFatal("settings not written");
            s.close();
        }
        context->session = std::make_unique<Session>(session(QStringLiteral("PC1")));
        kiv::libs::set_app_context(context.get());
    }
    ~DataSet()
    {
        kiv::libs::set_app_context(nullptr);
        context->session.reset();
    }
    DataSet(const DataSet&) = delete;
    DataSet& operator=(const DataSet&) = delete;

    Session session(const QString& computer)
    {
        QDir().mkpath(installation.path(QStringLiteral("data")));
        const auto o = kiv::testing::session_options(catalog, computer, 500);
        return Session(
            kiv::db::Location::data_set(installation.path(QStringLiteral("data/kiv.db")), {}), o);
    }
    Session& pc1() { return *context->session; }

    // --- rows, stored as another PC stores them ---
    void add_employee(const Employee& e, int ukon_pv = 0)
    {
        Session s = session(QStringLiteral("SETUP"));
        kiv::calculation::test::insert_employee(s, e);
        if (ukon_pv != 0)
            s.exec(QStringLiteral("update kmen set ukon_pv = ? where cprac = ?"),
                { kiv::decimal::Decimal(ukon_pv), kiv::decimal::Decimal(e.cprac) });
        s.close();
    }
    void add_part(const Part& p)
    {
        Session s = session(QStringLiteral("SETUP"));
        kiv::calculation::test::insert_part(s, p);
        s.close();
    }
    void add_absence(const kiv::inputs::Absence& a)
    {
        Session s = session(QStringLiteral("SETUP"));
        kiv::calculation::test::insert_absence(s, a);
        s.close();
    }
    void exec(const QString& sql, const kiv::db::Params& params = {})
    {
        Session s = session(QStringLiteral("SETUP"));
        s.exec(sql, params);
        s.close();
    }
    void set_period(const QString& vo)
    {
        exec(QStringLiteral("update minfo set obsah1 = ? where klic = ?"),
            { kiv::db::Value(vo), kiv::db::Value(QStringLiteral("VO")) });
    }

    // --- what is on the disk now ---
    qint64 payslips(int cprac)
    {
        Session s = session(QStringLiteral("CHECK"));
        const qint64 n = kiv::calculation::test::payslip_rows(s, cprac);
        s.close();
        return n;
    }
    std::optional<kiv::calculation::Payslip> payslip(int cprac)
    {
        Session s = session(QStringLiteral("CHECK"));
        kiv::calculation::PayrollTables t(s);
        auto p = t.read_payslip(cprac);
        s.close();
        return p;
    }
    std::vector<Part> parts(int cprac)
    {
        Session s = session(QStringLiteral("CHECK"));
        kiv::calculation::PayrollTables t(s);
        auto p = t.read_parts(cprac);
        s.close();
        return p;
    }
    std::vector<kiv::inputs::Absence> absences(int cprac)
    {
        Session s = session(QStringLiteral("CHECK"));
        auto a = kiv::inputs::read_absences(s, cprac);
        s.close();
        return a;
    }
};

// A full-time monthly-paid employee of kind 1 who entered long before May 2007.
inline Employee employee(
    int cprac, const QString& prijmeni = QStringLiteral("Novák"), Decimal monthly = Decimal(20000))
{
    Employee e;
    e.cprac = cprac;
    e.jmeno = QStringLiteral("Jan");
    e.prijmeni = prijmeni;
    e.druh_pom = 1;
    e.kateg = 3;
    e.nastup = QDate(2005, 1, 1);
    e.praccykl = QStringLiteral("A");
    e.denuvaz = Decimal(8);
    e.zakmzdat = monthly;
    e.cstred = QStringLiteral("S1");
    return e;
}

// His main part of the whole of May 2007.
inline Part main_part(int cprac, Decimal wage = Decimal(20000))
{
    Part p;
    p.cprac = cprac;
    p.typpp = QStringLiteral("A0");
    p.strd = QStringLiteral("S1");
    p.odprdny = Decimal(21);
    p.prach = Decimal(168);
    p.zakkcs = wage;
    p.prizakt = QStringLiteral("A");
    p.vo = QStringLiteral("052007");
    return p;
}

// Every queued answer was used and no message came unexpected.
inline void expect_all_answered(const kiv::testing::ScriptedMessagePort& port)
{
    QCOMPARE(port.unexpected(), QStringList());
    QCOMPARE(port.unused_answers(), 0);
}

// The texts of the boxes shown, in order.
inline QStringList box_texts(const kiv::testing::ScriptedMessagePort& port)
{
    QStringList out;
    for (const auto& b : port.boxes())
        out.append(b.text);
    return out;
}

} // namespace forms_fixture
