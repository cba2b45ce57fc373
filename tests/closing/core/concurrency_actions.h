// What one PC does in the concurrency rounds of the closings, run by the child process and, for
// the serial runs the rounds are compared with, by the test itself: the real monthly closing,
// the year closing, an advance typed for an employee and stored, a payslip computed and stored.
// Every question is answered Yes, every message OK, the new holiday is 25 days.
#pragma once

#include "calculation/core/port.h"
#include "calculation/core/store.h"
#include "closing/core/closing_run.h"
#include "inputs/core/advances.h"
#include "payments/core/infokiv.h"
#include "personnel/core/settings_store.h"
#include "tests/support/answering_port.h"
#include "tests/yearend/core/year_fixture.h"
#include "yearend/core/year_closing.h"

namespace concurrency {

using kiv::db::Session;

class YesCalculationPort : public kiv::calculation::CalculationPort
{
public:
    void show(const kiv::calculation::Message&) override { }
    bool ask(const kiv::calculation::Message&) override { return true; }
};

// The tables of the month's data set (the fixture company) or of the closed year.
inline kiv::db::Catalog catalog(bool year)
{
    kiv::db::Catalog catalog;
    kiv::db::ContainerDecl kiv(QStringLiteral("kiv"), 1);
    kiv::personnel::add_personnel_tables(kiv);
    kiv::calculation::add_calculation_tables(kiv);
    kiv::inputs::add_input_tables(kiv);
    kiv::closing::add_archive_tables(kiv);
    if (year)
        kiv::social::add_social_tables(kiv);
    else
        kiv::payments::add_payment_tables(kiv);
    catalog.add(kiv);
    return catalog;
}

struct Outcome
{
    bool ok = false;
    QString message; // what the clerk was told when it was not done
};

// "close", "year", "advance:<cprac>" (an advance of 1234), "payslip:<cprac>".
inline Outcome act(Session& s, const QString& action)
{
    kiv::testing::AnsweringPort port { QStringLiteral("25") };
    const QString what = action.section(u':', 0, 0);
    const int cprac = action.section(u':', 1, 1).toInt();
    if (what == u"close") {
        kiv::closing::ClosingRequest r;
        r.kind = kiv::closing::ClosingKind::real;
        r.gloprkiv = true;
        const auto out = kiv::closing::vypocet(s, port, r);
        return { out.closed, out.hlchyb };
    }
    if (what == u"year") {
        kiv::yearend::YearClosingRequest r;
        r.gloprkiv = true;
        const auto out = kiv::yearend::ruzaverka(s, port, r);
        return { out.closed, out.hlchyb };
    }
    if (what == u"advance") {
        kiv::db::Cursor kmen = s.open(QStringLiteral("kmen"));
        kmen.set_order(QStringLiteral("cprac"));
        if (!kmen.seek(kiv::db::Value(kiv::decimal::Decimal(cprac))))
            return { false, QStringLiteral("no employee") };
        if (const auto why
            = kiv::inputs::put_advance(kmen, kiv::decimal::Decimal(1234), { true, true }))
            return { false, *why };
        const kiv::db::StoreResult r = kmen.store();
        if (r.cause == kiv::db::StoreCause::conflict)
            return { false, QStringLiteral("Záznam mezitím změnil jiný uživatel.") };
        return { r.cause == kiv::db::StoreCause::stored, r.message };
    }
    if (what == u"payslip") {
        const auto settings = kiv::personnel::read_settings(s);
        kiv::calculation::PayrollTables tables(s);
        YesCalculationPort calc;
        const auto run = tables.calculate_employee(settings, cprac, 0, false, calc);
        const bool computed = run.result.outcome == kiv::calculation::RunOutcome::Computed;
        return { computed && run.stored.ok, computed ? run.stored.message : run.result.refusal };
    }
    return { false, QStringLiteral("unknown action") };
}

} // namespace concurrency
