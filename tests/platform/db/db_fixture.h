// Test fixture of the database layer: a small catalog (an employee-like table, a payslip-like
// table, a code list in a second container, a free log table) and a data set in a temporary
// folder. Shared by the tests and by the peer process that stands for another PC.
#pragma once

#include "platform/db/session.h"

#include <QDir>
#include <QTemporaryDir>

namespace fixture {

using namespace kiv::db;

inline TableDecl people_table()
{
    TableDecl t("kmen");
    t.number("cprac", 5)
        .text("jmeno", 15)
        .text("prijmeni", 20)
        .date("nastup")
        .number("sazba", 10, 2)
        .logical("clen")
        .memo("pozn")
        .integer("hodin")
        .tag("cprac", Order::machine, Unique::yes)
        .tag("prijmeni", Order::czech)
        .tag("jmeno", Order::czech)
        .tag("cpr_jm", { "cprac", "jmeno" })
        .field_rule("sazba",
            [](const Value& v) {
                return v.number().units() < 0 ? QStringLiteral("Sazba nesmí být záporná.")
                                              : QString();
            })
        .row_rule([](const Row& r) {
            return !r.value(u"jmeno").text().isEmpty() && r.value(u"prijmeni").text().isEmpty()
                ? QStringLiteral("Jméno bez příjmení.")
                : QString();
        });
    return t;
}

inline TableDecl payslip_table()
{
    TableDecl t("pvl");
    t.number("cprac", 5).text("vo", 6).number("hruba", 12, 2).text("str", 5).tag("cprac");
    return t;
}

inline Catalog make_catalog()
{
    Catalog c;
    ContainerDecl kiv("kiv", 1);
    kiv.add(people_table()).add(payslip_table());
    c.add(std::move(kiv));
    ContainerDecl cis("cis", 1);
    TableDecl zdpoj("zdpoj");
    zdpoj.text("kod", 3)
        .text("popis", 30)
        .tag("kod", Order::machine, Unique::yes)
        .tag("popis", Order::czech);
    cis.add(std::move(zdpoj));
    c.add(std::move(cis));
    TableDecl log("main_error");
    log.integer("cislo").memo("zprava");
    c.add_free_table(std::move(log));
    return c;
}

inline SessionOptions quick_options(const Catalog* catalog, const QString& user = {})
{
    SessionOptions o;
    o.catalog = catalog;
    o.user = user;
    o.lock_retries = 2;
    o.lock_retry_delay_ms = 20;
    o.busy_timeout_ms = 2000;
    o.create_data_set = true; // the fixtures make their data sets
    return o;
}

inline Location location_in(const QString& dir)
{
    return Location::data_set(QDir(dir).filePath(QStringLiteral("kiv.db")),
        QDir(dir).filePath(QStringLiteral("cis.db")), dir);
}

} // namespace fixture
